#include "TRadioPanel.h"

#include "Component.h"

TRadioPanel::TRadioPanel(QObject* owner) : TCustomPanel(owner) {
    setAnchors(platform::akLeft | platform::akTop);
    m_finalAnchors = platform::akLeft | platform::akTop;
    m_isInPopup = false;
    m_radioEnabled = false;
    setBevelOuter(platform::bvNone);
    setHeight(100);
    setWidth(194);
    m_lines.clear();
    m_memoHeight = 58;
    setVisible(false);
    m_isDesignHidden = false;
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
    QWidget::setVisible(true);
}

void TRadioPanel::Paint(QPainter& canvas) {
    hideOnFirstDesignPaint();
    TCustomPanel::Paint(canvas);
}
