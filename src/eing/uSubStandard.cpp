/*
 * Lists subparcel and quality class polygons with a sub-standard code or the placeholder branch,
 * proposes how to settle each, and then carries out the chosen settlement on the map.
 * SettleSubStandard builds the items, ValidateSubStandard checks the decisions in them, and
 * ApplySubStandard runs TSettler once they pass. TSettler merges an object into a neighbour or
 * makes it independent, cutting the polygons it overlaps and moving legal area so that class sums
 * keep in step with their subparcels. Gap filling, lettering and the renewal of touched objects
 * wait until the items are done, as they need the final shapes.
 */
#include "eing/uSubStandard.h"
#include "model/uErrors.h"

#include "construct/uLegalArea.h"
#include "edit/uModify.h"
#include "eing/uSubparcelNew.h"
#include "model/uChangeArea.h"
#include "model/uClipBridge.h"
#include "model/uLayerAssign.h"
#include "model/uParcelRefs.h"
#include "model/uParentIndex.h"
#include "model/uText.h"
#include "parcel/uAreaDivide.h"
#include "parcel/uMergeCover.h"
#include "parcel/uOverlay.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include <fmt/printf.h>

namespace {

// Table names given to the parent lookups: the first asks for the enclosing parcel, the second for
// the enclosing subparcel.
constexpr const char* ParcelTable = "FOLDRESZLETEK";
constexpr const char* SubTable = "ALRESZLETEK";
// Counts as no branch: the scan lists objects that carry it, and validation refuses it as a
// choice.
constexpr const char* NoBranch = "1000001970";
// Written as the class where the branch has no classes. Anywhere else it is treated like an empty
// class.
constexpr const char* NoClass = "7545";

// Null when the id is gone, is no TPolyEnt or is an open line. TSettler::Run relies on this, since
// an earlier item may have removed the object of a later one.
TPolyEnt* PolygonById(const TMapDoc& doc, int32_t id) {
    auto* p = dynamic_cast<TPolyEnt*>(doc.FindById(id));
    return p && p->IsPolygon() ? p : nullptr;
}

bool IsPolygonOn(const TMapObject* o, int32_t layer) {
    auto* p = dynamic_cast<const TPolyEnt*>(o);
    return p && p->IsPolygon() && p->Layer == layer;
}

// 0 stands for a null object as well as a missing or unreadable value, so callers test for "< 1"
// to mean "has no legal area yet".
int64_t LegalOf(const TMapDoc& doc, const TMapObject* obj) {
    int64_t v = 0;
    return obj && ParseLegalAreaText(TrimmedFieldValue(doc, obj, "JOGI_TERULET"), v) ? v : 0;
}

// Children of a parent by position, built once per layer and table for a whole scan.
struct TChildCache {
    // The groups hold plain pointers and are not refreshed, so the cache suits a scan that leaves
    // the map alone. TSettler asks the map directly instead.
    TMapDoc& Doc;
    std::map<std::pair<int32_t, std::string>, std::unordered_map<const TMapObject*, TMapObjArray>> Groups;
    const TMapObjArray& Of(const TMapObject* parent, int32_t layer, const std::string& table) {
        auto key = std::pair{layer, table};
        auto it = Groups.find(key);
        if (it == Groups.end()) {
            // The first question for a layer and table sorts the whole layer by parent. Polygons
            // without a parent are grouped under the null key, so Of(nullptr, ...) gives the
            // parentless ones.
            auto& g = Groups[key];
            TMapObjArray polys;
            Doc.PolygonsOfLayer(polys, layer);
            for (TMapObject* o : polys) g[Doc.ParentPolygonOf(o, table)].push_back(o);
            it = Groups.find(key);
        }
        // Static because a reference is returned: a parent without children needs an empty array
        // that outlives the call.
        static const TMapObjArray none;
        auto found = it->second.find(parent);
        return found == it->second.end() ? none : found->second;
    }
};

// Collects the siblings that could take obj in, best first. A sibling qualifies by overlapping obj
// or by sharing at least 0.001 of boundary; Candidates and Scores stay parallel, and the first
// candidate becomes the proposed target.
void FindReceivers(TSubStdItem& item, TMapDoc& doc, TChildCache& cache, const TMapObject* obj,
                   const std::string& table, const TMapObject* parent) {
    struct TCand {
        int32_t Id;
        double Score;
    };
    std::vector<TCand> cands;
    const TPtRings rings = PolygonRingsOf(doc, obj);
    for (TMapObject* c : cache.Of(parent, obj->Layer, table)) {
        if (c == obj) continue;
        double score = CommonBoundaryLength(doc, obj, c);
        // An overlap qualifies even with no common edge, so the length test applies to the others
        // alone. A sibling with 12.5 of common boundary scores 12.5, and OverlapScore more if it
        // overlaps too.
        if (PolygonsOverlap(rings, PolygonRingsOf(doc, c)))
            score += OverlapScore;
        else if (score < 0.001)
            continue;
        cands.push_back({c->Id, score});
    }
    // Stable, so that equal scores keep the order of the children and the proposed target does not
    // vary between runs.
    std::stable_sort(cands.begin(), cands.end(),
                     [](const TCand& a, const TCand& b) { return a.Score > b.Score; });
    for (const TCand& c : cands) {
        item.Candidates.push_back(c.Id);
        item.Scores.push_back(c.Score);
    }
}

// Skips the write when the trimmed value already matches, which leaves objects that need no change
// alone.
void SetIfDifferent(TMapDoc& doc, TMapObject* obj, const std::string& field, const std::string& value) {
    if (TrimmedFieldValue(doc, obj, field) != value) doc.SetFieldValue(obj, field, value);
}

// Carries out one run over the items. The methods change the map at once, but note ids for the
// closing steps of Run, which must wait for the last cut and merge.
class TSettler {
public:
    TSettler(TMapDoc& doc, std::string& message) : Doc(doc), Message(message) {}
    bool Run(const TSubStdItemArray& items);

private:
    TMapDoc& Doc;
    std::string& Message;
    // Ids and not pointers, because a noted object can be removed later in the run. Touched is for
    // renewal, Reletter for parcels whose subparcel letters are redone, Fill for parcels whose
    // uncovered parts get subparcels.
    TIdArray Touched, Reletter, Fill;

