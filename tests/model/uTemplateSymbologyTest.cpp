/*
 * Checks symbol geometry, line type patterns, symbol ordering and coordinate text on small values
 * built in place. The helpers turn literal coordinates into elements and symbols, which the
 * geometry test then measures for radius, box and mirrored pairs. The remaining tests build their
 * own line types, templates or strings, so no state passes between tests.
 */
#include "model/uTemplate.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {
TSymElem Line(double x1, double y1, double x2, double y2) {
    TSymElem e;
    e.kind = seLine;
    e.x1 = x1, e.y1 = y1, e.x2 = x2, e.y2 = y2;
    return e;
}
TSymElem Circle(double x, double y, double r) {
    TSymElem e;
    e.kind = seCircle;
    e.x1 = x, e.y1 = y, e.r = r;
    return e;
}
TSymElem Text(double x, double y) {
    TSymElem e;
    e.kind = seText;
    e.x1 = x, e.y1 = y;
    return e;
}
TSymbol Sym(std::vector<TSymElem> elems) {
    TSymbol s;
    s.Elems = std::move(elems);
    return s;
}
struct Box {
    double minX, maxX, minY, maxY;
};
// Extent reports through four reference arguments; gathering them in a Box lets one variable be
// refilled for several symbols.
Box ExtentOf(const TSymbol& s) {
    Box b{};
    s.Extent(b.minX, b.maxX, b.minY, b.maxY);
    return b;
}
} // namespace

TEST(Symbology, SymbolGeometry) {
    // The text sits at (-50, 50), far outside the expected radius of 2, so it must not count. The
    // circle spans y from -0.5 to 0.5 and supplies the height of the box.
    TSymbol left = Sym({Line(-2, 0, 0, 0), Circle(-1, 0, 0.5), Text(-50, 50)});
    TSymbol right = Sym({Line(0, 0, 2, 0), Circle(1, 0, 0.5)});
    EXPECT_DOUBLE_EQ(left.Radius(), 2);
    Box b = ExtentOf(left);
    EXPECT_DOUBLE_EQ(b.minX, -2);
    EXPECT_DOUBLE_EQ(b.maxX, 0);
    EXPECT_DOUBLE_EQ(b.minY, -0.5);
    EXPECT_DOUBLE_EQ(b.maxY, 0.5);
    EXPECT_TRUE(left.LiesLeftOfOrigin());
    EXPECT_FALSE(right.LiesLeftOfOrigin());
    // The order of the arguments matters: the symbol left of the origin comes first, its mirror
    // image second.
    EXPECT_TRUE(IsReversedSymbolPair(&left, &right));
    EXPECT_FALSE(IsReversedSymbolPair(&right, &left));
    EXPECT_FALSE(IsReversedSymbolPair(&left, nullptr));
    // This line ends at x = 1.5, not 2, so the extents no longer mirror each other.
    TSymbol shorter = Sym({Line(0, 0, 1.5, 0), Circle(1, 0, 0.5)});
    EXPECT_FALSE(IsReversedSymbolPair(&left, &shorter));

    // The circle covers 4 to 6 on both axes, yet the minimum stays 0 because the box includes the
    // origin.
    TSymbol offCentre = Sym({Circle(5, 5, 1)});
    b = ExtentOf(offCentre);
    EXPECT_EQ(b.minX, 0);
    EXPECT_EQ(b.maxX, 6);
    EXPECT_EQ(b.minY, 0);
    EXPECT_EQ(b.maxY, 6);
    EXPECT_NEAR(offCentre.Radius(), std::hypot(5, 5) + 1, 1e-12);

    TSymElem poly;
    poly.kind = sePolygon;
    // The farthest vertex decides: the distances are 5 and 10.
    poly.pts = {{3, 4}, {-6, 8}};
    EXPECT_DOUBLE_EQ(Sym({poly}).Radius(), 10);

    TSymbol empty;
    EXPECT_EQ(empty.Radius(), 0);
    b = ExtentOf(empty);
    EXPECT_TRUE(b.minX == 0 && b.maxX == 0 && b.minY == 0 && b.maxY == 0);
    EXPECT_FALSE(empty.LiesLeftOfOrigin());

    left.id = "bal";
    std::unique_ptr<TSymbol> copy = left.Clone();
    // Writing to the clone must leave the source's element at -2, so the elements cannot be
    // shared.
    copy->Elems[0].x1 = 7;
    EXPECT_EQ(left.Elems[0].x1, -2);
    EXPECT_EQ(copy->id, "bal");
}

