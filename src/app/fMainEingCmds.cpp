// TMainForm: the commands that hand the active map to the E-ING, land-register, rights-of-way and
// check windows, and the map's change type. Each does the shell's share: the active-map check, one
// undo step reverted when the operation fails or throws, the refresh and the status text.
#include "app/fMain.h"

#include "checks/fCheckRules.h"
#include "checks/uCheckEngine.h"
#include "eing/dat/fDatChange.h"
#include "eing/fGmlDistribute.h"
#include "eing/fGmlReport.h"
#include "model/uChangeArea.h"
#include "model/uChangeState.h"
#include "model/uErrors.h"
#include "model/uObjectCopy.h"
#include "model/uText.h"
#include "reports/fCadastre.h"
#include "rightsofway/fVezjogOwners.h"
#include "rightsofway/fVezjogReport.h"
#include "rightsofway/fVezjogSplit.h"
#include "rightsofway/uVezjogOutput.h"
#include "rightsofway/uVezjogReport.h"
#include "ui/uGuarded.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QVariant>

#include <fmt/format.h>

// Runs the E-ING, land-register, rights-of-way and change-type commands on the active map. The
// constructor fills a table of callable slots, and handlers reach those dialogs and operations
// through Providers rather than by direct call. A typical command gathers its input and asks the
// user first, then changes the map inside a TUndoStepScope that has to be told to keep the step,
// and refreshes the window last. The change-type submenu differs: it is rebuilt whenever its
// parent menu opens, and SetChangeType pushes its own undo step.
TCommandProviders::TCommandProviders()
    : DatChangeDialog(ShowDatChangeDialog), DatApply(ApplyDatChange), GmlDistribute(ShowGmlDistributeDialog),
      SplitDialog(ShowVezjogSplitDialog), SplitZone(SplitSafetyZone), RightOfWay(ComputeRightOfWay),
      WriteTkcs(WriteTkcsCsv), MapCheck(ShowMapCheck), CheckRules(ShowCheckRulesDialog),
      RerunCheck(RerunMapCheckFor), EingChecks(RunChecksWithEingData) {}

namespace {

// An information box with its own caption.
void InfoBox(QWidget* parent, const std::string& caption, const std::string& text) {
    AskButtons(parent, caption, text, {"OK"}, 0);
}

} // namespace

void TMainForm::WireEingCommands() {
    ConnectHandlers({{"acGmlReport", &TMainForm::MiGmlReport},
                     {"acCadastre", &TMainForm::MiCadastre},
                     {"acDatChange", &TMainForm::MiDatChange},
                     {"acGmlDistribute", &TMainForm::MiGmlDistribute},
                     {"acRenewSelected", &TMainForm::MiRenewSelected},
                     {"acVezjogAreaReport", &TMainForm::MiVezjogAreaReport},
                     {"acVezjogSplit", &TMainForm::MiVezjogSplit},
                     {"acVezjogOwners", &TMainForm::MiVezjogOwners},
                     {"acVezjogTkcs", &TMainForm::MiVezjogTkcs},
                     {"acBaselineSet", &TMainForm::MiBaselineSet},
                     {"acBaselineClear", &TMainForm::MiBaselineClear},
                     {"acShowChanges", &TMainForm::MiShowChanges}});
    // The actions above are connected even without this menu; only the change-type submenu depends
    // on it.
    if (!mnuEing) return;
    mnuChangeType = mnuEing->findChild<QMenu*>("mnuChangeType");
    // Refilled at each opening, because the active map, its template or its change type may have
    // changed since the last one.
    connect(mnuEing, &QMenu::aboutToShow, this, Guarded(this, [this] { MnuEingClick(this); }));
}

// ---- windows of the feature subsystems

void TMainForm::MiGmlReport(QObject*) {
    if (!RequireActiveMap() || FSelfTest) return;
    // The callbacks hold this pointer, not FActiveMap, so selecting and zooming stay with the map
    // the report was opened for.
    TMapDoc* doc = FActiveMap;
    const bool deleted = ShowGmlReportDialog(
        doc, 0, "", "", [this, doc](const TIdArray& ids) { SelectObjects(doc, ids); },
        [this, doc](const TIdArray& ids) { ZoomToObjects(doc, ids); }, [this] { DocChanged(this); });
    // Only a deletion needs the rest: what a running tool has collected may refer to objects that
    // are gone, so the tool is cancelled before the refresh.
    if (!deleted) return;
    FTools->CancelOperation();
    DocChangedByTools();
    SelectionChanged(this);
}

