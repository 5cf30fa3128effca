/*
 * Tests the zone, boundary adjustment, stairs, opening, smart symbol and unit label functions by
 * building small plans with known coordinates, operating the real tools and dialogs, and comparing
 * the results with values worked out by hand. The zone and boundary sections work on the active
 * map inside a marked undo step; the stairs, opening and symbol sections open a test document from
 * the condominium template, and the label section uses a document of its own that is passed to the
 * export directly. Within a section the steps build on each other: selection, active tool, dialog
 * fields and object counts carry over.
 */
#include "app/selftest/uSelfTestCondominium.h"

#include "app/fMain.h"
#include "app/fMainStair.h"
#include "app/selftest/uSelfTestArea.h"
#include "app/selftest/uSelfTestLog.h"
#include "app/selftest/uSelfTestSample.h"
#include "construct/fOpening.h"
#include "construct/fStair.h"
#include "construct/fStrip.h"
#include "edit/uEditPaint.h"
#include "edit/uEditTools.h"
#include "exchange/dxf/uDxfExport.h"
#include "model/uFiles.h"
#include "model/uGeometry.h"
#include "model/uMapDoc.h"
#include "model/uOpenings.h"
#include "model/uTemplate.h"
#include "model/uTemplateStore.h"
#include "model/uText.h"
#include "model/uViewport.h"
#include "parcel/fBoundaryAdjust.h"
#include "parcel/uBoundaryExecute.h"
#include "platform/uAppSettings.h"
#include "render/uMapPainter.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>

#include <fmt/format.h>
#include <fmt/printf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// The objects of the map after the first count, in the map's order.
std::vector<TMapObject*> ObjectsAfter(const TMapDoc& doc, size_t count) {
    // Works only because new objects are appended to the document's list: a count taken before a
    // command then marks where its results begin. The pointers stay owned by the document.
    std::vector<TMapObject*> added;
    for (size_t i = count; i < doc.Objects.size(); ++i) added.push_back(doc.Objects[i].get());
    return added;
}

// ---- section 63: a zone round a right-angled polyline

void ZoneSection(TMainForm& form) {
    Check(MenuOfItem(form, "mnuStrip") == "mnuVector" && ItemActionName(form, "mnuStrip") == "acStrip",
          "övezet: menü / action");
    Check(form.FActiveMap && form.FActiveMap->Template->LayerByNo(22), "övezet: nincs 22-es réteg");
    // Two captions are kept: this one from before the section's own undo step, and the marker's
    // below. The two undos at the end must reach them in reverse order.
    const std::string untouched = form.FActiveMap->UndoCaption();
    TMarkedUndoStep step(form, "övezet");
    TMapDoc& doc = step.Doc();
    const std::string before = step.Marker();
    const TPt p0 = step.Origin(700);
    TPolyEnt* line = AddSampleLineAt(doc, okPolyline, 101, {p0, {p0.X + 20, p0.Y}, {p0.X + 20, p0.Y + 10}},
                                     doc.VertexLayerFor(101));
    form.DocChanged(nullptr);
    SetSelfTestView(form, {p0.X + 10, p0.Y + 5}, 250);
    // Clears the hook and the preset result on leaving the section, also when it is left early, so
    // that a later strip dialog does not get this section's answers.
    const TPutBack hooks([&form] {
        form.FSelfTestStripHook = nullptr;
        form.FSelfTestStripResult = 0;
    });

    const size_t count = doc.Objects.size();
    doc.ClearSelection();
    form.SelectionChanged(nullptr);
    // The hook fills in the strip dialog when the tool opens it, and FSelfTestStripResult decides
    // how it is closed: 1 carries the command out, 2 cancels it.
    form.FSelfTestStripHook = [&form](TStripForm& f) { form.PresetStripForm(f); };
    form.UpdateAllActions();
    QAction* strip = form.Action("acStrip");
    Check(strip && strip->isEnabled() && form.FToolActions[45] == strip, "övezet: action");
    ExecuteAction(form, "acStrip");
    Check(form.FTools->Tool == 45 && form.StatusPanelText(3).find("Enter / jobb gomb") != std::string::npos,
          "övezet: eszköz: " + form.StatusPanelText(3));

    // The tool was started with nothing selected and is waiting, so the line can still be selected
    // now. The mouse press then confirms the selection; the second run further down confirms with
    // Enter instead.
    line->SetSelected(true);
    form.SelectionChanged(nullptr);
    form.FSelfTestStripResult = 1;
    const QPoint at = SelfTestPixel(form, p0) + QPoint(50, 0);
    form.FTools->MouseDown(1, 0, at.x(), at.y());
    form.FTools->MouseUp(1, 0, at.x(), at.y());

    Check(doc.UndoCaption() == "Övezet", "övezet: nincs visszavonási lépés");
    const std::vector<TMapObject*> added = ObjectsAfter(doc, count);
    // The zone round an L-shaped line has six corners, so one polygon and six vertex points make
    // seven objects. Everything that is not the polygon must lie on the vertex layer belonging to
    // layer 22.
    Check(added.size() == 7, fmt::sprintf("övezet: %d új objektum (7 kell)", int(added.size())));
    const int32_t vertexLayer = doc.VertexLayerFor(22);
    TPolyEnt* zone = nullptr;
    for (TMapObject* o : added) {
        if (auto* poly = dynamic_cast<TPolyEnt*>(o))
            zone = poly;
        else
            Check(o->Layer == vertexLayer, "övezet: a töréspont nem a töréspontrétegen");
    }
    Check(zone && zone->IsPolygon() && zone->Layer == 22, "övezet: poligon / réteg");
    const TPtArray ring = OpenRingCoords(doc, *zone);
    const double area = std::fabs(PolygonArea(ring));
    Check(std::fabs(area - 47.25) <= 1e-6, fmt::sprintf("övezet: terület %g (47,25 kell)", area));
    Check(IsClockwise(ring), "övezet: körüljárás");
    // Carrying the command out clears the selection but keeps tool 45 active. The cancelling step
    // below therefore has to select the line again, yet need not restart the tool.
    bool anySelected = false;
    for (const auto& o : doc.Objects) anySelected = anySelected || o->Selected;
    Check(!anySelected && form.FTools->Tool == 45, "övezet: végrehajtás után: kijelölés / eszköz");

    // Cancel in the dialog makes nothing and ends the tool.
    form.InvalidateMap();
    line->SetSelected(true);
    form.SelectionChanged(nullptr);
    form.FSelfTestStripResult = 2;
    SimulatedKey(form, 13);
    Check(doc.Objects.size() == count + 7, "övezet: Mégse után új objektum");
    QAction* select = form.Action("acToolSelect");
    Check(form.FTools->Tool == 0 && select && select->isChecked(),
          "övezet: Mégse után az eszköz aktív maradt");

    form.FSelfTestStripHook = nullptr;
    form.FSelfTestStripResult = 0;
    doc.ClearSelection();
    // The first undo must remove the zone and land straight on the marker, which also shows that
    // the cancelled run left no undo step. The second removes the marker step with the sample
    // line.
    form.MiUndo(nullptr);
    Check(doc.UndoCaption() == before, "övezet: visszavonás: " + doc.UndoCaption());
    form.MiUndo(nullptr);
    Check(doc.UndoCaption() == untouched, "övezet: visszavonás után");
    form.ZoomAll();
}

