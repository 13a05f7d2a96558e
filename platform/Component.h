#pragma once

#include <QList>
#include <QObject>
#include <QString>

// The component model on top of QObject: an owner relation that is separate from the Qt
// parent (a radio panel stays owned by the main window while it lives inside its popup),
// names that compare without regard to case, and the designing and loading states.
namespace platform {

enum ComponentState : unsigned { csDesigning = 1, csLoading = 2 };

// Makes `owner` own `component`: the component is listed among the owner's components and is
// destroyed with the owner unless it goes first. A null owner releases the component.
void setOwner(QObject* component, QObject* owner);
QObject* owner(const QObject* component);
// The owner's live components, in the order they were given to it.
QList<QObject*> components(const QObject* owner);
// The owned component with this name, compared without regard to case; null if none.
QObject* findComponent(const QObject* owner, const QString& name);
// stem + the smallest number from 1 up that no component of the owner uses as its name.
QString uniqueName(const QObject* owner, const QString& stem);

// True when the object's own class name equals `className`, ignoring case. Subclasses under
// another name do not match, unlike qobject_cast.
bool hasClassName(const QObject* object, const char* className);
// The object as a T when hasClassName holds for it; null otherwise, also for a class of that
// name that is no T (which a plain static_cast would take for one).
template <typename T, typename Object> T* asClassNamed(Object* object, const char* className) {
    return hasClassName(object, className) ? qobject_cast<T*>(object) : nullptr;
}

unsigned componentState(const QObject* component);
void setComponentState(QObject* component, ComponentState state, bool on);
inline bool isDesigning(const QObject* c) {
    return componentState(c) & csDesigning;
}
inline bool isLoading(const QObject* c) {
    return componentState(c) & csLoading;
}

} // namespace platform
