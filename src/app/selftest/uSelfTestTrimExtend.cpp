/*
 * Drives the trim and extend tools with simulated mouse and key input on a small drawing placed in
 * the active map, and compares the resulting rings with known coordinates. Run draws the sample
 * inside one marked undo step, then three scenarios use it in turn. A scenario undoes its own edit
 * before the next one relies on the same lines. The last undo in Run takes away the sample itself.
 */
#include "app/selftest/uSelfTestTrimExtend.h"

#include "app/fMain.h"
#include "app/selftest/uSelfTestArea.h"
#include "app/selftest/uSelfTestSample.h"
#include "edit/uEditTools.h"
#include "model/uMapDoc.h"

#include <cmath>
#include <fmt/format.h>

namespace {
class TTrimExtendArea : TOffsetInput {
public:
    explicit TTrimExtendArea(TMainForm& form) : TOffsetInput(form, crMapControl, true), FForm(form) {}
    void Run();

private:
    TMapDoc& Doc() const { return *FForm.FActiveMap; }
    // Looks the object up again on each call, so one that undo has removed gives null rather than
    // a stale pointer. An object of another class gives null too.
    TPolyEnt* Line(int32_t id) const { return dynamic_cast<TPolyEnt*>(Doc().FindById(id)); }
    size_t RingSize(int32_t id) const;
    TPtArray Coords(int32_t id) const;
    bool Near(TPt p, double e, double n) const { return PtDist(p, At(e, n)) < 1e-6; }
    double AbsArea(int32_t id) const;
    void Select(std::initializer_list<int32_t> ids);
    int32_t Polylines() const { return CountOfKind(Doc(), okPolyline); }
    int32_t Polygons() const { return CountOfKind(Doc(), okPolygon); }
    int32_t Add(int32_t kind, int32_t layer, std::vector<TPt> vertices) {
        for (TPt& v : vertices) v = At(v.X, v.Y);
        return AddSampleLineAt(Doc(), kind, layer, vertices)->Id;
    }

    void TrimBetweenSelected();
    void TrimPolygon();
    void Extend();

