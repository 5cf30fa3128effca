/*
 * Tests the DXF writer on small maps built in memory. Most of them export to a string, read it
 * back with the program's own DXF reader or split it into group pairs, and compare entities, names
 * and counts; others call the exporter's helpers and group writers directly, or compare the whole
 * output with a stored file. The small map and the builder with one object of every kind supply
 * the input, and the helpers that add layers, points and lines return raw pointers to objects the
 * document owns.
 */
#include "exchange/dxf/uDxfExport.h"

#include "exchange/dxf/DxfTestSupport.h"
#include "exchange/dxf/uDxfFile.h"
#include "exchange/dxf/uDxfImport.h"
#include "model/uErrors.h"
#include "model/uMapDoc.h"
#include "platform/uAppSettings.h"
#include "support/TestTempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

TLayerDef* AddLayer(TMapDoc& doc, int32_t no, const std::string& name) {
    auto l = std::make_unique<TLayerDef>();
    l->no = no;
    l->name = name;
    l->lineType = "";
    // Taken before the move, after which l is empty. The pointer stays good when Layers grows, as
    // the vector moves the unique_ptrs and not the layers.
    auto* raw = l.get();
    doc.Template->Layers.push_back(std::move(l));
    return raw;
}

// Callers use the Id of the returned point to build lines, so a point has to be added before the
// line that refers to it. Points go to layer 1 by default and lines to layer 2.
TMapPoint* AddPoint(TMapDoc& doc, double x, double y, const std::string& no, int32_t layer = 1) {
    auto p = std::make_unique<TMapPoint>();
    p->X = x;
    p->Y = y;
    p->No = no;
    p->Layer = layer;
    return static_cast<TMapPoint*>(doc.AddObject(std::move(p)));
}

TPolyEnt* AddLine(TMapDoc& doc, TObjKind kind, const TIdArray& ids, int32_t layer = 2) {
    auto l = std::make_unique<TPolyEnt>(kind);
    // The ids form a single ring, Rings[0]; the line holds point ids and no coordinates of its
    // own.
    l->Rings.push_back(ids);
    l->Layer = layer;
    return static_cast<TPolyEnt*>(doc.AddObject(std::move(l)));
}

// A small map: points, a closed line, a polygon, an arc, a text and a symbol.
struct TSmallMap {
    TMapDoc Doc;
    TSmallMap() {
        // Has to come first, since the lines below write into Doc.Template.
        Doc.NewFromTemplate(nullptr);
        Doc.Template->mapScale = 1000;
        AddLayer(Doc, 1, "Pontok");
        AddLayer(Doc, 2, "Épület, lakóház");
        auto sym = std::make_unique<TSymbol>();
        sym->id = "kereszt";
        sym->size = 4;
        TSymElem e;
        e.kind = seLine;
        e.x1 = -1;
        e.x2 = 1;
        sym->Elems.push_back(e);
        Doc.Template->Symbols.push_back(std::move(sym));
        auto* a = AddPoint(Doc, 100, 200, "1");
        auto* b = AddPoint(Doc, 110, 200, "2");
        auto* c = AddPoint(Doc, 110, 210, "3");
        a->Code = "Pontkód";
        // The polyline closes by naming its first point again; the polygon names each corner once.
        // Both must come out as closed lines of three vertices.
        AddLine(Doc, okPolyline, {a->Id, b->Id, c->Id, a->Id});
        AddLine(Doc, okPolygon, {a->Id, b->Id, c->Id});
        auto t = std::make_unique<TTextEnt>();
        t->X = 105;
        t->Y = 205;
        t->Text = "Árvíztűrő";
        t->Layer = 2;
        Doc.AddObject(std::move(t));
        auto s = std::make_unique<TSymbolEnt>();
        s->X = 101;
        s->Y = 201;
        s->Sym = "kereszt";
        s->Layer = 2;
        Doc.AddObject(std::move(s));
    }
};

std::string Export(TMapDoc& doc, TDxfExportResult& result, double scale = 0) {
    TDxfExportOptions o;
    ClearDxfExportOptions(o);
    o.Scale = scale;
    std::string text;
    ExportMapDxfString(text, &doc, o, result);
    return text;
}

