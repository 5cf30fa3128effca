#pragma once
// Merging parcels: which fields carry data the geometry does not fill.
#include "model/uTemplate.h"

#include <string>

// True when an auto-fill rule of the table for the field (name compared ignoring ASCII case) fills
// it from the geometry: its template holds "{area" or "{length", or a parent or adjacent polygon's
// GEOBJ_ID placeholder.
bool HasComputedRule(const TTableDef& table, const std::string& fieldName);
