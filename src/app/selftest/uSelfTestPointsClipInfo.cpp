/*
 * Drives the main form through its own menu handlers, tool clicks and key strokes, and compares
 * the document, status text and windows with values worked out alongside. Code after a failed
 * check relies on Fail not returning, for example where a pointer is tested and then used. Each
 * section opens a TMarkedUndoStep on the map and works on the document it hands out. The point and
 * clipboard sections undo what they drew, while the measuring tools must leave the map unchanged.
 * Inside the two area classes the methods run in a fixed order, because each starts from the state
 * the previous one left.
 */
#include "app/selftest/uSelfTestPointsClipInfo.h"

#include "app/fMain.h"
#include "app/fSettings.h"
#include "app/selftest/uSelfTestArea.h"
#include "app/selftest/uSelfTestSample.h"
#include "construct/fMeasureInfo.h"
#include "construct/fOrthoInfo.h"
#include "edit/uEditTools.h"
#include "eing/uEingPoints.h"
#include "model/uMapDoc.h"
#include "model/uText.h"
#include "model/uViewport.h"
#include "platform/uAppSettings.h"
#include "platform/uClipboard.h"
#include "reports/fStats.h"
#include "reports/uMapStats.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

#include <cmath>
#include <fmt/format.h>

namespace {

constexpr int32_t DetailLayer = 6, TextLayer = 2, ParcelLayer = 20;
constexpr int32_t KeyBackspace = 8, KeyEnter = 13;
constexpr int32_t LeftButton = 0, RightButton = 1;

// The measuring windows keep their titles in the header: row 0 is the first point.
std::string Cell(const QTableWidget* grid, int col, int row) {
    // The arguments come as column, row, while Qt's item() takes row, column. A null grid or an
    // empty cell reads as an empty string, so it shows up as a failed comparison and not as a
    // crash.
    const QTableWidgetItem* item = grid ? grid->item(row, col) : nullptr;
    return item ? item->text().toStdString() : std::string();
}

// ---- 48

void PointNumbersSection(TMainForm& form) {
    if (MenuOfItem(form, "mnuOrphanPoints") != "mnuEing" ||
        MenuOfItem(form, "mnuUniquePointNos") != "mnuEing" ||
        ItemActionName(form, "mnuOrphanPoints") != "acOrphanPoints" ||
        ItemActionName(form, "mnuUniquePointNos") != "acUniquePointNos")
        Fail("részletpontok: menü / action");
    // Everything drawn from here on lies above the step's marker in the undo list, and the last
    // check rolls back to that marker.
    TMarkedUndoStep step(form, "részletpontok");
    TMapDoc& doc = step.Doc();
    const TPt b = step.Origin(300);
    // Neither a nor c is referred to by any object. Later a gets a number that is already taken,
    // while c just has to be found as unused.
    TMapPoint* a = AddSamplePoint(doc, b, DetailLayer);
    doc.AfterObjectChanged(a, false);
    TMapPoint* c = AddSamplePoint(doc, b + TPt{10, 0}, DetailLayer);
    doc.AfterObjectChanged(c, false);
    // v is the first point on the same layer that some object uses. It comes from the map itself,
    // so the section needs at least one such point there.
    const TMapPoint* v = nullptr;
    for (const auto& o : doc.Objects)
        if (const auto* p = dynamic_cast<const TMapPoint*>(o.get());
            p && p->Layer == DetailLayer && doc.IsPointUsed(p->Id)) {
            v = p;
            break;
        }
    if (!v) Fail("részletpontok: nincs töréspont");
    // Copying the number makes at least one duplicate pair, and a stays unused, so the same point
    // serves both the orphan and the renumbering check.
    a->No = v->No;
    doc.AfterObjectChanged(a, true);

    // The command must pick both new points and leave v alone. The loop widens this to the whole
    // selection, since the map may hold unused points of its own.
    form.MiOrphanPoints(nullptr);
    if (!a->Selected || !c->Selected || v->Selected) Fail("árva részletpontok: kijelölés");
    for (const TMapObject* o : doc.SelectedObjects())
        if (o->GetKind() == okPoint && doc.IsPointUsed(o->Id))
            Fail("árva részletpontok: töréspont kijelölve");

    // The selection is dropped in the document first and then reported to the form, so the
    // renumbering does not start from what the orphan command selected.
    doc.ClearSelection();
    form.SelectionChanged(nullptr);
    // Called directly, MakePointNumbersUnique is expected just to list the changes. Had it applied
    // them, the form's command would find nothing left and return 0 instead of k. The duplicate
    // made above guarantees that k is at least 1.
    const auto k = static_cast<int32_t>(MakePointNumbersUnique(doc, nullptr).size());
    if (k < 1 || form.RenumberPointNumbers(nullptr) != k)
        Fail(fmt::format("pontszámok egyedivé tétele: {}", k));
    if (a->No == v->No || doc.UndoCaption() != "Pontszámok egyedivé tétele")
        Fail("pontszámok egyedivé tétele: az ismétlődő pont");
    // A second listing must come out empty: new numbers that clash with each other or with
    // existing ones would appear here.
    if (!MakePointNumbersUnique(doc, nullptr).empty()) Fail("pontszámok egyedivé tétele: maradt ismétlődés");
    // The renumbering, then the marker with the test points.
    if (!UndoToMarker(form, doc, step.Marker())) Fail("részletpontok: visszavonás");
}

// ---- 49

class TClipboardArea {
public:
    explicit TClipboardArea(TMainForm& form) : FForm(form), FStep(form, "vágólap"), FDoc(FStep.Doc()) {}
    void Run();

private:
    int32_t Count() const { return static_cast<int32_t>(FDoc.Objects.size()); }
    int32_t Selected() const { return FDoc.SelectedCount(); }
    std::string Status() const { return PromptText(FForm); }
    std::string Clipboard() const {
        std::string text;
        ClipboardGetTextRetry(text);
        return text;
    }
    // The last selected object in the map's order.
    TMapObject* LastSelected() const {
        // There is no early exit, so a later match replaces an earlier one. The result is null
        // when nothing is selected, and Field turns that into an empty string.
        TMapObject* last = nullptr;
        for (const auto& o : FDoc.Objects)
            if (o->Selected) last = o.get();
        return last;
    }
    std::string Field(const TMapObject* o, const std::string& name) const {
        return o ? FDoc.GetFieldValue(o, name) : std::string();
    }
    void ClearSelection() {
        FDoc.ClearSelection();
        FForm.SelectionChanged(nullptr);
    }
    void PasteSquare();
    void CopyWithAttributes();
    void BusyClipboard();
    void CutAndPaste();
    void NotWktAndUndo();

