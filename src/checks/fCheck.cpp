#include "checks/fCheck.h"

#include "ui/uDialogs.h"

void ShowMapCheck(TMapDoc* map, const TCheckLocate&, const TCheckLocateAt&, const std::function<void()>&) {
    if (map) ShowWindowToCome(ToolWindowOwner(), "Ellenőrzés");
}

void RerunMapCheckFor(TMapDoc*) {}
