#pragma once
// Sources and a working map for the change distribution: on the factory E-ING template two
// parcels side by side (P1 "1001" west, P2 "1002" east, 20 m each) with corner points, two fences
// and a lone point; each source is the same delivery written by the E-ING writer with its own
// change area (A: P1, B: P2 and one more fence using the lone point, C: P1 again). The working map
// is A's content with a baseline; Edit makes one change of each kind the distribution tells apart.
#include "checks/uCheckEngine.h"
#include "checks/uEingValidate.h"
#include "exchange/gml/uGmlExport.h"
#include "exchange/gml/uGmlImport.h"
#include "model/uMapDoc.h"
#include "model/uTemplate.h"
#include "support/TestTempDir.h"

#include <filesystem>
#include <memory>
#include <string>

struct TDistributeMaps {
    static constexpr double X0 = 650000, Y0 = 200000;
    static constexpr int32_t LyPoint = 6, LyBuilding = 8, LyFence = 13, LyParcel = 20;

    TempDir Dir;
    TTemplate Template;
    std::unique_ptr<TMapDoc> Work = std::make_unique<TMapDoc>();
    std::string A, B, C;

    TDistributeMaps() {
        CheckKindHandlers[ckEingData] = RunEingDataRule;
        const auto resources =
            std::filesystem::path(VELM_TEST_FIXTURES_DIR).parent_path().parent_path() / "resources";
        Template.LoadFromFile((resources / "sablonok" / "eing_28.velms").string());
        A = Source("a.gml", "1001", false);
        B = Source("b.gml", "1002", true);
        C = Source("c.gml", "1001", false);
        Work->NewFromTemplate(&Template);
        TGmlImportResult r;
        ImportEingGml(r, *Work, A, false);
        Work->Meta.SetValue("gmlGeobjIds", "1001,1002");
        Work->Meta.SetValue("gmlSources", A + "|" + B);
        Work->RecordBaseline();
    }

    static TMapPoint* Pt(TMapDoc& doc, double x, double y, const std::string& geobj = {}) {
        auto p = std::make_unique<TMapPoint>();
        p->X = X0 + x;
        p->Y = Y0 + y;
        p->Layer = LyPoint;
        p->No = geobj.empty() ? "9" + std::to_string(doc.Objects.size()) : geobj;
        if (!geobj.empty()) p->SetAttrValue("GEOBJ_ID", geobj);
        return static_cast<TMapPoint*>(doc.AddObject(std::move(p)));
    }
    static TPolyEnt* Poly(TMapDoc& doc, TObjKind kind, const TIdArray& ring, int32_t layer,
                          const std::string& geobj = {}) {
        auto e = std::make_unique<TPolyEnt>(kind);
        e->Rings.push_back(ring);
        e->Layer = layer;
        if (!geobj.empty()) e->SetAttrValue("GEOBJ_ID", geobj);
        return static_cast<TPolyEnt*>(doc.AddObject(std::move(e)));
    }
    // A new polygon with new corner points.
    static TPolyEnt* NewSquare(TMapDoc& doc, double x0, double y0, double x1, double y1, int32_t layer) {
        return Poly(doc, okPolygon,
                    {Pt(doc, x0, y0)->Id, Pt(doc, x0, y1)->Id, Pt(doc, x1, y1)->Id, Pt(doc, x1, y0)->Id},
                    layer);
    }

    std::string Source(const std::string& name, const std::string& area, bool extraFence) {
        TMapDoc doc;
        doc.NewFromTemplate(&Template);
        const int32_t c1 = Pt(doc, 0, 0, "2001")->Id, c2 = Pt(doc, 20, 0, "2002")->Id,
                      c3 = Pt(doc, 40, 0, "2003")->Id;
        const int32_t c4 = Pt(doc, 0, 20, "2004")->Id, c5 = Pt(doc, 20, 20, "2005")->Id,
                      c6 = Pt(doc, 40, 20, "2006")->Id;
        TPolyEnt* p1 = Poly(doc, okPolygon, {c1, c4, c5, c2}, LyParcel, "1001");
        p1->SetAttrValue("HRSZ", "1");
        p1->SetAttrValue("JOGI_TERULET", "400");
        TPolyEnt* p2 = Poly(doc, okPolygon, {c2, c5, c6, c3}, LyParcel, "1002");
        p2->SetAttrValue("HRSZ", "2");
        p2->SetAttrValue("JOGI_TERULET", "400");
        Poly(doc, okPolyline, {Pt(doc, 2, 15, "2101")->Id, Pt(doc, 30, 15, "2102")->Id}, LyFence, "3001");
        Poly(doc, okPolyline, {Pt(doc, 22, 5, "2103")->Id, Pt(doc, 38, 5, "2104")->Id}, LyFence, "3002");
        const int32_t lone = Pt(doc, 38, 18, "2007")->Id;
        if (extraFence) Poly(doc, okPolyline, {lone, Pt(doc, 38, 12, "2105")->Id}, LyFence, "3003");
        doc.Meta.SetValue("gmlGeobjIds", area);
        doc.Meta.SetValue("gmlID", name);
        const std::string path = (Dir.Path / name).string();
        ExportEingGml(doc, path, false, "");
        return path;
    }

    TMapObject* ByGeobj(TMapDoc& doc, const std::string& id) const {
        for (const auto& o : doc.Objects)
            if (o->GetAttrValue("GEOBJ_ID") == id) return o.get();
        return nullptr;
    }

    // One change of each kind; the new objects are returned for the checks.
    struct TEdits {
        TPolyEnt* Building = nullptr;   // new, wholly inside P1
        TMapPoint* LonePoint = nullptr; // new, inside P2, used by nothing
        TPolyEnt* Crossing = nullptr;   // new, across the P1/P2 boundary
    };
    TEdits Edit() {
        TEdits e;
        e.Building = NewSquare(*Work, 5, 5, 10, 10, LyBuilding);
        e.LonePoint = Pt(*Work, 30, 10);
        e.Crossing = NewSquare(*Work, 15, 2, 25, 4, LyBuilding);
        ByGeobj(*Work, "3001")->SetAttrValue("OBJ_FELS", "CA02"); // attributes only, the line crosses
        TMapObject* p1 = ByGeobj(*Work, "1001");
        p1->SetAttrValue("JOGI_TERULET", "");
        p1->SetAttrValue("JOGI_VEDETT", "1;400");
        TMapObject* p2 = ByGeobj(*Work, "1002");
        p2->SetAttrValue("HRSZ", "2/1");
        p2->SetAttrValue("JOGI_TERULET", "450");
        Work->RemoveObject(ByGeobj(*Work, "3002"));
        Work->RemoveObject(ByGeobj(*Work, "2007"));
        return e;
    }
};
