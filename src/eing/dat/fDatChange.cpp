#include "eing/dat/fDatChange.h"

#include "ui/uDialogs.h"

bool ShowDatChangeDialog(TMapDoc* map, const std::vector<TMapDoc*>&, int32_t mode, TDatChangePlan& plan,
                         TMapDoc*& datMap) {
    plan = {};
    plan.Error = "a változások átvétele még nem készült el";
    datMap = nullptr;
    if (map && mode == 0) ShowWindowToCome(ToolWindowOwner(), "Változások átvétele DAT-ból");
    return false;
}
