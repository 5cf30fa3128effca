#pragma once
// Sections 113, 125, 130 and 134: area calculation, legal area, the change-area highlight and parent fields.
#include "app/selftest/uSelfTestSections.h"

#include <vector>

void InstallAreasParcelSections(std::vector<TSelfTestSection>& rows);
