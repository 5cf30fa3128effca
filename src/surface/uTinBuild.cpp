#include "model/uBoxSweep.h"
#include "model/uLayerAssign.h"
#include "model/uMapDoc.h"
#include "model/uText.h"
#include "surface/uTin.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <unordered_set>

namespace {

// An open-addressed table from a pair of 64-bit numbers to an index. A build looks every point up
// by id and by up to nine millimetre cells; node-based maps spent most of the build allocating
// and missing the cache.
class TPairIndex {
public:
    static constexpr int32_t None = -1;

    int32_t Find(int64_t x, int64_t y) const {
        const TSlot& s = Slots[Slot(x, y)];
        return s.Value;
    }
    // Keeps the first value of a pair, as emplace does.
    void Insert(int64_t x, int64_t y, int32_t value) {
        if (2 * (Used + 1) > Slots.size()) Grow();
        TSlot& s = Slots[Slot(x, y)];
        if (s.Value != None) return;
        s = {x, y, value};
        ++Used;
    }

private:
    struct TSlot {
        int64_t X = 0, Y = 0;
        int32_t Value = None;
    };
    static uint64_t Mix(int64_t x, int64_t y) {
        uint64_t h = static_cast<uint64_t>(x) * 0x9E3779B97F4A7C15ull;
        h ^= static_cast<uint64_t>(y) + 0x632BE59BD9B4E019ull + (h << 6) + (h >> 2);
        h ^= h >> 31;
        h *= 0xBF58476D1CE4E5B9ull;
        return h ^ (h >> 29);
    }
    // The slot of the pair, or the free slot where it would go.
    size_t Slot(int64_t x, int64_t y) const {
        const size_t mask = Slots.size() - 1;
        size_t i = Mix(x, y) & mask;
        while (Slots[i].Value != None && (Slots[i].X != x || Slots[i].Y != y)) i = (i + 1) & mask;
        return i;
    }
    void Grow() {
        std::vector<TSlot> old(2 * Slots.size());
        old.swap(Slots);
        for (const TSlot& s : old)
            if (s.Value != None) Slots[Slot(s.X, s.Y)] = s;
    }

    std::vector<TSlot> Slots = std::vector<TSlot>(1024); // a power of two, at most half used
    size_t Used = 0;
};

int64_t MillimetreCell(double v) {
    // Beyond 9e15 m no model coordinate exists; clamping keeps the conversion defined.
    const double mm = v / 0.001;
    if (!(std::fabs(mm) < 9.0e18)) return mm > 0 ? INT64_MAX : INT64_MIN;
    return RoundHalfEven(mm);
}

// Every location within 1e-9 of v falls in v's own millimetre cell: v / 0.001 lies clear of a half.
// Below 1e12 mm the quotients of two such locations differ by less than 3e-4.
bool ClearOfCellEdge(double v) {
    const double mm = v / 0.001;
    if (!(std::fabs(mm) < 1e12)) return false;
    return std::fabs(mm - std::floor(mm) - 0.5) > 1e-3;
}

std::string WithCount(const char* pattern, size_t n) {
    std::string s = pattern;
    s.replace(s.find("%d"), 2, std::to_string(n));
    return s;
}

// IsBarePointWithoutZ for a point already looked up; the height is tested first, as most have one.
bool IsBare(const TMapDoc& doc, const TMapPoint* p) {
    return p && !p->HasZ && IsBarePointWithoutZ(doc, p);
}

bool OnLayers(const TMapObject& obj, const TIdArray& layers) {
    return ContainsInt(obj.Layer, layers);
}

// Point ids to TIN indices. Object ids are mostly dense below the document's next id: those go
// straight into an array, which the object-list loops then walk in order; any other id is hashed.
class TIdToIndex {
public:
    explicit TIdToIndex(const TMapDoc& doc) {
        const int64_t bound = 4 * static_cast<int64_t>(doc.Objects.size()) + 1024;
        Dense.assign(static_cast<size_t>(std::clamp<int64_t>(doc.NextId, 0, bound)), TPairIndex::None);
    }
    int32_t Find(int32_t id) const {
        if (id >= 0 && static_cast<size_t>(id) < Dense.size()) return Dense[id];
        return Sparse.Find(id, 0);
    }
    void Insert(int32_t id, int32_t index) {
        if (id >= 0 && static_cast<size_t>(id) < Dense.size()) {
            if (Dense[id] == TPairIndex::None) Touched.push_back(id);
            Dense[id] = index;
        } else {
            Sparse.Insert(id, 0, index);
        }
    }
    // Empty again at the cost of what was inserted, not of the map: the next build of a command.
    void Reset() {
        for (int32_t id : Touched) Dense[id] = TPairIndex::None;
        Touched.clear();
        Sparse = TPairIndex();
    }

private:
    std::vector<int32_t> Dense;
    std::vector<int32_t> Touched;
    TPairIndex Sparse;
};

// The working state of one build.
class TTinCollector {
public:
    TTinCollector(const TMapDoc& doc, TTinBuildResult& result, TIdToIndex& byId)
        : Doc(doc), Result(result), ById(byId) {}

