/*
 * Walks the main form and its components once, stops at the first object that breaks a limit of
 * its own, and gathers on the way what counts only in sum: rings, picture holders, menu entries
 * and bytes of pixels. The sums are compared after the walk, the pixels last. Within one object
 * the extents come first, so the byte products further down are formed from sizes already known to
 * be bounded. A failure leaves as an EFormError, with the line and column recorded for the object
 * where there are any.
 */
#include "CardLimits.h"

#include "Component.h"
#include "EFormError.h"
#include "TBoardHighlight.h"
#include "TBoardImage.h"
#include "TComboBox.h"
#include "TForm.h"
#include "TMenuItem.h"
#include "TPicture.h"
#include "TRadioPanel.h"
#include "TSetupSupporter.h"
#include "TSizeConstraints.h"
#include "template.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QSet>
#include <QWidget>
#include <algorithm>
#include <cstdlib>

namespace {

// Serves a single run: the lists and the byte total are never reset, and the form, file name and
// places are held by reference, so they must outlive it.
class Checker {
    // The macro gives this class, which is no QObject, a tr() in the context CardLimits. It ends
    // in a private section, so the public label below it is needed.
    Q_DECLARE_TR_FUNCTIONS(CardLimits)
public:
    Checker(const TMainForm& form, const QString& fileName, const TFormReader::Places& places)
        : m_form(form), m_fileName(fileName), m_places(places) {
        // The list holds plain QObject pointers, hence the cast; the checks take each object as
        // const again.
        m_objects.append(const_cast<TMainForm*>(&form));
        m_objects.append(platform::components(&form));
        // Pixels are counted at the screens' highest density; a window fills a screen at most.
        qreal ratio = 1;
        for (const QScreen* screen : QGuiApplication::screens())
            ratio = std::max(ratio, screen->devicePixelRatio());
        // Rounded up so that fractional scaling is not undercounted: a ratio of 1.5 gives 2.25,
        // counted as 3 device pixels for each logical one. It must be set before the screens'
        // bytes are worked out below. With no screen m_screenBytes stays 0, which countSurfaces
        // takes as no cap.
        m_density = qint64(std::ceil(ratio * ratio));
        for (const QScreen* screen : QGuiApplication::screens())
            m_screenBytes = std::max(m_screenBytes, qint64(screen->size().width()) *
                                                        screen->size().height() * 4 * m_density);
    }

    void run() {
        for (const QObject* object : std::as_const(m_objects))
            checkObject(object);
        checkCount(tr("more than %1 highlight rings in one card"), m_rings, CardLimits::maxRings);
        checkCount(tr("more than %1 pictures in one card"), m_pictureHolders,
                   CardLimits::maxPictures);
        checkCount(tr("more than %1 menu entries in one card"), m_menuEntries,
                   CardLimits::maxMenuEntries);
        checkPixels();
    }

private:
    // `at` may be null for a fault of the card as a whole. Without a recorded line above 0 the
    // error names only the file.
    [[noreturn]] void fail(const QObject* at, const QString& message) const {
        const TFormReader::Place place = m_places.value(at);
        const QString what =
            at ? QStringLiteral("'%1': %2").arg(at->objectName(), message) : message;
        if (place.line > 0)
            throw EFormError(m_fileName, place.line, place.column, what);
        throw EFormError(QStringLiteral("%1: %2").arg(m_fileName, what));
    }

    void checkCount(const QString& sentence, const QList<const QObject*>& found, int limit) const {
        // The entry at index `limit` is the first one too many: with 64 rings allowed, the error
        // points at the 65th in the order of the walk. The size test keeps that index valid.
        if (found.size() > limit)
            fail(found[limit], sentence.arg(limit));
    }

    // `holder` has the property, `object` gets the blame: a constraints object is checked on
    // behalf of its component, whose name and place the user can find. A holder without the
    // property passes.
    void checkExtent(const QObject* object, const QObject* holder, const char* property) const {
        const QVariant value = holder->property(property);
        if (!value.isValid())
            return;
        // Widened to 64 bits before the absolute value is taken, as the lowest int has no positive
        // counterpart. Left and Top may be negative, so -16385 fails just as 16385 does, while
        // 16384 passes.
        const qint64 extent = value.toLongLong();
        if (std::llabs(extent) <= CardLimits::maxExtent)
            return;
        // Qt holds no size beyond QWIDGETSIZE_MAX: what the file gave was that or more.
        const QString sentence = std::llabs(extent) >= QWIDGETSIZE_MAX
                                     ? tr("%1 is %2 or more; at most %3 pixels")
                                     : tr("%1 is %2; at most %3 pixels");
        fail(object, sentence.arg(QLatin1String(property)).arg(extent).arg(CardLimits::maxExtent));
    }

