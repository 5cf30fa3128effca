/*
 * Checks how a document reads and writes object fields and what it derives from them: styles,
 * symbols, labels, selection, rounding and the clean-up after an edit. A table may bind a field to
 * a property of a point, text or symbol; reads and writes then go to that property, otherwise to
 * the object's attribute list. The shared fixture sets up one table with such bindings, two
 * symbols and an angle convention, and the tests add layers with rules on top. Style, symbol and
 * label lookups go through the object's layer and test field values, so a bound property such as a
 * point's code can trigger a rule too.
 */
#include "model/uObjectFields.h"
#include "model/uMapDoc.h"

#include "model/uTemplate.h"
#include "support/DocBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// One table whose fields mirror every bindable property, plus a plain field.
struct TFieldsDoc : ::testing::Test {
    TMapDoc Doc;
    // Built from Doc, and members are initialised in order of declaration, so Doc has to stay
    // above it.
    TDocBuilder B{Doc};
    TTableDef* Tab = nullptr;

    void SetUp() override {
        TTableDef& t = B.Table("T");
        // An empty binding makes a plain attribute. ROSSZ differs from the valid "point.z" just by
        // its capital letter, to show that it isn't taken as a binding.
        for (auto [name, bind] : {std::pair{"HRSZ", ""},
                                  {"NO", "point.no"},
                                  {"KOD", "point.code"},
                                  {"LEIRAS", "point.desc"},
                                  {"MAG", "point.z"},
                                  {"JEL", "point.symbol"},
                                  {"SZOVEG", "text.text"},
                                  {"SZOG", "text.angle"},
                                  {"JKOD", "symbol.code"},
                                  {"JSZOG", "symbol.angle"},
                                  {"ROSSZ", "point.Z"}})
            TDocBuilder::Field(t, name, bind);
        Tab = &t;
        // Id and code differ on purpose: objects store the id, while fields show and accept the
        // code.
        for (auto [id, code] : {std::pair{"s1", "101"}, {"s2", "102"}}) {
            auto s = std::make_unique<TSymbol>();
            s->id = id;
            s->code = code;
            Doc.Template->Symbols.push_back(std::move(s));
        }
        // Entities store degrees counter-clockwise from east, while fields here show gon clockwise
        // from north. As 400 gon make a circle, stored = 90 - gon * 0.9: 100 gon gives 0, 50 gives
        // 45, and 300 gives -180, which is stored as 180.
        Doc.Template->angleUnit = "gon";
        Doc.Template->angleOrigin = "north";
        Doc.Template->angleDir = "cw";
    }

    // Naming the table on the object makes the bindings apply whatever its layer is.
    TMapObject* Add(TObjKind kind) {
        auto o = CreateByKind(kind);
        o->Table = "T";
        return Doc.AddObject(std::move(o));
    }
};

} // namespace

