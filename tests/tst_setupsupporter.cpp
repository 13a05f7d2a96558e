// The setup supporter itself: its properties, the one-time build at the first idle moment,
// the header text, and the timer that shows the help once.
#include "Align.h"
#include "Component.h"
#include "Dialogs.h"
#include "Messages.h"
#include "PublishedProperties.h"
#include "Screen.h"
#include "TApplication.h"
#include "THelpForm.h"
#include "TMainMenu.h"
#include "TMenuItem.h"
#include "TSetupSupporter.h"
#include "supporterfixture.h"

#include <QLabel>
#include <QMetaProperty>
#include <QtTest>

namespace {

// Counts the components of the owner that carry this name instead of stopping at the first match,
// so that a window built twice shows up as 2 where the tests expect 1.
int componentsNamed(const QObject* owner, const QString& name) {
    int n = 0;
    for (QObject* c : platform::components(owner))
        n += c->objectName() == name ? 1 : 0;
    return n;
}

} // namespace

// Handlers of the shapes the supporter calls its events with.
class SupporterHandlers : public QObject {
    Q_OBJECT
public slots:
    // These slots can return nothing useful, because the test looks them up by signature and does
    // not call them. Changing a parameter list here changes which events the slot fits.
    QString card(QObject*, int) { return {}; }
    QString calib(QObject*, quint8, bool*) { return {}; }
    void notify(QObject*) {}
};

using fixture::CardHost;
using fixture::spinUntil;

// The fixture base holds the state the tests share: the host window main, the supporter sup and
// the recorded message boxes. Most tests set up the supporter first, then run its build either
// directly or through the application's idle hook, and look at the result.
class TestSetupSupporter : public QObject, private fixture::SupporterWindow {
    Q_OBJECT
private slots:
    // A form binds each event only to a handler that takes what the supporter passes.
    void formsBindEventsToHandlersOfTheirShape_data() {
        // Each event is paired with a handler of its own shape and, for three of them, also with
        // one of another shape. The third column is the answer expected from the typed lookup.
        QTest::addColumn<QByteArray>("event");
        QTest::addColumn<QByteArray>("handler");
        QTest::addColumn<bool>("fits");
        QTest::newRow("card text") << QByteArray("OnGetCardString") << QByteArray("card") << true;
        QTest::newRow("card text, notify handler")
            << QByteArray("OnGetCardString") << QByteArray("notify") << false;
        QTest::newRow("reading") << QByteArray("OnGetCalibString") << QByteArray("calib") << true;
        QTest::newRow("reading, card handler")
            << QByteArray("OnGetCalibString") << QByteArray("card") << false;
        QTest::newRow("begin") << QByteArray("OnBeginCalib") << QByteArray("notify") << true;
        QTest::newRow("begin, card handler")
            << QByteArray("OnBeginCalib") << QByteArray("card") << false;
        QTest::newRow("start button")
            << QByteArray("OnStartButtonClick") << QByteArray("notify") << true;
    }

    void formsBindEventsToHandlersOfTheirShape() {
        QFETCH(QByteArray, event);
        QFETCH(QByteArray, handler);
        QFETCH(bool, fits);
        const QMetaObject& meta = TSetupSupporter::staticMetaObject;
        const QMetaProperty property = meta.property(meta.indexOfProperty(event.constData()));
        SupporterHandlers handlers;
        // The lookup by name alone must succeed first. Otherwise a misspelt slot would also give
        // false below, and the rows that expect a mismatch would pass for the wrong reason.
        QVERIFY(formio::findHandler(&handlers, handler));
        QCOMPARE(formio::findHandler(&handlers, handler, formio::handlerType(property)), fits);
    }

    // Qt Test calls this before each test function and each data row, so no supporter or window
    // state carries over from one row to the next.
    void init() {
        setUp();
        QCOMPARE(platform::screen::mainForm(), main);
    }

    // Runs after each row, even a failed one. A top-level window that survives the teardown would
    // disturb the following tests, so it is reported at the row that left it.
    void cleanup() {
        tearDown();
        QVERIFY2(QApplication::topLevelWidgets().isEmpty(), "a window of the test is left over");
    }

