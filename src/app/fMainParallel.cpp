// TMainForm: the parallel command of tool 17 on a picked base: the window with its live preview, the
// through-point pick on the map and back, and the new lines, polygons or points in one undo step.
#include "app/fMain.h"

#include "construct/fParallel.h"
#include "construct/uStrip.h"
#include "data/uTemplateCatalog.h"
#include "model/uMapDoc.h"
#include "platform/uAppSettings.h"
#include "ui/uDialogs.h"
#include "ui/uQtText.h"
#include "ui/uRadioGroup.h"

#include <fmt/printf.h>

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// A null layer gives false, so a LayerByNo result can be passed in unchecked.
bool TakesPoints(const TLayerDef* layer) {
    return layer && (layer->geometry == lgAny || layer->geometry == lgPoint);
}

// Gives null both for a base without an object and for one whose object is of another type.
const TPolyEnt* BasePoly(const TBaseline& b) {
    return dynamic_cast<const TPolyEnt*>(b.Obj);
}

// A true result also promises that BasePoly is not null and that b.Ring is a valid index; callers
// rely on this and use both without checking again.
bool WholeObject(const TBaseline& b, bool whole) {
    const TPolyEnt* poly = BasePoly(b);
    return whole && poly && b.Ring >= 0 && b.Ring < static_cast<int32_t>(poly->Rings.size());
}

// Signed distance of p from the line a -> b, plus on the left.
double SideDistance(TPt a, TPt b, TPt p) {
    // The ends must differ, since their distance is the divisor. With a = (0,0), b = (10,0) and p
    // = (3,2) the cross product is 20, and 20 / 10 gives 2, a point on the left.
    return Cross(b - a, p - a) / PtDist(a, b);
}

// Takes the nearest of the pieces. With no pieces it stays MaxDouble, so an offset that vanished
// fails the caller's tolerance test.
double LineDistance(TPt p, const TStripLines& lines, bool closed) {
    double best = MaxDouble;
    for (const TPtArray& l : lines) best = std::min(best, DistPtPolyline(p, l, closed));
    return best;
}

// A new point at v on layer with its defaults (and codeLayer's point code when given), numbered by
// the layer's rule.
TMapObject* AddParallelPoint(TMapDoc& map, TPt v, int32_t layer, int32_t codeLayer, bool hasZ, double z) {
    auto p = std::make_unique<TMapPoint>();
    p->X = v.X;
    p->Y = v.Y;
    p->HasZ = hasZ;
    p->Z = hasZ ? z : 0;
    p->Layer = layer;
    // The layer must be set before this call, because the defaults are looked up by it.
    map.ApplyLayerDefaults(p.get());
    if (codeLayer >= 0) map.ApplyLayerPointCode(p.get(), codeLayer);
    // The map owns the point from here on; only the returned pointer may be used afterwards.
    TMapObject* added = map.AddObject(std::move(p));
    map.AfterObjectChanged(added, false);
    return added;
}

// b's object and points as map holds them now: the object found by its id, kept while the side b
// was picked on still runs between the same two points, else b is a base between its two ends.
void BaseAsTheMapHoldsIt(TMapDoc& map, int32_t objId, TBaseline& b) {
    auto* poly = dynamic_cast<TPolyEnt*>(objId > 0 ? map.FindById(objId) : nullptr);
    const TIdArray* ring =
        poly && b.Ring >= 0 && size_t(b.Ring) < poly->Rings.size() ? &poly->Rings[size_t(b.Ring)] : nullptr;
    bool same = false;
    if (ring && b.Segment >= 0 && size_t(b.Segment) < ring->size()) {
        // The modulo closes the ring: in a ring of 4 points, segment 3 runs from index 3 back to
        // index 0.
        int32_t a = (*ring)[size_t(b.Segment)], e = (*ring)[(size_t(b.Segment) + 1) % ring->size()];
        // A reversed base keeps its A and B against the ring's order, so the ends are swapped
        // before they are compared.
        if (b.Reversed) std::swap(a, e);
        same = a == b.PointIdA && e == b.PointIdB;
    }
    // Without an object WholeObject turns false, and every later step works from the coordinates A
    // and B alone.
    b.Obj = same ? poly : nullptr;
    // An id whose point is gone becomes 0, which makes ParallelZ look for a point at the end's
    // position instead.
    if (b.PointIdA > 0 && !map.FindPointById(b.PointIdA)) b.PointIdA = 0;
    if (b.PointIdB > 0 && !map.FindPointById(b.PointIdB)) b.PointIdB = 0;
}

} // namespace

