/*
 * Adds a header label, an instructions window, a support window and, when OnGetCardString is
 * assigned, a card list to the main window, and runs a calibration cycle. AppIdle triggers the
 * building, which ends by leaving the instructions pending. One timer serves both jobs: a tick
 * first shows pending instructions, and otherwise does one calibration step. UpdateTimer derives
 * whether the timer runs from m_helpPending and m_calibrating, so outside the destructor it is
 * called after either changes. Host handlers supply the card texts and channel readings.
 */
#include "TSetupSupporter.h"

#include "Align.h"
#include "Anchors.h"
#include "Component.h"
#include "Dialogs.h"
#include "DriverBinding.h"
#include "HandlerBoundary.h"
#include "Messages.h"
#include "Screen.h"
#include "TApplication.h"
#include "THelpForm.h"
#include "TMainMenu.h"
#include "TMenuItem.h"
#include "TPCIForm.h"
#include "TRtfReader.h"
#include "TTechForm.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <string>

namespace {

// The names of what BuildWindows adds to the main window.
const char* const HeaderLabelName = "HeaderLabel";
const char* const HelpFormName = "HelpForm";
const char* const TechFormName = "TechForm";
const char* const CardListName = "PCIForm";
const char* const CardListItemName = "DisplayPCI";

constexpr int timerInterval = 100; // ms
constexpr int timerId = 1;

// An empty result means that no count function was found, as distinct from a driver that reports
// 0; buildCardList shows "No Card Found" for both.
std::optional<int> driverCardCount() {
    driver::BindDriver();
    // Called whenever its slot is filled, whether or not the rest of the driver was found.
    if (driver::GetNumCardsFunction getNumCards = driver::GetNumCards())
        return int(getNumCards());
    return std::nullopt;
}

// One source is shared by all supporters. Being a local static, it is built at first use, so it
// can be set before other static objects exist. While it is empty, buildCardList asks the driver.
TSetupSupporter::CardCountSource& cardCountSource() {
    static TSetupSupporter::CardCountSource source;
    return source;
}

TSetupSupporter::TimerGate& timerGate() {
    static TSetupSupporter::TimerGate gate;
    return gate;
}

// The pixel height of a font of `points` at 96 dpi, as a form stores it.
int pixelsForPoints(int points) {
    // Adding 36, half of 72, rounds the integer division to the nearest pixel: 10 points give (960
    // + 36) / 72 = 13, and 18 points give 1764 / 72 = 24.
    return (points * 96 + 36) / 72;
}

QFont makeFont(const char* family, int points, bool bold) {
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(pixelsForPoints(points));
    font.setBold(bold);
    return font;
}

std::runtime_error uncallable(const char* eventName, const TEvent& event) {
    return std::runtime_error(std::string(eventName) + ": the handler " +
                              event.method.toStdString() + " cannot be called");
}

// An assigned handler that cannot be called is a fault of the host; it is reported, not
// skipped.
void fireNotify(const TEvent& event, const char* eventName, QObject* sender) {
    if (event.assigned() && !event.fire(sender))
        throw uncallable(eventName, event);
}

// Calls a handler that returns a string; an unassigned event gives an empty one. A handler hands
// back more than its result through a pointer argument, as calibrationStep does with &itsAllBad.
template <typename... Args>
QString callString(const TEvent& event, const char* eventName, const Args&... args) {
    QString result;
    if (event.assigned() && !event.call(&result, args...))
        throw uncallable(eventName, event);
    return result;
}

// Makes `control` a control of `form`: owned by it and placed in its client area.
template <typename T> T* addControl(TForm* form, const char* name) {
    auto* control = new T(form->client());
    platform::setOwner(control, form);
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

QPushButton* addButton(TForm* form, const char* name, const QString& caption, QRect bounds) {
    auto* button = addControl<QPushButton>(form, name);
    button->setText(caption);
    button->setGeometry(bounds);
    button->show();
    return button;
}

QPlainTextEdit* addMemo(TForm* form, const char* name) {
    auto* memo = addControl<QPlainTextEdit>(form, name);
    memo->setGeometry(8, 8, 305, 89);
    memo->setReadOnly(true);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo->show();
    return memo;
}

// Rich text from a translated sentence: its words escaped, each %1 to %9 replaced by a piece
// of rich text (a coloured run, an escaped name). An em dash is written as the control word.
QByteArray rtfSentence(const QString& sentence, const QList<QByteArray>& pieces = {}) {
    QByteArray rtf;
    QString words;
    const auto flush = [&] {
        rtf += TRtfReader::escape(words);
        words.clear();
    };
    for (qsizetype i = 0; i < sentence.size(); ++i) {
        const QChar c = sentence[i];
        // A placeholder counts only if its piece exists. With one piece, "%1 handle" becomes the
        // piece followed by " handle", while "%2" fails the test 1 < 1 and stays as text, as does
        // a percent sign at the end. The pieces are added unescaped, so callers must pass finished
        // rich text.
        if (c == u'%' && i + 1 < sentence.size() && sentence[i + 1] >= u'1' &&
            sentence[i + 1] <= u'9' && sentence[i + 1].unicode() - u'1' < pieces.size()) {
            flush();
            rtf += pieces[sentence[i + 1].unicode() - u'1'];
            ++i;
        } else if (c == QChar(0x2014)) {
            flush();
            // The space ends the control word and is swallowed by the reader; a space in the
            // sentence after the dash still shows.
            rtf += "\\emdash ";
        } else {
            words += c;
        }
    }
    flush();
    return rtf;
}

} // namespace

// The timer is a child of the supporter and is created stopped. Its timeout is wrapped as a
// WM_TIMER message, so that ticks enter through TimerWndProc and its guard against overlapping
// ones.
TSetupSupporter::TSetupSupporter(QObject* owner) : m_timer(new QTimer(this)) {
    platform::setOwner(this, owner);
    m_timer->setInterval(timerInterval);
    connect(m_timer, &QTimer::timeout, this, [this] {
        platform::TMessage message{platform::WM_TIMER, timerId, 0, 0};
        TimerWndProc(message);
    });
}

TSetupSupporter::~TSetupSupporter() {
    // Only stops: restarting for a pending help here could throw out of a destructor.
    m_calibrating = false;
    m_timer->stop();
}

// A new handler restarts the interval of a running timer, but starts nothing unless a calibration
// or the pending instructions call for it.
void TSetupSupporter::setOnBeginCalib(const TEvent& e) {
    m_onBeginCalib = e;
    UpdateTimer();
}

void TSetupSupporter::setCardCountSource(CardCountSource source) {
    cardCountSource() = std::move(source);
}

void TSetupSupporter::setTimerGate(TimerGate gate) {
    timerGate() = std::move(gate);
}

// Gives all five names, created or not: the last two come only with OnGetCardString assigned, and
// the menu item also needs a File menu.
QStringList TSetupSupporter::addedNames() {
    QStringList names;
    for (const char* name :
         {HeaderLabelName, HelpFormName, TechFormName, CardListName, CardListItemName})
        names.append(QLatin1String(name));
    return names;
}

// Shared by the menu item and the help text, so the entry the help quotes matches the one in the
// menu.
QString TSetupSupporter::cardListCaption(const QString& card) {
    return tr("Display %1 Cards Installed").arg(card);
}

QString TSetupSupporter::CardName() const {
    return m_useCardNameB ? m_cardNameB : m_cardNameA;
}

QByteArray TSetupSupporter::helpRtf() const {
    return helpRtfFor(CardName());
}

bool TSetupSupporter::isTimerActive() const {
    return m_timer->isActive();
}

QLabel* TSetupSupporter::HeaderLabel() const {
    return m_headerLabel;
}
THelpForm* TSetupSupporter::HelpForm() const {
    return m_helpForm;
}
TTechForm* TSetupSupporter::TechForm() const {
    return m_techForm;
}
TPCIForm* TSetupSupporter::PCIForm() const {
    return m_pciForm;
}

// The idle hook is removed before the building starts, so later idle passes do not build again,
// even if BuildWindows throws.
void TSetupSupporter::AppIdle(QObject*, bool&) {
    TApplication::setOnIdle({});
    BuildWindows();
}

void TSetupSupporter::BuildWindows() {
    if (platform::isDesigning(this))
        return;
    TForm* main = platform::screen::mainForm();
    if (!main)
        throw std::runtime_error("The setup supporter has no main window to build on.");
    // The label is the first thing added below, so its name marks a main window already built on;
    // a second call stops here before it adds anything.
    if (platform::findComponent(main, QLatin1String(HeaderLabelName)))
        throw std::runtime_error(std::string("A component named ") + HeaderLabelName +
                                 " already exists.");
    const QString card = CardName();

    auto* label = new QLabel;
    platform::setOwner(label, main);
    label->setObjectName(QLatin1String(HeaderLabelName));
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setFont(makeFont("Tahoma", 18, true));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, platform::clBlack.toQColor());
    label->setPalette(palette);
    label->setParent(main->client());
    // The text is not known until the card search has ended, so the height comes from the font
    // alone for now and is corrected below.
    label->resize(main->ClientWidth(), label->fontMetrics().height());
    label->show();
    // A label is painted beneath the windowed controls, so the board covers it where they meet.
    label->lower();
    platform::setAlign(label, platform::alTop);
    m_headerLabel = label;

