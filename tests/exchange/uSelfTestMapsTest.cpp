// The self-test's two E-ING maps: the shipped files are their generator's output, and the facts
// the self-test sections take from them hold after the program's own GML import.
#include "construct/uPlaneXform.h"
#include "eing/uEingPoints.h"
#include "eing/uGmlReport.h"
#include "exchange/SelfTestMaps.h"
#include "exchange/gml/uGmlImport.h"
#include "model/uFiles.h"
#include "model/uGeometry.h"
#include "model/uMapDoc.h"
#include "model/uTemplate.h"
#include "support/TestTempDir.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <set>

namespace fs = std::filesystem;

namespace {
// The resources folder is found from the fixtures directory by going up two levels. The steps only
// work on the path text, so a trailing slash in VELM_TEST_FIXTURES_DIR would use up one of them.
const fs::path Resources = fs::path(VELM_TEST_FIXTURES_DIR).parent_path().parent_path() / "resources";
// Built from Resources, so it must stay below it: namespace-scope objects of one file are
// initialised in the order they are declared.
const std::string TemplateFile = (Resources / "sablonok" / "eing_28.velms").string();

std::string Sample(const char* name) {
    return (Resources / "tests" / "adatok" / name).string();
}

// Both maps as the self-test opens them: each imported into a new map of the factory template.
struct TLoaded {
    // The maps own their objects, while the helpers below hand out plain pointers into them, so a
    // TLoaded has to outlive whatever was collected from it.
    std::unique_ptr<TMapDoc> Main, Neighbour;
};

// The checks on the import are EXPECTs, not ASSERTs. A bad import is recorded as a failure, but
// the document is still returned and the caller's own checks run on it too.
std::unique_ptr<TMapDoc> ImportedFile(const std::string& file) {
    TTemplate t;
    t.LoadFromFile(TemplateFile);
    auto doc = std::make_unique<TMapDoc>();
    doc->NewFromTemplate(&t);
    TGmlImportResult r;
    ImportEingGml(r, *doc, file, false);
    EXPECT_EQ(r.Skipped, 0) << r.Messages;
    EXPECT_EQ(r.AuxVertices, 0) << file; // every vertex is a detail point of the file
    return doc;
}

// Used for maps that are not on disk yet. Both imports run inside the return expression, before
// dir is destroyed, so the files need to exist only while this function runs.
TLoaded ImportedTexts(const std::string& main, const std::string& neighbour) {
    TempDir dir;
    WriteAll(dir.Path / "onteszt_terkep.gml", main);
    WriteAll(dir.Path / "onteszt_szomszed.gml", neighbour);
    return {ImportedFile((dir.Path / "onteszt_terkep.gml").string()),
            ImportedFile((dir.Path / "onteszt_szomszed.gml").string())};
}

// Collects the objects of one type in document order. The facts that speak of the first or the
// last object depend on that order, so nothing may be sorted here. A negative layer number means
// all layers.
template <class T> std::vector<const T*> All(const TMapDoc& doc, int32_t layer = -1) {
    std::vector<const T*> out;
    for (const auto& o : doc.Objects)
        if (const auto* x = dynamic_cast<const T*>(o.get()); x && (layer < 0 || o->Layer == layer))
            out.push_back(x);
    return out;
}

// TPolyEnt stands for open lines as well as closed polygons, so the type filter alone is not
// enough and IsPolygon has to sort the lines out.
std::vector<const TPolyEnt*> Polygons(const TMapDoc& doc, int32_t layer) {
    std::vector<const TPolyEnt*> out;
    for (const TPolyEnt* p : All<TPolyEnt>(doc, layer))
        if (p->IsPolygon()) out.push_back(p);
    return out;
}

// r is half the side, not the whole: Around({603010, 247050}, 1) runs from 603009 to 603011 and
// from 247049 to 247051.
TBBox Around(TPt p, double r) {
    return {p.X - r, p.Y - r, p.X + r, p.Y + r};
}

// Projects p onto the line through a and b and clamps the foot to the segment. For a = (0, 0), b =
// (10, 0) and p = (13, 4), t would be 1.3, is cut to 1, and the distance is measured to b: 5. A
// segment of zero length takes t = 0, which avoids dividing by zero and gives the distance to a.
double SegmentDist(TPt p, TPt a, TPt b) {
    const double len2 = (b.X - a.X) * (b.X - a.X) + (b.Y - a.Y) * (b.Y - a.Y);
    const double t =
        len2 > 0 ? std::clamp(((p.X - a.X) * (b.X - a.X) + (p.Y - a.Y) * (b.Y - a.Y)) / len2, 0.0, 1.0) : 0;
    return PtDist(p, {a.X + t * (b.X - a.X), a.Y + t * (b.Y - a.Y)});
}

// The distance from p to the nearest edge of any line or polygon of the map.
double EdgeDist(const TMapDoc& doc, TPt p) {
    // Stays infinite on a map without edges, so a "nothing within x metres" test passes there
    // instead of needing a special case.
    double best = INFINITY;
    for (const TPolyEnt* l : All<TPolyEnt>(doc))
        for (size_t r = 0; r < l->Rings.size(); ++r) {
            const TPtArray c = doc.RingCoords(l, static_cast<int32_t>(r));
            // RingCoords does not repeat the first vertex. A polygon of 4 corners therefore has 4
            // edges, the last one from c[3] back to c[0] through the modulo, while a line of 4
            // vertices has 3 and never wraps.
            const size_t n = l->IsPolygon() ? c.size() : c.size() - 1;
            for (size_t i = 0; i < n; ++i) best = std::min(best, SegmentDist(p, c[i], c[(i + 1) % c.size()]));
        }
    return best;
}

// The last used point with no other point within 1 m, as the symbol section picks it.
const TMapPoint* LonePolygonVertex(const TMapDoc& doc) {
    // The loop runs on after a match, so the last match in document order wins. Each point passes
    // its own id to NearestPoint to be left out; otherwise it would find itself at distance 0 and
    // no point would count as lone. The result is null when there is none, and the callers test
    // for that.
    const TMapPoint* found = nullptr;
    for (const TMapPoint* p : All<TMapPoint>(doc))
        if (doc.IsPointUsed(p->Id) && !doc.NearestPoint({p->X, p->Y}, 1, p->Id)) found = p;
    return found;
}

// One-sided: it says that a has a point with nothing of b within 1 cm, and tells nothing of the
// points of b. The fact about the neighbour therefore calls it twice, with the maps swapped.
bool HasPointWithoutTwin(const TMapDoc& a, const TMapDoc& b) {
    for (const TMapPoint* p : All<TMapPoint>(a))
        if (!b.NearestPoint({p->X, p->Y}, 0.01, -1)) return true;
    return false;
}

// Compares the doubles with == on purpose. A shared boundary point must import to the very same
// value from both files, and a difference in the last digit does not count as shared. One such
// pair is enough.
bool SharesPointsExactly(const TMapDoc& a, const TMapDoc& b) {
    for (const TMapPoint* p : All<TMapPoint>(a))
        for (const TMapPoint* q : All<TMapPoint>(b))
            if (p->X == q->X && p->Y == q->Y) return true;
    return false;
}

// Holds is also run on maps with something taken out, so a predicate has to answer false when the
// object it looks for is absent, and must not index into an empty list.
struct TFact {
    // Printed as the failure message, and compared letter by letter by the two checklist tests at
    // the end, so a name quoted there has to be changed in both places.
    const char* Name;
    std::function<bool(const TLoaded&)> Holds;
};

// Every fact the self-test sections take from the two maps, named with the sections that need it.
const std::vector<TFact>& Facts() {
    // Built once, at the first call. The predicates capture nothing from outside and get the maps
    // as an argument, so the same list serves every pair of maps. Its order is also the order of
    // the lines from MissingFacts.
    static const std::vector<TFact> facts = {
        {"xsdVersion 2.8 mindkét térképen (1, 21, 66)",
         [](const TLoaded& m) {
             return m.Main->Meta.Value("xsdVersion") == "2.8" &&
                    m.Neighbour->Meta.Value("xsdVersion") == "2.8";
         }},
        {"tartalom E 602 900–603 200, N 246 900–247 200 között (14, 56)",
         [](const TLoaded& m) {
             // BoxContainsBox takes the outer box first. The two probes are 2 m squares tested
             // against the bounds of the whole map, so they prove that the extent reaches those
             // places, not that an object lies there.
             return BoxContainsBox({602900, 246900, 603200, 247200}, m.Main->DocumentBounds()) &&
                    BoxesIntersect(m.Main->DocumentBounds(), Around({603010, 247050}, 1)) &&
                    BoxesIntersect(m.Main->DocumentBounds(), Around({603025, 247040}, 1));
         }},
        {"semmi a kizárt helyeken, és a szomszéd nem a 200–900 m-es sávban (18, 60, 61)",
         [](const TLoaded& m) {
             // main is kept apart from both because the excluded places are tested against the two
             // maps together, while the distance of the neighbour is measured from the main map
             // alone.
             const TBBox main = m.Main->DocumentBounds();
             TBBox both = main;
             BoxExtendBox(both, m.Neighbour->DocumentBounds());
             // Each probe is a 4 km square around its centre, so an excluded place needs 2 km of
             // clearance along the axes from the joint extent of the maps.
             for (TPt p : {TPt{650000, 200000}, TPt{600000, 200000}, TPt{650000, 250000}})
                 if (BoxesIntersect(both, Around(p, 2000))) return false;
             // The main extent grown by 200 m on each side has to hold both maps. A neighbour that
             // reached into the band beginning 200 m out would stick out of this box.
             const TBBox near = BoxInflate(main, 200);
             return !BoxesIntersect(both, {690000, 340000, 712100, 352100}) && BoxContainsBox(near, both);
         }},
        {"változási terület: két szomszédos 3719-es földrészlet, kezdő méretarány 1000 (1)",
         [](const TLoaded& m) {
             // The size is tested before area[0] and area[1] are read. The count and the starting
             // scale belong to one fact, so losing the change area gives one missing line, not
             // two.
             const TMapObjArray area = ChangeAreaPolygons(*m.Main);
             if (area.size() != 2 || DetailPointStartNo(*m.Main) != 1000) return false;
             const auto* a = dynamic_cast<const TPolyEnt*>(area[0]);
             const auto* b = dynamic_cast<const TPolyEnt*>(area[1]);
             int32_t shared = 0;
             // Adjacency is judged by point ids, not coordinates: the parcels must use the same
             // point objects. One common id would only be a touching corner; a common side needs
             // at least two.
             for (int32_t id : a->Rings[0]) shared += b->HasPoint(id);
             return shared >= 2 && m.Main->GetFieldValue(a, "FEKVES") == "3719" &&
                    m.Main->GetFieldValue(b, "FEKVES") == "3719";
         }},
        {"az import jelentése üres: nincs ismétlődő objektum, árva részletpont (1, 48)",
         [](const TLoaded& m) {
             return !BuildGmlReport(*m.Main, 0).HasFindings() &&
                    !BuildGmlReport(*m.Neighbour, 0).HasFindings();
         }},
        {"az első TPolyEnt HRSZ-sorú földrészlet (3)",
         [](const TLoaded& m) {
             // The list holds the open lines too, so a line standing before the first parcel in
             // the document would break this fact even with all the parcels intact.
             const auto polys = All<TPolyEnt>(*m.Main);
             return !polys.empty() && polys[0]->Layer == 20 &&
                    !m.Main->GetFieldValue(polys[0], "HRSZ").empty();
         }},
        {"az utolsó 20-as poligon belseje üres a címkepontja körül (15)",
         [](const TLoaded& m) {
             const auto parcels = Polygons(*m.Main, 20);
             if (parcels.empty()) return false;
             const TPtArray ring = m.Main->RingCoords(parcels.back(), 0);
             const TPt c = PolygonLabelPoint(ring);
             // Tries up to 41 places on a 2 m grid around the label point. k % 7 gives the column
             // and k / 7 the row, both shifted by 3: k = 0 is 6 m west and 6 m south, k = 24 is
             // the label point itself, and k = 40 is 4 m east and 4 m north.
             for (int32_t k = 0; k <= 40; ++k) {
                 const TPt p{c.X + 2 * (k % 7 - 3), c.Y + 2 * (k / 7 - 3)};
                 // Being inside the ring is not enough: the place must also be 3 m or more from
                 // the edges of the whole map, since a building or a line inside the parcel would
                 // be in the way as well.
                 if (!PointInPolygon(p, ring) || EdgeDist(*m.Main, p) < 3) continue;
                 // The edge test does not see points, texts and symbols, so the 6 m box is also
                 // queried. It must return exactly one object, the parcel itself.
                 TMapObjArray near;
                 m.Main->ObjectsInBox(Around(p, 3), near);
                 if (near.size() == 1 && near[0] == parcels.back()) return true;
             }
             return false;
         }},
        {"20-as poligon két egymást követő csúcsa egy másik földrészleté is (17)",
         [](const TLoaded& m) {
             const auto parcels = Polygons(*m.Main, 20);
             // Looks at the sides from vertex k to k + 1 and asks for both ends in the same other
             // parcel. Two ends shared with two different parcels do not count.
             for (const TPolyEnt* a : parcels)
                 for (size_t k = 0; k + 1 < a->Rings[0].size(); ++k)
                     for (const TPolyEnt* b : parcels)
                         if (b != a && b->HasPoint(a->Rings[0][k]) && b->HasPoint(a->Rings[0][k + 1]))
                             return true;
             return false;
         }},
        {"az utolsó 8-as poligon OBJ_FELS sora kódlistás, benne CA02–CA04 (12)",
         [](const TLoaded& m) {
             // Every lookup runs only if the one before it found something, so a missing building,
             // table, field or code list ends as a null list and a false answer, not as a null
             // dereference.
             const auto houses = Polygons(*m.Main, 8);
             const TTableDef* t = houses.empty() ? nullptr : m.Main->TableOf(houses.back());
             const TFieldDef* f = t ? t->FieldByName("OBJ_FELS") : nullptr;
             const TCodeList* list = f ? m.Main->Template->CodeListByName(f->codeList) : nullptr;
             return list && list->IndexOfCode("CA02") >= 0 && list->IndexOfCode("CA03") >= 0 &&
                    list->IndexOfCode("CA04") >= 0;
         }},
        {"az utolsó TTextEnt felirat a 2-es rétegen (10, 13)",
         [](const TLoaded& m) {
             // "Last" is taken over the texts of all layers. A text that comes later in the
             // document on another layer would make this fail, even with the layer 2 texts
             // unchanged.
             const auto texts = All<TTextEnt>(*m.Main);
             return !texts.empty() && texts.back()->Layer == 2 && !texts.back()->Text.empty();
         }},
        {"az utolsó felirattól 30 m-re keletre és északra 8 m-en belül nincs pont és él (10)",
         [](const TLoaded& m) {
             const auto texts = All<TTextEnt>(*m.Main);
             if (texts.empty()) return false;
             // The probes stand 30 m east and 30 m north of the text, and both must be clear.
             // Edges and points are asked separately because a long edge can pass close by with
             // its end points far away.
             for (TPt d : {TPt{30, 0}, TPt{0, 30}}) {
                 const TPt t{texts.back()->X + d.X, texts.back()->Y + d.Y};
                 if (EdgeDist(*m.Main, t) < 8 || m.Main->NearestPoint(t, 8, -1)) return false;
             }
             return true;
         }},
        {"a magányos csúcstól 5 m-re északra és 3 m-re keletre nincs él (11)",
         [](const TLoaded& m) {
             // The two places are 5 m north and 3 m east of the vertex. The vertex's own edges are
             // measured too, so they must not run within 2 m of either place.
             const TMapPoint* p = LonePolygonVertex(*m.Main);
             return p && EdgeDist(*m.Main, {p->X, p->Y + 5}) > 2 && EdgeDist(*m.Main, {p->X + 3, p->Y}) > 2;
         }},
        {"földrészletek JOGI_STATUSZ mezővel (81, 82)",
         [](const TLoaded& m) {
             const auto parcels = Polygons(*m.Main, 20);
             return !parcels.empty() && !m.Main->GetFieldValue(parcels[0], "JOGI_STATUSZ").empty();
         }},
        {"pont a 6-os rétegen (14, 48)",
         [](const TLoaded& m) { return !All<TMapPoint>(*m.Main, 6).empty(); }},
        {"földrészletek HRSZ, GEOBJ_ID, TELEPULES_ID 1590, FEKVES és JOGI_TERULET adattal (20, 44, 49)",
         [](const TLoaded& m) {
             // The size test is not only about quantity: all_of is true for an empty range, so
             // without it a map with no parcels would pass.
             const auto parcels = Polygons(*m.Main, 20);
             return parcels.size() >= 4 &&
                    std::all_of(parcels.begin(), parcels.end(), [&](const TPolyEnt* p) {
                        for (const char* f : {"HRSZ", "GEOBJ_ID", "FEKVES", "JOGI_TERULET"})
                            if (m.Main->GetFieldValue(p, f).empty()) return false;
                        return m.Main->GetFieldValue(p, "TELEPULES_ID") == "1590";
                    });
         }},
        {"az első földrészlet 0. gyűrűje legalább 4 csúcsú (28, 30, 50)",
         [](const TLoaded& m) {
             const auto parcels = Polygons(*m.Main, 20);
             return !parcels.empty() && parcels[0]->Rings[0].size() >= 4;
         }},
        {"felület 600 m² fölött (55)",
         [](const TLoaded& m) {
             // Measures the outer ring alone, without subtracting holes. fabs makes the result
             // independent of the direction in which the ring was drawn.
             for (const TPolyEnt* p : Polygons(*m.Main, 20))
                 if (std::fabs(PolygonArea(m.Main->RingCoords(p, 0))) > 600) return true;
             return false;
         }},
        {"a legnagyobb feliratos poligon csúcsához nagyítva a címkepont kívül, a poligon a képen (45)",
         [](const TLoaded& m) {
             // Only a strictly larger area replaces the candidate, so the first of two equal
             // polygons is kept. Since area starts at 0, a polygon without area is never chosen.
             const TPolyEnt* largest = nullptr;
             double area = 0;
             for (const TPolyEnt* p : All<TPolyEnt>(*m.Main)) {
                 std::string label;
                 m.Main->LabelTextOf(label, p);
                 if (p->IsPolygon() && !label.empty() && m.Main->ObjectArea(p) > area) {
                     largest = p;
                     area = m.Main->ObjectArea(p);
                 }
             }
             if (!largest) return false;
             const TPtArray ring = m.Main->RingCoords(largest, 0);
             const TPt c = PolygonLabelPoint(ring);
             // Ends as the vertex farthest from the label point, which leaves the most room
             // between the zoomed view and the label.
             TPt v = ring[0];
             for (TPt q : ring)
                 if (PtDist(q, c) > PtDist(v, c)) v = q;
             // p is 12% of the way from the vertex to the label point. With the two 100 m apart, p
             // is 12 m from the vertex and 88 m from the label point, and r is 0.08 * 88 = 7.04 m.
             const TPt p{v.X + 0.12 * (c.X - v.X), v.Y + 0.12 * (c.Y - v.Y)};
             const double r = 0.08 * PtDist(p, c);
             // The zoomed view is about 2r high: the label point lies far outside, the view's centre inside.
             return PointInPolygon(p, ring) && PtDist(p, c) > 5 * r && area > 2000;
         }},
        {"alrészletek (21) és minőségi osztályok (23) földrészleten belül (44)",
         [](const TLoaded& m) {
             // Both layers need at least one polygon, and then every polygon on them has to pass.
             // A single part outside its parcel fails the whole fact.
             for (int32_t layer : {21, 23}) {
                 const auto parts = Polygons(*m.Main, layer);
                 if (parts.empty()) return false;
                 for (const TPolyEnt* part : parts) {
                     // A part is placed by its label point, not by all its vertices, because a
                     // part that runs along the parcel boundary has vertices on the edge, where an
                     // inside test is unreliable.
                     const TPt c = PolygonLabelPoint(m.Main->RingCoords(part, 0));
                     bool within = false;
                     // Position and HRSZ must match on the same parcel. A part lying in one parcel
                     // and carrying the number of another is not accepted.
                     for (const TPolyEnt* p : Polygons(*m.Main, 20))
                         within = within ||
                                  (PointInPolygon(c, m.Main->RingCoords(p, 0)) &&
                                   m.Main->GetFieldValue(p, "HRSZ") == m.Main->GetFieldValue(part, "HRSZ"));
                     if (!within) return false;
                 }
             }
             return true;
         }},
        {"FRSZ_ID egy földrészlet GEOBJ_ID-je, azonos HRSZ-szel (125)",
         [](const TLoaded& m) {
             // Goes through objects of every type, since the reference may sit on any of them.
             // Those with an empty FRSZ_ID are skipped first; otherwise an empty value could match
             // a parcel whose GEOBJ_ID is empty too. One matching pair is enough.
             for (const auto& o : m.Main->Objects) {
                 const std::string id = m.Main->GetFieldValue(o.get(), "FRSZ_ID");
                 if (id.empty()) continue;
                 for (const TPolyEnt* p : Polygons(*m.Main, 20))
                     if (m.Main->GetFieldValue(p, "GEOBJ_ID") == id &&
                         m.Main->GetFieldValue(p, "HRSZ") == m.Main->GetFieldValue(o.get(), "HRSZ"))
                         return true;
             }
             return false;
         }},
        {"épületek a CA02, a CA03 és a CA04 szabállyal (10, 12, 80)",
         [](const TLoaded& m) {
             std::set<std::string> kinds;
             for (const TPolyEnt* p : Polygons(*m.Main, 8))
                 kinds.insert(m.Main->GetFieldValue(p, "OBJ_FELS"));
             return kinds.count("CA02") && kinds.count("CA03") && kinds.count("CA04");
         }},
        {"épület, benne címkoordináta (52) felirattal (55)",
         [](const TLoaded& m) {
             // The FELIRAT field itself is read here, whereas the next fact asks LabelTextOf for
             // the text that the map would show for the point.
             for (const TMapPoint* a : All<TMapPoint>(*m.Main, 52))
                 for (const TPolyEnt* h : Polygons(*m.Main, 8))
                     if (PointInPolygon({a->X, a->Y}, m.Main->RingCoords(h, 0)) &&
                         !m.Main->GetFieldValue(a, "FELIRAT").empty())
                         return true;
             return false;
         }},
        {"az első 600 m² fölötti feliratos 20-as poligon épületében feliratos címkoordináta (55)",
         [](const TLoaded& m) {
             const TPolyEnt* parcel = nullptr;
             // Stops at the first parcel that has a label and is over 600 m². If its building has
             // no labelled point, the fact fails even when a later parcel would do, because the
             // section works with this very parcel.
             for (const TPolyEnt* p : Polygons(*m.Main, 20)) {
                 std::string label;
                 m.Main->LabelTextOf(label, p);
                 if (!label.empty() && m.Main->ObjectArea(p) > 600) {
                     parcel = p;
                     break;
                 }
             }
             if (!parcel) return false;
             for (const TMapPoint* a : All<TMapPoint>(*m.Main, 52)) {
                 std::string label;
                 m.Main->LabelTextOf(label, a);
                 // The same point must lie in the parcel and, below, in a building. Testing the
                 // point twice ties the building to the parcel without comparing the two polygons.
                 if (label.empty() || !PointInPolygon({a->X, a->Y}, m.Main->RingCoords(parcel, 0))) continue;
                 for (const TPolyEnt* h : Polygons(*m.Main, 8))
                     if (PointInPolygon({a->X, a->Y}, m.Main->RingCoords(h, 0))) return true;
             }
             return false;
         }},
        {"részletpontok számmal és pontkóddal (6, 48, 56)",
         [](const TLoaded& m) {
             const auto points = All<TMapPoint>(*m.Main, 6);
             // The size limit comes first, so an empty layer does not pass through all_of. After
             // that a single point without a number or code is enough to fail.
             return points.size() >= 20 && std::all_of(points.begin(), points.end(), [](const TMapPoint* p) {
                        return !p->No.empty() && !p->Code.empty();
                    });
         }},
        {"sokszögcsúcs 1 m-en belül más pont nélkül, 1:200-as nézetében két réteg tárgyaival (11, 48)",
         [](const TLoaded& m) {
             const TMapPoint* p = LonePolygonVertex(*m.Main);
             if (!p) return false;
             // Around takes half the side, so this is a 30 m square centred on the vertex. The
             // layers of the vertex and of its own polygon count among the two needed.
             TMapObjArray near;
             m.Main->ObjectsInBox(Around({p->X, p->Y}, 15), near);
             std::set<int32_t> layers;
             for (const TMapObject* o : near) layers.insert(o->Layer);
             return layers.size() >= 2;
         }},
        {"legalább 20 csúcs a 20-as és 8-as rétegen, 1:400-on átfedés nélkül megírható (56)",
         [](const TLoaded& m) {
             // A set, because neighbouring parcels share their corner points. Listed twice, such a
             // point would be 0 m from itself and the distance test below would always fail.
             std::set<int32_t> ids;
             for (int32_t layer : {20, 8})
                 for (const TPolyEnt* p : Polygons(*m.Main, layer))
                     for (const auto& ring : p->Rings) ids.insert(ring.begin(), ring.end());
             std::vector<TPt> pts;
             for (int32_t id : ids)
                 pts.push_back({m.Main->FindPointById(id)->X, m.Main->FindPointById(id)->Y});
             // Each pair is compared once. At 1:400 the 3 m limit is 7.5 mm on paper, the room
             // left for two point numbers side by side.
             for (size_t i = 0; i < pts.size(); ++i)
                 for (size_t j = i + 1; j < pts.size(); ++j)
                     if (PtDist(pts[i], pts[j]) < 3) return false;
             return pts.size() >= 20;
         }},
        {"TX43 feliratok saját formátum és stílus nélkül, \"3.00 dolt\" dőlt stílussal (13)",
         [](const TLoaded& m) {
             // Every TX43 text must comply, and n makes sure that there are at least two, so a map
             // without such texts does not pass.
             int32_t n = 0;
             for (const TTextEnt* t : All<TTextEnt>(*m.Main)) {
                 if (m.Main->GetFieldValue(t, "OBJ_FELS") != "TX43") continue;
                 // Declared outside the call because the returned reference may point into it, so
                 // it has to live as long as s is used.
                 TTextStyle scratch;
                 const TTextStyle& s = m.Main->EffectiveTextStyle(t, scratch);
                 if (!t->Style.empty() || s.id != "3.00 dolt" || !s.italic) return false;
                 ++n;
             }
             return n >= 2;
         }},
        {"vonal a 13-as rétegen, első oldala 12 m fölött (36)",
         [](const TLoaded& m) {
             // Only the first side is measured, and the vertex count is tested before c[0] and
             // c[1] are read. This is the fact that disappears when the map is built with
             // omit.Fence.
             for (const TPolyEnt* l : All<TPolyEnt>(*m.Main, 13)) {
                 const TPtArray c = m.Main->RingCoords(l, 0);
                 if (!l->IsPolygon() && c.size() >= 2 && PtDist(c[0], c[1]) > 12) return true;
             }
             return false;
         }},
        {"jelkulcs objektum \"12\" kóddal (20, 33, 34, 35, 36)",
         [](const TLoaded& m) {
             // Symbols on the map refer to the template by id, so the code "12" is first turned
             // into an id. It is null if the template has no such symbol, and then nothing
             // matches.
             const TSymbol* twelve = m.Main->Template->SymbolWithCode("12");
             for (const TSymbolEnt* s : All<TSymbolEnt>(*m.Main))
                 if (twelve && s->Sym == twelve->id) return true;
             return false;
         }},
        {"két sablonjelkulcs használatban, köztük \"0\"-tól eltérő kódú (57, 58, 106)",
         [](const TLoaded& m) {
             // Counts different symbols, not placements: ten copies of one symbol are one entry.
             // Ids unknown to the template and symbols with code "0" do not enter the set.
             std::set<std::string> used;
             for (const TSymbolEnt* s : All<TSymbolEnt>(*m.Main))
                 if (const TSymbol* sym = m.Main->Template->SymbolById(s->Sym); sym && sym->code != "0")
                     used.insert(s->Sym);
             return used.size() >= 2;
         }},
        {"látható \"color\" és \"hatch\" kitöltés (80, 106)",
         [](const TLoaded& m) {
             bool color = false, hatch = false;
             for (const TPolyEnt* p : All<TPolyEnt>(*m.Main)) {
                 const TLayerDef* l = m.Main->LayerOf(p);
                 // Starts from the layer's own fill, which the matching rules then override. The
                 // loop does not stop, so the last matching rule with a fill wins: a "color" layer
                 // with a matching "hatch" rule, followed by one with an empty fill, gives hatch.
                 // A fill word other than these two means none.
                 TFillMode fill = l->fill;
                 for (const auto& r : l->Rules)
                     if (StyleRuleValueMatches(m.Main->GetFieldValue(p, r->field), r->value) &&
                         !r->fill.empty())
                         fill = r->fill == "hatch" ? fmHatch : r->fill == "color" ? fmColor : fmNone;
                 // Open lines and hidden layers are left out, since their fill would not be seen.
                 // The two kinds may come from different polygons.
                 if (!p->IsPolygon() || !l->visible) continue;
                 color = color || fill == fmColor;
                 hatch = hatch || fill == fmHatch;
             }
             return color && hatch;
         }},
        {"ferde él (80, 106)",
         [](const TLoaded& m) {
             // Both coordinates must change by more than 1 m along the edge, so sides that are
             // only slightly off the axes do not count as slanting.
             for (const TPolyEnt* p : Polygons(*m.Main, 20)) {
                 const TPtArray c = m.Main->RingCoords(p, 0);
                 for (size_t i = 0; i < c.size(); ++i) {
                     const TPt a = c[i], b = c[(i + 1) % c.size()];
                     if (std::fabs(a.X - b.X) > 1 && std::fabs(a.Y - b.Y) > 1) return true;
                 }
             }
             return false;
         }},
        {"feloldott réteg minden geometriával: felület, vonal, pont, felirat, bármi (84, 112)",
         [](const TLoaded& m) {
             // Read from the template's layers, not from the objects, so an empty layer is good
             // enough. A layer must be both unlocked and visible to bring in its geometry.
             std::set<TLayerGeom> open;
             for (const auto& l : m.Main->Template->Layers)
                 if (!l->locked && l->visible) open.insert(l->geometry);
             return open.count(lgPolygon) && open.count(lgLine) && open.count(lgPoint) &&
                    open.count(lgText) && open.count(lgAny);
         }},
        {"szomszéd: közös pontok pontosan, és mindkét térképen pont a másik 0,01 m-es párja nélkül (111)",
         [](const TLoaded& m) {
             return SharesPointsExactly(*m.Main, *m.Neighbour) &&
                    HasPointWithoutTwin(*m.Main, *m.Neighbour) && HasPointWithoutTwin(*m.Neighbour, *m.Main);
         }},
        {"szomszéd: poligon, amelynek nincs párja a főtérképen (37)",
         [](const TLoaded& m) {
             // Holds the ids of all main map objects, not only polygons. If one of them has no
             // GEOBJ_ID, the empty string is in the set too, and a neighbour polygon without an id
             // then does not count as unpaired.
             std::set<std::string> ids;
             for (const auto& o : m.Main->Objects) ids.insert(m.Main->GetFieldValue(o.get(), "GEOBJ_ID"));
             for (const TPolyEnt* p : All<TPolyEnt>(*m.Neighbour))
                 if (p->IsPolygon() && !ids.count(m.Neighbour->GetFieldValue(p, "GEOBJ_ID"))) return true;
             return false;
         }},
        {"szomszéd: a főtérkép egy részét fedi, nem az egészét (112)",
         [](const TLoaded& m) {
             const TBBox a = m.Main->DocumentBounds(), b = m.Neighbour->DocumentBounds();
             // The intersection of the two extents. When they do not meet, its size turns
             // negative: ranges 0 to 100 and 120 to 200 give 100 - 120 = -20, which fails the 1 m
             // test without a separate check.
             const TBBox overlap{std::max(a.MinX, b.MinX), std::max(a.MinY, b.MinY), std::min(a.MaxX, b.MaxX),
                                 std::min(a.MaxY, b.MaxY)};
             return overlap.MaxX - overlap.MinX > 1 && overlap.MaxY - overlap.MinY > 1 &&
                    !BoxContainsBox(b, a);
         }},
        {"rétegek: üres és legalább két nem üres, a legtöbb elemű látható, feloldott réteg adattáblás (8)",
         [](const TLoaded& m) {
             const TTemplate& t = *m.Main->Template;
             const TLayerDef* fullest = nullptr;
             size_t most = 0, empty = 0, filled = 0;
             for (const auto& l : t.Layers) {
                 // Every layer counts as empty or filled, but only a visible and unlocked one can
                 // become the fullest. As most starts at 0, an empty layer never does, and on a
                 // tie the first layer in the template stays.
                 const auto n =
                     static_cast<size_t>(std::count_if(m.Main->Objects.begin(), m.Main->Objects.end(),
                                                       [&l](const auto& o) { return o->Layer == l->no; }));
                 (n ? filled : empty) += 1;
                 if (l->visible && !l->locked && n > most) {
                     fullest = l.get();
                     most = n;
                 }
             }
             return empty > 0 && filled >= 2 && fullest && !fullest->table.empty() &&
                    t.TableByName(fullest->table);
         }},
    };
    return facts;
}

// The facts that do not hold, one a line.
std::string MissingFacts(const TLoaded& maps) {
    // An empty result means that every fact holds. Comparing the whole string lets one failure
    // message show all the missing facts at once, and lets a test demand that exactly one is
    // missing.
    std::string out;
    for (const TFact& f : Facts())
        if (!f.Holds(maps)) out += std::string(f.Name) + "\n";
    return out;
}

// A plain text cut, not XML parsing: it removes the first element written without attributes or
// prefix. The + 3 stands for the characters "</" and ">" of the closing tag, so for gmlGeobjIds
// the tag is 11 + 3 = 14 long. If either tag is not found, the text comes back unchanged.
std::string WithoutElement(std::string text, const std::string& element) {
    const size_t start = text.find("<" + element + ">");
    const size_t end = text.find("</" + element + ">");
    if (start != std::string::npos && end != std::string::npos)
        text.erase(start, end + element.size() + 3 - start);
    return text;
}

// Members are initialised in the order of declaration and Neighbour is built from Main, so Main
// must stay first.
struct TPair {
    selftestmaps::TMapBuilder Main = selftestmaps::MainMap(TemplateFile);
    selftestmaps::TMapBuilder Neighbour = selftestmaps::NeighbourMap(TemplateFile, Main);
};
} // namespace

