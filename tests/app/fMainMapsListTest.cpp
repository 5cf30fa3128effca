/*
 * Drives the side panel's map list through the main window: check boxes, dragging, the arrow
 * buttons, zooming, renaming and the show-only and show-all commands. Rows stand in the order of
 * the form's FMaps, so a test checks a move both on the documents and on the row texts. The map
 * opened last is the active one, and the other visible maps are handed to the tools as OtherMaps.
 * Dialog answers are queued before the call that asks for them.
 */
#include "app/SidePanelFixture.h"

#include <QPushButton>

namespace {
using MapsListTest = SidePanelTest;

// Borrowed pointers in list order; the form keeps ownership, so a result can be compared with the
// pointers OpenMap returned.
std::vector<TMapDoc*> Order(const TMainForm& form) {
    std::vector<TMapDoc*> r;
    for (const auto& m : form.FMaps) r.push_back(m.get());
    return r;
}

TEST_F(MapsListTest, UntickingTheActiveMapLeavesItTickedAndDrawn) {
    TMapDoc* a = OpenMap("A");
    TMapDoc* b = OpenMap("B");
    ASSERT_EQ(Form->FActiveMap, b);
    QTreeWidget* list = Form->findChild<QTreeWidget*>("lvMaps");
    // Row 1 is B, the active map: the tick comes back and the map stays visible, while A in row 0
    // can be hidden.
    list->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(list->topLevelItem(1)->checkState(0), Qt::Checked);
    EXPECT_TRUE(b->Visible);
    list->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    EXPECT_FALSE(a->Visible);
    EXPECT_TRUE(Form->FTools->OtherMaps.empty()) << "a hidden map is not offered for snapping";
    // A double click makes the selected row's map active, and so drawn again.
    list->setCurrentItem(list->topLevelItem(0));
    Form->LvMapsDblClick(list);
    EXPECT_EQ(Form->FActiveMap, a);
    EXPECT_TRUE(a->Visible);
}

TEST_F(MapsListTest, RowsMoveByDraggingAndByTheArrows) {
    TMapDoc* a = OpenMap("A");
    TMapDoc* b = OpenMap("B");
    TMapDoc* c = OpenMap("C");
    QTreeWidget* list = Form->lvMaps;
    auto select = [&](int row) {
        list->setCurrentItem(list->topLevelItem(row));
        list->topLevelItem(row)->setSelected(true);
    };
    select(0);
    Form->LvMapsDragDrop(list, 5, 100000); // below the rows
    EXPECT_EQ(Order(*Form), (std::vector<TMapDoc*>{b, c, a}));
    EXPECT_EQ(RowTexts(list), (std::vector<std::string>{"B", "C", "A"}));
    QPushButton* up = Form->findChild<QPushButton*>("btnMapUp");
    QPushButton* down = Form->findChild<QPushButton*>("btnMapDown");
    // Moving the top row up and the bottom row down must change nothing. A is still selected in
    // row 2 afterwards, so the next click on the up button turns B, C, A into B, A, C.
    select(0);
    up->click();
    select(2);
    down->click();
    EXPECT_EQ(Order(*Form), (std::vector<TMapDoc*>{b, c, a}));
    up->click();
    EXPECT_EQ(Order(*Form), (std::vector<TMapDoc*>{b, a, c}));
    Form->LvMapsDragDrop(Form->lvLayers, 5, 100000); // not a row of this list
    EXPECT_EQ(Order(*Form), (std::vector<TMapDoc*>{b, a, c}));
}

TEST_F(MapsListTest, ZoomToTheMapFitsASinglePointInAFortyMetreBox) {
    TMapDoc* m = OpenMap("P");
    AddPoint(m, 1, 1000, 2000);
    // The expectation is worked out on a copy, so the form's own viewport is untouched until the
    // command runs. A lone point has no extent, so the box reaches 20 to each side: 980 to 1020
    // around 1000.
    TViewport expected = *Form->FViewport;
    expected.ClientWidth = 240;
    expected.ClientHeight = 180;
    expected.ZoomToRect(TBBox{980, 1980, 1020, 2020}, 20);
    Form->MiMapZoom(nullptr);
    EXPECT_DOUBLE_EQ(Form->FViewport->Zoom, expected.Zoom);
    EXPECT_DOUBLE_EQ(Form->FViewport->Center.X, 1000);
    EXPECT_DOUBLE_EQ(Form->FViewport->Center.Y, 2000);
    EXPECT_EQ(Form->StatusPanelText(1).rfind("Nagyítás 1:", 0), 0u);
    OpenMap("Üres");
    Form->MiMapZoom(nullptr);
    EXPECT_EQ(Form->StatusPanelText(3), "A(z) \"Üres\" térképen nincs elem.");
}

TEST_F(MapsListTest, RenamingTakesOnlyANewNonBlankName) {
    TMapDoc* m = OpenMap("A");
    // " A " equals the present name once trimmed, so it must not mark the map as modified either.
    for (const char* answer : {"   ", "A", " A "}) {
        AnswerInput(answer);
        Form->MiMapRename(nullptr);
        EXPECT_EQ(m->Name, "A") << answer;
        EXPECT_FALSE(m->Modified) << answer;
    }
    std::string prompt;
    AnswerInput("  Új név ", &prompt);
    Form->MiMapRename(nullptr);
    EXPECT_EQ(prompt, "A térkép új neve:");
    EXPECT_EQ(m->Name, "Új név");
    EXPECT_TRUE(m->Modified);
    EXPECT_EQ(RowTexts(Form->lvMaps), (std::vector<std::string>{"Új név *"}));
}

TEST_F(MapsListTest, ShowOnlyAndShowAllHandTheVisibleMapsToTheTools) {
    TMapDoc* a = OpenMap("A");
    TMapDoc* b = OpenMap("B");
    TMapDoc* c = OpenMap("C");
    // Refreshes the enabled states first, because a disabled QAction ignores trigger().
    Form->UpdateAllActions();
    Form->Action("acMapSolo")->trigger();
    EXPECT_FALSE(a->Visible);
    EXPECT_FALSE(b->Visible);
    EXPECT_TRUE(c->Visible);
    EXPECT_TRUE(Form->FTools->OtherMaps.empty());
    EXPECT_EQ(Form->lvMaps->topLevelItem(0)->checkState(0), Qt::Unchecked);
    Form->Action("acMapsShowAll")->trigger();
    EXPECT_TRUE(a->Visible && b->Visible && c->Visible);
    // C is active and therefore not among the other maps, though it is visible.
    EXPECT_EQ(Form->FTools->OtherMaps, (std::vector<TMapDoc*>{a, b}));
}

TEST_F(MapsListTest, TheFolderOfAMapNeverSavedIsRefused) {
    OpenMap("A");
    std::string text;
    AnswerBox(text);
    Form->MiMapFolder(nullptr);
    EXPECT_EQ(text, "A térkép még nincs fájlba mentve.");
}
} // namespace
