/*
 * Checks how a TMapProjectFile is saved by WriteProjectFile and read back by LoadFromFile, using
 * real files inside a TempDir. Map paths are full paths in memory, while the file holds them with
 * backslashes and, where it can, relative to its own folder, so both the raw text and the reloaded
 * object are examined. The failure tests also assert that a refused load leaves the object as it
 * was and a refused save leaves the disk as it was.
 */
#include "model/uMapProject.h"

#include "model/uText.h"
#include "support/FailingSaves.h"
#include "support/TestTempDir.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

TEST(MapProject, RelativePathsWithBackslashesRoundTrip) {
    TempDir dir;
    // Only the project's folder is made. None of the three maps exists on disk, so saving and
    // loading must work from the path text alone.
    fs::create_directories(dir.Path / "proj");
    const std::string file = (dir.Path / "proj" / "munka.velmproj").string();
    TMapProjectFile p;
    p.AddMap((dir.Path / "proj" / "a.velm").string(), true, true);
    p.AddMap((dir.Path / "masik" / "b.velm").string(), false, false);
    p.AddMap("/masik_kotet/c.velm", true, false);
    WriteProjectFile(p, file);
    // Nobody set Name or FileName before: the save itself fills them in on p, the name from the
    // file name without its extension.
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
    // The stored "..\masik\b.velm" must come back with its ".." resolved, or it would not equal
    // the path given to AddMap as text.
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(back.Maps[i].File, p.Maps[i].File);
        EXPECT_EQ(back.Maps[i].Visible, p.Maps[i].Visible);
        EXPECT_EQ(back.Maps[i].Active, p.Maps[i].Active);
    }
}

TEST(MapProject, ReadingRules) {
    TempDir dir;
    const fs::path f = dir.Path / "p.velmproj";
    // Five Map elements go in and three come out, since an empty or absent file attribute drops
    // the element; Maps[1] is therefore the fourth one. An absent visible counts as true, an
    // absent active as false, and "igen" as true.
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
    // A drive letter makes the path absolute on every platform, so the project's folder is not put
    // in front of it.
    EXPECT_EQ(p.Maps[2].File, "D:/Terkepek/z.velm");
}

TEST(MapProject, WrongOrBrokenFilesChangeNothing) {
    TempDir dir;
    const fs::path f = dir.Path / "p.velmproj";
    TMapProjectFile p;
    p.Name = "régi";
    p.AddMap("/x/a.velm", true, true);
    // The three contents are a well-formed file with another root, one cut off before its closing
    // tags, and an empty one. All rounds reuse p, so a loader that cleared it too early would
    // show.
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
    // Constructed only now because it stays in force to the end of the scope, and the WriteAll
    // calls above have to succeed.
    TempCreationFails failing;
    EXPECT_THROW(WriteProjectFile(p, (dir.Path / "q.velmproj").string()), EProjectFile);
    EXPECT_FALSE(fs::exists(dir.Path / "q.velmproj"));
}

// A map file name legal on the disk but not text the project can hold (Latin-2 bytes of an old
// archive, a backslash the reader takes for a separator): the project is not written with another
// name in its place, and the old project file stays.
TEST(MapProject, NamesTheFileCannotHoldAreRefusedNotReplaced) {
    TempDir dir;
    const std::string target = (dir.Path / "p.velmproj").string();
    TMapProjectFile good;
    good.AddMap((dir.Path / "a.velm").string(), true, true);
    WriteProjectFile(good, target);
    const std::string before = ReadAll(target);
    for (const std::string& name : {std::string("F\xF6ldm\xE9r\xE9s.velm"), std::string("a\\b.velm")}) {
        TMapProjectFile project;
        // The first map can be stored, so the check has to reach past it and the message has to
        // name the second.
        project.AddMap((dir.Path / "a.velm").string(), true, false);
        project.AddMap((dir.Path / name).string(), true, true);
        try {
            WriteProjectFile(project, target);
            ADD_FAILURE() << name;
        } catch (const EProjectFile& e) {
            const std::string text = e.what();
            // Searching backwards from position 0 can match only at the very start, so this is a
            // prefix test; the reason after the bracket is left open.
            EXPECT_EQ(text.rfind("A projekt nem menthető: a(z) „" +
                                     PrintableBytes((dir.Path / name).string(), 4096) +
                                     "” térkép fájljának neve nem tárolható a projektben (",
                                 0),
                      0u)
                << text;
        }
        EXPECT_EQ(ReadAll(target), before) << name;
    }
}
