#pragma once
// The self-test's two E-ING maps "onteszt_terkep.gml" (a made-up extract of Tatabánya) and
// "onteszt_szomszed.gml" (its neighbour), built on the factory template through the data model and
// written with the E-ING export. scripts/factory/make_selftest_maps.sh writes them into
// resources/tests/adatok; a test keeps the shipped files equal to these bytes, and the checklist in
// uSelfTestMapsTest.cpp guards what the self-test sections take from them.
//
// The main map: a street parcel between two rows of six parcels, a large slanted parcel east of
// them and a square parcel north of that (the last parcel, empty inside). Every vertex is a
// numbered detail point that all objects on it share.
#include "exchange/gml/uGmlExport.h"
#include "model/uMapDoc.h"
#include "model/uTemplate.h"
#include "model/uText.h"
#include "support/TestTempDir.h"

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace selftestmaps {

// What the main map's generator leaves out when a test takes a fact out of the map.
struct TOmit {
    bool Fence = false; // the line on layer 13 whose first side is long
};

class TMapBuilder {
public:
    explicit TMapBuilder(const std::string& templateFile) {
        TTemplate t;
        t.LoadFromFile(templateFile);
        Doc = std::make_unique<TMapDoc>();
        Doc->NewFromTemplate(&t);
    }

    // The detail point at (e, n), made when there is none yet.
    TMapPoint* Point(double e, double n, const std::string& code = "3135") {
        if (TMapPoint* p = Existing(e, n)) return p;
        auto pt = std::make_unique<TMapPoint>();
        pt->X = e;
        pt->Y = n;
        pt->Layer = 6;
        auto* p = static_cast<TMapPoint*>(Doc->AddObject(std::move(pt)));
        // A point the other map has too keeps its identity there.
        if (const TMapPoint* twin = Twin ? Twin->Existing(e, n) : nullptr) {
            Doc->SetFieldValue(p, "GEOBJ_ID", Twin->Doc->GetFieldValue(twin, "GEOBJ_ID"));
            Doc->SetFieldValue(p, "PONTSZAM", twin->No);
            Doc->SetFieldValue(p, "PONTKOD", twin->Code);
        } else {
            Doc->SetFieldValue(p, "GEOBJ_ID", NextGeobjId());
            Doc->SetFieldValue(p, "PONTSZAM", std::to_string(NextPointNo++));
            Doc->SetFieldValue(p, "PONTKOD", code);
        }
        Positions[Key(e, n)] = p;
        return p;
    }

    // A polygon through the corners, with every known point that lies on an edge as a vertex too.
    TPolyEnt* Polygon(int32_t layer, const std::vector<TPt>& corners,
                      const std::vector<std::pair<std::string, std::string>>& fields) {
        auto poly = std::make_unique<TPolyEnt>(okPolygon);
        poly->Layer = layer;
        poly->Rings.push_back(RingIds(corners, true));
        return static_cast<TPolyEnt*>(WithFields(Doc->AddObject(std::move(poly)), fields));
    }

    TPolyEnt* Line(int32_t layer, const std::vector<TPt>& pts,
                   const std::vector<std::pair<std::string, std::string>>& fields) {
        auto line = std::make_unique<TPolyEnt>(okPolyline);
        line->Layer = layer;
        line->Rings.push_back(RingIds(pts, false));
        return static_cast<TPolyEnt*>(WithFields(Doc->AddObject(std::move(line)), fields));
    }

    TTextEnt* Text(double e, double n, const std::string& text, const std::string& objFels,
                   double angle = 0) {
        auto t = std::make_unique<TTextEnt>();
        t->X = e;
        t->Y = n;
        t->Layer = 2;
        auto* added = static_cast<TTextEnt*>(Doc->AddObject(std::move(t)));
        WithFields(added, {{"OBJ_FELS", objFels}, {"FELIRAT", text}});
        added->Angle = angle;
        return added;
    }

    TSymbolEnt* Symbol(double e, double n, const std::string& symbolId, double angle) {
        auto s = std::make_unique<TSymbolEnt>();
        s->X = e;
        s->Y = n;
        s->Layer = 24;
        s->Sym = symbolId;
        s->Angle = angle;
        auto* added = static_cast<TSymbolEnt*>(Doc->AddObject(std::move(s)));
        TAutoFillOff off(*Doc);
        WithFields(added, {{"OBJ_FELS", "BA04"}});
        return added;
    }

    TMapPoint* AddressPoint(double e, double n, const std::string& hrsz, const std::string& houseNo) {
        auto pt = std::make_unique<TMapPoint>();
        pt->X = e;
        pt->Y = n;
        pt->Layer = 52;
        auto* p = static_cast<TMapPoint*>(Doc->AddObject(std::move(pt)));
        Doc->ApplyLayerDefaults(p);
        WithFields(p, {{"OBJ_FELS", "AA02"}, {"HRSZ", hrsz}, {"HAZSZAM", houseNo}, {"FELIRAT", houseNo}});
        return p;
    }

    double Area(const TPolyEnt* poly) const { return std::fabs(PolygonArea(Doc->RingCoords(poly, 0))); }

    // The E-ING file of the map: the export's features under a fixed comment (the export's own names
    // the program version), the parcels first so that the first line or polygon read is a parcel,
    // and the attributes outside an object's table, which the export leaves out, before its geometry.
    std::string Gml() const {
        TempDir dir;
        const auto file = dir.Path / "map.gml";
        ExportEingGml(*Doc, file.string(), false, "");
        std::string text = ReadAll(file);
        const size_t commentEnd = text.find("-->\r\n");
        const size_t commentStart = text.find("<!--");
        text.replace(commentStart, commentEnd + 5 - commentStart,
                     "<!-- Szintetikus tesztadat: nem valós ingatlan, személy vagy tulajdonos.\r\n-->\r\n");
        std::string parcels, rest;
        const std::string open = "        <eing:FOLDRESZLETEK ", close = "</eing:FOLDRESZLETEK>\r\n";
        const std::string members = "<gml:featureMembers>\r\n";
        const size_t body = text.find(members) + members.size();
        rest = text.substr(0, body);
        for (size_t at = body;;) {
            const size_t start = text.find(open, at);
            if (start == std::string::npos) {
                rest += text.substr(at);
                break;
            }
            const size_t end = text.find(close, start) + close.size();
            rest += text.substr(at, start - at);
            parcels += text.substr(start, end - start);
            at = end;
        }
        rest.insert(body, parcels);
        for (const auto& o : Doc->Objects) {
            const TTableDef* table = Doc->TableOf(o.get());
            std::string extra;
            for (int32_t i = 0; i < o->Attrs.Count(); ++i)
                if (const std::string n = o->Attrs.Name(i); table && !table->FieldByName(n))
                    extra += "            <eing:" + n + ">" + XmlEscape(o->Attrs.ValueFromIndex(i)) +
                             "</eing:" + n + ">\r\n";
            if (extra.empty()) continue;
            const size_t feature =
                rest.find("gml:id=\"fid-" + Doc->GetFieldValue(o.get(), "GEOBJ_ID") + "\"");
            rest.insert(rest.find("            <eing:geometry>", feature), extra);
        }
        return rest;
    }

    std::unique_ptr<TMapDoc> Doc;
    int32_t NextPointNo = 1001;
    int64_t NextGeobj = 0;
    const TMapBuilder* Twin = nullptr;

private:
    static std::pair<int64_t, int64_t> Key(double e, double n) {
        return {std::llround(e * 1000), std::llround(n * 1000)};
    }

    TMapPoint* Existing(double e, double n) const {
        const auto it = Positions.find(Key(e, n));
        return it == Positions.end() ? nullptr : it->second;
    }

    std::string NextGeobjId() { return std::to_string(NextGeobj++); }

    TIdArray RingIds(const std::vector<TPt>& corners, bool closed) {
        TIdArray ids;
        const size_t n = corners.size();
        for (size_t i = 0; i < n; ++i) {
            ids.push_back(Point(corners[i].X, corners[i].Y)->Id);
            if (!closed && i + 1 == n) break;
            const TPt a = corners[i], b = corners[(i + 1) % n];
            const double len = PtDist(a, b);
            std::vector<std::pair<double, int32_t>> between;
            for (const auto& [key, p] : Positions) {
                const TPt q{p->X, p->Y};
                const double t = ((q.X - a.X) * (b.X - a.X) + (q.Y - a.Y) * (b.Y - a.Y)) / (len * len);
                if (t <= 1e-9 || t >= 1 - 1e-9) continue;
                const TPt foot{a.X + t * (b.X - a.X), a.Y + t * (b.Y - a.Y)};
                if (PtDist(foot, q) < 1e-6) between.emplace_back(t, p->Id);
            }
            std::sort(between.begin(), between.end());
            for (const auto& [t, id] : between) ids.push_back(id);
        }
        return ids;
    }

    TMapObject* WithFields(TMapObject* obj, const std::vector<std::pair<std::string, std::string>>& fields) {
        if (Doc->GetFieldValue(obj, "GEOBJ_ID").empty()) Doc->SetFieldValue(obj, "GEOBJ_ID", NextGeobjId());
        for (const auto& [k, v] : fields) Doc->SetFieldValue(obj, k, v);
        return obj;
    }

    std::map<std::pair<int64_t, int64_t>, TMapPoint*> Positions;
};

using TFields = std::vector<std::pair<std::string, std::string>>;

inline TFields ParcelFields(const std::string& hrsz, double area) {
    return {{"OBJ_FELS", "BC01"},
            {"HRSZ", hrsz},
            {"TELEPULES_ID", "1590"},
            {"FEKVES", "3719"},
            {"JOGI_TERULET", std::to_string(std::lround(area))}};
}

// A parcel with its data; its legal status is a field outside the template's table.
inline TPolyEnt* Parcel(TMapBuilder& b, const std::vector<TPt>& corners, const std::string& hrsz) {
    TPolyEnt* p = b.Polygon(20, corners, {});
    for (const auto& [k, v] : ParcelFields(hrsz, b.Area(p))) b.Doc->SetFieldValue(p, k, v);
    b.Doc->SetFieldValue(p, "JOGI_STATUSZ", "bejegyzett");
    return p;
}

inline std::vector<TPt> Rect(double e0, double n0, double e1, double n1) {
    // clockwise with north up: south-west, north-west, north-east, south-east
    return {{e0, n0}, {e0, n1}, {e1, n1}, {e1, n0}};
}

// Street parcel "3100" along N 247000–247010 between the north row (3101–3106) and the south row
// (3121–3126), six 20 m × 40 m parcels each from E 602940; the large parcel "3130" east of them with
// a slanted east side, and the square "3140" north of it.
inline TMapBuilder MainMap(const std::string& templateFile, const TOmit& omit = {}) {
    TMapBuilder b(templateFile);
    b.NextGeobj = 159000100000001;
    b.Doc->SetMapData("gmlID", "ONTESZT-TERKEP");
    b.Doc->SetMapData("gmlExportDate", "2026-12-01");
    const double e0 = 602940, w = 20;
    // All corner points first, so that every polygon takes the points on its edges.
    for (double n : {246960.0, 246980.0, 247000.0, 247010.0, 247050.0})
        for (int32_t k = 0; k <= 6; ++k)
            if (n != 246980.0 || k == 1 || k == 2) b.Point(e0 + k * w, n, n == 246980.0 ? "3376" : "3215");
    b.Point(603060, 247090, "3416");
    b.Point(603100, 247090, "3416");
    b.Point(603100, 247050, "3416");
    b.Point(603170, 247050, "3215");
    b.Point(603150, 246960, "3215");

    std::vector<TPolyEnt*> north, south;
    for (int32_t k = 0; k < 6; ++k)
        north.push_back(
            Parcel(b, Rect(e0 + k * w, 247010, e0 + (k + 1) * w, 247050), std::to_string(3101 + k)));
    Parcel(b, Rect(e0, 247000, e0 + 6 * w, 247010), "3100");
    for (int32_t k = 0; k < 6; ++k)
        south.push_back(
            Parcel(b, Rect(e0 + k * w, 246960, e0 + (k + 1) * w, 247000), std::to_string(3121 + k)));
    Parcel(b, {{603060, 246960}, {603060, 247050}, {603170, 247050}, {603150, 246960}}, "3130");
    Parcel(b, Rect(603060, 247050, 603100, 247090), "3140");
    b.Doc->SetMapData("gmlGeobjIds", b.Doc->GetFieldValue(north[1], "GEOBJ_ID") + " " +
                                         b.Doc->GetFieldValue(north[2], "GEOBJ_ID"));

    // Subparcels and quality classes of 3122 (its south and north halves).
    const std::string hrsz3122 = "3122";
    for (int32_t half = 0; half < 2; ++half) {
        const auto ring = Rect(602960, 246960 + half * 20, 602980, 246980 + half * 20);
        b.Polygon(21, ring,
                  {{"OBJ_FELS", "BE01"},
                   {"HRSZ", hrsz3122},
                   {"ALATORES", half ? "b" : "a"},
                   {"MUVEL_AG", half ? "4557" : "4556"},
                   {"JOGI_TERULET", "400"}});
        b.Polygon(23, ring,
                  {{"OBJ_FELS", "BF01"},
                   {"HRSZ", hrsz3122},
                   {"MUVEL_AG", half ? "4557" : "4556"},
                   {"MIN_OSZT", half ? "7545" : "1000001503"},
                   {"JOGI_TERULET", "400"}});
    }

    // Buildings: a house in 3101 (CA02 colour), 3103 (CA03 hatch, with its address point and the
    // condominium "3103/A" on it), 3105 (CA04 hatch) and, last, 3124.
    const auto house = [&](double e, double n, double we, double wn, const std::string& objFels,
                           const std::string& hrsz) {
        return b.Polygon(8, Rect(e, n, e + we, n + wn),
                         {{"OBJ_FELS", objFels}, {"HRSZ", hrsz}, {"SORSZAM", "1"}});
    };
    house(602944, 247015, 10, 12, "CA02", "3101");
    house(602984, 247015, 12, 14, "CA03", "3103");
    house(603024.5, 247016.5, 11, 9, "CA04", "3105");
    b.AddressPoint(602990, 247020, "3103", "12");
    // The first large parcel's house has one too, inside the print frame the label check lays over it.
    b.AddressPoint(602949, 247021, "3101", "10");
    b.Polygon(19, Rect(602984, 247015, 602996, 247029),
              {{"OBJ_FELS", "BG01"},
               {"HRSZ", "3103"},
               {"ALATORES", "A"},
               {"FELIRAT", "3103/A"},
               {"JOGI_TERULET", "168"},
               {"FRSZ_ID", b.Doc->GetFieldValue(north[2], "GEOBJ_ID")}});

    if (!omit.Fence)
        b.Line(13, {{603070, 246970}, {603090, 246970}, {603090, 246985}}, {{"OBJ_FELS", "CB02"}});
    b.Line(13, {{602942, 246990}, {602942, 246997}, {602950, 246997}}, {{"OBJ_FELS", "CB02"}});

    b.Symbol(602990, 247040, "jel_12", 0);
    b.Symbol(603110, 246975, "jel_25", 30);

    b.Text(602960, 247002.5, "Fő utca", "TX43");
    b.Text(603030, 247002.5, "Fő utca", "TX43");
    // The last label: the rotate tool's targets 30 m east and north of it meet no point or side.
    b.Text(603100, 247000, "sportpálya", "TX14", 12);
    // The last point made is this house's north-east corner, alone within 1 m, with room to its north
    // and east (the symbol tool's and the rotate tool's clicks beside it).
    b.Polygon(8, {{603014, 246970}, {603004, 246970}, {603004, 246980}, {603014, 246980}},
              {{"OBJ_FELS", "CA02"}, {"HRSZ", "3124"}, {"SORSZAM", "1"}});
    return b;
}

// South of the main map's south row: the parcels 3141–3146 on the row's back points, with a copy
// of 3121 so that the maps overlap.
inline TMapBuilder NeighbourMap(const std::string& templateFile, const TMapBuilder& main) {
    TMapBuilder b(templateFile);
    b.Twin = &main;
    b.NextGeobj = 159000200000001;
    b.NextPointNo = 2001;
    b.Doc->SetMapData("gmlID", "ONTESZT-SZOMSZED");
    b.Doc->SetMapData("gmlExportDate", "2026-12-01");
    const double e0 = 602940, w = 20;
    for (double n : {246920.0, 246960.0, 247000.0})
        for (int32_t k = 0; k <= 6; ++k)
            if (n != 247000.0 || k <= 1) b.Point(e0 + k * w, n, "3215");
    std::vector<TPolyEnt*> parcels;
    for (int32_t k = 0; k < 6; ++k)
        parcels.push_back(
            Parcel(b, Rect(e0 + k * w, 246920, e0 + (k + 1) * w, 246960), std::to_string(3151 + k)));
    TPolyEnt* copy = Parcel(b, Rect(e0, 246960, e0 + w, 247000), "3121");
    for (const auto& o : main.Doc->Objects)
        if (o->Layer == 20 && main.Doc->GetFieldValue(o.get(), "HRSZ") == "3121")
            b.Doc->SetFieldValue(copy, "GEOBJ_ID", main.Doc->GetFieldValue(o.get(), "GEOBJ_ID"));
    b.Doc->SetMapData("gmlGeobjIds", b.Doc->GetFieldValue(parcels[0], "GEOBJ_ID"));
    b.Text(603000, 246940, "Kert utca", "TX43", 0);
    return b;
}

} // namespace selftestmaps
