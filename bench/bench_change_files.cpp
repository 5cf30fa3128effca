// Figures of the E-ING change files: a synthetic working map of about 50,000 objects (ten
// deliveries of 2,500 points, 2,401 subparcels and one parcel each, side by side), one subparcel in
// fifty modified, distributed over its ten sources; and the schema check of a 20 MB export against
// the synthetic test schema, by our validator and by xmllint on the same file.
#include "bench/BenchTiming.h"
#include "checks/uCheckEngine.h"
#include "checks/uEingValidate.h"
#include "checks/uXsdCheck.h"
#include "eing/uGmlDistribute.h"
#include "exchange/gml/uGmlExport.h"
#include "exchange/gml/uGmlImport.h"
#include "model/uMapDoc.h"
#include "model/uTemplate.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// Ten small documents are built and exported as GML by WriteSource, then imported one after
// another into a single working map whose baseline is recorded before some subparcels are edited.
// That map feeds two measurements: distributing the edits back over the ten source files, and
// validating an export of part of the map. The order is binding, because the edits count as
// changes only against the baseline, and the distributor needs the source paths that WriteSource
// returned. The path below is derived from __FILE__, so templates and schemas are found in the
// source tree the program was compiled from.
const fs::path Repo = fs::path(__FILE__).parent_path().parent_path();
constexpr int32_t Grid = 50; // points per side of one delivery
constexpr double Step = 10;

// The document owns the point; the returned pointer is only borrowed, and WriteSource reads just
// its Id to build rings from.
TMapPoint* Pt(TMapDoc& doc, double x, double y, const std::string& geobj) {
    auto p = std::make_unique<TMapPoint>();
    p->X = x;
    p->Y = y;
    p->Layer = 6;
    p->No = geobj;
    p->SetAttrValue("GEOBJ_ID", geobj);
    return static_cast<TMapPoint*>(doc.AddObject(std::move(p)));
}

// Delivery k: a grid of parcels; its change area is one large parcel over the western half.
std::string WriteSource(const TTemplate& t, int32_t k) {
    TMapDoc doc;
    doc.NewFromTemplate(&t);
    // Deliveries start 500 m apart, but 50 points at 10 m span only 490 m, so neighbours never
    // share a point: delivery 0 ends at x = 650490 and delivery 1 starts at 650500.
    const double x0 = 650000 + k * Grid * Step, y0 = 200000;
    // Ids are stored column by column, so the point at column i and row j is ids[i * Grid + j].
    // The rings below depend on this order. The factor of 100000 in the number exceeds the 2,500
    // points of a delivery, which keeps numbers distinct across deliveries: k = 3, i = 2, j = 4
    // gives 300105.
    std::vector<int32_t> ids;
    for (int32_t i = 0; i < Grid; ++i)
        for (int32_t j = 0; j < Grid; ++j)
            ids.push_back(
                Pt(doc, x0 + i * Step, y0 + j * Step, std::to_string(k * 100000 + i * Grid + j + 1))->Id);
    // The loops stop one short of the grid's edge because each cell also uses column i + 1 and row
    // j + 1; this gives 49 x 49 = 2,401 cells.
    for (int32_t i = 0; i + 1 < Grid; ++i)
        for (int32_t j = 0; j + 1 < Grid; ++j) {
            auto e = std::make_unique<TPolyEnt>(okPolygon);
            const auto at = [&](int32_t a, int32_t b) { return ids[size_t(a * Grid + b)]; };
            e->Rings.push_back({at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i + 1, j)});
            e->Layer = 21; // subparcels: the change area's parcel lies over them
            e->SetAttrValue("GEOBJ_ID", "A" + std::to_string(k * 100000 + i * Grid + j));
            doc.AddObject(std::move(e));
        }
    auto area = std::make_unique<TPolyEnt>(okPolygon);
    // With half = 25 the corners are ids[0], ids[49], ids[1299] and ids[1250], which is a
    // rectangle 250 m wide and 490 m high. It reuses grid points instead of adding its own.
    const int32_t half = Grid / 2;
    area->Rings.push_back(
        {ids[0], ids[size_t(Grid - 1)], ids[size_t(half * Grid + Grid - 1)], ids[size_t(half * Grid)]});
    area->Layer = 20;
    area->SetAttrValue("GEOBJ_ID", "P" + std::to_string(k));
    area->SetAttrValue("HRSZ", std::to_string(k + 1));
    doc.AddObject(std::move(area));
    // The list names the parcel that forms the change area, by the same GEOBJ_ID as was set on it
    // above, and has to be in place before the export.
    doc.Meta.SetValue("gmlGeobjIds", "P" + std::to_string(k));
    const std::string path = (BenchFolder() / ("forras_" + std::to_string(k) + ".gml")).string();
    ExportEingGml(doc, path, false, "");
    return path;
}

} // namespace

