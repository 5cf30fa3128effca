/*
 * Drives the main window's E-ING commands on small in-memory maps and checks what each leaves
 * behind: status text, message box, undo step and map data. Outside work such as dialogs, checks,
 * zone splitting and file writing goes through the callbacks in Form->Providers, which a test
 * fills before it runs the command. Answers to modal boxes are likewise queued beforehand, because
 * the command blocks until its box closes. Failure cases share one pattern: a callback changes the
 * map, then throws or returns false, and the test checks that the change and its undo step are
 * both gone.
 */
#include "app/MainEditFixture.h"

#include "exchange/gml/GmlTestKit.h"
#include "model/uChangeState.h"
#include "rightsofway/uVezjogReport.h"

#include <QMenu>
#include <QMessageBox>

#include <stdexcept>

namespace {

// The fixture's map, an E-ING map with tables beside it when a test needs GEOBJ_IDs, and
// stand-ins for the windows that other work builds.
class MainEingCmdsTest : public MainEditTest {
protected:
    void SetUp() override {
        MainEditTest::SetUp();
        // The E-ING and sketch menus are offered for E-ING maps.
        Map->Template->exportFormat = "eing28";
        // The export format is set after the base SetUp has run, so the map is activated once more
        // with the format in place.
        Form->SetActiveMap(Map);
    }
    // The raw pointer is taken before the move, since doc is empty afterwards. The document then
    // belongs to the form, and the result is usable only while the form keeps that map open.
    TMapDoc* OpenGmlMap() {
        auto doc = NewGmlDoc();
        doc->Name = "eing";
        TMapDoc* d = doc.get();
        Form->RegisterOpenedMap(std::move(doc));
        Form->SetActiveMap(d);
        return d;
    }
    // Unlike OpenGmlMap this does not activate the map itself; a test that depends on which map is
    // active calls SetActiveMap afterwards.
    TMapDoc* OpenDatMap(const std::string& name) {
        auto doc = std::make_unique<TMapDoc>();
        doc->NewFromTemplate(nullptr);
        doc->Template->exportFormat = "DAT";
        doc->Name = name;
        TMapDoc* d = doc.get();
        Form->RegisterOpenedMap(std::move(doc));
        return d;
    }
    // Answers the next box, keeping its window title and text.
    void AnswerTitled(std::string& title, std::string& text) {
        // Both strings are captured by reference, so they must outlive the box. The lambda returns
        // a value, which rules out ASSERT_NE, as that macro returns void; the if below keeps a
        // dialog of another kind from being dereferenced as null.
        QueueModalAnswer([&title, &text](QDialog& d) {
            auto* box = dynamic_cast<QMessageBox*>(&d);
            EXPECT_NE(box, nullptr);
            if (box) {
                title = box->windowTitle().toStdString();
                text = box->text().toStdString();
            }
            return int(mrOK);
        });
    }
    // The submenu is brought up to date by the parent menu's aboutToShow signal, so the signal is
    // emitted by hand instead of opening a menu on screen. Fetch the actions again after a change
    // to the type or the template, because the list and the check marks describe the moment of the
    // call.
    std::vector<QAction*> OpenChangeTypeMenu() {
        emit Form->mnuEing->aboutToShow();
        const QList<QAction*> items = Form->mnuChangeType->actions();
        return {items.begin(), items.end()};
    }
    // A modification that the undo step must take back.
    void Scribble(TMapDoc& m) { m.Meta.SetValue("scribble", "half done"); }
};

TEST_F(MainEingCmdsTest, ChangeTypeMenuListsSortedTypesChecksTheCurrentOneAndSetsIt) {
    // The types go in as b, a, c and must come out by name. Comparing raw UTF-8 bytes would not
    // do: Á starts with 0xC3 and would land after B and C, while the expected captions put
    // Átalakítás first.
    for (auto [id, name] : {std::pair{"b", "Beépítés"}, {"a", "Átalakítás"}, {"c", "Csere"}}) {
        auto ct = std::make_unique<TChangeTypeDef>();
        ct->id = id;
        ct->name = name;
        Map->Template->ChangeTypes.push_back(std::move(ct));
    }
    // An id that no change type has: the menu must fall back to checking the first item, Nincs
    // megadva.
    Map->SetMapData("changeType", "nincs-ilyen");
    int reruns = 0;
    Form->Providers.RerunCheck = [&](TMapDoc* m) { reruns += m == Map; };

    std::vector<QAction*> items = OpenChangeTypeMenu();
    EXPECT_TRUE(Form->mnuChangeType->isEnabled());
    ASSERT_EQ(items.size(), 4u);
    const char* captions[] = {"Nincs megadva", "Átalakítás", "Beépítés", "Csere"};
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(items[i]->text().toStdString(), captions[i]);
    EXPECT_TRUE(items[0]->isChecked());

    // Index 0 is Nincs megadva and index 1 is Átalakítás, so index 2 is Beépítés, whose id is b
    // although it was added first.
    items[2]->trigger();
    EXPECT_EQ(GetChangeType(*Map), "b");
    EXPECT_EQ(Map->UndoCaption(), "Változástípus");
    EXPECT_EQ(Status(), "Változástípus: Beépítés.");
    EXPECT_EQ(reruns, 1);

    // The checked type again: nothing changes.
    items = OpenChangeTypeMenu();
    ASSERT_TRUE(items[2]->isChecked());
    const size_t steps = Map->UndoStack.size();
    // Emptied so that the check below can tell a silent command from one that wrote its message
    // again.
    Form->ShowStatus("");
    items[2]->trigger();
    EXPECT_EQ(Map->UndoStack.size(), steps);
    EXPECT_EQ(Status(), "");
    EXPECT_EQ(reruns, 1);

    // A failure after the step goes back to it.
    Form->OnCommandStep = [this](const std::string&) {
        // The hook runs once the command has made its undo step, so this change falls inside the
        // step and has to vanish with it.
        Scribble(*Map);
        throw std::runtime_error("midway");
    };
    // The handler is called directly, with the menu item as its sender, so the exception reaches
    // EXPECT_THROW without travelling through a Qt signal.
    EXPECT_THROW(Form->MiSetChangeType(items[0]), std::runtime_error);
    EXPECT_EQ(GetChangeType(*Map), "b");
    EXPECT_EQ(Map->UndoStack.size(), steps);
    Form->OnCommandStep = nullptr;
    Form->MiSetChangeType(items[0]);
    EXPECT_EQ(GetChangeType(*Map), "");
    EXPECT_EQ(Status(), "Változástípus: nincs megadva.");

    // A template without change types: the submenu holds only the first item and is disabled.
    Map->Template->ChangeTypes.clear();
    items = OpenChangeTypeMenu();
    EXPECT_EQ(items.size(), 1u);
    EXPECT_FALSE(Form->mnuChangeType->isEnabled());
}

TEST_F(MainEingCmdsTest, BaselineIsRecordedAfterTheQuestionAndClearedWithUndo) {
    // This single call accounts for the 3 objects in the status text: the line and its two end
    // points.
    AddLine({0, 0}, {10, 0});
    Trigger("acBaselineSet");
    ASSERT_TRUE(Map->HasBaseline());
    EXPECT_EQ(Status(), "Kiinduló állapot rögzítve (3 objektum).");
    EXPECT_EQ(Map->UndoCaption(), "Kiinduló állapot rögzítése");

    const size_t steps = Map->UndoStack.size();
    std::string question;
    AnswerBox(question, mrNo);
    Trigger("acBaselineSet");
    EXPECT_EQ(question, "A térképben már van kiinduló állapot (" + Map->BaselineDate +
                            "). Felülírja a jelenlegi állapottal?");
    EXPECT_EQ(Map->UndoStack.size(), steps);

    // Kept now because the expected question is put together after the command has already removed
    // the baseline.
    const std::string date = Map->BaselineDate;
    AnswerBox(question, mrYes);
    Trigger("acBaselineClear");
    EXPECT_EQ(question, "Törli a térkép kiinduló állapotát (" + date +
                            ")? A változási vázrajz jelölései ezután nem készíthetők el.");
    EXPECT_FALSE(Map->HasBaseline());
    EXPECT_EQ(Status(), "A kiinduló állapot törölve.");
    Form->UpdateAllActions();
    EXPECT_FALSE(Form->Action("acBaselineClear")->isEnabled());
    // Without a baseline it asks nothing (no answer is queued: a box would fail the test).
    Form->MiBaselineClear(Form.get());
    // The baseline is part of what an undo step restores, so one undo brings it back. The call
    // just above added no step of its own, otherwise this undo would take back that one instead.
    Map->Undo();
    EXPECT_TRUE(Map->HasBaseline());
}

TEST_F(MainEingCmdsTest, ShowChangesReportsTheChangeSetOrTheMissingBaseline) {
    // The command is a toggle. Switching on works even without a baseline and only reports that it
    // is missing; switching off, further down, says nothing.
    Form->MiShowChanges(Form.get());
    EXPECT_TRUE(Form->Action("acShowChanges")->isChecked());
    EXPECT_EQ(Status(), "Az aktív térképnek nincs kiinduló állapota (Vázrajz → Kiinduló állapot rögzítése).");
    Form->ShowStatus("");
    Form->MiShowChanges(Form.get());
    EXPECT_FALSE(Form->Action("acShowChanges")->isChecked());
    EXPECT_EQ(Status(), "");

    // The layer is marked before the baseline is recorded and the line is added after it, so the
    // line is the one new segment. Its end points are not counted: the message still says 0 új
    // pont.
    Map->Template->LayerByNo(9)->change = true;
    Map->RecordBaseline();
    AddLine({0, 0}, {10, 0});
    Trigger("acShowChanges");
    EXPECT_TRUE(Form->FShowChanges);
    EXPECT_EQ(Status(), "Változások: 1 új és 0 megszűnt szakasz, 0 új és 0 megszűnt felirat, 0 új pont.");
}

TEST_F(MainEingCmdsTest, RenewSelectedClearsGeobjIdsInOneStepAndRevertsOnFailure) {
    TMapDoc& gml = *OpenGmlMap();
    auto* building = static_cast<TPolyEnt*>(gml.AddObject([&] {
        auto p = std::make_unique<TPolyEnt>(okPolygon);
        p->Layer = LyBuilding;
        p->Table = "EPULETEK";
        // A ring stores point ids, so the points must exist before it is filled. The leading :: is
        // needed because the fixture's own AddPoint hides the free function that takes a map.
        p->Rings.push_back({::AddPoint(gml, 0, 0, LyAux)->Id, ::AddPoint(gml, 5, 0, LyAux)->Id,
                            ::AddPoint(gml, 5, 5, LyAux)->Id});
        return p;
    }()));
    gml.SetFieldValue(building, "GEOBJ_ID", "G1");
    // The object is looked up by id from the failed command on, so the checks do not depend on the
    // old pointer surviving a revert.
    const int32_t id = building->Id;
    // This polygon has no GEOBJ_ID. Selected alone it leads to the status message only, with no
    // question and no undo step.
    auto* fresh = static_cast<TPolyEnt*>(gml.AddObject(std::make_unique<TPolyEnt>(okPolygon)));
    fresh->Table = "EPULETEK";
    fresh->SetSelected(true);

    Trigger("acRenewSelected");
    EXPECT_EQ(Status(), "A kijelölésben nincs GEOBJ_ID-s objektum.");
    EXPECT_TRUE(gml.UndoStack.empty());

    // Both polygons are selected now, yet the question below speaks of 1 object, since only this
    // one has a GEOBJ_ID.
    building->SetSelected(true);
    Form->OnCommandStep = [&](const std::string&) {
        gml.SetFieldValue(gml.FindById(id), "GEOBJ_ID", "");
        throw std::runtime_error("midway");
    };
    std::string question;
    AnswerBox(question, mrYes);
    EXPECT_THROW(Form->MiRenewSelected(Form.get()), std::runtime_error);
    EXPECT_EQ(gml.GetFieldValue(gml.FindById(id), "GEOBJ_ID"), "G1");
    EXPECT_TRUE(gml.UndoStack.empty());

    Form->OnCommandStep = nullptr;
    AnswerBox(question, mrYes);
    Trigger("acRenewSelected");
    EXPECT_EQ(question,
              "1 kijelölt objektum újként (törölt + új pár) kerül a változási állományba: a "
              "GEOBJ_ID-jük üres lesz, a hivatkozó mezőik (FRSZ_ID, ALR_ID) frissülnek. Folytatja?");
    EXPECT_EQ(gml.GetFieldValue(gml.FindById(id), "GEOBJ_ID"), "");
    EXPECT_EQ(gml.UndoCaption(), "Újként");
    EXPECT_EQ(Status(), "1 objektum újként.");
}

TEST_F(MainEingCmdsTest, DatChangeRefusesWithoutTheRightMapsAndRevertsAFailedTakeOver) {
    std::string title, text;
    // Only the E-ING map.
    AnswerBox(text);
    Form->MiDatChange(Form.get());
    EXPECT_EQ(text,
              "Nincs megnyitott DAT térkép. Nyissa meg a változási DAT állományt (Fájl › Megnyitás), majd "
              "tegye újra aktívvá az E-ING térképet.");
    // A DAT map active, though another DAT map is open as well.
    TMapDoc* dat = OpenDatMap("valtozas");
    TMapDoc* other = OpenDatMap("masik");
    Form->SetActiveMap(dat);
    AnswerBox(text);
    Form->MiDatChange(Form.get());
    EXPECT_EQ(text,
              "Az aktív térkép DAT állomány. Tegye aktívvá a változás előtti E-ING térképet; a DAT térkép "
              "maradjon megnyitva a háttérben.");

    Form->SetActiveMap(Map);
    // Starts at -1, a value the command is not expected to pass, so the later check for 0 proves
    // that the dialog callback was reached.
    std::vector<TMapDoc*> offered;
    int32_t mode = -1;
    Form->Providers.DatChangeDialog = [&](TMapDoc*, const std::vector<TMapDoc*>& maps, int32_t m,
                                          TDatChangePlan& plan, TMapDoc*& chosen) {
        offered = maps;
        mode = m;
        plan.Ok = true;
        chosen = maps.front();
        return true;
    };
    Form->Providers.DatApply = [this](TDatApplyCounts&, TMapDoc& m, const TMapDoc&, const TDatChangePlan&) {
        // The caption is already there when the callback starts, which shows that the undo step is
        // made before the map is touched; the revert after the throw relies on this order.
        EXPECT_EQ(m.UndoCaption(), "Változások átvétele DAT-ból");
        Scribble(m);
        throw std::runtime_error("midway");
    };
    EXPECT_THROW(Form->MiDatChange(Form.get()), std::runtime_error);
    // Just the DAT maps are offered, in the order they were opened; the active E-ING map is left
    // out.
    EXPECT_EQ(offered, (std::vector<TMapDoc*>{dat, other}));
    EXPECT_EQ(mode, 0);
    EXPECT_EQ(Map->Meta.Value("scribble"), "");
    EXPECT_TRUE(Map->UndoStack.empty());

    Form->Providers.DatApply = [](TDatApplyCounts& c, TMapDoc&, const TMapDoc&, const TDatChangePlan&) {
        c.PointsNew = 2;
    };
    Form->Providers.EingChecks = [](TMapDoc&, TCheckIssueList& issues) {
        for (bool error : {true, false, true}) {
            issues.push_back(std::make_unique<TCheckIssue>());
            issues.back()->IsError = error;
        }
        // The loop makes an error, a warning and an error, and back() is the last of them. As a
        // detail it is left out of the totals, so the message says 1 hiba, 1 figyelmeztetés and
        // not 2 hiba.
        issues.back()->IsDetail = true;
    };
    AnswerTitled(title, text);
    Form->MiDatChange(Form.get());
    EXPECT_EQ(Map->UndoCaption(), "Változások átvétele DAT-ból");
    EXPECT_EQ(Status(), "Változások átvétele DAT-ból: kész. Ellenőrzés: 1 hiba, 1 figyelmeztetés.");
    EXPECT_EQ(title, "Változások átvétele DAT-ból");
    EXPECT_NE(
        text.find("\r\n\r\nEllenőrzés: 1 hiba, 1 figyelmeztetés.\r\nA részletek az Ellenőrzés ablakban (F9) "
                  "láthatók."),
        std::string::npos);

    // The self-test's accepting answer turns a refused plan into an error.
    Form->FSelfTest = true;
    Form->DatChangeTestResult = 1;
    Form->Providers.DatChangeDialog = [&](TMapDoc*, const std::vector<TMapDoc*>&, int32_t m,
                                          TDatChangePlan& plan, TMapDoc*&) {
        mode = m;
        plan.Error = "nincs változás";
        return false;
    };
    // Caught by hand because EXPECT_THROW checks the type only, and here the text matters: the
    // plan's error behind the DAT-átvétel prefix.
    try {
        Form->MiDatChange(Form.get());
        ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "DAT-átvétel: nincs változás");
    }
    EXPECT_EQ(mode, 1);
    Form->DatChangeTestResult = 0;
    // The callback refuses with the same error as before, but with the test result at 0 the
    // command returns without throwing and passes mode 2 to the dialog.
    Form->MiDatChange(Form.get());
    EXPECT_EQ(mode, 2);
}