// Every (code, value) pair in file order.
std::vector<std::pair<int, std::string>> Pairs(const std::string& text) {
    std::vector<std::pair<int, std::string>> out;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t e1 = text.find("\r\n", pos);
        // If the first search found nothing, e1 + 2 wraps round to 1; that is harmless, because
        // the check below ends the loop.
        size_t e2 = text.find("\r\n", e1 + 2);
        if (e1 == std::string::npos || e2 == std::string::npos) break;
        // Example: for " 40\r\n1.0\r\n" e1 is 3 and e2 is 8, so the code is " 40", the value is
        // the 3 characters from 5, and the next pair starts at 10. stoi skips the padding before
        // the code.
        out.emplace_back(std::stoi(text.substr(pos, e1 - pos)), text.substr(e1 + 2, e2 - e1 - 2));
        pos = e2 + 2;
    }
    return out;
}

} // namespace

TEST(DxfExport, EncodingAndFolding) {
    // The literal is cut before the d because d is a hexadecimal digit and would be taken into the
    // escape. The same goes for the b after the emoji below.
    EXPECT_EQ(EncodeDxfText("Pontkód"), std::string("Pontk\xF3") + "d");
    EXPECT_EQ(EncodeDxfText("\xE2\x82\xAC"), "\x80"); // U+20AC is 0x80 in 1250
    EXPECT_EQ(EncodeDxfText("\xD0\x96"), "\\U+0416"); // Cyrillic Zhe
    EXPECT_EQ(EncodeDxfText("a\xF0\x9F\x98\x80"
                            "b"),
              "a?b"); // above U+FFFF
    // Group values end at the line break, so a tab or newline inside a text becomes a space and
    // can't shift the pairs that follow.
    EXPECT_EQ(EncodeDxfText("a\tb\nc"), "a b c");
    EXPECT_EQ(DecodeDxfText(EncodeDxfText("Árvíztűrő tükörfúrógép"), 1250), "Árvíztűrő tükörfúrógép");
    // Folding drops accents and puts an underscore for a letter with no Latin base, but it keeps
    // spaces and the slash; replacing characters not allowed in names is a separate step.
    EXPECT_EQ(FoldToAscii("Út/1 ŐŰ ж"), "Ut/1 OU _");
}

TEST(DxfExport, FloatFormat) {
    TSmallMap m;
    TDxfExporter x(SingleMapParts(&m.Doc), TDxfExportOptions{});
    std::string target;
    x.WriteDocument(target); // leaves Out on the target: further groups are appended to it
    struct {
        double v;
        const char* text;
    } cases[] = {{1, "1.0"},      {3, "3.0"},      {2.5, "2.5"}, {0.123456789, "0.12345679"},
                 {-0.0, "0.0"},   {-1e-12, "0.0"}, {NAN, "0.0"}, {INFINITY, "0.0"},
                 {-3.25, "-3.25"}};
    for (const auto& c : cases) {
        // Remembers the length so that just the newly appended group is compared. Values keep at
        // most eight decimals and at least one; a result that rounds to zero loses its minus sign,
        // and NaN or infinity is written as 0.0.
        size_t before = target.size();
        x.WriteFloat(40, c.v);
        EXPECT_EQ(target.substr(before), std::string(" 40\r\n") + c.text + "\r\n") << c.v;
    }
    size_t before = target.size();
    x.WriteInt(1071, -5);
    // Codes are padded to three characters, as in " 40" above; a four-digit code is written whole.
    EXPECT_EQ(target.substr(before), "1071\r\n-5\r\n");
}