// Runs a table of cases, each on a new object: prepare it, write the field if there is a value,
// read the field back, then look at the member behind it. The last step matters because a value
// wrongly kept as an attribute would often read back just the same.
TEST_F(TFieldsDoc, PseudoFieldsReadAndWriteTheObject) {
    struct TCase {
        const char* what;
        TObjKind kind;
        // Called without a test, so a case with nothing to prepare must pass none; an empty
        // std::function would throw. The check below may be null.
        std::function<void(TMapObject&)> before; // state before the write
        const char* field;
        const char* write; // nullptr: read only
        const char* read;  // the field's value afterwards
        std::function<void(const TMapObject&)> check;
    };
    // These casts aren't checked at run time, so a case may use just the helper that fits its
    // kind.
    auto pt = [](const TMapObject& o) -> const TMapPoint& { return static_cast<const TMapPoint&>(o); };
    auto tx = [](const TMapObject& o) -> const TTextEnt& { return static_cast<const TTextEnt&>(o); };
    auto sy = [](const TMapObject& o) -> const TSymbolEnt& { return static_cast<const TSymbolEnt&>(o); };
    auto none = [](TMapObject&) {};
    // An unknown symbol code has two outcomes: a point may go without a symbol, so its Sym is
    // emptied, while a placed symbol keeps the one it had. Text that is no number clears a height
    // but sets an angle to 0 gon, which is stored as 90 degrees.
    const TCase cases[] = {
        {"height unset reads empty", okPoint, none, "MAG", nullptr, "", nullptr},
        {"height with decimal comma", okPoint, none, "MAG", "12,5", "12.5",
         [&](const TMapObject& o) {
             EXPECT_TRUE(pt(o).HasZ);
             EXPECT_DOUBLE_EQ(pt(o).Z, 12.5);
         }},
        {"height keeps three decimals", okPoint, none, "MAG", "101.23456", "101.235", nullptr},
        {"height that is no number", okPoint,
         [](TMapObject& o) {
             auto& p = static_cast<TMapPoint&>(o);
             // Starts with a valid height, so the case shows that bad input removes it and doesn't
             // just fail to set one.
             p.Z = 7;
             p.HasZ = true;
         },
         "MAG", "magas", "",
         [&](const TMapObject& o) {
             EXPECT_FALSE(pt(o).HasZ);
             EXPECT_EQ(pt(o).Z, 0);
         }},
        {"number", okPoint, none, "NO", "1234/5", "1234/5",
         [&](const TMapObject& o) { EXPECT_EQ(pt(o).No, "1234/5"); }},
        {"code", okPoint, none, "KOD", "VK", "VK", [&](const TMapObject& o) { EXPECT_EQ(pt(o).Code, "VK"); }},
        {"description", okPoint, none, "LEIRAS", "sarok", "sarok",
         [&](const TMapObject& o) { EXPECT_EQ(pt(o).Desc, "sarok"); }},
        {"point symbol by trimmed code", okPoint, none, "JEL", " 102 ", "102",
         [&](const TMapObject& o) { EXPECT_EQ(pt(o).Sym, "s2"); }},
        {"unknown code empties the point symbol", okPoint,
         [](TMapObject& o) { static_cast<TMapPoint&>(o).Sym = "s1"; }, "JEL", "999", "",
         [&](const TMapObject& o) { EXPECT_EQ(pt(o).Sym, ""); }},
        {"point symbol id without template symbol reads empty", okPoint,
         [](TMapObject& o) { static_cast<TMapPoint&>(o).Sym = "gone"; }, "JEL", nullptr, "", nullptr},
        {"unknown code keeps the placed symbol", okSymbol,
         [](TMapObject& o) { static_cast<TSymbolEnt&>(o).Sym = "s2"; }, "JKOD", "999", "102",
         [&](const TMapObject& o) { EXPECT_EQ(sy(o).Sym, "s2"); }},
        {"placed symbol by code", okSymbol, none, "JKOD", "101", "101",
         [&](const TMapObject& o) { EXPECT_EQ(sy(o).Sym, "s1"); }},
        {"text east reads 100 gon clockwise from north", okText, none, "SZOG", nullptr, "100", nullptr},
        {"text angle 100 gon stores east", okText, none, "SZOG", "100", "100",
         [&](const TMapObject& o) { EXPECT_NEAR(tx(o).Angle, 0, 1e-9); }},
        {"text angle 50 gon", okText, none, "SZOG", "50", "50",
         [&](const TMapObject& o) { EXPECT_NEAR(tx(o).Angle, 45, 1e-9); }},
        {"text angle that is no number reads as 0 gon", okText, none, "SZOG", "x", "0",
         [&](const TMapObject& o) { EXPECT_NEAR(tx(o).Angle, 90, 1e-9); }},
        {"symbol angle", okSymbol, none, "JSZOG", "300", "300",
         [&](const TMapObject& o) { EXPECT_NEAR(sy(o).Angle, 180, 1e-9); }},
        {"text", okText, none, "SZOVEG", "Kossuth u.", "Kossuth u.",
         [&](const TMapObject& o) { EXPECT_EQ(tx(o).Text, "Kossuth u."); }},
        // A binding on another class, or a name that is no binding, is a plain attribute.
        {"point binding on a text", okText, none, "MAG", "12,5", "12,5",
         [](const TMapObject& o) { EXPECT_EQ(o.GetAttrValue("MAG"), "12,5"); }},
        {"text binding on a point", okPoint, none, "SZOVEG", "a", "a",
         [&](const TMapObject& o) { EXPECT_EQ(o.GetAttrValue("SZOVEG"), "a"); }},
        {"binding names are case-sensitive", okPoint, none, "ROSSZ", "5", "5",
         [&](const TMapObject& o) {
             // The value must not reach the height, even though "point.Z" differs from a real
             // binding in one letter.
             EXPECT_FALSE(pt(o).HasZ);
             EXPECT_EQ(o.GetAttrValue("ROSSZ"), "5");
         }},
        {"field names ignore case", okPoint, none, "mag", "3", "3",
         [&](const TMapObject& o) { EXPECT_TRUE(pt(o).HasZ); }},
        {"plain field", okPolygon, none, "HRSZ", "123/4", "123/4",
         [](const TMapObject& o) { EXPECT_EQ(o.GetAttrValue("HRSZ"), "123/4"); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        TMapObject* o = Add(c.kind);
        c.before(*o);
        if (c.write) Doc.SetFieldValue(o, c.field, c.write);
        EXPECT_EQ(Doc.GetFieldValue(o, c.field), c.read);
        if (c.check) c.check(*o);
    }
}

// The point names no table and its layer supplies none, so there is no binding to follow and "MAG"
// is an ordinary attribute name.
TEST_F(TFieldsDoc, ObjectWithoutTableStoresAttributes) {
    TMapObject* p = B.Point(0, 0);
    Doc.StoreFieldValue(p, "MAG", "4");
    EXPECT_FALSE(static_cast<TMapPoint*>(p)->HasZ);
    EXPECT_EQ(Doc.GetFieldValue(p, "MAG"), "4");
}

// Storing an equal value still counts as a change: the flag is set and the counter rises by
// exactly one.
TEST_F(TFieldsDoc, StoreMarksModifiedEvenWithoutChange) {
    TMapObject* o = Add(okPolygon);
    o->SetAttrValue("HRSZ", "1");
    Doc.SetModified(false);
    const int32_t counter = Doc.ChangeCounter;
    Doc.StoreFieldValue(o, "HRSZ", "1");
    EXPECT_TRUE(Doc.Modified);
    EXPECT_EQ(Doc.ChangeCounter, counter + 1);
}

// A table named on the object takes precedence over the layer's. If that name is unknown the
// result is null, without falling back to the layer: on layer 5 an empty name gives EPULET, but
// HIANYZIK gives nothing. Table ids are case-sensitive, so "t" doesn't find "T", unlike field
// names.
TEST_F(TFieldsDoc, TableOfFollowsObjectThenLayer) {
    B.Table("EPULET");
    B.Layer(5, "EPULET");
    B.Layer(6, "NINCS");
    struct {
        int32_t layer;
        const char* table;
        const char* expected; // nullptr: no table
    } cases[] = {{5, "", "EPULET"}, {5, "T", "T"},    {5, "HIANYZIK", nullptr},
                 {5, "t", nullptr}, {6, "", nullptr}, {7, "", nullptr}};
    for (auto& c : cases) {
        // Never added to the document; the lookup manages with the object's own layer and table
        // name.
        auto o = std::make_unique<TMapPoint>();
        o->Layer = c.layer;
        o->Table = c.table;
        const TTableDef* t = Doc.TableOf(o.get());
        SCOPED_TRACE(std::to_string(c.layer) + " " + c.table);
        if (c.expected) {
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(t->id, c.expected);
        } else {
            EXPECT_EQ(t, nullptr);
        }
    }
}

// The setters must reach the members through the bound fields, leaving no attribute behind. For a
// point without a table there is no such field, so the code is written straight to the member and
// the field name comes back empty.
TEST_F(TFieldsDoc, PointPropertiesGoThroughTheirFields) {
    TMapPoint* p = static_cast<TMapPoint*>(Add(okPoint));
    EXPECT_EQ(Doc.PointCodeFieldName(p), "KOD");
    Doc.SetPointCode(p, "VK");
    Doc.SetPointNo(p, "17");
    Doc.SetPointDesc(p, "csap");
    EXPECT_EQ(p->Code, "VK");
    EXPECT_EQ(p->No, "17");
    EXPECT_EQ(p->Desc, "csap");
    EXPECT_TRUE(p->Attrs.Empty());

    TMapPoint* bare = B.Point(0, 0);
    Doc.SetModified(false);
    Doc.SetPointCode(bare, "X");
    EXPECT_EQ(bare->Code, "X");
    EXPECT_TRUE(Doc.Modified);
    EXPECT_EQ(Doc.PointCodeFieldName(bare), "");
}

TEST_F(TFieldsDoc, PointCodeAttributesMoveIntoThePoint) {
    TMapPoint* empty = static_cast<TMapPoint*>(Add(okPoint));
    // Adds raw name=value entries, going round the bindings, to imitate a point whose code and
    // description are still held as attributes.
    empty->Attrs.Add("kod=VK");
    empty->Attrs.Add("LEIRAS=sarok");
    empty->Attrs.Add("HRSZ=12");
    TMapPoint* coded = static_cast<TMapPoint*>(Add(okPoint));
    // A code already in the member wins over the attribute, and the attribute is removed all the
    // same.
    coded->Code = "OK";
    coded->Attrs.Add("KOD=regi");
    // The binding belongs to points, so a text keeps its KOD attribute.
    TMapObject* text = Add(okText);
    text->Attrs.Add("KOD=marad");

    Doc.MigratePointCodeAttrs();
    EXPECT_EQ(empty->Code, "VK");
    EXPECT_EQ(empty->Desc, "sarok");
    EXPECT_EQ(empty->Attrs.Count(), 1);
    EXPECT_EQ(empty->GetAttrValue("HRSZ"), "12");
    EXPECT_EQ(coded->Code, "OK");
    EXPECT_TRUE(coded->Attrs.Empty());
    EXPECT_EQ(text->GetAttrValue("KOD"), "marad");
}

TEST_F(TFieldsDoc, SelectionInListOrder) {
    // The starting value and multiplier of the 64-bit FNV-1a hash. It is applied to whole ids, not
    // to single bytes: for each selected object, xor with the id, then multiply. An empty
    // selection therefore gives the starting value itself.
    const uint64_t basis = 0xcbf29ce484222325ULL, prime = 0x100000001b3ULL;
    EXPECT_EQ(Doc.SelectionHash(), basis);
    TMapObject* a = B.Point(0, 0);
    TMapObject* b = B.Point(1, 0);
    TMapObject* c = B.Point(2, 0);
    // Selected in the order c, a, while the results below must follow the object list: a, c. The
    // hash depends on that order as well.
    c->SetSelected(true);
    a->SetSelected(true);
    EXPECT_EQ(Doc.SelectedObjects(), (TMapObjArray{a, c}));
    EXPECT_EQ(Doc.SelectedCount(), 2);
    EXPECT_EQ(Doc.SelectionHash(), ((basis ^ uint64_t(a->Id)) * prime ^ uint64_t(c->Id)) * prime);
    b->SetSelected(true);
    EXPECT_NE(Doc.SelectionHash(), ((basis ^ uint64_t(a->Id)) * prime ^ uint64_t(c->Id)) * prime);
    Doc.ClearSelection();
    EXPECT_EQ(Doc.SelectedCount(), 0);
    EXPECT_EQ(Doc.SelectionHash(), basis);
}

// Starts from the layer's own look and lets each matching rule overwrite the properties it sets,
// in rule order. Colours are written as "#RRGGBB" but resolved with red in the lowest byte, so
// "#FF0000" becomes 0x0000FF and "#102030" becomes 0x302010.
TEST_F(TFieldsDoc, StyleRulesApplyInOrder) {
    TLayerDef& l = B.Layer(3, "T");
    l.color = 0x123456;
    l.lineType = "szaggatott";
    l.lineWidth = 0.35;
    l.fill = fmNone;
    l.fillColor = 0x00FF00;
    l.fillTransparency = 30;
    // The star matches any ending: "125" fits, "130" and "99" don't.
    TStyleRule& first = TDocBuilder::Rule(l, "HRSZ", "12*");
    first.color = "#00FF00";
    first.lineWidth = 0.5;
    first.hatch = "ferde";
    first.symbol = "s1";
    // A comma-separated list matches any one of its values, with the spaces around them ignored.
    TStyleRule& second = TDocBuilder::Rule(l, "HRSZ", "125, 130");
    second.color = "#FF0000";
    second.fillColor = "#0000FF";
    TStyleRule& explicitNone = TDocBuilder::Rule(l, "KOD", "X");
    explicitNone.fill = "none";
    explicitNone.fillColor = "#102030";
    // Zero is a real setting here, not "unset": for "130" it must replace the layer's 30.
    TDocBuilder::Rule(l, "HRSZ", "130").fillTransparency = 0;

    TMapObject* o = Add(okPolygon);
    o->Layer = 3;
    TResolvedStyle s;

    o->SetAttrValue("HRSZ", "125"); // both rules: the later colour, the earlier width and hatch
    Doc.ResolvedStyleOf(s, o);
    EXPECT_EQ(s.Color, 0x0000FFu);
    EXPECT_EQ(s.LineType, "szaggatott");
    EXPECT_DOUBLE_EQ(s.LineWidth, 0.5);
    EXPECT_EQ(s.Hatch, "ferde");
    EXPECT_EQ(s.Symbol, "s1");
    EXPECT_EQ(s.FillKind, fmColor); // a fill colour alone turns the fill on
    EXPECT_EQ(s.FillColor, 0xFF0000u);
    EXPECT_EQ(s.FillTransparency, 30);

    o->SetAttrValue("HRSZ", "99"); // no rule: the layer itself
    // The same style object is used again, so the hatch, symbol and width left by the previous
    // call have to be reset.
    Doc.ResolvedStyleOf(s, o);
    EXPECT_EQ(s.Color, 0x123456u);
    EXPECT_DOUBLE_EQ(s.LineWidth, 0.35);
    EXPECT_EQ(s.FillKind, fmNone);
    EXPECT_EQ(s.FillColor, 0x00FF00u);
    EXPECT_EQ(s.Symbol, "");

    o->SetAttrValue("HRSZ", "130"); // the second rule by its list, then a transparency of 0
    Doc.ResolvedStyleOf(s, o);
    EXPECT_EQ(s.Color, 0x0000FFu);
    EXPECT_EQ(s.FillTransparency, 0);

    // A rule that names its fill keeps it even when it also sets a colour; the pseudo field is tested.
    o = Add(okPoint);
    o->Layer = 3;
    static_cast<TMapPoint*>(o)->Code = "X";
    Doc.ResolvedStyleOf(s, o);
    EXPECT_EQ(s.FillKind, fmNone);
    EXPECT_EQ(s.FillColor, 0x302010u);

    // Resolves from a bare field and value, with no object. Rules on that field are tested, its
    // name compared without regard to case; with "KOD" the value "125" meets no rule, so the hatch
    // is empty.
    Doc.ResolvedStyleForValue(s, &l, "hrsz", "125");
    EXPECT_EQ(s.FillKind, fmColor);
    EXPECT_EQ(s.Hatch, "ferde");
    Doc.ResolvedStyleForValue(s, &l, "KOD", "125");
    EXPECT_EQ(s.Hatch, "");

    // Without a layer the built-in look is returned: black, 0.18 wide, no fill.
    Doc.ResolvedStyleForValue(s, nullptr, "HRSZ", "125");
    EXPECT_EQ(s.Color, 0u);
    EXPECT_EQ(s.LineType, "");
    EXPECT_DOUBLE_EQ(s.LineWidth, 0.18);
    EXPECT_EQ(s.FillKind, fmNone);
    EXPECT_EQ(s.FillColor, 0xC0C0C0u);
}

TEST_F(TFieldsDoc, SymbolOfPrefersTheRuleSymbol) {
    TLayerDef& l = B.Layer(4, "T");
    // A rule's symbol replaces the point's own if the template has it. Code "A" gives s2; "B"
    // names a missing symbol and "C" has no rule, so both fall back to s1.
    TDocBuilder::Rule(l, "KOD", "A").symbol = "s2";
    TDocBuilder::Rule(l, "KOD", "B").symbol = "nincs";
    auto* p = static_cast<TMapPoint*>(Add(okPoint));
    p->Layer = 4;
    p->Sym = "s1";
    for (auto [code, expected] : {std::pair{"A", "s2"}, {"B", "s1"}, {"C", "s1"}}) {
        p->Code = code;
        ASSERT_NE(Doc.SymbolOf(p), nullptr);
        EXPECT_EQ(Doc.SymbolOf(p)->id, expected) << code;
    }
    auto* s = static_cast<TSymbolEnt*>(Add(okSymbol));
    s->Layer = 4;
    s->Sym = "s2";
    EXPECT_EQ(Doc.SymbolOf(s)->id, "s2");
    // A text has no symbol, so the result is null.
    EXPECT_EQ(Doc.SymbolOf(Add(okText)), nullptr);
}

TEST_F(TFieldsDoc, EffectiveTextStyle) {
    for (auto [id, font, height] :
         {std::tuple{"nagy", "Times", 4.0}, {"kicsi", "Courier", 1.5}, {"reteg", "Tahoma", 2.5}}) {
        auto ts = std::make_unique<TTextStyle>();
        ts->id = id;
        ts->font = font;
        ts->height = height;
        ts->bold = true;
        Doc.Template->TextStyles.push_back(std::move(ts));
    }
    TLayerDef& l = B.Layer(8, "T");
    l.textStyle = "reteg";
    // For "12" both the first and second rule match and the later one wins. For "13" the last
    // match names a style that doesn't exist, and the search goes on to the layer's style, not
    // back to "nagy".
    TDocBuilder::Rule(l, "HRSZ", "1*").textStyle = "nagy";
    TDocBuilder::Rule(l, "HRSZ", "12").textStyle = "kicsi";
    TDocBuilder::Rule(l, "HRSZ", "13").textStyle = "hianyzik";
    TDocBuilder::Rule(l, "HRSZ", "14").color = "#FF0000"; // no text style: not walked
    B.Layer(9);

    struct {
        const char* what;
        int32_t layer;
        const char* style;
        const char* hrsz;
        const char* expected;
    } cases[] = {
        {"own style wins over rules", 8, "kicsi", "1", "kicsi"},
        {"unknown own style falls to the rules", 8, "nincs", "1", "nagy"},
        {"later matching rule wins", 8, "", "12", "kicsi"},
        {"last rule naming no style falls back to the layer", 8, "", "13", "reteg"},
        {"rule without text style is not walked", 8, "", "14", "nagy"},
        {"no rule matches", 8, "", "2", "reteg"},
        {"layer without text style", 9, "", "1", ""},
        {"no layer", 99, "", "1", ""},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        TMapObject* o = Add(okText);
        o->Layer = c.layer;
        o->Style = c.style;
        o->SetAttrValue("HRSZ", c.hrsz);
        TTextStyle scratch;
        // Set beforehand to show that the whole scratch style is overwritten, even when the
        // built-in default is used.
        scratch.italic = true;
        TTextStyle& got = Doc.EffectiveTextStyle(o, scratch);
        // The result is the caller's own scratch object, so changing it leaves the template's
        // styles alone.
        EXPECT_EQ(&got, &scratch);
        EXPECT_EQ(got.id, c.expected);
        // An empty id marks the built-in default, used when neither the object, a rule nor the
        // layer yields a style.
        if (*c.expected == 0) {
            EXPECT_EQ(got.font, "Arial");
            EXPECT_DOUBLE_EQ(got.height, 2.0);
            EXPECT_FALSE(got.bold);
            EXPECT_FALSE(got.italic);
        }
    }

    TMapObject* o = Add(okText);
    o->Style = "nagy";
    o->TextFormat.Own = true;
    o->TextFormat.Italic = true; // the flags replace the style's, bold included
    TTextStyle s;
    Doc.EffectiveTextStyle(o, s);
    EXPECT_EQ(s.font, "Times");
    EXPECT_DOUBLE_EQ(s.height, 4.0);
    EXPECT_TRUE(s.italic);
    EXPECT_FALSE(s.bold);
    // Until now the own format had no font or height, so those came from the style; once given,
    // they override it, while the style's id stays.
    o->TextFormat.Font = "Verdana";
    o->TextFormat.Height = 3.2;
    Doc.EffectiveTextStyle(o, s);
    EXPECT_EQ(s.id, "nagy");
    EXPECT_EQ(s.font, "Verdana");
    EXPECT_DOUBLE_EQ(s.height, 3.2);
}

TEST_F(TFieldsDoc, LabelTextFromFieldOrCachedExpression) {
    TLayerDef& l = B.Layer(2, "T");
    TMapObject* parcel = Add(okPolygon);
    parcel->Layer = 2;
    parcel->SetAttrValue("HRSZ", "123/4");
    parcel->LabelText = "kiszámolt";
    auto* t = static_cast<TTextEnt*>(Add(okText));
    t->Layer = 2;
    t->Text = "szöveg";

    struct {
        const char* labelField;
        // A label field made up like a plain name is read as a field, so the unknown "HRSZ_2"
        // gives an empty text. Any other character, even a trailing space, makes it an expression,
        // and then the cached LabelText is used without being evaluated here. An empty label field
        // gives no label.
        const char* expected;
    } cases[] = {{"HRSZ", "123/4"},       {"hrsz", "123/4"},       {"HRSZ_2", ""}, {"Hrsz ", "kiszámolt"},
                 {"HRSZ+1", "kiszámolt"}, {"{HRSZ}", "kiszámolt"}, {"", ""}};
    std::string text;
    for (auto& c : cases) {
        l.labelField = c.labelField;
        Doc.LabelTextOf(text, parcel);
        EXPECT_EQ(text, c.expected) << c.labelField;
        // A text entity always shows its own content, whatever the layer's label field says.
        Doc.LabelTextOf(text, t);
        EXPECT_EQ(text, "szöveg");
    }
    l.labelField = "HRSZ";
    // Hides labels derived from fields, but not text entities.
    l.labelShow = false;
    Doc.ShownLabelTextOf(text, parcel);
    EXPECT_EQ(text, "");
    Doc.ShownLabelTextOf(text, t);
    EXPECT_EQ(text, "szöveg");
    // No layer 77 is defined, so there is no label field to follow and the old text must be
    // cleared.
    parcel->Layer = 77;
    Doc.LabelTextOf(text, parcel);
    EXPECT_EQ(text, "");
}

// A value halfway between two steps goes towards plus infinity, not away from zero: -2.5 becomes
// -2, and -0.125 with step 0.25 becomes 0. A step of zero or less returns the value unchanged.
TEST(RoundToStep, HalvesGoUp) {
    struct {
        double v, step, expected;
    } cases[] = {{0.125, 0.25, 0.25}, {-0.125, 0.25, 0}, {1.5, 1, 2},
                 {2.5, 1, 3},         {-2.5, 1, -2},     {650123.4566, 0.001, 650123.457},
                 {7.3, 0, 7.3},       {7.3, -1, 7.3}};
    for (auto& c : cases) EXPECT_NEAR(RoundToStep(c.v, c.step), c.expected, 1e-9) << c.v << " / " << c.step;
}

// Rounding a line moves its points by the step of the line's layer, not of the points' own layers.
// The shared point shows this: its X goes from 650010.36 to 650010.4 with the fine line, then to
// 650010 with the coarse one.
TEST_F(TFieldsDoc, RoundingFollowsTheProcessedObjectsLayer) {
    B.Layer(1).coordStep = 0.1;
    B.Layer(2).coordStep = 1;
    B.Layer(3);
    TMapPoint* a = B.Point(650000.04, 230000.26);
    TMapPoint* shared = B.Point(650010.36, 230000.74);
    TMapPoint* c = B.Point(650020.5, 230000.5);
    auto line = [&](int32_t layer, TIdArray ids) {
        auto l = std::make_unique<TPolyEnt>(okPolyline);
        l->Layer = layer;
        l->Rings = {std::move(ids)};
        return static_cast<TPolyEnt*>(Doc.AddObject(std::move(l)));
    };
    // The id 999 has no point and is simply passed over; the other two vertices are still rounded.
    TPolyEnt* fine = line(1, {a->Id, shared->Id, 999});
    TPolyEnt* coarse = line(2, {shared->Id, c->Id});
    TPolyEnt* free = line(3, {a->Id});

    Doc.SetModified(false);
    // Layer 3 has no step, so nothing moves, the call returns false and the document stays
    // unmodified.
    EXPECT_FALSE(Doc.RoundObjectCoordinates(free));
    EXPECT_FALSE(Doc.Modified);
    EXPECT_TRUE(Doc.RoundObjectCoordinates(fine));
    EXPECT_TRUE(Doc.Modified);
    EXPECT_NEAR(a->X, 650000.0, 1e-6);
    EXPECT_NEAR(a->Y, 230000.3, 1e-6);
    EXPECT_NEAR(shared->X, 650010.4, 1e-6);
    EXPECT_NEAR(shared->Y, 230000.7, 1e-6);
    EXPECT_FALSE(Doc.RoundObjectCoordinates(fine)); // already on the grid

    EXPECT_TRUE(Doc.RoundObjectCoordinates(coarse));
    EXPECT_EQ(shared->X, 650010.0);
    EXPECT_EQ(shared->Y, 230001.0);
    EXPECT_EQ(c->X, 650021.0);
    EXPECT_EQ(c->Y, 230001.0);
    EXPECT_NEAR(a->X, 650000.0, 1e-6); // not part of that line

    auto t = std::make_unique<TTextEnt>();
    t->Layer = 2;
    t->X = 10.4;
    t->Y = 20.6;
    // The anchor is given off-grid values so that rounding it by mistake would show.
    t->Flagged = true;
    t->FlagX = 1.23;
    t->FlagY = 4.56;
    auto* text = static_cast<TTextEnt*>(Doc.AddObject(std::move(t)));
    EXPECT_TRUE(Doc.RoundObjectCoordinates(text));
    EXPECT_EQ(text->X, 10.0);
    EXPECT_EQ(text->Y, 21.0);
    EXPECT_EQ(text->FlagX, 1.23); // the leader anchor stays
    EXPECT_EQ(text->FlagY, 4.56);

    // The point now has its own step of 0.1 and still belongs to the coarse line. In list order
    // 3.06 becomes 3.1 and then 3. Whole numbers also lie on the 0.1 grid, so the second run finds
    // nothing to do.
    c->Layer = 1;
    c->X = 3.06;
    EXPECT_TRUE(Doc.RoundAllCoordinates());
    EXPECT_EQ(c->X, 3.0); // the coarse line comes after the point in the list
    EXPECT_FALSE(Doc.RoundAllCoordinates());
}

// One call after an edit moves the bound attribute into the point's code, rounds 1.234 to 1.23 by
// the layer's step and gives an unnumbered point the next number, 58 after 57.
TEST_F(TFieldsDoc, AfterObjectChangedRepairsRoundsAndNumbers) {
    B.Layer(1).coordStep = 0.01;
    B.Point(0, 0)->No = "57";
    auto* p = static_cast<TMapPoint*>(Add(okPoint));
    p->Layer = 1;
    p->X = 1.234;
    p->Attrs.Add("KOD=VK");
    Doc.AfterObjectChanged(p, false);
    EXPECT_EQ(p->Code, "VK");
    EXPECT_TRUE(p->Attrs.Empty());
    EXPECT_NEAR(p->X, 1.23, 1e-9);
    EXPECT_EQ(p->No, "58");

    auto* unnumbered = static_cast<TMapPoint*>(Add(okPoint));
    // Passing true leaves the number empty; a number already present, such as "A1" below, is kept
    // with false as well.
    Doc.AfterObjectChanged(unnumbered, true);
    EXPECT_EQ(unnumbered->No, "");
    auto* numbered = static_cast<TMapPoint*>(Add(okPoint));
    numbered->No = "A1";
    Doc.AfterObjectChanged(numbered, false);
    EXPECT_EQ(numbered->No, "A1");

    for (int i = 0; i < 2; ++i) {
        auto tin = std::make_unique<TTinEnt>();
        // The name is trimmed before it is compared, so the second surface clashes with "Terep"
        // and gets the suffix "(2)".
        tin->Name = " Terep ";
        Doc.AfterObjectChanged(Doc.AddObject(std::move(tin)), false);
    }
    EXPECT_EQ(static_cast<TTinEnt*>(Doc.Objects[Doc.Objects.size() - 2].get())->Name, "Terep");
    EXPECT_EQ(static_cast<TTinEnt*>(Doc.Objects.back().get())->Name, "Terep (2)");
}
