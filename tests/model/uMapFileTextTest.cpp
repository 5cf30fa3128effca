// The map text as the writer gives it straight and as a whole document of the same content gives
// it, loading of generated maps, and files that other XML tools accept whatever the texts hold.
#include "model/uMapFile.h"

#include "model/uCadastre.h"
#include "model/uMapProject.h"
#include "model/uPrintArea.h"
#include "model/uTemplate.h"
#include "model/uTemplateFile.h"
#include "model/uUcs.h"
#include "model/uXml.h"
#include "support/TestTempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {
// Texts that exercise every escape and cleaning rule of an attribute.
const char* const Texts[] = {"",
                             "kert",
                             "123/4",
                             "Kút <utca> & \"tér\" 'x' > y",
                             "két\nsor\r\nés\rCR",
                             "tab\there",
                             "¶ már ¶",
                             "árvíztűrő tükörfúrógép ŐŰ",
                             "soft\vbreak",
                             "ctrl\x01\x1f end",
                             "bad \xff\xfe utf8 \xc3",
                             "surrogate \xed\xa0\x80 and \xef\xbf\xbf nonchar",
                             "emoji \xf0\x9f\x98\x80"};

// A map of every object kind with random fields and the texts above, on a small template.
std::unique_ptr<TMapDoc> GeneratedMap(uint32_t seed, int32_t points, bool withBaseline) {
    // The seed fixes the engine's output, so one seed repeats the same map with the same standard
    // library. All fields draw from this one stream, so adding, removing or moving a draw changes
    // everything generated after it.
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> coord(0, 1000), small(-2, 2);
    // Both bounds are inclusive, hence size minus one: the 13 texts are picked by index 0 to 12.
    std::uniform_int_distribution<size_t> pick(0, std::size(Texts) - 1);
    auto text = [&] { return std::string(Texts[pick(rng)]); };
    auto doc = std::make_unique<TMapDoc>();
    doc->Template->name = "Próba " + text();
    auto layer = std::make_unique<TLayerDef>();
    layer->no = 2;
    layer->name = text();
    doc->Template->Layers.push_back(std::move(layer));
    doc->Name = text();
    doc->Meta.AddPair("TELEPULES", text());
    doc->Meta.Add(text());
    TIdArray ids;
    // At least one point is required. With none, ids stays empty, the upper bound of anyPoint
    // wraps around and ids[0] and ids.back() have nothing to read.
    for (int32_t i = 0; i < points; ++i) {
        auto p = std::make_unique<TMapPoint>();
        p->X = 650000 + coord(rng) + 1e-5 * i;
        p->Y = 240000 - coord(rng);
        p->No = std::to_string(i + 1);
        // The different steps mix present and absent fields: point 0 gets Code, Desc and an
        // attribute, point 15 only Code and Desc, point 1 none of them.
        if (i % 3 == 0) p->Code = text();
        if (i % 5 == 0) p->Desc = text();
        // Z is set on every point but flagged only on even ones, so odd points carry a height that
        // HasZ says is not there.
        p->HasZ = i % 2 == 0;
        p->Z = small(rng);
        p->Layer = i % 4;
        if (i % 7 == 0) p->Attrs.AddPair("MEGJ", text());
        // The Id is read from the object AddObject returns. The shapes below refer to points
        // through these ids, so the points have to be added first.
        ids.push_back(doc->AddObject(std::move(p))->Id);
    }
    std::uniform_int_distribution<size_t> anyPoint(0, ids.size() - 1);
    // 60 points give 20 shapes and 80 give 26; the lower bound keeps one shape when there are
    // fewer than three points.
    const int32_t shapes = std::max(1, points / 3);
    for (int32_t i = 0; i < shapes; ++i) {
        auto poly = std::make_unique<TPolyEnt>(i % 2 ? okPolygon : okPolyline);
        // The three corners are drawn independently, so a ring may name the same point twice.
        poly->Rings = {{ids[anyPoint(rng)], ids[anyPoint(rng)], ids[anyPoint(rng)]}};
        // Shapes 1, 5, 9 and so on get a second ring, so polygons with one ring and with two both
        // occur.
        if (poly->IsPolygon() && i % 4 == 1) poly->Rings.push_back({ids[anyPoint(rng)], ids[anyPoint(rng)]});
        poly->Table = i % 3 ? "FOLDRESZLET" : "";
        poly->Style = i % 5 ? "" : text();
        poly->SetAttrValue("HRSZ", text() + std::to_string(i));
        if (i % 6 == 0) poly->TextFormat = {true, text(), 2.5 + i % 3, i % 2 == 0, true, false, i % 3 == 0};
        doc->AddObject(std::move(poly));
        auto t = std::make_unique<TTextEnt>();
        t->X = 650000 + coord(rng);
        t->Y = 240000 + coord(rng);
        t->Angle = small(rng) * 90;
        t->Text = text();
        // Reading expands a template into the text, so only a plain one, equal to its text.
        if (i % 4 == 0) t->Tmpl = t->Text = "kert";
        t->Flagged = i % 3 == 0;
        // Multiples of 9 are also multiples of 3, so a hidden flag occurs only on a text that is
        // flagged.
        t->FlagHidden = i % 9 == 0;
        // One unit away from the text on both axes, so a flag position mixed up with the text's
        // own would show.
        t->FlagX = t->X + 1;
        t->FlagY = t->Y - 1;
        doc->AddObject(std::move(t));
    }
    auto sym = std::make_unique<TSymbolEnt>();
    sym->Sym = text();
    sym->Scale = 1.25;
    doc->AddObject(std::move(sym));
    auto arc = std::make_unique<TArcEnt>(okArc);
    arc->Pts = {ids[0], ids.back()};
    arc->Bulge = 0.123456789012;
    doc->AddObject(std::move(arc));
    auto raster = std::make_unique<TRasterEnt>();
    raster->Path = "/adat/kep " + std::to_string(seed) + ".tif";
    raster->TransColor = 0x00FF00;
    raster->ClipRings = {{{0, 0}, {10.5, 0}, {10.5, 7.25}}};
    doc->AddObject(std::move(raster));
    auto tin = std::make_unique<TTinEnt>();
    tin->Name = "Terep " + std::to_string(seed); // reading names an unnamed TIN and trims names
    // The modulo keeps the second corner in range for a map of a single point, where 1 % 1 gives
    // index 0.
    tin->Tris = {ids[0], ids[1 % ids.size()], ids.back()};
    tin->Off = {true};
    // The document owns the TIN after this call; the plain pointer is kept only so the contour
    // below can take its Id. The contour must therefore be made after the TIN is added.
    TTinEnt* tinPtr = static_cast<TTinEnt*>(doc->AddObject(std::move(tin)));
    auto contour = std::make_unique<TContourEnt>();
    contour->TinId = tinPtr->Id;
    contour->Decors = {{1, 101.5, 650001, 240001}};
    doc->AddObject(std::move(contour));
    auto area = std::make_unique<TPrintArea>();
    area->Name = text();
    doc->PrintAreas.push_back(std::move(area));
    auto property = std::make_unique<TCadIngatlan>();
    property->Hrsz = "1/2";
    TCadBejegyzes owner;
    owner.Part = 2;
    owner.Name = "Kiss & Nagy";
    property->Entries.push_back(owner);
    doc->Cadastre->Add(std::move(property));
    doc->Ucs->Activate({650000, 240000}, 12.5, text());
    if (withBaseline) {
        // This stays after the last AddObject: the baseline takes clones of every third object, of
        // all kinds added so far, and copies NextId as it finally stands. The clones belong to the
        // baseline, apart from the document's own objects.
        doc->Baseline = std::make_unique<TSnapshot>();
        doc->BaselineDate = "2026-12-01 " + text();
        for (size_t i = 0; i < doc->Objects.size(); i += 3)
            doc->Baseline->Objects.push_back(doc->Objects[i]->Clone());
        doc->Baseline->NextId = doc->NextId;
    }
    return doc;
}