// The shipped maps are what the generator writes (scripts/factory/make_selftest_maps.sh).
TEST(FactorySamples, SelfTestMapsAreTheirGeneratorsOutput) {
    // The comparison is byte for byte, so a change in formatting or line ends fails as well.
    // EXPECT_TRUE on the comparison keeps a mismatch from printing two whole GML files.
    TPair maps;
    EXPECT_TRUE(ReadAll(Sample("onteszt_terkep.gml")) == maps.Main.Gml());
    EXPECT_TRUE(ReadAll(Sample("onteszt_szomszed.gml")) == maps.Neighbour.Gml());
}

// Run by scripts/factory/make_selftest_maps.sh: writes both maps into VELM_WRITE_SAMPLES.
TEST(FactorySamples, DISABLED_WriteSelfTestMaps) {
    // A test whose name starts with DISABLED_ is skipped unless GoogleTest is told to run disabled
    // tests, so an ordinary run never overwrites samples. The ASSERT stops here before a null
    // pointer is turned into a path.
    const char* folder = std::getenv("VELM_WRITE_SAMPLES");
    ASSERT_NE(folder, nullptr);
    TPair maps;
    WriteFileAtomicOrRaise((fs::path(folder) / "onteszt_terkep.gml").string(), maps.Main.Gml());
    WriteFileAtomicOrRaise((fs::path(folder) / "onteszt_szomszed.gml").string(), maps.Neighbour.Gml());
}

