/*
 * Runs the land-registry commands on sample GML maps: settling sub-standard quality classes,
 * merging parcels, making a subparcel from a patch and changing the administrative boundary. The
 * commands are started by action name, with the user's answer preset in a field of the form, and
 * TPutBack guards clear that answer on leaving the scope. The dialogs are also built directly, so
 * that their plans, messages and buttons can be checked without executing anything. Results are
 * judged by comparing object counts, field values and the undo caption before and after. The
 * commands' changes are undone at the end, which also proves how many undo steps they made.
 */
#include "app/selftest/uSelfTestSubparcelsAdmin.h"

#include "app/fMain.h"
#include "app/selftest/uSelfTestArea.h"
#include "app/selftest/uSelfTestSample.h"
#include "construct/fCodePick.h"
#include "edit/uEditTools.h"
#include "eing/fSubStandard.h"
#include "eing/fSubparcelNew.h"
#include "eing/uSubStandard.h"
#include "eing/uSubparcelNew.h"
#include "model/uChangeState.h"
#include "model/uGeometry.h"
#include "model/uMapDoc.h"
#include "model/uModel.h"
#include "model/uTemplate.h"
#include "parcel/fAdminBoundary.h"
#include "parcel/fAreaMerge.h"
#include "parcel/uAdminBoundary.h"
#include "parcel/uMergeExecute.h"
#include "platform/uDialogChoices.h"
#include "ui/uDialogs.h"
#include "ui/uEditGrid.h"
#include "ui/uRadioGroup.h"
#include "ui/uStringGrid.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <functional>
#include <memory>
#include <set>

