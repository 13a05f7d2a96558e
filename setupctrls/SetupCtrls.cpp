#include "SetupCtrls.h"

#include "ClassRegistry.h"
#include "TBoardImage.h"
#include "TComboBox.h"
#include "TDipSwitch.h"
#include "TSetupSupporter.h"

void registerSetupCtrls() {
    platform::registerPlatformClasses();
    platform::registerClass<TComboBox>();
    platform::registerClass<TBoardImage>();
    platform::registerClass<TDipSwitch>();
    platform::registerClass<TSetupSupporter>();
}
