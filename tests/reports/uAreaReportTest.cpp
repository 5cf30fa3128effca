/*
 * Draws small maps from rectangles, builds the area report from them and compares parcels, lines,
 * warnings and rights with worked values. A test edits the map first, then calls Build, then reads
 * the results from R. Doc and R live for the whole test, so later builds see earlier edits, and a
 * district found by one build stays in R until it is reset. The last test needs no map and checks
 * the text helpers alone.
 */
#include "reports/uAreaReport.h"

#include "support/AkFixture.h"
#include "support/AreaStatementMap.h"

#include <gtest/gtest.h>

namespace {

// Land-use codes of the built-in table.
const char* const Szanto = "4561";
const char* const Ret = "4560";
const char* const Kivett = "4557";
const char* const Erdo = "4552";

class AreaReport : public ::testing::Test {
protected:
    TAkFixtureFolder Folder;
    TMapDoc Doc;
    TAreaStatementMap M{Doc};
    TAreaReport R;

    // Writes the registered area and hands the same entity back, so the call can wrap a creation.
    // A parcel made without it is expected to show its drawn size: 8 is 50 by 20 and reads 1000.
    TPolyEnt* Legal(TPolyEnt* p, int32_t legal) {
        p->SetAttrValue("JOGI_TERULET", std::to_string(legal));
        return p;
    }
    // Scope 1 takes the selected parcels, 2 the changed ones and 3 the whole map; 0 follows the
    // change area or, without one, the changes. States 0 fills Before, 1 fills After, and 2 asks
    // for both.
    void Build(int32_t scope = 3, int32_t states = 2) {
        R.Scope = scope;
        R.States = states;
        BuildAreaReport(R, Doc);
    }
    // Joins the fields of each line in a fixed order, so one string comparison covers both the
    // values and the sequence of lines.
    static std::string Lines(const TAreaParcel& p) {
        std::string s;
        for (const TAreaLine& l : p.Lines)
            s += std::to_string(l.Kind) + ":" + l.Hrsz + "|" + l.Sub + "|" + l.LandUse + "|" +
                 l.QualityClass + "|" + std::to_string(l.LegalArea) + "|" + l.AkText + "\n";
        return s;
    }
    int Count(const std::string& warning) const {
        return int(std::count(R.Warnings.begin(), R.Warnings.end(), warning));
    }
};

} // namespace

