/*
 * Hands the changes of a working map back to the source files they belong to. TGmlDistributor
 * collects the candidates once; for one source, DistributeChanges imports it into a fresh map and
 * lets a TDistribution run BuildIndex, Place and Apply in that order. Place records its decisions
 * in In, position by position with Dist.Cands, and Apply acts on them. Placed and Crosses are
 * written back to the shared candidates, so the queries for unplaced objects give the full picture
 * after the last source. DistributeToFile adds the checks and the export.
 */
#include "eing/uGmlDistribute.h"

#include "checks/uCheckEngine.h"
#include "construct/uLegalArea.h"
#include "exchange/gml/uGmlExport.h"
#include "exchange/gml/uGmlImport.h"
#include "exchange/gml/uGmlPackage.h"
#include "model/uChangeArea.h"
#include "model/uClock.h"
#include "model/uFiles.h"
#include "model/uText.h"

#include <algorithm>
#include <fmt/format.h>
#include <unordered_map>
#include <unordered_set>

namespace {

// A target point this close to a working vertex is taken as that vertex, and no other point is
// brought over for it.
constexpr double SamePointTol = 0.0001;

// Decides for the working map and the baseline alike what can be handed back: the layer must be
// exported as "eing" and the object must have a table. An object with a VR_KEY value stays out.
bool IsDistributable(const TMapDoc& doc, const TMapObject* obj) {
    const TLayerDef* layer = doc.LayerOf(obj);
    if (!layer || layer->export_ != "eing" || !doc.TableOf(obj)) return false;
    if (dynamic_cast<const TArcEnt*>(obj)) return false;
    switch (obj->GetKind()) {
    case okRaster:
    case okTin:
    case okContour:
        return false;
    default:
        return obj->GetAttrValue("VR_KEY").empty();
    }
}

// The separator keeps the two parts apart: without it table "A" with id "B1" and table "AB" with
// id "1" would give the same key. An empty key means the object cannot be matched, and the index
// lookups treat it as not found.
std::string ObjectKey(const TMapDoc& doc, const TMapObject* obj) {
    const TTableDef* table = doc.TableOf(obj);
    if (!table) return {};
    const std::string id = Trim(doc.GetFieldValue(obj, "GEOBJ_ID"));
    if (id.empty()) return {};
    return UpperAscii(table->id) + '\x01' + id;
}

bool AnchorInside(const TMapDoc& doc, const TMapObject* obj, const TScopeArea& area) {
    TPt p;
    return doc.ObjectAnchor(obj, p) && area.Contains(p);
}

// An empty vertex list passes, as all_of is true for it; GoesIn therefore also asks for an anchor
// inside the area.
bool WhollyInside(const TMapDoc& doc, const TMapObject* obj, const TScopeArea& area) {
    const TPtArray pts = ObjectVertexCoords(doc, obj);
    return std::all_of(pts.begin(), pts.end(), [&](TPt p) { return area.Contains(p); });
}

// Takes over the working point's place, number, code, description and attributes.
void TakePointData(TMapDoc& doc, TMapPoint* dst, const TMapPoint* src) {
    // Written in place instead of replacing the point, so its Id stays and shapes that refer to it
    // by id follow the move.
    dst->X = src->X;
    dst->Y = src->Y;
    dst->No = src->No;
    dst->Code = src->Code;
    dst->Desc = src->Desc;
    dst->Attrs = src->Attrs;
    doc.ObjectGeometryChanged(dst);
}

// One source's run over the candidates.
class TDistribution {
public:
    TDistribution(TGmlDistributor& dist, TMapDoc& target, TDistFileResult& result)
        : Dist(dist), Work(dist.Work), Target(target), Result(result) {
        // Lets BringOverPoints get from a working point to its candidate. Positions are stored, so
        // Cands must not be reordered during a run.
        for (size_t i = 0; i < dist.Cands.size(); ++i) CandOf[dist.Cands[i].Obj] = i;
    }

    void BuildIndex();
    // Marks the candidates that go into this source; false when it has no change area.
    bool Place();
    void Apply();

private:
    bool GoesIn(TCand& c, const TScopeArea& area) const;
    void BringOverPoints(const TMapObject* obj);
    void CopyIn(const TMapObject* obj);
    TMapPoint* IndexedPoint(const std::string& key) const;
    TMapObject* TakeFromIndex(const std::string& key);

