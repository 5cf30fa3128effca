// TMainForm: dividing the parcel the area-division tool picked: the dialog, its preview on the map,
// the direction picked on the map, and the execution as one undo step.
#include "app/fMain.h"

#include "model/uText.h"
#include "parcel/fAreaDivide.h"
#include "ui/uDialogs.h"

#include <fmt/printf.h>

// Links the area-division tool to the form: a picked object goes to AreaDivisionCallback, which
// runs the dialog and, once confirmed, ApplyAreaDivision.
void TMainForm::WireAreaDivision() {
    FTools->OnAreaDivide = [this](TMapObject* polygon) { AreaDivisionCallback(polygon); };
}

// Takes polygons and polylines and ignores every other kind. A self-test records the pick and
// opens no dialog.
void TMainForm::AreaDivisionCallback(TMapObject* polygon) {
    if (!FActiveMap || !polygon || (polygon->GetKind() != okPolygon && polygon->GetKind() != okPolyline))
        return;
    if (FSelfTest) {
        FSelfTestDivideId = polygon->Id;
        FSelfTestLog.push_back("     területosztás: " + ObjectSummaryLine(FActiveMap, polygon));
        return;
    }
    std::unique_ptr<TAreaDivideForm> form;
    // The dialog object is handed back through form, so its plan can still be read after the
    // dialog has closed.
    const bool confirmed = ShowAreaDivideDialog(
        FActiveMap, polygon, [this](TAreaDivideForm& f) { PaintDivisionPreview(f); },
        [this](TPt& a, TPt& b) { return PickDivisionDirection(a, b); }, form, this);
    FTools->ClearInput();
    if (confirmed) ApplyAreaDivision(*form);
    // The preview callback is detached before the form is destroyed, so nothing can put guides
    // back on the map; the ClearInput below then removes what is left.
    if (form) form->OnPreview = nullptr;
    form.reset();
    FTools->ClearInput();
    InvalidateMap();
}

bool TMainForm::PickDivisionDirection(TPt& a, TPt& b) {
    return PickPointPair(false, TPt{}, a, b);
}

// Carries out the plan as a whole or not at all. Returns the number of pieces made, or 0 if the
// plan is not executable or was taken back.
int32_t TMainForm::ApplyAreaDivision(TAreaDivideForm& form) {
    if (!form.Doc || !form.Parcel || !form.Executable) return 0;
    TMapDoc& doc = *form.Doc;
    // The snapshot comes before any change, the cleared selection included, as the revert below
    // relies on it being the latest one.
    doc.PushUndo("Területosztás", false);
    doc.ClearSelection();
    int32_t newPoints = 0, updatedRefs = 0, changed = 0;
    const int32_t made =
        ApplyDivPlan(doc, form.Parcel, form.Plan, form.NewHrsz, 0.001, newPoints, updatedRefs, changed);
    // A piece that gave no polygon leaves land missing: the snapshot brings the parcel back.
    if (made < int32_t(form.Plan.Pieces.size())) {
        // With three planned pieces, two made ones bring everything back, while three let the
        // division stand.
        doc.RevertToLastUndo();
        MessageDlg(
            this,
            "A földrészlet egyik része nem alakítható poligonná; a felosztás elmaradt, a térkép változatlan.",
            mtWarning, mbOK);
        DocChangedByTools();
        SelectionChanged(nullptr);
        return 0;
    }
    SetStatusPanel(
        3, fmt::sprintf("Területosztás: %d rész, %d lefedő darab, %d új töréspont; %d érintett objektum, "
                        "%d átszámozva.",
                        made, int(form.Plan.Covers.size()), newPoints, updatedRefs, changed));
    DocChangedByTools();
    // Needed besides the document refresh, which reports the selection only if it had to deselect
    // something itself.
    SelectionChanged(nullptr);
    return made;
}

// Paints nothing itself: it replaces the guides of the tools with those of the present plan and
// asks for a redraw.
void TMainForm::PaintDivisionPreview(TAreaDivideForm& form) {
    FTools->ClearInput();
    if (!form.Doc) return;
    const TMapDoc& doc = *form.Doc;
    // Point and label are added together so that the two lists keep matching by index.
    auto mark = [this](TPt p, std::string text) {
        FTools->GuidePoints.push_back(p);
        FTools->GuideLabels.push_back(std::move(text));
    };
    FTools->GuideArrowOn = true;
    FTools->GuideArrowFrom = form.A;
    FTools->GuideArrowTo = form.B;
    FTools->GuideSegments.push_back({form.A, form.B, false, true, false});
    // The direction above is shown in any case, the dividing lines, pieces and new values only for
    // an executable plan.
    if (form.Executable) {
        for (const TDivSeg& s : form.Plan.Segs)
            FTools->GuideSegments.push_back({s.A, s.B, false, false, false});
        for (size_t k = 0; k < form.Plan.Pieces.size(); ++k) {
            const TDivPiece& piece = form.Plan.Pieces[k];
            // There may be fewer new numbers than pieces. The first piece with number "12/1" and
            // area 512 reads "1.  12/1  512 m²", without a number "1.  512 m²".
            const std::string number = k < form.NewHrsz.size() ? form.NewHrsz[k] : std::string();
            const std::string area = FormatFixedInv(piece.Area, 0);
            mark(PolygonLabelPoint(piece.Outer),
                 number.empty() ? fmt::sprintf("%d.  %s m²", int(k + 1), area)
                                : fmt::sprintf("%d.  %s  %s m²", int(k + 1), number, area));
        }
        for (const TFieldChange& c : form.FieldChanges) {
            if (c.FieldName == "ALATORES" || c.FieldName == "FELIRAT") continue;
            TPt anchor;
            if (const TMapObject* o = doc.FindById(c.ObjectId); o && doc.ObjectAnchor(o, anchor))
                mark(anchor, "→ " + c.NewValue);
        }
    }
    // Outside the test for an executable plan, so cut buildings are marked even when the plan
    // cannot be carried out.
    for (int32_t id : form.Plan.CutBuildings) {
        TPt anchor;
        if (const TMapObject* b = doc.FindById(id); b && doc.ObjectAnchor(b, anchor))
            mark(anchor, "metszett épület!");
    }
    InvalidateMap();
}
