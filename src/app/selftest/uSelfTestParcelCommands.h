#pragma once
// Sections 39, 40 and 44 to 47: overlay on a test map, layer selection, division, polygon labels, merge and
// cutting.
#include "app/selftest/uSelfTestSections.h"

#include <vector>

void InstallParcelCommandSections(std::vector<TSelfTestSection>& rows);
