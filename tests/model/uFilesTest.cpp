#include "model/uFiles.h"

#include "support/TestTempDir.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {
bool NoTemporaryLeft(const fs::path& dir) {
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().string().ends_with(".tmp~")) return false;
    return true;
}
} // namespace

TEST(Files, WriteFileAtomicReplacesTarget) {
    TempDir dir;
    std::string target = (dir.Path / "map.velm").string();
    std::string err;
    ASSERT_TRUE(WriteFileAtomic(target, "old", err)) << err;
    ASSERT_TRUE(WriteFileAtomic(target, std::string("new\0data", 8), err)) << err;
    EXPECT_EQ(ReadAll(target), std::string("new\0data", 8));
    EXPECT_TRUE(err.empty());
    ASSERT_TRUE(WriteFileAtomic(target, "", err));
    EXPECT_EQ(fs::file_size(target), 0u);
    EXPECT_TRUE(NoTemporaryLeft(dir.Path));
}

TEST(Files, WriteFileAtomicFailuresKeepTheOldTarget) {
    TempDir dir;
    std::string err;
    std::string missing = (dir.Path / "nincs" / "a.velm").string();
    EXPECT_FALSE(WriteFileAtomic(missing, "x", err));
    EXPECT_EQ(err, "a fájl nem hozható létre: " + missing);

    std::string target = (dir.Path / "ro.velm").string();
    ASSERT_TRUE(WriteFileAtomic(target, "old", err));
    fs::permissions(target, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_FALSE(WriteFileAtomic(target, "new", err));
    EXPECT_EQ(err, "a fájl nem írható: " + target);
    EXPECT_EQ(ReadAll(target), "old");
    EXPECT_TRUE(NoTemporaryLeft(dir.Path));

    // A folder standing at the target's name cannot be replaced.
    fs::create_directory(dir.Path / "folder.velm");
    EXPECT_FALSE(WriteFileAtomic((dir.Path / "folder.velm").string(), "x", err));
    EXPECT_TRUE(fs::is_directory(dir.Path / "folder.velm"));
    EXPECT_TRUE(NoTemporaryLeft(dir.Path));
}

TEST(Files, WriteFileAtomicKeepsPermissions) {
    TempDir dir;
    std::string target = (dir.Path / "p.txt").string();
    std::string err;
    ASSERT_TRUE(WriteFileAtomic(target, "a", err));
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(WriteFileAtomic(target, "b", err));
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST(Files, ReadFileBytesOnlyRegularFiles) {
    TempDir dir;
    std::string content;
    EXPECT_FALSE(ReadFileBytes((dir.Path / "none").string(), content));
    EXPECT_FALSE(ReadFileBytes(dir.Path.string(), content));
    EXPECT_FALSE(ReadFileBytes("/dev/zero", content));
    std::string err;
    ASSERT_TRUE(WriteFileAtomic((dir.Path / "a").string(), "abc", err));
    EXPECT_TRUE(ReadFileBytes((dir.Path / "a").string(), content));
    EXPECT_EQ(content, "abc");
}

TEST(Files, EnvironmentAndParameters) {
    setenv("VELM_TEST_VAR", "érték", 1);
    EXPECT_EQ(GetEnvUtf8("VELM_TEST_VAR"), "érték");
    EXPECT_EQ(GetEnvUtf8("VELM_SURELY_NOT_SET_42"), "");
    std::vector<std::string> params = {"map.velm", "--png=a.png", "--png=b.png", "--PNG=c"};
    EXPECT_EQ(ParamValue("--png=", params), "a.png");
    EXPECT_EQ(ParamValue("--emf=", params), "");
    SetCommandLineParams(params);
    EXPECT_EQ(ParamValue("--png="), "a.png");
}
