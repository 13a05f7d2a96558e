/*
 * Exercises the popup window that a highlight builds when CM_MOUSEENTER reaches it. Most of the
 * tests set up a fixture board, a highlight and sometimes a radio panel, show the form, send the
 * message and then inspect what PopupWindow() returns. The popup is built on the first entry and
 * reused on later ones, so anything that shapes it, such as memo height, lines or panel position,
 * has to be set before that message. Screen size and cursor position come from overrides, which
 * keeps placement and leave checks independent of the real desktop.
 */
#include "Anchors.h"
#include "TSizeConstraints.h"
#include "boardfixture.h"
#include "boardtest.h"

#include <QLabel>
#include <QStyle>
#include <QtTest>

#include <limits>

using fixture::Board;
using platform::TAnchors;

// Receives a panel's activation events and logs them in order, so a test can ask both whether an
// event came and which came last. TEvent is given the slots by name as strings, so renaming a slot
// means changing those strings too.
class EventSink : public QObject {
    Q_OBJECT
public:
    QStringList calls;
public slots:
    void PanelActivate(QObject*) { calls << "activate"; }
    void PanelDeactivate(QObject*) { calls << "deactivate"; }
};

class TestPopupForm : public fixture::BoardTest {
    Q_OBJECT

    static QWidget* control(TPopupForm* popup, const char* name) {
        // Looks a control up by component name within the popup. The cast gives null when nothing
        // is found or when the component is not a widget, and callers dereference the result
        // directly, so a renamed control crashes the test instead of failing a comparison.
        return qobject_cast<QWidget*>(platform::findComponent(popup, QString::fromLatin1(name)));
    }

private slots:
    // The rows are stacked from the bottom up: status bar 19 high, buttons 25 high directly above
    // it, a gap of 6, then the memo. For the first row that is 118 - 19 = 99 for the status bar,
    // 99 - 25 = 74 for the buttons and 74 - 6 - 58 = 10 for the memo, one pixel below the panel of
    // height 9.
    void layout_data() {
        QTest::addColumn<QSize>("panelSize"); // empty: no panel
        QTest::addColumn<int>("memoHeight");
        QTest::addColumn<QSize>("client");
        QTest::addColumn<QSize>("outer");
        QTest::addColumn<QRect>("memo");
        QTest::addColumn<int>("buttonTop");
        QTest::addColumn<QRect>("status");
        QTest::addColumn<QString>("focus");
        // The tool window's frame adds 8 to the width and 23 to the height.
        QTest::newRow("panel 201 x 9")
            << QSize(201, 9) << 58 << QSize(201, 118) << QSize(209, 141) << QRect(6, 10, 189, 58)
            << 74 << QRect(0, 99, 201, 19) << "panel";
        // Without a panel the width comes from the buttons: three of 58 plus a margin of 6 on
        // either side make 186, and the memo gets 186 - 12 = 174. The height stays 118, as with a
        // panel of height 9. Focus goes to the Done button, since there is no panel to take it.
        QTest::newRow("no panel") << QSize() << 58 << QSize(186, 118) << QSize(194, 141)
                                  << QRect(6, 10, 174, 58) << 74 << QRect(0, 99, 186, 19)
                                  << "DoneButton";
        // A panel of 150 is narrower than the button row needs, so the client keeps the 186 of the
        // case without a panel, while the panel itself still takes the focus.
        QTest::newRow("narrow panel")
            << QSize(150, 9) << 58 << QSize(186, 118) << QSize(194, 141) << QRect(6, 10, 174, 58)
            << 74 << QRect(0, 99, 186, 19) << "panel";
        // A memo 38 shorter than 58 would bring the client down to 118 - 38 = 80, but 99 is the
        // least height expected. The 19 spare pixels go above the memo, which therefore starts at
        // 10 + 19 = 29 and still ends 6 above the buttons at 55.
        QTest::newRow("minimum height")
            << QSize(201, 9) << 20 << QSize(201, 99) << QSize(209, 122) << QRect(6, 29, 189, 20)
            << 55 << QRect(0, 80, 201, 19) << "panel";
        // The most negative int checks that the memo height is clamped to 0 before it enters the
        // sums, where subtracting it could overflow. The memo then sits at 55 - 6 = 49 with no
        // height, and the client has the same 99 as in the row before.
        QTest::newRow("negative memo height")
            << QSize(201, 9) << std::numeric_limits<int>::min() << QSize(201, 99) << QSize(209, 122)
            << QRect(6, 49, 189, 0) << 55 << QRect(0, 80, 201, 19) << "panel";
    }
    void layout() {
        QFETCH(QSize, panelSize);
        QFETCH(int, memoHeight);
        QFETCH(QSize, client);
        QFETCH(QSize, outer);
        QFETCH(QRect, memo);
        QFETCH(int, buttonTop);
        QFETCH(QRect, status);
        QFETCH(QString, focus);
        Board b;
        TRadioPanel* panel = nullptr;
        // A default QSize is empty, so the row without a panel leaves the pointer null and its
        // memoHeight column is not used. The memo height must be set before the popup is built,
        // because the popup reads it then.
        if (!panelSize.isEmpty()) {
            panel = b.panel("panel", QRect(QPoint(250, 150), panelSize), {"One", "Two"});
            panel->setMemoHeight(memoHeight);
        }
        auto* h = b.add("dip", QRect(40, 30, 40, 40), htSettings, "Dip Switches", panel);
        QVERIFY(b.show());
        h->perform(platform::CM_MOUSEENTER);
        TPopupForm* popup = h->PopupWindow();
        QVERIFY(popup && popup->isVisible());
        QCOMPARE(QSize(popup->ClientWidth(), popup->ClientHeight()), client);
        QCOMPARE(QSize(popup->Width(), popup->Height()), outer);
        // The constraints are in outer sizes, frame included, so the opening size is also the
        // smallest one: 209 x 141 for the first row, not its client size of 201 x 118.
        QCOMPARE(popup->Constraints()->MinWidth(), outer.width());
        QCOMPARE(popup->Constraints()->MinHeight(), outer.height());
        QCOMPARE(control(popup, "StatusMemo")->geometry(), memo);
        QCOMPARE(control(popup, "PreviousButton")->geometry(), QRect(6, buttonTop, 58, 25));
        // Integer division rounds the centred position down: a client width of 201 gives (201 -
        // 58) / 2 = 71, and 186 gives 64.
        QCOMPARE(control(popup, "NextButton")->geometry(),
                 QRect((client.width() - 58) / 2, buttonTop, 58, 25));
        // 64 is the button width of 58 plus the right margin of 6, so Done starts at 137 in a
        // client 201 wide.
        QCOMPARE(control(popup, "DoneButton")->geometry(),
                 QRect(client.width() - 64, buttonTop, 58, 25));
        QCOMPARE(control(popup, "PopupStatus")->geometry(), status);
        QCOMPARE(popup->PopupStatus(), control(popup, "PopupStatus"));
        if (panel) {
            // The popup takes over the panel widget itself, not a copy. It becomes a child of the
            // client area, moves from its design position of 250, 150 to the origin, keeps its
            // size and is made visible.
            QCOMPARE(panel->parentWidget(), popup->client());
            QCOMPARE(panel->geometry(), QRect(QPoint(0, 0), panelSize));
            QVERIFY(panel->isVisible());
            QVERIFY(panel->Visible());
            QVERIFY(panel->IsInPopup());
        }
        // The cast gives both branches of the conditional one type, since TRadioPanel* and
        // QWidget* differ. The object name is compared as well, so the focus column also confirms
        // that the right branch was taken.
        QWidget* expectedFocus =
            panel ? static_cast<QWidget*>(panel) : control(popup, "DoneButton");
        QCOMPARE(popup->focusWidget(), expectedFocus);
        QCOMPARE(expectedFocus->objectName(), focus);
    }

