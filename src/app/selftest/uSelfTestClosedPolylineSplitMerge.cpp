#include "app/selftest/uSelfTestClosedPolylineSplitMerge.h"

void InstallClosedPolylineSplitMergeSection(std::vector<TSelfTestSection>& rows) {
    (void)rows;
}
