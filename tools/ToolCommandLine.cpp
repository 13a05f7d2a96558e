/*
 * Carries a picture generator from its arguments to its exit code, and writes pictures for it.
 * Paths written go to standard output and complaints to standard error, so a script can read the
 * list of files.
 */
#include "ToolCommandLine.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QStringList>

#include <cstdio>

bool ToolCommandLine::read(const QStringList& arguments, const char* tool) {
    for (int i = 0; i < arguments.size(); ++i) {
        // A last --rings with no value fails this test and ends in the usage line. The value is
        // taken as it stands, even if it begins with a dash.
        if (arguments[i] == QLatin1String("--rings") && i + 1 < arguments.size()) {
            rings = arguments[++i];
        } else if (!arguments[i].startsWith(QLatin1Char('-'))) {
            // When several folders are given, the last one wins.
            folder = arguments[i];
        } else {
            std::fprintf(stderr, "usage: %s [folder] [--rings check.png]\n", tool);
            return false;
        }
    }
    return true;
}

int ToolCommandLine::run(int argc, char** argv, const char* tool, const QString& defaultFolder,
                         const std::function<QString(const QDir& folder)>& write,
                         const std::function<QImage(const QImage& picture)>& withRings) {
    // Qt picks its platform when the application object is made, so this must come first. A
    // platform the user has set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    ToolCommandLine line{defaultFolder, {}};
    if (!line.read(app.arguments().mid(1), tool))
        return 2;
    const QDir dir(line.folder);
    if (!dir.exists()) {
        std::fprintf(stderr, "%s: no folder %s\n", tool, qPrintable(line.folder));
        return 1;
    }
    const QString photo = write(dir);
    if (photo.isEmpty())
        return 1;
    // withRings is called only when a rings file was asked for.
    if (!line.rings.isEmpty() &&
        !writePicture(withRings(QImageReader(photo).read()), line.rings, "png", tool))
        return 1;
    return 0;
}

bool writePicture(const QImage& image, const QString& path, const char* format, const char* tool,
                  int quality) {
    QImageWriter writer(path, format);
    // A negative quality leaves the writer's own default in force.
    if (quality >= 0)
        writer.setQuality(quality);
    if (!writer.write(image)) {
        std::fprintf(stderr, "%s: cannot write %s: %s\n", tool, qPrintable(path),
                     qPrintable(writer.errorString()));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}
