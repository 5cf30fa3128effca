// Figures for the document's point lookups on the synthetic 100,000-object cadastral map
// (SyntheticDoc.h): the users of a point and whether it is used, and the nearest point to a click,
// each by a walk over the whole list (as they were answered before the view index took them) and
// as answered now, with the ratio.
#include "bench/BenchTiming.h"
#include "bench/SyntheticDoc.h"
#include "model/uGeometry.h"

#include <cstdio>
#include <random>

namespace {
TMapObjArray UsersByWalk(const TMapDoc& doc, int32_t id) {
    TMapObjArray r;
    for (const auto& o : doc.Objects)
        if (const auto* poly = dynamic_cast<const TPolyEnt*>(o.get()); poly && poly->HasPoint(id))
            r.push_back(o.get());
    return r;
}

TMapPoint* NearestByWalk(const TMapDoc& doc, TPt p, double maxDist) {
    TMapPoint* best = nullptr;
    double bestDist = 0;
    for (const auto& o : doc.Objects)
        if (auto* q = dynamic_cast<TMapPoint*>(o.get())) {
            const double d = PtDist(p, {q->X, q->Y});
            if (d <= maxDist && (!best || d < bestDist)) {
                best = q;
                bestDist = d;
            }
        }
    return best;
}

void Line(const char* label, double walkMs, double nowMs) {
    std::printf("%-34s walk %9.4f ms   now %9.4f ms   %8.1fx\n", label, walkMs, nowMs, walkMs / nowMs);
}
} // namespace

int main() {
    const TSyntheticDocOptions opt;
    TSyntheticDoc s = MakeSyntheticDoc(opt);
    TMapDoc& doc = *s.Doc;
    std::printf("synthetic map: %zu objects\n", doc.Objects.size());
    // The view has been painted: the document's view index is there.
    TMapObjArray view;
    doc.ObjectsInBox(s.Extent(opt), view);

    std::mt19937 rng(5);
    auto anyCorner = [&] { return s.CornerIds[rng() % s.CornerIds.size()]; };
    size_t sink = 0;
    const int n = 200;
    Line("users of a corner point", TimeMs(n, [&] { sink += UsersByWalk(doc, anyCorner()).size(); }),
         TimeMs(n, [&] { sink += doc.ObjectsUsingPoint(anyCorner()).size(); }));
    Line("is a corner point used", TimeMs(n, [&] { sink += !UsersByWalk(doc, anyCorner()).empty(); }),
         TimeMs(n, [&] { sink += doc.IsPointUsed(anyCorner()); }));
    // Just after an edit: the index has a changed line to refresh before it answers.
    TPolyEnt* parcel = static_cast<TPolyEnt*>(doc.FindById(s.ParcelIds[s.ParcelIds.size() / 2]));
    Line("users after a ring edit",
         TimeMs(n,
                [&] {
                    doc.AfterObjectChanged(parcel, true);
                    sink += UsersByWalk(doc, parcel->Rings[0][0]).size();
                }),
         TimeMs(n, [&] {
             doc.AfterObjectChanged(parcel, true);
             sink += doc.ObjectsUsingPoint(parcel->Rings[0][0]).size();
         }));
    auto click = [&] {
        const TMapPoint* c = doc.FindPointById(anyCorner());
        return TPt{c->X + 0.3, c->Y - 0.2};
    };
    Line("nearest point to a click (1 m)",
         TimeMs(n, [&] { sink += NearestByWalk(doc, click(), 1) != nullptr; }),
         TimeMs(n, [&] { sink += doc.NearestPoint(click(), 1, 0) != nullptr; }));
    std::printf("(checksum %zu)\n", sink);
    return 0;
}