    TMainForm& FForm;
    // Must stay declared before FDoc: members are initialised in declaration order, and FDoc is
    // bound to FStep.Doc().
    TMarkedUndoStep FStep;
    TMapDoc& FDoc;
    // Object count before the first paste. Later checks are relative to it: N + 5 with the square,
    // N + 6 with the label added, N + 1 once the square is cut.
    int32_t N = 0;
    // The label is remembered by id and looked up again after each cut, because a pointer would
    // dangle if the cut had deleted it.
    int32_t FTextId = 0;
};

void TClipboardArea::PasteSquare() {
    const TPt b = FStep.Origin(400);
    const std::string e0 = FormatFloatInv(b.X, 4), n0 = FormatFloatInv(b.Y, 4);
    const std::string n1 = FormatFloatInv(b.Y + 20, 4), e1 = FormatFloatInv(b.X + 20, 4);
    // From (0, 0) the ring runs (0, 20), (20, 20), (20, 0) and back, which is clockwise with Y
    // pointing up. The orientation check below relies on that order.
    const std::string wkt =
        fmt::format("POLYGON (({0} {1}, {0} {2}, {3} {2}, {3} {1}, {0} {1}))", e0, n0, n1, e1);
    // The pasted polygon is expected on the active layer, so the layer is set before the paste.
    FDoc.ActiveLayer = ParcelLayer;
    ClearSelection();
    N = Count();
    if (!ClipboardSetTextVerified(wkt)) Fail("beillesztés: a vágólap nem írható");
    // Takes the keyboard focus from whichever widget holds it, so the paste runs with no input
    // field active.
    if (QWidget* focus = FForm.focusWidget()) focus->clearFocus();
    FForm.MiPaste(nullptr);
    // The text has five coordinate pairs but four distinct corners: four points and one polygon
    // make the 5 new objects. Just the polygon ends up selected.
    if (Count() != N + 5 || Selected() != 1 || FDoc.UndoCaption() != "Beillesztés (WKT)")
        Fail(fmt::format("beillesztés: {} objektum, {} kijelölt", Count() - N, Selected()));
    const auto* polygon = dynamic_cast<const TPolyEnt*>(LastSelected());
    if (!polygon || polygon->Layer != ParcelLayer || !IsClockwise(FDoc.RingCoords(polygon, 0)))
        Fail("beillesztés: réteg / körüljárás");
}

void TClipboardArea::CopyWithAttributes() {
    // Still the square from PasteSquare, which checked that it is the single selected object.
    TMapObject* polygon = LastSelected();
    FDoc.SetFieldValue(polygon, "GEOBJ_ID", "99999999999999");
    FDoc.SetFieldValue(polygon, "HRSZ", "9999/1");
    // Overwrites the WKT used for the paste, so the text read back can only have come from MiCopy.
    ClipboardSetTextVerified("");
    FForm.MiCopy(nullptr);
    const std::string text = Clipboard();
    // The id is written with a "fid-" prefix. The parcel number may stand in the middle of the row
    // or at its end, so it is accepted before a tab or before a line break.
    if (!text.starts_with("wkt_geom\tgml_id\tlowerCorner\tupperCorner\t") || !Contains(text, "POLYGON ((") ||
        !Contains(text, "\tfid-99999999999999\t") ||
        !(Contains(text, "\t9999/1\t") || Contains(text, "\t9999/1\r\n")))
        Fail("másolás: " + text + " (állapotsor: " + Status() + ")");
}

void TClipboardArea::BusyClipboard() {
    auto label = std::make_unique<TTextEnt>();
    label->Layer = TextLayer;
    FDoc.ApplyLayerDefaults(label.get());
    label->Text = "önteszt";
    // Origin(400) is the corner used for the square, so the label lands in its centre, 10 m in
    // from each side.
    const TPt at = FStep.Origin(400) + TPt{10, 10};
    label->X = at.X;
    label->Y = at.Y;
    TMapObject* text = FDoc.AddObject(std::move(label));
    FTextId = text->Id;
    text->SetSelected(true);
    FForm.SelectionChanged(nullptr);

    // While this flag is set, clipboard writes are expected to fail. A cut must then delete
    // nothing: 5 objects of the square plus the label give N + 6, both stay selected and no cut
    // step is recorded. Deleting before the copy succeeded would lose the objects.
    ClipboardBlocked = true;
    FForm.MiCut(nullptr);
    const TMapObject* kept = FDoc.FindById(FTextId);
    if (Count() != N + 6 || FDoc.UndoCaption() == "Kivágás" || Selected() != 2 || !kept || !kept->Selected ||
        !Contains(Status(), "a kivágás nem történt meg"))
        Fail(fmt::format("kivágás foglalt vágólappal: {} objektum, {} kijelölt; {}", Count() - N, Selected(),
                         Status()));
    FForm.MiCopy(nullptr);
    if (!Contains(Status(), "a másolás nem történt meg")) Fail("másolás foglalt vágólappal: " + Status());
    // CutAndPaste needs a working clipboard. If a check above fails first, the put-back in
    // ClipboardSection clears the flag instead.
    ClipboardBlocked = false;
}

void TClipboardArea::CutAndPaste() {
    ClipboardSetTextVerified("");
    FForm.MiCut(nullptr);
    const TMapObject* kept = FDoc.FindById(FTextId);
    // The square goes together with its four points, so N + 6 falls to N + 1. The label is not
    // cut: it remains, still selected, and the status line has to say so.
    if (Count() != N + 1 || !kept || !kept->Selected || FDoc.UndoCaption() != "Kivágás" ||
        !Contains(Clipboard(), "POLYGON ((") || !Contains(Status(), "megmaradt"))
        Fail(fmt::format("kivágás: {} objektum; {}", Count() - N, Status()));

    // The label is still selected after the cut. Clearing it keeps LastSelected from returning it
    // in place of the pasted polygon.
    ClearSelection();
    FForm.MiPaste(nullptr);
    if (Count() != N + 6) Fail("kivágás után beillesztés");
    if (Field(LastSelected(), "GEOBJ_ID") != "99999999999999" || Field(LastSelected(), "HRSZ") != "9999/1")
        Fail("kivágás után beillesztés: attribútumok");
    // The same text again is a copy: the id belongs to the first.
    FForm.MiPaste(nullptr);
    if (!Field(LastSelected(), "GEOBJ_ID").empty() || Field(LastSelected(), "HRSZ") != "9999/1")
        Fail("másolat beillesztése: attribútumok");
    // Takes back the second paste, which leaves N + 6 objects and three steps to undo: paste, cut,
    // paste.
    FDoc.Undo();
}

void TClipboardArea::NotWktAndUndo() {
    ClipboardSetTextVerified("nem geometria");
    const int32_t n = Count();
    FForm.MiPaste(nullptr);
    // A refused paste must add no object. It must add no undo step either, or the three undos
    // below would not reach the start.
    if (Count() != n || !Contains(Status(), "nem beilleszthető")) Fail("beillesztés: nem WKT");
    // The count goes N + 6, N + 1, N + 6, N as the last paste, the cut and the first paste are
    // undone. The label was added without a step of its own and leaves with the first paste, so
    // the total drop is 6.
    for (int i = 0; i < 3; ++i) FDoc.Undo();
    if (Count() != n - 6) Fail(fmt::format("vágólap: visszavonás: {}", Count() - n));
    ClearSelection();
}

void TClipboardArea::Run() {
    // The order is fixed: the copy needs the pasted square, the blocked cut needs its attributes
    // and adds the label, and the final undo count fits just this sequence.
    PasteSquare();
    CopyWithAttributes();
    BusyClipboard();
    CutAndPaste();
    NotWktAndUndo();
}

void ClipboardSection(TMainForm& form) {
    const QAction* copy = FindMenuItem(form, "mnuCopy");
    const QAction* cut = form.Action("acCut");
    const QAction* paste = form.Action("acPaste");
    if (MenuOfItem(form, "mnuCopy") != "mnuEdit" || ItemActionName(form, "mnuCopy") != "acCopy" ||
        ItemActionName(form, "mnuCut") != "acCut" || ItemActionName(form, "mnuPaste") != "acPaste" || !copy ||
        !cut || !paste || ShortcutText(form.Action("acCopy")) != "Ctrl+C" || ShortcutText(cut) != "Ctrl+X" ||
        ShortcutText(paste) != "Ctrl+V")
        Fail("vágólap: menü / action");
    // The user's text comes back to the clipboard however the section ends.
    std::string userText;
    // Read before anything in the section writes to the clipboard.
    ClipboardGetTextRetry(userText);
    const TPutBack giveBack([&userText] {
        // The flag has to be cleared first, because a blocked clipboard would refuse the user's
        // text as well.
        ClipboardBlocked = false;
        ClipboardSetTextVerified(userText);
    });
    // The temporary, and its undo step with it, is destroyed at the end of this statement, before
    // giveBack returns the text.
    TClipboardArea(form).Run();
}

// ---- 50

class TInfoToolsArea {
public:
    explicit TInfoToolsArea(TMainForm& form)
        : FForm(form), FStep(form, "információs eszközök"), FDoc(FStep.Doc()), FTools(*form.FTools) {
        // The tools mark clicks on map points by point snapping; the step puts the switch back.
        FStep.Restore([&tools = FTools, mask = FTools.SnapMask, tol = FTools.SnapTolPx] {
            // mask and tol were copied when the lambda was made, before the assignments below, so
            // they hold the user's values.
            tools.SnapMask = mask;
            tools.SnapTolPx = tol;
        });
        FTools.SnapOn = true;
        FTools.SnapMask = 1;
        // In map units this is 7 / Zoom, the radius OpenMeasure uses when it looks for a map point
        // near S.
        FTools.SnapTolPx = 7;
    }
    void Run();

private:
    std::string Status() const { return PromptText(FForm); }
    QPoint Pixel(TPt p) const { return SelfTestPixel(FForm, p); }
    void Click(TPt p) {
        // Press and release fall on the same whole pixel, so there is no drag. A click that does
        // not snap therefore lands slightly off p.
        const QPoint at = Pixel(p);
        FTools.MouseDown(LeftButton, 0, at.x(), at.y());
        FTools.MouseUp(LeftButton, 0, at.x(), at.y());
    }
    void Key(int32_t key) { SimulatedKey(FForm, key); }
    std::string PointNoAt(TPt p) const {
        const TMapPoint* point = FDoc.NearestPoint(p, 1e-6, 0);
        return point ? point->No : std::string();
    }
    TMeasureInfoForm* MeasureWindow() const {
        return dynamic_cast<TMeasureInfoForm*>(FForm.FMeasureForm.data());
    }
    TOrthoInfoForm* OrthoWindow() const { return dynamic_cast<TOrthoInfoForm*>(FForm.FOrthoInfoForm.data()); }
    int32_t Measured() const { return static_cast<int32_t>(FTools.MeasurePoints.size()); }
    int Rows() const {
        const TMeasureInfoForm* w = MeasureWindow();
        // -1 means no window, which keeps it apart from an open window with an empty table.
        return w ? w->gridPoints->rowCount() : -1;
    }
    void OpenMeasure();
    void CloseAndRestart();
    void WholeRing();
    void OrthoDimensions();
    void Statistics();
    void DecimalsAndReadOut();

