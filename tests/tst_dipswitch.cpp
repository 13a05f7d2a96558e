/*
 * Tests the TDipSwitch control through its properties, its painted pixels and its mouse events.
 * Picture tests render the switch into an image and compare that with one built from a list of
 * boxes, or with an upright reference turned by a multiple of 90 degrees. Tests about repaint
 * timing put the switch in a shown window beside a probe widget and use the probe's paint as their
 * clock. Many cases build on the defaults that one test pins down: 53 x 43 pixels, upright, three
 * switches, value 0.
 */
#include "Component.h"
#include "TDipSwitch.h"

#include <QCursor>
#include <QMetaClassInfo>
#include <QMetaEnum>
#include <QPainter>
#include <QTransform>
#include <QtTest>

#include <memory>

namespace {

// qRgb sets alpha to 255, and QImage::pixel returns the same alpha for Format_RGB32, so these
// constants can be compared directly with pixels read from the pictures.
const QRgb black = qRgb(0, 0, 0);
const QRgb gray = qRgb(128, 128, 128);
const QRgb white = qRgb(255, 255, 255);

// (left, top)-(right, bottom), right and bottom excluded, outlined black, filled with `fill`.
struct Box {
    // A width is right - left and a height is bottom - top: {5, 13, 17, 40} is 12 wide and 27
    // high, and inside its one-pixel outline 10 x 25 pixels carry the fill.
    int left, top, right, bottom;
    QRgb fill;
};

// What a list of boxes drawn in order on the black body looks like.
QImage boxesPicture(QSize size, const QList<Box>& boxes) {
    // Later boxes cover earlier ones, so a list has to name the slots first and the levers after
    // them. A box of one or two rows or columns is all outline and comes out black.
    QImage image(size, QImage::Format_RGB32);
    image.fill(black);
    for (const Box& b : boxes) {
        for (int y = b.top; y < b.bottom; ++y) {
            for (int x = b.left; x < b.right; ++x) {
                const bool edge =
                    x == b.left || x == b.right - 1 || y == b.top || y == b.bottom - 1;
                image.setPixel(x, y, edge ? black : b.fill);
            }
        }
    }
    return image;
}

// The first pixel inside `area` where the two pictures differ, or an empty text.
QString firstDifference(const QImage& actual, const QImage& expected, const QRect& area) {
    // The sizes are compared first because the loops read both pictures at the same coordinates.
    // The caller keeps `area` inside the pictures; an empty area compares nothing and counts as
    // equal.
    if (actual.size() != expected.size())
        return QStringLiteral("size %1x%2, expected %3x%4")
            .arg(actual.width())
            .arg(actual.height())
            .arg(expected.width())
            .arg(expected.height());
    // QRect::bottom() and right() name the last row and column inside the rectangle, unlike the
    // excluded edges of Box, hence <= here. QRect(0, 13, 53, 30) covers rows 13 to 42.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            // Forcing the alpha byte on leaves just the three colour bytes to decide, whatever
            // format the two images have.
            const QRgb a = actual.pixel(x, y) | 0xFF000000u;
            const QRgb e = expected.pixel(x, y) | 0xFF000000u;
            if (a != e)
                return QStringLiteral("pixel (%1, %2) is #%3, expected #%4")
                    .arg(x)
                    .arg(y)
                    .arg(a & 0xFFFFFFu, 6, 16, QChar(u'0'))
                    .arg(e & 0xFFFFFFu, 6, 16, QChar(u'0'));
        }
    }
    return {};
}

// The control as it shows, painted by the control itself.
QImage picture(QWidget* control) {
    // Magenta occurs in none of the expected pictures, so a pixel the control leaves unpainted
    // turns up as a difference. render() also works on a widget that was never shown, which lets
    // most picture tests do without a window on screen.
    QImage image(control->size(), QImage::Format_RGB32);
    image.fill(Qt::magenta);
    control->render(&image);
    return image;
}

// Counts the paint events of the watched widgets.
class PaintCounter : public QObject {
public:
    int count = 0;

protected:
    // Returning false lets the event go on to the widget. The count therefore rises just before
    // the widget paints, but a test waiting in the event loop looks at it after the whole event
    // has been delivered, when the painting is done.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

// Gives the test access to the painting routine without a widget surface.
class OpenDipSwitch : public TDipSwitch {
public:
    using TDipSwitch::Paint;
};

// An upright switch with the given settings, as a reference picture.
QImage uprightPicture(QSize size, quint8 count, quint32 value) {
    // The constructor's argument is the owner, which may be a plain QObject; the widget the switch
    // lies in is set separately. The count goes in before the value because setValue drops bits
    // that have no switch: 5 set while there are two switches would become 1.
    QWidget host;
    auto* reference = new TDipSwitch(&host);
    reference->setParent(&host);
    reference->setNumSwitches(count);
    reference->setValue(value);
    reference->setWidth(size.width());
    reference->setHeight(size.height());
    return picture(reference);
}

// QTransform turns clockwise on screen, where y grows downwards. The ON end is at the top of the
// upright picture, so 270 degrees brings it to the left for otLeft and 90 degrees to the right for
// otRight. A quarter turn also exchanges width and height: 53 x 43 becomes 43 x 53.
QImage turned(const QImage& upright, TDipSwitch::TOrientationType orientation) {
    int degrees = 0;
    if (orientation == TDipSwitch::otDown)
        degrees = 180;
    else if (orientation == TDipSwitch::otLeft)
        degrees = 270;
    else if (orientation == TDipSwitch::otRight)
        degrees = 90;
    return upright.transformed(QTransform().rotate(degrees)).convertToFormat(QImage::Format_RGB32);
}

} // namespace

// Lets QList<Box> travel through the test data tables as a column type. The macro specialises a Qt
// template, so it stands outside the unnamed namespace and before the first table that uses the
// type.
Q_DECLARE_METATYPE(Box)

