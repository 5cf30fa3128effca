/*
 * Checks the drawing-level difference between an initial and a current document: line segments,
 * labels and points that are new or have ceased. A sketch holds both documents, built alike; a
 * test then edits one or both and calls Build, which hands them to BuildChangeSet. Lines are
 * compared by the ground they cover and not by object, whereas labels are compared by id and text,
 * and points by position rounded to the millimetre. The closing tests call the key, piece and text
 * style helpers directly.
 */
#include "model/uChangeDiff.h"

#include "support/DocBuilder.h"

#include "model/uTemplate.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Layers 20 and 21: parcels labelled by HRSZ, 20 hiding its edges on buildings (30); 7: lines;
// 2: texts; 1: points. The two states start from the same build, so their ids agree.
struct TSketch {
    TMapDoc Initial, Current;

    explicit TSketch(const std::function<void(TDocBuilder&)>& build = {}) {
        for (TMapDoc* doc : {&Initial, &Current}) {
            TDocBuilder b{*doc};
            TTableDef& parcel = b.Table("PARCEL");
            TDocBuilder::Field(parcel, "GEOBJ_ID");
            TDocBuilder::Field(parcel, "HRSZ");
            b.Layer(20, "PARCEL").labelField = "HRSZ";
            b.Layer(21, "PARCEL").labelField = "HRSZ";
            b.Layer(30);
            b.Layer(7);
            b.Layer(2);
            b.Layer(1);
            doc->Template->LayerByNo(20)->hideEdgesOn = "30";
            if (build) build(b);
        }
    }

    // Layer 30 is left out of the compared layers, so lines on it can hide parcel edges but never
    // show up as changes themselves. With no point layers given, no points are reported.
    std::unique_ptr<TChangeSet> Build(const TIntArray& pointLayers = {}) {
        return BuildChangeSet(Initial, Current, {20, 21, 7, 2}, pointLayers, 0.001);
    }
};

TDocBuilder In(TMapDoc& doc) {
    return TDocBuilder{doc};
}

TPolyEnt* Line(TMapDoc& doc, TPt a, TPt b, int32_t layer = 7) {
    return In(doc).Poly(okPolyline, {{a, b}}, layer);
}

TPolyEnt* Parcel(TMapDoc& doc, double x0, double y0, double side, const std::string& hrsz,
                 int32_t layer = 20) {
    TPolyEnt* p = In(doc).Square(x0, y0, side, layer);
    p->SetAttrValue("HRSZ", hrsz);
    return p;
}

// The document takes ownership and the returned pointer only refers to the object inside it. A
// fixed id lets a test find the same text again with FindById in either state.
TTextEnt* Text(TMapDoc& doc, const std::string& s, TPt at, int32_t id = 0) {
    auto t = std::make_unique<TTextEnt>();
    t->Id = id;
    t->Text = s;
    t->X = at.X;
    t->Y = at.Y;
    t->Layer = 2;
    return static_cast<TTextEnt*>(doc.AddObject(std::move(t)));
}

void ExpectSeg(const TChangeSeg& s, TPt a, TPt b, const char* what) {
    EXPECT_NEAR(s.A.X, a.X, 1e-9) << what;
    EXPECT_NEAR(s.A.Y, a.Y, 1e-9) << what;
    EXPECT_NEAR(s.B.X, b.X, 1e-9) << what;
    EXPECT_NEAR(s.B.Y, b.Y, 1e-9) << what;
}

void ExpectNothing(const TChangeSet& cs, const char* what) {
    EXPECT_TRUE(cs.NewSegs.empty()) << what;
    EXPECT_TRUE(cs.CeasedSegs.empty()) << what;
    EXPECT_TRUE(cs.NewLabels.empty()) << what;
    EXPECT_TRUE(cs.CeasedLabels.empty()) << what;
    EXPECT_TRUE(cs.NewPoints.empty()) << what;
}

} // namespace

