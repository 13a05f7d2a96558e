// Random events over the real main window: mouse moves across the rings, the popups and the
// bare board, presses of every button, menu entries, the popups' buttons and close boxes, the
// help and support windows, keys, the position list and idle moments, in an order drawn from
// a seed. After every event the window's promises are checked: one popup per group of linked
// highlights, check marks only on pinned open popups, lit rings under shown popups, the
// switch and the list in step.
//
// The seed comes from SETTINGS_RANDOM_SEED and the number of events from SETTINGS_RANDOM_EVENTS
// (default 2000); both are printed, and every failure names the seed, the event number and the
// events before it. CTest sets a fixed seed (tests/CMakeLists.txt), so that every run of the
// suite makes the same choices; run by hand without the variable, the test draws a new seed
// from the clock each time. A longer run:
//   SETTINGS_RANDOM_EVENTS=200000 SETTINGS_RANDOM_SEED=42 build/tests/tst_randomevents
// A run of at least 1000 events must also have reached every state counted in `Reached`, so
// that a run whose events never opened a popup, say, fails instead of passing unchecked.
// The same seed replays the same choices; only the idle moments depend on the clock (the
// 100 ms timer may tick in one run's short wait and not in another's).
#include "Component.h"
#include "Dialogs.h"
#include "Messages.h"
#include "Screen.h"
#include "TApplication.h"
#include "TBoardHighlight.h"
#include "TBoardImage.h"
#include "TComboBox.h"
#include "TDipSwitch.h"
#include "THelpForm.h"
#include "TMainMenu.h"
#include "TMenuItem.h"
#include "TPopupForm.h"
#include "TSetupSupporter.h"
#include "TSizeConstraints.h"
#include "TTechForm.h"
#include "seamguard.h"
#include "template.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCursor>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <deque>
#include <map>
#include <optional>
#include <random>
#include <utility>

namespace {

// Both ends of a test park the cursor here, so the starting position does not depend on where the
// last random move left it. It is the last pixel of the 0..799 square that the cursor choices
// below are mostly drawn from.
const QPoint RestingCursor(799, 799);

// Uniform choices made from the engine alone, so that a seed means the same on every
// standard library (the std distributions are not portable).
class Dice {
public:
    explicit Dice(quint64 seed) : m_engine(seed) {}
    // 0 <= result < n
    int below(int n) { return n <= 1 ? 0 : int(m_engine() % quint64(n)); }
    // Both ends are included: between(90, 130) is 90 + below(41), so 90..130. If high is less than
    // low, below() gets a count of at most 0 and returns 0, and the result is low.
    int between(int low, int high) { return low + below(high - low + 1); }
    // below(100) gives 0..99, so chance(30) holds for 0..29, and chance(0) never does.
    bool chance(int percent) { return below(100) < percent; }
    // The list must not be empty: below(0) returns 0, and at(0) is out of range there. Callers
    // test for emptiness first, or rely on the five highlights that randomEvents() confirms at the
    // start.
    template <typename T> T pick(const QList<T>& list) { return list.at(below(int(list.size()))); }
    // The point lies on a pixel of `r`, edges included: QRect(-20, -20, 840, 840) gives -20..819
    // on both axes. An empty rectangle yields its top left corner, since qMax keeps the count at
    // 1.
    QPoint inside(const QRect& r) {
        // A braced list is evaluated from left to right, so x is drawn before y with every
        // compiler. Which draw feeds which coordinate is part of what a seed means.
        return {r.left() + below(qMax(1, r.width())), r.top() + below(qMax(1, r.height()))};
    }

private:
    // The standard fixes the output sequence of this engine for a given seed. Each draw moves it
    // on by one, while below() with a count of 1 or less takes nothing, so adding, removing or
    // reordering a draw in any event changes all the choices after it.
    std::mt19937_64 m_engine;
};

// `ok`, not the value, decides whether the variable counts, so 0 is a usable seed. An unset
// variable or text that is not an unsigned number falls through to a new seed.
quint64 seedFromEnvironment() {
    bool ok = false;
    const quint64 seed = qEnvironmentVariable("SETTINGS_RANDOM_SEED").toULongLong(&ok);
    if (ok)
        return seed;
    // The process id is shifted into the upper half, so that two processes started in the same
    // millisecond still get different seeds.
    return quint64(QDateTime::currentMSecsSinceEpoch()) ^
           (quint64(QCoreApplication::applicationPid()) << 32);
}

int eventsFromEnvironment() {
    bool ok = false;
    const int events = qEnvironmentVariableIntValue("SETTINGS_RANDOM_EVENTS", &ok);
    // An unset variable, text that is not a number, zero and a negative count all end in the
    // default.
    return ok && events > 0 ? events : 2000;
}

// Gives the name that the event history and the failure messages use. A form's caption comes
// first, then the object name, then the class name, so that an object with neither caption nor
// name still reads as something. Null is accepted.
QString describe(const QObject* object) {
    if (!object)
        return QStringLiteral("(none)");
    if (const auto* form = qobject_cast<const TForm*>(object); form && !form->Caption().isEmpty())
        return QStringLiteral("'%1'").arg(form->Caption());
    if (!object->objectName().isEmpty())
        return object->objectName();
    return QString::fromLatin1(object->metaObject()->className());
}

QString buttonName(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton:
        return QStringLiteral("left");
    case Qt::RightButton:
        return QStringLiteral("right");
    case Qt::MiddleButton:
        return QStringLiteral("middle");
    default:
        return QStringLiteral("other");
    }
}