    TMainForm& FForm;
    int32_t FT1 = 0, FT2 = 0, FT3 = 0, FQ = 0, FT4 = 0, FT5 = 0, FT6 = 0;
    int32_t FPolylines = 0, FPolygons = 0;
};

size_t TTrimExtendArea::RingSize(int32_t id) const {
    const TPolyEnt* p = Line(id);
    // A missing object or an empty ring list counts as 0, which none of the size checks below
    // accepts.
    return p && !p->Rings.empty() ? p->Rings[0].size() : 0;
}

TPtArray TTrimExtendArea::Coords(int32_t id) const {
    const TPolyEnt* p = Line(id);
    return p ? Doc().RingCoords(p, 0) : TPtArray();
}

double TTrimExtendArea::AbsArea(int32_t id) const {
    return std::fabs(PolygonArea(Coords(id)));
}

void TTrimExtendArea::Select(std::initializer_list<int32_t> ids) {
    Doc().ClearSelection();
    for (int32_t id : ids)
        if (TMapObject* o = Doc().FindById(id)) o->SetSelected(true);
    FForm.BuildPropertyPanel();
}

void TTrimExtendArea::Run() {
    Check(MenuOfItem(FForm, "mnuToolTrim") == "mnuModify" &&
              MenuOfItem(FForm, "mnuToolExtend") == "mnuModify" &&
              ToolActionName(FForm, 51) == "acToolTrim" && ToolActionName(FForm, 52) == "acToolExtend",
          "menü: Levágás, Meghosszabbítás");
    TMarkedUndoStep area(FForm, "levágás minta");
    area.Restore([this] { FForm.ZoomAll(); });
    Origin = area.Origin();
    FT1 = Add(okPolyline, 13, {{0, 0}, {30, 0}});
    FT2 = Add(okPolyline, 13, {{10, -5}, {10, 5}});
    FT3 = Add(okPolyline, 13, {{20, -5}, {20, 5}});
    FQ = Add(okPolygon, 20, {{40, 0}, {50, 0}, {50, 10}, {40, 10}});
    FT4 = Add(okPolyline, 13, {{45, -5}, {45, 15}});
    FT5 = Add(okPolyline, 13, {{0, 20}, {5, 20}});
    FT6 = Add(okPolyline, 13, {{10, 15}, {10, 25}});
    ZoomSampleView(FForm, At(-5, -10), At(55, 30));
    FPolylines = Polylines();
    FPolygons = Polygons();

    TrimBetweenSelected();
    TrimPolygon();
    Extend();
    FForm.MiUndo(&FForm);
    Check(!Doc().FindById(FT1), "a minta visszavonva");
}

void TTrimExtendArea::TrimBetweenSelected() {
    Select({FT2, FT3});
    FForm.SelectTool(51);
    Hover(15, 0);
    const size_t preview = FForm.FTools->GuideSegments.size();
    Check(preview == 1, fmt::format("levágás: előnézet ({} szakasz)", preview));
    Click(15, 0);
    Check(Polylines() == FPolylines + 1, "levágás: két vonallánc");
    const TPtArray t1 = Coords(FT1);
    Check(t1.size() == 2 && Near(t1[1], 10, 0), "levágás: az eredeti 0..10");
    Check(RingSize(FT2) == 3, "levágás: a vágóél megkapta a metszéspontot");
    Check(Line(FT2) && Line(FT2)->Selected && Line(FT3) && Line(FT3)->Selected,
          "levágás: a vágóélek kijelölve maradnak");
    FForm.MiUndo(&FForm);
    Check(Polylines() == FPolylines, "levágás visszavonva");
}

void TTrimExtendArea::TrimPolygon() {
    FForm.SelectTool(51);
    Key(13);
    Check(Doc().SelectedCount() == 0, "levágás: Enter után új élek (kijelölés törölve)");
    // This Enter goes on without any chosen edge. The click on the side x = 50 must then be cut at
    // the unselected line x = 45, which leaves 5 by 10 = 50 of the square's 100 and gives that
    // line two more points, 2 + 2 = 4.
    Key(13);
    Click(50, 5);
    Check(Polygons() == FPolygons, "poligon levágás: a poligon marad");
    Check(std::fabs(AbsArea(FQ) - 50) < 0.001, "poligon levágás: a bal fél marad");
    Check(RingSize(FT4) == 4, "poligon levágás: a vágóél megkapta a két pontot");
    FForm.MiUndo(&FForm);
    Check(std::fabs(AbsArea(FQ) - 100) < 0.001, "poligon levágás visszavonva");
}

void TTrimExtendArea::Extend() {
    FForm.SelectTool(0);
    Select({FT6});
    FForm.SelectTool(52);
    Hover(4, 20);
    Check(FForm.FTools->GuideSegments.size() == 1, "meghosszabbítás: előnézet");
    // The click is near the line's end at x = 5, which grows along y = 20 to the boundary at x =
    // 10. The point reached is appended, so the line has 3 vertices.
    Click(4, 20);
    const TPtArray t5 = Coords(FT5);
    Check(t5.size() == 3 && Near(t5[2], 10, 20), "meghosszabbítás: új vég a határolón");
    Check(RingSize(FT6) == 3, "meghosszabbítás: a határoló megkapta a pontot");
    FForm.MiUndo(&FForm);

    // Tool 52 is still active. The end at x = 30 points away from the boundary at x = 10, so
    // nothing may change.
    Click(28, 0);
    Check(RingSize(FT1) == 2, "meghosszabbítás: elérhetetlen határoló");
    Check(RingSize(FT6) == 2, "meghosszabbítás visszavonva");
}
} // namespace

void InstallTrimExtendSection(std::vector<TSelfTestSection>& rows) {
    SetSectionBody(rows, 69, [](TMainForm& form) { TTrimExtendArea(form).Run(); });
}
