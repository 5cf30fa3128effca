/*
 * These self-test sections build small sample parcels in the active map, or look up a parcel
 * already present in the open maps, drive the real dialogs and actions on them, and compare the
 * results with figures worked out by hand. The three sample sections remember the object count,
 * open a marked undo step, add their objects, run their checks and then undo to the marker, so the
 * map ends with as many objects as it had. Settings, metadata and dialog choices that a section
 * changes are registered for restoring. The legal area checks form a chain: the merge works on the
 * halves that the division has just produced, and opens with the method stored there.
 */
#include "app/selftest/uSelfTestAreasParcels.h"

#include "app/fMain.h"
#include "app/selftest/uSelfTestArea.h"
#include "app/selftest/uSelfTestSample.h"
#include "construct/uLegalArea.h"
#include "model/uChangeArea.h"
#include "model/uGeometry.h"
#include "model/uMapDoc.h"
#include "model/uModel.h"
#include "model/uTemplate.h"
#include "model/uText.h"
#include "model/uViewport.h"
#include "parcel/fAreaDivide.h"
#include "parcel/fAreaMerge.h"
#include "parcel/fBoundaryAdjust.h"
#include "parcel/fPolyCut.h"
#include "platform/uAppSettings.h"
#include "platform/uDialogChoices.h"
#include "reports/fAreaCalc.h"
#include "ui/uRadioGroup.h"

#include <QAction>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

#include <fmt/format.h>
#include <fmt/printf.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The first row from the top whose column 0 reads text; -1 when none does.
int RowOf(const TReportGrid* grid, const std::string& text) {
    // CellText takes the column before the row, the reverse of QTableWidget::item(row, column)
    // used further down.
    for (int r = 0; r < grid->rowCount(); ++r)
        if (CellText(grid, 0, r) == text) return r;
    return -1;
}

std::string Caption(const QLabel* label) {
    return label->text().toStdString();
}

// A polygon on layer whose rings are those of points, the outer first.
TPolyEnt* AddRingsPolygon(TMapDoc& doc, int32_t layer, const std::vector<TIdArray>& rings) {
    // The raw pointer stays valid while obj owns the polygon. Layer is set before
    // ApplyLayerDefaults, which gets nothing but the polygon to tell the layer by, and everything
    // is filled in before the move hands ownership to the document. The pointer returned is the
    // document's, so it is good only until the object is removed, for example by the undo at the
    // end of a section.
    auto obj = CreateByKind(okPolygon);
    auto* poly = static_cast<TPolyEnt*>(obj.get());
    poly->Layer = layer;
    poly->Rings = rings;
    doc.ApplyLayerDefaults(poly);
    return static_cast<TPolyEnt*>(doc.AddObject(std::move(obj)));
}

// ---- section 130

TPolyEnt* AddAreaCalcSample(TMapDoc& doc) {
    // The first four corners are a 100 by 50 rectangle, the last four a 10 by 10 hole in it. The
    // expected figures follow: area 5000 - 100 = 4900, perimeter 300 + 40 = 340. Changing a corner
    // means changing the figures in CheckAreaCalcTable.
    const TPt corners[8] = {{692000, 342000}, {692000, 342050}, {692100, 342050}, {692100, 342000},
                            {692020, 342020}, {692020, 342030}, {692030, 342030}, {692030, 342020}};
    TIdArray outer, inner;
    for (int i = 0; i < 8; ++i)
        (i < 4 ? outer : inner).push_back(AddSamplePoint(doc, corners[i], 6, "TS" + std::to_string(i))->Id);
    TPolyEnt* parcel = AddRingsPolygon(doc, 20, {outer, inner});
    doc.SetFieldValue(parcel, "HRSZ", "8877");
    doc.SetFieldValue(parcel, "GEOBJ_ID", "88770");
    return parcel;
}

// Compares the object's address, so an equal-looking parcel elsewhere in the map does not pass. A
// missing Calc gives false instead of a null access.
bool OnlyItemIs(const TAreaCalcForm& w, const TMapObject* obj) {
    return w.Calc && w.Calc->Items.size() == 1 && w.Calc->Items[0].Obj == obj;
}

