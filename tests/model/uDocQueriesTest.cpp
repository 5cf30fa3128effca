/*
 * Builds small maps in memory and checks what the map document answers about them, from arc
 * geometry and bounds to TIN names, point merging, point numbers and the content hash. The helpers
 * in the anonymous namespace create an object, hand it to the document and return a raw pointer,
 * so a test can go on changing an object the document owns. Objects refer to points by id, so
 * points are added first. The order of adding matters wherever a query lists objects or breaks a
 * tie.
 */
#include "model/uDocQueries.h"
#include "model/uMapDoc.h"

#include "model/uTemplate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <optional>

namespace {
constexpr double Pi = std::numbers::pi;

// The document owns the point after this, and the returned pointer dies with the point on removal.
// The id is not set here; tests read it from the returned object.
TMapPoint* AddPoint(TMapDoc& doc, double x, double y, const std::string& no = {}) {
    auto p = std::make_unique<TMapPoint>();
    p->X = x;
    p->Y = y;
    p->No = no;
    return static_cast<TMapPoint*>(doc.AddObject(std::move(p)));
}

template <typename T> T* Add(TMapDoc& doc, std::unique_ptr<T> o) {
    return static_cast<T*>(doc.AddObject(std::move(o)));
}

// A ring is a list of point ids, not coordinates, so objects can share a point and an id may name
// nothing. The kind is passed separately from the class, which lets ObjectBoundsByKind build a
// mismatched pair.
TPolyEnt* AddPoly(TMapDoc& doc, int32_t kind, std::vector<TIdArray> rings) {
    auto e = std::make_unique<TPolyEnt>(kind);
    e->Rings = std::move(rings);
    return Add(doc, std::move(e));
}

// Pts holds the start and end ids. The bulge is the tangent of a quarter of the sweep, its sign
// the direction: 1 is a counter-clockwise half circle, since 4 * atan(1) = Pi, and a negative
// value runs clockwise.
TArcEnt* AddArc(TMapDoc& doc, TIdArray pts, double bulge) {
    auto a = std::make_unique<TArcEnt>(okArc);
    a->Pts = std::move(pts);
    a->Bulge = bulge;
    return Add(doc, std::move(a));
}

TArcEnt* AddCircle(TMapDoc& doc, int32_t centre, double r) {
    auto a = std::make_unique<TArcEnt>(okCircle);
    a->Pts = {centre};
    a->Radius = r;
    return Add(doc, std::move(a));
}

// Tris is a flat list, three point ids to a triangle: six ids make triangles 0 and 1.
TTinEnt* AddTin(TMapDoc& doc, const std::string& name, TIdArray tris = {}) {
    auto t = std::make_unique<TTinEnt>();
    t->Name = name;
    t->Tris = std::move(tris);
    return Add(doc, std::move(t));
}

TTextEnt* AddText(TMapDoc& doc, double x, double y, const std::string& text, double angle = 0,
                  int32_t layer = 0) {
    auto t = std::make_unique<TTextEnt>();
    t->X = x;
    t->Y = y;
    t->Text = text;
    t->Angle = angle;
    t->Layer = layer;
    return Add(doc, std::move(t));
}

void ExpectBox(const TBBox& b, double x0, double y0, double x1, double y1) {
    EXPECT_NEAR(b.MinX, x0, 1e-9);
    EXPECT_NEAR(b.MinY, y0, 1e-9);
    EXPECT_NEAR(b.MaxX, x1, 1e-9);
    EXPECT_NEAR(b.MaxY, y1, 1e-9);
}

void SetPointNoRule(TMapDoc& doc, int32_t layerNo, const std::string& rule) {
    auto l = std::make_unique<TLayerDef>();
    l->no = layerNo;
    l->pointNo = rule;
    doc.Template->Layers.push_back(std::move(l));
}
} // namespace

// ---- coordinates and arcs

TEST(DocQueries, RingCoordsSkipsMissingPointsAndBadRings) {
    TMapDoc doc;
    int32_t a = AddPoint(doc, 0, 0)->Id, b = AddPoint(doc, 1, 0)->Id, c = AddPoint(doc, 1, 1)->Id;
    TPolyEnt* poly = AddPoly(doc, okPolygon, {{a, b, c}});
    doc.Objects.erase(doc.Objects.begin() + 1); // b gone without the cascade: the ring still names it
    // The erase went straight to the list and destroyed b, so the id index must be rebuilt before
    // a lookup, or it could still lead to the destroyed point.
    doc.RebuildIdIndex();
    EXPECT_EQ(doc.RingCoords(poly, 0), (TPtArray{{0, 0}, {1, 1}}));
    EXPECT_TRUE(doc.RingCoords(poly, -1).empty());
    EXPECT_TRUE(doc.RingCoords(poly, 1).empty());
}

