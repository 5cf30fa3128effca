#pragma once
// Sections 99, 107, 124 and 146: the change distribution window, detail points, building attachments and EOI
// from buildings.
#include "app/selftest/uSelfTestSections.h"

#include <vector>

void InstallEingBuildingSections(std::vector<TSelfTestSection>& rows);