    bool Fail(const std::string& text) {
        Message = text;
        return false;
    }
    void Touch(const TMapObject* o) {
        if (o) IntArrayAppend(Touched, o->Id);
    }
    void SetLegal(TMapObject* o, int64_t v) { SetLegalArea(Doc, o, std::max<int64_t>(v, 0)); }
    int64_t Legal(const TMapObject* o) const { return LegalOf(Doc, o); }
    // The legal area an object deserves by its geometry, but at least 1, so that an object given
    // it passes the "< 1" test afterwards. An area of 0.3 gives 1.
    int64_t Need(const TMapObject* o) const {
        return std::max<int64_t>(1, RoundLegalArea(Doc.ObjectArea(o)));
    }
    TMapObjArray Children(const TMapObject* parent, int32_t layer, const char* table) {
        TMapObjArray out;
        for (int32_t id : ChildPolygonsOf(Doc, parent, layer, table)) out.push_back(Doc.FindById(id));
        return out;
    }
    TMapObject* ParcelOf(const TMapObject* o) { return Doc.ParentPolygonOf(o, ParcelTable); }
    TMapObject* SubparcelOf(const TMapObject* o) { return Doc.ParentPolygonOf(o, SubTable); }
    bool Overlap(const TMapObject* a, const TMapObject* b) const {
        return PolygonsOverlap(PolygonRingsOf(Doc, a), PolygonRingsOf(Doc, b));
    }

    // On a subparcel just the branch is written. On a quality class, a branch without classes
    // forces NoClass; otherwise cls is written if it is a real class. An empty cls or NoClass then
    // means "keep the class that is there".
    void SetBranchAndClass(TMapObject* o, const std::string& branch, const std::string& cls) {
        SetIfDifferent(Doc, o, "MUVEL_AG", branch);
        if (o->Layer != SnQualityLayer) return;
        if (IsNoClassAg(branch))
            SetIfDifferent(Doc, o, "MIN_OSZT", NoClass);
        else if (!cls.empty() && cls != NoClass)
            SetIfDifferent(Doc, o, "MIN_OSZT", cls);
    }
    // For classes that were copied from a subparcel or moved to a new one, where the old ALR_ID no
    // longer applies. Tables without that field are left alone.
    void ClearAlrId(TMapObject* o) {
        const TTableDef* t = Doc.TableOf(o);
        if (t && t->FieldByName("ALR_ID") && !TrimmedFieldValue(Doc, o, "ALR_ID").empty())
            Doc.SetFieldValue(o, "ALR_ID", "");
    }
    // Splits total in proportion to the drawn areas by largest remainder, so the whole parts add
    // up to it: 10 over three equal areas gives 4, 3 and 3. A negative total counts as 0. Every
    // object that gets a part is touched, changed or not.
    void RedistributeLegal(const TMapObjArray& objs, int64_t total) {
        std::vector<double> weights;
        for (const TMapObject* o : objs) weights.push_back(Doc.ObjectArea(o));
        TLegalArray parts;
        DistributeLargestRemainder(parts, std::max<int64_t>(total, 0), weights);
        for (size_t i = 0; i < objs.size() && i < parts.size(); ++i) {
            SetLegal(objs[i], parts[i]);
            Touch(objs[i]);
        }
    }
    // Like RedistributeLegal, but over the children of parent, and it touches just those whose
    // value changes. A fixed child gets fixedValue first and the rest share what remains: with
    // total 100, fixed 30 and two others of areas 40 and 30, those get 40 and 30.
    void SpreadLegalOverChildren(const TMapObject* parent, int32_t layer, const char* table, int64_t total,
                                 TMapObject* fixed = nullptr, int64_t fixedValue = 0) {
        TMapObjArray kids = Children(parent, layer, table);
        if (kids.empty()) return;
        if (fixed) {
            if (Legal(fixed) != fixedValue) {
                SetLegal(fixed, fixedValue);
                Touch(fixed);
            }
            total -= fixedValue;
            kids.erase(std::remove(kids.begin(), kids.end(), fixed), kids.end());
        }
        std::vector<double> weights;
        for (const TMapObject* o : kids) weights.push_back(Doc.ObjectArea(o));
        TLegalArray parts;
        DistributeLargestRemainder(parts, std::max<int64_t>(total, 0), weights);
        for (size_t i = 0; i < kids.size() && i < parts.size(); ++i)
            if (Legal(kids[i]) != parts[i]) {
                SetLegal(kids[i], parts[i]);
                Touch(kids[i]);
            }
    }
    // Brings the classes back to the sum of their subparcel. The legal area of sub must be set
    // before the call, as it is read here as the total.
    void SpreadOverClasses(const TMapObject* sub) {
        SpreadLegalOverChildren(sub, SnQualityLayer, SubTable, Legal(sub));
    }

