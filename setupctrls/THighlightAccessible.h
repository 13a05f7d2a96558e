#pragma once

#include <QAccessibleWidget>

class TBoardHighlight;

// What a screen reader learns of a ring on the board: a button named after the part, with the
// part's explanation as its description, checked while its popup is pinned, hot-tracked while
// lit, and a press action that opens and pins the popup (or closes a pinned one), as the
// ring's menu entry does.
class THighlightAccessible : public QAccessibleWidget {
public:
    explicit THighlightAccessible(TBoardHighlight* highlight);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    TBoardHighlight* highlight() const;
};
