#pragma once

#include <QAccessibleWidget>

class TDipSwitch;

// What a screen reader learns of a drawn DIP switch: a graphic whose value is the row of
// '0'/'1' digits, highest bit first, and whose description says which switches are ON. Its
// numeric value (the switch's Value) is read-only; the value interface lets a change of it
// reach screen readers as a value change.
class TDipSwitchAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit TDipSwitchAccessible(TDipSwitch* dipSwitch);

    QString text(QAccessible::Text t) const override;
    void* interface_cast(QAccessible::InterfaceType t) override;

    QVariant currentValue() const override;
    // The switch only shows a value: a screen reader cannot set it.
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

private:
    TDipSwitch* dipSwitch() const;
};
