/*
 * Loads land register XML, plain or zipped, into a map's cadastre and checks the properties, their
 * roles and the error lines; the last test reads XML text straight into a cadastre and checks the
 * four tables made from it. A property's role comes from the file name when that tells it,
 * otherwise from the change area of the map. The change area must therefore be set before loading.
 * A bad file adds an error line and does not stop the files after it.
 */
#include "reports/uCadastreLoad.h"
#include "exchange/gml/uGmlImport.h"
#include "model/uCadastre.h"
#include "model/uMapDoc.h"
#include "model/uTemplate.h"
#include "reports/uCadastreReport.h"
#include "support/CadastreXml.h"
#include "support/TestTempDir.h"
#include "support/TestZip.h"

#include <gtest/gtest.h>

namespace {

// The macro must expand to a string literal, since the path is joined to it at compile time. The
// closing slash lets file names be appended directly.
const std::string Factory = VELM_TEST_FIXTURES_DIR "/../../resources/tests/adatok/";

std::unique_ptr<TMapDoc> NewMap() {
    auto doc = std::make_unique<TMapDoc>();
    doc->NewFromTemplate(nullptr);
    return doc;
}

// A change-area polygon with the given parcel identity.
void ChangeParcel(TMapDoc& doc, const std::string& geobjId, const std::string& hrsz,
                  const std::string& fekves, const std::string& settlementId) {
    auto poly = std::make_unique<TPolyEnt>(okPolygon);
    poly->Attrs.SetValue("GEOBJ_ID", geobjId);
    poly->Attrs.SetValue("HRSZ", hrsz);
    poly->Attrs.SetValue("FEKVES", fekves);
    poly->Attrs.SetValue("TELEPULES_ID", settlementId);
    // The map takes ownership here and poly is null afterwards, so the attributes have to be set
    // before this line.
    doc.AddObject(std::move(poly));
    // Drawing the polygon is not enough: its id must also be in this space-separated list to
    // belong to the change area. Ids are appended, so a second call keeps the first parcel.
    doc.Meta.SetValue("gmlGeobjIds", doc.Meta.Value("gmlGeobjIds") + " " + geobjId);
}

// Writes the properties in register order, with sz for a neighbour and v for any other role, so
// one comparison covers count, order and roles.
std::string Roles(const TCadastre& c) {
    std::string s;
    for (int32_t i = 0; i < c.Count(); ++i)
        s += c.GetItem(i)->Hrsz + (c.GetItem(i)->Role == fszSzomszed ? "sz " : "v ");
    return s;
}

// Uses at() for both steps, so a missing row or cell throws and fails the test instead of reading
// outside the table.
std::string Cell(const TReportTable& t, size_t row, size_t col) {
    return std::string(t.Rows.at(row).Cells.at(col).Text);
}

} // namespace

TEST(CadastreLoad, FactoryPackagesFillTheRegisterWithTheirCaseNumbers) {
    auto doc = NewMap();
    // Starts non-empty, so the check for an empty text below also proves that the load clears what
    // the caller passed in.
    std::string errors = "x";
    EXPECT_EQ(
        LoadCadastreFiles(
            *doc, {Factory + "FADATSZOLG-2026-17791-2.zip", Factory + "FADATSZOLG-2026-17791-3.zip"}, errors),
        4);
    EXPECT_EQ(errors, "");
    EXPECT_TRUE(doc->Modified);
    EXPECT_EQ(Roles(*doc->Cadastre), "20780v 20781v 20782sz 20783sz ");
    // The source keeps track of the package a property came from: the first item carries the
    // number ending in 2, the last one the number ending in 3.
    EXPECT_EQ(doc->Cadastre->GetItem(0)->Source, "FADATSZOLG/2026/17791/2");
    EXPECT_EQ(doc->Cadastre->GetItem(3)->Source, "FADATSZOLG/2026/17791/3");
    const TCadIngatlan& p = *doc->Cadastre->GetItem(1);
    EXPECT_EQ(p.Settlement, "Pécs");
    ASSERT_EQ(p.Entries.size(), 4u);
    EXPECT_EQ(p.Entries[1].Name, "Minta Anna");
    EXPECT_EQ(CadShareText(p.Entries[1]), "1/2");

    // Opening a package as a map fills its register too.
    TTemplate eing;
    // The template is loaded before the map is created from it, and being declared first it is
    // also destroyed after the map.
    eing.LoadFromFile(Factory + "../../sablonok/eing_28.velms");
    auto opened = std::make_unique<TMapDoc>();
    opened->NewFromTemplate(&eing);
    TGmlImportResult result;
    ImportEingGml(result, *opened, Factory + "FADATSZOLG-2026-17791-3.zip", false);
    // This package alone brings three properties, two of them neighbours, with no separate call to
    // the register loader.
    EXPECT_EQ(opened->Cadastre->Count(), 3);
    EXPECT_EQ(opened->Cadastre->CountByRole(fszSzomszed), 2);
}