// Prefers the vertex layer named by the object's layer, then the layer itself, each only if it
// takes points. Returns -1 when neither does or when there is no template.
int32_t TMainForm::PointLayerFor(int32_t layerNo) {
    if (!FActiveMap || !FActiveMap->Template) return -1;
    const TTemplate& t = *FActiveMap->Template;
    const TLayerDef* layer = t.LayerByNo(layerNo);
    if (layer && layer->vertexLayer >= 0)
        if (const TLayerDef* v = t.LayerByNo(layer->vertexLayer); TakesPoints(v)) return v->no;
    return TakesPoints(layer) ? layer->no : -1;
}

// The distance is signed as seen along the picked direction A to B. The result can hold several
// lines, or none when a polygon ring leaves nothing at that distance, so callers loop over it.
TStripLines TMainForm::OffsetBaseline(const TBaseline& base, bool whole, double distance) {
    if (FActiveMap && WholeObject(base, whole)) {
        const TPolyEnt* poly = BasePoly(base);
        const TPtArray ring = FActiveMap->RingCoords(poly, base.Ring);
        // The ring is stored in its own order, so a base picked against it needs the opposite
        // sign: 2 m to the left of a reversed base is -2 along the ring.
        const double d = base.Reversed ? -distance : distance;
        if (poly->IsPolygon()) return OffsetPolygonRing(ring, d);
        return {OffsetPolyline(ring, false, d)};
    }
    return {OffsetPolyline({base.A, base.B}, false, distance)};
}