TEST(DxfExport, ColoursWeightsFonts) {
    // Red is in the lowest byte of the colour value, so 0x0000FF is red and not blue.
    EXPECT_EQ(RgbToAci(0x0000FF), 1); // pure red
    EXPECT_EQ(RgbToAci(0x141414), 7); // nearly black
    EXPECT_NE(RgbToAci(0xFFFFFF), 7); // white is not 7
    EXPECT_EQ(AciToRgb(RgbToAci(0xFFFFFF)), 0xFFFFFFu);
    // These indices survive the way to RGB and back. White is checked apart, above, because its
    // colour comes back as pure white although the index is not 7.
    for (int i : {1, 2, 3, 5, 8, 30, 250}) EXPECT_EQ(RgbToAci(static_cast<int32_t>(AciToRgb(i))), i) << i;
    struct {
        double mm;
        int lw;
    } w[] = {{0.18, 18}, {0, 0}, {0.225, 20}, {0.25, 25}, {3, 211}, {0.51, 50}};
    // The width goes to the nearest value DXF allows, in hundredths of a millimetre: 0.51 gives
    // 50, not 53. A tie goes down, so 0.225 gives 20, and 3 mm is held at the largest, 211.
    for (const auto& c : w) EXPECT_EQ(MmToLineweight(c.mm), c.lw) << c.mm;
    // The style picks the file where the family has one for it; Arial Narrow gives the same file
    // even for bold italic. Spaces around the name are ignored.
    EXPECT_EQ(FontFileName("Times New Roman", true, true), "timesbi.ttf");
    EXPECT_EQ(FontFileName("Courier New", false, true), "courbd.ttf");
    EXPECT_EQ(FontFileName("Calibri", true, false), "calibrii.ttf");
    EXPECT_EQ(FontFileName("Arial Narrow", true, true), "arialn.ttf");
    EXPECT_EQ(FontFileName(" Segoe UI ", false, false), "segoeui.ttf");
}

TEST(DxfExport, SymbolTags) {
    TSymbol s;
    // A tag comes from the name in braces, in capitals. Where there is none, or an earlier text
    // has it already, FELIRAT and the position counted from 1 are used: {hrsz} at index 1 repeats
    // HRSZ and becomes FELIRAT2.
    for (const char* t : {"Hrsz: {HRSZ}", "{hrsz}", "plain", "{x} {_PSZ2}"}) {
        TSymElem e;
        e.kind = seText;
        e.text = t;
        s.Elems.push_back(e);
    }
    EXPECT_EQ(SymbolTextTag(&s, 0), "HRSZ");
    EXPECT_EQ(SymbolTextTag(&s, 1), "FELIRAT2");
    EXPECT_EQ(SymbolTextTag(&s, 2), "FELIRAT3");
    EXPECT_EQ(SymbolTextTag(&s, 3), "FELIRAT4"); // "_PSZ2" does not start with A-Z
    EXPECT_TRUE(SymbolHasTexts(&s));
}

TEST(DxfExport, NamesAreUniqueAndFolded) {
    TSmallMap m;
    AddLayer(m.Doc, 3, "Fal");
    // Layer names in DXF ignore case, so FAL collides with Fal and gets a number. The map's own
    // layer "0" collides with the standard layer 0 in the same way.
    AddLayer(m.Doc, 4, "FAL");
    AddLayer(m.Doc, 5, "0");
    AddLayer(m.Doc, 6, "Út/1");
    TDxfExportResult r;
    std::string text = Export(m.Doc, r);
    TDxfFile f;
    ReadDxfFile(f, text);
    std::vector<std::string> names;
    for (const auto& l : f.Layers) names.push_back(DecodeDxfText(l->Name, 1250));
    EXPECT_EQ(names,
              (std::vector<std::string>{"0", "Pontok", "Épület_ lakóház", "Fal", "FAL_2", "0_2", "Út_1"}));
    // Counts the map's two own layers and the four added here, but not the standard layer 0.
    EXPECT_EQ(r.LayerCount, 6);

    TSmallMap fh, geod;
    AddLayer(fh.Doc, 6, "Út/1");
    // With several maps the prefix keeps equal layer names apart, and the names are folded to
    // ASCII capitals, so they can be compared below without decoding. A comma with a space after
    // it becomes a single underscore here, unlike in the single-map export above.
    TDxfMapParts parts = {{&geod.Doc, "GEOD_", 2, 0, false}, {&fh.Doc, "FH_", 1, 3, true}};
    std::string design;
    ExportDxfStream(design, parts, TDxfExportOptions{}, r);
    TDxfFile d;
    ReadDxfFile(d, design);
    names.clear();
    for (const auto& l : d.Layers) names.push_back(l->Name);
    EXPECT_EQ(names, (std::vector<std::string>{"0", "GEOD_PONTOK", "GEOD_EPULET_LAKOHAZ", "FH_PONTOK",
                                               "FH_EPULET_LAKOHAZ", "FH_UT_1"}));
    EXPECT_EQ(d.FindLayer("FH_PONTOK")->Color, -3); // forced colour, switched off
}

