#pragma once
// Sections 51 and 52: dragging a vertex onto a point, polygon squaring.
#include "app/selftest/uSelfTestSections.h"

#include <vector>

void InstallPointMergeSquaringSections(std::vector<TSelfTestSection>& rows);