    int32_t IndexOf(int32_t id) const { return ById.Find(id); }

    int32_t AddTinPoint(int32_t id) {
        if (const int32_t known = IndexOf(id); known >= 0) return known;
        return AddTinPoint(id, Doc.FindPointById(id));
    }
    // The same with the point already looked up.
    int32_t AddTinPoint(int32_t id, const TMapPoint* p) {
        if (const int32_t known = IndexOf(id); known >= 0) return known;
        if (!p) return -1;
        if (!p->HasZ && NoZ.insert(id).second) Result.PointsWithoutZ.push_back(id);
        const TPt at{p->X, p->Y};
        const TLocationKey key = LocationKey(at);
        int32_t found = ByKey.Find(key.X, key.Y);
        // A point clear of its cell's edges has no neighbour-cell point within 1e-9.
        const bool nearEdge = !ClearOfCellEdge(at.X) || !ClearOfCellEdge(at.Y);
        for (int dx = -1; dx <= 1 && found < 0 && nearEdge; ++dx)
            for (int dy = -1; dy <= 1 && found < 0; ++dy) {
                if (dx == 0 && dy == 0) continue;
                const TLocationKey near = LocationKey({at.X + dx * 0.001, at.Y + dy * 0.001});
                const int32_t hit = ByKey.Find(near.X, near.Y);
                if (hit >= 0 && PtDist(Pts[hit], at) <= 1e-9) found = hit;
            }
        if (found >= 0) {
            ++Result.Duplicates;
            ById.Insert(id, found);
            return found;
        }
        const int32_t index = static_cast<int32_t>(Ids.size());
        Ids.push_back(id);
        Pts.push_back(at);
        ById.Insert(id, index);
        ByKey.Insert(key.X, key.Y, index);
        return index;
    }

    const TMapDoc& Doc;
    TTinBuildResult& Result;
    TIdArray Ids;
    TPtArray Pts;
    TIdToIndex& ById;
    TPairIndex ByKey;
    std::unordered_set<int32_t> NoZ;
};

bool Fail(TTinBuildResult& result, std::string message) {
    result.Triangles.clear();
    result.Message = std::move(message);
    return false;
}

} // namespace

TLocationKey LocationKey(TPt p) {
    return {MillimetreCell(p.X), MillimetreCell(p.Y)};
}

bool IsBarePointWithoutZ(const TMapDoc& doc, const TMapObject* obj) {
    const auto* p = dynamic_cast<const TMapPoint*>(obj);
    return p && !p->HasZ && Trim(p->No).empty() && IsPlainVertexPoint(doc, p);
}

bool InsideTinArea(TPt p, const TPtArray& outer, const TPtRings& holes) {
    return TTinArea(outer, holes).Inside(p);
}

TTinArea::TTinArea(const TPtArray& outer, const TPtRings& holes)
    : Outer(outer), Holes(holes), OuterBox(BoxOfPoints(outer)) {
    for (const TPtArray& hole : holes) HoleBoxes.push_back(BoxOfPoints(hole));
}

bool TTinArea::Inside(TPt p) const {
    // Clear of a ring's box the ring is neither around the location nor within 0.001 of it, and
    // the box costs four comparisons where the ring costs one test per side. NaN is never clear.
    auto clear = [p](const TBBox& b) {
        const double m =
            0.01 + 1e-12 * (std::fabs(b.MinX) + std::fabs(b.MaxX) + std::fabs(b.MinY) + std::fabs(b.MaxY));
        return p.X < b.MinX - m || p.X > b.MaxX + m || p.Y < b.MinY - m || p.Y > b.MaxY + m;
    };
    if (clear(OuterBox)) return false;
    if (!PointInPolygon(p, Outer) && DistPtPolyline(p, Outer, true) > 0.001) return false;
    for (size_t h = 0; h < Holes.size(); ++h)
        if (!clear(HoleBoxes[h]) && PointInPolygon(p, Holes[h]) && DistPtPolyline(p, Holes[h], true) > 0.001)
            return false;
    return true;
}

