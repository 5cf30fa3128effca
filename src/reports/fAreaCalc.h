#pragma once
// The area computation window "Területszámítás" of a map.
#include "model/uMapDoc.h"

// Opens the window for map; until the window is built, a box says so.
void ShowAreaCalc(TMapDoc* map);
