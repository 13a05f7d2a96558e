/*
 * Keeps a menu item's state beside a Qt action, and its sub-items both in a list and in a QMenu
 * made on demand. Insert and Remove change the list, the parent link and the QMenu together, so
 * the menu shows the items in list order. A triggered action ends in Click, which fires the event.
 */
#include "TMenuItem.h"

#include "Component.h"

#include <QAction>
#include <QMenu>

TMenuItem::TMenuItem(QObject* owner) : m_action(new QAction(this)) {
    platform::setOwner(this, owner);
    connect(m_action, &QAction::triggered, this, [this] {
        // Qt toggles a checkable action on its own; the check mark follows Checked only.
        m_action->setChecked(m_checked);
        // Runs after the check mark is put back, so a handler that changes Checked has the last
        // word.
        Click();
    });
}

TMenuItem::~TMenuItem() {
    if (m_parent)
        m_parent->Remove(this);
    for (TMenuItem* item : m_items)
        item->m_parent = nullptr;
    delete m_menu;
}

void TMenuItem::setCaption(const QString& caption) {
    m_caption = caption;
    m_action->setText(caption);
    if (m_menu)
        m_menu->setTitle(caption);
}

void TMenuItem::setChecked(bool checked) {
    m_checked = checked;
    m_action->setCheckable(checked);
    m_action->setChecked(checked);
}

bool TMenuItem::Enabled() const {
    return m_action->isEnabled();
}
void TMenuItem::setEnabled(bool enabled) {
    m_action->setEnabled(enabled);
}
bool TMenuItem::Visible() const {
    return m_action->isVisible();
}
void TMenuItem::setVisible(bool visible) {
    m_action->setVisible(visible);
}

int TMenuItem::IndexOf(const TMenuItem* item) const {
    return int(m_items.indexOf(const_cast<TMenuItem*>(item)));
}

QMenu* TMenuItem::menu() {
    if (!m_menu) {
        m_menu = new QMenu(m_caption);
        m_action->setMenu(m_menu);
    }
    return m_menu;
}

void TMenuItem::Insert(int index, TMenuItem* item) {
    if (item->m_parent)
        item->m_parent->Remove(item);
    // The index counts after the removal above: with A, B, C here, Insert(2, A) first leaves B, C,
    // so A goes last.
    index = qBound(0, index, Count());
    // Looked up before the list changes, while the index still names the item that will follow the
    // new one; null appends.
    QAction* before = index < Count() ? m_items[index]->action() : nullptr;
    m_items.insert(index, item);
    item->m_parent = this;
    menu()->insertAction(before, item->action());
}

void TMenuItem::Remove(TMenuItem* item) {
    if (!m_items.removeOne(item))
        return;
    item->m_parent = nullptr;
    if (m_menu)
        m_menu->removeAction(item->action());
}

void TMenuItem::Click() {
    m_onClick.fire(static_cast<QObject*>(this));
}
