/*
 * Checks the editing operations on the elements of a map symbol: their text form, defaults, drag
 * handles, distances from a point and unique ids. Most cases start from a default element of size
 * 1, so the expected numbers follow from that shape: a line from -1 to 1, a unit circle, the upper
 * half of a unit circle, a square with sides at -1 and 1. Parsing and handle moves change the
 * element passed in, which is why copies are taken first to prove that refused input leaves it
 * alone.
 */
#include "model/uSymbolOps.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
TSymElem Elem(TSymElemKind kind) {
    return NewSymbolElement(kind, 1);
}

// Accepted texts are read and written back as expected; "" as expected marks a rejected text,
// which must leave the element exactly as it was.
struct TTextCase {
    TSymElemKind Kind;
    const char* Text;
    const char* Written;
};

// A comma between digits is a decimal sign, while spaces, tabs and semicolons separate numbers.
// Output has at most three decimals and no negative zero, so -0.0004 becomes 0. A text element
// takes x, y, then optionally angle, height, insertion (whole, 0 to 8) and upright flag (0 or 1),
// then its text after the first "|"; later bars belong to the text. Flag 1 is the default and is
// not written back.
const TTextCase TextCases[] = {
    {seLine, "1,5 2,5 3 4", "1.5 2.5 3 4"},
    {seLine, "0.12345\t-0.0004;7 8", "0.123 0 7 8"},
    {seLine, "  1   2  3 4 ", "1 2 3 4"},
    {seLine, "1 2 3", ""},
    {seLine, "1 2 3 4 5", ""},
    {seLine, "1 2 x 4", ""},
    {seLine, "1,5,5 2 3 4", ""},
    {seCircle, "1 -2 0,5", "1 -2 0.5"},
    {seCircle, "0 0 0", ""},
    {seCircle, "0 0 -1", ""},
    {seArc, "0 0 2 -90 400", "0 0 2 -90 400"},
    {seArc, "0 0 -1 0 90", ""},
    {seArc, "0 0 1 0", ""},
    {sePolygon, "0 0; 1 0; 1 1", "0 0; 1 0; 1 1"},
    {sePolygon, "0 0 1 0", ""},
    {sePolygon, "0 0; 1 0; 1", ""},
    {sePolyline, "0 0;1 1", "0 0; 1 1"},
    {sePolyline, "0 0 1", ""},
    {sePolyline, "", ""},
    {seText, "1 2 | A", "1 2 0 0 3 | A"},
    {seText, "1 2 30 1,5 3 0 |  {AJTOSZAM} x ", "1 2 30 1.5 3 0 | {AJTOSZAM} x"},
    {seText, "1 2 0 0 8 1 | a|b", "1 2 0 0 8 | a|b"},
    {seText, "1 2 A", ""},
    {seText, "1 | A", ""},
    {seText, "1 2 0 0 9 | A", ""},
    {seText, "1 2 0 0 2.5 | A", ""},
    {seText, "1 2 0 -1 | A", ""},
    {seText, "1 2 0 0 0 2 | A", ""},
    {seText, "1 2 0 0 0 1 1 | A", ""},
};

TEST(SymbolOpsTest, TextFormReadsWritesAndRejects) {
    for (const TTextCase& c : TextCases) {
        SCOPED_TRACE(c.Text);
        TSymElem e = Elem(c.Kind);
        const TSymElem before = e;
        const bool ok = ParseSymbolElement(c.Text, e);
        // An empty Written starts with the terminating zero, so this expects failure exactly for
        // the rejected rows.
        ASSERT_EQ(ok, *c.Written != 0);
        if (!ok) {
            EXPECT_EQ(e, before);
            continue;
        }
        const std::string written = FormatSymbolElement(e);
        EXPECT_EQ(written, c.Written);
        // The written form must be readable and stable: reading it into a fresh element and
        // writing that gives the same text.
        TSymElem again = Elem(c.Kind);
        ASSERT_TRUE(ParseSymbolElement(written, again));
        EXPECT_EQ(FormatSymbolElement(again), written);
    }
}

