/*
 * Tests the map object classes: creation by kind, copying, comparison, edits of point ids,
 * attributes and the geometry of rasters and texts. The copy tests build an object with
 * CreateByKind, load it with values through the Fill helpers and compare the text Describe gives
 * for it before and after. The SameContent table works the other way round, changing one field of
 * a clone at a time and expecting the difference to be seen and then carried over by Assign. Most
 * other tests set up a small object by hand and check the results against worked numbers.
 */
#include "model/uModel.h"

#include "model/DescribeObject.h"
#include "model/uTerrainCache.h"
#include "model/uText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>
#include <typeinfo>

namespace {

// Gives every field a value other than its default, so that a field Assign forgets shows up.
void FillBase(TMapObject& o) {
    o.Selected = true;
    // Id 17, SelOrder 99 and HRSZ 12/3 are checked as literals in the tests below, so they must
    // change together.
    o.Id = 17;
    o.Layer = 4;
    o.Table = "FOLDRESZLET";
    o.Style = "vastag";
    o.TextFormat = {true, "Liberation Sans", 2.5, true, true, true, true};
    o.Attrs.Add("HRSZ=12/3");
    o.Attrs.Add("GEOBJ_ID=abc");
    o.SelOrder = 99;
    o.LabelText = "címke";
    o.RuleLabelTexts = {"a", "b"};
}

// The class picks the branch, so kinds that share a class, such as arc and circle, share the
// values too. Kind itself is left as CreateByKind set it, and texts match no branch here because
// FillText handles them. A new field needs a value here or in FillText, otherwise a copy that
// loses it looks the same as one that keeps it.
void FillOwn(TMapObject& o) {
    if (auto* p = dynamic_cast<TMapPoint*>(&o)) {
        p->No = "101";
        p->Code = "K";
        p->Desc = "vas";
        p->X = 650000.125;
        p->Y = 240000.5;
        p->Z = 101.25;
        p->HasZ = true;
        p->Sym = "s1";
    } else if (auto* p = dynamic_cast<TPolyEnt*>(&o)) {
        p->Rings = {{1, 2, 3}, {4, 5, 6}};
    } else if (auto* a = dynamic_cast<TArcEnt*>(&o)) {
        a->Pts = {7, 8};
        a->Bulge = 0.25;
        a->Radius = 3.5;
    } else if (auto* y = dynamic_cast<TSymbolEnt*>(&o)) {
        y->X = 1;
        y->Y = 2;
        y->Sym = "fa";
        y->Angle = 30;
        y->Scale = 2;
        y->Z = 5;
        y->HasZ = true;
    } else if (auto* r = dynamic_cast<TRasterEnt*>(&o)) {
        r->Path = "kep.tif";
        r->W = 100;
        r->H = 50;
        r->A = 0.5;
        r->B = 0.1;
        r->C = 650000;
        r->D = 0.2;
        r->E = -0.5;
        r->F = 240000;
        r->Opacity = 70;
        r->TransColor = 0xFFFFFF;
        r->TransTol = 5;
        r->Order = 3;
        r->ClipRings = {{{0, 0}, {10, 0}, {10, 10}}};
    } else if (auto* t = dynamic_cast<TTinEnt*>(&o)) {
        t->Name = "felszín";
        t->Tris = {1, 2, 3, 2, 3, 4};
        // Off runs parallel to the triangles and not to the ids: six ids make two triangles, hence
        // two flags.
        t->Off = {false, true};
        t->Mode = tmBreaklines;
        t->SrcId = 9;
        t->PointLayers = {1, 2};
        t->BreakLayers = {3};
        t->SelOnly = true;
        t->SelPoints = {1, 2, 3, 4};
        t->SelBreaks = {11};
        t->Edges = false;
        t->Color = tcNone;
        t->Hillshade = false;
        t->Opacity = 20;
        t->Palette = "domborzat";
        // Set so that the clone test can see the cache being left behind; without it a null Shade
        // in the copy would prove nothing. The same goes for Geom of the contour.
        t->Shade = std::make_unique<TTinShade>();
    } else if (auto* c = dynamic_cast<TContourEnt*>(&o)) {
        c->TinId = 5;
        c->Start = 100.5;
        c->MajorStep = 2;
        c->MinorCount = 1;
        c->Smooth = false;
        c->MinorLayer = 12;
        c->Decors = {{1, 101, 3, 4}};
        c->Geom = std::make_unique<TContourGeom>();
    }
}

// The text's own place (1, 2) and its flag place (5, 6) get different numbers, so a copy that
// mixed them up would show.
void FillText(TTextEnt& t) {
    t.X = 1;
    t.Y = 2;
    t.Angle = 45;
    t.Text = "két\nsor";
    t.HAlign = 2;
    t.VAlign = 1;
    t.Just = 1;
    t.Flagged = true;
    t.FlagX = 5;
    t.FlagY = 6;
    t.FlagLeft = true;
    t.FlagHidden = true;
    t.Tmpl = "{HRSZ}";
    t.Z = 3;
    t.HasZ = true;
}

// The helpers write separate fields, so their order does not matter. The caller owns the result;
// where it is used as a temporary it lives until the end of that statement.
std::unique_ptr<TMapObject> FilledObject(int32_t kind) {
    std::unique_ptr<TMapObject> o = CreateByKind(kind);
    FillBase(*o);
    FillOwn(*o);
    if (auto* t = dynamic_cast<TTextEnt*>(o.get())) FillText(*t);
    return o;
}

// At coordinates around 650000 neighbouring doubles are about 1.2e-10 apart, so a tolerance of
// 1e-9 leaves room for only a few rounding steps.
void ExpectNear(TPt a, TPt b) {
    EXPECT_NEAR(a.X, b.X, 1e-9);
    EXPECT_NEAR(a.Y, b.Y, 1e-9);
}

} // namespace

