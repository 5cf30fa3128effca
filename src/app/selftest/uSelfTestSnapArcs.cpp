/*
 * Clicks and types through the distance, circle and arc tools on the active map and checks the
 * points and objects that result. Both sections work inside a marked undo step on one test layer,
 * place their sample points relative to an origin the step supplies, and set the snap kinds before
 * the clicks that depend on them. Later steps reuse what earlier ones drew, so the order of the
 * clicks is part of each test. Scope guards put the snap settings, the layer's visibility and the
 * prepared numeric answer back, even when a check fails.
 */
#include "app/selftest/uSelfTestSnapArcs.h"

#include "app/fMain.h"
#include "app/selftest/uSelfTestArea.h"
#include "edit/uEditTools.h"
#include "model/uMapDoc.h"
#include "model/uPointMapper.h"
#include "model/uViewport.h"
#include "platform/uAppSettings.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QVariant>

#include <fmt/format.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {
// Points, lines and arcs all go on this one layer, which is why the arc section insists on its
// geometry being lgAny.
constexpr int32_t TestLayer = 106;
constexpr int32_t KeyEnter = 13;

// An action that does not exist reads as unchecked.
bool IsChecked(const TMainForm& form, const std::string& action) {
    const QAction* a = form.Action(action);
    return a && a->isChecked();
}

// The section's marked undo step, with layer 106 shown and snapping on; the clean-up leaves the
// snap kinds and tolerance as the runner set them and the layer's visibility as it was.
class TTestLayerStep : public TMarkedUndoStep {
public:
    TTestLayerStep(TMainForm& form, const std::string& name, TLayerDef* layer) : TMarkedUndoStep(form, name) {
        TEditTools& tools = *form.FTools;
        Restore([&tools] {
            tools.SnapMask = 1;
            tools.SnapTolPx = 7;
        });
        // Only a hidden layer is switched on, and only then is hiding it registered as clean-up; a
        // layer that was visible stays untouched. The lambda is copied into Restore because it has
        // to outlive this constructor.
        if (!layer->visible) {
            const auto show = [&form, layer](bool on) {
                layer->visible = on;
                form.RebuildLayerList();
                form.InvalidateMap();
            };
            show(true);
            Restore([show] { show(false); });
        }
        tools.SnapOn = true;
    }
};

// The snap settings as the section found them, put back however it ends; a changed record is
// saved, as the switches save it.
class TSnapSettingsGuard {
public:
    // The copy is taken on construction, so the guard must exist before the first switch is
    // flipped.
    TSnapSettingsGuard() : FSaved(AppSettings.Snap) {}
    ~TSnapSettingsGuard() {
        // A reference to the live settings, so the comparison has to come before the assignment
        // that overwrites them.
        TSettingsSnap& now = AppSettings.Snap;
        const bool changed = now.off != FSaved.off || now.point != FSaved.point || now.mid != FSaved.mid ||
                             now.perp != FSaved.perp || now.int_ != FSaved.int_;
        now = FSaved;
        if (changed) SaveSettings();
    }
    // Copying is barred because a second guard would write the same record back again at another
    // moment.
    TSnapSettingsGuard(const TSnapSettingsGuard&) = delete;
    TSnapSettingsGuard& operator=(const TSnapSettingsGuard&) = delete;

private:
    TSettingsSnap FSaved;
};

int32_t AddTestPoint(TMapDoc& doc, TPt p) {
    return CreateVertexPoint(doc, p, TestLayer)->Id;
}

// The raw pointer stays usable until AddObject takes the line over, so layer, ring and defaults
// are all set before that. The ring holds point ids, not coordinates.
void AddTestLine(TMapDoc& doc, int32_t a, int32_t b) {
    auto line = CreateByKind(okPolyline);
    auto* poly = static_cast<TPolyEnt*>(line.get());
    poly->Layer = TestLayer;
    poly->Rings.push_back({a, b});
    doc.ApplyLayerDefaults(poly);
    doc.AddObject(std::move(line));
}

// A missing point gives NaN coordinates. Comparisons such as distance <= tolerance are then false,
// so the calling check fails instead of passing by accident.
TPt PointOf(const TMapDoc& doc, int32_t id) {
    const TMapPoint* p = doc.FindPointById(id);
    return p ? TPt{p->X, p->Y} : TPt{NAN, NAN};
}

