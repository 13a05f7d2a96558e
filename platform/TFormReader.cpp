/*
 * Turns the text of a form description into live objects. A recursive descent over the lexer's
 * tokens creates the components, writes plain property values as they are read and puts references
 * and event bindings on a waiting list. Once the text has ended, that list is resolved, the
 * loading state is cleared, aligned controls are placed and the objects are told that they are
 * loaded, in that order. A failure on the way deletes what was created and passes the exception
 * on. The static functions at the end answer from Qt's meta-objects which properties a form may
 * set and which methods can handle an event.
 */
#include "TFormReader.h"

#include "Align.h"
#include "ClassRegistry.h"
#include "Component.h"
#include "EFormError.h"
#include "TColor.h"
#include "TControl.h"
#include "TEvent.h"
#include "TForm.h"
#include "TFormLexer.h"
#include "TMainMenu.h"
#include "TMenuItem.h"
#include "TPicture.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMetaEnum>
#include <QPointer>
#include <QRegularExpression>
#include <QStringList>
#include <limits>

namespace {

using Kind = TFormReader::Kind;
using Token = TFormLexer::Token;

// Latin-1 maps each byte to exactly one character, so names from the text convert without loss or
// failure.
QString latin(const QByteArray& text) {
    return QString::fromLatin1(text);
}

// A value as written, before it meets the type of its property.
struct Value {
    // The type tells only how the value was written. True, nil, a colour, an enumeration key and a
    // component all arrive as Name; apply() gives them their meaning once the property is known.
    enum Type { Integer, String, Name, Set, List };
    Type type = Integer;
    Token token; // the first token: the position, and the integer or name itself
    // The whole text of a String value, its parts already joined over '+'.
    QString string;
    // The names of a Set, kept as tokens so that an error can point at the item at fault rather
    // than at the bracket.
    QList<Token> items;
    QStringList list;
};

// A component reference or event binding, resolved once the whole form has been read.
struct Pending {
    // A setter that runs in between may delete the holder; the pointer then reads null and
    // resolve() skips the entry.
    QPointer<QObject> holder;
    QMetaProperty property;
    // The property's dotted name as the form gives it, used in messages.
    QByteArray path;
    // The component or handler name that was written, and the position that errors about it
    // report.
    Token token;
    bool event = false;
    QByteArray handlerType; // of an event
    // Filled by the first pass of resolve() for a reference; it stays null for an event.
    QObject* target = nullptr;
    // The slot's name as the class spells it, which may differ in case from the name in the form.
    QByteArray method;
};

// Where a property name leads once its dots have been followed. For 'Font.Name' the holder is the
// font object and not the form, and the property is the font's own.
struct Target {
    QObject* holder = nullptr;
    QMetaProperty property;
    Kind kind = Kind::Unsupported;
};

// The bounds have different types on purpose: a signed 64-bit minimum and an unsigned 64-bit
// maximum together cover every integer type from qlonglong to qulonglong.
struct IntRange {
    bool isSigned = true;
    qint64 min = 0;
    quint64 max = 0;
};

// Taking the limits from the compiler keeps them right for types whose size or sign depends on the
// platform, such as long and plain char.
template <typename T> IntRange rangeOf() {
    return {std::numeric_limits<T>::is_signed, qint64(std::numeric_limits<T>::min()),
            quint64(std::numeric_limits<T>::max())};
}

// Serves two callers: kindOf() uses the result to tell whether a type is an integer at all,
// apply() uses the limits. For other types, bool among them, it returns false and leaves the range
// untouched.
bool integerRange(int typeId, IntRange* range) {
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
    case QMetaType::Char:
        *range = rangeOf<char>();
        return true;
    case QMetaType::SChar:
        *range = rangeOf<signed char>();
        return true;
    case QMetaType::UChar:
        *range = rangeOf<uchar>();
        return true;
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
    default:
        return false;
    }
}

// An enumeration or flags value of the property's own type, whatever its size.
QVariant enumVariant(QMetaType type, qint64 value) {
    // Made with the property's own type, so that writing it needs no conversion from int, which an
    // enumeration type may not offer.
    QVariant variant(type);
    void* data = variant.data();
    // The copy must be exactly as wide as the type: four bytes into a one-byte enumeration would
    // run past its storage. Narrowing keeps the low bits, so 200 for an unsigned one-byte type is
    // stored as the same pattern, 0xC8.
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
    // Four bytes is the usual size of an enumeration without a declared underlying type, and of
    // QFlags.
    default: {
        const auto v = qint32(value);
        memcpy(data, &v, 4);
        break;
    }
    }
    return variant;
}

// Goes by Qt's naming: 'QWidget' counts, 'TForm' and 'Quote' do not. findHandler() uses it to see
// where the application's own classes end.
bool isQtClass(const QMetaObject* meta) {
    const char* name = meta->className();
    return name[0] == 'Q' && name[1] >= 'A' && name[1] <= 'Z';
}

// Reads one form and is then spent: the name table and the lists are never cleared. A null root
// means that the form's first line decides which class to create.
class Reader {
public:
    Reader(QObject* root, const QByteArray& text, const QString& fileName, QObject* owner)
        : m_lexer(text, fileName), m_fileName(fileName), m_root(root), m_owner(owner) {}