    int64_t EnsureLegalArea(TMapObject* obj, const char* table, TMapObject*& donorOut);
    void TakeFromLargestClass(TMapObject* donor, int64_t amount);
    TIdArray CutOutOf(TMapObject* target, TMapObject* cutter);
    TIdArray FillUncovered(TMapObject* area, const TMapObject* templ, TMapObject* parent, int32_t layer);
    void FillParcelGaps(TMapObject* parcel);
    bool MakeSubparcelIndependent(TMapObject* sub, TMapObject* parcel, const std::string& cls,
                                  bool& gaveLegal, bool& madeClasses);
    bool CutClassOutAsSubparcel(TMapObject* cls, const std::string& branch, const std::string& code);
    void ClassToSubparcel(TMapObject* cls, TMapObject* parcel, const std::string& branch,
                          const std::string& code);
    // A new subparcel from the model with the class's rings; the class becomes its regular class. The
    // legal area both get.
    int64_t SubparcelOverClass(std::unique_ptr<TMapObject> model, TMapObject* cls, const std::string& branch,
                               const std::string& code);
    bool CutOverlappedClasses(TMapObject* cls, TMapObject* sub, TIdArray& pieces);
    bool MergeSubparcelClasses(TMapObject* sub, TMapObject* receiver);
    bool MergeInto(TMapObject* obj, TMapObject* receiver);
    void RelabelTexts(const TMapObject* obj);
    bool Merge(const TSubStdItem& item, TMapObject* obj);
    bool IndependentSubparcel(const TSubStdItem& item, TMapObject* obj);
    bool IndependentClass(const TSubStdItem& item, TMapObject* obj);
};

// Gives obj a legal area when it has none and returns the amount, 0 if it already had one.
// Siblings pay for it, so the parent's sum holds: with need 50 and siblings of 300 and 120, the
// first drops to 250 and is returned in donorOut. The caller must then lower the donor's classes
// and touch obj.
int64_t TSettler::EnsureLegalArea(TMapObject* obj, const char* table, TMapObject*& donorOut) {
    donorOut = nullptr;
    if (Legal(obj) >= 1) return 0;
    const int64_t need = Need(obj);
    TMapObject* parent = Doc.ParentPolygonOf(obj, table);
    TMapObjArray siblings;
    if (parent)
        for (TMapObject* o : Children(parent, obj->Layer, table))
            if (o != obj) siblings.push_back(o);
    TMapObject* donor = nullptr;
    for (TMapObject* s : siblings)
        if (!donor || Legal(s) > Legal(donor)) donor = s;
    // Without a sibling there is nobody to take from, so obj simply gets its own need.
    if (!donor) {
        SetLegal(obj, need);
        return need;
    }
    // Strictly greater, so the donor keeps at least 1.
    if (Legal(donor) > need) {
        SetLegal(obj, need);
        SetLegal(donor, Legal(donor) - need);
        Touch(donor);
        donorOut = donor;
        return need;
    }
    // No sibling can pay alone, so the common sum is spread anew over all of them and obj by area:
    // need 50 with siblings of 40 and 20 shares out 60. donorOut stays null, as there is no single
    // donor to correct.
    TMapObjArray all = siblings;
    all.push_back(obj);
    int64_t sum = 0;
    for (const TMapObject* o : all) sum += Legal(o);
    RedistributeLegal(all, sum);
    // The siblings' own values have changed, so their classes must follow. The classes of obj are
    // left to the caller.
    if (obj->Layer == SnSubparcelLayer)
        for (TMapObject* s : siblings) SpreadOverClasses(s);
    return Legal(obj);
}

// Follows up a donor subparcel whose legal area has already been lowered by amount. Classes of 200
// and 100 with amount 50 become 150 and 100. If the largest class has less than amount, the
// classes are spread afresh from the donor's lowered value.
void TSettler::TakeFromLargestClass(TMapObject* donor, int64_t amount) {
    TMapObject* largest = nullptr;
    for (TMapObject* c : Children(donor, SnQualityLayer, SubTable))
        if (!largest || Legal(c) > Legal(largest)) largest = c;
    if (!largest) return;
    if (Legal(largest) >= amount) {
        SetLegal(largest, Legal(largest) - amount);
        Touch(largest);
    } else
        SpreadOverClasses(donor);
}

// Subtracts cutter from target and returns the ids of what is left. Target may be removed or
// split, so callers must go on with the returned ids and not with the pointer. An empty result
// means that nothing remained.
TIdArray TSettler::CutOutOf(TMapObject* target, TMapObject* cutter) {
    const TMapObjArray input{target}, overlay{cutter};
    TOvGroupOptions options;
    options.MinArea = 0.01;
    TOvPieceArray pieces;
    TOvCounts counts;
    RunOverlay(pieces, Doc, ovDifference, input, &overlay, options, counts);
    if (pieces.empty()) {
        // The point ids are read before the removal, while the object can still name them;
        // afterwards those no longer in use are deleted.
        const TIdArray points = Doc.ObjectPointIds(target);
        Doc.RemoveObject(target);
        DeleteUnusedVertexPoints(Doc, points);
        return {};
    }
    // Layer, id and the ids present on the layer are saved before the pieces are applied. New
    // polygons are recognised afterwards as those not in the saved set: if 12 was cut and 57 is
    // new, the result is 12 and 57.
    const int32_t layer = target->Layer, id = target->Id;
    std::unordered_set<int32_t> before;
    TMapObjArray polys;
    Doc.PolygonsOfLayer(polys, layer);
    for (const TMapObject* o : polys) before.insert(o->Id);
    TOvApplyOptions apply;
    apply.InPlace = true;
    apply.Tolerance = 0.001;
    TOvApplyCounts applied;
    ApplyOverlayPieces(Doc, pieces, &input, apply, applied);
    TIdArray out;
    // The target's own id comes first when it survives. CutClassOutAsSubparcel takes the first id
    // as the pattern for its new subparcel.
    if (Doc.FindById(id)) out.push_back(id);
    polys.clear();
    Doc.PolygonsOfLayer(polys, layer);
    for (const TMapObject* o : polys)
        if (!before.count(o->Id)) out.push_back(o->Id);
    for (int32_t i : out) IntArrayAppend(Touched, i);
    return out;
}

// Turns the parts of area not covered by the polygons of layer into new polygons and returns their
// ids. The covering polygons are looked up through ParcelTable, so parent must be the parcel even
// when area is a subparcel. Sharing out legal area among the new polygons is left to the callers.
TIdArray TSettler::FillUncovered(TMapObject* area, const TMapObject* templ, TMapObject* parent,
                                 int32_t layer) {
    const TMapObjArray input{area}, overlay = Children(parent, layer, ParcelTable);
    TOvGroupOptions options;
    options.MinArea = 1.0;
    TOvPieceArray pieces;
    TOvCounts counts;
    RunOverlay(pieces, Doc, ovDifference, input, &overlay, options, counts);
    TIdArray out;
    if (pieces.empty()) return out;
    // One prototype, built from templ and parent, serves the pieces; it is cloned for them and is
    // not added to the map itself.
    std::unique_ptr<TPolyEnt> proto = CreateFilledPolygon(Doc, layer, templ, parent);
    int32_t newPoints = 0;
    for (const TOvPiece& p : pieces) {
        if (p.IsOpen) continue;
        TDivPiece piece;
        piece.Outer = p.Outline;
        piece.Holes = p.Holes;
        piece.Area = p.Measure;
        piece.Layer = layer;
        std::unique_ptr<TPolyEnt> clone = ClonePolygonWithPiece(Doc, proto.get(), piece, 0.001, newPoints);
        if (!clone) continue;
        TMapObject* obj = Doc.AddObject(std::move(clone));
        Doc.AfterObjectChanged(obj, false);
        out.push_back(obj->Id);
        Touch(obj);
    }
    return out;
}

// Makes subparcels over the parts of the parcel that have none, then classes where those new
// subparcels lack them. An already covered parcel is left unchanged.
void TSettler::FillParcelGaps(TMapObject* parcel) {
    // The remainder is worked out before filling, so the new subparcels do not count in it. A
    // parcel of 1000 with subparcels of 400 and 350 leaves 250 for the new ones. Without a legal
    // area on the parcel, its rounded drawn area is used.
    int64_t rest = Legal(parcel) >= 1 ? Legal(parcel) : RoundLegalArea(Doc.ObjectArea(parcel));
    for (const TMapObject* s : Children(parcel, SnSubparcelLayer, ParcelTable)) rest -= Legal(s);
    TMapObjArray made;
    for (int32_t id : FillUncovered(parcel, nullptr, parcel, SnSubparcelLayer))
        made.push_back(Doc.FindById(id));
    if (made.empty()) return;
    RedistributeLegal(made, std::max<int64_t>(rest, 0));
    for (TMapObject* sub : made) {
        // The filled rest takes the branch of the largest class it covers: a subparcel without a
        // branch would neither pass the checks nor merge with its like.
        if (TrimmedFieldValue(Doc, sub, "MUVEL_AG").empty()) {
            const TPtRings rings = PolygonRingsOf(Doc, sub);
            std::string branch;
            double largest = 0;
            for (const TMapObject* c : Children(parcel, SnQualityLayer, ParcelTable)) {
                const std::string ag = TrimmedFieldValue(Doc, c, "MUVEL_AG");
                const double area = Doc.ObjectArea(c);
                // Classes are compared by their whole area, not by the part inside the new
                // subparcel; the overlap test just decides whether a class takes part.
                if (!ag.empty() && area > largest &&
                    SubstantialOverlap(rings, PolygonRingsOf(Doc, c), 0.001)) {
                    branch = ag;
                    largest = area;
                }
            }
            if (!branch.empty()) Doc.SetFieldValue(sub, "MUVEL_AG", branch);
        }
        // The subparcel itself is the template of its missing classes, hence the clearing of
        // ALR_ID on them.
        for (int32_t c : FillUncovered(sub, sub, parcel, SnQualityLayer)) ClearAlrId(Doc.FindById(c));
        SpreadOverClasses(sub);
    }
}

// Clears the ground under sub: other subparcels and foreign classes are cut back, and its
// uncovered parts get classes. The caller must have written the new branch to sub already, as the
// new classes read it from there. gaveLegal reports that the cut subparcels paid for sub's legal
// area; madeClasses that its classes need a new spread.
bool TSettler::MakeSubparcelIndependent(TMapObject* sub, TMapObject* parcel, const std::string& cls,
                                        bool& gaveLegal, bool& madeClasses) {
    gaveLegal = madeClasses = false;
    const TPtRings rings = PolygonRingsOf(Doc, sub);
    // Both lists are complete before the first cut, because cutting changes shapes and with them
    // the answers of the position queries.
    TMapObjArray overSubs, overClasses;
    for (TMapObject* o : Children(parcel, SnSubparcelLayer, ParcelTable))
        if (o != sub && SubstantialOverlap(rings, PolygonRingsOf(Doc, o), 0.001)) overSubs.push_back(o);
    for (TMapObject* c : Children(parcel, SnQualityLayer, ParcelTable))
        if (SubparcelOf(c) != sub && SubstantialOverlap(rings, PolygonRingsOf(Doc, c), 0.001))
            overClasses.push_back(c);
    for (TMapObject* c : overClasses) CutOutOf(c, sub);
    std::vector<int64_t> noted;
    std::vector<double> taken;
    std::vector<TIdArray> remains;
    for (TMapObject* o : overSubs) {
        // Legal area and drawn area are noted before the cut. Their loss decides how much each
        // neighbour pays, and the noted value is what its pieces share later.
        noted.push_back(Legal(o));
        const double before = Doc.ObjectArea(o);
        TIdArray pieces = CutOutOf(o, sub);
        if (pieces.empty())
            return Fail(
                "Az önálló alrészlet teljesen lefed egy másik alrészletet: azt előbb törölje, vagy válassza "
                "a beolvasztást.");
        double after = 0;
        for (int32_t id : pieces) after += Doc.ObjectArea(Doc.FindById(id));
        taken.push_back(std::max(0.0, before - after));
        remains.push_back(std::move(pieces));
    }
    const std::string branch = TrimmedFieldValue(Doc, sub, "MUVEL_AG");
    // Has to follow the cuts: ground taken back from foreign classes is uncovered only now, and
    // would otherwise remain without a class.
    for (int32_t id : FillUncovered(sub, sub, parcel, SnQualityLayer)) {
        TMapObject* c = Doc.FindById(id);
        ClearAlrId(c);
        SetIfDifferent(Doc, c, "OBJ_FELS", "BF01");
        SetBranchAndClass(c, branch, cls);
        madeClasses = true;
    }
    // Nothing was overlapped, so nobody here owes legal area; the caller turns to EnsureLegalArea.
    if (overSubs.empty()) return true;
    TLegalArray shares(overSubs.size(), 0);
    // The neighbours pay sub's need in proportion to the area they lost, but each keeps at least 1
    // of what it had. With need 100, losses of 60 and 40 and legal areas of 50 and 500, the shares
    // 60 and 40 become 49 and 40, and sub gets 89. If nothing can be paid, gaveLegal stays false.
    if (Legal(sub) < 1) {
        DistributeLargestRemainder(shares, Need(sub), taken);
        int64_t sum = 0;
        for (size_t i = 0; i < shares.size(); ++i) {
            shares[i] = std::clamp<int64_t>(shares[i], 0, std::max<int64_t>(0, noted[i] - 1));
            sum += shares[i];
        }
        if (sum > 0) {
            SetLegal(sub, sum);
            gaveLegal = true;
        }
    } else
        std::fill(shares.begin(), shares.end(), 0);
    // Runs even when the shares are 0: the neighbours may have fallen into pieces and their
    // classes were cut, so both levels need a new split of the noted value.
    for (size_t i = 0; i < overSubs.size(); ++i) {
        TMapObjArray pieces;
        for (int32_t id : remains[i]) pieces.push_back(Doc.FindById(id));
        RedistributeLegal(pieces, noted[i] - shares[i]);
        for (TMapObject* p : pieces) SpreadOverClasses(p);
    }
    return true;
}

// For a class whose new branch differs from that of its subparcel. Overlapping sibling classes and
// the subparcel are cut back to make room, then a new subparcel is laid over the class. A
// subparcel of 1000 and a class needing 300 leave 700 for the remaining pieces, shared by area.
bool TSettler::CutClassOutAsSubparcel(TMapObject* cls, const std::string& branch, const std::string& code) {
    TMapObject* sub = SubparcelOf(cls);
    if (!sub) return Fail("A minőségi osztálynak nincs befoglaló alrészlete.");
    const int64_t noted = Legal(sub);
    for (TMapObject* o : Children(sub, SnQualityLayer, SubTable))
        if (o != cls && Overlap(o, cls)) CutOutOf(o, cls);
    const TIdArray pieces = CutOutOf(sub, cls);
    if (pieces.empty())
        return Fail("A minőségi osztály a teljes alrészletet lefedi: az alrészlet művelési ágát módosítsa.");
    // A copy of the remaining subparcel carries its attributes over. Id, selection and GEOBJ_ID
    // are reset so that it enters the map as an object of its own; its rings are replaced in
    // SubparcelOverClass.
    std::unique_ptr<TMapObject> copy = Doc.FindById(pieces[0])->Clone();
    copy->Id = 0;
    copy->Selected = false;
    copy->SetAttrValue("GEOBJ_ID", "");
    const int64_t legal = SubparcelOverClass(std::move(copy), cls, branch, code);
    TMapObjArray rest;
    for (int32_t id : pieces) rest.push_back(Doc.FindById(id));
    RedistributeLegal(rest, std::max<int64_t>(0, noted - legal));
    for (TMapObject* p : rest) SpreadOverClasses(p);
    return true;
}

// For a class that lies in a parcel but in no subparcel. The parcel is just noted for filling,
// because later items may turn more of its classes into subparcels.
void TSettler::ClassToSubparcel(TMapObject* cls, TMapObject* parcel, const std::string& branch,
                                const std::string& code) {
    SubparcelOverClass(CreateFilledPolygon(Doc, SnSubparcelLayer, nullptr, parcel), cls, branch, code);
    IntArrayAppend(Fill, parcel->Id);
}

// Takes over model, which must be a TPolyEnt because it is cast without a check. The rings are
// lists of point ids, so subparcel and class share their vertices. Both get the same legal area,
// as the class covers the whole of the new subparcel.
int64_t TSettler::SubparcelOverClass(std::unique_ptr<TMapObject> model, TMapObject* cls,
                                     const std::string& branch, const std::string& code) {
    static_cast<TPolyEnt*>(model.get())->Rings = static_cast<TPolyEnt*>(cls)->Rings;
    TMapObject* fresh = Doc.AddObject(std::move(model));
    Doc.AfterObjectChanged(fresh, false);
    SetIfDifferent(Doc, fresh, "OBJ_FELS", "BE01");
    SetIfDifferent(Doc, fresh, "MUVEL_AG", branch);
    const int64_t legal = Need(fresh);
    SetLegal(fresh, legal);
    Touch(fresh);
    SetIfDifferent(Doc, cls, "OBJ_FELS", "BF01");
    SetBranchAndClass(cls, branch, code);
    SetLegal(cls, legal);
    ClearAlrId(cls);
    Touch(cls);
    return legal;
}

// Cuts cls out of its sibling classes and collects the ids left. The result can be true with
// pieces empty, namely when the overlapped classes were covered entirely and removed.
bool TSettler::CutOverlappedClasses(TMapObject* cls, TMapObject* sub, TIdArray& pieces) {
    bool any = false;
    for (TMapObject* o : Children(sub, SnQualityLayer, SubTable)) {
        if (o == cls || !Overlap(o, cls)) continue;
        any = true;
        for (int32_t id : CutOutOf(o, cls)) pieces.push_back(id);
    }
    return any;
}

// Unites obj with receiver and adds up their legal areas, so 120 into 380 gives 500. The sum is
// taken first because obj may be gone after the cut.
bool TSettler::MergeInto(TMapObject* obj, TMapObject* receiver) {
    const int64_t legal = Legal(obj) + Legal(receiver);
    TMapObjArray merged;
    // Where the two overlap, only the part of obj outside receiver is merged. If no such part
    // exists, the cut has already removed obj, and just the legal area is left to add.
    if (Overlap(obj, receiver)) {
        for (int32_t id : CutOutOf(obj, receiver)) merged.push_back(Doc.FindById(id));
    } else
        merged.push_back(obj);
    if (!merged.empty()) {
        std::vector<TMapObject*> polys{receiver};
        polys.insert(polys.end(), merged.begin(), merged.end());
        std::string error;
        if (!MergePolygons(Doc, polys, receiver, receiver->Layer, error))
            return Fail("A beolvasztás nem sikerült: " + error);
    }
    SetLegal(receiver, legal);
    Touch(receiver);
    return true;
}

// Moves each class of sub into the receiver's class with which it shares the longest boundary. It
// has to run while both subparcels still stand, since their classes are found by position.
bool TSettler::MergeSubparcelClasses(TMapObject* sub, TMapObject* receiver) {
    const TMapObjArray own = Children(sub, SnQualityLayer, SubTable);
    TMapObjArray theirs;
    // Leaves out classes already counted as sub's own, so that no class is merged into itself.
    for (TMapObject* c : Children(receiver, SnQualityLayer, SubTable))
        if (std::find(own.begin(), own.end(), c) == own.end()) theirs.push_back(c);
    const std::string branch = TrimmedFieldValue(Doc, receiver, "MUVEL_AG");
    for (TMapObject* c : own) {
        TMapObject* best = nullptr;
        double bestLen = 0;
        for (TMapObject* t : theirs) {
            if (!Doc.FindById(t->Id)) continue;
            const double len = CommonBoundaryLength(Doc, c, t);
            if (!best || len > bestLen + 1e-9) {
                best = t;
                bestLen = len;
            }
        }
        // No common boundary worth the name: the class stays separate under the receiver's branch.
        // The empty class argument keeps its present class.
        if (!best || bestLen < 0.001) {
            SetBranchAndClass(c, branch, "");
            Touch(c);
        } else if (!MergeInto(c, best))
            return false;
    }
    return true;
}

// Recodes the labels that lie in obj. Besides the code, the text's parent polygon in the table of
// obj must be obj itself, so labels of neighbours keep their code.
void TSettler::RelabelTexts(const TMapObject* obj) {
    const TTableDef* table = Doc.TableOf(obj);
    if (!table) return;
    const bool sub = obj->Layer == SnSubparcelLayer;
    const char* from = sub ? "TX16" : "TX17";
    const char* to = sub ? "TX14" : "TX15";
    for (const auto& o : Doc.Objects) {
        if (o->Layer != 2 || !dynamic_cast<const TTextEnt*>(o.get())) continue;
        if (TrimmedFieldValue(Doc, o.get(), "OBJ_FELS") != from) continue;
        if (Doc.ParentPolygonOf(o.get(), table->id) == obj) Doc.SetFieldValue(o.get(), "OBJ_FELS", to);
    }
}

bool TSettler::Merge(const TSubStdItem& item, TMapObject* obj) {
    // Looked up again at this point, because an earlier item of the same run may have merged or
    // cut away the receiver.
    TMapObject* receiver = PolygonById(Doc, item.TargetId);
    if (!receiver) return Fail("A fogadó objektum nem található.");
    // Classes first: after MergeInto the subparcel no longer exists to be asked for them.
    if (item.IsSubparcel && !MergeSubparcelClasses(obj, receiver)) return false;
    return MergeInto(obj, receiver);
}

// Makes a subparcel regular under the chosen branch. Its legal area comes from the subparcels it
// overlaps or, failing that, from EnsureLegalArea; then its classes are brought into line in both
// sum and branch.
bool TSettler::IndependentSubparcel(const TSubStdItem& item, TMapObject* obj) {
    TMapObject* parcel = ParcelOf(obj);
    SetIfDifferent(Doc, obj, "OBJ_FELS", "BE01");
    SetIfDifferent(Doc, obj, "MUVEL_AG", item.NewBranch);
    bool gaveLegal = false, madeClasses = false;
    if (parcel && !MakeSubparcelIndependent(obj, parcel, item.NewClass, gaveLegal, madeClasses)) return false;
    TMapObject* donor = nullptr;
    int64_t ensured = 0;
    if (!gaveLegal) ensured = EnsureLegalArea(obj, ParcelTable, donor);
    Touch(obj);
    RelabelTexts(obj);
    // Needed when sub's own value changed or new classes joined; otherwise the classes keep the
    // values they have.
    if (gaveLegal || ensured > 0 || madeClasses) SpreadOverClasses(obj);
    if (donor) TakeFromLargestClass(donor, ensured);
    const bool classless = IsNoClassAg(item.NewBranch);
    for (TMapObject* c : Children(obj, SnQualityLayer, SubTable)) {
        const std::string cls = TrimmedFieldValue(Doc, c, "MIN_OSZT");
        const bool noReal = cls.empty() || cls == NoClass;
        // A class is left alone when its branch already matches and it either has a real class or
        // needs none. With a matching branch that has classes, an empty MIN_OSZT still gets
        // NewClass.
        if (TrimmedFieldValue(Doc, c, "MUVEL_AG") == item.NewBranch && !(noReal && !classless)) continue;
        if (IsSubStandardCode(TrimmedFieldValue(Doc, c, "OBJ_FELS")))
            Doc.SetFieldValue(c, "OBJ_FELS", "BF01");
        // A real class is kept by passing an empty string; only a missing one is replaced by the
        // item's choice.
        SetBranchAndClass(c, item.NewBranch, noReal ? item.NewClass : std::string());
        Touch(c);
    }
    return true;
}

// Three ways: a class whose subparcel has another branch is cut out with a new subparcel, a class
// without a subparcel gets one laid over it, and one that matches its subparcel stays there and is
// made regular. The first two return early, as SubparcelOverClass does the recoding for them.
bool TSettler::IndependentClass(const TSubStdItem& item, TMapObject* obj) {
    TMapObject* sub = SubparcelOf(obj);
    TMapObject* parcel = ParcelOf(obj);
    RelabelTexts(obj);
    if (sub && TrimmedFieldValue(Doc, sub, "MUVEL_AG") != item.NewBranch)
        return CutClassOutAsSubparcel(obj, item.NewBranch, item.NewClass);
    if (!sub && parcel) {
        ClassToSubparcel(obj, parcel, item.NewBranch, item.NewClass);
        return true;
    }
    TIdArray pieces;
    const bool overlapped = sub && CutOverlappedClasses(obj, sub, pieces);
    SetIfDifferent(Doc, obj, "OBJ_FELS", "BF01");
    SetBranchAndClass(obj, item.NewBranch, item.NewClass);
    // The cut siblings share what the subparcel has left after this class and the untouched ones.
    // With 1000 in the subparcel, 200 here and 500 in untouched classes, the pieces split 300 by
    // area.
    if (overlapped) {
        if (Legal(obj) < 1) SetLegal(obj, Need(obj));
        int64_t total = Legal(sub) - Legal(obj);
        TMapObjArray cut;
        for (int32_t id : pieces)
            if (TMapObject* p = Doc.FindById(id)) cut.push_back(p);
        for (TMapObject* c : Children(sub, SnQualityLayer, SubTable))
            if (c != obj && std::find(cut.begin(), cut.end(), c) == cut.end()) total -= Legal(c);
        RedistributeLegal(cut, total);
    } else if (sub) {
        // The donor is a sibling class with no classes below it, so nothing further has to be
        // corrected and donorOut is ignored.
        TMapObject* donor = nullptr;
        EnsureLegalArea(obj, SubTable, donor);
    }
    Touch(obj);
    return true;
}

// No parent index is held here: the run adds, reshapes and removes polygons, and every question
// must see the map as it is then.
bool TSettler::Run(const TSubStdItemArray& items) {
    // First pass: items with a decision of their own. Classes that follow their subparcel, or
    // whose subparcel is being merged, wait for the second pass, and objects already gone are
    // skipped.
    for (size_t i = 0; i < items.size(); ++i) {
        const TSubStdItem& item = items[i];
        TMapObject* obj = PolygonById(Doc, item.Id);
        if (!obj || item.FollowsSubparcel || ParentSubparcelMerged(items, i)) continue;
        // The parcel is noted before the change, since afterwards obj may not exist to be asked.
        if (TMapObject* parcel = ParcelOf(obj)) IntArrayAppend(Reletter, parcel->Id);
        bool ok = true;
        if (item.Action == 1)
            ok = Merge(item, obj);
        else if (item.IsSubparcel)
            ok = IndependentSubparcel(item, obj);
        else
            ok = IndependentClass(item, obj);
        if (!ok) return false;
    }
    // Second pass, for the classes left out above. By now their subparcels are settled, so the
    // branch they carry is final. Those merged away or already recoded drop out at the code test.
    for (size_t i = 0; i < items.size(); ++i) {
        const TSubStdItem& item = items[i];
        if (item.IsSubparcel || !(item.FollowsSubparcel || ParentSubparcelMerged(items, i))) continue;
        TMapObject* obj = PolygonById(Doc, item.Id);
        if (!obj || !IsSubStandardCode(TrimmedFieldValue(Doc, obj, "OBJ_FELS"))) continue;
        Doc.SetFieldValue(obj, "OBJ_FELS", "BF01");
        const std::string cls = TrimmedFieldValue(Doc, obj, "MIN_OSZT");
        // Classes of a merged subparcel may still lack a class here and get the one chosen for the
        // item. Classes that follow their subparcel had this done in IndependentSubparcel.
        if (!item.FollowsSubparcel && (cls.empty() || cls == NoClass))
            SetBranchAndClass(obj, TrimmedFieldValue(Doc, obj, "MUVEL_AG"), item.NewClass);
        Touch(obj);
    }
    // Filling waits until all new subparcels stand, or their ground would be taken for a gap.
    // Lettering comes after it so that the filled subparcels are counted too.
    for (int32_t id : Fill)
        if (TMapObject* p = PolygonById(Doc, id)) FillParcelGaps(p);
    for (int32_t id : Reletter)
        if (TMapObject* p = PolygonById(Doc, id)) {
            TIdArray changed;
            RenumberSubparcelLetters(changed, Doc, p);
            for (int32_t c : changed) IntArrayAppend(Touched, c);
        }
    // Ids of objects that were cut away or merged since they were touched are dropped before the
    // renewal.
    TIdArray alive;
    for (int32_t id : Touched)
        if (Doc.FindById(id)) IntArrayAppend(alive, id);
    RenewObjectsAsNew(Doc, alive);
    Doc.SetModified(true);
    return true;
}

} // namespace