TEST(SymbolOpsTest, TextElementFields) {
    // The fields start away from their defaults, so the checks can tell a value that was kept from
    // one that was reset.
    TSymElem e = Elem(seText);
    e.halign = 2;
    e.valign = 0;
    e.keepAngle = true;
    ASSERT_TRUE(ParseSymbolElement("1 2 | A", e));
    // Without an insertion the alignment stays; without the upright flag the text stands up.
    EXPECT_EQ(e.halign, 2);
    EXPECT_EQ(e.valign, 0);
    EXPECT_FALSE(e.keepAngle);
    EXPECT_EQ(e.angle, 0);
    EXPECT_EQ(e.h, 0);
    // Insertion 3 sets halign 0 and valign 1, and the closing 0 turns keepAngle on.
    ASSERT_TRUE(ParseSymbolElement("1 2 45 2 3 0 | B", e));
    EXPECT_EQ(e.halign, 0);
    EXPECT_EQ(e.valign, 1);
    EXPECT_TRUE(e.keepAngle);
    EXPECT_EQ(FormatSymbolElement(e), "1 2 45 2 3 0 | B");
}

TEST(SymbolOpsTest, DefaultElements) {
    const struct {
        TSymElemKind Kind;
        double Size;
        const char* Written;
    } cases[] = {
        {seLine, 2, "-2 0 2 0"},
        {seCircle, 0, "0 0 1"},
        {seArc, -3, "0 0 1 0 180"},
        {sePolygon, 1, "-1 -1; 1 -1; 1 1; -1 1"},
        {sePolyline, 0.5, "-0.5 0; 0 0.5; 0.5 0"},
        {seText, 1, "1.2 0 0 0 3 | {MEZŐ}"},
    };
    // A size of zero or below is replaced by 1, as the circle and arc rows show.
    for (const auto& c : cases) {
        const TSymElem e = NewSymbolElement(c.Kind, c.Size);
        EXPECT_EQ(FormatSymbolElement(e), c.Written);
        EXPECT_EQ(e.maskColor, -1);
        EXPECT_FALSE(e.fill || e.mask || e.keepAngle);
    }
    TSymbol symbol;
    symbol.Elems.push_back(NewSymbolElement(seLine, 2));
    // The line reaches 2 from the origin, and the margin of 0.5 makes the radius 2.5.
    const TSymElem mask = NewMaskCircle(symbol, 0.5);
    EXPECT_EQ(FormatSymbolElement(mask), "0 0 2.5");
    EXPECT_TRUE(mask.fill && mask.mask);
    EXPECT_EQ(mask.maskColor, -1);
    // With no elements and a negative margin the radius stops at 0.1, so the mask never vanishes
    // or turns inside out.
    EXPECT_EQ(NewMaskCircle(TSymbol{}, -1).r, 0.1);
    EXPECT_EQ(ElementKindName(sePolyline), "Vonallánc");
    EXPECT_EQ(ElementSyntaxHint(99), ElementSyntaxHint(sePolyline));
}

