/*
 * Checks how tool 21 copies objects from another visible map into the active one, by a dragged
 * frame or by a click. The source object lies in Other, the mouse events go through Tools, and the
 * copy is looked for in Doc, mostly as its selected object. The target layer is sought by name
 * first, then the active layer is tried, if need be with a conversion between line and polygon,
 * and last a menu asks. Reset empties the active map but not Other, so tests that change the
 * source between cases also call Other.Clear.
 */
#include "edit/uTakeOver.h"

#include "edit/EditFixture.h"
#include "model/uModel.h"
#include "model/uPointLookup.h"

#include <algorithm>

namespace {

// The active map and another visible map with a template of their own. Both have line layer 1
// ("Vonalak" here, "vonalak" there), polygon layer 2, point layer 10; layer 3 is "ÁROK" here and
// "árok" there (an accented letter in another case: not the same name); line layer 5 is the active
// layer, which the other map does not have.
class TakeOver : public EditFixture {
protected:
    TMapDoc Other;

    TakeOver() {
        Tools.OtherMaps = {&Other};
        Tools.Tool = 21;
        for (TMapDoc* d : {&Doc, &Other}) {
            d->Template->Layers.clear();
            d->DefPointLayer = -1;
            const bool here = d == &Doc;
            Layer(*d, 1, here ? "Vonalak" : "vonalak", lgLine).vertexLayer = 10;
            Layer(*d, 2, "Épületek", lgPolygon).vertexLayer = 10;
            Layer(*d, 3, here ? "ÁROK" : "árok", lgLine);
            Layer(*d, 10, "Pontok", lgPoint);
        }
        Layer(Doc, 5, "Kerítés", lgLine);
        // The other map lacks this line layer, so a copy that ends up on it got there by the
        // fallback to the active layer and not by a name.
        Doc.ActiveLayer = 5;
    }

