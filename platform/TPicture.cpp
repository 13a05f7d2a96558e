#include "TPicture.h"

#include <QFileInfo>
#include <QImageReader>

#include <system_error>
#include <thread>
#include <utility>

#ifdef __linux__
#include <pthread.h>
#include <sched.h>
#endif

namespace {

void warnUnreadable(const QString& doubleName) {
    qWarning("%s: cannot read this picture; the picture is drawn enlarged instead",
             qPrintable(doubleName));
}

// The image of a file in the picture's format, or a null image.
QImage decodedFile(const QString& name) {
    QImage image;
    if (!image.load(name))
        return {};
    return image.convertToFormat(QImage::Format_RGB32);
}

// A new thread starts on the processor of the thread that made it and may wait there until
// that one blocks, decoding nothing meanwhile: allowed every other processor of the program,
// it moves to one at once.
void startElsewhere(std::thread& thread) {
#ifdef __linux__
    cpu_set_t allowed;
    const int here = sched_getcpu();
    if (here < 0 || sched_getaffinity(0, sizeof allowed, &allowed) != 0 ||
        !CPU_ISSET(here, &allowed) || CPU_COUNT(&allowed) < 2)
        return;
    CPU_CLR(here, &allowed);
    pthread_setaffinity_np(thread.native_handle(), sizeof allowed, &allowed);
#else
    Q_UNUSED(thread);
#endif
}

} // namespace

TPicture::Decoding::~Decoding() {
    if (worker.joinable())
        worker.join();
}

const QImage& TPicture::Decoding::wait() {
    if (pending.valid()) {
        image = pending.get();
        worker.join();
        if (image.size() != size) // the pixels damaged, or another picture than the header's
            image = QImage();
    }
    return image;
}

bool TPicture::hasGraphic() const {
    return !size().isEmpty();
}

const QImage& TPicture::graphic() const {
    return m_decoding ? m_decoding->wait() : m_graphic;
}

QSize TPicture::size() const {
    if (!m_decoding)
        return m_graphic.size();
    return m_decoding->pending.valid() ? m_decoding->size : m_decoding->image.size();
}

// A decoding of `name` started on another thread; none where no thread can be had: the caller
// decodes it then.
std::shared_ptr<TPicture::Decoding> TPicture::decodingOf(const QString& name, QSize headerSize) {
    auto decoding = std::make_shared<Decoding>();
    decoding->size = headerSize;
    std::packaged_task<QImage()> task([name] { return decodedFile(name); });
    decoding->pending = task.get_future();
    try {
        decoding->worker = std::thread(std::move(task));
    } catch (const std::system_error&) {
        return nullptr;
    }
    startElsewhere(decoding->worker);
    return decoding;
}

bool TPicture::finishDecoding() const {
    return !m_decoding || !m_decoding->wait().isNull();
}

const QImage& TPicture::doubleSize() const {
    static const QImage none;
    if (!m_double)
        return none;
    if (!m_double->file.isEmpty()) {
        const QString file = std::exchange(m_double->file, QString());
        QImage decoded;
        // The header said twice the size; the pixels may still be damaged.
        if (decoded.load(file) && decoded.size() == size() * 2) {
            m_double->image = decoded.convertToFormat(QImage::Format_RGB32);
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
    const bool same = !image.isNull() && image.cacheKey() == graphic().cacheKey();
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
        assign(other->m_graphic, other->m_source, other->m_double, other->m_decoding);
    else
        assign(QImage(), QString(), nullptr);
}

void TPicture::assign(const QImage& image, const QString& source,
                      std::shared_ptr<DoubleSize> doubleSize, std::shared_ptr<Decoding> decoding) {
    // Copies first: the arguments may be this picture's own members.
    QImage graphic = image;
    QString name = source;
    m_graphic = std::move(graphic);
    m_source = std::move(name);
    m_double = std::move(doubleSize);
    m_decoding = std::move(decoding);
    emit changed(this);
}

bool TPicture::LoadFromFile(const QString& name, const QString& folder, QSize headerSize) {
    QImage image;
    std::shared_ptr<Decoding> decoding;
    QSize size;
    if (!headerSize.isEmpty())
        decoding = decodingOf(name, headerSize);
    if (decoding) {
        size = decoding->size;
    } else {
        image = decodedFile(name);
        if (image.isNull())
            return false;
        size = image.size();
    }
    // Only the double size's header is read now, for its size. A pipe or a device in its
    // place would block the reader, and a link must not lead out of the folder.
    const QString doubleName = doubleSizeName(name);
    std::shared_ptr<DoubleSize> pending;
    const QFileInfo doubleFile(doubleName);
    const bool resource = doubleName.startsWith(QLatin1String(":/"));
    if (!doubleName.isEmpty() && doubleFile.exists()) {
        const QString real = doubleFile.canonicalFilePath();
        const QString prefix = folder.endsWith(u'/') ? folder : folder + u'/';
        QImageReader reader(doubleName);
        QSize doubleSize;
        if (!doubleFile.isFile() || (!resource && !folder.isEmpty() && !real.startsWith(prefix)))
            qWarning("%s: not a regular file in the picture's folder; the picture is drawn "
                     "enlarged instead",
                     qPrintable(doubleName));
        else if (doubleSize = reader.size(); !reader.canRead() || !doubleSize.isValid())
            warnUnreadable(doubleName);
        else if (doubleSize != size * 2)
            qWarning("%s: %d x %d pixels, expected %d x %d (twice %s); the picture is drawn "
                     "enlarged instead",
                     qPrintable(doubleName), doubleSize.width(), doubleSize.height(),
                     size.width() * 2, size.height() * 2, qPrintable(name));
        else
            pending = std::make_shared<DoubleSize>(DoubleSize{doubleName, QImage()});
    }
    assign(image, name, std::move(pending), std::move(decoding));
    return true;
}

QString TPicture::doubleSizeName(const QString& name) {
    const qsizetype dot = name.lastIndexOf(u'.');
    const qsizetype slash = name.lastIndexOf(u'/');
    if (dot <= 0 || dot < slash)
        return QString();
    return name.left(dot) + QStringLiteral("@2x") + name.mid(dot);
}