TEST(SymbolOpsTest, HandlesAndTheirMoves) {
    TSymElem arc = Elem(seArc); // centre (0, 0), r 1, 0 to 180 degrees
    // Handle 0 is the centre, 1 the start point and 2 the end point.
    const TPtArray h = ElementHandles(arc);
    ASSERT_EQ(h.size(), 3u);
    EXPECT_NEAR(h[1].X, 1, 1e-12);
    EXPECT_NEAR(h[2].X, -1, 1e-12);
    EXPECT_NEAR(h[2].Y, 0, 1e-12);
    MoveElementHandle(arc, 2, {0, -2}); // the end to 270 degrees, radius 2
    EXPECT_EQ(arc.r, 2);
    EXPECT_NEAR(arc.a2, 270, 1e-9);
    const TSymElem dragged = arc;
    MoveElementHandle(arc, 1, {0, 0}); // onto the centre: no direction, nothing changes
    EXPECT_EQ(arc, dragged);
    MoveElementHandle(arc, 0, {5, 5});
    EXPECT_EQ(ElementHandles(arc)[0], (TPt{5, 5}));

    TSymElem circle = Elem(seCircle);
    // A circle takes its radius from the dragged point whatever the handle index, here 7. A line
    // likewise treats index 5 as its second end, but a polyline ignores an index it has no point
    // for.
    MoveElementHandle(circle, 7, {0, 3});
    EXPECT_EQ(circle.r, 3);
    TSymElem line = Elem(seLine);
    MoveElementHandle(line, 5, {4, 4});
    EXPECT_EQ(FormatSymbolElement(line), "-1 0 4 4");
    TSymElem poly = Elem(sePolyline);
    const TSymElem before = poly;
    MoveElementHandle(poly, 3, {9, 9});
    MoveElementHandle(poly, -1, {9, 9});
    EXPECT_EQ(poly, before);
    MoveElementHandle(poly, 2, {9, 9});
    EXPECT_EQ(ElementHandles(poly).back(), (TPt{9, 9}));
}

TEST(SymbolOpsTest, Distances) {
    TSymElem circle = Elem(seCircle);
    // An unfilled shape is measured to its outline, so a point halfway out is 0.5 from the unit
    // circle. Once filled, the inside counts as distance 0.
    EXPECT_DOUBLE_EQ(ElementDistance(circle, {0.5, 0}), 0.5);
    circle.fill = true;
    EXPECT_EQ(ElementDistance(circle, {0.5, 0}), 0);
    EXPECT_DOUBLE_EQ(ElementDistance(circle, {3, 0}), 2);

    TSymElem arc = Elem(seArc); // upper half
    EXPECT_NEAR(ElementDistance(arc, {0, 2}), 1, 1e-12);
    // Below, outside the sweep: the nearer end point.
    EXPECT_NEAR(ElementDistance(arc, {1, -1}), 1, 1e-12);
    arc.a2 = arc.a1; // equal angles: the full circle
    EXPECT_NEAR(ElementDistance(arc, {0, -2}), 1, 1e-12);

    TSymElem square = Elem(sePolygon);
    EXPECT_DOUBLE_EQ(ElementDistance(square, {0, 0}), 1);
    EXPECT_DOUBLE_EQ(ElementDistance(square, {-1, 0.5}), 0); // on the closing edge
    // A mask counts as a filled area even when its fill flag is off.
    square.mask = true;
    EXPECT_EQ(ElementDistance(square, {0, 0}), 0);
    TSymElem open = Elem(sePolyline);
    open.pts.clear();
    // With no points the answer is the largest double, so such an element loses to one at any
    // ordinary distance.
    EXPECT_EQ(ElementDistance(open, {0, 0}), 1.7976931348623157e308);
    open.pts = {{3, 4}};
    EXPECT_DOUBLE_EQ(ElementDistance(open, {0, 0}), 5);
    TSymElem line = Elem(seLine);
    // Past the end of the line the distance runs to the end point (1, 0), not to the line's
    // extension.
    EXPECT_DOUBLE_EQ(ElementDistance(line, {3, 0}), 2);
    EXPECT_DOUBLE_EQ(ElementDistance(Elem(seText), {1.2, 1}), 1);
}

TEST(SymbolOpsTest, UniqueIds) {
    // Blanks around the wanted id are trimmed before the comparison, and numbering starts at _2,
    // passing over numbers already taken.
    EXPECT_EQ(UniqueSymbolId({"UJ", "UJ_2"}, " UJ "), "UJ_3");
    EXPECT_EQ(UniqueSymbolId({"UJ_2"}, "UJ"), "UJ");
    EXPECT_EQ(UniqueSymbolId({}, "  "), "JEL");
    EXPECT_EQ(UniqueSymbolId({"JEL"}, ""), "JEL_2");
    // Ids differing only in letter case are distinct, so no number is added.
    EXPECT_EQ(UniqueSymbolId({"uj"}, "UJ"), "UJ");
}
} // namespace
