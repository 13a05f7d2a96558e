#include "TForm.h"

#include "Align.h"
#include "Anchors.h"
#include "Component.h"
#include "FontSubstitutes.h"
#include "Screen.h"
#include "TFont.h"
#include "TMainMenu.h"
#include "TSizeConstraints.h"
#include "WindowManagerFrame.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>

#include <algorithm>

TForm::TForm(QObject* owner)
    : QWidget(nullptr), m_client(new QWidget(this)), m_constraints(new TSizeConstraints(this)),
      m_font(new TFont(this)) {
    platform::setOwner(this, owner);
    platform::installFontSubstitutes(); // before the first font is resolved
    m_client->setObjectName(QStringLiteral("client"));
    m_client->setAutoFillBackground(true);
    setColor(m_color);
    applyWindowFlags();
    connect(m_constraints, &TSizeConstraints::changed, this, &TForm::applyConstraints);
    connect(m_font, &TFont::changed, this, [this] { setFont(m_font->toQFont()); });
    setFont(m_font->toQFont()); // the declared font from the start, not only once changed
    platform::screen::addForm(this);
    setWidth(320);
    setHeight(240);
}

TForm::~TForm() {
    platform::screen::removeForm(this);
    if (m_menu)
        m_menu->detach();
}

TForm* TForm::ofClient(const QWidget* widget) {
    auto* form = widget ? qobject_cast<TForm*>(widget->parentWidget()) : nullptr;
    return form && form->client() == widget ? form : nullptr;
}

QMargins TForm::frameMargins() const {
    switch (m_borderStyle) {
    case platform::bsNone:
        return {};
    case platform::bsToolWindow:
        return {3, 3 + 15, 3, 3};
    case platform::bsSizeToolWin:
        return {4, 4 + 15, 4, 4};
    case platform::bsSingle:
    case platform::bsDialog:
        return {3, 3 + 19, 3, 3};
    case platform::bsSizeable:
        break;
    }
    return {4, 4 + 19, 4, 4};
}

QSize TForm::nonClientSize() const {
    const QMargins m = frameMargins();
    const int menu = m_menuBar ? m_menuBarHeight : 0;
    return {m.left() + m.right(), m.top() + m.bottom() + menu};
}

bool TForm::framedByWindowManager() {
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

std::optional<QMargins> TForm::windowManagerMargins() const {
    // On X11 the window manager tells when it has framed the window (checkFrame): until then
    // it is not asked, each question being a round trip to an X server busy mapping the window.
    if (m_awaitingFrame && WindowManagerFrame::available())
        return std::nullopt;
    return askWindowManagerMargins();
}

std::optional<QMargins> TForm::askWindowManagerMargins() const {
    if (!framedByWindowManager() || !isVisible() || !windowHandle())
        return std::nullopt;
    if (WindowManagerFrame::available())
        return WindowManagerFrame::margins(this);
    // Elsewhere Qt's own idea of the frame, once it holds the window.
    const QRect frame = frameGeometry();
    const QRect inner = geometry();
    if (frame == inner || !frame.contains(inner))
        return std::nullopt;
    return QMargins(inner.left() - frame.left(), inner.top() - frame.top(),
                    frame.right() - inner.right(), frame.bottom() - inner.bottom());
}

QSize TForm::currentOuterSize() const {
    if (const auto margins = windowManagerMargins())
        return size().grownBy(*margins);
    return {Width(), Height()};
}

int TForm::Width() const {
    return ClientWidth() + nonClientSize().width();
}
int TForm::Height() const {
    return ClientHeight() + nonClientSize().height();
}
int TForm::ClientWidth() const {
    return m_client->width();
}
int TForm::ClientHeight() const {
    return m_client->height();
}

using platform::clampedSize;

namespace {
// How often, and for how long after it was first asked for, a window's place is asked for
// again while its window manager puts it elsewhere. Later moves are the user's.
constexpr int framePlaceTries = 3;
constexpr int framePlaceMs = 2000;
} // namespace

void TForm::setWidth(int v) {
    setClientWidth(clampedSize(qint64(v) - nonClientSize().width()));
}
void TForm::setHeight(int v) {
    setClientHeight(clampedSize(qint64(v) - nonClientSize().height()));
}

void TForm::setClientWidth(int v) {
    resize(clampedSize(v), height());
    layoutClient();
}

void TForm::setClientHeight(int v) {
    const int menu = m_menuBar ? m_menuBarHeight : 0;
    resize(width(), clampedSize(qint64(clampedSize(v)) + menu));
    layoutClient();
}

void TForm::layoutClient() {
    const int menu = m_menuBar ? m_menuBarHeight : 0;
    if (m_menuBar)
        m_menuBar->setGeometry(0, 0, width(), menu);
    m_client->setGeometry(0, menu, width(), qMax(0, height() - menu));
    // A hidden form gets no resize events; its controls follow their anchors at once anyway.
    platform::applyAlign(m_client);
    platform::applyAnchors(m_client);
}

void TForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutClient();
}

