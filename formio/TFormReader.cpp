/*
 * Builds a tree of live components from the text of a form, in one recursive-descent pass that
 * creates each object as its header is read and sets its properties as they are parsed. References
 * and event bindings may name things that come later, so they are queued and written only after
 * the last 'end'. Then the loading state is cleared, controls are aligned, pictures are finished
 * and each object is told that it is loaded. One Reader holds all the state of one reading and
 * serves for a single run. A failure at any of these steps is thrown as an exception, on which the
 * objects created so far are deleted.
 */
#include "TFormReader.h"

#include "Align.h"
#include "ClassRegistry.h"
#include "Component.h"
#include "EFormError.h"
#include "FormTexts.h"
#include "FormValueSetter.h"
#include "PublishedProperties.h"
#include "TControl.h"
#include "TEvent.h"
#include "TForm.h"
#include "TFormLexer.h"
#include "TMainMenu.h"
#include "TMenuItem.h"

#include <QCoreApplication>
#include <QHash>
#include <QPointer>
#include <QStringList>

namespace {

using formio::FormValue;
using formio::PendingLink;
using formio::PropertyTarget;
using Kind = formio::PropertyKind;
using Token = TFormLexer::Token;

// Latin-1 maps each byte to one character, so this conversion cannot fail whatever bytes a name
// holds.
QString latin(const QByteArray& text) {
    return QString::fromLatin1(text);
}

class Reader {
    Q_DECLARE_TR_FUNCTIONS(TFormReader)
public:
    Reader(QObject* root, const QByteArray& text, const QString& fileName, QObject* owner)
        : m_lexer(text, fileName), m_values(m_lexer, fileName), m_root(root), m_owner(owner) {}

    const TFormReader::Places& places() const { return m_places; }

    QObject* run() {
        // Kept before createRoot gives the root the form's name, so that discard can put the old
        // one back.
        if (m_root)
            m_oldName = m_root->objectName();
        try {
            parseObject(nullptr, 1);
            const Token& rest = m_lexer.peek();
            // A form holds exactly one outermost object; a second 'object' after its 'end' is
            // refused here, before any link is written.
            if (rest.kind != Token::End)
                m_lexer.fail(rest, tr("expected the end of the form after 'end'"));
            resolve();
            // All objects leave the loading state before the first is aligned or has its Loaded
            // called, so no Loaded meets a sibling that is still loading.
            for (const auto& object : std::as_const(m_loadOrder)) {
                if (object)
                    platform::setComponentState(object, platform::csLoading, false);
            }
            // Aligned controls kept the bounds their description gives while reading; place
            // them now, each container before the ones inside it.
            for (auto i = m_loadOrder.size(); i-- > 0;) {
                // m_loadOrder has children first, so walking it backwards gives the containers
                // first: for a form with Panel1 holding Button1 it is Button1, Panel1, form, and
                // alignment runs form, Panel1, Button1. A form is aligned through its client area
                // because place puts its controls there. An object deleted meanwhile reads as
                // null, which both casts turn into null, so it is skipped.
                if (auto* form = qobject_cast<TForm*>(m_loadOrder[i].data()))
                    platform::applyAlign(form->client());
                else if (auto* widget = qobject_cast<QWidget*>(m_loadOrder[i].data()))
                    platform::applyAlign(widget);
            }
            // The pictures' pixels were decoded meanwhile; a form with a damaged one is
            // refused before any component takes it as loaded.
            m_values.finishPictures();
            // The pointer is tested on every turn because one object's Loaded may delete another.
            // This loop is still inside the try block, so an exception from a Loaded discards the
            // whole form.
            for (const auto& object : std::as_const(m_loadOrder)) {
                if (object)
                    loaded(object);
            }
        } catch (...) {
            discard();
            throw;
        }
        return m_root;
    }

private:
    // Deletes what this reading created; a caller's root stays, out of the loading state.
    void discard() {
        // Newest first, so inner objects go before the ones around them. Deleting an object may
        // also delete its children; their QPointers then read null, and deleting null does
        // nothing.
        for (auto i = m_created.size(); i-- > 0;)
            delete m_created[i].data();
        // Still null when the reading failed before a root could be made, for example on an
        // unknown root class.
        if (!m_root)
            return;
        if (m_ownsRoot) {
            delete m_root;
            m_root = nullptr;
        } else {
            // For a caller's root only the loading state and the name are put back; property
            // values already applied to it stay as they are.
            platform::setComponentState(m_root, platform::csLoading, false);
            m_root->setObjectName(m_oldName);
        }
    }

