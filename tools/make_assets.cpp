// Writes the board picture (at its size and at twice it, board@2x.jpg) and the icons into a
// folder (assets/ of the source tree).
//   make_assets [folder] [--rings check.png]
// --rings also writes the picture, as read back from the JPEG, with the highlight ellipses on it.
#include "BoardPainter.h"
#include "IconPainter.h"

#include <QDir>
#include <QGuiApplication>
#include <QImageReader>
#include <QImageWriter>

#include <cstdio>

namespace {

bool write(const QImage& image, const QString& path, const char* format, int quality = -1) {
    QImageWriter writer(path, format);
    if (quality >= 0)
        writer.setQuality(quality);
    if (!writer.write(image)) {
        std::fprintf(stderr, "make_assets: cannot write %s: %s\n", qPrintable(path),
                     qPrintable(writer.errorString()));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QString folder = QStringLiteral("assets");
    QString rings;
    const QStringList args = app.arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--rings") && i + 1 < args.size())
            rings = args[++i];
        else if (!args[i].startsWith(QLatin1Char('-')))
            folder = args[i];
        else {
            std::fprintf(stderr, "usage: make_assets [folder] [--rings check.png]\n");
            return 2;
        }
    }
    const QDir dir(folder);
    if (!dir.exists()) {
        std::fprintf(stderr, "make_assets: no folder %s\n", qPrintable(folder));
        return 1;
    }

    // Qt's JPEG writer gives a baseline JFIF 1.01 file with 4:2:0 sampling; the picture carries
    // 72 dpi.
    const QString board = dir.filePath(QStringLiteral("board.jpg"));
    const BoardPainter painter;
    bool ok = write(painter.paint(), board, "jpg", 90);
    ok =
        write(painter.paintDoubleSize(), dir.filePath(QStringLiteral("board@2x.jpg")), "jpg", 90) &&
        ok;

    const IconPainter icons;
    ok = write(icons.paintClassic(), dir.filePath(QStringLiteral("icon.png")), "png") && ok;
    for (int size : {48, 64, 128, 256})
        ok = write(icons.paint(size), dir.filePath(QStringLiteral("icon-%1.png").arg(size)),
                   "png") &&
             ok;

    if (ok && !rings.isEmpty())
        ok = write(BoardPainter::withRings(QImageReader(board).read()), rings, "png");
    return ok ? 0 : 1;
}
