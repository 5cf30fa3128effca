#pragma once
// Sections 10 to 14: label angles, moves and rotations, symbols on points, the Ctrl
// selection modes, the choice menu, own formatting, text styles per layer, multi-line labels.
#include "app/selftest/uSelfTestSections.h"

#include <vector>

void InstallLabelSections(std::vector<TSelfTestSection>& rows);
