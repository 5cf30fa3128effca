// What arrives while a command is half done and lets the window handle events: a save waiting for a
// folder another program saves into, a running script, a script waiting for a point, a direction
// measured on the map for the symbol, text, batch edit, point label and symbolise dialogs and for the
// print window, the clipboard's wait. Files dropped, the window closed, a double-click and a drag on
// the map, Esc, the right button, shortcuts, Enter, Space and Delete on the map, and the auto-save's
// tick are each refused, held or taken as the command's own input; the command ends on the map it
// began with, its work is one undo step there, no map it works on is freed under it, and the
// recovery copy is written once it has ended. The dialogs that close themselves for their pick (the
// parallel's through point, the fixed points of squaring and area fitting) come back to the map they
// left, with their values on the objects they were typed for.
#include "app/AutoSaveCopies.h"
#include "app/MainFormFixture.h"

#include "construct/fAreaFit.h"
#include "construct/fParallel.h"
#include "construct/fPolyOrtho.h"
#include "support/DocBuilder.h"

#include "model/uMapProject.h"
#include "model/uPrintArea.h"
#include "model/uText.h"
#include "platform/uAsyncCalls.h"
#include "script/fScripts.h"
#include "script/uScriptFiles.h"
#include "support/FolderLockHolder.h"
#include "support/WhenInEventLoop.h"
#include "ui/uRadioGroup.h"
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
#include <QToolBar>
#include <QToolButton>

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

// ---- the dialogs that close themselves for a pick on the map and open again: the parallel's
// through point and the fixed points of squaring and area fitting. What arrives while they wait is
// refused as at every other pick; the pick ends by its own input only, and the dialog comes back
// with its values on the objects they were typed for.

enum TDialogPick : int { dpParallel, dpSquaring, dpAreaFit };
enum TPickArrival : int {
    paDelete,
    paCut,
    paPaste,
    paUndo,
    paRedo,
    paDrop,
    paClose,
    paToolButton,
    // The pick's own ends.
    paEnter,
    paKeypadEnter,
    paRightButton,
    paEsc
};
const char* const DialogPickNames[] = {"Parallel", "Squaring", "AreaFit"};
const char* const PickArrivalNames[] = {"Delete", "CtrlX",       "CtrlV",        "CtrlZ",
                                        "CtrlY",  "MapDropped",  "WindowClosed", "ToolButton",
                                        "Enter",  "KeypadEnter", "RightButton",  "Esc"};

bool EndsThePick(TPickArrival arrival) {
    return arrival >= paEnter;
}

using TDialogPickCase = std::tuple<TDialogPick, TPickArrival>;

class MainDialogComesBackTest : public MainFilesTest {
protected:
    void SetUp() override {
        MainFilesTest::SetUp();
        WindowPlaces = WindowPosEnabled;
        WindowPosEnabled = false;
        auto m = EmptyMap("a");
        TDocBuilder b{*m};
        TLayerDef& parcels = b.Layer(20);
        parcels.geometry = lgPolygon;
        parcels.name = "Földrészletek";
        parcels.vertexLayer = 1;
        b.Layer(1).geometry = lgPoint;
        // A parallelogram of 88° and 92° corners to square, and two rectangles of 100 and 300 m².
        const double deg = std::acos(-1.0) / 180;
        const TPt up = DirectionOfAngle(88 * deg) * 10;
        Skewed = Poly(b, {{0, 0}, {20, 0}, TPt{20, 0} + up, up});
        Small = Poly(b, {{40, 0}, {50, 0}, {50, 10}, {40, 10}});
        Large = Poly(b, {{60, 0}, {90, 0}, {90, 10}, {60, 10}});
        m->ActiveLayer = 20;
        Map = Open(std::move(m));
        Form->SetActiveMap(Map);
        OtherMap = WriteMap("b");
        Form->resize(900, 700);
        Form->show();
        QApplication::setActiveWindow(Form.get());
        QCoreApplication::processEvents();
        Form->ZoomAll();
        Form->FTools->SnapOn = false;
        Form->FMapControl->setFocus();
        // A step to undo, and the parallelogram's deletion undone, so that there is one to redo.
        Map->PushUndo("Előzmény", false);
        Select({Skewed});
        Trigger("acDelete");
        Trigger("acUndo");
        ASSERT_EQ(Map->RedoStack.size(), 1u);
        // Something to paste.
        QGuiApplication::clipboard()->setText("POLYGON ((100 0, 110 0, 110 10, 100 10, 100 0))");
    }
    void TearDown() override {
        QGuiApplication::clipboard()->clear();
        WindowPosEnabled = WindowPlaces;
        MainFilesTest::TearDown();
    }
    static int32_t Poly(TDocBuilder& b, const TPtArray& corners) {
        TPolyEnt* p = b.Poly(okPolygon, {{}}, 20);
        for (TPt c : corners) p->Rings[0].push_back(b.Point(c.X, c.Y, 1)->Id);
        return p->Id;
    }
    // Undo and redo swap the objects: they are known by their ids.
    TPolyEnt* Polygon(int32_t id) const { return dynamic_cast<TPolyEnt*>(Map->FindById(id)); }
    double Area(int32_t id) const { return Map->ObjectArea(Polygon(id)); }
    void Select(std::initializer_list<int32_t> ids) {
        Map->ClearSelection();
        for (int32_t id : ids) Map->FindById(id)->SetSelected(true);
        Form->SelectionChanged(nullptr);
    }
    QWidget* MapControl() const { return Form->FMapControl; }
    QPoint ScreenOf(TPt p) const {
        const TScreenPt s = Form->FViewport->MapToScreen(p);
        return QPoint(int(std::lround(s.X)), int(std::lround(s.Y)));
    }
    template <class F> void Answer(std::function<int(F&)> answer) {
        QueueModalAnswer([this, answer](QDialog& d) {
            auto* f = dynamic_cast<F*>(&d);
            EXPECT_NE(f, nullptr) << d.windowTitle().toStdString();
            ++Shown;
            return f ? answer(*f) : int(mrCancel);
        });
    }
    static std::string NewArea(TAreaFitForm& f, int row) {
        return f.Grid->Model()->Cell(row, TAreaFitForm::colNewArea);
    }