    static TLayerDef& Layer(TMapDoc& d, int32_t no, const std::string& name, TLayerGeom g) {
        TLayerDef& l = AddLayer(d, no);
        l.name = name;
        l.geometry = g;
        return l;
    }
    int32_t CountKind(const TMapDoc& d, TObjKind k) const {
        int32_t n = 0;
        for (const auto& o : d.Objects) n += o->GetKind() == k;
        return n;
    }
    // A frame between two map corners, dragged from the first to the second.
    void Frame(TPt from, TPt to) {
        // Callers choose the direction on purpose: dragged to the right the frame takes what lies
        // inside, to the left also what it touches.
        Tools.MouseDown(0, 0, Sx(from), Sy(from));
        Tools.MouseMove(0, Sx(to), Sy(to));
        Tools.MouseUp(0, 0, Sx(to), Sy(to));
    }
    // Null stands for none as well as for several, so one ASSERT_NE covers both.
    TMapObject* OnlySelected() const {
        const TMapObjArray s = Doc.SelectedObjects();
        return s.size() == 1 ? s.front() : nullptr;
    }
};

TEST_F(TakeOver, FrameTakesLinesWithTheirVerticesOnceAndSkipsWhatIsThere) {
    AddPoly(Other, okPolyline, {{10, 10}, {20, 10}, {20, 20}}, 1);
    AddPoint(Other, {30, 30}, 10); // a point that is no vertex
    AddPoint(Other, {40, 40}, 10); // a point the active map has already
    // A distance of 0.00005 counts as the same place, so the point is not copied. It is not
    // reported either: the 1 in the prompt is the polygon with the same GEOBJ_ID, and the small
    // frame below mentions none.
    AddPoint(Doc, {40.00005, 40}, 10);
    AddSquare(Other, {50, 50}, 5, 2)->SetAttrValue("GEOBJ_ID", "731");
    AddSquare(Doc, {50, 50}, 5, 2)->SetAttrValue("GEOBJ_ID", "731");
    AddLine(Other, {60, 10}, {70, 10}, 1)->SetAttrValue("GEOBJ_ID", "731"); // another kind: not a duplicate
    AddLine(Other, {60, 20}, {70, 20}, 1)->SetAttrValue("GEOBJ_ID", "");
    AddLine(Doc, {-60, 20}, {-70, 20}, 1)->SetAttrValue("GEOBJ_ID", "");
    const size_t before = Doc.Objects.size();

    Frame({5, 95}, {95, 5}); // to the right: what lies inside
    EXPECT_EQ(LastPrompt(), "Átvétel: 4 objektum átvéve, 1 már megvolt.");
    // One line was here before and three arrive. Vertices come along with their lines but are left
    // out of the prompt's count and of the selection, both 4.
    EXPECT_EQ(CountKind(Doc, okPolyline), 4);
    // three vertices and their line, the other point, two lines with two ends each
    EXPECT_EQ(Doc.Objects.size(), before + 4 + 1 + 6);
    EXPECT_EQ(Doc.SelectedCount(), 4);
    EXPECT_EQ(Doc.UndoCaption(), "Átvétel");
    Doc.Undo();
    EXPECT_EQ(Doc.Objects.size(), before);

    // Nothing new in the frame: the undo step is reverted.
    Frame({35, 45}, {45, 35});
    EXPECT_EQ(LastPrompt(), "Átvétel: 0 objektum átvéve.");
    EXPECT_FALSE(Doc.CanUndo());
    EXPECT_EQ(Doc.Objects.size(), before);
    Frame({-95, -95}, {-85, -85});
    EXPECT_EQ(LastPrompt(),
              "Az ablakban nincs átvehető objektum (csak látható, nem aktív térképről lehet átvenni).");
}

TEST_F(TakeOver, FrameNeverNumbersTwoPointsAlike) {
    AddPoint(Doc, {-50, -50}, 10)->No = "5";
    TPolyEnt* line = AddPoly(Other, okPolyline, {{10, 10}, {20, 10}, {30, 10}}, 1);
    Other.FindPointById(line->Rings[0][0])->No = "6"; // copied first: the next free number after 5
    Frame({5, 95}, {95, 5});
    std::vector<std::string> numbers;
    for (const auto& o : Doc.Objects)
        if (auto* p = dynamic_cast<TMapPoint*>(o.get())) numbers.push_back(p->No);
    // Sorting puts equal numbers side by side, as adjacent_find needs. A clash would arise if the
    // first vertex kept its 6 and a later one were given 6 as the next free number.
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(std::adjacent_find(numbers.begin(), numbers.end()), numbers.end())
        << testing::PrintToString(numbers);
    EXPECT_EQ(numbers.size(), 4u);
}

TEST_F(TakeOver, FrameDirectionDecidesAlsoInARotatedView) {
    AddLine(Other, {0, 0}, {40, 0}, 1);
    for (const double rotation : {0.0, 30.0}) {
        View.SetRotation(rotation);
        // The ends are converted after SetRotation and the frames are built in pixels, since a box
        // along the map axes is no upright box on a turned screen.
        const TScreenPt a = View.MapToScreen({0, 0}), b = View.MapToScreen({40, 0});
        const auto px = [](double v) { return static_cast<int32_t>(std::lround(v)); };
        const int32_t x0 = px(std::min(a.X, b.X)) - 10, x1 = px(std::max(a.X, b.X)) + 10;
        const int32_t y0 = px(std::min(a.Y, b.Y)) - 10, y1 = px(std::max(a.Y, b.Y)) + 10;
        const int32_t ax = px(a.X), ay = px(a.Y);
        auto drag = [&](int32_t fx, int32_t fy, int32_t tx, int32_t ty) {
            Tools.MouseDown(0, 0, fx, fy);
            Tools.MouseMove(0, tx, ty);
            Tools.MouseUp(0, 0, tx, ty);
        };
        Reset();
        drag(ax - 8, ay - 8, ax + 8, ay + 8); // to the right around one end: the line sticks out
        EXPECT_EQ(CountKind(Doc, okPolyline), 0) << rotation;
        // No Reset comes before this drag: the one to the right took nothing, so the document is
        // still empty.
        drag(ax + 8, ay - 8, ax - 8, ay + 8); // to the left: it touches
        EXPECT_EQ(CountKind(Doc, okPolyline), 1) << rotation;
        Reset();
        drag(x0, y0, x1, y1);
        EXPECT_EQ(CountKind(Doc, okPolyline), 1) << rotation;
    }
}

TEST_F(TakeOver, ClickChoosesTheLayerByName) {
    struct TCase {
        int32_t Layer;
        int32_t TargetLayer;
        bool KeepsId;
        std::string Prompt;
    } const cases[] = {
        {1, 1, true, "Átvéve: Vonallánc (Vonalak)."}, // a-z case ignored
        {3, 5, false, "Átvéve: Vonallánc (Kerítés; más sablonú térképről, attribútumok nélkül)."}, // Á vs á
    };
    for (const TCase& c : cases) {
        Reset();
        // Without this the line of the previous case would lie under the same click.
        Other.Clear();
        TPolyEnt* l = AddLine(Other, {0, 0}, {40, 0}, c.Layer);
        l->SetAttrValue("GEOBJ_ID", "g1");
        l->SetAttrValue("MEGJ", "x");
        ClickAt({20, 0});
        EXPECT_EQ(LastPrompt(), c.Prompt);
        TMapObject* copy = OnlySelected();
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->Layer, c.TargetLayer);
        // KeepsId covers both attributes. Layer 1 finds its namesake and they stay; layer 3 finds
        // none, because the accented letters differ in case, so the copy goes to active layer 5
        // and loses them.
        EXPECT_EQ(copy->GetAttrValue("GEOBJ_ID") == "g1", c.KeepsId);
        EXPECT_EQ(copy->GetAttrValue("MEGJ") == "x", c.KeepsId);
        EXPECT_EQ(Doc.UndoCaption(), "Átvétel");
    }
}

