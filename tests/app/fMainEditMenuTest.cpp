#include "app/MainEditFixture.h"

#include "app/fQuickCmd.h"
#include "checks/fCheck.h"
#include "data/fTableGrid.h"
#include "edit/fCoordList.h"
#include "platform/uClipboard.h"
#include "support/TestTables.h"
#include "support/TestWait.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

namespace {

int Lines(const TMapDoc& map) {
    int n = 0;
    for (const auto& o : map.Objects) n += o->GetKind() == okPolyline ? 1 : 0;
    return n;
}

TEST_F(MainEditTest, UndoCancelsTheToolFirstAndRedoSwapsBack) {
    const size_t before = Map->Objects.size();
    Map->PushUndo("Pont", false);
    AddPoint(1, 2);
    Form->FTools->Vertices.emplace_back(); // a tool collected a vertex
    Trigger("acUndo");
    EXPECT_EQ(Form->FTools->PendingPointCount(), 0);
    EXPECT_EQ(Map->Objects.size(), before);
    Trigger("acRedo");
    EXPECT_EQ(Map->Objects.size(), before + 1);
    // An empty stack, or no map at all: nothing happens and nothing is said.
    Map->UndoStack.clear();
    Form->MiUndo(nullptr);
    EXPECT_EQ(Map->Objects.size(), before + 1);
    Form->SetActiveMap(nullptr);
    Form->MiUndo(nullptr);
    Form->MiRedo(nullptr);
    EXPECT_EQ(Status(), "");
}

TEST_F(MainEditTest, CutPutsTheLinesOnTheClipboardAndKeepsTheText) {
    AddLine({0, 0}, {10, 0})->SetSelected(true);
    AddLine({0, 5}, {10, 5})->SetSelected(true);
    TTextEnt* text = AddText("marad");
    text->SetSelected(true);
    const int32_t textId = text->Id;
    Trigger("acCut");
    EXPECT_EQ(Status(), "Kivágva (WKT): 2 objektum; 1 felirat / jelkulcs nem kerül WKT-be, megmaradt.");
    std::string clip;
    ClipboardGetTextRetry(clip);
    EXPECT_EQ(clip, "wkt_geom\r\nLINESTRING (0 0, 10 0)\r\nLINESTRING (0 5, 10 5)\r\n");
    EXPECT_EQ(Lines(*Map), 0);
    EXPECT_EQ(Map->UndoCaption(), "Kivágás");
    ASSERT_EQ(Map->SelectedObjects().size(), 1u);
    EXPECT_EQ(Map->SelectedObjects()[0]->Id, textId);
    Trigger("acUndo");
    EXPECT_EQ(Lines(*Map), 2);
}

TEST_F(MainEditTest, CutThatCannotWriteTheClipboardChangesNothing) {
    AddLine({0, 0}, {10, 0})->SetSelected(true);
    AddText("marad")->SetSelected(true);
    const size_t objects = Map->Objects.size(), steps = Map->UndoStack.size();
    ClipboardBlocked = true;
    std::string box;
    AnswerBox(box);
    Trigger("acCut");
    ClipboardBlocked = false;
    EXPECT_EQ(box, "A vágólap foglalt (más program használja), a kivágás nem történt meg.");
    EXPECT_EQ(Status(), "A vágólap foglalt, a kivágás nem történt meg.");
    EXPECT_EQ(Map->Objects.size(), objects);
    EXPECT_EQ(Map->UndoStack.size(), steps);
    // The map as before the cut: the line selected, the text found again after the revert.
    EXPECT_EQ(Map->SelectedCount(), 2);

    // Objects with a GEOBJ_ID ask first; No leaves everything.
    Map->ClearSelection();
    TPolyEnt* line = AddLine({0, 9}, {10, 9});
    line->SetAttrValue("GEOBJ_ID", "G-1");
    line->SetSelected(true);
    std::string question;
    AnswerBox(question, mrNo);
    Trigger("acCut");
    EXPECT_EQ(
        question.rfind("1 kijelölt objektumnak van GEOBJ_ID-je; a kivágással törlődnek a térképről.\r", 0),
        0u);
    EXPECT_EQ(Lines(*Map), 2);
    EXPECT_EQ(Map->UndoStack.size(), steps);
}

TEST_F(MainEditTest, PastedPointsOnAPolygonLayerAskForTheirLayer) {
    Map->ActiveLayer = 10;
    ASSERT_TRUE(ClipboardSetTextVerified("wkt_geom\r\nPOINT (5 5)\r\n"));
    std::string title;
    QueueModalAnswer([&title](QDialog& d) {
        title = d.windowTitle().toStdString();
        EXPECT_NE(dynamic_cast<QInputDialog*>(&d), nullptr);
        return static_cast<int>(mrCancel);
    });
    const size_t objects = Map->Objects.size();
    Trigger("acPaste");
    EXPECT_EQ(title, "Új pontok rétege");
    EXPECT_EQ(Map->Objects.size(), objects);
    EXPECT_FALSE(Map->CanUndo());
}

TEST_F(MainEditTest, SelectNoneClearsTheSelectionAndItsCount) {
    AddPoint(1, 1)->SetSelected(true);
    AddPoint(2, 2)->SetSelected(true);
    Form->SelectionChanged(nullptr);
    EXPECT_EQ(Form->StatusPanelText(2), "Kijelölve: 2");
    Trigger("acSelectNone");
    EXPECT_EQ(Map->SelectedCount(), 0);
    EXPECT_EQ(Form->StatusPanelText(2), "Kijelölve: 0");
}

// Keys go the way a real key press goes: the shortcut-override event first, then the actions.
class MainKeysTest : public MainEditTest {
protected:
    void SetUp() override {
        MainEditTest::SetUp();
        Form->resize(900, 600);
        Form->show();
        QApplication::setActiveWindow(Form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get(), TestWaitMs));
        Form->UpdateAllActions();
        Point = AddPoint(3, 4);
        Point->SetSelected(true);
        Id = Point->Id;
        Edit = new QLineEdit(Form->pnlLeft);
        Edit->setText("szöveg");
        Edit->show();
    }
    void Focus(QWidget* w) {
        w->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([w] { return QApplication::focusWidget() == w; }, TestWaitMs));
        Form->UpdateAllActions();
    }
    bool PointStands() const { return Map->FindById(Id) != nullptr; }
    // The property panel of the selection shown, the value cell of the row current and focused.
    void FocusPanelRow(const char* key, int& row) {
        Form->SelectionChanged(nullptr);
        QTableWidget* panel = Form->vleAttr;
        ASSERT_TRUE(QTest::qWaitFor([panel] { return panel->rowCount() > 0; }, TestWaitMs));
        for (int r = 0; r < panel->rowCount(); ++r)
            if (panel->item(r, 0)->text() == key) row = r;
        ASSERT_GE(row, 0) << key;
        panel->setCurrentCell(row, 1);
        Focus(panel);
    }
    TMapPoint* Point = nullptr;
    QLineEdit* Edit = nullptr;
    int32_t Id = 0;
};