    buildHelpForm(main, card);
    buildTechForm(main);
    // Without OnGetCardString there is no search, and the header names the settings program as if
    // a card had been found.
    bool found = true;
    if (m_onGetCardString.assigned())
        found = buildCardList(main, card);
    else
        m_pciForm = nullptr;

    if (found)
        label->setText(
            (m_bSeries ? tr("%1 Series Settings Program") : tr("%1 Settings Program")).arg(card));
    else
        label->setText((m_bSeries ? tr("No %1 Series Card Found") : tr("No %1 Found")).arg(card));
    label->resize(label->width(), label->sizeHint().height());
    platform::setAlign(label, platform::alTop);

    // The instructions open from the first timer tick, about 100 ms later, when control is back in
    // the event loop.
    m_helpPending = true;
    UpdateTimer();
}

// Builds one rich-text group: font and colour tables, a bold title, the paragraphs, and the
// closing brace at the end. The text depends on the current properties, so a later call to helpRtf
// can differ from what the window shows.
QByteArray TSetupSupporter::helpRtfFor(const QString& card) const {
    const QByteArray crlf = "\r\n";
    // Names go in escaped, so that a brace or a backslash in them shows as typed.
    const QByteArray company = TRtfReader::escape(m_companyName);
    const QByteArray name = TRtfReader::escape(card);
    QByteArray rtf;
    // The colour table has no default entry, so \cf0 is its first colour, dark grey, followed by
    // \cf1 yellow, \cf2 blue and \cf3 red. The runs below rely on this order.
    rtf +=
        R"({\rtf1\ansi\ansicpg1252\deff0\deflang1033{\fonttbl{\f0\fswiss\fprq2\fcharset0 Verdana;}})"
        R"({\colortbl\red64\green64\blue64;\red255\green255\blue64;\red64\green64\blue255;)"
        R"(\red255\green64\blue64;}\viewkind4\uc1\pard\f0\fs32\cf0)" +
        crlf + R"({\b )";
    //: The help text's title: %1 is the company, %2 the card.
    const QString title =
        m_bSeries ? tr("%1 %2 Series Settings Program") : tr("%1 %2 Settings Program");
    rtf += rtfSentence(title, {company, name});
    // The brace ends the bold group opened before the title. Sizes count half points, so \fs24
    // takes the text from 16 points down to 12.
    rtf += R"(}\par\par\fs24)" + crlf;
    const QByteArray paragraph = R"(\par\par)" + crlf;
    // A coloured run: "{\cf1\fs24\b Yellow circles}".
    const auto run = [](const char* format, const QString& words) {
        // The format opens a group and the brace here closes it, so colour and weight end with the
        // words. It must end in a space, or the words would join its last control word.
        return QByteArray(format) + TRtfReader::escape(words) + "}";
    };
    rtf += rtfSentence(tr("This program will help you configure the option jumpers and settings "
                          "associated with this product. You should have the product in-hand "
                          "when first using this program.")) +
           paragraph;
    //: %1 is "Yellow circles", in bold yellow.
    rtf += rtfSentence(tr("%1 provide information on configuring jumpers and switches."),
                       {run(R"({\cf1\fs24\b )", tr("Yellow circles"))}) +
           paragraph;
    //: %1 is "Blue circles", in bold blue.
    rtf += rtfSentence(tr("%1 are informational only. They provide information on standard and "
                          "optional features of the product family."),
                       {run(R"({\cf2\fs24\b )", tr("Blue circles"))}) +
           paragraph;
    //: %1 is "Red circles" in bold red, %2 "setup circles" in yellow, %3 "calibration
    //: circles" in red.
    rtf += rtfSentence(tr("%1 handle calibration and types of configuration that require actually "
                          "controlling the hardware device. Run this settings program again once "
                          "the card is installed. Repeat the %2 (using the same settings) to "
                          "configure this program, then perform the %3."),
                       {run(R"({\cf3\fs24\b )", tr("Red circles")),
                        run(R"({\cf1 )", tr("setup circles")),
                        run(R"({\cf3 )", tr("calibration circles"))}) +
           paragraph;
    //: %1, %2 and %3 are "setup" in yellow, "features" in blue and "calibration" in red.
    rtf += rtfSentence(tr("Mouse over the highlight circles to see configuration or information "
                          "popups for %1, %2, and %3. Click a highlight circle to make its popup "
                          "remain on-screen. You can have all or as many of these popups onscreen "
                          "at the same time as you desire."),
                       {run(R"({\cf1 )", tr("setup")), run(R"({\cf2 )", tr("features")),
                        run(R"({\cf3 )", tr("calibration"))}) +
           paragraph;
    if (m_multiPort) {
        //: %1 is "Note:", large and bold.
        rtf += rtfSentence(tr("%1 Make sure to set the jumpers for each option group — the "
                              "configuration options for each port are handled identically; this "
                              "program only shows the setup once, but you need to perform this "
                              "setup for each group of options on your device."),
                           {run(R"({\fs32\b )", tr("Note:"))}) +
               paragraph;
    }
    // The same condition under which BuildWindows makes the card list.
    if (m_onGetCardString.assigned()) {
        //: %1 is the card, %2 the File menu's entry "Display %1 Cards Installed".
        rtf += rtfSentence(tr("To see a list of %1 cards installed, click \"%2\" under the File "
                              "menu."),
                           {name, TRtfReader::escape(cardListCaption(card))}) +
               paragraph;
    }
    rtf += "}";
    return rtf;
}