std::string SubStdItemName(const TSubStdItem& item) {
    return item.IsSubparcel
               ? fmt::sprintf("A %s hrsz-ú földrészlet %s alrészlete", item.Hrsz, item.SubLetter)
               : fmt::sprintf("A %s hrsz-ú földrészlet %s minőségi osztálya", item.Hrsz, item.ObjFels);
}

bool IsSubStandardCode(const std::string& code) {
    static const std::set<std::string> codes{"BE03", "BE04", "BETM", "BETA", "BF02", "BFTM", "BFTA"};
    return codes.count(code) > 0;
}

// A subset of the codes of IsSubStandardCode. In the scan these get the default branch whatever
// their own one is, and a class can follow its subparcel only if both have such a code.
bool IsTechnicalCode(const std::string& code) {
    return code == "BETM" || code == "BETA" || code == "BFTM" || code == "BFTA";
}

// Adds up the edges that both outlines have, compared by point ids and regardless of direction:
// 5-9 and 9-5 are the same edge. Coordinates play no part in the match, so if a runs 5-9 while b
// runs 5-7-9 along the same line, nothing is counted. Gives 0 if either object is no TPolyEnt.
double CommonBoundaryLength(const TMapDoc& doc, const TMapObject* a, const TMapObject* b) {
    auto* pa = dynamic_cast<const TPolyEnt*>(a);
    auto* pb = dynamic_cast<const TPolyEnt*>(b);
    if (!pa || !pb) return 0;
    std::set<std::pair<int32_t, int32_t>> edges;
    for (const TIdArray& ring : pb->Rings)
        for (size_t i = 0; i < ring.size(); ++i) {
            const int32_t p = ring[i], q = ring[(i + 1) % ring.size()];
            edges.insert({std::min(p, q), std::max(p, q)});
        }
    double sum = 0;
    for (const TIdArray& ring : pa->Rings)
        for (size_t i = 0; i < ring.size(); ++i) {
            const int32_t p = ring[i], q = ring[(i + 1) % ring.size()];
            // An edge from a point to itself has no length, and one that b lacks is not common.
            if (p == q || !edges.count({std::min(p, q), std::max(p, q)})) continue;
            const TMapPoint* pp = doc.FindPointById(p);
            const TMapPoint* pq = doc.FindPointById(q);
            if (pp && pq) sum += PtDist({pp->X, pp->Y}, {pq->X, pq->Y});
        }
    return sum;
}

