/*
 * Turns Esc into a click of the Close button; while the list has the focus or the button is
 * disabled, the key is consumed without effect.
 */
#include "TPCIForm.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>

TPCIForm::TPCIForm(QObject* owner) : TForm(owner) {}

TPCIForm::~TPCIForm() = default;

void TPCIForm::keyPressEvent(QKeyEvent* event) {
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && event->key() == Qt::Key_Escape && CloseButton) {
        event->accept();
        if (!(PCIMemo && PCIMemo->hasFocus()) && CloseButton->isEnabled())
            CloseButton->click();
        return;
    }
    TForm::keyPressEvent(event);
}