// Turns the window's fields into the full list of signed distances and, when a height step is
// given, fills ParZOffsets with one entry for each distance. On failure the distances stay empty
// and message says why.
bool TMainForm::ParallelDistances(TParallelForm& form, const TBaseline& base, std::vector<double>& distances,
                                  std::string& message) {
    distances.clear();
    // Cleared before the first return, so a failed or stepless call leaves no height offsets of an
    // earlier one for ParallelZ to use.
    ParZOffsets.clear();
    double zStep = 0;
    bool zGiven = false;
    if (!form.ReadZStep(zStep, zGiven)) {
        message = "Hibás magassági eltolás.";
        return false;
    }
    std::vector<double> list;
    if (!form.ThroughMode()) {
        double d = 0;
        if (!form.ReadDistance(d)) {
            message = "Adja meg a távolságot (m, + bal, − jobb).";
            return false;
        }
        // With both sides chosen the sign typed in does not matter: -3 gives 3 and -3.
        list = form.Both() ? std::vector<double>{std::fabs(d), -std::fabs(d)} : std::vector<double>{d};
    } else if (!base.ThroughGiven) {
        message =
            "Válassza ki a térképen a pontot, amelyen át a párhuzamos halad (Pont választása a térképen).";
        return false;
    } else if (!WholeObject(base, form.WholeScope())) {
        const double d = SideDistance(base.A, base.B, base.Through);
        // A point on the base line would give a parallel that coincides with the base.
        if (std::fabs(d) < 1e-6) {
            message = "A pont az alapvonal egyenesén van.";
            return false;
        }
        list = {d};
    } else {
        // For a whole object the point may lie beside any side, so the distance from each side's
        // line is a candidate, and the real offset is then tested to see whether it reaches the
        // point.
        const TPolyEnt* poly = BasePoly(base);
        const TPtArray ring = FActiveMap->RingCoords(poly, base.Ring);
        const bool closed = poly->IsPolygon();
        // A closed ring has as many sides as points, an open line one fewer; the check on n keeps
        // the unsigned subtraction from wrapping on an empty ring.
        const size_t n = ring.size(), sides = closed ? n : (n > 0 ? n - 1 : 0);
        std::vector<double> candidates;
        for (size_t i = 0; i < sides; ++i) {
            const TPt a = ring[i], b = ring[(i + 1) % n];
            // Sides of no length have no direction and would make SideDistance divide by almost
            // zero.
            if (PtDist(a, b) < 1e-9) continue;
            // Turned from the ring's direction to the picked one, the sign OffsetBaseline expects.
            const double d = SideDistance(a, b, base.Through) * (base.Reversed ? -1 : 1);
            if (std::fabs(d) >= 1e-6) candidates.push_back(d);
        }
        // Trying the smallest shift first makes the parallel closest to the object win; equal
        // sizes keep the order of the sides.
        std::stable_sort(candidates.begin(), candidates.end(),
                         [](double x, double y) { return std::fabs(x) < std::fabs(y); });
        bool found = false;
        for (size_t i = 0; i < candidates.size() && !found; ++i) {
            const double c = candidates[i];
            // Skips a candidate equal to its predecessor. 3 and -3 sort next to each other but
            // differ by 6, so both are tried.
            if (i > 0 && std::fabs(c - candidates[i - 1]) < 1e-9) continue;
            // A side's distance is measured to its endless line, so the point can lie beyond the
            // end of the shifted side. The offset outline must really pass within 1e-6 of it.
            const TPtArray shifted = OffsetPolyline(ring, closed, base.Reversed ? -c : c);
            if (DistPtPolyline(base.Through, shifted, closed) > 1e-6) continue;
            // Tested again on the lines that will be created, since a polygon's final offset can
            // differ from the plain shifted outline.
            if (LineDistance(base.Through, OffsetBaseline(base, true, c), closed) > 1e-6) continue;
            list = {c};
            found = true;
        }
        if (!found) {
            message =
                "Nincs a ponton átmenő párhuzamos (a pont az objektum határán van, vagy a párhuzamos ott "
                "elfajul).";
            return false;
        }
    }
    // Copies come in the outer loop, so all distances of one copy stand together. With 2 on both
    // sides, two copies and a height step of 0.5, the distances are 2, -2, 4, -4 and the offsets
    // 0.5, 0.5, 1, 1. ParallelPreview relies on this order.
    for (int32_t i = 1; i <= form.Count(); ++i)
        for (double d : list) {
            distances.push_back(i * d);
            if (zGiven) ParZOffsets.push_back(i * zStep);
        }
    return true;
}

