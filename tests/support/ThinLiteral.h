#pragma once
// The vertex thinning pass as first written: after every drop it starts again at the first vertex.
// Quadratic, kept as the reference the resuming pass of ThinVertices must match.
#include "model/uGeometry.h"

#include <cstddef>
#include <vector>

// The indexes of pts that stay; closed: a ring without its repeated end.
inline std::vector<size_t> LiteralThinKept(const TPtArray& pts, bool closed, double tol, bool zeroOnly) {
    std::vector<size_t> kept(pts.size());
    for (size_t i = 0; i < kept.size(); ++i) kept[i] = i;
    const size_t minCount = closed ? 3 : 2;
    for (bool dropped = true; dropped && kept.size() > minCount;) {
        dropped = false;
        const size_t n = kept.size();
        for (size_t i = 0; i < n; ++i) {
            if (!closed && (i == 0 || i == n - 1)) continue;
            const TPt v = pts[kept[i]], p = pts[kept[(i + n - 1) % n]], q = pts[kept[(i + 1) % n]];
            if (PtDist(v, p) <= tol || (!zeroOnly && DistPtSegment(v, p, q) <= tol)) {
                kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(i));
                dropped = true;
                break;
            }
        }
    }
    if (!closed && kept.size() > 2 && PtDist(pts[kept[kept.size() - 2]], pts[kept.back()]) <= tol)
        kept.erase(kept.end() - 2);
    return kept;
}
