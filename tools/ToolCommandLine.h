#pragma once

#include <QImage>
#include <QString>

#include <functional>

class QDir;

// What the picture generators share on their command line: `tool [folder] [--rings check.png]`.
struct ToolCommandLine {
    QString folder;
    QString rings;

    // Reads the arguments after the program's name; on a bad one prints the usage line for
    // `tool` and returns false.
    bool read(const QStringList& arguments, const char* tool);

    // A picture generator's whole run: starts Qt without a screen, reads the command line with
    // defaultFolder as the folder, checks that the folder exists and calls write with it. write
    // returns the path of the photograph it wrote, empty when a picture could not be written.
    // With --rings, the photograph read back from that file goes through withRings into the
    // rings file. Returns the process's exit code: 0, 1 on a failure, 2 on a bad command line.
    static int run(int argc, char** argv, const char* tool, const QString& defaultFolder,
                   const std::function<QString(const QDir& folder)>& write,
                   const std::function<QImage(const QImage& picture)>& withRings);
};

// Writes `image` to `path` and prints the path; on failure says why, naming `tool`.
bool writePicture(const QImage& image, const QString& path, const char* format, const char* tool,
                  int quality = -1);
