/*
 * Two self-test section bodies check point construction by offsets from a baseline and the
 * division of edges. They fill in the dialogs' fields directly, call the main window's commands
 * and compare points, rings, layers and panel rows with known values. The shared helpers read a
 * polygon's ring size, perimeter and first side. Sub-checks run in a fixed order on one marked
 * undo step and undo their own edits, so the next one finds the same object counts; some also rely
 * on the active layer left by the one before.
 */
#include "app/selftest/uSelfTestOrthoDivide.h"

#include "app/fMain.h"
#include "app/selftest/uSelfTestArea.h"
#include "app/selftest/uSelfTestSample.h"
#include "construct/fDivide.h"
#include "construct/fOrtho.h"
#include "construct/uBaseline.h"
#include "edit/uEditTools.h"
#include "model/uMapDoc.h"
#include "model/uTemplate.h"
#include "model/uText.h"
#include "model/uViewport.h"
#include "platform/uAppSettings.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <fmt/format.h>
#include <fmt/printf.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

// Null both for an unknown id and for an object that is not a polygon.
TPolyEnt* PolyById(const TMapDoc& doc, int32_t id) {
    return dynamic_cast<TPolyEnt*>(doc.FindById(id));
}

// Zero for null or for a polygon without rings, so a lost polygon shows up as a wrong count and
// not as a crash.
size_t RingSize(const TPolyEnt* poly) {
    return poly && !poly->Rings.empty() ? poly->Rings[0].size() : 0;
}

// The ring comes without a repeated first point, so the length is asked for as closed; otherwise
// the last side would be missing.
double Perimeter(const TMapDoc& doc, const TPolyEnt& poly) {
    return PolylineLength(OpenRingCoords(doc, poly), true);
}

// The baseline on the first segment of ring 0. Reversed, it starts from the segment's second
// vertex, which decides from which end distances are measured.
TBaseline SideOf(const TMapDoc& doc, TPolyEnt* poly, bool reversed) {
    TBaseline b;
    RingSegmentAt(doc, b, poly, 0, 0, reversed);
    return b;
}

// ---- section 23

bool NearPt(TPt p, TPt q, double tol) {
    // The tolerance holds for each axis separately, so it is a square around q, not a circle.
    return std::fabs(p.X - q.X) <= tol && std::fabs(p.Y - q.Y) <= tol;
}

// The point at share t of the way: 0 gives a, 1 gives b, and 0.25 from (0, 0) to (8, 4) gives (2,
// 1).
TPt Lerp(TPt a, TPt b, double t) {
    return {a.X + t * (b.X - a.X), a.Y + t * (b.Y - a.Y)};
}

// Column col of the grid's data row row (the header is not a row), the row appended when missing.
void SetCell(QTableWidget* grid, int col, int row, const std::string& text) {
    while (grid->rowCount() <= row) grid->insertRow(grid->rowCount());
    // A cell has no item until one is set. A new item passes to the grid, which deletes it.
    if (QTableWidgetItem* item = grid->item(row, col))
        item->setText(QString::fromStdString(text));
    else
        grid->setItem(row, col, new QTableWidgetItem(QString::fromStdString(text)));
}

// Looks at the parent menus of some items, and at the check marks of the tool actions while tool
// 12 is active.
void CheckConstructionMenus(TMainForm& form) {
    const bool placed =
        MenuOfItem(form, "mnuToolPoint") == "mnuDraw" && MenuOfItem(form, "mnuOrtho") == "mnuDraw" &&
        MenuOfItem(form, "mnuToolText") == "mnuTextMenu" &&
        MenuOfItem(form, "mnuToolSymbol") == "mnuSymbolMenu" &&
        MenuOfItem(form, "mnuToolMove") == "mnuModify" && MenuOfItem(form, "mnuFormatText") == "mnuTextMenu";
    Check(placed, "főmenük: a menüpontok nem a helyükön vannak");
    form.SelectTool(12);
    const QAction* ortho = form.Action("acOrtho");
    const QAction* select = form.Action("acToolSelect");
    const bool radio = ortho && ortho->isChecked() && select && !select->isChecked();
    // The tool goes back before the result is judged, so a failure does not leave tool 12 active.
    form.SelectTool(0);
    Check(radio, "ortogonális action állapota");
}

