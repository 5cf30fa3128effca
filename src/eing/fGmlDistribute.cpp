#include "eing/fGmlDistribute.h"

#include "ui/uDialogs.h"

void ShowGmlDistributeDialog(TMapDoc* map, const std::function<void()>&, TIdArray& unplaced) {
    unplaced.clear();
    if (map) ShowWindowToCome(ToolWindowOwner(), "Szétosztás az adatszolgáltatásokra");
}
