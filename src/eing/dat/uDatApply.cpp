// Applying a DAT take-over plan: the order of the steps, the rules they share and the two summary
// texts. The steps of the parcels live in uDatApplyParcels, those of the other objects in
// uDatApplyObjects.
#include "eing/dat/uDatApply.h"

#include "eing/dat/uDatApplyRun.h"
#include "eing/dat/uDatPlan.h"
#include "model/uChangeArea.h"
#include "model/uChangeState.h"
#include "model/uPointLookup.h"
#include "model/uTemplateText.h"
#include "model/uText.h"

#include <fmt/format.h>

#include <algorithm>

// Carries out a finished take-over plan on the working map. ApplyDatChange builds a run object for
// one call, and Run takes it through the steps in a fixed order. The steps pass results on through
// its members: ids of the made parcels by plan index, the last id from before the run, points that
// may have become unused, and the counts. The helpers below hold what several steps need, such as
// reshaping, inherited fields and counting by layer. The two summary functions only turn a plan or
// the counts into text; the layer classes, where a negative layer matches nothing and ends as
// accessory, serve the plan's text.
TDatObjClass DatObjClassOf(const TDatChangePlan& plan, int32_t layer) {
    const auto is = [layer](int32_t l) { return l >= 0 && l == layer; };
    if (is(plan.EoiLayer)) return dcEoi;
    if (is(plan.FenceAreaLayer) || is(plan.FenceLineLayer)) return dcFence;
    if (is(plan.TerrainAreaLayer) || is(plan.TerrainLineLayer) || is(plan.TerrainPointLayer))
        return dcTerrain;
    if (is(plan.BuildingLayer)) return dcBuilding;
    return dcAccessory;
}

TDatApplyRun::TDatApplyRun(TDatApplyCounts& counts, TMapDoc& map, const TMapDoc& dat,
                           const TDatChangePlan& plan)
    : Counts(counts), Map(map), Dat(dat), Plan(plan), Tol(plan.Options.Tolerance) {}

// Defined here, where TPointLookup is a complete type: destroying the DatLookup pointer needs
// that.
TDatApplyRun::~TDatApplyRun() = default;

void TDatApplyRun::Run() {
    // Reset before the test of Ok, so a refused plan leaves zeros and not the numbers of an
    // earlier take-over.
    Counts = {};
    if (!Plan.Ok) return;
    EoiType = Plan.ChangeType == "epitmeny-eoi";
    // Taken before a step adds objects. Later steps tell old from new by it: with NextId 501 it is
    // 500, so ClearRefsToRemoved looks at ids up to 500 and RefillAccessoryRefs at those above.
    LastOldId = Map.NextId - 1;
    // Both arrays run parallel to the plan's lists, so an index that is valid for Plan.Parcels is
    // valid for ParcelObj too. 0 stands for no object yet.
    ParcelObj.assign(Plan.Parcels.size(), 0);
    SubObj.assign(Plan.Subs.size(), 0);

    // The renumbering is worked out from Removed, so the collecting comes first. It is only
    // planned here; ApplyFieldChanges writes it after the parcels, the subparcels and the
    // deletions are done.
    CollectRemoved();
    Renumber = PlanChildRenumbering(Map, Plan, Removed);
    FindRenewed();
    {
        // The lookup only reads the DAT map; it registers with the document to hear of removals,
        // which never come from here.
        DatLookup = std::make_unique<TPointLookup>(const_cast<TMapDoc&>(Dat));
        // Lives to the end of this block, so it covers all the steps up to the deleting of points,
        // but not WriteBuildingLegalAreas.
        TPointNoIndexScope numbers(Map);
        CreateNewPoints();
        ApplyParcels();
        RemoveCeasingParcels();
        for (int32_t layer : {Plan.SubparcelLayer, Plan.QualityLayer})
            if (layer >= 0) ApplySubs(layer);
        DeleteBuildings();
        DeleteAddresses();
        RepointParcelRefs();
        RepointFrszRefs();
        Counts.Renumbered = ApplyFieldChanges(Map, Renumber);
        RenewObjectsAsNew(Map, Renew);
        // The building layer goes first, the other layers second, so the objects of the second
        // pass are added to a map that already has the new buildings.
        CreateBuildings(true);
        CreateBuildings(false);
        ReshapeBuildings();
        ClearRefsToRemoved();
        RefillAccessoryRefs();
        BuildingsInsideEoi();
        ApplyAddresses();
        CreateTexts();
        InsertIntoNeighbours();
        WriteParcelLegalAreas();
        WriteSubLegalAreas();
        // Stays behind every step that creates or reshapes: a point given up by an old shape may
        // be a vertex of a new one, and only now is it known which are left over. It still asks
        // DatLookup, so the reset has to follow it.
        DeleteUnusedPoints();
        DatLookup.reset();
    }
    Counts.PointsNew = NewPoints;
    // Needs the final shapes, and the list of buildings whose legal area BuildingsInsideEoi took
    // over from an EÖI, which it leaves alone.
    WriteBuildingLegalAreas();
    if (!Plan.ChangeType.empty() && Plan.ChangeType != GetChangeType(Map))
        Map.SetMapData("changeType", Plan.ChangeType);
    Map.SetModified(true);
}