// Whether the grid shows no title row: the headers hidden, or the column header a thin strip
// without captions that only keeps the columns resizable.
bool NoFixedRows(const TReportGrid* grid) {
    // isHidden, not isVisible: the window is not shown during the check, so isVisible would be
    // false for a header that is switched on as well.
    if (!grid->verticalHeader()->isHidden()) return false;
    const QHeaderView* top = grid->horizontalHeader();
    if (top->isHidden()) return true;
    // A QTableWidget column with no header item reports its number as the caption, so the strip
    // passes only when blank captions have been set on the columns.
    for (int c = 0; c < grid->columnCount(); ++c)
        if (!grid->model()->headerData(c, Qt::Horizontal).toString().isEmpty()) return false;
    return top->maximumHeight() <= 8;
}

// Expects the grid of AddAreaCalcSample's parcel alone. The top rows are checked at fixed
// positions, while the totals are found through their captions, because their row depends on how
// many vertices are listed above them.
void CheckAreaCalcTable(const TAreaCheck& check, const TAreaCalcForm& w) {
    const TReportGrid* g = w.gridCalc;
    check(g->columnCount() == 6 && NoFixedRows(g), "a táblázat oszlopai");
    check(CellText(g, 0, 1) == "GEOBJ_ID" && CellText(g, 0, 2) == "88770" && CellText(g, 1, 2) == "8877",
          "azonosítók");
    check(RowOf(g, "Külső határ") == 3 && CellText(g, 5, 4) == "Távolság", "a töréspontok fejléce");
    // The distance in a vertex row belongs to the side arriving at that vertex. For TS0 that is
    // the closing side from TS3, 692100 - 692000 = 100; the side leaving TS0 would give 50.
    check(CellText(g, 0, 5) == "TS0" && CellText(g, 1, 5) == FormatDecimal(692000) &&
              CellText(g, 2, 5) == FormatDecimal(342000) && CellText(g, 5, 5) == FormatDecimal(100),
          "az első töréspont sora (a távolság a záró oldal)");
    check(RowOf(g, "1. belső gyűrű") > 0, "belső gyűrű");
    // RowOf gives -1 for a missing caption, and r > 0 stops the condition before any cell is read
    // at a wrong row. The rounded area and the perimeter are expected in the two rows that follow.
    const int r = RowOf(g, "Műszaki terület (m²)");
    check(r > 0 && CellText(g, 5, r) == FormatAreaValue(4900) && CellText(g, 5, r + 1) == "4900" &&
              CellText(g, 5, r + 2) == FormatDecimal(340),
          "terület és kerület");
    const int s = RowOf(g, "Összesítés");
    check(s > 0 && CellText(g, 0, s + 2) == "88770" && CellText(g, 4, s + 2) == "4900" &&
              CellText(g, 2, g->rowCount() - 1) == "Összesen: földrészlet (1 db)",
          "összesítés");
    // Measured with the grid's own font, so the needed width follows the font and scaling of the
    // machine running the test.
    const int need = QFontMetrics(g->font()).horizontalAdvance(QStringLiteral("Kerekített terület (m²)"));
    check(g->columnWidth(0) >= need, "az összevont feliratok kiférnek az első oszlopban");
    const TReportTable* table = w.CurrentTable();
    check(table && table->Title == "Területszámítás" && w.lblWarn->text().isEmpty(), "táblázat");
}