namespace {

// True if a class has no real class value or the classes leave more than 1 of the subparcel's area
// uncovered. For an area of 1000, a sum of 998.5 needs a class and 999.2 does not. A subparcel
// with no classes thus needs one once its area exceeds 1.
bool NeedsClassAmong(const TMapDoc& doc, const TMapObject* sub, const TMapObjArray& classes) {
    double sum = 0;
    for (const TMapObject* co : classes) {
        const std::string cls = TrimmedFieldValue(doc, co, "MIN_OSZT");
        if (cls.empty() || cls == NoClass) return true;
        sum += doc.ObjectArea(co);
    }
    return sum < doc.ObjectArea(sub) - 1.0;
}

} // namespace

// The same test as in the scan, but with the children asked from the map as it is now, so it also
// holds after changes.
bool SubparcelNeedsClass(TMapDoc& doc, int32_t id) {
    const TMapObject* sub = doc.FindById(id);
    if (!IsPolygonOn(sub, SnSubparcelLayer)) return false;
    TMapObjArray classes;
    for (int32_t c : ChildPolygonsOf(doc, sub, SnQualityLayer, SubTable)) classes.push_back(doc.FindById(c));
    return NeedsClassAmong(doc, sub, classes);
}

// Reads the present Action of the parent's item, so the answer changes with the decision made for
// it. False for subparcels, for classes without a parent and for those whose parent is not in the
// list.
bool ParentSubparcelMerged(const TSubStdItemArray& items, size_t index) {
    if (index >= items.size()) return false;
    const TSubStdItem& item = items[index];
    if (item.IsSubparcel || item.ParentSubparcelId == 0) return false;
    for (const TSubStdItem& o : items)
        if (o.IsSubparcel && o.Id == item.ParentSubparcelId) return o.Action == 1;
    return false;
}