// ---- rules shared by the steps

void TDatApplyRun::SetIfDiffers(TMapObject* obj, const std::string& field, const std::string& value) {
    // An empty value means there is nothing to write, so this cannot clear a field; a step that
    // wants it empty calls SetFieldValue itself, as ApplyAddresses does. A table without the field
    // is passed over silently, which lets callers use one list of fields for different layers.
    if (!obj || value.empty()) return;
    const TTableDef* table = Map.TableOf(obj);
    if (!table || !table->FieldByName(field)) return;
    if (Map.GetFieldValue(obj, field) != value) Map.SetFieldValue(obj, field, value);
}

// For a point object about to be removed while lines or areas still use it as a vertex: puts a
// vertex point at the same place and hands the users over to it. It must run before RemoveObject.
// Null is accepted, since DeleteBuildings passes the result of a cast that fails for polygons.
void TDatApplyRun::PutAuxVertex(TMapPoint* point) {
    if (!point || !Map.IsPointUsed(point->Id)) return;
    int32_t layer = Map.DefaultVertexLayer();
    // The substitute must not land on the layer of the ceasing object, or it would be one more
    // object of that kind. With point layer 4 and default vertex layer 4 the parcel vertex layer
    // is tried, say 7; if that is 4 or unset as well, nothing is made.
    if (layer < 0 || layer == point->Layer) layer = Plan.ParcelVertexLayer;
    if (layer < 0 || layer == point->Layer) return;
    auto aux = std::make_unique<TMapPoint>();
    aux->X = point->X;
    aux->Y = point->Y;
    aux->Z = point->Z;
    aux->HasZ = point->HasZ;
    aux->Layer = layer;
    Map.ApplyLayerDefaults(aux.get());
    TMapObject* added = Map.AddObject(std::move(aux));
    Map.AfterObjectChanged(added, false);
    const int32_t from = point->Id, to = added->Id;
    for (const auto& owned : Map.Objects) {
        TMapObject* o = owned.get();
        bool used = false;
        if (auto* poly = dynamic_cast<TPolyEnt*>(o); poly && poly->HasPoint(from)) {
            poly->ReplacePoint(from, to);
            used = true;
        } else if (auto* arc = dynamic_cast<TArcEnt*>(o); arc && arc->HasPoint(from)) {
            arc->ReplacePoint(from, to);
            used = true;
        } else if (auto* tin = dynamic_cast<TTinEnt*>(o); tin && tin->HasPoint(from)) {
            tin->ReplacePoint(from, to);
            used = true;
        }
        // Reported although the coordinates are the same, because the object now refers to another
        // point.
        if (used) Map.ObjectGeometryChanged(o);
    }
    ++Counts.AuxVertices;
}

// Gives a polygon that is not in the map and only serves as the pattern for ClonePolygonWithPiece:
// it carries the layer, its defaults and the level fields, but no rings. The caller owns it and
// may drop it after the cloning.
std::unique_ptr<TPolyEnt> TDatApplyRun::ModelPolygon(int32_t layer) {
    std::unique_ptr<TMapObject> made = CreateByKind(okPolygon);
    std::unique_ptr<TPolyEnt> model(static_cast<TPolyEnt*>(made.release()));
    model->Layer = layer;
    Map.ApplyLayerDefaults(model.get());
    InheritLevelFields(model.get());
    return model;
}

