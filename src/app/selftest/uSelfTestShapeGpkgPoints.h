#pragma once
// Sections 81, 82, 95 and 102: Shape, GeoPackage, the point-list import and the design base map.
#include "app/selftest/uSelfTestSections.h"

#include <vector>

void InstallShapeGpkgPointSections(std::vector<TSelfTestSection>& rows);
