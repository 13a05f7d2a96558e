#pragma once

#include "FormValueSetter.h"
#include "PublishedProperties.h"

#include <QByteArray>
#include <QMetaProperty>
#include <QString>
#include <QVariant>
#include <optional>

namespace formio {

// A property's value as a form writes it: its text, nothing (nil, or an empty picture), or the
// reason it cannot be written.
struct FormText {
    enum State { Value, Empty, Problem };
    State state = Problem;
    QByteArray text; // string lists: one quoted string per line
    QString problem; // why the value cannot be written
    QVariant raw;    // values of types the form cannot hold compare as they are

    static FormText value(QByteArray text);
    static FormText empty();
    static FormText unwritable(const QString& why);
    // Whether two values of a property of `kind` write the same.
    bool sameAs(const FormText& other, PropertyKind kind) const;
};

// A form's value for one property, as the reader of the property's kind sees it.
struct FormRead {
    FormValueSetter& setter;
    const PropertyTarget& target;
    const TFormLexer::Token& nameToken;
    const FormValue& value;
    QString name; // the property's name as the form writes it

    const TFormLexer::Token& at() const { return value.token; }
    [[noreturn]] void fail(const TFormLexer::Token& where, const QString& message) const;
    // Writes `v` to the property; a value the property refuses fails at the value.
    void set(const QVariant& v) const;
};

// How one kind of published property is read from a form and written to one, side by side:
// each kind has one entry, so a new kind is added in one place.
struct PropertyCodec {
    PropertyKind kind;
    // Checks the form's value against the property and sets it, or hands back the component
    // reference or event binding to resolve once the whole form is read.
    std::optional<PendingLink> (*read)(const FormRead& read);
    // The property's value `v` as the form writes it. `root` is the form the value belongs
    // to: references and events name things in it.
    FormText (*write)(const QMetaProperty& property, const QVariant& v, const QObject* root);
};

const PropertyCodec& codecOf(PropertyKind kind);

// A name the reader takes for a component: not "nil", which means no component.
bool isComponentName(const QString& name);

} // namespace formio
