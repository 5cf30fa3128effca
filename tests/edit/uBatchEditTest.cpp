// The batch edit operations on small maps built in the test.
#include "edit/uBatchEdit.h"
#include "edit/EditFixture.h"
#include "edit/fBatchEdit.h"
#include "support/ThinLiteral.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

class BatchEditTest : public EditFixture {
protected:
    // Reads the vertex coordinates afresh, so a call after SetRingOrientation reports the new
    // direction.
    bool RingClockwise(const TPolyEnt* p, int32_t ring) const { return IsClockwise(Doc.RingCoords(p, ring)); }
};

TEST(BatchTemplateTest, QualifiesOnlyPlaceholdersWithoutSource) {
    // A placeholder without a source gets "20." in front, after a leading question mark if there
    // is one. An existing number, a list such as 21|20 or a table name counts as a source and
    // stays. Empty braces and an unclosed placeholder are copied unchanged, but "{?}" still gets
    // its prefix.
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
    // The part before the dot decides: a number, numbers joined by a bar, or an identifier, which
    // may begin with an underscore. A leading question mark is passed over. 20a is neither a
    // number nor an identifier, A-B contains a hyphen, and .x has nothing before the dot.
    for (const char* yes : {"20.$area:0", "21|20.$name", "TABLE.FIELD", "?20.HRSZ", "_t.x"})
        EXPECT_TRUE(HasSourcePrefix(yes)) << yes;
    for (const char* no : {"$area:0", "HRSZ", "", "?", ".x", "20a.x", "A-B.x"})
        EXPECT_FALSE(HasSourcePrefix(no)) << no;
}

TEST_F(BatchEditTest, AreaSmartLabelIsMadeOnceAtTheLabelPoint) {
    TPolyEnt* sq = AddSquare(Doc, {0, 0}, 10, 20);
    // The label comes back owned by the caller and is not yet in the map.
    auto label = CreateAreaSmartLabel(Doc, sq, "{$area:0} m²", 5, "S1");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Tmpl, "{20.$area:0} m²");
    EXPECT_EQ(label->Layer, 5);
    EXPECT_EQ(label->Style, "S1");
    EXPECT_EQ(label->HAlign, 1);
    EXPECT_EQ(label->VAlign, 1);
    EXPECT_EQ(label->Just, 1);
    ExpectPt({label->X, label->Y}, PolygonLabelPoint(Doc.RingCoords(sq, 0)));
    // From here on the label can be found as a duplicate. The next call differs only in the style,
    // "" instead of "S1", and still gives null: layer and template identify a label, the style
    // does not.
    Doc.AddObject(std::move(label));
    EXPECT_EQ(CreateAreaSmartLabel(Doc, sq, "{$area:0} m²", 5, ""), nullptr);
    // Another layer, or another template, is another label.
    EXPECT_NE(CreateAreaSmartLabel(Doc, sq, "{$area:0} m²", 6, ""), nullptr);
    EXPECT_NE(CreateAreaSmartLabel(Doc, sq, "{HRSZ}", 5, ""), nullptr);
    // An object that is not a polygon gets no label.
    EXPECT_EQ(CreateAreaSmartLabel(Doc, AddLine(Doc, {0, 0}, {5, 5}), "{HRSZ}", 5, ""), nullptr);
}

TEST_F(BatchEditTest, RingOrientationModes) {
    // Outer ring counter-clockwise, hole clockwise: both wrong for mode 2.
    TPolyEnt* poly = AddPoly(Doc, okPolygon, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    TPolyEnt* hole = AddPoly(Doc, okPolygon, {{2, 2}, {2, 4}, {4, 4}, {4, 2}});
    // The helper polygon serves only to create the hole's vertices. Its ring ids are copied into
    // poly before the object is taken out of the map.
    poly->Rings.push_back(hole->Rings[0]);
    Doc.RemoveObject(hole);
    ASSERT_FALSE(RingClockwise(poly, 0));
    ASSERT_TRUE(RingClockwise(poly, 1));
    TPolyEnt* open = AddPoly(Doc, okPolyline, {{20, 0}, {30, 0}, {30, 10}});
    const TMapObjArray objs = {poly, open};

    // Mode 2 asks for a clockwise outer ring and counter-clockwise holes, mode 3 for the opposite.
    // The result counts objects, not rings: both rings of poly turn here, yet it is 1, and
    // repeating the call gives 0.
    EXPECT_EQ(SetRingOrientation(Doc, objs, 2), 1); // the open line is passed over
    EXPECT_TRUE(RingClockwise(poly, 0));
    EXPECT_FALSE(RingClockwise(poly, 1));
    EXPECT_EQ(SetRingOrientation(Doc, objs, 2), 0);
    EXPECT_EQ(SetRingOrientation(Doc, objs, 3), 1);
    EXPECT_FALSE(RingClockwise(poly, 0));
    EXPECT_TRUE(RingClockwise(poly, 1));
    // A copy, because the next call reverses the ring in place.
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
    // These objects belong to no map, so the page must follow from the object alone. Arcs and
    // circles share a page.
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
        // The preset 99 shows that the page is written on failure too: a TIN or a null object must
        // leave -1 in it.
        int32_t page = 99;
        EXPECT_EQ(TBatchEditForm::PageOfObject(c.obj, page), c.page >= 0);
        EXPECT_EQ(page, c.page);
        EXPECT_EQ(TBatchEditForm::BatchKindOf(c.obj), c.page);
    }
}

} // namespace