    void windowProperties() {
        Board b;
        auto* h = b.add("dip", QRect(40, 30, 40, 40), htCalibration, "&Dip && Switch");
        QVERIFY(b.show());
        h->perform(platform::CM_MOUSEENTER);
        TPopupForm* popup = h->PopupWindow();
        QVERIFY(popup);
        // Each ampersand is removed, including both of a doubled pair, instead of the pair
        // becoming one literal ampersand. The spaces that stood around the pair remain, hence two
        // spaces in the expected caption.
        QCOMPARE(popup->Caption(), QString("Dip  Switch"));
        // The tag carries the highlight's type, 2 for htCalibration here. Together with the
        // caption it identifies the form when a highlight looks for an existing popup.
        QCOMPARE(popup->Tag(), 2);
        QCOMPARE(popup->BorderStyle(), platform::bsSizeToolWin);
        QCOMPARE(popup->FormStyle(), platform::fsStayOnTop);
        QCOMPARE(popup->Position(), platform::poDesigned);
        QCOMPARE(popup->AutoScroll(), false);
        QCOMPARE(popup->Highlight(), h);
        // The highlight owns its popup as a component, while the popup is a window of its own on
        // the screen.
        QCOMPARE(platform::owner(popup), h);
        QVERIFY(popup->windowFlags() & Qt::WindowStaysOnTopHint);
        auto* memo = qobject_cast<QPlainTextEdit*>(control(popup, "StatusMemo"));
        QVERIFY(memo->isReadOnly());
        QVERIFY(memo->toPlainText().isEmpty());
        QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(qobject_cast<QPushButton*>(control(popup, "PreviousButton"))->text(),
                 QString("Previous"));
        QCOMPARE(qobject_cast<QPushButton*>(control(popup, "NextButton"))->text(), QString("Next"));
        QCOMPARE(qobject_cast<QPushButton*>(control(popup, "DoneButton"))->text(), QString("Done"));
        QVERIFY(!qobject_cast<QStatusBar*>(control(popup, "PopupStatus"))->isSizeGripEnabled());
    }

