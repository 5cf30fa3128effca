// A project folder on a file server whose server stops answering (a hung server, a pulled cable):
// the window keeps answering while it is away, in a save, an auto-save, the recent files, an
// opening, a project and the start after a crash; what waits for the server says so within a few
// seconds and can be given up, and nothing is lost or half written when it comes back.
#include "app/MainFormFixture.h"

#include "app/fRecentFiles.h"
#include "app/fRecover.h"
#include "app/uAutoSave.h"
#include "model/uMapProject.h"
#include "model/uModel.h"
#include "model/uObjectCopy.h"
#include "platform/uAsyncCalls.h"
#include "support/FileServer.h"
#include "support/TestWait.h"
#include "ui/uDiskWait.h"
#include "ui/uStringGrid.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QImage>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace {
const char* const NotAnswering = "A lemez nem válaszol";

// Lets a stopped server go on once a test has run for TestWaitMs: a window that waits for it then
// ends the test with a failure instead of hanging the run.
class TResumeGuard {
public:
    explicit TResumeGuard(TFileServer& server)
        : Thread([this, &server] {
              std::unique_lock<std::mutex> lock(Lock);
              if (!Event.wait_for(lock, std::chrono::milliseconds(TestWaitMs), [this] { return Done; })) {
                  Fired = true;
                  server.Resume();
              }
          }) {}
    ~TResumeGuard() {
        {
            std::lock_guard<std::mutex> lock(Lock);
            Done = true;
        }
        Event.notify_all();
        Thread.join();
    }
    std::atomic<bool> Fired{false};

private:
    std::mutex Lock;
    std::condition_variable Event;
    bool Done = false;
    std::thread Thread;
};

class MainHungDriveTest : public MainFilesTest {
protected:
    void SetUp() override {
        MainFilesTest::SetUp();
        Server = std::make_unique<TFileServer>(skSshfs, SshfsMount::NoCache);
        Patience = DiskWaitPatienceMs();
        DiskWaitPatienceMs() = 50;
        AppSettings.Update.check = false;
        Form->FAutoSaveRoot = (Folder.Dir.Path / "autosave").string() + "/";
        // Counts the window's turns: it goes on counting while the window waits for the server.
        Beat = new QTimer(Form.get());
        Beat->setInterval(0);
        QObject::connect(Beat, &QTimer::timeout, [this] { ++Beats; });
        Beat->start();
    }
    void TearDown() override {
        DiskWaitPatienceMs() = Patience;
        if (Server) Server->Resume();
        MainFilesTest::TearDown();
        Server.reset();
    }
    // A map saved on the share while the server runs, opened from there and changed.
    TMapDoc* OpenEditedFromShare(const std::string& name) {
        const std::string path = (Server->PcA / (name + ".velm")).string();
        EmptyMap(name)->SaveMapXml(path);
        TMapDoc* m = Open(Form->LoadMapFile(path));
        m->Name = name + "_uj";
        m->SetModified(true);
        return m;
    }
    // What the server's own disk holds of a file of the share: read without the mount.
    std::string OnServer(const std::string& name) const { return ReadAll(Server->Served / name); }
    // No temporary of a save of the share's file name is left on the server: the file is whole.
    bool NoTemporaryOf(const std::string& name) const {
        const std::string prefix =
            fs::path(AtomicTempPrefix((Server->PcA / name).string())).filename().string();
        for (const auto& e : fs::directory_iterator(Server->Served))
            if (e.path().filename().string().rfind(prefix, 0) == 0) return false;
        return true;
    }
    // Answers the disk's question: checks that the window went on meanwhile (its timer and a call
    // queued before the command both ran while the server was away), runs then, and clicks button.
    void AnswerDiskQuestion(const std::string& button, std::function<void()> then = {}) {
        const int beatsBefore = Beats;
        auto queued = std::make_shared<bool>(false);
        QueueAsyncCall(nullptr, [queued] { *queued = true; });
        QueueModalAnswer([this, button, then, beatsBefore, queued](QDialog& d) {
            auto* box = dynamic_cast<QMessageBox*>(&d);
            EXPECT_NE(box, nullptr);
            if (!box) return int(mrCancel);
            Questions.push_back(box->text().toStdString());
            EXPECT_GT(Beats, beatsBefore);
            EXPECT_TRUE(*queued);
            if (then) then();
            for (QAbstractButton* b : box->buttons())
                if (b->text().toStdString() == button) b->click();
            return int(mrOK);
        });
    }
    // Waits until no look at path from before is still under way, so that the next one is new.
    static void Settle(const std::string& path) {
        EXPECT_TRUE(WaitForCondition([&] {
            TDiskLook look;
            return LookWithin(path, 10, look);
        }));
    }
    bool QuestionedAbout(const std::string& path) const {
        return Questions.size() == 1 && Questions[0].rfind(NotAnswering, 0) == 0 &&
               Questions[0].find(path) != std::string::npos;
    }
    // Waits until the saves of path that were given up have ended: a job in the same line runs
    // after them.
    static void WaitForGivenUpSaves(const std::string& path) {
        const auto job = TDiskJob::Start(
            path, [](TDiskJob&) {}, "save:" + AbsoluteFilePath(path));
        EXPECT_TRUE(WaitForCondition([&] { return job->Finished(); }));
    }

