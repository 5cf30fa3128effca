/*
 * Checks the gold crown calculation from its data files up to the value of a polygon. The first
 * tests read district tables and the settlement list from a fixture folder, then settle which
 * district a settlement belongs to. The GoldCrown tests lay quality classes over a parcel and
 * expect items, an error or a warning from PolygonGoldCrown. The last test turns to the shipped
 * data. The lookup functions take no folder argument, so a TAkFixtureFolder has to be alive while
 * they are called.
 */
#include "parcel/uAranykorona.h"

#include "model/uText.h"
#include "support/AkFixture.h"
#include "support/CadastreMap.h"
#include "support/TestTempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

namespace {

// Joins each entry into one string, such as Aba/Fejér/123, so a single comparison covers content
// and order and a failure shows readable text.
std::vector<std::string> Names(const TAkSettlementArray& list) {
    std::vector<std::string> n;
    for (const TAkSettlement& s : list)
        n.push_back(s.Name + "/" + s.County + "/" + std::to_string(s.District));
    return n;
}

// googletest makes a new fixture object for each test, so Folder is set up before the test body
// and released after it.
class AkTables : public ::testing::Test {
protected:
    TAkFixtureFolder Folder;
};

} // namespace

TEST_F(AkTables, DistrictFilesAreNamedWithThreeDigitsAndNeverReadBelowOne) {
    const TAkTable* t7 = GetAkTable(7);
    ASSERT_NE(t7, nullptr);
    EXPECT_EQ(t7->District, 7);
    const TAkTable* t123 = GetAkTable(123);
    ASSERT_NE(t123, nullptr);
    EXPECT_EQ(t123->Names, (std::vector<std::string>{"Sz", "R"}));
    // The same pointer comes back although table 123 was loaded in between, so loading another
    // district must not move or drop a table already handed out.
    EXPECT_EQ(GetAkTable(7), t7) << "cached";
    // A 000.akt lies in the folder: it is never read.
    EXPECT_EQ(GetAkTable(0), nullptr);
    EXPECT_EQ(GetAkTable(-5), nullptr);
    EXPECT_FALSE(AkTableExists(0));
    EXPECT_TRUE(AkTableExists(123));
    EXPECT_FALSE(AkTableExists(12));
    // District 12 occurs in the settlement list but has no table file; the answer is null, as for
    // a number below one.
    EXPECT_EQ(GetAkTable(12), nullptr);
}

TEST_F(AkTables, DataLinesAreReadLikeTheOriginal) {
    const TAkTable* t = GetAkTable(7);
    ASSERT_NE(t, nullptr);
    // Comment, eighth value not a number and empty lines are skipped; the ten-field line keeps nine;
    // the Windows-1250 lines are converted, the UTF-8 one is kept; quotes group a name.
    EXPECT_EQ(t->Names,
              (std::vector<std::string>{"Sz", "Szp", "Ten", "Sző", "Ká\x80x", "Kḃ", "Ker t", "Sz", "R"}));
    TAkRow comma{}, point{}, ten{}, r{};
    // The two rows hold the same numbers, one with decimal commas and one with decimal points, and
    // must parse alike.
    ASSERT_TRUE(t->Find("Sz", comma));
    ASSERT_TRUE(t->Find("Szp", point));
    EXPECT_EQ(comma, point);
    EXPECT_DOUBLE_EQ(comma[0], 40.5) << "the first of two equal names";
    EXPECT_DOUBLE_EQ(comma[2], 31.2);
    ASSERT_TRUE(t->Find("Ten", ten));
    // A name and eight class values make nine fields, so index 7 is the last value kept and the
    // tenth field has not shifted it.
    EXPECT_DOUBLE_EQ(ten[7], 8);
    ASSERT_TRUE(t->Find("R", r));
    EXPECT_DOUBLE_EQ(r[0], 22) << "tabs and runs of blanks separate fields";
    EXPECT_FALSE(t->Find("sz", r)) << "names are case-sensitive";
    EXPECT_FALSE(t->Find("Bad", r));
}