    // The status bar holds one empty panel without a bevel, also in a style that draws one
    // around every status bar item.
    void statusPanelHasNoBevel() {
        const QString style = QApplication::style()->name();
        // The style is application-wide, so the guard puts the former one back even when a failing
        // check returns early. It must be created before the style is changed.
        const auto restore = qScopeGuard([&style] { QApplication::setStyle(style); });
        QApplication::setStyle(QStringLiteral("Windows"));
        Board b;
        auto* h = b.add("dip", QRect(40, 30, 40, 40), htCalibration, "Dip");
        QVERIFY(b.show());
        h->perform(platform::CM_MOUSEENTER);
        auto* status = h->PopupWindow()->PopupStatus();
        const auto panels = status->findChildren<QLabel*>();
        QCOMPARE(panels.size(), 1);
        QVERIFY(panels.first()->text().isEmpty());
        // Compares a whole row of pixels at mid height with the top left corner. A bevel around
        // the item would cross that row with its vertical edges in another colour, so a uniform
        // row means that none was drawn.
        const QImage face = status->grab().toImage();
        for (int x = 0; x < face.width(); ++x)
            QVERIFY2(face.pixel(x, face.height() / 2) == face.pixel(0, 0), "a bevel is drawn");
    }

    void memoGetsACopyOfThePanelText() {
        Board b;
        auto* panel = b.panel("panel", QRect(250, 150, 201, 9), {"First line", "Second line"});
        auto* h = b.add("dip", QRect(40, 30, 40, 40), htSettings, "Dip", panel);
        QVERIFY(b.show());
        h->perform(platform::CM_MOUSEENTER);
        auto* memo = qobject_cast<QPlainTextEdit*>(control(h->PopupWindow(), "StatusMemo"));
        QCOMPARE(memo->toPlainText(), QString("First line\nSecond line"));
        // Both changes come after the popup was built. Closing and entering again shows the same
        // window without reading the panel anew, so the memo keeps its old text and its height of
        // 58, and the memo pointer taken earlier stays valid.
        panel->setLines({"Changed"});
        panel->setMemoHeight(10);
        h->PopupWindow()->Close();
        h->perform(platform::CM_MOUSEENTER);
        QCOMPARE(memo->toPlainText(), QString("First line\nSecond line"));
        QCOMPARE(memo->height(), 58);
    }

