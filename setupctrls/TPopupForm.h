#pragma once

#include "TForm.h"

#include <QPointer>

#include <QStatusBar>
class TBoardHighlight;
Q_MOC_INCLUDE("TBoardHighlight.h")

// The small window of a highlight: its radio panel, a read-only memo with the panel's text,
// the Previous / Next / Done buttons and a status bar. The highlight builds it on first need
// (TBoardHighlight::ShowPopup), owns it, and hides it on close to show it again later. It
// tells its highlight when it becomes or stops being the active window, and closes when the
// mouse leaves it while CloseOnLeave is set.
class TPopupForm : public TForm {
    Q_OBJECT
    Q_PROPERTY(QStatusBar* PopupStatus READ PopupStatus)
public:
    explicit TPopupForm(QObject* owner = nullptr);
    ~TPopupForm() override;

    QStatusBar* PopupStatus() const { return m_popupStatus; }
    void setPopupStatus(QStatusBar* bar) { m_popupStatus = bar; }
    TBoardHighlight* Highlight() const { return m_highlight; }
    void setHighlight(TBoardHighlight* highlight) { m_highlight = highlight; }
    bool CloseOnLeave() const { return m_closeOnLeave; }
    void setCloseOnLeave(bool v) { m_closeOnLeave = v; }

    // Cuts the popup loose from its highlight, which is going away: no activation report and
    // no close handler reaches it from now on.
    void detachHighlight();

protected:
    void WMActivate(platform::TMessage& message) override;
    void CMMouseLeave(platform::TMessage& message) override;

private:
    QPointer<QStatusBar> m_popupStatus;
    QPointer<TBoardHighlight> m_highlight;
    bool m_closeOnLeave = false;
};
