// TEditTools: the rotate, mirror and scale tools. Their phase prompts come with the tools; until
// then the status line is emptied when they are chosen.
#include "edit/uEditTools.h"

void TEditTools::XformPrompt() {
    Prompt({});
}