    void publishedPropertiesInOrderWithTheirStartValues() {
        // Made directly and not through the fixture, so the values checked below are those the
        // constructor gives.
        TSetupSupporter s;
        const QMetaObject* meta = s.metaObject();
        // The published names are one string separated by spaces. Splitting it keeps their order,
        // and the list comparison fails on a changed order as well as on a missing name.
        const QByteArray published = meta->classInfo(meta->indexOfClassInfo("Published")).value();
        const QList<QByteArray> names = published.split(' ');
        QCOMPARE(names,
                 QList<QByteArray>({"CompanyName", "CardNameA", "CardNameB", "UseCardNameB",
                                    "CallHow", "MultiPort", "Channels", "ChangeButtons", "bSeries",
                                    "OnBeginCalib", "OnGetCardString", "OnGetCalibString",
                                    "OnStopButtonClick", "OnStartButtonClick"}));
        // Class info is plain text that moc does not check against the properties, so each name is
        // looked up to prove that a real property stands behind it.
        for (const QByteArray& name : names)
            QVERIFY2(meta->indexOfProperty(name) >= 0, name.constData());
        // The declared type is checked on its own, because the value comparison below goes through
        // a QVariant conversion and would accept an int property holding 8 too.
        QCOMPARE(meta->property(meta->indexOfProperty("Channels")).metaType(),
                 QMetaType::fromType<quint8>());
        QCOMPARE(s.property("Channels").value<quint8>(), quint8(8));
        QCOMPARE(s.property("UseCardNameB").toBool(), false);
        QCOMPARE(s.property("MultiPort").toBool(), false);
        QCOMPARE(s.property("ChangeButtons").toBool(), true);
        QCOMPARE(s.property("bSeries").toBool(), true);
        QVERIFY(s.CompanyName().isEmpty() && s.CardNameA().isEmpty() && s.CallHow().isEmpty());
        QVERIFY(!s.OnGetCardString().assigned() && !s.OnBeginCalib().assigned());
        QVERIFY(!s.Calibrating());
        QVERIFY(!s.isHelpPending());
        QVERIFY(!s.isTimerActive());
        QVERIFY(!s.HelpForm() && !s.TechForm() && !s.PCIForm() && !s.HeaderLabel());
    }

    void buildsOnlyAtTheFirstIdleMoment() {
        makeSupporter();
        QVERIFY(!sup->HeaderLabel());
        // The supporter is captured by value as a pointer, and the hook is expected to be taken
        // off by AppIdle itself. The wait below ends only when that has happened.
        TApplication::setOnIdle([s = sup](QObject* a, bool& d) { s->AppIdle(a, d); });
        QVERIFY(spinUntil([] { return !TApplication::hasOnIdle(); }));
        QVERIFY(sup->HeaderLabel());
        QCOMPARE(sup->HeaderLabel()->text(), QString("TQ-SERIO-X Series Settings Program"));
        QVERIFY(sup->HelpForm() && sup->TechForm());
        // No card text handler is assigned here, and without one this third window is not made.
        QVERIFY(!sup->PCIForm());
        // The main window's "&File" menu keeps only "&Exit".
        TMenuItem* file = main->Menu()->Items()->Items(0);
        QCOMPARE(file->Count(), 1);
        QCOMPARE(file->Items(0)->Caption(), QString("&Exit"));
        // Later idle moments build nothing more.
        QVERIFY(spinUntil([this] { return sup->HelpForm()->isVisible(); }));
        // Waiting for the help and then for the timer to stop lets the event loop run on past the
        // build, so a repeated build would have had its chance before the counts are taken.
        QVERIFY(spinUntil([this] { return !sup->isTimerActive(); }));
        QCOMPARE(componentsNamed(main, "HeaderLabel"), 1);
        QCOMPARE(componentsNamed(main, "HelpForm"), 1);
        QCOMPARE(componentsNamed(main, "TechForm"), 1);
        QVERIFY(boxes.isEmpty());
    }

    void headerLabelIsATitleAcrossTheMainWindow() {
        makeSupporter();
        build();
        QLabel* label = sup->HeaderLabel();
        QCOMPARE(label->objectName(), QString("HeaderLabel"));
        // Owner and parent differ on purpose: the form owns the label as a component, while the
        // label sits as a widget inside the form's client area.
        QCOMPARE(platform::owner(label), main);
        QCOMPARE(label->parentWidget(), main->client());
        QCOMPARE(platform::align(label), platform::alTop);
        // The alignment value also carries vertical flags, so only the horizontal part is
        // compared.
        QCOMPARE(label->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        QCOMPARE(label->font().family(), QString("Tahoma"));
        QCOMPARE(label->font().pixelSize(), 24);
        QVERIFY(label->font().bold());
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(0, 0, 0));
        main->show();
        // The layout may settle only after the window is shown, so the position is polled. The
        // width is read afterwards, when the label has been stretched.
        QTRY_COMPARE(label->geometry().topLeft(), QPoint(0, 0));
        QCOMPARE(label->width(), main->ClientWidth());
        QVERIFY(label->height() > 0);
    }

