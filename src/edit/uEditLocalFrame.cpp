// TEditTools: the local frame and background-shift tools. Their prompts come with the tools; until
// then the status line is emptied when they are chosen.
#include "edit/uEditTools.h"

void TEditTools::UcsPrompt() {
    Prompt({});
}

void TEditTools::BgShiftPrompt() {
    Prompt({});
}
