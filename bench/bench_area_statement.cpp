// Figures for the area statement on a synthetic map of 50,000 parcels, each with two subparcels
// and three quality classes (300,000 polygons on a shared 10 m point grid): 500 parcels in the
// middle change their legal area after the baseline, and the statement of the changed parcels
// (model and its three tables) is built for both sides.
#include "bench/BenchMapParts.h"
#include "bench/BenchTiming.h"
#include "model/uAppPaths.h"
#include "model/uMapDoc.h"
#include "model/uTemplate.h"
#include "reports/uAreaReport.h"
#include "reports/uAreaTables.h"

#include <cstdio>
#include <memory>
#include <tuple>

namespace {

constexpr int Cols = 250, Rows = 200; // parcels of 20 m x 20 m

struct TGridMap : TBenchMapParts {
    std::vector<int32_t> PointIds; // (2 * Cols + 1) x (2 * Rows + 1) points, 10 m apart
    std::vector<TMapObject*> Parcels;

    int32_t Pt(int i, int j) const { return PointIds[size_t(j) * (2 * Cols + 1) + size_t(i)]; }

    TPolyEnt* Rect(int i0, int j0, int i1, int j1, int32_t layer, const char* table) {
        TIdArray ring;
        for (int i = i0; i < i1; ++i) ring.push_back(Pt(i, j0));
        for (int j = j0; j < j1; ++j) ring.push_back(Pt(i1, j));
        for (int i = i1; i > i0; --i) ring.push_back(Pt(i, j1));
        for (int j = j1; j > j0; --j) ring.push_back(Pt(i0, j));
        return Polygon(std::move(ring), layer, table);
    }

    TGridMap() {
        Doc.NewFromTemplate(nullptr);
        Table("FOLDRESZLETEK", {"GEOBJ_ID", "HRSZ", "FEKVES", "JOGI_TERULET"});
        Table("ALRESZLETEK", {"GEOBJ_ID", "ALATORES", "MUVEL_AG", "JOGI_TERULET"});
        Table("TERMOFOLD_MINOSEGI_OSZTALYOK", {"GEOBJ_ID", "MIN_OSZT", "MUVEL_AG", "JOGI_TERULET"});
        Layer(10, "FOLDRESZLETEK", lgPolygon);
        Layer(11, "ALRESZLETEK", lgPolygon);
        Layer(12, "TERMOFOLD_MINOSEGI_OSZTALYOK", lgPolygon);
        for (int j = 0; j <= 2 * Rows; ++j)
            for (int i = 0; i <= 2 * Cols; ++i) PointIds.push_back(Point(i * 10.0, j * 10.0));
        int n = 0;
        for (int r = 0; r < Rows; ++r)
            for (int c = 0; c < Cols; ++c) {
                const int i = 2 * c, j = 2 * r;
                TPolyEnt* p = Rect(i, j, i + 2, j + 2, 10, "FOLDRESZLETEK");
                p->SetAttrValue("HRSZ", std::to_string(++n));
                p->SetAttrValue("GEOBJ_ID", "G" + std::to_string(n));
                p->SetAttrValue("FEKVES", "3719");
                Parcels.push_back(p);
                Rect(i, j, i + 1, j + 2, 11, "ALRESZLETEK")->SetAttrValue("ALATORES", "a");
                Rect(i + 1, j, i + 2, j + 2, 11, "ALRESZLETEK")->SetAttrValue("ALATORES", "b");
                for (auto [q, i0, j0, i1, j1] :
                     {std::tuple{"3", i, j, i + 1, j + 1}, std::tuple{"4", i, j + 1, i + 1, j + 2},
                      std::tuple{"2", i + 1, j, i + 2, j + 2}}) {
                    TPolyEnt* cls = Rect(i0, j0, i1, j1, 12, "TERMOFOLD_MINOSEGI_OSZTALYOK");
                    cls->SetAttrValue("MIN_OSZT", q);
                    cls->SetAttrValue("MUVEL_AG", "4561");
                }
            }
        for (const auto& o : Doc.Objects)
            if (o->Layer == 11) o->SetAttrValue("MUVEL_AG", "4561");
    }
};

} // namespace

int main() {
    // A district table of its own, so that every class's AK is computed as with real data.
    std::filesystem::create_directories(BenchFolder() / "data" / "Aranykorona");
    std::ofstream(BenchFolder() / "data" / "Aranykorona" / "007.akt") << "Sz 40 36 31 26 22 18 13 9\n";
    SetProgramFolder(BenchFolder().string());
    TGridMap m;
    m.Doc.RecordBaseline();
    // 500 parcels of a block in the middle: 20 columns by 25 rows.
    int changed = 0;
    for (int r = 90; r < 115; ++r)
        for (int c = 115; c < 135; ++c) {
            m.Parcels[size_t(r) * Cols + size_t(c)]->SetAttrValue("JOGI_TERULET", "401");
            ++changed;
        }
    std::printf("map: %zu parcels, %zu objects; %d parcels changed\n", m.Parcels.size(), m.Doc.Objects.size(),
                changed);
    TAreaReport report;
    report.Scope = 2;
    report.District = 7;
    size_t rows = 0;
    const double ms = BestOfRoundsMs(3,
                                     {{},
                                      [&] {
                                          BuildAreaReport(report, m.Doc);
                                          rows = BuildAreaTable(report)->Rows.size() +
                                                 BuildBuiltTable(report)->Rows.size() +
                                                 BuildRightsTable(report)->Rows.size();
                                      }},
                                     {});
    double ak = 0;
    for (const TAreaParcel& p : report.After) ak += p.AkTotal;
    std::printf(
        "area statement, %zu parcels before and %zu after, %zu table rows, %zu warnings, AK after %.2f: "
        "%.1f ms\n",
        report.Before.size(), report.After.size(), rows, report.Warnings.size(), ak, ms);
    return 0;
}