    // The command up to its dialog, which leaves for the pick with a value typed.
    void Begin(TDialogPick pick) {
        switch (pick) {
        case dpParallel:
            Answer<TParallelForm>([this](TParallelForm& f) {
                BaseCaption = f.lblBase->text().toStdString();
                f.edDist->setText("5");
                f.btnPickPoint->click();
                return int(mrCancel);
            });
            Select({Small});
            Trigger("acParallel");
            QTest::mouseClick(MapControl(), Qt::LeftButton, {}, ScreenOf({43, 0}));
            QTest::keyClick(MapControl(), Qt::Key_Return);
            break;
        case dpSquaring:
            Answer<TPolyOrthoForm>([](TPolyOrthoForm& f) {
                f.btnFixed->click();
                return int(mrPickFixedPoints);
            });
            Select({Skewed});
            Trigger("acPolyOrtho");
            break;
        case dpAreaFit:
            Answer<TAreaFitForm>([](TAreaFitForm& f) {
                f.Grid->Model()->setData(f.Grid->Model()->index(1, TAreaFitForm::colNewArea), "150",
                                         Qt::EditRole);
                f.btnFixed->click();
                return int(mrPickFixedPoints);
            });
            Select({Skewed, Small, Large});
            Trigger("acToolAreaFit");
            break;
        }
    }
    // The dialog back: what was typed is still there, for the same objects, and OK writes it.
    void AnswerTheReturn(TDialogPick pick) {
        switch (pick) {
        case dpParallel:
            Answer<TParallelForm>([this](TParallelForm& f) {
                EXPECT_EQ(f.lblBase->text().toStdString(), BaseCaption);
                EXPECT_EQ(f.edDist->text().toStdString(), "5");
                EXPECT_TRUE(f.btnOK->isEnabled());
                f.btnOK->click();
                return int(mrOK);
            });
            break;
        case dpSquaring:
            Answer<TPolyOrthoForm>([](TPolyOrthoForm& f) {
                EXPECT_EQ(f.Grid->Model()->RowCount(), 1);
                EXPECT_TRUE(f.btnOK->isEnabled());
                f.btnOK->click();
                return int(mrOK);
            });
            break;
        case dpAreaFit:
            Answer<TAreaFitForm>([this](TAreaFitForm& f) {
                EXPECT_EQ(f.Grid->Model()->RowCount(), 3);
                EXPECT_EQ(NewArea(f, 0), FormatAreaValue(Area(Skewed)));
                EXPECT_EQ(NewArea(f, 1), "150");
                EXPECT_EQ(NewArea(f, 2), FormatAreaValue(300));
                EXPECT_TRUE(f.btnOK->isEnabled());
                f.btnOK->click();
                return int(mrOK);
            });
            break;
        }
    }

