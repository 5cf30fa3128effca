/*
 * Drives the live main form through two self-test sections: one takes objects over from another
 * open map, moves them to the active layer and copies them, the other cancels running tools with
 * Esc. The steps simulate clicks, drags and keys at pixel positions, then compare object counts,
 * object data, button states and the status text with what is expected, and report a mismatch
 * through Fail. They share one form and one active document and measure against an object count
 * taken earlier, so what a step adds must be undone before the next comparison with that count.
 * The installer at the end binds the two bodies to their section numbers.
 */
#include "app/selftest/uSelfTestTakeOverEsc.h"

#include "app/fMain.h"
#include "app/selftest/uSelfTestArea.h"
#include "app/selftest/uSelfTestSample.h"
#include "edit/uEditTools.h"
#include "model/uMapDoc.h"
#include "model/uTemplate.h"
#include "model/uViewport.h"

#include <QAction>
#include <QApplication>
#include <QWidget>

#include <cmath>
#include <fmt/format.h>
#include <functional>

namespace {

// The mouse button held during a drag, as the edit tools' shift state.
constexpr int32_t LeftHeld = 8;
constexpr int32_t EscKey = 27;

// Fail does not return, so the dereference is reached only with an active map.
TMapDoc& ActiveDoc(TMainForm& form) {
    if (!form.FActiveMap) Fail("nincs aktív térkép");
    return *form.FActiveMap;
}

// The count is signed so that differences and the downward loop in LastNewLine can go below zero
// without wrapping.
int32_t Count(const TMapDoc& doc) {
    return static_cast<int32_t>(doc.Objects.size());
}

// The pointer first hovers at the start without a button, so the tool knows its position before
// the press. The second move carries LeftHeld, which makes it a drag rather than a hover.
void FrameDrag(TMainForm& form, QPoint from, QPoint to) {
    ToolMoveToPixel(form, from);
    form.FTools->MouseDown(0, 0, from.x(), from.y());
    ToolMoveToPixel(form, to, LeftHeld);
    form.FTools->MouseUp(0, 0, to.x(), to.y());
}

// The newest polygon or polyline among the objects from index n on.
TPolyEnt* LastNewLine(const TMapDoc& doc, int32_t n) {
    // New objects stand at the end of the list, so the search runs backwards. With n = 10 and 13
    // objects it looks at 12, 11 and 10; with nothing new the loop body never runs and the result
    // is null. The pointer stays owned by the document.
    for (int32_t i = Count(doc) - 1; i >= n && i >= 0; --i)
        if (auto* line = dynamic_cast<TPolyEnt*>(doc.Objects[static_cast<size_t>(i)].get())) return line;
    return nullptr;
}

// A single Undo must bring the count back to n, so all the points and lines one user action
// creates have to lie in one undo step. The document is undone directly, therefore the form is
// told separately.
void UndoOne(TMainForm& form, TMapDoc& doc, int32_t n, const std::string& message) {
    doc.Undo();
    form.DocChanged(&form);
    if (Count(doc) != n) Fail(message);
}

// The selected flag is set on the object itself, bypassing the form, so SelectionChanged has to
// follow before a tool relies on the selection.
void SelectOnly(TMainForm& form, TMapDoc& doc, TMapObject* obj) {
    doc.ClearSelection();
    obj->SetSelected(true);
    form.SelectionChanged(nullptr);
}

void ClearSelection(TMainForm& form, TMapDoc& doc) {
    doc.ClearSelection();
    form.SelectionChanged(nullptr);
}

// The first line layer of the template, in its order, that takes objects.
int32_t FirstOpenLineLayer(const TMapDoc& doc) {
    // The layer must be both a line layer and unlocked. Fail ends the function when there is none,
    // which is why no return follows it.
    for (const auto& layer : doc.Template->Layers)
        if (layer->geometry == lgLine && !layer->locked) return layer->no;
    Fail("nincs nem zárolt vonalréteg a sablonban");
}

// The loop does not stop at the first hit: with several other maps open the last one in the list
// is used. The result is null when only the active map is open.
TMapDoc* OtherMap(const TMainForm& form) {
    TMapDoc* other = nullptr;
    for (const auto& map : form.FMaps)
        if (map.get() != form.FActiveMap) other = map.get();
    return other;
}

// Polygons that already have a counterpart in the active map are passed over, because taking one
// of them over would be refused and the first click of the test would add nothing.
TPolyEnt* SourcePolygon(const TMapDoc& active, const TMapDoc& other) {
    for (const auto& obj : other.Objects)
        if (auto* poly = dynamic_cast<TPolyEnt*>(obj.get());
            poly && poly->IsPolygon() && !active.FindCounterpart(other, poly))
            return poly;
    return nullptr;
}

// The checks look for Hungarian fragments of this text, so rewording a tool's message means
// changing the matching check here too.
std::string Status(const TMainForm& form) {
    return PromptText(form);
}

// ---- 37

struct TTakeOverScene {
    // The scene only borrows the form, the maps and the source polygon. C0 is the source's first
    // corner, Ms the pixel at the middle of its first side, and N the object count before any
    // take-over. Ms holds only while the view stays as it was when the scene was built.
    TMainForm& Form;
    TMapDoc& Doc;
    TMapDoc& Other;
    TPolyEnt* Source;
    TPt C0;
    QPoint Ms;
    int32_t N;

