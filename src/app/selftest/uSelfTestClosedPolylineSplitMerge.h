#pragma once
// Section 83: closing a polyline by click, Z and the panel; splitting and merging polygons.
#include "app/selftest/uSelfTestSections.h"

#include <vector>

void InstallClosedPolylineSplitMergeSection(std::vector<TSelfTestSection>& rows);
