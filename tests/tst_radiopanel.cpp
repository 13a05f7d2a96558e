/*
 * Checks the radio panel by itself and the link by which a highlight refers to one. Highlights of
 * the same type and title under one parent count as linked and may share a panel, while others are
 * refused. In the designer a refusal is reported, and a successful change offers to update the
 * linked highlights through message boxes, which a scripted handler answers here. Setup therefore
 * runs before the designing state is switched on, so that it raises no questions of its own.
 */
#include "boardfixture.h"
#include "boardtest.h"

#include <QtTest>

using fixture::Board;
using platform::TAnchors;

namespace {

// Message boxes answered from a script; every question is recorded.
struct ScriptedBoxes {
    QList<platform::MessageBoxRequest> asked;
    // Taken from the front, one for each box. When the list is empty the answer is IDNO, so an
    // unexpected question changes no link but still shows up in asked.
    QList<int> answers;
    std::function<void()> whileAsking; // runs while a box is open, as a user's action would
    ScriptedBoxes() {
        platform::setMessageBoxHandler([this](const platform::MessageBoxRequest& r) {
            // Recorded before whileAsking runs, so the question is counted even if that callback
            // destroys objects the caller was working with.
            asked << r;
            if (whileAsking)
                whileAsking();
            return answers.isEmpty() ? int(platform::IDNO) : answers.takeFirst();
        });
    }
    QStringList texts() const {
        QStringList result;
        for (const auto& r : asked)
            result << r.text;
        return result;
    }
    // Last, so that the handler goes before what it refers to.
    fixture::SeamGuard seams;
};

// Sets or clears the designing flag on each object separately. Tests choose which objects get it,
// because reporting a conflict needs it on the parent alone, while the synchronising tests set it
// on the changed highlight too.
void setDesigning(const QList<QObject*>& objects, bool on) {
    for (QObject* o : objects)
        platform::setComponentState(o, platform::csDesigning, on);
}

} // namespace

class TestRadioPanel : public fixture::BoardTest {
    Q_OBJECT
private slots:
    void defaults() {
        // Created without owner or parent, so the values come from the constructor alone. Visible
        // is false from the start: at run time a panel appears when its popup shows it.
        TRadioPanel panel;
        QCOMPARE(panel.Width(), 194);
        QCOMPARE(panel.Height(), 100);
        QCOMPARE(panel.Visible(), false);
        QCOMPARE(panel.BevelOuter(), platform::bvNone);
        QCOMPARE(panel.MemoHeight(), 58);
        QCOMPARE(panel.FinalAnchors(), TAnchors(platform::akLeft | platform::akTop));
        QCOMPARE(panel.Anchors(), TAnchors(platform::akLeft | platform::akTop));
        QVERIFY(panel.Lines().isEmpty());
        QCOMPARE(panel.RadioEnabled(), false);
        QCOMPARE(panel.IsInPopup(), false);
        QCOMPARE(panel.IsDesignHidden(), false);
        QVERIFY(!panel.OnRadioChange().assigned());
        // The republished panel defaults.
        QCOMPARE(panel.BevelInner(), platform::bvNone);
        QCOMPARE(panel.BevelWidth(), 1);
        QCOMPARE(panel.Color(), platform::clBtnFace);
        QCOMPARE(panel.TabOrder(), -1);
    }

