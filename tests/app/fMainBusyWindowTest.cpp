// What arrives while a command is half done and lets the window handle events: a save waiting for a
// folder another program saves into, a running script, a script waiting for a point, the symbol and
// text dialogs' direction measured on the map, the clipboard's wait. Files dropped, the window
// closed, a double-click and a drag on the map, Esc, the right button and a shortcut are each refused
// or taken as the command's own input; the command ends on the map it began with, its work is one
// undo step there, and no map it works on is freed under it.
#include "app/MainFormFixture.h"

#include "model/uMapProject.h"
#include "script/fScripts.h"
#include "script/uScriptFiles.h"
#include "support/FolderLockHolder.h"
#include "support/WhenInEventLoop.h"
#include "ui/uStringGrid.h"
#include "ui/uWindowPos.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <tuple>

namespace {
enum TBusyKind : int { bkSave, bkScriptRun, bkScriptPoint, bkSymbolPick, bkTextPick, bkClipboard };
enum TArrival : int { arProject, arMap, arClose, arDblClick, arDrag, arEsc, arRightButton, arShortcut };

const char* const KindNames[] = {"Save", "ScriptRun", "ScriptPoint", "SymbolPick", "TextPick", "Clipboard"};
const char* const ArrivalNames[] = {"ProjectDropped", "MapDropped",  "WindowClosed", "DoubleClick",
                                    "TextDragged",    "EscOnTheMap", "RightButton",  "CtrlZ"};

struct TKindWords {
    const char* Drop;
    const char* Close; // nullptr: the close stops the command instead
};
const TKindWords Words[] = {
    {"A mentés még tart: fájl most nem nyitható meg, a mentés után húzza rá újra.",
     "A mentés még tart: az ablak a mentés után zárható be."},
    {"A szkript futása még tart: fájl most nem nyitható meg, a futás után húzza rá újra.", nullptr},
    {"A szkript futása még tart: fájl most nem nyitható meg, a futás után húzza rá újra.", nullptr},
    {"A térképi mérés még tart: fájl most nem nyitható meg, a mérés után húzza rá újra.",
     "A térképi mérés még tart: az ablak a mérés után zárható be."},
    {"A térképi mérés még tart: fájl most nem nyitható meg, a mérés után húzza rá újra.",
     "A térképi mérés még tart: az ablak a mérés után zárható be."},
    {"A vágólap használata még tart: fájl most nem nyitható meg, utána húzza rá újra.",
     "A vágólap használata még tart: az ablak utána zárható be."},
};

const char* const BusyQuestion = "Egy másik program éppen ment ebbe a mappába";
const char* const Waited = "várakozás";

using TCase = std::tuple<TBusyKind, TArrival>;

class MainBusyWindowTest : public MainFilesTest, public ::testing::WithParamInterface<TCase> {
protected:
    void SetUp() override {
        MainFilesTest::SetUp();
        WindowPlaces = WindowPosEnabled;
        WindowPosEnabled = false;
        Busy = Folder.Dir.Path / "kozos";
        fs::create_directories(Busy);
        Form->FSaveLockPatienceMs = 20;
        Form->FNoticeMomentQuery = [] { return true; };

        auto m = EmptyMap("a0");
        for (auto [no, geom] : {std::pair{7, lgAny}, {8, lgPoint}}) {
            auto layer = std::make_unique<TLayerDef>();
            layer->no = no;
            layer->name = "Réteg " + std::to_string(no);
            layer->geometry = geom;
            m->Template->Layers.push_back(std::move(layer));
        }
        m->ActiveLayer = 7;
        auto def = std::make_unique<TSymbol>();
        def->id = "s1";
        def->code = "K1";
        def->name = "Kút";
        m->Template->Symbols.push_back(std::move(def));
        m->AddObject(NewPoint(650000, 240000));
        auto sym = std::make_unique<TSymbolEnt>();
        sym->Sym = "s1";
        sym->X = 650040;
        sym->Y = 240060;
        sym->Layer = 7;
        m->AddObject(std::move(sym));
        auto text = std::make_unique<TTextEnt>();
        text->Text = "felirat";
        text->X = 650070;
        text->Y = 240020;
        text->Layer = 7;
        m->AddObject(std::move(text));
        MapFile = (Busy / "a.velm").string();
        m->SaveMapXml(MapFile);
        Map = Open(Form->LoadMapFile(MapFile));
        Form->SetActiveMap(Map);
        Symbol = dynamic_cast<TSymbolEnt*>(Map->Objects[1].get());
        Text = dynamic_cast<TTextEnt*>(Map->Objects[2].get());
        ASSERT_TRUE(Symbol && Text);
        SymbolId = Symbol->Id;
        // A step before the command, so that an undo slipping through shows.
        Map->PushUndo("Előzmény", false);
        Map->AddObject(NewPoint(650100, 240100));
        Map->SetModified(true);

        OtherMap = WriteMap("b");
        TMapProjectFile list;
        list.AddMap(WriteMap("m0"), true, true);
        Project = (Folder.Dir.Path / "p.velmproj").string();
        WriteProjectFile(list, Project);

        fs::create_directories(UserScriptsFolder());
        WriteAll((fs::path(UserScriptsFolder()) / "hosszu.pas").string(),
                 "var i: Integer;\nbegin\n  SetLayer(8);\n  for i := 1 to 100000 do\n    if i mod 1000 = 0 "
                 "then AddPoint(Point2(650000 + i / 1000, 240000), '', '');\nend.\n");
        WriteAll((fs::path(UserScriptsFolder()) / "pont.pas").string(),
                 "procedure Egy;\nvar p: TPoint3;\nbegin\n  p := GetMapPoint('Pont helye');\n  SetLayer(8);\n"
                 "  AddPoint(p, '', '');\nend;\n");

        Form->resize(900, 700);
        Form->show();
        QApplication::setActiveWindow(Form.get());
        QCoreApplication::processEvents();
        Form->ZoomAll();
        Form->FMapControl->setFocus();
    }
    void TearDown() override {
        Other.reset();
        if (TScriptsForm* f = ScriptsWindowInstance()) delete f;
        QGuiApplication::clipboard()->clear();
        ClearModalAnswers();
        WindowPosEnabled = WindowPlaces;
        MainFilesTest::TearDown();
    }

