#pragma once
// Section 70: fillet and chamfer of two lines and of a polygon corner, with and without arcs.
#include "app/selftest/uSelfTestSections.h"

#include <vector>

void InstallFilletChamferSection(std::vector<TSelfTestSection>& rows);
