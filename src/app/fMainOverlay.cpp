// TMainForm: the overlay operations: the dialog, its preview on the map and the run as one undo step.
#include "app/fMain.h"

#include "edit/uEditTools.h"
#include "model/uErrors.h"
#include "parcel/fOverlay.h"
#include "ui/uDialogs.h"

#include <QAction>
#include <QLabel>

namespace {
// The names serve just to find the actions. The operation comes from each action's tag property,
// so the order here has no meaning.
const char* const OverlayActions[] = {"acOvClip",         "acOvHull",    "acOvDifference", "acOvDissolve",
                                      "acOvIntersection", "acOvSymDiff", "acOvUnion"};

// A piece counts when it is unchanged and also stands for an existing object (ReplacesId above 0).
int32_t CountUnchanged(const TOvPieceArray& pieces) {
    int32_t n = 0;
    for (const TOvPiece& p : pieces)
        if (p.Unchanged && p.ReplacesId > 0) ++n;
    return n;
}
} // namespace

void TMainForm::WireOverlayActions() {
    for (const char* name : OverlayActions)
        if (QAction* a = Action(name)) ConnectCommand(name, [this, a] { MiOverlay(a); });
}

void TMainForm::MiOverlay(QObject* Sender) {
    if (!RequireActiveMap()) return;
    const auto* action = qobject_cast<QAction*>(Sender);
    // A sender that is not an action starts the dialog with ovClip.
    const int32_t op = action ? action->property("tag").toInt() : ovClip;
    TOverlayForm form(this);
    form.Prepare(FActiveMap, op);
    form.OnPreview = [this](TOverlayForm& f) { OverlayPreview(f); };
    // Comes after OnPreview is set, so a preview raised by this check already reaches the map.
    form.CheckInput();
    if (ExecModal(form) == mrOK) {
        form.SaveChoices();
        // The preview's guides go before the run, so they do not lie over the finished result.
        FTools->ClearInput();
        ExecuteOverlay(form);
    }
    // Reached after OK and after cancel. The callback is dropped first, so the form can draw no
    // new preview after the guides are cleared.
    form.OnPreview = nullptr;
    FTools->ClearInput();
    InvalidateMap();
}

void TMainForm::OverlayPreview(TOverlayForm& form) {
    // The guides are rebuilt from nothing on each call; without this the outlines of earlier
    // settings would pile up.
    FTools->ClearInput();
    if (!form.Doc) return;
    TOvGroupOptions group;
    TOvApplyOptions apply;
    // The return values are not tested here, while ExecuteOverlay stops on false. The preview goes
    // on with whatever the readers leave in the options.
    form.ReadGroupOptions(group);
    form.ReadApplyOptions(apply);
    const TMapObjArray input = form.InputObjects();
    const TMapObjArray overlay = form.OverlayObjects();
    TOvPieceArray pieces;
    TOvCounts counts;
    try {
        RunOverlay(pieces, *form.Doc, form.Op, input, &overlay, group, counts);
    } catch (const EVelmError& e) {
        form.lblInfo->setText(QString::fromStdString(ExceptionText(e)));
        // An operation that fails on its input shows the reason in the window and clears OkFlag.
        // Other exception types pass through.
        form.OkFlag = false;
        InvalidateMap();
        return;
    }
    auto outline = [this](const TPtArray& pts, bool closed) {
        // The i + 1 test copes with an empty list, where size() - 1 would wrap. The closing
        // segment needs at least three points; with two it would draw the same line again.
        for (size_t i = 0; i + 1 < pts.size(); ++i)
            FTools->GuideSegments.push_back({pts[i], pts[i + 1], false, false, false});
        if (closed && pts.size() > 2)
            FTools->GuideSegments.push_back({pts.back(), pts.front(), false, false, false});
    };
    for (const TOvPiece& p : pieces) {
        outline(p.Outline, !p.IsOpen);
        // Holes are drawn closed even when the piece itself is open.
        for (const TPtArray& h : p.Holes) outline(h, true);
        if (apply.Numbering != 0 && p.SeqNo > 0) {
            // A point and its label are added as a pair, so the two lists grow together. Numbering
            // 0 means no labels.
            FTools->GuidePoints.push_back(PieceAnchor(p));
            FTools->GuideLabels.push_back(FormatSeqNo(p.SeqNo, apply.Numbering == 1));
        }
    }
    // Three pieces from two inputs and one overlay object read "3 darab (2 bemeneti × 1 átfedő
    // objektum)"; the closing bracket comes from the branch taken below.
    std::string text = std::to_string(pieces.size()) + " darab (" + std::to_string(input.size());
    if (OvOpNeedsOverlay(form.Op) && !overlay.empty())
        text += " bemeneti × " + std::to_string(overlay.size()) + " átfedő objektum)";
    else
        text += " bemeneti objektum)";
    const int32_t deleted = apply.InPlace ? CountObjectsWithoutPiece(pieces, input) : 0;
    if (apply.InPlace) {
        if (deleted > 0) text += "; " + std::to_string(deleted) + " bemeneti objektum törlődik";
        if (const int32_t same = CountUnchanged(pieces); same > 0)
            text += "; " + std::to_string(same) + " változatlan (nincs átfedés)";
    }
    if (counts.SmallCount > 0) text += "; " + std::to_string(counts.SmallCount) + " kis darab elmarad";
    if (counts.SkippedGroups > 0)
        text += "; " + std::to_string(counts.SkippedGroups) + " csoport kimarad (egy egyenesre eső pontok)";
    if (pieces.empty() && deleted == 0) text += ". Nincs eredmény.";
    form.lblInfo->setText(QString::fromStdString(text));
    // A result without pieces can still be run: in place, input objects with no piece are deleted,
    // and that alone is a change.
    form.OkFlag = !pieces.empty() || deleted > 0;
    InvalidateMap();
}

