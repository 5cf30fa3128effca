/*
 * Checks writing a map to XML and reading it back, including tolerant reading of odd input and
 * refusal of broken files. FillEveryKind adds one object of each kind after three points, so ids
 * and positions in the object list are fixed and later checks rely on them; FillDocument adds the
 * other sections around them. SaveText and LoadText go through real files in a temporary folder,
 * and loading replaces the whole content of a document or, on failure, nothing. Other tests cover
 * duplicate and missing ids, relative raster paths, failed saves, and large sections read in
 * slices.
 */
#include "model/uMapFile.h"

#include "model/uCadastre.h"
#include "model/uPointLookup.h"
#include "model/uPrintArea.h"
#include "model/uTemplate.h"
#include "model/uUcs.h"
#include "model/uXml.h"
#include "support/FailingSaves.h"
#include "support/TestTempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {
// Ownership passes to the document; the typed pointer lets the caller read the id that other
// objects need for their references.
template <class T> T* Add(TMapDoc& doc, std::unique_ptr<T> o) {
    return static_cast<T*>(doc.AddObject(std::move(o)));
}

TMapPoint* AddPoint(TMapDoc& doc, double x, double y, const std::string& no = "") {
    auto p = std::make_unique<TMapPoint>();
    p->X = x;
    p->Y = y;
    p->No = no;
    return Add(doc, std::move(p));
}

// One object of every kind with the fields a file must carry.
void FillEveryKind(TMapDoc& doc, const std::string& rasterPath) {
    // The fifth decimal is deliberate: the writer keeps four, so this value is saved as
    // 650000.1235.
    TMapPoint* a = AddPoint(doc, 650000.12346, 240000.5, "101");
    TMapPoint* b = AddPoint(doc, 650010, 240000, "102");
    TMapPoint* c = AddPoint(doc, 650010, 240010, "103");
    a->Code = "31";
    // The line break has to be written as a character reference, because an XML reader turns a raw
    // one in an attribute into a space.
    a->Desc = "vasbeton\ncsap";
    a->HasZ = true;
    a->Z = 112.25;
    a->Sym = "pont";
    a->Table = "RESZLETPONT";
    a->Layer = 1;
    a->SetAttrValue("PONTSZAM", "101");

    auto line = std::make_unique<TPolyEnt>(okPolyline);
    // Rings hold ids, so the points have to be in the document before a line can name them.
    line->Rings = {{a->Id, b->Id}};
    line->Style = "kerites";
    line->TextFormat = {true, "Liberation Sans", 2.5, true, false, true, false};
    Add(doc, std::move(line));

    auto poly = std::make_unique<TPolyEnt>(okPolygon);
    // The empty second ring is there to see that it is saved and read back and not dropped.
    poly->Rings = {{a->Id, b->Id, c->Id}, {}};
    poly->Table = "FOLDRESZLET";
    poly->SetAttrValue("HRSZ", "12/3");
    // An attribute with a name and no value, which is written without the v part.
    poly->Attrs.Add("név nélkül");
    Add(doc, std::move(poly));

    auto text = std::make_unique<TTextEnt>();
    text->X = 650005;
    text->Y = 240003;
    text->Angle = 12.5;
    text->HAlign = 1;
    text->VAlign = 2;
    text->Just = 1;
    text->Text = "12/3\nmásodik sor";
    // Reading refreshes smart labels, so the stored text is what its template gives.
    text->Tmpl = text->Text;
    text->Flagged = true;
    text->FlagLeft = true;
    text->FlagX = 650001;
    text->FlagY = 240001;
    Add(doc, std::move(text));

    auto sym = std::make_unique<TSymbolEnt>();
    sym->X = 650002;
    sym->Y = 240002;
    sym->Sym = "fa";
    sym->Angle = 270;
    sym->Scale = 1.5;
    Add(doc, std::move(sym));

    auto arc = std::make_unique<TArcEnt>(okArc);
    arc->Pts = {a->Id, b->Id};
    arc->Bulge = 0.4142135624;
    Add(doc, std::move(arc));
    auto circle = std::make_unique<TArcEnt>(okCircle);
    circle->Pts = {c->Id};
    circle->Radius = 2.75;
    Add(doc, std::move(circle));

    auto raster = std::make_unique<TRasterEnt>();
    raster->Path = rasterPath;
    raster->W = 4000;
    raster->H = 3000;
    raster->A = 0.1;
    raster->C = 650000;
    raster->E = -0.1;
    raster->F = 240300;
    raster->Opacity = 70;
    raster->TransColor = 0x0000FF;
    raster->TransTol = 5;
    raster->Order = 2;
    raster->ClipRings = {{{0, 0}, {4000, 0}, {4000, 3000.5}}};
    Add(doc, std::move(raster));

    auto tin = std::make_unique<TTinEnt>();
    tin->Name = "Terep";
    // Two triangles over the same three points, the second turned the other way. Off has one flag
    // per triangle, and the file lists the positions that are set, here off="1".
    tin->Tris = {a->Id, b->Id, c->Id, a->Id, c->Id, b->Id};
    tin->Off = {false, true};
    tin->Mode = tmBreaklines;
    tin->SelOnly = true;
    tin->SelPoints = {a->Id};
    tin->PointLayers = {1, 2};
    tin->Edges = false;
    tin->Color = tcLayer;
    tin->Hillshade = false;
    tin->Opacity = 80;
    tin->Palette = "terep";
    TTinEnt* t = Add(doc, std::move(tin));

    auto contour = std::make_unique<TContourEnt>();
    // The TIN's id exists only after it was added, so the contour comes last.
    contour->TinId = t->Id;
    contour->Start = 100;
    contour->MajorStep = 5;
    contour->MinorCount = 0;
    contour->Smooth = false;
    contour->MinorLayer = 7;
    // The leading number selects the kind of decoration; the entry with 1 is written as
    // kind="tick".
    contour->Decors = {{0, 110, 650001, 240001}, {1, 105, 650002, 240002}};
    Add(doc, std::move(contour));
}

