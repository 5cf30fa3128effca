#pragma once
// Sections 92, 117 and 72: batch edit, the symbol picker and line types.
#include "app/selftest/uSelfTestSections.h"

#include <vector>

void InstallBatchSymbolsLineSections(std::vector<TSelfTestSection>& rows);
