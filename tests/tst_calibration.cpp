// The supporter's calibration cycle: one step per timer tick over the registered records,
// the failure question, the reset of the record buttons and errors inside a step.
#include "Dialogs.h"
#include "Messages.h"
#include "Screen.h"
#include "TApplication.h"
#include "TForm.h"
#include "TSetupSupporter.h"
#include "seamguard.h"

#include <QComboBox>
#include <QPushButton>
#include <QtTest>
#include <optional>

// The host's side of the cycle: readings per channel and what it was asked.
class CalibHost : public QObject {
    Q_OBJECT
public:
    QString reading = QStringLiteral("1.25 V");
    int goodChannel = -1; // the channel that reports it works; -1: none
    int throwAtChannel = -1;
    // Parallel to badOnEntry and senders: entry i of each belongs to the same call. A step asks
    // from channel 0 upwards, so two steps over 3 channels give 0, 1, 2, 0, 1, 2.
    QList<int> channels;
    QList<bool> badOnEntry;
    QList<QObject*> senders;
    int begins = 0;
    QList<QObject*> startSenders;
    std::function<void(quint8)> onChannel; // what the host does while reading a channel

    // A step asks for channel 0 first, so counting the zeros counts the steps begun. With Channels
    // set to 0 nothing is asked and this stays 0 however many ticks pass.
    int steps() const { return int(channels.count(0)); }

public slots:
    // Logs the call before anything can throw, so a failed reading still shows up in the lists.
    // The flag is taken as the supporter passes it and can only be cleared here, which lets
    // badOnEntry show whether the supporter carries it from one channel to the next.
    QString calibString(QObject* sender, quint8 channel, bool* itsAllBad) {
        senders.append(sender);
        channels.append(channel);
        badOnEntry.append(*itsAllBad);
        // Runs after the logging and before the answer, so a test can change the supporter's
        // settings in the middle of a step.
        if (onChannel)
            onChannel(channel);
        if (channel == throwAtChannel)
            throw std::runtime_error("sensor fault");
        if (channel == goodChannel)
            *itsAllBad = false;
        return reading;
    }
    void beginCalib(QObject*) { ++begins; }
    void startClicked(QObject* sender) { startSenders.append(sender); }
};

// Each test gets a new window, supporter and host from init. Steps run when the event loop
// delivers timer ticks, so tests wait with the QTRY macros, then stop the cycle before they
// compare logs that would otherwise keep growing.
class TestCalibration : public QObject {
    Q_OBJECT

    std::optional<fixture::SeamGuard> seams;

private:
    // The supporter's state is copied when the box opens, because the answer to the box may start
    // or stop the cycle before the test gets to look.
    struct Box {
        platform::MessageBoxRequest request;
        bool calibrating;
        bool timerActive;
    };

    // The test owns main and host. The supporter is created with main as its owner and goes with
    // it, so cleanup clears sup without deleting it.
    TForm* main = nullptr;
    TSetupSupporter* sup = nullptr;
    CalibHost* host = nullptr;
    QList<Box> boxes;
    QList<int> answers; // given in turn; Cancel (or OK) once they run out
    // Called from inside the message box handler, that is, while the supporter still waits for the
    // answer.
    std::function<void()> duringBox;

    // The host's variables that the records point at.
    QComboBox* lists[2] = {};
    QAbstractButton* buttons[2] = {};
    QWidget* hiddens[2] = {};
    // Clicks that reached the handler connected in addRecords. It stays 0 once the supporter has
    // put its own handler on the button.
    int hostStopClicks = 0;

    // The arrays have two places, so count may be at most 2. Giving fewer items than there are
    // channels is the way to make a step fail on a missing list line.
    void addRecords(int count, int items) {
        for (int r = 0; r < count; ++r) {
            lists[r] = new QComboBox(main->client());
            for (int i = 0; i < items; ++i)
                lists[r]->addItem(QStringLiteral("?"));
            auto* button = new QPushButton(QStringLiteral("Stop"), main->client());
            connect(button, &QPushButton::clicked, this, [this] { ++hostStopClicks; });
            buttons[r] = button;
            hiddens[r] = new QWidget(main->client());
            // The record receives the addresses of the array elements, not the widgets. The
            // elements must therefore outlive the supporter, and assigning another widget to one
            // changes what the next step uses.
            QVERIFY(sup->AddCalibRecord(&lists[r], &buttons[r], &hiddens[r]));
        }
    }

