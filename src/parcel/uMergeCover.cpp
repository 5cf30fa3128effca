/*
 * Plans what becomes of the covering polygons when their source parcels are merged. For each
 * covering layer it collects the polygons inside the sources, fills uncovered land with temporary
 * replacements, and groups items of equal data that form one polygon; groups, removed segments and
 * warnings go into the TMergePlan. All layers must be collected and then indexed before the first
 * is grouped, because grouping a layer looks at the labels of the next layer and at the groups of
 * the one before. Layers are addressed by their index k in the run, items by their index j within
 * the layer.
 */
#include "parcel/uMergeCover.h"

#include "model/uBoxSweep.h"
#include "model/uParcelRefs.h"
#include "model/uParentIndex.h"
#include "model/uTemplateText.h"
#include "model/uText.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <unordered_map>
#include <unordered_set>

namespace {

// Uncovered land below this many m² is clipping dust or a sliver, not a replacement polygon.
constexpr double MinReplacementArea = 1.0;
// Letter index of a polygon without a subparcel letter: lettered after those that have one.
constexpr int64_t NoLetterIndex = 99999;

// Source indexes both Sources and Rank. ContainerId matters for replacements and is 0 when the gap
// was found directly in a source parcel. Group is an index into Plan.Groups; it stays -1 for
// existing polygons of a layer that is not merged.
struct TCoverItem {
    const TMapObject* Polygon = nullptr; // existing covering polygon or temporary replacement
    int32_t Source = 0;                  // index of its source parcel in source order
    TDivPiece Piece;
    TPt Label;
    bool HasLabel = false;
    bool Replacement = false;
    int32_t ContainerId = 0;
    int32_t Group = -1;
};

// Filled as an aggregate in PlanCoveringGroups, so the order of the fields counts. Layers, Items,
// PieceBoxes and LabelBoxes share the index k. The boxes hold item indices, so no item may be
// added, removed or moved after IndexItems.
struct TCoverRun {
    TMapDoc& Doc;
    const TMapObjArray& Sources;
    const std::vector<int32_t>& Rank;
    const std::vector<int32_t>& Layers;
    TMergePlan& Plan;
    std::vector<std::vector<TCoverItem>> Items; // per covering layer
    // Owns the replacement polygons. The items keep plain pointers to them, which survive growth
    // of this vector because only the owning pointers move.
    std::vector<std::unique_ptr<TPolyEnt>> Temporary;
    bool MissingData = false;
    // Per covering layer, the items' pieces and labels by position (item indices).
    std::vector<TBoxSweep> PieceBoxes, LabelBoxes;

