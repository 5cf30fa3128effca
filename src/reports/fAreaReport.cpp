#include "reports/fAreaReport.h"

#include "ui/uDialogs.h"

void ShowAreaReport(TMapDoc* map, std::function<void(QObject*)>) {
    if (map) ShowWindowToCome(ToolWindowOwner(), "Területkimutatás");
}
