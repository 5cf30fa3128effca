#include "app/selftest/uSelfTestSelection.h"

void InstallSelectionSections(std::vector<TSelfTestSection>& rows) {
    (void)rows;
}
