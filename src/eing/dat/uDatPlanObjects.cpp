// Everything on the parcels of the DAT plan that is not a parcel, subparcel or quality class:
// buildings, EÖI, accessories, fences, terrain objects, address coordinates, texts and new points.
#include "eing/dat/uDatPieces.h"
#include "eing/dat/uDatPlan.h"
#include "eing/dat/uDatPlanBuilder.h"
#include "model/uParcelRefs.h"
#include "model/uText.h"

#include <algorithm>
#include <limits>

namespace {

// A DAT house number and a map text this near are one text (m).
constexpr double SameTextReach = 15.0;

// The kinds read in this order.
struct TObjKindDef {
    // The same DAT table may stand in two rows, once read as filled polygons and once as open
    // polylines, so a row is identified by Table and IsLine together.
    const char* Table;
    bool IsLine;
    // A pointer to member, because this table is constexpr while the layer numbers are known only
    // in the plan; ReadDatObjects resolves it with Plan.*k.Layer.
    int32_t TDatChangePlan::*Layer;
    const char* LayerName;
};
// The row order is also the order of the kinds in Plan.Buildings, since each pass appends its
// entries behind those of the rows before it.
constexpr TObjKindDef ObjKinds[] = {
    {"T_OBJ_ATTRCA", false, &TDatChangePlan::BuildingLayer, "EPULETEK"},
    {"T_OBJ_ATTRCB", false, &TDatChangePlan::AccessoryAreaLayer, "EPULET_TARTOZEKAI_FELULETSZERU"},
    {"T_OBJ_ATTRCB", true, &TDatChangePlan::AccessoryLineLayer, "EPULET_TARTOZEKAI_VONALSZERU"},
    {"T_OBJ_ATTRCC", false, &TDatChangePlan::FenceAreaLayer, "KERITESEK_TAMFALAK_FOLDMUVEK_FELULETSZERU"},
    {"T_OBJ_ATTRCC", true, &TDatChangePlan::FenceLineLayer, "KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU"},
    {"T_OBJ_ATTRBG", false, &TDatChangePlan::EoiLayer, "EGYEB_ONALLO_INGATLANOK_FELULETSZERU"},
    {"T_OBJ_ATTRCD", false, &TDatChangePlan::TerrainAreaLayer, "TEREPTARGYAK_EGYEDI_EPITMENYEK_FELULETSZERU"},
    {"T_OBJ_ATTRCD", true, &TDatChangePlan::TerrainLineLayer, "TEREPTARGYAK_EGYEDI_EPITMENYEK_VONALSZERU"},
};

// Null means the object does not have the wanted geometry. Callers use this as a filter, and the
// later static_cast of the kept map objects to TPolyEnt relies on it.
const TPolyEnt* KindGeometry(const TMapObject* o, bool isLine) {
    return isLine ? OpenPolylineOf(o) : FilledPolygonOf(o);
}

// Lines are compared by their outer ring alone, polygons as whole pieces, so both maps must build
// their pieces through this function to stay comparable.
TDivPiece KindPiece(const TMapDoc& doc, const TPolyEnt* o, bool isLine) {
    return isLine ? PieceFromOuterRing(doc, o) : PieceFromPolygon(doc, o);
}

// The name an object gets in the plan's repaired and bad lists. T_OBJ_ATTRCB has no test of its
// own and takes the last return.
std::string RepairLabel(const TMapDoc& dat, const TMapObject* o, const std::string& table) {
    const auto f = [&](const char* name) { return Trim(dat.GetFieldValue(o, name)); };
    if (table == "T_OBJ_ATTRCA") return f("EP_SORSZ") + ". épület";
    if (table == "T_OBJ_ATTRBG") return DatHrszOf(dat, o) + " " + f("ALATOR_EOI") + " EÖI";
    if (table == "T_OBJ_ATTRCC") return "kerítés, támfal (" + f("OBJ_FELS") + ")";
    if (table == "T_OBJ_ATTRCD") return "tereptárgy (" + f("OBJ_FELS") + ")";
    return "épülettartozék (" + f("OBJ_FELS") + ")";
}

// Sort key that orders building numbers by value, so "2" comes before "10". A text that is no
// integer gets the largest int32_t and goes last; the '$' test comes first so that "$10" counts as
// text whatever the parser accepts.
int32_t BuildingNumberKey(const std::string& number) {
    int32_t v = 0;
    return number.find('$') == std::string::npos && TryStrToInt(number, v)
               ? v
               : std::numeric_limits<int32_t>::max();
}

TPt PointAt(const TMapPoint* p) {
    return {p->X, p->Y};
}

} // namespace

