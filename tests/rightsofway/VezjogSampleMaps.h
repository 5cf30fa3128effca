#pragma once
// The rights-of-way sample maps of the made-up settlement Mintafalva, beside the program in
// tests/adatok: "vezjog_kimutatas.velm" (statement, owners list, TKCS list) and
// "vezjog_felosztas.velm" (the safety-zone split). scripts/factory/make_vezjog_samples.sh writes
// them; a test keeps the shipped files equal to this output.
#include "rightsofway/VezjogCadastre.h"
#include "rightsofway/VezjogMap.h"

#include "model/uCadastre.h"
#include "model/uMapDoc.h"
#include "model/uPointCodes.h"
#include "model/uTemplate.h"

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

namespace vezjogsample {

inline constexpr const char* StatementFile = "vezjog_kimutatas.velm";
inline constexpr const char* SplitFile = "vezjog_felosztas.velm";
inline constexpr const char* FilingNumber = "FADATSZOLG/2026/1000/1";
inline constexpr const char* LineName = "Mintafalva, 102 hrsz villamos energia ellátása";
// A corner in EOV, far from the other samples.
inline constexpr double X0 = 700000, Y0 = 200000;

inline std::string ShippedFile(const std::string& name) {
    return (std::filesystem::path(VELM_TEST_FIXTURES_DIR).parent_path().parent_path() / "resources" /
            "tests" / "adatok" / name)
        .string();
}

// The rights-of-way layers of the E-ING template with labels on the zone and transformer layers.
inline void RightsOfWayTemplate(TVezjogMapOf& m) {
    TTemplate& t = *m.Doc.Template;
    t.name = "Vezetékjog minta";
    t.exportFormat = "eing28";
    TTableDef& zone = *t.TableByName("VEZETEKJOG");
    TDocBuilder::Field(zone, "FELIRAT");
    // Required, so the split carries them from the parcels onto the pieces.
    for (const char* f : {"HRSZ", "TELEPULES_ID", "FEKVES"}) zone.FieldByName(f)->required = true;
    // TIPUS holds the voltage in kV; its code list gives the text the statement shows.
    auto voltages = std::make_unique<TCodeList>();
    voltages->id = voltages->name = "FESZULTSEG";
    voltages->AddCode("0.4", "0.4 kV");
    voltages->AddCode("22", "22 kV");
    t.CodeLists.push_back(std::move(voltages));
    t.TableByName("NYOMVONAL")->FieldByName("TIPUS")->codeList = "FESZULTSEG";
    TTableDef& trafo = m.B.Table("TRAFO");
    TDocBuilder::Field(trafo, "FELIRAT");
    t.LayerByNo(109)->table = "TRAFO";
    t.LayerByNo(109)->geometry = lgPolygon;
    for (int32_t no : {22, 109}) {
        t.LayerByNo(no)->labelField = "FELIRAT";
        t.LayerByNo(no)->labelShow = true;
    }
    // The points on layer 1, whose table's code rules take ranks 33 and 52 only.
    m.B.Table("PONTOK");
    TLayerDef& points = m.B.Layer(1, "PONTOK");
    points.geometry = lgPoint;
    for (const auto& [no, name] :
         {std::pair{1, "Pontok"}, std::pair{20, "Földrészletek"}, std::pair{22, "Vezetékjogi övezet"},
          std::pair{107, "Sorszámok, feliratok"}, std::pair{108, "Vezeték nyomvonal"},
          std::pair{109, "Transzformátorállomás"}})
        t.LayerByNo(no)->name = name;
    for (int32_t no : {20, 22, 108, 109}) t.LayerByNo(no)->vertexLayer = 1;
    auto codes = std::make_unique<TPointCodeGroup>();
    codes->id = codes->name = "Pontkódok";
    codes->tables = "PONTOK";
    for (const char* rank : {"33", "52"}) {
        auto r = std::make_unique<TPointCodeRank>();
        r->code = r->name = rank;
        r->stab = "1,3";
        r->kind = "6";
        codes->Ranks.push_back(std::move(r));
    }
    codes->Stabs = {{"1", "Kő"}, {"3", "Cső"}};
    codes->Kinds = {{"6", "Vezetéktörés"}};
    t.PointCodes.push_back(std::move(codes));
}

// Every point of the map on the point layer.
inline void PointsOnLayerOne(TMapDoc& doc) {
    for (const auto& o : doc.Objects)
        if (dynamic_cast<TMapPoint*>(o.get())) o->Layer = 1;
}

inline std::unique_ptr<TCadIngatlan> Property(const std::string& hrsz, double area) {
    auto p = CadProperty(hrsz, 1, "BELTERULET", "Mintafalva");
    p->Area = area;
    p->Source = FilingNumber;
    return p;
}

inline TCadBejegyzes& Owner(TCadIngatlan& p, const std::string& name, int64_t num, int64_t den) {
    TCadBejegyzes& e = CadOwner(p, name, num, den);
    e.Address = "1234 Mintafalva, Kossuth utca 1.";
    e.MotherName = "Minta Mária";
    return e;
}

// A sample under construction on the rights-of-way template; Done() hands the map over with every
// point on the point layer, unmodified.
struct TSampleBuild : TVezjogMap {
    explicit TSampleBuild(const std::string& name) {
        RightsOfWayTemplate(*this);
        Doc.Name = name;
    }
    std::unique_ptr<TMapDoc> Done() {
        PointsOnLayerOne(Doc);
        Doc.SetModified(false);
        return std::move(Owned);
    }
};

// A 0.4 kV cable under a 2 m wide zone strip across parcels 103 (x 0..15), 101 (15..25) and
// 102 (25..45, with an 8 m² transformer station); the signs number them 103, 101, 102.
inline std::unique_ptr<TMapDoc> Statement() {
    TSampleBuild m("vezjog_kimutatas");
    TMapDoc& doc = m.Doc;
    struct TStrip {
        const char* Hrsz;
        double From, To;
        int32_t Sign;
    };
    for (const TStrip& s : {TStrip{"103", 0, 15, 1}, TStrip{"101", 15, 25, 2}, TStrip{"102", 25, 45, 3}}) {
        m.Parcel(s.Hrsz, X0 + s.From, Y0 - 19, s.To - s.From, 40);
        m.Zone(s.Hrsz, X0 + s.From, Y0, s.To - s.From, 2);
        m.Sign(X0 + (s.From + s.To) / 2, Y0 + 0.5, std::to_string(s.Sign));
    }
    m.Trafo(X0 + 30, Y0, 4, 2);
    m.Route({{X0 - 5, Y0 + 1}, {X0 + 50, Y0 + 1}}, "0.4", "földkábel");
    auto p103 = Property("103", 600);
    Owner(*p103, "Minta Ágota", 1, 2);
    Owner(*p103, "Minta Béla", 1, 2);
    auto p101 = Property("101", 400);
    Owner(*p101, "Példa Csaba", 1, 1);
    auto p102 = Property("102", 800);
    Owner(*p102, "Próba Dóra", 1, 2);
    Owner(*p102, "Próba Elek", 1, 2);
    for (auto* p : {&p103, &p101, &p102}) doc.Cadastre->Add(std::move(*p));
    doc.SetMapData("vezjog.azonosito", LineName);
    return m.Done();
}

// One 4 m wide zone strip (x 0..100) across parcel 104 (x -10..30), the comb-shaped 101 whose
// arms take it at 30..40, 60..70 and 99.9..100 (a 0.4 m² sliver), and 102 from above at 40..60
// and 70..99.9: five pieces in three parcels and one left out. A route of six unnumbered vertices
// runs along the strip; a transformer station with an empty FELIRAT stands in 102's first piece.
inline std::unique_ptr<TMapDoc> Split() {
    TSampleBuild m("vezjog_felosztas");
    TMapDoc& doc = m.Doc;
    auto parcel = [&](const std::string& hrsz, std::initializer_list<TPt> ring) {
        TPtArray at;
        for (TPt p : ring) at.push_back({X0 + p.X, Y0 + p.Y});
        auto e = std::make_unique<TPolyEnt>(okPolygon);
        TIdArray ids;
        for (TPt c : at) ids.push_back(m.B.Point(c.X, c.Y)->Id);
        e->Rings.push_back(ids);
        e->Layer = 20;
        e->Table = "FOLDRESZLETEK";
        TMapObject* p = doc.AddObject(std::move(e));
        TVezjogMapOf::Key(p, hrsz, 1, 3719);
    };
    parcel("104", {{-10, -20}, {30, -20}, {30, 20}, {-10, 20}});
    parcel("101", {{30, -20},
                   {110, -20},
                   {110, 6},
                   {99.9, 6},
                   {99.9, -10},
                   {70, -10},
                   {70, 6},
                   {60, 6},
                   {60, -10},
                   {40, -10},
                   {40, 6},
                   {30, 6}});
    parcel("102", {{40, 20}, {40, -6}, {60, -6}, {60, 10}, {70, 10}, {70, -6}, {99.9, -6}, {99.9, 20}});
    m.Box(22, "VEZETEKJOG", X0, Y0, 100, 4);
    m.Route({{X0 - 5, Y0 + 2},
             {X0 + 20, Y0 + 2},
             {X0 + 45, Y0 + 2},
             {X0 + 65, Y0 + 2},
             {X0 + 85, Y0 + 2},
             {X0 + 105, Y0 + 2}},
            "0.4", "földkábel");
    m.Box(109, "TRAFO", X0 + 50, Y0 + 1, 2, 2)->SetAttrValue("FELIRAT", "");
    return m.Done();
}

} // namespace vezjogsample
