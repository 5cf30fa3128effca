// Files on the USB sticks surveyors carry maps on, exFAT and FAT mounted through FUSE: their coarse
// file times, the names they refuse and the letter case they do not tell apart.
#include "model/uFileStamp.h"
#include "model/uFiles.h"
#include "support/FakeClock.h"
#include "support/FolderNames.h"
#include "support/RemovableDisk.h"
#include "support/TestTempDir.h"
#include "support/TestWait.h"
#include "support/WriteInPlace.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

namespace {
namespace fs = std::filesystem;

std::set<std::string> Names(const fs::path& folder) {
    return NamesOnceLetGo(folder);
}

class Sticks : public ::testing::TestWithParam<TStickKind> {};

INSTANTIATE_TEST_SUITE_P(Kinds, Sticks, ::testing::Values(skExFat, skFat), [](const auto& info) {
    return std::string(info.param == skExFat ? "exFAT" : "FAT");
});

// A save that began and ended within one two-second step of the clock, the coarsest of the sticks
// (a slower one is made again): a write of another program right after it may get its very time.
TFileStamp SaveWithinOneStep(const fs::path& path, const std::string& content) {
    constexpr int64_t step = 2'000'000'000;
    TFileStamp stamp;
    EXPECT_TRUE(WaitForCondition([&] {
        const int64_t began = FileClockNs();
        std::string error;
        EXPECT_TRUE(WriteFileStamped(path.string(), content, stamp, error)) << error;
        return FileClockNs() / step == began / step;
    }));
    return stamp;
}

TEST_P(Sticks, AWriteInTheSecondOfTheProgramsOwnSaveIsSeen) {
    TRemovableDisk stick(GetParam());
    SKIP_WITHOUT_STICK(stick);
    const fs::path path = stick.Root / "terv.velm";
    const TFileStamp ours = SaveWithinOneStep(path, "<VELM name=\"terv\"/>");
    EXPECT_FALSE(FileChangedSince(ours)); // nothing else wrote it
    WriteInPlaceKeepingTheTime(path, "<VELM name=\"tarv\"/>");
    EXPECT_TRUE(FileChangedSince(ours));
}

// The program's clock ahead of the disk's, by seconds or by minutes (a PC whose clock runs ahead of
// the one that keeps the files' times): a write in the second of the program's save is still seen.
TEST_P(Sticks, AWriteInTheSecondOfASaveIsSeenWithTheProgramsClockAhead) {
    const std::string missing = FakeClockMissing();
    if (!missing.empty()) GTEST_SKIP() << missing;
    TRemovableDisk stick(GetParam());
    SKIP_WITHOUT_STICK(stick);
    for (const int64_t ahead : {3, 600}) {
        const TFakeClockRun run = RunUnderFakeClock("SticksUnderMovedClock.*", ahead,
                                                    "VELM_STICK_FOLDER='" + stick.Root.string() + "'");
        EXPECT_EQ(run.Status, 0) << ahead << "\n" << run.Output;
        EXPECT_NE(run.Output.find("[  PASSED  ] 1 test"), std::string::npos) << run.Output;
    }
}

// Run by the test above under the clock it moved.
TEST(SticksUnderMovedClock, AWriteInTheSecondOfTheSaveIsSeen) {
    const char* folder = std::getenv("VELM_STICK_FOLDER");
    if (!FakeClockChild() || !folder)
        GTEST_SKIP() << "runs from Sticks.AWriteInTheSecondOfASaveIsSeenWithTheProgramsClockAhead";
    const fs::path path = fs::path(folder) / "terv.velm";
    const TFileStamp ours = SaveWithinOneStep(path, "<VELM name=\"terv\"/>");
    EXPECT_FALSE(FileChangedSince(ours));
    WriteInPlaceKeepingTheTime(path, "<VELM name=\"tarv\"/>");
    EXPECT_TRUE(FileChangedSince(ours));
}

TEST_P(Sticks, ANameTheDiskRefusesIsToldAsSuchAndAnotherNameThereIsSaved) {
    TRemovableDisk stick(GetParam());
    SKIP_WITHOUT_STICK(stick);
    const bool fat = stick.Kind == skFat;
    const std::string refuses = "a lemez nem fogadja el ezt a fájlnevet";
    struct Case {
        const char* name;
        std::string told; // after the file's name; empty: the stick takes the name
    };
    const Case cases[] = {
        {"Terv: 2027.velm", refuses + ", mert ilyen karaktert nem enged benne: „:”"},
        {"12-A?.velm", refuses + ", mert ilyen karaktert nem enged benne: „?”"},
        {"a|b \"c\".dxf", refuses + ", mert ilyen karaktert nem enged benne: „|”, „\"”"},
        // The FAT driver through FUSE takes no letter beyond ASCII, exFAT takes them all.
        {"Kőszeg.velm", fat ? refuses + ", valószínűleg az ékezetes (nem angol) betűi miatt" : ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = (stick.Root / c.name).string();
        std::string error;
        EXPECT_EQ(WriteFileAtomic(path, "térkép", error), c.told.empty()) << error;
        if (c.told.empty()) {
            EXPECT_EQ(ReadAll(path), "térkép");
            fs::remove(path);
            continue;
        }
        EXPECT_EQ(error, "a fájl nem hozható létre: " + path + " (" + c.told + ")");
        EXPECT_TRUE(IsNameRefusal(error));
        EXPECT_FALSE(IsFolderRefusal(error));
        // The members of a set (a Shape export) tell it the same way, the others not written.
        TAtomicFileSet set;
        ASSERT_TRUE(set.Add((stick.Root / "jo.dbf").string(), "dbf", error)) << error;
        ASSERT_TRUE(set.Add(path, "shp", error)) << error;
        EXPECT_FALSE(set.Commit(error));
        EXPECT_EQ(error, "a fájl nem hozható létre: " + path + " (" + c.told + ")");
        EXPECT_EQ(Names(stick.Root), std::set<std::string>{}) << "nothing left behind";
    }
    // Right after, another name in the same folder is saved.
    std::string error;
    EXPECT_TRUE(WriteFileAtomic((stick.Root / "jo.velm").string(), "térkép", error)) << error;
    EXPECT_EQ(Names(stick.Root), std::set<std::string>{"jo.velm"});

    // A folder of such a name, with the folders above it.
    const std::string folder = (stick.Root / "Terv: 2027" / "ki").string();
    EXPECT_FALSE(EnsureFolder(folder, error));
    EXPECT_EQ(error,
              "a mappa nem hozható létre: " + folder +
                  " (a lemez nem fogadja el a(z) „Terv: 2027” mappanevet, mert ilyen karaktert nem enged "
                  "benne: „:”)");
    EXPECT_EQ(Names(stick.Root), std::set<std::string>{"jo.velm"});
}

TEST_P(Sticks, TwoSpellingsOfOneFileAreOneFile) {
    TRemovableDisk stick(GetParam());
    SKIP_WITHOUT_STICK(stick);
    fs::create_directory(stick.Root / "Munka");
    WriteAll(stick.Root / "Munka" / "Terv.dxf", "rajz");
    WriteAll(stick.Root / "Munka" / "Terv2.dxf", "rajz");
    const fs::path local = stick.Root.parent_path() / "Munka";
    fs::create_directory(local);
    WriteAll(local / "Terv.dxf", "rajz");
    struct Case {
        fs::path a, b;
        bool same;
    };
    const Case cases[] = {
        {stick.Root / "Munka" / "Terv.dxf", stick.Root / "Munka" / "TERV.DXF", true},
        {stick.Root / "MUNKA" / "terv.dxf", stick.Root / "munka" / "TERV.dxf", true},
        {stick.Root / "Munka" / "terv.dxf", stick.Root / "Munka" / "Terv2.dxf", false},
        {stick.Root / "Munka" / "uj.dxf", stick.Root / "Munka" / "UJ.dxf", false}, // no file by either name
        // A local disk tells letter case apart: another file, or none.
        {local / "Terv.dxf", local / "TERV.DXF", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a.string() + " ~ " + c.b.string());
        EXPECT_EQ(SameFilePath(c.a.string(), c.b.string()), c.same);
        EXPECT_EQ(SameFileOtherCase(c.a.string(), c.b.string()), c.same);
    }
    WriteAll(local / "TERV.DXF", "masik rajz");
    EXPECT_FALSE(SameFilePath((local / "Terv.dxf").string(), (local / "TERV.DXF").string()));
}
} // namespace
