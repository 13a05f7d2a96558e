#pragma once

#include "TCalibRecord.h"
#include "TEvent.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <stdexcept>

class QLabel;
class QPushButton;
class QTimer;
class TForm;
class THelpForm;
class TPCIForm;
class TTechForm;
namespace platform {
struct TMessage;
}

// Raised when the system has no timer left to give.
class EOutOfResources : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A non-visual component that a host window places on itself. At the application's first
// idle moment (AppIdle, which the host installs as the idle handler while it is created) it
// builds, on the application's main window, a header label naming the card's settings program,
// the help and technical-support windows and, when OnGetCardString is assigned, the card list
// with its "&File" menu item. A 100 ms timer then shows the help once and afterwards drives
// the calibration cycle while Calibrating is set.
//
// Events and how they are called:
//   OnGetCardString   QString handler(QObject* sender, int cardIndex)   the text of card n
//   OnGetCalibString  QString handler(QObject* sender, quint8 channel, bool* itsAllBad)
//                     the reading of one channel; clear *itsAllBad when the channel works
//   OnBeginCalib, OnStartButtonClick, OnStopButtonClick   void handler(QObject* sender)
//
// Calibration for hosts: register the controls with AddCalibRecord, then StartCalibration.
// Every tick asks OnBeginCalib, then OnGetCalibString per channel, and writes
// "Channel <n>\t<reading>" into item n of every record's channel list.
class TSetupSupporter : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString CompanyName READ CompanyName WRITE setCompanyName)
    Q_PROPERTY(QString CardNameA READ CardNameA WRITE setCardNameA)
    Q_PROPERTY(QString CardNameB READ CardNameB WRITE setCardNameB)
    Q_PROPERTY(bool UseCardNameB READ UseCardNameB WRITE setUseCardNameB)
    Q_PROPERTY(QString CallHow READ CallHow WRITE setCallHow)
    Q_PROPERTY(bool MultiPort READ MultiPort WRITE setMultiPort)
    Q_PROPERTY(quint8 Channels READ Channels WRITE setChannels)
    Q_PROPERTY(bool ChangeButtons READ ChangeButtons WRITE setChangeButtons)
    Q_PROPERTY(bool bSeries READ bSeries WRITE setbSeries)
    Q_PROPERTY(TEvent OnBeginCalib READ OnBeginCalib WRITE setOnBeginCalib)
    Q_PROPERTY(TEvent OnGetCardString READ OnGetCardString WRITE setOnGetCardString)
    Q_PROPERTY(TEvent OnGetCalibString READ OnGetCalibString WRITE setOnGetCalibString)
    Q_PROPERTY(TEvent OnStopButtonClick READ OnStopButtonClick WRITE setOnStopButtonClick)
    Q_PROPERTY(TEvent OnStartButtonClick READ OnStartButtonClick WRITE setOnStartButtonClick)
    Q_CLASSINFO("OnGetCardString", "QString(QObject*,int)")
    Q_CLASSINFO("OnGetCalibString", "QString(QObject*,uchar,bool*)") // Qt names quint8 uchar
    Q_CLASSINFO("Published", "CompanyName CardNameA CardNameB UseCardNameB CallHow MultiPort "
                             "Channels ChangeButtons bSeries OnBeginCalib OnGetCardString "
                             "OnGetCalibString OnStopButtonClick OnStartButtonClick")
    // The company and card names are names, the same in every language.
    Q_CLASSINFO("Translated", "CallHow")
