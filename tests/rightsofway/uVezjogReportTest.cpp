/*
 * Checks the computation that turns a drawn map into the right-of-way report, along with the map
 * settings it reads. Each map is built from rectangles given by corner, width and height, from
 * routes and from number signs, so lengths and areas can be worked out by hand. Compute then joins
 * zone pieces into parcels, shares out line lengths, poles and transformer areas by voltage,
 * numbers the parcels and adds land-register data. What cannot be matched ends up as a warning,
 * whose wording and order are tested too.
 */
#include "rightsofway/uVezjogReport.h"

#include "rightsofway/VezjogCadastre.h"
#include "rightsofway/VezjogMap.h"

#include <gtest/gtest.h>

namespace {

// Starts from a new report each time, so two calls on one map share no results.
TVezjogReport Compute(const TMapDoc& doc) {
    TVezjogReport r;
    ComputeRightOfWay(r, doc);
    return r;
}

// Looks for the exact text, so a leading zero matters here. The pointer leads into the report's
// own list and is valid only as long as that report lives and is unchanged.
const TVjParcel* FindParcel(const TVezjogReport& r, const std::string& hrsz) {
    for (const TVjParcel& p : r.Parcels)
        if (p.Hrsz == hrsz) return &p;
    return nullptr;
}

} // namespace

TEST(VezjogSettings, IntegerValuesReadTrimmedAndTheDefaultRemovesTheKey) {
    TVezjogMap m;
    struct Case {
        const char* stored;
        int32_t expected;
    };
    // Spaces around a number are ignored and negative numbers pass, but text that is empty or not
    // a number gives the default of 22.
    for (const Case& c : {Case{"", 22}, Case{" 30 ", 30}, Case{"x30", 22}, Case{"-4", -4}}) {
        m.Doc.Meta.SetValue("vezjog.reteg_ovezet", c.stored);
        EXPECT_EQ(VezjogMapInt(m.Doc, "reteg_ovezet", 22), c.expected) << c.stored;
    }
    // Reset before each step, so the flag shows whether that one call changed the map.
    m.Doc.Modified = false;
    SetVezjogMapInt(m.Doc, "reteg_ovezet", 31, 22);
    EXPECT_EQ(m.Doc.Meta.Value("vezjog.reteg_ovezet"), "31");
    EXPECT_TRUE(m.Doc.Modified);
    m.Doc.Modified = false;
    SetVezjogMapValue(m.Doc, "reteg_ovezet", "31"); // equal: nothing happens
    EXPECT_FALSE(m.Doc.Modified);
    // Storing the default removes the key instead of writing 22, and this still counts as a
    // change.
    SetVezjogMapInt(m.Doc, "reteg_ovezet", 22, 22);
    EXPECT_EQ(m.Doc.Meta.IndexOfName("vezjog.reteg_ovezet"), -1);
    EXPECT_TRUE(m.Doc.Modified);
}

TEST(VezjogCompute, MapWithoutZonePiecesGivesOnlyTheEmptyStatementWarning) {
    TVezjogMap m;
    // A parcel outline alone makes no report entry; it is the zone pieces that bring parcels in.
    m.Parcel("12", 0, 0, 10, 10);
    const TVezjogReport r = Compute(m.Doc);
    EXPECT_TRUE(r.Parcels.empty());
    EXPECT_EQ(r.Warnings,
              std::vector<std::string>{
                  "A térkép 22. rétegén nincs helyrajzi számmal ellátott poligon: a kimutatás üres."});
    // The layers come from the map's settings.
    m.Doc.Meta.SetValue("vezjog.reteg_ovezet", "30");
    EXPECT_EQ(Compute(m.Doc).ZoneLayer, 30);
}