    QObject* run() {
        // Kept so that discard() can give a caller's root its name back.
        if (m_root)
            m_oldName = m_root->objectName();
        try {
            parseObject(nullptr, 1);
            const Token& rest = m_lexer.peek();
            if (rest.kind != Token::End)
                m_lexer.fail(rest, QStringLiteral("expected the end of the form after 'end'"));
            // References are set while the objects are still in the loading state, so their
            // setters see the same state as those of plain values.
            resolve();
            // The state is cleared for all objects before the first one is aligned. Entries are
            // guarded pointers, since a setter may have deleted an object meanwhile.
            for (const auto& object : std::as_const(m_loadOrder)) {
                if (object)
                    platform::setComponentState(object, platform::csLoading, false);
            }
            // Aligned controls kept the bounds their description gives while reading; place
            // them now, each container before the ones inside it.
            for (auto i = m_loadOrder.size(); i-- > 0;) {
                // A form must be tested for first because it is a QWidget too; its controls live
                // in client(), so that is the area to align.
                if (auto* form = qobject_cast<TForm*>(m_loadOrder[i].data()))
                    platform::applyAlign(form->client());
                else if (auto* widget = qobject_cast<QWidget*>(m_loadOrder[i].data()))
                    platform::applyAlign(widget);
            }
            // Runs children first and after all alignment, so an object's Loaded finds its inner
            // objects loaded and the bounds settled.
            for (const auto& object : std::as_const(m_loadOrder)) {
                if (object)
                    loaded(object);
            }
        } catch (...) {
            // Covers every step above, including an exception thrown by a Loaded handler.
            discard();
            throw;
        }
        return m_root;
    }

private:
    // Deletes what this reading created; a caller's root stays, out of the loading state.
    void discard() {
        // Goes from the newest to the oldest, so inner objects go before their containers. An
        // object that is already gone reads as null, and deleting null does nothing.
        for (auto i = m_created.size(); i-- > 0;)
            delete m_created[i].data();
        if (!m_root)
            return;
        // The root is not in m_created; it is deleted here, last, and only when this reader made
        // it.
        if (m_ownsRoot) {
            delete m_root;
            m_root = nullptr;
        } else {
            // Only the state and the name are put back. Property values written before the failure
            // stay as they are.
            platform::setComponentState(m_root, platform::csLoading, false);
            m_root->setObjectName(m_oldName);
        }
    }

    // Reads one 'object Name: Class ... end' block and calls itself for the blocks inside. A null
    // parent marks the root.
    void parseObject(QObject* parent, int depth) {
        const Token start = m_lexer.next();
        if (!start.isWord("object"))
            m_lexer.fail(start, QStringLiteral("expected 'object'"));
        // Checked before anything is created at this level. It also bounds the recursion, and with
        // it the stack, for deeply nested input; the root counts as level 1.
        if (depth > TFormReader::maxDepth)
            m_lexer.fail(
                start,
                QStringLiteral("objects nested deeper than %1 levels").arg(TFormReader::maxDepth));
        const Token name = m_lexer.next();
        // The lexer hands over a dotted name as a single token, so the dot has to be refused here.
        if (name.kind != Token::Name || name.text.contains('.'))
            m_lexer.fail(name, QStringLiteral("expected a component name after 'object'"));
        const Token colon = m_lexer.next();
        if (!colon.is(':'))
            m_lexer.fail(colon, QStringLiteral("expected ':' after the component name"));
        const Token className = m_lexer.next();
        if (className.kind != Token::Name || className.text.contains('.'))
            m_lexer.fail(className, QStringLiteral("expected a class name after ':'"));

        // The object exists before its body is read, which lets parseProperty() write values
        // straight into it.
        QObject* object =
            parent ? createComponent(parent, name, className) : createRoot(name, className);
        // Properties first, then the objects inside: a parent's size is known before its
        // children are placed and aligned in it.
        bool inside = false;
        for (;;) {
            // Only peeked at, because parseObject() and parseProperty() take their first token
            // themselves.
            const Token& token = m_lexer.peek();
            // 'end' and 'object' are names to the lexer as well, so both must be tested before the
            // general name branches below.
            if (token.isWord("end")) {
                m_lexer.next();
                break;
            }
            if (token.isWord("object")) {
                inside = true;
                parseObject(object, depth + 1);
            } else if (token.kind == Token::Name && inside) {
                m_lexer.fail(token, QStringLiteral("expected 'object' or 'end': properties come "
                                                   "before the objects inside"));
            } else if (token.kind == Token::Name) {
                parseProperty(object);
            } else if (token.kind == Token::End) {
                m_lexer.fail(token, QStringLiteral("unterminated object '%1': expected 'end'")
                                        .arg(latin(name.text)));
            } else {
                m_lexer.fail(token, QStringLiteral("expected a property, 'object' or 'end'"));
            }
        }
        // Added once the block has ended and so after the objects inside it, which gives
        // m_loadOrder its children-first order.
        m_loadOrder.append(object);
    }

    // A reference written as nil means no component, so no component can have that name.
    void checkName(const Token& name) {
        if (name.isWord("nil"))
            m_lexer.fail(name, QStringLiteral("'%1' cannot be a component name: it means no "
                                              "component")
                                   .arg(latin(name.text)));
    }