void FillDocument(TMapDoc& doc, const std::string& rasterPath) {
    doc.Template->LoadFromFile((fs::path(VELM_TEST_FIXTURES_DIR) / "model" / "template_full.velms").string());
    doc.Name = "Próba térkép";
    doc.Meta.AddPair("TELEPULES", "Szentendre");
    // A pair with an empty value has to survive the round trip as well.
    doc.Meta.AddPair("MEGJ", "");
    FillEveryKind(doc, rasterPath);
    auto area = std::make_unique<TPrintArea>();
    area->Name = "A4 álló";
    area->Center = {650005, 240005};
    doc.PrintAreas.push_back(std::move(area));
    auto property = std::make_unique<TCadIngatlan>();
    property->Hrsz = "12/3";
    TCadBejegyzes owner;
    owner.Part = 2;
    owner.Name = "Kiss Anna";
    property->Entries.push_back(owner);
    doc.Cadastre->Add(std::move(property));
    doc.Ucs->Activate({650000, 240000}, 30, "Épület");
    doc.Ucs->Items.push_back(std::make_unique<TUcs>());
    // Copies the active system into the list, so the list entry and the active one are separate
    // objects.
    doc.Ucs->Items.back()->Assign(*doc.Ucs->Active);
    doc.Baseline = std::make_unique<TSnapshot>();
    doc.BaselineDate = "2026-12-01 09:30";
    // The baseline gets clones, so later changes to the map's objects do not reach it.
    for (const auto& o : doc.Objects) doc.Baseline->Objects.push_back(o->Clone());
    doc.Baseline->NextId = doc.NextId;
    // Raised after the baseline took its copy, so the two counters differ and a mix-up between
    // them would show.
    doc.NextId += 5;
}

// Returns the bytes on disk. Saving also sets the document's file name and clears its modified
// flag, so this is more than a read.
std::string SaveText(TMapDoc& doc, const fs::path& file) {
    doc.SaveMapXml(file.string());
    return ReadAll(file);
}

// A map file around the given objects section content.
std::string MapText(const std::string& objects, const std::string& extra = "") {
    return "<?xml version=\"1.0\"?><VELM version=\"1\" name=\"t\"><Objects nextId=\"1\">" + objects +
           "</Objects>" + extra + "</VELM>";
}

// The name t.velm matters: a map without a name of its own is called t after its file, and error
// messages contain this path.
void LoadText(TMapDoc& doc, const TempDir& dir, const std::string& text) {
    const fs::path f = dir.Path / "t.velm";
    WriteAll(f, text);
    doc.LoadMapXml(f.string());
}

// Both steps are checked: at() throws for a missing position and the reference cast throws for
// another kind, so a wrong index fails the test at once.
template <class T> T& Obj(const TMapDoc& doc, size_t i) {
    return dynamic_cast<T&>(*doc.Objects.at(i));
}
} // namespace

TEST(MapFile, EverySectionRoundTripsAndSavesByteIdentical) {
    TempDir dir;
    const std::string raster = (dir.Path / "kep.tif").string();
    TMapDoc doc;
    FillDocument(doc, raster);
    const std::string first = SaveText(doc, dir.Path / "a.velm");
    EXPECT_FALSE(doc.Modified);
    EXPECT_EQ(doc.FileName, (dir.Path / "a.velm").string());

    TMapDoc back;
    const int32_t counter = back.ChangeCounter;
    back.LoadMapXml((dir.Path / "a.velm").string());
    EXPECT_GT(back.ChangeCounter, counter); // caches keyed by it see the new content
    // Rounding happens in the first save, so the values read back have nothing left to round and
    // the second text can match byte for byte.
    EXPECT_EQ(SaveText(back, dir.Path / "b.velm"), first);
    EXPECT_FALSE(back.Modified);

    EXPECT_EQ(back.Name, "Próba térkép");
    EXPECT_EQ(back.Template->name, "Teszt sablon");
    EXPECT_EQ(back.Template->Layers.size(), doc.Template->Layers.size());
    EXPECT_EQ(back.Meta, doc.Meta);
    EXPECT_EQ(back.NextId, doc.NextId);
    ASSERT_EQ(back.Objects.size(), doc.Objects.size());
    for (size_t i = 0; i < doc.Objects.size(); ++i) {
        EXPECT_EQ(back.Objects[i]->GetKind(), doc.Objects[i]->GetKind());
        EXPECT_EQ(back.Objects[i]->Id, doc.Objects[i]->Id);
        EXPECT_EQ(back.Objects[i]->Attrs, doc.Objects[i]->Attrs);
        EXPECT_EQ(back.Objects[i]->TextFormat, doc.Objects[i]->TextFormat);
        // Finding the object by id shows that the index was rebuilt for the loaded objects, not
        // just the list.
        EXPECT_EQ(back.FindById(doc.Objects[i]->Id), back.Objects[i].get());
    }
    const auto& p = Obj<TMapPoint>(back, 0);
    EXPECT_EQ(p.X, 650000.1235); // 4 decimals
    EXPECT_EQ(p.Desc, "vasbeton\ncsap");
    EXPECT_TRUE(p.HasZ);
    // Position 4 is the polygon: three points and the line come before it.
    EXPECT_EQ(Obj<TPolyEnt>(back, 4).Rings.size(), 2u);
    const auto& t = Obj<TTextEnt>(back, 5);
    EXPECT_EQ(t.Text, "12/3\nmásodik sor");
    EXPECT_TRUE(t.Flagged && t.FlagLeft && !t.FlagHidden);
    EXPECT_EQ(t.FlagY, 240001);
    const auto& r = Obj<TRasterEnt>(back, 9);
    // The file stores this path relative to the map's folder, and reading makes it absolute again.
    EXPECT_EQ(r.Path, raster);
    EXPECT_EQ(r.TransColor, 0x0000FF);
    EXPECT_EQ(r.ClipRings, Obj<TRasterEnt>(doc, 9).ClipRings);
    const auto& tin = Obj<TTinEnt>(back, 10);
    EXPECT_EQ(tin.Off, (std::vector<bool>{false, true}));
    EXPECT_EQ(tin.Mode, tmBreaklines);
    // The chosen point was the first one added, so its id is 1.
    EXPECT_EQ(tin.SelPoints, TIdArray{1});
    EXPECT_EQ(Obj<TContourEnt>(back, 11).Decors, Obj<TContourEnt>(doc, 11).Decors);

    ASSERT_EQ(back.PrintAreas.size(), 1u);
    EXPECT_EQ(back.PrintAreas[0]->Name, "A4 álló");
    EXPECT_EQ(back.Cadastre->Count(), 1);
    EXPECT_EQ(back.Ucs->ActiveName(), "Épület");
    EXPECT_EQ(back.Ucs->Items.size(), 1u);
    ASSERT_TRUE(back.HasBaseline());
    EXPECT_EQ(back.BaselineDate, "2026-12-01 09:30");
    // FillDocument sets no caption, so this text is supplied by the reading.
    EXPECT_EQ(back.Baseline->Caption, "Kiinduló állapot");
    EXPECT_EQ(back.Baseline->NextId, doc.Baseline->NextId);
    EXPECT_EQ(back.Baseline->Objects.size(), doc.Baseline->Objects.size());
    // The document has pairs of its own, and they must not end up in the baseline.
    EXPECT_TRUE(back.Baseline->Meta.Empty());
}

