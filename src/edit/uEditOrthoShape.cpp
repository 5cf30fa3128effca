// TEditTools: the orthogonal shape tool. Its prompt comes with the tool; until then the status line
// is emptied when it is chosen.
#include "edit/uEditTools.h"

void TEditTools::OrthoShapePrompt() {
    Prompt({});
}
