/*
 * Translates between colour names and colour values by searching one table from the top, in both
 * directions.
 */
#include "TColor.h"

#include <QString>
#include <array>
#include <utility>

namespace platform {

namespace {
struct NamedColor {
    const char* name;
    TColor color;
};
constexpr std::array<NamedColor, 9> namedColors{{{"clBlack", clBlack},
                                                 {"clWhite", clWhite},
                                                 {"clRed", clRed},
                                                 {"clBlue", clBlue},
                                                 {"clYellow", clYellow},
                                                 {"clGray", clGray},
                                                 {"clBtnFace", clBtnFace},
                                                 {"clWindowText", clWindowText},
                                                 {"clWindow", clWindow}}};
} // namespace

// Case is ignored, so "CLRED" finds clRed. When nothing matches, *out keeps its old value, so
// callers must check the result.
bool colorFromName(const QString& name, TColor* out) {
    for (const auto& entry : namedColors) {
        if (name.compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0) {
            *out = entry.color;
            return true;
        }
    }
    return false;
}

QString colorName(TColor color) {
    for (const auto& entry : namedColors) {
        // The stored values are compared, not the colours shown: 0x80000005 gives "clWindow",
        // while 0x00FFFFFF gives "clWhite", though both have the rgbValue 0xFFFFFF.
        if (entry.color == color)
            return QString::fromLatin1(entry.name);
    }
    return {};
}

} // namespace platform
