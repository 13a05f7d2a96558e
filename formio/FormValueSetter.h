#pragma once

#include "PublishedProperties.h"
#include "TFormLexer.h"

#include <QCoreApplication>
#include <QHash>
#include <QList>
#include <QMetaProperty>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <optional>

class TPicture;

namespace formio {

// A value as a form writes it, before it meets the type of its property.
struct FormValue {
    enum Type { Integer, String, Name, Set, List };
    Type type = Integer;
    TFormLexer::Token token; // the first token: the position, and the integer or name itself
    QString string;
    QList<TFormLexer::Token> items;
    QStringList list;
};

// The property a form names: the object that holds it (a sub-object for a dotted name such
// as "Font.Name"), the property and the kind of value it takes.
struct PropertyTarget {
    QObject* holder = nullptr;
    QMetaProperty property;
    PropertyKind kind = PropertyKind::Unsupported;
};

// A component reference or event binding, resolved once the whole form has been read.
struct PendingLink {
    QPointer<QObject> holder;
    QMetaProperty property;
    QByteArray path;
    TFormLexer::Token token;
    bool event = false;
    QByteArray handlerType; // of an event
    QObject* target = nullptr;
    QByteArray method;
};

// Sets a published property from the value a form gives it, checked against the property's
// type: integers within their type's range, enumeration and set members by name, colours by
// name or number, strings, string lists and pictures, each kind by its PropertyCodec. A value that
// does not fit fails through the lexer, naming its place. Component references and event bindings
// are not set here but handed back, to be resolved once the whole form is read. Pictures are loaded
// only from Qt resources (":/...") or from regular files whose real path lies in the form file's
// folder or below it; each file is decoded once, and all of them together within
// TFormReader::maxPixelBytes.
class FormValueSetter {
    Q_DECLARE_TR_FUNCTIONS(TFormReader)
public:
    FormValueSetter(const TFormLexer& lexer, const QString& fileName);
    ~FormValueSetter();

    // Sets `target` to `value`, or returns the link to resolve later.
    std::optional<PendingLink> apply(const PropertyTarget& target,
                                     const TFormLexer::Token& nameToken, const FormValue& value);
    // Writes the property; a value the property refuses fails at `at`.
    void write(const PropertyTarget& target, const TFormLexer::Token& name,
               const TFormLexer::Token& at, const QVariant& value) const;
    // Loads the picture the form names into the property, or fails at `at`.
    void loadPicture(const PropertyTarget& target, const TFormLexer::Token& nameToken,
                     const TFormLexer::Token& at, const QString& pictureName);
    // Waits for the pictures still being decoded; one that cannot be fails at its place.
    void finishPictures();
    // Fails through the lexer, naming the place.
    [[noreturn]] void fail(const TFormLexer::Token& at, const QString& message) const;

private:
    // The picture of `file` (a resource, or a file checked to lie in the form's folder),
    // decoded the first time it is asked for.
    const TPicture& decoded(const TFormLexer::Token& at, const QString& pictureName,
                            const QString& file);

    const TFormLexer& m_lexer;
    QString m_fileName;
    QString m_folder; // the form file's folder, links resolved; empty until a picture needs it
    // A picture whose pixels are decoded while the form is read, and where the form names it.
    struct DecodingLater {
        const TPicture* picture;
        TFormLexer::Token at;
        QString pictureName;
    };
    static constexpr qsizetype maxDecodingLater = 4;

    QHash<QString, TPicture*> m_pictures; // by real path or resource name
    QList<DecodingLater> m_decodingLater;
    qint64 m_pixelBytes = 0; // held by the decoded pictures
};

} // namespace formio
