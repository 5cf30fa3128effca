// Crossings of polylines and polygons with one another.
#include "construct/uIntersect.h"

#include "model/uMapDoc.h"
#include "support/DocBuilder.h"

#include <gtest/gtest.h>

namespace {

TEST(Intersect, AShortLineStartingOnAShortSideWhereverTheMapLies) {
    // A 1.2 cm line whose middle is the start of another 1.2 cm line: the crossing is that start
    // point, on the first line's side.
    for (const TPt at : {TPt{0, 0}, TPt{650000, 250000}, TPt{612345.67, 234567.89}}) {
        SCOPED_TRACE(testing::Message() << at.X << ", " << at.Y);
        TMapDoc map;
        TDocBuilder b{map};
        const TPt mid = at + TPt{0.006, -0.001};
        TPolyEnt* first = b.Poly(okPolyline, {{at, at + TPt{0.012, -0.002}}});
        TPolyEnt* second = b.Poly(okPolyline, {{mid, at + TPt{0.013, 0.009}}});
        const TIxArray found = ComputeObjectIntersections(map, {first, second});
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].PointId, second->Rings[0][0]);
        ASSERT_EQ(found[0].Hits.size(), 1u);
        EXPECT_EQ(found[0].Hits[0].Obj, first);
        EXPECT_NEAR(found[0].Hits[0].Dist, PtDist(at, mid), 1e-9);
    }
}

} // namespace
