/*
 * Checks how an ITR drawing becomes a map document, without any stored sample drawing. Drawing()
 * fills a TItrWriter with records, TItrFile reads its bytes back, and BuildItrMap turns them into
 * a template and objects that are compared with literal numbers and names. The records refer to
 * each other by id, so one changed entry can shift counters, layer numbers and style names far
 * away from it. ImportItrFile, which takes a path, is tested separately with a cut file and with a
 * missing glyph file.
 */
#include "exchange/itr/uItrImport.h"

#include "exchange/dxf/uDxfFile.h"
#include "exchange/itr/uItrFile.h"
#include "model/uMapDoc.h"
#include "model/uText.h"
#include "support/ItrWriter.h"
#include "support/TestTempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Sets what the test labels share; leader, alignment, angle, bold and colour are added by the
// caller. Coordinates count thousandths of a map unit, so 5000 stands for 5. The layer is given by
// its id 1, which has the number 5 in the map.
TItrLabel Label(int64_t x, int64_t y, const std::string& text, int32_t type, double height) {
    TItrLabel t;
    t.X = x;
    t.Y = y;
    t.LayerId = 1;
    t.TextTypeId = type;
    t.Text = text;
    t.Height = height;
    return t;
}

// Mixes regular records with odd ones: repeated ids, zero lengths, references to nothing.
// DrawingBecomesAMap counts the records and finds objects by index, so a new or moved entry needs
// new expectations there.
TItrWriter Drawing() {
    TItrWriter w;
    // Times 1000 this is the reference scale: 0.5 gives 500.
    w.Scale = 0.5f;
    // The last three values are line type id, colour index and label type id: layer 1 gets
    // "Szaggatott", colour 1 and "Normál".
    w.Layers = {
        {1, 5, " Épület ", true, 2, 1, 1},  {2, 5, "Út", false, 0, 3, 0}, {3, 0, "", true, 0, 0, 0},
        {1, 8, "másodszor", true, 0, 0, 0}, // the same id again: only the first counts
        {9, 3, "üres", true, 0, 0, 0},      // no element uses it
    };
    w.LabelTypes = {{1, "Normál", "Arial CE", true, 1.23}, {2, "-", "CE", false, 0}};
    w.SymbolTypes = {
        {1, "Kerítés (drót) 2", "", "", 0, 1},
        {2, "Nyíl 4", "", "", 0, 1},
        {3, "Határkő", "JKDATB12 leírás", "", 0, 1},
        {4, "Ismeretlen", "", "", 0, 1},
        {5, "Jel", "", "G.FNT", 1, 10},
    };
    // Layers and lines refer to the id 2, not to the number 9. The number shows only in the name
    // of a type without one, as 7 does in "ITR 7".
    TItrLineType dashed{2, 9, "Szaggatott", 0.35, {}, {1, 2, 0, 0}};
    dashed.Pattern[0] = 2;
    dashed.Pattern[1] = 1;
    // Practically zero, so it must not become a third pattern element: only the 2 and the 1
    // remain, as a dash and a gap.
    dashed.Pattern[2] = 1e-12;
    TItrLineType unnamed{3, 7, "-", 0, {}, {3, 0, 0, 0}};
    w.LineTypes = {dashed, unnamed, {2, 1, "másik", 0, {}, {}}};
    // The entry with id 3 has a length of 4 and sits at 1, so the pattern of "ITR 7" becomes 1,
    // the symbol, then 3.
    w.LineTypeSymbols = {{1, 2, 3, 0, 0.5, 0.25, -180.5}, {2, 1, 0, 4, 1, 0, 0}, {3, 4, 0, 4, 1, 0, 0}};
    // Points are in metres, lines in thousandths: 650000.12 here and 650000120 below are the same
    // place. The layer id -1 matches no layer and sends the second point to "Pontok".
    w.Points = {{650000.12, 240000.34, 101.5, true, "12", 7, 1}, {650001, 240002, 0, false, "", 0, -1}};
    w.Lines = {
        {650000120, 240000340, 650010000, 240000000, 1, 2, 1},  // ends at the point: shares it
        {650010000, 240000000, 650010000, 240000000, 1, 0, 0},  // zero length
        {650010000, 240000000, 650020000, 240000000, 2, 3, 4},  // own colour and line type
        {650020000, 240000000, 650030000, 240000000, 77, 0, 0}, // unknown layer
    };
    w.Arcs = {
        {1000, 0, 0, 1000, 0, 0, 3, 0, 0, 1000, true},
        {1000, 0, 2000, 0, 0, 0, 3, 0, 0, 1000, false}, // both ends on one ray: a full turn
        {1000, 0, 0, 1000, 0, 0, 3, 0, 0, 0, false},    // no radius
    };
    // The height 1.234 is close enough to the type's 1.23 to keep the plain style name "Normál".
    // The text mixes \r and \r\n, and both have to end as a single \n.
    TItrLabel leader = Label(5000, 6000, "a\rb\r\nc", 1, 1.234);
    leader.LeaderKind = 2;
    leader.LeaderDx = -1000;
    leader.Align = 12;
    // In tenths of a degree: -900 is -90 degrees and arrives as 270.
    leader.Angle = -900;
    TItrLabel bold = Label(0, 0, "Félkövér", 1, 1.30);
    bold.Bold = true;
    bold.ColorIndex = 1; // the layer's own colour
    w.Labels = {leader, bold, Label(0, 0, "  \r\n", 1, 1), Label(0, 0, "x", 2, 0), Label(0, 0, "y", 99, 0)};
    // Type 4 is used twice, yet "Ismeretlen" may appear in the report only once. The 3600 of the
    // first symbol is a full turn and arrives as 0.
    w.Symbols = {{7000, 8000, 1, 1, 0, 3600}, {0, 0, 1, 2, 0, 0}, {0, 0, 1, 3, 0, 0},
                 {0, 0, 1, 4, 0, 0},          {0, 0, 1, 4, 0, 0}, {0, 0, 1, 5, 0, 0}};
    return w;
}

