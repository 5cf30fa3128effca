// A drawing read from its file (entities read again on every walk) against the same text read into
// memory: the same errors, the same scan and the same map, on the fixtures and on drawings made here
// (blocks with attributes, old-style polylines, paper space, two entity sections, line ends, byte
// order marks, code pages, and files cut short at many places).
#include "exchange/dxf/DxfTestSupport.h"
#include "exchange/dxf/uDxfImport.h"
#include "exchange/dxf/uDxfMapSink.h"
#include "model/uErrors.h"
#include "model/uFiles.h"
#include "model/uMapDoc.h"
#include "model/uMapFile.h"
#include "support/TestTempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Everything an import gives that a user sees: the scan shown in the dialog, then the map and
// its summary; or the first error met.
struct TRoad {
    std::string Error;
    std::string Scan;
    std::string Map;
    std::string Summary;
};

std::string ScanText(const TDxfImport& imp) {
    std::string s =
        "cp " + std::to_string(imp.Options.CodePage) + " unit " + FormatFloatInv(imp.Options.UnitFactor, 9) +
        " scale " + FormatFloatInv(imp.Options.Scale, 3) + " texts " + std::to_string(imp.TextCount) +
        " median " + FormatFloatInv(imp.MedianTextHeight, 6) + " positioned " +
        std::to_string(imp.PositionedCount) + " count " + std::to_string(imp.Dxf.EntityCount()) + "\n";
    for (const auto& l : imp.LayerInfos) s += "layer " + l->Name + " " + std::to_string(l->Count) + "\n";
    for (const auto& k : imp.KindInfos) s += "kind " + k->Name + " " + std::to_string(k->Count) + "\n";
    for (const auto& b : imp.BlockInfos) {
        s += "block " + b->Block->Name + " " + std::to_string(b->InsertCount) + " " +
             std::to_string(b->ElementCount) + " " + std::to_string(static_cast<int>(b->Mode)) + " " +
             FormatFloatInv(b->InsertScale, 6);
        for (const std::string& t : b->Tags) s += " " + t;
        s += "\n";
    }
    for (const std::string& t : imp.TextSamples) s += "sample " + t + "\n";
    return s;
}

void Finish(TDxfImport& imp, TRoad& road) {
    road.Scan = ScanText(imp);
    TMapDoc doc;
    TDxfImportResult res;
    try {
        ImportDxf(imp, res, doc);
    } catch (const EVelmError& e) {
        road.Error = e.what();
        return;
    }
    road.Map = MapToXmlText(doc, "roads.velm");
    road.Summary = res.Summary + " " + std::to_string(res.Points) + " " + std::to_string(res.Polylines) +
                   " " + std::to_string(res.VertexPoints) + " " + std::to_string(res.Symbols);
}

TRoad InMemory(const std::string& text, const std::string& path) {
    TRoad road;
    TDxfImport imp;
    try {
        ReadDxfFile(imp.Dxf, text);
    } catch (const EVelmError& e) {
        road.Error = e.what();
        return road;
    }
    imp.Dxf.FileName = path;
    imp.ScanDrawing();
    Finish(imp, road);
    return road;
}

TRoad FromFile(const std::string& path) {
    TRoad road;
    TDxfImport imp;
    try {
        imp.ReadFile(path);
    } catch (const EVelmError& e) {
        road.Error = e.what();
        return road;
    }
    EXPECT_TRUE(imp.Dxf.Entities.empty());
    Finish(imp, road);
    return road;
}

TRoad ExpectSameRoads(const std::string& text, const std::string& path) {
    WriteAll(path, text);
    const TRoad a = InMemory(text, path), b = FromFile(path);
    EXPECT_EQ(a.Error, b.Error);
    EXPECT_EQ(a.Scan, b.Scan);
    EXPECT_EQ(a.Summary, b.Summary);
    EXPECT_TRUE(a.Map == b.Map) << "the maps differ";
    return a;
}

