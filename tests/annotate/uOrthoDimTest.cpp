#include "annotate/uOrthoDim.h"

#include "model/uTemplateSymbology.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

TOrthoDimItem Item(TPt a, TPt b, double abscissa, double ordinate) {
    const double len = PtDist(a, b);
    const TPt u = (b - a) * (1 / len), n{-u.Y, u.X};
    const TPt foot = a + u * abscissa, pt = foot + n * ordinate;
    return {pt.X, pt.Y, foot.X, foot.Y, abscissa, abscissa, ordinate};
}

TOrthoDimDef Def() {
    TOrthoDimDef d;
    d.arrowRight = "101";
    d.arrowLeft = "104";
    d.perpSymbol = "102";
    d.extSymbol = "103";
    d.arrowLayer = 1;
    d.perpLayer = 2;
    d.extLayer = 3;
    d.baseLayer = 4;
    d.lineLayer = 5;
    d.absLayer = 6;
    d.ordLayer = 7;
    return d;
}

void AddSymbol(TTemplate& t, const char* code, std::vector<std::array<double, 4>> lines) {
    auto s = std::make_unique<TSymbol>();
    s->id = code;
    s->code = code;
    for (auto& l : lines) {
        TSymElem e;
        e.kind = seLine;
        e.x1 = l[0];
        e.y1 = l[1];
        e.x2 = l[2];
        e.y2 = l[3];
        s->Elems.push_back(e);
    }
    t.Symbols.push_back(std::move(s));
}

// Right-angle mark of side 1, an extension tick, arrows to the right and (drawn left of the
// insertion point) to the left.
void AddSymbols(TTemplate& t) {
    AddSymbol(t, "101", {{0, 0, 2, 0}});
    AddSymbol(t, "102", {{1, 0, 1, 1}, {1, 1, 0, 1}});
    AddSymbol(t, "103", {{0, -0.5, 0, 0.5}});
    AddSymbol(t, "104", {{0, 0, -2, 0}});
}

const TDimText* FindText(const TOrthoDimPlan& p, const std::string& text) {
    for (const TDimText& t : p.Texts)
        if (t.Text == text) return &t;
    return nullptr;
}

const TDimLine* LineOn(const TOrthoDimPlan& p, int32_t layer) {
    for (const TDimLine& l : p.Lines)
        if (l.Layer == layer) return &l;
    return nullptr;
}

} // namespace

TEST(EstimateTextWidth, CountsBytes) {
    EXPECT_NEAR(EstimateTextWidth("(1.5)-", 1), (0.47 * 3 + 0.78 * 2 + 0.39) * 1.05, 1e-12);
    EXPECT_NEAR(EstimateTextWidth("á[", 2), (0.8 * 2 + 0.39) * 2 * 1.05, 1e-12); // á is two bytes
    EXPECT_EQ(EstimateTextWidth("", 3), 0);
}

TEST(OrthoDim, BothSidesAndAnExtensionBeyondB) {
    TTemplate t;
    AddSymbols(t);
    const TPt a{1000, 2000}, b{1100, 2000};
    TOrthoDimPlan plan;
    BuildOrthoDimDrawing(
        plan, a, b, 100.004,
        {Item(a, b, 30, 10), Item(a, b, 60, -5), Item(a, b, 60, 7), Item(a, b, 110, 4), Item(a, b, 45, 0)},
        Def(), 1, &t);
    const TDimLine* base = LineOn(plan, 4);
    ASSERT_TRUE(base);
    EXPECT_EQ(base->Points,
              (TPtArray{a, {1030, 2000}, {1045, 2000}, {1060, 2000}, b, {1110, 2000}, {1113, 2000}}));
    // Offset lines: one per foot and side; none for the point on the baseline.
    int offsets = 0;
    for (const TDimLine& l : plan.Lines) offsets += l.Layer == 5;
    EXPECT_EQ(offsets, 4);
    // Arrow, four right-angle marks and the extension mark at B + overrun beyond the last point.
    ASSERT_EQ(plan.Symbols.size(), 6u);
    EXPECT_EQ(plan.Symbols[0].Code, "101");
    EXPECT_EQ(plan.Symbols[5].Code, "103");
    EXPECT_DOUBLE_EQ(plan.Symbols[5].X, 1113);
    // The mark of the right side at 60 opens back towards A and down: its first quadrant is -u, -n.
    EXPECT_DOUBLE_EQ(plan.Symbols[2].Angle, 180);
    EXPECT_DOUBLE_EQ(plan.Symbols[1].Angle, 90); // left side at 30: between n and -u
    EXPECT_EQ(plan.Symbols[2].Code, "102");
    // Abscissas: the base length in parentheses at B, the extension in brackets, one label at 60.
    const TDimText* len = FindText(plan, "(100.00)");
    ASSERT_TRUE(len);
    EXPECT_DOUBLE_EQ(len->X, 1100);
    EXPECT_DOUBLE_EQ(len->Y, 2001.5);
    EXPECT_EQ(len->HAlign, 2);
    ASSERT_TRUE(FindText(plan, "[110.00]"));
    EXPECT_FALSE(FindText(plan, "110.00-"));
    int at60 = 0;
    for (const TDimText& x : plan.Texts) at60 += x.Text == "60.00-";
    EXPECT_EQ(at60, 1);
    // A mark stands at 30 on the label's side: the label keeps C + gap off the foot.
    const TDimText* at30 = FindText(plan, "30.00-");
    ASSERT_TRUE(at30);
    EXPECT_NEAR(at30->X, 1030 - 1.4, 1e-9);
    ASSERT_TRUE(FindText(plan, "45.00-"));
    // The ordinate of the single point at 30 runs along its offset line, upright.
    const TDimText* ord = FindText(plan, "10.00");
    ASSERT_TRUE(ord);
    EXPECT_DOUBLE_EQ(ord->Angle, 90);
    EXPECT_EQ(ord->HAlign, 1);
    // Two points on one foot: the nearer with a dash, the farther in parentheses.
    EXPECT_TRUE(FindText(plan, "5.00") || FindText(plan, "-5.00") || FindText(plan, "5.00-"));
}