struct TBuilt {
    TMapDoc Doc;
    TItrImportResult Result;
};

// The file name is set by hand because bytes carry no path; its last part becomes the template's
// description. The reference template may be null.
void Build(TBuilt& b, const TItrWriter& w, const TTemplate* reference, const std::string& symbols) {
    TItrFile itr;
    itr.LoadFromBytes(w.Bytes());
    itr.FileName = "/x/rajz.ibn";
    BuildItrMap(b.Result, itr, b.Doc, reference, symbols);
}

// The font is "g.fnt" here and "G.FNT" in the drawing, so the lookup must ignore case. A stroke to
// 100 drawn at symbol size 10 has to end at x = 10.
const char* const GlyphXml = R"(<ItrSymbols version="1"><Font name="g.fnt">
<Glyph code="1" w="0" h="0"><Line pts="0 0 100 0"/></Glyph></Font></ItrSymbols>)";

// Its one symbol matches the first word of "JKDATB12 leírás". The code "5" shows that the symbol
// was copied, as one built by the import gets a code like "ITR1".
std::unique_ptr<TTemplate> Reference() {
    auto t = std::make_unique<TTemplate>();
    auto s = std::make_unique<TSymbol>();
    s->id = "JKDATB12";
    s->code = "5";
    s->Elems.push_back({});
    t->Symbols.push_back(std::move(s));
    return t;
}

