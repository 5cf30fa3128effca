#pragma once
// Section 86: the orthogonal shape tool from a baseline.
#include "app/selftest/uSelfTestSections.h"

#include <vector>

void InstallOrthoShapeSection(std::vector<TSelfTestSection>& rows);
