// TMainForm: subparcels from the patches handed over by tool 77: the dialog, its preview on the map
// and the execution as one undo step, undone when the execution fails.
#include "app/fMain.h"
#include "app/uRevertingStep.h"

#include "eing/fSubparcelNew.h"
#include "model/uErrors.h"
#include "ui/uDialogs.h"

#include <QCheckBox>
#include <QLabel>

#include <fmt/printf.h>

namespace {

// Turns the patches picked with a tool into subparcels. SubparcelsPicked filters the picked
// objects, runs the dialog and executes the plan held by the form; PreviewSubparcels redraws the
// tool's guides from that same plan while the dialog is open. The guides have to be cleared before
// the map is changed or the command is left.
constexpr const char* SubparcelCaption = "Alrészlet kialakítása foltból";

} // namespace

void TMainForm::WireSubparcels() {
    FTools->OnSubparcels = [this](const TEditObjList& objects) { SubparcelsPicked(objects); };
    ConnectHandlers({{"acSubStandard", &TMainForm::MiSubStandard}});
}

void TMainForm::SubparcelsPicked(const TEditObjList& objects) {
    if (!FActiveMap) return;
    TMapDoc& doc = *FActiveMap;
    const TMapObjArray patches = SelectPatches(TMapObjArray(objects.begin(), objects.end()));
    if (patches.empty()) {
        doc.ClearSelection();
        SelectionChanged(nullptr);
        SetStatusPanel(
            3, "Alrészlet kialakítása foltból: a földrészlet, alrészlet, minőségi osztály rétegén lévő "
               "poligon nem lehet folt; a más rétegre átvett zárt poligonokat jelölje ki.");
        return;
    }
    // Held here because the info text, the plan and the check boxes are still read after the
    // dialog has closed.
    std::unique_ptr<TSubparcelNewForm> form;
    const int32_t preset =
        FSelfTest ? (FSelfTestSubparcelResult != 0 ? FSelfTestSubparcelResult : mrCancel) : 0;
    const bool confirmed = ShowSubparcelNewForm(
        &doc, patches, [this](TSubparcelNewForm& f) { PreviewSubparcels(f); }, form, preset, this);
    if (FSelfTest) {
        // Line breaks become spaces so that the text stays one entry on one line of the log.
        std::string info = form->lblInfo->text().toStdString();
        for (char& c : info)
            if (c == '\r' || c == '\n') c = ' ';
        FSelfTestLog.push_back("     alrészlet kialakítása: " + info);
    }
    // The form lives on until the end of the method; with the callback cut, a late change cannot
    // draw the preview again after ClearInput.
    form->OnChanged = nullptr;
    FTools->ClearInput();
    if (!confirmed) {
        doc.ClearSelection();
        SelectionChanged(nullptr);
        SelectTool(0);
        SetStatusPanel(3, "Alrészlet kialakítása foltból: mégse.");
        InvalidateMap();
        return;
    }
    doc.PushUndo(SubparcelCaption, false);
    doc.ClearSelection();
    TSnCounts counts;
    if (!RunRevertingStep(*this, doc, SubparcelCaption, [&](std::string& message) {
            // A disabled check box can still hold a tick, so joining the parcel counts only while
            // the box is enabled.
            return ExecuteSubparcels(
                doc, form->Plan, form->chkDeletePatches->isChecked(), form->chkDeletePoints->isChecked(),
                form->chkJoinParcel->isEnabled() && form->chkJoinParcel->isChecked(), counts, message);
        }))
        return;
    DocChanged(nullptr);
    SelectionChanged(nullptr);
    // Remainders are counted as new subparcels: 2 new ones and 1 remainder are reported as 3.
    std::string status =
        fmt::sprintf("Alrészlet kialakítása foltból: %d új alrészlet, %d új minőségi osztály; %d új "
                     "töréspont, %d a meglévő "
                     "határokba szúrva; %d folt, %d töréspont törölve.",
                     counts.NewSubparcels + counts.RemainderSubparcels, counts.NewQualities, counts.NewPoints,
                     counts.InsertedPoints, counts.DeletedPatches, counts.DeletedPoints);
    if (counts.ChangeTypeSet) status += " A térkép változástípusa: művelési ág, minőségi osztály változása.";
    SetStatusPanel(3, status);
    InvalidateMap();
}

void TMainForm::PreviewSubparcels(TSubparcelNewForm& form) {
    // The guides are rebuilt from nothing at each change, otherwise the edges of earlier plans
    // would pile up.
    FTools->ClearInput();
    for (const TDivSeg& s : form.Plan.NewEdges)
        FTools->GuideSegments.push_back({s.A, s.B, false, false, false});
    for (const TSnRow& row : form.Plan.Rows)
        if (row.IsNew && !row.Letter.empty() && row.Piece.Outer.size() >= 3) {
            // Point and label are added as a pair, so the two lists keep matching indexes; a row
            // without a letter or a real ring adds neither.
            FTools->GuidePoints.push_back(PolygonLabelPoint(row.Piece.Outer));
            FTools->GuideLabels.push_back(row.Letter);
        }
    InvalidateMap();
}
