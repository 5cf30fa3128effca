// TMainForm: the selection window's command and its ties to the maps' life and selection.
#include "app/fMain.h"

#include "data/fSearch.h"
#include "data/fSelectExpr.h"
#include "data/fTableGrid.h"
#include "edit/fCoordList.h"

void TMainForm::MiSelectExpr(QObject*) {
    if (!RequireActiveMap()) return;
    ShowSelectExpr(
        FActiveMap, "", [this](TMapDoc* map, const TIdArray& ids) { SelectObjects(map, ids); },
        [this](TMapDoc* map, const TIdArray& ids) { ZoomToObjects(map, ids); });
}

void TMainForm::WireSelectActions() {
    ConnectHandlers({{"acSelectExpr", &TMainForm::MiSelectExpr}});
}

// The 3D view and check windows close here too once they exist.
void TMainForm::CloseBoundToolWindows(TMapDoc* map) {
    CloseSelectExprFor(map);
    CloseTableGridFor(map);
    CloseSearchFor(map);
    CloseCoordListFor(map);
}