// Works on a baseline of length 10 running north from (1000, 2000), where the expected points can
// be worked out by hand; then tests the preview, a faulty row and the Tab key.
void CheckOrthoDialog(TMainForm& form) {
    auto dialog = std::make_unique<TOrthoForm>();
    TOrthoForm& d = *dialog;
    // The direction decides the signs: with the line going north, a positive offset lies to the
    // west, on its left. Hence 4 along and 3 across give (997, 2004).
    d.Setup({1000, 2000}, {1000, 2010}, "A", "B", nullptr);
    SetCell(d.Grid, 0, 0, "O1");
    SetCell(d.Grid, 1, 0, "4");
    SetCell(d.Grid, 2, 0, "3");
    SetCell(d.Grid, 1, 1, "10");
    // Typed with a decimal comma, which must be accepted; being negative, it lands on the right:
    // (1002.5, 2010).
    SetCell(d.Grid, 2, 1, "-2,5");
    d.Recalc();
    Check(d.Rows.size() == 2 && d.BadRows == 0, "ortogonális: sorok");
    const TOrthoRow& first = d.Rows[0];
    Check(first.Number == "O1" && NearPt(first.Pt, {997, 2004}, 1e-9),
          "ortogonális: pont " + FormatDecimal(first.Pt.X) + " " + FormatDecimal(first.Pt.Y));
    Check(NearPt(d.Rows[1].Pt, {1002.5, 2010}, 1e-9), "ortogonális: jobb oldali pont");
    Check(NearPt(d.Rows[0].Foot, {1000, 2004}, 1e-9), "ortogonális: vetítési talppont");

    // The line was measured as 10.05 but is 10 long, so distances along it shrink by 10 / 10.05:
    // 10 becomes 9.95025, giving Y = 2009.95025. The offset across must stay 2.5.
    d.edEndLength->setText("10.05");
    d.Recalc();
    Check(std::fabs(d.Rows[1].Pt.Y - 2009.9502487562188) <= 1e-9, "ortogonális: végméret");
    Check(std::fabs(d.Rows[1].Pt.X - 1002.5) <= 1e-9, "ortogonális: végméret az ordinátát is szorozta");

    // Appends a third row with an empty cell, which the preview has to bear; the emptied end
    // length switches the scaling off again.
    SetCell(d.Grid, 1, 2, "");
    d.edEndLength->setText("");
    d.Recalc();
    form.OrthoPreview(d);
    const TEditTools& tools = *form.FTools;
    const auto& segs = tools.GuideSegments;
    // The second label must have text although the second row was given no number.
    Check(segs.size() == 4 && !segs[0].Dashed && segs[1].Dashed && segs[3].Thin && tools.GuideArrowOn &&
              tools.GuideLabels.size() >= 2 && tools.GuideLabels[0] == "O1" && !tools.GuideLabels[1].empty(),
          "ortogonális: előnézet");

    form.RefreshView(false);
    form.FTools->ClearInput();
    SetCell(d.Grid, 1, 2, "x");
    d.Recalc();
    // A distance that is not a number makes its row bad, and one bad row is enough to block OK.
    Check(d.BadRows == 1 && !d.btnOK->isEnabled(), "ortogonális: hibás sor");

    QTableWidget* g = d.Grid;
    // A negative row leaves the current cell where the last key put it, so a step back can be
    // tested from there. Shift+Tab arrives as its own key code in Qt.
    const auto tab = [&](int row, int col, bool shift) {
        if (row >= 0) g->setCurrentCell(row, col);
        d.GridKeyDown(shift ? Qt::Key_Backtab : Qt::Key_Tab, shift);
    };
    const auto at = [g](int row, int col) { return g->currentRow() == row && g->currentColumn() == col; };
    tab(0, 0, false);
    Check(at(0, 1), "Tab: nem jobbra lépett");
    tab(0, 2, false);
    Check(at(1, 0), "Tab: az utolsó oszlopból nem a következő sorba lépett");
    // Goes on from (1, 0), where the previous Tab ended; going back must wrap to the last column
    // of the row above.
    tab(-1, 0, true);
    Check(at(0, 2), "Shift+Tab");
    // With r rows the last index is r - 1; Tab from its last column must add one row and move to
    // index r.
    const int r = g->rowCount();
    tab(r - 1, 2, false);
    Check(g->rowCount() == r + 1 && g->currentRow() == r, "Tab: az utolsó sorban nem lett új sor");
}

