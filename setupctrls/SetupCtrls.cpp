#include "SetupCtrls.h"

#include "ClassRegistry.h"
#include "TBoardHighlight.h"
#include "TBoardImage.h"
#include "TComboBox.h"
#include "TDipSwitch.h"
#include "TDipSwitchAccessible.h"
#include "THighlightAccessible.h"
#include "TRadioPanel.h"
#include "TSetupSupporter.h"

#include <QAccessible>

namespace {

// The painted controls are plain widgets to Qt; these interfaces tell screen readers what
// they show. Qt asks with each class name of the object's ancestry, so subclasses are covered.
QAccessibleInterface* accessibleFor(const QString& className, QObject* object) {
    if (className == QLatin1String("TBoardHighlight")) {
        if (auto* highlight = qobject_cast<TBoardHighlight*>(object))
            return new THighlightAccessible(highlight);
    } else if (className == QLatin1String("TDipSwitch")) {
        if (auto* dipSwitch = qobject_cast<TDipSwitch*>(object))
            return new TDipSwitchAccessible(dipSwitch);
    }
    return nullptr;
}

} // namespace

void registerSetupCtrls() {
    platform::registerPlatformClasses();
    platform::registerClass<TComboBox>();
    platform::registerClass<TBoardImage>();
    platform::registerClass<TBoardHighlight>();
    platform::registerClass<TRadioPanel>();
    platform::registerClass<TDipSwitch>();
    platform::registerClass<TSetupSupporter>();
    static const bool accessible = (QAccessible::installFactory(accessibleFor), true);
    Q_UNUSED(accessible);
}
