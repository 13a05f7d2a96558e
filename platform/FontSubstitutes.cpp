#include "FontSubstitutes.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>

#if SETTINGS_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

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
// Wine's tahomabd.ttf is left out: it has Tahoma Bold's widths but draws its strokes at the
// regular weight, so bold text in it does not read as bold. Without a bold face of Tahoma,
// bold text is drawn in the regular face emboldened, which does.
constexpr StandIn standIns[] = {
    {"MS Sans Serif", {}, {"Tahoma", "Liberation Sans"}},
    {"Tahoma", {"/usr/share/wine/fonts/tahoma.ttf"}, {"Liberation Sans", "DejaVu Sans"}},
    {"Verdana", {}, {"DejaVu Sans", "Liberation Sans"}},
};

// Whether the system itself has `family`, alias or substitution aside. Qt's hasFamily()
// first asks fontconfig to resolve a missing family as an alias, which costs as much as the
// rest of start-up; a plain listing of fontconfig's fonts of that family costs little.
bool systemHasFamily(const char* family) {
#if SETTINGS_HAVE_FONTCONFIG
    FcPattern* pattern = FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, family, nullptr);
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* fonts = pattern && objects ? FcFontList(nullptr, pattern, objects) : nullptr;
    const bool found = fonts && fonts->nfont > 0;
    if (fonts)
        FcFontSetDestroy(fonts);
    if (objects)
        FcObjectSetDestroy(objects);
    if (pattern)
        FcPatternDestroy(pattern);
    return found;
#else
    return QFontDatabase::hasFamily(QString::fromLatin1(family));
#endif
}

} // namespace

namespace platform {

void installFontSubstitutes() {
    static bool done = false;
    if (done || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    done = true;
    for (const StandIn& standIn : standIns) {
        if (systemHasFamily(standIn.family))
            continue;
        bool loaded = false;
        for (const char* file : standIn.files) {
            if (file && QFile::exists(QString::fromLatin1(file)))
                loaded |= QFontDatabase::addApplicationFont(QString::fromLatin1(file)) >= 0;
        }
        if (loaded)
            continue;
        QStringList similar;
        for (const char* name : standIn.similar)
            similar << QString::fromLatin1(name);
        QFont::insertSubstitutions(QString::fromLatin1(standIn.family), similar);
    }
}

} // namespace platform