// Receives the switch's mouse events as a form's handlers would.
class MouseRecorder : public QObject {
    Q_OBJECT
public:
    // The slots fill this by position, so the field order has to match their argument order. x and
    // y are relative to the switch, not to its window, and shift holds Qt's keyboard modifiers as
    // an int.
    struct Call {
        QObject* sender;
        int button, shift, x, y;
    };
    QList<Call> downs, moves, ups;

public slots:
    // The tests hand these slots to TEvent by name, as text. Renaming one means changing the
    // strings as well, since the compiler does not connect the two.
    void mouseDown(QObject* sender, int button, int shift, int x, int y) {
        downs.append({sender, button, shift, x, y});
    }
    void mouseMove(QObject* sender, int button, int shift, int x, int y) {
        moves.append({sender, button, shift, x, y});
    }
    void mouseUp(QObject* sender, int button, int shift, int x, int y) {
        ups.append({sender, button, shift, x, y});
    }
};

// The tests share no switch: each builds its own, so they can run singly or in any order. A data
// row also starts with a new one, which is why the tables can state their results from the
// defaults.
class TestDipSwitch : public QObject {
    Q_OBJECT

private:
    // A host window with a switch inside and a probe widget beside it. Both are repainted in
    // the same pass when both are dirty, so a repainted probe tells that any pending paint of
    // the switch has happened as well.
    struct Scene {
        // Members are destroyed in reverse order, so the two counters go before the window they
        // watch. Qt drops a destroyed event filter by itself, and the widgets, closed down last,
        // no longer report to it.
        std::unique_ptr<QWidget> host = std::make_unique<QWidget>();
        TDipSwitch* dip = nullptr;
        QWidget* probe = nullptr;
        PaintCounter dipPaints, probePaints;

        // The switch at (10, 10) and the probe at (200, 150) do not overlap, not even once the
        // switch has turned to 43 x 53. Updating the probe thus never makes the switch dirty, and
        // a counted paint of the switch has a cause of its own.
        Scene() {
            host->resize(300, 200);
            dip = new TDipSwitch(host.get());
            dip->setParent(host.get());
            dip->move(10, 10);
            probe = new QWidget(host.get());
            probe->setGeometry(200, 150, 20, 20);
            dip->installEventFilter(&dipPaints);
            probe->installEventFilter(&probePaints);
        }
        // Returns false if the window is not exposed before the wait times out. Callers must check
        // it, because a window that is not exposed gets no paint events to count.
        bool show() {
            host->move(0, 0);
            host->show();
            return QTest::qWaitForWindowExposed(host.get());
        }
        // Waits until everything pending has been painted, then starts counting afresh.
        bool settle() {
            // The probe's count is cleared before the wait, so that an earlier paint cannot end it
            // at once. Both counts are cleared again afterwards: from then on a paint of the
            // switch comes from what the test did. False means that the probe was not painted in
            // time.
            probePaints.count = 0;
            probe->update();
            if (!QTest::qWaitFor([this] { return probePaints.count > 0; }))
                return false;
            dipPaints.count = 0;
            probePaints.count = 0;
            return true;
        }
    };

private slots:
    // Parks the pointer outside the 300 x 200 scenes, which show() puts at (0, 0). No stray enter
    // or move event reaches a switch there, and a test that moves the pointer onto it makes a real
    // change of position.
    void init() { QCursor::setPos(790, 790); }

    // Runs after every test function and data row, also after a failed one. A switch without a
    // parent widget is a top-level widget itself, so one that outlives its test is caught here
    // just as a forgotten host window is.
    void cleanup() {
        QVERIFY2(QApplication::topLevelWidgets().isEmpty(), "a test left a window behind");
    }

    // The owner is declared first so that the switch is destroyed while its owner still exists.
    // Changing a default checked here also shifts the starting point of the value, count, repaint
    // and picture tests below.
    void newSwitchHasItsDefaults() {
        QObject owner;
        std::unique_ptr<TDipSwitch> dip(new TDipSwitch(&owner));
        QCOMPARE(platform::owner(dip.get()), &owner);
        QVERIFY(platform::hasClassName(dip.get(), "TDipSwitch"));
        QCOMPARE(dip->size(), QSize(53, 43));
        QCOMPARE(dip->Orientation(), TDipSwitch::otUp);
        QCOMPARE(dip->NumSwitches(), quint8(3));
        QCOMPARE(dip->Value(), 0u);
        QCOMPARE(dip->BinaryValueStr(), QStringLiteral("000"));
        QCOMPARE(dip->SwitchColor(), platform::clWhite);
        QCOMPARE(dip->Align(), platform::alNone);
        QCOMPARE(dip->Anchors(), platform::TAnchors(platform::akLeft | platform::akTop));
        QVERIFY(dip->Enabled());
        QVERIFY(dip->ParentShowHint());
        QVERIFY(!dip->ShowHint());
        QVERIFY(dip->Visible());
        QVERIFY(dip->focusPolicy() == Qt::NoFocus);
    }

