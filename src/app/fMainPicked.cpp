// TMainForm: the commands that run another subsystem's dialog on objects picked with an edit tool:
// detail points (tool 63), area labels (74) and the batch edit (60) with its follow-ups; and the
// self-test's preset of the zone dialog.
#include "app/fMain.h"

#include "annotate/fAreaLabel.h"
#include "construct/fStrip.h"
#include "data/uSelectExpr.h"
#include "edit/fBatchEdit.h"
#include "eing/fVertexAdopt.h"
#include "model/uMapDoc.h"
#include "model/uText.h"
#include "ui/uDialogs.h"
#include "ui/uQtText.h"
#include "ui/uRadioGroup.h"

#include <fmt/printf.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

namespace {
// Names the undo step, and is also handed to DeleteSelected for the deletion.
const char* const BatchCaption = "Csoportos módosítás";
// Starts with a full stop because it is appended straight after the result text.
const char* const BatchKeepsSelection =
    ". A kijelölés megmaradt (kattintással módosítható); ablak: Enter / jobb gomb.";
} // namespace

// The tools report the picked objects through these callbacks. They capture this form, so they
// must not be called after it is gone.
void TMainForm::WirePickedCommands() {
    FTools->OnToDetailPoints = [this](const TEditObjList& objects) { AdoptVerticesPicked(objects); };
    FTools->OnAreaLabels = [this](const TEditObjList& objects) { AreaLabelsPicked(objects); };
    FTools->OnBatchEdit = [this](const TEditObjList& objects) { BatchEditPicked(objects); };
}

// ---- detail points and area labels: the dialogs own their undo steps

void TMainForm::AdoptVerticesPicked(const TEditObjList& objects) {
    if (!FActiveMap) return;
    const TMapObjArray list(objects.begin(), objects.end());
    // A negative result means the dialog was cancelled, 0 that no point was made. The last
    // argument carries the self-test's preset result and is 0 in normal use.
    const int32_t made = ShowVertexAdoptDialog(FActiveMap, list,
                                               FSelfTest ? SelfTestDialogResult(FSelfTestAdoptResult, 0) : 0);
    FTools->ClearInput();
    FActiveMap->ClearSelection();
    if (made > 0) DocChangedByTools();
    SelectionChanged(nullptr);
    // Only a cancel leaves the tool; after a finished run it stays active for the next objects, as
    // the status text says.
    if (made < 0) {
        SelectTool(0);
        SetStatusPanel(3, "Részletponttá alakítás: mégse.");
        return;
    }
    SetStatusPanel(3, fmt::sprintf("Részletponttá alakítás: %d pont. Újabb objektumok: kattintással, ablak: "
                                   "Enter / jobb gomb.",
                                   made));
}

void TMainForm::AreaLabelsPicked(const TEditObjList& objects) {
    if (!FActiveMap) return;
    const TMapObjArray list(objects.begin(), objects.end());
    int32_t skipped = 0;
    // skipped is filled by the dialog and decides which of the two status texts is shown below.
    const int32_t made = ShowAreaLabelDialog(
        *FActiveMap, list, skipped, FSelfTest ? SelfTestDialogResult(FSelfTestAreaLabelResult, 0) : 0);
    FActiveMap->ClearSelection();
    if (made > 0) DocChangedByTools();
    SelectionChanged(nullptr);
    if (made < 0) {
        SelectTool(0);
        SetStatusPanel(3, "Terület megírás: mégse.");
        return;
    }
    const char* const next = " Újabb poligonok: kattintással, ablak: Enter / jobb gomb.";
    SetStatusPanel(3, skipped < 1
                          ? fmt::sprintf("Terület megírás: %d felirat.%s", made, next)
                          : fmt::sprintf("Terület megírás: %d felirat, %d poligon kimaradt (már megvan ez "
                                         "a felirata).%s",
                                         made, skipped, next));
}

// ---- the batch edit

void TMainForm::ReselectBatchIds() {
    // Works from ids rather than pointers, so objects deleted since the ids were noted are simply
    // passed over.
    if (!FActiveMap) return;
    FActiveMap->ClearSelection();
    for (int32_t id : BatchIds)
        if (TMapObject* o = FActiveMap->FindById(id)) o->SetSelected(true);
}

