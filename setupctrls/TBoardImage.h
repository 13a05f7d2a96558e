#pragma once

#include "TCustomPanel.h"
#include "TMainMenu.h"
#include "TPicture.h"

class TBoardHighlight;

// The photograph of the card, drawn natural size, centred or stretched, with the highlight
// rings as child controls. At run time it centres itself in its form at every paint and
// remembers where it stood before the first such move (DesignLeft, DesignTop); popups place
// themselves by that position. WM_STARTWALKTHROUGH opens and pins the First highlight.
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
    // Platform palette handle of the picture's graphic; graphics here carry none.
    quintptr GetPalette() const;

    // What the control shows under `control` (a child), at `devicePixelRatio`: the picture
    // and the current pictures of the children below it in stacking order.
    QImage captureUnder(const TControl* control, qreal devicePixelRatio = 1.0) const;
    void paintSnapshot(QPainter& painter) const override;

    void WndProc(platform::TMessage& message) override;

protected:
    void Paint(QPainter& canvas) override;
    bool CanAutoSize(int& newWidth, int& newHeight) override;

private slots:
    void PictureChanged(QObject* sender);

private:
    bool UpdatePalette();
    void WMStartWalkThrough(platform::TMessage& message);
    QSize parentOuterSize() const;
    void drawPicture(QPainter& painter) const;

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
};
