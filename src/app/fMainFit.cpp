// TMainForm: the squaring and area-fitting commands of tools 35 and 36: the picked objects, the values
// kept between openings, the dialogs' recompute callbacks with the preview on the map, the fixed-point
// loop and the execution as one undo step.
#include "app/fMain.h"

#include "construct/fAreaFit.h"
#include "construct/fPolyOrtho.h"
#include "model/uText.h"
#include "platform/uAppSettings.h"
#include "ui/uQtText.h"
#include "ui/uStringGrid.h"
#include "ui/uWindowPos.h"

#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <fmt/printf.h>

#include <cmath>
#include <limits>
#include <map>

namespace {

const char* const OrthoCaption = "Poligon, vonallánc merőlegesítés";
const char* const AreaFitCaption = "Területre állás";
// Marks a polygon with no usable requested area. NaN never compares equal, not even to itself, so
// test for it with std::isnan as RecomputeAreaFit does.
const double NoTarget = std::numeric_limits<double>::quiet_NaN();

std::string DecimalOrEmpty(double v) {
    return std::isnan(v) ? std::string() : FormatDecimal(v);
}

} // namespace

// Builds the row text from up to three parts: a layer "Building" with kind "shed" and label "12"
// gives "Building (shed): 12". The layer number stands in when there is no template or the
// template has no such layer, and empty parts are dropped with their punctuation.
std::string TMainForm::FitRowCaption(const TMapDoc& map, const TMapObject* obj) {
    const TLayerDef* layer = map.Template ? map.Template->LayerByNo(obj->Layer) : nullptr;
    std::string caption = layer ? layer->name : std::to_string(obj->Layer);
    const std::string kind = map.GetFieldValue(obj, "OBJ_FELS");
    if (!kind.empty()) caption += " (" + kind + ")";
    std::string label;
    map.LabelTextOf(label, obj);
    if (!label.empty()) caption += ": " + label;
    return caption;
}

// Connects the tool's two events to the dialogs. The bool that comes with the end of fixed-point
// picking is ignored, so the dialog reopens whatever its value.
void TMainForm::WireFitCommands() {
    FTools->OnOrthoFit = [this](const TEditObjList& objects) { FitObjectsPicked(objects); };
    FTools->OnFixedPointsDone = [this](bool) { FixedPointsPicked(); };
}

// Starts a dialog for a new pick, or resumes with the kept values if the same ids come again. The
// comparison includes order, so 3,7 followed by 7,3 counts as a different pick and drops the fixed
// points, the typed areas and the total. FitTotalMode is not reset with them.
void TMainForm::FitObjectsPicked(const TEditObjList& objects) {
    TIdArray ids;
    // Ids are kept rather than pointers, because the list outlives this call and CollectFitObjects
    // looks the objects up afresh.
    for (const TMapObject* o : objects) ids.push_back(o->Id);
    if (ids != FitIds) {
        FTools->FixedPointMarks.clear();
        FitAreaTexts.clear();
        FitTotalText.clear();
    }
    FitIds = ids;
    if (FTools->Tool == 36)
        RunAreaFit();
    else
        RunPolyOrtho();
}

// Second half of the loop begun by the mrPickFixedPoints branches: the pick state is ended first,
// then a new dialog is built. FitIds is untouched here, so it opens on the same objects.
void TMainForm::FixedPointsPicked() {
    EndDialogPick();
    if (FTools->Tool == 36)
        RunAreaFit();
    else
        RunPolyOrtho();
}

// Resolves FitIds against the active map at the moment of the call, keeping their order. Ids that
// no longer resolve or can't be squared are skipped, and tool 36 also skips open lines, so the
// result may be shorter than FitIds. The area grid relies on this order to match rows to objects.
TMapObjArray TMainForm::CollectFitObjects() const {
    TMapObjArray list;
    if (!FActiveMap) return list;
    for (int32_t id : FitIds) {
        TMapObject* o = FActiveMap->FindById(id);
        if (!o || !IsSquarable(o)) continue;
        if (FTools->Tool == 36 && o->GetKind() != okPolygon) continue;
        list.push_back(o);
    }
    return list;
}

