/*
 * Checks how legal areas, kept as whole numbers, are rounded, read from text, stored on map
 * objects and shared out among parts. The two spreading functions are tested on bare numbers
 * first. DistributeParcelLegalArea is then run on small maps, where it writes the parcel's area
 * and passes it down to the subparcels and from them to their quality classes, or straight to the
 * classes if there are no subparcels. At each of these levels the parts must add up to the area
 * above them.
 */
#include "construct/uLegalArea.h"

#include "support/DocBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numeric>
#include <string>
#include <vector>

namespace {

// Joins the parts with commas so that a whole spread is compared, and printed on failure, as one
// string. No parts give an empty string.
std::string Text(const TLegalArray& parts) {
    std::string s;
    for (int64_t p : parts) s += (s.empty() ? "" : ",") + std::to_string(p);
    return s;
}

// Parcels (layer 20), subparcels (21) and quality classes (23), each table with JOGI_TERULET.
struct TLegalDoc {
    TMapDoc Doc;
    TDocBuilder B{Doc};

    TLegalDoc() {
        // Each layer is tied to its own table, and the field must be in that table for its objects
        // to have a legal area.
        for (const auto& [layer, table] : {std::pair{20, "FOLDRESZLETEK"}, std::pair{21, "ALRESZLETEK"},
                                           std::pair{23, "TERMOFOLD_MINOSEGI_OSZTALYOK"}}) {
            TDocBuilder::Field(B.Table(table), "JOGI_TERULET");
            B.Layer(layer, table);
        }
        // This layer has no table, so its objects serve as the ones without the field.
        B.Layer(5, "");
    }

    // The corners run counterclockwise from the lower left, and the area is simply w times h.
    TPolyEnt* Rect(double x0, double y0, double w, double h, int32_t layer) {
        return B.Poly(okPolygon, {{{x0, y0}, {x0 + w, y0}, {x0 + w, y0 + h}, {x0, y0 + h}}}, layer);
    }
    std::string Legal(const TMapObject* obj) const { return Doc.GetFieldValue(obj, "JOGI_TERULET"); }
};

// A half always goes upwards, not away from zero: -2.5 becomes -2 and -0.5 becomes 0. Values
// beyond 32 bits are kept, while NaN and 1e19, which does not fit in 64 signed bits, give 0.
TEST(LegalArea, RoundsHalfUp) {
    const struct {
        double area;
        int64_t expected;
    } cases[] = {{2.5, 3},
                 {-2.5, -2},
                 {1234.4999, 1234},
                 {0.49, 0},
                 {-0.5, 0},
                 {3e9, 3000000000},
                 {93030000000.4, 93030000000},
                 {1e19, 0},
                 {std::nan(""), 0}};
    for (const auto& c : cases) EXPECT_EQ(RoundLegalArea(c.area), c.expected) << c.area;
}

// One spread of a total over weights or targets, and the parts it must give.
struct TSpreadCase {
    int64_t total;
    std::vector<double> values;
    const char* expected;
};

// Takes the spreading function as a parameter, so both methods are held to the same form of check.
void ExpectSpreads(void (*spread)(TLegalArray&, int64_t, const std::vector<double>&),
                   const std::vector<TSpreadCase>& cases) {
    for (const auto& c : cases) {
        TLegalArray parts{99}; // whatever was there goes
        spread(parts, c.total, c.values);
        EXPECT_EQ(Text(parts), c.expected) << c.total << " over " << c.values.size();
    }
}

} // namespace

// Each part gets the whole units of its share, the units left over go by largest remainder, and
// then empty parts are filled from the largest. With 10 over 2, NaN, -1 and 3, the valid weights
// get 4 and 6; the two empty parts each take a unit from the 6, which gives 4,1,1,4.
TEST(LegalArea, LargestRemainder) {
    ExpectSpreads(
        DistributeLargestRemainder,
        {
            {10, {1, 1, 1}, "4,3,3"},                       // equal remainders: the first gets the unit
            {10, {0, 0}, "5,5"},                            // no positive weight: equal shares
            {3, {100, 1, 1}, "1,1,1"},                      // 3,0,0 topped up from the largest
            {1, {1, 1, 1}, "1,0,0"},                        // fewer units than parts: no top-up
            {10, {2, std::nan(""), -1, 3}, "4,1,1,4"},      // NaN and negative weights get no share first
            {5, {}, ""},                                    //
            {7, {1, 1, 1}, "3,2,2"},                        // one unit per remainder pass
            {100, {50.5, 49.5}, "51,49"},                   //
            {-4, {1, 1}, "-2,-2"},                          //
            {0, {3, 4}, "0,0"},                             //
            {3, {2.99999995, 0.00000005, 0, 0}, "3,0,0,0"}, // a share just below 3 counts as 3
            {3, {2.99999995, 0.00000005}, "2,1"},           // ... and the empty part takes from it
            {3, {std::numeric_limits<double>::infinity(), 1}, "2,1"}, // no share of infinity
        });
}

