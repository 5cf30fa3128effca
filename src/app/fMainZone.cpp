// TMainForm: the zone command of tool 45: the picked lines, polygons, arcs and points, the zone dialog
// with its live preview, and the zone polygons with shared vertex points in one undo step.
#include "app/fMain.h"
#include "model/uErrors.h"

#include "construct/fStrip.h"
#include "construct/uStrip.h"
#include "data/uTemplateCatalog.h"
#include "model/uMapDoc.h"
#include "model/uPointMapper.h"
#include "model/uSymbolize.h"
#include "platform/uAppSettings.h"
#include "ui/uDialogs.h"
#include "ui/uQtText.h"

#include <fmt/printf.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>

#include <algorithm>
#include <set>

namespace {

const char* const ZoneCaption = "Övezet";

// A source's outline: the rings of a line or polygon, an arc or circle densified by step.
TStripLines SourceRings(const TMapDoc& map, const TMapObject* o, double step, bool& closed) {
    // An open polyline yields just its first ring, a polygon all of them, since holes count as
    // outlines too. An object that is neither a polyline, polygon, arc nor circle returns no rings
    // and closed stays false.
    closed = false;
    TStripLines rings;
    if (const auto* poly = dynamic_cast<const TPolyEnt*>(o)) {
        closed = poly->IsPolygon();
        for (size_t r = 0; r < poly->Rings.size(); ++r) {
            rings.push_back(map.RingCoords(poly, static_cast<int32_t>(r)));
            if (!closed) break;
        }
    } else if (const auto* arc = dynamic_cast<const TArcEnt*>(o)) {
        closed = arc->IsCircle();
        rings.push_back(map.ArcPoints(arc, step));
    }
    return rings;
}

bool IsArea(const TMapObject* o) {
    return o->GetKind() == okPolygon || o->GetKind() == okCircle;
}

} // namespace

void TMainForm::WireZoneCommand() {
    FTools->OnZone = [this](const TEditObjList& objects) { ZoneObjectsPicked(objects); };
}

// Ids are stored rather than pointers; CollectZoneSources looks the objects up again at each use,
// so one that has since left the map drops out.
void TMainForm::ZoneObjectsPicked(const TEditObjList& objects) {
    ZoneIds.clear();
    for (const TMapObject* o : objects) ZoneIds.push_back(o->Id);
    ZoneCommand();
}

// The command, the preview and the final computation all take their objects from here, so they
// agree on what is picked. Objects of other kinds are left out.
TMapObjArray TMainForm::CollectZoneSources() const {
    TMapObjArray list;
    if (!FActiveMap) return list;
    std::set<int32_t> used;
    for (int32_t id : ZoneIds) {
        TMapObject* o = FActiveMap->FindById(id);
        if (!o) continue;
        if (const auto* poly = dynamic_cast<const TPolyEnt*>(o)) {
            // Dropping polylines without rings here is what lets ZoneCommand read ring 0 without a
            // check.
            if (poly->Rings.empty()) continue;
            for (const TIdArray& ring : poly->Rings) used.insert(ring.begin(), ring.end());
        } else if (const auto* arc = dynamic_cast<const TArcEnt*>(o)) {
            // Only the first two points of an arc count as its vertices, fewer if it has fewer.
            for (size_t i = 0; i < arc->Pts.size() && i < 2; ++i) used.insert(arc->Pts[i]);
        } else if (o->GetKind() != okPoint) {
            continue;
        }
        list.push_back(o);
    }
    // Vertices of the picked lines are no discs of their own.
    std::erase_if(list, [&](const TMapObject* o) { return o->GetKind() == okPoint && used.count(o->Id); });
    return list;
}

