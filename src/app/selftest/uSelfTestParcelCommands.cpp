/*
 * Bodies for self-test sections 39, 40 and 44 to 47: overlay, layer selection and deletion, area
 * division, polygon labels, area merge and cutting by a line. Most of them draw small parcels with
 * round sizes at an origin given by the undo step, prepare the real dialog, compare its plan and
 * preview with areas worked out by hand, then execute and count the objects. The overlay section
 * opens a map of its own, and the label section works on the active map. The checks inside a
 * section share one dialog, so the values one leaves behind are the input of the next, up to the
 * execution at the end.
 */
#include "app/selftest/uSelfTestParcelCommands.h"

#include "app/fMain.h"
#include "app/selftest/uSelfTestArea.h"
#include "app/selftest/uSelfTestSample.h"
#include "edit/uEditTools.h"
#include "model/uGeometry.h"
#include "model/uMapDoc.h"
#include "model/uModel.h"
#include "model/uTemplate.h"
#include "model/uText.h"
#include "model/uViewport.h"
#include "parcel/fAreaDivide.h"
#include "parcel/fAreaMerge.h"
#include "parcel/fBecsloPick.h"
#include "parcel/fOverlay.h"
#include "parcel/fPolyCut.h"
#include "parcel/uAranykorona.h"
#include "parcel/uCutPlan.h"
#include "parcel/uMergeExecute.h"
#include "platform/uAppSettings.h"
#include "render/uMapPainter.h"
#include "ui/uRadioGroup.h"
#include "ui/uStringGrid.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableWidget>

#include <fmt/printf.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// A typed value that the section hands to the dialog's handler itself.
void EnterCell(QTableWidget* grid, int col, int row, const std::string& text) {
    // Without the blocker the grid's change signal could run the dialog's handler here, and then
    // again when the caller invokes it.
    const QSignalBlocker quiet(grid);
    SetCellText(grid, col, row, text);
}

std::string Caption(const QLabel* label) {
    return label->text().toStdString();
}

bool StartsWith(const std::string& text, const std::string& head) {
    // Searching backwards from position 0 can match only at the very start, so the rest of the
    // text is not scanned.
    return text.rfind(head, 0) == 0;
}

bool Near(double a, double b, double tolerance) {
    // A NAN on either side makes the comparison false, so a value that could not be computed fails
    // the check.
    return std::abs(a - b) <= tolerance;
}

TPt Offset(TPt base, double e, double n) {
    return TPt{base.X + e, base.Y + n};
}

// Points numbered prefix + index at the offsets from base, on layer 6; their ids in index order.
std::vector<int32_t> AddNumberedPoints(TMapDoc& doc, TPt base, const std::string& prefix,
                                       const std::vector<TPt>& offsets, size_t first = 0) {
    // The position in the result equals the position in offsets, which lets polygons be described
    // by index. first shifts only the names: with first = 8 the points are called TO8, TO9 and so
    // on.
    std::vector<int32_t> ids;
    for (size_t i = 0; i < offsets.size(); ++i)
        ids.push_back(AddSamplePoint(doc, Offset(base, offsets[i].X, offsets[i].Y), 6,
                                     prefix + std::to_string(first + i))
                          ->Id);
    return ids;
}

TPolyEnt* PolygonAt(TMainForm& form, const std::vector<int32_t>& ids, int32_t layer,
                    std::initializer_list<int32_t> indices) {
    // indices are positions in ids, not object ids.
    return static_cast<TPolyEnt*>(AddSectionPolygon(form, ids, layer, indices));
}

bool IsPolygon(const TMapObject* obj) {
    // Accepts null, for which dynamic_cast gives null, so the result of FindById can be passed
    // straight in. Open lines share the class TPolyEnt and are refused by the second test.
    const auto* p = dynamic_cast<const TPolyEnt*>(obj);
    return p && p->IsPolygon();
}

std::vector<TPolyEnt*> PolygonsOnLayer(const TMapDoc& doc, int32_t layer) {
    std::vector<TPolyEnt*> found;
    for (const auto& o : doc.Objects)
        if (o->Layer == layer && IsPolygon(o.get())) found.push_back(static_cast<TPolyEnt*>(o.get()));
    return found;
}

int32_t PointsWithCode(const TMapDoc& doc, const std::string& code) {
    int32_t n = 0;
    for (const auto& o : doc.Objects)
        if (dynamic_cast<const TMapPoint*>(o.get()) && doc.GetFieldValue(o.get(), "PONTKOD") == code) ++n;
    return n;
}

int32_t PointsNumbered(const TMapDoc& doc, const std::string& number) {
    int32_t n = 0;
    for (const auto& o : doc.Objects)
        if (const auto* p = dynamic_cast<const TMapPoint*>(o.get()); p && p->No == number) ++n;
    return n;
}

// The tool's menu place and its entry in the tool actions.
bool ToolPlaced(const TMainForm& form, const std::string& item, const std::string& menu, int32_t tool,
                const std::string& action) {
    // The null test is needed because a missing tool entry and a missing action would compare
    // equal.
    return MenuOfItem(form, item) == menu && form.FToolActions[static_cast<size_t>(tool)] != nullptr &&
           form.FToolActions[static_cast<size_t>(tool)] == form.Action(action);
}

// ---- section 39

void CheckOverlayDefaults(TOverlayForm& f) {
    // The target layer equals layer A, 22, and the inputs are to be deleted. After execution layer
    // 22 must therefore hold the pieces alone, which RunOverlaySection counts.
    Check(f.ALayer() == 22 && f.BLayer() == 20 && f.rgNumbering->ItemIndex() == 1 &&
              !f.rbInPlace->isChecked() && f.TargetLayer() == 22 && f.chkDeleteInputs->isChecked(),
          "metszés ablak: alapértékek");
    Check(f.chkASel->isChecked() && !f.chkBSel->isEnabled(), "metszés ablak: kijelöltek");
    Check(f.InputObjects().size() == 1, "metszés ablak: kijelölt övezet");
    // Reaching 3 needs all three field names both present in the list and ticked.
    int ticked = 0;
    for (const char* name : {"HRSZ", "TELEPULES_ID", "FEKVES"})
        for (int i = 0; i < f.clbBFields->count(); ++i)
            if (f.clbBFields->item(i)->text().toStdString() == name &&
                f.clbBFields->item(i)->checkState() == Qt::Checked)
                ++ticked;
    Check(ticked == 3, "metszés ablak: átvett mezők");
}