    void CollectItems(size_t k);
    void IndexItems();
    int64_t SortKey(size_t k, size_t j) const;
    std::string ParentTag(size_t k, size_t j) const;
    std::string ContentKey(size_t k, size_t j) const;
    std::string NamesKey(size_t k, size_t j) const;
    std::string LayerName(int32_t layer) const;
    int32_t NewGroup(int32_t layer);
    void NewSingleGroup(size_t k, size_t j);
    void AddReplacement(TMergeGroup& g, size_t k, size_t j);
    void GroupLayer(size_t k, bool merge);
    void AssignMergeLetters(int32_t layer);
};

// An integer box grown by 1 cm on every side.
Rect64 Grown(Rect64 r) {
    return {r.left - 100, r.top - 100, r.right + 100, r.bottom + 100};
}

// The points that can touch the ring (within 0.001 m of its box), in their order.
TPtArray NearPoints(const TPtArray& ring, const TPtArray& points, const TBoxSweep& boxes) {
    TPtArray near;
    if (ring.empty()) return near;
    const TBBox box = BoxInflate(BoxOfPoints(ring), 0.002);
    std::vector<size_t> hits;
    boxes.Query(box, hits);
    for (size_t i : hits) near.push_back(points[i]);
    return near;
}

// The set has sorted the texts and dropped duplicates, so equal contents give equal keys whatever
// order they were found in.
std::string SortedJoined(std::set<std::string> texts, char sep) {
    std::string s;
    for (const std::string& t : texts) s += t + sep;
    return s;
}

// Takes the existing polygons first, then makes replacements for the land they leave bare. The
// containers to fill are the items of the layer before, its replacements included, so layers must
// be collected in ascending order. The first layer, or one after an empty layer, is filled against
// the source parcels instead.
void TCoverRun::CollectItems(size_t k) {
    const int32_t layer = Layers[k];
    std::vector<TCoverItem>& items = Items[k];
    std::unordered_set<const TMapObject*> taken;
    for (size_t i = 0; i < Sources.size(); ++i)
        for (const TMapObject* c : PolygonsInsidePolygon(Doc, Sources[i], layer)) {
            // A polygon reported for two sources belongs to the first of them.
            if (!taken.insert(c).second) continue;
            TCoverItem it;
            it.Polygon = c;
            it.Source = int32_t(i);
            it.Piece = PolygonToPiece(Doc, c);
            it.HasLabel = Doc.ObjectAnchor(c, it.Label);
            items.push_back(std::move(it));
        }
    // A layer with no polygon in any source gets no replacements at all.
    if (items.empty()) return;

    // Each container is clipped by the covering polygons near it alone, and takes the vertices of
    // those near it alone: the others lie apart from it and change nothing there.
    std::vector<Paths64> coverPaths(items.size());
    TBoxSweep coverBoxes;
    TPtArray coverPoints;
    TBoxSweep pointBoxes;
    for (size_t i = 0; i < items.size(); ++i) {
        ObjectToPaths(Doc, items[i].Polygon, coverPaths[i]);
        // Empty paths give a box whose left exceeds its right; they cover nothing and stay out of
        // the index.
        if (const Rect64 box = GetBounds(coverPaths[i]); box.left <= box.right) coverBoxes.Add(i, Grown(box));
        for (TPt q : items[i].Piece.Outer) {
            pointBoxes.Add(coverPoints.size(), q.X, q.Y, q.X, q.Y);
            coverPoints.push_back(q);
        }
    }
    coverBoxes.Build();
    pointBoxes.Build();
    std::vector<size_t> near;
    struct TContainer {
        const TMapObject* Polygon; // null for a source parcel
        int32_t Source;
        TDivPiece Piece;
    };
    std::vector<TContainer> containers;
    if (k == 0 || Items[k - 1].empty()) {
        for (size_t i = 0; i < Sources.size(); ++i)
            containers.push_back({nullptr, int32_t(i), PolygonToPiece(Doc, Sources[i])});
    } else {
        for (const TCoverItem& it : Items[k - 1]) containers.push_back({it.Polygon, it.Source, it.Piece});
    }
    for (const TContainer& c : containers) {
        Paths64 subject;
        PieceToPaths(c.Piece, subject);
        Paths64 clip;
        if (const Rect64 box = GetBounds(subject); box.left <= box.right) {
            coverBoxes.Query(Grown(box), near);
            for (size_t i : near) clip.insert(clip.end(), coverPaths[i].begin(), coverPaths[i].end());
        }
        TDivPieceArray rest;
        ClipToPieces(rest, subject, clip, ctDifference);
        for (TDivPiece& r : rest) {
            if (r.Area < MinReplacementArea) continue;
            // The replacement takes over the neighbours' outline vertices that lie on its own
            // edges, so that both sides of a common boundary run through the same points.
            InsertVerticesOnEdges(r.Outer, NearPoints(r.Outer, coverPoints, pointBoxes));
            for (TPtArray& h : r.Holes) InsertVerticesOnEdges(h, NearPoints(h, coverPoints, pointBoxes));
            r.Layer = layer;
            const TMapObject* parcel = Sources[size_t(c.Source)];
            // The temporary polygon carries data only; its shape stays in the item's Piece. Later
            // steps therefore take the geometry of a replacement from the piece and that of an
            // existing polygon from the document.
            std::unique_ptr<TPolyEnt> temp = CreateFilledPolygon(Doc, layer, c.Polygon, parcel);
            if (const TTableDef* t = Doc.TableOf(temp.get()))
                for (const auto& f : t->Fields)
                    if (f->required && IsMergeDataField(*t, *f) &&
                        Doc.GetFieldValue(temp.get(), f->name).empty())
                        MissingData = true;
            TCoverItem it;
            it.Polygon = temp.get();
            it.Source = c.Source;
            it.Piece = std::move(r);
            it.Replacement = true;
            it.ContainerId = c.Polygon ? c.Polygon->Id : 0;
            it.HasLabel = PieceInnerPoint(it.Piece, it.Label);
            Temporary.push_back(std::move(temp));
            items.push_back(std::move(it));
            ++Plan.ReplacementCount;
        }
    }
}

// Boxes of pieces grown a little, so that no point the point-in-polygon test takes in lies outside.
TBBox PieceBox(const TDivPiece& piece) {
    return BoxInflate(BoxOfPoints(piece.Outer), 1e-6);
}

void TCoverRun::IndexItems() {
    PieceBoxes.assign(Items.size(), {});
    LabelBoxes.assign(Items.size(), {});
    for (size_t k = 0; k < Items.size(); ++k) {
        for (size_t j = 0; j < Items[k].size(); ++j) {
            const TCoverItem& it = Items[k][j];
            if (!it.Piece.Outer.empty()) PieceBoxes[k].Add(j, PieceBox(it.Piece));
            if (it.HasLabel) LabelBoxes[k].Add(j, it.Label.X, it.Label.Y, it.Label.X, it.Label.Y);
        }
        PieceBoxes[k].Build();
        LabelBoxes[k].Build();
    }
}

// Orders by the rank of the source parcel, then by the old letter: rank 2 with letter index 3
// gives 200003, and without a letter 299999, still ahead of rank 3.
int64_t TCoverRun::SortKey(size_t k, size_t j) const {
    const TCoverItem& it = Items[k][j];
    const int32_t letter = SubparcelLetterIndex(Trim(Doc.GetFieldValue(it.Polygon, "ALATORES")));
    const int64_t rank = Rank[size_t(it.Source)];
    return rank * 100000 + (letter < 0 ? NoLetterIndex : letter);
}

// Names the polygon of the layer before that holds the item's label, so items in different parents
// get different keys and stay apart. Items whose parents were joined carry the same "g" tag and
// may merge, which is why the layer before must already be grouped. The prefix keeps group numbers
// and object ids from being mistaken for each other.
std::string TCoverRun::ParentTag(size_t k, size_t j) const {
    const TCoverItem& it = Items[k][j];
    if (k == 0 || !it.HasLabel) return {};
    const std::vector<TCoverItem>& prev = Items[k - 1];
    std::vector<size_t> near;
    PieceBoxes[k - 1].Query(it.Label.X, it.Label.Y, it.Label.X, it.Label.Y, near);
    for (const size_t i : near) {
        if (!PointInDivPiece(it.Label, prev[i].Piece)) continue;
        if (prev[i].Group >= 0) return "g" + std::to_string(prev[i].Group);
        if (prev[i].Replacement) return "f" + std::to_string(i);
        return "o" + std::to_string(prev[i].Polygon->Id);
    }
    return {};
}

// Describes what lies inside the item on the next layer, using the required data fields the two
// tables share. Inner items are found by their label, so one without a label does not count. On
// the last layer the key is empty and keeps nothing apart.
std::string TCoverRun::ContentKey(size_t k, size_t j) const {
    const TCoverItem& it = Items[k][j];
    const TTableDef* table = Doc.TableOf(it.Polygon);
    if (k + 1 >= Items.size() || !table) return {};
    std::set<std::string> texts;
    std::vector<size_t> near;
    if (!it.Piece.Outer.empty()) LabelBoxes[k + 1].Query(PieceBox(it.Piece), near);
    for (const size_t i : near) {
        const TCoverItem& inner = Items[k + 1][i];
        const TTableDef* t = Doc.TableOf(inner.Polygon);
        if (!t || !inner.HasLabel || !PointInDivPiece(inner.Label, it.Piece)) continue;
        std::string text;
        std::vector<std::string> seen;
        for (const auto& f : t->Fields) {
            if (!SharesRequiredDataField(*table, *t, *f) || StrArrayContains(f->name, seen)) continue;
            seen.push_back(f->name);
            text += f->name + "=" + Doc.GetFieldValue(inner.Polygon, f->name) + "\x01";
        }
        if (!text.empty()) texts.insert(text);
    }
    return SortedJoined(std::move(texts), '\x02');
}

// Only polygons whose MUVEL_AG is "4557" are told apart by the texts inside them; the others get
// an empty key. The box query merely narrows the search, and the position of the text against the
// piece decides.
std::string TCoverRun::NamesKey(size_t k, size_t j) const {
    const TCoverItem& it = Items[k][j];
    if (!ObjectTableHasField(Doc, it.Polygon, "MUVEL_AG") ||
        Trim(Doc.GetFieldValue(it.Polygon, "MUVEL_AG")) != "4557")
        return {};
    std::set<std::string> texts;
    const TBBox box = BoxInflate(BoxOfPoints(it.Piece.Outer), 0.01);
    TMapObjArray near;
    Doc.ObjectsInBox(box, near);
    for (const TMapObject* o : near) {
        const auto* t = dynamic_cast<const TTextEnt*>(o);
        if (!t) continue;
        const std::string kind = Trim(t->GetAttrValue("OBJ_FELS"));
        if (kind != "TX14" && kind != "TX15" && kind != "TX16" && kind != "TX17") continue;
        const TPt at = t->HasAnchorPoint() ? t->AnchorPoint() : TPt{t->X, t->Y};
        const std::string text = Trim(t->Text);
        if (!text.empty() && PointInDivPiece(at, it.Piece)) texts.insert(text);
    }
    return SortedJoined(std::move(texts), '\x02');
}

std::string TCoverRun::LayerName(int32_t layer) const {
    if (const TLayerDef* l = Doc.Template->LayerByNo(layer)) return l->name;
    return std::to_string(layer) + ". réteg";
}

// Returns an index, not a reference, because Plan.Groups may move its elements when it grows.
int32_t TCoverRun::NewGroup(int32_t layer) {
    TMergeGroup g;
    g.Layer = layer;
    Plan.Groups.push_back(std::move(g));
    return int32_t(Plan.Groups.size()) - 1;
}

// The first replacement sets the parcel and container ids of the group; later ones add only their
// share of legal area. A piece of 202 m² in a parcel of 1010 m² on the map with a legal area of
// 1000 adds 1000 · 202 / 1010 = 200. The test on area avoids a division by zero.
void TCoverRun::AddReplacement(TMergeGroup& g, size_t k, size_t j) {
    const TCoverItem& it = Items[k][j];
    const TMapObject* parcel = Sources[size_t(it.Source)];
    if (!g.HasReplacement) {
        g.HasReplacement = true;
        g.ReplParcelId = parcel->Id;
        g.ReplContainerId = it.ContainerId;
    }
    const double area = Doc.ObjectArea(parcel);
    if (area > 0) g.ReplLegalShare += double(GetLegalArea(Doc, parcel)) * it.Piece.Area / area;
}

// The group keeps the item's own piece, not one that went through a union. A replacement gets its
// SortKey here, a kept polygon at the end of GroupLayer.
void TCoverRun::NewSingleGroup(size_t k, size_t j) {
    TCoverItem& it = Items[k][j];
    const int32_t gi = NewGroup(Layers[k]);
    it.Group = gi;
    TMergeGroup& g = Plan.Groups[size_t(gi)];
    g.Piece = it.Piece;
    if (it.Replacement) {
        g.Piece.SourceId = 0;
        g.SortKey = SortKey(k, j);
        AddReplacement(g, k, j);
    } else {
        g.MemberIds = {it.Polygon->Id};
        g.Kept = true;
    }
}

// Items end up in one group when their keys agree and the union of that key's members has their
// labels in the same connected piece. Without merge only the replacements get groups, since the
// existing polygons stay as they are.
void TCoverRun::GroupLayer(size_t k, bool merge) {
    std::vector<TCoverItem>& items = Items[k];
    const int32_t layer = Layers[k];
    if (!merge) {
        for (size_t j = 0; j < items.size(); ++j)
            if (items[j].Replacement) NewSingleGroup(k, j);
        return;
    }
    const size_t n = items.size();
    std::vector<std::string> key1(n), content(n), names(n), key(n);
    for (size_t j = 0; j < n; ++j) {
        // key1 is kept separate from the full key because the warnings look for neighbours that
        // agree in data and parent and are held apart by contents or names alone.
        key1[j] = RequiredDataKey(Doc, items[j].Polygon) + "|" + ParentTag(k, j);
        content[j] = ContentKey(k, j);
        names[j] = NamesKey(k, j);
    }
    // Only polygons whose boxes meet can share a boundary: the pairs are found by position.
    TMapObjArray polygons;
    for (const TCoverItem& it : items) polygons.push_back(const_cast<TMapObject*>(it.Polygon));
    const TSharedBoundaries shared(Doc, polygons);
    std::vector<size_t> near;
    // Adds at most one warning per text and layer, at the first pair found. Replacements are
    // passed over, as their polygons have no geometry to measure. The length test comes last and
    // rules out neighbours that meet in a mere point.
    auto warnPair = [&](const std::vector<std::string>& other, const std::string& text) {
        for (size_t a = 0; a < n; ++a) {
            if (items[a].Replacement) continue;
            shared.Near(a, near);
            for (const size_t b : near)
                if (b > a && !items[b].Replacement && key1[a] == key1[b] && other[a] != other[b] &&
                    shared.Length(a, b) >= 0.001) {
                    std::string& w = Plan.Warnings;
                    if (!w.empty()) w += ' ';
                    w += LayerName(layer) + text;
                    return;
                }
        }
    };
    warnPair(names, ": az eltérő megnevezésű (a bennük lévő felirat szerint, pl. „gát”) kivett területek nem "
                    "egyesülnek, a határuk megmarad.");
    warnPair(content, ": az azonos adatú, határos poligonok közül az eltérő tartalmúak (pl. más művelési ágú "
                      "minőségi osztályok) nem egyesülnek, a határuk megmarad.");
    for (size_t j = 0; j < n; ++j) key[j] = key1[j] + "|" + content[j] + "|" + names[j];

    // The items of one key, in order: the first of a key takes all the others along.
    std::unordered_map<std::string, std::vector<size_t>> byKey;
    for (size_t j = 0; j < n; ++j) byKey[key[j]].push_back(j);
    std::vector<bool> taken(n, false);
    for (size_t j = 0; j < n; ++j) {
        if (taken[j]) continue;
        const std::vector<size_t>& members = byKey[key[j]];
        for (size_t m : members) taken[m] = true;
        if (members.size() == 1) {
            NewSingleGroup(k, j);
            continue;
        }
        Paths64 paths;
        for (size_t m : members) {
            if (items[m].Replacement)
                PieceToPaths(items[m].Piece, paths);
            else
                ObjectToPaths(Doc, items[m].Polygon, paths);
        }
        TDivPieceArray united;
        // Members of one key may lie apart, so the union can give several pieces. If only the
        // first two of three members touch, one piece groups those two and the other leaves the
        // third in a group of its own.
        UnionToPieces(united, paths);
        TBoxSweep memberLabels;
        for (size_t p = 0; p < members.size(); ++p)
            if (const TCoverItem& it = items[members[p]]; it.HasLabel)
                memberLabels.Add(p, it.Label.X, it.Label.Y, it.Label.X, it.Label.Y);
        memberLabels.Build();
        std::vector<size_t> labelled;
        for (const TDivPiece& w : united) {
            std::vector<size_t> inside;
            if (!w.Outer.empty())
                memberLabels.Query(PieceBox(w), labelled);
            else
                labelled.clear();
            // Testing Group < 0 keeps an item from joining a second piece.
            for (const size_t p : labelled)
                if (const size_t m = members[p]; items[m].Group < 0 && PointInDivPiece(items[m].Label, w))
                    inside.push_back(m);
            if (inside.empty()) continue;
            if (inside.size() == 1) {
                NewSingleGroup(k, inside[0]);
                continue;
            }
            const int32_t gi = NewGroup(layer);
            TMergeGroup& g = Plan.Groups[size_t(gi)];
            g.Piece = w;
            g.Piece.Layer = layer;
            g.Piece.SourceId = 0;
            // The united piece takes the id of its largest existing member, the first one on a
            // tie. A group of replacements alone keeps SourceId 0.
            double largest = -1;
            for (size_t m : inside) {
                items[m].Group = gi;
                g.SortKey = std::min(g.SortKey, SortKey(k, m));
                if (items[m].Replacement) {
                    AddReplacement(g, k, m);
                } else {
                    g.MemberIds.push_back(items[m].Polygon->Id);
                    if (items[m].Piece.Area > largest) {
                        largest = items[m].Piece.Area;
                        g.Piece.SourceId = items[m].Polygon->Id;
                    }
                }
            }
            // Replacements were never drawn in the document, so only existing members have
            // boundaries that can vanish.
            const TDivPieceEdges edges(w);
            for (size_t m : inside)
                if (!items[m].Replacement)
                    CollectVanishingSegments(Doc, items[m].Polygon, edges, Plan.RemovedCoverSegs);
        }
        // Items without a label, or whose label fell into no united piece, still need a group.
        for (size_t m : members)
            if (items[m].Group < 0) NewSingleGroup(k, m);
    }
    // Must run before the letters are given, because they are ordered by SortKey and kept groups
    // have not received theirs yet.
    for (size_t j = 0; j < n; ++j)
        if (items[j].Group >= 0 && Plan.Groups[size_t(items[j].Group)].Kept)
            Plan.Groups[size_t(items[j].Group)].SortKey = SortKey(k, j);
    if (n > 0 && ObjectTableHasField(Doc, items[0].Polygon, "ALATORES")) AssignMergeLetters(layer);
}

void TCoverRun::AssignMergeLetters(int32_t layer) {
    std::vector<size_t> order;
    std::vector<TPt> label(Plan.Groups.size());
    for (size_t g = 0; g < Plan.Groups.size(); ++g)
        if (Plan.Groups[g].Layer == layer) {
            label[g] = PolygonLabelPoint(Plan.Groups[g].Piece.Outer);
            order.push_back(g);
        }
    auto before = [&](size_t a, size_t b) {
        const TMergeGroup &ga = Plan.Groups[a], &gb = Plan.Groups[b];
        if (ga.SortKey != gb.SortKey) return ga.SortKey < gb.SortKey;
        if (std::fabs(label[a].Y - label[b].Y) > 1e-6) return label[a].Y > label[b].Y;
        return label[a].X < label[b].X;
    };
    // The tolerance on Y means that "before" is not transitive: Y values of 0, 0.6e-6 and 1.2e-6
    // are equal in neighbouring pairs but not at the ends. std::sort requires a strict weak
    // ordering; this insertion sort ends within its bounds with any comparison and leaves ties in
    // group order.
    for (size_t i = 1; i < order.size(); ++i)
        for (size_t j = i; j > 0 && before(order[j], order[j - 1]); --j) std::swap(order[j], order[j - 1]);
    for (size_t p = 0; p < order.size(); ++p) {
        TDivPiece& piece = Plan.Groups[order[p]].Piece;
        piece.HasLetter = true;
        // A lone subparcel gets an empty letter, with HasLetter still set.
        piece.Letter = order.size() == 1 ? std::string() : SubparcelLetter(int32_t(p));
    }
}

} // namespace

