#pragma once

#include <QByteArray>
#include <QList>
#include <QMetaEnum>
#include <QMetaProperty>
#include <QObject>
#include <QString>

// Reads a form description:
//
//   object MainForm: TMainForm
//     Caption = 'Setup'
//     Font.Name = 'MS Sans Serif'
//     Menu = MainMenu1
//     object MainMenu1: TMainMenu
//     end
//   end
//
// An object lists its properties first, then the objects inside it. Components are created
// by class name from the class registry, all owned by the root, and placed in the object
// that encloses them (a control into its parent control or into the
// client area of a form, a menu item into its menu). Published properties are set in file
// order while every component is in the loading state; component references and event
// bindings (public slots of the root that take what the event passes, see handlerType) are
// resolved once the whole form has been read. Then the loading state is cleared and Loaded
// runs, children before their parents. A malformed form throws EFormError naming the file,
// line and column, and leaves nothing it created. Nothing but the registry's constructors,
// property setters and Loaded runs, and nothing is loaded but pictures: Qt resources
// (":/...") or files below the form file's folder.
class TFormReader {
public:
    // The value kinds a published property can take in a form.
    enum class Kind {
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

    static constexpr int maxDepth = 64;
    static constexpr qsizetype maxSize = 1024 * 1024;

    // Applies a form to an existing root, whose class name must match the form's first object.
    static void readInto(QObject* root, const QByteArray& text, const QString& fileName);
    // Creates the root by class name, owned by `owner`, and applies the form to it.
    static QObject* read(const QByteArray& text, const QString& fileName, QObject* owner);

    // The published properties of a class in form order: those its "Published" class info
    // names (the most derived class that has one), after Left, Top, Width and Height for
    // controls and forms. Names without a property are skipped.
    static QList<QMetaProperty> publishedProperties(const QMetaObject* meta);
    static Kind kindOf(const QMetaProperty& property);
    // The enumeration or flags type of a property, also for Q_ENUM_NS types.
    static QMetaEnum enumeratorOf(const QMetaProperty& property);
    // What an event property passes to its handler and takes back from it, written as
    // "result(parameters)" in the types TEvent passes, such as "QString(QObject*,int)". The
    // class that declares the event gives it in a class info of the event's name; an event
    // without one is a notify event, "void(QObject*)". A void result means that the event
    // ignores what the handler returns.
    static QByteArray handlerType(const QMetaProperty& event);
    // True when `root` has a public slot or invokable method of this name that its own
    // classes declare (Qt's own slots, such as deleteLater or close, do not count) and that,
    // unless handlerType is empty, takes those parameters and gives that result; the method's
    // exact name goes to *exactName. Names compare without regard to case.
    static bool findHandler(const QObject* root, const QByteArray& name,
                            const QByteArray& handlerType = {}, QByteArray* exactName = nullptr);
    // A handler of that type as it is declared, for messages: "Name(QObject*)", or
    // "QString Name(QObject*,int)" for an event that takes the handler's result.
    static QByteArray handlerDeclaration(const QByteArray& handlerType, const QByteArray& name);
};