    void publishedList() {
        TRadioPanel panel;
        const QMetaObject* meta = panel.metaObject();
        // The published names are kept as one space-separated string in the class info. Their
        // order matters as well as their presence, which is why slices are compared at fixed
        // positions: 0 to 12, 34 to 36 and the last.
        const QStringList names =
            QString(meta->classInfo(meta->indexOfClassInfo("Published")).value())
                .split(' ', Qt::SkipEmptyParts);
        QCOMPARE(names.size(), 47);
        QCOMPARE(names.mid(0, 13), QStringList({"Tag", "Left", "Top", "Width", "Height", "Cursor",
                                                "Hint", "HelpContext", "RadioEnabled", "Lines",
                                                "MemoHeight", "Align", "FinalAnchors"}));
        QCOMPARE(names.mid(34, 3), QStringList({"OnRadioChange", "OnActivate", "OnDeactivate"}));
        QCOMPARE(names.last(), QString("OnResize"));
        // FinalAnchors is published in place of Anchors, so what is saved is the wish for the
        // popup and not the anchors in effect on the form.
        QVERIFY(!names.contains("Anchors") && !names.contains("Caption"));
        // Each listed name must also exist as a Qt property, otherwise code that goes through the
        // list by name would find nothing to read or write.
        for (const QString& name : names)
            QVERIFY2(meta->indexOfProperty(name.toLatin1()) >= 0, qPrintable(name));
        // Lines reads and writes through its property as a copy.
        QVERIFY(panel.setProperty("Lines", QStringList{"a", "b"}));
        QCOMPARE(panel.property("Lines").toStringList(), QStringList({"a", "b"}));
    }

    void linesAreCopied() {
        TRadioPanel panel;
        QStringList source{"One", "Two"};
        panel.setLines(source);
        // Changes an element and then the length of the source, so a panel that kept a reference
        // instead of a value would show one or the other.
        source[0] = "Changed";
        source << "Three";
        QCOMPARE(panel.Lines(), QStringList({"One", "Two"}));
    }

    void finalAnchorsStoredUntilInPopup() {
        TForm main;
        auto* panel = new TRadioPanel(&main);
        panel->setParent(main.client());
        const TAnchors all =
            platform::akLeft | platform::akTop | platform::akRight | platform::akBottom;
        panel->setFinalAnchors(all);
        QCOMPARE(panel->FinalAnchors(), all);
        QCOMPARE(panel->Anchors(), TAnchors(platform::akLeft | platform::akTop));
        // Marks the panel as being in a popup without building one. From here on setFinalAnchors
        // also changes the anchors in effect, where the call before only stored them.
        panel->setIsInPopup(true);
        panel->setFinalAnchors(platform::akRight | platform::akBottom);
        QCOMPARE(panel->Anchors(), TAnchors(platform::akRight | platform::akBottom));
    }

    void firstDesignerPaintRecordsItHidden() {
        TForm main;
        auto* panel = new TRadioPanel(&main);
        panel->setParent(main.client());
        panel->setBounds(10, 10, 50, 20);
        // The flag has to be set before the form is shown, because the first paint in the designer
        // is what turns Visible off.
        platform::setComponentState(panel, platform::csDesigning, true);
        panel->setVisible(true);
        main.Show();
        // Painting happens through the event loop, so the test waits for it. Afterwards Visible
        // reads false while the widget stays on display, so the two must not be taken for the same
        // state.
        QTRY_VERIFY(panel->IsDesignHidden());
        QCOMPARE(panel->Visible(), false);
        QVERIFY2(panel->isVisible(), "the designer still shows it");
        // Only the first paint hides the panel. Turned on again by the user, Visible must survive
        // further painting, and repaint() paints at once, so no waiting is needed.
        panel->setVisible(true);
        panel->repaint();
        QCOMPARE(panel->Visible(), true);
    }

    void runTimeHidesNothing() {
        TForm main;
        auto* panel = new TRadioPanel(&main);
        panel->setParent(main.client());
        panel->setVisible(true);
        main.Show();
        // Waits until the panel is on display and then forces a paint, which without the designing
        // flag must leave both Visible and the hidden mark alone.
        QTRY_VERIFY(panel->isVisible());
        panel->repaint();
        QVERIFY(!panel->IsDesignHidden());
        QVERIFY(panel->Visible());
    }

    // ---- the RadioPanel link of a highlight

    void sameValueAndNoneAlwaysPass() {
        Board b;
        ScriptedBoxes boxes;
        auto* p = b.panel("P", QRect(0, 0, 10, 10));
        auto* h = b.add("H", QRect(0, 0, 10, 10), htOptions, "T", p);
        // A linked highlight with the same panel is there so that a needless question would have
        // someone to be asked about. Neither setting the same panel again nor clearing the link
        // may raise one, and clearing leaves this highlight's link as it was.
        auto* linked = b.add("L", QRect(0, 0, 10, 10), htOptions, "T", p);
        setDesigning({b.board, h, linked}, true);
        h->setRadioPanel(p);
        QVERIFY(boxes.asked.isEmpty());
        h->setRadioPanel(nullptr);
        QVERIFY(!h->RadioPanel());
        QCOMPARE(linked->RadioPanel(), p);
        QVERIFY(boxes.asked.isEmpty());
    }