    // The text expected in a list for one channel: line(1, "1.25 V") is "Channel 1", a tab and
    // "1.25 V".
    static QString line(int channel, const QString& reading) {
        return QStringLiteral("Channel ") + QString::number(channel) + QLatin1Char('\t') + reading;
    }

    static constexpr unsigned warningFlags =
        platform::MB_ICONWARNING | platform::MB_SETFOREGROUND | platform::MB_TOPMOST;

private slots:
    void init() {
        seams.emplace();
        boxes.clear();
        answers.clear();
        duringBox = {};
        hostStopClicks = 0;
        // Stands in for real message boxes, which would block the test. The state is recorded
        // first, then duringBox runs, then the answer is chosen; a different order would record
        // what duringBox had changed.
        platform::setMessageBoxHandler([this](const platform::MessageBoxRequest& r) {
            boxes.append({r, sup->Calibrating(), sup->isTimerActive()});
            if (duringBox)
                duringBox();
            if (!answers.isEmpty())
                return answers.takeFirst();
            // The low four bits of the flags hold the button set. A box with just OK is answered
            // OK, any other Cancel, so a test that lists no answers ends its cycle at the first
            // failure question.
            return int((r.flags & 0xF) == platform::MB_OK ? platform::IDOK : platform::IDCANCEL);
        });
        main = new TForm;
        sup = new TSetupSupporter(main);
        host = new CalibHost;
        // The slot is given by name as a string, so renaming calibString or startClicked breaks
        // this at run time and not when compiling.
        sup->setOnGetCalibString(TEvent(host, "calibString"));
        sup->setOnStartButtonClick(TEvent(host, "startClicked"));
        QVERIFY(!sup->isHelpPending());
    }

    // Stops the cycle first, so that no tick reaches a host or a widget that is being taken down.
    // The supporter and its records go with main, before the host they call and before the
    // variables they point at are cleared.
    void cleanup() {
        if (sup)
            sup->setCalibrating(false);
        delete main;
        main = nullptr;
        sup = nullptr;
        delete host;
        host = nullptr;
        for (auto& p : lists)
            p = nullptr;
        for (auto& p : buttons)
            p = nullptr;
        for (auto& p : hiddens)
            p = nullptr;
        seams.reset();
        QVERIFY2(QApplication::topLevelWidgets().isEmpty(), "a window of the test is left over");
    }

    void startingAndStoppingDrivesTheTimer() {
        QVERIFY(!sup->isTimerActive());
        sup->StartCalibration();
        QVERIFY(sup->Calibrating());
        QVERIFY(sup->isTimerActive());
        // Setting the value it already has must not stop the running timer.
        sup->setCalibrating(true);
        QVERIFY(sup->isTimerActive());
        sup->setCalibrating(false);
        QVERIFY(!sup->isTimerActive());
        // The event loop has not run here, so no tick was delivered. An empty log shows that
        // StartCalibration itself takes no step.
        QVERIFY(host->channels.isEmpty());
    }

    void runningCycleWritesEveryChannel_data() {
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("good");
        QTest::newRow("3 channels, channel 1 works") << 3 << 1;
        // The working channel is the last one, so the flag is still true on entry to all twelve.
        // The two-digit channels also check the number in the list text.
        QTest::newRow("12 channels, channel 11 works") << 12 << 11;
    }

    void runningCycleWritesEveryChannel() {
        QFETCH(int, channels);
        QFETCH(int, good);
        sup->setChannels(quint8(channels));
        host->goodChannel = good;
        // A second host receives the begin event, so its count is separate from the readings.
        auto* begin = new CalibHost;
        sup->setOnBeginCalib(TEvent(begin, "beginCalib"));
        // One item more than there are channels, to show that a step leaves the lines after the
        // last channel alone.
        addRecords(2, channels + 1);
        for (QWidget* w : hiddens)
            w->show();
        sup->StartCalibration();
        // Waiting runs the event loop and returns between ticks, so the log holds whole steps.
        // More than two may have run, which is why the expected lists are built from the real
        // count.
        QTRY_VERIFY(host->steps() >= 2);
        sup->setCalibrating(false);

        const int steps = host->steps();
        QList<int> expectedChannels;
        QList<bool> expectedBad;
        for (int s = 0; s < steps; ++s) {
            for (int ch = 0; ch < channels; ++ch) {
                expectedChannels.append(ch);
                // The flag arrives true up to and including the working channel and false after
                // it. With 3 channels and channel 1 working this is true, true, false, and true
                // again at the next step's channel 0.
                expectedBad.append(ch <= good);
            }
        }
        QCOMPARE(host->channels, expectedChannels);
        QCOMPARE(host->badOnEntry, expectedBad);
        QVERIFY(std::all_of(host->senders.begin(), host->senders.end(),
                            [this](QObject* s) { return s == sup; }));
        QCOMPARE(begin->begins, steps);
        for (QComboBox* list : lists) {
            for (int ch = 0; ch < channels; ++ch)
                QCOMPARE(list->itemText(ch), line(ch, "1.25 V"));
            QCOMPARE(list->itemText(channels), QString("?")); // one item more than channels
            QCOMPARE(list->count(), channels + 1);
        }
        for (QWidget* w : hiddens)
            QVERIFY(w->isHidden());
        QVERIFY(boxes.isEmpty());
        for (QAbstractButton* b : buttons)
            QCOMPARE(b->text(), QString("Stop"));
        delete begin;
    }