// The pointed click: the map drawn anew, then the tool's overlay over it between move and press.
void ClickAtMapPoint(TMainForm& form, TPt p) {
    form.RefreshView(false);
    ClickWithOverlay(form, p);
}

// The same at a pixel offset from the map point's pixel.
void ClickNear(TMainForm& form, TPt p, int dx, int dy) {
    const QPoint at = SelfTestPixel(form, p) + QPoint(dx, dy);
    ClickAtMapPoint(form, form.FViewport->ScreenToMap(at.x(), at.y()));
}

// ---- section 60

void CheckSnapControls(TMainForm& form) {
    Check(ItemActionName(form, "tbSnapMid") == "acSnapMid" &&
              ItemActionName(form, "mnuSnapPerp") == "acSnapPerp" &&
              MenuParentName(form, "mnuSnap") == "mnuDraw" &&
              ItemActionName(form, "tbSnapInt") == "acSnapInt",
          "illesztés: gomb / menü / action");
    const QAction* toggle = form.Action("acSnapToggle");
    Check(ItemActionName(form, "mnuSnapToggle") == "acSnapToggle" && toggle &&
              toggle->shortcut() == QKeySequence(Qt::Key_F3),
          "illesztés: főkapcsoló menü / F3");
}

void CheckSnapSwitches(TMainForm& form) {
    TSettingsSnap& s = AppSettings.Snap;
    TEditTools& tools = *form.FTools;
    // Started with the master switch on, so that m is the mask of the chosen kinds and not 0.
    s.off = false;
    form.UpdateSnapButtons();
    const int32_t m = tools.SnapMask;

    ExecuteAction(form, "acSnapToggle");
    Check(s.off && tools.SnapMask == 0 && !IsChecked(form, "acSnapToggle") && !IsChecked(form, "acSnapEnd"),
          "illesztés: a főkapcsoló nem kapcsol ki");
    ExecuteAction(form, "acSnapToggle");
    Check(!s.off && tools.SnapMask == m && IsChecked(form, "acSnapToggle"),
          "illesztés: a főkapcsoló nem az előző állapotot adja vissza");

    // Pressing a kind while the master switch is off must turn snapping on with that kind set. If
    // m lacked bit 2, a second press takes it out again: 1 becomes 3, then 1. If m was 3 it stays
    // 3 and no second press is made.
    ExecuteAction(form, "acSnapToggle");
    ExecuteAction(form, "acSnapMid");
    Check(!s.off && (tools.SnapMask & 2) != 0, "illesztés: mód gomb kikapcsolt főkapcsolónál");
    if ((m & 2) == 0) ExecuteAction(form, "acSnapMid");
    Check(tools.SnapMask == m, "illesztés: módok visszaállítása");

    // The setting, the action's check mark and bit 8 of the mask must all change together; the
    // second press returns them for the tests that follow.
    const bool i = s.int_;
    ExecuteAction(form, "acSnapInt");
    Check(s.int_ != i && s.int_ == IsChecked(form, "acSnapInt") && s.int_ == ((tools.SnapMask & 8) != 0),
          "illesztés: az action nem kapcsol");
    ExecuteAction(form, "acSnapInt");
    Check(s.int_ == i, "illesztés: visszakapcsolás");
}

// The point entered by the last click of the distance tool must (or must not) be target.
void CheckMeasured(const TEditTools& tools, int32_t k, TPt target, bool snapped, bool onPoint) {
    // k counts from zero, so after click k the tool must hold k + 1 points; click 2 leaves three.
    // Comparing the distance test with snapped checks both ways: a point that should have stayed
    // free fails if it lands on the target.
    const size_t count = tools.MeasurePoints.size();
    Check(count == static_cast<size_t>(k + 1), fmt::format("illesztés ({}): {} mért pont", k, count));
    const TPt p = tools.MeasurePoints[static_cast<size_t>(k)];
    Check((PtDist(p, target) <= 1e-6) == snapped,
          fmt::format("illesztés ({}): {} {}", k, FormatDecimal(p.X - target.X),
                      FormatDecimal(p.Y - target.Y)));
    Check(tools.MeasureOnPoint[static_cast<size_t>(k)] == onPoint,
          fmt::format("illesztés ({}): meglévő pont", k));
}

