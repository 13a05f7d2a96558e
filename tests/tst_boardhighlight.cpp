/*
 * Checks the rings laid over the board picture: how ShadeRing tints an image, how a highlight
 * makes and chooses its rest, lit and glowing pictures, and how entry, leave, click, closing and
 * activation move it between states. A board test usually adds highlights to a fixture board,
 * shows it, since the pictures are made when the board is painted, and then sends messages. Where
 * a leave must be judged by position, an override supplies the pointer's place. Highlights of one
 * type and title on a board are linked, and the later tests follow how they share light, activity
 * and a single popup.
 */
#include "ShadeRing.h"
#include "boardfixture.h"
#include "boardtest.h"

#include <QtTest>
#include <cmath>

using fixture::Board;

namespace {

// Qt keeps child widgets in stacking order and raise() moves a widget to the end of the list, so
// the last entry lies on top. Children that are not widgets are left out, which lets tests compare
// whole lists.
QList<QWidget*> childOrder(QWidget* parent) {
    QList<QWidget*> result;
    for (QObject* c : parent->children())
        if (auto* w = qobject_cast<QWidget*>(c))
            result << w;
    return result;
}

} // namespace

// Receives a highlight's click event. TEvent is given the slot by name as a string, so renaming
// HighlightClick here means changing that string too; the compiler will not notice a mismatch.
class ClickSink : public QObject {
    Q_OBJECT
public:
    int clicks = 0;
public slots:
    void HighlightClick(QObject*) { ++clicks; }
};

// The class keeps no members of its own: each test builds its board, highlights and pointer
// position as locals.
class TestBoardHighlight : public fixture::BoardTest {
    Q_OBJECT
private slots:
    // ---- the ring shading

    void shadeRingValues_data() {
        // The colour numbers hold red in the low byte, so 0x00FFFF is yellow and 0xFF0000 blue.
        // Channels the colour has move up from the base, the others move down.
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("base");
        QTest::addColumn<bool>("whiteCore");
        QTest::addColumn<uint>("color");
        QTest::addColumn<float>("intensity");
        QTest::addColumn<QColor>("expected");
        // A 17 x 17 picture: row 8 is the middle; x 8 is the centre, x 15 lies on the ring's
        // centre line (r = 0.875), x 16 on the ellipse (r = 1), x 13 at r = 0.625 (inside).
        QTest::newRow("settings rest inside")
            << 8 << 128 << false << 0x00FFFFu << 0.5f << QColor(138, 138, 118);
        // On the centre line a channel goes the given part of the way to the colour: 0.75 of the
        // 127 levels up to 255 makes 128 into 223, and 0.75 of the 128 levels down to 0 makes it
        // 32.
        QTest::newRow("settings lit centre line")
            << 15 << 128 << false << 0x00FFFFu << 0.75f << QColor(223, 223, 32);
        QTest::newRow("settings glow centre line")
            << 15 << 128 << true << 0x00FFFFu << 1.0f << QColor(255, 255, 255);
        // Inside the ring the tint is faint. Full intensity moves a channel by 20 levels, to 148
        // or 108, the half intensity of the first row by 10 and the quarter of the options row by
        // 5. The white core must not strengthen it.
        QTest::newRow("inside tint is not doubled")
            << 13 << 128 << true << 0x00FFFFu << 1.0f << QColor(148, 148, 108);
        QTest::newRow("options rest inside")
            << 8 << 128 << false << 0xFF0000u << 0.25f << QColor(123, 123, 133);
        QTest::newRow("calibration lit centre line")
            << 15 << 128 << false << 0x0000FFu << 0.75f << QColor(223, 32, 32);
        QTest::newRow("on the ellipse unchanged")
            << 16 << 128 << true << 0x00FFFFu << 1.0f << QColor(128, 128, 128);
    }
    void shadeRingValues() {
        QFETCH(int, x);
        QFETCH(int, base);
        QFETCH(bool, whiteCore);
        QFETCH(uint, color);
        QFETCH(float, intensity);
        QFETCH(QColor, expected);
        QImage bitmap = fixture::grey(17, 17, base);
        // The two 16s are the last pixel indices, not the size. They put the centre at 8 and make
        // r the distance from it divided by 8: (15 - 8) / 8 is 0.875.
        QVERIFY(ShadeRing(bitmap, 16, 16, whiteCore, platform::TColor(color), intensity));
        QCOMPARE(QColor(bitmap.pixel(x, 8)), expected);
        // The corner lies outside the ellipse in each row, so it must keep the base grey whatever
        // the intensity.
        QCOMPARE(QColor(bitmap.pixel(0, 0)), QColor(base, base, base));
    }