    // Reads one object from its 'object' to the matching 'end' and calls itself for each object
    // inside. The root comes in with a null parent and depth 1, so with maxDepth 64 the 64th level
    // is accepted and the 65th fails at its 'object', before anything is created for it.
    void parseObject(QObject* parent, int depth) {
        const Token start = m_lexer.next();
        if (!start.isWord("object"))
            m_lexer.fail(start, tr("expected 'object'"));
        if (depth > TFormReader::maxDepth)
            m_lexer.fail(start,
                         tr("objects nested deeper than %1 levels").arg(TFormReader::maxDepth));
        const Token name = m_lexer.next();
        if (name.kind != Token::Name || name.text.contains('.'))
            m_lexer.fail(name, tr("expected a component name after 'object'"));
        const Token colon = m_lexer.next();
        if (!colon.is(':'))
            m_lexer.fail(colon, tr("expected ':' after the component name"));
        const Token className = m_lexer.next();
        if (className.kind != Token::Name || className.text.contains('.'))
            m_lexer.fail(className, tr("expected a class name after ':'"));

        QObject* object =
            parent ? createComponent(parent, name, className) : createRoot(name, className);
        m_places.insert(object, {start.line, start.column});
        // Properties first, then the objects inside: a parent's size is known before its
        // children are placed and aligned in it.
        bool inside = false;
        for (;;) {
            // This refers to the lexer's own current token, which changes with the next call that
            // advances the lexer. Each branch must therefore finish with it before reading on.
            const Token& token = m_lexer.peek();
            // Runs once, at the first 'object' or 'end' of the root, and so also for a root
            // without properties. After that either `inside` is true or the loop has ended.
            if (!inside && !parent && (token.isWord("end") || token.isWord("object")))
                rootPropertiesRead();
            // The two keywords are tested before the general name case; otherwise 'end' and
            // 'object' would be taken for property names.
            if (token.isWord("end")) {
                m_lexer.next();
                break;
            }
            if (token.isWord("object")) {
                inside = true;
                parseObject(object, depth + 1);
            } else if (token.kind == Token::Name && inside) {
                m_lexer.fail(token, tr("expected 'object' or 'end': properties come "
                                       "before the objects inside"));
            } else if (token.kind == Token::Name) {
                parseProperty(object);
            } else if (token.kind == Token::End) {
                m_lexer.fail(token,
                             tr("unterminated object '%1': expected 'end'").arg(latin(name.text)));
            } else {
                m_lexer.fail(token, tr("expected a property, 'object' or 'end'"));
            }
        }
        // Appended only after the objects inside have been read, which is what puts children
        // before their parents and the root last. Alignment and the Loaded calls both rely on this
        // order.
        m_loadOrder.append(object);
    }

    // The root's own properties are set; its objects follow. A form learns early what it
    // can prepare while the rest is read.
    void rootPropertiesRead() {
        if (auto* form = qobject_cast<TForm*>(m_root))
            form->propertiesRead();
    }

    // A reference written as nil means no component, so no component can have that name.
    void checkName(const Token& name) {
        // The comparison ignores case, so 'NIL' and 'Nil' are refused too.
        if (name.isWord("nil"))
            m_lexer.fail(name, tr("'%1' cannot be a component name: it means no "
                                  "component")
                                   .arg(latin(name.text)));
    }

