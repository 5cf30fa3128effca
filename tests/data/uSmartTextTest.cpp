/*
 * Checks how placeholders in braces are filled in from the map objects found at a point. The
 * fixture builds a small map whose areas are known by construction, and the table of templates is
 * expanded at chosen spots on it, comparing the text, the failure count and the first failure's
 * message. The later tests go through the document instead: a refresh writes the texts into
 * labels, symbol elements and layer labels, and its return value tells whether anything changed,
 * so a second refresh in a row must return false.
 */
#include "data/uSmartText.h"

#include "model/uMapDoc.h"
#include "model/uTemplate.h"

#include <gtest/gtest.h>

namespace {

// Layer 20 (table P) holds two nested squares and a line, layer 21 one square; layer 1 points.
class SmartMap : public ::testing::Test {
protected:
    void SetUp() override {
        auto t = std::make_unique<TTableDef>();
        t->id = "T";
        for (const char* n : {"A", "B", "F"}) {
            auto f = std::make_unique<TFieldDef>();
            f->name = n;
            t->Fields.push_back(std::move(f));
        }
        doc.Template->Tables.push_back(std::move(t));
        auto p = std::make_unique<TTableDef>();
        p->id = "P";
        doc.Template->Tables.push_back(std::move(p));
        for (int32_t no : {1, 20, 21}) {
            auto l = std::make_unique<TLayerDef>();
            l->no = no;
            // Rect leaves the object's own table empty, so {P.$area} can reach the squares only
            // through the table of layer 20.
            if (no == 20) l->table = "P";
            doc.Template->Layers.push_back(std::move(l));
        }
        // The squares overlap on purpose. At (95, 95) both this one and the next cover the point,
        // and the smaller must win: 20 * 20 = 400, not 1000000.
        Rect(0, 0, 1000, 1000, 20);
        Rect(90, 90, 20, 20, 20);
        Rect(200, 200, 30, 41.15, 20); // 1234.5 m²
        Rect(300, 300, 10, 10, 21);
        // The line lies outside every square, so a point on it finds an object of layer 20 that
        // has no area.
        TIdArray line{Point(1500, 500)->Id, Point(1600, 500)->Id};
        auto l = std::make_unique<TPolyEnt>(okPolyline);
        l->Rings = {line};
        l->Layer = 20;
        doc.AddObject(std::move(l));
        Named = Point(100.123, 100.456);
        Named->No = "101";
    }

    TMapPoint* Point(double x, double y, int32_t layer = 1) {
        auto p = std::make_unique<TMapPoint>();
        p->X = x;
        p->Y = y;
        p->Layer = layer;
        return static_cast<TMapPoint*>(doc.AddObject(std::move(p)));
    }

    void Rect(double x, double y, double w, double h, int32_t layer) {
        TIdArray ring;
        for (TPt c : {TPt{x, y}, TPt{x, y + h}, TPt{x + w, y + h}, TPt{x + w, y}})
            ring.push_back(Point(c.X, c.Y, 1)->Id);
        auto poly = std::make_unique<TPolyEnt>(okPolygon);
        poly->Rings = {ring};
        poly->Layer = layer;
        doc.AddObject(std::move(poly));
    }

    std::string Expand(const std::string& tmpl, TPt at, TMapObject* given = nullptr) {
        // The lookup lives for one call, so nothing it gathers is carried over to a map changed
        // since. FirstFailure is not cleared here: a case expecting it empty right after a failing
        // one passes only if ExpandSmartText resets it.
        TSmartLookup lookup(&doc);
        int32_t failed = 0;
        std::string result = ExpandSmartText(&doc, tmpl, at, &lookup, given, failed, FirstFailure);
        Failed = failed;
        return result;
    }

    TMapDoc doc;
    TMapPoint* Named = nullptr;
    int32_t Failed = 0;
    std::string FirstFailure;
};

} // namespace

