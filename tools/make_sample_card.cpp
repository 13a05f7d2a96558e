// Writes the photograph of the sample card (examples/ain816.jpg of the source tree).
//   make_sample_card [folder] [--rings check.png]
// --rings also writes the picture, as read back from the JPEG, with the ring ellipses on it.
#include "SampleCardPainter.h"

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
        std::fprintf(stderr, "make_sample_card: cannot write %s: %s\n", qPrintable(path),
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

    QString folder = QStringLiteral("examples");
    QString rings;
    const QStringList args = app.arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--rings") && i + 1 < args.size())
            rings = args[++i];
        else if (!args[i].startsWith(QLatin1Char('-')))
            folder = args[i];
        else {
            std::fprintf(stderr, "usage: make_sample_card [folder] [--rings check.png]\n");
            return 2;
        }
    }
    const QDir dir(folder);
    if (!dir.exists()) {
        std::fprintf(stderr, "make_sample_card: no folder %s\n", qPrintable(folder));
        return 1;
    }
    const QString photo = dir.filePath(QStringLiteral("ain816.jpg"));
    bool ok = write(SampleCardPainter().paint(), photo, "jpg", 90);
    if (ok && !rings.isEmpty())
        ok = write(SampleCardPainter::withRings(QImageReader(photo).read()), rings, "png");
    return ok ? 0 : 1;
}