    // Takes the caller's root, or creates one by class name, and prepares the name table. The
    // class of a caller's root is compared without regard to case, as names in a form are.
    QObject* createRoot(const Token& name, const Token& className) {
        if (m_root) {
            const char* expected = m_root->metaObject()->className();
            if (qstricmp(expected, className.text.constData()) != 0)
                m_lexer.fail(className, tr("expected class %1, found '%2'")
                                            .arg(QLatin1String(expected), latin(className.text)));
        } else {
            m_root = platform::createInstance(latin(className.text), m_owner);
            if (!m_root)
                m_lexer.fail(className, tr("unknown class '%1'").arg(latin(className.text)));
            // Set only once the instance exists; from here on discard deletes the root instead of
            // restoring it.
            m_ownsRoot = true;
        }
        platform::setComponentState(m_root, platform::csLoading, true);
        // Components that the root's constructor made are entered first, so the form cannot reuse
        // their names, and a reference can find them like those the form creates.
        for (QObject* existing : platform::components(m_root)) {
            if (!existing->objectName().isEmpty())
                m_names.insert(existing->objectName().toLower(), existing);
        }
        // The name is checked against the existing components before it is set. The root then
        // enters the table itself, so no nested object can take its name and references may point
        // to the root.
        const QString rootName = latin(name.text);
        checkName(name);
        if (m_names.contains(rootName.toLower()))
            m_lexer.fail(name, tr("duplicate component name '%1'").arg(rootName));
        m_root->setObjectName(rootName);
        m_names.insert(rootName.toLower(), m_root);
        return m_root;
    }

    // Creates a nested object, owned by the root however deep it lies, and puts it into its
    // parent. Name and count are checked before anything is created. The count leaves out the
    // root, hence the + 1: with a limit of 1000, the 999th nested object is still made (998 + 1 is
    // below 1000) and the next is refused.
    QObject* createComponent(QObject* parent, const Token& name, const Token& className) {
        const QString componentName = latin(name.text);
        checkName(name);
        if (m_names.contains(componentName.toLower()))
            m_lexer.fail(name, tr("duplicate component name '%1'").arg(componentName));
        // The root is the first; every object of a form may cost a window or a paint.
        if (m_created.size() + 1 >= TFormReader::maxComponents)
            m_lexer.fail(name,
                         tr("more than %1 objects in one form").arg(TFormReader::maxComponents));
        QObject* object = platform::createInstance(latin(className.text), m_root);
        if (!object)
            m_lexer.fail(className, tr("unknown class '%1'").arg(latin(className.text)));
        // Recorded directly after creation, because later steps such as place can throw and
        // discard deletes only what this list holds.
        m_created.append(object);
        if (platform::owner(object) != m_root)
            platform::setOwner(object, m_root);
        platform::setComponentState(object, platform::csLoading, true);
        // Named before it is placed, since the error message in place takes the name from the
        // object.
        object->setObjectName(componentName);
        m_names.insert(componentName.toLower(), object);
        place(parent, object, name);
        return object;
    }

    // Puts a component where the enclosing object holds such things; forms stay windows. A
    // control needs a form or another control around it: inside a menu or a component it would
    // have no window to show in.
    void place(QObject* parent, QObject* child, const Token& name) {
        // Only widgets and menu items are placed. Other components stay where their creation put
        // them, tied to the form by their owner.
        if (auto* widget = qobject_cast<QWidget*>(child)) {
            if (qobject_cast<TForm*>(child))
                return;
            if (auto* form = qobject_cast<TForm*>(parent))
                widget->setParent(form->client());
            else if (auto* parentWidget = qobject_cast<QWidget*>(parent))
                widget->setParent(parentWidget);
            else
                m_lexer.fail(name, tr("control '%1' must be inside a form or a control, "
                                      "not inside '%2'")
                                       .arg(child->objectName(), parent->objectName()));
        } else if (auto* item = qobject_cast<TMenuItem*>(child)) {
            if (auto* menu = qobject_cast<TMainMenu*>(parent))
                menu->Items()->Add(item);
            else if (auto* parentItem = qobject_cast<TMenuItem*>(parent))
                parentItem->Add(item);
        }
    }