TEST(VezjogCompute, LeadingZerosNameOneParcelButLocationsTwo) {
    for (int32_t secondLocation : {3719, 3720}) {
        TVezjogMap m;
        m.Zone("0123", 0, 0, 10, 10, 1, 3719, 100);
        // Drawn as 10 × 10 but given an area of 50: the expected 150 is the sum of the given
        // areas, not of the drawn ones.
        m.Zone("123", 10, 0, 10, 10, 1, secondLocation, 50);
        const TVezjogReport r = Compute(m.Doc);
        if (secondLocation == 3719) {
            ASSERT_EQ(r.Parcels.size(), 1u);
            EXPECT_EQ(r.Parcels[0].ZonePieces, 2);
            EXPECT_EQ(r.Parcels[0].ZoneArea, 150);
            EXPECT_EQ(r.Parcels[0].Hrsz, "0123"); // as on the first piece
        } else {
            EXPECT_EQ(r.Parcels.size(), 2u);
        }
    }
}

TEST(VezjogCompute, PieceThatARouteOnlyTouchesTakesTheNearestLinesVoltage) {
    TVezjogMap m;
    m.Zone("5", 0, 0, 10, 10, 1, 3719, 100);
    m.Route({{100, 100}, {120, 100}}, "0,4"); // first, far away
    // No length lies inside the zone, so distance decides: this line is at 0 from the piece, while
    // the first one is far off though it was drawn earlier.
    m.Route({{10, 10}, {20, 20}}, "22");      // touches the corner only
    const TVezjogReport r = Compute(m.Doc);
    ASSERT_EQ(r.Parcels.size(), 1u);
    ASSERT_EQ(r.Parcels[0].Volts.size(), 1u);
    EXPECT_DOUBLE_EQ(r.Parcels[0].Volts[0].Voltage, 22);
    EXPECT_EQ(r.Parcels[0].Volts[0].ZoneArea, 100);
    // Looks at the voltages of the routes on the map, 0.4 and 22, even though the parcel itself
    // has a single row.
    EXPECT_TRUE(r.MixedVoltage);
}

TEST(VezjogCompute, PoleOnACommonBorderGoesToTheSmallerSettlementThenHrsz) {
    struct Case {
        int32_t settlementA;
        const char* hrszA;
        int32_t polesA, polesB;
    };
    // A lies west of B; the route's middle vertex stands on their border.
    for (const Case& c : {Case{2, "5", 1, 2}, Case{1, "5", 2, 1}, Case{1, "8", 1, 2}}) {
        TVezjogMap m;
        m.Zone(c.hrszA, 0, 0, 10, 10, c.settlementA);
        m.Zone("7", 10, 0, 10, 10, 1);
        m.Route({{5, 5}, {10, 5}, {15, 5}}, "22", "1");
        const TVezjogReport r = Compute(m.Doc);
        ASSERT_EQ(r.Parcels.size(), 2u);
        EXPECT_EQ(FindParcel(r, c.hrszA)->Poles, c.polesA) << c.settlementA << " " << c.hrszA;
        EXPECT_EQ(FindParcel(r, "7")->Poles, c.polesB) << c.settlementA << " " << c.hrszA;
    }
}

