// TEditTools: the rotate, mirror and scale tools. One phase machine: pick objects, give the base
// point, then show the transformation with the mouse or type its value.
#include "edit/uEditTools.h"
#include "model/uMapDoc.h"
#include "model/uPointMapper.h"
#include "model/uViewport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace {

constexpr double Rad = std::numbers::pi / 180.0;

// Degrees counterclockwise from the X axis, between -180 and 180: from (0, 0) to (0, 1) gives 90.
// Callers normalize the result where they need another range.
double DirectionDeg(TPt a, TPt b) {
    return std::atan2(b.Y - a.Y, b.X - a.X) / Rad;
}

// Halves round away from zero: with step 15, 52 gives 45, 22.5 gives 30 and -22.5 gives -30. The
// step must not be zero.
double NearestMultiple(double a, double step) {
    return std::round(a / step) * step;
}

} // namespace

void TEditTools::XformPrompt() {
    static const char* const Pick = "kattintással jelölje ki az objektumokat; tovább: Enter / jobb gomb.";
    std::string text;
    // Phase 0 picks objects, 1 takes the base point, 2 follows the mouse, and 3 and 4 take the two
    // points of a reference direction or length. Tool 9 turns, 48 mirrors and 49 scales; a mirror
    // is not offered a reference.
    switch (XformPhase) {
    case 0:
        text = Pick;
        if (Tool == 9)
            text += " Kijelölés nélkül egy feliratra / jelkulcsra kattintva csak annak az iránya változik.";
        break;
    case 1:
        text = Tool == 48 ? "adja meg a tükörtengely első pontját (illesztés pontra). Esc: mégse"
                          : "adja meg a bázispontot (illesztés pontra). Esc: mégse";
        break;
    case 2:
        text = Tool == 9 ? "adja meg a szöget az egérrel (kattintás: végrehajtás); Enter: szög beírása; R: "
                           "hivatkozási irány; Esc: mégse"
               : Tool == 48
                   ? "adja meg a tükörtengely második pontját (Shift: 15°-os lépés). Esc: mégse"
                   : "adja meg a szorzót az egérrel (kattintás: végrehajtás); Enter: szorzó beírása; R: "
                     "hivatkozási hossz; Esc: mégse";
        break;
    default:
        text = std::string(Tool == 9 ? "hivatkozási irány" : "hivatkozási hossz") + ": kattintson az " +
               (XformPhase == 3 ? "első" : "második") + " pontjára.";
        break;
    }
    Prompt(EditToolName(Tool) + ": " + text);
}

