// Label placement of one paint on a synthetic map of 10,000 parcels (SyntheticDoc.h) with point
// numbers at the corners, parcel numbers as layer labels (a fifth of them two lines long under a
// short frame) and placed labels of the detail points, all in one 4000 x 8000 pixel view. The
// placement through the label and segment grids is timed against a brute-force reference, the same
// placement with grids of one cell (every box and segment tested against every other), and the two
// must give the same places.
#include "bench/SyntheticDoc.h"
#include "render/uMapPainter.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

TSyntheticDoc MakeDoc() {
    TSyntheticDocOptions o;
    o.Objects = 101 * 101 + 2 * 100 * 100 + 600; // 100 x 100 parcels and 600 detail points
    TSyntheticDoc d = MakeSyntheticDoc(o);
    TTemplate& t = *d.Doc->Template;
    auto layer = [&](int32_t no) -> TLayerDef& {
        auto l = std::make_unique<TLayerDef>();
        l->no = no;
        t.Layers.push_back(std::move(l));
        return *t.Layers.back();
    };
    TLayerDef& points = layer(1);
    points.labelField = "L";
    points.labelAvoid = "2";
    TLayerDef& parcels = layer(2);
    parcels.labelField = "HRSZ";
    parcels.labelFrame = "short";
    parcels.labelAvoid = "1";
    layer(3).visible = false; // the parcel-number texts: the labels stand in for them
    t.PointLabels[plNo].show = true;
    t.PointLabels[plNo].size = 8;
    t.PointLabels[plCircle].show = false;
    for (size_t i = 0; i < d.ParcelIds.size(); i += 5) {
        TMapObject* parcel = d.Doc->FindById(d.ParcelIds[i]);
        parcel->SetAttrValue("HRSZ", parcel->GetAttrValue("HRSZ") + "\nszántó");
    }
    for (int32_t id : d.DetailIds) {
        TMapPoint* p = d.Doc->FindPointById(id);
        p->SetAttrValue("L", "k" + p->No);
        p->No.clear();
    }
    return d;
}

struct TRun {
    double Ms = 0;
    TLabelPlaceMap Places;
};

TRun Place(TMapDoc& doc, TViewport& vp, bool bruteForce, int32_t rounds) {
    QImage img(64, 64, QImage::Format_ARGB32);
    QPainter canvas(&img);
    TRun run;
    double best = 1e300;
    for (int32_t r = 0; r < rounds; ++r) {
        TMapPainter painter(canvas, vp);
        TPaintOptions options;
        options.HideCollidingLabels = true;
        if (bruteForce) {
            options.LabelIndexCell = 1e9;
            options.LabelSegmentCell = 1e9;
        }
        painter.SetOptions(options);
        painter.BuildLayerLists(&doc);
        const auto t0 = std::chrono::steady_clock::now();
        const std::vector<TMapObjArray>& lists = painter.GetLayerLists();
        painter.LayoutLabels(&doc, lists, static_cast<int32_t>(lists.size()) - 1);
        const auto t1 = std::chrono::steady_clock::now();
        best = std::min(best, std::chrono::duration<double, std::milli>(t1 - t0).count());
        run.Places = painter.GetLabelPlaces();
    }
    run.Ms = best;
    return run;
}

bool SamePlaces(const TLabelPlaceMap& a, const TLabelPlaceMap& b) {
    if (a.size() != b.size()) return false;
    for (const auto& [obj, p] : a) {
        const auto it = b.find(obj);
        if (it == b.end()) return false;
        const TLabelPlace& q = it->second;
        if (p.X != q.X || p.Y != q.Y || p.Angle != q.Angle || p.Hidden != q.Hidden || p.Short != q.Short)
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    TSyntheticDoc d = MakeDoc();
    TViewport vp;
    vp.ClientWidth = 4000;
    vp.ClientHeight = 8000;
    vp.Zoom = 2;
    vp.Scale = 2000; // a paper millimetre is 4 pixels; parcels are 40 x 80 pixels
    vp.Center = BoxCenter(d.Doc->DocumentBounds());

    const TRun grid = Place(*d.Doc, vp, false, 3);
    const TRun brute = Place(*d.Doc, vp, true, 1);
    int32_t hidden = 0, shortened = 0;
    for (const auto& [obj, p] : grid.Places) {
        hidden += p.Hidden;
        shortened += p.Short;
    }
    std::printf("label placement, %zu parcels, %zu labels placed (%d hidden, %d short)\n", d.ParcelIds.size(),
                grid.Places.size(), hidden, shortened);
    std::printf("  grids (cell 32 and 48 px):  %10.1f ms\n", grid.Ms);
    std::printf("  brute-force reference:      %10.1f ms\n", brute.Ms);
    const bool same = SamePlaces(grid.Places, brute.Places);
    std::printf("  same places: %s\n", same ? "yes" : "NO");
    return same ? 0 : 1;
}
