#pragma once
// Sections 62, 66, 74 and 75: DXF and DWG, dropped files and fills.
#include "app/selftest/uSelfTestSections.h"

#include <functional>
#include <string>
#include <vector>

void InstallDxfDropSections(std::vector<TSelfTestSection>& rows);

// Called with the exported DXF before section 66 deletes it (tests keep a copy for other readers).
extern std::function<void(const std::string&)> SelfTestDxfExported;
