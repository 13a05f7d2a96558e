#pragma once

#include "MessageTarget.h"
#include "TEvent.h"
#include "Types.h"

#include <QWidget>

class TSizeConstraints;
Q_MOC_INCLUDE("TSizeConstraints.h")
class QPainter;

// Mouse buttons as the mouse events report them.
enum TMouseButton { mbLeft, mbRight, mbMiddle };

// The base of our controls: a child QWidget with the published properties that every
// control of a form description shares, the mouse events, synchronous messages and painting
// through Paint(). Mouse-enter and mouse-leave become CM_MOUSEENTER / CM_MOUSELEAVE with
// WParam 0. The properties a class publishes, in their order, are listed in its "Published"
// class info; properties named in "NoDefault" are always written. An event that passes more
// than its sender names its handler's type in a class info of its own name (see handlerType
// in formio/PublishedProperties.h).
class TControl : public QWidget, public MessageTarget {
    Q_OBJECT
    Q_PROPERTY(int Left READ Left WRITE setLeft)
    Q_PROPERTY(int Top READ Top WRITE setTop)
    Q_PROPERTY(int Width READ Width WRITE setWidth)
    Q_PROPERTY(int Height READ Height WRITE setHeight)
    Q_PROPERTY(int Tag READ Tag WRITE setTag)
    Q_PROPERTY(platform::TAlign Align READ Align WRITE setAlign)
    Q_PROPERTY(platform::TAnchors Anchors READ Anchors WRITE setAnchors)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE setAutoSize)
    Q_PROPERTY(TSizeConstraints* Constraints READ Constraints CONSTANT)
    Q_PROPERTY(int Cursor READ Cursor WRITE setCursorValue)
    Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabledValue)
    Q_PROPERTY(int HelpContext READ HelpContext WRITE setHelpContext)
    Q_PROPERTY(QString Hint READ Hint WRITE setHint)
    Q_PROPERTY(bool ParentShowHint READ ParentShowHint WRITE setParentShowHint)
    Q_PROPERTY(QObject* PopupMenu READ PopupMenu WRITE setPopupMenu)
    Q_PROPERTY(bool ShowHint READ ShowHint WRITE setShowHint)
    Q_PROPERTY(int TabOrder READ TabOrder WRITE setTabOrder)
    Q_PROPERTY(bool TabStop READ TabStop WRITE setTabStop)
    Q_PROPERTY(bool Visible READ Visible WRITE setVisibleValue)
    Q_PROPERTY(TEvent OnClick READ OnClick WRITE setOnClick)
    Q_PROPERTY(TEvent OnDblClick READ OnDblClick WRITE setOnDblClick)
    Q_PROPERTY(TEvent OnMouseDown READ OnMouseDown WRITE setOnMouseDown)
    Q_PROPERTY(TEvent OnMouseMove READ OnMouseMove WRITE setOnMouseMove)
    Q_PROPERTY(TEvent OnMouseUp READ OnMouseUp WRITE setOnMouseUp)
    Q_CLASSINFO("NoDefault", "Left Top Width Height")
    Q_CLASSINFO("Translated", "Hint")
    // The mouse events pass the sender, the button (TMouseButton), the modifier keys and the
    // place; the other events are notify events.
    Q_CLASSINFO("OnMouseDown", "void(QObject*,int,int,int,int)")
    Q_CLASSINFO("OnMouseMove", "void(QObject*,int,int,int,int)")
    Q_CLASSINFO("OnMouseUp", "void(QObject*,int,int,int,int)")
