#include "TMainMenu.h"

#include "Component.h"
#include "TMenuItem.h"

#include <QAction>
#include <QActionEvent>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>

TMainMenu::TMainMenu(QObject* owner) : m_root(new TMenuItem(nullptr)) {
    m_root->setParent(this);
    platform::setOwner(this, owner);
    // The bar mirrors the root's list of top-level items whenever it changes.
    m_root->menu()->installEventFilter(this);
}

// Each change goes to the bar alone: a shown bar lays itself out again for every action it
// gains or loses.
bool TMainMenu::eventFilter(QObject*, QEvent* event) {
    if (!m_bar)
        return false;
    if (event->type() == QEvent::ActionAdded) {
        const auto* added = static_cast<QActionEvent*>(event);
        m_bar->insertAction(added->before(), added->action());
    } else if (event->type() == QEvent::ActionRemoved) {
        m_bar->removeAction(static_cast<QActionEvent*>(event)->action());
    }
    return false;
}

TMainMenu::~TMainMenu() {
    detach();
}

void TMainMenu::attach(QMenuBar* bar) {
    detach();
    m_bar = bar;
    if (!m_bar)
        return;
    for (int i = 0; i < m_root->Count(); ++i)
        m_bar->addAction(m_root->Items(i)->action());
}

void TMainMenu::detach() {
    if (m_bar)
        m_bar->clear();
    m_bar = nullptr;
}
