#include "app/selftest/uSelfTestSnapArcs.h"

void InstallSnapArcSections(std::vector<TSelfTestSection>& rows) {
    (void)rows;
}