TEST_F(MainKeysTest, ClipboardKeysInAnEditBoxWorkOnItsText) {
    Focus(Edit);
    Edit->selectAll();
    ASSERT_TRUE(ClipboardSetTextVerified("előtte"));
    QTest::keyClick(Edit, Qt::Key_C, Qt::ControlModifier);
    std::string clip;
    ClipboardGetTextRetry(clip);
    EXPECT_EQ(clip, "szöveg");
    // The command itself hands the operation to the box as well.
    Edit->setSelection(0, 3);
    Form->Action("acCopy")->trigger();
    ClipboardGetTextRetry(clip);
    EXPECT_EQ(clip, "szö");
    EXPECT_EQ(Map->SelectedCount(), 1);
    EXPECT_EQ(Status(), "");
}

// The property panel takes the clipboard keys for its cells, as a box does; the map keeps them.
TEST_F(MainKeysTest, ClipboardKeysOnATableWorkOnTheCellAndOnTheMapOnTheMap) {
    QTableWidget* panel = Form->vleAttr;
    int row = -1;
    ASSERT_NO_FATAL_FAILURE(FocusPanelRow("Y (kelet)", row));
    const std::string cell = panel->item(row, 1)->text().toStdString();
    const size_t objects = Map->Objects.size();
    ASSERT_TRUE(ClipboardSetTextVerified("előtte"));
    QTest::keyClick(panel, Qt::Key_C, Qt::ControlModifier);
    std::string clip;
    ClipboardGetTextRetry(clip);
    EXPECT_EQ(clip, cell);
    // The command itself hands the operation to the cell as well.
    ASSERT_TRUE(ClipboardSetTextVerified("előtte"));
    Form->Action("acCopy")->trigger();
    ClipboardGetTextRetry(clip);
    EXPECT_EQ(clip, cell);
    // A geometry that the map would paste onto the point layer: the cell takes the first line.
    Map->ActiveLayer = 8;
    ASSERT_TRUE(ClipboardSetTextVerified("wkt_geom\r\nPOINT (5 5)\r\n"));
    QTest::keyClick(panel, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Map->Objects.size(), objects);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text().toStdString(), "wkt_geom");
    QTest::keyClick(editor, Qt::Key_Escape);
    QTest::keyClick(panel, Qt::Key_X, Qt::ControlModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(panel->item(row, 1)->text().toStdString(), cell);
    EXPECT_EQ(Map->Objects.size(), objects);
    EXPECT_TRUE(PointStands());
    EXPECT_EQ(Status(), "");
    // F2 stays the quick command's.
    QTest::keyClick(panel, Qt::Key_F2);
    ASSERT_NE(QuickCmdFormInstance(), nullptr);
    EXPECT_TRUE(QuickCmdFormInstance()->isVisible());
    QuickCmdFormInstance()->close();
    QApplication::setActiveWindow(Form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get(), TestWaitMs));

    Focus(Form->FMapControl);
    QTest::keyClick(Form->FMapControl, Qt::Key_C, Qt::ControlModifier);
    ClipboardGetTextRetry(clip);
    EXPECT_EQ(clip.rfind("wkt_geom", 0), 0u) << clip;
    QTest::keyClick(Form->FMapControl, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Map->Objects.size(), objects + 1);
}

