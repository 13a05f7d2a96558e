// Writes the board picture (at its size and at twice it, board@2x.jpg) and the icons into a
// folder (assets/ of the source tree).
//   make_assets [folder] [--rings check.png]
// --rings also writes the picture, as read back from the JPEG, with the highlight ellipses on it.
#include "BoardPainter.h"
#include "IconPainter.h"
#include "ToolCommandLine.h"

#include <QDir>

namespace {

constexpr char kTool[] = "make_assets";

// Qt's JPEG writer gives a baseline JFIF 1.01 file with 4:2:0 sampling; the picture carries
// 72 dpi. Returns the board picture's path, or nothing when a file could not be written.
QString writeAssets(const QDir& dir) {
    const QString board = dir.filePath(QStringLiteral("board.jpg"));
    const BoardPainter painter;
    bool ok = writePicture(painter.paint(), board, "jpg", kTool, 90);
    ok = writePicture(painter.paintDoubleSize(), dir.filePath(QStringLiteral("board@2x.jpg")),
                      "jpg", kTool, 90) &&
         ok;

    const IconPainter icons;
    ok = writePicture(icons.paintClassic(), dir.filePath(QStringLiteral("icon.png")), "png",
                      kTool) &&
         ok;
    for (int size : {48, 64, 128, 256})
        ok = writePicture(icons.paint(size), dir.filePath(QStringLiteral("icon-%1.png").arg(size)),
                          "png", kTool) &&
             ok;
    return ok ? board : QString();
}

} // namespace

int main(int argc, char** argv) {
    return ToolCommandLine::run(argc, argv, kTool, QStringLiteral("assets"), writeAssets,
                                &BoardPainter::withRings);
}
