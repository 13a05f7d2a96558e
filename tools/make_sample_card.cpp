// Writes the photograph of the sample card (examples/ain816.jpg of the source tree).
//   make_sample_card [folder] [--rings check.png]
// --rings also writes the picture, as read back from the JPEG, with the ring ellipses on it.
#include "SampleCardPainter.h"
#include "ToolCommandLine.h"

#include <QDir>
#include <QGuiApplication>
#include <QImageReader>

#include <cstdio>

namespace {
constexpr char kTool[] = "make_sample_card";
} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    ToolCommandLine line{QStringLiteral("examples"), {}};
    if (!line.read(app.arguments().mid(1), kTool))
        return 2;
    const QDir dir(line.folder);
    if (!dir.exists()) {
        std::fprintf(stderr, "%s: no folder %s\n", kTool, qPrintable(line.folder));
        return 1;
    }
    const QString photo = dir.filePath(QStringLiteral("ain816.jpg"));
    bool ok = writePicture(SampleCardPainter().paint(), photo, "jpg", kTool, 90);
    if (ok && !line.rings.isEmpty())
        ok = writePicture(SampleCardPainter::withRings(QImageReader(photo).read()), line.rings,
                          "png", kTool);
    return ok ? 0 : 1;
}
