/*
 * Announces the volume dialog as still to come; a null map does nothing.
 */
#include "surface/fTinVolume.h"

#include "ui/uDialogs.h"

void ShowTinVolume(TMapDoc* map) {
    if (map) ShowWindowToCome(ToolWindowOwner(), "Térfogatszámítás");
}