TEST_F(AreaReport, SubparcelsAndQualityClassesGiveTheParcelsLines) {
    // 123 in the outskirts: two subparcels, the first with two classes, the second with one.
    Legal(M.Parcel("123", {0, 0, 100, 60}, "1039", "3720"), 6000);
    // b is added before a, and class 3 before class 2, yet the expected lines run a, b and 2, 3:
    // the order comes from the report, not from creation.
    Legal(M.Subparcel("b", Ret, {0, 40, 100, 20}), 2000);
    Legal(M.Subparcel("a", Szanto, {0, 0, 100, 40}), 4000);
    Legal(M.Quality("Q3", Szanto, {0, 0, 100, 25}), 2500);
    Legal(M.Quality("2", Szanto, {0, 25, 100, 15}), 1500);
    Legal(M.Quality("4", Ret, {0, 40, 100, 20}), 2000);
    // 7: one subparcel with one class; 8: no subparcel, one class; a parcel of another location.
    Legal(M.Parcel("7", {200, 0, 50, 20}), 1000);
    M.Subparcel("a", Szanto, {200, 0, 50, 20});
    Legal(M.Quality("Q3", Szanto, {200, 0, 50, 20}), 1000);
    M.Parcel("8", {300, 0, 50, 20})->SetAttrValue("MUVEL_AG", Szanto);
    M.Quality("Q5", Szanto, {300, 0, 50, 20});
    Build(3, 1);
    EXPECT_EQ(R.District, 123);
    EXPECT_EQ(R.SettlementName, "Aba");
    ASSERT_EQ(R.After.size(), 3u);
    // Sorted by location code: the belterület parcels 7 and 8 before the outskirts one.
    EXPECT_EQ(R.After[0].Hrsz, "7");
    // One subparcel with one class folds into the parcel's own line. 1000 m² is 0.1 ha, so 8.00
    // here and 6.00 for class 5 below mean 80 and 60 per hectare.
    EXPECT_EQ(Lines(R.After[0]), "0:7|a|szántó|3|1000|8.00\n");
    EXPECT_EQ(Lines(R.After[1]), "0:8||szántó|5|1000|6.00\n");
    const TAreaParcel& p = R.After[2];
    EXPECT_EQ(p.Hrsz, "0123");
    EXPECT_EQ(p.Location, "külterület");
    EXPECT_EQ(p.LocationCode, 3720);
    // a has two classes, so its line leaves the class empty and Kind 2 lines follow; b has one
    // class and carries it itself. The values add up: 13.50 + 20.00 = 33.50 for a, and with 2.80
    // for b 36.30 for the parcel.
    EXPECT_EQ(Lines(p), "0:0123||||6000|36.30\n"
                        "1:|a|szántó||4000|33.50\n"
                        "2:|||2|1500|13.50\n"
                        "2:|||3|2500|20.00\n"
                        "1:|b|rét|4|2000|2.80\n");
    EXPECT_DOUBLE_EQ(p.AkTotal, 36.3);
    EXPECT_TRUE(p.AkComputed);
    EXPECT_EQ(p.LandUses, "szántó, rét");
    EXPECT_EQ(R.Warnings, (std::vector<std::string>{}));
}

TEST_F(AreaReport, MissingClassesAndDistrictsGiveDashesAndOneWarningEach) {
    Legal(M.Parcel("5", {0, 0, 100, 60}), 6000);
    M.Subparcel("a", Szanto, {0, 0, 100, 20});
    M.Quality("Q3", Szanto, {0, 0, 100, 20});
    M.Subparcel("b", Szanto, {0, 20, 100, 20}); // no class
    M.Subparcel("c", Kivett, {0, 40, 100, 20}); // withdrawn: needs none
    Build(3, 1);
    ASSERT_EQ(R.After.size(), 1u);
    EXPECT_TRUE(R.After[0].AkIncomplete);
    EXPECT_FALSE(R.After[0].AkComputed);
    EXPECT_EQ(R.After[0].Lines[0].AkText, "-");
    EXPECT_EQ(R.Warnings, (std::vector<std::string>{
                              "5: hiányzó minőségi osztály (b): az aranykorona-összeg nem teljes."}));

    // Without any settlement code nothing tells the district; forest counts 0 all the same.
    for (const auto& o : Doc.Objects) o->SetAttrValue("TELEPULES_ID", "");
    M.Quality("Q2", Erdo, {0, 40, 100, 20});
    M.Parcel("7", {400, 0, 10, 20}, "");
    M.Subparcel("a", Szanto, {400, 0, 10, 5});
    M.Quality("Q3", Szanto, {400, 0, 10, 5});
    M.Subparcel("b", Szanto, {400, 5, 10, 5});
    M.Quality("4", Szanto, {400, 5, 10, 5});
    M.Quality("4", Szanto, {400, 15, 10, 5}); // outside both subparcels
    R.District = 0;                           // the last build took 123 from the parcels
    Build(3, 1);
    EXPECT_EQ(R.District, 0);
    ASSERT_EQ(R.After.size(), 2u);
    // The areas still come from the drawing, 10 by 20 and 10 by 5; just the values turn into
    // dashes.
    EXPECT_EQ(Lines(R.After[1]), "0:7||||200|-\n1:|a|szántó|3|50|-\n1:|b|szántó|4|50|-\n");
    EXPECT_EQ(Count("Nincs megadva a becslőjárás: az AK nem számolható."), 1);
    EXPECT_EQ(Count("Az erdő aranykorona-értéke nem a becslőjárási táblából adódik: 0-nak számítva."), 1);
    EXPECT_EQ(Count("7: alrészleten kívüli minőségi osztály."), 1);

    // A district that is already set is kept by the build, so this value reaches the table lookup.
    R.District = 12; // no table for it
    Build(3, 1);
    EXPECT_EQ(Count("Nincs aranykorona tábla a(z) 12. becslőjáráshoz."), 1);
    M.Parcel("6", {200, 0, 10, 10});
    M.Quality("Q9", Ret, {200, 0, 10, 5})->SetAttrValue("HRSZ", "6");
    M.Quality("3", "4554", {200, 5, 10, 5})->SetAttrValue("HRSZ", "6"); // Gy: not in table 7
    R.District = 7;
    Build(3, 1);
    EXPECT_EQ(Count("Hiányzó minőségi osztály: R (6)."), 1);
    EXPECT_EQ(Count("Ismeretlen művelési ág a(z) 7. becslőjárás táblájában: Gy (6)."), 1);
}

