#pragma once
// Sections 25 to 27: the common baseline picking, projection onto a baseline, line intersection.
#include "app/selftest/uSelfTestSections.h"

#include <vector>

void InstallBaselineProjectionSections(std::vector<TSelfTestSection>& rows);