    // A host that changes Channels while a step reads them changes the next step, not this one.
    void aStepKeepsItsChannelCount() {
        sup->setChannels(2);
        host->goodChannel = 0;
        addRecords(1, 5);
        bool changed = false;
        // The exchange returns the old value of changed, so the count is changed once, while
        // channel 0 of the first step is being read.
        host->onChannel = [this, &changed](quint8) {
            if (!std::exchange(changed, true))
                sup->setChannels(4);
        };
        sup->StartCalibration();
        QTRY_VERIFY(host->steps() >= 2);
        sup->setCalibrating(false);
        // The first step ends after 0, 1 although Channels is already 4, and the second reads 0 to
        // 3. Later steps are cut off because their number depends on timing.
        QCOMPARE(host->channels.mid(0, 6), QList<int>({0, 1, 0, 1, 2, 3}));
        QVERIFY(boxes.isEmpty());
    }

    void allBadAsksRetryThenCancel() {
        sup->setChannels(2);
        addRecords(2, 2);
        // goodChannel is still -1, so each step ends with the question. Retry leads to a second
        // step, and Cancel after that one ends the cycle: two boxes, two steps.
        answers = {platform::IDRETRY, platform::IDCANCEL};
        sup->StartCalibration();
        QTRY_COMPARE(boxes.size(), 2);
        QTRY_VERIFY(!sup->Calibrating());
        QVERIFY(!sup->isTimerActive());
        QCOMPARE(host->steps(), 2); // Retry went on with one more step
        for (const Box& box : boxes) {
            QCOMPARE(box.request.text,
                     QString("Total A/D failure. The card may not be installed, or it may be "
                             "installed at a different base address."));
            QCOMPARE(box.request.caption, QString("Total A/D failure"));
            QCOMPARE(box.request.flags,
                     platform::MB_RETRYCANCEL | platform::MB_DEFBUTTON2 | warningFlags);
            // No step can start while the question is open.
            QVERIFY(!box.calibrating);
            QVERIFY(!box.timerActive);
        }
        // The readings are written even when all channels are reported bad.
        QCOMPARE(lists[0]->itemText(1), line(1, "1.25 V"));
        // Cancel reset the buttons to the host's start handler.
        for (QAbstractButton* b : buttons)
            QCOMPARE(b->text(), QString("Start"));
        QTest::mouseClick(buttons[1], Qt::LeftButton);
        // The sender handed to the host is the clicked button and not the supporter, so the host
        // can tell which record was meant.
        QCOMPARE(host->startSenders, QList<QObject*>({buttons[1]}));
        QCOMPARE(hostStopClicks, 0); // the start handler replaced the host's stop handler
    }

    // Each stop puts the start handler on the button again. If the old connection were kept, the
    // click after the second stop would count twice and give 3 instead of 2.
    void stoppingAgainReplacesTheButtonHandler() {
        sup->setChannels(1);
        addRecords(1, 1);
        sup->StartCalibration();
        QTRY_VERIFY(!sup->Calibrating());
        QTest::mouseClick(buttons[0], Qt::LeftButton);
        QCOMPARE(host->startSenders.size(), 1);

        // Stopped once more with the same handler: one click, one call.
        sup->StartCalibration();
        QTRY_COMPARE(boxes.size(), 2);
        QTRY_VERIFY(!sup->Calibrating());
        QTest::mouseClick(buttons[0], Qt::LeftButton);
        QCOMPARE(host->startSenders.size(), 2);

        // Without a start handler the button does nothing at all.
        sup->setOnStartButtonClick(TEvent());
        sup->StartCalibration();
        QTRY_COMPARE(boxes.size(), 3);
        QTRY_VERIFY(!sup->Calibrating());
        QTest::mouseClick(buttons[0], Qt::LeftButton);
        // The count is still 2: the empty event removed the earlier start handler, and the host's
        // stop handler did not come back either.
        QCOMPARE(host->startSenders.size(), 2);
        QCOMPARE(hostStopClicks, 0);
        QCOMPARE(buttons[0]->text(), QString("Start"));
    }