    void Arrive(TPickArrival arrival) {
        switch (arrival) {
        case paDelete:
            QTest::keyClick(MapControl(), Qt::Key_Delete);
            break;
        case paCut:
            QTest::keyClick(MapControl(), Qt::Key_X, Qt::ControlModifier);
            break;
        case paPaste:
            QTest::keyClick(MapControl(), Qt::Key_V, Qt::ControlModifier);
            break;
        case paUndo:
            QTest::keyClick(MapControl(), Qt::Key_Z, Qt::ControlModifier);
            break;
        case paRedo:
            QTest::keyClick(MapControl(), Qt::Key_Y, Qt::ControlModifier);
            break;
        case paDrop:
            DropFiles(Form.get(), {OtherMap});
            break;
        case paClose:
            EXPECT_FALSE(Form->close());
            break;
        case paToolButton: {
            QToolButton* button = nullptr;
            for (int i = 0; !button && Form->ToolbarByIndex(i); ++i)
                if (QAction* item = Form->ToolbarByIndex(i)->findChild<QAction*>("tbSelect"))
                    button = qobject_cast<QToolButton*>(Form->ToolbarByIndex(i)->widgetForAction(item));
            ASSERT_NE(button, nullptr);
            QTest::mouseClick(button, Qt::LeftButton);
            break;
        }
        case paEnter:
            QTest::keyClick(MapControl(), Qt::Key_Return);
            break;
        case paKeypadEnter:
            QTest::keyClick(MapControl(), Qt::Key_Enter, Qt::KeypadModifier);
            break;
        case paRightButton:
            QTest::mouseClick(MapControl(), Qt::RightButton, {}, ScreenOf({30, 30}));
            break;
        case paEsc:
            QTest::keyClick(MapControl(), Qt::Key_Escape);
            break;
        }
    }

    std::vector<std::string> Captions(const TSnapshotStack& stack) const {
        std::vector<std::string> c;
        for (const auto& s : stack) c.push_back(s->Caption);
        return c;
    }
    TIdArray Ids() const {
        TIdArray ids;
        for (const auto& o : Map->Objects) ids.push_back(o->Id);
        return ids;
    }

    bool WindowPlaces = true;
    TMapDoc* Map = nullptr;
    int32_t Skewed = 0, Small = 0, Large = 0;
    std::string OtherMap, BaseCaption;
    int Shown = 0;
};

// An object gone when the dialog comes back, as by a command that would still slip in: the dialog
// takes what the map holds then.
TEST_F(MainDialogComesBackTest, EveryPolygonKeepsItsOwnTypedAreaWhenOneBeforeItIsGone) {
    Begin(dpAreaFit);
    ASSERT_TRUE(Form->DialogPicking());
    Map->RemoveObject(Polygon(Skewed));
    Answer<TAreaFitForm>([](TAreaFitForm& f) {
        EXPECT_EQ(f.Grid->Model()->RowCount(), 2);
        EXPECT_EQ(NewArea(f, 0), "150");
        EXPECT_EQ(NewArea(f, 1), FormatAreaValue(300));
        f.btnOK->click();
        return int(mrOK);
    });
    QTest::keyClick(MapControl(), Qt::Key_Return);
    ASSERT_EQ(Shown, 2);
    EXPECT_NEAR(Area(Small), 150, 1e-6);
    EXPECT_NEAR(Area(Large), 300, 1e-9);
}

TEST_F(MainDialogComesBackTest, AParallelWhoseBaseObjectIsGoneRunsBetweenTheBaseEnds) {
    Begin(dpParallel);
    ASSERT_TRUE(Form->DialogPicking());
    Map->RemoveObject(Polygon(Small));
    Answer<TParallelForm>([](TParallelForm& f) {
        EXPECT_EQ(f.lblBase->text().toStdString().rfind("Két pont között: ", 0), 0u);
        EXPECT_FALSE(f.rgScope->isEnabled());
        EXPECT_EQ(f.edDist->text().toStdString(), "5");
        // No line layer on this map: the base's ends get their parallel points.
        f.chkPointsOnly->setChecked(true);
        EXPECT_EQ(f.PointLayer(), 1);
        f.btnOK->click();
        return int(mrOK);
    });
    QTest::keyClick(MapControl(), Qt::Key_Return);
    ASSERT_EQ(Shown, 2);
    EXPECT_EQ(Map->UndoCaption(), "Párhuzamos pontok");
    std::vector<TPt> made;
    for (const TMapObject* o : Map->SelectedObjects())
        if (const auto* p = dynamic_cast<const TMapPoint*>(o)) made.push_back({p->X, p->Y});
    ASSERT_EQ(made.size(), 2u);
    EXPECT_NEAR(PtDist(made[0], {40, 5}), 0, 1e-9);
    EXPECT_NEAR(PtDist(made[1], {50, 5}), 0, 1e-9);
}

class MainDialogPickTest : public MainDialogComesBackTest,
                           public ::testing::WithParamInterface<TDialogPickCase> {};

