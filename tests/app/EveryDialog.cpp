/*
 * Opens the program's windows one at a time in a real main window, driven by a table whose entries
 * name a map and a function that brings the window up. RunDialogCaseToEnd prepares settings,
 * hooks, main form and map, calls the entry's Open with a TDialogRun, and returns the captions of
 * the windows visited. A modal dialog blocks the call that opens it, so its visit is queued with
 * Meet before the command; a modeless window is opened first and then visited with MeetShown. Both
 * ways end in VisitShown, which calls the visitor. Unexpected modal dialogs are rejected by a
 * timer, and queued answers left unused fail the case.
 */
#include "app/EveryDialog.h"

#include "app/QueuedAnswers.h"
#include "app/fLineTypeEdit.h"
#include "app/fMain.h"
#include "app/fRecover.h"
#include "app/fRules.h"
#include "app/fSymbolImport.h"
#include "app/fWebMapEdit.h"
#include "construct/fCodePick.h"
#include "construct/fPairEdit.h"
#include "construct/fSymbol.h"
#include "construct/uBaseline.h"
#include "data/fExprEdit.h"
#include "edit/fTextEdit.h"
#include "edit/uEditTools.h"
#include "eing/SubparcelDoc.h"
#include "eing/dat/fDatChange.h"
#include "eing/fEoiFromBuilding.h"
#include "exchange/dxf/fDesignDxf.h"
#include "model/uAppPaths.h"
#include "model/uFiles.h"
#include "model/uMapDoc.h"
#include "model/uModel.h"
#include "parcel/AdminDoc.h"
#include "parcel/fBecsloPick.h"
#include "platform/uAppSettings.h"
#include "render/fSymbolPick.h"
#include "reports/fAreaRight.h"
#include "support/FloorPlan.h"
#include "support/TestQtApp.h"
#include "support/TestSettingsFolder.h"
#include "ui/fPointCode.h"
#include "ui/uComboWidth.h"
#include "ui/uDesignedSize.h"
#include "ui/uDialogs.h"
#include "ui/uWindowPos.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTabWidget>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace {

// Two steps up from the fixtures folder must give the root that holds resources, examples and
// tests: the cases add "tests/fixtures/..." to it again.
const fs::path SourceRoot = fs::path(VELM_TEST_FIXTURES_DIR) / ".." / "..";

// Work started while one round of events is handled, such as a layout after a show, can finish in
// the next. The number of rounds is fixed, so a window that keeps posting events cannot hold the
// test here for ever.
void Settle() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

std::string Caption(const QWidget& w) {
    return w.windowTitle().toStdString();
}

// The map's objects of the kinds on the layers (an empty list: any), in map order, at most count.
TEditObjList Objects(TMapDoc& map, std::vector<TObjKind> kinds, std::vector<int32_t> layers = {},
                     size_t count = SIZE_MAX) {
    // The pointers are borrowed from the map and hold only while it keeps the objects. Too few
    // matches is no error here: the list is just shorter, so a caller that takes front() relies on
    // the sample map having such an object.
    TEditObjList r;
    for (const auto& o : map.Objects) {
        // Checked before the push, so a count of 1 gives one object and a count of 0 gives none.
        if (r.size() >= count) break;
        const bool kindFits =
            kinds.empty() || std::find(kinds.begin(), kinds.end(), o->GetKind()) != kinds.end();
        const bool layerFits =
            layers.empty() || std::find(layers.begin(), layers.end(), o->Layer) != layers.end();
        if (kindFits && layerFits) r.push_back(o.get());
    }
    return r;
}

} // namespace

// Without an object name the class name stands in, so two unnamed push buttons both read as
// QPushButton and cannot be told apart.
std::string NameOf(const QObject* o) {
    return o->objectName().isEmpty() ? o->metaObject()->className() : o->objectName().toStdString();
}

// Records the buttons pressed in one window, in order. Only buttons that exist now are watched;
// one created later goes unnoticed. The search descends through all children, including dialogs
// parented to this window, so the window() test drops buttons that sit in another window. The
// pressed signal also comes from a click() made in code. The handlers hold this object's address,
// so it has to stay in place while connected.
TPressed::TPressed(QWidget& window) {
    for (QAbstractButton* b : window.findChildren<QAbstractButton*>())
        if (b->window() == &window)
            Connections.push_back(
                QObject::connect(b, &QAbstractButton::pressed, [this, b] { Names.push_back(NameOf(b)); }));
}

// The connections have no receiver object that would end them, so they are cut by hand. Otherwise
// a press after this recorder is gone would write to a dead list. A connection whose button was
// already destroyed is simply no longer there to cut.
TPressed::~TPressed() {
    for (const auto& c : Connections) QObject::disconnect(c);
}

// The window gets its layout events before the visitor sees it. Its caption is noted before the
// visit, so a window counts as met whatever the visitor then finds or does. Visiting is a counter
// and not a flag: if a visit leads to a second visited window, the end of the inner one leaves it
// at 1, and the outer visit stays protected from CloseStrayWindows.
void TDialogRun::VisitShown(QWidget& window) {
    Settle();
    Met.push_back(Caption(window));
    ++Visiting;
    Visit(window);
    --Visiting;
}

