// Writes the photograph of the sample card (examples/ain816.jpg of the source tree).
//   make_sample_card [folder] [--rings check.png]
// --rings also writes the picture, as read back from the JPEG, with the ring ellipses on it.
#include "SampleCardPainter.h"
#include "ToolCommandLine.h"

#include <QDir>

namespace {
constexpr char kTool[] = "make_sample_card";
} // namespace

int main(int argc, char** argv) {
    return ToolCommandLine::run(
        argc, argv, kTool, QStringLiteral("examples"),
        [](const QDir& dir) {
            const QString photo = dir.filePath(QStringLiteral("ain816.jpg"));
            return writePicture(SampleCardPainter().paint(), photo, "jpg", kTool, 90) ? photo
                                                                                      : QString();
        },
        &SampleCardPainter::withRings);
}
