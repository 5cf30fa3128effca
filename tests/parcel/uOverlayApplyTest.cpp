/*
 * Writes the pieces of polygon overlays into a map and checks the objects, points, numbers and
 * fields that result. TApplyDoc sets up the layers and tables; its Apply computes the pieces with
 * RunOverlay and hands them to ApplyOverlayPieces, keeping both pieces and counts for the checks.
 * Other tests skip the overlay and pass hand-made pieces, which gives them exact control over the
 * coordinates and the order. The options decide between changing inputs in place and adding
 * objects on a target layer. Two tests use thousands of pieces to cover writing on several
 * threads.
 */
#include "parcel/uOverlay.h"

#include "model/uTemplate.h"
#include "support/DocBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

namespace {

// Subparcels on layer 22 (vertex points on 1), parcels on 20, a cutting strip on 106.
struct TApplyDoc {
    // Doc must stay declared before B, since members are set up in the order of declaration and
    // the builder is given the document.
    TMapDoc Doc;
    TDocBuilder B{Doc};

    TApplyDoc() {
        TTableDef& parcels = B.Table("FOLDRESZLETEK");
        for (const char* f : {"GEOBJ_ID", "HRSZ", "FELIRAT"}) TDocBuilder::Field(parcels, f);
        TTableDef& subs = B.Table("ALRESZLETEK");
        for (const char* f : {"GEOBJ_ID", "HRSZ", "FELIRAT"}) TDocBuilder::Field(subs, f);
        // Gives the label of a subparcel an automatic roman numeral. The numbering tests later
        // check FELIRAT, the field this rule fills.
        TDocBuilder::AutoRule(subs, "FELIRAT", "{roman:FOLDRESZLETEK}");
        B.Layer(20, "FOLDRESZLETEK").geometry = lgPolygon;
        TLayerDef& sub = B.Layer(22, "ALRESZLETEK");
        sub.geometry = lgPolygon;
        sub.vertexLayer = 1;
        B.Layer(20).vertexLayer = 1;
        B.Layer(106).geometry = lgPolygon;
        B.Layer(1).geometry = lgPoint;
        B.Layer(1).pointNo = "-";
    }
    // Moves the four new corners to layer 1, the vertex layer of the subparcels, whatever layer
    // the polygon itself is on.
    TPolyEnt* Rect(double x0, double y0, double x1, double y1, int32_t layer) {
        TPolyEnt* p = B.Poly(okPolygon, {{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}}, layer);
        for (int32_t id : p->Rings[0]) Doc.FindById(id)->Layer = 1;
        return p;
    }
    TMapObjArray Input(int32_t layer, int32_t op) const {
        return ObjectsOfLayerKinds(Doc, layer, false, OvOpInputKinds(op));
    }
    // Runs op with A on layer a and B on layer b and writes the result.
    int32_t Apply(int32_t op, int32_t a, int32_t b, const TOvApplyOptions& options) {
        // The operation decides which kinds of object can take part, separately for the inputs and
        // for the overlay. The inputs are passed on to the writing step as well, which needs them
        // to change or delete the originals.
        const TMapObjArray in = Input(a, op);
        const TMapObjArray over = ObjectsOfLayerKinds(Doc, b, false, OvOverlayKinds(op));
        // The counts of the overlay step are not checked here and are dropped; Counts holds those
        // of the writing step.
        TOvCounts c;
        RunOverlay(Pieces, Doc, op, in, &over, {}, c);
        return ApplyOverlayPieces(Doc, Pieces, &in, options, Counts);
    }
    // Lists polygons in document order, so the objects already there come before newly written
    // ones. Tests rely on this when they take the last one as the new piece or use fixed indexes.
    std::vector<TPolyEnt*> OnLayer(int32_t layer) const {
        std::vector<TPolyEnt*> out;
        // The kind is checked before the cast, because points and other objects can share the
        // layer number.
        for (const auto& o : Doc.Objects)
            if (o->Layer == layer && o->GetKind() == okPolygon)
                out.push_back(static_cast<TPolyEnt*>(o.get()));
        return out;
    }
    size_t PointCount() const {
        return size_t(std::count_if(Doc.Objects.begin(), Doc.Objects.end(),
                                    [](const auto& o) { return o->GetKind() == okPoint; }));
    }
    TOvPieceArray Pieces;
    TOvApplyCounts Counts;
};

TOvApplyOptions InPlace() {
    TOvApplyOptions o;
    o.InPlace = true;
    return o;
}

} // namespace

