#pragma once
// The cleanup "Tisztítás": superfluous objects of a map counted and removed by kind.
#include "model/uMapDoc.h"

#include <cstdint>

// What one cleanup removed.
struct TCleanupCounts {
    int32_t Duplicates = 0;   // duplicate objects
    int32_t ZeroSegments = 0; // objects with zero-length segments
    int32_t Degenerate = 0;   // degenerate objects
    int32_t EmptyTexts = 0;   // empty texts
    int32_t OrphanPoints = 0; // orphan technical points
};

// Shows the cleanup dialog for map (preset: the answer given without showing it, 0 asks) and
// removes the chosen kinds in one undo step "Tisztítás", dropped when nothing was removed; true
// when something was. Until the dialog is built, a box says so and nothing is removed.
bool ShowCleanup(TMapDoc* map, TCleanupCounts& counts, int32_t preset);
