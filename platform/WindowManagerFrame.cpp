#include "WindowManagerFrame.h"

#include <QGuiApplication>
#include <QWidget>

#ifdef SETTINGS_HAVE_XCB
#include <xcb/xcb.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#endif

namespace {

#ifdef SETTINGS_HAVE_XCB
xcb_connection_t* x11Connection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};

xcb_atom_t frameExtentsAtom(xcb_connection_t* connection) {
    static xcb_connection_t* internedFor = nullptr;
    static xcb_atom_t atom = XCB_ATOM_NONE;
    if (internedFor != connection) {
        static constexpr char name[] = "_NET_FRAME_EXTENTS";
        const std::unique_ptr<xcb_intern_atom_reply_t, FreeReply> reply(xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr));
        atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        internedFor = connection;
    }
    return atom;
}

xcb_atom_t internAtom(xcb_connection_t* connection, const char* name) {
    const std::unique_ptr<xcb_intern_atom_reply_t, FreeReply> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The filter that reports the window manager's frame changes, once installed.
WindowManagerFrame* installedFilter = nullptr;

// Left, right, top, bottom in device pixels; none where the window has no frame.
using DeviceExtents = std::optional<std::array<quint32, 4>>;

DeviceExtents readExtents(xcb_connection_t* connection, xcb_window_t id) {
    const xcb_atom_t atom = frameExtentsAtom(connection);
    if (atom == XCB_ATOM_NONE)
        return std::nullopt;
    const std::unique_ptr<xcb_get_property_reply_t, FreeReply> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, id, atom, XCB_ATOM_CARDINAL, 0, 4), nullptr));
    if (!reply || reply->type != XCB_ATOM_CARDINAL || reply->format != 32 ||
        xcb_get_property_value_length(reply.get()) != 4 * 4)
        return std::nullopt;
    const auto* extents = static_cast<const quint32*>(xcb_get_property_value(reply.get()));
    return std::array<quint32, 4>{extents[0], extents[1], extents[2], extents[3]};
}
#endif

} // namespace

bool WindowManagerFrame::available() {
#ifdef SETTINGS_HAVE_XCB
    return x11Connection() != nullptr;
#else
    return false;
#endif
}

bool WindowManagerFrame::missingOnX11() {
#ifdef SETTINGS_HAVE_XCB
    xcb_connection_t* connection = x11Connection();
    if (!connection)
        return false;
    // A window manager that follows the desktop's conventions names its check window on the
    // root window.
    const xcb_atom_t check = internAtom(connection, "_NET_SUPPORTING_WM_CHECK");
    const xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    if (check == XCB_ATOM_NONE || !screens.rem)
        return true;
    const std::unique_ptr<xcb_get_property_reply_t, FreeReply> reply(xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, screens.data->root, check, XCB_ATOM_WINDOW, 0, 1),
        nullptr));
    return !reply || reply->type != XCB_ATOM_WINDOW ||
           xcb_get_property_value_length(reply.get()) < 4;
#else
    return false;
#endif
}

std::optional<QMargins> WindowManagerFrame::margins(const QWidget* window) {
#ifdef SETTINGS_HAVE_XCB
    xcb_connection_t* connection = x11Connection();
    if (!connection || !window || !window->isWindow() ||
        !window->testAttribute(Qt::WA_WState_Created))
        return std::nullopt;
    // Asked each time: a copy kept until the property's change is seen went stale at times
    // when a window was maximised after a move, and what was centred in it stayed off.
    const DeviceExtents extents = readExtents(connection, xcb_window_t(window->winId()));
    if (!extents)
        return std::nullopt;
    const qreal ratio = window->devicePixelRatioF();
    const auto logical = [ratio](quint32 device) {
        return qRound(qMin<quint32>(device, 0xFFFF) / ratio);
    };
    const std::array<quint32, 4>& e = *extents;
    return QMargins(logical(e[0]), logical(e[2]), logical(e[1]), logical(e[3]));
#else
    Q_UNUSED(window);
    return std::nullopt;
#endif
}

void WindowManagerFrame::onFramed(std::function<void(QWidget*)> framed) {
#ifdef SETTINGS_HAVE_XCB
    if (!available())
        return;
    if (!installedFilter) {
        installedFilter = new WindowManagerFrame;
        qGuiApp->installNativeEventFilter(installedFilter);
        QObject::connect(qGuiApp, &QObject::destroyed, [] {
            delete installedFilter;
            installedFilter = nullptr;
        });
    }
    installedFilter->m_framed = std::move(framed);
#else
    Q_UNUSED(framed);
#endif
}

bool WindowManagerFrame::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
#ifdef SETTINGS_HAVE_XCB
    if (!m_framed || eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7F) != XCB_PROPERTY_NOTIFY)
        return false;
    const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event);
    xcb_connection_t* connection = x11Connection();
    if (!connection || change->atom != frameExtentsAtom(connection) ||
        change->state != XCB_PROPERTY_NEW_VALUE)
        return false;
    if (QWidget* window = QWidget::find(WId(change->window)); window && window->isWindow())
        m_framed(window);
#else
    Q_UNUSED(eventType);
    Q_UNUSED(message);
#endif
    return false;
}