// Start number, point code and minimum area: each bad value disables OK.
void CheckOverlayPointInputs(TOverlayForm& f, const std::string& code) {
    // Each bad value is put right before the next one is tried, so a disabled OK button points to
    // one field. The number 9001 and the point code stay set at the end, and ExecuteOverlay uses
    // them.
    f.edMinArea->setText("x");
    f.CheckInput();
    Check(!f.btnOK->isEnabled(), "metszés ablak: hibás minimális terület");
    f.edMinArea->setText("1");
    f.CheckInput();
    // The code box already holds the layer's default code although its tick is off and the box is
    // disabled.
    Check(!f.chkPtNo->isChecked() && !f.chkPtCode->isChecked() && !f.edPtNo->isEnabled() &&
              !f.edPtCode->isEnabled() && !f.btnPtCode->isEnabled() &&
              f.edPtCode->text().toStdString() == code,
          "metszés ablak: pontszám / pontkód alapértékek");
    f.chkPtNo->setChecked(true);
    f.edPtNo->setText("x");
    f.CheckInput();
    Check(!f.btnOK->isEnabled() && f.edPtNo->isEnabled(), "metszés ablak: hibás kezdő pontszám");
    f.edPtNo->setText("9001");
    f.chkPtCode->setChecked(true);
    f.edPtCode->setText("");
    f.CheckInput();
    Check(!f.btnOK->isEnabled() && f.btnPtCode->isEnabled(), "metszés ablak: üres pontkód");
    // Not empty, but no valid code either, so this tests something other than the empty text
    // above.
    f.edPtCode->setText("0");
    f.CheckInput();
    Check(!f.btnOK->isEnabled(), "metszés ablak: érvénytelen pontkód");
    f.edPtCode->setText(QString::fromStdString(code));
    f.CheckInput();
    Check(f.btnOK->isEnabled(), "metszés ablak: pontszám / pontkód: " + Caption(f.lblInfo));
}

void CheckOverlayPieces(const TMapDoc& map) {
    const std::vector<TPolyEnt*> pieces = PolygonsOnLayer(map, 22);
    // The pieces are counted per HRSZ first, because the numbering starts again on each parcel and
    // is checked against that count.
    std::map<std::string, int32_t> perParcel;
    for (const TPolyEnt* p : pieces) ++perParcel[map.GetFieldValue(p, "HRSZ")];
    for (const TPolyEnt* p : pieces) {
        Check(p->Rings.size() == 1 && IsClockwise(map.RingCoords(p, 0)),
              "metszés: a darab nem egy óramutató járású gyűrű");
        const std::string v = map.GetFieldValue(p, "FELIRAT");
        // The label is a Roman numeral with a full stop, such as "II.". The length test comes
        // first so that back() and v[0] are never used on an empty text.
        Check(v.size() >= 2 && v.back() == '.' && std::string("IVXLC").find(v[0]) != std::string::npos,
              "metszés: FELIRAT " + v);
        const std::string hrsz = map.GetFieldValue(p, "HRSZ");
        Check(!hrsz.empty() && map.GetFieldValue(p, "GEOBJ_ID").empty(), "metszés: HRSZ / GEOBJ_ID");
        for (const TPolyEnt* q : pieces)
            if (q != p && map.GetFieldValue(q, "HRSZ") == hrsz)
                Check(map.GetFieldValue(q, "FELIRAT") != v, "metszés: ismétlődő FELIRAT " + v);
        const int32_t c = perParcel[hrsz];
        // Together with the test for repeats this rules out gaps: on a parcel with 3 pieces,
        // different numerals not above 3 can only be I., II. and III.
        Check(RomanToInt(v) <= c, fmt::sprintf("metszés: FELIRAT %s (a földrészleten %d darab)", v, c));
    }
}

void RunOverlaySection(TMainForm& form) {
    const QAction* op = form.Action("acOvIntersection");
    Check(MenuOfItem(form, "mnuOvIntersection") == "mnuVector" &&
              MenuParentName(form, "mnuVector") == "MainMenu" && op &&
              op->property("tag").toInt() == ovIntersection,
          "metszés: menüpont");
    // Closes the test map and makes the remembered map active again, also after a failed check.
    TSelfTestSampleMap sample(form, "vezjog_teszt.velm");
    TMapDoc* opened = sample.Map();
    Check(opened != nullptr, "vezjog_teszt.velm nem nyitható meg");
    Check(form.FActiveMap == opened, "a tesztfájl nem lett aktív");
    TMapDoc& map = *opened;
    form.ZoomAll();
    const TLayerDef* strips = map.Template->LayerByNo(22);
    const std::string code = strips ? strips->defaultPointCode : std::string();

    int32_t r = 0, m = 0;
    // Taken before any change, for comparison after the undo at the end.
    const size_t k = map.Objects.size();
    {
        auto dialog = std::make_unique<TOverlayForm>(nullptr);
        TOverlayForm& f = *dialog;
        // Declared after the dialog and so destroyed before it: the guide drawing is cleared while
        // the dialog still exists.
        TPutBack clearInput([&form] { form.FTools->ClearInput(); });
        map.ClearSelection();
        const std::vector<TPolyEnt*> inputs = PolygonsOnLayer(map, 22);
        Check(!inputs.empty(), "metszés: nincs poligon a 22-es rétegen");
        // Must come before Prepare, which turns the selection into the ticked "selected" box and
        // the single input object that the defaults check expects.
        inputs.front()->SetSelected(true);
        f.Prepare(&map, ovIntersection);
        CheckOverlayDefaults(f);

        // From here on the whole of layer 22 takes part, not just the selected strip. CheckInput
        // then computes the plan and draws the preview, so the callback must be in place by then.
        f.chkASel->setChecked(false);
        f.OnPreview = [&form](TOverlayForm& d) { form.OverlayPreview(d); };
        f.CheckInput();
        const std::vector<std::string>& labels = form.FTools->GuideLabels;
        Check(f.OkFlag && f.btnOK->isEnabled() && !labels.empty() && labels.front() == "I.",
              "metszés előnézet: " + Caption(f.lblInfo));
        form.FSelfTestLog.push_back("     " + Caption(f.lblInfo));
        // The preview has one label per piece, and this number is later compared with what the
        // execution made. It is read before the input checks, which pass through invalid states.
        m = static_cast<int32_t>(labels.size());
        CheckOverlayPointInputs(f, code);

        form.RefreshView(false);
        {
            // The painter must have ended before the image is saved, hence the block.
            QPainter canvas(&form.FMapImage);
            form.FTools->PaintOverlay(canvas);
        }
        SaveSelfTestPicture(form, form.FMapImage, "metszes_elonezet.png");

        // Gives all the inputs the same label. A piece that merely inherited it would repeat "I."
        // within its parcel and be caught by CheckOverlayPieces.
        for (TPolyEnt* p : PolygonsOnLayer(map, 22)) map.SetFieldValue(p, "FELIRAT", "I.");
        r = form.ExecuteOverlay(f);
        Check(r == m, fmt::sprintf("metszés: %d darab (előnézet: %d)", r, m));
    }
    CheckOverlayPieces(map);
    const int32_t count = static_cast<int32_t>(PolygonsOnLayer(map, 22).size());
    // The originals were on layer 22 too, so the count equals r only if they are gone.
    Check(count == r,
          fmt::sprintf("metszés: a 22-es rétegen %d poligon (várt: %d, az eredetiek törölve)", count, r));
    const int32_t coded = PointsWithCode(map, code);
    Check(coded > 0, "metszés: nincs új pont a réteg alap pontkódjával");
    // Exactly one: the numbering starts at the number typed in the dialog and does not use it
    // twice.
    const int32_t first = PointsNumbered(map, "9001");
    Check(first == 1, fmt::sprintf("metszés: %d pont 9001-es pontszámmal", first));
    form.FSelfTestLog.push_back(fmt::sprintf("     metszés: %d darab, %d pont %s-os kóddal", r, coded, code));

    form.RefreshView(false);
    SaveSelfTestPicture(form, form.FMapImage, "metszes_eredmeny.png");
    map.Undo();
    Check(map.Objects.size() == k, "metszés: visszavonás");
}

