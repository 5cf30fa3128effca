// Figures for the rights-of-way statement: a 20 km overhead route (a pole every 50 m) across 2,000
// parcels of 10 m x 40 m, one safety-zone piece per parcel, a land register of 2,000 properties
// with an owner and two subparcels each; the computation, then the ODS statement from the factory
// template and the owners list of every property.
#include "bench/BenchMapParts.h"
#include "bench/BenchTiming.h"
#include "model/uCadastre.h"
#include "model/uMapDoc.h"
#include "model/uTemplate.h"
#include "rightsofway/uVezjogOutput.h"
#include "rightsofway/uVezjogOwners.h"
#include "rightsofway/uVezjogReport.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <tuple>

namespace {

int Parcels = 2000; // a third argument gives another count

struct TRouteMap : TBenchMapParts {
    TRouteMap() {
        Table("FOLDRESZLETEK", {"HRSZ", "TELEPULES_ID", "FEKVES"});
        Table("VEZETEKJOG", {"HRSZ", "TELEPULES_ID", "FEKVES", "JOGI_TERULET"});
        for (int i = 0; i < Parcels; ++i) {
            const std::string hrsz = std::to_string(100 + i);
            for (auto [layer, table, y, h] :
                 {std::tuple{20, "FOLDRESZLETEK", 0.0, 40.0}, std::tuple{22, "VEZETEKJOG", 15.0, 10.0}}) {
                TPolyEnt* p = Rect(i * 10.0, y, 10, h, layer, table);
                p->SetAttrValue("HRSZ", hrsz);
                p->SetAttrValue("TELEPULES_ID", "1");
                p->SetAttrValue("FEKVES", "3720");
            }
            auto prop = std::make_unique<TCadIngatlan>();
            prop->Hrsz = hrsz;
            prop->SettlementId = 1;
            prop->Location = "KULTERULET";
            prop->Settlement = "Eger";
            prop->Area = 400;
            prop->Ak = 3.2;
            for (const char* mark : {"a", "b"}) {
                TCadAlreszlet& s = prop->Subparcels.emplace_back();
                s.Mark = mark;
                s.LandUse = "szántó";
                s.Area = 200;
                s.Ak = 1.6;
                s.Classes.push_back({"3", 200, 1.6, ""});
            }
            TCadBejegyzes& e = prop->Entries.emplace_back();
            e.Part = 2;
            e.HolderType = "TERMESZETES_SZEMELY";
            e.Name = "Tulajdonos " + hrsz;
            e.Address = "3300 Eger, Fő utca " + std::to_string(i + 1) + ".";
            e.ShareNum = 1;
            e.ShareDen = 1;
            Doc.Cadastre->Add(std::move(prop));
        }
        auto route = std::make_unique<TPolyEnt>(okPolyline);
        TIdArray ring;
        for (int k = 0; k <= Parcels * 10 / 50; ++k) ring.push_back(Point(k * 50.0 + 0.5, 20));
        route->Rings.push_back(ring);
        route->Layer = 108;
        route->SetAttrValue("TIPUS", "22 kV");
        route->SetAttrValue("OBJ_FELS", "légvezeték");
        Doc.AddObject(std::move(route));
    }
};

} // namespace

int main(int argc, char** argv) {
    if (argc > 3) Parcels = std::max(1, std::atoi(argv[3]));
    TRouteMap m;
    TVezjogReport report;
    const double computeMs = TimeMs(1, [&] { ComputeRightOfWay(report, m.Doc); });
    int poles = 0;
    for (const TVjParcel& p : report.Parcels) poles += p.Poles;
    std::printf(
        "map: %zu objects, %d land-register properties; report: %zu parcels, %d poles, %zu warnings\n",
        m.Doc.Objects.size(), m.Doc.Cadastre->Count(), report.Parcels.size(), poles, report.Warnings.size());
    // The factory templates beside the program (resources/ is copied there by the build).
    const std::string tmpl = StatementTemplatePath(true);
    // Given paths keep the written files for the outside office check.
    const std::string out = argc > 1 ? argv[1] : (BenchFolder() / "kimutatas.ods").string();
    std::vector<std::string> missing;
    const double odsMs = TimeMs(1, [&] {
        missing.clear();
        BuildAreaStatement(m.Doc, report, tmpl, out, {}, missing);
    });
    std::printf("computation: %.1f ms\nstatement (ODS): %.1f ms (%.2f x the computation), %ju bytes\n",
                computeMs, odsMs, odsMs / computeMs, std::uintmax_t(std::filesystem::file_size(out)));
    const std::string owners = argc > 2 ? argv[2] : (BenchFolder() / "tulajdonoslista.ods").string();
    const double ownersMs = TimeMs(1, [&] {
        missing.clear();
        WriteOwnersOds(BuildOwnerRows(ListCadastreProperties(m.Doc)), OwnersTemplatePath(true), owners,
                       {"alcim=Eger"}, missing);
    });
    std::printf("owners list (ODS): %.1f ms\n", ownersMs);
    return 0;
}
