// TMainForm: handlers whose work belongs to the map view, the side panels, the toolbar places and
// the windows of later commands. Each keeps what it is given and does nothing more until its
// work is built in its place.
#include "app/fMain.h"

#include "platform/uAsyncCalls.h"

void TMainForm::LoadLayerListOptions() {}
void TMainForm::RebuildLayerList() {}
void TMainForm::RefreshLayerList() {}

void TMainForm::ScheduleProperties() {
    // At most one rebuild queued; RemoveAsyncCalls(this) in the destroy handler drops it.
    if (FPropertiesQueued) return;
    FPropertiesQueued = true;
    QueueAsyncCall(this, [this] { BuildPropertyPanel(); });
}

void TMainForm::BuildPropertyPanel() {
    // The grid's rows come with the property panel.
    FPropertiesQueued = false;
}

void TMainForm::InstallThemedCheckBoxes() {}

void TMainForm::ApplyToolbarLayout() {
    // The toolbars keep their default rows until their places are laid out by the toolbar work.
    ++FToolbarLayouts;
    FToolbarSignature = ToolbarLayoutSignature();
    FToolbarLayoutDone = true;
}

void TMainForm::EndToolbarDrag(bool) {
    // Toolbars are not dragged yet; ending one only forgets it.
    FDragToolbar = -1;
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