void TMainForm::MiCadastre(QObject*) {
    if (!RequireActiveMap() || FSelfTest) return;
    ShowCadastreForm(FActiveMap, [this] { DocChanged(this); });
}

void TMainForm::MiVezjogAreaReport(QObject*) {
    if (!RequireActiveMap() || FSelfTest) return;
    ShowVezjogReport(FActiveMap, [this] { DocChanged(this); });
}

void TMainForm::MiVezjogOwners(QObject*) {
    if (!RequireActiveMap() || FSelfTest) return;
    ShowVezjogOwnersDialog(FActiveMap, GetBaselineDoc(), [this] { DocChanged(this); });
}

void TMainForm::MiGmlDistribute(QObject*) {
    if (!RequireActiveMap()) return;
    TMapDoc* doc = FActiveMap;
    TIdArray unplaced;
    Providers.GmlDistribute(
        doc, [this] { DocChanged(this); }, unplaced);
    // Objects the distribution could not place are selected and brought into view for the user to
    // deal with; an empty list leaves the selection and the view alone.
    if (unplaced.empty()) return;
    SelectObjects(doc, unplaced);
    ZoomToObjects(doc, unplaced);
}

// ---- the DAT take-over

void TMainForm::MiDatChange(QObject*) {
    if (!RequireActiveMap()) return;
    TMapDoc& map = *FActiveMap;
    // The active map has to be the one that receives the changes. The DAT map is looked for among
    // the other open maps, so an active DAT map is turned away first.
    if (IsDatMap(&map)) {
        MessageDlg(this,
                   "Az aktív térkép DAT állomány. Tegye aktívvá a változás előtti E-ING térképet; a DAT "
                   "térkép maradjon megnyitva a háttérben.",
                   mtInformation, mbOK);
        return;
    }
    std::vector<TMapDoc*> datMaps;
    for (const auto& m : FMaps)
        if (m.get() != &map && IsDatMap(m.get())) datMaps.push_back(m.get());
    if (datMaps.empty()) {
        MessageDlg(this,
                   "Nincs megnyitott DAT térkép. Nyissa meg a változási DAT állományt (Fájl › Megnyitás), "
                   "majd tegye újra aktívvá az E-ING térképet.",
                   mtInformation, mbOK);
        return;
    }
    // Outside a self-test the mode is 0. In a self-test a nonzero DatChangeTestResult is passed on
    // as it is, and 0 becomes 2: a result of 1 gives mode 1.
    const int32_t mode = !FSelfTest ? 0 : DatChangeTestResult != 0 ? DatChangeTestResult : 2;
    TDatChangePlan plan;
    TMapDoc* dat = nullptr;
    if (!Providers.DatChangeDialog(&map, datMaps, mode, plan, dat) || !dat) {
        // In a self-test with mode 1 a dialog that brings back no plan is an error and carries the
        // plan's reason; otherwise it ends the command quietly.
        if (FSelfTest && mode == 1) throw EVelmError("DAT-átvétel: " + plan.Error);
        return;
    }
    TDatApplyCounts counts;
    {
        // The inner block closes the step before the refresh and the checks run. If DatApply
        // throws, Keep is not reached and the scope takes the map back.
        TUndoStepScope step(map, "Változások átvétele DAT-ból");
        if (OnCommandStep) OnCommandStep("Változások átvétele DAT-ból");
        Providers.DatApply(counts, map, *dat, plan);
        step.Keep();
    }
    DocChanged(this);
    TCheckIssueList issues;
    Providers.EingChecks(map, issues);
    int32_t errors = 0, warnings = 0;
    // Detail entries are left out of the count: 2 errors with 3 detail entries and 1 warning give
    // "2 hiba, 1 figyelmeztetés".
    for (const auto& i : issues)
        if (!i->IsDetail) ++(i->IsError ? errors : warnings);
    const std::string checkLine = fmt::format("Ellenőrzés: {} hiba, {} figyelmeztetés.", errors, warnings);
    ShowStatus("Változások átvétele DAT-ból: kész. " + checkLine);
    if (!FSelfTest)
        InfoBox(this, "Változások átvétele DAT-ból",
                DatApplySummaryText(counts) + "\r\n\r\n" + checkLine + "\r\n" +
                    "A részletek az Ellenőrzés ablakban (F9) láthatók.");
}

// ---- renewing objects as new