void RunAreaCalcSection(TMainForm& form) {
    const TAreaCheck check("területszámítás");
    const QAction* calc = form.Action("acAreaCalc");
    check(MenuPlaced(form, "mnuAreaCalc", "mnuArea", "acAreaCalc", "Terület") && calc->isVisible(),
          "menüpont");
    // The next line dereferences the pointer, so this relies on a failed check leaving the
    // function.
    check(form.FActiveMap != nullptr, "nincs aktív térkép");
    TMapDoc& doc = *form.FActiveMap;
    const size_t count = doc.Objects.size();
    const std::string caption = doc.UndoCaption(), ids = doc.Meta.Value("gmlGeobjIds");
    // Prepare chooses the starting scope by the selection, so a leftover selection would break the
    // check for scope 0 below.
    doc.ClearSelection();
    TMarkedUndoStep step(form, "területszámítás");
    // The meta value comes back with the undo too; put back first, it is right also when the undo fails.
    step.Restore([&doc, ids] { doc.Meta.SetValue("gmlGeobjIds", ids); });
    TPolyEnt* parcel = AddAreaCalcSample(doc);
    // Narrows the change area to the sample's GEOBJ_ID. With the map's own ids in place, other
    // parcels could be listed and OnlyItemIs would fail.
    doc.Meta.SetValue("gmlGeobjIds", "88770");
    {
        // The window has a block of its own so that it is destroyed before the undo removes the
        // parcel its items point to.
        auto window = std::make_unique<TAreaCalcForm>();
        TAreaCalcForm& w = *window;
        TPutBack metaBack([&doc, ids] { doc.Meta.SetValue("gmlGeobjIds", ids); });
        w.Prepare(&doc);
        check(w.cbScope->count() == 2 && w.cbScope->currentIndex() == 0, "alap kör kijelölés nélkül");
        check(OnlyItemIs(w, parcel), "a változási terület földrészlete");
        CheckAreaCalcTable(check, w);
        // A reference into the current Calc, used up here because the later Prepare and
        // RefreshReport calls work out the report again.
        const TAreaCalcItem& item = w.Calc->Items[0];
        form.FSelfTestLog.push_back(fmt::sprintf("     területszámítás: %s m², kerület %s m, %d sor",
                                                 FormatAreaValue(item.Area), FormatDecimal(item.Perimeter),
                                                 w.gridCalc->rowCount()));

        // With the map's own ids back, the sample parcel can be found through the selection alone,
        // which is what the second Prepare has to switch to.
        doc.Meta.SetValue("gmlGeobjIds", ids);
        parcel->SetSelected(true);
        w.Prepare(&doc);
        check(w.cbScope->currentIndex() == 1 && OnlyItemIs(w, parcel), "a kijelölt poligon");
        parcel->SetSelected(false);
        // RefreshReport instead of Prepare, which would choose the scope anew. The scope stays on
        // the selection, now empty, so the report must have no items, show a warning and still
        // carry its summary heading.
        w.RefreshReport();
        check(w.Calc->Items.empty() && !w.lblWarn->text().isEmpty() && RowOf(w.gridCalc, "Összesítés") >= 0,
              "kijelölés nélkül figyelmeztetés");
    }
    UndoToMarker(form, doc, step.Marker());
    check(doc.Objects.size() == count && doc.UndoCaption() == caption, "visszavonás");
    form.DocChangedByTools();
}

// ---- section 113

constexpr int64_t LegalStart = 5010;

// Joins the cells of one row with single spaces, so that one comparison covers several columns.
// Empty cells at the front leave no separator: "" followed by "0" reads "0".
std::string GridCells(const QTableWidget* grid, int row, std::initializer_list<int> cols) {
    std::string s;
    for (int c : cols) s += (s.empty() ? "" : " ") + CellText(grid, c, row);
    return s;
}

// The rectangle measures 100 by 50, so 5000, while JOGI_TERULET says 5010. This difference of 10
// is what the division and merge checks follow through both methods.
TPolyEnt* AddLegalAreaSample(TMapDoc& doc) {
    const TPt corners[4] = {{690000, 340000}, {690000, 340050}, {690100, 340050}, {690100, 340000}};
    TIdArray ring;
    for (int i = 0; i < 4; ++i)
        ring.push_back(AddSamplePoint(doc, corners[i], 6, "JT" + std::to_string(i))->Id);
    TPolyEnt* parcel = AddRingsPolygon(doc, 20, {ring});
    doc.SetFieldValue(parcel, "HRSZ", "8888");
    doc.SetFieldValue(parcel, "GEOBJ_ID", "88880");
    doc.SetFieldValue(parcel, "JOGI_TERULET", std::to_string(LegalStart));
    return parcel;
}

