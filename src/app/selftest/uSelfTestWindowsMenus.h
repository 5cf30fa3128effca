#pragma once
// Sections 19 to 22: windows from their layouts, menus, symbol rules, project files and point codes.
#include "app/selftest/uSelfTestSections.h"

#include <vector>

void InstallWindowsMenuSections(std::vector<TSelfTestSection>& rows);
