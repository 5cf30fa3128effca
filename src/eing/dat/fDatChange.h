#pragma once
// The take-over dialog "Változások átvétele DAT-ból": the DAT map, the change type and the options
// of a take-over, with its plan.
#include "eing/dat/uDatChange.h"

#include <cstdint>
#include <vector>

class TMapDoc;

// True when the take-over may run (dialog accepted, plan Ok, a DAT map chosen); plan and datMap
// are set then. mode 0 shows the dialog, 1 accepts and 2 cancels without showing it. Until the
// dialog is built, mode 0 says so and every mode answers false with the plan's Error saying why.
bool ShowDatChangeDialog(TMapDoc* map, const std::vector<TMapDoc*>& datMaps, int32_t mode,
                         TDatChangePlan& plan, TMapDoc*& datMap);