    // Handles both uses: a root given by the caller is checked against the class in the text,
    // otherwise one is created from it.
    QObject* createRoot(const Token& name, const Token& className) {
        if (m_root) {
            const char* expected = m_root->metaObject()->className();
            // The class must be the root's own, compared without regard to case; naming one of its
            // base classes is refused.
            if (qstricmp(expected, className.text.constData()) != 0)
                m_lexer.fail(className, QStringLiteral("expected class %1, found '%2'")
                                            .arg(QLatin1String(expected), latin(className.text)));
        } else {
            m_root = platform::createInstance(latin(className.text), m_owner);
            if (!m_root)
                m_lexer.fail(className,
                             QStringLiteral("unknown class '%1'").arg(latin(className.text)));
            // Set as soon as the root exists, so that any later failure deletes it.
            m_ownsRoot = true;
        }
        platform::setComponentState(m_root, platform::csLoading, true);
        // Components that the root already has, for example from its constructor, take part in the
        // name table: the text cannot reuse their names, but it can refer to them.
        for (QObject* existing : platform::components(m_root)) {
            if (!existing->objectName().isEmpty())
                m_names.insert(existing->objectName().toLower(), existing);
        }
        const QString rootName = latin(name.text);
        checkName(name);
        if (m_names.contains(rootName.toLower()))
            m_lexer.fail(name, QStringLiteral("duplicate component name '%1'").arg(rootName));
        m_root->setObjectName(rootName);
        // The root is listed too, so a reference may name the form itself and no component inside
        // can share its name.
        m_names.insert(rootName.toLower(), m_root);
        return m_root;
    }

    QObject* createComponent(QObject* parent, const Token& name, const Token& className) {
        const QString componentName = latin(name.text);
        checkName(name);
        if (m_names.contains(componentName.toLower()))
            m_lexer.fail(name, QStringLiteral("duplicate component name '%1'").arg(componentName));
        // The root owns every component, however deep it is nested; the enclosing object only
        // decides where it is placed.
        QObject* object = platform::createInstance(latin(className.text), m_root);
        if (!object)
            m_lexer.fail(className,
                         QStringLiteral("unknown class '%1'").arg(latin(className.text)));
        // Recorded before the next step that can fail: place() may reject the component, and
        // discard() must then find it.
        m_created.append(object);
        // A constructor may have settled on a different owner, so the ownership is checked rather
        // than assumed.
        if (platform::owner(object) != m_root)
            platform::setOwner(object, m_root);
        // Must come before the component is placed and its properties are set, so that its aligned
        // bounds are left alone until run() places them.
        platform::setComponentState(object, platform::csLoading, true);
        object->setObjectName(componentName);
        m_names.insert(componentName.toLower(), object);
        place(parent, object, name);
        return object;
    }

    // Puts a component where the enclosing object holds such things; forms stay windows. A
    // control needs a form or another control around it: inside a menu or a component it would
    // have no window to show in.
    void place(QObject* parent, QObject* child, const Token& name) {
        if (auto* widget = qobject_cast<QWidget*>(child)) {
            if (qobject_cast<TForm*>(child))
                return;
            // Tested before the plain widget case, since a form would match that too and the
            // control would land outside the client area.
            if (auto* form = qobject_cast<TForm*>(parent))
                widget->setParent(form->client());
            else if (auto* parentWidget = qobject_cast<QWidget*>(parent))
                widget->setParent(parentWidget);
            else
                m_lexer.fail(name,
                             QStringLiteral("control '%1' must be inside a form or a control, "
                                            "not inside '%2'")
                                 .arg(child->objectName(), parent->objectName()));
        } else if (auto* item = qobject_cast<TMenuItem*>(child)) {
            // An item inside anything but a menu or another item is attached to nothing and raises
            // no error. The same holds for components that are neither controls nor menu items:
            // they have an owner but no place.
            if (auto* menu = qobject_cast<TMainMenu*>(parent))
                menu->Items()->Add(item);
            else if (auto* parentItem = qobject_cast<TMenuItem*>(parent))
                parentItem->Add(item);
        }
    }

    // Looks for the exact spelling through the whole list before it accepts a name that differs in
    // case, so two properties that differ only in case can both be reached.
    static bool findPublished(const QMetaObject* meta, const QByteArray& name,
                              QMetaProperty* found) {
        const QList<QMetaProperty> properties = TFormReader::publishedProperties(meta);
        for (const QMetaProperty& p : properties) {
            if (name == p.name()) {
                *found = p;
                return true;
            }
        }
        for (const QMetaProperty& p : properties) {
            if (qstricmp(name.constData(), p.name()) == 0) {
                *found = p;
                return true;
            }
        }
        return false;
    }

    // Follows a dotted name part by part. With 'Font.Name', the first part is a sub-object, so the
    // holder moves on to the font; the second is looked up in the font's class and ends the path.
    Target resolvePath(QObject* object, const Token& name) {
        const QList<QByteArray> parts = name.text.split('.');
        Target target;
        target.holder = object;
        for (qsizetype i = 0; i < parts.size(); ++i) {
            const bool last = i + 1 == parts.size();
            // The path up to the current part, so that a message names the part that failed and
            // not the whole name.
            const QString sofar = latin(parts.mid(0, i + 1).join('.'));
            if (!findPublished(target.holder->metaObject(), parts[i], &target.property))
                m_lexer.fail(
                    name, QStringLiteral("unknown property '%1' of class %2")
                              .arg(sofar, QLatin1String(target.holder->metaObject()->className())));
            target.kind = TFormReader::kindOf(target.property);
            // kindOf() gives this kind to read-only object pointers. A writable one is a reference
            // to another component, so the path cannot lead through it.
            if (target.kind == Kind::SubObject) {
                if (last)
                    m_lexer.fail(name, QStringLiteral("'%1' is an object: set its properties "
                                                      "one by one, as in '%1.Name'")
                                           .arg(sofar));
                QObject* sub = target.property.read(target.holder).value<QObject*>();
                if (!sub)
                    m_lexer.fail(name, QStringLiteral("property '%1' holds no object").arg(sofar));
                target.holder = sub;
                continue;
            }
            if (target.kind == Kind::StringList) {
                // A string list takes exactly one more part, 'Strings'. For 'Lines.Strings' i is 0
                // and there are 2 parts, so 0 + 2 matches; testing the count first keeps parts[i +
                // 1] in range.
                if (i + 2 != parts.size() || qstricmp(parts[i + 1].constData(), "Strings") != 0)
                    m_lexer.fail(
                        name, QStringLiteral("expected '%1.Strings' for a string list").arg(sofar));
                return target;
            }
            // Any other kind is a plain value and has to be the last part.
            if (!last)
                m_lexer.fail(name,
                             QStringLiteral("property '%1' has no sub-properties").arg(sofar));
        }
        return target;
    }

