// Two programs on one map file: a save asks before it writes over what the other one saved.
#include "app/MainFormFixture.h"
#include "app/fMain.h"

#include "app/uAutoSave.h"
#include "model/uFiles.h"
#include "support/TestQtApp.h"
#include "ui/uDialogs.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>

namespace {
namespace fs = std::filesystem;

const char* const Question = "A fájlt időközben egy másik program módosította. Felülírja?";

TEST_F(MainFilesTest, SaveOverAFileAnotherProgramChangedAsksFirst) {
    const std::string path = WriteMap("kozos");
    TMapDoc* a = Open(Form->LoadMapFile(path));
    ASSERT_NE(a, nullptr);
    // An auto-save writes its own copy and leaves what the map knows of its file alone.
    {
        TAutoSaveSession session((Folder.Dir.Path / "auto").string());
        a->SetModified(true);
        ASSERT_TRUE(AutoSaveMap(session, *a));
    }
    // Nothing else wrote the file: saved without a question, even after a mere touch.
    fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(5));
    EXPECT_TRUE(Form->SaveMap(a, false));

    // The other program opens the same file, changes it and saves.
    auto b = Form->LoadMapFile(path);
    ASSERT_NE(b, nullptr);
    b->Name = "masik";
    b->SaveMapXml(path);
    const std::string theirs = ReadAll(path);

    a->SetModified(true);
    std::string text;
    AnswerBox(text, mrNo);
    EXPECT_FALSE(Form->SaveMap(a, false));
    EXPECT_EQ(text, Question);
    EXPECT_EQ(ReadAll(path), theirs);
    EXPECT_TRUE(a->Modified);
    EXPECT_EQ(a->FileName, path);

    text.clear();
    AnswerBox(text, mrYes);
    EXPECT_TRUE(Form->SaveMap(a, false));
    EXPECT_EQ(text, Question);
    EXPECT_NE(ReadAll(path), theirs);
    EXPECT_FALSE(a->Modified);
    // What it wrote is what it knows now: the next save asks nothing.
    a->SetModified(true);
    EXPECT_TRUE(Form->SaveMap(a, false));
}

TEST_F(MainFilesTest, SaveOfANewFileAsksNothing) {
    TMapDoc* m = Open(EmptyMap("friss"));
    const std::string target = (Folder.Dir.Path / "friss.velm").string();
    AnswerFile(target);
    EXPECT_TRUE(Form->SaveMap(m, false));
    EXPECT_TRUE(fs::exists(target));
}
} // namespace