// The main window's own focus stays on the panel's cell while the user works in a tool window:
// Ctrl+C, Ctrl+X and Ctrl+V pressed in Koordináta-jegyzék, a list that takes no typing, act on the
// map's selection, and no editor opens on the panel's cell for the next click to commit.
TEST_F(MainKeysTest, ClipboardKeysInAToolWindowNeverReachThePanelsCell) {
    QTableWidget* panel = Form->vleAttr;
    int row = -1;
    ASSERT_NO_FATAL_FAILURE(FocusPanelRow("Y (kelet)", row));
    Map->ActiveLayer = 8; // where a pasted point goes without a question
    Form->Action("acCoordList")->trigger();
    QWidget* list = CoordListFormInstance();
    ASSERT_NE(list, nullptr);
    QApplication::setActiveWindow(list);
    ASSERT_TRUE(QTest::qWaitForWindowActive(list, TestWaitMs));
    ASSERT_EQ(Form->focusWidget(), panel);
    const auto panelEditing = [panel] {
        QWidget* editor = panel->indexWidget(panel->currentIndex());
        return editor && editor->isVisible();
    };
    const size_t objects = Map->Objects.size();
    const std::string wkt = "wkt_geom\r\nPOINT (3 4)\r\n";
    const struct {
        Qt::Key Key;
        bool Stands; // the selected point after the key
    } keys[] = {{Qt::Key_C, true}, {Qt::Key_X, false}, {Qt::Key_V, true}};
    for (const auto& k : keys) {
        SCOPED_TRACE(QKeySequence(k.Key).toString().toStdString());
        QWidget* inList = list->focusWidget() ? list->focusWidget() : list;
        QTest::keyClick(inList, k.Key, Qt::ControlModifier);
        std::string clip;
        ClipboardGetTextRetry(clip);
        EXPECT_EQ(clip, wkt);
        EXPECT_FALSE(panelEditing());
        EXPECT_EQ(Map->SelectedCount(), k.Stands ? 1 : 0);
    }
    EXPECT_EQ(Map->Objects.size(), objects);
    EXPECT_EQ(Map->UndoCaption(), "Beillesztés (WKT)");
    // The next click, on the map, commits nothing into the map.
    list->close();
    QApplication::setActiveWindow(Form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get(), TestWaitMs));
    Focus(Form->FMapControl);
    QTest::mouseClick(Form->FMapControl, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(Map->UndoCaption(), "Beillesztés (WKT)");
}

