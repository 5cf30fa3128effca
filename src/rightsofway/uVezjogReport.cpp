/*
 * Computes the rights-of-way report of a map: for each parcel with a zone polygon its zone area,
 * poles, line length, transformer area and land-register data, plus warnings for the user.
 * ComputeRightOfWay runs one TRightOfWayRun, which first collects map objects into working lists,
 * then assigns them to parcels and voltage rows, and at the end numbers the parcels and moves them
 * into the report. The steps read what earlier ones left in the shared members, so their order in
 * Run matters. The "vezjog." map settings and a few helpers shared with the owners list also live
 * here.
 */
#include "rightsofway/uVezjogReport.h"

#include "construct/uLegalArea.h"
#include "data/uExprText.h"
#include "model/uCadastre.h"
#include "model/uClipBridge.h"
#include "model/uGeometry.h"
#include "model/uMapDoc.h"
#include "model/uModel.h"
#include "model/uPointCodes.h"
#include "model/uTemplate.h"
#include "model/uText.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <unordered_map>

// ---- settings

namespace {

std::string VezjogKey(std::string_view name) {
    return "vezjog." + std::string(name);
}

} // namespace

std::string VezjogMapValue(const TMapDoc& map, std::string_view name) {
    return map.Meta.Value(VezjogKey(name));
}

void SetVezjogMapValue(TMapDoc& map, std::string_view name, const std::string& value) {
    // An unchanged value must not mark the map as modified.
    if (VezjogMapValue(map, name) == value) return;
    map.SetMapData(VezjogKey(name), value);
    map.SetModified(true);
}

// An empty or unreadable setting counts as def.
int32_t VezjogMapInt(const TMapDoc& map, std::string_view name, int32_t def) {
    int32_t v = 0;
    return TryStrToInt(Trim(VezjogMapValue(map, name)), v) ? v : def;
}

void SetVezjogMapInt(TMapDoc& map, std::string_view name, int32_t value, int32_t def) {
    // The default is stored as an empty text, which VezjogMapInt reads back as its def; both calls
    // must therefore pass the same default.
    SetVezjogMapValue(map, name, value == def ? std::string() : std::to_string(value));
}

std::string LowerText(std::string_view s) {
    return Utf8ChangeCase(s, false);
}

// ---- geometry of the computation

bool InsideRings(TPt p, const TPtRings& rings) {
    // Each ring around the point flips the result, so a hole inside an outer ring gives false
    // whatever the order of the rings. No rings give false.
    bool inside = false;
    for (const TPtArray& ring : rings)
        if (PointInPolygon(p, ring)) inside = !inside;
    return inside;
}

TPtRings PolygonRings(const TMapDoc& map, const TPolyEnt* poly) {
    TPtRings rings;
    for (size_t r = 0; r < poly->Rings.size(); ++r) rings.push_back(map.RingCoords(poly, int32_t(r)));
    return rings;
}

namespace {

// Foot clamped to the segment; one shorter than 1e-6 m counts from its start.
double DistToSegment(TPt p, TPt a, TPt b) {
    const TPt d = b - a;
    // Dot(d, d) is the squared length, hence 1e-12 for 1e-6 m.
    if (Dot(d, d) < 1e-12) return PtDist(p, a);
    return DistPtSegment(p, a, b);
}

// The modulo joins the last point to the first: a ring of 4 points has 4 edges. Without points the
// result is MaxDouble, which no tolerance reaches.
double DistToRingEdges(TPt p, const TPtRings& rings) {
    double best = MaxDouble;
    for (const TPtArray& ring : rings)
        for (size_t i = 0; i < ring.size(); ++i)
            best = std::min(best, DistToSegment(p, ring[i], ring[(i + 1) % ring.size()]));
    return best;
}

// Takes the line as open; RouteObject repeats the first point of closed shapes so that their last
// edge is measured too.
double DistanceToPolyline(TPt p, const TPtArray& line) {
    if (line.empty()) return MaxDouble;
    if (line.size() == 1) return PtDist(p, line[0]);
    double best = MaxDouble;
    for (size_t i = 0; i + 1 < line.size(); ++i)
        best = std::min(best, DistToSegment(p, line[i], line[i + 1]));
    return best;
}

// The tolerance takes in points drawn on a border, where a plain inside test could go either way.
bool PointNearPolygons(TPt p, const std::vector<TPtRings>& polygons, double tolerance) {
    for (const TPtRings& rings : polygons)
        if (InsideRings(p, rings) || DistToRingEdges(p, rings) <= tolerance) return true;
    return false;
}

// No tolerance here, unlike PointNearPolygons: a serial number sign has to stand inside its
// parcel.
bool PointInPolygons(TPt p, const std::vector<TPtRings>& polygons) {
    return std::any_of(polygons.begin(), polygons.end(),
                       [p](const TPtRings& r) { return InsideRings(p, r); });
}

// The length of line inside rings or within tolerance of their edges, sampled
// in pieces of at most 0.25 m: a route that only runs along a zone border still
// counts, one that merely touches it at a point does not.
double SampledLengthInside(const TPtArray& line, const TPtRings& rings, double tolerance) {
    TBBox box;
    for (const TPtArray& ring : rings)
        for (TPt p : ring) BoxExtendPt(box, p);
    if (BoxIsEmpty(box)) return 0;
    // Without the margin the box test below would drop a segment that runs just outside the border
    // but within tolerance.
    box = BoxInflate(box, tolerance + 1e-6);
    double sum = 0;
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        const TPt a = line[i], b = line[i + 1];
        const double len = PtDist(a, b);
        if (len < 1e-9) continue;
        TBBox seg;
        BoxExtendPt(seg, a);
        BoxExtendPt(seg, b);
        if (!BoxesIntersect(seg, box)) continue;
        // A 1.1 m segment gives ceil(4.4) = 5 pieces of 0.22 m, tested at 0.11 m, 0.33 m and so
        // on. The midpoint decides for its whole piece.
        const int64_t n = std::max<int64_t>(1, int64_t(std::ceil(len / 0.25)));
        for (int64_t j = 0; j < n; ++j) {
            const double f = (double(j) + 0.5) / double(n);
            const TPt m = a + (b - a) * f;
            if (InsideRings(m, rings) || DistToRingEdges(m, rings) <= tolerance) sum += len / double(n);
        }
    }
    return sum;
}