// Finds the height of one new vertex from the base's points plus the copy's offset. distIndex
// refers to the list of the last ParallelDistances call, so that must have run for the same
// distances. False means the point gets no height.
bool TMainForm::ParallelZ(const TBaseline& base, bool whole, size_t distIndex, size_t vertexIndex,
                          size_t vertexCount, TPt vertex, double& z) {
    z = 0;
    // ParZOffsets is empty when no height step was given, so new points then stay without height.
    if (!FActiveMap || distIndex >= ParZOffsets.size()) return false;
    const double offset = ParZOffsets[distIndex];
    std::vector<const TMapPoint*> points;
    bool closed = false;
    if (WholeObject(base, whole)) {
        const TPolyEnt* poly = BasePoly(base);
        for (int32_t id : poly->Rings[static_cast<size_t>(base.Ring)])
            points.push_back(FActiveMap->FindPointById(id));
        closed = poly->IsPolygon();
    } else {
        // An end without an id falls back to the map point within 1e-4 of its position; the result
        // may still be null.
        auto end = [&](int32_t id, TPt at) -> const TMapPoint* {
            return id > 0 ? FActiveMap->FindPointById(id) : FActiveMap->NearestPoint(at, 1e-4, 0);
        };
        points = {end(base.PointIdA, base.A), end(base.PointIdB, base.B)};
    }
    // Vertices are matched by index only on an open line with an unchanged vertex count. Otherwise
    // the height is interpolated on the source side nearest to the new vertex.
    if (closed || vertexCount != points.size() || vertexIndex >= points.size()) {
        const size_t n = points.size(), sides = closed ? n : (n > 0 ? n - 1 : 0);
        double best = MaxDouble, bestT = 0;
        const TMapPoint *p1 = nullptr, *p2 = nullptr;
        for (size_t i = 0; i < sides; ++i) {
            const TMapPoint *a = points[i], *b = points[(i + 1) % n];
            if (!a || !b) continue;
            double t = 0;
            const double d = DistPtSegment(vertex, {a->X, a->Y}, {b->X, b->Y}, t);
            if (d < best) {
                best = d;
                bestT = t;
                p1 = a;
                p2 = b;
            }
        }
        // p1 and p2 are set together, so testing p1 for null covers both. One end without height
        // is enough to give up.
        if (!p1 || !p1->HasZ || !p2->HasZ) return false;
        // With heights 100 and 104, a quarter of the way along and an offset of 0.5, the result is
        // 101.5.
        z = p1->Z + bestT * (p2->Z - p1->Z) + offset;
        return true;
    }
    const TMapPoint* p = points[vertexIndex];
    if (!p || !p->HasZ) return false;
    z = p->Z + offset;
    return true;
}

// Rebuilds the guides from nothing at each call, with the same distances, offsets and point
// tolerance as the creating methods, and sets form.Valid by whether there is anything to create.
// The map's objects are left alone.
void TMainForm::ParallelPreview(TParallelForm& form) {
    FTools->ClearInput();
    FTools->GuideSegments.push_back({ParBase.A, ParBase.B});
    FTools->GuideArrowOn = true;
    FTools->GuideArrowFrom = ParBase.A;
    FTools->GuideArrowTo = ParBase.B;
    std::vector<double> distances;
    std::string message;
    // On failure the base and its arrow stay drawn, and the window shows the message.
    if (!FActiveMap || !ParallelDistances(form, ParBase, distances, message)) {
        form.lblInfo->setText(Q(message));
        form.Valid = false;
        InvalidateMap();
        return;
    }
    const bool whole = form.WholeScope(), pointsOnly = form.PointsOnly();
    const bool closed = WholeObject(ParBase, whole) && BasePoly(ParBase)->IsPolygon();
    const int32_t count = form.Count();
    // One distance for each copy, or two when both sides are chosen.
    const size_t perCopy = distances.size() / static_cast<size_t>(count);
    int32_t lines = 0, heightless = 0;
    TPtArray planned;
    for (size_t di = 0; di < distances.size(); ++di) {
        const size_t copy = di / perCopy;
        // Above 20 copies only the first and last are worked out. With 50 copies on both sides
        // that means the indexes 0, 1, 98 and 99.
        if (count > 20 && copy != 0 && copy + 1 != static_cast<size_t>(count)) continue;
        for (const TPtArray& line : OffsetBaseline(ParBase, whole, distances[di])) {
            ++lines;
            const size_t n = line.size();
            // A closed outline gets one segment more: for 4 points i runs to 3, and the modulo
            // joins the last point to the first.
            if (!pointsOnly)
                for (size_t i = 0; i + 1 < n + (closed ? 1 : 0); ++i)
                    FTools->GuideSegments.push_back({line[i], line[(i + 1) % n], false, true});
            for (size_t vi = 0; vi < n; ++vi) {
                const TPt v = line[vi];
                // A vertex on an existing point needs no new one; the creating methods use the
                // same tolerance.
                if (FActiveMap->NearestPoint(v, 1e-4, 0)) continue;
                // Nothing is added to the map here, so points already planned must be checked
                // separately, or a shared vertex would be counted and labelled twice.
                if (std::any_of(planned.begin(), planned.end(), [&](TPt q) { return PtDist(q, v) < 1e-4; }))
                    continue;
                planned.push_back(v);
                double z = 0;
                if (!ParZOffsets.empty() && !ParallelZ(ParBase, whole, di, vi, n, v, z)) ++heightless;
            }
        }
    }
    if (lines == 0) {
        form.lblInfo->setText(
            Q(fmt::sprintf("Ilyen távolságra nincs párhuzamos (a poligon ennél keskenyebb);  "
                           "távolság: %s m",
                           FormatDecimal(distances.front()))));
        form.Valid = false;
        InvalidateMap();
        return;
    }
    // The numbers go by the layer the points will really take.
    const int32_t pointLayer = pointsOnly ? form.PointLayer() : PointLayerFor(form.ObjectLayer());
    std::vector<std::string> numbers;
    PreviewPointNumbers(numbers, static_cast<int32_t>(planned.size()), pointLayer);
    for (size_t i = 0; i < planned.size(); ++i) {
        FTools->GuidePoints.push_back(planned[i]);
        // Labels go in step with GuidePoints, so a missing number still needs an empty entry.
        FTools->GuideLabels.push_back(i < numbers.size() ? numbers[i] : std::string());
    }
    const std::string first = FormatDecimal(distances.front());
    std::string info;
    // Past 20 copies the counters cover only the drawn copies, so the object and point totals are
    // left out.
    if (count > 20)
        info = fmt::sprintf("Távolság: %s m", first);
    else if (pointsOnly)
        info = fmt::sprintf("%d új pont;  távolság: %s m", static_cast<int>(planned.size()), first);
    else
        info = fmt::sprintf("%d új objektum, %d új pont;  távolság: %s m", lines,
                            static_cast<int>(planned.size()), first);
    if (!form.ThroughMode() && form.Both()) info += " (mindkét oldalra)";
    if (count > 1) info += fmt::sprintf(";  %d darab, %s m-ig", count, FormatDecimal(distances.back()));
    if (count > 20) info += " (előnézet: az első és az utolsó darab)";
    if (heightless > 0)
        info += fmt::sprintf("\n%d új pontnak nem lesz magassága (a forrásnak nincs).", heightless);
    form.lblInfo->setText(Q(info));
    form.Valid = true;
    InvalidateMap();
}