// Rebuilds the list from scratch. A filter limits it to the given ids; with an empty filter the
// change area limits it if there is one, and otherwise the whole map is scanned.
void SettleSubStandard(TSubStdItemArray& items, TMapDoc& doc, const TIdArray& filter) {
    items.clear();
    // The map is just read here, so parent lookups can use an index for the length of the scan.
    // TSettler::Run cannot do this.
    TParentIndexScope scope(doc);
    std::unordered_set<int32_t> inScope;
    bool limited = !filter.empty();
    if (limited)
        inScope.insert(filter.begin(), filter.end());
    else {
        int32_t areaCount = 0;
        const TIndexArray ids = ObjectIdsInChangeArea(doc, 0.005, areaCount);
        if (areaCount > 0) {
            // Set even if no object lies in the change area: the list is then empty and does not
            // fall back to the whole map.
            limited = true;
            inScope.insert(ids.begin(), ids.end());
        }
    }
    // Coded texts are gathered once, so the label search of an item does not have to walk all
    // objects again.
    std::vector<TMapObject*> texts;
    for (const auto& o : doc.Objects)
        if (dynamic_cast<const TTextEnt*>(o.get()) && !TrimmedFieldValue(doc, o.get(), "OBJ_FELS").empty())
            texts.push_back(o.get());
    TChildCache cache{doc, {}};
    for (const auto& holder : doc.Objects) {
        TMapObject* obj = holder.get();
        if (!IsPolygonOn(obj, SnSubparcelLayer) && !IsPolygonOn(obj, SnQualityLayer)) continue;
        if (limited && !inScope.count(obj->Id)) continue;
        const std::string fels = TrimmedFieldValue(doc, obj, "OBJ_FELS");
        const std::string branch = TrimmedFieldValue(doc, obj, "MUVEL_AG");
        // Objects qualify by code or by branch: a regular code with the placeholder branch is
        // listed as well.
        if (!IsSubStandardCode(fels) && branch != NoBranch) continue;
        TSubStdItem item;
        item.Id = obj->Id;
        item.Layer = obj->Layer;
        item.IsSubparcel = obj->Layer == SnSubparcelLayer;
        item.Hrsz = TrimmedFieldValue(doc, obj, "HRSZ");
        item.SubLetter = TrimmedFieldValue(doc, obj, "ALATORES");
        item.ObjFels = fels;
        item.Branch = branch;
        item.QualityClass = TrimmedFieldValue(doc, obj, "MIN_OSZT");
        item.Area = doc.ObjectArea(obj);
        item.LegalArea = LegalOf(doc, obj);
        if (const TTableDef* table = doc.TableOf(obj))
            for (TMapObject* t : texts)
                if (t->Layer == 2 && doc.ParentPolygonOf(t, table->id) == obj) {
                    item.HasLabel = true;
                    break;
                }
        if (item.IsSubparcel) {
            FindReceivers(item, doc, cache, obj, ParcelTable, doc.ParentPolygonOf(obj, ParcelTable));
            item.NeedsClass = NeedsClassAmong(doc, obj, cache.Of(obj, SnQualityLayer, SubTable));
        } else {
            // A class outside any subparcel gets parent 0, and its possible receivers are the
            // other parentless classes.
            const TMapObject* sub = doc.ParentPolygonOf(obj, SubTable);
            item.ParentSubparcelId = sub ? sub->Id : 0;
            FindReceivers(item, doc, cache, obj, SubTable, sub);
        }
        item.TargetId = item.Candidates.empty() ? 0 : item.Candidates[0];
        // Proposal for the new values: technical codes and objects without a usable branch get a
        // fixed branch with no class, others keep what they have.
        if (IsTechnicalCode(fels) || branch == NoBranch || branch.empty()) {
            item.NewBranch = "4557";
            item.NewClass = NoClass;
        } else {
            item.NewBranch = branch;
            item.NewClass = item.QualityClass;
        }
        items.push_back(std::move(item));
    }
    // A separate pass, because a class can stand before its subparcel in the object list and the
    // subparcel's item would not exist yet.
    for (TSubStdItem& item : items) {
        if (item.IsSubparcel || !IsTechnicalCode(item.ObjFels)) continue;
        for (const TSubStdItem& s : items)
            if (s.IsSubparcel && s.Id == item.ParentSubparcelId && IsTechnicalCode(s.ObjFels))
                item.FollowsSubparcel = true;
    }
}