// ---- map fields

std::string RouteFieldText(const TMapDoc& map, const TMapObject* obj, const std::string& field) {
    // Gives the code list's text for a coded field. When the template, the field definition, the
    // list or the code is not found, the trimmed raw value is returned instead.
    std::string text = Trim(map.GetFieldValue(obj, field));
    if (text.empty() || !map.Template) return text;
    const TTableDef* table = map.TableOf(obj);
    const TFieldDef* def = table ? table->FieldByName(field) : nullptr;
    if (!def || def->codeList.empty()) return text;
    const TCodeList* list = map.Template->CodeListByName(def->codeList);
    if (!list || list->IndexOfCode(text) < 0) return text;
    return Trim(list->TextOfCode(text));
}

int32_t FieldInt(const TMapDoc& map, const TMapObject* obj, const char* field) {
    int32_t v = 0;
    return TryStrToInt(Trim(map.GetFieldValue(obj, field)), v) ? v : 0;
}

// Settlement id, location and HRSZ: "0123" and "123" are one parcel.
std::string ParcelKey(const TMapDoc& map, const TMapObject* obj) {
    // "0123 /2a" becomes "123/2A": spaces go, ASCII letters turn to capitals and leading zeros
    // fall away. The location stays in the key, so equal numbers in different locations remain
    // separate parcels.
    std::string hrsz;
    for (char c : Trim(map.GetFieldValue(obj, "HRSZ")))
        if (c != ' ') hrsz += c;
    hrsz = UpperAscii(hrsz);
    // The last character is never dropped, so "0" stays "0".
    size_t lead = 0;
    while (lead + 1 < hrsz.size() && hrsz[lead] == '0') ++lead;
    return fmt::format("{}|{}|{}", FieldInt(map, obj, "TELEPULES_ID"), FieldInt(map, obj, "FEKVES"),
                       hrsz.substr(lead));
}

bool IsWholeNumber(const std::string& s, int64_t& v) {
    return !s.empty() && TryStrToInt64(s, v) && v >= 0;
}

// Null for a null object, an open line or a polygon without rings, so callers may read Rings[0] of
// the result.
const TPolyEnt* PolygonWithRings(const TMapObject* obj) {
    const auto* poly = dynamic_cast<const TPolyEnt*>(obj);
    return poly && poly->IsPolygon() && !poly->Rings.empty() ? poly : nullptr;
}

// ---- working state of one computation

struct TRouteLine {
    // Open point list; for a polygon or circle the first point is repeated at the end.
    TPtArray Points;
    // In kV as read from TIPUS; -1 when none is given.
    double Voltage = -1;
    std::string TipusText;
};

struct TPole {
    TPt P;
    double Voltage = -1;
};

// Geometry of one parcel key. Entries of Zone have a Parcel, entries of Others have none and serve
// just for warnings.
struct TParcelGeo {
    std::string ParcelKey;
    TVjParcel* Parcel = nullptr; // none for a parcel outside the zone
    std::string Hrsz;            // of a parcel outside the zone
    std::vector<TPtRings> ZoneRings;
    std::vector<TPtRings> ParcelRings;

    // The parcel's own polygons when the map has them, else its zone polygons, so that lengths,
    // poles and signs can still be placed.
    const std::vector<TPtRings>& Polygons() const {
        return Parcel && Parcel->HasParcelPolygon ? ParcelRings : ZoneRings;
    }
};