TEST(DocQueries, CircleWithoutRadiusHasNoGeometry) {
    TMapDoc doc;
    TArcEnt* circle = AddCircle(doc, AddPoint(doc, 5, 5)->Id, 0);
    TPt c;
    double r, s, w;
    EXPECT_FALSE(doc.ArcGeometry(circle, c, r, s, w));
    EXPECT_TRUE(doc.ArcPoints(circle, 0.01).empty());
    EXPECT_TRUE(BoxIsEmpty(doc.ObjectBounds(circle)));
    EXPECT_EQ(doc.ArcLength(circle), 0);

    circle->Radius = 2;
    ASSERT_TRUE(doc.ArcGeometry(circle, c, r, s, w));
    EXPECT_EQ(c, (TPt{5, 5}));
    EXPECT_DOUBLE_EQ(w, 2 * Pi);
    ExpectBox(doc.ObjectBounds(circle), 3, 3, 7, 7);
    EXPECT_NEAR(doc.ArcLength(circle), 4 * Pi, 1e-12);
    TPtArray pts = doc.ArcPoints(circle, 0.01);
    EXPECT_GT(pts.size(), 8u);
    EXPECT_GT(PtDist(pts.front(), pts.back()), 1e-6); // the closing repeat is dropped
}

TEST(DocQueries, HalfCircleArc) {
    TMapDoc doc;
    int32_t a = AddPoint(doc, 0, 0)->Id, b = AddPoint(doc, 2, 0)->Id;
    TArcEnt* arc = AddArc(doc, {a, b}, 1);
    // The chord is 2 long, so bulge 1 means radius 1 about 1,0. Going counter-clockwise from 0,0
    // to 2,0 passes through 1,-1, which is why the box reaches below the chord.
    ExpectBox(doc.ObjectBounds(arc), 0, -1, 2, 0);
    EXPECT_NEAR(doc.ArcLength(arc), Pi, 1e-12);
    TPtArray pts = doc.ArcPoints(arc, 0.01);
    // The ends are compared exactly: they have to be the coordinates of the points themselves,
    // with no rounding from sines and cosines.
    EXPECT_EQ(pts.front(), (TPt{0, 0}));
    EXPECT_EQ(pts.back(), (TPt{2, 0}));
    for (const TPt& p : pts) EXPECT_LE(p.Y, 1e-12);

    // Without its end point: the coordinates of the ids that resolve, the box and length from them.
    TArcEnt* broken = AddArc(doc, {a, 999}, 1);
    EXPECT_EQ(doc.ArcPoints(broken, 0.01), (TPtArray{{0, 0}}));
    EXPECT_EQ(doc.ArcLength(broken), 0);
    ExpectBox(doc.ObjectBounds(broken), 0, 0, 0, 0);
}

TEST(DocQueries, SetArcRadius) {
    TMapDoc doc;
    int32_t a = AddPoint(doc, 0, 0)->Id, b = AddPoint(doc, 2, 0)->Id;
    TArcEnt* arc = AddArc(doc, {a, b}, 1);
    const int32_t counter = doc.ChangeCounter;
    EXPECT_FALSE(doc.SetArcRadius(arc, 0.9)); // shorter than half the chord
    EXPECT_FALSE(doc.SetArcRadius(arc, 0));
    EXPECT_FALSE(doc.SetArcRadius(arc, NAN));
    EXPECT_EQ(arc->Bulge, 1);
    EXPECT_EQ(doc.ChangeCounter, counter);

    // Half the chord is 1, so radius 2 gives a half sweep of asin(1/2) = 30 degrees, a sweep of 60
    // and a bulge of tan(15 degrees) = 0.268.
    ASSERT_TRUE(doc.SetArcRadius(arc, 2));
    EXPECT_GT(arc->Bulge, 0); // same side: still below the chord
    EXPECT_LT(arc->Bulge, 1); // flatter
    TPt c;
    double r, s, w;
    ASSERT_TRUE(doc.ArcGeometry(arc, c, r, s, w));
    EXPECT_NEAR(r, 2, 1e-12);
    EXPECT_GT(doc.ChangeCounter, counter);

    // Bulge -3 sweeps about -286 degrees with radius 1.667. At radius 1.5 two arcs fit the chord,
    // of about 84 and 276 degrees; the larger has to be kept, which is a bulge of about -2.618.
    TArcEnt* large = AddArc(doc, {a, b}, -3); // clockwise, more than half a circle
    ASSERT_TRUE(doc.SetArcRadius(large, 1.5));
    ASSERT_TRUE(doc.ArcGeometry(large, c, r, s, w));
    EXPECT_NEAR(r, 1.5, 1e-12);
    EXPECT_LT(w, -Pi); // stays large and clockwise

    TArcEnt* circle = AddCircle(doc, a, 1);
    EXPECT_TRUE(doc.SetArcRadius(circle, 3));
    EXPECT_EQ(circle->Radius, 3);
}

