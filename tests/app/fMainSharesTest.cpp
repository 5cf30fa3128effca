// Maps and projects in a project folder on an office file server, mounted on two PCs: through
// sshfs (with its caches, and without them) and through smbnetfs from an SMB server, each served
// by the test's own server. The saves go through the window's commands.
#include "app/MainFormFixture.h"
#include "app/fMain.h"

#include "model/uFiles.h"
#include "model/uMapProject.h"
#include "support/FileServer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <pwd.h>
#include <set>
#include <string>
#include <unistd.h>
#include <utility>

namespace {
namespace fs = std::filesystem;

const char* const Question = "A fájlt időközben egy másik program módosította. Felülírja?";

class MainSharesTest : public MainFilesTest, public ::testing::WithParamInterface<TShareKind> {
protected:
    // A map saved on the server's own disk.
    static void ServerMap(const fs::path& path, const std::string& name) {
        EmptyMap(name)->SaveMapXml(path.string());
    }
    // The hidden names the saves left in the server's folder.
    static std::set<std::string> Hidden(const fs::path& folder) {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(folder))
            if (e.path().filename().string()[0] == '.') names.insert(e.path().filename().string());
        return names;
    }
    static bool Holds(const fs::path& path, const std::string& name) {
        return ReadAll(path).find("\"" + name + "\"") != std::string::npos;
    }
};

INSTANTIATE_TEST_SUITE_P(Kinds, MainSharesTest, ::testing::Values(skSshfs, skSmb), [](const auto& info) {
    return std::string(info.param == skSshfs ? "sshfs" : "SMB");
});

// Mentés on the share writes the map every time, Mentés másként under a new name too, and no copy
// of it is left beside.
TEST_P(MainSharesTest, EverySaveOnTheShareWritesTheMap) {
    TFileServer server(GetParam());
    SKIP_WITHOUT_SERVER(server);
    ServerMap(server.Served / "m.velm", "eredeti");
    Form->OpenFiles({(server.PcA / "m.velm").string()});
    ASSERT_EQ(Form->FMaps.size(), 1u);
    TMapDoc* map = Form->FActiveMap;
    for (int i = 1; i <= 4; ++i) {
        map->Name = "mentes " + std::to_string(i);
        map->SetModified(true);
        Trigger("acSave");
        EXPECT_FALSE(map->Modified) << i;
        EXPECT_TRUE(Holds(server.Served / "m.velm", map->Name)) << i;
    }
    AnswerFile((server.PcA / "másik név.velm").string());
    Trigger("acSaveAs");
    EXPECT_TRUE(Holds(server.Served / "másik név.velm", map->Name));
    EXPECT_TRUE(Holds(server.Served / "m.velm", "mentes 4"));
    EXPECT_EQ(Hidden(server.Served), std::set<std::string>{});
}

// A colleague saves through the other PC's mount a few seconds after this PC read the map, within
// the time sshfs keeps what it saw: Mentés asks, and No keeps the colleague's save.
TEST_P(MainSharesTest, AColleaguesSaveIsAskedAboutAsOnTheLocalDisk) {
    TFileServer server(GetParam());
    SKIP_WITHOUT_SERVER(server);
    ServerMap(server.Served / "m.velm", "kozos");
    Form->OpenFiles({(server.PcA / "m.velm").string()});
    ASSERT_EQ(Form->FMaps.size(), 1u);
    TMapDoc* mine = Form->FActiveMap;

    TMapDoc colleague;
    colleague.LoadMapXml((server.PcB / "m.velm").string());
    colleague.Name = "a kolléga munkája";
    colleague.SaveMapXml((server.PcB / "m.velm").string());
    const std::string theirs = ReadAll(server.Served / "m.velm");

    mine->Name = "az enyém";
    mine->SetModified(true);
    std::string text;
    AnswerBox(text, mrNo);
    Trigger("acSave");
    EXPECT_EQ(text, Question);
    EXPECT_EQ(ReadAll(server.Served / "m.velm"), theirs);
    EXPECT_TRUE(mine->Modified);
}

