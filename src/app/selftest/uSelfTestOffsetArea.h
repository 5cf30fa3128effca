#pragma once
// An area under a marked undo step whose samples lie at offsets (east, north) in metres from its
// own work origin, and whose pointer input goes there through the map control's handlers, as a
// user's would (the status-bar read-outs follow it).
#include "app/selftest/uSelfTestArea.h"
#include "app/selftest/uSelfTestSample.h"

#include <string>

class TOffsetArea {
protected:
    // The marker is "önteszt: " + name; the origin lies distance metres beyond the map's corner.
    TOffsetArea(TMainForm& form, const std::string& name, double distance)
        : Form(form), Step(form, name), Doc(Step.Doc()), O(Step.Origin(distance)),
          Input(form, crMapControl, true) {
        Input.Origin = O;
    }
    TPt At(double e, double n) const { return Input.At(e, n); }
    void Hover(double e, double n) const { Input.Hover(e, n); }
    void Click(double e, double n) const { Input.Click(e, n); }

    TMainForm& Form;
    TMarkedUndoStep Step;
    TMapDoc& Doc;
    const TPt O;
    TOffsetInput Input;
};