TEST_F(MainEingCmdsTest, ZoneSplitReportsItsCountsAndAFailedSplitLeavesTheMap) {
    struct Case {
        int64_t firstZoneNo;
        std::string message;
    } cases[] = {
        {301,
         "Övezetek felosztása: 5 övezetdarab 3 földrészletben, 1 kis darab elmaradt; átszámozott pont: 4 a "
         "nyomvonalon, 6 az övezeten."},
        {305,
         "Övezetek felosztása: 5 övezetdarab 3 földrészletben, 1 kis darab elmaradt; átszámozott pont: 4 a "
         "nyomvonalon, 6 az övezeten (az övezet 305-től, a nyomvonal 204. pontja után)."},
    };
    for (const Case& c : cases) {
        Form->Providers.SplitZone = [&](TMapDoc&, const TVjSplitOptions&, TVjSplitResult& r, std::string&) {
            r.PieceCount = 5;
            r.ParcelCount = 3;
            r.DroppedCount = 1;
            r.LinePointsRenumbered = 4;
            r.ZonePointsRenumbered = 6;
            r.LastLinePointNo = 204;
            // The one input that differs between the cases: with 301 the message ends after the
            // counts, with 305 it also names 305 and the last line point, 204.
            r.FirstZonePointNo = c.firstZoneNo;
            return true;
        };
        TVjSplitResult stats;
        std::string message;
        EXPECT_TRUE(Form->RunVezjogSplit(TVjSplitOptions{}, stats, message));
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(Status(), c.message);
        EXPECT_EQ(Map->UndoCaption(), "Övezetek felosztása");
    }

    const size_t steps = Map->UndoStack.size();
    Form->Providers.SplitZone = [this](TMapDoc& m, const TVjSplitOptions&, TVjSplitResult&,
                                       std::string& msg) {
        Scribble(m); // points renumbered before the split found no piece
        msg = "Nincs övezetdarab.";
        return false;
    };
    // Accepts the options unchanged, so the command goes straight on to the failing split.
    Form->Providers.SplitDialog = [](TMapDoc*, TVjSplitOptions&) { return true; };
    std::string box;
    AnswerBox(box);
    Form->MiVezjogSplit(Form.get());
    EXPECT_EQ(box, "Nincs övezetdarab.");
    EXPECT_EQ(Map->Meta.Value("scribble"), "");
    EXPECT_EQ(Map->UndoStack.size(), steps);
}