// Counts only marks that still resolve to a point of the active map, so the number can be lower
// than the size of FixedPointMarks.
std::string TMainForm::FixedPointsCaption() const {
    int32_t n = 0;
    if (FActiveMap)
        for (int32_t id : FTools->FixedPointMarks)
            if (FActiveMap->FindPointById(id)) ++n;
    return n == 0 ? "Nem mozdítható pontok: nincs" : fmt::sprintf("Nem mozdítható pontok: %d", n);
}

// Shows the planned result through the tool's guides without changing the map's points. Earlier
// guides are cleared first, so an empty plan leaves no preview behind.
void TMainForm::ShowMovePreview(const TMapObjArray& objects, const TOrthoMoveArray& moves) {
    FTools->ClearInput();
    if (!FActiveMap) return;
    std::map<int32_t, TPt> planned;
    for (const TOrthoMove& m : moves) {
        planned[m.Id] = m.NewPos;
        FTools->GuidePoints.push_back(m.NewPos);
        const TMapPoint* p = FActiveMap->FindPointById(m.Id);
        // A label is pushed even when the point isn't found, so that GuideLabels stays index for
        // index with GuidePoints.
        FTools->GuideLabels.push_back(p ? p->No : std::string());
    }
    // Gives a point's position as it would be after the moves: the planned place if it has one,
    // otherwise the current one.
    auto at = [&](int32_t id) {
        if (auto it = planned.find(id); it != planned.end()) return it->second;
        const TMapPoint* p = FActiveMap->FindPointById(id);
        return p ? TPt{p->X, p->Y} : TPt{};
    };
    for (const TMapObject* o : objects) {
        const auto* poly = dynamic_cast<const TPolyEnt*>(o);
        if (!poly) continue;
        for (const TIdArray& ring : poly->Rings) {
            const size_t n = ring.size();
            // A closed ring of 4 points has 4 sides, an open line of 4 points has 3. The n > 0
            // test keeps the unsigned n - 1 from wrapping to a huge count on an empty ring.
            const size_t sides = poly->IsPolygon() ? n : (n > 0 ? n - 1 : 0);
            for (size_t i = 0; i < sides; ++i) {
                // The modulo closes the ring: with n = 4, side 3 runs from point 3 back to point
                // 0. For an open line the loop ends before it could wrap.
                const int32_t a = ring[i], b = ring[(i + 1) % n];
                // A side is drawn if at least one end moves, so unmoved neighbours of a shifted
                // point still show how their side turns.
                if (planned.count(a) || planned.count(b))
                    FTools->GuideSegments.push_back({at(a), at(b), true, false, false});
            }
        }
    }
}

// Reduces the outcome to mrOK, mrPickFixedPoints or mrCancel for the callers' three branches. In a
// self-test the dialog isn't shown and the preset answer is used.
int32_t TMainForm::ExecFitDialog(QDialog& form, int32_t preset, int32_t resultCount) {
    if (FSelfTest) {
        // A preset OK with no planned moves becomes a cancel, and so does a preset of 0; other
        // presets pass through.
        const int32_t result = preset == mrOK && resultCount == 0 ? mrCancel : (preset ? preset : mrCancel);
        return result;
    }
    if (KeepFitDialogPos) form.move(FitDialogLeft, FitDialogTop);
    const int r = ExecModal(form);
    if (r == mrOK) return mrOK;
    // The fixed-point request is read from the form's own result, while ExecModal's return value
    // is used only to recognise OK.
    return form.result() == mrPickFixedPoints ? mrPickFixedPoints : mrCancel;
}

// Remembers the place only when the dialog closes for picking fixed points, so it returns where it
// was. Closing any other way clears the flag, and the next dialog isn't moved.
void TMainForm::KeepFitDialogPlace(QDialog& form, int32_t result) {
    KeepFitDialogPos = result == mrPickFixedPoints;
    if (KeepFitDialogPos) {
        // Its frame's corner, where move puts it back.
        const QPoint corner = WindowFrame(&form).topLeft();
        FitDialogLeft = corner.x();
        FitDialogTop = corner.y();
    }
}