void TMainForm::MiRenewSelected(QObject*) {
    if (!RequireActiveMap()) return;
    TMapDoc& doc = *FActiveMap;
    TIdArray ids;
    // Objects without a table or with a blank GEOBJ_ID are passed over; Trim makes a value of
    // spaces count as blank. The question below therefore names the number to be renewed, which
    // may be smaller than the selection.
    for (TMapObject* o : doc.SelectedObjects())
        if (!o->Table.empty() && !Trim(doc.GetFieldValue(o, "GEOBJ_ID")).empty()) ids.push_back(o->Id);
    if (ids.empty()) {
        ShowStatus("A kijelölésben nincs GEOBJ_ID-s objektum.");
        return;
    }
    if (!ToolConfirm(
            fmt::format("{} kijelölt objektum újként (törölt + új pár) kerül a változási állományba: a "
                        "GEOBJ_ID-jük üres lesz, a hivatkozó mezőik (FRSZ_ID, ALR_ID) frissülnek. "
                        "Folytatja?",
                        ids.size())))
        return;
    int32_t n = 0;
    {
        TUndoStepScope step(doc, "Újként");
        if (OnCommandStep) OnCommandStep("Újként");
        n = RenewObjectsAsNew(doc, ids);
        // With nothing renewed the step is dropped, so no empty entry stays in the undo list; the
        // refresh and the status text follow in either case.
        if (n == 0)
            step.Drop();
        else
            step.Keep();
    }
    DocChanged(this);
    ShowStatus(fmt::format("{} objektum újként.", n));
}

// ---- rights of way

bool TMainForm::RunVezjogSplit(const TVjSplitOptions& options, TVjSplitResult& stats, std::string& message) {
    // Both outputs are reset first, so a false result with an empty message tells the caller that
    // no reason was given, as when there is no active map. MiVezjogSplit then shows no box.
    stats = {};
    message.clear();
    if (!FActiveMap) return false;
    TMapDoc& map = *FActiveMap;
    TUndoStepScope step(map, "Övezetek felosztása");
    map.ClearSelection();
    if (OnCommandStep) OnCommandStep("Övezetek felosztása");
    // A failed split can leave renumbered points behind: the scope takes the map back.
    if (!Providers.SplitZone(map, options, stats, message)) return false;
    step.Keep();
    // On success this replaces whatever the split left in message; on failure that text reaches
    // the caller untouched.
    message = fmt::format("Övezetek felosztása: {} övezetdarab {} földrészletben", stats.PieceCount,
                          stats.ParcelCount);
    if (stats.DroppedCount > 0) message += fmt::format(", {} kis darab elmaradt", stats.DroppedCount);
    if (stats.LinePointsRenumbered > 0 || stats.ZonePointsRenumbered > 0)
        message += fmt::format("; átszámozott pont: {} a nyomvonalon, {} az övezeten",
                               stats.LinePointsRenumbered, stats.ZonePointsRenumbered);
    // The numbers are explained only when zone points were renumbered and do not start at the
    // requested zoneNo. With zoneNo 1, a first zone point 58 and a last line point 57, the text
    // gains "(az övezet 58-től, a nyomvonal 57. pontja után)".
    if (stats.ZonePointsRenumbered > 0 && stats.FirstZonePointNo != options.zoneNo)
        message += fmt::format(" (az övezet {}-től, a nyomvonal {}. pontja után)", stats.FirstZonePointNo,
                               stats.LastLinePointNo);
    message += ".";
    ShowStatus(message);
    DocChangedByTools();
    return true;
}

void TMainForm::MiVezjogSplit(QObject*) {
    if (!RequireActiveMap() || FSelfTest) return;
    TVjSplitOptions options;
    if (!Providers.SplitDialog(FActiveMap, options)) return;
    TVjSplitResult stats;
    std::string message;
    if (!RunVezjogSplit(options, stats, message) && !message.empty())
        MessageDlg(this, message, mtWarning, mbOK);
}

// Computes the report itself, so it can be called without the menu command. False means that no
// file was written, because there was no map or no affected parcel; errors of the writer pass
// through to the caller.
bool TMainForm::WriteVezjogTkcsList(TMapDoc* map, const std::string& file) {
    if (!map) return false;
    TVezjogReport report;
    Providers.RightOfWay(report, *map);
    if (report.Parcels.empty()) return false;
    Providers.WriteTkcs(report, file);
    return true;
}