    std::unique_ptr<TFileServer> Server;
    int32_t Patience = 0;
    QTimer* Beat = nullptr;
    int Beats = 0;
    std::vector<std::string> Questions;
};

#define SKIP_WITHOUT_SHARE() SKIP_WITHOUT_SERVER(*Server)

TEST_F(MainHungDriveTest, ASaveOnAStoppedServerIsToldAndGivenUpLeavingTheFileAndTheMapAsTheyWere) {
    SKIP_WITHOUT_SHARE();
    TMapDoc* map = OpenEditedFromShare("terv");
    const std::string before = OnServer("terv.velm");
    TResumeGuard guard(*Server);
    Server->Stop();
    AnswerDiskQuestion("Mégse");
    Trigger("acSave");
    EXPECT_TRUE(QuestionedAbout(map->FileName)) << (Questions.empty() ? "" : Questions[0]);
    EXPECT_NE(Questions[0].find("a mentés elmarad: a térkép módosított marad, a fájl változatlan."),
              std::string::npos);
    EXPECT_TRUE(map->Modified);
    EXPECT_EQ(Form->StatusPanelText(3),
              "A térkép mentése elmaradt (a lemez nem válaszol: " + map->FileName + "); a fájl változatlan.");
    Server->Resume();
    WaitForGivenUpSaves(map->FileName);
    EXPECT_FALSE(guard.Fired);
    // Given up before it wrote, the save writes nothing when the server comes back.
    EXPECT_EQ(OnServer("terv.velm"), before);
    EXPECT_TRUE(NoTemporaryOf("terv.velm"));
    // The next save writes the map whole.
    Trigger("acSave");
    EXPECT_FALSE(map->Modified);
    EXPECT_NE(OnServer("terv.velm").find("terv_uj"), std::string::npos);
    EXPECT_TRUE(NoTemporaryOf("terv.velm"));
}

// Closing the window with a changed map of a stopped server: the save the close asks for is told
// and can be given up, and the window stays with the map as it was.
TEST_F(MainHungDriveTest, TheClosesSaveGivenUpKeepsTheWindowAndTheChangedMap) {
    SKIP_WITHOUT_SHARE();
    TMapDoc* map = OpenEditedFromShare("terv");
    const std::string before = OnServer("terv.velm");
    TResumeGuard guard(*Server);
    Server->Stop();
    std::string asked;
    AnswerBox(asked, mrYes);
    AnswerDiskQuestion("Mégse");
    EXPECT_FALSE(Form->close());
    EXPECT_EQ(asked, "A(z) \"terv_uj\" térkép módosult. Menti?");
    EXPECT_TRUE(QuestionedAbout(map->FileName)) << (Questions.empty() ? "" : Questions[0]);
    ASSERT_TRUE(Form->IsMapOpen(map));
    EXPECT_TRUE(map->Modified);
    EXPECT_FALSE(guard.Fired);
    Server->Resume();
    WaitForGivenUpSaves(map->FileName);
    EXPECT_EQ(OnServer("terv.velm"), before);
}

