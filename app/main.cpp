/*
 * Runs the program in one of three ways: it answers an information option and ends, writes a setup
 * sheet and returns, or shows the main window and stays in the event loop until that ends. The raw
 * arguments decide what must be settled before the application object exists; the parser, which
 * needs that object, decides the rest. The exit code is 1 for an unusable display, 2 for a refused
 * form, and otherwise what the sheet writer or the event loop returns.
 */
#include "CardFile.h"
#include "CommandLine.h"
#include "Dialogs.h"
#include "DisplayCheck.h"
#include "Screen.h"
#include "Screenshot.h"
#include "SheetOption.h"
#include "StartupTrace.h"
#include "TApplication.h"
#include "Translations.h"
#include "template.h"

#include <QGuiApplication>
#include <QIcon>
#include <cstdio>
#include <exception>
#include <memory>

namespace {

// The main window of the card that --card names, the compiled-in one otherwise. Null, after
// one line on stderr, when the card file is refused.
std::unique_ptr<TMainForm> openMainForm(const CommandLine& commandLine) {
    const QCommandLineParser& parser = commandLine.parser;
    // The compiled-in form can throw as well as a card's, so both are made inside the try.
    try {
        return parser.isSet(commandLine.card) ? CardFile::open(parser.value(commandLine.card))
                                              : std::make_unique<TMainForm>();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "Settings: %s\n", error.what());
        return nullptr;
    }
}

} // namespace

int main(int argc, char** argv) {
    if (CommandLine::asksForInformation(argc, argv)) {
        QCoreApplication app(argc, argv);
        Translations::install();
        CommandLine().parse(); // answers and ends the program
        return 0;
    }
    // These steps come before TApplication because Qt picks its platform and reads the scale
    // factor's environment variables while the application object is constructed.
    SheetOption::preferOffscreen(argc, argv);
    if (!DisplayCheck::usable(argc, argv))
        return 1;
    DisplayCheck::dropUnusableScaleFactor();
    TApplication app(argc, argv);
    Translations::install();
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
    // Declared after app and so destroyed before it: Qt wants widgets gone before the application
    // object.
    const std::unique_ptr<TMainForm> mainForm = openMainForm(commandLine);
    if (!mainForm)
        return 2;
    // Does not own the form, and is still null while the form's OnCreate handlers run. Both ways
    // out reset it before mainForm is destroyed, so it never points to a dead window.
    MainForm = mainForm.get();
    if (sheet) {
        const int written = SheetOption::write(
            *mainForm, parser.value(commandLine.sheet),
            parser.isSet(commandLine.position) ? parser.value(commandLine.position) : QString());
        MainForm = nullptr;
        return written;
    }
    // Reached only without --sheet, which has returned above.
    if (parser.isSet(commandLine.position))
        std::fprintf(stderr, "Settings: %s\n",
                     qPrintable(QCoreApplication::translate(
                         "Settings", "--position is used with --sheet only (ignored)")));
    if (!platform::screen::windowsPlaceThemselves())
        std::fprintf(stderr, "Settings: %s\n",
                     qPrintable(QCoreApplication::translate(
                         "Settings", "on Wayland without XWayland the compositor places every "
                                     "window; popups open where it puts them and stay until "
                                     "closed")));
    if (trace)
        StartupTrace::traceStartup(mainForm.get());
    mainForm->Show();

    if (parser.isSet(commandLine.screenshot))
        Screenshot::saveWhenStarted(mainForm.get(), parser.value(commandLine.screenshot));
    const int exitCode = TApplication::exec();
    MainForm = nullptr;
    return exitCode;
}