// ---- section 40

void RunSelectLayerDeleteSection(TMainForm& form) {
    // The first test is needed because two items that are both missing would give equal empty
    // names.
    Check(!MenuOfItem(form, "mnuSelectLayer").empty() &&
              MenuOfItem(form, "mnuSelectLayer") == MenuOfItem(form, "mnuSelectAll"),
          "aktív réteg kijelölése: menüpont");
    TMarkedUndoStep step(form, "törlés");
    TMapDoc& doc = step.Doc();
    doc.ActiveLayer = 20;
    form.MiSelectLayer(nullptr);
    int32_t selected = 0, onLayer = 0;
    // Works in both directions: nothing selected may lie on another layer, and the number selected
    // must equal the number on layer 20, so nothing of that layer was left out.
    for (const auto& o : doc.Objects) {
        if (o->Selected) {
            Check(o->Layer == 20, "aktív réteg kijelölése: más réteg eleme");
            ++selected;
        }
        onLayer += o->Layer == 20;
    }
    Check(onLayer > 0 && selected == onLayer,
          fmt::sprintf("aktív réteg kijelölése: %d / %d", selected, onLayer));
    doc.ClearSelection();

    const TPt p = step.Origin(300);
    const std::vector<int32_t> tor = AddNumberedPoints(doc, p, "TOR", {{0, 0}, {10, 0}, {20, 0}, {30, 0}});
    TPolyEnt* line = AddSampleLine(doc, okPolyline, 13, {tor[0], tor[1], tor[2], tor[3]});
    const int32_t a = AddSamplePoint(doc, Offset(p, 30, 10), 6)->Id;
    const int32_t b = AddSamplePoint(doc, Offset(p, 40, 0), 6)->Id;
    // The triangle shares the last point of the line, tor[3]. That point must survive the
    // deletion, while the other three belong to the line alone.
    AddSampleLine(doc, okPolygon, 13, {tor[3], a, b});
    // Counted after the whole drawing is in place, because the expected loss is measured from
    // here.
    const size_t n = doc.Objects.size();
    const int32_t lineId = line->Id;
    doc.ClearSelection();
    line->SetSelected(true);
    form.FTools->DeleteSelected("Törlés");
    Check(doc.FindById(lineId) == nullptr, "törlés: a vonallánc megmaradt");
    for (int i = 0; i < 3; ++i)
        Check(doc.FindById(tor[static_cast<size_t>(i)]) == nullptr,
              "törlés: a csak hozzá tartozó töréspont megmaradt");
    Check(doc.FindById(tor[3]) != nullptr, "törlés: a közös töréspont is törlődött");
    // Four objects go: the line and its three own points.
    Check(doc.Objects.size() == n - 4, "törlés: objektumszám");
    doc.Undo();
    Check(doc.FindById(tor[0]) != nullptr, "törlés: visszavonás");
    form.DocChangedByTools();
}

// ---- section 44

const std::vector<TPt> DivideOffsets = {{0, 0},    {0, 25},   {0, 50},   {50, 50},   {100, 50},  {100, 25},
                                        {100, 0},  {50, 0},   {200, 0},  {200, 100}, {300, 100}, {300, 0},
                                        {210, 40}, {230, 40}, {230, 60}, {210, 60}};

double FirstPieceEast(const TAreaDivideForm& f) {
    // An empty plan gives NAN instead of a read past the end; any ordered comparison with NAN is
    // false.
    return f.Plan.Pieces.empty() ? NAN : PolygonLabelPoint(f.Plan.Pieces[0].Outer).X;
}

void SetDivideCell(TAreaDivideForm& f, int col, int row, const std::string& text) {
    EnterCell(f.Grid, col, row, text);
    // The cell was written without a signal, so the handler is called here, with the grid as the
    // sender.
    f.InputChange(f.Grid);
}

void CheckDivisionDialog(TMainForm& form, TAreaDivideForm& f, TPt base) {
    const std::string info = "";
    // The layers were not chosen by hand: the dialog has to find them from the polygons drawn over
    // the parcel on 21 and 23.
    Check(f.CoverLayers == std::vector<int32_t>{21, 23}, "területosztás: lefedő rétegek");
    Check(f.edStart->text().toStdString() == "777/1",
          "területosztás: kezdő HRSZ: " + f.edStart->text().toStdString());
    Check(f.edAngle->text().toStdString() == "90", "területosztás: szög: " + f.edAngle->text().toStdString());
    // The angle runs clockwise from north: at 90 A and B have the same Y, at 135 B lies lower than
    // A.
    f.AngleStep(45);
    Check(f.edAngle->text().toStdString() == "135" && f.B.Y < f.A.Y,
          "területosztás: +45°: " + f.edAngle->text().toStdString());
    f.AngleStep(-45);
    Check(f.edAngle->text().toStdString() == "90" && Near(f.A.Y, f.B.Y, 1e-6),
          "területosztás: -45°: " + f.edAngle->text().toStdString());

    f.rgMode->SetItemIndex(1);
    f.rgSplit->SetItemIndex(0);
    f.rgMeasure->SetItemIndex(0);
    f.rgOrder->SetItemIndex(1);
    f.edCount->setValue(4);
    // The 5000 of the parcel in four equal parts gives 1250 each, separated by three cutting
    // lines.
    f.Recompute();
    Check(f.Plan.Ok && f.Plan.Pieces.size() == 4 && Near(f.Plan.Pieces[0].Area, 1250, 0.01) &&
              f.Plan.Segs.size() == 3,
          "területosztás: 4 egyenlő rész: " + Caption(f.lblInfo));
    // Order 1 numbers from the far end, so with four parts the first piece gets 777/4.
    Check(!f.NewHrsz.empty() && f.NewHrsz[0] == "777/4" && CellText(f.Grid, 2, 0) == "777/4",
          "területosztás: ellentétes számozás");
    const std::vector<std::string>& labels = form.FTools->GuideLabels;
    Check(labels.size() == 4 && StartsWith(labels[0], "1."), "területosztás: előnézet");
    // The middle of the parcel is at X = 50 from base. The first piece may not lie east of it now,
    // nor west of it once the direction is reversed.
    Check(!(FirstPieceEast(f) > base.X + 50), "területosztás: kezdő oldal");
    f.tbReverse->setChecked(true);
    f.Recompute();
    Check(f.Plan.Ok && f.Plan.Pieces.size() == 4 && FirstPieceEast(f) >= base.X + 50,
          "területosztás: megfordítás: " + Caption(f.lblInfo));
    f.tbReverse->setChecked(false);
    f.Recompute();
    Check(!(FirstPieceEast(f) > base.X + 50), "területosztás: megfordítás vissza");
}

