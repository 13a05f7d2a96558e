#include "FontSubstitutes.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>

namespace {

struct StandIn {
    const char* family;
    // Metric-compatible outlines of the family itself, where a package installs them.
    const char* files[2];
    // Installed families of nearly the same widths, closest first.
    const char* similar[2];
};

// Tahoma took over from MS Sans Serif as the dialog font with nearly its widths (Wine's
// "MS Sans Serif" is a bitmap font, blurred or gapped at any other size or scale). DejaVu
// Sans descends from Bitstream Vera, drawn to Verdana's widths; Liberation Sans has Arial's,
// which are within a few per cent of Tahoma's.
constexpr StandIn standIns[] = {
    {"MS Sans Serif", {}, {"Tahoma", "Liberation Sans"}},
    {"Tahoma",
     {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"},
     {"Liberation Sans", "DejaVu Sans"}},
    {"Verdana", {}, {"DejaVu Sans", "Liberation Sans"}},
};

} // namespace

namespace platform {

void installFontSubstitutes() {
    static bool installed = false;
    if (installed || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    installed = true;
    for (const StandIn& standIn : standIns) {
        const QString family = QString::fromLatin1(standIn.family);
        if (QFontDatabase::hasFamily(family))
            continue;
        for (const char* file : standIn.files) {
            if (file && QFile::exists(QString::fromLatin1(file)))
                QFontDatabase::addApplicationFont(QString::fromLatin1(file));
        }
        if (QFontDatabase::hasFamily(family))
            continue;
        QStringList similar;
        for (const char* name : standIn.similar)
            similar << QString::fromLatin1(name);
        QFont::insertSubstitutions(family, similar);
    }
}

} // namespace platform
