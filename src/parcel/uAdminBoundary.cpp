/*
 * Moves the parcels of a map's change area to another settlement, FEKVES or parcel number, and
 * brings the objects lying on them along. BuildAdminPlan reads the parcels and their covers into a
 * TAdminPlan, ValidateAdminPlan answers with the first problem or an empty text,
 * ExecuteAdminBoundary alters the map, and AdminSummary turns its counts into text for the user.
 * The plan holds object ids and the cover flags found at planning time, so it has to be built
 * again when the map changes before execution. Execution tests only the plan's Ok flag, so the
 * validation has to be run first.
 */
#include "parcel/uAdminBoundary.h"

#include "construct/uLegalArea.h"
#include "model/uChangeArea.h"
#include "model/uChangeState.h"
#include "model/uParcelRefs.h"
#include "model/uText.h"

#include <algorithm>
#include <array>
#include <fmt/printf.h>

namespace {

const char* const ParcelTable = "FOLDRESZLETEK";
const char* const SubTable = "ALRESZLETEK";
const char* const ClassTable = "TERMOFOLD_MINOSEGI_OSZTALYOK";
// This code is compared with FEKVES values and the next one with MUVEL_AG values, both as text, so
// the fields are trimmed before each comparison.
const char* const OuterArea = "3720";
const char* const Kivett = "4557";

std::string TableIdOf(const TMapDoc& doc, const TMapObject* obj) {
    const TTableDef* t = doc.TableOf(obj);
    return t ? t->id : std::string();
}

// A field the table lacks reads the same as an empty one, so callers need no separate test for it.
std::string TrimmedField(const TMapDoc& doc, const TMapObject* obj, const char* name) {
    return ObjectTableHasField(doc, obj, name) ? Trim(doc.GetFieldValue(obj, name)) : std::string();
}

bool OnLockedLayer(const TMapDoc& doc, const TMapObject* obj) {
    const TLayerDef* l = doc.LayerOf(obj);
    return l && l->locked;
}

// The first layer in template order wins when several belong to the table; null means there is
// none.
const TLayerDef* LayerOfTable(const TMapDoc& doc, const std::string& table) {
    for (const auto& l : doc.Template->Layers)
        if (SameTextAscii(l->table, table)) return l.get();
    return nullptr;
}

// An empty code or a missing list counts as not found. BuildAdminPlan leaves the new settlement
// empty when the parcels differ, and this is what makes the validation ask for a choice.
bool InCodeList(const TMapDoc& doc, const char* list, const std::string& code) {
    const TCodeList* codes = doc.Template->CodeListByName(list);
    return !code.empty() && codes && codes->IndexOfCode(code) >= 0;
}

// Empty or unreadable text gives 0, which the callers treat as no legal area yet, since they test
// for values below 1.
int64_t LegalValue(const TMapDoc& doc, const TMapObject* obj) {
    int64_t v = 0;
    return TryStrToInt64(Trim(doc.GetFieldValue(obj, "JOGI_TERULET")), v) ? v : 0;
}

// A base, or base "/" a whole sub-number, with no blank inside.
bool WellFormedHrsz(const std::string& n) {
    if (n.find(' ') != std::string::npos) return false;
    std::string base;
    int64_t sub = 0;
    if (!SplitHrsz(n, base, sub) || base.empty()) return false;
    // SplitHrsz judges the part after the slash; here only the base is held to digits, so 123/4
    // passes with base 123 while 12a/4 fails.
    return std::all_of(base.begin(), base.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The value must arrive trimmed, because only the old text is trimmed for the comparison: " 12 "
// against "12" writes nothing. A real change is also recorded with the untrimmed old text, and
// that list is what ExecuteAdminBoundary hands to ApplyParentChanges.
void WriteIfDiffers(TMapDoc& doc, TMapObject* obj, const char* field, const std::string& value,
                    TParentChangeArray& changes) {
    if (!ObjectTableHasField(doc, obj, field)) return;
    const std::string old = doc.GetFieldValue(obj, field);
    if (Trim(old) == value) return;
    doc.SetFieldValue(obj, field, value);
    AddParentChange(changes, obj->Id, field, old, value);
}

// A cover sharing the parcel's vertices on the table's layer; false when none can be made.
bool CreateCoverFor(TMapDoc& doc, const TPolyEnt* parcel, const std::string& table, int32_t& id) {
    // Passing this check also proves that LayerOfTable finds a layer, so the pointer below is used
    // without a null test.
    if (!CoverLayerProblem(doc, table).empty()) return false;
    const TLayerDef* layer = LayerOfTable(doc, table);
    std::unique_ptr<TMapObject> made = CreateByKind(okPolygon);
    auto* poly = static_cast<TPolyEnt*>(made.get());
    poly->Rings = parcel->Rings;
    poly->Layer = layer->no;
    doc.ApplyLayerDefaults(poly);
    // The move empties the owning pointer, so from here on the object is reached through the
    // returned one. The parent index is reset before the change is announced, because the object
    // list has just grown.
    TMapObject* added = doc.AddObject(std::move(made));
    doc.ResetParentIndex();
    doc.AfterObjectChanged(added, false);
    // MUVEL_AG is forced over any layer default, whereas MIN_OSZT is filled only when the defaults
    // left it empty.
    if (ObjectTableHasField(doc, added, "MUVEL_AG") && Trim(doc.GetFieldValue(added, "MUVEL_AG")) != Kivett)
        doc.SetFieldValue(added, "MUVEL_AG", Kivett);
    if (ObjectTableHasField(doc, added, "MIN_OSZT") && Trim(doc.GetFieldValue(added, "MIN_OSZT")).empty())
        doc.SetFieldValue(added, "MIN_OSZT", "7545");
    id = added->Id;
    return true;
}

// The parent index held for a scope.
class TParentScope {
public:
    // The destructor ends the index on every way out of the scope, exceptions included. Copying is
    // deleted because a copy would end the same index twice.
    explicit TParentScope(TMapDoc& doc) : Doc(doc) { Doc.BeginParentIndex(); }
    ~TParentScope() { Doc.EndParentIndex(); }
    TParentScope(const TParentScope&) = delete;
    TParentScope& operator=(const TParentScope&) = delete;

private:
    TMapDoc& Doc;
};

} // namespace

// An empty new FEKVES means that none is chosen yet, so nothing ceases. The parcel's present
// FEKVES plays no part here, unlike in CoversCreated.
bool CoversCease(const TAdminPlan& plan, size_t i) {
    return plan.Parcels[i].CoversMayCease && !plan.NewFekves.empty() && plan.NewFekves != OuterArea;
}

// A parcel already in the outer area gets no new covers: with new FEKVES 3720, a bare parcel now
// at 3719 qualifies and one now at 3720 does not.
bool CoversCreated(const TAdminPlan& plan, size_t i) {
    return plan.Parcels[i].BareKivett && plan.NewFekves == OuterArea && plan.Parcels[i].Fekves != OuterArea;
}

// Objects of tables outside this list are neither renewed nor deleted by ExecuteAdminBoundary,
// even when they lie on a moved parcel.
bool IsAdminFollowerTable(const std::string& table) {
    static const std::array<const char*, 10> names = {
        "FOLDRESZLETEK",
        "EPULETEK",
        "ALRESZLETEK",
        "TERMOFOLD_MINOSEGI_OSZTALYOK",
        "SZOLGALMI_JOG_TERULET",
        "INGATLAN_RESZERE_BEJEGYZETT_JOG",
        "EGYEB_ONALLO_INGATLANOK_PONTSZERU",
        "EGYEB_ONALLO_INGATLANOK_FELULETSZERU",
        "EGYEB_ONALLO_INGATLANOK_NEM_ALAPSZINTEN_PONTSZERU",
        "EGYEB_ONALLO_INGATLANOK_NEM_ALAPSZINTEN_FELULETSZERU",
    };
    return std::any_of(names.begin(), names.end(), [&](const char* n) { return SameTextAscii(table, n); });
}

bool IsCoverTable(const std::string& table) {
    return SameTextAscii(table, SubTable) || SameTextAscii(table, ClassTable);
}

// The two arrays must run parallel, as the result indexes both. A filled FRSZ_ID decides alone: if
// it matches none of the parcels the answer is -1, and the containing parcel is looked up only
// when the reference is empty.
int32_t ParcelIndexOf(TMapDoc& doc, const TMapObject* obj, const TIdArray& parcelIds,
                      const std::vector<std::string>& parcelGeobjIds) {
    const std::string ref = TrimmedField(doc, obj, "FRSZ_ID");
    if (!ref.empty()) {
        for (size_t i = 0; i < parcelGeobjIds.size(); ++i)
            if (parcelGeobjIds[i] == ref) return int32_t(i);
    } else if (const TMapObject* parent = doc.ParentPolygonOf(obj, ParcelTable)) {
        for (size_t i = 0; i < parcelIds.size(); ++i)
            if (parcelIds[i] == parent->Id) return int32_t(i);
    }
    return -1;
}

// Empty means the layer can be used. The text starts in lower case because ValidateAdminPlan
// appends it to a sentence of its own.
std::string CoverLayerProblem(const TMapDoc& doc, const std::string& table) {
    const TLayerDef* l = LayerOfTable(doc, table);
    if (!l) return "a sablonban nincs réteg ehhez a táblához: " + table + ".";
    if (l->locked) return fmt::sprintf("a(z) %d %s réteg zárolt: oldja fel a zárolást.", l->no, l->name);
    return {};
}

// Only the BC and BD pairs switch: BC02 becomes BC01 for 3719, and BC01 becomes BC02 for any other
// non-empty FEKVES. Other codes come back unchanged, and a second call with the same FEKVES
// changes nothing more.
std::string FollowObjFels(const std::string& objFels, const std::string& newFekves) {
    if (newFekves.empty()) return objFels;
    if (newFekves == "3719") {
        if (objFels == "BC02") return "BC01";
        if (objFels == "BD02") return "BD01";
    } else {
        if (objFels == "BC01") return "BC02";
        if (objFels == "BD01") return "BD02";
    }
    return objFels;
}

// Each early return fills Error, and Ok is set only at the very end, so a plan with Ok set has at
// least one parcel.
TAdminPlan BuildAdminPlan(TMapDoc& doc) {
    TAdminPlan plan;
    bool hasTable = false;
    for (const auto& t : doc.Template->Tables) hasTable = hasTable || SameTextAscii(t->id, ParcelTable);
    if (!hasTable) {
        plan.Error = "A térkép sablonjában nincs földrészlet-tábla (E-ING térkép kell).";
        return plan;
    }
    if (Trim(doc.Meta.Value("gmlGeobjIds")).empty()) {
        plan.Error = "A térképnek nincs változási területe (nem E-ING adatszolgáltatásból készült).";
        return plan;
    }
    int32_t areaCount = 0;
    for (int32_t id : ObjectIdsInChangeArea(doc, 0.005, areaCount)) {
        const auto* p = dynamic_cast<const TPolyEnt*>(doc.FindById(id));
        if (!p || !p->IsPolygon() || !SameTextAscii(TableIdOf(doc, p), ParcelTable)) continue;
        // One parcel on a locked layer refuses the whole plan; the parcels gathered so far are
        // dropped so that no partial list remains.
        if (OnLockedLayer(doc, p)) {
            plan.Parcels.clear();
            plan.Error = "A földrészletek rétege zárolt.";
            return plan;
        }
        TAdminParcel parcel;
        parcel.Id = p->Id;
        parcel.Hrsz = Trim(doc.GetFieldValue(p, "HRSZ"));
        parcel.Settlement = Trim(doc.GetFieldValue(p, "TELEPULES_ID"));
        parcel.Fekves = Trim(doc.GetFieldValue(p, "FEKVES"));
        parcel.ObjFels = Trim(doc.GetFieldValue(p, "OBJ_FELS"));
        // The present number is the starting proposal, so a parcel that nobody renumbers keeps it.
        parcel.NewHrsz = parcel.Hrsz;
        plan.Parcels.push_back(std::move(parcel));
    }
    if (plan.Parcels.empty()) {
        plan.Error = "A változási területen nincs földrészlet.";
        return plan;
    }
    TIdArray ids;
    std::vector<std::string> geobjIds;
    for (const TAdminParcel& p : plan.Parcels) {
        ids.push_back(p.Id);
        // The ids were read from the map just above and nothing has changed it since, so the
        // lookup finds each parcel.
        geobjIds.push_back(Trim(doc.GetFieldValue(doc.FindById(p.Id), "GEOBJ_ID")));
    }
    std::vector<bool> keeps(plan.Parcels.size(), false);
    {
        TParentScope scope(doc);
        for (const auto& o : doc.Objects) {
            const std::string table = TableIdOf(doc, o.get());
            if (!IsCoverTable(table)) continue;
            const int32_t i = ParcelIndexOf(doc, o.get(), ids, geobjIds);
            if (i < 0) continue;
            ++plan.Parcels[size_t(i)].CoverCount;
            // One such cover is enough to keep all covers of its parcel: any MUVEL_AG other than
            // Kivett, an empty or missing one included, or a sub-parcel with ALATORES filled.
            if (TrimmedField(doc, o.get(), "MUVEL_AG") != Kivett ||
                (SameTextAscii(table, SubTable) && !TrimmedField(doc, o.get(), "ALATORES").empty()))
                keeps[size_t(i)] = true;
        }
    }
    for (size_t i = 0; i < plan.Parcels.size(); ++i) {
        TAdminParcel& p = plan.Parcels[i];
        // Two covers that are both Kivett without ALATORES give count 2 and may cease; if one of
        // them differs, both stay. A parcel without covers can only be bare, so the two flags
        // exclude each other.
        p.CoversMayCease = p.CoverCount >= 1 && !keeps[i];
        p.BareKivett = p.CoverCount == 0 && TrimmedField(doc, doc.FindById(p.Id), "MUVEL_AG") == Kivett;
    }
    plan.NewSettlement = plan.Parcels[0].Settlement;
    plan.NewFekves = plan.Parcels[0].Fekves;
    // A value common to all parcels is proposed, otherwise none. Once cleared it stays empty: for
    // A, B, A the second parcel clears it, and the third differs from the empty text and clears it
    // again.
    for (const TAdminParcel& p : plan.Parcels) {
        if (p.Settlement != plan.NewSettlement) plan.NewSettlement.clear();
        if (p.Fekves != plan.NewFekves) plan.NewFekves.clear();
    }
    plan.Ok = true;
    return plan;
}

std::string ValidateAdminPlan(const TMapDoc& doc, const TAdminPlan& plan) {
    if (!plan.Ok) return plan.Error;
    if (!InCodeList(doc, "TELEPULES_ID", plan.NewSettlement)) return "Válassza ki az új települést.";
    if (!InCodeList(doc, "FEKVES", plan.NewFekves)) return "Válassza ki az új fekvést.";
    bool changed = false;
    std::vector<std::string> seen;
    for (const TAdminParcel& p : plan.Parcels) {
        const std::string n = Trim(p.NewHrsz);
        if (n.empty()) return "A(z) " + p.Hrsz + " helyrajzi számú földrészlet új helyrajzi száma üres.";
        if (!WellFormedHrsz(n)) return "Hibás helyrajzi szám: " + n + " (helyes alak: 123 vagy 123/4).";
        const std::string base = n.substr(0, n.find('/'));
        // A single 0 passes, while 012 and 012/3 are refused.
        if (base.size() > 1 && base[0] == '0')
            return "Hibás helyrajzi szám: " + n +
                   " (a külterületi 0 előtag nem része a helyrajzi számnak, a feliratba a program teszi ki).";
        // The list catches duplicates within the plan here and is used again below against the
        // map's other parcels.
        if (StrArrayContains(n, seen)) return "A(z) " + n + " helyrajzi szám többször szerepel.";
        seen.push_back(n);
        if (n != p.Hrsz || p.Settlement != plan.NewSettlement || p.Fekves != plan.NewFekves) changed = true;
    }
    if (!changed) return "Nincs változás: a település, a fekvés és a helyrajzi számok a jelenlegiek.";
    for (size_t i = 0; i < plan.Parcels.size(); ++i) {
        if (!CoversCreated(plan, i)) continue;
        std::string problem = CoverLayerProblem(doc, SubTable);
        if (problem.empty()) problem = CoverLayerProblem(doc, ClassTable);
        if (!problem.empty())
            return "A(z) " + plan.Parcels[i].Hrsz +
                   " helyrajzi számú kivett földrészlet külterületre kerül, ehhez alrészlet és minőségi "
                   "osztály "
                   "jön létre, de " +
                   problem;
        // The problem depends on the layers and not on the parcel, so checking the first parcel
        // that would get covers is enough.
        break;
    }
    for (const auto& o : doc.Objects) {
        const auto* p = dynamic_cast<const TPolyEnt*>(o.get());
        if (!p || !SameTextAscii(TableIdOf(doc, p), ParcelTable)) continue;
        // Parcels of the plan are left out because their old numbers become free, which lets two
        // of them swap 12 and 13. Any other parcel clashes only if settlement, FEKVES and number
        // all agree.
        if (std::any_of(plan.Parcels.begin(), plan.Parcels.end(),
                        [&](const TAdminParcel& a) { return a.Id == p->Id; }))
            continue;
        if (Trim(doc.GetFieldValue(p, "TELEPULES_ID")) != plan.NewSettlement ||
            Trim(doc.GetFieldValue(p, "FEKVES")) != plan.NewFekves)
            continue;
        const std::string hrsz = Trim(doc.GetFieldValue(p, "HRSZ"));
        if (!hrsz.empty() && StrArrayContains(hrsz, seen))
            return "A(z) " + hrsz +
                   " helyrajzi szám az új településben és fekvésben már foglalt (a térkép másik "
                   "földrészletéé).";
    }
    return {};
}

TAdminResult ExecuteAdminBoundary(TMapDoc& doc, const TAdminPlan& plan) {
    TAdminResult result;
    result.AreaMethod = plan.AreaMethod;
    if (!plan.Ok) return result;
    TIdArray ids;
    std::vector<std::string> geobjIds;
    // Maps a position in ids back to its plan row, since parcels no longer in the map are skipped.
    // With three planned and the second gone, ids has two entries and index holds 0 and 2.
    std::vector<size_t> index;
    TParentChangeArray changes;
    for (size_t i = 0; i < plan.Parcels.size(); ++i) {
        const TAdminParcel& p = plan.Parcels[i];
        TMapObject* obj = doc.FindById(p.Id);
        if (!obj) continue;
        ids.push_back(p.Id);
        geobjIds.push_back(Trim(doc.GetFieldValue(obj, "GEOBJ_ID")));
        index.push_back(i);
        // When its covers are about to go, the parcel itself takes over the Kivett code, unless it
        // already has a value. The write bypasses the change list, so it is not passed on to
        // followers.
        if (CoversCease(plan, i) && ObjectTableHasField(doc, obj, "MUVEL_AG") &&
            Trim(doc.GetFieldValue(obj, "MUVEL_AG")).empty())
            doc.SetFieldValue(obj, "MUVEL_AG", Kivett);
        WriteIfDiffers(doc, obj, "OBJ_FELS",
                       FollowObjFels(Trim(doc.GetFieldValue(obj, "OBJ_FELS")), plan.NewFekves), changes);
        WriteIfDiffers(doc, obj, "TELEPULES_ID", plan.NewSettlement, changes);
        WriteIfDiffers(doc, obj, "FEKVES", plan.NewFekves, changes);
        WriteIfDiffers(doc, obj, "HRSZ", Trim(p.NewHrsz), changes);
        ++result.Reclassified;
    }
    if (result.Reclassified == 0) return result;
    result.Followed = ApplyParentChanges(doc, changes, result.Locked);

    // Ids are collected first and acted on after the loop, because removing objects would disturb
    // the walk over doc.Objects.
    TIdArray deleteIds, renewIds, legalFill;
    {
        TParentScope scope(doc);
        for (const auto& o : doc.Objects) {
            const std::string table = TableIdOf(doc, o.get());
            if (!IsAdminFollowerTable(table) || !ObjectTableHasField(doc, o.get(), "GEOBJ_ID")) continue;
            const bool isParcel = IntArrayContains(o->Id, ids);
            const bool parcelTable = SameTextAscii(table, ParcelTable);
            // Stays -1 for everything in the parcel table, so a parcel outside the plan is not
            // treated as a follower of one inside it.
            const int32_t k = isParcel || parcelTable ? -1 : ParcelIndexOf(doc, o.get(), ids, geobjIds);
            const bool ceasingCover = k >= 0 && IsCoverTable(table) && CoversCease(plan, index[size_t(k)]);
            if (OnLockedLayer(doc, o.get())) {
                // A locked cover that should have ceased stays in the map and is counted; other
                // locked objects are passed over here without counting.
                if (ceasingCover) ++result.Locked;
                continue;
            }
            if (ceasingCover) {
                deleteIds.push_back(o->Id);
            } else if (isParcel || k >= 0) {
                renewIds.push_back(o->Id);
                // The second test is a prefix match, so every follower table beginning with EGYEB
                // is included.
                if (SameTextAscii(table, "EPULETEK") || UpperAscii(table).rfind("EGYEB", 0) == 0)
                    legalFill.push_back(o->Id);
            }
        }
    }
    doc.RemoveObjectsByIds(deleteIds);
    result.Ceased = int32_t(deleteIds.size());
    result.Renewed = RenewObjectsAsNew(doc, renewIds);

    // Covers are made after the renewal, so they are not in its id list. Parcels are looked up
    // again by id, because the map has been altered since the first loop.
    for (size_t k = 0; k < ids.size(); ++k) {
        if (!CoversCreated(plan, index[k])) continue;
        auto* parcel = dynamic_cast<TPolyEnt*>(doc.FindById(ids[k]));
        if (!parcel) continue;
        int32_t subId = 0, classId = 0;
        if (!CreateCoverFor(doc, parcel, SubTable, subId)) {
            ++result.Locked;
        } else if (!CreateCoverFor(doc, parcel, ClassTable, classId)) {
            // The two covers are made together or not at all: if the second fails, the first is
            // removed again and the parcel counts once as locked.
            if (TMapObject* sub = doc.FindById(subId)) doc.RemoveObject(sub);
            ++result.Locked;
        } else {
            result.Created += 2;
            // The new covers now carry the Kivett code, so it is cleared on the parcel, the
            // reverse of what happens when covers cease.
            if (ObjectTableHasField(doc, parcel, "MUVEL_AG")) doc.SetFieldValue(parcel, "MUVEL_AG", "");
        }
    }
    doc.ResetParentIndex();

    for (int32_t id : ids) {
        TMapObject* parcel = doc.FindById(id);
        if (!parcel || !HasLegalAreaField(doc, parcel)) continue;
        const int64_t old = LegalValue(doc, parcel);
        result.LegalBefore += old;
        // Method 0 takes the rounded drawn area for every parcel. With another method an old value
        // of 1200 stays 1200, but a missing one, read as 0, still falls back to the drawn area.
        const int64_t legal = plan.AreaMethod == 0 || old < 1 ? RoundLegalArea(doc.ObjectArea(parcel)) : old;
        DistributeParcelLegalArea(doc, parcel, legal, nullptr);
        result.LegalAfter += legal;
    }
    for (int32_t id : legalFill) {
        TMapObject* obj = doc.FindById(id);
        const auto* poly = dynamic_cast<const TPolyEnt*>(obj);
        if (!poly || !poly->IsPolygon() || !ObjectTableHasField(doc, obj, "JOGI_TERULET")) continue;
        // An existing legal area is kept; only missing ones are filled, and only on polygons,
        // since the check above skips point objects.
        if (LegalValue(doc, obj) >= 1) continue;
        SetLegalArea(doc, obj, RoundLegalArea(doc.ObjectArea(obj)));
        ++result.LegalFilled;
    }
    if (doc.Template->ChangeTypeByName("kozigazgatasi-hatar")) {
        if (GetChangeType(doc) != "kozigazgatasi-hatar") doc.SetMapData("changeType", "kozigazgatasi-hatar");
        // Also set when the map already had this change type; it stays unset only if the template
        // lacks it, and AdminSummary then tells the user.
        result.ChangeTypeSet = true;
    }
    doc.SetModified(true);
    return result;
}

// The first line and the legal area line appear every time, the others only when they have
// something to report.
std::string AdminSummary(const TAdminResult& r) {
    std::vector<std::string> lines;
    lines.push_back(
        fmt::sprintf("Átsorolt földrészlet: %d; újként kezelt objektum: %d; a földrészlet adatait "
                     "követő objektum: %d.",
                     r.Reclassified, r.Renewed, r.Followed));
    if (r.Ceased > 0)
        lines.push_back(
            fmt::sprintf("Megszűnt alrészlet és minőségi osztály (külterületről kikerülő, nem termőföld "
                         "földrészlet): %d.",
                         r.Ceased));
    if (r.Created > 0)
        lines.push_back(fmt::sprintf("Létrehozott alrészlet és minőségi osztály (külterületre kerülő kivett "
                                     "földrészlet): %d.",
                                     r.Created));
    if (r.LegalFilled > 0)
        lines.push_back(fmt::sprintf("Kitöltött jogi terület (épület, EÖI): %d.", r.LegalFilled));
    // Method 0 also reports the difference: 5000 before and 4988 after leaves 12, and the figure
    // turns negative when the areas grow.
    if (r.AreaMethod != 0)
        lines.push_back(fmt::sprintf("Jogi terület: %d m² (jogi alapján, ráosztással).", r.LegalAfter));
    else
        lines.push_back(
            fmt::sprintf("Jogi terület előtte %d m², utána %d m² (műszaki alapján); községi gyűjtő: %d m².",
                         r.LegalBefore, r.LegalAfter, r.LegalBefore - r.LegalAfter));
    if (r.Locked > 0)
        lines.push_back(fmt::sprintf("Zárolt rétegen lévő, nem módosított objektum: %d.", r.Locked));
    if (!r.ChangeTypeSet)
        lines.push_back(
            "A térkép sablonjában nincs „Közigazgatási határ változás” változástípus: frissítse a "
            "térkép sablonját, majd állítsa be a változástípust.");
    std::string text;
    // The line break goes before each line except the first, so the text does not end with one.
    for (const std::string& l : lines) text += (text.empty() ? "" : "\r\n") + l;
    return text;
}