TEST_F(MainHungDriveTest, ASaveThatWaitsOnForTheServerCompletesWholeWhenItComesBack) {
    SKIP_WITHOUT_SHARE();
    struct Case {
        const char* what;
        const char* action;
    };
    const Case cases[] = {
        {"Mentés", "acSave"}, {"Összes mentése", "acSaveAll"}, {"Projekt mentése", "acProjectSave"}};
    TMapDoc* map = OpenEditedFromShare("terv");
    const std::string project = (Server->PcA / "p.velmproj").string();
    ASSERT_TRUE(Form->SaveProject(project));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Questions.clear();
        map->Name = std::string("terv_") + c.action;
        map->SetModified(true);
        Form->FMaps[0]->Visible = std::string(c.action) != "acProjectSave"; // a change of the list
        TResumeGuard guard(*Server);
        Server->Stop();
        AnswerDiskQuestion("Tovább vár", [this] { Server->Resume(); });
        Trigger(c.action);
        EXPECT_EQ(Questions.size(), 1u);
        EXPECT_FALSE(guard.Fired);
        if (std::string(c.action) == "acProjectSave") {
            EXPECT_FALSE(Form->ProjectChanged());
            TMapProjectFile saved;
            saved.LoadFromFile(project);
            ASSERT_EQ(saved.Maps.size(), 1u);
            EXPECT_FALSE(saved.Maps[0].Visible);
        } else {
            EXPECT_FALSE(map->Modified);
            EXPECT_NE(OnServer("terv.velm").find(map->Name), std::string::npos);
        }
        EXPECT_TRUE(NoTemporaryOf("terv.velm"));
        EXPECT_TRUE(NoTemporaryOf("p.velmproj"));
        ClearModalAnswers();
    }
}

TEST_F(MainHungDriveTest, TheAutoSaveTickWritesItsLocalCopyWhileTheServerIsAway) {
    SKIP_WITHOUT_SHARE();
    TMapDoc* map = OpenEditedFromShare("terv");
    AppSettings.AutoSave.on = true;
    Form->FRecoveryOffered = true;
    Form->FAutoSaveWaitQuery = [] { return false; };
    Form->StartAutoSaveTimer();
    TResumeGuard guard(*Server);
    Server->Stop();
    Form->FAutoSaveTimer->setInterval(0); // the tick comes now rather than in a minute
    ASSERT_TRUE(WaitForCondition([&] {
        QCoreApplication::processEvents();
        return Form->FAutoSave && !Form->FAutoSave->items.empty();
    }));
    EXPECT_FALSE(guard.Fired);
    const std::string copy = Form->FAutoSave->items[0].Path;
    EXPECT_NE(ReadAll(copy).find("terv_uj"), std::string::npos);
    // The original is named as the map knows it, with what the map last saw of it.
    const std::string info = ReadAll(copy + ".info");
    EXPECT_NE(info.find("orig=" + map->FileName + "\n"), std::string::npos) << info;
    EXPECT_NE(info.find("origstamp="), std::string::npos) << info;
    EXPECT_TRUE(map->Modified);
    EXPECT_EQ(map->FileName, (Server->PcA / "terv.velm").string());
}

TEST_F(MainHungDriveTest, RecentFilesShowAtOnceWithoutTheEntriesOfAStoppedServer) {
    SKIP_WITHOUT_SHARE();
    const std::string local = WriteMap("helyi");
    const std::string shared = (Server->PcA / "kozos.velm").string();
    EmptyMap("kozos")->SaveMapXml(shared);
    AppSettings.RecentFiles = {shared, local};
    const auto rowsOfTheDialog = [this] {
        std::vector<std::string> rows;
        QueueModalAnswer([&rows](QDialog& d) {
            auto* form = dynamic_cast<TRecentFilesForm*>(&d);
            EXPECT_NE(form, nullptr);
            if (form)
                for (int r = 0; r < form->Grid->Model()->RowCount(); ++r)
                    rows.push_back(form->Grid->Model()->Cell(r, 0));
            return int(mrCancel);
        });
        Trigger("acRecentFiles");
        return rows;
    };
    TResumeGuard guard(*Server);
    Server->Stop();
    EXPECT_EQ(rowsOfTheDialog(), (std::vector<std::string>{"helyi.velm"}));
    EXPECT_EQ(AppSettings.RecentFiles.size(), 2u); // out of reach now, not removed
    Server->Resume();
    EXPECT_TRUE(WaitForCondition([&] { return rowsOfTheDialog().size() == 2; }));
    EXPECT_FALSE(guard.Fired);
}