TEST(DocQueries, TinPoints) {
    TMapDoc doc;
    int32_t a = AddPoint(doc, 0, 0)->Id, b = AddPoint(doc, 1, 0)->Id, c = AddPoint(doc, 0, 1)->Id;
    TTinEnt* tin = AddTin(doc, "t", {c, a, b, a, b, 999});
    // The points come back once each, in the order a, b, c, although the first triangle starts
    // with c and a and b are used twice; id 999 is left out.
    EXPECT_EQ(doc.TinPointCoords(tin), (TPtArray{{0, 0}, {1, 0}, {0, 1}}));
    TMapPoint *p1, *p2, *p3;
    EXPECT_TRUE(doc.TinTrianglePoints(tin, 0, p1, p2, p3));
    EXPECT_EQ(p1->Id, c);
    EXPECT_FALSE(doc.TinTrianglePoints(tin, 1, p1, p2, p3)); // id 999 is no point
    EXPECT_FALSE(doc.TinTrianglePoints(tin, 2, p1, p2, p3));
    EXPECT_FALSE(doc.TinTrianglePoints(tin, -1, p1, p2, p3));
    EXPECT_EQ(p1, nullptr);
    ExpectBox(doc.ObjectBounds(tin), 0, 0, 1, 1);
}

// ---- TIN names

TEST(DocQueries, HuLowerTrim) {
    const std::pair<const char*, const char*> cases[] = {
        {"  ÁRVÍZTŰRŐ TÜKÖRFÚRÓGÉP \t", "árvíztűrő tükörfúrógép"},
        {"Terep", "terep"},
        {"ÄÔß x", "ÄÔß x"}, // other accented capitals stay
        {"árvíz", "árvíz"},
        {"", ""},
    };
    for (auto [in, out] : cases) EXPECT_EQ(HuLowerTrim(in), out) << in;
}

TEST(DocQueries, TinNames) {
    TMapDoc doc;
    TTinEnt* terep = AddTin(doc, "terep");
    // Names compare trimmed and without regard to case. The second argument is a TIN to ignore, so
    // one that keeps its own name does not clash with itself; a blank name matches nothing.
    EXPECT_EQ(doc.FindTinByName(" TEREP ", nullptr), terep);
    EXPECT_EQ(doc.FindTinByName("terep", terep), nullptr);
    EXPECT_EQ(doc.FindTinByName("  ", nullptr), nullptr);
    EXPECT_EQ(doc.UniqueTinName("  Terep  ", nullptr), "Terep (2)");
    EXPECT_EQ(doc.UniqueTinName("  Terep  ", terep), "Terep");
    AddTin(doc, "TIN 1");
    AddTin(doc, "tin 2");
    EXPECT_EQ(doc.UniqueTinName("", nullptr), "TIN 3");
    AddTin(doc, "terep (2)");
    EXPECT_EQ(doc.UniqueTinName("Terep", nullptr), "Terep (3)");
}

