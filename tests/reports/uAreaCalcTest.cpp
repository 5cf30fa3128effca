/*
 * Checks the area computation on small maps built in code, from the map objects to the finished
 * report. A test fills the fixture's map and runs Compute, which leaves results in Items and
 * warnings in Messages; some then pass the computation to AreaCalcReport and read the table's
 * rows. Mode 0 takes the parcels of the change area, mode 1 the selected polygons. Expected item
 * indices and point numbers depend on what the shared builder creates and in which order. The last
 * tests cover code texts and the order and form of parcel numbers.
 */
#include "reports/uAreaCalc.h"

#include "platform/uAppSettings.h"
#include "reports/uParcelText.h"
#include "support/CadastreMap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct AreaCalcTest : ::testing::Test {
    TMapDoc Doc;
    // M works on Doc by reference, so Doc has to stay declared before it.
    TCadastreMap M{Doc};

    // Parcels 10 (with a hole and a quality class outside subparcels), 2 (two subparcels with
    // quality classes) and 123 in the outskirts; 99 is outside the change area, G404 is missing.
    void BuildChangeArea() {
        // The creation order matters: parcel 10 with its hole takes points 1 to 8 and its class 9
        // to 12, so parcel 2 starts at 13, as the report test expects. Parcels, subparcels and
        // classes are created unsorted to make the sorting show.
        M.Parcel("10", "G10", {0, 0, 100, 50}, {{10, 10, 10, 10}});
        M.Quality("Q2", "4561", {50, 20, 5, 5});
        M.Parcel("2", "G2", {200, 0, 40, 25});
        M.Subparcel("b", "4561", {200, 0, 20, 25});
        M.Quality("Q4", "4561", {202, 2, 5, 5});
        // 5 x 5.08 = 25.4 m² twice: rounded one by one the two give 50, rounded after adding they
        // would give 51.
        M.Quality("Q3", "4561", {210, 2, 5, 5.08});
        M.Quality("Q3", "4561", {210, 12, 5, 5.08});
        M.Subparcel("a", "4560", {220, 0, 20, 25});
        M.Quality("Q3", "4561", {222, 2, 5, 5});
        M.Parcel("123", "G123", {300, 0, 10, 10}, {}, "3720");
        M.Parcel("99", "G99", {400, 0, 10, 10});
        M.ChangeArea(" G10 G2,G123  G404 ");
    }

    std::vector<std::string> Order(const TAreaCalc& c) {
        std::vector<std::string> r;
        for (const TAreaCalcItem& i : c.Items) r.push_back(i.Hrsz + " " + AreaCalcItemLabel(i));
        return r;
    }

    // Column 0 of every row (the label of a label-and-value row), with its value in column 5.
    static std::vector<std::string> Rows(const TReportTable& t, int32_t col) {
        // One entry per table row, spacers included as "-", so an index into the result is also an
        // index into t.Rows.
        std::vector<std::string> r;
        for (const TReportRow& row : t.Rows)
            r.push_back(row.Kind == rkSpacer ? "-" : std::string(row.Cells[size_t(col)].Text));
        return r;
    }
};

} // namespace

// Parcel 2 comes before 10 although it was created later, and 123 gets the leading zero of the
// outskirts. A class follows the subparcel it lies in; the one of parcel 10 lies in none and
// follows the parcel itself.
TEST_F(AreaCalcTest, ChangeAreaParcelsInCadastralOrderWithTheirSubparcelsAndClasses) {
    BuildChangeArea();
    TAreaCalc calc;
    calc.Compute(Doc);
    EXPECT_EQ(Order(calc), (std::vector<std::string>{
                               "2 földrészlet",
                               "2 alrészlet a, rét",
                               "2 minőségi osztály a, szántó 3",
                               "2 alrészlet b, szántó",
                               "2 minőségi osztály b, szántó 3",
                               "2 minőségi osztály b, szántó 3",
                               "2 minőségi osztály b, szántó 4",
                               "10 földrészlet",
                               "10 minőségi osztály, szántó 2",
                               "0123 földrészlet",
                           }));
    EXPECT_EQ(calc.Messages,
              (std::vector<std::string>{"Az adatszolgáltatás 4 földrészletéből 3 van a térképen."}));

    // Index 7 follows the seven items of parcel 2. The hole is subtracted from the area, 5000 -
    // 100 = 4900, but added to the perimeter, 300 + 40 = 340.
    const TAreaCalcItem& holed = calc.Items[7];
    ASSERT_EQ(holed.Rings.size(), 2u);
    EXPECT_DOUBLE_EQ(holed.Rings[0].Area, 5000);
    EXPECT_DOUBLE_EQ(holed.Rings[1].Area, 100);
    EXPECT_DOUBLE_EQ(holed.Area, 4900);
    EXPECT_DOUBLE_EQ(holed.Perimeter, 340);
    EXPECT_EQ(holed.RoundedArea, 4900);
    EXPECT_EQ(holed.GeobjId, "G10");
    const TAreaCalcPoint& first = holed.Rings[0].Points[0];
    EXPECT_EQ(first.No, "1");
    EXPECT_DOUBLE_EQ(first.Y, 0);
    EXPECT_DOUBLE_EQ(first.Dist, 50); // from the last vertex: the closing side counts
    EXPECT_EQ(calc.Items[3].Alatores, "b");
    EXPECT_EQ(calc.Items[2].Alatores, "a");
}

