#include "ShadeRing.h"

#include <cmath>

namespace {
int component(float value) {
    const float rounded = std::nearbyint(value);
    return rounded <= 0.0f ? 0 : rounded >= 255.0f ? 255 : int(rounded);
}
} // namespace

bool ShadeRing(QImage& bitmap, int maxX, int maxY, bool whiteCore, platform::TColor color,
               float intensity) {
    if (bitmap.isNull() || maxX < 1 || maxY < 1 || maxX >= bitmap.width() ||
        maxY >= bitmap.height())
        return false;
    if (bitmap.format() != QImage::Format_RGB32 && bitmap.format() != QImage::Format_ARGB32)
        bitmap.convertTo(QImage::Format_RGB32);

    const float stepX = 2.0f / float(maxX);
    const float stepY = 2.0f / float(maxY);
    const float colorRed = float(color.red());
    const float colorGreen = float(color.green());
    const float colorBlue = float(color.blue());

    for (int y = 0; y <= maxY; ++y) {
        auto* line = reinterpret_cast<QRgb*>(bitmap.scanLine(y));
        const float v = float(y) * stepY - 1.0f;
        for (int x = 0; x <= maxX; ++x) {
            const float u = float(x) * stepX - 1.0f;
            const float d = u * u + v * v;
            if (d >= 1.0f)
                continue;
            const QRgb pixel = line[x];
            float baseRed = float(qRed(pixel));
            float baseGreen = float(qGreen(pixel));
            float baseBlue = float(qBlue(pixel));
            float a;
            if (d < 0.5929f) {
                a = 0.16f;
            } else {
                const float r = std::sqrt(d);
                a = 1.0f - 8.0f * std::fabs(r - 0.875f);
                if (whiteCore) {
                    a = 2.0f * a;
                    if (a > 1.0f) {
                        baseRed = baseGreen = baseBlue = 255.0f;
                        a = 2.0f - a;
                    }
                }
            }
            a = a * intensity;
            const float b = 1.0f - a;
            line[x] = qRgba(component(baseRed * b + colorRed * a),
                            component(baseGreen * b + colorGreen * a),
                            component(baseBlue * b + colorBlue * a), qAlpha(pixel));
        }
    }
    return true;
}
