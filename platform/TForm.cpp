#include "TForm.h"

#include "Align.h"
#include "Anchors.h"
#include "Component.h"
#include "Screen.h"
#include "TFont.h"
#include "TMainMenu.h"
#include "TSizeConstraints.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>

TForm::TForm(QObject* owner)
    : QWidget(nullptr), m_client(new QWidget(this)), m_constraints(new TSizeConstraints(this)),
      m_font(new TFont(this)) {
    platform::setOwner(this, owner);
    m_client->setObjectName(QStringLiteral("client"));
    m_client->setAutoFillBackground(true);
    setColor(m_color);
    applyWindowFlags();
    connect(m_constraints, &TSizeConstraints::changed, this, &TForm::applyConstraints);
    connect(m_font, &TFont::changed, this, [this] { setFont(m_font->toQFont()); });
    platform::screen::addForm(this);
    setWidth(320);
    setHeight(240);
}

TForm::~TForm() {
    platform::screen::removeForm(this);
    if (m_menu)
        m_menu->detach();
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
    const int menu = m_menuBar ? m_menuBar->sizeHint().height() : 0;
    return {m.left() + m.right(), m.top() + m.bottom() + menu};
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

void TForm::setWidth(int v) {
    setClientWidth(v - nonClientSize().width());
}
void TForm::setHeight(int v) {
    setClientHeight(v - nonClientSize().height());
}

void TForm::setClientWidth(int v) {
    resize(qMax(0, v), height());
    layoutClient();
}

void TForm::setClientHeight(int v) {
    const int menu = m_menuBar ? m_menuBar->sizeHint().height() : 0;
    resize(width(), qMax(0, v) + menu);
    layoutClient();
}

void TForm::layoutClient() {
    const int menu = m_menuBar ? m_menuBar->sizeHint().height() : 0;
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
    const QSize extra = nonClientSize();
    const int menu = m_menuBar ? m_menuBar->sizeHint().height() : 0;
    const auto client = [](int outer, int frame) { return outer > 0 ? qMax(0, outer - frame) : 0; };
    setMinimumSize(client(m_constraints->MinWidth(), extra.width()),
                   client(m_constraints->MinHeight(), extra.height()) +
                       (m_constraints->MinHeight() > 0 ? menu : 0));
    setMaximumSize(m_constraints->MaxWidth() > 0 ? client(m_constraints->MaxWidth(), extra.width())
                                                 : QWIDGETSIZE_MAX,
                   m_constraints->MaxHeight() > 0
                       ? client(m_constraints->MaxHeight(), extra.height()) + menu
                       : QWIDGETSIZE_MAX);
    // The limits may have resized the window; a hidden one gets no resize event until it is
    // shown, so lay out the client area now for its size to read back at once.
    layoutClient();
}

void TForm::Show() {
    if (m_windowState == platform::wsMaximized) {
        // Fill the work area first: without a window manager nobody maximises the window.
        if (QScreen* screen = QGuiApplication::primaryScreen())
            setGeometry(screen->availableGeometry());
        showMaximized();
    }
    else
        show();
    raise();
    activateWindow();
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
    if (m_position == platform::poMainFormCenter || m_position == platform::poScreenCenter ||
        m_position == platform::poDesktopCenter) {
        QRect area(QPoint(0, 0), platform::screen::size());
        TForm* main = platform::screen::mainForm();
        if (m_position == platform::poMainFormCenter && main && main != this)
            area = main->frameGeometry();
        const QSize outer(Width(), Height());
        move(area.x() + (area.width() - outer.width()) / 2,
             area.y() + (area.height() - outer.height()) / 2);
    }
    m_shownOnce = true;
}

bool TForm::event(QEvent* event) {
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