TEST(VezjogCompute, SharedVertexIsOnePoleWithTheFirstLinesVoltage) {
    TVezjogMap m;
    // Two pieces of one parcel; each line runs through one of them and they meet on the border.
    m.Zone("5", 0, 0, 10, 10);
    m.Zone("5", 10, 0, 10, 10);
    m.Route({{1, 1}, {10, 5}}, "22", "elektromos légvezeték");
    m.Route({{10, 5}, {19, 1}}, "0.4", "1");
    const TVezjogReport r = Compute(m.Doc);
    ASSERT_EQ(r.Parcels.size(), 1u);
    const TVjParcel& p = r.Parcels[0];
    // The lines have four vertices in all, but (10, 5) is shared and counts once. It goes to the
    // 22 line, which was drawn first, so the rows hold 2 and 1.
    EXPECT_EQ(p.Poles, 3);
    ASSERT_EQ(p.Volts.size(), 2u);
    EXPECT_DOUBLE_EQ(p.Volts[0].Voltage, 22);
    EXPECT_EQ(p.Volts[0].Poles, 2);
    EXPECT_EQ(p.Volts[0].ZonePieces, 1);
    EXPECT_EQ(p.Volts[0].TipusText, "22");
    EXPECT_DOUBLE_EQ(p.Volts[1].Voltage, 0.4);
    EXPECT_EQ(p.Volts[1].Poles, 1);
    EXPECT_EQ(p.Volts[1].ZonePieces, 1);
    // Lower voltage first, whatever the order of drawing. The kind "1" gives the plain word
    // vezeték, and "elektromos" is left out.
    EXPECT_EQ(r.LineDescription, "0.4-os vezeték, 22-os légvezeték");
}

TEST(VezjogCompute, ShortLinePieceAddsLengthButNoVoltageRow) {
    TVezjogMap m;
    m.Zone("5", 0, 0, 10, 10);
    m.Parcel("5", 0, 0, 10, 10);
    m.Route({{-5, 2}, {15, 2}}, "22");
    // Just 10 - 9.97 = 0.03 m of this line lies in the parcel. It enters the total, 10 + 0.03, but
    // is too short to earn a voltage row.
    m.Route({{9.97, 5}, {20, 5}}, "0,4");
    const TVezjogReport r = Compute(m.Doc);
    ASSERT_EQ(r.Parcels.size(), 1u);
    const TVjParcel& p = r.Parcels[0];
    EXPECT_NEAR(p.LineLength, 10.03, 1e-6);
    ASSERT_EQ(p.Volts.size(), 1u);
    EXPECT_DOUBLE_EQ(p.Volts[0].Voltage, 22);
    EXPECT_NEAR(p.Volts[0].LineLength, 10, 1e-6);
    EXPECT_TRUE(p.HasParcelPolygon);
}

TEST(VezjogCompute, UnnumberedParcelsFollowTheLargestSignByKey) {
    TVezjogMap m;
    m.Zone("1", 0, 0, 10, 10, 1);
    m.Zone("2", 10, 0, 10, 10, 1);
    m.Zone("3", 20, 0, 10, 10, 2);
    m.Zone("4", 30, 0, 10, 10, 1);
    // The largest sign is 3, so the parcels without one get 4 and 5; the gap at 2 is not filled.
    // Parcel 4 goes before parcel 3 because its settlement number is smaller.
    m.Sign(5, 5, "3");
    m.Sign(15, 5, "1");
    const TVezjogReport r = Compute(m.Doc);
    ASSERT_EQ(r.Parcels.size(), 4u);
    std::vector<std::pair<int32_t, std::string>> order;
    for (const TVjParcel& p : r.Parcels) order.emplace_back(p.Sorszam, p.Hrsz);
    EXPECT_EQ(order, (std::vector<std::pair<int32_t, std::string>>{{1, "2"}, {3, "1"}, {4, "4"}, {5, "3"}}));
}

