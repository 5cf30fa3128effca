#include "surface/fTinVolume.h"

#include "app/uDialogs.h"

void ShowTinVolume(TMapDoc* map) {
    if (map) ShowWindowToCome(ToolWindowOwner(), "Térfogatszámítás");
}
