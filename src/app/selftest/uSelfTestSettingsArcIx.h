#pragma once
// Sections 28 to 30: the crossing selection rectangle and the settings, arc intersection, parallels.
#include "app/selftest/uSelfTestSections.h"

#include <vector>

void InstallSettingsArcIxSections(std::vector<TSelfTestSection>& rows);
