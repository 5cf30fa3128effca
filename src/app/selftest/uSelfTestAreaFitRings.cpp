/*
 * Two self-test sections for the live main window, one fitting polygons to a given area and one
 * adding and removing inner rings. Each builds its own polygons under a marked undo step, drives
 * the edit tools with simulated clicks and keys, and compares the document, prompt and undo
 * captions with values known in advance. Dialog answers are written into the form's self-test
 * fields before the key or click that opens the dialog, so that order matters. Each section undoes
 * its own steps, the marker last; after a failure midway the guard's clean-up does it instead.
 */
#include "app/selftest/uSelfTestAreaFitRings.h"

#include "app/fMain.h"
#include "app/selftest/uSelfTestArea.h"
#include "app/selftest/uSelfTestSample.h"
#include "construct/fPolyOrtho.h"
#include "edit/uEditTools.h"
#include "model/uMapDoc.h"
#include "model/uText.h"
#include "ui/uDialogs.h"

#include <QAction>

#include <cmath>
#include <fmt/format.h>
#include <initializer_list>

namespace {

constexpr int32_t Parcels = 20;
constexpr int32_t EnterKey = 13, EscKey = 27;

// A section under the marked undo step "önteszt: " + name (pushed here, snapping off), its samples
// 500 m beyond the map's corner; clicks, right clicks and keys go to the edit tools. The dialog and
// choice answers go back to rest whatever the section's outcome.
class TFitRingArea {
public:
    TFitRingArea(TMainForm& form, const std::string& name)
        : Form(form), Step(form, name), Doc(Step.Doc()), Input(form, crTools, false),
          L(Doc.VertexLayerFor(Parcels)) {
        Input.Origin = Step.Origin(500);
        // Runs from the clean-up of Step, when the members declared after it are already gone, so
        // it captures the form and not this object.
        Step.Restore([&form] {
            form.FSelfTestAreaFitResult = mrCancel;
            form.FSelfTestAreaFitTexts.clear();
            form.FSelfTestAreaFitTotal.clear();
            form.FSelfTestAreaFitResetCheck = false;
            form.FSelfTestChoice = 0;
        });
    }
    TPt At(double e, double n) const { return Input.At(e, n); }
    void Click(TPt p) const { SimulatedClick(Form, p); }
    void RightClick(TPt p) const {
        // The whole gesture stays on one pixel, computed before the tool sees any event.
        const QPoint at = SelfTestPixel(Form, p);
        Form.FTools->MouseMove(0, at.x(), at.y());
        Form.FTools->MouseDown(1, 0, at.x(), at.y());
        Form.FTools->MouseUp(1, 0, at.x(), at.y());
    }
    void Key(int32_t key) const { Input.Key(key); }
    int32_t AddPoint(double e, double n) {
        TMapPoint* p = AddSamplePoint(Doc, At(e, n), L);
        Doc.AfterObjectChanged(p, false);
        return p->Id;
    }
    int32_t AddPolygon(const TIdArray& ring) {
        TPolyEnt* poly = AddSampleLine(Doc, okPolygon, Parcels, ring);
        Doc.AfterObjectChanged(poly, false);
        return poly->Id;
    }
    // Looked up afresh on each call, since an undo replaces the object. Don't keep the reference
    // across an undo; an id that is gone or is no polygon fails the section.
    TPolyEnt& Polygon(int32_t id) const {
        auto* poly = dynamic_cast<TPolyEnt*>(Doc.FindById(id));
        if (!poly) Fail(fmt::format("a(z) {} azonosítójú poligon eltűnt", id));
        return *poly;
    }
    // Returns a copy of the coordinates, so a value taken before an edit can be compared with the
    // point after it.
    TPt PointAt(int32_t id) const {
        const TMapPoint* p = Doc.FindPointById(id);
        if (!p) Fail(fmt::format("a(z) {} azonosítójú pont eltűnt", id));
        return {p->X, p->Y};
    }
    // Ids, not objects: an undo rebuilds the objects under the same ids.
    void Select(std::initializer_list<int32_t> ids) {
        // Clearing first makes an empty list mean "select nothing".
        Doc.ClearSelection();
        for (int32_t id : ids) Polygon(id).SetSelected(true);
        Form.SelectionChanged(nullptr);
    }
    int32_t Count() const { return static_cast<int32_t>(Doc.Objects.size()); }
    int32_t Rings(int32_t id) const { return static_cast<int32_t>(Polygon(id).Rings.size()); }
    double Area(int32_t id) const { return Doc.ObjectArea(&Polygon(id)); }
    void Undo() { Form.MiUndo(nullptr); }

