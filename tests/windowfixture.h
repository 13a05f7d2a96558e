#pragma once

// Small helpers the window tests share: waiting with a running event loop, building and
// searching menus, deleting the forms a test left.

#include "Screen.h"
#include "TForm.h"
#include "TMainMenu.h"
#include "TMenuItem.h"

#include <QEventLoop>
#include <QStringList>
#include <QTimer>
#include <chrono>
#include <functional>

namespace fixture {

// Runs the event loop, letting it wait for events (so that idle moments happen), until
// `done` holds or `timeout` has passed.
inline bool spinUntil(const std::function<bool()>& done,
                      std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
    if (done())
        return true;
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    poll.start(10);
    QTimer::singleShot(timeout, &loop, &QEventLoop::quit);
    loop.exec();
    return done();
}

inline TMenuItem* addMenuItem(TMenuItem* parent, QObject* owner, const QString& name,
                              const QString& caption) {
    auto* item = new TMenuItem(owner);
    item->setObjectName(name);
    item->setCaption(caption);
    parent->Add(item);
    return item;
}

inline QStringList captions(const TMenuItem* item) {
    QStringList result;
    for (int i = 0; item && i < item->Count(); ++i)
        result << item->Items(i)->Caption();
    return result;
}

// The heading of the menu bar with this caption, or null.
inline TMenuItem* menuHeading(const TMainMenu* menu, const QString& caption) {
    TMenuItem* items = menu ? menu->Items() : nullptr;
    for (int i = 0; items && i < items->Count(); ++i) {
        if (items->Items(i)->Caption() == caption)
            return items->Items(i);
    }
    return nullptr;
}

// The entry with this caption under the heading with that caption, or null.
inline TMenuItem* menuEntry(const TMainMenu* menu, const QString& headingCaption,
                            const QString& caption) {
    TMenuItem* h = menuHeading(menu, headingCaption);
    for (int i = 0; h && i < h->Count(); ++i) {
        if (h->Items(i)->Caption() == caption)
            return h->Items(i);
    }
    return nullptr;
}

// Deletes every form, shown or hidden, first come first; a form takes what it owns with it.
inline void deleteAllForms() {
    for (;;) {
        const QList<TForm*> forms = platform::screen::forms();
        if (forms.isEmpty())
            break;
        delete forms.first();
    }
}

} // namespace fixture
