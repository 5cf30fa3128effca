/*
 * Runs the chamfer and fillet tools on objects drawn for the purpose, then deletes and undoes
 * them, as the body of section 70. After a menu check, one TFilletChamferArea builds its sample,
 * chamfers, fillets and deletes in that fixed order. Each step relies on what the one before left:
 * chamfers are undone at once, the answered number carries over to the fillet, and the fillet
 * stays until the deletion has been tested. The saved ids and the arc count are the state they
 * share.
 */
#include "app/selftest/uSelfTestFilletChamfer.h"

#include "app/fMain.h"
#include "app/selftest/uSelfTestArea.h"
#include "app/selftest/uSelfTestOffsetArea.h"
#include "app/selftest/uSelfTestSample.h"
#include "edit/uEditTools.h"
#include "model/uGeometry.h"
#include "model/uMapDoc.h"
#include "model/uViewport.h"

#include <cmath>

namespace {

// Two lines that would meet at a corner, a square, and the same two lines on a layer that takes
// arcs; all 400 m beyond the map's corner.
class TFilletChamferArea : TOffsetArea {
public:
    explicit TFilletChamferArea(TMainForm& form) : TOffsetArea(form, "lekerekítés minta", 400) {}
    void Run();

private:
    // Objects are found by id: an undo replaces them.
    TPolyEnt* Line(int32_t id) const { return dynamic_cast<TPolyEnt*>(Doc.FindById(id)); }
    // A missing object or one without rings counts as size 0, so the checks can call this without
    // testing for null.
    size_t RingSize(int32_t id) const {
        const TPolyEnt* l = Line(id);
        return l && !l->Rings.empty() ? l->Rings[0].size() : 0;
    }
    // A missing object or index gives NaN coordinates. Any distance to them compares false, so a
    // tolerance check fails instead of passing by chance.
    TPt RingPoint(int32_t id, size_t i) const {
        const TPolyEnt* l = Line(id);
        const TPtArray c = l ? Doc.RingCoords(l, 0) : TPtArray{};
        return i < c.size() ? c[i] : TPt{NAN, NAN};
    }
    int32_t Arcs() const { return CountOfKind(Doc, okArc); }
    // Counts everything created since BuildSample started, including points and arcs the tools
    // add, because new objects take ids from FirstId up.
    int32_t SampleObjects() const {
        int32_t n = 0;
        for (const auto& o : Doc.Objects)
            if (o->Id >= FirstId) ++n;
        return n;
    }
    void BuildSample();
    void Chamfer();
    void Fillet();
    void Delete();

