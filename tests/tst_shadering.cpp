// The ring shading against the plain formula, pixel by pixel: the fast spans, the four-lane
// arithmetic and the rounding shortcut must give the very same bytes.

#include "ShadeRing.h"

#include <QRandomGenerator>
#include <QtTest>
#include <cmath>
#include <limits>

// The reference rounds as the formula says; no fused multiply-add may change that.
#if defined(__clang__)
#pragma STDC FP_CONTRACT OFF
#elif defined(__GNUC__)
#pragma GCC optimize("fp-contract=off")
#endif

namespace {

// Turns a channel value into a byte. In the default rounding mode nearbyint takes halves to the
// even neighbour, so 0.5 gives 0 and 1.5 gives 2.
int referenceComponent(float value) {
    const float rounded = std::nearbyint(value);
    // Tested before the range, because both comparisons below are false for a NaN, which would
    // then reach the cast to int, where the result is undefined.
    if (std::isnan(rounded))
        return 0;
    // Clamping comes before the cast for the same reason: infinities and large values do not fit
    // an int. Positive infinity becomes 255, negative infinity 0.
    return rounded <= 0.0f ? 0 : rounded >= 255.0f ? 255 : int(rounded);
}

// The shading written the plain way: every pixel of the box, one square root each.
bool referenceShadeRing(QImage& bitmap, int maxX, int maxY, bool whiteCore, platform::TColor color,
                        float intensity) {
    // maxX and maxY are the last column and row, not counts, so they must stay below the width and
    // height. A value of 0 would divide by zero in the steps below.
    if (bitmap.isNull() || maxX < 1 || maxY < 1 || maxX >= bitmap.width() ||
        maxY >= bitmap.height() || !std::isfinite(intensity))
        return false;
    // The steps map 0 to maxX onto -1 to 1. With maxX 16 the step is 0.125, so column 8 lies at 0
    // and column 15 at 0.875.
    const float stepX = 2.0f / float(maxX);
    const float stepY = 2.0f / float(maxY);
    for (int y = 0; y <= maxY; ++y) {
        auto* line = reinterpret_cast<QRgb*>(bitmap.scanLine(y));
        const float v = float(y) * stepY - 1.0f;
        for (int x = 0; x <= maxX; ++x) {
            const float u = float(x) * stepX - 1.0f;
            const float d = u * u + v * v;
            // d is the squared distance from the centre. Pixels on or outside the unit circle keep
            // their bytes, and that includes the corners, where d is 2.
            if (d >= 1.0f)
                continue;
            const QRgb pixel = line[x];
            float baseRed = float(qRed(pixel));
            float baseGreen = float(qGreen(pixel));
            float baseBlue = float(qBlue(pixel));
            float a;
            // Compared as a square, since 0.77 * 0.77 is 0.5929. Inside that radius the tint is a
            // flat 0.16, which is also what the ring formula gives at 0.77: 1 - 8 * 0.105.
            if (d < 0.5929f) {
                a = 0.16f;
            } else {
                // The ring peaks with 1 at radius 0.875 and falls in a straight line to 0 at
                // radius 1.
                a = 1.0f - 8.0f * std::fabs(std::sqrt(d) - 0.875f);
                if (whiteCore) {
                    a = 2.0f * a;
                    // Above 1 the doubled weight folds back over a white base. A weight of 0.5
                    // becomes 1, the pure colour; 0.75 becomes 1.5 and folds to 0.5, half white
                    // and half colour; 1 becomes 2 and folds to 0, pure white.
                    if (a > 1.0f) {
                        baseRed = baseGreen = baseBlue = 255.0f;
                        a = 2.0f - a;
                    }
                }
            }
            // The intensity may push the weight below 0 or above 1, and b then leaves that range
            // too. The channel values are brought back into range only by the clamp in
            // referenceComponent.
            a = a * intensity;
            const float b = 1.0f - a;
            line[x] =
                qRgba(referenceComponent(baseRed * b + float(color.red()) * a),
                      referenceComponent(baseGreen * b + float(color.green()) * a),
                      referenceComponent(baseBlue * b + float(color.blue()) * a), qAlpha(pixel));
        }
    }
    return true;
}

// Random bytes in every channel, alpha included (opaque for RGB32).
QImage makeBackground(int w, int h, QImage::Format format, quint32 seed) {
    QImage image(w, h, format);
    // A fixed seed gives the same picture in each run, so a reported difference can be reproduced.
    QRandomGenerator random(seed);
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const QRgb value = random.generate();
            // The pictures are compared as whole 32-bit words, so the top byte of RGB32 is set to
            // opaque instead of being left random.
            line[x] = format == QImage::Format_RGB32 ? (value | 0xff000000u) : value;
        }
    }
    return image;
}

