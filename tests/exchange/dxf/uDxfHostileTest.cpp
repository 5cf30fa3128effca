// Drawings made to exhaust the importer: block trees that multiply and arcs that densify without end.
#include "exchange/dxf/DxfTestSupport.h"
#include "exchange/dxf/uDxfImport.h"
#include "exchange/dxf/uDxfMapSink.h"
#include "model/uErrors.h"
#include "model/uMapDoc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// Sets a limit for one test and puts it back however the test ends.
struct TLimit {
    int64_t& Ref;
    int64_t Saved;
    TLimit(int64_t& ref, int64_t value) : Ref(ref), Saved(ref) { Ref = value; }
    ~TLimit() { Ref = Saved; }
};

// Block Ln holds ten inserts of L(n-1); L0 ten points: one insert of L5 stands for a million points.
std::string NestedBlocks() {
    std::vector<std::string> blocks;
    std::string points;
    for (int i = 0; i < 10; ++i) points += "0\nPOINT\n8\nA\n10\n" + std::to_string(i) + "\n20\n0\n";
    blocks.push_back(DxfBlock("L0", points));
    for (int level = 1; level <= 5; ++level) {
        std::string body;
        for (int i = 0; i < 10; ++i)
            body += "0\nINSERT\n8\nA\n2\nL" + std::to_string(level - 1) + "\n10\n" + std::to_string(i * 10) +
                    "\n20\n0\n";
        blocks.push_back(DxfBlock("L" + std::to_string(level), body));
    }
    std::vector<std::string> inserts;
    for (int i = 0; i < 20; ++i)
        inserts.push_back("0\nINSERT\n8\nA\n2\nL5\n10\n0\n20\n" + std::to_string(i) + "\n");
    return DxfDrawing(blocks, inserts);
}
} // namespace

TEST(DxfHostile, BlockTreesHaveOneBudgetForTheWholeDrawing) {
    const TLimit limit(DxfWalkCellLimit(), 50000);
    const std::string text = NestedBlocks();
    ASSERT_LT(text.size(), 20000u);
    TDxfImport imp;
    ReadDxfFile(imp.Dxf, text);
    imp.ScanDrawing();
    imp.Options.UnitFactor = 1;
    TMapDoc doc;
    TDxfImportResult res;
    try {
        ImportDxf(imp, res, doc);
        FAIL() << "imported " << doc.Objects.size() << " objects";
    } catch (const EVelmError& e) {
        EXPECT_NE(std::string(e.what()).find("50000"), std::string::npos) << e.what();
    }
}

TEST(DxfHostile, ArcPointsHaveABudgetAndTheSimplifiedArcsAreReported) {
    const TLimit limit(DxfArcPointLimit(), 20000);
    // Semicircles of 50 km radius densify to 1,024 chords each at two millimetres.
    std::string poly = "0\nLWPOLYLINE\n8\nA\n70\n0\n";
    const int segments = 40;
    for (int i = 0; i <= segments; ++i) poly += "10\n" + std::to_string(i * 100000) + "\n20\n0\n42\n1\n";
    TDxfImport imp;
    ReadDxfFile(imp.Dxf, DxfDrawing({}, {poly}));
    imp.ScanDrawing();
    imp.Options.UnitFactor = 1;
    imp.Options.BulgeArcs = false;
    imp.Options.ArcDeviation = 0.002;
    TMapDoc doc;
    TDxfImportResult res;
    ImportDxf(imp, res, doc);
    // 19 arcs fit the budget; the other 21 keep their middle points.
    EXPECT_NE(
        res.Summary.find("21 ív durvább húrokkal közelítve (egy rajz ívei legfeljebb 20000 pontot adhatnak)"),
        std::string::npos)
        << res.Summary;
    EXPECT_EQ(res.Polylines, 1);
    EXPECT_LE(doc.Objects.size(), size_t(20000 + 21 + segments + 2 + 10));
}

TEST(DxfHostile, FuzzFindingsEndCleanly) {
    // Inputs the fuzzer found slow: block trees of self-inserting blocks with attributes.
    const TLimit limit(DxfWalkCellLimit(), 20000);
    for (const char* name : {"fuzz/nested_inserts_slow.dxf", "fuzz/nested_inserts_timeout.dxf"}) {
        TDxfImport imp;
        imp.ReadFile(DxfFixture(name));
        imp.ScanDrawing();
        imp.Options.UnitFactor = 1;
        TMapDoc doc;
        TDxfImportResult res;
        try {
            ImportDxf(imp, res, doc);
            EXPECT_LE(doc.Objects.size(), 4u * 20000) << name;
        } catch (const EVelmError& e) {
            EXPECT_NE(std::string(e.what()).find("20000"), std::string::npos) << e.what();
        }
    }
}