// ---- section 65: the common boundary of two parcels moved onto a line

int32_t SelectedCount(const TMapDoc& doc) {
    int32_t n = 0;
    for (const auto& o : doc.Objects) n += o->Selected ? 1 : 0;
    return n;
}

// Takes the column before the row, the reverse of QTableWidget::item. A missing cell or a text
// that is no number gives NAN, which equals nothing, so a comparison with an expected number
// fails.
double CellNumber(const QTableWidget* grid, int col, int row) {
    const QTableWidgetItem* item = grid->item(row, col);
    return item ? StrToFloatInvDef(item->text().toStdString(), NAN) : NAN;
}

void BoundaryAdjustSection(TMainForm& form) {
    Check(MenuOfItem(form, "mnuToolBoundaryAdjust") == "mnuArea" &&
              form.FToolActions[47] == form.Action("acToolBoundaryAdjust"),
          "telekhatár-rendezés: menü / action");
    form.SelectTool(0);
    TMarkedUndoStep step(form, "telekhatár-rendezés");
    TMapDoc& doc = step.Doc();
    const TPt p0 = step.Origin(500);
    SetSelfTestView(form, {p0.X + 50, p0.Y + 25}, 1000);
    // Corners of a strip 100 wide and 50 high: parcels meet at 50, a cover boundary lies at 75,
    // and the last two points carry the new boundary at 60. The parcel rings below name their
    // corners by index in this table, so its order must not change.
    const TPt at[] = {{0, 0},  {0, 50},  {50, 50}, {100, 50}, {100, 0},
                      {50, 0}, {75, 50}, {75, 0},  {60, 0},   {60, 50}};
    std::vector<int32_t> th;
    for (size_t i = 0; i < std::size(at); ++i)
        th.push_back(
            AddSamplePoint(doc, {p0.X + at[i].X, p0.Y + at[i].Y}, i < 8 ? 6 : 100, fmt::format("TH{}", i))
                ->Id);
    const auto parcel = [&](std::initializer_list<int32_t> ring, int32_t layer,
                            std::initializer_list<std::pair<const char*, const char*>> fields) {
        TMapObject* o = AddSectionPolygon(form, th, layer, ring);
        for (const auto& [name, value] : fields) doc.SetFieldValue(o, name, value);
        return o;
    };
    TMapObject* a = parcel({0, 1, 2, 5}, 20, {{"HRSZ", "780"}, {"GEOBJ_ID", "95001"}});
    TMapObject* b = parcel({5, 2, 6, 3, 4, 7}, 20, {{"HRSZ", "779/2"}, {"GEOBJ_ID", "95002"}});
    // Three cover polygons lie over the two parcels: 0 to 50 and 50 to 75 with the same MUVEL_AG,
    // 75 to 100 with another.
    parcel({0, 1, 2, 5}, 21, {{"MUVEL_AG", "1"}});
    parcel({5, 2, 6, 7}, 21, {{"MUVEL_AG", "1"}});
    parcel({7, 6, 3, 4}, 21, {{"MUVEL_AG", "2"}});
    TMapObject* line = AddSampleLine(doc, okPolyline, 106, {th[8], th[9]});
    form.DocChanged(nullptr);

    // The objects selected before the tool starts go to it at once.
    doc.ClearSelection();
    for (TMapObject* o : {a, b, line}) o->SetSelected(true);
    // The counter is reset before each start, so a 3 can only come from the run being checked and
    // not from an earlier one.
    form.FSelfTestBoundaryCount = 0;
    form.SelectTool(47);
    Check(form.FSelfTestBoundaryCount == 3, "telekhatár-rendezés: a kijelölt objektumok");

    // Or picked one by one: the line first, then the parcels.
    form.SelectTool(0);
    doc.ClearSelection();
    form.SelectTool(47);
    form.FSelfTestBoundaryCount = 0;
    const auto click = [&](double e, double n) { SimulatedClick(form, {p0.X + e, p0.Y + n}); };
    // This spot is on the line but also inside the right-hand parcel. Exactly one selected object
    // proves that the line was picked and not the parcel under it.
    click(60, 30);
    Check(line->Selected && SelectedCount(doc) == 1,
          "telekhatár-rendezés: kattintás a vonalra: " + form.StatusPanelText(3));
    click(20, 30);
    click(90, 30);
    Check(a->Selected && b->Selected && SelectedCount(doc) == 3,
          fmt::sprintf("telekhatár-rendezés: kattintás a földrészletekre: %d kijelölt", SelectedCount(doc)));
    SimulatedKey(form, 13);
    Check(form.FSelfTestBoundaryCount == 3, "telekhatár-rendezés: Enter");

    auto dialog = std::make_unique<TBoundaryAdjustForm>(&form);
    TBoundaryAdjustForm& d = *dialog;
    // Declared after the dialog, so it is destroyed first: the preview callback is removed and the
    // guides are cleared while the dialog still exists.
    const TPutBack closing([&] {
        d.OnPreview = nullptr;
        form.FTools->ClearInput();
        form.SelectTool(0);
    });
    d.OnPreview = [&form](TBoundaryAdjustForm& f) { form.PreviewBoundaryAdjust(f); };
    // The dialog is prepared directly with the three objects and is not shown, so the plan, the
    // grid and the layer list can be read at once.
    d.Prepare(&doc, {a, b, line});
    Check(d.CoverLayers == TIdArray{21}, "telekhatár-rendezés: lefedő rétegek");
    Check(d.Plan.Ok && d.btnOK->isEnabled(),
          "telekhatár-rendezés: számítás: " + d.lblInfo->text().toStdString());
    // Moving the boundary from 50 to 60 adds 10 * 50 = 500 to the left parcel, 2500 to 3000, and
    // takes the same from the right one, 2500 to 2000. Column 3 holds the new area and column 2
    // the change.
    const QTableWidget* g = d.Grid;
    Check(CellText(g, 0, 0) == "780" && CellNumber(g, 3, 0) == 3000 && CellNumber(g, 2, 0) == 500 &&
              CellNumber(g, 3, 1) == 2000 && CellNumber(g, 2, 1) == -500,
          fmt::sprintf("telekhatár-rendezés: táblázat: %s %s %s", CellText(g, 0, 0), CellText(g, 2, 0),
                       CellText(g, 3, 0)));
    // The strip from 50 to 60 carries the same MUVEL_AG on both sides of the old boundary, so the
    // covers become 0 to 60, 60 to 75 and 75 to 100: three before and three after. An empty list
    // gives an empty text and fails the check.
    const std::string layers = d.clbLayers->count() > 0 ? d.clbLayers->item(0)->text().toStdString() : "";
    Check(layers.find("3 -> 3") != std::string::npos, "telekhatár-rendezés: alrészletek: " + layers);
    form.PreviewBoundaryAdjust(d);
    const auto& segs = form.FTools->GuideSegments;
    const auto& labels = form.FTools->GuideLabels;
    int32_t dashed = 0;
    for (const TGuideSegment& s : segs) dashed += s.Dashed ? 1 : 0;
    Check(segs.size() == 2 && dashed == 1 && labels.size() >= 4 && labels[0].rfind("780", 0) == 0,
          fmt::sprintf("telekhatár-rendezés: előnézet: %d szakasz, %d szaggatott, %d felirat",
                       int(segs.size()), dashed, int(labels.size())));

    d.chkDeleteCutters->setChecked(true);
    d.chkDeletePoints->setChecked(true);
    // Both parcels must be modified in place: the pointer a is still used afterwards, and its
    // GEOBJ_ID has to be the one given at the start while JOGI_TERULET takes the new area.
    const TAdjCounts c = form.CommitBoundaryAdjust(d);
    const std::string legal = doc.GetFieldValue(a, "JOGI_TERULET");
    Check(c.ModifiedPolygons == 2 && c.NewCovers == 3 && c.DeletedLines == 1 && c.DeletedPoints == 2 &&
              legal == "3000" && doc.GetFieldValue(a, "GEOBJ_ID") == "95001",
          fmt::sprintf(
              "telekhatár-rendezés: végrehajtás: %d poligon, %d lefedő, %d vonal, %d pont törölve, %s m²",
              c.ModifiedPolygons, c.NewCovers, c.DeletedLines, c.DeletedPoints, legal));
    // The line was deleted by the commit, so of the three selected objects only the two parcels
    // may remain.
    Check(a->Selected && b->Selected && SelectedCount(doc) == 2, "telekhatár-rendezés: kijelölés");
    Check(doc.UndoCaption() == "Telekhatár-rendezés",
          "telekhatár-rendezés: visszavonás: " + doc.UndoCaption());
}

