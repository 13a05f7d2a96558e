#include "SetupCtrls.h"

#include "ClassRegistry.h"
#include "TBoardHighlight.h"
#include "TBoardImage.h"
#include "TComboBox.h"
#include "TComboBoxAccessible.h"
#include "TDipSwitch.h"
#include "TDipSwitchAccessible.h"
#include "THighlightAccessible.h"
#include "TPopupForm.h"
#include "TRadioPanel.h"
#include "TSetupSupporter.h"

#include <QAccessible>

namespace {

// The painted controls are plain widgets to Qt; these interfaces tell screen readers what
// they show, and the drop-down list what it chooses. Qt asks with each class name of the object's
// ancestry, so subclasses are covered.
QAccessibleInterface* accessibleFor(const QString& className, QObject* object) {
    if (className == QLatin1String("TBoardHighlight")) {
        if (auto* highlight = qobject_cast<TBoardHighlight*>(object))
            return new THighlightAccessible(highlight);
    } else if (className == QLatin1String("TDipSwitch")) {
        if (auto* dipSwitch = qobject_cast<TDipSwitch*>(object))
            return new TDipSwitchAccessible(dipSwitch);
    } else if (className == QLatin1String("TComboBox")) {
        if (auto* combo = qobject_cast<TComboBox*>(object))
            return new TComboBoxAccessible(combo);
    } else if (className == QLatin1String("TPopupForm")) {
        // A ring's popup is a dialog named by its caption.
        if (auto* popup = qobject_cast<TPopupForm*>(object))
            return new QAccessibleWidget(popup, QAccessible::Dialog);
    } else if (className == QLatin1String("TForm")) {
        // Other windows, the main window among them, are frames named by their captions; a
        // plain top-level widget would read as a nameless filler.
        if (auto* form = qobject_cast<TForm*>(object); form && form->isWindow())
            return new QAccessibleWidget(form, QAccessible::Window);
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
