#pragma once
// Sections 53 and 54: area fitting, inner rings.
#include "app/selftest/uSelfTestSections.h"

#include <vector>

void InstallAreaFitRingsSections(std::vector<TSelfTestSection>& rows);