    // A last index of 0 leaves the ellipse no width or height, and an index must exist in the
    // picture: a picture of 10 columns ends at 9, so 10 is refused.
    void shadeRingRefusesWhatCannotHoldARing_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("maxX");
        QTest::addColumn<int>("maxY");
        QTest::newRow("one column") << QSize(1, 20) << 0 << 19;
        QTest::newRow("one row") << QSize(20, 1) << 19 << 0;
        QTest::newRow("beyond the picture") << QSize(10, 10) << 10 << 9;
        QTest::newRow("negative") << QSize(10, 10) << -1 << 9;
    }
    void shadeRingRefusesWhatCannotHoldARing() {
        QFETCH(QSize, size);
        QFETCH(int, maxX);
        QFETCH(int, maxY);
        QImage bitmap = fixture::grey(size.width(), size.height());
        const QImage before = bitmap.copy();
        QVERIFY(!ShadeRing(bitmap, maxX, maxY, true, platform::clYellow, 1.0f));
        // Refusing must leave the picture untouched, not half shaded. The tiny highlights further
        // down show the same rule on a board, where their pictures stay plain captures.
        QCOMPARE(bitmap, before);
        QImage null;
        QVERIFY(!ShadeRing(null, 1, 1, false, platform::clYellow, 1.0f));
    }

    // Compares the three pictures with the untinted capture. Each pixel that differs must lie
    // inside the ellipse, and the box around the differing pixels must come close to all four
    // sides, so neither a spill nor a shrunken ring passes.
    void flatEllipseNeverTintsOutside() {
        Board b;
        auto* h = b.add("wide", QRect(10, 20, 353 - 200 + 150, 57), htOptions, "Wide");
        // The board is 200 wide; give it room for the 353 x 57 highlight.
        b.board->setBounds(0, 0, 400, 150);
        // These bounds replace the ones given to add(). They must be set before show(), because
        // the pictures take their size from the highlight when they are made.
        h->setBounds(10, 20, 353, 57);
        QVERIFY(b.show());
        const QImage capture = b.board->captureUnder(h);
        const QImage pictures[] = {h->RestBitmap(), h->LitBitmap(), h->GlowBitmap()};
        // The limits start inverted, so the first tinted pixel sets all four. Were nothing tinted,
        // minX would stay at 353 and the last check would fail.
        int minX = 353, maxX = -1, minY = 57, maxY = -1;
        for (const QImage& picture : pictures) {
            QCOMPARE(picture.size(), QSize(353, 57));
            for (int y = 0; y < 57; ++y) {
                for (int x = 0; x < 353; ++x) {
                    if (picture.pixel(x, y) == capture.pixel(x, y))
                        continue;
                    // As in ShadeRing, 352 and 56 are last indices of a 353 x 57 picture, not its
                    // size.
                    QVERIFY2(fixture::insideEllipse(x, y, 352, 56, 1e-4),
                             qPrintable(QString("tinted outside at %1,%2").arg(x).arg(y)));
                    minX = qMin(minX, x);
                    maxX = qMax(maxX, x);
                    minY = qMin(minY, y);
                    maxY = qMax(maxY, y);
                }
            }
        }
        // The ring spans the whole rectangle, short only of where it fades out.
        QVERIFY2(minX <= 10 && maxX >= 342 && minY <= 2 && maxY >= 54,
                 qPrintable(QString("%1..%2 x %3..%4").arg(minX).arg(maxX).arg(minY).arg(maxY)));
    }

    // ---- construction and properties

    void defaults() {
        // Built without parent or board, so the getters for menu, popup and panel must answer null
        // instead of reaching for something that is not there.
        TBoardHighlight h;
        QCOMPARE(h.Width(), 65);
        QCOMPARE(h.Height(), 65);
        QCOMPARE(h.HighlightType(), htSettings);
        QCOMPARE(h.HighlightColor(), platform::clYellow);
        QCOMPARE(h.CreatePopup(), true);
        QVERIFY(!h.IsLit() && !h.IsActive() && !h.IsPinned() && !h.IsPrepared());
        QVERIFY(!h.PopupWindow() && !h.BoardMenu() && !h.RadioPanel());
        QVERIFY(h.Title().isEmpty() && h.PopupCaption().isEmpty() && h.TitleIdentifier().isEmpty());
    }

    // The class info "Published" is one string of names separated by spaces, and each name must
    // also exist as a Qt property. The order counts as well: a name inserted before the ninth
    // shifts the four compared here.
    void publishedNamesAreProperties() {
        TBoardHighlight h;
        const QMetaObject* meta = h.metaObject();
        const QString published = meta->classInfo(meta->indexOfClassInfo("Published")).value();
        const QStringList names = published.split(' ', Qt::SkipEmptyParts);
        QCOMPARE(names.mid(8, 4),
                 QStringList({"CreatePopup", "HighlightType", "RadioPanel", "Title"}));
        for (const QString& name : names)
            QVERIFY2(meta->indexOfProperty(name.toLatin1()) >= 0, qPrintable(name));
        // Turning the value back into its key works only if the property's type is an enum known
        // to the meta-object system, not a plain int.
        const QMetaProperty type = meta->property(meta->indexOfProperty("HighlightType"));
        QCOMPARE(type.enumerator().valueToKey(type.read(&h).toInt()), "htSettings");
    }

    void typeRows_data() {
        QTest::addColumn<THighlightType>("type");
        QTest::addColumn<platform::TColor>("color");
        QTest::addColumn<float>("rest");
        QTest::addColumn<float>("lit");
        QTest::addColumn<float>("glow");
        QTest::newRow("options") << htOptions << platform::clBlue << 0.25f << 0.5f << 1.0f;
        QTest::newRow("settings") << htSettings << platform::clYellow << 0.5f << 0.75f << 1.0f;
        QTest::newRow("calibration") << htCalibration << platform::clRed << 0.5f << 0.75f << 1.0f;
    }
    // Other types are set first, so that a row passes only if the last setting replaces both
    // colour and intensities. Without that, the settings row would pass on the constructor's
    // defaults alone. The options row also covers setting the same type twice.
    void typeRows() {
        QFETCH(THighlightType, type);
        QFETCH(platform::TColor, color);
        QFETCH(float, rest);
        QFETCH(float, lit);
        QFETCH(float, glow);
        TBoardHighlight h;
        h.setHighlightType(htCalibration);
        h.setHighlightType(htOptions);
        h.setHighlightType(type);
        QCOMPARE(h.HighlightColor(), color);
        QCOMPARE(h.RestIntensity(), rest);
        QCOMPARE(h.LitIntensity(), lit);
        QCOMPARE(h.GlowIntensity(), glow);
    }

    // ---- pictures

    void picturesAreShadedCapturesMadeOnce() {
        // A 17 x 17 highlight over the board's plain grey of 128 must give the numbers of
        // shadeRingValues, which ties the settings type to yellow at 0.5, 0.75 and 1.0, the last
        // with a white core.
        Board b;
        auto* h = b.add("dip", QRect(40, 30, 17, 17), htSettings, "Dip Switches");
        QVERIFY(b.show());
        QVERIFY(h->IsPrepared());
        QCOMPARE(QColor(h->RestBitmap().pixel(8, 8)), QColor(138, 138, 118));
        QCOMPARE(QColor(h->LitBitmap().pixel(15, 8)), QColor(223, 223, 32));
        QCOMPARE(QColor(h->GlowBitmap().pixel(15, 8)), QColor(255, 255, 255));
        QCOMPARE(QColor(h->RestBitmap().pixel(0, 0)), QColor(128, 128, 128));
        // What the window shows is the rest picture, copied unchanged.
        const QImage shown = h->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown, h->RestBitmap());
        // Later paints and a later type change draw the same ready pictures.
        const qint64 key = h->RestBitmap().cacheKey();
        h->setHighlightType(htOptions);
        h->repaint();
        b.form->repaint();
        // An image's cache key changes when its data is replaced or altered, so an equal key shows
        // that the picture was not made again, which equal pixels alone would not.
        QCOMPARE(h->RestBitmap().cacheKey(), key);
        // Had the type change reached the picture, the centre would read (123, 123, 133), the
        // value for options at rest.
        QCOMPARE(QColor(h->grab().toImage().pixel(8, 8)), QColor(138, 138, 118));
    }

    // The lit and glowing pictures are made when the ring first lights, from the capture and
    // the colour of its first paint: a type change in between leaves them as they would have
    // been made at that paint.
    void litPicturesKeepTheColourOfTheFirstPaint() {
        // The steps must come in this order: the first paint settles capture and colour, the type
        // changes, and only then does the ring light. The popup is switched off so that activity
        // comes from UpdateActive alone.
        Board b;
        auto* h = b.add("dip", QRect(40, 30, 17, 17), htSettings, "Dip Switches");
        h->setCreatePopup(false);
        QVERIFY(b.show());
        QVERIFY(h->IsPrepared());
        h->setHighlightType(htOptions);
        h->UpdateActive(true, false);
        h->repaint();
        // Red and green are high and blue is low, so this is still the yellow of settings. The
        // blue of options would turn that round.
        QCOMPARE(QColor(h->LitBitmap().pixel(15, 8)), QColor(223, 223, 32));
        QCOMPARE(QColor(h->LitBitmap().pixel(0, 0)), QColor(128, 128, 128));
        QCOMPARE(QColor(h->GlowBitmap().pixel(15, 8)), QColor(255, 255, 255));
        const QImage shown = h->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown, h->LitBitmap());
    }

    // The picture depends on how many of the two states hold: neither gives rest, either one gives
    // lit, both give glow. The steps go through active alone, active and lit, then lit alone.
    // Without a popup, no window activation can change the active state in between.
    void pictureFollowsLitAndActive() {
        Board b;
        auto* h = b.add("dip", QRect(40, 30, 30, 30), htSettings, "Dip", nullptr);
        h->setCreatePopup(false);
        QVERIFY(b.show());
        QCOMPARE(h->currentPicture(), h->RestBitmap());
        h->UpdateActive(true, false);
        QCOMPARE(h->currentPicture(), h->LitBitmap());
        h->perform(platform::CM_MOUSEENTER);
        QVERIFY(h->IsLit());
        QCOMPARE(h->currentPicture(), h->GlowBitmap());
        h->UpdateActive(false, false);
        QCOMPARE(h->currentPicture(), h->LitBitmap());
        // Were the three pictures alike, the comparisons above would pass whichever one was
        // chosen.
        QVERIFY(h->LitBitmap() != h->RestBitmap() && h->GlowBitmap() != h->LitBitmap());
        // The snapshot for highlights painted later is the current picture.
        QImage snapshot(30, 30, QImage::Format_RGB32);
        // Starting from black makes any pixel that paintSnapshot leaves out show up in the
        // comparison.
        snapshot.fill(Qt::black);
        QPainter painter(&snapshot);
        h->paintSnapshot(painter);
        painter.end();
        QCOMPARE(snapshot, h->LitBitmap());
    }

    // This highlight has no parent and was never painted, so it has no pictures. Painting its
    // snapshot must then draw nothing and leave the black in place.
    void unpreparedHighlightLeavesNoSnapshot() {
        TBoardHighlight h;
        h.setBounds(0, 0, 10, 10);
        QImage snapshot(10, 10, QImage::Format_RGB32);
        snapshot.fill(Qt::black);
        QPainter painter(&snapshot);
        h.paintSnapshot(painter);
        painter.end();
        QCOMPARE(QColor(snapshot.pixel(5, 5)), QColor(Qt::black));
    }

    // Highlights are painted in the order they were added, and each captures what already lies
    // below, earlier rings included. Adding upper first would turn the expectation round.
    void laterHighlightCapturesEarlierRing() {
        Board b;
        auto* lower = b.add("lower", QRect(20, 20, 60, 60), htOptions, "Lower");
        auto* upper = b.add("upper", QRect(50, 50, 60, 60), htSettings, "Upper");
        QVERIFY(b.show());
        // Board point (52, 52): the upper one's corner, outside its ellipse, on the lower's ring.
        const QRgb underUpper = upper->RestBitmap().pixel(2, 2);
        // Both pixels are board point (52, 52): 50 + 2 in the upper picture, 20 + 32 in the lower
        // one.
        QCOMPARE(underUpper, lower->RestBitmap().pixel(32, 32));
        // Rules out that the two pixels match merely because both show the bare grey board.
        QVERIFY(QColor(underUpper) != QColor(128, 128, 128));
    }

    // A patterned picture replaces the plain grey, on which a capture taken from the wrong place
    // would look just like the right one.
    void ringPicturesLieOverThePhotographInPlace() {
        Board::Options options;
        options.picture = fixture::pattern(200, 150);
        Board b(options);
        const QRect place(30, 20, 40, 30);
        auto* h = b.add("dip", place, htSettings, "Dip");
        QVERIFY(b.show());
        // The comparison below is made at a scale of 1, so it holds only if the screen uses one
        // device pixel per unit.
        QCOMPARE(h->devicePixelRatioF(), 1.0);
        const QString mismatch =
            fixture::ringPicturesMismatch(h, place, 1, platform::clYellow, 0.5f);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    void tinyHighlightsHoldPlainCaptures_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1 wide") << QSize(1, 40);
        QTest::newRow("1 high") << QSize(40, 1);
        QTest::newRow("1 x 1") << QSize(1, 1);
        QTest::newRow("empty") << QSize(0, 0);
    }
    // A side of one pixel has 0 as its last index, which ShadeRing refuses, so all three pictures
    // must equal the bare capture beneath. The second highlight is there to be painted after the
    // tiny one, which must not upset it.
    void tinyHighlightsHoldPlainCaptures() {
        QFETCH(QSize, size);
        Board::Options options;
        options.picture = fixture::pattern(200, 150);
        Board b(options);
        auto* h = b.add("tiny", QRect(QPoint(30, 30), size), htSettings, "Tiny");
        b.add("next", QRect(60, 60, 30, 30), htOptions, "Next");
        QVERIFY(b.show());
        if (size.isEmpty()) {
            // Nothing to paint: it may never be prepared, and nothing breaks.
            QVERIFY(h->RestBitmap().isNull());
            return;
        }
        const QImage capture = fixture::patternUnder(QRect(QPoint(30, 30), size), 1);
        QCOMPARE(h->RestBitmap(), capture);
        QCOMPARE(h->LitBitmap(), capture);
        QCOMPARE(h->GlowBitmap(), capture);
    }

    // ---- mouse

    void hoverWithTheRealMouse() {
        // Moves the actual pointer, so entry, leave and activation arrive through the window
        // system and the event loop. That is why these checks wait with QTRY, while tests that
        // send messages themselves can mostly check at once.
        Board b;
        auto* panel = b.panel("panel", QRect(250, 250, 120, 9), {"Text"});
        auto* h = b.add("dip", QRect(40, 30, 40, 40), htSettings, "Dip Switches", panel);
        QVERIFY(b.show());
        // The ring covers 40 to 79 across and 30 to 69 down, so (60, 50) is its middle.
        QCursor::setPos(b.board->mapToGlobal(QPoint(60, 50)));
        QTRY_VERIFY(h->IsLit());
        QTRY_VERIFY(fixture::visiblePopup(h));
        QTRY_VERIFY(h->IsActive());
        QCOMPARE(h->currentPicture(), h->GlowBitmap());
        // Onto the bare board: the popup closes and the ring rests.
        QCursor::setPos(b.board->mapToGlobal(QPoint(150, 120)));
        QTRY_VERIFY(!fixture::visiblePopup(h));
        // No waiting is needed here: closing the popup puts the light out in the same step. Losing
        // the activation, checked next, can arrive later.
        QVERIFY(!h->IsLit());
        QTRY_VERIFY(!h->IsActive());
        QCOMPARE(h->currentPicture(), h->RestBitmap());
    }

    // Entry and leave count only as changes of the lit state. A leave on an unlit ring must not
    // even create a popup.
    void enterWhenLitAndLeaveWhenNotLitDoNothing() {
        Board b;
        auto* h = b.add("dip", QRect(40, 30, 40, 40), htSettings, "Dip");
        QVERIFY(b.show());
        platform::screen::setCursorOverride([] { return QPoint(700, 700); });
        h->perform(platform::CM_MOUSELEAVE);
        QVERIFY(!h->IsLit() && !h->PopupWindow());
        h->perform(platform::CM_MOUSEENTER);
        TPopupForm* popup = h->PopupWindow();
        QVERIFY(popup && popup->isVisible());
        // The popup is hidden directly instead of being closed, so the ring stays lit and the
        // second entry meets a lit highlight.
        popup->hide();
        h->perform(platform::CM_MOUSEENTER);
        QVERIFY2(!popup->isVisible(), "a lit highlight ignores a second entry");
    }

    // Follows one popup through a full round: entry opens it unpinned, leaving the ring into it
    // pins it and makes it close on leave, leaving it closes it, and a new entry shows the same
    // window again.
    void leaveIntoPopupPinsItAndLeavingThePopupCloses() {
        Board b;
        auto* panel = b.panel("panel", QRect(250, 150, 120, 9), {"Text"});
        auto* h = b.add("dip", QRect(40, 30, 40, 40), htSettings, "Dip Switches", panel);
        QVERIFY(b.show());
        QPoint cursor(700, 700);
        // The override reads the variable by reference, so assigning to cursor later moves the
        // pretended pointer without setting a new override.
        platform::screen::setCursorOverride([&cursor] { return cursor; });
        h->perform(platform::CM_MOUSEENTER);
        TPopupForm* popup = h->PopupWindow();
        QVERIFY(popup && popup->isVisible());
        QVERIFY(!h->IsPinned());
        // The new position must be in place before the leave is sent, because the highlight
        // decides by where the pointer is at that moment.
        cursor = QPoint(popup->Left() + 10, popup->Top() + 10);
        h->perform(platform::CM_MOUSELEAVE);
        QVERIFY(popup->isVisible());
        QVERIFY(h->IsPinned());
        QVERIFY(popup->CloseOnLeave());
        QVERIFY(b.entry("&Settings", "Dip Switches")->Checked());
        // Within the popup (memo to button) it stays; out of the window it closes.
        platform::perform(popup, platform::CM_MOUSELEAVE);
        QVERIFY(popup->isVisible());
        // Left plus width is the first column past the window: with a left of 300 and a width of
        // 120 the last column inside is 419, and 420 is outside.
        cursor = QPoint(popup->Left() + popup->Width(), popup->Top() + 10);
        platform::perform(popup, platform::CM_MOUSELEAVE);
        QVERIFY(!popup->isVisible());
        QVERIFY(!h->IsLit());
        QVERIFY(!popup->CloseOnLeave());
        QVERIFY(!b.entry("&Settings", "Dip Switches")->Checked());
        QVERIFY2(h->IsPinned(), "closing leaves the pin as it was");
        // Back onto the circle: open again, unpinned.
        h->perform(platform::CM_MOUSEENTER);
        QVERIFY(popup->isVisible());
        QCOMPARE(h->PopupWindow(), popup);
        // Entry clears the pin that the closing left behind, so a plain leave can close the popup
        // again.
        QVERIFY(!h->IsPinned());
    }

    // Leaving anywhere but into the popup closes it, unpinned. Into the popup means into the
    // window as it stands on the screen: just beside its frame counts as outside.
    void leaveOutsideThePopupCloses_data() {
        QTest::addColumn<bool>("besidePopup");
        QTest::addColumn<QPoint>("offset");
        // Beside the popup: from its frame's bottom-right pixel; else a point on the board.
        QTest::newRow("just right of the popup") << true << QPoint(1, -5);
        QTest::newRow("just below the popup") << true << QPoint(-5, 1);
        QTest::newRow("onto the board") << false << QPoint(150, 120);
    }
    // The pointer's place is worked out only after the entry, since the popup's frame is known
    // once it is shown. The popup is held by a QPointer to prove that closing hides it without
    // destroying it.
    void leaveOutsideThePopupCloses() {
        QFETCH(bool, besidePopup);
        QFETCH(QPoint, offset);
        Board b;
        auto* h = b.add("dip", QRect(40, 30, 40, 40), htSettings, "Dip");
        QVERIFY(b.show());
        QPoint cursor(700, 700);
        platform::screen::setCursorOverride([&cursor] { return cursor; });
        h->perform(platform::CM_MOUSEENTER);
        QPointer<TPopupForm> popup = h->PopupWindow();
        QVERIFY(fixture::visiblePopup(h));
        // bottomRight() is the last pixel inside the frame, so an offset of 1 to the right or down
        // is the nearest point outside. The -5 keeps the other coordinate within the frame's span.
        cursor = besidePopup ? popup->frameGeometry().bottomRight() + offset
                             : b.board->mapToGlobal(offset);
        // Guards the test itself: if the popup happened to cover the chosen point, the leave would
        // count as one into the popup and pin it.
        QVERIFY(!popup->frameGeometry().contains(cursor));
        h->perform(platform::CM_MOUSELEAVE);
        QVERIFY(popup);
        QVERIFY(!popup->isVisible());
        QVERIFY(!h->IsLit());
        QVERIFY(!h->IsPinned() && !popup->CloseOnLeave());
    }

    // Where the compositor places windows (Wayland), a popup may open far from its ring:
    // leaving the ring, anywhere, pins it instead of closing it, and leaving the popup then
    // closes nothing; Done closes it as usual.
    void popupsStayWhereWindowsCannotPlaceThemselves_data() {
        QTest::addColumn<QPoint>("offset"); // where the pointer goes, on the board
        QTest::newRow("onto the board") << QPoint(150, 120);
        QTest::newRow("beside the ring") << QPoint(90, 35);
    }
    // Both points are off the ring, which ends at x 79, and outside the popup. With windows able
    // to place themselves, such a leave closes the popup, as the test before shows.
    void popupsStayWhereWindowsCannotPlaceThemselves() {
        QFETCH(QPoint, offset);
        Board b;
        auto* h = b.add("dip", QRect(40, 30, 40, 40), htSettings, "Dip Switches");
        QVERIFY(b.show());
        platform::screen::setWindowsPlaceThemselvesOverride(false);
        QPoint cursor(700, 700);
        platform::screen::setCursorOverride([&cursor] { return cursor; });
        h->perform(platform::CM_MOUSEENTER);
        QPointer<TPopupForm> popup = h->PopupWindow();
        QVERIFY(fixture::visiblePopup(h));
        cursor = b.board->mapToGlobal(offset);
        QVERIFY(!popup->frameGeometry().contains(cursor));
        h->perform(platform::CM_MOUSELEAVE);
        QVERIFY(popup && popup->isVisible());
        QVERIFY(h->IsPinned());
        // Here the pin comes without close on leave, unlike a pin made by moving into the popup.
        // That is why the leave sent to the popup below has no effect.
        QVERIFY(!popup->CloseOnLeave());
        QVERIFY(b.entry("&Settings", "Dip Switches")->Checked());
        platform::perform(popup, platform::CM_MOUSELEAVE);
        QVERIFY(popup->isVisible());
        h->DoneClick(popup);
        QVERIFY(!popup->isVisible());
        QVERIFY(!h->IsLit());
    }

    // A click pins the popup and brings it to the front, and a further click must not undo the
    // pin. The main form is activated before each click, because the popup already has the
    // activation and would otherwise show no change.
    void clickPinsFocusesAndNeverUnpins() {
        Board b;
        auto* h = b.add("dip", QRect(40, 30, 40, 40), htSettings, "Dip Switches");
        QVERIFY(b.show());
        platform::screen::setCursorOverride([] { return QPoint(700, 700); });
        ClickSink sink;
        h->setOnClick(TEvent(&sink, "HighlightClick"));
        h->perform(platform::CM_MOUSEENTER);
        TPopupForm* popup = h->PopupWindow();
        b.form->activateWindow();
        QTRY_VERIFY(!h->IsActive());
        // This click goes through the widget's mouse events, the later one calls Click() directly.
        // Both must reach the OnClick handler, so the sink counts 1 and then 2.
        QTest::mouseClick(h, Qt::LeftButton, {}, QPoint(20, 20));
        QCOMPARE(sink.clicks, 1);
        QVERIFY(h->IsPinned());
        QVERIFY(b.entry("&Settings", "Dip Switches")->Checked());
        QTRY_VERIFY(popup->isActiveWindow());
        QTRY_VERIFY(h->IsActive());
        QCOMPARE(h->currentPicture(), h->GlowBitmap());
        // The mouse leaving a pinned highlight keeps the popup.
        h->perform(platform::CM_MOUSELEAVE);
        QVERIFY(popup->isVisible());
        // A second click keeps it pinned and active.
        b.form->activateWindow();
        QTRY_VERIFY(!h->IsActive());
        // The form has taken the activation but the popup is still open, so the ring is lit
        // without being active and drops from glow to the lit picture.
        QCOMPARE(h->currentPicture(), h->LitBitmap());
        h->Click();
        QVERIFY(h->IsPinned());
        QTRY_VERIFY(h->IsActive());
        QCOMPARE(sink.clicks, 2);
    }

    // The pointer never left the ring, yet closing the popup put its light out. A click in that
    // state must change neither the pin nor the menu entry's check mark.
    void clickAfterThePopupClosedUnderTheMousePinsNothing() {
        Board b;
        auto* h = b.add("dip", QRect(40, 30, 40, 40), htSettings, "Dip Switches");
        QVERIFY(b.show());
        platform::screen::setCursorOverride([] { return QPoint(700, 700); });
        h->perform(platform::CM_MOUSEENTER);
        TPopupForm* popup = h->PopupWindow();
        QVERIFY(popup && popup->isVisible());
        // Closed from the keyboard while the mouse stays on the ring: no leave, no new entry.
        popup->Close();
        QVERIFY(!h->IsLit());
        h->Click();
        TMenuItem* entry = b.entry("&Settings", "Dip Switches");
        QVERIFY2(!entry->Checked(), "a hidden popup is not pinned open");
        QVERIFY(!h->IsPinned());
        QVERIFY(!popup->isVisible());
        // So the entry opens the popup rather than closing the hidden one.
        entry->Click();
        QVERIFY(popup->isVisible());
        QVERIFY(h->IsPinned());
        QVERIFY(entry->Checked());
    }

    // Done must close even a popup that a click has pinned. The popup is only hidden: the
    // highlight keeps the same window for its next opening.
    void doneClosesAndDeactivationRestsTheRing() {
        Board b;
        auto* h = b.add("dip", QRect(40, 30, 40, 40), htSettings, "Dip Switches");
        QVERIFY(b.show());
        h->perform(platform::CM_MOUSEENTER);
        h->Click();
        QPointer<TPopupForm> popup = h->PopupWindow();
        QVERIFY(popup);
        QTRY_VERIFY(h->IsActive());
        auto* done = popup->findChild<QPushButton*>("DoneButton");
        QVERIFY(done);
        done->click();
        QVERIFY2(popup, "Done hides the popup and keeps it");
        QVERIFY(!popup->isVisible());
        QVERIFY(!h->IsLit());
        // The light goes out with the closing itself, but the loss of activation may come later
        // through the event loop, and the ring returns to its rest picture only after both.
        QTRY_VERIFY(!h->IsActive());
        QCOMPARE(h->currentPicture(), h->RestBitmap());
        QVERIFY2(popup, "the popup outlives its closing");
        QCOMPARE(platform::hasClassName(popup, "TPopupForm"), true);
        QCOMPARE(h->PopupWindow(), popup.data());
    }

    // The other highlight is added first on purpose, so the one that opens must come from
    // setFirst() and not from the order of creation.
    void walkThroughStartOpensAndPinsFirst() {
        Board b;
        b.add("other", QRect(100, 30, 40, 40), htOptions, "Other");
        auto* first = b.add("dip", QRect(40, 30, 40, 40), htSettings, "Dip Switches");
        b.board->setFirst(first);
        QVERIFY(b.show());
        platform::screen::setCursorOverride([] { return QPoint(700, 700); });
        b.board->perform(platform::WM_STARTWALKTHROUGH);
        QVERIFY(fixture::visiblePopup(first));
        QVERIFY(first->IsPinned());
        QVERIFY(first->IsLit());
        QVERIFY(b.entry("&Settings", "Dip Switches")->Checked());
        QTRY_VERIFY(first->IsActive());
    }

    // ---- linked highlights

    void linkedGroupSharesOnePopup() {
        // Linking takes both type and title: "x" shares only the type with the group and "e" only
        // the title, so neither may light with it.
        Board b;
        auto* a = b.add("a", QRect(10, 10, 30, 30), htOptions, "Header");
        auto* other = b.add("x", QRect(50, 10, 30, 30), htOptions, "Other");
        auto* c = b.add("c", QRect(90, 10, 30, 30), htOptions, "Header");
        auto* d = b.add("d", QRect(130, 10, 30, 30), htOptions, "Header");
        auto* sameTitleOtherType = b.add("e", QRect(10, 60, 30, 30), htSettings, "Header");
        QVERIFY(b.show());
        platform::screen::setCursorOverride([] { return QPoint(700, 700); });
        // The entry goes to the middle member, so it is c that builds the popup although a was
        // added earlier. The others light but hold no popup of their own.
        c->perform(platform::CM_MOUSEENTER);
        QVERIFY(a->IsLit() && c->IsLit() && d->IsLit());
        QVERIFY(!other->IsLit() && !sameTitleOtherType->IsLit());
        QCOMPARE(fixture::popupsCaptioned("Header"), 1);
        QVERIFY(c->PopupWindow() && !a->PopupWindow() && !d->PopupWindow());
        QTRY_VERIFY(a->IsActive() && c->IsActive() && d->IsActive());
        QVERIFY(!other->IsActive());
        // Activation raised the group above the others, the one that built the popup lowest.
        const QList<QWidget*> order = childOrder(b.board);
        const auto pos = [&order](QWidget* w) { return order.indexOf(w); };
        QVERIFY(pos(other) < pos(c) && pos(sameTitleOtherType) < pos(c));
        QVERIFY(pos(c) < pos(a) && pos(c) < pos(d));
        // A click on another member pins the shared popup; its closing unlights them all.
        d->Click();
        // The pin is kept by the member that owns the popup, not by the one that was clicked.
        QVERIFY(c->IsPinned());
        // Linked highlights share one menu entry, so the heading counts "Header" and "Other". The
        // settings highlight of the same title is not under it.
        QCOMPARE(b.heading("&Options")->Count(), 2);
        QVERIFY(b.entry("&Options", "Header")->Checked());
        // The leave is passed on to c, whose pin keeps the popup open.
        a->perform(platform::CM_MOUSELEAVE);
        QVERIFY(fixture::visiblePopup(c));
        c->PopupWindow()->Close();
        QVERIFY(!a->IsLit() && !c->IsLit() && !d->IsLit());
        QVERIFY(!b.entry("&Options", "Header")->Checked());
        // Hovering another member while the popup is hidden shows the same popup again.
        d->perform(platform::CM_MOUSEENTER);
        QVERIFY(fixture::visiblePopup(c));
        QCOMPARE(fixture::popupsCaptioned("Header"), 1);
        QVERIFY(!d->PopupWindow());
    }

    // A notification marked as forwarded acts on its receiver and goes no further, so linked
    // highlights do not pass it round among themselves. An unmarked one does reach the linked
    // highlights.
    void forwardedNotificationIsNotForwardedAgain() {
        Board b;
        auto* a = b.add("a", QRect(10, 10, 30, 30), htOptions, "");
        auto* c = b.add("c", QRect(90, 10, 30, 30), htOptions, "");
        a->setCreatePopup(false);
        c->setCreatePopup(false);
        QVERIFY(b.show());
        c->perform(platform::CM_MOUSEENTER, platform::Forwarded);
        QVERIFY(c->IsLit());
        QVERIFY(!a->IsLit());
        // Two empty titles of one type are linked.
        a->perform(platform::CM_MOUSEENTER);
        QVERIFY(a->IsLit());
        // Highlight c is still lit from the first step, so both lights must go out before a second
        // entry can show that a reaches c.
        c->Unlight();
        a->Unlight();
        a->perform(platform::CM_MOUSEENTER);
        QVERIFY(c->IsLit());
    }

    // A highlight without its own popup goes dark only through a linked one: its leave is passed
    // on, c closes its popup, and that closing unlights the pair.
    void withoutOwnPopupStaysLitUntilLinkedPopupCloses() {
        Board b;
        auto* a = b.add("a", QRect(10, 10, 30, 30), htOptions, "Pair");
        auto* c = b.add("c", QRect(90, 10, 30, 30), htOptions, "Pair");
        a->setCreatePopup(false);
        QVERIFY(b.show());
        platform::screen::setCursorOverride([] { return QPoint(700, 700); });
        a->perform(platform::CM_MOUSEENTER);
        QVERIFY(a->IsLit() && c->IsLit());
        QVERIFY(!a->PopupWindow() && c->PopupWindow());
        a->perform(platform::CM_MOUSELEAVE);
        QVERIFY(!a->IsLit() && !c->IsLit());
        // A new title breaks the link, so the next entry opens no popup anywhere and the leave
        // finds nothing to close.
        a->setTitle("Alone");
        a->perform(platform::CM_MOUSEENTER);
        a->perform(platform::CM_MOUSELEAVE);
        QVERIFY2(a->IsLit(), "no popup of its own ever closes");
    }

    // Raising changes the very child list that the walk goes through, so a careless loop could
    // skip a member or raise one twice. Comparing the exact order, and not only the active flags,
    // brings that to light.
    void activationWalkRaisesEveryLinkedHighlightOnce() {
        Board b;
        auto* a = b.add("a", QRect(10, 10, 30, 30), htOptions, "T");
        auto* x = b.add("x", QRect(50, 10, 30, 30), htOptions, "U");
        auto* c = b.add("c", QRect(90, 10, 30, 30), htOptions, "T");
        auto* y = b.add("y", QRect(130, 10, 30, 30), htOptions, "U");
        auto* d = b.add("d", QRect(170, 10, 30, 30), htOptions, "T");
        c->SetActive(true);
        // From a x c y d, raising c gives a x y d c, then a gives x y d c a, then d gives x y c a
        // d: the caller first, the linked ones after it.
        QCOMPARE(childOrder(b.board), (QList<QWidget*>{x, y, c, a, d}));
        QVERIFY(a->IsActive() && c->IsActive() && d->IsActive());
        QVERIFY(!x->IsActive() && !y->IsActive());
        a->SetActive(false);
        // Switching off walks and raises in the same way. From x y c a d, raising a, c and d in
        // turn ends in x y a c d.
        QCOMPARE(childOrder(b.board), (QList<QWidget*>{x, y, a, c, d}));
        QVERIFY(!a->IsActive() && !c->IsActive() && !d->IsActive());
    }

    // Both highlights keep the default type and an empty title, so on a board they would be
    // linked. Directly on a form there is no board to link them or supply a menu, yet popup, pin
    // and closing must work.
    void nonBoardParentHasNoLinksButWorks() {
        TForm main;
        QWidget* parent = main.client();
        auto* a = new TBoardHighlight(&main);
        a->setParent(parent);
        a->setBounds(10, 10, 30, 30);
        auto* c = new TBoardHighlight(&main);
        c->setParent(parent);
        c->setBounds(50, 10, 30, 30);
        main.move(0, 0);
        main.Show();
        // Showing the form does not paint it at once, so the test waits until both highlights have
        // made their pictures before sending messages.
        QTRY_VERIFY(a->IsPrepared() && c->IsPrepared());
        QVERIFY(!a->BoardMenu());
        platform::screen::setCursorOverride([] { return QPoint(700, 700); });
        a->perform(platform::CM_MOUSEENTER);
        QVERIFY(a->IsLit() && !c->IsLit());
        QVERIFY(fixture::visiblePopup(a));
        a->Click();
        QVERIFY(a->IsPinned());
        a->PopupWindow()->Close();
        QVERIFY(!a->IsLit());
        // Its ring lies over what the parent shows.
        const QColor back = parent->palette().color(parent->backgroundRole());
        // The corner lies outside the ellipse, so it shows the captured background untinted.
        QCOMPARE(QColor(a->RestBitmap().pixel(0, 0)), back);
    }

    // ---- destruction

    void highlightDestroyedWithActivePopup() {
        // Deletes a highlight while its popup is open and active. The popup must go with it, and
        // the panel too, since the popup took it over on opening.
        Board b;
        auto* panel = b.panel("panel", QRect(250, 150, 120, 9), {"Text"});
        auto* h = b.add("dip", QRect(40, 30, 40, 40), htSettings, "Dip", panel);
        QVERIFY(b.show());
        h->perform(platform::CM_MOUSEENTER);
        QPointer<TPopupForm> popup = h->PopupWindow();
        // The guards turn null when their objects are destroyed, so they can still be asked after
        // the deletion, which the plain pointers cannot.
        QPointer<TRadioPanel> panelGuard = panel;
        QTRY_VERIFY(popup->isActiveWindow());
        delete h;
        QVERIFY(!popup);
        QVERIFY2(!panelGuard, "the panel goes with its popup");
        QCOMPARE(fixture::popupsCaptioned("Dip"), 0);
    }

    // The two highlights are linked and refer to the same panel, so destroying the popup leaves
    // references in both. The owner must forget its popup and the twin its panel, or a later entry
    // would use a dead object.
    void popupDestroyedOnItsOwnLeavesAWorkingHighlight() {
        Board b;
        auto* panel = b.panel("panel", QRect(250, 150, 120, 9), {"Text"});
        auto* h = b.add("dip", QRect(40, 30, 40, 40), htSettings, "Dip", panel);
        auto* twin = b.add("twin", QRect(100, 30, 40, 40), htSettings, "Dip", panel);
        QVERIFY(b.show());
        platform::screen::setCursorOverride([] { return QPoint(700, 700); });
        h->perform(platform::CM_MOUSEENTER);
        delete h->PopupWindow();
        QVERIFY(!h->PopupWindow());
        QVERIFY2(!twin->RadioPanel(), "a destroyed panel is no longer referenced");
        // Deleting the popup was no ordinary closing, so the lights are put out by hand. A
        // highlight that is still lit would ignore the entry that follows.
        h->Unlight();
        twin->Unlight();
        twin->perform(platform::CM_MOUSEENTER);
        // The twin now builds a popup of its own, without the lost panel, and it must be the only
        // one with this caption.
        QVERIFY(fixture::visiblePopup(twin));
        QCOMPARE(fixture::popupsCaptioned("Dip"), 1);
    }
};

QTEST_MAIN(TestBoardHighlight)
#include "tst_boardhighlight.moc"
