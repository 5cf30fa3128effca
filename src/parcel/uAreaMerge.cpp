/*
 * Plans the union of several polygons of one layer into a single one and records the outcome, or
 * the reason for refusing, in a TMergePlan. PlanMerge first has PlanMergeSources pick and order
 * the sources, then PlanMergeGeometry tests contiguity, unions the shapes, compares data and looks
 * for objects that refer to the sources; the second step relies on what the first left in the
 * plan. The source at index 0 supplies the data, and source indexes in the plan count from it.
 * Shapes pass through integer paths and the clipper, while TSharedBoundaries and TDivPieceEdges
 * keep box indexes so that pair and distance tests stay cheap. The smaller functions parse and
 * rank parcel numbers and decide which fields count as data.
 */
#include "parcel/uAreaMerge.h"
#include "model/uErrors.h"

#include "model/uParcelRefs.h"
#include "model/uTemplateText.h"
#include "model/uText.h"
#include "parcel/uMergeCover.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <unordered_set>

namespace {

// Shared boundaries shorter than this are a corner touch, not adjacency.
constexpr double MinSharedLength = 0.001;
// Points back from the integer grid closer than this are one point.
constexpr double SamePointDist = 1e-9;

// Gives nullptr for a null pointer, for another kind of object and for an open polyline, so
// callers can pass in whatever they hold and test only the result.
const TPolyEnt* AsPolygon(const TMapObject* o) {
    const auto* p = dynamic_cast<const TPolyEnt*>(o);
    return p && p->IsPolygon() ? p : nullptr;
}

// The ring made clockwise (outer) or counter-clockwise (hole) as an integer path.
Path64 OrientedPath(TPtArray ring, bool outer) {
    // A negative signed area means clockwise here. The direction matters because the clipper runs
    // with the nonzero rule: a clockwise outer ring winds -1 and a counter-clockwise hole +1,
    // which cancel to 0 inside the hole. With both turned the same way the hole would be filled.
    // The ring is a by-value copy, so the reversal does not reach the caller.
    const bool clockwise = PolygonArea(ring) < 0;
    if (clockwise != outer) std::reverse(ring.begin(), ring.end());
    return CoordsToPath64(ring);
}

// Hole boundaries count too, closing edges included. TSharedBoundaries::Length subtracts this from
// the sources' perimeters, so it has to measure the same things as PolygonPerimeter.
double RingsPerimeterOf(const TDivPiece& piece) {
    double sum = PolylineLength(piece.Outer, true);
    for (const TPtArray& h : piece.Holes) sum += PolylineLength(h, true);
    return sum;
}

double PolygonPerimeter(const TMapDoc& doc, const TPolyEnt* p) {
    double sum = 0;
    for (size_t r = 0; r < p->Rings.size(); ++r) sum += PolylineLength(doc.RingCoords(p, int32_t(r)), true);
    return sum;
}

// Drops points that came back onto their predecessor (and a last one onto the first).
void DropRepeatedPoints(TPtArray& ring) {
    TPtArray kept;
    kept.reserve(ring.size());
    // Each point is compared with the last one kept, not with its raw predecessor, so a run of
    // tiny steps cannot drop a whole stretch: at 0, 0.6e-9 and 1.2e-9 the middle point goes and
    // the third stays.
    for (TPt p : ring)
        if (kept.empty() || PtDist(kept.back(), p) >= SamePointDist) kept.push_back(p);
    if (kept.size() > 1 && PtDist(kept.back(), kept.front()) < SamePointDist) kept.pop_back();
    ring = std::move(kept);
}

// Only the points change; piece.Area keeps the value computed by the clipping step.
void TidyPiece(TDivPiece& piece) {
    DropRepeatedPoints(piece.Outer);
    for (TPtArray& h : piece.Holes) DropRepeatedPoints(h);
}

// Texts to the first index holding each, for many look-ups into one list.
std::unordered_map<std::string, int32_t> FirstIndexOf(const std::vector<std::string>& texts) {
    // try_emplace leaves an earlier entry alone, so of equal texts the lowest index wins: "12",
    // "", "12" gives "12" at 0 and "" at 1. A blank text becomes a key as well, which is why the
    // look-ups skip blank values before searching.
    std::unordered_map<std::string, int32_t> first;
    for (size_t i = 0; i < texts.size(); ++i) first.try_emplace(texts[i], int32_t(i));
    return first;
}

// Returns false so that a planning step can refuse and leave in one statement. Fields filled
// before the refusal stay in the plan, so readers must check Ok first.
bool Refuse(TMergePlan& plan, std::string error) {
    plan.Error = std::move(error);
    plan.Ok = false;
    return false;
}

void AddWarning(std::string& warnings, const std::string& text) {
    if (!warnings.empty()) warnings += ' ';
    warnings += text;
}

// Steps 7 to the end of the plan; false when it refused.
bool PlanMergeGeometry(TMergePlan& plan, TMapDoc& doc, const TMapObjArray& sources,
                       const std::vector<int32_t>& coverLayers, const std::vector<bool>& mergeCover) {
    // The indexes in reached, rank, SourceHrsz and the shared boundaries are all positions in
    // sources; reordering sources from here on would break them.
    const size_t n = sources.size();
    // Contiguity: a breadth-first walk from the data source over shared boundaries. Only sources
    // whose boxes meet can share one: the others are passed over without a union.
    const TSharedBoundaries shared(doc, sources);
    std::vector<bool> reached(n, false);
    std::deque<size_t> queue{0};
    reached[0] = true;
    std::vector<size_t> near;
    while (!queue.empty()) {
        const size_t i = queue.front();
        queue.pop_front();
        // Near only proposes candidates by box and may return i itself or sources already reached;
        // the reached test removes those before the costly union in Length. Contact may be
        // indirect: in a row A, B, C the walk gets to C through B although A and C share nothing.
        shared.Near(i, near);
        for (const size_t j : near)
            if (!reached[j] && shared.Length(i, j) >= MinSharedLength) {
                reached[j] = true;
                queue.push_back(j);
            }
    }
    for (size_t i = 0; i < n; ++i)
        if (!reached[i]) {
            const std::string& h = plan.SourceHrsz[i];
            return Refuse(
                plan, "A poligonok nem alkotnak összefüggő területet (közös határszakasz nélküli poligon" +
                          (h.empty() ? std::string() : ": " + h) + ").");
        }

    // All sources go into one union, unlike the pairwise ones above. An island inside a hole is
    // collected as a piece of its own, so it too makes the count differ from 1 and refuses the
    // merge.
    Paths64 paths;
    for (size_t i = 0; i < n; ++i) shared.AppendPaths(i, paths);
    TDivPieceArray pieces;
    UnionToPieces(pieces, paths);
    if (pieces.size() != 1)
        return Refuse(plan, "Az egyesítés " + std::to_string(pieces.size()) + " különálló darabot adna.");
    plan.Merged = std::move(pieces[0]);
    // UnionToPieces works on bare paths and leaves source and layer at 0, so both are filled in
    // here.
    plan.Merged.SourceId = plan.DataSourceId;
    plan.Merged.Layer = plan.Layer;
    // Where sources overlap, the union is smaller than the sum of their areas. Two parcels of 500
    // m² overlapping by 3 m² give 997 against 1000 and are refused. The allowance is one
    // ten-millionth of the total but at least 0.01 m²: 0.01 for 50 000 m², 0.1 for 1 000 000 m².
    // It absorbs the rounding to the integer grid.
    const double tolerance = std::max(plan.TotalArea * 1e-7, 0.01);
    if (plan.Merged.Area < plan.TotalArea - tolerance)
        return Refuse(plan, "A poligonok átfednek (" + FormatFloatInv(plan.TotalArea - plan.Merged.Area, 2) +
                                " m²).");
    // Built once, then shared by the segment search for each source and by the anchor test in the
    // object loop below.
    const TDivPieceEdges mergedEdges(plan.Merged);
    for (const TMapObject* s : sources) CollectVanishingSegments(doc, s, mergedEdges, plan.RemovedSegs);

    // Differing data, against the data source.
    const TMapObject* data = sources[0];
    if (const TTableDef* table = doc.TableOf(data)) {
        std::vector<std::string> differing;
        for (const auto& f : table->Fields) {
            // The merge writes the legal area itself, so the data source's is never what it gets.
            if (!IsMergeDataField(*table, *f) || SameTextAscii(f->name, "JOGI_TERULET")) continue;
            const std::string v = doc.GetFieldValue(data, f->name);
            // One deviating source is enough to list the field, and the break keeps its name from
            // appearing twice.
            for (size_t i = 1; i < n; ++i)
                if (doc.GetFieldValue(sources[i], f->name) != v) {
                    differing.push_back(f->name);
                    break;
                }
        }
        if (!differing.empty()) {
            std::string names;
            for (size_t i = 0; i < differing.size(); ++i) names += (i ? ", " : "") + differing[i];
            AddWarning(plan.Warnings,
                       plan.ProposedHrsz.empty()
                           ? "Eltérő adatok: " + names + " – az egyesített poligon az első adatait kapja."
                           : "Eltérő adatok: " + names + " – az egyesített poligon a(z) " +
                                 plan.ProposedHrsz + " adatait kapja.");
        }
    }
    if (!plan.Merged.Holes.empty())
        AddWarning(plan.Warnings, "Az egyesített poligon " + std::to_string(plan.Merged.Holes.size()) +
                                      " lyukat (pl. beékelt földrészletet) körülzár.");

    std::vector<int32_t> rank(n, 0);
    // Inverts LetterOrder, which maps position to source, into source to position: {2, 0, 1}
    // becomes {1, 2, 0}.
    for (size_t p = 0; p < plan.LetterOrder.size(); ++p) rank[size_t(plan.LetterOrder[p])] = int32_t(p);
    // Must stay ahead of CeasingIdentifiers and the skip set, since both read plan.Groups.
    PlanCoveringGroups(doc, sources, rank, coverLayers, mergeCover, plan);

    std::vector<std::string> ceasingIds, ceasingHrsz;
    CeasingIdentifiers(doc, plan, ceasingIds, ceasingHrsz);

    // Objects that belong to the sources. The sources' identifiers are looked up, not compared one
    // by one, for each object of the map.
    std::unordered_set<int32_t> skip(plan.SourceIds.begin(), plan.SourceIds.end());
    // The members of the covering groups are handled through their group, so they must not turn up
    // among the affected objects as well.
    for (const TMergeGroup& g : plan.Groups) skip.insert(g.MemberIds.begin(), g.MemberIds.end());
    std::vector<std::string> sourceGeobjIds;
    for (const TMapObject* s : sources) sourceGeobjIds.push_back(Trim(doc.GetFieldValue(s, "GEOBJ_ID")));
    const auto byGeobjId = FirstIndexOf(sourceGeobjIds);
    const auto byHrsz = FirstIndexOf(plan.SourceHrsz);
    const TStrSet ceasing(ceasingIds.begin(), ceasingIds.end());
    const TBBox box = BoxInflate(BoxOfPoints(plan.Merged.Outer), 0.01);
    for (const auto& o : doc.Objects) {
        const TMapObject* obj = o.get();
        if (skip.contains(obj->Id) || !doc.TableOf(obj)) continue;
        // An object is affected if it references a source, refers to an identifier that ceases, or
        // carries a source's number and lies in the merged area. In the second case alone src
        // stays -1, so AffectedSource may hold -1 for a listed object.
        int32_t src = ReferencedSourceIndex(doc, obj, plan.ParcelTable, byGeobjId);
        bool affected = src >= 0 || ObjectRefersToAnyInSet(doc, obj, ceasing);
        if (src < 0) {
            // A matching number alone does not prove that the object belongs here, so its anchor
            // must also lie in the merged piece. The 1 mm distance test accepts anchors on the
            // boundary, where the crossing test can go either way. If the position fails, src is
            // reset but affected keeps what the reference tests found.
            src = LetterSubSourceIndex(doc, obj, byHrsz);
            if (src >= 0) {
                TPt anchor;
                const bool inside =
                    BoxesIntersect(doc.ObjectBounds(obj), box) && doc.ObjectAnchor(obj, anchor) &&
                    (PointInDivPiece(anchor, plan.Merged) || mergedEdges.Within(anchor, 0.001));
                if (inside)
                    affected = true;
                else
                    src = -1;
            }
        }
        if (!affected) continue;
        // The two lists run in parallel: entry k of AffectedSource belongs to entry k of
        // AffectedIds, so both are appended together.
        plan.AffectedIds.push_back(obj->Id);
        plan.AffectedSource.push_back(src);
    }
    // Set only after all steps have passed, so a refusal or a clipping exception on the way leaves
    // Ok false.
    plan.Ok = true;
    return true;
}

} // namespace