    void headerText_data() {
        QTest::addColumn<bool>("useCardNameB");
        QTest::addColumn<bool>("series");
        QTest::addColumn<bool>("cardList");
        QTest::addColumn<int>("cards");
        QTest::addColumn<QString>("header");
        // The card count matters only with a card list: this row has 0 cards and still gets the
        // found text, while the same 0 with a list gives the text for no card. The last row shows
        // that a negative count also means none.
        QTest::newRow("found, series")
            << false << true << false << 0 << "TQ-SERIO-X Series Settings Program";
        QTest::newRow("found") << false << false << false << 0 << "TQ-SERIO-X Settings Program";
        QTest::newRow("card name B")
            << true << true << false << 0 << "TQ-OTHER Series Settings Program";
        QTest::newRow("listed card, series")
            << false << true << true << 1 << "TQ-SERIO-X Series Settings Program";
        QTest::newRow("no card, series")
            << false << true << true << 0 << "No TQ-SERIO-X Series Card Found";
        QTest::newRow("no card") << false << false << true << 0 << "No TQ-SERIO-X Found";
        QTest::newRow("no card, name B")
            << true << true << true << -1 << "No TQ-OTHER Series Card Found";
    }

    void headerText() {
        QFETCH(bool, useCardNameB);
        QFETCH(bool, series);
        QFETCH(bool, cardList);
        QFETCH(int, cards);
        QFETCH(QString, header);
        makeSupporter();
        sup->setUseCardNameB(useCardNameB);
        sup->setbSeries(series);
        CardHost host;
        host.texts = {"card 0"};
        if (cardList)
            sup->setOnGetCardString(TEvent(&host, "cardString"));
        // The count source belongs to the class and not to one supporter. It has to be in place
        // before the build, which is when the header text is chosen.
        TSetupSupporter::setCardCountSource([cards] { return std::optional<int>(cards); });
        build();
        QCOMPARE(sup->HeaderLabel()->text(), header);
        QCOMPARE(bool(sup->PCIForm()), cardList);
    }

    void cardNameIsTakenWhenTheWindowsAreBuilt() {
        makeSupporter();
        build();
        // Set after the build, so the label keeps the old name. Code that wants another name in
        // the header must set it before the first idle moment.
        sup->setCardNameA("Changed");
        QCOMPARE(sup->HeaderLabel()->text(), QString("TQ-SERIO-X Series Settings Program"));
    }

    void designModeBuildsNothing() {
        makeSupporter();
        // The design flag must be set before the idle hook runs, since AppIdle is where the build
        // would happen.
        platform::setComponentState(sup, platform::csDesigning, true);
        TApplication::setOnIdle([s = sup](QObject* a, bool& d) { s->AppIdle(a, d); });
        // The hook comes off in design mode as well, although nothing is built. That makes its
        // absence a usable signal that AppIdle has run.
        QVERIFY(spinUntil([] { return !TApplication::hasOnIdle(); }));
        QVERIFY(!sup->HeaderLabel());
        QVERIFY(!sup->HelpForm() && !sup->TechForm() && !sup->PCIForm());
        QCOMPARE(componentsNamed(main, "HeaderLabel"), 0);
        QVERIFY(!sup->isHelpPending());
        QVERIFY(!sup->isTimerActive());
    }

    void helpIsShownOnceByTheTimer() {
        makeSupporter();
        build();
        THelpForm* help = sup->HelpForm();
        QVERIFY(!help->isVisible());
        QVERIFY(sup->isHelpPending());
        QVERIFY(sup->isTimerActive());
        QTRY_VERIFY(help->isVisible());
        QVERIFY(!sup->isHelpPending());
        QVERIFY(!sup->isTimerActive());
        QVERIFY(boxes.isEmpty());
    }