// Naming TINs inside a TTinNameScope gives the names the walk over the map gives, however the
// TINs come and go while it is open.
TEST(DocQueries, TinNamesInAScopeAreTheNamesOfTheWalk) {
    // Runs the same steps with and without an open scope and records the names given. The optional
    // lets the scope exist in one of the runs and closes it when the lambda returns, before
    // TinNames is checked.
    auto script = [](TMapDoc& doc, bool scoped) {
        std::vector<std::string> names;
        std::optional<TTinNameScope> scope;
        if (scoped) scope.emplace(doc);
        auto add = [&](const std::string& wish) {
            TTinEnt* t = AddTin(doc, doc.UniqueTinName(wish, nullptr));
            doc.AfterObjectChanged(t, true);
            names.push_back(t->Name);
            return t;
        };
        AddTin(doc, "TIN 1");
        // Planted out of sequence: four wishes for TIN 2 give TIN 2, (2), (4) and (5), stepping
        // over the 3.
        AddTin(doc, "TIN 2 (3)");
        TTinEnt* second = nullptr;
        for (int i = 0; i < 4; ++i) {
            TTinEnt* t = add("TIN 2");
            if (i == 1) second = t;
        }
        add("");
        add(" Terep ");
        TTinEnt* terep2 = add("TEREP");
        doc.RemoveObject(second); // "TIN 2 (2)" is free again
        // The first wish takes the freed (2); for the second, 3, 4 and 5 are taken, so it gets
        // (6).
        add("TIN 2");
        add("TIN 2");
        // The new name clashes with Terep, while terep2's own old name TEREP (2) must not count
        // against it, so it becomes terep (2). Asking again with terep2 as the one to ignore gives
        // the same name.
        terep2->Name = "terep"; // renamed in the property panel: made unique on its change
        doc.AfterObjectChanged(terep2, true);
        names.push_back(terep2->Name);
        names.push_back(doc.UniqueTinName(terep2->Name, terep2));
        // Ids are gathered first, because removing while looping over Objects would invalidate the
        // loop. The rfind at position 0 tests the prefix, so six TINs go, the planted one
        // included. After that TIN 2 is free again, and the empty wish gets 4 because 1, 2 and 3
        // are in use.
        TIdArray gone;
        for (const auto& o : doc.Objects)
            if (const auto* t = dynamic_cast<const TTinEnt*>(o.get()); t && t->Name.rfind("TIN 2", 0) == 0)
                gone.push_back(t->Id);
        doc.RemoveObjectsByIds(gone);
        add("TIN 2");
        add("");
        return names;
    };
    const std::vector<std::string> expected = {
        "TIN 2",     "TIN 2 (2)", "TIN 2 (4)", "TIN 2 (5)", "TIN 3", "Terep", "TEREP (2)",
        "TIN 2 (2)", "TIN 2 (6)", "terep (2)", "terep (2)", "TIN 2", "TIN 4"};
    TMapDoc walked, scoped;
    EXPECT_EQ(script(walked, false), expected);
    EXPECT_EQ(script(scoped, true), expected);
    EXPECT_EQ(scoped.TinNames, nullptr) << "the counts go with the scope";
}

TEST(DocQueries, MakeTinNamesUnique) {
    TMapDoc doc;
    TTinEnt* a = AddTin(doc, " Domb ");
    TTinEnt* b = AddTin(doc, "DOMB");
    TTinEnt* c = AddTin(doc, "  ");
    TTinEnt* d = AddTin(doc, "Völgy");
    doc.MakeTinNamesUnique();
    EXPECT_EQ(a->Name, "Domb");
    EXPECT_EQ(b->Name, "DOMB (2)");
    EXPECT_EQ(c->Name, "TIN 1");
    EXPECT_EQ(d->Name, "Völgy");
}

// ---- bounds and points

