#pragma once

#include <QAccessibleWidget>

class TComboBox;

// What a screen reader learns of a drop-down list: a combo box named by its accessible name
// (what it chooses, such as "Stack position") with the chosen item as its value. Qt's own
// interface names a combo box by its item on Linux, where a named list would otherwise read
// only as its item; a list without a name still reads so. Its children are the drop-down
// list and, when it can be typed in, its edit field, which holds the focus for it.
class TComboBoxAccessible : public QAccessibleWidget {
public:
    explicit TComboBoxAccessible(TComboBox* combo);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* focusChild() const override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

private:
    TComboBox* combo() const;
};