// Works in a fixed order: controls at their design size, fit of the window to them, anchors, then
// enlargement for the screen. The window is only prepared here; TimerTick shows it.
void TSetupSupporter::buildHelpForm(TForm* main, const QString& card) {
    auto* form = new THelpForm(main);
    form->setObjectName(QLatin1String(HelpFormName));
    form->setCaption(tr("Instructions for Settings utility"));
    form->setFormStyle(platform::fsStayOnTop);
    form->setPosition(platform::poMainFormCenter);
    m_helpForm = form;

    auto* label = addControl<QLabel>(form, "HelpLabel");
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setText(tr("How to use this program"));
    label->setFont(makeFont("Verdana", 12, true));
    label->resize(form->ClientWidth(), label->sizeHint().height());
    label->show();
    platform::setAlign(label, platform::alTop);
    form->HelpLabel = label;

    auto* rich = addControl<QTextEdit>(form, "HelpRich");
    rich->setGeometry(0, 24, 305, 73);
    rich->setReadOnly(true);
    // A rich-text box shows its vertical scroll bar only while the text is taller than the box.
    rich->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    rich->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rich->setLineWrapMode(QTextEdit::WidgetWidth);
    QPalette palette = rich->palette();
    palette.setColor(QPalette::Base, platform::TColor(0x00DDDDDD).toQColor());
    rich->setPalette(palette);
    rich->show();
    form->HelpRich = rich;
    const TRtfReader::Result read = TRtfReader::read(helpRtfFor(card), rich->document());
    if (!read.ok)
        throw std::runtime_error("The help text cannot be read: " + read.error.toStdString());
    rich->moveCursor(QTextCursor::Start); // open at the heading, not at the last line

    QPushButton* start = addButton(form, "StartButton", tr("Start"), QRect(0, 105, 173, 25));
    start->setDefault(true);
    connect(start, &QPushButton::clicked, form, [form, start] {
        HandlerBoundary::run(form, [form, start] { form->StartButtonClick(start); });
    });
    form->StartButton = start;
    // First in the tab order, so it has the focus when the window opens.
    QWidget::setTabOrder(start, rich);
    start->setFocus();

    form->setClientWidth(rich->width());
    // The hidden client reports its new width only once shown: align the title now.
    platform::setAlign(label, platform::alTop);
    form->FitToControls();
    form->setClientHeight(form->ClientHeight() + 8);
    // Anchors are set after the fit and before the scaling below, so that the enlargement
    // stretches the text and carries the button down with the bottom edge.
    platform::setAnchors(rich, platform::akLeft | platform::akTop | platform::akRight |
                                   platform::akBottom);
    start->move((form->ClientWidth() - start->width()) / 2, start->y());
    platform::setAnchors(start, platform::akBottom);

    const QSize screen = platform::screen::size();
    // The tighter of the two ratios wins, and the window never shrinks. A 1920 x 1080 screen gives
    // 2.4 both ways, so a width of 305 becomes 732; 640 x 480 gives 0.8 across, which is raised to
    // 1.
    const double scale = std::max(1.0, std::min(screen.height() / 450.0, screen.width() / 800.0));
    form->setClientWidth(int(std::nearbyint(form->ClientWidth() * scale)));
    form->setClientHeight(int(std::nearbyint(form->ClientHeight() * scale)));
}

