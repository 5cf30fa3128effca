/*
 * Totals a map's objects per layer in one pass and then puts the rows in display order.
 * ComputeLayerStats collects rows as layers first appear, finding them again through a map from
 * layer number to row index, and copies them out by template order with the unmatched ones behind.
 * TotalLayerStat adds finished rows into one more row of the same type.
 */
#include "reports/uMapStats.h"

#include "model/uMapDoc.h"
#include "model/uTemplate.h"

#include <cmath>
#include <unordered_map>

TLayerStatArray ComputeLayerStats(TMapDoc& doc, bool selectedOnly) {
    TLayerStatArray work;
    std::unordered_map<int32_t, size_t> index;
    for (const auto& o : doc.Objects) {
        const TMapObject* obj = o.get();
        if (selectedOnly && !obj->Selected) continue;
        // The index stored for a new layer is work.size() before the row is appended, so it points
        // at the row added just below. For a known layer emplace changes nothing and returns the
        // old index.
        auto [it, added] = index.emplace(obj->Layer, work.size());
        if (added) {
            work.emplace_back();
            work.back().LayerNo = obj->Layer;
        }
        TLayerStat& s = work[it->second];
        const int32_t kind = obj->GetKind();
        // A kind outside the array is left out of KindCounts but still counted in ObjectCount, so
        // the kinds may add up to less than the object count.
        if (kind >= 0 && kind < int32_t(s.KindCounts.size())) ++s.KindCounts[size_t(kind)];
        ++s.ObjectCount;
        if (const auto* poly = dynamic_cast<const TPolyEnt*>(obj)) {
            if (poly->IsPolygon()) {
                s.Area += doc.ObjectArea(poly);
                for (size_t r = 0; r < poly->Rings.size(); ++r)
                    s.Perimeter += PolylineLength(doc.RingCoords(poly, int32_t(r)), true);
            } else if (kind == okPolyline) {
                for (size_t r = 0; r < poly->Rings.size(); ++r)
                    s.Length += PolylineLength(doc.RingCoords(poly, int32_t(r)), false);
            }
        } else if (const auto* arc = dynamic_cast<const TArcEnt*>(obj)) {
            if (arc->IsCircle()) {
                TPt centre;
                double radius = 0, start = 0, sweep = 0;
                if (doc.ArcGeometry(arc, centre, radius, start, sweep)) s.Area += radius * radius * M_PI;
                s.Perimeter += doc.ArcLength(arc);
            } else {
                s.Length += doc.ArcLength(arc);
            }
        }
    }

    TLayerStatArray out;
    // Marks rows already copied out: a layer number listed twice in the template gives one row,
    // under the first name, and the unmarked rows follow in the last loop.
    std::vector<bool> taken(work.size(), false);
    if (doc.Template)
        for (const auto& layer : doc.Template->Layers) {
            const auto it = index.find(layer->no);
            if (it == index.end() || taken[it->second]) continue;
            taken[it->second] = true;
            out.push_back(work[it->second]);
            out.back().LayerName = layer->DisplayName();
        }
    for (size_t i = 0; i < work.size(); ++i) {
        if (taken[i]) continue;
        out.push_back(work[i]);
        out.back().LayerName = "(ismeretlen réteg: " + std::to_string(work[i].LayerNo) + ")";
    }
    return out;
}

TLayerStat TotalLayerStat(const TLayerStatArray& stats) {
    TLayerStat t;
    t.LayerName = "Összesen";
    for (const TLayerStat& s : stats) {
        for (size_t k = 0; k < t.KindCounts.size(); ++k) t.KindCounts[k] += s.KindCounts[k];
        t.ObjectCount += s.ObjectCount;
        t.Length += s.Length;
        t.Area += s.Area;
        t.Perimeter += s.Perimeter;
    }
    return t;
}
