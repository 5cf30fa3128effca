// TMainForm: handlers whose work belongs to the map view, the side panels and the windows of
// later commands. Each keeps what it is given and does nothing more until its
// work is built in its place.
#include "app/fMain.h"
#include "surface/fView3D.h"

void TMainForm::View3DMapChanged() {
    ::View3DMapChanged();
}
