#include "construct/uPolyOrtho.h"

#include "model/uModel.h"

bool IsSquarable(const TMapObject* obj) {
    const auto* poly = dynamic_cast<const TPolyEnt*>(obj);
    if (!poly || (poly->Kind != okPolygon && poly->Kind != okPolyline)) return false;
    if (poly->IsPolygon()) return true;
    if (poly->Rings.empty()) return false;
    const size_t n = poly->Rings[0].size() - (poly->IsClosed() ? 1 : 0);
    return n > 2;
}