TEST_F(MainHungDriveTest, OpeningFromAStoppedServerIsToldAndCanBeGivenUp) {
    SKIP_WITHOUT_SHARE();
    const std::string local = WriteMap("helyi");
    const std::string shared = (Server->PcA / "kozos.velm").string();
    EmptyMap("kozos")->SaveMapXml(shared);
    const std::string project = (Server->PcA / "p.velmproj").string();
    TMapProjectFile list;
    list.AddMap(shared, true, true);
    WriteProjectFile(list, project);
    const auto givenUp = [](const std::string& path) {
        return "A(z) " + path + " megnyitása elmaradt: a lemez nem válaszol.";
    };
    struct Case {
        const char* what;
        std::function<void()> open;
        std::string told; // the status word
    };
    const Case cases[] = {
        {"a map dropped", [&] { DropFiles(Form.get(), {shared}); }, givenUp(shared)},
        {"a project dropped", [&] { DropFiles(Form.get(), {project}); }, givenUp(project)},
        {"a map on the command line",
         [&] {
             SetCommandLineParams({shared});
             Form->RunCommandLine();
         },
         givenUp(shared)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Questions.clear();
        TResumeGuard guard(*Server);
        Server->Stop();
        // While the opening waits, a close and a drop are refused with its own words.
        std::string closing, dropping;
        AnswerDiskQuestion("Mégse", [&] {
            EXPECT_FALSE(Form->close());
            closing = Form->StatusPanelText(3);
            DropFiles(Form.get(), {local});
            dropping = Form->StatusPanelText(3);
        });
        c.open();
        EXPECT_EQ(Questions.size(), 1u);
        EXPECT_NE(Questions.empty() ? std::string::npos : Questions[0].find("a fájl nem nyílik meg."),
                  std::string::npos);
        EXPECT_EQ(closing, "A megnyitás még tart: az ablak a megnyitás után zárható be.");
        EXPECT_EQ(dropping,
                  "A megnyitás még tart: fájl most nem nyitható meg, a megnyitás után húzza rá újra.");
        EXPECT_TRUE(Form->FMaps.empty());
        EXPECT_EQ(Form->StatusPanelText(3), c.told);
        Server->Resume();
        Settle(shared);
        Settle(project);
        EXPECT_FALSE(guard.Fired);
    }
    {
        // An output job asks nobody: it fails and says why.
        TResumeGuard guard(*Server);
        Server->Stop();
        const std::string png = (Folder.Dir.Path / "k.png").string();
        SetCommandLineParams({"--png=" + png, shared});
        testing::internal::CaptureStderr();
        Form->RunCommandLine();
        const std::string told = testing::internal::GetCapturedStderr();
        EXPECT_EQ(Form->BatchExitCode(), 1);
        EXPECT_NE(told.find("Megnyitási hiba: " + givenUp(shared)), std::string::npos) << told;
        Server->Resume();
        Settle(shared);
        EXPECT_FALSE(guard.Fired);
    }
    // Waited for, it opens once the server is back.
    SetCommandLineParams({});
    TResumeGuard guard(*Server);
    Server->Stop();
    Questions.clear();
    AnswerDiskQuestion("Tovább vár", [this] { Server->Resume(); });
    DropFiles(Form.get(), {shared});
    EXPECT_EQ(Names(), (std::vector<std::string>{"kozos"}));
    EXPECT_FALSE(guard.Fired);
}

// sshfs as users mount it answers for the times of a file it has just read from its cache, while
// the server is away: neither the save nor the opening may take that for the disk's answer.
TEST_F(MainHungDriveTest, TheShareClientsCacheOfTimesDoesNotHideAStoppedServer) {
    Server = std::make_unique<TFileServer>(skSshfs, SshfsMount::Defaults);
    SKIP_WITHOUT_SHARE();
    TMapDoc* map = OpenEditedFromShare("terv");
    const std::string other = (Server->PcA / "masik.velm").string();
    EmptyMap("masik")->SaveMapXml(other);
    const std::string before = OnServer("terv.velm");
    TDiskLook look;
    ASSERT_TRUE(LookWithin(other, DiskLookMs, look) && look.Found);
    TResumeGuard guard(*Server);
    Server->Stop();
    EXPECT_TRUE(LookWithin(other, DiskLookMs, look)); // the cache answers for it
    AnswerDiskQuestion("Mégse");
    Trigger("acSave");
    EXPECT_TRUE(QuestionedAbout(map->FileName)) << (Questions.empty() ? "" : Questions[0]);
    EXPECT_TRUE(map->Modified);
    Questions.clear();
    AnswerDiskQuestion("Mégse");
    DropFiles(Form.get(), {other});
    EXPECT_TRUE(QuestionedAbout(other)) << (Questions.empty() ? "" : Questions[0]);
    EXPECT_EQ(Names(), (std::vector<std::string>{"terv_uj"}));
    EXPECT_FALSE(guard.Fired);
    Server->Resume();
    WaitForGivenUpSaves(map->FileName);
    EXPECT_EQ(OnServer("terv.velm"), before);
    EXPECT_TRUE(NoTemporaryOf("terv.velm"));
}

TEST_F(MainHungDriveTest, TheSaveDialogAndTheProjectListDoNotWaitForAStoppedServer) {
    SKIP_WITHOUT_SHARE();
    TMapDoc* map = OpenEditedFromShare("terv");
    const std::string project = (Server->PcA / "p.velmproj").string();
    ASSERT_TRUE(Form->SaveProject(project));
    TResumeGuard guard(*Server);
    Server->Stop();
    // The dialog starts in the documents folder instead of the map's, whose listing would wait.
    std::string started;
    QueueModalAnswer([&started](QDialog& d) {
        if (auto* dialog = dynamic_cast<QFileDialog*>(&d))
            started = dialog->directory().absolutePath().toStdString();
        return int(mrCancel);
    });
    Trigger("acSaveAs");
    std::string documents = DefaultFolder();
    while (documents.size() > 1 && documents.back() == '/') documents.pop_back();
    EXPECT_EQ(started, documents);
    // The maps the project lists are the open ones by their names: no question of the server.
    EXPECT_FALSE(Form->ProjectChanged());
    map->SetModified(false);
    EXPECT_TRUE(Form->close());
    EXPECT_FALSE(guard.Fired);
}

// A map whose image lies on a stopped server: its opening does not count the image as missing,
// and the view paints without waiting for it.
TEST_F(MainHungDriveTest, AnImageOfAStoppedServerHoldsNeitherTheOpeningNorThePaint) {
    SKIP_WITHOUT_SHARE();
    const std::string image = (Server->PcA / "ortofoto.png").string();
    QImage pixels(40, 20, QImage::Format_RGB32);
    pixels.fill(Qt::darkGreen);
    ASSERT_TRUE(pixels.save(QString::fromStdString(image), "PNG"));
    auto m = EmptyMap("helyi");
    auto raster = std::make_unique<TRasterEnt>();
    raster->Layer = m->ActiveLayer, raster->W = 40, raster->H = 20, raster->C = 0, raster->F = 20;
    raster->Path = image;
    m->AddObject(std::move(raster));
    const std::string local = (Folder.Dir.Path / "helyi.velm").string();
    m->SaveMapXml(local);
    TResumeGuard guard(*Server);
    Server->Stop();
    Form->ShowStatus("");
    std::unique_ptr<TMapDoc> opened = Form->LoadMapFile(local);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(Form->StatusPanelText(3), ""); // not missing: its disk does not answer now
    Open(std::move(opened));
    Form->FMapControl->resize(400, 200);
    Form->ZoomAll();
    Form->RefreshView(false);
    EXPECT_FALSE(guard.Fired);
    Server->Resume();
    Settle(image);
}

TEST_F(MainHungDriveTest, TheStartAfterACrashOffersTheLocalCopyOfAMapOfAStoppedServer) {
    SKIP_WITHOUT_SHARE();
    TMapDoc* map = OpenEditedFromShare("terv");
    const std::string file = map->FileName;
    ASSERT_EQ(Form->AutoSaveAllMaps(), 1);
    Form->FAutoSave->Detach(); // the run is killed: its session stays behind
    Form.reset();
    TResumeGuard guard(*Server);
    Server->Stop();
    // The next start, while the server is away.
    Form = std::make_unique<TMainForm>();
    Form->FAutoSaveRoot = (Folder.Dir.Path / "autosave").string() + "/";
    std::string original;
    QueueModalAnswer([&original](QDialog& d) {
        auto* window = dynamic_cast<TRecoverForm*>(&d);
        EXPECT_NE(window, nullptr);
        if (!window) return int(mrCancel);
        if (window->Grid->item(0, 1)) original = window->Grid->item(0, 1)->text().toStdString();
        window->btnRecover->click();
        return int(mrYes);
    });
    Form->AfterFirstShow();
    EXPECT_EQ(original, file + " (most nem érhető el: a lemeze nem válaszol)");
    ASSERT_EQ(Names(), (std::vector<std::string>{"terv_uj"}));
    TMapDoc* recovered = Form->FMaps[0].get();
    EXPECT_TRUE(recovered->Modified);
    EXPECT_EQ(recovered->FileName, file);
    EXPECT_FALSE(guard.Fired);
    // Back again, the recovered map saves over the file it came from without a question.
    Server->Resume();
    Trigger("acSave");
    EXPECT_FALSE(recovered->Modified);
    EXPECT_NE(OnServer("terv.velm").find("terv_uj"), std::string::npos);
}
} // namespace
