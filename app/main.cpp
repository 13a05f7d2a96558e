#include "CardFile.h"
#include "CommandLine.h"
#include "Dialogs.h"
#include "DisplayCheck.h"
#include "EFormError.h"
#include "Screen.h"
#include "Screenshot.h"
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
        Screenshot::saveWhenStarted(mainForm.get(), parser.value(commandLine.screenshot));
    const int exitCode = TApplication::exec();
    MainForm = nullptr;
    return exitCode;
}
