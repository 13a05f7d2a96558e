#include "TFormWriter.h"

#include "ClassRegistry.h"
#include "Component.h"
#include "EFormError.h"
#include "PublishedProperties.h"
#include "TColor.h"
#include "TEvent.h"
#include "TForm.h"
#include "TFormReader.h"
#include "TMainMenu.h"
#include "TMenuItem.h"
#include "TPicture.h"

#include <QHash>
#include <QMetaEnum>
#include <QSet>
#include <QStringList>
#include <memory>

namespace {

using Kind = formio::PropertyKind;

QString latin(const char* text) {
    return QString::fromLatin1(text);
}

// A property value as the form writes it.
struct Text {
    enum State { Value, Empty, Problem };
    State state = Problem;
    QByteArray text; // string lists: one quoted string per line
    QString problem; // why the value cannot be written
    QVariant raw;    // values of types the form cannot hold compare as they are
};

bool same(const Text& a, const Text& b, Kind kind) {
    if (kind == Kind::Unsupported)
        return a.raw == b.raw;
    return a.state == b.state && a.state != Text::Problem && a.text == b.text;
}

Text value(QByteArray text) {
    Text t;
    t.state = Text::Value;
    t.text = std::move(text);
    return t;
}
Text empty() {
    Text t;
    t.state = Text::Empty;
    return t;
}
Text problem(const QString& why) {
    Text t;
    t.problem = why;
    return t;
}

bool isPlain(char16_t c) {
    return c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0) && !QChar::isSurrogate(c);
}

// Printable runs in quotes ('' for a quote), everything else as #nnn character codes.
QByteArray quoted(const QString& s) {
    QByteArray out;
    bool open = false;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t c = s[i].unicode();
        const bool pair = QChar::isHighSurrogate(c) && i + 1 < s.size() &&
                          QChar::isLowSurrogate(s[i + 1].unicode());
        if (pair || isPlain(c)) {
            if (!open)
                out += '\'';
            open = true;
            if (c == u'\'')
                out += "''";
            else
                out += s.mid(i, pair ? 2 : 1).toUtf8();
            if (pair)
                ++i;
        } else {
            if (open)
                out += '\'';
            open = false;
            out += '#' + QByteArray::number(uint(c));
        }
    }
    if (open)
        out += '\'';
    return out.isEmpty() ? QByteArray("''") : out;
}

// One written property: a published property of the object or of one of its sub-objects.
struct Leaf {
    QByteArray path;
    const QObject* holder = nullptr;
    QMetaProperty property;
    Kind kind = Kind::Unsupported;
    bool noDefault = false;
};

void collect(const QObject* object, const QByteArray& prefix, const QSet<QByteArray>& topNoDefault,
             bool inheritedNoDefault, int depth, QList<Leaf>& out) {
    const QSet<QByteArray> own = formio::noDefaultNames(object->metaObject());
    for (const QMetaProperty& property : formio::publishedProperties(object->metaObject())) {
        const Kind kind = formio::kindOf(property);
        const QByteArray path = prefix + property.name();
        const bool noDefault =
            inheritedNoDefault || own.contains(property.name()) || topNoDefault.contains(path);
        if (kind == Kind::SubObject) {
            const QObject* sub = property.read(object).value<QObject*>();
            if (sub && depth < 8)
                collect(sub, path + '.', topNoDefault, noDefault, depth + 1, out);
            continue;
        }
        if ((!property.isWritable() && kind != Kind::Picture) || !property.isStored())
            continue;
        out.append(Leaf{path, object, property, kind, noDefault});
    }
}

// The object a component sits in as the form shows it: its parent control (a form for the
// controls in its client area), its menu or parent menu item, or else the root.
const QObject* containerOf(const QObject* component, const QObject* root) {
    if (auto* widget = qobject_cast<const QWidget*>(component)) {
        QWidget* parent = widget->parentWidget();
        if (qobject_cast<const TForm*>(widget) || !parent)
            return root;
        if (TForm* form = TForm::ofClient(parent))
            return form;
        return parent;
    }
    if (auto* item = qobject_cast<const TMenuItem*>(component)) {
        TMenuItem* parent = item->Parent();
        if (!parent)
            return root;
        auto* menu = qobject_cast<TMainMenu*>(parent->parent());
        if (menu && menu->Items() == parent)
            return menu;
        return parent;
    }
    return root;
}

// A name the reader takes for a component: not "nil", which means no component.
bool isName(const QString& name) {
    if (name.isEmpty() || name.compare(QLatin1String("nil"), Qt::CaseInsensitive) == 0)
        return false;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        const bool letter = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
        if (!letter && !(i > 0 && c >= u'0' && c <= u'9'))
            return false;
    }
    return true;
}

class Writer {
public:
    explicit Writer(const QObject* root) : m_root(root) {
        const QList<QObject*> components = platform::components(root);
        QSet<const QObject*> inForm{root};
        for (const QObject* c : components)
            inForm.insert(c);
        for (const QObject* c : components) {
            const QObject* container = containerOf(c, root);
            if (!inForm.contains(container) || container == c)
                container = root;
            m_children[container].append(c);
        }
    }

