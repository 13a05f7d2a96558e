/*
 * Paints one motif on a 32 by 32 grid in two ways: paintClassic sets palette pixels one by one,
 * and paint draws antialiased shapes and scales the grid to the wanted size. Both start with the
 * card and end with the ring, so later shapes cover earlier ones. The two share no coordinates, so
 * a change to the motif has to be made in each.
 */
#include "IconPainter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <array>

namespace {

// The sixteen colours of the VGA palette, in their usual order.
constexpr std::array<QRgb, 16> Vga = {
    0xff000000, 0xff800000, 0xff008000, 0xff808000, 0xff000080, 0xff800080, 0xff008080, 0xffc0c0c0,
    0xff808080, 0xffff0000, 0xff00ff00, 0xffffff00, 0xff0000ff, 0xffff00ff, 0xff00ffff, 0xffffffff};

// Positions in Vga. They serve as palette indices because paintClassic copies that table in the
// same order, so reordering one without the other changes the colours drawn.
enum VgaColor {
    Black = 0,
    Maroon = 1,
    Green = 2,
    Olive = 3,
    Teal = 6,
    Silver = 7,
    Gray = 8,
    Red = 9,
    Lime = 10,
    Yellow = 11,
    White = 15
};

} // namespace

QImage IconPainter::paintClassic() const {
    constexpr int iconSize = 32;
    // One past the sixteen colours: the zero-alpha entry appended to the table below. It is an
    // index like the others, so set can also erase a pixel with it.
    constexpr uchar transparentIndex = 16;
    QImage icon(iconSize, iconSize, QImage::Format_Indexed8);
    QList<QRgb> table(Vga.begin(), Vga.end());
    table.append(qRgba(0, 0, 0, 0));
    icon.setColorTable(table);
    icon.fill(transparentIndex);
    // On an indexed image setPixel takes a palette index, not an RGB value. Coordinates outside
    // the icon are dropped.
    auto set = [&](int x, int y, int color) {
        if (x >= 0 && y >= 0 && x < iconSize && y < iconSize)
            icon.setPixel(x, y, static_cast<uint>(color));
    };
    // Both corners are included: 5 to 12 is 8 pixels wide.
    auto rect = [&](int x0, int y0, int x1, int y1, int color) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                set(x, y, color);
    };

    // The card, with cut corners and a dark rim.
    rect(1, 4, 30, 27, Green);
    // The top and left edges are lighter than the bottom and right ones, which makes the card look
    // raised. Both loops paint the corner pixels, so the corners can be cut only afterwards.
    for (int x = 1; x <= 30; ++x) {
        set(x, 4, Teal);
        set(x, 27, Black);
    }
    for (int y = 4; y <= 27; ++y) {
        set(1, y, Teal);
        set(30, y, Black);
    }
    set(1, 4, transparentIndex);
    set(30, 4, transparentIndex);
    set(1, 27, transparentIndex);
    set(30, 27, transparentIndex);
    // Mounting holes.
    for (auto [x, y] : {std::pair{3, 6}, {28, 6}, {3, 25}, {28, 25}})
        set(x, y, Silver);
    // Connector along the top, with its pins.
    rect(7, 6, 22, 8, Black);
    for (int x = 8; x <= 21; x += 2)
        set(x, 7, Olive);
    // Two headers along the bottom.
    rect(5, 23, 14, 25, Black);
    rect(17, 23, 26, 25, Black);
    for (int x = 6; x <= 13; x += 2)
        set(x, 24, Olive);
    for (int x = 18; x <= 25; x += 2)
        set(x, 24, Olive);
    // A chip with its leads.
    rect(5, 12, 12, 19, Black);
    // Leads at rows 13, 15 and 17, in the columns just outside the body's 5 to 12.
    for (int i = 13; i <= 18; i += 2) {
        set(4, i, Silver);
        set(13, i, Silver);
    }
    for (int i = 6; i <= 11; i += 2) {
        set(i, 11, Silver);
        set(i, 20, Silver);
    }
    set(6, 13, Gray);
    // Traces.
    for (int y = 9; y <= 10; ++y)
        set(9, y, Lime);
    for (int y = 21; y <= 22; ++y)
        set(11, y, Lime);

    // The DIP switch, red with two white levers, inside a yellow ring.
    rect(19, 13, 24, 17, Red);
    set(20, 16, White);
    set(20, 15, White);
    set(23, 16, White);
    set(23, 15, White);
    set(20, 14, Maroon);
    set(23, 14, Maroon);
    // The centre falls on a corner between pixels while each pixel is tested at its middle, so
    // both are doubled to stay whole numbers. Pixel x = 28 has its middle at 28.5, which is 57 -
    // 44 = 13 half pixels or 6.5 pixels from the centre.
    constexpr int cx2 = 44; // centre (22, 15) in half pixels
    constexpr int cy2 = 30;
    for (int y = 0; y < iconSize; ++y)
        for (int x = 0; x < iconSize; ++x) {
            const double dx = (2 * x + 1 - cx2) / 2.0 / 7.6;
            const double dy = (2 * y + 1 - cy2) / 2.0 / 6.6;
            const double d = dx * dx + dy * dy;
            // d is 1 on an ellipse with radii 7.6 and 6.6, and 0.62 puts the inner edge at about
            // 0.79 of them. On row 15, x = 28 gives about 0.74 and is painted, while x = 27 gives
            // about 0.53 and keeps the card's colour.
            if (d >= 0.62 && d <= 1.0)
                set(x, y, Yellow);
        }
    return icon;
}

