#include "FormValueSetter.h"

#include "TColor.h"
#include "TEvent.h"
#include "TFormReader.h"
#include "TPicture.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QStringList>
#include <memory>

namespace formio {

namespace {

using Token = TFormLexer::Token;

QString latin(const QByteArray& text) {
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

} // namespace

FormValueSetter::FormValueSetter(const TFormLexer& lexer, const QString& fileName)
    : m_lexer(lexer), m_fileName(fileName) {}

void FormValueSetter::write(const PropertyTarget& target, const Token& name, const Token& at,
                            const QVariant& value) const {
    if (!target.property.write(target.holder, value))
        m_lexer.fail(at, QStringLiteral("cannot set '%1'").arg(latin(name.text)));
}

std::optional<PendingLink> FormValueSetter::apply(const PropertyTarget& target,
                                                  const Token& nameToken, const FormValue& value) {
    const QString name = latin(nameToken.text);
    const Token& at = value.token;
    const QMetaProperty& property = target.property;
    if (target.kind == PropertyKind::Unsupported)
        m_lexer.fail(nameToken,
                     QStringLiteral("property '%1' has a type that forms cannot hold").arg(name));
    if (!property.isWritable() && target.kind != PropertyKind::Picture)
        m_lexer.fail(nameToken, QStringLiteral("property '%1' is read-only").arg(name));

    switch (target.kind) {
    case PropertyKind::Integer: {
        if (value.type != FormValue::Integer)
            m_lexer.fail(at, QStringLiteral("expected an integer for '%1'").arg(name));
        IntegerRange range;
        integerRange(property.metaType().id(), &range);
        write(target, nameToken, at, integerVariant(at, range, name, property.metaType()));
        break;
    }
    case PropertyKind::Boolean: {
        const bool isTrue = value.type == FormValue::Name && at.isWord("True");
        if (!isTrue && !(value.type == FormValue::Name && at.isWord("False")))
            m_lexer.fail(at, QStringLiteral("expected True or False for '%1'").arg(name));
        write(target, nameToken, at, QVariant(isTrue));
        break;
    }
    case PropertyKind::String:
        if (value.type != FormValue::String)
            m_lexer.fail(at, QStringLiteral("expected a string for '%1'").arg(name));
        write(target, nameToken, at, QVariant(value.string));
        break;
    case PropertyKind::StringList:
        if (value.type != FormValue::List)
            m_lexer.fail(
                at, QStringLiteral("expected a list of strings in parentheses for '%1'").arg(name));
        write(target, nameToken, at, QVariant(value.list));
        break;
    case PropertyKind::Enumeration: {
        const QMetaEnum meta = enumeratorOf(property);
        const int key = value.type == FormValue::Name ? enumKey(meta, at.text) : -1;
        if (key < 0)
            m_lexer.fail(at,
                         QStringLiteral("expected one of %1 for '%2'").arg(enumKeys(meta), name));
        write(target, nameToken, at, packEnum(property.metaType(), meta.value(key)));
        break;
    }
    case PropertyKind::Set: {
        const QMetaEnum meta = enumeratorOf(property);
        if (value.type != FormValue::Set)
            m_lexer.fail(at, QStringLiteral("expected a set such as [%1] for '%2'")
                                 .arg(QLatin1String(meta.keyCount() ? meta.key(0) : ""), name));
        qint64 bits = 0;
        QList<int> seen;
        for (const Token& item : value.items) {
            const int key = enumKey(meta, item.text);
            if (key < 0)
                m_lexer.fail(item, QStringLiteral("expected one of %1 in the set for '%2'")
                                       .arg(enumKeys(meta), name));
            if (seen.contains(key))
                m_lexer.fail(item,
                             QStringLiteral("'%1' appears twice in the set").arg(latin(item.text)));
            seen.append(key);
            bits |= meta.value(key);
        }
        write(target, nameToken, at, packEnum(property.metaType(), bits));
        break;
    }
    case PropertyKind::Color: {
        platform::TColor color;
        if (value.type == FormValue::Name) {
            if (!platform::colorFromName(latin(at.text), &color))
                m_lexer.fail(at, QStringLiteral("unknown colour '%1'").arg(latin(at.text)));
        } else if (value.type == FormValue::Integer) {
            if (at.overflow || at.negative || at.magnitude > 0xFFFFFFFFu ||
                !platform::TColor(std::uint32_t(at.magnitude)).isStreamable())
                m_lexer.fail(at, QStringLiteral("colour out of range for '%1' (0 to $00FFFFFF, "
                                                "or a system colour $80000000 to $800000FF)")
                                     .arg(name));
            color = platform::TColor(std::uint32_t(at.magnitude));
        } else {
            m_lexer.fail(at, QStringLiteral("expected a colour name or number for '%1'").arg(name));
        }
        write(target, nameToken, at, QVariant::fromValue(color));
        break;
    }
    case PropertyKind::Event:
    case PropertyKind::Reference: {
        const bool event = target.kind == PropertyKind::Event;
        if (value.type != FormValue::Name || at.text.contains('.'))
            m_lexer.fail(at, event
                                 ? QStringLiteral("expected the name of an event handler "
                                                  "for '%1'")
                                       .arg(name)
                                 : QStringLiteral("expected a component name for '%1'").arg(name));
        if (at.isWord("nil")) {
            write(target, nameToken, at,
                  event ? QVariant::fromValue(TEvent()) : QVariant(property.metaType(), nullptr));
            break;
        }
        PendingLink link;
        link.holder = target.holder;
        link.property = property;
        link.path = nameToken.text;
        link.token = at;
        link.event = event;
        if (event)
            link.handlerType = handlerType(property);
        return link;
    }
    case PropertyKind::Picture:
        if (value.type != FormValue::String)
            m_lexer.fail(
                at, QStringLiteral("expected a picture's file name in quotes for '%1'").arg(name));
        loadPicture(target, nameToken, at, value.string);
        break;
    case PropertyKind::SubObject:
    case PropertyKind::Unsupported:
        break;
    }
    return std::nullopt;
}

QVariant FormValueSetter::integerVariant(const Token& at, const IntegerRange& range,
                                         const QString& name, QMetaType type) const {
    bool fits = !at.overflow;
    if (fits && at.negative && at.magnitude != 0)
        fits = range.isSigned && at.magnitude <= quint64(-(range.min + 1)) + 1;
    else if (fits)
        fits = at.magnitude <= range.max;
    if (!fits)
        m_lexer.fail(at, QStringLiteral("number out of range for '%1' (%2 to %3)")
                             .arg(name)
                             .arg(range.min)
                             .arg(range.max));
    QVariant variant =
        at.negative ? QVariant(qlonglong(0 - at.magnitude)) : QVariant(qulonglong(at.magnitude));
    variant.convert(type);
    return variant;
}

namespace {

// Whether the real path `file` lies in the real folder `folder` or below it.
bool liesIn(const QString& file, const QString& folder) {
    const QString prefix = folder.endsWith(u'/') ? folder : folder + u'/';
    return file.startsWith(prefix);
}

} // namespace

void FormValueSetter::loadPicture(const PropertyTarget& target, const Token& nameToken,
                                  const Token& at, const QString& pictureName) {
    for (const QChar c : pictureName) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            m_lexer.fail(at, QStringLiteral("control character in a picture name"));
    }
    if (pictureName.isEmpty())
        m_lexer.fail(at, QStringLiteral("empty picture name"));
    const bool resource = pictureName.startsWith(QLatin1String(":/"));
    const QString path = resource ? pictureName.mid(2) : pictureName;
    if (!resource &&
        (pictureName.startsWith(QLatin1Char('/')) || pictureName.startsWith(QLatin1Char('\\')) ||
         pictureName.contains(QLatin1Char(':')) || QDir::isAbsolutePath(pictureName)))
        m_lexer.fail(at, QStringLiteral("picture '%1' must be a resource (\":/...\") or a "
                                        "file name relative to the form's folder")
                             .arg(pictureName));
    // Either slash separates folders. A plain split: a regular expression here would bring in
    // the regular-expression engine at start-up for nothing else.
    QString folders = path;
    folders.replace(QLatin1Char('\\'), QLatin1Char('/'));
    for (const QStringView part : QStringView(folders).split(QLatin1Char('/'))) {
        if (part == QLatin1String(".."))
            m_lexer.fail(
                at,
                QStringLiteral("picture '%1' must not leave the form's folder").arg(pictureName));
    }
    QString file = pictureName;
    if (!resource) {
        // The name stays inside the folder; a link on the way may still lead out of it.
        if (m_folder.isEmpty())
            m_folder = QFileInfo(QFileInfo(m_fileName).absolutePath()).canonicalFilePath();
        const QFileInfo named(QDir(QFileInfo(m_fileName).absolutePath()).filePath(pictureName));
        file = named.canonicalFilePath();
        if (file.isEmpty() || !QFileInfo(file).isFile())
            m_lexer.fail(at, QStringLiteral("cannot load picture '%1': expected a regular file")
                                 .arg(pictureName));
        if (m_folder.isEmpty() || !liesIn(file, m_folder))
            m_lexer.fail(at, QStringLiteral("picture '%1' leads out of the form's folder "
                                            "through a link")
                                 .arg(pictureName));
    }
    TPicture loaded;
    loaded.Assign(&decoded(at, pictureName, file));
    // Keep the name as the form gives it, so that the form can be written back.
    loaded.setGraphic(loaded.graphic(), pictureName);
    if (target.property.isWritable()) {
        write(target, nameToken, at, QVariant::fromValue(&loaded));
    } else {
        auto* held = qobject_cast<TPicture*>(target.property.read(target.holder).value<QObject*>());
        if (!held)
            m_lexer.fail(
                nameToken,
                QStringLiteral("property '%1' holds no picture").arg(latin(nameToken.text)));
        held->Assign(&loaded);
    }
}

const TPicture& FormValueSetter::decoded(const Token& at, const QString& pictureName,
                                         const QString& file) {
    if (const TPicture* known = m_pictures.value(file))
        return *known;
    const auto overBudget = [&](qint64 bytes) {
        if (m_pixelBytes + bytes > TFormReader::maxPixelBytes)
            m_lexer.fail(at, QStringLiteral("picture '%1': the form's pictures would hold %2 MiB "
                                            "of pixels; at most %3 MiB")
                                 .arg(pictureName)
                                 .arg((m_pixelBytes + bytes) >> 20)
                                 .arg(TFormReader::maxPixelBytes >> 20));
    };
    // What decoding would allocate, from the header, before anything is decoded.
    const QSize size = QImageReader(file).size();
    const qint64 bytes = size.isValid() ? qint64(size.width()) * size.height() * 4 : 0;
    overBudget(bytes);
    auto picture = std::make_unique<TPicture>();
    if (!picture->LoadFromFile(file, m_folder))
        m_lexer.fail(at, QStringLiteral("cannot load picture '%1'").arg(pictureName));
    // The double size is decoded only on a high-density screen, but then it is held too.
    const qint64 held =
        qint64(picture->Width()) * picture->Height() * 4 * (picture->hasDoubleSize() ? 5 : 1);
    overBudget(held);
    m_pixelBytes += held;
    return *m_pictures.insert(file, picture.release()).value();
}

FormValueSetter::~FormValueSetter() {
    qDeleteAll(m_pictures);
}

} // namespace formio
