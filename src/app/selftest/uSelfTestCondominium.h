#pragma once
// Sections 63 to 65, 77, 78 and 126: zones, openings, boundary adjustment, stairs, smart symbols and the
// condominium EOI label.
#include "app/selftest/uSelfTestSections.h"

#include <vector>

void InstallCondominiumSections(std::vector<TSelfTestSection>& rows);