// Called by the runner's timer, which also ticks inside the event loop of a modal dialog. During a
// visit it does nothing, so dialogs opened by the visitor itself stay up.
void TDialogRun::CloseStrayWindows() {
    if (Visiting > 0) return;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible() && d->isModal()) {
            // A message box adds its text to the caption, since the text is what tells why the
            // case got stuck. The note is made before reject(), while the dialog is surely still
            // there.
            Stray.push_back(Caption(*d) + (qobject_cast<QMessageBox*>(d)
                                               ? ": " + qobject_cast<QMessageBox*>(d)->text().toStdString()
                                               : std::string()));
            d->reject();
        }
}

// Queues the visit of the next modal dialog and returns at once; the visit runs later, inside the
// command that opens the dialog. So this has to come before that command. The value returned by
// the handler is the answer the command receives.
void TDialogRun::Meet() {
    QueueModalAnswer([this](QDialog& d) {
        // A message box in its place: the case did not reach its window.
        if (auto* box = qobject_cast<QMessageBox*>(&d)) {
            ADD_FAILURE() << "instead of the window: " << box->text().toStdString();
            return int(mrCancel);
        }
        // Clears any result the dialog already carries, so that Accepted after the visit can only
        // come from something done since. The dialog is then shown without a blocking loop: the
        // visit runs between show() and hide().
        d.setResult(0);
        d.show();
        VisitShown(d);
        d.hide();
        // Without KeepAnswer the command is told cancel even if the visitor pressed OK, so looking
        // at a dialog does not carry out its operation. With it, an accepted dialog lets the
        // command go on to its end.
        return KeepAnswer && d.result() == QDialog::Accepted ? int(mrOK) : int(mrCancel);
    });
}

void TDialogRun::File(const std::string& path) {
    QueueFileAnswer(path);
}

// The actions are refreshed first because their enabled state may be older than the selection or
// map the case has just set. A disabled action ignores trigger() silently, hence the explicit
// check, which names the action. A failed assertion leaves only this function; the case that
// called it goes on.
void TDialogRun::Trigger(const char* action) {
    Form.UpdateAllActions();
    QAction* a = Form.Action(action);
    ASSERT_NE(a, nullptr) << action;
    ASSERT_TRUE(a->isEnabled()) << action;
    a->trigger();
}

// Counterpart of Meet for windows that do not block: the command has already returned and the
// window is open. It is looked up by its object name among the visible top-level windows, and if
// several match, the last one is taken.
void TDialogRun::MeetShown(const char* name) {
    Settle();
    QPointer<QWidget> found;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == name) found = w;
    ASSERT_NE(found, nullptr) << name;
    VisitShown(*found);
    // The visit may have closed it, and a window that deletes itself on close is gone then.
    if (found) found->close();
    Settle();
}

// Ownership passes to the form, so the plain pointer is taken before the move empties the smart
// one. From here on Map() means the new map: a case that still needs the earlier one must take its
// address before this call, as the symbol import case does.
TMapDoc& TDialogRun::Open(std::unique_ptr<TMapDoc> map) {
    TMapDoc* m = map.get();
    Form.RegisterOpenedMap(std::move(map));
    Form.SetActiveMap(m);
    return *m;
}

// There must be an active map, as nothing is checked here. The runner registers one before it
// calls a case's Open.
TMapDoc& TDialogRun::Map() const {
    return *Form.FActiveMap;
}

// The flags are set on the objects themselves, past the form, so the form is told once when the
// new selection is complete. An empty list just clears the selection.
void TDialogRun::Select(const std::vector<TMapObject*>& objects) {
    Map().ClearSelection();
    for (TMapObject* o : objects) o->SetSelected(true);
    Form.SelectionChanged(nullptr);
}

// With no function to run afterwards, dialogs are always answered with cancel, so this is the form
// for visits that only look at a window.
std::vector<std::string> RunDialogCase(const TDialogCase& c, const TWindowVisit& visit,
                                       std::vector<TWindowBounds>* places) {
    return RunDialogCaseToEnd(c, visit, {}, places);
}