// Targets are rounded first, then parts are moved by one unit until the total fits. For 8 over
// 3.2, 3.6 and 3.4 the rounded 3,4,3 is two too many. Lowering the 4 costs least, as 3.6 is only
// 0.2 further from 3. After that every lowering costs a full unit, so the largest target gives way
// again: 3,2,3.
TEST(LegalArea, NearestRounding) {
    ExpectSpreads(DistributeNearestRounding,
                  {
                      {10, {3.4, 3.4, 3.2}, "4,3,3"},  // equal costs and equal targets keep the earlier
                      {7, {2.0, 2.0}, "5,2"},          // every move costs a full unit: the rest goes at once
                      {9, {3.2, 3.4, 3.4}, "3,3,3"},   //
                      {10, {3.2, 3.4, 3.35}, "3,4,3"}, // the cheapest raise
                      {8, {3.2, 3.6, 3.4}, "3,2,3"},   // lowering: least cost, then the larger target
                      {1, {0, 0, 0}, "1,0,0"},         //
                      {-2, {0, 0}, "0,0"},             // nothing can be lowered: the parts fall short
                      {3, {-5, 1.2}, "1,2"},           // negative targets count as 0; top-up from the largest
                      {0, {}, ""},
                  });
}

// Spaces are dropped even between digits, so 1 2 3 reads as 123. One leading plus is allowed; a
// minus, a fraction or a hexadecimal prefix is refused.
TEST(LegalArea, ParsesTypedText) {
    const struct {
        const char* text;
        bool ok;
        int64_t value;
    } cases[] = {{"12 345", true, 12345},
                 {" 7 ", true, 7},
                 {"0", true, 0},
                 {"-5", false, 0},
                 {"abc", false, 0},
                 {"", false, 0},
                 {"12.5", false, 0},
                 {"1 2 3", true, 123},
                 {"$1F", false, 0},
                 {"+8", true, 8},
                 {"+-8", false, 0},
                 {"+", false, 0},
                 {"99999999999", true, 99999999999}};
    for (const auto& c : cases) {
        int64_t v = -1;
        EXPECT_EQ(ParseLegalAreaText(c.text, v), c.ok) << c.text;
        // The value is checked only on success, so the test does not settle what a refused text
        // leaves in it.
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
}

// Stored text is read more strictly than typed text: 12 345 is refused here because of the inner
// space. Anything refused falls back to the measured 100.5, rounded to 101. A stored 0 is a real
// value and does not fall back.
TEST(LegalArea, ReadsStoredValueOrFallsBackToTechnicalArea) {
    TLegalDoc t;
    TPolyEnt* parcel = t.Rect(0, 0, 10, 10.05, 20); // 100.5 m²
    const struct {
        const char* stored;
        int64_t expected;
    } cases[] = {{"250", 250}, {" 250 ", 250}, {"12 345", 101},
                 {"-3", 101},  {"", 101},      {"12.5", 101},
                 {"abc", 101}, {"0", 0},       {"99999999999", 99999999999}};
    for (const auto& c : cases) {
        parcel->SetAttrValue("JOGI_TERULET", c.stored);
        EXPECT_EQ(GetLegalArea(t.Doc, parcel), c.expected) << c.stored;
    }
    // The point is on a layer that has the field, but it has no area to fall back on.
    TMapPoint* pt = t.B.Point(1, 1, 20);
    EXPECT_EQ(GetLegalArea(t.Doc, pt), 0);
    EXPECT_TRUE(HasLegalAreaField(t.Doc, parcel));
    EXPECT_FALSE(HasLegalAreaField(t.Doc, t.Rect(0, 0, 1, 1, 5)));
    EXPECT_FALSE(HasLegalAreaField(t.Doc, nullptr));
}

// SetLegalArea must leave both the value and the protection mark on the object.
TEST(LegalArea, WrittenValueIsProtectedFromTheRules) {
    TLegalDoc t;
    TPolyEnt* parcel = t.Rect(0, 0, 10, 10, 20);
    SetLegalArea(t.Doc, parcel, 123);
    EXPECT_EQ(t.Legal(parcel), "123");
    EXPECT_TRUE(t.Doc.IsLegalAreaProtected(parcel));
}

TEST(LegalArea, ParcelWithoutSubparcelsSpreadsOverItsQualityClasses) {
    TLegalDoc t;
    TPolyEnt* parcel = t.Rect(0, 0, 30, 10, 20);
    TPolyEnt* a = t.Rect(0, 0, 10, 10, 23);
    TPolyEnt* b = t.Rect(10, 0, 20, 10, 23);
    TPolyEnt* outside = t.Rect(40, 0, 10, 10, 23);
    outside->SetAttrValue("JOGI_TERULET", "77");
    // The classes measure 100 and 200, so their shares of 301 are 100.33 and 200.67, and the odd
    // unit goes to the second. The class outside the parcel keeps its 77.
    DistributeParcelLegalArea(t.Doc, parcel, 301, nullptr);
    EXPECT_EQ(t.Legal(parcel), "301");
    EXPECT_EQ(t.Legal(a), "100");
    EXPECT_EQ(t.Legal(b), "201");
    EXPECT_EQ(t.Legal(outside), "77");

    // Planned areas stand in for the geometry.
    const TAreaOverrides planned{{a->Id, 1.0}, {b->Id, 3.0}};
    // Weights 1 and 3 replace the measured areas, so 100 splits into 25 and 75.
    DistributeParcelLegalArea(t.Doc, parcel, 100, &planned);
    EXPECT_EQ(t.Legal(a), "25");
    EXPECT_EQ(t.Legal(b), "75");
    EXPECT_DOUBLE_EQ(AreaForLegalShare(t.Doc, a, &planned), 1.0);
    // An object with no planned area is weighed by its geometry, 10 by 10, and not by its stored
    // 77.
    EXPECT_DOUBLE_EQ(AreaForLegalShare(t.Doc, outside, &planned), 100.0);
}

TEST(LegalArea, ParcelWithSubparcelsSpreadsToThemThenToTheirClasses) {
    TLegalDoc t;
    TPolyEnt* parcel = t.Rect(0, 0, 40, 10, 20);
    TPolyEnt* subA = t.Rect(0, 0, 30, 10, 21);
    TPolyEnt* subB = t.Rect(30, 0, 10, 10, 21);
    TPolyEnt* a1 = t.Rect(0, 0, 10, 10, 23);
    TPolyEnt* a2 = t.Rect(10, 0, 20, 10, 23);
    TPolyEnt* b1 = t.Rect(30, 0, 10, 10, 23);
    // The subparcels' shares are 299.25 and 99.75, rounded to 299 and 100. The 299 is then split
    // again over classes of 100 and 200, giving 99.67 and 199.33, so 100 and 199. Splitting the
    // rounded figure keeps the classes in step with their subparcel.
    DistributeParcelLegalArea(t.Doc, parcel, 399, nullptr);
    EXPECT_EQ(t.Legal(subA), "299");
    EXPECT_EQ(t.Legal(subB), "100");
    EXPECT_EQ(t.Legal(a1), "100");
    EXPECT_EQ(t.Legal(a2), "199");
    EXPECT_EQ(t.Legal(b1), "100");
}

// The class polygon covers the same ground as the parcel, so it would receive a share if the
// spreading did not stop at the missing field. A null parcel is accepted and does nothing.
TEST(LegalArea, NothingHappensWithoutTheField) {
    TLegalDoc t;
    TPolyEnt* plain = t.Rect(0, 0, 10, 10, 5);
    TPolyEnt* cls = t.Rect(0, 0, 10, 10, 23);
    DistributeParcelLegalArea(t.Doc, plain, 50, nullptr);
    DistributeParcelLegalArea(t.Doc, nullptr, 50, nullptr);
    EXPECT_EQ(t.Legal(cls), "");
    // Read directly from the object, to show that no attribute was left on it either.
    EXPECT_EQ(plain->GetAttrValue("JOGI_TERULET"), "");
}
