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
    if (m_doubleSizeFile.isEmpty())
        return m_doubleSize;
    const QString file = std::exchange(m_doubleSizeFile, QString());
    QImage decoded;
    // The header said twice the size; the pixels may still be damaged.
    if (!decoded.load(file) || decoded.size() != m_graphic.size() * 2) {
        warnUnreadable(file);
        return m_doubleSize;
    }
    m_doubleSize = decoded.convertToFormat(QImage::Format_RGB32);
    m_doubleSize.setDevicePixelRatio(2.0);
    return m_doubleSize;
}

void TPicture::setGraphic(const QImage& image, const QString& source) {
    const bool same = !image.isNull() && image.cacheKey() == m_graphic.cacheKey();
    if (same)
        assign(image, source, m_doubleSize, m_doubleSizeFile);
    else
        assign(image, source, QImage(), QString());
}

void TPicture::setGraphic(const QImage& image, const QString& source, const QImage& doubleSize) {
    assign(image, source, doubleSize, QString());
}

void TPicture::Assign(const TPicture* other) {
    if (other)
        assign(other->m_graphic, other->m_source, other->m_doubleSize, other->m_doubleSizeFile);
    else
        assign(QImage(), QString(), QImage(), QString());
}

void TPicture::assign(const QImage& image, const QString& source, const QImage& doubleSize,
                      const QString& doubleSizeFile) {
    // Copies first: the arguments may be this picture's own members.
    QImage twice = doubleSize.size() == image.size() * 2 ? doubleSize : QImage();
    QString file = doubleSizeFile;
    m_graphic = image;
    m_source = source;
    m_doubleSize = std::move(twice);
    m_doubleSizeFile = std::move(file);
    if (!m_doubleSize.isNull())
        m_doubleSize.setDevicePixelRatio(2.0);
    emit changed(this);
}

bool TPicture::LoadFromFile(const QString& name) {
    QImage image;
    if (!image.load(name))
        return false;
    image = image.convertToFormat(QImage::Format_RGB32);
    // Only the double size's header is read now, for its size.
    const QString doubleName = doubleSizeName(name);
    QString pendingDouble;
    if (!doubleName.isEmpty() && QFileInfo::exists(doubleName)) {
        QImageReader reader(doubleName);
        const QSize size = reader.size();
        if (!reader.canRead() || !size.isValid())
            warnUnreadable(doubleName);
        else if (size != image.size() * 2)
            qWarning("%s: %d x %d pixels, expected %d x %d (twice %s); the picture is drawn "
                     "enlarged instead",
                     qPrintable(doubleName), size.width(), size.height(), image.width() * 2,
                     image.height() * 2, qPrintable(name));
        else
            pendingDouble = doubleName;
    }
    assign(image, name, QImage(), pendingDouble);
    return true;
}

QString TPicture::doubleSizeName(const QString& name) {
    const qsizetype dot = name.lastIndexOf(u'.');
    const qsizetype slash = name.lastIndexOf(u'/');
    if (dot <= 0 || dot < slash)
        return QString();
    return name.left(dot) + QStringLiteral("@2x") + name.mid(dot);
}
