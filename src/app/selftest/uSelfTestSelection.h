#pragma once
// Sections 1 to 5: selection one by one and all at once, the attribute panel and its
// editor's keys, every edit tool under the mouse, polygon drawing.
#include "app/selftest/uSelfTestSections.h"

#include <vector>

void InstallSelectionSections(std::vector<TSelfTestSection>& rows);