TEST_F(TakeOver, ClickOnSomethingPresentSelectsIt) {
    AddPoint(Other, {10, 10}, 10);
    TMapPoint* here = AddPoint(Doc, {10.00008, 10}, 10);
    ClickAt({10, 10});
    EXPECT_EQ(LastPrompt(), "Ez az objektum már megvan az aktív térképen (kijelölve).");
    EXPECT_EQ(OnlySelected(), here);
    EXPECT_FALSE(Doc.CanUndo());
    ClickAt({-80, -80});
    EXPECT_EQ(LastPrompt(), "Itt nincs átvehető objektum (csak látható, nem aktív térképről lehet átvenni).");
}

TEST_F(TakeOver, PointThroughWktKeepsItsData) {
    Doc.ActiveLayer = 11;
    Layer(Doc, 11, "Részletpontok", lgPoint);
    // The new name takes away the match, so the point goes to active layer 11. Unlike a line
    // without a match it keeps its data: number, code and height are members of the point itself.
    Other.Template->LayerByNo(10)->name = "Alappontok";
    TMapPoint* p = AddPoint(Other, {10, 10}, 10);
    p->No = "123";
    p->Code = "31a";
    p->Z = 101.25;
    p->HasZ = true;
    ClickAt({10, 10});
    EXPECT_EQ(LastPrompt(),
              "Átvéve: Pont (Részletpontok; más sablonú térképről, a megfeleltethető adataival).");
    auto* copy = dynamic_cast<TMapPoint*>(OnlySelected());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Layer, 11);
    EXPECT_EQ(copy->No, "123");
    EXPECT_EQ(copy->Code, "31a");
    EXPECT_TRUE(copy->HasZ);
    EXPECT_DOUBLE_EQ(copy->Z, 101.25);
}

