#pragma once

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

    void setGraphic(const QImage& image, const QString& source = QString()) {
        m_graphic = image;
        m_source = source;
        emit changed(this);
    }
    void Assign(const TPicture* other) {
        if (other)
            setGraphic(other->m_graphic, other->m_source);
        else
            setGraphic(QImage());
    }
    // Reads an image file or resource; false (and the picture unchanged) when it cannot.
    bool LoadFromFile(const QString& name) {
        QImage image;
        if (!image.load(name))
            return false;
        setGraphic(image.convertToFormat(QImage::Format_RGB32), name);
        return true;
    }

signals:
    void changed(QObject* sender);

private:
    QImage m_graphic;
    QString m_source;
    bool m_transparent = false;
    bool m_paletteModified = false;
};
