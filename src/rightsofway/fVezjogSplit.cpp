#include "rightsofway/fVezjogSplit.h"

#include "ui/uDialogs.h"

bool ShowVezjogSplitDialog(TMapDoc* map, TVjSplitOptions&) {
    if (map) ShowWindowToCome(ToolWindowOwner(), "Övezetek felosztása");
    return false;
}
