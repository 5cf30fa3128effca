#pragma once
// Section 135: the vertex marks of a selected polygon in the drawn picture.
#include "app/selftest/uSelfTestSections.h"

#include <vector>

void InstallVertexMarksSection(std::vector<TSelfTestSection>& rows);