TEST(DocQueries, ObjectBoundsByKind) {
    TMapDoc doc;
    int32_t a = AddPoint(doc, 10, 20)->Id, b = AddPoint(doc, 30, 5)->Id;
    TTextEnt* text = AddText(doc, 1, 2, "x");
    ExpectBox(doc.ObjectBounds(text), 1, 2, 1, 2);
    text->Flagged = true;
    text->FlagX = -4;
    text->FlagY = 7;
    ExpectBox(doc.ObjectBounds(text), -4, 2, 1, 7);

    // The raster, and the contour below, stay outside the document and are measured through a raw
    // pointer. If the raster were added, the document box expected later would have to reach to
    // 100 and -50.
    auto raster = std::make_unique<TRasterEnt>();
    raster->W = 100;
    raster->H = 50; // pixel = map unit, northing downwards
    ExpectBox(doc.ObjectBounds(raster.get()), 0, -50, 100, 0);

    TPolyEnt* poly = AddPoly(doc, okPolyline, {{a, 999}, {b}});
    ExpectBox(doc.ObjectBounds(poly), 10, 5, 30, 20);
    TTinEnt* tin = AddTin(doc, "t", {a, b, a});
    auto contour = std::make_unique<TContourEnt>();
    contour->TinId = tin->Id;
    contour->Decors = {{0, 0, 50, 50}};
    ExpectBox(doc.ObjectBounds(contour.get()), 10, 5, 50, 50);
    contour->TinId = a; // a point, not a TIN: decorations only
    ExpectBox(doc.ObjectBounds(contour.get()), 50, 50, 50, 50);

    ExpectBox(doc.DocumentBounds(), -4, 2, 30, 20);
    TBBox all = BoxEmpty();
    for (const auto& o : doc.Objects) {
        const TBBox b = doc.ObjectBounds(o.get());
        if (!BoxIsEmpty(b)) BoxExtendBox(all, b);
    }
    ExpectBox(all, -4, 2, 30, 20);
    int32_t c = AddPoint(doc, 40, 0)->Id;
    // The chord from 40,0 to 30,5 is sqrt(125) long, so the centre is 35,2.5 and the radius about
    // 5.59: the box ends at about 40.59, not at 40.
    AddArc(doc, {c, b}, 1); // a half circle bulging beyond its end points to the east
    ExpectBox(doc.DocumentBounds(), -4, 0, 35 + std::sqrt(125.0) / 2, 20);
    EXPECT_TRUE(BoxIsEmpty(TMapDoc().DocumentBounds()));

    // The class decides, not the kind: a line whose kind says text, an arc whose kind says polygon.
    TPolyEnt* odd = AddPoly(doc, okText, {{a, b}});
    ExpectBox(doc.ObjectBounds(odd), 10, 5, 30, 20);
    EXPECT_EQ(doc.ObjectsUsingPoint(b).back(), odd);
    auto oddArc = std::make_unique<TArcEnt>(okPolygon);
    oddArc->Pts = {a, b};
    oddArc->Bulge = 0.5;
    EXPECT_FALSE(BoxIsEmpty(doc.ObjectBounds(oddArc.get())));
    const uint64_t h = doc.ContentHash();
    odd->Rings[0].push_back(a);
    EXPECT_NE(doc.ContentHash(), h);
    EXPECT_TRUE(BoxIsEmpty(doc.ObjectBounds(nullptr)));
}

TEST(DocQueries, PointUse) {
    TMapDoc doc;
    int32_t a = AddPoint(doc, 0, 0)->Id, b = AddPoint(doc, 1, 0)->Id, c = AddPoint(doc, 0, 1)->Id;
    TPolyEnt* line = AddPoly(doc, okPolyline, {{a, b}});
    TArcEnt* circle = AddCircle(doc, a, 1);
    TTinEnt* tin = AddTin(doc, "t", {a, b, c});
    EXPECT_EQ(doc.ObjectsUsingPoint(a), (TMapObjArray{line, circle, tin}));
    EXPECT_EQ(doc.ObjectsUsingPoint(c), (TMapObjArray{tin}));
    EXPECT_TRUE(doc.IsPointUsed(c));
    EXPECT_FALSE(doc.IsPointUsed(999));
}

TEST(DocQueries, NearestAndCoincidentPoints) {
    TMapDoc doc;
    TMapPoint* a = AddPoint(doc, 1, 0);
    TMapPoint* b = AddPoint(doc, 0, 1); // as near as a to the origin, later in the list
    TMapPoint* c = AddPoint(doc, 0, 0.0005);
    // Points a and b are both exactly 1 away: the limit itself still counts and the first in the
    // list wins. The last argument is the id of a point to pass over, here c, which would be
    // nearer.
    EXPECT_EQ(doc.NearestPoint({0, 0}, 1, c->Id), a);
    EXPECT_EQ(doc.NearestPoint({0, 0}, 0.99, c->Id), nullptr);
    EXPECT_EQ(doc.NearestPoint({0, 0}, 1, a->Id), c);
    EXPECT_EQ(doc.NearestPoint({0, 0}, NAN, 0), nullptr);

    TMapPoint* d = AddPoint(doc, 0, 0.0002);
    EXPECT_EQ(doc.CoincidentPoint(c, {}), d);
    EXPECT_EQ(doc.CoincidentPoint(c, {d->Id}), nullptr);
    EXPECT_EQ(doc.CoincidentPoint(b, {}), nullptr);
    EXPECT_EQ(doc.FindPointByNo(""), nullptr);
    b->No = "12";
    d->No = "12";
    EXPECT_EQ(doc.FindPointByNo("12"), b);
}