// Where two pictures first differ, or an empty string.
QString firstDifference(const QImage& actual, const QImage& expected) {
    // Has to come first: the loops index both pictures with the size of the first, and would read
    // past the end of a smaller second one.
    if (actual.size() != expected.size() || actual.format() != expected.format())
        return QStringLiteral("size or format differs");
    for (int y = 0; y < actual.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(actual.constScanLine(y));
        const auto* e = reinterpret_cast<const QRgb*>(expected.constScanLine(y));
        for (int x = 0; x < actual.width(); ++x) {
            if (a[x] != e[x])
                return QStringLiteral("at %1,%2: %3, expected %4")
                    .arg(x)
                    .arg(y)
                    .arg(a[x], 8, 16, QLatin1Char('0'))
                    .arg(e[x], 8, 16, QLatin1Char('0'));
        }
    }
    return {};
}

} // namespace

class TestShadeRing : public QObject {
    Q_OBJECT
    // Every width the processor offers: eight, four and one pixel at a time.
    QList<int> m_widths;

private slots:
    void initTestCase() {
        // The setter returns the width really in use, which can differ from the one asked for. If
        // asking for 8 gave 4, the list would become 4 and 1, with the repeated 4 left out.
        for (const int lanes : {8, 4, 1}) {
            const int width = setShadeRingLanes(lanes);
            if (!m_widths.contains(width))
                m_widths << width;
        }
        setShadeRingLanes(8);
        QVERIFY(m_widths.contains(1));
        // The widest width was asked for first and has just been set again, so it must be the
        // current one.
        QCOMPARE(m_widths.first(), shadeRingLanes());
    }
    // The width is a global setting that the formula test changes, so it goes back to the widest
    // after each row for the tests that do not choose one.
    void cleanup() { setShadeRingLanes(8); }

    // Each picture size at each width, against the formula for many intensities and colours.
    void sameAsThePlainFormula_data() {
        QTest::addColumn<int>("lanes");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("maxX");
        QTest::addColumn<int>("maxY");
        QTest::addColumn<int>("format");
        struct Case {
            const char* name;
            QSize size;
            int maxX, maxY;
            QImage::Format format;
        };
        // The small shapes test the edges of the spans. In 2 x 2 each pixel is a corner, so
        // nothing may change; in 3 x 5 only the three inner pixels of the middle column are
        // shaded; in the flat picture only the middle row is. The last case shades 26 x 21 pixels
        // of a 40 x 30 picture, and the rest must stay as it was.
        const Case cases[] = {
            {"2 x 2", QSize(2, 2), 1, 1, QImage::Format_RGB32},
            {"3 x 5", QSize(3, 5), 2, 4, QImage::Format_RGB32},
            {"6 x 4", QSize(6, 4), 5, 3, QImage::Format_ARGB32},
            {"17 x 17", QSize(17, 17), 16, 16, QImage::Format_RGB32},
            {"dip switch 33 x 25", QSize(33, 25), 32, 24, QImage::Format_RGB32},
            {"64 x 64 even", QSize(64, 64), 63, 63, QImage::Format_ARGB32},
            {"header 97 x 305", QSize(97, 305), 96, 304, QImage::Format_RGB32},
            {"connector 353 x 57", QSize(353, 57), 352, 56, QImage::Format_RGB32},
            {"connector 473 x 65", QSize(473, 65), 472, 64, QImage::Format_ARGB32},
            {"double resolution 162 x 578", QSize(162, 578), 161, 577, QImage::Format_RGB32},
            {"flat 1001 x 3", QSize(1001, 3), 1000, 2, QImage::Format_RGB32},
            {"part of the picture", QSize(40, 30), 25, 20, QImage::Format_RGB32},
        };
        for (const int lanes : m_widths)
            for (const Case& c : cases)
                QTest::addRow("%s, %d lanes", c.name, lanes)
                    << lanes << c.size << c.maxX << c.maxY << int(c.format);
    }
    void sameAsThePlainFormula() {
        QFETCH(int, lanes);
        QFETCH(QSize, size);
        QFETCH(int, maxX);
        QFETCH(int, maxY);
        QFETCH(int, format);
        // Proves that the wanted width is active. With a silent fallback the row would pass while
        // testing other arithmetic than its name says.
        QCOMPARE(setShadeRingLanes(lanes), lanes);
        // 0 leaves the picture unchanged, values above 1 and below 0 run into the clamp, and the
        // two near the float limit overflow once multiplied by a channel value.
        const float intensities[] = {0.0f, 0.25f, 0.5f,  0.75f, 1.0f,  0.1f,
                                     1.7f, -0.4f, 1e-7f, 3e38f, -3e38f};
        const platform::TColor colors[] = {platform::clYellow, platform::clBlue,
                                           platform::TColor(0x00123456)};
        // Counting up gives each of the 66 combinations its own background, and the same ones
        // again for each width.
        quint32 seed = 1;
        for (const float intensity : intensities) {
            for (const bool whiteCore : {false, true}) {
                for (const platform::TColor color : colors) {
                    const QImage base =
                        makeBackground(size.width(), size.height(), QImage::Format(format), seed++);
                    // Both results start from separate copies of one background, and base itself
                    // stays unshaded because the copying variant needs it further down.
                    QImage fast = base.copy();
                    QImage expected = base.copy();
                    QVERIFY(referenceShadeRing(expected, maxX, maxY, whiteCore, color, intensity));
                    QVERIFY(ShadeRing(fast, maxX, maxY, whiteCore, color, intensity));
                    const QString where = QStringLiteral("intensity %1, white core %2, colour %3")
                                              .arg(double(intensity))
                                              .arg(whiteCore)
                                              .arg(color.value, 6, 16, QLatin1Char('0'));
                    QString difference = firstDifference(fast, expected);
                    QVERIFY2(difference.isEmpty(), qPrintable(where + ": " + difference));
                    // The shaded copy covers the whole picture.
                    if (maxX != size.width() - 1 || maxY != size.height() - 1)
                        continue;
                    // This variant takes no limits and shades up to the last row and column, so it
                    // can be compared only where maxX and maxY reach them too.
                    const QImage copy = ShadedRing(base, whiteCore, color, intensity);
                    difference = firstDifference(copy, expected);
                    QVERIFY2(difference.isEmpty(), qPrintable(where + ", copy: " + difference));
                }
            }
        }
    }

