/*
 * Checks a template's defaults, its lookups by number, id and name, and the small text rules
 * stored with it: check rule ids, point labels, style patterns, point numbers, angles and
 * keywords. Each test fills a fresh TTemplate or feeds literals to a free function, often from a
 * table of cases. Lookups are tried twice, by reading the lists directly and under a TLookupScope,
 * and both ways must give the same answers.
 */
#include "model/uTemplate.h"

#include <gtest/gtest.h>

namespace {
// The list keeps ownership. The returned pointer stays usable while the list grows, since growth
// relocates the owning pointers and not the object itself.
template <class T> T* Add(TOwnedList<T>& list) {
    list.push_back(std::make_unique<T>());
    return list.back().get();
}
} // namespace

TEST(Template, FreshTemplateHasDefaults) {
    TTemplate t;
    EXPECT_TRUE(t.TextStyles.empty() && t.LineTypes.empty() && t.Hatches.empty() && t.Symbols.empty() &&
                t.CodeLists.empty() && t.Tables.empty() && t.Layers.empty() && t.PointCodes.empty() &&
                t.CheckRules.empty() && t.Views.empty() && t.ChangeTypes.empty());
    EXPECT_EQ(t.crs, "EOV");
    EXPECT_EQ(t.angleUnit, "deg");
    EXPECT_EQ(t.angleOrigin, "east");
    EXPECT_EQ(t.angleDir, "ccw");
    EXPECT_EQ(t.refScale, 1000);
    EXPECT_EQ(t.mapScale, 1000);
    // Rows are matched to label kinds by position, so they must follow the order of the enum
    // values.
    const TPointLabelDef expected[] = {{true, 0, 9, 0, 0},
                                       {false, 0x0000C0, 8, 0, 0},
                                       {false, 0xC00000, 8, 0, 2},
                                       {false, 0x006000, 8, 0, 0},
                                       {true, -1, 7, 0, 0}};
    for (int k = 0; k < PointLabelKindCount; ++k) EXPECT_EQ(t.PointLabels[k], expected[k]) << k;
    EXPECT_EQ(t.OrthoDim.arrowLayer, -1);
    EXPECT_EQ(t.OrthoDim.footLayer, -1);
    EXPECT_EQ(t.OrthoDim.prec, 2);
    EXPECT_EQ(t.OrthoDim.offset, 1.5);
    EXPECT_EQ(t.OrthoDim.overrun, 3.0);
    EXPECT_EQ(t.ChangeView.newLineWidth, 0.5);
    EXPECT_TRUE(t.ChangeView.newTextBold && t.ChangeView.drawCeasedLines && t.ChangeView.ceasedTextStrike);
    EXPECT_EQ(t.ChangeView.ceasedTextLayer, -1);
    EXPECT_EQ(t.ChangeView.newPointColor, -1);

    // The constructor's layer defaults differ from the reader's in fillColor, export and labelDx.
    TLayerDef l;
    EXPECT_EQ(l.lineType, "folytonos");
    EXPECT_EQ(l.lineWidth, 0.18);
    EXPECT_EQ(l.fillColor, 0);
    EXPECT_EQ(l.export_, "");
    EXPECT_EQ(l.labelDx, 0);
    EXPECT_EQ(l.fillPrintColor, -1);
    EXPECT_EQ(l.vertexLayer, -1);
    EXPECT_TRUE(l.print && l.fillPrint && l.labelShow && l.visible && !l.locked);
    TCheckRule r;
    EXPECT_EQ(r.layers, "*");
    EXPECT_TRUE(r.severity && r.enabled);
    EXPECT_EQ(TViewDef().layers, "*");

    // Changes a list, a plain string, a setting and a label flag, so that SetDefaults has to clear
    // or restore each sort of member.
    Add(t.Layers)->no = 1;
    t.name = "x";
    t.angleUnit = "gon";
    t.PointLabels[plZ].show = true;
    t.SetDefaults();
    EXPECT_TRUE(t.Layers.empty());
    EXPECT_EQ(t.name, "");
    EXPECT_EQ(t.angleUnit, "deg");
    EXPECT_FALSE(t.PointLabels[plZ].show);
}

