#pragma once
// Section 131: the choice among several close points while drawing and dragging.
#include "app/selftest/uSelfTestSections.h"

#include <vector>

void InstallSnapChoiceSection(std::vector<TSelfTestSection>& rows);
