/*
 * Turns selected buildings into separate property polygons in two steps: a plan is made while the
 * map is only read, and a later call carries it out. BuildEoiPlan ties a building to the parcel
 * under its anchor point, marks unsuitable rows as skipped and hands out letters through
 * SetParcelStartLetter. Letters and object type can still be altered in the plan, so
 * ExecuteEoiPlan runs ValidateEoiPlan before it touches the map. Rows refer to parcels by index
 * into plan.Parcels, so that vector has to keep its order as long as the rows are in use.
 */
#include "eing/uEoiFromBuilding.h"

#include "construct/uLegalArea.h"
#include "model/uChangeState.h"
#include "model/uClipBridge.h"
#include "model/uGeometry.h"
#include "model/uParcelRefs.h"
#include "model/uTemplateText.h"
#include "model/uText.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

const char* const kParcelTable = "FOLDRESZLETEK";
const char* const kBuildingTable = "EPULETEK";
const char* const kEoiTable = "EGYEB_ONALLO_INGATLANOK_FELULETSZERU";
const char* const kPointEoiTable = "EGYEB_ONALLO_INGATLANOK_PONTSZERU";
const char* const kEoiChangeType = "epitmeny-eoi";
// Vertices up to this far apart count as the same one, in map units; kAreaTol is the largest area
// difference that SameBuildingGeometry lets pass.
constexpr double kVertexTol = 0.01;
constexpr double kAreaTol = 0.05;
constexpr double kOverlapShare = 0.01;

// Null gives false, because dynamic_cast passes a null pointer through; ExecuteEoiPlan relies on
// that when FindById no longer finds a building.
bool IsPolygonWithRings(const TMapObject* o) {
    auto* p = dynamic_cast<const TPolyEnt*>(o);
    return p && p->IsPolygon() && !p->Rings.empty();
}

// The first layer of the table that is not a point layer wins, so template order decides between
// several. objFels stays empty when the answer is -1.
int32_t LayerForTable(const TMapDoc& doc, const std::string& table, std::string& objFels) {
    objFels.clear();
    for (const auto& l : doc.Template->Layers)
        if (l->table == table && l->geometry != lgPoint) {
            objFels = Trim(l->defaultObjFels);
            return l->no;
        }
    return -1;
}

TPtRings RingsOf(const TMapDoc& doc, const TPolyEnt* p) {
    TPtRings rings;
    for (size_t i = 0; i < p->Rings.size(); ++i) rings.push_back(doc.RingCoords(p, int32_t(i)));
    return rings;
}

// Ring 0 is the outline and the later rings are holes, so a point inside an enclosed parcel is not
// credited to the parcel around it.
bool PointInPolygonWithHoles(const TMapDoc& doc, const TMapObject* polygon, TPt pt) {
    auto* p = dynamic_cast<const TPolyEnt*>(polygon);
    if (!p || p->Rings.empty() || !PointInPolygon(pt, doc.RingCoords(p, 0))) return false;
    for (size_t i = 1; i < p->Rings.size(); ++i)
        if (PointInPolygon(pt, doc.RingCoords(p, int32_t(i)))) return false;
    return true;
}

bool HasVertexNear(const TPtRings& rings, TPt pt) {
    for (const TPtArray& r : rings)
        for (TPt q : r)
            if (PtDist(pt, q) <= kVertexTol) return true;
    return false;
}

// Compares shapes regardless of where a ring starts or which way it runs. The cheap tests, ring
// count and area, come first. Vertices are then matched in both directions: a square and the same
// square with an extra vertex on one edge have equal areas, and only the second direction notices
// the extra vertex.
bool SameBuildingGeometry(const TMapDoc& doc, const TMapObject* building, const TMapObject* eoi) {
    auto* a = dynamic_cast<const TPolyEnt*>(building);
    auto* b = dynamic_cast<const TPolyEnt*>(eoi);
    if (!a || !b || a->Rings.size() != b->Rings.size()) return false;
    if (std::fabs(doc.ObjectArea(a) - doc.ObjectArea(b)) > kAreaTol) return false;
    const TPtRings ra = RingsOf(doc, a), rb = RingsOf(doc, b);
    for (const TPtArray& r : ra)
        for (TPt q : r)
            if (!HasVertexNear(rb, q)) return false;
    for (const TPtArray& r : rb)
        for (TPt q : r)
            if (!HasVertexNear(ra, q)) return false;
    return true;
}

std::string Field(const TMapDoc& doc, const TMapObject* o, const char* name) {
    return Trim(doc.GetFieldValue(o, name));
}