// Runs one case from a fresh main window to its closing. If after is given, a dialog the visitor
// accepts is passed on as accepted, and after is called once the command is done and its events
// are handled, with the map still open. Places, if given, work in both directions: they are put in
// before the main window is shown and replaced by the stored ones at the end, so a second run with
// the same vector starts where the first one stopped.
std::vector<std::string> RunDialogCaseToEnd(const TDialogCase& c, const TWindowVisit& visit,
                                            const std::function<void(TDialogRun&)>& after,
                                            std::vector<TWindowBounds>* places) {
    EnsureTestApplication();
    // An answer left over from an earlier test would be given to this case's first dialog.
    ClearModalAnswers();
    // Declared outside the block of the main window, so the folder outlives the form and the map
    // opened from it.
    TestSettingsFolder folder;
    for (const char* data : {"sablonok", "szkriptek", "data"})
        fs::copy(SourceRoot / "resources" / data, folder.ProgramDir() / data, fs::copy_options::recursive);
    // Both calls get empty parameters, so the arguments the test program was started with do not
    // decide how windows are placed.
    SetCommandLineParams({});
    InitWindowPosEnabled({});
    // The three hooks are in place before the main window is created and are removed in reverse
    // order once it is gone, so they cover its whole life.
    InstallWindowWatcher();
    InstallComboWidthHook();
    InstallTextFit();
    std::vector<std::string> met;
    {
        auto form = std::make_unique<TMainForm>();
        if (places) AppSettings.WindowBounds = *places;
        form->show();
        Settle();
        TDialogRun run(*form, visit);
        run.KeepAnswer = static_cast<bool>(after);
        // A window on the way that no step answers would wait for a user: it is closed.
        QTimer stray;
        // The handler refers to run, and the timer is declared after it, so it is destroyed first
        // and cannot tick on a dead object.
        QObject::connect(&stray, &QTimer::timeout, [&run] { run.CloseStrayWindows(); });
        stray.start(20);
        std::unique_ptr<TMapDoc> map;
        // The condominium map is made new from its template, while the other kinds are loaded from
        // a sample file. Any kind other than cmCondo and cmEing gets minta.velm.
        if (c.Map == cmCondo) {
            TTemplate condo;
            condo.LoadFromFile((folder.ProgramDir() / "sablonok" / "tarsashaz.velms").string());
            map = std::make_unique<TMapDoc>();
            map->NewFromTemplate(&condo);
            map->Name = "Társasház";
        } else {
            const char* sample = c.Map == cmEing ? "eing_minta.velm" : "minta.velm";
            // The map is opened from a copy in the test's own folder, so a case may save it or
            // write beside it without touching the examples. The TIN import case does so with its
            // mesh file.
            const fs::path copy = folder.Dir.Path / sample;
            fs::copy_file(SourceRoot / "examples" / sample, copy);
            map = form->LoadMapFile(copy.string());
        }
        // An expectation and not an assertion: the function returns a value, and the clean-up
        // below has to run even when the map could not be loaded.
        EXPECT_NE(map, nullptr) << c.Caption;
        if (map) {
            form->RegisterOpenedMap(std::move(map));
            c.Open(run);
            Settle();
            if (after) after(run);
            // Stray dialogs are reported only when no window was met, since then they are the
            // likely reason. A message box that follows a visited dialog is closed without failing
            // the case. The missing window itself is reported at the very end, after the clean-up.
            met = run.Met;
            if (met.empty())
                for (const std::string& w : run.Stray) ADD_FAILURE() << c.Caption << ": on the way: " << w;
        }
        // A count of 1 here typically means that Meet was called but the command returned without
        // opening a dialog. The leftovers are then dropped, so they cannot answer something that
        // pops up while the windows close, nor reach the next case.
        EXPECT_EQ(PendingModalAnswers(), 0) << c.Caption;
        ClearModalAnswers();
        // Some cases leave a modeless window open, such as the coordinate list behind its import
        // dialog. These are closed while the main window still exists.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != form.get() && w->isVisible()) w->close();
        Settle();
        // What the program's close stores of the main window (its normal place when maximised), and
        // its hiding as it closes.
        if (places) {
            StoreAllWindowBounds();
            form->hide();
        }
    }
    // The main window stored its place as it went.
    if (places) *places = AppSettings.WindowBounds;
    RemoveTextFit();
    RemoveComboWidthHook();
    RemoveWindowWatcher();
    // Both are globals that outlast this function, so the list of windows and the switch are put
    // back for the next test.
    TrackedForms.clear();
    WindowPosEnabled = true;
    EXPECT_FALSE(met.empty()) << c.Caption << ": the window never came";
    return met;
}

// ---- the table

namespace {

// The first side of the first polygon on the layer, as the baseline tools pick it.
TBaseline FirstSide(TMapDoc& map, int32_t layer) {
    // The ring holds point ids, so its first two entries are looked up in the map to get the
    // coordinates. The loop runs at most once: with no polygon on the layer, or when a corner is
    // not a map point, the result is a default baseline and no failure is raised here. The
    // polygon's outer ring needs at least two entries.
    TBaseline b;
    for (TMapObject* o : Objects(map, {okPolygon}, {layer}, 1)) {
        auto* poly = static_cast<TPolyEnt*>(o);
        const TMapPoint* a = dynamic_cast<const TMapPoint*>(map.FindById(poly->Rings[0][0]));
        const TMapPoint* c = dynamic_cast<const TMapPoint*>(map.FindById(poly->Rings[0][1]));
        if (!a || !c) continue;
        b.A = {a->X, a->Y};
        b.B = {c->X, c->Y};
        b.PointIdA = a->Id;
        b.PointIdB = c->Id;
        b.Obj = poly;
    }
    return b;
}

// A baseline tool's dialog, on the first side of the sample map's first parcel (layer 11).
void Baseline(TDialogRun& r, int tool) {
    // Every baseline tool gets its baseline through the same call, so the tool selected just
    // before it is what decides which dialog comes: 12 and 13 differ in nothing else here.
    r.Form.SelectTool(tool);
    r.Form.BaselinePicked(FirstSide(r.Map(), 11));
}

// A command of a shown window, clicked as a user clicks it.
void Click(const char* window, const char* button) {
    // If the button opens a modal dialog, click() returns only after that dialog is answered, so
    // Meet has to be queued earlier. The function returns right after the click because the click
    // may close windows that are still in the list being walked.
    Settle();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == window)
            if (auto* b = w->findChild<QAbstractButton*>(button)) {
                b->click();
                return;
            }
    ADD_FAILURE() << window << ": " << button;
}

