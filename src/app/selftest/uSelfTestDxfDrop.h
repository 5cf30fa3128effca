#pragma once
// Sections 62, 66, 74 and 75: DXF and DWG, dropped files and fills.
#include "app/selftest/uSelfTestSections.h"

#include <vector>

void InstallDxfDropSections(std::vector<TSelfTestSection>& rows);
