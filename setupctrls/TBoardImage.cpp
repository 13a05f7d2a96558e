/*
 * Draws a picture as the background of a panel, keeps the panel centred on its form at run time,
 * and keeps the highlight rings lying on it in order. Changes to the picture and to the display
 * properties meet in PictureChanged, which settles size, opacity and repainting; the paint, the
 * snapshot and the capture all draw through drawPicture. Events of the board, its parent and its
 * window lead to placeOnForm, while a paint only queues such a move. The ring methods derive the
 * walk-through order afresh at each call, so menu entries and ring positions count as they stand
 * at that moment.
 */
#include "TBoardImage.h"

#include "Component.h"
#include "TBoardHighlight.h"
#include "TForm.h"

#include <QEvent>
#include <QPainter>
#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

namespace {
constexpr unsigned WM_QUERYNEWPALETTE = 0x030F;
}

TBoardImage::TBoardImage(QObject* owner) : TCustomPanel(owner), m_picture(new TPicture(this)) {
    connect(m_picture, &TPicture::changed, this, &TBoardImage::PictureChanged);
    // Where the picture does not cover the control, the panel's colour shows.
    QPalette face = palette();
    face.setColor(QPalette::Window, Color().toQColor());
    setPalette(face);
    setAutoFillBackground(true);
    setHeight(105);
    setWidth(105);
    initAutoSize(true);
}

// Disconnecting comes before the delete, so that nothing the picture signals on its way out can
// reach PictureChanged, which reads m_picture.
TBoardImage::~TBoardImage() {
    // The picture goes first, as a child object would only after the control is half gone.
    disconnect(m_picture, nullptr, this, nullptr);
    delete m_picture;
}

void TBoardImage::setScale(bool v) {
    if (m_scale == v)
        return;
    m_scale = v;
    PictureChanged(this);
}

void TBoardImage::setCenter(bool v) {
    if (m_center == v)
        return;
    m_center = v;
    PictureChanged(this);
}

void TBoardImage::setStretch(bool v) {
    if (m_stretch == v)
        return;
    m_stretch = v;
    PictureChanged(this);
}

void TBoardImage::setTransparent(bool v) {
    if (m_transparent == v)
        return;
    m_transparent = v;
    PictureChanged(this);
}

// Only the content is handed over: m_picture stays the object made in the constructor, so the
// connection to PictureChanged goes on working.
void TBoardImage::setPicture(TPicture* picture) {
    m_picture->Assign(picture);
}

// Stretching wins over centring. A centred picture wider than the control gets a negative left
// edge, so its middle shows: a width of 100 and a picture of 300 give x = -100.
QRect TBoardImage::DestRect() const {
    const int pw = m_picture->Width();
    const int ph = m_picture->Height();
    if (m_stretch)
        return QRect(0, 0, width(), height());
    if (m_center)
        return QRect((width() - pw) / 2, (height() - ph) / 2, pw, ph);
    return QRect(0, 0, pw, ph);
}

quintptr TBoardImage::GetPalette() const {
    return 0;
}

// Replaces only the dimensions that the alignment leaves free: with alTop the height follows the
// picture and the width stays as passed in, with alLeft the reverse, and with alignments not named
// here both stay. In the designer a picture without a size leaves both alone, so the control does
// not shrink to nothing.
bool TBoardImage::CanAutoSize(int& newWidth, int& newHeight) {
    const int pw = m_picture->Width();
    const int ph = m_picture->Height();
    if (platform::isDesigning(this) && (pw <= 0 || ph <= 0))
        return true;
    const platform::TAlign a = Align();
    if (a == platform::alNone || a == platform::alLeft || a == platform::alRight)
        newWidth = pw;
    if (a == platform::alNone || a == platform::alTop || a == platform::alBottom)
        newHeight = ph;
    return true;
}

