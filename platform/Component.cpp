/*
 * Keeps ownership and state bits in a side table keyed by object address, so a plain QObject can
 * take part without a special base class. An entry appears when setOwner or setComponentState
 * first touches an object and goes when its destroyed signal fires; the queries only look up and
 * add nothing. Destroying an owner then deletes the components still alive in its list, last added
 * first.
 */
#include "Component.h"

#include <QHash>
#include <QPointer>

namespace platform {

namespace {

struct Entry {
    QPointer<QObject> owner;
    QList<QPointer<QObject>> owned;
    unsigned state = 0;
    bool watched = false;
};

QHash<const QObject*, Entry>& table() {
    static QHash<const QObject*, Entry> entries;
    return entries;
}

void forget(QObject* object);

Entry& entryFor(QObject* object) {
    Entry& entry = table()[object];
    // Connects once per entry, however often the object is touched.
    if (!entry.watched) {
        entry.watched = true;
        QObject::connect(object, &QObject::destroyed, [object] { forget(object); });
    }
    return entry;
}

void forget(QObject* object) {
    auto it = table().find(object);
    if (it == table().end())
        return;
    // Copied, and the entry erased, before anything is deleted: each deletion can run forget again
    // for that component, which changes the table and would leave `it` invalid.
    const QList<QPointer<QObject>> owned = it->owned;
    table().erase(it);
    // An owner destroys what it owns; what Qt already deleted as a child is null here.
    for (auto i = owned.size(); i-- > 0;) {
        if (QObject* component = owned[i]) {
            auto child = table().find(component);
            if (child != table().end())
                child->owner = nullptr;
            delete component;
        }
    }
}

} // namespace

void setOwner(QObject* component, QObject* newOwner) {
    Entry& entry = entryFor(component);
    if (entry.owner == newOwner)
        return;
    if (QObject* old = entry.owner) {
        auto it = table().find(old);
        if (it != table().end())
            it->owned.removeAll(component);
    }
    entry.owner = newOwner;
    // Comes last because it may insert into the table and so invalidate `entry`.
    if (newOwner)
        entryFor(newOwner).owned.append(component);
}

QObject* owner(const QObject* component) {
    auto it = table().constFind(component);
    return it == table().constEnd() ? nullptr : it->owner.data();
}

QList<QObject*> components(const QObject* ownerObject) {
    QList<QObject*> result;
    auto it = table().constFind(ownerObject);
    if (it == table().constEnd())
        return result;
    // A component destroyed before its owner stays in the list as a null pointer, which is skipped
    // here.
    for (const auto& p : it->owned) {
        if (p)
            result.append(p.data());
    }
    return result;
}

QObject* findComponent(const QObject* ownerObject, const QString& name) {
    if (name.isEmpty())
        return nullptr;
    for (QObject* c : components(ownerObject)) {
        if (c->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return c;
    }
    return nullptr;
}

// With Button1 and Button3 taken, the stem Button gives Button2, the first gap.
QString uniqueName(const QObject* ownerObject, const QString& stem) {
    for (int n = 1;; ++n) {
        QString candidate = stem + QString::number(n);
        if (!findComponent(ownerObject, candidate))
            return candidate;
    }
}

bool hasClassName(const QObject* object, const char* className) {
    return object && qstricmp(object->metaObject()->className(), className) == 0;
}

unsigned componentState(const QObject* component) {
    auto it = table().constFind(component);
    return it == table().constEnd() ? 0u : it->state;
}

void setComponentState(QObject* component, ComponentState state, bool on) {
    Entry& entry = entryFor(component);
    // With both states set the value is 3; clearing csLoading leaves 3 & ~2 = 1, csDesigning
    // alone.
    entry.state = on ? (entry.state | state) : (entry.state & ~unsigned(state));
}

} // namespace platform