// The check window's list copies and selects its own rows with Ctrl+C and Ctrl+A, as its hint
// says, while it has the focus in the active check window; the map's selection stays.
TEST_F(MainKeysTest, CtrlCAndCtrlAInTheCheckListActOnTheList) {
    auto table = std::make_unique<TTableDef>();
    table->id = "T";
    AddTestField(*table, "N");
    Map->Template->Tables.push_back(std::move(table));
    Point->Table = "T";
    for (int i = 0; i < 3; ++i) AddPoint(10 + i, 10)->Table = "T";
    auto rule = std::make_unique<TCheckRule>();
    rule->check = "expr";
    rule->name = "Minden objektum";
    rule->no = 1;
    rule->layers = "*";
    rule->expr = "1 = 1";
    Map->Template->CheckRules.push_back(std::move(rule));
    Focus(Form->FMapControl);
    QTest::keyClick(Form->FMapControl, Qt::Key_F9);
    TCheckForm* f = CheckFormInstance();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->lvIssues->topLevelItemCount(), 4);
    QApplication::setActiveWindow(f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(f, TestWaitMs));
    QTreeWidgetItem* row = f->lvIssues->topLevelItem(1);
    QTest::mouseClick(f->lvIssues->viewport(), Qt::LeftButton, {}, f->lvIssues->visualItemRect(row).center());
    ASSERT_TRUE(QTest::qWaitFor([f] { return QApplication::focusWidget() == f->lvIssues; }, TestWaitMs));
    ASSERT_TRUE(ClipboardSetTextVerified("előtte"));

    std::string one, all, clip;
    f->IssueListText(one, true, false);
    f->IssueListText(all, false, false);
    ASSERT_NE(one, all);
    QTest::keyClick(f->lvIssues, Qt::Key_C, Qt::ControlModifier);
    ClipboardGetTextRetry(clip);
    EXPECT_EQ(clip, one);
    QTest::keyClick(f->lvIssues, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(f->lvIssues->selectionModel()->selectedRows().size(), 4);
    QTest::keyClick(f->lvIssues, Qt::Key_C, Qt::ControlModifier);
    ClipboardGetTextRetry(clip);
    EXPECT_EQ(clip, all);
    EXPECT_EQ(Map->SelectedCount(), 1);
    EXPECT_TRUE(Map->FindById(Id)->Selected);
    EXPECT_EQ(Status(), "");
    CloseMapCheckFor(Map);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The status bar's count is the active map's selection after every road that changes it.
TEST_F(MainKeysTest, TheSelectionCountFollowsUndoRedoAndAMapSwitch) {
    AddPoint(5, 5);
    const auto count = [this](int n) {
        const std::string want = "Kijelölve: " + std::to_string(n);
        EXPECT_TRUE(QTest::qWaitFor([&] { return Form->StatusPanelText(2) == want; }, TestWaitMs))
            << Form->StatusPanelText(2) << " instead of " << want;
    };
    Focus(Form->FMapControl);
    QTest::keyClick(Form->FMapControl, Qt::Key_A, Qt::ControlModifier);
    count(2);
    QTest::keyClick(Form->FMapControl, Qt::Key_Delete);
    count(0);
    QTest::keyClick(Form->FMapControl, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Map->SelectedCount(), 2);
    count(2);
    QTest::keyClick(Form->FMapControl, Qt::Key_Y, Qt::ControlModifier);
    count(0);
    QTest::keyClick(Form->FMapControl, Qt::Key_Z, Qt::ControlModifier);
    count(2);

    // A second map: its own count; back to the first by a double click in Térképek, whose
    // selection the switch cleared.
    auto other = std::make_unique<TMapDoc>();
    other->NewFromTemplate(nullptr);
    other->Name = "masik";
    for (int i = 0; i < 3; ++i) other->AddObject(std::make_unique<TMapPoint>());
    Form->RegisterOpenedMap(std::move(other));
    count(0);
    Focus(Form->FMapControl);
    QTest::keyClick(Form->FMapControl, Qt::Key_A, Qt::ControlModifier);
    count(3);
    QTreeWidget* maps = Form->lvMaps;
    QTreeWidgetItem* first = nullptr;
    for (int i = 0; i < maps->topLevelItemCount(); ++i)
        if (maps->topLevelItem(i)->text(0).startsWith("szerk")) first = maps->topLevelItem(i);
    ASSERT_NE(first, nullptr);
    const QPoint at = maps->visualItemRect(first).center();
    QTest::mouseClick(maps->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(maps->viewport(), Qt::LeftButton, {}, at);
    ASSERT_EQ(Form->FActiveMap, Map);
    count(0);
    // A list window's jump to an object (a double click in the table editor, the search, the check
    // window) selects it.
    Form->LocateObject(Map, Map->FindById(Id));
    count(1);
}

// With the table grid and the coordinate list open, a delete, its undo and a cell typed in the
// grid reach the rows of the objects they changed; neither list is built anew.
TEST_F(MainKeysTest, EditsWithTheListsOpenReachOnlyTheirRows) {
    auto table = std::make_unique<TTableDef>();
    table->id = "T";
    AddTestField(*table, "N");
    Map->Template->Tables.push_back(std::move(table));
    Point->Table = "T";
    Point->No = "1";
    for (int i = 2; i <= 4; ++i) {
        TMapPoint* p = AddPoint(10 * i, 10);
        p->Table = "T";
        p->No = std::to_string(i);
    }
    Trigger("acTableGrid");
    Trigger("acCoordList");
    TTableGridForm* grid = TableGridFormInstance();
    TCoordForm* coords = CoordListFormInstance();
    ASSERT_NE(grid, nullptr);
    ASSERT_NE(coords, nullptr);
    ASSERT_EQ(grid->RowIds.size(), 4u);
    ASSERT_EQ(coords->RowCount(), 4);
    const int32_t gridBuilt = grid->Rebuilds, listBuilt = coords->Rebuilds;
    QApplication::setActiveWindow(Form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get(), TestWaitMs));
    Focus(Form->FMapControl);
    QTest::keyClick(Form->FMapControl, Qt::Key_Delete);
    ASSERT_FALSE(PointStands());
    EXPECT_EQ(grid->RowIds.size(), 3u);
    EXPECT_EQ(coords->Cell(0, ccNo), "2");
    QTest::keyClick(Form->FMapControl, Qt::Key_Z, Qt::ControlModifier);
    ASSERT_TRUE(PointStands());
    EXPECT_EQ(grid->RowIds, (TIdArray{Id, Id + 1, Id + 2, Id + 3}));
    EXPECT_EQ(coords->Cell(0, ccNo), "1");

    // What the cell's editor commits: the map's field, and the list of points beside it.
    Map->Template->TableByName("T")->Fields.push_back(std::make_unique<TFieldDef>());
    Map->Template->TableByName("T")->Fields.back()->name = "PONTSZAM";
    Map->Template->TableByName("T")->Fields.back()->bind = "point.no";
    grid->btnRefreshClick(grid->btnRefresh);
    const int32_t gridShown = grid->Rebuilds;
    const QModelIndex cell = grid->Grid->Model()->index(3, 2);
    ASSERT_TRUE(grid->Grid->Model()->setData(cell, "44", Qt::EditRole));
    EXPECT_EQ(static_cast<TMapPoint*>(Map->FindById(Id + 3))->No, "44");
    EXPECT_EQ(grid->CellText(2, 4), "44");
    EXPECT_EQ(coords->Cell(3, ccNo), "44");
    EXPECT_EQ(grid->Rebuilds, gridShown);
    EXPECT_EQ(grid->Rebuilds, gridBuilt + 1); // the refresh asked for
    EXPECT_EQ(coords->Rebuilds, listBuilt);
    grid->close();
    coords->close();
}

TEST_F(MainKeysTest, DeleteDeletesOnlyOnTheMapControl) {
    Focus(Form->vleAttr);
    QTest::keyClick(Form->vleAttr, Qt::Key_Delete);
    EXPECT_TRUE(PointStands());
    Focus(Edit);
    QTest::keyClick(Edit, Qt::Key_Delete);
    EXPECT_TRUE(PointStands());
    // A tool window of the main window.
    Form->Action("acCoordList")->trigger();
    QWidget* list = CoordListFormInstance();
    ASSERT_NE(list, nullptr);
    QApplication::setActiveWindow(list);
    ASSERT_TRUE(QTest::qWaitForWindowActive(list, TestWaitMs));
    QWidget* inList = list->focusWidget() ? list->focusWidget() : list;
    QTest::keyClick(inList, Qt::Key_Delete);
    EXPECT_TRUE(PointStands());
    list->close();
    QApplication::setActiveWindow(Form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get(), TestWaitMs));
    Focus(Form->FMapControl);
    QTest::keyClick(Form->FMapControl, Qt::Key_Delete);
    EXPECT_FALSE(PointStands());
}

