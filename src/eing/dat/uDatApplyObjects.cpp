// The take-over steps of buildings, EÖI, accessories, fences, terrain objects, address
// coordinates, texts and unused points.
#include "construct/uLegalArea.h"
#include "eing/dat/uDatApplyRun.h"
#include "eing/dat/uDatPieces.h"
#include "model/uChangeState.h"
#include "model/uLayerAssign.h"
#include "model/uPointCodes.h"
#include "model/uPointLookup.h"
#include "model/uPointMapper.h"
#include "model/uText.h"

#include <unordered_set>

namespace {

// A fence vertex counts as the DAT parcels' when it lies this near one of them (m).
constexpr double FencePointReach = 0.005;

// Tells whether a legal area still has to be filled: empty text and a number equal to 0 count,
// while text that is no integer counts as filled and is kept. The caller trims it first.
bool ReadsAsZero(const std::string& text) {
    int64_t v = 0;
    return text.empty() || (TryStrToInt64(text, v) && v == 0);
}

} // namespace

// Removes what the plan deletes, whatever its layer, and first saves what later steps need: the
// vertices as candidates for deletion, and those of fences also in FencePoints, since
// DeleteUnusedPoints judges them by another rule.
void TDatApplyRun::DeleteBuildings() {
    for (const TDatBuilding& b : Plan.Buildings) {
        if (b.Op != dbDelete || b.Keep) continue;
        TMapObject* obj = Map.FindById(b.MapId);
        if (!obj) continue;
        if (const auto* poly = dynamic_cast<const TPolyEnt*>(obj)) {
            AddCandidates(poly);
            if (IsFenceLayer(obj->Layer))
                for (const TIdArray& ring : poly->Rings) FencePoints.insert(ring.begin(), ring.end());
        }
        // Must precede the removal, so that shapes using this point get their substitute vertex
        // while the point still exists.
        PutAuxVertex(dynamic_cast<TMapPoint*>(obj));
        // Copied because obj must not be read after RemoveObject.
        const int32_t layer = obj->Layer;
        Map.RemoveObject(obj);
        CountCeased(layer);
    }
}

// An id that is gone or is not a point is passed over and not counted.
void TDatApplyRun::DeleteAddresses() {
    for (const TDatAddress& a : Plan.Addresses) {
        if (a.Op != dbDelete) continue;
        auto* point = dynamic_cast<TMapPoint*>(Map.FindById(a.MapId));
        if (!point) continue;
        PutAuxVertex(point);
        Map.RemoveObject(point);
        ++Counts.AddressesCeased;
    }
}

// Builds a line along the outer ring of the piece. Each place reuses a map point within the
// tolerance, moved to the vertex layer, or gets a new point, which NewPoints counts. The line is
// added to the map here, unlike the polygon clones, which the caller adds.
TPolyEnt* TDatApplyRun::PolylineFromPoints(const TDatBuilding& b) {
    TIdArray ids;
    for (TPt at : b.Piece.Outer) {
        int32_t id = 0;
        if (TMapPoint* near = NearestPointNear(Map, at, Tol)) {
            Map.MovePointToVertexLayer(near, b.Layer);
            id = near->Id;
        } else {
            id = CreateVertexPoint(Map, at, b.Layer)->Id;
            ++NewPoints;
        }
        // Two neighbouring places can snap to one point: ids 12, 12, 15 become 12, 15. Only direct
        // repeats are dropped, so a line may still return to its start.
        if (ids.empty() || ids.back() != id) ids.push_back(id);
    }
    // A line that shrank to a single point is not made; the caller gets null and skips the entry.
    if (ids.size() < 2) return nullptr;
    auto line = std::make_unique<TPolyEnt>(okPolyline);
    line->Layer = b.Layer;
    line->Rings.push_back(std::move(ids));
    Map.ApplyLayerDefaults(line.get());
    InheritLevelFields(line.get());
    return static_cast<TPolyEnt*>(Map.AddObject(std::move(line)));
}