// Row 0 is compared with the shared DatTextKinds table, while any other row accepts the four
// quality-class types, so the caller must have turned away a row of -1 before.
bool TextObjFelsMatches(std::string_view objFels, int32_t kindRow) {
    if (kindRow == 0) return objFels == DatTextKinds[0].DatType;
    return objFels == "TX14" || objFels == "TX15" || objFels == "TX16" || objFels == "TX17";
}

// Only the blank character is dropped; tabs and other white space stay. Both sides of a label
// comparison must pass through here: "sz 3" and "SZ3" both give "SZ3".
std::string NormaliseLabel(std::string_view text) {
    std::string s;
    for (char c : text)
        if (c != ' ') s += c;
    return UpperAscii(s);
}

// Needs the DAT parcels, the boundary segments and the inserted neighbour vertices of the earlier
// steps, because the readers look up parcels and snap onto the map. Plan.Buildings holds the
// entries of all kinds, not just buildings, and a single one, even a deletion, sets
// ObjectsChanged.
void TDatPlanBuilder::ReadDatObjects() {
    for (const TObjKindDef& k : ObjKinds) ReadDatObjectKind(k.Table, k.IsLine, Plan.*k.Layer, k.LayerName);
    ReadDatPointObjects();
    if (!Plan.Buildings.empty()) ObjectsChanged = true;
}

