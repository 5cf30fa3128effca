/*
 * Drives the map editor with simulated mouse and key input on small sample polygons, checking how
 * a dragged point merges with the one it lands on and how a polygon is squared. Both sections
 * follow the same path: open a marked undo step, build the sample relative to an origin taken from
 * that step, run the checks, then undo until the earlier undo caption is back. The checks within a
 * section share one document and build on each other's results, so their order matters. Answers a
 * user would give in a dialog are set beforehand in self-test fields of the form. A check that
 * does not hold ends in Fail with a message naming the step.
 */
#include "app/selftest/uSelfTestPointMergeSquaring.h"

#include "app/fMain.h"
#include "app/selftest/uSelfTestArea.h"
#include "app/selftest/uSelfTestSample.h"
#include "construct/fPolyOrtho.h"
#include "edit/uEditTools.h"
#include "model/uMapDoc.h"
#include "model/uText.h"
#include "model/uViewport.h"
#include "ui/uDialogs.h"

#include <QAction>

#include <cmath>
#include <fmt/format.h>

namespace {

constexpr int32_t ParcelLayer = 20;
constexpr int32_t KeyEnter = 13;
// The left button held during a drag, in the edit tools' shift bits.
constexpr int32_t LeftHeld = 8;
constexpr int32_t LeftButton = 0, RightButton = 1;

// A missing point counts as not being there, so callers need no separate existence check. The
// tolerance is a distance in map units.
bool At(const TMapDoc& doc, int32_t pointId, TPt p, double tolerance = 1e-9) {
    const TMapPoint* point = doc.FindPointById(pointId);
    return point && PtDist({point->X, point->Y}, p) <= tolerance;
}

// Relies on Fail not returning, since the point is dereferenced right after it.
TPt PlaceOf(const TMapDoc& doc, int32_t pointId) {
    const TMapPoint* point = doc.FindPointById(pointId);
    if (!point) Fail(fmt::format("eltűnt a(z) #{} pont", pointId));
    return {point->X, point->Y};
}

// Returns a reference into the polygon itself, so fetch it again after an edit instead of keeping
// it. The vertices are point ids, not coordinates.
const TIdArray& OuterRing(const TMapDoc& doc, int32_t polygonId) {
    const auto* polygon = dynamic_cast<const TPolyEnt*>(doc.FindById(polygonId));
    if (!polygon || polygon->Rings.empty()) Fail(fmt::format("eltűnt a(z) #{} poligon", polygonId));
    return polygon->Rings[0];
}

// A point on the vertex layer as the user's would be: layer defaults, added, then its rules.
int32_t AddVertex(TMapDoc& doc, TPt p, int32_t layer) {
    TMapPoint* point = AddSamplePoint(doc, p, layer);
    doc.AfterObjectChanged(point, false);
    return point->Id;
}

// Ids come back in the order of the offsets, so index i of the result is the point built from the
// i-th offset; the checks depend on that.
TIdArray AddVertices(TMapDoc& doc, TPt origin, std::initializer_list<TPt> offsets, int32_t layer) {
    TIdArray ids;
    for (TPt d : offsets) ids.push_back(AddVertex(doc, origin + d, layer));
    return ids;
}

// With an unknown id the selection simply ends up empty. SelectionChanged is called by hand so
// that the form takes note of the new selection.
void SelectOnly(TMainForm& form, TMapDoc& doc, int32_t id) {
    doc.ClearSelection();
    if (TMapObject* obj = doc.FindById(id)) obj->SetSelected(true);
    form.SelectionChanged(nullptr);
}

// Undoes back to the marker and that step itself, as the user's undo would.
void UndoThroughMarker(TMainForm& form, TMapDoc& doc, const std::string& marker) {
    while (doc.CanUndo() && doc.UndoCaption() != marker) form.MiUndo(nullptr);
    // The loop stops while the marker is still the next step to undo, so one more undo is needed
    // to take back the marked step as well.
    form.MiUndo(nullptr);
}

// The edit tools' own mouse at pixels of the map control.
class TToolMouse {
public:
    explicit TToolMouse(TMainForm& form) : FTools(*form.FTools) {}
    void Down(QPoint p, int32_t button = LeftButton) { FTools.MouseDown(button, 0, p.x(), p.y()); }
    void Drag(QPoint p) { FTools.MouseMove(LeftHeld, p.x(), p.y()); }
    void Hover(QPoint p) { FTools.MouseMove(0, p.x(), p.y()); }
    void Up(QPoint p, int32_t button = LeftButton) { FTools.MouseUp(button, 0, p.x(), p.y()); }
    void Click(QPoint p, int32_t button = LeftButton) {
        Down(p, button);
        Up(p, button);
    }

private:
    TEditTools& FTools;
};

// ---- 51

class TPointMergeArea {
public:
    explicit TPointMergeArea(TMainForm& form)
        : FForm(form), FStep(form, "egybeeső pontok"), FDoc(FStep.Doc()), B(FStep.Origin(500)), FMouse(form) {
        // Puts the keep-point answer back to 1, since the checks leave it at 0 or -1 along the
        // way.
        FStep.Restore([&form] { form.FSelfTestKeepPoint = 1; });
    }
    void Run(const std::string& undoBefore, bool snapWas);

private:
    QPoint Pixel(TPt p) const { return SelfTestPixel(FForm, p); }
    QPoint PixelOfPoint(int32_t id) const { return Pixel(PlaceOf(FDoc, id)); }
    std::string Prompt() const { return PromptText(FForm); }
    // Drags the selected point from its pixel past the drag threshold to the pixel `to` and drops it.
    void DragOnto(int32_t id, QPoint firstStep, QPoint to);
    void MergeKeepingExisting();
    void MoveToolKeepingMoved();
    void CancelAndDegeneration();
    void PerpendicularFoot();
    void PointOfAnotherLayer();
    void Finish(const std::string& undoBefore, bool snapWas);

