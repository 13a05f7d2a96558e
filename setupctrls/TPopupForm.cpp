#include "TPopupForm.h"

#include "Anchors.h"
#include "Component.h"
#include "Geometry.h"
#include "HandlerBoundary.h"
#include "Screen.h"
#include "TBoardHighlight.h"
#include "TBoardImage.h"
#include "TRadioPanel.h"
#include "TSizeConstraints.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

using platform::akBottom;
using platform::akLeft;
using platform::akRight;
using platform::akTop;

namespace {

// The popup's layout, in pixels. From top to bottom the client area holds the radio panel, a
// 1-pixel gap, the memo, a gap, the buttons and the status bar; the buttons' lower edge meets
// the status bar's upper edge.
constexpr int defaultMemoHeight = 58; // the memo's height when there is no radio panel
constexpr int panelMemoGap = 1;
constexpr int margin = 6; // beside the memo and the outer buttons, and above the buttons
constexpr int buttonWidth = 58;
constexpr int buttonHeight = 25;
constexpr int statusHeight = 19;
// The client height beyond the panel and the memo.
constexpr int clientBesidesPanelAndMemo = panelMemoGap + margin + buttonHeight + statusHeight;
static_assert(clientBesidesPanelAndMemo == 51);
// Without a radio panel the window's outer height is the memo's, 64 pixels for the buttons,
// their gaps and the window's frame, and the status bar's.
constexpr int outerHeightWithoutPanel = defaultMemoHeight + 64 + statusHeight;
// The smallest outer size a popup opens with; the user can make it larger, never smaller.
constexpr int minOuterWidth = 194;
constexpr int minOuterHeight = 122;
// A popup without a radio panel opens this far below the bottom edge of the highlight's parent.
constexpr int gapBelowParent = 38;

} // namespace

TPopupForm::TPopupForm(QObject* owner) : TForm(owner) {}

TPopupForm::~TPopupForm() {
    detachHighlight();
}

void TPopupForm::detachHighlight() {
    m_highlight = nullptr;
    setOnClose({});
}

void TPopupForm::buildAndShow() {
    TBoardHighlight* highlight = m_highlight;
    Q_ASSERT(highlight);
    setAutoScroll(false);
    setBorderStyle(platform::bsSizeToolWin);
    setFormStyle(platform::fsStayOnTop);

    TRadioPanel* panel = highlight->RadioPanel();
    // A memo cannot be less than empty; the cap keeps the size sums within an int.
    const int memoHeight = panel ? platform::clampedSize(panel->MemoHeight()) : defaultMemoHeight;
    const QPoint panelPlace = takeInPanel(panel, memoHeight);
    setCaption(highlight->PopupCaption());
    setWidth(qMax(minOuterWidth, Width()));
    setHeight(qMax(minOuterHeight, Height()));
    Constraints()->setMinWidth(Width());
    Constraints()->setMinHeight(Height());
    setTag(int(highlight->HighlightType()));
    setPosition(platform::poDesigned);
    placeBy(panel != nullptr, panelPlace);
    setOnClose([highlight](QObject* sender, platform::TCloseAction& action) {
        highlight->PopupClose(sender, action);
    });
    QWidget* done = makeControls(memoHeight);
    m_placeBeforeHold = pos();
    move(heldOnScreen(m_placeBeforeHold, {Width(), Height()}));

    // Showing activates the popup, which reports to its highlight at once; that may take the
    // popup or the panel away, so only guarded locals are used from here on.
    QPointer<TPopupForm> shown = this;
    QPointer<QWidget> focus = panel ? static_cast<QWidget*>(panel) : done;
    const QString text = panel ? panel->Lines().join(u'\n') : QString();
    Show();
    // The memo lays out its text at its viewport's width, which a hidden memo does not know
    // yet: filled once shown, before its first paint, the text is laid out once.
    if (shown && m_memo && !text.isEmpty())
        m_memo->setPlainText(text);
    if (shown && focus)
        focus->setFocus();
    // Qt lays out and repaints each control it shows through events it posts. Handled now,
    // before the window system exposes the window, they go into its first paint; handled
    // after it, they would paint the whole window a second time.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
}