namespace {

const char* const SubStandardStep = "Szabvány alatti objektumok rendezése";

// Layer 20 holds the parcels, 21 the subparcels and 23 the quality classes. Objects on the layer
// that are not TPolyEnt are left out of the count.
int32_t PolysOnLayer(const TMapDoc& doc, int32_t layer) {
    int32_t n = 0;
    for (const auto& o : doc.Objects)
        if (o->Layer == layer && dynamic_cast<const TPolyEnt*>(o.get())) ++n;
    return n;
}

// Calling SettleSubStandard with an empty last argument serves as a query for what is still to be
// settled. It must not alter the map: SubStandard notes its count and undo caption before this
// call and expects both unchanged after a cancelled run.
TSubStdItemArray SubStandardItems(TMapDoc& doc) {
    TSubStdItemArray items;
    SettleSubStandard(items, doc, {});
    return items;
}

// The settling command with a preset answer; the answer goes back to none on every path.
void RunSubStandard(TMainForm& form, int32_t answer) {
    form.FSelfTestSubStandardResult = answer;
    const TPutBack reset([&form] { form.FSelfTestSubStandardResult = 0; });
    ExecuteAction(form, "acSubStandard");
}

std::string GridCell(const QTableWidget* grid, int row, int col) {
    // QTableWidget returns null for a cell that was never filled, which reads here as an empty
    // text.
    const QTableWidgetItem* item = grid->item(row, col);
    return item ? item->text().toStdString() : std::string();
}

// ---- settling sub-standard quality classes

void SubStandard(TMainForm& form) {
    const TAreaCheck check("szabvány alatti objektumok");
    check(MenuPlaced(form, "mnuSubStandard", "mnuEing", "acSubStandard", "E-ING"), "menüpont");
    TSelfTestSampleMap sample(form, "terkepi_kivagat_attekinto_Mecseknadasd_zk_1752_1754.gml",
                              TSelfTestSampleMap::omDrop);
    // The commands act through the form, so the sample has to be the active map for the counts
    // below to show their effect.
    check(sample.Added() == 1 && sample.Map() == form.FActiveMap, "a GML nem nyílt meg");
    TMapDoc& map = *sample.Map();
    const std::string undoBefore = map.UndoCaption();
    const int32_t c0 = PolysOnLayer(map, 21);

    const TSubStdItemArray items = SubStandardItems(map);
    check(items.size() >= 2, fmt::format("rendezendő objektumok: {}", items.size()));
    for (const TSubStdItem& item : items) check(item.ObjFels == "BF02" && item.Action == 0, "gyűjtés");

    {
        auto dialog = std::make_unique<TSubStandardForm>();
        dialog->Load(&map, items, nullptr);
        const QTableWidget* grid = dialog->Grid;
        // Columns are looked up by title, so their order may change. -1 means not found and fails
        // the check below before any cell is compared.
        int objectCol = -1, decisionCol = -1;
        for (int c = 0; c < grid->columnCount(); ++c) {
            const QTableWidgetItem* head = grid->horizontalHeaderItem(c);
            const std::string title = head ? head->text().toStdString() : std::string();
            if (title == "Objektum") objectCol = c;
            if (title == "Döntés") decisionCol = c;
        }
        // The items were collected with Action 0, which must appear as "önálló" in the table and
        // as the first choice of the radio group.
        check(grid->rowCount() == int(items.size()) && objectCol >= 0 && decisionCol >= 0 &&
                  GridCell(grid, 0, objectCol) == "BF02" && GridCell(grid, 0, decisionCol) == "önálló",
              "táblázat");
        check(dialog->btnOK->text() == "Rendezés" && dialog->rgAction->ItemIndex() == 0 &&
                  dialog->cbAg->isEnabled(),
              "döntés");
        dialog->show();
        // Lets Qt lay out and paint the window before the snapshot is taken.
        QApplication::processEvents();
        form.SnapshotWindow(dialog.get(), "substandardform");
        dialog->hide();
    }

    // The cancelled run comes first, while the map still has items to settle; after the accepted
    // run a cancel would prove nothing.
    RunSubStandard(form, mrCancel);
    check(PolysOnLayer(map, 21) == c0 && map.UndoCaption() == undoBefore, "Mégse után változott");
    RunSubStandard(form, mrOK);
    check(map.UndoCaption() == SubStandardStep, "visszavonási lépés: " + map.UndoCaption());
    const int32_t c1 = PolysOnLayer(map, 21);
    // Every settled item must bring at least one subparcel polygon: with 2 items and 10 polygons
    // before, 12 or more are expected.
    check(c1 >= c0 + int32_t(items.size()), fmt::format("alrészletek: {} -> {}", c0, c1));
    check(SubStandardItems(map).empty(), "nincs több rendezendő");
    map.Undo();
    // Undo was called on the map directly, so the form has to be told. One Undo restoring both
    // count and caption shows that the settling is a single step.
    form.DocChanged(&form);
    check(PolysOnLayer(map, 21) == c0 && map.UndoCaption() == undoBefore, "visszavonás");
}

// ---- a sub-standard quality class on a parcel without subparcels, then a merge

const char* const Tatabanya2119 = "terkepi_kivagat_attekinto_Tatabanya_bt_2119-222_2119-223.gml";

// The parcel's subparcel letters, each followed by ";", sorted: "a;b;".
std::string SubparcelLetters(const TMapDoc& doc, const std::string& hrsz) {
    // A multiset keeps repeated letters, so two subparcels lettered a give "a;a;" instead of
    // hiding the duplicate. A subparcel without a letter still adds ";", so an empty result really
    // means no subparcels.
    std::multiset<std::string> letters;
    for (const auto& o : doc.Objects)
        if (o->Layer == 21 && dynamic_cast<const TPolyEnt*>(o.get()) &&
            doc.GetFieldValue(o.get(), "HRSZ") == hrsz)
            letters.insert(doc.GetFieldValue(o.get(), "ALATORES"));
    std::string text;
    for (const std::string& l : letters) text += l + ";";
    return text;
}

// Settles the one item on parcel 2119/223, which has no subparcels and must get a and b, then
// merges the parcel with 2119/222. The merge works on the subparcels the settling has just made,
// so the two parts cannot be swapped.
void SubStandardWithoutSubparcel(TMainForm& form) {
    const TAreaCheck check("szabvány alatti, alrészlet nélkül");
    TSelfTestSampleMap sample(form, Tatabanya2119, TSelfTestSampleMap::omDrop);
    // Declared after sample, so it runs before sample is destroyed and clears the merge preview
    // even when a check fails.
    const TPutBack clearInput([&form] { form.FTools->ClearInput(); });
    check(sample.Added() == 1 && sample.Map() == form.FActiveMap, "a GML nem nyílt meg");
    TMapDoc& map = *sample.Map();
    const std::string undoBefore = map.UndoCaption();
    check(SubparcelLetters(map, "2119/223").empty(),
          "kiinduló alrészletek: " + SubparcelLetters(map, "2119/223"));
    check(SubStandardItems(map).size() == 1, "rendezendő objektumok");
    RunSubStandard(form, mrOK);
    check(map.UndoCaption() == SubStandardStep, "visszavonási lépés: " + map.UndoCaption());
    check(SubStandardItems(map).empty(), "nincs több rendezendő");
    check(SubparcelLetters(map, "2119/223") == "a;b;",
          "a rendezés alrészletei: " + SubparcelLetters(map, "2119/223"));

    // Gathered after the settling, so the pointers come from the current object list.
    TMapObjArray parcels;
    for (const auto& o : map.Objects)
        if (o->Layer == 20 && dynamic_cast<const TPolyEnt*>(o.get())) {
            const std::string hrsz = map.GetFieldValue(o.get(), "HRSZ");
            if (hrsz == "2119/222" || hrsz == "2119/223") parcels.push_back(o.get());
        }
    check(parcels.size() == 2, "a két földrészlet");
    // Lives outside the block because the merged object is checked after the dialog is gone.
    TMergeResult merged;
    {
        auto dialog = std::make_unique<TAreaMergeForm>();
        dialog->OnChanged = [&form](TAreaMergeForm& f) { form.PreviewAreaMerge(f); };
        dialog->Prepare(&map, parcels);
        const std::string info = dialog->lblInfo->text().toStdString();
        check(dialog->Plan.Ok && dialog->btnOK->isEnabled(), "egyesítés számítása: " + info);
        check(Contains(info, "megnevezésű"), "figyelmeztetés: " + info);
        // With no rows the text stays empty and the next check fails with a message instead of
        // reading a null item.
        const std::string first =
            dialog->clbLayers->count() > 0 ? dialog->clbLayers->item(0)->text().toStdString() : std::string();
        // The a and b made by the settling are among the four subparcels that the merge reduces to
        // two.
        check(Contains(first, "4 -> 2"), "alrészletek: " + first);
        form.ApplyAreaMerge(merged, *dialog);
    }
    // The merged parcel takes over the number 2119/223, so nothing may remain under 2119/222
    // below.
    check(merged.Merged && map.GetFieldValue(merged.Merged, "HRSZ") == "2119/223", "egyesítés");
    check(SubparcelLetters(map, "2119/223") == "a;b;" && SubparcelLetters(map, "2119/222").empty(),
          "az egyesítés alrészletei: " + SubparcelLetters(map, "2119/223"));
    const std::string legal = map.GetFieldValue(merged.Merged, "JOGI_TERULET");
    check(legal == "24291", "jogi terület: " + legal);
    // Two steps are taken back, first the merge and then the settling. The pointer in merged is
    // not used after this.
    map.Undo();
    map.Undo();
    form.DocChanged(&form);
    check(SubparcelLetters(map, "2119/223").empty() && map.UndoCaption() == undoBefore, "visszavonás");
}

// A section that works on a sample map of its own, with its check prefix.
class TSampleMapArea {
protected:
    TSampleMapArea(TMainForm& form, const char* prefix) : Form(form), Check(prefix) {}
    TMainForm& Form;
    const TAreaCheck Check;
    // Set by Run once its sample is open, and owned by neither this class nor its heirs. The other
    // methods use it without a null test, so they may be called only after that, and only while
    // Run's local sample exists.
    TMapDoc* Map = nullptr;
};

// ---- a subparcel made from a patch

class TSubparcelFromPatch : TSampleMapArea {
public:
    explicit TSubparcelFromPatch(TMainForm& form) : TSampleMapArea(form, "alrészlet kialakítása foltból") {}
    void Run();

private:
    TPolyEnt* Largest = nullptr;
    // Kept as an id, not a pointer, because the command deletes the patch and undo must bring it
    // back under the same id.
    int32_t PatchId = 0;

