// The window's save and exports after a full disk or a kill in the middle of a write: the old files
// stay whole, and what the interrupted writer left never stays in the way of the next write.
#include "app/MainFormFixture.h"

#include "exchange/uShapeExport.h"
#include "exchange/uShp.h"
#include "support/FailingSaves.h"

#include <csignal>
#include <map>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {
// Bytes of every file of the folder by name, hidden ones too.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(folder))
        files[e.path().filename().string()] = ReadAll(e.path());
    return files;
}

std::vector<std::string> Hidden(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().filename().string()[0] == '.') names.push_back(e.path().filename().string());
    return names;
}

std::map<std::string, std::string> Visible(const fs::path& folder) {
    std::map<std::string, std::string> files = Snapshot(folder);
    std::erase_if(files, [](const auto& f) { return f.first[0] == '.'; });
    return files;
}

// The exit code of a child that ended where its fault said.
constexpr int Killed = 9;

int ExitCodeOf(pid_t child) {
    int status = 0;
    if (::waitpid(child, &status, 0) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
}

class MainInterruptedWritesTest : public MainFilesTest {
protected:
    void SetUp() override {
        MainFilesTest::SetUp();
        Out = Folder.Dir.Path / "ki";
        fs::create_directories(Out);
    }
    // Numbered points with descriptions on one point layer, at map coordinates as the sample's.
    static std::unique_ptr<TMapDoc> PointMap(int32_t count) {
        auto map = EmptyMap("pontok");
        auto layer = std::make_unique<TLayerDef>();
        layer->no = 3;
        layer->name = "Részletpontok";
        layer->geometry = lgPoint;
        map->Template->Layers.push_back(std::move(layer));
        map->ActiveLayer = 99; // no active layer: the export asks nothing about layers
        for (int32_t i = 0; i < count; ++i) {
            auto p = std::make_unique<TMapPoint>();
            p->X = 650000.12 + i;
            p->Y = 240000.34 + 0.5 * i;
            p->Layer = 3;
            p->No = std::to_string(1000 + i);
            p->Desc = "kerítés sarka, " + std::to_string(i) + ". mérés";
            map->AddObject(std::move(p));
        }
        return map;
    }
    // The export command as a user gives it: the file dialog with the format's filter, the
    // question about the files it overwrites, and the closing report or error, whose text it gives.
    std::string ExportThroughDialog(TMapDoc* map, const std::string& file, int filter) {
        AnswerFile(file, nullptr, filter);
        bool existing = false;
        for (const auto& e : fs::directory_iterator(Out))
            existing = existing || e.path().extension() == ".shp";
        if (filter == ShapeFilter && existing) AnswerBox(Question);
        Told.clear();
        AnswerBox(Told);
        Form->ExportMapWithDialog(map);
        return Told;
    }
    std::string ShapeSet() const { return (Out / "e_Részletpontok.shp").string(); }

    static constexpr int ShapeFilter = 2;
    static constexpr int GpkgFilter = 3;
    fs::path Out;
    std::string Question, Told;
};

TEST_F(MainInterruptedWritesTest, ShapeExportOnAFullDiskLeavesTheOldSetWhole) {
    TMapDoc* m = Open(PointMap(300));
    const std::string file = (Out / "e.shp").string();
    ASSERT_EQ(ExportThroughDialog(m, file, ShapeFilter).rfind("Esri Shape export: 1 állomány", 0), 0u)
        << Told;
    const auto old = Snapshot(Out);
    ASSERT_EQ(old.size(), 5u); // .shp, .shx, .dbf, .cpg, .prj

    // One point fewer, on a disk with room for a new .shp but not for the whole new set.
    m->RemoveObject(m->Objects.back().get());
    {
        DiskOfSize disk(Out, DiskOfSize::Used(Out) + fs::file_size(ShapeSet()));
        EXPECT_EQ(
            ExportThroughDialog(m, file, ShapeFilter).rfind("Esri Shape export hiba: A fájl nem írható: ", 0),
            0u)
            << Told;
    }
    EXPECT_EQ(Snapshot(Out), old); // every member as it was, and no temporary beside them
}

namespace {
int ChildWrites = 0, ChildRenames = 0, KillAt = 0;
ssize_t HalfWriteThenDie(int fd, const void* data, size_t size) {
    if (++ChildWrites == KillAt) {
        if (::write(fd, data, size / 2) < 0) ::_exit(2);
        ::_exit(Killed);
    }
    return ::write(fd, data, size);
}
int RenameThenDie(const char* from, const char* to) {
    if (++ChildRenames == KillAt) ::_exit(Killed);
    return ::rename(from, to);
}
} // namespace

TEST_F(MainInterruptedWritesTest, AKilledShapeExportIsMendedByTheNext) {
    struct Case {
        const char* Name;
        bool AtRename; // else in the middle of a write
        int Call;      // the 1-based write or rename call of the export
        bool OldSetStays;
    };
    const Case cases[] = {
        {"killed while writing the .dbf", false, 3, true},
        // The renames follow one another at once; a kill between them leaves a mixed set.
        {"killed between the renames", true, 4, false},
    };
    auto fewer = PointMap(299);
    for (const Case& c : cases) {
        fs::remove_all(Out);
        fs::create_directories(Out);
        TMapDoc* m = Open(PointMap(300));
        const std::string file = (Out / "e.shp").string();
        ASSERT_EQ(ExportThroughDialog(m, file, ShapeFilter).rfind("Esri Shape export: ", 0), 0u) << Told;
        const auto old = Snapshot(Out);

        // Another VELM exports the map with a point fewer to the same files and is killed.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            KillAt = c.Call;
            if (c.AtRename)
                SaveSysCalls().Rename = RenameThenDie;
            else
                SaveSysCalls().Write = HalfWriteThenDie;
            TShapeExportResult r;
            TShapeExportOptions o;
            InitShapeExportOptions(o);
            try {
                ExportShapefiles(r, *fewer, file, o);
            } catch (...) {
                ::_exit(1);
            }
            ::_exit(0);
        }
        ASSERT_EQ(ExitCodeOf(child), Killed) << c.Name;
        EXPECT_FALSE(Hidden(Out).empty()) << c.Name << ": the killed export left nothing";
        if (c.OldSetStays) {
            EXPECT_EQ(Visible(Out), old) << c.Name;
        }

        // The next export in the window writes the whole set and leaves nothing else.
        m->RemoveObject(m->Objects.back().get());
        EXPECT_EQ(ExportThroughDialog(m, file, ShapeFilter).rfind("Esri Shape export: ", 0), 0u) << Told;
        EXPECT_EQ(Hidden(Out), std::vector<std::string>{}) << c.Name;
        EXPECT_EQ(Visible(Out).size(), 5u) << c.Name;
        TShpFile set;
        ReadShapefile(set, ShapeSet());
        EXPECT_EQ(set.RecordCount(), 299u) << c.Name;
        EXPECT_EQ(set.RowCount(), 299u) << c.Name;
        EXPECT_EQ(set.ValueText(298, set.FieldIndex("PONTSZAM"), 65001), "1298") << c.Name;
    }
}