// Copies the two fields from the first other object of the same layer and kind, and only into
// fields that are still empty. Only that first object is asked: if its field is empty, nothing is
// inherited. Called before obj is added to the map, so the value goes straight into its
// attributes.
void TDatApplyRun::InheritLevelFields(TMapObject* obj) {
    const TMapObject* supplier = nullptr;
    for (const auto& owned : Map.Objects)
        if (owned.get() != obj && owned->Layer == obj->Layer && owned->GetKind() == obj->GetKind()) {
            supplier = owned.get();
            break;
        }
    if (!supplier) return;
    const TTableDef* table = Map.TableOf(obj);
    if (!table) return;
    for (const char* field : {"SZINT", "IRANY"}) {
        const std::string value = Map.GetFieldValue(supplier, field);
        if (!value.empty() && table->FieldByName(field) && Map.GetFieldValue(obj, field).empty())
            obj->SetAttrValue(field, value);
    }
}

// Evaluates again the table's automatic rules that build on a GEOBJ_ID, but only for fields that
// are empty now. A filled field is left as it is, so an outdated reference has to be cleared
// first, as ClearRefsToRemoved does.
void TDatApplyRun::RefillRefFields(TMapObject* obj) {
    const TTableDef* table = obj ? Map.TableOf(obj) : nullptr;
    if (!table) return;
    for (const auto& rule : table->Autos) {
        if (rule->when == awRef || !HasGeobjIdPlaceholder(rule->value)) continue;
        if (!Map.GetFieldValue(obj, rule->field).empty()) continue;
        std::string value;
        Map.EvalFieldExpr(value, obj, rule->value, rule->field);
        if (!value.empty()) Map.SetFieldValue(obj, rule->field, value);
    }
}

// Notes the vertices of a shape for DeleteUnusedPoints. The set filters repeats and the list keeps
// the order of first sight: rings 5, 6, 7 and 6, 7, 8 give 5, 6, 7, 8. Being noted does not mean
// being deleted; use is tested at the end.
void TDatApplyRun::AddCandidates(const TMapObject* obj) {
    const auto* poly = dynamic_cast<const TPolyEnt*>(obj);
    if (!poly) return;
    for (const TIdArray& ring : poly->Rings)
        for (int32_t id : ring)
            if (CandidateSet.insert(id).second) Candidates.push_back(id);
}

// Takes over only the rings of the clone, so the object keeps its id and its fields. When no clone
// can be made the object stays as it was and the result is false.
bool TDatApplyRun::Reshape(TPolyEnt* obj, const TDivPiece& piece) {
    std::unique_ptr<TPolyEnt> copy = ClonePolygonWithPiece(Map, obj, piece, Tol, NewPoints);
    if (!copy) return false;
    // Has to come before the rings are replaced, as it reads the old vertices from them.
    AddCandidates(obj);
    obj->Rings = std::move(copy->Rings);
    Map.ObjectGeometryChanged(obj);
    return true;
}

bool TDatApplyRun::KeepsOldParcel(const TDatParcel& parcel, const TDatOld& old) const {
    return ParcelKeepsIdentity(parcel) && parcel.OldId == old.Id;
}

// Gives an empty string when the index is out of range, the parcel does not keep its identity or
// its object is not in the map, so callers need no tests of their own.
std::string TDatApplyRun::KeptGeobjId(int32_t parcelIndex) const {
    const TDatParcel* parcel = ParcelAt(parcelIndex);
    if (!parcel || !ParcelKeepsIdentity(*parcel)) return {};
    const TMapObject* obj = Map.FindById(ParcelObj[static_cast<size_t>(parcelIndex)]);
    return obj ? Trim(Map.GetFieldValue(obj, "GEOBJ_ID")) : std::string();
}

// Null for an index out of range, negative ones included, so an index from the plan can be passed
// in untested.
const TDatParcel* TDatApplyRun::ParcelAt(int32_t index) const {
    return index >= 0 && static_cast<size_t>(index) < Plan.Parcels.size()
               ? &Plan.Parcels[static_cast<size_t>(index)]
               : nullptr;
}

const TDatOld* TDatApplyRun::OldAt(int32_t index) const {
    return index >= 0 && static_cast<size_t>(index) < Plan.Olds.size()
               ? &Plan.Olds[static_cast<size_t>(index)]
               : nullptr;
}

// The test against 0 matters: an unset plan layer is negative, and without it an object of layer
// -1 would match an unset fence layer of -1.
bool TDatApplyRun::IsFenceLayer(int32_t layer) const {
    return layer >= 0 && (layer == Plan.FenceAreaLayer || layer == Plan.FenceLineLayer);
}

bool TDatApplyRun::IsTerrainLayer(int32_t layer) const {
    return layer >= 0 && (layer == Plan.TerrainAreaLayer || layer == Plan.TerrainLineLayer ||
                          layer == Plan.TerrainPointLayer);
}

