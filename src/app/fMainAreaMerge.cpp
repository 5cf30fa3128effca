// TMainForm: merging parcels handed over by the area-merge tool: the dialog, its preview on the map
// and the execution as one undo step.
#include "app/fMain.h"

#include "model/uText.h"
#include "parcel/fAreaMerge.h"
#include "parcel/uMergeExecute.h"

#include <QCheckBox>

#include <fmt/printf.h>

// Turns the parcels picked with the area-merge tool into one merged parcel, with a dialog between
// the pick and the change. The handler set here hands the tool's selection to AreaMergeCommand,
// which gives the dialog PreviewAreaMerge as its callback. That method draws the form's current
// plan on the map as guide lines and labels. When the dialog is accepted, ApplyAreaMerge executes
// the plan of the same form. The guides are kept in FTools, so they are cleared before each new
// preview, before the execution and after the dialog.
void TMainForm::WireAreaMerge() {
    FTools->OnAreaMerge = [this](const TEditObjList& objects) { AreaMergeCommand(objects); };
}

void TMainForm::AreaMergeCommand(const TEditObjList& objects) {
    if (!FActiveMap || objects.size() < 2) return;
    if (FSelfTest) {
        FSelfTestMergeCount = int32_t(objects.size());
        FSelfTestLog.push_back(fmt::sprintf("     területegyesítés: %d poligon", FSelfTestMergeCount));
        return;
    }
    // Declared outside the dialog call because the plan, the new parcel number and the check box
    // are still read from the form after the dialog has returned.
    std::unique_ptr<TAreaMergeForm> form;
    const TMapObjArray list(objects.begin(), objects.end());
    if (ShowAreaMergeDialog(
            FActiveMap, list, [this](TAreaMergeForm& f) { PreviewAreaMerge(f); }, form, this)) {
        FTools->ClearInput();
        TMergeResult result;
        ApplyAreaMerge(result, *form);
        if (result.Merged)
            SetStatusPanel(
                3,
                fmt::sprintf("Területegyesítés: %d poligon -> HRSZ %s; lefedő poligonok: %d új, %d "
                             "frissítve; %d érintett objektum, %d átszámozva; %d töréspont törölve.",
                             int(form->Plan.SourceIds.size()),
                             FActiveMap->GetFieldValue(result.Merged, "HRSZ"), result.NewCovers,
                             result.UpdatedCovers, result.Affected, result.Renumbered, result.DeletedPoints));
    }
    // The callback is detached first, so that no change signalled while the form is being
    // destroyed can draw a preview again.
    if (form) form->OnChanged = nullptr;
    form.reset();
    FTools->ClearInput();
    InvalidateMap();
}

void TMainForm::ApplyAreaMerge(TMergeResult& result, TAreaMergeForm& form) {
    // Reset before the early return: the caller tests Merged and must not see the result of an
    // earlier run.
    result = TMergeResult();
    if (!form.Doc || !form.Plan.Ok) return;
    TMapDoc& doc = *form.Doc;
    doc.PushUndo("Területegyesítés", false);
    doc.ClearSelection();
    ExecuteMerge(result, doc, form.Plan, form.NewHrsz(), form.chkDeletePoints->isChecked(), 0.001);
    // A merge that made no polygon may already have made or moved vertex points: the snapshot
    // brings the map back as it was, and the step goes with it.
    if (!result.Merged) doc.RevertToLastUndo();
    DocChangedByTools();
    SelectionChanged(nullptr);
}

void TMainForm::PreviewAreaMerge(TAreaMergeForm& form) {
    FTools->ClearInput();
    if (!form.Doc || !form.Plan.Ok) {
        InvalidateMap();
        return;
    }
    const TMapDoc& doc = *form.Doc;
    const TMergePlan& plan = form.Plan;
    // The modulo closes the ring: four points give the segments 0-1, 1-2, 2-3 and 3-0, and an
    // empty ring gives none.
    auto ring = [this](const TPtArray& pts) {
        for (size_t i = 0; i < pts.size(); ++i)
            FTools->GuideSegments.push_back({pts[i], pts[(i + 1) % pts.size()], false, false, false});
    };
    auto mark = [this](TPt p, std::string text) {
        FTools->GuidePoints.push_back(p);
        FTools->GuideLabels.push_back(std::move(text));
    };
    ring(plan.Merged.Outer);
    for (const TPtArray& h : plan.Merged.Holes) ring(h);
    // The first flag sets lines that disappear apart from the merged outline; the second, set in
    // the next loop, sets cover lines apart from parcel lines.
    for (const TDivSeg& s : plan.RemovedSegs) FTools->GuideSegments.push_back({s.A, s.B, true, false, false});
    for (const TDivSeg& s : plan.RemovedCoverSegs)
        FTools->GuideSegments.push_back({s.A, s.B, true, true, false});
    mark(PolygonLabelPoint(plan.Merged.Outer),
         form.NewHrsz() + "  " + FormatFloatInv(plan.Merged.Area, 0) + " m²");
    for (const TMergeGroup& g : plan.Groups)
        if (g.Piece.HasLetter && !g.Piece.Letter.empty())
            mark(PolygonLabelPoint(g.Piece.Outer), g.Piece.Letter);
    for (const TFieldChange& c : form.Changes) {
        if (c.FieldName == "ALATORES" || c.FieldName == "FELIRAT") continue;
        TPt anchor;
        // An object that is not found or has no anchor is left without a label, since there is no
        // place to put one.
        if (const TMapObject* o = doc.FindById(c.ObjectId); o && doc.ObjectAnchor(o, anchor))
            mark(anchor, "→ " + c.NewValue);
    }
    InvalidateMap();
}