void TMainForm::RunPolyOrtho() {
    if (!FActiveMap) return;
    // Written as a negation so that NaN is caught along with zero and negative values. Both
    // defaults are set together, so an unusable tolerance also puts the largest shift back to 1.
    if (!(OrthoTol > 0)) {
        OrthoTol = 5;
        OrthoMaxShift = 1;
    }
    TPolyOrthoForm form(this);
    form.lblHead->setText(
        Q(fmt::sprintf("%d kijelölt poligon / vonallánc merőlegesítése (a leghosszabb oldaltól indulva)",
                       int(FitIds.size()))));
    // Both boxes are filled before OnRecompute is attached. RecomputePolyOrtho copies the boxes
    // back into the members, so running it between these two lines would overwrite OrthoMaxShift
    // with the box's initial value.
    form.edTol->setValue(OrthoTol);
    form.edMaxShift->setValue(OrthoMaxShift);
    form.OnRecompute = [this](TPolyOrthoForm& f) { RecomputePolyOrtho(f); };
    form.Recompute();
    const int32_t result = ExecFitDialog(form, FSelfTestOrthoResult, form.ResultCount);
    if (FSelfTest)
        FSelfTestLog.push_back(fmt::sprintf("     poligon merőlegesítés: %d poligon, %d pont, eredmény %d",
                                            int(FitIds.size()), form.ResultCount, result));
    OrthoTol = form.edTol->value();
    OrthoMaxShift = form.edMaxShift->value();
    KeepFitDialogPlace(form, result);
    // The callback is detached before the preview is cleared, since a later recompute would draw
    // the guides again.
    form.OnRecompute = nullptr;
    FTools->ClearInput();
    InvalidateMap();

    if (result == mrOK) {
        // The objects are looked up and planned again with the values just read from the closed
        // dialog, so execution doesn't depend on the last preview.
        const TMapObjArray objects = CollectFitObjects();
        PlanOrtho(OrthoPlan, *FActiveMap, objects, OrthoTol, OrthoMaxShift, FTools->FixedPointMarks);
        // Leaving here, before PushUndo, avoids an undo step that changes nothing.
        if (OrthoPlan.Moves.empty()) return;
        // The undo step has to be taken before the points move, so that it holds their old
        // positions.
        FActiveMap->PushUndo(OrthoCaption, false);
        const int32_t moved = ApplyOrthoMoves(*FActiveMap, OrthoPlan.Moves);
        FActiveMap->ClearSelection();
        // With the list emptied, picking the same objects again counts as a new pick in
        // FitObjectsPicked. The tool itself stays selected, ready for further polygons.
        FitIds.clear();
        FTools->FixedPointMarks.clear();
        DocChanged(nullptr);
        SelectionChanged(nullptr);
        SetStatusPanel(3, fmt::sprintf("Poligon, vonallánc merőlegesítés: %d derékszög, %d pont áthelyezve "
                                       "(legnagyobb elmozdulás: %s m). Újabb poligonok: kattintással, ablak: "
                                       "Enter / jobb gomb.",
                                       OrthoPlan.Corners, moved, FormatDecimal(OrthoPlan.MaxShift)));
    } else if (result == mrPickFixedPoints) {
        // FitIds and the tolerances stay as they are while the user picks on the map;
        // FixedPointsPicked then opens the dialog again with them.
        FTools->BeginFixedPointPick();
        BeginDialogPick();
    } else {
        SelectTool(0);
        SetStatusPanel(3, "Poligon, vonallánc merőlegesítés: mégse.");
    }
}