// Ring 0 becomes the outer ring and the rest the holes, in the direction RingCoords gives them;
// PieceToPaths orients them when they go to the clipper. Anything but a polygon yields an empty
// piece with SourceId 0.
TDivPiece PolygonToPiece(const TMapDoc& doc, const TMapObject* polygon) {
    TDivPiece piece;
    const TPolyEnt* p = AsPolygon(polygon);
    if (!p) return piece;
    for (size_t r = 0; r < p->Rings.size(); ++r) {
        TPtArray ring = doc.RingCoords(p, int32_t(r));
        if (r == 0)
            piece.Outer = std::move(ring);
        else
            piece.Holes.push_back(std::move(ring));
    }
    piece.Area = doc.ObjectArea(p);
    piece.SourceId = p->Id;
    piece.Layer = p->Layer;
    return piece;
}

// Appends without clearing, so the rings of several polygons can be gathered into one clipping
// input. Rings of fewer than 3 points enclose nothing and are left out.
void ObjectToPaths(const TMapDoc& doc, const TMapObject* polygon, Paths64& paths) {
    const TPolyEnt* p = AsPolygon(polygon);
    if (!p) return;
    for (size_t r = 0; r < p->Rings.size(); ++r) {
        TPtArray ring = doc.RingCoords(p, int32_t(r));
        if (ring.size() > 2) paths.push_back(OrientedPath(std::move(ring), r == 0));
    }
}