TEST(OverlayApply, InPlaceTheLargerPieceKeepsTheObjectAndTheSmallerIsAFreshClone) {
    // The strip is 1 m wide. From x = 4 it leaves widths of 4 and 5 m; from 4.5 it leaves 4.5 m on
    // both sides, which tests a tie.
    for (double stripWest : {4.0, 4.5}) { // 40 + 50 m², then two of 45 m²
        SCOPED_TRACE(stripWest);
        TApplyDoc t;
        TPolyEnt* parcel = t.Rect(0, 0, 10, 10, 22);
        parcel->SetAttrValue("GEOBJ_ID", "G-1");
        parcel->SetAttrValue("HRSZ", "11");
        const int32_t id = parcel->Id;
        // The strip reaches 1 m beyond the subparcel to the south and north, so it cuts it into
        // two separate pieces.
        t.Rect(stripWest, -1, stripWest + 1, 11, 20);
        // The return value counts both pieces written: one went into the existing object, the
        // other into a new one.
        ASSERT_EQ(t.Apply(ovDifference, 22, 20, InPlace()), 2);
        EXPECT_EQ(t.Counts.Created, 1);
        EXPECT_EQ(t.Counts.Modified, 1);
        EXPECT_EQ(t.Counts.Deleted, 0);
        ASSERT_EQ(t.Pieces.size(), 2u);
        // The strict comparison leaves the first piece as keeper when the areas are equal, the
        // rule that the tie case confirms further down.
        const size_t keeper = t.Pieces[1].Measure > t.Pieces[0].Measure ? 1 : 0;
        const std::vector<TPolyEnt*> polys = t.OnLayer(22);
        ASSERT_EQ(polys.size(), 2u);
        EXPECT_EQ(polys[0]->Id, id);
        EXPECT_NEAR(t.Doc.ObjectArea(polys[0]), t.Pieces[keeper].Measure, 1e-9);
        EXPECT_EQ(polys[0]->GetAttrValue("GEOBJ_ID"), "G-1");
        // The clone takes over ordinary fields such as HRSZ, but an identifier has to stay unique,
        // so GEOBJ_ID is empty on it.
        EXPECT_EQ(polys[1]->GetAttrValue("GEOBJ_ID"), "");
        EXPECT_EQ(polys[1]->GetAttrValue("HRSZ"), "11");
        EXPECT_TRUE(polys[0]->Selected && polys[1]->Selected);
        if (stripWest == 4.5) {
            EXPECT_EQ(keeper, 0u);
        }
    }
}

TEST(OverlayApply, InPlaceAnInputWithoutAPieceGoesAndAnUnchangedOneStays) {
    TApplyDoc t;
    TPolyEnt* far = t.Rect(50, 0, 60, 10, 22);
    const int32_t farId = far->Id;
    t.Rect(0, 0, 10, 10, 20);
    // Clip: the far subparcel lies in no parcel and goes, with its vertex points.
    EXPECT_EQ(t.Apply(ovClip, 22, 20, InPlace()), 0);
    EXPECT_EQ(t.Counts.Deleted, 1);
    EXPECT_EQ(t.Doc.FindById(farId), nullptr);
    // Eight corners were drawn. The four of the deleted subparcel are gone and the four of the
    // parcel remain.
    EXPECT_EQ(t.PointCount(), 4u);

    TApplyDoc u;
    TPolyEnt* alone = u.Rect(50, 0, 60, 10, 22);
    u.Rect(0, 0, 10, 10, 20);
    // The parcel lies 40 m away, so the difference gives back the whole input. Nothing has to be
    // written: the result is 0, the object stays the same and is not even selected.
    EXPECT_EQ(u.Apply(ovDifference, 22, 20, InPlace()), 0);
    EXPECT_EQ(u.Counts.Deleted + u.Counts.Created + u.Counts.Modified, 0);
    EXPECT_EQ(u.Doc.FindById(alone->Id), alone);
    EXPECT_FALSE(alone->Selected);
}