TEST(DxfExport, DocumentFrameAndHandles) {
    TSmallMap m;
    TDxfExportResult r;
    std::string text = Export(m.Doc, r, 500);
    EXPECT_EQ(text.rfind("999\r\nCreated with VELM | ", 0), 0u);
    EXPECT_EQ(text.substr(text.size() - 10), "  0\r\nEOF\r\n");
    EXPECT_EQ(text.find('\n') == std::string::npos ? 0 : text[text.find('\n') - 1], '\r');
    auto pairs = Pairs(text);
    std::vector<std::string> sections;
    // The seed starts at -1, so a file without $HANDSEED fails the comparison with the highest
    // handle.
    int seed = -1, maxHandle = 0;
    for (size_t i = 0; i + 1 < pairs.size(); ++i) {
        if (pairs[i] == std::pair<int, std::string>{0, "SECTION"}) sections.push_back(pairs[i + 1].second);
        if (pairs[i] == std::pair<int, std::string>{9, "$HANDSEED"})
            seed = std::stoi(pairs[i + 1].second, nullptr, 16);
        // Handles are hexadecimal, in group 5 or, for dimension styles, in 105. The seed is itself
        // a group 5 value, so the pair right after $HANDSEED is left out; it must lie above every
        // handle in use, or a program adding objects would give out one twice.
        if (pairs[i].first == 5 || pairs[i].first == 105)
            if (i > 0 && pairs[i - 1].second != "$HANDSEED")
                maxHandle = std::max(maxHandle, std::stoi(pairs[i].second, nullptr, 16));
    }
    EXPECT_EQ(sections,
              (std::vector<std::string>{"HEADER", "CLASSES", "TABLES", "BLOCKS", "ENTITIES", "OBJECTS"}));
    EXPECT_GT(seed, maxHandle);
    EXPECT_EQ(r.Scale, 500);
    EXPECT_EQ(r.PointCount, 3);
    EXPECT_EQ(r.PolylineCount, 1);
    EXPECT_EQ(r.PolygonCount, 1);
    EXPECT_EQ(r.TextCount, 1);
    EXPECT_EQ(r.SymbolCount, 1);

    TDxfFile f;
    ReadDxfFile(f, text);
    EXPECT_EQ(f.AcadVer, "AC1015");
    EXPECT_EQ(f.CodePage(), 1250);
    int inserts = 0, attribs = 0;
    std::map<std::string, int> kinds;
    for (const auto& e : f.Entities) {
        ++kinds[e->Name];
        // The map's symbol is an INSERT as well, so points are told apart by their block name,
        // PONT.
        if (e->Name == "INSERT" && e->GetStr(2, "") == "PONT") {
            ++inserts;
            for (const auto& c : e->Children) attribs += c->Name == "ATTRIB";
        }
        if (e->Name == "LWPOLYLINE") {
            EXPECT_EQ(e->GetInt(90, 0), 3); // the closed polyline drops its repeated point
            // 129 is 1 for a closed line plus 128, which runs the line type on through the
            // vertices.
            EXPECT_EQ(e->GetInt(70, 0), 129);
        }
        if (e->Name == "TEXT") {
            EXPECT_EQ(DecodeDxfText(e->GetStr(1, ""), 1250), "Árvíztűrő");
        }
    }
    EXPECT_EQ(inserts, 3);
    // Three points with three attributes each: number, code and description.
    EXPECT_EQ(attribs, 9);
    // The closed polyline and the polygon.
    EXPECT_EQ(kinds["LWPOLYLINE"], 2);
    ASSERT_NE(f.FindBlock("kereszt"), nullptr);
    ASSERT_NE(f.FindBlock("PONT"), nullptr);
}