    void unchangedButtonsWhenChangeButtonsIsFalse() {
        sup->setChangeButtons(false);
        sup->setChannels(1);
        addRecords(2, 1);
        sup->StartCalibration();
        QTRY_COMPARE(boxes.size(), 1);
        QTRY_VERIFY(!sup->Calibrating());
        for (QAbstractButton* b : buttons) {
            QCOMPARE(b->text(), QString("Stop"));
            QTest::mouseClick(b, Qt::LeftButton);
        }
        QVERIFY(host->startSenders.isEmpty());
        // One click on each of the two buttons reached the handler they had from the start.
        QCOMPARE(hostStopClicks, 2);
    }

    // With no channels nothing can clear the flag, so each step ends in the question: two retries
    // and a cancel make three boxes. The controls are hidden all the same.
    void zeroChannelsAskTheQuestionAtEveryStep() {
        sup->setChannels(0);
        addRecords(1, 2);
        answers = {platform::IDRETRY, platform::IDRETRY, platform::IDCANCEL};
        sup->StartCalibration();
        QTRY_COMPARE(boxes.size(), 3);
        QTRY_VERIFY(!sup->Calibrating());
        QVERIFY(host->channels.isEmpty());
        QCOMPARE(lists[0]->itemText(0), QString("?"));
        QVERIFY(hiddens[0]->isHidden());
        QCOMPARE(buttons[0]->text(), QString("Start"));
    }

    void emptyRecordListStillAsksForReadings() {
        sup->setChannels(2);
        host->goodChannel = 0;
        QCOMPARE(sup->CalibRecordCount(), 0);
        sup->StartCalibration();
        QTRY_VERIFY(host->steps() >= 2);
        QVERIFY(boxes.isEmpty());
        // The host is switched to failing while the cycle runs, and the next full step brings up
        // the question without any record to write to.
        host->goodChannel = -1;
        QTRY_COMPARE(boxes.size(), 1);
        QTRY_VERIFY(!sup->Calibrating());
    }

    void beginWithoutAReadingHandlerStops() {
        sup->setOnGetCalibString(TEvent());
        auto* begin = new CalibHost;
        sup->setOnBeginCalib(TEvent(begin, "beginCalib"));
        addRecords(1, 8);
        sup->StartCalibration();
        QTRY_COMPARE(boxes.size(), 1);
        QTRY_VERIFY(!sup->Calibrating());
        // The begin event is sent before the missing reading handler is noticed, so it counts one
        // call.
        QCOMPARE(begin->begins, 1);
        QCOMPARE(boxes[0].request.text,
                 QString("Error: calibration begun, but OnGetCalibString isn't assigned."));
        QCOMPARE(boxes[0].request.caption, QString("OnGetCalibString Not Assigned"));
        QCOMPARE(boxes[0].request.flags, platform::MB_OK | warningFlags);
        QVERIFY(!boxes[0].calibrating);
        QVERIFY(!boxes[0].timerActive);
        QVERIFY(!sup->isTimerActive());
        QCOMPARE(buttons[0]->text(), QString("Start"));
        QVERIFY(!hiddens[0]->isHidden()); // the step ended before hiding anything
        delete begin;
    }

    void errorInAStepIsReportedAndTheCycleGoesOn_data() {
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("throwAt");
        QTest::addColumn<QString>("message");
        // Three channels need the items 0 to 2. With two items the write for channel 2 fails on
        // index 2; in the other row the items suffice and the host throws at channel 1.
        QTest::newRow("missing list item") << 2 << -1 << "List index out of bounds (2)";
        QTest::newRow("host handler throws") << 3 << 1 << "sensor fault";
    }

    void errorInAStepIsReportedAndTheCycleGoesOn() {
        QFETCH(int, items);
        QFETCH(int, throwAt);
        QFETCH(QString, message);
        sup->setChannels(3);
        host->goodChannel = 0;
        host->throwAtChannel = throwAt;
        addRecords(1, items);
        sup->StartCalibration();
        // A second box with the same message proves that a later tick ran another step. Unlike the
        // failure question, an error leaves the cycle and its timer running.
        QTRY_VERIFY(boxes.size() >= 2);
        QVERIFY(sup->Calibrating());
        QVERIFY(sup->isTimerActive());
        sup->setCalibrating(false);
        for (const Box& box : boxes) {
            QCOMPARE(box.request.text, message);
            QVERIFY(box.request.flags & platform::MB_ICONERROR);
        }
        // Channel 0 was written before the failure in both rows, and the error does not undo it.
        QCOMPARE(lists[0]->itemText(0), line(0, "1.25 V"));
        QCOMPARE(buttons[0]->text(), QString("Stop"));
    }