void PieceToPaths(const TDivPiece& piece, Paths64& paths) {
    if (piece.Outer.size() > 2) paths.push_back(OrientedPath(piece.Outer, true));
    for (const TPtArray& h : piece.Holes)
        if (h.size() > 2) paths.push_back(OrientedPath(h, false));
}

void ClipToPieces(TDivPieceArray& pieces, const Paths64& subject, const Paths64& clip, TClipType clipType) {
    pieces.clear();
    PolyTree64 tree;
    Paths64 open;
    // The nonzero rule depends on subject and clip rings being oriented as OrientedPath leaves
    // them. The tree form of the result is needed because it tells which hole belongs to which
    // outer ring.
    ClipperTreeOp(clipType, frNonZero, subject, false, clip, tree, open);
    for (size_t i = 0; i < tree.Count(); ++i) CollectDivPieces(tree.Child(i), 0, 0, 0, pieces);
    for (TDivPiece& p : pieces) {
        // Converting back from the integer grid can leave coinciding neighbours, so each piece is
        // tidied before anyone measures or indexes its edges.
        p.Part = 0;
        TidyPiece(p);
    }
}

// With no clip paths, all rings are subjects and the union dissolves the boundaries between them.
void UnionToPieces(TDivPieceArray& pieces, const Paths64& paths) {
    ClipToPieces(pieces, paths, {}, ctUnion);
}