void PlanCoveringGroups(TMapDoc& doc, const TMapObjArray& sources, const std::vector<int32_t>& rank,
                        const std::vector<int32_t>& coverLayers, const std::vector<bool>& mergeCover,
                        TMergePlan& plan) {
    // The temporary polygons are freed when run goes out of scope, so what the groups store must
    // be ids and pieces, not pointers to items.
    TCoverRun run{doc, sources, rank, coverLayers, plan, {}, {}, false, {}, {}};
    run.Items.resize(coverLayers.size());
    for (size_t k = 0; k < coverLayers.size(); ++k) run.CollectItems(k);
    run.IndexItems();
    if (run.MissingData) {
        if (!plan.Warnings.empty()) plan.Warnings += ' ';
        plan.Warnings += "A lefedetlen területet pótló poligonok kötelező adatai (pl. művelési ág, "
                         "minőségi osztály) a földrészlet adataiból nem állapíthatók meg: az egyesítés után "
                         "pótolni kell.";
    }
    // Ascending order is needed for ParentTag. A layer with no entry in mergeCover counts as not
    // merged.
    for (size_t k = 0; k < coverLayers.size(); ++k) run.GroupLayer(k, k < mergeCover.size() && mergeCover[k]);
}

// Builds a polygon object without rings and does not add it to the document. Its data comes from
// the container, then from the parcel where the container has no value, and finally from the
// automatic rules of the table.
std::unique_ptr<TPolyEnt> CreateFilledPolygon(TMapDoc& d, int32_t layer, const TMapObject* container,
                                              const TMapObject* parcel) {
    // The plan must leave no trace: evaluating rules may touch the modified flag.
    const bool modified = d.Modified;
    auto poly = std::make_unique<TPolyEnt>(okPolygon);
    poly->Layer = layer;
    d.ApplyLayerDefaults(poly.get());
    if (const TTableDef* table = d.TableOf(poly.get())) {
        for (const auto& f : table->Fields) {
            if (!SameTextAscii(f->name, "HRSZ") && !(f->required && IsMergeDataField(*table, *f))) continue;
            for (const TMapObject* src : {container, parcel}) {
                const TTableDef* st = src ? d.TableOf(src) : nullptr;
                const TFieldDef* sf = st ? st->FieldByName(f->name) : nullptr;
                // A code has a meaning only within its code list, so a field with another list is
                // no source even under the same name.
                if (!sf || !SameTextAscii(sf->codeList, f->codeList)) continue;
                const std::string v = d.GetFieldValue(src, f->name);
                if (v.empty()) continue;
                poly->SetAttrValue(f->name, v);
                break;
            }
        }
        for (const auto& rule : table->Autos) {
            if (rule->when != awChange && rule->when != awFill) continue;
            const TFieldDef* f = table->FieldByName(rule->field);
            if (!f || f->system || !f->bind.empty()) continue;
            const std::string& v = rule->value;
            // Such templates need an object id or a geometry, and this polygon has neither.
            if (HasGeobjIdPlaceholder(v) || v.find("{area") != std::string::npos ||
                v.find("{length") != std::string::npos)
                continue;
            // An awFill rule completes empty fields only, while an awChange rule also replaces a
            // value copied above. Rules run in table order, so a later one can use the result of
            // an earlier one.
            if (rule->when == awFill && !d.GetFieldValue(poly.get(), f->name).empty()) continue;
            std::string result;
            bool ok = false;
            d.EvalFieldTemplate(result, poly.get(), v, f->name, ok);
            if (ok) poly->SetAttrValue(f->name, result);
        }
    }
    if (d.Modified != modified) d.SetModified(modified);
    return poly;
}

