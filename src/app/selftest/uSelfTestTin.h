#pragma once
// Sections 114 and 119: TIN surfaces, contours, cleaning and colouring.
#include "app/selftest/uSelfTestSections.h"

#include <vector>

void InstallTinSections(std::vector<TSelfTestSection>& rows);