    // Crosses the two ways of finding a position, from the panel or from the board, with a board
    // that stays at its design position and one that is moved by centring.
    void placement_data() {
        QTest::addColumn<bool>("centre");
        QTest::addColumn<bool>("withPanel");
        QTest::newRow("panel, board in place") << false << true;
        QTest::newRow("panel, board centred") << true << true;
        QTest::newRow("no panel, board in place") << false << false;
        QTest::newRow("no panel, board centred") << true << false;
    }
    void placement() {
        QFETCH(bool, centre);
        QFETCH(bool, withPanel);
        Board::Options options;
        options.centre = centre;
        options.picture = fixture::grey(120, 90);
        Board b(options);
        TRadioPanel* panel = withPanel ? b.panel("panel", QRect(230, 140, 201, 9)) : nullptr;
        auto* h = b.add("dip", QRect(10, 10, 30, 30), htSettings, "Dip", panel);
        QVERIFY(b.show());
        QCOMPARE(b.board->DesignLeft(), 20);
        QCOMPARE(b.board->DesignTop(), 10);
        // Makes sure that centring really moved the board. Otherwise dx could be 0 and the centred
        // rows would pass without testing the shift.
        if (centre)
            QVERIFY(b.board->Left() != 20);
        h->perform(platform::CM_MOUSEENTER);
        TPopupForm* popup = h->PopupWindow();
        // The panel keeps its design coordinates, so the popup has to be shifted by as much as the
        // board has moved since design. With the board in place both differences should be 0 and
        // the popup opens at 230, 140.
        const int dx = b.board->Left() - b.board->DesignLeft();
        const int dy = b.board->Top() - b.board->DesignTop();
        if (withPanel) {
            QCOMPARE(popup->Left(), 230 + dx);
            QCOMPARE(popup->Top(), 140 + dy);
        } else {
            // Without a panel the popup aligns with the left edge of the board and opens below it:
            // 90 is the height of the picture, and 38 is a fixed distance added to it.
            QCOMPARE(popup->Left(), b.board->Left());
            QCOMPARE(popup->Top(), b.board->Top() + 90 + 38);
        }
        // Moving the board or the window later does not move a popup built already.
        const QPoint before(popup->Left(), popup->Top());
        popup->Close();
        // Moves the board and the form between two showings. If the position were computed on each
        // showing, the popup would shift by 17.
        b.board->setLeft(b.board->Left() + 17);
        b.form->move(5, 5);
        h->perform(platform::CM_MOUSEENTER);
        QCOMPARE(QPoint(popup->Left(), popup->Top()), before);
    }