// Works in two halves. First each DAT object looks for an unchanged map object and becomes a new
// entry if there is none; then the map objects left over either turn one of those new entries into
// a modification or become deletions.
void TDatPlanBuilder::ReadDatObjectKind(const std::string& table, bool isLine, int32_t layer,
                                        const std::string& name) {
    // Without a layer for this kind on the working map the kind is skipped entirely, so it yields
    // neither new objects nor deletions.
    if (layer < 0) return;
    const double tol = Plan.Options.Tolerance;
    const bool isBuilding = table == "T_OBJ_ATTRCA", isEoi = table == "T_OBJ_ATTRBG";
    TMapObjArray all, existing;
    Work->ObjectsOfTable(all, name);
    for (TMapObject* o : all)
        if (KindGeometry(o, isLine)) existing.push_back(o);
    // Marks map objects already claimed, so that one map object answers for one DAT object only.
    // Of two identical DAT objects over a single map object the second is entered as new.
    std::vector<bool> matched(existing.size(), false);
    TIdArray eoiParcels;
    // Where this kind's entries begin. The sort and the searches below start here and leave the
    // entries of earlier kinds alone.
    const size_t first = Plan.Buildings.size();

    for (const auto& owned : Dat->Objects) {
        const TPolyEnt* o = KindGeometry(owned.get(), isLine);
        if (!o || !ObjectInTable(*Dat, o, table)) continue;
        TDivPiece piece = KindPiece(*Dat, o, isLine);
        // Snapped before the comparison, so that the object is judged at the place it would take
        // on the map and a small offset does not count as a change.
        SnapPieceToMap(piece);
        if (!isLine) {
            // Polygons get the same neighbour vertices as the DAT parcels, so that an object along
            // a parcel boundary keeps following it. This uses Inserted, which
            // CheckNeighbourVertices must have filled.
            InsertNeighbourVertices(piece);
            if (!RepairDatPiece(piece, RepairLabel(*Dat, o, table))) continue;
        }
        // Recorded before the comparison, so a parcel whose EÖI are all unchanged still counts as
        // one for which the DAT has EÖI; the deletion half asks for this.
        if (isEoi)
            if (const int32_t k = DatParcelAt(Plan, InnerPointOfPiece(piece)); k >= 0)
                IntArrayAppend(eoiParcels, k);
        const TBBox box = BoxOfPoints(piece.Outer);
        bool same = false;
        // The cheap box test spares building a piece for distant objects. The box is widened by
        // the tolerance so that outlines differing within it still meet.
        for (size_t e = 0; e < existing.size() && !same; ++e) {
            if (matched[e] || !BoxesIntersect(BoxInflate(Work->ObjectBounds(existing[e]), tol), box))
                continue;
            const TDivPiece mine = KindPiece(*Work, static_cast<const TPolyEnt*>(existing[e]), isLine);
            same = isLine ? SameOuterRing(mine, piece, tol) : SamePieceLoose(mine, piece, tol);
            if (same) matched[e] = true;
        }
        // An unchanged object leaves no entry in the plan.
        if (same) continue;
        TDatBuilding b;
        b.Op = dbNew;
        b.DatId = o->Id;
        b.Layer = layer;
        b.IsLine = isLine;
        // A line has no interior, so its first point decides the parcel. The test for an empty
        // outline guards front(), and -1 stands for no parcel.
        b.ParcelIndex = piece.Outer.empty()
                            ? -1
                            : DatParcelAt(Plan, isLine ? piece.Outer.front() : InnerPointOfPiece(piece));
        b.ObjFels = Trim(Dat->GetFieldValue(o, "OBJ_FELS"));
        b.Number = isBuilding ? Trim(Dat->GetFieldValue(o, "EP_SORSZ"))
                   : isEoi    ? Trim(Dat->GetFieldValue(o, "ALATOR_EOI"))
                              : std::string();
        b.Area = piece.Area;
        if (!isLine && (table == "T_OBJ_ATTRCB" || table == "T_OBJ_ATTRCD"))
            b.Description = DescribingTextOf(piece, table == "T_OBJ_ATTRCD");
        const std::string terulet = Trim(Dat->GetFieldValue(o, "TERULET"));
        // -1 marks a missing legal area, which keeps it apart from a stated area of 0. Kinds other
        // than EÖI get -1 as well.
        b.DatLegal = isEoi && !terulet.empty() ? ParseDatArea(terulet) : -1;
        // Moved last, since the area, the parcel and the description above are still read from
        // piece.
        b.Piece = std::move(piece);
        Plan.Buildings.push_back(std::move(b));
    }

    // Only this kind's range is sorted, and stably, so buildings with equal or unreadable numbers
    // keep their DAT order.
    if (isBuilding)
        std::stable_sort(Plan.Buildings.begin() + static_cast<std::ptrdiff_t>(first), Plan.Buildings.end(),
                         [](const TDatBuilding& a, const TDatBuilding& b) {
                             return BuildingNumberKey(a.Number) < BuildingNumberKey(b.Number);
                         });

    // Map objects no DAT object matched. Those outside the change box, without an inner point or
    // outside the DAT parcels get no entry and so stay as they are.
    for (size_t e = 0; e < existing.size(); ++e) {
        const TMapObject* obj = existing[e];
        if (matched[e] || !BoxesIntersect(Work->ObjectBounds(obj), ChangeBox)) continue;
        TPt inner;
        if (!InnerPointOfObject(*Work, obj, inner)) continue;
        const int32_t k = DatParcelAt(Plan, inner);
        if (k < 0) continue;
        // Only a parcel that continues a map parcel can have modified objects. On a parcel with a
        // new number the map's object becomes a deletion and the DAT object stays new.
        const bool paired = Plan.Parcels[static_cast<size_t>(k)].OldId != 0;
        const TDivPiece mine = KindPiece(*Work, static_cast<const TPolyEnt*>(obj), isLine);
        // Points into Plan.Buildings, so it must not be used after a push_back, which may move the
        // elements. The branch that uses it continues before the push_back at the end of the loop.
        TDatBuilding* modified = nullptr;
        if (isEoi && paired) {
            // An EÖI is the same one when its letter agrees within the same parcel, however much
            // its outline has changed.
            const std::string letter = Trim(Work->GetFieldValue(obj, "ALATORES"));
            for (size_t i = first; i < Plan.Buildings.size() && !modified; ++i) {
                TDatBuilding& b = Plan.Buildings[i];
                // Testing for dbNew keeps an entry from being taken twice: once claimed it is
                // dbModify, and the deletions appended by this loop are dbDelete.
                if (b.Op == dbNew && b.Layer == layer && b.ParcelIndex == k &&
                    SameTextAscii(b.Number, letter))
                    modified = &b;
            }
        } else if (isBuilding && paired) {
            // Starting at 1 with a strict comparison demands at least two shared vertices, as one
            // common corner may belong to an adjoining building. Among candidates sharing 1, 4 and
            // 4 vertices the first with 4 is chosen.
            int32_t bestShared = 1;
            for (size_t i = first; i < Plan.Buildings.size(); ++i) {
                TDatBuilding& b = Plan.Buildings[i];
                if (b.Op != dbNew || b.Layer != layer || b.ParcelIndex != k) continue;
                const int32_t shared = CountSharedVertices(b.Piece, mine, tol);
                if (shared > bestShared) {
                    bestShared = shared;
                    modified = &b;
                }
            }
        }
        // The entry keeps the DAT geometry and data and gains only the id of the map object it
        // replaces.
        if (modified) {
            modified->Op = dbModify;
            modified->MapId = obj->Id;
            continue;
        }
        // Where the DAT has no EÖI the map's EÖI stay.
        if (isEoi && !IntArrayContains(k, eoiParcels)) continue;
        // A deletion describes the map object itself, so its values come from the working map
        // under that map's field names, such as SORSZAM instead of EP_SORSZ.
        TDatBuilding d;
        d.Op = dbDelete;
        d.MapId = obj->Id;
        d.Layer = layer;
        d.IsLine = isLine;
        d.ParcelIndex = k;
        d.Piece = mine;
        d.ObjFels = Trim(Work->GetFieldValue(obj, "OBJ_FELS"));
        d.Number = isBuilding ? Trim(Work->GetFieldValue(obj, "SORSZAM"))
                   : isEoi    ? Trim(Work->GetFieldValue(obj, "ALATORES"))
                              : std::string();
        d.Area = mine.Area;
        Plan.Buildings.push_back(std::move(d));
    }
}