    void parseProperty(QObject* object) {
        const Token name = m_lexer.next();
        // The name is resolved before the value is read, so an unknown property is reported even
        // when its value is malformed as well.
        const Target target = resolvePath(object, name);
        const Token equals = m_lexer.next();
        if (!equals.is('='))
            m_lexer.fail(equals, QStringLiteral("expected '=' after property name"));
        // The value is read to its end before any of it is applied; a syntax error in it leaves
        // the property unchanged.
        const Value value = parseValue();
        apply(target, name, value);
    }

    // Joins 'ab' + 'cd' to 'abcd'. The token after a part is only peeked at, so whatever follows
    // the string is left for the caller.
    QString parseString(const Token& first) {
        QString result = first.string;
        while (m_lexer.peek().is('+')) {
            m_lexer.next();
            const Token part = m_lexer.next();
            if (part.kind != Token::String)
                m_lexer.fail(part, QStringLiteral("expected a string after '+'"));
            result += part.string;
        }
        return result;
    }

    // Checks the grammar alone and stops right after the value's last token. Whether the value
    // suits the property is for apply() to decide.
    Value parseValue() {
        Value value;
        value.token = m_lexer.next();
        const Token& t = value.token;
        if (t.kind == Token::Integer) {
            value.type = Value::Integer;
        } else if (t.kind == Token::String) {
            value.type = Value::String;
            value.string = parseString(t);
        } else if (t.kind == Token::Name) {
            value.type = Value::Name;
        } else if (t.is('[')) {
            value.type = Value::Set;
            // The empty set needs its own test because the loop below expects a name first. For
            // the same reason '[a,]' is refused: after the comma another name must follow.
            if (m_lexer.peek().is(']')) {
                m_lexer.next();
                return value;
            }
            for (;;) {
                const Token item = m_lexer.next();
                if (item.kind != Token::Name)
                    m_lexer.fail(item, QStringLiteral("expected a name in the set"));
                value.items.append(item);
                const Token separator = m_lexer.next();
                if (separator.is(']'))
                    break;
                if (!separator.is(','))
                    m_lexer.fail(separator, QStringLiteral("expected ',' or ']' in the set"));
            }
        } else if (t.is('(')) {
            value.type = Value::List;
            // Items stand side by side without commas, so ('a' 'b' + 'c') gives two strings, 'a'
            // and 'bc', and () gives an empty list.
            for (;;) {
                const Token item = m_lexer.next();
                if (item.is(')'))
                    break;
                // Reported at the opening parenthesis, which helps more than the end of the text,
                // where the missing one was noticed.
                if (item.kind == Token::End)
                    m_lexer.fail(t, QStringLiteral("unterminated list: expected ')'"));
                if (item.kind != Token::String)
                    m_lexer.fail(item, QStringLiteral("expected a string or ')' in the list"));
                value.list.append(parseString(item));
            }
        } else {
            m_lexer.fail(t, QStringLiteral("expected a value after '='"));
        }
        return value;
    }

    // Qt reports a refused write by returning false; this turns it into an error with the position
    // of the value.
    void write(const Target& target, const Token& name, const Token& at, const QVariant& value) {
        if (!target.property.write(target.holder, value))
            m_lexer.fail(at, QStringLiteral("cannot set '%1'").arg(latin(name.text)));
    }