    // The copy keeps what the picture carries besides its pixels; the source stays as it was.
    void shadedCopyKeepsFormatAndRatio_data() {
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("expectedFormat");
        QTest::newRow("RGB32") << int(QImage::Format_RGB32) << int(QImage::Format_RGB32);
        QTest::newRow("ARGB32") << int(QImage::Format_ARGB32) << int(QImage::Format_ARGB32);
        QTest::newRow("RGB888 is converted")
            << int(QImage::Format_RGB888) << int(QImage::Format_RGB32);
    }
    void shadedCopyKeepsFormatAndRatio() {
        QFETCH(int, format);
        QFETCH(int, expectedFormat);
        QImage source = makeBackground(41, 23, QImage::Format_ARGB32, 11)
                            .convertToFormat(QImage::Format(format));
        // Set before shading to show that the ratio is carried over. It does not scale the ring,
        // whose limits below are still counted in pixels.
        source.setDevicePixelRatio(2.0);
        // A deep copy, so that a write through shared pixel data of the source would be noticed.
        const QImage before = source.copy();
        const QImage copy = ShadedRing(source, true, platform::clYellow, 1.0f);
        QCOMPARE(source, before);
        QCOMPARE(int(copy.format()), expectedFormat);
        QCOMPARE(copy.devicePixelRatio(), 2.0);
        QImage expected = source.convertToFormat(QImage::Format(expectedFormat));
        // The limits 40 and 22 are the last column and row of the 41 x 23 picture.
        QVERIFY(referenceShadeRing(expected, 40, 22, true, platform::clYellow, 1.0f));
        // Makes sure that shading took place at all, by requiring a result that differs from a
        // plain conversion.
        QVERIFY(copy != source.convertToFormat(QImage::Format(expectedFormat)));
        QCOMPARE(firstDifference(copy, expected), QString());
    }