// Runs the window once and then creates the result, or leaves for the map to pick a through point.
// After the pick it is called again with the new baseline, and ParSaved restores the window's
// fields.
void TMainForm::ParallelCommand(const TBaseline& baseline) {
    EndDialogPick();
    if (!FActiveMap) return;
    TMapDoc& map = *FActiveMap;
    ParBase = baseline;
    // The same two ends as the saved base show that this call is the return from a pick and not a
    // new base.
    const bool back =
        ParSaved.State.Valid && PtDist(ParSaved.A, ParBase.A) < 1e-9 && PtDist(ParSaved.B, ParBase.B) < 1e-9;
    // Back from the pick, the base is what the map holds now, not what the window left with.
    if (back) BaseAsTheMapHoldsIt(map, ParSaved.ObjId, ParBase);
    // The results are kept outside the block, because the form is gone before anything is created
    // or picked.
    int32_t result = mrCancel;
    bool whole = false, pointsOnly = false;
    int32_t objectLayer = -1, pointLayer = -1;
    std::vector<double> distances;
    {
        TParallelForm form(this);
        form.lblBase->setText(Q(BaselineCaption(map, ParBase)));
        const TPolyEnt* poly = BasePoly(ParBase);
        // With only two points the whole object is the same as the picked side, so there is no
        // scope to choose.
        form.rgScope->setEnabled(poly && WholeObject(ParBase, true) &&
                                 poly->Rings[static_cast<size_t>(ParBase.Ring)].size() > 2);
        const std::vector<TLayerGeom> kinds = poly && poly->IsPolygon()
                                                  ? std::vector<TLayerGeom>{lgLine, lgPolygon, lgAny}
                                                  : std::vector<TLayerGeom>{lgLine, lgAny};
        for (const TLayerListItem& item : LayersOfGeometry(*map.Template, kinds))
            form.cbLayer->addItem(Q(item.Text), item.No);
        // An active layer missing from the list gives -1, which leaves the combo box with nothing
        // selected.
        form.cbLayer->setCurrentIndex(form.cbLayer->findData(map.ActiveLayer));
        const int32_t defaultPoints = PointLayerFor(map.ActiveLayer);
        form.FillPointLayers(LayersOfGeometry(*map.Template, {lgPoint, lgAny}),
                             defaultPoints >= 0 ? defaultPoints : map.DefPointLayer);
        form.OnPointLayerFor = [this](int32_t layer) { return PointLayerFor(layer); };

        if (ParBase.ThroughGiven) {
            form.rbPoint->setChecked(true);
        } else if (map.SelectedCount() == 1) {
            const TMapObjArray sel = map.SelectedObjects();
            if (const auto* p = dynamic_cast<const TMapPoint*>(sel.front())) {
                ParBase.Through = {p->X, p->Y};
                ParBase.ThroughText = p->No;
                ParBase.ThroughGiven = true;
            }
        }
        if (back) {
            form.RestoreState(ParSaved.State);
            // Switches to the through mode only if the pick brought a new or different point;
            // otherwise the restored mode stands. It asks baseline, since ParBase may have got its
            // point from the selection just above.
            if (baseline.ThroughGiven &&
                (!ParSaved.HadThrough || PtDist(ParSaved.Through, ParBase.Through) > 1e-9))
                form.rbPoint->setChecked(true);
        }
        // The saved state serves one return only; a later command on the same base starts afresh.
        ParSaved.State.Valid = false;
        form.lblPoint->setText(!ParBase.ThroughGiven         ? "nincs választott pont"
                               : ParBase.ThroughText.empty() ? "pontszám nélküli pont"
                                                             : Q(ParBase.ThroughText));

        // Connected after the fields are set, so none of the changes above can start a preview on
        // a half-filled window.
        form.OnPreview = [this](TParallelForm& f) { ParallelPreview(f); };
        form.UpdateControls();
        result = ExecModal(form);
        if (result != mrOK && form.result() == mrPickThrough) result = mrPickThrough;
        whole = form.WholeScope();
        objectLayer = form.ObjectLayer();
        pointsOnly = form.PointsOnly();
        pointLayer = form.PointLayer();
        if (result == mrOK) {
            std::string message;
            // Worked out again from the final fields, which also leaves ParZOffsets ready for the
            // ParallelZ calls during creation.
            if (ParallelDistances(form, ParBase, distances, message))
                form.SaveSessionDefaults();
            else
                result = mrCancel;
        } else if (result == mrPickThrough) {
            ParSaved.State = form.SaveState();
            ParSaved.A = ParBase.A;
            ParSaved.B = ParBase.B;
            // Saved as an id, because the object may be gone by the time the pick returns.
            ParSaved.ObjId = ParBase.Obj ? ParBase.Obj->Id : 0;
            ParSaved.HadThrough = ParBase.ThroughGiven;
            ParSaved.Through = ParBase.Through;
        }
        form.OnPreview = nullptr;
    }
    RemoveCommandPreview();
    if (result == mrPickThrough) {
        FTools->SetParallelBaseline(ParBase);
        BeginDialogPick();
        return;
    }
    if (result != mrOK) return;
    if (pointsOnly) {
        const int32_t made = CreateParallelPoints(ParBase, whole, distances, pointLayer);
        SetStatusPanel(3, fmt::sprintf("Párhuzamos: %d új pont.", made));
        return;
    }
    if (const int32_t made = CreateParallelObjects(ParBase, whole, distances, objectLayer); made > 0)
        SetStatusPanel(3, fmt::sprintf("Párhuzamos: %d új objektum.", made));
}