TEST(DxfExport, HeightsMakeThreeDimensionalLines) {
    // The middle point has no height in the first case: in mode 2 it is interpolated between 100
    // and 102, giving 101 halfway. When all heights are equal, a flat line with that elevation is
    // enough. Mode 1 ignores heights and writes elevation 0.
    struct {
        int mode;
        bool zb;
        double za, zc;
        const char* entity;
        double elevation;
    } cases[] = {{2, false, 100, 102, "POLYLINE", 0},
                 {2, true, 100, 100, "LWPOLYLINE", 100},
                 {1, false, 100, 102, "LWPOLYLINE", 0}};
    for (const auto& c : cases) {
        TMapDoc doc;
        doc.NewFromTemplate(nullptr);
        AddLayer(doc, 2, "Vonal");
        auto* a = AddPoint(doc, 0, 0, "");
        auto* b = AddPoint(doc, 10, 0, "");
        auto* d = AddPoint(doc, 20, 0, "");
        a->HasZ = d->HasZ = true;
        a->Z = c.za;
        d->Z = c.zc;
        b->HasZ = c.zb;
        // Z is filled in even when HasZ is false, so the expected 101 also proves that a height
        // without its flag is not used.
        b->Z = c.za;
        AddLine(doc, okPolyline, {a->Id, b->Id, d->Id});
        TDxfMapParts parts = SingleMapParts(&doc);
        parts[0].Mode = c.mode;
        TDxfExportResult r;
        std::string text;
        ExportDxfStream(text, parts, TDxfExportOptions{}, r);
        TDxfFile f;
        ReadDxfFile(f, text);
        const TDxfEntity* line = nullptr;
        for (const auto& e : f.Entities)
            if (e->Name == "POLYLINE" || e->Name == "LWPOLYLINE") line = e.get();
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->Name, c.entity) << c.mode;
        if (line->Name == "POLYLINE") {
            ASSERT_EQ(line->Children.size(), 3u);
            EXPECT_DOUBLE_EQ(line->Children[1]->GetFloat(30, 0), 101);
        } else
            EXPECT_DOUBLE_EQ(line->GetFloat(38, 0), c.elevation);
    }
}