TEST(OverlayApply, VerticesSnapToPointsWithinTheTolerance) {
    struct TCase {
        double Offset;
        bool Reused;
    };
    // With a tolerance of 1 mm, a point half a millimetre away is used for the corner and one 2 mm
    // away is not.
    for (const TCase& c : {TCase{0.0005, true}, TCase{0.002, false}}) {
        TApplyDoc t;
        t.Rect(0, 0, 10, 10, 22);
        t.Rect(5, 5, 15, 15, 20);
        // Near (10, 10)? No: near the piece's corner (10, 5), where no point exists yet.
        TMapPoint* near = t.B.Point(10 + c.Offset, 5, 1);
        TOvApplyOptions o;
        o.TargetLayer = 22;
        o.Tolerance = 0.001;
        ASSERT_EQ(t.Apply(ovIntersection, 22, 20, o), 1);
        // The input on layer 22 is still there, as the result is added next to it; the new polygon
        // is the last one.
        const TPolyEnt* made = t.OnLayer(22).back();
        const bool uses =
            std::find(made->Rings[0].begin(), made->Rings[0].end(), near->Id) != made->Rings[0].end();
        EXPECT_EQ(uses, c.Reused) << c.Offset;
        // (5, 5) and (10, 10) are existing vertices; (10, 5) and (5, 10) are new unless reused.
        EXPECT_EQ(t.Counts.NewPoints, c.Reused ? 1 : 2) << c.Offset;
        // Layer 1 is the vertex layer of target layer 22, so both found and newly made points must
        // be on it.
        for (int32_t id : made->Rings[0]) EXPECT_EQ(t.Doc.FindById(id)->Layer, 1);
    }
}

TEST(OverlayApply, AVertexNearAPointMadeForTheSameRingUsesIt) {
    // Nothing in the map yet: the first of two vertices within the tolerance makes the point, the
    // second (the next one, or the last closing on the first) takes it.
    struct TCase {
        TPtArray Outline;
        size_t Points;
    };
    // In the first outline the second and third vertices are about 0.54 mm apart; in the second
    // the last vertex is 0.5 mm from the first. Both close up to four points. In the third the
    // distance is 2 mm, so all five stay.
    const TCase cases[] = {
        {{{0, 0}, {10, 0}, {10.0005, 0.0002}, {10, 10}, {0, 10}}, 4},
        {{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0.0003, 0.0004}}, 4},
        {{{0, 0}, {10, 0}, {10.002, 0}, {10, 10}, {0, 10}}, 5},
    };
    for (const TCase& c : cases) {
        TApplyDoc t;
        TOvPiece piece;
        piece.Outline = c.Outline;
        TOvApplyOptions o;
        o.TargetLayer = 22;
        o.Tolerance = 0.001;
        // No inputs are given, since the piece was made by hand and there is nothing to replace or
        // delete.
        ASSERT_EQ(ApplyOverlayPieces(t.Doc, {piece}, nullptr, o, t.Counts), 1);
        EXPECT_EQ(t.Counts.NewPoints, static_cast<int32_t>(c.Points)) << c.Outline[2].X;
        // The ring must shrink as well: the shared point appears in it once, not twice in a row.
        EXPECT_EQ(t.OnLayer(22).back()->Rings[0].size(), c.Points) << c.Outline[2].X;
        EXPECT_EQ(t.PointCount(), c.Points);
    }
}

