#pragma once
// Sections 89 and 108: the area statement and the drawing sheets.
#include "app/selftest/uSelfTestSections.h"

#include <vector>

void InstallAreaReportSheetSections(std::vector<TSelfTestSection>& rows);