void TForm::setBorderStyle(platform::TBorderStyle v) {
    m_borderStyle = v;
    applyWindowFlags();
}

void TForm::setFormStyle(platform::TFormStyle v) {
    m_formStyle = v;
    applyWindowFlags();
}

void TForm::applyWindowFlags() {
    const bool visible = isVisible();
    Qt::WindowFlags flags = Qt::Window;
    if (m_borderStyle == platform::bsToolWindow || m_borderStyle == platform::bsSizeToolWin)
        flags = Qt::Tool;
    // Tool windows and dialogs have a title and a close button only, no maximise or minimise
    // button. Some window managers (openbox) offer those anyway; placing copes with that.
    if (m_borderStyle == platform::bsToolWindow || m_borderStyle == platform::bsSizeToolWin ||
        m_borderStyle == platform::bsDialog)
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    if (m_borderStyle == platform::bsNone)
        flags |= Qt::FramelessWindowHint;
    if (m_formStyle == platform::fsStayOnTop)
        flags |= Qt::WindowStaysOnTopHint;
    setWindowFlags(flags);
    if (visible)
        show();
}

void TForm::setColor(platform::TColor v) {
    m_color = v;
    QPalette p = m_client->palette();
    p.setColor(QPalette::Window, v.toQColor());
    m_client->setPalette(p);
}

void TForm::setMenu(TMainMenu* menu) {
    if (m_menu == menu)
        return;
    const int clientHeight = ClientHeight();
    const int outerHeight = Height();
    if (m_menu)
        m_menu->detach();
    delete m_menuBar;
    m_menuBar = nullptr;
    m_menu = menu;
    if (menu) {
        m_menuBar = new QMenuBar(this);
        m_menuBar->setNativeMenuBar(false);
        // One height for the form's life: the bar's own hint varies with its width and items,
        // which would make the outer size drift. Take that of a one-line bar instead, measured
        // on the bar itself before it takes its items.
        {
            QAction probe(QStringLiteral("X"));
            m_menuBar->addAction(&probe);
            m_menuBar->resize(10000, m_menuBar->sizeHint().height());
            m_menuBarHeight = m_menuBar->sizeHint().height();
        }
        menu->attach(m_menuBar);
        m_menuBar->show();
    }
    // A form being read keeps the outer height its description gives; otherwise the client
    // area keeps its size.
    if (platform::isLoading(this))
        setHeight(outerHeight);
    else
        setClientHeight(clientHeight);
}

void TForm::applyConstraints() {
    // Limits are outer sizes; the widget holds the menu bar, so only the frame comes off.
    const QMargins frame = frameMargins();
    const int frameWidth = frame.left() + frame.right();
    const int frameHeight = frame.top() + frame.bottom();
    const auto inner = [](int outer, int frameSize) { return qMax(0, outer - frameSize); };
    const TSizeConstraints* c = m_constraints;
    setMinimumSize(c->MinWidth() > 0 ? inner(c->MinWidth(), frameWidth) : 0,
                   c->MinHeight() > 0 ? inner(c->MinHeight(), frameHeight) : 0);
    setMaximumSize(c->MaxWidth() > 0 ? inner(c->MaxWidth(), frameWidth) : QWIDGETSIZE_MAX,
                   c->MaxHeight() > 0 ? inner(c->MaxHeight(), frameHeight) : QWIDGETSIZE_MAX);
    // The limits may have resized the window; a hidden one gets no resize event until it is
    // shown, so lay out the client area now for its size to read back at once.
    layoutClient();
}

// A form to be shown maximised asks its window manager for its frame as soon as its style is
// known (placeForMaximised() needs it): the window manager answers while the controls are
// read, where asking at the show would wait for it.
void TForm::propertiesRead() {
    if (m_windowState == platform::wsMaximized && !isVisible())
        WindowManagerFrame::askBeforeShow(this);
}

void TForm::Show() {
    if (m_windowState == platform::wsMaximized) {
        placeForMaximised();
        showMaximized();
    } else
        show();
    raise();
    activateWindow();
}

