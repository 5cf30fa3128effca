#pragma once
// Section 69: trim and extend against selected and visible edges, previews, faulty cases.
#include "app/selftest/uSelfTestSections.h"

#include <vector>

void InstallTrimExtendSection(std::vector<TSelfTestSection>& rows);
