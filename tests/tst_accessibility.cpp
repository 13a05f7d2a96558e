// What a screen reader learns of the painted controls of the real main window: the rings on
// the board and the DIP switch, their states and the events that announce changes.
#include "Accessibility.h"
#include "Dialogs.h"
#include "Messages.h"
#include "Screen.h"
#include "TApplication.h"
#include "TBoardHighlight.h"
#include "TBoardImage.h"
#include "TComboBox.h"
#include "TDipSwitch.h"
#include "THelpForm.h"
#include "TPopupForm.h"
#include "TRadioPanel.h"
#include "TSetupSupporter.h"
#include "TTechForm.h"
#include "seamguard.h"
#include "template.h"
#include "windowfixture.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QCursor>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QtTest>
#include <optional>

namespace {

// Away from every window the test shows, so that no real enter or leave event reaches a ring.
const QPoint RestingCursor(3, 796);

// What the observer saw of one event; the events themselves live on the sender's stack.
struct Announcement {
    // Used for comparison in about() only and not dereferenced, so an entry does no harm after its
    // sender is gone.
    QObject* object;
    QAccessible::Event type;
    // Filled for StateChanged alone. A set bit means that this state changed, in either direction,
    // and does not tell the new state: closing a popup sets `checked` here while the ring's own
    // state has it cleared.
    QAccessible::State changed;
    // Filled for ValueChanged alone and a null string for other events, so filter by type before
    // reading it.
    QString value;
};

// Global because the observer is a plain function with no test object to write to. It grows until
// someone clears it: init() does so last, and a test does so again before a step whose events it
// wants to see apart.
QList<Announcement> announcements;

// The observer installed by init(). It copies what the tests need while the event still exists.
// Each cast is chosen by the event's type, since Qt carries changed states and values in their own
// event classes.
void record(QAccessibleEvent* event) {
    Announcement a{event->object(), event->type(), {}, {}};
    if (event->type() == QAccessible::StateChanged)
        a.changed = static_cast<QAccessibleStateChangeEvent*>(event)->changedStates();
    else if (event->type() == QAccessible::ValueChanged)
        a.value = static_cast<QAccessibleValueChangeEvent*>(event)->value().toString();
    announcements.append(a);
}

// The events of one type from one object, in the order they came. The result holds copies, so it
// stays valid when `announcements` is cleared afterwards.
QList<Announcement> about(const QObject* object, QAccessible::Event type) {
    QList<Announcement> result;
    for (const Announcement& a : std::as_const(announcements)) {
        if (a.object == object && a.type == type)
            result.append(a);
    }
    return result;
}

// False both for a ring whose popup has not been created yet and for one whose popup is hidden.
// Test PopupWindow() itself where the difference matters.
bool popupShown(const TBoardHighlight* h) {
    return h->PopupWindow() && h->PopupWindow()->isVisible();
}

} // namespace

// Qt Test calls init() before and cleanup() after each test function and each of its data rows, so
// a test starts with a new main window, an unpinned ring and an empty event list, and may leave
// its window in any state.
class TestAccessibility : public QObject {
    Q_OBJECT

    std::optional<fixture::SeamGuard> seams;

    // Becomes null once the window is deleted, whoever deletes it, so the delete in cleanup()
    // cannot hit the same window twice.
    QPointer<TMainForm> form;

    // Qt owns the interface and keeps it for as long as the object lives, so callers must not
    // delete it. Asking again for the same object gives the same interface, which lets the tests
    // look one up with indexOfChild(). It is null if Qt has no interface for the object.
    static QAccessibleInterface* of(QObject* object) {
        return QAccessible::queryAccessibleInterface(object);
    }

private slots:
    void init() {
        seams.emplace();
        platform::setAccessibilityObserver(record);
        QCursor::setPos(RestingCursor);
        // Answers at once, so that no message box waits for a user. Unlike the main window
        // fixture, this one does not keep the requests.
        platform::setMessageBoxHandler(
            [](const platform::MessageBoxRequest&) { return int(platform::IDOK); });
        form = new TMainForm;
        // The supporter's windows play no part here.
        TApplication::setOnIdle({});
        // The idle handler has to be cleared by now, because the wait below runs the event loop
        // and could reach an idle moment.
        form->Show();
        // The rings are looked up anew at each poll. With no rings all_of is true, and then the
        // board's saved position alone decides. A timeout fails the test here, before any state is
        // read from a half-prepared ring.
        QVERIFY(QTest::qWaitFor([this] {
            const auto rings = form->BoardImage1->findChildren<TBoardHighlight*>();
            return form->BoardImage1->DesignPositionSaved() &&
                   std::all_of(rings.begin(), rings.end(),
                               [](const TBoardHighlight* h) { return h->IsPrepared(); });
        }));
        // Has to stay the last step: whatever building, showing and painting announced must not
        // enter the exact counts that the tests compare.
        announcements.clear();
    }