TEST(OrthoDim, WestPointingBaselineReadsUprightAndStacks) {
    const TPt a{100, 0}, b{0, 0};
    TOrthoDimPlan plan;
    BuildOrthoDimDrawing(plan, a, b, 100, {Item(a, b, 10, 3), Item(a, b, 12, 3), Item(a, b, 13, 3)}, Def(), 1,
                         nullptr);
    // Texts along u = west are turned by 180 degrees: their dash stays on the anchor side.
    const TDimText* len = FindText(plan, "(100.00)");
    ASSERT_TRUE(len);
    EXPECT_DOUBLE_EQ(len->Angle, 0);
    EXPECT_EQ(len->HAlign, 0);
    // The left of A->B is south here: the labels hang below the baseline, 1.6 heights apart.
    const double expect[3] = {-1.5, -4.7, -7.9};
    const char* names[3] = {"-10.00", "-12.00", "-13.00"};
    for (int i = 0; i < 3; ++i) {
        const TDimText* t = FindText(plan, names[i]);
        ASSERT_TRUE(t) << names[i];
        EXPECT_NEAR(t->Y, expect[i], 1e-9) << names[i];
        EXPECT_EQ(t->HAlign, 0);
        EXPECT_EQ(t->VAlign, 2);
    }
    // No template: no symbol takes space and no extension mark, but the arrow is still written.
    ASSERT_EQ(plan.Symbols.size(), 4u);
}

TEST(OrthoDim, MissingSymbolsTakeNoSpaceAndDegenerateInput) {
    TTemplate t; // no symbols: codes name nothing
    const TPt a{0, 0}, b{50, 0};
    TOrthoDimPlan plan;
    BuildOrthoDimDrawing(plan, a, b, 50, {Item(a, b, 20, -4), Item(a, b, 0, 5), Item(a, b, 60, -2)}, Def(), 2,
                         &t);
    // Majority right: the left arrow at A, not turned (its drawing is unknown).
    ASSERT_FALSE(plan.Symbols.empty());
    EXPECT_EQ(plan.Symbols[0].Code, "104");
    EXPECT_DOUBLE_EQ(plan.Symbols[0].Angle, 0);
    for (const TDimSym& s : plan.Symbols) EXPECT_NE(s.Code, "103");
    const TDimText* at20 = FindText(plan, "20.00-");
    ASSERT_TRUE(at20);
    EXPECT_DOUBLE_EQ(at20->X, 20);         // no mark space
    EXPECT_DOUBLE_EQ(at20->Y, -1.5 * 2);   // offset times s; right side
    EXPECT_FALSE(FindText(plan, "0.00-")); // the item at A gets no abscissa label

    // With the turned left arrow the symbol is rotated by 180 degrees.
    AddSymbols(t);
    BuildOrthoDimDrawing(plan, a, b, 50, {Item(a, b, 20, -4)}, Def(), 1, &t);
    EXPECT_DOUBLE_EQ(plan.Symbols[0].Angle, 180);

    BuildOrthoDimDrawing(plan, a, a, 0, {Item(a, b, 20, -4)}, Def(), 1, &t);
    EXPECT_TRUE(plan.Texts.empty() && plan.Symbols.empty() && plan.Lines.empty());
    BuildOrthoDimDrawing(plan, a, {NAN, 0}, 0, {}, Def(), 1, &t);
    EXPECT_TRUE(plan.Lines.empty());
}
