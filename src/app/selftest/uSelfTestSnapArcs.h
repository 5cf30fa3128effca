#pragma once
// Sections 60 and 61: the snap kinds and switches, the circle and arc tools.
#include "app/selftest/uSelfTestSections.h"

#include <vector>

void InstallSnapArcSections(std::vector<TSelfTestSection>& rows);
