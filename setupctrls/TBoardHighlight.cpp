#include "TBoardHighlight.h"

#include "Accessibility.h"
#include "Component.h"
#include "Dialogs.h"
#include "Screen.h"
#include "ShadeRing.h"
#include "TBoardImage.h"
#include "TMainMenu.h"
#include "TPopupForm.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QPainter>

namespace {

// The parent's child controls in stacking order, back to front, as they stand now.
QList<QWidget*> controlsOf(const QWidget* parent) {
    QList<QWidget*> result;
    if (!parent)
        return result;
    for (QObject* child : parent->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget && !widget->isWindow())
            result.append(widget);
    }
    return result;
}

} // namespace

TBoardHighlight::TBoardHighlight(QObject* owner) : TGraphicControl(owner) {
    setWidth(65);
    setHeight(65);
    setHighlightType(htSettings);
    // Tab and the arrow keys reach the ring; a mouse click leaves the focus where it is.
    setFocusPolicy(Qt::TabFocus);
}

TBoardHighlight::~TBoardHighlight() {
    // The popup goes first, while this highlight is still whole, and no longer reports to it.
    if (TPopupForm* popup = m_popupWindow) {
        popup->detachHighlight();
        delete popup;
    }
}

const TBoardHighlight::TypeRow& TBoardHighlight::typeRow(THighlightType type) {
    // By the enumeration's order.
    static const TypeRow rows[] = {
        {.color = platform::clBlue, // htOptions: information
         .restIntensity = 0.25f,
         .litIntensity = 0.5f,
         .glowIntensity = 1.0f,
         .headingCaption = QT_TR_NOOP("&Options"),
         .headingStem = QStringLiteral("Options"),
         .headingGoesBefore = {QT_TR_NOOP("&Help")}},
        {.color = platform::clYellow, // htSettings: a setting
         .restIntensity = 0.5f,
         .litIntensity = 0.75f,
         .glowIntensity = 1.0f,
         .headingCaption = QT_TR_NOOP("&Settings"),
         .headingStem = QStringLiteral("Settings"),
         .headingGoesBefore = {QT_TR_NOOP("&Calibration"), QT_TR_NOOP("&Options"),
                               QT_TR_NOOP("&Help")}},
        {.color = platform::clRed, // htCalibration: calibration
         .restIntensity = 0.5f,
         .litIntensity = 0.75f,
         .glowIntensity = 1.0f,
         .headingCaption = QT_TR_NOOP("&Calibration"),
         .headingStem = QStringLiteral("Calibration"),
         .headingGoesBefore = {QT_TR_NOOP("&Options"), QT_TR_NOOP("&Help")}},
    };
    static_assert(htOptions == 0 && htSettings == 1 && htCalibration == 2);
    const int index = type >= htOptions && type <= htCalibration ? int(type) : int(htSettings);
    return rows[index];
}

void TBoardHighlight::setHighlightType(THighlightType v) {
    if (m_highlightType == v)
        return;
    m_highlightType = v;
    const TypeRow& row = typeRow(v);
    m_highlightColor = row.color;
    m_restIntensity = row.restIntensity;
    m_litIntensity = row.litIntensity;
    m_glowIntensity = row.glowIntensity;
    Invalidate();
}

void TBoardHighlight::setTitle(const QString& v) {
    if (m_title == v)
        return;
    m_title = v;
    m_popupCaption = StripAmpersands(v);
    m_titleIdentifier = MakeIdentifier(v);
}

bool TBoardHighlight::isLinkedWith(const QObject* other) const {
    // Related controls count by their class name, not by inheritance.
    const auto* highlight = platform::asClassNamed<const TBoardHighlight>(other, "TBoardHighlight");
    return highlight && highlight->m_title == m_title &&
           highlight->m_highlightType == m_highlightType;
}

TBoardHighlight* TBoardHighlight::linkedHighlight(QObject* other) const {
    return isLinkedWith(other) ? qobject_cast<TBoardHighlight*>(other) : nullptr;
}

bool TBoardHighlight::parentIsBoard() const {
    return platform::hasClassName(parentWidget(), "TBoardImage");
}

TBoardImage* TBoardHighlight::boardParent() const {
    return parentIsBoard() ? qobject_cast<TBoardImage*>(parentWidget()) : nullptr;
}