    void Click() const { ToolClickAtPixel(Form, Ms); }
};

// The first click must add the polygon with its GEOBJ_ID value kept, the second on the same pixel
// must be refused.
void TakeOverByClick(const TTakeOverScene& s) {
    s.Click();
    if (Count(s.Doc) == s.N) Fail("átvétel: nem jött létre objektum: " + Status(s.Form));
    if (const TPolyEnt* taken = LastNewLine(s.Doc, s.N);
        taken && s.Doc.GetFieldValue(taken, "GEOBJ_ID").empty())
        Fail("átvétel: GEOBJ_ID elveszett");
    // The second click is compared with this count and not with N, because the first copy is still
    // in the document.
    const int32_t after = Count(s.Doc);
    s.Click();
    if (Count(s.Doc) != after) Fail("átvétel: kétszer is átvette");
    if (!Contains(Status(s.Form), "már megvan")) Fail("átvétel: nincs „már megvan” üzenet");
    UndoOne(s.Form, s.Doc, s.N, "átvétel: visszavonás");
}

// Gives the source a side of 0.00005 map units and expects the copy to come without it. The other
// map is edited directly, so its geometry and modified flag are put back by hand and not by undo.
void TakeOverZeroSide(const TTakeOverScene& s) {
    const bool otherModified = s.Other.Modified;
    const TMapObject* first = s.Other.FindById(s.Source->Rings[0][0]);
    TMapPoint* added = AddSamplePoint(s.Other, {s.C0.X + 0.00005, s.C0.Y}, first ? first->Layer : 6);
    const int32_t addedId = added->Id;
    TIdArray& ring = s.Source->Rings[0];
    // The new point goes right after the first corner: A, B, C, D becomes A, X, B, C, D, with A
    // and X nearly on the same spot.
    ring.insert(ring.begin() + 1, addedId);
    s.Other.ObjectGeometryChanged(s.Source);
    // The id leaves the ring before the point is removed, so the polygon never refers to a point
    // that is gone. The modified flag comes last, since the edits before it may change it. The
    // point is looked up by id and skipped if it no longer exists.
    TPutBack putBack([&s, addedId, otherModified] {
        TIdArray& r = s.Source->Rings[0];
        if (r.size() > 1 && r[1] == addedId) r.erase(r.begin() + 1);
        s.Other.ObjectGeometryChanged(s.Source);
        if (TMapObject* point = s.Other.FindById(addedId)) s.Other.RemoveObject(point);
        s.Other.SetModified(otherModified);
    });

    s.Click();
    const TPolyEnt* taken = LastNewLine(s.Doc, s.N);
    if (!taken) Fail("átvétel, nulla hosszú szakasz: " + Status(s.Form));
    const TIdArray& copy = taken->Rings[0];
    // The source still holds the extra vertex here, so the copy must be exactly one shorter: 5
    // vertices in the source, 4 in the copy.
    if (copy.size() + 1 != s.Source->Rings[0].size())
        Fail(fmt::format("átvétel, nulla hosszú szakasz: {} töréspont", copy.size()));
    // The length alone would not show a wrong vertex being dropped while the short side survived
    // as two equal neighbouring ids.
    for (size_t i = 1; i < copy.size(); ++i)
        if (copy[i] == copy[i - 1]) Fail("átvétel: nulla hosszú szakasz maradt");
    if (!Contains(Status(s.Form), "nulla hosszú"))
        Fail("átvétel, nulla hosszú szakasz: üzenet: " + Status(s.Form));
    UndoOne(s.Form, s.Doc, s.N, "átvétel, nulla hosszú szakasz: visszavonás");
}

// Takes the source over with a window drawn around it. The window may catch other objects as well,
// so the check asks for the source's counterpart and not for an exact number of new objects.
void TakeOverByFrame(const TTakeOverScene& s) {
    const TBBox box = s.Other.ObjectBounds(s.Source);
    // Map Y grows upwards and pixel Y downwards, so MinX with MaxY is the upper left corner on the
    // screen. Both corners are pushed out by 6 pixels so that the whole polygon lies inside the
    // window.
    const QPoint from = SelfTestPixel(s.Form, {box.MinX, box.MaxY}) + QPoint(-6, -6);
    const QPoint to = SelfTestPixel(s.Form, {box.MaxX, box.MinY}) + QPoint(6, 6);
    FrameDrag(s.Form, from, to);
    if (Count(s.Doc) == s.N || !s.Doc.FindCounterpart(s.Other, s.Source) ||
        !Contains(Status(s.Form), "objektum átvéve") || s.Doc.SelectedCount() == 0)
        Fail("átvétel ablakkal: " + Status(s.Form));
    const int32_t after = Count(s.Doc);
    FrameDrag(s.Form, from, to);
    if (Count(s.Doc) != after || !Contains(Status(s.Form), "már megvolt"))
        Fail("átvétel ablakkal, másodszor: " + Status(s.Form));
    UndoOne(s.Form, s.Doc, s.N, "átvétel ablakkal: visszavonás");
}

// The source's layer and the active layer are put back when the step ends.
TPutBack LayersPutBack(const TTakeOverScene& s) {
    // Both layers are read when the function is called, so callers must call it before they change
    // either one. The scene is captured by reference and has to outlive the returned object.
    const int32_t sourceLayer = s.Source->Layer, activeLayer = s.Doc.ActiveLayer;
    return TPutBack([&s, sourceLayer, activeLayer] {
        s.Source->Layer = sourceLayer;
        s.Other.ObjectGeometryChanged(s.Source);
        s.Doc.ActiveLayer = activeLayer;
    });
}

// With the source on layer 9999 and a line layer active, the polygon must arrive as a polyline on
// the active layer. The inner block ends before the undo, so the layers are already back when the
// form is refreshed.
void TakeOverAsClosedLine(const TTakeOverScene& s) {
    {
        const TPutBack putBack = LayersPutBack(s);
        s.Doc.ActiveLayer = FirstOpenLineLayer(s.Doc);
        s.Source->Layer = 9999;
        s.Other.ObjectGeometryChanged(s.Source);
        s.Click();
        const TPolyEnt* taken = LastNewLine(s.Doc, s.N);
        // A closed line repeats its first vertex id at the end, so a ring A, B, C arrives as A, B,
        // C, A. The size test comes first because a single vertex would also have equal front and
        // back.
        if (!taken || taken->GetKind() != okPolyline || taken->Layer != s.Doc.ActiveLayer ||
            taken->Rings.empty() || taken->Rings[0].size() < 2 ||
            taken->Rings[0].front() != taken->Rings[0].back() ||
            !Contains(Status(s.Form), "zárt vonalláncként"))
            Fail("átvétel átalakítva: " + Status(s.Form));
    }
    UndoOne(s.Form, s.Doc, s.N, "átvétel átalakítva: visszavonás");
}

void TakeOverFromOtherTemplate(const TTakeOverScene& s) {
    // Read before the source is moved to layer 9999; this original layer becomes the active one,
    // so the polygon can be taken over as a polygon.
    const int32_t layer = s.Source->Layer;
    const TPolyEnt* taken = nullptr;
    {
        const TPutBack putBack = LayersPutBack(s);
        s.Source->Layer = 9999;
        s.Other.ObjectGeometryChanged(s.Source);
        s.Doc.ActiveLayer = layer;
        s.Click();
        taken = LastNewLine(s.Doc, s.N);
    }
    // The source is on its own layer again by now. Its area may differ from the copy's by at most
    // 0.01.
    if (!taken || taken->Layer != layer ||
        std::fabs(s.Doc.ObjectArea(taken) - s.Other.ObjectArea(s.Source)) > 0.01)
        Fail("átvétel más sablonból: " + Status(s.Form));
    if (!Contains(Status(s.Form), "más sablonú")) Fail("átvétel más sablonból: üzenet");
    UndoOne(s.Form, s.Doc, s.N, "átvétel más sablonból: visszavonás");
}

// Draws a line starting on a point that exists only in the other map, with snapping on, and
// expects the new vertex to inherit that point's number, code, description and height.
void LineFromBackgroundPoint(const TTakeOverScene& s) {
    const bool otherModified = s.Other.Modified;
    const int32_t activeLayer = s.Doc.ActiveLayer;
    TMapPoint* bg = AddSamplePoint(s.Other, WorkOrigin(s.Doc, 300), 9999, "H77");
    bg->Code = "hk";
    bg->Desc = "háttérpont";
    bg->Z = 111.5;
    bg->HasZ = true;
    const int32_t bgId = bg->Id;
    const TPt at{bg->X, bg->Y};
    // Snapping goes off and tool 21 is chosen again before the background point is removed. The
    // other map's modified flag is set last, after the removal.
    TPutBack putBack([&s, bgId, activeLayer, otherModified] {
        s.Form.FTools->SnapOn = false;
        s.Form.SelectTool(21);
        s.Doc.ActiveLayer = activeLayer;
        if (TMapObject* point = s.Other.FindById(bgId)) s.Other.RemoveObject(point);
        s.Other.SetModified(otherModified);
    });

    s.Doc.ActiveLayer = FirstOpenLineLayer(s.Doc);
    SetSelfTestView(s.Form, at, 200);
    s.Form.FTools->SnapOn = true;
    s.Form.SelectTool(4);
    const QPoint p = SelfTestPixel(s.Form, at);
    ToolClickAtPixel(s.Form, p);
    ToolClickAtPixel(s.Form, p + QPoint(80, 40));
    s.Form.FTools->FinishStep();
    // Three new objects are expected: the copied background point, the point of the second click
    // and the polyline joining them.
    if (Count(s.Doc) != s.N + 3)
        Fail("csatlakozás háttérpontra: nem jött létre a vonallánc: " + Status(s.Form));
    // The radius of 1e-6 demands the background point's own coordinates; a vertex placed at the
    // clicked pixel's rounded position would normally be too far away.
    const TMapPoint* f = s.Doc.NearestPoint(at, 1e-6, 0);
    if (!f || f->Desc != "háttérpont" || !f->HasZ || std::fabs(f->Z - 111.5) > 1e-9)
        Fail("csatlakozás háttérpontra: a leírás / magasság nem került át");
    if (f->No != "H77" || f->Code != "hk")
        Fail("csatlakozás háttérpontra: pontszám / pontkód: " + f->No + " / " + f->Code);
    UndoOne(s.Form, s.Doc, s.N, "csatlakozás háttérpontra: visszavonás");
}

// When something is selected, choosing tool 22 acts on it at once, without a click. The first try
// must leave the parcel on its layer and say so, the second must move it to layer 106, which stays
// active for the next step.
void ToActiveLayerOnSelection(TMainForm& form, TMapDoc& doc) {
    TPolyEnt* parcel = nullptr;
    for (const auto& obj : doc.Objects)
        if (auto* poly = dynamic_cast<TPolyEnt*>(obj.get()); poly && poly->Layer == 20) {
            parcel = poly;
            break;
        }
    if (!parcel) Fail("aktív rétegbe: nincs földrészlet");
    form.SelectTool(0);
    SelectOnly(form, doc, parcel);
    doc.ActiveLayer = 13;
    form.SelectTool(22);
    if (parcel->Layer != 20 || !Contains(Status(form), "nem tehető"))
        Fail("aktív rétegbe: nem egyeztethető geometria: " + Status(form));

    // Tool 0 is chosen in between so that selecting tool 22 is a fresh activation on a fresh
    // selection.
    form.SelectTool(0);
    SelectOnly(form, doc, parcel);
    doc.ActiveLayer = 106;
    form.SelectTool(22);
    if (parcel->Layer != 106) Fail("aktív rétegbe: kijelölés");
    // UndoOne would prove nothing here, because a change of layer leaves the object count as it
    // was.
    doc.Undo();
    form.DocChanged(&form);
}

// Tool 22 by a click, then the copy tool on a text and on a polyline, at the far place P.
void ToActiveLayerByClickAndCopy(TMainForm& form, TMapDoc& doc) {
    const TPt p = WorkOrigin(doc, 200);
    SetSelfTestView(form, p, 200);
    auto symbol = std::make_unique<TSymbolEnt>();
    symbol->Layer = 1;
    symbol->Sym = "12";
    symbol->X = p.X;
    symbol->Y = p.Y;
    doc.ApplyLayerDefaults(symbol.get());
    // Only the id is kept; the symbol is looked up again after the tool has run.
    const int32_t symbolId = doc.AddObject(std::move(symbol))->Id;
    auto label = std::make_unique<TTextEnt>();
    label->Layer = 2;
    doc.ApplyLayerDefaults(label.get());
    label->Text = "másolandó";
    label->X = p.X;
    label->Y = p.Y - 15;
    const TPt textAt{label->X, label->Y};
    doc.AddObject(std::move(label));

    // With an empty selection tool 22 waits for a click instead of acting immediately.
    ClearSelection(form, doc);
    form.SelectTool(22);
    ToolClickAtPixel(form, SelfTestPixel(form, p));
    const TMapObject* moved = doc.FindById(symbolId);
    if (!moved || moved->Layer != 106) Fail("aktív rétegbe kattintással: " + Status(form));

    ClearSelection(form, doc);
    form.SelectTool(23);
    // The first click picks the text to copy, the move shows the preview, and the next two clicks
    // each place a copy without picking the source again.
    int32_t n = Count(doc);
    const QPoint t = SelfTestPixel(form, textAt);
    ToolClickAtPixel(form, t);
    ToolMoveToPixel(form, t + QPoint(100, 0));
    const auto* ghost = dynamic_cast<const TTextEnt*>(form.FTools->CopySourcePreview.get());
    // The expected position comes from the cursor's pixel, not from the text's own coordinates,
    // because converting to a pixel and back rounds them.
    const double wantX = form.FViewport->ScreenToMap(t.x() + 100, t.y()).X;
    if (!ghost || std::fabs(ghost->X - wantX) > 1e-6) Fail("másolás: előnézet");
    ToolClickAtPixel(form, t + QPoint(100, 0));
    ToolClickAtPixel(form, t + QPoint(200, 0));
    // The copies stand at indexes n and n + 1, so with n = 50 the second is at 51 and the count is
    // 52. The count is tested first, which keeps the index in range.
    const auto* second = Count(doc) == n + 2
                             ? dynamic_cast<const TTextEnt*>(doc.Objects[static_cast<size_t>(n + 1)].get())
                             : nullptr;
    if (!second || second->Text != "másolandó") Fail("másolás: felirat másolatok");
    form.FTools->KeyDown(EscKey, 0);
    if (form.FTools->CopySourcePreview) Fail("másolás: Esc után is van előnézet");

    const TMapPoint* mas1 = AddSamplePoint(doc, {p.X - 20, p.Y + 10}, 6, "MAS1");
    const int32_t mas1Id = mas1->Id;
    const TMapPoint* mas2 = AddSamplePoint(doc, {p.X - 5, p.Y + 10}, 6, "MAS2");
    TPolyEnt* line = AddSampleLine(doc, okPolyline, 13, {mas1Id, mas2->Id});
    SelectOnly(form, doc, line);
    n = Count(doc);
    const QPoint l = SelfTestPixel(form, {p.X - 12, p.Y + 10});
    ToolClickAtPixel(form, l);
    ToolMoveToPixel(form, l + QPoint(0, 80));
    if (form.FTools->GuideSegments.size() != 1) Fail("másolás: vonal előnézete");
    ToolClickAtPixel(form, l + QPoint(0, 80));
    // A copied polyline gets vertices of its own: two points and the line make three objects, with
    // the line last in the list.
    if (Count(doc) != n + 3)
        Fail(fmt::format("másolás: vonallánc ({} új objektum, várt: 3)", Count(doc) - n));
    const auto* copy = dynamic_cast<const TPolyEnt*>(doc.Objects.back().get());
    // A missing copy or an empty ring gives 0 instead of reading past the end. The copy must
    // neither share the original's first vertex nor repeat its point number.
    const int32_t firstId = copy && !copy->Rings.empty() && !copy->Rings[0].empty() ? copy->Rings[0][0] : 0;
    const auto* firstPoint = dynamic_cast<const TMapPoint*>(doc.FindById(firstId));
    if (!copy || firstId == mas1Id || !firstPoint || firstPoint->No == "MAS1")
        Fail("másolás: a vonallánc töréspontjai");
    form.FTools->KeyDown(EscKey, 0);
}

// Checks the menu and action names, sets up the scene, then runs the take-over steps followed by
// the layer and copy steps.
void TakeOverToLayerCopy(TMainForm& form) {
    if (MenuOfItem(form, "mnuToolCopy") != "mnuModify" || MenuOfItem(form, "mnuToolTakeOver") != "mnuDraw" ||
        ToolActionName(form, 23) != "acToolCopy" || ToolActionName(form, 22) != "acToolToLayer" ||
        ToolActionName(form, 21) != "acToolTakeOver")
        Fail("általános parancsok: menü / action");
    TMapDoc& doc = ActiveDoc(form);
    // The marker stands before the take-overs too, so a failed one leaves no copy behind and the
    // map's modified flag comes back as it was; the snap switch goes off with it.
    TMarkedUndoStep step(form, "általános");
    form.FSelfTestChoice = 0;

    TMapDoc* other = OtherMap(form);
    if (!other) Fail("átvétel: nincs másik térkép");
    other->Visible = true;
    form.PassSnapMapsToTools();
    TPolyEnt* source = SourcePolygon(doc, *other);
    if (!source) Fail("átvétel: nincs átvehető poligon");
    const TPtArray ring = other->RingCoords(source, 0);
    if (ring.size() < 2) Fail("átvétel: nincs átvehető poligon");
    // The middle of the first side is clicked so that the click meets the boundary away from its
    // corners: (0, 0) and (10, 4) give (5, 2).
    const TPt m{(ring[0].X + ring[1].X) / 2, (ring[0].Y + ring[1].Y) / 2};
    // The view must be set before the scene is built, since the scene stores the click position in
    // pixels.
    SetSelfTestView(form, m, 200);
    form.SelectTool(21);
    const TTakeOverScene scene{form, doc, *other, source, ring[0], SelfTestPixel(form, m), Count(doc)};

    // These steps leave the count at N for the next one. The background point step has to stay
    // last because it moves the view, after which the stored pixel no longer lies on the source.
    TakeOverByClick(scene);
    TakeOverZeroSide(scene);
    TakeOverByFrame(scene);
    TakeOverAsClosedLine(scene);
    TakeOverFromOtherTemplate(scene);
    LineFromBackgroundPoint(scene);

    ToActiveLayerOnSelection(form, doc);
    // From here on the active layer stays 106, also after the clean-up.
    step.Restore([&doc] { doc.ActiveLayer = 106; });
    ToActiveLayerByClickAndCopy(form, doc);
    form.SelectTool(0);
    // The symbol, the texts, the points and the line copies of the last step are not undone there;
    // this removes them all.
    UndoToMarker(form, doc, step.Marker());
}

// ---- 38

void PressEsc(TMainForm& form, int32_t& key) {
    key = EscKey;
    form.FormKeyDown(&form, key, 0);
}

// A name with no action behind it counts as unchecked.
bool ActionChecked(const TMainForm& form, const char* name) {
    const QAction* action = form.Action(name);
    return action && action->isChecked();
}

bool ButtonDown(const TMainForm& form, const char* name) {
    const QAction* button = FindMenuItem(form, name);
    return button && button->isChecked();
}

const char* TrueFalse(bool b) {
    return b ? "True" : "False";
}

// Esc must drop a half-drawn line without adding an object, return to tool 0 and consume the key.
// The step leaves nothing to undo, so it can run before the marker is set.
void EscDrawingAndButtons(TMainForm& form, TMapDoc& doc, int32_t n) {
    doc.ActiveLayer = 13;
    form.SelectTool(4);
    ToolClickAtPixel(form, {100, 100});
    ToolClickAtPixel(form, {150, 100});
    if (!form.FTools->IsBusy()) Fail("Esc: rajzolás nem folyamatban");
    int32_t key = 0;
    PressEsc(form, key);
    if (key != 0 || form.FTools->Tool != 0 || form.FTools->IsBusy() || !ActionChecked(form, "acToolSelect") ||
        Count(doc) != n)
        Fail("Esc: vonallánc rajzolás");

    form.SelectTool(22);
    if (!ButtonDown(form, "tbToLayer")) Fail("Esc: aktív rétegbe gomb nincs lenyomva");
    if (ButtonDown(form, "tbSelect")) Fail("eszköz váltásakor a Kijelöl gomb lenyomva maradt");
    // The first Esc went through the form's key handler; this one goes through the map's, which
    // must give the same result.
    key = EscKey;
    form.MapKeyDown(form.FMapControl, key, 0);
    const bool toLayerDown = ButtonDown(form, "tbToLayer"), selectDown = ButtonDown(form, "tbSelect");
    const bool toLayerChecked = ActionChecked(form, "acToolToLayer");
    if (key != 0 || form.FTools->Tool != 0 || toLayerDown || !selectDown || toLayerChecked)
        Fail(fmt::format("Esc (térkép): az Aktív rétegbe eszköz / gomb aktív maradt (key={} tool={} "
                         "tbToLayer={} tbSelect={} act={})",
                         key, EditToolName(form.FTools->Tool), TrueFalse(toLayerDown), TrueFalse(selectDown),
                         TrueFalse(toLayerChecked)));
}

// The text is fetched by id each time, so no pointer is carried over a tool action that could
// replace the object.
TTextEnt* EscText(TMapDoc& doc, int32_t id) {
    auto* text = dynamic_cast<TTextEnt*>(doc.FindById(id));
    if (!text) Fail("Esc: a felirat eltűnt");
    return text;
}

void EscCopyAndParallel(TMainForm& form, TMapDoc& doc, int32_t textId) {
    ClearSelection(form, doc);
    form.SelectTool(23);
    const TTextEnt* text = EscText(doc, textId);
    const QPoint at = SelfTestPixel(form, {text->X, text->Y});
    ToolClickAtPixel(form, at);
    ToolMoveToPixel(form, at + QPoint(40, 0));
    if (!form.FTools->CopySourcePreview) Fail("Esc: a másolás nem indult el");
    int32_t key = 0;
    PressEsc(form, key);
    if (form.FTools->Tool != 0 || form.FTools->CopySourcePreview || form.FTools->IsBusy())
        Fail("Esc: másolás");

    form.SelectTool(18);
    ToolClickAtPixel(form, {5, 5});
    PressEsc(form, key);
    if (form.FTools->Tool != 0) Fail("Esc: párhuzamosítás");
}

// Relies on tool 0 being active after the previous step's Esc, so pressing on the text starts a
// drag.
void EscDrag(TMainForm& form, TMapDoc& doc, int32_t textId) {
    ClearSelection(form, doc);
    const TTextEnt* text = EscText(doc, textId);
    const TPt was{text->X, text->Y};
    const QPoint at = SelfTestPixel(form, was);
    ToolMoveToPixel(form, at);
    form.FTools->MouseDown(0, 0, at.x(), at.y());
    ToolMoveToPixel(form, at + QPoint(60, 30), LeftHeld);
    text = EscText(doc, textId);
    // Without this check the test would also pass if the drag had never started, since the text
    // would still be in its old place.
    if (PtDist({text->X, text->Y}, was) < 1) Fail("Esc: a vonszolás nem indult el");
    int32_t key = 0;
    PressEsc(form, key);
    // The button is still held after Esc. Moving on and releasing must not resume the cancelled
    // drag.
    const QPoint end = at + QPoint(90, 50);
    ToolMoveToPixel(form, end, LeftHeld);
    form.FTools->MouseUp(0, 0, end.x(), end.y());
    const auto* back = dynamic_cast<const TTextEnt*>(doc.FindById(textId));
    if (!back || PtDist({back->X, back->Y}, was) > 1e-9 || form.FTools->IsBusy())
        Fail("Esc: vonszolás nem állt vissza");
    // The marker's caption must still be on top, which shows that the cancelled drag left no undo
    // step of its own.
    if (doc.UndoCaption() != "önteszt: Esc") Fail("Esc: vonszolás – visszavonási lista");
}

// Esc works in stages: the first press leaves the move tool but keeps the selection, the second,
// with tool 0 active, clears it.
void EscMoveSelectionAndMeasure(TMainForm& form, TMapDoc& doc, int32_t textId) {
    TTextEnt* text = EscText(doc, textId);
    SelectOnly(form, doc, text);
    form.SelectTool(8);
    ToolClickAtPixel(form, SelfTestPixel(form, {text->X, text->Y}));
    int32_t key = 0;
    PressEsc(form, key);
    if (form.FTools->Tool != 0 || doc.SelectedCount() != 1) Fail("Esc: mozgatás");
    PressEsc(form, key);
    if (doc.SelectedCount() != 0) Fail("Esc alapállapotban: a kijelölés nem törlődött");

    form.SelectTool(6);
    // While a direction is being measured Esc ends only the measurement; tool 6 stays active.
    form.FTools->BeginDirectionMeasure(true, false);
    PressEsc(form, key);
    if (form.FTools->DirMeasuring || form.FTools->Tool != 6) Fail("Esc: mérés");
}

void EscCancels(TMainForm& form) {
    TMapDoc& doc = ActiveDoc(form);
    const bool snapWas = form.FTools->SnapOn;
    // With snapping off the simulated clicks stay at the given pixels and are not pulled to nearby
    // points.
    form.FTools->SnapOn = false;
    const TPt p = WorkOrigin(doc, 300);
    SetSelfTestView(form, p, 200);
    if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
    const int32_t n = Count(doc);
    EscDrawingAndButtons(form, doc, n);

    // The marker's clean-up takes the text away also after a failure.
    TMarkedUndoStep step(form, "Esc");
    step.Restore([&form, snapWas] { form.FTools->SnapOn = snapWas; });
    auto label = std::make_unique<TTextEnt>();
    label->Layer = 2;
    doc.ApplyLayerDefaults(label.get());
    label->Text = "esc";
    label->X = p.X;
    label->Y = p.Y;
    const int32_t textId = doc.AddObject(std::move(label))->Id;
    EscCopyAndParallel(form, doc, textId);
    EscDrag(form, doc, textId);
    EscMoveSelectionAndMeasure(form, doc, textId);

    form.SelectTool(0);
    // One Undo is enough because the cancelled actions added no steps: the text is the only thing
    // to take back.
    doc.Undo();
    form.DocChanged(&form);
    if (Count(doc) != n) Fail("Esc: takarítás");
}

} // namespace

// Neither body depends on the other having run: each fetches the active document and sets the
// view, tool and active layer it needs.
void InstallTakeOverEscSections(std::vector<TSelfTestSection>& rows) {
    SetSectionBody(rows, 37, TakeOverToLayerCopy);
    SetSectionBody(rows, 38, EscCancels);
}