    void tickDuringAnErrorBoxWaits() {
        sup->setChannels(1);
        host->throwAtChannel = 0;
        int askedDuringBox = -1;
        bool ticked = false;
        // Delivers a tick by hand while the first error box is open. The flag is set before the
        // call, so a box opened by that tick could not start the same thing again.
        duringBox = [&] {
            if (ticked)
                return;
            ticked = true;
            const int before = int(host->channels.size());
            platform::TMessage tick{platform::WM_TIMER, 1, 0, 0};
            sup->TimerWndProc(tick);
            askedDuringBox = int(host->channels.size()) - before;
        };
        sup->StartCalibration();
        QTRY_VERIFY(boxes.size() >= 2);
        sup->setCalibrating(false);
        QCOMPARE(askedDuringBox, 0);
        QVERIFY(host->channels.size() >= 2); // later ticks ran steps again
    }

    void missingControlInARecordIsReported() {
        sup->setChannels(1);
        host->goodChannel = 0;
        addRecords(1, 1);
        delete hiddens[0];
        hiddens[0] = nullptr;
        sup->StartCalibration();
        QTRY_VERIFY(!boxes.isEmpty());
        sup->setCalibrating(false);
        QCOMPARE(boxes[0].request.text, QString("Calibration record 0 has no control to hide."));
        // The missing control is found before the first channel is read, so the host was not asked
        // at all.
        QVERIFY(host->channels.isEmpty());
    }

    void recordsAreReadThroughTheHostsVariables() {
        sup->setChannels(1);
        host->goodChannel = 0;
        addRecords(1, 1);
        sup->StartCalibration();
        QTRY_COMPARE(lists[0]->itemText(0), line(0, "1.25 V"));
        auto* replacement = new QComboBox(main->client());
        replacement->addItem("?");
        // Only the variable changes; the old list stays a child of the window and is deleted with
        // it. The new reading shows that the text was written by a later step.
        lists[0] = replacement;
        host->reading = "2.50 V";
        QTRY_COMPARE(replacement->itemText(0), line(0, "2.50 V"));
        sup->setCalibrating(false);
        QVERIFY(boxes.isEmpty());
    }

    void retryWithoutATimerIsReported() {
        sup->setChannels(1);
        addRecords(1, 1);
        int grants = 0;
        // Grants the first request for a timer and refuses those after it: the start succeeds, the
        // restart after Retry does not.
        TSetupSupporter::setTimerGate([&grants] { return grants++ == 0; });
        answers = {platform::IDRETRY};
        sup->StartCalibration();
        QTRY_COMPARE(boxes.size(), 2);
        QCOMPARE(boxes[1].request.text, QString("Not enough timers available"));
        QVERIFY(boxes[1].request.flags & platform::MB_ICONERROR);
        QVERIFY(sup->Calibrating());
        QVERIFY(!sup->isTimerActive());
        QCOMPARE(buttons[0]->text(), QString("Stop"));
        // The gate is static and refers to the local grants, so it is removed before that variable
        // goes out of scope.
        TSetupSupporter::setTimerGate({});
    }

    void recordListHoldsAtMost256() {
        QComboBox* list = nullptr;
        QAbstractButton* button = nullptr;
        QWidget* hidden = nullptr;
        // Adding checks neither for duplicates nor for empty variables: the same three addresses,
        // each holding a null pointer, are accepted 256 times.
        for (int i = 0; i < TSetupSupporter::maxCalibRecords; ++i)
            QVERIFY(sup->AddCalibRecord(&list, &button, &hidden));
        QVERIFY(!sup->AddCalibRecord(&list, &button, &hidden));
        QCOMPARE(sup->CalibRecordCount(), 256);
        // A null address throws even though the list is full by now, so it is checked before the
        // room in the list.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 sup->AddCalibRecord(nullptr, &button, &hidden));
    }
};

// The application object must exist before any widget, and these tests need a TApplication, so the
// main function is written out instead of using QTEST_MAIN.
int main(int argc, char** argv) {
    TApplication app(argc, argv);
    TestCalibration test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_calibration.moc"