// Runs the event loop until it has waited `ms` milliseconds in all, so that idle handlers and
// timers get their turn.
void spin(int ms) {
    QEventLoop loop;
    // The loop is the timer's context object, so the timed call cannot reach a loop that no longer
    // exists. Even with 0 ms the quit arrives through the running loop, which therefore starts
    // before it ends.
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The handler that was in place before the filter. initTestCase() stores it, dropPlatformNoise()
// passes on to it whatever it does not drop, and cleanupTestCase() puts it back.
QtMessageHandler qtHandler = nullptr;

// The offscreen platform warns at every raise and keyboard grab; thousands of those would
// hide the run's own messages (and QtTest stops printing after 2000).
void dropPlatformNoise(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    // Both conditions must hold: a message of another severity is passed on even if it contains
    // one of these phrases, and so is any other warning.
    if (type == QtWarningMsg && (text.contains(QLatin1String("does not support raise")) ||
                                 text.contains(QLatin1String("grab the keyboard")) ||
                                 text.contains(QLatin1String("does not support grab"))))
        return;
    qtHandler(type, context, text);
}

} // namespace

// init() sets up the seams and the message box recorder, and randomEvents() shows the main window
// and then repeats one cycle: oneEvent() logs and performs an event, the queued events are
// delivered, checkInvariants() looks for a broken promise, and observe() counts what was reached.
// The first broken promise ends the run, with failure() building its text from `seed`,
// `eventNumber` and `history`. cleanup() destroys every form, also after a failure.
class TestRandomEvents : public QObject {
    Q_OBJECT

    std::optional<fixture::SeamGuard> seams;

    // Set once in initTestCase(), and repeated in every failure text for the replay.
    quint64 seed = 0;
    int eventCount = 0;
    // A QPointer turns null when the window is destroyed, which is how checkInvariants() notices
    // that an event has removed it.
    QPointer<TMainForm> main;
    // Requests recorded by the handler from init(). No event is expected to raise a message box,
    // so a single entry here fails the run.
    QList<platform::MessageBoxRequest> boxes;
    // The most recent events, oldest first; log() keeps at most 12 of them.
    std::deque<QString> history;
    // Counts from 1 during the run. When a check fails the loop returns without moving it on, so
    // it still names the failing event.
    int eventNumber = 0;

    // How often each state was seen after an event, to show what a run reached.
    struct Reached {
        // The counts are of two kinds. popupShown, twoPopupsShown, switchShown, the values,
        // noItem, help and support grow by at most one per event. pinned, closeOnLeave, active and
        // checked grow by one per popup or entry, so two pinned popups after one event add 2, and
        // these totals may exceed the number of events.
        int popupShown = 0;
        int twoPopupsShown = 0;
        int pinned = 0;
        int closeOnLeave = 0;
        int active = 0;
        int checked = 0;
        int switchShown = 0;
        // Indexed by the value of the switch, 0..3.
        int values[4] = {};
        int noItem = 0;
        int help = 0;
        int support = 0;
    } reached;

    // ---- what the window holds

    QList<TBoardHighlight*> highlights() const {
        // The board is asked anew on every call, so no list of highlights can go stale between
        // events. `main` must be alive: checkInvariants() tests it before coming here, and the
        // events run only after that check has passed.
        return main->BoardImage1->findChildren<TBoardHighlight*>(Qt::FindDirectChildrenOnly);
    }
    QList<TPopupForm*> popups(bool visibleOnly) const {
        QList<TPopupForm*> result;
        for (TBoardHighlight* h : highlights()) {
            // A highlight whose popup has not been built returns null and is skipped. With
            // visibleOnly false, hidden popups are included.
            if (TPopupForm* p = h->PopupWindow(); p && (!visibleOnly || p->isVisible()))
                result.append(p);
        }
        return result;
    }
    // The menu entries the highlights made, with the highlight whose title each carries.
    QList<QPair<TMenuItem*, TBoardHighlight*>> entries() const {
        QList<QPair<TMenuItem*, TBoardHighlight*>> result;
        TMenuItem* root = main->MainMenu1->Items();
        for (int i = 0; i < root->Count(); ++i) {
            TMenuItem* heading = root->Items(i);
            for (TBoardHighlight* h : highlights()) {
                // An entry is matched in two steps, first the heading for the highlight's type and
                // then the title, so equal titles under different headings stay apart.
                if (heading->Caption() != TBoardHighlight::headingCaption(h->HighlightType()))
                    continue;
                for (int j = 0; j < heading->Count(); ++j) {
                    // There is no break, so two entries with the same title under one heading give
                    // two pairs. checkInvariants() compares the number of pairs with the number of
                    // highlights, and so notices a double entry as well as a missing one.
                    if (heading->Items(j)->Caption() == h->Title())
                        result.append({heading->Items(j), h});
                }
            }
        }
        return result;
    }
    QList<TForm*> visibleWindows() const {
        QList<TForm*> result;
        for (TForm* form : platform::screen::forms()) {
            if (form->isVisible())
                result.append(form);
        }
        return result;
    }
    // Null while SetSup is null. Callers test the pointer first and then whether the window is
    // visible.
    THelpForm* helpForm() const { return main->SetSup ? main->SetSup->HelpForm() : nullptr; }
    TTechForm* techForm() const { return main->SetSup ? main->SetSup->TechForm() : nullptr; }

