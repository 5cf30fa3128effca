// TMainForm: independent properties (EÖI) from the buildings picked by tool 78: the dialog and
// its plan executed as one undo step, reverted when the execution fails.
#include "app/fMainEoi.h"

#include "app/fMain.h"

#include "eing/fEoiFromBuilding.h"

#include <QLabel>

#include <fmt/printf.h>

void WireEoiCommand(TMainForm& form) {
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
    const int32_t preset = !form.FSelfTest ? 0 : form.SelfTestEoiAnswer == 1 ? mrOK : mrCancel;
    const bool confirmed = ShowEoiFromBuildingDialog(&map, buildings, dialog, preset);
    if (form.FSelfTest && dialog)
        form.FSelfTestLog.push_back(
            "     EÖI kialakítása épületből: " +
            dialog->lblInfo->text().replace('\r', ' ').replace('\n', ' ').toStdString());
    if (!confirmed) {
        map.ClearSelection();
        form.SelectionChanged(nullptr);
        form.SelectTool(0);
        const bool planValid = !dialog || dialog->Plan().Ok;
        form.SetStatusPanel(3, planValid ? std::string("EÖI kialakítása épületből: mégse.")
                                         : "EÖI kialakítása épületből: " + dialog->Plan().Error);
        form.InvalidateMap();
        return;
    }
    TEbResult result;
    std::string message;
    bool ok = false;
    {
        TUndoStepScope step(map, "EÖI kialakítása épületből");
        if (form.OnCommandStep) form.OnCommandStep("EÖI kialakítása épületből");
        map.ClearSelection();
        ok = ExecuteEoiPlan(map, dialog->Plan(), result, message);
        if (ok) step.Keep();
    }
    if (!ok) {
        form.SelectionChanged(nullptr);
        MessageDlg(&form, "EÖI kialakítása épületből: " + message, mtWarning, mbOK);
        form.InvalidateMap();
        return;
    }
    form.DocChanged(nullptr);
    form.SelectionChanged(nullptr);
    std::string status =
        fmt::sprintf("EÖI kialakítása épületből: %d új EÖI; %d épület jogi területe kitöltve.", result.Made,
                     result.LegalAreasFilled);
    if (result.ChangeTypeSet) status += " A térkép változástípusa: építmény, EÖI változása.";
    form.SetStatusPanel(3, status);
    form.InvalidateMap();
}
