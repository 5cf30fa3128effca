#include "app/selftest/uSelfTestPointMergeSquaring.h"

void InstallPointMergeSquaringSections(std::vector<TSelfTestSection>& rows) {
    (void)rows;
}