TEST_F(AreaReport, ScopesChooseTheParcelsOfEachSide) {
    Legal(M.Parcel("1", {0, 0, 100, 100}), 10000);
    TPolyEnt* p2 = Legal(M.Parcel("2", {100, 0, 100, 100}), 10000);
    Legal(M.Parcel("3", {200, 0, 100, 100}), 10000);

    // Changed parcels can be found only against a baseline, so without one this scope gives
    // nothing and both warnings appear.
    Build(2, 2);
    EXPECT_TRUE(R.After.empty());
    EXPECT_EQ(R.Warnings, (std::vector<std::string>{
                              "Nincs változott földrészlet: rögzítse a kiinduló állapotot, vagy jelölje ki a "
                              "földrészleteket.",
                              "Nincs kiinduló állapot: csak a jelenlegi állapot látszik.",
                          }));
    Build(1, 1);
    EXPECT_EQ(R.Warnings, (std::vector<std::string>{"Nincs kijelölt földrészlet."}));

    // The baseline must be recorded before the edit: Before then keeps 10000 while After reads
    // 10025, and the collector is 10000 - 10025 = -25.
    Doc.RecordBaseline();
    p2->SetAttrValue("JOGI_TERULET", "10025");
    for (int32_t scope : {0, 2}) {
        Build(scope, 2);
        ASSERT_EQ(R.Before.size(), 1u) << scope;
        ASSERT_EQ(R.After.size(), 1u) << scope;
        EXPECT_EQ(R.After[0].Hrsz, "2");
        EXPECT_EQ(MunicipalCollector(R), -25);
        EXPECT_TRUE(R.Warnings.empty());
    }
    // Once a change area is set, scope 0 follows it: 3 is listed although its area did not change.
    M.ChangeArea("G1 G3");
    Build(0, 2);
    ASSERT_EQ(R.After.size(), 2u);
    EXPECT_EQ(R.After[1].Hrsz, "3");
    EXPECT_EQ(R.Before.size(), 2u);
    p2->Selected = true;
    Build(1, 2);
    ASSERT_EQ(R.After.size(), 1u);
    EXPECT_EQ(R.Before.size(), 1u);
    EXPECT_EQ(MunicipalCollector(R), 0) << "no collector for a selection";
    Build(3, 0);
    EXPECT_EQ(R.Before.size(), 3u);
    EXPECT_TRUE(R.After.empty());
}