// Returns the parcel's index in the plan and adds the parcel on first use, so buildings on one
// parcel share one letter list. The start letter follows the highest letter in use and leaves gaps
// alone: taken indexes 0 and 2 give start index 3.
int32_t AddPlanParcel(const TMapDoc& doc, TEbPlan& plan, const TMapObject* parcel, const TMapObjArray& eois,
                      const TMapObjArray& pointEois) {
    for (size_t i = 0; i < plan.Parcels.size(); ++i)
        if (plan.Parcels[i].ParcelId == parcel->Id) return int32_t(i);
    TEbParcel p;
    p.ParcelId = parcel->Id;
    p.Hrsz = Field(doc, parcel, "HRSZ");
    int32_t m = -1;
    auto visit = [&](const TMapObject* e) {
        TPt pt;
        std::string sub;
        // Position is tried first; the parcel number then catches an object whose anchor is
        // missing or falls outside the parcel.
        bool belongs = doc.ObjectAnchor(e, pt) && PointInPolygonWithHoles(doc, parcel, pt);
        if (!belongs && !p.Hrsz.empty()) belongs = LetterSubNumberOf(doc, e, p.Hrsz, sub);
        if (!belongs) return;
        std::string letter = UpperAscii(Field(doc, e, "ALATORES"));
        // The ALATORES field has priority and the letter found by LetterSubNumberOf is the
        // fallback. An object with neither reserves nothing.
        if (letter.empty() && !p.Hrsz.empty() && LetterSubNumberOf(doc, e, p.Hrsz, sub)) letter = sub;
        if (letter.empty()) return;
        StrArrayAddUnique(p.Letters, letter);
        // Starting from -1 makes a parcel without letters begin at index 0. A text with a negative
        // index does not raise the maximum, yet it stays in Letters as taken.
        m = std::max(m, UpperSubLetterIndex(letter));
    };
    for (const TMapObject* e : eois) visit(e);
    for (const TMapObject* e : pointEois) visit(e);
    p.StartLetter = UpperSubLetter(m + 1);
    plan.Parcels.push_back(std::move(p));
    return int32_t(plan.Parcels.size() - 1);
}

bool ReachesOtherParcel(const TMapDoc& doc, const TEbPlan& plan, const TEbRow& row,
                        const TMapObjArray& parcels) {
    auto* b = dynamic_cast<const TPolyEnt*>(doc.FindById(row.BuildingId));
    if (!b) return false;
    const int32_t own = row.ParcelIndex >= 0 ? plan.Parcels[size_t(row.ParcelIndex)].ParcelId : 0;
    const TBBox box = doc.ObjectBounds(b);
    const TPtRings rings = RingsOf(doc, b);
    for (const TMapObject* p : parcels) {
        // The row's own parcel is left out, and the box test spares the ring comparison for
        // parcels that lie elsewhere.
        if (p->Id == own || !BoxesIntersect(box, doc.ObjectBounds(p))) continue;
        if (RingSetsOverlap(rings, RingsOf(doc, static_cast<const TPolyEnt*>(p)), kOverlapShare)) return true;
    }
    return false;
}

// Text that does not parse as a whole number counts as filled in, so ExecuteEoiPlan leaves such a
// legal area as it is.
bool IsEmptyOrZero(const std::string& text) {
    int64_t v = 0;
    return text.empty() || (TryStrToInt64(text, v) && v == 0);
}

} // namespace

TMapObjArray SelectedBuildings(const TMapDoc& doc, const TMapObjArray& objects) {
    TMapObjArray out;
    for (TMapObject* o : objects) {
        const TTableDef* t = IsPolygonWithRings(o) ? doc.TableOf(o) : nullptr;
        if (t && t->id == kBuildingTable) out.push_back(o);
    }
    return out;
}