TEST(CadastreLoad, RolesOfFilesNotNamedAsADelivery) {
    TempDir dir;
    const std::string file = (dir.Path / "sajat.xml").string();
    WriteAll(file, CadastreXmlText({TXmlProperty("1"), TXmlProperty("2"), TXmlProperty("3")}));
    const std::string named = (dir.Path / "foldmeresi_foldkonyv_x_szomszedok.xml").string();
    // 2 is in both files. The last case expects it once and still as v, so the neighbour role of
    // this file does not replace the one it already has; 4 is new and becomes a neighbour.
    WriteAll(named, CadastreXmlText({TXmlProperty("2"), TXmlProperty("4")}));
    struct Case {
        bool changeArea;
        std::vector<std::string> files;
        const char* roles;
    };
    // Without a change area the properties of a file with a neutral name count as changed. With
    // one, just the matching parcel does and the rest become neighbours.
    const Case cases[] = {
        {false, {file}, "1v 2v 3v "},
        {true, {file}, "1sz 2v 3sz "},            // only the change-area parcel
        {true, {file, named}, "1sz 2v 3sz 4sz "}, // the named file's role comes from its name
    };
    for (const Case& c : cases) {
        // A new map for each case, because loading adds to the register and would carry roles over
        // from the case before.
        auto doc = NewMap();
        if (c.changeArea) {
            ChangeParcel(*doc, "G1", "2", "3719", "3100");
            ChangeParcel(*doc, "G2", "2", "3720", "3100"); // another location finds nothing
        }
        std::string errors;
        LoadCadastreFiles(*doc, c.files, errors);
        EXPECT_EQ(errors, "");
        EXPECT_EQ(Roles(*doc->Cadastre), c.roles);
    }
}

TEST(CadastreLoad, BadFilesAddTheirLinesAndLoseNothing) {
    TempDir dir;
    const auto path = [&](const char* n) { return (dir.Path / n).string(); };
    // The elements are left open, so this is a parse error; mas.xml below is well-formed and fails
    // on its root element instead.
    WriteAll(path("foldmeresi_foldkonyv_hibas.xml"), "<ingatlanok><ingatlanDTO>");
    WriteAll(path("foldmeresi_foldkonyv_jo.xml"), CadastreXmlText({TXmlProperty("5"), TXmlProperty("")}));
    WriteAll(path("mas.xml"), "<ingatlanokk/>");
    // One bad and one good entry in the same package: the first gives an error line, and 6 from
    // the second must still arrive.
    WriteTestZip(path("csomag.zip"), {{"foldmeresi_foldkonyv_a.xml", "<mas/>"},
                                      {"foldmeresi_foldkonyv_b.xml", CadastreXmlText({TXmlProperty("6")})}});
    auto doc = NewMap();
    // A property held before the load, expected to be there afterwards beside 5 and 6. It is not
    // part of the returned count.
    auto held = std::make_unique<TCadIngatlan>();
    held->Hrsz = "1";
    doc->Cadastre->Add(std::move(held));
    std::string errors;
    const int32_t n =
        LoadCadastreFiles(*doc,
                          {path("foldmeresi_foldkonyv_hibas.xml"), path("nincs.xml"),
                           path("foldmeresi_foldkonyv_jo.xml"), path("mas.xml"), path("csomag.zip")},
                          errors);
    EXPECT_EQ(n, 2) << "the property without a parcel number is dropped";
    EXPECT_EQ(Roles(*doc->Cadastre), "1v 5v 6v ");
    // Cuts the text at each CR LF. A last piece without that ending would be left out, so finding
    // four lines also shows that the fourth one is terminated.
    const std::vector<std::string> lines = [&] {
        std::vector<std::string> v;
        for (size_t at = 0, next; (next = errors.find("\r\n", at)) != std::string::npos; at = next + 2)
            v.push_back(errors.substr(at, next - at));
        return v;
    }();
    ASSERT_EQ(lines.size(), 4u) << errors;
    // Compares the beginning alone, because the parser's own details may follow.
    EXPECT_EQ(lines[0].rfind("foldmeresi_foldkonyv_hibas.xml: hibás XML", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1], "nincs.xml: az állomány nem olvasható");
    EXPECT_EQ(lines[2], "mas.xml: nem földmérési földkönyv (a gyökérelem nem „ingatlanok”)");
    EXPECT_EQ(lines[3], "Földkönyv: foldmeresi_foldkonyv_a.xml nem olvasható be (nem földmérési földkönyv (a "
                        "gyökérelem nem „ingatlanok”))");

    auto empty = NewMap();
    // The errors of the load above are still in the string. Nothing is added to the register here,
    // so the map must not be marked as modified.
    EXPECT_EQ(LoadCadastreFiles(*empty, {path("mas.xml")}, errors), 0);
    EXPECT_FALSE(empty->Modified);
}

