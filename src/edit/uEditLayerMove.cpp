// TEditTools: moving objects to the active layer. Moving the selection comes with the tool; until
// then nothing is moved.
#include "edit/uEditTools.h"

void TEditTools::MoveSelectionToActiveLayer() {}