void TEditTools::XformClick(int32_t x, int32_t y) {
    if (!ActiveMap) return;
    // Turning a single text or symbol runs outside the phases, so it takes the click first. The
    // angle is brought up to the current mouse position before it is accepted.
    if (RotateObjectId != 0) {
        TrackObjectRotation();
        EndObjectRotation(true);
        return;
    }
    switch (XformPhase) {
    case 0: {
        TMapObject* obj = SelectTarget(x, y, false);
        if (!obj) {
            Prompt(EditToolName(Tool) +
                   ": itt nincs objektum. Kijelölés kattintással; tovább: Enter / jobb gomb.");
            return;
        }
        const TObjKind kind = obj->GetKind();
        // The shortcut applies only while nothing is selected. Once a selection exists, a click on
        // a text or symbol toggles it like any other object.
        if (Tool == 9 && (kind == okText || kind == okSymbol) && ActiveMap->SelectedCount() == 0) {
            StartObjectRotation(obj);
            return;
        }
        obj->SetSelected(!obj->Selected);
        NotifySelectionChanged();
        XformPrompt();
        return;
    }
    case 1:
        XformBase = MoveBasePoint(x, y);
        // A new base point starts without a reference; one left from an earlier run would shift
        // the angle or the factor.
        XformRefSet = false;
        XformPhase = 2;
        XformPrompt();
        XformPreview();
        return;
    case 2: {
        TAffine t;
        std::string description;
        // Too close to the base point there is no usable transformation, so the click is ignored
        // and the phase stays.
        if (!XformParams(t, description)) return;
        if (Tool == 48) {
            // With no handler to ask, the answer is 0 and the originals are mirrored. Any answer
            // but 0 or 1 changes nothing and leaves the tool waiting for the second axis point.
            const int32_t answer =
                OnAskChoice ? AskChoice("Tükrözés",
                                        "Tükrözés: az eredeti objektumok helyett, vagy tükrözött másolat (az "
                                        "eredetiek megmaradnak)?",
                                        {"Tükrözés", "Tükrözött másolat", "Mégse"}, 0)
                            : 0;
            if (answer == 0 || answer == 1) ApplyXform(t, answer == 1);
        } else if (Tool == 9) {
            // Both values are read before ApplyXform, which clears XformRefSet on success. Read
            // afterwards, the reference would be taken as 0 and the next turn would start from the
            // wrong direction.
            const double ref = XformRefSet ? XformRef : 0, applied = XformValue;
            if (ApplyXform(t, false)) ContinueRotation(ref, applied);
        } else {
            ApplyXform(t, false);
        }
        return;
    }
    case 3:
        XformRefStart = CursorPoint();
        XformPhase = 4;
        XformPrompt();
        return;
    default: {
        const TPt p = CursorPoint();
        // Coinciding points give no direction, and a length of zero would later be a divisor in
        // XformParams.
        if (PtDist(p, XformRefStart) < 1e-6) {
            Prompt("A hivatkozás két pontja nem eshet egybe.");
            return;
        }
        XformRef = Tool == 9 ? DirectionDeg(XformRefStart, p) : PtDist(XformRefStart, p);
        XformRefSet = true;
        // A reference given by the user makes XformTyped ask for a new direction; a chained one
        // makes it ask for an angle.
        XformChained = false;
        XformPhase = 2;
        XformPrompt();
        XformPreview();
        return;
    }
    }
}

// Turns the cursor position into a transformation, its description and XformValue, for the preview
// and the click alike, so what is shown is what gets applied. When it returns false, t is not to
// be used.
bool TEditTools::XformParams(TAffine& t, std::string& description) {
    t = {};
    description.clear();
    TPt c = CursorPoint();
    const double d = PtDist(c, XformBase);
    // Zoom is in pixels per map unit, so this refuses a cursor within 3 pixels of the base point:
    // 4 units at zoom 0.5 are 2 pixels.
    if (d * Viewport->Zoom < 3) return false;
    const bool shift = (LastShift & 1) != 0;
    if (Tool == 9) {
        double a = DirectionDeg(XformBase, c);
        bool snap90 = false;
        double side = 0;
        // A snapped point is followed exactly. Otherwise a segment under the mouse comes first,
        // then the right-angle mode, then Shift.
        if (!Snapped) {
            if (SegmentDirectionAt(MouseX, MouseY, side)) {
                // A segment has two senses, and the one nearer to the mouse direction is taken.
                // With side 10 and a = 170, diff is -160, so the result is 190, only 20 degrees
                // from the mouse.
                double diff = std::fmod(side - a, 360.0);
                if (diff > 180) diff -= 360;
                if (diff <= -180) diff += 360;
                a = std::fabs(diff) > 90 ? side + 180 : side;
            } else if (OrthoOn)
                snap90 = true;
            else if (shift)
                a = NearestMultiple(a, 15);
        }
        if (XformRefSet) a -= XformRef;
        // The right-angle step is applied after the reference is subtracted, so the turn itself is
        // a multiple of 90: cursor 105 with reference 20 gives 85, then 90. Shift rounds the
        // direction before that: cursor 52 becomes 45, and the turn is 25.
        if (snap90) a = NearestMultiple(a, 90);
        a = NormalizeDeg360(a);
        // Turns over a half circle are given as negative ones, 270 becoming -90. The small margin
        // keeps a half turn with rounding noise at 180.
        if (a > 180.000000001) a -= 360;
        t = AffineRotation(XformBase, a);
        XformValue = a;
        description = "Elforgatás: " + FormatFloatInv(a, 4) + "°";
    } else if (Tool == 49) {
        // With a reference length of 4, a cursor 10 units away gives the factor 2.5. Without one,
        // the distance in map units is itself the factor.
        const double f = XformRefSet ? d / XformRef : d;
        // Written as a negation so that a NaN is refused along with factors that are too small.
        if (!(f >= 1e-9)) return false;
        t = AffineScale(XformBase, f);
        XformValue = f;
        description = "Lépték: " + FormatFloatInv(f, 6);
    } else {
        double a = DirectionDeg(XformBase, c);
        if (!Snapped && shift) {
            a = NearestMultiple(a, 15);
            // The second axis point is moved onto the rounded direction at the same distance d, so
            // the axis turns but keeps its length.
            c = {XformBase.X + d * std::cos(a * Rad), XformBase.Y + d * std::sin(a * Rad)};
        }
        t = AffineMirror(XformBase, c);
        description = "Tükrözés: a tengely iránya " + FormatFloatInv(NormalizeDeg360(a), 4) + "°";
    }
    return true;
}

