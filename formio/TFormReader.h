#pragma once

#include <QByteArray>
#include <QHash>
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
// (":/...") or regular files whose real path (links resolved) lies in the form file's folder
// or below it, each file decoded once however many properties name it.
class TFormReader {
public:
    static constexpr int maxDepth = 64;
    static constexpr qsizetype maxSize = 1024 * 1024;
    // Objects in one form, the root included.
    static constexpr int maxComponents = 1000;
    // The bytes of pixels a form may make the program hold. The reader counts the pictures it
    // decodes (and their double sizes); a caller that knows what else the form's controls
    // draw counts that against the same budget.
    static constexpr qint64 maxPixelBytes = qint64(256) * 1024 * 1024;

    // Where each object of a form begins: the line and column of its 'object'.
    struct Place {
        int line = 0;
        int column = 0;
    };
    using Places = QHash<const QObject*, Place>;

    // Applies a form to an existing root, whose class name must match the form's first object.
    // `places`, when given, receives where each object the form names begins.
    static void readInto(QObject* root, const QByteArray& text, const QString& fileName,
                         Places* places = nullptr);
    // Creates the root by class name, owned by `owner`, and applies the form to it.
    static QObject* read(const QByteArray& text, const QString& fileName, QObject* owner);
};