// ---- section 78: the entrance symbol's door number and the level point's signed height

// Pixels unlike the background within 12 paper millimetres of the point, the active map drawn
// through the window's own painter.
int32_t PixelsAround(TMainForm& form, TPt p) {
    const TColor background = AppSettings.Colors.background;
    // At least one pixel each way, since an image of zero size could not be painted on.
    QImage bitmap(std::max(1, form.FViewport->ClientWidth), std::max(1, form.FViewport->ClientHeight),
                  QImage::Format_ARGB32);
    bitmap.fill(FromBgr(background));
    {
        // The inner block ends the painter before the pixels are read; a QImage should not be
        // examined while a QPainter is still active on it.
        QPainter canvas(&bitmap);
        form.CreateMapPainter(canvas)->DrawMap(form.FActiveMap);
    }
    const TBmpPixels pixels(bitmap);
    // The examined region is a square with this half side, cut off at the image edges, so a point
    // near the border gives a smaller region rather than reads outside the image.
    const int32_t r = int32_t(std::lround(form.FViewport->MmToPixels(12)));
    const QPoint c = SelfTestPixel(form, p);
    int32_t count = 0;
    for (int32_t y = std::max(0, c.y() - r); y <= std::min(bitmap.height() - 1, c.y() + r); ++y)
        for (int32_t x = std::max(0, c.x() - r); x <= std::min(bitmap.width() - 1, c.x() + r); ++x)
            count += pixels.GetPixel(x, y) != (background & 0xFFFFFF) ? 1 : 0;
    return count;
}