    // ---- the promises

    QString checkInvariants() const {
        // Returns the first broken promise as text, or an empty string if all hold; randomEvents()
        // adds the seed and the history. The main window comes first because every later check
        // goes through `main`.
        if (!main)
            return QStringLiteral("the main window is gone");
        if (!main->isVisible())
            return QStringLiteral("the main window is hidden");
        if (!boxes.isEmpty())
            return QStringLiteral("a message box appeared: ") + boxes.first().text;

        // One popup per group of linked highlights: the forms carry the group's caption and tag.
        std::map<std::pair<QString, int>, int> perGroup;
        for (TForm* form : platform::screen::forms()) {
            // The exact class is compared, so a form derived from TPopupForm is not counted. The
            // count goes up only for popups, since && stops before it for other forms. Hidden
            // popups count too: a second one for the same caption and tag fails even if it is
            // never seen.
            if (form->metaObject() == &TPopupForm::staticMetaObject &&
                ++perGroup[{form->Caption(), form->Tag()}] > 1)
                return QStringLiteral("two popups captioned '%1' with tag %2")
                    .arg(form->Caption())
                    .arg(form->Tag());
        }

        for (TBoardHighlight* h : highlights()) {
            TPopupForm* popup = h->PopupWindow();
            const bool shown = popup && popup->isVisible();
            // The link must agree in both directions. It also means that two highlights cannot
            // hold the same popup, so popups() lists none twice.
            if (popup && popup->Highlight() != h)
                return describe(h) + QStringLiteral("'s popup reports to another highlight");
            if (shown && !h->IsLit())
                return describe(h) + QStringLiteral("'s popup is shown but the ring is not lit");
            // The reverse of the check above, but only for a highlight with CreatePopup() set;
            // another one may be lit with no popup shown.
            if (h->IsLit() && h->CreatePopup() && !shown)
                return describe(h) + QStringLiteral(" is lit but its popup is not shown");
            // Together with the next check: closing on leave is allowed only while the popup is
            // both shown and pinned.
            if (popup && popup->CloseOnLeave() && !shown)
                return describe(h) + QStringLiteral("'s hidden popup still closes on leave");
            if (popup && popup->CloseOnLeave() && !h->IsPinned())
                return describe(h) + QStringLiteral("'s popup closes on leave but is not pinned");
            // resizePopup() asks for sizes up to 40 pixels below these minimums, so this shows
            // whether the constraints held against it.
            if (popup && (popup->Width() < popup->Constraints()->MinWidth() ||
                          popup->Height() < popup->Constraints()->MinHeight()))
                return describe(h) + QStringLiteral("'s popup is smaller than it opened");
            if (popup) {
                // The buttons and the status bar keep to the bottom and the sides.
                const auto* done = qobject_cast<const QWidget*>(
                    platform::findComponent(popup, QStringLiteral("DoneButton")));
                // The status bar takes the last 19 rows and the button ends on the row just above.
                // With a client area of 300 x 200, the button's last row is 180 and the bar covers
                // 181..199. QRect::right() is the last column inside the rectangle, so 293 leaves
                // six columns free.
                const auto* status = popup->PopupStatus();
                if (!done || !status || done->geometry().right() != popup->ClientWidth() - 7 ||
                    done->geometry().bottom() != popup->ClientHeight() - 20 ||
                    status->geometry() !=
                        QRect(0, popup->ClientHeight() - 19, popup->ClientWidth(), 19))
                    return describe(h) + QStringLiteral("'s popup lost its layout");
            }
            // An equality, so it fails in both directions. `shown` is needed in it: with no popup
            // built and no active window both pointers are null, and comparing them alone would
            // call the ring active.
            if (h->IsActive() != (shown && QApplication::activeWindow() == popup))
                return describe(h) + (h->IsActive()
                                          ? QStringLiteral(" shows active while its "
                                                           "popup is not the active window")
                                          : QStringLiteral(" shows inactive while its "
                                                           "popup is the active window"));
        }

        const auto menuEntries = entries();
        // Runs before the loop below, because a highlight without an entry has no pair there and
        // would pass unnoticed.
        if (menuEntries.size() != highlights().size())
            return QStringLiteral("%1 menu entries for %2 highlights")
                .arg(menuEntries.size())
                .arg(highlights().size());
        for (const auto& [entry, h] : menuEntries) {
            TPopupForm* popup = h->PopupWindow();
            const bool pinnedOpen = popup && popup->isVisible() && h->IsPinned();
            // The mark must follow all three facts: the popup is built, it is visible, and its
            // highlight is pinned. The message tests them in the same order, so that a null popup
            // is never asked for its visibility.
            if (entry->Checked() != pinnedOpen)
                return QStringLiteral("entry '%1' is %2 while its popup is %3")
                    .arg(entry->Caption(), entry->Checked() ? "checked" : "unchecked",
                         !popup                ? "not built"
                         : !popup->isVisible() ? "hidden"
                         : h->IsPinned()       ? "shown and pinned"
                                               : "shown, not pinned");
            // The item and its QAction each hold a check state, and the user sees the one of the
            // action, so the two must not drift apart.
            if (entry->action()->isChecked() != entry->Checked())
                return QStringLiteral("entry '%1' shows a check mark that is not its state")
                    .arg(entry->Caption());
        }

        const TDipSwitch* dip = main->DipSwitch1;
        const TComboBox* combo = main->ComboBox1;
        const quint32 value = dip->Value();
        if (value >= 4)
            return QStringLiteral("the switch holds %1").arg(value);
        // Width 2, base 2, padded with zeros: 1 becomes "01" and 2 becomes "10".
        const QString bits = QStringLiteral("%1").arg(value, 2, 2, QLatin1Char('0'));
        if (dip->BinaryValueStr() != bits)
            return QStringLiteral("the switch reads '%1' for value %2")
                .arg(dip->BinaryValueStr())
                .arg(value);
        const int index = combo->ItemIndex();
        // The list may have no item chosen only while the switch holds 3. Otherwise the index
        // equals the value, so index -1 with value 0 fails.
        if (!(index == int(value) || (index == -1 && value == 3)))
            return QStringLiteral("the list's item %1 and the switch's value %2 disagree")
                .arg(index)
                .arg(value);
        if (index >= 0 && combo->currentText() != combo->itemText(index))
            return QStringLiteral("the list shows '%1' for its item %2")
                .arg(combo->currentText())
                .arg(index);
        // With nothing selected the field may hold any text except that of an existing item, which
        // would look like a choice that was never made.
        if (index == -1 && combo->findText(combo->currentText(), Qt::MatchExactly) >= 0)
            return QStringLiteral("the list shows the item '%1' but has none selected")
                .arg(combo->currentText());
        return {};
    }

