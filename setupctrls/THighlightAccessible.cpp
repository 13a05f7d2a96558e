/*
 * Describes a ring to screen readers from the ring, its popup and its radio panel, all read afresh
 * at each call. Texts set on the widget win over the title and the panel's lines. A press goes to
 * the ring's menu handler or closes the popup; no state is kept here.
 */
#include "THighlightAccessible.h"

#include "TBoardHighlight.h"
#include "TPopupForm.h"
#include "TRadioPanel.h"

THighlightAccessible::THighlightAccessible(TBoardHighlight* highlight)
    : QAccessibleWidget(highlight, QAccessible::Button) {}

TBoardHighlight* THighlightAccessible::highlight() const {
    return static_cast<TBoardHighlight*>(widget());
}

QString THighlightAccessible::text(QAccessible::Text t) const {
    const TBoardHighlight* h = highlight();
    switch (t) {
    case QAccessible::Name:
        if (!h->accessibleName().isEmpty())
            return h->accessibleName();
        return TBoardHighlight::StripAmpersands(h->Title());
    case QAccessible::Description:
        if (!h->accessibleDescription().isEmpty())
            return h->accessibleDescription();
        // Line breaks and runs of spaces collapse to single spaces, so the explanation reads as
        // running text.
        if (const TRadioPanel* panel = h->RadioPanel())
            return panel->Lines().join(QLatin1Char(' ')).simplified();
        return QString();
    default:
        return QAccessibleWidget::text(t);
    }
}

QAccessible::State THighlightAccessible::state() const {
    const TBoardHighlight* h = highlight();
    QAccessible::State s = QAccessibleWidget::state();
    const TPopupForm* popup = h->PopupWindow();
    const bool shown = popup && popup->isVisible();
    s.checkable = true;
    // A pin counts only while the popup is visible.
    s.checked = shown && h->IsPinned();
    s.hotTracked = h->IsLit();
    s.hasPopup = h->CreatePopup();
    // A ring that creates no popup is neither expanded nor collapsed.
    s.expanded = s.hasPopup && shown;
    s.collapsed = s.hasPopup && !shown;
    return s;
}

QStringList THighlightAccessible::actionNames() const {
    QStringList names = QAccessibleWidget::actionNames();
    if (highlight()->isEnabled())
        names.prepend(pressAction());
    return names;
}

void THighlightAccessible::doAction(const QString& actionName) {
    TBoardHighlight* h = highlight();
    if (actionName != pressAction()) {
        QAccessibleWidget::doAction(actionName);
        return;
    }
    // A caller may request the press without having read actionNames, so the enabled state is
    // tested again.
    if (!h->isEnabled())
        return;
    TPopupForm* popup = h->PopupWindow();
    // A visible popup that is not pinned takes the menu path too, instead of being closed.
    if (popup && popup->isVisible() && h->IsPinned())
        popup->Close();
    else
        h->MenuItemClick(h);
}