void CheckGoldCrownDivision(TAreaDivideForm& f, TMapDoc& doc, TMapObject* south, TMapObject* north) {
    // The two strips on layer 23 get the same MUVEL_AG but different MIN_OSZT values, so equal
    // areas in them are worth different amounts.
    doc.SetFieldValue(south, "MUVEL_AG", "4561");
    doc.SetFieldValue(south, "MIN_OSZT", "1000001501");
    doc.SetFieldValue(north, "MUVEL_AG", "4561");
    doc.SetFieldValue(north, "MIN_OSZT", "1000001508");
    // Without a settlement there are no rates to reckon with, so measuring by value must fail and
    // the message must say why.
    f.SetDistrict(0, "");
    f.rgMeasure->SetItemIndex(1);
    f.Recompute();
    Check(!f.Plan.Ok && Contains(Caption(f.lblInfo), "nincs települése"),
          "területosztás: település nélkül: " + Caption(f.lblInfo));
    // Measuring goes back to area first; the value total has to be there all the same once a
    // settlement is set.
    f.rgMeasure->SetItemIndex(0);
    f.SetDistrict(1, "1");
    Check(f.AkOk && Near(f.AkTotal, 8.975, 1e-6) && Contains(Caption(f.lblParcel), "8.98 AK"),
          "területosztás: aranykorona: " + f.AkError + " " + Caption(f.lblParcel));
    f.rgMode->SetItemIndex(0);
    f.rgMeasure->SetItemIndex(1);
    f.edCount->setValue(2);
    f.SplitChange();
    // Half of 8.975 is 4.4875, shown as 4.49. Equal value does not mean equal area: the first
    // piece takes about 3602 of the 5000.
    Check(f.Plan.Ok && f.AkParts.size() == 2 && Near(f.AkParts[0], 4.4875, 1e-4) &&
              Near(f.Plan.Pieces[0].Area, 3602.02492211838, 0.01) && CellText(f.Grid, 3, 0) == "4.49",
          "területosztás: AK szerint: " + Caption(f.lblInfo));
}

// The district picker on the factory settlement list; the settlement found for "agaseg".
TAkSettlement CheckDistrictPicker(TMainForm& form) {
    TBecsloPickForm pick(nullptr);
    pick.Prepare("Debrecen", 0);
    // This refers to the grid's own model, so the later row counts follow each new search text.
    const TStringGridModel& rows = *pick.Grid->Model();
    Check(rows.RowCount() == 4, fmt::sprintf("becslőjárás választó: Debrecen: %d sor", rows.RowCount()));
    pick.show();
    QApplication::processEvents();
    form.SnapshotWindow(&pick, "becslopickform");
    pick.hide();
    TAkSettlement found;
    // Typed without accents and in lower case, it has to find Ágasegyháza, whose name the caller
    // looks for in the division dialog.
    pick.edSearch->setText("agaseg");
    Check(rows.RowCount() == 1 && pick.SelectedSettlement(found) && found.District == 75,
          "becslőjárás választó: keresés: " + Caption(pick.lblInfo));
    pick.edSearch->setText("145");
    Check(rows.RowCount() == 23 && rows.Cell(0, 3) == "van",
          "becslőjárás választó: szám: " + Caption(pick.lblInfo));
    // Puts the filter back to one row after the search by number; found was already filled by the
    // earlier search.
    pick.edSearch->setText("agaseg");
    return found;
}

void CheckSharesAndAreas(TAreaDivideForm& f, TPt to0, TPt to2) {
    // Goes back to settlement 1 and to measuring by area, because the caller has just shown the
    // dialog with district 75.
    f.SetDistrict(1, "1");
    f.rgMeasure->SetItemIndex(0);
    f.rgSplit->SetItemIndex(2);
    f.SplitChange();
    // A quarter of 5000 is 1250, and the row below must fill itself with the remaining 3/4.
    SetDivideCell(f, 1, 0, "1/4");
    Check(f.Plan.Ok && f.Parts.size() == 2 && !f.Plan.Pieces.empty() &&
              Near(f.Plan.Pieces[0].Area, 1250, 0.01) && CellText(f.Grid, 1, 1) == "3/4",
          "területosztás: tulajdoni hányad: " + Caption(f.lblInfo));
    SetDivideCell(f, 1, 0, "5/4");
    Check(!f.Plan.Ok, "területosztás: 1-nél nagyobb hányad");
    // The cell is emptied before the split mode changes, so the refused share of 5/4 is not
    // carried over.
    SetDivideCell(f, 1, 0, "");
    f.rgSplit->SetItemIndex(0);
    f.SplitChange();

    // The direction now follows the west side of the parcel, so the cutting line is parallel to it
    // and the areas are measured off from the west.
    f.SetDirection(to0, to2);
    f.rgMode->SetItemIndex(0);
    f.rgOrder->SetItemIndex(0);
    f.rgSplit->SetItemIndex(1);
    f.Recompute();
    // Of the 5000, 1000 is given and the second row takes the remaining 4000.
    SetDivideCell(f, 1, 0, "1000");
    Check(f.Plan.Ok && f.Parts.size() == 2 && Near(f.Parts[1], 4000, 0.01) &&
              Contains(CellText(f.Grid, 0, 1), "maradék"),
          "területosztás: megadott terület: " + Caption(f.lblInfo));
    // More than the whole parcel, so neither the plan nor the OK button may be valid.
    SetDivideCell(f, 1, 0, "6000");
    Check(!f.Plan.Ok && !f.btnOK->isEnabled(), "területosztás: túl nagy terület");
    // Left valid on purpose: RunAreaDivideSection applies exactly this plan next, and its expected
    // counts depend on the 1000.
    SetDivideCell(f, 1, 0, "1000");
}

// Polygons made since nextId on the layer; with holes only those whose second ring runs
// counter-clockwise.
int32_t NewPolygons(const TMapDoc& doc, int32_t nextId, int32_t layer, bool holes = false) {
    int32_t n = 0;
    for (const auto& o : doc.Objects)
        if (o->Id >= nextId && o->Layer == layer && IsPolygon(o.get())) {
            const auto* p = static_cast<const TPolyEnt*>(o.get());
            // Adds 0 or 1. Without holes any polygon counts; with holes the second ring must also
            // run opposite to a clockwise outer ring.
            n += !holes || (p->Rings.size() == 2 && !IsClockwise(doc.RingCoords(p, 1)));
        }
    return n;
}