TEST_F(SmartMap, PlaceholdersSourcesAndLines) {
    // onPoint is about 1.4 mm from Named and onLine 3 mm off the line, so both need a search with
    // some tolerance. Note that $y gives the first coordinate: at inBig, {500, 900}, it is 500.00.
    const TPt onPoint{100.124, 100.457}, inSmall{95, 95}, inBig{500, 900}, onLine{1550, 500.003},
        in21{305, 305}, outside{5000, 5000}, inArea{210, 210};
    // A failed placeholder stays in the text as written, whereas an optional one, with '?',
    // vanishes without counting as a failure and takes its line along. In {21|20.$area:2} the
    // order of layers decides before size does: in21 gives 100.00 and inSmall, with nothing of
    // layer 21, falls back to 400.00. An unclosed brace is plain text, not a failure.
    struct {
        const char* Tmpl;
        TPt At;
        const char* Expected;
        int32_t Failed;
        const char* FirstFailure;
    } cases[] = {
        {"Y={$y:2}", onPoint, "Y=100.12", 0, ""},
        {"Y={$y:2}", inBig, "Y=500.00", 0, ""},
        {"{$name}", onPoint, "101", 0, ""},
        {"{$name}", inBig, "{$name}", 1, "{$name}: $name: nincs pont"},
        {"T={20.$area:0} m²", inSmall, "T=400 m²", 0, ""},
        {"{20.$area:2}", inArea, "1234.50", 0, ""},
        {"{20.$area:0}", TPt{990, 990}, "1000000", 0, ""},
        {"{20.$area:0}", onLine, "{20.$area:0}", 1, "{20.$area:0}: $area: nincs poligon"},
        {"{21|20.$area:2}", in21, "100.00", 0, ""},
        {"{21|20.$area:2}", inSmall, "400.00", 0, ""},
        {"{21|20.$area:2}", outside, "{21|20.$area:2}", 1,
         "{21|20.$area:2}: nincs 21 / 20 objektum a hivatkozási ponton"},
        {"{21.$area}", inSmall, "{21.$area}", 1,
         "{21.$area}: nincs 21. rétegbeli objektum a hivatkozási ponton"},
        {"{P.$area:0}", inSmall, "400", 0, ""},
        {"a\n({?21.$area:2} m²)\nb", inSmall, "a\nb", 0, ""},
        {"{?21}(x)", in21, "(x)", 0, ""},
        {"{?21}(x)", inSmall, "", 0, ""},
        {"{}", inBig, "{}", 1, "{}: üres helykitöltő"},
        {"{ 2 + 3 }", inBig, "5", 0, ""},
        {"{1/3:10}", inBig, "0.3333333333", 0, ""},
        {"{-0.001:2}", inBig, "0.00", 0, ""},
        {"{'}'}", inBig, "}", 0, ""},
        {"{a", inBig, "{a", 0, ""},
        {"{x:abc}", inBig, "{x:abc}", 1, "{x:abc}: ismeretlen mező: x"},
        {"{map('X')}\nkept", inBig, "kept", 0, ""},
        {"  {NULL} x {1}  ", inBig, "x 1", 0, ""},
        {"{$area}", inSmall, "{$area}", 1, "{$area}: $area: nincs poligon"},
    };
    for (auto& c : cases) {
        // Expand must come first, since it sets the Failed and FirstFailure that the next two
        // lines read.
        EXPECT_EQ(Expand(c.Tmpl, c.At), c.Expected) << c.Tmpl;
        EXPECT_EQ(Failed, c.Failed) << c.Tmpl;
        EXPECT_EQ(FirstFailure, c.FirstFailure) << c.Tmpl;
    }
}

TEST_F(SmartMap, NearestPointAndNumberedTies) {
    TMapPoint* bare = Point(700, 700);
    TMapPoint* numbered = Point(700.004, 700);
    numbered->No = "9";
    // Halfway between the two points the numbered one wins. At 699.999 the bare point is 1 mm away
    // and the other 5 mm, so there nearness outweighs the number. At 700.2 both are nearly 20 cm
    // off and neither is found, nor is the big square around them, as layer -1 with no table looks
    // for points.
    EXPECT_EQ(FindSmartObject(&doc, TPt{700.002, 700}, -1, ""), numbered);
    EXPECT_EQ(FindSmartObject(&doc, TPt{699.999, 700}, -1, ""), bare);
    EXPECT_EQ(FindSmartObject(&doc, TPt{700.2, 700}, -1, ""), nullptr);
    // Coordinates beyond any grid are still searched, and found.
    TMapPoint* far = Point(1e300, 0);
    EXPECT_EQ(FindSmartObject(&doc, TPt{1e300, 0}, -1, ""), far);
    EXPECT_EQ(FindSmartObject(&doc, TPt{1e300, 0}, 20, ""), nullptr);
}