namespace {

// Steps 1 to 6: the sources in source order, the data source, the parcel numbers and their
// lettering order, the total area; false when it refused.
bool PlanMergeSources(TMergePlan& plan, const TMapDoc& doc, const TMapObjArray& objects, bool reverse,
                      TMapObjArray& sources) {
    // Clears whatever an earlier call left, so one plan object can be reused.
    plan = TMergePlan();
    sources.clear();
    std::unordered_set<const TMapObject*> taken;
    // Keeps the first occurrence of each polygon in the caller's order. A polygon selected twice
    // would otherwise count twice in TotalArea and look like an overlap.
    for (TMapObject* o : objects)
        if (AsPolygon(o) && taken.insert(o).second) sources.push_back(o);
    if (sources.size() < 2) return Refuse(plan, "Legalább két poligon kell.");
    plan.Layer = sources[0]->Layer;
    if (std::any_of(sources.begin(), sources.end(),
                    [&](const TMapObject* s) { return s->Layer != plan.Layer; }))
        return Refuse(plan, "A poligonok eltérő rétegen vannak.");
    std::vector<std::string> hrsz;
    for (const TMapObject* s : sources) hrsz.push_back(Trim(doc.GetFieldValue(s, "HRSZ")));
    plan.ProposedHrsz = ChooseProposedHrsz(hrsz);
    if (!plan.ProposedHrsz.empty()) {
        // The search can compare exactly because both the list and the proposed number are
        // trimmed. The rotation brings the match to the front and leaves the others in order: with
        // C chosen, A B C D becomes C A B D.
        const auto at = std::find(hrsz.begin(), hrsz.end(), plan.ProposedHrsz);
        if (at != hrsz.end())
            std::rotate(sources.begin(), sources.begin() + (at - hrsz.begin()),
                        sources.begin() + (at - hrsz.begin()) + 1);
    }
    plan.DataSourceId = sources[0]->Id;
    if (const TTableDef* t = doc.TableOf(sources[0])) plan.ParcelTable = t->id;
    // Read again rather than reusing hrsz, which still follows the order before the rotation.
    for (const TMapObject* s : sources) plan.SourceHrsz.push_back(Trim(doc.GetFieldValue(s, "HRSZ")));
    // LetterOrder holds indexes into sources, so the sources themselves stay in place, data source
    // first, whichever way the lettering runs.
    SortIndexByHrsz(plan.LetterOrder, plan.SourceHrsz);
    if (reverse) std::reverse(plan.LetterOrder.begin(), plan.LetterOrder.end());
    for (const TMapObject* s : sources) {
        plan.SourceIds.push_back(s->Id);
        plan.TotalArea += doc.ObjectArea(s);
    }
    return true;
}

} // namespace

