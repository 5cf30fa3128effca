// The TIN exchange files on a 1,000,000-node mesh (a 1000 x 1000 grid, about 2,000,000 triangles):
// writing and reading 2DM and LandXML (decoding included), in MB/s and nodes/s; and the mesh builder
// merging the 1,000,000 nodes into a map that already holds 500,000 of them as height points.
//
//   bench_tin_exchange
#include "bench/BenchTiming.h"
#include "model/uMapDoc.h"
#include "surface/uTin2dm.h"
#include "surface/uTinImport.h"
#include "surface/uTinLandXml.h"

#include <cmath>
#include <cstdio>
#include <memory>

namespace {

constexpr int Side = 1000;
constexpr double X0 = 650000, Y0 = 240000, Step = 1.5;

// Depends on the grid indices alone, so a node gets the same height wherever it is made again.
// Values stay between 92 and 108.
double Height(int i, int j) {
    return 100 + 5 * std::sin(i * 0.01) + 3 * std::cos(j * 0.013);
}

int32_t AddPoint(TMapDoc& doc, double x, double y, double z) {
    auto p = std::make_unique<TMapPoint>();
    p->X = x;
    p->Y = y;
    p->Z = z;
    p->HasZ = true;
    p->Layer = 1;
    return doc.AddObject(std::move(p))->Id;
}

// Gives positions in a row-by-row grid, not object ids. Each cell is split along its a–d diagonal:
// with side 3, i = 0, j = 1 the corners are 1, 2, 4, 5 and the triples 1 2 5 and 1 5 4. With rows
// going up in Y both turn counter-clockwise. Side 1000 gives 999 × 999 × 2 = 1,996,002 triangles.
TIdArray GridTriples(int side) {
    TIdArray t;
    t.reserve(static_cast<size_t>(side - 1) * (side - 1) * 6);
    for (int i = 0; i + 1 < side; ++i)
        for (int j = 0; j + 1 < side; ++j) {
            const int32_t a = i * side + j, b = a + 1, c = a + side, d = c + 1;
            t.insert(t.end(), {a, b, d, a, d, c});
        }
    return t;
}

// A megabyte is 10^6 bytes here: 50,000,000 bytes in 500 ms print as 100 MB/s. The time must be
// above zero.
void Report(const char* what, double ms, size_t bytes, size_t nodes) {
    std::printf("%-28s %8.1f ms  %7.1f MB/s  %10.0f nodes/s\n", what, ms, bytes / 1e6 / (ms / 1000),
                nodes / (ms / 1000));
}

} // namespace

int main() {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const size_t nodes = static_cast<size_t>(Side) * Side;
    const TIdArray grid = GridTriples(Side);

    TMapDoc doc;
    // Maps a grid position to the id of its point, using the same row-by-row order as GridTriples.
    TIdArray ids(nodes);
    for (int i = 0; i < Side; ++i)
        for (int j = 0; j < Side; ++j)
            ids[static_cast<size_t>(i) * Side + j] =
                AddPoint(doc, X0 + j * Step, Y0 + i * Step, Height(i, j));
    auto tinObj = std::make_unique<TTinEnt>();
    tinObj->Tris.reserve(grid.size());
    // The TIN refers to its corners by object id, so each grid position is translated through ids.
    for (int32_t k : grid) tinObj->Tris.push_back(ids[static_cast<size_t>(k)]);
    tinObj->Name = "Terep";
    const TTinEnt* tin = static_cast<TTinEnt*>(doc.AddObject(std::move(tinObj)));
    std::printf("mesh: %zu nodes, %d triangles\n", nodes, tin->TriangleCount());

    // The written texts are kept in memory, because the reading rounds below take them as input;
    // writing must come first.
    std::string mesh2dm, landXml;
    T2dmExportResult r2;
    TTinLandXmlResult rl;
    const double write2dm = TimeMs({nullptr, [&] { Write2dm(doc, *tin, mesh2dm, r2); }});
    Report("write 2DM", write2dm, mesh2dm.size(), nodes);
    const double writeXml = TimeMs({nullptr, [&] { WriteLandXml(doc, *tin, "1.0", landXml, rl); }});
    Report("write LandXML", writeXml, landXml.size(), nodes);

    for (const bool xml : {false, true}) {
        const std::string& file = xml ? landXml : mesh2dm;
        std::unique_ptr<TMapDoc> target;
        T2dmImportResult r;
        bool ok = false;
        // A new empty map is made in the step before the measured one, so nodes from the other
        // format cannot be merged with.
        const double ms = TimeMs({[&] { target = std::make_unique<TMapDoc>(); },
                                  [&] {
                                      const std::string text = DecodeImportText(file);
                                      ok = xml ? ReadLandXml(*target, text, 2, 1, "", r)
                                               : Read2dm(*target, text, 2, 1, "", r);
                                  }});
        if (!ok) std::printf("read failed: %s\n", r.ErrorText.c_str());
        Report(xml ? "read LandXML (empty map)" : "read 2DM (empty map)", ms, file.size(), nodes);
    }

    // Every other row of the grid is on the map already: half the nodes merge, half are new.
    TMapDoc half;
    // Even rows only: 500 × 1000 = 500,000 points. Their coordinates come from the same
    // expressions as the mesh nodes below, so matching nodes agree exactly.
    for (int i = 0; i < Side; i += 2)
        for (int j = 0; j < Side; ++j) AddPoint(half, X0 + j * Step, Y0 + i * Step, Height(i, j));
    TTinMeshNodes meshNodes(nodes);
    for (int i = 0; i < Side; ++i)
        for (int j = 0; j < Side; ++j)
            meshNodes[static_cast<size_t>(i) * Side + j] = {X0 + j * Step, Y0 + i * Step, Height(i, j),
                                                            nullptr};
    int32_t created = 0, existing = 0;
    // The map half is filled once and not put back, so a split of 500,000 new and 500,000 existing
    // nodes can be expected only of a first run on it.
    const double builderMs =
        TimeMs({nullptr, [&] {
                    TTinMeshBuilder b(half, 1);
                    b.AddTin(meshNodes, grid, static_cast<int32_t>(grid.size() / 3), nullptr, 2, "Terep");
                    // The counts are copied out because the builder ends with the lambda.
                    created = b.NewCount();
                    existing = b.ExistingCount();
                }});
    std::printf(
        "mesh builder, 1000000 nodes into 500000 points: %.1f ms, %.0f nodes/s (%d new, %d existing)\n",
        builderMs, nodes / (builderMs / 1000), created, existing);
    return 0;
}