    void cleanup() {
        // The windows go first and the seams after them, so that an event or message box raised
        // while a window closes still meets the test's handlers. Only then can the check for
        // leftover top-level widgets mean anything.
        delete form;
        fixture::deleteAllForms();
        seams.reset();
        QVERIFY2(QApplication::topLevelWidgets().isEmpty(), "a window of the test is left over");
    }

    // The expected name is the caption of the ring's popup and the description is the popup's
    // text: the DIP switch row holds the same two strings as its row in windowsAreNamed_data().
    void ringsAreButtonsNamedAfterTheirParts_data() {
        QTest::addColumn<QString>("ring");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        QTest::newRow("PCI/104") << "PCI104Highlight"
                                 << "PCI/104 Connector"
                                 << "This is the PCI/104 connector for the board";
        QTest::newRow("DIP switch")
            << "dipSwitchHighlight"
            << "Dip Switches"
            << "The DIP switch MUST be set to reflect the board's position relative to the "
               "processor board. For more information please see the manual.";
    }

    void ringsAreButtonsNamedAfterTheirParts() {
        QFETCH(QString, ring);
        QFETCH(QString, name);
        QFETCH(QString, description);
        auto* h = form->findChild<TBoardHighlight*>(ring);
        QVERIFY(h);
        QAccessibleInterface* iface = of(h);
        QVERIFY(iface && iface->isValid());
        QCOMPARE(iface->role(), QAccessible::Button);
        QCOMPARE(iface->text(QAccessible::Name), name);
        QCOMPARE(iface->text(QAccessible::Description), description);
        // Found among the board's children, where a screen reader walks.
        QAccessibleInterface* board = of(form->BoardImage1);
        QVERIFY(board->indexOfChild(iface) >= 0);

        // The state of an untouched ring. `checkable` and `hasPopup` say what it can do and are
        // set before any popup is opened; the other bits follow pinning, lighting and opening.
        const QAccessible::State s = iface->state();
        QVERIFY(s.checkable && !s.checked && !s.hotTracked);
        QVERIFY(s.hasPopup && s.collapsed && !s.expanded);
        QVERIFY(iface->actionInterface()->actionNames().contains(
            QAccessibleActionInterface::pressAction()));
    }

    // Pressing opens and pins the popup as the ring's menu entry does; pressing a pinned ring
    // closes its popup. Each change of state is announced.
    void pressOpensPinsAndCloses() {
        TBoardHighlight* h = form->dipSwitchHighlight;
        QAccessibleInterface* iface = of(h);
        QAccessibleActionInterface* actions = iface->actionInterface();

        actions->doAction(QAccessibleActionInterface::pressAction());
        // Checked with no wait in between: the action must have opened the popup by the time it
        // returns.
        QVERIFY(popupShown(h));
        QVERIFY(h->IsPinned());
        QAccessible::State s = iface->state();
        QVERIFY(s.checked && s.hotTracked && s.expanded && !s.collapsed);
        // The test leaves open whether pinning and lighting arrive as one event or as two, so it
        // looks for each bit in any of the events instead of counting them.
        const auto states = about(h, QAccessible::StateChanged);
        QVERIFY(std::any_of(states.begin(), states.end(),
                            [](const Announcement& a) { return a.changed.checked; }));
        QVERIFY(std::any_of(states.begin(), states.end(),
                            [](const Announcement& a) { return a.changed.hotTracked; }));

        // Without this the events of the opening would satisfy the checks on the closing, as both
        // look for the same bits.
        announcements.clear();
        actions->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(!popupShown(h));
        // A state is a copy taken at the time of the call, so it has to be read again after the
        // second press.
        s = iface->state();
        QVERIFY(!s.checked && !s.hotTracked && !s.expanded && s.collapsed);
        const auto closed = about(h, QAccessible::StateChanged);
        QVERIFY(std::any_of(closed.begin(), closed.end(),
                            [](const Announcement& a) { return a.changed.checked; }));
        QVERIFY(std::any_of(closed.begin(), closed.end(),
                            [](const Announcement& a) { return a.changed.hotTracked; }));
    }

