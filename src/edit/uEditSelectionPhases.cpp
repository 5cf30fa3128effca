// TEditTools: the selection phases of the dialog commands. Their prompts and open steps come with
// the commands; until then choosing such a tool with a selection starts nothing and the tool's first
// prompt stays.
#include "edit/uEditTools.h"

void TEditTools::StairPrompt() {
    Prompt({});
}

void TEditTools::TransformPrompt() {
    Prompt({});
}

void TEditTools::AreaDivideSelected() {}
void TEditTools::AreaMergeOpen() {}
void TEditTools::OrthoFitOpen() {}
void TEditTools::LabelOrSymboliseOpen() {}
void TEditTools::ZoneOpen() {}
void TEditTools::BoundaryAdjustOpen() {}
void TEditTools::StairOpen() {}
void TEditTools::BatchEditOpen() {}
void TEditTools::DetailPointOpen() {}
void TEditTools::TinCreateOpen() {}
void TEditTools::TinCommandOpen() {}
void TEditTools::AreaLabelOpen() {}
void TEditTools::SubparcelOpen() {}
void TEditTools::EoiFromBuildingOpen() {}
