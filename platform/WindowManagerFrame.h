#pragma once

#include <QAbstractNativeEventFilter>
#include <QMargins>

#include <functional>
#include <optional>

class QWidget;

// The frame a window manager puts around a top-level window, as the window manager itself
// reports it (_NET_FRAME_EXTENTS on X11). Qt keeps a copy of its own that it reads again only
// after a configure event, and may read it while the window is still being framed; a window
// placed from that copy lands off by the frame.
class WindowManagerFrame final : public QAbstractNativeEventFilter {
public:
    // Whether the window manager can be asked here (the X11 platform).
    static bool available();
    // Whether this is the X11 platform with no window manager running: nobody frames,
    // places or maximises the windows there.
    static bool missingOnX11();
    // The frame's margins around the top-level `window` in its logical pixels; none while the
    // window manager has not framed it (or where it cannot be asked). The X server is asked
    // each time.
    static std::optional<QMargins> margins(const QWidget* window);
    // The frame's margins that the window manager will put around the top-level `window`,
    // which is not shown, in its logical pixels: asked of the window manager itself
    // (_NET_REQUEST_FRAME_EXTENTS), whose frames differ from one to the next. None where it
    // cannot be asked or does not answer at once. Creates the native window if need be.
    static std::optional<QMargins> marginsBeforeShow(QWidget* window);
    // Asks the window manager now what marginsBeforeShow() will read: it answers in its own
    // time, while the program goes on, and the answer may be waiting by then. Creates the
    // native window; ask once the window's style is set.
    static void askBeforeShow(QWidget* window);
    // From now on, `framed` is called with a top-level widget whenever its window manager sets
    // its frame. Only the last call's function is kept.
    static void onFramed(std::function<void(QWidget*)> framed);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    std::function<void(QWidget*)> m_framed;
};