// Divides the parcel in two equal halves by both methods, edits the starting legal area and
// executes the division; the halves are returned, in list order.
TMapObjArray CheckDivision(const TAreaCheck& check, TMainForm& form, TMapDoc& doc, TPolyEnt* parcel,
                           size_t count) {
    // The caller must have set the stored method to 0 and taken count before adding the sample,
    // since the opening method and the search for the new halves depend on them.
    auto dialog = std::make_unique<TAreaDivideForm>();
    TAreaDivideForm& d = *dialog;
    d.Prepare(&doc, parcel);
    check(d.rgAreaMethod->isEnabled() && d.rgAreaMethod->ItemIndex() == 0, "alapmódszer");
    QTableWidget* legal = d.gridLegal;
    check(CellText(legal, 2, 0) == "5010", "kiinduló érték: " + CellText(legal, 2, 0));
    const QTableWidgetItem* start = legal->item(0, 2);
    check(legal->editTriggers() != QAbstractItemView::NoEditTriggers && start &&
              (start->flags() & Qt::ItemIsEditable) && d.pnlLegal->isEnabled(),
          "a jogi terület írható");
    check(legal->currentColumn() == 2, "aktív oszlop");
    // Moves the cursor away on purpose; LegalSelection has to bring it back to column 2, the one
    // that holds the legal area.
    legal->setCurrentCell(0, 0);
    d.LegalSelection();
    check(legal->currentColumn() == 2, "az aktív oszlop visszaáll");

    // The inputs are set first and Recompute run once after them, so the grid read below belongs
    // to this combination: two pieces of 5000 / 2 = 2500 each.
    d.rgMeasure->SetItemIndex(0);
    d.rgSplit->SetItemIndex(0);
    d.edCount->setValue(2);
    d.Recompute();
    const QTableWidget* g = d.Grid;
    check(GridCells(g, 0, {5, 6, 7}) == "2500 0 2500", "műszaki: " + GridCells(g, 0, {5, 6, 7}));
    // Method 0 leaves the pieces at their measured area, so the whole difference, 5010 - 5000 =
    // 10, is reported in the label instead of being shared out.
    check(Contains(Caption(d.lblInfo), "Községi gyűjtő: +10"), "községi gyűjtő: " + Caption(d.lblInfo));

    // Method 1 shares the difference among the pieces: 10 / 2 = +5 each, giving 2505. The measured
    // area in the plan must stay 2500, as only the legal figure is corrected.
    d.rgAreaMethod->SetItemIndex(1);
    d.MethodChange();
    check(d.Plan.Ok && d.Plan.LegalMode == 1, "terv: " + Caption(d.lblInfo));
    check(CellText(g, 6, 0) == "+5" && CellText(g, 7, 0) == "2505" && CellText(g, 7, 1) == "2505",
          "ráosztás: " + GridCells(g, 0, {6, 7}));
    check(!Contains(Caption(d.lblInfo), "Községi"), "ráosztásnál nincs községi gyűjtő");
    check(!d.Plan.Pieces.empty() && std::fabs(d.Plan.Pieces[0].Area - 2500) < 0.01, "a műszaki rész");

    // Text that is not a number must be refused and the last good value shown again. The valid
    // edit to 5012 then gives a difference of 12, so +6 and 2506 per half.
    SetCellText(legal, 2, 0, "x");
    d.LegalEdited();
    check(CellText(legal, 2, 0) == "5010", "hibás érték: " + CellText(legal, 2, 0));
    SetCellText(legal, 2, 0, "5012");
    d.LegalEdited();
    check(CellText(g, 7, 0) == "2506", "átírt kiinduló érték: " + CellText(g, 7, 0));
    // Back to 5010 before executing, because the halves are summed against LegalStart below.
    SetCellText(legal, 2, 0, "5010");
    d.LegalEdited();
    check(d.btnOK->isEnabled(), "végrehajtható");
    // Stores method 1 in the shared dialog choices; CheckMerge expects its dialog to open with it.
    d.StoreChoices();
    check(DialogChoices().LegalMethodChoice == 1, "a választás megmarad");

    form.ApplyAreaDivision(d);
    TMapObjArray halves;
    int64_t sum = 0;
    // Starting at count passes over the objects that were there before the sample. The sample's
    // points and any object still carrying plain "8888" are in the range too, and are dropped by
    // the layer and the "8888/" prefix; a value such as "8888/1" passes.
    for (size_t i = count; i < doc.Objects.size(); ++i) {
        TMapObject* o = doc.Objects[i].get();
        if (o->Layer == 20 && doc.GetFieldValue(o, "HRSZ").starts_with("8888/")) {
            halves.push_back(o);
            sum += GetLegalArea(doc, o);
        }
    }
    check(halves.size() == 2 && sum == LegalStart,
          fmt::sprintf("ráosztás: %d db, %d m²", int(halves.size()), static_cast<long long>(sum)));
    return halves;
}