void SmartSymbolSection(TMainForm& form) {
    TSelfTestDocument test(form, "tarsashaz.velms", "önteszt okos jelkulcs");
    test.ZoomAllAfter = true;
    TMapDoc& doc = test.Doc();
    // The floor level has to be in the document before the level point is added, because the
    // point's MAGASSAG is expected to be filled from it.
    doc.Meta.SetValue("PADLOSZINT", "3.2");
    const TPt o{650000, 250000};
    auto made = CreateByKind(okSymbol);
    // The pointer stays usable after made is moved into the document, which then owns the symbol.
    auto* entrance = static_cast<TSymbolEnt*>(made.get());
    entrance->Layer = 50;
    entrance->X = o.X;
    entrance->Y = o.Y;
    entrance->Sym = "Bejarat";
    doc.ApplyLayerDefaults(entrance);
    doc.AddObject(std::move(made));
    doc.AfterObjectChanged(entrance, false);
    TMapPoint* level = AddSamplePoint(doc, {o.X + 3, o.Y}, 53);
    doc.AfterObjectChanged(level, false);
    SetSelfTestView(form, {o.X + 1, o.Y}, 100);

    const std::string height = doc.GetFieldValue(level, "MAGASSAG");
    Check(height == "3.2", "szintmagasság: a MAGASSAG nem a PADLOSZINT: " + height);
    doc.RecomputeDerived();
    // The stored height 3.2 must appear on the drawing with its sign and two decimals. The
    // entrance keeps one label slot with an empty text until it has a door number.
    Check(level->RuleLabelTexts == std::vector<std::string>{"+3.20"}, "szintmagasság: a felirat nem +3.20");
    Check(entrance->RuleLabelTexts == std::vector<std::string>{""}, "bejárat: ajtószám nélkül nincs felirat");
    const TPt at{entrance->X, entrance->Y};
    // The bare symbol gives the base count. With the number, at least 21 more pixels must differ
    // from the background, at 0 as well as at 180 degrees; the two turned pictures are not
    // compared with each other.
    const int32_t bare = PixelsAround(form, at);

    doc.PushUndo("Ajtószám", false);
    doc.SetFieldValue(entrance, "AJTOSZAM", "Fsz. 1.");
    doc.RecomputeDerived();
    Check(!entrance->RuleLabelTexts.empty() && entrance->RuleLabelTexts[0] == "Fsz. 1.",
          "bejárat: az ajtószám nem került a jelre");
    entrance->Angle = 0;
    const int32_t upright = PixelsAround(form, at);
    entrance->Angle = 180;
    const int32_t turned = PixelsAround(form, at);
    form.FSelfTestLog.push_back(
        fmt::sprintf("     okos jelkulcs: képpontok a jel körül: felirat nélkül %d, 0°: %d, 180°: %d", bare,
                     upright, turned));
    Check(upright > bare + 20 && turned > bare + 20, "bejárat: az ajtószám nem rajzolódik ki");
    form.InvalidateMap();
}

// ---- section 126: where a condominium unit's label goes, and its short form in the DXF

void CondoEoiLabelSection(TMainForm& form) {
    const TAreaCheck check("EÖI felirat");
    const std::string file = (std::filesystem::temp_directory_path() / "zqt_eoi_felirat.dxf").string();
    // The error code overload keeps the removal from throwing when the export never wrote the
    // file.
    const TPutBack removal([&file] {
        std::error_code ec;
        std::filesystem::remove(file, ec);
    });
    // Declared before the document made from it, so the template outlives that document.
    TTemplate tpl;
    tpl.LoadFromFile(FactoryTemplatePath("tarsashaz.velms"));
    TMapDoc doc;
    doc.NewFromTemplate(&tpl);
    const TLayerDef* units = doc.Template->LayerByNo(30);
    const std::string frame = units ? units->labelFrame : std::string();
    // The short label depends on this frame setting of layer 30. Checking it first tells a changed
    // template apart from a fault in the placing; a missing layer fails here too.
    check(frame.find("short") != std::string::npos, "a sablon 30-as rétegének kerete: " + frame);

    const TPt o{650000, 250000};
    const auto area = [&](int32_t layer, double e1, double n1, double e2, double n2,
                          std::initializer_list<std::pair<const char*, const char*>> fields) {
        TPolyEnt* poly = AddSampleLineAt(
            doc, okPolygon, layer,
            {{o.X + e1, o.Y + n1}, {o.X + e2, o.Y + n1}, {o.X + e2, o.Y + n2}, {o.X + e1, o.Y + n2}}, 2);
        for (const auto& [name, value] : fields) doc.SetFieldValue(poly, name, value);
        return poly;
    };
    // The middle of this 9 by 4 unit is (4.5, 2), which falls in the balcony that starts at 4.2.
    // The label is expected inside the room on the left instead, and in full.
    TPolyEnt* unitA = area(30, 0, 0, 9, 4, {{"SORSZAM", "91"}, {"HRSZ", "99999/A/91"}, {"TERULET", "16"}});
    area(20, 0.2, 0.2, 4.0, 3.8, {{"SORSZAM", "1"}, {"NEV", "szoba"}});
    area(25, 4.2, 0.2, 8.8, 3.8, {{"NEV", "erkély"}});
    // The second unit is only 2.2 by 2.1 and its single room fills almost all of it, so the unit's
    // label and the room's label must share the same small space.
    TPolyEnt* unitB = area(30, 0, 6, 2.2, 8.1, {{"SORSZAM", "92"}, {"HRSZ", "99999/A/92"}, {"TERULET", "4"}});
    TPolyEnt* store = area(20, 0.15, 6.15, 2.05, 7.95, {{"SORSZAM", "1"}, {"NEV", "tároló"}});
    doc.RefreshSmartTexts();
    std::string label;
    // The label text itself still holds the full number. Shortening is decided with the place,
    // through FirstLineOnly, and shows only in the exported drawing.
    doc.LabelTextOf(label, unitB);
    check(label.find("99999/A/92") != std::string::npos, "a kis EÖI felirata: " + label);

    TDxfLabelPlaces places;
    form.ComputeDxfLabelPlaces(&doc, places);
    const auto inside = [&](const TDxfLabelPlace& p, double e1, double n1, double e2, double n2) {
        return p.X > o.X + e1 && p.X < o.X + e2 && p.Y > o.Y + n1 && p.Y < o.Y + n2;
    };
    const auto offsets = [&](const TDxfLabelPlace& p) {
        return FormatDecimal(p.X - o.X) + ", " + FormatDecimal(p.Y - o.Y);
    };
    const auto a = places.find(unitA);
    check(a != places.end(), "az A EÖI felirata nincs elrendezve");
    check(inside(a->second, 0.2, 0.2, 4.0, 3.8),
          "az A EÖI felirata nem a helyiségben: " + offsets(a->second));
    check(!a->second.FirstLineOnly, "az A EÖI felirata rövid");
    const auto b = places.find(unitB), room = places.find(store);
    check(b != places.end() && room != places.end(), "a B EÖI / helyiség felirata");
    const TDxfLabelPlace& pb = b->second;
    const TDxfLabelPlace& pr = room->second;
    check(pb.FirstLineOnly, "a kis EÖI felirata nem rövid");
    check(inside(pb, 0.15, 6.15, 2.05, 7.95) && inside(pr, 0.15, 6.15, 2.05, 7.95),
          "a kis EÖI / helyiség felirata nem a helyiségben");
    // Both labels lie in the room, so they must also keep apart: the unit's above the room's, more
    // than 0.4 away, and in line with it to within 0.05.
    check(std::hypot(pb.X - pr.X, pb.Y - pr.Y) > 0.4, "a kis EÖI felirata a helyiség feliratán");
    check(pb.Y > pr.Y && std::fabs(pb.X - pr.X) < 0.05,
          "a kör és a helyiség felirata: " + offsets(pb) + " / " + offsets(pr));

    TDxfExportResult stats;
    form.ExportDrawing(stats, &doc, file);
    std::string text;
    ReadFileBytes(file, text);
    // A copy beside the log, for reading the drawing with other programs.
    if (!form.FSelfTestRunName.empty()) {
        // A failed copy is ignored. The checks below use the text already read and do not depend
        // on it.
        std::error_code ec;
        std::filesystem::copy_file(file, SelfTestSideFile(form.FSelfTestRunName, "eoi_felirat.dxf"),
                                   std::filesystem::copy_options::overwrite_existing, ec);
    }
    // The small unit must appear as a line that is exactly 92, since a plain search would also
    // find those digits inside longer values. A trailing carriage return is dropped so that both
    // kinds of line ending compare alike.
    bool ownLine = false;
    for (std::string line : SplitDelimitedText(text, '\n')) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        ownLine = ownLine || line == "92";
    }
    check(text.find("99999/A/91") != std::string::npos && text.find("99999/A/92") == std::string::npos &&
              ownLine,
          "DXF: a rövid felirat");
}

