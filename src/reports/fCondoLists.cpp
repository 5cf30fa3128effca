#include "reports/fCondoLists.h"

#include "app/uDialogs.h"

void ShowCondoLists(TMapDoc* map) {
    if (map) ShowWindowToCome(ToolWindowOwner(), "Társasház listák");
}
