/*
 * Writes GML files and zip packages into a temporary folder, runs them through ImportEingGml and
 * checks the map objects, counters, messages and metadata that come out. Most tests go through
 * TImported, which holds the map and the result together: a fresh one gives an empty map, while
 * the append tests keep one across several imports on purpose. Rings store point ids, so the
 * checks compare ids where sharing a vertex matters and turn them into coordinates where only the
 * position does. The last tests read fixture files instead of generated text.
 */
#include "exchange/gml/uGmlImport.h"

#include "exchange/gml/GmlTestKit.h"
#include "exchange/gml/uGmlPackage.h"
#include "support/TestTempDir.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>

namespace fs = std::filesystem;

namespace {
// Picks objects by C++ class and exact layer, keeping the order of doc.Objects, so the cases can
// index the result. The pointers are borrowed from the document and are valid only while it keeps
// the objects.
template <class T> std::vector<T*> ObjectsOf(const TMapDoc& doc, int32_t layer) {
    std::vector<T*> out;
    for (const auto& o : doc.Objects)
        if (auto* t = dynamic_cast<T*>(o.get()); t && o->Layer == layer) out.push_back(t);
    return out;
}

// Gives one position for each id, in order, so a list of the wrong length also shows up in a
// comparison.
std::vector<TPt> Coords(const TMapDoc& doc, const TIdArray& ids) {
    std::vector<TPt> pts;
    for (int32_t id : ids) {
        // An id with no point becomes (-1, -1), a position no case expects, so a dangling
        // reference fails the comparison instead of crashing the test.
        const TMapPoint* p = doc.FindPointById(id);
        pts.push_back(p ? TPt{p->X, p->Y} : TPt{-1, -1});
    }
    return pts;
}

// The map and the result of the latest import. Passing the same one again with append set adds to
// the map, while the counters are expected to describe only the last run.
struct TImported {
    std::unique_ptr<TMapDoc> Doc = NewGmlDoc();
    TGmlImportResult Result;
};

// Writes the text to a real file first, because the path becomes part of the map's source list.
// Imports that should count as separate sources need different names; the default name is
// overwritten each time.
void Import(TempDir& dir, TImported& im, const std::string& gml, bool append = false,
            const std::string& name = "be.gml") {
    const fs::path file = dir.Path / name;
    WriteAll(file, gml);
    ImportEingGml(im.Result, *im.Doc, file.string(), append);
}

// A 10 by 10 square written closed: five positions, the last equal to the first. It serves both as
// a polygon ring and as a line, which are stored differently.
const std::string Sq = "0 0 10 0 10 10 0 10 0 0";
} // namespace

