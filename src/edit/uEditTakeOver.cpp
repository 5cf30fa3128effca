// TEditTools: taking objects over from the other visible maps. The take-over comes with its tool;
// until then a click or a frame of tool 21 changes nothing.
#include "edit/uEditTools.h"

void TEditTools::TakeOverClick(int32_t, int32_t) {}
void TEditTools::TakeOverFrame(int32_t, int32_t, int32_t, int32_t) {}
