#pragma once
// Sections 94 and 142: the control survey and the official forms.
#include "app/selftest/uSelfTestSections.h"

#include <vector>

void InstallControlFormsSections(std::vector<TSelfTestSection>& rows);