    TGmlDistributor& Dist;
    TMapDoc& Work;
    TMapDoc& Target;
    TDistFileResult& Result;
    // Target objects by ObjectKey. An entry is taken out before its object is removed, so no
    // dangling pointer is left here.
    std::unordered_map<std::string, TMapObject*> Index;
    std::unordered_map<const TMapObject*, size_t> CandOf;
    // Empty until Place succeeds; Apply indexes it without a check and so must not run after Place
    // has answered false.
    std::vector<bool> In;
};

void TDistribution::BuildIndex() {
    const std::vector<std::string> ids = ParseGeobjIdList(Target.Meta.Value("gmlGeobjIds"));
    const std::unordered_set<std::string> listed(ids.begin(), ids.end());
    for (const auto& o : Target.Objects) {
        const std::string key = ObjectKey(Target, o.get());
        // If two target objects share a key, the later one stays in the index.
        if (!key.empty()) Index[key] = o.get();
        // From here on only the polygons listed in the source's metadata count; their parcel
        // numbers are joined into a text such as "12, 13/1".
        if (!dynamic_cast<const TPolyEnt*>(o.get())) continue;
        if (!listed.contains(UpperAscii(Trim(Target.GetFieldValue(o.get(), "GEOBJ_ID"))))) continue;
        const std::string hrsz = Trim(Target.GetFieldValue(o.get(), "HRSZ"));
        if (hrsz.empty()) continue;
        if (!Result.ParcelHrsz.empty()) Result.ParcelHrsz += ", ";
        Result.ParcelHrsz += hrsz;
    }
}

bool TDistribution::GoesIn(TCand& c, const TScopeArea& area) const {
    bool placed = false;
    bool whole = false;
    // A deletion is judged by its baseline anchor alone, so placed and whole are equal and Crosses
    // is not set for it.
    if (c.Kind == dkDeleted) {
        placed = whole = AnchorInside(*Dist.States->Baseline, c.Obj, area);
    } else if (c.Kind == dkNew) {
        placed = AnchorInside(Work, c.Obj, area);
        whole = placed && WhollyInside(Work, c.Obj, area);
    } else {
        const TMapDoc& base = *Dist.States->Baseline;
        const bool anchorNow = AnchorInside(Work, c.Obj, area);
        // The old position counts too, so a source notices an object that has moved out of its
        // area.
        placed = anchorNow || (c.Base && AnchorInside(base, c.Base, area));
        // With changed geometry both the old and the new shape must fit. An object moved from area
        // A to a separate area B touches both, fits neither, and is marked as crossing. If just
        // the data changed, the anchor is enough, even when the outline reaches beyond the area.
        if (!c.Base || GeometrySignature(Work, c.Obj) != GeometrySignature(base, c.Base))
            whole = WhollyInside(Work, c.Obj, area) && (!c.Base || WhollyInside(base, c.Base, area));
        else
            whole = anchorNow;
    }
    if (!placed) return false;
    if (!whole) c.Crosses = true;
    return whole;
}

// Settles the decisions for the whole list before Apply alters the target, from whose own polygons
// the area is built.
bool TDistribution::Place() {
    const TScopeArea area(&Target, &Target, "*", Dist.Tolerance);
    if (area.Count() == 0) return false;
    In.assign(Dist.Cands.size(), false);
    for (size_t i = 0; i < Dist.Cands.size(); ++i) In[i] = GoesIn(Dist.Cands[i], area);
    return true;
}

TMapPoint* TDistribution::IndexedPoint(const std::string& key) const {
    const auto it = key.empty() ? Index.end() : Index.find(key);
    return it == Index.end() ? nullptr : dynamic_cast<TMapPoint*>(it->second);
}

// The entry is used up, so a second candidate with the same key is counted as missing instead of
// reaching a removed object.
TMapObject* TDistribution::TakeFromIndex(const std::string& key) {
    const auto it = key.empty() ? Index.end() : Index.find(key);
    if (it == Index.end()) return nullptr;
    TMapObject* obj = it->second;
    Index.erase(it);
    return obj;
}

// Prepares the vertices of an object before it is copied. A vertex already at its place needs
// nothing; a point known to the source by key but lying elsewhere is moved there.
void TDistribution::BringOverPoints(const TMapObject* obj) {
    for (int32_t id : Work.ObjectPointIds(obj)) {
        const TMapPoint* wp = Work.FindPointById(id);
        if (!wp || Target.NearestPoint({wp->X, wp->Y}, SamePointTol, 0)) continue;
        const std::string key = ObjectKey(Work, wp);
        if (key.empty()) continue; // the object copy creates it
        if (TMapPoint* tp = IndexedPoint(key)) {
            TakePointData(Target, tp, wp);
            // The moved point may be a candidate itself. It is counted as placed here, as its own
            // anchor test may have kept it out.
            if (const auto it = CandOf.find(wp); it != CandOf.end()) ++Dist.Cands[it->second].Placed;
            ++Result.ModifiedCount;
        } else if (TMapObject* copy = Target.CopyObjectFrom(Work, wp, {0, 0}, true, nullptr)) {
            // The source has no object with this id, so the point goes in without one, as a new
            // point.
            Target.SetFieldValue(copy, "GEOBJ_ID", "");
        }
    }
}

void TDistribution::CopyIn(const TMapObject* obj) {
    TMapObject* copy = Target.CopyObjectFrom(Work, obj, {0, 0}, true, nullptr);
    if (!copy || !HasLegalAreaField(Target, copy)) return;
    const std::string area = Work.GetFieldValue(obj, "JOGI_TERULET");
    // The working map's legal area is put on the copy whatever the copying left there. A filled
    // value is protected, and an empty one loses the protection mark.
    Target.SetFieldValue(copy, "JOGI_TERULET", area);
    if (!area.empty())
        Target.ProtectLegalArea(copy);
    else
        copy->SetAttrValue("JOGI_VEDETT", "");
}

// The order of the passes matters. Modified points move first, so later copies find their vertices
// in the new place. Deletions follow, then modified objects are replaced, and new ones come last.
void TDistribution::Apply() {
    const TMapDoc& base = *Dist.States->Baseline;
    for (size_t i = 0; i < Dist.Cands.size(); ++i) {
        TCand& c = Dist.Cands[i];
        if (!In[i] || c.Kind != dkModified || !dynamic_cast<const TMapPoint*>(c.Obj)) continue;
        if (TMapPoint* tp = IndexedPoint(ObjectKey(Work, c.Obj))) {
            TakePointData(Target, tp, static_cast<const TMapPoint*>(c.Obj));
            ++c.Placed;
            ++Result.ModifiedCount;
        } else {
            ++Result.MissingCount;
        }
    }
    // Deleted points wait until the end, because objects not yet replaced may still use them.
    // RemovePointsIfUnused then gets the whole list.
    TIdArray deletedPoints;
    for (size_t i = 0; i < Dist.Cands.size(); ++i) {
        TCand& c = Dist.Cands[i];
        if (!In[i] || c.Kind != dkDeleted) continue;
        TMapObject* there = TakeFromIndex(ObjectKey(base, c.Obj));
        if (!there) {
            ++Result.MissingCount;
            continue;
        }
        ++c.Placed;
        if (dynamic_cast<const TMapPoint*>(there)) {
            deletedPoints.push_back(there->Id);
        } else {
            Target.RemoveObject(there);
            ++Result.DeletedCount;
        }
    }
    const auto pointCount = [this] {
        return std::count_if(Target.Objects.begin(), Target.Objects.end(), [](const auto& o) {
            return dynamic_cast<const TMapPoint*>(o.get()) != nullptr;
        });
    };
    const auto pointsBefore = pointCount();
    for (size_t i = 0; i < Dist.Cands.size(); ++i) {
        TCand& c = Dist.Cands[i];
        if (!In[i] || c.Kind != dkModified || dynamic_cast<const TMapPoint*>(c.Obj)) continue;
        TMapObject* there = TakeFromIndex(ObjectKey(Work, c.Obj));
        if (!there) {
            ++Result.MissingCount;
            continue;
        }
        // The old version goes before the vertices are brought over and the new version is copied,
        // so the target does not hold both.
        Target.RemoveObject(there);
        BringOverPoints(c.Obj);
        CopyIn(c.Obj);
        ++c.Placed;
        ++Result.ModifiedCount;
    }
    int32_t newPoints = 0;
    for (size_t i = 0; i < Dist.Cands.size(); ++i) {
        TCand& c = Dist.Cands[i];
        if (!In[i] || c.Kind != dkNew) continue;
        BringOverPoints(c.Obj);
        CopyIn(c.Obj);
        ++c.Placed;
        ++Result.NewCount;
        if (dynamic_cast<const TMapPoint*>(c.Obj)) ++newPoints;
    }
    // Points that are new objects themselves are already in NewCount and are subtracted: 10 points
    // before, 15 after and 2 new point objects leave 3 vertex points. The count has to precede the
    // removal of deleted points below, which would lower it.
    Result.NewPointCount = std::max<int32_t>(0, int32_t(pointCount() - pointsBefore) - newPoints);
    Result.DeletedCount += Target.RemovePointsIfUnused(deletedPoints);
    if (Result.MissingCount > 0)
        Result.Note =
            fmt::format("{} módosított / törölt objektum nincs az eredeti állományban", Result.MissingCount);
}

} // namespace

