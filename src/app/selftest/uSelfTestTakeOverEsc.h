#pragma once
// Sections 37 and 38: take-over from the other open map, to the active layer, copy; what Esc does.
#include "app/selftest/uSelfTestSections.h"

#include <vector>

void InstallTakeOverEscSections(std::vector<TSelfTestSection>& rows);