// Runs for the picture's own signal and for the property setters. The ratio is height over width,
// 0.75 for a picture of 400 by 300; a picture without a size keeps the last ratio, which also
// avoids a division by zero.
void TBoardImage::PictureChanged(QObject*) {
    const int pw = m_picture->Width();
    const int ph = m_picture->Height();
    if (pw > 0 && ph > 0)
        m_aspectRatio = double(ph) / double(pw);
    // Resizing comes before the opacity test below, which compares the picture with the control's
    // size.
    if (AutoSize() && pw > 0 && ph > 0)
        setBounds(Left(), Top(), pw, ph);
    if (m_picture->hasGraphic()) {
        m_picture->setTransparent(m_transparent);
        // With this attribute Qt does not fill the background before the paint, so it may be set
        // only if the picture covers every pixel: not transparent, and either stretched or at
        // least as large as the control both ways.
        const bool opaque =
            !m_picture->Transparent() && (m_stretch || (pw >= width() && ph >= height()));
        setAttribute(Qt::WA_OpaquePaintEvent, opaque);
        if (UpdatePalette() && m_drawing)
            Update();
    } else {
        setAttribute(Qt::WA_OpaquePaintEvent, false);
    }
    // A change reported while the picture is being drawn must not ask for another paint, or
    // painting could keep triggering itself.
    if (!m_drawing)
        Invalidate();
}

bool TBoardImage::UpdatePalette() {
    if (!Visible() || platform::isLoading(this) || !m_picture->hasGraphic() ||
        !m_picture->PaletteModified())
        return false;
    if (GetPalette() == 0) {
        m_picture->setPaletteModified(false);
        return false;
    }
    TForm* form = qobject_cast<TForm*>(window());
    if (!form || !form->isActiveWindow())
        return false;
    if (m_drawing)
        platform::perform(form, WM_QUERYNEWPALETTE);
    else
        QMetaObject::invokeMethod(
            form, [form] { platform::perform(form, WM_QUERYNEWPALETTE); }, Qt::QueuedConnection);
    m_picture->setPaletteModified(false);
    return true;
}

// For a parent that is a form's client area the form's outer size counts, otherwise the parent's
// own size.
QSize TBoardImage::parentOuterSize() const {
    QWidget* parent = parentWidget();
    if (!parent)
        return size();
    if (const TForm* form = TForm::ofClient(parent))
        return form->currentOuterSize();
    return parent->size();
}

void TBoardImage::drawPicture(QPainter& painter) const {
    if (!m_picture->hasGraphic())
        return;
    const QRect dest = DestRect();
    const QPaintDevice* device = painter.device();
    // Asked for only where it is drawn: the double size is decoded at its first use.
    if (device && device->devicePixelRatioF() > 1.0 && !m_picture->doubleSize().isNull()) {
        const QImage& doubleSize = m_picture->doubleSize();
        // On a high-density screen, the picture drawn at twice the size: one to one at a ratio
        // of 2, smoothly scaled at others, in the same logical place.
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.drawImage(QRectF(dest), doubleSize, QRectF(doubleSize.rect()));
        painter.restore();
        return;
    }
    // Equal sizes are drawn at a point, without scaling; otherwise the image is scaled into the
    // rectangle.
    if (dest.size() == m_picture->graphic().size())
        painter.drawImage(dest.topLeft(), m_picture->graphic());
    else
        painter.drawImage(dest, m_picture->graphic());
}

// The guard matters because later calls come after the board has been moved: without it the
// centred place would overwrite the original one.
void TBoardImage::saveDesignPosition() {
    if (m_designPositionSaved)
        return;
    m_designLeft = Left();
    m_designTop = Top();
    m_designPositionSaved = true;
}

bool TBoardImage::centresAtRunTime() const {
    return m_centerOnForm && !platform::isDesigning(this) && parentWidget();
}

// An outer size of 800 by 600 and a board of 500 by 400 give (150, 100); a board larger than its
// parent gets negative coordinates.
QPoint TBoardImage::centredPosition() const {
    const QSize outer = parentOuterSize();
    return {(outer.width() - Width()) / 2, (outer.height() - Height()) / 2};
}

// The pending flag is cleared before the early return, so that a later paint can queue a move
// again even if this call does nothing.
void TBoardImage::placeOnForm() {
    m_placePending = false;
    if (!centresAtRunTime() || !isVisible())
        return;
    saveDesignPosition();
    const QPoint centred = centredPosition();
    setLeft(centred.x());
    setTop(centred.y());
}

