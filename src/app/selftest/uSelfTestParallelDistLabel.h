#pragma once
// Sections 31 and 32: the parallel tool through a point, continuous parallelising, distance labels.
#include "app/selftest/uSelfTestSections.h"

#include <vector>

void InstallParallelDistLabelSections(std::vector<TSelfTestSection>& rows);