// A layer that fits no other class counts as an accessory. The point objects of CreateBuildings do
// not come through here; they are counted as terrain directly.
void TDatApplyRun::CountNew(int32_t layer) {
    if (layer >= 0 && layer == Plan.BuildingLayer)
        ++Counts.BuildingsNew;
    else if (layer >= 0 && layer == Plan.EoiLayer)
        ++Counts.EoiNew;
    else if (IsFenceLayer(layer))
        ++Counts.FencesNew;
    else if (IsTerrainLayer(layer))
        ++Counts.TerrainNew;
    else
        ++Counts.AccessoriesNew;
}

// Takes the layer and not the object, because it is called after the removal.
void TDatApplyRun::CountCeased(int32_t layer) {
    if (layer >= 0 && layer == Plan.BuildingLayer)
        ++Counts.BuildingsCeased;
    else if (layer >= 0 && layer == Plan.EoiLayer)
        ++Counts.EoiCeased;
    else if (IsFenceLayer(layer))
        ++Counts.FencesCeased;
    else if (IsTerrainLayer(layer))
        ++Counts.TerrainCeased;
    else
        ++Counts.AccessoriesCeased;
}

// ---- entry points

void ApplyDatChange(TDatApplyCounts& counts, TMapDoc& map, const TMapDoc& datMap,
                    const TDatChangePlan& plan) {
    TDatApplyRun run(counts, map, datMap, plan);
    run.Run();
}

namespace {

// Each line only when its numbers add up to more than 0.
void AddLine(std::vector<std::string>& lines, const std::string& text,
             std::initializer_list<int32_t> numbers) {
    // Summed in 64 bits: two counts of 2000000000 would overflow an int32_t.
    int64_t sum = 0;
    for (int32_t n : numbers) sum += n;
    if (sum > 0) lines.push_back(text);
}

std::string Join(const std::vector<std::string>& lines, std::string_view separator) {
    std::string s;
    for (const std::string& line : lines) {
        if (!s.empty()) s += separator;
        s += line;
    }
    return s;
}

} // namespace

// Counts the entries of the plan without looking at the map, so the result text can show smaller
// numbers when entries were passed over.
std::string DatPlanSummaryText(const TDatChangePlan& plan) {
    int32_t parcelsNew = 0, parcelsModified = 0, parcelsCeasing = 0;
    for (const TDatParcel& p : plan.Parcels) {
        // A renewed parcel is counted as new here; its old one shows among the ceasing parcels if
        // it is marked so below.
        if (p.Op == dpNew || p.Op == dpRenew) ++parcelsNew;
        if (p.Op == dpModify) ++parcelsModified;
    }
    for (const TDatOld& o : plan.Olds)
        if (o.Ceases) ++parcelsCeasing;
    // By class: new, modified, deleted. Fences, terrain and accessories count a reshape as new.
    int32_t by[5][3] = {};
    for (const TDatBuilding& b : plan.Buildings) {
        if (b.Keep) continue;
        const TDatObjClass c = DatObjClassOf(plan, b.Layer);
        const bool apart = c == dcEoi || c == dcBuilding;
        // Picks the column: 2 for a deletion, 1 for a modification of a building or an EÖI, 0 for
        // the rest. A reshaped fence thus adds to by[dcFence][0]. The class is the row, so its
        // values must stay below 5.
        const int32_t op = b.Op == dbDelete ? 2 : apart && b.Op == dbModify ? 1 : 0;
        ++by[c][op];
    }
    int32_t addresses[3] = {};
    // The operation itself is the index, so the order new, modify, delete from 0 to 2 is relied on
    // here and by the text below, which prints index 1 as moved.
    for (const TDatAddress& a : plan.Addresses)
        if (a.Op >= dbNew && a.Op <= dbDelete) ++addresses[a.Op];
    const auto n = [](size_t v) { return static_cast<int32_t>(v); };
    const int32_t subsNew = n(plan.Subs.size()), subsCeasing = n(plan.SubsToDelete.size());
    const int32_t texts = n(plan.Texts.size()), points = n(plan.NewPoints.size());
    const auto* b = by[dcBuilding];
    const auto* e = by[dcEoi];
    const auto* f = by[dcFence];
    const auto* t = by[dcTerrain];
    const auto* a = by[dcAccessory];

    std::vector<std::string> lines;
    AddLine(lines,
            fmt::format("földrészlet: {} új, {} módosul, {} megszűnik", parcelsNew, parcelsModified,
                        parcelsCeasing),
            {parcelsNew, parcelsModified, parcelsCeasing});
    AddLine(lines, fmt::format("alrészlet, minőségi osztály: {} új, {} megszűnik", subsNew, subsCeasing),
            {subsNew, subsCeasing});
    AddLine(lines, fmt::format("épület: {} új, {} módosul, {} megszűnik", b[0], b[1], b[2]),
            {b[0], b[1], b[2]});
    AddLine(lines, fmt::format("épülettartozék: {} új, {} megszűnik", a[0], a[2]), {a[0], a[2]});
    AddLine(lines, fmt::format("kerítés, támfal: {} új, {} megszűnik", f[0], f[2]), {f[0], f[2]});
    AddLine(lines, fmt::format("tereptárgy: {} új, {} megszűnik", t[0], t[2]), {t[0], t[2]});
    AddLine(lines, fmt::format("EÖI: {} új, {} módosul, {} megszűnik", e[0], e[1], e[2]), {e[0], e[1], e[2]});
    AddLine(lines,
            fmt::format("címkoordináta: {} új, {} áthelyezve, {} megszűnik", addresses[0], addresses[1],
                        addresses[2]),
            {addresses[0], addresses[1], addresses[2]});
    AddLine(lines, fmt::format("felirat (házszám, minőségi osztály): {} új", texts), {texts});
    AddLine(lines, fmt::format("új pont: {}", points), {points});
    return Join(lines, "; ");
}