TEST(OverlayApply, APieceLaterInTheRunTakesThePointsAnEarlierOneMade) {
    // Piece 0 makes the corners of x = 10; piece d, written d pieces later, has its corners there
    // to within the tolerance and takes them.
    for (const size_t d : {1, 3, 4, 5, 7}) {
        TApplyDoc t;
        auto square = [](double x0, double dx) {
            TOvPiece p;
            p.Outline = {{x0, 0}, {x0 + 10, 0}, {x0 + 10, 10}, {x0, 10}};
            // Vertices 0 and 3 are the western corners. Only these move, by 0.4 mm in the piece
            // that adjoins the first one.
            p.Outline[0].X += dx;
            p.Outline[3].X += dx;
            return p;
        };
        TOvPieceArray pieces;
        // The filler squares stand 100 m apart, so they share no corner with anything; positions 0
        // and d are then overwritten with the adjoining pair.
        for (size_t k = 0; k < 9; ++k) pieces.push_back(square(100.0 * double(k + 1), 0));
        pieces[0] = square(0, 0);
        pieces[d] = square(10, 0.0004);
        TOvApplyOptions o;
        o.TargetLayer = 22;
        o.Tolerance = 0.001;
        ASSERT_EQ(ApplyOverlayPieces(t.Doc, pieces, nullptr, o, t.Counts), 9) << d;
        // Nine squares have 36 corners. Two are shared along x = 10, which leaves 34 new points.
        EXPECT_EQ(t.Counts.NewPoints, 4 * 9 - 2) << d;
        const auto made = t.OnLayer(22);
        ASSERT_EQ(made.size(), 9u) << d;
        const TIdArray& first = made[0]->Rings[0];
        const TIdArray& later = made[d]->Rings[0];
        // The south-west corner of the later piece is the south-east corner of the first, and its
        // north-west corner is the north-east one of the first.
        EXPECT_EQ(later[0], first[1]) << d;
        EXPECT_EQ(later[3], first[2]) << d;
    }
}

TEST(OverlayApply, ManyPiecesShareEachCornerWhateverTheRunOrder) {
    // A grid of unit squares, enough vertices to be asked for by several threads, each piece's
    // corners off by up to 0.2 mm; a third of the corners are map points 0.3 mm off. Every corner
    // ends up as one point, whether the map had it or the first piece at it made it, however many
    // pieces lie between the ones that share it.
    constexpr int N = 150;
    TApplyDoc t;
    // A fixed offset computed from three numbers, so that runs repeat exactly. The unsigned
    // product wraps without error, the remainder is 0 to 2000, and after the shift and scaling the
    // offset is between -0.0002 and 0.0002 m.
    auto jitter = [](int a, int b, int c) {
        const uint32_t h = static_cast<uint32_t>(a) * 73856093u ^ static_cast<uint32_t>(b) * 19349663u ^
                           static_cast<uint32_t>(c) * 83492791u;
        return (static_cast<double>(h % 2001) - 1000) * 2e-7;
    };
    std::map<std::pair<int, int>, int32_t> corner;
    for (int i = 0; i <= N; ++i)
        for (int j = 0; j <= N; ++j)
            if ((i + j) % 3 == 0)
                corner[{i, j}] = t.B.Point(i + 1.5 * jitter(i, j, 7), j + 1.5 * jitter(j, i, 7), 1)->Id;
    const size_t had = corner.size();
    TOvPieceArray pieces;
    // Records which grid corner each vertex of each piece stands for, in the same order as the
    // outline, so that the written rings can be checked without comparing coordinates.
    std::vector<std::array<std::pair<int, int>, 4>> corners;
    for (int j = 0; j < N; ++j)
        for (int i = 0; i < N; ++i) {
            TOvPiece p;
            const std::array<std::pair<int, int>, 4> at{{{i, j}, {i + 1, j}, {i + 1, j + 1}, {i, j + 1}}};
            const int k = j * N + i;
            // The piece number goes into the offset, so neighbouring pieces give slightly
            // different coordinates for the same corner, up to 0.4 mm apart per axis.
            for (const auto& [x, y] : at) p.Outline.push_back({x + jitter(k, x, y), y + jitter(y, k, x)});
            pieces.push_back(std::move(p));
            corners.push_back(at);
        }
    TOvApplyOptions o;
    o.TargetLayer = 106; // a layer without rules, whose follow-up would cost more than the writing
    o.Tolerance = 0.001;
    ASSERT_EQ(ApplyOverlayPieces(t.Doc, pieces, nullptr, o, t.Counts), N * N);
    // The grid has 151 × 151 = 22801 corners, of which 7601 were in the map, so 15200 points must
    // be made for the 90000 vertices of the pieces.
    EXPECT_EQ(t.Counts.NewPoints, (N + 1) * (N + 1) - static_cast<int>(had));
    const auto made = t.OnLayer(106);
    ASSERT_EQ(made.size(), corners.size());
    size_t wrong = 0;
    for (size_t k = 0; k < made.size(); ++k) {
        const TIdArray& ring = made[k]->Rings[0];
        ASSERT_EQ(ring.size(), 4u) << k;
        for (size_t v = 0; v < 4; ++v) {
            // Corners from the map are already entered with their point. For the others the first
            // piece enters the point it got, and the pieces that follow must have the same one.
            const auto [it, added] = corner.try_emplace(corners[k][v], ring[v]);
            // Mismatches are counted and checked once at the end, so that a failure doesn't print
            // thousands of messages.
            wrong += !added && it->second != ring[v];
        }
    }
    EXPECT_EQ(wrong, 0u);
}

