#pragma once
// Sections 96 and 104: the quick command and scripting.
#include "app/selftest/uSelfTestSections.h"

#include <vector>

void InstallScriptingSections(std::vector<TSelfTestSection>& rows);