void CheckBreaklineCrossings(const std::vector<TSegRec>& segs, const TPtArray& pts, TIdArray& crossing) {
    if (std::none_of(segs.begin(), segs.end(), [](const TSegRec& s) { return s.LineId != 0; })) return;
    TBBox box;
    for (const TSegRec& s : segs) {
        BoxExtendPt(box, pts[s.A]);
        BoxExtendPt(box, pts[s.B]);
    }
    const int64_t g =
        std::clamp<int64_t>(RoundHalfEven(std::sqrt(static_cast<double>(segs.size()))), 1, 1024);
    double w = box.MaxX - box.MinX, h = box.MaxY - box.MinY;
    if (w <= 1e-6) w = 1e-6;
    if (h <= 1e-6) h = 1e-6;
    const double cw = w / static_cast<double>(g), ch = h / static_cast<double>(g);
    auto cellOf = [g](double offset, double size) {
        return std::clamp<int64_t>(static_cast<int64_t>(offset / size), 0, g - 1);
    };
    struct TSpan {
        int64_t C0, C1, R0, R1;
    };
    std::vector<TSpan> spans(segs.size());
    std::vector<int32_t> start(g * g + 1, 0);
    for (size_t i = 0; i < segs.size(); ++i) {
        const TPt a = pts[segs[i].A], b = pts[segs[i].B];
        TSpan& sp = spans[i];
        sp.C0 = cellOf(std::min(a.X, b.X) - box.MinX, cw);
        sp.C1 = cellOf(std::max(a.X, b.X) - box.MinX, cw);
        sp.R0 = cellOf(std::min(a.Y, b.Y) - box.MinY, ch);
        sp.R1 = cellOf(std::max(a.Y, b.Y) - box.MinY, ch);
        for (int64_t r = sp.R0; r <= sp.R1; ++r)
            for (int64_t c = sp.C0; c <= sp.C1; ++c) ++start[r * g + c + 1];
    }
    for (int64_t c = 0; c < g * g; ++c) start[c + 1] += start[c];
    std::vector<int32_t> entries(start.back());
    std::vector<int32_t> fill(start.begin(), start.end() - 1);
    for (size_t i = 0; i < segs.size(); ++i)
        for (int64_t r = spans[i].R0; r <= spans[i].R1; ++r)
            for (int64_t c = spans[i].C0; c <= spans[i].C1; ++c)
                entries[fill[r * g + c]++] = static_cast<int32_t>(i);
    std::unordered_set<uint64_t> tested;
    for (int64_t cell = 0; cell < g * g; ++cell)
        for (int32_t x = start[cell]; x < start[cell + 1]; ++x)
            for (int32_t y = x + 1; y < start[cell + 1]; ++y) {
                const int32_t i = entries[x], j = entries[y];
                const TSegRec &s = segs[i], &t = segs[j];
                if (s.LineId == 0 && t.LineId == 0) continue;
                if (s.LineId == t.LineId && std::abs(i - j) == 1) continue;
                if (!tested.insert(EdgeKey(i, j)).second) continue;
                if (!SegmentsCrossPts(pts[s.A], pts[s.B], pts[t.A], pts[t.B])) continue;
                for (int32_t id : {s.LineId, t.LineId})
                    if (id != 0 && !ContainsInt(id, crossing)) crossing.push_back(id);
            }
}

namespace {

// The break lines a build of some options walks past its first tests, in list order, whether each
// has a technical vertex, and their boxes.
struct TLineCensus {
    TIdArray Layers;
    bool SelOnly = false;
    TIdArray Sel;
    std::vector<const TPolyEnt*> Lines;
    int32_t BareLines = 0;
    TBoxSweep Boxes;
};

} // namespace

struct TTinBuildSources::TImpl {
    explicit TImpl(const TMapDoc& doc) : Doc(doc), ById(doc) {}

