/*
 * Builds a small sample of lines, circles and arcs and drives the trim, extend and break tools
 * over it with simulated clicks, checking counts, angles and radii. Run makes the sample first,
 * and the cases share it through the stored ids. Each case ends with one undo that puts the sample
 * back for the next, so the last undo in Run removes the sample itself.
 */
#include "app/selftest/uSelfTestArcsInModify.h"

#include "app/fMain.h"
#include "app/selftest/uSelfTestArea.h"
#include "app/selftest/uSelfTestOffsetArea.h"
#include "app/selftest/uSelfTestSample.h"
#include "edit/uEditTools.h"
#include "model/uGeometry.h"
#include "model/uMapDoc.h"
#include "model/uViewport.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double Pi = std::numbers::pi;

// Circles and arcs beside lines, 500 m beyond the map's corner, for the trim, extend and break
// tools.
class TArcsInModifyArea : TOffsetArea {
public:
    explicit TArcsInModifyArea(TMainForm& form) : TOffsetArea(form, "ívek minta", 500) {}
    void Run();

private:
    // Objects are found by id: an undo replaces them.
    TArcEnt* Arc(int32_t id) const { return dynamic_cast<TArcEnt*>(Doc.FindById(id)); }
    bool IsCircle(int32_t id) const { return Arc(id) && Arc(id)->IsCircle(); }
    struct TArcShape {
        TPt Centre;
        double Radius = 0, Start = 0, Sweep = 0;
    };
    // False for a missing object and for a sweep of practically zero, so a degenerate arc cannot
    // pass a check on its angle.
    bool Geometry(int32_t id, TArcShape& g) const {
        const TArcEnt* a = Arc(id);
        return a && Doc.ArcGeometry(a, g.Centre, g.Radius, g.Start, g.Sweep) && std::fabs(g.Sweep) > 1e-12;
    }
    void SelectOnly(int32_t id) { SelectSample(Form, {Doc.FindById(id)}); }
    size_t Preview() const { return Form.FTools->GuideSegments.size(); }
    int32_t AddArc(int32_t kind, std::initializer_list<TPt> points, double radius, double bulge);
    void BuildSample();
    void CircleAsEdge();
    void TrimCircle();
    void ExtendArc();
    void BreakCircle();
    void BreakArc();

    int32_t L = 0, C1 = 0, C2 = 0, L2 = 0, A1 = 0, L3 = 0, C3 = 0, A2 = 0;
    int32_t PolylinesBefore = 0, ArcsBefore = 0;
};

int32_t TArcsInModifyArea::AddArc(int32_t kind, std::initializer_list<TPt> points, double radius,
                                  double bulge) {
    auto arc = std::make_unique<TArcEnt>(kind);
    arc->Layer = 106;
    // The arc refers to its points by id, so they go into the map first: the centre for a circle,
    // the two ends for an arc.
    for (TPt p : points) arc->Pts.push_back(AddSamplePoint(Doc, At(p.X, p.Y), 6)->Id);
    arc->Radius = radius;
    arc->Bulge = bulge;
    Doc.ApplyLayerDefaults(arc.get());
    return Doc.AddObject(std::move(arc))->Id;
}

void TArcsInModifyArea::BuildSample() {
    auto line = [&](TPt a, TPt b) {
        return AddSampleLineAt(Doc, okPolyline, 13, {At(a.X, a.Y), At(b.X, b.Y)})->Id;
    };
    L = line({0, 0}, {30, 0});
    C1 = AddArc(okCircle, {{15, 0}}, 5, 0);
    C2 = AddArc(okCircle, {{50, 0}}, 5, 0);
    L2 = line({40, 0}, {60, 0});
    // The bulge is the tangent of a quarter of the sweep: tan(π/8) gives 90°, here about (0, 20)
    // with radius 10. The bulge of 1 in A2 gives a half circle.
    A1 = AddArc(okArc, {{10, 20}, {0, 30}}, 0, std::tan(Pi / 8));
    L3 = line({-5, 20}, {-5, 40});
    C3 = AddArc(okCircle, {{80, 0}}, 5, 0);
    A2 = AddArc(okArc, {{95, 0}, {105, 0}}, 0, 1);
    Form.DocChanged(&Form);
    Form.FViewport->ZoomToRect(TBBox{O.X - 10, O.Y - 10, O.X + 110, O.Y + 45}, 20);
    Form.RefreshView(false);
    PolylinesBefore = CountOfKind(Doc, okPolyline);
    ArcsBefore = CountOfKind(Doc, okArc);
}