    void linkedHighlightsMayShare() {
        Board b;
        ScriptedBoxes boxes;
        auto* p = b.panel("P", QRect(0, 0, 10, 10));
        // Same type and same title make the two highlights linked, so the second may take a panel
        // that the first already holds.
        auto* first = b.add("H1", QRect(0, 0, 10, 10), htOptions, "T", p);
        auto* second = b.add("H2", QRect(0, 0, 10, 10), htOptions, "T", p);
        QCOMPARE(first->RadioPanel(), p);
        QCOMPARE(second->RadioPanel(), p);
        QVERIFY(boxes.asked.isEmpty());
    }

    void conflictIsRefused_data() {
        QTest::addColumn<bool>("designing");
        QTest::addColumn<QString>("otherTitle");
        QTest::addColumn<THighlightType>("otherType");
        QTest::newRow("run time, other title") << false << "U" << htOptions;
        QTest::newRow("designer, other title") << true << "U" << htOptions;
        // Title and type must both match. With the same title "T" but htSettings against
        // htOptions, the highlights are strangers and the panel is refused.
        QTest::newRow("designer, same title, other type") << true << "T" << htSettings;
    }
    void conflictIsRefused() {
        QFETCH(bool, designing);
        QFETCH(QString, otherTitle);
        QFETCH(THighlightType, otherType);
        Board b;
        ScriptedBoxes boxes;
        auto* p = b.panel("PCI104Panel", QRect(0, 0, 10, 10));
        auto* old = b.panel("OldPanel", QRect(0, 0, 10, 10));
        auto* holder = b.add("Holder", QRect(0, 0, 10, 10), otherType, otherTitle, p);
        // A second holder, linked to the first, checks that the search stops at the first
        // conflict: one message naming Holder, and none for Second.
        auto* second = b.add("Second", QRect(0, 0, 10, 10), otherType, otherTitle, p);
        auto* h = b.add("H", QRect(0, 0, 10, 10), htOptions, "T", old);
        if (designing)
            setDesigning({b.board}, true);
        h->setRadioPanel(p);
        // A refusal leaves the previous panel in place instead of clearing the link. This holds at
        // run time too, where the refusal is silent.
        QCOMPARE(h->RadioPanel(), old);
        QCOMPARE(holder->RadioPanel(), p);
        QCOMPARE(second->RadioPanel(), p);
        if (!designing) {
            QVERIFY(boxes.asked.isEmpty());
            return;
        }
        QCOMPARE(boxes.texts(), QStringList{"PCI104Panel has already been assigned to Holder."});
        // In the Win32 flags the lowest four bits select the buttons and the next four the icon,
        // so each mask isolates one choice.
        QCOMPARE(boxes.asked[0].flags & 0xF, unsigned(platform::MB_OK));
        QCOMPARE(boxes.asked[0].flags & 0xF0, unsigned(platform::MB_ICONERROR));
    }

    void linkedHolderDoesNotHideALaterConflict() {
        Board b;
        ScriptedBoxes boxes;
        auto* p = b.panel("P", QRect(0, 0, 10, 10));
        b.add("Linked", QRect(0, 0, 10, 10), htOptions, "T", p);
        // AssignRadioPanel makes no conflict check, which is the way to get two strangers onto one
        // panel. The linked holder comes first, so a search that stopped at the first holder found
        // would miss this one.
        b.add("Stranger", QRect(0, 0, 10, 10), htSettings, "X")->AssignRadioPanel(p);
        auto* h = b.add("H", QRect(0, 0, 10, 10), htOptions, "T");
        setDesigning({b.board}, true);
        h->setRadioPanel(p);
        QVERIFY(!h->RadioPanel());
        QCOMPARE(boxes.texts(), QStringList{"P has already been assigned to Stranger."});
    }

