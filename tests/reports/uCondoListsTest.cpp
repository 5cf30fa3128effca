/*
 * Collects levels, units, rooms, accessories and address points from condominium maps and checks
 * the lists made of them. Each level is a map of its own; Build is handed one of them, gathers the
 * others as well and joins the parts of a unit that lie on different levels. The reports then work
 * from the collected data alone, so Build must run first. When the template has no area rule,
 * Build returns false and leaves one message.
 */
#include "reports/uCondoLists.h"
#include "support/CondoMap.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

std::string Cell(const TReportTable& t, size_t row, size_t col) {
    return std::string(t.Rows.at(row).Cells.at(col).Text);
}

// The texts of one column, rows joined by "|".
std::string Column(const TReportTable& t, size_t col) {
    // A blank cell still adds its separator, so empty rows stay visible in the joined text as two
    // bars in a row.
    std::string s;
    for (const TReportRow& r : t.Rows) (s += r.Cells.at(col).Text) += "|";
    return s;
}

std::string LevelNames(const TCondoData& d) {
    std::string s;
    for (const TCondoLevel& l : d.Levels) s += l.Name + ";";
    return s;
}

} // namespace

TEST(CondoLists, LevelsByFloorHeightThenCodeListThenOpenOrder) {
    struct Case {
        std::vector<std::pair<std::string, std::string>> levels; // name, PADLOSZINT; the first is given
        const char* order;
    };
    // Heights are read with a decimal comma and sorted by value. Without them, known level names
    // come in their fixed order, and unknown ones follow in the order of opening, as tető and
    // galéria do. In the last case A has no usable height, so B's -1 does not move it ahead.
    const Case cases[] = {
        {{{"1. emelet", "3,2"}, {"földszint", "0"}}, "földszint;1. emelet;"},
        {{{"1. emelet", ""}, {"pince", ""}, {"földszint", ""}}, "pince;földszint;1. emelet;"},
        {{{"tető", ""}, {"1. emelet", ""}, {"galéria", ""}}, "1. emelet;tető;galéria;"},
        {{{"A", "x"}, {"B", "-1"}}, "A;B;"}, // a height that is no number is missing
    };
    for (const Case& c : cases) {
        TCondoMaps m;
        for (const auto& [name, floor] : c.levels) m.Level(name, floor);
        TCondoData d;
        ASSERT_TRUE(d.Build(*m.Maps.front()));
        EXPECT_EQ(LevelNames(d), c.order);
    }
}

