#include "TMainMenu.h"

#include "Component.h"
#include "TMenuItem.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>

TMainMenu::TMainMenu(QObject* owner) : m_root(new TMenuItem(nullptr)) {
    m_root->setParent(this);
    platform::setOwner(this, owner);
    // The bar mirrors the root's list of top-level items whenever it changes.
    m_root->menu()->installEventFilter(this);
}

bool TMainMenu::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::ActionAdded || event->type() == QEvent::ActionRemoved)
        sync();
    return false;
}

TMainMenu::~TMainMenu() {
    detach();
}

void TMainMenu::attach(QMenuBar* bar) {
    detach();
    m_bar = bar;
    sync();
}

void TMainMenu::detach() {
    if (m_bar)
        m_bar->clear();
    m_bar = nullptr;
}

void TMainMenu::sync() {
    if (!m_bar)
        return;
    m_bar->clear();
    for (int i = 0; i < m_root->Count(); ++i)
        m_bar->addAction(m_root->Items(i)->action());
}
