/*
 * Answers a screen reader's questions about a DIP switch by reading the widget at each call, so no
 * copy here can go stale. The texts come from BinaryValueStr, the numbers from Value and
 * NumSwitches. A name or description set on the widget itself wins over the built one.
 */
#include "TDipSwitchAccessible.h"

#include "TDipSwitch.h"

#include <QCoreApplication>
#include <QStringList>

TDipSwitchAccessible::TDipSwitchAccessible(TDipSwitch* dipSwitch)
    : QAccessibleWidget(dipSwitch, QAccessible::Graphic) {}

TDipSwitch* TDipSwitchAccessible::dipSwitch() const {
    return static_cast<TDipSwitch*>(widget());
}

QString TDipSwitchAccessible::text(QAccessible::Text t) const {
    const TDipSwitch* s = dipSwitch();
    switch (t) {
    case QAccessible::Name:
        return s->accessibleName().isEmpty()
                   ? QCoreApplication::translate("TDipSwitch", "DIP switch")
                   : s->accessibleName();
    case QAccessible::Value:
        return s->BinaryValueStr();
    case QAccessible::Description: {
        if (!s->accessibleDescription().isEmpty())
            return s->accessibleDescription();
        // Switches are numbered from 1 as printed on the part, the highest bit first.
        const QString digits = s->BinaryValueStr();
        QStringList parts;
        // With three switches and Value 5 the digits are "101", which untranslated reads "switch 1
        // ON, switch 2 OFF, switch 3 ON".
        for (qsizetype i = 0; i < digits.size(); ++i)
            parts << (digits[i] == u'1'
                          ? QCoreApplication::translate("TDipSwitch", "switch %1 ON")
                          : QCoreApplication::translate("TDipSwitch", "switch %1 OFF"))
                         .arg(i + 1);
        return parts.join(QCoreApplication::translate("TDipSwitch", ", "));
    }
    default:
        return QAccessibleWidget::text(t);
    }
}

void* TDipSwitchAccessible::interface_cast(QAccessible::InterfaceType t) {
    // The cast picks the second base, whose address differs from `this`; returned uncast, the void
    // pointer would be read as the wrong type.
    if (t == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
}

QVariant TDipSwitchAccessible::currentValue() const {
    return QVariant::fromValue(uint(dipSwitch()->Value()));
}

void TDipSwitchAccessible::setCurrentValue(const QVariant&) {}

QVariant TDipSwitchAccessible::maximumValue() const {
    // All levers ON; Value holds at most 32 of them.
    const int count = qMin(int(dipSwitch()->NumSwitches()), 32);
    // Three levers give (1 << 3) - 1 = 7 and none give 0. Shifting a 32-bit number by 32 is
    // undefined, hence the separate case.
    return QVariant::fromValue(uint(count == 32 ? 0xFFFFFFFFu : (1u << count) - 1u));
}

QVariant TDipSwitchAccessible::minimumValue() const {
    return QVariant::fromValue(0u);
}

QVariant TDipSwitchAccessible::minimumStepSize() const {
    return QVariant::fromValue(1u);
}
