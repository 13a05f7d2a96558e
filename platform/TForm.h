#pragma once

#include "Geometry.h"
#include "MessageTarget.h"
#include "TColor.h"
#include "TEvent.h"
#include "TMainMenu.h"
#include "Types.h"

#include <QDeadlineTimer>
#include <QMargins>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QMenuBar;
class TFont;
Q_MOC_INCLUDE("TFont.h")
class TSizeConstraints;
Q_MOC_INCLUDE("TSizeConstraints.h")

// A top-level window. Controls go into client(), the area below the menu bar; Left and Top
// are the window's place on the screen, Width and Height its outer size (frame, caption and
// menu bar included), ClientWidth and ClientHeight the size of client(). Every form is listed
// on the screen in creation order; the first one created is the application's main form.
// Closing hides the window (the OnClose handler may choose otherwise); closing the main form
// ends the application.
class TForm : public QWidget, public MessageTarget {
    Q_OBJECT
    Q_PROPERTY(int Left READ Left WRITE setLeft)
    Q_PROPERTY(int Top READ Top WRITE setTop)
    Q_PROPERTY(int Width READ Width WRITE setWidth)
    Q_PROPERTY(int Height READ Height WRITE setHeight)
    Q_PROPERTY(int Tag READ Tag WRITE setTag)
    Q_PROPERTY(platform::TAlign Align READ Align WRITE setAlign)
    Q_PROPERTY(bool AutoScroll READ AutoScroll WRITE setAutoScroll)
    Q_PROPERTY(platform::TBorderStyle BorderStyle READ BorderStyle WRITE setBorderStyle)
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(int ClientHeight READ ClientHeight WRITE setClientHeight)
    Q_PROPERTY(int ClientWidth READ ClientWidth WRITE setClientWidth)
    Q_PROPERTY(platform::TColor Color READ Color WRITE setColor)
    Q_PROPERTY(TSizeConstraints* Constraints READ Constraints CONSTANT)
    Q_PROPERTY(TFont* Font READ Font CONSTANT)
    Q_PROPERTY(platform::TFormStyle FormStyle READ FormStyle WRITE setFormStyle)
    Q_PROPERTY(TMainMenu* Menu READ Menu WRITE setMenu)
    Q_PROPERTY(bool OldCreateOrder READ OldCreateOrder WRITE setOldCreateOrder)
    Q_PROPERTY(int PixelsPerInch READ PixelsPerInch WRITE setPixelsPerInch)
    Q_PROPERTY(platform::TPosition Position READ Position WRITE setPosition)
    Q_PROPERTY(int TextHeight READ TextHeight WRITE setTextHeight)
    Q_PROPERTY(platform::TWindowState WindowState READ WindowState WRITE setWindowState)
    Q_PROPERTY(TEvent OnActivate READ OnActivate WRITE setOnActivate)
    Q_PROPERTY(TEvent OnCreate READ OnCreate WRITE setOnCreate)
    Q_PROPERTY(TEvent OnDeactivate READ OnDeactivate WRITE setOnDeactivate)
    Q_CLASSINFO("Published",
                "Left Top Width Height Tag Align AutoScroll BorderStyle Caption Color "
                "Constraints Font FormStyle Menu OldCreateOrder PixelsPerInch Position "
                "TextHeight WindowState OnActivate OnCreate OnDeactivate")
    Q_CLASSINFO("NoDefault", "Left Top Width Height Font OldCreateOrder PixelsPerInch TextHeight")
    Q_CLASSINFO("Translated", "Caption")
public:
    using CloseHandler = std::function<void(QObject* sender, platform::TCloseAction& action)>;

    // A new, empty form of 320 x 240 pixels outside.
    explicit TForm(QObject* owner = nullptr);
    ~TForm() override;

    // Called by the form reader once the form's own properties are read, before its controls.
    void propertiesRead();

    // The widget that holds the form's controls, below the menu bar.
    QWidget* client() const { return m_client; }
    // The form whose client area `widget` is, or nullptr: controls placed on a form have that
    // area as their Qt parent, where the form itself is their parent as a control sees it.
    static TForm* ofClient(const QWidget* widget);

    // The published bounds are the window's outer ones, frame and caption included, as the
    // border style gives them; Qt's width() and height() are those of the widget, which holds
    // the menu bar and the client area only.
    int Left() const { return pos().x(); }
    int Top() const { return pos().y(); }
    int Width() const;
    int Height() const;
    void setLeft(int v) { move(platform::clampedPosition(v), pos().y()); }
    void setTop(int v) { move(pos().x(), platform::clampedPosition(v)); }
    void setWidth(int v);
    void setHeight(int v);
    int ClientWidth() const;
    int ClientHeight() const;
    void setClientWidth(int v);
    void setClientHeight(int v);
    // Outer size minus client size: frame, caption and menu bar.
    QSize nonClientSize() const;
    // The outer size as it is now. Where a window manager frames the shown window and its
    // frame is known, that is the frame it has at this moment (a maximised window often has no
    // side borders); elsewhere, as on the offscreen platform or before the window manager has
    // framed the window, the frame of the border style stands in (Width, Height).
    QSize currentOuterSize() const;
    // The frame and caption around the window for its border style (menu bar not included).
    QMargins frameMargins() const;

