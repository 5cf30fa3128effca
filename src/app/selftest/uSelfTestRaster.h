/*
 * Declares the function that enters this section in the caller's rows.
 */
#pragma once
// Section 112: raster images.
#include "app/selftest/uSelfTestSections.h"

#include <vector>

void InstallRasterSection(std::vector<TSelfTestSection>& rows);