void RunAreaDivideSection(TMainForm& form) {
    Check(ToolPlaced(form, "mnuToolAreaDivide", "mnuArea", 31, "acToolAreaDivide"),
          "területosztás: menü / action");
    TMarkedUndoStep step(form, "területosztás");
    step.Restore([&form] { form.FSelfTestDivideId = 0; });
    TMapDoc& doc = step.Doc();
    form.SelectTool(0);
    const TPt base = step.Origin(500);
    SetSelfTestView(form, Offset(base, 50, 25), 1000);
    // The first eight offsets are a 100 by 50 rectangle with the midpoints of its sides. The
    // midpoints let the west and east halves on layer 21 and the south and north strips on layer
    // 23 share vertices with the parcel.
    std::vector<int32_t> ids = AddNumberedPoints(
        doc, base, "TO", std::vector<TPt>(DivideOffsets.begin(), DivideOffsets.begin() + 8));
    TPolyEnt* parcel = PolygonAt(form, ids, 20, {0, 1, 2, 3, 4, 5, 6, 7});
    PolygonAt(form, ids, 21, {0, 1, 2, 3, 7});
    PolygonAt(form, ids, 21, {7, 3, 4, 5, 6});
    TPolyEnt* south = PolygonAt(form, ids, 23, {0, 1, 5, 6});
    TPolyEnt* north = PolygonAt(form, ids, 23, {1, 2, 3, 4, 5});
    doc.SetFieldValue(parcel, "HRSZ", "777");

    doc.ClearSelection();
    // Selected before the tool starts, so the tool must take the parcel at once, without a click.
    parcel->SetSelected(true);
    form.FSelfTestDivideId = 0;
    form.SelectTool(31);
    Check(form.FSelfTestDivideId == parcel->Id, "területosztás: a kijelölt poligon");
    form.SelectTool(0);
    doc.ClearSelection();
    form.SelectTool(31);
    // Reset after SelectTool, so that an id found later can come only from the click.
    form.FSelfTestDivideId = 0;
    form.FSelfTestChoice = 0;
    SimulatedClick(form, Offset(base, 20, 10));
    // Parcel, west half and south strip overlap at this spot, so the test asks for some polygon
    // and not for a certain one. An id that is still 0 would fail.
    Check(IsPolygon(doc.FindById(form.FSelfTestDivideId)), "területosztás: kattintás: " + PromptText(form));

    TPutBack clearInput([&form] { form.FTools->ClearInput(); });
    const auto preview = [&form](TAreaDivideForm& d) { form.PaintDivisionPreview(d); };
    {
        auto dialog = std::make_unique<TAreaDivideForm>();
        TAreaDivideForm& f = *dialog;
        // Set before Prepare, so that a preview made while preparing is drawn too.
        f.OnPreview = preview;
        f.Prepare(&doc, parcel);
        CheckDivisionDialog(form, f, base);
        CheckGoldCrownDivision(f, doc, south, north);

        const TAkSettlement found = CheckDistrictPicker(form);
        f.SetDistrict(75, AkSettlementCaption(found));
        f.show();
        QApplication::processEvents();
        form.SnapshotWindow(&f, "areadivideform");
        f.hide();
        const TAkTable* table = GetAkTable(75);
        // Each strip is 100 by 25, that is 2500 square metres or 0.25 hectare, so the total is
        // 0.25 times the sum of the two rates. Columns 0 and 7 belong to the MIN_OSZT values given
        // to the strips.
        Check(table && !table->Rows.empty() && Contains(f.edBecslo->text().toStdString(), "Ágasegyháza") &&
                  f.Plan.Ok && Near(f.AkTotal, 0.25 * (table->Rows[0][0] + table->Rows[0][7]), 1e-6),
              "területosztás: 75. becslőjárás: " + Caption(f.lblInfo));

        CheckSharesAndAreas(f, Offset(base, 0, 0), Offset(base, 0, 50));
        // Both numbers are noted beforehand: the division deletes the parcel, after which the
        // pointer may not be used, and new objects are recognised by ids from NextId upwards.
        const int32_t parcelId = parcel->Id, nextId = doc.NextId;
        const int32_t made = form.ApplyAreaDivision(f);
        Check(made == 2 && doc.FindById(parcelId) == nullptr,
              fmt::sprintf("területosztás: végrehajtás: %d rész", made));
        const int32_t parcels = NewPolygons(doc, nextId, 20), subparcels = NewPolygons(doc, nextId, 21);
        // An area of 1000 on a side of 50 is a strip 20 wide. Its line crosses the west half and
        // misses the east half, which gives 2 + 1 = 3 polygons on layer 21.
        Check(parcels == 2 && subparcels == 3,
              fmt::sprintf("területosztás: új földrészletek: %d, alrészletek: %d", parcels, subparcels));
        Check(!doc.Objects.empty() && !doc.GetFieldValue(doc.Objects.back().get(), "HRSZ").empty(),
              "területosztás: üres HRSZ");
    }
    form.FTools->ClearInput();

    // The remaining offsets are a 100 by 100 square and a 20 by 20 hole in it. Passing 8 keeps
    // both the names and the positions in ids in step with DivideOffsets.
    const std::vector<int32_t> more = AddNumberedPoints(
        doc, base, "TO", std::vector<TPt>(DivideOffsets.begin() + 8, DivideOffsets.end()), 8);
    ids.insert(ids.end(), more.begin(), more.end());
    TPolyEnt* holed = PolygonAt(form, ids, 20, {8, 9, 10, 11});
    // The hole runs counter-clockwise, against the outer ring. The ring is added directly to the
    // object, so the map has to be told of the change afterwards.
    holed->Rings.push_back({ids[12], ids[13], ids[14], ids[15]});
    doc.AfterObjectChanged(holed, true);
    doc.SetFieldValue(holed, "HRSZ", "778");
    auto dialog = std::make_unique<TAreaDivideForm>();
    TAreaDivideForm& f = *dialog;
    f.OnPreview = preview;
    f.Prepare(&doc, holed);
    // 100 x 100 less the hole of 20 x 20 is 9600.
    Check(Near(f.Area, 9600, 0.01), "területosztás: lyukas terület");
    f.SetDirection(Offset(base, 200, 0), Offset(base, 200, 100));
    f.rgMode->SetItemIndex(0);
    f.rgOrder->SetItemIndex(0);
    f.rgSplit->SetItemIndex(0);
    f.edCount->setValue(2);
    f.Recompute();
    // A reference to the plan's own list, so it shows the result of the later recomputations as
    // well.
    const TDivPieceArray& pieces = f.Plan.Pieces;
    // The hole spans 10 to 30 from the west side. The first half needs a width of (4800 + 400) /
    // 100 = 52, so the hole lies wholly inside it and the second piece has none.
    Check(f.Plan.Ok && pieces.size() == 2 && pieces[0].Holes.size() == 1 && pieces[1].Holes.empty() &&
              Near(pieces[0].Area, 4800, 0.01) && Near(pieces[1].Area, 4800, 0.01),
          "területosztás: lyukas, 2 rész: " + Caption(f.lblInfo));
    f.rgSplit->SetItemIndex(1);
    f.Recompute();
    // The first 10 of width give 1000, and beside the hole each further unit gives 80, so 1800 is
    // reached at 20, in the middle of the hole. The line opens the hole, and neither piece keeps
    // an inner ring.
    SetDivideCell(f, 1, 0, "1800");
    Check(f.Plan.Ok && pieces.size() == 2 && pieces[0].Holes.empty() && pieces[1].Holes.empty() &&
              Near(pieces[1].Area, 7800, 0.01),
          "területosztás: a lyukon át: " + Caption(f.lblInfo));
    // Returns to the equal halves, so that the execution must produce one polygon that still has
    // its hole.
    f.rgSplit->SetItemIndex(0);
    f.Recompute();
    const int32_t nextId = doc.NextId;
    const int32_t made = form.ApplyAreaDivision(f);
    const int32_t holedCount = NewPolygons(doc, nextId, 20, true);
    Check(made == 2 && holedCount == 1,
          fmt::sprintf("területosztás: lyukas végrehajtás: %d rész, %d lyukas", made, holedCount));
}

// ---- section 45

bool OnPicture(const TViewport& view, double x, double y) {
    // The edges count as part of the picture.
    return x >= 0 && x <= view.ClientWidth && y >= 0 && y <= view.ClientHeight;
}

// The labelled polygon of the largest area; the first of equal ones.
TPolyEnt* LargestLabelledPolygon(const TMapDoc& doc) {
    TPolyEnt* best = nullptr;
    double bestArea = 0;
    for (const auto& o : doc.Objects) {
        if (!IsPolygon(o.get())) continue;
        std::string text;
        doc.LabelTextOf(text, o.get());
        if (text.empty()) continue;
        const double area = doc.ObjectArea(o.get());
        // The null test lets a polygon of area 0 be taken when no other has been found yet.
        if (!best || area > bestArea) {
            best = static_cast<TPolyEnt*>(o.get());
            bestArea = area;
        }
    }
    return best;
}

