#pragma once
// Sections 129 and 141: the DAT change take-over and the land register of packages.
#include "app/selftest/uSelfTestSections.h"

#include <vector>

void InstallDatLandRegisterSections(std::vector<TSelfTestSection>& rows);