void RunSnapSection(TMainForm& form) {
    CheckSnapControls(form);
    // Created before the switches are tested, since that test changes the stored settings.
    const TSnapSettingsGuard settings;
    CheckSnapSwitches(form);

    TMapDoc& doc = *form.FActiveMap;
    TLayerDef* layer = doc.Template->LayerByNo(TestLayer);
    if (!layer) Fail("illesztés: nincs 106-os réteg");
    const TTestLayerStep step(form, "illesztés", layer);
    TEditTools& tools = *form.FTools;

    const TPt p0 = step.Origin(800);
    const auto at = [p0](double dx, double dy) { return TPt{p0.X + dx, p0.Y + dy}; };
    // A horizontal line from (0, 0) to (40, 0) is crossed at (10, 0) by a vertical one from (10,
    // -10) to (10, 10). The midpoint of the first is (20, 0).
    const int32_t s1 = AddTestPoint(doc, at(0, 0)), s2 = AddTestPoint(doc, at(40, 0));
    const int32_t s3 = AddTestPoint(doc, at(10, -10)), s4 = AddTestPoint(doc, at(10, 10));
    AddTestLine(doc, s1, s2);
    AddTestLine(doc, s3, s4);
    form.DocChanged(&form);
    SetSelfTestView(form, at(20, 0), 250);
    form.SelectTool(33);
    tools.SnapTolPx = 7;

    // Kinds is a sum of 1 for points, 2 for midpoints, 4 for perpendicular feet and 8 for
    // intersections. Row two uses 9 because (10, 0) is also the vertical line's midpoint, so
    // leaving out 2 proves the intersection. An offset of 10 pixels misses at tolerance 7 and
    // catches at 12. Only the end point (0, 0) is an existing point.
    const struct {
        int32_t Kinds, Tolerance;
        TPt Target;
        int Dx, Dy;
        bool Snapped, OnPoint;
    } clicks[] = {
        {3, 7, at(20, 0), 3, 2, true, false},   {9, 7, at(10, 0), 2, -3, true, false},
        {11, 7, at(0, 0), 2, 2, true, true},    {2, 7, at(20, 0), 0, 10, false, false},
        {2, 12, at(20, 0), 0, 10, true, false},
    };
    for (int32_t k = 0; k < 5; ++k) {
        const auto& c = clicks[k];
        tools.SnapMask = c.Kinds;
        tools.SnapTolPx = c.Tolerance;
        ClickNear(form, c.Target, c.Dx, c.Dy);
        CheckMeasured(tools, k, c.Target, c.Snapped, c.OnPoint);
    }

    tools.SnapTolPx = 7;
    // Enter closes the measurement, so the next click starts a new list and two points are
    // expected afterwards.
    SimulatedKey(form, KeyEnter);
    tools.SnapMask = 0;
    ClickAtMapPoint(form, at(30, 25));
    // With 5 both points and perpendicular feet are on. The click is near (34, 0), yet the result
    // must be (30, 0), the foot from the first point at (30, 25).
    tools.SnapMask = 5;
    ClickNear(form, at(34, 0), 0, 3);
    Check(tools.MeasurePoints.size() == 2 &&
              PtDist(tools.MeasurePoints[1], {tools.MeasurePoints[0].X, p0.Y}) <= 1e-6,
          "illesztés: merőleges talppont");

    SimulatedKey(form, KeyEnter);
    tools.SnapMask = 0;
    // The foot from (-5, 20) onto the vertical line is (10, 20), beyond its end at (10, 10), so
    // the snap must also work on the line's extension.
    ClickAtMapPoint(form, at(-5, 20));
    tools.SnapMask = 4;
    ClickNear(form, at(10, 5), 2, 0);
    const TPtArray& pts = tools.MeasurePoints;
    // The size is tested first, so pts[1] is not read when a click was lost; the message likewise
    // allows for an empty list.
    if (pts.size() != 2 || PtDist(pts[1], {p0.X + 10, pts[0].Y}) > 1e-6)
        Fail(fmt::format("illesztés: merőleges a kihosszabbításra ({} pont; {} {}; PPM {})", pts.size(),
                         pts.empty() ? "-" : FormatDecimal(pts.back().X - p0.X),
                         pts.empty() ? "-" : FormatDecimal(pts.back().Y - p0.Y),
                         FormatDecimal(form.FViewport->Zoom)));
}

