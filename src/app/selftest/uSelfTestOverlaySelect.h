#pragma once
// Sections 90, 120, 121 and 91: overlays and zones, area labels, the cleanup and the selection window.
#include "app/selftest/uSelfTestSections.h"

#include <vector>

void InstallOverlaySelectSections(std::vector<TSelfTestSection>& rows);
