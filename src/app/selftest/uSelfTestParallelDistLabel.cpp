#include "app/selftest/uSelfTestParallelDistLabel.h"

void InstallParallelDistLabelSections(std::vector<TSelfTestSection>& rows) {
    (void)rows;
}