// The count is taken once: visits may reorder the parent's children (activation raises
// highlights), never remove them, so the walk goes by index over the list as it stands. A
// walk that raises each one it visits keeps its index and shortens the count instead, so
// that each is visited once and all end up above this one.
void TBoardHighlight::forEachLinked(LinkedWalk walk,
                                    const std::function<void(TBoardHighlight*)>& visit) {
    if (!parentIsBoard())
        return;
    QPointer<QWidget> parent = parentWidget();
    QPointer<TBoardHighlight> self = this;
    qsizetype count = controlsOf(parent).size();
    qsizetype index = 0;
    while (index < count) {
        if (!parent || !self)
            return;
        const QList<QWidget*> controls = controlsOf(parent);
        if (index >= controls.size())
            return;
        TBoardHighlight* linked = linkedHighlight(controls[index]);
        if (linked && !(walk == LinkedWalk::OthersRaised && linked == this)) {
            visit(linked);
            if (walk == LinkedWalk::OthersRaised) {
                --count;
                continue;
            }
        }
        ++index;
    }
}

// ---- pictures and painting

const QImage& TBoardHighlight::currentPicture() const {
    if (m_isLit && m_isActive)
        return GlowBitmap();
    if (m_isLit || m_isActive)
        return LitBitmap();
    return m_restBitmap;
}

const QImage& TBoardHighlight::LitBitmap() const {
    makeLitPictures();
    return m_litBitmap;
}

const QImage& TBoardHighlight::GlowBitmap() const {
    makeLitPictures();
    return m_glowBitmap;
}

QImage TBoardHighlight::captureBelow(qreal devicePixelRatio) const {
    QWidget* parent = parentWidget();
    if (auto* board = qobject_cast<TBoardImage*>(parent))
        return board->captureUnder(this, devicePixelRatio);
    QImage image(size() * devicePixelRatio, QImage::Format_RGB32);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(parent ? parent->palette().color(parent->backgroundRole()) : QColor(Qt::black));
    if (!parent)
        return image;
    QPainter painter(&image);
    painter.translate(-pos());
    if (auto* control = dynamic_cast<TControl*>(parent))
        control->paintSnapshot(painter);
    paintSiblingsBelow(painter, this);
    return image;
}

void TBoardHighlight::BuildBitmaps() {
    // Captured and shaded at the device resolution, so the rings stay sharp on high-DPI screens.
    QImage capture = width() > 0 && height() > 0 ? captureBelow(devicePixelRatioF()) : QImage();
    m_hasPictures = true;
    m_pendingShading.reset();
    // Too small for a ring: the pictures stay plain captures.
    if (Width() < 2 || Height() < 2) {
        m_restBitmap = m_glowBitmap = m_litBitmap = capture;
        return;
    }
    // The resting picture is the one shown now; the other two wait for the ring to light.
    m_restBitmap = ShadedRing(capture, false, m_highlightColor, m_restIntensity);
    m_glowBitmap = m_litBitmap = QImage();
    m_pendingShading =
        PendingShading{std::move(capture), m_highlightColor, m_litIntensity, m_glowIntensity};
}

void TBoardHighlight::makeLitPictures() const {
    if (!m_pendingShading)
        return;
    PendingShading pending = std::move(*m_pendingShading);
    m_pendingShading.reset();
    // A shaded copy, and the capture itself shaded in place for the other.
    m_glowBitmap = ShadedRing(pending.capture, true, pending.color, pending.glowIntensity);
    m_litBitmap = std::move(pending.capture);
    ShadeRing(m_litBitmap, m_litBitmap.width() - 1, m_litBitmap.height() - 1, false, pending.color,
              pending.litIntensity);
}

void TBoardHighlight::Prepare() {
    BuildBitmaps();
    if (TBoardImage* board = boardParent()) {
        m_boardMenu = board->Menu();
        AddMenuEntries();
        board->ringPrepared();
    } else {
        m_boardMenu = nullptr;
    }
}

void TBoardHighlight::ensurePrepared() {
    if (platform::isDesigning(this)) {
        BuildBitmaps();
    } else if (!m_isPrepared) {
        m_isPrepared = true;
        Prepare();
    }
}

void TBoardHighlight::Paint(QPainter& canvas) {
    ensurePrepared();
    canvas.drawImage(QPoint(0, 0), currentPicture());
    if (focusMarkShown())
        paintFocusMark(canvas);
}

// A dashed rectangle just inside the ring's edge, black and white so that it shows over any
// photograph and differs from the ring's own colours; drawn with the painter's device
// resolution, one device pixel wide.
void TBoardHighlight::paintFocusMark(QPainter& canvas) const {
    const qreal dpr = devicePixelRatioF();
    const qreal line = 1.0 / dpr;
    const QRectF edge = QRectF(rect()).adjusted(line / 2, line / 2, -line / 2, -line / 2);
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing, false);
    QPen white(Qt::white, line);
    canvas.setPen(white);
    canvas.setBrush(Qt::NoBrush);
    canvas.drawRect(edge);
    QPen dashes(Qt::black, line, Qt::CustomDashLine);
    dashes.setDashPattern({2.0 * dpr, 2.0 * dpr});
    canvas.setPen(dashes);
    canvas.drawRect(edge);
    const QRectF inner = edge.adjusted(line, line, -line, -line);
    canvas.setPen(QPen(Qt::black, line));
    canvas.drawRect(inner);
    canvas.restore();
}

