#pragma once
// The condominium lists window "Társasház listák" of a map and its sibling level maps.
#include "model/uMapDoc.h"

// Opens the window for map; until the window is built, a box says so.
void ShowCondoLists(TMapDoc* map);
