#pragma once

#include "TForm.h"

class QKeyEvent;
class QPlainTextEdit;
class QPushButton;

// The technical-support window: a read-only text saying how to get support, and a Close
// button that is also the cancel button (Esc presses it unless the text has the focus).
// The setup supporter builds its content.
class TTechForm : public TForm {
    Q_OBJECT
public:
    explicit TTechForm(QObject* owner = nullptr);
    ~TTechForm() override;

    QPlainTextEdit* TechMemo = nullptr;
    QPushButton* CloseButton = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
