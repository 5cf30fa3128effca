// TMainForm: the data, report and surface commands, which hand the active map to other windows
// with the main window's callbacks, and the two windows that follow the measuring tools.
#include "app/fMain.h"

#include "app/fTables.h"
#include "construct/fMeasureInfo.h"
#include "construct/fOrthoInfo.h"
#include "data/fMapData.h"
#include "data/fSearch.h"
#include "data/fTableGrid.h"
#include "edit/fCoordList.h"
#include "eing/fCleanup.h"
#include "platform/uAppSettings.h"
#include "reports/fAreaReport.h"
#include "reports/fCondoLists.h"
#include "reports/fControlSurvey.h"
#include "reports/fTinVolume.h"
#include "reports/office/fSheetData.h"
#include "surface/fView3D.h"
#include "surface/uContour.h"
#include "ui/uDialogs.h"

#include <fmt/format.h>

#include <algorithm>

// acMapData and acCondoFloorData share one handler, and that handler ignores its QObject argument,
// so both commands open the same editor.
void TMainForm::WireDataActions() {
    ConnectHandlers({
        {"acLayers", &TMainForm::MiLayers},
        {"acTables", &TMainForm::MiTables},
        {"acMapData", &TMainForm::MiMapData},
        {"acCondoFloorData", &TMainForm::MiMapData},
        {"acTableGrid", &TMainForm::MiTableGrid},
        {"acSearch", &TMainForm::MiSearch},
        {"acCoordList", &TMainForm::MiCoordList},
        {"acCondoLists", &TMainForm::MiCondoLists},
        {"acAreaReport", &TMainForm::MiAreaReport},
        {"acControlSurvey", &TMainForm::MiControlSurvey},
        {"acForms", &TMainForm::MiForms},
        {"acCleanup", &TMainForm::MiCleanup},
        {"acTinVolume", &TMainForm::MiTinVolume},
        {"acView3D", &TMainForm::MiView3D},
    });
    // The callback ignores its argument because RefreshMeasureWindows reads the current tool state
    // from FTools itself.
    FTools->OnOrthoDimsChanged = [this](TEditTools&) { RefreshMeasureWindows(); };
}

void TMainForm::MiTables(QObject*) {
    if (!RequireActiveMap()) return;
    if (!ShowTablesDialog(FActiveMap)) return;
    // Reached only when the tables dialog reports acceptance. The attributes are migrated before
    // DocChanged, so whatever that call refreshes already sees the migrated values.
    FActiveMap->MigratePointCodeAttrs();
    FActiveMap->SetModified(true);
    DocChanged(this);
}

void TMainForm::MiMapData(QObject*) {
    if (RequireActiveMap() && EditMapData(FActiveMap)) DocChanged(this);
}

void TMainForm::MiTableGrid(QObject*) {
    if (!RequireActiveMap()) return;
    // The locate, select and zoom callbacks take the map from the window rather than reading
    // FActiveMap, so they act on the map the window names even if another one has become active
    // meanwhile.
    ShowTableGrid(
        FActiveMap, [this](TMapDoc* m, TMapObject* o) { LocateObject(m, o); },
        // The window names itself, so that the refresh leaves its rows (and the cell being typed
        // in) alone.
        [this](QObject* sender) { DocChanged(sender); },
        [this](TMapDoc* m, const TIdArray& ids) { SelectObjects(m, ids); },
        [this](TMapDoc* m, const TIdArray& ids) { ZoomToObjects(m, ids); }, "", false);
}

void TMainForm::MiSearch(QObject*) {
    if (!RequireActiveMap()) return;
    ShowSearch(
        FActiveMap, [this](TMapDoc* m, TMapObject* o) { LocateObject(m, o); },
        [this](TMapDoc* m, const TIdArray& ids) { SelectObjects(m, ids); });
}

void TMainForm::MiCoordList(QObject*) {
    if (!RequireActiveMap()) return;
    // Here the sender is dropped and the main window is passed to DocChanged, so unlike the table
    // grid this window is not named as the source of the change.
    ShowCoordList(
        FActiveMap, [this](TMapDoc* m, TMapObject* o) { LocateObject(m, o); },
        [this](QObject*) { DocChanged(this); });
}