    // Looks for the exact spelling first and ignores case only in a second pass, so where a class
    // has two properties that differ only in case, the exact one wins. *found is written only on
    // success.
    static bool findPublished(const QMetaObject* meta, const QByteArray& name,
                              QMetaProperty* found) {
        const QList<QMetaProperty> properties = formio::publishedProperties(meta);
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

    // Follows a dotted name to the object that really holds the property. For 'Font.Name' the
    // first step finds the sub-object Font and makes it the holder, and the second finds Name in
    // it; the result is the font object with its Name property, not the component.
    PropertyTarget resolvePath(QObject* object, const Token& name) {
        const QList<QByteArray> parts = name.text.split('.');
        PropertyTarget target;
        target.holder = object;
        for (qsizetype i = 0; i < parts.size(); ++i) {
            const bool last = i + 1 == parts.size();
            // The path so far, for an error.
            const auto sofar = [&parts, i] { return latin(parts.mid(0, i + 1).join('.')); };
            if (!findPublished(target.holder->metaObject(), parts[i], &target.property))
                m_lexer.fail(
                    name,
                    tr("unknown property '%1' of class %2")
                        .arg(sofar(), QLatin1String(target.holder->metaObject()->className())));
            target.kind = formio::kindOf(target.property);
            if (target.kind == Kind::SubObject) {
                if (last)
                    m_lexer.fail(name, tr("'%1' is an object: set its properties "
                                          "one by one, as in '%1.Name'")
                                           .arg(sofar()));
                QObject* sub = target.property.read(target.holder).value<QObject*>();
                if (!sub)
                    m_lexer.fail(name, tr("property '%1' holds no object").arg(sofar()));
                target.holder = sub;
                continue;
            }
            if (target.kind == Kind::StringList) {
                // 'Strings' is no real property but a fixed suffix that must come last:
                // 'Items.Strings' returns the property Items itself, while 'Items' alone or
                // 'Items.Strings.X' fails.
                if (i + 2 != parts.size() || qstricmp(parts[i + 1].constData(), "Strings") != 0)
                    m_lexer.fail(name, tr("expected '%1.Strings' for a string list").arg(sofar()));
                return target;
            }
            if (!last)
                m_lexer.fail(name, tr("property '%1' has no sub-properties").arg(sofar()));
        }
        return target;
    }

    void parseProperty(QObject* object) {
        const Token name = m_lexer.next();
        // Resolved before the value is read, so an unknown property is reported at its name even
        // if the value after it is malformed too.
        const PropertyTarget target = resolvePath(object, name);
        const Token equals = m_lexer.next();
        if (!equals.is('='))
            m_lexer.fail(equals, tr("expected '=' after property name"));
        FormValue value = parseValue();
        // Must come before apply, which sets the property at once: by then the value has to hold
        // the translated text.
        translateText(target, name, value);
        if (std::optional<PendingLink> link = m_values.apply(target, name, value))
            m_pending.append(*link);
    }

    // A text a person reads is shown in the user's language.
    void translateText(const PropertyTarget& target, const Token& name, FormValue& value) {
        // The translated names are looked up in the class of the holder, so for a dotted name it
        // is the sub-object's class that decides, not the component's.
        if ((value.type != FormValue::String && value.type != FormValue::List) ||
            !formio::translatedNames(target.holder->metaObject()).contains(target.property.name()))
            return;
        // The context is the class of the root, whichever component the text belongs to, so equal
        // texts in one form share one translation.
        const QByteArray context = m_root->metaObject()->className();
        const auto translated = [&](const QString& source) {
            // The source text is recorded before it is replaced. All the strings of a list are
            // recorded with the line of the property name.
            FormTexts::record({context, source, m_lexer.fileName(), name.line});
            return FormTexts::translate(context, source);
        };
        if (value.type == FormValue::String)
            value.string = translated(value.string);
        for (QString& item : value.list)
            item = translated(item);
    }

    // Joins strings linked by '+', so a long text can run over several lines. In a list the
    // missing '+' is what separates items: 'One' + 'Two' followed by 'Three' on the next line
    // gives the two items OneTwo and Three.
    QString parseString(const Token& first) {
        QString result = first.string;
        while (m_lexer.peek().is('+')) {
            m_lexer.next();
            const Token part = m_lexer.next();
            if (part.kind != Token::String)
                m_lexer.fail(part, tr("expected a string after '+'"));
            result += part.string;
        }
        return result;
    }

    // Sorts a value by its syntax alone, without knowing the property; whether it fits is decided
    // when it is applied. The first token is kept in the value so that later errors can point to
    // where it begins.
    FormValue parseValue() {
        FormValue value;
        value.token = m_lexer.next();
        const Token& t = value.token;
        if (t.kind == Token::Integer) {
            value.type = FormValue::Integer;
        } else if (t.kind == Token::String) {
            value.type = FormValue::String;
            value.string = parseString(t);
        } else if (t.kind == Token::Name) {
            value.type = FormValue::Name;
        } else if (t.is('[')) {
            value.type = FormValue::Set;
            // '[]' is the empty set and needs its own test, because the loop below expects a name
            // first. For the same reason a comma before the ']' is an error.
            if (m_lexer.peek().is(']')) {
                m_lexer.next();
                return value;
            }
            for (;;) {
                const Token item = m_lexer.next();
                if (item.kind != Token::Name)
                    m_lexer.fail(item, tr("expected a name in the set"));
                value.items.append(item);
                const Token separator = m_lexer.next();
                if (separator.is(']'))
                    break;
                if (!separator.is(','))
                    m_lexer.fail(separator, tr("expected ',' or ']' in the set"));
            }
        } else if (t.is('(')) {
            value.type = FormValue::List;
            for (;;) {
                const Token item = m_lexer.next();
                if (item.is(')'))
                    break;
                // Reported at the opening '(' and not at the end of the text, which may be far
                // from the list that was left open.
                if (item.kind == Token::End)
                    m_lexer.fail(t, tr("unterminated list: expected ')'"));
                if (item.kind != Token::String)
                    m_lexer.fail(item, tr("expected a string or ')' in the list"));
                value.list.append(parseString(item));
            }
        } else {
            m_lexer.fail(t, tr("expected a value after '='"));
        }
        return value;
    }

    // All names are checked before any is set, so that a failure leaves no reference from
    // the caller's root to a component that is about to be deleted.
    void resolve() {
        for (PendingLink& p : m_pending) {
            if (p.event) {
                // Handler names match without regard to case; p.method receives the exact
                // spelling, which the TEvent made below is given.
                if (formio::findHandler(m_root, p.token.text, p.handlerType, &p.method))
                    continue;
                QByteArray exact;
                // The second search leaves out the signature, only to tell a name that does not
                // exist from a slot with the wrong parameters or result.
                if (!formio::findHandler(m_root, p.token.text, {}, &exact))
                    m_lexer.fail(p.token,
                                 tr("unknown event handler '%1': %2 has no "
                                    "public slot of that name")
                                     .arg(latin(p.token.text),
                                          QLatin1String(m_root->metaObject()->className())));
                // Found by name only: firing the event would find no method to call.
                m_lexer.fail(p.token,
                             tr("event handler '%1' does not fit '%2': expected a public slot %3")
                                 .arg(latin(p.token.text), latin(p.path),
                                      latin(formio::handlerDeclaration(p.handlerType, exact))));
            }
            // The keys of m_names are lower-case, so the name is lowered before the lookup.
            p.target = m_names.value(latin(p.token.text).toLower());
            if (!p.target) // made by a constructor while the form was read
                p.target = platform::findComponent(m_root, latin(p.token.text));
            if (!p.target)
                m_lexer.fail(p.token, tr("unknown component '%1'").arg(latin(p.token.text)));
            // Null when the property's type carries no class information; the class of the
            // component is then not checked.
            const QMetaObject* wanted = p.property.metaType().metaObject();
            if (wanted && !p.target->metaObject()->inherits(wanted))
                m_lexer.fail(p.token, tr("'%1' is a %2, but '%3' takes a %4")
                                          .arg(latin(p.token.text),
                                               QLatin1String(p.target->metaObject()->className()),
                                               latin(p.path), QLatin1String(wanted->className())));
        }
        for (const PendingLink& p : std::as_const(m_pending)) {
            if (!p.holder)
                continue;
            // A variant must have the property's own pointer type, not QObject*, to be written
            // without a conversion. This constructor copies the value found at the address it
            // gets, so it is given the address of the pointer. That relies on QObject being the
            // first base class, as Qt's meta-object system requires.
            const QVariant value = p.event ? QVariant::fromValue(TEvent(m_root, p.method))
                                           : QVariant(p.property.metaType(), &p.target);
            if (!p.property.write(p.holder, value))
                m_lexer.fail(p.token, tr("cannot set '%1'").arg(latin(p.path)));
        }
    }

    // Controls and forms are called directly. Any other object is asked through its meta-object
    // for a method with the exact signature Loaded() and is passed over if it has none; the direct
    // connection runs it before the next object's turn.
    static void loaded(QObject* object) {
        if (auto* control = qobject_cast<TControl*>(object)) {
            control->Loaded();
        } else if (auto* form = qobject_cast<TForm*>(object)) {
            form->Loaded();
        } else {
            const QMetaObject* meta = object->metaObject();
            const int index = meta->indexOfMethod("Loaded()");
            if (index >= 0)
                meta->method(index).invoke(object, Qt::DirectConnection);
        }
    }

    // Declared before m_values, which is constructed from it: members are initialized in the order
    // of their declaration.
    TFormLexer m_lexer;
    formio::FormValueSetter m_values;
    // The caller's root, or null until createRoot has made one.
    QObject* m_root;
    QObject* m_owner;
    bool m_ownsRoot = false;
    QString m_oldName;
    QList<QPointer<QObject>> m_created;   // nested components in creation order
    QList<QPointer<QObject>> m_loadOrder; // children before their parents, the root last
    QHash<QString, QObject*> m_names;     // lower-case component name -> component
    // Filled by parseProperty in file order; resolve completes each link and then writes them in
    // that same order.
    QList<PendingLink> m_pending;
    TFormReader::Places m_places;
};

// Called before a Reader exists, so an oversized text is never copied or scanned. A form of
// exactly 1048576 bytes is still accepted.
void checkSize(const QByteArray& text, const QString& fileName) {
    if (text.size() > TFormReader::maxSize)
        throw EFormError(fileName, 1, 1,
                         QCoreApplication::translate("TFormReader", "form larger than 1 MiB"));
}

} // namespace

// The root must not be null and remains the caller's, also after a failure. *places is filled only
// when the whole reading succeeded, since run throws otherwise.
void TFormReader::readInto(QObject* root, const QByteArray& text, const QString& fileName,
                           Places* places) {
    Q_ASSERT(root);
    checkSize(text, fileName);
    Reader reader(root, text, fileName, nullptr);
    reader.run();
    if (places)
        *places = reader.places();
}

// Without a root to start from, the Reader creates one and deletes it again if the reading fails,
// so the caller gets either a fully loaded root or an exception.
QObject* TFormReader::read(const QByteArray& text, const QString& fileName, QObject* owner) {
    checkSize(text, fileName);
    return Reader(nullptr, text, fileName, owner).run();
}