void TBoardImage::watchParent() {
    QWidget* parent = parentWidget();
    QWidget* window = parent ? parent->window() : nullptr;
    if (m_watchedParent != parent) {
        if (m_watchedParent)
            m_watchedParent->removeEventFilter(this);
        m_watchedParent = parent;
        if (parent)
            parent->installEventFilter(this);
    }
    if (m_watchedWindow != window) {
        // m_watchedParent already holds the new parent here. If the old window is now that parent,
        // having itself been put inside another window, its filter must stay.
        if (m_watchedWindow && m_watchedWindow != m_watchedParent)
            m_watchedWindow->removeEventFilter(this);
        m_watchedWindow = window;
        // A parent that is itself the window already has the filter as parent.
        if (window && window != parent)
            window->installEventFilter(this);
    }
}

bool TBoardImage::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::ParentChange:
        watchParent();
        break;
    case QEvent::Show:
    case QEvent::Resize:
        placeOnForm();
        break;
    default:
        break;
    }
    return TCustomPanel::event(event);
}

// Only observes: the result comes from the base class, and the watched widgets' events are not
// swallowed here.
bool TBoardImage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_watchedParent || watched == m_watchedWindow) {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Resize:
        case QEvent::Move:
        case QEvent::WindowStateChange:
            placeOnForm();
            break;
        case QEvent::ParentChange:
            watchParent(); // the parent may have moved into another window
            break;
        default:
            break;
        }
    }
    return TCustomPanel::eventFilter(watched, event);
}

void TBoardImage::settleBeforePaint() {
    saveDesignPosition();
    if (centresAtRunTime() && pos() != centredPosition() && !m_placePending) {
        // The window's frame changed without a resize: move once this paint is over.
        m_placePending = true;
        // The flag lets several paints before the next turn of the event loop share one move. Qt
        // drops the call if the board is destroyed first, since the board is its context object.
        QMetaObject::invokeMethod(
            this,
            [this] {
                placeOnForm();
                update();
            },
            Qt::QueuedConnection);
    }
    // A width of 400 at a ratio of 0.75 gives a height of 300. nearbyint follows the current
    // rounding mode, by default halves to even, so 50.5 becomes 50.
    if (platform::isDesigning(this) && m_scale)
        setHeight(int(std::nearbyint(Width() * m_aspectRatio)));
}

void TBoardImage::Paint(QPainter& canvas) {
    settleBeforePaint();
    if (platform::isDesigning(this)) {
        QPen pen(Qt::black);
        pen.setStyle(Qt::DashLine);
        canvas.setPen(pen);
        canvas.setBrush(Qt::NoBrush);
        // An outline drawn with a thin pen reaches one pixel past the rectangle's width and
        // height, hence the reduction by one. The picture is drawn afterwards and covers the
        // dashes where it overlaps them.
        canvas.drawRect(QRect(0, 0, Width(), Height()).adjusted(0, 0, -1, -1));
    }
    // Puts back the earlier value on every way out of Paint, exceptions included; a nested paint
    // therefore leaves the flag set for the outer one. While it is set, PictureChanged does not
    // invalidate.
    struct RestoreDrawing {
        bool& flag;
        bool kept;
        ~RestoreDrawing() { flag = kept; }
    } restore{m_drawing, m_drawing};
    m_drawing = true;
    drawPicture(canvas);
}

// Draws the picture alone: no move is queued, no design position recorded and no designer outline
// added.
void TBoardImage::paintSnapshot(QPainter& painter) const {
    drawPicture(painter);
}

// A control of 100 by 20 at a ratio of 2 gives an image of 200 by 40 pixels, still painted in
// logical units. The fill comes first because the image has no alpha channel and the picture may
// not reach everywhere.
QImage TBoardImage::captureUnder(const TControl* control, qreal devicePixelRatio) const {
    const QSize logical = control->size();
    QImage image(logical * devicePixelRatio, QImage::Format_RGB32);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(palette().color(QPalette::Window));
    QPainter painter(&image);
    // Shifts the board's coordinates so that the control's top left corner falls on the image's
    // origin: for a control at (30, 40), that point of the board lands at (0, 0).
    painter.translate(-control->pos());
    drawPicture(painter);
    paintSiblingsBelow(painter, control);
    return image;
}