void TEditTools::XformPreview() {
    TAffine t;
    std::string description;
    if (!XformParams(t, description)) {
        ClearInput();
        return;
    }
    PaintXformPreview(t);
    if (Tool == 9)
        description += " – kattintás: végrehajtás; pont / szakasz fölött: arra igazít; Shift: 15°-os lépés; "
                       "Enter: szög beírása; R: hivatkozási irány";
    else if (Tool == 49)
        description += " – kattintás: végrehajtás; Enter: szorzó beírása; R: hivatkozási hossz";
    else
        description += " – kattintás: a tengely második pontja; Shift: 15°-os lépés";
    Prompt(description);
}

// Returns false for kinds it has no outline for, and the caller then draws those itself. ActiveMap
// must be set, as it is not checked here.
bool TEditTools::AddOutlineGuides(const TMapObject* obj, const TAffine& t) {
    const TMapDoc& doc = *ActiveMap;
    auto chain = [&](const TPtArray& pts, bool closed) {
        const size_t n = pts.size();
        if (n < 2) return;
        // An open chain of 4 points gives 3 segments, a closed one 4, the last running from point
        // 3 back to point 0.
        for (size_t i = 0; i + 1 < n + (closed ? 1 : 0); ++i)
            GuideSegments.push_back(
                {AffineApply(t, pts[i]), AffineApply(t, pts[(i + 1) % n]), false, true, false});
    };
    if (auto* poly = dynamic_cast<const TPolyEnt*>(obj)) {
        for (int32_t r = 0; r < static_cast<int32_t>(poly->Rings.size()); ++r)
            chain(doc.RingCoords(poly, r), poly->IsPolygon());
    } else if (auto* arc = dynamic_cast<const TArcEnt*>(obj)) {
        // The second argument is a quarter of a pixel in map units, 0.125 at zoom 2. The lower
        // bound on the zoom avoids a division by zero.
        chain(doc.ArcPoints(arc, 0.25 / std::max(Viewport->Zoom, 1e-12)), arc->IsCircle());
    } else if (auto* tin = dynamic_cast<const TTinEnt*>(obj)) {
        for (int32_t i = 0; i < tin->TriangleCount(); ++i) {
            TMapPoint *a = nullptr, *b = nullptr, *c = nullptr;
            if (doc.TinTrianglePoints(tin, i, a, b, c))
                chain({{a->X, a->Y}, {b->X, b->Y}, {c->X, c->Y}}, true);
        }
    } else if (auto* r = dynamic_cast<const TRasterEnt*>(obj)) {
        chain({r->CornerMapPoint(0), r->CornerMapPoint(1), r->CornerMapPoint(2), r->CornerMapPoint(3)}, true);
    } else if (auto* p = dynamic_cast<const TMapPoint*>(obj)) {
        GuidePoints.push_back(AffineApply(t, {p->X, p->Y}));
    } else {
        return false;
    }
    return true;
}

