#pragma once
// The opening that the host previews while tool 46 holds a wall: its side on the wall, which the
// tool overlay draws 3 px wide with a circle at its start and a tick into the wall at its far end.
// It is kept beside the tools object (one mark per TEditTools) and cleared when an operation is
// cancelled and when the tools object goes.
#include "model/uGeometry.h"

class TEditTools;

struct TOpeningMark {
    bool On = false;
    TPt From, To; // map coordinates of the side on the wall
    TPt Normal;   // unit vector into the wall
};

TOpeningMark& OpeningMarkOf(const TEditTools& tools);
void ForgetOpeningMark(const TEditTools& tools);