TEST_F(TakeOver, ConversionOntoTheActiveLayer) {
    struct TCase {
        TObjKind Kind;
        std::vector<TPt> Corners;
        int32_t ActiveLayer;
        std::string Prompt;
        int32_t Made;
        TObjKind MadeKind;
        size_t Vertices; // of the first object made
    } const cases[] = {
        {okPolygon,
         {{0, 0}, {40, 0}, {40, 40}, {0, 40}},
         5,
         "Átvéve: poligon 1 zárt vonalláncként (Kerítés; attribútumok nélkül).",
         1,
         okPolyline,
         5},
        {okPolyline,
         {{0, 0}, {40, 0}, {40, 40}, {0.00005, 0}},
         12,
         "Átvéve: vonallánc poligonként (Telkek; attribútumok nélkül).",
         1,
         okPolygon,
         3},
        {okPolyline,
         {{0, 0}, {40, 0}, {80, 0}},
         12,
         "Átvétel: a vonallánc nem alakítható poligonná (legalább három töréspont és 0-nál nagyobb terület "
         "kell).",
         0,
         okPolygon,
         0},
    };
    Layer(Doc, 12, "Telkek", lgPolygon);
    // With both names changed nothing matches, and the active layer, 5 for lines or 12 for
    // polygons, is what forces the conversion.
    Other.Template->LayerByNo(1)->name = "Egyéb";
    Other.Template->LayerByNo(2)->name = "Egyéb";
    for (const TCase& c : cases) {
        Reset();
        Other.Clear();
        Doc.ActiveLayer = c.ActiveLayer;
        auto e = std::make_unique<TPolyEnt>(c.Kind);
        e->Layer = c.Kind == okPolygon ? 2 : 1;
        TIdArray ids;
        // Each corner gets its own point, so the second case closes by nearness and not by a
        // shared id: (0.00005, 0) falls together with (0, 0), and 4 corners make 3 vertices. The
        // square goes the other way: its first vertex is repeated, and 4 make 5. The third case
        // has its points on one straight line, area 0, and is refused.
        for (TPt p : c.Corners) ids.push_back(AddPoint(Other, p, 10)->Id);
        e->Rings = {ids};
        Other.AddObject(std::move(e));
        ClickAt({20, 0});
        EXPECT_EQ(LastPrompt(), c.Prompt);
        EXPECT_EQ(Doc.SelectedCount(), c.Made);
        EXPECT_EQ(Doc.CanUndo(), c.Made > 0); // a refusal reverts its step
        if (c.Made == 0) continue;
        auto* made = dynamic_cast<TPolyEnt*>(OnlySelected());
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->GetKind(), c.MadeKind);
        EXPECT_EQ(made->Rings[0].size(), c.Vertices);
        EXPECT_EQ(made->Layer, c.ActiveLayer);
    }
}

TEST_F(TakeOver, ZeroLengthSegmentsOntoTheSameNamedLayer) {
    // Clicks stay farther than the pick tolerance (7 pixels) from every vertex.
    AddPoly(Other, okPolyline, {{0, 0}, {40, 0}, {40.00005, 0}, {80, 0}}, 1);
    ClickAt({20, 0});
    EXPECT_EQ(LastPrompt(), "Átvéve: Vonallánc (Vonalak), 1 nulla hosszú szakasz nélkül.");
    auto* copy = dynamic_cast<TPolyEnt*>(OnlySelected());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->VertexCount(), 3);

    Reset();
    Other.Clear();
    AddPoly(Other, okPolyline, {{0, 0}, {0.00005, 0}}, 1);
    TPolyEnt* shortLine = AddPoly(Other, okPolyline, {{0, 0}, {0.00005, 0}}, 1);
    // The two lists run in parallel: the map at an index belongs to the object at that index. They
    // are filled by hand because a click cannot keep clear of the vertices of so short a line.
    Tools.PickCandidates = {shortLine};
    Tools.PickCandidateMaps = {&Other};
    Tools.TakeOverCandidate(0);
    EXPECT_EQ(LastPrompt(),
              "Átvétel: az objektum nem vehető át (a nulla hosszú szakaszai nélkül elfajulna).");
    EXPECT_TRUE(Doc.Objects.empty());
    EXPECT_FALSE(Doc.CanUndo());
}

