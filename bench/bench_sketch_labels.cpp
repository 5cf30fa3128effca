// Figures of the sketch annotation: the point label engine on 1,000, 10,000 and 50,000 points among
// text frames, loose points and lines, against the brute-force reference (every label tested
// against every obstacle, the same places) at 1,000 and 10,000 points; and the sketch tidy-up of a
// map of 10,000 texts.
#include "annotate/uSketchTidy.h"
#include "model/uMapDoc.h"
#include "model/uText.h"
#include "tests/support/SketchFixture.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <random>

namespace {

double Ms(const std::function<void()>& f) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

void AddLayer(TMapDoc& doc, int32_t no) {
    auto l = std::make_unique<TLayerDef>();
    l->no = no;
    doc.Template->Layers.push_back(std::move(l));
}

// The document takes ownership of the text; the returned pointer is only borrowed from it.
TTextEnt* AddText(TMapDoc& doc, TPt at, const std::string& text, int32_t layer, double angle) {
    auto t = std::make_unique<TTextEnt>();
    t->X = at.X;
    t->Y = at.Y;
    t->Text = text;
    t->Layer = layer;
    t->Angle = angle;
    return static_cast<TTextEnt*>(doc.AddObject(std::move(t)));
}

// 50 rows of 50 points 15 m apart joined along the rows; every side measured on two layers and
// every point numbered on a measurement layer and on the map layer, plus 100 other texts.
std::unique_ptr<TMapDoc> TidyMap() {
    auto doc = std::make_unique<TMapDoc>();
    for (int32_t no : {1, 2, 10, 11, 20, 30}) AddLayer(*doc, no);
    // The fixed seed gives the same jitter, and so the same map, on each run.
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> jitter(-2, 2);
    std::vector<TMapPoint*> pts;
    for (int r = 0; r < 50; ++r)
        for (int c = 0; c < 50; ++c) {
            auto p = std::make_unique<TMapPoint>();
            p->X = 650000 + c * 15 + jitter(rng);
            p->Y = 240000 + r * 15 + jitter(rng);
            // Numbers run along the rows from 1 to 2500: the first point of the second row is 51.
            // pts keeps the same order, so r * 50 + c finds a point again.
            p->No = std::to_string(1 + r * 50 + c);
            p->Layer = 1;
            pts.push_back(static_cast<TMapPoint*>(doc->AddObject(std::move(p))));
        }
    int texts = 0;
    for (int r = 0; r < 50; ++r)
        for (int c = 0; c + 1 < 50; ++c) {
            const TMapPoint* a = pts[static_cast<size_t>(r * 50 + c)];
            const TMapPoint* b = pts[static_cast<size_t>(r * 50 + c + 1)];
            auto line = std::make_unique<TPolyEnt>(okPolyline);
            // The line refers to its end points by Id, so the points have to be in the document
            // before it.
            line->Rings = {{a->Id, b->Id}};
            line->Layer = 2;
            doc->AddObject(std::move(line));
            const TPt pa{a->X, a->Y}, pb{b->X, b->Y};
            const double len = PtDist(pa, pb);
            // The factor is 180 / pi and turns radians into degrees. With 15 m spacing and at most
            // 2 m jitter, the next point lies at least 11 m to the right, so the angle stays
            // within about 20 degrees of level.
            double angle = std::atan2(pb.Y - pa.Y, pb.X - pa.X) * 57.29577951308232;
            const TPt mid = (pa + pb) * 0.5;
            // The measured length is written 1 m above the middle of the side on layer 10 and 1 m
            // below it on layer 11. The 2450 sides give 4900 texts.
            AddText(*doc, mid + TPt{0, 1}, FormatFixedInv(len, 2), 10, angle);
            AddText(*doc, mid + TPt{0, -1}, FormatFixedInv(len, 2), 11, angle);
            texts += 2;
        }
    for (const TMapPoint* p : pts) {
        AddText(*doc, {p->X + 1, p->Y + 0.5}, p->No, 10, 0);
        AddText(*doc, {p->X + 1, p->Y - 2}, p->No, 20, 0);
        texts += 2;
    }
    // The sides and the 2500 points have given 4900 + 5000 = 9900 texts by now, so this loop adds
    // 100 to reach 10,000.
    for (int i = 0; texts < 10000; ++i, ++texts)
        AddText(*doc, {650000 + i * 7.3, 240000 + 400}, "Megjegyzés", 30, 0);
    return doc;
}

} // namespace

int main() {
    std::setvbuf(stdout, nullptr, _IOLBF, 0); // the brute-force runs take minutes: lines as they come
    for (int n : {1000, 10000, 50000}) {
        const TSyntheticSketch s = MakeSyntheticSketch(n);
        TPtLabelPlaces places;
        double best = 1e300;
        // The best of three rounds counts, but 50,000 points run only once.
        for (int round = 0; round < (n < 50000 ? 3 : 1); ++round)
            best = std::min(
                best,
                Ms([&] { PlaceLabels(places, s.Items, s.Options, s.Frames, s.Points, s.Leaders, s.Lines); }));
        int clean = 0, leaders = 0;
        for (const TPtLabelPlace& p : places) {
            // Both flags add up as 0 or 1, so the sums are counts of labels.
            clean += p.Clean;
            leaders += p.Leader;
        }
        std::printf(
            "PlaceLabels %d points (%zu frames, %zu lines, %zu points): %.1f ms, %d clean, %d on leaders\n",
            n, s.Frames.size(), s.Lines.size() / 2, s.Points.size(), best, clean, leaders);
        // The reference tests each label against each obstacle, so its time grows far faster than
        // the grid's; 50,000 points are left out.
        if (n <= 10000) {
            TPtLabelPlaces reference;
            const double brute = Ms([&] {
                PlaceLabelsBruteForce(reference, s.Items, s.Options, s.Frames, s.Points, s.Leaders, s.Lines);
            });
            int same = 0;
            // Label i of one result is compared with label i of the other, and the positions must
            // match exactly, without a tolerance.
            for (size_t i = 0; i < places.size(); ++i) same += places[i].Pos == reference[i].Pos;
            std::printf("  brute-force reference %d points: %.1f ms, grid %.1f times faster, %d of %zu "
                        "places equal\n",
                        n, brute, brute / best, same, places.size());
        }
    }
    auto doc = TidyMap();
    TTidyOpts opts;
    // These layers match TidyMap: 10 and 11 hold the measured texts and 20 the map's point
    // numbers. The remarks on layer 30 belong to neither group.
    opts.MeasLayers = {10, 11};
    opts.MapLayer = 20;
    opts.Tol = 0.05;
    opts.Scale = 1;
    TTidyResult r;
    // Timed in a single run, with building the map left outside.
    const double ms = Ms([&] { TidySketch(r, *doc, opts); });
    std::printf(
        "TidySketch 10000 texts: %.1f ms (%d distance texts, %d chains, %d point texts, %d two-row sites)\n",
        ms, r.DistanceTexts, r.Chains, r.PointTexts, r.TwoRowSites);
    return 0;
}