    void designerSynchronisesLinkedHighlights() {
        Board b;
        ScriptedBoxes boxes;
        auto* old = b.panel("Old", QRect(0, 0, 10, 10));
        auto* fresh = b.panel("Fresh", QRect(0, 0, 10, 10));
        auto* h = b.add("H", QRect(0, 0, 10, 10), htOptions, "T", old);
        auto* yes = b.add("Yes", QRect(0, 0, 10, 10), htOptions, "T", old);
        auto* no = b.add("No", QRect(0, 0, 10, 10), htOptions, "T", old);
        // Already has the new panel, so there is nothing to ask about it.
        auto* holds = b.add("Holds", QRect(0, 0, 10, 10), htOptions, "T", fresh);
        auto* stranger = b.add("Stranger", QRect(0, 0, 10, 10), htOptions, "U");
        // Holds the old panel but has another title, so it is not linked and must be left out. The
        // unchecked assignment is needed because setRadioPanel would refuse a panel held by
        // highlights titled "T".
        stranger->AssignRadioPanel(old);
        setDesigning({b.board, h}, true);
        // One answer for each expected question, in the order in which the highlights were added:
        // Yes is updated to the new panel and No keeps the old one.
        boxes.answers = {platform::IDYES, platform::IDNO};
        h->setRadioPanel(fresh);
        QCOMPARE(h->RadioPanel(), fresh);
        QCOMPARE(
            boxes.texts(),
            QStringList({"H's RadioPanel property changed. Synchronize linked component Yes?",
                         "H's RadioPanel property changed. Synchronize linked component No?"}));
        QCOMPARE(boxes.asked[0].flags & 0xF, unsigned(platform::MB_YESNO));
        QCOMPARE(yes->RadioPanel(), fresh);
        QCOMPARE(no->RadioPanel(), old);
        QCOMPARE(holds->RadioPanel(), fresh);
        QCOMPARE(stranger->RadioPanel(), old);
    }

    void panelDeletedWhileAskingEndsTheQuestions() {
        Board b;
        ScriptedBoxes boxes;
        auto* old = b.panel("Old", QRect(0, 0, 10, 10));
        // Guarded by a QPointer because the panel is deleted during the test. The pointer turns
        // null by itself, which the test can check afterwards.
        QPointer<TRadioPanel> fresh = b.panel("Fresh", QRect(0, 0, 10, 10));
        auto* h = b.add("H", QRect(0, 0, 10, 10), htOptions, "T", old);
        auto* first = b.add("First", QRect(0, 0, 10, 10), htOptions, "T", old);
        auto* second = b.add("Second", QRect(0, 0, 10, 10), htOptions, "T", old);
        setDesigning({b.board, h}, true);
        boxes.answers = {platform::IDYES, platform::IDYES};
        // Deletes the new panel while the first question is still open. The code that asked has to
        // notice this when the box returns, before it uses the panel again.
        boxes.whileAsking = [&fresh] { delete fresh.data(); };
        h->setRadioPanel(fresh);
        QVERIFY(!fresh);
        // The second answer is never taken. Even the first highlight keeps the old panel despite
        // its yes, since there is no longer a new one to assign, and the changed highlight ends up
        // with none.
        QCOMPARE(boxes.asked.size(), 1);
        QVERIFY(!h->RadioPanel());
        QCOMPARE(first->RadioPanel(), old);
        QCOMPARE(second->RadioPanel(), old);
    }

    // A highlight placed on a form is designed with that form.
    void conflictOnADesignedFormIsReported() {
        TForm form;
        ScriptedBoxes boxes;
        auto* p = new TRadioPanel(&form);
        p->setObjectName("P");
        auto* holder = new TBoardHighlight(&form);
        holder->setObjectName("Holder");
        holder->setParent(form.client());
        holder->setTitle("U");
        holder->setRadioPanel(p);
        auto* h = new TBoardHighlight(&form);
        h->setParent(form.client());
        // The form is marked, not the highlight or its parent widget, which is the form's client
        // area. The designing state must therefore be looked up on the form behind that widget.
        platform::setComponentState(&form, platform::csDesigning, true);
        h->setRadioPanel(p);
        QVERIFY(!h->RadioPanel());
        QCOMPARE(boxes.texts(), QStringList{"P has already been assigned to Holder."});
    }

