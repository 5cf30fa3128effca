#include "reports/fStats.h"

#include "app/uDialogs.h"

void ShowStatistics(TMapDoc* map) {
    if (map) ShowWindowToCome(ToolWindowOwner(), "Statisztika");
}