// Runs for each preview and once more after OK. False comes with a message in error, except
// without an active map, where error stays empty. The zones are valid only on true.
bool TMainForm::ComputeZones(TStripForm& form, TStripPolyArray& zones, std::string& error,
                             int32_t& withoutWidth) {
    zones.clear();
    error.clear();
    withoutWidth = 0;
    if (!FActiveMap) return false;
    TStripParams params;
    if (!form.ValidateInputs(params, error)) return false;
    const TMapDoc& map = *FActiveMap;
    const int32_t source = form.WidthSource();
    const std::string field = form.SelectedField();
    TBufItemArray items;
    for (const TMapObject* o : CollectZoneSources()) {
        TBufItem item;
        if (const auto* p = dynamic_cast<const TMapPoint*>(o)) {
            item.Kind = buPoint;
            // A picked point becomes a single line holding one coordinate pair.
            item.Lines = {{{p->X, p->Y}}};
        } else {
            bool closed = false;
            // The step here is 0.001 against 0.01 in ZonePreview, so the result follows arcs more
            // finely than the drawn guide.
            item.Lines = SourceRings(map, o, 0.001, closed);
            item.Kind = closed ? buPolygon : buLine;
        }
        // Source 0 gives every object the width typed in the dialog, 1 reads it from the object's
        // own field, and anything else takes the width of its layer.
        if (source == 0) {
            item.Width = params.LeftWidth;
        } else if (source == 1) {
            double v = 0;
            // Text that is no number, zero and negative values all end as width 0; a field value
            // of 2,5 goes through ApplyWidthKind first.
            item.Width =
                ParseDecimalComma(map.GetFieldValue(o, field), v) && v > 0 ? form.ApplyWidthKind(v) : 0;
        } else {
            form.LayerWidth(o->Layer, item.Width);
        }
        // The negated comparison also catches a NaN. The object is counted for the message but
        // still passed on in items.
        if (!(item.Width > 0)) ++withoutWidth;
        items.push_back(std::move(item));
    }
    // An EVelmError from the construction becomes the dialog's message, so a bad geometry does not
    // end the command; other exceptions pass through.
    try {
        zones = BuildStripPolygons(items, params, form.JoinIndex(), form.RoundCaps(), form.InwardChosen(),
                                   form.MergeChosen());
    } catch (const EVelmError& e) {
        error = ExceptionText(e);
        return false;
    }
    // An empty result counts as failure, so callers that get true have at least one zone.
    if (!zones.empty()) return true;
    error = withoutWidth > 0 ? "Nem keletkezik övezet: az objektumoknak nincs érvényes (pozitív) szélessége."
                             : "Nem keletkezik övezet (elfajuló objektum, vagy befelé eltűnő poligon?).";
    return false;
}

// Redraws the guides from scratch and changes no map object. It sets InputsValid only when zones
// were found and the target layer is not locked.
void TMainForm::ZonePreview(TStripForm& form) {
    // Without this the guides of the previous preview would pile up under the new ones.
    FTools->ClearInput();
    if (!FActiveMap) return;
    const TMapDoc& map = *FActiveMap;
    for (const TMapObject* o : CollectZoneSources()) {
        bool closed = false;
        // A closed ring gets one more segment, which the modulo leads back to the start: 4 points
        // give 4 segments, the last from r[3] to r[0]. An open line of 4 points gives 3.
        for (const TPtArray& r : SourceRings(map, o, 0.01, closed))
            for (size_t i = 0; i + 1 < r.size() + (closed ? 1 : 0); ++i)
                FTools->GuideSegments.push_back({r[i], r[(i + 1) % r.size()], true});
    }
    TStripPolyArray zones;
    std::string error;
    int32_t withoutWidth = 0;
    if (!ComputeZones(form, zones, error, withoutWidth)) {
        form.lblInfo->setText(Q(error));
        InvalidateMap();
        return;
    }
    TPtArray planned;
    int32_t holes = 0;
    for (const TStripPoly& z : zones) {
        // The first ring of a zone is its outer one, so a zone with 3 rings adds 2 holes.
        holes += static_cast<int32_t>(z.Rings.size()) - 1;
        for (const TPtArray& r : z.Rings)
            for (size_t i = 0; i < r.size(); ++i) {
                FTools->GuideSegments.push_back({r[i], r[(i + 1) % r.size()]});
                // The tolerance must match the one in ApplyZones: a corner within 1e-4 of an
                // existing point will reuse it and is not announced as new.
                if (!map.NearestPoint(r[i], 1e-4, 0)) planned.push_back(r[i]);
            }
    }
    std::vector<std::string> numbers;
    PreviewPointNumbers(numbers, static_cast<int32_t>(planned.size()), PointLayerFor(form.SelectedLayer()));
    for (size_t i = 0; i < planned.size(); ++i) {
        FTools->GuidePoints.push_back(planned[i]);
        // If fewer numbers than points come back, the rest get empty labels, which keeps
        // GuideLabels in step with GuidePoints.
        FTools->GuideLabels.push_back(i < numbers.size() ? numbers[i] : std::string());
    }
    std::string info = fmt::sprintf("%d övezet, %d új pont.", static_cast<int>(zones.size()),
                                    static_cast<int>(planned.size()));
    if (withoutWidth > 0)
        info += fmt::sprintf(" %d objektumnak nincs érvényes szélessége: kimarad.", withoutWidth);
    if (holes > 0) info += fmt::sprintf("\n%d belső gyűrű (körbezárt terület).", holes);
    const TLayerDef* target = map.Template->LayerByNo(form.SelectedLayer());
    // A locked target replaces the summary with a warning and leaves InputsValid unset, though the
    // zones are still drawn.
    if (target && target->locked) {
        form.lblInfo->setText(Q(fmt::sprintf("A választott réteg („%s”) zárolt.", target->name)));
    } else {
        form.lblInfo->setText(Q(info));
        form.InputsValid = true;
    }
    InvalidateMap();
}