public:
    // Records the cycle can hold at most.
    static constexpr int maxCalibRecords = 256;
    // Cards the card list asks the host about at most. A PCI/104 bus carries four cards (the
    // card's two DIP switches choose one of four stack positions), and a whole PC/104 stack
    // rarely holds more than eight modules: a larger count than 16 is a driver fault, and the
    // list shows the first 16 and a line with the count the driver gave.
    static constexpr int maxListedCards = 16;

    explicit TSetupSupporter(QObject* owner = nullptr);
    ~TSetupSupporter() override;

    QString CompanyName() const { return m_companyName; }
    void setCompanyName(const QString& v) { m_companyName = v; }
    QString CardNameA() const { return m_cardNameA; }
    void setCardNameA(const QString& v) { m_cardNameA = v; }
    QString CardNameB() const { return m_cardNameB; }
    void setCardNameB(const QString& v) { m_cardNameB = v; }
    bool UseCardNameB() const { return m_useCardNameB; }
    void setUseCardNameB(bool v) { m_useCardNameB = v; }
    QString CallHow() const { return m_callHow; }
    void setCallHow(const QString& v) { m_callHow = v; }
    bool MultiPort() const { return m_multiPort; }
    void setMultiPort(bool v) { m_multiPort = v; }
    quint8 Channels() const { return m_channels; }
    void setChannels(quint8 v) { m_channels = v; }
    bool ChangeButtons() const { return m_changeButtons; }
    void setChangeButtons(bool v) { m_changeButtons = v; }
    bool bSeries() const { return m_bSeries; }
    void setbSeries(bool v) { m_bSeries = v; }

    TEvent OnBeginCalib() const { return m_onBeginCalib; }
    // Stores the handler and then brings the timer in line with the state.
    void setOnBeginCalib(const TEvent& e);
    TEvent OnGetCardString() const { return m_onGetCardString; }
    void setOnGetCardString(const TEvent& e) { m_onGetCardString = e; }
    TEvent OnGetCalibString() const { return m_onGetCalibString; }
    void setOnGetCalibString(const TEvent& e) { m_onGetCalibString = e; }
    // Kept for the host; the supporter never calls it.
    TEvent OnStopButtonClick() const { return m_onStopButtonClick; }
    void setOnStopButtonClick(const TEvent& e) { m_onStopButtonClick = e; }
    TEvent OnStartButtonClick() const { return m_onStartButtonClick; }
    void setOnStartButtonClick(const TEvent& e) { m_onStartButtonClick = e; }

    // The application's idle handler, run once: clears itself and builds the windows.
    // Install it with TApplication::setOnIdle([s](QObject* a, bool& d) { s->AppIdle(a, d); }).
    void AppIdle(QObject* sender, bool& done);

    // The names of the components the supporter adds to the main window, which the main
    // window's own components cannot take.
    static QStringList addedNames();

    // The card name in use: CardNameB when UseCardNameB is set, else CardNameA.
    QString CardName() const;
    // The card list's entry in the File menu: "Display TQ-SERIO-X Cards Installed".
    static QString cardListCaption(const QString& card);
    // The help text in RTF as it is built from the present settings.
    QByteArray helpRtf() const;

    // What BuildWindows made; null before, and once the main window destroyed them.
    QLabel* HeaderLabel() const;
    THelpForm* HelpForm() const;
    TTechForm* TechForm() const;
    TPCIForm* PCIForm() const;

    // Registers the places (the host's variables) that hold one record's controls, visited in
    // the order of registration. False when maxCalibRecords are registered already. A null
    // place is refused with std::invalid_argument.
    bool AddCalibRecord(QComboBox** channelList, QAbstractButton** cycleButton,
                        QWidget** hiddenControl);
    int CalibRecordCount() const { return int(m_calibRecords.size()); }
    // Starts the cycle: the first step comes with the next tick.
    void StartCalibration() { setCalibrating(true); }
    bool Calibrating() const { return m_calibrating; }
    // A changed value starts or stops the timer; False ends the cycle after the present step.
    void setCalibrating(bool v);

    bool isHelpPending() const { return m_helpPending; }
    bool isTimerActive() const;

    // The supporter's window procedure: WM_TIMER of any timer number runs one tick; an
    // exception raised by the tick goes to the application's exception handler.
    void TimerWndProc(platform::TMessage& message);

    // Where the card count comes from: nothing when the driver has no GetNumCards. By default
    // it binds the driver library and asks it. An empty source puts the default back.
    using CardCountSource = std::function<std::optional<int>()>;
    static void setCardCountSource(CardCountSource source);
    // Asked before the timer starts; false makes the start fail as when the system has no
    // timer left. Empty (the default) always grants it.
    using TimerGate = std::function<bool()>;
    static void setTimerGate(TimerGate gate);

public slots:
    // Hides the window that holds the clicked Close button.
    void CloseButtonClick(QObject* sender);
    // Shows the card-list window.
    void ShowCardList(QObject* sender);

private:
    // The supporter's own steps keep the names the interface gives them (BuildWindows,
    // UpdateTimer, TimerTick); the helpers they call are camelCase.
    void BuildWindows();
    void buildHelpForm(TForm* main, const QString& card);
    void buildTechForm(TForm* main);
    QPushButton* addCloseButton(TForm* form, int left, QWidget* memo);
    bool buildCardList(TForm* main, const QString& card);
    QByteArray helpRtfFor(const QString& card) const;
    void UpdateTimer();
    void TimerTick();
    void calibrationStep();
    void ShowChannel(quint8 channel, const QString& reading);
    void StopCalibration();

    QString m_companyName;
    QString m_cardNameA;
    QString m_cardNameB;
    bool m_useCardNameB = false;
    QString m_callHow;
    bool m_multiPort = false;
    quint8 m_channels = 8;
    bool m_changeButtons = true;
    bool m_bSeries = true;
    TEvent m_onGetCardString;
    TEvent m_onGetCalibString;
    TEvent m_onStopButtonClick;
    TEvent m_onStartButtonClick;

    bool m_helpPending = false;
    bool m_calibrating = false;
    bool m_ticking = false;
    QTimer* m_timer; // stands in for the hidden window's timer 1
    TEvent m_onBeginCalib;
    // Owned by the main window; the supporter only refers to them.
    QPointer<QLabel> m_headerLabel;
    QPointer<TPCIForm> m_pciForm;
    QPointer<THelpForm> m_helpForm;
    QPointer<TTechForm> m_techForm;
    QList<TCalibRecord> m_calibRecords;
};
