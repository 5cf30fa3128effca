#include "reports/fCadastre.h"

#include "ui/uDialogs.h"

void ShowCadastreForm(TMapDoc* map, const std::function<void()>&) {
    if (map) ShowWindowToCome(ToolWindowOwner(), "Földmérési földkönyv");
}
