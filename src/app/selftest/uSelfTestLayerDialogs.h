#pragma once
// Sections 7 to 9: layer and table dialogs, the layer and map lists, undo and reload.
#include "app/selftest/uSelfTestSections.h"

#include <vector>

void InstallLayerDialogSections(std::vector<TSelfTestSection>& rows);
