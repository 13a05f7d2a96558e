/*
 * Answers the command line in two stages: asksForInformation scans the bare argv without any Qt
 * object, while parse needs the application object, whose arguments it reads.
 */
#include "CommandLine.h"

#include <QCoreApplication>
#include <cstdio>
#include <string_view>

CommandLine::CommandLine() {
    QCoreApplication::setApplicationName(QStringLiteral("Settings"));
    QCoreApplication::setApplicationVersion(QStringLiteral(SETTINGS_VERSION));
    parser.setApplicationDescription(QCoreApplication::translate(
        "CommandLine", "Helps you set up the Kelvane TQ-SERIO-X PC/104 I/O card."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOptions({screenshot, card, sheet, position});
}

void CommandLine::parse() {
    // Unlike process(), parse() of the Qt parser does not end the program on an unknown option, so
    // the run goes on after the report.
    if (!parser.parse(QCoreApplication::arguments()))
        std::fprintf(stderr, "Settings: %s\n",
                     qPrintable(QCoreApplication::translate("CommandLine", "%1 (ignored)")
                                    .arg(parser.errorText())));
    if (parser.isSet(QStringLiteral("help")))
        parser.showHelp(0);
    if (parser.isSet(QStringLiteral("version")))
        parser.showVersion();
}

bool CommandLine::asksForInformation(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument(argv[i]);
        // What follows a bare "--" is no option, so "-- --help" does not ask for help.
        if (argument == "--")
            return false;
        for (const char* option : {"-h", "-?", "--help", "--help-all", "-v", "--version"}) {
            if (argument == option)
                return true;
        }
    }
    return false;
}