// Called after the automatic rules have run, so the plan's values have the last word over what
// those wrote.
void TDatApplyRun::WriteEoiFields(TMapObject* obj, const TDatBuilding& b) {
    SetIfDiffers(obj, "ALATORES", b.Number);
    SetIfDiffers(obj, "FELIRAT", b.Number);
    // A negative DatLegal means the DAT gives no legal area, and it is then rounded from the drawn
    // area. 0 counts as given and is written as 0.
    if (b.DatLegal >= 0)
        SetIfDiffers(obj, "JOGI_TERULET", IntToStr(b.DatLegal));
    else if (dynamic_cast<const TPolyEnt*>(obj))
        SetIfDiffers(obj, "JOGI_TERULET", IntToStr(RoundLegalArea(Map.ObjectArea(obj))));
}

// Runs twice, once for the building layer and once for all the others. The made objects go into
// BuildingResults, lines and polygons into ChangedShapes too, and EÖIs into EoiIds for
// BuildingsInsideEoi.
void TDatApplyRun::CreateBuildings(bool buildingLayer) {
    if (buildingLayer && Plan.BuildingLayer < 0) return;
    for (const TDatBuilding& b : Plan.Buildings) {
        // The comparison with buildingLayer sorts the entries between the two passes: with true
        // only the building layer gets through, with false only other layers. The test for an
        // empty ring also guards the front() calls below.
        if (b.Op != dbNew || b.Keep || (b.Layer == Plan.BuildingLayer) != buildingLayer || b.Layer < 0 ||
            b.Piece.Outer.empty())
            continue;
        TMapObject* obj = nullptr;
        if (b.IsPoint) {
            auto point = std::make_unique<TMapPoint>();
            point->X = b.Piece.Outer.front().X;
            point->Y = b.Piece.Outer.front().Y;
            point->Layer = b.Layer;
            Map.ApplyLayerDefaults(point.get());
            obj = Map.AddObject(std::move(point));
            // Set before AfterObjectChanged, so that what runs there already sees the type.
            SetIfDiffers(obj, "OBJ_FELS", b.ObjFels);
            Map.AfterObjectChanged(obj, false);
            BuildingResults.push_back(obj->Id);
            ++Counts.TerrainNew;
            continue;
        }
        if (b.IsLine) {
            // The line is in the map already: its points had to be found or made first.
            obj = PolylineFromPoints(b);
            if (!obj) continue;
        } else {
            // The pattern is dropped after the cloning; only the copy enters the map. No copy
            // means the entry is skipped and not counted.
            const std::unique_ptr<TPolyEnt> model = ModelPolygon(b.Layer);
            std::unique_ptr<TPolyEnt> copy = ClonePolygonWithPiece(Map, model.get(), b.Piece, Tol, NewPoints);
            if (!copy) continue;
            obj = Map.AddObject(std::move(copy));
        }
        SetIfDiffers(obj, "OBJ_FELS", b.ObjFels);
        Map.AfterObjectChanged(obj, false);
        // Written after AfterObjectChanged, so the plan's description replaces a text put there by
        // then. For an EÖI the number follows and, if not empty, replaces it in turn.
        SetIfDiffers(obj, "FELIRAT", b.Description);
        if (b.Layer == Plan.EoiLayer) {
            WriteEoiFields(obj, b);
            EoiIds.push_back(obj->Id);
        }
        ChangedShapes.push_back(obj->Id);
        BuildingResults.push_back(obj->Id);
        CountNew(b.Layer);
    }
}