void TBoardHighlight::paintSnapshot(QPainter& painter) const {
    if (m_hasPictures)
        painter.drawImage(QPoint(0, 0), currentPicture());
}

// ---- mouse, pinning, activation

void TBoardHighlight::CMMouseEnter(platform::TMessage& message) {
    if (m_isLit)
        return;
    const bool forwarded = message.wParam == platform::Forwarded;
    setLit(true);
    Invalidate();
    QPointer<TBoardHighlight> self = this;
    if (m_createPopup) {
        ShowPopup();
        if (!self)
            return;
    }
    if (forwarded)
        return;
    forEachLinked(LinkedWalk::All, [](TBoardHighlight* linked) {
        platform::perform(linked, platform::CM_MOUSEENTER, platform::Forwarded, 0);
    });
}

void TBoardHighlight::CMMouseLeave(platform::TMessage& message) {
    if (!m_isLit)
        return;
    const bool forwarded = message.wParam == platform::Forwarded;
    QPointer<TBoardHighlight> self = this;
    if (m_popupWindow && !m_isPinned) {
        TPopupForm* popup = m_popupWindow;
        if (!platform::screen::windowsPlaceThemselves()) {
            // Where the compositor puts the popup, perhaps far from its ring, the pointer
            // could not reach it before it closed: it stays, as pinned, until closed.
            Pin();
        } else if (popup->frameGeometry().contains(platform::screen::cursorPos())) {
            popup->setCloseOnLeave(true);
            Pin();
        } else {
            popup->Close();
        }
        if (!self)
            return;
    }
    if (forwarded)
        return;
    forEachLinked(LinkedWalk::All, [](TBoardHighlight* linked) {
        platform::perform(linked, platform::CM_MOUSELEAVE, platform::Forwarded, 0);
    });
}

void TBoardHighlight::Click() {
    QPointer<TBoardHighlight> self = this;
    TGraphicControl::Click();
    if (self)
        Pin();
}

// Only a shown popup is pinned: a popup closed while the mouse stayed on its ring (by its
// buttons or the keyboard) would otherwise get a check mark on its entry while hidden, and the
// entry's next click would close it instead of opening it.
void TBoardHighlight::Pin() {
    if (m_popupWindow && m_popupWindow->isVisible()) {
        setPinned(true);
        CheckMenuEntry(true);
    }
    forEachLinked(LinkedWalk::All, [](TBoardHighlight* linked) { linked->PinAndFocus(); });
}

void TBoardHighlight::PinAndFocus() {
    TPopupForm* popup = m_popupWindow;
    if (!popup || !popup->isVisible())
        return;
    setPinned(true);
    CheckMenuEntry(true);
    popup->raise();
    popup->activateWindow();
}

void TBoardHighlight::SetActive(bool value) {
    UpdateActive(value, true);
}

void TBoardHighlight::UpdateActive(bool value, bool propagate) {
    m_isActive = value;
    BringToFront();
    Invalidate();
    if (!propagate)
        return;
    forEachLinked(LinkedWalk::OthersRaised,
                  [value](TBoardHighlight* linked) { linked->UpdateActive(value, false); });
}

void TBoardHighlight::setLit(bool lit) {
    if (lit == m_isLit)
        return;
    m_isLit = lit;
    announceChange(true, false);
}

void TBoardHighlight::setPinned(bool pinned) {
    if (pinned == m_isPinned)
        return;
    m_isPinned = pinned;
    announceChange(false, true);
}

// Tells screen readers that the ring's lighting (hot-tracked) or pinning (checked) changed.
void TBoardHighlight::announceChange(bool lit, bool pinned) {
    QAccessible::State changed;
    changed.hotTracked = lit;
    changed.checked = pinned;
    QAccessibleStateChangeEvent event(this, changed);
    platform::announce(&event);
}

void TBoardHighlight::Unlight() {
    setLit(false);
    Invalidate();
}

void TBoardHighlight::PopupClose(QObject*, platform::TCloseAction&) {
    CheckMenuEntry(false);
    // The flag stays set until the popup is shown again, but a closed popup is pinned no more.
    if (m_isPinned)
        announceChange(false, true);
    if (m_popupWindow)
        m_popupWindow->setCloseOnLeave(false);
    Unlight();
    forEachLinked(LinkedWalk::All, [](TBoardHighlight* linked) { linked->Unlight(); });
}

// ---- the popup