TEST(Model, CreateByKindGivesClassAndDefaults) {
    // This loop and the ones below need the kinds from okPoint to okContour to be an unbroken run
    // of numbers.
    for (int32_t k = okPoint; k <= okContour; ++k) {
        std::unique_ptr<TMapObject> o = CreateByKind(k);
        EXPECT_EQ(o->GetKind(), k);
        EXPECT_EQ(o->Id, 0);
        EXPECT_TRUE(o->Attrs.Empty());
    }
    // An unknown number is not refused: it gives a TPolyEnt that keeps 42 as its kind.
    EXPECT_EQ(CreateByKind(42)->GetKind(), 42);
    EXPECT_NE(dynamic_cast<TPolyEnt*>(CreateByKind(42).get()), nullptr);
    // Casting to a reference throws std::bad_cast on the wrong class, which fails the test, so no
    // null check is needed.
    EXPECT_TRUE(dynamic_cast<TArcEnt&>(*CreateByKind(okCircle)).IsCircle());
    EXPECT_EQ(dynamic_cast<TSymbolEnt&>(*CreateByKind(okSymbol)).Scale, 1.0);

    auto r = CreateByKind(okRaster);
    auto& ras = dynamic_cast<TRasterEnt&>(*r);
    // Equal descriptions show only that the factory and the plain constructor agree; the literals
    // below pin the values they agree on.
    EXPECT_EQ(Describe(ras), Describe(TRasterEnt()));
    EXPECT_EQ(ras.A, 1.0);
    EXPECT_EQ(ras.E, -1.0);
    EXPECT_EQ(ras.Opacity, 100);
    EXPECT_EQ(ras.TransColor, -1);
    EXPECT_EQ(ras.TransTol, 20);

    auto t = CreateByKind(okTin);
    auto& tin = dynamic_cast<TTinEnt&>(*t);
    EXPECT_TRUE(tin.Edges && tin.Hillshade);
    EXPECT_EQ(tin.Color, tcHeight);
    EXPECT_EQ(tin.Opacity, 50);
    EXPECT_EQ(tin.Shade, nullptr);

    auto c = CreateByKind(okContour);
    auto& con = dynamic_cast<TContourEnt&>(*c);
    EXPECT_EQ(con.MajorStep, 1.0);
    EXPECT_EQ(con.MinorCount, 4);
    EXPECT_TRUE(con.Smooth);
    EXPECT_EQ(con.Geom, nullptr);
}

TEST(Model, NamesAndWords) {
    const char* kinds[] = {"Pont", "Vonallánc", "Poligon",    "Felirat", "Jelkulcs",
                           "Ív",   "Kör",       "Raszterkép", "TIN",     "Szintvonalrajz"};
    // The place in the array is the kind number, so the words must stay in the order of the kinds.
    // Numbers just outside the range, 10 and -1, give an empty string.
    for (int32_t k = 0; k < 10; ++k) EXPECT_EQ(ObjKindName(k), kinds[k]);
    EXPECT_EQ(ObjKindName(10), "");
    EXPECT_EQ(ObjKindName(-1), "");
    EXPECT_EQ(TinModeFileName(tmBreaklines), "breaklines");
    EXPECT_EQ(TinModeText(tmBoundary), "csak a határoló poligon pontjai");
    EXPECT_EQ(TinColorModeFileName(tcLayer), "layer");
    EXPECT_EQ(TinColorModeText(tcNone), "nincs");
    EXPECT_EQ(TinModeText(3), "");
    // The vertical position comes first and the horizontal second: (2, 0) is top left, not bottom
    // right.
    EXPECT_EQ(TextInsertionPointName(0, 0), "bal alsó");
    EXPECT_EQ(TextInsertionPointName(1, 1), "közép");
    EXPECT_EQ(TextInsertionPointName(2, 0), "bal felső");
    EXPECT_EQ(TextInsertionPointName(0, 3), ""); // not the next row's first word
    EXPECT_EQ(TextJustName(2), "jobbra");
}

TEST(Model, CloneOfEveryKindIsEqualAndIndependent) {
    for (int32_t k = okPoint; k <= okContour; ++k) {
        SCOPED_TRACE(ObjKindName(k));
        std::unique_ptr<TMapObject> src = FilledObject(k);
        std::string before = Describe(*src);
        std::unique_ptr<TMapObject> c = src->Clone();
        // On a dereferenced polymorphic pointer typeid gives the real class, so a Clone inherited
        // from a base class without an override would be caught here.
        EXPECT_EQ(typeid(*c), typeid(*src));
        EXPECT_EQ(Describe(*c), before);
        EXPECT_EQ(c->Id, 17);
        EXPECT_TRUE(c->Selected);
        EXPECT_EQ(c->SelOrder, 99);

        // From here on only the clone is changed, mainly inside its lists and arrays, where a copy
        // that shared storage would alter the source as well. The last check of the loop compares
        // the source with its earlier description.
        c->SetAttrValue("HRSZ", "99");
        c->RuleLabelTexts[0] = "x";
        if (auto* p = dynamic_cast<TPolyEnt*>(c.get())) p->Rings[0][0] = 100;
        if (auto* a = dynamic_cast<TArcEnt*>(c.get())) a->Pts[0] = 100;
        if (auto* r = dynamic_cast<TRasterEnt*>(c.get())) r->ClipRings[0][0].X = 100;
        if (auto* t = dynamic_cast<TTinEnt*>(c.get())) {
            t->Tris[0] = 100;
            t->Off[0] = true;
            // The source has a Shade and the clone has none, yet their descriptions were equal
            // above, so Describe does not report the cache.
            EXPECT_EQ(t->Shade, nullptr);
        }
        if (auto* d = dynamic_cast<TContourEnt*>(c.get())) {
            d->Decors[0].Z = 0;
            EXPECT_EQ(d->Geom, nullptr);
        }
        EXPECT_EQ(Describe(*src), before);
    }
}

