#pragma once
// Sections 98 and 105: the fill level and the drawing level.
#include "app/selftest/uSelfTestSections.h"

#include <vector>

void InstallFillDrawLevelSections(std::vector<TSelfTestSection>& rows);