void TMainForm::ZoneCommand() {
    if (!FActiveMap) return;
    TMapDoc& map = *FActiveMap;
    const TMapObjArray sources = CollectZoneSources();
    std::vector<TLayerListItem> layers;
    int32_t lines = 0, areas = 0, points = 0;
    double length = 0;
    for (const TMapObject* o : sources) {
        // Each layer is listed once, in the order its first object was picked; a layer missing
        // from the template shows its number as its name.
        if (std::none_of(layers.begin(), layers.end(),
                         [&](const TLayerListItem& l) { return l.No == o->Layer; })) {
            const TLayerDef* l = map.Template->LayerByNo(o->Layer);
            layers.push_back({l ? l->name : std::to_string(o->Layer), o->Layer});
        }
        if (o->GetKind() == okPoint) {
            ++points;
        } else if (IsArea(o)) {
            ++areas;
        } else {
            ++lines;
            // CollectZoneSources lets through only points, polylines, polygons, arcs and circles.
            // With points and areas handled above, whatever is not an arc here must be an open
            // polyline, which the static_cast relies on.
            if (const auto* arc = dynamic_cast<const TArcEnt*>(o))
                length += map.ArcLength(arc);
            else
                length += PolylineLength(map.RingCoords(static_cast<const TPolyEnt*>(o), 0), false);
        }
    }
    // Fields are offered only when all sources lie on one layer, because the first object's table
    // then stands for all of them. System fields are left out.
    std::vector<std::string> fields;
    if (layers.size() == 1 && !sources.empty())
        if (const TTableDef* table = map.TableOf(sources.front()))
            for (const auto& f : table->Fields)
                if (!f->system) fields.push_back(f->name);

    int32_t result = mrCancel, target = -1;
    TStripPolyArray zones;
    {
        TStripForm form(this);
        form.lblHead->setText(
            Q(areas > 0 || points > 0
                  ? fmt::sprintf("Kijelölve: %d vonal / vonallánc (%s m), %d poligon / kör, %d pont", lines,
                                 FormatDecimal(length), areas, points)
                  : fmt::sprintf("%d kijelölt vonal / vonallánc, összesen %s m", lines,
                                 FormatDecimal(length))));
        form.FillSelection(layers, fields);
        // Merging needs at least two sources, and an inward strip needs at least one polygon or
        // circle.
        form.chkMerge->setEnabled(sources.size() > 1);
        form.chkInward->setEnabled(std::any_of(sources.begin(), sources.end(), IsArea));
        form.FillLayerCombo(LayersOfGeometry(*map.Template, {lgPolygon, lgAny}), map.ActiveLayer);
        form.OnPreview = [this](TStripForm& f) { ZonePreview(f); };
        form.RefreshState();
        if (FSelfTest) {
            // The hook may change the dialog's inputs, so the state is refreshed again before the
            // snapshot and the validity check.
            if (FSelfTestStripHook) FSelfTestStripHook(form);
            form.RefreshState();
            form.show();
            QCoreApplication::processEvents();
            SnapshotWindow(&form, "stripform");
            form.hide();
            result = SelfTestDialogResult(FSelfTestStripResult, 0);
            if (result == mrOK && !form.InputsValid) result = mrCancel;
        } else {
            result = ExecModal(form);
        }
        if (result == mrOK) {
            form.StoreChoices();
            target = form.SelectedLayer();
            std::string error;
            int32_t withoutWidth = 0;
            // The preview keeps its zones to itself, so they are computed again from the final
            // inputs; a failure here is treated like a cancel.
            if (!ComputeZones(form, zones, error, withoutWidth)) result = mrCancel;
        }
        // The callback is detached before the form is destroyed at the end of this block.
        form.OnPreview = nullptr;
    }
    RemoveCommandPreview();
    int32_t made = 0, newPoints = 0;
    if (result == mrOK) made = ApplyZones(zones, target, newPoints);
    // Cancel, a failed computation and an apply that made nothing all end here, back at tool 0.
    if (made == 0) {
        SelectTool(0);
        SetStatusPanel(3, "Övezet: mégse.");
        return;
    }
    // Only a successful run empties the picked ids here and leaves the tool active, ready for the
    // next lines.
    ZoneIds.clear();
    SelectionChanged(nullptr);
    SetStatusPanel(3,
                   fmt::sprintf("Övezet: %d poligon, %d új pont. Újabb vonalak: kattintással, ablak: Enter / "
                                "jobb gomb.",
                                made, newPoints));
}

