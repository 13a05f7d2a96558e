#include "TMainMenu.h"

#include "Component.h"
#include "TControl.h"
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
//
// Headings added while a control paints (the rings add theirs at their first paint) reach the
// bar when it is painted next, which in the window's first paint comes later in the same pass
// (the bar stands above the client area): the bar shows them at once without asking for a
// second paint of the window. Should it not be painted in that pass, they reach it as soon as
// the pass is over.
bool TMainMenu::eventFilter(QObject* watched, QEvent* event) {
    if (!m_bar)
        return false;
    if (watched == m_bar) {
        if (event->type() == QEvent::Paint && m_barBehind) {
            // Painted now with the headings it gains: no update asked for meanwhile.
            const bool updatesDisabled = m_bar->testAttribute(Qt::WA_UpdatesDisabled);
            m_bar->setAttribute(Qt::WA_UpdatesDisabled, true);
            catchUp();
            m_bar->setAttribute(Qt::WA_UpdatesDisabled, updatesDisabled);
        }
        return false;
    }
    if (event->type() != QEvent::ActionAdded && event->type() != QEvent::ActionRemoved)
        return false;
    if (m_barBehind)
        return false; // the pending sync takes this change too
    if (TControl::anyPainting() && m_bar->isVisible()) {
        m_barBehind = true;
        QMetaObject::invokeMethod(this, &TMainMenu::catchUp, Qt::QueuedConnection);
    } else if (event->type() == QEvent::ActionAdded) {
        const auto* added = static_cast<QActionEvent*>(event);
        m_bar->insertAction(added->before(), added->action());
    } else {
        m_bar->removeAction(static_cast<QActionEvent*>(event)->action());
    }
    return false;
}

void TMainMenu::catchUp() {
    if (!m_barBehind)
        return;
    m_barBehind = false;
    followRoot();
}

void TMainMenu::followRoot() {
    if (!m_bar)
        return;
    const QList<QAction*> wanted = m_root->menu()->actions();
    for (QAction* action : m_bar->actions()) {
        if (!wanted.contains(action))
            m_bar->removeAction(action);
    }
    for (qsizetype i = 0; i < wanted.size(); ++i) {
        const QList<QAction*> shown = m_bar->actions();
        if (i < shown.size() && shown[i] == wanted[i])
            continue;
        m_bar->insertAction(i < shown.size() ? shown[i] : nullptr, wanted[i]);
    }
}

TMainMenu::~TMainMenu() {
    detach();
}

void TMainMenu::attach(QMenuBar* bar) {
    detach();
    m_bar = bar;
    if (!m_bar)
        return;
    m_bar->installEventFilter(this);
    followRoot();
}

void TMainMenu::detach() {
    if (m_bar) {
        m_bar->removeEventFilter(this);
        m_bar->clear();
    }
    m_bar = nullptr;
    m_barBehind = false;
}