void RunPolygonLabelSection(TMainForm& form) {
    Check(MenuOfItem(form, "mnuLabelInViewAlways") == "mnuLabelInView" &&
              MenuParentName(form, "mnuLabelInView") == "mnuView" &&
              MenuOfItem(form, "mnuHideCollidingLabels") == "mnuView",
          "feliratok: menü");
    Check(form.FActiveMap != nullptr, "nincs aktív térkép");
    TMapDoc& doc = *form.FActiveMap;
    TPolyEnt* polygon = LargestLabelledPolygon(doc);
    Check(polygon != nullptr, "feliratok: nincs feliratos poligon");
    TPutBack zoomBack([&form] { form.ZoomAll(); });
    const TPtArray ring = doc.RingCoords(polygon, 0);
    const TPt c = PolygonLabelPoint(ring);
    // The loop picks the ring vertex farthest from the label point, which gives the most room for
    // a view that leaves that point out.
    TPt v = ring.front();
    for (const TPt& q : ring)
        if (std::hypot(q.X - c.X, q.Y - c.Y) > std::hypot(v.X - c.X, v.Y - c.Y)) v = q;
    // If the vertex is 100 from the label point, p is 88 from it and r is 7.04, so the box around
    // p stays clear of the label point.
    const TPt p{v.X + 0.12 * (c.X - v.X), v.Y + 0.12 * (c.Y - v.Y)};
    const double r = 0.08 * std::hypot(p.X - c.X, p.Y - c.Y);
    form.FViewport->ZoomToRect(BoxInflate(BoxOfPoints(TPtArray{p}), r), 20);
    form.ApplyMapScale(&doc);
    const TViewport& view = *form.FViewport;
    const TScreenPt cs = view.MapToScreen(c);
    // A condition of the test itself: if the usual label position were in view, the two modes
    // below could not be told apart.
    Check(!OnPicture(view, cs.X, cs.Y), "feliratok: a súlypont a képen van");
    {
        QPainter canvas(&form.FMapImage);
        TMapPainter painter(canvas, *form.FViewport);
        TPaintOptions options = painter.Options();
        // Switched off so that a label cannot be missing merely because it collided with another.
        options.HideCollidingLabels = false;
        // Mode 1 must move the label into the visible part of the polygon; mode 2 below keeps it
        // fitted to the whole polygon, which is out of view here.
        options.LabelInViewMode = 1;
        painter.SetOptions(options);
        painter.DrawMap(&doc);
        TScreenPt at;
        Check(painter.TryGetLabelPosition(polygon, at) && OnPicture(view, at.X, at.Y),
              "feliratok: a felirat nincs a látható részen");
        options.LabelInViewMode = 2;
        painter.SetOptions(options);
        // Label positions come from the drawing, so the map is drawn again after the options
        // change.
        painter.DrawMap(&doc);
        Check(!(painter.TryGetLabelPosition(polygon, at) && OnPicture(view, at.X, at.Y)),
              "feliratok: a teljes poligonhoz igazított felirat a képen");
    }
    // The settings are global, so copies are taken before the menu actions change them, and the
    // lambda puts them back together with the ticks of the actions.
    const int32_t inView = AppSettings.Labels.inView;
    const bool hide = AppSettings.Labels.hideColliding;
    TPutBack settingsBack([&form, inView, hide] {
        AppSettings.Labels.inView = inView;
        AppSettings.Labels.hideColliding = hide;
        form.SyncLabelActions();
        form.InvalidateMap();
    });
    ExecuteAction(form, "acLabelInViewAlways");
    Check(AppSettings.Labels.inView == 1 && form.Action("acLabelInViewAlways")->isChecked() &&
              !form.Action("acLabelInViewLayer")->isChecked(),
          "feliratok: menü (mindig)");
    ExecuteAction(form, "acHideCollidingLabels");
    // The action toggles, so the result is compared with the earlier value and not with a fixed
    // one.
    Check(AppSettings.Labels.hideColliding != hide, "feliratok: menü (ütközők)");
}

// ---- section 46

const std::vector<TPt> MergeOffsets = {{0, 0},  {0, 50},  {50, 50}, {100, 50}, {100, 0},
                                       {50, 0}, {50, 25}, {75, 50}, {75, 0}};

void CheckMergeTool(TMainForm& form, TMapDoc& doc, TPolyEnt* p1, TPolyEnt* p2, TPt click) {
    doc.ClearSelection();
    p1->SetSelected(true);
    p2->SetSelected(true);
    // Cleared first, so that the 2 can come only from this start of the tool with both polygons
    // selected.
    form.FSelfTestMergeCount = 0;
    form.SelectTool(32);
    Check(form.FSelfTestMergeCount == 2, "területegyesítés: a kijelölt poligonok");
    form.SelectTool(0);
    doc.ClearSelection();
    p1->SetSelected(true);
    form.SelectTool(32);
    // With one polygon selected the tool waits for clicks. The counter is cleared after
    // SelectTool, so that the later 2 is the work of the Enter key.
    form.FSelfTestMergeCount = 0;
    SimulatedClick(form, click);
    Check(p2->Selected && doc.SelectedCount() == 2, "területegyesítés: kattintás: " + PromptText(form));
    SimulatedKey(form, 13);
    Check(form.FSelfTestMergeCount == 2, "területegyesítés: Enter");
    // A second click on the same polygon must take it out of the selection again.
    SimulatedClick(form, click);
    Check(!p2->Selected, "területegyesítés: kijelölés megszüntetése");
}

void CheckMergeDialog(TMainForm& form, TAreaMergeForm& f) {
    Check(f.CoverLayers == TIdArray{21}, "területegyesítés: lefedő rétegek");
    // The rows follow the order in which RunAreaMergeSection hands over the polygons, yet the
    // number offered for the merged parcel is 780, not that of the first row.
    Check(f.edHrsz->text().toStdString() == "780" && CellText(f.Grid, 0, 0) == "779/2" &&
              CellText(f.Grid, 0, 1) == "780",
          "területegyesítés: HRSZ: " + f.edHrsz->text().toStdString());
    // No handler is called here: the button itself has to bring about the new order and a new
    // plan.
    f.tbReverse->setChecked(true);
    Check(f.Plan.Ok && CellText(f.Grid, 0, 0) == "780" && CellText(f.Grid, 0, 1) == "779/2",
          "területegyesítés: sorrend megfordítása: " + CellText(f.Grid, 0, 0));
    f.tbReverse->setChecked(false);
    Check(f.Plan.Ok && f.btnOK->isEnabled() && Near(f.Plan.Merged.Area, 5000, 0.01),
          "területegyesítés: számítás: " + Caption(f.lblInfo));
    const std::string layers =
        f.clbLayers->count() > 0 ? f.clbLayers->item(0)->text().toStdString() : std::string();
    // The two neighbouring polygons with MUVEL_AG "1" become one and the one with "2" stays, so
    // three turn into two.
    Check(Contains(layers, "3 -> 2"), "területegyesítés: alrészletek: " + layers);
    int dashed = 0;
    for (const TGuideSegment& s : form.FTools->GuideSegments) dashed += s.Dashed;
    const std::vector<std::string>& labels = form.FTools->GuideLabels;
    Check(dashed >= 4 && labels.size() == 3 && StartsWith(labels[0], "780"),
          fmt::sprintf("területegyesítés: előnézet: %d szaggatott, %d felirat", dashed, labels.size()));
    // With layer 21 unticked the parcels can still be merged, but no cover groups may be left in
    // the plan.
    f.clbLayers->item(0)->setCheckState(Qt::Unchecked);
    f.InputChange();
    Check(f.Plan.Ok && f.Plan.Groups.empty(),
          fmt::sprintf("területegyesítés: alrészletek nélkül: %d csoport, %d hivatkozó", f.Plan.Groups.size(),
                       f.Plan.AffectedIds.size()));
    // Ticked again because the caller applies the plan next and counts the merged covers.
    f.clbLayers->item(0)->setCheckState(Qt::Checked);
    f.InputChange();
}