// Changes the shape of existing buildings and EÖIs in place, so references to them stay valid. An
// entry whose object is gone, is not a polygon or cannot be reshaped is skipped before it is
// counted.
void TDatApplyRun::ReshapeBuildings() {
    if (Plan.BuildingLayer < 0) return;
    for (const TDatBuilding& b : Plan.Buildings) {
        if (b.Op != dbModify || b.Keep) continue;
        auto* obj = dynamic_cast<TPolyEnt*>(Map.FindById(b.MapId));
        if (!obj || !Reshape(obj, b.Piece)) continue;
        SetIfDiffers(obj, "OBJ_FELS", b.ObjFels);
        // Runs after the new rings are in, so rules that depend on the shape see the new one; the
        // EÖI fields come later so that the plan's values remain.
        Map.RunAutoRules(obj, arRefresh);
        ChangedShapes.push_back(obj->Id);
        BuildingResults.push_back(obj->Id);
        if (obj->Layer == Plan.EoiLayer) {
            WriteEoiFields(obj, b);
            EoiIds.push_back(obj->Id);
            ++Counts.EoiModified;
        } else {
            ++Counts.BuildingsModified;
        }
    }
}

// Collects the referring objects first and changes them in a second loop, so the walk over the map
// is not disturbed by the edits. Only objects from before the run are looked at. A field left
// empty by the clearing is then filled by the rules.
void TDatApplyRun::ClearRefsToRemoved() {
    if (RemovedGeobjIds.empty()) return;
    TMapObjArray referring;
    for (const auto& owned : Map.Objects)
        if (owned->Id <= LastOldId && ObjectRefersToAny(Map, owned.get(), RemovedGeobjIds))
            referring.push_back(owned.get());
    for (TMapObject* obj : referring) {
        RepointRefFields(Map, obj, RemovedGeobjIds, Plan.ParcelTable, {});
        RefillRefFields(obj);
    }
}

// Comes after both passes of CreateBuildings and the clearing, when the objects a new accessory
// can refer to are all in place. Fields that already have a value stay.
void TDatApplyRun::RefillAccessoryRefs() {
    TMapObjArray fresh;
    for (const auto& owned : Map.Objects) {
        const int32_t layer = owned->Layer;
        if (owned->Id > LastOldId && layer >= 0 &&
            (layer == Plan.AccessoryAreaLayer || layer == Plan.AccessoryLineLayer))
            fresh.push_back(owned.get());
    }
    for (TMapObject* obj : fresh) RefillRefFields(obj);
}

// Fills the legal area of buildings that coincide with or lie inside an EÖI made or reshaped in
// this run. A building with a legal area other than 0 is not touched.
void TDatApplyRun::BuildingsInsideEoi() {
    if (EoiIds.empty() || Plan.BuildingLayer < 0) return;
    struct TEoi {
        TBBox Box;
        TDivPiece Piece;
        std::string Legal;
    };
    std::vector<TEoi> eois;
    // The EÖIs are prepared once, before the loop over the buildings. The boxes are widened by the
    // tolerance, so a building that sticks out by less is not lost in the quick box test.
    for (int32_t id : EoiIds)
        if (const TPolyEnt* e = FilledPolygonOf(Map.FindById(id)))
            eois.push_back({BoxInflate(Map.ObjectBounds(e), Tol), PieceFromPolygon(Map, e),
                            Trim(Map.GetFieldValue(e, "JOGI_TERULET"))});
    TMapObjArray buildings;
    Map.PolygonsOfTable(buildings, "EPULETEK");
    for (TMapObject* obj : buildings) {
        const TPolyEnt* building = FilledPolygonOf(obj);
        if (!building || !HasLegalAreaField(Map, obj) ||
            !ReadsAsZero(Trim(Map.GetFieldValue(obj, "JOGI_TERULET"))))
            continue;
        const TBBox box = Map.ObjectBounds(obj);
        const TDivPiece piece = PieceFromPolygon(Map, building);
        for (const TEoi& e : eois) {
            if (!BoxesIntersect(e.Box, box)) continue;
            const bool same = SamePieceLoose(e.Piece, piece, Tol);
            bool inside = false;
            // The corners alone do not decide: a building that fills a notch of the EÖI has them
            // all on its boundary, yet lies outside. So an inner point must be within as well.
            // Corners may stick out up to the tolerance.
            if (!same && PointInDivPiece(InnerPointOfPiece(piece), e.Piece)) {
                inside = true;
                for (TPt v : piece.Outer)
                    if (!PointInDivPiece(v, e.Piece) && DistanceToDivPiece(v, e.Piece) > Tol) {
                        inside = false;
                        break;
                    }
            }
            if (!same && !inside) continue;
            int64_t legal = -1;
            // With the same shape the building gets the EÖI's own figure, for example 120 even if
            // its drawn area rounds to 121, and is noted so that WriteBuildingLegalAreas does not
            // put 121 back. If that figure is unreadable or negative, or the building is merely
            // inside, its own area is used.
            if (same && TryStrToInt64(e.Legal, legal) && legal >= 0)
                EoiLegalBuildings.insert(obj->Id);
            else
                legal = RoundLegalArea(Map.ObjectArea(obj));
            SetLegalArea(Map, obj, legal);
            ++Counts.EoiBuildingLegal;
            // The first EÖI that fits decides, so a building is filled and counted once.
            break;
        }
    }
}