QPoint TPopupForm::takeInPanel(TRadioPanel* panel, int memoHeight) {
    if (!panel) {
        setWidth(minOuterWidth);
        setHeight(outerHeightWithoutPanel);
        return {};
    }
    setOnActivate(panel->OnActivate());
    setOnDeactivate(panel->OnDeactivate());
    const QPoint place(panel->Left(), panel->Top());
    panel->setLeft(0);
    panel->setTop(0);
    panel->setVisible(true);
    setClientWidth(panel->Width());
    setClientHeight(panel->Height() + memoHeight + clientBesidesPanelAndMemo);
    panel->setParent(client());
    // Qt hides a widget it moves to another window; the panel is meant to show here.
    panel->setVisible(true);
    platform::setAnchors(panel, panel->FinalAnchors());
    panel->setIsInPopup(true);
    return place;
}

// The panel's place on the main window, moved as far as the board image moved when it centred
// itself; without a panel, below the highlight's parent. The result is taken relative to the
// monitor that holds the main window: on one monitor at (0, 0), as screen coordinates as it
// is. A highlight placed on a form has the form as its parent: its place on the screen and
// its outer height count.
void TPopupForm::placeBy(bool withPanel, QPoint panelPlace) {
    QWidget* parent = m_highlight->parentWidget();
    QRect parentBounds =
        parent ? parent->geometry().translated(platform::screen::monitor().topLeft()) : QRect();
    if (const TForm* form = TForm::ofClient(parent))
        parentBounds = QRect(form->Left(), form->Top(), form->Width(), form->Height());
    QPoint offset;
    if (auto* board = platform::asClassNamed<TBoardImage>(parent, "TBoardImage"))
        offset = QPoint(board->DesignLeft(), board->DesignTop()) - panelPlace;
    if (!withPanel)
        offset = QPoint(0, -(parentBounds.height() + gapBelowParent));
    setLeft(parentBounds.x() - offset.x());
    setTop(parentBounds.y() - offset.y());
}

QWidget* TPopupForm::makeControls(int memoHeight) {
    QWidget* area = client();
    const int w = ClientWidth();
    const int h = ClientHeight();
    const auto place = [this](QWidget* control, const char* name, QRect bounds,
                              platform::TAnchors anchors) {
        control->setObjectName(QString::fromLatin1(name));
        platform::setOwner(control, this);
        control->setGeometry(bounds);
        platform::setAnchors(control, anchors);
    };

    auto* status = new QStatusBar(area);
    status->setSizeGripEnabled(false);
    // One empty status panel without a bevel.
    status->setStyleSheet(QStringLiteral("QStatusBar::item { border: none; }"));
    status->addWidget(new QLabel(status), 1);
    place(status, "PopupStatus", QRect(0, h - statusHeight, w, statusHeight),
          akLeft | akRight | akBottom);
    m_popupStatus = status;

    // The buttons report to the highlight that built the popup, while it lives.
    TBoardHighlight* highlight = m_highlight;
    const int buttonTop = h - statusHeight - buttonHeight;
    const auto button = [&](const QString& caption, const char* name, int left,
                            platform::TAnchors anchors, void (TBoardHighlight::*click)(QObject*)) {
        auto* made = new QPushButton(caption, area);
        place(made, name, QRect(left, buttonTop, buttonWidth, buttonHeight), anchors);
        connect(made, &QPushButton::clicked, highlight, [highlight, made, click] {
            HandlerBoundary::run(highlight, [=] { (highlight->*click)(made); });
        });
        return made;
    };
    button(tr("Previous"), "PreviousButton", margin, akLeft | akBottom,
           &TBoardHighlight::PreviousClick);
    button(tr("Next"), "NextButton", (w - buttonWidth) / 2, akBottom, &TBoardHighlight::NextClick);
    QPushButton* done = button(tr("Done"), "DoneButton", w - margin - buttonWidth,
                               akRight | akBottom, &TBoardHighlight::DoneClick);

    auto* memo = new QPlainTextEdit(area);
    memo->setReadOnly(true);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    place(memo, "StatusMemo",
          QRect(margin, buttonTop - margin - memoHeight, w - 2 * margin, memoHeight),
          akLeft | akTop | akRight | akBottom);
    m_memo = memo;
    return done;
}