    void checkObject(const QObject* object) {
        for (const char* property :
             {"Left", "Top", "Width", "Height", "ClientWidth", "ClientHeight", "MemoHeight"})
            checkExtent(object, object, property);
        if (const auto* constraints = object->property("Constraints").value<TSizeConstraints*>()) {
            for (const char* property : {"MinWidth", "MinHeight"})
                checkExtent(object, constraints, property);
        }
        for (const QString& name : TSetupSupporter::addedNames()) {
            if (object != &m_form && object->objectName().compare(name, Qt::CaseInsensitive) == 0)
                fail(object, tr("the program gives this name to a component of its own; "
                                "expected another name"));
        }
        // Qt never shows a window of no size, and start-up waits for the main window.
        if (const auto* form = qobject_cast<const TForm*>(object);
            form && (form->ClientWidth() < 1 || form->ClientHeight() < 1))
            fail(object, tr("the window's client area is %1 x %2 pixels; at least 1 x 1")
                             .arg(form->ClientWidth())
                             .arg(form->ClientHeight()));
        if (qobject_cast<const TBoardHighlight*>(object))
            m_rings.append(object);
        if (qobject_cast<const TMenuItem*>(object))
            m_menuEntries.append(object);
        if (const auto* list = qobject_cast<const TComboBox*>(object)) {
            if (list->Items().size() > CardLimits::maxListItems)
                fail(object, tr("%1 items in the list; at most %2")
                                 .arg(list->Items().size())
                                 .arg(CardLimits::maxListItems));
        }
        if (const auto* supporter = qobject_cast<const TSetupSupporter*>(object)) {
            checkName(object, "CompanyName", supporter->CompanyName());
            checkName(object, "CardNameA", supporter->CardNameA());
            checkName(object, "CardNameB", supporter->CardNameB());
        }
        if (object == &m_form)
            checkName(object, "Caption", m_form.Caption());
        // An object without a Picture property yields a null pointer here. The holder is listed
        // even if another component shows the same picture; only the pixels are shared.
        if (const auto* picture = object->property("Picture").value<TPicture*>();
            picture && picture->hasGraphic()) {
            m_pictureHolders.append(object);
            countPicture(*picture);
        }
        countSurfaces(object);
    }

    void checkName(const QObject* object, const char* property, const QString& text) const {
        if (text.size() > CardLimits::maxNameLength)
            fail(object, tr("%1 is %2 characters long; at most %3")
                             .arg(QLatin1String(property))
                             .arg(text.size())
                             .arg(CardLimits::maxNameLength));
    }

    // Each picture's pixels once, however many components show it.
    void countPicture(const TPicture& picture) {
        // Copies of one graphic share its cache key, so a second holder adds no bytes. A picture
        // of 200 x 100 adds 80000 bytes, or 400000 when hasDoubleSize() is true.
        if (m_pictureKeys.contains(picture.graphic().cacheKey()))
            return;
        m_pictureKeys.insert(picture.graphic().cacheKey());
        m_pixelBytes +=
            qint64(picture.Width()) * picture.Height() * 4 * (picture.hasDoubleSize() ? 5 : 1);
    }

    // What the program draws for a control into pictures and windows of its own, at the
    // screens' highest density. A window is at most as large as the screen it is shown on,
    // and the main window, maximised, is as large.
    void countSurfaces(const QObject* object) {
        // Bytes at 4 per logical pixel, with negative sizes taken as 0. The extents are checked by
        // now, so the height and the extra height add up within an int; the product is formed in
        // 64 bits.
        const auto pixels = [](const QObject* o, int extraHeight = 0) {
            return qint64(std::max(0, o->property("Width").toInt())) *
                   std::max(0, o->property("Height").toInt() + extraHeight) * 4;
        };
        // A window's minimum size holds even where the screen is smaller.
        const auto minimum = [this](const QObject* o) {
            const auto* constraints = o->property("Constraints").value<TSizeConstraints*>();
            return constraints ? qint64(std::max(0, constraints->MinWidth())) *
                                     std::max(0, constraints->MinHeight()) * 4 * m_density
                               : 0;
        };
        // The cap comes first and the minimum size second, so the minimum wins. On a 1920 x 1080
        // screen at density 1, a 4000 x 3000 window counts 8294400 bytes instead of 48000000, but
        // the full 48000000 if its constraints demand that size.
        const auto window = [this, &minimum, object](qint64 bytes) {
            return std::max(m_screenBytes > 0 ? std::min(bytes, m_screenBytes) : bytes,
                            minimum(object));
        };
        // The main form is singled out before the TForm branch, so that it counts as a full screen
        // however small the file makes it. Its own size matters only when no screen is known.
        if (object == &m_form) {
            m_pixelBytes += window(m_screenBytes > 0 ? m_screenBytes : pixels(object) * m_density);
        } else if (qobject_cast<const TBoardHighlight*>(object)) {
            // At rest, lit and glowing.
            m_pixelBytes += 3 * pixels(object) * m_density;
        } else if (qobject_cast<const TBoardImage*>(object)) {
            // The setup sheet's copy of the photograph with its rings.
            m_pixelBytes += pixels(object);
        } else if (const auto* panel = qobject_cast<const TRadioPanel*>(object)) {
            // Its popup: the panel with the memo above it.
            m_pixelBytes += window(pixels(object, std::max(0, panel->MemoHeight())) * m_density);
        } else if (qobject_cast<const TForm*>(object)) {
            m_pixelBytes += window(pixels(object) * m_density);
        }
    }

    void checkPixels() const {
        // The total belongs to no single object, so the error carries no line. The shift by 20
        // turns bytes into whole MiB, rounded down.
        if (m_pixelBytes > CardLimits::maxPixelBytes)
            fail(nullptr, tr("the card's pictures, rings and windows would hold %1 MiB of "
                             "pixels; at most %2 MiB")
                              .arg(m_pixelBytes >> 20)
                              .arg(CardLimits::maxPixelBytes >> 20));
    }

    const TMainForm& m_form;
    const QString& m_fileName;
    const TFormReader::Places& m_places;
    QList<QObject*> m_objects;
    qint64 m_density = 1;     // device pixels per logical pixel, rounded up
    qint64 m_screenBytes = 0; // the largest screen
    QList<const QObject*> m_rings;
    QList<const QObject*> m_pictureHolders;
    QList<const QObject*> m_menuEntries;
    QSet<qint64> m_pictureKeys;
    qint64 m_pixelBytes = 0;
};

} // namespace

void CardLimits::check(const TMainForm& form, const QString& fileName,
                       const TFormReader::Places& places) {
    Checker(form, fileName, places).run();
}
