#pragma once
// Sections 79, 93, 97, 116, 128 and 136: the map context menu, the map-scale button, toolbars, icons,
// drop-down widths and the side panels.
#include "app/selftest/uSelfTestSections.h"

#include <vector>

void InstallWindowChromeSections(std::vector<TSelfTestSection>& rows);
