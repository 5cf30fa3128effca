/*
 * Checks the wildcard matcher alone, then the search window on a small map built anew for each
 * test. A search sets the text, the place and the whole-value box, presses the search button, and
 * the tests read back the grid, the count label and what the two callbacks recorded. The window is
 * one instance that outlives its own closing and holds the hits of a map, so it has to be closed
 * for that map before the map is destroyed.
 */
#include "data/fSearch.h"

#include "app/AppTestUtil.h"
#include "ui/uStringGrid.h"

#include "support/TestTables.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

TEST(SearchPattern, MatchesWholeValuesOnly) {
    struct Case {
        const char* pattern;
        const char* value;
        bool match;
    };
    const Case cases[] = {
        {"12*", "12", true},
        {"12*", "125/3", true},
        {"12*", "112", false},
        {"1?\?/2", "123/2", true},
        {"1?\?/2", "12/2", false},
        {"1?\?/2", "123/22", false},
        {"1?\?/2", "x123/2", false},
        {"*", "", true},
        {"?", "á", true},
        {"a*b*c", "axxbyyc", true},
        {"a*b*c", "axxbyy", false},
        {"*2", "12/2", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WildcardMatch(c.pattern, c.value), c.match) << c.pattern << " ~ " << c.value;
}

TEST(SearchPattern, ManyStarsOverALongValueEndAtOnce) {
    // A backtracking matcher takes exponential time here; the greedy one a few passes.
    const std::string value(20000, 'a');
    EXPECT_FALSE(WildcardMatch(std::string(60, '*') + std::string(30, 'a') + "b", value));
    EXPECT_TRUE(WildcardMatch("*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*", value));
}

// Points 12, 112, 125 and 123/2 with a table whose field NO is bound to "point.no"; a text
// "Ártér"; point 125 has code and description both "kő".
class SearchWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureTestApplication(); }
    void SetUp() override {
        map = MakeMap("Keres");
        auto t = std::make_unique<TTableDef>();
        t->id = "PT";
        AddTestField(*t, "NO")->bind = "point.no";
        AddTestField(*t, "MEGJ");
        map->Template->Tables.push_back(std::move(t));
        for (const char* no : {"12", "112", "125", "123/2"}) Ids.push_back(AddPoint(no)->Id);
        auto* p = static_cast<TMapPoint*>(map->FindById(Ids[2]));
        p->Code = "kő";
        // The line break inside the description appears in the grid's value column as one space:
        // "Kő sarok".
        p->Desc = "Kő\r\nsarok";
        auto text = std::make_unique<TTextEnt>();
        text->Layer = 7;
        text->Text = "Ártér";
        TextId = map->AddObject(std::move(text))->Id;
    }
    // Runs before the fixture's members are destroyed, so the map still exists when the window
    // lets go of it.
    void TearDown() override { CloseSearchFor(map.get()); }

    TMapPoint* AddPoint(const std::string& no) {
        auto pt = std::make_unique<TMapPoint>();
        pt->Layer = 7;
        pt->Table = "PT";
        pt->No = no;
        return static_cast<TMapPoint*>(map->AddObject(std::move(pt)));
    }

    // As the tests use it, where is 0 for everything, 1 for point numbers, 2 for codes and
    // descriptions, 3 for texts and 4 for table fields. Both callbacks capture the fixture and
    // write their result into Jumped and Selected.
    TSearchForm* Search(const std::string& text, int where = 0, bool whole = false) {
        ShowSearch(
            map.get(), [this](TMapDoc*, TMapObject* o) { Jumped = o->Id; },
            [this](TMapDoc*, const TIdArray& ids) { Selected = ids; });
        TSearchForm* f = SearchFormInstance();
        f->edText->setText(QString::fromStdString(text));
        f->CbWhere->setCurrentIndex(where);
        f->ChkWhole->setChecked(whole);
        f->btnSearchClick(f->btnSearch);
        return f;
    }

    std::vector<std::string> Column(TSearchForm* f, int col) {
        std::vector<std::string> r;
        for (int row = 0; row < f->Grid->Model()->RowCount(); ++row)
            r.push_back(f->Grid->Model()->Cell(row, col));
        return r;
    }

    std::unique_ptr<TMapDoc> map;
    TIdArray Ids, Selected;
    int32_t TextId = 0, Jumped = 0;
};