    int32_t FirstId = 0, F1 = 0, F2 = 0, R = 0, F3 = 0, F4 = 0, ArcsBefore = 0;
};

void TFilletChamferArea::BuildSample() {
    // Has to be read before the first line is added, as it marks where the sample's ids begin.
    FirstId = Doc.NextId;
    auto line = [&](int32_t kind, int32_t layer, std::vector<TPt> offsets) {
        for (TPt& p : offsets) p = At(p.X, p.Y);
        return AddSampleLineAt(Doc, kind, layer, offsets)->Id;
    };
    // The two lines stop short of each other; extended, they meet at (15, 0). F3 and F4 repeat the
    // shape 20 m higher, with their corner at (15, 20).
    F1 = line(okPolyline, 13, {{0, 0}, {10, 0}});
    F2 = line(okPolyline, 13, {{15, 5}, {15, 10}});
    R = line(okPolygon, 20, {{30, 0}, {40, 0}, {40, 10}, {30, 10}});
    F3 = line(okPolyline, 106, {{0, 20}, {10, 20}});
    F4 = line(okPolyline, 106, {{15, 25}, {15, 30}});
    Form.DocChanged(&Form);
    Form.FViewport->ZoomToRect(TBBox{O.X - 5, O.Y - 5, O.X + 45, O.Y + 35}, 20);
    Form.RefreshView(false);
    // Taken after the sample is built and before any fillet, so the later checks compare against
    // the map's own arcs.
    ArcsBefore = Arcs();
}

void TFilletChamferArea::Chamfer() {
    Form.FSelfTestNumberOk = true;
    Form.SelectTool(54);
    Click(5, 0);
    Hover(15, 8);
    Check(Form.FTools->GuideSegments.size() == 1, "letörés: előnézet");
    // The distance must be set before the second click. With 2 along each line, F1 runs on to (13,
    // 0) and then to (15, 2), giving three vertices, the last of which is also the first of F2.
    Form.FSelfTestNumber = 2;
    Click(15, 8);
    Check(RingSize(F1) == 3, "letörés: az első vonal a letörő szakasszal");
    Check(RingSize(F2) > 0 && Line(F1)->Rings[0][2] == Line(F2)->Rings[0][0], "letörés: közös pont");
    // F1 must be back at two vertices here, since the fillet test uses the same pair and expects
    // exactly that.
    Form.MiUndo(&Form);
    Check(RingSize(F1) == 2, "letörés visszavonva");

    Click(35, 0);
    Click(40, 5);
    Check(RingSize(R) == 5, "letörés: poligon sarka");
    // The square of 100 loses a corner triangle of 2 x 2 / 2 = 2, leaving 98. The absolute value
    // makes the ring's direction irrelevant.
    Check(std::fabs(std::fabs(PolygonArea(Doc.RingCoords(Line(R), 0))) - 98) < 1e-6,
          "letörés: poligon területe");
    Form.MiUndo(&Form);
}

void TFilletChamferArea::Fillet() {
    // The radius is still the 2 set in Chamfer. The first pair lies on a layer that takes no arcs,
    // so both arc count and vertices must stay as they were.
    Form.SelectTool(53);
    Click(5, 0);
    Click(15, 8);
    Check(Arcs() == ArcsBefore && RingSize(F1) == 2, "lekerekítés: ívet nem fogadó réteg");

    // Answers the number prompt with a cancel; the same two clicks are repeated below with it
    // accepted.
    Form.FSelfTestNumberOk = false;
    Click(5, 20);
    Click(15, 28);
    Check(Arcs() == ArcsBefore, "lekerekítés: Mégse");

    Form.FSelfTestNumberOk = true;
    Click(5, 20);
    Click(15, 28);
    Check(Arcs() == ArcsBefore + 1, "lekerekítés: ív");
    // At a right angle the tangent points lie one radius from the corner (15, 20): 2 to the left
    // gives (13, 20), 2 up gives (15, 22).
    Check(PtDist(RingPoint(F3, 1), At(13, 20)) < 1e-6, "lekerekítés: érintési pont");
    Check(PtDist(RingPoint(F4, 0), At(15, 22)) < 1e-6, "lekerekítés: második érintési pont");
}

void TFilletChamferArea::Delete() {
    Doc.ClearSelection();
    int32_t selected = 0;
    for (const auto& o : Doc.Objects)
        if (o->Id >= FirstId) {
            o->SetSelected(true);
            ++selected;
        }
    const size_t count = Doc.Objects.size();
    TEditTools& tools = *Form.FTools;
    // While a direction is being measured, DeleteSelected must leave the document alone. The same
    // call after the measurement ends has to delete.
    tools.BeginDirectionMeasure(false, true);
    tools.DeleteSelected("Törlés");
    tools.EndDirectionMeasure(false);
    Check(Doc.Objects.size() == count, "mérés közben nincs törlés");

    tools.DeleteSelected("Törlés");
    Check(SampleObjects() == 0, "mindent kijelölve törlés ívvel: maradt objektum");
    // Comparing with count minus selected shows that nothing outside the sample went along with
    // it.
    Check(Arcs() == ArcsBefore && Doc.Objects.size() == count - static_cast<size_t>(selected),
          "mindent kijelölve törlés ívvel");
    Form.MiUndo(&Form);
    Check(SampleObjects() == selected && Doc.Objects.size() == count && Arcs() == ArcsBefore + 1,
          "a törlés visszavonva");
}

void TFilletChamferArea::Run() {
    Step.Restore([this] { Form.ZoomAll(); });
    BuildSample();
    Chamfer();
    Fillet();
    Delete();
    // The first undo takes back the fillet and the second the whole sample, which therefore has to
    // form a single undo step.
    Form.MiUndo(&Form);
    Check(Arcs() == ArcsBefore, "lekerekítés visszavonva");
    Form.MiUndo(&Form);
    Check(!Doc.FindById(F1), "a minta visszavonva");
}

void FilletAndChamfer(TMainForm& form) {
    if (MenuOfItem(form, "mnuToolFillet") != "mnuModify" ||
        MenuOfItem(form, "mnuToolChamfer") != "mnuModify" || ToolActionName(form, 53) != "acToolFillet" ||
        ToolActionName(form, 54) != "acToolChamfer")
        Fail("menü: Lekerekítés, Letörés");
    TFilletChamferArea(form).Run();
}

} // namespace

void InstallFilletChamferSection(std::vector<TSelfTestSection>& rows) {
    SetSectionBody(rows, 70, FilletAndChamfer);
}