int32_t TMainForm::CreateParallelPoints(const TBaseline& base, bool whole,
                                        const std::vector<double>& distances, int32_t pointLayer) {
    if (!FActiveMap || distances.empty()) return 0;
    TMapDoc& map = *FActiveMap;
    // Checked before the undo step is opened, so a refusal leaves no trace in the undo list or the
    // selection.
    if (!TakesPoints(map.Template->LayerByNo(pointLayer))) return 0;
    map.PushUndo("Párhuzamos pontok", false);
    map.ClearSelection();
    int32_t made = 0;
    {
        const TPointNoIndexScope numbers(map);
        for (size_t di = 0; di < distances.size(); ++di)
            for (const TPtArray& line : OffsetBaseline(base, whole, distances[di]))
                for (size_t vi = 0; vi < line.size(); ++vi) {
                    // Points made earlier in this loop are in the map by now, so vertices shared
                    // by two lines get one point.
                    if (map.NearestPoint(line[vi], 1e-4, 0)) continue;
                    double z = 0;
                    const bool hasZ = ParallelZ(base, whole, di, vi, line.size(), line[vi], z);
                    AddParallelPoint(map, line[vi], pointLayer, -1, hasZ, z)->SetSelected(true);
                    ++made;
                }
    }
    if (made == 0) map.DropLastUndo();
    DocChangedByTools();
    return made;
}

