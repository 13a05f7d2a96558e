#include "WindowManagerFrame.h"

#include <QGuiApplication>
#include <QWidget>

#ifdef SETTINGS_HAVE_XCB
#include <xcb/xcb.h>

#include <cstdlib>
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
#endif

} // namespace

bool WindowManagerFrame::available() {
#ifdef SETTINGS_HAVE_XCB
    return x11Connection() != nullptr;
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
    const xcb_atom_t atom = frameExtentsAtom(connection);
    if (atom == XCB_ATOM_NONE)
        return std::nullopt;
    const auto id = xcb_window_t(window->winId());
    const std::unique_ptr<xcb_get_property_reply_t, FreeReply> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, id, atom, XCB_ATOM_CARDINAL, 0, 4), nullptr));
    if (!reply || reply->type != XCB_ATOM_CARDINAL || reply->format != 32 ||
        xcb_get_property_value_length(reply.get()) != 4 * 4)
        return std::nullopt;
    // Left, right, top, bottom, in device pixels.
    const auto* extents = static_cast<const quint32*>(xcb_get_property_value(reply.get()));
    const qreal ratio = window->devicePixelRatioF();
    const auto logical = [ratio](quint32 device) {
        return qRound(qMin<quint32>(device, 0xFFFF) / ratio);
    };
    return QMargins(logical(extents[0]), logical(extents[2]), logical(extents[1]),
                    logical(extents[3]));
#else
    Q_UNUSED(window);
    return std::nullopt;
#endif
}

void WindowManagerFrame::onFramed(std::function<void(QWidget*)> framed) {
    static WindowManagerFrame* filter = nullptr;
    if (!available())
        return;
    if (!filter) {
        filter = new WindowManagerFrame;
        qGuiApp->installNativeEventFilter(filter);
        QObject::connect(qGuiApp, &QObject::destroyed, [] {
            delete filter;
            filter = nullptr;
        });
    }
    filter->m_framed = std::move(framed);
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
    if (change->state != XCB_PROPERTY_NEW_VALUE || !connection ||
        change->atom != frameExtentsAtom(connection))
        return false;
    if (QWidget* window = QWidget::find(WId(change->window)); window && window->isWindow())
        m_framed(window);
#else
    Q_UNUSED(eventType);
    Q_UNUSED(message);
#endif
    return false;
}
