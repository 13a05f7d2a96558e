#pragma once

#include <QColor>
#include <QMetaType>
#include <cstdint>

namespace platform {

// A colour value in the 0x00BBGGRR byte order of stored forms. Convert explicitly; never
// hand the raw value to Qt, whose 0xAARRGGBB order is the other way round.
struct TColor {
    std::uint32_t value = 0;

    constexpr TColor() = default;
    constexpr explicit TColor(std::uint32_t bgr) : value(bgr) {}

    static constexpr TColor fromRgb(int r, int g, int b) {
        return TColor(std::uint32_t(r & 0xFF) | std::uint32_t(g & 0xFF) << 8 |
                      std::uint32_t(b & 0xFF) << 16);
    }
    static TColor fromQColor(const QColor& c) { return fromRgb(c.red(), c.green(), c.blue()); }

    // System colours (0x80000000 + index) stand for a colour of the desktop scheme.
    constexpr bool isSystem() const { return (value & 0xFF000000u) == 0x80000000u; }
    // The values a form description holds: an RGB colour, or a system colour whose index
    // (0 to 255) is all it sets.
    constexpr bool isStreamable() const {
        return value <= 0x00FFFFFFu || (value >= 0x80000000u && value <= 0x800000FFu);
    }
    constexpr std::uint32_t rgbValue() const {
        if (!isSystem())
            return value & 0x00FFFFFFu;
        switch (value & 0xFFu) {
        case 5: // window background
            return 0xFFFFFF;
        case 15: // button face
            return 0xC8D0D4;
        default: // window text and the rest: black
            return 0x000000;
        }
    }
    constexpr int red() const { return int(rgbValue() & 0xFF); }
    constexpr int green() const { return int(rgbValue() >> 8 & 0xFF); }
    constexpr int blue() const { return int(rgbValue() >> 16 & 0xFF); }
    QColor toQColor() const { return QColor(red(), green(), blue()); }

    constexpr bool operator==(const TColor&) const = default;
};

inline constexpr TColor clBlack{0x000000};
inline constexpr TColor clWhite{0xFFFFFF};
inline constexpr TColor clRed{0x0000FF};
inline constexpr TColor clBlue{0xFF0000};
inline constexpr TColor clYellow{0x00FFFF};
inline constexpr TColor clGray{0x808080};
inline constexpr TColor clBtnFace{0x8000000F};
inline constexpr TColor clWindowText{0x80000008};
inline constexpr TColor clWindow{0x80000005};

// The named colours a form description may use, and their values.
bool colorFromName(const QString& name, TColor* out);
QString colorName(TColor color); // empty when the colour has no name

} // namespace platform

Q_DECLARE_METATYPE(platform::TColor)