void TBoardImage::WndProc(platform::TMessage& message) {
    if (message.msg == platform::WM_STARTWALKTHROUGH) {
        WMStartWalkThrough(message);
        return;
    }
    TCustomPanel::WndProc(message);
}

void TBoardImage::WMStartWalkThrough(platform::TMessage& message) {
    if (!m_first)
        return;
    // Each step can run code that destroys the highlight, so the guarded pointer is tested again
    // before the next one.
    QPointer<TBoardHighlight> first = m_first;
    first->CMMouseEnter(message);
    if (first)
        first->Click();
    if (first)
        first->CMMouseLeave(message);
    // The walk-through takes the window's focus along.
    if (first)
        first->takeFocus(false);
}

QList<TBoardHighlight*> TBoardImage::ringsInWalkOrder() const {
    struct Ranked {
        TBoardHighlight* ring;
        int rank;
    };
    QList<Ranked> ranked;
    for (QObject* child : children()) {
        if (auto* ring = platform::asClassNamed<TBoardHighlight>(child, "TBoardHighlight")) {
            // The index is looked up once per ring before sorting, as each lookup searches the
            // menu. A ring without an entry reports -1 and is ranked INT_MAX, which puts it last
            // instead of first.
            const int index = ring->walkThroughIndex();
            ranked.append({ring, index < 0 ? INT_MAX : index});
        }
    }
    std::sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        if (a.rank != b.rank)
            return a.rank < b.rank;
        const QPoint pa = a.ring->pos();
        const QPoint pb = b.ring->pos();
        return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
    });
    QList<TBoardHighlight*> rings;
    for (const Ranked& r : ranked)
        rings.append(r.ring);
    return rings;
}

void TBoardImage::orderRingFocus() {
    const QList<TBoardHighlight*> rings = ringsInWalkOrder();
    // Chains neighbouring pairs from the front, A to B and then B to C, so that each call builds
    // on the one before.
    for (qsizetype i = 1; i < rings.size(); ++i)
        QWidget::setTabOrder(rings[i - 1], rings[i]);
    // The window gave its first focus to a ring before the order was known: the first ring
    // takes it, as long as no key has moved it.
    QWidget* focused = window()->focusWidget();
    if (!m_focusCues && !rings.isEmpty() && focused && focused->parentWidget() == this &&
        focused != rings.first() && rings.contains(focused))
        rings.first()->takeFocus(false);
}

void TBoardImage::ringPrepared() {
    const bool allPrepared = std::none_of(children().begin(), children().end(), [](QObject* c) {
        const auto* ring = qobject_cast<TBoardHighlight*>(c);
        return ring && !ring->isHidden() && !ring->IsPrepared();
    });
    if (allPrepared) {
        orderRingFocus();
        return;
    }
    // Until the queued call has run, further rings add no second one. If the last ring is prepared
    // in the meantime, the order is set at once and the queued call merely sets it again.
    if (std::exchange(m_ringOrderPending, true))
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_ringOrderPending = false;
            orderRingFocus();
        },
        Qt::QueuedConnection);
}

// Does nothing if `from` is not a ring of this board, and leaves the focus alone if no other ring
// can take it.
void TBoardImage::focusNeighbour(TBoardHighlight* from, int step) {
    const QList<TBoardHighlight*> rings = ringsInWalkOrder();
    const qsizetype count = rings.size();
    const qsizetype at = rings.indexOf(from);
    if (at < 0 || count == 0)
        return;
    for (qsizetype n = 1; n < count; ++n) {
        // The remainder of a negative number is negative in C++, so count is added before the
        // second remainder: from ring 0 of 5 with step -1, -1 becomes 4. As n stays below count, a
        // step of one either way tries each other ring once and never `from` itself.
        TBoardHighlight* ring = rings[((at + step * n) % count + count) % count];
        if (ring->isEnabled() && ring->isVisibleTo(this)) {
            ring->takeFocus(true);
            return;
        }
    }
}

void TBoardImage::setFocusCues(bool v) {
    if (m_focusCues == v)
        return;
    m_focusCues = v;
    // Only the ring that holds the focus is repainted; the parent test leaves out widgets nested
    // deeper.
    if (QWidget* focused = focusWidget(); focused && focused->parentWidget() == this)
        focused->update();
}
