// The real main window with the keyboard alone: the rings take the focus in walk-through order,
// Return or Space opens and pins a ring's popup, the popup's controls follow one another on
// Tab, Escape closes the popup and gives the focus back to its ring, and the focus never stays
// on a hidden window.
#include "Component.h"
#include "Dialogs.h"
#include "Messages.h"
#include "Screen.h"
#include "TApplication.h"
#include "TBoardHighlight.h"
#include "TBoardImage.h"
#include "TComboBox.h"
#include "TMenuItem.h"
#include "TPopupForm.h"
#include "TRadioPanel.h"
#include "seamguard.h"
#include "template.h"
#include "windowfixture.h"

#include <QComboBox>
#include <QCursor>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>
#include <optional>

namespace {

// Away from every window the test shows, so that no real enter or leave event reaches a ring.
const QPoint RestingCursor(3, 796);

// The rings in the order of the menus: "&Settings" first, then "&Options".
const QStringList WalkOrder{"dipSwitchHighlight", "PCI104Highlight", "PC104Highlight",
                            "header1highlight", "header2highlight"};

bool popupShown(const TBoardHighlight* h) {
    return h->PopupWindow() && h->PopupWindow()->isVisible();
}

// The name of the control that has the focus, its combo box's for the editor of one.
QString focusName() {
    QWidget* focused = QApplication::focusWidget();
    if (!focused)
        return QStringLiteral("(none)");
    if (auto* combo = qobject_cast<QComboBox*>(focused->parentWidget());
        combo && static_cast<QWidget*>(combo->lineEdit()) == focused)
        return combo->objectName();
    return focused->objectName();
}

// The focus is nowhere or in a shown window.
bool focusOnShownWindow() {
    QWidget* focused = QApplication::focusWidget();
    return !focused || focused->window()->isVisible();
}

} // namespace

class TestKeyboard : public QObject {
    Q_OBJECT

    std::optional<fixture::SeamGuard> seams;
    QPointer<TMainForm> form;

    TBoardHighlight* ring(const QString& name) const {
        return form->BoardImage1->findChild<TBoardHighlight*>(name);
    }

    // How many of the rings' menu entries are checked.
    int checkedEntries() const {
        int checked = 0;
        for (const char* name :
             {"DipSwitches1", "PCI104Connector1", "PC104Connector1", "Header11", "Header21"}) {
            auto* entry = qobject_cast<TMenuItem*>(platform::findComponent(form, name));
            if (!entry)
                return -1;
            checked += entry->Checked() ? 1 : 0;
        }
        return checked;
    }

    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* target = QApplication::focusWidget();
        QVERIFY2(target, "no control has the focus");
        QTest::keyClick(target, key, modifiers);
    }

    // Tabs to `name` from the first ring, as a person would.
    void tabTo(const QString& name) {
        QTRY_COMPARE(focusName(), QString("dipSwitchHighlight"));
        for (int i = 0; i < WalkOrder.size() && focusName() != name; ++i)
            press(Qt::Key_Tab);
        QCOMPARE(focusName(), name);
    }

    void openByKeyboard(const QString& name) {
        tabTo(name);
        press(Qt::Key_Return);
        TBoardHighlight* h = ring(name);
        QVERIFY(popupShown(h));
        QTRY_VERIFY(h->PopupWindow()->isActiveWindow());
    }

