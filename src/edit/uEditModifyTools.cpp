// TEditTools: the break, trim, extend, fillet and chamfer tools. Their prompts and the taking of
// the selection as edges come with the tools; until then the status line is emptied when they are
// chosen and nothing is taken.
#include "edit/uEditTools.h"

void TEditTools::FilletPrompt() {
    Prompt({});
}

void TEditTools::TrimExtendPrompt() {
    Prompt({});
}

void TEditTools::TakeSelectedEdges() {
    Prompt({});
}