TEST_P(MainDialogPickTest, OnlyThePicksOwnInputReachesTheMapAndTheDialogComesBackWithItsValues) {
    const TDialogPick pick = std::get<0>(GetParam());
    const TPickArrival arrival = std::get<1>(GetParam());
    Begin(pick);
    ASSERT_EQ(Shown, 1);
    ASSERT_TRUE(Form->DialogPicking());
    ASSERT_GT(Map->SelectedCount(), 0); // what Delete and Ctrl+X would take
    const int32_t tool = Form->FTools->Tool;
    const TIdArray ids = Ids();
    const auto undo = Captions(Map->UndoStack), redo = Captions(Map->RedoStack);
    const double skewed = Area(Skewed), large = Area(Large);

    AnswerTheReturn(pick);
    Arrive(arrival);
    if (!EndsThePick(arrival)) {
        // Refused: the map, its steps, the maps open and the tool are as they were, and the pick
        // still waits.
        EXPECT_EQ(Ids(), ids);
        EXPECT_EQ(Captions(Map->UndoStack), undo);
        EXPECT_EQ(Captions(Map->RedoStack), redo);
        ASSERT_EQ(Form->FMaps.size(), 1u);
        EXPECT_EQ(Form->FActiveMap, Map);
        EXPECT_TRUE(Form->isVisible());
        EXPECT_EQ(Form->FTools->Tool, tool);
        EXPECT_TRUE(Form->DialogPicking());
        EXPECT_EQ(Shown, 1);
        if (arrival == paDrop) {
            EXPECT_EQ(Form->StatusPanelText(3),
                      "A térképi mérés még tart: fájl most nem nyitható meg, a mérés után húzza rá újra.");
        }
        if (arrival == paClose) {
            EXPECT_EQ(Form->StatusPanelText(3),
                      "A térképi mérés még tart: az ablak a mérés után zárható be.");
        }
        QTest::keyClick(MapControl(), Qt::Key_Return);
    }
    ASSERT_EQ(Shown, 2);
    EXPECT_FALSE(Form->DialogPicking());
    EXPECT_EQ(Form->FTools->Tool, tool);
    EXPECT_EQ(PendingModalAnswers(), 0);

    // OK did the dialog's work, one step over the earlier ones, and nothing else.
    std::vector<std::string> after = undo;
    switch (pick) {
    case dpParallel: {
        after.push_back("Párhuzamos");
        ASSERT_EQ(Map->Objects.size(), ids.size() + 3); // a line and its two new points
        const auto* line = dynamic_cast<const TPolyEnt*>(Map->Objects.back().get());
        ASSERT_NE(line, nullptr);
        const TPtArray at = Map->RingCoords(line, 0);
        ASSERT_EQ(at.size(), 2u);
        EXPECT_NEAR(PtDist(at[0], {40, 5}), 0, 1e-9);
        EXPECT_NEAR(PtDist(at[1], {50, 5}), 0, 1e-9);
        break;
    }
    case dpSquaring: {
        after.push_back("Poligon, vonallánc merőlegesítés");
        const TPtArray r = Map->RingCoords(Polygon(Skewed), 0);
        for (size_t i = 0; i < 4; ++i) {
            const TPt u = r[i] - r[(i + 3) % 4], v = r[(i + 1) % 4] - r[i];
            EXPECT_LT(std::fabs(Dot(u, v)) / (PtLen(u) * PtLen(v)), 1e-9) << i;
        }
        break;
    }
    case dpAreaFit:
        after.push_back("Területre állás");
        EXPECT_NEAR(Area(Skewed), skewed, 1e-9);
        EXPECT_NEAR(Area(Small), 150, 1e-6);
        EXPECT_NEAR(Area(Large), large, 1e-9);
        break;
    }
    EXPECT_EQ(Captions(Map->UndoStack), after);

    // The pick over, the window takes commands and files again.
    DropFiles(Form.get(), {OtherMap});
    EXPECT_EQ(Form->FMaps.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(EveryPickAndArrival, MainDialogPickTest,
                         ::testing::Combine(::testing::Values(dpParallel, dpSquaring, dpAreaFit),
                                            ::testing::Values(paDelete, paCut, paPaste, paUndo, paRedo,
                                                              paDrop, paClose, paToolButton, paEnter,
                                                              paKeypadEnter, paRightButton, paEsc)),
                         [](const ::testing::TestParamInfo<TDialogPickCase>& info) {
                             return std::string(DialogPickNames[std::get<0>(info.param)]) + "_" +
                                    PickArrivalNames[std::get<1>(info.param)];
                         });
} // namespace
