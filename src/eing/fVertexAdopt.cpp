#include "eing/fVertexAdopt.h"

#include "ui/uDialogs.h"

int32_t ShowVertexAdoptDialog(TMapDoc* doc, const TMapObjArray& objects, int32_t preset) {
    if (!doc || objects.empty()) return -1;
    if (preset == 0) ShowWindowToCome(ToolWindowOwner(), "Részletponttá alakítás");
    return -1;
}