    void observe() {
        int shown = 0;
        for (TBoardHighlight* h : highlights()) {
            TPopupForm* popup = h->PopupWindow();
            if (!popup || !popup->isVisible())
                continue;
            ++shown;
            // The flags are added as 0 or 1. Popups that are not shown were skipped above, so a
            // pinned highlight with a hidden popup is not counted.
            reached.pinned += h->IsPinned();
            reached.closeOnLeave += popup->CloseOnLeave();
            reached.active += h->IsActive();
        }
        reached.popupShown += shown > 0;
        reached.twoPopupsShown += shown > 1;
        for (const auto& entry : entries())
            reached.checked += entry.first->Checked();
        reached.switchShown += main->DipSwitch1->isVisible();
        // The mask keeps the index within the four counters.
        ++reached.values[main->DipSwitch1->Value() & 3];
        reached.noItem += main->ComboBox1->ItemIndex() == -1;
        reached.help += helpForm() && helpForm()->isVisible();
        reached.support += techForm() && techForm()->isVisible();
    }

    // ---- the events

    void log(const QString& what) {
        // Events log themselves before they act, so that the last line of a failure text is the
        // event that led to it.
        history.push_back(QStringLiteral("#%1 %2").arg(eventNumber).arg(what));
        if (history.size() > 12)
            history.pop_front();
    }

    void moveCursor(Dice& dice) {
        QPoint target;
        QString where;
        // Half of the moves go to a ring, three in ten to a shown popup, one in ten to the board
        // and one in ten anywhere. With no popup shown, 5..7 fall through to the board, which then
        // gets four in ten.
        const int kind = dice.below(10);
        const QList<TPopupForm*> shown = popups(true);
        if (kind < 5) {
            TBoardHighlight* h = dice.pick(highlights());
            target = h->mapToGlobal(dice.inside(h->rect()));
            where = describe(h);
        } else if (kind < 8 && !shown.isEmpty()) {
            TPopupForm* popup = dice.pick(shown);
            const QList<QWidget*> inside = popup->client()->findChildren<QWidget*>();
            // Half of the popup moves aim at one control inside it. The others take a point of the
            // whole frame, so the caption and the borders are met too.
            if (dice.chance(50) && !inside.isEmpty()) {
                QWidget* w = dice.pick(inside);
                // Each widget's rect() is in its own coordinates, while the cursor is placed in
                // global ones.
                target = w->mapToGlobal(dice.inside(w->rect()));
                where = describe(popup) + "/" + describe(w);
            } else {
                target = dice.inside(popup->frameGeometry());
                where = describe(popup);
            }
        } else if (kind < 9) {
            target = dice.inside(main->BoardImage1->rect());
            target = main->BoardImage1->mapToGlobal(target);
            where = QStringLiteral("the board");
        } else {
            // Reaches 20 pixels beyond the 0..799 square on every side, so the cursor can also
            // leave all windows.
            target = dice.inside(QRect(-20, -20, 840, 840));
            where = QStringLiteral("anywhere");
        }
        log(QStringLiteral("move to %1 (%2, %3)").arg(where).arg(target.x()).arg(target.y()));
        if (dice.chance(30)) {
            // The same through QTest, relative to the window under the point if there is one.
            QWidget* under = QApplication::widgetAt(target);
            if (under)
                QTest::mouseMove(under, under->mapFromGlobal(target));
            else
                QCursor::setPos(target);
        } else {
            QCursor::setPos(target);
        }
    }

