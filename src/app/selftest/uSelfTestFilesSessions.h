#pragma once
// Sections 84, 101, 123 and 148: recent files, the version check, auto-save and the export folder.
#include "app/selftest/uSelfTestSections.h"

#include <vector>

void InstallFilesSessionSections(std::vector<TSelfTestSection>& rows);