// ---- section 77: the stairs tool

// The condominium sections' sample plans lie at offsets (east, north) from this corner.
TPt AtCondo(double e, double n) {
    return {650000 + e, 250000 + n};
}

// Adds a point with nothing but its place and layer 2. The document owns it; the result is a plain
// pointer for reading its id.
TMapPoint* AddBarePoint(TMapDoc& doc, TPt p) {
    auto point = std::make_unique<TMapPoint>();
    point->X = p.X;
    point->Y = p.Y;
    point->Layer = 2;
    return static_cast<TMapPoint*>(doc.AddObject(std::move(point)));
}

// The centre point is added first, because the circle refers to it by id.
TArcEnt* AddBareCircle(TMapDoc& doc, TPt centre, double radius) {
    auto circle = std::make_unique<TArcEnt>(okCircle);
    circle->Layer = 40;
    circle->Pts = {AddBarePoint(doc, centre)->Id};
    circle->Radius = radius;
    return static_cast<TArcEnt*>(doc.AddObject(std::move(circle)));
}

// The lines tagged with the outline's id: step lines on layers 40 and 41, the walking line on 42.
struct TStairCounts {
    int32_t Steps = 0, Cut = 0, Walk = 0;
};

// Every count stays 0 when no object carries the outline's id in LEPCSO. Lines left over from an
// earlier run would be counted too, which is how a rerun that fails to replace them is noticed.
TStairCounts StairLinesOf(const TMapDoc& doc, int32_t outlineId) {
    TStairCounts c;
    const std::string tag = std::to_string(outlineId);
    for (const auto& o : doc.Objects) {
        if (o->GetAttrValue("LEPCSO") != tag) continue;
        c.Steps += o->Layer == 40 ? 1 : 0;
        c.Cut += o->Layer == 41 ? 1 : 0;
        c.Walk += o->Layer == 42 ? 1 : 0;
    }
    return c;
}

