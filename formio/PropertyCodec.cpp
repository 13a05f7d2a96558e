/*
 * Converts property values to and from their text in a form, with one read and one write function
 * for each kind, found through codecOf. A read function checks the value's syntax and range, then
 * sets the property through the FormValueSetter; only names of components and event handlers come
 * back as a PendingLink. A write function touches no object: it returns a FormText that holds the
 * text, says the value is empty, or explains why it cannot be written. The writers refuse values
 * whose text the readers would reject or take for something else, so the two halves must change
 * together.
 */
#include "PropertyCodec.h"

#include "Component.h"
#include "TColor.h"
#include "TEvent.h"
#include "TPicture.h"

#include <QCoreApplication>
#include <QMetaEnum>
#include <QStringList>
#include <array>

namespace formio {

FormText FormText::value(QByteArray text) {
    FormText t;
    t.state = Value;
    t.text = std::move(text);
    return t;
}

FormText FormText::empty() {
    FormText t;
    t.state = Empty;
    return t;
}

// The caller gets the reason as data instead of an exception, so it can decide what to do about
// the property.
FormText FormText::unwritable(const QString& why) {
    FormText t;
    t.problem = why;
    return t;
}

// Unsupported kinds have no text, so their raw values are compared. For the other kinds a value
// with a problem equals nothing, not even itself, because there is no text to prove two such
// values alike.
bool FormText::sameAs(const FormText& other, PropertyKind kind) const {
    if (kind == PropertyKind::Unsupported)
        return raw == other.raw;
    return state == other.state && state != Problem && text == other.text;
}

void FormRead::fail(const TFormLexer::Token& where, const QString& message) const {
    setter.fail(where, message);
}

// The name token serves the error message's wording and the value's token its position, so a
// refused value is reported where it stands.
void FormRead::set(const QVariant& v) const {
    setter.write(target, nameToken, at(), v);
}

// Accepts ASCII letters, digits and underscores, with no digit first: "Button1" passes, "1Button"
// does not. "nil" is refused in any case, since the reader takes it as no component at all.
bool isComponentName(const QString& name) {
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

namespace {

using Token = TFormLexer::Token;
using Kind = PropertyKind;

QString latin(const char* text) {
    return QString::fromLatin1(text);
}

// The index of the key, compared without regard to case; -1 if there is none.
int enumKey(const QMetaEnum& meta, const QByteArray& key) {
    for (int i = 0; i < meta.keyCount(); ++i) {
        if (qstricmp(meta.key(i), key.constData()) == 0)
            return i;
    }
    return -1;
}

QString enumKeys(const QMetaEnum& meta) {
    QStringList keys;
    for (int i = 0; i < meta.keyCount(); ++i)
        keys.append(QLatin1String(meta.key(i)));
    return keys.join(QStringLiteral(", "));
}

// Leaves out both ranges of control characters, DEL and single surrogates, which UTF-8 cannot
// carry.
bool isPlain(char16_t c) {
    return c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0) && !QChar::isSurrogate(c);
}

// Printable runs in quotes ('' for a quote), everything else as #nnn character codes.
QByteArray quoted(const QString& s) {
    QByteArray out;
    bool open = false;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t c = s[i].unicode();
        // A proper surrogate pair is one character and is written as UTF-8 in one piece. A lone
        // half, such as 0xD83D, becomes the code #55357 and so survives the round trip.
        const bool pair = QChar::isHighSurrogate(c) && i + 1 < s.size() &&
                          QChar::isLowSurrogate(s[i + 1].unicode());
        // The quotes open and close as the runs change: a'b, a tab and c come out as 'a''b'#9'c'.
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
    // An empty string still needs a pair of quotes, or the property would have no value in the
    // text.
    return out.isEmpty() ? QByteArray("''") : out;
}

// Integer

std::optional<PendingLink> readInteger(const FormRead& r) {
    const Token& at = r.at();
    if (r.value.type != FormValue::Integer)
        r.fail(
            at,
            QCoreApplication::translate("TFormReader", "expected an integer for '%1'").arg(r.name));
    IntegerRange range;
    integerRange(r.target.property.metaType().id(), &range);
    bool fits = !at.overflow;
    // The lexer gives sign and magnitude apart. For a minimum of -2147483648 the limit is -(min +
    // 1) + 1 = 2147483648; adding 1 before negating keeps the lowest 64-bit value from
    // overflowing. A negative zero takes the other branch and fits any type.
    if (fits && at.negative && at.magnitude != 0)
        fits = range.isSigned && at.magnitude <= quint64(-(range.min + 1)) + 1;
    else if (fits)
        fits = at.magnitude <= range.max;
    if (!fits)
        r.fail(at,
               QCoreApplication::translate("TFormReader", "number out of range for '%1' (%2 to %3)")
                   .arg(r.name)
                   .arg(range.min)
                   .arg(range.max));
    // The subtraction is unsigned and wraps: magnitude 5 becomes 2^64 - 5, which converts to -5.
    // This also works for the lowest 64-bit value, whose magnitude has no positive signed form.
    QVariant variant =
        at.negative ? QVariant(qlonglong(0 - at.magnitude)) : QVariant(qulonglong(at.magnitude));
    // The range check above must come first, as this narrows the value to the property's own
    // integer type.
    variant.convert(r.target.property.metaType());
    r.set(variant);
    return std::nullopt;
}

FormText writeInteger(const QMetaProperty& property, const QVariant& v, const QObject*) {
    IntegerRange range;
    integerRange(property.metaType().id(), &range);
    // Signedness picks the conversion, so that large unsigned 64-bit values are not written as
    // negative numbers.
    return FormText::value(range.isSigned ? QByteArray::number(v.toLongLong())
                                          : QByteArray::number(v.toULongLong()));
}

// Boolean

std::optional<PendingLink> readBoolean(const FormRead& r) {
    const bool isName = r.value.type == FormValue::Name;
    const bool isTrue = isName && r.at().isWord("True");
    if (!isTrue && !(isName && r.at().isWord("False")))
        r.fail(r.at(), QCoreApplication::translate("TFormReader", "expected True or False for '%1'")
                           .arg(r.name));
    r.set(QVariant(isTrue));
    return std::nullopt;
}

FormText writeBoolean(const QMetaProperty&, const QVariant& v, const QObject*) {
    return FormText::value(v.toBool() ? "True" : "False");
}

// String

std::optional<PendingLink> readString(const FormRead& r) {
    if (r.value.type != FormValue::String)
        r.fail(
            r.at(),
            QCoreApplication::translate("TFormReader", "expected a string for '%1'").arg(r.name));
    r.set(QVariant(r.value.string));
    return std::nullopt;
}

FormText writeString(const QMetaProperty&, const QVariant& v, const QObject*) {
    return FormText::value(quoted(v.toString()));
}

// String list

std::optional<PendingLink> readStringList(const FormRead& r) {
    if (r.value.type != FormValue::List)
        r.fail(r.at(), QCoreApplication::translate(
                           "TFormReader", "expected a list of strings in parentheses for '%1'")
                           .arg(r.name));
    r.set(QVariant(r.value.list));
    return std::nullopt;
}

FormText writeStringList(const QMetaProperty&, const QVariant& v, const QObject*) {
    QList<QByteArray> items;
    for (const QString& s : v.toStringList())
        items.append(quoted(s));
    // One quoted string to a line, without the parentheses that the reader expects around a list;
    // whoever writes the text out has to add them. An empty list gives empty text, still in the
    // Value state.
    return FormText::value(items.join('\n'));
}

// Enumeration

std::optional<PendingLink> readEnumeration(const FormRead& r) {
    const QMetaEnum meta = enumeratorOf(r.target.property);
    // A value that is not a name gets -1 as well, so both mistakes end in the message that lists
    // the valid names.
    const int key = r.value.type == FormValue::Name ? enumKey(meta, r.at().text) : -1;
    if (key < 0)
        r.fail(r.at(), QCoreApplication::translate("TFormReader", "expected one of %1 for '%2'")
                           .arg(enumKeys(meta), r.name));
    r.set(packEnum(r.target.property.metaType(), meta.value(key)));
    return std::nullopt;
}

FormText writeEnumeration(const QMetaProperty& property, const QVariant& v, const QObject*) {
    const QMetaEnum meta = enumeratorOf(property);
    const qint64 n = unpackEnum(v);
    // valueToKey takes an int. Without the comparison, 4294967297 would be cut down to 1 and
    // written under the name of member 1.
    const char* key = n == int(n) ? meta.valueToKey(int(n)) : nullptr;
    if (!key)
        return FormText::unwritable(
            QCoreApplication::translate("TFormReader", "%1 has no name in %2")
                .arg(n)
                .arg(latin(meta.name())));
    return FormText::value(key);
}

// Set

std::optional<PendingLink> readSet(const FormRead& r) {
    const QMetaEnum meta = enumeratorOf(r.target.property);
    if (r.value.type != FormValue::Set)
        r.fail(r.at(),
               QCoreApplication::translate("TFormReader", "expected a set such as [%1] for '%2'")
                   .arg(QLatin1String(meta.keyCount() ? meta.key(0) : ""), r.name));
    // An empty set leaves this at 0, which clears the property.
    qint64 bits = 0;
    QList<int> seen;
    for (const Token& item : r.value.items) {
        const int key = enumKey(meta, item.text);
        if (key < 0)
            r.fail(item, QCoreApplication::translate("TFormReader",
                                                     "expected one of %1 in the set for '%2'")
                             .arg(enumKeys(meta), r.name));
        // Repeats are found by member index, and enumKey ignores case, so the same name in another
        // spelling counts as a repeat. Two different names with the same value do not.
        if (seen.contains(key))
            r.fail(item, QCoreApplication::translate("TFormReader", "'%1' appears twice in the set")
                             .arg(QString::fromLatin1(item.text)));
        seen.append(key);
        bits |= meta.value(key);
    }
    r.set(packEnum(r.target.property.metaType(), bits));
    return std::nullopt;
}

FormText writeSet(const QMetaProperty& property, const QVariant& v, const QObject*) {
    const QMetaEnum meta = enumeratorOf(property);
    // Members are compared as 32-bit patterns. The mask drops the upper half, which a
    // sign-extended value would fill with ones.
    quint64 rest = quint64(unpackEnum(v)) & 0xFFFFFFFFu;
    QList<QByteArray> keys;
    for (int i = 0; i < meta.keyCount(); ++i) {
        const auto bit = quint64(uint(meta.value(i)));
        // Only members with exactly one bit are used: 4 & 3 is 0, but 6 & 5 is 4, so a combined
        // member is skipped. With members 1, 2 and 4, the value 5 is written as the names of 1 and
        // 4. Clearing each bit from the rest keeps a second name for it from being written too.
        if (bit != 0 && (bit & (bit - 1)) == 0 && (rest & bit)) {
            keys.append(meta.key(i));
            rest &= ~bit;
        }
    }
    // Bits left over would be lost without a trace when the form is read again, so the whole value
    // is refused.
    if (rest)
        return FormText::unwritable(QStringLiteral("bits 0x%1 have no name in %2")
                                        .arg(rest, 0, 16)
                                        .arg(latin(meta.name())));
    return FormText::value('[' + keys.join(", ") + ']');
}

// Colour

std::optional<PendingLink> readColor(const FormRead& r) {
    const Token& at = r.at();
    platform::TColor color;
    if (r.value.type == FormValue::Name) {
        if (!platform::colorFromName(QString::fromLatin1(at.text), &color))
            r.fail(at, QCoreApplication::translate("TFormReader", "unknown colour '%1'")
                           .arg(QString::fromLatin1(at.text)));
    } else if (r.value.type == FormValue::Integer) {
        // The size is tested before the cast to 32 bits, which would otherwise turn $100000000
        // into 0, a valid colour.
        if (at.overflow || at.negative || at.magnitude > 0xFFFFFFFFu ||
            !platform::TColor(std::uint32_t(at.magnitude)).isStreamable())
            r.fail(at, QCoreApplication::translate("TFormReader",
                                                   "colour out of range for '%1' (0 to $00FFFFFF, "
                                                   "or a system colour $80000000 to $800000FF)")
                           .arg(r.name));
        color = platform::TColor(std::uint32_t(at.magnitude));
    } else {
        r.fail(at, QCoreApplication::translate("TFormReader",
                                               "expected a colour name or number for '%1'")
                       .arg(r.name));
    }
    r.set(QVariant::fromValue(color));
    return std::nullopt;
}

FormText writeColor(const QMetaProperty&, const QVariant& v, const QObject*) {
    const auto color = v.value<platform::TColor>();
    const QString name = platform::colorName(color);
    if (!name.isEmpty())
        return FormText::value(name.toLatin1());
    // Eight digits with leading zeros: 0x12AB becomes $000012AB. The text is built before the
    // check because the error message shows it too.
    const QByteArray number =
        '$' + QByteArray::number(color.value, 16).toUpper().rightJustified(8, '0');
    if (!color.isStreamable())
        return FormText::unwritable(QStringLiteral("%1 is neither a colour nor a system colour")
                                        .arg(QLatin1String(number)));
    return FormText::value(number);
}

// Events and component references: a name, resolved once the whole form is read.

std::optional<PendingLink> readLink(const FormRead& r, bool event) {
    // Shared by events and component references, which differ only in wording, in their null value
    // and in the handler type. A dotted name is refused, since a link names something directly.
    const Token& at = r.at();
    if (r.value.type != FormValue::Name || at.text.contains('.'))
        r.fail(at, event ? QCoreApplication::translate(
                               "TFormReader", "expected the name of an event handler for '%1'")
                               .arg(r.name)
                         : QCoreApplication::translate("TFormReader",
                                                       "expected a component name for '%1'")
                               .arg(r.name));
    // There is nothing to look up for nil, so it is set at once: an empty TEvent, or a null
    // pointer of the property's own pointer type.
    if (at.isWord("nil")) {
        r.set(event ? QVariant::fromValue(TEvent())
                    : QVariant(r.target.property.metaType(), nullptr));
        return std::nullopt;
    }
    // The link carries all that the later step needs, including the token, so that a name that
    // cannot be resolved is still reported at its place in the form. The holder is a QPointer and
    // turns null if the object is destroyed before then.
    PendingLink link;
    link.holder = r.target.holder;
    link.property = r.target.property;
    link.path = r.nameToken.text;
    link.token = at;
    link.event = event;
    if (event)
        link.handlerType = handlerType(r.target.property);
    return link;
}

// Event

std::optional<PendingLink> readEvent(const FormRead& r) {
    return readLink(r, true);
}

FormText writeEvent(const QMetaProperty& property, const QVariant& v, const QObject* root) {
    const auto event = v.value<TEvent>();
    if (!event.receiver || event.method.isEmpty())
        return FormText::empty();
    const QString method = latin(event.method.constData());
    // A slot with this name exists in C++, but readLink would take its name as clearing the event.
    if (qstricmp(event.method.constData(), "nil") == 0)
        return FormText::unwritable(
            QCoreApplication::translate("TFormReader", "the handler '%1' would read as no handler")
                .arg(method));
    // The first lookup leaves the type empty and asks only whether the root has such a handler;
    // the second adds the event's type. Two steps allow two messages, one for a missing slot and
    // one for a slot that does not fit. In both, the name found must match the stored one exactly,
    // including case.
    QByteArray exact;
    if (event.receiver != root || !findHandler(root, event.method, {}, &exact) ||
        exact != event.method)
        return FormText::unwritable(
            QCoreApplication::translate("TFormReader",
                                        "the handler '%1' is not a public slot of the form's root")
                .arg(method));
    const QByteArray type = handlerType(property);
    if (!findHandler(root, event.method, type, &exact) || exact != event.method)
        return FormText::unwritable(
            QCoreApplication::translate(
                "TFormReader", "the handler '%1' does not fit the event: expected a public slot %2")
                .arg(method, QString::fromLatin1(handlerDeclaration(type, event.method))));
    return FormText::value(event.method);
}

// Picture: loaded by the setter, which checks where the file lies and what it costs.

std::optional<PendingLink> readPicture(const FormRead& r) {
    if (r.value.type != FormValue::String)
        r.fail(r.at(), QCoreApplication::translate(
                           "TFormReader", "expected a picture's file name in quotes for '%1'")
                           .arg(r.name));
    // The setter writes the property itself, so there is no call to set here and no link to hand
    // back.
    r.setter.loadPicture(r.target, r.nameToken, r.at(), r.value.string);
    return std::nullopt;
}

FormText writePicture(const QMetaProperty&, const QVariant& v, const QObject*) {
    auto* picture = qobject_cast<TPicture*>(v.value<QObject*>());
    if (!picture || !picture->hasGraphic())
        return FormText::empty();
    // A form stores only a picture's name, not its pixels, so a graphic without a source cannot be
    // written.
    if (picture->source().isEmpty())
        return FormText::unwritable(QStringLiteral("the picture has no file or resource name"));
    return FormText::value(quoted(picture->source()));
}

// Component reference

std::optional<PendingLink> readReference(const FormRead& r) {
    return readLink(r, false);
}

FormText writeReference(const QMetaProperty&, const QVariant& v, const QObject* root) {
    const QObject* target = v.value<QObject*>();
    if (!target)
        return FormText::empty();
    const QString name = target->objectName();
    // The root may refer to itself. Any other target must be owned by the root and be the very
    // object that a lookup by its name finds; if two components share a name, the one the lookup
    // misses is refused.
    if (target != root &&
        (platform::owner(target) != root || platform::findComponent(root, name) != target))
        return FormText::unwritable(QStringLiteral("it refers to an object outside the form"));
    // This check also guarantees plain ASCII, so the conversion to Latin-1 below loses nothing.
    if (!isComponentName(name))
        return FormText::unwritable(
            QStringLiteral("it refers to a component without a valid name ('%1')").arg(name));
    return FormText::value(name.toLatin1());
}

// Sub-objects are written property by property, and the reader never sets a value of a type
// it cannot hold: both refuse before they come here.

std::optional<PendingLink> readNothing(const FormRead&) {
    return std::nullopt;
}

FormText writeUnsupported(const QMetaProperty&, const QVariant& v, const QObject*) {
    FormText t = FormText::unwritable(QStringLiteral("its type cannot be written in a form"));
    // The raw value is kept so that sameAs can still tell whether such a property differs from
    // another.
    t.raw = v;
    return t;
}

// One entry for each kind, in the order of PropertyKind.
constexpr std::array<PropertyCodec, 12> codecs{{
    {Kind::Unsupported, readNothing, writeUnsupported},
    {Kind::Integer, readInteger, writeInteger},
    {Kind::Boolean, readBoolean, writeBoolean},
    {Kind::String, readString, writeString},
    {Kind::StringList, readStringList, writeStringList},
    {Kind::Enumeration, readEnumeration, writeEnumeration},
    {Kind::Set, readSet, writeSet},
    {Kind::Color, readColor, writeColor},
    {Kind::Event, readEvent, writeEvent},
    {Kind::Picture, readPicture, writePicture},
    {Kind::Reference, readReference, writeReference},
    {Kind::SubObject, readNothing, writeUnsupported},
}};

// Evaluated at compile time. It checks that each entry sits at its kind's number and that
// SubObject, the last entry, ends the table. A new kind therefore needs its entry at the matching
// place and a larger array size, and the last kind named here must be updated if SubObject is no
// longer last.
constexpr bool inKindOrder() {
    for (std::size_t i = 0; i < codecs.size(); ++i) {
        if (std::size_t(codecs[i].kind) != i)
            return false;
    }
    return std::size_t(Kind::SubObject) + 1 == codecs.size();
}
static_assert(inKindOrder(), "one entry for each kind, in the order of PropertyKind");

} // namespace

const PropertyCodec& codecOf(PropertyKind kind) {
    // The kind is the index, with no search and no bounds check, so it must be one of the
    // enumerators.
    return codecs[std::size_t(kind)];
}

} // namespace formio
