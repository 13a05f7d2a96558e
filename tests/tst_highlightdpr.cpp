// The board view on a screen with two device pixels per logical pixel.
#include "ShadeRing.h"
#include "TDipSwitch.h"
#include "boardfixture.h"
#include "boardtest.h"

#include <QTemporaryDir>
#include <QtTest>

using fixture::Board;

// How a picture's double-size file is damaged.
enum class Damage { None, NotAPicture, CutAfterHeader };
Q_DECLARE_METATYPE(Damage)

class TestHighlightDpr : public fixture::BoardTest {
    Q_OBJECT
private slots:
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

    // With a picture at twice the size, the board shows it pixel for pixel in the same
    // logical place, and the rings are shaded over it, not over the picture enlarged.
    void doubleSizeIsShownAndShaded() {
        Board::Options options;
        options.picture = fixture::pattern(200, 150);
        Board b(options);
        // Not the picture enlarged: every device pixel its own.
        const QImage twice = fixture::pattern(400, 300);
        TPicture picture;
        picture.setGraphic(options.picture, QString(), twice);
        b.board->setPicture(&picture);
        QVERIFY(!b.board->Picture()->doubleSize().isNull());
        const QRect place(30, 20, 40, 30);
        auto* h = b.add("dip", place, htSettings, "Dip");
        QVERIFY(b.show());
        QCOMPARE(b.board->size(), QSize(200, 150));
        QCOMPARE(b.board->Picture()->Width(), 200);

        QImage expected = twice.copy(QRect(place.topLeft() * 2, place.size() * 2));
        expected.setDevicePixelRatio(2.0);
        QVERIFY(ShadeRing(expected, 79, 59, false, platform::clYellow, 0.5f));
        QCOMPARE(h->RestBitmap(), expected);

        const QImage shown = b.board->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.size(), QSize(400, 300));
        const QRect ring(place.topLeft() * 2, place.size() * 2);
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 400; ++x)
                if (!ring.contains(x, y) && shown.pixel(x, y) != twice.pixel(x, y))
                    QFAIL(qPrintable(
                        QString("device pixel %1,%2 is not the double size's").arg(x).arg(y)));
    }

    // A picture file finds the file of its double size beside it, by name; one of any other
    // size, or one that cannot be read (at once or, damaged after its header, when first
    // drawn), is left out with a warning that names it.
    void pictureFindsItsDoubleSize_data() {
        QTest::addColumn<QSize>("doubleSize");
        QTest::addColumn<Damage>("damage");
        QTest::addColumn<bool>("kept");
        QTest::newRow("twice the size") << QSize(40, 30) << Damage::None << true;
        QTest::newRow("none") << QSize() << Damage::None << false;
        QTest::newRow("the same size") << QSize(20, 15) << Damage::None << false;
        QTest::newRow("one pixel short") << QSize(40, 29) << Damage::None << false;
        QTest::newRow("not a picture") << QSize() << Damage::NotAPicture << false;
        QTest::newRow("cut after its header") << QSize(40, 30) << Damage::CutAfterHeader << false;
    }

    void pictureFindsItsDoubleSize() {
        QFETCH(QSize, doubleSize);
        QFETCH(Damage, damage);
        QFETCH(bool, kept);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString name = dir.filePath("card.png");
        const QString doubleName = dir.filePath("card@2x.png");
        QVERIFY(fixture::pattern(20, 15).save(name));
        if (doubleSize.isValid())
            QVERIFY(fixture::pattern(doubleSize.width(), doubleSize.height()).save(doubleName));
        if (damage != Damage::None) {
            QFile file(doubleName);
            QVERIFY(file.open(QIODevice::ReadWrite));
            if (damage == Damage::NotAPicture)
                file.write("not a picture");
            else
                file.resize(40); // the signature and the header chunk with the size, no pixels
        }
        if (damage != Damage::None)
            QTest::ignoreMessage(QtWarningMsg,
                                 qPrintable(doubleName + ": cannot read this picture; the "
                                                         "picture is drawn enlarged instead"));
        else if (doubleSize.isValid() && !kept)
            QTest::ignoreMessage(
                QtWarningMsg,
                qPrintable(QString("%1: %2 x %3 pixels, expected 40 x 30 (twice %4); the picture "
                                   "is drawn enlarged instead")
                               .arg(doubleName)
                               .arg(doubleSize.width())
                               .arg(doubleSize.height())
                               .arg(name)));
        TPicture picture;
        QVERIFY(picture.LoadFromFile(name));
        QCOMPARE(picture.graphic().size(), QSize(20, 15));
        QCOMPARE(picture.doubleSize().isNull(), !kept);
        if (kept) {
            QCOMPARE(picture.doubleSize().devicePixelRatio(), 2.0);
            QCOMPARE(picture.doubleSize().pixel(39, 29), fixture::patternPixel(39, 29));
        }
        // Copies carry it; the same image under another name keeps it; a new image drops it.
        TPicture copy;
        copy.Assign(&picture);
        QCOMPARE(copy.doubleSize().isNull(), !kept);
        copy.setGraphic(copy.graphic(), "renamed.png");
        QCOMPARE(copy.doubleSize().isNull(), !kept);
        copy.setGraphic(fixture::pattern(20, 15));
        QVERIFY(copy.doubleSize().isNull());
    }

    // The DIP switch is drawn at device resolution, not drawn in logical pixels and enlarged:
    // its label's edges fall between the 2 x 2 blocks an enlargement would make.
    void dipSwitchAtDeviceResolution() {
        Board b;
        auto* dip = new TDipSwitch(b.form);
        dip->setParent(b.board);
        dip->setNumSwitches(2);
        dip->setOrientation(TDipSwitch::otLeft);
        dip->setBounds(10, 10, 41, 41);
        dip->setValue(1);
        QVERIFY(b.show());
        QCOMPARE(dip->size(), QSize(41, 41));
        const QImage shown = dip->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.size(), QSize(82, 82));
        bool blocky = true;
        for (int y = 0; y < 82 && blocky; y += 2)
            for (int x = 0; x < 82 && blocky; x += 2)
                blocky = shown.pixel(x, y) == shown.pixel(x + 1, y) &&
                         shown.pixel(x, y) == shown.pixel(x, y + 1) &&
                         shown.pixel(x, y) == shown.pixel(x + 1, y + 1);
        QVERIFY2(!blocky, "the switch is drawn in logical pixels and enlarged");
        // The levers in their places: value 1 puts the upper switch's lever at the ON end
        // (left), the lower one's at the far end (right), in the switch's colour, white, over
        // grey slots.
        QCOMPARE(QColor(shown.pixel(2 * 18, 2 * 7)), QColor(Qt::white));
        QCOMPARE(QColor(shown.pixel(2 * 32, 2 * 7)), QColor(128, 128, 128));
        QCOMPARE(QColor(shown.pixel(2 * 32, 2 * 26)), QColor(Qt::white));
        QCOMPARE(QColor(shown.pixel(2 * 20, 2 * 26)), QColor(128, 128, 128));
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