void PlanMerge(TMergePlan& plan, TMapDoc& doc, const TMapObjArray& objects,
               const std::vector<int32_t>& coverLayers, const std::vector<bool>& mergeCover, bool reverse) {
    TMapObjArray sources;
    if (!PlanMergeSources(plan, doc, objects, reverse, sources)) return;
    // Coordinates the clipping bridge cannot take surface as EClipError from any union; they
    // become an ordinary refusal carrying the exception's text.
    try {
        PlanMergeGeometry(plan, doc, sources, coverLayers, mergeCover);
    } catch (const EClipError& e) {
        Refuse(plan, ExceptionText(e));
    }
}

// Runs the same source selection as PlanMerge on a throwaway plan, so both propose the same
// number. With fewer than two polygons or with mixed layers the selection refuses before choosing,
// and the result is empty.
std::string ProposedMergeHrsz(const TMapDoc& doc, const TMapObjArray& objects) {
    TMergePlan plan;
    TMapObjArray sources;
    PlanMergeSources(plan, doc, objects, false, sources);
    return plan.ProposedHrsz;
}

// "123" gives main 123 and "123/4" gives 123 and 4, marked fractional. In "123/4/A" the text after
// the second slash is ignored, while "123/a" fails because the middle part is no number. The
// fractional flag is set even when parsing fails, so callers must look at the return value first.
bool ParseHrszNumber(const std::string& text, int64_t& main, int64_t& sub, bool& fractional) {
    main = 0;
    sub = 0;
    const std::string t = Trim(text);
    const size_t slash = t.find('/');
    fractional = slash != std::string::npos;
    if (!fractional) return TryStrToInt64(t, main);
    const size_t second = t.find('/', slash + 1);
    const std::string after =
        t.substr(slash + 1, second == std::string::npos ? std::string::npos : second - slash - 1);
    return TryStrToInt64(Trim(t.substr(0, slash)), main) && TryStrToInt64(Trim(after), sub);
}

// Numbers that parse come first, by main number, the whole one before its fractions, then by
// sub-number; the rest follow in input order. "12/3", "x", "12", "5/1" gives the order 3, 2, 0, 1.
void SortIndexByHrsz(std::vector<int32_t>& order, const std::vector<std::string>& hrsz) {
    struct TKey {
        bool Parsed;
        int64_t Main, Sub;
        bool Fractional;
    };
    std::vector<TKey> keys;
    for (const std::string& h : hrsz) {
        TKey k{};
        k.Parsed = ParseHrszNumber(h, k.Main, k.Sub, k.Fractional);
        keys.push_back(k);
    }
    auto before = [&](int32_t a, int32_t b) {
        const TKey &ka = keys[size_t(a)], &kb = keys[size_t(b)];
        // Decided before the numbers are compared, because the fields of an unparsed key carry no
        // meaning.
        if (ka.Parsed != kb.Parsed) return ka.Parsed;
        if (!ka.Parsed) return a < b;
        if (ka.Main != kb.Main) return ka.Main < kb.Main;
        if (ka.Fractional != kb.Fractional) return !ka.Fractional;
        if (ka.Sub != kb.Sub) return ka.Sub < kb.Sub;
        return a < b;
    };
    // The index decides every tie, so the order is total and any sort gives the stable one.
    order.resize(hrsz.size());
    for (int32_t i = 0; i < int32_t(hrsz.size()); ++i) order[size_t(i)] = i;
    std::sort(order.begin(), order.end(), before);
}

// Any whole number beats any fraction, and the lowest whole one wins. Among fractions the lowest
// main number wins, then the highest sub-number: "105/2", "103/1", "103/7" gives "103/7", but
// adding "240" gives "240". Without a parsable number the first text that is not blank is taken.
// The strict comparisons keep the earlier of two equal candidates.
std::string ChooseProposedHrsz(const std::vector<std::string>& hrsz) {
    int bestWhole = -1, bestFrac = -1;
    int64_t wholeMain = 0, fracMain = 0, fracSub = 0;
    for (int i = 0; i < int(hrsz.size()); ++i) {
        int64_t m = 0, s = 0;
        bool frac = false;
        if (!ParseHrszNumber(hrsz[size_t(i)], m, s, frac)) continue;
        if (!frac) {
            if (bestWhole < 0 || m < wholeMain) {
                bestWhole = i;
                wholeMain = m;
            }
        } else if (bestFrac < 0 || m < fracMain || (m == fracMain && s > fracSub)) {
            bestFrac = i;
            fracMain = m;
            fracSub = s;
        }
    }
    if (bestWhole >= 0) return Trim(hrsz[size_t(bestWhole)]);
    if (bestFrac >= 0) return Trim(hrsz[size_t(bestFrac)]);
    for (const std::string& h : hrsz)
        if (!Trim(h).empty()) return Trim(h);
    return {};
}

