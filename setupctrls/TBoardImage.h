#pragma once

#include "TCustomPanel.h"
#include "TMainMenu.h"
#include "TPicture.h"

#include <QPointer>

class TBoardHighlight;

// The photograph of the card, drawn natural size, centred or stretched, with the highlight
// rings as child controls. At run time it keeps itself centred in its form's outer size and
// remembers where it stood before the first such move (DesignLeft, DesignTop); popups place
// themselves by that position. WM_STARTWALKTHROUGH opens and pins the First highlight.
//
// The centring never happens inside a paint: Qt paints the rectangle a widget had when the
// paint began, so a move from there leaves the new place unpainted. The board moves when its
// parent or window is shown, resized, moved or changes state, and when its own size changes;
// a paint that still finds it off centre (a window frame that changed on its own) moves it
// right after the paint and repaints it whole.
class TBoardImage : public TCustomPanel {
    Q_OBJECT
    Q_PROPERTY(TBoardHighlight* First READ First WRITE setFirst)
    Q_MOC_INCLUDE("TBoardHighlight.h")
    Q_PROPERTY(TMainMenu* Menu READ Menu WRITE setMenu)
    Q_PROPERTY(bool CenterOnForm READ CenterOnForm WRITE setCenterOnForm)
    Q_PROPERTY(bool Scale READ Scale WRITE setScale)
    Q_PROPERTY(bool Center READ Center WRITE setCenter)
    Q_PROPERTY(TPicture* Picture READ Picture WRITE setPicture)
    Q_PROPERTY(bool Stretch READ Stretch WRITE setStretch)
    Q_PROPERTY(bool Transparent READ Transparent WRITE setTransparent)
    Q_CLASSINFO("Published",
                "First Menu CenterOnForm Scale Align Anchors AutoSize Center Constraints Enabled "
                "ParentShowHint Picture PopupMenu ShowHint Stretch Transparent Visible OnClick "
                "OnDblClick OnMouseDown OnMouseMove OnMouseUp")
public:
    explicit TBoardImage(QObject* owner = nullptr);
    ~TBoardImage() override;

    TBoardHighlight* First() const { return m_first; }
    void setFirst(TBoardHighlight* first) { m_first = first; }
    TMainMenu* Menu() const { return m_menu; }
    void setMenu(TMainMenu* menu) { m_menu = menu; }
    bool CenterOnForm() const { return m_centerOnForm; }
    void setCenterOnForm(bool v) { m_centerOnForm = v; }
    bool Scale() const { return m_scale; }
    void setScale(bool v);
    bool Center() const { return m_center; }
    void setCenter(bool v);
    TPicture* Picture() const { return m_picture; }
    void setPicture(TPicture* picture);
    bool Stretch() const { return m_stretch; }
    void setStretch(bool v);
    bool Transparent() const { return m_transparent; }
    void setTransparent(bool v);

    double AspectRatio() const { return m_aspectRatio; }
    bool Drawing() const { return m_drawing; }
    bool DesignPositionSaved() const { return m_designPositionSaved; }
    int DesignLeft() const { return m_designLeft; }
    int DesignTop() const { return m_designTop; }

    // The rectangle the picture is drawn into.
    QRect DestRect() const;
    // Does nothing on this platform: always 0. A palette handle matters only on displays of
    // 256 colours or fewer, which realise a picture's palette; Qt's images carry no such
    // handle. So UpdatePalette only clears the picture's palette-modified flag and never
    // asks the form to realise a palette.
    quintptr GetPalette() const;

    // What the control shows under `control` (a child), at `devicePixelRatio`: the picture
    // and the current pictures of the children below it in stacking order.
    QImage captureUnder(const TControl* control, qreal devicePixelRatio = 1.0) const;
    void paintSnapshot(QPainter& painter) const override;

    void WndProc(platform::TMessage& message) override;

    // The highlights on this board in walk-through order: as their entries stand in the menu
    // (headings in menu order, entries in heading order), then those without an entry; rings
    // of one entry, and those without one, from top to bottom and left to right.
    QList<TBoardHighlight*> ringsInWalkOrder() const;
    // Puts the rings into the window's Tab order in walk-through order.
    void orderRingFocus();
    // A ring tells this at its first paint. Ordering passes over all rings, so it happens once
    // the last shown ring is prepared, or else once control returns to the event loop (a
    // ring may never paint), not once for every ring.
    void ringPrepared();
    // Moves the focus from `from` to the ring `step` places on in walk-through order, wrapping
    // around at both ends; disabled and hidden rings are passed over.
    void focusNeighbour(TBoardHighlight* from, int step);
    // Whether the rings show their focus mark: once the keyboard has moved the focus to a ring.
    bool FocusCues() const { return m_focusCues; }
    void setFocusCues(bool v);

protected:
    void Paint(QPainter& canvas) override;
    bool CanAutoSize(int& newWidth, int& newHeight) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void PictureChanged(QObject* sender);

private:
    bool UpdatePalette();
    void WMStartWalkThrough(platform::TMessage& message);
    QSize parentOuterSize() const;
    void drawPicture(QPainter& painter) const;
    // Records DesignLeft and DesignTop, once: before the first centring or the first paint.
    void saveDesignPosition();
    // The state changes that come with a paint, made before it draws: DesignLeft and DesignTop
    // recorded at the first paint; a move to the centre asked for after the paint when the
    // board is found off centre; in the designer, the height kept in the picture's proportion.
    void settleBeforePaint();
    bool centresAtRunTime() const;
    // Where centring puts the control: the middle of its parent's outer size.
    QPoint centredPosition() const;
    // Moves the control to its centred place, while it centres at run time and shows.
    void placeOnForm();
    // Follows the parent and its window, whose size, frame and state decide the place.
    void watchParent();

    QPointer<QWidget> m_watchedParent;
    QPointer<QWidget> m_watchedWindow;
    bool m_placePending = false;

    TPicture* m_picture;
    bool m_stretch = false;
    bool m_center = false;
    bool m_transparent = false;
    bool m_drawing = false;
    double m_aspectRatio = 1.0;
    bool m_scale = true;
    TMainMenu* m_menu = nullptr;
    bool m_centerOnForm = true;
    bool m_designPositionSaved = false;
    TBoardHighlight* m_first = nullptr;
    int m_designLeft = 0;
    int m_designTop = 0;
    bool m_focusCues = false;
    bool m_ringOrderPending = false;
};
