#pragma once

#include <QFileInfo>
#include <QImage>
#include <QObject>
#include <QString>

// A picture that a control shows: one graphic (an image) or none. Every change emits
// changed(). A form description names a picture by resource or file name; the name is kept
// so that the form can be written back.
class TPicture : public QObject {
    Q_OBJECT
public:
    explicit TPicture(QObject* parent = nullptr) : QObject(parent) {}

    bool hasGraphic() const { return !m_graphic.isNull(); }
    const QImage& graphic() const { return m_graphic; }
    // The same picture at twice the size, for screens with two device pixels per logical
    // pixel, or a null image. Width and Height stay the graphic's.
    const QImage& doubleSize() const { return m_doubleSize; }
    int Width() const { return m_graphic.width(); }
    int Height() const { return m_graphic.height(); }
    QString source() const { return m_source; }

    // Whether the graphic is drawn with a transparent background colour.
    bool Transparent() const { return m_transparent; }
    void setTransparent(bool v) { m_transparent = v; }
    // Graphics here carry no palette (see TBoardImage::GetPalette); the palette-modified flag
    // is kept for callers that ask.
    bool PaletteModified() const { return m_paletteModified; }
    void setPaletteModified(bool v) { m_paletteModified = v; }

    // A new image drops the double size; the same image again (under another name) keeps it.
    void setGraphic(const QImage& image, const QString& source = QString()) {
        const bool same = !image.isNull() && image.cacheKey() == m_graphic.cacheKey();
        setGraphic(image, source, same ? QImage(m_doubleSize) : QImage());
    }
    // A `doubleSize` that is not exactly twice the image's size is not kept.
    void setGraphic(const QImage& image, const QString& source, const QImage& doubleSize) {
        m_graphic = image;
        m_source = source;
        m_doubleSize = doubleSize.size() == image.size() * 2 ? doubleSize : QImage();
        if (!m_doubleSize.isNull())
            m_doubleSize.setDevicePixelRatio(2.0);
        emit changed(this);
    }
    void Assign(const TPicture* other) {
        if (other)
            setGraphic(other->m_graphic, other->m_source, other->m_doubleSize);
        else
            setGraphic(QImage());
    }
    // Reads an image file or resource; false (and the picture unchanged) when it cannot. A
    // file of the same name with "@2x" before its suffix ("board@2x.jpg" beside "board.jpg")
    // is read as the double size when it is there and exactly twice the size; one of another
    // size is left out with a warning that names it.
    bool LoadFromFile(const QString& name) {
        QImage image;
        if (!image.load(name))
            return false;
        image = image.convertToFormat(QImage::Format_RGB32);
        const QString doubleName = doubleSizeName(name);
        QImage doubleSize;
        if (!doubleName.isEmpty() && QFileInfo::exists(doubleName)) {
            if (!doubleSize.load(doubleName))
                qWarning("%s: cannot read this picture; the picture is drawn enlarged instead",
                         qPrintable(doubleName));
            else if (doubleSize.size() != image.size() * 2)
                qWarning("%s: %d x %d pixels, expected %d x %d (twice %s); the picture is drawn "
                         "enlarged instead",
                         qPrintable(doubleName), doubleSize.width(), doubleSize.height(),
                         image.width() * 2, image.height() * 2, qPrintable(name));
            doubleSize = doubleSize.size() == image.size() * 2
                             ? doubleSize.convertToFormat(QImage::Format_RGB32)
                             : QImage();
        }
        setGraphic(image, name, doubleSize);
        return true;
    }
    // "folder/board@2x.jpg" for "folder/board.jpg"; empty for a name without a suffix.
    static QString doubleSizeName(const QString& name) {
        const qsizetype dot = name.lastIndexOf(u'.');
        const qsizetype slash = name.lastIndexOf(u'/');
        if (dot <= 0 || dot < slash)
            return QString();
        return name.left(dot) + QStringLiteral("@2x") + name.mid(dot);
    }

signals:
    void changed(QObject* sender);

private:
    QImage m_graphic;
    QImage m_doubleSize;
    QString m_source;
    bool m_transparent = false;
    bool m_paletteModified = false;
};
