// TMainForm: the map check window and the check rules dialog of the active map.
#include "app/fMain.h"

#include "checks/fCheck.h"
#include "checks/fCheckRules.h"
#include "eing/fVertexAdopt.h"

#include <fmt/printf.h>

void TMainForm::WireCheckActions() {
    ConnectHandlers({
        {"acCheck", &TMainForm::MiCheck},
        {"acCheckRules", &TMainForm::MiCheckRules},
    });
    SetCheckVertexAdopter(ShowVertexAdoptDialog);
    // Tool 63: the picked lines and polygons go to the vertex adoption dialog; the tool stays on.
    FTools->OnToDetailPoints = [this](const TEditObjList& objects) {
        if (!FActiveMap) return;
        const TMapObjArray list(objects.begin(), objects.end());
        const int32_t made = ShowVertexAdoptDialog(FActiveMap, list, 0);
        FTools->ClearInput();
        SetStatusPanel(3, made < 0 ? std::string("Részletponttá alakítás: mégse.")
                                   : fmt::sprintf("Részletponttá alakítás: %d pont. Újabb objektumok: "
                                                  "kattintással, ablak: Enter / jobb gomb.",
                                                  made));
        if (made > 0) DocChangedByTools();
        InvalidateMap();
    };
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
    TMapDoc* map = FActiveMap;
    if (!Providers.CheckRules(this, map)) return;
    Providers.RerunCheck(map);
    DocChanged(this);
}