// Assigning between classes must bring over the base fields and leave the target's own fields at
// their defaults. The expected object is made just so: a fresh object of the target kind with only
// FillBase applied.
TEST(Model, AssignAcrossClassesCopiesBaseFieldsOnly) {
    for (int32_t from = okPoint; from <= okContour; ++from) {
        for (int32_t to = okPoint; to <= okContour; ++to) {
            std::unique_ptr<TMapObject> src = FilledObject(from);
            std::unique_ptr<TMapObject> dst = CreateByKind(to);
            // Compares classes, not kinds: polyline to polygon is skipped too, as both are
            // TPolyEnt and their own fields would be copied as well.
            if (typeid(*src) == typeid(*dst)) continue;
            SCOPED_TRACE(ObjKindName(from) + " -> " + ObjKindName(to));
            std::unique_ptr<TMapObject> expected = CreateByKind(to);
            FillBase(*expected);
            dst->Assign(*src);
            EXPECT_EQ(Describe(*dst), Describe(*expected));
        }
    }
}

TEST(Model, AssignDropsCachesAndReplacesAttributes) {
    TTinEnt tin;
    tin.Shade = std::make_unique<TTinShade>();
    tin.Attrs.Add("OLD=1");
    // A point has no Shade to offer, but the assignment must still drop the one the target holds.
    // The attributes are replaced as a whole and not merged, so OLD disappears.
    tin.Assign(*FilledObject(okPoint));
    EXPECT_EQ(tin.Shade, nullptr);
    EXPECT_EQ(tin.Attrs.IndexOfName("OLD"), -1);
    EXPECT_EQ(tin.GetAttrValue("HRSZ"), "12/3");

    TContourEnt con;
    con.Geom = std::make_unique<TContourGeom>();
    con.Assign(TContourEnt());
    EXPECT_EQ(con.Geom, nullptr);

    std::unique_ptr<TMapObject> self = FilledObject(okPolygon);
    std::string before = Describe(*self);
    // An Assign that emptied its target before copying would lose the rings and attributes here,
    // because source and target are the same object.
    self->Assign(*self);
    EXPECT_EQ(Describe(*self), before);
}

// A polyline is closed when its first ring ends on the id it starts with and has at least four
// entries: {1, 2, 3, 1} is closed, {1, 2, 1} is not. SetClosed(true) appends the first id,
// SetClosed(false) takes the last one off, and the result tells whether the ring changed. Rings
// with too few points and polygons are left alone.
TEST(Model, PolylineClosing) {
    // closed is the answer of IsClosed beforehand, close the argument for SetClosed, changed its
    // expected result, and after the first ring once it has run.
    struct Case {
        int32_t kind;
        std::vector<TIdArray> rings;
        bool closed;
        bool close;
        bool changed;
        TIdArray after;
    } cases[] = {
        {okPolyline, {{1, 2, 3, 1}}, true, false, true, {1, 2, 3}},
        {okPolyline, {{1, 2, 3, 1}}, true, true, false, {1, 2, 3, 1}},
        {okPolyline, {{1, 2, 1}}, false, true, false, {1, 2, 1}}, // too few ids, and already ends on its
                                                                  // start
        {okPolyline, {{1, 2}}, false, true, false, {1, 2}},
        {okPolyline, {{1, 2, 3}}, false, true, true, {1, 2, 3, 1}},
        {okPolyline, {{1, 2, 3}}, false, false, false, {1, 2, 3}},
        {okPolygon, {{1, 2, 3}}, false, true, false, {1, 2, 3}},
        {okPolyline, {}, false, true, false, {}},
    };
    for (const Case& c : cases) {
        TPolyEnt p(c.kind);
        p.Rings = c.rings;
        SCOPED_TRACE(::testing::PrintToString(c.rings));
        EXPECT_EQ(p.IsClosed(), c.closed);
        EXPECT_EQ(p.SetClosed(c.close), c.changed);
        // The last case has no ring at all, and reading Rings[0] of an empty vector would be
        // undefined behaviour.
        EXPECT_EQ(p.Rings.empty() ? TIdArray{} : p.Rings[0], c.after);
    }
}

TEST(Model, PolyAndArcPointIds) {
    TPolyEnt p(okPolygon);
    p.Rings = {{1, 2, 3, 2}, {4, 2}};
    // Entries are counted, not different ids: 4 + 2 = 6, although only the ids 1 to 4 occur.
    EXPECT_EQ(p.VertexCount(), 6);
    EXPECT_TRUE(p.HasPoint(4));
    EXPECT_FALSE(p.HasPoint(9));
    // Must reach all three uses of id 2, two in the first ring and one in the second.
    p.ReplacePoint(2, 7);
    EXPECT_EQ(p.Rings, (std::vector<TIdArray>{{1, 7, 3, 7}, {4, 7}}));
    // Removing a point does not tidy up: the second ring stays with the single id 4, and the first
    // with two.
    p.RemovePoint(7);
    EXPECT_EQ(p.Rings, (std::vector<TIdArray>{{1, 3}, {4}}));

    TArcEnt a(okArc);
    // An id that occurs twice must be replaced at both places.
    a.Pts = {5, 6, 5};
    a.ReplacePoint(5, 8);
    EXPECT_EQ(a.Pts, (TIdArray{8, 6, 8}));
    EXPECT_TRUE(a.HasPoint(6));
    EXPECT_FALSE(a.HasPoint(5));
}