// Leaves out fields that the system, a binding or a computed rule fills, and four named ones.
// Identifiers such as GEOBJ_ID differ from object to object, so counting them as data would report
// a difference in practically every merge.
bool IsMergeDataField(const TTableDef& table, const TFieldDef& field) {
    if (field.system || !field.bind.empty()) return false;
    for (const char* n : {"GEOBJ_ID", "HRSZ", "FELIRAT", "ALATORES"})
        if (SameTextAscii(field.name, n)) return false;
    return !HasComputedRule(table, field.name);
}

bool HasComputedRule(const TTableDef& table, const std::string& fieldName) {
    return std::any_of(table.Autos.begin(), table.Autos.end(), [&](const auto& r) {
        if (!SameTextAscii(r->field, fieldName)) return false;
        const std::string& v = r->value;
        // Only the opening part of the placeholder is searched for, so forms with further text
        // before the closing brace match as well.
        return v.find("{area") != std::string::npos || v.find("{length") != std::string::npos ||
               HasGeobjIdPlaceholder(v);
    });
}

// The test is not symmetric: the field must be required in table B, while in table A it only has
// to exist as a data field with the same code list.
bool SharesRequiredDataField(const TTableDef& tableA, const TTableDef& tableB, const TFieldDef& fieldB) {
    if (!fieldB.required || !IsMergeDataField(tableB, fieldB)) return false;
    const TFieldDef* a = tableA.FieldByName(fieldB.name);
    return a && IsMergeDataField(tableA, *a) && SameTextAscii(a->codeList, fieldB.codeList);
}

// Objects with the same required fields and values get the same key, so groups can be formed by
// comparing strings. The control character after each value keeps one value from running into the
// next field's name. The key is empty without an object, a table or a required data field.
std::string RequiredDataKey(const TMapDoc& doc, const TMapObject* obj) {
    const TTableDef* table = obj ? doc.TableOf(obj) : nullptr;
    std::string key;
    if (!table) return key;
    for (const auto& f : table->Fields)
        if (f->required && IsMergeDataField(*table, *f))
            key += f->name + "=" + doc.GetFieldValue(obj, f->name) + "\x01";
    return key;
}

void CollectCoveringLayers(std::vector<int32_t>& layers, const TMapDoc& doc, const TMapObjArray& objects,
                           int32_t maxCount) {
    layers.clear();
    for (const TMapObject* o : objects) {
        if (!dynamic_cast<const TPolyEnt*>(o)) continue;
        for (int32_t l : CoveringLayers(doc, o, maxCount))
            if (std::find(layers.begin(), layers.end(), l) == layers.end()) layers.push_back(l);
    }
    // Sorting precedes the cut, so the lowest layer numbers survive rather than those found first:
    // with a limit of 2, layers 5, 9 and 3 leave 3 and 5. A negative limit leaves none.
    std::sort(layers.begin(), layers.end());
    if (int32_t(layers.size()) > maxCount) layers.resize(size_t(std::max(maxCount, 0)));
}

double SharedBoundaryLength(const TMapDoc& doc, const TMapObject* a, const TMapObject* b) {
    if (!AsPolygon(a) || !AsPolygon(b) || a == b) return 0;
    // Builds an index for just this pair; to compare many pairs, keep one TSharedBoundaries and
    // ask it. The casts only satisfy the element type of the array.
    return TSharedBoundaries(doc, {const_cast<TMapObject*>(a), const_cast<TMapObject*>(b)}).Length(0, 1);
}

TSharedBoundaries::TSharedBoundaries(const TMapDoc& doc, const TMapObjArray& polygons) : Doc(doc) {
    Shapes.reserve(polygons.size());
    for (const TMapObject* o : polygons) {
        // An object that is no polygon still takes a slot, so positions in Shapes match those in
        // the caller's list.
        TShape& s = Shapes.emplace_back();
        s.Poly = AsPolygon(o);
        if (!s.Poly) continue;
        s.Bounds = doc.ObjectBounds(s.Poly);
        s.Perimeter = PolygonPerimeter(doc, s.Poly);
        // Grown beyond the 0.01 m the test allows, so that no rounding of the growth loses a pair.
        if (!BoxIsEmpty(s.Bounds)) Sweep.Add(Shapes.size() - 1, BoxInflate(s.Bounds, 0.02));
    }
    // Has to follow the last Add and precede the first query.
    Sweep.Build();
}