TEST_F(AreaReport, RightsComeFromRightAreasAndTheStoredEntries) {
    Legal(M.Parcel("4", {0, 0, 100, 100}), 10000);
    TPolyEnt* s1 = Legal(M.Servitude("I.", {0, 0, 10, 10}), 100);
    M.RightArea("iii", {20, 0, 10, 10});
    M.Parcel("5", {100, 0, 100, 100});
    // Such an entry is skipped when read, and the later write drops it from the metadata.
    Doc.Meta.SetValue("areaRightX", "0|4|||"); // five fields
    EXPECT_TRUE(ReadManualRights(Doc).empty());

    TAreaRightArray rights;
    // The values are object id, index, parcel, identifier, right, holder and area. Object id 0
    // marks a right entered by hand; another id completes the map object it names. This holder
    // contains the separator character, which must survive the round trip.
    rights.push_back({0, -1, "4", "II.", "vezetékjog", "Áram | Zrt.", 120});
    rights.push_back({s1->Id, -1, "4", "", "", "Víz Kft.", 0});
    rights.push_back({0, -1, "99", "", "használati jog", "", 0});
    rights.push_back({0, -1, "5", "ii", "jog", "", 0});
    rights.push_back({0, -1, "5", "II.", "jog", "", 0});
    rights.push_back({12345, -1, "4", "", "gone", "", 0}); // no such object: not written
    WriteManualRights(Doc, rights);
    const TAreaRightArray back = ReadManualRights(Doc);
    ASSERT_EQ(back.size(), 5u);
    EXPECT_EQ(back[0].Holder, "Áram | Zrt.");
    EXPECT_EQ(back[0].Area, 120);
    EXPECT_EQ(back[1].ObjId, s1->Id);
    EXPECT_EQ(back[4].Index, 4);
    EXPECT_EQ(Doc.Meta.IndexOfName("areaRightX"), -1);

    Build(3, 1);
    ASSERT_EQ(R.After.size(), 2u);
    // I. combines the servitude's 100 m² with the holder stored for its object, II. is the hand
    // entry, and III. is the 10 by 10 right area marked iii.
    EXPECT_EQ(
        R.After[0].RightsText,
        "I. szolgalmi jog 100 m²-re, jogosult: Víz Kft.; II. vezetékjog 120 m²-re, jogosult: Áram | Zrt.; "
        "III. jog 100 m²-re");
    EXPECT_EQ(R.After[0].Lines[0].Rights, R.After[0].RightsText);
    // 4's three, 5's two, then the right of a parcel not on the map.
    ASSERT_EQ(R.Rights.size(), 6u);
    EXPECT_EQ(R.Rights[0].Index, 1);
    EXPECT_EQ(R.Rights[5].Hrsz, "99");
    EXPECT_EQ(Count("A kézzel felvett jog földrészlete nincs a térképen: 99."), 1);
    EXPECT_EQ(Count("5: a(z) II. azonosító több jognál szerepel."), 1);
    EXPECT_EQ(NextRightId(Doc, "4", back), "IV.");
    // The next identifier follows the highest one in use: 5 has II. twice and no I., yet gets III.
    EXPECT_EQ(NextRightId(Doc, "5", back), "III.");
    EXPECT_EQ(NextRightId(Doc, "77", {}), "I.");
}

TEST(AreaRightTexts, IdentifiersAndTextsReadAsTheStatementShowsThem) {
    EXPECT_EQ(NormalizeRoman("ii"), "II.");
    EXPECT_EQ(NormalizeRoman(" IV. "), "IV.");
    EXPECT_EQ(NormalizeRoman("IIII"), "");
    EXPECT_EQ(NormalizeRoman(""), "");
    EXPECT_EQ(RightText({0, -1, "1", "II.", "szolgalmi jog", "Kő Bt.", 120}),
              "II. szolgalmi jog 120 m²-re, jogosult: Kő Bt.");
    // Without an identifier the text starts with a capital; a zero area and an empty or blank
    // holder add nothing.
    EXPECT_EQ(RightText({0, -1, "1", "", "vezetékjog", "", 0}), "Vezetékjog");
    EXPECT_EQ(RightText({0, -1, "1", "", "", " ", 5}), "5 m²-re");
}