    // The class describes its published properties in a class-info entry, a list of names
    // separated by spaces. The whole text is compared, so the order counts too, and each name must
    // then be a property the meta-object knows; a misspelt or dropped Q_PROPERTY would otherwise
    // go unnoticed until someone used it by name.
    void publishedPropertiesAreDescribed() {
        const QMetaObject& meta = TDipSwitch::staticMetaObject;
        const QString published =
            QString::fromLatin1(meta.classInfo(meta.indexOfClassInfo("Published")).value());
        QCOMPARE(published, QStringLiteral("SwitchColor Orientation NumSwitches BinaryValueStr "
                                           "Value Align Anchors Enabled Constraints "
                                           "ParentShowHint ShowHint Visible OnMouseDown "
                                           "OnMouseMove OnMouseUp"));
        for (const QString& name : published.split(u' ')) {
            QVERIFY2(meta.indexOfProperty(name.toLatin1().constData()) >= 0,
                     qPrintable(name + " is no property"));
        }
        QCOMPARE(QByteArray(meta.classInfo(meta.indexOfClassInfo("NoDefault")).value()),
                 QByteArray("BinaryValueStr Value"));

        const auto property = [&meta](const char* name) {
            return meta.property(meta.indexOfProperty(name));
        };
        // The exact types matter as much as the names: a quint8 limits the count to 255, and a
        // quint32 gives Value 32 bits, fewer than the largest count has switches.
        QCOMPARE(property("NumSwitches").metaType(), QMetaType::fromType<quint8>());
        QCOMPARE(property("Value").metaType(), QMetaType::fromType<quint32>());
        QCOMPARE(property("SwitchColor").metaType(), QMetaType::fromType<platform::TColor>());
        QVERIFY(property("Orientation").isEnumType());
        const QMetaEnum orientations = QMetaEnum::fromType<TDipSwitch::TOrientationType>();
        QCOMPARE(orientations.keyCount(), 4);
        const char* const keys[] = {"otUp", "otDown", "otLeft", "otRight"};
        // Fixes the number behind each key, from otUp = 0 to otRight = 3. Code that writes the
        // property as a number depends on it, as the next test does when it writes 3 and expects
        // otRight.
        for (int i = 0; i < 4; ++i)
            QCOMPARE(orientations.keyToValue(keys[i]), i);
        static_assert(sizeof(TOrientationType) == 1);
    }

    void propertiesWriteThroughTheMetaObject() {
        QWidget host;
        auto* dip = new TDipSwitch(&host);
        // An enum property accepts both the key's name and its number. setProperty returns false
        // for a name that is no declared property, so each QVERIFY also shows that the write did
        // not merely create a dynamic property.
        QVERIFY(dip->setProperty("Orientation", QStringLiteral("otLeft")));
        QCOMPARE(dip->Orientation(), TDipSwitch::otLeft);
        QVERIFY(dip->setProperty("Orientation", 3));
        QCOMPARE(dip->Orientation(), TDipSwitch::otRight);
        QVERIFY(dip->setProperty("NumSwitches", 2));
        QCOMPARE(dip->NumSwitches(), quint8(2));
        QVERIFY(dip->setProperty("BinaryValueStr", QStringLiteral("10")));
        QCOMPARE(dip->property("Value").toUInt(), 2u);
        QVERIFY(dip->setProperty("SwitchColor", QVariant::fromValue(platform::clYellow)));
        QCOMPARE(dip->SwitchColor(), platform::clYellow);
    }

    void outOfRangeOrientationIsIgnored() {
        QWidget host;
        auto* dip = new TDipSwitch(&host);
        // The expected warning has to be announced before the call that causes it. QtTest then
        // fails the test if the message does not come with exactly this text, so the check covers
        // both the warning and the unchanged orientation.
        QTest::ignoreMessage(QtWarningMsg, "TDipSwitch: orientation 7 ignored");
        dip->setOrientation(TDipSwitch::TOrientationType(7));
        QCOMPARE(dip->Orientation(), TDipSwitch::otUp);
    }

    void newSwitchPicture_data() {
        QTest::addColumn<quint32>("value");
        QTest::addColumn<QList<Box>>("boxes");
        // The slots are 12 wide and start 16 apart, which leaves four black columns between them.
        // In the 27 rows of a slot, a lever takes the upper 11 (13 to 23) at the ON end or the
        // lower 11 (29 to 39) at the far end.
        const int xs[] = {5, 21, 37};
        QList<Box> slotBoxes;
        for (int x : xs)
            slotBoxes.append({x, 13, x + 12, 40, gray});

        QList<Box> allOff = slotBoxes;
        for (int x : xs)
            allOff.append({x, 29, x + 12, 40, white});
        QTest::newRow("0 = 000: every lever at the far end") << 0u << allOff;

        // The leftmost switch is the highest bit, so 5 = 4 + 1 puts the left and right levers at
        // the ON end. This value reads the same from both sides and cannot reveal a reversed bit
        // order; the row for 4 does.
        QList<Box> five = slotBoxes;
        five.append({5, 13, 17, 24, white});
        five.append({21, 29, 33, 40, white});
        five.append({37, 13, 49, 24, white});
        QTest::newRow("5 = 101: outer levers at the ON end") << 5u << five;

        // The picture the turned orientations are compared with.
        QList<Box> four = slotBoxes;
        four.append({5, 13, 17, 24, white});
        four.append({21, 29, 33, 40, white});
        four.append({37, 29, 49, 40, white});
        QTest::newRow("4 = 100: only the left lever at the ON end") << 4u << four;
    }