TEST(CadastreReport, TablesOfTheFourTabs) {
    TCadastre c;
    // One entry for each part of the register sheet: a fact in part I, an owner in part II and a
    // right in part III, whose text has outer spaces and a line break.
    const std::string entries =
        "<tullap1Bejegyzesek><bejegyzesSorszam>1</bejegyzesSorszam><tenyKod><value>épület</value></tenyKod>"
        "</tullap1Bejegyzesek>" +
        OwnerEntryXml("1", "Kiss", "Anna", "1", "2") +
        "<tullap3Bejegyzesek><bejegyzesSorszam>5</bejegyzesSorszam><jogKod><value>vezetékjog</value></jogKod>"
        "<bejegyzesSzovegesTartalmaKiegeszitoadatok> első\nmásodik "
        "</bejegyzesSzovegesTartalmaKiegeszitoadatok>"
        "</tullap3Bejegyzesek>";
    // Subparcel tm has a single class without an area of its own. b has three classes: two of 100
    // m² and a third with an income but no area.
    const std::string land =
        "<ingatlanTipus><value>földrészlet</value></ingatlanTipus><alapadatok><terulet>1234,5</terulet>"
        "<kataszteriJovedelem>12</kataszteriJovedelem><foRendeltetesiJelleg><value>lakóház</value>"
        "</foRendeltetesiJelleg>"
        "<alreszletek><jel>tm</jel><muvelesiAg><value>szántó</value></muvelesiAg><terulet>1000</terulet>"
        "<minosegiOsztalyok><minosegiOsztaly><value>3</value></minosegiOsztaly></minosegiOsztalyok></"
        "alreszletek>"
        "<alreszletek><jel>b</jel><muvelesiAg><value>rét</value></muvelesiAg><terulet>234,5</terulet>"
        "<minosegiOsztalyok><minosegiOsztaly><value>1</value></minosegiOsztaly><terulet>100</terulet>"
        "</minosegiOsztalyok><minosegiOsztalyok><minosegiOsztaly><value>2</value></minosegiOsztaly>"
        "<terulet>100</terulet></minosegiOsztalyok><minosegiOsztalyok><minosegiOsztaly><value>3</value>"
        "</minosegiOsztaly><kataszteriJovedelem>0,25</kataszteriJovedelem></minosegiOsztalyok></alreszletek>"
        "</alapadatok>";
    // 12 is read as a change-area property and 11 as a neighbour; the tables below are expected to
    // list them in this reading order.
    ReadCadastreXml(c, CadastreXmlText({TXmlProperty("12", land + entries)}), fszValtozasi, "FADATSZOLG/1");
    ReadCadastreXml(c, CadastreXmlText({TXmlProperty("11", OwnerEntryXml("1", "Nagy", "Béla", "1", "1"))}),
                    fszSzomszed, "sz");

    auto parcels = CadastreReport(c, ftIngatlanok, false);
    EXPECT_EQ(parcels->Title, "foldkonyv_ingatlanok");
    EXPECT_EQ(parcels->ColCount, 10);
    EXPECT_EQ(parcels->BorderMode, 0);
    ASSERT_EQ(parcels->Rows.size(), 3u);
    EXPECT_EQ(parcels->Rows[0].Kind, rkHeading);
    EXPECT_EQ(Cell(*parcels, 0, 4), "Terület (m²)");
    const TReportRow& row = parcels->Rows[1];
    EXPECT_EQ(Cell(*parcels, 1, 1), "belterület");
    EXPECT_EQ(Cell(*parcels, 1, 3), "földrészlet (lakóház)");
    EXPECT_EQ(row.Cells[4].Text, "1234,5");
    // The shown text keeps the decimal comma while the export text has a point, and the CSV check
    // at the end relies on the second.
    EXPECT_EQ(row.Cells[4].ExportText, "1234.5");
    EXPECT_EQ(row.Cells[4].Align, caRight);
    EXPECT_EQ(row.Cells[5].ExportText, "12");
    EXPECT_EQ(Cell(*parcels, 1, 8), "változási terület");
    EXPECT_EQ(Cell(*parcels, 2, 8), "szomszéd");
    EXPECT_EQ(Cell(*parcels, 2, 4), "") << "unknown area";
    EXPECT_EQ(parcels->Rows[2].Cells[4].ExportText, "");

    auto land_ = CadastreReport(c, ftTerulet, false);
    // Property row, TM row with its one class, b's row, its three class rows; the neighbour's row.
    ASSERT_EQ(land_->Rows.size(), 1u + 6 + 1);
    EXPECT_TRUE(land_->Rows[1].Cells[2].Bold);
    EXPECT_TRUE(land_->Rows[1].Cells[7].Bold);
    EXPECT_EQ(Cell(*land_, 2, 3), "") << "TM shows no mark";
    // A single class is shown on the subparcel's own row. b has several, so its row leaves the
    // class empty and rows 4 to 6 list them.
    EXPECT_EQ(Cell(*land_, 2, 6), "3");
    EXPECT_EQ(Cell(*land_, 3, 3), "b");
    EXPECT_EQ(Cell(*land_, 3, 6), "");
    EXPECT_EQ(Cell(*land_, 3, 7), "234,5");
    for (size_t r = 4; r <= 6; ++r) {
        EXPECT_EQ(Cell(*land_, r, 3), "b");
        EXPECT_EQ(Cell(*land_, r, 4), "rét");
    }
    EXPECT_EQ(Cell(*land_, 6, 6), "3");
    EXPECT_EQ(Cell(*land_, 6, 8), "0,25");
    // A class without an area stays blank; the remaining 234,5 - 200 = 34,5 m² is not filled in.
    EXPECT_EQ(Cell(*land_, 6, 7), "");

    auto owners = CadastreReport(c, ftTulajdonosok, false);
    EXPECT_EQ(owners->ColCount, 9);
    ASSERT_EQ(owners->Rows.size(), 3u) << "part II only";
    EXPECT_EQ(Cell(*owners, 1, 3), "II/1");
    EXPECT_EQ(Cell(*owners, 1, 4), "tulajdonjog");
    EXPECT_EQ(Cell(*owners, 1, 5), "Kiss Anna");
    EXPECT_EQ(Cell(*owners, 1, 6), "1/2");
    EXPECT_EQ(owners->Rows[1].Cells[6].Align, caCenter);

    auto entries_ = CadastreReport(c, ftBejegyzesek, false);
    ASSERT_EQ(entries_->Rows.size(), 5u);
    EXPECT_EQ(Cell(*entries_, 1, 3), "I/1");
    EXPECT_EQ(Cell(*entries_, 3, 3), "III/5");
    EXPECT_EQ(Cell(*entries_, 3, 4), "vezetékjog");
    // The outer spaces are trimmed and the line break becomes a semicolon, which keeps the cell on
    // one line.
    EXPECT_EQ(Cell(*entries_, 3, 8), "első; második");

    for (TCadTableKind kind : {ftIngatlanok, ftTerulet, ftTulajdonosok, ftBejegyzesek}) {
        auto all = CadastreReport(c, kind, false), change = CadastreReport(c, kind, true);
        for (const TReportRow& r : change->Rows) EXPECT_NE(r.Cells[2].Text, "11") << kind;
        // Strictly fewer rows, because 11 has a property row and an owner entry and so appears in
        // each of the four tables until the filter removes it.
        EXPECT_LT(change->Rows.size(), all->Rows.size()) << kind;
    }
    EXPECT_EQ(ReportTableToCsv(*parcels).find("1234,5"), std::string::npos);
    EXPECT_NE(ReportTableToCsv(*parcels).find("1234.5"), std::string::npos);
}