// One zone polygon. It is kept apart from its parcel because PieceVoltages gives each piece a
// voltage of its own.
struct TZonePiece {
    TParcelGeo* Geo = nullptr;
    TPtRings Rings;
    int64_t LegalArea = 0;
};

int32_t FindVolt(const TVjParcel& parcel, double voltage) {
    // -1 is matched like any other value, so pieces without a voltage share one row.
    for (size_t i = 0; i < parcel.Volts.size(); ++i)
        if (std::fabs(parcel.Volts[i].Voltage - voltage) < 1e-9) return int32_t(i);
    return -1;
}

// The reference points into Volts and ends with the next added row; use it at once.
TVjVolt& FindOrAddVolt(TVjParcel& parcel, double voltage) {
    const int32_t i = FindVolt(parcel, voltage);
    if (i >= 0) return parcel.Volts[size_t(i)];
    TVjVolt& row = parcel.Volts.emplace_back();
    row.Voltage = voltage;
    return row;
}

int CompareVjParcels(const TVjParcel& a, const TVjParcel& b) {
    // Parcels with a serial number come first in its order. The others follow by settlement,
    // location and HRSZ, which lets Number continue the count at the end.
    const bool na = a.Sorszam > 0, nb = b.Sorszam > 0;
    if (na != nb) return na ? -1 : 1;
    if (na && a.Sorszam != b.Sorszam) return a.Sorszam < b.Sorszam ? -1 : 1;
    if (a.TelepulesId != b.TelepulesId) return a.TelepulesId < b.TelepulesId ? -1 : 1;
    if (a.Fekves != b.Fekves) return a.Fekves < b.Fekves ? -1 : 1;
    return CompareHrsz(a.Hrsz, b.Hrsz);
}

// The first run of digits of a quality class, when it reads as a number above
// 0.
std::string ClassDigits(const std::string& cls) {
    // "4. oszt" gives "4"; "0", a text without digits or a number too large for int64_t gives an
    // empty text.
    size_t i = 0;
    while (i < cls.size() && !(cls[i] >= '0' && cls[i] <= '9')) ++i;
    size_t j = i;
    while (j < cls.size() && cls[j] >= '0' && cls[j] <= '9') ++j;
    const std::string digits = cls.substr(i, j - i);
    int64_t v = 0;
    return TryStrToInt64(digits, v) && v > 0 ? digits : std::string();
}

void FillFromCadastre(TVjParcel& parcel, const TCadIngatlan& prop) {
    parcel.HasLandRegister = true;
    // The register's spelling replaces the one from the map, so later warnings and the sorting in
    // Number use it.
    parcel.Hrsz = prop.Hrsz;
    parcel.Telepules = prop.Settlement;
    parcel.Source = prop.Source;
    parcel.LandArea = prop.Area;
    parcel.GoldCrown = prop.Ak;
    parcel.Lines.clear();
    const auto& subs = prop.Subparcels;
    auto addLine = [&parcel](double area, double ak) -> TVjLine& {
        TVjLine& line = parcel.Lines.emplace_back();
        line.Terulet = area;
        line.Ak = ak;
        return line;
    };
    // Without subparcels, or with several, a line for the whole property comes first; a single
    // subparcel is its own total. Two subparcels, the first with two quality classes, give 1 + 1 +
    // 2 + 1 = 5 lines when there is no exempt text.
    if (subs.size() != 1) addLine(prop.Area, prop.Ak);
    for (const auto& sub : subs) {
        TVjLine* line = nullptr;
        if (subs.size() == 1) {
            // A negative area or Ak means not given; the only subparcel then takes the property's
            // value.
            line = &addLine(sub.Area < 0 ? prop.Area : sub.Area, sub.Ak < 0 ? prop.Ak : sub.Ak);
        } else {
            line = &addLine(sub.Area, sub.Ak);
            if (!SameTextAscii(Trim(sub.Mark), "TM")) line->Alreszlet = sub.Mark;
        }
        // line points into parcel.Lines and ends when a line is added, so its fields are set
        // before the exempt and class lines below.
        line->Muvag = LowerText(sub.LandUse);
        // A single class is written on the subparcel's line; two or more get lines of their own
        // with area and Ak.
        if (sub.Classes.size() == 1) line->Minoszt = ClassDigits(sub.Classes[0].Class);
        const std::string exempt = Trim(sub.Exempt);
        if (!exempt.empty()) parcel.Lines.emplace_back().Muvag = exempt;
        if (sub.Classes.size() >= 2)
            for (const auto& c : sub.Classes) {
                TVjLine& cl = addLine(c.Area, c.Ak);
                cl.Minoszt = ClassDigits(c.Class);
            }
    }
    parcel.Owners.clear();
    for (const auto& e : prop.Entries) {
        // Same test as in BuildOwnerRows, but entries are not merged here: a person with two
        // entries appears twice.
        if (e.Part != 2 || e.HolderType.empty() || Trim(e.Name).empty()) continue;
        TVjOwner& o = parcel.Owners.emplace_back();
        o.Nev = Trim(e.Name);
        o.Cim = Trim(e.Address);
        o.Jogallas = Trim(e.Status);
        o.Hatarozat = Trim(e.Decision);
        // A decision that ends in a midnight time loses those 9 characters; any other time is
        // kept.
        constexpr std::string_view midnight = " 00:00:00";
        if (o.Hatarozat.size() >= midnight.size() &&
            std::string_view(o.Hatarozat).substr(o.Hatarozat.size() - midnight.size()) == midnight)
            o.Hatarozat.resize(o.Hatarozat.size() - midnight.size());
        if (e.ShareDen >= 1) o.Hanyad = fmt::format("{}/{}", e.ShareNum, e.ShareDen);
    }
}