    // Matches the written form of a value against the kind of its property. Most kinds are written
    // at once; references and events other than nil are put off until resolve().
    void apply(const Target& target, const Token& nameToken, const Value& value) {
        const QString name = latin(nameToken.text);
        const Token& at = value.token;
        const QMetaProperty& property = target.property;
        if (target.kind == Kind::Unsupported)
            m_lexer.fail(
                nameToken,
                QStringLiteral("property '%1' has a type that forms cannot hold").arg(name));
        // A read-only picture is let through because loadPicture() fills the existing picture
        // object instead of replacing it.
        if (!property.isWritable() && target.kind != Kind::Picture)
            m_lexer.fail(nameToken, QStringLiteral("property '%1' is read-only").arg(name));

        switch (target.kind) {
        case Kind::Integer: {
            if (value.type != Value::Integer)
                m_lexer.fail(at, QStringLiteral("expected an integer for '%1'").arg(name));
            IntRange range;
            // The result needs no check: kindOf() gives the Integer kind only to types for which
            // this function succeeds.
            integerRange(property.metaType().id(), &range);
            write(target, nameToken, at, integerVariant(at, range, name, property.metaType()));
            break;
        }
        case Kind::Boolean: {
            const bool isTrue = value.type == Value::Name && at.isWord("True");
            if (!isTrue && !(value.type == Value::Name && at.isWord("False")))
                m_lexer.fail(at, QStringLiteral("expected True or False for '%1'").arg(name));
            write(target, nameToken, at, QVariant(isTrue));
            break;
        }
        case Kind::String:
            if (value.type != Value::String)
                m_lexer.fail(at, QStringLiteral("expected a string for '%1'").arg(name));
            write(target, nameToken, at, QVariant(value.string));
            break;
        case Kind::StringList:
            if (value.type != Value::List)
                m_lexer.fail(
                    at,
                    QStringLiteral("expected a list of strings in parentheses for '%1'").arg(name));
            write(target, nameToken, at, QVariant(value.list));
            break;
        case Kind::Enumeration: {
            const QMetaEnum meta = TFormReader::enumeratorOf(property);
            // A value that is not a name gets -1 as well, so a number written for an enumeration
            // ends in the same message listing the keys.
            const int key = value.type == Value::Name ? enumKey(meta, at.text) : -1;
            if (key < 0)
                m_lexer.fail(
                    at, QStringLiteral("expected one of %1 for '%2'").arg(enumKeys(meta), name));
            // The key is an index into the enumerator; meta.value() turns it into the constant's
            // number, which may be quite different.
            write(target, nameToken, at, enumVariant(property.metaType(), meta.value(key)));
            break;
        }
        case Kind::Set: {
            const QMetaEnum meta = TFormReader::enumeratorOf(property);
            if (value.type != Value::Set)
                m_lexer.fail(at, QStringLiteral("expected a set such as [%1] for '%2'")
                                     .arg(QLatin1String(meta.keyCount() ? meta.key(0) : ""), name));
            // Starts at 0, which is also what an empty set writes. Members with the values 1 and 4
            // combine to 5.
            qint64 bits = 0;
            // Holds key indexes and not values, so only a repeated name is refused.
            QList<int> seen;
            for (const Token& item : value.items) {
                const int key = enumKey(meta, item.text);
                if (key < 0)
                    m_lexer.fail(item, QStringLiteral("expected one of %1 in the set for '%2'")
                                           .arg(enumKeys(meta), name));
                if (seen.contains(key))
                    m_lexer.fail(
                        item,
                        QStringLiteral("'%1' appears twice in the set").arg(latin(item.text)));
                seen.append(key);
                bits |= meta.value(key);
            }
            write(target, nameToken, at, enumVariant(property.metaType(), bits));
            break;
        }
        case Kind::Color: {
            platform::TColor color;
            if (value.type == Value::Name) {
                if (!platform::colorFromName(latin(at.text), &color))
                    m_lexer.fail(at, QStringLiteral("unknown colour '%1'").arg(latin(at.text)));
            } else if (value.type == Value::Integer) {
                // The size is tested before the number is narrowed to 32 bits; $100000001 would
                // otherwise pass as colour 1.
                if (at.overflow || at.negative || at.magnitude > 0xFFFFFFFFu ||
                    !platform::TColor(std::uint32_t(at.magnitude)).isStreamable())
                    m_lexer.fail(at, QStringLiteral("colour out of range for '%1' (0 to $00FFFFFF, "
                                                    "or a system colour $80000000 to $800000FF)")
                                         .arg(name));
                color = platform::TColor(std::uint32_t(at.magnitude));
            } else {
                m_lexer.fail(at,
                             QStringLiteral("expected a colour name or number for '%1'").arg(name));
            }
            write(target, nameToken, at, QVariant::fromValue(color));
            break;
        }
        case Kind::Event:
        case Kind::Reference: {
            const bool event = target.kind == Kind::Event;
            if (value.type != Value::Name || at.text.contains('.'))
                m_lexer.fail(
                    at, event ? QStringLiteral("expected the name of an event handler "
                                               "for '%1'")
                                    .arg(name)
                              : QStringLiteral("expected a component name for '%1'").arg(name));
            // nil needs no lookup and is written at once: an empty event, or a null pointer of the
            // property's exact type.
            if (at.isWord("nil")) {
                write(target, nameToken, at,
                      event ? QVariant::fromValue(TEvent())
                            : QVariant(property.metaType(), nullptr));
                break;
            }
            // The named component may come later in the text, so the binding waits. As a result
            // references and events are set after all plain values, wherever they stand in the
            // form.
            Pending pending;
            pending.holder = target.holder;
            pending.property = property;
            pending.path = nameToken.text;
            pending.token = at;
            pending.event = event;
            if (event)
                pending.handlerType = TFormReader::handlerType(property);
            m_pending.append(pending);
            break;
        }
        case Kind::Picture:
            if (value.type != Value::String)
                m_lexer.fail(
                    at,
                    QStringLiteral("expected a picture's file name in quotes for '%1'").arg(name));
            loadPicture(target, nameToken, at, value.string);
            break;
        // Neither kind gets this far: resolvePath() enters a sub-object or fails on it, and the
        // test at the top rejects unsupported types.
        case Kind::SubObject:
        case Kind::Unsupported:
            break;
        }
    }

    QVariant integerVariant(const Token& at, const IntRange& range, const QString& name,
                            QMetaType type) {
        bool fits = !at.overflow;
        // A negative number fits if its magnitude does not exceed that of the minimum. For a
        // minimum of -128 the sum is -(-128 + 1) + 1 = 128; adding 1 before negating avoids
        // overflow for the 64-bit minimum. -0 counts as 0 and so fits unsigned types too.
        if (fits && at.negative && at.magnitude != 0)
            fits = range.isSigned && at.magnitude <= quint64(-(range.min + 1)) + 1;
        else if (fits)
            fits = at.magnitude <= range.max;
        if (!fits)
            m_lexer.fail(at, QStringLiteral("number out of range for '%1' (%2 to %3)")
                                 .arg(name)
                                 .arg(range.min)
                                 .arg(range.max));
        // The magnitude is negated as an unsigned number and then reinterpreted: 0 - 5 wraps round
        // and reads as -5. This also reaches the lowest 64-bit value.
        QVariant variant = at.negative ? QVariant(qlonglong(0 - at.magnitude))
                                       : QVariant(qulonglong(at.magnitude));
        // The range test above guarantees that this conversion to the property's type does not
        // change the number.
        variant.convert(type);
        return variant;
    }