// A maximised form comes up on a monitor: the main form, when first shown, on the one under the
// pointer, as desktop programs start; any other on the main form's. Before it is maximised it
// takes its designed size at its designed place on that monitor, the whole frame within the
// monitor's work area: that is where it goes when the user restores it. Without a window
// manager nobody maximises it, so there it fills the work area itself.
void TForm::placeForMaximised() {
    if (isVisible())
        return;
    if (!m_designedBounds)
        m_designedBounds = QRect(Left(), Top(), Width(), Height());
    TForm* main = platform::screen::mainForm();
    const QPoint on = main == this || !main || !main->isVisible() ? platform::screen::cursorPos()
                                                                  : main->frameGeometry().center();
    const QRect monitor = platform::screen::monitorAt(on);
    const QRect work = platform::screen::workAreaAt(on);
    if (QScreen* screen = QGuiApplication::screenAt(on))
        setScreen(screen);
    if (WindowManagerFrame::missingOnX11()) {
        setGeometry(work);
        return;
    }
    QRect outer = m_designedBounds->translated(monitor.topLeft());
    // The window manager's frame may be a few pixels larger than the border style's: a place
    // held at an edge of the work area keeps that much room from it.
    constexpr int frameSlack = 8;
    const QRect room = work.adjusted(frameSlack, frameSlack, -frameSlack, -frameSlack);
    const auto held = [](int place, int length, int first, int size) {
        return std::max(first, std::min(place, first + size - length));
    };
    if (!room.contains(outer))
        outer.moveTo(held(outer.x(), outer.width(), room.x(), room.width()),
                     held(outer.y(), outer.height(), room.y(), room.height()));
    // Restored, the window manager puts its own frame around the client area: asked for
    // beforehand, that frame stands at the place, whatever its borders.
    const QMargins frame = WindowManagerFrame::marginsBeforeShow(this).value_or(frameMargins());
    setGeometry(QRect(outer.topLeft() + QPoint(frame.left(), frame.top()), size()));
}

void TForm::Close() {
    close();
}

void TForm::closeEvent(QCloseEvent* event) {
    platform::TCloseAction action = platform::caHide;
    if (m_onClose)
        m_onClose(this, action);
    if (action == platform::caNone) {
        event->ignore();
        return;
    }
    event->accept();
    if (platform::screen::mainForm() == this) {
        QCoreApplication::quit();
    } else if (action == platform::caFree) {
        deleteLater();
    } else if (action == platform::caMinimize) {
        event->ignore();
        showMinimized();
    }
}

void TForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    // A window manager forgets the place a maximised window had once the window is hidden:
    // shown again maximised, it would keep the maximised size as the place to restore, and
    // restoring would leave the frame off the screen. Put where it last stood in no window
    // state before it is mapped, the window is restored there.
    if ((windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) &&
        m_normalGeometry.isValid() && m_normalGeometry != geometry())
        setGeometry(m_normalGeometry);
    m_awaitingFrame = framedByWindowManager();
    if (m_awaitingFrame) {
        // The window manager frames the window after it maps it; on X11 it says so by a
        // property of the window, elsewhere a move, resize or activation follows.
        // A frame that changes later (a window maximised or restored gets other borders)
        // changes the outer size that controls centred in it count on: they are painted
        // again, which places them anew.
        WindowManagerFrame::onFramed([](QWidget* window) {
            if (auto* form = qobject_cast<TForm*>(window))
                form->checkFrame();
            window->update();
        });
    }
    placeCentred({Width(), Height()});
    if (!m_awaitingFrame)
        followMainMonitor({Width(), Height()});
    checkFrame();
}

void TForm::checkFrame() {
    if (!m_awaitingFrame)
        return;
    if (const auto margins = askWindowManagerMargins()) {
        m_awaitingFrame = false;
        frameBecameKnown(size().grownBy(*margins));
    }
}

// Centres the window for its Position, taking `outer` as its outer size.
void TForm::placeCentred(QSize outer) {
    if (m_position != platform::poMainFormCenter && m_position != platform::poScreenCenter &&
        m_position != platform::poDesktopCenter)
        return;
    QRect area = platform::screen::monitor();
    TForm* main = platform::screen::mainForm();
    if (m_position == platform::poMainFormCenter && main && main != this)
        area = main->frameGeometry();
    moveFrameTo({area.x() + (area.width() - outer.width()) / 2,
                 area.y() + (area.height() - outer.height()) / 2});
}

void TForm::moveFrameTo(QPoint topLeft) {
    m_frameTarget.reset();
    if (windowManagerMargins()) {
        m_frameTarget = FrameTarget{topLeft, size(), framePlaceTries, QDeadlineTimer(framePlaceMs)};
        placeFrameAtTarget();
    } else {
        move(topLeft);
    }
}

