// A command that changes the map marks it: the title shows "*" and the window's close asks, so an
// edit is never lost without a word; one that changes nothing leaves no mark. Every command of the
// main window is run on the bundled samples as a user runs it, the batch edit's options, tools
// driven by clicks and the layer list's visibility besides, and the map file each would write is
// compared with the one before. What waits at a close is asked about too: a cell still being typed
// into, and a change made while a command waited for its click.
#include "app/AutoSaveCopies.h"
#include "app/EveryDialog.h"
#include "app/MainActions.h"
#include "app/QueuedAnswers.h"
#include "app/SidePanelFixture.h"
#include "data/fTableGrid.h"
#include "edit/fBatchEdit.h"
#include "edit/uEditTools.h"
#include "model/uFiles.h"
#include "model/uMapDoc.h"
#include "model/uMapFile.h"
#include "platform/uAsyncCalls.h"
#include "support/TestQtApp.h"
#include "support/TestSettingsFolder.h"
#include "ui/uDialogs.h"
#include "ui/uEditTable.h"
#include "ui/uGuarded.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path SourceRoot = fs::path(VELM_TEST_FIXTURES_DIR) / ".." / "..";

void Settle() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// The map as its file would hold it, but for the layer it was left on: that is where the user
// stands, kept for the next opening, not a change of the map.
std::string FileText(const TMapDoc& map) {
    std::string text = MapToXmlText(map, map.FileName);
    const std::string attr = " activeLayer=\"";
    const size_t at = text.find(attr);
    if (at != std::string::npos) text.erase(at, text.find('"', at + attr.size()) + 1 - at);
    return text;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool TitleMarked(const TMainForm& form) {
    return form.windowTitle().contains(" *");
}

// The window's close as the user asks for it: the question about the map, if any, is answered
// with the button given; the text asked, empty when nothing was.
std::string CloseAsking(TMainForm& form, const std::string& button) {
    std::string asked;
    QueueButtonAnswer(button, &asked);
    form.close();
    if (asked.empty()) ClearModalAnswers();
    return asked;
}

// A map that a command changed shows it: marked, the title's "*" while it is the active one, and
// the window's close asks (Mégse keeps the window) about the first marked map, this one or one
// before it.
void ExpectMarked(TMainForm& form, const TMapDoc& map) {
    EXPECT_TRUE(map.Modified);
    if (&map == form.FActiveMap) {
        EXPECT_TRUE(TitleMarked(form)) << form.windowTitle().toStdString();
    }
    const TMapDoc* asked = nullptr;
    for (const auto& m : form.FMaps)
        if (!asked && m->Modified) asked = m.get();
    if (asked) {
        EXPECT_EQ(CloseAsking(form, "Mégse"), "A(z) \"" + asked->Name + "\" térkép módosult. Menti?");
    }
}

// A user who accepts whatever a command asks: the question's proceeding button, a dialog's
// accepting button (its checks run); a file dialog is cancelled, so nothing leaves the test.
int Accept(QDialog& d) {
    if (qobject_cast<QFileDialog*>(&d)) return int(mrCancel);
    if (auto* box = qobject_cast<QMessageBox*>(&d)) {
        QAbstractButton* pick = box->defaultButton();
        for (QAbstractButton* b : box->buttons()) {
            const auto role = box->buttonRole(b);
            if (!pick && (role == QMessageBox::YesRole || role == QMessageBox::AcceptRole)) pick = b;
        }
        if (!pick && !box->buttons().isEmpty()) pick = box->buttons().front();
        if (pick) pick->click();
    }
    return int(mrOK);
}

// ---- every command of the action list

struct TCrawl {
    const char* File;
    bool SelectAll;
    int Slice; // the commands whose place in the action list leaves this remainder by Slices
};
constexpr int Slices = 4;

void PrintTo(const TCrawl& c, std::ostream* os) {
    *os << c.File << (c.SelectAll ? ", everything selected" : "") << ", slice " << c.Slice;
}

std::string CrawlName(const ::testing::TestParamInfo<TCrawl>& info) {
    std::string file = info.param.File;
    file = file.substr(0, file.find('.'));
    return file + (info.param.SelectAll ? "_all" : "_none") + "_" + std::to_string(info.param.Slice);
}

class MainChangeMarksCrawl : public ::testing::TestWithParam<TCrawl> {
protected:
    static void SetUpTestSuite() { EnsureTestApplication(); }
    void SetUp() override {
        ClearModalAnswers();
        SetCommandLineParams({});
        for (const char* data : {"sablonok", "szkriptek", "data"})
            fs::copy(SourceRoot / "resources" / data, Folder.ProgramDir() / data,
                     fs::copy_options::recursive);
    }
    void TearDown() override {
        Close();
        ClearModalAnswers();
        SetUnattended(false);
    }

    // A fresh window on a fresh copy of the sample, the map active.
    void Open() {
        Close();
        Form = std::make_unique<TMainForm>();
        Form->show();
        Settle();
        const fs::path copy = Folder.Dir.Path / GetParam().File;
        fs::copy_file(SourceRoot / "examples" / GetParam().File, copy, fs::copy_options::overwrite_existing);
        auto map = Form->LoadMapFile(copy.string());
        ASSERT_NE(map, nullptr);
        Map = map.get();
        Form->RegisterOpenedMap(std::move(map));
        Settle();
    }
    void Close() {
        if (!Form) return;
        for (auto& m : Form->FMaps) m->SetModified(false);
        RemoveAsyncCalls(Form.get());
        Form.reset();
        Settle();
    }
    bool MapOpen() const {
        for (const auto& m : Form->FMaps)
            if (m.get() == Map) return true;
        return false;
    }

    TestSettingsFolder Folder;
    std::unique_ptr<TMainForm> Form;
    TMapDoc* Map = nullptr;
};

TEST_P(MainChangeMarksCrawl, EveryCommandThatChangesTheMapMarksIt) {
    Open();
    std::vector<std::string> names;
    for (size_t i = 0; i < Form->FActions.size(); ++i)
        if (static_cast<int>(i % Slices) == GetParam().Slice)
            names.push_back(Form->FActions[i]->objectName().toStdString());
    int changed = 0;
    for (const std::string& name : names) {
        // The window's own end is the close asked below.
        if (name == "acExit") continue;
        SCOPED_TRACE(name);
        Open();
        if (GetParam().SelectAll) {
            Form->UpdateAllActions();
            Form->Action("acSelectAll")->trigger();
        }
        Form->UpdateAllActions();
        QAction* a = Form->Action(name.c_str());
        if (!a || !a->isEnabled()) continue;
        const std::string before = FileText(*Map);
        // Enough answers for every window a command opens; past them a window is cancelled, as
        // an unattended run does, rather than waiting for a user.
        for (int i = 0; i < 30; ++i) QueueModalAnswer(Accept);
        SetUnattended(true);
        a->trigger();
        Settle();
        ClearModalAnswers();
        SetUnattended(false);
        if (!MapOpen() || FileText(*Map) == before) continue;
        ++changed;
        ExpectMarked(*Form, *Map);
    }
    // The crawl reaches commands that change the samples at all.
    if (GetParam().SelectAll) {
        EXPECT_GT(changed, 0);
    }
}

std::vector<TCrawl> Crawls() {
    std::vector<TCrawl> r;
    for (const char* file : {"minta.velm", "eing_minta.velm"})
        for (bool all : {false, true})
            for (int slice = 0; slice < Slices; ++slice) r.push_back({file, all, slice});
    return r;
}

INSTANTIATE_TEST_SUITE_P(Samples, MainChangeMarksCrawl, ::testing::ValuesIn(Crawls()), CrawlName);

// ---- every dialog and tool window, its accepting button pressed

class MainChangeMarksDialogs : public ::testing::TestWithParam<int> {};

TEST_P(MainChangeMarksDialogs, EveryDialogThatChangesTheMapMarksIt) {
    const std::vector<TDialogCase>& all = EveryDialog();
    int changed = 0;
    for (size_t i = 0; i < all.size(); ++i) {
        if (static_cast<int>(i % Slices) != GetParam()) continue;
        const TDialogCase& c = all[i];
        SCOPED_TRACE(c.Caption);
        TMapDoc* map = nullptr;
        std::string before;
        bool markedBefore = false;
        RunDialogCaseToEnd(
            c,
            [&](QWidget& window) {
                auto* form = static_cast<TMainForm*>(ApplicationMainForm());
                if (!map && form && form->FActiveMap) {
                    map = form->FActiveMap;
                    before = FileText(*map);
                    markedBefore = map->Modified;
                }
                // A question the button's checks ask is refused, as an unattended run refuses it,
                // rather than waiting for a user.
                SetUnattended(true);
                auto* dialog = qobject_cast<QDialog*>(&window);
                if (QAbstractButton* ok = dialog ? AcceptButtonOf(*dialog) : nullptr; ok && ok->isEnabled())
                    ok->click();
                SetUnattended(false);
            },
            [&](TDialogRun& r) {
                // A map that the steps before the window marked proves nothing here.
                bool open = false;
                for (const auto& m : r.Form.FMaps) open = open || m.get() == map;
                if (!map || !open || markedBefore || FileText(*map) == before) return;
                ++changed;
                ExpectMarked(r.Form, *map);
            });
    }
    // Accepted as they open, the windows change the samples, or the pass proves nothing.
    EXPECT_GT(changed, 0);
}

INSTANTIATE_TEST_SUITE_P(Slices, MainChangeMarksDialogs, ::testing::Range(0, Slices));

// ---- the batch edit, tools by clicks and the layer list, on the sample map on screen

class MainChangeMarksTest : public SidePanelTest {
protected:
    void SetUp() override {
        SidePanelTest::SetUp();
        Path = Settings.Dir.Path / "minta.velm";
        fs::remove(Path); // a case before may have saved into it
        Map = OpenSampleCopyOnScreen("minta.velm");
        ASSERT_NE(Map, nullptr);
        Form->ZoomAll();
        Form->FTools->SnapOn = false;
        Original = FileText(*Map);
        SavedFile = ReadFile(Path);
        ASSERT_FALSE(Map->Modified);
        ASSERT_FALSE(TitleMarked(*Form));
    }
    void Trigger(const char* action) { TriggerAction(*Form, action); }
    void Click(QPoint at) {
        Mouse(QEvent::MouseMove, at, Qt::NoButton);
        Mouse(QEvent::MouseButtonPress, at, Qt::LeftButton);
        Mouse(QEvent::MouseButtonRelease, at, Qt::NoButton);
    }
    void Key(Qt::Key key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(Form->FMapControl, &press);
    }
    // The pixel of the text's insertion point, where a click picks it first.
    bool PixelOf(TTextEnt* text, QPoint& at) {
        at = Screen({text->X, text->Y});
        Form->FTools->CollectCandidates(at.x(), at.y(), {Map});
        return !Form->FTools->PickCandidates.empty() && Form->FTools->PickCandidates.front() == text;
    }
    template <class T> T* First() const {
        for (const auto& o : Map->Objects)
            if (auto* t = dynamic_cast<T*>(o.get())) return t;
        return nullptr;
    }
    // The map changed and shows it: marked, the title's "*", and the close asks; answering Igen
    // writes what the map holds, so the edit is in the file.
    void ExpectKeptByTheClose() {
        const std::string now = FileText(*Map);
        EXPECT_TRUE(now != Original) << "the map is as it was opened";
        EXPECT_TRUE(Map->Modified);
        EXPECT_TRUE(TitleMarked(*Form)) << Form->windowTitle().toStdString();
        EXPECT_EQ(RowTexts(Form->lvMaps).front(), Map->Name + " *");
        EXPECT_EQ(CloseAsking(*Form, "&Igen"), "A(z) \"" + Map->Name + "\" térkép módosult. Menti?");
        TMapDoc read;
        read.LoadMapXml(Path.string());
        EXPECT_TRUE(FileText(read) == now) << "the file does not hold the map";
    }
    // Nothing changed and nothing shows it: no mark, no step, and the close asks nothing.
    void ExpectNoTrace(size_t steps) {
        EXPECT_TRUE(FileText(*Map) == Original) << "the map changed";
        EXPECT_FALSE(Map->Modified);
        EXPECT_FALSE(TitleMarked(*Form)) << Form->windowTitle().toStdString();
        EXPECT_EQ(RowTexts(Form->lvMaps).front(), Map->Name);
        EXPECT_EQ(Map->UndoStack.size(), steps);
        EXPECT_EQ(CloseAsking(*Form, "Mégse"), "");
        EXPECT_TRUE(ReadFile(Path) == SavedFile) << "the file changed";
    }
    // A polyline of three points on the fences' layer, its points new ones.
    void AddThreePointLine() {
        auto line = std::make_unique<TPolyEnt>(okPolyline);
        line->Layer = 21;
        TIdArray ids;
        for (TPt p : {TPt{650070, 240000}, TPt{650080, 240010}, TPt{650070, 240020}}) {
            auto pt = std::make_unique<TMapPoint>();
            pt->X = p.X;
            pt->Y = p.Y;
            pt->Layer = 1;
            ids.push_back(Map->AddObject(std::move(pt))->Id);
        }
        line->Rings.assign(1, ids);
        Map->AddObject(std::move(line));
    }
    // Saved as the user saves it: what the map holds now is what the file holds.
    void Save() {
        Trigger("acSave");
        ASSERT_FALSE(Map->Modified);
        Original = FileText(*Map);
        SavedFile = ReadFile(Path);
    }
    // The batch edit on everything, its dialog set as the case sets it, then Végrehajtás.
    std::string BatchEdit(const std::function<void(TBatchEditForm&)>& set) {
        Trigger("acSelectAll");
        QueueModalAnswer([&set](QDialog& d) {
            auto& form = dynamic_cast<TBatchEditForm&>(d);
            set(form);
            EXPECT_TRUE(form.btnOK->isEnabled());
            form.btnOK->click();
            return form.result();
        });
        Trigger("acToolBatchEdit");
        EXPECT_EQ(PendingModalAnswers(), 0);
        return Form->StatusPanelText(3);
    }

    fs::path Path;
    TMapDoc* Map = nullptr;
    std::string Original, SavedFile;
};

// Every option that changes objects in place, as the user ticks and types it.
TEST_F(MainChangeMarksTest, EveryBatchEditOptionThatChangesTheMapMarksIt) {
    using TSet = std::function<void(TBatchEditForm&)>;
    // A box ticked and a value typed beside it; an item chosen, its box ticked when it has one.
    const auto typed = [](QCheckBox* TBatchEditForm::*tick, QLineEdit* TBatchEditForm::*box,
                          const char* text) {
        return TSet([=](TBatchEditForm& f) {
            (f.*tick)->setChecked(true);
            (f.*box)->setText(QString::fromUtf8(text));
        });
    };
    const auto chosen = [](QCheckBox* TBatchEditForm::*tick, QComboBox* TBatchEditForm::*combo, int item) {
        return TSet([=](TBatchEditForm& f) {
            if (tick) (f.*tick)->setChecked(true);
            (f.*combo)->setCurrentIndex(item < 0 ? (f.*combo)->count() + item : item);
        });
    };
    const struct {
        const char* Name;
        TSet Set;
        const char* Changed;         // what the status counts
        bool ThreePointLine = false; // the sample's lines are too short to close
    } cases[] = {
        {"Felirat: Irány 30", typed(&TBatchEditForm::ChkTAngle, &TBatchEditForm::edTAngle, "30"),
         "felirat: 2"},
        {"Felirat: Betűméret 3,5", typed(&TBatchEditForm::ChkTHeight, &TBatchEditForm::edTHeight, "3,5"),
         "felirat: 2"},
        {"Felirat: Sorigazítás jobbra", chosen(&TBatchEditForm::ChkTJustify, &TBatchEditForm::CbTJustify, 2),
         "felirat: 2"},
        {"Felirat: Beszúrási pont jobb felső",
         chosen(&TBatchEditForm::ChkTAnchor, &TBatchEditForm::CbTAnchor, 8), "felirat: 2"},
        {"Felirat: Betűstílus, az utolsó", chosen(&TBatchEditForm::ChkTStyle, &TBatchEditForm::CbTStyle, -1),
         "felirat: 2"},
        {"Felirat: Félkövér be", chosen(nullptr, &TBatchEditForm::CbTBold, 1), "felirat: 2"},
        {"Jelkulcs: Irány 45", typed(&TBatchEditForm::ChkSAngle, &TBatchEditForm::edSAngle, "45"),
         "jelkulcs: 3"},
        {"Pont: Magasság beállítás 100",
         [](TBatchEditForm& f) {
             f.CbZ->setCurrentIndex(1);
             f.edZ->setText("100");
         },
         "pont: 22"},
        {"Vonallánc: Irány megfordítás", chosen(nullptr, &TBatchEditForm::CbLOrient, 1), "vonallánc: 2"},
        {"Vonallánc: Zárt állapot csere", chosen(nullptr, &TBatchEditForm::CbLClosed, 3), "vonallánc: 1",
         true},
        {"Poligon: Körüljárás megfordítás", chosen(nullptr, &TBatchEditForm::CbAOrient, 1), "poligon: 7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TearDown();
        SetUp();
        if (c.ThreePointLine) {
            AddThreePointLine();
            Save();
        }
        const std::string status = BatchEdit(c.Set);
        EXPECT_NE(status.find(std::string("Csoportos módosítás: módosult – ") + c.Changed), std::string::npos)
            << status;
        EXPECT_EQ(Map->UndoCaption(), "Csoportos módosítás");
        ExpectKeptByTheClose();
    }
}

TEST_F(MainChangeMarksTest, ABatchEditThatChangesNothingLeavesNoMark) {
    const auto clockwise = [](TBatchEditForm& f) { f.CbAOrient->setCurrentIndex(2); };
    BatchEdit(clockwise);
    Save();
    const size_t steps = Map->UndoStack.size();
    // Every ring runs clockwise already.
    const std::string status = BatchEdit(clockwise);
    EXPECT_NE(status.find("Csoportos módosítás: nem történt módosítás"), std::string::npos) << status;
    ExpectNoTrace(steps);
}

TEST_F(MainChangeMarksTest, ThePolylineReversalMarksTheMap) {
    auto* line = dynamic_cast<TPolyEnt*>(Map->FindById(30));
    ASSERT_TRUE(line && line->Kind == okPolyline);
    const TIdArray ring = line->Rings[0];
    const TPtArray coords = Map->RingCoords(line, 0);
    Trigger("acToolReverse");
    // The fence runs on a parcel boundary: the tool takes only polylines, so no menu is asked.
    Click(Screen((coords[0] + coords[1]) * 0.5));
    EXPECT_EQ(Form->StatusPanelText(3), "1 vonallánc megfordítva.");
    EXPECT_EQ(line->Rings[0], TIdArray(ring.rbegin(), ring.rend()));
    ExpectKeptByTheClose();
}

// The flag tool writes the flag at its first click, with its undo step: the mark comes with it,
// and a cancel takes both back.
TEST_F(MainChangeMarksTest, TheTextFlagIsMarkedFromItsFirstClickAndItsCancelLeavesNoTrace) {
    auto* text = First<TTextEnt>();
    ASSERT_NE(text, nullptr);
    ASSERT_FALSE(text->Flagged);
    QPoint at;
    ASSERT_TRUE(PixelOf(text, at));
    Trigger("acToolFlag");
    Click(at);
    ASSERT_TRUE(text->Flagged);
    EXPECT_TRUE(Map->Modified);
    EXPECT_TRUE(TitleMarked(*Form));
    EXPECT_EQ(RowTexts(Form->lvMaps).front(), Map->Name + " *");
    Key(Qt::Key_Escape);
    EXPECT_FALSE(text->Flagged);
    ExpectNoTrace(0);
}

TEST_F(MainChangeMarksTest, AFlagPlacedByTheSecondClickIsKeptByTheClose) {
    auto* text = First<TTextEnt>();
    ASSERT_NE(text, nullptr);
    QPoint at;
    ASSERT_TRUE(PixelOf(text, at));
    Trigger("acToolFlag");
    Click(at);
    Click(at + QPoint(40, -30));
    EXPECT_TRUE(text->Flagged);
    EXPECT_EQ(Map->UndoCaption(), "Felirat zászlózás");
    ExpectKeptByTheClose();
}

// The map file keeps which layers are shown, as it keeps which are locked: every change of it marks
// the map. The layer new objects go to is where the user stands: choosing it marks nothing.
TEST_F(MainChangeMarksTest, LayerVisibilityMarksTheMapAndTheActiveLayerDoesNot) {
    const struct {
        const char* Name;
        std::function<void()> Run;
    } cases[] = {
        {"Csak ez a réteg látható", [this] { Trigger("acLayerSolo"); }},
        {"a sor pipája",
         [this] {
             QTreeWidgetItem* row = Form->lvLayers->topLevelItem(0);
             row->setCheckState(0, row->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
         }},
        {"A kijelölt elemek rétegeinek kikapcsolása",
         [this] {
             Trigger("acSelectAll");
             Trigger("acSelLayerOff");
         }},
        {"Csak a kijelölt elemek rétegei látszanak",
         [this] {
             Map->Objects.front()->SetSelected(true);
             Form->SelectionChanged(nullptr);
             Trigger("acSelLayerIso");
         }},
        {"Előző rétegállapot, mentés után",
         [this] {
             Trigger("acLayerSolo");
             Trigger("acSave");
             ASSERT_FALSE(Map->Modified);
             Original = FileText(*Map);
             Trigger("acLayerPrev");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TearDown();
        SetUp();
        c.Run();
        ExpectKeptByTheClose();
    }

    // Everything shown already: no change, no mark; nor choosing the layer to draw on.
    TearDown();
    SetUp();
    Trigger("acLayersShowAll");
    QTreeWidgetItem* other = nullptr;
    for (int i = 0; i < Form->lvLayers->topLevelItemCount() && !other; ++i)
        if (!Form->lvLayers->topLevelItem(i)->isSelected()) other = Form->lvLayers->topLevelItem(i);
    ASSERT_NE(other, nullptr);
    const int32_t was = Map->ActiveLayer;
    Form->lvLayers->setCurrentItem(other);
    EXPECT_NE(Map->ActiveLayer, was);
    ExpectNoTrace(0);
}

// ---- what waits at the close: a cell still typed into, a change made while a command waited

class MainChangeMarksWaitingTest : public MainChangeMarksTest {
protected:
    void SetUp() override {
        MainChangeMarksTest::SetUp();
        Form->show();
        Settle();
    }
    // The window is the one the user works in.
    static void Bring(QWidget& window) {
        window.show();
        window.raise();
        window.activateWindow();
        QApplication::setActiveWindow(&window);
        Settle();
    }
    // A click on the cell and the text typed at once, as a user types it, with no Enter after it.
    static void TypeInto(QAbstractItemView& view, const QModelIndex& cell, const std::string& text) {
        view.scrollTo(cell);
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(cell).center());
        Settle();
        for (const char ch : text) {
            QWidget* w = QApplication::focusWidget();
            ASSERT_NE(w, nullptr) << "no widget has the focus for \"" << text << "\"";
            QTest::keyClick(w, ch);
            Settle();
        }
        QWidget* editor = view.indexWidget(cell);
        ASSERT_TRUE(editor && editor->isVisible()) << "the typing opened no editor";
    }
    // Táblázatos szerkesztés on the detail points: MEGJEGYZES of row 2 typed into. The object's id.
    int32_t TypeIntoTableEditor(const std::string& text) {
        Trigger("acTableGrid");
        TTableGridForm* grid = TableGridFormInstance();
        EXPECT_NE(grid, nullptr);
        if (!grid) return 0;
        for (int i = 0; i < grid->CbTable->count(); ++i)
            if (grid->CbTable->itemText(i).startsWith("Részletpontok")) grid->CbTable->setCurrentIndex(i);
        Settle();
        Bring(*grid);
        const QAbstractItemModel* m = grid->Grid->model();
        int column = -1;
        for (int k = 0; k < m->columnCount(); ++k)
            if (m->headerData(k, Qt::Horizontal).toString().startsWith("MEGJEGYZES")) column = k;
        EXPECT_GE(column, 0);
        EXPECT_GT(grid->RowIds.size(), 1u);
        if (column < 0 || grid->RowIds.size() < 2) return 0;
        TypeInto(*grid->Grid, m->index(1, column), text);
        return grid->RowIds[1];
    }
    // The property panel of the street name "Fő utca": the row typed into. The text's id.
    int32_t TypeIntoPanel(const char* row, const std::string& text) {
        TMapObject* street = Map->FindById(36);
        EXPECT_TRUE(street && dynamic_cast<TTextEnt*>(street));
        if (!street) return 0;
        ShowPanelOf({street});
        Bring(*Form);
        QTableWidget* panel = Form->vleAttr;
        int at = -1;
        for (int r = 0; r < panel->rowCount(); ++r)
            if (panel->item(r, 0)->text().toStdString() == row) at = r;
        EXPECT_GE(at, 0) << row;
        if (at < 0) return 0;
        TypeInto(*panel, panel->model()->index(at, 1), text);
        return street->Id;
    }
    std::unique_ptr<TMapDoc> ReadSaved() const {
        auto read = std::make_unique<TMapDoc>();
        read->LoadMapXml(Path.string());
        return read;
    }
    bool MapOpen() const {
        for (const auto& m : Form->FMaps)
            if (m.get() == Map) return true;
        return false;
    }
    // The item of a menu or a toolbar that stands for the command.
    QAction* ItemOf(const QList<QAction*>& items, const char* command) const {
        for (QAction* item : items)
            if (item->property("targetAction").value<QAction*>() == Form->Action(command)) return item;
        return nullptr;
    }
};

// However the window or the map closes, a cell still typed into is ended as Enter ends it first:
// the close asks about the map it changed, and Igen saves the value.
TEST_F(MainChangeMarksWaitingTest, ACellStillTypedIntoIsAskedAboutAndSavedByEveryClose) {
    std::vector<TCloseRoad> roads = ProgramCloseRoads();
    roads.push_back({"Térkép bezárása", [](TMainForm& f) { TriggerAction(f, "acClose"); }});
    roads.push_back({"Összes bezárása", [](TMainForm& f) { TriggerAction(f, "acCloseAll"); }});
    const struct {
        const char* Name;
        bool Panel;
    } cells[] = {{"Táblázatos szerkesztés", false}, {"Tulajdonságok", true}};
    for (const auto& cell : cells)
        for (const auto& road : roads) {
            SCOPED_TRACE(std::string(cell.Name) + ", " + road.Name);
            TearDown();
            SetUp();
            const int32_t id = cell.Panel ? TypeIntoPanel("Szöveg", "XYZ") : TypeIntoTableEditor("gepelt");
            ASSERT_NE(id, 0);
            const std::string name = Map->Name;
            std::string asked;
            QueueButtonAnswer("&Igen", &asked);
            road.Close(*Form);
            if (asked.empty()) ClearModalAnswers();
            EXPECT_EQ(asked, "A(z) \"" + name + "\" térkép módosult. Menti?");
            const std::unique_ptr<TMapDoc> saved = ReadSaved();
            TMapObject* o = saved->FindById(id);
            ASSERT_NE(o, nullptr);
            if (cell.Panel) {
                ASSERT_NE(dynamic_cast<TTextEnt*>(o), nullptr);
                EXPECT_EQ(static_cast<TTextEnt*>(o)->Text, "XYZ");
            } else {
                EXPECT_EQ(saved->GetFieldValue(o, "MEGJEGYZES"), "gepelt");
            }
        }
}

// A value its check refuses is told, and the window stays with the map as it was.
TEST_F(MainChangeMarksWaitingTest, AValueRefusedAtTheCloseKeepsTheWindowOpen) {
    ASSERT_NE(TypeIntoPanel("Y (kelet)", "abc"), 0);
    std::string told;
    AnswerBox(told);
    Form->windowHandle()->close();
    EXPECT_EQ(told, "Hibás koordináta: abc");
    EXPECT_TRUE(Form->isVisible());
    EXPECT_TRUE(MapOpen());
    EXPECT_FALSE(Map->Modified);
    EXPECT_TRUE(ReadFile(Path) == SavedFile) << "the file changed";
}

// The window destroyed while a table editor's cell is being typed into (no close asked: a batch
// run's end): the editor goes with its map, nothing is written into a freed one.
TEST_F(MainChangeMarksWaitingTest, AWindowGoingWithACellTypedIntoWritesNothing) {
    ASSERT_NE(TypeIntoTableEditor("gepelt"), 0);
    RemoveAsyncCalls(Form.get());
    Form->FMapControl->setParent(Form->pnlMap);
    Form.reset();
    Settle();
    EXPECT_EQ(TableGridFormInstance(), nullptr);
    EXPECT_TRUE(ReadFile(Path) == SavedFile) << "the file changed";
    Form = std::make_unique<TMainForm>(); // for the fixture's end
    Form->FMapControl->setParent(nullptr);
}

// While a rotation or a flag waits for its click, the user changes what the file keeps outside the
// command's step (a layer hidden, locked or renamed in the list or in Rétegek és stílusok); the
// command then cancelled, or accepted without a turn, leaves the mark, and the close saves it.
TEST_F(MainChangeMarksWaitingTest, AChangeMadeWhileACommandWaitsIsKeptWhenItsStepGoes) {
    const auto selectLayer = [this](int32_t no) {
        QTreeWidgetItem* row = LayerRow(no);
        ASSERT_NE(row, nullptr) << no;
        Form->lvLayers->setCurrentItem(row);
        Settle();
    };
    const struct {
        const char* Name;
        std::function<void()> Change;
    } changes[] = {
        {"layer 1 unticked in the list",
         [this] {
             QTreeWidgetItem* row = LayerRow(1);
             ASSERT_NE(row, nullptr);
             row->setCheckState(0, Qt::Unchecked);
         }},
        {"layer 21 locked",
         [this, selectLayer] {
             selectLayer(21);
             Trigger("acLayerLock");
         }},
        {"layer 21 renamed",
         [this, selectLayer] {
             selectLayer(21);
             AnswerInput("Kerítés_ÚJ");
             Trigger("acLayerRename");
         }},
        {"layer 21 renamed in Rétegek és stílusok",
         [this] {
             QueueModalAnswer([](QDialog& d) {
                 d.show();
                 Bring(d);
                 auto* grid = d.findChild<QAbstractItemView*>("GLayersFix");
                 EXPECT_NE(grid, nullptr);
                 if (!grid) return int(mrCancel);
                 const QAbstractItemModel* m = grid->model();
                 QModelIndex name;
                 for (int row = 0; row < m->rowCount(); ++row)
                     if (m->index(row, 1).data().toString() == "Kerítések") name = m->index(row, 1);
                 EXPECT_TRUE(name.isValid());
                 if (!name.isValid()) return int(mrCancel);
                 grid->setCurrentIndex(name);
                 TypeInto(*grid, name, "Kerites2");
                 QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                 Settle();
                 QTest::mouseClick(d.findChild<QAbstractButton*>("BtnOK"), Qt::LeftButton);
                 return d.result() == QDialog::Accepted ? int(mrOK) : int(mrCancel);
             });
             Trigger("acLayers");
             EXPECT_EQ(Map->Template->LayerByNo(21)->name, "Kerites2");
         }},
    };
    const struct {
        const char* Name;
        const char* Tool;
        bool Accept; // a click where the mouse stands, else Esc
    } commands[] = {
        {"Elforgatás, Esc", "acToolRotate", false},
        {"Elforgatás, accepted without a turn", "acToolRotate", true},
        {"Felirat zászlózás, Esc", "acToolFlag", false},
    };
    for (const auto& command : commands)
        for (const auto& change : changes) {
            SCOPED_TRACE(std::string(command.Name) + ", " + change.Name);
            TearDown();
            SetUp();
            auto* street = dynamic_cast<TTextEnt*>(Map->FindById(36));
            ASSERT_NE(street, nullptr);
            const double angle = street->Angle;
            QPoint at;
            ASSERT_TRUE(PixelOf(street, at));
            Trigger(command.Tool);
            Click(at);
            ASSERT_TRUE(Map->CanUndo());
            if (!command.Accept) {
                Mouse(QEvent::MouseMove, at + QPoint(60, -40), Qt::NoButton);
                EXPECT_TRUE(street->Angle != angle || street->Flagged);
            }
            change.Change();
            ASSERT_TRUE(Map->Modified);
            if (command.Accept)
                Click(at);
            else
                Key(Qt::Key_Escape);
            street = dynamic_cast<TTextEnt*>(Map->FindById(36));
            ASSERT_NE(street, nullptr);
            EXPECT_EQ(street->Angle, angle);
            EXPECT_FALSE(street->Flagged);
            EXPECT_FALSE(Map->CanUndo()) << Map->UndoCaption();
            ExpectKeptByTheClose();
        }
}

// ---- what writes the map while a cell is still typed into

// What the map held the first time a command showed the user something: its first question or
// dialog, or its first window.
class TFirstSight : public QObject {
public:
    explicit TFirstSight(std::function<bool()> held) : Held(std::move(held)) {
        qApp->installEventFilter(this);
    }
    ~TFirstSight() override { qApp->removeEventFilter(this); }
    void Note() {
        if (!Seen) HeldThen = Held();
        Seen = true;
    }
    // An answer that notes the sight before it answers.
    TModalAnswer Noting(TModalAnswer answer) {
        return [this, answer = std::move(answer)](QDialog& d) {
            Note();
            return answer(d);
        };
    }
    bool Seen = false, HeldThen = false;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        auto* w = qobject_cast<QWidget*>(o);
        if (e->type() == QEvent::Show && w && w->isWindow() && !qobject_cast<QMenu*>(w) &&
            !w->inherits("QTipLabel") && !dynamic_cast<TMainForm*>(w) && !dynamic_cast<TTableGridForm*>(w))
            Note();
        return false;
    }

private:
    std::function<bool()> Held;
};

// Every command that writes the map, exports or reports it, or prints it ends the cell still
// typed into as Enter ends it before it writes or shows anything, whether it comes from a key, a
// toolbar button, the menu or a dialog: the file holds the value, a save takes the "*" away, and
// one that writes elsewhere leaves the map marked.
TEST_F(MainChangeMarksWaitingTest, EveryCommandThatWritesTheMapEndsTheCellTypedIntoFirst) {
    const fs::path other = Settings.Dir.Path / "masik.velm", project = Settings.Dir.Path / "p.velmproj",
                   dxf = Settings.Dir.Path / "ki.dxf", gpkg = Settings.Dir.Path / "ki.gpkg",
                   layer = Settings.Dir.Path / "reteg.gpkg";
    // The file dialog's answer: the name typed into it, then its own button.
    const auto naming = [](TFirstSight& s, const fs::path& file) {
        QueueModalAnswer(s.Noting([file](QDialog& d) {
            static_cast<QFileDialog&>(d).selectFile(QString::fromStdString(file.string()));
            return int(mrOK);
        }));
    };
    const auto none = [](TFirstSight&) {};
    const struct {
        const char* Name;
        std::function<void(TFirstSight&)> Answers; // queued before the act: what the user will answer
        std::function<void()> Act;
        fs::path Written; // the file that holds the value afterwards (none: only what the map holds)
        bool Saves;       // the map's own file: the "*" goes
        bool Asks;        // it shows a question, a dialog or a window before it writes
        bool PanelOnly;   // the file keeps the texts, not the points' fields
    } roads[] = {
        {"Ctrl+S", none, [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier); },
         Path, true, false, false},
        {"the toolbar's Mentés", none,
         [this] {
             QWidget* button = nullptr;
             for (QToolBar* bar : Form->FToolbars)
                 if (QAction* item = ItemOf(bar->actions(), "acSave")) button = bar->widgetForAction(item);
             ASSERT_TRUE(button && button->isVisible());
             QTest::mouseClick(button, Qt::LeftButton);
         },
         Path, true, false, false},
        {"Fájl › Mentés with the mouse", none,
         [this] {
             auto* menu = Form->MainMenu->findChild<QMenu*>("mnuFile");
             ASSERT_NE(menu, nullptr);
             QAction* item = ItemOf(menu->actions(), "acSave");
             ASSERT_NE(item, nullptr);
             menu->popup(Form->mapToGlobal(QPoint(20, 20)));
             Settle();
             QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
         },
         Path, true, false, false},
        {"Összes mentése", none, [this] { Trigger("acSaveAll"); }, Path, true, false, false},
        {"Mentés másként", [&](TFirstSight& s) { naming(s, other); }, [this] { Trigger("acSaveAs"); }, other,
         true, true, false},
        {"Projekt mentése másként",
         [&](TFirstSight& s) {
             Form->FProjectFile = project.string(); // a project is open
             naming(s, project);
         },
         [this] { Trigger("acProjectSaveAs"); },
         {},
         false,
         true,
         false},
        {"Exportálás…, DXF", [&](TFirstSight& s) { naming(s, dxf); }, [this] { Trigger("acExportMap"); }, dxf,
         false, true, true},
        {"Exportálás…, GeoPackage",
         [&](TFirstSight& s) {
             naming(s, gpkg);
             QueueButtonAnswer("Minden réteg");
         },
         [this] { Trigger("acExportMap"); }, gpkg, false, true, false},
        {"the layer's Exportálás",
         [&](TFirstSight& s) { naming(s, layer); },
         [this] { Trigger("acLayerExport"); },
         {},
         false,
         true,
         false},
        {"Nyomtatás…", none, [this] { Trigger("acPrint"); }, {}, false, true, false},
        {"Nyomtatványok…", none, [this] { Trigger("acForms"); }, {}, false, true, false},
        {"Koordináta-jegyzék…", none, [this] { Trigger("acCoordList"); }, {}, false, true, false},
        {"Ellenőrzés…", none, [this] { Trigger("acCheck"); }, {}, false, true, false},
        {"Statisztika", none, [this] { Trigger("acStatistics"); }, {}, false, true, false},
    };
    const struct {
        const char* Name;
        bool Panel;
        const char* Text;
    } cells[] = {{"Táblázatos szerkesztés", false, "gepelt"}, {"Tulajdonságok", true, "XYZ"}};
    for (const auto& cell : cells)
        for (const auto& road : roads) {
            SCOPED_TRACE(std::string(cell.Name) + ", " + road.Name);
            TearDown();
            SetUp();
            for (const fs::path& p : {other, project, dxf, gpkg, layer}) fs::remove(p);
            const int32_t id =
                cell.Panel ? TypeIntoPanel("Szöveg", cell.Text) : TypeIntoTableEditor(cell.Text);
            ASSERT_NE(id, 0);
            const auto held = [&] {
                TMapObject* o = Map->FindById(id);
                if (!o) return false;
                if (cell.Panel)
                    return dynamic_cast<TTextEnt*>(o) && static_cast<TTextEnt*>(o)->Text == cell.Text;
                return Map->GetFieldValue(o, "MEGJEGYZES") == cell.Text;
            };
            {
                TFirstSight sight(held);
                road.Answers(sight);
                // Whatever else the command asks is answered as a user who goes on.
                for (int i = 0; i < 6; ++i) QueueModalAnswer(sight.Noting(Accept));
                SetUnattended(true); // past them a window is cancelled rather than waited at
                road.Act();
                Settle();
                SetUnattended(false);
                ClearModalAnswers();
                if (road.Asks) {
                    EXPECT_TRUE(sight.Seen) << "the command showed nothing";
                    EXPECT_TRUE(sight.HeldThen) << "the command showed what the map held without the value";
                }
            }
            EXPECT_FALSE(CellEditOpen(Form.get())) << "the cell is still being typed into";
            EXPECT_TRUE(held()) << "the map does not hold the value";
            EXPECT_EQ(Map->Modified, !road.Saves);
            EXPECT_EQ(TitleMarked(*Form), !road.Saves) << Form->windowTitle().toStdString();
            if (!road.Written.empty() && (cell.Panel || !road.PanelOnly)) {
                EXPECT_NE(ReadFile(road.Written).find(cell.Text), std::string::npos)
                    << road.Written << " lacks the value";
            }
        }
}

// A value its check refuses stops the command with the message: nothing is written, and the map
// keeps the "*" of the change made before.
TEST_F(MainChangeMarksWaitingTest, AValueRefusedBeforeAWriteStopsTheCommand) {
    const fs::path dxf = Settings.Dir.Path / "ki.dxf";
    const struct {
        const char* Name;
        std::function<void()> Run;
    } roads[] = {
        {"Ctrl+S", [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier); }},
        {"Exportálás…", [this] { Trigger("acExportMap"); }},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.Name);
        TearDown();
        SetUp();
        fs::remove(dxf);
        Map->SetModified(true); // an earlier change: its mark is what the refusal leaves
        Form->UpdateCaption();
        ASSERT_TRUE(TitleMarked(*Form));
        ASSERT_NE(TypeIntoPanel("Y (kelet)", "abc"), 0);
        std::string told;
        AnswerBox(told);
        SetUnattended(true); // a command that went on would be cancelled at its dialog
        road.Run();
        Settle();
        SetUnattended(false);
        ClearModalAnswers();
        EXPECT_EQ(told, "Hibás koordináta: abc");
        EXPECT_TRUE(ReadFile(Path) == SavedFile) << "the file changed";
        EXPECT_FALSE(fs::exists(dxf));
        EXPECT_TRUE(Map->Modified);
        EXPECT_TRUE(TitleMarked(*Form));
    }
}