    // The index of the key, compared without regard to case; -1 if there is none.
    static int enumKey(const QMetaEnum& meta, const QByteArray& key) {
        for (int i = 0; i < meta.keyCount(); ++i) {
            if (qstricmp(meta.key(i), key.constData()) == 0)
                return i;
        }
        return -1;
    }

    // Lists the keys in the order of their declaration, for error messages.
    static QString enumKeys(const QMetaEnum& meta) {
        QStringList keys;
        for (int i = 0; i < meta.keyCount(); ++i)
            keys.append(QLatin1String(meta.key(i)));
        return keys.join(QStringLiteral(", "));
    }

    // Accepts a Qt resource or a file at or below the form's folder. The name is checked first,
    // then the picture is loaded into a local object, so a failed load leaves the property as it
    // was.
    void loadPicture(const Target& target, const Token& nameToken, const Token& at,
                     const QString& pictureName) {
        for (const QChar c : pictureName) {
            if (c.unicode() < 0x20 || c.unicode() == 0x7F)
                m_lexer.fail(at, QStringLiteral("control character in a picture name"));
        }
        if (pictureName.isEmpty())
            m_lexer.fail(at, QStringLiteral("empty picture name"));
        // ':/' is Qt's prefix for resources. It is cut off for the check of the path's parts, but
        // the full name is used for loading.
        const bool resource = pictureName.startsWith(QLatin1String(":/"));
        const QString path = resource ? pictureName.mid(2) : pictureName;
        // These forms are refused on every platform and not just where they mean an absolute path:
        // 'C:\\a.png' fails on the colon even where a colon is an ordinary character.
        if (!resource &&
            (pictureName.startsWith(QLatin1Char('/')) ||
             pictureName.startsWith(QLatin1Char('\\')) || pictureName.contains(QLatin1Char(':')) ||
             QDir::isAbsolutePath(pictureName)))
            m_lexer.fail(at, QStringLiteral("picture '%1' must be a resource (\":/...\") or a "
                                            "file name relative to the form's folder")
                                 .arg(pictureName));
        // Splits at both kinds of slash and compares whole parts, so 'a..b.png' is accepted while
        // 'a/../b.png' is refused, although it would end up inside the folder. Resource names
        // follow the same rule.
        for (const QString& part : path.split(QRegularExpression(QStringLiteral("[/\\\\]")))) {
            if (part == QLatin1String(".."))
                m_lexer.fail(at, QStringLiteral("picture '%1' must not leave the form's folder")
                                     .arg(pictureName));
        }
        // Relative to the folder of the form file, not to the program's current directory.
        const QString file = resource
                                 ? pictureName
                                 : QDir(QFileInfo(m_fileName).absolutePath()).filePath(pictureName);
        TPicture loaded;
        // The file test rules out folders and missing files; resources skip it and rely on the
        // load itself.
        if ((!resource && !QFileInfo(file).isFile()) || !loaded.LoadFromFile(file))
            m_lexer.fail(at, QStringLiteral("cannot load picture '%1'").arg(pictureName));
        // Keep the name as the form gives it, so that the form can be written back.
        loaded.setGraphic(loaded.graphic(), pictureName);
        // The setter receives a pointer to a local picture that is gone when this function
        // returns, so it has to copy the contents and not keep the pointer.
        if (target.property.isWritable()) {
            write(target, nameToken, at, QVariant::fromValue(&loaded));
        } else {
            auto* held =
                qobject_cast<TPicture*>(target.property.read(target.holder).value<QObject*>());
            if (!held)
                m_lexer.fail(
                    nameToken,
                    QStringLiteral("property '%1' holds no picture").arg(latin(nameToken.text)));
            // Without a setter, the picture object that the holder already has takes over the
            // contents.
            held->Assign(&loaded);
        }
    }

