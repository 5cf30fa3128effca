#pragma once
// Sections 56 to 59: point labels, symbolisation, the symbol editor and smart labels.
#include "app/selftest/uSelfTestSections.h"

#include <vector>

void InstallPointLabelSymbolSections(std::vector<TSelfTestSection>& rows);
