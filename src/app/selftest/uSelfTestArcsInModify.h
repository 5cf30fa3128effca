#pragma once
// Section 71: circles and arcs as cutting edges, trimmed, extended and broken.
#include "app/selftest/uSelfTestSections.h"

#include <vector>

void InstallArcsInModifySection(std::vector<TSelfTestSection>& rows);
