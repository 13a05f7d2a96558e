#include "FormValueSetter.h"

#include "PropertyCodec.h"
#include "TFormReader.h"
#include "TPicture.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <memory>

namespace formio {

namespace {

using Token = TFormLexer::Token;

QString latin(const QByteArray& text) {
    return QString::fromLatin1(text);
}

} // namespace

// The lexer is held by reference and must outlive the setter. The file name also fixes the folder
// that relative picture names start from.
FormValueSetter::FormValueSetter(const TFormLexer& lexer, const QString& fileName)
    : m_lexer(lexer), m_fileName(fileName) {}

void FormValueSetter::write(const PropertyTarget& target, const Token& name, const Token& at,
                            const QVariant& value) const {
    if (!target.property.write(target.holder, value))
        m_lexer.fail(at, tr("cannot set '%1'").arg(latin(name.text)));
}

std::optional<PendingLink> FormValueSetter::apply(const PropertyTarget& target,
                                                  const Token& nameToken, const FormValue& value) {
    const QString name = latin(nameToken.text);
    if (target.kind == PropertyKind::Unsupported)
        m_lexer.fail(nameToken, tr("property '%1' has a type that forms cannot hold").arg(name));
    // A read-only picture property is let through because loadPicture can fill the picture object
    // it already holds.
    if (!target.property.isWritable() && target.kind != PropertyKind::Picture)
        m_lexer.fail(nameToken, tr("property '%1' is read-only").arg(name));
    return codecOf(target.kind).read(FormRead{*this, target, nameToken, value, name});
}

void FormValueSetter::fail(const Token& at, const QString& message) const {
    m_lexer.fail(at, message);
}

namespace {

// Whether the real path `file` lies in the real folder `folder` or below it.
bool liesIn(const QString& file, const QString& folder) {
    // The closing slash makes whole folder names match: with folder "/forms", "/forms2/a.png" is
    // refused. The root folder "/" already ends in one.
    const QString prefix = folder.endsWith(u'/') ? folder : folder + u'/';
    return file.startsWith(prefix);
}

} // namespace

void FormValueSetter::loadPicture(const PropertyTarget& target, const Token& nameToken,
                                  const Token& at, const QString& pictureName) {
    for (const QChar c : pictureName) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            m_lexer.fail(at, tr("control character in a picture name"));
    }
    if (pictureName.isEmpty())
        m_lexer.fail(at, tr("empty picture name"));
    const bool resource = pictureName.startsWith(QLatin1String(":/"));
    const QString path = resource ? pictureName.mid(2) : pictureName;
    if (!resource &&
        (pictureName.startsWith(QLatin1Char('/')) || pictureName.startsWith(QLatin1Char('\\')) ||
         pictureName.contains(QLatin1Char(':')) || QDir::isAbsolutePath(pictureName)))
        m_lexer.fail(at, tr("picture '%1' must be a resource (\":/...\") or a "
                            "file name relative to the form's folder")
                             .arg(pictureName));
    // Either slash separates folders. A plain split: a regular expression here would bring in
    // the regular-expression engine at start-up for nothing else.
    QString folders = path;
    folders.replace(QLatin1Char('\\'), QLatin1Char('/'));
    for (const QStringView part : QStringView(folders).split(QLatin1Char('/'))) {
        if (part == QLatin1String(".."))
            m_lexer.fail(at, tr("picture '%1' must not leave the form's folder").arg(pictureName));
    }
    QString file = pictureName;
    if (!resource) {
        // The name stays inside the folder; a link on the way may still lead out of it.
        if (m_folder.isEmpty())
            m_folder = QFileInfo(QFileInfo(m_fileName).absolutePath()).canonicalFilePath();
        const QFileInfo named(QDir(QFileInfo(m_fileName).absolutePath()).filePath(pictureName));
        file = named.canonicalFilePath();
        if (file.isEmpty() || !QFileInfo(file).isFile())
            m_lexer.fail(at,
                         tr("cannot load picture '%1': expected a regular file").arg(pictureName));
        if (m_folder.isEmpty() || !liesIn(file, m_folder))
            m_lexer.fail(at, tr("picture '%1' leads out of the form's folder "
                                "through a link")
                                 .arg(pictureName));
    }
    TPicture loaded;
    loaded.Assign(&decoded(at, pictureName, file));
    // Keep the name as the form gives it, so that the form can be written back.
    loaded.setSource(pictureName);
    if (target.property.isWritable()) {
        write(target, nameToken, at, QVariant::fromValue(&loaded));
    } else {
        auto* held = qobject_cast<TPicture*>(target.property.read(target.holder).value<QObject*>());
        if (!held)
            m_lexer.fail(nameToken,
                         tr("property '%1' holds no picture").arg(latin(nameToken.text)));
        held->Assign(&loaded);
    }
}

const TPicture& FormValueSetter::decoded(const Token& at, const QString& pictureName,
                                         const QString& file) {
    if (const TPicture* known = m_pictures.value(file))
        return *known;
    const auto overBudget = [&](qint64 bytes) {
        if (m_pixelBytes + bytes > TFormReader::maxPixelBytes)
            m_lexer.fail(at, tr("picture '%1': the form's pictures would hold %2 MiB "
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
    // The first few files whose header gives a size are decoded on other threads while the
    // rest of the form is read; finishPictures() waits for them.
    const bool decodeLater = !size.isEmpty() && m_decodingLater.size() < maxDecodingLater;
    if (!picture->LoadFromFile(file, m_folder, decodeLater ? size : QSize()))
        m_lexer.fail(at, tr("cannot load picture '%1'").arg(pictureName));
    if (decodeLater)
        m_decodingLater.append({picture.get(), at, pictureName});
    // The double size is decoded only on a high-density screen, but then it is held too.
    const qint64 held =
        qint64(picture->Width()) * picture->Height() * 4 * (picture->hasDoubleSize() ? 5 : 1);
    overBudget(held);
    m_pixelBytes += held;
    return *m_pictures.insert(file, picture.release()).value();
}

void FormValueSetter::finishPictures() {
    for (const DecodingLater& later : std::as_const(m_decodingLater)) {
        if (!later.picture->finishDecoding())
            m_lexer.fail(later.at, tr("cannot load picture '%1'").arg(later.pictureName));
    }
    m_decodingLater.clear();
}

FormValueSetter::~FormValueSetter() {
    qDeleteAll(m_pictures);
}

} // namespace formio
