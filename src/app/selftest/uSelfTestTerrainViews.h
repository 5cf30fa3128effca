#pragma once
// Sections 118, 145 and 150: the 3D view, volumes and TIN exchange.
#include "app/selftest/uSelfTestSections.h"

#include <vector>

void InstallTerrainViewSections(std::vector<TSelfTestSection>& rows);
