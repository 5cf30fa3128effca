#pragma once
// A small cadastral map for the subparcel and settling tests: parcels (layer 20), subparcels (21),
// quality classes (23), label texts (2) and patches (35), built from rectangles whose corners are
// shared points, with the branch and class code lists and the change type "muvelesi-ag".
#include "model/uMapDoc.h"
#include "model/uTemplate.h"
#include "model/uText.h"
#include "support/DocBuilder.h"

#include <cmath>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>

struct TSubparcelDoc {
    std::unique_ptr<TMapDoc> Owned = std::make_unique<TMapDoc>(); // may move into a main window
    TMapDoc& Doc = *Owned;
    TDocBuilder B{Doc};
    std::map<std::pair<long long, long long>, int32_t> Corners;
    using TAttrs = std::initializer_list<std::pair<const char*, const char*>>;

    TSubparcelDoc() {
        const char* fields[] = {"GEOBJ_ID", "HRSZ",     "JOGI_TERULET", "MUVEL_AG", "MIN_OSZT",
                                "OBJ_FELS", "ALATORES", "FELIRAT",      "ALR_ID"};
        for (const char* table : {"FOLDRESZLETEK", "ALRESZLETEK", "TERMOFOLD_MINOSEGI_OSZTALYOK"}) {
            TTableDef& t = B.Table(table);
            for (const char* f : fields) TDocBuilder::Field(t, f);
        }
        TDocBuilder::Field(B.Table("FELIRATOK"), "OBJ_FELS");
        B.Layer(20, "FOLDRESZLETEK").geometry = lgPolygon;
        B.Layer(21, "ALRESZLETEK").geometry = lgPolygon;
        B.Layer(23, "TERMOFOLD_MINOSEGI_OSZTALYOK").geometry = lgPolygon;
        B.Layer(2, "FELIRATOK").geometry = lgAny;
        B.Layer(35).geometry = lgAny;
        B.Layer(1).geometry = lgPoint;
        auto ag = std::make_unique<TCodeList>();
        ag->id = "MUVEL_AG";
        for (auto [c, n] : {std::pair{"1100", "szántó"},
                            {"1200", "rét"},
                            {"4557", "kivett"},
                            {"4555", "erdő"},
                            {"1000001970", "Nem ismert"}})
            ag->AddCode(c, n);
        Doc.Template->CodeLists.push_back(std::move(ag));
        auto cls = std::make_unique<TCodeList>();
        cls->id = "MIN_OSZT";
        for (auto [c, n] : {std::pair{"1", "1. osztály"},
                            {"2", "2. osztály"},
                            {"3", "3. osztály"},
                            {"7545", "nem értelmezett"}})
            cls->AddCode(c, n);
        Doc.Template->CodeLists.push_back(std::move(cls));
        auto ct = std::make_unique<TChangeTypeDef>();
        ct->id = "muvelesi-ag";
        Doc.Template->ChangeTypes.push_back(std::move(ct));
    }

    // The point at (x, y), shared by every rectangle that has a corner there.
    int32_t Corner(double x, double y) {
        const auto key = std::pair{std::llround(x * 1000), std::llround(y * 1000)};
        auto it = Corners.find(key);
        if (it != Corners.end() && Doc.FindById(it->second)) return it->second;
        const int32_t id = B.Point(x, y, 1)->Id;
        Corners[key] = id;
        return id;
    }
    TPolyEnt* Ring(std::initializer_list<TPt> pts, int32_t layer, TAttrs attrs = {}) {
        auto e = std::make_unique<TPolyEnt>(okPolygon);
        TIdArray ids;
        for (TPt p : pts) ids.push_back(Corner(p.X, p.Y));
        e->Rings.push_back(ids);
        e->Layer = layer;
        auto* p = static_cast<TPolyEnt*>(Doc.AddObject(std::move(e)));
        for (const auto& [n, v] : attrs) p->SetAttrValue(n, v);
        return p;
    }
    TPolyEnt* Rect(double x0, double y0, double x1, double y1, int32_t layer, TAttrs attrs = {}) {
        return Ring({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, layer, attrs);
    }
    // A patch: points of its own, never shared with the cadastral corners.
    TPolyEnt* Patch(double x0, double y0, double x1, double y1) {
        return B.Poly(okPolygon, {{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}}, 35);
    }
    std::string Field(const TMapObject* obj, const char* name) const { return Doc.GetFieldValue(obj, name); }
    // Every object's id, layer, attributes, coordinates and rings: the map's content whatever the
    // objects' addresses (a restored snapshot makes new ones).
    std::string Describe() const {
        std::string s;
        for (const auto& o : Doc.Objects) {
            s += std::to_string(o->Id) + ":" + std::to_string(o->Layer);
            for (const std::string& a : o->Attrs) s += "|" + a;
            if (const auto* p = dynamic_cast<const TMapPoint*>(o.get()))
                s += "@" + FormatFixedInv(p->X, 6) + "," + FormatFixedInv(p->Y, 6);
            if (const auto* poly = dynamic_cast<const TPolyEnt*>(o.get()))
                for (const TIdArray& ring : poly->Rings) {
                    s += "[";
                    for (int32_t id : ring) s += std::to_string(id) + " ";
                    s += "]";
                }
            s += "\n";
        }
        return s;
    }
    std::vector<TPolyEnt*> OnLayer(int32_t layer) const {
        std::vector<TPolyEnt*> out;
        for (const auto& o : Doc.Objects)
            if (o->Layer == layer && o->GetKind() == okPolygon)
                out.push_back(static_cast<TPolyEnt*>(o.get()));
        return out;
    }
};
