#include "SetupCtrls.h"

#include "ClassRegistry.h"
#include "TBoardHighlight.h"
#include "TBoardImage.h"
#include "TComboBox.h"
#include "TDipSwitch.h"
#include "TRadioPanel.h"
#include "TSetupSupporter.h"

void registerSetupCtrls() {
    platform::registerPlatformClasses();
    platform::registerClass<TComboBox>();
    platform::registerClass<TBoardImage>();
    platform::registerClass<TBoardHighlight>();
    platform::registerClass<TRadioPanel>();
    platform::registerClass<TDipSwitch>();
    platform::registerClass<TSetupSupporter>();
}