TEST(DocQueries, FindDuplicateText) {
    // At map coordinates, by a walk and through the view index alike.
    for (const bool indexed : {false, true}) {
        SCOPED_TRACE(indexed ? "view index" : "walk");
        TMapDoc doc;
        auto layer = std::make_unique<TLayerDef>();
        layer->no = 3;
        layer->coordStep = 0.01;
        doc.Template->Layers.push_back(std::move(layer));
        TTextEnt* there = AddText(doc, 650100.01, 240200, "123/4", 0.001, 3);
        AddText(doc, 650100.01, 240200, "123/4", 0.001, 3); // a second copy: the first is found
        AddText(doc, 650100.0111, 240200, "123/5", 0, 3);
        // The index is made ready before the cases run, so the result also depends on it following
        // the texts added and removed in the loop.
        if (indexed) doc.ReadyViewIndexForChanges();
        // Angles compare around the circle: 359.998 and 0.001 are 0.003 apart through zero, not
        // 359.997. The position asked about is rounded to the layer's step of 0.01, so 240199.9962
        // counts as 240200.00.
        struct Case {
            double x, y, angle;
            const char* text;
            int32_t layer;
            bool found;
        } cases[] = {
            {650100.0138, 240199.9962, 359.998, "123/4", 3, true}, // snapped to .01 .00; angles 0.003 apart
            {650100.0138, 240199.9962, 0.007, "123/4", 3, false},  // 0.006 degrees apart
            {650100.0138, 240199.9962, 0, "123/4", 0, false},      // other layer (and no snapping)
            {650100.01, 240200, 0, "123/5", 3, false},             // 1.1 mm from the other text
            {650100.0211, 240200, 0, "123/4", 3, false},           // snaps to .02
        };
        for (const Case& k : cases) {
            TTextEnt* t = AddText(doc, k.x, k.y, k.text, k.angle, k.layer);
            EXPECT_EQ(doc.FindDuplicateText(t), k.found ? there : nullptr) << k.x << " " << k.angle;
            doc.RemoveObject(t);
        }
        EXPECT_EQ(doc.FindDuplicateText(there), doc.Objects[1].get()); // never itself
    }
}

// ---- merging points

TEST(DocQueries, MergePointsRefusesAndChangesNothing) {
    TMapDoc doc;
    int32_t a = AddPoint(doc, 0, 0)->Id, b = AddPoint(doc, 2, 0)->Id, c = AddPoint(doc, 1, 1)->Id;
    TArcEnt* arc = AddArc(doc, {a, b}, 1);
    TMapObject* conflict = nullptr;
    const uint64_t before = doc.ContentHash();
    // Points a and b are the two ends of the arc; merged, they would leave it without a chord. The
    // refusal names the object in the way.
    EXPECT_FALSE(doc.MergePoints(doc.FindPointById(a), doc.FindPointById(b), conflict));
    EXPECT_EQ(conflict, arc);
    doc.RemoveObject(arc);

    TPolyEnt* tri = AddPoly(doc, okPolygon, {{a, b, c}});
    const uint64_t withTri = doc.ContentHash();
    EXPECT_FALSE(doc.MergePoints(doc.FindPointById(a), doc.FindPointById(b), conflict));
    EXPECT_EQ(conflict, tri);
    EXPECT_EQ(doc.ContentHash(), withTri);
    EXPECT_NE(withTri, before);
    EXPECT_FALSE(doc.MergePoints(doc.FindPointById(a), doc.FindPointById(a), conflict));
    // The variable still held the triangle, so the call has to clear it when no object is to
    // blame.
    EXPECT_EQ(conflict, nullptr);
    EXPECT_FALSE(doc.MergePoints(nullptr, doc.FindPointById(a), conflict));
    TMapPoint stranger;
    stranger.Id = 77;
    EXPECT_FALSE(doc.MergePoints(&stranger, doc.FindPointById(c), conflict)); // not this map's point
    EXPECT_EQ(doc.ContentHash(), withTri);
}