// ---- section 61

void CheckArcControls(TMainForm& form) {
    const QAction* circle = FindMenuItem(form, "mnuToolCircle");
    const QAction* polygon = FindMenuItem(form, "mnuToolPolygon");
    Check(circle && polygon && circle->parent() == polygon->parent() &&
              ItemActionName(form, "mnuToolArc3P") == "acToolArc3P" &&
              ToolActionName(form, 41) == "acToolCircle" && ToolActionName(form, 42) == "acToolCircle3P" &&
              ToolActionName(form, 43) == "acToolArc" && ToolActionName(form, 44) == "acToolArc3P",
          "ív / kör: menü / action");
}

// Returns null when each line layer is locked or none exists.
const TLayerDef* FirstLineLayer(const TMapDoc& doc) {
    for (const auto& l : doc.Template->Layers)
        if (l->geometry == lgLine && !l->locked) return l.get();
    return nullptr;
}

bool PromptHas(const TMainForm& form, const char* text) {
    return PromptText(form).find(text) != std::string::npos;
}

bool Near(double a, double b, double tol) {
    return std::fabs(a - b) <= tol;
}

// The geometry as computed from the arc's points; the numbers count only if Ok is true. Angles are
// in radians, and the sign of Sweep gives the direction.
struct TArcShape {
    bool Ok = false;
    TPt Centre;
    double Radius = 0, Start = 0, Sweep = 0;
};

TArcShape ShapeOf(const TMapDoc& doc, const TArcEnt* arc) {
    TArcShape s;
    s.Ok = doc.ArcGeometry(arc, s.Centre, s.Radius, s.Start, s.Sweep);
    return s;
}

std::string Degrees(double radians) {
    return FormatDecimal(radians * 180 / std::numbers::pi);
}

// The order matters: the start point must be a and the end point b.
bool EndsAre(const TArcEnt* arc, int32_t a, int32_t b) {
    return arc->Pts.size() == 2 && arc->Pts[0] == a && arc->Pts[1] == b;
}

