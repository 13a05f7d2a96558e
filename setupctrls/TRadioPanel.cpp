/*
 * Sets the panel's starting size, look and hidden state, passes final anchors straight on once it
 * sits in a popup, and has its first paint in the designer clear Visible.
 */
#include "TRadioPanel.h"

#include "Component.h"

TRadioPanel::TRadioPanel(QObject* owner) : TCustomPanel(owner) {
    setAnchors(platform::akLeft | platform::akTop);
    setBevelOuter(platform::bvNone);
    setHeight(100);
    setWidth(194);
    setVisible(false);
}

TRadioPanel::~TRadioPanel() = default;

void TRadioPanel::setFinalAnchors(platform::TAnchors v) {
    if (m_isInPopup)
        setAnchors(v);
    m_finalAnchors = v;
}

void TRadioPanel::hideOnFirstDesignPaint() {
    if (!platform::isDesigning(this) || m_isDesignHidden)
        return;
    // Recorded as hidden for the stored form; the designer still shows the panel.
    m_isDesignHidden = true;
    setVisible(false);
    // The qualified call goes past the panel's own setVisible, leaving the recorded state alone.
    QWidget::setVisible(true);
}

void TRadioPanel::Paint(QPainter& canvas) {
    hideOnFirstDesignPaint();
    TCustomPanel::Paint(canvas);
}