void TDatApplyRun::ApplyAddresses() {
    // Sets the code only if the template knows it for the table of this point; otherwise the point
    // keeps what it has.
    const auto setCode = [this](TMapPoint* p, const std::string& code) {
        const TTableDef* table = Map.TableOf(p);
        TPointCodeInfo info;
        if (!code.empty() && table && Map.Template->MatchPointCode(table->id, code, info))
            Map.SetPointCode(p, code);
    };
    for (const TDatAddress& a : Plan.Addresses) {
        if (a.Op == dbNew) {
            if (Plan.AddressLayer < 0) continue;
            auto made = std::make_unique<TMapPoint>();
            made->X = a.X;
            made->Y = a.Y;
            made->Layer = Plan.AddressLayer;
            Map.ApplyLayerDefaults(made.get());
            auto* p = static_cast<TMapPoint*>(Map.AddObject(std::move(made)));
            setCode(p, a.Code);
            p->No = a.No;
            Map.AfterObjectChanged(p, true);
            ++Counts.AddressesNew;
        } else if (a.Op == dbModify) {
            auto* p = dynamic_cast<TMapPoint*>(Map.FindById(a.MapId));
            if (!p) continue;
            p->X = a.X;
            p->Y = a.Y;
            Map.ObjectGeometryChanged(p);
            setCode(p, a.Code);
            p->No = a.No;
            SetIfDiffers(p, "FELIRAT", a.No);
            if (const TDatParcel* parcel = ParcelAt(a.ParcelIndex)) SetIfDiffers(p, "HRSZ", parcel->Hrsz);
            // These describe the old place, so they are emptied before the automatic rules run on
            // the moved point. SetFieldValue is used because SetIfDiffers ignores an empty value.
            for (const char* field : {"FRSZ_ID", "EP_ID", "LEIRAS"})
                if (ObjectTableHasField(Map, p, field) && !Map.GetFieldValue(p, field).empty())
                    Map.SetFieldValue(p, field, "");
            Map.RunAutoRules(p, arEdited);
            ++Counts.AddressesMoved;
        }
    }
}

// Position, angle and alignment come from the DAT text, the wording from the plan. An entry whose
// DAT object is not a text, or whose wording is blank, is skipped.
void TDatApplyRun::CreateTexts() {
    if (Plan.TextLayer < 0) return;
    for (const TDatText& t : Plan.Texts) {
        const auto* source = dynamic_cast<const TTextEnt*>(Dat.FindById(t.DatId));
        if (!source || Trim(t.Text).empty()) continue;
        auto made = std::make_unique<TTextEnt>();
        made->Layer = Plan.TextLayer;
        Map.ApplyLayerDefaults(made.get());
        made->X = source->X;
        made->Y = source->Y;
        made->Angle = source->Angle;
        made->HAlign = source->HAlign;
        made->VAlign = source->VAlign;
        made->Just = source->Just;
        made->Text = t.Text;
        SetIfDiffers(made.get(), "OBJ_FELS", t.DatType);
        InheritLevelFields(made.get());
        TMapObject* text = Map.AddObject(std::move(made));
        Map.AfterObjectChanged(text, false);
        // Set last, so it stands over a value that AfterObjectChanged may have given.
        SetIfDiffers(text, "JELKULCS", t.EingKind);
        ++Counts.TextsNew;
    }
}