    void newSwitchPicture() {
        QFETCH(quint32, value);
        QFETCH(QList<Box>, boxes);
        QWidget host;
        auto* dip = new TDipSwitch(&host);
        dip->setParent(&host);
        dip->setValue(value);
        const QImage actual = picture(dip);
        // Rows above 13 hold the label's glyphs.
        const QString difference =
            firstDifference(actual, boxesPicture(QSize(53, 43), boxes), QRect(0, 13, 53, 30));
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    void mainWindowSwitch_data() {
        QTest::addColumn<quint32>("value");
        QTest::addColumn<platform::TColor>("color");
        QTest::addColumn<QList<Box>>("boxes");
        // Turned to the left, the slots lie on their side: 25 wide, 12 high, one above the other.
        // A lever is 10 wide and covers columns 13 to 22 at the ON end or 28 to 37 at the far end.
        const QList<Box> slotBoxes = {{13, 2, 38, 14, gray}, {13, 21, 38, 33, gray}};
        const auto upper = [](bool on, QRgb fill) {
            return on ? Box{13, 2, 23, 14, fill} : Box{28, 2, 38, 14, fill};
        };
        const auto lower = [](bool on, QRgb fill) {
            return on ? Box{13, 21, 23, 33, fill} : Box{28, 21, 38, 33, fill};
        };
        // Goes through the four states of two switches. For value 2, value & 1 is 0 and leaves the
        // upper lever at the far end, while value & 2 is 2, which converts to true and moves the
        // lower one to the ON end.
        for (quint32 value = 0; value < 4; ++value) {
            QTest::addRow("value %u", value)
                << value << platform::clWhite
                << (slotBoxes + QList<Box>{upper(value & 1, white), lower(value & 2, white)});
        }
        // The lever colour changes the fill alone; outline, body and slots keep theirs. The red,
        // green and blue parts all differ, so exchanged channels would show.
        const QRgb brown = qRgb(200, 30, 10);
        QTest::newRow("value 1 in a colour")
            << 1u << platform::TColor::fromRgb(200, 30, 10)
            << (slotBoxes + QList<Box>{upper(true, brown), lower(false, brown)});
    }

    // 41 x 41, ON end to the left, two switches: the upper one is bit 0.
    void mainWindowSwitch() {
        QFETCH(quint32, value);
        QFETCH(platform::TColor, color);
        QFETCH(QList<Box>, boxes);
        QWidget host;
        auto* dip = new TDipSwitch(&host);
        dip->setParent(&host);
        dip->setBounds(24, 24, 41, 41);
        dip->setOrientation(TDipSwitch::otLeft);
        dip->setNumSwitches(2);
        dip->setBinaryValueStr(QStringLiteral("00"));
        dip->setValue(value);
        dip->setSwitchColor(color);
        const QImage actual = picture(dip);
        // Checked after the picture is taken, because painting is the moment when the control may
        // exchange its width and height. For this square it must come out at the same size.
        QCOMPARE(dip->size(), QSize(41, 41));
        // Columns left of 13 hold the turned label.
        const QString difference =
            firstDifference(actual, boxesPicture(QSize(41, 41), boxes), QRect(13, 0, 28, 41));
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    void orientationsTurnTheUprightPicture_data() {
        QTest::addColumn<TDipSwitch::TOrientationType>("orientation");
        QTest::newRow("otDown") << TDipSwitch::otDown;
        QTest::newRow("otLeft") << TDipSwitch::otLeft;
        QTest::newRow("otRight") << TDipSwitch::otRight;
    }

    // The upright picture of value 4 is checked box by box in newSwitchPicture.
    void orientationsTurnTheUprightPicture() {
        QFETCH(TDipSwitch::TOrientationType, orientation);
        // 100 has no symmetry: mirrored it would read 001. A picture that was flipped instead of
        // turned, or turned the wrong way, therefore cannot pass.
        const QImage upright = uprightPicture(QSize(53, 43), 3, 4);
        QWidget host;
        auto* dip = new TDipSwitch(&host);
        dip->setParent(&host);
        dip->setValue(4);
        dip->setOrientation(orientation);
        // Before the first paint a change of orientation leaves the size alone, so the test
        // exchanges it by hand to match the turned reference. The comparison then covers the whole
        // picture, and the label has to be turned pixel for pixel as well.
        if (orientation == TDipSwitch::otLeft || orientation == TDipSwitch::otRight)
            dip->resize(43, 53);
        const QImage actual = picture(dip);
        const QImage expected = turned(upright, orientation);
        const QString difference = firstDifference(actual, expected, expected.rect());
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    void binaryValueStr_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("string");
        QTest::addColumn<quint32>("value");
        // Characters other than 0 and 1 are dropped first, then the rest is fitted to the count
        // from the right. "1a0" leaves "10", which is padded to "010", value 2; "1101" keeps its
        // last three digits, "101", value 5.
        QTest::newRow("foreign characters dropped") << 3 << "000"
                                                    << "1a0"
                                                    << "010" << 2u;
        QTest::newRow("too long: leading digits dropped") << 3 << "000"
                                                          << "1101"
                                                          << "101" << 5u;
        QTest::newRow("short: zeros in front") << 3 << "110"
                                               << "1"
                                               << "001" << 1u;
        QTest::newRow("spaces and signs") << 3 << "000"
                                          << " 1-1 "
                                          << "011" << 3u;
        QTest::newRow("other digits are not bits") << 3 << "000"
                                                   << "1\u00b920"
                                                   << "010" << 2u;
        // A text without any bit is not read as zero: the switch keeps 110. Padding alone would
        // have turned it into 000, so the emptiness has to be noticed before the zeros are added.
        QTest::newRow("empty text ignored") << 3 << "110"
                                            << ""
                                            << "110" << 6u;
        QTest::newRow("no bits left: ignored") << 3 << "110"
                                               << "abc"
                                               << "110" << 6u;
        QTest::newRow("eight switches") << 8 << "00000000"
                                        << "10000001"
                                        << "10000001" << 129u;
        QTest::newRow("32 switches")
            << 32 << QString(32, u'0') << QString(32, u'1') << QString(32, u'1') << 0xFFFFFFFFu;
        QTest::newRow("40 switches: bit 31 kept")
            << 40 << QString(40, u'0') << "1" + QString(31, u'0')
            << QString(8, u'0') + "1" + QString(31, u'0') << 0x80000000u;
        // The text is 40 digits long, so its two leading ones belong to bits 39 and 38, which a
        // 32-bit value cannot hold. The string read back agrees with Value: they have become
        // zeros, and the 1 at the end is left.
        QTest::newRow("40 switches: bits beyond 32 read 0")
            << 40 << QString(40, u'0') << "11" + QString(37, u'0') + "1" << QString(39, u'0') + "1"
            << 1u;
        QTest::newRow("no switches") << 0 << ""
                                     << "101"
                                     << "" << 0u;
    }

    void binaryValueStr() {
        QFETCH(int, count);
        QFETCH(QString, before);
        QFETCH(QString, text);
        QWidget host;
        auto* dip = new TDipSwitch(&host);
        // The count comes first because both strings are fitted to it. Reading `before` back
        // proves the starting state, without which the rows that expect no change would prove
        // nothing.
        dip->setNumSwitches(quint8(count));
        dip->setBinaryValueStr(before);
        QCOMPARE(dip->BinaryValueStr(), before);
        dip->setBinaryValueStr(text);
        QTEST(dip->BinaryValueStr(), "string");
        QTEST(dip->Value(), "value");
    }

    void value_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<quint32>("set");
        QTest::addColumn<quint32>("value");
        QTest::addColumn<QString>("string");
        QTest::newRow("fits") << 3 << 5u << 5u << "101";
        // 5 is 101; two switches keep the lower two bits, 01. The rows with 32 and 40 switches
        // guard the other end, where a mask made by shifting a 32-bit number by the count would be
        // undefined.
        QTest::newRow("high bits dropped") << 2 << 5u << 1u << "01";
        QTest::newRow("only high bits") << 3 << 8u << 0u << "000";
        QTest::newRow("largest 32-bit") << 32 << 0xFFFFFFFFu << 0xFFFFFFFFu << QString(32, u'1');
        QTest::newRow("40 switches")
            << 40 << 0x80000001u << 0x80000001u << QString(8, u'0') + "1" + QString(30, u'0') + "1";
        // With no switches there is nothing to cut the value down to: it stays 7 while the string
        // is empty. setBinaryValueStr differs here, since its text has no bits left to apply.
        QTest::newRow("no switches keep the value") << 0 << 7u << 7u << "";
    }

    void value() {
        QFETCH(int, count);
        QFETCH(quint32, set);
        QWidget host;
        auto* dip = new TDipSwitch(&host);
        dip->setNumSwitches(quint8(count));
        dip->setValue(set);
        QTEST(dip->Value(), "value");
        QTEST(dip->BinaryValueStr(), "string");
    }

    void numSwitches_data() {
        QTest::addColumn<quint32>("before");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("string");
        QTest::addColumn<quint32>("value");
        // Each row starts from the default of three switches. Widening adds zeros on the left and
        // keeps the value; narrowing cuts on the left, so 5 = 101 becomes 01 and its value drops
        // to 1.
        QTest::newRow("3 to 5") << 5u << 5 << "00101" << 5u;
        QTest::newRow("3 to 2") << 5u << 2 << "01" << 1u;
        QTest::newRow("3 to 1") << 6u << 1 << "0" << 0u;
        QTest::newRow("3 to 3") << 6u << 3 << "110" << 6u;
        QTest::newRow("3 to 40") << 5u << 40 << QString(37, u'0') + "101" << 5u;
        QTest::newRow("3 to 255") << 7u << 255 << QString(252, u'0') + "111" << 7u;
        QTest::newRow("3 to 0: value kept") << 5u << 0 << "" << 5u;
    }

    void numSwitches() {
        QFETCH(quint32, before);
        QFETCH(int, count);
        QWidget host;
        auto* dip = new TDipSwitch(&host);
        dip->setValue(before);
        dip->setNumSwitches(quint8(count));
        QCOMPARE(dip->NumSwitches(), quint8(count));
        QTEST(dip->BinaryValueStr(), "string");
        QTEST(dip->Value(), "value");
    }

    void settersKeepStringAndValueInStep() {
        QWidget host;
        auto* dip = new TDipSwitch(&host);
        // The steps build on one another: 6 fits three switches, five switches make room for 31,
        // and going back to three cuts 11111 to 111, which is 7. With no switches the string is
        // empty, yet Value still says 7.
        dip->setValue(6);
        dip->setNumSwitches(5);
        dip->setValue(31);
        QCOMPARE(dip->BinaryValueStr(), QStringLiteral("11111"));
        dip->setNumSwitches(3);
        QCOMPARE(dip->Value(), 7u);
        dip->setNumSwitches(0);
        QCOMPARE(dip->BinaryValueStr(), QString());
        QCOMPARE(dip->Value(), 7u);
        // The empty string holds no bits: widening reads zeros.
        dip->setNumSwitches(2);
        // A new count works on the string, not on Value. Had the 7 been cut to two bits, the
        // result would be 11 and 3; from the empty string it is 00, and the kept value is lost.
        QCOMPARE(dip->BinaryValueStr(), QStringLiteral("00"));
        QCOMPARE(dip->Value(), 0u);
    }

    void changesRepaintOnlyWhenTheyChangeSomething_data() {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("repaints");
        // The rows marked "same" repeat the defaults of a new switch. Text is judged by its
        // effect: "0" is padded to the 000 that is already there, and "xyz" holds no bits, so
        // neither may cause a repaint.
        QTest::newRow("same SwitchColor")
            << QByteArray("SwitchColor") << QVariant::fromValue(platform::clWhite) << false;
        QTest::newRow("new SwitchColor")
            << QByteArray("SwitchColor") << QVariant::fromValue(platform::clRed) << true;
        QTest::newRow("same Orientation")
            << QByteArray("Orientation") << QVariant::fromValue(TDipSwitch::otUp) << false;
        QTest::newRow("new Orientation")
            << QByteArray("Orientation") << QVariant::fromValue(TDipSwitch::otDown) << true;
        QTest::newRow("same NumSwitches")
            << QByteArray("NumSwitches") << QVariant::fromValue(quint8(3)) << false;
        QTest::newRow("new NumSwitches")
            << QByteArray("NumSwitches") << QVariant::fromValue(quint8(4)) << true;
        QTest::newRow("same Value") << QByteArray("Value") << QVariant::fromValue(0u) << false;
        QTest::newRow("new Value") << QByteArray("Value") << QVariant::fromValue(2u) << true;
        QTest::newRow("same BinaryValueStr")
            << QByteArray("BinaryValueStr") << QVariant(QStringLiteral("000")) << false;
        QTest::newRow("BinaryValueStr of the same value")
            << QByteArray("BinaryValueStr") << QVariant(QStringLiteral("0")) << false;
        QTest::newRow("BinaryValueStr without bits")
            << QByteArray("BinaryValueStr") << QVariant(QStringLiteral("xyz")) << false;
        QTest::newRow("new BinaryValueStr")
            << QByteArray("BinaryValueStr") << QVariant(QStringLiteral("100")) << true;
    }

    void changesRepaintOnlyWhenTheyChangeSomething() {
        QFETCH(QByteArray, name);
        QFETCH(QVariant, value);
        QFETCH(bool, repaints);
        Scene scene;
        QVERIFY(scene.show());
        QVERIFY(scene.settle());
        QVERIFY(scene.dip->setProperty(name.constData(), value));
        // A test cannot wait for a repaint that should not come. It updates the probe instead and
        // waits for that: had the switch been dirty, it would have been painted in the same pass,
        // so its count is final by then.
        scene.probe->update();
        QTRY_VERIFY(scene.probePaints.count > 0);
        QCOMPARE(scene.dipPaints.count > 0, repaints);
    }

    void orientationChangeExchangesSizeAtNextPaint_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QList<int>>("turns");
        QTest::addColumn<QSize>("after");
        const QSize wide(53, 43), tall(43, 53);
        QTest::newRow("up to left") << wide << QList<int>{TDipSwitch::otLeft} << tall;
        QTest::newRow("up to right") << wide << QList<int>{TDipSwitch::otRight} << tall;
        QTest::newRow("up to down") << wide << QList<int>{TDipSwitch::otDown} << wide;
        // Changes made before one paint count as a single step from the first orientation to the
        // last. Left and then right still exchanges the size once, and left and then down ends
        // where it began, at 53 x 43.
        QTest::newRow("up to left to right")
            << wide << QList<int>{TDipSwitch::otLeft, TDipSwitch::otRight} << tall;
        QTest::newRow("up to left and back to down")
            << wide << QList<int>{TDipSwitch::otLeft, TDipSwitch::otDown} << wide;
        QTest::newRow("square") << QSize(41, 41) << QList<int>{TDipSwitch::otLeft} << QSize(41, 41);
    }

