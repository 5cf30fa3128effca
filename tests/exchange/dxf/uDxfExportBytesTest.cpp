// The bytes the DXF writer gives for the sample maps and a 20,000-object E-ING map, pinned by their
// digests, through the file road and the in-memory road alike; and what a failed file write leaves.
#include "exchange/dxf/uDxfExport.h"

#include "../../../bench/SyntheticDoc.h"
#include "model/uErrors.h"
#include "model/uFiles.h"
#include "model/uMapDoc.h"
#include "support/FailingSaves.h"
#include "support/TestTempDir.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

std::string Sha256(std::string_view bytes) {
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    EVP_Digest(bytes.data(), bytes.size(), md, &len, EVP_sha256(), nullptr);
    std::string hex;
    static const char digits[] = "0123456789abcdef";
    for (unsigned int i = 0; i < len; ++i) {
        hex += digits[md[i] >> 4];
        hex += digits[md[i] & 15];
    }
    return hex;
}

const std::string Examples = std::string(VELM_TEST_FIXTURES_DIR) + "/../../examples/";

std::unique_ptr<TMapDoc> LoadSample(const char* name) {
    auto doc = std::make_unique<TMapDoc>();
    doc->LoadMapXml(Examples + name);
    return doc;
}

// The synthetic E-ING map of the benches, with heights on half of a third of its detail points.
std::unique_ptr<TMapDoc> EingMap(int32_t objects) {
    TSyntheticDoc s = MakeSyntheticEingDoc(objects, Examples + "eing_minta.velm");
    for (int32_t k = 0; k < static_cast<int32_t>(s.DetailIds.size()); k += 3) {
        TMapPoint* p = s.Doc->FindPointById(s.DetailIds[static_cast<size_t>(k)]);
        p->No = std::to_string(k + 1);
        p->HasZ = k % 2 == 0;
        p->Z = 100 + k * 0.01;
    }
    return std::move(s.Doc);
}

// Label places as a window would hand them: every other polygon's at its first vertex.
TDxfLabelPlaces SomeLabelPlaces(TMapDoc& doc) {
    TDxfLabelPlaces places;
    int32_t n = 0;
    for (const auto& obj : doc.Objects) {
        auto* poly = dynamic_cast<TPolyEnt*>(obj.get());
        if (!poly || !poly->IsPolygon() || poly->Rings.empty() || poly->Rings[0].empty() || n++ % 2) continue;
        const TMapPoint* p = doc.FindPointById(poly->Rings[0][0]);
        if (p) places[obj.get()] = TDxfLabelPlace{p->X + 1, p->Y + 2, 15, n % 4 == 1};
    }
    return places;
}

struct TPinCase {
    const char* Name;
    std::unique_ptr<TMapDoc> (*Make)();
    bool Measured; // a text-measuring callback and label places
    const char* Digest;
};

std::string Written(const std::filesystem::path& file) {
    std::string bytes;
    EXPECT_TRUE(ReadFileBytes(file.string(), bytes));
    return bytes;
}

} // namespace

TEST(DxfExportBytes, SamplesAndALargeMapKeepTheirBytes) {
    const TPinCase cases[] = {
        {"minta", [] { return LoadSample("minta.velm"); }, false,
         "5f44ed025814585c3f2d4a5ca129940f6458a1a7a1ad5e7e153c022e781ce112"},
        {"minta, measured", [] { return LoadSample("minta.velm"); }, true,
         "d0a63e5fe9419398926dbe8b6d6499cd184a5558b340dcf4f8f69f9ea0973541"},
        {"eing_minta", [] { return LoadSample("eing_minta.velm"); }, true,
         "eadb586db51f15c7b09d22e2afa47ccc916d416dca8b4c4c90b214789b453a07"},
        {"20,000 objects", [] { return EingMap(20000); }, true,
         "c47a960bd6a54aa776c2a6e5c36f27d9e165304225829cd3dcc79e7ec374a0c1"},
    };
    TempDir dir;
    for (const TPinCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::unique_ptr<TMapDoc> doc = c.Make();
        TDxfExportOptions o;
        ClearDxfExportOptions(o);
        TDxfLabelPlaces places;
        if (c.Measured) {
            o.MeasureText = [](const std::string& text, const TTextStyle&, double h) {
                return 0.6 * h * static_cast<double>(text.size());
            };
            places = SomeLabelPlaces(*doc);
            o.LabelPlaces = &places;
        }
        std::string text;
        TDxfExportResult inMemory, toFile;
        ExportMapDxfString(text, doc.get(), o, inMemory);
        const auto file = dir.Path / "ki.dxf";
        ExportMapDxf(toFile, doc.get(), file.string(), o);
        EXPECT_EQ(Sha256(text), c.Digest);
        EXPECT_TRUE(Written(file) == text);
        EXPECT_EQ(toFile.PointCount, inMemory.PointCount);
        EXPECT_EQ(toFile.BlockCount, inMemory.BlockCount);
    }
}

namespace {

std::vector<std::string> FolderNames(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

TEST(DxfExportBytes, TheTargetChangesOnlyWhenTheWholeDrawingIsWritten) {
    std::unique_ptr<TMapDoc> doc = EingMap(20000);
    TempDir dir;
    const auto target = dir.Path / "ki.dxf";
    std::string error;
    ASSERT_TRUE(WriteFileAtomic(target.string(), "régi", error));

    // While the run writes, the old drawing stays in place beside the temporary that is filled.
    TDxfExportOptions o;
    ClearDxfExportOptions(o);
    std::string seen;
    size_t folderFiles = 0;
    o.MeasureText = [&](const std::string& text, const TTextStyle&, double h) {
        if (seen.empty()) {
            seen = Written(target);
            folderFiles = FolderNames(dir.Path).size();
        }
        return 0.6 * h * static_cast<double>(text.size());
    };
    TDxfExportResult r;
    ExportMapDxf(r, doc.get(), target.string(), o);
    EXPECT_EQ(seen, "régi");
    EXPECT_EQ(folderFiles, 2u);
    std::string text;
    ExportMapDxfString(text, doc.get(), o, r);
    EXPECT_TRUE(Written(target) == text);
    EXPECT_EQ(FolderNames(dir.Path), std::vector<std::string>{"ki.dxf"});

    // A disk that fills up on the way: the error names the file and the full disk, the old drawing stays,
    // nothing is left.
    ASSERT_TRUE(WriteFileAtomic(target.string(), "régi", error));
    {
        const DiskOfSize disk(dir.Path, text.size() / 3);
        try {
            ExportMapDxf(r, doc.get(), target.string(), o);
            ADD_FAILURE() << "a full disk went unnoticed";
        } catch (const EVelmError& e) {
            EXPECT_EQ(std::string(e.what()), "A fájl nem írható: " + target.string() + " (megtelt a lemez).");
        }
    }
    EXPECT_EQ(Written(target), "régi");
    EXPECT_EQ(FolderNames(dir.Path), std::vector<std::string>{"ki.dxf"});

    // A folder that takes no new file is told before the run.
    {
        const TempCreationFails fails;
        int32_t measured = 0;
        o.MeasureText = [&](const std::string&, const TTextStyle&, double h) {
            ++measured;
            return h;
        };
        EXPECT_THROW(ExportMapDxf(r, doc.get(), target.string(), o), EVelmError);
        EXPECT_EQ(measured, 0);
    }
    EXPECT_EQ(Written(target), "régi");
}