// The whole map as one document of nodes, written by pugixml: what the map text must equal.
std::string MapTextThroughNodes(const TMapDoc& doc, const std::string& fileName) {
    // The sections are added in the order the direct writer puts them: template, meta, objects,
    // print areas, cadastre, UCS, baseline. The result is compared byte for byte, so a section or
    // attribute moved here breaks the equality even with the same content.
    pugi::xml_document xml;
    pugi::xml_node root = AddChild(xml, "VELM");
    SetAttr(root, "version", "1");
    SetAttr(root, "name", doc.Name);
    SaveTemplateXml(*doc.Template, root);
    pugi::xml_node meta = AddChild(root, "Meta");
    for (const std::string& line : doc.Meta) {
        pugi::xml_node m = AddChild(meta, "M");
        // Only the first equals sign splits a line, so later ones stay in the value: "A=b=c" gives
        // n "A" and v "b=c". A line without one, such as "kert", goes whole into n, because substr
        // with npos takes everything, and gets no v.
        const size_t eq = line.find('=');
        SetAttr(m, "n", line.substr(0, eq));
        if (eq != std::string::npos) SetAttr(m, "v", line.substr(eq + 1));
    }
    pugi::xml_node objects = AddChild(root, "Objects");
    SetIntAttr(objects, "nextId", doc.NextId);
    // The folder is handed to the object writer for both the objects and the baseline, so the
    // caller must pass the same file name it gave to MapToXmlText.
    const std::string base = FolderOfFile(fileName);
    WriteObjectXml(objects, doc.Objects, base);
    WritePrintAreas(doc.PrintAreas, root);
    SaveCadastreToMap(*doc.Cadastre, root);
    SaveUcsSection(*doc.Ucs, root);
    // A map without a baseline gets no Baseline element at all, not an empty one.
    if (doc.Baseline) {
        pugi::xml_node b = AddChild(root, "Baseline");
        SetAttr(b, "date", doc.BaselineDate);
        SetIntAttr(b, "nextId", doc.Baseline->NextId);
        WriteObjectXml(b, doc.Baseline->Objects, base);
    }
    return XmlToString(xml);
}

