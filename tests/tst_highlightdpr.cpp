// The board view on a screen with two device pixels per logical pixel.
#include "ShadeRing.h"
#include "boardfixture.h"

#include <QtTest>

using fixture::Board;

class TestHighlightDpr : public QObject {
    Q_OBJECT
    std::optional<fixture::SeamGuard> seams;

private slots:
    void init() {
        seams.emplace();
        QCursor::setPos(fixture::RestingCursor);
    }
    void cleanup() {
        seams.reset();
        QVERIFY(fixture::deleteAllWindows());
    }

    void ringsAreShadedAtDeviceResolution() {
        Board::Options options;
        options.picture = fixture::pattern(200, 150);
        Board b(options);
        const QRect place(30, 20, 40, 30);
        auto* h = b.add("dip", place, htSettings, "Dip");
        QVERIFY(b.show());
        QCOMPARE(h->devicePixelRatioF(), 2.0);
        const QImage pictures[] = {h->RestBitmap(), h->LitBitmap(), h->GlowBitmap()};
        for (const QImage& picture : pictures) {
            QCOMPARE(picture.size(), QSize(80, 60));
            QCOMPARE(picture.devicePixelRatio(), 2.0);
        }
        // Outside the ring each photograph pixel is a sharp 2 x 2 block, in its place, and the
        // ring is shaded over the photograph at device resolution.
        const QString mismatch =
            fixture::ringPicturesMismatch(h, place, 2, platform::clYellow, 0.5f);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        // Not a logical-resolution ring blown up: that one would be blocky.
        QImage logical = fixture::patternUnder(place, 1);
        QVERIFY(ShadeRing(logical, 39, 29, false, platform::clYellow, 0.5f));
        QImage blownUp = logical.scaled(80, 60, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        blownUp.setDevicePixelRatio(2.0);
        QVERIFY(h->RestBitmap() != blownUp);
        // What the window shows is the picture itself, pixel for pixel.
        const QImage shown = h->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.size(), QSize(80, 60));
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 80; ++x)
                QCOMPARE(shown.pixel(x, y), h->RestBitmap().pixel(x, y));
    }

    void oneLogicalPixelStaysWithoutRing() {
        Board::Options options;
        options.picture = fixture::pattern(200, 150);
        Board b(options);
        const QRect place(30, 20, 1, 30);
        auto* h = b.add("thin", place, htSettings, "Thin");
        QVERIFY(b.show());
        QCOMPARE(h->RestBitmap().size(), QSize(2, 60));
        QCOMPARE(h->RestBitmap(), fixture::patternUnder(place, 2));
    }
};

int main(int argc, char** argv) {
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TestHighlightDpr test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_highlightdpr.moc"