TEST_F(SmartMap, RefreshLabelsReportsChangesOnce) {
    auto t = std::make_unique<TTextEnt>();
    t->X = 95;
    t->Y = 95;
    t->Tmpl = "T={20.$area:0}";
    auto flagged = std::make_unique<TTextEnt>();
    flagged->X = 0.5;
    flagged->Y = 0.5;
    // With a flag the reference point is FlagX, FlagY, here on Named. Expanded at the label's own
    // place, {$name} would find no point to name.
    flagged->Flagged = true;
    flagged->FlagX = 100.123;
    flagged->FlagY = 100.456;
    flagged->Tmpl = "{$name}";
    TTextEnt* a = static_cast<TTextEnt*>(doc.AddObject(std::move(t)));
    TTextEnt* b = static_cast<TTextEnt*>(doc.AddObject(std::move(flagged)));
    EXPECT_TRUE(RefreshSmartLabels(&doc));
    EXPECT_EQ(a->Text, "T=400");
    EXPECT_EQ(b->Text, "101");
    EXPECT_EQ(ExpandLabelSmartText(&doc, b), "101");
    EXPECT_FALSE(RefreshSmartLabels(&doc));
}

TEST_F(SmartMap, SymbolTextsAndLayerLabels) {
    auto sym = std::make_unique<TSymbol>();
    sym->id = "S";
    // Each text element yields one entry in RuleLabelTexts, in this order, even if it comes out
    // empty as the third does. H and Jel are attributes without a field in table T, and {JEL} must
    // find Jel despite the case.
    for (const char* text : {"{$name}", "{H}", "{?21.$area}", "{Jel}", "{JEL}", "{A}"}) {
        TSymElem e;
        e.kind = seText;
        e.text = text;
        sym->Elems.push_back(e);
    }
    doc.Template->Symbols.push_back(std::move(sym));
    TMapPoint* p = Point(800, 800);
    p->No = "55";
    p->Sym = "S";
    p->Table = "T";
    p->SetAttrValue("H", "h1");
    p->SetAttrValue("A", "a1");
    p->SetAttrValue("B", "b1");
    p->SetAttrValue("Jel", "j");

    EXPECT_TRUE(RefreshDerivedTexts(&doc));
    EXPECT_EQ(p->RuleLabelTexts, (std::vector<std::string>{"55", "h1", "", "j", "j", "a1"}));
    // A is left out because T has it as a field, and Jel is listed once although two elements use
    // it.
    EXPECT_EQ(CollectSmartAttrNames(&doc, p), (std::vector<std::string>{"H", "Jel"}));
    EXPECT_TRUE(SmartLabelUsesField(&doc, p, "jel"));
    EXPECT_FALSE(SmartLabelUsesField(&doc, p, "A"));
    EXPECT_FALSE(RefreshDerivedTexts(&doc));

    // A name that is neither a field nor an attribute empties only its own element.
    p->Attrs.Delete(p->Attrs.IndexOfName("H"));
    EXPECT_TRUE(RefreshDerivedTexts(&doc));
    EXPECT_EQ(p->RuleLabelTexts[0], "55");
    EXPECT_EQ(p->RuleLabelTexts[1], "");

    TLayerDef* layer = doc.Template->LayerByNo(1);
    // A bare field name leaves LabelText empty, while an expression or a template fills it. Both
    // the ¶ sign and a backslash followed by n become a line break, and an expression that cannot
    // be evaluated is shown as typed. The empty last row follows such a text, so it also proves
    // that an old label is cleared.
    struct {
        const char* LabelField;
        const char* Expected;
    } labels[] = {
        {"A", ""},
        {"A || '/' || B", "a1/b1"},
        {"{A}\xC2\xB6{$name}", "a1\n55"},
        {"{A}\\n{B}", "a1\nb1"},
        {"NOPE + 1", "NOPE + 1"},
        {"", ""},
    };
    for (auto& l : labels) {
        layer->labelField = l.LabelField;
        RefreshDerivedTexts(&doc);
        EXPECT_EQ(p->LabelText, l.Expected) << l.LabelField;
    }
}

TEST(SmartText, HelpAndArrays) {
    std::string h = SmartTextHelpText();
    EXPECT_EQ(std::count(h.begin(), h.end(), '\n'), 9);
    EXPECT_TRUE(SameStringArrays({"a", "b"}, {"a", "b"}));
    // A trailing empty string counts as a difference, so an element that turns empty is not
    // mistaken for one that is absent.
    EXPECT_FALSE(SameStringArrays({"a"}, {"a", ""}));
    EXPECT_TRUE(IsSmartText("x {a} y"));
    EXPECT_FALSE(IsSmartText("} {"));
}
