/*
 * Turns Qt's widget events into the control's own events and messages, and keeps its geometry and
 * visibility under the control's rules. Mouse presses, moves and releases go through fireMouse to
 * the stored handlers, with two flags carrying the state from press to release. Entering and
 * leaving go through perform and arrive in WndProc, which picks the virtual handler. Size changes
 * made here meet in setBounds, which clamps them, while the constraints object reports its changes
 * so that Qt's size limits follow.
 */
#include "TControl.h"

#include "Align.h"
#include "Anchors.h"
#include "Component.h"
#include "Geometry.h"
#include "TSizeConstraints.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScopeGuard>

TControl::TControl(QObject* owner) : QWidget(nullptr), m_constraints(new TSizeConstraints(this)) {
    platform::setOwner(this, owner);
    connect(m_constraints, &TSizeConstraints::changed, this, &TControl::applyConstraints);
}

TControl::~TControl() = default;

void TControl::setLeft(int v) {
    move(platform::clampedPosition(v), y());
}
void TControl::setTop(int v) {
    move(x(), platform::clampedPosition(v));
}
void TControl::setWidth(int v) {
    setBounds(x(), y(), v, height());
}
void TControl::setHeight(int v) {
    setBounds(x(), y(), width(), v);
}

void TControl::setBounds(int left, int top, int w, int h) {
    setGeometry(platform::clampedPosition(left), platform::clampedPosition(top),
                platform::clampedSize(w), platform::clampedSize(h));
}

void TControl::setAlign(platform::TAlign v) {
    m_align = v;
    platform::setAlign(this, v);
}

platform::TAnchors TControl::Anchors() const {
    return platform::anchors(this);
}
void TControl::setAnchors(platform::TAnchors v) {
    platform::setAnchors(this, v);
}

void TControl::setAutoSize(bool v) {
    // Setting the same value again does not resize. Turning the flag off leaves the control at its
    // present size.
    if (m_autoSize == v)
        return;
    m_autoSize = v;
    if (v)
        AdjustSize();
}

void TControl::setParent(QWidget* parent) {
    // Qt hides a shown widget while it moves it to another parent; that is no change of the
    // control's own flag.
    const bool visible = m_visible;
    QWidget::setParent(parent);
    // Qt's hiding comes in through the virtual setVisible and clears m_visible, so the saved flag
    // is put back before it is applied to the new parent.
    m_visible = visible;
    if (parent)
        QWidget::setVisible(visible);
}

void TControl::setVisible(bool visible) {
    m_visible = visible;
    // Without a parent, a request to show is only recorded, and setParent applies it later; a
    // request to hide always goes through.
    if (parentWidget() || !visible)
        QWidget::setVisible(visible);
}

bool TControl::event(QEvent* event) {
    if (event->type() == QEvent::ParentChange && parentWidget())
        QWidget::setVisible(m_visible);
    return QWidget::event(event);
}

void TControl::setTabStop(bool v) {
    m_tabStop = v;
    // StrongFocus takes focus by Tab and by click, so switching TabStop off also stops a click
    // from focusing the control.
    setFocusPolicy(v ? Qt::StrongFocus : Qt::NoFocus);
}

bool TControl::CanAutoSize(int&, int&) {
    return true;
}

void TControl::AdjustSize() {
    // While the form is being read, the size it sets must stand.
    if (!m_autoSize || platform::isLoading(this))
        return;
    int w = width();
    int h = height();
    // CanAutoSize gets the present size by reference and may change it, or return false to prevent
    // the resize. The base version leaves both numbers alone.
    if (CanAutoSize(w, h))
        setBounds(x(), y(), w, h);
}

void TControl::applyConstraints() {
    setMinimumSize(m_constraints->MinWidth(), m_constraints->MinHeight());
    // A maximum of 0 means no limit: MaxWidth 0 becomes QWIDGETSIZE_MAX, while 200 stays 200.
    setMaximumSize(m_constraints->MaxWidth() > 0 ? m_constraints->MaxWidth() : QWIDGETSIZE_MAX,
                   m_constraints->MaxHeight() > 0 ? m_constraints->MaxHeight() : QWIDGETSIZE_MAX);
}

