#pragma once
// The batch edit command's loop as the tests play it: prepare, show, act on the relation and
// measuring results, apply in one undo step, delete, keep the selection and select what was made.
#include "data/uSelectExpr.h"
#include "edit/fBatchEdit.h"
#include "model/uMapDoc.h"
#include "ui/uDialogs.h"

#include "model/uText.h"

#include <QCheckBox>
#include <QLineEdit>

#include <string>

struct TBatchEditRun {
    int Result = 0;       // the final modal result
    int32_t Total = 0;    // the apply's count
    std::string Message;  // the apply's message
    int32_t Showings = 0; // how often the dialog was shown
};

// objects: those the tool handed over (the map's selection when empty).
inline TBatchEditRun RunBatchEditDriver(TBatchEditForm& form, TMapDoc& map, double measuredAngle = 0,
                                        const TMapObjArray& objects = {}) {
    TBatchEditRun run;
    form.Prepare(map, objects.empty() ? map.SelectedObjects() : objects);
    for (;;) {
        form.setResult(0);
        const int r = ExecModal(form);
        const int code = form.result() > BatchResultCancel ? form.result() : r;
        ++run.Showings;
        if (code == BatchResultRelation) {
            TIdArray refs, found, selection;
            for (const TMapObject* o : form.PageObjects(form.RelationPage)) refs.push_back(o->Id);
            SelectByRelation(found, map, nullptr, refs, form.RelationKind, form.RelationTolerance);
            ApplySelection(selection, map, found, form.RelationAdd ? smAdd : smRemove);
            map.ClearSelection();
            for (int32_t id : selection) map.FindById(id)->SetSelected(true);
            if (selection.empty()) return run;
            form.Prepare(map, map.SelectedObjects());
            continue;
        }
        if (code == BatchResultTextAngle || code == BatchResultSymbolAngle) {
            QLineEdit* box = code == BatchResultTextAngle ? form.edTAngle : form.edSAngle;
            box->setText(QString::fromStdString(FormatFloatInv(measuredAngle, 3)));
            (code == BatchResultTextAngle ? form.ChkTAngle : form.ChkSAngle)->setChecked(true);
            form.UpdateSummary();
            continue;
        }
        run.Result = code;
        if (code != mrOK) return run;
        map.PushUndo("Csoportos módosítás", false);
        run.Total = form.Apply(run.Message);
        const TMapObjArray doomed = form.DeletionList();
        if (run.Total == 0 && doomed.empty()) {
            map.DropLastUndo();
            return run;
        }
        map.RemoveObjects(doomed);
        for (int32_t id : form.NewIds)
            if (TMapObject* o = map.FindById(id)) o->SetSelected(true);
        map.SetModified(true);
        return run;
    }
}