    // The census of these options: gathered at their first build, kept for the next ones (the
    // TINs of one recompute may carry a few different settings).
    const TLineCensus& LinesFor(const TTinBuildOptions& options,
                                const std::unordered_set<int32_t>& selBreaks) {
        for (const auto& c : Censuses)
            if (c->Layers == options.BreakLayers && c->SelOnly == options.SelOnly &&
                (!options.SelOnly || c->Sel == options.SelBreaks))
                return *c;
        if (Censuses.size() >= 8) Censuses.erase(Censuses.begin());
        auto c = std::make_unique<TLineCensus>();
        c->Layers = options.BreakLayers;
        c->SelOnly = options.SelOnly;
        if (options.SelOnly) c->Sel = options.SelBreaks;
        for (const auto& obj : Doc.Objects) {
            // The kind first: most objects are points, and a failed dynamic_cast is dear.
            if (obj->GetKind() != okPolyline) continue;
            const auto* line = dynamic_cast<const TPolyEnt*>(obj.get());
            if (!line || line->Kind != okPolyline || !OnLayers(*line, options.BreakLayers)) continue;
            if (options.SelOnly && !selBreaks.count(line->Id)) continue;
            if (line->Rings.empty() || line->Rings[0].size() <= 1) continue;
            bool bare = false;
            TBBox box;
            for (int32_t id : line->Rings[0]) {
                const TMapPoint* p = Doc.FindPointById(id);
                bare = bare || IsBare(Doc, p);
                if (p) BoxExtendPt(box, {p->X, p->Y});
            }
            c->BareLines += bare;
            if (!BoxIsEmpty(box)) c->Boxes.Add(c->Lines.size(), box);
            c->Lines.push_back(line);
        }
        c->Boxes.Build();
        Censuses.push_back(std::move(c));
        return *Censuses.back();
    }

    const TMapDoc& Doc;
    TIdToIndex ById;
    std::vector<std::unique_ptr<TLineCensus>> Censuses;
};

TTinBuildSources::TTinBuildSources(const TMapDoc& doc) : Impl(std::make_unique<TImpl>(doc)) {}
TTinBuildSources::~TTinBuildSources() = default;

bool BuildTinFromPolygon(const TMapDoc& doc, const TMapObject* polygon, const TTinBuildOptions& options,
                         TTinBuildResult& result) {
    TTinBuildSources sources(doc);
    return BuildTinFromPolygon(doc, polygon, options, result, sources);
}

