/*
 * Checks how board highlights build and drive the main menu. Painting a highlight prepares it and
 * gives it a heading for its type and an entry for its title, so the tests control paint order and
 * then compare captions, object names and owners. Other tests start from a finished board and
 * follow a click from a menu entry to the highlight's popup, or from the popup's buttons to the
 * neighbouring entry. In those, the popup's visibility, its pinned state and the entry's check
 * mark have to change together. The last tests need no board and cover how a title turns into a
 * caption and an identifier.
 */
#include "boardfixture.h"

#include <QtTest>

using fixture::Board;
using fixture::captions;

// Receives a highlight's own click event. The slot is found through the string given to TEvent, so
// its name has to stay equal to that string.
class ClickCounter : public QObject {
    Q_OBJECT
public:
    int clicks = 0;
public slots:
    void HighlightClick(QObject*) { ++clicks; }
};

// Apart from init and cleanup, QtTest runs each private slot as a test. A slot ending in _data
// fills the table for the test it is named after, which then runs once per row with init and
// cleanup around each run.
class TestHighlightMenus : public QObject {
    Q_OBJECT

    // Shows the window with every highlight hidden, then lets them paint one by one.
    static bool paintInOrder(Board& b, const QList<TBoardHighlight*>& order) {
        // Hiding comes before show(), because a visible highlight would be painted with the window
        // and the order under test would be lost.
        for (TBoardHighlight* h : order)
            h->setVisible(false);
        if (!b.show())
            return false;
        for (TBoardHighlight* h : order) {
            // A highlight that is already prepared was painted ahead of its turn, so the sequence
            // is not the one the caller asked for.
            if (h->IsPrepared())
                return false;
            h->setVisible(true);
            // Waits for this paint before showing the next highlight. Two made visible together
            // could be painted in one pass, in stacking order instead of list order.
            if (!QTest::qWaitFor([h] { return h->IsPrepared(); }))
                return false;
        }
        return true;
    }

    // The highlight must already have a popup, since PopupWindow() is dereferenced unchecked. A
    // name that matches no button gives null.
    static QPushButton* button(TBoardHighlight* h, const char* name) {
        return h->PopupWindow()->findChild<QPushButton*>(QString::fromLatin1(name));
    }

    // Held as an optional so that init can build a new guard and cleanup can end it around each
    // run, although the test object itself lives for the whole program.
    std::optional<fixture::SeamGuard> seams;

private slots:
    void init() {
        seams.emplace();
        QCursor::setPos(fixture::RestingCursor);
        // Every popup opens away from the cursor that the leave handler reads.
        platform::screen::setCursorOverride([] { return QPoint(790, 700); });
    }
    void cleanup() {
        seams.reset();
        // Each Board is a local of its test function and is gone by now, so this deals only with
        // windows that outlived it.
        QVERIFY(fixture::deleteAllWindows());
    }

    void headingOrderIsTheSameForEveryPaintOrder_data() {
        QTest::addColumn<QString>("order");
        // All six permutations of three letters. The string is also the row name, so a failure
        // report shows the paint order that caused it.
        for (const char* order : {"OCS", "OSC", "COS", "CSO", "SOC", "SCO"})
            QTest::newRow(order) << QString::fromLatin1(order);
    }
    void headingOrderIsTheSameForEveryPaintOrder() {
        QFETCH(QString, order);
        Board b;
        // The highlights are created as O, C, S in every row; only the paint order differs. The
        // keys are the letters used in the order strings, so "SCO" paints s, then c, then o.
        QMap<QChar, TBoardHighlight*> byType{
            {u'O', b.add("o", QRect(10, 10, 30, 30), htOptions, "Opt")},
            {u'C', b.add("c", QRect(50, 10, 30, 30), htCalibration, "Cal")},
            {u'S', b.add("s", QRect(90, 10, 30, 30), htSettings, "Set")}};
        QList<TBoardHighlight*> sequence;
        for (QChar c : order)
            sequence << byType[c];
        QVERIFY(paintInOrder(b, sequence));
        // The expected list is the same for all rows: new headings stand between File and Help,
        // with Settings first and Options last, whichever was painted first.
        QCOMPARE(captions(b.menu->Items()),
                 QStringList({"&File", "&Settings", "&Calibration", "&Options", "&Help"}));
        QCOMPARE(captions(b.heading("&Settings")), QStringList{"Set"});
        QCOMPARE(captions(b.heading("&Calibration")), QStringList{"Cal"});
        QCOMPARE(captions(b.heading("&Options")), QStringList{"Opt"});
        QCOMPARE(b.heading("&Calibration")->objectName(), QString("Calibration1"));
        // Heading and entry both belong to the form, although the entry sits inside the heading in
        // the menu. Shared ownership is also why their names must not collide.
        QCOMPARE(platform::owner(b.heading("&Calibration")), b.form.data());
        QCOMPARE(platform::owner(b.entry("&Calibration", "Cal")), b.form.data());
        QCOMPARE(byType[u'C']->BoardMenu(), b.menu);
    }

