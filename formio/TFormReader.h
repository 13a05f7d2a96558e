#pragma once

#include <QByteArray>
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
// that encloses them (a control into its parent control or into the client area of a form, a
// menu item into its menu). Published properties (PublishedProperties.h) are set in file order
// while every component is in the loading state; component references and event bindings
// (public slots of the root that take what the event passes, see formio::handlerType) are
// resolved once the whole form has been read. Then the loading state is cleared and Loaded
// runs, children before their parents. A malformed form throws EFormError naming the file,
// line and column, and leaves nothing it created. Nothing but the registry's constructors,
// property setters and Loaded runs, and nothing is loaded but pictures: Qt resources
// (":/...") or files below the form file's folder.
class TFormReader {
public:
    static constexpr int maxDepth = 64;
    static constexpr qsizetype maxSize = 1024 * 1024;

    // Applies a form to an existing root, whose class name must match the form's first object.
    static void readInto(QObject* root, const QByteArray& text, const QString& fileName);
    // Creates the root by class name, owned by `owner`, and applies the form to it.
    static QObject* read(const QByteArray& text, const QString& fileName, QObject* owner);
};
