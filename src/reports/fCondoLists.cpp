#include "reports/fCondoLists.h"

#include "ui/uDialogs.h"

void ShowCondoLists(TMapDoc* map) {
    if (map) ShowWindowToCome(ToolWindowOwner(), "Társasház listák");
}