std::string Length1(double v) {
    std::string s = FormatFloatInv(v, 1);
    // Decimal comma for the Hungarian messages: 12.3 is shown as "12,3".
    if (const size_t dot = s.find('.'); dot != std::string::npos) s[dot] = ',';
    return s;
}

// ---- the steps of the computation

class TRightOfWayRun {
public:
    // Both references are used until Run returns, so report and map must outlive the run.
    TRightOfWayRun(TVezjogReport& report, const TMapDoc& map) : R(report), Map(map) {}
    void Run();

private:
    void CollectObjects();
    void ZonePiece(const TPolyEnt* poly);
    void RouteObject(const TMapObject* obj);
    void AddPole(TPt p, double voltage);
    void ParcelPolygons();
    void PieceVoltages();
    void PlacePoles();
    void ParcelFigures(TParcelGeo& geo);
    void OtherParcels();
    void SerialSigns();
    void Number();
    void Warn(std::string text) { R.Warnings.push_back(std::move(text)); }

    TVezjogReport& R;
    const TMapDoc& Map;
    // Held by pointer because TParcelGeo::Parcel refers to the elements while the list grows.
    // Number moves the contents out.
    std::vector<std::unique_ptr<TVjParcel>> Parcels; // zone parcels, first-seen order
    std::vector<std::unique_ptr<TParcelGeo>> Zone;   // same order
    std::vector<std::unique_ptr<TParcelGeo>> Others;
    // Both are keyed by ParcelKey and point into Zone and Others, which own the entries.
    std::unordered_map<std::string, TParcelGeo*> ZoneByKey, OtherByKey;
    std::vector<TZonePiece> Pieces;
    std::vector<TRouteLine> Lines;
    std::vector<TPole> Poles;
    // Polygons of the transformer layer.
    std::vector<TPtRings> Stations;
    // Parallel lists with one entry per route object, as DescribeLineTypes pairs them by index.
    std::vector<std::string> SectionTypes, SectionKinds;
    int32_t NoVoltageSections = 0;
};

void TRightOfWayRun::Run() {
    // The report may hold an earlier result, so what this run appends to is emptied first.
    R.Parcels.clear();
    R.Warnings.clear();
    R.ZoneLayer = VezjogMapInt(Map, VjZoneLayerKey, VjZoneLayerDefault);
    R.RouteLayer = VezjogMapInt(Map, VjRouteLayerKey, VjRouteLayerDefault);
    R.TrafoLayer = VezjogMapInt(Map, VjTrafoLayerKey, VjTrafoLayerDefault);
    R.LineDescription.clear();
    R.MixedVoltage = false;

    // Must finish before ParcelPolygons: a parcel polygon can stand before its zone polygon in the
    // map and would otherwise be taken for a parcel outside the zone.
    CollectObjects();
    ParcelPolygons();
    // Comparing neighbours is enough, as any difference shows up between two of them. Lines
    // without a voltage are passed over: 0.4, none, 22 is mixed.
    double last = -1;
    for (const TRouteLine& line : Lines) {
        if (line.Voltage <= 0) continue;
        if (last > 0 && std::fabs(line.Voltage - last) > 1e-9) R.MixedVoltage = true;
        last = line.Voltage;
    }
    // Creates the voltage rows that PlacePoles counts into; ParcelFigures then sorts them, so it
    // follows both.
    PieceVoltages();
    PlacePoles();
    for (auto& geo : Zone) ParcelFigures(*geo);
    OtherParcels();
    // Number relies on the signs read here to know which parcels still need a serial number.
    SerialSigns();
    Number();
    R.LineDescription = DescribeLineTypes(SectionTypes, SectionKinds);
    if (NoVoltageSections > 0)
        Warn(fmt::format("A nyomvonal {} szakaszán nincs megadva a feszültségszint "
                         "({}. réteg, {} mező).",
                         NoVoltageSections, R.RouteLayer, "TIPUS"));
}