TEST(OverlayApply, NewPiecesCopyTheirSourcesFieldsAndKeepOnlyTheRingsWithEnoughPoints) {
    // Enough pieces to be copied on several threads, each from one of a few sources on the target
    // layer; a piece that collapses to a point is not written, and a hole that does is dropped
    // while the hole after it stays.
    constexpr int Sources = 50, N = 9000;
    TApplyDoc t;
    std::vector<TPolyEnt*> sources;
    for (int k = 0; k < Sources; ++k) {
        // The sources lie at negative coordinates and the pieces at zero or above, so no point of
        // a source is within the tolerance of a piece's corner.
        TPolyEnt* s = t.Rect(-10.0 * (k + 1), -10, -10.0 * k - 1, -1, 106);
        s->SetAttrValue("HRSZ", std::to_string(k));
        s->SetAttrValue("GEOBJ_ID", "G" + std::to_string(k));
        sources.push_back(s);
    }
    // The sources are on the target layer too. New objects get higher identifiers, so this one
    // separates the written pieces from them below.
    const int32_t lastSource = sources.back()->Id;
    TOvPieceArray pieces;
    for (int k = 0; k < N; ++k) {
        TOvPiece p;
        // Squares of 10 m in rows of 100, with a 10 m gap between them, so no two share a corner.
        // The integer division k / 100 is the row.
        const double x = (k % 100) * 20.0, y = (k / 100) * 20.0;
        p.Outline = {{x, y}, {x + 10, y}, {x + 10, y + 10}, {x, y + 10}};
        // Four equal vertices collapse to one point, which can't bound an area. This affects 1286
        // of the 9000 pieces, so 7714 are written.
        if (k % 7 == 3) p.Outline.assign(4, {x, y}); // not written
        if (k % 11 == 5) {
            // The collapsing hole comes first on purpose: the valid one after it has to move up to
            // ring 1 of the written polygon.
            p.Holes.push_back(TPtArray(3, {x + 5, y + 5}));
            p.Holes.push_back({{x + 2, y + 2}, {x + 2, y + 4}, {x + 4, y + 4}, {x + 4, y + 2}});
        }
        p.SourceId = sources[static_cast<size_t>(k % Sources)]->Id;
        pieces.push_back(std::move(p));
    }
    TOvApplyOptions o;
    o.TargetLayer = 106;
    const int written = ApplyOverlayPieces(t.Doc, pieces, nullptr, o, t.Counts);
    std::vector<const TPolyEnt*> made;
    for (const TPolyEnt* p : t.OnLayer(106))
        if (p->Id > lastSource) made.push_back(p);
    ASSERT_EQ(written, static_cast<int>(made.size()));
    size_t at = 0, wrong = 0;
    for (int k = 0; k < N; ++k) {
        // Written polygons follow the order of the pieces without gaps, so k skips the collapsed
        // pieces while the index into made advances only for the written ones.
        if (k % 7 == 3) continue;
        ASSERT_LT(at, made.size());
        const TPolyEnt* m = made[at++];
        const TMapObject* source = sources[static_cast<size_t>(k % Sources)];
        wrong += m->GetAttrValue("HRSZ") != source->GetAttrValue("HRSZ");
        wrong += !m->GetAttrValue("GEOBJ_ID").empty();
        wrong += m->Rings.size() != (k % 11 == 5 ? 2u : 1u) || m->Rings[0].size() != 4;
        if (k % 11 == 5 && m->Rings.size() == 2) {
            const double x = (k % 100) * 20.0, y = (k / 100) * 20.0;
            // The second vertex of the valid hole is at (x + 2, y + 4). Finding exactly these
            // coordinates shows that the right hole stayed and that its vertices are in their old
            // order.
            const TMapPoint* corner = t.Doc.FindPointById(m->Rings[1][1]);
            wrong += m->Rings[1].size() != 4 || !corner || corner->X != x + 2 || corner->Y != y + 4;
        }
    }
    EXPECT_EQ(at, made.size());
    EXPECT_EQ(wrong, 0u);
    // Clearing the identifier on the copies must not touch the source they were taken from.
    EXPECT_EQ(sources[0]->GetAttrValue("GEOBJ_ID"), "G0");
}