void RunAreaMergeSection(TMainForm& form) {
    Check(ToolPlaced(form, "mnuToolAreaMerge", "mnuArea", 32, "acToolAreaMerge"),
          "területegyesítés: menü / action");
    TMarkedUndoStep step(form, "területegyesítés");
    TMapDoc& doc = step.Doc();
    form.SelectTool(0);
    const TPt base = step.Origin(500);
    SetSelfTestView(form, Offset(base, 50, 25), 1000);
    // A 100 by 50 rectangle again, split at X = 50. Point 6 lies in the middle of the common
    // border, and points 7 and 8 split the east half at X = 75 for the layer 21 polygons.
    const std::vector<int32_t> ids = AddNumberedPoints(doc, base, "TE", MergeOffsets);
    TPolyEnt* p1 = PolygonAt(form, ids, 20, {0, 1, 2, 6, 5});
    doc.SetFieldValue(p1, "HRSZ", "780");
    TPolyEnt* p2 = PolygonAt(form, ids, 20, {5, 6, 2, 7, 3, 4, 8});
    doc.SetFieldValue(p2, "HRSZ", "779/2");
    doc.SetFieldValue(PolygonAt(form, ids, 21, {0, 1, 2, 6, 5}), "MUVEL_AG", "1");
    doc.SetFieldValue(PolygonAt(form, ids, 21, {5, 6, 2, 7, 8}), "MUVEL_AG", "1");
    doc.SetFieldValue(PolygonAt(form, ids, 21, {8, 7, 3, 4}), "MUVEL_AG", "2");

    TPutBack clearInput([&form] { form.FTools->ClearInput(); });
    CheckMergeTool(form, doc, p1, p2, Offset(base, 90, 10));
    auto dialog = std::make_unique<TAreaMergeForm>();
    TAreaMergeForm& f = *dialog;
    f.OnChanged = [&form](TAreaMergeForm& d) { form.PreviewAreaMerge(d); };
    f.Prepare(&doc, TMapObjArray{p2, p1});
    CheckMergeDialog(form, f);

    TMergeResult result;
    form.ApplyAreaMerge(result, f);
    // One cover is new, the joined pair, and one is carried on. The deleted point is the one at
    // (50, 25): it served only the vanished border, whereas the border's ends also lie on the
    // outer edge.
    Check(result.Merged && doc.GetFieldValue(result.Merged, "HRSZ") == "780" &&
              doc.GetFieldValue(result.Merged, "JOGI_TERULET") == "5000" && result.NewCovers == 1 &&
              result.UpdatedCovers == 1 && result.NewPoints == 0 && result.DeletedPoints == 1,
          fmt::sprintf("területegyesítés: végrehajtás: %d új, %d marad, %d pont törölve", result.NewCovers,
                       result.UpdatedCovers, result.DeletedPoints));
    Check(result.Merged->Selected && doc.SelectedCount() == 1, "területegyesítés: kijelölés");
    Check(doc.UndoCaption() == "Területegyesítés", "területegyesítés: visszavonás: " + doc.UndoCaption());
}

// ---- section 47

void CheckCutGrids(TPolyCutForm& f) {
    const QTableWidget* series = f.gridSeries;
    const QTableWidget* parcels = f.gridParcels;
    // There is one series per main number. 779/2 is to be split in two and continues with 779/3
    // and 779/4, while the undivided 780 starts at 780/1.
    Check(CellText(series, 0, 0) == "779" && CellText(series, 2, 0) == "779/3" &&
              CellText(series, 3, 0) == "779/3 – 779/4" && CellText(series, 2, 1) == "780/1",
          "poligonok vágása: sorozatok: " + CellText(series, 2, 0) + " " + CellText(series, 3, 0));
    Check(!f.btnBlockSwap->isEnabled(), "poligonok vágása: tömb sorrend csere egytagú sorozatnál");
    Check(CellText(parcels, 0, 0) == "779/2" && CellText(parcels, 2, 0) == DirectionSourceText(0) &&
              CellText(parcels, 4, 1) == "780/1, 780/2" && CellText(parcels, 3, 1) == "0",
          "poligonok vágása: földrészletek: " + CellText(parcels, 2, 0) + " " + CellText(parcels, 4, 1));
}

double FirstCutPieceNorth(const TPolyCutForm& f) {
    // Covers both a plan without parcels and a parcel without pieces, which can occur while the
    // input is invalid.
    if (f.Plan.Parcels.empty() || f.Plan.Parcels[0].Plan.Pieces.empty()) return NAN;
    return PolygonLabelPoint(f.Plan.Parcels[0].Plan.Pieces[0].Outer).Y;
}

std::string NewNumber(const TPolyCutForm& f, size_t k) {
    // Gives an empty text for a missing entry, so a check on the number fails instead of reading
    // out of range.
    return !f.Plan.Parcels.empty() && f.Plan.Parcels[0].NewHrsz.size() > k ? f.Plan.Parcels[0].NewHrsz[k]
                                                                           : std::string();
}

void CheckCutNumbering(TMainForm& form, TPolyCutForm& f, double middle) {
    const std::vector<TGuideSegment>& segments = form.FTools->GuideSegments;
    const std::vector<std::string>& labels = form.FTools->GuideLabels;
    // The line crosses at Y = 20, so the northern part of the 50 by 50 parcel is 50 x 30 = 1500,
    // and it comes first.
    Check(segments.size() == 4 && labels.size() == 4 && StartsWith(labels[0], "1. 780/1  1500") &&
              segments.back().Arrow,
          fmt::sprintf("poligonok vágása: előnézet: %d szakasz, %d felirat", segments.size(), labels.size()));
    EnterCell(f.gridSeries, 2, 1, "780/x");
    f.SeriesEdited();
    Check(!f.Valid && !f.btnOK->isEnabled(), "poligonok vágása: hibás kezdő HRSZ");
    EnterCell(f.gridSeries, 2, 1, "780/7");
    f.SeriesEdited();
    Check(f.Valid && NewNumber(f, 1) == "780/8" && CellText(f.gridSeries, 3, 1) == "780/7 – 780/8",
          "poligonok vágása: átírt kezdő HRSZ: " + Caption(f.lblInfo));
    // Changing the tolerance makes a new plan, and the start number typed before must survive it.
    f.edTol->setText("0.002");
    Check(NewNumber(f, 0) == "780/7", "poligonok vágása: átírt HRSZ elveszett");
    Check(!(FirstCutPieceNorth(f) < middle), "poligonok vágása: alapból az északi rész az első");
    // Row 1 of the grid is parcel 780, which is entry 0 of the plan: the two lists are in a
    // different order.
    EnterCell(f.gridParcels, 3, 1, "1");
    f.ParcelsToggled(1);
    // The reversal changes which piece comes first, not the numbers: 780/7 now belongs to the
    // southern piece.
    Check(!f.Plan.Parcels.empty() && f.Plan.Parcels[0].Reversed && NewNumber(f, 0) == "780/7" &&
              FirstCutPieceNorth(f) <= middle && CellText(f.gridParcels, 3, 1) == "1",
          "poligonok vágása: megfordítás");
}

