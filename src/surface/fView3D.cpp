#include "surface/fView3D.h"

#include "ui/uDialogs.h"

#include <algorithm>

namespace {

bool HoldsTin(const TMapDoc& doc) {
    return std::any_of(doc.Objects.begin(), doc.Objects.end(),
                       [](const auto& o) { return o->GetKind() == okTin; });
}

} // namespace

void ShowView3D(TMapDoc* map, TTinEnt*, std::function<bool(TMapDoc*)>) {
    if (map) ShowWindowToCome(ToolWindowOwner(), "3D nézet");
}

bool HasTinObject(const TMapDoc* doc) {
    if (!doc) return false;
    if (!doc->Project) return HoldsTin(*doc);
    return std::any_of(doc->Project->begin(), doc->Project->end(),
                       [](const auto& m) { return m && HoldsTin(*m); });
}
