#pragma once

#include "TForm.h"

#include <QPointer>

#include <QStatusBar>
class QPlainTextEdit;
class TBoardHighlight;
Q_MOC_INCLUDE("TBoardHighlight.h")
class TRadioPanel;

// The small window of a highlight: its radio panel, a read-only memo with the panel's text,
// the Previous / Next / Done buttons and a status bar. The highlight creates it on first need
// (TBoardHighlight::ShowPopup), owns it, and hides it on close to show it again later. It
// tells its highlight when it becomes or stops being the active window, and closes when the
// mouse leaves it while CloseOnLeave is set.
class TPopupForm : public TForm {
    Q_OBJECT
    Q_PROPERTY(QStatusBar* PopupStatus READ PopupStatus)
public:
    explicit TPopupForm(QObject* owner = nullptr);
    ~TPopupForm() override;

    // Builds the window for its Highlight, which must be set: takes in the highlight's radio
    // panel, sizes the window from it, places it where the panel stood on the main window (as
    // far moved as the board image moved when it centred itself), makes the buttons, the memo
    // and the status bar, holds the window within the screen, then shows it, fills the memo
    // with the panel's text and gives the focus to the panel (or, without one, the Done
    // button). Called once.
    void buildAndShow();

    QStatusBar* PopupStatus() const { return m_popupStatus; }
    TBoardHighlight* Highlight() const { return m_highlight; }
    void setHighlight(TBoardHighlight* highlight) { m_highlight = highlight; }
    bool CloseOnLeave() const { return m_closeOnLeave; }
    void setCloseOnLeave(bool v) { m_closeOnLeave = v; }

    // Cuts the popup loose from its highlight, which is going away: no activation report and
    // no close handler reaches it from now on.
    void detachHighlight();

    // Escape's work: closes the popup as Done does and gives the focus back to the ring, on
    // its window made active.
    void closeAndReturnFocus();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void WMActivate(platform::TMessage& message) override;
    void frameBecameKnown(QSize outer) override;
    void CMMouseLeave(platform::TMessage& message) override;

private:
    // Moves the highlight's panel in and sizes the window; returns the panel's place on the
    // main window (0, 0 without a panel).
    QPoint takeInPanel(TRadioPanel* panel, int memoHeight);
    void placeBy(bool withPanel, QPoint panelPlace);
    // The status bar, the buttons and the (empty) memo, placed from the client size; returns
    // the Done button.
    QWidget* makeControls(int memoHeight);
    static QPoint heldOnScreen(QPoint place, QSize outer);

    QPointer<QStatusBar> m_popupStatus;
    QPointer<QPlainTextEdit> m_memo;
    QPointer<TBoardHighlight> m_highlight;
    QPoint m_placeBeforeHold; // where the popup was placed, before it was held within the screen
    bool m_heldWithRealFrame = false;
    bool m_closeOnLeave = false;
};
