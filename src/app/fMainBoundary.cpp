// TMainForm: the boundary adjustment handed over by its tool (the dialog, its preview on the map
// and the execution as one undo step) and the administrative boundary change of an E-ING map.
#include "app/fMain.h"

#include "model/uErrors.h"
#include "model/uText.h"
#include "parcel/fAdminBoundary.h"
#include "parcel/fBoundaryAdjust.h"
#include "parcel/uBoundaryExecute.h"
#include "ui/uDialogs.h"

#include <QCheckBox>

#include <fmt/printf.h>

// Carries out two changes of parcel boundaries, each as one undo step that is reverted when it
// changed no parcel. The adjustment starts from the edit tool: ApplyBoundaryAdjust runs the
// dialog, PreviewBoundaryAdjust shows its plan through guides in FTools, and CommitBoundaryAdjust
// executes the accepted plan. The administrative change starts from a menu action and works on the
// whole active map: a plan is built from the document, passed through its own dialog and then
// executed. Both push the undo snapshot before the first change, because the revert depends on it.
void TMainForm::WireBoundaryAdjust() {
    FTools->OnBoundaryAdjust = [this](const TEditObjList& objects) { ApplyBoundaryAdjust(objects); };
    ConnectHandlers({{"acAdminBoundary", &TMainForm::MiAdminBoundary}});
}

// Needs an active map and at least three objects, otherwise nothing happens. The self-test only
// records the count and never opens the dialog.
void TMainForm::ApplyBoundaryAdjust(const TEditObjList& objects) {
    if (!FActiveMap || objects.size() < 3) return;
    if (FSelfTest) {
        FSelfTestBoundaryCount = int32_t(objects.size());
        FSelfTestLog.push_back(fmt::sprintf("     telekhatár-rendezés: %d objektum", FSelfTestBoundaryCount));
        return;
    }
    std::unique_ptr<TBoundaryAdjustForm> form;
    const TMapObjArray list(objects.begin(), objects.end());
    if (RunBoundaryAdjustDialog(
            FActiveMap, list, [this](TBoundaryAdjustForm& f) { PreviewBoundaryAdjust(f); }, form, this)) {
        FTools->ClearInput();
        const TAdjCounts c = CommitBoundaryAdjust(*form);
        // Without a modified polygon the commit has been reverted, so the status panel must not
        // report the other counts.
        if (c.ModifiedPolygons > 0)
            SetStatusPanel(
                3, fmt::sprintf("Telekhatár-rendezés: %d poligon módosult; %d új lefedő poligon; %d "
                                "objektum másik földrészletre került, %d átszámozva; %d új, %d törölt "
                                "töréspont; %d vonal törölve.",
                                c.ModifiedPolygons, c.NewCovers, c.MovedObjects, c.Renumbered, c.NewPoints,
                                c.DeletedPoints, c.DeletedLines));
    }
    if (form) form->OnPreview = nullptr;
    form.reset();
    FTools->ClearInput();
    InvalidateMap();
}

// Returns what the execution counted, also after a revert: the other counts may then be above zero
// although the map is unchanged, so a caller has to look at ModifiedPolygons first. A form without
// a document or a valid plan adds no undo step.
TAdjCounts TMainForm::CommitBoundaryAdjust(TBoundaryAdjustForm& form) {
    TAdjCounts counts;
    if (!form.Doc || !form.Plan.Ok) return counts;
    TMapDoc& doc = *form.Doc;
    doc.PushUndo("Telekhatár-rendezés", false);
    doc.ClearSelection();
    counts = ExecuteBoundaryAdjust(doc, form.Plan, 0.001, form.chkDeleteCutters->isChecked(),
                                   form.chkDeletePoints->isChecked());
    // Covers, lines, points and legal areas may have changed even when no polygon did: the
    // snapshot brings the map back as it was, and the step goes with it.
    if (counts.ModifiedPolygons == 0) doc.RevertToLastUndo();
    DocChangedByTools();
    SelectionChanged(nullptr);
    return counts;
}

