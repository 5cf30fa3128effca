// What arrives while a save waits for a folder another program saves into: the window keeps
// handling events, but nothing opens, closes or switches maps or projects until the save has ended,
// and the save writes the map and the file it began with.
#include "app/MainFormFixture.h"

#include "model/uMapProject.h"
#include "support/FolderLockHolder.h"
#include "ui/uWindowPos.h"

#include <QCoreApplication>
#include <QTimer>

#include <functional>
#include <memory>

namespace {
const char* const DropRefused = "A mentés még tart: fájl most nem nyitható meg, a mentés után húzza rá újra.";
const char* const Waited = "várakozás"; // the busy folder's question, as the boxes are noted

class MainSaveWaitTest : public MainFilesTest {
protected:
    void SetUp() override {
        MainFilesTest::SetUp();
        Busy = Folder.Dir.Path / "kozos";
        fs::create_directories(Busy);
        Form->FSaveLockPatienceMs = 20;
    }
    void TearDown() override {
        Other.reset();
        MainFilesTest::TearDown();
    }
    // A map saved in the busy folder, opened and renamed here: the name tells whose content a
    // file holds.
    TMapDoc* OpenEdited(const std::string& name) {
        const std::string path = (Busy / (name + ".velm")).string();
        EmptyMap(name)->SaveMapXml(path);
        TMapDoc* m = Open(Form->LoadMapFile(path));
        m->Name = name + "_uj";
        m->SetModified(true);
        return m;
    }
    // Files dragged from a file manager onto the window and let go there.
    void Drop(const std::vector<std::string>& files) { DropFiles(Form.get(), files); }
    // Another program starts saving into the busy folder and holds it.
    void HoldBusyFolder() { Other = std::make_unique<FolderLockHolder>(Busy); }
    // Runs arrive at the first event the save's wait handles.
    void DuringTheWait(std::function<void()> arrive) {
        QTimer::singleShot(0, Form.get(), [this, arrive = std::move(arrive)] {
            arrive();
            Arrived = true;
        });
    }
    // Answers the boxes to come, noting each: the busy folder's question (noted as Waited) after
    // inQuestion ran, by letting the other program end its save and waiting on; every other box
    // with answer. A question that comes before what was to arrive during the wait (a loaded
    // machine's wait can run out before it handles an event) waits once more, unnoted. Spare
    // answers keep a box that should not show from hanging the test; Finish drops them.
    void AnswerBoxes(int answer, std::function<void()> inQuestion = {}) {
        for (int i = 0; i < 12; ++i)
            QueueModalAnswer([this, answer, inQuestion](QDialog& d) {
                auto* box = dynamic_cast<QMessageBox*>(&d);
                if (!box) {
                    Boxes.push_back("(" + d.windowTitle().toStdString() + ")");
                    return int(mrCancel);
                }
                const std::string text = box->text().toStdString();
                if (text.rfind("Egy másik program éppen ment ebbe a mappába: " + Busy.string(), 0) != 0) {
                    Boxes.push_back(text);
                    return answer;
                }
                const bool waitOnly = !Arrived && !inQuestion;
                if (!waitOnly) {
                    Boxes.push_back(Waited);
                    if (inQuestion) inQuestion();
                    if (Other) Other->Release();
                }
                for (QAbstractButton* b : box->buttons())
                    if (b->text() == "Tovább vár") b->click();
                return int(mrOK);
            });
    }
    void Finish() {
        ClearModalAnswers();
        Arrived = false;
        Boxes.clear();
    }
    static std::string Question(const std::string& map) {
        return "A(z) \"" + map + "\" térkép módosult. Menti?";
    }

    fs::path Busy;
    std::unique_ptr<FolderLockHolder> Other;
    bool Arrived = false;
    std::vector<std::string> Boxes;
};

TEST_F(MainSaveWaitTest, AMapSaveThatWaitsWritesItsOwnMapWhateverArrivesMeanwhile) {
    TMapDoc* a = OpenEdited("a");
    const std::string aFile = a->FileName;
    const std::string m0 = WriteMap("m0"), b = WriteMap("b");
    TMapProjectFile list;
    list.AddMap(m0, true, true);
    const std::string project = (Folder.Dir.Path / "p.velmproj").string();
    WriteProjectFile(list, project);
    Form->FNoticeMomentQuery = [] { return true; };
    const bool windowPlaces = WindowPosEnabled;
    WindowPosEnabled = false;

    struct Case {
        const char* what;
        bool inQuestion; // arrives while the busy folder's question stands, else during the wait
        std::function<void()> arrive;
        const char* status;
        std::function<void()> after; // what became of it once the save has ended
    };
    const Case cases[] = {
        {"a project dropped", false, [&] { Drop({project}); }, DropRefused, {}},
        {"a project dropped at the question", true, [&] { Drop({project}); }, DropRefused, {}},
        {"a map dropped", false, [&] { Drop({b}); }, DropRefused, {}},
        {"the window closed",
         false,
         [&] { EXPECT_FALSE(Form->close()); },
         "A mentés még tart: az ablak a mentés után zárható be.",
         {}},
        // The download's restart offer would close the window.
        {"a downloaded update's notice", false,
         [&] {
             Form->FDownloadOk = true;
             Form->FDownloadVersion = "9.9";
             Form->FDownloadResultPending = true;
             Form->ShowPendingDownloadResult();
         },
         nullptr,
         [&] {
             EXPECT_TRUE(Form->FDownloadResultPending);
             AnswerButton("Később");
             Form->ShowPendingDownloadResult();
             EXPECT_FALSE(Form->FDownloadResultPending);
         }},
        // The recovery offer opens the maps it recovers.
        {"the recovery offer", false, [&] { Form->AfterFirstShow(); }, nullptr,
         [&] {
             EXPECT_FALSE(Form->FRecoveryOffered);
             QCoreApplication::sendPostedEvents();
             EXPECT_TRUE(Form->FRecoveryOffered);
         }},
    };
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        a->Name = "a" + std::to_string(++round);
        a->SetModified(true);
        Form->ShowStatus("");
        HoldBusyFolder();
        if (!c.inQuestion) DuringTheWait(c.arrive);
        AnswerBoxes(mrNo, c.inQuestion ? c.arrive : std::function<void()>{});
        Trigger("acSave");
        EXPECT_EQ(Boxes, (std::vector<std::string>{Waited}));
        Finish();
        ASSERT_EQ(Form->FMaps.size(), 1u);
        EXPECT_EQ(Form->FMaps[0].get(), a);
        EXPECT_EQ(Form->FActiveMap, a);
        EXPECT_TRUE(Form->FProjectFile.empty());
        EXPECT_EQ(a->FileName, aFile);
        EXPECT_FALSE(a->Modified);
        EXPECT_NE(ReadAll(aFile).find("\"a" + std::to_string(round) + "\""), std::string::npos);
        EXPECT_EQ(Form->StatusPanelText(3), c.status ? c.status : "");
        if (c.after) c.after();
    }
    WindowPosEnabled = windowPlaces;

