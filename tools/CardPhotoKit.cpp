/*
 * Holds the drawing and pixel helpers that the card pictures are built from. Some set up or draw
 * through a QPainter: placing a part, casting its shadow, filling bodies and text. Others only
 * compute a path, a point or a colour, and the last two change a finished image's pixels in place.
 * The pseudo-random values come from hash() alone, so equal seeds repeat the same picture.
 */
#include "CardPhotoKit.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainterPath>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <vector>

namespace cardphoto {

namespace {

// Lays the text out at 200 pixels and scales the outline down, since setPixelSize() takes whole
// numbers only. A size of 4.4 becomes a factor of 0.022 and keeps its proportions.
QPainterPath textPath(const QString& text, double size, bool bold, const QString& family) {
    QFont font(family);
    font.setPixelSize(200);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    QPainterPath path;
    path.addText(0, 0, font, text);
    return QTransform::fromScale(size / 200, size / 200).map(path);
}

} // namespace

// Mixes the bits so that neighbouring inputs give unrelated outputs. Each step can be undone, so
// different inputs never collide; 0 maps to 0, so a chain that feeds on its own result must not
// start there.
uint32_t hash(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

// Changes the painter without saving it, so the caller must call save() first. The shadow's shift
// comes before the rotation, so shadows fall the same way however a part is turned.
void place(QPainter& p, Pass pass, QPointF centre, double angle, QPointF shadow) {
    p.translate(centre);
    if (pass == Pass::Shadow)
        p.translate(shadow);
    p.rotate(angle);
}

// On true the shadow is drawn and the caller's save() already undone: return at once, without
// another restore(). On false nothing has changed.
bool castShadow(QPainter& p, Pass pass, const QRectF& shape) {
    if (pass != Pass::Shadow)
        return false;
    p.fillRect(shape, Qt::black);
    p.restore();
    return true;
}

void mouldedBody(QPainter& p, const QRectF& r, double radius, QPointF lightTo, const QColor& light,
                 const QColor& dark, const QPen& edge) {
    QLinearGradient g(r.topLeft(), lightTo);
    g.setColorAt(0, light);
    g.setColorAt(1, dark);
    p.setPen(edge);
    p.setBrush(g);
    p.drawRoundedRect(r, radius, radius);
}

// Cuts the corner off a right-angled or slanting bend. From (0, 0) by (10, 0) to (10, 10) with
// chamfer 3, the path runs through (7, 0) and (10, 3).
QPainterPath elbow(QPointF a, QPointF corner, QPointF b, double chamfer) {
    const auto towards = [](QPointF from, QPointF to, double d) {
        const QPointF v = to - from;
        const double len = std::hypot(v.x(), v.y());
        // A chamfer longer than a leg stops at that leg's end, and a leg of no length yields the
        // corner itself instead of dividing by zero.
        return len < 1e-9 ? from : from + v * (std::min(d, len) / len);
    };
    QPainterPath path(a);
    path.lineTo(towards(corner, a, chamfer));
    path.lineTo(towards(corner, b, chamfer));
    path.lineTo(b);
    return path;
}

// Gives the picture position of a point in a part's local coordinates, with the same translation
// and rotation as place() outside the shadow pass. At 90 degrees, local (1, 0) lies one below the
// centre, as y grows downwards.
QPointF mapped(QPointF centre, double angle, QPointF local) {
    QTransform t;
    t.translate(centre.x(), centre.y());
    t.rotate(angle);
    return t.map(local);
}

QColor shade(const QColor& c, int amount) {
    return QColor(std::clamp(c.red() + amount, 0, 255), std::clamp(c.green() + amount, 0, 255),
                  std::clamp(c.blue() + amount, 0, 255), c.alpha());
}

void text(QPainter& p, const QString& s, QPointF at, double size, const QColor& color,
          Qt::Alignment align, double angle, bool bold, const QString& family) {
    const QPainterPath path = textPath(s, size, bold, family);
    // Alignment goes by the drawn outline, not the font's line height, so digits without
    // descenders are centred exactly. An axis without an edge flag is centred.
    const QRectF box = path.boundingRect();
    const double dx = (align & Qt::AlignLeft)    ? -box.left()
                      : (align & Qt::AlignRight) ? -box.right()
                                                 : -box.center().x();
    const double dy = (align & Qt::AlignTop)      ? -box.top()
                      : (align & Qt::AlignBottom) ? -box.bottom()
                                                  : -box.center().y();
    p.save();
    p.translate(at);
    p.rotate(angle);
    p.translate(dx, dy);
    p.fillPath(path, color);
    p.restore();
}

// Repeats a box blur three times in each direction, which comes close to a Gaussian. Only alpha is
// kept and the colour turns black. The image must have 32 bits per pixel, as its lines are read as
// QRgb.
void blurAlpha(QImage& img, int radius) {
    const int w = img.width();
    const int h = img.height();
    std::vector<int> a(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < w; ++x)
            a[static_cast<size_t>(y) * w + x] = qAlpha(line[x]);
    }
    std::vector<int> tmp(a.size());
    auto pass1d = [&](bool horizontal) {
        const int outer = horizontal ? h : w;
        const int inner = horizontal ? w : h;
        for (int o = 0; o < outer; ++o) {
            auto at = [&](int i) -> int& {
                // Beyond the border the edge pixel repeats, so indices outside the line are
                // allowed.
                const int c = std::clamp(i, 0, inner - 1);
                return horizontal ? a[static_cast<size_t>(o) * w + c]
                                  : a[static_cast<size_t>(c) * w + o];
            };
            int sum = 0;
            for (int i = -radius; i <= radius; ++i)
                sum += at(i);
            for (int i = 0; i < inner; ++i) {
                const size_t idx =
                    horizontal ? static_cast<size_t>(o) * w + i : static_cast<size_t>(i) * w + o;
                tmp[idx] = sum / (2 * radius + 1);
                // Slides the window one pixel on: one value enters, one leaves, so the cost per
                // pixel does not grow with the radius.
                sum += at(i + radius + 1) - at(i - radius);
            }
        }
        // Results go to tmp because the running sum still needs the old values in a; the swap
        // hands them to the next pass.
        a.swap(tmp);
    };
    for (int i = 0; i < 3; ++i) {
        pass1d(true);
        pass1d(false);
    }
    for (int y = 0; y < h; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < w; ++x)
            line[x] = qRgba(0, 0, 0, a[static_cast<size_t>(y) * w + x]);
    }
}

void addGrain(QImage& img, uint32_t seed) {
    for (int y = 0; y < img.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            // Each pixel's seed depends on all the pixels before it, so the pattern changes with
            // the image's width and the order of the loops.
            seed = hash(seed + static_cast<uint32_t>(x));
            // Gives -2 to 2. The same step goes to red, green and blue, so the grain alters
            // brightness rather than hue.
            const int n = static_cast<int>(seed % 5) - 2;
            const QRgb c = line[x];
            line[x] = qRgb(std::clamp(qRed(c) + n, 0, 255), std::clamp(qGreen(c) + n, 0, 255),
                           std::clamp(qBlue(c) + n, 0, 255));
        }
    }
}

} // namespace cardphoto