std::string DatApplySummaryText(const TDatApplyCounts& c) {
    std::vector<std::string> lines;
    AddLine(lines,
            fmt::format("Földrészlet: {} új, {} módosult, {} megszűnt.", c.ParcelsNew, c.ParcelsModified,
                        c.ParcelsCeased),
            {c.ParcelsNew, c.ParcelsModified, c.ParcelsCeased});
    AddLine(lines, fmt::format("Alrészlet, minőségi osztály: {} új, {} megszűnt.", c.SubsNew, c.SubsCeased),
            {c.SubsNew, c.SubsCeased});
    AddLine(lines,
            fmt::format("Épület: {} új, {} módosult, {} megszűnt.", c.BuildingsNew, c.BuildingsModified,
                        c.BuildingsCeased),
            {c.BuildingsNew, c.BuildingsModified, c.BuildingsCeased});
    AddLine(lines, fmt::format("Épülettartozék: {} új, {} megszűnt.", c.AccessoriesNew, c.AccessoriesCeased),
            {c.AccessoriesNew, c.AccessoriesCeased});
    AddLine(lines, fmt::format("Kerítés, támfal: {} új, {} megszűnt.", c.FencesNew, c.FencesCeased),
            {c.FencesNew, c.FencesCeased});
    AddLine(lines, fmt::format("Tereptárgy: {} új, {} megszűnt.", c.TerrainNew, c.TerrainCeased),
            {c.TerrainNew, c.TerrainCeased});
    AddLine(lines,
            fmt::format("Töréspontként is használt megszűnő pontszerű objektum helyén segéd töréspont: {}.",
                        c.AuxVertices),
            {c.AuxVertices});
    AddLine(lines, fmt::format("EÖI: {} új, {} módosult, {} megszűnt.", c.EoiNew, c.EoiModified, c.EoiCeased),
            {c.EoiNew, c.EoiModified, c.EoiCeased});
    AddLine(lines, fmt::format("EÖI-n belüli épület jogi területe kitöltve: {}.", c.EoiBuildingLegal),
            {c.EoiBuildingLegal});
    AddLine(lines,
            fmt::format("Címkoordináta: {} új, {} áthelyezve, {} megszűnt.", c.AddressesNew, c.AddressesMoved,
                        c.AddressesCeased),
            {c.AddressesNew, c.AddressesMoved, c.AddressesCeased});
    AddLine(lines, fmt::format("Felirat (házszám, minőségi osztály): {} új.", c.TextsNew), {c.TextsNew});
    // Added even when both numbers are 0, so this text is not empty after a take-over without
    // effect, unlike that of the plan.
    lines.push_back(fmt::format("Pont: {} új, {} törölt.", c.PointsNew, c.PointsDeleted));
    AddLine(lines, fmt::format("Átszámozott objektum: {}.", c.Renumbered), {c.Renumbered});
    return Join(lines, "\r\n");
}
