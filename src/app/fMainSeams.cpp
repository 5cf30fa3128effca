// TMainForm: handlers whose work belongs to the map view, the side panels, the toolbar places and
// the windows of later commands. Each keeps what it is given and does nothing more until its
// work is built in its place.
#include "app/fMain.h"

void TMainForm::ApplyToolbarLayout() {
    // The toolbars keep their default rows until their places are laid out by the toolbar work.
    ++FToolbarLayouts;
    FToolbarSignature = ToolbarLayoutSignature();
    FToolbarLayoutDone = true;
}

void TMainForm::ApplyCursorSettings() {}
void TMainForm::RasterCacheChanged() {}
void TMainForm::WebMapShiftDone(TPt, TPt) {}
void TMainForm::DwgConverterProgress() {}
void TMainForm::RefreshMeasureWindows() {}
void TMainForm::StopScript() {}
void TMainForm::RefreshTableGrid() {}
void TMainForm::RefreshCoordList() {}
void TMainForm::View3DMapChanged() {}
