// TEditTools: the vertex insert, delete and detach tools. The detach prompt comes with the tool;
// until then the status line is emptied when it is chosen.
#include "edit/uEditTools.h"

void TEditTools::DetachPrompt() {
    Prompt({});
}