TGmlDistributor::TGmlDistributor(TMapDoc& work, bool onlySelected)
    : Work(work), States(std::make_unique<TChangeStates>(&work)) {
    // Vertex points of distributable objects, whether selected or not. A new point among them is
    // no candidate of its own, since it travels with its object.
    std::unordered_set<int32_t> usedPoints;
    for (const auto& o : work.Objects)
        if (!dynamic_cast<const TMapPoint*>(o.get()) && IsDistributable(work, o.get()))
            for (int32_t id : work.ObjectPointIds(o.get())) usedPoints.insert(id);
    for (const auto& o : work.Objects) {
        if ((onlySelected && !o->Selected) || !IsDistributable(work, o.get())) continue;
        switch (States->LookupState(o.get())) {
        case osNew:
            if (!dynamic_cast<const TMapPoint*>(o.get()) || !usedPoints.contains(o->Id))
                Cands.push_back({dkNew, o.get(), nullptr});
            break;
        case osModified:
            Cands.push_back({dkModified, o.get(), States->BaselineOf(o.get())});
            break;
        default:
            break;
        }
    }
    // Deleted objects exist only in the baseline and cannot be selected in the working map, so a
    // run on the selection ends here.
    if (onlySelected || !work.HasBaseline() || !States->Baseline) return;
    for (TMapObject* d : States->Deleted)
        if (IsDistributable(*States->Baseline, d)) Cands.push_back({dkDeleted, d, nullptr});
}

