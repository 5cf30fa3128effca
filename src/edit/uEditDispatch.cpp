// TEditTools: what Enter and cancelling do. The mouse and keyboard dispatch builds on these.
#include "edit/uEditTools.h"

// Each finishing tool adds its row here with its family.
void TEditTools::FinishStep() {}

// Ends every pending phase of the current tool; the families add the resets of their own phases.
// The selection, the snap result, a direction measurement and a script input stay.
void TEditTools::CancelOperation() {
    Vertices.clear();
    CloseRequested = false;
    XformPhase = 0;
    DragMode = 0;
    DragObject = nullptr;
    DragStarted = false;
    ButtonDown = false;
}