namespace {
// polinom_5.velmt: a degree-5 polynomial fitted on a 20 m square in the middle of the main map, with a
// fifth-power bend of a few centimetres there that grows to hundreds of metres a few tens of
// metres out: the transformation window must refuse to run it over the map.
TXfParams Polynomial5(TXfPairs& pairs) {
    const TPt centre{603000, 247000};
    // Six columns and rows: a fifth power needs six places along each axis.
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j) {
            // u and v run from -2.5 to 2.5 in steps of 1. With the factor 4 below, the pairs are 4
            // m apart and reach 10 m from the centre each way.
            const double u = i - 2.5, v = j - 2.5;
            TXfPair p;
            p.SrcNo = "P" + std::to_string(i * 6 + j + 1);
            p.TgtNo = p.SrcNo;
            // The axes change names here: Y of a pair is the easting and X the northing, while TPt
            // keeps the easting in X. Mixing them up would put the pairs far from the map.
            p.SrcY = centre.X + 4 * u;
            p.SrcX = centre.Y + 4 * v;
            // A shift of 0.5 m plus the bend. At the outer column u = 2.5 and the bend is 0.002 *
            // 97.66, about 0.2 m; 50 m from the centre u = 12.5 and the same formula gives about
            // 610 m.
            p.TgtY = p.SrcY + 0.5 + 0.002 * std::pow(u, 5);
            p.TgtX = p.SrcX - 0.3 + 0.002 * std::pow(v, 5);
            pairs.push_back(p);
        }
    TXfDef def;
    InitXfDef(def);
    def.Method = xmPolynomial;
    def.Degree = 5;
    TXfParams params;
    TXfStats stats;
    std::string message;
    // A failed fit is recorded, but the parameters are returned all the same, so the writing test
    // checks params.Valid itself before it saves anything.
    EXPECT_TRUE(FitTransformation(pairs, def, params, stats, message)) << message;
    return params;
}
} // namespace