TEST(ItrImport, DrawingBecomesAMap) {
    TempDir dir;
    WriteAll(dir.Path / "jelek.xml", GlyphXml);
    const auto ref = Reference();
    TBuilt b;
    b.Doc.Template->Symbols.push_back(std::make_unique<TSymbol>()); // replaced completely
    Build(b, Drawing(), ref.get(), (dir.Path / "jelek.xml").string());
    const TItrImportResult& r = b.Result;
    const TTemplate& t = *b.Doc.Template;
    EXPECT_EQ(t.name, "ITR import");
    EXPECT_EQ(t.description, "rajz.ibn");
    EXPECT_EQ(t.refScale, 500);
    EXPECT_TRUE(t.PointLabels[plNo].show);
    EXPECT_EQ(t.PointLabels[plCircle].maxScale, 250);
    EXPECT_FALSE(t.PointLabels[plZ].show);

    // Counters: points, lines, arcs, texts, symbols; technical points; layers, line types, styles, symbols.
    const int32_t counts[] = {r.Points,     r.Lines,  r.Arcs,      r.Texts,      r.Symbols,
                              r.TechPoints, r.Layers, r.LineTypes, r.TextStyles, r.SymbolDefs};
    // Of 4 lines, 3 arcs and 5 labels, one each is dropped, which leaves 3, 2 and 4 and makes the
    // 3 skipped records. Layers are the 3 used ones plus 3 auxiliary ones. The 2 line types leave
    // out "folytonos" and the repeated id 2.
    const int32_t expected[] = {2, 3, 2, 4, 6, 6, 6, 2, 5, 5};
    for (size_t i = 0; i < std::size(counts); ++i) EXPECT_EQ(counts[i], expected[i]) << i;
    EXPECT_EQ(r.Skipped, 3);
    EXPECT_EQ(r.Report, "Kihagyva (üres felirat, nulla hosszú vonal, ismeretlen jel): 3\r\n"
                        "Helyettesítő rajzzal átvett jelkulcsok:\r\n  Ismeretlen\r\n");

    // Layers: the first record of an id; a taken number moves above the highest; no name: "ITR n".
    const TLayerDef* building = t.LayerByNo(5);
    ASSERT_NE(building, nullptr);
    EXPECT_EQ(building->name, "Épület");
    EXPECT_EQ(building->lineType, "Szaggatott");
    EXPECT_EQ(building->lineWidth, 0.35);
    EXPECT_EQ(building->color, static_cast<int32_t>(AciToRgb(1)));
    EXPECT_EQ(building->export_, "none");
    EXPECT_EQ(building->textStyle, "Normál");
    // "Épület" holds number 5. The highest number in the list is 8, on the repeated record, so
    // "Út" moves to 9 and the layer with number 0 gets 10.
    ASSERT_NE(t.LayerByNo(9), nullptr);
    EXPECT_EQ(t.LayerByNo(9)->name, "Út");
    EXPECT_FALSE(t.LayerByNo(9)->visible);
    ASSERT_NE(t.LayerByNo(10), nullptr);
    EXPECT_EQ(t.LayerByNo(10)->name, "ITR 10");
    EXPECT_EQ(t.LayerByNo(3), nullptr);
    const std::string aux[] = {"Töréspontok", "Pontok", "ITR egyéb"};
    for (int32_t no = 11; no <= 13; ++no) {
        ASSERT_NE(t.LayerByNo(no), nullptr) << no;
        EXPECT_EQ(t.LayerByNo(no)->textStyle, "Alap");
    }
    EXPECT_EQ(t.LayerByNo(11)->name, "Pontok");
    EXPECT_EQ(t.LayerByNo(12)->name, "Töréspontok");
    EXPECT_EQ(t.LayerByNo(12)->pointLabels, "none");
    EXPECT_EQ(t.LayerByNo(13)->name, "ITR egyéb");
    EXPECT_EQ(building->vertexLayer, 12);

    // Line types: "folytonos", the pattern, symbols in and along the line, "ITR" + number.
    const TLineType* dashed = t.LineTypeByName("Szaggatott");
    ASSERT_NE(dashed, nullptr);
    ASSERT_EQ(dashed->Elems.size(), 2u);
    EXPECT_EQ(dashed->Elems[1].kind, ltGap);
    ASSERT_EQ(dashed->Decos.size(), 1u);
    EXPECT_EQ(dashed->Decos[0].at, ldaBoth);
    EXPECT_TRUE(dashed->Decos[0].back);
    EXPECT_EQ(dashed->Decos[0].dx, 0.5);
    EXPECT_EQ(dashed->Decos[0].id, "Nyíl 4");
    const TLineType* unnamed = t.LineTypeByName("ITR 7");
    ASSERT_NE(unnamed, nullptr);
    ASSERT_EQ(unnamed->Elems.size(), 3u); // the symbol sits in the pattern, split at B
    EXPECT_EQ(unnamed->Elems[0].l, 1);
    EXPECT_EQ(unnamed->Elems[1].kind, ltSym);
    EXPECT_EQ(unnamed->Elems[2].l, 3);
    EXPECT_NE(t.LineTypeByName("folytonos"), nullptr);

    // Text styles: the type's height gives the type's name, another the height; CE fonts lose it.
    ASSERT_NE(t.TextStyleById("Normál"), nullptr);
    EXPECT_EQ(t.TextStyleById("Normál")->font, "Arial");
    EXPECT_TRUE(t.TextStyleById("Normál")->italic);
    ASSERT_NE(t.TextStyleById("Normál 1.3 félkövér"), nullptr);
    ASSERT_NE(t.TextStyleById("Felirat 2"), nullptr); // a layer without a type
    EXPECT_EQ(t.TextStyleById("Felirat 2")->font, "Arial");
    // Three styles would be called "Felirat 2"; the number in brackets keeps the names unique.
    ASSERT_NE(t.TextStyleById("Felirat 2 (2)"), nullptr); // the type "-" of height 0
    // The CE ending is cut only when a font name stands before it.
    EXPECT_EQ(t.TextStyleById("Felirat 2 (2)")->font, "CE");
    EXPECT_NE(t.TextStyleById("Felirat 2 (3)"), nullptr); // a missing type

    // Symbols: glyph, reference copy, substitutes.
    const TSymbol* wire = t.SymbolById("Kerítés (drót) 2");
    ASSERT_NE(wire, nullptr);
    ASSERT_EQ(wire->Elems.size(), 2u);
    EXPECT_EQ(wire->Elems[0].x1, -0.5);
    EXPECT_EQ(wire->code, "ITR1");
    const TSymbol* arrow = t.SymbolById("Nyíl 4");
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->Elems[0].x2, 4);
    const TSymbol* copy = t.SymbolById("JKDATB12");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->code, "5");
    const TSymbol* glyph = t.SymbolById("Jel");
    ASSERT_NE(glyph, nullptr);
    ASSERT_EQ(glyph->Elems.size(), 1u);
    EXPECT_EQ(glyph->Elems[0].x2, 10);
    ASSERT_NE(t.SymbolById("Ismeretlen"), nullptr);
    EXPECT_EQ(t.SymbolById("Ismeretlen")->Elems[0].kind, seCircle);

    // Objects.
    std::vector<const TMapObject*> byKind[10];
    for (const auto& o : b.Doc.Objects) byKind[o->GetKind()].push_back(o.get());
    // 2 points of the drawing and 6 technical ones, made where a line or arc ends and no point
    // lies.
    ASSERT_EQ(byKind[okPoint].size(), 8u);
    const auto* p1 = static_cast<const TMapPoint*>(byKind[okPoint][0]);
    EXPECT_EQ(p1->No, "12");
    EXPECT_EQ(p1->Code, "7");
    EXPECT_EQ(p1->Layer, 5);
    EXPECT_TRUE(p1->HasZ);
    EXPECT_EQ(byKind[okPoint][1]->Layer, 11);
    const auto* l1 = static_cast<const TPolyEnt*>(byKind[okPolyline][0]);
    // Rings hold point ids, not coordinates, so a shared end is checked by comparing ids.
    EXPECT_EQ(l1->Rings[0][0], p1->Id);
    EXPECT_EQ(b.Doc.FindPointById(l1->Rings[0][1])->Layer, 12);
    // Colour 1 and line type 2 are also those of the layer, so nothing is stored on the line
    // itself.
    EXPECT_TRUE(l1->Attrs.Empty());
    const auto* l2 = static_cast<const TPolyEnt*>(byKind[okPolyline][1]);
    EXPECT_EQ(l2->Rings[0][0], l1->Rings[0][1]);
    EXPECT_EQ(l2->Attrs.Value("SZIN"), ColorToHex(AciToRgb(4)));
    EXPECT_EQ(l2->Attrs.Value("VONALTIPUS"), "ITR 7");
    EXPECT_EQ(byKind[okPolyline][2]->Layer, 13);
    const auto* a1 = static_cast<const TArcEnt*>(byKind[okArc][0]);
    // The bulge is the tangent of a quarter of the angle: for 90 degrees tan(22.5°), about 0.414.
    EXPECT_NEAR(a1->Bulge, std::tan(90.0 / 180 * M_PI / 4), 1e-12);
    const auto* a2 = static_cast<const TArcEnt*>(byKind[okArc][1]);
    // A full 360 degrees would ask for tan(90°), which has no finite value, so the turn stops just
    // short of it. Near the result, about 2.3e8, neighbouring doubles lie farther apart than 1e-9,
    // so only an identical value passes.
    EXPECT_NEAR(a2->Bulge, std::tan(359.999999 / 180 * M_PI / 4), 1e-9);
    const auto* text = static_cast<const TTextEnt*>(byKind[okText][0]);
    EXPECT_EQ(text->Text, "a\nb\nc");
    EXPECT_EQ(text->Angle, 270);
    EXPECT_EQ(text->HAlign, 1);
    EXPECT_EQ(text->VAlign, 1);
    EXPECT_TRUE(text->Flagged);
    EXPECT_TRUE(text->FlagLeft);
    // The label is at 5 and its leader offset is -1: 5 - (-1) = 6.
    EXPECT_EQ(text->FlagX, 6);
    EXPECT_EQ(text->Style, "Normál");
    EXPECT_EQ(byKind[okText][1]->Style, "Normál 1.3 félkövér");
    EXPECT_TRUE(byKind[okText][1]->Attrs.Empty());
    const auto* sym = static_cast<const TSymbolEnt*>(byKind[okSymbol][0]);
    EXPECT_EQ(sym->Sym, "Kerítés (drót) 2");
    EXPECT_EQ(sym->Angle, 0);
    EXPECT_EQ(sym->X, 7);

    // Own properties: the table, the lgAny layers on it, one rule per layer, name and value.
    ASSERT_NE(t.TableByName("ITR"), nullptr);
    EXPECT_EQ(t.TableByName("ITR")->Fields.size(), 2u);
    EXPECT_EQ(building->table, "ITR");
    const TLayerDef* road = t.LayerByNo(9);
    // The one line on "Út" differs from its layer in both colour and line type, hence two rules.
    ASSERT_EQ(road->Rules.size(), 2u);
    EXPECT_EQ(road->Rules[0]->field, "SZIN");
    EXPECT_EQ(road->Rules[0]->color, ColorToHex(AciToRgb(4)));
    EXPECT_EQ(road->Rules[1]->lineType, "ITR 7");
    EXPECT_EQ(road->Rules[1]->lineWidth, -1);
    EXPECT_TRUE(b.Doc.AutoFill);
    EXPECT_TRUE(b.Doc.Modified);
}

