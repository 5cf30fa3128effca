// TMainForm: cutting the polygons of a layer along polylines: the dialog, its preview on the map
// and the execution as one undo step.
#include "app/fMain.h"

#include "model/uText.h"
#include "parcel/fPolyCut.h"
#include "ui/uDialogs.h"

#include <QCheckBox>

// Runs the polygon cutting command: a modal dialog holds the plan, each new plan is drawn on the
// map as guide points, labels and segments, and an accepted valid plan is carried out under one
// undo snapshot. Preview and execution read the same form object, so they always work from the
// same plan. The guides live in FTools; they are cleared before every redraw, before the cut and
// again when the command ends.
void TMainForm::WirePolyCutActions() {
    ConnectHandlers({{"acToolAreaPolyCut", &TMainForm::MiPolyCut}});
}

void TMainForm::MiPolyCut(QObject*) {
    if (!RequireActiveMap()) return;
    TPolyCutForm form(this);
    form.Prepare(FActiveMap);
    // Set before Replan, so that a plan made there can already be drawn.
    form.OnPlanChanged = [this](TPolyCutForm& f) { PreviewPolyCut(f); };
    form.Replan();
    bool execute = false;
    // Only a declined building warning brings the dialog back, with its settings kept. Cancelling
    // or an invalid plan leaves the loop with execute still false. The warning is recognised by
    // the word "épületet" in the plan's text, so rewording that text also turns this question off.
    for (;;) {
        if (ExecModal(form) != mrOK) break;
        form.CloseSeriesEditor();
        form.Validate();
        if (!form.Valid) break;
        if (form.Plan.Warnings.find("épületet") != std::string::npos &&
            AskButtons(this, "Poligonok vágása", form.Plan.Warnings + "\n\nFolytatja a vágást?",
                       {"&Igen", "&Nem"}, 1) != 0)
            continue;
        execute = true;
        break;
    }
    if (execute) {
        form.StoreOptions();
        FTools->ClearInput();
        ExecutePolyCut(form);
    }
    // Detached before the last ClearInput, so that the closing form cannot draw its guides again.
    form.OnPlanChanged = nullptr;
    FTools->ClearInput();
    InvalidateMap();
}

int32_t TMainForm::ExecutePolyCut(TPolyCutForm& form) {
    double tol = 0;
    // All conditions are checked before PushUndo, so a refused call adds no undo step.
    if (!FActiveMap || !form.Valid || !form.ReadTolerance(tol) || form.Plan.Parcels.empty()) return 0;
    TMapDoc& doc = *form.Doc;
    doc.PushUndo("Poligonok vágása vonallánccal", false);
    doc.ClearSelection();
    TCutCounts counts;
    std::string shortParcel;
    const bool deleteLines = form.chkDeleteCut->isChecked();
    // Vertices are deleted only together with their lines: a ticked chkDeletePts counts for
    // nothing while chkDeleteCut is off.
    const int32_t n = ExecuteCut(doc, form.Plan, tol, deleteLines,
                                 deleteLines && form.chkDeletePts->isChecked(), counts, &shortParcel);
    // ExecuteCut may already have removed parcels or cutting lines: the snapshot brings them back.
    if (!shortParcel.empty() || n == 0) {
        doc.RevertToLastUndo();
        if (!shortParcel.empty())
            MessageDlg(this,
                       "A(z) " + shortParcel +
                           " földrészlet egyik része nem alakítható poligonná; a vágás elmaradt, a térkép "
                           "változatlan.",
                       mtWarning, mbOK);
        // The views are refreshed after a revert too, because the selection was cleared and the
        // map's contents were put back from the snapshot.
        DocChangedByTools();
        SelectionChanged(nullptr);
        return 0;
    }
    std::string tail;
    if (counts.LinesDeleted > 0)
        tail = "; " + std::to_string(counts.LinesDeleted) + " vágó vonallánc, " +
               std::to_string(counts.PointsDeleted) + " töréspont törölve";
    SetStatusPanel(3, "Poligonok vágása: " + std::to_string(form.Plan.Parcels.size()) + " poligon -> " +
                          std::to_string(counts.NewParcels) + " rész, " + std::to_string(counts.CoverPieces) +
                          " lefedő darab, " + std::to_string(counts.NewPoints) + " új töréspont; " +
                          std::to_string(counts.RefsUpdated) + " érintett objektum, " +
                          std::to_string(counts.Renumbered) + " átszámozva" + tail + ".");
    DocChangedByTools();
    SelectionChanged(nullptr);
    return n;
}

void TMainForm::PreviewPolyCut(TPolyCutForm& form) {
    FTools->ClearInput();
    if (!form.Doc) return;
    const TMapDoc& doc = *form.Doc;
    const TBBox view = FViewport->VisibleRect();
    auto mark = [this](TPt p, std::string text) {
        FTools->GuidePoints.push_back(p);
        FTools->GuideLabels.push_back(std::move(text));
    };
    for (const TCutParcel& p : form.Plan.Parcels) {
        for (const TDivSeg& s : p.Plan.Segs) FTools->GuideSegments.push_back({s.A, s.B, false, false, false});
        TPt previous;
        for (size_t k = 0; k < p.Plan.Pieces.size(); ++k) {
            const TDivPiece& piece = p.Plan.Pieces[k];
            const TPt at = LabelPointInBox(piece.Outer, view, 0.05);
            const std::string area = FormatFloatInv(piece.Area, 0);
            // NewHrsz may be shorter than the list of pieces. With three pieces and two numbers,
            // the third label falls back to the area alone, such as "3. 120 m²".
            const std::string number = k < p.NewHrsz.size() ? p.NewHrsz[k] : std::string();
            mark(at, std::to_string(k + 1) + ". " +
                         (number.empty() ? area + " m²" : number + "  " + area + " m²"));
            // Joins each label to the one before it: three pieces give two links, 1 to 2 and 2 to
            // 3.
            if (k > 0) FTools->GuideSegments.push_back({previous, at, false, true, true});
            previous = at;
        }
        for (int32_t id : p.Plan.CutBuildings) {
            TPt anchor;
            if (const TMapObject* b = doc.FindById(id); b && doc.ObjectAnchor(b, anchor))
                mark(anchor, "metszett épület!");
        }
    }
    if (form.Valid)
        for (const TFieldChange& c : form.FieldChanges) {
            // These two fields get no label. Other changes of one object each add their own label
            // at the same anchor.
            if (c.FieldName == "ALATORES" || c.FieldName == "FELIRAT") continue;
            TPt anchor;
            if (const TMapObject* o = doc.FindById(c.ObjectId); o && doc.ObjectAnchor(o, anchor))
                mark(anchor, "→ " + c.NewValue);
        }
    InvalidateMap();
}