// Carries the dialog's current values into the members, plans with them, and refreshes the grid,
// the preview and the summary from that one plan. It only plans; the points are moved in
// RunPolyOrtho after OK.
void TMainForm::RecomputePolyOrtho(TPolyOrthoForm& form) {
    FTools->ClearInput();
    OrthoTol = form.edTol->value();
    OrthoMaxShift = form.edMaxShift->value();
    form.lblFixed->setText(Q(FixedPointsCaption()));
    const TMapObjArray objects = CollectFitObjects();
    if (FActiveMap)
        PlanOrtho(OrthoPlan, *FActiveMap, objects, OrthoTol, OrthoMaxShift, FTools->FixedPointMarks);
    // ExecFitDialog receives this count and, in a self-test, turns OK into a cancel when it is 0.
    form.ResultCount = int32_t(OrthoPlan.Moves.size());
    TStringGridModel* grid = form.Grid->Model();
    std::vector<TGridCells> rows;
    for (const TOrthoPolyResult& r : OrthoPlan.Polys)
        rows.push_back({FitRowCaption(*FActiveMap, r.Obj), std::to_string(r.Corners), std::to_string(r.Moved),
                        FormatDecimal(r.MaxShift), r.Msg});
    grid->Reset({"Objektum", "Derékszög", "Mozgó pont", "Max. elmozdulás (m)", "Megjegyzés"},
                std::move(rows));
    ShowMovePreview(objects, OrthoPlan.Moves);
    std::string info;
    if (!OrthoPlan.Moves.empty()) {
        info =
            fmt::sprintf("%d derékszögűvé tett töréspont, %d áthelyezett pont, legnagyobb elmozdulás: %s m.",
                         OrthoPlan.Corners, int(OrthoPlan.Moves.size()), FormatDecimal(OrthoPlan.MaxShift));
        // Moved points may also belong to objects outside the selection, which change shape with
        // them, so the user is told before accepting.
        if (OrthoPlan.SharedMoved > 0)
            info += fmt::sprintf(
                "\r\n%d áthelyezett pont nem kijelölt objektumnak (pl. szomszédos poligonnak) is "
                "töréspontja: azok is követik.",
                OrthoPlan.SharedMoved);
    } else {
        info = "Nincs áthelyezendő töréspont: az objektumoknak nincs a tűrésen belül derékszögtől eltérő "
               "töréspontja (vagy kimaradnak).";
    }
    form.lblInfo->setText(Q(info));
    InvalidateMap();
}

