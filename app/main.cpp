#include "CardFile.h"
#include "CommandLine.h"
#include "Dialogs.h"
#include "DisplayCheck.h"
#include "EFormError.h"
#include "Screen.h"
#include "SetupSheet.h"
#include "StartupTrace.h"
#include "TApplication.h"
#include "TComboBox.h"
#include "TForm.h"
#include "THelpForm.h"
#include "TSetupSupporter.h"
#include "template.h"

#include <QAbstractEventDispatcher>
#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibrary>
#include <QLibraryInfo>
#include <QPainter>
#include <QPluginLoader>
#include <QRegion>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace {

// Where a window system shows the windows, the screen's own pixels are what the user sees:
// the screen is grabbed and everything outside the program's visible windows (frames
// included) is blanked. On the offscreen platform the windows are rendered afresh instead,
// main window first.
QImage screenshot() {
    const QColor desktop(0x3a, 0x6e, 0xa5);
    QList<TForm*> forms = platform::screen::forms();
    QScreen* screen = QGuiApplication::primaryScreen();
    const QString platformName = QGuiApplication::platformName();
    if (screen && platformName != QLatin1String("offscreen") &&
        platformName != QLatin1String("minimal")) {
        QImage shown = screen->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
        const qreal ratio = shown.devicePixelRatio();
        QRegion program;
        for (const TForm* form : forms) {
            if (form->isVisible())
                program += QRect(form->frameGeometry().topLeft() * ratio,
                                 form->frameGeometry().size() * ratio);
        }
        QImage image(shown.size(), QImage::Format_RGB32);
        image.fill(desktop);
        QPainter painter(&image);
        painter.setClipRegion(program);
        painter.drawImage(0, 0, shown);
        return image;
    }
    QImage image(platform::screen::size(), QImage::Format_RGB32);
    image.fill(desktop);
    QPainter painter(&image);
    std::stable_partition(forms.begin(), forms.end(),
                          [](TForm* form) { return form->FormStyle() != platform::fsStayOnTop; });
    for (TForm* form : forms) {
        if (form->isVisible())
            painter.drawPixmap(form->geometry().topLeft(), form->grab());
    }
    return image;
}

// The visible windows' places and whether each is on screen: the windows have settled once
// this stays the same for a while (a window manager maps, frames and maximises in steps).
QList<QVariant> windowState() {
    QList<QVariant> state;
    for (const TForm* form : platform::screen::forms()) {
        if (!form->isVisible())
            continue;
        state << form->frameGeometry() << form->geometry()
              << (form->windowHandle() && form->windowHandle()->isExposed());
    }
    return state;
}

// Start-up is complete once the idle work has run and the help window is shown; the windows
// have settled once their places stayed the same for 300 ms. Then every visible window goes
// to `file` and the program ends with 0. After 20 seconds without that, the windows are saved
// as they are, stderr says start-up did not complete and the exit code is 1, as it is when
// the file cannot be written.
void screenshotWhenStarted(TMainForm* mainForm, const QString& file) {
    constexpr int pollMs = 50;
    constexpr int settleMs = 300;
    constexpr int limitMs = 20000;
    auto* poll = new QTimer(QCoreApplication::instance());
    QObject::connect(
        poll, &QTimer::timeout, poll,
        [poll, mainForm, file, waited = 0, steady = 0, last = QList<QVariant>()]() mutable {
            waited += pollMs;
            const bool helpShown = mainForm->SetSup && mainForm->SetSup->HelpForm() &&
                                   mainForm->SetSup->HelpForm()->isVisible();
            const bool started = !TApplication::hasOnIdle() && helpShown;
            const QList<QVariant> state = windowState();
            steady = started && state == last ? steady + pollMs : 0;
            last = state;
            if (steady < settleMs && waited < limitMs)
                return;
            poll->stop();
            if (!started)
                std::fputs("Settings: start-up did not complete within 20 "
                           "seconds; the screenshot shows the windows as they "
                           "are\n",
                           stderr);
            const bool saved = screenshot().save(file, "PNG");
            if (!saved)
                std::fprintf(stderr, "Settings: cannot write %s\n", qPrintable(file));
            TApplication::exit(saved && started ? 0 : 1);
        });
    poll->start(pollMs);
}

