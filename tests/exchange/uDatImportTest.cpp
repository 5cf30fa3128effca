/*
 * Runs ImportDat on small DAT files and checks the map objects, counters and messages it produces,
 * along with the search for a neighbour file and the vote for the map scale. Import tests call
 * MakeDatTemplate first, since rows reach their layers through its tables. ImportText wraps the
 * one-file case, and OnLayer, RingText and HasMessage read the outcome back. Points and Surfaces
 * are shared file fragments, so a changed id or coordinate there alters the expectations of
 * several tests.
 */
#include "exchange/dat/uDatImport.h"

#include "model/uMapDoc.h"
#include "support/DocBuilder.h"
#include "support/TestTempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fmt/format.h>
#include <string>

namespace {

// A DAT template: each table's fields in DAT column order, each table on its layers.
void MakeDatTemplate(TMapDoc& doc) {
    TDocBuilder b{doc};
    // Returns the table so that a caller can add a field with a further argument, as T_FELIRAT
    // does. Rows are read by position, so the order of the names matters.
    const auto table = [&](const char* id, std::initializer_list<const char*> fields) -> TTableDef& {
        TTableDef& t = b.Table(id);
        for (const char* f : fields) TDocBuilder::Field(t, f);
        return t;
    };
    table("T_OBJ_ATTRAD", {"PONT_ID", "PONTKOD", "JELKULCS", "MEGSZ_DATUM"});
    table("T_OBJ_ATTRBC", {"FELULET_ID", "HRSZ", "FEKVES", "MEGSZ_DATUM"});
    table("T_OBJ_ATTRBD", {"FELULET_ID", "PARCEL_ID1", "PARCEL_ID2", "FEKVES", "MEGSZ_DATUM"});
    table("T_OBJ_ATTRCA", {"VONAL_ID", "NEV", "MEGSZ_DATUM"});
    table("T_OBJ_ATTRDC", {"GEO_AE_ID", "OBJ_KITERJ", "NEV"});
    table("T_OBJ_ATTRHA", {"FELULET_ID", "NEV"});
    TTableDef& felirat = table("T_FELIRAT", {"PONT_ID_TEXT"});
    TDocBuilder::Field(felirat, "FELIRAT", "text.text");
    table("T_SZIMBOLUM", {"PONT_ID_SZIMB", "JELKULCS"});
    const auto layer = [&](int32_t no, const char* t, TLayerGeom g) { b.Layer(no, t).geometry = g; };
    layer(1, "T_OBJ_ATTRAD", lgPoint);
    layer(2, "t_obj_attrbc", lgPolygon); // the table is matched without letter case
    layer(3, "T_OBJ_ATTRBC", lgAny);     // never matches
    layer(4, "T_OBJ_ATTRBD", lgPolygon);
    layer(5, "T_OBJ_ATTRCA", lgLine);
    // One table on two layers: a row's OBJ_KITERJ says point (1) or line (2), and that geometry
    // leads to layer 6 or 7.
    layer(6, "T_OBJ_ATTRDC", lgPoint);
    layer(7, "T_OBJ_ATTRDC", lgLine);
    layer(8, "T_OBJ_ATTRHA", lgPolygon);
    layer(9, "T_FELIRAT", lgText);
    layer(10, "T_SZIMBOLUM", lgSymbol);
    layer(11, "", lgPoint);
    // Code and id differ so that a test can tell them apart: rows carry 12, the placed object
    // carries S12.
    auto sym = std::make_unique<TSymbol>();
    sym->id = "S12";
    sym->code = "12";
    doc.Template->Symbols.push_back(std::move(sym));
    // Vertices without a point record of their own go to this layer, which has no table.
    doc.DefPointLayer = 11;
}

struct TImported {
    TMapDoc Doc;
    TDatImportResult Result;
};

// The map must already hold its template. The empty last argument means that there is no neighbour
// file.
void ImportText(TImported& im, const std::string& text) {
    TempDir dir;
    const auto file = dir.Path / "t.dat";
    WriteAll(file, text);
    ImportDat(im.Result, im.Doc, file.string(), "");
}

// Keeps the order of doc.Objects, so tests can index the result by import order. The pointers
// belong to the map and end with it.
std::vector<TMapObject*> OnLayer(const TMapDoc& doc, int32_t layer) {
    std::vector<TMapObject*> out;
    for (const auto& o : doc.Objects)
        if (o->Layer == layer) out.push_back(o.get());
    return out;
}

// The ring's vertices as "x,y x,y …".
std::string RingText(const TMapDoc& doc, const TPolyEnt& poly, size_t ring) {
    std::string s;
    for (int32_t id : poly.Rings[ring]) {
        const TMapPoint* p = doc.FindPointById(id);
        s += (s.empty() ? "" : " ") + fmt::format("{},{}", p->X, p->Y);
    }
    return s;
}

bool HasMessage(const TDatImportResult& r, const std::string& m) {
    return r.Messages.find(m) != std::string::npos;
}

// The second coordinate is X, so point 2 lies at x 10, y 0. Points 1, 2, 3 and 24 outline one area
// and 21 to 24 a second one that touches it at 24; 31 to 34 form a small square inside the second.
const char* const Points = "T_PONT*\n"
                           "1*0*0*5*\n2*0*10*0*\n3*10*10*\n4*10.0003*10.0004*\n5*20*20*\n"
                           "21*0*20*\n22*0*30*\n23*10*30*\n24*10*20*\n"
                           "31*2*22*\n32*2*24*\n33*4*24*\n34*4*22*\n"
                           "41*0*0*\n42*0*1*\n43*1*1*\n44*1*0*\n";

TEST(DatImport, LinesShareVerticesAndReportGaps) {
    TImported im;
    MakeDatTemplate(im.Doc);
    ImportText(im, std::string("Címsor\n") + Points +
                       "T_OBJ_ATTRAD*\n1*****\n"
                       "T_VONAL*\n1*1*1*2*\n1*2*2*3*\n2*1*4*5*\n2*2*2*1*1*\n3*1*99*1*\n3*2*1*99*\n"
                       "T_OBJ_ATTRCA*\n1*Első*\n2*Második*\n3*Hiányos*\n");
    const TDatImportResult& r = im.Result;
    EXPECT_EQ(r.Points, 1);
    EXPECT_EQ(r.Lines, 2);
    EXPECT_EQ(r.AuxVertices, 3); // 2, 3 and 5; 4 lies in the millimetre of 3
    EXPECT_EQ(r.Skipped, 1);
    const auto lines = OnLayer(im.Doc, 5);
    ASSERT_EQ(lines.size(), 2u);
    const auto& first = static_cast<TPolyEnt&>(*lines[0]);
    EXPECT_EQ(RingText(im.Doc, first, 0), "0,0 10,0 10,10");
    const TMapPoint* recorded = im.Doc.FindPointById(first.Rings[0][0]);
    EXPECT_EQ(recorded->Layer, 1); // the point record's own point
    EXPECT_TRUE(recorded->HasZ);
    EXPECT_EQ(im.Doc.GetFieldValue(lines[0], "NEV"), "Első");
    const auto& second = static_cast<TPolyEnt&>(*lines[1]);
    // Point 4 at 10.0003, 10.0004 falls on point 3, so the two lines share one vertex object.
    EXPECT_EQ(second.Rings[0].front(), first.Rings[0].back());
    EXPECT_EQ(RingText(im.Doc, second, 0), "10,10 20,20 10,0 0,0");
    EXPECT_EQ(im.Doc.FindPointById(second.Rings[0][1])->Layer, 11);
    EXPECT_TRUE(HasMessage(r, "Szakadás a vonalláncban vagy a határban a(z) 2 azonosítójú pontnál."));
    EXPECT_TRUE(HasMessage(r, "Az ív a húrjával szerepel a térképen."));
    EXPECT_TRUE(HasMessage(r, "T_OBJ_ATTRCA: nem értelmezhető geometria (3. rekord)"));
    const size_t missing = r.Messages.find("Hiányzó pont: 99");
    ASSERT_NE(missing, std::string::npos);
    EXPECT_EQ(r.Messages.find("Hiányzó pont: 99", missing + 1), std::string::npos); // listed once
    EXPECT_EQ(im.Doc.Meta.Value("datTitle"), "Címsor");
    EXPECT_TRUE(im.Doc.AutoFill);
    EXPECT_TRUE(im.Doc.Modified);
}

// Border 4 has a single segment and stays open. Surface 10 joins borders 1 and 2 with border 3 as
// a hole, marked by the minus; surface 11 has just the hole and 12 the open border.
const char* const Surfaces = "T_HATARVONAL*\n"
                             "1*1*1*2*\n1*2*2*3*\n1*3*3*24*\n1*4*24*1*\n"
                             "2*1*21*22*\n2*2*22*23*\n2*3*23*24*\n2*4*24*21*\n"
                             "3*1*31*32*\n3*2*32*33*\n3*3*33*34*\n3*4*34*31*\n"
                             "4*1*41*42*\n"
                             "T_HATAR*\n1*1*1*\n2*1*2*\n3*1*3*-*\n4*1*4*\n"
                             "T_FELULET*\n10*1*1*\n10*2*2*\n10*3*3*-*\n11*1*3*-*\n12*1*4*\n";

TEST(DatImport, SurfacesWithSeveralOuterRingsAndHoles) {
    TImported im;
    MakeDatTemplate(im.Doc);
    // A date in the fourth field drops the row as ceased, while 0 counts as no date: rows "1/2"
    // and "6" give two polygons each and "5" gives none.
    ImportText(im, std::string(Points) + Surfaces +
                       "T_OBJ_ATTRBC*\n10*1/2*1**\n11*3*1**\n12*4*1**\n10*5*1*2020.01.01*\n10*6*1*0*\n"
                       "T_MEGSZ_DATUMG*\n1*\n2*\n");
    const TDatImportResult& r = im.Result;
    const auto polys = OnLayer(im.Doc, 2);
    ASSERT_EQ(polys.size(), 4u); // surface 10 twice for the row "1/2" and twice for "6"
    EXPECT_EQ(r.Polygons, 4);
    const auto& a = static_cast<TPolyEnt&>(*polys[0]);
    const auto& b = static_cast<TPolyEnt&>(*polys[1]);
    EXPECT_EQ(im.Doc.GetFieldValue(&a, "HRSZ"), "1/2");
    EXPECT_EQ(im.Doc.GetFieldValue(&b, "HRSZ"), "1/2");
    ASSERT_EQ(a.Rings.size(), 1u);
    EXPECT_EQ(RingText(im.Doc, a, 0), "0,0 10,0 10,10 20,10"); // a closed chain drops its repeated id
    ASSERT_EQ(b.Rings.size(), 2u);                             // the hole lies in the second outer ring
    EXPECT_EQ(RingText(im.Doc, b, 1), "22,2 22,4 24,4 24,2");  // walked backwards
    EXPECT_TRUE(HasMessage(
        r, "A(z) 10 felület 2 különálló részből áll: minden rész külön poligon, azonos adatokkal."));
    EXPECT_TRUE(HasMessage(r, "T_OBJ_ATTRBC: nem értelmezhető geometria (2. rekord)")); // only a hole
    EXPECT_TRUE(HasMessage(r, "Nem záródó határ: 4"));
    EXPECT_TRUE(HasMessage(r, "T_OBJ_ATTRBC: nem értelmezhető geometria (3. rekord)"));
    EXPECT_EQ(r.Ceased, 3); // one dated row and the two rows of "T_MEGSZ_DATUMG"
    // The rows of surfaces 11 and 12; ceased rows are counted apart from skipped ones.
    EXPECT_EQ(r.Skipped, 2);
    EXPECT_EQ(r.MapScale, 1000);
}

TEST(DatImport, RowsAndTables) {
    TImported im;
    MakeDatTemplate(im.Doc);
    // T_VONAL follows the T_OBJ_ATTRDC rows that refer to it, so the geometry tables have to be
    // read before objects are made from rows. An OBJ_KITERJ of 9 is neither point nor line, and
    // that row is skipped.
    ImportText(im, std::string(Points) + Surfaces +
                       "T_OBJ_ATTRBD*\n10*3**\n10*7*8*2**\n"
                       "T_OBJ_ATTRDC*\n2*1*pont*\n1*2*vonal*\n1*9*más*\n"
                       "T_VONAL*\n1*1*1*2*\n"
                       "T_OBJ_ATTRZZ*\n1*\n2*\n3*\n"
                       "T_FELIRAT*\n1*Rét*\n99*Sehol*\n"
                       "T_SZIMBOLUM*\n2*12*\n2*77*\n");
    const TDatImportResult& r = im.Result;
    const auto bd = OnLayer(im.Doc, 4);
    ASSERT_EQ(bd.size(), 4u);
    // Two fields short: the parcel ids are missing and the rest moves up; a full row reads as it is.
    EXPECT_EQ(im.Doc.GetFieldValue(bd[0], "FEKVES"), "3");
    EXPECT_EQ(im.Doc.GetFieldValue(bd[0], "PARCEL_ID1"), "");
    EXPECT_EQ(im.Doc.GetFieldValue(bd[2], "PARCEL_ID1"), "7");
    EXPECT_EQ(im.Doc.GetFieldValue(bd[2], "FEKVES"), "2");
    ASSERT_EQ(OnLayer(im.Doc, 6).size(), 1u);
    EXPECT_EQ(im.Doc.GetFieldValue(OnLayer(im.Doc, 6)[0], "NEV"), "pont");
    ASSERT_EQ(OnLayer(im.Doc, 7).size(), 1u);
    EXPECT_TRUE(HasMessage(r, "T_OBJ_ATTRDC: nem értelmezhető geometria (3. rekord)"));
    EXPECT_TRUE(HasMessage(r, "A sablonban nem szereplő tábla: T_OBJ_ATTRZZ"));
    const auto texts = OnLayer(im.Doc, 9);
    ASSERT_EQ(texts.size(), 1u);
    const auto& text = static_cast<TTextEnt&>(*texts[0]);
    EXPECT_EQ(text.Text, "Rét");
    EXPECT_EQ(text.HAlign, 0);
    EXPECT_EQ(text.VAlign, 0);
    const auto symbols = OnLayer(im.Doc, 10);
    ASSERT_EQ(symbols.size(), 1u);
    EXPECT_EQ(static_cast<TSymbolEnt&>(*symbols[0]).Sym, "S12");
    EXPECT_DOUBLE_EQ(static_cast<TSymbolEnt&>(*symbols[0]).X, 10);
    EXPECT_TRUE(HasMessage(r, "Ismeretlen jelkulcs: 77"));
    EXPECT_EQ(r.Texts, 1);
    EXPECT_EQ(r.Symbols, 1);
    // the whole unknown table, one geometry, one text and one symbol
    EXPECT_EQ(r.Skipped, 3 + 1 + 1 + 1);
    EXPECT_EQ(r.MapScale, 2000); // one vote each for 3 and 2: the first of the order 1, 3, 2
}

TEST(DatImport, MessagesAreCappedAtFifty) {
    TImported im;
    MakeDatTemplate(im.Doc);
    std::string text = "T_PONT*\n";
    for (int i = 1; i <= 60; ++i) text += fmt::format("{}*x*0*\n", i);
    ImportText(im, text);
    const std::string& m = im.Result.Messages;
    // Fifty messages end in a line break each; the closing line with the remaining count has none.
    // Skipped still counts all 60 rows.
    EXPECT_EQ(std::count(m.begin(), m.end(), '\n'), 50);
    EXPECT_TRUE(m.ends_with("Hibás koordináta: 50 (50. rekord)\r\n... és még 10 további üzenet.")) << m;
    EXPECT_EQ(im.Result.Skipped, 60);
}

// FEKVES 1 votes for 1000, 3 for 2000 and 2 for 4000. The class with the most votes wins, and a
// tie goes to the earlier one in the order 1, 3, 2, so ten ones against ten twos give 1000. No
// votes give 0.
TEST(DatImport, ParcelLocationsVoteForTheScale) {
    const struct {
        int Ones, Twos, Threes, Expected;
    } cases[] = {{10, 10, 0, 1000}, {10, 0, 11, 2000}, {0, 3, 2, 4000}, {0, 0, 0, 0}, {5, 0, 5, 1000}};
    TMapDoc doc;
    MakeDatTemplate(doc);
    for (const auto& c : cases) {
        // The empty T_PONT table is there because the file would not load without it. The surface
        // id has no geometry, as the vote needs just the attribute rows.
        std::string text = "T_PONT*\nT_OBJ_ATTRBC*\n";
        for (int i = 0; i < c.Ones; ++i) text += "1*x*1**\n";
        for (int i = 0; i < c.Twos; ++i) text += "1*x*2*0*\n";
        for (int i = 0; i < c.Threes; ++i) text += "1*x*3**\n";
        // If the two ceased rows voted, the first case would turn from 10 against 10 into 10
        // against 12 and give 4000.
        text += "1*x*2*2001.01.01*\n1*x*2*2001.01.01*\n1*x*9**\n"; // ceased and unknown rows do not vote
        TDatFile dat;
        dat.LoadFromBytes(text, "a.dat");
        EXPECT_EQ(DatMapScale(doc.Template.get(), &dat), c.Expected)
            << c.Ones << " " << c.Twos << " " << c.Threes;
    }
    EXPECT_EQ(DatMapScale(doc.Template.get(), nullptr), 0);
}

TEST(DatImport, NeighbourAreaPair) {
    TempDir dir;
    const std::string main = (dir.Path / "Minta.dat").string();
    const std::string neighbour = (dir.Path / "SZOMSZED_(Kőszeg)_minta.DAT").string();
    WriteAll(main, std::string("Fő állomány\n") + Points + Surfaces +
                       "T_OBJ_ATTRBC*\n10*1**\n12*2**\nT_OBJ_ATTRHA*\n10*keret*\n");
    WriteAll(neighbour, std::string("Szomszéd\n") + Points + Surfaces + "T_OBJ_ATTRBC*\n10*9*3**\n");
    WriteAll(dir.Path / "szomszed_(b)_masik.dat", "T_PONT*\n");
    std::filesystem::create_directory(dir.Path / "szomszed_(a)_Minta.dat"); // a folder never counts

    std::string m, n;
    // Either file of the pair leads to both names, and "Minta" matches "minta" without letter
    // case.
    EXPECT_TRUE(FindDatNeighbourFile(main, m, n));
    EXPECT_EQ(m, main);
    EXPECT_EQ(n, neighbour);
    m.clear();
    EXPECT_TRUE(FindDatNeighbourFile(neighbour, m, n));
    EXPECT_EQ(m, main);
    EXPECT_EQ(n, neighbour);
    // A neighbour file whose main file is not on disk gives no pair, and the main name comes back
    // empty.
    EXPECT_FALSE(FindDatNeighbourFile((dir.Path / "szomszed_(b)_masik.dat").string(), m, n));
    EXPECT_EQ(m, "");
    // The main file itself need not exist; its neighbour on disk is enough.
    EXPECT_TRUE(FindDatNeighbourFile((dir.Path / "masik.dat").string(), m, n));
    EXPECT_EQ(n, (dir.Path / "szomszed_(b)_masik.dat").string());
    EXPECT_FALSE(FindDatNeighbourFile((dir.Path / "egyeb.dat").string(), m, n));
    EXPECT_TRUE(IsNeighbourDatFile("/x/Szomszed_(1)_a.dat"));
    // The prefix counts in the file name, not in a folder name.
    EXPECT_FALSE(IsNeighbourDatFile("/szomszed_(/a.dat"));

    TImported im;
    MakeDatTemplate(im.Doc);
    // The main file's parcels 1 and 2 are left out, while its one T_OBJ_ATTRHA row is taken.
    // Surface 10 has two outer parts, so that row gives two objects but a FrameRecords of 1.
    ImportDat(im.Result, im.Doc, main, neighbour);
    // Every table of the neighbour file, only the frame of the main file.
    EXPECT_EQ(OnLayer(im.Doc, 2).size(), 2u);
    EXPECT_EQ(im.Doc.GetFieldValue(OnLayer(im.Doc, 2)[0], "HRSZ"), "9");
    const auto frame = OnLayer(im.Doc, 8);
    ASSERT_EQ(frame.size(), 2u);
    EXPECT_EQ(im.Result.FrameRecords, 1);
    EXPECT_EQ(im.Doc.Meta.Value("datTitle"), "Fő állomány");
    // The frame snaps to the neighbour's points at the same millimetre.
    const auto& f = static_cast<TPolyEnt&>(*frame[0]);
    const auto& parcel = static_cast<TPolyEnt&>(*OnLayer(im.Doc, 2)[0]);
    EXPECT_EQ(f.Rings[0][0], parcel.Rings[0][0]);
    EXPECT_EQ(im.Result.MapScale, 2000); // the main file has no vote, the neighbour file's counts

    TImported alone;
    MakeDatTemplate(alone.Doc);
    // An empty main name imports the neighbour file by itself, and the title then comes from it.
    ImportDat(alone.Result, alone.Doc, "", neighbour);
    EXPECT_EQ(OnLayer(alone.Doc, 2).size(), 2u);
    EXPECT_EQ(alone.Doc.Meta.Value("datTitle"), "Szomszéd");
}

TEST(DatImport, FileErrorsComeBeforeAnyObject) {
    TempDir dir;
    const std::string good = (dir.Path / "jo.dat").string();
    const std::string bad = (dir.Path / "szomszed_(x)_jo.dat").string();
    WriteAll(good, std::string(Points) + "T_OBJ_ATTRAD*\n1*\n");
    WriteAll(bad, "Cím\nrossz sor\nT_PONT*\n");
    TImported im;
    MakeDatTemplate(im.Doc);
    // The first file is valid and would give a point. The map must still stay empty, so both files
    // have to be read before the first object is added.
    EXPECT_THROW(ImportDat(im.Result, im.Doc, good, bad), EDatError);
    EXPECT_THROW(ImportDat(im.Result, im.Doc, (dir.Path / "nincs.dat").string(), ""), EDatError);
    EXPECT_TRUE(im.Doc.Objects.empty());
    EXPECT_FALSE(im.Doc.Modified);
}

} // namespace