// Run by scripts/factory/make_polinom_sample.sh: writes polinom_5.velmt into VELM_WRITE_SAMPLES.
TEST(FactorySamples, DISABLED_WritePolynomial5) {
    const char* folder = std::getenv("VELM_WRITE_SAMPLES");
    ASSERT_NE(folder, nullptr);
    TXfPairs pairs;
    const TXfParams params = Polynomial5(pairs);
    ASSERT_TRUE(params.Valid);
    SaveTransformFile((fs::path(folder) / "polinom_5.velmt").string(), params, pairs);
}

TEST(SelfTestMaps, Polynomial5RunsAwayOverTheMainMap) {
    TXfParams params;
    TXfPairs pairs;
    std::string message;
    ASSERT_TRUE(LoadTransformFile(Sample("polinom_5.velmt"), params, pairs, message)) << message;
    EXPECT_EQ(params.Def.Method, xmPolynomial);
    EXPECT_EQ(params.Def.Degree, 5);
    // The 6 by 6 grid of Polynomial5. If the grid changes there, the sample file has to be written
    // again.
    EXPECT_EQ(pairs.size(), 36u);
    // Near its pairs it is the fitted bend; over the map it flies away.
    TXfPairs fresh;
    // Fits the polynomial anew and compares it with the stored one at a point 3 m east and 2 m
    // south of the centre, inside the fitted square. This catches a sample that no longer matches
    // the code, or parameters that lost digits when saved.
    const TXfParams fitted = Polynomial5(fresh);
    const TPt inside{603003, 246998};
    EXPECT_LT(PtDist(XfTransformPoint(params, inside), XfTransformPoint(fitted, inside)), 1e-6);
    const auto map = ImportedFile(Sample("onteszt_terkep.gml"));
    // Filled by CountRunawayPoints, so the check on it must come after that call.
    double far = 0;
    EXPECT_GT(CountRunawayPoints(*map, true, params, pairs, far), 0);
    EXPECT_GT(far, 1000);
}