private slots:
    void init() {
        seams.emplace();
        QCursor::setPos(RestingCursor);
        platform::setMessageBoxHandler(
            [](const platform::MessageBoxRequest&) { return int(platform::IDOK); });
        form = new TMainForm;
        TApplication::setOnIdle({});
        form->Show();
        QVERIFY(QTest::qWaitForWindowActive(form));
        QVERIFY(QTest::qWaitFor([this] {
            const auto rings = form->BoardImage1->findChildren<TBoardHighlight*>();
            return std::all_of(rings.begin(), rings.end(),
                               [](const TBoardHighlight* h) { return h->IsPrepared(); });
        }));
    }

    void cleanup() {
        delete form;
        fixture::deleteAllForms();
        seams.reset();
        QVERIFY2(QApplication::topLevelWidgets().isEmpty(), "a window of the test is left over");
    }

    void walkOrderFollowsTheMenus() {
        QStringList names;
        for (const TBoardHighlight* h : form->BoardImage1->ringsInWalkOrder())
            names << h->objectName();
        QCOMPARE(names, WalkOrder);
    }

    // From the first ring, each key moves one ring on or back in walk-through order and wraps
    // around at both ends.
    void keysMoveBetweenRings_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("step");
        QTest::newRow("Tab") << int(Qt::Key_Tab) << int(Qt::NoModifier) << 1;
        QTest::newRow("Shift+Tab") << int(Qt::Key_Tab) << int(Qt::ShiftModifier) << -1;
        QTest::newRow("Backtab") << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << -1;
        QTest::newRow("Right") << int(Qt::Key_Right) << int(Qt::NoModifier) << 1;
        QTest::newRow("Down") << int(Qt::Key_Down) << int(Qt::NoModifier) << 1;
        QTest::newRow("Left") << int(Qt::Key_Left) << int(Qt::NoModifier) << -1;
        QTest::newRow("Up") << int(Qt::Key_Up) << int(Qt::NoModifier) << -1;
    }

    void keysMoveBetweenRings() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, step);
        // The window's first focus is the first ring, without a mark until a key is used.
        QTRY_COMPARE(focusName(), WalkOrder.first());
        QVERIFY(!ring(WalkOrder.first())->focusMarkShown());
        const qsizetype count = WalkOrder.size();
        for (qsizetype n = 1; n <= count; ++n) {
            press(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
            const QString expected = WalkOrder[((step * n) % count + count) % count];
            QCOMPARE(focusName(), expected);
            QVERIFY(ring(expected)->focusMarkShown());
        }
        // Moving the focus opens nothing.
        for (const QString& name : WalkOrder)
            QVERIFY(!ring(name)->PopupWindow());
    }

    void disabledRingsArePassedOver() {
        ring("PCI104Highlight")->setEnabled(false);
        QTRY_COMPARE(focusName(), QString("dipSwitchHighlight"));
        press(Qt::Key_Right);
        QCOMPARE(focusName(), QString("PC104Highlight"));
        press(Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(focusName(), QString("dipSwitchHighlight"));
    }

    // The focus mark differs from every picture of the ring; it goes with the focus.
    void focusMarkIsItsOwn() {
        TBoardHighlight* h = ring("PCI104Highlight");
        const QImage before = h->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(before, h->RestBitmap().convertToFormat(QImage::Format_RGB32));
        tabTo("PCI104Highlight");
        QVERIFY(h->focusMarkShown());
        const QImage marked = h->grab().toImage().convertToFormat(QImage::Format_RGB32);
        for (const QImage& picture : {h->RestBitmap(), h->LitBitmap(), h->GlowBitmap()})
            QVERIFY(marked != picture.convertToFormat(QImage::Format_RGB32));
        // The mark runs along the edge; the ring inside is the picture as it was.
        QCOMPARE(marked.copy(3, 3, marked.width() - 6, marked.height() - 6),
                 before.copy(3, 3, before.width() - 6, before.height() - 6));
        press(Qt::Key_Tab);
        QVERIFY(!h->focusMarkShown());
        QCOMPARE(h->grab().toImage().convertToFormat(QImage::Format_RGB32), before);
    }

    // Return, Enter and Space do what a click does: light the ring, open and pin its popup,
    // check its entry and make the popup the active window.
    void pressOpensAndPins_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("key");
        QTest::newRow("DIP switch, Return") << "dipSwitchHighlight" << int(Qt::Key_Return);
        QTest::newRow("DIP switch, Space") << "dipSwitchHighlight" << int(Qt::Key_Space);
        QTest::newRow("Header 2, Enter") << "header2highlight" << int(Qt::Key_Enter);
        QTest::newRow("PC/104, Space") << "PC104Highlight" << int(Qt::Key_Space);
    }

    void pressOpensAndPins() {
        QFETCH(QString, name);
        QFETCH(int, key);
        TBoardHighlight* h = ring(name);
        tabTo(name);
        press(Qt::Key(key));
        QVERIFY(popupShown(h));
        QVERIFY(h->IsPinned());
        QVERIFY(h->IsLit());
        QTRY_VERIFY(h->PopupWindow()->isActiveWindow());
        QTRY_VERIFY(h->IsActive());
        QCOMPARE(QApplication::focusWidget()->window(), h->PopupWindow());
        QCOMPARE(checkedEntries(), 1);
        // A second press never unpins.
        form->activateWindow();
        QTRY_VERIFY(form->isActiveWindow());
        QCOMPARE(focusName(), name);
        press(Qt::Key(key));
        QVERIFY(popupShown(h));
        QVERIFY(h->IsPinned());
        QTRY_VERIFY(h->PopupWindow()->isActiveWindow());
    }

    // In a popup Tab goes through the panel's controls, then Previous, Next, Done and the
    // read-only text, and around again; Shift+Tab goes back.
    void popupTabOrder_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("forward");
        QTest::addColumn<QStringList>("order");
        const QStringList dip{"ComboBox1",  "PreviousButton", "NextButton",
                              "DoneButton", "StatusMemo",     "ComboBox1"};
        const QStringList text{"PreviousButton", "NextButton", "DoneButton", "StatusMemo",
                               "PreviousButton"};
        QTest::newRow("DIP switch, Tab") << "dipSwitchHighlight" << true << dip;
        QTest::newRow("PCI/104, Tab") << "PCI104Highlight" << true << text;
        QStringList back = dip.mid(0, dip.size() - 1);
        std::reverse(back.begin(), back.end());
        back.append(back.first());
        QTest::newRow("DIP switch, Shift+Tab") << "dipSwitchHighlight" << false << back;
    }

    void popupTabOrder() {
        QFETCH(QString, name);
        QFETCH(bool, forward);
        QFETCH(QStringList, order);
        openByKeyboard(name);
        TPopupForm* popup = ring(name)->PopupWindow();
        // The popup opens with the focus on its panel.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(ring(name)->RadioPanel()));
        if (!forward) {
            // Into the cycle first, at its first control.
            press(Qt::Key_Tab);
        }
        for (const QString& expected : order) {
            press(Qt::Key_Tab, forward ? Qt::NoModifier : Qt::ShiftModifier);
            QCOMPARE(focusName(), expected);
            QCOMPARE(QApplication::focusWidget()->window(), popup);
        }
    }

    // Escape closes the popup as Done does, wherever the focus is in it, and gives the focus
    // back to the ring, with its mark.
    void escapeClosesAndReturnsFocus_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("tabs");
        QTest::newRow("DIP switch, from the panel") << "dipSwitchHighlight" << 0;
        QTest::newRow("DIP switch, from the list") << "dipSwitchHighlight" << 1;
        QTest::newRow("DIP switch, from Next") << "dipSwitchHighlight" << 3;
        QTest::newRow("DIP switch, from the text") << "dipSwitchHighlight" << 5;
        QTest::newRow("Header 1, from Done") << "header1highlight" << 3;
    }

    void escapeClosesAndReturnsFocus() {
        QFETCH(QString, name);
        QFETCH(int, tabs);
        TBoardHighlight* h = ring(name);
        openByKeyboard(name);
        for (int i = 0; i < tabs; ++i)
            press(Qt::Key_Tab);
        press(Qt::Key_Escape);
        QVERIFY(!popupShown(h));
        QVERIFY(!h->IsLit());
        QCOMPARE(checkedEntries(), 0);
        QTRY_VERIFY(form->isActiveWindow());
        QTRY_COMPARE(focusName(), name);
        QVERIFY(h->focusMarkShown());
        QVERIFY(focusOnShownWindow());
    }

    // Previous and Next take the focus along: the next popup is active, and closing it gives
    // the focus to its own ring. The help window's Start does the same for the first ring.
    void walkThroughMovesFocus_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("to");
        QTest::newRow("Next") << "PCI104Highlight"
                              << "NextButton"
                              << "PC104Highlight";
        QTest::newRow("Previous, around") << "PCI104Highlight"
                                          << "PreviousButton"
                                          << "header2highlight";
        QTest::newRow("Next, alone under its heading") << "dipSwitchHighlight"
                                                       << "NextButton"
                                                       << "dipSwitchHighlight";
    }

    void walkThroughMovesFocus() {
        QFETCH(QString, from);
        QFETCH(QString, button);
        QFETCH(QString, to);
        openByKeyboard(from);
        auto* pressed = ring(from)->PopupWindow()->findChild<QPushButton*>(button);
        QVERIFY(pressed);
        pressed->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Space);
        TBoardHighlight* next = ring(to);
        QVERIFY(popupShown(next));
        if (to != from)
            QVERIFY(!popupShown(ring(from)));
        QTRY_VERIFY(next->PopupWindow()->isActiveWindow());
        QCOMPARE(form->focusWidget(), static_cast<QWidget*>(next));
        QVERIFY(focusOnShownWindow());
        press(Qt::Key_Escape);
        QVERIFY(!popupShown(next));
        QTRY_COMPARE(focusName(), to);
        QVERIFY(next->focusMarkShown());
    }

    void startOfTheWalkThroughTakesFocus() {
        platform::perform(form->BoardImage1, platform::WM_STARTWALKTHROUGH, 0, 0);
        TBoardHighlight* first = form->dipSwitchHighlight;
        QVERIFY(popupShown(first));
        QCOMPARE(form->focusWidget(), static_cast<QWidget*>(first));
        press(Qt::Key_Escape);
        QTRY_COMPARE(focusName(), first->objectName());
    }

    // However a popup closes, the focus is not left on it.
    void focusNeverOnHiddenWindow_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Escape") << "Escape";
        QTest::newRow("Space on Done") << "Done";
        QTest::newRow("Space on Next") << "Next";
        QTest::newRow("menu entry") << "entry";
        QTest::newRow("close box") << "close";
    }

    void focusNeverOnHiddenWindow() {
        QFETCH(QString, how);
        TBoardHighlight* h = ring("PCI104Highlight");
        openByKeyboard("PCI104Highlight");
        TPopupForm* popup = h->PopupWindow();
        if (how == "Escape") {
            press(Qt::Key_Escape);
        } else if (how == "Done" || how == "Next") {
            popup->findChild<QPushButton*>(how + "Button")->setFocus(Qt::TabFocusReason);
            press(Qt::Key_Space);
        } else if (how == "entry") {
            auto* entry =
                qobject_cast<TMenuItem*>(platform::findComponent(form, "PCI104Connector1"));
            QVERIFY(entry);
            entry->Click();
        } else {
            popup->close();
        }
        QVERIFY(!popup->isVisible());
        QTRY_VERIFY(focusOnShownWindow());
        QTRY_VERIFY(QApplication::activeWindow() && QApplication::activeWindow()->isVisible());
    }
};

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