    static std::unique_ptr<TMapPoint> NewPoint(double x, double y) {
        auto p = std::make_unique<TMapPoint>();
        p->X = x;
        p->Y = y;
        p->Layer = 8;
        return p;
    }
    QPoint ScreenOf(TPt p) const {
        const TScreenPt s = Form->FViewport->MapToScreen(p);
        return QPoint(int(std::lround(s.X)), int(std::lround(s.Y)));
    }
    QPoint SymbolAt() const { return ScreenOf({Symbol->X, Symbol->Y}); }
    QPoint TextAt() const {
        const TBBox b = Map->ObjectBounds(Text);
        return ScreenOf({(b.MinX + b.MaxX) / 2, (b.MinY + b.MaxY) / 2});
    }
    QWidget* MapControl() const { return Form->FMapControl; }
    // A user's double-click: press, release, the double click in place of the second press, release.
    void DoubleClick(QPoint at) const {
        QTest::mouseClick(MapControl(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(MapControl(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(MapControl(), Qt::LeftButton, {}, at);
    }

    void When(std::function<bool()> condition, std::function<void()> action) {
        WhenInEventLoop(Form.get(), std::move(condition), std::move(action));
    }

    // Every window that opens is answered here in the order it comes, and noted: the busy folder's
    // question waits on (the other program ends its save once the arrival had its turn), the symbol
    // and text dialogs measure first and take 30° the next time, every other box is noted and
    // closed.
    void AnswerWindows(bool dialogExpected) {
        for (int i = 0; i < 8; ++i)
            QueueModalAnswer([this, dialogExpected](QDialog& d) { return Answer(d, dialogExpected); });
    }
    int Answer(QDialog& d, bool dialogExpected) {
        if (auto* box = dynamic_cast<QMessageBox*>(&d)) {
            const std::string text = box->text().toStdString();
            if (text.rfind(BusyQuestion, 0) != 0) {
                Boxes.push_back(text.substr(0, text.find('\r')));
                return int(mrNo);
            }
            if (Arrived) {
                Boxes.push_back(Waited);
                Other.reset();
            }
            for (QAbstractButton* b : box->buttons())
                if (b->text() == "Tovább vár") b->click();
            return int(mrOK);
        }
        auto* measure = d.findChild<QPushButton*>("btnAngleMeasure");
        auto* angle = d.findChild<QLineEdit*>("EdAngle");
        if (!dialogExpected || !measure || !angle) {
            Boxes.push_back("(" + d.windowTitle().toStdString() + ")");
            return int(mrCancel);
        }
        Boxes.push_back(d.windowTitle().toStdString());
        if (!std::exchange(Measured, true)) {
            measure->click();
            return int(mrCancel);
        }
        angle->setText("30");
        return int(mrOK);
    }

    void Arrive(TArrival arrival) {
        switch (arrival) {
        case arProject:
            DropFiles(Form.get(), {Project});
            break;
        case arMap:
            DropFiles(Form.get(), {OtherMap});
            break;
        case arClose:
            EXPECT_FALSE(Form->close());
            break;
        case arDblClick:
            DoubleClick(SymbolAt());
            break;
        case arDrag: {
            const QPoint from = TextAt(), to = from + QPoint(60, 40);
            QTest::mousePress(MapControl(), Qt::LeftButton, {}, from);
            QTest::mouseMove(MapControl(), from + QPoint(20, 10));
            QTest::mouseMove(MapControl(), to);
            QTest::mouseRelease(MapControl(), Qt::LeftButton, {}, to);
            break;
        }
        case arEsc:
            QTest::keyClick(MapControl(), Qt::Key_Escape);
            break;
        case arRightButton:
            QTest::mouseClick(MapControl(), Qt::RightButton, {}, SymbolAt() + QPoint(-30, 30));
            break;
        case arShortcut:
            QTest::keyClick(MapControl(), Qt::Key_Z, Qt::ControlModifier);
            break;
        }
    }

    // The command's own input that is still owed once the arrival has had its turn.
    void FinishInput(TBusyKind kind) {
        if (kind == bkScriptPoint && Form->FTools->ScriptInput)
            QTest::mouseClick(MapControl(), Qt::LeftButton, {}, QPoint(120, 500));
        if (kind == bkSymbolPick || kind == bkTextPick)
            for (const QPoint at : {QPoint(100, 560), QPoint(400, 560)})
                if (Form->FTools->DirMeasuring) QTest::mouseClick(MapControl(), Qt::LeftButton, {}, at);
    }

    bool Waiting(TBusyKind kind) const {
        switch (kind) {
        case bkSave:
            return CommandWaiting(cwSave);
        case bkScriptRun:
            return Form->FScriptRunning;
        case bkScriptPoint:
            return Form->FTools->ScriptInput;
        case bkSymbolPick:
        case bkTextPick:
            return Form->FTools->DirMeasuring;
        case bkClipboard:
            return CommandWaiting(cwClipboard);
        }
        return false;
    }

    void RunScript(const std::string& label) {
        Trigger("acScripts");
        TScriptsForm* f = ScriptsWindowInstance();
        ASSERT_NE(f, nullptr);
        const TStringGridModel* m = f->Grid->Model();
        for (int r = 0; r < m->RowCount(); ++r)
            if (m->Cell(r, 0) == label) f->Grid->SetCurrentDataRow(r);
        ASSERT_EQ(f->SelectedLabel(), label);
        f->btnRun->click();
        EXPECT_EQ(f->lblMsg->text().toStdString(), "Kész: " + label);
    }

    void Begin(TBusyKind kind) {
        switch (kind) {
        case bkSave:
            Other = std::make_unique<FolderLockHolder>(Busy);
            Trigger("acSave");
            break;
        case bkScriptRun:
            RunScript("hosszu");
            break;
        case bkScriptPoint:
            RunScript("pont.Egy");
            break;
        case bkSymbolPick:
            DoubleClick(SymbolAt());
            break;
        case bkTextPick:
            DoubleClick(TextAt());
            break;
        case bkClipboard: {
            // Another program has offered its text on the clipboard but not rendered it yet.
            auto* data = new QMimeData;
            data->setData("text/plain", QByteArray());
            QGuiApplication::clipboard()->setMimeData(data);
            Trigger("acPaste");
            break;
        }
        }
    }

    std::vector<std::string> Captions() const {
        std::vector<std::string> c;
        for (const auto& s : Map->UndoStack) c.push_back(s->Caption);
        return c;
    }

    bool WindowPlaces = true;
    fs::path Busy;
    std::string MapFile, OtherMap, Project;
    TMapDoc* Map = nullptr;
    TSymbolEnt* Symbol = nullptr;
    int32_t SymbolId = 0;
    TTextEnt* Text = nullptr;
    std::unique_ptr<FolderLockHolder> Other;
    std::vector<std::string> Boxes;
    bool Arrived = false, Measured = false;
};

TEST_P(MainBusyWindowTest, WhatArrivesIsRefusedOrTheCommandsOwnInput) {
    const TBusyKind kind = std::get<0>(GetParam());
    const TArrival arrival = std::get<1>(GetParam());
    const bool pick = kind == bkSymbolPick || kind == bkTextPick;
    const bool script = kind == bkScriptRun || kind == bkScriptPoint;
    const bool stops = script && (arrival == arClose || arrival == arEsc || arrival == arRightButton);
    const size_t objects = Map->Objects.size();
    const TPt textAt{Text->X, Text->Y};
    std::string statusAfter;
    AnswerWindows(pick);
    When([this, kind] { return Waiting(kind); },
         [&, kind, arrival] {
             Arrive(arrival);
             statusAfter = Form->StatusPanelText(3);
             Arrived = true;
             FinishInput(kind);
         });
    Begin(kind);
    ASSERT_TRUE(Arrived);

    // Nothing from outside opened, closed or switched a map, and the window is still there.
    ASSERT_EQ(Form->FMaps.size(), 1u);
    EXPECT_EQ(Form->FMaps[0].get(), Map);
    EXPECT_EQ(Form->FActiveMap, Map);
    EXPECT_TRUE(Form->FProjectFile.empty());
    EXPECT_TRUE(Form->isVisible());
    EXPECT_FALSE(Form->pmMap->isVisible()); // the right button brought no menu
    EXPECT_EQ(PtDist({Text->X, Text->Y}, textAt), 0.0);
    if (arrival == arProject || arrival == arMap) {
        EXPECT_EQ(statusAfter, Words[kind].Drop);
    }
    if (arrival == arClose && Words[kind].Close) {
        EXPECT_EQ(statusAfter, Words[kind].Close);
    }
    EXPECT_NE(statusAfter, "Megszakítva.");

    switch (kind) {
    case bkSave:
        EXPECT_EQ(Boxes, (std::vector<std::string>{Waited}));
        EXPECT_FALSE(Map->Modified);
        EXPECT_EQ(Captions(), (std::vector<std::string>{"Előzmény"}));
        EXPECT_EQ(Form->LoadMapFile(MapFile)->Objects.size(), objects);
        break;
    case bkScriptRun:
    case bkScriptPoint: {
        EXPECT_EQ(Boxes, (std::vector<std::string>{}));
        const int32_t made = Form->FScriptRunner->CreatedCount;
        const int32_t whole = kind == bkScriptRun ? 100 : 1;
        if (stops) {
            EXPECT_LT(made, whole);
        } else {
            EXPECT_EQ(made, whole);
        }
        EXPECT_EQ(Map->Objects.size(), objects + size_t(made));
        // What the script did, stopped or not, is one step, and the user's step stays below it.
        if (made > 0) {
            EXPECT_EQ(
                Captions(),
                (std::vector<std::string>{
                    "Előzmény", "Szkript: " + std::string(kind == bkScriptRun ? "hosszu" : "pont.Egy")}));
            Map->Undo();
            EXPECT_EQ(Map->Objects.size(), objects);
        }
        EXPECT_EQ(Captions(), (std::vector<std::string>{"Előzmény"}));
        break;
    }
    case bkSymbolPick:
    case bkTextPick:
        ASSERT_EQ(Boxes.size(), 2u); // the dialog, and again after the measuring
        EXPECT_EQ(Boxes[0], Boxes[1]);
        EXPECT_DOUBLE_EQ(kind == bkSymbolPick ? Symbol->Angle : Text->Angle, 30);
        EXPECT_EQ(Captions(),
                  (std::vector<std::string>{"Előzmény", kind == bkSymbolPick ? "Jelkulcs módosítás"
                                                                             : "Felirat módosítás"}));
        EXPECT_TRUE(Map->Modified);
        break;
    case bkClipboard:
        ASSERT_EQ(Boxes.size(), 1u);
        EXPECT_EQ(Boxes[0], "A vágólap tartalma nem beilleszthető: nem WKT geometria.");
        EXPECT_EQ(Captions(), (std::vector<std::string>{"Előzmény"}));
        break;
    }
    if (!pick) {
        // An undo above swapped the objects: the symbol is known by its id.
        const auto* symbol = dynamic_cast<const TSymbolEnt*>(Map->FindById(SymbolId));
        ASSERT_NE(symbol, nullptr);
        EXPECT_EQ(symbol->Angle, 0);
    }
    ClearModalAnswers();

    // Once the command has ended, the window takes files again.
    DropFiles(Form.get(), {OtherMap});
    EXPECT_EQ(Form->FMaps.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(EveryWaitAndArrival, MainBusyWindowTest,
                         ::testing::Combine(::testing::Values(bkSave, bkScriptRun, bkScriptPoint,
                                                              bkSymbolPick, bkTextPick, bkClipboard),
                                            ::testing::Values(arProject, arMap, arClose, arDblClick, arDrag,
                                                              arEsc, arRightButton, arShortcut)),
                         [](const ::testing::TestParamInfo<TCase>& info) {
                             return std::string(KindNames[std::get<0>(info.param)]) + "_" +
                                    ArrivalNames[std::get<1>(info.param)];
                         });
} // namespace