TEST(DxfExport, BadInput) {
    TDxfExportResult r;
    std::string text;
    try {
        // An empty list of maps is an error, and the file variant below must fail without creating
        // the target.
        ExportDxfStream(text, {}, TDxfExportOptions{}, r);
        FAIL();
    } catch (const EVelmError& e) {
        EXPECT_STREQ(e.what(), "DXF export: nincs térkép");
    }
    TempDir dir;
    auto target = dir.Path / "out.dxf";
    EXPECT_THROW(ExportDxfFile(r, {}, target.string(), TDxfExportOptions{}), EVelmError);
    EXPECT_FALSE(std::filesystem::exists(target));

    TSmallMap m;
    auto* p = AddPoint(m.Doc, 1, 1, "");        // a plain vertex point
    // Id 99999 belongs to no point, which leaves one vertex and thus no line to draw. Together
    // with the symbol whose definition is not in the template, this makes two bad objects; the
    // export goes on in spite of them.
    AddLine(m.Doc, okPolyline, {p->Id, 99999}); // one point only
    auto s = std::make_unique<TSymbolEnt>();
    s->Sym = "nincs";
    m.Doc.AddObject(std::move(s));
    ExportMapDxf(r, &m.Doc, target.string(), TDxfExportOptions{});
    EXPECT_EQ(r.SkippedPointCount, 1);
    EXPECT_EQ(r.BadObjectCount, 2);
    std::string first = ReadAll(target);

    // a failed write leaves the previous target
    std::filesystem::permissions(dir.Path,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // For root the folder stays writable whatever its permissions say, so the check runs only
    // where writing is really refused.
    if (::access(dir.Path.c_str(), W_OK) != 0) {
        // Changes the map, so a write that did get through would differ from the first file.
        AddPoint(m.Doc, 5, 5, "77");
        EXPECT_THROW(ExportMapDxf(r, &m.Doc, target.string(), TDxfExportOptions{}), EVelmError);
        EXPECT_EQ(ReadAll(target), first);
    }
}

namespace {

// Every object kind on one layer with a framed label: points with and without a symbol, a
// polygon, an arc, a circle, a two-line text, a rotated symbol and a TIN face.
void BuildEveryKind(TMapDoc& doc) {
    doc.NewFromTemplate(nullptr);
    doc.Template->mapScale = 1000;
    TLayerDef* l = AddLayer(doc, 1, "Épület, lakóház");
    l->labelFrame = "box circle";
    l->labelField = "{hrsz}";
    auto sym = std::make_unique<TSymbol>();
    sym->id = "s1";
    sym->size = 4;
    TSymElem c;
    c.kind = seCircle;
    c.r = 1;
    c.fill = true;
    TSymElem a;
    a.kind = seArc;
    a.r = 1;
    // The start angle is larger than the end angle, so the stored file also covers an arc whose
    // angles do not rise.
    a.a1 = 90;
    a.a2 = 0;
    a.fill = true;
    TSymElem t;
    t.kind = seText;
    t.text = "{PSZ}";
    TSymElem p;
    p.kind = sePolygon;
    p.fill = true;
    p.pts = {{0, 0}, {1, 0}, {1, 1}};
    sym->Elems = {c, a, t, p};
    doc.Template->Symbols.push_back(std::move(sym));
    TIdArray ids;
    for (int i = 0; i < 4; ++i) {
        // Gives the corners (100,200), (110,200), (100,210) and (110,210), row by row.
        TMapPoint* pt = AddPoint(doc, 100 + (i % 2) * 10, 200 + (i / 2) * 10, std::to_string(i + 1), 1);
        pt->HasZ = true;
        pt->Z = 100 + i;
        // The last letter is not in code page 1250, so it has to be written as an escape.
        pt->Desc = "Leírás ж";
        if (i == 1) pt->Sym = "s1";
        ids.push_back(pt->Id);
    }
    // The last two ids are swapped because the points were made row by row; in plain order the
    // outline would cross itself.
    AddLine(doc, okPolygon, {ids[0], ids[1], ids[3], ids[2]}, 1)->LabelText = "12\nhrsz";
    auto arc = std::make_unique<TArcEnt>(okArc);
    arc->Pts = {ids[0], ids[1]};
    arc->Bulge = 0.5;
    arc->Layer = 1;
    doc.AddObject(std::move(arc));
    auto circle = std::make_unique<TArcEnt>(okCircle);
    circle->Pts = {ids[2]};
    circle->Radius = 3;
    circle->Layer = 1;
    doc.AddObject(std::move(circle));
    auto text = std::make_unique<TTextEnt>();
    text->X = 105;
    text->Y = 205;
    text->Text = "Két\nsoros ő";
    text->HAlign = 1;
    text->VAlign = 1;
    text->Layer = 1;
    doc.AddObject(std::move(text));
    auto s = std::make_unique<TSymbolEnt>();
    s->X = 103;
    s->Y = 203;
    s->Sym = "s1";
    s->Angle = 30;
    s->Scale = 2;
    s->Layer = 1;
    doc.AddObject(std::move(s));
    auto tin = std::make_unique<TTinEnt>();
    // Three point ids make one triangle, and Off holds one flag for it.
    tin->Tris = {ids[0], ids[1], ids[2]};
    tin->Off = {false};
    tin->Layer = 1;
    doc.AddObject(std::move(tin));
}

} // namespace

TEST(DxfExport, GoldenFile) {
    TMapDoc doc;
    BuildEveryKind(doc);
    TDxfExportResult r;
    std::string text = Export(doc, r, 1000);
    const std::string golden = std::string(VELM_TEST_FIXTURES_DIR) + "/exchange/dxf/every_kind.dxf";
    std::string expected = ReadAll(golden);
    // Compared by hand rather than with EXPECT_EQ, so that a difference leaves a file to set
    // beside the stored one instead of printing two whole drawings. FAIL returns, so the counts
    // below are checked only for matching output.
    if (text != expected) {
        auto actual = std::filesystem::temp_directory_path() / "every_kind.actual.dxf";
        WriteAll(actual, text);
        FAIL() << "differs from " << golden << "; written to " << actual;
    }
    EXPECT_EQ(r.ArcCount, 1);
    EXPECT_EQ(r.CircleCount, 1);
    EXPECT_EQ(r.FaceCount, 1);
    EXPECT_EQ(r.LabelCount, 1);
}

TEST(DxfExport, PointBlocksAndSymbolFactors) {
    TSmallMap m; // symbol "kereszt": size 4, farthest primitive 1 from the origin
    m.Doc.Template->PointLabels[plNo].show = true;
    m.Doc.FindPointById(m.Doc.Objects[0]->Id)->Sym = "kereszt";
    TDxfExportOptions o;
    o.Scale = 500;
    o.PointBlockScale = 0.1;
    // The corner setting is global. It is put back right after the export, before any ASSERT could
    // leave the test early.
    auto corners = AppSettings.PointLabelCorners;
    AppSettings.PointLabelCorners[plNo] = 2; // number upper left
    TDxfExportResult r;
    std::string text;
    ExportMapDxfString(text, &m.Doc, o, r);
    AppSettings.PointLabelCorners = corners;
    TDxfFile f;
    ReadDxfFile(f, text);
    const TDxfBlock* sym = f.FindBlock("kereszt");
    ASSERT_NE(sym, nullptr);
    // The size is 4 mm, which is 2 m at 1:500; divided by the farthest distance of 1 this gives
    // the factor 2, so x2 = 1 is written as 2.
    EXPECT_DOUBLE_EQ(sym->Entities[0]->GetFloat(11, 0), 2.0); // drawn with factor 2
    ASSERT_NE(f.FindBlock("PONT_kereszt"), nullptr);
    int checked = 0;
    for (const auto& e : f.Entities) {
        if (e->Name != "INSERT" || e->GetStr(2, "") != "PONT_kereszt") continue;
        EXPECT_DOUBLE_EQ(e->GetFloat(41, 1), 0.1);
        ASSERT_EQ(e->Children.size(), 3u);
        const TDxfEntity& no = *e->Children[0];
        EXPECT_EQ(no.GetStr(2, ""), "PSZ");
        EXPECT_EQ(no.GetInt(72, 0), 2);                         // right-aligned, left of the point
        // Half of 4 plus 0.5 is 2.5, and the block scale of 0.1 makes it 0.25, so the text is
        // anchored at x = 99.75.
        EXPECT_NEAR(no.GetFloat(11, 0), 100 - 0.1 * 2.5, 1e-9); // offset: half the size + 0.5 mm
        EXPECT_EQ(no.GetInt(70, -1), 0);
        EXPECT_EQ(e->Children[1]->GetStr(2, ""), "KOD");
        EXPECT_EQ(e->Children[1]->GetInt(70, -1), 1); // codes not shown: invisible, still written
        EXPECT_EQ(DecodeDxfText(e->Children[1]->GetStr(1, ""), 1250), "Pontkód");
        EXPECT_EQ(e->Children[2]->GetStr(2, ""), "LEIRAS");
        ++checked;
    }
    // Without this the test would also pass if no such INSERT had been found.
    EXPECT_EQ(checked, 1);
}

TEST(DxfExport, ImportReadsBackPointsAndLayers) {
    TMapDoc doc;
    BuildEveryKind(doc);
    // No object lies on this layer, yet it must be in the file and come back on import.
    AddLayer(doc, 7, "Üres réteg");
    TempDir dir;
    const std::string path = (dir.Path / "back.dxf").string();
    TDxfExportResult r;
    ExportMapDxf(r, &doc, path, TDxfExportOptions{});
    TDxfImport imp;
    imp.ReadFile(path);
    EXPECT_EQ(imp.Dxf.Layers.size(), doc.Template->Layers.size() + 1); // and layer "0"
    int32_t points = 0;
    // A point with a symbol has a block of its own, named after the symbol, so both blocks have to
    // be counted to reach the number of exported points. The plain symbol object is no point and
    // is left out.
    for (const char* name : {"PONT", "PONT_s1"}) {
        const TDxfBlockInfo* b = imp.BlockInfoFor(name);
        ASSERT_NE(b, nullptr) << name;
        EXPECT_EQ(b->Tags, (std::vector<std::string>{"PSZ", "KOD", "LEIRAS"}));
        for (const auto& e : WalkedDxfEntities(imp.Dxf))
            points += e->Name == "INSERT" && e->GetStr(2, "") == name;
    }
    EXPECT_EQ(points, r.PointCount);
}

TEST(DxfExport, TextAlignmentAndLines) {
    TSmallMap m;
    TDxfExportOptions o;
    o.Scale = 1000;
    // The same width for any text, so the expected positions don't depend on a font.
    o.MeasureText = [](const std::string&, const TTextStyle&, double) { return 10.0; };
    TDxfExporter x(SingleMapParts(&m.Doc), o);
    std::string target;
    x.WriteDocument(target); // further groups are appended to the target
    // Collects the values by group code from the given offset on. Looking up a code that was not
    // written gives an empty list, which is how the tests check that a group is absent.
    auto groups = [&](size_t from) {
        std::map<int, std::vector<std::string>> g;
        for (auto& [c, v] : Pairs(target.substr(from))) g[c].push_back(v);
        return g;
    };
    size_t at = target.size();
    x.WriteTextEntity("30", "0", TEntStyle{}, Pt(50, 60), 2, 0, "abc", "Standard", 1, 0);
    auto g = groups(at);
    // Centred text carries two points: the alignment point stays at 50, while the insertion point
    // moves left by half of the width of 10, to 45.
    EXPECT_EQ(g[10], std::vector<std::string>{"45.0"});
    EXPECT_EQ(g[11], std::vector<std::string>{"50.0"});
    EXPECT_EQ(g[72], std::vector<std::string>{"1"});
    EXPECT_TRUE(g[73].empty());
    at = target.size();
    x.WriteTextEntity("30", "0", TEntStyle{}, Pt(50, 60), 2, 0, "abc", "Standard", 0, 3);
    g = groups(at);
    EXPECT_EQ(g[20], std::vector<std::string>{"58.0"}); // one height below the alignment point
    EXPECT_EQ(g[73], std::vector<std::string>{"3"});

    // three lines aligned bottom-left: baselines at 3.2 h, 1.6 h and 0 above the anchor
    TTextStyle ts;
    ts.height = 1; // 1 mm at 1:1000 is 1 m
    ts.underline = true;
    at = target.size();
    x.WriteTextLines("30", "0", TEntStyle{}, "a\nb\nc", Pt(0, 0), 0, &ts, 0, 0, 0);
    g = groups(at);
    EXPECT_EQ(g[20], (std::vector<std::string>{"3.2", "1.6", "0.0"}));
    // DXF has no underline flag for a single-line text, so the %%u code is put in front, on each
    // line separately.
    EXPECT_EQ(g[1], (std::vector<std::string>{"%%ua", "%%ub", "%%uc"}));
    EXPECT_TRUE(g[11].empty());

    // without a callback a 10-character text of height 1 is 7.68 wide
    TDxfExporter plain(SingleMapParts(&m.Doc), TDxfExportOptions{});
    EXPECT_NEAR(plain.TextWidth("0123456789", ts, 1), 10 * 0.55 / 0.716, 1e-12);
}

TEST(DxfExport, DecorationGapsBreakTheLine) {
    TMapDoc doc;
    doc.NewFromTemplate(nullptr);
    doc.Template->mapScale = 1000;
    auto lt = std::make_unique<TLineType>();
    lt->id = "kerites";
    TLtElem dash, gap;
    dash.l = 5;
    gap.kind = ltGap;
    gap.l = 2;
    lt->Elems = {dash, gap};
    // The decoration is a text in the middle of the line that asks for a gap around itself. The 2
    // mm gap of the pattern above is a different matter: it belongs to the line type.
    TLtDeco deco;
    deco.at = ldaMid;
    deco.isText = true;
    deco.t = "K";
    deco.size = 2;
    deco.gap = true;
    lt->Decos = {deco};
    doc.Template->LineTypes.push_back(std::move(lt));
    AddLayer(doc, 2, "Kerítés")->lineType = "kerites";
    auto* a = AddPoint(doc, 0, 0, "");
    // Long enough that a piece of line remains on both sides of the letter.
    auto* b = AddPoint(doc, 100, 0, "");
    AddLine(doc, okPolyline, {a->Id, b->Id});
    TDxfExportResult r;
    TDxfFile f;
    ReadDxfFile(f, Export(doc, r));
    int pieces = 0, texts = 0;
    for (const auto& e : f.Entities) {
        pieces += e->Name == "LWPOLYLINE";
        texts += e->Name == "TEXT" && e->GetStr(1, "") == "K";
        if (e->Name == "LWPOLYLINE") {
            // 128 alone, without the 1 for closed.
            EXPECT_EQ(e->GetInt(70, 0), 128); // open pieces
        }
    }
    // Only the decoration cuts the geometry, so there is one piece on each side of it. The dashes
    // stay in the line type; were they drawn one by one, many more pieces would be found.
    EXPECT_EQ(pieces, 2);
    EXPECT_EQ(texts, 1);
    EXPECT_EQ(r.PatternItemCount, 1);
    EXPECT_EQ(r.LineTypeCount, 1);
}
