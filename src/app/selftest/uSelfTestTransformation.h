#pragma once
// Section 111: the transformation window, its pairs, execution, undo and parameter sets.
#include "app/selftest/uSelfTestSections.h"

#include <vector>

void InstallTransformationSection(std::vector<TSelfTestSection>& rows);