void TSetupSupporter::buildTechForm(TForm* main) {
    auto* form = new TTechForm(main);
    form->setObjectName(QLatin1String(TechFormName));
    form->setCaption(tr("Technical Support"));
    form->setFormStyle(platform::fsStayOnTop);
    form->setPosition(platform::poDefaultPosOnly);
    m_techForm = form;

    QPlainTextEdit* memo = addMemo(form, "TechMemo");
    // The two-argument arg fills both places in one pass, so a "%2" within the company name is not
    // taken for a placeholder.
    memo->setPlainText(
        tr("There are several ways to get technical support. First and fastest is to skim the "
           "relevant sections of the manual. However, some questions require personal "
           "assistance, and %1 stands ready to provide that help. You can call us %2 for any of "
           "your product questions.")
            .arg(m_companyName, m_callHow) +
        QStringLiteral("\r\n\r\n") +
        tr("In order to provide the best and fastest support possible, we ask that you be at "
           "your computer when you call, and have the %1 product manual and Software Master CD "
           "at hand.")
            .arg(m_companyName));
    form->TechMemo = memo;

    // The left of 165 is provisional. The button ends at 238, inside the memo's right edge at 313,
    // so it does not widen the window; it is centred after the fit.
    QPushButton* close = addCloseButton(form, 165, memo);
    form->CloseButton = close;

    form->FitToControls();
    platform::setAnchors(memo, platform::akLeft | platform::akTop | platform::akRight |
                                   platform::akBottom);
    close->move((form->ClientWidth() - close->width()) / 2, close->y());
    platform::setAnchors(close, platform::akBottom);
}