    QByteArray run() {
        QSet<QString> names;
        writeObject(m_root, 0, names);
        // The reader refuses anything larger.
        if (m_out.size() > TFormReader::maxSize)
            throw EFormError(
                QStringLiteral("'%1' makes a form larger than 1 MiB").arg(m_root->objectName()));
        return m_out;
    }

private:
    void line(int level, const QByteArray& text) {
        m_out += QByteArray(level * 2, ' ');
        m_out += text;
        m_out += '\n';
    }

    void writeObject(const QObject* object, int level, QSet<QString>& names) {
        const QString name = object->objectName();
        const char* className = object->metaObject()->className();
        if (level >= TFormReader::maxDepth)
            throw EFormError(QStringLiteral("'%1': objects nested deeper than %2 levels")
                                 .arg(name, QString::number(TFormReader::maxDepth)));
        if (!isName(name))
            throw EFormError(QStringLiteral("a component of class %1 has no valid name ('%2')")
                                 .arg(latin(className), name));
        if (names.contains(name.toLower()))
            throw EFormError(QStringLiteral("duplicate component name '%1'").arg(name));
        names.insert(name.toLower());
        // The reader creates every component inside the root by its class name.
        if (level > 0 && !platform::isRegistered(latin(className)))
            throw EFormError(QStringLiteral("cannot write '%1': class %2 is not registered, so a "
                                            "form could not create it")
                                 .arg(name, latin(className)));

        line(level, "object " + name.toLatin1() + ": " + className);
        writeProperties(object, level + 1);
        for (const QObject* child : childrenOf(object))
            writeObject(child, level + 1, names);
        line(level, "end");
    }

    // The components placed in `object`: menu items in their menu's order, everything else
    // in the owner's component order.
    QList<const QObject*> childrenOf(const QObject* object) const {
        const QList<const QObject*> placed = m_children.value(object);
        const TMenuItem* items = nullptr;
        if (auto* menu = qobject_cast<const TMainMenu*>(object))
            items = menu->Items();
        else
            items = qobject_cast<const TMenuItem*>(object);
        if (!items)
            return placed;
        QSet<const QObject*> rest(placed.cbegin(), placed.cend());
        QList<const QObject*> ordered;
        for (int i = 0; i < items->Count(); ++i) {
            if (rest.remove(items->Items(i)))
                ordered.append(items->Items(i));
        }
        for (const QObject* c : placed) {
            if (rest.contains(c))
                ordered.append(c);
        }
        return ordered;
    }

    void writeProperties(const QObject* object, int level) {
        const QHash<QByteArray, Text>& defaults = defaultsFor(object);
        QList<Leaf> leaves;
        collect(object, {}, formio::noDefaultNames(object->metaObject()), false, 0, leaves);
        for (const Leaf& leaf : std::as_const(leaves)) {
            const Text current = textOf(leaf, m_root);
            const auto found = defaults.constFind(leaf.path);
            const bool unchanged = found != defaults.constEnd() && same(current, *found, leaf.kind);
            if (unchanged && !leaf.noDefault)
                continue;
            const QString where = object->objectName() + QLatin1Char('.') + latin(leaf.path);
            if (current.state == Text::Problem)
                throw EFormError(QStringLiteral("cannot write %1: %2").arg(where, current.problem));
            if (current.state == Text::Empty) {
                if (unchanged || found == defaults.constEnd() || found->state == Text::Empty)
                    continue;
                if (leaf.kind == Kind::Picture)
                    throw EFormError(QStringLiteral("cannot write %1: the picture is empty but "
                                                    "the class's default is not")
                                         .arg(where));
                line(level, leaf.path + " = nil");
                continue;
            }
            if (leaf.kind == Kind::StringList) {
                if (current.text.isEmpty()) {
                    line(level, leaf.path + ".Strings = ()");
                    continue;
                }
                line(level, leaf.path + ".Strings = (");
                const QList<QByteArray> items = current.text.split('\n');
                for (qsizetype i = 0; i < items.size(); ++i)
                    line(level + 1, items[i] + (i + 1 == items.size() ? ")" : ""));
                continue;
            }
            line(level, leaf.path + " = " + current.text);
        }
    }

    // The texts of a fresh instance's published values, by property path.
    const QHash<QByteArray, Text>& defaultsFor(const QObject* object) {
        const QByteArray className = object->metaObject()->className();
        auto it = m_defaults.constFind(className);
        if (it != m_defaults.constEnd())
            return *it;
        // The root may be of a class that is not registered, such as a form that reads its own
        // description when it is built: it takes the defaults of its nearest registered base
        // class. Components inside it are of registered classes (see writeObject).
        std::unique_ptr<QObject> fresh;
        for (const QMetaObject* meta = object->metaObject(); meta && !fresh;
             meta = meta->superClass())
            fresh.reset(platform::createInstance(latin(meta->className()), nullptr));
        if (!fresh)
            throw EFormError(QStringLiteral("cannot write '%1': class %2 is not registered, so "
                                            "its default values are unknown")
                                 .arg(object->objectName(), latin(className)));
        QList<Leaf> leaves;
        collect(fresh.get(), {}, {}, false, 0, leaves);
        QHash<QByteArray, Text> texts;
        for (const Leaf& leaf : std::as_const(leaves))
            texts.insert(leaf.path, textOf(leaf, fresh.get()));
        return *m_defaults.insert(className, texts);
    }

