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
    resize(145, 21);
    connect(this, qOverload<int>(&QComboBox::activated), this, &TComboBox::userChose);
    // A field shows the chosen item's new text when the item changes; so does one not made yet.
    connect(model(), &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& first, const QModelIndex& last) {
                if (editFieldPending() && currentIndex() >= first.row() &&
                    currentIndex() <= last.row())
                    m_editText = itemText(currentIndex());
            });
}

bool TComboBox::isEditable() const {
    return m_style == platform::csDropDown || m_style == platform::csSimple;
}

bool TComboBox::editFieldPending() const {
    return isEditable() && !QComboBox::isEditable();
}

QLineEdit* TComboBox::lineEdit() const {
    const_cast<TComboBox*>(this)->makeEditField();
    return QComboBox::lineEdit();
}

// Qt lays out a new edit field's text in the application's default font before the field
// takes the box's font, which loads that font. A box is made with every form and shown only in
// its popup, so its field is made when first shown or asked for; until then m_editText holds
// what the field will show.
void TComboBox::makeEditField() {
    if (!editFieldPending())
        return;
    const QSignalBlocker blocker(this);
    QComboBox::setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    noInlineCompletion();
    QLineEdit* field = QComboBox::lineEdit();
    connect(field, &QLineEdit::textEdited, this, &TComboBox::userTyped);
    // Screen readers announce the field when the box has the focus: it carries the box's name.
    field->setAccessibleName(accessibleName());
    setEditText(m_editText);
    field->setCursorPosition(0); // show the start of a long text
    m_editText.clear();
}

void TComboBox::setStyle(platform::TComboBoxStyle v) {
    const QString text = Text();
    m_style = v;
    if (QComboBox::isEditable() && !isEditable()) {
        setEditable(false);
    } else if (editFieldPending()) {
        m_editText = text;
        if (isVisible())
            makeEditField();
    }
}

void TComboBox::showEvent(QShowEvent* event) {
    makeEditField();
    QComboBox::showEvent(event);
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
    // Qt makes the drop-down list's window to hand it a new font. A box being read from its
    // form takes the form's font as it is put in place, long before its list may drop down:
    // the list, made when it first drops down, takes the box's font then.
    if (event->type() == QEvent::FontChange && platform::isLoading(this)) {
        QWidget::changeEvent(event);
        return true;
    }
    return QComboBox::event(event);
}

QStringList TComboBox::Items() const {
    QStringList items;
    for (int i = 0; i < count(); ++i)
        items.append(itemText(i));
    return items;
}

QString TComboBox::Text() const {
    return editFieldPending() ? m_editText : currentText();
}

void TComboBox::setItems(const QStringList& items) {
    const QSignalBlocker blocker(this);
    const QString text = Text();
    clear();
    addItems(items);
    setText(text);
}

void TComboBox::setText(const QString& text) {
    const QSignalBlocker blocker(this);
    m_itemIndex = findText(text, Qt::MatchExactly);
    if (editFieldPending()) {
        m_editText = text;
    } else if (QComboBox::isEditable()) {
        setEditText(text);
        QComboBox::lineEdit()->setCursorPosition(0); // show the start of a long text
    } else {
        setCurrentIndex(m_itemIndex);
    }
}

void TComboBox::setItemIndex(int index) {
    if (index < -1 || index >= count())
        index = -1;
    const QSignalBlocker blocker(this);
    m_itemIndex = index;
    setCurrentIndex(index);
    if (editFieldPending()) {
        m_editText = itemText(index);
    } else if (QComboBox::isEditable()) {
        if (index < 0)
            setEditText(QString());
        QComboBox::lineEdit()->setCursorPosition(0);
    }
}

void TComboBox::userChose(int index) {
    m_itemIndex = index;
    m_onChange.fire(static_cast<QObject*>(this));
}

void TComboBox::userTyped(const QString& text) {
    m_itemIndex = findText(text, Qt::MatchExactly);
    m_onChange.fire(static_cast<QObject*>(this));
}
