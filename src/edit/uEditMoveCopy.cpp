// TEditTools: the move and copy tools. Their first prompts come with the tools; until then the
// status line is emptied when they are chosen.
#include "edit/uEditTools.h"

void TEditTools::ShowMovePrompt() {
    Prompt({});
}

void TEditTools::ShowCopyPrompt() {
    Prompt({});
}
