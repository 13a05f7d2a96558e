#include "SetupCtrls.h"

#include "ClassRegistry.h"
#include "TBoardImage.h"
#include "TComboBox.h"

void registerSetupCtrls() {
    platform::registerPlatformClasses();
    platform::registerClass<TComboBox>();
    platform::registerClass<TBoardImage>();
}
