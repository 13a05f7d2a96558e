/*
 * Turns a plain Esc into a click on Close and passes other key presses to TForm.
 */
#include "TTechForm.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>

TTechForm::TTechForm(QObject* owner) : TForm(owner) {}

TTechForm::~TTechForm() = default;

void TTechForm::keyPressEvent(QKeyEvent* event) {
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && event->key() == Qt::Key_Escape && CloseButton) {
        // Accepted even when the memo has the focus or Close is disabled, so Esc stops here
        // without a click.
        event->accept();
        if (!(TechMemo && TechMemo->hasFocus()) && CloseButton->isEnabled())
            CloseButton->click();
        return;
    }
    TForm::keyPressEvent(event);
}
