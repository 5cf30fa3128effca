#pragma once
// Section 55: the print window, its frame and its outputs, with the two label checks it calls.
#include "app/selftest/uSelfTestSections.h"

#include <vector>

class TMainForm;

void InstallDrawingPrintSection(std::vector<TSelfTestSection>& rows);

// Labels stay inside a print frame and move away from a flagged text; on a frame rotated by 30° the
// screen puts them where the print image does. Raises the first failure.
void CheckPrintFrameLabels(TMainForm& form);
// The labels of address points standing in a building stay inside it. Raises on failure.
void CheckAddressLabelsInBuildings(TMainForm& form);
