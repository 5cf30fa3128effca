#pragma once
// Sections 106, 127 and 122: display switches, the wheel quick view and the crosshair cursor.
#include "app/selftest/uSelfTestSections.h"

#include <vector>

void InstallDisplayToggleSections(std::vector<TSelfTestSection>& rows);