void TMainForm::MiCondoLists(QObject*) {
    if (RequireActiveMap()) ShowCondoListsForm(FActiveMap);
}

void TMainForm::MiAreaReport(QObject*) {
    if (RequireActiveMap()) ShowAreaReportDialog(FActiveMap, [this](QObject*) { DocChanged(this); });
}

void TMainForm::MiControlSurvey(QObject*) {
    if (!RequireActiveMap()) return;
    ShowControlSurvey(
        FActiveMap, [this](TMapDoc* m, TMapObject* o) { LocateObject(m, o); },
        [this](QObject*) { DocChanged(this); });
}

void TMainForm::MiForms(QObject*) {
    if (!RequireActiveMap()) return;
    ShowFormsForMap(FActiveMap, "");
    // Runs however the forms window ended, since ShowFormsForMap is not asked for a result.
    DocChanged(this);
}

void TMainForm::MiCleanup(QObject*) {
    if (!RequireActiveMap()) return;
    TCleanCounts c;
    // The self-test answers the dialog beforehand; without an answer it cancels.
    const int32_t preset = FSelfTest ? (FSelfTestCleanupAnswer != 0 ? FSelfTestCleanupAnswer : mrCancel) : 0;
    // A preset of 0, used outside the self-test, means that no answer was given beforehand. On
    // refusal nothing below runs, so an unfinished tool operation survives a cancelled dialog.
    if (!ShowCleanupDialog(FActiveMap, c, preset)) return;
    // The cleanup works on the map's objects, so a tool operation still in progress is dropped
    // before the change and selection handlers run.
    FTools->CancelOperation();
    DocChangedByTools();
    SelectionChanged(this);
    // The counts fill the placeholders by position, so their order must follow the sentence.
    ShowStatus(
        fmt::format("Tisztítás: {} dupla objektum, {} objektum nulla hosszú szakaszai, {} elfajult objektum, "
                    "{} üres felirat, {} árva technikai pont.",
                    c[clDuplicate], c[clZeroSegment], c[clDegenerate], c[clEmptyText], c[clOrphanPoint]));
}

void TMainForm::MiTinVolume(QObject*) {
    if (!RequireActiveMap()) return;
    if (HasTinObject(FActiveMap)) {
        if (!FSelfTest) ShowTinVolume(FActiveMap);
        return;
    }
    // The status text is written in the self-test too; only the message box, which would wait for
    // a click, is skipped.
    ShowStatus("Térfogatszámítás: a megnyitott térképeken nincs TIN (Felület › TIN létrehozása).");
    if (!FSelfTest)
        AskButtons(this, "Térfogatszámítás",
                   "A megnyitott térképeken nincs TIN. Előbb hozzon létre egyet: Felület › TIN létrehozása.",
                   {"OK"}, 0);
}

void TMainForm::MiView3D(QObject*) {
    if (!RequireActiveMap()) return;
    TMapDoc& map = *FActiveMap;
    TTinEnt* tin = nullptr;
    // A selected TIN, or the source TIN of a selected contour, takes precedence over the order of
    // the map. With TIN A first in the list and a contour made from TIN B selected, B is shown.
    for (const auto& o : map.Objects) {
        if (!o->Selected) continue;
        if (o->GetKind() == okTin)
            tin = static_cast<TTinEnt*>(o.get());
        else if (o->GetKind() == okContour)
            tin = ContourSourceTin(map, static_cast<const TContourEnt&>(*o));
        // A selected contour whose source is not found leaves tin null, so the search goes on to
        // the next selected object.
        if (tin) break;
    }
    // Nothing usable was selected, so the first TIN in the map is taken.
    if (!tin)
        for (const auto& o : map.Objects)
            if (o->GetKind() == okTin) {
                tin = static_cast<TTinEnt*>(o.get());
                break;
            }
    if (tin) {
        // The window gets plain pointers, with tin owned by the map's object list. The callback
        // lets it ask whether the map is still open.
        ShowView3D(&map, tin, [this](TMapDoc* m) { return IsMapOpen(m); });
        return;
    }
    ShowStatus("3D nézet: a térképen nincs TIN (Felület › TIN létrehozása).");
    if (!FSelfTest)
        AskButtons(this, "3D nézet",
                   "A térképen nincs TIN. Előbb hozzon létre egyet: Felület › TIN létrehozása.", {"OK"}, 0);
}

