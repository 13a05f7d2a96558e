/*
 * Looks a method up by name through Qt's meta-object, inherited methods included; parameters are
 * not compared, so any overload of that name will do.
 */
#include "TEvent.h"

#include <QMetaMethod>

bool TEvent::hasMethod(const QObject* object, const QByteArray& name) {
    if (!object)
        return false;
    const QMetaObject* meta = object->metaObject();
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod m = meta->method(i);
        if (m.name() == name && m.access() == QMetaMethod::Public &&
            (m.methodType() == QMetaMethod::Slot || m.methodType() == QMetaMethod::Method))
            return true;
    }
    return false;
}