    TMainForm& FForm;
    TMarkedUndoStep FStep;
    TMapDoc& FDoc;
    TEditTools& FTools;
    // The parcel being measured. R is its ring without the repeated first corner, S a spot away
    // from the corners, and L the length of the open measurement.
    const TPolyEnt* P = nullptr;
    TPtArray R;
    TPt S;
    double L = 0;
};

void TInfoToolsArea::OpenMeasure() {
    // Tool 33 is the one InfoToolsSection ties to acToolMeasure; 34, used further on, belongs to
    // acToolOrthoInfo.
    FForm.SelectTool(33);
    if (!Contains(Status(), "Távolság + Terület")) Fail("távolság + terület: súgó");
    Click(R[0]);
    if (!MeasureWindow() || !MeasureWindow()->isVisible()) Fail("távolság + terület: az ablak nem nyílt meg");
    Click(S);
    Click(R[1]);
    Click(R[2]);
    if (Measured() != 4) Fail(fmt::format("távolság + terület: {} pont", Measured()));
    if (!FTools.MeasureOnPoint[0] || !FTools.MeasureOnPoint[3]) Fail("távolság + terület: pontra illesztés");
    // Some map point may happen to lie near S, so a snap there is an error just when no point is
    // within the tolerance.
    if (FTools.MeasureOnPoint[1] && !FDoc.NearestPoint(S, 7 / FForm.FViewport->Zoom, 0))
        Fail("távolság + terület: képernyőpont pontként");

    // The measured point is used instead of S, because the click was rounded to a pixel. Expected
    // lengths taken from S would be slightly off.
    const TPt m = FTools.MeasurePoints[1];
    L = PtDist(R[0], m) + PtDist(m, R[1]) + PtDist(R[1], R[2]);
    // PolygonArea can be negative depending on the direction of the ring, hence the absolute
    // value.
    const double area = std::fabs(PolygonArea(FTools.MeasurePoints));
    // Moves the cursor away from the last point, so the status line also has a distance to the
    // mouse to show.
    FTools.MouseMove(0, Pixel(R[2]).x() + 40, Pixel(R[2]).y() + 30);
    if (!Contains(Status(), "összesen " + FormatDecimal(L) + " m") || !Contains(Status(), "az egérig") ||
        !Contains(Status(), "terület "))
        Fail("távolság + terület: állapotsor " + Status());

    const QTableWidget* grid = MeasureWindow()->gridPoints;
    if (Rows() != 4 || Cell(grid, 1, 0) != PointNoAt(R[0]) || Cell(grid, 1, 1) != "(képernyőpont)" ||
        Cell(grid, 2, 0) != FormatDecimal(R[0].X) || Cell(grid, 4, 3) != FormatDecimal(PtDist(R[1], R[2])) ||
        Cell(grid, 5, 3) != FormatDecimal(L))
        Fail(fmt::format("távolság + terület: ablak sorai {}", Rows() + 1));
    const std::string dist = MeasureWindow()->lblDist->text().toStdString();
    const std::string areaText = MeasureWindow()->lblArea->text().toStdString();
    if (!Contains(dist, "összesen: " + FormatDecimal(L) + " m") ||
        !Contains(areaText, "Terület: " + FormatAreaValue(area) + " m²"))
        Fail("távolság + terület: ablak " + dist + " / " + areaText);
    SaveOverlayPicture(FForm, "meres_tavolsag_terulet.png");
    FForm.SnapshotWindow(MeasureWindow(), "measureinfoform");
}

void TInfoToolsArea::CloseAndRestart() {
    // Backspace drops R[2], which leaves R[0], the free point and R[1]. Enter then closes these
    // three: the table gains a fourth row for the closing side, while the point list stays at
    // three.
    Key(KeyBackspace);
    if (Measured() != 3 || Rows() != 3) Fail("távolság + terület: Backspace");
    Key(KeyEnter);
    if (!FTools.MeasureClosed || !Contains(Status(), "lezárva") ||
        !Contains(MeasureWindow()->lblDist->text().toStdString(), "lezárva"))
        Fail("távolság + terület: lezárás");
    // A reference to the live list, so the comparisons must come before the next click, which
    // starts a new measurement.
    const TPtArray& pts = FTools.MeasurePoints;
    const double closed = PolylineLength(pts, true);
    const QTableWidget* grid = MeasureWindow()->gridPoints;
    if (Rows() != 4 || Cell(grid, 0, 3) != "→ 1" ||
        Cell(grid, 4, 3) != FormatDecimal(PtDist(pts[2], pts[0])) ||
        Cell(grid, 5, 3) != FormatDecimal(closed) ||
        !Contains(Status(), "összesen " + FormatDecimal(closed) + " m (a záró oldallal)"))
        Fail("távolság + terület: záró oldal " + Status());
    SaveOverlayPicture(FForm, "meres_lezarva.png");

    Click(R[2]);
    if (Measured() != 1 || FTools.MeasureClosed || Rows() != 1) Fail("távolság + terület: új mérés");
    Key(KeyEnter);
    const QPoint at = Pixel(R[2]);
    FTools.MouseDown(RightButton, 0, at.x(), at.y());
    FTools.MouseUp(RightButton, 0, at.x(), at.y());
    if (Measured() != 0) Fail("távolság + terület: jobb gomb a lezárt mérésen");
}

void TInfoToolsArea::WholeRing() {
    for (const TPt& p : R) Click(p);
    const QPoint last = Pixel(R.back());
    // The last corner has already been clicked once. The second press of the double click must
    // close the ring without adding a point, so the count stays equal to the number of corners.
    FTools.MouseDown(LeftButton, 0, last.x(), last.y());
    FTools.DoubleClick();
    FTools.MouseUp(LeftButton, 0, last.x(), last.y());
    if (Measured() != static_cast<int32_t>(R.size()) || !FTools.MeasureClosed)
        Fail(fmt::format("távolság + terület: {} pont", Measured()));
    const std::string perimeter = FormatDecimal(PolylineLength(R, true));
    if (!Contains(Status(), "terület " + FormatAreaValue(FDoc.ObjectArea(P)) + " m²") ||
        !Contains(Status(), "kerület " + perimeter + " m") ||
        !Contains(MeasureWindow()->lblArea->text().toStdString(), "kerület: " + perimeter + " m"))
        Fail("távolság + terület: " + Status());
    MeasureWindow()->btnNew->click();
    if (Measured() != 0 || Rows() != 0 || MeasureWindow()->btnNew->isEnabled())
        Fail("távolság + terület: új mérés gomb");
}

void TInfoToolsArea::OrthoDimensions() {
    FForm.SelectTool(34);
    if (MeasureWindow() && MeasureWindow()->isVisible())
        Fail("távolság + terület: az ablak eszközváltás után is látszik");
    if (!Contains(Status(), "Ortogonális méretek")) Fail("ortogonális méretek: súgó");
    // The first two clicks define the base line and are not counted as measured points. After the
    // third click Measured() is 1, not 3.
    Click(R[0]);
    Click(R[1]);
    if (!FTools.OrthoDimActive) Fail("ortogonális méretek: alapvonal");
    Click(R[2]);
    TOrthoInfoForm* window = OrthoWindow();
    if (!window || !window->isVisible() || Measured() != 1) Fail("ortogonális méretek: ablak / pont");
    const std::string base = window->lblBase->text().toStdString();
    if (!Contains(base, "hossz: " + FormatDecimal(PtDist(R[0], R[1])) + " m"))
        Fail("ortogonális méretek: alapvonal felirata " + base);
    double a = 0, o = 0;
    PointToOrtho(R[0], R[1], R[2], a, o);
    const QTableWidget* grid = window->gridPoints;
    if (grid->rowCount() != 1 || Cell(grid, 1, 0) != PointNoAt(R[2]) ||
        Cell(grid, 2, 0) != FormatDecimal(a) || Cell(grid, 3, 0) != FormatDecimal(o))
        Fail(fmt::format("ortogonális méretek: sor {} | {} | {}", Cell(grid, 1, 0), Cell(grid, 2, 0),
                         Cell(grid, 3, 0)));
    SaveOverlayPicture(FForm, "orto_meretek.png");
    FForm.SnapshotWindow(window, "orthoinfoform");

    // Clearing removes the points but keeps the base line; asking for a new base drops that too.
    window->btnClear->click();
    if (Measured() != 0 || !FTools.OrthoDimActive || grid->rowCount() != 0)
        Fail("ortogonális méretek: pontok törlése");
    window->btnNewBase->click();
    if (FTools.OrthoDimActive || !Contains(window->lblBase->text().toStdString(), "Válasszon"))
        Fail("ortogonális méretek: új alapvonal");
    FForm.CancelCurrentOperation();
    if (FTools.Tool != 0 || window->isVisible()) Fail("ortogonális méretek: Esc");
}

void TInfoToolsArea::Statistics() {
    const TLayerStatArray rows = ComputeLayerStats(FDoc, false);
    const auto count = static_cast<int32_t>(FDoc.Objects.size());
    if (TotalLayerStat(rows).ObjectCount != count) Fail("statisztika: összesen");
    TStatsForm stats(nullptr);
    stats.Prepare(&FDoc);
    const QTableWidget* grid = stats.Grid;
    // The last row is the total, so the table has one row more than there are layer statistics.
    const int last = grid->rowCount() - 1;
    if (grid->rowCount() != static_cast<int>(rows.size()) + 1 || Cell(grid, 0, last) != "Összesen" ||
        Cell(grid, 9, last) != std::to_string(count) || !stats.StatsGridText().starts_with("Réteg\t"))
        Fail("statisztika: táblázat");
}

void TInfoToolsArea::DecimalsAndReadOut() {
    // The dialog has to load this value before it is changed to 1, which shows that it reads the
    // live settings.
    const int32_t d = AppSettings.Format.decimals;
    // Storing the dialog writes every setting it shows: all of them come back, not only the decimals.
    const TPutBack settingsBack([saved = AppSettings] { AppSettings = saved; });
    {
        TSettingsForm settings(nullptr);
        settings.LoadFromSettings(nullptr);
        if (settings.seDecimals->value() != d) Fail("beállítások: tizedes pontosság betöltése");
        settings.seDecimals->setValue(1);
        if (!settings.StoreToSettings(nullptr) || AppSettings.Format.decimals != 1)
            Fail("beállítások: tizedes pontosság");
    }
    const QPoint at = Pixel(R[0]);
    FForm.MapMouseMove(FForm.FMapControl, 0, at.x(), at.y());
    // The expected coordinates come from the pixel and not from R[0], since the mouse position is
    // rounded to whole pixels.
    const TPt q = FForm.FViewport->ScreenToMap(at.x(), at.y());
    const std::string readOut = FForm.StatusPanelText(0);
    if (readOut != fmt::format("Y={}  X={}", FormatFixedInv(q.X, 1), FormatFixedInv(q.Y, 1)))
        Fail("állapotsor koordináta: " + readOut);
}

void TInfoToolsArea::Run() {
    P = FirstTestParcel(FDoc, 4, true);
    R = OpenRingCoords(FDoc, *P);
    // The middle of the first side, moved 0.3 of the second side. With corners (0, 0), (0, 20),
    // (20, 20) this is (0, 10) + (6, 0) = (6, 10), well clear of the corners.
    S = OrthoToPoint(R[0], R[1], PtDist(R[0], R[1]) / 2, 0, 1) + (R[2] - R[1]) * 0.3;
    // The view must be set before the first click, because Pixel depends on it. A diagonal of 50 m
    // gives scale 300; one of 10 m would give 60 and is raised to 100.
    SetSelfTestView(FForm, (R[0] + R[2]) * 0.5, std::max(100.0, 6 * PtDist(R[0], R[2])));
    // The count and the undo caption are noted before the tools run. Together they show that
    // measuring added no object and no undo step.
    const size_t n = FDoc.Objects.size();
    const std::string u = FDoc.UndoCaption();
    OpenMeasure();
    CloseAndRestart();
    WholeRing();
    OrthoDimensions();
    if (FDoc.Objects.size() != n || FDoc.UndoCaption() != u)
        Fail("információs eszközök: a térkép megváltozott");
    Statistics();
    DecimalsAndReadOut();
}

void InfoToolsSection(TMainForm& form) {
    if (MenuOfItem(form, "mnuToolMeasure") != "mnuInfo" || ToolActionName(form, 33) != "acToolMeasure" ||
        ToolActionName(form, 34) != "acToolOrthoInfo" ||
        ItemActionName(form, "mnuStatistics") != "acStatistics")
        Fail("információs eszközök: menü / action");
    TInfoToolsArea(form).Run();
}

} // namespace

void InstallPointsClipInfoSections(std::vector<TSelfTestSection>& rows) {
    SetSectionBody(rows, 48, PointNumbersSection);
    SetSectionBody(rows, 49, ClipboardSection);
    SetSectionBody(rows, 50, InfoToolsSection);
}