// A square polygon of side a at (x, y) on the layer, with its corner points on pointLayer.
TPolyEnt* Square(TMapDoc& map, double x, double y, double a, int32_t layer, int32_t pointLayer) {
    // The corners are given counter-clockwise, starting at (x, y) for a positive side. The
    // boundary case below takes the first entry of the ring as that corner.
    return AddPlanPolygon(map, layer, {{x, y}, {x + a, y}, {x + a, y + a}, {x, y + a}}, pointLayer);
}

// A surface on the sample map's points, made as the TIN command makes it (its dialog confirmed).
TEditObjList SampleTin(TDialogRun& r) {
    // Points get the heights 100, 101, 102, 103, 104 and then 100 again, so the surface is not
    // flat and has something for contours and volumes to work on. Points that had a height lose
    // it.
    int i = 0;
    for (const auto& o : r.Map().Objects)
        if (auto* p = dynamic_cast<TMapPoint*>(o.get())) {
            p->Z = 100 + (i++ % 5);
            p->HasZ = true;
        }
    // This answer belongs to the dialog that CreateTins opens. Callers therefore call Meet only
    // after this function has returned; queued earlier, the visit would meet the creation dialog
    // in place of their own.
    QueueModalAnswer(mrOK);
    r.Form.CreateTins(Objects(r.Map(), {okPolygon}, {11}, 1));
    return Objects(r.Map(), {okTin}, {}, 1);
}

// The dialog of a baseline tool on the sample map.
TDialogCase BaselineTool(const char* caption, int tool) {
    return {caption, cmMinta, [tool](TDialogRun& r) {
                r.Meet();
                Baseline(r, tool);
            }};
}

// A dialog that a command of the main window opens.
TDialogCase Command(const char* caption, TCaseMap map, const char* action,
                    const char* enterPresses = "btnOK") {
    // The function stored in the case outlives this call and keeps only the pointer to the
    // action's name, so the name must be a string literal or live as long as the table.
    return {caption, map,
            [action](TDialogRun& r) {
                r.Meet();
                r.Trigger(action);
            },
            enterPresses};
}

// An overlay operation's dialog on everything of the sample map selected; its preview text changes
// with the way the result is written.
TDialogCase Overlay(const char* caption, const char* action,
                    std::vector<std::string> grows = {"rbTarget", "rbInPlace"}) {
    // Everything is selected before the visit is queued, so the queued visit is left for the
    // overlay's own dialog, and the selection is there when Trigger checks that the action is
    // enabled.
    return {caption,
            cmMinta,
            [action](TDialogRun& r) {
                r.Trigger("acSelectAll");
                r.Meet();
                r.Trigger(action);
            },
            "btnOK",
            {},
            std::move(grows)};
}

// The case with the controls that make its window grow.
TDialogCase Growing(TDialogCase c, std::vector<std::string> grows) {
    // Replaces the list the case came with; it does not add to it.
    c.Grows = std::move(grows);
    return c;
}

// A tool window (no modal one) that a command of the main window shows, by its object name.
TDialogCase Tool(const char* caption, TCaseMap map, const char* action, const char* window,
                 const char* enterPresses = "", std::vector<std::string> ownEnter = {}) {
    // The order is the reverse of Command: the action returns with its window open, and only then
    // is there something to look up.
    return {caption, map,
            [action, window](TDialogRun& r) {
                r.Trigger(action);
                r.MeetShown(window);
            },
            enterPresses, std::move(ownEnter)};
}

} // namespace