void TControl::paintSiblingsBelow(QPainter& painter, const QWidget* control) {
    const QWidget* parent = control->parentWidget();
    if (!parent)
        return;
    for (QObject* child : parent->children()) {
        // Qt keeps children in stacking order, lowest first, so everything from the control
        // onwards lies at its level or above.
        if (child == control)
            break;
        auto* sibling = qobject_cast<TControl*>(child);
        if (!sibling || sibling->isWindow() || sibling->isHidden() ||
            !sibling->geometry().intersects(control->geometry()))
            continue;
        // Each sibling draws from its own origin: one at (30, 10) has its (0, 0) moved there.
        // Without the restore, the offsets of successive siblings would add up.
        painter.save();
        painter.translate(sibling->pos());
        sibling->paintSnapshot(painter);
        painter.restore();
    }
}

void TControl::Click() {
    m_onClick.fire(static_cast<QObject*>(this));
}

void TControl::WndProc(platform::TMessage& message) {
    switch (message.msg) {
    case platform::CM_MOUSEENTER:
        CMMouseEnter(message);
        break;
    case platform::CM_MOUSELEAVE:
        CMMouseLeave(message);
        break;
    default:
        break;
    }
}

void TControl::CMMouseEnter(platform::TMessage&) {}

void TControl::CMMouseLeave(platform::TMessage& message) {
    // The same message record is handed on, so a parent that also keeps this default passes it
    // further up, until there is no parent.
    if (QWidget* parent = parentWidget())
        platform::perform(parent, message);
}

void TControl::paintSnapshot(QPainter&) const {}

void TControl::Paint(QPainter&) {}

void TControl::paintEvent(QPaintEvent*) {
    QPainter canvas(this);
    ++s_painting;
    // The guard lowers the count even when Paint throws; otherwise anyPainting would stay true
    // from then on. A count, not a flag, is needed because one control's Paint can set off
    // another's.
    const auto painted = qScopeGuard([] { --s_painting; });
    Paint(canvas);
}

void TControl::enterEvent(QEnterEvent*) {
    perform(platform::CM_MOUSEENTER);
}
void TControl::leaveEvent(QEvent*) {
    perform(platform::CM_MOUSELEAVE);
}

void TControl::fireMouse(const TEvent& event, QMouseEvent* mouse) {
    // Buttons other than right and middle are reported as mbLeft. That includes moves, for which
    // Qt gives no button.
    int button = mbLeft;
    if (mouse->button() == Qt::RightButton)
        button = mbRight;
    else if (mouse->button() == Qt::MiddleButton)
        button = mbMiddle;
    const QPoint p = mouse->position().toPoint();
    event.fire(static_cast<QObject*>(this), button, int(mouse->modifiers()), p.x(), p.y());
}

void TControl::mousePressEvent(QMouseEvent* event) {
    // Only a left press arms a click; pressing another button before the release disarms it.
    m_pressed = event->button() == Qt::LeftButton;
    m_pressReported = true;
    fireMouse(m_onMouseDown, event);
}

void TControl::mouseReleaseEvent(QMouseEvent* event) {
    // A click needs the release inside the control: at a width of 100, x = 99 counts and x = 100
    // does not.
    const bool click = m_pressed && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    // Both flags are reset before any handler runs, so a handler that opens a nested event loop
    // does not leave an old press armed.
    m_pressed = false;
    m_pressReported = false;
    // The click comes first, then the release.
    if (click)
        Click();
    fireMouse(m_onMouseUp, event);
}

// The second press of a double-click. Some window systems deliver it as a press and then this
// event, others (X11) as this event alone: a press not reported yet is reported here, so that
// every press counts. Then OnDblClick, and the click that press would arm is taken back: a
// double-click is two presses, one click and one double-click.
void TControl::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!m_pressReported) {
        m_pressReported = true;
        fireMouse(m_onMouseDown, event);
    }
    if (event->button() == Qt::LeftButton)
        m_onDblClick.fire(static_cast<QObject*>(this));
    // The release that follows finds nothing armed and fires only OnMouseUp.
    m_pressed = false;
}

void TControl::mouseMoveEvent(QMouseEvent* event) {
    fireMouse(m_onMouseMove, event);
}