int32_t TMainForm::CreateParallelObjects(const TBaseline& base, bool whole,
                                         const std::vector<double>& distances, int32_t objectLayer) {
    if (!FActiveMap || distances.empty() || !FActiveMap->Template->LayerByNo(objectLayer)) return 0;
    // A negative layer ends the command before the undo step is opened.
    const int32_t vertexLayer = ChooseNewPointLayer(objectLayer);
    if (vertexLayer < 0) return 0;
    TMapDoc& map = *FActiveMap;
    const bool polygon = WholeObject(base, whole) && BasePoly(base)->IsPolygon();
    map.PushUndo("Párhuzamos", false);
    map.ClearSelection();
    int32_t made = 0;
    {
        const TPointNoIndexScope numbers(map);
        for (size_t di = 0; di < distances.size(); ++di)
            for (const TPtArray& line : OffsetBaseline(base, whole, distances[di])) {
                if (line.size() < 2) continue;
                TIdArray ids;
                for (size_t vi = 0; vi < line.size(); ++vi) {
                    int32_t id = 0;
                    if (const TMapPoint* near = map.NearestPoint(line[vi], 1e-4, 0)) {
                        id = near->Id;
                    } else {
                        double z = 0;
                        const bool hasZ = ParallelZ(base, whole, di, vi, line.size(), line[vi], z);
                        // The object layer's point code is passed on only when the points go to a
                        // different layer.
                        id = AddParallelPoint(map, line[vi], vertexLayer,
                                              vertexLayer != objectLayer ? objectLayer : -1, hasZ, z)
                                 ->Id;
                    }
                    // Close vertices can resolve to the same point, and a repeated id would make a
                    // side of no length.
                    if (ids.empty() || ids.back() != id) ids.push_back(id);
                }
                if (polygon && ids.size() > 1 && ids.back() == ids.front()) ids.pop_back();
                // A polygon needs three different neighbours. The ids 5, 5, 7, 5 shrink to 5, 7,
                // 5, then to 5, 7, and the polygon is skipped.
                if (ids.size() < (polygon ? 3u : 2u)) continue;
                auto obj = std::make_unique<TPolyEnt>(polygon ? okPolygon : okPolyline);
                obj->Layer = objectLayer;
                obj->Rings.push_back(std::move(ids));
                map.ApplyLayerDefaults(obj.get());
                TMapObject* added = map.AddObject(std::move(obj));
                map.AfterObjectChanged(added, false);
                added->SetSelected(true);
                ++made;
            }
    }
    if (made == 0) map.DropLastUndo();
    DocChangedByTools();
    return made;
}