    void placementUnderAnotherParent() {
        TForm main;
        auto* container = new QWidget(main.client());
        // The container's place within the client area is what the popup position is compared
        // with. These coordinates are used as they stand, without adding the form's own position.
        container->setGeometry(30, 40, 200, 100);
        auto* panel = new TRadioPanel(&main);
        panel->setParent(main.client());
        // This position is deliberately unlike the container's. When the highlight's parent is not
        // a board, the popup opens at the parent's corner, 30, 40, and the panel's 300, 200 plays
        // no part.
        panel->setBounds(300, 200, 201, 9);
        auto* h = new TBoardHighlight(&main);
        h->setParent(container);
        h->setBounds(5, 5, 20, 20);
        h->setRadioPanel(panel);
        auto* bare = new TBoardHighlight(&main);
        bare->setParent(container);
        bare->setBounds(50, 5, 20, 20);
        bare->setTitle("Bare");
        // Placed on the form itself, a highlight has the form as its parent: the form's place
        // and outer height count, not those of its client area.
        auto* onForm = new TBoardHighlight(&main);
        onForm->setParent(main.client());
        onForm->setBounds(250, 5, 20, 20);
        onForm->setTitle("On the form");
        // Set apart from the container's numbers, so that a result taken from the wrong parent
        // cannot match by chance. The expected top for the highlight on the form is 7 + 240 + 38 =
        // 285.
        main.setLeft(12);
        main.setTop(7);
        main.setHeight(240);
        main.Show();
        // Keeps the reported cursor at a fixed point away from the highlights and the expected
        // popups, whatever the real mouse does during the test.
        platform::screen::setCursorOverride([] { return QPoint(700, 700); });
        h->perform(platform::CM_MOUSEENTER);
        QCOMPARE(QPoint(h->PopupWindow()->Left(), h->PopupWindow()->Top()), QPoint(30, 40));
        bare->perform(platform::CM_MOUSEENTER);
        QCOMPARE(QPoint(bare->PopupWindow()->Left(), bare->PopupWindow()->Top()),
                 QPoint(30, 40 + 100 + 38));
        onForm->perform(platform::CM_MOUSEENTER);
        QCOMPARE(QPoint(onForm->PopupWindow()->Left(), onForm->PopupWindow()->Top()),
                 QPoint(12, 7 + 240 + 38));
    }

    void keptOnTheScreenOnce_data() {
        QTest::addColumn<QPoint>("panelPos");
        QTest::addColumn<QPoint>("expected");
        // Screen 300 x 250; popup 209 x 141 outside.
        QTest::newRow("inside") << QPoint(40, 50) << QPoint(40, 50);
        // The popup would reach 250 + 209 = 459 across and 200 + 141 = 341 down, past both edges,
        // so it is pulled back to 300 - 209 = 91 and 250 - 141 = 109.
        QTest::newRow("right and bottom") << QPoint(250, 200) << QPoint(91, 109);
        QTest::newRow("left and top") << QPoint(-50, -30) << QPoint(0, 0);
        // The axes are corrected independently: -5 is raised to 0, while 120 + 141 = 261 exceeds
        // 250 and gives 109.
        QTest::newRow("left, bottom") << QPoint(-5, 120) << QPoint(0, 109);
    }
    void keptOnTheScreenOnce() {
        QFETCH(QPoint, panelPos);
        QFETCH(QPoint, expected);
        // Must be in place before the popup is built, because the correction happens once, at that
        // moment.
        platform::screen::setSizeOverride(QSize(300, 250));
        Board b;
        auto* panel = b.panel("panel", QRect(panelPos, QSize(201, 9)));
        auto* h = b.add("dip", QRect(10, 10, 30, 30), htSettings, "Dip", panel);
        QVERIFY(b.show());
        h->perform(platform::CM_MOUSEENTER);
        TPopupForm* popup = h->PopupWindow();
        QCOMPARE(QPoint(popup->Left(), popup->Top()), expected);
        // Shown again, it stays where the user left it, on the screen or not.
        popup->Close();
        // At 260, 230 the popup sticks out on the right and at the bottom. It has to stay there,
        // which shows that the correction is not repeated on the next showing.
        popup->move(260, 230);
        h->perform(platform::CM_MOUSEENTER);
        QCOMPARE(h->PopupWindow(), popup);
        QCOMPARE(QPoint(popup->Left(), popup->Top()), QPoint(260, 230));
    }