TEST(Template, LookupsAreExactAndFirstMatchWins) {
    TTemplate t;
    // Two layers share number 21 and the earlier one must be found. The duplicate still takes a
    // place, so layer 30 has index 2.
    TLayerDef* first = Add(t.Layers);
    first->no = 21;
    Add(t.Layers)->no = 21;
    Add(t.Layers)->no = 30;
    EXPECT_EQ(t.LayerByNo(21), first);
    EXPECT_EQ(t.LayerIndexByNo(30), 2);
    EXPECT_EQ(t.LayerByNo(99), nullptr);
    EXPECT_EQ(t.LayerIndexByNo(99), -1);

    // Ids of styles, line types, hatches, code lists and tables are case sensitive, unlike the
    // change types and fields further down.
    Add(t.TextStyles)->id = "Alap";
    Add(t.LineTypes)->id = "Kerites";
    Add(t.Hatches)->id = "Racs";
    Add(t.CodeLists)->id = "Muvag";
    TTableDef* table = Add(t.Tables);
    table->id = "Reszlet";
    EXPECT_NE(t.TextStyleById("Alap"), nullptr);
    EXPECT_EQ(t.TextStyleById("alap"), nullptr);
    EXPECT_EQ(t.LineTypeByName("kerites"), nullptr);
    EXPECT_EQ(t.HatchByName("racs"), nullptr);
    EXPECT_EQ(t.CodeListByName("muvag"), nullptr);
    EXPECT_EQ(t.TableByName("reszlet"), nullptr);
    EXPECT_EQ(t.TableByName("Reszlet"), table);

    TChangeTypeDef* ct = Add(t.ChangeTypes);
    ct->id = "UI_TELEK";
    Add(t.ChangeTypes)->id = "ui_telek";
    // Both entries match when case is ignored, so this also proves that the first one wins.
    EXPECT_EQ(t.ChangeTypeByName("Ui_Telek"), ct);
    EXPECT_EQ(t.ChangeTypeByName("UI_TELEKX"), nullptr);

    Add(table->Fields)->name = "HRSZ";
    TFieldDef* objFels = Add(table->Fields);
    objFels->name = "OBJ_FELS";
    EXPECT_EQ(table->FieldByName("obj_fels"), objFels);
    EXPECT_EQ(table->IndexOfField("obj_fels"), 1);
    EXPECT_EQ(table->FieldByName("OBJ"), nullptr);

    // Id and code are separate keys: the symbol with id "1005" and code "1006" must not be found
    // by the other key's value.
    TSymbol* a = Add(t.Symbols);
    a->id = "nyil";
    a->code = "";
    TSymbol* b = Add(t.Symbols);
    b->id = "1005";
    b->code = "1006";
    EXPECT_EQ(t.SymbolById("nyil"), a);
    EXPECT_EQ(t.SymbolById("1006"), nullptr);
    EXPECT_EQ(t.SymbolWithCode("1006"), b);
    EXPECT_EQ(t.SymbolWithCode("1005"), nullptr);
    EXPECT_EQ(t.SymbolWithCode(""), nullptr); // even though a symbol has an empty code
}

TEST(Template, LookupScopeAnswersAsTheListsDo) {
    // Numbers close together and far apart take different indexes; duplicates keep the first.
    for (const std::vector<int32_t>& nos :
         {std::vector<int32_t>{21, 21, 30, -4}, std::vector<int32_t>{5, 2000000000, 5, -2000000000}}) {
        TTemplate t;
        for (int32_t no : nos) Add(t.Layers)->no = no;
        for (const char* id : {"Reszlet", "Foldreszlet", "Reszlet"}) Add(t.Tables)->id = id;
        std::vector<int32_t> asked = nos;
        // Adds numbers that no layer has: 0 and 22 fall inside the range of the close set, while
        // the two extremes lie outside both sets and would expose overflow in index arithmetic.
        asked.insert(asked.end(), {0, 22, 99, INT32_MIN, INT32_MAX});
        // Answers taken before a scope opens are the reference for those given inside it.
        std::vector<int32_t> without;
        for (int32_t no : asked) without.push_back(t.LayerIndexByNo(no));
        const TTableDef* reszlet = t.TableByName("Reszlet");
        {
            // Scopes may nest, and the end of the inner one must not drop what the outer one still
            // uses.
            const TTemplate::TLookupScope outer(t);
            { const TTemplate::TLookupScope inner(t); }
            // Still held by the outer scope.
            for (size_t i = 0; i < asked.size(); ++i)
                EXPECT_EQ(t.LayerIndexByNo(asked[i]), without[i]) << asked[i];
            EXPECT_EQ(t.LayerByNo(nos[0]), t.Layers[0].get());
            EXPECT_EQ(t.TableByName("Reszlet"), reszlet);
            EXPECT_EQ(t.TableByName("reszlet"), nullptr);
            EXPECT_EQ(t.TableByName("Foldreszlet"), t.Tables[1].get());
        }
        // Ended: the lists are read again.
        t.Layers[0]->no = 77;
        // Number 77 was assigned after the scope closed, so an index left over from it would miss
        // this layer.
        EXPECT_EQ(t.LayerIndexByNo(77), 0);
    }
    // A scope over empty lists must work too, and an empty name finds nothing.
    TTemplate empty;
    const TTemplate::TLookupScope scope(empty);
    EXPECT_EQ(empty.LayerByNo(1), nullptr);
    EXPECT_EQ(empty.TableByName(""), nullptr);
}

