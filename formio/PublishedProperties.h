#pragma once

#include <QByteArray>
#include <QList>
#include <QMetaEnum>
#include <QMetaProperty>
#include <QMetaType>
#include <QObject>
#include <QSet>
#include <QVariant>

// What a form description knows of a class, read from Qt's meta-object system: its published
// properties in form order, the kind of value each holds, how enumerations and sets are
// stored, and which handler an event calls. The reader and the writer both go by it.
namespace formio {

// The value kinds a published property can take in a form.
enum class PropertyKind {
    Unsupported,
    Integer,
    Boolean,
    String,
    StringList, // a QStringList, written "Name.Strings = ( ... )"
    Enumeration,
    Set,
    Color,
    Event,
    Picture,
    Reference, // a writable pointer to a component
    SubObject  // a read-only pointer to an object whose own properties are written dotted
};

// The published properties of a class in form order: those its "Published" class info names
// (the most derived class that has one), after Left, Top, Width and Height for controls and
// forms. Names without a property are skipped.
QList<QMetaProperty> publishedProperties(const QMetaObject* meta);
// The names a class and its bases list in "NoDefault": properties written whatever they hold.
QSet<QByteArray> noDefaultNames(const QMetaObject* meta);
// The names a class and its bases list in "Translated": the texts a person reads, translated
// as a form is read.
QSet<QByteArray> translatedNames(const QMetaObject* meta);
PropertyKind kindOf(const QMetaProperty& property);

// The range of an integer type; false for a type that is no integer.
struct IntegerRange {
    bool isSigned = true;
    qint64 min = 0;
    quint64 max = 0;
};
bool integerRange(int typeId, IntegerRange* range);

// The enumeration or flags type of a property, also for Q_ENUM_NS types.
QMetaEnum enumeratorOf(const QMetaProperty& property);
// An enumeration or set value of that type, in the 1, 2, 4 or 8 bytes the type takes.
QVariant packEnum(QMetaType type, qint64 value);
// The value an enumeration or set variant holds, by its type's size and signedness.
qint64 unpackEnum(const QVariant& value);

// What an event property passes to its handler and takes back from it, written as
// "result(parameters)" in the types TEvent passes, such as "QString(QObject*,int)". The class
// that declares the event gives it in a class info of the event's name; an event without one
// is a notify event, "void(QObject*)". A void result means that the event ignores what the
// handler returns.
QByteArray handlerType(const QMetaProperty& event);
// True when `root` has a public slot or invokable method of this name that its own classes
// declare (Qt's own slots, such as deleteLater or close, do not count) and that, unless
// handlerType is empty, takes those parameters and gives that result; the method's exact name
// goes to *exactName. Names compare without regard to case.
bool findHandler(const QObject* root, const QByteArray& name, const QByteArray& handlerType = {},
                 QByteArray* exactName = nullptr);
// A handler of that type as it is declared, for messages: "Name(QObject*)", or
// "QString Name(QObject*,int)" for an event that takes the handler's result.
QByteArray handlerDeclaration(const QByteArray& handlerType, const QByteArray& name);

} // namespace formio