// The flags in Off must follow their triangles through each edit. Replacing 5 by 7 in {5, 6, 7, 5,
// 8, 9} turns the first triangle into {7, 6, 7}; with two equal corners it is removed along with
// its flag, so {7, 8, 9} stays with true. Afterwards Off has one flag for each triangle: missing
// ones are added as false, surplus ones cut, even when the id to replace does not occur.
TEST(Model, TinPointEdits) {
    struct Case {
        const char* what;
        TIdArray tris;
        std::vector<bool> off;
        bool replace; // else remove
        // When removing, a is the id and b is not used; the table gives 0 there.
        int32_t a, b;
        TIdArray tris2;
        std::vector<bool> off2;
    } cases[] = {
        {"collapsed triangle removed", {5, 6, 7, 5, 8, 9}, {false, true}, true, 5, 7, {7, 8, 9}, {true}},
        {"short off list grows", {1, 2, 3, 4, 5, 6}, {}, true, 1, 9, {9, 2, 3, 4, 5, 6}, {false, false}},
        {"long off list shrinks", {1, 2, 3}, {true, true, true}, true, 4, 5, {1, 2, 3}, {true}},
        {"remove keeps order",
         {1, 2, 3, 2, 3, 4, 3, 4, 5},
         {true, false, true},
         false,
         1,
         0,
         {2, 3, 4, 3, 4, 5},
         {false, true}},
        {"remove every user", {1, 2, 3, 2, 3, 4}, {false, true}, false, 3, 0, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TTinEnt t;
        t.Tris = c.tris;
        t.Off = c.off;
        if (c.replace)
            t.ReplacePoint(c.a, c.b);
        else
            t.RemovePoint(c.a);
        EXPECT_EQ(t.Tris, c.tris2);
        EXPECT_EQ(t.Off, c.off2);
    }
}

TEST(Model, TinQueries) {
    TTinEnt t;
    // Eight ids make two whole triangles, and the leftover 1 and 7 belong to none. PointIds leaves
    // those two entries out and gives the remaining ids sorted and without repeats; 1 is listed
    // because the second triangle uses it.
    t.Tris = {9, 3, 5, 5, 3, 1, 1, 7};
    t.Off = {false, true};
    EXPECT_EQ(t.TriangleCount(), 2);
    EXPECT_EQ(t.PointIds(), (TIdArray{1, 3, 5, 9}));
    EXPECT_TRUE(t.HasPoint(9));
    EXPECT_FALSE(t.HasPoint(7)); // in no whole triangle
    EXPECT_TRUE(t.IsTriangleOff(1));
    EXPECT_FALSE(t.IsTriangleOff(0));
    // Indexes past the end or below zero answer false instead of reading outside Off.
    EXPECT_FALSE(t.IsTriangleOff(2));
    EXPECT_FALSE(t.IsTriangleOff(-1));
}

// The name ends at the first '=', so the value of MEGJ is "a=b". Names are matched without regard
// to case, accented letters included, and the first match wins. A line without '=' has no name;
// asking for it gives the same empty string as a missing one, so only IndexOfName can tell a
// missing name from an empty value.
TEST(Model, Attributes) {
    TMapPoint p;
    p.Attrs.Add("HRSZ=12/3");
    p.Attrs.Add("MEGJ=a=b");
    p.Attrs.Add("hrsz=second");
    p.Attrs.Add("NOEQUALS");
    p.Attrs.Add("TERÜLET=5");
    EXPECT_EQ(p.GetAttrValue("hrsz"), "12/3");
    EXPECT_EQ(p.GetAttrValue("MEGJ"), "a=b");
    EXPECT_EQ(p.GetAttrValue("NOEQUALS"), "");
    EXPECT_EQ(p.GetAttrValue("terület"), "5");
    EXPECT_EQ(p.GetAttrValue("missing"), "");

    // Only the first matching line is changed, and it keeps its own spelling of the name; the
    // later duplicate is not touched.
    p.SetAttrValue("Hrsz", "7");
    EXPECT_EQ(p.Attrs[0], "HRSZ=7");
    EXPECT_EQ(p.Attrs[2], "hrsz=second");
    // An empty value for a name not yet present adds the line "A=". TAttrList::SetValue differs
    // here: it adds nothing in that case.
    p.SetAttrValue("A", "");
    EXPECT_EQ(p.Attrs[p.Attrs.Count() - 1], "A=");
    p.SetAttrValue("A", "1");
    EXPECT_EQ(p.Attrs[p.Attrs.Count() - 1], "A=1");
    int32_t n = p.Attrs.Count();
    // An empty value for a name that is present deletes its line, found here in spite of the other
    // letter case.
    p.SetAttrValue("a", "");
    EXPECT_EQ(p.Attrs.Count(), n - 1);
    EXPECT_EQ(p.Attrs.IndexOfName("A"), -1);
}

// Order numbers rise across all objects, so b selected after a gets the larger one. Selecting an
// already selected object keeps its number and deselecting does not reset it, but selecting it
// again moves it to the end. The test compares numbers only with each other, since their start
// depends on what was selected earlier in the run.
TEST(Model, SetSelectedKeepsPickingOrder) {
    TMapPoint a, b;
    a.SetSelected(true);
    int32_t first = a.SelOrder;
    a.SetSelected(true);
    EXPECT_EQ(a.SelOrder, first);
    b.SetSelected(true);
    EXPECT_GT(b.SelOrder, first);
    a.SetSelected(false);
    EXPECT_FALSE(a.Selected);
    EXPECT_EQ(a.SelOrder, first);
    a.SetSelected(true);
    EXPECT_GT(a.SelOrder, b.SelOrder);
}

TEST(Model, RasterTransforms) {
    TRasterEnt r;
    r.W = 200;
    r.H = 100;
    // With the default transform one pixel is one map unit and rows run downwards, so row 20 lies
    // at y = -20.
    ExpectNear(r.PixelToMap(10, 20), {10, -20});
    double px = 0, py = 0;
    ASSERT_TRUE(r.MapToPixel({10, -20}, px, py));
    EXPECT_NEAR(px, 10, 1e-12);
    EXPECT_NEAR(py, 20, 1e-12);

    TRasterEnt singular;
    // Works on a copy, because r is needed intact further down.
    singular.Assign(r);
    // With both at zero the transform cannot be inverted, so MapToPixel has to report failure.
    singular.B = singular.E = 0;
    EXPECT_FALSE(singular.MapToPixel({1, 1}, px, py));

    // The two edges are not at right angles: (200, 20) and (-10, -100) have the dot product -4000.
    // The transform must therefore carry shear as well as rotation and scale.
    TPt tl{650000, 240100}, tr{650200, 240120}, bl{649990, 240000};
    ASSERT_TRUE(r.SetAffineFrom3Corners(tl, tr, bl));
    ExpectNear(r.CornerMapPoint(0), tl);
    ExpectNear(r.CornerMapPoint(1), tr);
    ExpectNear(r.CornerMapPoint(3), bl);
    // Corners are numbered top left, top right, bottom right, bottom left. Number 2 was not given
    // and follows from the other three: (650200 - 10, 240120 - 100) = (650190, 240020).
    ExpectNear(r.CornerMapPoint(2), tr + (bl - tl));

    double size = r.PixelSize();
    // Rotation turns the image about its top left corner and keeps the pixel size. The angle is
    // set outright, not added: -170 after 30 reads back as -170.
    r.SetRotationDeg(30);
    EXPECT_NEAR(r.RotationDeg(), 30, 1e-9);
    EXPECT_NEAR(r.PixelSize(), size, 1e-12);
    r.SetRotationDeg(-170);
    EXPECT_NEAR(r.RotationDeg(), -170, 1e-9);
    ExpectNear(r.CornerMapPoint(0), tl);

    r.SetPixelSize(2);
    EXPECT_NEAR(r.PixelSize(), 2, 1e-12);
    ExpectNear(r.CornerMapPoint(0), tl);
    r.SetPixelSize(0); // would make the image singular for good
    EXPECT_NEAR(r.PixelSize(), 2, 1e-12);

    r.MoveBy({5, -5});
    ExpectNear(r.CornerMapPoint(0), tl + TPt{5, -5});

    // W and H stay at their defaults, so there is no image size to spread the corners over. The
    // call must refuse and leave every described field as it was.
    TRasterEnt empty;
    EXPECT_FALSE(empty.SetAffineFrom3Corners(tl, tr, bl));
    EXPECT_EQ(Describe(empty), Describe(TRasterEnt()));
}

TEST(Model, RasterClipRings) {
    TRasterEnt r;
    r.W = 100;
    r.H = 100;
    // Map coordinates: the image covers x 0..100, y -100..0. An outer square with a square hole.
    TPtRings rings = {{{10, -10}, {90, -10}, {90, -90}, {10, -90}},
                      {{40, -40}, {60, -40}, {60, -60}, {40, -60}}};
    ASSERT_TRUE(r.SetClipRings(rings));
    // Rings are given in map coordinates but stored in pixels, so map (10, -10) becomes pixel (10,
    // 10). ClipRingMap converts back.
    EXPECT_EQ(r.ClipRings[0][0], (TPt{10, 10}));
    ExpectNear(r.ClipRingMap(1)[2], {60, -60});
    // An index past the last ring gives an empty ring.
    EXPECT_TRUE(r.ClipRingMap(2).empty());

    struct Case {
        TPt p;
        bool inside;
    } cases[] = {
        {{20, -20}, true}, {{50, -50}, false}, {{5, -5}, false}, {{150, -50}, false}, {{50, 10}, false}};
    // In order: between the outer ring and the hole, inside the hole, on the image but outside the
    // outer ring, and twice off the image. A point in both rings counts as outside.
    for (const Case& c : cases) EXPECT_EQ(r.ContainsMapPoint(c.p), c.inside) << c.p.X << " " << c.p.Y;

    // Without clip rings the whole image counts as visible.
    r.ClipRings.clear();
    EXPECT_TRUE(r.ContainsMapPoint({100, -100})); // the image edge belongs to it

    TRasterEnt singular;
    singular.Assign(r);
    singular.ClipRings = {{{1, 1}}};
    // The map points cannot be turned into pixels now. SetClipRings must then keep the old ring
    // instead of storing a half converted one, and ContainsMapPoint answers false.
    singular.A = singular.D = 0;
    EXPECT_FALSE(singular.SetClipRings(rings));
    EXPECT_EQ(singular.ClipRings, (TPtRings{{{1, 1}}}));
    EXPECT_FALSE(singular.ContainsMapPoint({0, 0}));
}

TEST(Model, TextAnchorsAndLeader) {
    TTextEnt t;
    t.X = 10;
    t.Y = 20;
    t.FlagX = 1;
    t.FlagY = 2;
    // The anchor is X, Y until Flagged is set, and FlagX, FlagY after that.
    ExpectNear(t.AnchorPoint(), {10, 20});
    EXPECT_FALSE(t.IsAnchoredLabel());
    t.Flagged = true;
    ExpectNear(t.AnchorPoint(), {1, 2});
    // An anchored label needs both a template and an anchor, so the flag alone is not enough.
    EXPECT_FALSE(t.IsAnchoredLabel());
    t.Tmpl = "{HRSZ}";
    EXPECT_TRUE(t.IsAnchoredLabel());
    t.Flagged = false;
    // A hidden flag still gives the text an anchor point, even with Flagged off.
    t.FlagHidden = true;
    EXPECT_TRUE(t.HasAnchorPoint());
    EXPECT_TRUE(t.IsAnchoredLabel());

    // Measured from the text's own place (10, 20): the leader attaches at an offset of (3, -3.5),
    // and the frame corners lie at (3, 13) and (56, 0).
    ExpectNear(t.LeaderAttachPoint(10), {13, 16.5});
    TPt c1, c2;
    EXPECT_EQ(t.FrameCorners(10, 50, false, c1, c2), 0);
    ExpectNear(c1, {13, 33});
    ExpectNear(c2, {66, 20});

    t.Angle = 90;
    t.FlagLeft = true;
    // FlagLeft mirrors the offset to (-3, -3.5) before the turn by 90 degrees, which maps (x, y)
    // to (-y, x) and gives (3.5, -3). Likewise the second frame corner goes from (56, 0) to (-56,
    // 0) and then to (0, -56), which is (10, -36) on the map.
    ExpectNear(t.LeaderAttachPoint(10), {13.5, 17});
    EXPECT_EQ(t.FrameCorners(10, 50, true, c1, c2), 2);
    ExpectNear(c1, {-7, 17});
    ExpectNear(c2, {10, -36});
}

TEST(Model, ContourMinorStep) {
    TContourEnt c;
    c.MajorStep = 5;
    // The default of 4 minor lines cuts the major step into five parts: 5 / (4 + 1) = 1. A
    // negative count works like none, so the step stays 5.
    EXPECT_DOUBLE_EQ(c.MinorStep(), 1);
    c.MinorCount = -3;
    EXPECT_DOUBLE_EQ(c.MinorStep(), 5);
    // Adding one to this count would overflow a 32-bit integer, and a negative divisor would give
    // a negative step.
    c.MinorCount = INT32_MAX;
    EXPECT_GT(c.MinorStep(), 0);
}

TEST(AttrList, SetValueAddsReplacesAndDeletes) {
    TAttrList l;
    l.SetValue("changeType", "A");
    l.SetValue("CHANGETYPE", "B"); // the existing line keeps its name
    // An empty value for an absent name adds no line, which is why the count stays at 1.
    l.SetValue("other", "");
    ASSERT_EQ(l.Count(), 1);
    EXPECT_EQ(l[0], "changeType=B");
    l.SetValue("changetype", "");
    EXPECT_TRUE(l.Empty());
}

// Stored undo states share a copy while SameContent holds: every field Assign copies must count.
TEST(ModelObjects, SameContentSeesEveryCopiedField) {
    struct TCase {
        const char* Field;
        // Must be a kind whose class matches the static_cast in Change; a mismatch would be
        // undefined behaviour, not a failed check.
        TObjKind Kind;
        // A plain function pointer, so the lambdas in the table must not capture anything.
        void (*Change)(TMapObject&);
    };
    // A field newly copied by Assign needs a row here. Each change has to give a value other than
    // the one the loop below sets up, however small the difference: Z = -0.0 equals 0.0 under ==,
    // so only a comparison of the bits notices it.
    const TCase cases[] = {
        {"Id", okPoint, [](TMapObject& o) { o.Id++; }},
        {"Layer", okPoint, [](TMapObject& o) { o.Layer++; }},
        {"Table", okPoint, [](TMapObject& o) { o.Table += "x"; }},
        {"Style", okPoint, [](TMapObject& o) { o.Style += "x"; }},
        {"TextFormat.Own", okPoint, [](TMapObject& o) { o.TextFormat.Own = !o.TextFormat.Own; }},
        {"TextFormat.Font", okPoint, [](TMapObject& o) { o.TextFormat.Font += "x"; }},
        {"TextFormat.Height", okPoint, [](TMapObject& o) { o.TextFormat.Height += 1; }},
        {"TextFormat.Italic", okPoint, [](TMapObject& o) { o.TextFormat.Italic = !o.TextFormat.Italic; }},
        {"TextFormat.Bold", okPoint, [](TMapObject& o) { o.TextFormat.Bold = !o.TextFormat.Bold; }},
        {"TextFormat.Underline", okPoint,
         [](TMapObject& o) { o.TextFormat.Underline = !o.TextFormat.Underline; }},
        {"TextFormat.StrikeOut", okPoint,
         [](TMapObject& o) { o.TextFormat.StrikeOut = !o.TextFormat.StrikeOut; }},
        {"Attrs", okPoint, [](TMapObject& o) { o.SetAttrValue("HRSZ", "13"); }},
        {"Selected", okPoint, [](TMapObject& o) { o.Selected = !o.Selected; }},
        {"SelOrder", okPoint, [](TMapObject& o) { o.SelOrder++; }},
        {"LabelText", okPoint, [](TMapObject& o) { o.LabelText += "x"; }},
        {"RuleLabelTexts", okPoint, [](TMapObject& o) { o.RuleLabelTexts.push_back("x"); }},
        {"point No", okPoint, [](TMapObject& o) { static_cast<TMapPoint&>(o).No += "1"; }},
        {"point Code", okPoint, [](TMapObject& o) { static_cast<TMapPoint&>(o).Code += "1"; }},
        {"point Desc", okPoint, [](TMapObject& o) { static_cast<TMapPoint&>(o).Desc += "1"; }},
        {"point X", okPoint, [](TMapObject& o) { static_cast<TMapPoint&>(o).X += 1e-9; }},
        {"point Y", okPoint, [](TMapObject& o) { static_cast<TMapPoint&>(o).Y += 1e-9; }},
        {"point Z sign", okPoint, [](TMapObject& o) { static_cast<TMapPoint&>(o).Z = -0.0; }},
        {"point HasZ", okPoint, [](TMapObject& o) { static_cast<TMapPoint&>(o).HasZ ^= true; }},
        {"point Sym", okPoint, [](TMapObject& o) { static_cast<TMapPoint&>(o).Sym += "1"; }},
        {"poly Kind", okPolyline, [](TMapObject& o) { static_cast<TPolyEnt&>(o).Kind = 42; }},
        {"poly Rings", okPolyline, [](TMapObject& o) { static_cast<TPolyEnt&>(o).Rings[0][1] = 9; }},
        {"arc Kind", okArc, [](TMapObject& o) { static_cast<TArcEnt&>(o).Kind = okCircle; }},
        {"arc Pts", okArc, [](TMapObject& o) { static_cast<TArcEnt&>(o).Pts.push_back(3); }},
        {"arc Bulge", okArc, [](TMapObject& o) { static_cast<TArcEnt&>(o).Bulge += 1; }},
        {"arc Radius", okArc, [](TMapObject& o) { static_cast<TArcEnt&>(o).Radius += 1; }},
        {"text X", okText, [](TMapObject& o) { static_cast<TTextEnt&>(o).X += 1; }},
        {"text Y", okText, [](TMapObject& o) { static_cast<TTextEnt&>(o).Y += 1; }},
        {"text Angle", okText, [](TMapObject& o) { static_cast<TTextEnt&>(o).Angle += 1; }},
        {"text Text", okText, [](TMapObject& o) { static_cast<TTextEnt&>(o).Text += "x"; }},
        {"text HAlign", okText, [](TMapObject& o) { static_cast<TTextEnt&>(o).HAlign++; }},
        {"text VAlign", okText, [](TMapObject& o) { static_cast<TTextEnt&>(o).VAlign++; }},
        {"text Just", okText, [](TMapObject& o) { static_cast<TTextEnt&>(o).Just++; }},
        {"text Flagged", okText, [](TMapObject& o) { static_cast<TTextEnt&>(o).Flagged ^= true; }},
        {"text FlagX", okText, [](TMapObject& o) { static_cast<TTextEnt&>(o).FlagX += 1; }},
        {"text FlagY", okText, [](TMapObject& o) { static_cast<TTextEnt&>(o).FlagY += 1; }},
        {"text FlagLeft", okText, [](TMapObject& o) { static_cast<TTextEnt&>(o).FlagLeft ^= true; }},
        {"text FlagHidden", okText, [](TMapObject& o) { static_cast<TTextEnt&>(o).FlagHidden ^= true; }},
        {"text Tmpl", okText, [](TMapObject& o) { static_cast<TTextEnt&>(o).Tmpl += "x"; }},
        {"text Z", okText, [](TMapObject& o) { static_cast<TTextEnt&>(o).Z += 1; }},
        {"text HasZ", okText, [](TMapObject& o) { static_cast<TTextEnt&>(o).HasZ ^= true; }},
        {"symbol X", okSymbol, [](TMapObject& o) { static_cast<TSymbolEnt&>(o).X += 1; }},
        {"symbol Y", okSymbol, [](TMapObject& o) { static_cast<TSymbolEnt&>(o).Y += 1; }},
        {"symbol Sym", okSymbol, [](TMapObject& o) { static_cast<TSymbolEnt&>(o).Sym += "x"; }},
        {"symbol Angle", okSymbol, [](TMapObject& o) { static_cast<TSymbolEnt&>(o).Angle += 1; }},
        {"symbol Scale", okSymbol, [](TMapObject& o) { static_cast<TSymbolEnt&>(o).Scale += 1; }},
        {"symbol Z", okSymbol, [](TMapObject& o) { static_cast<TSymbolEnt&>(o).Z += 1; }},
        {"symbol HasZ", okSymbol, [](TMapObject& o) { static_cast<TSymbolEnt&>(o).HasZ ^= true; }},
        {"raster Path", okRaster, [](TMapObject& o) { static_cast<TRasterEnt&>(o).Path += "x"; }},
        {"raster W", okRaster, [](TMapObject& o) { static_cast<TRasterEnt&>(o).W++; }},
        {"raster H", okRaster, [](TMapObject& o) { static_cast<TRasterEnt&>(o).H++; }},
        {"raster A", okRaster, [](TMapObject& o) { static_cast<TRasterEnt&>(o).A += 1; }},
        {"raster B", okRaster, [](TMapObject& o) { static_cast<TRasterEnt&>(o).B += 1; }},
        {"raster C", okRaster, [](TMapObject& o) { static_cast<TRasterEnt&>(o).C += 1; }},
        {"raster D", okRaster, [](TMapObject& o) { static_cast<TRasterEnt&>(o).D += 1; }},
        {"raster E", okRaster, [](TMapObject& o) { static_cast<TRasterEnt&>(o).E += 1; }},
        {"raster F", okRaster, [](TMapObject& o) { static_cast<TRasterEnt&>(o).F += 1; }},
        {"raster Opacity", okRaster, [](TMapObject& o) { static_cast<TRasterEnt&>(o).Opacity++; }},
        {"raster TransColor", okRaster, [](TMapObject& o) { static_cast<TRasterEnt&>(o).TransColor++; }},
        {"raster TransTol", okRaster, [](TMapObject& o) { static_cast<TRasterEnt&>(o).TransTol++; }},
        {"raster Order", okRaster, [](TMapObject& o) { static_cast<TRasterEnt&>(o).Order++; }},
        {"raster ClipRings", okRaster,
         [](TMapObject& o) { static_cast<TRasterEnt&>(o).ClipRings[0][0].Y = 2; }},
        {"tin Name", okTin, [](TMapObject& o) { static_cast<TTinEnt&>(o).Name += "x"; }},
        {"tin Tris", okTin, [](TMapObject& o) { static_cast<TTinEnt&>(o).Tris[0] = 7; }},
        {"tin Off", okTin, [](TMapObject& o) { static_cast<TTinEnt&>(o).Off[0] = true; }},
        {"tin Mode", okTin, [](TMapObject& o) { static_cast<TTinEnt&>(o).Mode = tmPoints; }},
        {"tin SrcId", okTin, [](TMapObject& o) { static_cast<TTinEnt&>(o).SrcId++; }},
        {"tin PointLayers", okTin, [](TMapObject& o) { static_cast<TTinEnt&>(o).PointLayers.push_back(1); }},
        {"tin BreakLayers", okTin, [](TMapObject& o) { static_cast<TTinEnt&>(o).BreakLayers.push_back(1); }},
        {"tin SelOnly", okTin, [](TMapObject& o) { static_cast<TTinEnt&>(o).SelOnly ^= true; }},
        {"tin SelPoints", okTin, [](TMapObject& o) { static_cast<TTinEnt&>(o).SelPoints.push_back(1); }},
        {"tin SelBreaks", okTin, [](TMapObject& o) { static_cast<TTinEnt&>(o).SelBreaks.push_back(1); }},
        {"tin Edges", okTin, [](TMapObject& o) { static_cast<TTinEnt&>(o).Edges ^= true; }},
        {"tin Color", okTin, [](TMapObject& o) { static_cast<TTinEnt&>(o).Color = tcNone; }},
        {"tin Hillshade", okTin, [](TMapObject& o) { static_cast<TTinEnt&>(o).Hillshade ^= true; }},
        {"tin Opacity", okTin, [](TMapObject& o) { static_cast<TTinEnt&>(o).Opacity++; }},
        {"tin Palette", okTin, [](TMapObject& o) { static_cast<TTinEnt&>(o).Palette += "x"; }},
        {"contour TinId", okContour, [](TMapObject& o) { static_cast<TContourEnt&>(o).TinId++; }},
        {"contour Start", okContour, [](TMapObject& o) { static_cast<TContourEnt&>(o).Start += 1; }},
        {"contour MajorStep", okContour, [](TMapObject& o) { static_cast<TContourEnt&>(o).MajorStep += 1; }},
        {"contour MinorCount", okContour, [](TMapObject& o) { static_cast<TContourEnt&>(o).MinorCount++; }},
        {"contour Smooth", okContour, [](TMapObject& o) { static_cast<TContourEnt&>(o).Smooth ^= true; }},
        {"contour MinorLayer", okContour, [](TMapObject& o) { static_cast<TContourEnt&>(o).MinorLayer++; }},
        {"contour Decors", okContour, [](TMapObject& o) { static_cast<TContourEnt&>(o).Decors[0].Kind = 1; }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Field);
        std::unique_ptr<TMapObject> o = CreateByKind(c.Kind);
        o->Id = 5;
        o->SetAttrValue("HRSZ", "12");
        // Several changes index into these arrays, so they must not be empty, and the values must
        // differ from what the changes write: Rings[0][1] goes from 2 to 9, Off[0] from false to
        // true.
        if (auto* p = dynamic_cast<TPolyEnt*>(o.get())) p->Rings = {{1, 2, 3}};
        if (auto* r = dynamic_cast<TRasterEnt*>(o.get())) r->ClipRings = {{{0, 0}, {1, 0}, {1, 1}}};
        if (auto* t = dynamic_cast<TTinEnt*>(o.get())) t->Tris = {1, 2, 3}, t->Off = {false};
        if (auto* k = dynamic_cast<TContourEnt*>(o.get())) k->Decors = {{0, 100, 1, 2}};
        std::unique_ptr<TMapObject> copy = o->Clone();
        // If the clone differed from the start, the checks for a difference below would pass
        // without proving anything.
        ASSERT_TRUE(copy->SameContent(*o));
        c.Change(*copy);
        EXPECT_FALSE(copy->SameContent(*o));
        // Asked from both sides, since the answer must not depend on which object is compared with
        // which.
        EXPECT_FALSE(o->SameContent(*copy));
        o->Assign(*copy); // and Assign carries the change
        EXPECT_TRUE(copy->SameContent(*o));
    }
}

TEST(ModelObjects, SameContentComparesClassesAndNumberBits) {
    TPolyEnt line(okPolyline);
    TArcEnt arc(okArc);
    // Kind is a plain field that can be set to a number of another class, so SameContent cannot
    // rely on it alone.
    arc.Kind = okPolyline; // same kind number, other class
    EXPECT_FALSE(line.SameContent(arc));
    EXPECT_FALSE(arc.SameContent(line));

    TMapPoint a, b;
    a.X = b.X = std::nan("");
    // NaN is unequal to itself under ==, so comparing by value would call an untouched copy
    // changed. The negated NaN differs in its sign bit and counts as other content.
    EXPECT_TRUE(a.SameContent(b)); // the same bits: a copy stands for it
    b.X = -std::nan("");
    EXPECT_FALSE(a.SameContent(b));
    // Caches are no content.
    TContourEnt c;
    EXPECT_TRUE(c.SameContent(*c.Clone()));
}

TEST(AttrList, IndexOfNameAgreesWithAFullCaselessTest) {
    // Names in ASCII and not, in other letter cases, as prefixes of each other, with '=' in odd
    // places; the reference compares every line's whole name.
    const std::vector<std::string> names = {"",   "A", "a",       "AB",      "ab", "ABC",
                                            "K",  "k", "\u212A",  "ÁB",      "áb", "Ab\u212A",
                                            "SS", "ß", "TERÜLET", "terület", "N"};
    // The fixed seed makes a failing round repeatable with the same build. The standard does not
    // fix how uniform_int_distribution draws its numbers, so another library may produce other
    // lists.
    std::mt19937 rng(4);
    auto any = [&] { return names[std::uniform_int_distribution<size_t>(0, names.size() - 1)(rng)]; };
    for (int round = 0; round < 400; ++round) {
        TAttrList list;
        // The number of lines, 0 to 5, is drawn once when the loop starts, so empty lists are
        // covered too.
        for (int k = std::uniform_int_distribution<int>(0, 5)(rng); k > 0; --k) {
            switch (rng() % 4) {
            case 0:
                list.Add(any()); // no '='
                break;
            case 1:
                // Two names joined often have one of the listed names as a prefix, which must not
                // count as a match.
                list.Add(any() + any() + "=" + any());
                break;
            default:
                // Half of the lines have a second '=', which belongs to the value.
                list.Add(any() + "=" + any() + "=x");
            }
        }
        for (const std::string& name : names) {
            // The reference takes the first match and stays at -1 if there is none.
            int32_t expected = -1;
            for (int32_t i = 0; i < list.Count() && expected < 0; ++i) {
                const size_t eq = list[i].find('=');
                // A line without '=' never matches, even if its whole text equals the name. A line
                // that starts with '=' has the empty name, and the "" in the list is there to find
                // it.
                if (eq != std::string::npos && SameTextUnicode(std::string_view(list[i]).substr(0, eq), name))
                    expected = i;
            }
            ASSERT_EQ(list.IndexOfName(name), expected) << name << " in round " << round;
        }
    }
}