// Kind 0 labels points, 1 symbolises points, and any other value goes to the zone dialog. The
// batch objects are looked up afresh by id, since the edit or an earlier follow-up may have
// removed some.
void TMainForm::RunBatchFollowUp(int32_t kind) {
    if (!FActiveMap) return;
    TEditObjList objects;
    for (int32_t id : BatchIds) {
        TMapObject* o = FActiveMap->FindById(id);
        if (!o) continue;
        const TObjKind k = o->GetKind();
        // Zones take lines, polygons, arcs and circles; the other two kinds take points only.
        const bool fits =
            kind == 2 ? k == okPolyline || k == okPolygon || k == okArc || k == okCircle : k == okPoint;
        if (fits) objects.push_back(o);
    }
    // With no fitting object the follow-up is skipped and its dialog never opens.
    if (objects.empty()) return;
    if (kind == 0)
        PointLabelsPicked(objects);
    else if (kind == 1)
        SymbolizePicked(objects);
    else
        ZoneObjectsPicked(objects);
}

// The dialog's loop: shows it (or takes the self-test's preset), acts on the selection and measuring
// requests and returns the final result with the dialog set up for the current batch objects.
int32_t TMainForm::RunBatchDialog(TBatchEditForm& form) {
    // The caller has already checked that there is an active map.
    TMapDoc& map = *FActiveMap;
    // Each request reopens the same form, so its entries survive. pass lets the self-test give a
    // different result for each round.
    for (int32_t pass = 0;; ++pass) {
        int32_t code = 0;
        if (FSelfTest) {
            code = SelfTestDialogResult(FSelfTestBatchResult, pass);
            if (code == mrOK && !form.HasChanges()) code = mrCancel;
        } else {
            // Cleared before each showing, or the request code of the previous round would be read
            // again below.
            form.setResult(0);
            const int r = ExecModal(form);
            // The dialog's requests come back through its own result.
            code = form.result() > BatchResultCancel ? form.result() : r;
        }
        if (code == BatchResultRelation) {
            TIdArray references, found, selection;
            // The objects of the chosen page are the references; what is found by the relation is
            // then added to the selection or taken from it.
            for (const TMapObject* o : form.PageObjects(form.RelationPage)) references.push_back(o->Id);
            const int32_t before = map.SelectedCount();
            SelectByRelation(found, map, nullptr, references, form.RelationKind, form.RelationTolerance);
            ApplySelection(selection, map, found, form.RelationAdd ? smAdd : smRemove);
            map.ClearSelection();
            for (int32_t id : selection)
                if (TMapObject* o = map.FindById(id)) o->SetSelected(true);
            const TMapObjArray now = map.SelectedObjects();
            // The batch is now the new selection, so the ids must follow it, or the later
            // reselection and follow-ups would use the old objects.
            BatchIds.clear();
            for (const TMapObject* o : now) BatchIds.push_back(o->Id);
            SelectionChanged(nullptr);
            InvalidateMap();
            SetStatusPanel(3, fmt::sprintf("Csoportos módosítás – kijelölés: %d → %d objektum.", before,
                                           static_cast<int>(now.size())));
            // An empty batch leaves nothing to edit, so it ends as a cancel.
            if (now.empty()) return mrCancel;
            form.Prepare(map, now);
            form.UpdateSummary();
        } else if (code == BatchResultTextAngle || code == BatchResultSymbolAngle) {
            const bool text = code == BatchResultTextAngle;
            double angle = 0;
            // A completed pick fills the matching angle field and ticks its box; an abandoned one
            // leaves both as they were, and the dialog opens again either way.
            if (text ? PickDirection(angle) : PickDirectionRaw(angle)) {
                (text ? form.edTAngle : form.edSAngle)->setText(Q(FormatFloatInv(angle, 3)));
                (text ? form.ChkTAngle : form.ChkSAngle)->setChecked(true);
            }
            form.UpdateSummary();
        } else {
            return code;
        }
    }
}