TEST(CondoLists, OneUnitOverTwoLevelsCommonRoomsAndAccessories) {
    TCondoMaps m;
    // The upper level is opened first, so the expected order, földszint before 1. emelet, has to
    // come from the heights.
    TMapDoc& first = m.Level("1. emelet", "3");
    TMapDoc& ground = m.Level("földszint", "0");
    // The same parcel number on both levels makes one unit, not two, so the five outlines drawn
    // here and below give three units.
    for (TMapDoc* d : {&ground, &first}) TCondoMaps::Eoi(*d, "12/A/1", "1", "lakás", 0, 0, 10, 10);
    TCondoMaps::Eoi(ground, "12/A/2", "2", "", 20, 0, 10, 10);
    TCondoMaps::Eoi(ground, "12/A/3", "2", "üzlet", 40, 0, 10, 10);
    TCondoMaps::Room(ground, "1", "nappali", 0, 0, 4, 5);
    // The room is drawn as 4 by 5, or 20 m², but the floor area inside it replaces that with 2 by
    // 2. háló on the next line has none and counts by its outline, 3 by 4 = 12 m².
    TCondoMaps::Rect(ground, 30, 0.5, 0.5, 2, 2, {}); // floor area inside the living room: 4 m²
    TCondoMaps::Room(first, "2", "háló", 0, 0, 3, 4);
    // Lies outside the three units, so it becomes a common room although its number is also used
    // inside the flat.
    TCondoMaps::Room(ground, "1", "lépcsőház", 60, 0, 5, 2);
    TCondoMaps::Accessory(ground, "T1", "tároló", "", 5, 5, 2, 2);
    TCondoMaps::Accessory(first, "T2", "tároló", "", 5, 5, 1, 1);
    TCondoMaps::Accessory(ground, "T3", "pince", "2", 70, 0, 1, 1);     // serial 2 is shared
    TCondoMaps::Accessory(ground, "T4", "kamra", "", 80, 0, 1, 1);      // in no unit, no reference
    TCondoMaps::Accessory(ground, "T5", "kamra", "12/A/3", 1, 8, 1, 1); // in 12/A/1, names 12/A/3
    TCondoData d;
    ASSERT_TRUE(d.Build(first));
    EXPECT_EQ(LevelNames(d), "földszint;1. emelet;");
    ASSERT_EQ(d.Eois.size(), 3u);
    const TCondoEoi& flat = *d.Eois[0];
    EXPECT_EQ(flat.Hrsz, "12/A/1");
    ASSERT_EQ(flat.Rooms.size(), 2u);
    // The room number is prefixed with the serial of its unit.
    EXPECT_EQ(flat.Rooms[0].No, "1.1");
    EXPECT_DOUBLE_EQ(flat.Rooms[0].Area, 4);
    EXPECT_DOUBLE_EQ(flat.Rooms[1].Area, 12);
    // T1 and T2 belong here by position. T5 also lies inside but names 12/A/3 and goes there,
    // while T3 and T4 are dropped with a message.
    EXPECT_EQ(flat.Accessories.size(), 2u);
    EXPECT_EQ(d.Eois[2]->Accessories.size(), 1u) << "the reference wins";
    ASSERT_EQ(d.CommonRooms.size(), 1u);
    EXPECT_EQ(
        d.MessageText(),
        "1 tartozék nincs EÖI-ben, és nincs EOI_HRSZ hivatkozása – a listákból kimarad.\r\n"
        "1 tartozék EOI_HRSZ hivatkozása nem létező vagy nem egyértelmű EÖI-re mutat – a listákból "
        "kimarad.\r\n"
        "1 tartozék egy EÖI-ben van, de EOI_HRSZ szerint egy másikhoz tartozik (a hivatkozás érvényes).\r\n"
        "1 EÖI-nek nincs megnevezése (NEV).");

    auto summary = CondoSummaryReport(d);
    EXPECT_EQ(summary->BorderMode, 2);
    // One row for each level of the unit, then the sum 4 + 12 = 16 and its rounded form, then an
    // empty row before the next block.
    EXPECT_EQ(Column(*summary, 2).rfind("földszinten:|1. emeleten:|összesen:|kerekítve:||összesen:|", 0), 0u)
        << Column(*summary, 2);
    EXPECT_EQ(Cell(*summary, 0, 0), "12/A/1");
    EXPECT_EQ(Cell(*summary, 0, 3), "4,00 m²");
    // The export text leaves out the unit of measure but keeps the decimal comma.
    EXPECT_EQ(summary->Rows[0].Cells[3].ExportText, "4,00");
    EXPECT_EQ(Cell(*summary, 0, 6), "tároló");
    // Accessories are summed over both levels: 2 by 2 and 1 by 1 make 5 m².
    EXPECT_EQ(Cell(*summary, 2, 5), "5,00 m²");
    EXPECT_EQ(Cell(*summary, 3, 3), "16 m²");
    EXPECT_TRUE(summary->Rows[3].Cells[6].Bold);

    auto rooms = CondoRoomListReport(d);
    EXPECT_EQ(rooms->BorderMode, 1);
    EXPECT_EQ(Cell(*rooms, 0, 4), "Helyiség");
    EXPECT_EQ(rooms->Rows[0].Cells[0].Span, 4);
    EXPECT_EQ(Cell(*rooms, 2, 0), "1");
    EXPECT_EQ(Cell(*rooms, 2, 3), "16 m²");
    EXPECT_EQ(Cell(*rooms, 3, 5), "háló");
    EXPECT_EQ(Cell(*rooms, 4, 4), "összesen");
    EXPECT_EQ(Cell(*rooms, 5, 6), "16 m²");
    EXPECT_TRUE(rooms->Rows[5].Cells[6].Bold);
    const std::string col0 = Column(*rooms, 0);
    EXPECT_NE(col0.find("Közös használatú helyiségek|földszint|"), std::string::npos) << col0;
    EXPECT_EQ(rooms->Rows[6].Kind, rkSpacer);

    auto area = CondoAreaStatementReport(d);
    EXPECT_EQ(Cell(*area, 0, 0), "Területkimutatás (változás után)");
    EXPECT_EQ(Cell(*area, 2, 2), "16");
    EXPECT_EQ(area->Rows[2].Cells[2].ExportText, "");
    EXPECT_EQ(Cell(*area, 2, 4), "földszint, 1. emelet");
}

