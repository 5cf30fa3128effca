// The batch edit operations on small maps built in the test.
#include "edit/uBatchEdit.h"
#include "edit/EditFixture.h"
#include "edit/fBatchEdit.h"

#include <gtest/gtest.h>

namespace {

class BatchEditTest : public EditFixture {
protected:
    bool RingClockwise(const TPolyEnt* p, int32_t ring) const { return IsClockwise(Doc.RingCoords(p, ring)); }
};

TEST(BatchTemplateTest, QualifiesOnlyPlaceholdersWithoutSource) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"{$area:0} m²", "{20.$area:0} m²"},
        {"{?HRSZ}", "{?20.HRSZ}"},
        {"{21.$name}", "{21.$name}"},
        {"{21|20.$name} {TABLE.FIELD}", "{21|20.$name} {TABLE.FIELD}"},
        {"a {} b", "a {} b"},
        {"{HRSZ}/{$area:0", "{20.HRSZ}/{$area:0"},
        {"no braces", "no braces"},
        {"{?}", "{?20.}"},
    };
    for (const auto& c : cases) EXPECT_EQ(QualifySmartTemplate(c.in, 20), c.out) << c.in;
}

TEST(BatchTemplateTest, SourcePrefix) {
    for (const char* yes : {"20.$area:0", "21|20.$name", "TABLE.FIELD", "?20.HRSZ", "_t.x"})
        EXPECT_TRUE(HasSourcePrefix(yes)) << yes;
    for (const char* no : {"$area:0", "HRSZ", "", "?", ".x", "20a.x", "A-B.x"})
        EXPECT_FALSE(HasSourcePrefix(no)) << no;
}

TEST_F(BatchEditTest, AreaSmartLabelIsMadeOnceAtTheLabelPoint) {
    TPolyEnt* sq = AddSquare(Doc, {0, 0}, 10, 20);
    auto label = CreateAreaSmartLabel(Doc, sq, "{$area:0} m²", 5, "S1");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Tmpl, "{20.$area:0} m²");
    EXPECT_EQ(label->Layer, 5);
    EXPECT_EQ(label->Style, "S1");
    EXPECT_EQ(label->HAlign, 1);
    EXPECT_EQ(label->VAlign, 1);
    EXPECT_EQ(label->Just, 1);
    ExpectPt({label->X, label->Y}, PolygonLabelPoint(Doc.RingCoords(sq, 0)));
    Doc.AddObject(std::move(label));
    EXPECT_EQ(CreateAreaSmartLabel(Doc, sq, "{$area:0} m²", 5, ""), nullptr);
    // Another layer, or another template, is another label.
    EXPECT_NE(CreateAreaSmartLabel(Doc, sq, "{$area:0} m²", 6, ""), nullptr);
    EXPECT_NE(CreateAreaSmartLabel(Doc, sq, "{HRSZ}", 5, ""), nullptr);
    EXPECT_EQ(CreateAreaSmartLabel(Doc, AddLine(Doc, {0, 0}, {5, 5}), "{HRSZ}", 5, ""), nullptr);
}

TEST_F(BatchEditTest, RingOrientationModes) {
    // Outer ring counter-clockwise, hole clockwise: both wrong for mode 2.
    TPolyEnt* poly = AddPoly(Doc, okPolygon, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    TPolyEnt* hole = AddPoly(Doc, okPolygon, {{2, 2}, {2, 4}, {4, 4}, {4, 2}});
    poly->Rings.push_back(hole->Rings[0]);
    Doc.RemoveObject(hole);
    ASSERT_FALSE(RingClockwise(poly, 0));
    ASSERT_TRUE(RingClockwise(poly, 1));
    TPolyEnt* open = AddPoly(Doc, okPolyline, {{20, 0}, {30, 0}, {30, 10}});
    const TMapObjArray objs = {poly, open};

    EXPECT_EQ(SetRingOrientation(Doc, objs, 2), 1); // the open line is passed over
    EXPECT_TRUE(RingClockwise(poly, 0));
    EXPECT_FALSE(RingClockwise(poly, 1));
    EXPECT_EQ(SetRingOrientation(Doc, objs, 2), 0);
    EXPECT_EQ(SetRingOrientation(Doc, objs, 3), 1);
    EXPECT_FALSE(RingClockwise(poly, 0));
    EXPECT_TRUE(RingClockwise(poly, 1));
    const TIdArray before = open->Rings[0];
    EXPECT_EQ(SetRingOrientation(Doc, objs, 1), 2); // reversal takes open lines too
    EXPECT_EQ(open->Rings[0], TIdArray(before.rbegin(), before.rend()));
    EXPECT_EQ(SetRingOrientation(Doc, objs, 0), 0);

    // A closed polyline keeps its repeated end and turns as a ring.
    TPolyEnt* closed = AddPoly(Doc, okPolyline, {{40, 0}, {40, 10}, {50, 10}});
    ASSERT_TRUE(closed->SetClosed(true));
    EXPECT_EQ(SetRingOrientation(Doc, {closed}, 2), 0);
    EXPECT_EQ(SetRingOrientation(Doc, {closed}, 3), 1);
    EXPECT_TRUE(closed->IsClosed());
    EXPECT_FALSE(RingClockwise(closed, 0));
}

TEST_F(BatchEditTest, PageOfObjectFollowsTheKinds) {
    TMapPoint pt;
    TTextEnt text;
    TSymbolEnt sym;
    TPolyEnt line(okPolyline), polygon(okPolygon);
    TArcEnt arc(okArc), circle(okCircle);
    TTinEnt tin;
    const struct {
        const TMapObject* obj;
        int32_t page;
    } cases[] = {{&pt, bkPoint}, {&text, bkText},  {&sym, bkSymbol}, {&line, bkLine}, {&polygon, bkArea},
                 {&arc, bkArc},  {&circle, bkArc}, {&tin, -1},       {nullptr, -1}};
    for (const auto& c : cases) {
        int32_t page = 99;
        EXPECT_EQ(TBatchEditForm::PageOfObject(c.obj, page), c.page >= 0);
        EXPECT_EQ(page, c.page);
        EXPECT_EQ(TBatchEditForm::BatchKindOf(c.obj), c.page);
    }
}

} // namespace
