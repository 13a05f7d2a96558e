#pragma once

#include <QByteArray>
#include <QObject>

// Writes an object and the components it owns as a form description that TFormReader reads
// back to the same objects. Each object lists its published properties in their published
// order, but only those whose value differs from a freshly created instance of its class or
// that its class names in "NoDefault"; then the components placed in it, in the owner's
// order (menu items in their menu's order). An object the format cannot describe (a component
// without a name, a reference to something outside the form, a picture without a file name, a
// component of a class that is not registered) throws EFormError. The root may be of an
// unregistered class: its nearest registered base class gives the defaults.
class TFormWriter {
public:
    static QByteArray write(const QObject* root);
};