// The table is built once, on the first call, and the reference stays valid until the program
// ends. Building it opens nothing: the functions inside run only when a case is run, each with its
// own main window and map, so cases do not depend on their order.
const std::vector<TDialogCase>& EveryDialog() {
    static const std::vector<TDialogCase> cases = {
        // ---- files, maps and templates
        Command("Új térkép", cmMinta, "acNew"),
        Command("Új térkép a jelenlegiből", cmMinta, "acNewFromMap"),
        {"Előzmények", cmMinta,
         [](TDialogRun& r) {
             // The loaded file is put on the list first, so the history has an entry to show.
             AddRecentFile(r.Map().FileName);
             r.Meet();
             r.Trigger("acRecentFiles");
         }},
        Command("Térkép adatai", cmMinta, "acMapData"),
        Command("Térkép frissítése sablonból", cmMinta, "acUpdateTemplate"),
        {"DXF import", cmMinta,
         [](TDialogRun& r) {
             // Two answers are prepared before the command: the path for the file dialog, then the
             // visit of the import dialog that follows it.
             r.File((SourceRoot / "tests/fixtures/exchange/dxf/every_kind.dxf").string());
             r.Meet();
             r.Trigger("acOpen");
         }},
        // ---- layers, tables and styles
        Command("Rétegek és stílusok", cmMinta, "acLayers", "BtnOK"),
        {"Megjelenési szabályok", cmMinta,
         [](TDialogRun& r) {
             r.Meet();
             std::vector<std::string> none;
             ShowRulesDialog(&r.Form, r.Map().Template.get(), *r.Map().Template->LayerByNo(11), none, none,
                             none);
         }},
        {"Vonaltípus", cmMinta,
         [](TDialogRun& r) {
             r.Meet();
             // The dialog is given a copy, so the template's own line type is not the object being
             // edited.
             TLineType lineType = *r.Map().Template->LineTypes.front();
             EditLineType(r.Map().Template.get(), lineType);
         }},
        Command("Adattáblák és kódlisták", cmMinta, "acTables"),
        {"Pontkód", cmEing,
         [](TDialogRun& r) {
             r.Meet();
             std::string code;
             PickPointCode(*r.Map().Template, "", code);
         }},
        {"Kódválasztás", cmEing,
         [](TDialogRun& r) {
             r.Meet();
             std::string code;
             PickCode("Kód", r.Map().Template->CodeLists.front().get(), code);
         }},
        {"Jelkulcs választása", cmMinta,
         [](TDialogRun& r) {
             r.Meet();
             std::string id;
             PickSymbol(r.Map().Template.get(), "", "(nincs)", false, "", id);
         }},
        Command("Jelkulcs szerkesztő", cmMinta, "acSymbolEditor"),
        Command("Rajztípusok", cmEing, "acEditViews"),
        Command("FKR-ek", cmMinta, "acUcsManager"),
        // ---- data, search and lists
        Tool("Táblázatos szerkesztés", cmMinta, "acTableGrid", "TableGridForm"),
        Tool("Keresés", cmMinta, "acSearch", "SearchForm"),
        Tool("Kijelölés kifejezéssel", cmMinta, "acSelectExpr", "SelectExprForm"),
        Tool("Koordináta-jegyzék", cmMinta, "acCoordList", "CoordListForm"),
        {"Koordináta-jegyzék import", cmMinta,
         [](TDialogRun& r) {
             // The list window has to be open before its import button can be clicked. The click
             // comes last because it runs through the file dialog and the import dialog before it
             // returns.
             r.Trigger("acCoordList");
             r.File((SourceRoot / "tests/fixtures/exchange/pointlists/utf8.koo").string());
             r.Meet();
             Click("CoordListForm", "btnImport");
         }},
        Command("Pont kézi bevitele", cmMinta, "acPointInput", "btnAdd"),
        Tool("Ellenőrzés", cmEing, "acCheck", "CheckForm"),
        Command("Ellenőrzési szabályok", cmEing, "acCheckRules"),
        {"Kifejezés", cmEing,
         [](TDialogRun& r) {
             r.Meet();
             std::string expression;
             EditCheckExpr(&r.Form, &r.Map(), "", expression);
         }},
        Command("Területszámítás", cmEing, "acAreaCalc", ""),
        Command("Statisztika", cmMinta, "acStatistics"),
        Command("Ellenőrző mérés", cmMinta, "acControlSurvey", "btnCompute"),
        // ---- printing and forms
        Tool("Nyomtatás", cmMinta, "acPrint", "PrintAreaForm"),
        {"Csatlakozó nyomtatási terület", cmMinta,
         [](TDialogRun& r) {
             r.Trigger("acPrint");
             r.Meet();
             Click("PrintAreaForm", "btnAdjacent");
         },
         ""},
        {"Rajzlap", cmMinta,
         [](TDialogRun& r) {
             r.Trigger("acPrint");
             r.Meet();
             Click("PrintAreaForm", "btnSheet");
         }},
        Command("Nyomtatványok", cmMinta, "acForms"),
        // ---- settings, help and tools
        Command("Beállítások", cmMinta, "acSettings"),
        Command("Háttér térkép választása", cmMinta, "acWebMapPick"),
        Growing({"Webtérkép forrás", cmMinta,
                 [](TDialogRun& r) {
                     r.Meet();
                     TWebMapDef def;
                     EditWebMapDef(def, "Új forrás");
                 }},
                {"cbKind"}),
        Command("Névjegy", cmMinta, "acAbout"),
        {"Gyors parancs",
         cmMinta,
         [](TDialogRun& r) {
             r.Trigger("acQuickCmd");
             r.MeetShown("TQuickCmdForm");
         },
         "",
         {"edSearch"}},
        Growing(Tool("Szkriptek", cmMinta, "acScripts", "ScriptsForm"), {"btnEdit"}),
        Growing(Tool("Transzformáció", cmMinta, "acToolTransform", "TransformForm"), {"cbMethod"}),
        {"Illesztőpont", cmMinta,
         [](TDialogRun& r) {
             r.Meet();
             TXfPair pair;
             EditPair(&r.Form, "Illesztőpont", pair);
         }},
        {"Helyreállítás", cmMinta,
         [](TDialogRun& r) {
             r.Meet();
             TAutoSaveInfo info;
             info.path = r.Map().FileName;
             info.name = r.Map().Name;
             ShowRecoverDialog({info}, 0);
         }},
        // ---- drawing and labels on picked objects
        {"Pontmegírás", cmMinta,
         [](TDialogRun& r) {
             r.Meet();
             r.Form.PointLabelsPicked(Objects(r.Map(), {okPoint}));
         }},
        {"Jelkulcsozás", cmMinta,
         [](TDialogRun& r) {
             r.Meet();
             r.Form.SymbolizePicked(Objects(r.Map(), {okPoint}));
         }},
        {"Övezet", cmMinta,
         [](TDialogRun& r) {
             r.Meet();
             r.Form.ZoneObjectsPicked(Objects(r.Map(), {okPolyline}));
         }},
        {"Csoportos módosítás", cmMinta,
         [](TDialogRun& r) {
             r.Meet();
             r.Form.BatchEditPicked(Objects(r.Map(), {}));
         }},
        {"Terület megírás", cmMinta,
         [](TDialogRun& r) {
             r.Meet();
             r.Form.AreaLabelsPicked(Objects(r.Map(), {okPolygon}, {11}));
         }},
        {"Részletponttá alakítás", cmEing,
         [](TDialogRun& r) {
             r.Meet();
             r.Form.AdoptVerticesPicked(Objects(r.Map(), {okPolygon}, {8}));
         }},
        {"Felirat / címke formázása", cmMinta,
         [](TDialogRun& r) {
             r.Select(Objects(r.Map(), {okText}));
             r.Meet();
             r.Trigger("acFormatText");
         }},
        {"Felirat", cmMinta,
         [](TDialogRun& r) {
             r.Meet();
             TMapObject* text = Objects(r.Map(), {okText}, {}, 1).front();
             ShowTextEditDialog(r.Map(), *text, true, nullptr, nullptr, &r.Form);
         },
         ""},
        // ---- construction
        BaselineTool("Ortogonális mérés", 12),
        Growing({"Vetítés", cmMinta,
                 [](TDialogRun& r) {
                     // The points to project are the selection, so they are selected before the
                     // baseline is handed over.
                     r.Select(Objects(r.Map(), {okPoint}, {1}));
                     r.Meet();
                     Baseline(r, 14);
                 }},
                {"chkMove", "rgScope"}),
        BaselineTool("Osztás", 13),
        BaselineTool("Ív metszés", 16),
        BaselineTool("Párhuzamos", 17),
        BaselineTool("Távolság megírás", 20),
        {"Objektumok metszéspontjai", cmMinta,
         [](TDialogRun& r) {
             r.Select(Objects(r.Map(), {okPolygon}, {11}));
             r.Meet();
             r.Trigger("acIntersectObjects");
         }},
        {"Poligon merőlegesítés", cmMinta,
         [](TDialogRun& r) {
             r.Select(Objects(r.Map(), {okPolygon}, {20}, 1));
             r.Meet();
             r.Trigger("acPolyOrtho");
         }},
        {"Területre állás", cmMinta,
         [](TDialogRun& r) {
             r.Meet();
             r.Form.SelectTool(36);
             r.Form.FitObjectsPicked(Objects(r.Map(), {okPolygon}, {11}, 2));
         },
         ""},
        {"Vágás", cmMinta,
         [](TDialogRun& r) {
             r.Select(Objects(r.Map(), {okPolygon}, {11}));
             r.Meet();
             r.Trigger("acOvClip");
         }},
        Overlay("Konvex burok", "acOvHull", {"rbTarget"}),
        Overlay("Különbség", "acOvDifference"),
        Overlay("Összevonás", "acOvDissolve"),
        Overlay("Metszés", "acOvIntersection"),
        Overlay("Szimmetrikus differencia", "acOvSymDiff"),
        Overlay("Unió", "acOvUnion"),
        // Enter in the side length makes the next vertex (or ends the shape in an empty box).
        Tool("Derékszögű alakzat", cmMinta, "acToolOrthoShape", "OrthoShapeForm", "", {"edDist"}),
        // ---- parcels
        {"Területfelosztás vonallánccal", cmEing,
         [](TDialogRun& r) {
             r.Select(Objects(r.Map(), {okPolygon}, {20}, 1));
             r.Meet();
             r.Trigger("acToolAreaPolyCut");
         }},
        {"Területosztás", cmEing,
         [](TDialogRun& r) {
             r.Meet();
             r.Form.AreaDivisionCallback(Objects(r.Map(), {okPolygon}, {20}, 1).front());
         }},
        {"Egyesítés", cmEing,
         [](TDialogRun& r) {
             r.Meet();
             r.Form.AreaMergeCommand(Objects(r.Map(), {okPolygon}, {20}, 2));
         }},
        // ---- E-ING
        Command("Import összesítő", cmEing, "acGmlReport"),
        Command("Földmérési földkönyv", cmEing, "acCadastre", ""),
        Command("Szétosztás", cmEing, "acGmlDistribute", "btnRun"),
        Command("Tisztítás", cmEing, "acCleanup"),
        Command("Területkimutatás", cmEing, "acAreaReport", "btnClose"),
        {"Jog", cmEing,
         [](TDialogRun& r) {
             r.Meet();
             TAreaRight right;
             EditAreaRight(r.Map(), {}, right, true, {"1", "2"});
         }},
        {"Becslőjárás", cmEing,
         [](TDialogRun& r) {
             r.Meet();
             TAkSettlement picked;
             PickDistrict("Aba", 0, picked);
         }},
        Command("Övezetek felosztása", cmEing, "acVezjogSplit"),
        Command("Vezetékjog területkimutatás", cmEing, "acVezjogAreaReport", ""),
        Command("Tulajdonos lista", cmEing, "acVezjogOwners", ""),
        // ---- surfaces
        {"TIN létrehozása", cmMinta,
         [](TDialogRun& r) {
             r.Meet();
             r.Form.CreateTins(Objects(r.Map(), {okPolygon}, {11}, 1));
         }},
        {"TIN tisztítás", cmMinta,
         [](TDialogRun& r) {
             const TEditObjList tins = SampleTin(r);
             r.Meet();
             r.Form.SelectTool(68);
             r.Form.CleanTins(tins);
         }},
        {"Szintvonalrajz", cmMinta,
         [](TDialogRun& r) {
             const TEditObjList tins = SampleTin(r);
             r.Meet();
             r.Form.SelectTool(71);
             r.Form.CreateContoursForTins(tins);
         }},
        {"Térfogatszámítás", cmMinta,
         [](TDialogRun& r) {
             SampleTin(r);
             r.Meet();
             r.Trigger("acTinVolume");
         },
         ""},
        // ---- more construction and measuring windows
        {"Egyenesek metszése", cmMinta,
         [](TDialogRun& r) {
             r.Form.SelectTool(15);
             r.Form.StartLineIntersection(FirstSide(r.Map(), 11));
             r.MeetShown("LineIxForm");
         },
         ""},
        {"Mérés", cmMinta,
         [](TDialogRun& r) {
             r.Form.SelectTool(33);
             const TBaseline b = FirstSide(r.Map(), 11);
             // The tool's state is filled in directly in place of clicks on the map. The three
             // lists run in parallel, one entry for each measured point, so they must keep the
             // same length, here 2. The refresh afterwards brings up the window from this state.
             r.Form.FTools->MeasurePoints = {b.A, b.B};
             r.Form.FTools->MeasurePointNames = {"1", "2"};
             r.Form.FTools->MeasureOnPoint = {true, true};
             r.Form.RefreshMeasureWindows();
             r.MeetShown("MeasureInfoForm");
         },
         ""},
        {"Ortogonális adatok", cmMinta,
         [](TDialogRun& r) {
             r.Form.SelectTool(34);
             r.Form.FTools->OrthoDimActive = true;
             r.Form.FTools->OrthoDimBaseline = FirstSide(r.Map(), 11);
             r.Form.RefreshMeasureWindows();
             r.MeetShown("OrthoInfoForm");
         },
         ""},
        {"Oldalhossz megírás beállításai", cmMinta,
         [](TDialogRun& r) {
             r.Meet();
             r.Form.OrthoShapeDimSettings();
         }},
        {"Jelkulcs", cmMinta,
         [](TDialogRun& r) {
             r.Meet();
             auto* symbol = static_cast<TSymbolEnt*>(Objects(r.Map(), {okSymbol}, {}, 1).front());
             bool usePointSymbol = false;
             ShowSymbolForm(r.Map(), *symbol, nullptr, false, usePointSymbol, false, {}, {}, nullptr, nullptr,
                            nullptr, &r.Form);
         }},
        // ---- E-ING parcels on maps of their own
        {"Határrendezés", cmEing,
         [](TDialogRun& r) {
             // The sample's template is read while the sample is still the active map. After Open,
             // r.Map() would give the new one.
             auto own = std::make_unique<TMapDoc>();
             own->NewFromTemplate(r.Map().Template.get());
             TMapDoc& map = r.Open(std::move(own));
             TPolyEnt* a = Square(map, 0, 0, 30, 20, 6);
             TPolyEnt* b = Square(map, 30, 0, 30, 20, 6);
             a->SetAttrValue("HRSZ", "125");
             b->SetAttrValue("HRSZ", "126");
             auto line = std::make_unique<TPolyEnt>(okPolyline);
             line->Layer = 16;
             // A ring refers to points by id, so the end points must already be in the map; they
             // are borrowed from two small squares of side 2 at (28, 5) and (28, 25). The line
             // thus runs along x = 28, 2 to the left of the side at x = 30 that the two parcels
             // share.
             line->Rings.push_back(
                 {Square(map, 28, 5, 2, 20, 6)->Rings[0][0], Square(map, 28, 25, 2, 20, 6)->Rings[0][0]});
             TMapObject* l = map.AddObject(std::move(line));
             r.Meet();
             r.Form.ApplyBoundaryAdjust({a, b, l});
         }},
        {"Alrészlet kialakítása", cmEing,
         [](TDialogRun& r) {
             TSubparcelDoc d;
             d.Doc.Template->exportFormat = "eing";
             d.Rect(0, 0, 100, 50, 20, {{"HRSZ", "12"}, {"MUVEL_AG", "1100"}, {"GEOBJ_ID", "P12"}});
             TPolyEnt* patch = d.Patch(10, 10, 40, 40);
             // Only the ownership moves, not the map itself, so patch still points to a living
             // object when it is passed on below.
             r.Open(std::move(d.Owned));
             r.Meet();
             r.Form.SubparcelsPicked({patch});
         }},
        {"Szabvány alatti objektumok", cmEing,
         [](TDialogRun& r) {
             TSubparcelDoc d;
             d.Doc.Template->exportFormat = "eing";
             // Read as opposite corners, the parcel is 100 by 50, that is 5000, which matches its
             // JOGI_TERULET. The two subparcels split it at x = 50 into halves of 2500 and leave
             // no gap.
             d.Rect(0, 0, 100, 50, 20, {{"HRSZ", "5"}, {"JOGI_TERULET", "5000"}});
             d.Rect(0, 0, 50, 50, 21,
                    {{"HRSZ", "5"}, {"ALATORES", "a"}, {"OBJ_FELS", "BE01"}, {"MUVEL_AG", "1100"}});
             d.Rect(50, 0, 100, 50, 21,
                    {{"HRSZ", "5"}, {"ALATORES", "b"}, {"OBJ_FELS", "BE03"}, {"MUVEL_AG", "1100"}});
             r.Open(std::move(d.Owned));
             r.Meet();
             r.Trigger("acSubStandard");
         }},
        {"Közigazgatási határ változás", cmEing,
         [](TDialogRun& r) {
             TAdminDoc d;
             d.LegalParcel();
             d.Doc.Template->exportFormat = "eing";
             r.Open(std::move(d.Owned));
             r.Meet();
             r.Trigger("acAdminBoundary");
         }},
        {"EÖI kialakítása épületből", cmEing,
         [](TDialogRun& r) {
             r.Meet();
             // Starts empty and lives in the case's function, so a form handed over to it is
             // destroyed when the case returns, before the main window.
             std::unique_ptr<TEoiFromBuildingForm> form;
             TMapObjArray buildings;
             for (TMapObject* o : Objects(r.Map(), {okPolygon}, {8}, 1)) buildings.push_back(o);
             ShowEoiFromBuildingDialog(&r.Map(), buildings, form, 0);
         }},
        // ---- condominium
        Tool("Nyílászáró", cmCondo, "acCondoOpening", "OpeningForm", "btnPlace"),
        {"Lépcső", cmCondo,
         [](TDialogRun& r) {
             TPolyEnt* outline = Square(r.Map(), 0, 0, 6, r.Map().ActiveLayer, r.Map().ActiveLayer);
             // Start and end are written as "x y" and name the two lower corners of the 6 by 6
             // outline, so they have to change with the square.
             outline->SetAttrValue("LEPCSO_KEZDO", "0 0");
             outline->SetAttrValue("LEPCSO_VEG", "6 0");
             r.Meet();
             r.Form.SelectTool(55);
             r.Form.FTools->OnStairStart({outline});
         }},
        Command("Társasház listák", cmCondo, "acCondoLists", ""),
        Command("Új szint", cmCondo, "acCondoNewFloor"),
        {"TIN importálása", cmMinta,
         [](TDialogRun& r) {
             // A mesh of a single triangle, with nodes at a right angle, legs of 10 and heights
             // 100, 101 and 102. It is written beside the copied map, so it goes away with the
             // test folder.
             const fs::path file = fs::path(r.Map().FileName).parent_path() / "felulet.2dm";
             WriteAll(file, "MESH2D\nND 1 650000 240000 100\nND 2 650010 240000 101\nND 3 650000 240010 102\n"
                            "E3T 1 1 2 3 1\n");
             r.File(file.string());
             r.Meet();
             r.Trigger("acTinImport");
         }},
        {"3D nézet", cmMinta,
         [](TDialogRun& r) {
             SampleTin(r);
             r.Trigger("acView3D");
             r.MeetShown("View3DForm");
         },
         ""},
        // ---- exchange on maps of other templates
        {"Változások átvétele DAT-ból", cmEing,
         [](TDialogRun& r) {
             // Taken before the second map is handed to the form, so it surely means the sample
             // map. The form owns the second map from then on, and d is only a borrowed pointer to
             // it.
             TMapDoc& work = r.Map();
             TTemplate dat;
             dat.LoadFromFile((fs::path(ProgramFolder()) / "sablonok" / "dat.velms").string());
             auto datMap = std::make_unique<TMapDoc>();
             datMap->NewFromTemplate(&dat);
             datMap->Name = "DAT";
             TMapDoc* d = datMap.get();
             r.Form.AdoptMap(std::move(datMap));
             r.Meet();
             TDatChangePlan plan;
             TMapDoc* chosen = nullptr;
             ShowDatChangeDialog(&work, {d}, 0, plan, chosen);
         }},
        {"Tervezési alaptérkép – DXF", cmMinta,
         [](TDialogRun& r) {
             TTemplate design;
             design.LoadFromFile((fs::path(ProgramFolder()) / "sablonok" / "tervezesi.velms").string());
             auto map = std::make_unique<TMapDoc>();
             map->NewFromTemplate(&design);
             map->Name = "Tervezési";
             TMapDoc& d = r.Open(std::move(map));
             r.Meet();
             std::vector<TMapDoc*> fh, geod;
             ExecuteDesignDxfDialog(&r.Form, {&d}, fh, geod, false);
         }},
        {"Jelkulcs átvétele térképből", cmMinta,
         [](TDialogRun& r) {
             // The sample is the map to take symbols from, so its address is saved before Open
             // makes the empty target map the active one. Both stay open in the form, which keeps
             // the pointer valid during the dialog.
             TMapDoc* source = &r.Map();
             auto own = std::make_unique<TMapDoc>();
             own->NewFromTemplate(nullptr);
             own->Name = "Cél";
             r.Open(std::move(own));
             r.Meet();
             TMapDoc* chosen = nullptr;
             std::vector<std::string> ids;
             bool replace = false;
             RunSymbolImport(&r.Form, {source}, chosen, ids, replace);
         }},
    };
    return cases;
}