TEST(Template, CheckRuleIdsBecomeUniqueAndPositive) {
    // The first holder of a positive number keeps it; zero, negative and repeated numbers are
    // replaced in list order, counting up from the largest. With 0, 5, 5, -2 the largest is 5, so
    // the replacements are 6, 7 and 8. When INT32_MAX is already taken there is no room above, and
    // the lowest free numbers, 1 and 2, are used.
    struct Case {
        std::vector<int32_t> in, out;
    } cases[] = {
        {{0, 5, 5, -2}, {6, 5, 7, 8}},
        {{1, 2, 3}, {1, 2, 3}},
        {{3, 0, 1}, {3, 4, 1}},
        {{INT32_MAX, 0, INT32_MAX}, {INT32_MAX, 1, 2}},
    };
    for (const Case& c : cases) {
        TOwnedList<TCheckRule> rules;
        for (int32_t no : c.in) Add(rules)->no = no;
        AssignCheckRuleIds(rules);
        std::vector<int32_t> got;
        for (const auto& r : rules) got.push_back(r->no);
        EXPECT_EQ(got, c.out);
    }
    // The comparison is case sensitive: "Gap" falls through to the general key.
    EXPECT_STREQ(CheckRuleTolKey("gap"), "tolw");
    EXPECT_STREQ(CheckRuleTolKey("overlap"), "tolw");
    EXPECT_STREQ(CheckRuleTolKey("Gap"), "tol");
}

TEST(Template, PointLabelsOfLayers) {
    TTemplate t;
    TLayerDef layer;
    // Writes one digit per label kind in enum order, so a single string compares the whole set. It
    // captures by reference and therefore sees later changes to the layer and template.
    auto shown = [&] {
        std::string s;
        for (int k = 0; k < PointLabelKindCount; ++k)
            s += t.PointLabelEnabled(&layer, static_cast<TPointLabelKind>(k)) ? '1' : '0';
        return s;
    };
    EXPECT_EQ(shown(), "10001"); // the template's defaults
    // Names are trimmed and matched without regard to case, and a list on the layer replaces the
    // template's defaults instead of adding to them.
    layer.pointLabels = " Code , Z ";
    EXPECT_EQ(shown(), "01100");
    layer.pointLabels = "none";
    EXPECT_EQ(shown(), "00000");
    // "codes" must not pass for "code"; the unknown word is skipped and the other two names still
    // apply.
    layer.pointLabels = "no,circle,codes";
    EXPECT_EQ(shown(), "10001");
    // Blank text means the layer has no choice of its own, so the template decides, including the
    // flag changed on the next line. A null layer is treated alike.
    layer.pointLabels = "  ";
    t.PointLabels[plDesc].show = true;
    EXPECT_EQ(shown(), "10011");
    EXPECT_TRUE(t.PointLabelEnabled(nullptr, plDesc));

    TTemplate fresh;
    // A set equal to the template's defaults is written as empty text, which reads back as "use
    // the defaults". An empty set therefore needs the explicit word "none".
    EXPECT_EQ(fresh.PointLabelsText(PointLabelBit(plNo) | PointLabelBit(plCircle)), "");
    EXPECT_EQ(fresh.PointLabelsText(0), "none");
    EXPECT_EQ(fresh.PointLabelsText(PointLabelBit(plCode)), "code");
    EXPECT_EQ(fresh.PointLabelsText(PointLabelBit(plNo) | PointLabelBit(plZ) | PointLabelBit(plCircle)),
              "no,z,circle");
    EXPECT_STREQ(PointLabelKindName(plCircle), "Nullkör");
}

TEST(Template, StyleRuleValues) {
    struct Case {
        const char* value;
        const char* pattern;
        bool match;
    } cases[] = {
        {"125", "12*, 30", true}, {"12", "12*, 30", true}, {"30", "12*, 30", true}, {"1", "12*, 30", false},
        {"31", "12*, 30", false}, {"abc", "ABC", false},   {"abc", "abc", true},    {"", "*", true},
        {"x", "*", true},         {"a", "b", false},       {"b", " a ,, b ", true}, {"", "", true},
        {"", "a,", false},        {"a*", "a*", true},
    };
    // A pattern is a comma-separated list of trimmed alternatives, compared with case. A trailing
    // star matches any ending, even an empty one, so "12" fits "12*". Blank entries in a list are
    // skipped, which is why an empty value fails against "a,", yet it does match a wholly empty
    // pattern.
    for (const Case& c : cases)
        EXPECT_EQ(StyleRuleValueMatches(c.value, c.pattern), c.match) << c.value << " / " << c.pattern;
}

