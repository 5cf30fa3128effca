#pragma once
// Section 147: the web background map.
#include "app/selftest/uSelfTestSections.h"

#include <vector>

void InstallWebMapSection(std::vector<TSelfTestSection>& rows);
