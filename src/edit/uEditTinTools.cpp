// TEditTools: the TIN triangle and contour-mark tools. Their prompts come with the tools; until then
// the status line is emptied when they are chosen.
#include "edit/uEditTools.h"

void TEditTools::TinSwapPrompt() {
    Prompt({});
}

void TEditTools::ContourMarkPrompt() {
    Prompt({});
}
