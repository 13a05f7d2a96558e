#pragma once

#include <QString>

class QImage;

// What the picture generators share on their command line: `tool [folder] [--rings check.png]`.
struct ToolCommandLine {
    QString folder;
    QString rings;

    // Reads the arguments after the program's name; on a bad one prints the usage line for
    // `tool` and returns false.
    bool read(const QStringList& arguments, const char* tool);
};

// Writes `image` to `path` and prints the path; on failure says why, naming `tool`.
bool writePicture(const QImage& image, const QString& path, const char* format, const char* tool,
                  int quality = -1);