// Goes through the vertices that removed or reshaped objects gave up and deletes those nothing
// uses any more. Plain vertex points and other points are collected apart, as they go under
// different conditions.
void TDatApplyRun::DeleteUnusedPoints() {
    TMapObjArray polygons;
    Map.PolygonsOfTable(polygons, "FOLDRESZLETEK");
    std::unordered_set<const TMapObject*> parcels;
    for (const TMapObject* o : polygons)
        if (FilledPolygonOf(o)) parcels.insert(o);
    // The box query narrows the map to a few objects, and only filled parcels among them are
    // measured exactly.
    const auto onParcelBoundary = [&](TPt at) {
        TMapObjArray near;
        Map.ObjectsInBox(BoxInflate(TBBox{at.X, at.Y, at.X, at.Y}, Tol), near);
        for (const TMapObject* o : near)
            if (parcels.count(o) && DistanceToDivPiece(at, PieceFromPolygon(Map, FilledPolygonOf(o))) <= Tol)
                return true;
        return false;
    };
    const auto nearDatParcel = [&](TPt at) {
        for (const TDatParcel& p : Plan.Parcels)
            if (PointInDivPiece(at, p.Piece) || DistanceToDivPiece(at, p.Piece) <= FencePointReach)
                return true;
        return false;
    };
    TIdArray plain, unused;
    for (int32_t id : Candidates) {
        // Points made in this run have higher ids and are kept.
        if (id > LastOldId) continue;
        TMapPoint* p = Map.FindPointById(id);
        if (!p || Map.IsPointUsed(id)) continue;
        const TPt at{p->X, p->Y};
        // A fence vertex is considered only inside a DAT parcel or within 0.005 of one: 0.003
        // outside is, 0.02 is not. Another point is considered unless it lies on the boundary of a
        // parcel in the map.
        const bool considered = FencePoints.count(id) ? nearDatParcel(at) : !onParcelBoundary(at);
        if (!considered) continue;
        // A plain vertex point needs no further condition. Any other point goes only if the option
        // asks for it and the DAT has no point within the tolerance; only these add to
        // PointsDeleted here.
        if (IsPlainVertexPoint(Map, p)) {
            plain.push_back(id);
        } else if (Plan.Options.DeletePoints && !DatLookup->NearestPoint(at, Tol)) {
            unused.push_back(id);
            ++Counts.PointsDeleted;
        }
    }
    // Unused points take nothing with them, so they go together in one pass over the map.
    Map.RemoveUnusedPoints(unused);
    DeleteUnusedVertexPoints(Map, plain);
}

// Brings the legal area of the buildings this run made or reshaped into line with their drawn
// area. Results on other layers are left out.
void TDatApplyRun::WriteBuildingLegalAreas() {
    if (Plan.BuildingLayer < 0 || BuildingResults.empty()) return;
    TChangeStates states(&Map);
    for (int32_t id : BuildingResults) {
        TMapObject* obj = Map.FindById(id);
        const TPolyEnt* building = FilledPolygonOf(obj);
        if (!building || obj->Layer != Plan.BuildingLayer || !HasLegalAreaField(Map, obj)) continue;
        const TObjState state = states.LookupState(obj);
        if (state != osNew && state != osModified) continue;
        // A building whose geometry equals its baseline was modified in its data only, so its
        // legal area stays. Without a baseline object the area is written.
        if (state == osModified)
            if (const TMapObject* before = states.BaselineOf(obj);
                before && GeometrySignature(Map, obj) == GeometrySignature(*states.Baseline, before))
                continue;
        if (EoiLegalBuildings.count(id)) continue;
        const int64_t legal = RoundLegalArea(Map.ObjectArea(obj));
        if (Trim(Map.GetFieldValue(obj, "JOGI_TERULET")) != IntToStr(legal)) SetLegalArea(Map, obj, legal);
    }
}