TEbPlan BuildEoiPlan(const TMapDoc& doc, const TMapObjArray& buildings) {
    TEbPlan plan;
    if (!IsEingProfile(doc.Template->profile)) {
        plan.Error = "Az aktív térkép nem E-ING sablonú.";
        return plan;
    }
    std::string unused;
    plan.BuildingLayer = LayerForTable(doc, kBuildingTable, unused);
    plan.EoiLayer = LayerForTable(doc, kEoiTable, plan.ObjFels);
    if (plan.BuildingLayer < 0 || plan.EoiLayer < 0) {
        plan.Error = "A sablonban nincs épület vagy felületszerű EÖI réteg.";
        return plan;
    }
    TMapObjArray parcels, eois, pointEois;
    doc.PolygonsOfTable(parcels, kParcelTable);
    doc.PolygonsOfTable(eois, kEoiTable);
    doc.ObjectsOfTable(pointEois, kPointEoiTable);
    for (const TMapObject* b : SelectedBuildings(doc, buildings)) {
        TEbRow row;
        row.BuildingId = b->Id;
        row.Sorszam = Field(doc, b, "SORSZAM");
        row.Area = doc.ObjectArea(b);
        TPt pt;
        // The first parcel that contains the anchor is taken. The parcel enters the plan even if
        // the row is skipped further down, which is why CountEoiPlanParcels looks for an unskipped
        // row instead of returning the vector's size.
        if (doc.ObjectAnchor(b, pt))
            for (const TMapObject* p : parcels)
                if (PointInPolygonWithHoles(doc, p, pt)) {
                    row.ParcelIndex = AddPlanParcel(doc, plan, p, eois, pointEois);
                    break;
                }
        if (row.ParcelIndex < 0) {
            row.Skip = true;
            row.Note = "nem esik földrészletre";
        } else
            for (const TMapObject* e : eois)
                if (SameBuildingGeometry(doc, b, e)) {
                    const std::string letter = Field(doc, e, "ALATORES");
                    row.Skip = true;
                    row.Note = letter.empty() ? "már van rajta EÖI" : "már van rajta EÖI (" + letter + ")";
                    break;
                }
        plan.Rows.push_back(std::move(row));
    }
    if (plan.Rows.empty()) {
        plan.Error = "Nincs kijelölt épület.";
        return plan;
    }
    // Rows without a parcel get the largest key and sink to the end. The stable sort keeps the
    // selection order within a parcel, and letters are given in that order.
    auto key = [](const TEbRow& r) { return r.ParcelIndex < 0 ? INT32_MAX : r.ParcelIndex; };
    std::stable_sort(plan.Rows.begin(), plan.Rows.end(),
                     [&](const TEbRow& a, const TEbRow& b) { return key(a) < key(b); });
    // Has to follow both the sort and the setting of Skip, since letters go to the unskipped rows
    // in their current order.
    for (size_t i = 0; i < plan.Parcels.size(); ++i)
        SetParcelStartLetter(plan, int32_t(i), plan.Parcels[i].StartLetter);
    const auto skipped =
        std::count_if(plan.Rows.begin(), plan.Rows.end(), [](const TEbRow& r) { return r.Skip; });
    if (skipped > 0) plan.Warning = std::to_string(skipped) + " épület kimarad (lásd a Megjegyzés oszlopot).";
    int32_t reaching = 0;
    for (const TEbRow& r : plan.Rows)
        if (!r.Skip && ReachesOtherParcel(doc, plan, r, parcels)) ++reaching;
    if (reaching > 0) {
        if (!plan.Warning.empty()) plan.Warning += " ";
        plan.Warning += std::to_string(reaching) +
                        " épület több földrészletre nyúlik át: az EÖI ahhoz a földrészlethez tartozik majd, "
                        "amelyre az épület belső pontja esik.";
    }
    plan.Ok = CountEoiPlanRows(plan) > 0;
    // Rows is not empty here and each row was skipped with a reason, so the first row's Note can
    // complete the message.
    if (!plan.Ok) plan.Error = "A kijelölt épületekből nem alakítható ki EÖI: " + plan.Rows[0].Note + ".";
    return plan;
}

int32_t CountEoiPlanRows(const TEbPlan& plan) {
    return int32_t(
        std::count_if(plan.Rows.begin(), plan.Rows.end(), [](const TEbRow& r) { return !r.Skip; }));
}

int32_t CountEoiPlanParcels(const TEbPlan& plan) {
    int32_t n = 0;
    for (size_t i = 0; i < plan.Parcels.size(); ++i)
        if (std::any_of(plan.Rows.begin(), plan.Rows.end(),
                        [&](const TEbRow& r) { return !r.Skip && r.ParcelIndex == int32_t(i); }))
            ++n;
    return n;
}

