/*
 * Exercises the main window's layer list together with the state behind it: the active map's
 * template, its selection and the history of layer visibility. The tests work the check boxes, the
 * current row, drops and menu handlers, then compare the rows, the template's flags and the status
 * texts. The history sits in parallel vectors of the form, one with the map and one with the
 * hidden layers, so entries of several maps share one sequence. Commands that open a modal box
 * need its answer queued before the call.
 */
#include "app/SidePanelFixture.h"
#include "app/uIconPainter.h"

#include <QAction>
#include <QCheckBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>

#include <algorithm>
#include <set>

namespace {
using LayersListTest = SidePanelTest;

// Counts one map's entries in the history shared by all maps, by comparing map pointers.
int32_t EntriesOf(const TMainForm& form, TMapDoc* map) {
    return static_cast<int32_t>(
        std::count(form.FLayerHistoryMaps.begin(), form.FLayerHistoryMaps.end(), map));
}

TEST_F(LayersListTest, HiddenEmptyLayersStayWhileActiveAndGoAtTheNextRefresh) {
    TMapDoc* m = OpenMap("A", 3);
    AddPoint(m, 1, 0, 0);
    AddPoint(m, 3, 5, 5);
    Form->findChild<QCheckBox*>("chkHideEmptyLayers")->setChecked(true);
    EXPECT_TRUE(AppSettings.LayerList.hideEmpty);
    EXPECT_EQ(LayerRows(), (std::vector<int32_t>{1, 3}));
    // Layer 2 has no objects, yet it must be listed while it is the active one. Setting the field
    // does not refresh the list, hence the explicit rebuild.
    m->ActiveLayer = 2;
    Form->RebuildLayerList();
    EXPECT_EQ(LayerRows(), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(Form->lblActiveLayer->text().toStdString(), "Aktív réteg: 2 – L2");
    // Making row 3 current changes the active layer at once, but the now inactive empty layer 2
    // keeps its row until the queued calls run. A rebuild inside the selection event would remove
    // rows the tree is still working with.
    Form->lvLayers->setCurrentItem(LayerRow(3));
    EXPECT_EQ(m->ActiveLayer, 3);
    EXPECT_EQ(Form->StatusPanelText(2), "Aktív réteg: L3");
    EXPECT_EQ(LayerRows(), (std::vector<int32_t>{1, 2, 3})) << "not under the selection event";
    RunAsyncCalls();
    EXPECT_EQ(LayerRows(), (std::vector<int32_t>{1, 3}));
}

TEST_F(LayersListTest, CountsFollowAddedObjectsWithoutARebuild) {
    TMapDoc* m = OpenMap("A", 2);
    AddPoint(m, 1, 0, 0);
    Form->findChild<QCheckBox*>("chkLayerCounts")->setChecked(true);
    EXPECT_EQ(RowTexts(Form->lvLayers), (std::vector<std::string>{"1 – L1 [1]", "2 – L2 [0]"}));
    // The row's address is kept to show that the count was rewritten in the same item; a rebuilt
    // list would hold new items.
    QTreeWidgetItem* row = LayerRow(1);
    AddPoint(m, 1, 1, 1);
    Form->DocChanged(nullptr);
    EXPECT_EQ(LayerRow(1), row);
    EXPECT_EQ(RowTexts(Form->lvLayers), (std::vector<std::string>{"1 – L1 [2]", "2 – L2 [0]"}));
}

TEST_F(LayersListTest, TheHistoryKeepsTwentyStatesAMap) {
    // Map B gets a single entry first, to show later that neither A's limit nor dropping A's
    // history touches it.
    TMapDoc* b = OpenMap("B", 2);
    LayerRow(2)->setCheckState(0, Qt::Unchecked);
    TMapDoc* a = OpenMap("A", 2);
    ASSERT_EQ(EntriesOf(*Form, b), 1);
    // The 21 passes alternate, starting and ending with unchecked, so each one really flips the
    // layer and records a state. One more than the limit of 20 pushes out A's oldest entry.
    for (int i = 0; i < 21; ++i) LayerRow(1)->setCheckState(0, i % 2 == 0 ? Qt::Unchecked : Qt::Checked);
    EXPECT_EQ(EntriesOf(*Form, a), 20);
    EXPECT_EQ(EntriesOf(*Form, b), 1);
    // The newest state before the last change: layer 1 shown (the 20th change showed it).
    EXPECT_TRUE(Form->FLayerHistoryHidden[static_cast<size_t>(Form->LastLayerHistoryIndex())].empty());
    Form->DropLayerHistory(a);
    EXPECT_EQ(EntriesOf(*Form, a), 0);
    EXPECT_EQ(EntriesOf(*Form, b), 1);
    // Layer 1 is hidden now: the first "show all" changes a flag, the second nothing.
    Form->MiLayersShowAll(nullptr);
    Form->MiLayersShowAll(nullptr);
    // Only a call that changes a flag records a state, so two calls leave one entry.
    EXPECT_EQ(EntriesOf(*Form, a), 1);
}

TEST_F(LayersListTest, PreviousStateWalksBackAndUnselectsWhatItHides) {
    TMapDoc* m = OpenMap("A", 2);
    TMapPoint* p = AddPoint(m, 2, 0, 0);
    // Each change records the state before it: hiding stores "nothing hidden", showing again
    // stores "layer 2 hidden". Going back therefore hides the layer first, then shows it, and then
    // the history is empty.
    LayerRow(2)->setCheckState(0, Qt::Unchecked);
    LayerRow(2)->setCheckState(0, Qt::Checked);
    p->SetSelected(true);
    QAction* prev = Form->Action("acLayerPrev");
    // The action's enabled flag is brought up to date by this call, so it is repeated before each
    // later look at the flag or step back.
    Form->UpdateAllActions();
    ASSERT_TRUE(prev->isEnabled());
    prev->trigger();
    EXPECT_FALSE(m->Template->LayerByNo(2)->visible);
    EXPECT_FALSE(p->Selected);
    EXPECT_EQ(LayerRow(2)->checkState(0), Qt::Unchecked);
    Form->UpdateAllActions();
    prev->trigger();
    EXPECT_TRUE(m->Template->LayerByNo(2)->visible);
    Form->UpdateAllActions();
    EXPECT_FALSE(prev->isEnabled());
    EXPECT_EQ(Form->LastLayerHistoryIndex(), -1);
}

TEST_F(LayersListTest, DropsUseTemplatePlacesAndADropOnItselfChangesNothing) {
    TMapDoc* m = OpenMap("A", 4);
    AddPoint(m, 1, 0, 0);
    AddPoint(m, 4, 5, 5);
    Form->findChild<QCheckBox*>("chkHideEmptyLayers")->setChecked(true);
    // The drop positions come from the rows' rectangles, which need a shown and laid out list.
    Form->show();
    QCoreApplication::processEvents();
    ASSERT_EQ(LayerRows(), (std::vector<int32_t>{1, 4}));
    QTreeWidget* list = Form->lvLayers;
    // The row is looked up at each call, because a drop may have rebuilt the list and replaced its
    // items.
    auto centre = [&](int32_t no) { return list->visualItemRect(LayerRow(no)).center(); };
    // Opening and filling the map may have marked it modified; the flag is cleared so that only
    // the drop can set it.
    m->SetModified(false);
    const QPoint self = centre(1);
    Form->LvLayersDragDrop(list, self.x(), self.y());
    EXPECT_FALSE(m->Modified);
    EXPECT_EQ(m->Template->Layers[0]->no, 1);
    const QPoint onto = centre(4);
    Form->LvLayersDragDrop(list, onto.x(), onto.y());
    std::vector<int32_t> order;
    for (const auto& l : m->Template->Layers) order.push_back(l->no);
    // Layer 1 is dropped on layer 4, the second row of the list but the fourth place in the
    // template. Moving by list row would give 2, 1, 3, 4; moving by template place gives 2, 3, 4,
    // 1, with the hidden empty layers keeping their order.
    EXPECT_EQ(order, (std::vector<int32_t>{2, 3, 4, 1}));
    EXPECT_TRUE(m->Modified);
    EXPECT_EQ(LayerRows(), (std::vector<int32_t>{4, 1}));
    Form->hide();
}

TEST_F(LayersListTest, LockingTheActiveLayerUnselectsItsObjects) {
    TMapDoc* m = OpenMap("A", 2);
    TMapPoint* p = AddPoint(m, 1, 0, 0);
    TMapPoint* q = AddPoint(m, 2, 0, 0);
    p->SetSelected(true);
    q->SetSelected(true);
    // The handler toggles the lock of the active layer, here layer 1. Only that layer's point
    // loses its selection, and the second call below unlocks it again.
    Form->MiLayerLock(nullptr);
    EXPECT_TRUE(m->Template->LayerByNo(1)->locked);
    EXPECT_FALSE(p->Selected);
    EXPECT_TRUE(q->Selected);
    EXPECT_TRUE(m->Modified);
    EXPECT_EQ(Form->StatusPanelText(3), "A(z) \"L1\" réteg zárolva.");
    Form->MiLayerLock(nullptr);
    EXPECT_EQ(Form->StatusPanelText(3), "A(z) \"L1\" réteg zárolása feloldva.");
}

TEST_F(LayersListTest, SelectingTheActiveLayersObjects) {
    TMapDoc* m = OpenMap("A", 2);
    TMapPoint* p = AddPoint(m, 1, 0, 0);
    TMapPoint* q = AddPoint(m, 1, 1, 1);
    TMapPoint* other = AddPoint(m, 2, 0, 0);
    // An object of another layer is selected beforehand to show that the command replaces the
    // selection and does not add to it.
    other->SetSelected(true);
    Form->MiSelectLayer(nullptr);
    EXPECT_TRUE(p->Selected && q->Selected);
    EXPECT_FALSE(other->Selected);
    EXPECT_EQ(Form->StatusPanelText(3), "Kijelölve: 2 elem (1 – L1).");
    m->Template->LayerByNo(1)->visible = false;
    // Cleared so that a point selected by the first call cannot be mistaken for one selected now.
    m->ClearSelection();
    Form->MiSelectLayer(nullptr);
    EXPECT_FALSE(p->Selected);
    EXPECT_EQ(Form->StatusPanelText(3), "Az aktív réteg (\"L1\") rejtett vagy zárolt: nem jelölhető ki.");
    // The map has only layers 1 and 2, so number 7 finds none and counts as having no active
    // layer.
    m->ActiveLayer = 7;
    Form->MiSelectLayer(nullptr);
    EXPECT_EQ(Form->StatusPanelText(3), "Nincs aktív réteg.");
}

TEST_F(LayersListTest, PromptsAndRefusalsOfTheLayerCommands) {
    TMapDoc* m = OpenMap("A", 12);
    m->ActiveLayer = 12;
    std::string prompt;
    // The blanks around the typed name are there to be trimmed: the layer must end up as "Új".
    AnswerInput(" Új ", &prompt);
    Form->MiLayerRename(nullptr);
    EXPECT_EQ(prompt, "A(z) 12. réteg új neve:");
    EXPECT_EQ(m->Template->LayerByNo(12)->name, "Új");
    std::string text;
    AnswerBox(text);
    Form->MiLayerTable(nullptr);
    EXPECT_EQ(text, "A(z) \"Új\" rétegnek nincs adattáblája.");
    m->ActiveLayer = 99;
    AnswerBox(text);
    Form->MiLayerZoom(nullptr);
    EXPECT_EQ(text, "Nincs aktív réteg.");
}

TEST_F(LayersListTest, LayerExportProposesTheMapNameAndPicksTheKind) {
    OpenMap("Térkép", 1);
    std::string proposed;
    QueueModalAnswer([&proposed](QDialog& d) {
        auto* dlg = dynamic_cast<QFileDialog*>(&d);
        EXPECT_NE(dlg, nullptr);
        // The proposed name is read while the dialog is open; the cancel that follows ends the
        // command without a chosen target.
        if (dlg && !dlg->selectedFiles().isEmpty()) proposed = dlg->selectedFiles().first().toStdString();
        return int(mrCancel);
    });
    Form->MiLayerExport(nullptr);
    EXPECT_EQ(std::filesystem::path(proposed).filename().string(), "Térkép.shp");
    struct TCase {
        const char* File;
        int32_t Filter;
        const char* Target;
        int32_t Kind;
    };
    // A known extension decides the kind whatever the filter says: "a.GPKG" with filter 0 gives
    // kind 1 and a lower-case extension. With a missing or unknown one the filter decides, so
    // "a.txt" with filter 1 becomes "a.gpkg".
    for (const TCase c :
         {TCase{"a.shp", 1, "a.shp", 0}, TCase{"a", 1, "a.gpkg", 1}, TCase{"a.GPKG", 0, "a.gpkg", 1},
          TCase{"a.txt", 0, "a.shp", 0}, TCase{"a.txt", 1, "a.gpkg", 1}}) {
        // Starts outside the expected kinds, so a call that leaves it unset fails.
        int32_t kind = -1;
        EXPECT_EQ(ShapeExportTarget(c.File, c.Filter, kind), c.Target) << c.File;
        EXPECT_EQ(kind, c.Kind) << c.File;
    }
}
// A long day of openings paints each look of a layer icon once: the rows of every opening share
// the icons painted at the first, so the pictures the toolkit caches of them are not made anew.
TEST_F(LayersListTest, AHundredOpeningsPaintEachLayerIconOnce) {
    const std::vector<std::string> samples = {SamplePath("minta.velm"), SamplePath("eing_minta.velm")};
    // Copies of one QIcon share a cache key while a newly painted icon gets its own, so the size
    // of this set tells how many different icons the rows have ever shown.
    std::set<qint64> icons;
    const auto open = [&] {
        Form->OpenFiles(samples);
        for (const auto& m : Form->FMaps) {
            Form->SetActiveMap(m.get());
            for (int i = 0; i < Form->lvLayers->topLevelItemCount(); ++i)
                icons.insert(Form->lvLayers->topLevelItem(i)->icon(0).cacheKey());
        }
        // A failed ASSERT leaves only the lambda, not the test around it.
        ASSERT_TRUE(Form->CloseAllMaps());
    };
    open();
    const size_t kinds = Form->ilLayers->PaintedKinds.size(), shown = icons.size();
    ASSERT_GT(kinds, 5u);
    // Equal counts mean one icon for each painted look; a look painted twice would add a key
    // without adding a kind.
    EXPECT_EQ(shown, kinds);
    for (int n = 1; n < 50; ++n) open(); // both maps each time: a hundred openings
    EXPECT_EQ(Form->ilLayers->PaintedKinds.size(), kinds);
    EXPECT_EQ(icons.size(), shown) << "the openings painted their icons anew";
}

} // namespace

// The maps and layers lists scroll up and down only: more rows than they show and a name wider than
// the panel bring no sideways scroll bar, whose room their least height does not keep.
TEST_F(LayersListTest, TheSideListsNeverScrollSideways) {
    OpenMap("B");
    TMapDoc* m = OpenMap("Egy nagyon hosszú nevű térkép a bal oldali panel szélességénél szélesebben", 40);
    // The name is written straight into the template, so the list must be rebuilt to show it.
    m->Template->Layers[5]->name = "Egy nagyon hosszú nevű réteg, szélesebb a bal oldali panelnél is";
    Form->RebuildLayerList();
    Form->show();
    QCoreApplication::processEvents();
    // The smallest window is the hardest case for the width of the lists.
    Form->resize(Form->minimumSize());
    // Handling a resize can post further layout events, so the queue is run several times before
    // measuring.
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    for (QTreeWidget* list : {Form->lvMaps, Form->lvLayers}) {
        SCOPED_TRACE(list->objectName().toStdString());
        EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
        // A hidden scroll bar alone would not show that the content fits, so the columns' total
        // width is also compared with the visible width.
        EXPECT_LE(list->header()->length(), list->viewport()->width());
    }
    // With 40 layers the vertical bar must be up; it takes width from the rows, and without it the
    // check above would prove less.
    EXPECT_TRUE(Form->lvLayers->verticalScrollBar()->isVisible()) << "the fixture must scroll";
    Form->hide();
}