// Stops at the first item that cannot be carried out and names it in message; an empty message
// means the list is acceptable. Items that follow a subparcel or lie in a merged one have no
// decision of their own and are passed over.
void ValidateSubStandard(std::string& message, TMapDoc& doc, const TSubStdItemArray& items) {
    (void)doc;
    message.clear();
    for (size_t i = 0; i < items.size(); ++i) {
        const TSubStdItem& item = items[i];
        if (item.FollowsSubparcel || ParentSubparcelMerged(items, i)) continue;
        if (item.Action == 1) {
            // The target must be one of the candidates found by the scan, so an item without
            // candidates cannot be merged.
            if (item.TargetId == 0 || !IntArrayContains(item.TargetId, item.Candidates)) {
                message = SubStdItemName(item) + ": nincs szomszédos fogadó, csak önálló lehet.";
                return;
            }
            continue;
        }
        if (item.NewBranch.empty() || item.NewBranch == NoBranch) {
            message = SubStdItemName(item) + ": válasszon művelési ágat.";
            return;
        }
        // No class is asked for where the branch has none or where the subparcel's own classes are
        // in order. A quality class item under any other branch must name one.
        if (IsNoClassAg(item.NewBranch) || (item.IsSubparcel && !item.NeedsClass)) continue;
        if (item.NewClass.empty() || item.NewClass == NoClass) {
            message = SubStdItemName(item) + ": nem kivett művelési ágnál 1–8. minőségi osztály kell.";
            return;
        }
    }
}