    // All names are checked before any is set, so that a failure leaves no reference from
    // the caller's root to a component that is about to be deleted.
    void resolve() {
        for (Pending& p : m_pending) {
            if (p.event) {
                // On success this also stores the slot's true spelling in p.method, which the
                // second pass needs.
                if (TFormReader::findHandler(m_root, p.token.text, p.handlerType, &p.method))
                    continue;
                QByteArray exact;
                // An empty handler type matches by name alone. This second search only chooses the
                // message: no such slot, or a slot with the wrong parameters or result. Both end
                // in failure.
                if (!TFormReader::findHandler(m_root, p.token.text, {}, &exact))
                    m_lexer.fail(p.token,
                                 QStringLiteral("unknown event handler '%1': %2 has no "
                                                "public slot of that name")
                                     .arg(latin(p.token.text),
                                          QLatin1String(m_root->metaObject()->className())));
                // Found by name only: firing the event would find no method to call.
                m_lexer.fail(
                    p.token,
                    QStringLiteral(
                        "event handler '%1' does not fit '%2': expected a public slot %3")
                        .arg(latin(p.token.text), latin(p.path),
                             latin(TFormReader::handlerDeclaration(p.handlerType, exact))));
            }
            // Covers the components of the text, those the root had before and the root itself; an
            // unknown name gives null.
            p.target = m_names.value(latin(p.token.text).toLower());
            if (!p.target) // made by a constructor while the form was read
                p.target = platform::findComponent(m_root, latin(p.token.text));
            if (!p.target)
                m_lexer.fail(p.token,
                             QStringLiteral("unknown component '%1'").arg(latin(p.token.text)));
            // Null when the pointer's class has no known meta-object; the class check is then left
            // out. inherits() accepts the class itself as well as its descendants.
            const QMetaObject* wanted = p.property.metaType().metaObject();
            if (wanted && !p.target->metaObject()->inherits(wanted))
                m_lexer.fail(p.token, QStringLiteral("'%1' is a %2, but '%3' takes a %4")
                                          .arg(latin(p.token.text),
                                               QLatin1String(p.target->metaObject()->className()),
                                               latin(p.path), QLatin1String(wanted->className())));
        }
        for (const Pending& p : std::as_const(m_pending)) {
            // A setter called earlier in this loop may have deleted the holder.
            if (!p.holder)
                continue;
            // Handlers are bound to methods of the root, whichever component has the event. For a
            // reference, QVariant copies from the address of the pointer, hence &p.target; reading
            // a QObject* as the derived pointer works because moc expects QObject to be the first
            // base.
            const QVariant value = p.event ? QVariant::fromValue(TEvent(m_root, p.method))
                                           : QVariant(p.property.metaType(), &p.target);
            if (!p.property.write(p.holder, value))
                m_lexer.fail(p.token, QStringLiteral("cannot set '%1'").arg(latin(p.path)));
        }
    }

    static void loaded(QObject* object) {
        if (auto* control = qobject_cast<TControl*>(object)) {
            control->Loaded();
        } else if (auto* form = qobject_cast<TForm*>(object)) {
            form->Loaded();
        } else {
            const QMetaObject* meta = object->metaObject();
            // Other classes have no common base that declares Loaded, so it is looked up by name.
            // It is found only if declared as a slot or invokable, and classes without it are
            // passed over.
            const int index = meta->indexOfMethod("Loaded()");
            if (index >= 0)
                meta->method(index).invoke(object, Qt::DirectConnection);
        }
    }

    TFormLexer m_lexer;
    QString m_fileName;
    // Null until createRoot() has run when the caller gave no root.
    QObject* m_root;
    // Used only as the owner of a root created here; the components inside belong to the root.
    QObject* m_owner;
    bool m_ownsRoot = false;
    QString m_oldName;
    QList<QPointer<QObject>> m_created;   // nested components in creation order
    QList<QPointer<QObject>> m_loadOrder; // children before their parents, the root last
    QHash<QString, QObject*> m_names;     // lower-case component name -> component
    // In the order of the text, which is also the order in which they are set.
    QList<Pending> m_pending;
};

// Runs before a reader is made, so oversized text is never tokenised. There is no token to point
// at, hence position 1, 1.
void checkSize(const QByteArray& text, const QString& fileName) {
    if (text.size() > TFormReader::maxSize)
        throw EFormError(fileName, 1, 1, QStringLiteral("form larger than 1 MiB"));
}

} // namespace

void TFormReader::readInto(QObject* root, const QByteArray& text, const QString& fileName) {
    // A null root would make the reader create one, and the caller would have no pointer to it.
    Q_ASSERT(root);
    checkSize(text, fileName);
    Reader(root, text, fileName, nullptr).run();
}

// Returns the new root with its components. On failure it throws, and nothing of what was created
// is left behind.
QObject* TFormReader::read(const QByteArray& text, const QString& fileName, QObject* owner) {
    checkSize(text, fileName);
    return Reader(nullptr, text, fileName, owner).run();
}

QList<QMetaProperty> TFormReader::publishedProperties(const QMetaObject* meta) {
    // Keyed by the address of the meta-object, which for compiled classes stays valid as long as
    // the program runs.
    static QHash<const QMetaObject*, QList<QMetaProperty>> cache;
    auto it = cache.constFind(meta);
    if (it != cache.constEnd())
        return *it;

    QList<QByteArray> names;
    // Qt searches from the most derived class upwards, so a class with its own 'Published' entry
    // replaces its base's list and must repeat the names it wants to keep.
    const int info = meta->indexOfClassInfo("Published");
    if (info >= 0) {
        for (const QByteArray& name : QByteArray(meta->classInfo(info).value()).split(' ')) {
            // Two spaces in a row give an empty part, which is dropped.
            if (!name.trimmed().isEmpty())
                names.append(name.trimmed());
        }
    }
    // Controls and forms can be placed even if their list leaves the bounds out. Missing ones go
    // to the front in this order: 'Caption Width' becomes Left, Top, Height, Caption, Width.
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
        // A name without a matching property is skipped silently, and a repeated one counts once,
        // at its first place.
        if (index >= 0 && !seen.contains(index)) {
            seen.append(index);
            result.append(meta->property(index));
        }
    }
    cache.insert(meta, result);
    return result;
}

QMetaEnum TFormReader::enumeratorOf(const QMetaProperty& property) {
    if (property.isEnumType())
        return property.enumerator();
    // Enumerations declared in a namespace (Q_ENUM_NS) are found through their type.
    const QMetaType type = property.metaType();
    // For an enumeration this is the meta-object of the class or namespace that declares it.
    if (const QMetaObject* scope = type.metaObject()) {
        QByteArray name = type.name();
        // Drops the scope: in 'platform::TAlign' the last colon is at 9, so the name starts at 10.
        // Without a colon the index is -1 and the whole name stays.
        name = name.mid(name.lastIndexOf(':') + 1);
        const int index = scope->indexOfEnumerator(name.constData());
        if (index >= 0)
            return scope->enumerator(index);
    }
    // An invalid enumerator; kindOf() reports such a property as unsupported.
    return {};
}