TEST(OverlayApply, NewPointsAreNumberedFromTheStartSkippingUsedNumbers) {
    TApplyDoc t;
    // Numbers 100, 101 and 103 are in use at or above the start of 100, so the free ones are 102,
    // then 104 and on. Number 99 is below the start and plays no part.
    t.B.Point(100, 100, 1)->No = "100";
    t.B.Point(101, 100, 1)->No = "101";
    t.B.Point(103, 100, 1)->No = "103";
    t.B.Point(99, 100, 1)->No = "99";
    t.Rect(0, 0, 10, 10, 22);
    t.Rect(20, 0, 30, 10, 22);
    t.Rect(5, -5, 25, 5, 20);
    TOvApplyOptions o;
    o.TargetLayer = 22;
    o.StartNo = 100;
    o.PointCode = "K";
    ASSERT_EQ(t.Apply(ovIntersection, 22, 20, o), 2);
    std::vector<std::string> numbers;
    for (const auto& obj : t.Doc.Objects)
        if (const auto* p = dynamic_cast<const TMapPoint*>(obj.get()); p && p->Y < 50 && !p->No.empty()) {
            numbers.push_back(p->No);
            EXPECT_EQ(p->Code, "K");
        }
    // Each piece has two new corners: (5, 0), (10, 5), then (25, 0), (20, 5).
    EXPECT_EQ(numbers, (std::vector<std::string>{"102", "104", "105", "106"}));
    EXPECT_EQ(t.Counts.NewPoints, 4);
}

TEST(OverlayApply, RomanNumbersIgnoreTheNumeralsOfObjectsBeingReplaced) {
    TApplyDoc t;
    TPolyEnt* west = t.Rect(0, 0, 10, 10, 22);
    TPolyEnt* east = t.Rect(10, 0, 20, 10, 22);
    // If the numerals of the inputs counted as used, the new labels would continue after V.
    // Because the inputs are deleted in the same step, numbering begins again at I.
    west->SetAttrValue("FELIRAT", "IV.");
    east->SetAttrValue("FELIRAT", "V.");
    t.Rect(0, 0, 20, 10, 20)->SetAttrValue("HRSZ", "7");
    TOvApplyOptions o;
    o.TargetLayer = 22;
    o.DeleteInputs = true;
    o.Numbering = 1;
    // Takes the parcel number from the overlay polygon B, as the subparcels have no HRSZ of their
    // own here.
    o.BFields = {"HRSZ"};
    ASSERT_EQ(t.Apply(ovIntersection, 22, 20, o), 2);
    EXPECT_EQ(t.Counts.Deleted, 2);
    std::vector<std::string> labels;
    for (const TPolyEnt* p : t.OnLayer(22)) {
        labels.push_back(p->GetAttrValue("FELIRAT"));
        EXPECT_EQ(p->GetAttrValue("HRSZ"), "7");
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"I.", "II."}));
}

TEST(OverlayApply, ArabicNumbersComeFromThePieceOrder) {
    TApplyDoc t;
    t.Rect(0, 0, 10, 10, 22);
    t.Rect(0, 10, 10, 20, 22);
    t.Rect(0, 0, 10, 20, 20);
    TOvApplyOptions o;
    o.TargetLayer = 22;
    o.Numbering = 2;
    ASSERT_EQ(t.Apply(ovIntersection, 22, 20, o), 2);
    const std::vector<TPolyEnt*> polys = t.OnLayer(22);
    // The two inputs stay, since neither deletion nor writing in place was asked for. The new
    // polygons are therefore at indexes 2 and 3.
    ASSERT_EQ(polys.size(), 4u);
    // The northern piece is first.
    EXPECT_EQ(polys[2]->GetAttrValue("FELIRAT"), "1.");
    // The northern piece begins at y = 10 and the southern one at 0, so 9 tells them apart with
    // room for rounding.
    EXPECT_GT(t.Doc.ObjectBounds(polys[2]).MinY, 9.0);
    EXPECT_EQ(polys[3]->GetAttrValue("FELIRAT"), "2.");
}