// A click near an edge must return its ends with the nearer one first, as that becomes the start
// of the baseline.
void CheckPicking(TMainForm& form, const TPtArray& c) {
    SetSelfTestView(form, c[0], 200);
    TEditTools& tools = *form.FTools;
    const auto pick = [&](double t, TPt& a, TPt& b) {
        const QPoint px = SelfTestPixel(form, Lerp(c[0], c[1], t));
        return tools.SegmentNear(px.x(), px.y(), a, b);
    };
    TPt a, b;
    // At a quarter of the edge c[0] is nearer and must come first; at three quarters the order
    // turns round.
    Check(pick(0.25, a, b), "szakasz választás: nincs találat");
    Check(NearPt(a, c[0], 1e-6) && NearPt(b, c[1], 1e-6),
          "szakasz választás: nem a közelebbi vég a kezdőpont");
    Check(pick(0.75, a, b) && NearPt(a, c[1], 1e-6), "szakasz választás: fordított irány");
    const QPoint px = SelfTestPixel(form, c[0]);
    TMapDoc* owner = nullptr;
    // Only the hit is tested here, on the corner itself; the owner is a required output.
    Check(tools.BaselinePointAt(form.FViewport->ScreenToMap(px.x(), px.y()), owner) != nullptr,
          "pont választás");
}

void SaveParcelOrthoPicture(TMainForm& form, const TPtArray& c) {
    auto dialog = std::make_unique<TOrthoForm>();
    TOrthoForm& d = *dialog;
    d.Setup(c[0], c[1], "A", "B", nullptr);
    // Four units past the far end: an edge of 25.5 gives 29.5. The string must live as long as the
    // table below, which keeps a pointer to its text.
    const std::string beyond = FormatFloatInv(PtDist(c[0], c[1]) + 4, 2);
    // Points on both sides of the line, one before its start (-3) and one beyond its end.
    const char* const rows[][3] = {
        {"901", "3", "4"}, {"", "6", "-2"}, {"", "-3", "2"}, {"", beyond.c_str(), "-3"}};
    for (int r = 0; r < 4; ++r)
        for (int col = 0; col < 3; ++col) SetCell(d.Grid, col, r, rows[r][col]);
    d.Recalc();
    form.OrthoPreview(d);
    SaveOverlayPicture(form, "ortho.png");
    form.FTools->ClearInput();
}

// 5000 units away on both axes there is no point to pick, so the tool must answer with a prompt.
void CheckEmptyPlaceClick(TMainForm& form, TPt c0) {
    form.SelectTool(12);
    SimulatedClick(form, {c0.X + 5000, c0.Y + 5000});
    // The prompt is read before the tool changes, since it belongs to tool 12; the check comes
    // after, so the tool is reset in either case.
    const bool warned = PromptText(form).find("meglévő pont") != std::string::npos;
    form.SelectTool(0);
    Check(warned, "üres helyre kattintás: nincs figyelmeztetés");
}

// New points go to the active layer if it is a point layer, otherwise to its vertex layer; an
// active layer without one takes them itself.
void CheckNewPointLayer(TMainForm& form, TMapDoc& doc) {
    TLayerDef* any = doc.Template->LayerByNo(102);
    if (!any) Fail("új pont rétege: nincs 102-es réteg");
    const struct {
        int32_t Active;
        bool NoVertexLayer;
        int32_t Expected;
        const char* Message;
    } cases[] = {
        {4, false, 4, "új pont rétege: pontréteg"},
        {8, false, 6, "új pont rétege: töréspontréteg"},
        {102, false, 100, "új pont rétege: bármilyen geometria -> töréspontréteg"},
        {102, true, 102, "új pont rétege: bármilyen geometria, töréspontréteg nélkül"},
    };
    for (const auto& c : cases) {
        doc.ActiveLayer = c.Active;
        if (c.NoVertexLayer) any->vertexLayer = -1;
        const int32_t got = form.NewPointLayer();
        // Set back before the check, so a failure does not leave layer 102 without a vertex layer.
        // The third case expects this 100.
        any->vertexLayer = 100;
        Check(got == c.Expected, c.Message);
    }
}

// Makes one point from a row without a number and insists that exactly one object was added, since
// the newest object is taken for it. The result is null if that object is not a point.
TMapPoint* CreateUnnamedPoint(TMainForm& form, TMapDoc& doc, TPt at) {
    TOrthoRow row;
    row.Pt = at;
    const size_t before = doc.Objects.size();
    form.CreatePointsFromRows({row}, "önteszt: pontkód", -1);
    if (doc.Objects.size() != before + 1) Fail("pontkód: nem készült pont");
    return dynamic_cast<TMapPoint*>(NewestObject(doc));
}