// Picks the text inside the piece that lies nearest to its inner point, and '' when there is none.
// A text that also lies in a building, or for terrain objects in an accessory, belongs to that
// object and is passed over.
std::string TDatPlanBuilder::DescribingTextOf(const TDivPiece& piece, bool isTerrain) const {
    std::vector<TDivPiece> covers;
    for (const auto& owned : Dat->Objects)
        if (const TPolyEnt* p = FilledPolygonOf(owned.get());
            p &&
            (ObjectInTable(*Dat, p, "T_OBJ_ATTRCA") || (isTerrain && ObjectInTable(*Dat, p, "T_OBJ_ATTRCB"))))
            covers.push_back(PieceFromPolygon(*Dat, p));
    const TPt centre = InnerPointOfPiece(piece);
    std::string best;
    double bestDist = MaxDouble;
    for (const auto& owned : Dat->Objects) {
        const auto* t = dynamic_cast<const TTextEnt*>(owned.get());
        if (!t || !ObjectInTable(*Dat, t, "T_FELIRAT")) continue;
        const std::string text = Trim(t->Text);
        // The text's kind code; the three codes listed below are excluded, as are texts that do
        // not refer to T_OBJ_ATTRBD.
        const std::string kind = Trim(Dat->GetFieldValue(t, "JELLEG_KOD"));
        if (text.empty() || Trim(Dat->GetFieldValue(t, "TABLA_NEV")) != "T_OBJ_ATTRBD" || kind == "11" ||
            kind == "15" || kind == "35")
            continue;
        const TPt at{t->X, t->Y};
        if (!PointInDivPiece(at, piece)) continue;
        if (std::any_of(covers.begin(), covers.end(),
                        [&](const TDivPiece& c) { return PointInDivPiece(at, c); }))
            continue;
        const double d = PtDist(at, centre);
        // Strictly nearer, so of two texts at equal distance the first in the DAT stays. The
        // MaxDouble start lets the first candidate in.
        if (d < bestDist) {
            bestDist = d;
            best = text;
        }
    }
    return best;
}

