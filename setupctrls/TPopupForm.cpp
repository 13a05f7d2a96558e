#include "TPopupForm.h"

#include "Screen.h"
#include "TBoardHighlight.h"

#include <QStatusBar>

TPopupForm::TPopupForm(QObject* owner) : TForm(owner) {}

TPopupForm::~TPopupForm() {
    detachHighlight();
}

void TPopupForm::detachHighlight() {
    m_highlight = nullptr;
    setOnClose({});
}

void TPopupForm::WMActivate(platform::TMessage& message) {
    if (m_highlight)
        m_highlight->SetActive((message.wParam & 0xFFFF) != 0);
    message.result = 0;
}

void TPopupForm::CMMouseLeave(platform::TMessage& message) {
    const bool inside = frameGeometry().contains(platform::screen::cursorPos());
    if (inside || !m_closeOnLeave) {
        TForm::CMMouseLeave(message);
        return;
    }
    Close();
}