double TSharedBoundaries::Length(size_t a, size_t b) const {
    const TShape &sa = Shapes[a], &sb = Shapes[b];
    if (!sa.Poly || !sb.Poly || sa.Poly == sb.Poly) return 0;
    if (!BoxesIntersect(BoxInflate(sa.Bounds, 0.01), sb.Bounds)) return 0;
    Paths64 paths;
    AppendPaths(a, paths);
    AppendPaths(b, paths);
    TDivPieceArray u;
    UnionToPieces(u, paths);
    if (u.size() != 1) return 0;
    // Union removes a shared line from both perimeters, hence the half. Two 10 m squares side by
    // side: 40 + 40 - 60 = 20, so 10 m is shared; touching at a corner leaves nothing. Overlapping
    // polygons also give a positive length and pass as neighbours, which is why the plan checks
    // the area separately. The lower bound of 0 catches rounding.
    return std::max(0.0, (sa.Perimeter + sb.Perimeter - RingsPerimeterOf(u[0])) * 0.5);
}

void TSharedBoundaries::Near(size_t a, std::vector<size_t>& out) const {
    out.clear();
    if (Shapes[a].Poly && !BoxIsEmpty(Shapes[a].Bounds)) Sweep.Query(Shapes[a].Bounds, out);
}

void TSharedBoundaries::AppendPaths(size_t a, Paths64& paths) const {
    // Made at the first use, so that a polygon the bridge refuses refuses where it did before.
    const TShape& s = Shapes[a];
    // The paths are cached inside a const method, since one polygon usually takes part in several
    // pair tests and in the final union. A shape without a polygon adds nothing.
    if (!s.PathsMade) {
        ObjectToPaths(Doc, s.Poly, s.Paths);
        s.PathsMade = true;
    }
    paths.insert(paths.end(), s.Paths.begin(), s.Paths.end());
}

TDivPieceEdges::TDivPieceEdges(const TDivPiece& piece) {
    auto add = [this](const TPtArray& ring) {
        for (size_t i = 0; i < ring.size(); ++i) {
            const TPt a = ring[i], b = ring[(i + 1) % ring.size()];
            // The sweep entry is numbered with the position the edge is about to take in Edges, so
            // Add must come before push_back. The modulo supplies the closing edge.
            Sweep.Add(Edges.size(), BoxOfPoints(TPtArray{a, b}));
            Edges.push_back({a, b});
        }
    };
    add(piece.Outer);
    for (const TPtArray& h : piece.Holes) add(h);
    Sweep.Build();
}

bool TDivPieceEdges::Within(TPt p, double dist) const {
    // Edges whose boxes lie farther than this are farther than dist, whatever the rounding.
    const double reach = dist + 1e-6;
    // The box search only narrows the candidates; the exact distance to the segment decides, and a
    // point exactly dist away does not count.
    return Sweep.AnyMeeting(p.X - reach, p.Y - reach, p.X + reach, p.Y + reach, [&](size_t i) {
        return DistPtSegment(p, Edges[i].first, Edges[i].second) < dist;
    });
}

void CollectVanishingSegments(const TMapDoc& doc, const TMapObject* polygon, const TDivPiece& piece,
                              TDivSegArray& segs) {
    // Indexes the piece for this one call; for several polygons against the same piece, build the
    // TDivPieceEdges once and use the other overload.
    CollectVanishingSegments(doc, polygon, TDivPieceEdges(piece), segs);
}

void CollectVanishingSegments(const TMapDoc& doc, const TMapObject* polygon, const TDivPieceEdges& edges,
                              TDivSegArray& segs) {
    const TPolyEnt* p = AsPolygon(polygon);
    if (!p) return;
    for (size_t r = 0; r < p->Rings.size(); ++r) {
        const TPtArray ring = doc.RingCoords(p, int32_t(r));
        for (size_t j = 0; j < ring.size(); ++j) {
            const TPt a = ring[j], b = ring[(j + 1) % ring.size()];
            // The midpoint decides for the whole edge: if it is not within 1 mm of the merged
            // boundary, the edge has become interior. For squares spanning x 0 to 10 and 10 to 20,
            // the shared edge has its midpoint at (10, 5), 5 m from the merged outline. An edge
            // that both neighbours have is appended once for each of them.
            if (!edges.Within((a + b) * 0.5, 0.001)) segs.push_back({a, b});
        }
    }
}

