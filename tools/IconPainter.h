#pragma once

#include <QImage>

// Draws the program icon: a stylised card with a yellow ring round its DIP switch.
class IconPainter {
public:
    // The 32 x 32 icon in the 16 colours of the classic VGA palette, plus transparency.
    QImage paintClassic() const;

    // A smooth version for the desktop, size x size pixels with alpha.
    QImage paint(int size) const;
};