// One case a behaviour: the features, points put in the map first, and what must come out.
TEST(GmlImport, FeaturesBecomeObjectsWithSharedVertices) {
    // Setup may be null, and then the import starts from an empty map. Check sees the map and the
    // counters after the import.
    struct TCase {
        const char* Name;
        std::string Features;
        std::function<void(TMapDoc&)> Setup;
        std::function<void(const TMapDoc&, const TGmlImportResult&)> Check;
    };
    const TCase cases[] = {
        {"a line before its points still snaps to them",
         Feature("HATARVONAL", {{"GEOBJ_ID", "5"}}, LineGeom("100 200 110.0004 200")) +
             Feature("RESZLETPONTOK", {{"PONTSZAM", "1"}}, PointGeom("100 200")) +
             Feature("RESZLETPONTOK", {{"PONTSZAM", "2"}}, PointGeom("110 200")),
         nullptr,
         [](const TMapDoc& doc, const TGmlImportResult& r) {
             EXPECT_EQ(r.Features, 3);
             EXPECT_EQ(r.Points, 2);
             EXPECT_EQ(r.Lines, 1);
             // Both line ends found a point: 100 200 matches exactly, and 110.0004 200 lies 0.4 mm
             // from 110 200. No vertex had to be made, although the line comes first in the file.
             EXPECT_EQ(r.AuxVertices, 0);
             const auto pts = ObjectsOf<TMapPoint>(doc, LyDetail);
             ASSERT_EQ(pts.size(), 2u);
             EXPECT_EQ(pts[0]->No, "1");
             const auto lines = ObjectsOf<TPolyEnt>(doc, LyBoundary);
             ASSERT_EQ(lines.size(), 1u);
             // Comparing ids rather than coordinates proves that the line refers to the very
             // points of the file, not to copies lying on them.
             EXPECT_EQ(lines[0]->Rings[0], (TIdArray{pts[0]->Id, pts[1]->Id}));
             EXPECT_EQ(doc.GetFieldValue(lines[0], "GEOBJ_ID"), "5");
         }},
        {"rank beats distance, equal ranks take the lower id, 1.5 mm is a new vertex",
         Feature("FOLDRESZLETEK", {}, PolygonGeom("0 0 50 0 50 50 0 0")),
         [](TMapDoc& doc) {
             // Ids follow the order of these calls, starting at 1, and the check relies on that:
             // reordering or inserting a point changes the expected ids 2 and 3.
             AddPoint(doc, 0.0005, 0, LyAux);     // import vertex layer, nearer
             AddPoint(doc, 0.0008, 0, LyDetail);  // preferred vertex layer: taken
             AddPoint(doc, 50, 0.0005, LyDetail); // equal ranks: the lower id
             // This one, with id 4, is nearer to 50 0 (0.2 mm against 0.5 mm), yet id 3 must win,
             // so distance does not decide between points of equal rank.
             AddPoint(doc, 50, -0.0002, LyDetail);
             AddPoint(doc, 50.0015, 50, LyDetail);   // too far
             AddPoint(doc, 49.9985, 50.0001, LyAux); // too far
         },
         [](const TMapDoc& doc, const TGmlImportResult& r) {
             EXPECT_EQ(r.AuxVertices, 1);
             const auto polys = ObjectsOf<TPolyEnt>(doc, LyParcel);
             ASSERT_EQ(polys.size(), 1u);
             ASSERT_EQ(polys[0]->Rings.size(), 1u);
             const TIdArray& ring = polys[0]->Rings[0];
             // The file gives four positions, 0 0, 50 0, 50 50 and 0 0 again. The closing one is
             // dropped, which leaves three ids.
             ASSERT_EQ(ring.size(), 3u);
             EXPECT_EQ(ring[0], 2);
             EXPECT_EQ(ring[1], 3);
             const TMapPoint* aux = doc.FindPointById(ring[2]);
             EXPECT_EQ(aux->Layer, LyAux);
             // The new vertex takes the coordinates of the file exactly and is not pulled towards
             // the points 1.5 mm away.
             EXPECT_EQ((TPt{aux->X, aux->Y}), (TPt{50, 50}));
         }},
        {"closed rings repeat no id; a closed line ends with its first id",
         Feature("FOLDRESZLETEK", {}, PolygonGeom(Sq, {"2 2 4 2 4 4 2 2"})) +
             Feature("HATARVONAL", {}, LineGeom(Sq)),
         nullptr,
         [](const TMapDoc& doc, const TGmlImportResult& r) {
             // Four corners of the outer ring and three of the hole make seven. The line runs over
             // the same square and adds none.
             EXPECT_EQ(r.AuxVertices, 7);
             const TPolyEnt* poly = ObjectsOf<TPolyEnt>(doc, LyParcel).at(0);
             ASSERT_EQ(poly->Rings.size(), 2u);
             EXPECT_EQ(poly->Rings[0].size(), 4u);
             EXPECT_EQ(poly->Rings[1].size(), 3u);
             const TPolyEnt* line = ObjectsOf<TPolyEnt>(doc, LyBoundary).at(0);
             EXPECT_TRUE(line->IsClosed());
             EXPECT_EQ(line->Rings[0].size(), 5u);
             // Without its closing id the line must list the same ids in the same order as the
             // polygon ring, so the two objects share their corners.
             EXPECT_EQ(TIdArray(line->Rings[0].begin(), line->Rings[0].end() - 1), poly->Rings[0]);
         }},
        {"a polygon of interior rings only; an odd posList; a line of pos; three numbers a position when "
         "declared",
         Feature("FOLDRESZLETEK", {}, PolygonGeom("", {"2 2 4 2 4 4 2 2", "6 6 8 6 8 8"})) +
             Feature("HATARVONAL", {}, LineGeom("0 0 10 0 20 0 7")) +
             Feature("HATARVONAL", {},
                     "<gml:LineString><gml:pos>50 50</gml:pos><gml:pos>60 50</gml:pos></gml:LineString>") +
             Feature(
                 "EPULETEK", {},
                 R"(<gml:Polygon srsDimension="3"><gml:exterior><gml:LinearRing><gml:posList>)"
                 "30 30 101.5 40 30 102 40 40 103 30 30 101.5</gml:posList></gml:LinearRing></gml:exterior>"
                 "</gml:Polygon>"),
         nullptr,
         [](const TMapDoc& doc, const TGmlImportResult&) {
             const TPolyEnt* poly = ObjectsOf<TPolyEnt>(doc, LyParcel).at(0);
             // The empty exterior leaves no ring behind; the two rings are the interior ones. The
             // second was written without its closing position and still has three ids, so closing
             // is optional in the input.
             ASSERT_EQ(poly->Rings.size(), 2u);
             EXPECT_EQ(Coords(doc, poly->Rings[0]), (std::vector<TPt>{{2, 2}, {4, 2}, {4, 4}}));
             EXPECT_EQ(poly->Rings[1].size(), 3u);
             const TPolyEnt* line = ObjectsOf<TPolyEnt>(doc, LyBoundary).at(0);
             // Seven numbers make three positions, and the lone 7 at the end is ignored without
             // losing the line.
             EXPECT_EQ(Coords(doc, line->Rings[0]), (std::vector<TPt>{{0, 0}, {10, 0}, {20, 0}}));
             const TPolyEnt* ofPos = ObjectsOf<TPolyEnt>(doc, LyBoundary).at(1);
             EXPECT_EQ(Coords(doc, ofPos->Rings[0]), (std::vector<TPt>{{50, 50}, {60, 50}}));
             const TPolyEnt* building = ObjectsOf<TPolyEnt>(doc, LyBuilding).at(0);
             // The declared dimension of 3 splits the twelve numbers into four positions. The
             // heights 101.5, 102, 103 and 101.5 are dropped, and so is the repeated corner. Read
             // in pairs, the same list would give 101.5 40 as its second position.
             EXPECT_EQ(Coords(doc, building->Rings[0]), (std::vector<TPt>{{30, 30}, {40, 30}, {40, 40}}));
         }},
        {"unknown types, unhandled geometry and unreadable numbers are skipped and reported",
         Feature("ISMERETLEN", {}, PointGeom("1 1")) +
             Feature("HATARVONAL", {}, "<gml:Curve><gml:posList>0 0 1 1</gml:posList></gml:Curve>") +
             Feature("FOLDRESZLETEK", {{"GEOBJ_ID", "77"}}, PolygonGeom("0 0 10 0 10 x 0 0")) +
             Feature("RESZLETPONTOK", {}, "") + Feature("RESZLETPONTOK", {}, "<gml:Point/>") +
             Feature("HATARVONAL", {{"GEOBJ_ID", "5"}}, "<gml:LineString><gml:posList/></gml:LineString>") +
             Feature("FOLDRESZLETEK", {{"GEOBJ_ID", "6"}}, PolygonGeom("")),
         nullptr,
         [](const TMapDoc& doc, const TGmlImportResult& r) {
             EXPECT_EQ(r.Features, 6); // the feature without geometry counts nowhere
             // Each counted feature is skipped here, so both numbers match the six messages below.
             // A message ends with CRLF, and a missing GEOBJ_ID is shown as empty.
             EXPECT_EQ(r.Skipped, 6);
             // Points are read in a pass of their own, before the rest.
             EXPECT_EQ(r.Messages,
                       "Ismeretlen objektumtípus, kihagyva: ISMERETLEN\r\n"
                       "Koordináták nélküli geometria, kihagyva: RESZLETPONTOK (GEOBJ_ID: )\r\n"
                       "Nem kezelt geometria: Curve (HATARVONAL)\r\n"
                       "Olvashatatlan koordináta, kihagyva: FOLDRESZLETEK (GEOBJ_ID: 77)\r\n"
                       "Koordináták nélküli geometria, kihagyva: HATARVONAL (GEOBJ_ID: 5)\r\n"
                       "Koordináták nélküli geometria, kihagyva: FOLDRESZLETEK (GEOBJ_ID: 6)\r\n");
             EXPECT_TRUE(doc.Objects.empty()); // not even vertices of the bad polygon
         }},
        {"GML 2 coordinates with their own separators and decimal mark",
         Feature("HATARVONAL", {},
                 "<gml:LineString><gml:coordinates cs=\";\" ts=\"|\" decimal=\",\">0,5;1;7|10;2,25"
                 "</gml:coordinates></gml:LineString>") +
             Feature("RESZLETPONTOK", {},
                     "<gml:Point><gml:coord><gml:X>3</gml:X><gml:Y>4.5</gml:Y></gml:coord></gml:Point>"),
         nullptr,
         [](const TMapDoc& doc, const TGmlImportResult& r) {
             EXPECT_EQ(r.Skipped, 0) << r.Messages;
             ASSERT_EQ(ObjectsOf<TPolyEnt>(doc, LyBoundary).size(), 1u);
             const TPolyEnt* line = ObjectsOf<TPolyEnt>(doc, LyBoundary).at(0);
             // With these separators the first tuple is 0,5;1;7, giving x 0.5 and y 1 with the
             // third number ignored, and the second is 10;2,25, giving 10 and 2.25. Treating the
             // comma as a separator would break both.
             EXPECT_EQ(Coords(doc, line->Rings[0]), (std::vector<TPt>{{0.5, 1}, {10, 2.25}}));
             EXPECT_EQ(r.Points, 1);
         }},
        {"a type found through RETEG_ID keeps its own table; texts, symbols, only a member's first child",
         Feature("KERITES", {{"RETEG_ID", "2"}, {"GEOBJ_ID", "9"}}, PolygonGeom(Sq)) +
             Feature("FELIRATOK", {{"FELIRAT", "12/3"}}, PointGeom("5,5 6")) +
             Feature("JELEK", {}, PointGeom("7 8")) + "</gml:featureMembers><gml:featureMember>" +
             Feature("RESZLETPONTOK", {}, PointGeom("1 1")) + Feature("RESZLETPONTOK", {}, PointGeom("2 2")) +
             "</gml:featureMember><gml:featureMembers>",
         nullptr,
         [](const TMapDoc& doc, const TGmlImportResult& r) {
             EXPECT_EQ(r.Texts, 1);
             EXPECT_EQ(r.Symbols, 1);
             // The feature text closes the list and opens a single featureMember holding two
             // points, of which only the first, at 1 1, is read. It then reopens the list so that
             // the closing tags added by GmlDoc still match.
             EXPECT_EQ(r.Points, 1);
             // RETEG_ID 2 places the unfamiliar type on the building layer, but the object must
             // keep KERITES as its table so that its attributes stay with their own type.
             const TPolyEnt* fence = ObjectsOf<TPolyEnt>(doc, LyBuilding).at(0);
             EXPECT_EQ(fence->Table, "KERITES");
             EXPECT_EQ(fence->GetAttrValue("GEOBJ_ID"), "9");
             const TTextEnt* text = ObjectsOf<TTextEnt>(doc, LyText).at(0);
             EXPECT_EQ(text->Text, "12/3");
             // The comma in 5,5 is taken as a decimal mark, not as a break between coordinates, so
             // the position is 5.5 and 6.
             EXPECT_EQ((TPt{text->X, text->Y}), (TPt{5.5, 6}));
             EXPECT_EQ(text->HAlign + text->VAlign, 0);
             const TSymbolEnt* sym = ObjectsOf<TSymbolEnt>(doc, LySymbol).at(0);
             EXPECT_EQ((TPt{sym->X, sym->Y}), (TPt{7, 8}));
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new folder and a new map for each case keep ids predictable and stop points of one
        // case from attracting vertices of the next.
        TempDir dir;
        TImported im;
        // Setup has to run before the import, since its points must already be in the map when
        // vertices look for something to snap to.
        if (c.Setup) c.Setup(*im.Doc);
        Import(dir, im, GmlDoc(c.Features));
        // A failed ASSERT inside Check returns only from that lambda, so the remaining cases still
        // run; the trace above tells which one failed.
        c.Check(*im.Doc, im.Result);
    }
}

TEST(GmlImport, MetadataAndSources) {
    TempDir dir;
    TImported im;
    Import(dir, im, GmlDoc("", {{"gmlID", "abc"}, {"xsdVersion", " 2.8 "}, {"gmlGeobjIds", "1,2"}}));
    EXPECT_EQ(im.Doc->Meta.Value("gmlID"), "abc");
    // The value was written with spaces around it and is stored trimmed, so versions can be
    // compared as plain strings.
    EXPECT_EQ(im.Doc->Meta.Value("xsdVersion"), "2.8");
    EXPECT_EQ(MapGmlSources(*im.Doc), std::vector<std::string>{(dir.Path / "be.gml").string()});
    EXPECT_TRUE(im.Doc->Modified);
    // The result is a union that keeps the order of first appearance: 2 is already present, and 3
    // is added without its space.
    EXPECT_EQ(MergeIdList("1,2", "2, 3"), "1,2,3");
    // Items are trimmed, empty ones dropped, and letter case ignored when looking for repeats; the
    // first spelling stays, so A disappears behind a.
    EXPECT_EQ(MergeIdList("", " a ,,A,b"), "a,b");
}

TEST(GmlImport, AppendMergesAndSkipsKnownGeobjIds) {
    TempDir dir;
    TImported im;
    const std::string first = GmlDoc(Feature("RESZLETPONTOK", {{"GEOBJ_ID", "1"}}, PointGeom("1 1")) +
                                         Feature("RESZLETPONTOK", {{"GEOBJ_ID", "2"}}, PointGeom("2 2")),
                                     {{"gmlGeobjIds", "1,2"}, {"gmlID", "elso"}});
    Import(dir, im, first, false, "a.gml");
    // Four points test the id check: " 2 " matches the 2 already in the map once trimmed, the
    // first 3 is new, the second 3 repeats an id from the same file, and the last has no id to
    // compare.
    const std::string second = GmlDoc(Feature("RESZLETPONTOK", {{"GEOBJ_ID", " 2 "}}, PointGeom("2 2")) +
                                          Feature("RESZLETPONTOK", {{"GEOBJ_ID", "3"}}, PointGeom("3 3")) +
                                          Feature("RESZLETPONTOK", {{"GEOBJ_ID", "3"}}, PointGeom("3 3")) +
                                          Feature("RESZLETPONTOK", {}, PointGeom("4 4")),
                                      {{"gmlGeobjIds", "2, 3"}, {"gmlID", "masodik"}, {"uj", "x"}});
    Import(dir, im, second, true, "b.gml");
    EXPECT_EQ(im.Result.Duplicates, 2);
    EXPECT_EQ(im.Result.Points, 2);
    // Two points from the first file plus two from the second, the first 3 and the one without an
    // id.
    EXPECT_EQ(im.Doc->Objects.size(), 4u);
    // Only the id list is merged. For other keys the value already in the map wins, as with gmlID,
    // and a key the map lacks, such as uj, is added.
    EXPECT_EQ(im.Doc->Meta.Value("gmlGeobjIds"), "1,2,3");
    EXPECT_EQ(im.Doc->Meta.Value("gmlID"), "elso");
    EXPECT_EQ(im.Doc->Meta.Value("uj"), "x");
    Import(dir, im, second, true, "b.gml");
    EXPECT_EQ(im.Result.Points, 1); // only the one without GEOBJ_ID
    // The second file was imported twice but is listed once, so the source list holds no repeats.
    EXPECT_EQ(MapGmlSources(*im.Doc),
              (std::vector<std::string>{(dir.Path / "a.gml").string(), (dir.Path / "b.gml").string()}));
}

TEST(GmlImport, PackagesKeepTheirCaseNumbersByPosition) {
    TempDir dir;
    TImported im;
    const fs::path plain = dir.Path / "a.gml";
    const fs::path pkg = dir.Path / "FADATSZOLG-1-2-2024.zip";
    WriteAll(plain, GmlDoc(""));
    WriteZip(pkg, {{"b.gml", GmlDoc(Feature("RESZLETPONTOK", {}, PointGeom("1 1")))},
                   {"foldmeresi_foldkonyv.xml", "nem xml"}});
    ImportEingGml(im.Result, *im.Doc, plain.string(), false);
    ImportEingGml(im.Result, *im.Doc, pkg.string(), true);
    EXPECT_EQ(im.Result.Points, 1);
    // The list has one slot for each source, separated by a bar. The plain file has no case
    // number, so its slot stays empty and the package's number remains in second place; dropping
    // the empty slot would tie the number to the wrong source.
    EXPECT_EQ(im.Doc->Meta.Value("gmlIktato"), "|FADATSZOLG/1/2/2024");
    EXPECT_EQ(im.Doc->Meta.Value("rajzlap.adatszolg"), "FADATSZOLG/1/2/2024");
    // The unreadable land-register member is reported, not fatal.
    EXPECT_NE(im.Result.Messages.find("Földkönyv: foldmeresi_foldkonyv.xml nem olvasható be"),
              std::string::npos);
}

TEST(GmlImport, AnOpenPackageIsReadThroughWithoutItsFile) {
    TempDir dir;
    TImported im;
    const fs::path pkg = dir.Path / "csomag.zip";
    WriteZip(pkg, {{"b.gml", GmlDoc(Feature("RESZLETPONTOK", {}, PointGeom("1 1")), {{"xsdVersion", "2.8"}})},
                   {"data.json", R"({"UGY":{"ugyIktatoszam":"7/2026"}})"},
                   {"foldmeresi_foldkonyv.xml", "nem xml"}});
    // The package has to be opened before the file is removed, because both reads below must work
    // from this object and not from the name.
    const TGmlPackage package(pkg.string());
    // Reading the version must leave the package usable, since the same object is imported
    // afterwards.
    EXPECT_EQ(ReadGmlXsdVersion(package), "2.8");
    // A plain file now stands under the name: a reader that looked at the name again would take it.
    fs::remove(pkg);
    WriteAll(pkg, GmlDoc(""));
    ImportEingGml(im.Result, *im.Doc, package, false);
    // The replacement file has no features, so one point can only have come from the opened
    // package.
    EXPECT_EQ(im.Result.Points, 1);
    // The file name carries no case number, so it is taken from data.json, which is also read
    // through the open package.
    EXPECT_EQ(im.Doc->Meta.Value("rajzlap.adatszolg"), "7/2026");
    EXPECT_NE(im.Result.Messages.find("Földkönyv: foldmeresi_foldkonyv.xml nem olvasható be"),
              std::string::npos);
}

TEST(GmlImport, BadInputAddsNothing) {
    TempDir dir;
    const std::string good = GmlDoc(Feature("RESZLETPONTOK", {}, PointGeom("1 1")));
    // The first file loses its last 30 bytes, so its root element is never closed although a
    // complete point stands before the cut. That point must not reach the map.
    const std::pair<const char*, std::string> files[] = {
        {"csonka.gml", good.substr(0, good.size() - 30)},
        {"nem_xml.gml", "ez nem XML"},
        {"ures.gml", ""},
    };
    for (const auto& [name, content] : files) {
        SCOPED_TRACE(name);
        TImported im;
        WriteAll(dir.Path / name, content);
        EXPECT_THROW(ImportEingGml(im.Result, *im.Doc, (dir.Path / name).string(), false), EVelmError);
        // Objects and metadata are both checked, since a failed import must leave neither behind.
        EXPECT_TRUE(im.Doc->Objects.empty());
        EXPECT_TRUE(im.Doc->Meta.Empty());
    }
    TImported im;
    EXPECT_THROW(ImportEingGml(im.Result, *im.Doc, (dir.Path / "nincs.gml").string(), false), EVelmError);
}

TEST(GmlImport, XsdVersionIsReadCheaplyInAnyEncoding) {
    TempDir dir;
    // Widens each character with a zero byte, before it for big-endian and after it for
    // little-endian: "<" becomes 00 3C or 3C 00. This is correct only for ASCII text, which is all
    // that is passed in. The byte order mark is optional, because the reader must also recognise
    // UTF-16 without it.
    const auto utf16 = [](const std::string& s, bool big, bool mark) {
        std::string out = mark ? (big ? "\xFE\xFF" : "\xFF\xFE") : "";
        for (char c : s) {
            out += big ? '\0' : c;
            out += big ? c : '\0';
        }
        return out;
    };
    // Holds near misses ahead of the real element: a longer name that starts the same way and a
    // closing tag without an opening one. The text is not well-formed XML, so the version has to
    // be found by scanning tags, whatever their prefix.
    const std::string doc = R"(<?xml version="1.0"?><a><b:xsdVersionX>1</b:xsdVersionX></a:xsdVersion>)"
                            R"(<eing:xsdVersion> 2.8 </eing:xsdVersion></a>)";
    // An empty expected value means that no version was found. That covers an element never
    // closed, one that starts beyond the first 65536 bytes, which shows that only the head of a
    // file is searched, and a name that appears only in a closing tag or in text.
    const std::pair<const char*, std::string> cases[] = {
        {"2.8", doc},
        {"2.8", utf16(doc, false, true)},
        {"2.8", utf16(doc, true, true)},
        {"2.8", utf16(doc, true, false)},
        {"2.8", utf16(doc, false, false)},
        {"2.9", "<xsdVersion>2.9</xsdVersion>"},
        {"", "<xsdVersion>2.9"},
        {"", "<a>" + std::string(65536, ' ') + "<xsdVersion>2.9</xsdVersion></a>"},
        {"", "</xsdVersion><x:>xsdVersion>1</x:>"},
    };
    int i = 0;
    for (const auto& [expected, content] : cases) {
        SCOPED_TRACE(i);
        const fs::path f = dir.Path / ("v" + std::to_string(i++) + ".gml");
        WriteAll(f, content);
        EXPECT_EQ(ReadGmlXsdVersion(f.string()), expected);
    }
    WriteZip(dir.Path / "p.zip", {{"x/a.gml", doc}});
    EXPECT_EQ(ReadGmlXsdVersion((dir.Path / "p.zip").string()), "2.8");
    // A missing file gives an empty version here, while importing one throws.
    EXPECT_EQ(ReadGmlXsdVersion((dir.Path / "nincs.gml").string()), "");
}

TEST(GmlImport, CheckXsdVersions) {
    TempDir dir;
    // A null version writes a file without the element, which is different from an empty one.
    const auto file = [&](const char* name, const char* version) {
        WriteAll(dir.Path / name,
                 version ? std::string("<a><xsdVersion>") + version + "</xsdVersion></a>" : "<a/>");
        return (dir.Path / name).string();
    };
    const std::string a = file("a.gml", "2.8"), n = file("n.gml", nullptr), b = file("b.gml", "2.8"),
                      c = file("c.gml", "2.9");
    auto doc = NewGmlDoc();
    std::string report;
    // A file without a version does not count as a disagreement; it only shows as a question mark
    // in the report.
    EXPECT_TRUE(CheckGmlXsdVersions(*doc, {a, n, b}, report));
    EXPECT_EQ(report, "a.gml: 2.8\r\nn.gml: ?\r\nb.gml: 2.8");
    EXPECT_FALSE(CheckGmlXsdVersions(*doc, {n, a, c}, report));
    doc->Meta.SetValue("xsdVersion", "2.9");
    // Once the map has a version of its own it takes part in the comparison and heads the report.
    // Earlier, without one, it was not listed.
    EXPECT_TRUE(CheckGmlXsdVersions(*doc, {c}, report));
    EXPECT_EQ(report, "térkép: 2.9\r\nc.gml: 2.9");
    // One file is enough to disagree, 2.8 against the map's 2.9.
    EXPECT_FALSE(CheckGmlXsdVersions(*doc, {a}, report));
}

// A file GDAL wrote (see the script beside it) gives the features, values and coordinates that
// ogrinfo lists for it (its listing is kept beside the file too).
namespace {
// Walks the listing line by line: a feature header sets the layer, field lines are collected, and
// the geometry line, which comes last, triggers the comparison with the imported object.
void ExpectWhatOgrinfoLists(const std::string& name) {
    const fs::path dir = fs::path(VELM_TEST_FIXTURES_DIR) / "exchange" / "gml";
    TImported im;
    ImportEingGml(im.Result, *im.Doc, (dir / (name + ".gml")).string(), false);
    EXPECT_EQ(im.Result.Skipped, 0);

    std::ifstream listing(dir / (name + ".ogrinfo.txt"));
    std::string line, layer;
    std::vector<std::pair<std::string, std::string>> fields;
    int features = 0;
    const auto check = [&](const std::string& wkt) {
        SCOPED_TRACE(layer + " " + wkt);
        ++features;
        std::string geobjId;
        for (const auto& [k, v] : fields)
            if (k == "GEOBJ_ID") geobjId = v;
        // Objects are matched by table and GEOBJ_ID rather than by position, because the importer
        // does not keep the order of the file. The fixture therefore needs ids that are unique
        // within a layer.
        const TMapObject* obj = nullptr;
        for (const auto& o : im.Doc->Objects)
            if (im.Doc->TableOf(o.get()) && im.Doc->TableOf(o.get())->id == layer &&
                im.Doc->GetFieldValue(o.get(), "GEOBJ_ID") == geobjId)
                obj = o.get();
        ASSERT_TRUE(obj);
        for (const auto& [k, v] : fields) EXPECT_EQ(im.Doc->GetFieldValue(obj, k), v) << k;
        // The coordinates of the listing: each innermost parenthesis is a ring, closed as WKT writes it.
        std::vector<std::vector<TPt>> rings;
        std::string numbers;
        for (char ch : wkt) {
            // An opening parenthesis throws away what was gathered, so the geometry's name and the
            // outer levels never reach the number parser. In POLYGON ((0 0,1 0,1 1,0 0)) only the
            // text after the second one is parsed.
            if (ch == '(') {
                numbers.clear();
            } else if (ch == ')' && !numbers.empty()) {
                std::istringstream in(numbers);
                rings.emplace_back();
                for (double x, y; in >> x >> y;) rings.back().push_back({x, y});
                numbers.clear();
            } else {
                // Commas become spaces, so the stream can read plain x y pairs.
                numbers += ch == ',' ? ' ' : ch;
            }
        }
        std::vector<std::vector<TPt>> got;
        if (const auto* p = dynamic_cast<const TMapPoint*>(obj))
            got = {{{p->X, p->Y}}};
        else
            for (const TIdArray& r : static_cast<const TPolyEnt*>(obj)->Rings) {
                // Whatever is not a point is cast to TPolyEnt unchecked, so the fixtures may hold
                // only points, lines and polygons.
                got.push_back(Coords(*im.Doc, r));
                // Polygon rings are stored without the repeated first vertex while the listing
                // writes it, so it is added back before comparing. Lines already hold their
                // closing id.
                if (obj->GetKind() == okPolygon) got.back().push_back(got.back().front());
            }
        EXPECT_EQ(got, rings);
    };
    while (std::getline(listing, line)) {
        if (line.starts_with("OGRFeature(")) {
            layer = line.substr(11, line.find(')') - 11);
            fields.clear();
        } else if (!layer.empty() && line.starts_with("  ") && line.find(" = ") != std::string::npos) {
            // A field line looks like "  NAME (String) = value": the name ends at the first space
            // after the indent. This branch must come before the geometry one, since field lines
            // contain a parenthesis too.
            const std::string name = line.substr(2, line.find(' ', 2) - 2);
            // These two identifiers come from the listing and are not fields of the map, so they
            // are left out of the comparison.
            if (name != "gml_id" && name != "fid")
                fields.emplace_back(name, line.substr(line.find(" = ") + 3));
        } else if (!layer.empty() && line.starts_with("  ") && line.find('(') != std::string::npos) {
            check(line.substr(2));
            // Clearing the layer makes further lines count for nothing until the next feature
            // header.
            layer.clear();
        }
    }
    // The fixed number also guards against a missing or empty listing, with which the loop would
    // check nothing and pass.
    EXPECT_EQ(features, 5);
    EXPECT_EQ(im.Result.Features, features);
}
} // namespace

TEST(GmlImport, ReadsWhatGdalWrites) {
    for (const char* name : {"gdal_gml3", "gdal_gml2"}) {
        SCOPED_TRACE(name);
        ExpectWhatOgrinfoLists(name);
    }
}

// Older office systems write E-ING GML in ISO-8859-2 or windows-1250 and say so in the declaration;
// a declared encoding nothing can decode refuses the file.
TEST(GmlImport, DeclaredCodePagesReadExactOrRefuse) {
    for (const char* name : {"kodlap_iso-8859-2.gml", "kodlap_windows-1250.gml"}) {
        SCOPED_TRACE(name);
        TImported im;
        ImportEingGml(im.Result, *im.Doc, std::string(VELM_TEST_FIXTURES_DIR) + "/exchange/gml/" + name,
                      false);
        EXPECT_EQ(im.Result.Features, 6);
        std::vector<std::string> texts;
        for (const TTextEnt* t : ObjectsOf<TTextEnt>(*im.Doc, LyText)) texts.push_back(t->Text);
        // The accented letters are the point of the check: Š is byte A9 in ISO-8859-2 but 8A in
        // windows-1250, so decoding one file by the other's table would change the text.
        EXPECT_EQ(texts, (std::vector<std::string>{"Kőrösi Csoma Sándor út",
                                                   "ŐSZI LŐTÉR, Űrhajós utca, Šoltész-dűlő"}));
        const auto parcels = ObjectsOf<TPolyEnt>(*im.Doc, LyParcel);
        ASSERT_EQ(parcels.size(), 1u);
        EXPECT_EQ(im.Doc->GetFieldValue(parcels[0], "RETEG_NEV"), "Földrészletek");
    }
    TempDir dir;
    TImported im;
    const std::string gml = GmlDoc(Feature("RESZLETPONTOK", {{"PONTSZAM", "K\xF5"}}, PointGeom("1 1")));
    // The generated declaration is cut off up to its "?>" and replaced, so the file has a single
    // declaration, naming an encoding that does not exist.
    WriteAll(dir.Path / "koi.gml",
             "<?xml version=\"1.0\" encoding=\"KOI8-QQ\"?>" + gml.substr(gml.find("?>") + 2));
    try {
        ImportEingGml(im.Result, *im.Doc, (dir.Path / "koi.gml").string(), false);
        ADD_FAILURE() << "read";
    } catch (const EVelmError& e) {
        // The message must name both the file and the encoding as declared, so the user can tell
        // why it was refused.
        EXPECT_STREQ(e.what(),
                     "A GML állomány nem olvasható be: koi.gml (ismeretlen karakterkódolás: „KOI8-QQ”)");
    }
    EXPECT_TRUE(im.Doc->Objects.empty());
}