TEST(SelfTestMaps, HoldEveryFactTheSectionsNeed) {
    const TLoaded maps{ImportedFile(Sample("onteszt_terkep.gml")),
                       ImportedFile(Sample("onteszt_szomszed.gml"))};
    EXPECT_EQ(MissingFacts(maps), "");
}

// A fact taken out of the generated map before it is written: the checklist names it with its section.
TEST(SelfTestMaps, ChecklistNamesAFactMissingFromTheModel) {
    // Only the main map is built without the fence. The neighbour comes from the full pair, so the
    // facts about it are not disturbed. The exact one-line result also proves that no other fact
    // leans on the fence.
    selftestmaps::TOmit omit;
    omit.Fence = true;
    TPair full;
    const auto main = selftestmaps::MainMap(TemplateFile, omit);
    EXPECT_EQ(MissingFacts(ImportedTexts(main.Gml(), full.Neighbour.Gml())),
              "vonal a 13-as rétegen, első oldala 12 m fölött (36)\n");
}

// The same for a fact cut out of the written text: without its change area the map has no scale.
TEST(SelfTestMaps, ChecklistNamesAFactMissingFromTheText) {
    // Only the list of ids is cut out and the parcels themselves stay, so every fact about parcels
    // must still hold and a single line is expected.
    const std::string main = WithoutElement(ReadAll(Sample("onteszt_terkep.gml")), "gmlGeobjIds");
    EXPECT_EQ(MissingFacts(ImportedTexts(main, ReadAll(Sample("onteszt_szomszed.gml")))),
              "változási terület: két szomszédos 3719-es földrészlet, kezdő méretarány 1000 (1)\n");
}
