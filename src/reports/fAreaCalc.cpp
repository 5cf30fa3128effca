#include "reports/fAreaCalc.h"

#include "app/uDialogs.h"

void ShowAreaCalc(TMapDoc* map) {
    if (map) ShowWindowToCome(ToolWindowOwner(), "Területszámítás");
}