// The project file the same way: B closes one of its maps and saves the project after A added a
// map to it; B is asked, and No keeps A's list.
TEST_P(MainSharesTest, AColleaguesProjectSaveIsAskedAbout) {
    TFileServer server(GetParam());
    SKIP_WITHOUT_SERVER(server);
    for (const char* name : {"m1", "m2", "m3"})
        ServerMap(server.Served / (std::string(name) + ".velm"), name);
    TMapProjectFile start;
    start.AddMap((server.PcA / "m1.velm").string(), true, false);
    start.AddMap((server.PcA / "m2.velm").string(), true, true);
    WriteProjectFile(start, (server.Served / "p.velmproj").string());

    TMainForm& a = *Form;
    auto other = std::make_unique<TMainForm>();
    TMainForm& b = *other;
    AnswerFile((server.PcA / "p.velmproj").string());
    Trigger(a, "acProjectOpen");
    AnswerFile((server.PcB / "p.velmproj").string());
    Trigger(b, "acProjectOpen");
    ASSERT_EQ(b.FMaps.size(), 2u);
    AnswerFile((server.PcA / "m3.velm").string());
    Trigger(a, "acOpen");
    Trigger(a, "acProjectSave"); // its own file: no question
    const std::string theirs = ReadAll(server.Served / "p.velmproj");
    ASSERT_NE(theirs.find("m3.velm"), std::string::npos);

    Trigger(b, "acClose");
    std::string text;
    AnswerBox(text, mrNo);
    Trigger(b, "acProjectSave");
    EXPECT_EQ(text, Question);
    EXPECT_EQ(ReadAll(server.Served / "p.velmproj"), theirs);
}

// Held before the rename of a save into target, once: what runs there is a save of another PC in
// the same moment.
std::string HeldTarget;
std::function<void()> DuringRename;
int RenameAfterAnother(const char* from, const char* to) {
    if (DuringRename && HeldTarget == to) std::exchange(DuringRename, nullptr)();
    return ::rename(from, to);
}

// Two PCs press Mentés in the same moment: the second is told that the first is saving there, and
// its next save asks about the first one's.
TEST_P(MainSharesTest, TwoSavesAtOnceTellTheSecondAndItsNextSaveAsks) {
    TFileServer server(GetParam(), GetParam() == skSshfs ? SshfsMount::NoCache : std::string());
    SKIP_WITHOUT_SERVER(server);
    ServerMap(server.Served / "m.velm", "kozos");
    TMainForm& a = *Form;
    auto other = std::make_unique<TMainForm>();
    TMainForm& b = *other;
    a.OpenFiles({(server.PcA / "m.velm").string()});
    b.OpenFiles({(server.PcB / "m.velm").string()});
    ASSERT_EQ(a.FMaps.size(), 1u);
    ASSERT_EQ(b.FMaps.size(), 1u);
    a.FActiveMap->Name = "A munkája";
    a.FActiveMap->SetModified(true);
    b.FActiveMap->Name = "B munkája";
    b.FActiveMap->SetModified(true);
    b.FSaveLockPatienceMs = 20;

    std::string told;
    HeldTarget = (server.PcA / "m.velm").string();
    DuringRename = [&] {
        AnswerButton("Mégse", &told);
        Trigger(b, "acSave");
    };
    SaveSysCalls().Rename = RenameAfterAnother;
    Trigger(a, "acSave");
    SaveSysCalls() = DefaultSaveSysCalls();
    EXPECT_EQ(DuringRename, nullptr);
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    EXPECT_EQ(told.substr(0, told.find(" felhasználóként")),
              "Egy másik program éppen ment ebbe a mappába: " + server.PcB.string() + " (a(z) „" + host +
                  "” gépen, „" + std::string(::getpwuid(::geteuid())->pw_name) + "”");
    EXPECT_FALSE(a.FActiveMap->Modified);
    EXPECT_TRUE(b.FActiveMap->Modified);
    EXPECT_TRUE(Holds(server.Served / "m.velm", "A munkája"));

    std::string text;
    AnswerBox(text, mrNo);
    Trigger(b, "acSave");
    EXPECT_EQ(text, Question);
    EXPECT_TRUE(Holds(server.Served / "m.velm", "A munkája"));
    EXPECT_EQ(Hidden(server.Served), std::set<std::string>{});
}
} // namespace
