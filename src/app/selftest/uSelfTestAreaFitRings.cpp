#include "app/selftest/uSelfTestAreaFitRings.h"

void InstallAreaFitRingsSections(std::vector<TSelfTestSection>& rows) {
    (void)rows;
}