// Draws objects a to f in turn, then edits, moves and deletes them. Their ids are kept and looked
// up again later, because an edit or deletion may leave an old pointer invalid.
void RunArcSection(TMainForm& form) {
    CheckArcControls(form);
    TMapDoc& doc = *form.FActiveMap;
    TLayerDef* layer = doc.Template->LayerByNo(TestLayer);
    if (!layer || layer->geometry != lgAny) Fail("ív / kör: nincs 106-os (any) réteg");
    TTestLayerStep step(form, "ív, kör", layer);
    // FSelfTestPositive is the prepared answer to the number prompt, with 0 standing for cancel.
    // Clearing it as clean-up keeps a failed check from leaving an answer behind.
    step.Restore([&form] { form.FSelfTestPositive = 0; });
    TEditTools& tools = *form.FTools;

    const TPt p0 = step.Origin(900);
    const auto at = [p0](double dx, double dy) { return TPt{p0.X + dx, p0.Y + dy}; };
    // pe1 to pe4 lie on one line and pe5 stands off it, which gives both valid triples and a
    // collinear one for the three-point tools.
    const TPt pe1 = at(0, 0), pe2 = at(10, 0), pe3 = at(40, 0), pe4 = at(60, 0), pe5 = at(50, 10);
    const int32_t e1 = AddTestPoint(doc, pe1);
    AddTestPoint(doc, pe2);
    const int32_t e3 = AddTestPoint(doc, pe3), e4 = AddTestPoint(doc, pe4);
    AddTestPoint(doc, pe5);
    form.DocChanged(&form);
    SetSelfTestView(form, at(25, 0), 500);
    form.RefreshView(false);
    tools.SnapMask = 1;

    // A line layer takes no arc: nothing is entered.
    const TLayerDef* lineLayer = FirstLineLayer(doc);
    if (!lineLayer) Fail("ív / kör: nincs vonalréteg");
    doc.ActiveLayer = lineLayer->no;
    form.SelectTool(41);
    ClickAtMapPoint(form, pe1);
    if (tools.IsBusy() || !PromptHas(form, "nem alkalmas"))
        Fail("ív / kör: vonalrétegen is elkezdődött (" + PromptText(form) + ")");

    doc.ActiveLayer = TestLayer;
    // The circle tool is still selected after the refusal. On the right layer the same click now
    // sets the centre, and the distance to pe2 gives the radius 10.
    ClickAtMapPoint(form, pe1);
    ClickAtMapPoint(form, pe2);
    const TArcEnt* a = SingleSelectedArc(form, "kör (középpont, pont)");
    const int32_t idA = a->Id;
    Check(a->IsCircle() && a->Pts.size() == 1 && a->Pts[0] == e1 && Near(a->Radius, 10, 1e-9) &&
              a->Layer == TestLayer,
          "kör (középpont, pont): R = " + FormatDecimal(a->Radius));

    ClickAtMapPoint(form, pe3);
    // Cancelling the prompt must leave the tool waiting with its centre, so the second Enter can
    // still finish the circle with radius 5.
    form.FSelfTestPositive = 0;
    SimulatedKey(form, KeyEnter);
    Check(tools.IsBusy(), "kör: a mégse is befejezte");
    form.FSelfTestPositive = 5;
    SimulatedKey(form, KeyEnter);
    const TArcEnt* b = SingleSelectedArc(form, "kör (sugár)");
    const int32_t idB = b->Id;
    Check(b->Pts.size() == 1 && b->Pts[0] == e3 && Near(b->Radius, 5, 1e-9),
          "kör (sugár): középpont / sugár");

    form.SelectTool(42);
    // Two more objects are expected: the circle and its new centre point. Through (10, 0), (60, 0)
    // and (50, 10) the centre is (35, -15) with a radius of about 29.15, where no point stood
    // before.
    const size_t objectsBefore = doc.Objects.size();
    ClickAtMapPoint(form, pe2);
    ClickAtMapPoint(form, pe4);
    ClickAtMapPoint(form, pe5);
    const TArcEnt* c = SingleSelectedArc(form, "kör (3 pont)");
    const int32_t idC = c->Id;
    Check(doc.Objects.size() == objectsBefore + 2, "kör (3 pont): a középpont nem új pont");
    const TPt centreC = c->Pts.empty() ? TPt{NAN, NAN} : PointOf(doc, c->Pts[0]);
    const TPt onC[] = {pe2, pe4, pe5};
    for (int i = 0; i < 3; ++i)
        if (!Near(PtDist(onC[i], centreC), c->Radius, 1e-6))
            Fail(fmt::format("kör (3 pont): a(z) {}. pont nincs a körön", i + 1));

    form.SelectTool(43);
    ClickAtMapPoint(form, pe3);
    // The chord from (40, 0) to (60, 0) is 20 long, so a radius must be at least 10. The answer 5
    // is refused with the tool still active, and Enter asks again, now getting 15.
    form.FSelfTestPositive = 5;
    ClickAtMapPoint(form, pe4);
    Check(tools.IsBusy() && PromptHas(form, "kisebb a húr felénél"),
          "ív (sugár): a túl kicsi sugár nem jelzett hibát");
    form.FSelfTestPositive = 15;
    SimulatedKey(form, KeyEnter);
    // The third click chooses between the arcs. With radius 15 the centre lies about 11.18 from
    // the chord, so the small arc rises 3.82 and the large one 26.18; (50, 5) picks the small one
    // and (50, 25) the large one later.
    ClickAtMapPoint(form, at(50, 5));
    const TArcEnt* d = SingleSelectedArc(form, "ív (sugár)");
    const int32_t idD = d->Id;
    const TArcShape sd = ShapeOf(doc, d);
    Check(sd.Ok && EndsAre(d, e3, e4) && Near(sd.Radius, 15, 1e-9) && sd.Sweep < 0 &&
              std::fabs(sd.Sweep) < std::numbers::pi,
          fmt::format("ív (sugár): R = {}, szög = {}", FormatDecimal(sd.Radius), Degrees(sd.Sweep)));

    ClickAtMapPoint(form, pe3);
    ClickAtMapPoint(form, pe4);
    ClickAtMapPoint(form, at(50, 25));
    const TArcEnt* e = SingleSelectedArc(form, "ív (sugár, nagyobbik)");
    const int32_t idE = e->Id;
    const TArcShape se = ShapeOf(doc, e);
    Check(se.Ok && se.Sweep < 0 && std::fabs(se.Sweep) > std::numbers::pi,
          "ív (nagyobbik): szög = " + Degrees(se.Sweep));

    form.SelectTool(44);
    ClickAtMapPoint(form, pe1);
    ClickAtMapPoint(form, pe3);
    // pe2 lies on the straight line between the two ends, so no circle exists. The tool must stay
    // active and accept pe5 instead, giving the centre (20, 30), equally far from (0, 0), (40, 0)
    // and (50, 10).
    ClickAtMapPoint(form, pe2);
    Check(tools.IsBusy() && PromptHas(form, "egyenesére esik"),
          "ív (3 pont): az egyenesbe eső segédpont nem jelzett hibát");
    ClickAtMapPoint(form, pe5);
    const TArcEnt* f = SingleSelectedArc(form, "ív (3 pont)");
    const int32_t idF = f->Id;
    const TArcShape sf = ShapeOf(doc, f);
    Check(sf.Ok && EndsAre(f, e1, e3) && Near(PtDist(pe5, sf.Centre), sf.Radius, 1e-6) &&
              PtDist(sf.Centre, at(20, 30)) <= 1e-6,
          "ív (3 pont): középpont / segédpont");

    form.RefreshView(false);
    form.SelectTool(0);
    doc.ClearSelection();
    // (0, 10) is on the rim of the first circle, whose radius is still 10 here.
    ClickAtMapPoint(form, at(0, 10));
    Check(SingleSelectedArc(form, "kijelölés")->Id == idA, "kijelölés: nem az (a) kör");
    form.BuildPropertyPanel();
    SetPanelValue(form, "Sugár (m)", "12");
    const auto* a12 = dynamic_cast<const TArcEnt*>(doc.FindById(idA));
    Check(a12 && Near(a12->Radius, 12, 1e-9) && doc.UndoCaption() == "Adatmódosítás",
          "attribútumpanel: a kör sugara nem változott");

    // Half the chord is 10, so 9 must be refused by the document as well, not just by the drawing
    // tool.
    Check(!doc.SetArcRadius(static_cast<TArcEnt*>(doc.FindById(idD)), 9), "ív: a húr felénél kisebb sugár");

    doc.ClearSelection();
    doc.FindById(idA)->SetSelected(true);
    form.SelectTool(8);
    // The radius is 12 by now, so the first click is on the rim. The centre must end up at the
    // second click, and the 0.5 tolerance leaves room for pixel positions.
    ClickAtMapPoint(form, at(0, 12));
    ClickAtMapPoint(form, at(-30, -30));
    const auto* movedA = dynamic_cast<const TArcEnt*>(doc.FindById(idA));
    Check(movedA && !movedA->Pts.empty() && PtDist(PointOf(doc, movedA->Pts[0]), at(-30, -30)) <= 0.5,
          "mozgatás: a kör középpontja nem mozdult");
    // Arc f starts at e1, the circle's original centre point. It must keep that reference and
    // still give a valid geometry after the move.
    const auto* movedF = dynamic_cast<const TArcEnt*>(doc.FindById(idF));
    Check(movedF && !movedF->Pts.empty() && movedF->Pts[0] == e1 && ShapeOf(doc, movedF).Ok,
          "mozgatás: az ív");

    form.RefreshView(false);
    form.SelectTool(0);
    doc.ClearSelection();
    // Deleting the point must also delete everything built on it: circle b by its centre and arcs
    // d, e and f by an end. Circle c has its own centre point and has to survive.
    doc.FindById(e3)->SetSelected(true);
    tools.DeleteSelected("Törlés");
    const std::pair<int32_t, int32_t> usersOfE3[] = {{2, idB}, {4, idD}, {5, idE}, {6, idF}};
    for (const auto& [no, id] : usersOfE3)
        if (doc.FindById(id)) Fail(fmt::format("törlés: a(z) {}. ív / kör megmaradt", no));
    Check(doc.FindById(idC) != nullptr, "törlés: a 3 pontos kör is törlődött");
    form.RefreshView(false);
}
} // namespace

// Ties the two bodies to their section numbers in the shared table.
void InstallSnapArcSections(std::vector<TSelfTestSection>& rows) {
    SetSectionBody(rows, 60, RunSnapSection);
    SetSectionBody(rows, 61, RunArcSection);
}