TEST_F(AreaCalcTest, ReportListsRingsVerticesAndASummaryByParcel) {
    BuildChangeArea();
    TAreaCalc calc;
    calc.Compute(Doc);
    const auto t = AreaCalcReport(calc);
    EXPECT_EQ(t->Title, "Területszámítás");
    EXPECT_EQ(t->ColCount, 6);
    EXPECT_EQ(t->BorderMode, 0);
    const std::vector<std::string> labels = Rows(*t, 0);

    // The first item: a title across the table, its data, the outer ring's vertices, the totals.
    const std::vector<std::string> head(labels.begin(), labels.begin() + 12);
    // Rows 5 to 8 are the four vertices, 9 to 11 the totals and 12 the spacer; the row numbers
    // used below rest on this layout.
    EXPECT_EQ(head, (std::vector<std::string>{"1. Földrészlet", "GEOBJ_ID", "G2", "Külső határ", "Psz", "13",
                                              "14", "15", "16", "Műszaki terület (m²)",
                                              "Kerekített terület (m²)", "Kerület (m)"}));
    EXPECT_EQ(t->Rows[0].Cells[0].Span, 6);
    EXPECT_TRUE(t->Rows[0].Cells[0].Bold);
    EXPECT_EQ(t->Rows[1].Kind, rkHeading);
    EXPECT_EQ(t->Rows[2].Cells[1].Text, "2");
    EXPECT_EQ(t->Rows[5].Cells[1].Text, FormatDecimal(200));
    EXPECT_EQ(t->Rows[5].Cells[3].Text, ""); // no height
    EXPECT_EQ(t->Rows[9].Cells[0].Span, 5);
    EXPECT_EQ(t->Rows[9].Cells[5].Text, FormatAreaValue(1000));
    EXPECT_EQ(t->Rows[10].Cells[5].Text, "1000");
    EXPECT_EQ(t->Rows[12].Kind, rkSpacer);

    // The holed parcel lists its hole with the ring's own area and perimeter.
    const auto at = [&](const std::string& s, size_t from = 0) {
        // A missing label gives labels.size(), so each result is checked with ASSERT_LT before it
        // serves as an index.
        return size_t(std::find(labels.begin() + long(from), labels.end(), s) - labels.begin());
    };
    const size_t eighth = at("8. Földrészlet");
    ASSERT_LT(eighth, labels.size());
    const size_t hole = at("1. belső gyűrű", eighth);
    ASSERT_LT(hole, labels.size());
    // After the ring's title come one heading row and four vertices, which puts its area at +6 and
    // its perimeter at +7.
    EXPECT_EQ(labels[hole + 6], "A gyűrű területe (m²)");
    EXPECT_EQ(t->Rows[hole + 6].Cells[5].Text, FormatAreaValue(100));
    EXPECT_FALSE(t->Rows[hole + 6].Cells[0].Bold);
    EXPECT_EQ(labels[hole + 7], "A gyűrű kerülete (m)");

    // Summary: merged rows by parcel number and label, then a total per kind.
    const size_t sum = at("Összesítés");
    ASSERT_LT(sum, labels.size());
    std::vector<std::string> summary;
    for (size_t r = sum + 2; r < t->Rows.size(); ++r)
        summary.push_back(
            std::string(t->Rows[r].Cells[0].Text) + "|" + std::string(t->Rows[r].Cells[1].Text) + "|" +
            std::string(t->Rows[r].Cells[2].Text) + "|" + std::string(t->Rows[r].Cells[4].Text));
    // The GEOBJ_ID stands in the parcel's own row alone. The totals add the rounded areas: 1000 +
    // 4900 + 100 = 6000 for parcels, 25 + 50 + 25 + 25 = 125 for classes.
    EXPECT_EQ(summary,
              (std::vector<std::string>{
                  "G2|2|földrészlet|1000",
                  "|2|alrészlet a, rét|500",
                  "|2|minőségi osztály a, szántó 3|25",
                  "|2|alrészlet b, szántó|500",
                  "|2|minőségi osztály b, szántó 3 (2 db)|50", // 25.4 twice: the rounded areas add up
                  "|2|minőségi osztály b, szántó 4|25",
                  "G10|10|földrészlet|4900",
                  "|10|minőségi osztály, szántó 2|25",
                  "G123|0123|földrészlet|100",
                  "||Összesen: földrészlet (3 db)|6000",
                  "||Összesen: alrészlet (2 db)|1000",
                  "||Összesen: minőségi osztály (5 db)|125",
              }));
    EXPECT_TRUE(t->Rows.back().Cells[4].Bold);
}