// Nothing is changed unless validation passes. A clipping error raised during the run is turned
// into message and false; other exceptions go on to the caller.
bool ApplySubStandard(TMapDoc& doc, const TSubStdItemArray& items, std::string& message) {
    ValidateSubStandard(message, doc, items);
    if (!message.empty()) return false;
    TSettler settler(doc, message);
    try {
        return settler.Run(items);
    } catch (const EClipError& e) {
        message = ExceptionText(e);
        return false;
    }
}

// Letters run without gaps over the n subparcels of the parcel. With letter indexes 0, 5 and 0
// among three, the first keeps 0, while the others are out of range or taken and get 1 and 2 by
// position. changed lists just the subparcels whose letter was rewritten.
void RenumberSubparcelLetters(TIdArray& changed, TMapDoc& doc, const TMapObject* parcel) {
    changed.clear();
    TMapObjArray subs;
    for (int32_t id : ChildPolygonsOf(doc, parcel, SnSubparcelLayer, ParcelTable))
        subs.push_back(doc.FindById(id));
    const int32_t n = int32_t(subs.size());
    std::vector<std::string> letters(subs.size());
    // With fewer than two subparcels the new letters stay empty, so a single subparcel loses its
    // letter below.
    if (n >= 2) {
        std::vector<char> taken(size_t(n), 0);
        std::vector<size_t> rest;
        for (size_t i = 0; i < subs.size(); ++i) {
            const std::string old = TrimmedFieldValue(doc, subs[i], "ALATORES");
            const int32_t idx = SubparcelLetterIndex(old);
            if (idx >= 0 && idx < n && !taken[size_t(idx)]) {
                taken[size_t(idx)] = 1;
                letters[i] = old;
            } else
                rest.push_back(i);
        }
        std::vector<TPt> label(subs.size());
        for (size_t i : rest)
            label[i] = PolygonLabelPoint(doc.RingCoords(static_cast<TPolyEnt*>(subs[i]), 0));
        // Letters are given out by label point, from the largest Y down and within equal Y by
        // growing X. Heights within 1e-6 count as equal, so rounding noise does not decide the
        // order.
        std::stable_sort(rest.begin(), rest.end(), [&label](size_t a, size_t b) {
            if (std::fabs(label[a].Y - label[b].Y) > 1e-6) return label[a].Y > label[b].Y;
            return label[a].X < label[b].X;
        });
        // The lowest free letter is taken. The search ends inside the array because there are as
        // many places as subparcels.
        for (size_t i : rest) {
            int32_t idx = 0;
            while (taken[size_t(idx)]) ++idx;
            taken[size_t(idx)] = 1;
            letters[i] = SubparcelLetter(idx);
        }
    }
    for (size_t i = 0; i < subs.size(); ++i) {
        if (TrimmedFieldValue(doc, subs[i], "ALATORES") == letters[i]) continue;
        doc.SetFieldValue(subs[i], "ALATORES", letters[i]);
        const TTableDef* t = doc.TableOf(subs[i]);
        // The caption repeats the letter, so it is rewritten with it in tables that have such a
        // field.
        if (t && t->FieldByName("FELIRAT")) doc.SetFieldValue(subs[i], "FELIRAT", letters[i]);
        changed.push_back(subs[i]->Id);
    }
}
