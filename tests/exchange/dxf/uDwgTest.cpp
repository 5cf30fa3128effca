#include "exchange/dxf/uDwg.h"

#include "model/uAppPaths.h"
#include "model/uFiles.h"
#include "support/TestTempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A program folder holding the stand-in converter, and the hook recording its stages.
class DwgTest : public ::testing::Test {
protected:
    TempDir Dir;
    // Read while the fixture is constructed, thus before SetUp changes the folder.
    std::string OldFolder = ProgramFolder();
    std::vector<int32_t> Stages;
    fs::path Prog, Work;

    void SetUp() override {
        Prog = Dir.Path / "prog";
        Work = Dir.Path / "work";
        fs::create_directories(Prog);
        fs::create_directories(Work);
        SetProgramFolder(Prog.string());
        // Repeats of the same stage are folded into one, since the number of pulses depends on how
        // long the converter runs. The hook captures this, so TearDown must clear it before the
        // fixture goes.
        DwgProgressHook = [this](int32_t s) {
            if (Stages.empty() || Stages.back() != s) Stages.push_back(s);
        };
    }
    void TearDown() override {
        SetProgramFolder(OldFolder);
        DwgProgressHook = nullptr;
        DwgTimeoutMs = 300000;
    }
    // Not part of SetUp, because one test needs the program folder without a converter.
    void PlaceConverter() {
        fs::copy_file(std::string(VELM_TEST_FIXTURES_DIR) + "/exchange/dwg/velmdwg_standin.sh",
                      Prog / "velmdwg");
        // Sets the execute bit too, without which the script could not be started.
        fs::permissions(Prog / "velmdwg", fs::perms::owner_all);
    }
    std::string Fails(const std::string& inName) {
        WriteAll(Work / inName, "x");
        try {
            ConvertDwgToDxf((Work / inName).string(), (Work / "out.dxf").string());
        } catch (const EDwgError& e) {
            return e.what();
        }
        return "no error";
    }
};
} // namespace

TEST(Dwg, NamesAndTemporaryFiles) {
    for (const auto& [path, dwg] : std::vector<std::pair<std::string, bool>>{
             {"a.dwg", true}, {"/x/B.DWG", true}, {"c.DwG", true}, {"d.dwg.bak", false}, {"e.dxf", false}}) {
        EXPECT_EQ(IsDwgFile(path), dwg) << path;
    }
    const std::string a = DwgTempFileName(".dxf"), b = DwgTempFileName(".dxf");
    // The function hands out a name without creating the file, so two calls must differ even
    // though neither file exists.
    EXPECT_NE(a, b);
    EXPECT_TRUE(fs::path(a).filename().string().starts_with("velm_dwg_"));
    EXPECT_EQ(fs::path(a).extension(), ".dxf");
    EXPECT_FALSE(fs::exists(a));
    // the folder is this user's alone
    EXPECT_EQ(fs::status(fs::path(a).parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);
}

TEST_F(DwgTest, RoundTripThroughTheConverter) {
    PlaceConverter();
    EXPECT_TRUE(DwgConverterAvailable());
    const std::string dxf = "0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n";
    // Spaces and quotation marks in the name show that the path reaches the converter as one
    // argument.
    WriteAll(Work / "a b \"c\".dxf", dxf);
    ConvertDxfToDwg((Work / "a b \"c\".dxf").string(), (Work / "r.dwg").string());
    EXPECT_EQ(ReadAll(Work / "r.dwg"), "AC1015" + dxf);
    ConvertDwgToDxf((Work / "r.dwg").string(), (Work / "back.dxf").string());
    EXPECT_EQ(ReadAll(Work / "back.dxf"), dxf);
    // a quick converter may end before the first pulse
    std::erase(Stages, 1);
    EXPECT_EQ(Stages, (std::vector<int32_t>{0, 2, 0, 2}));
}

TEST_F(DwgTest, FailuresGiveTheirMessages) {
    PlaceConverter();
    const std::string e2 = Fails("exit2.dwg");
    const std::string head =
        "A rajz nem olvasható: sérült, jelszóval védett vagy nem támogatott változatú fájl.\r\n\r\n"
        "Részletek: velmdwg stand-in: ";
    ASSERT_TRUE(e2.starts_with(head)) << e2;
    const std::string details = e2.substr(e2.find("Részletek: ") + std::string("Részletek: ").size());
    // 600 bytes would split a two-byte "ő"; the cut stays on a character boundary
    EXPECT_LE(details.size(), 600u);
    EXPECT_GE(details.size(), 599u);
    // 0xC5 is the first byte of ő in UTF-8; as the last byte it would mean half a character.
    // Stepping back one byte gives the 599 allowed above.
    EXPECT_NE(static_cast<unsigned char>(details.back()), 0xC5);
    EXPECT_TRUE(Fails("exit3.dwg").starts_with("A rajz nem írható ki. Ellenőrizze"));
    EXPECT_TRUE(Fails("exit3.dwg").find("cannot write") != std::string::npos);
    EXPECT_TRUE(Fails("exit4.dwg").starts_with("Az átalakító nem tudta kiírni a rajzot"));
    // An exit code of 0 is not enough: without an output file the conversion still counts as
    // failed.
    EXPECT_TRUE(Fails("nooutput.dwg").starts_with("A DWG átalakítás nem sikerült (hibakód: 0)."));
    try {
        // Called directly, because Fails would create the input file first.
        ConvertDwgToDxf((Work / "hiányzik.dwg").string(), (Work / "o.dxf").string());
        FAIL();
    } catch (const EDwgError& e) {
        EXPECT_EQ(std::string(e.what()), "Nincs ilyen fájl: \"" + (Work / "hiányzik.dwg").string() + "\".");
    }
    // no log file stays behind
    const fs::path tmp = fs::path(DwgTempFileName(".log")).parent_path();
    for (const auto& f : fs::directory_iterator(tmp)) EXPECT_NE(f.path().extension(), ".log") << f.path();
}

TEST_F(DwgTest, TimeOutKillsTheConverterAndCleansUp) {
    PlaceConverter();
    DwgTimeoutMs = 300;
    const std::string e = Fails("hang.dwg");
    // The limit is given in whole seconds, so 300 ms reads as 0.
    EXPECT_EQ(e, "A DWG átalakítás 0 másodperc alatt sem fejeződött be, ezért leállt.");
    EXPECT_FALSE(fs::exists(Work / "out.dxf.tmp"));
    EXPECT_EQ(Stages, (std::vector<int32_t>{0, 1, 2}));
    const fs::path tmp = fs::path(DwgTempFileName(".log")).parent_path();
    for (const auto& f : fs::directory_iterator(tmp)) EXPECT_NE(f.path().extension(), ".log") << f.path();
}

TEST_F(DwgTest, MissingConverterFailsAtOnce) {
    EXPECT_FALSE(DwgConverterAvailable());
    fs::create_directories(Prog / "velmdwg"); // a folder does not count
    EXPECT_FALSE(DwgConverterAvailable());
    // The input exists, so the error can only be about the converter.
    WriteAll(Work / "a.dwg", "AC1015");
    try {
        ConvertDwgToDxf((Work / "a.dwg").string(), (Work / "a.dxf").string());
        FAIL();
    } catch (const EDwgError& e) {
        EXPECT_NE(std::string(e.what()).find("A DWG-átalakító nem található: \""), std::string::npos);
    }
    EXPECT_TRUE(Stages.empty());
}