    void existingFormWithCaptionAndTagPreventsBuilding_data() {
        QTest::addColumn<int>("tag");
        QTest::addColumn<bool>("built");
        // The caption matches in both rows, so the tag decides. A htSettings highlight uses tag 1,
        // and a form with that caption and tag counts as the popup that already exists.
        QTest::newRow("same tag") << 1 << false;
        QTest::newRow("other tag") << 0 << true;
    }
    void existingFormWithCaptionAndTagPreventsBuilding() {
        QFETCH(int, tag);
        QFETCH(bool, built);
        Board b;
        auto* h = b.add("dip", QRect(10, 10, 30, 30), htSettings, "Dip Switches");
        auto* other = new TForm;
        other->setCaption("Dip Switches");
        other->setTag(tag);
        QVERIFY(b.show());
        h->perform(platform::CM_MOUSEENTER);
        // The highlight lights up even when no popup is built. The found form is neither adopted,
        // so PopupWindow() stays null, nor shown.
        QVERIFY(h->IsLit());
        QCOMPARE(h->PopupWindow() != nullptr, built);
        QVERIFY(!other->isVisible());
    }

    void activationReachesTheHighlightAndThePanelHandlers() {
        Board b;
        EventSink sink;
        auto* panel = b.panel("panel", QRect(250, 150, 201, 9));
        panel->setOnActivate(TEvent(&sink, "PanelActivate"));
        panel->setOnDeactivate(TEvent(&sink, "PanelDeactivate"));
        auto* h = b.add("dip", QRect(10, 10, 30, 30), htSettings, "Dip", panel);
        QVERIFY(b.show());
        h->perform(platform::CM_MOUSEENTER);
        TPopupForm* popup = h->PopupWindow();
        // The popup takes over the panel's handler as its own, and still tells the highlight about
        // the activation as well.
        QCOMPARE(popup->OnActivate(), panel->OnActivate());
        // Window activation arrives through the event loop, so these checks poll. The messages
        // sent directly further down take effect before perform returns and need no waiting.
        QTRY_VERIFY(h->IsActive());
        QTRY_VERIFY(sink.calls.contains("activate"));
        b.form->activateWindow();
        QTRY_VERIFY(!h->IsActive());
        QTRY_COMPARE(sink.calls.last(), QString("deactivate"));
        // The report itself: any nonzero Active word is activation.
        platform::perform(popup, platform::WM_ACTIVATE, 2, 0);
        QVERIFY(h->IsActive());
        QCOMPARE(platform::perform(popup, platform::WM_ACTIVATE, 0, 0), std::intptr_t(0));
        QVERIFY(!h->IsActive());
    }

    void leavingThePopupWithoutCloseOnLeaveDoesNothing() {
        Board b;
        auto* h = b.add("dip", QRect(10, 10, 30, 30), htSettings, "Dip");
        QVERIFY(b.show());
        // Places the cursor outside the popup, so the leave message that follows would close the
        // window if CloseOnLeave were on. After hovering and clicking it is expected to be off.
        platform::screen::setCursorOverride([] { return QPoint(790, 700); });
        h->perform(platform::CM_MOUSEENTER);
        h->Click();
        TPopupForm* popup = h->PopupWindow();
        QVERIFY(!popup->CloseOnLeave());
        platform::perform(popup, platform::CM_MOUSELEAVE);
        QVERIFY(popup->isVisible());
        popup->setCloseOnLeave(true);
        // Inside is the window as it stands on the screen, frame included: its last row
        // and column are inside, one pixel beyond is outside.
        const QRect outer = popup->frameGeometry();
        // QRect::bottomLeft() is the last pixel inside the rectangle, top + height - 1, so a leave
        // message with the cursor there must not close the window.
        QPoint cursor = outer.bottomLeft();
        // The lambda holds the variable by reference, so assigning to cursor later moves the
        // reported position without installing another override.
        platform::screen::setCursorOverride([&cursor] { return cursor; });
        platform::perform(popup, platform::CM_MOUSELEAVE);
        QVERIFY(popup->isVisible());
        // One pixel to the right of the last column. The 10 only moves the point down from the
        // corner, leaving the horizontal edge as the one being tested.
        cursor = outer.topRight() + QPoint(1, 10);
        platform::perform(popup, platform::CM_MOUSELEAVE);
        QVERIFY(!popup->isVisible());
        QVERIFY(!h->IsLit());
    }

