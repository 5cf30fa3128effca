#pragma once
// Section 55: the print window, its frame and its outputs.
#include "app/selftest/uSelfTestSections.h"

#include <vector>

void InstallDrawingPrintSection(std::vector<TSelfTestSection>& rows);
