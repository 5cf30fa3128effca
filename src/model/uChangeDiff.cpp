/*
 * Compares two states of a map and collects new and ceased line pieces, changed labels and new
 * points. The lines of each state go into one segment index per layer; segments of one state are
 * checked against the other's index, and the stretches left uncovered are the change. Lines and
 * labels are compared twice with the sides exchanged, once for what is new and once for what has
 * ceased. Labels are paired through lookup tables by id, text and identifier. Objects with a
 * VR_KEY attribute stay out of the line and label comparison.
 */
#include "model/uChangeDiff.h"

#include "model/uMapDoc.h"
#include "model/uTemplate.h"
#include "model/uText.h"

#include <algorithm>
#include <functional>
#include <unordered_map>
#include <unordered_set>

namespace {

using TLayerIndexes = std::unordered_map<int32_t, std::unique_ptr<TSegIndex>>;

// Each step is reversible (an addition, xor-shifts, odd multipliers), so two different inputs
// never give the same result here, while nearby coordinates end up far apart.
uint64_t Mix64(uint64_t z) {
    z += 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

size_t HashInts(std::initializer_list<int64_t> vals) {
    uint64_t h = 0;
    // The running hash enters each step, so the order of the values counts.
    for (int64_t v : vals) h = Mix64(h ^ static_cast<uint64_t>(v));
    return static_cast<size_t>(h);
}

bool HasVrKey(const TMapObject* obj) {
    return obj->Attrs.IndexOfName("VR_KEY") >= 0;
}

bool Contains(const TIntArray& list, int32_t v) {
    return std::find(list.begin(), list.end(), v) != list.end();
}

TIntArray HideLayersOf(const TLayerDef* def) {
    TIntArray hide;
    if (!def) return hide;
    hide = ParseIntList(def->hideEdgesOn);
    const TIntArray more = ParseIntList(def->changeHideOn);
    hide.insert(hide.end(), more.begin(), more.end());
    return hide;
}

bool IsSketchObject(const TMapObject* obj, const TIntArray& layers) {
    switch (obj->GetKind()) {
    case okSymbol:
    case okRaster:
    case okTin:
    case okContour:
        return false;
    default:
        return Contains(layers, obj->Layer) && !HasVrKey(obj);
    }
}

// The point lists of a line object: every ring of a polyline or polygon, an arc or circle densified.
void ForEachLine(const TMapDoc& doc, const TMapObject* obj,
                 const std::function<void(const TPtArray&, bool)>& fn) {
    if (const auto* poly = dynamic_cast<const TPolyEnt*>(obj)) {
        for (size_t r = 0; r < poly->Rings.size(); ++r)
            fn(doc.RingCoords(poly, int32_t(r)), poly->IsPolygon());
    } else if (const auto* arc = dynamic_cast<const TArcEnt*>(obj)) {
        fn(doc.ArcPoints(arc, 0.01), arc->IsCircle());
    }
}

bool IsLineObject(const TMapObject* obj) {
    return dynamic_cast<const TPolyEnt*>(obj) != nullptr || dynamic_cast<const TArcEnt*>(obj) != nullptr;
}

TLayerIndexes BuildLayerSegIndexes(const TMapDoc& doc, const TIntArray& indexLayers) {
    TLayerIndexes res;
    for (const auto& o : doc.Objects) {
        if (!IsLineObject(o.get()) || !Contains(indexLayers, o->Layer) || HasVrKey(o.get())) continue;
        ForEachLine(doc, o.get(), [&](const TPtArray& pts, bool closed) {
            if (pts.size() < 2) return;
            // The index is created with the first usable line, so a layer without one has no entry
            // and IndexOfLayer returns nullptr for it.
            auto& idx = res[o->Layer];
            if (!idx) idx = std::make_unique<TSegIndex>(25.0);
            idx->AddPolyline(pts, closed);
        });
    }
    return res;
}

TSegIndex* IndexOfLayer(const TLayerIndexes& indexes, int32_t layer) {
    const auto it = indexes.find(layer);
    return it == indexes.end() ? nullptr : it->second.get();
}

// A covered stretch, as distances along the segment from its start point.
struct TSpan {
    double Lo, Hi;
};

// Buffers kept from one segment to the next: the coverage test runs once per segment of a map.
struct TCoverScratch {
    TIntArray Cands;
    std::vector<TSpan> Covered;
    std::vector<std::pair<TPt, TPt>> Pieces;
};

void UncoveredPiecesInto(TPt a, TPt b, TSegIndex* idx, double tol, double minLen, TCoverScratch& w) {
    w.Pieces.clear();
    w.Covered.clear();
    const double len = PtDist(a, b);
    // Too short to have a direction; the division below needs a length.
    if (len < 1e-9) return;
    const TPt d = (b - a) * (1.0 / len);
    if (idx) {
        TBBox box = BoxEmpty();
        BoxExtendPt(box, a);
        BoxExtendPt(box, b);
        const TBBox near = BoxInflate(box, tol);
        idx->Query(w.Cands, near);
        for (int32_t i : w.Cands) {
            TPt c, e;
            idx->Segment(i, c, e);
            // The grid hands out whole cells: most candidates do not come near the segment.
            if (std::max(c.X, e.X) < near.MinX || std::min(c.X, e.X) > near.MaxX ||
                std::max(c.Y, e.Y) < near.MinY || std::min(c.Y, e.Y) > near.MaxY)
                continue;
            // Wholly on one side of the line, farther than tol: nothing of it runs along.
            const double sc = Cross(d, c - a), se = Cross(d, e - a);
            if ((sc > tol && se > tol) || (sc < -tol && se < -tol)) continue;
            const double tc = Dot(c - a, d), te = Dot(e - a, d);
            const double lo = std::max(std::min(tc, te), 0.0), hi = std::min(std::max(tc, te), len);
            // Nothing is left of a candidate at right angles to the segment or beyond one of its
            // ends.
            if (!(hi - lo > 0)) continue;
            // Testing the two ends is enough: both lines are straight, so the distance in between
            // cannot exceed the larger end value. A crossing line from (4,-1) to (6,1) has the
            // span 4..6, but (4,0) is about 0.7 away from it, so it covers nothing.
            if (DistPtSegment(a + d * lo, c, e) <= tol && DistPtSegment(a + d * hi, c, e) <= tol) {
                // Stable insertion by the start of the interval.
                size_t k = w.Covered.size();
                w.Covered.push_back({lo, hi});
                for (; k > 0 && w.Covered[k - 1].Lo > lo; --k) w.Covered[k] = w.Covered[k - 1];
                w.Covered[k] = {lo, hi};
            }
        }
    }
    const auto piece = [&](double s, double e) {
        if (e - s >= minLen) w.Pieces.emplace_back(a + d * s, a + d * e);
    };
    // The farthest covered position so far. It grows by maximum because a span can lie within an
    // earlier one: after 0..8 the span 2..3 must not pull it back to 3. Gaps of up to tol are
    // bridged.
    double reach = 0;
    for (const TSpan& s : w.Covered) {
        if (reach + tol < s.Lo) piece(reach, s.Lo);
        reach = std::max(reach, s.Hi);
    }
    if (reach + tol < len) piece(reach, len);
}

void CollectChangedSegments(const TMapDoc& doc, const TIntArray& layers, const TLayerIndexes& other,
                            const TLayerIndexes& own, double tol, TChangeSegArray& segs) {
    // An edge shared by two polygons of a layer occurs in both, possibly in opposite directions;
    // the key leaves one entry, with the id of the first object.
    std::unordered_set<TSegKeyRec, TSegKeyRecHash> reported;
    std::unordered_map<int32_t, TIntArray> hideOfLayer;
    TCoverScratch scratch;
    for (const auto& o : doc.Objects) {
        if (!IsLineObject(o.get()) || !Contains(layers, o->Layer) || HasVrKey(o.get())) continue;
        TSegIndex* otherIdx = IndexOfLayer(other, o->Layer);
        auto hideIt = hideOfLayer.find(o->Layer);
        if (hideIt == hideOfLayer.end())
            hideIt = hideOfLayer.emplace(o->Layer, HideLayersOf(doc.Template->LayerByNo(o->Layer))).first;
        const TIntArray& hide = hideIt->second;
        const auto hidden = [&](TPt a, TPt b) {
            // The hiding lines are those of the same state as the segment: a piece that runs along
            // one of them is not reported.
            for (int32_t h : hide)
                if (const TSegIndex* idx = IndexOfLayer(own, h); idx && idx->SegmentAlong(a, b, 0.01))
                    return true;
            return false;
        };
        const auto fromSegment = [&](TPt a, TPt b) {
            UncoveredPiecesInto(a, b, otherIdx, tol, 0.01, scratch);
            for (const auto& [pa, pb] : scratch.Pieces) {
                if (hidden(pa, pb)) continue;
                if (!reported.insert(SegKeyOf(pa, pb, o->Layer)).second) continue;
                segs.push_back({pa, pb, a, b, o->Layer, o->Id});
            }
        };
        ForEachLine(doc, o.get(), [&](const TPtArray& pts, bool closed) {
            if (pts.size() < 2) return;
            for (size_t i = 0; i + 1 < pts.size(); ++i) fromSegment(pts[i], pts[i + 1]);
            // A ring that repeats its first point gets a closing segment of zero length, which
            // yields no piece.
            if (closed) fromSegment(pts.back(), pts.front());
        });
    }
}

std::string PointKeyText(TPt p) {
    const TPtKey k = PointKeyOf(p);
    return IntToStr(k.X) + ',' + IntToStr(k.Y);
}

std::string TextKeyOf(const TTextEnt* t) {
    // The separator keeps the parts apart: layer 1 with text "2a" and layer 12 with text "a" would
    // otherwise give the same key.
    return IntToStr(t->Layer) + '\x01' + t->Text + '\x01' + PointKeyText(Pt(t->X, t->Y));
}

std::string IdentifierKey(int32_t layer, const std::string& gid) {
    return IntToStr(layer) + '\x01' + gid;
}

std::string LabelKey(int32_t layer, const std::string& label) {
    return IntToStr(layer) + '\x01' + label;
}

// Everything one document contributes to the label comparison.
struct TLabelSide {
    // The tables hold plain pointers into this document, so it must outlive the object and keep
    // its objects meanwhile.
    const TMapDoc& Doc;
    std::unordered_map<std::string, std::vector<const TPolyEnt*>> Groups; // by label key
    std::unordered_map<std::string, const TMapObject*> Texts;             // by text key
    std::unordered_map<std::string, const TMapObject*> Identified;        // by identifier key

    TLabelSide(const TMapDoc& doc, const TIntArray& layers) : Doc(doc) {
        for (const auto& o : doc.Objects) {
            if (!IsSketchObject(o.get(), layers)) continue;
            if (const auto* poly = dynamic_cast<const TPolyEnt*>(o.get())) {
                std::string label;
                doc.LabelTextOf(label, poly);
                Groups[LabelKey(poly->Layer, label)].push_back(poly);
            }
            if (const auto* t = dynamic_cast<const TTextEnt*>(o.get())) {
                // Of several texts with the same layer, wording and place, the last one stays.
                Texts[TextKeyOf(t)] = t;
            } else {
                const std::string gid = GeobjId(o.get());
                if (!gid.empty()) Identified[IdentifierKey(o->Layer, gid)] = o.get();
            }
        }
    }

    std::string GeobjId(const TMapObject* obj) const { return Trim(Doc.GetFieldValue(obj, "GEOBJ_ID")); }
};

// The object of side `other` that stands for obj of side `own`.
const TMapObject* CounterpartIn(const TLabelSide& own, const TLabelSide& other, const TMapObject* obj) {
    // The id comes first because it still finds an object whose text or shape has changed. The
    // text key or the identifier is the fallback for an object that has another id in the other
    // state.
    const TMapObject* same = other.Doc.FindById(obj->Id);
    if (same && HasVrKey(same)) same = nullptr;
    if (const auto* t = dynamic_cast<const TTextEnt*>(obj)) {
        if (same && dynamic_cast<const TTextEnt*>(same) && same->Layer == obj->Layer) return same;
        const auto it = other.Texts.find(TextKeyOf(t));
        return it == other.Texts.end() ? nullptr : it->second;
    }
    if (same && same->GetKind() == obj->GetKind() && same->Layer == obj->Layer) return same;
    const std::string gid = own.GeobjId(obj);
    if (gid.empty()) return nullptr;
    const auto it = other.Identified.find(IdentifierKey(obj->Layer, gid));
    return it == other.Identified.end() ? nullptr : it->second;
}

TPtArray OuterRing(const TMapDoc& doc, const TPolyEnt* poly) {
    return doc.RingCoords(poly, 0);
}

// A parcel whose shape changed but which still carries its label keeps it.
bool LabelStillPresent(const TLabelSide& a, const TMapObject* obj, const std::string& label,
                       const TLabelSide& b) {
    const auto* o = dynamic_cast<const TPolyEnt*>(obj);
    TPt oRef;
    if (!o || !o->IsPolygon() || !a.Doc.ObjectAnchor(o, oRef)) return false;
    const auto it = b.Groups.find(LabelKey(o->Layer, label));
    if (it == b.Groups.end()) return false;
    const TPtArray oRing = OuterRing(a.Doc, o);
    for (const TPolyEnt* p : it->second) {
        TPt pRef;
        if (!p->IsPolygon() || !b.Doc.ObjectAnchor(p, pRef)) continue;
        // One anchor inside the other ring is enough. If a parcel with anchor (50,50) shrinks to X
        // 0..40 with anchor (20,50), the new anchor still lies in the old ring, so the label
        // counts as present.
        if (PointInPolygon(pRef, oRing) || PointInPolygon(oRef, OuterRing(b.Doc, p))) return true;
    }
    return false;
}

// Calls fn for every sketch object of `own` whose shown label has no counterpart in `other`.
void ForEachChangedLabel(const TLabelSide& own, const TLabelSide& other, const TIntArray& layers,
                         const std::function<void(const TMapObject*, const std::string&)>& fn) {
    for (const auto& o : own.Doc.Objects) {
        if (!IsSketchObject(o.get(), layers)) continue;
        std::string label;
        own.Doc.ShownLabelTextOf(label, o.get());
        // An object that lost its label is passed over here and turns up in the opposite run,
        // where the old text is the one looked for.
        if (Trim(label).empty()) continue;
        const TMapObject* w = CounterpartIn(own, other, o.get());
        bool changed = !w;
        if (w) {
            std::string before;
            other.Doc.LabelTextOf(before, w);
            changed = before != label;
        }
        if (changed && !LabelStillPresent(own, o.get(), label, other)) fn(o.get(), label);
    }
}

} // namespace

TPtKey PointKeyOf(TPt p) {
    // Rounds to thousandths: 650000.1234 becomes 650000123. Keys are compared exactly, so 1.2344
    // and 1.2346 get different ones, 1234 and 1235, although they lie less than a step apart.
    return {RoundHalfEven(p.X * 1000), RoundHalfEven(p.Y * 1000)};
}

size_t TPtKeyHash::operator()(const TPtKey& k) const {
    return HashInts({k.X, k.Y});
}

TSegKeyRec SegKeyOf(TPt a, TPt b, int32_t layer) {
    TPtKey ka = PointKeyOf(a), kb = PointKeyOf(b);
    // The ends are ordered by X, then Y, so both directions give one key: (5,2)-(1,7) and
    // (1,7)-(5,2) both start with 1000, 7000.
    if (kb.X < ka.X || (kb.X == ka.X && kb.Y < ka.Y)) std::swap(ka, kb);
    return {ka.X, ka.Y, kb.X, kb.Y, layer};
}

size_t TSegKeyRecHash::operator()(const TSegKeyRec& k) const {
    return HashInts({k.AX, k.AY, k.BX, k.BY, k.Layer});
}

std::vector<std::pair<TPt, TPt>> UncoveredPieces(TPt a, TPt b, TSegIndex* idx, double tol, double minLen) {
    TCoverScratch scratch;
    UncoveredPiecesInto(a, b, idx, tol, minLen, scratch);
    return scratch.Pieces;
}

std::unique_ptr<TChangeSet> BuildChangeSet(const TMapDoc& initial, const TMapDoc& current,
                                           const TIntArray& layers, const TIntArray& pointLayers,
                                           double tol) {
    auto set = std::make_unique<TChangeSet>();

    // The hide layers are indexed as well, because CollectChangedSegments looks them up in the
    // state's own index; being indexed does not make them compared.
    TIntArray indexLayers = layers;
    for (int32_t l : layers) {
        const TIntArray hide = HideLayersOf(current.Template->LayerByNo(l));
        indexLayers.insert(indexLayers.end(), hide.begin(), hide.end());
    }
    {
        // The enclosing block frees both indexes before the label tables are built.
        const TLayerIndexes initialIdx = BuildLayerSegIndexes(initial, indexLayers);
        const TLayerIndexes currentIdx = BuildLayerSegIndexes(current, indexLayers);
        CollectChangedSegments(current, layers, initialIdx, currentIdx, tol, set->NewSegs);
        CollectChangedSegments(initial, layers, currentIdx, initialIdx, tol, set->CeasedSegs);
    }

    const TLabelSide initialSide(initial, layers), currentSide(current, layers);
    // A label changed from "12" to "12/1" on the same object puts its id into NewLabels and "12"
    // into CeasedLabels, unless LabelStillPresent finds the text on a matching polygon of the
    // other state.
    ForEachChangedLabel(currentSide, initialSide, layers,
                        [&](const TMapObject* o, const std::string&) { set->NewLabels.insert(o->Id); });
    ForEachChangedLabel(initialSide, currentSide, layers, [&](const TMapObject* o, const std::string& label) {
        set->CeasedLabels.push_back({o->Id, o->Layer, label, o->GetKind() == okText});
    });

    if (!pointLayers.empty()) {
        std::unordered_set<TPtKey, TPtKeyHash> initialPlaces;
        // Points of every layer count as initial places, so a point that only changed its layer is
        // not new. One moved to another rounded position is, unless some point stood there before;
        // tol plays no part.
        for (const auto& o : initial.Objects)
            if (const auto* p = dynamic_cast<const TMapPoint*>(o.get()))
                initialPlaces.insert(PointKeyOf(Pt(p->X, p->Y)));
        for (const auto& o : current.Objects) {
            const auto* p = dynamic_cast<const TMapPoint*>(o.get());
            if (p && Contains(pointLayers, p->Layer) && !initialPlaces.count(PointKeyOf(Pt(p->X, p->Y))))
                set->NewPoints.insert(p->Id);
        }
    }
    return set;
}

// Writes the style that EffectiveTextStyle finds for source into the target's own format; with a
// null source or target nothing changes. Strike-out comes from the caller, not from the source,
// and a height that is not positive is stored as 0.
void CopyEffectiveTextStyle(const TMapDoc& doc, const TMapObject* source, bool strikeOut,
                            TMapObject* target) {
    if (!source || !target) return;
    TTextStyle buf;
    const TTextStyle& style = doc.EffectiveTextStyle(source, buf);
    target->Style = style.id;
    TTextFormat& f = target->TextFormat;
    f.Own = true;
    f.Font = style.font;
    f.Height = style.height > 0 ? style.height : 0;
    f.Italic = style.italic;
    f.Bold = style.bold;
    f.Underline = style.underline;
    f.StrikeOut = strikeOut;
}