// Opens the area dialog with the values kept from the last opening, saves them again when it
// closes, and then executes, goes to fixed-point picking or cancels. The grid is filled here only
// with the new areas; RecomputeAreaFit supplies the other columns.
void TMainForm::RunAreaFit() {
    if (!FActiveMap) return;
    TAreaFitForm form(this);
    const TMapObjArray objects = CollectFitObjects();
    const int n = int(objects.size());
    form.lblHead->setText(Q(fmt::sprintf("%d kijelölt poligon területre állítása", n)));
    std::vector<TGridCells> rows(objects.size(), TGridCells(7));
    // Each polygon keeps its own typed area, whatever row it has this time.
    TIdArray rowIds;
    double sum = 0;
    for (size_t i = 0; i < objects.size(); ++i) {
        rowIds.push_back(objects[i]->Id);
        const double area = FActiveMap->ObjectArea(objects[i]);
        // The lookup creates an empty entry for an unseen polygon, which then gets its current
        // area. A cell the user left blank is saved as empty too, so it also shows the current
        // area at the next opening.
        std::string& text = FitAreaTexts[objects[i]->Id];
        if (text.empty()) text = FormatAreaValue(area);
        rows[i][TAreaFitForm::colNewArea] = text;
        sum += area;
    }
    if (FSelfTest)
        for (size_t i = 0; i < rows.size() && i < FSelfTestAreaFitTexts.size(); ++i)
            rows[i][TAreaFitForm::colNewArea] = FSelfTestAreaFitTexts[i];
    TStringGridModel* grid = form.Grid->Model();
    {
        // Filling is raised while the code, not the user, sets the grid and controls, and the
        // earlier value is put back afterwards.
        const bool was = form.Filling;
        form.Filling = true;
        grid->Reset({"Poligon", "Terület (m²)", "Új terület (m²)", "Eltolás (m)", "Mozgó pont",
                     "Max. elmozdulás (m)", "Megjegyzés"},
                    std::move(rows));
        for (int c = TAreaFitForm::colPoly; c <= TAreaFitForm::colMsg; ++c)
            grid->SetColumnReadOnly(c, c != TAreaFitForm::colNewArea);
        form.rbTotal->setEnabled(n > 1);
        if (FitTotalText.empty()) FitTotalText = FormatAreaValue(sum);
        form.edTotal->setText(Q(FitTotalText));
        // Sharing out a total needs at least two polygons. With one, the dialog falls back to
        // manual mode even if FitTotalMode was kept as true.
        const bool total = (FitTotalMode || (FSelfTest && !FSelfTestAreaFitTotal.empty())) && n > 1;
        if (FSelfTest && !FSelfTestAreaFitTotal.empty()) form.edTotal->setText(Q(FSelfTestAreaFitTotal));
        form.rbTotal->setChecked(total);
        form.rbManual->setChecked(!total);
        form.Filling = was;
    }
    form.UpdateMode();
    // Attached only after the grid, total and mode are in place, so the first calculation works on
    // complete input.
    form.OnRecompute = [this](TAreaFitForm& f) { RecomputeAreaFit(f); };
    form.OnReset = [this](TAreaFitForm& f) { ResetAreaFit(f); };
    form.Recompute();
    // After a reset the requested areas are the current ones, so there must be nothing to move, OK
    // must be disabled and manual mode chosen.
    if (FSelfTest && FSelfTestAreaFitResetCheck) {
        form.btnResetClick();
        if (form.ResultCount != 0 || form.btnOK->isEnabled() || !form.rbManual->isChecked()) {
            ++FSelfTestErrorCount;
            FSelfTestLog.push_back("HIBA területre állás: az alapértékek visszaállítása után is változna");
        }
    }
    const int32_t result = ExecFitDialog(form, FSelfTestAreaFitResult, form.ResultCount);
    if (FSelfTest)
        FSelfTestLog.push_back(fmt::sprintf("     területre állás: %d poligon, %d pont, eredmény %d",
                                            grid->RowCount(), form.ResultCount, result));
    // Must come before the grid is read below, so that a cell still being edited is finished
    // first.
    form.Grid->CloseCellEditor(true);
    FitTotalMode = form.rbTotal->isChecked();
    FitTotalText = Trim(form.edTotal->text().toStdString());
    std::vector<double> targets;
    bool valid = true;
    const TMapObjArray fresh = CollectFitObjects();
    // AreaFitTargets writes the shares into the grid in total mode, so Filling is raised for it.
    // It isn't lowered again because the form is about to go.
    form.Filling = true;
    AreaFitTargets(form, fresh, targets, valid);
    // Saved by id through rowIds, because a polygon may have another row next time. In total mode
    // the cells already hold the calculated shares, so those are what gets kept as the polygons'
    // own areas.
    for (size_t i = 0; i < rowIds.size() && int(i) < grid->RowCount(); ++i)
        FitAreaTexts[rowIds[i]] = Trim(grid->Cell(int(i), TAreaFitForm::colNewArea));
    KeepFitDialogPlace(form, result);
    form.OnRecompute = nullptr;
    form.OnReset = nullptr;
    FTools->ClearInput();
    InvalidateMap();

    if (result == mrOK) {
        // The targets were read for this same list, so each index means the same polygon in both.
        PlanAreaFit(AreaFitPlan, *FActiveMap, fresh, targets, FTools->FixedPointMarks);
        if (AreaFitPlan.Moves.empty()) return;
        FActiveMap->PushUndo(AreaFitCaption, false);
        const int32_t moved = ApplyAreaFitMoves(*FActiveMap, AreaFitPlan.Moves);
        FActiveMap->ClearSelection();
        // The typed areas and total belonged to the shapes before the move, so they are dropped
        // along with the pick and the fixed points.
        FitIds.clear();
        FitAreaTexts.clear();
        FitTotalText.clear();
        FTools->FixedPointMarks.clear();
        DocChanged(nullptr);
        SelectionChanged(nullptr);
        SetStatusPanel(3, fmt::sprintf("Területre állás: %d pont áthelyezve (legnagyobb elmozdulás: %s m). "
                                       "Újabb poligonok: kattintással, ablak: Enter / jobb gomb.",
                                       moved, FormatDecimal(AreaFitPlan.MaxShift)));
    } else if (result == mrPickFixedPoints) {
        // FitIds, the typed areas and the total saved above are left in place, and the reopened
        // dialog shows them again.
        FTools->BeginFixedPointPick();
        BeginDialogPick();
    } else {
        SelectTool(0);
        SetStatusPanel(3, "Területre állás: mégse.");
    }
}