// Where a window of outer size `outer` placed at `place` is held within the main window's
// monitor. A popup is held once, when built; the user may move it anywhere later.
QPoint TPopupForm::heldOnScreen(QPoint place, QSize outer) {
    const QRect screen = platform::screen::monitor();
    const int right = screen.x() + screen.width();
    const int bottom = screen.y() + screen.height();
    if (place.x() < screen.x())
        place.setX(screen.x());
    else if (place.x() + outer.width() > right)
        place.setX(right - outer.width());
    if (place.y() < screen.y())
        place.setY(screen.y());
    else if (place.y() + outer.height() > bottom)
        place.setY(bottom - outer.height());
    return place;
}

// The first time a window manager frames the popup, the hold within the screen is made again
// from the popup's place with the real frame instead of the border style's (which may have
// held it further in than needed); later showings keep the place the popup has.
void TPopupForm::frameBecameKnown(QSize outer) {
    TForm::frameBecameKnown(outer);
    if (m_heldWithRealFrame)
        return;
    m_heldWithRealFrame = true;
    moveFrameTo(heldOnScreen(m_placeBeforeHold, outer));
}

void TPopupForm::WMActivate(platform::TMessage& message) {
    if (m_highlight)
        m_highlight->SetActive((message.wParam & 0xFFFF) != 0);
    message.result = 0;
}

void TPopupForm::keyPressEvent(QKeyEvent* event) {
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && event->key() == Qt::Key_Escape) {
        event->accept();
        closeAndReturnFocus();
        return;
    }
    TForm::keyPressEvent(event);
}

namespace {
// Popups shown so far: a popup that hides and sees another shown after it leaves the keyboard
// to that one.
unsigned popupsShown = 0;
} // namespace

void TPopupForm::showEvent(QShowEvent* event) {
    ++popupsShown;
    TForm::showEvent(event);
}

// A popup that had the keyboard gives it back to its ring's window when it hides, unless
// another popup opens in its place (the walk-through) or another shown window of the program
// has taken it meanwhile: the keys never go to a hidden window, nor nowhere.
void TPopupForm::hideEvent(QHideEvent* event) {
    TForm::hideEvent(event);
    // Qt may have let go of the active widget window already; the platform's focus window
    // still tells.
    const bool hadKeyboard = QApplication::activeWindow() == this ||
                             (windowHandle() && QGuiApplication::focusWindow() == windowHandle());
    if (!hadKeyboard || !m_highlight)
        return;
    const QPointer<QWidget> owner = m_highlight->window();
    const unsigned shownBefore = popupsShown;
    QTimer::singleShot(0, owner, [owner, shownBefore] {
        const QWidget* active = QApplication::activeWindow();
        if (owner && owner->isVisible() && !owner->isMinimized() && popupsShown == shownBefore &&
            (!active || !active->isVisible()))
            owner->activateWindow();
    });
}

void TPopupForm::closeAndReturnFocus() {
    QPointer<TBoardHighlight> builder = m_highlight;
    if (!builder) {
        Close();
        return;
    }
    // Of a group of linked rings, the one that has its window's focus keeps it.
    QPointer<TBoardHighlight> ring = builder;
    if (QWidget* window = builder->window(); window && window != this) {
        if (TBoardHighlight* linked = builder->linkedHighlight(window->focusWidget()))
            ring = linked;
    }
    builder->DoneClick(this);
    if (!ring || !ring->isVisible())
        return;
    ring->window()->activateWindow();
    ring->takeFocus(true);
}

void TPopupForm::CMMouseLeave(platform::TMessage& message) {
    const bool inside = frameGeometry().contains(platform::screen::cursorPos());
    if (inside || !m_closeOnLeave) {
        TForm::CMMouseLeave(message);
        return;
    }
    Close();
}
