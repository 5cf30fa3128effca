#include "model/uMapProject.h"

#include "support/FailingSaves.h"
#include "support/TestTempDir.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

TEST(MapProject, RelativePathsWithBackslashesRoundTrip) {
    TempDir dir;
    fs::create_directories(dir.Path / "proj");
    const std::string file = (dir.Path / "proj" / "munka.velmproj").string();
    TMapProjectFile p;
    p.AddMap((dir.Path / "proj" / "a.velm").string(), true, true);
    p.AddMap((dir.Path / "masik" / "b.velm").string(), false, false);
    p.AddMap("/masik_kotet/c.velm", true, false);
    WriteProjectFile(p, file);
    EXPECT_EQ(p.Name, "munka");
    EXPECT_EQ(p.FileName, file);
    const std::string text = ReadAll(file);
    EXPECT_NE(text.find("<VELMProj version=\"1\" name=\"munka\">"), std::string::npos);
    EXPECT_NE(text.find("<Map file=\"a.velm\" visible=\"1\" active=\"1\" />"), std::string::npos);
    EXPECT_NE(text.find("<Map file=\"..\\masik\\b.velm\" visible=\"0\" active=\"0\" />"), std::string::npos);
    EXPECT_NE(text.find("file=\"\\masik_kotet\\c.velm\""), std::string::npos);

    TMapProjectFile back;
    back.LoadFromFile(file);
    EXPECT_EQ(back.Name, "munka");
    ASSERT_EQ(back.Maps.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(back.Maps[i].File, p.Maps[i].File);
        EXPECT_EQ(back.Maps[i].Visible, p.Maps[i].Visible);
        EXPECT_EQ(back.Maps[i].Active, p.Maps[i].Active);
    }
}

TEST(MapProject, ReadingRules) {
    TempDir dir;
    const fs::path f = dir.Path / "p.velmproj";
    WriteAll(
        f, "<VELMProj><Map file=\"al/x.velm\"/><Map file=\"\"/><Map/><Map file=\"al\\y.velm\" visible=\"0\" "
           "active=\"igen\"/><Map file=\"D:\\Terkepek\\z.velm\"/></VELMProj>");
    TMapProjectFile p;
    p.LoadFromFile(f.string());
    EXPECT_EQ(p.Name, "p");
    ASSERT_EQ(p.Maps.size(), 3u);
    EXPECT_EQ(p.Maps[0].File, (dir.Path / "al" / "x.velm").string());
    EXPECT_TRUE(p.Maps[0].Visible);
    EXPECT_FALSE(p.Maps[0].Active);
    EXPECT_EQ(p.Maps[1].File, (dir.Path / "al" / "y.velm").string());
    EXPECT_FALSE(p.Maps[1].Visible);
    EXPECT_TRUE(p.Maps[1].Active);
    EXPECT_EQ(p.Maps[2].File, "D:/Terkepek/z.velm");
}

TEST(MapProject, WrongOrBrokenFilesChangeNothing) {
    TempDir dir;
    const fs::path f = dir.Path / "p.velmproj";
    TMapProjectFile p;
    p.Name = "régi";
    p.AddMap("/x/a.velm", true, true);
    for (const char* content : {"<VELM version=\"1\"/>", "<VELMProj><Map file=\"a\">", ""}) {
        WriteAll(f, content);
        EXPECT_THROW(p.LoadFromFile(f.string()), EProjectFile) << content;
        EXPECT_EQ(p.Name, "régi");
        EXPECT_EQ(p.Maps.size(), 1u);
    }
    WriteAll(f, "<VELM/>");
    try {
        p.LoadFromFile(f.string());
    } catch (const EProjectFile& e) {
        EXPECT_EQ(std::string(e.what()), "Nem projektfájl: " + f.string());
    }
    TempCreationFails failing;
    EXPECT_THROW(WriteProjectFile(p, (dir.Path / "q.velmproj").string()), EProjectFile);
    EXPECT_FALSE(fs::exists(dir.Path / "q.velmproj"));
}
