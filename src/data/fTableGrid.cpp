// The table grid window (not built yet: see the header).
#include "data/fTableGrid.h"

void ShowTableGrid(TMapDoc*, TGridJump, TGridDocChanged, TGridIds, TGridIds, const std::string&, bool) {}

void SyncTableGridSelection(TMapDoc*) {}