// A character reference to a control character XML 1.0 forbids (pugixml writes two digits).
bool HasForbiddenReference(const std::string& s) {
    for (size_t k = s.find("&#"); k != std::string::npos; k = s.find("&#", k + 2)) {
        // atoi stops at the semicolon, so "&#11;" gives 11 and is reported, while "&#10;" gives 10
        // and passes, as do 9 and 13. This counts on references being decimal.
        const int n = std::atoi(s.c_str() + k + 2);
        if (n < 32 && n != 9 && n != 10 && n != 13) return true;
    }
    return false;
}

bool ValidUtf8WithoutForbidden(const std::string& s) {
    return XmlCleanLength(s) == s.size();
}

// xmllint's verdict, or -1 when it is not installed.
int Xmllint(const fs::path& file) {
    // The callers only require that the verdict is not 1, so the -1 of a machine without the tool
    // lets the tests go on.
    if (std::system("command -v xmllint >/dev/null 2>&1") != 0) return -1;
    const std::string cmd = "xmllint --noout '" + file.string() + "' 2>/dev/null";
    const int rc = std::system(cmd.c_str());
    // std::system returns a wait status, not the exit code, so the code has to be extracted; 99
    // stands for a run that did not exit normally.
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : 99;
}
} // namespace

TEST(MapFileText, DirectTextEqualsTheDocumentOfTheSameContent) {
    TempDir dir;
    const std::string file = (dir.Path / "terkep.velm").string();
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        // Even seeds carry a baseline, odd ones do not, so both forms of the document are
        // compared.
        const auto doc = GeneratedMap(seed, 60, seed % 2 == 0);
        const std::string text = MapToXmlText(*doc, file);
        EXPECT_EQ(text, MapTextThroughNodes(*doc, file)) << seed;
        // pugixml reading the text and printing it with the writer's settings gives the same bytes.
        pugi::xml_document parsed;
        std::string error;
        // A failed parse ends the test here, since printing the document after it would say
        // nothing about the text.
        ASSERT_TRUE(ParseXml(parsed, text, error)) << error;
        EXPECT_EQ(XmlToString(parsed), text) << seed;
        EXPECT_TRUE(ValidUtf8WithoutForbidden(text)) << seed;
        EXPECT_FALSE(HasForbiddenReference(text)) << seed;
    }
}

TEST(MapFileText, GeneratedMapsLoadToTheSameDocumentAndSaveStable) {
    TempDir dir;
    const fs::path file = dir.Path / "terkep.velm";
    for (uint32_t seed = 1; seed <= 4; ++seed) {
        auto doc = GeneratedMap(seed, 80, seed % 2 == 1);
        doc->SaveMapXml(file.string());
        // The same file is overwritten by each save below, so its bytes are kept in memory for the
        // comparison.
        const std::string first = ReadAll(file);
        TMapDoc loaded;
        loaded.LoadMapXml(file.string());
        loaded.SaveMapXml(file.string());
        const std::string second = ReadAll(file);
        TMapDoc again;
        again.LoadMapXml(file.string());
        again.SaveMapXml(file.string());
        // Cleaning happens once: what was read saves to the bytes it was read from.
        EXPECT_EQ(ReadAll(file), second) << seed;
        EXPECT_EQ(second, first) << seed;
        EXPECT_EQ(loaded.Objects.size(), doc->Objects.size());
    }
}