// The Close button of the support and card-list windows: first in the tab order, it has the
// focus when the window opens, and it hides the window.
QPushButton* TSetupSupporter::addCloseButton(TForm* form, int left, QWidget* memo) {
    QPushButton* close = addButton(form, "CloseButton", tr("Close"), QRect(left, 105, 73, 25));
    close->setAutoDefault(true);
    connect(close, &QPushButton::clicked, this, [this, close] {
        HandlerBoundary::run(this, [this, close] { CloseButtonClick(close); });
    });
    QWidget::setTabOrder(close, memo);
    close->setFocus();
    return close;
}

// Returns whether at least one card gave a text, from which BuildWindows chooses the header. The
// menu item comes first, then the window, then the questions to the host. A main window without a
// menu or a File entry still gets the card list window.
bool TSetupSupporter::buildCardList(TForm* main, const QString& card) {
    if (TMainMenu* menu = main->Menu()) {
        TMenuItem* items = menu->Items();
        for (int i = 0; i < items->Count(); ++i) {
            TMenuItem* file = items->Items(i);
            // The form's own words, or their translation in the form's context.
            const QString caption = file->Caption();
            if (caption != QLatin1String("&File") &&
                caption != QCoreApplication::translate(main->metaObject()->className(), "&File"))
                continue;
            auto* item = new TMenuItem(file);
            item->setObjectName(QLatin1String(CardListItemName));
            item->setCaption(cardListCaption(card));
            // The handler is given by name, so this string must follow any renaming of
            // ShowCardList.
            item->setOnClick(TEvent(this, "ShowCardList"));
            file->Insert(0, item);
            break;
        }
    }

    auto* form = new TPCIForm(main);
    form->setObjectName(QLatin1String(CardListName));
    form->setCaption(tr("%1 Cards installed").arg(card));
    form->setFormStyle(platform::fsStayOnTop);
    form->setPosition(platform::poDefaultPosOnly);
    m_pciForm = form;
    // The window is already visible when its controls are added, and Qt leaves such late children
    // hidden until they are shown; addMemo and addButton therefore show each one.
    form->show();

    QPlainTextEdit* memo = addMemo(form, "PCIMemo");
    memo->setFont(makeFont("Tahoma", 10, true));
    form->PCIMemo = memo;

    QPushButton* close = addCloseButton(form, (form->Width() - 73) / 2, memo);
    form->CloseButton = close;

    form->FitToControls();
    platform::setAnchors(memo, platform::akLeft | platform::akTop | platform::akRight |
                                   platform::akBottom);
    platform::setAnchors(close, platform::akBottom);

    const CardCountSource& source = cardCountSource();
    // A source that has been set replaces the driver, which is then not bound here at all.
    const std::optional<int> count = source ? source() : driverCardCount();
    bool found = false;
    if (count && *count > 0) {
        memo->clear();
        // The cap bounds the calls to the host, whatever the count says. Cards with an empty text
        // are left out: texts "A", "" and "C" give two lines and found is true, while a count of 2
        // with both texts empty ends as "No Card Found".
        for (int i = 0; i < std::min(*count, maxListedCards); ++i) {
            const QString text =
                callString(m_onGetCardString, "OnGetCardString", static_cast<QObject*>(this), i);
            if (text.isEmpty())
                continue;
            memo->appendPlainText(text);
            found = true;
        }
    }
    if (!found)
        memo->setPlainText(tr("No Card Found"));
    if (count && *count > maxListedCards)
        memo->appendPlainText(tr("The driver reported %1 cards; only the first %2 were asked for.")
                                  .arg(*count)
                                  .arg(maxListedCards));
    return found;
}

