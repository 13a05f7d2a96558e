#pragma once

#include <QString>
#include <functional>

class QWidget;

// Message boxes with the platform's flags and answers. Tests replace the box with a script
// that records the question and returns an answer.
namespace platform {

enum MessageBoxFlags : unsigned {
    MB_OK = 0x0,
    MB_OKCANCEL = 0x1,
    MB_YESNO = 0x4,
    MB_RETRYCANCEL = 0x5,
    MB_ICONERROR = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONWARNING = 0x30,
    MB_DEFBUTTON2 = 0x100,
    MB_SETFOREGROUND = 0x10000,
    MB_TOPMOST = 0x40000,
};

enum MessageBoxAnswer : int { IDOK = 1, IDCANCEL = 2, IDRETRY = 4, IDYES = 6, IDNO = 7 };

struct MessageBoxRequest {
    QString text;
    QString caption;
    unsigned flags = 0;
};

using MessageBoxHandler = std::function<int(const MessageBoxRequest&)>;

// Shows a modal box and returns the answer; closing the box counts as Cancel (or No, or OK
// for a box that has only OK).
int messageBox(const QString& text, const QString& caption, unsigned flags);
// Replaces the real box; an empty handler puts it back.
void setMessageBoxHandler(MessageBoxHandler handler);

// In a batch mode (`mode` names it, such as "--sheet") nothing may wait for a person: no
// dialog is shown. A message box then writes its text on stderr and answers as if closed;
// other dialogs ask `unattendedRefuses`. An empty mode shows dialogs again.
void setUnattended(const QString& mode);
// True, after one line on stderr naming the dialog, when dialogs are not shown now.
bool unattendedRefuses(const QString& dialog);

// Makes a dialog window about to be shown for the first time stay on top: a dialog the program
// opens stands above every window of the program, the popups that stay on top included, for as
// long as it is open. Anything but a dialog window is left alone. The application calls it
// for every widget it shows.
void keepDialogOnTop(QWidget* widget);

} // namespace platform