void TBoardHighlight::ShowPopup() {
    if (TPopupForm* existing = m_popupWindow) {
        if (!existing->isVisible())
            setPinned(false);
        existing->Show();
        return;
    }
    for (TForm* form : platform::screen::forms()) {
        if (form->Caption() == m_popupCaption && form->Tag() == int(m_highlightType))
            return;
    }

    auto* popup = new TPopupForm(this);
    m_popupWindow = popup;
    popup->setHighlight(this);
    setPinned(false);
    // Showing activates the popup, which reports back through SetActive at once.
    popup->buildAndShow();
}

// ---- the keyboard

bool TBoardHighlight::focusCuesShown() const {
    if (const TBoardImage* board = boardParent())
        return board->FocusCues();
    return m_focusCues;
}

void TBoardHighlight::showFocusCues() {
    if (TBoardImage* board = boardParent())
        board->setFocusCues(true);
    m_focusCues = true;
    update();
}

bool TBoardHighlight::focusMarkShown() const {
    return hasFocus() && focusCuesShown();
}

void TBoardHighlight::takeFocus(bool byKeyboard) {
    if (!(focusPolicy() & Qt::TabFocus) || !isEnabled() || !isVisibleTo(window()))
        return;
    if (byKeyboard)
        showFocusCues();
    setFocus(byKeyboard ? Qt::TabFocusReason : Qt::OtherFocusReason);
}

void TBoardHighlight::pressByKeyboard() {
    QPointer<TBoardHighlight> self = this;
    platform::perform(this, platform::CM_MOUSEENTER, 0, 0);
    if (!self)
        return;
    Click();
    if (!self)
        return;
    platform::perform(this, platform::CM_MOUSELEAVE, 0, 0);
}

void TBoardHighlight::keyPressEvent(QKeyEvent* event) {
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (!plain) {
        TGraphicControl::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        event->accept();
        showFocusCues();
        pressByKeyboard();
        return;
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
        event->accept();
        if (TBoardImage* board = boardParent()) {
            const bool forward = event->key() == Qt::Key_Right || event->key() == Qt::Key_Down;
            board->focusNeighbour(this, forward ? 1 : -1);
        }
        return;
    default:
        TGraphicControl::keyPressEvent(event);
    }
}

void TBoardHighlight::focusInEvent(QFocusEvent* event) {
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)
        showFocusCues();
    update();
    TGraphicControl::focusInEvent(event);
}

void TBoardHighlight::focusOutEvent(QFocusEvent* event) {
    update();
    TGraphicControl::focusOutEvent(event);
}

// ---- the radio panel link

void TBoardHighlight::AssignRadioPanel(TRadioPanel* panel) {
    if (m_radioPanel != panel)
        m_radioPanel = panel;
}

void TBoardHighlight::setRadioPanel(TRadioPanel* panel) {
    if (panel == m_radioPanel)
        return;
    if (!panel) {
        m_radioPanel = nullptr;
        return;
    }
    QWidget* parent = parentWidget();
    // A highlight placed on a form is designed with the form, not with its client area.
    const QObject* designedParent = parent;
    if (const TForm* form = TForm::ofClient(parent))
        designedParent = form;
    QList<TBoardHighlight*> others;
    for (QWidget* control : controlsOf(parent)) {
        auto* other = platform::asClassNamed<TBoardHighlight>(control, "TBoardHighlight");
        if (other && other != this)
            others.append(other);
    }
    for (TBoardHighlight* other : others) {
        if (other->RadioPanel() != panel || isLinkedWith(other))
            continue;
        if (designedParent && platform::isDesigning(designedParent))
            platform::messageBox(tr("%1 has already been assigned to %2.")
                                     .arg(panel->objectName(), other->objectName()),
                                 tr("Error"), platform::MB_OK | platform::MB_ICONERROR);
        return;
    }
    m_radioPanel = panel;
    if (!platform::isDesigning(this) || platform::isLoading(this))
        return;
    // The questions are modal: the panel, this highlight or the others may go while one is open.
    const QPointer<TRadioPanel> guardedPanel = panel;
    const QPointer<TBoardHighlight> self = this;
    for (const QPointer<TBoardHighlight>& other :
         QList<QPointer<TBoardHighlight>>(others.begin(), others.end())) {
        if (!self || !guardedPanel)
            return;
        if (!other || !isLinkedWith(other) || other->RadioPanel() == panel)
            continue;
        const int answer = platform::messageBox(
            tr("%1's RadioPanel property changed. Synchronize linked component %2?")
                .arg(objectName(), other->objectName()),
            tr("Confirm"), platform::MB_YESNO | platform::MB_ICONQUESTION);
        if (answer == platform::IDYES && other && guardedPanel)
            other->AssignRadioPanel(panel);
    }
}