void TMainForm::MiVezjogTkcs(QObject*) {
    if (!RequireActiveMap() || FSelfTest) return;
    TMapDoc* map = FActiveMap;
    TVezjogReport report;
    // Computed before the file dialog: without parcels the user is not asked for a name, and the
    // suggested file name is made from the report. WriteVezjogTkcsList computes it again for the
    // file.
    Providers.RightOfWay(report, *map);
    if (report.Parcels.empty()) {
        InfoBox(this, "TKCS lista",
                "A térképen nincs a vezetékjoggal érintett földrészlet (biztonsági övezet).");
        return;
    }
    TFileDialogRequest request;
    request.Name = "dlgTkcsSave";
    request.Title = "TKCS lista mentése";
    request.Filter = "CSV fájl (*.csv)|*.csv|Minden fájl|*.*";
    request.Save = true;
    request.DefaultSuffix = "csv";
    request.Folder = DocumentFolder(map);
    request.File = VezjogTkcsFileName(*map, report);
    const std::vector<std::string> files = AskFileNames(request);
    if (files.empty()) return;
    try {
        WriteVezjogTkcsList(map, files.front());
    } catch (const EVelmError& e) {
        MessageDlg(this, ExceptionText(e), mtError, mbOK);
    }
}

// ---- the change type

void TMainForm::MnuEingClick(QObject*) {
    if (!mnuChangeType) return;
    mnuChangeType->clear();
    // The groups are children of the submenu and clear() removes only actions, so without this one
    // more group would stay behind at each opening.
    for (QActionGroup* g : mnuChangeType->findChildren<QActionGroup*>()) delete g;
    TMapDoc* map = FActiveMap;
    const TTemplate* tmpl = map ? map->Template.get() : nullptr;
    // Set before the early return, so with no map or no template the emptied submenu is also
    // greyed.
    mnuChangeType->setEnabled(tmpl && !tmpl->ChangeTypes.empty());
    if (!tmpl) return;
    auto* group = new QActionGroup(mnuChangeType);
    group->setExclusive(true);
    // Null when the template does not know the map's change type; the "Nincs megadva" item then
    // gets the check mark.
    const TChangeTypeDef* current = tmpl->ChangeTypeByName(GetChangeType(*map));
    auto add = [&](const std::string& caption, int32_t tag, bool checked) {
        QAction* item = mnuChangeType->addAction(QString::fromStdString(caption));
        // Gives each item a stable name to be found by: tag -1 makes miChangeTypeNone, tag 3 makes
        // miChangeType3.
        item->setObjectName(QString("miChangeType%1").arg(tag < 0 ? QString("None") : QString::number(tag)));
        item->setProperty("tag", tag);
        item->setCheckable(true);
        item->setChecked(checked);
        group->addAction(item);
        // triggered is not emitted by setChecked, so filling the menu does not set a change type
        // on the map.
        connect(item, &QAction::triggered, this, Guarded(this, [this, item] { MiSetChangeType(item); }));
    };
    add("Nincs megadva", -1, current == nullptr);
    // The items appear in sorted order, but the tag keeps the index in ChangeTypes, which
    // MiSetChangeType uses to find the type.
    for (int32_t i : SortedChangeTypeIndexes(*tmpl))
        add(tmpl->ChangeTypes[size_t(i)]->name, i, tmpl->ChangeTypes[size_t(i)].get() == current);
}

void TMainForm::MiSetChangeType(QObject* Sender) {
    if (!FActiveMap) return;
    TMapDoc& map = *FActiveMap;
    const int32_t i = Sender ? Sender->property("tag").toInt() : -1;
    // A tag outside the list, such as -1 from "Nincs megadva", gives no type, and an empty name
    // goes to SetChangeType.
    const TChangeTypeDef* type = i >= 0 && i < int32_t(map.Template->ChangeTypes.size())
                                     ? map.Template->ChangeTypes[size_t(i)].get()
                                     : nullptr;
    const std::string name = type ? type->id : std::string();
    // SetChangeType pushes its own step: an error after it takes the map back to that step.
    auto top = [&map] { return map.UndoStack.empty() ? nullptr : map.UndoStack.back().get(); };
    // Remembers the newest undo step by address, null for an empty stack, so that the handler
    // below can tell whether a step was added.
    const auto* before = top();
    try {
        // False ends the command without a refresh, a status text or a new check.
        if (!SetChangeType(map, name)) return;
        if (OnCommandStep) OnCommandStep("Változástípus");
    } catch (...) {
        // Reverts only when a new step lies on top. If the error came before the push, the top is
        // still the user's previous step, and reverting would take back unrelated work.
        if (top() != before) map.RevertToLastUndo();
        throw;
    }
    DocChanged(this);
    ShowStatus(type ? "Változástípus: " + type->name + "." : std::string("Változástípus: nincs megadva."));
    Providers.RerunCheck(&map);
}