    // A ring lying wholly under a later one is painted too, below it, so it gets its pictures
    // and its entry like every other.
    void aCoveredRingPaintsAndGetsItsEntry() {
        Board b;
        auto* below = b.add("below", QRect(20, 20, 30, 30), htOptions, "Below");
        // Covers 10 to 69 in both directions and so hides all of the first ring, which spans 20 to
        // 49. Being added later puts it on top.
        auto* above = b.add("above", QRect(10, 10, 60, 60), htOptions, "Above");
        QVERIFY(b.show());
        QVERIFY(below->IsPrepared() && above->IsPrepared());
        QCOMPARE(captions(b.heading("&Options")), QStringList({"Below", "Above"}));
    }

    void entriesFollowThePaintOrder() {
        Board b;
        auto* a = b.add("a", QRect(10, 10, 30, 30), htOptions, "A");
        auto* c = b.add("c", QRect(50, 10, 30, 30), htOptions, "C");
        auto* d = b.add("d", QRect(90, 10, 30, 30), htOptions, "D");
        // The order C, D, A differs from both the creation order and the alphabetical one, so a
        // sorted or creation-ordered menu would fail the comparison below.
        QVERIFY(paintInOrder(b, {c, d, a}));
        QCOMPARE(captions(b.heading("&Options")), QStringList({"C", "D", "A"}));
        QVERIFY(!b.entry("&Options", "A")->Checked());
    }

    void withoutHelpTheFirstHeadingGoesLast() {
        Board::Options options;
        options.withHelp = false;
        Board b(options);
        auto* o = b.add("o", QRect(10, 10, 30, 30), htOptions, "Opt");
        auto* s = b.add("s", QRect(50, 10, 30, 30), htSettings, "Set");
        QVERIFY(paintInOrder(b, {o, s}));
        // With no Help item to stand before, the Options heading painted first ends up last, and
        // Settings still goes in front of it.
        QCOMPARE(captions(b.menu->Items()), QStringList({"&File", "&Settings", "&Options"}));
    }

    void aDesignedHeadingIsUsed() {
        Board b;
        TMenuItem* designed =
            fixture::addMenuItem(b.menu->Items(), b.form, "MyOptions", "&Options");
        // Only the first heading with the caption counts.
        TMenuItem* second = fixture::addMenuItem(b.menu->Items(), b.form, "Other", "&Options");
        b.add("o", QRect(10, 10, 30, 30), htOptions, "Opt");
        QVERIFY(b.show());
        // The item count stays at four: the highlight used the heading that was there, and that
        // heading keeps its place after Help instead of moving in front of it.
        QCOMPARE(captions(b.menu->Items()),
                 QStringList({"&File", "&Help", "&Options", "&Options"}));
        QCOMPARE(captions(designed), QStringList{"Opt"});
        QCOMPARE(second->Count(), 0);
    }