TEST_F(AreaCalcTest, SelectedPolygonsOfAnyLayerSortedByParcelNumber) {
    BuildChangeArea();
    for (auto& o : Doc.Objects) o->Selected = false;
    TPolyEnt* county = M.Polygon(LayerBuildings, "EPULETEK", {0, 1000, 60000, 50000}); // 3,000 km²
    TPolyEnt* bare = M.Polygon(99, "", {-50, -50, 1, 1});
    // A ring of two points and a ring with a missing point.
    TPolyEnt* thin = M.Polygon(LayerParcels, "FOLDRESZLETEK", {500, 0, 3, 4});
    // Two points remain, 3 m apart: no area, and a perimeter of 3 + 3 = 6.
    thin->Rings[0].resize(2);
    thin->SetAttrValue("HRSZ", "5/2");
    TPolyEnt* gappy = M.Polygon(LayerParcels, "FOLDRESZLETEK", {600, 0, 10, 10});
    // No point has this id, so it is skipped and the four real corners still give 100 m².
    gappy->Rings[0].push_back(999999);
    gappy->SetAttrValue("HRSZ", "5/10");
    for (TPolyEnt* p : {county, bare, thin, gappy}) p->Selected = true;
    EXPECT_TRUE(HasSelectedAreaPolygon(Doc));

    TAreaCalc calc;
    calc.Mode = 1;
    calc.Compute(Doc);
    // Polygons without a parcel number come first, and 5/2 stands before 5/10 because digits
    // compare as numbers.
    EXPECT_EQ(Order(calc),
              (std::vector<std::string>{" Épületek", " ", "5/2 földrészlet", "5/10 földrészlet"}));
    EXPECT_EQ(calc.Messages, (std::vector<std::string>{"1 gyűrűnek háromnál kevesebb töréspontja van."}));
    EXPECT_DOUBLE_EQ(calc.Items[2].Area, 0);
    EXPECT_DOUBLE_EQ(calc.Items[2].Perimeter, 6); // there and back
    EXPECT_EQ(calc.Items[3].Rings[0].Points.size(), 4u);
    EXPECT_DOUBLE_EQ(calc.Items[3].Area, 100);

    const auto t = AreaCalcReport(calc);
    EXPECT_EQ(t->Rows.back().Cells[2].Text, "Összesen: földrészlet (2 db)");
    EXPECT_EQ(t->Rows[t->Rows.size() - 2].Cells[2].Text, "Összesen: objektum (1 db)");
    // 60000 x 50000 = 3,000,000,000 m², more than a signed 32-bit integer can hold
    // (2,147,483,647).
    EXPECT_EQ(calc.Items[0].RoundedArea, 3000000000);
    EXPECT_EQ(t->Rows[10].Cells[5].Text, "3000000000");
}

// One TAreaCalc serves all three cases, so Compute has to drop the former messages: each expected
// list holds just the new one.
TEST_F(AreaCalcTest, MissingScopesGiveTheirMessagesAndAnEmptySummary) {
    TAreaCalc calc;
    calc.Compute(Doc);
    EXPECT_EQ(calc.Messages, (std::vector<std::string>{
                                 "A térképnek nincs változási területe: jelölje ki az objektumokat."}));
    M.ChangeArea("G1, G2");
    M.Parcel("1", "X1", {0, 0, 10, 10});
    calc.Compute(Doc);
    EXPECT_EQ(calc.Messages,
              (std::vector<std::string>{
                  "A térképen nincs a változási terület földrészlete: jelölje ki az objektumokat."}));
    calc.Mode = 1;
    calc.Compute(Doc);
    EXPECT_TRUE(calc.Items.empty());
    EXPECT_EQ(calc.Messages, (std::vector<std::string>{"Nincs kijelölt zárt poligon."}));
    const auto t = AreaCalcReport(calc);
    ASSERT_EQ(t->Rows.size(), 2u); // only the summary's title and heading
    EXPECT_EQ(t->Rows[0].Cells[0].Text, "Összesítés");
    EXPECT_EQ(t->Rows[1].Cells[5].Text, "Kerület (m)");
}