// With no default on the active layer the code comes from the vertex layer the point lands on; a
// default on the active layer takes precedence and also decides OBJ_FELS.
void CheckPointCodes(TMainForm& form, TMapDoc& doc, TLayerDef& layer8, TPt at) {
    layer8.defaultPointCode.clear();
    doc.ActiveLayer = 8;
    const TMapPoint* p = CreateUnnamedPoint(form, doc, at);
    Check(p && p->Layer == 6 && doc.GetFieldValue(p, "PONTKOD") == "3135",
          "pontkód: a töréspontréteg alapja");
    doc.Undo();

    layer8.defaultPointCode = "3276";
    p = CreateUnnamedPoint(form, doc, at);
    // Both values are copied out before the undo, which removes the point they are read from.
    const std::string code = doc.GetFieldValue(p, "PONTKOD"), felsz = doc.GetFieldValue(p, "OBJ_FELS");
    Check(code == "3276" && felsz == "AC02", "pontkód: az aktív réteg alapja (" + code + ", " + felsz + ")");
    doc.Undo();
}

// On layer 106 a new point goes to layer 100 without a code and keeps its data in the point
// itself. The panel must show and edit it there, and show it in the bound fields once the point is
// on layer 6.
void CheckAuxiliaryPoint(TMainForm& form, TMapDoc& doc, TLayerDef& layer8, TPt at) {
    layer8.defaultPointCode.clear();
    doc.ActiveLayer = 106;
    TMapPoint* p = CreateUnnamedPoint(form, doc, at);
    Check(p && p->Layer == 100 && p->Code.empty(), "pontkód: segédréteg (üres)");

    SelectSample(form, {p});
    std::string number, code, height;
    Check(PanelRowValue(form, "Pontszám", number) && PanelRowValue(form, "Pontkód", code) &&
              PanelRowValue(form, "Magasság", height) && number == p->No,
          "segédpont: nincs pontszám / pontkód / magasság sor a panelen");
    form.ApplyPropertyEdit("Pontszám", "S1");
    form.ApplyPropertyEdit("Pontkód", "3999");
    form.ApplyPropertyEdit("Magasság", "101.5");
    // Fetched again after the panel edits, so that the check reads the object now in the document.
    p = dynamic_cast<TMapPoint*>(NewestObject(doc));
    Check(p && p->No == "S1" && p->Code == "3999" && p->HasZ && std::fabs(p->Z - 101.5) <= 1e-9,
          fmt::sprintf("segédpont adatai a panelről: %s, %s, %s", p ? p->No : "", p ? p->Code : "",
                       p ? FormatFloatInv(p->Z, 3) : ""));

    // Moving to layer 6 must carry the values over: the plain rows disappear, and 3999 and S1 show
    // up under the field names.
    doc.SetObjectLayer(p, 6);
    form.BuildPropertyPanel();
    std::string shown, boundCode, boundNumber;
    Check(!PanelRowValue(form, "Pontszám", shown) && !PanelRowValue(form, "Pontkód", shown) &&
              PanelRowValue(form, "PONTKOD", boundCode) && boundCode == "3999" &&
              PanelRowValue(form, "PONTSZAM *", boundNumber) && boundNumber == "S1",
          "részletpont: a pont adatai a kötött mezőkben");
    // One undo for the creation and three for the panel edits.
    for (int i = 0; i < 4; ++i) doc.Undo();
    // CheckOrthoPoints counts on this layer: its points are expected on layer 6, the vertex layer
    // of 8.
    doc.ActiveLayer = 8;
}

// Two rows go in with one call and must come out with one undo; the row without a number has to
// get one by itself.
void CheckOrthoPoints(TMainForm& form, TMapDoc& doc, TPt centre) {
    TOrthoRow named, unnamed;
    named.Number = "ORT1";
    named.Pt = {centre.X + 1, centre.Y + 1};
    unnamed.Pt = {centre.X + 2, centre.Y + 1};
    const size_t c = doc.Objects.size();
    Check(form.CreatePointsFromRows({named, unnamed}, "önteszt: ortogonális", -1) == 2,
          "ortogonális: létrehozás");
    const TMapPoint* ort1 = doc.FindPointByNo("ORT1");
    Check(doc.Objects.size() == c + 2 && ort1 && ort1->Layer == 6, "ortogonális: létrehozott pontok");
    const auto* second = dynamic_cast<const TMapPoint*>(NewestObject(doc));
    Check(second && !second->No.empty(), "ortogonális: automatikus pontszám");
    doc.Undo();
    Check(doc.Objects.size() == c, "ortogonális: visszavonás");
    doc.ClearSelection();
}