void TEditTools::PaintXformPreview(const TAffine& t) {
    ClearInput();
    if (!ActiveMap) return;
    const double px = 1.0 / std::max(Viewport->Zoom, 1e-12);
    auto segment = [&](TPt a, TPt b) {
        GuideSegments.push_back({AffineApply(t, a), AffineApply(t, b), false, true, false});
    };
    for (const auto& o : ActiveMap->Objects) {
        // The order matters: AddOutlineGuides adds its guides while being tested, so it must be
        // called only for selected objects. What gets past this line is a selected object still
        // without guides.
        if (!o->Selected || AddOutlineGuides(o.get(), t)) continue;
        if (auto* text = dynamic_cast<const TTextEnt*>(o.get())) {
            const TPtArray box = TextCorners(ActiveMap, text);
            for (size_t i = 0; i < box.size(); ++i) segment(box[i], box[(i + 1) % box.size()]);
        } else if (auto* s = dynamic_cast<const TSymbolEnt*>(o.get())) {
            // The cross has arms of 6 pixels before the transformation. Since its ends are
            // transformed too, a factor of 2 shows arms of 12.
            const double h = 6 * px;
            segment({s->X - h, s->Y}, {s->X + h, s->Y});
            segment({s->X, s->Y - h}, {s->X, s->Y + h});
        }
    }
}

// Returns true only when the whole run went through. Callers chain the next rotation on that
// alone, so each early exit must return false.
bool TEditTools::ApplyXform(const TAffine& t, bool asCopy) {
    ClearInput();
    if (!ActiveMap) return false;
    TMapDoc& doc = *ActiveMap;
    const TMapObjArray selected = doc.SelectedObjects();
    if (selected.empty()) {
        Prompt("Nincs kijelölt objektum.");
        XformPhase = 0;
        return false;
    }
    const std::string caption = asCopy ? "Tükrözött másolat" : EditToolName(Tool);
    // A copy is let through even with an identity, because it still adds objects to the map.
    if (!asCopy && AffineIsIdentity(t)) {
        // 0° or a factor of 1: the map and its steps stay as they are, the tool where it was.
        Prompt(caption + ": nem történt módosítás.");
        return false;
    }
    // The step must be opened before CopyObjects, which already adds to the map.
    doc.PushUndo(caption, false);
    const TMapObjArray objs = asCopy ? CopyObjects(doc, selected) : selected;
    // The copies are remembered by id, because merging points afterwards may remove some of them.
    // The selection below skips ids that are no longer found.
    TIdArray copyIds;
    for (const TMapObject* o : objs) copyIds.push_back(o->Id);
    TTransformResult result;
    RunAffineMapper(result, doc, objs, t, !asCopy);
    std::string message = caption + " kész";
    if (result.DetachedCount + result.NewPointCount > 0) {
        char buf[256];
        std::snprintf(
            buf, sizeof buf,
            "; a nem módosított objektumokkal közös pontok helyben maradtak (%d technikai pont levált, %d "
            "új pont)",
            static_cast<int>(result.DetachedCount), static_cast<int>(result.NewPointCount));
        message += buf;
    }
    Prompt(message + ".");
    if (asCopy) {
        // If the merge does not go through, the tool returns to picking and the selection stays on
        // the originals.
        if (!MergeCopiedPoints(result, caption)) {
            XformPhase = 0;
            return false;
        }
        doc.ClearSelection();
        for (int32_t id : copyIds)
            if (TMapObject* o = doc.FindById(id)) o->SetSelected(true);
    } else if (!ResolveCoincidentPoints(result.PointIds, caption)) {
        XformPhase = 0;
        NotifyDocChanged();
        return false;
    }
    XformPhase = 0;
    XformRefSet = false;
    NotifyDocChanged();
    NotifySelectionChanged();
    return true;
}