namespace {

class BatchOpsTest : public EditFixture {
protected:
    // The raw pointer is for the test's convenience; the object belongs to the map and the pointer
    // serves only while the object stays there.
    TMapPoint* NumberedPoint(TPt p, const std::string& no, int32_t layer = 0) {
        TMapPoint* pt = AddPoint(Doc, p, layer);
        pt->No = no;
        return pt;
    }
    TTextEnt* AddText(const std::string& text, TPt at = {0, 0}) {
        auto t = std::make_unique<TTextEnt>();
        t->Text = text;
        t->X = at.X;
        t->Y = at.Y;
        return static_cast<TTextEnt*>(Doc.AddObject(std::move(t)));
    }
    // The cast is unchecked, so the list may hold nothing but points.
    std::vector<std::string> Numbers(const TMapObjArray& pts) const {
        std::vector<std::string> out;
        for (const TMapObject* o : pts) out.push_back(static_cast<const TMapPoint*>(o)->No);
        return out;
    }
};

TEST(BatchNumbersTest, RenumberLists) {
    using V = std::vector<std::string>;
    // The trailing digits are counted on and whatever precedes them stays, so the hyphen of A-99
    // is no minus sign. Leading zeros fix a minimum width: 007 runs to 010, whereas 101 with step
    // -10 gives 91 and not 091. A list is made whole or not at all: 5, 2, -1 is refused with no
    // numbers returned. The upper limit is the largest signed 64-bit value, which may itself be
    // used.
    const struct {
        const char* start;
        int32_t step;
        int32_t count;
        V numbers;
        const char* error;
    } cases[] = {
        {"P0101", 1, 3, {"P0101", "P0102", "P0103"}, ""},
        {" 101 ", -10, 3, {"101", "91", "81"}, ""},
        {"0", 1, 3, {"0", "1", "2"}, ""},
        {"007", 1, 4, {"007", "008", "009", "010"}, ""},
        {"09", 1, 2, {"09", "10"}, ""},
        {"A-99", 1, 2, {"A-99", "A-100"}, ""},
        {"5", -3, 2, {"5", "2"}, ""},
        {"5", -3, 3, {}, "a pontszámok negatívba futnának"},
        {"1", 0, 2, {}, "a növekmény nem lehet 0"},
        {"P", 1, 2, {}, "a kezdő pontszám végén szám legyen (pl. 101 vagy P0101)"},
        {"", 1, 2, {}, "a kezdő pontszám végén szám legyen (pl. 101 vagy P0101)"},
        {"99999999999999999999", 1, 1, {}, "a kezdő pontszám végén szám legyen (pl. 101 vagy P0101)"},
        {"9223372036854775806", 1, 2, {"9223372036854775806", "9223372036854775807"}, ""},
        {"9223372036854775806", 1, 3, {}, "a pontszámok túl nagyok lennének"},
        {"9223372036854775807", 2147483647, 2147483647, {}, "a pontszámok túl nagyok lennének"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> numbers;
        std::string error;
        // An empty expected message stands for success, so the return value and the message have
        // to agree.
        EXPECT_EQ(MakeRenumberList(c.start, c.step, c.count, numbers, error), *c.error == 0) << c.start;
        EXPECT_EQ(error, c.error) << c.start;
        EXPECT_EQ(numbers, c.numbers) << c.start;
    }
}

TEST(BatchNumbersTest, CompareAndAffix) {
    const struct {
        const char* a;
        const char* b;
        // Two whole numbers, negative ones included, compare by value, so 9 comes before 10. As
        // soon as one side is not a number the texts are compared: P9 follows P10 because 9 is
        // greater than 1 at the second character. An empty number comes first.
        int32_t result;
    } order[] = {{"9", "10", -1},  {"10", "10", 0},   {"-3", "2", -1}, {"", "1", -1},
                 {"P9", "P10", 1}, {"P1", "P10", -1}, {"10", "1a", -1}};
    for (const auto& c : order) EXPECT_EQ(CompareNumberText(c.a, c.b), c.result) << c.a << " " << c.b;

    const struct {
        const char* no;
        const char* prefix;
        const char* suffix;
        bool remove;
        // Removal takes off the prefix and the suffix only where they match exactly, case
        // included: P12 keeps its P when p is asked for. A number may end up empty, and a suffix
        // longer than the number is left alone.
        const char* result;
    } affix[] = {{"12", "P", "_a", false, "P12_a"}, {"P", "P", "", true, ""},   {"P12", "p", "", true, "P12"},
                 {"P12_a", "P", "_a", true, "12"},  {"_a", "", "_a", true, ""}, {"a", "", "_ab", true, "a"}};
    for (const auto& c : affix) {
        TPointBatchOpt opt;
        opt.Prefix = c.prefix;
        opt.Suffix = c.suffix;
        opt.RemoveAffix = c.remove;
        EXPECT_EQ(ApplyAffix(c.no, opt), c.result) << c.no;
    }
}

TEST_F(BatchOpsTest, SortOrdersWithDeadBand) {
    TMapPoint* a = NumberedPoint({10, 5}, "17");
    // West to east, a and b therefore tie and the larger Y decides: b with 9 comes before a with
    // 5.
    TMapPoint* b = NumberedPoint({10 + 5e-7, 9}, "5"); // same easting as a within the dead band
    TMapPoint* c = NumberedPoint({2, 9}, "9");
    TMapPoint* d = NumberedPoint({2, 9}, "");
    // The text has no place among points and has to drop out of each sorted result.
    const TMapObjArray objs = {a, b, c, d, AddText("x")};
    // Numbers sort by value after the empty one: "", 5, 9, 17.
    EXPECT_EQ(SortBatchPoints(objs, roCurrentNo), (TMapPointArray{d, b, c, a}));
    EXPECT_EQ(SortBatchPoints(objs, roWestEast), (TMapPointArray{c, d, b, a}));
    // Among the three points at Y 9 the western ones come first. c and d coincide, so their
    // creation order decides.
    EXPECT_EQ(SortBatchPoints(objs, roNorthSouth), (TMapPointArray{c, d, b, a}));
    EXPECT_EQ(SortBatchPoints({d, c, b, a}, roCreation), (TMapPointArray{a, b, c, d}));
}

TEST_F(BatchOpsTest, RenumberInCurrentOrderAndRefuseBeforeAnyChange) {
    TMapPoint* p5 = NumberedPoint({0, 0}, "5");
    TMapPoint* p17 = NumberedPoint({1, 0}, "17");
    TMapPoint* p9 = NumberedPoint({2, 0}, "9");
    NumberedPoint({3, 0}, "P0103"); // outside the list
    const TMapObjArray objs = {p5, p17, p9};
    TPointBatchOpt opt;
    opt.Renumber = true;
    opt.StartNo = "P0101";
    int32_t changed = 0;
    std::string error;
    const TMapPointArray sorted = SortBatchPoints(objs, roCurrentNo);
    std::vector<std::string> numbers;
    ASSERT_TRUE(MakeRenumberList(opt.StartNo, 1, 3, numbers, error));
    // P0101 to P0103 are wanted, and P0103 is already held by the point outside the list. The
    // count only informs: ApplyPointBatch below goes through all the same.
    EXPECT_EQ(CountTakenNumbers(Doc, sorted, numbers), 1);
    ASSERT_TRUE(ApplyPointBatch(Doc, objs, opt, changed, error));
    EXPECT_EQ(changed, 3);
    // The numbers follow the sorted order 5, 9, 17 and not the order of objs, where 17 stands
    // second.
    EXPECT_EQ(Numbers({p5, p9, p17}), (std::vector<std::string>{"P0101", "P0102", "P0103"}));

    // Three points would get 5, 2 and -1. The refusal has to come before the first write, so the
    // code asked for in the same batch must not appear either, and changed goes back from 3 to 0.
    opt.StartNo = "5";
    opt.Step = -3;
    opt.SetCode = true;
    opt.Code = "FA";
    EXPECT_FALSE(ApplyPointBatch(Doc, objs, opt, changed, error));
    EXPECT_EQ(error, "a pontszámok negatívba futnának");
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(p5->No, "P0101");
    EXPECT_EQ(p5->Code, "");
}

TEST_F(BatchOpsTest, CodeAffixAndHeights) {
    TMapPoint* high = NumberedPoint({0, 0}, "12");
    high->Z = 100.1234565;
    high->HasZ = true;
    TMapPoint* flat = NumberedPoint({1, 0}, "");
    const TMapObjArray objs = {high, flat};
    int32_t changed = 0;
    std::string error;

    TPointBatchOpt opt;
    opt.ZMode = zmAdd;
    // Adding zero is no change, so nothing is counted.
    opt.ZValue = 0;
    ASSERT_TRUE(ApplyPointBatch(Doc, objs, opt, changed, error));
    EXPECT_EQ(changed, 0);
    opt.ZValue = 1;
    ASSERT_TRUE(ApplyPointBatch(Doc, objs, opt, changed, error));
    // Only a point that has a height can be raised; flat stays without one instead of starting
    // from 0.
    EXPECT_EQ(changed, 1);
    EXPECT_DOUBLE_EQ(high->Z, 101.123456); // six decimals, the half to even
    EXPECT_FALSE(flat->HasZ);

    opt = TPointBatchOpt();
    opt.ZMode = zmSet;
    // high already has exactly this height from the step before, so only flat counts as changed.
    opt.ZValue = 101.123456;
    ASSERT_TRUE(ApplyPointBatch(Doc, objs, opt, changed, error));
    EXPECT_EQ(changed, 1); // only the point without height
    EXPECT_TRUE(flat->HasZ);

    // A fresh option object keeps settings of the previous batch from leaking into this one.
    opt = TPointBatchOpt();
    opt.ZMode = zmClear;
    opt.SetCode = true;
    // The code is stored without the surrounding blanks.
    opt.Code = " 12 ";
    opt.Prefix = "P";
    ASSERT_TRUE(ApplyPointBatch(Doc, objs, opt, changed, error));
    EXPECT_EQ(changed, 2);
    EXPECT_EQ(high->No, "P12");
    EXPECT_EQ(flat->No, ""); // points without a number keep none
    EXPECT_EQ(flat->Code, "12");
    EXPECT_FALSE(high->HasZ);
    // Clearing also resets the value itself, not just HasZ.
    EXPECT_EQ(high->Z, 0);
}

TEST(BatchTextTest, Replacement) {
    // An empty search text replaces the whole content. Ignoring case has to work for accented
    // letters too, which take several bytes in UTF-8, so folding single bytes would not be enough.
    const struct {
        const char* text;
        const char* find;
        const char* repl;
        bool matchCase;
        const char* result;
    } cases[] = {
        {"Árok utca", "", "Út", true, "Út"},
        {"aXbxc", "x", "-", true, "aXb-c"},
        {"aXbxc", "x", "-", false, "a-b-c"},
        {"aa", "a", "aa", true, "aaaa"}, // the inserted text is not scanned again
        {"ÁROK és árok", "árok", "út", false, "út és út"},
        {"ŐSZ", "ősz", "tél", true, "ŐSZ"},
        {"x", "y", "z", false, "x"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReplaceInText(c.text, c.find, c.repl, c.matchCase), c.result) << c.text;
}

TEST_F(BatchOpsTest, TextBatchReplacesAndCountsSmartTexts) {
    TTextEnt* plain = AddText("abc");
    TTextEnt* smart = AddText("12 m²");
    smart->Tmpl = "{$area:0} m²";
    TTextEnt* style = AddText("abc");
    style->Style = "S";
    TTextBatchOpt opt;
    // With no search text set, the whole content is replaced. The smart text is left alone and
    // counted in skipped; the point is neither changed nor counted.
    opt.ReplaceText = "új";
    int32_t skipped = 0;
    EXPECT_EQ(ApplyTextBatch(Doc, {plain, smart, style, AddPoint(Doc, {0, 0})}, opt, skipped), 2);
    EXPECT_EQ(skipped, 1);
    EXPECT_EQ(plain->Text, "új");
    EXPECT_EQ(smart->Text, "12 m²");

    opt = TTextBatchOpt();
    opt.SetStyle = true;
    opt.StyleId = "S";
    opt.SetAngle = true;
    opt.Angle = 350;
    // The angle is added to the present one and kept below a full turn: 0 + 350 = 350, and the
    // second run gives 700 - 360 = 340.
    opt.AddAngle = true;
    opt.SetAnchor = true;
    // Anchor 5 splits into VAlign 5 / 3 = 1 and HAlign 5 % 3 = 2, the same numbering as in the
    // text form.
    opt.Anchor = 5;
    // This mode turns a smart text into a plain one: the template goes and the last evaluated
    // content stays.
    opt.SmartMode = 1;
    EXPECT_EQ(ApplyTextBatch(Doc, {plain, smart}, opt, skipped), 2);
    EXPECT_EQ(plain->Style, "S");
    EXPECT_DOUBLE_EQ(plain->Angle, 350);
    EXPECT_EQ(plain->HAlign, 2);
    EXPECT_EQ(plain->VAlign, 1);
    EXPECT_EQ(smart->Tmpl, "");
    EXPECT_EQ(smart->Text, "12 m²");
    EXPECT_EQ(ApplyTextBatch(Doc, {plain}, opt, skipped), 1); // a relative turn always turns
    EXPECT_DOUBLE_EQ(plain->Angle, 340);
}

TEST_F(BatchOpsTest, TextFormatFromTheStyle) {
    TTextEnt* t = AddText("a");
    TTextBatchOpt opt;
    // Only bold is asked for, but an own format replaces the style as a whole. Font and height
    // must therefore be filled in from the style, or the text would change in more than its
    // weight.
    opt.Bold = 1;
    int32_t skipped = 0;
    ASSERT_EQ(ApplyTextBatch(Doc, {t}, opt, skipped), 1);
    TTextStyle style;
    Doc.EffectiveTextStyle(t, style);
    EXPECT_TRUE(t->TextFormat.Own);
    EXPECT_TRUE(t->TextFormat.Bold);
    EXPECT_EQ(t->TextFormat.Font, style.font);
    EXPECT_EQ(t->TextFormat.Height, style.height);
    // The text is bold already, so a second run changes nothing.
    EXPECT_EQ(ApplyTextBatch(Doc, {t}, opt, skipped), 0);
    opt = TTextBatchOpt();
    opt.ClearFormat = true;
    opt.SetHeight = true; // the clear wins over everything else of the format
    opt.Height = 5;
    EXPECT_EQ(ApplyTextBatch(Doc, {t}, opt, skipped), 1);
    EXPECT_FALSE(t->TextFormat.Own);
}

TEST_F(BatchOpsTest, FlagOperations) {
    // The text stands at (10, 10) and its flag point at (5, 5), so a text that moves to its anchor
    // can be told from one that stays.
    auto flagged = [this](bool left) {
        TTextEnt* t = AddText("f", {10, 10});
        t->Flagged = true;
        t->FlagLeft = left;
        t->FlagX = 5;
        t->FlagY = 5;
        return t;
    };
    int32_t skipped = 0;
    TTextBatchOpt opt;
    opt.FlagOp = foToHidden;
    TTextEnt* right = flagged(false);
    TTextEnt* left = flagged(true);
    EXPECT_EQ(ApplyTextBatch(Doc, {right, left}, opt, skipped), 2);
    // Hiding turns the side of the flag into an alignment: a right flag becomes HAlign 0, a left
    // one HAlign 2 with Just 2.
    EXPECT_TRUE(right->FlagHidden && !right->Flagged);
    EXPECT_EQ(right->HAlign, 0);
    EXPECT_EQ(left->HAlign, 2);
    EXPECT_EQ(left->Just, 2);
    EXPECT_EQ(left->VAlign, 0);
    // The way back must give each text its former side again.
    opt.FlagOp = foToVisible;
    EXPECT_EQ(ApplyTextBatch(Doc, {right, left}, opt, skipped), 2);
    EXPECT_TRUE(left->Flagged && left->FlagLeft && !left->FlagHidden);
    EXPECT_FALSE(right->FlagLeft);

    opt.FlagOp = foPlace;
    opt.FlagDistance = 2;
    opt.FlagDirection = 6; // west
    // A text without a flag leaves its own position as the flag point and moves away from it: 2 to
    // the west of (1, 1) is (-1, 1), which makes it a left flag.
    TTextEnt* loose = AddText("p", {1, 1});
    EXPECT_EQ(ApplyTextBatch(Doc, {loose}, opt, skipped), 1);
    ExpectPt({loose->FlagX, loose->FlagY}, {1, 1});
    ExpectPt({loose->X, loose->Y}, {-1, 1});
    EXPECT_TRUE(loose->Flagged && loose->FlagLeft);
    EXPECT_EQ(ApplyTextBatch(Doc, {loose}, opt, skipped), 0); // already where it is asked to be
    opt.FlagDirection = 0;                                    // north keeps the side
    EXPECT_EQ(ApplyTextBatch(Doc, {loose}, opt, skipped), 1);
    // The distance is measured from the flag point and not from where the text stood: (1, 1 + 2),
    // not (-1, 3).
    ExpectPt({loose->X, loose->Y}, {1, 3});
    EXPECT_TRUE(loose->FlagLeft);

    opt.FlagOp = foUnflag;
    // The helper builds a visible flag; these two lines turn it into a hidden one, whose text
    // already stands on its own and must not move when the flag is dropped.
    TTextEnt* hidden = flagged(false);
    hidden->Flagged = false;
    hidden->FlagHidden = true;
    EXPECT_EQ(ApplyTextBatch(Doc, {loose, hidden}, opt, skipped), 2);
    ExpectPt({loose->X, loose->Y}, {1, 1}); // back to the anchor
    ExpectPt({hidden->X, hidden->Y}, {10, 10});
    EXPECT_FALSE(loose->HasAnchorPoint() || hidden->HasAnchorPoint());
}

TEST_F(BatchOpsTest, SymbolsClosingAndLayers) {
    auto sym = std::make_unique<TSymbolEnt>();
    sym->Sym = "a";
    auto* s = static_cast<TSymbolEnt*>(Doc.AddObject(std::move(sym)));
    TSymbolBatchOpt sopt;
    sopt.SetSymbol = true;
    sopt.SymbolId = "b";
    sopt.SetAngle = true;
    EXPECT_EQ(ApplySymbolBatch(Doc, {s}, sopt), 1);
    EXPECT_EQ(s->Sym, "b");
    EXPECT_EQ(ApplySymbolBatch(Doc, {s}, sopt), 0);

    TPolyEnt* open = AddPoly(Doc, okPolyline, {{0, 0}, {1, 0}, {1, 1}});
    TPolyEnt* two = AddPoly(Doc, okPolyline, {{0, 0}, {1, 0}});
    TPolyEnt* area = AddSquare(Doc, {5, 5}, 1);
    // The polygon is not a candidate for closing, so only the three-vertex line counts.
    EXPECT_EQ(ApplyClosedOp({open, two, area}, coClose), 1); // two vertices cannot close
    EXPECT_TRUE(open->IsClosed());
    // Toggling reopens the first line; the two-vertex line still cannot close, so the count is
    // again 1.
    EXPECT_EQ(ApplyClosedOp({open, two, area}, coToggle), 1);
    EXPECT_FALSE(open->IsClosed());
    EXPECT_FALSE(two->IsClosed());
    EXPECT_EQ(ApplyClosedOp({open}, coOpen), 0);
    EXPECT_EQ(ApplyClosedOp({open}, coKeep), 0);

    // A layer for lines takes the two polylines and refuses the polygon and the symbol.
    AddLayer(Doc, 30).geometry = lgLine;
    int32_t refused = 0;
    EXPECT_EQ(MoveObjectsToLayer(Doc, {open, two, area, s}, 30, refused), 2);
    EXPECT_EQ(refused, 2);
    EXPECT_EQ(open->Layer, 30);
    // Layer 99 was not added here. Nothing moves, and refused is reset to 0 instead of keeping the
    // 2 from the call before.
    EXPECT_EQ(MoveObjectsToLayer(Doc, {area}, 99, refused), 0);
    EXPECT_EQ(refused, 0);
}

TEST_F(BatchOpsTest, MergeKeepsTheNumberedPointOfOneLayer) {
    TMapPoint* bare = AddPoint(Doc, {0, 0});
    // Half the tolerance away from bare and younger, yet it survives: having a number outweighs
    // age.
    TMapPoint* numbered = NumberedPoint({0.0005, 0}, "7");
    // Exactly on top of bare but on layer 3, so it must not take part in the merge.
    TMapPoint* other = AddPoint(Doc, {0, 0}, 3);
    TPolyEnt* line = AddPoly(Doc, okPolyline, {{5, 5}});
    // The line refers to its vertices by id, which makes bare its first vertex. After the merge
    // that place must name the surviving point.
    line->Rings[0].insert(line->Rings[0].begin(), bare->Id);
    // The id is saved now because the point itself is gone after the merge.
    const int32_t bareId = bare->Id;
    int32_t refused = 0;
    EXPECT_EQ(BatchMergePoints(Doc, {bare, numbered, other}, 0.001, refused), 1);
    EXPECT_EQ(refused, 0);
    EXPECT_EQ(Doc.FindById(bareId), nullptr);
    EXPECT_EQ(line->Rings[0].front(), numbered->Id);
    EXPECT_NE(Doc.FindById(other->Id), nullptr);

    // Two corners of a triangle within the tolerance: the map refuses, the rest goes on.
    TPolyEnt* tri = AddPoly(Doc, okPolygon, {{20, 0}, {20.0005, 0}, {21, 1}});
    TMapPoint* a = Doc.FindPointById(tri->Rings[0][0]);
    TMapPoint* b = Doc.FindPointById(tri->Rings[0][1]);
    TMapPoint* c = AddPoint(Doc, {30, 0});
    const int32_t newer = AddPoint(Doc, {30, 0})->Id;
    EXPECT_EQ(BatchMergePoints(Doc, {a, b, c, Doc.FindById(newer)}, 0.001, refused), 1);
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(tri->Rings[0].size(), 3u);
    EXPECT_EQ(Doc.FindById(newer), nullptr); // the older one stays
    EXPECT_NE(Doc.FindById(c->Id), nullptr);
}

TEST_F(BatchOpsTest, ThinningKeepsTheMinimumAndTheEnds) {
    TPolyEnt* square = AddSquare(Doc, {0, 0}, 10);
    EXPECT_EQ(ThinVertices(Doc, {square}, 0.01, false), 0);
    // (5, 0) lies on the side from (0, 0) to (10, 0) and can go; the remaining three vertices are
    // the least a polygon may have.
    TPolyEnt* onSide = AddPoly(Doc, okPolygon, {{0, 0}, {5, 0}, {10, 0}, {5, 5}});
    const int32_t sideId = onSide->Rings[0][1];
    EXPECT_EQ(ThinVertices(Doc, {onSide}, 0.01, false), 1);
    EXPECT_EQ(onSide->Rings[0].size(), 3u);
    EXPECT_EQ(Doc.FindById(sideId), nullptr); // a plain vertex point no longer used goes

    // With the last argument true only vertices that nearly coincide with a neighbour go. (5, 20)
    // stays although it lies on the straight line, and the dropped ones are never the ends: five
    // vertices become three.
    TPolyEnt* line = AddPoly(Doc, okPolyline, {{0, 20}, {0, 20}, {5, 20}, {10, 20}, {10, 20.0005}});
    const int32_t first = line->Rings[0].front(), last = line->Rings[0].back();
    EXPECT_EQ(ThinVertices(Doc, {line}, 0.001, true), 2); // the duplicate start and the last-but-one
    EXPECT_EQ(line->Rings[0].front(), first);
    EXPECT_EQ(line->Rings[0].back(), last);
    EXPECT_EQ(line->Rings[0].size(), 3u);
    // Without that restriction the middle vertex goes as well, leaving just the two ends.
    EXPECT_EQ(ThinVertices(Doc, {line}, 0.01, false), 1);
    EXPECT_EQ(line->Rings[0].size(), 2u);

    TPolyEnt* closed = AddPoly(Doc, okPolyline, {{0, 40}, {5, 40}, {10, 40}, {10, 45}});
    ASSERT_TRUE(closed->SetClosed(true));
    EXPECT_EQ(ThinVertices(Doc, {closed}, 0.01, false), 1);
    EXPECT_TRUE(closed->IsClosed());
    // Closing repeated the first id, so the ring held five; without (5, 40) it holds three
    // vertices and the repeated end.
    EXPECT_EQ(closed->Rings[0].size(), 4u);
}

TEST_F(BatchOpsTest, ThinningMatchesTheRestartingPass) {
    // A generator with a fixed start makes the 300 rounds repeatable, so the round number in a
    // failure message is enough to find the case again. Unsigned overflow wraps by the rules of
    // the language.
    uint32_t seed = 12345;
    auto rnd = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        // The upper 24 bits divided by 2^24 give a value from 0 up to but not including 1.
        return static_cast<double>(seed >> 8) / static_cast<double>(1u << 24);
    };
    for (int32_t round = 0; round < 300; ++round) {
        Reset();
        // The rounds take turns between a polygon, a closed polyline and an open one, a hundred of
        // each.
        const bool polygon = round % 3 == 0, closedLine = round % 3 == 1;
        // Gives 3 to 42 vertices.
        const size_t n = 3 + static_cast<size_t>(rnd() * 40);
        TPtArray pts;
        TPt at{0, 0};
        for (size_t i = 0; i < n; ++i) {
            // Short steps on a coarse grid give many near and collinear vertices.
            at.X += std::round(rnd() * 4 - 1.5) * 0.5;
            at.Y += std::round(rnd() * 2 - 1) * 0.5 * (rnd() < 0.5 ? 0 : 1);
            pts.push_back(at);
        }
        // The grid step is 0.5: with 0.3 only coinciding vertices are near each other, with 0.6
        // those one step apart are too.
        const double tol = rnd() < 0.5 ? 0.3 : 0.6;
        const bool zeroOnly = rnd() < 0.3;
        auto poly = std::make_unique<TPolyEnt>(polygon ? okPolygon : okPolyline);
        TIdArray ids;
        for (TPt p : pts) ids.push_back(AddPoint(Doc, p)->Id);
        // A closed polyline repeats its first id at the end. pts does not get the repeated vertex,
        // so the reference pass sees each vertex once.
        if (closedLine) ids.push_back(ids.front());
        poly->Rings.push_back(ids);
        auto* obj = static_cast<TPolyEnt*>(Doc.AddObject(std::move(poly)));
        const bool closed = polygon || (closedLine && obj->IsClosed());
        std::vector<size_t> kept = LiteralThinKept(pts, closed, tol, zeroOnly);
        TIdArray expected;
        for (size_t k : kept) expected.push_back(ids[k]);
        // The repeated end has to match whatever vertex the thinned ring now starts with.
        if (closedLine && obj->IsClosed()) expected.push_back(expected.front());
        const int32_t dropped = ThinVertices(Doc, {obj}, tol, zeroOnly);
        // Ids are compared, not coordinates, so it also matters which of several coinciding
        // vertices was kept.
        EXPECT_EQ(obj->Rings[0], expected) << "round " << round;
        // The repeated closing id is not counted as a vertex on either side.
        EXPECT_EQ(dropped, static_cast<int32_t>(pts.size() - kept.size())) << "round " << round;
    }
}

} // namespace

namespace {
// A random map whose points come in clusters closer than the merge tolerance, used by lines,
// polygons (some with holes), arcs, circles and a TIN; some points are numbered, some selected.
std::unique_ptr<TMapDoc> ClusteredMap(TMapObjArray& pts) {
    auto doc = std::make_unique<TMapDoc>();
    doc->NewFromTemplate(nullptr);
    // The fixed seed gives the same map with the same ids on each call, which the merge test
    // relies on when it compares several copies. No draw may depend on anything outside this
    // function.
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> coin(0, 3);
    pts.clear();
    TIdArray ids;
    for (int cluster = 0; cluster < 60; ++cluster) {
        const int size = 1 + coin(rng);
        for (int m = 0; m < size; ++m) {
            auto p = std::make_unique<TMapPoint>();
            // Points of a cluster are at most 0.0009 apart in X and 0.0002 in Y, about 0.00092
            // together and so within the tolerance of 0.001. Clusters lie 3 apart, so pairs arise
            // only inside a cluster.
            p->X = 1000 + (cluster % 8) * 3.0 + m * 0.0003;
            p->Y = 2000 + (cluster / 8) * 3.0 + (m % 2) * 0.0002;
            if (coin(rng) == 0) p->No = std::to_string(cluster * 10 + m);
            // A different layer keeps some near pairs from being merged.
            if (coin(rng) == 1) p->Layer = 2;
            TMapObject* o = doc->AddObject(std::move(p));
            if (coin(rng) == 2) o->SetSelected(true);
            pts.push_back(o);
            ids.push_back(o->Id);
        }
    }
    std::uniform_int_distribution<size_t> anyPoint(0, ids.size() - 1);
    for (int n = 0; n < 40; ++n) {
        auto poly = std::make_unique<TPolyEnt>(n % 2 ? okPolygon : okPolyline);
        for (int r = 0; r < (n % 5 == 1 ? 2 : 1); ++r) {
            TIdArray ring;
            // The bound is drawn again before each vertex, which gives three to six of them.
            // Points are picked freely, so a ring may touch a cluster more than once; such rings
            // can make the map refuse a merge.
            for (int v = 0; v < 3 + coin(rng); ++v) ring.push_back(ids[anyPoint(rng)]);
            poly->Rings.push_back(ring);
        }
        doc->AddObject(std::move(poly));
    }
    for (int n = 0; n < 15; ++n) {
        auto arc = std::make_unique<TArcEnt>(n % 3 ? okArc : okCircle);
        arc->Pts = {ids[anyPoint(rng)]};
        // A circle has a single point, an arc has two.
        if (!arc->IsCircle()) arc->Pts.push_back(ids[anyPoint(rng)]);
        arc->Bulge = 0.3;
        doc->AddObject(std::move(arc));
    }
    auto tin = std::make_unique<TTinEnt>();
    for (int t = 0; t < 30; ++t)
        for (int c = 0; c < 3; ++c) tin->Tris.push_back(ids[anyPoint(rng)]);
    // One flag for each triangle, against three ids for each in Tris.
    tin->Off.assign(30, false);
    doc->AddObject(std::move(tin));
    return doc;
}

// The same choice of pairs as BatchMergePoints, each merge on its own.
int32_t MergeOneByOne(TMapDoc& map, const TMapObjArray& objs, double tol, int32_t& refused) {
    refused = 0;
    TMapPointArray pts = SortBatchPoints(objs, roWestEast);
    // A merged point leaves a dangling pointer in pts, so its index is marked here and must be
    // checked before the pointer is used again.
    std::vector<bool> gone(pts.size(), false);
    std::vector<double> xs; // a merged point is freed at once: its place in the sweep is kept here
    for (const TMapPoint* p : pts) xs.push_back(p->X);
    int32_t merged = 0;
    for (size_t i = 0; i < pts.size(); ++i)
        for (size_t j = i + 1; !gone[i] && j < pts.size() && xs[j] - xs[i] <= tol; ++j) {
            TMapPoint* a = pts[i];
            TMapPoint* b = pts[j];
            // gone[j] has to come first: the short circuit keeps a freed b from being read.
            if (gone[j] || a->Layer != b->Layer || PtDist({a->X, a->Y}, {b->X, b->Y}) > tol) continue;
            const bool aNo = !a->No.empty(), bNo = !b->No.empty();
            // If just one of the two has a number, that one stays; otherwise the lower id, the
            // older point, does.
            const bool keepA = aNo == bNo ? a->Id < b->Id : aNo;
            TMapObject* conflict = nullptr;
            // After a refusal both points still exist, so the sweep goes on with the next partner
            // for i.
            if (!map.MergePoints(keepA ? a : b, keepA ? b : a, conflict)) {
                ++refused;
                continue;
            }
            ++merged;
            // When point i itself was merged away, this mark also ends the inner loop through its
            // condition.
            gone[keepA ? j : i] = true;
        }
    return merged;
}

// The selection counter runs through the whole program: two maps selected in the same sequence
// compare by the ranks of their selection orders.
void RankSelectionOrders(TMapDoc& doc) {
    std::vector<int32_t> orders;
    for (const auto& o : doc.Objects) orders.push_back(o->SelOrder);
    std::sort(orders.begin(), orders.end());
    // Without the duplicates, lower_bound gives consecutive ranks: orders 0, 0, 41, 57 become 0,
    // 0, 1, 2. Ranking again changes nothing, so a map may be compared more than once.
    orders.erase(std::unique(orders.begin(), orders.end()), orders.end());
    for (const auto& o : doc.Objects)
        o->SelOrder = static_cast<int32_t>(std::lower_bound(orders.begin(), orders.end(), o->SelOrder) -
                                           orders.begin());
}

// Same objects in the same order: ids, content (every ring's ids, arc ends, triangles), selection and
// its order.
void ExpectSameMap(TMapDoc& a, TMapDoc& b) {
    // The loop indexes both lists by i, so unequal sizes must stop here. ASSERT leaves only this
    // helper; the calling test runs on.
    ASSERT_EQ(a.Objects.size(), b.Objects.size());
    RankSelectionOrders(a);
    RankSelectionOrders(b);
    for (size_t i = 0; i < a.Objects.size(); ++i) {
        const TMapObject& x = *a.Objects[i];
        const TMapObject& y = *b.Objects[i];
        ASSERT_EQ(x.Id, y.Id) << i;
        EXPECT_TRUE(x.SameContent(y)) << "object " << x.Id;
        if (auto* p = dynamic_cast<const TPolyEnt*>(&x)) {
            // The reference cast throws std::bad_cast if the second object is of another type, so
            // a mismatch cannot pass unnoticed.
            EXPECT_EQ(p->Rings, dynamic_cast<const TPolyEnt&>(y).Rings) << x.Id;
        }
        if (auto* t = dynamic_cast<const TTinEnt*>(&x)) {
            EXPECT_EQ(t->Tris, dynamic_cast<const TTinEnt&>(y).Tris);
        }
        if (auto* c = dynamic_cast<const TArcEnt*>(&x)) {
            EXPECT_EQ(c->Pts, dynamic_cast<const TArcEnt&>(y).Pts);
        }
        EXPECT_EQ(x.Selected, y.Selected) << x.Id;
    }
}
} // namespace

TEST(BatchMergeTest, EndsLikeTheMergesOneByOne) {
    // Three equal maps: one for the batch, one for the single merges and one left alone as the
    // state that Undo has to bring back.
    TMapObjArray ptsA, ptsB, ptsC;
    auto batch = ClusteredMap(ptsA);
    auto single = ClusteredMap(ptsB);
    auto untouched = ClusteredMap(ptsC);
    // The state has to be saved before the merge, or the Undo at the end would have nothing to
    // return to.
    batch->PushUndo("merge", false);
    int32_t refusedA = 0, refusedB = 0;
    const int32_t merged = BatchMergePoints(*batch, ptsA, 0.001, refusedA);
    EXPECT_EQ(merged, MergeOneByOne(*single, ptsB, 0.001, refusedB));
    EXPECT_EQ(refusedA, refusedB);
    // The map must have had both kinds of pair for the comparison to mean anything.
    EXPECT_GT(merged, 20);
    EXPECT_GT(refusedA, 0);
    ExpectSameMap(*batch, *single);
    // No line, polygon, arc or TIN may still name a point that was merged away.
    for (const auto& o : batch->Objects)
        for (int32_t id : batch->ObjectPointIds(o.get()))
            EXPECT_NE(batch->FindPointById(id), nullptr) << o->Id;

    batch->Undo();
    // Undo must bring back the merged points with their old ids and places in the list, together
    // with the references and the selection.
    ExpectSameMap(*batch, *untouched);
}