TEST_F(TakeOver, MenusAndTheirCancellation) {
    // The active layer takes no polygon and no conversion applies: two polygon layers to choose from.
    Layer(Doc, 12, "Telkek", lgPolygon);
    Other.Template->LayerByNo(2)->name = "Egyéb";
    AddSquare(Other, {0, 0}, 20, 2);
    AddSquare(Other, {0, 0}, 10, 2);
    Doc.ActiveLayer = 10;
    // Both squares lie under the click, so the object menu opens in each round; Host.Clear keeps
    // its count at 1.
    for (const int32_t answer : {-2, 5}) { // cancelled, then outside the list
        Host.MenuChoice = answer;
        ClickAt({5, 5});
        EXPECT_EQ(Host.Count("OnChooseObject"), 1);
        EXPECT_EQ(Host.Last("OnChooseObject")->Text, "Melyik objektumot veszi át?");
        EXPECT_TRUE(Doc.Objects.empty());
        Host.Clear();
    }
    // One answer serves both menus: index 1 is the 10 by 10 square among the objects, hence the
    // area of 100, and layer 12 among the layers.
    Host.MenuChoice = 1;
    ClickAt({5, 5});
    ASSERT_EQ(Host.Count("OnChooseLayer"), 1);
    EXPECT_EQ(Host.Last("OnChooseLayer")->Text, "Az aktív réteg nem fogadja – melyik rétegre kerüljön?");
    ASSERT_EQ(Tools.LayerChoices, (std::vector<int32_t>{2, 12}));
    TMapObject* copy = OnlySelected();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Layer, 12);
    EXPECT_DOUBLE_EQ(Doc.ObjectArea(copy), 100);
    // Both indexes lie outside the two choices and arrive after the copy was made; neither may
    // produce a second one.
    Tools.TakeOverLayerChosen(-1);
    Tools.TakeOverLayerChosen(2);
    EXPECT_EQ(CountKind(Doc, okPolygon), 1);

    Doc.Template->LayerByNo(2)->locked = true;
    Doc.Template->LayerByNo(12)->locked = true;
    Host.MenuChoice = 0;
    ClickAt({5, 5});
    EXPECT_EQ(LastPrompt(), "Átvétel: az aktív térképen nincs Poligon fogadó (nem zárolt) réteg.");
}

TEST_F(TakeOver, UnitRoutines) {
    TLayerDef line;
    line.geometry = lgLine;
    TLayerDef polygon;
    polygon.geometry = lgPolygon;
    TPolyEnt pl(okPolyline), pg(okPolygon);
    TMapPoint pt;
    // Conversion pairs a line layer with a polygon, or a polygon layer with a polyline. Equal
    // geometry needs none, a point has none, and a null layer gives false.
    EXPECT_TRUE(ConvertibleLayer(&line, &pg));
    EXPECT_TRUE(ConvertibleLayer(&polygon, &pl));
    EXPECT_FALSE(ConvertibleLayer(&line, &pl));
    EXPECT_FALSE(ConvertibleLayer(&polygon, &pt));
    EXPECT_FALSE(ConvertibleLayer(nullptr, &pg));
    // The kind is part of the key, so a line and a polygon that both have GEOBJ_ID 731 are no
    // duplicates of each other.
    EXPECT_EQ(TTakeContext::ObjectKey(okPolygon, "731"), "2|731");

    // A locked same-named layer: skipped in a frame, told on a click.
    Doc.Template->LayerByNo(1)->locked = true;
    AddLine(Other, {0, 0}, {40, 0}, 1);
    TMapObjArray created;
    TTakeCounts counts;
    TakeOverObjects(counts, Doc, {Other.Objects.back().get()}, {&Other}, 5, created);
    EXPECT_EQ(counts.Skipped, 1);
    ClickAt({20, 0});
    EXPECT_EQ(LastPrompt(), "A cél réteg (\"Vonalak\") zárolt.");

    AddPoint(Doc, {1, 1});
    AddPoint(Doc, {2, 2});
    TTakeContext ctx(Doc);
    // Keeps the first object and removes the rest. The context is passed along so that its lookup
    // drops the removed point too; otherwise it could still answer with an object that is gone.
    TruncateObjects(Doc, 1, &ctx);
    EXPECT_EQ(Doc.Objects.size(), 1u);
    EXPECT_EQ(ctx.TargetLookup().Count(), 1);
}

} // namespace
