/*
 * Moves, turns, scales, mirrors and copies small documents and checks points, angles, rings and
 * references afterwards. Objects name their points by id, so the tests build geometry in the
 * fixture's Doc, run a mapper or CopyObjects over a list of objects and look the ids up again. A
 * TTransformResult brings back the counts of added points and the ids of moved ones.
 */
#include "model/uPointMapper.h"
#include "edit/EditFixture.h"

namespace {

class PointMapper : public EditFixture {
protected:
    TTransformResult Move(const TMapObjArray& objs, TPt v) {
        TTransformResult r;
        RunAffineMapper(r, Doc, objs, AffineTranslation(v), false);
        return r;
    }
    // Gives NAN coordinates for an unknown id; NAN equals no number, so a lost point can't pass
    // for one at the origin.
    TPt At(int32_t id) const {
        const TMapPoint* p = Doc.FindPointById(id);
        return p ? TPt{p->X, p->Y} : TPt{NAN, NAN};
    }
};

// Two lines meeting at (10, 0); the first is moved by (0, 5).
TEST_F(PointMapper, SharedPointsStayForUnmovedObjects) {
    struct TCase {
        const char* Name;
        bool Numbered;
        bool MoveBoth;
        bool WithPoint;
        // Points the move should add to the document: a plain shared point counts as detached, a
        // numbered one as new.
        int32_t Detached, NewPoints;
        bool SharedMoves;
    };
    // Row 2 traced: the numbered point stays at (10, 0) and the first line gets a new end at (10,
    // 5), so the document grows by one. In row 4 that point is itself in the list and moves in
    // place, taking the unlisted second line along.
    const TCase cases[] = {
        {"plain shared point is copied", false, false, false, 1, 0, false},
        {"numbered shared point stays", true, false, false, 0, 1, false},
        {"both lines move the point once", false, true, false, 0, 0, true},
        {"a selected point drags the other line", true, false, true, 0, 0, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Doc.Clear();
        TPolyEnt* a = AddLine(Doc, {0, 0}, {10, 0});
        const int32_t shared = a->Rings[0][1];
        if (c.Numbered) Doc.FindPointById(shared)->No = "12";
        auto l = std::make_unique<TPolyEnt>(okPolyline);
        // Takes the id of the first line's end instead of adding a point at the same place:
        // sharing goes by id, not by coordinates.
        l->Rings.push_back({shared, AddPoint(Doc, {20, 0})->Id});
        TMapObject* b = Doc.AddObject(std::move(l));
        TMapObjArray objs{a};
        if (c.MoveBoth) objs.push_back(b);
        if (c.WithPoint) objs.push_back(Doc.FindPointById(shared));

        const size_t before = Doc.Objects.size();
        const TTransformResult r = Move(objs, {0, 5});
        EXPECT_EQ(r.DetachedCount, c.Detached);
        EXPECT_EQ(r.NewPointCount, c.NewPoints);
        EXPECT_EQ(Doc.Objects.size(), before + c.Detached + c.NewPoints);
        ExpectPt(At(shared), c.SharedMoves ? TPt{10, 5} : TPt{10, 0});
        EXPECT_EQ(static_cast<TPolyEnt*>(b)->Rings[0][0], shared);
        // Read again after the move: when the point was copied or replaced, the ring holds another
        // id than shared.
        const int32_t moved = a->Rings[0][1];
        ExpectPt(At(moved), {10, 5});
        EXPECT_NE(std::find(r.PointIds.begin(), r.PointIds.end(), moved), r.PointIds.end());
    }
}

TEST(AffineBuilders, MirrorAxisTooShortIsIdentity) {
    // An axis of length 5e-10 gives no usable direction, so the mirror leaves (3, 7) where it is.
    const TAffine t = AffineMirror({5, 5}, {5 + 5e-10, 5});
    ExpectPt(AffineApply(t, {3, 7}), {3, 7});
    EXPECT_DOUBLE_EQ(AffineDeterminant(AffineMirror({0, 0}, {1, 1})), -1);
    ExpectPt(AffineApply(AffineMirror({0, 0}, {1, 1}), {3, 0}), {0, 3});
    ExpectPt(AffineApply(AffineRotation({1, 1}, 90), {2, 1}), {1, 2});
    ExpectPt(AffineApply(AffineScale({1, 1}, 3), {2, 2}), {4, 4});
}

TEST(AffineBuilders, UprightTextAngleFolds) {
    // Results lie above -90 and up to 90 inclusive, reached by half turns: 110 - 180 = -70, and
    // -90 becomes 90, so a vertical text has one angle.
    const double cases[][2] = {{110, -70}, {90, 90}, {270, 90}, {-90, 90}, {180, 0}, {200, 20}, {45, 45}};
    for (const auto& c : cases) EXPECT_NEAR(UprightTextAngle(c[0]), c[1], 1e-9) << c[0];
}

TEST_F(PointMapper, AnglesFollowRotationOnly) {
    auto addText = [&](double angle) {
        auto t = std::make_unique<TTextEnt>();
        t->Angle = angle;
        return static_cast<TTextEnt*>(Doc.AddObject(std::move(t)));
    };
    auto addSymbol = [&](double angle) {
        auto s = std::make_unique<TSymbolEnt>();
        s->Angle = angle;
        return static_cast<TSymbolEnt*>(Doc.AddObject(std::move(s)));
    };
    TTextEnt* t = addText(80);
    TSymbolEnt* s = addSymbol(350);
    TTransformResult r;
    for (const TAffine& keep : {AffineTranslation({3, 4}), AffineScale({1, 2}, 2.5)}) {
        RunAffineMapper(r, Doc, {t, s}, keep, false);
        EXPECT_DOUBLE_EQ(t->Angle, 80);
        EXPECT_DOUBLE_EQ(s->Angle, 350);
    }
    // The start angles make both sums cross a limit: text 80 + 30 = 110 folds to -70 to stay
    // upright, the symbol 350 + 30 = 380 wraps to 20.
    RunAffineMapper(r, Doc, {t, s}, AffineRotation({0, 0}, 30), false);
    EXPECT_NEAR(t->Angle, -70, 1e-9);
    EXPECT_NEAR(s->Angle, 20, 1e-9);
}

TEST_F(PointMapper, MirrorReversesRingsAndBulgesScaleGrowsCircles) {
    TPolyEnt* sq = AddSquare(Doc, {0, 0}, 10);
    TPolyEnt* line = AddLine(Doc, {0, 20}, {10, 20});
    auto arc = std::make_unique<TArcEnt>(okArc);
    arc->Pts = {AddPoint(Doc, {0, 30})->Id, AddPoint(Doc, {10, 30})->Id};
    arc->Bulge = 0.5;
    auto* a = static_cast<TArcEnt*>(Doc.AddObject(std::move(arc)));
    auto circle = std::make_unique<TArcEnt>(okCircle);
    circle->Pts = {AddPoint(Doc, {50, 50})->Id};
    circle->Radius = 3;
    auto* c = static_cast<TArcEnt*>(Doc.AddObject(std::move(circle)));
    const TIdArray ring = sq->Rings[0], lineIds = line->Rings[0];

    TTransformResult r;
    RunAffineMapper(r, Doc, {sq, line, a, c}, AffineMirror({0, -1}, {0, 1}), false);
    // A reflection turns the winding of a closed ring round and reversing the ids restores it; the
    // open line keeps its order.
    EXPECT_EQ(sq->Rings[0], TIdArray(ring.rbegin(), ring.rend()));
    EXPECT_EQ(line->Rings[0], lineIds);
    // The sign of the bulge tells on which side the arc bends, so it flips; a radius is a length
    // and stays.
    EXPECT_DOUBLE_EQ(a->Bulge, -0.5);
    EXPECT_DOUBLE_EQ(c->Radius, 3);
    ExpectPt(At(c->Pts[0]), {-50, 50});

    RunAffineMapper(r, Doc, {c}, AffineScale({0, 0}, 2), false);
    EXPECT_DOUBLE_EQ(c->Radius, 6);
}

TEST_F(PointMapper, FlagSideFollowsTheAnchor) {
    auto t = std::make_unique<TTextEnt>();
    t->Flagged = true;
    t->X = 5;
    t->FlagX = 0;
    t->FlagLeft = true;
    auto* text = static_cast<TTextEnt*>(Doc.AddObject(std::move(t)));
    RecomputeFlagSide(text);
    EXPECT_FALSE(text->FlagLeft); // insertion right of the anchor along the text
    text->X = -5;
    RecomputeFlagSide(text);
    EXPECT_TRUE(text->FlagLeft);
    text->X = 0;
    text->Y = 3; // across the direction only: no side to tell
    text->FlagLeft = false;
    RecomputeFlagSide(text);
    EXPECT_FALSE(text->FlagLeft);
}

TEST_F(PointMapper, CopiedTinWithoutItsBreakLinesDropsSelections) {
    TPolyEnt* brk = AddLine(Doc, {0, 0}, {10, 0});
    TPolyEnt* src = AddLine(Doc, {0, 5}, {10, 5});
    auto tin = std::make_unique<TTinEnt>();
    tin->Tris = {AddPoint(Doc, {0, 0})->Id, AddPoint(Doc, {10, 0})->Id, AddPoint(Doc, {0, 10})->Id};
    tin->SelPoints = {tin->Tris[0]};
    tin->SrcId = src->Id;
    auto* t = static_cast<TTinEnt*>(Doc.AddObject(std::move(tin)));

    for (bool withBreak : {true, false}) {
        SCOPED_TRACE(withBreak);
        t->SelBreaks = {brk->Id};
        // The copies come back in the order of this list: src, the tin, then the break line when
        // given.
        TMapObjArray objs{src, t};
        if (withBreak) objs.push_back(brk);
        const TMapObjArray copies = CopyObjects(Doc, objs);
        auto* copy = dynamic_cast<TTinEnt*>(copies[1]);
        ASSERT_NE(copy, nullptr);
        EXPECT_NE(copy->Tris, t->Tris);
        if (withBreak) {
            EXPECT_EQ(copy->SrcId, copies[0]->Id);
            EXPECT_EQ(copy->SelBreaks, TIdArray{copies[2]->Id});
            EXPECT_EQ(copy->SelPoints, TIdArray{copy->Tris[0]});
        } else {
            // src is copied in this turn too, yet the link to it is cleared: one break line left
            // out drops the source and both selections together.
            EXPECT_EQ(copy->SrcId, 0);
            EXPECT_TRUE(copy->SelPoints.empty());
            EXPECT_TRUE(copy->SelBreaks.empty());
        }
    }
}

TEST_F(PointMapper, CopyGivesCopiesTheirOwnPoints) {
    TPolyEnt* line = AddLine(Doc, {0, 0}, {10, 0});
    Doc.FindPointById(line->Rings[0][0])->No = "7";
    line->SetAttrValue("GEOBJ_ID", "abc");
    line->SetSelected(true);
    const TMapObjArray copies = CopyObjects(Doc, {line});
    ASSERT_EQ(copies.size(), 1u);
    auto* c = static_cast<TPolyEnt*>(copies[0]);
    EXPECT_FALSE(c->Selected);
    EXPECT_TRUE(c->GetAttrValue("GEOBJ_ID").empty());
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_NE(c->Rings[0][i], line->Rings[0][i]);
        ExpectPt(At(c->Rings[0][i]), At(line->Rings[0][i]));
    }
    // Only the copy uses its points, so mapping it moves them in place.
    TTransformResult r;
    RunAffineMapper(r, Doc, copies, AffineTranslation({0, 1}), false);
    // Points shared with the original line would have raised one of these counts, as in the first
    // test.
    EXPECT_EQ(r.DetachedCount + r.NewPointCount, 0);
    ExpectPt(At(line->Rings[0][0]), {0, 0});
}

// Shifts x by the square of y, so the linear part differs from place to place and no single affine
// can stand for it.
class NonLinear : public TPointMapper {
public:
    TPt MapPoint(TPt p) const override { return {p.X + p.Y * p.Y, p.Y}; }
    // Partial derivatives of MapPoint without translation; the determinant is 1, which agrees with
    // Mirrors being false.
    TAffine LinearPartAt(TPt p) const override { return {1, 2 * p.Y, 0, 0, 1, 0}; }
    bool Mirrors() const override { return false; }
};

TEST_F(PointMapper, NonLinearMapperSkipsRasters) {
    auto r = std::make_unique<TRasterEnt>();
    r->W = r->H = 10;
    r->C = 100;
    auto* raster = static_cast<TRasterEnt*>(Doc.AddObject(std::move(r)));
    TPolyEnt* line = AddLine(Doc, {0, 2}, {1, 2});
    NonLinear m;
    TTransformResult res;
    ApplyMapperToObjects(res, Doc, {raster, line}, m, {});
    EXPECT_EQ(m.SkippedRasters, 1);
    EXPECT_DOUBLE_EQ(raster->C, 100);
    ExpectPt(At(line->Rings[0][1]), {5, 2});

    // An affine mapper can carry a raster: the shift is added to C, 100 + 5 = 105.
    TAffineMapper shift;
    shift.Coeffs = AffineTranslation({5, 0});
    ApplyMapperToObjects(res, Doc, {raster}, shift, {});
    EXPECT_EQ(shift.SkippedRasters, 0);
    EXPECT_DOUBLE_EQ(raster->C, 105);
}

} // namespace