void RunPolyCutPart(TMainForm& form) {
    TMarkedUndoStep step(form, "poligonok vágása");
    TMapDoc& doc = step.Doc();
    const TPt base = step.Origin(500);
    SetSelfTestView(form, Offset(base, 50, 25), 1000);
    // The last two points are the ends of the cutting line, 2 beyond the parcels on either side,
    // so it crosses both of them completely.
    const std::vector<int32_t> ids = AddNumberedPoints(
        doc, base, "TV", {{0, 0}, {0, 50}, {50, 50}, {100, 50}, {100, 0}, {50, 0}, {-2, 20}, {102, 20}});
    doc.SetFieldValue(PolygonAt(form, ids, 20, {0, 1, 2, 5}), "HRSZ", "780");
    doc.SetFieldValue(PolygonAt(form, ids, 20, {5, 2, 3, 4}), "HRSZ", "779/2");
    PolygonAt(form, ids, 21, {0, 1, 2, 5});
    PolygonAt(form, ids, 21, {5, 2, 3, 4});
    TPolyEnt* line = AddSampleLine(doc, okPolyline, 106, {ids[6], ids[7]});
    const int32_t lineId = line->Id;
    doc.ClearSelection();
    // Only the line is selected. Prepare has to derive from this that layer 106 does the cutting,
    // limited to the selection, and that layer 20 is cut as a whole.
    line->SetSelected(true);

    TPutBack clearInput([&form] { form.FTools->ClearInput(); });
    auto dialog = std::make_unique<TPolyCutForm>(nullptr);
    TPolyCutForm& f = *dialog;
    f.OnPlanChanged = [&form](TPolyCutForm& d) { form.PreviewPolyCut(d); };
    f.Prepare(&doc);
    const int32_t subj = f.cbSubj->currentData().toInt(), cut = f.cbCut->currentData().toInt();
    Check(cut == 106 && f.chkCutSel->isChecked() && subj == 20 && !f.chkSubjSel->isChecked(),
          fmt::sprintf("poligonok vágása: rétegek %d, %d", subj, cut));
    f.Replan();
    Check(f.Valid && f.btnOK->isEnabled() && f.Plan.Parcels.size() == 2 && f.gridSeries->rowCount() == 2 &&
              f.gridParcels->rowCount() == 2,
          "poligonok vágása: számítás: " + Caption(f.lblInfo));
    // The polygon on layer 21 under the first parcel is cut by the same line, so it yields two
    // covers.
    Check(f.clbLayers->count() == 1 && f.clbLayers->item(0)->checkState() == Qt::Checked &&
              f.Plan.Parcels[0].Plan.Covers.size() == 2,
          "poligonok vágása: lefedő rétegek");
    CheckCutGrids(f);
    CheckCutNumbering(form, f, base.Y + 20);

    f.chkDeleteCut->setChecked(true);
    const size_t n = doc.Objects.size();
    const int32_t made = form.ExecutePolyCut(f);
    Check(made == 4, "poligonok vágása: végrehajtás: " + form.StatusPanelText(3));
    Check(doc.FindById(lineId) == nullptr, "poligonok vágása: a vágóvonal megmaradt");
    // Parcels and covers both go from 2 to 4, which adds 4. The three new points on the line at X
    // = 0, 50 and 100 balance the deleted line and its two end points. The casts keep a loss from
    // wrapping around.
    const int32_t grown = static_cast<int32_t>(doc.Objects.size()) - static_cast<int32_t>(n);
    Check(grown == 4, fmt::sprintf("poligonok vágása: objektumok %d", grown));
    Check(doc.UndoCaption() == "Poligonok vágása vonallánccal",
          "poligonok vágása: visszavonás: " + doc.UndoCaption());
    // The dialog and its drawing go before the undo removes the objects they were made from. f
    // refers into the dialog and must not be used below.
    dialog.reset();
    form.FTools->ClearInput();
    UndoToMarker(form, doc, step.Marker());
}

void RunVertexTakeOverPart(TMainForm& form) {
    TMarkedUndoStep step(form, "töréspont átvétele");
    TMapDoc& doc = step.Doc();
    const TPt at = Offset(step.Origin(500), 25, 25);
    auto point = std::make_unique<TMapPoint>();
    point->X = at.X;
    point->Y = at.Y;
    point->Layer = 100;
    doc.ApplyLayerDefaults(point.get());
    // The map takes over the object here, so from now on it is reached through the raw pointer.
    auto* x = static_cast<TMapPoint*>(doc.AddObject(std::move(point)));
    doc.AfterObjectChanged(x, false);
    // Both vertices are the same point; what matters is that the point is in use by a line on
    // layer 106.
    AddSampleLine(doc, okPolyline, 106, {x->Id, x->Id});
    const std::string before = x->No;
    // 20 is the layer of the polygons whose vertex the point is to become. The point itself must
    // land on layer 6 and receive a number and a point code, having had no number before.
    const bool moved = doc.MovePointToVertexLayer(x, 20);
    Check(
        moved && x->Layer == 6 && before.empty() && !x->No.empty() &&
            doc.GetFieldValue(x, "PONTKOD") == "3215",
        fmt::sprintf("töréspont átvétele: réteg %d, pontkód %s", x->Layer, doc.GetFieldValue(x, "PONTKOD")));
    // The way back is refused: a parcel point may not become a vertex of the line layer.
    Check(!doc.MovePointToVertexLayer(x, 106), "töréspont átvétele: földrészletpont vissza");
}

void RunPolyCutSection(TMainForm& form) {
    Check(MenuOfItem(form, "mnuPolyCut") == "mnuArea" &&
              ItemActionName(form, "mnuPolyCut") == "acToolAreaPolyCut",
          "poligonok vágása: menü / action");
    // Each part has an undo step of its own, so the second starts without the parcels of the
    // first.
    RunPolyCutPart(form);
    RunVertexTakeOverPart(form);
}

} // namespace

// Ties each body to its section number; the rows themselves come from the caller.
void InstallParcelCommandSections(std::vector<TSelfTestSection>& rows) {
    SetSectionBody(rows, 39, RunOverlaySection);
    SetSectionBody(rows, 40, RunSelectLayerDeleteSection);
    SetSectionBody(rows, 44, RunAreaDivideSection);
    SetSectionBody(rows, 45, RunPolygonLabelSection);
    SetSectionBody(rows, 46, RunAreaMergeSection);
    SetSectionBody(rows, 47, RunPolyCutSection);
}