void TRightOfWayRun::CollectObjects() {
    for (const auto& own : Map.Objects) {
        const TMapObject* obj = own.get();
        const TPolyEnt* polygon = PolygonWithRings(obj);
        // If the settings name one layer twice, a zone polygon wins over a route, and a route over
        // a station.
        if (obj->Layer == R.ZoneLayer && polygon)
            ZonePiece(polygon);
        else if (obj->Layer == R.RouteLayer &&
                 (dynamic_cast<const TPolyEnt*>(obj) || dynamic_cast<const TArcEnt*>(obj)))
            RouteObject(obj);
        else if (obj->Layer == R.TrafoLayer && polygon)
            Stations.push_back(PolygonRings(Map, polygon));
    }
}

void TRightOfWayRun::ZonePiece(const TPolyEnt* poly) {
    const std::string hrsz = Trim(Map.GetFieldValue(poly, "HRSZ"));
    if (hrsz.empty()) {
        Warn(fmt::format("A {}. rétegen helyrajzi szám nélküli poligon van: "
                         "kimarad a kimutatásból.",
                         R.ZoneLayer));
        return;
    }
    const std::string key = ParcelKey(Map, poly);
    // A reference to the map's slot, null for a key not seen before; filling geo below also files
    // the new entry.
    TParcelGeo*& geo = ZoneByKey[key];
    if (!geo) {
        auto& parcel = Parcels.emplace_back(std::make_unique<TVjParcel>());
        parcel->TelepulesId = FieldInt(Map, poly, "TELEPULES_ID");
        parcel->Fekves = FieldInt(Map, poly, "FEKVES");
        parcel->Hrsz = hrsz;
        geo = Zone.emplace_back(std::make_unique<TParcelGeo>()).get();
        geo->ParcelKey = key;
        geo->Parcel = parcel.get();
    }
    TZonePiece& piece = Pieces.emplace_back();
    piece.Geo = geo;
    piece.Rings = PolygonRings(Map, poly);
    piece.LegalArea = GetLegalArea(Map, poly);
    geo->ZoneRings.push_back(piece.Rings);
    // PieceVoltages adds the same figure to one voltage row, so the rows' zone areas add up to the
    // parcel's.
    geo->Parcel->ZoneArea += piece.LegalArea;
    geo->Parcel->ZonePieces++;
}

void TRightOfWayRun::RouteObject(const TMapObject* obj) {
    const std::string type = RouteFieldText(Map, obj, "TIPUS");
    std::string kind = LowerText(RouteFieldText(Map, obj, "OBJ_FELS"));
    // "elektromos " is 11 bytes long; without it "elektromos földkábel" reads well after "0.4
    // kV-os".
    if (kind.starts_with("elektromos ")) kind.erase(0, 11);
    int64_t number = 0;
    // Still a number means that the code had no text in the code list; a bare code must not get
    // into the description.
    if (IsWholeNumber(kind, number)) kind.clear();
    SectionTypes.push_back(type);
    SectionKinds.push_back(kind);
    if (type.empty()) ++NoVoltageSections;
    const bool overhead =
        Trim(Map.GetFieldValue(obj, "OBJ_FELS")) == "1" || kind.find("légvezeték") != std::string::npos;
    double voltage = -1;
    // The voltage comes from the raw field, not from the code's text. Unreadable, zero and
    // negative values become -1.
    if (!TryStrToFloatInv(Trim(Map.GetFieldValue(obj, "TIPUS")), voltage) || !(voltage > 0)) voltage = -1;

    TRouteLine line;
    line.Voltage = voltage;
    line.TipusText = type;
    if (const auto* poly = dynamic_cast<const TPolyEnt*>(obj)) {
        if (poly->Rings.empty()) return;
        line.Points = Map.RingCoords(poly, 0);
        // Each vertex of an overhead line is a pole. This runs before the closing point is
        // appended.
        if (overhead)
            for (TPt p : line.Points) AddPole(p, voltage);
        if (poly->IsPolygon() && !line.Points.empty()) line.Points.push_back(line.Points.front());
    } else {
        const auto* arc = static_cast<const TArcEnt*>(obj);
        line.Points = Map.ArcPoints(arc, 0.001);
        // An arc has poles at its two ends; the points between them just approximate the curve. A
        // circle has no ends and adds none.
        if (overhead && !arc->IsCircle() && !line.Points.empty()) {
            AddPole(line.Points.front(), voltage);
            AddPole(line.Points.back(), voltage);
        }
        if (arc->IsCircle() && !line.Points.empty()) line.Points.push_back(line.Points.front());
    }
    Lines.push_back(std::move(line));
}

void TRightOfWayRun::AddPole(TPt p, double voltage) {
    // Two sections that meet at a pole both report it. Within 1 cm it counts once, with the
    // voltage of the section that comes first in the map.
    for (const TPole& pole : Poles)
        if (PtDist(pole.P, p) < 0.01) return;
    Poles.push_back({p, voltage});
}

