// TMainForm: the refreshes of the list windows bound to a map (table grid, coordinate list).
#include "app/fMain.h"

#include "data/fTableGrid.h"
#include "edit/fCoordList.h"

void TMainForm::RefreshTableGrid() {
    ::RefreshTableGrid();
}

void TMainForm::RefreshCoordList() {
    ::RefreshCoordList();
}