// Needs the two halves of CheckDivision with 2505 legal area each, and the method stored there. It
// works on the plan and the grids alone and does not carry out the merge.
void CheckMerge(const TAreaCheck& check, TMapDoc& doc, const TMapObjArray& halves) {
    auto dialog = std::make_unique<TAreaMergeForm>();
    TAreaMergeForm& m = *dialog;
    m.Prepare(&doc, halves);
    check(m.rgAreaMethod->ItemIndex() == 1, "egyesítés: az utolsó módszer");
    check(m.Plan.Ok && m.Plan.LegalTotal == LegalStart, "egyesítés: " + Caption(m.lblInfo));
    check(CellText(m.gridLegal, 2, 0) == "2505", "egyesítés: jogi oszlop");
    // The last row holds the totals: 5000 measured, corrected by +10 to the legal 2505 + 2505 =
    // 5010.
    const int last = m.Grid->rowCount() - 1;
    check(GridCells(m.Grid, last, {2, 3, 4}) == "5000 +10 5010", "egyesítés: előzetes, javítás, végleges");
    // One more on a single half raises the total to 2506 + 2505 = 5011. Under method 0 the
    // correction then drops to 0 and the label reports 5011 - 5000 = +11.
    SetCellText(m.gridLegal, 2, 0, "2506");
    m.LegalEdited();
    check(m.Plan.LegalTotal == LegalStart + 1, "egyesítés: átírt érték");
    m.rgAreaMethod->SetItemIndex(0);
    m.MethodChange();
    check(CellText(m.Grid, 3, m.Grid->rowCount() - 1) == "0" &&
              Contains(Caption(m.lblInfo), "Községi gyűjtő: +11"),
          "egyesítés, műszaki: " + Caption(m.lblInfo));
}

// The top of child in the coordinates of its window.
int TopIn(const QWidget* window, const QWidget* child) {
    return child->mapTo(window, QPoint(0, 0)).y();
}

void CheckOtherLegalDialogs(const TAreaCheck& check) {
    {
        auto adjust = std::make_unique<TBoundaryAdjustForm>();
        check(adjust->rgAreaMethod->Count() == 2 && adjust->Grid->columnCount() == 6 &&
                  adjust->gridLegal->columnCount() == 3,
              "telekhatár-rendezés ablak");
    }
    auto cut = std::make_unique<TPolyCutForm>(nullptr);
    // Never shown: its layouts, the form panel's own too, are settled from the window down.
    const std::function<void(QWidget*)> layOut = [&layOut](QWidget* w) {
        // Activating a layout gives the children their sizes, so a parent has to come before its
        // children. Widgets without a layout are still passed through, since one may lie deeper.
        // The std::function gives the lambda a name by which it can call itself.
        if (QLayout* layout = w->layout()) layout->activate();
        for (QWidget* child : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) layOut(child);
    };
    layOut(cut.get());
    // The panel's top must lie beyond the grid's bottom edge, both in window coordinates because
    // the two may have different parents.
    const bool below =
        TopIn(cut.get(), cut->pnlLegal) > TopIn(cut.get(), cut->gridParcels) + cut->gridParcels->height();
    check(cut->rgAreaMethod->Count() == 2 && cut->gridParcels->columnCount() == 7 &&
              cut->gridLegal->columnCount() == 3 && below,
          "vágás ablak");
}

void RunLegalAreaSection(TMainForm& form) {
    const TAreaCheck check("jogi terület");
    check(form.FActiveMap != nullptr, "nincs aktív térkép");
    int32_t& method = DialogChoices().LegalMethodChoice;
    TMarkedUndoStep step(form, "jogi terület");
    // The capture copies the choice at this moment, so it must stand before the assignment that
    // follows. Since method is a reference, that assignment writes straight into the shared dialog
    // choices.
    step.Restore([&method, was = method] { method = was; });
    method = 0;
    TMapDoc& doc = step.Doc();
    const size_t count = doc.Objects.size();
    TPolyEnt* parcel = AddLegalAreaSample(doc);
    const TMapObjArray halves = CheckDivision(check, form, doc, parcel, count);
    CheckMerge(check, doc, halves);
    CheckOtherLegalDialogs(check);
    UndoToMarker(form, doc, step.Marker());
    check(doc.Objects.size() == count, "visszavonás");
    form.DocChangedByTools();
}

// ---- section 134

constexpr QRgb ContourRgb = 0xFF8C00; // the contour's 0x008CFF as red, green, blue

