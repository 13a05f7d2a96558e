#pragma once

#include <QObject>
#include <QString>
#include <functional>

// The classes a form description may name, each with a factory that creates an instance
// owned by the given component. Class names compare without regard to case.
namespace platform {

using ClassFactory = std::function<QObject*(QObject* owner)>;

void registerClass(const QString& className, ClassFactory factory);
template <typename T> void registerClass() {
    registerClass(QString::fromLatin1(T::staticMetaObject.className()),
                  [](QObject* owner) -> QObject* { return new T(owner); });
}
// A new instance, or null when the class is not registered.
QObject* createInstance(const QString& className, QObject* owner);
bool isRegistered(const QString& className);

// Registers the platform's own streamable classes (menus, forms).
void registerPlatformClasses();

} // namespace platform
