// Maps and projects in a project folder on an office file server, mounted on two PCs: through
// sshfs (with its caches, and without them) and through smbnetfs from an SMB server, each served
// by the test's own server. The saves go through the window's commands.
#include "app/MainFormFixture.h"
#include "app/fMain.h"

#include "model/uFiles.h"
#include "model/uMapProject.h"
#include "model/uSaveLock.h"
#include "support/DocBuilder.h"
#include "support/FileServer.h"
#include "support/FolderNames.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>

#include <filesystem>
#include <memory>
#include <optional>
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
    static std::set<std::string> Hidden(const fs::path& folder) { return NamesOnceLetGo(folder, true); }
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

// Exportálás… onto the share: the DXF drawing, the Shape set of a layer and the GeoPackage (SQLite
// writing its temporary there) each stand whole in the server's folder, with nothing beside them.
TEST_P(MainSharesTest, EveryExportOnTheShareWritesItsFiles) {
    TFileServer server(GetParam());
    SKIP_WITHOUT_SERVER(server);
    auto map = EmptyMap("utcak");
    TDocBuilder b{*map};
    TTableDef& table = b.Table("utca");
    TDocBuilder::Field(table, "NEV");
    TLayerDef& layer = b.Layer(5, "utca");
    layer.name = "Utcák";
    layer.geometry = lgPolygon;
    map->SetFieldValue(b.Square(650000, 250000, 20, 5), "NEV", "Kőrösi Csoma Sándor út");
    map->ActiveLayer = 5;
    Open(std::move(map));
    const std::string base = (server.PcA / "ki").string();
    std::string told;

    AnswerFile(base, nullptr, 1);
    AnswerBox(told);
    Trigger("acExportMap");
    const std::string dxf = ReadAll(server.Served / "ki.dxf");
    EXPECT_NE(dxf.find("EOF"), std::string::npos) << told;

    for (const int filter : {2, 3}) {
        AnswerFile(base, nullptr, filter);
        AnswerButton("Minden réteg");
        AnswerBox(told);
        Trigger("acExportMap");
    }
    for (const char* ext : {".shp", ".shx", ".dbf"})
        EXPECT_GT(fs::file_size(server.Served / (std::string("ki_Utcák") + ext)), 0u) << ext << ": " << told;
    EXPECT_NE(ReadAll(server.Served / "ki_Utcák.dbf").find("Csoma"), std::string::npos);
    EXPECT_EQ(ReadAll(server.Served / "ki.gpkg").rfind("SQLite format 3", 0), 0u) << told;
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
    WriteProjectFile(start, (server.PcA / "p.velmproj").string());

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

// A colleague's PC is in the middle of its save of the map when this PC presses Mentés: the wait
// names the colleague's machine and user; the colleague finishes while the question stands, "Tovább
// vár" goes on, and the save then asks about the colleague's version, which No keeps.
TEST_P(MainSharesTest, ASaveDuringAColleaguesWaitsForItAndThenAsks) {
    // Without the caches: a name cache may show the lock let go as there for its time.
    TFileServer server(GetParam(), GetParam() == skSshfs ? SshfsMount::NoCache : std::string());
    SKIP_WITHOUT_SERVER(server);
    ServerMap(server.Served / "m.velm", "kozos");
    Form->OpenFiles({(server.PcB / "m.velm").string()});
    ASSERT_EQ(Form->FMaps.size(), 1u);
    TMapDoc* mine = Form->FActiveMap;
    mine->Name = "az enyém";
    mine->SetModified(true);
    Form->FSaveLockPatienceMs = 20;

    const std::string theirs = (server.PcA / "m.velm").string();
    std::optional<TSaveLock> colleague(std::in_place, theirs);
    ASSERT_FALSE(colleague->GaveUp());
    std::string told, text;
    QueueModalAnswer([&](QDialog& d) {
        auto* box = dynamic_cast<QMessageBox*>(&d);
        EXPECT_NE(box, nullptr);
        if (!box) return int(mrCancel);
        told = box->text().toStdString();
        TMapDoc work;
        work.LoadMapXml(theirs);
        work.Name = "a kolléga munkája";
        work.SaveMapXml(theirs);
        colleague.reset();
        for (QAbstractButton* b : box->buttons())
            if (b->text() == "Tovább vár") b->click();
        return int(mrOK);
    });
    AnswerBox(text, mrNo);
    Trigger("acSave");
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    EXPECT_EQ(told, "Egy másik program éppen ment ebbe a mappába: " + server.PcB.string() + " (a(z) „" +
                        host + "” gépen, „" + std::string(::getpwuid(::geteuid())->pw_name) +
                        "” felhasználóként).\n\nMegvárja, amíg befejezi? A Mégse gombbal a mentés elmarad, "
                        "semmi sem íródik ki.");
    EXPECT_EQ(text, Question);
    EXPECT_TRUE(Holds(server.Served / "m.velm", "a kolléga munkája"));
    EXPECT_TRUE(mine->Modified);
    EXPECT_EQ(Hidden(server.Served), std::set<std::string>{});
}
} // namespace