// Blocks with attributes, an old-style polyline with its vertices, paper space, a dimension, Windows
// 1250 bytes in names and texts, and a second entity section.
std::string MixedDrawing(const std::string& eol) {
    std::string s = DxfDrawing(
        {DxfBlock("PONT", "0\nATTDEF\n2\nPSZ\n1\n\n10\n0\n20\n0\n0\nCIRCLE\n10\n0\n20\n0\n40\n0.5\n"),
         DxfBlock(
             "KUT",
             "0\nLWPOLYLINE\n90\n4\n70\n1\n10\n-1\n20\n-1\n10\n1\n20\n-1\n10\n1\n20\n1\n10\n-1\n20\n1\n"),
         DxfBlock("*D1", "0\nLINE\n10\n0\n20\n0\n11\n5\n21\n0\n0\nTEXT\n10\n2\n20\n1\n40\n0.8\n1\n5.00\n")},
        {"0\nLINE\n8\nFAL\xC1K\n10\n650000\n20\n240000\n11\n650010\n21\n240005\n",
         "0\nINSERT\n8\nPONTOK\n66\n1\n2\nPONT\n10\n650002\n20\n240002\n",
         "0\nATTRIB\n2\nPSZ\n1\n17\n10\n650002\n20\n240002\n", "0\nSEQEND\n",
         "0\nPOLYLINE\n8\nKERITES\n66\n1\n70\n1\n", "0\nVERTEX\n10\n650000\n20\n240000\n42\n0.5\n",
         "0\nVERTEX\n10\n650003\n20\n240000\n", "0\nVERTEX\n10\n650003\n20\n240003\n", "0\nSEQEND\n",
         "0\nPOLYLINE\n67\n1\n66\n1\n", "0\nVERTEX\n10\n1\n20\n1\n", "0\nSEQEND\n",
         "0\nTEXT\n8\nSZ\xD6VEG\n10\n650001\n20\n240001\n40\n1.5\n1\nR\xE9t \xE1rok\n",
         "0\nMTEXT\n8\nSZ\xD6VEG\n10\n650004\n20\n240004\n40\n2\n1\n\\PT\xFCsk\xE9s\n",
         "0\nINSERT\n8\nJEL\n2\nKUT\n10\n650006\n20\n240006\n41\n2\n", "0\nDIMENSION\n8\nMERET\n2\n*D1\n",
         "0\nHATCH\n8\nFOLT\n10\n650000\n20\n240000\n"},
        "0\nTABLE\n2\nLAYER\n0\nLAYER\n2\nFAL\xC1K\n62\n3\n6\nContinuous\n0\nENDTAB\n");
    s = "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n9\n$DWGCODEPAGE\n3\nANSI_1250\n0\nENDSEC\n" + s;
    // a second entity section before the end
    const std::string second =
        "0\nSECTION\n2\nENTITIES\n0\nPOINT\n8\nPONTOK\n10\n650009\n20\n240009\n0\nENDSEC\n";
    s.insert(s.rfind("0\nEOF"), second);
    if (eol == "\n") return s;
    std::string out;
    for (char c : s) out += c == '\n' ? eol : std::string(1, c);
    return out;
}

} // namespace

TEST(DxfFileRoads, FixturesGiveTheSameMaps) {
    TempDir dir;
    for (const auto& entry : fs::recursive_directory_iterator(DxfFixture(""))) {
        if (entry.path().extension() != ".dxf") continue;
        SCOPED_TRACE(entry.path().string());
        std::string text;
        ASSERT_TRUE(ReadFileBytes(entry.path().string(), text));
        ExpectSameRoads(text, (dir.Path / entry.path().filename()).string());
    }
}

TEST(DxfFileRoads, MadeDrawingsLineEndsAndCodePagesGiveTheSameMaps) {
    TempDir dir;
    const std::string path = (dir.Path / "made.dxf").string();
    const std::string unix = MixedDrawing("\n");
    std::string utf8 = unix;
    utf8.replace(utf8.find("AC1015"), 6, "AC1021");
    utf8.replace(utf8.find("R\xE9t \xE1rok"), 7, "R\xC3\xA9t \xC3\xA1rok");
    for (const std::string& text :
         {unix, MixedDrawing("\r\n"), "\xEF\xBB\xBF" + unix, "\n \r\n" + unix, utf8, DxfDrawing({}, {})}) {
        SCOPED_TRACE(text.substr(0, 60));
        const TRoad r = ExpectSameRoads(text, path);
        EXPECT_EQ(r.Error, "");
        EXPECT_NE(r.Map.find("<Objects"), std::string::npos);
    }
}

