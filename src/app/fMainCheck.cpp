// TMainForm: the map check window and the check rules dialog of the active map.
#include "app/fMain.h"

#include "checks/fCheck.h"
#include "checks/fCheckRules.h"
#include "eing/fVertexAdopt.h"

// Connects the map check window and the rules dialog to their menu actions; the window reaches
// back into the form through callbacks that locate an object or a point and report a changed
// document.
void TMainForm::WireCheckActions() {
    ConnectHandlers({
        {"acCheck", &TMainForm::MiCheck},
        {"acCheckRules", &TMainForm::MiCheckRules},
    });
    SetCheckVertexAdopter(ShowVertexAdoptDialog);
}

void TMainForm::MiCheck(QObject*) {
    if (!RequireActiveMap()) return;
    Providers.MapCheck(
        FActiveMap, [this](TMapDoc* m, TMapObject* o) { LocateObject(m, o); },
        [this](TMapDoc* m, TMapObject* o, TPt p) { LocateAtPoint(m, o, p); },
        [this](QObject*) { DocChanged(this); });
}

void TMainForm::MiCheckRules(QObject*) {
    if (!RequireActiveMap()) return;
    // Held in a local so that the check is rerun on the map whose rules were edited.
    TMapDoc* map = FActiveMap;
    if (!Providers.CheckRules(this, map)) return;
    Providers.RerunCheck(map);
    DocChanged(this);
}
