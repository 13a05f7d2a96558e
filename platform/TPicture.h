#pragma once

#include <QImage>
#include <QObject>
#include <QString>
#include <future>
#include <memory>
#include <thread>

// A picture that a control shows: one graphic (an image) or none. Every change emits
// changed(). A form description names a picture by resource or file name; the name is kept
// so that the form can be written back.
class TPicture : public QObject {
    Q_OBJECT
public:
    explicit TPicture(QObject* parent = nullptr) : QObject(parent) {}

    bool hasGraphic() const;
    // The image; one still being decoded (LoadFromFile with a header size) is waited for.
    const QImage& graphic() const;
    // The same picture at twice the size, for screens with two device pixels per logical
    // pixel, or a null image. Width and Height stay the graphic's. A double size read from a
    // file is decoded here, the first time it is asked for: a screen of one device pixel per
    // logical pixel never needs it. Pictures assigned from one another decode it once.
    const QImage& doubleSize() const;
    // Whether there is a double size, decoded or still to be decoded.
    bool hasDoubleSize() const;
    int Width() const { return size().width(); }
    int Height() const { return size().height(); }
    QString source() const { return m_source; }
    // Names the picture otherwise, keeping its image.
    void setSource(const QString& source) { m_source = source; }

    // Whether the graphic is drawn with a transparent background colour.
    bool Transparent() const { return m_transparent; }
    void setTransparent(bool v) { m_transparent = v; }
    // Graphics here carry no palette (see TBoardImage::GetPalette); the palette-modified flag
    // is kept for callers that ask.
    bool PaletteModified() const { return m_paletteModified; }
    void setPaletteModified(bool v) { m_paletteModified = v; }

    // A new image drops the double size; the same image again (under another name) keeps it.
    void setGraphic(const QImage& image, const QString& source = QString());
    // A `doubleSize` that is not exactly twice the image's size is not kept.
    void setGraphic(const QImage& image, const QString& source, const QImage& doubleSize);
    void Assign(const TPicture* other);
    // Reads an image file or resource; false (and the picture unchanged) when it cannot. A
    // file of the same name with "@2x" before its suffix ("board@2x.jpg" beside "board.jpg")
    // is the double size when it is there and exactly twice the size; one of another size,
    // that cannot be read, that is no regular file, or (when `folder` is given) whose real
    // path lies outside `folder` is left out with a warning that names it.
    // Given the size the file's header gives (`headerSize`, read by the caller), the picture
    // takes it at once and its pixels are decoded on another thread meanwhile;
    // finishDecoding() tells whether they could be.
    bool LoadFromFile(const QString& name, const QString& folder = QString(),
                      QSize headerSize = QSize());
    // Waits for the pixels that LoadFromFile(..., headerSize) is decoding: false, and no
    // graphic, when they could not be decoded at that size. True for any other picture.
    bool finishDecoding() const;
    // "folder/board@2x.jpg" for "folder/board.jpg"; empty for a name without a suffix.
    static QString doubleSizeName(const QString& name);

signals:
    void changed(QObject* sender);

private:
    // The double size, shared by the pictures assigned from one another: a file whose header
    // was checked until its pixels are decoded, then the image.
    struct DoubleSize {
        QString file;
        QImage image;
    };

    // The pixels of a file being decoded on another thread, shared by the pictures assigned
    // from one another, and the size its header gave.
    struct Decoding {
        QSize size;
        std::future<QImage> pending;
        std::thread worker;
        QImage image; // once waited for; null when the pixels could not be decoded
        ~Decoding();
        const QImage& wait();
    };

    static std::shared_ptr<Decoding> decodingOf(const QString& name, QSize headerSize);
    QSize size() const;
    // Sets everything at once and tells.
    void assign(const QImage& image, const QString& source, std::shared_ptr<DoubleSize> doubleSize,
                std::shared_ptr<Decoding> decoding = nullptr);

    QImage m_graphic;
    std::shared_ptr<Decoding> m_decoding; // set while the graphic comes from a decoding
    std::shared_ptr<DoubleSize> m_double; // null when there is none
    QString m_source;
    bool m_transparent = false;
    bool m_paletteModified = false;
};