    void noQuestionsWhileLoadingOrAtRunTime_data() {
        QTest::addColumn<bool>("designing");
        QTest::addColumn<bool>("loading");
        QTest::newRow("run time") << false << false;
        QTest::newRow("designer, loading") << true << true;
    }
    void noQuestionsWhileLoadingOrAtRunTime() {
        QFETCH(bool, designing);
        QFETCH(bool, loading);
        Board b;
        ScriptedBoxes boxes;
        auto* old = b.panel("Old", QRect(0, 0, 10, 10));
        auto* fresh = b.panel("Fresh", QRect(0, 0, 10, 10));
        auto* h = b.add("H", QRect(0, 0, 10, 10), htOptions, "T", old);
        auto* linked = b.add("L", QRect(0, 0, 10, 10), htOptions, "T", old);
        setDesigning({b.board, h}, designing);
        // Loading outweighs designing: while links are being restored, each highlight brings its
        // own value and nobody should be asked about the others.
        platform::setComponentState(h, platform::csLoading, loading);
        h->setRadioPanel(fresh);
        QCOMPARE(h->RadioPanel(), fresh);
        // Without a question there is no synchronising either, so the linked highlight keeps the
        // old panel even though the change itself succeeds.
        QCOMPARE(linked->RadioPanel(), old);
        QVERIFY(boxes.asked.isEmpty());
    }

    void assignRadioPanelChecksNothing() {
        Board b;
        ScriptedBoxes boxes;
        auto* p = b.panel("P", QRect(0, 0, 10, 10));
        b.add("Holder", QRect(0, 0, 10, 10), htOptions, "U", p);
        auto* h = b.add("H", QRect(0, 0, 10, 10), htOptions, "T");
        setDesigning({b.board, h}, true);
        // The titles differ and the board is being designed, so setRadioPanel would refuse this
        // and report it. The direct assignment goes through without a message.
        h->AssignRadioPanel(p);
        QCOMPARE(h->RadioPanel(), p);
        QVERIFY(boxes.asked.isEmpty());
    }

    void highlightWithoutParentTakesAnyPanel() {
        // Declared before the highlight and so destroyed after it. Without a parent there are no
        // neighbouring highlights to compare with, and the panel is accepted.
        TRadioPanel panel;
        TBoardHighlight h;
        h.setRadioPanel(&panel);
        QCOMPARE(h.RadioPanel(), &panel);
    }

    void otherParentsCountToo() {
        TForm main;
        ScriptedBoxes boxes;
        // A plain widget as parent shows that the search for other holders works on the
        // highlight's siblings and does not depend on a board.
        auto* container = new QWidget(main.client());
        auto* p = new TRadioPanel(&main);
        p->setObjectName("P");
        auto* holder = new TBoardHighlight(&main);
        holder->setObjectName("Holder");
        holder->setParent(container);
        holder->setTitle("U");
        holder->setRadioPanel(p);
        auto* h = new TBoardHighlight(&main);
        h->setParent(container);
        h->setRadioPanel(p);
        QVERIFY(!h->RadioPanel());
        // Giving h the holder's title makes the two linked, as neither type was changed from its
        // default. The same call that was refused a moment ago now succeeds.
        h->setTitle("U");
        h->setRadioPanel(p);
        QCOMPARE(h->RadioPanel(), p);
    }

    void destroyedPanelIsNoLongerReferenced() {
        Board b;
        auto* p = b.panel("P", QRect(0, 0, 10, 10));
        auto* h = b.add("H", QRect(0, 0, 10, 10), htOptions, "T", p);
        // Deleting the panel must clear the link in the highlight. Otherwise RadioPanel() would
        // return a dangling pointer.
        delete p;
        QVERIFY(!h->RadioPanel());
    }
};

QTEST_MAIN(TestRadioPanel)
#include "tst_radiopanel.moc"
