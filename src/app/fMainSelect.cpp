// TMainForm: the selection window's command and its ties to the maps' life and selection.
#include "app/fMain.h"

#include "checks/fCheck.h"
#include "data/fSearch.h"
#include "data/fSelectExpr.h"
#include "data/fTableGrid.h"
#include "edit/fCoordList.h"
#include "surface/fView3D.h"

void TMainForm::MiSelectExpr(QObject*) {
    if (!RequireActiveMap()) return;
    ShowSelectExpr(
        FActiveMap, "", [this](TMapDoc* map, const TIdArray& ids) { SelectObjects(map, ids); },
        [this](TMapDoc* map, const TIdArray& ids) { ZoomToObjects(map, ids); });
}

void TMainForm::WireSelectActions() {
    ConnectHandlers({{"acSelectExpr", &TMainForm::MiSelectExpr}});
}

// The 3D view closes here too once it exists.
void TMainForm::CloseBoundToolWindows(TMapDoc* map) {
    CloseSelectExprFor(map);
    CloseTableGridFor(map);
    CloseSearchFor(map);
    CloseCoordListFor(map);
    CloseMapCheckFor(map);
    View3DMapClosing(map);
}
