/*
 * Runs the merge planner on small parcel layouts and checks the plan it returns: acceptance or
 * refusal text, merged rings, removed edges, proposed number, data source, warnings and affected
 * objects. TMergeDoc supplies the document and passes the selection on in the given order, which
 * counts when no parcel number decides whose data is kept. Several results are positions in the
 * plan's list of sources, which starts with the data source and so can differ from the selection.
 * A plan reflects the attributes at the time of the call, so a test that changes them must plan
 * again.
 */
#include "parcel/uAreaMerge.h"

#include "parcel/MergeDoc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Turns positions into readable numbers. The entries of order index plan.SourceHrsz, not the
// selection, and each must lie within it.
std::vector<std::string> HrszInOrder(const TMergePlan& plan, const std::vector<int32_t>& order) {
    std::vector<std::string> out;
    for (int32_t i : order) out.push_back(plan.SourceHrsz[size_t(i)]);
    return out;
}

} // namespace

TEST(AreaMergePlan, Refusals) {
    struct TCase {
        const char* Name;
        // A plain function pointer, so the lambdas below cannot capture anything; document and
        // selection reach them as arguments.
        void (*Build)(TMergeDoc& d, TMapObjArray& objects);
        const char* Error; // empty: accepted
    };
    const TCase cases[] = {
        {"one polygon among other objects",
         [](TMergeDoc& d, TMapObjArray& o) {
             o = {d.Parcel(0, 0, 10, 10, "1"), d.B.Point(50, 50)};
         },
         "Legalább két poligon kell."},
        {"the same polygon twice",
         [](TMergeDoc& d, TMapObjArray& o) {
             // The count is of distinct polygons, so a repeated one does not make two.
             TPolyEnt* p = d.Parcel(0, 0, 10, 10, "1");
             o = {p, p};
         },
         "Legalább két poligon kell."},
        {"different layers",
         [](TMergeDoc& d, TMapObjArray& o) {
             o = {d.Parcel(0, 0, 10, 10, "1"), d.Rect(10, 0, 20, 10, 21)};
         },
         "A poligonok eltérő rétegen vannak."},
        {"corner touch",
         [](TMergeDoc& d, TMapObjArray& o) {
             // A shared corner is no shared boundary. The message names the polygon that could not
             // be reached, here 2.
             o = {d.Parcel(0, 0, 10, 10, "1"), d.Parcel(10, 10, 20, 20, "2")};
         },
         "A poligonok nem alkotnak összefüggő területet (közös határszakasz nélküli poligon: 2)."},
        {"apart, without a number",
         [](TMergeDoc& d, TMapObjArray& o) {
             o = {d.Parcel(0, 0, 10, 10, "1"), d.Rect(30, 0, 40, 10, 20)};
         },
         "A poligonok nem alkotnak összefüggő területet (közös határszakasz nélküli poligon)."},
        {"A-B-C in a row, A and C apart",
         [](TMergeDoc& d, TMapObjArray& o) {
             // Connection is judged over the whole set: 3 does not touch 1, but it is reached
             // through 2, which comes last.
             o = {d.Parcel(0, 0, 10, 10, "1"), d.Parcel(20, 0, 30, 10, "3"), d.Parcel(10, 0, 20, 10, "2")};
         },
         ""},
        {"0.005 m² overlap on 1000 m²",
         [](TMergeDoc& d, TMapObjArray& o) {
             // 0.0001 m x 50 m = 0.005 m², small enough to be ignored.
             o = {d.Parcel(0, 0, 10, 50, "1"), d.Parcel(9.9999, 0, 20, 50, "2")};
         },
         ""},
        {"0.02 m² overlap on 1000 m²",
         [](TMergeDoc& d, TMapObjArray& o) {
             // 0.0004 m x 50 m = 0.02 m², too much for parcels of this size.
             o = {d.Parcel(0, 0, 10, 50, "1"), d.Parcel(9.9996, 0, 20, 50, "2")};
         },
         "A poligonok átfednek (0.02 m²)."},
        {"0.03 m² overlap on 2 x 200,000 m²",
         [](TMergeDoc& d, TMapObjArray& o) {
             // The overlap is 0.0001 m x 300 m = 0.03 m². It is larger than the one refused above
             // and still accepted, so the permitted overlap grows with the areas.
             TPolyEnt* a = d.Parcel(0, 0, 400, 500, "1");
             TPolyEnt* b = d.B.Poly(
                 okPolygon, {{{399.9999, 0}, {800, 0}, {800, 500}, {400, 500}, {400, 300}, {399.9999, 300}}},
                 20);
             b->SetAttrValue("HRSZ", "2");
             o = {a, b};
         },
         ""},
    };
    for (const TCase& c : cases) {
        TMergeDoc d;
        TMapObjArray objects;
        c.Build(d, objects);
        const TMergePlan plan = d.Plan(objects);
        EXPECT_EQ(plan.Ok, std::string(c.Error).empty()) << c.Name << ": " << plan.Error;
        EXPECT_EQ(plan.Error, c.Error) << c.Name;
    }
}