TEST(DocQueries, MergePointsRewritesEveryReference) {
    TMapDoc doc;
    int32_t p[5];
    for (int i = 0; i < 5; ++i) p[i] = AddPoint(doc, i, i % 2)->Id;
    TPolyEnt* quad = AddPoly(doc, okPolygon, {{p[0], p[1], p[2], p[3]}});
    TPolyEnt* line = AddPoly(doc, okPolyline, {{p[4], p[3], p[2]}});
    TArcEnt* circle = AddCircle(doc, p[3], 1);
    TArcEnt* arc = AddArc(doc, {p[4], p[3]}, 0.5);
    TTinEnt* tin = AddTin(doc, "t", {p[0], p[2], p[3], p[0], p[1], p[4]});
    TMapPoint* drop = doc.FindPointById(p[3]);
    drop->SetSelected(true);
    TMapObject* conflict = nullptr;
    // The first point stays and the second goes: p[3] becomes p[2] in the rings, arcs and
    // triangles. Where that puts p[2] twice in a row the repeat is dropped, so the quad becomes a
    // triangle and the line keeps two points. The selection of the dropped point passes to the one
    // that stays.
    ASSERT_TRUE(doc.MergePoints(doc.FindPointById(p[2]), drop, conflict));
    EXPECT_EQ(conflict, nullptr);
    EXPECT_EQ(doc.FindById(p[3]), nullptr);
    EXPECT_TRUE(doc.FindById(p[2])->Selected);
    EXPECT_EQ(quad->Rings[0], (TIdArray{p[0], p[1], p[2]}));
    EXPECT_EQ(line->Rings[0], (TIdArray{p[4], p[2]}));
    EXPECT_EQ(circle->Pts, (TIdArray{p[2]}));
    EXPECT_EQ(arc->Pts, (TIdArray{p[4], p[2]}));
    EXPECT_EQ(tin->Tris, (TIdArray{p[0], p[1], p[4]})); // the triangle that lost a corner is gone
    EXPECT_EQ(doc.Objects.size(), 9u);
}

// ---- point numbers

TEST(DocQueries, PointNumbersFreeUpward) {
    TMapDoc doc;
    // The rule min+100 means the free numbers from 100 upwards: 100, 101 and 103 are taken, and x
    // is no number.
    SetPointNoRule(doc, 7, "min+100");
    for (const char* no : {"100", "101", "103", "x"}) AddPoint(doc, 0, 0, no);
    using V = std::vector<std::string>;
    EXPECT_EQ(doc.NewPointNumbers(7, 3), (V{"102", "104", "105"}));
    EXPECT_EQ(doc.NewPointNumbers(7, 1), (V{"102"})); // no index: nothing remembered
    // The index is counted: two begins need two ends. While it is open, the numbers handed out are
    // remembered although no point carries them yet.
    doc.BeginPointNoIndex();
    doc.BeginPointNoIndex();
    EXPECT_EQ(doc.NewPointNumbers(7, 3), (V{"102", "104", "105"}));
    doc.EndPointNoIndex(); // still open
    EXPECT_EQ(doc.NewPointNumbers(7, 1), (V{"106"}));
    doc.NotePointNo("107");
    EXPECT_EQ(doc.NewPointNumbers(7, 1), (V{"108"}));
    // NextFreePointNo looks without reserving, so NewPointNumber still gets 109 and takes it.
    EXPECT_EQ(doc.NextFreePointNo(), "109");
    EXPECT_EQ(doc.NewPointNumber(7), "109");
    EXPECT_EQ(doc.NextFreePointNo(), "110");
    doc.EndPointNoIndex();
    EXPECT_EQ(doc.PointNoSet, nullptr);
    doc.EndPointNoIndex(); // below zero: nothing
    EXPECT_EQ(doc.PointNoIndexDepth, 0);
    // With the index gone, the numbers handed out from it are forgotten; the highest in the map is
    // 103 again.
    EXPECT_EQ(doc.NextFreePointNo(), "104");
}

TEST(DocQueries, PointNumbersByRule) {
    // Of the numbers on the map 57 is the highest: $10 reads as hexadecimal 16 and A99 is no
    // number. An empty rule goes on from there by 1, max+10 by 10, min+0 takes the first free ones
    // from 0, a dash leaves the number empty and plain text is repeated. A count of zero or less
    // gives nothing.
    struct Case {
        const char* rule;
        int32_t n;
        std::vector<std::string> expected;
    } cases[] = {
        {"", 2, {"58", "59"}}, {"max+10", 2, {"67", "77"}},   {"-", 2, {"", ""}},
        {"K", 2, {"K", "K"}},  {"min+0", 3, {"0", "1", "2"}}, {"", 0, {}},
        {"", -3, {}},
    };
    for (const Case& k : cases) {
        TMapDoc doc;
        SetPointNoRule(doc, 1, k.rule);
        for (const char* no : {"57", "-200", "A99", "$10"}) AddPoint(doc, 0, 0, no);
        EXPECT_EQ(doc.NewPointNumbers(1, k.n), k.expected) << k.rule;
        // One at a time inside an index, which remembers each: the same numbers.
        doc.BeginPointNoIndex();
        std::vector<std::string> single;
        for (int32_t i = 0; i < k.n; ++i) single.push_back(doc.NewPointNumber(1));
        doc.EndPointNoIndex();
        EXPECT_EQ(single, k.expected) << k.rule;
    }
    TMapDoc noLayer;
    AddPoint(noLayer, 0, 0, "9");
    EXPECT_EQ(noLayer.NewPointNumbers(42, 1), (std::vector<std::string>{"10"}));
}