TEST_F(AkTables, SettlementListSkipsHeaderShortAndBadLinesAndSortsByName) {
    const TAkSettlementArray all = AllSettlements();
    // Equal names are ordered by district as a number: Kétjárás comes with 7 before 123, where a
    // comparison as text would put 123 first.
    EXPECT_EQ(Names(all), (std::vector<std::string>{
                              "Aba/Fejér/123",
                              "Budapest I. kerület/Budapest/45",
                              "Budapest XI. kerület/Budapest/46",
                              "Győr/Győr-Moson-Sopron/12",
                              "Kétjárás/Fejér/7",
                              "Kétjárás/Fejér/123",
                              "Pannonhalma/Győr-Moson-Sopron/12",
                              "Szekszárd/Tolna/101",
                              "Tatabánya/Komárom-Esztergom/7",
                              "Vasvár/Vas/14",
                          }));
}

// Surrounding blanks and letter case do not matter. Plain Budapest gives its listed city
// districts, and so does a city district missing from the list, such as XXIII, while a listed one
// gives just itself. Mözs leads to Szekszárd. Budapesti finds nothing, so a name that merely
// begins like a settlement is no match.
TEST_F(AkTables, SettlementLookupsTrimRespellAndFindCityDistricts) {
    const struct {
        const char* Name;
        std::vector<std::string> Expected;
    } cases[] = {
        {"  Tatabánya ", {"Tatabánya/Komárom-Esztergom/7"}},
        {"tatabánya", {"Tatabánya/Komárom-Esztergom/7"}},
        {"Budapest", {"Budapest I. kerület/Budapest/45", "Budapest XI. kerület/Budapest/46"}},
        {"Budapest XXIII. kerület", {"Budapest I. kerület/Budapest/45", "Budapest XI. kerület/Budapest/46"}},
        {"Budapest I. kerület", {"Budapest I. kerület/Budapest/45"}},
        {"Mözs", {"Szekszárd/Tolna/101"}},
        {"Budapesti", {}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(Names(FindSettlements(c.Name)), c.Expected) << c.Name;
    EXPECT_EQ(SettlementDistricts("Kétjárás"), (std::vector<int32_t>{7, 123}));
    // Two districts are no single answer, so the result is 0, which is never a valid district.
    EXPECT_EQ(SingleDistrictOf("Kétjárás"), 0);
    EXPECT_EQ(SingleDistrictOf("Aba"), 123);
}

// The return value tells the cases apart: 0 for a usable district, 1 when the settlement is blank
// or not listed, 2 when it belongs to several districts, and 3 when its district has no table. d
// starts at -1, a value no case expects, so a result that was not written would show.
TEST_F(AkTables, ResolveDistrictTellsWhyNoDistrictCanBeUsed) {
    int32_t d = -1;
    std::string msg;
    EXPECT_EQ(ResolveDistrict("Aba", d, msg), 0);
    EXPECT_EQ(d, 123);
    EXPECT_EQ(msg, "");
    EXPECT_EQ(ResolveDistrict("Kétjárás", d, msg), 2);
    EXPECT_EQ(d, 0);
    EXPECT_EQ(msg, "Kétjárás több becslőjárásba tartozik (7, 123): válassza ki a becslőjárást.");
    EXPECT_EQ(ResolveDistrict("Győr", d, msg), 3);
    // Unlike the ambiguous case, which resets d to 0, a missing table still reports the district
    // that was found.
    EXPECT_EQ(d, 12);
    EXPECT_EQ(msg, "Győr: a(z) 12. becslőjáráshoz nincs aranykorona tábla (" + AkFolder() + ").");
    EXPECT_EQ(ResolveDistrict(" ", d, msg), 1);
    EXPECT_EQ(msg, "A poligonnak nincs települése (TELEPULES_ID): válassza ki a becslőjárást.");
    EXPECT_EQ(ResolveDistrict("Sehol", d, msg), 1);
    EXPECT_EQ(msg,
              "Sehol: a település nem szerepel az aranykorona táblák településlistájában – válassza ki a "
              "becslőjárást.");
    // The caption depends on the table files of the current folder: district 12 has none there and
    // gets the extra remark, while 123 does not.
    EXPECT_EQ(AkSettlementCaption({"Győr", "Győr-Moson-Sopron", 12}),
              "Győr (Győr-Moson-Sopron) – 12. becslőjárás – nincs tábla");
    EXPECT_EQ(AkSettlementCaption({"Aba", "Fejér", 123}), "Aba (Fejér) – 123. becslőjárás");
}

TEST(AkRounding, HalvesAwayFromZeroAndFoldingDropsAccents) {
    EXPECT_DOUBLE_EQ(RoundAk(2.675), 2.68);
    EXPECT_DOUBLE_EQ(RoundAk(-2.675), -2.68);
    EXPECT_DOUBLE_EQ(RoundAk(0.004999), 0);
    // 1.005 is stored as a double slightly below that value, so multiplying by 100 and rounding
    // would give 1.00. The correction has to stay tiny, because 0.004999 must still round to 0.
    EXPECT_DOUBLE_EQ(RoundAk(1.005), 1.01);
    // Folding also turns capitals into small letters, and the long ő and ű become plain o and u.
    EXPECT_EQ(FoldHungarianAccents("Győr-Moson-Sopron"), "gyor-moson-sopron");
    EXPECT_EQ(FoldHungarianAccents("ÁRVÍZTŰRŐ TÜKÖRFÚRÓGÉP"), "arvizturo tukorfurogep");
}

TEST(AkFolderTest, FallsBackToTheParentsDataFolder) {
    TempDir dir;
    std::filesystem::create_directories(dir.Path / "bin");
    std::filesystem::create_directories(dir.Path / "data" / "Aranykorona");
    TAkFixtureFolder folder((dir.Path / "bin").string());
    // bin has no data folder yet, so the one beside bin is used. The expected path is canonical
    // because the answer must not contain a step up through the parent.
    EXPECT_EQ(AkFolder(),
              std::filesystem::weakly_canonical(dir.Path / "data" / "Aranykorona").string() + "/");
    std::filesystem::create_directories(dir.Path / "bin" / "data" / "Aranykorona");
    // Once bin has its own folder it takes precedence. No new fixture is made in between, so the
    // folder is looked up again on each call and not remembered.
    EXPECT_EQ(AkFolder(), (dir.Path / "bin" / "data" / "Aranykorona").string() + "/");
    TAkFixtureFolder missing((dir.Path / "nowhere").string());
    // When neither place exists the answer is the folder's own path, which is not there, and the
    // settlement list is empty instead of failing.
    EXPECT_EQ(AkFolder(), (dir.Path / "nowhere" / "data" / "Aranykorona").string() + "/");
    EXPECT_TRUE(AllSettlements().empty());
}

namespace {

// A parcel and quality classes on the cadastral layers; the class table has MUVEL_AG and MIN_OSZT.
class GoldCrown : public ::testing::Test {
protected:
    // The order matters: the map helper M refers to Doc, so Doc has to be declared before it.
    TAkFixtureFolder Folder;
    TMapDoc Doc;
    TCadastreMap M{Doc};

    // Results go to the members below, so a test reads Items, Error and Warning of the latest call
    // and must check them before calling again.
    bool Compute(const TMapObject* poly, int32_t district) {
        return PolygonGoldCrown(Doc, poly, district, Items, Error, Warning);
    }
    TAkItemArray Items;
    std::string Error, Warning;
};

} // namespace

TEST_F(GoldCrown, SumsUnroundedValuesOverGeometricAreas) {
    // Rectangles are given as x, y, width and height. The class heights 40, 30 and 30 fill the
    // parcel's 100, so no area warning is due.
    TPolyEnt* p = M.Parcel("1", "G1", {0, 0, 100, 100});
    M.Quality("Q3", "Sz", {0, 0, 100, 40}); // class from MIN_OSZT_ROVID
    M.Quality("2", "R", {0, 40, 100, 30});  // raw class
    M.Quality("", "mk", {0, 70, 100, 30});  // exempt, no class needed
    ASSERT_TRUE(Compute(p, 123)) << Error;
    ASSERT_EQ(Items.size(), 3u);
    EXPECT_EQ(Items[0].LandUse, "Sz");
    EXPECT_EQ(Items[0].QualityClass, 3);
    EXPECT_DOUBLE_EQ(Items[0].AkPerHa, 80);
    // 100 × 40 is 4000 m² or 0.4 ha, which at 80 per hectare gives 32. The second class gives 0.3
    // × 18 = 5.4.
    EXPECT_DOUBLE_EQ(Items[0].Ak, 0.4 * 80);
    EXPECT_DOUBLE_EQ(Items[1].Ak, 0.3 * 18);
    EXPECT_DOUBLE_EQ(Items[2].Ak, 0);
    EXPECT_EQ(Warning, "");
    const TDivWeightArray w = AkItemsToWeights(Items);
    ASSERT_EQ(w.size(), 3u);
    EXPECT_EQ(w[0].Polygon, Items[0].Obj);
    // Weights are per square metre while the tables are per hectare, hence the division by 10000:
    // 80 becomes 0.008.
    EXPECT_DOUBLE_EQ(w[0].Weight, 80.0 / 10000);
}

TEST_F(GoldCrown, ExemptAndForestLandUsesCountZero) {
    TPolyEnt* p = M.Parcel("1", "G1", {0, 0, 100, 100});
    M.Quality("", "mk", {0, 0, 100, 50});
    M.Quality("", "Ht", {0, 50, 100, 50});
    ASSERT_TRUE(Compute(p, 7));
    EXPECT_EQ(Items.size(), 2u);
    for (const TAkItem& i : Items) EXPECT_EQ(i.AkPerHa, 0);
    EXPECT_EQ(Warning, "");
    // This parcel lies at x = 200, clear of the first one's classes. Its forest class covers 100 ×
    // 99.5 = 9950 m², so the forest remark and the area remark both apply and are joined in one
    // warning.
    TPolyEnt* q = M.Parcel("2", "G2", {200, 0, 100, 100});
    M.Quality("", "E", {200, 0, 100, 99.5});
    ASSERT_TRUE(Compute(q, 7));
    EXPECT_EQ(
        Warning,
        "Az erdő aranykorona-értéke nem a becslőjárási táblából adódik: 0-nak számítva. A minőségi osztályok "
        "területe (9950 m²) eltér a poligonétól (10000 m²).");
}

// For 10000 m² a tenth of a per cent is 10 m²: a gap of 5 passes and one of 15 warns. For 500 m²
// it would be 0.5, so the minimum of 1 m² applies: a gap of 0.5 passes and one of 2.5 warns.
TEST_F(GoldCrown, AreaToleranceIsATenthOfAPerCentButAtLeastOneSquareMetre) {
    const struct {
        double ParcelW, ParcelH, ClassH;
        bool Warns;
    } cases[] = {
        {100, 100, 99.95, false}, // 9995 of 10000
        {100, 100, 99.85, true},  // 9985 of 10000
        {25, 20, 19.98, false},   // 499.5 of 500
        {25, 20, 19.9, true},     // 497.5 of 500
    };
    double x = 0;
    for (const auto& c : cases) {
        TPolyEnt* p = M.Parcel("1", "G", {x, 0, c.ParcelW, c.ParcelH});
        M.Quality("4", "Sz", {x, 0, c.ParcelW, c.ClassH});
        ASSERT_TRUE(Compute(p, 7)) << Error;
        EXPECT_EQ(!Warning.empty(), c.Warns) << c.ParcelW << "x" << c.ClassH << ": " << Warning;
        // Moves the next parcel away, so classes from earlier cases, which stay in the map, cannot
        // count towards it.
        x += 1000;
    }
}

// The parcel p has several things wrong at once, and each call removes one cause to reach the
// next: no district, no table for the district, a land use the table lacks, and last a class that
// cannot be determined. The order of the checks is therefore part of what is tested.
TEST_F(GoldCrown, RefusalsNameTheirCause) {
    TPolyEnt* bare = M.Parcel("9", "G9", {500, 0, 10, 10});
    EXPECT_FALSE(Compute(bare, 7));
    EXPECT_EQ(Error, "A poligont nem fedik le minőségi osztályok (MUVEL_AG, MIN_OSZT mezős réteg).");
    TPolyEnt* p = M.Parcel("1", "G1", {0, 0, 100, 100});
    TPolyEnt* q = M.Quality("Q9", "Gy", {0, 0, 100, 100});
    EXPECT_FALSE(Compute(p, 0));
    EXPECT_EQ(Error, "Nincs megadva a becslőjárás.");
    EXPECT_FALSE(Compute(p, 12));
    EXPECT_EQ(Error, "Nincs aranykorona tábla a(z) 12. becslőjáráshoz (" + AkFolder() + ").");
    EXPECT_FALSE(Compute(p, 7));
    EXPECT_EQ(Error, "A(z) 7. becslőjárás táblájában nincs „Gy” művelési ág.");
    // Sz is in the table, so Q9 is the remaining obstacle: it yields no quality class.
    q->SetAttrValue("MUVEL_AG", "Sz");
    EXPECT_FALSE(Compute(p, 7));
    EXPECT_EQ(Error, "Hiányzó minőségi osztály: Sz ().");
}

TEST(AkFactoryData, EveryShippedLineIsReadAndEveryTableIsReached) {
    const std::filesystem::path resources =
        std::filesystem::path(VELM_TEST_FIXTURES_DIR) / ".." / ".." / "resources";
    TAkFixtureFolder folder(resources.string());
    // Counts lines that are not blank. The comparisons below subtract one for the header, so a
    // comment or an unreadable line added to a shipped file makes this test fail.
    const auto lineCount = [](const std::filesystem::path& file) {
        std::ifstream in(file);
        int n = 0;
        for (std::string line; std::getline(in, line);) n += !Trim(line).empty();
        return n;
    };
    const TAkSettlementArray all = AllSettlements();
    EXPECT_EQ(int(all.size()), lineCount(AkFolder() + "telepules.csv") - 1);
    std::set<int32_t> districts;
    for (const TAkSettlement& s : all) districts.insert(s.District);
    int tables = 0;
    for (const auto& e : std::filesystem::directory_iterator(AkFolder())) {
        if (e.path().extension() != ".akt") continue;
        ++tables;
        // The file stem is read as a number, so the leading zeros fall away and 007 gives 7.
        const int32_t district = std::stoi(e.path().stem().string());
        const TAkTable* t = GetAkTable(district);
        ASSERT_NE(t, nullptr) << e.path();
        EXPECT_EQ(int(t->Names.size()), lineCount(e.path()) - 1) << e.path();
        // A table whose district no settlement names could not be found through the settlement
        // list.
        EXPECT_TRUE(districts.count(district)) << e.path();
    }
    // Without this a folder holding no tables would pass, since the loop would check nothing.
    EXPECT_GE(tables, 3);
    // The settlements of the factory template's TELEPULES_ID list have a table each.
    for (const char* name : {"Tatabánya", "Aba"}) {
        int32_t d = 0;
        std::string msg;
        // 0 requires that the name is listed, belongs to one district and has a table, so one
        // check covers the whole chain.
        EXPECT_EQ(ResolveDistrict(name, d, msg), 0) << name << ": " << msg;
    }
}