    void numberedNames() {
        Board b;
        // The title equals its heading's name without the ampersand. The heading is named first
        // and takes Options1, which leaves Options2 for the entry.
        b.add("a", QRect(10, 10, 30, 30), htOptions, "Options");
        b.add("c", QRect(50, 10, 30, 30), htOptions, "Header 1");
        b.add("d", QRect(90, 10, 30, 30), htSettings, "Header 1");
        b.add("e", QRect(130, 10, 30, 30), htSettings, "&Dip Switches");
        b.add("f", QRect(10, 50, 30, 30), htSettings, "12 / 34");
        QVERIFY(b.show());
        QCOMPARE(b.heading("&Options")->objectName(), QString("Options1"));
        QCOMPARE(b.entry("&Options", "Options")->objectName(), QString("Options2"));
        // The first 1 comes from the title "Header 1" and the second is the counter. The same
        // title under Settings continues the count as Header12, because names are unique across
        // headings.
        QCOMPARE(b.entry("&Options", "Header 1")->objectName(), QString("Header11"));
        QCOMPARE(b.heading("&Settings")->objectName(), QString("Settings1"));
        QCOMPARE(b.entry("&Settings", "Header 1")->objectName(), QString("Header12"));
        // The ampersand stays in the caption (the accelerator) and leaves the name.
        QCOMPARE(b.entry("&Settings", "&Dip Switches")->objectName(), QString("DipSwitches1"));
        // No letter in the title: the entry is named from "Item".
        QCOMPARE(b.entry("&Settings", "12 / 34")->objectName(), QString("Item1"));
    }

    void linkedHighlightsShareOneEntry() {
        Board b;
        auto* first = b.add("a", QRect(10, 10, 30, 30), htOptions, "Header");
        auto* second = b.add("c", QRect(50, 10, 30, 30), htOptions, "Header");
        b.add("d", QRect(90, 10, 30, 30), htSettings, "");
        // The second highlight is painted first, so it creates the shared entry and becomes its
        // click receiver. Painting the first one afterwards adds nothing.
        QVERIFY(paintInOrder(b, {second, first}));
        QCOMPARE(captions(b.heading("&Options")), QStringList{"Header"});
        TMenuItem* entry = b.entry("&Options", "Header");
        QCOMPARE(entry->OnClick().receiver.data(), second);
        QCOMPARE(entry->OnClick().method, QByteArray("MenuItemClick"));
        // An empty title makes its heading, and no entry.
        QVERIFY(b.heading("&Settings"));
        QCOMPARE(b.heading("&Settings")->Count(), 0);
    }

    void entryClickOpensPinsAndSecondClickCloses() {
        Board b;
        auto* h = b.add("dip", QRect(10, 10, 30, 30), htSettings, "Dip Switches");
        ClickCounter counter;
        h->setOnClick(TEvent(&counter, "HighlightClick"));
        QVERIFY(b.show());
        TMenuItem* entry = b.entry("&Settings", "Dip Switches");
        entry->Click();
        QVERIFY(fixture::visiblePopup(h));
        QVERIFY(h->IsPinned());
        QVERIFY(h->IsLit());
        QVERIFY(entry->Checked());
        // Opening through the menu must not fire the highlight's own click event, so the counter
        // is still at zero.
        QCOMPARE(counter.clicks, 0);
        // The window system reports activation later, so this is polled, while the states above
        // hold as soon as Click() returns.
        QTRY_VERIFY(h->IsActive());
        entry->Click();
        QVERIFY(!fixture::visiblePopup(h));
        QVERIFY(!entry->Checked());
        QVERIFY(!h->IsLit());
        entry->Click();
        QVERIFY(fixture::visiblePopup(h));
        QVERIFY(entry->Checked());
        QVERIFY(h->IsPinned());
        // Through the real menu action as well.
        entry->action()->trigger();
        // The popup was open and its entry checked before the trigger, so the action has to take
        // the closing path.
        QVERIFY(!fixture::visiblePopup(h));
    }

    void checkedEntryClosesTheLinkedHighlightsPopup() {
        Board b;
        auto* owner = b.add("a", QRect(10, 10, 30, 30), htOptions, "Header");
        auto* builder = b.add("c", QRect(50, 10, 30, 30), htOptions, "Header");
        QVERIFY(b.show());
        TMenuItem* entry = b.entry("&Options", "Header");
        // Both highlights were painted by show(), and the one added first received the entry.
        QCOMPARE(entry->OnClick().receiver.data(), owner);
        // Hovering gives a popup to the highlight that does not receive the entry's clicks. The
        // next click must therefore pin that existing popup, and the one after must close it,
        // through the link between the two.
        builder->perform(platform::CM_MOUSEENTER);
        QVERIFY(builder->PopupWindow() && !owner->PopupWindow());
        entry->Click();
        QVERIFY(entry->Checked());
        QVERIFY(builder->IsPinned());
        QVERIFY(fixture::visiblePopup(builder));
        entry->Click();
        QVERIFY(!fixture::visiblePopup(builder));
        QVERIFY(!entry->Checked());
        QVERIFY(!owner->IsLit() && !builder->IsLit());
    }