// Points are matched by distance alone and have no modification. With a tolerance of 0.01 a point
// moved by 0.3 m gives two entries, a new one at the DAT place and a deletion at the map place.
void TDatPlanBuilder::ReadDatPointObjects() {
    if (Plan.TerrainPointLayer < 0) return;
    const double tol = Plan.Options.Tolerance;
    TMapObjArray all;
    std::vector<const TMapPoint*> existing;
    Work->ObjectsOfTable(all, "TEREPTARGYAK_EGYEDI_EPITMENYEK_PONTSZERU");
    for (const TMapObject* o : all)
        if (const auto* p = dynamic_cast<const TMapPoint*>(o)) existing.push_back(p);
    std::vector<bool> matched(existing.size(), false);
    for (const auto& owned : Dat->Objects) {
        const auto* p = dynamic_cast<const TMapPoint*>(owned.get());
        if (!p || !ObjectInTable(*Dat, p, "T_OBJ_ATTRCD")) continue;
        const TPt at = PointAt(p);
        bool same = false;
        for (size_t e = 0; e < existing.size() && !same; ++e)
            if (!matched[e] && PtDist(PointAt(existing[e]), at) <= tol) same = matched[e] = true;
        if (same) continue;
        TDatBuilding b;
        b.Op = dbNew;
        b.DatId = p->Id;
        b.Layer = Plan.TerrainPointLayer;
        b.IsPoint = true;
        // May be -1: a new point off the DAT parcels is still listed, while a map point is deleted
        // below only when it lies on one of them.
        b.ParcelIndex = DatParcelAt(Plan, at);
        b.Piece.SourceId = p->Id;
        b.Piece.Outer = {at};
        b.ObjFels = Trim(Dat->GetFieldValue(p, "OBJ_FELS"));
        Plan.Buildings.push_back(std::move(b));
    }
    for (size_t e = 0; e < existing.size(); ++e) {
        if (matched[e]) continue;
        const int32_t k = DatParcelAt(Plan, PointAt(existing[e]));
        if (k < 0) continue;
        TDatBuilding d;
        d.Op = dbDelete;
        d.MapId = existing[e]->Id;
        d.Layer = Plan.TerrainPointLayer;
        d.IsPoint = true;
        d.ParcelIndex = k;
        d.Piece.SourceId = existing[e]->Id;
        d.Piece.Outer = {PointAt(existing[e])};
        d.ObjFels = Trim(Work->GetFieldValue(existing[e], "OBJ_FELS"));
        Plan.Buildings.push_back(std::move(d));
    }
}

