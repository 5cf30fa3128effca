/*
 * Drives the map editor's modify tools on a small sample drawing as a user would, with simulated
 * clicks and keys, and compares the resulting document with worked coordinates and object counts.
 * Run checks the menus, opens a marked undo step, builds the sample, then calls the tool tests in
 * turn. They share the sample's ids and starting counts, and the earlier ones undo their edits so
 * that the next finds the sample as built. Delete must come last, because its final undo removes
 * the sample itself. Coordinates are offsets from Origin, so that has to be set before anything is
 * drawn or clicked.
 */
#include "app/selftest/uSelfTestModifyMenu.h"

#include "app/fMain.h"
#include "app/selftest/uSelfTestArea.h"
#include "app/selftest/uSelfTestChecks.h"
#include "app/selftest/uSelfTestSample.h"
#include "edit/uEditTools.h"
#include "model/uLayerAssign.h"
#include "model/uMapDoc.h"
#include "model/uText.h"
#include "platform/uAppSettings.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>
#include <QWidget>

#include <cmath>
#include <fmt/format.h>

namespace {
class TModifyMenuArea : TOffsetInput {
public:
    explicit TModifyMenuArea(TMainForm& form) : TOffsetInput(form, crMapControl, true), FForm(form) {}
    void Run();

private:
    // Tools are picked by number: 8 moves, 9 rotates, 23 copies, 48 mirrors, 49 scales, 50 breaks
    // and 76 detaches a vertex.
    void Tool(int32_t tool) { FForm.SelectTool(tool); }
    void Undo() { FForm.MiUndo(&FForm); }
    bool Busy() const { return FForm.FTools->IsBusy(); }
    TMapDoc& Doc() const { return *FForm.FActiveMap; }
    // Gives null both for an unknown id and for an object of another kind, so the result needs a
    // test before use.
    TMapPoint* Point(int32_t id) const { return dynamic_cast<TMapPoint*>(Doc().FindById(id)); }
    TPolyEnt* Poly(int32_t id) const { return dynamic_cast<TPolyEnt*>(Doc().FindById(id)); }
    // The point at position i of the polygon's first ring, looked up anew.
    TMapPoint* Vertex(int32_t polyId, size_t i) const;
    bool Holds(int32_t polyId, int32_t pointId) const;
    // Null gives false, so a negated test also holds for a missing point. Prove that the point
    // exists first, for example with Position.
    bool Plain(const TMapPoint* p) const { return p && IsPlainVertexPoint(Doc(), p); }
    void SelectOnly(int32_t id);
    int32_t Points() const { return CountOfKind(Doc(), okPoint); }
    int32_t Polygons() const { return CountOfKind(Doc(), okPolygon); }
    int32_t Polylines() const { return CountOfKind(Doc(), okPolyline); }
    // The sign tells the ring's direction, which the mirror test uses to compare a copy with its
    // original.
    double SignedArea(const TPolyEnt* p) const { return PolygonArea(Doc().RingCoords(p, 0)); }
    void Position(const std::string& label, const TMapPoint* p, double e, double n) const;
    void Position(const std::string& label, int32_t pointId, double e, double n) const {
        Position(label, Point(pointId), e, n);
    }
    void UndoCheck(const std::string& label);
    // The axis runs north through A and D; answer is the button of the mirror question.
    void MirrorP1AboutAD(int32_t answer);

    void Menus();
    void BuildSample();
    void RotateMirrorScaleMove();
    void DetachCommand();
    void Detach();
    void RepeatedMoveAndRotation();
    void CopyAndBreak();
    void Delete();

