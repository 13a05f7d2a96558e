#include "TComboBox.h"

#include "Anchors.h"
#include "Component.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalBlocker>

TComboBox::TComboBox(QObject* owner) : QComboBox(nullptr) {
    platform::setOwner(this, owner);
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    noInlineCompletion();
    resize(145, 21);
    connect(this, qOverload<int>(&QComboBox::activated), this, &TComboBox::userChose);
    connect(lineEdit(), &QLineEdit::textEdited, this, &TComboBox::userTyped);
}

void TComboBox::setStyle(platform::TComboBoxStyle v) {
    m_style = v;
    const bool editable = v == platform::csDropDown || v == platform::csSimple;
    if (editable == isEditable())
        return;
    setEditable(editable);
    if (editable) {
        setInsertPolicy(QComboBox::NoInsert);
        noInlineCompletion();
        connect(lineEdit(), &QLineEdit::textEdited, this, &TComboBox::userTyped);
    }
}

void TComboBox::showPopup() {
    QAbstractItemView* list = view();
    int widest = list->sizeHintForColumn(0) + 2 * list->frameWidth();
    if (count() > maxVisibleItems())
        widest += list->verticalScrollBar()->sizeHint().width();
    list->setMinimumWidth(widest);
    QComboBox::showPopup();
}

// Qt completes typed text to the first matching item after OnChange has reported the typed
// text: the field would show an item while ItemIndex says none is chosen. The field shows
// what the user typed instead.
void TComboBox::noInlineCompletion() {
    setCompleter(nullptr);
}

platform::TAnchors TComboBox::Anchors() const {
    return platform::anchors(this);
}
void TComboBox::setAnchors(platform::TAnchors v) {
    platform::setAnchors(this, v);
}

void TComboBox::setParent(QWidget* parent) {
    // Qt hides a shown widget while it moves it to another parent; that is no change of the
    // control's own flag.
    const bool visible = m_visible;
    QComboBox::setParent(parent);
    m_visible = visible;
    if (parent)
        QComboBox::setVisible(visible);
}

void TComboBox::setVisible(bool visible) {
    m_visible = visible;
    if (parentWidget() || !visible)
        QComboBox::setVisible(visible);
}

bool TComboBox::event(QEvent* event) {
    if (event->type() == QEvent::ParentChange && parentWidget())
        QComboBox::setVisible(m_visible);
    return QComboBox::event(event);
}

QStringList TComboBox::Items() const {
    QStringList items;
    for (int i = 0; i < count(); ++i)
        items.append(itemText(i));
    return items;
}

void TComboBox::setItems(const QStringList& items) {
    const QSignalBlocker blocker(this);
    const QString text = currentText();
    clear();
    addItems(items);
    m_itemIndex = findText(text, Qt::MatchExactly);
    if (isEditable()) {
        setEditText(text);
        lineEdit()->setCursorPosition(0);
    } else {
        setCurrentIndex(m_itemIndex);
    }
}

void TComboBox::setText(const QString& text) {
    const QSignalBlocker blocker(this);
    if (isEditable()) {
        setEditText(text);
        lineEdit()->setCursorPosition(0); // show the start of a long text
        m_itemIndex = findText(text, Qt::MatchExactly);
    } else {
        m_itemIndex = findText(text, Qt::MatchExactly);
        setCurrentIndex(m_itemIndex);
    }
}

void TComboBox::setItemIndex(int index) {
    if (index < -1 || index >= count())
        index = -1;
    const QSignalBlocker blocker(this);
    m_itemIndex = index;
    setCurrentIndex(index);
    if (index < 0 && isEditable())
        setEditText(QString());
    if (isEditable())
        lineEdit()->setCursorPosition(0);
}

void TComboBox::userChose(int index) {
    m_itemIndex = index;
    m_onChange.fire(static_cast<QObject*>(this));
}

void TComboBox::userTyped(const QString& text) {
    m_itemIndex = findText(text, Qt::MatchExactly);
    m_onChange.fire(static_cast<QObject*>(this));
}
