#include "eing/fCleanup.h"

#include "ui/uDialogs.h"

bool ShowCleanup(TMapDoc* map, TCleanupCounts& counts, int32_t preset) {
    counts = {};
    if (map && preset == 0) ShowWindowToCome(ToolWindowOwner(), "Tisztítás");
    return false;
}