// Sorts a property by its type and, for object pointers, by whether it can be written. The answer
// decides which syntax the reader accepts for it.
TFormReader::Kind TFormReader::kindOf(const QMetaProperty& property) {
    const QMetaType type = property.metaType();
    if (type == QMetaType::fromType<TEvent>())
        return Kind::Event;
    if (type == QMetaType::fromType<platform::TColor>())
        return Kind::Color;
    if (type == QMetaType::fromType<QStringList>())
        return Kind::StringList;
    if (type.flags() & QMetaType::PointerToQObject) {
        const QMetaObject* meta = type.metaObject();
        // Must precede the test below, which would take a picture for a reference or a sub-object;
        // in a form it is given as a file name.
        if (meta && meta->inherits(&TPicture::staticMetaObject))
            return Kind::Picture;
        // On TForm, Menu has a setter and so takes the name of a component, while Font has none
        // and is reached through its own properties, as in 'Font.Name'.
        return property.isWritable() ? Kind::Reference : Kind::SubObject;
    }
    if (type.flags() & QMetaType::IsEnumeration || property.isEnumType()) {
        const QMetaEnum meta = TFormReader::enumeratorOf(property);
        if (!meta.isValid())
            return Kind::Unsupported;
        // Types declared as flags are written in brackets and can combine keys; other enumerations
        // take a single key.
        return meta.isFlag() ? Kind::Set : Kind::Enumeration;
    }
    IntRange range;
    if (integerRange(type.id(), &range))
        return Kind::Integer;
    if (type.id() == QMetaType::Bool)
        return Kind::Boolean;
    if (type.id() == QMetaType::QString)
        return Kind::String;
    return Kind::Unsupported;
}

// A class can declare the signature of an event in a class info entry with the event's name. TForm
// has none for OnActivate, so that event gets the default, void(QObject*).
QByteArray TFormReader::handlerType(const QMetaProperty& event) {
    const QMetaObject* meta = event.enclosingMetaObject();
    const int index = meta ? meta->indexOfClassInfo(event.name()) : -1;
    return index >= 0 ? QByteArray(meta->classInfo(index).value()) : QByteArray("void(QObject*)");
}

// Puts the method name into the type: 'void(QObject*)' with 'FormCreate' gives
// 'FormCreate(QObject*)', and 'bool(int)' with 'Check' gives 'bool Check(int)'. The type must
// contain a '('.
QByteArray TFormReader::handlerDeclaration(const QByteArray& handlerType, const QByteArray& name) {
    const qsizetype open = handlerType.indexOf('(');
    const QByteArray result = handlerType.left(open).trimmed();
    const QByteArray signature = QMetaObject::normalizedSignature(name + handlerType.mid(open));
    return result == "void" ? signature : QMetaObject::normalizedType(result) + ' ' + signature;
}

namespace {

// The method takes the parameters of the handler type, by the names TEvent looks it up with,
// and gives its result unless that is void.
bool fitsHandlerType(const QMetaMethod& method, const QByteArray& handlerType) {
    // Without a type the name alone decides; resolve() relies on this to explain a failed match.
    if (handlerType.isEmpty())
        return true;
    const qsizetype open = handlerType.indexOf('(');
    Q_ASSERT(open > 0);
    const QByteArray result = handlerType.left(open).trimmed();
    // Both sides are in Qt's normalised form, so spacing makes no difference. The parameters must
    // be the same: a slot that takes fewer does not fit.
    if (QMetaObject::normalizedSignature(method.name() + handlerType.mid(open)) !=
        method.methodSignature())
        return false;
    // A void handler type accepts a method with any result; otherwise the result types must agree.
    return result == "void" || QMetaObject::normalizedType(result) == method.typeName();
}

} // namespace

bool TFormReader::findHandler(const QObject* root, const QByteArray& name,
                              const QByteArray& handlerType, QByteArray* exactName) {
    if (!root || name.isEmpty())
        return false;
    const QMetaObject* meta = root->metaObject();
    // Methods are numbered from the base class up, and a class's count includes the inherited
    // ones. The count of the nearest Qt class is thus the index of the first method the
    // application declares, and slots such as QWidget's close() cannot be bound.
    int first = 0;
    for (const QMetaObject* m = meta; m; m = m->superClass()) {
        if (isQtClass(m)) {
            first = m->methodCount();
            break;
        }
    }
    // An exact match first, then one that differs only in case.
    for (int pass = 0; pass < 2; ++pass) {
        // Goes from the highest index down, so a method of a derived class is found before one of
        // the same name in its base.
        for (int i = meta->methodCount() - 1; i >= first; --i) {
            const QMetaMethod method = meta->method(i);
            // Public slots and public invokable methods qualify; signals and constructors do not.
            if (method.access() != QMetaMethod::Public ||
                (method.methodType() != QMetaMethod::Slot &&
                 method.methodType() != QMetaMethod::Method))
                continue;
            const bool match = pass == 0
                                   ? method.name() == name
                                   : qstricmp(method.name().constData(), name.constData()) == 0;
            // A method whose name matches but whose parameters do not fit does not end the search,
            // so a fitting overload can still be found, in the second pass even under a different
            // case.
            if (match && fitsHandlerType(method, handlerType)) {
                // Reports the name as declared, since the form may differ in case and the event
                // later calls the method by name.
                if (exactName)
                    *exactName = method.name();
                return true;
            }
        }
    }
    return false;
}