TEST(VezjogCompute, EveryWarningInItsWords) {
    TVezjogMap m;
    // No parcel number, so this piece is left out and causes the first warning.
    m.Zone("", 100, 100, 5, 5);
    m.Zone("1", 0, 0, 10, 10);
    m.Parcel("1", 0, 0, 10, 10);
    m.Zone("2", 10, 0, 10, 10);
    m.Zone("3", 20, 0, 10, 10);
    m.Parcel("3", 20, 0, 10, 10);
    // An outline without a zone. The route runs in it from 30 to 44.5, which gives the 14,5 m in
    // the warning.
    m.Parcel("9", 30, 0, 20, 10);
    // Of the three vertices only (25, 5) stands on a parcel with a zone; the ends are the two
    // poles reported as left out.
    m.Route({{-5, 5}, {25, 5}, {44.5, 5}}, "22 kV", "1");
    // Far from every parcel, yet its missing voltage is still reported.
    m.Route({{200, 200}, {210, 200}}, "");
    m.Sign(2, 2, "1");
    // A second sign on parcel 1, which is ignored. It does not count as the largest number either,
    // so parcel 3, having no sign, gets 2.
    m.Sign(3, 3, "2");
    m.Sign(15, 5, "1");
    const TVezjogReport r = Compute(m.Doc);
    const std::string noRegister =
        " helyrajzi számú földrészletnek nincs földkönyvi adata a térképben (terület, "
        "művelési ág, tulajdonosok nélkül szerepel).";
    // The whole list is compared, so the order of the warnings is part of the test.
    EXPECT_EQ(
        r.Warnings,
        (std::vector<std::string>{
            "A 22. rétegen helyrajzi szám nélküli poligon van: kimarad a kimutatásból.",
            "A légvezeték 2 töréspontja (tartóoszlop) nem érintett földrészleten áll: kimarad a "
            "kimutatásból.",
            "A 1" + noRegister,
            "A 2 helyrajzi számú földrészletnek nincs poligonja a térképen: a nyomvonal hossza a 22. réteg "
            "poligonján belül számolva.",
            "A 2" + noRegister,
            "A 3" + noRegister,
            "A nyomvonal a 9 helyrajzi számú földrészleten is áthalad (14,5 m), de ott nincs poligon a 22. "
            "rétegen: kimarad a kimutatásból.",
            "A 1 helyrajzi számú földrészleten több sorszám áll (1, 2): az első érvényes.",
            "A 1. sorszám több földrészleten áll (1, 2).",
            "A 3 helyrajzi számú földrészleten nincs sorszám (1017 kódú jel): 2. sorszámmal szerepel.",
            "A nyomvonal 1 szakaszán nincs megadva a feszültségszint (108. réteg, TIPUS mező).",
        }));
    // Without land register a parcel keeps one empty line.
    ASSERT_EQ(r.Parcels.size(), 3u);
    ASSERT_EQ(r.Parcels[0].Lines.size(), 1u);
    // An area of -1 means that none is known, which keeps it apart from a real 0.
    EXPECT_EQ(r.Parcels[0].Lines[0].Terulet, -1);
    EXPECT_EQ(r.Parcels[0].LandArea, -1);
}

TEST(VezjogCompute, TransformerAreaGoesOnTheFirstRow) {
    TVezjogMap m;
    m.Zone("5", 0, 0, 10, 10, 1, 3719, 100);
    m.Trafo(8, 8, 4, 4); // 2 × 2 m inside the zone
    m.Route({{-5, 5}, {15, 5}}, "22");
    const TVezjogReport r = Compute(m.Doc);
    ASSERT_EQ(r.Parcels.size(), 1u);
    // Only the part within the zone counts, 4 of the drawn 16 square metres.
    EXPECT_EQ(r.Parcels[0].TrafoArea, 4);
    EXPECT_EQ(r.Parcels[0].Volts.front().TrafoArea, 4);
}