    // Makes the object the only selected one; null leaves nothing selected. The form is notified
    // in both cases, since the commands work from the selection.
    void Select(TMapObject* object) const {
        Map->ClearSelection();
        if (object) object->SetSelected(true);
        Form.SelectionChanged(nullptr);
    }
    // The tool's command with the preset answer; the answer goes back to none on every path.
    void Execute(int32_t answer, const std::function<void()>& run) const {
        Form.FSelfTestSubparcelResult = answer;
        const TPutBack reset([this] { Form.FSelfTestSubparcelResult = 0; });
        run();
    }
    std::string Panel() const { return Form.StatusPanelText(3); }
    bool DrawPatch(double h);
    void FindLargest();
    void Dialog();
};

void TSubparcelFromPatch::FindLargest() {
    // Starting from zero with a strict comparison skips polygons without area, and of equal ones
    // the first wins. If nothing qualifies, Largest stays null and the check ends the search with
    // a message.
    double best = 0;
    for (const auto& o : Map->Objects)
        if (o->Layer == 21 && o->GetKind() == okPolygon) {
            const double area = Map->ObjectArea(o.get());
            if (area > best) {
                best = area;
                Largest = static_cast<TPolyEnt*>(o.get());
            }
        }
    Check(Largest != nullptr, "nincs alrészlet a mintában");
}

// A square patch of half side h round the largest subparcel's inside point; kept when it plans as
// one new subparcel inside it, else undone.
bool TSubparcelFromPatch::DrawPatch(double h) {
    const TPt c = PolygonLabelPoint(OpenRingCoords(*Map, *Largest));
    // Opened before the patch is added, so that the Undo at the end of a failed attempt removes
    // exactly this patch.
    Map->PushUndo("önteszt: folt", false);
    TPolyEnt* patch = AddSampleLineAt(
        *Map, okPolygon, 107,
        {{c.X - h, c.Y - h}, {c.X + h, c.Y - h}, {c.X + h, c.Y + h}, {c.X - h, c.Y + h}}, 100);
    const TSnPlan plan = PlanSubparcels(*Map, {patch}, 1.0);
    int32_t fresh = 0;
    const TSnRow* row = nullptr;
    for (const TSnRow& r : plan.Rows)
        if (r.IsNew) {
            ++fresh;
            row = &r;
        }
    // The side is 2h, so the area must be 4h²: 64 for h = 4 and 0.36 for h = 0.3. Testing fresh ==
    // 1 before the area matters, because row is null when no new row was found. The new row must
    // also belong to Largest, and no part may run out of the parcel.
    if (plan.Ok && fresh == 1 && std::abs(row->Area - 4 * h * h) < 0.01 && row->SubparcelId == Largest->Id &&
        plan.Parcels.size() == 1 && plan.Parcels[0].RunOutCount == 0) {
        PatchId = patch->Id;
        return true;
    }
    Map->Undo();
    return false;
}

// Drives the window by hand without accepting it, so the map keeps its patch for the accepted run
// in Run. The preview it draws is cleared by the caller.
void TSubparcelFromPatch::Dialog() {
    TMapObject* patch = Map->FindById(PatchId);
    auto dialog = std::make_unique<TSubparcelNewForm>();
    // Connected before Prepare, because the preview is expected to be there right after it, with
    // no further edit.
    dialog->OnChanged = [this](TSubparcelNewForm& f) { Form.PreviewSubparcels(f); };
    dialog->Prepare(Map, {patch});
    const TSnPlan& plan = dialog->Plan;
    Check(plan.Ok && dialog->btnOK->isEnabled(),
          "az ablak számítása: " + dialog->lblInfo->text().toStdString());
    Check(dialog->Grid->rowCount() == int(plan.Rows.size()), "a táblázat sorai");
    const int r = dialog->Grid->currentRow();
    // The range is tested first, as currentRow gives -1 when no row is current.
    Check(r >= 0 && r < int(plan.Rows.size()) && plan.Rows[size_t(r)].IsNew,
          "az új alrészlet sora nincs kijelölve");
    // Refers into the dialog's plan, so it is read only before the tolerance change below has the
    // plan recalculated.
    const TSnRow& row = plan.Rows[size_t(r)];
    const std::string letter = dialog->edLetter->text().toStdString();
    Check(!row.Letter.empty() && letter == row.Letter && dialog->edLetter->isEnabled(), "betűjel: " + letter);
    // The patch lies inside Largest, so the new subparcel must start with that subparcel's
    // MUVEL_AG.
    Check(dialog->cbAg->isEnabled() && dialog->cbAg->currentIndex() >= 0 &&
              row.Ag == Map->GetFieldValue(Largest, "MUVEL_AG"),
          "alap művelési ág");
    const QTableWidgetItem* state = dialog->Grid->item(r, 2);
    const std::string stateText = state ? state->text().toStdString() : std::string();
    Check(stateText == "új", "az új sor jelölése: " + stateText);
    // The patch is a square, so its preview consists of one guide segment for each of its four
    // sides.
    Check(Form.FTools->GuideSegments.size() == 4,
          fmt::format("előnézet: {} szakasz", Form.FTools->GuideSegments.size()));
    // An empty text means that the decisions are acceptable; otherwise it holds the objection.
    const std::string decisions = ValidateSubparcelPlan(dialog->Plan);
    Check(decisions.empty(), "alap döntések: " + decisions);
    // This letter must be refused. The plan has to follow the text change by itself, since no
    // handler is called here.
    dialog->edLetter->setText("e");
    Check(!ValidateSubparcelPlan(dialog->Plan).empty(), "a hibás betűjel elfogadva");
    dialog->edTol->setText("0,5");
    // Called by hand, because setText does not raise the signals of a finished edit. "0,5" is read
    // with a decimal comma as 0.5, and the plan must validate again, so the refused letter may not
    // survive the recalculation.
    dialog->TolEdited();
    Check(dialog->Plan.Ok && std::abs(dialog->Plan.Tolerance - 0.5) < 1e-9 &&
              ValidateSubparcelPlan(dialog->Plan).empty(),
          "tűrés: " + dialog->lblInfo->text().toStdString());
    // The method can be chosen only for some plans, so this part is skipped when the group is
    // disabled. With method 1 the parcel's legal area must remain the starting one.
    if (dialog->rgAreaMethod->isEnabled()) {
        dialog->rgAreaMethod->SetItemIndex(1);
        dialog->MethodChange();
        const TSnPlan& p = dialog->Plan;
        Check(p.LegalMethod == 1 && !p.Parcels.empty() && p.Parcels[0].Legal == p.Parcels[0].StartLegal,
              "ráosztás");
        // Returns to the choice kept in DialogChoices, so the snapshot shows the window with that
        // setting.
        dialog->rgAreaMethod->SetItemIndex(DialogChoices().LegalMethodChoice);
        dialog->MethodChange();
    }
    dialog->show();
    QApplication::processEvents();
    Form.SnapshotWindow(dialog.get(), "subparcelnewform");
    dialog->hide();
    // Cuts the callback before the dialog is destroyed, so it cannot draw the preview again.
    dialog->OnChanged = nullptr;
}

// Tries the command in four situations: nothing selected, a subparcel selected as the patch, a
// cancelled dialog and an accepted one. The first three must leave the map alone, so they come
// before the accepted run and share its starting counts.
void TSubparcelFromPatch::Run() {
    const QAction* action = Form.Action("acToolSubparcelNew");
    // The action's text is read last, after the menu and tool checks have passed.
    Check(MenuPlaced(Form, "mnuToolSubparcelNew", "mnuArea", "acToolSubparcelNew", "Terület") &&
              ToolActionName(Form, 77) == "acToolSubparcelNew" &&
              action->text().toStdString() == EditToolName(77) + "...",
          "menüpont");
    TSelfTestSampleMap sample(Form, Tatabanya2119, TSelfTestSampleMap::omDrop);
    // Runs before sample is destroyed, so the input and the tool are put back while the map still
    // exists.
    const TPutBack toolOff([this] {
        Form.FTools->ClearInput();
        Form.SelectTool(0);
    });
    Check(sample.Added() == 1 && sample.Map() == Form.FActiveMap, "a GML nem nyílt meg");
    Map = sample.Map();
    // The sample has to start without a change type, or the later checks could not show that the
    // command sets it and undo clears it.
    Check(GetChangeType(*Map).empty(), "a mintának van változástípusa");
    FindLargest();
    bool drawn = false;
    // Goes from the largest half side to the smallest and keeps the first patch that fits; the
    // rejected ones have already been undone by DrawPatch.
    for (double h : {4.0, 2.0, 1.0, 0.6, 0.3})
        if ((drawn = DrawPatch(h))) break;
    Check(drawn, "nem sikerült foltot rajzolni az alrészlet belsejébe");
    Form.DocChanged(&Form);
    // The state with the patch drawn is the baseline, both for the cancelled run and for the final
    // undo. The patch is on layer 107, so it does not affect either count.
    const std::string drawnStep = Map->UndoCaption();
    const int32_t s0 = PolysOnLayer(*Map, 21), q0 = PolysOnLayer(*Map, 23);

    Select(nullptr);
    // With nothing selected the command only switches to tool 77 and asks for a selection, to be
    // closed with Enter or the right button.
    ExecuteAction(Form, "acToolSubparcelNew");
    Check(Form.FTools->Tool == 77 && Contains(Panel(), "Enter / jobb gomb"), "eszköz kijelölés nélkül");
    Select(Largest);
    // Enter (13) closes the selection. The preset mrOK must not help: a subparcel is refused as a
    // patch before anything is created.
    Execute(mrOK, [this] { Form.FTools->KeyDown(13, 0); });
    Check(PolysOnLayer(*Map, 21) == s0 && Contains(Panel(), "nem lehet folt"), "alrészlet mint folt");

    Form.SelectTool(0);
    Select(Map->FindById(PatchId));
    // With the patch already selected the command goes straight to the dialog, so after a cancel
    // the active tool is still 0.
    Execute(mrCancel, [this] { ExecuteAction(Form, "acToolSubparcelNew"); });
    Check(PolysOnLayer(*Map, 21) == s0 && Map->UndoCaption() == drawnStep && Form.FTools->Tool == 0,
          "Mégse után változott");

    Dialog();
    Form.FTools->ClearInput();

    Select(Map->FindById(PatchId));
    Execute(mrOK, [this] { ExecuteAction(Form, "acToolSubparcelNew"); });
    Check(Map->UndoCaption() == "Alrészlet kialakítása foltból", "visszavonási lépés: " + Map->UndoCaption());
    const int32_t s1 = PolysOnLayer(*Map, 21), q1 = PolysOnLayer(*Map, 23);
    Check(s1 == s0 + 1, fmt::format("alrészletek: {} -> {}", s0, s1));
    // One new subparcel is certain, but its area may take in more than one quality class, so here
    // only a minimum is required.
    Check(q1 >= q0 + 1, fmt::format("minőségi osztályok: {} -> {}", q0, q1));
    Check(!Map->FindById(PatchId), "a folt megmaradt");
    Check(GetChangeType(*Map) == "muvelesi-ag", "változástípus: " + GetChangeType(*Map));
    // After success the selection is empty and tool 77 stays active, ready for the next patch.
    Check(Map->SelectedCount() == 0 && Form.FTools->Tool == 77, "kijelölés / eszköz a végrehajtás után");

    // A single undo must restore the subparcels, the quality classes, the patch and the change
    // type together.
    Form.MiUndo(&Form);
    Check(PolysOnLayer(*Map, 21) == s0 && PolysOnLayer(*Map, 23) == q0 && Map->FindById(PatchId) &&
              GetChangeType(*Map).empty() && Map->UndoCaption() == drawnStep,
          "visszavonás");
    Form.SelectTool(0);
}

void SubparcelFromPatch(TMainForm& form) {
    TSubparcelFromPatch(form).Run();
}

// ---- the administrative boundary change

class TAdminBoundaryArea : TSampleMapArea {
public:
    explicit TAdminBoundaryArea(TMainForm& form) : TSampleMapArea(form, "közigazgatási határ") {}
    void Run();

private:
    // Finds a parcel by its HRSZ, or gives null when there is none; the checks use it mostly as a
    // test of existence.
    TMapObject* Parcel(const std::string& hrsz) const {
        for (const auto& o : Map->Objects)
            if (o->Layer == 20 && dynamic_cast<const TPolyEnt*>(o.get()) &&
                Map->GetFieldValue(o.get(), "HRSZ") == hrsz)
                return o.get();
        return nullptr;
    }
    void Dialog();
    void Picker();
    void AttributePanel();
    void Command(size_t objectsBefore);
};

// Walks the window through its valid and invalid states, and leaves it with a complete plan that
// Command later executes. The values set last, 15001 and 15002 in settlement 1590, are therefore
// part of the later test.
void TAdminBoundaryArea::Dialog() {
    auto dialog = std::make_unique<TAdminBoundaryForm>();
    dialog->Prepare(*Map);
    TAdminBoundaryForm& d = *dialog;
    const auto msg = [&d] { return d.lblMsg->text().toStdString(); };
    const auto fekves = [&d] { return d.cbFekves->currentText().toStdString(); };
    const auto settlement = [&d] { return d.edSettlement->text().toStdString(); };
    const auto covers = [&d](int row) { return d.Grid->Cell(3, row); };
    // Setting the index from code is followed by an explicit call of the handler, so the plan is
    // up to date when the checks read it.
    const auto choose = [&d](int item) {
        d.cbFekves->setCurrentIndex(item);
        d.cbFekvesChange();
    };
    Check(d.Plan.Ok && d.Plan.Parcels.size() == 2, "terv: " + d.Plan.Error);
    Check(settlement() == "Tatabánya" && fekves() == "Külterület" && d.cbFekves->count() == 3,
          "település, fekvés: " + settlement() + ", " + fekves());
    // Row 0 is the header, so two parcels make three rows. The new number starts as a copy of the
    // old one. "ülterületi" is searched without its first letter, so either a capital or a small K
    // matches.
    Check(d.Grid->RowCount() == 3 && d.Grid->Cell(1, 1) == d.Grid->Cell(0, 1) &&
              d.Grid->Cell(0, 1).rfind("958/", 0) == 0 && Contains(d.Grid->Cell(2, 1), "ülterületi"),
          "táblázat: " + d.Grid->Cell(0, 1) + " | " + d.Grid->Cell(2, 1));
    // The plan is valid, but with nothing changed there is nothing to execute, so the button stays
    // disabled.
    Check(!d.btnOK->isEnabled() && msg().rfind("Nincs változás", 0) == 0,
          "változás nélkül nem hajtható végre");
    // Items 0, 1 and 2 of the list give the codes 3719, 3720 and 3721. Subparcels cease to exist
    // under the first and the last, and become new objects under the middle one, which is also the
    // starting value.
    choose(0);
    Check(d.Plan.NewFekves == "3719" && d.btnOK->isEnabled() && msg().empty(), "fekvés választása: " + msg());
    Check(d.Grid->ColCount() == 4 && covers(1) == "megszűnik" && covers(2) == "megszűnik",
          "alrészletek sorsa belterületen: " + covers(1));
    choose(2);
    Check(d.Plan.NewFekves == "3721" && covers(1) == "megszűnik",
          "alrészletek sorsa zártkertben: " + covers(1));
    choose(1);
    Check(d.Plan.NewFekves == "3720" && covers(1) == "új objektum",
          "alrészletek sorsa külterületen: " + covers(1));
    // The 0 prefix is refused with this item chosen, so the choice has to come before the number
    // is entered.
    choose(0);
    d.SetNewHrsz(0, "0958/4");
    Check(!d.btnOK->isEnabled() && Contains(msg(), "0 előtag"), "a 0 előtag hibás");
    // SetNewHrsz counts parcels from 0, while the grid rows above start at 1. The same number
    // twice must block the button, and changing only the second to 15002 must free it again.
    d.SetNewHrsz(0, "15001");
    d.SetNewHrsz(1, "15001");
    Check(!d.btnOK->isEnabled() && Contains(msg(), "többször"), "ismétlődő helyrajzi szám");
    d.SetNewHrsz(1, "15002");
    Check(d.btnOK->isEnabled() && d.Message.empty(), "kitöltve: " + d.Message);
    d.SetSettlement("1039");
    Check(settlement() == "Aba" && d.btnOK->isEnabled(), "település: " + settlement());
    // Back to the sample's own settlement, so the stored plan changes only the fekvés and the
    // parcel numbers.
    d.SetSettlement("1590");
    // The order of the buttons is the reverse of the plan's values: button 0 stands for AreaMethod
    // 1 and button 1 for AreaMethod 0. SetAreaMethod takes the plan's value, not the button's
    // index.
    Check(d.rgAreaMethod->Count() == 2 && d.rgAreaMethod->ItemIndex() == 0 && d.Plan.AreaMethod == 1,
          "jogi terület módszere: alapérték");
    d.rgAreaMethod->SetItemIndex(1);
    d.rgAreaMethodClick();
    Check(d.Plan.AreaMethod == 0, "jogi terület módszere: műszaki");
    d.SetAreaMethod(1);
    Check(d.rgAreaMethod->ItemIndex() == 0 && d.Plan.AreaMethod == 1, "jogi terület módszere: választás");

    // Stores a copy, because the dialog and its own plan are gone when Command runs.
    Form.FSelfTestAdminPlan = std::make_shared<TAdminPlan>(d.Plan);
    d.show();
    QApplication::processEvents();
    Form.SnapshotWindow(&d, "adminboundaryform");
    d.hide();
}

void TAdminBoundaryArea::Picker() {
    const TCodeList* settlements = Map->Template->CodeListByName("TELEPULES_ID");
    Check(settlements != nullptr, "településlista: 0");
    auto picker = std::make_unique<TCodePickForm>();
    TCodePickForm& p = *picker;
    p.Setup("Új település választása", *settlements, "1590");
    const auto rows = [&p] { return p.Grid->Model()->RowCount(); };
    // ChosenIndex refers to the full code list, not to the filtered grid rows. An index out of
    // range, as after a search without hits, gives an empty code.
    const auto chosen = [&p, settlements] {
        const int32_t i = p.ChosenIndex();
        return i >= 0 && i < int32_t(settlements->Items.size()) ? settlements->Items[size_t(i)].code
                                                                : std::string();
    };
    const auto search = [&p](const char* text) {
        p.edSearch->setText(text);
        p.edSearchChange();
    };
    // The grid holds data rows only: the official list's 3000 settlements.
    Check(rows() >= 3000 && chosen() == "1590", fmt::format("településlista: {}", rows() + 1));
    // The search text has no accent and no capital, yet must find Tatabánya as its only row.
    search("tatabany");
    Check(rows() == 1 && chosen() == "1590" && p.Grid->Model()->Cell(0, 0) == "Tatabánya",
          fmt::format("keresés: {}", rows() + 1));
    search("xqxq");
    Check(rows() == 0 && !p.btnOK->isEnabled() && chosen().empty(), "nincs találat");
    // Several names contain this text. The first row must become the current one, and the code
    // returned must be that of Aba.
    search("aba");
    Check(rows() > 1 && chosen() == "1039" && p.Grid->CurrentDataRow() == 0,
          "keresésnél az első találat az aktív");
    p.show();
    QApplication::processEvents();
    Form.SnapshotWindow(&p, "codepickform");
    p.hide();
}

// Changes the settlement of one parcel through the button of the property panel, then undoes it,
// so that Command starts from the untouched sample.
void TAdminBoundaryArea::AttributePanel() {
    Map->ClearSelection();
    TMapObject* parcel = Parcel("958/4");
    Check(parcel != nullptr, "adatpanel: nincs TELEPULES_ID sor");
    parcel->SetSelected(true);
    Form.BuildPropertyPanel();
    int row = -1;
    // The loop stops at the first matching row; -1 remains when the panel has no such row.
    for (int r = 0; r < Form.vleAttr->rowCount() && row < 0; ++r)
        if (Form.vleAttr->item(r, 0)->text().startsWith("TELEPULES_ID")) row = r;
    Check(row >= 0, "adatpanel: nincs TELEPULES_ID sor");
    // Reads the cell anew at every call, since the panel's contents change with the choice.
    const auto value = [this, &row] { return Form.vleAttr->item(row, 1)->text().toStdString(); };
    Check(Form.PanelRowHasEllipsis(row), "adatpanel: a település sora nem „...” gombos");
    Check(value() == "1590 – Tatabánya", "adatpanel: település: " + value());
    const std::string before = Map->UndoCaption();
    Form.vleAttr->setCurrentCell(row, 1);
    // Preset answer for the settlement picker. The inner block clears it as soon as the click
    // returns, even if that throws.
    Form.FSelfTestSettlement = "1039";
    {
        const TPutBack reset([this] { Form.FSelfTestSettlement.clear(); });
        Form.AttrEditButtonClick(&Form);
    }
    // The object stores only the code 1039, while the panel shows code and name together. The
    // parcel must still be selected after the change.
    Check(Map->SelectedCount() == 1 && Map->GetFieldValue(parcel, "TELEPULES_ID") == "1039" &&
              value() == "1039 – Aba" && Map->UndoCaption() == "Adatmódosítás",
          "adatpanel: választás után: " + value());
    ExecuteAction(Form, "acUndo");
    Check(Map->UndoCaption() == before, "adatpanel: a településválasztás nem egy visszavonási lépés");
    Map->ClearSelection();
    Form.BuildPropertyPanel();
}

void TAdminBoundaryArea::Command(size_t objectsBefore) {
    const std::string before = Map->UndoCaption();
    // Mode 2 plays a cancelled dialog and mode 1 executes the plan stored by Dialog. The cancelled
    // run comes first, because it is checked against the old parcel numbers.
    Form.FSelfTestAdminMode = 2;
    ExecuteAction(Form, "acAdminBoundary");
    Check(Map->UndoCaption() == before && Parcel("958/4") && GetChangeType(*Map).empty(),
          "Mégse után változott");
    Form.FSelfTestAdminMode = 1;
    ExecuteAction(Form, "acAdminBoundary");
    Check(Map->UndoCaption() == "Közigazgatási határ változás", "visszavonási lépés: " + Map->UndoCaption());
    Check(Parcel("15001") && Parcel("15002") && !Parcel("958/4") && !Parcel("958/5"), "helyrajzi számok");
    Check(GetChangeType(*Map) == "kozigazgatasi-hatar", "változástípus: " + GetChangeType(*Map));
    const std::string caption = Form.windowTitle().toStdString();
    Check(Contains(caption, "Közigazgatási határ változás"), "címsor: " + caption);
    // The subparcels and quality classes of the parcels are removed, so the map must end up with
    // fewer objects than it had when opened.
    Check(Map->Objects.size() < objectsBefore,
          "a kivett földrészletek alrészletei, minőségi osztályai megmaradtak");
    {
        // Built after the command, from the changed map, and confined to this block so that it is
        // not used after the undo.
        const TChangeStates states(Map);
        const auto count = [&states](const char* table, TObjState state) {
            return states.CountState(table, state);
        };
        // A renumbered parcel counts as one deleted and one new object, not as a modified one: two
        // parcels give 2 new, 2 deleted and 0 modified.
        Check(count("FOLDRESZLETEK", osNew) == 2 && count("FOLDRESZLETEK", osDeleted) == 2 &&
                  count("FOLDRESZLETEK", osModified) == 0,
              "földrészletek állapota");
        // The number of buildings is not fixed, only that there is at least one and that the new
        // ones equal the deleted ones. Subparcels and quality classes are deleted without a
        // successor, 2 of each.
        const int32_t built = count("EPULETEK", osNew);
        Check(count("ALRESZLETEK", osNew) == 0 && count("ALRESZLETEK", osDeleted) == 2 &&
                  count("TERMOFOLD_MINOSEGI_OSZTALYOK", osNew) == 0 &&
                  count("TERMOFOLD_MINOSEGI_OSZTALYOK", osDeleted) == 2 && built >= 1 &&
                  count("EPULETEK", osModified) == 0 && count("EPULETEK", osDeleted) == built,
              "alrészletek, minőségi osztályok, épületek állapota");
    }
    Form.RefreshView(false);
    Form.FSelfTestLog.push_back("     " + Form.StatusPanelText(3));
    ExecuteAction(Form, "acUndo");
    Check(Parcel("958/4") && Parcel("958/5") && !Parcel("15001") && GetChangeType(*Map).empty() &&
              Map->Objects.size() == objectsBefore,
          "visszavonás");
}

void TAdminBoundaryArea::Run() {
    Check(MenuPlaced(Form, "mnuAdminBoundary", "mnuArea", "acAdminBoundary", "Terület") &&
              MenuItemIndex(Form, "mnuAdminBoundary") < MenuItemIndex(Form, "mnuAreaCalc"),
          "menüpont");
    TSelfTestSampleMap sample(Form, "terkepi_kivagat_attekinto_Tatabanya_kt_958-4_958-5.gml",
                              TSelfTestSampleMap::omDrop);
    // Drops the answer and the stored plan on every way out, so that no later run of the command
    // can pick them up.
    const TPutBack answerOff([this] {
        Form.FSelfTestAdminMode = 0;
        Form.FSelfTestAdminPlan.reset();
    });
    Check(sample.Added() == 1 && sample.Map() == Form.FActiveMap, "a GML nem nyílt meg");
    Map = sample.Map();
    const TChangeTypeDef* type = Map->Template->ChangeTypeByName("kozigazgatasi-hatar");
    Check(type != nullptr, "a sablonban nincs a változástípus");
    // Taken before any step. Dialog and Picker execute nothing and AttributePanel undoes its
    // change, so Command can still compare with this count.
    const size_t objects = Map->Objects.size();
    // Called before the change type list is read, as if the user had opened the menu.
    Form.MnuEingClick(&Form);
    bool listed = false;
    for (const QAction* item : Form.mnuChangeType->actions())
        listed = listed || item->text().toStdString() == type->name;
    Check(listed, "a változástípus nincs a menüben");
    // Dialog has to precede Command, which needs the stored plan. Command comes last because it
    // replaces the parcels that the other steps look up.
    Dialog();
    Picker();
    AttributePanel();
    Command(objects);
}

void AdminBoundary(TMainForm& form) {
    TAdminBoundaryArea(form).Run();
}

} // namespace

// Bodies are attached by section number, so the order of these calls need not follow the
// numbering.
void InstallSubparcelsAdminSections(std::vector<TSelfTestSection>& rows) {
    SetSectionBody(rows, 137, SubStandard);
    SetSectionBody(rows, 143, SubStandardWithoutSubparcel);
    SetSectionBody(rows, 144, SubparcelFromPatch);
    SetSectionBody(rows, 140, AdminBoundary);
}