TEST_F(AreaCalcTest, QualityClassAndLandUseTexts) {
    struct {
        const char* MinOszt;
        const char* Class;
    } classes[] = {{"Q3", "3"}, {"Q5", "5"}, {"Q9", "Q9"}, {" 7 ", "7"}, {"", ""}};
    TPolyEnt* q = M.Quality("", "", {0, 0, 1, 1});
    // A code without a known class, such as Q9, is shown unchanged, and spaces around the value
    // are trimmed.
    for (const auto& c : classes) {
        q->SetAttrValue("MIN_OSZT", c.MinOszt);
        EXPECT_EQ(QualityClassText(Doc, q), c.Class) << c.MinOszt;
    }
    struct {
        const char* Code;
        const char* Name;
        const char* Short;
    } uses[] = {{"4561", "szántó", "Sz"}, {"4560", "rét", "R"}, {"4557", "kivett", "mk"},
                {"4552", "erdő", "E"},    {"XYZ", "xyz", ""},   {"", "", ""}};
    // An unknown code falls back to its lower-case form and has no short name.
    for (const auto& u : uses) {
        q->SetAttrValue("MUVEL_AG", u.Code);
        EXPECT_EQ(LandUseText(Doc, q), u.Name) << u.Code;
        EXPECT_EQ(LandUseShortName(Doc, q), u.Short) << u.Code;
    }
    EXPECT_EQ(CodeCaption(Doc, "MIN_OSZT", "Q2"), "2");
    // The code list has a caption for Q2 but none for Q3, yet Q3 reads as 3 above, so
    // QualityClassText does not rest on the list alone.
    EXPECT_EQ(CodeCaption(Doc, "MIN_OSZT", "Q3"), "");
    EXPECT_EQ(CodeCaption(Doc, "NINCS", "Q3"), "");
}

// Digit runs compare as numbers, so 2 < 10 and 007 equals 7, and letters compare without case. The
// long pair differs in its 19th digit, past the 18 compared, so it counts as equal.
TEST(ParcelText, NaturalOrderAndOutskirtsNumbers) {
    struct {
        const char* A;
        const char* B;
        int Sign;
    } cases[] = {{"2", "10", -1},
                 {"2/A", "2/B", -1},
                 {"007", "7", 0},
                 {"a2", "a10", -1},
                 {"B", "c", -1},
                 {"b", "B", 0},
                 {"12", "12/1", -1},
                 {"", "", 0},
                 {"", "1", -1},
                 {"0123", "2", 1},
                 {"1234567890123456789", "1234567890123456780", 0}}; // only the first 18 digits count
    for (const auto& c : cases) {
        const int r = CompareNatural(c.A, c.B);
        // The size of the result does not matter, so it is reduced to -1, 0 or 1. Swapped
        // arguments have to give the opposite sign, which sorting depends on.
        EXPECT_EQ((r > 0) - (r < 0), c.Sign) << c.A << " " << c.B;
        const int back = CompareNatural(c.B, c.A);
        EXPECT_EQ((back > 0) - (back < 0), -c.Sign) << c.B << " " << c.A;
    }
    TMapDoc doc;
    TCadastreMap m(doc);
    struct {
        const char* Hrsz;
        const char* Fekves;
        const char* Shown;
    } numbers[] = {{"123", "3720", "0123"},
                   {"123", "3719", "123"},
                   {"0123", "3720", "0123"},
                   {" 5 ", "3720", "05"},
                   {"", "3720", ""}};
    // The outskirts code 3720 adds a zero when the trimmed number does not start with one yet; an
    // empty number stays empty.
    for (const auto& n : numbers) {
        TPolyEnt* p = m.Parcel(n.Hrsz, "", {0, 0, 1, 1}, {}, n.Fekves);
        EXPECT_EQ(ParcelNumberText(doc, p), n.Shown) << n.Hrsz << " " << n.Fekves;
    }
}