    TMainForm& Form;
    // Declaration order is initialisation order: Doc refers to the map held by Step, and L is
    // computed from Doc, so Step has to stay ahead of both.
    TMarkedUndoStep Step;
    TMapDoc& Doc;
    TOffsetInput Input;
    const int32_t L;
};

// The tolerance applies to each axis separately, so the diagonal distance may be somewhat larger.
bool Near(TPt a, TPt b, double tolerance) {
    return std::fabs(a.X - b.X) <= tolerance && std::fabs(a.Y - b.Y) <= tolerance;
}

std::string UndoCaptionOfActive(const TMainForm& form) {
    return form.FActiveMap ? form.FActiveMap->UndoCaption() : std::string();
}

// ---- 53

void AreaFitting(TMainForm& form) {
    if (MenuOfItem(form, "mnuToolAreaFit") != "mnuArea" || ToolActionName(form, 36) != "acToolAreaFit")
        Fail("területre állás: menü / action");
    // Read before the marker is pushed; the section ends by comparing the top of the undo stack
    // with it.
    const std::string u = UndoCaptionOfActive(form);
    TFitRingArea s(form, "területre állás");
    TMapDoc& doc = s.Doc;
    // Two rectangles sharing the side r1-r2: a is 40 x 20 = 800, c is 30 x 20 = 600. Moving r2
    // therefore changes both.
    const int32_t r0 = s.AddPoint(0, 0), r1 = s.AddPoint(40, 0), r2 = s.AddPoint(40, 20),
                  r3 = s.AddPoint(0, 20), r4 = s.AddPoint(70, 0), r5 = s.AddPoint(70, 20);
    const int32_t a = s.AddPolygon({r0, r1, r2, r3}), c = s.AddPolygon({r1, r4, r5, r2});
    form.DocChanged(nullptr);
    // Clicks are converted to pixels, so the view has to be set before the first of them.
    SetSelfTestView(form, s.At(35, 10), 500);
    s.Select({});
    const TPt p0 = s.PointAt(r0), p1 = s.PointAt(r1);

    ExecuteAction(form, "acToolAreaFit");
    if (form.FTools->Tool != 36 || !Contains(PromptText(form), "Enter / jobb gomb"))
        Fail("eszköz: " + PromptText(form));

    s.Select({a});
    form.FSelfTestAreaFitResult = mrPickFixedPoints;
    s.Key(EnterKey);
    if (!form.FTools->FixedPointPicking()) Fail("nem mozdítható pontok: nem indult el");
    s.Click(p0);
    s.Click(p1);
    if (form.FTools->FixedPointMarks.size() != 2)
        Fail(fmt::format("nem mozdítható pontok: {}", form.FTools->FixedPointMarks.size()));

    form.FSelfTestAreaFitTexts = {"900"};
    form.FSelfTestAreaFitResult = mrOK;
    // The right click, clear of both polygons, ends the picking and brings the dialog's next
    // answer: 900 and OK.
    s.RightClick(p1 + TPt{50, 0});
    form.FSelfTestAreaFitTexts.clear();

    if (doc.UndoCaption() != "Területre állás") Fail("nincs visszavonási lépés");
    if (std::fabs(s.Area(a) - 900) > 1e-6) Fail(fmt::format("terület: {:.6f}", s.Area(a)));
    if (!Near(s.PointAt(r0), p0, 1e-12) || !Near(s.PointAt(r1), p1, 1e-12))
        Fail("a rögzített pontok elmozdultak");
    // With the 40 m base fixed, 900 / 40 = 22.5, so the upper side moves from 20 to 22.5.
    if (!Near(s.PointAt(r2), s.At(40, 22.5), 1e-6) || !Near(s.PointAt(r3), s.At(0, 22.5), 1e-6))
        Fail("a felső oldal nem 2,5 m-rel tolódott");
    // Index 3 of c's ring is r2, the shared corner that has just moved.
    const TPtArray neighbour = doc.RingCoords(&s.Polygon(c), 0);
    if (neighbour.size() < 4 || !Near(neighbour[3], s.PointAt(r2), 1e-12)) Fail("a szomszéd nem követte");
    if (doc.SelectedCount() != 0 || !form.FTools->FixedPointMarks.empty() || form.FTools->Tool != 36)
        Fail("végrehajtás után: kijelölés / pontok / eszköz");

    // Measured after the first fit: a is 900 and c is 30 x (20 + 22.5) / 2 = 637.5. A total of
    // 1691.25 has to be shared in proportion, giving 990 and 701.25.
    const double a1 = s.Area(a), a2 = s.Area(c);
    s.Select({a, c});
    form.FSelfTestAreaFitTotal = FormatFloatInv((a1 + a2) * 1.1, 6);
    form.FSelfTestAreaFitResult = mrOK;
    s.Key(EnterKey);
    form.FSelfTestAreaFitTotal.clear();
    if (doc.UndoCaption() != "Területre állás") Fail("összterület: nincs visszavonási lépés");
    if (std::fabs(s.Area(a) - a1 * 1.1) > 1e-4 || std::fabs(s.Area(c) - a2 * 1.1) > 1e-4)
        Fail(fmt::format("összterület: {:.4f}, {:.4f} (várt: {:.4f}, {:.4f})", s.Area(a), s.Area(c), a1 * 1.1,
                         a2 * 1.1));

    // Takes back the total fit only; the first fit stays on top, hence the same caption is
    // expected after the cancel.
    s.Undo();
    s.Select({a, c});
    form.FSelfTestAreaFitTotal = "2000";
    form.FSelfTestAreaFitResetCheck = true;
    form.FSelfTestAreaFitResult = mrCancel;
    // Only log lines added from here on are searched for "HIBA", so earlier entries can't fail
    // this step.
    const size_t k = form.FSelfTestLog.size();
    s.Key(EnterKey);
    form.FSelfTestAreaFitTotal.clear();
    form.FSelfTestAreaFitResetCheck = false;
    for (size_t i = k; i < form.FSelfTestLog.size(); ++i)
        if (form.FSelfTestLog[i].rfind("HIBA", 0) == 0) Fail(form.FSelfTestLog[i]);
    const QAction* select = form.Action("acToolSelect");
    if (form.FTools->Tool != 0 || !select || !select->isChecked()) Fail("Mégse után az eszköz aktív maradt");
    if (doc.UndoCaption() != "Területre állás") Fail("Mégse után változott");

    s.Select({});
    // One undo must uncover the marker; a step left behind by the cancelled dialog would still
    // cover it.
    s.Undo();
    if (doc.UndoCaption() != "önteszt: területre állás") Fail("visszavonás");
    s.Undo();
    if (doc.UndoCaption() != u) Fail("visszavonás után");
    form.ZoomAll();
}

// ---- 54

void InnerRings(TMainForm& form) {
    if (MenuOfItem(form, "mnuToolAddHole") != "mnuVector" ||
        MenuOfItem(form, "mnuToolRemoveHole") != "mnuVector" || ToolActionName(form, 37) != "acToolAddHole" ||
        ToolActionName(form, 38) != "acToolRemoveHole")
        Fail("belső gyűrű: menü / action");
    const std::string u = UndoCaptionOfActive(form);
    // Read before the marked step is created, because that switches snapping off.
    const bool snapOn = form.FTools->SnapOn;
    TFitRingArea s(form, "belső gyűrű");
    TMapDoc& doc = s.Doc;
    // Both polygons use the same four points and cover each other exactly, so a ring drawn inside
    // lies in both.
    const TIdArray corners = {s.AddPoint(0, 0), s.AddPoint(0, 100), s.AddPoint(100, 100), s.AddPoint(100, 0)};
    const int32_t a = s.AddPolygon(corners), d = s.AddPolygon(corners);
    form.DocChanged(nullptr);
    SetSelfTestView(form, s.At(50, 50), 1000);
    s.Select({});
    const TPt hole[] = {s.At(40, 40), s.At(60, 40), s.At(60, 60), s.At(40, 60)};

    ExecuteAction(form, "acToolAddHole");
    if (form.FTools->Tool != 37 || !Contains(PromptText(form), "Belső gyűrű hozzáadása"))
        Fail("eszköz: " + PromptText(form));

    for (TPt p : hole) s.Click(p);
    form.FSelfTestChoice = -1;
    const int32_t n = s.Count();
    s.Key(EnterKey);
    if (doc.UndoCaption() != "Belső gyűrű hozzáadása") Fail("nincs visszavonási lépés");
    if (s.Rings(a) != 2 || s.Rings(d) != 2) Fail("Mindegyik: a gyűrű nem került mindkét poligonba");
    // Four new points for two rings: the polygons share them instead of each getting its own set.
    if (s.Count() - n != 4) Fail(fmt::format("új pontok: {}", s.Count() - n));
    // The emptiness tests come first because the comparison reads element 0 of both rings.
    if (s.Polygon(a).Rings[1].empty() || s.Polygon(d).Rings[1].empty() ||
        s.Polygon(a).Rings[1][0] != s.Polygon(d).Rings[1][0])
        Fail("a két gyűrű pontjai nem közösek");

    const TPtArray ring = doc.RingCoords(&s.Polygon(a), 1);
    const double h = std::fabs(PolygonArea(ring));
    // The hole is nominally 20 x 20 = 400, but its corners were clicked at whole pixels, hence the
    // tolerance of 5. The polygon's area is then held tightly to 10000 minus the hole as measured.
    if (std::fabs(h - 400) > 5 || std::fabs(s.Area(a) - (10000 - h)) > 1e-6 || IsClockwise(ring))
        Fail(fmt::format("terület: {:.3f}, lyuk: {:.3f}", s.Area(a), h));
    if (form.FTools->IsBusy()) Fail("a rajzolás nem ért véget");

    // Removes the ring from both polygons, so the next drawing starts with one ring in each.
    s.Undo();
    s.Select({d});
    form.FSelfTestChoice = -2;
    for (TPt p : hole) s.Click(p);
    s.RightClick(hole[3]);
    if (s.Rings(a) != 1 || s.Rings(d) != 2) Fail("kijelölt poligon: rossz poligonba került");

    const int32_t m = s.Count();
    const std::string u2 = doc.UndoCaption();
    s.Select({});
    // The corner at 110 lies outside the 100 m square, so the ring must be refused: no new object
    // or undo step, and the tool still holds the clicked vertices.
    for (TPt p : {s.At(80, 10), s.At(110, 10), s.At(80, 30)}) s.Click(p);
    s.Key(EnterKey);
    if (s.Count() != m || doc.UndoCaption() != u2 || !form.FTools->IsBusy() ||
        !Contains(PromptText(form), "nincs"))
        Fail("hibás gyűrű: " + PromptText(form));
    s.Key(EscKey);
    if (form.FTools->IsBusy()) Fail("Esc: a töréspontok megmaradtak");

    ExecuteAction(form, "acToolRemoveHole");
    if (form.FTools->Tool != 38) Fail("eltávolítás: eszköz");
    s.Click(s.At(50, 50));
    if (doc.UndoCaption() != "Belső gyűrű eltávolítása") Fail("eltávolítás: nincs visszavonási lépés");
    if (s.Rings(d) != 1) Fail("eltávolítás: a gyűrű maradt");
    // No other polygon uses the ring's four points, so they must go with it.
    if (s.Count() != m - 4) Fail(fmt::format("eltávolítás: törölt pontok {}", m - s.Count()));
    s.Click(s.At(10, 10));
    if (doc.UndoCaption() != "Belső gyűrű eltávolítása") Fail("lyukon kívül: változás");

    form.FSelfTestChoice = 0;
    form.FTools->SnapOn = snapOn;
    form.SelectTool(0);
    s.Select({});
    // Two undos take back the removal and the second addition. Had the click outside the hole
    // pushed a step, the marker would not be on top now.
    s.Undo();
    s.Undo();
    if (doc.UndoCaption() != "önteszt: belső gyűrű") Fail("visszavonás: " + doc.UndoCaption());
    s.Undo();
    if (doc.UndoCaption() != u) Fail("visszavonás után");
    form.ZoomAll();
}

} // namespace

// Only binds the bodies to their section numbers; neither section runs here.
void InstallAreaFitRingsSections(std::vector<TSelfTestSection>& rows) {
    SetSectionBody(rows, 53, AreaFitting);
    SetSectionBody(rows, 54, InnerRings);
}