    void previousAndNextWrapWithinTheHeading() {
        Board b;
        auto* a = b.add("a", QRect(10, 10, 30, 30), htOptions, "A");
        auto* c = b.add("c", QRect(50, 10, 30, 30), htOptions, "C");
        auto* d = b.add("d", QRect(90, 10, 30, 30), htOptions, "D");
        auto* s = b.add("s", QRect(130, 10, 30, 30), htSettings, "S");
        QVERIFY(b.show());
        QCOMPARE(captions(b.heading("&Options")), QStringList({"A", "C", "D"}));
        const QMap<TBoardHighlight*, QString> titles{{a, "A"}, {c, "C"}, {d, "D"}, {s, "S"}};
        // Compares popup and check mark of all four highlights with the expected state, and asks
        // for a pin only on the open one. Passing nullptr matches no key, so it then demands that
        // everything is closed and unchecked.
        const auto openOnly = [&](TBoardHighlight* open) {
            for (auto it = titles.begin(); it != titles.end(); ++it) {
                const bool expected = it.key() == open;
                const QString heading = it.key() == s ? "&Settings" : "&Options";
                if (fixture::visiblePopup(it.key()) != expected ||
                    b.entry(heading, it.value())->Checked() != expected ||
                    (expected && !it.key()->IsPinned()))
                    return false;
            }
            return true;
        };
        b.entry("&Options", "A")->Click();
        QVERIFY(openOnly(a));
        // The Options entries are A, C, D, so going back from index 0 leads to index 2, which is
        // D. S belongs to another heading and has to stay closed throughout.
        button(a, "PreviousButton")->click();
        QVERIFY2(openOnly(d), "the first entry's previous is the last");
        button(d, "NextButton")->click();
        QVERIFY2(openOnly(a), "the last entry's next is the first");
        button(a, "NextButton")->click();
        QVERIFY(openOnly(c));
        button(c, "PreviousButton")->click();
        QVERIFY(openOnly(a));
        button(a, "DoneButton")->click();
        QVERIFY(openOnly(nullptr));
        // A heading with one entry reopens the same popup, pinned.
        b.entry("&Settings", "S")->Click();
        // Kept so that the comparison after Next can tell a reopened popup from a newly built one.
        TPopupForm* popup = s->PopupWindow();
        button(s, "NextButton")->click();
        QVERIFY(openOnly(s));
        QCOMPARE(s->PopupWindow(), popup);
        button(s, "PreviousButton")->click();
        QVERIFY(openOnly(s));
    }

    void neighbourWithoutHandlerOnlyCloses() {
        Board b;
        TMenuItem* designed =
            fixture::addMenuItem(b.menu->Items(), b.form, "MyOptions", "&Options");
        // This entry gets no click handler and is added before the board is shown, so it comes
        // ahead of A under the heading.
        fixture::addMenuItem(designed, b.form, "Plain1", "Plain");
        auto* a = b.add("a", QRect(10, 10, 30, 30), htOptions, "A");
        QVERIFY(b.show());
        QCOMPARE(captions(designed), QStringList({"Plain", "A"}));
        b.entry("&Options", "A")->Click();
        QVERIFY(fixture::visiblePopup(a));
        // A is last, so Next wraps to Plain. A's popup closes first, and Plain has nothing to open
        // in its place.
        button(a, "NextButton")->click();
        QVERIFY(!fixture::visiblePopup(a));
        QVERIFY(!a->IsLit());
    }

