// TEditTools: the distance and area tool and the orthogonal dimensions. The read-out comes with the
// tool; until then the status line is emptied when it is chosen.
#include "edit/uEditTools.h"

void TEditTools::MeasurePrompt() {
    Prompt({});
}
