#pragma once
// Sections 118, 145 and 150: the 3D view, volumes and TIN exchange.
#include "app/selftest/uSelfTestSections.h"

#include <functional>
#include <string>
#include <vector>

void InstallTerrainViewSections(std::vector<TSelfTestSection>& rows);

// Told the path of each file section 150 exports, before the file goes; a test keeps them this way.
extern std::function<void(const std::string&)> TinExportWritten;