int32_t TGmlDistributor::CountOf(int32_t kind) const {
    return int32_t(
        std::count_if(Cands.begin(), Cands.end(), [kind](const TCand& c) { return c.Kind == kind; }));
}

TIdArray TGmlDistributor::UnplacedObjects() const {
    TIdArray ids;
    // A crossing object is listed even if another source took it, since one of the touched sources
    // went without it.
    for (const TCand& c : Cands)
        if (c.Kind != dkDeleted && (c.Placed == 0 || c.Crosses)) ids.push_back(c.Obj->Id);
    return ids;
}

int32_t TGmlDistributor::UnplacedDeletedCount() const {
    return int32_t(std::count_if(Cands.begin(), Cands.end(), [](const TCand& c) {
        return c.Kind == dkDeleted && (c.Placed == 0 || c.Crosses);
    }));
}

bool TGmlDistributor::Crosses(const TMapObject* obj) const {
    for (const TCand& c : Cands)
        if (c.Obj == obj) return c.Crosses;
    return false;
}

std::string ChangeFileName(const std::string& source, const std::string& outDir) {
    const std::string name(BaseNameOf(PackageGmlMemberName(source)));
    if (name.empty() || name == "." || name == "..")
        throw EGmlPackage("a csomag GML-tagjának neve nem ad állománynevet: " + source);
    const size_t dot = name.rfind('.');
    // A leading dot does not start an extension: "a.b.gml" gives the stem "a.b", while ".gml" is
    // kept whole.
    const std::string stem = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
    std::string dir = outDir;
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir + stem + "_valtozas.gml";
}

std::unique_ptr<TMapDoc> DistributeChanges(TGmlDistributor& dist, const std::string& source,
                                           TDistFileResult& result) {
    result = TDistFileResult();
    result.Source = source;
    auto target = std::make_unique<TMapDoc>();
    target->NewFromTemplate(dist.Work.Template.get());
    const TGmlPackage package(source);
    const std::string member(BaseNameOf(package.GmlMemberName()));
    const size_t dot = member.rfind('.');
    target->Name = dot == std::string::npos || dot == 0 ? member : member.substr(0, dot);
    // Stays in force until the function returns, so it covers the import as well as the changes
    // applied afterwards.
    TAutoFillOff autoFillOff(*target);
    TGmlImportResult imported;
    ImportEingGml(imported, *target, package, false);
    // Must stand between import and Apply: the source content becomes the baseline, and what Apply
    // does shows up as change against it.
    target->RecordBaseline();
    target->Meta.SetValue("changeType", GetChangeType(dist.Work));
    TDistribution run(dist, *target, result);
    run.BuildIndex();
    if (!run.Place()) {
        result.Note = "nincs változási terület";
        return target;
    }
    run.Apply();
    return target;
}

void DistributeToFile(TGmlDistributor& dist, TDistFileResult& result, const std::string& source,
                      const std::string& outFile) {
    std::unique_ptr<TMapDoc> target = DistributeChanges(dist, source, result);
    // No file is written without a change. A Note already set, about a missing area or missing
    // objects, is kept as the more precise reason.
    if (result.NewCount == 0 && result.ModifiedCount == 0 && result.DeletedCount == 0) {
        if (result.Note.empty()) result.Note = "nincs rá eső változás";
        return;
    }
    TCheckIssueList issues;
    RunChecksWithEingData(*target, issues);
    const std::string summary = CheckSummaryText(issues, NowLocal());
    bool firstError = true;
    for (const auto& i : issues) {
        if (i->IsDetail) continue;
        if (!i->IsError) {
            ++result.Warnings;
            continue;
        }
        // Errors do not stop the export; they are counted, and the first one replaces the Note.
        ++result.Errors;
        if (firstError) result.Note = i->RuleName + ": " + i->Message;
        firstError = false;
    }
    ExportEingGml(*target, outFile, false, summary);
    // Set after the export, so OutFile stays empty if writing throws.
    result.OutFile = outFile;
}
