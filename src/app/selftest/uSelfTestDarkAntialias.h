#pragma once
// Sections 88 and 80: the dark map background and antialiasing.
#include "app/selftest/uSelfTestSections.h"

#include <vector>

void InstallDarkAntialiasSections(std::vector<TSelfTestSection>& rows);