TEST_F(MainKeysTest, TypingStaysInTheBoxAndFKeysReachTheActions) {
    Focus(Edit);
    Edit->clear();
    const double zoom = Form->FViewport->Zoom;
    QTest::keyClicks(Edit, "abc");
    QTest::keyClick(Edit, Qt::Key_Plus, Qt::KeypadModifier); // the zoom-in key
    QTest::keyClick(Edit, Qt::Key_Home);                     // the zoom-all key
    EXPECT_EQ(Edit->text().toStdString(), "abc+");
    EXPECT_EQ(Edit->cursorPosition(), 0);
    EXPECT_EQ(Form->FViewport->Zoom, zoom);
    EXPECT_EQ(Map->SelectedCount(), 1);
    // F5 fills the automatic fields: its question comes even with the box focused.
    std::string question;
    AnswerBox(question, mrNo);
    QTest::keyClick(Edit, Qt::Key_F5);
    EXPECT_EQ(question,
              "Automatikus mezők: 1 objektum. Biztos, hogy módosítani akarja a kijelölt objektumok mezőit?");
    EXPECT_EQ(Status(), "Megszakítva. Nem történt változás.");
}

TEST_F(MainKeysTest, RoutingRules) {
    // shift bits: 1 Shift, 2 Alt, 4 Ctrl; keys: virtual key codes.
    EXPECT_TRUE(Form->IsTextInputKey(Edit, 'A', 0));
    EXPECT_TRUE(Form->IsTextInputKey(Edit, 'A', 1));
    EXPECT_FALSE(Form->IsTextInputKey(Edit, 'A', 4));
    EXPECT_FALSE(Form->IsTextInputKey(Edit, 'A', 2));
    EXPECT_FALSE(Form->IsTextInputKey(Edit, 116, 0)); // F5
    EXPECT_FALSE(Form->IsTextInputKey(Form->vleAttr, 'A', 0));
    EXPECT_TRUE(Form->IsMapControlFocused(nullptr, Form->FMapControl));
    EXPECT_FALSE(Form->IsMapControlFocused(Edit, Form->FMapControl));
    EXPECT_FALSE(Form->IsMapControlFocused(nullptr, Edit));
}

} // namespace