    // With no save running the drop opens as it always did.
    Drop({project});
    EXPECT_EQ(Names(), (std::vector<std::string>{"m0"}));
    EXPECT_EQ(Form->FProjectFile, project);
}

TEST_F(MainSaveWaitTest, AProjectSaveThatWaitsWritesItsOwnProjectFileWhenAnotherIsDropped) {
    const std::string m1 = WriteMap("m1"), m2 = WriteMap("m2"), m3 = WriteMap("m3");
    const std::string p1 = (Busy / "p1.velmproj").string(), p2 = (Folder.Dir.Path / "p2.velmproj").string();
    TMapProjectFile first, second;
    first.AddMap(m1, true, true);
    first.AddMap(m2, true, false);
    WriteProjectFile(first, p1);
    second.AddMap(m3, true, true);
    WriteProjectFile(second, p2);
    const std::string p2Before = ReadAll(p2);
    ASSERT_TRUE(Form->OpenProject(p1));
    Form->FMaps[1]->Visible = false;

    HoldBusyFolder();
    DuringTheWait([&] { Drop({p2}); });
    AnswerBoxes(mrNo);
    Trigger("acProjectSave");
    EXPECT_EQ(Boxes, (std::vector<std::string>{Waited}));
    Finish();
    EXPECT_EQ(Names(), (std::vector<std::string>{"m1", "m2"}));
    EXPECT_EQ(Form->FProjectFile, p1);
    EXPECT_FALSE(Form->ProjectChanged());
    EXPECT_EQ(ReadAll(p2), p2Before);
    TMapProjectFile saved;
    saved.LoadFromFile(p1);
    ASSERT_EQ(saved.Maps.size(), 2u);
    EXPECT_FALSE(saved.Maps[1].Visible);
    EXPECT_EQ(Form->StatusPanelText(3), DropRefused);
}

// Files dropped while the first of three maps waits: the walk over the maps meets every one.
TEST_F(MainSaveWaitTest, ClosingOrSavingSeveralMapsSavesOrAsksEveryOneWhenFilesAreDroppedMeanwhile) {
    const std::string x = WriteMap("x"), y = WriteMap("y");
    const bool windowPlaces = WindowPosEnabled;
    WindowPosEnabled = false;
    struct Case {
        const char* what;
        std::function<void()> run;
        bool asks;   // each map's save question
        size_t left; // maps open afterwards
    };
    const Case cases[] = {
        {"the window closed", [&] { EXPECT_TRUE(Form->close()); }, true, 3},
        {"Összes mentése", [&] { Trigger("acSaveAll"); }, false, 3},
        {"Összes bezárása", [&] { Trigger("acCloseAll"); }, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Form->CloseAllMaps());
        for (const char* name : {"m1", "m2", "m3"}) OpenEdited(name);
        HoldBusyFolder();
        DuringTheWait([&] {
            Drop({x});
            Drop({y});
        });
        AnswerBoxes(mrYes);
        c.run();
        const std::vector<std::string> asked = {Question("m1_uj"), Waited, Question("m2_uj"),
                                                Question("m3_uj")};
        EXPECT_EQ(Boxes, c.asks ? asked : std::vector<std::string>{Waited});
        Finish();
        EXPECT_EQ(Form->FMaps.size(), c.left);
        for (const auto& m : Form->FMaps) EXPECT_FALSE(m->Modified) << m->Name;
        for (const char* name : {"m1", "m2", "m3"})
            EXPECT_NE(
                ReadAll((Busy / (std::string(name) + ".velm")).string()).find(std::string(name) + "_uj"),
                std::string::npos)
                << name;
        EXPECT_EQ(Form->StatusPanelText(3), DropRefused);
    }
    WindowPosEnabled = windowPlaces;
}
} // namespace
