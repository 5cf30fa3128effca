#pragma once
// Section 68: the Modify menu's rotate, mirror, scale, move, detach, copy and break on two
// polygons sharing an edge, and deleting a polygon with its vertex points.
#include "app/selftest/uSelfTestSections.h"

#include <vector>

void InstallModifyMenuSection(std::vector<TSelfTestSection>& rows);