    // CM_MOUSEENTER or CM_MOUSELEAVE as the platform sends them, with the cursor seam telling
    // the handler where the mouse is.
    void performEnterLeave(Dice& dice) {
        const bool enter = dice.chance(50);
        QObject* target = nullptr;
        const QList<TPopupForm*> all = popups(false);
        // Only a leave can go to a popup, in a quarter of the cases, and hidden popups may be
        // chosen. An enter always goes to a highlight.
        if (!enter && !all.isEmpty() && dice.chance(25))
            target = dice.pick(all);
        else
            target = dice.pick(highlights());
        QPoint cursor = QCursor::pos();
        const QList<TPopupForm*> shown = popups(true);
        // With a popup shown, the reported place is inside one in 40% of cases, a random point in
        // 30% and the real cursor position in the remaining 30%. With none shown, it is an even
        // choice between the last two.
        if (!shown.isEmpty() && dice.chance(40))
            cursor = dice.inside(dice.pick(shown)->frameGeometry());
        else if (dice.chance(50))
            cursor = dice.inside(QRect(0, 0, 800, 800));
        log(QStringLiteral("perform %1 on %2, cursor at (%3, %4)")
                .arg(enter ? "CM_MOUSEENTER" : "CM_MOUSELEAVE", describe(target))
                .arg(cursor.x())
                .arg(cursor.y()));
        // The override covers this single message. It holds its own copy of the point and is
        // emptied straight after, so that later events see the real cursor again.
        platform::screen::setCursorOverride([cursor] { return cursor; });
        platform::perform(target, enter ? platform::CM_MOUSEENTER : platform::CM_MOUSELEAVE, 0, 0);
        platform::screen::setCursorOverride({});
    }

    static Qt::MouseButton anyButton(Dice& dice) {
        // Left is listed twice, so it comes up in half of the presses and the other two in a
        // quarter each.
        static const QList<Qt::MouseButton> buttons{Qt::LeftButton, Qt::LeftButton, Qt::RightButton,
                                                    Qt::MiddleButton};
        return dice.pick(buttons);
    }

    // A press and release of a mouse button on `widget` at `pos`: straight to the widget, or
    // through the window after moving the cursor there; sometimes a double click.
    void press(Dice& dice, QWidget* widget, QPoint pos, const QString& what) {
        const Qt::MouseButton button = anyButton(dice);
        // 0 goes through the window and 1 is a double click, a quarter each; 2 and 3 both mean a
        // direct click.
        const int way = dice.below(4);
        log(QStringLiteral("%1 %2 click on %3 at (%4, %5)")
                .arg(way == 0   ? "window"
                     : way == 1 ? "double"
                                : "direct",
                     buttonName(button), what)
                .arg(pos.x())
                .arg(pos.y()));
        if (way == 0) {
            // Window and global point are taken before the events are processed, because an enter
            // or leave handler may change or destroy what is there. `widget` itself is not touched
            // afterwards.
            QPointer<QWidget> window = widget->window();
            const QPoint global = widget->mapToGlobal(pos);
            // The cursor goes there first, as a real mouse would, with its enter and leave.
            QCursor::setPos(global);
            QCoreApplication::processEvents();
            if (!window || !window->windowHandle())
                return;
            // Sent to the QWindow, so Qt itself finds the widget under the point. If another
            // widget lies over `widget` there, that one gets the click.
            QTest::mouseClick(window->windowHandle(), button, {},
                              window->windowHandle()->mapFromGlobal(global));
        } else if (way == 1) {
            // Any of the four steps may run a handler that destroys the widget, so the guard is
            // tested again before each of the next ones.
            QPointer<QWidget> guard = widget;
            QTest::mousePress(widget, button, {}, pos);
            if (guard)
                QTest::mouseRelease(widget, button, {}, pos);
            if (guard)
                QTest::mouseDClick(widget, button, {}, pos);
            if (guard)
                QTest::mouseRelease(widget, button, {}, pos);
        } else {
            QPointer<QWidget> guard = widget;
            QTest::mousePress(widget, button, {}, pos);
            if (guard)
                QTest::mouseRelease(widget, button, {}, pos);
        }
    }

    void pressRing(Dice& dice) {
        TBoardHighlight* h = dice.pick(highlights());
        press(dice, h, dice.inside(h->rect()), describe(h));
    }

    void pressSwitch(Dice& dice) {
        TDipSwitch* dip = main->DipSwitch1;
        // A hidden switch cannot be clicked, so the turn goes to a ring instead of being lost.
        if (!dip->isVisible()) {
            pressRing(dice);
            return;
        }
        press(dice, dip, dice.inside(dip->rect()), describe(dip));
    }

    void pressBoard(Dice& dice) {
        TBoardImage* board = main->BoardImage1;
        QPoint pos;
        // A place on the picture that no ring covers.
        for (int tries = 0; tries < 20; ++tries) {
            pos = dice.inside(board->rect());
            // childAt() returns null where no visible child lies. After 20 tries the last point is
            // used even if it is covered.
            QWidget* child = board->childAt(pos);
            if (!child)
                break;
        }
        press(dice, board, pos, QStringLiteral("the board"));
    }

