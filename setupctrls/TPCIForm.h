#pragma once

#include "TForm.h"

class QKeyEvent;
class QPlainTextEdit;
class QPushButton;

// The card-list window: one line per installed card, and a Close button that is also the
// cancel button (Esc presses it unless the list has the focus). The setup supporter builds
// and fills it.
class TPCIForm : public TForm {
    Q_OBJECT
public:
    explicit TPCIForm(QObject* owner = nullptr);
    ~TPCIForm() override;

    QPlainTextEdit* PCIMemo = nullptr;
    QPushButton* CloseButton = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