TEST(DocQueries, NextFreePointNo) {
    // The result is one above the highest integer number and at least 1, so -5 gives 1 and $FF,
    // which is 255, gives 256. The largest signed 64-bit value must still give its successor,
    // which a signed addition could not hold.
    const std::pair<std::vector<const char*>, const char*> cases[] = {
        {{}, "1"},
        {{"A1", "12/3", ""}, "1"},
        {{"-5"}, "1"},
        {{"12", "$FF", "+7"}, "256"},
        {{"9223372036854775807"}, "9223372036854775808"},
        {{"99999999999999999999"}, "1"}, // beyond 64 bits: not an integer number
    };
    for (const auto& [nos, expected] : cases) {
        TMapDoc doc;
        for (const char* no : nos) AddPoint(doc, 0, 0, no);
        EXPECT_EQ(doc.NextFreePointNo(), expected);
    }
}

// ---- content hash

TEST(DocQueries, ContentHashSeesEveryChange) {
    TMapDoc doc;
    TMapPoint* p = AddPoint(doc, 1, 2, "1");
    TPolyEnt* poly = AddPoly(doc, okPolygon, {{p->Id, 5, 6}});
    TTextEnt* text = AddText(doc, 0, 0, "12/3");
    TArcEnt* arc = AddArc(doc, {p->Id, 5}, 0.5);
    TTinEnt* tin = AddTin(doc, "t", {1, 5, 6});
    auto contour = std::make_unique<TContourEnt>();
    TContourEnt* cont = Add(doc, std::move(contour));
    auto rasterOwned = std::make_unique<TRasterEnt>();
    TRasterEnt* raster = Add(doc, std::move(rasterOwned));
    auto symOwned = std::make_unique<TSymbolEnt>();
    TSymbolEnt* sym = Add(doc, std::move(symOwned));

    // The changes build on one another and run in this order; each is compared with the hash after
    // the one before. The lambdas work through raw pointers, which stay good after the swap
    // because it exchanges the owners, not the objects.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"point X", [&] { p->X += 1e-9; }},
        {"point No", [&] { p->No = "2"; }},
        {"point HasZ", [&] { p->HasZ = true; }},
        {"attribute", [&] { p->SetAttrValue("HRSZ", "1"); }},
        {"layer", [&] { p->Layer = 4; }},
        {"own format off -> on", [&] { text->TextFormat.Own = true; }},
        {"format bold", [&] { text->TextFormat.Bold = true; }},
        {"label text", [&] { poly->LabelText = "x"; }},
        {"rule label", [&] { poly->RuleLabelTexts.push_back(""); }},
        {"ring id", [&] { poly->Rings[0][2] = 7; }},
        {"ring split",
         [&] {
             // The ids stay in the same sequence, 5 and 7 following the first, so the hash has to
             // take in where a ring ends.
             poly->Rings = {{poly->Rings[0][0]}, {5, 7}};
         }},
        {"text", [&] { text->Text = "12/4"; }},
        {"text flag", [&] { text->FlagHidden = true; }},
        {"arc bulge", [&] { arc->Bulge = -0.5; }},
        {"arc kind", [&] { arc->Kind = okCircle; }},
        {"tin off", [&] { tin->Off = {true}; }},
        {"tin palette", [&] { tin->Palette = "terrain"; }},
        {"contour decor", [&] { cont->Decors.push_back({}); }},
        {"raster clip",
         [&] {
             raster->ClipRings = {{{0, 0}, {1, 0}, {0, 1}}};
         }},
        {"raster path", [&] { raster->Path = "a.tif"; }},
        {"symbol scale", [&] { sym->Scale = 2; }},
        {"swap", [&] { std::swap(doc.Objects[0], doc.Objects[1]); }},
        {"add", [&] { AddPoint(doc, 0, 0); }},
        {"remove", [&] { doc.RemoveObject(doc.Objects.back().get()); }},
    };
    uint64_t h = doc.ContentHash();
    EXPECT_EQ(doc.ContentHash(), h);
    for (const auto& [what, change] : changes) {
        change();
        const uint64_t next = doc.ContentHash();
        EXPECT_NE(next, h) << what;
        h = next;
    }
    text->Tmpl = "{HRSZ}"; // not mixed
    EXPECT_EQ(doc.ContentHash(), h);
}