    void menuEntry(Dice& dice) {
        QList<TMenuItem*> items;
        for (const auto& entry : entries())
            items.append(entry.first);
        // In 15% of cases the two help entries replace the whole list, since entries() holds only
        // those of the highlights.
        if (dice.chance(15)) {
            items = {main->Howtousethisprogram1, main->TechnicalSupport1};
        }
        TMenuItem* item = dice.pick(items);
        // Read before the trigger, so "(checked)" in the history is the state that the event
        // started from.
        log(QStringLiteral("menu '%1'%2")
                .arg(item->Caption(), item->Checked() ? " (checked)" : ""));
        // Emits the action's signals as a click on the entry would, without opening a menu, whose
        // own event loop would hold up the run.
        item->action()->trigger();
    }

    void popupButton(Dice& dice) {
        const QList<TPopupForm*> shown = popups(true);
        if (shown.isEmpty()) {
            menuEntry(dice);
            return;
        }
        TPopupForm* popup = dice.pick(shown);
        static const QList<const char*> names{"PreviousButton", "NextButton", "DoneButton"};
        const char* name = dice.pick(names);
        auto* button =
            qobject_cast<QPushButton*>(platform::findComponent(popup, QString::fromLatin1(name)));
        // Inside a helper, QVERIFY2 returns only from the helper. The loop in randomEvents()
        // therefore asks currentTestFailed() after each event.
        QVERIFY2(button, name);
        log(QStringLiteral("%1 of %2").arg(QString::fromLatin1(name), describe(popup)));
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // The user drags a popup's frame or caption.
    void resizePopup(Dice& dice) {
        const QList<TPopupForm*> shown = popups(true);
        if (shown.isEmpty())
            return moveCursor(dice);
        TPopupForm* popup = dice.pick(shown);
        if (dice.chance(50)) {
            // Around the smallest size, below it too; bounded, so that painting stays cheap.
            const QSize size(dice.between(popup->Constraints()->MinWidth() - 40, 600),
                             dice.between(popup->Constraints()->MinHeight() - 40, 400));
            log(QStringLiteral("resize %1 to %2 x %3")
                    .arg(describe(popup))
                    .arg(size.width())
                    .arg(size.height()));
            // The two calls follow each other, so the popup passes through a size with the new
            // width and the old height.
            popup->setWidth(size.width());
            popup->setHeight(size.height());
        } else {
            // Gives -50..799 on both axes, so a popup can end up partly outside the screen, and
            // near the far edges almost entirely.
            const QPoint place = dice.inside(QRect(-50, -50, 850, 850));
            log(QStringLiteral("move %1 to (%2, %3)")
                    .arg(describe(popup))
                    .arg(place.x())
                    .arg(place.y()));
            popup->move(place);
        }
    }

    void closeBox(Dice& dice) {
        QList<TForm*> forms;
        // One time in ten the hidden popups are offered as well, so that Close() is also called on
        // a form that is already closed.
        for (TPopupForm* popup : popups(!dice.chance(10)))
            forms.append(popup);
        if (TForm* help = helpForm(); help && help->isVisible())
            forms.append(help);
        if (TForm* tech = techForm(); tech && tech->isVisible())
            forms.append(tech);
        if (forms.isEmpty())
            return idle(dice);
        TForm* form = dice.pick(forms);
        log(QStringLiteral("close box of %1%2")
                .arg(describe(form), form->isVisible() ? "" : " (hidden)"));
        form->Close();
    }

    void supporterButton(Dice& dice) {
        THelpForm* help = helpForm();
        TTechForm* tech = techForm();
        const bool helpShown = help && help->isVisible();
        const bool techShown = tech && tech->isVisible();
        // With both windows shown, Start gets 60% and the support window's Close button 40%. With
        // only the help window shown it is always Start, and no die is rolled.
        if (helpShown && (!techShown || dice.chance(60))) {
            log(QStringLiteral("Start"));
            QTest::mouseClick(help->StartButton, Qt::LeftButton);
        } else if (techShown) {
            log(QStringLiteral("Close of the support window"));
            QTest::mouseClick(tech->CloseButton, Qt::LeftButton);
        } else if (help) {
            // The help window exists but neither window is shown, so it is opened again from the
            // menu. Before it has been created the event only idles.
            log(QStringLiteral("menu 'H&ow to use this program'"));
            main->Howtousethisprogram1->action()->trigger();
        } else {
            idle(dice);
        }
    }

    void key(Dice& dice) {
        static const QList<Qt::Key> keys{
            Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Tab,   Qt::Key_Backtab,
            Qt::Key_Up,     Qt::Key_Down,   Qt::Key_Left,  Qt::Key_Right, Qt::Key_Space};
        const Qt::Key k = dice.pick(keys);
        const QString name = QKeySequence(k).toString();
        const QList<TForm*> windows = visibleWindows();
        if (dice.chance(50) || windows.isEmpty()) {
            // The target falls back from the focus widget to the active window and then to the
            // main window, so there is always one to receive the key.
            QWidget* target = QApplication::focusWidget();
            if (!target)
                target = QApplication::activeWindow();
            if (!target)
                target = main;
            log(QStringLiteral("key %1 to the focus, %2").arg(name, describe(target)));
            QTest::keyClick(target, k);
        } else {
            TForm* window = dice.pick(windows);
            log(QStringLiteral("key %1 to the window %2").arg(name, describe(window)));
            // Goes in through the QWindow, so Qt chooses the receiving widget. A form without a
            // native window has no handle and gets no key.
            if (window->windowHandle())
                QTest::keyClick(window->windowHandle(), k);
        }
    }

    void listChange(Dice& dice) {
        TComboBox* combo = main->ComboBox1;
        if (!combo->isVisible()) {
            pressRing(dice);
            return;
        }
        const int way = dice.below(4);
        if (way == 0) {
            const int index = dice.below(combo->count());
            log(QStringLiteral("list: choose item %1").arg(index));
            // setCurrentIndex() does not emit activated(), which QComboBox keeps for choices made
            // by the user, so the signal is sent by hand to make this look like one.
            combo->setCurrentIndex(index);
            emit combo->activated(index);
        } else if (way == 1) {
            // Through the drop-down list, as the user picks with the keyboard.
            const int steps = dice.below(4);
            const bool accept = dice.chance(75);
            log(QStringLiteral("list: drop down, %1 x Down, %2")
                    .arg(steps)
                    .arg(accept ? "Enter" : "Esc"));
            combo->showPopup();
            QAbstractItemView* view = combo->view();
            // The drop-down may close under the keys, so its visibility is tested before each one.
            for (int i = 0; i < steps && view->isVisible(); ++i)
                QTest::keyClick(view, Qt::Key_Down);
            if (view->isVisible())
                QTest::keyClick(view, accept ? Qt::Key_Return : Qt::Key_Escape);
            // Leaves the list closed whichever way it went, so that an open drop-down does not
            // swallow later events.
            combo->hidePopup();
        } else {
            // Besides full names there are beginnings of them, one in lower case, one that fits no
            // position and an empty text.
            static const QStringList texts{
                QStringLiteral("Position 1"),
                QStringLiteral("Position 3"),
                QStringLiteral("Position 0 (directly on processor board)"),
                QStringLiteral("Position"),
                QStringLiteral("P"),
                QStringLiteral("position 2"),
                QStringLiteral("x"),
                QString()};
            const QString text = dice.pick(texts);
            if (way == 2) {
                log(QStringLiteral("list: type '%1' into the edit field").arg(text));
                QLineEdit* edit = combo->lineEdit();
                // Select all and Backspace empty the field, then the text arrives one key at a
                // time. The handlers see every stage: "P", "Po" and so on up to "Position 1".
                QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(edit, Qt::Key_Backspace);
                QTest::keyClicks(edit, text);
            } else {
                log(QStringLiteral("list: edited text '%1'").arg(text));
                combo->lineEdit()->setText(text);
                // setText() emits textChanged() but not textEdited(), so the latter is sent by
                // hand. Unlike typing, this delivers the whole text in one step.
                emit combo->lineEdit()->textEdited(text);
            }
        }
    }

    void idle(Dice& dice) {
        if (dice.chance(70)) {
            log(QStringLiteral("process events"));
            QCoreApplication::processEvents();
        } else {
            // Of all idle events 70% only process what is queued, 24% wait 0..19 ms and 6% wait
            // 90..130 ms, a range on both sides of the 100 ms timer's period.
            const int ms = dice.chance(80) ? dice.below(20) : dice.between(90, 130);
            log(QStringLiteral("wait %1 ms").arg(ms));
            spin(ms);
        }
    }

    void oneEvent(Dice& dice) {
        struct Kind {
            int weight;
            void (TestRandomEvents::*run)(Dice&);
        };
        // The weights add up to 58, so a weight of 16 means 16 events in 58 on average. Order and
        // weights are part of what a seed means: changing either gives every seed a different run.
        static const QList<Kind> kinds{
            {16, &TestRandomEvents::moveCursor}, {4, &TestRandomEvents::performEnterLeave},
            {6, &TestRandomEvents::pressRing},   {4, &TestRandomEvents::pressSwitch},
            {2, &TestRandomEvents::pressBoard},  {5, &TestRandomEvents::menuEntry},
            {5, &TestRandomEvents::popupButton}, {2, &TestRandomEvents::closeBox},
            {1, &TestRandomEvents::resizePopup}, {2, &TestRandomEvents::supporterButton},
            {4, &TestRandomEvents::key},         {4, &TestRandomEvents::listChange},
            {3, &TestRandomEvents::idle},
        };
        static const int total = [] {
            int sum = 0;
            for (const Kind& kind : kinds)
                sum += kind.weight;
            return sum;
        }();
        int roll = dice.below(total);
        // Walks the table, taking off each weight passed. A roll of 21 is not below 16 and becomes
        // 5, is not below 4 and becomes 1, and is below 6: a ring is pressed. As the roll is below
        // the total, one entry always matches.
        for (const Kind& kind : kinds) {
            if (roll < kind.weight) {
                (this->*kind.run)(dice);
                return;
            }
            roll -= kind.weight;
        }
    }

    QString failure(const QString& problem) const {
        QString text = QStringLiteral("seed %1, event %2: %3\nlast events:")
                           .arg(seed)
                           .arg(eventNumber)
                           .arg(problem);
        for (const QString& line : history)
            text += QStringLiteral("\n  ") + line;
        // The replay asks for just as many events as were run, so the failing event is its last
        // one.
        text += QStringLiteral("\nreplay: SETTINGS_RANDOM_SEED=%1 SETTINGS_RANDOM_EVENTS=%2")
                    .arg(seed)
                    .arg(eventNumber);
        return text;
    }

    bool startMainWindow() {
        QCursor::setPos(RestingCursor);
        // Held without a parent; cleanup() deletes it.
        main = new TMainForm;
        main->Show();
        // Processes events until the condition holds, and returns false if it does not within
        // QtTest's default timeout.
        return QTest::qWaitFor([this] {
            const auto all = highlights();
            // all_of is also true for an empty list, so a window without highlights would pass
            // here. The count of 5 checked in randomEvents() rules that out.
            return std::all_of(all.begin(), all.end(),
                               [](TBoardHighlight* h) { return h->IsPrepared(); });
        });
    }

private slots:
    void initTestCase() {
        seed = seedFromEnvironment();
        eventCount = eventsFromEnvironment();
        // QtTest installs its own handler when it starts; the filter goes in front of it.
        qtHandler = qInstallMessageHandler(dropPlatformNoise);
        qInfo("random events: seed %llu, %d events (SETTINGS_RANDOM_SEED, SETTINGS_RANDOM_EVENTS)",
              static_cast<unsigned long long>(seed), eventCount);
    }

    void cleanupTestCase() { qInstallMessageHandler(qtHandler); }

    void init() {
        // The guard is created before the message box handler is set and outlives the forms, which
        // cleanup() deletes before resetting it.
        seams.emplace();
        boxes.clear();
        history.clear();
        eventNumber = 0;
        // Records the request and answers OK at once, so that a box cannot stop the run to wait
        // for a user. checkInvariants() then reports it.
        platform::setMessageBoxHandler([this](const platform::MessageBoxRequest& r) {
            boxes.append(r);
            return int(platform::IDOK);
        });
    }

    void cleanup() {
        // If an event has already destroyed the window the QPointer is null, and deleting null
        // does nothing.
        delete main;
        // The list is read again on each pass, because deleting one form may take others with it.
        // The loop relies on a form leaving the list when it is destroyed.
        while (!platform::screen::forms().isEmpty())
            delete platform::screen::forms().first();
        seams.reset();
        QCursor::setPos(RestingCursor);
        QVERIFY2(QApplication::topLevelWidgets().isEmpty(), "a window of the test is left over");
    }

    void randomEvents() {
        QVERIFY(startMainWindow());
        QCOMPARE(highlights().size(), 5);
        Dice dice(seed);
        QElapsedTimer clock;
        clock.start();
        for (eventNumber = 1; eventNumber <= eventCount; ++eventNumber) {
            oneEvent(dice);
            // Catches a check that failed inside the event itself, which has only returned from
            // its own function.
            if (QTest::currentTestFailed())
                return;
            // Queued events are delivered before the check, so that the promises are tested on a
            // settled window and not halfway through a change.
            QCoreApplication::processEvents();
            const QString problem = checkInvariants();
            QVERIFY2(problem.isEmpty(), qPrintable(failure(problem)));
            // Only states that passed every check are counted.
            observe();
        }
        qInfo("%d events in %lld ms", eventCount, static_cast<long long>(clock.elapsed()));
        const Reached& r = reached;
        qInfo(
            "events after which there was: a popup shown %d, two or more %d, pinned %d, closing on "
            "leave %d, ring active %d, entries checked %d, switch shown %d, values "
            "%d/%d/%d/%d, no item chosen %d, help shown %d, support shown %d",
            r.popupShown, r.twoPopupsShown, r.pinned, r.closeOnLeave, r.active, r.checked,
            r.switchShown, r.values[0], r.values[1], r.values[2], r.values[3], r.noItem, r.help,
            r.support);
        // A short run (a replay, say) may miss some states; a full one reaches each of them
        // more than a hundred times in every seed tried.
        if (eventCount < 1000)
            return;
        // Pairs each count with the words that the message below uses for it. A new counter in
        // Reached is enforced only once it is listed here.
        const std::pair<const char*, int> states[] = {
            {"a popup shown", r.popupShown},     {"two popups shown", r.twoPopupsShown},
            {"a pinned popup", r.pinned},        {"a popup closing on leave", r.closeOnLeave},
            {"an active ring", r.active},        {"a checked menu entry", r.checked},
            {"the switch shown", r.switchShown}, {"switch value 0", r.values[0]},
            {"switch value 1", r.values[1]},     {"switch value 2", r.values[2]},
            {"switch value 3", r.values[3]},     {"no list item chosen", r.noItem},
            {"the help window shown", r.help},   {"the support window shown", r.support},
        };
        for (const auto& [state, count] : states) {
            QVERIFY2(count > 0, qPrintable(QStringLiteral("seed %1, %2 events: never reached %3")
                                               .arg(seed)
                                               .arg(eventCount)
                                               .arg(QLatin1String(state))));
        }
    }
};

int main(int argc, char** argv) {
    // Written out because QTEST_MAIN would create a plain QApplication, while the forms here run
    // under a TApplication. It must exist before any widget does.
    TApplication app(argc, argv);
    TestRandomEvents test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_randomevents.moc"