// Undoes the return to phase 0 made by ApplyXform, so the same objects can be turned again about
// the same base point.
void TEditTools::ContinueRotation(double previousRef, double applied) {
    if (!ActiveMap || ActiveMap->SelectedCount() == 0) return;
    // The new reference is where the old one points after the turn: 0 turned by 90 becomes 90, and
    // a cursor at 120 then means a further 30.
    XformRef = NormalizeDeg360(previousRef + applied);
    XformRefSet = XformChained = true;
    XformPhase = 2;
    Prompt("Elforgatás kész. Következő irány az egérrel (kattintás: végrehajtás); Enter: szög beírása; Esc / "
           "jobb "
           "gomb: vége.");
}

void TEditTools::XformTyped() {
    if (Tool == 9 && OnAskNumber) {
        double v = XformValue;
        // With a reference given by the user, the typed number is the direction it should end up
        // in: reference 30 and input 75 make a turn of 45. A chained or absent reference takes the
        // number as the turn itself.
        const bool absolute = XformRefSet && !XformChained;
        if (absolute) {
            v = NormalizeDeg360(XformValue + XformRef);
            if (!AskNumber("Elforgatás", "Az új irány (fok, a hivatkozási irány ide fordul):", v)) return;
            v -= XformRef;
        } else if (!AskNumber("Elforgatás", "Szög (fok; pozitív: az óramutató járásával ellentétes):", v)) {
            return;
        }
        const double ref = XformRefSet ? XformRef : 0;
        if (ApplyXform(AffineRotation(XformBase, v), false)) ContinueRotation(ref, v);
    } else if (Tool == 49 && OnAskPositive) {
        double v = XformValue;
        if (XformRefSet) {
            // Here the new length is asked for, and dividing by the reference gives the factor:
            // reference 4 and input 10 make 2.5.
            v = XformValue * XformRef;
            if (!AskPositive(
                    "Lépték",
                    "Az új hossz (m; a hivatkozási hossz: " + FormatFloatInv(XformRef, 3) + " m):", v))
                return;
            v /= XformRef;
        } else {
            // Offers 1 when no positive factor has been shown yet; the negated test also catches a
            // NaN.
            if (!(v > 0)) v = 1.0;
            if (!AskPositive("Lépték", "Szorzó:", v)) return;
        }
        ApplyXform(AffineScale(XformBase, v), false);
    }
}

// ---- turning a single text or symbol

namespace {
// Gives 0 for anything but a text or symbol, and SetObjectAngle leaves such objects untouched.
// Rotation is started only for those two kinds.
double ObjectAngle(const TMapObject* obj) {
    if (auto* t = dynamic_cast<const TTextEnt*>(obj)) return t->Angle;
    if (auto* s = dynamic_cast<const TSymbolEnt*>(obj)) return s->Angle;
    return 0;
}

void SetObjectAngle(TMapObject* obj, double angle) {
    if (auto* t = dynamic_cast<TTextEnt*>(obj))
        t->Angle = angle;
    else if (auto* s = dynamic_cast<TSymbolEnt*>(obj))
        s->Angle = angle;
}
} // namespace

// Looks the object up by id on each call. Null means that no rotation is running, the pending map
// no longer holds, or the object is gone, so callers must check.
TMapObject* TEditTools::RotatingObject() const {
    if (RotateObjectId == 0 || !PendingMapValid()) return nullptr;
    return ActiveMap->FindById(RotateObjectId);
}

void TEditTools::StartObjectRotation(TMapObject* obj) {
    RotateObjectId = obj->Id;
    RotateOrigAngle = ObjectAngle(obj);
    // The step is pushed while the object still has its old angle and is not selected.
    // EndObjectRotation drops it again on cancel or when nothing changed.
    ActiveMap->PushUndo("Elforgatás", false);
    MarkPendingMap();
    obj->SetSelected(true);
    NotifySelectionChanged();
    Prompt("Mozgassa az egeret az irányhoz (vonal fölött: párhuzamos), kattintás: rögzít, Esc: mégse");
}