TEST(MapFileText, ALargeMapReadsInPartsInTheFilesOrder) {
    // Large enough that the objects are read on several threads.
    TempDir dir;
    const fs::path file = dir.Path / "nagy.velm";
    auto doc = std::make_unique<TMapDoc>();
    for (int32_t i = 0; i < 24000; ++i) {
        auto p = std::make_unique<TMapPoint>();
        p->X = i * 0.5;
        // The minus is applied to the integer, so the first point gets plain 0 and not a negative
        // zero.
        p->Y = -i;
        p->No = std::to_string(i);
        doc->AddObject(std::move(p));
        // Each odd number adds a text after its point, which makes 36000 objects with the kinds
        // interleaved. Parts joined in the wrong order, or objects grouped by kind, would change
        // the text compared below.
        if (i % 2) {
            auto t = std::make_unique<TTextEnt>();
            t->Text = "t" + std::to_string(i);
            doc->AddObject(std::move(t));
        }
    }
    doc->SaveMapXml(file.string());
    const std::string first = ReadAll(file);
    TMapDoc loaded;
    loaded.LoadMapXml(file.string());
    EXPECT_EQ(MapToXmlText(loaded, file.string()), first);
    // A sample of 37 objects, from index 0 to 35892, is checked against the map that was built,
    // not against the file.
    for (size_t i = 0; i < loaded.Objects.size(); i += 997)
        EXPECT_EQ(loaded.Objects[i]->Id, doc->Objects[i]->Id) << i;
}

TEST(MapFileText, TextsThatXmlForbidsAreCleanedAndOtherToolsAcceptTheFile) {
    TempDir dir;
    const fs::path file = dir.Path / "terkep.velm";
    TMapDoc doc;
    doc.Name = "név \xff vége";
    auto p = std::make_unique<TMapPoint>();
    // The explicit length keeps the zero byte inside the string, and the split literal stops "\0"
    // and "2" from becoming one octal escape. The zero byte is dropped, so "12" is expected back.
    p->No = std::string("1\0"
                        "2",
                        3);
    // The literal is split because "c" is a hex digit and would extend the escape. The vertical
    // tab turns into a line break, while 0x01 and the noncharacter U+FFFE vanish: "a\nbc".
    p->Desc = "a\vb\x01"
              "c\xef\xbf\xbe";
    // The form feed vanishes. The lead byte 0xC3 has no continuation byte, so it alone becomes
    // U+FFFD and the bracket after it survives.
    p->SetAttrValue("MEGJ", "x\x0c"
                            "y \xc3\x28");
    doc.AddObject(std::move(p));
    auto t = std::make_unique<TTextEnt>();
    t->Text = "első\vmásodik";
    doc.AddObject(std::move(t));
    doc.SaveMapXml(file.string());
    const std::string text = ReadAll(file);
    EXPECT_TRUE(ValidUtf8WithoutForbidden(text));
    EXPECT_FALSE(HasForbiddenReference(text));
    EXPECT_NE(Xmllint(file), 1);

    TMapDoc back;
    back.LoadMapXml(file.string());
    EXPECT_EQ(back.Name, "név \xEF\xBF\xBD vége");
    // The cast to a reference throws if the object is of another kind, so it checks the order of
    // the objects too.
    const auto& bp = dynamic_cast<const TMapPoint&>(*back.Objects[0]);
    EXPECT_EQ(bp.No, "12");
    EXPECT_EQ(bp.Desc, "a\nbc");
    EXPECT_EQ(bp.GetAttrValue("MEGJ"), "xy \xEF\xBF\xBD(");
    EXPECT_EQ(dynamic_cast<const TTextEnt&>(*back.Objects[1]).Text, "első\nmásodik");

    // A file of another program with such characters reads clean, and the land register
    // read from it is written clean.
    WriteAll(file, "<?xml version=\"1.0\"?><VELM name=\"r&#11;s\"><Objects>"
                   "<Text id=\"1\" text=\"a&#11;b\xfe\"/><Point id=\"2\" no=\"\xe2\x82\"/></Objects>"
                   "<Cadastre><Parcel hrsz=\"1&#11;2\xff\"><Owner>x&#1;y</Owner></Parcel></Cadastre></VELM>");
    // The document already holds the first map; the checks below expect the new file's objects
    // from index 0 on, in place of the old ones.
    back.LoadMapXml(file.string());
    EXPECT_EQ(back.Name, "r\ns");
    EXPECT_EQ(dynamic_cast<const TTextEnt&>(*back.Objects[0]).Text, "a\nb\xEF\xBF\xBD");
    // The two bytes are the start of a three-byte character cut short, and they give one
    // replacement character, not two.
    EXPECT_EQ(dynamic_cast<const TMapPoint&>(*back.Objects[1]).No, "\xEF\xBF\xBD");
    back.SaveMapXml(file.string());
    const std::string again = ReadAll(file);
    EXPECT_TRUE(ValidUtf8WithoutForbidden(again));
    EXPECT_FALSE(HasForbiddenReference(again));
    // The line break must be written as a reference, because an XML reader turns a raw one inside
    // an attribute into a space.
    EXPECT_NE(again.find(" hrsz=\"1&#10;2\xEF\xBF\xBD\""), std::string::npos) << again;
    EXPECT_NE(Xmllint(file), 1);
}

