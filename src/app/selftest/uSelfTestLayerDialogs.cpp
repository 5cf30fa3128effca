#include "app/selftest/uSelfTestLayerDialogs.h"

void InstallLayerDialogSections(std::vector<TSelfTestSection>& rows) {
    (void)rows;
}