int32_t ReferencedSourceIndex(const TMapDoc& doc, const TMapObject* obj, const std::string& parcelTable,
                              const TMapObjArray& sources) {
    std::vector<std::string> ids;
    for (const TMapObject* s : sources) ids.push_back(Trim(doc.GetFieldValue(s, "GEOBJ_ID")));
    return ReferencedSourceIndex(doc, obj, parcelTable, FirstIndexOf(ids));
}

int32_t ReferencedSourceIndex(const TMapDoc& doc, const TMapObject* obj, const std::string& parcelTable,
                              const std::unordered_map<std::string, int32_t>& sourceByGeobjId) {
    const TTableDef* table = obj ? doc.TableOf(obj) : nullptr;
    if (!table) return -1;
    for (const auto& rule : table->Autos) {
        // Only fields whose rule refers to the parcel table are looked at. A blank field or an
        // identifier that is not among the sources does not end the search, so a later rule can
        // still match; the first hit in rule order is returned.
        if (!IsGeobjIdPlaceholderFor(rule->value, parcelTable)) continue;
        const std::string v = Trim(doc.GetFieldValue(obj, rule->field));
        if (v.empty()) continue;
        if (const auto it = sourceByGeobjId.find(v); it != sourceByGeobjId.end()) return it->second;
    }
    return -1;
}

int32_t LetterSubSourceIndex(const TMapDoc& doc, const TMapObject* obj,
                             const std::vector<std::string>& sourceHrsz) {
    return LetterSubSourceIndex(doc, obj, FirstIndexOf(sourceHrsz));
}

int32_t LetterSubSourceIndex(const TMapDoc& doc, const TMapObject* obj,
                             const std::unordered_map<std::string, int32_t>& sourceByHrsz) {
    if (!ObjectTableHasField(doc, obj, "HRSZ")) return -1;
    const std::string h = Trim(doc.GetFieldValue(obj, "HRSZ"));
    if (h.empty()) return -1;
    // The first source whose number the object carries, plainly or as "base/letters": its own
    // number, and the bases it can be a lettered sub-number of, the parts before each "/".
    int32_t best = -1;
    auto consider = [&](const std::string& base, bool lettered) {
        const auto it = sourceByHrsz.find(base);
        // The lowest source index wins whatever the order of the calls, so a base that cannot
        // improve on best is dropped before the letter test.
        if (it == sourceByHrsz.end() || (best >= 0 && it->second >= best)) return;
        std::string letters;
        if (!lettered || LetterSubNumberOf(doc, obj, base, letters)) best = it->second;
    };
    consider(h, false);
    // For "123/4/a" the bases tried are "123" and then "123/4", after the full text above. A slash
    // at the very start is passed over because its base would be empty.
    for (size_t slash = h.find('/'); slash != std::string::npos; slash = h.find('/', slash + 1))
        if (slash > 0) consider(h.substr(0, slash), true);
    return best;
}

// Needs SourceIds and Groups to be filled already. Both lists keep the order of first occurrence,
// without blanks or repeats; ids no longer found in the document are passed over.
void CeasingIdentifiers(const TMapDoc& doc, const TMergePlan& plan, std::vector<std::string>& geobjIds,
                        std::vector<std::string>& hrszs) {
    geobjIds.clear();
    hrszs.clear();
    TStrSet seenIds, seenHrsz;
    auto add = [](std::vector<std::string>& list, TStrSet& seen, std::string text) {
        if (!text.empty() && seen.insert(text).second) list.push_back(std::move(text));
    };
    for (int32_t id : plan.SourceIds)
        if (const TMapObject* o = doc.FindById(id)) {
            add(geobjIds, seenIds, Trim(doc.GetFieldValue(o, "GEOBJ_ID")));
            add(hrszs, seenHrsz, Trim(doc.GetFieldValue(o, "HRSZ")));
        }
    for (const TMergeGroup& g : plan.Groups) {
        // Members of a kept group keep their identifiers. The other groups contribute their
        // GEOBJ_ID only, so hrszs holds nothing but the numbers of the sources.
        if (g.Kept) continue;
        for (int32_t id : g.MemberIds)
            if (const TMapObject* o = doc.FindById(id))
                add(geobjIds, seenIds, Trim(doc.GetFieldValue(o, "GEOBJ_ID")));
    }
}