    TMainForm& FForm;
    // Must stay declared before FDoc and B: members are initialised in declaration order, and both
    // are taken from this step.
    TMarkedUndoStep FStep;
    TMapDoc& FDoc;
    const TPt B;
    TToolMouse FMouse;
    int32_t L = -1;
    // P holds the five points the section starts with, K the corners of the rectangle added later.
    // Some of these ids stop existing as points are merged away.
    TIdArray P, K;
    int32_t Q1 = 0, Q2 = 0;
};

// The start pixel comes from the point's current place, so the point must exist and the view must
// already be set. The last move and the release share one pixel, so the drop happens where the
// snap was last worked out.
void TPointMergeArea::DragOnto(int32_t id, QPoint firstStep, QPoint to) {
    const QPoint s = PixelOfPoint(id);
    FMouse.Down(s);
    FMouse.Drag(s + firstStep);
    FMouse.Drag(to);
    FMouse.Up(to);
}

// Drags P[1] from (20, 0) onto P[4] at (40, 0) with the answer 1, which keeps the existing point.
// The square P[0], P[1], P[2], P[3] must then read P[0], P[4], P[2], P[3].
void TPointMergeArea::MergeKeepingExisting() {
    SelectOnly(FForm, FDoc, P[1]);
    FForm.FSelfTestKeepPoint = 1;
    const QPoint s = PixelOfPoint(P[1]);
    FMouse.Down(s);
    FMouse.Drag(s + QPoint(10, 0));
    FForm.FTools->SnapMask = 1;
    FForm.FTools->SnapTolPx = 7;
    const QPoint t = PixelOfPoint(P[4]);
    // With a tolerance of 7 pixels, the first move at 8 pixels is still out of reach and the
    // second at 5 is within it. The position is checked before the release, so it shows the snap
    // alone, not the merge.
    FMouse.Drag(t + QPoint(8, 0));
    FMouse.Drag(t + QPoint(5, 0));
    if (!At(FDoc, P[1], PlaceOf(FDoc, P[4])))
        Fail("húzás: nem illeszkedett a meglévő pontra (saját magára illesztett)");
    FMouse.Up(t + QPoint(5, 0));
    if (FDoc.FindById(P[1])) Fail("húzás: a mozgatott pont megmaradt");
    const TIdArray& ring = OuterRing(FDoc, Q1);
    if (ring.size() != 4 || ring[1] != P[4]) Fail("húzás: a poligon nem a meglévő pontot kapta");
    if (!Contains(Prompt(), "egyesítve")) Fail("húzás: állapotsor " + Prompt());
    if (FDoc.UndoCaption() != "Áthelyezés") Fail("húzás: egy visszavonási lépés");
}

// Uses two clicks instead of a drag, with the answer 0 that keeps the moved point. P[4] goes from
// (40, 0) to (20, 20) and replaces P[2]. The two were neighbours in the ring, so P[0], P[4], P[2],
// P[3] shrinks to the three vertices P[0], P[4], P[3].
void TPointMergeArea::MoveToolKeepingMoved() {
    FForm.SelectTool(8);
    FForm.FSelfTestKeepPoint = 0;
    FMouse.Click(Pixel(B + TPt{40, 0}));
    FMouse.Hover(Pixel(B + TPt{20, 20}));
    FMouse.Click(Pixel(B + TPt{20, 20}));
    if (FDoc.FindById(P[2]) || !At(FDoc, P[4], B + TPt{20, 20}))
        Fail("Mozgatás: nem a mozgatott pont maradt meg");
    const size_t n = OuterRing(FDoc, Q1).size();
    if (n != 3) Fail(fmt::format("Mozgatás: {} töréspont (várt: 3)", n));
}

void TPointMergeArea::CancelAndDegeneration() {
    FForm.SelectTool(0);
    SelectOnly(FForm, FDoc, P[0]);
    // The answer -1 stands for cancelling the merge question. The point must return to its start
    // with no object lost, no new undo step and nothing left to redo.
    FForm.FSelfTestKeepPoint = -1;
    const std::string u2 = FDoc.UndoCaption();
    const size_t n = FDoc.Objects.size();
    // This is the place of P[3]; the name counts from one, as does the remark about the ring
    // further down.
    const QPoint onP4 = Pixel(B + TPt{0, 20});
    DragOnto(P[0], QPoint(0, -10), onP4);
    if (FDoc.Objects.size() != n || !At(FDoc, P[0], B) || FDoc.UndoCaption() != u2 || FDoc.CanRedo())
        Fail("mégse: a mozgatás nem maradt el");

    // Q1 is P1, P5, P4 now: P1 merged into P4 would leave it two vertices.
    SelectOnly(FForm, FDoc, P[0]);
    // This time the merge is accepted, but it must still be refused because of the vertex count.
    // The object count from the first attempt remains valid, since that attempt changed nothing.
    FForm.FSelfTestKeepPoint = 1;
    DragOnto(P[0], QPoint(0, -10), onP4);
    if (FDoc.Objects.size() != n || !At(FDoc, P[0], B) || !Contains(Prompt(), "elfogynának"))
        Fail("elfajulás: " + Prompt());
}

// Drags P[3] from (0, 20) to the top edge of a new rectangle, which runs along -10 from -10 to 50.
// The point must land on the foot of a perpendicular to that edge, not where the cursor is. The 7
// pixel tolerance set by the first check still applies.
void TPointMergeArea::PerpendicularFoot() {
    K = AddVertices(FDoc, B, {{-10, -10}, {50, -10}, {50, -30}, {-10, -30}}, L);
    Q2 = AddSampleLine(FDoc, okPolygon, ParcelLayer, K)->Id;
    FForm.DocChanged(nullptr);
    FForm.FTools->SnapMask = 4;
    SelectOnly(FForm, FDoc, P[3]);
    // Reads the position anew at each call, so a failure message shows where the point is at that
    // moment, relative to B.
    const auto offsets = [this] {
        const TPt p = PlaceOf(FDoc, P[3]);
        return std::pair{FormatFloatInv(p.X - B.X, 3), FormatFloatInv(p.Y - B.Y, 3)};
    };
    const QPoint s = Pixel(B + TPt{0, 20});
    FMouse.Down(s);
    FMouse.Drag(s + QPoint(10, 0));
    // The cursor is at 17 along the edge and three pixels above it. The neighbour P[4] at (20, 20)
    // has its foot at (20, -10), so the point must land there.
    FMouse.Drag(Pixel(B + TPt{17, -10}) - QPoint(0, 3));
    if (!At(FDoc, P[3], B + TPt{20, -10})) {
        const auto [e, n] = offsets();
        Fail(fmt::format("merőleges (szomszédból): {}; {}", e, n));
    }
    // Still the same drag, now at 3 along the edge. The expected foot (0, -10) lies straight below
    // the place where the drag began.
    const QPoint end = Pixel(B + TPt{3, -10}) - QPoint(0, 3);
    FMouse.Drag(end);
    FMouse.Up(end);
    if (!At(FDoc, P[3], B + TPt{0, -10})) {
        const auto [e, n] = offsets();
        Fail(fmt::format("merőleges (eredeti helyből): {}; {}", e, n));
    }
}

// Checks that merging works across point layers: K[1] at (50, -10) is dropped on a point at (60,
// -10) of another layer and the existing point is kept. If the document has no such layer the
// section fails instead of skipping the check.
void TPointMergeArea::PointOfAnotherLayer() {
    const int32_t layer = FDoc.UnnumberedPointLayer();
    if (layer < 0 || layer == L)
        Fail("más rétegű pont: nincs a töréspontrétegtől eltérő technikai pontréteg");
    const int32_t x = AddVertex(FDoc, B + TPt{60, -10}, layer);
    FForm.DocChanged(nullptr);
    FForm.FTools->SnapMask = 1;
    SelectOnly(FForm, FDoc, K[1]);
    FForm.FSelfTestKeepPoint = 1;
    DragOnto(K[1], QPoint(10, 0), PixelOfPoint(x) + QPoint(2, 0));
    if (FDoc.FindById(K[1]) || !FDoc.FindById(x) || OuterRing(FDoc, Q2)[1] != x)
        Fail("más rétegű pont: nem egyesült (a téglalap nem a meglévő pontot kapta)");
}

// The checks leave several undo steps behind, so undoing goes by the marker's caption rather than
// by a count. The caption from before the section must then be on top again.
void TPointMergeArea::Finish(const std::string& undoBefore, bool snapWas) {
    FForm.FTools->SnapOn = snapWas;
    FForm.FSelfTestKeepPoint = 1;
    FForm.SelectTool(0);
    UndoThroughMarker(FForm, FDoc, FStep.Marker());
    if (FDoc.UndoCaption() != undoBefore) Fail("visszavonás után");
    FForm.ZoomAll();
}

// Builds a 20 by 20 square from the first four points and leaves the fifth loose at (40, 0). The
// view must be set before the checks, because they turn map positions into pixels.
void TPointMergeArea::Run(const std::string& undoBefore, bool snapWas) {
    L = FDoc.VertexLayerFor(ParcelLayer);
    P = AddVertices(FDoc, B, {{0, 0}, {20, 0}, {20, 20}, {0, 20}, {40, 0}}, L);
    Q1 = AddSampleLine(FDoc, okPolygon, ParcelLayer, {P[0], P[1], P[2], P[3]})->Id;
    FForm.DocChanged(nullptr);
    SetSelfTestView(FForm, B + TPt{20, 10}, 500);
    FForm.FTools->SnapOn = true;
    FForm.SelectTool(0);
    MergeKeepingExisting();
    MoveToolKeepingMoved();
    CancelAndDegeneration();
    PerpendicularFoot();
    PointOfAnotherLayer();
    Finish(undoBefore, snapWas);
}

void PointMergeSection(TMainForm& form) {
    if (!form.FActiveMap) Fail("nincs aktív térkép");
    // Read before the area object is built, because that object opens the marked step and the old
    // caption would no longer be on top.
    const std::string u = form.FActiveMap->UndoCaption();
    const bool snapWas = form.FTools->SnapOn;
    TPointMergeArea(form).Run(u, snapWas);
}

// ---- 52

class TSquaringArea {
public:
    explicit TSquaringArea(TMainForm& form)
        : FForm(form), FStep(form, "merőlegesítés"), FDoc(FStep.Doc()), B(FStep.Origin(500)), FMouse(form) {
        FStep.Restore([&form] { form.FSelfTestOrthoResult = mrCancel; });
    }
    void Run(const std::string& undoBefore);

private:
    QPoint Pixel(TPt p) const { return SelfTestPixel(FForm, p); }
    std::string Prompt() const { return PromptText(FForm); }
    void Enter() { SimulatedKey(FForm, KeyEnter); }
    void SelectA() { SelectOnly(FForm, FDoc, A); }
    void StartTool();
    void PickFixedPoint();
    void Execute();
    void CheckResult(TPt r0Before);
    void CancelAndUndo(const std::string& undoBefore);