void StairsSection(TMainForm& form) {
    TSelfTestDocument test(form, "tarsashaz.velms", "önteszt lépcső");
    test.ZoomAllAfter = true;
    TMapDoc& doc = test.Doc();
    TIdArray ring;
    // An L-shaped flight given by six corners, turned slightly off the axes. The first two corners
    // bound the starting edge, the fourth and fifth the arriving one.
    for (TPt p : {TPt{1.232, 4.274}, TPt{1.275, 3.476}, TPt{2.873, 3.561}, TPt{2.916, 2.763},
                  TPt{3.714, 2.805}, TPt{3.629, 4.403}})
        ring.push_back(AddBarePoint(doc, AtCondo(p.X, p.Y))->Id);
    auto made = std::make_unique<TPolyEnt>(okPolygon);
    made->Layer = 40;
    made->Rings.push_back(ring);
    int32_t outlineId = doc.AddObject(std::move(made))->Id;
    SetSelfTestView(form, AtCondo(2.5, 3.5), 30);
    // The dialog answer below captures this text by reference, so assigning a new value changes
    // the next run without installing the answer again. The put-back is declared after it and is
    // therefore run while the text still exists.
    std::string steps = "12";
    const TPutBack answers([&form] { SetStairSelfTestAnswer(form, nullptr, 0); });

    Check(MenuOfItem(form, "mnuCondoStair") == "mnuCondo" &&
              form.FToolActions[55] == form.Action("acCondoStair"),
          "lépcső: menü / action");
    ExecuteAction(form, "acCondoStair");
    Check(form.FTools->Tool == 55, "lépcső: eszköz");
    SetStairSelfTestAnswer(
        form,
        [&steps](TStairForm& f) {
            if (!f.edSteps->text().isEmpty()) f.edSteps->setText(QString::fromStdString(steps));
        },
        1);
    const auto click = [&](double e, double n) { SimulatedClick(form, AtCondo(e, n)); };
    click(1.5, 3.5);
    Check(doc.FindById(outlineId)->Selected, "lépcső: a körvonal nincs kijelölve");
    SimulatedKey(form, 13);
    Check(PromptText(form).find("kezdő élre") != std::string::npos,
          "lépcső: a kezdő él kérése: " + PromptText(form));
    // The two clicks are the midpoints of the end edges: (1.232 + 1.275) / 2 gives 1.254, and
    // (2.916 + 3.714) / 2 gives 3.315.
    click(1.254, 3.875);
    click(3.315, 2.784);
    // Twelve steps are separated by eleven lines, here 6 on layer 40 and 5 beyond the cut on layer
    // 41, with one walking line.
    TStairCounts c = StairLinesOf(doc, outlineId);
    Check(
        c.Steps == 6 && c.Cut == 5 && c.Walk == 1,
        fmt::sprintf("lépcső: %d + %d fokvonal (6 + 5 kell), %d járóvonal (1 kell)", c.Steps, c.Cut, c.Walk));
    const TMapObject* outline = doc.FindById(outlineId);
    Check(outline->GetAttrValue("LEPCSO_METSZES") == "41", "lépcső: tárolt metszősík");
    Check(!outline->GetAttrValue("LEPCSO_KEZDO").empty() && outline->GetAttrValue("LEPCSO_FOK") == "12" &&
              outline->GetAttrValue("LEPCSO_FORDULO") == "kiegyenlítő",
          "lépcső: a körvonalon tárolt adatok");
    Check(doc.UndoCaption() == "Lépcső", "lépcső: visszavonási lépés: " + doc.UndoCaption());

    steps = "8";
    Check(form.FTools->Tool == 55, "lépcső: az eszköz marad");
    // The rerun asks for no edges, as they were stored on the outline by the first run. Eight
    // steps need 7 lines; 18 would mean that the old eleven were still there.
    click(1.5, 3.5);
    SimulatedKey(form, 13);
    c = StairLinesOf(doc, outlineId);
    Check(c.Steps == 4 && c.Cut == 3 && c.Walk == 1,
          fmt::sprintf("lépcső: újrafuttatás: %d + %d fokvonal (4 + 3 kell), %d járóvonal", c.Steps, c.Cut,
                       c.Walk));
    // One undo must take back the whole rerun, bringing the eleven earlier lines back together
    // with the removal of the new ones.
    form.MiUndo(nullptr);
    c = StairLinesOf(doc, outlineId);
    Check(c.Steps + c.Cut == 11,
          fmt::sprintf("lépcső: visszavonás után %d fokvonal (11 kell)", c.Steps + c.Cut));

    // A spiral stair is given by two circles with the same centre, radius 1 and 0.15. Its lines
    // are tagged with the id of the outer circle, so only that id is kept.
    const int32_t spiralId = AddBareCircle(doc, AtCondo(7, 3), 1)->Id;
    AddBareCircle(doc, AtCondo(7, 3), 0.15);
    steps = "10";
    doc.ClearSelection();
    click(8, 3);
    click(7.15, 3);
    // Enter closes the choice of the two circles. The next two clicks, east and north on the outer
    // circle, give the start and the end; ten steps then need 11 radial lines, both ends included.
    SimulatedKey(form, 13);
    click(8, 3);
    click(7, 4);
    c = StairLinesOf(doc, spiralId);
    Check(c.Steps == 6 && c.Cut == 5 && c.Walk == 1,
          fmt::sprintf("csigalépcső: %d + %d sugaras vonal (6 + 5 kell), %d járóvonal", c.Steps, c.Cut,
                       c.Walk));
    form.InvalidateMap();
    SimulatedKey(form, 27);
    form.SelectTool(0);
}

// ---- section 64: doors and roof windows in a small condominium plan

TPolyEnt* AddBarePolygon(TMapDoc& doc, int32_t layer, std::initializer_list<TPt> corners) {
    // The ring lists each corner once, without repeating the first at its end, and the corner
    // points are added before the polygon that refers to them.
    auto poly = std::make_unique<TPolyEnt>(okPolygon);
    poly->Layer = layer;
    TIdArray ring;
    for (TPt c : corners) ring.push_back(AddBarePoint(doc, c)->Id);
    poly->Rings.push_back(ring);
    return static_cast<TPolyEnt*>(doc.AddObject(std::move(poly)));
}

// Asks the menu's action, because a QMenu itself counts as visible only while it is popped up.
bool MenuShown(const QMenu* menu) {
    return menu && menu->menuAction()->isVisible();
}

// An action that does not exist counts as hidden.
bool ActionShown(const TMainForm& form, const char* name) {
    const QAction* a = form.Action(name);
    return a && a->isVisible();
}

// Leaves the box as it was and returns false when no item has this text. Callers run the form's
// change routine themselves afterwards.
bool SelectText(QComboBox* box, const char* text) {
    const int i = box->findText(QString::fromUtf8(text));
    if (i >= 0) box->setCurrentIndex(i);
    return i >= 0;
}

bool NearTo(TPt p, TPt q) {
    return std::fabs(p.X - q.X) <= 1e-6 && std::fabs(p.Y - q.Y) <= 1e-6;
}