int32_t TMainForm::ExecuteOverlay(TOverlayForm& form) {
    if (!form.Doc) return 0;
    TOvGroupOptions group;
    TOvApplyOptions apply;
    if (!form.ReadGroupOptions(group) || !form.ReadApplyOptions(apply)) return 0;
    TMapDoc& doc = *form.Doc;
    const TMapObjArray input = form.InputObjects();
    const TMapObjArray overlay = form.OverlayObjects();
    TOvPieceArray pieces;
    TOvCounts counts;
    // The operation is computed afresh from the form, not taken from the preview. If it throws
    // here, no undo step has been pushed yet.
    RunOverlay(pieces, doc, form.Op, input, &overlay, group, counts);
    // The same condition as OkFlag in the preview. It is tested before PushUndo, so a run with
    // nothing to do leaves no undo step.
    if (pieces.empty() && !(apply.InPlace && CountObjectsWithoutPiece(pieces, input) > 0)) return 0;
    const std::string caption = OvOpCaption(form.Op);
    doc.PushUndo(caption, false);
    doc.ClearSelection();
    TOvApplyCounts done;
    int32_t n = 0;
    try {
        n = ApplyOverlayPieces(doc, pieces, &input, apply, done);
    } catch (...) {
        // Half a run is no result: the map goes back to the state before it.
        doc.RevertToLastUndo();
        DocChangedByTools();
        // Passed on after the rollback, so the caller still learns of the failure.
        throw;
    }
    if (done.Created == 0 && done.Modified == 0 && done.Deleted == 0) {
        // The snapshot comes back as new objects: the panels must let go of the old ones.
        doc.RevertToLastUndo();
        DocChangedByTools();
        SelectionChanged(nullptr);
        return 0;
    }
    // Pieces dropped for their size are mentioned just when there are some, so the usual message
    // stays short.
    const std::string small = counts.SmallCount > 0
                                  ? ", " + std::to_string(counts.SmallCount) + " kis darab elmaradt"
                                  : std::string();
    SetStatusPanel(3, caption + ": " + std::to_string(done.Created) + " új, " +
                          std::to_string(done.Modified) + " módosított, " + std::to_string(done.Deleted) +
                          " törölt objektum, " + std::to_string(done.NewPoints) + " új pont" + small + ".");
    DocChangedByTools();
    SelectionChanged(nullptr);
    // The number comes from ApplyOverlayPieces; the early exits above return 0.
    return n;
}