    void withoutMenuOrEntryOnlyDoneCloses_data() {
        QTest::addColumn<bool>("withMenu");
        QTest::newRow("no menu") << false;
        QTest::newRow("title changed") << true;
    }
    void withoutMenuOrEntryOnlyDoneCloses() {
        QFETCH(bool, withMenu);
        Board::Options options;
        options.withMenu = withMenu;
        Board b(options);
        auto* a = b.add("a", QRect(10, 10, 30, 30), htOptions, "A");
        b.add("c", QRect(50, 10, 30, 30), htOptions, "C");
        QVERIFY(b.show());
        if (withMenu) {
            // The entry was made from the old title and is not renamed, so looking it up by the
            // new title finds nothing. That puts the highlight in the same position as one without
            // a menu.
            a->setTitle("Renamed");
            QCOMPARE(captions(b.heading("&Options")), QStringList({"A", "C"}));
        } else {
            QVERIFY(!a->BoardMenu());
        }
        // With no usable entry the popup is opened by hovering and pinned by a direct click on the
        // highlight.
        a->perform(platform::CM_MOUSEENTER);
        a->Click();
        QVERIFY(a->IsPinned());
        if (withMenu)
            QVERIFY(!b.entry("&Options", "A")->Checked());
        // Without an entry there is no neighbour to go to, so Previous and Next leave the popup
        // open instead of closing it.
        button(a, "PreviousButton")->click();
        QVERIFY(fixture::visiblePopup(a));
        button(a, "NextButton")->click();
        QVERIFY(fixture::visiblePopup(a));
        button(a, "DoneButton")->click();
        QVERIFY(!fixture::visiblePopup(a));
        QVERIFY(!a->IsLit());
    }

    void titleDerivesCaptionAndIdentifier() {
        TBoardHighlight h;
        h.setTitle("&PCI/104 && Connector");
        QCOMPARE(h.Title(), QString("&PCI/104 && Connector"));
        // Each ampersand is removed on its own, a doubled one included, so the blanks on both
        // sides of "&&" remain as two. The identifier below also loses the slash and the blanks.
        QCOMPARE(h.PopupCaption(), QString("PCI/104  Connector"));
        QCOMPARE(h.TitleIdentifier(), QString("PCI104Connector"));
        h.setTitle("");
        QCOMPARE(h.PopupCaption(), QString());
        QCOMPARE(h.TitleIdentifier(), QString());
    }

    void stripAmpersands_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("none") << "Header 1"
                              << "Header 1";
        QTest::newRow("accelerator") << "&Dip Switches"
                                     << "Dip Switches";
        // Qt shows a doubled ampersand in a menu text as one literal ampersand; here both are
        // dropped, so "&&A&b&" leaves just "Ab".
        QTest::newRow("doubled and trailing") << "&&A&b&"
                                              << "Ab";
        QTest::newRow("only ampersands") << "&&&"
                                         << "";
    }
    void stripAmpersands() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(TBoardHighlight::StripAmpersands(text), expected);
    }

    void makeIdentifier_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("PCI") << "PCI/104 Connector"
                             << "PCI104Connector";
        QTest::newRow("PC") << "PC/104 Connector"
                            << "PC104Connector";
        QTest::newRow("header") << "Header 1"
                                << "Header1";
        QTest::newRow("dip") << "Dip Switches"
                             << "DipSwitches";
        QTest::newRow("valid kept") << "already_valid_2"
                                    << "already_valid_2";
        QTest::newRow("underscore start") << "_x9"
                                          << "_x9";
        // Digits are dropped until a letter or underscore can start the name, and kept after that,
        // as the 104 in the first row shows.
        QTest::newRow("leading digits") << "123abc def"
                                        << "abcdef";
        QTest::newRow("digit then underscore") << "9_a"
                                               << "_a";
        // With no letter or underscore nothing can start a name, so the result is empty. The menu
        // then falls back to "Item", as numberedNames checks.
        QTest::newRow("no letter") << "12 / 34 !"
                                   << "";
        QTest::newRow("empty") << ""
                               << "";
        // Letters outside ASCII are left out, not transliterated: of the first word only G, r and
        // e remain.
        QTest::newRow("non-ASCII") << QString::fromUtf8("Grüße Welt") << "GreWelt";
        QTest::newRow("ampersand") << "&Options"
                                   << "Options";
    }
    void makeIdentifier() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(TBoardHighlight::MakeIdentifier(text), expected);
    }
};

// Supplies main() with the application object that widgets need. The moc file has to be included
// after it because the Q_OBJECT classes are defined in this source file and not in a header.
QTEST_MAIN(TestHighlightMenus)
#include "tst_highlightmenus.moc"