// The checks on the menus need no edits and run before the undo step opens. The rest share the
// step, the parcel's corners and layer 8.
void RunOrthoSection(TMainForm& form) {
    CheckConstructionMenus(form);
    TMarkedUndoStep step(form, "ortogonális pont");
    TMapDoc& doc = step.Doc();
    CheckOrthoDialog(form);
    const TPtArray c = OpenRingCoords(doc, *FirstTestParcel(doc, 2));
    CheckPicking(form, c);
    SaveParcelOrthoPicture(form, c);
    CheckEmptyPlaceClick(form, c[0]);
    CheckNewPointLayer(form, doc);

    TLayerDef* layer8 = doc.Template->LayerByNo(8);
    if (!layer8) Fail("pontkód: nincs 8-as réteg");
    // Registered before the first change to the default code, so the original also returns after a
    // failure.
    step.Restore([layer8, code = layer8->defaultPointCode] { layer8->defaultPointCode = code; });
    const TPt centre = form.FViewport->Center;
    // This place is used twice; the point made there first has been undone by the time the second
    // one is made.
    CheckPointCodes(form, doc, *layer8, {centre.X + 3, centre.Y + 3});
    CheckAuxiliaryPoint(form, doc, *layer8, {centre.X + 3, centre.Y + 3});
    CheckOrthoPoints(form, doc, centre);
}

// ---- section 24

void CheckDivideOnParcel(TMainForm& form, TMapDoc& doc, int32_t id) {
    const TPolyEnt* parcel = PolyById(doc, id);
    const size_t c = doc.Objects.size(), n = RingSize(parcel);
    const double perimeter = Perimeter(doc, *parcel);
    // Coordinates from before the division, against which the new vertices are measured.
    const TPtArray c0 = OpenRingCoords(doc, *parcel);
    const double l01 = PtDist(c0[0], c0[1]);
    // Builds the baseline afresh for each command, from the polygon the document holds at that
    // moment.
    const auto base = [&](bool reversed) { return SideOf(doc, PolyById(doc, id), reversed); };

    // Four parts need three new points, as the ends exist already.
    Check(form.ExecuteDivide(base(false), false, 4, 0, true) == 3, "felosztás: 4 rész");
    parcel = PolyById(doc, id);
    Check(RingSize(parcel) == n + 3, "felosztás: töréspontok száma");
    const TPtArray c1 = OpenRingCoords(doc, *parcel);
    // The new vertices must follow vertex 0 in ring order: on a side of 20 they lie 5, 10 and 15
    // from it.
    for (size_t k = 1; k <= 3; ++k)
        Check(std::fabs(PtDist(c1[0], c1[k]) - static_cast<double>(k) * l01 / 4) <= 1e-6,
              "felosztás: töréspont sorrend / hely");
    // Points inserted on a straight side must not change the length.
    Check(std::fabs(Perimeter(doc, *parcel) - perimeter) <= 1e-6, "felosztás: a kerület változott");
    doc.Undo();
    Check(doc.Objects.size() == c && RingSize(PolyById(doc, id)) == n, "felosztás: visszavonás");

    const int32_t k = form.ExecuteDivide(base(true), false, 0, 2.0, true);
    Check(k >= 1, "felosztás: hossz szerint");
    const TPtArray c2 = OpenRingCoords(doc, *PolyById(doc, id));
    // Measuring starts at c0[1] but the ring keeps its direction, so the first point placed is the
    // last of the new vertices, at index k. On a side of 7 the points lie 2, 4 and 6 from c0[1], k
    // is 3, and c2[3] is the one at 2. The index is tested before it is used.
    Check(static_cast<size_t>(k) < c2.size() &&
              std::fabs(PtDist(c2[static_cast<size_t>(k)], c0[1]) - 2.0) <= 1e-6,
          "felosztás: fordított irányú első pont");
    doc.Undo();

    const int32_t whole = form.ExecuteDivide(base(false), true, 0, 5.0, true);
    parcel = PolyById(doc, id);
    Check(whole >= 2 && RingSize(parcel) == n + static_cast<size_t>(whole) &&
              std::fabs(Perimeter(doc, *parcel) - perimeter) <= 1e-6,
          "felosztás: teljes poligon");
    doc.Undo();

    Check(form.ExecuteDivide(base(false), false, 3, 0, false) == 2, "felosztás: bekötés nélkül");
    // The two points are created on their own; the ring must keep its size.
    Check(RingSize(PolyById(doc, id)) == n, "felosztás: bekötés nélkül módosult a poligon");
    doc.Undo();
}

