#include "TBoardHighlight.h"

#include "Accessibility.h"
#include "Anchors.h"
#include "Component.h"
#include "Dialogs.h"
#include "Geometry.h"
#include "Screen.h"
#include "ShadeRing.h"
#include "TBoardImage.h"
#include "TMainMenu.h"
#include "TMenuItem.h"
#include "TPopupForm.h"
#include "TSizeConstraints.h"

#include <QAccessible>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>

using platform::TAnchors;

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

// Layout of the popup, in pixels.
constexpr int DefaultMemoHeight = 58;
constexpr int MinPopupWidth = 194;
constexpr int MinPopupHeight = 122;
constexpr int ButtonWidth = 58;
constexpr int ButtonHeight = 25;
constexpr int StatusHeight = 19;

} // namespace

TBoardHighlight::TBoardHighlight(QObject* owner) : TGraphicControl(owner) {
    setWidth(65);
    setHeight(65);
    m_isLit = false;
    m_isPrepared = false;
    m_popupWindow = nullptr;
    m_boardMenu = nullptr;
    m_createPopup = true;
    m_restBitmap = m_glowBitmap = m_litBitmap = QImage();
    setHighlightType(htSettings);
}

TBoardHighlight::~TBoardHighlight() {
    // The popup goes first, while this highlight is still whole, and no longer reports to it.
    if (TPopupForm* popup = m_popupWindow) {
        popup->detachHighlight();
        delete popup;
    }
}