TEST(ChangeDiff, IdenticalStatesGiveNothing) {
    TSketch s([](TDocBuilder& b) {
        Parcel(b.Doc, 0, 0, 10, "1");
        Line(b.Doc, {0, 20}, {10, 25});
        Text(b.Doc, "A", {3, 3});
        b.Point(50, 50, 1);
    });
    ExpectNothing(*s.Build({1}), "identical");
}

TEST(ChangeDiff, RedrawnLinesLyingWhereTheyLayAreUnchanged) {
    // What counts is whether a stretch of line was already covered, so vertices, splits and
    // direction make no difference. A shift of 0.0005 stays below the tolerance of 0.001. In the
    // last case 8 mm beyond x = 10 really is uncovered, but a piece under a centimetre is dropped.
    struct {
        const char* name;
        std::function<void(TMapDoc&)> initial, current;
    } cases[] = {
        {"extra vertex", [](TMapDoc& d) { Parcel(d, 0, 0, 10, ""); },
         [](TMapDoc& d) {
             In(d).Poly(okPolygon, {{{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}}}, 20);
         }},
        {"split",
         [](TMapDoc& d) {
             Line(d, {0, 0}, {10, 0});
         },
         [](TMapDoc& d) {
             Line(d, {0, 0}, {4, 0});
             Line(d, {4, 0}, {10, 0});
         }},
        {"reversed",
         [](TMapDoc& d) {
             Line(d, {0, 0}, {10, 0});
         },
         [](TMapDoc& d) {
             Line(d, {10, 0}, {0, 0});
         }},
        {"moved below the tolerance",
         [](TMapDoc& d) {
             Line(d, {0, 0}, {10, 0});
         },
         [](TMapDoc& d) {
             Line(d, {0, 0.0005}, {10, 0.0005});
         }},
        {"gap shorter than a centimetre",
         [](TMapDoc& d) {
             Line(d, {0, 0}, {10, 0});
         },
         [](TMapDoc& d) {
             Line(d, {0, 0}, {10.008, 0});
         }},
    };
    for (const auto& c : cases) {
        TSketch s;
        c.initial(s.Initial);
        c.current(s.Current);
        const auto cs = s.Build();
        EXPECT_TRUE(cs->NewSegs.empty()) << c.name;
        EXPECT_TRUE(cs->CeasedSegs.empty()) << c.name;
    }
}

TEST(ChangeDiff, MovedAndOverlappingLines) {
    TSketch moved;
    Line(moved.Initial, {0, 0}, {10, 0});
    Line(moved.Current, {0, 0.02}, {10, 0.02});
    auto cs = moved.Build();
    ASSERT_EQ(cs->NewSegs.size(), 1u);
    ExpectSeg(cs->NewSegs[0], {0, 0.02}, {10, 0.02}, "new");
    ASSERT_EQ(cs->CeasedSegs.size(), 1u);
    ExpectSeg(cs->CeasedSegs[0], {0, 0}, {10, 0}, "ceased");

    TSketch overlap;
    Line(overlap.Initial, {0, 0}, {10, 0});
    TPolyEnt* longer = Line(overlap.Current, {5, 0}, {15, 0});
    cs = overlap.Build();
    // The initial line covers x from 0 to 10 and the current one 5 to 15, so 10 to 15 is new and 0
    // to 5 has ceased. A and B bound the uncovered piece, while FullA and FullB keep the ends of
    // the whole edge it was cut from.
    ASSERT_EQ(cs->NewSegs.size(), 1u);
    ExpectSeg(cs->NewSegs[0], {10, 0}, {15, 0}, "uncovered part");
    EXPECT_EQ(cs->NewSegs[0].FullA, Pt(5, 0));
    EXPECT_EQ(cs->NewSegs[0].FullB, Pt(15, 0));
    EXPECT_EQ(cs->NewSegs[0].Layer, 7);
    EXPECT_EQ(cs->NewSegs[0].Id, longer->Id);
    ASSERT_EQ(cs->CeasedSegs.size(), 1u);
    ExpectSeg(cs->CeasedSegs[0], {0, 0}, {5, 0}, "ceased part");
}

