#pragma once

#include "TForm.h"

class QKeyEvent;
class QLabel;
class QPushButton;
class QTextEdit;

// The help window: a title, the rich-text explanation of the program and a Start button that
// hides the help and starts the guided walk-through over the board picture. The setup
// supporter builds its content. Start is both the default and the cancel button: Enter and
// Esc press it unless the text box has the focus, which then keeps both keys.
class THelpForm : public TForm {
    Q_OBJECT
public:
    explicit THelpForm(QObject* owner = nullptr);
    ~THelpForm() override;

    QTextEdit* HelpRich = nullptr;
    QLabel* HelpLabel = nullptr;
    QPushButton* CloseButton = nullptr; // the help window has none
    QPushButton* StartButton = nullptr;

public slots:
    // Hides the help, then sends WM_STARTWALKTHROUGH to the main window's first board image.
    void StartButtonClick(QObject* sender);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
