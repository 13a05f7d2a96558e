// Before Qt starts: whether a display platform can start at all, said in one plain line when
// none can (Qt would abort), and a scale factor that would leave no window to be seen is
// dropped. Reads the command line and the environment only; nothing of Qt's GUI is loaded.
#pragma once

class DisplayCheck {
public:
    // False, after one line on stderr, when none of the platforms Qt would try can start. In a
    // Wayland session with an X display it chooses XWayland (QT_QPA_PLATFORM=xcb), so that the
    // popups can place themselves.
    static bool usable(int argc, char** argv);
    // Unsets QT_SCALE_FACTOR, after one line on stderr, when it is a number outside the range
    // in which windows can be seen and made.
    static void dropUnusableScaleFactor();
};
