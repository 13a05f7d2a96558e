/*
 * Checks the picture files in the assets folder: the board photograph at normal and double size,
 * and the icons. The loading tests go through QImage and look at size, alpha channel and pixels.
 * What a decoded image no longer tells, such as the frame type and the colour sampling, readHeader
 * takes from the file's bytes, walking the segments up to the first scan and handing back a
 * JpegHeader. The tests share only the folder path.
 */
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSet>
#include <QtTest>

#include <cmath>
#include <cstdlib>

namespace {

// Resolved as text, so that the data folder need not exist.
const QString AssetsDir = QDir::cleanPath(QStringLiteral(TEST_DATA_DIR "/../../assets")) + '/';

// JPEG stores two-byte numbers high byte first: 0x02 0x58 gives 600. The casts matter where char
// is signed, since a byte from 0x80 up would widen to a negative number. Both at and at + 1 must
// lie inside the array.
int be16(const QByteArray& b, qsizetype at) {
    return (static_cast<uchar>(b[at]) << 8) | static_cast<uchar>(b[at + 1]);
}

// The parts of a JPEG file's headers that the program's picture must have.
struct JpegHeader {
    bool jfif = false;
    int version = 0;
    // Stays -1 without a JFIF header, because 0 is a value that a file can hold.
    int units = -1;
    int densityX = 0;
    int densityY = 0;
    int frameMarker = 0; // the SOFn marker byte
    int precision = 0;
    int width = 0;
    int height = 0;
    QList<int> sampling; // one byte per component, horizontal factor in the high nibble
    // Empty when the walk reached the scan; otherwise the other fields hold only what was read
    // before it stopped.
    QString error;
};

JpegHeader readHeader(const QByteArray& b) {
    JpegHeader h;
    if (b.size() < 4 || static_cast<uchar>(b[0]) != 0xFF || static_cast<uchar>(b[1]) != 0xD8) {
        h.error = QStringLiteral("no SOI");
        return h;
    }
    qsizetype at = 2;
    bool first = true;
    while (at + 4 <= b.size()) {
        if (static_cast<uchar>(b[at]) != 0xFF) {
            h.error = QStringLiteral("no marker at %1").arg(at);
            return h;
        }
        const int marker = static_cast<uchar>(b[at + 1]);
        const int length = be16(b, at + 2);
        const qsizetype body = at + 4;
        // The length counts its own two bytes but not the marker, so less than 2 is impossible and
        // length - 2 bytes follow from body. The check also keeps the walk moving forward by at
        // least four bytes a turn.
        if (length < 2 || body + length - 2 > b.size()) {
            h.error = QStringLiteral("segment %1 runs past the end").arg(marker, 0, 16);
            return h;
        }
        // Only the segment straight after SOI counts as the JFIF header. Its 16 bytes are the
        // length field and 14 bytes of contents, and the comparison of five bytes includes the
        // zero that ends the name.
        if (first && marker == 0xE0 && length >= 16 && b.mid(body, 5) == QByteArray("JFIF", 5)) {
            h.jfif = true;
            h.version = be16(b, body + 5);
            h.units = static_cast<uchar>(b[body + 7]);
            h.densityX = be16(b, body + 8);
            h.densityY = be16(b, body + 10);
        }
        first = false;
        // Three codes between 0xC0 and 0xCF do not start a frame: 0xC4 holds Huffman tables, 0xC8
        // is reserved and 0xCC sets up arithmetic coding.
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (h.frameMarker != 0) {
                h.error = QStringLiteral("two frame headers");
                return h;
            }
            h.frameMarker = marker;
            h.precision = static_cast<uchar>(b[body]);
            h.height = be16(b, body + 1);
            h.width = be16(b, body + 3);
            const int components = static_cast<uchar>(b[body + 5]);
            // Eight bytes are fixed, the length field included, and each component adds three: a
            // picture of three components needs 17.
            if (length != 8 + 3 * components) {
                h.error = QStringLiteral("bad frame header length");
                return h;
            }
            for (int i = 0; i < components; ++i)
                h.sampling.append(static_cast<uchar>(b[body + 6 + 3 * i + 1]));
        }
        if (marker == 0xDA) // start of scan: the headers are over
            return h;
        at = body + length - 2;
    }
    h.error = QStringLiteral("no scan");
    return h;
}

} // namespace

class TestAssets : public QObject {
    Q_OBJECT
private slots:
    void boardPictureLoadsAtItsSize() {
        QImage picture;
        QVERIFY(picture.load(AssetsDir + "board.jpg", "JPG"));
        QCOMPARE(picture.size(), QSize(600, 561));
        QVERIFY(!picture.hasAlphaChannel());
    }

