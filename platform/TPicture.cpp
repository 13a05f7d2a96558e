/*
 * Holds an image and, optionally, the same picture at twice the size, which can wait to be decoded
 * until it is first asked for. LoadFromFile checks the larger file's header and notes its name;
 * doubleSize later turns that name into pixels. The setters, Assign and LoadFromFile all end in
 * the private assign, which replaces the contents and emits changed. Pictures copied with Assign
 * share the double size, so one decoding serves them all.
 */
#include "TPicture.h"

#include <QFileInfo>
#include <QImageReader>

#include <utility>

namespace {

void warnUnreadable(const QString& doubleName) {
    qWarning("%s: cannot read this picture; the picture is drawn enlarged instead",
             qPrintable(doubleName));
}

} // namespace

const QImage& TPicture::doubleSize() const {
    static const QImage none;
    if (!m_double)
        return none;
    if (!m_double->file.isEmpty()) {
        // The name is cleared before the read, so a damaged file is tried and warned about once;
        // after that hasDoubleSize turns false.
        const QString file = std::exchange(m_double->file, QString());
        QImage decoded;
        // The header said twice the size; the pixels may still be damaged.
        if (decoded.load(file) && decoded.size() == m_graphic.size() * 2) {
            m_double->image = decoded.convertToFormat(QImage::Format_RGB32);
            // At ratio 2 an image of 32 x 32 pixels is drawn over 16 x 16 logical units, the area
            // of the normal one.
            m_double->image.setDevicePixelRatio(2.0);
        } else {
            warnUnreadable(file);
        }
    }
    return m_double->image;
}

bool TPicture::hasDoubleSize() const {
    return m_double && (!m_double->file.isEmpty() || !m_double->image.isNull());
}

void TPicture::setGraphic(const QImage& image, const QString& source) {
    // The same pixels under a new source keep their double size; a null image drops it.
    const bool same = !image.isNull() && image.cacheKey() == m_graphic.cacheKey();
    assign(image, source, same ? m_double : nullptr);
}

void TPicture::setGraphic(const QImage& image, const QString& source, const QImage& doubleSize) {
    std::shared_ptr<DoubleSize> twice;
    // Both sides must be exactly twice as long: 16 x 16 takes 32 x 32, and another size is dropped
    // without a warning.
    if (!image.isNull() && doubleSize.size() == image.size() * 2) {
        twice = std::make_shared<DoubleSize>(DoubleSize{QString(), doubleSize});
        twice->image.setDevicePixelRatio(2.0);
    }
    assign(image, source, std::move(twice));
}

void TPicture::Assign(const TPicture* other) {
    if (other)
        assign(other->m_graphic, other->m_source, other->m_double);
    else
        assign(QImage(), QString(), nullptr);
}

void TPicture::assign(const QImage& image, const QString& source,
                      std::shared_ptr<DoubleSize> doubleSize) {
    // Copies first: the arguments may be this picture's own members.
    QImage graphic = image;
    QString name = source;
    m_graphic = std::move(graphic);
    m_source = std::move(name);
    m_double = std::move(doubleSize);
    emit changed(this);
}

bool TPicture::LoadFromFile(const QString& name, const QString& folder) {
    QImage image;
    // A failure here leaves the old picture in place and emits nothing, while trouble with the
    // double size only warns.
    if (!image.load(name))
        return false;
    image = image.convertToFormat(QImage::Format_RGB32);
    // Only the double size's header is read now, for its size. A pipe or a device in its
    // place would block the reader, and a link must not lead out of the folder.
    const QString doubleName = doubleSizeName(name);
    std::shared_ptr<DoubleSize> pending;
    const QFileInfo doubleFile(doubleName);
    const bool resource = doubleName.startsWith(QLatin1String(":/"));
    if (!doubleName.isEmpty() && doubleFile.exists()) {
        const QString real = doubleFile.canonicalFilePath();
        // The closing slash keeps /forms/app from matching /forms/app2/a.png. The real path has
        // its links resolved, so the folder must be given in canonical form to match.
        const QString prefix = folder.endsWith(u'/') ? folder : folder + u'/';
        QImageReader reader(doubleName);
        QSize size;
        if (!doubleFile.isFile() || (!resource && !folder.isEmpty() && !real.startsWith(prefix)))
            qWarning("%s: not a regular file in the picture's folder; the picture is drawn "
                     "enlarged instead",
                     qPrintable(doubleName));
        else if (size = reader.size(); !reader.canRead() || !size.isValid())
            warnUnreadable(doubleName);
        else if (size != image.size() * 2)
            qWarning("%s: %d x %d pixels, expected %d x %d (twice %s); the picture is drawn "
                     "enlarged instead",
                     qPrintable(doubleName), size.width(), size.height(), image.width() * 2,
                     image.height() * 2, qPrintable(name));
        else
            pending = std::make_shared<DoubleSize>(DoubleSize{doubleName, QImage()});
    }
    assign(image, name, std::move(pending));
    return true;
}

QString TPicture::doubleSizeName(const QString& name) {
    const qsizetype dot = name.lastIndexOf(u'.');
    const qsizetype slash = name.lastIndexOf(u'/');
    if (dot <= 0 || dot < slash)
        return QString();
    return name.left(dot) + QStringLiteral("@2x") + name.mid(dot);
}
