#include "ToolCommandLine.h"

#include <QImage>
#include <QImageWriter>
#include <QStringList>

#include <cstdio>

bool ToolCommandLine::read(const QStringList& arguments, const char* tool) {
    for (int i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--rings") && i + 1 < arguments.size()) {
            rings = arguments[++i];
        } else if (!arguments[i].startsWith(QLatin1Char('-'))) {
            folder = arguments[i];
        } else {
            std::fprintf(stderr, "usage: %s [folder] [--rings check.png]\n", tool);
            return false;
        }
    }
    return true;
}

bool writePicture(const QImage& image, const QString& path, const char* format, const char* tool,
                  int quality) {
    QImageWriter writer(path, format);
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