// Fills one target per object, in the same order, with NaN where there is none. Manual mode reads
// the cells; total mode splits the typed total in proportion to the current areas and writes the
// shares into the cells. Only total mode can set valid to false.
void TMainForm::AreaFitTargets(TAreaFitForm& form, const TMapObjArray& objects, std::vector<double>& targets,
                               bool& valid) {
    valid = true;
    const int32_t count = int32_t(objects.size());
    TStringGridModel* grid = form.Grid->Model();
    if (!form.rbTotal->isChecked()) {
        ReadAreaFitTargets(form, targets, count);
        return;
    }
    targets.assign(objects.size(), NoTarget);
    std::vector<double> areas;
    double sum = 0;
    for (const TMapObject* o : objects) {
        areas.push_back(FActiveMap ? FActiveMap->ObjectArea(o) : 0);
        sum += areas.back();
    }
    double total = 0;
    const std::string totalText = Trim(form.edTotal->text().toStdString());
    // Requiring a positive sum also keeps the division below from dividing by zero when there are
    // no objects or no area.
    valid = TryReadTypedFloat(totalText, total) && total > 0 && sum > 0;
    // If the text is just the current sum as displayed, the unrounded sum is used. Otherwise a sum
    // of 100.4 displayed as 100 would scale the polygons by 100/100.4 though nobody asked for a
    // change.
    if (valid && totalText == FormatAreaValue(sum)) total = sum;
    for (int32_t i = 0; i < count; ++i) {
        // Areas of 100 and 300 with a typed total of 500 give 100 * 500 / 400 = 125 and 300 * 500
        // / 400 = 375.
        if (valid) targets[i] = areas[i] * total / sum;
        // An invalid total empties the cells, so shares from an earlier total don't remain on
        // display.
        if (i < grid->RowCount())
            grid->SetCell(i, TAreaFitForm::colNewArea, valid ? FormatAreaValue(targets[i]) : std::string());
    }
}

// Reads the typed areas of manual mode. Row i must belong to object i of CollectFitObjects, since
// the current area is taken from there for comparison.
void TMainForm::ReadAreaFitTargets(TAreaFitForm& form, std::vector<double>& targets, int32_t count) {
    targets.assign(size_t(std::max(0, count)), NoTarget);
    TStringGridModel* grid = form.Grid->Model();
    const TMapObjArray objects = CollectFitObjects();
    for (int32_t i = 0; i < count && i < grid->RowCount(); ++i) {
        const std::string text = Trim(grid->Cell(i, TAreaFitForm::colNewArea));
        double v = 0;
        // An empty or unreadable cell keeps its NaN target; RecomputeAreaFit later tells the two
        // apart by looking at the text.
        if (!TryReadTypedFloat(text, v)) continue;
        // The shown current area stands for the area itself, not its rounding to the shown decimals.
        if (FActiveMap && size_t(i) < objects.size()) {
            const double area = FActiveMap->ObjectArea(objects[size_t(i)]);
            if (text == FormatAreaValue(area)) v = area;
        }
        targets[i] = v;
    }
}

