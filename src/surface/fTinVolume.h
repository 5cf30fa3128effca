#pragma once
// The volume dialog "Térfogatszámítás" over the TINs of the open maps.
#include "model/uMapDoc.h"

// Opens the dialog for map; until the dialog is built, a box says so.
void ShowTinVolume(TMapDoc* map);
