#include "model/uTemplateStore.h"

#include "model/uFiles.h"
#include "model/uTemplate.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>

namespace fs = std::filesystem;

namespace {
const fs::path FactoryFolder =
    fs::path(VELM_TEST_FIXTURES_DIR).parent_path().parent_path() / "resources" / "sablonok";
} // namespace

// Every shipped factory template reads, and its current version is listed as a known factory
// version, so an untouched copy from this release is recognised as untouched later.
TEST(FactoryData, ShippedTemplatesAreReadableAndListed) {
    std::string list;
    ASSERT_TRUE(ReadFileBytes((FactoryFolder / "gyari_valtozatok.txt").string(), list));
    std::vector<std::string> files = TemplateFilesIn(FactoryFolder.string());
    ASSERT_FALSE(files.empty());
    for (const std::string& name : files) {
        const std::string path = (FactoryFolder / name).string();
        TTemplate t;
        EXPECT_NO_THROW(t.LoadFromFile(path)) << name;
        EXPECT_FALSE(t.Layers.empty()) << name;
        const std::string digest = TemplateDigest(path);
        EXPECT_NE(list.find(digest), std::string::npos)
            << name << " is missing from the known versions: " << digest;
    }
}