TEST(ItrImport, PlainDrawingAndScales) {
    // Scale times 1000 would give 20 for 0.02 and 2000000 for 2000; both fall back to 1000.
    const struct {
        float Scale;
        double RefScale;
    } cases[] = {{0.02f, 1000}, {0.5f, 500}, {2000.0f, 1000}, {1.0f, 1000}};
    for (const auto& c : cases) {
        TItrWriter w;
        w.Scale = c.Scale;
        w.Layers = {{1, 1, "a", true, 0, 4, 0}};
        // Colour 4 repeats the layer's colour, so it does not count as an own property.
        w.Lines = {{0, 0, 1000, 0, 1, 0, 4}};
        TBuilt b;
        Build(b, w, nullptr, "");
        EXPECT_EQ(b.Doc.Template->refScale, c.RefScale) << c.Scale;
        EXPECT_EQ(b.Doc.Template->mapScale, c.RefScale) << c.Scale; // the map opens at its drawing's scale
        EXPECT_EQ(b.Doc.Template->TableByName("ITR"), nullptr);     // no own colour: no table
        EXPECT_EQ(b.Result.Report, "");
    }
}

// The whole file must be read before the document changes: a cut file throws and leaves the object
// and the template name in place. The same document then takes a good file, which shows that the
// failure left it usable.
TEST(ItrImport, ReadErrorsLeaveTheDocument) {
    TempDir dir;
    std::string bytes = Drawing().Bytes();
    bytes.resize(bytes.size() - 20); // into the last symbol
    WriteAll(dir.Path / "rossz.ibn", bytes);
    TBuilt b;
    b.Doc.AddObject(std::make_unique<TMapPoint>());
    b.Doc.Template->name = "marad";
    EXPECT_THROW(ImportItrFile(b.Result, b.Doc, (dir.Path / "rossz.ibn").string(), nullptr, ""), EItrError);
    EXPECT_EQ(b.Doc.Objects.size(), 1u);
    EXPECT_EQ(b.Doc.Template->name, "marad");

    WriteAll(dir.Path / "jo.ibn", Drawing().Bytes());
    ImportItrFile(b.Result, b.Doc, (dir.Path / "jo.ibn").string(), nullptr,
                  (dir.Path / "nincs.xml").string());
    EXPECT_EQ(b.Result.Points, 2);
    EXPECT_EQ(b.Doc.Template->description, "jo.ibn");
    EXPECT_NE(b.Doc.Template->SymbolById("Jel"), nullptr); // no glyph file: a substitute
}

} // namespace
