#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <functional>
#include <optional>

class TForm;

// The screen: every form of the application in creation order (hidden ones included), the
// monitors and the cursor position. Size and cursor have seams that tests set.
//
// The forms give places as if there were one monitor at (0, 0). They are taken relative to
// the monitor that holds the main form, so that on a second monitor, or on one that does not
// start at (0, 0), every window the program places comes up beside its main window. On a
// single monitor at (0, 0) that changes nothing.
namespace platform::screen {

QList<TForm*> forms();
// The application's main form: the first form created while no main form exists.
TForm* mainForm();
void addForm(TForm* form);    // called by TForm's constructor
void removeForm(TForm* form); // called by TForm's destructor

// The monitor that holds the main form (the one under the middle of its frame), or the
// primary monitor without a shown main form: its whole area, in screen coordinates. With the
// size override, a monitor of that size at (0, 0).
QRect monitor();
QSize size();                            // monitor()'s size
void setSizeOverride(const QSize& size); // an empty size removes the override
// The monitor under `point`, or the primary one where no monitor is: its whole area and its
// work area (without the desktop's panels).
QRect monitorAt(QPoint point);
QRect workAreaAt(QPoint point);
// The work areas of all monitors together: the smallest rectangle that holds them.
QRect desktopWorkArea();

// Whether the window system lets a window place itself (X11, Windows, macOS, the offscreen
// platform). On Wayland the compositor alone places windows, where it chooses. Tests may say
// otherwise; an empty value removes the override.
bool windowsPlaceThemselves();
void setWindowsPlaceThemselvesOverride(std::optional<bool> places);

QPoint cursorPos();
void setCursorOverride(std::function<QPoint()> source); // empty removes the override

} // namespace platform::screen