// An open line over the parcel's first side, built on the same two points, must go from 2 to 4
// vertices when cut in three.
void CheckDivideOnLine(TMainForm& form, TMapDoc& doc, const TPolyEnt& parcel) {
    doc.PushUndo("önteszt: vonal", false);
    TPolyEnt* line = AddSampleLine(doc, okPolyline, 13, {parcel.Rings[0][0], parcel.Rings[0][1]});
    const int32_t lineId = line->Id;
    // Counted after the line was added, so the difference shows just the two new points.
    const size_t c = doc.Objects.size();
    Check(form.ExecuteDivide(SideOf(doc, line, false), false, 3, 0, true) == 2, "felosztás: vonal");
    line = PolyById(doc, lineId);
    const size_t added = doc.Objects.size() - c;
    if (!line || RingSize(line) != 4 || added != 2)
        Fail(fmt::sprintf("felosztás: vonal töréspontjai %d, objektumok %d", static_cast<int>(RingSize(line)),
                          static_cast<int>(added)));
    // The line was added under an undo entry of its own, so two undos are needed: the division,
    // then the line.
    doc.Undo();
    doc.Undo();
}

// Fills in the dialog without showing it and checks the number of new points, the preview picture
// and the state of OK.
void CheckDivideDialog(TMainForm& form, TMapDoc& doc, TPolyEnt* parcel) {
    form.CmdBase = SideOf(doc, parcel, false);
    auto dialog = std::make_unique<TDivideForm>();
    struct TCleanUp {
        TMainForm& Form;
        TMapDoc& Doc;
        // Runs on leaving the function, and before the dialog is destroyed, because it is declared
        // after it.
        ~TCleanUp() {
            Form.FTools->ClearInput();
            Doc.ClearSelection();
        }
    } cleanUp{form, doc};
    dialog->edCount->setText("4");
    dialog->OnPreview = [&form](TDivideForm& f) { form.DividePreview(f); };
    dialog->UpdateState();
    Check(dialog->NewCount == 3 && dialog->btnOK->isEnabled(), "felosztás: ablak / előnézet");
    const TPt a = form.CmdBase.A, b = form.CmdBase.B;
    SetSelfTestView(form, {(a.X + b.X) / 2, (a.Y + b.Y) / 2}, 300);
    form.DividePreview(*dialog);
    SaveOverlayPicture(form, "felosztas.png");
    // One part means no new point, so there is nothing to confirm. UpdateState is not called here:
    // OK has to follow the changed text by itself.
    dialog->edCount->setText("1");
    Check(!dialog->btnOK->isEnabled(), "felosztás: 1 résznél engedélyezett OK");
}

void RunDivideSection(TMainForm& form) {
    Check(MenuOfItem(form, "mnuDivide") == "mnuDraw", "felosztás: menüpont");
    TMarkedUndoStep step(form, "felosztás");
    TMapDoc& doc = step.Doc();
    TPolyEnt* parcel = FirstTestParcel(doc, 1);
    // The id outlives the undos of the sub-checks, so the polygon is looked up anew for each of
    // them.
    const int32_t id = parcel->Id;
    doc.ActiveLayer = 8;
    CheckDivideOnParcel(form, doc, id);
    CheckDivideOnLine(form, doc, *PolyById(doc, id));
    CheckDivideDialog(form, doc, PolyById(doc, id));
}

} // namespace

// Gives sections 23 and 24 their bodies, which cannot be named outside this translation unit.
void InstallOrthoDivideSections(std::vector<TSelfTestSection>& rows) {
    SetSectionBody(rows, 23, RunOrthoSection);
    SetSectionBody(rows, 24, RunDivideSection);
}
