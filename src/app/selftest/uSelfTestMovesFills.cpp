/*
 * Four self-test section bodies drive the main window with simulated clicks, hovers and drags on
 * the active map, then compare the document, the label angles or the drawn pixels with expected
 * values. Each body opens a marked undo step before it edits, sets a view, picks tools by number
 * and ends through Fail at the first mismatch. The first three also keep the snap switch off while
 * they work. Objects that must outlast an edit or an undo are remembered by id and looked up
 * again. The install function at the end ties the bodies to their section numbers.
 */
#include "app/selftest/uSelfTestMovesFills.h"

#include "app/fMain.h"
#include "app/selftest/uSelfTestArea.h"
#include "edit/uEditTools.h"
#include "model/uMapDoc.h"
#include "model/uTemplate.h"
#include "model/uTemplateStore.h"
#include "model/uText.h"

#include <QImage>

#include <cmath>
#include <fmt/format.h>
#include <numbers>

namespace {

// The mouse button held during a drag, as the shift state of the main window's handlers.
constexpr int32_t LeftHeld = 8;

// The snap switch goes off for the section and back when it ends normally; after a failure the
// dispatcher puts it back.
class TSnapOff {
public:
    // Remembers the switch as it stands now, so the sections first put back the value they read
    // before opening the undo step; otherwise Restore could bring back a value set in between.
    explicit TSnapOff(TMainForm& form) : FForm(form), FWas(form.FTools->SnapOn) {
        form.FTools->SnapOn = false;
    }
    // Has to be called by hand: there is no destructor that does it, and a section left early
    // through Fail does not get here.
    void Restore() { FForm.FTools->SnapOn = FWas; }

private:
    TMainForm& FForm;
    bool FWas;
};

// The callers use the reference without a test of their own, relying on Fail not coming back.
TMapDoc& ActiveDoc(TMainForm& form) {
    if (!form.FActiveMap) Fail("nincs aktív térkép");
    return *form.FActiveMap;
}

// A missing template and a missing layer number both end in the same failure.
TLayerDef& TemplateLayer(TMapDoc& doc, int32_t no) {
    TLayerDef* layer = doc.Template ? doc.Template->LayerByNo(no) : nullptr;
    if (!layer) Fail(fmt::format("nincs {}. réteg a sablonban", no));
    return *layer;
}

// New objects go to the end of the list, so right after a drawing click this is what the click
// made. Null for an empty map.
TMapObject* LastObject(TMapDoc& doc) {
    return doc.Objects.empty() ? nullptr : doc.Objects.back().get();
}

// The difference of two directions brought into [-180, 180).
double AngleGap(double a, double b) {
    // Shifting by 180 before the wrap and back after it makes directions on both sides of zero
    // neighbours: for 359 and 1, 358 + 180 = 538 wraps to 178, and the gap is -2 instead of 358.
    return NormalizeDeg360(a - b + 180) - 180;
}

// Degrees counter-clockwise from the positive X axis: from (0, 0) to (0, 5) gives 90, to (0, -5)
// gives 270.
double DirectionDeg(TPt from, TPt to) {
    return NormalizeDeg360(std::atan2(to.Y - from.Y, to.X - from.X) * 180 / std::numbers::pi);
}

// Half a degree of play, because the pointer can stand only on whole pixels. The comparison goes
// through AngleGap, so 359.8 passes for an expected 0.1.
void CheckTextAngle(const TTextEnt& label, double expected, const char* what) {
    if (std::fabs(AngleGap(label.Angle, expected)) > 0.5)
        Fail(fmt::format("{}: {:.2f}° (várt: {:.2f}°)", what, label.Angle, expected));
}

// ---- 15

TPolyEnt* LastParcel(TMapDoc& doc) {
    // Searched from the back, so the parcel added last wins. The layer is tested as well as the
    // type, since polygons on other layers share the class.
    for (auto it = doc.Objects.rbegin(); it != doc.Objects.rend(); ++it)
        if (auto* poly = dynamic_cast<TPolyEnt*>(it->get()); poly && poly->Layer == 20) return poly;
    Fail("nincs földrészlet a 20. rétegen");
}

// Vertices are compared in order, so the same outline starting at another vertex counts as
// different. The tolerance lets through rounding noise but no real move.
bool SameRing(const TPtArray& a, const TPtArray& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (PtDist(a[i], b[i]) > 1e-9) return false;
    return true;
}

// First clicks with tool 8 while nothing is selected and expects the parcel to stay where it was;
// then places a label and checks that tool 9 turns it along an edge and towards a vertex.
void MissedMovesAndRotation(TMainForm& form) {
    // What the section draws, edits and selects does not stay.
    const bool snapOn = form.FTools->SnapOn;
    TMarkedUndoStep step(form, "MissedMovesAndRotation");
    form.FTools->SnapOn = snapOn;
    TMapDoc& doc = ActiveDoc(form);
    TSnapOff snap(form);
    TPolyEnt* parcel = LastParcel(doc);
    const int32_t parcelId = parcel->Id;
    // A copy of the coordinates taken before the clicks, used afterwards both as the reference for
    // the unmoved parcel and as the source of the hover targets.
    const TPtArray ring = doc.RingCoords(parcel, 0);
    if (ring.size() < 3) Fail("a földrészlet gyűrűje háromnál kevesebb pontú");
    const TPt c = PolygonLabelPoint(ring);
    SetSelfTestView(form, c, 500);
    form.RefreshView(false);
    doc.ClearSelection();
    form.SelectTool(8);

    QPoint inside;
    bool found = false;
    // Tries 41 places on a 2-unit lattice around the label point, from (-6, -6) on; k = 24 is the
    // label point itself (24 % 7 - 3 = 0, 24 / 7 - 3 = 0). A place counts only if the hit test
    // returns this parcel, not a label or point lying over it.
    for (int32_t k = 0; k <= 40 && !found; ++k) {
        const QPoint at = SelfTestPixel(form, {c.X + 2.0 * (k % 7 - 3), c.Y + 2.0 * (k / 7 - 3)});
        if (form.FTools->ObjectAt(&doc, at.x(), at.y()) == parcel) {
            inside = at;
            found = true;
        }
    }
    if (!found) Fail("nem található üres belső pont");
    // The second click, 60 pixels right and 40 down, would be the target of a move if the first
    // one had picked up the parcel.
    MapClickAt(form, inside);
    MapClickAt(form, inside + QPoint(60, 40));
    // Looked up by id so that the comparison reads the document's present object, not the pointer
    // from before the clicks.
    parcel = dynamic_cast<TPolyEnt*>(doc.FindById(parcelId));
    if (!parcel || !SameRing(doc.RingCoords(parcel, 0), ring))
        Fail("célt tévesztett kattintásra a földrészlet elmozdult");

    // Drops whatever the two clicks left under way, so that the text tool starts from a clean
    // state.
    form.FTools->CancelOperation();
    doc.ActiveLayer = 102;
    // The text the label is to get in place of typed input; the check below looks for exactly this
    // string.
    form.FSelfTestText = "forgatás";
    form.SelectTool(6);
    const QPoint centre = SelfTestPixel(form, c);
    MapClickAt(form, centre);
    auto* label = dynamic_cast<TTextEnt*>(LastObject(doc));
    if (!label || label->Text != "forgatás") Fail("nem jött létre a felirat");
    doc.ClearSelection();
    form.SelectTool(9);
    MapClickAt(form, centre);

    // At 0.65 of the edge the pointer is nearer to ring[1], and the expected direction runs from
    // that nearer end to the farther one, hence ring[1] to ring[0]. The opposite order would be
    // off by 180 degrees.
    SimulatedHover(form, ring[0] + (ring[1] - ring[0]) * 0.65, crMapControl);
    CheckTextAngle(*label, DirectionDeg(ring[1], ring[0]), "szakaszhoz igazítás");
    // Over a vertex the rule changes: the label must point from its own insertion point to the
    // vertex.
    SimulatedHover(form, ring[2], crMapControl);
    CheckTextAngle(*label, DirectionDeg({label->X, label->Y}, ring[2]), "ponthoz igazítás");
    // The click on the vertex ends the rotation before the tool is changed.
    MapClickAt(form, SelfTestPixel(form, ring[2]));
    form.SelectTool(0);
    snap.Restore();

    // The same place is saved at two view settings, as m0.png and m1.png.
    for (int32_t pass = 0; pass < 2; ++pass) {
        SetSelfTestView(form, c, pass == 0 ? 250 : 1000);
        form.RefreshView(false);
        SaveSelfTestPicture(form, form.FMapImage, fmt::format("m{}.png", pass));
    }
    form.ZoomAll();
}

// ---- 16

constexpr const char* LeftArrow = "MV_Nyil_balra";

// Exact on purpose: a rounded coordinate has no fraction at all, so a tolerance would let through
// a value that was merely close.
bool IsWhole(double v) {
    return v == std::floor(v);
}

// Fetches the point anew after an edit; a missing id and an object of another type both fail here.
TMapPoint* FindAddressPoint(TMapDoc& doc, int32_t id) {
    auto* point = dynamic_cast<TMapPoint*>(doc.FindById(id));
    if (!point) Fail("a címkoordináta pontja eltűnt");
    return point;
}

// The old selection has to go first, or the clearing would take the new one with it. The form is
// told last, when the selection is already final. The object must not be null.
void SelectOnly(TMainForm& form, TMapDoc& doc, TMapObject* obj) {
    doc.ClearSelection();
    obj->SetSelected(true);
    form.SelectionChanged(nullptr);
}

// Layer 8 loses its style rules, layer 52 its coordinate step, and the left arrow gets the
// drawing it had before it was turned; the point-code defaults are made old apart.
void MakeTemplateOld(TTemplate& tpl) {
    // Changing the sign of both coordinates is a half turn about the origin: an end at (3, 1) goes
    // to (-3, -1). An arrow already lying left of the origin is left alone, as a second turn would
    // bring back the new drawing.
    if (TLayerDef* layer = tpl.LayerByNo(8)) layer->Rules.clear();
    if (TLayerDef* layer = tpl.LayerByNo(52)) layer->coordStep = 0;
    TSymbol* arrow = tpl.SymbolById(LeftArrow);
    if (!arrow || arrow->LiesLeftOfOrigin()) return;
    for (TSymElem& e : arrow->Elems)
        if (e.kind == seLine) {
            e.x1 = -e.x1;
            e.y1 = -e.y1;
            e.x2 = -e.x2;
            e.y2 = -e.y2;
        }
}

// A rank is touched only if its whole trimmed list matches; its default then becomes the second
// code of the list, where the update is expected to choose the first.
void MakePointCodesOld(TTemplate& tpl) {
    for (const auto& group : tpl.PointCodes)
        for (const auto& rank : group->Ranks) {
            if (Trim(rank->objFels) == "AC04,AC06") rank->objFelsDefault = "AC06";
            if (Trim(rank->objFels) == "AC03,AC05") rank->objFelsDefault = "AC05";
        }
}

// Reads the defaults through the template's own lookup, so it tests what a caller would get. Asked
// for AC06 and AC05 before the update, and for AC04 and AC03 after it.
bool PointCodeDefaults(const TTemplate& tpl, const char* for3416, const char* for3376) {
    return tpl.PointCodeObjFels("RESZLETPONTOK", "3416", "", false) == for3416 &&
           tpl.PointCodeObjFels("RESZLETPONTOK", "3376", "", false) == for3376;
}

// Checks that a point on layer 52 gets whole coordinates when drawn, dragged and typed in; then
// makes the template old and expects the update from the factory file to bring back rules,
// coordinate step, arrow drawing and point-code defaults.
void WholeMetresAndTemplateUpdate(TMainForm& form) {
    // What the section draws, edits and selects does not stay.
    const bool snapOn = form.FTools->SnapOn;
    TMarkedUndoStep step(form, "WholeMetresAndTemplateUpdate");
    form.FTools->SnapOn = snapOn;
    TMapDoc& doc = ActiveDoc(form);
    TSnapOff snap(form);
    doc.ActiveLayer = 52;
    form.SelectTool(2);
    SetSelfTestView(form, form.FViewport->Center, 137);
    form.RefreshView(false);
    // Nothing ties this pixel to a whole-metre place, so whole coordinates have to come from the
    // rounding of the layer.
    MapClickAt(form, QPoint(123, 157));
    auto* q = dynamic_cast<TMapPoint*>(LastObject(doc));
    if (!q || q->Layer != 52 || !IsWhole(q->X) || !IsWhole(q->Y))
        Fail(q ? fmt::format("címkoordináta nem egész: {:.3f} {:.3f}", q->X, q->Y)
               : std::string("címkoordináta nem egész: nem jött létre pont"));
    const int32_t qId = q->Id;

    form.SelectTool(0);
    SelectOnly(form, doc, q);
    const QPoint from = SelfTestPixel(form, {q->X, q->Y}), to = from + QPoint(23, 17);
    // The drag goes straight to the mouse handlers as press, move and release; the move has to
    // carry the held button to count as a drag.
    form.MapMouseDown(form.FMapControl, 0, 0, from.x(), from.y());
    MapMoveTo(form, to, LeftHeld);
    form.MapMouseUp(form.FMapControl, 0, 0, to.x(), to.y());
    q = FindAddressPoint(doc, qId);
    if (!IsWhole(q->X) || !IsWhole(q->Y)) Fail("húzás után a címkoordináta nem egész");

    SelectOnly(form, doc, q);
    form.BuildPropertyPanel();
    // The panel's "Y (kelet)" row is the object's X: 603123.45 has to arrive there as 603123.
    SetPanelValue(form, "Y (kelet)", "603123.45");
    q = FindAddressPoint(doc, qId);
    if (q->X != 603123) Fail("beírt koordináta nem lett kerekítve");

    TTemplate& tpl = *doc.Template;
    MakeTemplateOld(tpl);
    int32_t arrowId = 0;
    // Placed only while the symbol has its old drawing, since a placed arrow is turned only
    // together with a drawing that changes. An arrowId of 0 means that none was placed.
    if (const TSymbol* arrow = tpl.SymbolById(LeftArrow); arrow && arrow->LiesLeftOfOrigin()) {
        auto obj = std::make_unique<TSymbolEnt>();
        obj->X = q->X;
        obj->Y = q->Y;
        obj->Sym = LeftArrow;
        obj->Angle = 30;
        obj->Layer = 106;
        arrowId = doc.AddObject(std::move(obj))->Id;
    }
    const std::string path = FactoryTemplateFolder() + "/" + "eing_28" + ".velms";
    std::string report;
    form.UpdateMapFromTemplate(report, path, 255);
    if (const TSymbol* arrow = tpl.SymbolById(LeftArrow); arrow && arrow->LiesLeftOfOrigin())
        Fail("a frissítés nem hozta a balos méretnyíl új rajzát");
    if (arrowId != 0) {
        // The new drawing is the old one turned half round, so the placed symbol must turn as well
        // to look the same: 30 + 180 = 210. The report must mention the turn too.
        auto* placed = dynamic_cast<TSymbolEnt*>(doc.FindById(arrowId));
        if (!placed || std::fabs(placed->Angle - 210) > 1e-9 || report.find("forgatva") == std::string::npos)
            Fail("a frissítés nem forgatta a korábbi rajzú balos méretnyilat: " + report);
        form.FSelfTestLog.push_back("     balos méretnyíl: a lerakott jel az új rajzhoz forgatva");
        doc.RemoveObject(placed);
    }
    if (TemplateLayer(doc, 8).Rules.empty()) Fail("a frissítés nem állította vissza a szabályokat");
    if (TemplateLayer(doc, 52).coordStep != 1) Fail("a frissítés nem hozta a koordináta szabályt");

    // Done after the first update, so the defaults can be put right only by the second one.
    MakePointCodesOld(tpl);
    // Makes sure the old state really came about; without it the check after the update could pass
    // on defaults that had never been changed.
    if (!PointCodeDefaults(tpl, "AC06", "AC05")) Fail("pontkódok: a régi alapértelmezés előállítása");
    form.UpdateMapFromTemplate(report, path, 256);
    if (report.find("Pontkódok") == std::string::npos || !PointCodeDefaults(*doc.Template, "AC04", "AC03"))
        Fail("a frissítés nem hozta a pontkódok alapértelmezett OBJ_FELS-ét: " + report);
    snap.Restore();
    form.ZoomAll();
}

// ---- 17

struct TSharedEdge {
    // Belongs to the document; valid as long as the polygon stays in it.
    TPolyEnt* Parcel = nullptr;
    TPt Middle;
};

// The static casts in FirstSharedEdge rely on this test having passed.
bool IsLayer20Polygon(const TMapObject* obj) {
    return obj->Layer == 20 && dynamic_cast<const TPolyEnt*>(obj);
}

// The first layer-20 polygon with two consecutive ring-0 vertices that are both vertices of one
// other layer-20 polygon.
TSharedEdge FirstSharedEdge(TMapDoc& doc) {
    for (const auto& o : doc.Objects) {
        if (!IsLayer20Polygon(o.get())) continue;
        auto* poly = static_cast<TPolyEnt*>(o.get());
        if (poly->Rings.empty()) continue;
        const TIdArray& ids = poly->Rings[0];
        // Pairs run up to the last stored id; the last is not paired with the first. Sharing is
        // judged by point id, so two separate points at the same place do not make a common edge.
        for (size_t k = 0; k + 1 < ids.size(); ++k) {
            const TMapPoint* a = doc.FindPointById(ids[k]);
            const TMapPoint* b = doc.FindPointById(ids[k + 1]);
            if (!a || !b) continue;
            for (const auto& other : doc.Objects) {
                if (other.get() == poly || !IsLayer20Polygon(other.get())) continue;
                const auto* neighbour = static_cast<const TPolyEnt*>(other.get());
                if (neighbour->HasPoint(a->Id) && neighbour->HasPoint(b->Id))
                    return {poly, {(a->X + b->X) / 2, (a->Y + b->Y) / 2}};
            }
        }
    }
    Fail("nincs közös határszakasz");
}

// Counts objects, not vertices: the insertion and deletion checks compare this number before and
// after.
size_t UserCount(const TMapDoc& doc, int32_t pointId) {
    return doc.ObjectsUsingPoint(pointId).size();
}

// After an insertion the new vertex point is the last object, which is how VertexChoice learns its
// id.
int32_t LastObjectId(TMapDoc& doc) {
    const TMapObject* last = LastObject(doc);
    if (!last) Fail("üres a térkép");
    return last->Id;
}

// Inserts a vertex on a common edge and deletes it again under different answers to the question
// of which object is meant. The answer is preset in FSelfTestChoice: -2 cancels, 0 takes one
// object, -1 takes them all.
void VertexChoice(TMainForm& form) {
    // What the section draws, edits and selects does not stay.
    const bool snapOn = form.FTools->SnapOn;
    TMarkedUndoStep step(form, "VertexChoice");
    form.FTools->SnapOn = snapOn;
    TMapDoc& doc = ActiveDoc(form);
    TSnapOff snap(form);
    const TSharedEdge edge = FirstSharedEdge(doc);
    SetSelfTestView(form, edge.Middle, 300);
    form.RefreshView(false);
    QPoint q = SelfTestPixel(form, edge.Middle);

    form.SelectTool(10);
    const size_t before = doc.Objects.size();
    form.FSelfTestChoice = -2;
    MapClickAt(form, q);
    if (doc.Objects.size() != before) Fail("Mégsem után mégis változott");
    form.FSelfTestChoice = 0;
    MapClickAt(form, q);
    if (UserCount(doc, LastObjectId(doc)) != 1) Fail("egy objektumba kellett volna");
    // Takes the single insertion back, so the next click meets the bare edge again.
    form.MiUndo(nullptr);
    form.FSelfTestChoice = -1;
    MapClickAt(form, q);
    int32_t vertex = LastObjectId(doc);
    const size_t users = UserCount(doc, vertex);
    // Both neighbours must use the same new point; the number is kept as the basis for the
    // deletions below.
    if (users < 2) Fail("mindegyikbe kellett volna (közös pont)");

    form.SelectTool(11);
    doc.ClearSelection();
    const TMapPoint* point = doc.FindPointById(vertex);
    if (!point) Fail("a beszúrt töréspont nem pont");
    // The pixel is computed again from the vertex itself, as the deletion has to hit the point and
    // not just the edge.
    q = SelfTestPixel(form, {point->X, point->Y});
    TMapObject* selected = doc.ObjectsUsingPoint(vertex).back();
    SelectOnly(form, doc, selected);
    const int32_t selectedId = selected->Id;
    // With an object selected the deletion must not depend on the answer: the preset is cancel, so
    // if the choice were asked for, nothing would be removed and the checks below would fail.
    form.FSelfTestChoice = -2;
    MapClickAt(form, q);
    if (auto* poly = dynamic_cast<TPolyEnt*>(doc.FindById(selectedId)); poly && poly->HasPoint(vertex))
        Fail("törlés a kijelöltből");
    if (UserCount(doc, vertex) != users - 1) Fail("törlés csak a kijelöltből");
    form.MiUndo(nullptr);

    doc.ClearSelection();
    // Read again after the undo, which must have left the vertex as the last object.
    vertex = LastObjectId(doc);
    form.FSelfTestChoice = 0;
    MapClickAt(form, q);
    if (UserCount(doc, vertex) != users - 1) Fail("törlés egy objektumból");
    form.MiUndo(nullptr);

    vertex = LastObjectId(doc);
    form.FSelfTestChoice = -1;
    MapClickAt(form, q);
    if (doc.IsPointUsed(vertex)) Fail("törlés mindegyikből");
    // Two undos: the first for the deletion, the second for the insertion that went into all the
    // objects.
    form.MiUndo(nullptr);
    form.MiUndo(nullptr);
    form.SelectTool(0);
    snap.Restore();
    form.ZoomAll();
}

// ---- 18

constexpr TColor Red = 0x0000FF, Blue = 0xFF0000; // 0x00BBGGRR

// The rules are cleared so that none of them can override the plain colour, and zero transparency
// makes the fill opaque, which lets a pixel be compared exactly.
void ColourFill(TLayerDef& layer, TColor colour) {
    layer.fill = fmColor;
    layer.Rules.clear();
    layer.fillColor = static_cast<int32_t>(colour);
    layer.fillTransparency = 0;
}

// The layer's fill and style rules, as the step found them, come back with its clean-up.
void KeepLayerFill(TMarkedUndoStep& step, int32_t no) {
    // Must run before ColourFill, which empties the rules. They are copied by value because the
    // layer's own rule objects are destroyed by that.
    TMapDoc& doc = step.Doc();
    TTemplate* tpl = doc.Template.get();
    const TLayerDef& layer = TemplateLayer(doc, no);
    std::vector<TStyleRule> rules;
    for (const auto& rule : layer.Rules) rules.push_back(*rule);
    TMainForm& form = step.Form();
    step.Restore([&form, &doc, tpl, no, fill = layer.fill, colour = layer.fillColor,
                  transparency = layer.fillTransparency, rules] {
        // The clean-up runs later, when the map may be closed or have another template; the old
        // values would not belong there. The layer too is looked up again by number.
        if (!form.IsMapOpen(&doc) || doc.Template.get() != tpl) return;
        TLayerDef* l = tpl->LayerByNo(no);
        if (!l) return;
        l->fill = fill;
        l->fillColor = colour;
        l->fillTransparency = transparency;
        l->Rules.clear();
        for (const TStyleRule& rule : rules) l->Rules.push_back(std::make_unique<TStyleRule>(rule));
        form.InvalidateMap();
    });
}

// Draws a small square and a large one around the same centre, then reads pixels of the map image
// to see which fill lies on top and how a half-transparent one mixes.
void FillOrderAndTransparency(TMainForm& form) {
    TMapDoc& doc = ActiveDoc(form);
    TMarkedUndoStep step(form, "kitöltések");
    KeepLayerFill(step, 20);
    KeepLayerFill(step, 22);
    const bool pointLabels = form.FShowPointLabels;
    step.Restore([&form, pointLabels] { form.FShowPointLabels = pointLabels; });
    step.Restore([&form] { form.ZoomAll(); });
    const TPt centre{650000, 250000};
    SetSelfTestView(form, centre, 500);
    form.RefreshView(false);
    TLayerDef& parcels = TemplateLayer(doc, 20);
    TLayerDef& easements = TemplateLayer(doc, 22);
    ColourFill(parcels, Red);
    ColourFill(easements, Blue);

    const QPoint c = SelfTestPixel(form, centre);
    // The small square (80 pixels wide) is drawn before the large one (400 pixels), so plain
    // drawing order would hide it; it must come out on top all the same.
    for (const auto& [layer, d] : {std::pair{22, 40}, std::pair{20, 200}}) {
        doc.ActiveLayer = layer;
        form.SelectTool(5);
        for (const QPoint corner : {QPoint(-d, -d), QPoint(d, -d), QPoint(d, d), QPoint(-d, d)})
            MapClickAt(form, c + corner);
        form.FTools->FinishStep();
    }
    form.SelectTool(0);
    doc.ClearSelection();
    // Labels could cover the pixels that are read below.
    form.FShowPointLabels = false;
    form.RefreshView(false);

    // An offset of 10 lies within both half sides, 40 and 200; an offset of 120 lies outside the
    // small square but inside the large one.
    const QPoint both = c + QPoint(10, 13), parcelOnly = c + QPoint(120, 13);
    const uint32_t top = TBmpPixels(form.FMapImage).GetPixel(both.x(), both.y());
    if (top != Blue)
        Fail(fmt::format("a kisebb (szolgalmi) kitöltés nem került felülre: {}", ColorToHex(top)));
    easements.fillTransparency = 50;
    form.RefreshView(false);
    const TBmpPixels pixels(form.FMapImage);
    const uint32_t blend = pixels.GetPixel(both.x(), both.y());
    // Red is the lowest byte. Half blue over red gives about 0x7F0080: red 0x80 = 128, green 0,
    // blue 0x7F = 127; a difference of up to 4 is allowed for rounding.
    const int red = static_cast<int>(blend & 0xFF), green = static_cast<int>(blend >> 8 & 0xFF),
              blue = static_cast<int>(blend >> 16 & 0xFF);
    if (std::abs(red - 128) >= 5 || green >= 5 || std::abs(blue - 127) >= 5)
        Fail(fmt::format("az áttetsző kitöltés színe hibás: {}", ColorToHex(blend)));
    if (pixels.GetPixel(parcelOnly.x(), parcelOnly.y()) != Red) Fail("a földrészlet kitöltése hibás");
    SaveSelfTestPicture(form, form.FMapImage, "kitoltes.png");
}

} // namespace

// The bodies have internal linkage, so they can be reached only through the rows filled in here.
void InstallMovesFillsSections(std::vector<TSelfTestSection>& rows) {
    SetSectionBody(rows, 15, MissedMovesAndRotation);
    SetSectionBody(rows, 16, WholeMetresAndTemplateUpdate);
    SetSectionBody(rows, 17, VertexChoice);
    SetSectionBody(rows, 18, FillOrderAndTransparency);
}
