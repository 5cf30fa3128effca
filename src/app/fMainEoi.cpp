// TMainForm: independent properties (EÖI) from the buildings picked by tool 78: the dialog and
// its plan executed as one undo step, reverted when the execution fails (the self-test raises why).
#include "app/fMainEoi.h"

#include "app/fMain.h"
#include "app/uRevertingStep.h"

#include "eing/fEoiFromBuilding.h"

#include <QLabel>

#include <fmt/printf.h>

namespace {

// Takes the objects a tool hands over, lets a dialog make a plan from the buildings among them,
// and carries the plan out on the active map. EoiPicked ends early when there is no building, when
// the dialog is not confirmed and when the execution fails; the first two clear the selection and
// say why in status panel 3. The dialog stays alive after it closes, because its plan is read
// afterwards, both for the refusal text and for the execution.
constexpr const char* EoiCaption = "EÖI kialakítása épületből";

} // namespace

std::string SelfTestEoiStartLetter;

void WireEoiCommand(TMainForm& form) {
    // The callback keeps a reference to the form, so the form must outlive every call made through
    // it.
    form.FTools->OnEoiFromBuilding = [&form](const TEditObjList& objects) { EoiPicked(form, objects); };
}

void EoiPicked(TMainForm& form, const TEditObjList& objects) {
    if (!form.FActiveMap) return;
    TMapDoc& map = *form.FActiveMap;
    const TMapObjArray buildings = SelectedBuildings(map, TMapObjArray(objects.begin(), objects.end()));
    if (buildings.empty()) {
        map.ClearSelection();
        form.SelectionChanged(nullptr);
        form.SetStatusPanel(
            3, "EÖI kialakítása épületből: a kijelölésben nincs épület (az épületek rétegének zárt "
               "poligonja).");
        return;
    }
    std::unique_ptr<TEoiFromBuildingForm> dialog;
    // Under the self-test, answer 1 becomes mrOK and every other value mrCancel; an ordinary run
    // passes 0 and an empty start letter.
    const int32_t preset = !form.FSelfTest ? 0 : form.SelfTestEoiAnswer == 1 ? mrOK : mrCancel;
    const bool confirmed = ShowEoiFromBuildingDialog(&map, buildings, dialog, preset,
                                                     form.FSelfTest ? SelfTestEoiStartLetter : std::string());
    if (form.FSelfTest && dialog)
        form.FSelfTestLog.push_back(
            "     EÖI kialakítása épületből: " +
            dialog->lblInfo->text().replace('\r', ' ').replace('\n', ' ').toStdString());
    if (!confirmed) {
        map.ClearSelection();
        form.SelectionChanged(nullptr);
        form.SelectTool(0);
        // No dialog counts as a valid plan, so the error text below is read only when a dialog
        // exists.
        const bool planValid = !dialog || dialog->Plan().Ok;
        form.SetStatusPanel(3, planValid ? std::string("EÖI kialakítása épületből: mégse.")
                                         : "EÖI kialakítása épületből: " + dialog->Plan().Error);
        form.InvalidateMap();
        return;
    }
    TEbResult result;
    // The undo step is pushed before the plan touches the map; pushed later, it would hold a state
    // that is already changed.
    map.PushUndo(EoiCaption, false);
    map.ClearSelection();
    // A false return leaves before the counts in result are read, so no success text follows a
    // failed execution.
    if (!RunRevertingStep(form, map, EoiCaption, [&](std::string& message) {
            if (form.OnCommandStep) form.OnCommandStep(EoiCaption);
            return ExecuteEoiPlan(map, dialog->Plan(), result, message);
        }))
        return;
    form.DocChanged(nullptr);
    form.SelectionChanged(nullptr);
    std::string status =
        fmt::sprintf("EÖI kialakítása épületből: %d új EÖI; %d épület jogi területe kitöltve.", result.Made,
                     result.LegalAreasFilled);
    if (result.ChangeTypeSet) status += " A térkép változástípusa: építmény, EÖI változása.";
    form.SetStatusPanel(3, status);
    form.InvalidateMap();
}
