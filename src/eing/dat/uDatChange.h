#pragma once
// The DAT take-over plan: what the take-over of one DAT map's changes would do to a working map.
#include <string>

class TMapDoc;

// The plan as the take-over dialog hands it over. Until the planner is built a plan is never Ok.
struct TDatChangePlan {
    bool Ok = false;
    std::string Error;      // the stop message when Ok is false
    std::string ChangeType; // the effective change type
};

// True when doc exists and its template's export format is "dat" (ASCII case ignored): a map
// opened from a DAT file.
bool IsDatMap(const TMapDoc* doc);