    void anyTimerNumberIsATick() {
        makeSupporter();
        build();
        // The message starts with a result of 99, so finding 0 afterwards proves that the handler
        // wrote it. Being one above the timer message, it must not count as a tick.
        platform::TMessage other{platform::WM_TIMER + 1, 1, 0, 99};
        sup->TimerWndProc(other);
        QCOMPARE(other.result, 0);
        QVERIFY(!sup->HelpForm()->isVisible());
        QVERIFY(sup->isHelpPending());
        // The timer number 7 is arbitrary. The first real tick shows the help, clears the pending
        // mark and stops the timer.
        platform::TMessage tick{platform::WM_TIMER, 7, 0, 0};
        sup->TimerWndProc(tick);
        QVERIFY(sup->HelpForm()->isVisible());
        QVERIFY(!sup->isHelpPending());
        QVERIFY(!sup->isTimerActive());
    }

    void refusedTimerIsReportedAndTheHelpWaitsForTheMenu() {
        makeSupporter();
        // The gate decides whether a timer may be had, and returning false acts out a system that
        // has run out of them.
        TSetupSupporter::setTimerGate([] { return false; });
        TApplication::setOnIdle([s = sup](QObject* a, bool& d) { s->AppIdle(a, d); });
        // AppIdle throws in this case, as the next test shows by calling it directly. Called from
        // the idle loop, the same text arrives as a message box.
        QVERIFY(spinUntil([this] { return !boxes.isEmpty(); }));
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].text, QString("Not enough timers available"));
        QVERIFY(boxes[0].flags & platform::MB_ICONERROR);
        // The hook has to be gone even though the build ended in an exception, or each further
        // idle moment would call AppIdle again.
        QVERIFY(!TApplication::hasOnIdle());
        // Everything was built; only the timer is missing.
        QCOMPARE(sup->HeaderLabel()->text(), QString("TQ-SERIO-X Series Settings Program"));
        QVERIFY(sup->HelpForm() && sup->TechForm());
        QVERIFY(sup->isHelpPending());
        QVERIFY(!sup->isTimerActive());
        QVERIFY(!sup->HelpForm()->isVisible());
    }

    void refusedTimerRaisesOutOfResources() {
        makeSupporter();
        TSetupSupporter::setTimerGate([] { return false; });
        bool done = true;
        try {
            // Called directly and not through the idle loop, so the exception reaches the test
            // with its type and text intact.
            sup->AppIdle(qApp, done);
            QFAIL("no exception");
        } catch (const EOutOfResources& e) {
            QCOMPARE(QString(e.what()), QString("Not enough timers available"));
        }
        // The flag went in as true and must still be true after the exception.
        QVERIFY(done);
    }

    void beginCalibHandlerLeavesAnIdleTimerOff() {
        makeSupporter();
        CardHost host;
        sup->setOnBeginCalib(TEvent(&host, "beginCalib"));
        QVERIFY(!sup->isTimerActive());
        build();
        QVERIFY(sup->isTimerActive());
        // Taking the event away must not stop a timer that the help still waits for.
        sup->setOnBeginCalib(TEvent());
        QVERIFY(sup->isTimerActive()); // the help is still pending
    }

    void secondBuildIsRefused() {
        makeSupporter();
        build();
        bool done = true;
        // The second call must throw before it leaves anything behind, which the counts of 1 below
        // confirm.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, sup->AppIdle(qApp, done));
        QCOMPARE(componentsNamed(main, "HeaderLabel"), 1);
        QCOMPARE(componentsNamed(main, "HelpForm"), 1);
    }

    void buildWithoutAMainWindowIsReported() {
        // The supporter builds onto the application's main form, so deleting that window takes
        // away what the build needs. Clearing the pointer keeps the fixture from holding a dead
        // one.
        delete main;
        main = nullptr;
        sup = new TSetupSupporter;
        bool done = true;
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, sup->AppIdle(qApp, done));
        QVERIFY(!sup->HeaderLabel());
        delete sup;
    }

    void destroyedWithItsHostWindow() {
        makeSupporter();
        build();
        // A QPointer turns null when its object is destroyed, so the checks after the delete touch
        // no freed memory.
        QPointer<TSetupSupporter> alive(sup);
        QPointer<THelpForm> help(sup->HelpForm());
        delete main;
        main = nullptr;
        QVERIFY(!alive);
        QVERIFY(!help);
    }
};

int main(int argc, char** argv) {
    // The application object must exist before any widget and outlive the test object. Being
    // declared first, it is destroyed last.
    TApplication app(argc, argv);
    TestSetupSupporter test;
    // Part of what QTEST_MAIN would do. The main function is written out because the tests need a
    // TApplication in place of the application that macro creates.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_setupsupporter.moc"