// ---- the windows of the measuring tools

void TMainForm::RefreshMeasureWindows() {
    TEditTools& t = *FTools;
    // Captures only the main window, so the form callbacks can keep copies of it after this method
    // returns. A hidden map control gets no focus but is still asked to repaint.
    auto focusMap = [this] {
        if (FMapControl && FMapControl->isVisible()) FMapControl->setFocus();
        if (FMapControl) FMapControl->update();
    };
    if (t.Tool == 33) {
        // Without an existing window the cast gives null, and a new one is made only once there is
        // a point to show.
        auto* form = dynamic_cast<TMeasureInfoForm*>(FMeasureForm.data());
        if (!form && !t.MeasurePoints.empty()) {
            form = new TMeasureInfoForm(this);
            form->OnClose = [this, focusMap] {
                FTools->ClearMeasure();
                focusMap();
            };
            // Copies the handler, so it must come after OnClose is assigned; otherwise it would
            // copy an empty one.
            form->OnNewMeasure = form->OnClose;
            FMeasureForm = form;
        }
        if (!form) return;
        // An existing window is updated even with no points, so a cleared measurement also
        // disappears from it.
        form->ShowMeasure(t.MeasurePoints, t.MeasurePointNames, t.MeasureClosed);
        // A hidden window reappears when points exist. Focus then returns to the map so that
        // measuring can continue there.
        if (!t.MeasurePoints.empty() && !form->isVisible()) {
            form->show();
            focusMap();
        }
    } else if (t.Tool == 34) {
        auto* form = dynamic_cast<TOrthoInfoForm*>(FOrthoInfoForm.data());
        if (!form && t.OrthoDimActive) {
            form = new TOrthoInfoForm(this);
            form->OnNewBase = [this, focusMap] {
                FTools->RestartOrthoDims();
                focusMap();
            };
            form->OnClear = [this, focusMap] {
                FTools->ClearMeasure();
                focusMap();
            };
            FOrthoInfoForm = form;
        }
        if (!form) return;
        const TBaseline& base = t.OrthoDimBaseline;
        // The baseline ends are passed with their point numbers, looked up by position; an end
        // with no numbered point gets an empty string.
        form->ShowOrthoMeasures(t.OrthoDimActive, base.A, base.B, PointNoAt(base.A), PointNoAt(base.B),
                                t.MeasurePoints, t.MeasurePointNames);
        // With no active baseline an existing window is still updated above, but a hidden one
        // stays hidden.
        if (t.OrthoDimActive && !form->isVisible()) {
            form->show();
            focusMap();
        }
    }
}

// The active map is asked first, whether visible or not, then the other visible maps in list
// order, stopping at the first hit. The result is empty when no point is found.
std::string TMainForm::PointNoAt(TPt p) const {
    auto numberIn = [p](const TMapDoc* m) -> const TMapPoint* {
        return m ? m->NearestPoint(p, 1e-6, 0) : nullptr;
    };
    const TMapPoint* found = numberIn(FActiveMap);
    for (size_t i = 0; !found && i < FMaps.size(); ++i)
        if (FMaps[i].get() != FActiveMap && FMaps[i]->Visible) found = numberIn(FMaps[i].get());
    return found ? found->No : std::string();
}

std::string TMainForm::PointLabelAt(TPt p) const {
    const std::string no = PointNoAt(p);
    // A point found without a number also falls through to the coordinates.
    if (!no.empty()) return no;
    return "(" + FormatDecimal(p.X) + "; " + FormatDecimal(p.Y) + ")";
}
