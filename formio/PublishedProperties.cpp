/*
 * Derives from Qt's meta-object data which properties of a class a form holds, in what order and
 * as what kind of value, and which method an event's name stands for. publishedProperties gives
 * the list, and kindOf sorts each property by type, leaning on enumeratorOf and integerRange.
 * packEnum and unpackEnum carry enumeration values between variants and qint64. For events,
 * handlerType yields a signature that findHandler matches methods against and handlerDeclaration
 * turns into text. Property lists and translated names are worked out once per class and then
 * kept.
 */
#include "PublishedProperties.h"

#include "TColor.h"
#include "TControl.h"
#include "TEvent.h"
#include "TForm.h"
#include "TPicture.h"

#include <QHash>
#include <QStringList>
#include <cstring>
#include <limits>

namespace formio {

namespace {

// The minimum is held signed and the maximum unsigned, so both ends of every 64-bit type fit. A
// 16-bit short gives true, -32768 and 32767; an unsigned type has a minimum of 0.
template <typename T> IntegerRange rangeOf() {
    return {std::numeric_limits<T>::is_signed, qint64(std::numeric_limits<T>::min()),
            quint64(std::numeric_limits<T>::max())};
}

// Goes by the name alone: 'Q' and then a capital, so "QWidget" counts and "Queue" does not. A
// class of the program named that way would count as Qt's and have its methods left out by
// findHandler.
bool isQtClass(const QMetaObject* meta) {
    const char* name = meta->className();
    return name[0] == 'Q' && name[1] >= 'A' && name[1] <= 'Z';
}

// The method takes the parameters of the handler type, by the names TEvent looks it up with,
// and gives its result unless that is void.
bool fitsHandlerType(const QMetaMethod& method, const QByteArray& handlerType) {
    if (handlerType.isEmpty())
        return true;
    // "QString(QObject*,int)" splits into the result "QString" and the parameters
    // "(QObject*,int)".
    const qsizetype open = handlerType.indexOf('(');
    Q_ASSERT(open > 0);
    const QByteArray result = handlerType.left(open).trimmed();
    // Qt stores method signatures normalized, so the wanted one must be too: "void(const QString
    // &)" for a method Foo is compared as "Foo(QString)".
    if (QMetaObject::normalizedSignature(method.name() + handlerType.mid(open)) !=
        method.methodSignature())
        return false;
    return result == "void" || QMetaObject::normalizedType(result) == method.typeName();
}

} // namespace

QList<QMetaProperty> publishedProperties(const QMetaObject* meta) {
    // Keyed by the meta-object's address. A class's infos and properties are fixed, so an entry
    // never has to be renewed.
    static QHash<const QMetaObject*, QList<QMetaProperty>> cache;
    auto it = cache.constFind(meta);
    if (it != cache.constEnd())
        return *it;

    QList<QByteArray> names;
    // The search starts at the class itself and stops at the first hit, so a derived class's list
    // replaces its base's: it must repeat the inherited names it wants to keep.
    const int info = meta->indexOfClassInfo("Published");
    if (info >= 0) {
        for (const QByteArray& name : QByteArray(meta->classInfo(info).value()).split(' ')) {
            if (!name.trimmed().isEmpty())
                names.append(name.trimmed());
        }
    }
    // Bounds the list lacks go to the front in this order; those it names stay where they are.
    // "Caption Width" becomes Left, Top, Height, Caption, Width.
    if (meta->inherits(&TControl::staticMetaObject) || meta->inherits(&TForm::staticMetaObject)) {
        const QList<QByteArray> bounds{"Left", "Top", "Width", "Height"};
        qsizetype at = 0;
        for (const QByteArray& bound : bounds) {
            if (!names.contains(bound))
                names.insert(at++, bound);
        }
    }
    QList<QMetaProperty> result;
    QList<int> seen;
    for (const QByteArray& name : std::as_const(names)) {
        const int index = meta->indexOfProperty(name.constData());
        // A name listed twice keeps its first place, so no property appears twice.
        if (index >= 0 && !seen.contains(index)) {
            seen.append(index);
            result.append(meta->property(index));
        }
    }
    cache.insert(meta, result);
    return result;
}

namespace {

// The names that the class infos called `info` of a class and its bases list.
QSet<QByteArray> listedNames(const QMetaObject* meta, const char* info) {
    QSet<QByteArray> names;
    for (const QMetaObject* m = meta; m; m = m->superClass()) {
        // Starting at the offset takes only the infos that this class declares itself. The walk
        // then adds up the lists of all bases, where publishedProperties takes a single list.
        for (int i = m->classInfoOffset(); i < m->classInfoCount(); ++i) {
            if (qstrcmp(m->classInfo(i).name(), info) != 0)
                continue;
            for (const QByteArray& name : QByteArray(m->classInfo(i).value()).split(' ')) {
                if (!name.trimmed().isEmpty())
                    names.insert(name.trimmed());
            }
        }
    }
    return names;
}

} // namespace

QSet<QByteArray> noDefaultNames(const QMetaObject* meta) {
    return listedNames(meta, "NoDefault");
}

QSet<QByteArray> translatedNames(const QMetaObject* meta) {
    static QHash<const QMetaObject*, QSet<QByteArray>> cache;
    auto it = cache.constFind(meta);
    if (it == cache.constEnd())
        it = cache.insert(meta, listedNames(meta, "Translated"));
    return *it;
}

PropertyKind kindOf(const QMetaProperty& property) {
    const QMetaType type = property.metaType();
    if (type == QMetaType::fromType<TEvent>())
        return PropertyKind::Event;
    // Tested ahead of enumerations and integers, so a colour gets its own kind whatever its type
    // is built on.
    if (type == QMetaType::fromType<platform::TColor>())
        return PropertyKind::Color;
    if (type == QMetaType::fromType<QStringList>())
        return PropertyKind::StringList;
    if (type.flags() & QMetaType::PointerToQObject) {
        const QMetaObject* meta = type.metaObject();
        // Pictures are picked out before writability is asked, so a read-only picture is still a
        // Picture and not a SubObject.
        if (meta && meta->inherits(&TPicture::staticMetaObject))
            return PropertyKind::Picture;
        return property.isWritable() ? PropertyKind::Reference : PropertyKind::SubObject;
    }
    if (type.flags() & QMetaType::IsEnumeration || property.isEnumType()) {
        const QMetaEnum meta = enumeratorOf(property);
        // Without an enumerator there are no names to read or write the value by.
        if (!meta.isValid())
            return PropertyKind::Unsupported;
        return meta.isFlag() ? PropertyKind::Set : PropertyKind::Enumeration;
    }
    IntegerRange range;
    // Only the answer matters here, the range is dropped. Character types such as char count as
    // integers, not as text.
    if (integerRange(type.id(), &range))
        return PropertyKind::Integer;
    if (type.id() == QMetaType::Bool)
        return PropertyKind::Boolean;
    if (type.id() == QMetaType::QString)
        return PropertyKind::String;
    return PropertyKind::Unsupported;
}

bool integerRange(int typeId, IntegerRange* range) {
    switch (typeId) {
    case QMetaType::Int:
        *range = rangeOf<int>();
        return true;
    case QMetaType::UInt:
        *range = rangeOf<uint>();
        return true;
    case QMetaType::Short:
        *range = rangeOf<short>();
        return true;
    case QMetaType::UShort:
        *range = rangeOf<ushort>();
        return true;
    // Plain char is signed on some platforms and unsigned on others, so its range is -128 to 127
    // or 0 to 255.
    case QMetaType::Char:
        *range = rangeOf<char>();
        return true;
    case QMetaType::SChar:
        *range = rangeOf<signed char>();
        return true;
    case QMetaType::UChar:
        *range = rangeOf<uchar>();
        return true;
    // A long takes 4 bytes on Windows and 8 on most 64-bit Unix systems; the range follows the
    // platform.
    case QMetaType::Long:
        *range = rangeOf<long>();
        return true;
    case QMetaType::ULong:
        *range = rangeOf<ulong>();
        return true;
    case QMetaType::LongLong:
        *range = rangeOf<qlonglong>();
        return true;
    case QMetaType::ULongLong:
        *range = rangeOf<qulonglong>();
        return true;
    // *range stays as the caller left it.
    default:
        return false;
    }
}

QMetaEnum enumeratorOf(const QMetaProperty& property) {
    if (property.isEnumType())
        return property.enumerator();
    // Enumerations declared in a namespace (Q_ENUM_NS) are found through their type.
    const QMetaType type = property.metaType();
    if (const QMetaObject* scope = type.metaObject()) {
        QByteArray name = type.name();
        // "ns::Align" becomes "Align", as enumerators are looked up without their scope. With no
        // colon lastIndexOf gives -1, and the whole name is kept.
        name = name.mid(name.lastIndexOf(':') + 1);
        const int index = scope->indexOfEnumerator(name.constData());
        if (index >= 0)
            return scope->enumerator(index);
    }
    return {};
}

// Writes the bytes straight into a default-constructed value, as the C++ type is known only at run
// time. Bits beyond the type's size are dropped: 200 in a 1-byte type is stored as 0xC8, which
// unpackEnum reads as 200 if the enumeration is unsigned and as -56 if it is signed.
QVariant packEnum(QMetaType type, qint64 value) {
    QVariant variant(type);
    void* data = variant.data();
    switch (type.sizeOf()) {
    case 1: {
        const auto v = qint8(value);
        memcpy(data, &v, 1);
        break;
    }
    case 2: {
        const auto v = qint16(value);
        memcpy(data, &v, 2);
        break;
    }
    case 8:
        memcpy(data, &value, 8);
        break;
    default: {
        const auto v = qint32(value);
        memcpy(data, &v, 4);
        break;
    }
    }
    return variant;
}

qint64 unpackEnum(const QVariant& v) {
    const QMetaType type = v.metaType();
    const bool isUnsigned = type.flags() & QMetaType::IsUnsignedEnumeration;
    const void* data = v.constData();
    switch (type.sizeOf()) {
    case 1: {
        qint8 s;
        memcpy(&s, data, 1);
        // The detour through the unsigned type stops sign extension: 0xFF gives 255, not -1.
        return isUnsigned ? qint64(quint8(s)) : qint64(s);
    }
    case 2: {
        qint16 s;
        memcpy(&s, data, 2);
        return isUnsigned ? qint64(quint16(s)) : qint64(s);
    }
    case 8: {
        qint64 s;
        memcpy(&s, data, 8);
        return s;
    }
    default: {
        qint32 s;
        memcpy(&s, data, 4);
        return isUnsigned ? qint64(quint32(s)) : qint64(s);
    }
    }
}

QByteArray handlerType(const QMetaProperty& event) {
    const QMetaObject* meta = event.enclosingMetaObject();
    // The search begins at the class that declares the event, so an info of the same name in a
    // class derived from it has no effect.
    const int index = meta ? meta->indexOfClassInfo(event.name()) : -1;
    return index >= 0 ? QByteArray(meta->classInfo(index).value()) : QByteArray("void(QObject*)");
}

bool findHandler(const QObject* root, const QByteArray& name, const QByteArray& handlerType,
                 QByteArray* exactName) {
    if (!root || name.isEmpty())
        return false;
    const QMetaObject* meta = root->metaObject();
    int first = 0;
    for (const QMetaObject* m = meta; m; m = m->superClass()) {
        if (isQtClass(m)) {
            // methodCount includes inherited methods, so this is the index of the first method
            // declared below the nearest Qt class.
            first = m->methodCount();
            break;
        }
    }
    // An exact match first, then one that differs only in case.
    for (int pass = 0; pass < 2; ++pass) {
        // Counting down tries the most derived class first. A method with the right name but the
        // wrong signature does not end the search, so overloads get their turn.
        for (int i = meta->methodCount() - 1; i >= first; --i) {
            const QMetaMethod method = meta->method(i);
            if (method.access() != QMetaMethod::Public ||
                (method.methodType() != QMetaMethod::Slot &&
                 method.methodType() != QMetaMethod::Method))
                continue;
            // The exact pass covers all classes before case is ignored: for "okClick", a base's
            // okClick wins over a derived class's OKClick.
            const bool match = pass == 0
                                   ? method.name() == name
                                   : qstricmp(method.name().constData(), name.constData()) == 0;
            if (match && fitsHandlerType(method, handlerType)) {
                if (exactName)
                    *exactName = method.name();
                return true;
            }
        }
    }
    return false;
}

QByteArray handlerDeclaration(const QByteArray& handlerType, const QByteArray& name) {
    // The type must contain a parenthesis, as those from handlerType are meant to; the empty type
    // that findHandler accepts does not fit here.
    const qsizetype open = handlerType.indexOf('(');
    const QByteArray result = handlerType.left(open).trimmed();
    const QByteArray signature = QMetaObject::normalizedSignature(name + handlerType.mid(open));
    return result == "void" ? signature : QMetaObject::normalizedType(result) + ' ' + signature;
}

} // namespace formio