// Hides whichever window holds the button, so one handler serves both windows. The window is kept,
// which lets ShowCardList bring the list back; a sender that is not a widget is ignored.
void TSetupSupporter::CloseButtonClick(QObject* sender) {
    if (auto* button = qobject_cast<QWidget*>(sender))
        button->window()->hide();
}

void TSetupSupporter::ShowCardList(QObject*) {
    if (m_pciForm)
        m_pciForm->Show();
}

// Stops first, so each call that goes on to start the timer begins a full interval. With neither
// flag set the timer stays off and the gate is not asked. If the gate refuses, the exception
// leaves the timer stopped and the flags as the caller set them.
void TSetupSupporter::UpdateTimer() {
    m_timer->stop();
    if (!m_calibrating && !m_helpPending)
        return;
    if (timerGate() && !timerGate()())
        throw EOutOfResources("Not enough timers available");
    m_timer->start();
}

void TSetupSupporter::TimerWndProc(platform::TMessage& message) {
    if (message.msg != platform::WM_TIMER) {
        message.result = 0; // what the default window procedure gives a hidden window
        return;
    }
    // A tick that arrives while an earlier tick's error box is open waits for the next one,
    // so that a failing step cannot pile box upon box.
    if (m_ticking)
        return;
    m_ticking = true;
    HandlerBoundary::run(this, [this] { TimerTick(); });
    // Reaching this line relies on HandlerBoundary::run returning even when the tick fails; with
    // the flag left set, later ticks would be dropped.
    m_ticking = false;
}