// Whether the contour colour shows within three pixels of (x, y) on the freshly drawn map.
bool ContourNear(const TMainForm& form, int x, int y) {
    // Reads the image as last drawn, so Redraw has to run after a change to the map or its
    // settings. The tolerance of three pixels allows for rounding between map and screen. valid
    // comes first because QImage::pixel is undefined outside the image, and the mask drops the
    // alpha byte, which ContourRgb does not have.
    const QImage& image = form.FMapImage;
    for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx) {
            const int px = x + dx, py = y + dy;
            if (image.valid(px, py) && (image.pixel(px, py) & 0xFFFFFF) == ContourRgb) return true;
        }
    return false;
}

void Redraw(TMainForm& form) {
    form.FMapImageDirty = true;
    form.RefreshView(false);
}

bool OneRingOfArea(const TPtRings& rings, double area) {
    // Takes either ring direction by comparing absolute values, and allows one percent: for 5000
    // the result may be off by about 50. That is far less than losing one of two equal parcels
    // would cause.
    return rings.size() == 1 && std::fabs(std::fabs(PolygonArea(rings[0])) - area) < 0.01 * area + 0.000001;
}

// True only when the stored setting and the menu action's check mark agree that the contour is on.
bool ChangeAreaShown(TMainForm& form) {
    const QAction* a = form.Action("acShowChangeArea");
    return AppSettings.Labels.changeArea && a && a->isChecked();
}

void RunChangeAreaSection(TMainForm& form) {
    const TAreaCheck check("változási terület");
    check(MenuPlaced(form, "mnuShowChangeArea", "mnuEing", "acShowChangeArea", "E-ING"), "menüpont");
    check(form.FActiveMap != nullptr, "nincs aktív térkép");
    const QAction* toggle = form.Action("acShowChangeArea");
    check(toggle->isChecked() == AppSettings.Labels.changeArea, "a menüpont a beállítást mutatja");

    TMapDoc& doc = *form.FActiveMap;
    const size_t count = doc.Objects.size();
    const std::string caption = doc.UndoCaption(), ids = doc.Meta.Value("gmlGeobjIds");
    const bool shown = AppSettings.Labels.changeArea, printColors = form.FPrintColors;
    doc.ClearSelection();
    Redraw(form);
    // The corners and the probes are all reckoned from this centre, so the view must not be moved
    // or zoomed until the last probe.
    const int cx = form.FViewport->ClientWidth / 2, cy = form.FViewport->ClientHeight / 2;

    TMarkedUndoStep step(form, "változási terület");
    step.Restore([&form, &doc, shown, printColors, ids] {
        form.FPrintColors = printColors;
        // MiShowChangeArea flips the setting, so it is called only when the present state differs
        // from the saved one; an unconditional call would turn a correct setting over.
        if (AppSettings.Labels.changeArea != shown) form.MiShowChangeArea(nullptr);
        doc.Meta.SetValue("gmlGeobjIds", ids);
        form.InvalidateMap();
    });
    TIdArray pts;
    for (int k = 0; k < 6; ++k) {
        // Lays out two rows of three points around the centre: k = 0 falls at (-150, -80), k = 4
        // at (0, +80). Going through screen coordinates keeps the sample in view at whatever scale
        // the map is shown.
        const TPt p = form.FViewport->ScreenToMap(cx + 150 * (k % 3 - 1), cy + 80 * (2 * (k / 3) - 1));
        pts.push_back(AddSamplePoint(doc, p, 6, "VT" + std::to_string(k))->Id);
    }
    const auto parcel = [&](int a, int b, int c, int d, const std::string& id) {
        TPolyEnt* p = AddRingsPolygon(doc, 20, {{pts[a], pts[b], pts[c], pts[d]}});
        doc.SetFieldValue(p, "HRSZ", id);
        doc.SetFieldValue(p, "GEOBJ_ID", id);
        return p;
    };
    // The two parcels share the side from point 1 to point 4, which runs vertically through the
    // centre. A union has to swallow this side, leaving one ring with the summed area.
    TPolyEnt* a = parcel(0, 1, 4, 3, "88800");
    TPolyEnt* b = parcel(1, 2, 5, 4, "88801");
    doc.Meta.SetValue("gmlGeobjIds", "88800 88801");
    // Taken while both parcels exist; b is removed from the document below, but the sum still
    // serves as the expected area.
    const double sum = doc.ObjectArea(a) + doc.ObjectArea(b);
    check(OneRingOfArea(ChangeAreaRings(doc, nullptr), sum), "a kontúr a két földrészlet uniója");

    // The baseline has to be recorded while both parcels are in the map and before the deletion,
    // otherwise it would not contain b.
    doc.PushUndo("önteszt: kiinduló állapot", true);
    doc.RecordBaseline();
    doc.PushUndo("önteszt: földrészlet törlése", false);
    doc.RemoveObject(b);
    // The form's rings take the baseline into account, so the deleted parcel still counts and the
    // area stays at the full sum. The call with nullptr sees the present objects alone, which
    // leaves parcel a as the single ring.
    const TPtRings contour = form.GetChangeAreaRings();
    check(OneRingOfArea(contour, sum), "a kontúr a kiinduló állapot szerint");
    check(ChangeAreaRings(doc, nullptr).size() == 1, "kiinduló állapot nélkül a megmaradt földrészlet");

    if (!AppSettings.Labels.changeArea) ExecuteAction(form, "acShowChangeArea");
    check(ChangeAreaShown(form), "bekapcsolás");
    Redraw(form);
    // The probes are the middles of the left and right sides, of a's top side and of b's bottom
    // side, all away from the corners. The centre lies on the shared side, where no contour may
    // appear.
    check(ContourNear(form, cx - 150, cy) && ContourNear(form, cx + 150, cy) &&
              ContourNear(form, cx - 75, cy - 80) && ContourNear(form, cx + 75, cy + 80),
          "kontúr a külső határon");
    check(!ContourNear(form, cx, cy), "a közös határon nincs kontúr");
    form.FPrintColors = true;
    Redraw(form);
    check(!ContourNear(form, cx - 150, cy), "a nyomtatási nézetben nincs kontúr");
    form.FPrintColors = printColors;
    ExecuteAction(form, "acShowChangeArea");
    check(!AppSettings.Labels.changeArea && !toggle->isChecked(), "kikapcsolás");
    Redraw(form);
    check(!ContourNear(form, cx - 150, cy), "kikapcsolva nincs kontúr");
    doc.Meta.SetValue("gmlGeobjIds", "");
    check(form.GetChangeAreaRings().empty(), "gmlGeobjIds nélkül üres");
    form.FSelfTestLog.push_back(fmt::sprintf("     változási terület: 1 gyűrű, %d töréspont, %s m²",
                                             int(contour[0].size()), FormatAreaValue(sum)));

    UndoToMarker(form, doc, step.Marker());
    check(doc.Objects.size() == count && doc.UndoCaption() == caption, "visszavonás");
    form.DocChangedByTools();
}