TEST(ChangeDiff, SharedEdgesOncePerLayerAndHiddenEdges) {
    // Two adjoining squares have eight edges. On one layer the shared edge is reported once,
    // giving seven; on two layers it is reported for each, giving eight. The line on layer 30 runs
    // along the bottom of the first square and hides that edge, so seven become six.
    struct {
        const char* name;
        int32_t secondLayer;
        bool building;
        size_t segs;
    } cases[] = {{"one layer", 20, false, 7}, {"two layers", 21, false, 8}, {"on a building", 20, true, 6}};
    for (const auto& c : cases) {
        TSketch s;
        Parcel(s.Current, 0, 0, 10, "");
        Parcel(s.Current, 10, 0, 10, "", c.secondLayer);
        if (c.building)
            for (TMapDoc* d : {&s.Initial, &s.Current}) Line(*d, {0, 0}, {10, 0}, 30);
        EXPECT_EQ(s.Build()->NewSegs.size(), c.segs) << c.name;
    }
}

TEST(ChangeDiff, ParcelLabels) {
    TSketch s([](TDocBuilder& b) {
        Parcel(b.Doc, 0, 0, 10, "1");
        Parcel(b.Doc, 20, 0, 10, "2");
    });
    // Parcel 1 is redrawn larger as a new object and keeps its number; parcel 2 is renumbered.
    TPolyEnt* first = static_cast<TPolyEnt*>(s.Current.Objects[4].get());
    // Each square adds its four corner points before the polygon, which puts the two parcels at
    // indexes 4 and 9. Both must be looked up before the removal below shifts the later ones.
    TPolyEnt* second = static_cast<TPolyEnt*>(s.Current.Objects[9].get());
    s.Current.RemoveObject(first);
    Parcel(s.Current, 0, 0, 12, "1");
    second->SetAttrValue("HRSZ", "3");

    const auto cs = s.Build();
    // The redrawn parcel has another id but still shows 1 on its layer, so it is neither new nor
    // ceased. The renumbered one appears on both sides under the same id, with 3 as the new label
    // and 2 as the ceased one.
    EXPECT_EQ(cs->NewLabels, std::unordered_set<int32_t>{second->Id});
    ASSERT_EQ(cs->CeasedLabels.size(), 1u);
    EXPECT_EQ(cs->CeasedLabels[0].Id, second->Id);
    EXPECT_EQ(cs->CeasedLabels[0].Layer, 20);
    EXPECT_EQ(cs->CeasedLabels[0].Text, "2");
    EXPECT_FALSE(cs->CeasedLabels[0].IsText);
    EXPECT_TRUE(cs->IsNewLabel(second->Id));
}

TEST(ChangeDiff, TextsKeepTheirIdentity) {
    TSketch s([](TDocBuilder& b) {
        Text(b.Doc, "moved", {1, 1}, 100);
        Text(b.Doc, "recreated", {2, 2}, 101);
        Text(b.Doc, "before", {3, 3}, 102);
    });
    // A text that keeps its id and wording may move, here from x = 1 to 40, without counting as
    // changed. One deleted and written again at the same place is also recognised, although its id
    // differs. Only the changed wording is reported, as a new label and a ceased one.
    static_cast<TTextEnt*>(s.Current.FindById(100))->X = 40;
    s.Current.RemoveObject(s.Current.FindById(101));
    Text(s.Current, "recreated", {2, 2});
    static_cast<TTextEnt*>(s.Current.FindById(102))->Text = "after";

    const auto cs = s.Build();
    EXPECT_EQ(cs->NewLabels, std::unordered_set<int32_t>{102});
    ASSERT_EQ(cs->CeasedLabels.size(), 1u);
    EXPECT_EQ(cs->CeasedLabels[0].Text, "before");
    EXPECT_TRUE(cs->CeasedLabels[0].IsText);
}

// Both objects lie on compared layers and exist only in the current state, so they would be
// reported as new if the VR_KEY attribute did not exclude them.
TEST(ChangeDiff, SketchCopiesTakeNoPart) {
    TSketch s;
    Line(s.Current, {0, 0}, {10, 0})->SetAttrValue("VR_KEY", "1");
    Text(s.Current, "12", {1, 1})->SetAttrValue("VR_KEY", "1");
    ExpectNothing(*s.Build(), "VR_KEY");
}

