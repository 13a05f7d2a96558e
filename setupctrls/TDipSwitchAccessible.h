#pragma once

#include <QAccessibleWidget>

class TDipSwitch;

// What a screen reader learns of a drawn DIP switch: a graphic whose value is the row of
// '0'/'1' digits, highest bit first, and whose description says which switches are ON.
class TDipSwitchAccessible : public QAccessibleWidget {
public:
    explicit TDipSwitchAccessible(TDipSwitch* dipSwitch);

    QString text(QAccessible::Text t) const override;

private:
    TDipSwitch* dipSwitch() const;
};