TEST(Symbology, LineTypePatterns) {
    auto elem = [](TLtElemKind kind, double l = 0) {
        TLtElem e;
        e.kind = kind;
        e.l = l;
        return e;
    };
    TLineType lt;
    EXPECT_TRUE(lt.IsSolid());
    // Dashes alone count as solid, and parallels do not change that.
    lt.Elems = {elem(ltDash, 3), elem(ltDash, 2)};
    lt.Parallels = {0.5};
    EXPECT_TRUE(lt.IsSolid());
    for (TLtElemKind kind : {ltGap, ltDot, ltText, ltSym}) {
        // A fresh copy per kind keeps each added element from affecting the next case.
        TLineType other = lt;
        other.Elems.push_back(elem(kind));
        EXPECT_FALSE(other.IsSolid()) << kind;
        EXPECT_EQ(other.HasSymbols(), kind == ltSym) << kind;
    }
    TLineType decorated = lt;
    decorated.Decos.push_back(TLtDeco{});
    EXPECT_FALSE(decorated.IsSolid());

    // Dash 3 and two gaps of 1 give 5; the dot's length of 9 is ignored.
    lt.Elems = {elem(ltDash, 3), elem(ltGap, 1), elem(ltDot, 9), elem(ltGap, 1)};
    EXPECT_DOUBLE_EQ(lt.PatternLength(), 5);
    TLineType copy;
    copy.Assign(lt);
    EXPECT_EQ(copy.Elems, lt.Elems);
    EXPECT_EQ(copy.Parallels, lt.Parallels);

    // Starts at a value other than the expected one, so the check proves that parsing wrote it.
    TLtDecoAt at = ldaMid;
    EXPECT_TRUE(TryParseLtDecoAt("segends", at));
    EXPECT_EQ(at, ldaSegEnds);
    EXPECT_FALSE(TryParseLtDecoAt("Start", at));
    EXPECT_STREQ(LtDecoAtName(ldaSegMid), "segmid");
}

TEST(Symbology, SortedSymbolsByNumericCode) {
    TTemplate t;
    // "0100" equals 100 as a number, and codes without a number follow the numeric ones.
    for (auto [code, name] : std::vector<std::pair<const char*, const char*>>{{"1010", "a"},
                                                                              {"2", "b"},
                                                                              {"", "c"},
                                                                              {"100", "Zeta"},
                                                                              {"x", "d"},
                                                                              {"100", "alfa"},
                                                                              {"0100", "Alfa"}}) {
        t.Symbols.push_back(std::make_unique<TSymbol>());
        t.Symbols.back()->code = code;
        t.Symbols.back()->name = name;
    }
    std::string order;
    for (const TSymbol* s : t.SortedSymbols()) order += s->code + "/" + s->name + " ";
    // Equal codes sort by name ignoring case and keep template order when the names tie too.
    EXPECT_EQ(order, "2/b 100/alfa 0100/Alfa 100/Zeta 1010/a /c x/d ");
}

TEST(Symbology, PtsText) {
    // The comma is a decimal sign, so the numbers are 1, 2, 3.5, 4 and 5; pairs run across the
    // line break and the unpaired 5 is dropped.
    TPtArray pts = ParsePtsText(" 1 2\t3,5\n4 5 ");
    ASSERT_EQ(pts.size(), 2u);
    EXPECT_EQ(pts[0], (TPt{1, 2}));
    EXPECT_EQ(pts[1], (TPt{3.5, 4}));
    // An unreadable word still takes its place in the pair, as 0.
    EXPECT_EQ(ParsePtsText("x 1"), (TPtArray{{0, 1}}));
    EXPECT_TRUE(ParsePtsText("").empty());
    // Values round to four decimals without trailing zeros, and a tiny negative prints as 0, not
    // -0.
    EXPECT_EQ(FormatPtsText({{1, -0.00001}, {2.123456, 3}}), "1 0 2.1235 3");
    EXPECT_EQ(FormatPtsText({}), "");
}