    TMainForm& FForm;
    TMarkedUndoStep FStep;
    TMapDoc& FDoc;
    const TPt B;
    TToolMouse FMouse;
    // R[0] to R[3] are the corners of A. C shares the edge between R[3] and R[2], and R[4] and
    // R[5] close it at the far side.
    TIdArray R;
    int32_t A = 0, C = 0;
};

void TSquaringArea::StartTool() {
    QAction* ortho = FForm.Action("acPolyOrtho");
    bool handled = false;
    // Runs the action update by hand so that the enabled state tested next is current.
    FForm.alMainUpdate(ortho, handled);
    if (!ortho || !ortho->isEnabled() || FForm.FToolActions[35] != ortho)
        Fail("poligon merőlegesítés: action");
    ExecuteAction(FForm, "acPolyOrtho");
    if (FForm.FTools->Tool != 35 || !Contains(Prompt(), "Enter / jobb gomb")) Fail("eszköz: " + Prompt());
}

// Enter must do nothing while no polygon is selected, and must start picking fixed points once A
// is. Run clears the selection beforehand for the sake of the first half.
void TSquaringArea::PickFixedPoint() {
    FForm.FSelfTestOrthoResult = mrPickFixedPoints;
    Enter();
    if (FForm.FTools->FixedPointPicking()) Fail("kijelölés nélkül megnyílt az ablak");
    SelectA();
    Enter();
    if (!FForm.FTools->FixedPointPicking()) Fail("nem mozdítható pontok: nem indult el");
    // Clicking the same point toggles its mark, so the mark count goes 1, 0, 1. The odd number of
    // clicks leaves R[0] fixed, which the later check of its position needs.
    for (int32_t k = 1; k <= 3; ++k) {
        FMouse.Click(Pixel(PlaceOf(FDoc, R[0])));
        const size_t marks = FForm.FTools->FixedPointMarks.size();
        if (marks != static_cast<size_t>(k % 2))
            Fail(fmt::format("nem mozdítható pontok: {}. kattintás után {}", k, marks));
    }
}

void TSquaringArea::Execute() {
    FForm.FMapControl->setFocus();
    // Has to be set before the right click, which ends the picking and carries the squaring
    // through with this answer. The click lands 50 units to the side of R[0], outside the polygon.
    FForm.FSelfTestOrthoResult = mrOK;
    FMouse.Click(Pixel(PlaceOf(FDoc, R[0]) + TPt{50, 0}), RightButton);
    if (FForm.FTools->FixedPointPicking()) Fail("jobb gomb: nem zárult a pontok kijelölése");
    const TOrthoPolyResultArray& rows = FForm.OrthoPlan.Polys;
    if (rows.size() != 1 || TMainForm::FitRowCaption(FDoc, FDoc.FindById(A)).starts_with("Poligon"))
        Fail("ablak: táblázat");
    if (FDoc.UndoCaption() != "Poligon, vonallánc merőlegesítés") Fail("nincs visszavonási lépés");
    if (!Contains(Prompt(), "Poligon, vonallánc merőlegesítés:")) Fail("állapotsor: " + Prompt());
    if (FDoc.SelectedCount() != 0 || !FForm.FTools->FixedPointMarks.empty() || FForm.FTools->Tool != 35)
        Fail("végrehajtás után: kijelölés / pontok / eszköz");
}

// The fixed corner must not have moved, each corner of A must be square, and the neighbour must
// have followed the shared edge.
void TSquaringArea::CheckResult(TPt r0Before) {
    if (PtDist(PlaceOf(FDoc, R[0]), r0Before) > 1e-12) Fail("a rögzített pont elmozdult");
    const TIdArray& ring = OuterRing(FDoc, A);
    const size_t n = ring.size();
    for (size_t i = 0; i < n; ++i) {
        const TPt c = PlaceOf(FDoc, ring[i]);
        // Adding n before subtracting 1 keeps the unsigned index from wrapping below zero at the
        // first vertex. The dot product of the two edges is zero at a right angle; as drawn, R[0]
        // gives 40 * -0.3 + 0.4 * 20.5 = -3.8.
        const TPt u = PlaceOf(FDoc, ring[(i + n - 1) % n]) - c, v = PlaceOf(FDoc, ring[(i + 1) % n]) - c;
        if (std::fabs(u.X * v.X + u.Y * v.Y) > 1e-6) Fail(fmt::format("nem derékszög a {}. törésponton", i));
    }
    const auto* neighbour = dynamic_cast<const TPolyEnt*>(FDoc.FindById(C));
    // A missing neighbour yields an empty array, which the size test below reports as a failure.
    // The ring of C starts with R[3] and R[2], hence the order of the comparisons.
    const TPtArray shared = neighbour ? FDoc.RingCoords(neighbour, 0) : TPtArray{};
    if (shared.size() < 2 || PtDist(shared[0], PlaceOf(FDoc, R[3])) > 1e-12 ||
        PtDist(shared[1], PlaceOf(FDoc, R[2])) > 1e-12)
        Fail("a szomszéd nem követte");
}

// Cancelling must return to the select tool and add no undo step. A single undo must therefore
// uncover the marker, and a second one the caption from before the section.
void TSquaringArea::CancelAndUndo(const std::string& undoBefore) {
    FForm.FSelfTestOrthoResult = mrCancel;
    SelectA();
    Enter();
    const QAction* select = FForm.Action("acToolSelect");
    if (FForm.FTools->Tool != 0 || !select || !select->isChecked()) Fail("Mégse után az eszköz aktív maradt");
    FDoc.ClearSelection();
    FForm.MiUndo(nullptr);
    if (FDoc.UndoCaption() != FStep.Marker()) Fail("visszavonás");
    FForm.MiUndo(nullptr);
    if (FDoc.UndoCaption() != undoBefore) Fail("visszavonás után");
    FForm.ZoomAll();
}

void TSquaringArea::Run(const std::string& undoBefore) {
    const int32_t L = FDoc.VertexLayerFor(ParcelLayer);
    // The corners are slightly off square on purpose, by up to 0.6 units, so the squaring has
    // something to correct.
    R = AddVertices(FDoc, B, {{0, 0}, {40, 0.4}, {40.6, 20}, {-0.3, 20.5}, {40.6, 35}, {-0.3, 35}}, L);
    A = AddSampleLine(FDoc, okPolygon, ParcelLayer, {R[0], R[1], R[2], R[3]})->Id;
    C = AddSampleLine(FDoc, okPolygon, ParcelLayer, {R[3], R[2], R[4], R[5]})->Id;
    FForm.DocChanged(nullptr);
    SetSelfTestView(FForm, B + TPt{20, 17}, 500);
    FDoc.ClearSelection();
    FForm.SelectionChanged(nullptr);
    StartTool();
    PickFixedPoint();
    // Taken after the picking and before the squaring, so the comparison covers just what the
    // squaring does.
    const TPt r0Before = PlaceOf(FDoc, R[0]);
    Execute();
    CheckResult(r0Before);
    CancelAndUndo(undoBefore);
}

void SquaringSection(TMainForm& form) {
    if (MenuOfItem(form, "mnuPolyOrtho") != "mnuVector" ||
        ItemActionName(form, "mnuPolyOrtho") != "acPolyOrtho")
        Fail("poligon merőlegesítés: menü / action");
    if (!form.FActiveMap) Fail("nincs aktív térkép");
    const std::string u = form.FActiveMap->UndoCaption();
    TSquaringArea(form).Run(u);
}

} // namespace

// Attaches the two bodies to their section numbers in rows, which the caller owns; nothing is run
// here.
void InstallPointMergeSquaringSections(std::vector<TSelfTestSection>& rows) {
    SetSectionBody(rows, 51, PointMergeSection);
    SetSectionBody(rows, 52, SquaringSection);
}
