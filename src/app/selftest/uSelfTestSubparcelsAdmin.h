#pragma once
// Sections 137, 140, 143 and 144: sub-standard objects, subparcels from patches and the administrative
// boundary.
#include "app/selftest/uSelfTestSections.h"

#include <vector>

void InstallSubparcelsAdminSections(std::vector<TSelfTestSection>& rows);
