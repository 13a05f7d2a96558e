#pragma once

// The seams tests set in the program (message boxes, screen size, cursor, accessibility
// observer, idle handler, the supporter's timer gate and card count, the driver binding, the
// setup sheet's save and print dialogs), all put back to the real thing by one guard. A test holds
// one while it sets seams: its destructor resets every seam, so none outlives the test, not even
// one whose handler refers to the test's own locals.
//
// A test resets the seams of the libraries it links: the supporter's, the driver's and the
// main window library's only where their headers are on its include path, that is where it
// links them.

#include "Accessibility.h"
#include "Dialogs.h"
#include "Screen.h"
#include "TApplication.h"

#if __has_include("TSetupSupporter.h")
#include "TSetupSupporter.h"
#define SEAMGUARD_SUPPORTER
#endif
#if __has_include("DriverBinding.h")
#include "DriverBinding.h"
#define SEAMGUARD_DRIVER
#endif
#if __has_include("SetupSheetCommands.h")
#include "SetupSheetCommands.h"
#define SEAMGUARD_SETUPSHEET
#endif

namespace fixture {

class SeamGuard {
public:
    SeamGuard() = default;
    SeamGuard(const SeamGuard&) = delete;
    SeamGuard& operator=(const SeamGuard&) = delete;
    ~SeamGuard() { resetAll(); }

    static void resetAll() {
        platform::setMessageBoxHandler({});
        platform::screen::setSizeOverride({});
        platform::screen::setCursorOverride({});
        platform::screen::setWindowsPlaceThemselvesOverride({});
        platform::setAccessibilityObserver({});
        TApplication::setOnIdle({});
#ifdef SEAMGUARD_SUPPORTER
        TSetupSupporter::setTimerGate({});
        TSetupSupporter::setCardCountSource({});
#endif
#ifdef SEAMGUARD_DRIVER
        driver::resetForTests();
        driver::setLibraryFileNameForTests(nullptr);
#endif
#ifdef SEAMGUARD_SETUPSHEET
        SetupSheetCommands::setSaveDialog({});
        SetupSheetCommands::setPrintDialog({});
#endif
    }
};

} // namespace fixture
