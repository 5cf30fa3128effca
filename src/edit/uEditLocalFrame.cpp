// TEditTools: the local frame tool (58) and the background-shift tool (79). Neither creates map
// objects or undo steps; the frame is kept in the map's frame set and marks the map modified.
#include "edit/uEditTools.h"

#include "model/uMapDoc.h"
#include "model/uText.h"
#include "model/uUcs.h"
#include "model/uViewport.h"

#include <cmath>

// Two tools that collect a pair of points over one or two clicks and then hand the pair on. The
// local frame takes an origin and a point towards its +Y axis, or gets both at once from a clicked
// segment, and activates the frame in the map's frame set. The background shift takes a source and
// a target place and passes them to a callback. A flag for each tool tells which point comes next,
// and it also selects the prompt.
void TEditTools::UcsPrompt() {
    Prompt(UcsOriginSet ? "FKR megadása: kattintson a +Y tengely irányába eső pontra (V; illesztés működik); "
                          "Esc: mégse."
                        : "FKR megadása: kattintson az origóra (illesztés működik), vagy egy vonal / poligon "
                          "szakaszára (a közelebbi végpont az origó, a távolabbi a +Y tengely iránya).");
}

void TEditTools::BgShiftPrompt() {
    Prompt(BgShiftFirstSet
               ? "Háttér térkép eltolása: kattintson a térkép pontjára, ahová a háttér térkép pontja "
                 "kerüljön (illesztés működik); Esc: mégse."
               : "Háttér térkép eltolása: kattintson a háttér térkép egy jól azonosítható pontjára "
                 "(illesztés nélkül).");
}

void TEditTools::UcsClick(int32_t x, int32_t y) {
    if (!ActiveMap) return;
    const TPt p = CursorPoint();
    TPt origin, towards;
    if (UcsOriginSet) {
        // The frame needs a direction. UcsOriginSet stays true, so the user simply clicks another
        // point.
        if (PtDist(p, UcsOrigin) < 1e-6) {
            Prompt("Az irány pontja nem eshet egybe az origóval.");
            return;
        }
        origin = UcsOrigin;
        towards = p;
    } else {
        TPt a, b;
        // A snapped click means that exact point, so it is taken as the origin even on a segment.
        if (Snapped || !SegmentNear(x, y, a, b) || PtDist(a, b) <= 1e-6) {
            UcsOrigin = p;
            UcsOriginSet = true;
            UcsPrompt();
            NotifyStateChanged();
            return;
        }
        double t = 0;
        DistPtSegment(Viewport->ScreenToMap(x, y), a, b, t);
        // The end nearer to the mouse becomes the origin. At t = 0.7 that is b, with the axis
        // towards a; at exactly 0.5 it is a.
        origin = t > 0.5 ? b : a;
        towards = t > 0.5 ? a : b;
    }
    UcsOriginSet = false;
    if (!ActiveMap->Ucs->ActivateByTwoPoints(origin, towards)) return;
    ActiveMap->SetModified(true);
    double plusY = std::fmod(ActiveMap->Ucs->Active->PlusYBearing(), 360.0);
    // fmod keeps the sign of its argument: -30 stays -30 and becomes 330 here.
    if (plusY < 0) plusY += 360;
    // A bearing just under 360 would read "360.0000".
    if (std::round(plusY * 1e4) >= 360 * 1e4) plusY = 0;
    // The prompt's Y is the point's X and its X the point's Y.
    Prompt("Aktív FKR: origó Y=" + FormatFloatInv(origin.X, 3) + " X=" + FormatFloatInv(origin.Y, 3) +
           ", a +Y tengely irányszöge " + FormatFloatInv(plusY, 4) + "°.");
    if (OnUcsChanged) OnUcsChanged(*this);
    NotifyStateChanged();
}

void TEditTools::BgShiftClick(int32_t x, int32_t y) {
    if (!ActiveMap) return;
    if (!BgShiftFirstSet) {
        // Taken from the raw mouse position, because the place belongs to the background and not
        // to a map object.
        BgShiftFrom = Viewport->ScreenToMap(x, y);
        BgShiftFirstSet = true;
        BgShiftPrompt();
        NotifyStateChanged();
        return;
    }
    // Lowered before the callback, so the tool already waits for a new first point when the
    // handler runs.
    BgShiftFirstSet = false;
    BgShiftPrompt();
    if (OnBackgroundShift) OnBackgroundShift(*this, BgShiftFrom, CursorPoint());
    NotifyStateChanged();
}
