#include "WindowManagerFrame.h"

#include <QGuiApplication>
#include <QPointer>
#include <QWidget>

#ifdef SETTINGS_HAVE_XCB
#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>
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

// The atoms asked for here, interned once per connection, all in one round trip.
struct Atoms {
    xcb_atom_t frameExtents = XCB_ATOM_NONE;
    xcb_atom_t requestFrameExtents = XCB_ATOM_NONE;
    xcb_atom_t supported = XCB_ATOM_NONE;
    xcb_atom_t supportingWmCheck = XCB_ATOM_NONE;
};

const Atoms& atoms(xcb_connection_t* connection) {
    static xcb_connection_t* internedFor = nullptr;
    static Atoms interned;
    if (internedFor == connection)
        return interned;
    static constexpr const char* names[] = {"_NET_FRAME_EXTENTS", "_NET_REQUEST_FRAME_EXTENTS",
                                            "_NET_SUPPORTED", "_NET_SUPPORTING_WM_CHECK"};
    xcb_atom_t* const fields[] = {&interned.frameExtents, &interned.requestFrameExtents,
                                  &interned.supported, &interned.supportingWmCheck};
    std::array<xcb_intern_atom_cookie_t, std::size(names)> cookies{};
    for (size_t i = 0; i < cookies.size(); ++i)
        cookies[i] = xcb_intern_atom(connection, 0, uint16_t(std::strlen(names[i])), names[i]);
    for (size_t i = 0; i < cookies.size(); ++i) {
        const std::unique_ptr<xcb_intern_atom_reply_t, FreeReply> reply(
            xcb_intern_atom_reply(connection, cookies[i], nullptr));
        *fields[i] = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }
    internedFor = connection;
    return interned;
}

// The filter that reports the window manager's frame changes, once installed.
WindowManagerFrame* installedFilter = nullptr;

// Left, right, top, bottom in device pixels; none where the window has no frame.
using DeviceExtents = std::optional<std::array<quint32, 4>>;

DeviceExtents readExtents(xcb_connection_t* connection, xcb_window_t id) {
    const xcb_atom_t atom = atoms(connection).frameExtents;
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

// Device extents as margins in the window's logical pixels.
QMargins logicalMargins(const std::array<quint32, 4>& extents, qreal ratio) {
    const auto logical = [ratio](quint32 device) {
        return qRound(qMin<quint32>(device, 0xFFFF) / ratio);
    };
    return QMargins(logical(extents[0]), logical(extents[2]), logical(extents[1]),
                    logical(extents[3]));
}

// Whether the running window manager lists `atom` among what it supports.
bool wmSupports(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t atom) {
    const xcb_atom_t supported = atoms(connection).supported;
    if (supported == XCB_ATOM_NONE || atom == XCB_ATOM_NONE)
        return false;
    const std::unique_ptr<xcb_get_property_reply_t, FreeReply> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, root, supported, XCB_ATOM_ATOM, 0, 4096),
        nullptr));
    if (!reply || reply->type != XCB_ATOM_ATOM || reply->format != 32)
        return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / int(sizeof(xcb_atom_t));
    return std::find(atoms, atoms + count, atom) != atoms + count;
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
    const xcb_atom_t check = atoms(connection).supportingWmCheck;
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
    return logicalMargins(*extents, window->devicePixelRatioF());
#else
    Q_UNUSED(window);
    return std::nullopt;
#endif
}

#ifdef SETTINGS_HAVE_XCB
namespace {

// The window whose frame was last asked for and not read yet, by its native window: a window
// made anew since then has to ask again.
struct AskedFrame {
    QPointer<QWidget> window;
    xcb_window_t id = XCB_WINDOW_NONE;
};
AskedFrame askedFrame;

// Asks the window manager for the frame it will put around `window`, if it can be asked.
bool askFrame(xcb_connection_t* connection, QWidget* window) {
    askedFrame = {};
    if (WindowManagerFrame::missingOnX11())
        return false;
    const xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    const Atoms& atom = atoms(connection);
    if (!screens.rem || !wmSupports(connection, screens.data->root, atom.requestFrameExtents))
        return false;
    const auto id = xcb_window_t(window->winId());
    // What an earlier showing left there may be the frame of another state (a maximised window
    // has no side borders): only the answer to this request counts.
    xcb_delete_property(connection, id, atom.frameExtents);
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = atom.requestFrameExtents;
    xcb_send_event(connection, 0, screens.data->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
    askedFrame = {window, id};
    return true;
}

bool askableBeforeShow(xcb_connection_t* connection, const QWidget* window) {
    return connection && window && window->isWindow() && !window->isVisible();
}

} // namespace
#endif

void WindowManagerFrame::askBeforeShow(QWidget* window) {
#ifdef SETTINGS_HAVE_XCB
    xcb_connection_t* connection = x11Connection();
    if (askableBeforeShow(connection, window))
        askFrame(connection, window);
#else
    Q_UNUSED(window);
#endif
}

std::optional<QMargins> WindowManagerFrame::marginsBeforeShow(QWidget* window) {
#ifdef SETTINGS_HAVE_XCB
    xcb_connection_t* connection = x11Connection();
    if (!askableBeforeShow(connection, window))
        return std::nullopt;
    const bool asked = askedFrame.window == window && window->internalWinId() &&
                       askedFrame.id == xcb_window_t(window->internalWinId());
    if (!asked && !askFrame(connection, window))
        return std::nullopt;
    const xcb_window_t id = askedFrame.id;
    askedFrame = {};
    // The window manager answers by setting the property, in turn with its other work: a
    // moment on a desktop at rest. Waited for here, before the window is placed and shown, at
    // most 200 ms; read every tenth of a millisecond, so that the answer counts at once.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
    DeviceExtents extents = readExtents(connection, id);
    while (!extents && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::microseconds(100));
        extents = readExtents(connection, id);
    }
    // Gone again: until the window manager frames the shown window, the property is taken for
    // its frame (margins()), which this answer, for the window as it is now, need not be.
    xcb_delete_property(connection, id, atoms(connection).frameExtents);
    xcb_flush(connection);
    if (!extents)
        return std::nullopt;
    return logicalMargins(*extents, window->devicePixelRatioF());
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
    if (!connection || change->atom != atoms(connection).frameExtents ||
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