// Pending instructions take the whole tick, and calibration waits for the next. The flag is
// cleared only after Show returns, so a Show that throws is tried again. UpdateTimer then stops
// the timer unless a calibration is under way.
void TSetupSupporter::TimerTick() {
    if (m_helpPending) {
        if (m_helpForm)
            m_helpForm->Show();
        m_helpPending = false;
        UpdateTimer();
        return;
    }
    calibrationStep();
}

// One pass of the cycle: announce it, hide the registered controls, read and show each channel,
// then judge the readings. An exception ends this pass only, because m_calibrating stays set.
void TSetupSupporter::calibrationStep() {
    fireNotify(m_onBeginCalib, "OnBeginCalib", this);
    const unsigned warning =
        platform::MB_ICONWARNING | platform::MB_SETFOREGROUND | platform::MB_TOPMOST;
    if (!m_onGetCalibString.assigned()) {
        // The timer goes off before the box opens, since a message box runs its own event loop.
        // StopCalibration then resets the buttons, and its own setCalibrating(false) changes
        // nothing.
        setCalibrating(false);
        platform::messageBox(tr("Error: calibration begun, but OnGetCalibString isn't assigned."),
                             tr("OnGetCalibString Not Assigned"), platform::MB_OK | warning);
        StopCalibration();
        return;
    }
    // A copy: host code called below may register more records.
    const QList<TCalibRecord> records = m_calibRecords;
    for (int i = 0; i < records.size(); ++i) {
        QWidget* hidden = *records[i].HiddenControl;
        if (!hidden)
            throw std::runtime_error("Calibration record " + std::to_string(i) +
                                     " has no control to hide.");
        hidden->hide();
    }
    // All channels share this flag, and nothing here sets it back to true. The handler must clear
    // it for a good reading, and one is enough: with 8 channels, clearing it at channel 3 alone
    // avoids the question below. With no channels it stays true, and the question is asked.
    bool itsAllBad = true;
    // The count of this step, even if a handler changes Channels meanwhile.
    const int channels = m_channels;
    for (int channel = 0; channel < channels; ++channel) {
        const QString reading =
            callString(m_onGetCalibString, "OnGetCalibString", static_cast<QObject*>(this),
                       quint8(channel), &itsAllBad);
        ShowChannel(quint8(channel), reading);
    }
    if (!itsAllBad)
        return;
    // The timer is off while the question is open, so no step runs before the answer.
    setCalibrating(false);
    // MB_DEFBUTTON2 makes Cancel the default button, so a plain Enter ends the calibration. Retry
    // turns the timer on again, and the next pass follows one interval later.
    const int answer = platform::messageBox(
        tr("Total A/D failure. The card may not be installed, or it may be installed at a "
           "different base address."),
        tr("Total A/D failure"), platform::MB_RETRYCANCEL | platform::MB_DEFBUTTON2 | warning);
    if (answer == platform::IDRETRY)
        setCalibrating(true);
    else
        StopCalibration();
}