    void controlsFollowTheirAnchors() {
        Board b;
        auto* panel = b.panel("panel", QRect(250, 150, 201, 9));
        // Set before the popup is built. The anchors wait in the panel until then and are applied
        // once it is in the popup.
        panel->setFinalAnchors(platform::akLeft | platform::akTop | platform::akRight);
        auto* h = b.add("dip", QRect(10, 10, 30, 30), htSettings, "Dip", panel);
        QVERIFY(b.show());
        h->perform(platform::CM_MOUSEENTER);
        TPopupForm* popup = h->PopupWindow();
        QCOMPARE(platform::anchors(panel),
                 TAnchors(platform::akLeft | platform::akTop | platform::akRight));
        QCOMPARE(platform::anchors(control(popup, "PopupStatus")),
                 TAnchors(platform::akLeft | platform::akRight | platform::akBottom));
        QCOMPARE(platform::anchors(control(popup, "PreviousButton")),
                 TAnchors(platform::akLeft | platform::akBottom));
        QCOMPARE(platform::anchors(control(popup, "NextButton")), TAnchors(platform::akBottom));
        QCOMPARE(platform::anchors(control(popup, "DoneButton")),
                 TAnchors(platform::akRight | platform::akBottom));
        QCOMPARE(
            platform::anchors(control(popup, "StatusMemo")),
            TAnchors(platform::akLeft | platform::akTop | platform::akRight | platform::akBottom));
        // Grows the client from 201 x 118 to 241 x 148, that is by 40 and 30. The expected
        // rectangles below follow from these two differences and the opening layout.
        popup->setClientWidth(241);
        popup->setClientHeight(148);
        QTRY_COMPARE(control(popup, "PopupStatus")->geometry(), QRect(0, 129, 241, 19));
        QTRY_COMPARE(control(popup, "PreviousButton")->geometry(), QRect(6, 104, 58, 25));
        // Next is anchored to the bottom alone, so horizontally it moves by half the growth: 71 +
        // 20 = 91. Done, anchored right, moves by all of it: 137 + 40 = 177.
        QTRY_COMPARE(control(popup, "NextButton")->geometry(), QRect(91, 104, 58, 25));
        QTRY_COMPARE(control(popup, "DoneButton")->geometry(), QRect(177, 104, 58, 25));
        // Anchored on all four sides, the memo keeps its corner and stretches: 189 + 40 = 229 wide
        // and 58 + 30 = 88 high.
        QTRY_COMPARE(control(popup, "StatusMemo")->geometry(), QRect(6, 10, 229, 88));
        QTRY_COMPARE(panel->geometry(), QRect(0, 0, 241, 9));
        // Never smaller than it opened.
        QCOMPARE(popup->minimumSize(), QSize(201, 118));
    }

    void finalAnchorsTakeEffectOnlyInThePopup() {
        Board b;
        auto* panel = b.panel("panel", QRect(250, 150, 201, 9));
        const TAnchors all =
            platform::akLeft | platform::akTop | platform::akRight | platform::akBottom;
        panel->setFinalAnchors(all);
        // Outside the popup the requested anchors are only stored and the effective ones remain
        // left and top. Applied early, they would resize the panel along with the form it was
        // designed on.
        QCOMPARE(platform::anchors(panel), TAnchors(platform::akLeft | platform::akTop));
        auto* h = b.add("dip", QRect(10, 10, 30, 30), htSettings, "Dip", panel);
        QVERIFY(b.show());
        h->perform(platform::CM_MOUSEENTER);
        QCOMPARE(platform::anchors(panel), all);
        // Once the panel is in the popup there is nothing left to wait for, so a new value takes
        // effect at once.
        panel->setFinalAnchors(platform::akLeft | platform::akTop);
        QCOMPARE(platform::anchors(panel), TAnchors(platform::akLeft | platform::akTop));
    }
};

QTEST_MAIN(TestPopupForm)
#include "tst_popupform.moc"
