#pragma once

#include "HandlerBoundary.h"

#include <QByteArray>
#include <QMetaObject>
#include <QMetaType>
#include <QObject>
#include <QPointer>

// An event property's value: an object and the name of one of its invokable methods (a
// public slot or Q_INVOKABLE). Forms bind events by method name ("OnClick = Exit2Click");
// code binds them the same way. An unassigned event does nothing when fired.
struct TEvent {
    QPointer<QObject> receiver;
    QByteArray method;

    TEvent() = default;
    TEvent(QObject* object, QByteArray methodName)
        : receiver(object), method(std::move(methodName)) {}

    bool assigned() const { return receiver && !method.isEmpty(); }
    bool operator==(const TEvent& other) const {
        return receiver == other.receiver && method == other.method;
    }

    // Calls the method with the given arguments; false when unassigned or the method cannot
    // be called. The call is a handler call (HandlerBoundary): called from the event loop, a
    // handler that throws has its error reported, and the call counts as made.
    template <typename... Args> bool fire(const Args&... args) const {
        return assigned() && invoke(argument(args)...);
    }

    // Calls the method and stores what it returns in *result (left as it was when the
    // handler threw).
    template <typename R, typename... Args> bool call(R* result, const Args&... args) const {
        return assigned() && invoke(QReturnArgument<R>(QMetaType::fromType<R>().name(), *result),
                                    argument(args)...);
    }

    // True when `object` has an invokable method of this name.
    static bool hasMethod(const QObject* object, const QByteArray& name);

private:
    template <typename... Arguments> bool invoke(const Arguments&... arguments) const {
        bool callable = true;
        HandlerBoundary::run(receiver.data(), [&] {
            callable = QMetaObject::invokeMethod(receiver.data(), method.constData(),
                                                 Qt::DirectConnection, arguments...);
        });
        return callable;
    }

    template <typename T> static QArgument<T> argument(const T& value) {
        return QArgument<T>(QMetaType::fromType<T>().name(), value);
    }
};

Q_DECLARE_METATYPE(TEvent)
