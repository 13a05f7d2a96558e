/*
 * Turns Esc, Return and Enter into a click of the Start button; the Start handler hides the window
 * and then messages the first board image found directly on the main form's client.
 */
#include "THelpForm.h"

#include "Messages.h"
#include "Screen.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QTextEdit>

THelpForm::THelpForm(QObject* owner) : TForm(owner) {}

THelpForm::~THelpForm() = default;

void THelpForm::StartButtonClick(QObject*) {
    hide();
    TForm* main = platform::screen::mainForm();
    if (!main)
        return;
    // Recognised by class name, so that this unit does not depend on the board image's.
    for (QObject* child : main->client()->children()) {
        if (child->isWidgetType() && child->inherits("TBoardImage")) {
            platform::perform(child, platform::WM_STARTWALKTHROUGH, 0, 0);
            return;
        }
    }
}

void THelpForm::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    // Enter on the keypad carries KeypadModifier, so that flag does not count as a modifier here.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && StartButton &&
        (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter)) {
        event->accept();
        // With the text box focused or Start disabled, the key is still consumed, so TForm does
        // not see it.
        if (!(HelpRich && HelpRich->hasFocus()) && StartButton->isEnabled())
            StartButton->click();
        return;
    }
    TForm::keyPressEvent(event);
}