TEST(AreaMergePlan, RowOfThreeIsOneMergedPolygonWithItsSharedEdgesRemoved) {
    TMergeDoc d;
    TPolyEnt* a = d.Parcel(0, 0, 10, 10, "1");
    TPolyEnt* c = d.Parcel(20, 0, 30, 10, "3");
    TPolyEnt* b = d.Parcel(10, 0, 20, 10, "2");
    const TMergePlan plan = d.Plan({a, c, b});
    ASSERT_TRUE(plan.Ok) << plan.Error;
    EXPECT_NEAR(plan.Merged.Area, 300, 1e-6);
    // The sum of the sources equals the merged area here because nothing overlaps; the two are
    // separate values in the plan.
    EXPECT_NEAR(plan.TotalArea, 300, 1e-6);
    EXPECT_TRUE(plan.Merged.Holes.empty());
    EXPECT_LT(PolygonArea(plan.Merged.Outer), 0) << "clockwise";
    EXPECT_EQ(plan.Merged.SourceId, a->Id);
    EXPECT_EQ(plan.Merged.Layer, 20);
    EXPECT_EQ(plan.SourceIds, (TIdArray{a->Id, c->Id, b->Id}));
    EXPECT_EQ(plan.ParcelTable, "FOLDRESZLETEK");
    // The two shared edges, once from each side; no outer edge.
    ASSERT_EQ(plan.RemovedSegs.size(), 4u);
    // Outer edges would fail one of the two checks: the horizontal ones have differing X, the
    // vertical ones lie at 0 and 30.
    for (const TDivSeg& s : plan.RemovedSegs) {
        EXPECT_EQ(s.A.X, s.B.X);
        EXPECT_TRUE(s.A.X == 10 || s.A.X == 20) << s.A.X;
    }
    EXPECT_EQ(plan.Warnings, "");
}

TEST(AreaMergePlan, ProposedNumberDataSourceAndLetteringOrder) {
    TMergeDoc d;
    TPolyEnt* p124 = d.Parcel(0, 0, 10, 10, "124/3");
    TPolyEnt* p125 = d.Parcel(10, 0, 20, 10, "125");
    TPolyEnt* p126 = d.Parcel(20, 0, 30, 10, "126");
    TMergePlan plan = d.Plan({p124, p125, p126});
    ASSERT_TRUE(plan.Ok) << plan.Error;
    // 124/3 is lower, but a number without a slash goes first, and 125 is lower than 126. Its
    // parcel also becomes the data source and moves to the front of SourceIds.
    EXPECT_EQ(plan.ProposedHrsz, "125");
    EXPECT_EQ(plan.DataSourceId, p125->Id);
    EXPECT_EQ(plan.SourceIds, (TIdArray{p125->Id, p124->Id, p126->Id}));
    EXPECT_EQ(HrszInOrder(plan, plan.LetterOrder), (std::vector<std::string>{"124/3", "125", "126"}));
    // The last argument turns the lettering order round.
    plan = d.Plan({p124, p125, p126}, {}, {}, true);
    EXPECT_EQ(HrszInOrder(plan, plan.LetterOrder), (std::vector<std::string>{"126", "125", "124/3"}));
}

// A number without a slash is proposed before one with a slash, then the lowest main number, then
// the highest part after the slash: 124/7 wins over 124/3 and 125/1. Parts compare as numbers, so
// 5/10 is above 5/2. If nothing is numeric, the first text that is not blank is taken. Sorting is
// ascending, puts 12 before 12/1 and texts after numbers, and keeps equal entries in their given
// order.
TEST(AreaMergePlan, ParcelNumberRules) {
    struct TCase {
        std::vector<std::string> Hrsz;
        std::string Proposed;
        std::vector<int32_t> Order;
    };
    const TCase cases[] = {
        {{"125", "124/3", "126"}, "125", {1, 0, 2}},
        {{"124/3", "124/7", "125/1"}, "124/7", {0, 1, 2}},
        {{"12/1", "12"}, "12", {1, 0}},
        {{" 7 ", "x", "3/2/1"}, "7", {2, 0, 1}},
        {{"", "  ", "abc", "def"}, "abc", {0, 1, 2, 3}},
        {{"", " "}, "", {0, 1}},
        {{"5/2", "5/10", "5/2"}, "5/10", {0, 2, 1}},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(ChooseProposedHrsz(c.Hrsz), c.Proposed) << c.Hrsz.front();
        std::vector<int32_t> order;
        SortIndexByHrsz(order, c.Hrsz);
        EXPECT_EQ(order, c.Order) << c.Hrsz.front();
    }
    int64_t main = 0, sub = 0;
    bool frac = false;
    EXPECT_TRUE(ParseHrszNumber(" 124 / 3 ", main, sub, frac));
    EXPECT_EQ(main, 124);
    EXPECT_EQ(sub, 3);
    EXPECT_TRUE(frac);
    // A letter after the slash makes the whole text unusable as a number, even though it starts
    // with one.
    EXPECT_FALSE(ParseHrszNumber("124/A", main, sub, frac));
}

