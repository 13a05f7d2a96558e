// --sheet FILE [--position N]: the card's setup sheet, one page of PDF, written without
// showing a window. It needs no display: unless a platform is asked for, it draws off
// screen, also where there is a display.
#pragma once

#include <QCoreApplication>
#include <QString>

class TMainForm;

class SheetOption {
    Q_DECLARE_TR_FUNCTIONS(SheetOption)
public:
    // Before Qt starts: chooses the offscreen platform when the command line asks for a sheet
    // with its file and QT_QPA_PLATFORM is empty. Without a file the option is reported and
    // ignored later, and the window opens as usual.
    static void preferOffscreen(int argc, char** argv);
    // Writes the setup sheet for the position whose words give `position` (the list's first
    // item when it is null). Returns the exit code: 0 written, 1 the file cannot be written, 2
    // the list has no such position; stderr says why.
    static int write(const TMainForm& form, const QString& file, const QString& position);
};
