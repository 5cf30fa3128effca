// What arrives while a command is half done and lets the window handle events: a save waiting for a
// folder another program saves into, a running script, a script waiting for a point, a direction
// measured on the map for the symbol, text, batch edit, point label and symbolise dialogs and for the
// print window, the clipboard's wait. Files dropped, the window closed, a double-click and a drag on
// the map, Esc, the right button, shortcuts, Enter, Space and Delete on the map, and the auto-save's
// tick are each refused, held or taken as the command's own input; the command ends on the map it
// began with, its work is one undo step there, no map it works on is freed under it, and the
// recovery copy is written once it has ended.
#include "app/AutoSaveCopies.h"
#include "app/MainFormFixture.h"

#include "model/uMapProject.h"
#include "model/uPrintArea.h"
#include "model/uText.h"
#include "platform/uAsyncCalls.h"
#include "script/fScripts.h"
#include "script/uScriptFiles.h"
#include "support/FolderLockHolder.h"
#include "support/WhenInEventLoop.h"
#include "ui/uStringGrid.h"
#include "ui/uWindowPos.h"

#include <QApplication>
#include <QCheckBox>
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
enum TBusyKind : int {
    bkSave,
    bkScriptRun,
    bkScriptPoint,
    bkSymbolPick,
    bkTextPick,
    bkClipboard,
    bkBatchPick,
    bkLabelPick,
    bkSymbolisePick,
    bkPrintPick
};
enum TArrival : int {
    arProject,
    arMap,
    arClose,
    arDblClick,
    arDblClickLine,
    arDrag,
    arEsc,
    arRightButton,
    arShortcut,
    arEnter,
    arKeypadEnter,
    arSpace,
    arDelete,
    arSelectAll,
    arAutoSave
};

const char* const KindNames[] = {"Save",      "ScriptRun", "ScriptPoint",    "SymbolPick",    "TextPick",
                                 "Clipboard", "BatchPick", "PointLabelPick", "SymbolisePick", "PrintPick"};
const char* const ArrivalNames[] = {
    "ProjectDropped", "MapDropped",  "WindowClosed", "DoubleClick", "DoubleClickOnALine",
    "TextDragged",    "EscOnTheMap", "RightButton",  "CtrlZ",       "Enter",
    "KeypadEnter",    "Space",       "Delete",       "CtrlA",       "AutoSaveTick"};

bool IsPick(TBusyKind kind) {
    return kind == bkSymbolPick || kind == bkTextPick || kind == bkBatchPick || kind == bkLabelPick ||
           kind == bkSymbolisePick || kind == bkPrintPick;
}

struct TKindWords {
    const char* Drop;
    const char* Close; // nullptr: the close stops the command instead
};
TKindWords WordsOf(TBusyKind kind) {
    if (IsPick(kind))
        return {"A térképi mérés még tart: fájl most nem nyitható meg, a mérés után húzza rá újra.",
                "A térképi mérés még tart: az ablak a mérés után zárható be."};
    switch (kind) {
    case bkSave:
        return {"A mentés még tart: fájl most nem nyitható meg, a mentés után húzza rá újra.",
                "A mentés még tart: az ablak a mentés után zárható be."};
    case bkClipboard:
        return {"A vágólap használata még tart: fájl most nem nyitható meg, utána húzza rá újra.",
                "A vágólap használata még tart: az ablak utána zárható be."};
    default:
        return {"A szkript futása még tart: fájl most nem nyitható meg, a futás után húzza rá újra.",
                nullptr};
    }
}

// The dialog that asks for the direction, by its controls: its measuring button, the direction box
// the measured angle comes back into and the box that applies it; the step its work is; how many
// texts or symbols it turns to 30° or makes at 30°.
struct TPickDialog {
    const char* Measure;
    const char* Angle;
    const char* Apply;
    const char* Caption;
    int Turned, Made;
};
TPickDialog DialogOf(TBusyKind kind) {
    switch (kind) {
    case bkSymbolPick:
        return {"btnAngleMeasure", "EdAngle", nullptr, "Jelkulcs módosítás", 1, 0};
    case bkTextPick:
        return {"btnAngleMeasure", "EdAngle", nullptr, "Felirat módosítás", 1, 0};
    case bkBatchPick:
        return {"btnTAngle", "edTAngle", "ChkTAngle", "Csoportos módosítás", 1, 0};
    case bkLabelPick:
        return {"btnMeasure", "edAngle", nullptr, "Pontmegírás", 0, 2};
    case bkSymbolisePick:
        return {"btnMeasure", "edAngle", nullptr, "Jelkulcsozás", 0, 2};
    default:
        return {};
    }
}

