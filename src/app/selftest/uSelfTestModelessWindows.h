#pragma once
// Sections 6 and 67: the modeless windows and the window positions.
#include "app/selftest/uSelfTestSections.h"

#include <vector>

void InstallModelessWindowSections(std::vector<TSelfTestSection>& rows);