TEST(OverlayApply, UnusedPointsWithANumberOrOwnCodeStayUnlessAllPointsGo) {
    for (bool all : {false, true}) {
        TApplyDoc t;
        TPolyEnt* sub = t.Rect(50, 0, 60, 10, 22);
        // A copy is needed, because the clip deletes the subparcel together with its ring.
        const TIdArray corners = sub->Rings[0];
        // One corner has a number and another a code. These count as points in their own right and
        // outlive the polygon; the two plain corners go in both runs.
        t.Doc.FindPointById(corners[0])->No = "17";
        t.Doc.FindPointById(corners[1])->Code = "X";
        t.Rect(0, 0, 10, 10, 20);
        TOvApplyOptions o = InPlace();
        o.DeletePoints = all;
        t.Apply(ovClip, 22, 20, o);
        EXPECT_EQ(t.Doc.FindById(corners[0]) != nullptr, !all);
        EXPECT_EQ(t.Doc.FindById(corners[1]) != nullptr, !all);
        EXPECT_EQ(t.Doc.FindById(corners[2]), nullptr);
        EXPECT_EQ(t.Doc.FindById(corners[3]), nullptr);
    }
}

TEST(OverlayApply, FieldListsOfTheDialog) {
    TApplyDoc t;
    TTableDef* subs = t.Doc.Template->TableByName("ALRESZLETEK");
    TDocBuilder::Field(*subs, "TERULET").required = true;
    TDocBuilder::AutoRule(*subs, "TERULET", "{area:0}");
    TDocBuilder::Field(*subs, "PONTKOD", "point.code");
    TDocBuilder::Field(*subs, "OBJ_FELS").required = true;
    t.Doc.Template->TableByName("ALRESZLETEK")->FieldByName("HRSZ")->required = true;
    TTableDef* parcels = t.Doc.Template->TableByName("FOLDRESZLETEK");
    for (const char* f : {"TERULET", "PONTKOD", "OBJ_FELS"}) TDocBuilder::Field(*parcels, f);
    std::vector<std::string> shown;
    // Each name is followed by + if the field is ticked at the start and by - if not, so the list,
    // its order and the ticks are compared together.
    for (const TCarryField& f : CarryOverFields(t.Doc, 22, 20))
        shown.push_back(f.Name + (f.Checked ? "+" : "-"));
    // Only HRSZ is ticked: it is required and has no automatic rule here. TERULET is required too,
    // but its value is computed. FELIRAT and PONTKOD are not offered at all, although both tables
    // have them.
    EXPECT_EQ(shown, (std::vector<std::string>{"GEOBJ_ID-", "HRSZ+", "TERULET-", "OBJ_FELS-"}));
    // Layer 106 was set up without a table, so there are no common fields to offer.
    EXPECT_TRUE(CarryOverFields(t.Doc, 22, 106).empty());
    EXPECT_EQ(EditableFieldsOfLayer(t.Doc, 20),
              (std::vector<std::string>{"GEOBJ_ID", "HRSZ", "FELIRAT", "TERULET", "PONTKOD", "OBJ_FELS"}));
    EXPECT_EQ(VertexTableName(t.Doc, 22), "");
    EXPECT_EQ(VertexTableName(t.Doc, 999), "");
}

