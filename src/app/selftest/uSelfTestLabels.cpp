#include "app/selftest/uSelfTestLabels.h"

void InstallLabelSections(std::vector<TSelfTestSection>& rows) {
    (void)rows;
}
