/*
 * Turns a live component tree into form text for the reader, leaving out values equal to those of
 * a fresh instance unless they are marked as having no default. The constructor groups the root's
 * components by the object that shows them, and run walks these groups from the root down. For
 * each object the properties are flattened into dotted paths, encoded as text and compared with
 * defaults cached per class. Names, classes, nesting and size are held to the reader's rules; a
 * breach throws, so the caller gets the whole text or none.
 */
#include "TFormWriter.h"

#include "ClassRegistry.h"
#include "Component.h"
#include "EFormError.h"
#include "PropertyCodec.h"
#include "PublishedProperties.h"
#include "TForm.h"
#include "TFormReader.h"
#include "TMainMenu.h"
#include "TMenuItem.h"

#include <QHash>
#include <QSet>
#include <memory>

namespace {

using Kind = formio::PropertyKind;
using Text = formio::FormText;

QString latin(const char* text) {
    return QString::fromLatin1(text);
}

// One written property: a published property of the object or of one of its sub-objects.
struct Leaf {
    // Dotted from the component downwards, such as 'Font.Name'; also the key under which the
    // default is looked up.
    QByteArray path;
    // The object that has the property: the component itself or, for a dotted path, the
    // sub-object. Not owned.
    const QObject* holder = nullptr;
    QMetaProperty property;
    Kind kind = Kind::Unsupported;
    // Makes the value be written even when it equals the default.
    bool noDefault = false;
};

// Appends the properties of an object and, depth first, of its sub-objects. A property counts as
// having no default if its own class says so, if the component's class lists its full path, or if
// a sub-object above it is marked: marking 'Font' covers 'Font.Name' too.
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
            // The depth limit ends the walk when sub-objects refer back to each other. Counting
            // from 0, a path holds at most nine names.
            if (sub && depth < 8)
                collect(sub, path + '.', topNoDefault, noDefault, depth + 1, out);
            continue;
        }
        // Read-only properties are skipped, since the reader could not set them; pictures are the
        // exception.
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
        // Nested forms stay separate windows, so they are written directly under the root, like
        // widgets without a parent.
        if (qobject_cast<const TForm*>(widget) || !parent)
            return root;
        // The parent of a control on a form is the client area, which is no component of its own;
        // this maps it back to the form and so reverses the reader's placing.
        if (TForm* form = TForm::ofClient(parent))
            return form;
        return parent;
    }
    if (auto* item = qobject_cast<const TMenuItem*>(component)) {
        TMenuItem* parent = item->Parent();
        if (!parent)
            return root;
        auto* menu = qobject_cast<TMainMenu*>(parent->parent());
        // A top-level item hangs under the menu's own root item, so the menu is named as the
        // container instead of that item.
        if (menu && menu->Items() == parent)
            return menu;
        return parent;
    }
    return root;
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
            // A container outside the form, such as an inner widget of some control, could not be
            // written, and a component containing itself would sit in a group the walk from the
            // root never reaches. Both go under the root instead.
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

    // Writes one block and recurses into its children. `names` is shared by the whole walk and
    // holds lower-case names, so duplicates are found across all levels.
    void writeObject(const QObject* object, int level, QSet<QString>& names) {
        const QString name = object->objectName();
        const char* className = object->metaObject()->className();
        // Levels count from 0 here and from 1 in the reader: level 63 is the reader's depth 64,
        // the deepest it accepts.
        if (level >= TFormReader::maxDepth)
            throw EFormError(QStringLiteral("'%1': objects nested deeper than %2 levels")
                                 .arg(name, QString::number(TFormReader::maxDepth)));
        if (!formio::isComponentName(name))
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
        // Properties must precede the children, because the reader rejects a property after a
        // nested object.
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
        // Tracks which placed items are still unwritten. An item in the menu that is not in this
        // group is left out, and one that was already taken is not written twice.
        QSet<const QObject*> rest(placed.cbegin(), placed.cend());
        QList<const QObject*> ordered;
        for (int i = 0; i < items->Count(); ++i) {
            if (rest.remove(items->Items(i)))
                ordered.append(items->Items(i));
        }
        // Placed components the menu does not list still follow, in the owner's order, so none is
        // lost.
        for (const QObject* c : placed) {
            if (rest.contains(c))
                ordered.append(c);
        }
        return ordered;
    }

    void writeProperties(const QObject* object, int level) {
        // This reference points into the cache, and a later defaultsFor call may insert and move
        // entries. It is safe to hold here because the children are written after this method
        // returns.
        const QHash<QByteArray, Text>& defaults = defaultsFor(object);
        QList<Leaf> leaves;
        collect(object, {}, formio::noDefaultNames(object->metaObject()), false, 0, leaves);
        for (const Leaf& leaf : std::as_const(leaves)) {
            const Text current = textOf(leaf, m_root);
            const auto found = defaults.constFind(leaf.path);
            // A path without a default counts as changed, for instance when the fresh instance has
            // no such sub-object.
            const bool unchanged =
                found != defaults.constEnd() && current.sameAs(*found, leaf.kind);
            if (unchanged && !leaf.noDefault)
                continue;
            const QString where = object->objectName() + QLatin1Char('.') + latin(leaf.path);
            // Tested after the comparison, so a value that cannot be encoded does no harm as long
            // as it is unchanged and not marked.
            if (current.state == Text::Problem)
                throw EFormError(QStringLiteral("cannot write %1: %2").arg(where, current.problem));
            // An empty value is written as nil only to override a default that is not empty. The
            // no-default mark does not force it out.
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
                // Written out explicitly, so that reading the form clears a list the class fills
                // by default.
                if (current.text.isEmpty()) {
                    line(level, leaf.path + ".Strings = ()");
                    continue;
                }
                line(level, leaf.path + ".Strings = (");
                // The encoded text has one item per line; the closing parenthesis goes on the last
                // item's line.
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
        // Climbs the class chain until a registered class yields an instance; an unregistered one
        // gives null and the loop goes on.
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
        // Only the texts are kept, as the instance dies at the end of this method. It serves as
        // its own root here, so references are encoded relative to it.
        for (const Leaf& leaf : std::as_const(leaves))
            texts.insert(leaf.path, textOf(leaf, fresh.get()));
        return *m_defaults.insert(className, texts);
    }

    // `root` is the form the value belongs to: references and events name things in it.
    static Text textOf(const Leaf& leaf, const QObject* root) {
        return formio::codecOf(leaf.kind).write(leaf.property, leaf.property.read(leaf.holder),
                                                root);
    }

    const QObject* m_root;
    QByteArray m_out;
    // Container to the components shown in it, in the owner's order; filled by the constructor and
    // only read afterwards.
    QHash<const QObject*, QList<const QObject*>> m_children;
    // Class name to default texts by path, so each class is instantiated once per written form.
    QHash<QByteArray, QHash<QByteArray, Text>> m_defaults;
};

} // namespace

QByteArray TFormWriter::write(const QObject* root) {
    Q_ASSERT(root);
    return Writer(root).run();
}