void TRightOfWayRun::ParcelPolygons() {
    for (const auto& own : Map.Objects) {
        const TPolyEnt* poly = PolygonWithRings(own.get());
        if (!poly) continue;
        const TTableDef* table = Map.TableOf(poly);
        if (!table || !SameTextAscii(table->id, "FOLDRESZLETEK")) continue;
        const std::string key = ParcelKey(Map, poly);
        if (auto it = ZoneByKey.find(key); it != ZoneByKey.end()) {
            it->second->ParcelRings.push_back(PolygonRings(Map, poly));
            it->second->Parcel->HasParcelPolygon = true;
            continue;
        }
        // Parcels outside the zone matter for the length warning alone, which needs a route.
        if (Lines.empty()) continue;
        TParcelGeo*& geo = OtherByKey[key];
        if (!geo) {
            geo = Others.emplace_back(std::make_unique<TParcelGeo>()).get();
            geo->ParcelKey = key;
            geo->Hrsz = Trim(Map.GetFieldValue(poly, "HRSZ"));
        }
        geo->ParcelRings.push_back(PolygonRings(Map, poly));
    }
}

void TRightOfWayRun::PieceVoltages() {
    for (TZonePiece& piece : Pieces) {
        int32_t best = -1;
        double bestLen = 0;
        for (size_t i = 0; i < Lines.size(); ++i) {
            // The 0.05 m tolerance lets a cable drawn along the zone's border count.
            const double len = SampledLengthInside(Lines[i].Points, piece.Rings, 0.05);
            // The line with the longest part inside wins: 12 m of 0.4 kV against 30 m of 22 kV
            // puts the whole piece under 22 kV. On a tie the earlier line stays.
            if (best < 0 || len > bestLen + 1e-9) {
                best = int32_t(i);
                bestLen = len;
            }
        }
        // No route runs in the piece, so the line nearest to its inside point gives the voltage.
        if (bestLen <= 0 && !Lines.empty()) {
            const TPt inside = piece.Rings.empty() ? TPt{} : PolygonLabelPoint(piece.Rings[0]);
            double nearest = MaxDouble;
            for (size_t i = 0; i < Lines.size(); ++i) {
                const double d = DistanceToPolyline(inside, Lines[i].Points);
                if (i == 0 || d < nearest) {
                    nearest = d;
                    best = int32_t(i);
                }
            }
        }
        // A map without routes leaves best at -1 and the area goes to a row without voltage.
        const double voltage = best >= 0 ? Lines[size_t(best)].Voltage : -1;
        TVjVolt& row = FindOrAddVolt(*piece.Geo->Parcel, voltage);
        row.ZoneArea += piece.LegalArea;
        row.ZonePieces++;
    }
}

void TRightOfWayRun::PlacePoles() {
    int32_t outside = 0;
    for (const TPole& pole : Poles) {
        TVjParcel* winner = nullptr;
        for (const auto& geo : Zone) {
            if (!PointNearPolygons(pole.P, geo->Polygons(), 0.05)) continue;
            TVjParcel* p = geo->Parcel;
            // A pole on a common border is near several parcels but may count once; the lowest
            // settlement id, then the lowest HRSZ, takes it, whatever the map's order.
            if (!winner || p->TelepulesId < winner->TelepulesId ||
                (p->TelepulesId == winner->TelepulesId && CompareHrsz(p->Hrsz, winner->Hrsz) < 0))
                winner = p;
        }
        if (!winner) {
            ++outside;
            continue;
        }
        winner->Poles++;
        // A pole whose voltage has no row goes to the first one, so that the rows' poles still add
        // up to the parcel's.
        const int32_t row = FindVolt(*winner, pole.Voltage);
        if (row >= 0)
            winner->Volts[size_t(row)].Poles++;
        else if (winner->Volts.empty())
            FindOrAddVolt(*winner, pole.Voltage).Poles++;
        else
            winner->Volts.front().Poles++;
    }
    if (outside > 0)
        Warn(fmt::format("A légvezeték {} töréspontja (tartóoszlop) nem érintett "
                         "földrészleten áll: kimarad a "
                         "kimutatásból.",
                         outside));
}