TEST_F(MainInterruptedWritesTest, AKilledGeoPackageExportLeavesNoTemporaryAfterTheNext) {
    auto big = PointMap(3000);
    TMapDoc* m = Open(PointMap(300));
    const std::string file = (Out / "e.gpkg").string();
    const auto leftovers = [&] {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(Out))
            if (e.path().filename() != "e.gpkg") names.push_back(e.path().filename().string());
        return names;
    };
    // Another VELM exports to the same file over and over, and is killed while it writes. A kill
    // that came just after its rename left nothing: then once more.
    for (int attempt = 0; attempt < 50 && leftovers().empty(); ++attempt) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            TShapeExportOptions o;
            InitShapeExportOptions(o);
            o.Format = 1;
            for (;;) {
                TShapeExportResult r;
                try {
                    ExportShapefiles(r, *big, file, o);
                } catch (...) {
                    ::_exit(1);
                }
            }
        }
        int status = 0;
        pid_t ended = 0;
        while (leftovers().empty() && (ended = ::waitpid(child, &status, WNOHANG)) == 0)
            std::this_thread::yield();
        ASSERT_EQ(ended, 0) << "the other export ended by itself";
        ::kill(child, SIGKILL);
        ASSERT_EQ(ExitCodeOf(child), 128 + SIGKILL);
    }
    ASSERT_FALSE(leftovers().empty());

    ASSERT_EQ(ExportThroughDialog(m, file, GpkgFilter).rfind("GeoPackage export: 1 tábla", 0), 0u) << Told;
    EXPECT_EQ(leftovers(), std::vector<std::string>{});
}

TEST_F(MainInterruptedWritesTest, ASaveKilledAtItsRenameLeavesTheRoomForTheNext) {
    const fs::path dir = Folder.Dir.Path / "terkep";
    fs::create_directories(dir);
    const std::string path = (dir / "m.velm").string();
    PointMap(200)->SaveMapXml(path);
    TMapDoc* a = Open(Form->LoadMapFile(path));
    ASSERT_NE(a, nullptr);
    a->RemoveObject(a->Objects.back().get());

    // The same save in another VELM, killed at its rename: its whole temporary and the old file's
    // second name stay.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        KillAt = 1;
        SaveSysCalls().Rename = RenameThenDie;
        Form->SaveMap(a, false);
        ::_exit(0);
    }
    ASSERT_EQ(ExitCodeOf(child), Killed);
    const std::vector<std::string> left = Hidden(dir);
    ASSERT_EQ(left.size(), 2u);
    uintmax_t leftSize = 0;
    for (const std::string& name : left)
        if (name.ends_with(".tmp~")) leftSize = fs::file_size(dir / name);
    ASSERT_GT(leftSize, 0u);

    // The disk has just the room for the map that the leftover takes.
    std::string error;
    AnswerBox(error);
    {
        DiskOfSize disk(dir, fs::file_size(path) + leftSize + 64);
        EXPECT_TRUE(Form->SaveMap(a, false));
    }
    EXPECT_EQ(error, "");
    EXPECT_EQ(PendingModalAnswers(), 1);
    ClearModalAnswers();
    EXPECT_EQ(Hidden(dir), std::vector<std::string>{});
    EXPECT_FALSE(a->Modified);
    TMapDoc back;
    back.LoadMapXml(path);
    EXPECT_EQ(back.Objects.size(), 199u);
}
} // namespace