QImage IconPainter::paint(int size) const {
    QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has uninitialised pixels, so it must be cleared before anything is blended onto
    // it.
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing);
    // Everything below is in units of the 32-unit grid, pen widths included: at size 64 a unit is
    // two pixels.
    p.scale(size / 32.0, size / 32.0);

    // Card.
    QPainterPath card;
    card.addRoundedRect(QRectF(1, 4, 30, 24), 1.6, 1.6);
    QLinearGradient g(0, 4, 0, 28);
    g.setColorAt(0, QColor(46, 138, 74));
    g.setColorAt(1, QColor(22, 92, 48));
    p.fillPath(card, g);
    p.setPen(QPen(QColor(12, 60, 30), 0.5));
    p.drawPath(card);
    p.setPen(Qt::NoPen);
    for (QPointF c :
         {QPointF(3.4, 6.4), QPointF(28.6, 6.4), QPointF(3.4, 25.6), QPointF(28.6, 25.6)}) {
        p.setBrush(QColor(200, 200, 196));
        p.drawEllipse(c, 1.3, 1.3);
        p.setBrush(QColor(40, 40, 44));
        p.drawEllipse(c, 0.6, 0.6);
    }
    // Traces.
    p.setPen(QPen(QColor(70, 160, 92), 0.45));
    p.drawLine(QPointF(9, 9), QPointF(9, 11));
    p.drawLine(QPointF(11, 20.5), QPointF(11, 23));
    p.setPen(Qt::NoPen);
    // Connectors.
    const QColor plastic(28, 28, 32);
    const QColor gold(222, 184, 96);
    p.setBrush(plastic);
    p.drawRoundedRect(QRectF(7, 5.8, 16, 3.4), 0.4, 0.4);
    p.drawRoundedRect(QRectF(5, 22.8, 10, 3.4), 0.4, 0.4);
    p.drawRoundedRect(QRectF(17, 22.8, 10, 3.4), 0.4, 0.4);
    p.setBrush(gold);
    // Ten pins, from 8 to 21.5. The step of 1.5 is exact in binary, so the count does not depend
    // on rounding.
    for (double x = 8; x < 22.5; x += 1.5)
        p.drawRect(QRectF(x, 7.1, 0.7, 0.7));
    for (double x = 6; x < 14.5; x += 1.5)
        p.drawRect(QRectF(x, 24.1, 0.7, 0.7));
    for (double x = 18; x < 26.5; x += 1.5)
        p.drawRect(QRectF(x, 24.1, 0.7, 0.7));
    // Chip.
    p.setBrush(QColor(190, 190, 186));
    // Five leads, from 12.6 to 18.2. The next would be at 19.6, far enough past the limit that
    // rounding in the repeated sum cannot add one. Each reaches 0.1 under the body, which is drawn
    // later.
    for (double i = 12.6; i < 19; i += 1.4) {
        p.drawRect(QRectF(3.9, i, 1.2, 0.6));
        p.drawRect(QRectF(12.9, i, 1.2, 0.6));
    }
    for (double i = 5.6; i < 12; i += 1.4) {
        p.drawRect(QRectF(i, 10.9, 0.6, 1.2));
        p.drawRect(QRectF(i, 19.9, 0.6, 1.2));
    }
    p.setBrush(QColor(36, 36, 40));
    p.drawRoundedRect(QRectF(5, 12, 8, 8), 0.4, 0.4);
    // DIP switch.
    QLinearGradient red(19, 13, 25, 18);
    red.setColorAt(0, QColor(232, 64, 52));
    red.setColorAt(1, QColor(160, 24, 22));
    p.setBrush(red);
    p.drawRoundedRect(QRectF(19, 12.8, 6, 4.6), 0.4, 0.4);
    p.setBrush(QColor(70, 10, 10));
    p.drawRect(QRectF(19.8, 14.2, 1.6, 2.6));
    p.drawRect(QRectF(22.6, 14.2, 1.6, 2.6));
    p.setBrush(QColor(250, 250, 246));
    p.drawRect(QRectF(19.9, 15.5, 1.4, 1.2));
    p.drawRect(QRectF(22.7, 15.5, 1.4, 1.2));
    // The ring: yellow with a white centre line, as on the program's board.
    const QRectF ring(22 - 7, 15.1 - 5.6, 14, 11.2);
    p.setBrush(Qt::NoBrush);
    // Three strokes on the same ellipse, each narrower than the last: a translucent halo, the
    // solid yellow and the pale line.
    p.setPen(QPen(QColor(255, 236, 0, 110), 2.6));
    p.drawEllipse(ring);
    p.setPen(QPen(QColor(255, 230, 0), 1.5));
    p.drawEllipse(ring);
    p.setPen(QPen(QColor(255, 255, 210), 0.5));
    p.drawEllipse(ring);
    // Painting has to finish before the image is handed out.
    p.end();
    return icon;
}