// ---- section 125

struct TParentPair {
    // Holds ids instead of object pointers, so that both objects are looked up afresh after the
    // edit and again after the undo. A null Map means that no pair was found.
    TMapDoc* Map = nullptr;
    int32_t ParcelId = 0, MemberId = 0;
    std::string Hrsz;
};

// A blank GEOBJ_ID is ruled out because it would match the blank FRSZ_ID of objects that belong to
// no parcel.
bool IsParcel(const TMapDoc& map, const TMapObject* obj) {
    const TTableDef* table = map.TableOf(obj);
    return table && SameTextAscii(table->id, "FOLDRESZLETEK") &&
           !Trim(map.GetFieldValue(obj, "GEOBJ_ID")).empty() && !map.GetFieldValue(obj, "HRSZ").empty();
}

// The link is FRSZ_ID against GEOBJ_ID, both trimmed. HRSZ must be equal as well, since the
// section expects the two objects to start from the same value and return to it.
bool BelongsTo(const TMapDoc& map, const TMapObject* obj, const TMapObject* parcel) {
    const TTableDef* table = map.TableOf(obj);
    return obj != parcel && table && table->FieldByName("FRSZ_ID") &&
           Trim(map.GetFieldValue(obj, "FRSZ_ID")) == Trim(map.GetFieldValue(parcel, "GEOBJ_ID")) &&
           map.GetFieldValue(obj, "HRSZ") == map.GetFieldValue(parcel, "HRSZ");
}

