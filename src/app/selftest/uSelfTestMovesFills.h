#pragma once
// Sections 15 to 18: missed moves, rotation snapping, whole-metre points, the template
// update from the factory template, vertex insertion and deletion by choice, fill order.
#include "app/selftest/uSelfTestSections.h"

#include <vector>

void InstallMovesFillsSections(std::vector<TSelfTestSection>& rows);