// Map and template files saved by an editor in an office code page read as they say, the map's
// objects too, which are otherwise read in parts.
TEST(MapFileText, FilesInADeclaredCodePageRead) {
    TempDir dir;
    const fs::path file = dir.Path / "kodlap.velm";
    WriteAll(file,
             "<?xml version=\"1.0\" encoding=\"windows-1250\"?>\n<VELM name=\"K\xF5r\xF6si \x84\x8A\x94\">"
             "<Objects><Text id=\"1\" text=\"\xD5rh\xE1z\"/></Objects></VELM>");
    TMapDoc back;
    // The bytes 0x84, 0x8A and 0x94 are printable in windows-1250 but control characters in
    // ISO-8859-2, so the name comes out right only if the declared page itself is used.
    back.LoadMapXml(file.string());
    EXPECT_EQ(back.Name, "Kőrösi „Š”");
    ASSERT_EQ(back.Objects.size(), 1u);
    EXPECT_EQ(dynamic_cast<const TTextEnt&>(*back.Objects[0]).Text, "Őrház");

    const fs::path tfile = dir.Path / "kodlap.velms";
    WriteAll(tfile, "<?xml version=\"1.0\" encoding=\"ISO-8859-2\"?><VELMS name=\"\xA9"
                    "ablon \xFB\"/>");
    TTemplate tpl;
    tpl.LoadFromFile(tfile.string());
    EXPECT_EQ(tpl.name, "Šablon ű");
}

TEST(MapFileText, TemplateAndProjectFilesStayXmlToo) {
    TempDir dir;
    TTemplate tpl;
    tpl.SetDefaults();
    tpl.name = "sablon\v\x02 \xff";
    auto layer = std::make_unique<TLayerDef>();
    layer->no = 5;
    layer->name = "réteg\x1b";
    tpl.Layers.push_back(std::move(layer));
    const fs::path tfile = dir.Path / "s.velms";
    tpl.SaveToFile(tfile.string());
    const std::string ttext = ReadAll(tfile);
    EXPECT_TRUE(ValidUtf8WithoutForbidden(ttext));
    EXPECT_NE(Xmllint(tfile), 1);
    TTemplate back;
    back.LoadFromFile(tfile.string());
    // The vertical tab came back as a line break, 0x02 was dropped and the stray 0xFF became
    // U+FFFD, the same rules as for maps.
    EXPECT_EQ(back.name, "sablon\n \xEF\xBF\xBD");

    TMapProjectFile project;
    project.Name = "projekt\v\xc3";
    project.AddMap((dir.Path / "a.velm").string(), true, true);
    const fs::path pfile = dir.Path / "p.velmproj";
    WriteProjectFile(project, pfile.string());
    EXPECT_TRUE(ValidUtf8WithoutForbidden(ReadAll(pfile)));
    EXPECT_NE(Xmllint(pfile), 1);
    // A map's name is a path to find again: one that XML cannot hold is refused, not cleaned.
    TMapProjectFile dirty;
    dirty.AddMap((dir.Path / "b\x01.velm").string(), true, true);
    EXPECT_THROW(WriteProjectFile(dirty, (dir.Path / "q.velmproj").string()), EProjectFile);
    // The refusal must not leave a file behind, not even an empty one.
    EXPECT_FALSE(fs::exists(dir.Path / "q.velmproj"));

    // Values set on nodes without the helpers are cleaned when the document is written.
    pugi::xml_document xml;
    pugi::xml_node r = xml.append_child("r");
    r.append_attribute("a").set_value("x\vy\x10z\xff");
    r.append_child(pugi::node_pcdata).set_value("t\x01\v");
    const std::string out = XmlToString(xml);
    EXPECT_TRUE(ValidUtf8WithoutForbidden(out));
    // In the attribute the vertical tab becomes a line break written as a reference, 0x10
    // disappears and 0xFF is replaced.
    EXPECT_NE(out.find("a=\"x&#10;yz\xEF\xBF\xBD\""), std::string::npos) << out;
    // In element text the line break stands as it is, since XML keeps it there.
    EXPECT_NE(out.find(">t\n</r>"), std::string::npos) << out;
}