int main() {
    CheckKindHandlers[ckEingData] = RunEingDataRule;
    // Declared before the working map, so the template is destroyed after it.
    TTemplate t;
    t.LoadFromFile((Repo / "resources" / "sablonok" / "eing_28.velms").string());
    std::vector<std::string> sources;
    TMapDoc work;
    work.NewFromTemplate(&t);
    for (int32_t k = 0; k < 10; ++k) {
        sources.push_back(WriteSource(t, k));
        TGmlImportResult r;
        // The last argument is false for the first delivery and true for the nine that follow.
        ImportEingGml(r, work, sources.back(), k > 0);
    }
    std::string ids;
    // The working map covers all ten change areas, so its list is rebuilt as P0 to P9 after the
    // imports.
    for (int32_t k = 0; k < 10; ++k) ids += "P" + std::to_string(k) + ",";
    work.Meta.SetValue("gmlGeobjIds", ids);
    // Must follow the imports and precede the edits below; recorded later, it would already
    // contain the modified attributes.
    work.RecordBaseline();
    int32_t n = 0;
    // The counter advances only for objects on layer 21, since the layer test comes first, so n /
    // 50 is the number of edited subparcels. With all 24,010 subparcels on that layer, 480 are
    // modified.
    for (const auto& o : work.Objects)
        if (o->Layer == 21 && ++n % 50 == 0) o->SetAttrValue("ALATORES", "b");
    std::printf("working map: %zu objects, %d modified subparcels\n", work.Objects.size(), n / 50);

    const fs::path out = BenchFolder() / "ki";
    fs::create_directories(out);
    int32_t written = 0;
    const double distMs = TimeMs(1, [&] {
        // One distributor serves all ten sources, and its construction is part of the measured
        // time.
        TGmlDistributor dist(work, false);
        written = 0;
        for (const std::string& s : sources) {
            TDistFileResult r;
            DistributeToFile(dist, r, s, ChangeFileName(s, out.string()));
            // An empty OutFile means that no change file is counted for that source.
            written += r.OutFile.empty() ? 0 : 1;
        }
    });
    std::printf("distribution over 10 sources: %.0f ms (%d change files)\n", distMs, written);

    const fs::path folder = BenchFolder() / "xsd";
    fs::create_directories(folder);
    // copy_file without options throws if the target exists, so neither schema may already be in
    // this folder.
    fs::copy_file(Repo / "tests" / "fixtures" / "checks" / "eing_28.xsd", folder / "eing_28.xsd");
    fs::copy_file(Repo / "tests" / "fixtures" / "checks" / "gml.xsd", folder / "gml.xsd");
    // Four of the ten deliveries make an export of about 20 MB.
    for (const auto& o : work.Objects) {
        TPt p;
        // The anchor is read only if ObjectAnchor succeeds; otherwise the object is deselected.
        // The limit is 651995, halfway between the last column of delivery 3 at 651990 and the
        // first of delivery 4 at 652000, so rounding cannot move a point across it.
        o->Selected = work.ObjectAnchor(o.get(), p) && p.X < 650000 + 4 * Grid * Step - Step / 2;
    }
    const fs::path gml = BenchFolder() / "munka.gml";
    ExportEingGml(work, gml.string(), true, "");
    std::string error;
    // The schema is loaded outside the timing, so the validator's figure covers validation alone,
    // while the xmllint figure also includes starting the process and reading the schema.
    const TXsdSchema* schema = GetCachedXsdSchema((folder / "eing_28.xsd").string(), error);
    if (!schema) {
        std::printf("schema: %s\n", error.c_str());
        return 1;
    }
    size_t findings = 0;
    const double oursMs = TimeMs(1, [&] {
        TXsdIssueList issues;
        ValidateGmlFile(*schema, gml.string(), issues);
        findings = issues.size();
    });
    const std::string cmd = "xmllint --noout --schema '" + (folder / "eing_28.xsd").string() + "' '" +
                            gml.string() + "' >/dev/null 2>&1";
    int status = 0;
    const double lintMs = TimeMs(1, [&] { status = std::system(cmd.c_str()); });
    std::printf("schema check of %.1f MB: ValidateGmlFile %.0f ms (%zu findings), xmllint %.0f ms (exit %d), "
                "ratio %.2f\n",
                double(fs::file_size(gml)) / 1e6, oursMs, findings, lintMs, status, oursMs / lintMs);
    return 0;
}