// Shows the dialog, applies the changes and deletions as one undo step, then reselects the batch
// and runs the requested follow-ups. Between these stages the objects are held in BatchIds as ids,
// because deletion would leave pointers dangling.
void TMainForm::BatchEditPicked(const TEditObjList& objects) {
    if (!FActiveMap) return;
    TMapDoc& map = *FActiveMap;
    BatchIds.clear();
    for (const TMapObject* o : objects) BatchIds.push_back(o->Id);
    int32_t result = mrCancel, changed = 0, deleted = 0;
    std::string summary;
    bool labels = false, symbols = false, zones = false;
    {
        TBatchEditForm form(this);
        form.Prepare(map, TMapObjArray(objects.begin(), objects.end()));
        if (FSelfTest && FSelfTestBatchHook) FSelfTestBatchHook(form);
        form.UpdateSummary();
        result = RunBatchDialog(form);
        if (result == mrOK && form.HasChanges()) {
            // The ids are noted before Apply runs and looked up again afterwards.
            TIdArray doomed;
            for (const TMapObject* o : form.DeletionList()) doomed.push_back(o->Id);
            // The self-test skips the question, which would wait for an answer.
            if (!doomed.empty() && !FSelfTest &&
                MessageDlg(this,
                           fmt::sprintf("A kijelölésből %d objektum törlődik. Folytatja?",
                                        static_cast<int>(doomed.size())),
                           mtConfirmation, mbYes | mbNo) != mrYes) {
                // This return comes before the undo step is opened and before Apply, so a refusal
                // changes nothing in the map.
                SetStatusPanel(3, "Csoportos módosítás: a törlés elmaradt, nem történt módosítás.");
                return;
            }
            TUndoStepScope step(map, BatchCaption);
            changed = form.Apply(summary);
            if (!doomed.empty()) {
                // DeleteSelected works on the selection, so it must hold exactly the doomed
                // objects.
                map.ClearSelection();
                int32_t found = 0;
                for (int32_t id : doomed)
                    if (TMapObject* o = map.FindById(id)) {
                        o->SetSelected(true);
                        ++found;
                    }
                // The deletion's own step goes, so that one step covers the whole batch.
                if (found > 0 && FTools->DeleteSelected(BatchCaption)) {
                    map.DropLastUndo();
                    deleted = found;
                }
            }
            // A step that changed and deleted nothing is dropped, so undo has no empty entry.
            if (changed == 0 && deleted == 0)
                step.Drop();
            else
                step.Keep();
            // Objects created by the edit join the batch, so they are reselected and reach the
            // follow-ups too.
            BatchIds.insert(BatchIds.end(), form.NewIds.begin(), form.NewIds.end());
            // Read here because the form is destroyed at the end of this block.
            labels = form.WantsPointLabels();
            symbols = form.WantsSymbolise();
            zones = form.WantsZones();
        }
    }
    // An OK without changes does not stop here; it goes on to the text saying that nothing was
    // modified.
    if (result != mrOK) {
        SelectTool(0);
        SetStatusPanel(3, "Csoportos módosítás: mégse.");
        return;
    }
    // The deletion replaced the selection; this restores the batch without the deleted objects.
    ReselectBatchIds();
    if (changed > 0 || deleted > 0) DocChangedByTools();
    SelectionChanged(nullptr);
    std::string text = summary;
    if (deleted > 0) text += (text.empty() ? "" : "; ") + fmt::sprintf("%d objektum törölve", deleted);
    SetStatusPanel(3, std::string("Csoportos módosítás: ") + (text.empty() ? "nem történt módosítás" : text) +
                          BatchKeepsSelection);
    if (labels) RunBatchFollowUp(0);
    if (symbols) RunBatchFollowUp(1);
    if (zones) RunBatchFollowUp(2);
    if (!(labels || symbols || zones)) return;
    // A follow-up may have switched to another tool, so the batch tool is chosen again before its
    // objects are reselected.
    if (FTools->Tool != 60) {
        map.ClearSelection();
        SelectTool(60);
    }
    // The follow-ups may have altered the selection, and the status text promised that it is kept.
    ReselectBatchIds();
    SelectionChanged(nullptr);
    InvalidateMap();
}

// ---- the zone dialog's preset for the self-test

void TMainForm::PresetStripForm(TStripForm& form) {
    // Fixed entries give the self-test the same zone each time. The width is typed with a decimal
    // comma, as a user would enter it.
    form.rbSingle->setChecked(true);
    form.edWidth->setText("1,5");
    form.rgKind->SetItemIndex(0);
    form.rgCap->SetItemIndex(1);
    form.edAngle->setText("45");
    form.chkMerge->setChecked(false);
    // findData gives -1 when the list has no such layer, and the current choice is then kept.
    if (const int i = form.cbLayer->findData(22); i >= 0) form.cbLayer->setCurrentIndex(i);
}