TEST_F(SearchWindow, PatternsAndPlainTextsFindTheirPlaces) {
    TSearchForm* f = Search("12*", 1);
    EXPECT_EQ(Column(f, 4), (std::vector<std::string>{"12", "125", "123/2"}));
    EXPECT_EQ(f->lblCount->text().toStdString(), "3 találat.");
    f = Search("1?\?/2", 1);
    EXPECT_EQ(Column(f, 4), (std::vector<std::string>{"123/2"}));
    // Without a pattern a part of the value is enough, unless the whole value is asked for.
    f = Search("12", 1);
    EXPECT_EQ(Column(f, 4).size(), 4u);
    // 12 is a part of all four numbers, 112 and 123/2 included; as a whole value it leaves one.
    f = Search("12", 1, true);
    EXPECT_EQ(Column(f, 4), (std::vector<std::string>{"12"}));
    // Upper-case accented letters find lower-case ones.
    f = Search("ÁRT", 3);
    EXPECT_EQ(Column(f, 0), (std::vector<std::string>{std::to_string(TextId)}));
    EXPECT_EQ(Column(f, 3), (std::vector<std::string>{"Felirat"}));
    EXPECT_EQ(Column(f, 1), (std::vector<std::string>{"Felirat"}));
    EXPECT_EQ(Column(f, 2), (std::vector<std::string>{"7 – Réteg"}));
    f = Search("KŐ", 2);
    EXPECT_EQ(Column(f, 3), (std::vector<std::string>{"Pontkód", "Leírás"}));
    EXPECT_EQ(Column(f, 4)[1], "Kő sarok");
    f = Search("  ");
    EXPECT_EQ(f->lblCount->text().toStdString(), "Írja be a keresett szöveget.");
    EXPECT_FALSE(f->btnSelectOnMap->isEnabled());
}

TEST_F(SearchWindow, EverythingSkipsBoundFieldsWhichTheFieldSearchReads) {
    // Point 112 carries its number both as the point number and through the bound field NO. The
    // search of everything reports it once, as the point number.
    TSearchForm* f = Search("112", 0, true);
    EXPECT_EQ(Column(f, 3), (std::vector<std::string>{"Pontszám"}));
    f = Search("112", 4, true);
    EXPECT_EQ(Column(f, 3), (std::vector<std::string>{"NO"}));
}

TEST_F(SearchWindow, SelectsEachObjectOnceAndJumps) {
    TSearchForm* f = Search("kő", 2);
    // Code and description of the same point are two hits, yet the selection gets the point's id
    // once.
    ASSERT_EQ(f->Hits.size(), 2u);
    f->Grid->selectAll();
    f->btnSelectOnMapClick(f->btnSelectOnMap);
    EXPECT_EQ(Selected, TIdArray{Ids[2]});
    f->Grid->SetCurrentDataRow(1);
    f->GridDblClick(f->Grid);
    EXPECT_EQ(Jumped, Ids[2]);
    // A vanished object is not jumped to; its row keeps what was found.
    map->RemoveObject(map->FindById(Ids[2]));
    Jumped = 0;
    f->GridDblClick(f->Grid);
    EXPECT_EQ(Jumped, 0);
}

TEST_F(SearchWindow, StopsAtTheLimitAndKeepsHitsWhileHidden) {
    // One more match than the limit of 5000. No number from SetUp begins with 9, so the hits come
    // from these points alone.
    for (int i = 0; i < 5001; ++i) AddPoint("9" + std::to_string(i));
    TSearchForm* f = Search("9*", 1);
    EXPECT_EQ(f->Hits.size(), MaxSearchHits);
    EXPECT_EQ(f->lblCount->text().toStdString(), "Több mint 5000 találat; csak az első 5000 látszik.");
    // Closing just hides the window. Showing it again for the same map keeps the hits; showing it
    // for another map empties them.
    f->close();
    EXPECT_EQ(SearchFormInstance(), f);
    ShowSearch(map.get(), nullptr, nullptr);
    EXPECT_EQ(f->Hits.size(), MaxSearchHits);
    EXPECT_EQ(f->windowTitle().toStdString(), "Keresés – Keres");
    auto other = MakeMap("Más");
    ShowSearch(other.get(), nullptr, nullptr);
    EXPECT_TRUE(f->Hits.empty());
    CloseSearchFor(other.get());
    EXPECT_EQ(SearchFormInstance(), nullptr);
}

} // namespace