bool BuildTinFromPolygon(const TMapDoc& doc, const TMapObject* polygon, const TTinBuildOptions& options,
                         TTinBuildResult& result, TTinBuildSources& sources) {
    result = TTinBuildResult();
    const auto* poly = dynamic_cast<const TPolyEnt*>(polygon);
    if (!poly || !poly->IsPolygon() || poly->Rings.empty()) return Fail(result, "a TIN-hez poligon kell");
    const TPtArray outer = doc.RingCoords(poly, 0);
    if (outer.size() <= 2) return Fail(result, "a poligonnak legalább három töréspontja kell legyen");
    TPtRings holes;
    for (int32_t r = 1; r < static_cast<int32_t>(poly->Rings.size()); ++r)
        holes.push_back(doc.RingCoords(poly, r));

    std::unordered_set<int32_t> selPoints, selBreaks;
    if (options.SelOnly) {
        selPoints.insert(options.SelPoints.begin(), options.SelPoints.end());
        selBreaks.insert(options.SelBreaks.begin(), options.SelBreaks.end());
    }
    const TTinArea area(outer, holes);
    // No location outside this box is inside the area: the area's own box test turns away what
    // lies beyond half the margin.
    TBBox reach = BoxOfPoints(outer);
    reach = BoxInflate(reach, 2 * (0.01 + 1e-12 * (std::fabs(reach.MinX) + std::fabs(reach.MaxX) +
                                                   std::fabs(reach.MinY) + std::fabs(reach.MaxY))));
    TTinBuildSources::TImpl& src = *sources.Impl;
    TTinCollector col(doc, result, src.ById);
    struct TEmptied {
        TIdToIndex& Index;
        ~TEmptied() { Index.Reset(); }
    } emptied{src.ById};
    TIdRings rings;
    std::vector<TSegRec> segs;
    for (const TIdArray& ring : poly->Rings) {
        TIdArray idx;
        for (int32_t id : ring) {
            const int32_t i = col.AddTinPoint(id);
            if (i >= 0 && (idx.empty() || idx.back() != i)) idx.push_back(i);
        }
        if (idx.size() > 1 && idx.back() == idx.front()) idx.pop_back();
        for (size_t k = 0; k < idx.size(); ++k) segs.push_back({idx[k], idx[(k + 1) % idx.size()], 0});
        rings.push_back(std::move(idx));
    }

    if (options.Mode == tmBreaklines) {
        const TLineCensus& census = src.LinesFor(options, selBreaks);
        std::vector<size_t> near;
        census.Boxes.Query(reach, near);
        std::vector<const TMapPoint*> vertices;
        TPtArray pts;
        int32_t nearBare = 0;
        for (size_t n : near) {
            const TPolyEnt* line = census.Lines[n];
            const TIdArray& ids = line->Rings[0];
            vertices.clear();
            for (int32_t id : ids) vertices.push_back(doc.FindPointById(id));
            if (std::any_of(vertices.begin(), vertices.end(),
                            [&](const TMapPoint* p) { return IsBare(doc, p); })) {
                ++nearBare;
                continue;
            }
            // The line's coordinates as RingCoords gives them: the existing vertices only.
            pts.clear();
            for (const TMapPoint* p : vertices)
                if (p) pts.push_back({p->X, p->Y});
            bool inside = pts.size() == ids.size();
            for (size_t k = 0; inside && k < pts.size(); ++k)
                inside =
                    area.Inside(pts[k]) && (k + 1 == pts.size() || area.Inside((pts[k] + pts[k + 1]) * 0.5));
            if (!inside) {
                ++result.BreaklinesOutside;
                continue;
            }
            ++result.BreaklinesUsed;
            for (size_t k = 0; k + 1 < ids.size(); ++k) {
                const int32_t b = col.AddTinPoint(ids[k + 1], vertices[k + 1]);
                const int32_t a = col.AddTinPoint(ids[k], vertices[k]);
                if (a >= 0 && b >= 0 && a != b) segs.push_back({a, b, line->Id});
            }
        }
        // The lines beyond the box have every vertex outside the area: each is counted as a line
        // with a technical vertex when it has one, else as a line outside.
        const int32_t far = static_cast<int32_t>(census.Lines.size() - near.size());
        const int32_t farBare = census.BareLines - nearBare;
        result.BreaklinesBare += nearBare + farBare;
        result.BreaklinesOutside += far - farBare;
    }

    if (options.Mode == tmPoints || options.Mode == tmBreaklines) {
        TMapObjArray near;
        doc.ObjectsInBox(reach, near);
        for (const TMapObject* o : near) {
            const auto* p = typeid(*o) == typeid(TMapPoint) ? static_cast<const TMapPoint*>(o)
                                                            : dynamic_cast<const TMapPoint*>(o);
            if (!p || !OnLayers(*p, options.PointLayers)) continue;
            if (options.SelOnly && !selPoints.count(p->Id)) continue;
            if (col.IndexOf(p->Id) >= 0 || !area.Inside({p->X, p->Y})) continue;
            if (IsBare(doc, p))
                ++result.BarePointsSkipped;
            else
                col.AddTinPoint(p->Id, p);
        }
    }

    result.PointCount = static_cast<int32_t>(col.Ids.size());
    if (!result.PointsWithoutZ.empty())
        return Fail(result, WithCount("%d pontnak nincs magassága", result.PointsWithoutZ.size()));
    CheckBreaklineCrossings(segs, col.Pts, result.CrossingBreaklines);
    if (!result.CrossingBreaklines.empty())
        return Fail(result, WithCount("%d törésvonal metszi egymást vagy a határt",
                                      result.CrossingBreaklines.size()));
    TIntPairArray pairs;
    for (const TSegRec& s : segs)
        if (s.LineId != 0) pairs.push_back({s.A, s.B});
    TIdArray tris;
    std::string msg;
    if (!TriangulatePoints(col.Pts, rings, pairs, tris, msg))
        return Fail(result, "a háromszögelés nem sikerült: " + msg);
    if (tris.empty()) return Fail(result, "nem jött létre háromszög");
    for (int32_t& v : tris) v = col.Ids[v];
    result.Triangles = std::move(tris);
    return true;
}