// Works out the targets, plans the moves and shows the outcome in the grid, the preview and the
// texts. The targets come first because the plan needs them and because total mode rewrites the
// new-area column that is read again below.
void TMainForm::RecomputeAreaFit(TAreaFitForm& form) {
    FTools->ClearInput();
    form.lblFixed->setText(Q(FixedPointsCaption()));
    const TMapObjArray objects = CollectFitObjects();
    std::vector<double> targets;
    bool valid = true;
    AreaFitTargets(form, objects, targets, valid);
    if (FActiveMap) PlanAreaFit(AreaFitPlan, *FActiveMap, objects, targets, FTools->FixedPointMarks);
    form.ResultCount = int32_t(AreaFitPlan.Moves.size());
    TStringGridModel* grid = form.Grid->Model();
    const bool total = form.rbTotal->isChecked();
    int32_t bad = 0;
    for (size_t i = 0; i < AreaFitPlan.Polys.size() && int(i) < grid->RowCount(); ++i) {
        const TAreaFitPolyResult& r = AreaFitPlan.Polys[i];
        const int row = int(i);
        grid->SetCell(row, TAreaFitForm::colPoly, FitRowCaption(*FActiveMap, r.Obj));
        grid->SetCell(row, TAreaFitForm::colArea, FormatAreaValue(r.CurArea));
        // The result columns stay blank for a polygon that wasn't fitted, so a zero there means a
        // calculated zero.
        grid->SetCell(row, TAreaFitForm::colShift, r.Fitted ? DecimalOrEmpty(r.Shift) : std::string());
        grid->SetCell(row, TAreaFitForm::colMoved, r.Fitted ? std::to_string(r.Moved) : std::string());
        grid->SetCell(row, TAreaFitForm::colMaxShift, r.Fitted ? FormatDecimal(r.MaxShift) : std::string());
        // Only manual mode with text that gave no target counts as a bad area. A blank cell simply
        // makes no request, and in total mode the fault lies in the total, which is reported
        // through valid.
        const bool badText =
            std::isnan(r.Target) && !total && !Trim(grid->Cell(row, TAreaFitForm::colNewArea)).empty();
        if (badText) ++bad;
        grid->SetCell(row, TAreaFitForm::colMsg, badText ? "hibás terület" : r.Msg);
    }
    ShowMovePreview(objects, AreaFitPlan.Moves);
    std::string info;
    if (!AreaFitPlan.Moves.empty()) {
        info = fmt::sprintf("%d áthelyezett pont, legnagyobb elmozdulás: %s m.",
                            int(AreaFitPlan.Moves.size()), FormatDecimal(AreaFitPlan.MaxShift));
        if (AreaFitPlan.SharedMoved > 0)
            info += fmt::sprintf(
                "\r\n%d áthelyezett pont nem kijelölt objektumnak (pl. szomszédos poligonnak) is "
                "töréspontja: azok is követik (a területük változik).",
                AreaFitPlan.SharedMoved);
    } else {
        info =
            "Írja be az „Új terület” oszlopba a kívánt területeket (m²). A szabad oldalak (amelyeknek egyik "
            "végpontja sem rögzített) párhuzamosan tolódnak el, az oldalak iránya nem változik.";
    }
    form.lblSum->setText(
        Q(fmt::sprintf("Összterület: előtte %s m², utána %s m²", FormatAreaValue(AreaFitPlan.SumCur),
                       FormatAreaValue(AreaFitPlan.SumNew))));
    // Input errors are added after either message, because some polygons can have a valid plan
    // while others have unreadable areas.
    if (bad > 0) info += fmt::sprintf("\r\n%d hibás terület.", bad);
    if (!valid) info += "\r\nHibás összterület.";
    form.lblInfo->setText(Q(info));
    InvalidateMap();
}

// Puts the current areas and their sum back into the dialog and returns to manual mode. The texts
// are written with FormatAreaValue, so ReadAreaFitTargets recognises them and uses the exact
// areas. The kept FitAreaTexts and FitTotalText change only when RunAreaFit reads the closed
// dialog.
void TMainForm::ResetAreaFit(TAreaFitForm& form) {
    const TMapObjArray objects = CollectFitObjects();
    TStringGridModel* grid = form.Grid->Model();
    double sum = 0;
    for (size_t i = 0; i < objects.size(); ++i) {
        const double area = FActiveMap ? FActiveMap->ObjectArea(objects[i]) : 0;
        sum += area;
        if (int(i) < grid->RowCount()) grid->SetCell(int(i), TAreaFitForm::colNewArea, FormatAreaValue(area));
    }
    form.edTotal->setText(Q(FormatAreaValue(sum)));
    form.rbManual->setChecked(true);
}