public:
    explicit TControl(QObject* owner = nullptr);
    ~TControl() override;

    int Left() const { return x(); }
    int Top() const { return y(); }
    int Width() const { return width(); }
    int Height() const { return height(); }
    virtual void setLeft(int v);
    virtual void setTop(int v);
    virtual void setWidth(int v);
    virtual void setHeight(int v);
    void setBounds(int left, int top, int width, int height);
    QRect ClientRect() const { return rect(); }

    int Tag() const { return m_tag; }
    void setTag(int v) { m_tag = v; }
    platform::TAlign Align() const { return m_align; }
    void setAlign(platform::TAlign v);
    platform::TAnchors Anchors() const;
    void setAnchors(platform::TAnchors v);
    bool AutoSize() const { return m_autoSize; }
    void setAutoSize(bool v);
    TSizeConstraints* Constraints() const { return m_constraints; }
    // Cursor, HelpContext, ParentShowHint, PopupMenu, ShowHint and TabOrder are only stored,
    // for the form description: nothing on this platform acts on them (Hint becomes the
    // tool tip; the program's forms use none of the others).
    int Cursor() const { return m_cursor; }
    void setCursorValue(int v) { m_cursor = v; }
    bool Enabled() const { return isEnabled(); }
    void setEnabledValue(bool v) { setEnabled(v); }
    int HelpContext() const { return m_helpContext; }
    void setHelpContext(int v) { m_helpContext = v; }
    QString Hint() const { return toolTip(); }
    void setHint(const QString& v) { setToolTip(v); }
    bool ParentShowHint() const { return m_parentShowHint; }
    void setParentShowHint(bool v) { m_parentShowHint = v; }
    QObject* PopupMenu() const { return m_popupMenu; }
    void setPopupMenu(QObject* v) { m_popupMenu = v; }
    bool ShowHint() const { return m_showHint; }
    void setShowHint(bool v) { m_showHint = v; }
    int TabOrder() const { return m_tabOrder; }
    void setTabOrder(int v) { m_tabOrder = v; }
    bool TabStop() const { return m_tabStop; }
    void setTabStop(bool v);
    // Visible() is the control's own flag, as a form description sets it: a child of a hidden
    // parent can still be Visible. Qt's isVisible() says whether the widget shows now, which
    // needs every ancestor shown. A control without a parent never shows as a window of its
    // own.
    bool Visible() const { return m_visible; }
    void setVisibleValue(bool v) { setVisible(v); }
    void setVisible(bool visible) override;
    // Moves the control into another parent and keeps its Visible flag, where Qt hides a shown
    // widget it moves. This hides QWidget::setParent, which is not virtual: called through a
    // QWidget pointer, Qt's runs, and the control takes up its Visible flag again when the
    // parent change arrives (see event()).
    void setParent(QWidget* parent);

    TEvent OnClick() const { return m_onClick; }
    void setOnClick(const TEvent& e) { m_onClick = e; }
    TEvent OnDblClick() const { return m_onDblClick; }
    void setOnDblClick(const TEvent& e) { m_onDblClick = e; }
    TEvent OnMouseDown() const { return m_onMouseDown; }
    void setOnMouseDown(const TEvent& e) { m_onMouseDown = e; }
    TEvent OnMouseMove() const { return m_onMouseMove; }
    void setOnMouseMove(const TEvent& e) { m_onMouseMove = e; }
    TEvent OnMouseUp() const { return m_onMouseUp; }
    void setOnMouseUp(const TEvent& e) { m_onMouseUp = e; }

    // Invalidate() repaints later, as Qt's update() does; Update() repaints at once, as Qt's
    // repaint() does, not as update().
    void Invalidate() { update(); }
    void Update() { repaint(); }
    void BringToFront() { raise(); }

    // Fires OnClick; called after a left-button click on the control.
    virtual void Click();

    std::intptr_t perform(unsigned msg, std::intptr_t wParam = 0, std::intptr_t lParam = 0) {
        return platform::perform(this, msg, wParam, lParam);
    }
    void WndProc(platform::TMessage& message) override;

    // Runs once after the form description that created the control has been read.
    virtual void Loaded() {}
    // Draws what the control shows at this moment, without side effects, for a capture of
    // the surface by another control. Controls that draw nothing of their own leave it empty.
    virtual void paintSnapshot(QPainter& painter) const;
    // Draws the snapshots of the shown controls that lie below `control` among its siblings
    // and overlap it, in stacking order, each at its place in the parent's coordinates.
    static void paintSiblingsBelow(QPainter& painter, const QWidget* control);
    // Whether a control is painting at this moment (its Paint runs).
    static bool anyPainting() { return s_painting > 0; }

    // Handlers of the mouse-enter and mouse-leave notifications. They are public so that a
    // control can hand its own message record on to another control's handler.
    virtual void CMMouseEnter(platform::TMessage& message);
    // By default a mouse-leave notification goes on to the parent, as it does for controls.
    virtual void CMMouseLeave(platform::TMessage& message);

protected:
    virtual void Paint(QPainter& canvas);
    virtual bool CanAutoSize(int& newWidth, int& newHeight);
    void AdjustSize();
    // Sets the flag alone: a windowed control still being constructed has no window to resize.
    void initAutoSize(bool v) { m_autoSize = v; }

    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    static inline int s_painting = 0; // controls inside Paint, nested
    void applyConstraints();
    void fireMouse(const TEvent& event, QMouseEvent* mouse);

    int m_tag = 0;
    platform::TAlign m_align = platform::alNone;
    bool m_autoSize = false;
    TSizeConstraints* m_constraints;
    int m_cursor = 0;
    int m_helpContext = 0;
    bool m_parentShowHint = true;
    QObject* m_popupMenu = nullptr;
    bool m_showHint = false;
    int m_tabOrder = -1;
    bool m_tabStop = false;
    bool m_pressed = false;
    bool m_pressReported = false; // a press since the last release has fired OnMouseDown
    bool m_visible = true;
    TEvent m_onClick, m_onDblClick, m_onMouseDown, m_onMouseMove, m_onMouseUp;
};