TEST(CondoLists, RoundedSumsAndNumberTexts) {
    // Each room is 2 by 5.002 = 10.004 m². Rounding them first gives 10.00 + 10.00 = 20.00;
    // summing first gives 20.008, shown as 20,01. The sum in whole square metres is 20 either way.
    for (bool rounded : {true, false}) {
        TCondoMaps m(rounded ? "{eoiarea: HRSZ : HELYISEG : x : Rounded}" : "{eoiarea:HRSZ:HELYISEG:x}");
        TMapDoc& d = m.Level("földszint");
        TCondoMaps::Eoi(d, "5/A/1", "1", "lakás", 0, 0, 20, 20);
        TCondoMaps::Room(d, "1", "a", 0, 0, 2, 5.002);
        TCondoMaps::Room(d, "2", "b", 5, 5, 2, 5.002);
        TCondoData data;
        ASSERT_TRUE(data.Build(d));
        EXPECT_EQ(data.Rule.FloorLayer, -1);
        // The first form of the rule has spaces around its fields, so this also checks that they
        // are trimmed.
        EXPECT_EQ(data.Rule.KeyField, "HRSZ");
        const TCondoItemArray& r = data.Eois.at(0)->Rooms;
        EXPECT_EQ(FormatCondoArea(CondoSumArea(data, r, -1)), rounded ? "20,00" : "20,01");
        EXPECT_EQ(CondoRoundedSum(data, r, -1), 20);
    }
    struct Coord {
        double v, step;
        const char* text;
    };
    // The step sets the decimals, none for 1 and two for 0.01. Thousands are separated by a space,
    // the sign stays in front, and the half in 2.5 goes down to 2.
    for (const Coord& c : {Coord{1234.56, 1, "1 235"}, Coord{1234.56, 0.01, "1 234,56"}, Coord{2.5, 1, "2"},
                           Coord{999, 1, "999"}, Coord{-1234.5, 0.01, "-1 234,50"}})
        EXPECT_EQ(FormatCondoCoord(c.v, c.step), c.text) << c.v;
    EXPECT_EQ(FormatCondoArea(12.5), "12,50");
    // Known names take their own ending after trimming, a numbered storey keeps its letter case,
    // and an unknown name is returned unchanged.
    for (auto [name, loc] : {std::pair{"földszint", "földszinten"},
                             {" pince ", "pincében"},
                             {"1. emelet", "1. emeleten"},
                             {"2. EMELET", "2. EMELETen"},
                             {"tető", "tető"}})
        EXPECT_EQ(LevelLocative(name), loc);
}

TEST(CondoLists, AddressPointsOnceWithTheirParcelNumbers) {
    TCondoMaps m;
    for (const char* level : {"pince", "földszint", "1. emelet"}) {
        TMapDoc& d = m.Level(level);
        // The parcel number for points that lie in no unit, as the last check expects for point 7.
        d.Meta.SetValue("FRSZ_HRSZ", "12");
        TCondoMaps::Address(d, "7", 650123.456, 240001.004);
    }
    TCondoMaps::Eoi(*m.Maps[1], "12/A/1", "1", "lakás", 650100, 240100, 10, 10);
    // Lies inside the unit above, 5 m from its corner on both axes, and so takes 12/A/1. The
    // different point code gives a message but the point stays in the list.
    TCondoMaps::Address(*m.Maps[1], "", 650105, 240105, "5413")->SetAttrValue("PONTSZAM", "3");
    TCondoData d;
    ASSERT_TRUE(d.Build(*m.Maps[0]));
    // Point 7 is drawn on three levels at the same place and counts once; with point 3 that makes
    // two.
    ASSERT_EQ(d.Addresses.size(), 2u);
    EXPECT_EQ(d.Messages, std::vector<std::string>{"1 címkoordináta pontkódja nem 5412."});
    auto t = CondoAddressReport(d);
    ASSERT_EQ(t->Rows.size(), 4u);
    EXPECT_EQ(Cell(*t, 2, 0), "3");
    EXPECT_EQ(Cell(*t, 2, 4), "12/A/1");
    EXPECT_EQ(Cell(*t, 3, 1), "650 123,46");
    // Rounded to two decimals like the shown text, but without the space between the thousands.
    EXPECT_EQ(t->Rows[3].Cells[1].ExportText, "650123,46");
    EXPECT_EQ(Cell(*t, 3, 2), "240 001,00");
    EXPECT_EQ(Cell(*t, 3, 4), "12");
}

TEST(CondoLists, WithoutTheRuleOneMessageAndHeadingsOnly) {
    TCondoMaps m("");
    TMapDoc& d = m.Level("földszint");
    TCondoMaps::Eoi(d, "1/A/1", "1", "lakás", 0, 0, 10, 10);
    TCondoData data;
    EXPECT_FALSE(data.Build(d));
    EXPECT_EQ(data.MessageText(), "A sablonban nincs EÖI terület ({eoiarea:…}) szabály.");
    EXPECT_TRUE(data.Levels.empty());
    EXPECT_TRUE(data.Eois.empty());
    // Just the two heading rows remain. The summary below has no heading of its own, so it ends up
    // with no rows.
    EXPECT_EQ(CondoRoomListReport(data)->Rows.size(), 2u);
    EXPECT_EQ(CondoSummaryReport(data)->Rows.size(), 0u);
    EXPECT_EQ(CondoAddressReport(data)->Rows.size(), 2u);
    EXPECT_EQ(CondoAreaStatementReport(data)->Rows.size(), 2u);
    TCondoAreaRule rule;
    TTemplate t;
    EXPECT_FALSE(FindEoiAreaRule(t, rule));
}