TEST(ChangeDiff, NewPoints) {
    TSketch s([](TDocBuilder& b) { b.Point(100, 100, 1); });
    In(s.Initial).Point(5, 5, 7); // an initial point on another layer
    TMapPoint* same = In(s.Current).Point(5.0004, 5, 1);
    TMapPoint* moved = In(s.Current).Point(5.002, 5, 1);
    In(s.Current).Point(9, 9, 7); // not on a point layer
    EXPECT_TRUE(s.Build()->NewPoints.empty());
    // An initial point hides a current one at the same millimetre whatever its layer: the point at
    // 5 on layer 7 covers 5.0004 on layer 1, but not 5.002. The layer filter applies to the
    // current points, which is why the one at (9, 9) is not reported.
    const auto cs = s.Build({1});
    EXPECT_FALSE(cs->IsNewPoint(same->Id));
    EXPECT_TRUE(cs->IsNewPoint(moved->Id));
    EXPECT_EQ(cs->NewPoints.size(), 1u);
}

TEST(ChangeDiff, PointKeysDoNotCollideAtLargeNegativeCoordinates) {
    // X·2e9 + Y in millimetres would give these two places one key.
    const TPt a{-650000, -2100000}, b{-650000.001, -100000};
    // In such a sum, one millimetre less in X takes away 2,000,000,000, exactly what the higher Y
    // of the second place adds back (-100,000,000 against -2,100,000,000). With one key for both,
    // the current point would pass for the initial one.
    EXPECT_FALSE(PointKeyOf(a) == PointKeyOf(b));
    EXPECT_EQ(PointKeyOf(Pt(-650000.0004, -2100000.0004)), PointKeyOf(a));
    TSketch s;
    In(s.Initial).Point(a.X, a.Y, 1);
    TMapPoint* p = In(s.Current).Point(b.X, b.Y, 1);
    EXPECT_TRUE(s.Build({1})->IsNewPoint(p->Id));

    // The segment key ignores direction but includes the layer, as sharing edges within one layer
    // requires.
    EXPECT_EQ(SegKeyOf(a, b, 3), SegKeyOf(b, a, 3));
    EXPECT_FALSE(SegKeyOf(a, b, 3) == SegKeyOf(a, b, 4));
}

TEST(ChangeDiff, UncoveredPiecesWithoutIndex) {
    // With no index nothing is covered, so the whole segment of length 5 comes back as one piece;
    // a segment of zero length gives none.
    const auto pieces = UncoveredPieces({0, 0}, {3, 4}, nullptr, 0.001, 0.01);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_NEAR(PtDist(pieces[0].second, Pt(3, 4)), 0, 1e-12);
    EXPECT_TRUE(UncoveredPieces({1, 1}, {1, 1}, nullptr, 0.001, 0.01).empty());
}

TEST(ChangeDiff, CopyEffectiveTextStyle) {
    TMapDoc doc;
    auto style = std::make_unique<TTextStyle>();
    style->id = "hrsz";
    style->font = "Liberation Sans";
    style->height = -12; // screen pixels do not carry over
    style->bold = true;
    doc.Template->TextStyles.push_back(std::move(style));
    TDocBuilder{doc}.Layer(20).textStyle = "hrsz";
    TPolyEnt* source = Parcel(doc, 0, 0, 1, "1");
    TTextEnt target;
    // The style is found through the source's layer and written out into the target's own format.
    // The negative height becomes 0 instead of being copied, and passing true sets StrikeOut,
    // which the style itself does not have.
    CopyEffectiveTextStyle(doc, source, true, &target);
    EXPECT_EQ(target.Style, "hrsz");
    EXPECT_TRUE(target.TextFormat.Own);
    EXPECT_EQ(target.TextFormat.Font, "Liberation Sans");
    EXPECT_EQ(target.TextFormat.Height, 0);
    EXPECT_TRUE(target.TextFormat.Bold);
    EXPECT_TRUE(target.TextFormat.StrikeOut);
}