void TArcsInModifyArea::CircleAsEdge() {
    SelectOnly(C1);
    Form.SelectTool(51);
    Click(15, 0);
    // The circle cuts the line at x = 10 and x = 20; the click at 15 removes the middle and leaves
    // 0 to 10 and 20 to 30, one polyline more.
    Check(CountOfKind(Doc, okPolyline) == PolylinesBefore + 1, "kör vágóél: a vonallánc két részre");
    Check(IsCircle(C1) && Arc(C1)->Pts.size() == 1, "kör vágóél: a kör változatlan");
    Form.MiUndo(&Form);
}

void TArcsInModifyArea::TrimCircle() {
    Form.SelectTool(0);
    SelectOnly(L2);
    Form.SelectTool(51);
    Hover(50, 5);
    Check(Preview() > 2, "kör levágása: előnézet");
    Click(50, 5);
    Check(!IsCircle(C2), "kör levágása: ív lett");
    TArcShape g;
    // The line cuts the circle at 0° and 180°, and the upper half was clicked away. The middle of
    // what remains must lie at 270°, that is at (50, -5).
    const double half = Geometry(C2, g) ? g.Start + 0.5 * g.Sweep : 0;
    const TPt middle{g.Centre.X + g.Radius * std::cos(half), g.Centre.Y + g.Radius * std::sin(half)};
    Check(g.Radius > 0 && PtDist(middle, At(50, -5)) < 1e-6, "kör levágása: az alsó fele maradt");
    Form.MiUndo(&Form);
    Check(IsCircle(C2), "kör levágása visszavonva");
}

void TArcsInModifyArea::ExtendArc() {
    Form.SelectTool(0);
    SelectOnly(L3);
    Form.SelectTool(52);
    Hover(1, 29.9);
    Check(Preview() >= 1, "ív meghosszabbítása: előnézet");
    Click(1, 29.9);
    TArcShape g;
    // The arc ended at 90° and now reaches the line x = -5, where 10·cos is -5: at 120°.
    Check(Geometry(A1, g) && std::fabs(g.Sweep - 2 * Pi / 3) < 1e-6, "ív meghosszabbítása: 120°");
    Form.MiUndo(&Form);
}

void TArcsInModifyArea::BreakCircle() {
    Form.SelectTool(50);
    Click(85, 0);
    Click(80, 5);
    Check(!IsCircle(C3), "kör megszakítása: ív lett");
    TArcShape g;
    // The clicks lie at 0° and 90° of the circle, so a quarter goes and 270° stays.
    Check(Geometry(C3, g) && std::fabs(std::fabs(g.Sweep) - 3 * Pi / 2) < 0.05, "kör megszakítása: 270°");
    Form.MiUndo(&Form);
}

void TArcsInModifyArea::BreakArc() {
    Form.SelectTool(50);
    Click(100, -5);
    // Key 13, Enter, ends the break with a single point: the half circle is split at its middle
    // (100, -5) into two arcs of 90°, and the first keeps the id.
    SimulatedKey(Form, 13, true);
    Check(CountOfKind(Doc, okArc) == ArcsBefore + 1, "ív megszakítása: két ív");
    TArcShape g;
    Check(Geometry(A2, g) && std::fabs(std::fabs(g.Sweep) - Pi / 2) < 0.05,
          "ív megszakítása: az első darab az eredeti");
    Form.MiUndo(&Form);
    Check(CountOfKind(Doc, okArc) == ArcsBefore, "ív megszakítása visszavonva");
}

void TArcsInModifyArea::Run() {
    Step.Restore([this] { Form.ZoomAll(); });
    BuildSample();
    CircleAsEdge();
    TrimCircle();
    ExtendArc();
    BreakCircle();
    BreakArc();
    Form.MiUndo(&Form);
    Check(!Doc.FindById(L), "a minta visszavonva");
}

void ArcsInModify(TMainForm& form) {
    TArcsInModifyArea(form).Run();
}

} // namespace

void InstallArcsInModifySection(std::vector<TSelfTestSection>& rows) {
    SetSectionBody(rows, 71, ArcsInModify);
}