TEST(Template, PointNumberRulesNormalise) {
    // Kind 0 is blank, 1 a dash, 2 literal text, 3 counts from min and 4 from max. A bare min or
    // max gets step 1, "max 0" also ends with 1, and "min -2" ends with 0. The step of 9000000000
    // needs more than 32 bits.
    struct Case {
        const char* in;
        const char* out;
        int32_t kind;
    } cases[] = {
        {"", "", 0},
        {"  ", "", 0},
        {"-", "-", 1},
        {"Szabad", "min + 1", 3},
        {"min", "min + 1", 3},
        {"MAX+3", "max + 3", 4},
        {"max+ 5", "max + 5", 4},
        {"max 0", "max + 1", 4},
        {"min -2", "min + 0", 3},
        {"min + 9000000000", "min + 9000000000", 3},
        {"maxx", "max + 1", 4},
        {" A12 ", "A12", 2},
    };
    // Parsing and formatting run together, so the table fixes the normalised text as well as the
    // kind.
    for (const Case& c : cases) {
        TPointNoRule r = ParsePointNoRule(c.in);
        EXPECT_EQ(r.kind, c.kind) << c.in;
        EXPECT_EQ(FormatPointNoRule(r), c.out) << c.in;
    }
}

TEST(Template, AngleConventions) {
    TTemplate t;
    // Results are wrapped into the range from 0 up to but excluding 360, so -30 becomes 330.
    EXPECT_DOUBLE_EQ(TemplateAngleToMath(t, -30), 330);
    EXPECT_DOUBLE_EQ(TemplateAngleToMath(t, 720), 0);
    // Output in degrees is rounded, and a value that rounds up to a full turn must wrap to 0.
    EXPECT_DOUBLE_EQ(MathAngleToTemplate(t, 359.99999), 0);
    // Adding 360 to so small a negative gives exactly 360 in double arithmetic, so one wrap by
    // addition is not enough.
    EXPECT_LT(TemplateAngleToMath(t, -1e-15), 360);
    // A full turn is 400 gon, so 100 gon clockwise from north is 90 degrees and points east, which
    // is 0 in the mathematical sense.
    t.angleUnit = "GON";
    t.angleOrigin = "north";
    t.angleDir = "cw";
    EXPECT_NEAR(TemplateAngleToMath(t, 100), 0, 1e-12);
    EXPECT_NEAR(TemplateAngleToMath(t, 0), 90, 1e-12);
    EXPECT_NEAR(MathAngleToTemplate(t, 0), 100, 1e-12);
    EXPECT_NEAR(MathAngleToTemplate(t, 90), 0, 1e-12);
    t.angleUnit = "rad";
    t.angleOrigin = "east";
    t.angleDir = "ccw";
    EXPECT_NEAR(TemplateAngleToMath(t, 3.141592653589793), 180, 1e-9);
    // The tight tolerance shows that radians are not rounded as coarsely as degrees: 270 degrees
    // is 1.5 times pi.
    EXPECT_NEAR(MathAngleToTemplate(t, 270), 4.71238898038469, 1e-12);
}

TEST(Template, KeywordsAndNames) {
    // Keywords are read without regard to case, and unmatched text gives a fallback value instead
    // of an error, as "soha" gives awCreate.
    EXPECT_EQ(ParseFieldType("NonNegativeInteger"), ftNonNegInt);
    EXPECT_EQ(ParseFieldType("text"), ftString);
    EXPECT_EQ(ParseLayerGeom("POLYGON"), lgPolygon);
    EXPECT_EQ(ParseLayerGeom(""), lgAny);
    EXPECT_EQ(ParseAutoWhen("Ref"), awRef);
    EXPECT_EQ(ParseAutoWhen("soha"), awCreate);
    EXPECT_EQ(ParseFillMode("Hatch"), fmHatch);
    EXPECT_EQ(ParseFillMode("solid"), fmNone);
    EXPECT_STREQ(FieldTypeName(ftPosInt), "positiveInteger");
    EXPECT_STREQ(LayerGeomName(lgSymbol), "symbol");
    TLayerDef l;
    l.no = 21;
    l.name = "Épület";
    // The three escaped bytes are an en dash in UTF-8. The space after them also ends the last hex
    // escape, which would otherwise absorb following hex digits.
    EXPECT_EQ(l.DisplayName(), "21 \xE2\x80\x93 Épület");
}