// The auto-save does not end a cell under the user's keys: it waits while one is typed into, and
// the copy it writes once Enter ended the cell holds the value. A cell left open holds the copy
// back for one interval at the most: then what the map holds is copied, the cell left as it is.
TEST_F(MainChangeMarksWaitingTest, TheAutoSaveWaitsForTheCellTypedInto) {
    const int32_t id = TypeIntoTableEditor("gepelt");
    ASSERT_NE(id, 0);
    Form->FRecoveryOffered = true;
    Form->StartAutoSaveTimer();
    Map->SetModified(true); // a change before the typing, which the copy is due for
    Form->AutoSaveTimerTick();
    EXPECT_EQ(OwnAutoSaveCopies(*Form), 0);
    EXPECT_EQ(Form->FAutoSaveTimer->interval(), 10000);
    EXPECT_TRUE(CellEditOpen(Form.get())) << "the auto-save ended the cell";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    Settle();
    ASSERT_FALSE(CellEditOpen(Form.get()));
    Form->AutoSaveTimerTick();
    ASSERT_EQ(OwnAutoSaveCopies(*Form), 1);
    std::string copy;
    GetAutoSaveFile(*Form->FAutoSave, copy, Map);
    TMapDoc read;
    read.LoadMapXml(copy);
    TMapObject* o = read.FindById(id);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(read.GetFieldValue(o, "MEGJEGYZES"), "gepelt");

    // One minute between the copies: six ticks ten seconds apart, and the copy is written.
    AppSettings.AutoSave.minutes = 1;
    Form->StartAutoSaveTimer();
    ASSERT_NE(TypeIntoTableEditor("masodik"), 0);
    Map->SetModified(true);
    const int32_t before = Form->FAutoSave->items.front().ChangeCounter;
    const auto copied = [this, before] { return Form->FAutoSave->items.front().ChangeCounter != before; };
    int ticks = 0;
    while (!copied() && ticks < 100) {
        Form->AutoSaveTimerTick();
        ++ticks;
    }
    EXPECT_EQ(ticks, 6);
    EXPECT_TRUE(CellEditOpen(Form.get())) << "the auto-save ended the cell";
    EXPECT_EQ(Form->FAutoSaveTimer->interval(), 60000);
}

} // namespace
