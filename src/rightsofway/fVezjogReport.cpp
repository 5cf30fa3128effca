#include "rightsofway/fVezjogReport.h"

#include "ui/uDialogs.h"

void ShowVezjogReport(TMapDoc* map, const std::function<void()>&) {
    if (map) ShowWindowToCome(ToolWindowOwner(), "Vezetékjog – területkimutatás");
}