bool IsKey(TArrival arrival) {
    return arrival == arShortcut || arrival == arEnter || arrival == arKeypadEnter || arrival == arSpace ||
           arrival == arDelete || arrival == arSelectAll;
}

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
        m->AddObject(NewPoint(650000, 240000, "1"));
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
        const int32_t first = Map->Objects[0]->Id;
        const int32_t second = Map->AddObject(NewPoint(650100, 240100, "2"))->Id;
        // A line whose segment gives a direction at the first click of a double-click.
        auto line = std::make_unique<TPolyEnt>(okPolyline);
        line->Layer = 7;
        line->Rings.push_back({first, second});
        Map->AddObject(std::move(line));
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

        Form->FAutoSaveRoot = (Folder.Dir.Path / "autosave").string() + "/";
        Form->resize(900, 700);
        Form->show();
        QApplication::setActiveWindow(Form.get());
        QCoreApplication::processEvents();
        Form->ZoomAll();
        Form->FMapControl->setFocus();
        // The auto-save runs every minute, and only the command decides when it waits.
        AppSettings.AutoSave.on = true;
        Form->FRecoveryOffered = true;
        Form->FAutoSaveWaitQuery = [] { return false; };
        Form->StartAutoSaveTimer();
    }
    void TearDown() override {
        Other.reset();
        if (TScriptsForm* f = ScriptsWindowInstance()) delete f;
        QGuiApplication::clipboard()->clear();
        ClearModalAnswers();
        WindowPosEnabled = WindowPlaces;
        MainFilesTest::TearDown();
    }

    static std::unique_ptr<TMapPoint> NewPoint(double x, double y, const char* no) {
        auto p = std::make_unique<TMapPoint>();
        p->X = x;
        p->Y = y;
        p->No = no;
        p->Layer = 8;
        return p;
    }
    int OwnCopies() const { return OwnAutoSaveCopies(*Form); }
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
    // question waits on (the other program ends its save once the arrival had its turn), the dialog
    // that asks for a direction measures first, comes back with what was measured and takes 30°,
    // every other box is noted and closed.
    void AnswerWindows(TBusyKind kind) {
        for (int i = 0; i < 8; ++i) QueueModalAnswer([this, kind](QDialog& d) { return Answer(d, kind); });
    }
    int Answer(QDialog& d, TBusyKind kind) {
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
        const TPickDialog want = DialogOf(kind);
        auto* measure = want.Measure ? d.findChild<QPushButton*>(want.Measure) : nullptr;
        auto* angle = want.Angle ? d.findChild<QLineEdit*>(want.Angle) : nullptr;
        // One that opens while the pick measures is a second copy of the dialog waiting for it.
        if (!measure || !angle || CommandWaiting(cwPick)) {
            Boxes.push_back("(" + d.windowTitle().toStdString() + ")");
            return int(mrCancel);
        }
        Boxes.push_back(d.windowTitle().toStdString());
        if (!std::exchange(Measured, true)) {
            measure->click();
            return int(mrCancel);
        }
        if (Form->FTools->DirResultOk) {
            EXPECT_EQ(angle->text().toStdString(), FormatFloatInv(Form->FTools->DirResult, 3));
        }
        angle->setText("30");
        if (want.Apply)
            if (auto* apply = d.findChild<QCheckBox*>(want.Apply)) apply->setChecked(true);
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
        case arDblClickLine:
            DoubleClick(ScreenOf({650050, 240050}));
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
        case arEnter:
            QTest::keyClick(MapControl(), Qt::Key_Return);
            break;
        case arKeypadEnter:
            QTest::keyClick(MapControl(), Qt::Key_Enter, Qt::KeypadModifier);
            break;
        case arSpace:
            QTest::keyClick(MapControl(), Qt::Key_Space);
            break;
        case arDelete:
            QTest::keyClick(MapControl(), Qt::Key_Delete);
            break;
        case arSelectAll:
            SelectAll();
            break;
        case arAutoSave:
            Form->AutoSaveTimerTick(); // what the timer's minute does
            CopiesMeanwhile = OwnCopies();
            break;
        }
    }
    void SelectAll() const { QTest::keyClick(MapControl(), Qt::Key_A, Qt::ControlModifier); }

    // The command's own input that is still owed once the arrival has had its turn.
    void FinishInput(TBusyKind kind) {
        if (kind == bkScriptPoint && Form->FTools->ScriptInput)
            QTest::mouseClick(MapControl(), Qt::LeftButton, {}, QPoint(120, 500));
        if (IsPick(kind))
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
        case bkClipboard:
            return CommandWaiting(cwClipboard);
        default:
            return Form->FTools->DirMeasuring;
        }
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
        // Everything selected, and the tool whose dialog asks for the direction: its Enter would
        // open the dialog.
        case bkBatchPick:
            SelectAll();
            Trigger("acToolBatchEdit");
            break;
        case bkLabelPick:
            SelectAll();
            Trigger("acPointLabel");
            break;
        case bkSymbolisePick:
            SelectAll();
            Trigger("acSymbolize");
            break;
        case bkPrintPick: {
            Trigger("acToolBatchEdit"); // nothing selected yet: the dialog waits for Enter
            SelectAll();
            Trigger("acPrint");
            auto* pick = Form->FPrintForm ? Form->FPrintForm->findChild<QPushButton*>("btnPickDir") : nullptr;
            ASSERT_NE(pick, nullptr);
            pick->click();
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
    int CopiesMeanwhile = -1;
};

