#pragma once
// Sections 23 and 24: orthogonal points with the setting-out dialog, division of a segment or a line.
#include "app/selftest/uSelfTestSections.h"

#include <vector>

void InstallOrthoDivideSections(std::vector<TSelfTestSection>& rows);