// --sheet with its file draws a page and shows no window, so it needs no display: unless a
// platform is asked for, it draws off screen, also where there is a display. Without a file
// the option is reported and ignored later, and the window opens as usual.
void sheetWithoutDisplay(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument(argv[i]);
        if (argument == "--")
            return;
        if ((argument == "--sheet" && i + 1 < argc) || argument.starts_with("--sheet=")) {
            if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
                qputenv("QT_QPA_PLATFORM", "offscreen");
            return;
        }
    }
}

// Writes the setup sheet for the position whose words give `position` (the list's first
// item when it is null). Returns the exit code: 0 written, 1 the file cannot be written, 2
// the list has no such position.
int writeSheet(const TMainForm& form, const QString& file, const QString& position) {
    quint32 value = 0;
    if (!position.isNull()) {
        const QStringList items = form.ComboBox1 ? form.ComboBox1->Items() : QStringList();
        bool number = false;
        const int n = position.trimmed().toInt(&number);
        const int index = number ? SetupSheet::itemForPosition(items, n) : -1;
        if (index < 0) {
            QList<int> numbers;
            for (const QString& item : items) {
                if (const int p = SetupSheet::positionNumber(item); p >= 0 && !numbers.contains(p))
                    numbers.append(p);
            }
            std::sort(numbers.begin(), numbers.end());
            QStringList known;
            for (const int p : numbers)
                known << QString::number(p);
            std::fprintf(
                stderr, "Settings: --position %s: the card's list has no such position (%s)\n",
                qPrintable(position),
                qPrintable(
                    known.isEmpty()
                        ? QStringLiteral("it has no numbered positions")
                        : QStringLiteral("it has %1").arg(known.join(QStringLiteral(", ")))));
            return 2;
        }
        value = quint32(index);
    }
    QString error;
    if (!SetupSheet(form, value).writePdf(file, &error)) {
        std::fprintf(stderr, "Settings: cannot write %s: %s\n", qPrintable(file),
                     qPrintable(error));
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (CommandLine::asksForInformation(argc, argv)) {
        QCoreApplication app(argc, argv);
        CommandLine().parse(); // answers and ends the program
        return 0;
    }
    sheetWithoutDisplay(argc, argv);
    if (!DisplayCheck::usable(argc, argv))
        return 1;
    DisplayCheck::dropUnusableScaleFactor();
    TApplication app(argc, argv);
    CommandLine commandLine;
    QGuiApplication::setDesktopFileName(QStringLiteral(SETTINGS_APP_ID));
    TApplication::setWindowIcon(QIcon(QStringLiteral(":/icon.png")));
    commandLine.parse();
    const QCommandLineParser& parser = commandLine.parser;
    const bool sheet = parser.isSet(commandLine.sheet);
    // Nothing waits for a person in a batch mode: a handler that would ask something fails.
    if (sheet)
        platform::setUnattended(QStringLiteral("--sheet"));
    else if (parser.isSet(commandLine.screenshot))
        platform::setUnattended(QStringLiteral("--screenshot"));

    const bool trace = StartupTrace::enabled();
    if (trace && !sheet)
        StartupTrace::traceMainWindowShown();
    std::unique_ptr<TMainForm> mainForm;
    try {
        mainForm = parser.isSet(commandLine.card) ? CardFile::open(parser.value(commandLine.card))
                                                  : std::make_unique<TMainForm>();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "Settings: %s\n", error.what());
        return 2;
    }
    MainForm = mainForm.get();
    if (sheet) {
        const int written = writeSheet(
            *mainForm, parser.value(commandLine.sheet),
            parser.isSet(commandLine.position) ? parser.value(commandLine.position) : QString());
        MainForm = nullptr;
        return written;
    }
    if (parser.isSet(commandLine.position))
        std::fputs("Settings: --position is used with --sheet only (ignored)\n", stderr);
    if (!platform::screen::windowsPlaceThemselves())
        std::fputs("Settings: on Wayland without XWayland the compositor places every window; "
                   "popups open where it puts them and stay until closed\n",
                   stderr);
    if (trace)
        StartupTrace::traceStartup(mainForm.get());
    mainForm->Show();

    if (parser.isSet(commandLine.screenshot))
        screenshotWhenStarted(mainForm.get(), parser.value(commandLine.screenshot));
    const int exitCode = TApplication::exec();
    MainForm = nullptr;
    return exitCode;
}