    // `root` is the form the value belongs to: references and events name things in it.
    static Text textOf(const Leaf& leaf, const QObject* root) {
        const QVariant v = leaf.property.read(leaf.holder);
        switch (leaf.kind) {
        case Kind::Integer: {
            formio::IntegerRange range;
            formio::integerRange(leaf.property.metaType().id(), &range);
            return value(range.isSigned ? QByteArray::number(v.toLongLong())
                                        : QByteArray::number(v.toULongLong()));
        }
        case Kind::Boolean:
            return value(v.toBool() ? "True" : "False");
        case Kind::String:
            return value(quoted(v.toString()));
        case Kind::StringList: {
            QList<QByteArray> items;
            for (const QString& s : v.toStringList())
                items.append(quoted(s));
            return value(items.join('\n'));
        }
        case Kind::Enumeration: {
            const QMetaEnum meta = formio::enumeratorOf(leaf.property);
            const qint64 n = formio::unpackEnum(v);
            const char* key = n == int(n) ? meta.valueToKey(int(n)) : nullptr;
            if (!key)
                return problem(
                    QStringLiteral("%1 has no name in %2").arg(n).arg(latin(meta.name())));
            return value(key);
        }
        case Kind::Set: {
            const QMetaEnum meta = formio::enumeratorOf(leaf.property);
            quint64 rest = quint64(formio::unpackEnum(v)) & 0xFFFFFFFFu;
            QList<QByteArray> keys;
            for (int i = 0; i < meta.keyCount(); ++i) {
                const auto bit = quint64(uint(meta.value(i)));
                if (bit != 0 && (bit & (bit - 1)) == 0 && (rest & bit)) {
                    keys.append(meta.key(i));
                    rest &= ~bit;
                }
            }
            if (rest)
                return problem(QStringLiteral("bits 0x%1 have no name in %2")
                                   .arg(rest, 0, 16)
                                   .arg(latin(meta.name())));
            return value('[' + keys.join(", ") + ']');
        }
        case Kind::Color: {
            const auto color = v.value<platform::TColor>();
            const QString name = platform::colorName(color);
            if (!name.isEmpty())
                return value(name.toLatin1());
            const QByteArray number =
                '$' + QByteArray::number(color.value, 16).toUpper().rightJustified(8, '0');
            if (!color.isStreamable())
                return problem(QStringLiteral("%1 is neither a colour nor a system colour")
                                   .arg(QLatin1String(number)));
            return value(number);
        }
        case Kind::Event: {
            const auto event = v.value<TEvent>();
            if (!event.receiver || event.method.isEmpty())
                return empty();
            if (qstricmp(event.method.constData(), "nil") == 0)
                return problem(QStringLiteral("the handler '%1' would read as no handler")
                                   .arg(latin(event.method.constData())));
            QByteArray exact;
            if (event.receiver != root || !formio::findHandler(root, event.method, {}, &exact) ||
                exact != event.method)
                return problem(QStringLiteral("the handler '%1' is not a public slot of the "
                                              "form's root")
                                   .arg(latin(event.method.constData())));
            const QByteArray type = formio::handlerType(leaf.property);
            if (!formio::findHandler(root, event.method, type, &exact) || exact != event.method)
                return problem(
                    QStringLiteral("the handler '%1' does not fit the event: expected a public "
                                   "slot %2")
                        .arg(latin(event.method.constData()),
                             QString::fromLatin1(formio::handlerDeclaration(type, event.method))));
            return value(event.method);
        }
        case Kind::Picture: {
            auto* picture = qobject_cast<TPicture*>(v.value<QObject*>());
            if (!picture || !picture->hasGraphic())
                return empty();
            if (picture->source().isEmpty())
                return problem(QStringLiteral("the picture has no file or resource name"));
            return value(quoted(picture->source()));
        }
        case Kind::Reference: {
            const QObject* target = v.value<QObject*>();
            if (!target)
                return empty();
            const QString name = target->objectName();
            if (target != root &&
                (platform::owner(target) != root || platform::findComponent(root, name) != target))
                return problem(QStringLiteral("it refers to an object outside the form"));
            if (!isName(name))
                return problem(
                    QStringLiteral("it refers to a component without a valid name ('%1')")
                        .arg(name));
            return value(name.toLatin1());
        }
        case Kind::SubObject:
        case Kind::Unsupported:
            break;
        }
        Text t = problem(QStringLiteral("its type cannot be written in a form"));
        t.raw = v;
        return t;
    }

    const QObject* m_root;
    QByteArray m_out;
    QHash<const QObject*, QList<const QObject*>> m_children;
    QHash<QByteArray, QHash<QByteArray, Text>> m_defaults;
};

} // namespace

QByteArray TFormWriter::write(const QObject* root) {
    Q_ASSERT(root);
    return Writer(root).run();
}