// Takes the first match in map and object order, comparing the objects of a map pairwise and
// stopping at the first pair.
TParentPair FindParentPair(const TMainForm& form) {
    for (const auto& m : form.FMaps)
        for (const auto& p : m->Objects) {
            if (!IsParcel(*m, p.get())) continue;
            for (const auto& o : m->Objects)
                if (BelongsTo(*m, o.get(), p.get()))
                    return {m.get(), p->Id, o->Id, m->GetFieldValue(p.get(), "HRSZ")};
        }
    return {};
}

// Works on real data of the open maps instead of a sample, so it needs a parcel with a linked
// object in one of them and has to take back its own edit.
void RunParentFieldsSection(TMainForm& form) {
    const TAreaCheck check("szülőmező-követés");
    const TParentPair pair = FindParentPair(form);
    check(pair.Map != nullptr, "nincs földrészlet hozzá tartozó objektummal a megnyitott térképeken");
    TMapDoc& map = *pair.Map;
    TMapDoc* active = form.FActiveMap;
    const bool visible = map.Visible, modified = map.Modified;
    // Set once the edit stands on the undo stack and not yet taken back.
    bool edited = false;
    // Runs on leaving the function, after a failed check too. The undo is done only if this
    // section's edit is still standing, and Visible is written after SetActiveMap so that the
    // saved value has the last word.
    TPutBack restore([&] {
        if (edited && form.IsMapOpen(&map)) {
            map.Undo();
            map.SetModified(modified);
        }
        map.ClearSelection();
        form.SetActiveMap(active);
        map.Visible = visible;
        form.BuildPropertyPanel();
    });
    form.SetActiveMap(&map);
    map.ClearSelection();
    map.FindById(pair.ParcelId)->SetSelected(true);
    form.BuildPropertyPanel();

    // The panel may list the field with a trailing " *", so that key is tried second. The key that
    // was found is also the one passed to ApplyPropertyEdit.
    std::string key = "HRSZ", shown;
    if (!PanelRowValue(form, key, shown)) key = "HRSZ *";
    check(PanelRowValue(form, key, shown), "nincs HRSZ sor a panelen");
    // Comparing the newest undo step before and after the edit shows whether a step was really
    // pushed. Without this, an edit that was refused would make the put-back undo an earlier step
    // of the user.
    const auto newestStep = [&map] { return map.UndoStack.empty() ? nullptr : map.UndoStack.back().get(); };
    const auto* before = newestStep();
    const std::string edit = pair.Hrsz + "9";
    form.ApplyPropertyEdit(key, edit);
    edited = newestStep() != before;

    // Gives an empty text for a missing object, which could be taken for an empty field; the
    // FindById checks before its use tell the two apart.
    const auto hrszOf = [&map](int32_t id) {
        const TMapObject* o = map.FindById(id);
        return o ? map.GetFieldValue(o, "HRSZ") : std::string();
    };
    check(map.FindById(pair.ParcelId) && map.FindById(pair.MemberId), "nincs meg az objektum");
    check(hrszOf(pair.ParcelId) == edit, "a földrészlet HRSZ-e: " + hrszOf(pair.ParcelId));
    check(hrszOf(pair.MemberId) == edit, "a hozzá tartozó objektum HRSZ-e: " + hrszOf(pair.MemberId));
    const std::string status = form.StatusPanelText(3);
    check(Contains(status, "követte"), "állapotsor: " + status);

    map.Undo();
    // Cleared right after the undo, so that the put-back at the end does not undo a second step.
    edited = false;
    map.SetModified(modified);
    check(map.FindById(pair.ParcelId) && map.FindById(pair.MemberId), "visszavonás: nincs meg az objektum");
    check(hrszOf(pair.ParcelId) == pair.Hrsz && hrszOf(pair.MemberId) == pair.Hrsz,
          "visszavonás: " + hrszOf(pair.ParcelId) + ", " + hrszOf(pair.MemberId));
}

} // namespace

// Attaches the bodies to their section numbers; the numbers must agree with the section headings
// above.
void InstallAreasParcelSections(std::vector<TSelfTestSection>& rows) {
    SetSectionBody(rows, 130, RunAreaCalcSection);
    SetSectionBody(rows, 113, RunLegalAreaSection);
    SetSectionBody(rows, 134, RunChangeAreaSection);
    SetSectionBody(rows, 125, RunParentFieldsSection);
}
