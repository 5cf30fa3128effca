// TEditTools: splitting and merging lines and polygons. The command on the selection comes with
// the tools; until then finishing such a tool changes nothing and the selection stays.
#include "edit/uEditTools.h"

void TEditTools::SplitMergeSelected() {}