    int Tag() const { return m_tag; }
    void setTag(int v) { m_tag = v; }
    // Align, AutoScroll, OldCreateOrder, PixelsPerInch and TextHeight are only stored, for the
    // form description: a top-level window is not aligned, a form's client area never scrolls,
    // creation order is always the form's, and Qt scales for the screen's resolution itself.
    platform::TAlign Align() const { return m_align; }
    void setAlign(platform::TAlign v) { m_align = v; }
    bool AutoScroll() const { return m_autoScroll; }
    void setAutoScroll(bool v) { m_autoScroll = v; }
    platform::TBorderStyle BorderStyle() const { return m_borderStyle; }
    void setBorderStyle(platform::TBorderStyle v);
    QString Caption() const { return windowTitle(); }
    void setCaption(const QString& v) { setWindowTitle(v); }
    platform::TColor Color() const { return m_color; }
    void setColor(platform::TColor v);
    TSizeConstraints* Constraints() const { return m_constraints; }
    TFont* Font() const { return m_font; }
    platform::TFormStyle FormStyle() const { return m_formStyle; }
    void setFormStyle(platform::TFormStyle v);
    TMainMenu* Menu() const { return m_menu; }
    void setMenu(TMainMenu* menu);
    bool OldCreateOrder() const { return m_oldCreateOrder; }
    void setOldCreateOrder(bool v) { m_oldCreateOrder = v; }
    int PixelsPerInch() const { return m_pixelsPerInch; }
    void setPixelsPerInch(int v) { m_pixelsPerInch = v; }
    platform::TPosition Position() const { return m_position; }
    void setPosition(platform::TPosition v) { m_position = v; }
    int TextHeight() const { return m_textHeight; }
    void setTextHeight(int v) { m_textHeight = v; }
    platform::TWindowState WindowState() const { return m_windowState; }
    void setWindowState(platform::TWindowState v) { m_windowState = v; }

    TEvent OnActivate() const { return m_onActivate; }
    void setOnActivate(const TEvent& e) { m_onActivate = e; }
    TEvent OnCreate() const { return m_onCreate; }
    void setOnCreate(const TEvent& e) { m_onCreate = e; }
    TEvent OnDeactivate() const { return m_onDeactivate; }
    void setOnDeactivate(const TEvent& e) { m_onDeactivate = e; }
    CloseHandler OnClose() const { return m_onClose; }
    void setOnClose(CloseHandler handler) { m_onClose = std::move(handler); }

    // Shows the window (maximised when WindowState says so) and brings it to the front.
    void Show();
    // Closes the window through OnClose; hidden unless the handler chose otherwise.
    void Close();
    // Sizes the client area to the bounding box of the visible controls, after moving them so
    // that the box starts at the top-left corner.
    void FitToControls();

    void WndProc(platform::TMessage& message) override;

    // Runs once after the form description that created the form has been read.
    virtual void Loaded() {}

protected:
    // Runs once after each show, when a window manager's frame around the window is first
    // known: a place that was computed from the border style's frame is computed again from
    // the real one, `outer` being the window's outer size with that frame. By default a
    // centred form centres itself again.
    virtual void frameBecameKnown(QSize outer);
    // Moves the window so that its frame's top-left corner is at `topLeft`: by the window
    // manager's own frame once known, by Qt's idea of it before.
    void moveFrameTo(QPoint topLeft);

    // WM_ACTIVATE with WParam 1 (active) or 0 (inactive); default does nothing.
    virtual void WMActivate(platform::TMessage& message);
    virtual void CMMouseLeave(platform::TMessage& message);

    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    // Whether a window manager frames shown windows (any platform but offscreen and minimal).
    static bool framedByWindowManager();
    void placeCentred(QSize outer);
    void placeForMaximised();
    void followMainMonitor(QSize outer);
    // The margins of the window manager's frame around the shown window, once it is known.
    std::optional<QMargins> windowManagerMargins() const;
    // The same, asked of the window system now.
    std::optional<QMargins> askWindowManagerMargins() const;
    // Ends the wait for the window manager's frame once it is there.
    void checkFrame();
    void placeFrameAtTarget();
    void noteGeometry();
    void layoutClient();
    void applyConstraints();
    void applyWindowFlags();

    QWidget* m_client;
    QMenuBar* m_menuBar = nullptr;
    int m_menuBarHeight = 0;
    QPointer<TMainMenu> m_menu; // a menu may go before its form
    TSizeConstraints* m_constraints;
    TFont* m_font;
    int m_tag = 0;
    platform::TAlign m_align = platform::alNone;
    bool m_autoScroll = true;
    platform::TBorderStyle m_borderStyle = platform::bsSizeable;
    platform::TColor m_color = platform::clBtnFace;
    platform::TFormStyle m_formStyle = platform::fsNormal;
    bool m_oldCreateOrder = false;
    int m_pixelsPerInch = 96;
    platform::TPosition m_position = platform::poDefaultPosOnly;
    int m_textHeight = 13;
    platform::TWindowState m_windowState = platform::wsNormal;
    TEvent m_onActivate, m_onCreate, m_onDeactivate;
    CloseHandler m_onClose;
    bool m_awaitingFrame = true; // its window manager's frame not known for this showing yet
    // The outer bounds the form had before it was first shown maximised, as on a monitor at
    // (0, 0).
    std::optional<QRect> m_designedBounds;
    bool m_followedMainMonitor = false; // a place the platform chose was taken to the main
                                        // form's monitor once
    // Where moveFrameTo put the frame, until the window stands there, for a short while and
    // at the size it had then.
    struct FrameTarget {
        QPoint topLeft;
        QSize size;
        int triesLeft = 0;
        QDeadlineTimer until;
    };
    std::optional<FrameTarget> m_frameTarget;
    QRect m_normalGeometry; // its last place and size in no window state, framed on the desktop
};
