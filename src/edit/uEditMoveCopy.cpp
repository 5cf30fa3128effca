// TEditTools: the move and copy tools. Their first prompts come with the tools; until then the
// status line is emptied when they are chosen.
#include "edit/uEditTools.h"

void TEditTools::ShowMovePrompt() {
    Prompt({});
}

void TEditTools::ShowCopyPrompt() {
    Prompt({});
}

// Deleting with its questions about the points left behind comes with the move tools; until then
// nothing is deleted, so nothing is lost.
bool TEditTools::DeleteSelected(const std::string&) {
    return false;
}

// The which-point menu comes with the move tools; until then a click on several points takes the
// snapped one.
bool TEditTools::OfferPointChoice(int32_t, int32_t) {
    return false;
}

// Merging a dropped point with a point it landed on comes with the move tools; until then the
// point stays where it was dropped.
void TEditTools::CompletePointDrop() {
    NotifyDocChanged();
}