    void boardPictureIsBaselineJfifWith420Sampling() {
        QFile file(AssetsDir + "board.jpg");
        QVERIFY(file.open(QIODevice::ReadOnly));
        const JpegHeader h = readHeader(file.readAll());
        QVERIFY2(h.error.isEmpty(), qPrintable(h.error));
        QVERIFY(h.jfif);
        QCOMPARE(h.version, 0x0101);
        QCOMPARE(h.units, 1); // dots per inch
        QCOMPARE(h.densityX, 72);
        QCOMPARE(h.densityY, 72);
        QCOMPARE(h.frameMarker, 0xC0); // baseline DCT
        QCOMPARE(h.precision, 8);
        QCOMPARE(h.width, 600);
        QCOMPARE(h.height, 561);
        // The first component is sampled twice each way, the two colour components once, so each 2
        // x 2 block of pixels shares one colour sample.
        QCOMPARE(h.sampling, QList<int>({0x22, 0x11, 0x11}));
    }

    // The double size for high-density screens shows the same card: each 2 x 2 block averaged
    // is the normal picture's pixel, within what JPEG compression changes; and it carries
    // detail of its own, which an enlargement of the normal picture would not.
    void doubleSizeIsTheSameCard() {
        QImage normal;
        QImage twice;
        QVERIFY(normal.load(AssetsDir + "board.jpg", "JPG"));
        QVERIFY(twice.load(AssetsDir + "board@2x.jpg", "JPG"));
        QCOMPARE(twice.size(), QSize(1200, 1122));
        QVERIFY(!twice.hasAlphaChannel());
        normal = normal.convertToFormat(QImage::Format_RGB32);
        twice = twice.convertToFormat(QImage::Format_RGB32);
        double difference = 0;
        double detail = 0;
        for (int y = 0; y < 561; ++y) {
            for (int x = 0; x < 600; ++x) {
                const QRgb block[] = {twice.pixel(2 * x, 2 * y), twice.pixel(2 * x + 1, 2 * y),
                                      twice.pixel(2 * x, 2 * y + 1),
                                      twice.pixel(2 * x + 1, 2 * y + 1)};
                int sum[3] = {};
                for (QRgb p : block) {
                    sum[0] += qRed(p);
                    sum[1] += qGreen(p);
                    sum[2] += qBlue(p);
                    // The block's first pixel adds 0 for itself. A picture enlarged by plain
                    // repetition would end with a detail of exactly 0.
                    detail += std::abs(qGray(p) - qGray(block[0]));
                }
                const QRgb n = normal.pixel(x, y);
                difference += std::abs(sum[0] / 4.0 - qRed(n)) +
                              std::abs(sum[1] / 4.0 - qGreen(n)) +
                              std::abs(sum[2] / 4.0 - qBlue(n));
            }
        }
        const double pixels = 600.0 * 561.0;
        // The sum covers three channels of 336600 pixels, so the limit is a mean of three levels
        // out of 255 per channel; detail below is a mean per pixel.
        QVERIFY2(difference / (3 * pixels) < 3.0,
                 qPrintable(QString("mean difference %1").arg(difference / (3 * pixels))));
        QVERIFY2(detail / pixels > 1.0, qPrintable(QString("detail %1").arg(detail / pixels)));
    }

    void iconsHaveTheirSizes_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("size");
        QTest::newRow("program") << "icon.png" << 32;
        QTest::newRow("48") << "icon-48.png" << 48;
        QTest::newRow("64") << "icon-64.png" << 64;
        QTest::newRow("128") << "icon-128.png" << 128;
        QTest::newRow("256") << "icon-256.png" << 256;
    }
    void iconsHaveTheirSizes() {
        QFETCH(QString, name);
        QFETCH(int, size);
        QImage icon;
        QVERIFY(icon.load(AssetsDir + name, "PNG"));
        QCOMPARE(icon.size(), QSize(size, size));
        QVERIFY(icon.hasAlphaChannel());
    }

    void programIconUsesAtMostSixteenColours() {
        QImage icon;
        QVERIFY(icon.load(AssetsDir + "icon.png", "PNG"));
        icon = icon.convertToFormat(QImage::Format_ARGB32);
        QSet<QRgb> colours;
        for (int y = 0; y < icon.height(); ++y)
            for (int x = 0; x < icon.width(); ++x) {
                const QRgb c = icon.pixel(x, y);
                // Fully transparent pixels show no colour. The others count with their alpha, so
                // one RGB value at two opacities makes two entries.
                if (qAlpha(c) != 0)
                    colours.insert(c);
            }
        QVERIFY2(colours.size() <= 16, qPrintable(QString::number(colours.size())));
        QVERIFY(colours.size() >= 4); // a picture, not a blank square
    }
};

QTEST_MAIN(TestAssets)
#include "tst_assets.moc"