TEST(VezjogCompute, LineDescriptionGroupsTypesByVoltage) {
    struct Case {
        std::vector<std::string> types, kinds;
        const char* expected;
    };
    // Types and kinds belong together by position. The cases show lower voltages first and lines
    // without voltage last, kinds of one voltage sorted and joined with "és", repeats that differ
    // in case named once, and an empty text when nothing is known.
    const Case cases[] = {
        {{"22 kV"}, {""}, "22 kV-os vezeték"},
        {{"22 kV", "0,4 kV"}, {"légvezeték", "földkábel"}, "0,4 kV-os földkábel, 22 kV-os légvezeték"},
        {{"", "0,4 kV"}, {"földkábel", "légvezeték"}, "0,4 kV-os légvezeték, földkábel"},
        {{"0,4 kV", "0,4 KV", "0,4 kV"},
         {"légvezeték", "földkábel", "Földkábel"},
         "0,4 kV-os földkábel és légvezeték"},
        {{"", ""}, {"", ""}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(DescribeLineTypes(c.types, c.kinds), c.expected) << c.expected;
}

TEST(VezjogCompute, LandRegisterLinesAndOwnersOfAParcel) {
    TVezjogMap m;
    m.Zone("012", 0, 0, 10, 10, 1, 3719, 100); // found with the leading zero dropped
    m.Zone("13", 10, 0, 10, 10, 1, 3719, 100);
    auto one = CadProperty("12");
    one->Area = 500;
    one->Ak = 2;
    one->Source = "ADAT-7";
    // The mark TM becomes an empty mark and the unknown area of -1 is replaced. With a single
    // quality class the class joins the subparcel's line, cut down to its number 3.
    TCadAlreszlet& sub = CadSub(*one, "TM", "Szántó", "", -1, 1.5);
    sub.Classes.push_back({"3. osztály", 500, 1.5, ""});
    TCadBejegyzes& owner = CadOwner(*one, " Kiss Anna ", 1, 2, "Tulajdonjog");
    // The time of day is cut off in the report.
    owner.Decision = "1234/2020 00:00:00";
    // An entry with this Part value is not an ownership entry, so the parcel keeps one owner.
    CadOwner(*one, "Rész I", 1, 1).Part = 1;
    m.Doc.Cadastre->Add(std::move(one));
    auto two = CadProperty("13");
    two->Area = 800;
    CadSub(*two, "a", "Rét", "árok", 300, 1);
    TCadAlreszlet& b = CadSub(*two, "b", "Szántó", "", 500, 4);
    b.Classes.push_back({"2", 200, 2, ""});
    b.Classes.push_back({"x", 300, 2, ""});
    m.Doc.Cadastre->Add(std::move(two));
    const TVezjogReport r = Compute(m.Doc);
    ASSERT_EQ(r.Parcels.size(), 2u);
    const TVjParcel& p = r.Parcels[0];
    // The register's form of the number replaces the 012 of the map.
    EXPECT_EQ(p.Hrsz, "12");
    EXPECT_TRUE(p.HasLandRegister);
    EXPECT_EQ(p.Telepules, "Eger");
    EXPECT_EQ(p.Source, "ADAT-7");
    ASSERT_EQ(p.Lines.size(), 1u);
    EXPECT_EQ(p.Lines[0].Alreszlet, "");
    EXPECT_EQ(p.Lines[0].Muvag, "szántó");
    EXPECT_EQ(p.Lines[0].Minoszt, "3");
    EXPECT_EQ(p.Lines[0].Terulet, 500); // the property's area stands in
    // The subparcel's own value is used, not the 2 of the whole property.
    EXPECT_EQ(p.Lines[0].Ak, 1.5);
    ASSERT_EQ(p.Owners.size(), 1u);
    EXPECT_EQ(p.Owners[0].Nev, "Kiss Anna");
    EXPECT_EQ(p.Owners[0].Hatarozat, "1234/2020");
    EXPECT_EQ(p.Owners[0].Hanyad, "1/2");
    std::vector<std::string> lines;
    for (const TVjLine& l : r.Parcels[1].Lines)
        lines.push_back(l.Alreszlet + "|" + l.Muvag + "|" + l.Minoszt + "|" + std::to_string(int(l.Terulet)));
    // Several subparcels bring a first line with the property's total of 800. The second use
    // "árok" gets a line without an area, and two classes get a line each below their subparcel. A
    // class without a number, "x", leaves its field empty.
    EXPECT_EQ(lines,
              (std::vector<std::string>{"||"
                                        "|800",
                                        "a|rét||300", "|árok||-1", "b|szántó||500", "||2|200", "|||300"}));
}