TEST_P(MainBusyWindowTest, WhatArrivesIsRefusedOrTheCommandsOwnInput) {
    const TBusyKind kind = std::get<0>(GetParam());
    const TArrival arrival = std::get<1>(GetParam());
    const bool script = kind == bkScriptRun || kind == bkScriptPoint;
    const bool stops = script && (arrival == arClose || arrival == arEsc || arrival == arRightButton);
    const TPickDialog dialog = DialogOf(kind);
    const size_t objects = Map->Objects.size();
    const int32_t textId = Text->Id;
    const TPt textAt{Text->X, Text->Y};
    std::string statusAfter;
    int32_t selectedBefore = -1, selectedAfter = -1;
    bool waitsOn = false;
    AnswerWindows(kind);
    When([this, kind] { return Waiting(kind); },
         [&, kind, arrival] {
             selectedBefore = Map->SelectedCount();
             Arrive(arrival);
             statusAfter = Form->StatusPanelText(3);
             selectedAfter = Map->SelectedCount();
             waitsOn = Waiting(kind);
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
    EXPECT_EQ(selectedAfter, selectedBefore);
    if (arrival == arProject || arrival == arMap) {
        EXPECT_EQ(statusAfter, WordsOf(kind).Drop);
    }
    if (arrival == arClose && WordsOf(kind).Close) {
        EXPECT_EQ(statusAfter, WordsOf(kind).Close);
    }
    EXPECT_NE(statusAfter, "Megszakítva.");
    // A key or the timer leaves the command going: a pick still measures, a script still asks.
    if (IsKey(arrival) || arrival == arAutoSave) {
        EXPECT_TRUE(waitsOn);
    }
    if (arrival == arAutoSave) {
        // No copy with half the command in it; once it has ended, one with the map as it left it
        // (none after a save, which left nothing to recover).
        EXPECT_EQ(CopiesMeanwhile, 0);
        RunAsyncCalls();
        ASSERT_EQ(OwnCopies(), Map->Modified ? 1 : 0);
        if (Map->Modified) {
            std::string copy;
            GetAutoSaveFile(*Form->FAutoSave, copy, Map);
            EXPECT_EQ(Form->LoadMapFile(copy)->Objects.size(), Map->Objects.size());
        }
        EXPECT_EQ(Form->FAutoSaveTimer->interval(), 60000 * AppSettings.AutoSave.minutes);
    }

    // An undo below swaps the objects: the symbol and the text are known by their ids.
    auto angleOf = [this](int32_t id) {
        const TMapObject* o = Map->FindById(id);
        if (const auto* s = dynamic_cast<const TSymbolEnt*>(o)) return s->Angle;
        if (const auto* t = dynamic_cast<const TTextEnt*>(o)) return t->Angle;
        ADD_FAILURE() << "no object " << id;
        return -1.0;
    };
    const TTextEnt* text = dynamic_cast<const TTextEnt*>(Map->FindById(textId));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(PtDist({text->X, text->Y}, textAt), 0.0);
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
    case bkClipboard:
        ASSERT_EQ(Boxes.size(), 1u);
        EXPECT_EQ(Boxes[0], "A vágólap tartalma nem beilleszthető: nem WKT geometria.");
        EXPECT_EQ(Captions(), (std::vector<std::string>{"Előzmény"}));
        break;
    case bkPrintPick: {
        // No dialog opened, and the frame turned along what was measured.
        EXPECT_EQ(Boxes, (std::vector<std::string>{}));
        EXPECT_EQ(Captions(), (std::vector<std::string>{"Előzmény"}));
        EXPECT_EQ(Map->Objects.size(), objects);
        ASSERT_TRUE(Form->IsPrintWindowShown());
        const bool measured = Form->FTools->DirResultOk;
        EXPECT_NEAR(Form->PrintWindowFrame()->Rotation,
                    measured ? FoldFrameRotation(Form->FTools->DirResult) : 0.0, 1e-9);
        break;
    }
    default: {
        // The dialog, once, and once more after the measuring; its work is one step.
        ASSERT_EQ(Boxes.size(), 2u);
        EXPECT_EQ(Boxes[0], Boxes[1]);
        EXPECT_EQ(Captions(), (std::vector<std::string>{"Előzmény", dialog.Caption}));
        EXPECT_TRUE(Map->Modified);
        EXPECT_EQ(Map->Objects.size(), objects + size_t(dialog.Made));
        int turned = 0, made = 0;
        for (const auto& o : Map->Objects) {
            if (!dynamic_cast<const TTextEnt*>(o.get()) && !dynamic_cast<const TSymbolEnt*>(o.get()))
                continue;
            const bool turnedTo30 = std::abs(angleOf(o->Id) - 30) < 1e-9;
            if (o->Id == textId || o->Id == SymbolId) {
                turned += turnedTo30;
            } else {
                made += turnedTo30;
                EXPECT_TRUE(turnedTo30);
            }
        }
        EXPECT_EQ(turned, dialog.Turned);
        EXPECT_EQ(made, dialog.Made);
        break;
    }
    }
    if (kind != bkSymbolPick) {
        EXPECT_EQ(angleOf(SymbolId), 0);
    }
    if (kind != bkTextPick && kind != bkBatchPick) {
        EXPECT_EQ(angleOf(textId), 0);
    }
    ClearModalAnswers();

    // Once the command has ended, the window takes files again.
    DropFiles(Form.get(), {OtherMap});
    EXPECT_EQ(Form->FMaps.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    EveryWaitAndArrival, MainBusyWindowTest,
    ::testing::Combine(::testing::Values(bkSave, bkScriptRun, bkScriptPoint, bkSymbolPick, bkTextPick,
                                         bkClipboard, bkBatchPick, bkLabelPick, bkSymbolisePick, bkPrintPick),
                       ::testing::Values(arProject, arMap, arClose, arDblClick, arDblClickLine, arDrag, arEsc,
                                         arRightButton, arShortcut, arEnter, arKeypadEnter, arSpace, arDelete,
                                         arSelectAll, arAutoSave)),
    [](const ::testing::TestParamInfo<TCase>& info) {
        return std::string(KindNames[std::get<0>(info.param)]) + "_" + ArrivalNames[std::get<1>(info.param)];
    });
} // namespace