// Qt places a window by its frame only as far as it knows the frame; the client area's place,
// from the window manager's own frame, does not depend on that. A window manager that is still
// busy framing the window may apply its own place after ours: the window system's next moves
// tell, and the place is asked for again a few times until the window stands there. A window
// the user has since moved, resized, maximised or minimised through the window manager stays
// where they put it.
void TForm::placeFrameAtTarget() {
    const auto margins = windowManagerMargins();
    const bool userTookOver =
        m_frameTarget &&
        (m_frameTarget->until.hasExpired() || size() != m_frameTarget->size ||
         (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)));
    if (!m_frameTarget || !margins || userTookOver) {
        m_frameTarget.reset();
        return;
    }
    const QPoint client = m_frameTarget->topLeft + QPoint(margins->left(), margins->top());
    if (geometry().topLeft() == client || m_frameTarget->triesLeft-- <= 0) {
        m_frameTarget.reset();
        return;
    }
    setGeometry(QRect(client, size()));
}

void TForm::frameBecameKnown(QSize outer) {
    placeCentred(outer);
    followMainMonitor(outer);
}

// A form whose place the platform chooses comes up on the main form's monitor, the first time
// it is shown: where the window system put it on another monitor, it goes to the same place
// on the main form's, held within it. Later showings keep the place it has.
void TForm::followMainMonitor(QSize outer) {
    if (m_followedMainMonitor ||
        (m_position != platform::poDefault && m_position != platform::poDefaultPosOnly &&
         m_position != platform::poDefaultSizeOnly))
        return;
    m_followedMainMonitor = true;
    const TForm* main = platform::screen::mainForm();
    if (!main || main == this || !main->isVisible())
        return;
    const QRect target = platform::screen::monitor();
    const QPoint topLeft = pos(); // the frame's corner, as Qt knows it
    const QRect current = platform::screen::monitorAt(QRect(topLeft, outer).center());
    if (current == target)
        return;
    const QPoint place = topLeft - current.topLeft() + target.topLeft();
    const auto held = [](int at, int length, int first, int room) {
        return std::max(first, std::min(at, first + room - length));
    };
    moveFrameTo({held(place.x(), outer.width(), target.x(), target.width()),
                 held(place.y(), outer.height(), target.y(), target.height())});
}

// Keeps the place the window had before it was last maximised, full-screened or minimised. A
// window manager may move a window to its maximised place before it says it maximised it: a
// frame as wide or as high as the work area is taken for that, and not kept. While it maps or
// maximises a window, the window may also pass through places with its frame off the desktop
// (the client at the screen's corner, the title bar above it): restored there, the title bar
// could not be reached, so such a place is not kept either.
void TForm::noteGeometry() {
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
        return;
    const QRect frame = frameGeometry();
    const QRect work = platform::screen::workAreaAt(frame.center());
    if (frame.width() < work.width() && frame.height() < work.height() &&
        platform::screen::desktopWorkArea().contains(frame))
        m_normalGeometry = geometry();
}

bool TForm::event(QEvent* event) {
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize ||
        event->type() == QEvent::WindowStateChange)
        noteGeometry();
    if (event->type() == QEvent::Hide && !event->spontaneous())
        m_awaitingFrame = true; // shown again, it is framed anew
    if (event->type() == QEvent::Move && event->spontaneous() && m_frameTarget)
        placeFrameAtTarget(); // the window system says where the window now stands
    if ((event->type() == QEvent::Resize && event->spontaneous()) ||
        event->type() == QEvent::WindowStateChange)
        m_frameTarget.reset(); // the window manager resized it: the user's place from now on
    // Where no window manager tells when it frames the window, its frame may be known at any
    // move, resize or activation.
    if ((event->type() == QEvent::Move || event->type() == QEvent::Resize ||
         event->type() == QEvent::WindowActivate) &&
        !WindowManagerFrame::available())
        checkFrame();
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate) {
        const bool active = event->type() == QEvent::WindowActivate;
        platform::TMessage message{platform::WM_ACTIVATE, active ? 1 : 0, 0, 0};
        WndProc(message);
        (active ? m_onActivate : m_onDeactivate).fire(static_cast<QObject*>(this));
    }
    return QWidget::event(event);
}

void TForm::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    platform::perform(this, platform::CM_MOUSELEAVE);
}

void TForm::WndProc(platform::TMessage& message) {
    switch (message.msg) {
    case platform::WM_ACTIVATE:
        WMActivate(message);
        break;
    case platform::CM_MOUSELEAVE:
        CMMouseLeave(message);
        break;
    default:
        break;
    }
}

void TForm::WMActivate(platform::TMessage&) {}
void TForm::CMMouseLeave(platform::TMessage&) {}

void TForm::FitToControls() {
    QRect box;
    for (QObject* child : m_client->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (w && !w->isWindow() && !w->isHidden())
            box = box.isNull() ? w->geometry() : box.united(w->geometry());
    }
    if (box.isNull())
        return;
    for (QObject* child : m_client->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (w && !w->isWindow() && !w->isHidden())
            w->move(w->pos() - box.topLeft());
    }
    setClientWidth(box.width());
    setClientHeight(box.height());
}