    TMainForm& FForm;
    // Ids are kept instead of pointers, and objects are looked up again after edits and undos. FA
    // to FD are the corners of FP1 in ring order; FB and FC also belong to FP2.
    int32_t FA = 0, FB = 0, FC = 0, FD = 0, FM5 = 0, FM6 = 0, FM7 = 0, FM8 = 0, FM9 = 0;
    int32_t FP1 = 0, FP2 = 0, FL1 = 0;
    // Counts for the whole document taken once the sample stands. Whatever the document held
    // before is included, so the tests compare against differences such as FPoints + 2.
    int32_t FPoints = 0, FPolygons = 0, FPolylines = 0;
};

// A missing polygon, an empty ring list or an index past the end gives null. Editing can replace a
// vertex by a new point, so tests use the ring position to find a point whose id they don't know.
TMapPoint* TModifyMenuArea::Vertex(int32_t polyId, size_t i) const {
    const TPolyEnt* p = Poly(polyId);
    return p && !p->Rings.empty() && i < p->Rings[0].size() ? Point(p->Rings[0][i]) : nullptr;
}

bool TModifyMenuArea::Holds(int32_t polyId, int32_t pointId) const {
    const TPolyEnt* p = Poly(polyId);
    return p && p->HasPoint(pointId);
}

void TModifyMenuArea::SelectOnly(int32_t id) {
    SelectSample(FForm, {Doc().FindById(id)});
}

void TModifyMenuArea::Position(const std::string& label, const TMapPoint* p, double e, double n) const {
    // The next line reads p, so this relies on Fail not returning.
    if (!p) Fail(label + ": nincs pont");
    // The tolerance of 1e-6 is far tighter than a free click can hit. Use this check where the
    // clicks snap to sample points or the value is typed; elsewhere the tests compare with a
    // looser limit.
    if (PtDist(TPt{p->X, p->Y}, At(e, n)) > 1e-6)
        Fail(fmt::format("{}: ({}, {}) <> ({}, {})", label, FormatFloatInv(p->X - Origin.X, 4),
                         FormatFloatInv(p->Y - Origin.Y, 4), FormatFloatInv(e, 4), FormatFloatInv(n, 4)));
}

// Takes back exactly one undo step, then looks at one corner of each sort: D belongs to P1 alone
// and moves with it, while B is shared with P2. A test that made two steps must call Undo once
// itself beforehand.
void TModifyMenuArea::UndoCheck(const std::string& label) {
    Undo();
    Check(Poly(FP1) != nullptr, label + ": visszavonás után nincs P1");
    Position(label + ": visszavonás után D", FD, 0, 10);
    Position(label + ": visszavonás után B", FB, 10, 0);
}

// Button 2 cancels, 1 keeps the original and adds a mirrored copy, 0 mirrors the polygon itself.
// The answer has to be set before the second click, since that click completes the axis and brings
// up the question.
void TModifyMenuArea::MirrorP1AboutAD(int32_t answer) {
    SelectOnly(FP1);
    Tool(48);
    Click(0, 0);
    FForm.FSelfTestButton = answer;
    Click(0, 10);
}

void TModifyMenuArea::Run() {
    Menus();
    TMarkedUndoStep area(FForm, "módosítás minta");
    area.Restore([this] { FForm.ZoomAll(); });
    // The mask is read before it is overwritten below, and its restore is registered at once so
    // that it is in place before the tests can fail.
    const int32_t snapMask = FForm.FTools->SnapMask;
    area.Restore([this, snapMask] { FForm.FTools->SnapMask = snapMask; });
    FForm.FTools->SnapOn = true;
    FForm.FTools->SnapMask = 1;
    // At() counts from Origin, so the sample can't be built before this.
    Origin = area.Origin(200);
    BuildSample();
    RotateMirrorScaleMove();
    DetachCommand();
    Detach();
    RepeatedMoveAndRotation();
    CopyAndBreak();
    Delete();
}

void TModifyMenuArea::Menus() {
    const auto caption = [this](const char* menu) { return ComponentCaption(FForm.findChild<QMenu*>(menu)); };
    // Compares the menu that holds each item with the expected one and stops at the first item
    // that sits elsewhere.
    const auto allIn = [this](std::initializer_list<const char*> items, const char* menu) {
        for (const char* item : items)
            if (MenuOfItem(FForm, item) != menu) return false;
        return true;
    };
    Check(caption("mnuDraw") == "&Rajz" && caption("mnuModify") == "&Módosítás", "menü: Rajz / Módosítás");
    Check(
        allIn({"mnuToolRotate", "mnuToolMirror", "mnuToolScale", "mnuToolBreak", "mnuToolMove"}, "mnuModify"),
        "menü: módosító parancsok");
    Check(allIn({"mnuOrtho", "mnuProject", "mnuToolCircle", "mnuIntersectLines"}, "mnuDraw"),
          "menü: a szerkesztések a Rajz menüben (almenü nélkül)");
    Check(allIn({"mnuToolSelect", "mnuToolPan"}, "mnuView"), "menü: Kijelölés, Görgetés a Nézetben");
    Check(ToolActionName(FForm, 48) == "acToolMirror" && ToolActionName(FForm, 49) == "acToolScale" &&
              ToolActionName(FForm, 50) == "acToolBreak",
          "eszköz-actionök");
}

// P1 is the square A, B, C, D with side 10, and P2 is the square to its east, sharing the edge
// B–C. South of them, L1 runs from (0, -10) to (30, -10).
void TModifyMenuArea::BuildSample() {
    const auto point = [this](const char* no, double e, double n, int32_t layer) {
        return AddSamplePoint(Doc(), At(e, n), layer, no)->Id;
    };
    FA = point("M1", 0, 0, 6);
    FB = point("M2", 10, 0, 6);
    // The one technical point of the sample: no number and layer 100. As P1 and P2 share it, the
    // tests can compare how a technical and an ordinary shared corner are treated.
    FC = point("", 10, 10, 100);
    FD = point("M4", 0, 10, 6);
    FM5 = point("M5", 20, 0, 6);
    FP1 = AddSampleLine(Doc(), okPolygon, 20, {FA, FB, FC, FD})->Id;
    FM6 = point("M6", 20, 10, 6);
    FP2 = AddSampleLine(Doc(), okPolygon, 20, {FB, FM5, FM6, FC})->Id;
    FM7 = point("M7", 0, -10, 6);
    FM8 = point("M8", 30, -10, 6);
    FL1 = AddSampleLine(Doc(), okPolyline, 13, {FM7, FM8})->Id;
    // M9 lies on L1 without being one of its vertices, giving clicks an exact snap target there.
    // It is also the last object created, which the length sum in CopyAndBreak uses to recognise
    // newer pieces.
    FM9 = point("M9", 5, -10, 6);
    Check(Plain(Point(FC)) && !Plain(Point(FB)), "technikai / rendes pont");
    ZoomSampleView(FForm, At(-30, -20), At(40, 20));
    FPoints = Points();
    FPolygons = Polygons();
    FPolylines = Polylines();
}

void TModifyMenuArea::RotateMirrorScaleMove() {
    SelectOnly(FP1);
    Tool(9);
    Click(0, 0);
    // A click due north of the base means 90 degrees counterclockwise: D goes from (0, 10) to
    // (-10, 0), B's image is (0, 10) and C's is (-10, 10).
    Click(0, 10);
    Position("elforgatás: bázispont", FA, 0, 0);
    Position("elforgatás: saját pont", FD, -10, 0);
    Position("elforgatás: a közös rendes pont helyben marad", FB, 10, 0);
    Position("elforgatás: a közös technikai pont helyben marad", FC, 10, 10);
    // P2 still needs B and C, so P1 gets new points in their places in the ring. That accounts for
    // the two extra points, while A and D keep their ids.
    Position("elforgatás: új pont a B helyett", Vertex(FP1, 1), 0, 10);
    Position("elforgatás: új pont a C helyett", Vertex(FP1, 2), -10, 10);
    Check(Plain(Vertex(FP1, 2)) && !Plain(Vertex(FP1, 1)), "elforgatás: az új pontok fajtája");
    Check(Vertex(FP1, 1)->Layer == Doc().VertexLayerFor(20),
          "elforgatás: a rendes pont helyett a réteg töréspontja");
    Check(Holds(FP2, FB) && Holds(FP2, FC), "elforgatás: a szomszéd pontjai");
    Check(Points() == FPoints + 2, "elforgatás: két új pont");
    UndoCheck("elforgatás");

    SelectOnly(FP1);
    Tool(9);
    Click(0, 0);
    FForm.FSelfTestNumber = 45;
    FForm.FSelfTestNumberOk = true;
    // Enter in place of the second click takes the angle from the prepared number. At 45 degrees D
    // lands at about (-7.07, 7.07).
    Key(13);
    const double quarter = 0.7853981633974483;
    Position("elforgatás beírt szöggel", FD, -10 * std::sin(quarter), 10 * std::cos(quarter));
    UndoCheck("elforgatás beírt szöggel");

    MirrorP1AboutAD(2);
    Position("tükrözés Mégse", FD, 0, 10);
    Check(Polygons() == FPolygons, "tükrözés Mégse: poligonszám");

    MirrorP1AboutAD(1);
    Check(Polygons() == FPolygons + 1, "tükrözött másolat: poligonszám");
    Check(Points() == FPoints + 2, "tükrözött másolat: két új pont (a tengelyen a meglévő)");
    const TPolyEnt* copy = nullptr;
    // The mirrored copy's id isn't known in advance; it is found as the selected polygon, because
    // the tool moves the selection to it.
    for (const auto& o : Doc().Objects)
        if (o->GetKind() == okPolygon && o->Selected) copy = static_cast<const TPolyEnt*>(o.get());
    Check(copy && copy->Id != FP1, "tükrözött másolat: a másolat kijelölve");
    Check(copy->HasPoint(FA) && copy->HasPoint(FD), "tükrözött másolat: a tengelyen a meglévő pontok");
    // Mirroring turns the ring's direction round, so the tool stores it reversed as D, C', B', A.
    // B's image is therefore at index 2, not 1, and the signed areas of copy and original agree in
    // sign.
    Position("tükrözött másolat: B képe (a gyűrű megfordítva)", Vertex(copy->Id, 2), -10, 0);
    Check(SignedArea(copy) * SignedArea(Poly(FP1)) > 0, "tükrözött másolat: körüljárás");
    Position("tükrözött másolat: az eredeti marad", FD, 0, 10);
    UndoCheck("tükrözött másolat");
    Check(Polygons() == FPolygons, "tükrözött másolat visszavonva");

    // Now P1 itself changes. B stays for P2, and its mirror image is a new point, again at index 2
    // of the reversed ring.
    MirrorP1AboutAD(0);
    Position("tükrözés: B helyett új pont a tükörképen (a gyűrű megfordítva)", Vertex(FP1, 2), -10, 0);
    Position("tükrözés: a közös rendes pont helyben", FB, 10, 0);
    UndoCheck("tükrözés");

    SelectOnly(FP1);
    Tool(49);
    Click(0, 0);
    FForm.FSelfTestPositive = 2;
    Key(13);
    Position("lépték beírt szorzóval", FD, 0, 20);
    UndoCheck("lépték");

    SelectOnly(FP1);
    Tool(49);
    Click(0, 0);
    // R asks for a reference length, given by the next two clicks as 10. The click on M9 then sets
    // the new length, measured from the base: about 11.18, so the factor is 1.118. D was 10 from
    // the base, so its new distance equals that length.
    Key(82);
    Click(0, 0);
    Click(10, 0);
    Click(5, -10);
    const TMapPoint* a = Point(FA);
    const TMapPoint* m9 = Point(FM9);
    Position("lépték hivatkozási hosszal", FD, 0, PtDist(TPt{a->X, a->Y}, TPt{m9->X, m9->Y}));
    UndoCheck("lépték hivatkozással");

    SelectOnly(FP1);
    Tool(8);
    Click(5, 0);
    Click(5, -5);
    Position("mozgatás: a közös rendes pont helyben", FB, 10, 0);
    Position("mozgatás: a közös technikai pont helyben", FC, 10, 10);
    Check(!Holds(FP1, FB) && !Holds(FP1, FC), "mozgatás: a mozgatott leválik");
    a = Point(FA);
    // The move's clicks at (5, 0) and (5, -5) hit no sample point, so only a clear shift of A is
    // asserted, not an exact place.
    Check(a && PtDist(TPt{a->X, a->Y}, Origin) > 1, "mozgatás: a saját pont mozog");
    UndoCheck("mozgatás");
}

void TModifyMenuArea::DetachCommand() {
    const QAction* item = FindMenuItem(FForm, "mnuToolDetachVertex");
    const QAction* delItem = FindMenuItem(FForm, "mnuToolDelVertex");
    const auto* menu = item ? qobject_cast<const QMenu*>(item->parent()) : nullptr;
    const QAction* action = FForm.Action("acToolDetachVertex");
    const auto* bar = FForm.findChild<QToolBar*>("tbModify");
    // Gives -1 when the bar or the button's widget is missing. The later test for >= 0 keeps a
    // missing first button from passing as the leftmost.
    const auto left = [bar](const char* button) {
        const QWidget* w = bar ? bar->widgetForAction(bar->findChild<QAction*>(button)) : nullptr;
        return w ? w->x() : -1;
    };
    const QAction* button = bar ? bar->findChild<QAction*>("tbDetachVertex") : nullptr;
    // The order of the terms matters: each pointer is tested before a later term reads through it.
    const bool ok = menu && menu->objectName() == "mnuModify" && delItem &&
                    menu->actions().indexOf(item) == menu->actions().indexOf(delItem) + 1 &&
                    ToolActionName(FForm, 76) == "acToolDetachVertex" && action &&
                    action->text().toStdString() == EditToolName(76) && button &&
                    button->property("targetAction").value<QAction*>() == action && button->parent() == bar &&
                    left("tbDelVertex") >= 0 && left("tbDelVertex") < left("tbDetachVertex") &&
                    left("tbDetachVertex") < left("tbBreak") && action->property("imageIndex").toInt() == 66;
    Check(ok, "leválasztás: menü / action / gomb");
}

void TModifyMenuArea::Detach() {
    // With P1 selected, the click on the shared corner C needs no choice between the two polygons.
    SelectOnly(FP1);
    Tool(76);
    Check(!Busy(), "leválasztás: kijelöléssel is a pontra vár");
    Click(10, 10);
    Check(Busy() && Points() == FPoints, "leválasztás: az új helyre vár");
    Hover(8, 8);
    // One guide segment runs to each neighbour of the corner, here B and D.
    Check(FForm.FTools->GuideSegments.size() == 2, "leválasztás: előnézet a két szomszédból");
    Click(8, 8);
    Check(!Busy() && Points() == FPoints + 1, "leválasztás: egy új pont");
    Check(Doc().UndoCaption() == "Töréspont leválasztás", "leválasztás: visszavonási lépés");
    Position("leválasztás: a közös pont helyben", FC, 10, 10);
    Check(!Holds(FP1, FC) && Holds(FP2, FC), "leválasztás: csak a kijelölt vált le");
    const TMapPoint* moved = Vertex(FP1, 2);
    Check(Poly(FP1)->Rings[0].size() == 4 && moved && PtDist(TPt{moved->X, moved->Y}, At(8, 8)) < 0.2 &&
              Plain(moved),
          "leválasztás: a törés megmarad, az új technikai pont az új helyen");
    UndoCheck("leválasztás");
    Check(Holds(FP1, FC) && Points() == FPoints, "leválasztás visszavonva");

    Doc().ClearSelection();
    Tool(76);
    // Without a selection B could be detached from either polygon, so the tool asks. Here -2
    // stands for cancelling, and 0 further down takes the first one offered.
    FForm.FSelfTestChoice = -2;
    Click(10, 0);
    Check(!Busy(), "leválasztás: Mégsem");
    FForm.FSelfTestChoice = 0;
    Click(10, 0);
    Check(Busy(), "leválasztás: választás után az új helyre vár");
    // Enter puts the new point where the old one is, so only ring membership tells them apart.
    Key(13);
    Check(!Busy() && Points() == FPoints + 1, "leválasztás helyben: egy új pont");
    Position("leválasztás helyben: a közös pont helyben", FB, 10, 0);
    // The test doesn't assume which polygon is offered first. Exactly one of them may still hold
    // B; the other has the new point where B was, at index 1 in P1 or index 0 in P2.
    const bool p1Keeps = Holds(FP1, FB);
    Check(p1Keeps != Holds(FP2, FB), "leválasztás helyben: egy objektum vált le");
    const TMapPoint* inPlace = p1Keeps ? Vertex(FP2, 0) : Vertex(FP1, 1);
    Position("leválasztás helyben: az új pont ugyanott", inPlace, 10, 0);
    Check(!Plain(inPlace) && inPlace->Layer == Doc().VertexLayerFor(20),
          "leválasztás helyben: a rendes pont helyett a réteg töréspontja");
    UndoCheck("leválasztás helyben");

    SelectOnly(FP1);
    Tool(76);
    Click(10, 0);
    // Prepares the answer for dropping the vertex on an existing point. P1 then takes M5 itself as
    // its corner, so the point count doesn't change.
    FForm.FSelfTestKeepPoint = 1;
    Click(20, 0);
    Check(Points() == FPoints, "leválasztás meglévő pontra: nincs új pont");
    const TMapPoint* kept = Vertex(FP1, 1);
    Check(!Holds(FP1, FB) && kept && kept->No == "M5" && Holds(FP2, FB),
          "leválasztás meglévő pontra: a töréspont a meglévő pont");
    UndoCheck("leválasztás meglévő pontra");

    SelectOnly(FP1);
    Tool(76);
    Click(10, 10);
    FForm.FTools->OrthoOn = true;
    // A failed check or click leaves by exception, so ORTHO is put back to the user's setting on
    // both paths before the error goes on.
    try {
        Click(14.5, 13);
    } catch (...) {
        FForm.FTools->OrthoOn = AppSettings.Snap.ortho;
        throw;
    }
    FForm.FTools->OrthoOn = AppSettings.Snap.ortho;
    Check(!Busy() && Points() == FPoints + 1, "leválasztás ORTHO módban: egy új pont");
    const TMapPoint* projected = Vertex(FP1, 2);
    // From C at (10, 10) the click is 4.5 east and 3 north, so ORTHO keeps the larger, eastward
    // part and gives (14.5, 10). Northing comes from C and must be nearly exact, while easting
    // comes from the free click and gets 0.2.
    Check(projected && std::fabs(projected->Y - (Origin.Y + 10)) < 1e-4 &&
              std::fabs(projected->X - (Origin.X + 14.5)) < 0.2,
          "leválasztás ORTHO módban: a pont a vetített helyen");
    UndoCheck("leválasztás ORTHO módban");

    Doc().ClearSelection();
    Tool(76);
    Doc().PushUndo("önteszt: leválasztás minta", false);
    // This technical point belongs to one polyline only, so there is nothing to detach it from and
    // the tool must not start. The sample gets its own undo step, which the Undo below removes.
    const int32_t lonely = AddSamplePoint(Doc(), At(0, 15), 100)->Id;
    AddSampleLine(Doc(), okPolyline, 13, {FD, lonely});
    Click(0, 15);
    Check(!Busy(), "leválasztás: egyetlen objektum technikai pontja nem választható le");
    Undo();

    FForm.FSelfTestChoice = 0;
    Click(10, 10);
    Check(Busy(), "leválasztás: Esc előtt");
    Key(27);
    Check(!Busy() && Points() == FPoints, "leválasztás: Esc");
    Tool(0);
}

void TModifyMenuArea::RepeatedMoveAndRotation() {
    SelectOnly(FP1);
    Tool(8);
    Click(0, 10);
    Click(0, 15);
    const auto near = [this](int32_t id, double e, double n) {
        const TMapPoint* p = Point(id);
        return p && PtDist(TPt{p->X, p->Y}, At(e, n)) < 0.2;
    };
    Check(near(FD, 0, 15), "mozgatás töréspont-bázissal");
    const TMapPoint* a = Point(FA);
    const TMapPoint* d = Point(FD);
    // The free click makes the target inexact, but A and D must shift by the same vector, so their
    // difference is held to 1e-6.
    Check(a && d && PtDist(TPt{d->X - a->X, d->Y - a->Y}, TPt{0, 10}) < 1e-6,
          "mozgatás töréspont-bázissal: A");
    Check(Poly(FP1)->Selected && Busy(), "mozgatás: a kijelölés és a bázis marad");
    Click(0, 20);
    // The second move counts from the previous target: 15 to 20 adds 5. Counting from the first
    // base at 10 would put D at 25.
    Check(near(FD, 0, 20), "mozgatás: második célpont (bázis az előző célpont)");
    Key(27);
    // Each target made its own undo step: this takes back the second, and UndoCheck the first.
    Undo();
    UndoCheck("ismételt mozgatás");

    SelectOnly(FP1);
    Tool(9);
    Click(0, 0);
    Click(0, 10);
    Position("elforgatás 1.", FD, -10, 0);
    Check(Poly(FP1)->Selected && Busy(), "elforgatás: a kijelölés és a bázispont marad");
    Click(5, -10);
    // The second click turns on from the first direction instead of adding a full angle. The total
    // from the starting position is thus the direction to M9, about -63.4 degrees, and D ends near
    // (8.94, 4.47).
    const double theta = std::atan2(-10.0, 5.0);
    Position("elforgatás 2. (folytatás)", FD, -10 * std::sin(theta), 10 * std::cos(theta));
    Key(27);
    Undo();
    UndoCheck("folytatott elforgatás");
}

void TModifyMenuArea::CopyAndBreak() {
    SelectOnly(FP1);
    Tool(23);
    Click(10, 0);
    Click(30, -10);
    Check(Polygons() == FPolygons + 1, "csoportos másolás: poligonszám");
    // The shift is (20, -10): B lands on M8 and D on M5, which are reused, while A and C land on
    // free spots and need new points.
    Check(Points() == FPoints + 2, "csoportos másolás: két új pont (két meglévő pontra esett)");
    Check(Poly(FP1)->Selected && Doc().SelectedCount() == 1, "csoportos másolás: a kijelölés az eredetin");
    Click(10, 20);
    Check(Polygons() == FPolygons + 2, "csoportos másolás: második másolat");
    Position("csoportos másolás: az eredeti helyben", FD, 0, 10);
    Key(27);
    Undo();
    Undo();
    Check(Polygons() == FPolygons, "csoportos másolás visszavonva");

    Doc().ClearSelection();
    Tool(23);
    // The click falls inside P1, which must not become the source of a copy unless it was selected
    // beforehand.
    Click(5, 5);
    Check(!Busy() && Doc().SelectedCount() == 0, "másolás kijelölés nélkül: poligon nem forrás");
    Tool(0);

    Tool(50);
    Click(15, -10);
    // Enter instead of a second click cuts at one place without removing anything, so one polyline
    // becomes two.
    Key(13);
    Check(Polylines() == FPolylines + 1, "megszakítás egy helyen");
    Undo();
    Check(Polylines() == FPolylines, "megszakítás visszavonva");

    Tool(50);
    Click(10, -10);
    Click(20, -10);
    Check(Polylines() == FPolylines + 1, "megszakítás két helyen: két vonallánc");
    double kept = 0;
    for (const auto& o : Doc().Objects)
        if (o->GetKind() == okPolyline && o->Layer == 13 && (o->Id == FL1 || o->Id > FM9))
            kept += PolylineLength(Doc().RingCoords(static_cast<const TPolyEnt*>(o.get()), 0), false);
    Check(std::fabs(kept - 20) < 1,
          fmt::format("megszakítás két helyen: a megmaradt hossz {} (várt: ~20)", FormatFloatInv(kept, 2)));
    Undo();

    Tool(50);
    FForm.FSelfTestChoice = 0;
    // Both clicks are on edges of P2 alone, (20, 5) on the east and (15, 10) on the north. Cutting
    // a section out of a closed ring leaves one open polyline, so one polygon goes and one
    // polyline comes.
    Click(20, 5);
    Click(15, 10);
    Check(Polygons() == FPolygons - 1, "poligon megszakítása: a poligon megszűnt");
    Check(Polylines() == FPolylines + 1, "poligon megszakítása: vonallánc");
    Undo();
    Check(Polygons() == FPolygons, "poligon megszakítása visszavonva");
}

void TModifyMenuArea::Delete() {
    Doc().PushUndo("önteszt: törlés minta", false);
    const int32_t e1 = AddSamplePoint(Doc(), At(0, 20), 100)->Id;
    const int32_t e2 = AddSamplePoint(Doc(), At(5, 20), 100)->Id;
    const int32_t e3 = AddSamplePoint(Doc(), At(5, 25), 100)->Id;
    const int32_t p3 = AddSampleLine(Doc(), okPolygon, 20, {e1, e2, e3})->Id;
    const int32_t points = Points();
    // The confirmation counter is compared before and after, since a question that wrongly appears
    // would be answered by the test itself and leave no other trace.
    int32_t confirms = FForm.FSelfTestConfirms;
    Tool(0);
    SelectOnly(p3);
    FForm.FTools->DeleteSelected("Törlés");
    Check(FForm.FSelfTestConfirms == confirms, "törlés: technikai pontoknál nincs kérdés");
    Check(Points() == points - 3, "törlés: az árva technikai pontok törölve");
    Undo();
    // The undo brought p3 back, so e1 and e2 are in use again. No new undo step is opened here;
    // M10 and p4 join the one opened at the start. M10 is an ordinary point, which is what makes
    // the deletion ask.
    const int32_t m10 = AddSamplePoint(Doc(), At(0, 25), 6, "M10")->Id;
    const int32_t p4 = AddSampleLine(Doc(), okPolygon, 20, {m10, e1, e2})->Id;
    SelectOnly(p4);
    confirms = FForm.FSelfTestConfirms;
    FForm.FTools->DeleteSelected("Törlés");
    Check(FForm.FSelfTestConfirms == confirms + 1, "törlés: rendes pontnál kérdés");

    // Takes back the last deletion, then this method's own sample, and finally the step opened in
    // Run that holds the main sample, so P1 must be gone.
    for (int i = 0; i < 3; ++i) Undo();
    Check(!Doc().FindById(FP1), "a minta visszavonva");
}
} // namespace

void InstallModifyMenuSection(std::vector<TSelfTestSection>& rows) {
    // A new object for each run starts with zeroed ids and counts, so nothing carries over from an
    // earlier run.
    SetSectionBody(rows, 68, [](TMainForm& form) { TModifyMenuArea(form).Run(); });
}