    // Too small for a ring, or an intensity that is no number: the source as it is.
    void shadedCopyOfWhatCannotHoldARing_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<float>("intensity");
        // A single column would make maxX 0, for which there is no step. The 9 x 9 picture below
        // is large enough, so there the intensity alone is the reason.
        QTest::newRow("one column") << QSize(1, 9) << 1.0f;
        QTest::newRow("one row") << QSize(9, 1) << 1.0f;
        QTest::newRow("NaN") << QSize(9, 9) << std::numeric_limits<float>::quiet_NaN();
    }
    void shadedCopyOfWhatCannotHoldARing() {
        QFETCH(QSize, size);
        QFETCH(float, intensity);
        const QImage source = makeBackground(size.width(), size.height(), QImage::Format_RGB32, 3);
        QCOMPARE(ShadedRing(source, false, platform::clBlue, intensity), source);
        // A null picture comes back null.
        QVERIFY(ShadedRing(QImage(), false, platform::clBlue, 1.0f).isNull());
    }

    // Halves in every channel, where rounding to even and rounding up part.
    void halvesGoToEven() {
        // Base 1 and 3 against colour 0 and 255 with a = 0.5 on the centre line: 0.5, 1.5,
        // 128 and 129 exactly.
        for (const int level : {1, 3}) {
            QImage fast(17, 17, QImage::Format_RGB32);
            fast.fill(QColor(level, level, level));
            QImage expected = fast.copy();
            QVERIFY(ShadeRing(fast, 16, 16, false, platform::clYellow, 0.5f));
            QVERIFY(referenceShadeRing(expected, 16, 16, false, platform::clYellow, 0.5f));
            QCOMPARE(fast, expected);
            // Column 15 of the middle row lies exactly at radius 0.875, where the ring weight is 1
            // and the intensity makes it 0.5. Level 1 gives (1 + 255) / 2 = 128, and its blue 0.5
            // goes to 0, where rounding up would give 1. Level 3 gives 129, and its blue 1.5 goes
            // to 2.
            QCOMPARE(QColor(fast.pixel(15, 8)),
                     level == 1 ? QColor(128, 128, 0) : QColor(129, 129, 2));
        }
    }

    // An intensity that is no finite number cannot shade: refused, the picture left alone.
    void refusesAnIntensityThatIsNoNumber_data() {
        QTest::addColumn<float>("intensity");
        QTest::newRow("NaN") << std::numeric_limits<float>::quiet_NaN();
        QTest::newRow("+inf") << std::numeric_limits<float>::infinity();
        QTest::newRow("-inf") << -std::numeric_limits<float>::infinity();
    }
    void refusesAnIntensityThatIsNoNumber() {
        QFETCH(float, intensity);
        QImage bitmap = makeBackground(20, 20, QImage::Format_RGB32, 7);
        const QImage before = bitmap.copy();
        // The picture is large enough for a ring, so the refusal can come only from the intensity.
        // The comparison after it shows that no pixel was written first.
        QVERIFY(!ShadeRing(bitmap, 19, 19, true, platform::clYellow, intensity));
        QCOMPARE(bitmap, before);
    }

    // A huge intensity overflows to infinities whose sum is no number: 0, never undefined.
    void overflowGivesZero() {
        QImage bitmap(17, 17, QImage::Format_ARGB32);
        // The alpha of 77 is neither 0 nor 255, so a shading that overwrote the alpha byte would
        // show in the comparisons.
        bitmap.fill(qRgba(0, 0, 0, 77));
        // At the centre the weight is 0.16 * 3e38, about 4.8e37. That is still finite, but times
        // 255 it passes the float limit of about 3.4e38.
        QVERIFY(ShadeRing(bitmap, 16, 16, false, platform::clWhite, 3e38f));
        // Inside: 0 * -huge + 255 * huge overflows to +inf, clamped to 255.
        QCOMPARE(bitmap.pixel(8, 8), qRgba(255, 255, 255, 77));
        // Filled anew because the first shading changed the picture, and the second case needs a
        // white base to get two infinities of opposite sign.
        bitmap.fill(qRgba(255, 255, 255, 77));
        QVERIFY(ShadeRing(bitmap, 16, 16, false, platform::clWhite, 3e38f));
        // 255 * -inf + 255 * inf is no number.
        QCOMPARE(bitmap.pixel(8, 8), qRgba(0, 0, 0, 77));
        // The corner lies outside the circle, so even this intensity leaves it white.
        QCOMPARE(bitmap.pixel(0, 0), qRgba(255, 255, 255, 77));
    }
};

// The test works on images in memory and opens no window, so it runs without a GUI application.
QTEST_GUILESS_MAIN(TestShadeRing)
#include "tst_shadering.moc"