const TBoardHighlight::TypeRow& TBoardHighlight::typeRow(THighlightType type) {
    static const TypeRow rows[] = {
        // htOptions: information, blue
        {platform::clBlue,
         0.25f,
         0.5f,
         1.0f,
         QStringLiteral("&Options"),
         QStringLiteral("Options"),
         {QStringLiteral("&Help")}},
        // htSettings: a setting, yellow
        {platform::clYellow,
         0.5f,
         0.75f,
         1.0f,
         QStringLiteral("&Settings"),
         QStringLiteral("Settings"),
         {QStringLiteral("&Calibration"), QStringLiteral("&Options"), QStringLiteral("&Help")}},
        // htCalibration: calibration, red
        {platform::clRed,
         0.5f,
         0.75f,
         1.0f,
         QStringLiteral("&Calibration"),
         QStringLiteral("Calibration"),
         {QStringLiteral("&Options"), QStringLiteral("&Help")}},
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
        return m_glowBitmap;
    if (m_isLit || m_isActive)
        return m_litBitmap;
    return m_restBitmap;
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
    for (QObject* child : parent->children()) {
        if (child == this)
            break;
        auto* sibling = qobject_cast<TControl*>(child);
        if (!sibling || sibling->isWindow() || sibling->isHidden() ||
            !sibling->geometry().intersects(geometry()))
            continue;
        painter.save();
        painter.translate(sibling->pos());
        sibling->paintSnapshot(painter);
        painter.restore();
    }
    return image;
}

void TBoardHighlight::BuildBitmaps() {
    // Captured and shaded at the device resolution, so the rings stay sharp on high-DPI screens.
    QImage capture = width() > 0 && height() > 0 ? captureBelow(devicePixelRatioF()) : QImage();
    m_hasPictures = true;
    // Too small for a ring: the pictures stay plain captures.
    if (Width() < 2 || Height() < 2) {
        m_restBitmap = m_glowBitmap = m_litBitmap = capture;
        return;
    }
    // Two shaded copies, and the capture itself shaded in place for the third.
    m_restBitmap = ShadedRing(capture, false, m_highlightColor, m_restIntensity);
    m_glowBitmap = ShadedRing(capture, true, m_highlightColor, m_glowIntensity);
    m_litBitmap = std::move(capture);
    ShadeRing(m_litBitmap, m_litBitmap.width() - 1, m_litBitmap.height() - 1, false,
              m_highlightColor, m_litIntensity);
}

void TBoardHighlight::Prepare() {
    BuildBitmaps();
    if (TBoardImage* board = boardParent()) {
        m_boardMenu = board->Menu();
        AddMenuEntries();
    } else {
        m_boardMenu = nullptr;
    }
}

void TBoardHighlight::Paint(QPainter& canvas) {
    if (platform::isDesigning(this)) {
        BuildBitmaps();
    } else if (!m_isPrepared) {
        m_isPrepared = true;
        Prepare();
    }
    canvas.drawImage(QPoint(0, 0), currentPicture());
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
        if (popup->frameGeometry().contains(platform::screen::cursorPos())) {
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
    popup->setAutoScroll(false);
    popup->setBorderStyle(platform::bsSizeToolWin);
    popup->setFormStyle(platform::fsStayOnTop);
    setPinned(false);

    TRadioPanel* panel = m_radioPanel;
    int memoHeight = DefaultMemoHeight;
    int panelLeft = 0;
    int panelTop = 0;
    if (panel) {
        // A memo cannot be less than empty; the cap keeps the size sums within an int.
        memoHeight = platform::clampedSize(panel->MemoHeight());
        popup->setOnActivate(panel->OnActivate());
        popup->setOnDeactivate(panel->OnDeactivate());
        panelLeft = panel->Left();
        panelTop = panel->Top();
        panel->setLeft(0);
        panel->setTop(0);
        panel->setVisible(true);
        popup->setClientWidth(panel->Width());
        popup->setClientHeight(panel->Height() + memoHeight + 51);
        panel->setParent(popup->client());
        // Qt hides a widget it moves to another window; the panel is meant to show there.
        panel->setVisible(true);
        platform::setAnchors(panel, panel->FinalAnchors());
        panel->setIsInPopup(true);
    } else {
        popup->setWidth(MinPopupWidth);
        popup->setHeight(DefaultMemoHeight + 64 + StatusHeight);
    }
    popup->setCaption(m_popupCaption);
    popup->setWidth(qMax(MinPopupWidth, popup->Width()));
    popup->setHeight(qMax(MinPopupHeight, popup->Height()));
    popup->Constraints()->setMinWidth(popup->Width());
    popup->Constraints()->setMinHeight(popup->Height());
    popup->setTag(int(m_highlightType));
    popup->setPosition(platform::poDesigned);

    // The panel's place on the main window, moved as far as the board image moved when it
    // centred itself; without a panel, below the board image. Used as screen coordinates.
    // A highlight placed on a form has the form as its parent: its place and outer height.
    QWidget* parent = parentWidget();
    QRect parentBounds = parent ? parent->geometry() : QRect();
    if (const TForm* form = TForm::ofClient(parent))
        parentBounds = QRect(form->Left(), form->Top(), form->Width(), form->Height());
    int offX = 0;
    int offY = 0;
    if (TBoardImage* board = boardParent()) {
        offX = board->DesignLeft() - panelLeft;
        offY = board->DesignTop() - panelTop;
    }
    if (!panel) {
        offX = 0;
        offY = -(parentBounds.height() + 38);
    }
    popup->setLeft(parentBounds.x() - offX);
    popup->setTop(parentBounds.y() - offY);

    popup->setOnClose(
        [this](QObject* sender, platform::TCloseAction& action) { PopupClose(sender, action); });

    QWidget* client = popup->client();
    const int w = popup->ClientWidth();
    const int h = popup->ClientHeight();
    const auto place = [popup](QWidget* control, const char* name, QRect bounds, TAnchors anchors) {
        control->setObjectName(QString::fromLatin1(name));
        platform::setOwner(control, popup);
        control->setGeometry(bounds);
        platform::setAnchors(control, anchors);
    };

    auto* status = new QStatusBar(client);
    status->setSizeGripEnabled(false);
    // One empty status panel without a bevel.
    status->setStyleSheet(QStringLiteral("QStatusBar::item { border: none; }"));
    status->addWidget(new QLabel(status), 1);
    place(status, "PopupStatus", QRect(0, h - StatusHeight, w, StatusHeight),
          platform::akLeft | platform::akRight | platform::akBottom);
    popup->setPopupStatus(status);

    const int buttonTop = h - 44;
    auto* previous = new QPushButton(QStringLiteral("Previous"), client);
    place(previous, "PreviousButton", QRect(6, buttonTop, ButtonWidth, ButtonHeight),
          platform::akLeft | platform::akBottom);
    connect(previous, &QPushButton::clicked, this, [this, previous] { PreviousClick(previous); });

    auto* next = new QPushButton(QStringLiteral("Next"), client);
    place(next, "NextButton", QRect((w - ButtonWidth) / 2, buttonTop, ButtonWidth, ButtonHeight),
          platform::akBottom);
    connect(next, &QPushButton::clicked, this, [this, next] { NextClick(next); });

    auto* done = new QPushButton(QStringLiteral("Done"), client);
    place(done, "DoneButton", QRect(w - 64, buttonTop, ButtonWidth, ButtonHeight),
          platform::akRight | platform::akBottom);
    connect(done, &QPushButton::clicked, this, [this, done] { DoneClick(done); });

    auto* memo = new QPlainTextEdit(client);
    memo->setReadOnly(true);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    place(memo, "StatusMemo", QRect(6, h - 50 - memoHeight, w - 12, memoHeight),
          platform::akLeft | platform::akTop | platform::akRight | platform::akBottom);
    if (panel)
        memo->setPlainText(panel->Lines().join(u'\n'));

    // Held within the screen once, when built; the user may move it anywhere later.
    const QSize screen = platform::screen::size();
    if (popup->Left() < 0)
        popup->setLeft(0);
    else if (popup->Left() + popup->Width() > screen.width())
        popup->setLeft(screen.width() - popup->Width());
    if (popup->Top() < 0)
        popup->setTop(0);
    else if (popup->Top() + popup->Height() > screen.height())
        popup->setTop(screen.height() - popup->Height());

    // Showing activates the popup, which reports back through SetActive at once.
    QPointer<TPopupForm> shown = popup;
    QPointer<QWidget> focus = panel ? static_cast<QWidget*>(panel) : done;
    popup->Show();
    if (shown && focus)
        focus->setFocus();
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
            platform::messageBox(panel->objectName() +
                                     QStringLiteral(" has already been assigned to ") +
                                     other->objectName() + QStringLiteral("."),
                                 QStringLiteral("Error"), platform::MB_OK | platform::MB_ICONERROR);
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
            objectName() +
                QStringLiteral("'s RadioPanel property changed. Synchronize linked component ") +
                other->objectName() + QStringLiteral("?"),
            QStringLiteral("Confirm"), platform::MB_YESNO | platform::MB_ICONQUESTION);
        if (answer == platform::IDYES && other && guardedPanel)
            other->AssignRadioPanel(panel);
    }
}