    void orientationChangeExchangesSizeAtNextPaint() {
        QFETCH(QSize, size);
        QFETCH(QList<int>, turns);
        QFETCH(QSize, after);
        Scene scene;
        scene.dip->resize(size);
        scene.dip->setValue(3);
        QVERIFY(scene.show());
        // The switch has to be painted once before it is turned, since an orientation set earlier
        // does not touch the size. Value 3, or 011, is not symmetric, so the picture compared at
        // the end shows which way the switch lies.
        QTRY_VERIFY(scene.dipPaints.count > 0);
        QVERIFY(scene.settle());

        for (int orientation : turns)
            scene.dip->setOrientation(TDipSwitch::TOrientationType(orientation));
        // Setting the orientation must not resize at once; the old size holds until the event loop
        // delivers the next paint, which the following wait brings about.
        QCOMPARE(scene.dip->size(), size);
        QTRY_VERIFY(scene.dipPaints.count > 0);
        QCOMPARE(scene.dip->size(), after);

        // Settled: later paints keep the size, and the picture fits it.
        QVERIFY(scene.settle());
        scene.dip->update();
        QTRY_VERIFY(scene.dipPaints.count > 0);
        QCOMPARE(scene.dip->size(), after);
        const auto orientation = TDipSwitch::TOrientationType(turns.last());
        // The reference is drawn upright and turned afterwards, so for a lying switch it needs the
        // size before the turn: 43 x 53 is drawn as 53 x 43 and comes out of turned() as 43 x 53
        // again.
        const bool lying = orientation == TDipSwitch::otLeft || orientation == TDipSwitch::otRight;
        const QImage expected =
            turned(uprightPicture(lying ? after.transposed() : after, 3, 3), orientation);
        const QString difference = firstDifference(picture(scene.dip), expected, expected.rect());
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    // As when a form is read: the size already fits the orientation.
    void orientationBeforeFirstPaintKeepsSize() {
        Scene scene;
        scene.dip->setOrientation(TDipSwitch::otLeft);
        scene.dip->setOrientation(TDipSwitch::otDown);
        scene.dip->setOrientation(TDipSwitch::otRight);
        QVERIFY(scene.show());
        QTRY_VERIFY(scene.dipPaints.count > 0);
        QVERIFY(scene.settle());
        QCOMPARE(scene.dip->size(), QSize(53, 43));

        // Once painted, a change across does exchange the size.
        scene.dip->setOrientation(TDipSwitch::otUp);
        // The exchange happens in a later paint, so the size is polled rather than compared
        // straight away.
        QTRY_COMPARE(scene.dip->size(), QSize(43, 53));
    }

    void mouseButtonsFireEvents_data() {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<int>("reported");
        QTest::newRow("left") << Qt::LeftButton << int(mbLeft);
        QTest::newRow("right") << Qt::RightButton << int(mbRight);
        QTest::newRow("middle") << Qt::MiddleButton << int(mbMiddle);
    }

    void mouseButtonsFireEvents() {
        QFETCH(Qt::MouseButton, button);
        QFETCH(int, reported);
        Scene scene;
        MouseRecorder recorder;
        // The handlers are set before the window is shown and the press is sent. QTest delivers
        // button events to the widget directly, so the recorder can be read right after the call,
        // without waiting.
        scene.dip->setOnMouseDown(TEvent(&recorder, "mouseDown"));
        scene.dip->setOnMouseUp(TEvent(&recorder, "mouseUp"));
        QVERIFY(scene.show());

        QTest::mousePress(scene.dip, button, Qt::ShiftModifier, QPoint(7, 9));
        QCOMPARE(recorder.downs.size(), 1);
        const MouseRecorder::Call down = recorder.downs.first();
        QCOMPARE(down.sender, static_cast<QObject*>(scene.dip));
        QCOMPARE(down.button, reported);
        // Shift is held for the press and not for the release, and the two positions differ, so
        // values carried over from the press would not pass as those of the release.
        QCOMPARE(down.shift, int(Qt::ShiftModifier));
        QCOMPARE(QPoint(down.x, down.y), QPoint(7, 9));
        QVERIFY(recorder.ups.isEmpty());

        QTest::mouseRelease(scene.dip, button, Qt::NoModifier, QPoint(8, 10));
        QCOMPARE(recorder.ups.size(), 1);
        QCOMPARE(recorder.ups.first().button, reported);
        QCOMPARE(QPoint(recorder.ups.first().x, recorder.ups.first().y), QPoint(8, 10));
    }

    void mouseMoveFiresWithoutAButton() {
        Scene scene;
        MouseRecorder recorder;
        scene.dip->setOnMouseMove(TEvent(&recorder, "mouseMove"));
        QVERIFY(scene.show());
        // Qt sends move events without a pressed button only to widgets that track the mouse, so
        // this also shows that the switch turns tracking on. The event can arrive through the
        // event loop, hence the wait, and the last call is read because more than one may be
        // recorded.
        QTest::mouseMove(scene.dip, QPoint(20, 30));
        QTRY_VERIFY(!recorder.moves.isEmpty());
        QCOMPARE(recorder.moves.last().sender, static_cast<QObject*>(scene.dip));
        QCOMPARE(QPoint(recorder.moves.last().x, recorder.moves.last().y), QPoint(20, 30));
    }

    // A handler that steps the value, as the main window's does, repaints the levers.
    void valueSetFromMouseDownShows() {
        QWidget host;
        auto* dip = new TDipSwitch(&host);
        dip->setParent(&host);
        dip->setOrientation(TDipSwitch::otLeft);
        dip->setBounds(24, 24, 41, 41);
        dip->setNumSwitches(2);
        const QImage before = picture(dip);
        // The step wraps at 4, the number of states two switches have. From 0 it gives 1, which
        // sets bit 0, the upper switch when the ON end is on the left.
        dip->setValue((dip->Value() + 1) % 4);
        const QImage after = picture(dip);
        // The upper lever moved from the far end to the ON end.
        QCOMPARE(before.pixel(30, 8), white);
        QCOMPARE(after.pixel(30, 8), gray);
        QCOMPARE(after.pixel(18, 8), white);
    }

    void noSwitchesDrawBodyAndLabelOnly() {
        QWidget host;
        auto* dip = new TDipSwitch(&host);
        dip->setParent(&host);
        // The value is set while there are still three switches and survives the change to none.
        // Value is 5 while painting, and still no slot may be drawn: the count decides, not the
        // bits.
        dip->setValue(5);
        dip->setNumSwitches(0);
        const QImage actual = picture(dip);
        const QString difference =
            firstDifference(actual, boxesPicture(QSize(53, 43), {}), QRect(0, 13, 53, 30));
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    // Switches beyond the 32nd have no bit in Value: their levers stay at the far end.
    void switchesBeyondThe32ndShowZero() {
        QWidget host;
        auto* dip = new TDipSwitch(&host);
        dip->setParent(&host);
        dip->resize(400, 43);
        dip->setNumSwitches(40);
        dip->setValue(0xFFFFFFFFu);
        QCOMPARE(dip->BinaryValueStr(), QString(8, u'0') + QString(32, u'1'));
        const QImage actual = picture(dip);
        // Slot width 397 div 41 = 9, no gap: position i starts at 1 + 9 i.
        for (int i = 0; i < 40; ++i) {
            // The middle of a nine-pixel slot avoids the black outline: slot 8 covers columns 73
            // to 81 and is read at 77. Rows 18 and 34 lie inside a lever at the ON end and at the
            // far end.
            const int centre = 1 + 9 * i + 4;
            // The leftmost switch is bit 39, so positions 0 to 7 stand for bits 39 to 32, which
            // Value lacks. Position 8 is bit 31 and position 39 is bit 0.
            const bool on = i >= 8;
            QVERIFY2(actual.pixel(centre, 18) == (on ? white : gray),
                     qPrintable(QString::number(i)));
            QVERIFY2(actual.pixel(centre, 34) == (on ? gray : white),
                     qPrintable(QString::number(i)));
        }
    }

    void tooSmallDrawsNoInvertedShapes_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("count");
        // Slots start at row 13 and end three rows above the bottom edge. At height 15 the end
        // would lie at 12, before the start, and a rectangle drawn from such numbers could appear
        // upside down somewhere else. At height 17 one row is left, which the outline fills, so
        // the area still has to be black.
        QTest::newRow("height 15") << QSize(53, 15) << 3;
        QTest::newRow("height 13") << QSize(53, 13) << 3;
        QTest::newRow("height 5") << QSize(53, 5) << 3;
        QTest::newRow("height 1") << QSize(53, 1) << 3;
        QTest::newRow("height 0") << QSize(53, 0) << 3;
        QTest::newRow("height 17: slot of one row") << QSize(53, 17) << 3;
        QTest::newRow("width 3") << QSize(3, 43) << 3;
        QTest::newRow("width 2") << QSize(2, 43) << 3;
        QTest::newRow("width 1") << QSize(1, 43) << 1;
        QTest::newRow("width 0") << QSize(0, 43) << 1;
        // By the rule of the previous test the slot width is 50 div 256 = 0, so there is no room
        // for any slot.
        QTest::newRow("255 switches in 53 pixels") << QSize(53, 43) << 255;
        QTest::newRow("nothing at all") << QSize(0, 0) << 0;
    }

    void tooSmallDrawsNoInvertedShapes() {
        QFETCH(QSize, size);
        QFETCH(int, count);
        OpenDipSwitch dip;
        dip.setNumSwitches(quint8(count));
        dip.setValue(0xFFFFFFFFu);
        dip.resize(size);
        // Leaves a margin of at least five pixels to the right and below, so that drawing beyond
        // the control lands on the canvas and can be seen. expandedTo keeps the base size at one
        // pixel or more when a side of the control is 0.
        QImage canvas(size.expandedTo(QSize(1, 1)) + QSize(5, 5), QImage::Format_RGB32);
        canvas.fill(Qt::magenta);
        {
            // Paint is called directly because a widget's own paint event is clipped to the
            // widget, which would hide what is drawn outside. The braces end the painter before
            // the canvas is read.
            QPainter painter(&canvas);
            dip.Paint(painter);
        }
        for (int y = 0; y < canvas.height(); ++y) {
            for (int x = 0; x < canvas.width(); ++x) {
                const bool inside = x < size.width() && y < size.height();
                const QRgb pixel = canvas.pixel(x, y);
                // Inside the control, rows from 13 on must be body black with no trace of a slot
                // or lever fill. The rows above may hold label glyphs and are left unchecked.
                if (!inside)
                    QVERIFY2(pixel == QColor(Qt::magenta).rgb(), "drawn outside the control");
                else if (y >= 13)
                    QVERIFY2(pixel == black, qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
            }
        }
    }

    // The smallest height with room for slots: the slot shows, the levers have no length.
    void height19ShowsSlotsWithoutLevers() {
        QWidget host;
        auto* dip = new TDipSwitch(&host);
        dip->setParent(&host);
        dip->resize(53, 19);
        dip->setValue(5);
        // Each slot is three rows high: outline at 13 and 15, with a single grey row, 14, between
        // them. Value 5 asks for levers at both ends, so a lever drawn in spite of the missing
        // room would break that row.
        const QList<Box> slotBoxes = {
            {5, 13, 17, 16, gray}, {21, 13, 33, 16, gray}, {37, 13, 49, 16, gray}};
        const QString difference = firstDifference(
            picture(dip), boxesPicture(QSize(53, 19), slotBoxes), QRect(0, 13, 53, 6));
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    void sharpAtDevicePixelRatio2() {
        QWidget host;
        auto* dip = new TDipSwitch(&host);
        dip->setParent(&host);
        dip->setValue(5);
        // FastTransformation copies each pixel into a 2 x 2 block without blending. The picture at
        // ratio 2 has to equal that enlargement, label included, so a line drawn at half a logical
        // pixel or with smoothing would show.
        const QImage logical = picture(dip);
        const QImage expected =
            logical.scaled(logical.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);

        QImage rendered(logical.size() * 2, QImage::Format_RGB32);
        // The ratio is set before rendering so that the painter keeps working in logical units:
        // the image has 106 x 86 pixels but measures 53 x 43 to the control.
        rendered.setDevicePixelRatio(2);
        rendered.fill(Qt::magenta);
        dip->render(&rendered);
        QString difference = firstDifference(rendered, expected, expected.rect());
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        // The left edge of the middle slot, at x = 21: body, outline, then grey inside.
        QCOMPARE(rendered.pixel(41, 40), black);
        QCOMPARE(rendered.pixel(42, 40), black);
        QCOMPARE(rendered.pixel(43, 40), black);
        QCOMPARE(rendered.pixel(44, 40), gray);
        QCOMPARE(rendered.pixel(45, 40), gray);

        QImage snapshot(logical.size() * 2, QImage::Format_RGB32);
        snapshot.setDevicePixelRatio(2);
        snapshot.fill(Qt::magenta);
        {
            QPainter painter(&snapshot);
            // The caller's hint would normally blend neighbouring pixels when an image is scaled.
            // paintSnapshot has to give the sharp picture even with the hint switched on.
            painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
            dip->paintSnapshot(painter);
        }
        difference = firstDifference(snapshot, expected, expected.rect());
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    void snapshotDrawsTheLastPictureOnly() {
        Scene scene;
        // Nothing has been painted yet, so there is no last picture and the call must leave the
        // image alone. Pixel (30, 30) lies inside the middle lever of a new switch and would be
        // white if something had been drawn.
        QImage before(53, 43, QImage::Format_RGB32);
        before.fill(Qt::magenta);
        {
            QPainter painter(&before);
            scene.dip->paintSnapshot(painter);
        }
        QCOMPARE(before.pixel(30, 30), QColor(Qt::magenta).rgb());

        QVERIFY(scene.show());
        QTRY_VERIFY(scene.dipPaints.count > 0);
        QVERIFY(scene.settle());
        const QImage shown = picture(scene.dip);
        // A pending size exchange stays pending, and nothing repaints.
        scene.dip->setOrientation(TDipSwitch::otLeft);
        // The count is read after picture() and after the turn, and no events are processed before
        // it is compared. A higher count could then come only from paintSnapshot repainting the
        // switch.
        const int paints = scene.dipPaints.count;
        // This image is not filled beforehand, so its pixels are undefined until the snapshot
        // covers them all; the comparison with `shown` depends on that.
        QImage snapshot(53, 43, QImage::Format_RGB32);
        {
            QPainter painter(&snapshot);
            scene.dip->paintSnapshot(painter);
        }
        QCOMPARE(snapshot, shown);
        QCOMPARE(scene.dip->size(), QSize(53, 43));
        QCOMPARE(scene.dipPaints.count, paints);
        // Now the event loop runs and the waiting exchange takes place, which shows that the
        // snapshot neither carried it out nor cancelled it.
        QTRY_COMPARE(scene.dip->size(), QSize(43, 53));
    }
};

// Widgets need a QApplication, which this macro creates before it runs the tests. The moc output
// is included below because the classes with Q_OBJECT are defined in this source file and not in a
// header.
QTEST_MAIN(TestDipSwitch)
#include "tst_dipswitch.moc"
