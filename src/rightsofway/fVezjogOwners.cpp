#include "rightsofway/fVezjogOwners.h"

#include "ui/uDialogs.h"

void ShowVezjogOwnersDialog(TMapDoc* map, TMapDoc*, const std::function<void()>&) {
    if (map) ShowWindowToCome(ToolWindowOwner(), "Vezetékjog – tulajdonos lista");
}