// Returns the number of polygons added and reports new vertex points in newPoints. All refusals
// come before PushUndo, so they leave no undo step.
int32_t TMainForm::ApplyZones(const TStripPolyArray& zones, int32_t targetLayer, int32_t& newPoints) {
    newPoints = 0;
    if (!FActiveMap || zones.empty() || !FActiveMap->Template->LayerByNo(targetLayer)) return 0;
    const int32_t vertexLayer = ChooseNewPointLayer(targetLayer);
    if (vertexLayer < 0) return 0;
    TMapDoc& map = *FActiveMap;
    map.PushUndo(ZoneCaption, false);
    map.ClearSelection();
    int32_t made = 0;
    {
        // Lives to the end of this block, so it covers every vertex point created in the loop and
        // is gone before the undo step may be dropped.
        const TPointNoIndexScope numbers(map);
        for (const TStripPoly& z : zones) {
            auto poly = std::make_unique<TPolyEnt>(okPolygon);
            poly->Layer = targetLayer;
            for (const TPtArray& r : z.Rings) {
                TIdArray ids;
                for (TPt v : r) {
                    int32_t id = 0;
                    // The lookup runs for every vertex, so a corner shared with an earlier ring or
                    // zone finds the point already made there instead of getting a second one.
                    if (const TMapPoint* near = map.NearestPoint(v, 1e-4, 0)) {
                        id = near->Id;
                    } else {
                        id = CreateVertexPointOn(map, v, vertexLayer, targetLayer)->Id;
                        ++newPoints;
                    }
                    // Close vertices can resolve to the same point. Ids 7, 7, 8, 9, 7 become 7, 8,
                    // 9, 7 here, and the check after the loop removes the closing 7.
                    if (ids.empty() || ids.back() != id) ids.push_back(id);
                }
                if (ids.size() > 1 && ids.back() == ids.front()) ids.pop_back();
                // A ring needs three different neighbours to enclose anything. A hole that falls
                // short is skipped alone, but a collapsed outer ring ends the zone, as a hole
                // would otherwise take its place as first ring.
                if (ids.size() >= 3)
                    poly->Rings.push_back(std::move(ids));
                else if (poly->Rings.empty())
                    break; // an outer ring that collapsed: no polygon
            }
            if (poly->Rings.empty()) continue;
            map.ApplyLayerDefaults(poly.get());
            TMapObject* added = map.AddObject(std::move(poly));
            map.AfterObjectChanged(added, false);
            ++made;
        }
    }
    // When every zone collapsed, the step opened above is removed, so the user does not meet an
    // undo without a polygon behind it.
    if (made == 0) map.DropLastUndo();
    DocChanged(nullptr);
    return made;
}