TEST(MapFile, AttributeForms) {
    TempDir dir;
    TMapDoc doc;
    FillEveryKind(doc, "");
    doc.SaveMapXml((dir.Path / "a.velm").string());
    const std::string text = ReadAll(dir.Path / "a.velm");
    // The file's y holds the X member and its x holds Y, as 650000.1235 and 240000.5 show; the
    // same crossing applies to the flag and decoration coordinates.
    for (const char* expected :
         {"<VELM version=\"1\" name=\"\">",
          "<Point id=\"1\" layer=\"1\" table=\"RESZLETPONT\" no=\"101\" code=\"31\" "
          "desc=\"vasbeton&#10;csap\" "
          "y=\"650000.1235\" x=\"240000.5\" z=\"112.25\" sym=\"pont\">",
          "<Point id=\"2\" layer=\"0\" no=\"102\" y=\"650010\" x=\"240000\" />",
          "<Polyline id=\"4\" layer=\"0\" style=\"kerites\" fFont=\"Liberation Sans\" fH=\"2.5\" "
          "fFlags=\"IU\" "
          "pts=\"1 2\" />",
          "<Ring pts=\"1 2 3\" />\n      <Ring pts=\"\" />\n      <F n=\"HRSZ\" v=\"12/3\" />\n      <F "
          "n=\"név nélkül\" />",
          "flag=\"left\"", "fky=\"650001\" fkx=\"240001\"",
          "<Arc id=\"8\" layer=\"0\" pts=\"1 2\" bulge=\"0.4142135624\" />",
          "<Circle id=\"9\" layer=\"0\" pts=\"3\" r=\"2.75\" />", "path=\"\"",
          "transColor=\"0000FF\" transTol=\"5\"", "<ClipRing pts=\"0 0 4000 0 4000 3000.5\" />",
          "mode=\"breaklines\"", "selOnly=\"1\" selPoints=\"1\"",
          "edges=\"0\" color=\"layer\" hillshade=\"0\" opacity=\"80\"", "off=\"1\"", "smooth=\"0\"",
          "<Decor kind=\"tick\" z=\"105\" y=\"650002\" x=\"240002\" />"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
    // Sections with nothing in them are left out, while the template and Meta are written even for
    // this bare document.
    EXPECT_EQ(text.find("<PrintAreas"), std::string::npos);
    EXPECT_EQ(text.find("<UCSs"), std::string::npos);
    EXPECT_EQ(text.find("<Baseline"), std::string::npos);
    EXPECT_EQ(text.find("<Cadastre"), std::string::npos);
    // Sections in their order.
    EXPECT_LT(text.find("<VELMS"), text.find("<Meta"));
    // Twelve objects were added, so the next id is 13. A missing section would fail these checks
    // too, because find then returns the largest possible value.
    EXPECT_LT(text.find("<Meta"), text.find("<Objects nextId=\"13\""));
}

TEST(MapFile, ReadingDefaultsAndTolerance) {
    TempDir dir;
    TMapDoc doc;
    LoadText(doc, dir,
             MapText("<Point id=\"3\" y=\"1\" x=\"2\"/><Point z=\"\"/><Point id=\"9\" z=\"12.5\"/>"
                     "<Text id=\"4\" flag=\"hidden\" fky=\"5\"/><Text flag=\"valami\" fky=\"5\" fkx=\"6\"/>"
                     "<Text fky=\"5\"/>"
                     "<Line pts=\"  1 2  x 3 \"/><Polyline/><Polygon pts=\"1 2 3\"/>"
                     "<Tin tris=\"1 2 3 4 5\" off=\"0 7 -1\" opacity=\"150\"/><Tin opacity=\"abc\"/><Tin/>"
                     "<Contour majorStep=\"0\" minorCount=\"-2\" smooth=\"0\"/><Raster/>"
                     "<Kerites id=\"50\"/><ns:Symbol xmlns:ns=\"u\" id=\"60\" sym=\"fa\"/>",
                     "<Ismeretlen/>"));
    // Sixteen elements stand in the section. The unknown one is skipped without an error, and the
    // symbol with a namespace prefix counts like a plain one.
    ASSERT_EQ(doc.Objects.size(), 15u);
    const auto& p = Obj<TMapPoint>(doc, 0);
    EXPECT_EQ(p.X, 1);
    EXPECT_EQ(p.Y, 2);
    EXPECT_FALSE(p.HasZ);
    // An empty z means no height, which is not the same as a height of 0.
    EXPECT_FALSE(Obj<TMapPoint>(doc, 1).HasZ);
    EXPECT_TRUE(Obj<TMapPoint>(doc, 2).HasZ);
    EXPECT_EQ(Obj<TMapPoint>(doc, 2).Z, 12.5);
    const auto& hidden = Obj<TTextEnt>(doc, 3);
    // A hidden flag leaves Flagged false but still takes its position, even with one coordinate
    // given.
    EXPECT_TRUE(hidden.FlagHidden);
    EXPECT_FALSE(hidden.Flagged);
    EXPECT_EQ(hidden.FlagX, 5);
    const auto& right = Obj<TTextEnt>(doc, 4);
    // A flag word that is not known reads as a visible flag on the right.
    EXPECT_TRUE(right.Flagged && !right.FlagLeft);
    EXPECT_FALSE(Obj<TTextEnt>(doc, 5).HasAnchorPoint());
    // Without a flag attribute the stored position is ignored, so the 5 in the file does not
    // arrive.
    EXPECT_EQ(Obj<TTextEnt>(doc, 5).FlagX, 0);
    // Line is accepted as another name for Polyline.
    EXPECT_EQ(Obj<TPolyEnt>(doc, 6).GetKind(), okPolyline);
    // Runs of spaces count as one gap, and the unreadable x becomes 0, so the ids after it keep
    // their places.
    EXPECT_EQ(Obj<TPolyEnt>(doc, 6).Rings, (std::vector<TIdArray>{{1, 2, 0, 3}}));
    // A polyline without points has one empty ring. A polygon takes its rings from Ring elements,
    // so its pts attribute is ignored and it has none.
    EXPECT_EQ(Obj<TPolyEnt>(doc, 7).Rings, (std::vector<TIdArray>{{}}));
    EXPECT_TRUE(Obj<TPolyEnt>(doc, 8).Rings.empty());
    const auto& tin = Obj<TTinEnt>(doc, 9);
    // Five ids make one full triangle and the last two are dropped. Of the positions 0, 7 and -1,
    // only 0 names an existing triangle.
    EXPECT_EQ(tin.TriangleCount(), 1);
    EXPECT_EQ(tin.Off, std::vector<bool>{true});
    // 150 is cut to 100. Below, an unreadable opacity gives 0, while a missing one gives the
    // default 50.
    EXPECT_EQ(tin.Opacity, 100);
    EXPECT_EQ(tin.Mode, tmPoints);
    EXPECT_EQ(Obj<TTinEnt>(doc, 10).Opacity, 0);
    EXPECT_EQ(Obj<TTinEnt>(doc, 11).Opacity, 50);
    const auto& c = Obj<TContourEnt>(doc, 12);
    // A step of 0 is replaced by 1, and a negative count of minor lines by 0.
    EXPECT_EQ(c.MajorStep, 1.0);
    EXPECT_EQ(c.MinorCount, 0);
    EXPECT_FALSE(c.Smooth);
    const auto& r = Obj<TRasterEnt>(doc, 13);
    EXPECT_EQ(r.A, 0);
    EXPECT_EQ(r.E, 0);
    EXPECT_EQ(r.TransColor, -1);
    EXPECT_EQ(Obj<TSymbolEnt>(doc, 14).Sym, "fa");
    // Objects without id get the next id in turn; the point's 4 is taken by the later text 4, so the
    // point gets an id above every id of the file. nextId never lies below an id.
    EXPECT_EQ(Obj<TMapPoint>(doc, 1).Id, 61);
    EXPECT_EQ(Obj<TTextEnt>(doc, 3).Id, 4);
    EXPECT_EQ(Obj<TTextEnt>(doc, 4).Id, 10);
    EXPECT_EQ(Obj<TSymbolEnt>(doc, 14).Id, 60);
    EXPECT_EQ(doc.NextId, 62);
    for (const auto& o : doc.Objects) EXPECT_EQ(doc.FindById(o->Id), o.get());
    EXPECT_EQ(doc.Template->Layers.size(), 0u);
    EXPECT_EQ(doc.Name, "t");

    TMapDoc named;
    LoadText(named, dir, "<VELM><Objects nextId=\"500\"><Point id=\"7\"/></Objects></VELM>");
    EXPECT_EQ(named.Name, "t"); // from the file name
    // A stored counter above the highest id is kept, so 500 stays although the largest id is 7.
    EXPECT_EQ(named.NextId, 500);
}

TEST(MapFile, IdListsAndPointPairs) {
    EXPECT_EQ(ParseIdList(" 1\t2  x\n3 "), (TIdArray{1, 2, 0, 3}));
    EXPECT_EQ(ParseIdList(""), TIdArray{});
    // A number beyond the int32 range reads as 0, like a word would; signs are accepted and
    // negative ids are kept.
    EXPECT_EQ(ParseIdList("99999999999 -4 +5"), (TIdArray{0, -4, 5}));
    EXPECT_EQ(IdListToText({1, -2, 30}), "1 -2 30");
    EXPECT_EQ(IdListToText({}), "");
    // Unlike in id lists, a doubled space counts as an empty entry here. The entries are 1, 2,
    // 3.5, empty, x and 9; the empty one and the x read as 0, which gives three pairs.
    EXPECT_EQ(ParsePointPairs("1 2 3.5  x 9"), (TPtArray{{1, 2}, {3.5, 0}, {0, 9}}));
    // A last number without a partner is dropped.
    EXPECT_EQ(ParsePointPairs("1 2 3"), (TPtArray{{1, 2}}));
    EXPECT_EQ(ParsePointPairs(""), TPtArray{});
}

TEST(MapFile, RasterPathsRelativeToTheMap) {
    TempDir dir;
    fs::create_directories(dir.Path / "maps");
    fs::create_directories(dir.Path / "kepek");
    const std::string base = FolderOfFile((dir.Path / "maps" / "a.velm").string());
    // The folder text ends in a slash, and the path functions below are given it in that form.
    EXPECT_EQ(base, (dir.Path / "maps").string() + "/");
    struct TCase {
        std::string Path, Stored;
    } cases[] = {
        {(dir.Path / "maps" / "kep.tif").string(), "kep.tif"},
        {(dir.Path / "kepek" / "kep.tif").string(), "../kepek/kep.tif"},
        {(dir.Path / "maps" / "." / "al" / ".." / "kep.tif").string(), "kep.tif"},
        {"/masik_kotet/kep.tif", "/masik_kotet/kep.tif"},
        {"D:\\Kepek\\kep.tif", "D:/Kepek/kep.tif"},
        {"", ""},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(MakeRelativePath(c.Path, base), c.Stored) << c.Path;
        // An empty path means no raster file, so there is nothing to resolve.
        if (c.Path.empty()) continue;
        const std::string full = ResolveRelativePath(c.Stored, base);
        // The original may contain . and .. steps, so it is resolved as well before the two are
        // compared.
        EXPECT_EQ(full, ResolveRelativePath(c.Path, base)) << c.Path;
    }
    // Backslashes in a stored path are read as separators, and the optional last argument below
    // writes them.
    EXPECT_EQ(ResolveRelativePath("..\\kepek\\kep.tif", base), (dir.Path / "kepek" / "kep.tif").string());
    EXPECT_EQ(MakeRelativePath((dir.Path / "kepek" / "kep.tif").string(), base, '\\'), "..\\kepek\\kep.tif");

    // A map saved into another folder stores the path relative to that folder.
    TMapDoc doc;
    auto r = std::make_unique<TRasterEnt>();
    r->Path = (dir.Path / "kepek" / "kep.tif").string();
    doc.AddObject(std::move(r));
    doc.SaveMapXml((dir.Path / "maps" / "a.velm").string());
    EXPECT_NE(ReadAll(dir.Path / "maps" / "a.velm").find("path=\"../kepek/kep.tif\""), std::string::npos);
    // Saving the same document to a second folder gives a different relative path, because the one
    // held in memory stays absolute.
    doc.SaveMapXml((dir.Path / "b.velm").string());
    EXPECT_NE(ReadAll(dir.Path / "b.velm").find("path=\"kepek/kep.tif\""), std::string::npos);
    TMapDoc back;
    back.LoadMapXml((dir.Path / "b.velm").string());
    // The reading resolves against the folder of the file just opened, which brings back the full
    // path.
    EXPECT_EQ(Obj<TRasterEnt>(back, 0).Path, (dir.Path / "kepek" / "kep.tif").string());
}

TEST(MapFile, DuplicateIdsKeepTheLaterHolderAndReferencesFindWhatTheReadingFinds) {
    TempDir dir;
    TMapDoc doc;
    LoadText(doc, dir,
             MapText("<Point id=\"5\" no=\"A\"/><Point id=\"6\" no=\"B\"/><Point id=\"7\" no=\"C\"/>"
                     "<Polyline id=\"5\" pts=\"5 6\"/>" // takes a point's id
                     "<Point id=\"6\" no=\"B2\"/>"      // a second point 6
                     "<Polygon id=\"8\"><Ring pts=\"5 6 7\"/></Polygon>"
                     "<Tin id=\"9\" tris=\"5 6 7\" src=\"8\"/><Tin id=\"9\" tris=\"5 6 7\"/>"
                     "<Contour id=\"10\" tin=\"9\"/>",
                     "<Baseline nextId=\"3\"><Point id=\"2\"/><Point id=\"2\"/></Baseline>"));
    ASSERT_EQ(doc.Objects.size(), 9u);
    std::unordered_set<int32_t> ids;
    for (const auto& o : doc.Objects) {
        // insert reports false for an id already seen, so this fails on the first duplicate left.
        EXPECT_TRUE(ids.insert(o->Id).second) << o->Id;
        EXPECT_EQ(doc.FindById(o->Id), o.get());
    }
    // The later holder of an id keeps it; earlier ones get ids above every id of the file, in order.
    const TIdArray expected = {11, 12, 7, 5, 6, 8, 13, 9, 10};
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(doc.Objects[i]->Id, expected[i]) << i;
    // Vertex 6 is the later point 6; vertex 5 names a line, so it goes to the point that was 5.
    EXPECT_EQ(Obj<TPolyEnt>(doc, 3).Rings[0], (TIdArray{11, 6}));
    EXPECT_EQ(Obj<TPolyEnt>(doc, 5).Rings[0], (TIdArray{11, 6, 7}));
    EXPECT_EQ(Obj<TTinEnt>(doc, 6).Tris, (TIdArray{11, 6, 7}));
    // The source polygon kept its id 8, so this reference stays as it was even though the TIN
    // itself was renumbered.
    EXPECT_EQ(Obj<TTinEnt>(doc, 6).SrcId, 8);
    EXPECT_EQ(Obj<TContourEnt>(doc, 8).TinId, 9); // the later TIN 9
    EXPECT_EQ(doc.NextId, 15);
    // The baseline follows the same rule, with fresh ids above every id of the file.
    ASSERT_EQ(doc.Baseline->Objects.size(), 2u);
    // The map has already used fresh ids up to 13, so the baseline's earlier point 2 gets 14, and
    // both counters end at 15.
    EXPECT_EQ(doc.Baseline->Objects[0]->Id, 14);
    EXPECT_EQ(doc.Baseline->Objects[1]->Id, 2);
    EXPECT_EQ(doc.Baseline->NextId, 15);

    // A polyline first, then a point of the same id: the point keeps it, the line moves.
    TMapDoc other;
    LoadText(other, dir, MapText("<Polyline id=\"1\" pts=\"1 2\"/><Point id=\"1\"/><Point id=\"2\"/>"));
    EXPECT_EQ(Obj<TMapPoint>(other, 1).Id, 1);
    EXPECT_EQ(Obj<TPolyEnt>(other, 0).Id, 3);
    // The vertex list still names point 1; giving the line a new id must not be mistaken for a
    // change of its vertex.
    EXPECT_EQ(Obj<TPolyEnt>(other, 0).Rings[0], (TIdArray{1, 2}));
}

TEST(MapFile, ALineThroughADuplicatePointRunsAsThePreviousSystemDrewIt) {
    TempDir dir;
    TMapDoc doc;
    LoadText(doc, dir,
             MapText("<Point id=\"7\" y=\"0\" x=\"0\"/><Point id=\"8\" y=\"10\" x=\"0\"/>"
                     "<Polyline id=\"9\" pts=\"8 7\"/><Point id=\"7\" y=\"5\" x=\"5\"/>"));
    const auto& line = Obj<TPolyEnt>(doc, 2);
    ASSERT_EQ(line.Rings[0].size(), 2u);
    // The line runs from 8 to 7, so its second vertex is the one whose id occurs twice.
    const TMapPoint* end = doc.FindPointById(line.Rings[0][1]);
    ASSERT_NE(end, nullptr);
    // The later point 7 stands after the line in the file, so references can be settled only once
    // all objects are read.
    EXPECT_EQ(end, &Obj<TMapPoint>(doc, 3));
    EXPECT_EQ(end->X, 5);
    // The earlier point 7 stays, under an id of its own.
    EXPECT_EQ(doc.FindById(Obj<TMapPoint>(doc, 0).Id), &Obj<TMapPoint>(doc, 0));
    // 9 is the highest id in the file, hence 10.
    EXPECT_EQ(Obj<TMapPoint>(doc, 0).Id, 10);
}

TEST(MapFile, BadFilesLeaveTheDocumentUntouched) {
    TempDir dir;
    TMapDoc doc;
    FillEveryKind(doc, "");
    // Name, flag and objects are given recognisable values first, so a load that fails halfway
    // through its changes would be noticed.
    doc.Name = "marad";
    doc.SetModified(true);
    const size_t count = doc.Objects.size();
    const fs::path f = dir.Path / "rossz.velm";
    struct TCase {
        std::string Content, Message;
    } cases[] = {
        {"<VELMS name=\"sablon\"/>", "Nem térkép fájl: " + f.string()},
        {"<?xml version=\"1.0\"?><VELM><Objects><Point id=\"1\"/>",
         "A térkép fájl nem olvasható: " + f.string()},
        {"", "A térkép fájl nem olvasható: " + f.string()},
        {"nem xml", "A térkép fájl nem olvasható: " + f.string()},
    };
    for (const TCase& c : cases) {
        WriteAll(f, c.Content);
        try {
            doc.LoadMapXml(f.string());
            ADD_FAILURE() << c.Content;
        } catch (const EMapFile& e) {
            // Compares only the beginning, because the parser's own description of the error may
            // follow.
            EXPECT_EQ(std::string(e.what()).substr(0, c.Message.size()), c.Message) << e.what();
        }
        EXPECT_EQ(doc.Objects.size(), count);
        EXPECT_EQ(doc.Name, "marad");
        EXPECT_TRUE(doc.Modified);
    }
    // Only regular files are read: not a folder, not a pipe.
    EXPECT_THROW(doc.LoadMapXml(dir.Path.string()), EMapFile);
    const fs::path fifo = dir.Path / "cso.velm";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Opening a pipe that has no writer would wait for ever, so the type has to be found out
    // before an ordinary read.
    EXPECT_THROW(doc.LoadMapXml(fifo.string()), EMapFile);
    EXPECT_THROW(doc.LoadMapXml((dir.Path / "nincs.velm").string()), EMapFile);
    EXPECT_EQ(doc.Objects.size(), count);
}

// A map declared US-ASCII whose texts a program wrote in UTF-8 opens with its letters; one whose
// bytes are neither is refused by the encoding's name and leaves the document as it was.
TEST(MapFile, AMapDeclaredUsAsciiKeepsItsUtf8LettersOrIsRefused) {
    TempDir dir;
    const std::string decl = "<?xml version=\"1.0\" encoding=\"US-ASCII\"?>";
    TMapDoc doc;
    LoadText(doc, dir,
             decl + "<VELM name=\"\xC3\x81rok\"><Objects><Text id=\"1\" text=\"\xC3\x81rok "
                    "\xC5\x91\"/></Objects></VELM>");
    EXPECT_EQ(doc.Name, "Árok");
    EXPECT_EQ(Obj<TTextEnt>(doc, 0).Text, "Árok ő");
    const fs::path resaved = dir.Path / "mentett.velm";
    // Saving writes the letters as proper UTF-8 text again, whatever the declaration in the source
    // file said.
    EXPECT_NE(SaveText(doc, resaved).find("text=\"Árok ő\""), std::string::npos);

    doc.Name = "marad";
    const fs::path f = dir.Path / "t.velm";
    try {
        // The bytes C1 and F5 do not occur in valid UTF-8, so the fallback from ASCII cannot
        // rescue this text.
        LoadText(doc, dir, decl + "<VELM><Objects><Text id=\"1\" text=\"\xC1rok \xF5\"/></Objects></VELM>");
        ADD_FAILURE() << "read";
    } catch (const EMapFile& e) {
        // The position counts from zero. The declaration takes 41 bytes, the two opening tags 15
        // and the Text element up to its quote 19, so 75 bytes stand before the first bad one.
        EXPECT_EQ(std::string(e.what()), "A térkép fájl nem olvasható: " + f.string() +
                                             " (a fájl tartalma nem felel meg a megadott karakterkódolásnak: "
                                             "„US-ASCII” (75. bájt))");
    }
    EXPECT_EQ(doc.Name, "marad");
    EXPECT_EQ(Obj<TTextEnt>(doc, 0).Text, "Árok ő");
}

TEST(MapFile, FailedSaveKeepsTheOldFile) {
    TempDir dir;
    const fs::path f = dir.Path / "a.velm";
    WriteAll(f, "régi tartalom");
    // The temporary file cannot be made: the target must not be written instead.
    TMapDoc doc;
    FillEveryKind(doc, "");
    {
        // The failure lasts as long as this object, so the block has to close before files are
        // used normally again.
        TempCreationFails failing;
        EXPECT_THROW(doc.SaveMapXml(f.string()), EMapFile);
    }
    EXPECT_EQ(ReadAll(f), "régi tartalom");
    // A failed save must not pass for a finished one: the document stays modified and does not
    // take over the file name.
    EXPECT_TRUE(doc.Modified);
    EXPECT_TRUE(doc.FileName.empty());
    // Here the target folder does not exist, and the save must report that and not create it
    // quietly.
    EXPECT_THROW(doc.SaveMapXml((dir.Path / "nincs" / "a.velm").string()), EMapFile);
}

TEST(MapFile, NewFromTemplate) {
    TTemplate t;
    t.name = "Saját";
    TMapDoc doc;
    FillEveryKind(doc, "");
    doc.NewFromTemplate(&t);
    EXPECT_TRUE(doc.Objects.empty());
    EXPECT_EQ(doc.Template->name, "Saját");
    // Numbering starts again at 1, since the old objects are gone.
    EXPECT_EQ(doc.NextId, 1);
    // Null is allowed and gives an empty template, not the one used before.
    doc.NewFromTemplate(nullptr);
    EXPECT_EQ(doc.Template->name, "");
}

TEST(MapFile, LoadingRefreshesWhatDependsOnTheObjects) {
    TempDir dir;
    TMapDoc doc;
    AddPoint(doc, 1, 1);
    // The lookup is made before the load and keeps referring to the same document, so it must
    // notice by itself that the content changed.
    TPointLookup lookup(doc);
    LoadText(doc, dir,
             MapText("<Point id=\"1\" y=\"650000\" x=\"240000\"/><Tin id=\"2\" name=\" Terep \"/>"
                     "<Tin id=\"3\" name=\"terep\"/><Tin id=\"4\"/>"));
    EXPECT_EQ(lookup.Count(), 1);
    // The query lies 0.01 from the new point and within the 0.1 limit; below, the place of the old
    // point gives nothing.
    EXPECT_EQ(lookup.NearestPoint({650000.01, 240000}, 0.1), doc.FindPointById(1));
    EXPECT_EQ(lookup.NearestPoint({1, 1}, 0.1), nullptr);
    // Spaces around a name are trimmed. The second TIN then clashes with the first, as case is
    // ignored, and gets another name, and the nameless one receives a name too.
    EXPECT_EQ(Obj<TTinEnt>(doc, 1).Name, "Terep");
    EXPECT_NE(Obj<TTinEnt>(doc, 2).Name, "terep");
    EXPECT_FALSE(Obj<TTinEnt>(doc, 3).Name.empty());
}

TEST(MapFile, IdsAtTheTopOfTheRange) {
    TempDir dir;
    TMapDoc doc;
    LoadText(doc, dir, MapText("<Point id=\"2147483647\"/><Point id=\"7\"/>"));
    // The largest int32 leaves no room for a counter above it, so this point is renumbered just
    // past the other id, 7, and the counter becomes 9.
    EXPECT_EQ(Obj<TMapPoint>(doc, 0).Id, 8);
    EXPECT_EQ(doc.NextId, 9);

    TMapDoc full;
    AddPoint(full, 1, 1);
    // 2147483646 itself is allowed, but the point without an id would need the next number, which
    // is past the limit, so the whole file is refused.
    EXPECT_THROW(LoadText(full, dir, MapText("<Point id=\"2147483646\"/><Point/>")), EMapFile);
    EXPECT_EQ(full.Objects.size(), 1u);
}

TEST(MapFile, PointCodesStoredAsAttributesMoveIntoThePoint) {
    TempDir dir;
    TMapDoc doc;
    // The field PK is bound to the point's code, which makes an attribute of that name a second
    // place for the same value.
    const std::string tmpl =
        "<VELMS><Tables><Table id=\"R\"><Field name=\"PK\" bind=\"point.code\"/></Table></Tables>"
        "</VELMS>";
    LoadText(doc, dir,
             "<VELM>" + tmpl +
                 "<Objects><Point id=\"1\" table=\"R\"><F n=\"PK\" v=\"31\"/><F n=\"X\" v=\"1\"/></Point>"
                 "</Objects><Baseline><Point id=\"1\" table=\"R\" code=\"12\"><F n=\"pk\" "
                 "v=\"31\"/></Point></Baseline></VELM>");
    const auto& p = Obj<TMapPoint>(doc, 0);
    // The attribute fills the empty code and is then removed, so just X remains in the list.
    EXPECT_EQ(p.Code, "31");
    EXPECT_EQ(p.Attrs.Count(), 1);
    const auto& b = dynamic_cast<const TMapPoint&>(*doc.Baseline->Objects.at(0));
    // This point already has the code 12, which wins over the attribute's 31. The attribute goes
    // all the same, and it is matched as pk without regard to case.
    EXPECT_EQ(b.Code, "12");
    EXPECT_TRUE(b.Attrs.Empty());
    // Moving the values is part of reading, so the user is not asked to save a map that was merely
    // opened.
    EXPECT_FALSE(doc.Modified);
}

TEST(MapFile, LoadedDocumentStartsWithoutHistoryAndKeepsItsBaseline) {
    TempDir dir;
    TMapDoc doc;
    AddPoint(doc, 650000, 240000, "1");
    doc.RecordBaseline();
    // The undo step is recorded before the change so that it holds the earlier state; the baseline
    // above was taken earlier still.
    doc.PushUndo("Pont mozgatása", false);
    static_cast<TMapPoint&>(*doc.Objects[0]).X += 1;
    const int32_t serial = doc.BaselineSerial;
    doc.SaveMapXml((dir.Path / "a.velm").string());
    EXPECT_TRUE(doc.CanUndo()); // saving leaves the history alone

    doc.LoadMapXml((dir.Path / "a.velm").string());
    EXPECT_FALSE(doc.CanUndo());
    EXPECT_FALSE(doc.CanRedo());
    // Loading gives the baseline a new serial although its content is the same, so anything
    // remembered under the old one is not reused.
    EXPECT_NE(doc.BaselineSerial, serial);
    std::unique_ptr<TMapDoc> base = doc.BaselineAsDocument();
    ASSERT_NE(base, nullptr);
    ASSERT_EQ(base->Objects.size(), 1u);
    // The baseline kept the position from before the move, and the map itself has the moved one.
    EXPECT_EQ(Obj<TMapPoint>(*base, 0).X, 650000);
    EXPECT_EQ(Obj<TMapPoint>(doc, 0).X, 650001);
    // Sixteen characters hold the day and the time to the minute, the form that FillDocument also
    // uses.
    EXPECT_EQ(doc.BaselineDate.size(), 16u);
}

TEST(MapFile, LargeSectionsOfAnyFormReadAsTheWholeFileParsedAtOnce) {
    // A doctype makes the reader parse the whole file at once: the reference for each form.
    TempDir dir;
    std::string many;
    for (int32_t i = 1; i <= 5000; ++i) {
        const std::string id = std::to_string(i);
        // Every third element is a polygon with both kinds of quotes, a > inside one value and an
        // apostrophe inside another. Cutting at the first > or mixing up quotes would split it in
        // the wrong place.
        if (i % 3 == 0)
            many += "\n  <Polygon id='" + id +
                    "' layer=\"a>b\"><Ring pts=\"1 2 3\"/><F n=\"k\" v=\"x'y\"/></Polygon>";
        else
            many += "<Point id=\"" + id + "\" no=\"" + id + "\" y=\"65" + id +
                    ".5\" x=\"24\"><F n=\"a\" v=\"&lt;\"/></Point>";
    }
    const std::string decl = "<?xml version=\"1.0\"?>";
    struct TForm {
        const char* What;
        std::string Prolog, Body;
        // 5000 elements give slices of 2048, 2048 and 904, so one full section counts 3 and two
        // count 6. The form whose first Objects section is empty counts 0, as the second one is
        // not used.
        size_t Slices; // as the tags cut the sections: 5000 elements in slices of 2048
    } forms[] = {
        {"plain", decl, "<VELM name=\"t\"><Objects nextId=\"9\">" + many + "</Objects></VELM>", 3},
        {"prefixed names", decl,
         "<v:VELM xmlns:v=\"urn:v\"><v:Objects nextId=\"9\">" + many + "</v:Objects></v:VELM>", 3},
        {"baseline first, texts between objects", "\xEF\xBB\xBF" + decl,
         "<VELM><Baseline date=\"d\" nextId=\"3\">x" + many + "y</Baseline><Objects>" + many +
             "</Objects></VELM>",
         6},
        {"only the first objects section counts", decl,
         "<VELM><Objects nextId=\"4\"/><Objects>" + many + "</Objects><Baseline></Baseline></VELM>", 0},
        {"a deeper section is no section", decl,
         "<VELM><Meta><Objects>" + many + "</Objects></Meta><Objects><Point id=\"1\"/></Objects></VELM>", 1},
        {"markup before the objects", decl + "<!-- <Objects> -->",
         "<VELM><Meta><![CDATA[</Meta><Objects>]]></Meta><?pi <Objects>?><Objects>" + many +
             "</Objects></VELM>",
         3},
        {"Latin-1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>",
         "<VELM name=\"\xE9\"><Objects>" + many + "<Point no=\"\xE1\"/></Objects></VELM>", 3},
    };
    const fs::path f = dir.Path / "t.velm";
    for (const TForm& form : forms) {
        TMapDoc whole, read;
        // The two texts differ only in the doctype, so a difference in the result comes from the
        // way of reading.
        LoadText(whole, dir, form.Prolog + "<!DOCTYPE VELM>" + form.Body);
        LoadText(read, dir, form.Prolog + form.Body);
        // Comparing the saved text covers every field that a file carries without naming them one
        // by one.
        EXPECT_EQ(MapToXmlText(read, f.string()), MapToXmlText(whole, f.string())) << form.What;
        EXPECT_EQ(read.Objects.size(), whole.Objects.size()) << form.What;
        EXPECT_EQ(MapTextSlices(form.Prolog + form.Body), form.Slices) << form.What;
        // No slices confirms that the reference really took the other road; otherwise both sides
        // would be the same code.
        EXPECT_EQ(MapTextSlices(form.Prolog + "<!DOCTYPE VELM>" + form.Body), 0u) << form.What;
    }

    // A fault anywhere in a section reports what the whole file's parse reports.
    const std::string faults[] = {
        "<VELM><Objects>" + many + "<Point><F></Point>" + many + "</Objects></VELM>",
        "<VELM><Objects>" + many + "<Point no=\"1/></Objects></VELM>",
        "<VELM><Objects>" + many + "<Point no=1/>" + many + "</Objects></VELM>",
        "<VELM><Objects>" + many + "</Objects><Baseline>" + many + "</Point></Baseline></VELM>",
        "<VELM><Objects>" + many + "</Objects></Objects></VELM>",
        "<VELM><Objects>" + many + "</VELM>",
    };
    for (const std::string& body : faults) {
        const std::string text = decl + body;
        pugi::xml_document parsed;
        std::string error;
        // The expected wording is taken from a parse of the complete text, which has to fail for
        // the case to mean anything.
        ASSERT_FALSE(ParseXml(parsed, text, error));
        TMapDoc doc;
        try {
            LoadText(doc, dir, text);
            // The body is several hundred thousand characters long, so only its last 40 are
            // printed.
            ADD_FAILURE() << body.substr(body.size() - 40);
        } catch (const EMapFile& e) {
            // The message has to match in full, so a position reported inside a slice must be
            // counted from the start of the file.
            EXPECT_EQ(std::string(e.what()),
                      "A térkép fájl nem olvasható: " + f.string() + " (" + error + ")");
        }
    }
}