// Tries the label point of the outline, then centroids of three consecutive vertices, then
// PolygonInnerPoint. Each candidate is tested against the whole piece, because the first two are
// formed from the outline alone and may fall into a hole. pt is written on success only.
bool PieceInnerPoint(const TDivPiece& piece, TPt& pt) {
    const size_t n = piece.Outer.size();
    if (n < 3) return false;
    const TPt label = PolygonLabelPoint(piece.Outer);
    if (PointInDivPiece(label, piece)) {
        pt = label;
        return true;
    }
    for (size_t i = 0; i < n; ++i) {
        const TPt c = (piece.Outer[i] + piece.Outer[(i + 1) % n] + piece.Outer[(i + 2) % n]) * (1.0 / 3.0);
        // The distance test keeps the point more than 0.1 mm from the boundary, where rounding
        // could put it on the wrong side.
        if (PointInDivPiece(c, piece) && DistanceToDivPiece(c, piece) > 1e-4) {
            pt = c;
            return true;
        }
    }
    // Thin or star-shaped rests: the widest inside span of the solid part.
    TPtRings rings{piece.Outer};
    rings.insert(rings.end(), piece.Holes.begin(), piece.Holes.end());
    TPt inner;
    if (PolygonInnerPoint(rings, label, inner) && PointInDivPiece(inner, piece)) {
        pt = inner;
        return true;
    }
    return false;
}

// A point within 1 mm of a vertex is skipped, so repeated points go in once. In the ring (0,0),
// (10,0), (10,10) the point (4,0) is placed after the first vertex.
void InsertVerticesOnEdges(TPtArray& ring, const TPtArray& points) {
    for (TPt p : points) {
        if (std::any_of(ring.begin(), ring.end(), [&](TPt v) { return PtDist(v, p) < 0.001; })) continue;
        const size_t n = ring.size();
        for (size_t l = 0; l < n; ++l) {
            const TPt a = ring[l], b = ring[(l + 1) % n];
            if (PtDist(a, b) < 1e-6) continue;
            double t = 0;
            const double d = DistPtSegment(p, a, b, t);
            if (t > 0 && t < 1 && d <= 0.001) {
                // For the closing edge l + 1 is the end of the ring, which is the right place too.
                // The loop must stop here, since n no longer matches the grown ring.
                ring.insert(ring.begin() + ptrdiff_t(l) + 1, p);
                break;
            }
        }
    }
}
