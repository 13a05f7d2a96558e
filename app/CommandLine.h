// The program's options, described once for the window and for the answers to --help and
// --version, and read from the application's arguments. --help and --version end the
// program with their answer; any other word the program does not know is reported and
// ignored.
#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>

struct CommandLine {
    QCommandLineParser parser;
    const QCommandLineOption screenshot{
        QStringLiteral("screenshot"),
        QCoreApplication::translate(
            "CommandLine", "Start as usual, save a PNG of every visible window once start-up is "
                           "complete, and exit."),
        QCoreApplication::translate("CommandLine", "FILE")};
    const QCommandLineOption card{
        QStringLiteral("card"),
        QCoreApplication::translate(
            "CommandLine", "Show the card that the form file FILE describes instead of the "
                           "TQ-SERIO-X; its photograph lies beside it."),
        QCoreApplication::translate("CommandLine", "FILE")};
    const QCommandLineOption sheet{
        QStringLiteral("sheet"),
        QCoreApplication::translate(
            "CommandLine",
            "Write the card's setup sheet, one page of PDF, to FILE and exit without "
            "showing a window."),
        QCoreApplication::translate("CommandLine", "FILE")};
    const QCommandLineOption position{
        QStringLiteral("position"),
        QCoreApplication::translate(
            "CommandLine", "With --sheet: the stack position N of the card's list (\"Position 1\" "
                           "is 1); the list's first item when not given."),
        QCoreApplication::translate("CommandLine", "N")};

    // Names the application and its version, and declares the options.
    CommandLine();

    // Reads the application's arguments. The program is started from a desktop, with nothing
    // to say: a word it does not know is reported and the window opens all the same. --help
    // and --version are answered here, and the program ends.
    void parse();

    // Before Qt starts: whether the command line asks for --help or --version, which need no
    // display (a script or a packaging tool asks them anywhere).
    static bool asksForInformation(int argc, char** argv);
};