// A DAT address looks for its counterpart by point number, then counts as unchanged, modified or
// new. Map addresses without a counterpart are deleted only on parcels where the DAT has an
// address.
void TDatPlanBuilder::ReadDatAddresses() {
    if (!Plan.Options.TakeAddresses || Plan.AddressLayer < 0) return;
    const double tol = Plan.Options.Tolerance;
    TMapObjArray all;
    std::vector<const TMapPoint*> existing;
    Work->ObjectsOfTable(all, "CIMKOORDINATA");
    for (const TMapObject* o : all)
        if (const auto* p = dynamic_cast<const TMapPoint*>(o)) existing.push_back(p);
    std::vector<bool> matched(existing.size(), false);
    // Runs parallel to Plan.Parcels. It keeps the map's addresses on parcels about which the DAT
    // says nothing.
    std::vector<bool> hasAddress(Plan.Parcels.size(), false);
    for (const auto& owned : Dat->Objects) {
        const auto* p = dynamic_cast<const TMapPoint*>(owned.get());
        if (!p || !ObjectInTable(*Dat, p, "T_OBJ_ATTRAD")) continue;
        const TPt at = PointAt(p);
        const std::string no = Trim(p->No), code = Trim(p->Code);
        const int32_t k = DatParcelAt(Plan, at);
        if (k < 0) {
            AddDatWarning(Plan, "A DAT " + no +
                                    " pontszámú címkoordinátája egyik földrészletre sem esik, kimarad.");
            continue;
        }
        hasAddress[static_cast<size_t>(k)] = true;
        int32_t counterpart = -1;
        if (!no.empty()) {
            // Two searches in order of strength: the same number under the same parcel number
            // comes before the same number merely lying within the DAT parcel. An address without
            // a number skips both and has no counterpart.
            for (size_t e = 0; e < existing.size() && counterpart < 0; ++e)
                if (!matched[e] && Trim(existing[e]->No) == no &&
                    Trim(Work->GetFieldValue(existing[e], "HRSZ")) ==
                        Plan.Parcels[static_cast<size_t>(k)].Hrsz)
                    counterpart = static_cast<int32_t>(e);
            for (size_t e = 0; e < existing.size() && counterpart < 0; ++e)
                if (!matched[e] && Trim(existing[e]->No) == no &&
                    DatParcelAt(Plan, PointAt(existing[e])) == k)
                    counterpart = static_cast<int32_t>(e);
        }
        TDatAddress a;
        if (counterpart >= 0) {
            const TMapPoint* c = existing[static_cast<size_t>(counterpart)];
            // Claimed before the test for equality, because an unchanged address would otherwise
            // be deleted in the last loop.
            matched[static_cast<size_t>(counterpart)] = true;
            // An empty DAT code is no difference; only a move beyond the tolerance or another
            // non-empty code makes a modification.
            if (PtDist(PointAt(c), at) <= tol && (code.empty() || code == Trim(c->Code))) continue;
            a.Op = dbModify;
            a.MapId = c->Id;
        }
        a.DatId = p->Id;
        a.X = at.X;
        a.Y = at.Y;
        a.No = no;
        a.Code = code;
        a.ParcelIndex = k;
        Plan.Addresses.push_back(std::move(a));
    }
    for (size_t e = 0; e < existing.size(); ++e) {
        if (matched[e]) continue;
        const int32_t k = DatParcelAt(Plan, PointAt(existing[e]));
        if (k < 0 || !hasAddress[static_cast<size_t>(k)]) continue;
        TDatAddress d;
        d.Op = dbDelete;
        d.MapId = existing[e]->Id;
        d.X = existing[e]->X;
        d.Y = existing[e]->Y;
        d.No = Trim(existing[e]->No);
        d.Code = Trim(existing[e]->Code);
        d.ParcelIndex = k;
        Plan.Addresses.push_back(std::move(d));
    }
}