void TRightOfWayRun::ParcelFigures(TParcelGeo& geo) {
    TVjParcel& parcel = *geo.Parcel;
    if (!parcel.HasParcelPolygon)
        Warn(fmt::format("A {} helyrajzi számú földrészletnek nincs poligonja a "
                         "térképen: a nyomvonal hossza a "
                         "{}. réteg poligonján belül számolva.",
                         parcel.Hrsz, R.ZoneLayer));
    for (const TRouteLine& line : Lines) {
        double len = 0;
        for (const TPtRings& rings : geo.Polygons()) len += LengthInsidePolygon(line.Points, rings);
        parcel.LineLength += len;
        // A stretch under 5 cm does not open a new voltage row. A 22 kV line that grazes a 0.4 kV
        // parcel for 0.03 m adds to the parcel's length but to no row.
        if (len >= 0.05 || (len > 0 && FindVolt(parcel, line.Voltage) >= 0))
            FindOrAddVolt(parcel, line.Voltage).LineLength += len;
    }
    // Only the part of a station inside this parcel's zone pieces counts, and it is rounded once,
    // after the sum.
    double trafo = 0;
    for (const TPtRings& station : Stations)
        for (const TZonePiece& piece : Pieces)
            if (piece.Geo == &geo) trafo += PolygonOverlapArea(station, piece.Rings);
    parcel.TrafoArea = RoundLegalArea(trafo);

    // Highest voltage first; the row without voltage (-1) ends up last.
    std::stable_sort(parcel.Volts.begin(), parcel.Volts.end(),
                     [](const TVjVolt& a, const TVjVolt& b) { return a.Voltage > b.Voltage; });
    // front() below needs at least one row.
    if (parcel.Volts.empty()) parcel.Volts.emplace_back();
    for (TVjVolt& row : parcel.Volts) {
        if (row.Voltage <= 0) continue;
        for (const TRouteLine& line : Lines)
            if (std::fabs(line.Voltage - row.Voltage) < 1e-9) {
                row.TipusText = line.TipusText;
                break;
            }
    }
    // The whole transformer area goes to the highest voltage, so adding up the rows does not count
    // it twice.
    parcel.Volts.front().TrafoArea = parcel.TrafoArea;

    if (const TCadIngatlan* prop =
            FindCadastreProperty(Map, parcel.TelepulesId, parcel.Fekves, parcel.Hrsz)) {
        FillFromCadastre(parcel, *prop);
    } else {
        Warn(fmt::format("A {} helyrajzi számú földrészletnek nincs földkönyvi "
                         "adata a térképben (terület, "
                         "művelési ág, tulajdonosok nélkül szerepel).",
                         parcel.Hrsz));
        // One blank line keeps the parcel in the statement, with its measured figures.
        parcel.Lines.assign(1, TVjLine{});
    }
}

void TRightOfWayRun::OtherParcels() {
    for (const auto& geo : Others) {
        double len = 0;
        for (const TRouteLine& line : Lines)
            for (const TPtRings& rings : geo->ParcelRings) len += LengthInsidePolygon(line.Points, rings);
        // Shorter lengths come from a route that merely touches the border and would be false
        // alarms.
        if (len >= 0.05)
            Warn(fmt::format("A nyomvonal a {} helyrajzi számú földrészleten is "
                             "áthalad ({} m), de ott nincs "
                             "poligon a {}. rétegen: kimarad a kimutatásból.",
                             geo->Hrsz, Length1(len), R.ZoneLayer));
    }
}

void TRightOfWayRun::SerialSigns() {
    const TSymbol* sign = Map.Template ? Map.Template->SymbolWithCode("1017") : nullptr;
    // Without a template or this symbol no sign can be recognised, and Number assigns all the
    // serial numbers.
    if (!sign) return;
    for (const auto& own : Map.Objects) {
        const auto* sym = dynamic_cast<const TSymbolEnt*>(own.get());
        if (!sym || !SameTextAscii(sym->Sym, sign->id)) continue;
        int64_t n = 0;
        // A sign whose SZAM is no whole number from 1 up to the int32_t limit is ignored.
        if (!TryStrToInt64(Trim(Map.GetFieldValue(sym, "SZAM")), n) || n < 1 || n > INT32_MAX) continue;
        const TPt p{sym->X, sym->Y};
        for (const auto& geo : Zone) {
            if (!PointInPolygons(p, geo->Polygons())) continue;
            TVjParcel& parcel = *geo->Parcel;
            // The first sign sets the number, a repeat of it is silent and a different one is
            // reported. The break below gives a sign to one parcel.
            if (parcel.Sorszam < 1 || parcel.Sorszam == n)
                parcel.Sorszam = int32_t(n);
            else
                Warn(fmt::format("A {} helyrajzi számú földrészleten több sorszám áll "
                                 "({}, {}): az első érvényes.",
                                 parcel.Hrsz, parcel.Sorszam, n));
            break;
        }
    }
}

