#pragma once
// The per-layer statistics window "Statisztika" of a map.
#include "model/uMapDoc.h"

// Opens the window for map; until the window is built, a box says so.
void ShowStatistics(TMapDoc* map);
