#pragma once
// Section 85: user coordinate systems, their window and storage; ORTHO drawing, moving, rotating.
#include "app/selftest/uSelfTestSections.h"

#include <vector>

void InstallUcsOrthoSection(std::vector<TSelfTestSection>& rows);
