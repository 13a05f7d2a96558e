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
#include "TPopupForm.h"
#include "TRadioPanel.h"
#include "seamguard.h"
#include "template.h"

#include <QAccessible>
#include <QCursor>
#include <QtTest>
#include <optional>

namespace {

// Away from every window the test shows, so that no real enter or leave event reaches a ring.
const QPoint RestingCursor(3, 796);

// What the observer saw of one event; the events themselves live on the sender's stack.
struct Announcement {
    QObject* object;
    QAccessible::Event type;
    QAccessible::State changed;
    QString value;
};

QList<Announcement> announcements;

void record(QAccessibleEvent* event) {
    Announcement a{event->object(), event->type(), {}, {}};
    if (event->type() == QAccessible::StateChanged)
        a.changed = static_cast<QAccessibleStateChangeEvent*>(event)->changedStates();
    else if (event->type() == QAccessible::ValueChanged)
        a.value = static_cast<QAccessibleValueChangeEvent*>(event)->value().toString();
    announcements.append(a);
}

QList<Announcement> about(const QObject* object, QAccessible::Event type) {
    QList<Announcement> result;
    for (const Announcement& a : std::as_const(announcements)) {
        if (a.object == object && a.type == type)
            result.append(a);
    }
    return result;
}

bool popupShown(const TBoardHighlight* h) {
    return h->PopupWindow() && h->PopupWindow()->isVisible();
}

} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT

    std::optional<fixture::SeamGuard> seams;

    QPointer<TMainForm> form;

    static QAccessibleInterface* of(QObject* object) {
        return QAccessible::queryAccessibleInterface(object);
    }

private slots:
    void init() {
        seams.emplace();
        platform::setAccessibilityObserver(record);
        QCursor::setPos(RestingCursor);
        platform::setMessageBoxHandler(
            [](const platform::MessageBoxRequest&) { return int(platform::IDOK); });
        form = new TMainForm;
        // The supporter's windows play no part here.
        TApplication::setOnIdle({});
        form->Show();
        QVERIFY(QTest::qWaitFor([this] {
            const auto rings = form->BoardImage1->findChildren<TBoardHighlight*>();
            return form->BoardImage1->DesignPositionSaved() &&
                   std::all_of(rings.begin(), rings.end(),
                               [](const TBoardHighlight* h) { return h->IsPrepared(); });
        }));
        announcements.clear();
    }

    void cleanup() {
        delete form;
        for (;;) {
            const QList<TForm*> forms = platform::screen::forms();
            if (forms.isEmpty())
                break;
            delete forms.first();
        }
        seams.reset();
        QVERIFY2(QApplication::topLevelWidgets().isEmpty(), "a window of the test is left over");
    }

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
        QVERIFY(popupShown(h));
        QVERIFY(h->IsPinned());
        QAccessible::State s = iface->state();
        QVERIFY(s.checked && s.hotTracked && s.expanded && !s.collapsed);
        const auto states = about(h, QAccessible::StateChanged);
        QVERIFY(std::any_of(states.begin(), states.end(),
                            [](const Announcement& a) { return a.changed.checked; }));
        QVERIFY(std::any_of(states.begin(), states.end(),
                            [](const Announcement& a) { return a.changed.hotTracked; }));

        announcements.clear();
        actions->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(!popupShown(h));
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
        actions->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(!h->PopupWindow());
        QVERIFY(of(h)->state().disabled);
    }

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

        form->ComboBox1->setItemIndex(position);
        form->ComboBox1Change(form->ComboBox1);
        QCOMPARE(iface->text(QAccessible::Value), value);
        QCOMPARE(iface->text(QAccessible::Description), description);
        const auto changes = about(dip, QAccessible::ValueChanged);
        QCOMPARE(changes.size(), 1);
        QCOMPARE(changes.first().value, value);

        // The same setting again changes nothing and announces nothing.
        form->ComboBox1Change(form->ComboBox1);
        dip->setBinaryValueStr(value);
        QCOMPARE(about(dip, QAccessible::ValueChanged).size(), 1);
    }

    // Fewer switches drop the high bits; the new row of levers is announced.
    void switchCountChangeIsAnnounced() {
        TDipSwitch* dip = form->DipSwitch1;
        dip->setValue(3);
        announcements.clear();
        dip->setNumSwitches(1);
        const auto changes = about(dip, QAccessible::ValueChanged);
        QCOMPARE(changes.size(), 1);
        QCOMPARE(changes.first().value, QString("1"));
    }
};

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