// Lists the DAT house numbers and quality-class texts the map does not show yet. It only adds: map
// texts are neither changed nor deleted, and one map text may answer for several DAT texts.
void TDatPlanBuilder::ReadDatTexts() {
    if (Plan.TextLayer < 0) return;
    TMapObjArray existingAll;
    Work->ObjectsOfTable(existingAll, "FELIRATOK");
    std::vector<const TTextEnt*> existing;
    for (const TMapObject* o : existingAll)
        if (const auto* t = dynamic_cast<const TTextEnt*>(o)) existing.push_back(t);

    // The code lists of the working map's template, so that the labels built here read as that map
    // writes them. Without the land-use list the labels stay empty and are never taken for a
    // match.
    const TCodeList* landUses = Work->Template->CodeListByName("MUVEL_AG_ROVID");
    const TCodeList* classes = Work->Template->CodeListByName("MIN_OSZT_ROVID");
    struct TQuality {
        TDivPiece Piece;
        std::string Label;
    };
    std::vector<TQuality> qualities;
    for (const auto& owned : Dat->Objects) {
        const TPolyEnt* q = FilledPolygonOf(owned.get());
        if (!q || !ObjectInTable(*Dat, q, "T_OBJ_ATTRBF")) continue;
        std::string label;
        if (landUses) {
            label = landUses->TextOfCode(MuvelAgCode(Dat->GetFieldValue(q, "MUVEL_AG")));
            if (classes) label += classes->TextOfCode(MinOsztCode(Dat->GetFieldValue(q, "MINOSEG_OSZT")));
        }
        qualities.push_back({PieceFromPolygon(*Dat, q), NormaliseLabel(label)});
    }

    for (const auto& owned : Dat->Objects) {
        const auto* t = dynamic_cast<const TTextEnt*>(owned.get());
        if (!t || !ObjectInTable(*Dat, t, "T_FELIRAT")) continue;
        const std::string kind = Trim(Dat->GetFieldValue(t, "JELLEG_KOD"));
        // Any other kind gives -1 and is skipped below; the row also indexes DatTextKinds when the
        // entry is filled in.
        const int32_t row = kind == DatTextKinds[0].Code ? 0 : kind == DatTextKinds[1].Code ? 1 : -1;
        const std::string text = Trim(t->Text);
        if (row < 0 || text.empty()) continue;
        const TPt at{t->X, t->Y};
        // The first quality class the text lies in, or -1. It narrows the search for a known text
        // from the parcel to that class.
        int32_t u = -1;
        if (row == 1) {
            for (size_t i = 0; i < qualities.size() && u < 0; ++i)
                if (PointInDivPiece(at, qualities[i].Piece)) u = static_cast<int32_t>(i);
            // The map writes the quality classes' labels itself.
            const std::string norm = NormaliseLabel(text);
            // Tests all classes and not just u, since with overlapping outlines the matching label
            // may belong to another one.
            if (std::any_of(qualities.begin(), qualities.end(), [&](const TQuality& q) {
                    return !q.Label.empty() && q.Label == norm && PointInDivPiece(at, q.Piece);
                }))
                continue;
        }
        const int32_t o = DatParcelAt(Plan, at);
        // The same text and type must also lie at a fitting place: within the same quality class
        // if there is one, within 15 m for a house number or a text off the parcels, otherwise
        // anywhere in the same parcel. A house number "12" found 14 m away is known, one 16 m away
        // is not.
        const bool known = std::any_of(existing.begin(), existing.end(), [&](const TTextEnt* e) {
            if (Trim(e->Text) != text || !TextObjFelsMatches(Trim(Work->GetFieldValue(e, "OBJ_FELS")), row))
                return false;
            const TPt ep{e->X, e->Y};
            if (u >= 0) return PointInDivPiece(ep, qualities[static_cast<size_t>(u)].Piece);
            if (row == 0 || o < 0) return PtDist(ep, at) <= SameTextReach;
            return PointInDivPiece(ep, Plan.Parcels[static_cast<size_t>(o)].Piece);
        });
        if (known) continue;
        TDatText d;
        d.DatId = t->Id;
        d.Text = text;
        d.DatType = DatTextKinds[static_cast<size_t>(row)].DatType;
        d.EingKind = DatTextKinds[static_cast<size_t>(row)].EingKind;
        d.ParcelIndex = o;
        Plan.Texts.push_back(std::move(d));
    }
}

void TDatPlanBuilder::ReadDatNewPoints() {
    for (const auto& owned : Dat->Objects) {
        const auto* p = dynamic_cast<const TMapPoint*>(owned.get());
        if (!p || !ObjectInTable(*Dat, p, "T_OBJ_ATTRAC")) continue;
        // Snapped as the parcel vertices are, so a new point lands exactly on the corner it marks.
        // Where the map has a point within the tolerance, the point is not new.
        const TPt at = SnapDatVertex(PointAt(p));
        if (NearestPointNear(*Work, at, Plan.Options.Tolerance)) continue;
        Plan.NewPoints.push_back(
            {at.X, at.Y, Trim(p->No), Trim(p->Code), Trim(Dat->GetFieldValue(p, "OBJ_FELS"))});
    }
    // Ordered by the value of the point number; points of equal value keep their DAT order.
    std::stable_sort(
        Plan.NewPoints.begin(), Plan.NewPoints.end(),
        [](const TDatNewPoint& a, const TDatNewPoint& b) { return PointNoValue(a.No) < PointNoValue(b.No); });
}