TEST(DxfFileRoads, DamagedAndCutFilesFailAlike) {
    TempDir dir;
    const std::string path = (dir.Path / "cut.dxf").string();
    const std::string whole = MixedDrawing("\r\n");
    // every cut through the first pairs, then cuts spread over the whole file
    std::vector<size_t> cuts;
    for (size_t n = 0; n < 80; ++n) cuts.push_back(n);
    for (size_t k = 1; k < 64; ++k) cuts.push_back(whole.size() * k / 64);
    int failed = 0;
    for (const size_t n : cuts) {
        SCOPED_TRACE(n);
        failed += !ExpectSameRoads(whole.substr(0, n), path).Error.empty();
    }
    EXPECT_GT(failed, 100);
    for (const std::string& text :
         {std::string("AutoCAD Binary DXF\r\n\x1a"), std::string(),
          std::string("0\nSECTION\n2\nENTITIES\nxx\nLINE\n"),
          std::string("0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n1\n0\nENDSEC\n0\nEOF\n999"),
          std::string(
              "0\nSECTION\n2\nENTITIES\n0\nPOINT\n10\n1\n20\n2\n0\nENDSEC\n0\nSECTION\n2\nBLOCKS\n")}) {
        SCOPED_TRACE(text);
        ExpectSameRoads(text, path);
    }
}

// A DWG is converted to a temporary DXF that is removed once read: the walks still read it.
TEST(DxfFileRoads, FileRemovedAfterReadingStillImports) {
    TempDir dir;
    const std::string path = (dir.Path / "gone.dxf").string();
    const std::string text = MixedDrawing("\n");
    WriteAll(path, text);
    TDxfImport imp;
    imp.ReadFile(path);
    fs::remove(path);
    TRoad gone;
    Finish(imp, gone);
    const TRoad kept = InMemory(text, path);
    EXPECT_EQ(gone.Error, kept.Error);
    EXPECT_TRUE(gone.Map == kept.Map);
    EXPECT_FALSE(gone.Map.empty());
}

// Like a bad text, a bad file adds nothing to the drawing already read.
TEST(DxfFileRoads, BadFileAddsNothing) {
    TempDir dir;
    const std::string good = (dir.Path / "good.dxf").string(), bad = (dir.Path / "bad.dxf").string();
    const std::string text = MixedDrawing("\n");
    WriteAll(good, text);
    WriteAll(bad, text.substr(0, text.size() - 30));
    TDxfFile f;
    f.LoadFromFile(good);
    const size_t layers = f.Layers.size(), blocks = f.Blocks.size(), entities = WalkedDxfEntities(f).size();
    EXPECT_THROW(f.LoadFromFile(bad), EVelmError);
    EXPECT_EQ(f.Layers.size(), layers);
    EXPECT_EQ(f.Blocks.size(), blocks);
    EXPECT_EQ(f.FindBlock("KUT"), f.Blocks[1].get());
    EXPECT_EQ(f.AcadVer, "AC1015");
    EXPECT_EQ(WalkedDxfEntities(f).size(), entities); // still those of the good file
}

// The dialog stays open while the user may save the drawing again: a file changed since it was
// read is refused, not read in part.
TEST(DxfFileRoads, FileChangedAfterReadingIsRefused) {
    TempDir dir;
    const std::string path = (dir.Path / "changed.dxf").string();
    const std::string text = MixedDrawing("\n");
    WriteAll(path, text);
    TDxfImport imp;
    imp.ReadFile(path);
    WriteAll(path, text.substr(0, text.size() / 2));
    TMapDoc doc;
    TDxfImportResult res;
    try {
        ImportDxf(imp, res, doc);
        ADD_FAILURE() << "the changed file was imported";
    } catch (const EVelmError& e) {
        EXPECT_EQ(e.what(), "A fájl a beolvasása óta megváltozott: " + path + "; nyissa meg újra.");
    }
}