TEST_F(MainEingCmdsTest, TkcsListStopsBeforeTheFileDialogWithoutAnAffectedParcel) {
    std::string title, text;
    AnswerTitled(title, text); // a file dialog first would fail this answer
    Form->MiVezjogTkcs(Form.get());
    EXPECT_EQ(title, "TKCS lista");
    EXPECT_EQ(text, "A térképen nincs a vezetékjoggal érintett földrészlet (biztonsági övezet).");
    // The writer makes the same check on its own and returns false when no parcel is affected.
    EXPECT_FALSE(Form->WriteVezjogTkcsList(Map, "/nowhere/tkcs.csv"));

    std::string written;
    // One empty parcel is enough to get past that check. The writer callback below only notes the
    // path, so no file is created.
    Form->Providers.RightOfWay = [](TVezjogReport& r, const TMapDoc&) { r.Parcels.resize(1); };
    Form->Providers.WriteTkcs = [&](const TVezjogReport&, const std::string& path) { written = path; };
    bool shown = false;
    QueueFileAnswer("/tmp/tkcs_lista.csv", &shown);
    Form->MiVezjogTkcs(Form.get());
    EXPECT_TRUE(shown);
    EXPECT_EQ(written, "/tmp/tkcs_lista.csv");
}

TEST_F(MainEingCmdsTest, ConfirmedRulesChangeRerunsTheCheckWindow) {
    std::vector<TMapDoc*> reruns;
    bool changed = false;
    // changed is captured by reference, so setting it to true later makes this same callback
    // report a confirmed change.
    Form->Providers.CheckRules = [&](QWidget*, TMapDoc*) { return changed; };
    Form->Providers.RerunCheck = [&](TMapDoc* m) { reruns.push_back(m); };
    Form->MiCheckRules(Form.get());
    EXPECT_TRUE(reruns.empty());
    changed = true;
    Form->MiCheckRules(Form.get());
    EXPECT_EQ(reruns, (std::vector<TMapDoc*>{Map}));

    TMapDoc* shown = nullptr;
    Form->Providers.MapCheck = [&](TMapDoc* m, TCheckObjectJump, TCheckLocationJump, TCheckMapChanged) {
        shown = m;
    };
    Form->MiCheck(Form.get());
    EXPECT_EQ(shown, Map);
}

TEST_F(MainEingCmdsTest, OrphanPointsOnAHiddenDetailLayerSelectNothing) {
    auto layer = std::make_unique<TLayerDef>();
    layer->no = 6;
    layer->name = "Részletpontok";
    layer->visible = false;
    Map->Template->Layers.push_back(std::move(layer));
    // No line uses this point, so it counts as an orphan; only the hidden layer keeps it from
    // being selected.
    AddPoint(0, 0, 6);
    Trigger("acOrphanPoints");
    EXPECT_TRUE(Map->SelectedObjects().empty());
    EXPECT_EQ(Status(), "A részletpontok rétege (\"Részletpontok\") rejtett vagy zárolt: nem jelölhető ki.");
}

} // namespace