TEST(OverlayApply, InPlaceDissolveKeepsTheLargestAndDeletesTheMeltedOnes) {
    TApplyDoc t;
    const int32_t small1 = t.Rect(0, 0, 10, 10, 22)->Id;
    const int32_t large = t.Rect(10, 0, 30, 20, 22)->Id;
    const int32_t small2 = t.Rect(30, 0, 40, 10, 22)->Id;
    TOvApplyOptions o = InPlace();
    o.DeletePoints = true;
    // Areas of 100, 400 and 100 m² melt into one piece of 600 m². The overlay layer 20 is empty,
    // which is no obstacle, as a dissolve works on the inputs alone.
    ASSERT_EQ(t.Apply(ovDissolve, 22, 20, o), 1);
    EXPECT_EQ(t.Counts.Modified, 1);
    EXPECT_EQ(t.Counts.Deleted, 2);
    EXPECT_EQ(t.Doc.FindById(small1), nullptr);
    EXPECT_EQ(t.Doc.FindById(small2), nullptr);
    const std::vector<TPolyEnt*> left = t.OnLayer(22);
    ASSERT_EQ(left.size(), 1u);
    // The 400 m² polygon keeps its object with the new outline, though it was neither the first
    // nor the last drawn.
    EXPECT_EQ(left[0]->Id, large);
    EXPECT_NEAR(t.Doc.ObjectArea(left[0]), 600, 1e-9);
    // Every point left is a vertex of the melted outline.
    for (const auto& obj : t.Doc.Objects) {
        if (obj->GetKind() == okPoint) {
            EXPECT_TRUE(t.Doc.IsPointUsed(obj->Id)) << obj->Id;
        }
    }
}

TEST(OverlayApply, ReusedVerticesTakeTheTargetsVertexLayerOnlyWhenEveryUserAgrees) {
    // The piece of A (22, vertex points on 1) and B (20, whose vertex layer is not 1) at
    // (5..10, 5..10), written to 30 with vertex points on 3. A's corner (10, 10) moves to 3 unless
    // a user with another vertex layer holds it; B's corner (5, 5) is held by B; the rest are new.
    enum TCorner { cnOnlyA, cnOtherUser, cnOtherLayer };
    struct TCase {
        TCorner Corner;
        int32_t Layer; // of (10, 10) afterwards
    };
    for (const TCase& c : {TCase{cnOnlyA, 3}, TCase{cnOtherUser, 1}, TCase{cnOtherLayer, 4}}) {
        TApplyDoc t;
        for (int32_t no : {30, 40}) {
            TLayerDef& l = t.B.Layer(no);
            l.geometry = lgPolygon;
            // The division gives vertex layer 3 for layer 30 and 4 for layer 40, so the target and
            // the further user want different layers for the same point.
            l.vertexLayer = no / 10;
            t.B.Layer(no / 10).geometry = lgPoint;
        }
        const TPolyEnt* a = t.Rect(0, 0, 10, 10, 22);
        const TPolyEnt* b = t.Rect(5, 5, 15, 15, 20);
        // Exact comparison works because the corners were made from the same whole numbers. The
        // cast in the last return gives both returns of the lambda the same type.
        auto cornerOf = [&](const TPolyEnt* poly, double xy) {
            for (int32_t id : poly->Rings[0])
                if (TMapPoint* p = t.Doc.FindPointById(id); p->X == xy && p->Y == xy) return p;
            return static_cast<TMapPoint*>(nullptr);
        };
        TMapPoint* corner = cornerOf(a, 10);
        const TMapPoint* held = cornerOf(b, 5);
        ASSERT_TRUE(corner && held);
        if (c.Corner == cnOtherUser) {
            // A triangle on layer 40 is made to hold A's corner: its first vertex is pointed at
            // the shared point, and only then is its own point, now unused, removed.
            TPolyEnt* other = t.B.Poly(okPolygon, {{{10, 10}, {10, 20}, {9, 20}}}, 40);
            TMapObject* own = t.Doc.FindById(other->Rings[0][0]);
            other->Rings[0][0] = corner->Id;
            t.Doc.RemoveObject(own);
        }
        // Here the point is already on layer 4 before the overlay, without a further polygon on
        // it, and must be left there.
        if (c.Corner == cnOtherLayer) corner->Layer = 4;
        TOvApplyOptions o;
        o.TargetLayer = 30;
        ASSERT_EQ(t.Apply(ovIntersection, 22, 20, o), 1);
        const TIdArray& ring = t.OnLayer(30).front()->Rings[0];
        ASSERT_EQ(ring.size(), 4u);
        for (int32_t id : ring) {
            // A's corner has the layer of the case, B's corner stays on 1, and the two points made
            // at (10, 5) and (5, 10) go to the target's vertex layer 3.
            const int32_t want = id == corner->Id ? c.Layer : id == held->Id ? 1 : 3;
            EXPECT_EQ(t.Doc.FindById(id)->Layer, want) << int(c.Corner) << " " << id;
        }
        EXPECT_EQ(t.Counts.NewPoints, 2) << int(c.Corner);
    }
}
