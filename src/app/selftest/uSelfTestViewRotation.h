#pragma once
// Section 87: the view rotated by the user system, the print frame and to north.
#include "app/selftest/uSelfTestSections.h"

#include <vector>

void InstallViewRotationSection(std::vector<TSelfTestSection>& rows);
