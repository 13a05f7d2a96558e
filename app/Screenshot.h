// --screenshot: once start-up is complete (the idle work has run and the help window is shown)
// and the windows have settled (their places stayed the same for 300 ms), every visible window
// goes to a PNG file and the program ends with 0. After 20 seconds without that, the windows
// are saved as they are, stderr says start-up did not complete and the exit code is 1, as it
// is when the file cannot be written.
#pragma once

#include <QString>

class TMainForm;

class Screenshot {
public:
    // Starts watching `mainForm` from the event loop; the program ends from there.
    static void saveWhenStarted(TMainForm* mainForm, const QString& file);
};