TEST(AreaMergePlan, DifferingDataWarningsAndComputedFields) {
    TMergeDoc d;
    // TERULET is filled from the area and JOGI_TERULET written by the merge: neither is listed.
    TPolyEnt* a =
        d.Rect(0, 0, 10, 10, 20,
               {{"MUVEL_AG", "1"}, {"TERULET", "100"}, {"JOGI_TERULET", "100"}, {"KOZTERULET", "x"}});
    TPolyEnt* b =
        d.Rect(10, 0, 30, 10, 20,
               {{"MUVEL_AG", "2"}, {"TERULET", "200"}, {"JOGI_TERULET", "201"}, {"KOZTERULET", "x"}});
    TMergePlan plan = d.Plan({a, b});
    ASSERT_TRUE(plan.Ok) << plan.Error;
    EXPECT_EQ(plan.DataSourceId, a->Id) << "no numbers: the first selected";
    EXPECT_EQ(plan.ProposedHrsz, "");
    EXPECT_EQ(plan.Warnings, "Eltérő adatok: MUVEL_AG – az egyesített poligon az első adatait kapja.");
    a->SetAttrValue("HRSZ", "8");
    b->SetAttrValue("HRSZ", "9");
    b->SetAttrValue("KOZTERULET", "y");
    // Now 8 is the lower number, so its parcel supplies the data although 9 was selected first.
    plan = d.Plan({b, a});
    EXPECT_EQ(plan.Warnings,
              "Eltérő adatok: KOZTERULET, MUVEL_AG – az egyesített poligon a(z) 8 adatait kapja.");
    const TTableDef& t = *d.Doc.TableOf(a);
    EXPECT_FALSE(IsMergeDataField(t, *t.FieldByName("TERULET")));
    EXPECT_FALSE(IsMergeDataField(t, *t.FieldByName("HRSZ")));
    // The name contains TERULET but is a field of its own, so computed fields must be recognised
    // by their whole name.
    EXPECT_TRUE(IsMergeDataField(t, *t.FieldByName("KOZTERULET")));
    // KOZTERULET is filled as well but is not part of the key. The closing \x01 keeps one entry
    // from running into the next.
    EXPECT_EQ(RequiredDataKey(d.Doc, a), "MUVEL_AG=1\x01");
}

TEST(AreaMergePlan, EnclosedParcelStaysAHole) {
    TMergeDoc d;
    // A U of two parcels around an unselected one, closed by a third on top.
    TPolyEnt* west = d.Parcel(0, 0, 10, 30, "1");
    TPolyEnt* east = d.Parcel(20, 0, 30, 30, "2");
    TPolyEnt* south = d.Parcel(10, 0, 20, 10, "3");
    TPolyEnt* north = d.Parcel(10, 20, 20, 30, "4");
    d.Parcel(10, 10, 20, 20, "5");
    const TMergePlan plan = d.Plan({west, east, south, north});
    ASSERT_TRUE(plan.Ok) << plan.Error;
    ASSERT_EQ(plan.Merged.Holes.size(), 1u);
    // 300 + 300 + 100 + 100; the 100 m² of the enclosed parcel are not counted.
    EXPECT_NEAR(plan.Merged.Area, 800, 1e-6);
    EXPECT_GT(PolygonArea(plan.Merged.Holes[0]), 0) << "holes counter-clockwise";
    EXPECT_EQ(plan.Warnings, "Az egyesített poligon 1 lyukat (pl. beékelt földrészletet) körülzár.");
}

// A reference counts wherever the object lies; a matching number counts only inside the parcel. So
// the object at x = 40 with number 123 is left out, and the one at x = 50 that refers to P124 is
// taken. 123/A inside parcel 123 belongs to it, while 777 belongs to neither.
TEST(AreaMergePlan, AffectedObjectsByReferenceOrByNumberInside) {
    TMergeDoc d;
    TPolyEnt* a = d.Parcel(0, 0, 10, 10, "123");
    TPolyEnt* b = d.Parcel(10, 0, 20, 10, "124");
    TPolyEnt* inside = d.Rect(12, 2, 14, 4, 24, {{"HRSZ", "124"}});
    TPolyEnt* outsideByNumber = d.Rect(40, 2, 42, 4, 24, {{"HRSZ", "123"}});
    TPolyEnt* outsideByRef = d.Rect(50, 2, 52, 4, 24, {{"FR_REF", "P124"}});
    TPolyEnt* lettered = d.Rect(2, 2, 4, 4, 25, {{"HRSZ", "123/A"}});
    TPolyEnt* stranger = d.Rect(5, 5, 6, 6, 24, {{"HRSZ", "777"}});
    const TMergePlan plan = d.Plan({a, b});
    ASSERT_TRUE(plan.Ok) << plan.Error;
    EXPECT_EQ(plan.AffectedIds, (TIdArray{inside->Id, outsideByRef->Id, lettered->Id}));
    // Positions of the matching source: 1 is parcel 124, 0 is parcel 123.
    EXPECT_EQ(plan.AffectedSource, (std::vector<int32_t>{1, 1, 0}));
    (void)outsideByNumber;
    (void)stranger;
}