void OpeningsSection(TMainForm& form) {
    TSelfTestDocument test(form, "tarsashaz.velms", "önteszt társasház");
    test.ZoomAllAfter = true;
    TMapDoc& doc = test.Doc();
    // The floor is 10 by 8 with two rooms in it, which leaves a wall 0.2 thick between 4.8 and 5.
    // Both faces of that wall run from 0.4 to 7.6, and the distances below are measured from 0.4.
    AddBarePolygon(doc, 3, {AtCondo(0, 0), AtCondo(10, 0), AtCondo(10, 8), AtCondo(0, 8)});
    AddBarePolygon(doc, 20, {AtCondo(0.4, 0.4), AtCondo(4.8, 0.4), AtCondo(4.8, 7.6), AtCondo(0.4, 7.6)});
    AddBarePolygon(doc, 20, {AtCondo(5, 0.4), AtCondo(9.6, 0.4), AtCondo(9.6, 7.6), AtCondo(5, 7.6)});
    SetSelfTestView(form, AtCondo(5, 4), 50);
    form.UpdateAllActions();

    Check(MenuShown(form.mnuCondo) && !MenuShown(form.mnuEing) && !MenuShown(form.mnuSketch) &&
              !MenuShown(form.mnuArea),
          "nyílászáró: Társasház / E-ING / Vázrajz / Terület menü láthatósága");
    Check(ActionShown(form, "acCondoOpening") && ActionShown(form, "acCondoLists") &&
              !ActionShown(form, "acEingExport") && !ActionShown(form, "acAreaReport") &&
              !ActionShown(form, "acToolAreaDivide") && !ActionShown(form, "acToolAreaPolyCut"),
          "nyílászáró: a szakterületi parancsok láthatósága");
    Check(MenuOfItem(form, "mnuCondoOpening") == "mnuCondo" &&
              ItemActionName(form, "mnuCondoOpening") == "acCondoOpening" &&
              form.FToolActions[46] == form.Action("acCondoOpening"),
          "nyílászáró: menü / action");
    Check(MenuOfItem(form, "mnuCondoLists") == "mnuCondo" &&
              ItemActionName(form, "mnuCondoLists") == "acCondoLists",
          "társasház listák: menü / action");

    size_t count = doc.Objects.size();
    ExecuteAction(form, "acCondoOpening");
    // The window is fetched from the main form and not owned here. The pointer must not be used
    // after the tool ends, which is why the last check looks only at the main form.
    auto* f = qobject_cast<TOpeningForm*>(form.FOpeningForm.data());
    Check(form.FTools->Tool == 46 && f && f->isVisible(), "nyílászáró: eszköz / ablak");
    const TPutBack closing([&form] { form.SelectTool(0); });

    // The index is set and the change routine is then called directly, so the fields depending on
    // the type are up to date before they are checked. The same pair of calls is used for each
    // later change.
    f->cbType->setCurrentIndex(0);
    f->cbTypeChange();
    Check(f->cbKind->isEnabled() && f->cbKind->findText("ajtó") >= 0 &&
              f->cbKind->findText(QString::fromUtf8("oldalt nyíló (balra)")) >= 0,
          "nyílászáró: a típusválasztó (kódlista)");
    SelectText(f->cbKind, "ajtó");
    f->cbKindChange();
    f->cbRef->setCurrentIndex(0);
    f->chkCenter->setChecked(false);
    f->chkSlide->setChecked(true);
    f->edWidth->setText("0.9");
    Check(form.FTools->OpeningMousePlacement, "nyílászáró: egérrel opció");

    // Inside the wall but nearer to 4.8 than to 5, so the face of the left room is taken.
    const TPt inWall = AtCondo(4.85, 3);
    SimulatedClick(form, inWall);
    Check(f->HasFace, "nyílászáró: a falsík nincs rögzítve");
    // The pointer is near the middle of the door to be placed: a distance of 1.2 puts its near
    // corner at 0.4 + 1.2 = 1.6, and half the width of 0.9 leads to 2.05.
    SimulatedHover(form, AtCondo(4.9, 2.03));
    Check(std::fabs(StrToFloatInvDef(f->edDist->text().toStdString(), NAN) - 1.2) <= 1e-9,
          "nyílászáró: egérrel a távolság: " + f->edDist->text().toStdString());
    const auto newest = [&doc]() { return dynamic_cast<TPolyEnt*>(NewestObject(doc)); };
    const auto firstCorner = [&doc](const TPolyEnt* poly) {
        const TPtArray ring = poly ? OpenRingCoords(doc, *poly) : TPtArray();
        return ring.empty() ? TPt{0, 0} : ring[0];
    };
    SimulatedClick(form, AtCondo(4.9, 2.03));
    // One polygon and its four corner points make the five objects.
    Check(doc.Objects.size() == count + 5 && doc.UndoCaption() == "Nyílászáró",
          fmt::sprintf("nyílászáró: %d új objektum (5 kell)", int(doc.Objects.size() - count)));
    TPolyEnt* door = newest();
    // The opening goes through the whole wall: 0.9 * 0.2 = 0.18. The size is compared without
    // sign, so the direction of the ring does not matter here.
    Check(door && door->Layer == 11 && NearTo(firstCorner(door), AtCondo(4.8, 1.6)) &&
              std::fabs(std::fabs(PolygonArea(OpenRingCoords(doc, *door))) - 0.18) <= 1e-6,
          "nyílászáró: a nyílás helye / mérete");
    const std::string kind = doc.GetFieldValue(door, "TIPUS");
    Check(kind == "ajtó" && OpeningTypeOf(doc, door) == "door",
          "nyílászáró: a típus (TIPUS) / jelölés: " + kind);
    Check(!f->HasFace && form.FTools->Tool == 46,
          "nyílászáró: elhelyezés után a falsík elenged, az eszköz marad");

    // The face is 7.6 - 0.4 = 7.2 long. Centring a width of 0.9 leaves (7.2 - 0.9) / 2 = 3.15
    // before it, so the corner is at 3.55.
    f->chkCenter->setChecked(true);
    SimulatedClick(form, inWall);
    SimulatedKey(form, 13);
    Check(NearTo(firstCorner(newest()), AtCondo(4.8, 3.55)), "nyílászáró: falsík közepére");

    f->chkCenter->setChecked(false);
    f->chkSlide->setChecked(false);
    f->chkNext->setChecked(true);
    SimulatedClick(form, inWall);
    f->edDist->setText("4.2");
    count = doc.Objects.size();
    SimulatedKey(form, 13);
    Check(doc.Objects.size() > count && NearTo(firstCorner(newest()), AtCondo(4.8, 4.6)),
          "nyílászáró: következő: az első nyílás helye");
    // In chained placing the face stays fixed and the next distance counts from the far end of the
    // last opening: 4.2 + 0.9 = 5.1.
    Check(f->HasFace && std::fabs(f->ChainOffset() - 5.1) <= 1e-9,
          "nyílászáró: következő: a falsík elengedett / nincs kezdőpont");
    // The typed 0.3 is added to the chain offset: 5.1 + 0.3 = 5.4 along the face, so the corner is
    // at 5.8. Measured from the start of the face it would be at 0.7.
    f->edDist->setText("0.3");
    count = doc.Objects.size();
    SimulatedKey(form, 13);
    Check(doc.Objects.size() > count && NearTo(firstCorner(newest()), AtCondo(4.8, 5.8)),
          "nyílászáró: következő: a második nyílás nem az előző végétől");
    // Esc must drop the offset along with the face, or the next chain would start from a leftover
    // distance.
    SimulatedKey(form, 27);
    Check(f->isVisible() && !f->HasFace && f->ChainOffset() == 0,
          "nyílászáró: következő: Esc: a falsík elengedése");

    f->chkNext->setChecked(false);
    f->chkSlide->setChecked(false);
    // The roof entry is found by the layer number that starts its text, not by its position in the
    // list. It stays -1 when there is none, and the check stops that before it is used as an
    // index.
    int roof = -1;
    for (int i = 0; i < f->cbType->count(); ++i)
        if (f->cbType->itemText(i).startsWith("12 ")) roof = i;
    Check(f->cbType->count() == 2 && roof >= 0, "nyílászáró: nem két réteg (falsíkban, tetősíkban)");
    f->cbType->setCurrentIndex(roof);
    f->cbTypeChange();
    Check(f->IsRoofLayer() && f->edRoofHeight->isEnabled() && f->cbKind->isEnabled() &&
              !f->edThick->isEnabled() && !f->chkAuto->isEnabled(),
          "nyílászáró: tetősíkban: a vezérlők engedélyezése");
    SelectText(f->cbKind, "oldalt nyíló (balra)");
    f->cbKindChange();
    f->edWidth->setText("0.8");
    f->edRoofHeight->setText("1.2");
    f->edRoofOffset->setText("0.5");
    // Nearer to 5 this time, so the face of the right room is taken and the window extends to the
    // right of it.
    SimulatedClick(form, AtCondo(5.05, 1));
    f->edDist->setText("1.0");
    count = doc.Objects.size();
    SimulatedKey(form, 13);
    TPolyEnt* window = newest();
    const TPtArray ring = window ? OpenRingCoords(doc, *window) : TPtArray();
    // Along the face the window runs from 0.4 + 1.0 = 1.4 to 2.2, its width being 0.8. Away from
    // the face it starts at 5 + 0.5 = 5.5 and its height of 1.2 ends at 6.7.
    Check(doc.Objects.size() > count && window->Layer == 12 && ring.size() == 4 &&
              NearTo(ring[0], AtCondo(5.5, 1.4)) && NearTo(ring[2], AtCondo(6.7, 2.2)),
          "nyílászáró: tetősík-ablak helye / mérete");
    const std::string roofKind = doc.GetFieldValue(window, "TIPUS");
    Check(roofKind == "oldalt nyíló (balra)", "nyílászáró: tetősíkban: a típus: " + roofKind);
    TPtArray marks;
    BuildOpeningLines(marks, ring, OpeningTypeOf(doc, window), 0);
    // The first mark point is the middle of the side from 5.5 to 6.7, which is 6.1, and the second
    // is a corner at 2.2. A change in the order of the ring's corners would show up here.
    Check(marks.size() == 4 && NearTo(marks[0], AtCondo(6.1, 1.4)) && NearTo(marks[1], AtCondo(5.5, 2.2)),
          "nyílászáró: tetősíkban: a jelölés (balra)");

    // The marks follow the current TIPUS value, so editing it later must change them. The same
    // array is reused, and the expected sizes 8 and 0 hold only if each call replaces its earlier
    // content.
    doc.SetFieldValue(window, "TIPUS", "középen billenő");
    const std::string pivot = OpeningTypeOf(doc, window);
    BuildOpeningLines(marks, ring, pivot, 0);
    Check(pivot == "pivot" && marks.size() == 8, "nyílászáró: a típus utólagos módosítása (billenő)");
    doc.SetFieldValue(window, "TIPUS", "");
    const std::string none = OpeningTypeOf(doc, window);
    BuildOpeningLines(marks, ring, none, 0);
    Check(none.empty() && marks.empty(), "nyílászáró: üres típus: jelölés nélkül");

    form.InvalidateMap();
    f->cbType->setCurrentIndex(0);
    f->cbTypeChange();
    Check(!f->IsRoofLayer() && !f->edRoofHeight->isEnabled() && f->chkAuto->isEnabled(),
          "nyílászáró: falsíkban a tetősík vezérlői aktívak");

    f->chkSlide->setChecked(true);
    // With a face fixed, the first Esc only releases it and keeps the window open; it takes a
    // second one to end the command.
    SimulatedClick(form, inWall);
    SimulatedKey(form, 27);
    Check(f->isVisible() && !f->HasFace && form.FTools->Tool == 46, "nyílászáró: Esc: a falsík elengedése");
    SimulatedKey(form, 27);
    // Pending events are run first, so that the closing of the window has been handled before
    // FOpeningForm is expected to be empty.
    QCoreApplication::processEvents();
    Check(form.FTools->Tool == 0 && !form.FOpeningForm, "nyílászáró: Esc: a parancs vége");
    form.InvalidateMap();
}

} // namespace

// Only attaches the bodies to their numbered rows; nothing runs until a row's body is called with
// the main form.
void InstallCondominiumSections(std::vector<TSelfTestSection>& rows) {
    SetSectionBody(rows, 63, ZoneSection);
    SetSectionBody(rows, 64, OpeningsSection);
    SetSectionBody(rows, 65, BoundaryAdjustSection);
    SetSectionBody(rows, 77, StairsSection);
    SetSectionBody(rows, 78, SmartSymbolSection);
    SetSectionBody(rows, 126, CondoEoiLabelSection);
}