bool TEditTools::PointAtMouse(int32_t x, int32_t y, TPt& pos) {
    return PointNear(x, y, pos);
}

// Writes angle only when a segment is near, so the caller's value survives a false return.
bool TEditTools::SegmentDirectionAt(int32_t x, int32_t y, double& angle) {
    TPt from, to;
    if (!SegmentNear(x, y, from, to)) return false;
    angle = DirectionDeg(from, to);
    return true;
}

// Turns the object itself while the mouse moves, not a guide. A point under the mouse takes
// precedence over a segment, and a segment over the free direction.
void TEditTools::TrackObjectRotation() {
    TMapObject* obj = RotatingObject();
    TPt c;
    if (!obj || !ObjectRefPoint(obj, c)) return;
    const double zoom = Viewport->Zoom;
    double angle = 0;
    const char* kind = nullptr;
    TPt p;
    // A point within 3 pixels of the object's own reference point gives no reliable direction and
    // is passed over.
    if (PointAtMouse(MouseX, MouseY, p) && PtDist(p, c) * zoom >= 3) {
        angle = DirectionDeg(c, p);
        kind = "Forgatás: %s° – a pont irányába; kattintás: rögzít, Esc: mégse";
    } else if (SegmentDirectionAt(MouseX, MouseY, angle)) {
        kind = "Forgatás: %s° – a szakasszal párhuzamosan (a közelebbi végponttól); kattintás: rögzít, Esc: "
               "mégse";
    } else {
        const TPt m = Viewport->ScreenToMap(MouseX, MouseY);
        // This near to the object the direction would jump about, so the last angle is kept.
        if (PtDist(m, c) * zoom < 5) return;
        angle = DirectionDeg(c, m);
        if (OrthoOn && ActiveMap) {
            // The right-angle steps are counted from the view's bearing, not from the X axis. With
            // bearing 30, v is 60: a mouse direction of 100 snaps to 60 and one of 110 to 150.
            const double v = 90 - ActiveBearing();
            angle = v + NearestMultiple(angle - v, 90);
        } else if (LastShift & 1) {
            angle = NearestMultiple(angle, 15);
        }
        kind =
            "Forgatás: %s° – kattintás: rögzít; pont / szakasz fölött: arra igazít; Shift: 15° lépés; Esc: "
            "mégse";
    }
    angle = NormalizeDeg360(angle);
    SetObjectAngle(obj, angle);
    ActiveMap->SetModified(true);
    std::string text = kind;
    // Each branch that gets this far has set kind to a text containing the placeholder, which the
    // search relies on. A new branch must do the same.
    text.replace(text.find("%s"), 2, FormatFloatInv(angle, 1));
    Prompt(text);
}

void TEditTools::EndObjectRotation(bool accept) {
    if (RotateObjectId == 0) return;
    TMapObject* obj = RotatingObject();
    // Cleared only after RotatingObject, which needs the id, and before the notifications, so that
    // a handler already finds the rotation ended.
    RotateObjectId = 0;
    if (!obj) {
        // The map was undone or replaced meanwhile: its objects and steps are not the rotation's.
        NotifySelectionChanged();
        return;
    }
    // The selection made at the start is taken back before the comparison below, so the angle is
    // what remains to tell the object from its state when the step was pushed.
    obj->SetSelected(false);
    if (accept && ActiveMap->DropLastUndoIfUnchanged()) {
        Prompt("Elforgatás: nem történt módosítás. Következő felirat / jelkulcs kattintással; Esc: vége.");
        NotifyRedraw();
    } else if (accept) {
        ActiveMap->SetModified(true);
        NotifyDocChanged();
        Prompt("Elforgatás kész. Következő felirat / jelkulcs kattintással; Esc: vége.");
    } else {
        // On cancel the old angle is written back directly, and the step, no longer needed, is
        // dropped.
        SetObjectAngle(obj, RotateOrigAngle);
        ActiveMap->DropLastUndo();
        NotifyRedraw();
    }
    NotifySelectionChanged();
}
