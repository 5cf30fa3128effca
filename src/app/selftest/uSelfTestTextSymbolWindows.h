#pragma once
// Sections 33 to 36: the text and symbol windows, direction measuring, dragging a symbol onto a line.
#include "app/selftest/uSelfTestSections.h"

#include <vector>

void InstallTextSymbolWindowSections(std::vector<TSelfTestSection>& rows);