// The channel number is also the item index. Channel 3 with the reading "1.25" overwrites the
// fourth item of every registered list with "Channel 3", a tab and "1.25". Items are replaced and
// not added, so the host must fill each list beforehand.
void TSetupSupporter::ShowChannel(quint8 channel, const QString& reading) {
    const QString line = tr("Channel %1").arg(int(channel)) + QLatin1Char('\t') + reading;
    const QList<TCalibRecord> records = m_calibRecords;
    for (int i = 0; i < records.size(); ++i) {
        QComboBox* list = *records[i].ChannelList;
        if (!list)
            throw std::runtime_error("Calibration record " + std::to_string(i) +
                                     " has no channel list.");
        // A list of 8 items takes channels 0 to 7.
        if (channel >= list->count())
            throw std::out_of_range("List index out of bounds (" + std::to_string(channel) + ")");
        list->setItemText(channel, line);
    }
}

// Turns the cycle buttons back into start buttons, if ChangeButtons asks for it, and then ends the
// cycle. Handler and records are copied first, so the loop works on one fixed set.
void TSetupSupporter::StopCalibration() {
    if (m_changeButtons) {
        const TEvent handler = m_onStartButtonClick;
        const QList<TCalibRecord> records = m_calibRecords;
        for (int i = 0; i < records.size(); ++i) {
            QAbstractButton* button = *records[i].CycleButton;
            if (!button)
                throw std::runtime_error("Calibration record " + std::to_string(i) +
                                         " has no button.");
            // A button has one click handler: the start handler replaces whatever the button
            // did while the cycle ran (the host's stop handler, or an earlier start handler).
            QObject::disconnect(button, &QAbstractButton::clicked, nullptr, nullptr);
            if (handler.assigned()) {
                // The connection keeps its own copy of the handler: a later change of
                // OnStartButtonClick reaches the button only at the next StopCalibration. It ends
                // when the supporter or the button is destroyed.
                connect(button, &QAbstractButton::clicked, this,
                        [handler, button] { fireNotify(handler, "OnStartButtonClick", button); });
            }
            button->setText(tr("Start"));
        }
    }
    setCalibrating(false);
}

// Stores the addresses of the caller's pointers, not the controls, and they are read anew at each
// use. The controls may therefore be created or replaced after registering, but the pointer
// variables must live as long as calibration uses them. A null address throws, while a full list
// only returns false.
bool TSetupSupporter::AddCalibRecord(QComboBox** channelList, QAbstractButton** cycleButton,
                                     QWidget** hiddenControl) {
    if (!channelList || !cycleButton || !hiddenControl)
        throw std::invalid_argument("A calibration record needs the places of its three controls.");
    if (m_calibRecords.size() >= maxCalibRecords)
        return false;
    m_calibRecords.append(TCalibRecord{channelList, cycleButton, hiddenControl});
    return true;
}

void TSetupSupporter::setCalibrating(bool v) {
    // Setting the same value again must not restart the interval, or frequent calls could keep
    // putting off the next tick.
    if (v == m_calibrating)
        return;
    m_calibrating = v;
    UpdateTimer();
}