bool SetParcelStartLetter(TEbPlan& plan, int32_t parcelIndex, const std::string& text) {
    if (parcelIndex < 0 || size_t(parcelIndex) >= plan.Parcels.size()) return false;
    int32_t index = UpperSubLetterIndex(UpperAscii(Trim(text)));
    if (index < 0) return false;
    TEbParcel& parcel = plan.Parcels[size_t(parcelIndex)];
    // Stored from the index, so padded or lower-case input ends up in the normal form.
    parcel.StartLetter = UpperSubLetter(index);
    // Taken letters are stepped over on the way: with indexes 0 and 2 taken and start index 1,
    // three rows get 1, 3 and 4. If the start letter itself is taken, the first row gets the next
    // free one.
    for (TEbRow& r : plan.Rows) {
        if (r.Skip || r.ParcelIndex != parcelIndex) continue;
        while (StrArrayContains(UpperSubLetter(index), parcel.Letters)) ++index;
        r.Letter = UpperSubLetter(index++);
    }
    return true;
}

// Reports the first problem found. Letters are checked again although SetParcelStartLetter avoids
// clashes, because Letter can also be written directly in a row.
std::string ValidateEoiPlan(const TEbPlan& plan) {
    if (!plan.Ok) return plan.Error;
    if (Trim(plan.ObjFels).empty()) return "Válassza ki az EÖI objektumféleségét.";
    for (size_t i = 0; i < plan.Rows.size(); ++i) {
        const TEbRow& r = plan.Rows[i];
        if (r.Skip || r.ParcelIndex < 0) continue;
        const TEbParcel& p = plan.Parcels[size_t(r.ParcelIndex)];
        const std::string label =
            r.Sorszam.empty() ? p.Hrsz + " hrsz, épület" : p.Hrsz + " hrsz, " + r.Sorszam + ". épület";
        if (UpperSubLetterIndex(r.Letter) < 0)
            return label + ": a(z) „" + r.Letter +
                   "” betűjel nem érvényes (nagybetű, a Q, W, X, Y és az ékezetes betűk nélkül).";
        if (StrArrayContains(r.Letter, p.Letters))
            return label + ": a(z) " + r.Letter + " betűjel a földrészleten már foglalt.";
        // Looking back at earlier rows reports a clash at the later row. The same letter on two
        // different parcels is allowed.
        for (size_t j = 0; j < i; ++j)
            if (!plan.Rows[j].Skip && plan.Rows[j].ParcelIndex == r.ParcelIndex &&
                plan.Rows[j].Letter == r.Letter)
                return label + ": a(z) " + r.Letter + " betűjel kétszer szerepel.";
    }
    return {};
}

// A building missing at a later row stops the run when earlier rows have already added their
// polygons, hence the need to revert on false.
bool ExecuteEoiPlan(TMapDoc& doc, const TEbPlan& plan, TEbResult& result, std::string& error) {
    result = {};
    error = ValidateEoiPlan(plan);
    if (!error.empty()) return false;
    for (const TEbRow& r : plan.Rows) {
        if (r.Skip) continue;
        TMapObject* b = doc.FindById(r.BuildingId);
        if (!IsPolygonWithRings(b)) {
            error = "A kijelölt épület már nincs a térképen.";
            return false;
        }
        auto made = CreateByKind(okPolygon);
        auto* poly = static_cast<TPolyEnt*>(made.get());
        poly->Layer = plan.EoiLayer;
        poly->Rings = static_cast<TPolyEnt*>(b)->Rings;
        // Needs the layer set above, and comes before the field values below so that defaults
        // cannot overwrite them.
        doc.ApplyLayerDefaults(poly);
        doc.AddObject(std::move(made));
        doc.AfterObjectChanged(poly, false);
        if (ObjectTableHasField(doc, poly, "OBJ_FELS")) doc.SetFieldValue(poly, "OBJ_FELS", plan.ObjFels);
        if (ObjectTableHasField(doc, poly, "ALATORES")) doc.SetFieldValue(poly, "ALATORES", r.Letter);
        if (ObjectTableHasField(doc, poly, "FELIRAT")) doc.SetFieldValue(poly, "FELIRAT", r.Letter);
        // Measured on the new polygon and rounded once; the building gets the same number below,
        // so the two legal areas agree.
        const int64_t a = RoundLegalArea(doc.ObjectArea(poly));
        if (HasLegalAreaField(doc, poly)) SetLegalArea(doc, poly, a);
        ++result.Made;
        if (HasLegalAreaField(doc, b) && IsEmptyOrZero(Field(doc, b, "JOGI_TERULET"))) {
            SetLegalArea(doc, b, a);
            ++result.LegalAreasFilled;
        }
    }
    // A change type already chosen is kept, and the new one is set only if the template knows it.
    if (GetChangeType(doc).empty() && doc.Template->ChangeTypeByName(kEoiChangeType)) {
        doc.SetMapData("changeType", kEoiChangeType);
        result.ChangeTypeSet = true;
    }
    return true;
}
