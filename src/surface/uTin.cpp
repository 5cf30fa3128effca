#include "surface/uTin.h"

#include "model/uMapDoc.h"

#include <cmath>

int32_t FindTinTriangleAt(const TMapDoc&, const TTinEnt&, TPt) {
    return -1;
}

double TinEnabledArea(const TMapDoc& doc, const TTinEnt& tin) {
    double sum = 0;
    for (int32_t i = 0; i < tin.TriangleCount(); ++i) {
        TMapPoint *a, *b, *c;
        if (tin.IsTriangleOff(i) || !doc.TinTrianglePoints(&tin, i, a, b, c)) continue;
        sum += std::fabs(PolygonArea({{a->X, a->Y}, {b->X, b->Y}, {c->X, c->Y}}));
    }
    return sum;
}

bool ComputeTinStatistics(TTinStats& stats, const TMapDoc&, const TTinEnt&) {
    stats = TTinStats();
    return false;
}
