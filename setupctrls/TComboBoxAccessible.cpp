#include "TComboBoxAccessible.h"

#include "TComboBox.h"

#include <QAbstractItemView>
#include <QKeySequence>
#include <QLineEdit>

TComboBoxAccessible::TComboBoxAccessible(TComboBox* combo)
    : QAccessibleWidget(combo, QAccessible::ComboBox) {}

TComboBox* TComboBoxAccessible::combo() const {
    return static_cast<TComboBox*>(widget());
}

QString TComboBoxAccessible::text(QAccessible::Text t) const {
    const TComboBox* c = combo();
    switch (t) {
    case QAccessible::Name:
        return c->accessibleName().isEmpty() ? c->Text() : c->accessibleName();
    case QAccessible::Value:
        // An edit field shows what was typed, which may be no item.
        return c->Text();
    default:
        return QAccessibleWidget::text(t);
    }
}

QAccessible::State TComboBoxAccessible::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    s.expandable = true;
    s.expanded = combo()->view()->isVisible();
    s.editable = combo()->isEditable();
    return s;
}

// Child 0 is the drop-down list, child 1 the edit field of a list that can be typed in.
int TComboBoxAccessible::childCount() const {
    return combo()->isEditable() ? 2 : 1;
}

QAccessibleInterface* TComboBoxAccessible::child(int index) const {
    if (index == 0)
        return QAccessible::queryAccessibleInterface(combo()->view());
    if (index == 1 && combo()->isEditable())
        return QAccessible::queryAccessibleInterface(combo()->lineEdit());
    return nullptr;
}

int TComboBoxAccessible::indexOfChild(const QAccessibleInterface* child) const {
    if (!child)
        return -1;
    if (child->object() == combo()->view())
        return 0;
    if (combo()->isEditable() && child->object() == combo()->lineEdit())
        return 1;
    return -1;
}

// The edit field never takes the focus itself (the list is its focus proxy), yet it is what
// the user types in: screen readers follow it.
QAccessibleInterface* TComboBoxAccessible::focusChild() const {
    if (combo()->isEditable())
        return child(1);
    return QAccessibleWidget::focusChild();
}

QStringList TComboBoxAccessible::actionNames() const {
    return {showMenuAction(), pressAction()};
}

void TComboBoxAccessible::doAction(const QString& actionName) {
    if (actionName != showMenuAction() && actionName != pressAction())
        return;
    TComboBox* c = combo();
    if (c->view()->isVisible())
        c->hidePopup();
    else
        c->showPopup();
}

QStringList TComboBoxAccessible::keyBindingsForAction(const QString& actionName) const {
    if (actionName == showMenuAction() || actionName == pressAction())
        return {QKeySequence(Qt::Key_F4).toString()};
    return {};
}