void TMainForm::PreviewBoundaryAdjust(TBoundaryAdjustForm& form) {
    FTools->ClearInput();
    // When the plan is not valid the map is still repainted, otherwise the guides of the previous
    // plan would stay on the screen.
    if (!form.Doc || !form.Plan.Ok) {
        InvalidateMap();
        return;
    }
    const TMapDoc& doc = *form.Doc;
    const TAdjPlan& plan = form.Plan;
    // A point and its text are added as a pair, so that the two lists grow in step and a label
    // stays with its point.
    auto mark = [this](TPt p, std::string text) {
        FTools->GuidePoints.push_back(p);
        FTools->GuideLabels.push_back(std::move(text));
    };
    for (const TDivSeg& s : plan.NewSegs) FTools->GuideSegments.push_back({s.A, s.B, false, false, false});
    for (const TDivSeg& s : plan.RemovedSegs) FTools->GuideSegments.push_back({s.A, s.B, true, false, false});
    // Only parcels the plan changes get a number and area label; the untouched ones taking part
    // stay unmarked.
    for (const TAdjParcel& p : plan.Parcels)
        if (p.Changed)
            mark(PolygonLabelPoint(p.Piece.Outer), p.Hrsz + "  " + FormatFloatInv(p.Piece.Area, 0) + " m²");
    for (const TDivPiece& c : plan.CoverPieces)
        if (c.HasLetter && !c.Letter.empty()) mark(PolygonLabelPoint(c.Outer), c.Letter);
    for (const TFieldChange& c : form.FieldChanges) {
        if (c.FieldName == "ALATORES" || c.FieldName == "FELIRAT") continue;
        TPt anchor;
        if (const TMapObject* o = doc.FindById(c.ObjectId); o && doc.ObjectAnchor(o, anchor))
            mark(anchor, "→ " + c.NewValue);
    }
    InvalidateMap();
}

void TMainForm::MiAdminBoundary(QObject*) {
    if (!RequireActiveMap()) return;
    TMapDoc& doc = *FActiveMap;
    TAdminPlan plan = BuildAdminPlan(doc);
    if (!plan.Ok) {
        // The self-test gets the error as an exception, since a message box would wait for an
        // answer.
        if (FSelfTest) throw EVelmError("közigazgatási határ: " + plan.Error);
        MessageDlg(this, plan.Error, mtWarning, mbOK);
        return;
    }
    if (FSelfTest) {
        // The self-test goes on only in mode 1 and with a prepared plan. That plan replaces the
        // one just built and bypasses the dialog, so it is validated against this document before
        // anything is written.
        if (FSelfTestAdminMode != 1 || !FSelfTestAdminPlan) return;
        plan = *FSelfTestAdminPlan;
        const std::string message = ValidateAdminPlan(doc, plan);
        if (!message.empty()) throw EVelmError("közigazgatási határ: " + message);
    } else if (!ShowAdminBoundaryDialog(doc, plan, this))
        return;
    // Pushed only after the dialog was accepted, so a cancelled change leaves no undo step behind.
    doc.PushUndo("Közigazgatási határ változás", false);
    doc.ClearSelection();
    const TAdminResult result = ExecuteAdminBoundary(doc, plan);
    // No parcel left to write: nothing of the map may stay changed, and the step goes with it.
    if (result.Reclassified == 0) {
        doc.RevertToLastUndo();
        DocChangedByTools();
        SelectionChanged(nullptr);
        return;
    }
    SetStatusPanel(
        3, fmt::sprintf("Közigazgatási határ változás: %d földrészlet átsorolva.", result.Reclassified));
    DocChangedByTools();
    SelectionChanged(nullptr);
    if (!FSelfTest)
        MessageDlg(this,
                   AdminSummary(result) + "\r\n\r\nAz eredmény az Ellenőrzés ablakban (F9) ellenőrizhető.",
                   mtInformation, mbOK);
}