void TRightOfWayRun::Number() {
    // Insertion sort: CompareHrsz mixes numeric and text parts and is no strict
    // weak order.
    std::vector<TVjParcel*> order;
    for (const auto& p : Parcels) {
        size_t at = order.size();
        while (at > 0 && CompareVjParcels(*p, *order[at - 1]) < 0) --at;
        order.insert(order.begin() + std::ptrdiff_t(at), p.get());
    }
    int32_t largest = 0;
    const TVjParcel* prev = nullptr;
    for (const TVjParcel* p : order) {
        // The order puts equal numbers side by side, so comparing with the previous parcel finds
        // them. They are reported but kept.
        if (prev && p->Sorszam > 0 && p->Sorszam == prev->Sorszam)
            Warn(fmt::format("A {}. sorszám több földrészleten áll ({}, {}).", p->Sorszam, prev->Hrsz,
                             p->Hrsz));
        // Must cover all parcels before the next loop hands out numbers: signs 1 and 3 with two
        // unsigned parcels give 4 and 5, and the gap at 2 stays.
        largest = std::max(largest, p->Sorszam);
        prev = p;
    }
    for (TVjParcel* p : order) {
        if (p->Sorszam < 1) {
            p->Sorszam = ++largest;
            Warn(fmt::format("A {} helyrajzi számú földrészleten nincs sorszám ({} "
                             "kódú jel): {}. sorszámmal "
                             "szerepel.",
                             p->Hrsz, "1017", p->Sorszam));
        }
        // The parcel is emptied here, so nothing may read it through TParcelGeo::Parcel
        // afterwards. The report ends up in serial number order.
        R.Parcels.push_back(std::move(*p));
    }
    if (R.Parcels.empty())
        Warn(fmt::format("A térkép {}. rétegén nincs helyrajzi számmal ellátott "
                         "poligon: a kimutatás üres.",
                         R.ZoneLayer));
}

// ---- line description

double TypeNumericKey(const std::string& type) {
    // Collects the leading number with a decimal point: "0,4 kV" reads as 0.4 and "22 kV" as 22. A
    // type without one gets 1e9 and sorts behind the voltages.
    std::string head;
    for (char c : type) {
        if (c >= '0' && c <= '9')
            head += c;
        else if (c == '.' || c == ',')
            head += '.';
        else
            break;
    }
    double v = 0;
    return TryStrToFloatInv(head, v) ? v : 1e9;
}

} // namespace

void ComputeRightOfWay(TVezjogReport& report, const TMapDoc& map) {
    TRightOfWayRun(report, map).Run();
}

const TCadIngatlan* FindCadastreProperty(const TMapDoc& map, int32_t settlementId, int32_t location,
                                         const std::string& hrsz) {
    if (!map.Cadastre) return nullptr;
    const std::string h = Trim(hrsz);
    if (const TCadIngatlan* p = map.Cadastre->FindParcel(settlementId, location, h)) return p;
    if (h.empty()) return nullptr;
    // The register and the map may differ in one leading zero: "0123" is retried as "123", and
    // "123" as "0123". The exact form has been tried first. The result belongs to the map.
    return map.Cadastre->FindParcel(settlementId, location, h[0] == '0' ? h.substr(1) : "0" + h);
}

std::string DescribeLineTypes(const std::vector<std::string>& types, const std::vector<std::string>& kinds) {
    struct TGroup {
        std::string Type;
        double Key = 1e9;
        std::vector<std::string> Kinds;
    };
    // Kept in order of Key while it is built. "22 kV" with "légvezeték", "0.4 kV" with "földkábel"
    // and "22 kV" with "földkábel" give "0.4 kV-os földkábel, 22 kV-os földkábel és légvezeték".
    std::vector<TGroup> groups;
    for (size_t i = 0; i < types.size(); ++i) {
        const std::string type = Trim(types[i]);
        const std::string kind = i < kinds.size() ? Trim(kinds[i]) : std::string();
        if (type.empty() && kind.empty()) continue;
        auto g = std::find_if(groups.begin(), groups.end(),
                              [&](const TGroup& x) { return SameTextUnicode(x.Type, type); });
        if (g == groups.end()) {
            TGroup fresh{type, TypeNumericKey(type), {}};
            // The group without a type stays at the end; a type goes before the first larger key,
            // so equal keys keep the order in which they were first seen.
            auto at = groups.end();
            if (!type.empty())
                at = std::find_if(groups.begin(), groups.end(),
                                  [&](const TGroup& x) { return x.Key > fresh.Key; });
            // The insertion invalidates g and at, so g is taken anew from the result.
            g = groups.insert(at, std::move(fresh));
        }
        if (!kind.empty() && std::none_of(g->Kinds.begin(), g->Kinds.end(),
                                          [&](const std::string& k) { return SameTextUnicode(k, kind); }))
            g->Kinds.push_back(kind);
    }
    std::string out;
    for (TGroup& g : groups) {
        std::stable_sort(g.Kinds.begin(), g.Kinds.end(), [](const std::string& a, const std::string& b) {
            return FoldCaseUnicode(a) < FoldCaseUnicode(b);
        });
        std::string kindsText;
        for (const std::string& k : g.Kinds) kindsText += (kindsText.empty() ? "" : " és ") + k;
        if (!out.empty()) out += ", ";
        // Kinds without a type stand alone; a type without kinds becomes, for example, "22 kV-os
        // vezeték".
        if (g.Type.empty())
            out += kindsText;
        else
            out += g.Type + (kindsText.empty() ? "-os vezeték" : "-os " + kindsText);
    }
    return out;
}