    // The mouse over a ring lights it; only a change is announced.
    void hoverIsAnnouncedOnce() {
        TBoardHighlight* h = form->PC104Highlight;
        // Sent straight to the ring while the real cursor stays at rest. The second message finds
        // the ring already lit, so the count must stay at 1.
        platform::perform(h, platform::CM_MOUSEENTER, 0, 0);
        platform::perform(h, platform::CM_MOUSEENTER, 0, 0);
        QVERIFY(of(h)->state().hotTracked);
        QCOMPARE(about(h, QAccessible::StateChanged).size(), 1);
        QVERIFY(about(h, QAccessible::StateChanged).first().changed.hotTracked);
    }

    void disabledRingOffersNoPress() {
        TBoardHighlight* h = form->header1highlight;
        h->setEnabled(false);
        QAccessibleActionInterface* actions = of(h)->actionInterface();
        QVERIFY(!actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
        // A client can ask for an action that is not offered, so the press is tried all the same.
        // The check after it is stricter than popupShown(): the popup must not even have been
        // created.
        actions->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(!h->PopupWindow());
        QVERIFY(of(h)->state().disabled);
    }

    // `position` is used as an index into the position list. The value is that number in binary
    // with switch 1 leftmost: 2 gives "10", so switch 1 is ON and switch 2 is OFF.
    void switchTellsItsLevers_data() {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("description");
        QTest::newRow("Position 1") << 1 << "01"
                                    << "switch 1 OFF, switch 2 ON";
        QTest::newRow("Position 2") << 2 << "10"
                                    << "switch 1 ON, switch 2 OFF";
        QTest::newRow("Position 3") << 3 << "11"
                                    << "switch 1 ON, switch 2 ON";
    }

    void switchTellsItsLevers() {
        QFETCH(int, position);
        QFETCH(QString, value);
        QFETCH(QString, description);
        TDipSwitch* dip = form->DipSwitch1;
        QAccessibleInterface* iface = of(dip);
        QCOMPARE(iface->role(), QAccessible::Graphic);
        QCOMPARE(iface->text(QAccessible::Name), QString("DIP switch"));
        QCOMPARE(iface->text(QAccessible::Value), QString("00"));
        QCOMPARE(iface->text(QAccessible::Description), QString("switch 1 OFF, switch 2 OFF"));

        // Sets the index and then calls the form's change handler directly. Both steps together
        // may announce only one change of value.
        form->ComboBox1->setItemIndex(position);
        form->ComboBox1Change(form->ComboBox1);
        QCOMPARE(iface->text(QAccessible::Value), value);
        QCOMPARE(iface->text(QAccessible::Description), description);
        const auto changes = about(dip, QAccessible::ValueChanged);
        // Stops the test if nothing was announced, since first() must not be called on an empty
        // list.
        QCOMPARE(changes.size(), 1);
        QCOMPARE(changes.first().value, value);

        // The same setting again changes nothing and announces nothing.
        form->ComboBox1Change(form->ComboBox1);
        dip->setBinaryValueStr(value);
        // Nothing was cleared in between, so the 1 is still the first change. Both ways of
        // repeating the setting, through the handler and on the switch itself, must add nothing.
        QCOMPARE(about(dip, QAccessible::ValueChanged).size(), 1);
    }

    // Fewer switches drop the high bits; the new row of levers is announced.
    void switchCountChangeIsAnnounced() {
        TDipSwitch* dip = form->DipSwitch1;
        // Both levers ON, "11". The list is cleared afterwards so that this change is not counted.
        // Going down to one switch keeps only the lowest bit, 3 becoming 1, and the text shrinks
        // to the single digit "1".
        dip->setValue(3);
        announcements.clear();
        dip->setNumSwitches(1);
        const auto changes = about(dip, QAccessible::ValueChanged);
        QCOMPARE(changes.size(), 1);
        QCOMPARE(changes.first().value, QString("1"));
    }

    // The main window is a frame named by its caption; each popup is a dialog named by its
    // caption, whose text reads as text.
    void windowsAreNamed_data() {
        QTest::addColumn<QString>("ring");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("text");
        QTest::newRow("DIP switch") << "dipSwitchHighlight"
                                    << "Dip Switches"
                                    << "The DIP switch MUST be set to reflect the board's position "
                                       "relative to the processor board. For more information "
                                       "please see the manual.";
        QTest::newRow("Header 2") << "header2highlight"
                                  << "Header 2"
                                  << "This is the connector for Ports E through H on the board. "
                                     "For more information please see the manual.";
    }

    void windowsAreNamed() {
        QFETCH(QString, ring);
        QFETCH(QString, caption);
        QFETCH(QString, text);
        QAccessibleInterface* main = of(form);
        QCOMPARE(main->role(), QAccessible::Window);
        QCOMPARE(main->text(QAccessible::Name), QString("Setup"));

        auto* h = form->findChild<TBoardHighlight*>(ring);
        // Opens the popup through the ring's menu handler, so this test does not depend on the
        // accessible press action.
        h->MenuItemClick(h);
        QVERIFY(popupShown(h));
        QAccessibleInterface* popup = of(h->PopupWindow());
        QCOMPARE(popup->role(), QAccessible::Dialog);
        QCOMPARE(popup->text(QAccessible::Name), caption);
        auto* memo = h->PopupWindow()->findChild<QPlainTextEdit*>("StatusMemo");
        QAccessibleTextInterface* memoText = of(memo)->textInterface();
        QVERIFY(memoText);
        // The end offset is exclusive, so 0 to characterCount() covers the whole text.
        QCOMPARE(memoText->text(0, memoText->characterCount()), text);
        // While open, the ring is expanded.
        QVERIFY(of(h)->state().expanded);
    }

    // The position list says what it chooses; its value is the chosen item, and a change of it
    // is announced with the switch's.
    void positionListIsLabelled_data() {
        // The expected value follows the index in the list and not the number in the caption:
        // index 2 reads "Position 1" and gives the value 2, which is switch 1 ON and switch 2 OFF.
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("item");
        QTest::addColumn<uint>("value");
        QTest::addColumn<QString>("levers");
        QTest::newRow("Position 1") << 2 << "Position 1" << 2u << "switch 1 ON, switch 2 OFF";
        QTest::newRow("Position 3") << 3 << "Position 3" << 3u << "switch 1 ON, switch 2 ON";
    }

    void positionListIsLabelled() {
        QFETCH(int, index);
        QFETCH(QString, item);
        QFETCH(uint, value);
        QFETCH(QString, levers);
        QAccessibleInterface* list = of(form->ComboBox1);
        QCOMPARE(list->role(), QAccessible::ComboBox);
        QCOMPARE(list->text(QAccessible::Name), QString("Stack position"));
        QCOMPARE(list->text(QAccessible::Value),
                 QString("Position 0 (directly on processor board)"));
        // The editor, which screen readers follow when the list has the focus, says what the
        // list chooses too.
        QAccessibleInterface* editor = of(form->ComboBox1->lineEdit());
        QCOMPARE(editor->text(QAccessible::Name), QString("Stack position"));
        QVERIFY(list->indexOfChild(editor) >= 0);

        QAccessibleInterface* dip = of(form->DipSwitch1);
        QAccessibleValueInterface* dipValue = dip->valueInterface();
        QVERIFY(dipValue);
        QCOMPARE(dipValue->currentValue().toUInt(), 0u);
        QCOMPARE(dipValue->minimumValue().toUInt(), 0u);
        // Two switches make two bits, so the highest value is 3.
        QCOMPARE(dipValue->maximumValue().toUInt(), 3u);
        // The switch only shows its value.
        dipValue->setCurrentValue(2u);
        // Read from the control itself, to show that the write of 2 did not get through. Had it
        // announced anything, the count of one ValueChanged at the end would fail too.
        QCOMPARE(form->DipSwitch1->Value(), 0u);

        form->ComboBox1->setItemIndex(index);
        form->ComboBox1Change(form->ComboBox1);
        QCOMPARE(list->text(QAccessible::Value), item);
        QCOMPARE(dipValue->currentValue().toUInt(), value);
        QCOMPARE(dip->text(QAccessible::Description), levers);
        QCOMPARE(about(form->DipSwitch1, QAccessible::ValueChanged).size(), 1);
        // The description spells out the levers, so it changes along with the value and needs an
        // event of its own.
        QCOMPARE(about(form->DipSwitch1, QAccessible::DescriptionChanged).size(), 1);
    }

    // Any drop-down list: named by what it chooses when it has a name (by its item when it
    // has none), the item or the typed text as its value, the drop-down list and an edit field
    // as children, expanded while the list is down.
    void dropDownListReadsAsNamedChoice_data() {
        // The style travels as an int and is cast back where it is used. An empty name stands for
        // a list without one.
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("name");
        QTest::newRow("editable, named") << int(platform::csDropDown) << "Stack position";
        QTest::newRow("editable, unnamed") << int(platform::csDropDown) << "";
        QTest::newRow("list only, named") << int(platform::csDropDownList) << "Stack position";
        QTest::newRow("list only, unnamed") << int(platform::csDropDownList) << "";
    }

    void dropDownListReadsAsNamedChoice() {
        QFETCH(int, style);
        QFETCH(QString, name);
        // On the stack and parent of the list, so both are gone when the function returns, also
        // after a failed check, and cleanup() finds no window left over.
        QWidget window;
        auto* combo = new TComboBox;
        combo->setParent(&window);
        combo->setStyle(platform::TComboBoxStyle(style));
        combo->setItems({"Position 0", "Position 1"});
        combo->setItemIndex(1);
        combo->setAccessibleName(name);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QAccessibleInterface* list = of(combo);
        QCOMPARE(list->role(), QAccessible::ComboBox);
        QCOMPARE(list->text(QAccessible::Name), name.isEmpty() ? QString("Position 1") : name);
        QCOMPARE(list->text(QAccessible::Value), QString("Position 1"));
        const bool editable = combo->isEditable();
        QCOMPARE(editable, style == int(platform::csDropDown));
        QCOMPARE(list->state().editable, editable);
        // Child 0 is the drop-down view in both styles. The edit field comes after it as child 1,
        // and only when the list is editable.
        QCOMPARE(list->childCount(), editable ? 2 : 1);
        QAccessibleInterface* items = list->child(0);
        QVERIFY(items);
        QCOMPARE(items->object(), combo->view());
        QCOMPARE(list->indexOfChild(items), 0);
        if (editable) {
            QCOMPARE(list->child(1)->object(), combo->lineEdit());
            QCOMPARE(list->indexOfChild(list->child(1)), 1);
            QCOMPARE(list->focusChild(), list->child(1));
            // Typed text that is no item is the value, as the field shows it.
            QTest::keyClicks(combo->lineEdit(), "x");
            // Compared with the field's own text and not with a fixed string, so the test does not
            // depend on where the typed "x" lands.
            QCOMPARE(list->text(QAccessible::Value), combo->lineEdit()->text());
        } else {
            // An index past the last child gives null.
            QCOMPARE(list->child(1), nullptr);
        }
        // The parent window is no child of the list, and -1 is the answer for that.
        QCOMPARE(list->indexOfChild(of(&window)), -1);

        // The action opens the list and closes it again.
        QVERIFY(!list->state().expanded);
        QVERIFY(list->actionInterface()->actionNames().contains(
            QAccessibleActionInterface::showMenuAction()));
        list->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
        // The list may need some turns of the event loop to appear, and likewise to disappear
        // below, so the expanded state is read only after each wait.
        QTRY_VERIFY(combo->view()->isVisible());
        QVERIFY(list->state().expanded);
        list->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
        QTRY_VERIFY(!combo->view()->isVisible());
        QVERIFY(!list->state().expanded);
    }

    // The help and the technical-support windows are frames whose texts read as text.
    void helpAndSupportTextsAreReadable() {
        // AppIdle() takes this by reference, and its result is of no interest here. The call is
        // made by hand because init() removed the idle handler that would otherwise build the help
        // and support windows.
        bool done = false;
        form->SetSup->AppIdle(form, done);
        THelpForm* help = form->SetSup->HelpForm();
        TTechForm* tech = form->SetSup->TechForm();
        QVERIFY(help && tech);
        QCOMPARE(of(help)->role(), QAccessible::Window);
        QCOMPARE(of(help)->text(QAccessible::Name), QString("Instructions for Settings utility"));
        QCOMPARE(of(tech)->text(QAccessible::Name), QString("Technical Support"));
        QAccessibleTextInterface* helpText = of(help->HelpRich)->textInterface();
        QVERIFY(helpText);
        // Only a part of each text is compared, here a phrase anywhere and below the opening
        // sentence, so the rest can be reworded without breaking the test.
        QVERIFY(helpText->text(0, helpText->characterCount())
                    .contains("This program will help you configure the option jumpers"));
        QAccessibleTextInterface* techText = of(tech->TechMemo)->textInterface();
        QVERIFY(techText);
        QVERIFY(techText->text(0, techText->characterCount())
                    .startsWith("There are several ways to get technical support."));
    }
};

// Supplies main() with a QApplication, which the widgets need, and runs the private slots as
// tests. The moc output is included after it because a Q_OBJECT class defined in a .cpp file must
// be complete before that code is compiled.
QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
