#include "app/fMain.h"

#include "app/uDialogs.h"
#include "data/fNewMap.h"
#include "model/uFiles.h"
#include "model/uPrintArea.h"
#include "support/TestQtApp.h"
#include "support/TestSettingsFolder.h"

#include <QAction>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMimeData>
#include <QUrl>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>

namespace {
namespace fs = std::filesystem;

std::unique_ptr<TMapDoc> EmptyMap(const std::string& name) {
    auto m = std::make_unique<TMapDoc>();
    m->NewFromTemplate(nullptr);
    m->Name = name;
    return m;
}

class MainFilesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureTestApplication(); }
    void SetUp() override {
        ClearModalAnswers();
        SetCommandLineParams({});
        Form = std::make_unique<TMainForm>();
    }
    void TearDown() override {
        EXPECT_EQ(PendingModalAnswers(), 0);
        ClearModalAnswers();
        Form.reset();
        SetCommandLineParams({});
    }
    // Answers the next message box with result and keeps its text.
    void AnswerBox(std::string& text, int result = mrOK) {
        QueueModalAnswer([&text, result](QDialog& d) {
            auto* box = dynamic_cast<QMessageBox*>(&d);
            EXPECT_NE(box, nullptr);
            if (box) text = box->text().toStdString();
            return result;
        });
    }
    // Answers the next file dialog with the given file, or cancels it.
    void AnswerFile(const std::string& file, bool* shown = nullptr) {
        QueueModalAnswer([file, shown](QDialog& d) {
            auto* dlg = dynamic_cast<QFileDialog*>(&d);
            EXPECT_NE(dlg, nullptr);
            if (shown) *shown = true;
            if (!dlg || file.empty()) return int(mrCancel);
            dlg->selectFile(QString::fromStdString(file));
            return int(mrOK);
        });
    }
    // A saved map file with one object's worth of content: the map's own writer.
    std::string WriteMap(const std::string& name, const std::string& ext = ".velm") {
        auto m = EmptyMap(name);
        const std::string path = (Folder.Dir.Path / (name + ext)).string();
        m->SaveMapXml(path);
        return path;
    }
    TMapDoc* Open(std::unique_ptr<TMapDoc> m) {
        TMapDoc* d = m.get();
        Form->RegisterOpenedMap(std::move(m));
        return d;
    }
    // Through the action, after the enabling pass a user's click would follow.
    void Trigger(const char* name) {
        Form->UpdateAllActions();
        QAction* a = Form->Action(name);
        ASSERT_NE(a, nullptr);
        EXPECT_TRUE(a->isEnabled()) << name;
        a->trigger();
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> r;
        for (auto& m : Form->FMaps) r.push_back(m->Name);
        return r;
    }

    TestSettingsFolder Folder;
    std::unique_ptr<TMainForm> Form;
};

TEST_F(MainFilesTest, OpensMapFilesInAnyCaseAndListsUnknownFilesAlone) {
    const std::string a = WriteMap("elso");
    const std::string b = WriteMap("masodik", ".VELM");
    const std::string txt = (Folder.Dir.Path / "jegyzet.txt").string();
    WriteAll(txt, "x");
    std::string warning;
    AnswerBox(warning);
    Form->OpenFiles({a, txt, b});
    EXPECT_EQ(Names(), (std::vector<std::string>{"elso", "masodik"}));
    EXPECT_EQ(Form->FActiveMap, Form->FMaps[1].get());
    EXPECT_EQ(Form->FMapsOpenedHooks, 1);
    EXPECT_EQ(warning.rfind("Ezek a fájlok nem nyithatók meg (", 0), 0u);
    EXPECT_NE(warning.find("*.gpkg):\r\njegyzet.txt"), std::string::npos) << warning;
    EXPECT_EQ(warning.find("elso"), std::string::npos);
    ASSERT_EQ(AppSettings.RecentFiles.size(), 2u);
    EXPECT_EQ(AppSettings.RecentFiles[0], b);
}

TEST_F(MainFilesTest, DroppedLocalFilesOpen) {
    const std::string a = WriteMap("ejtett");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(a))});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Form.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Form.get(), &drop);
    ASSERT_EQ(Form->FMaps.size(), 1u);
    EXPECT_EQ(Form->FMaps[0]->FileName, a);
    EXPECT_TRUE(Form->acceptDrops());
}

TEST_F(MainFilesTest, UnreadableMapIsToldAndNothingOpensOrZooms) {
    const std::string bad = (Folder.Dir.Path / "rossz.velm").string();
    WriteAll(bad, "<VELM");
    std::string error;
    AnswerBox(error);
    Form->OpenFiles({bad});
    EXPECT_TRUE(Form->FMaps.empty());
    EXPECT_EQ(Form->FMapsOpenedHooks, 0);
    EXPECT_EQ(error.rfind("Megnyitási hiba: ", 0), 0u) << error;
    EXPECT_TRUE(AppSettings.RecentFiles.empty());
}

TEST_F(MainFilesTest, ProjectAmongDroppedFilesIsTheOnlyOneHandled) {
    const std::string map = WriteMap("terkep");
    std::string text;
    AnswerBox(text); // the project reader is not built yet, and says so
    Form->FormDropFiles(Form.get(), {map, (Folder.Dir.Path / "p.VELMPROJ").string()});
    EXPECT_TRUE(Form->FMaps.empty());
    EXPECT_NE(text.find("p.VELMPROJ"), std::string::npos);
}

TEST_F(MainFilesTest, OtherFormatsNameThemselvesAsNotReadYet) {
    struct Case {
        const char* file;
        const char* says;
    };
    for (const Case& c : {Case{"a.dat", "DAT"}, Case{"a.DXF", "DXF"}, Case{"a.ibn", "ITR"},
                          Case{"a.gml", "E-ING GML"}, Case{"a.GPKG", "GeoPackage"}}) {
        std::string text;
        AnswerBox(text);
        Form->OpenFiles({(Folder.Dir.Path / c.file).string()});
        EXPECT_NE(text.find(c.says), std::string::npos) << c.file << ": " << text;
        EXPECT_NE(text.find(c.file), std::string::npos) << text;
        EXPECT_NE(text.find("még nem"), std::string::npos) << text;
    }
    EXPECT_EQ(Form->FMapsOpenedHooks, 0);
}

TEST_F(MainFilesTest, RecentFilesStayDuringOutputJobs) {
    const std::string a = WriteMap("elso");
    SetCommandLineParams({"--png=x.png"});
    Form->OpenFiles({a});
    EXPECT_EQ(Form->FMaps.size(), 1u);
    EXPECT_TRUE(AppSettings.RecentFiles.empty());
    SetCommandLineParams({"--run=x"});
    Form->RememberRecentFile(a);
    EXPECT_EQ(AppSettings.RecentFiles.size(), 1u);
}

TEST_F(MainFilesTest, NewMapWithoutTemplateHasTheEmptyTemplate) {
    QueueModalAnswer([](QDialog& d) {
        auto& f = dynamic_cast<TNewMapForm&>(d);
        f.lbTemplates->setCurrentRow(0);
        f.edName->setText("Telek");
        return int(mrOK);
    });
    Form->Action("acNew")->trigger();
    ASSERT_EQ(Form->FMaps.size(), 1u);
    TMapDoc* m = Form->FActiveMap;
    ASSERT_EQ(m, Form->FMaps[0].get());
    EXPECT_EQ(m->Name, "Telek");
    EXPECT_EQ(m->Template->name, "Üres");
    ASSERT_EQ(m->Template->Layers.size(), 1u);
    EXPECT_EQ(m->Template->Layers[0]->no, 0);
    EXPECT_EQ(m->Template->Layers[0]->name, "Alap");
    EXPECT_EQ(m->Template->Layers[0]->textStyle, "Alap");
    TTextStyle* s = m->Template->TextStyleById("Alap");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->font, "Arial");
    EXPECT_DOUBLE_EQ(s->height, 2.0);
    QueueModalAnswer(mrCancel);
    Form->MiNew(Form.get());
    EXPECT_EQ(Form->FMaps.size(), 1u);
}

TEST_F(MainFilesTest, OpenDialogHandsItsFilesOn) {
    const std::string a = WriteMap("elso");
    AnswerFile(a);
    Form->Action("acOpen")->trigger();
    ASSERT_EQ(Form->FMaps.size(), 1u);
    EXPECT_EQ(Form->FMaps[0]->FileName, a);
    AnswerFile("");
    Form->MiOpen(Form.get());
    EXPECT_EQ(Form->FMaps.size(), 1u);
}

TEST_F(MainFilesTest, SaveAsksForANameOnlyWhenNeeded) {
    TMapDoc* m = Open(EmptyMap("uj"));
    const std::string target = (Folder.Dir.Path / "uj.velm").string();
    bool shown = false;
    AnswerFile(target, &shown);
    Trigger("acSave");
    EXPECT_TRUE(shown);
    EXPECT_EQ(m->FileName, target);
    EXPECT_FALSE(m->Modified);
    EXPECT_TRUE(fs::exists(target));
    EXPECT_EQ(AppSettings.RecentFiles.front(), target);
    // Named already: no dialog.
    m->SetModified(true);
    Form->MiSave(Form.get());
    EXPECT_FALSE(m->Modified);
    // Save as always asks; a cancel writes nothing.
    shown = false;
    AnswerFile("", &shown);
    Trigger("acSaveAs");
    EXPECT_TRUE(shown);
    EXPECT_EQ(m->FileName, target);
}

TEST_F(MainFilesTest, FailedSaveKeepsTheMapModifiedAndTheOldFile) {
    const std::string path = WriteMap("regi");
    auto loaded = Form->LoadMapFile(path);
    ASSERT_NE(loaded, nullptr);
    TMapDoc* m = Open(std::move(loaded));
    const std::string before = ReadAll(path);
    m->SetModified(true);
    const fs::path folder = Folder.Dir.Path / "mappa.velm";
    fs::create_directories(folder);
    std::string error;
    AnswerFile(folder.string());
    AnswerBox(error);
    EXPECT_FALSE(Form->SaveMap(m, true));
    EXPECT_EQ(error.rfind("Mentési hiba: ", 0), 0u) << error;
    EXPECT_TRUE(m->Modified);
    EXPECT_EQ(m->FileName, path);
    EXPECT_EQ(ReadAll(path), before);
    EXPECT_EQ(Form->FMaps.size(), 1u);
}

TEST_F(MainFilesTest, SaveQuestionAnswers) {
    TMapDoc* m = Open(EmptyMap("kerdes"));
    EXPECT_TRUE(Form->ConfirmSaveModified(m)); // unmodified: no question
    m->SetModified(true);
    std::string text;
    AnswerBox(text, mrCancel);
    EXPECT_FALSE(Form->ConfirmSaveModified(m));
    EXPECT_EQ(text, "A(z) \"kerdes\" térkép módosult. Menti?");
    AnswerBox(text, mrNo);
    EXPECT_TRUE(Form->ConfirmSaveModified(m));
    EXPECT_TRUE(m->Modified);
    AnswerBox(text, mrYes);
    AnswerFile(""); // the save dialog of a map without a file, cancelled
    EXPECT_FALSE(Form->ConfirmSaveModified(m));
}

TEST_F(MainFilesTest, ClosingActivatesTheMapAtThePlaceOrTheNewLast) {
    Open(EmptyMap("a"));
    TMapDoc* b = Open(EmptyMap("b"));
    Open(EmptyMap("c"));
    Form->SetActiveMap(b);
    Trigger("acClose");
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(Form->FActiveMap->Name, "c");
    Form->MiClose(Form.get());
    EXPECT_EQ(Form->FActiveMap->Name, "a");
    Form->FProjectFile = "p.velmproj";
    Form->MiClose(Form.get());
    EXPECT_EQ(Form->FActiveMap, nullptr);
    EXPECT_TRUE(Form->FProjectFile.empty());
    std::string text;
    AnswerBox(text);
    Form->MiClose(Form.get());
    EXPECT_EQ(text, "Nincs aktív térkép. Hozzon létre vagy nyisson meg egyet.");
}

TEST_F(MainFilesTest, CancelledCloseKeepsTheModifiedMap) {
    TMapDoc* m = Open(EmptyMap("mod"));
    m->SetModified(true);
    std::string text;
    AnswerBox(text, mrCancel);
    Form->MiClose(Form.get());
    ASSERT_EQ(Form->FMaps.size(), 1u);
    EXPECT_TRUE(m->Modified);
    EXPECT_EQ(Form->FActiveMap, m);
}

TEST_F(MainFilesTest, CancelAtTheSecondMapClosesNone) {
    TMapDoc* a = Open(EmptyMap("a"));
    TMapDoc* b = Open(EmptyMap("b"));
    Open(EmptyMap("c"));
    a->SetModified(true);
    b->SetModified(true);
    std::string first, second;
    AnswerBox(first, mrNo);
    AnswerBox(second, mrCancel);
    EXPECT_FALSE(Form->CloseAllMaps());
    EXPECT_EQ(Form->FMaps.size(), 3u);
    EXPECT_NE(second.find("\"b\""), std::string::npos);
    AnswerBox(first, mrNo);
    AnswerBox(second, mrNo);
    Trigger("acCloseAll"); // c is unmodified and asks nothing
    EXPECT_TRUE(Form->FMaps.empty());
}

TEST_F(MainFilesTest, CloseAllAndSaveAll) {
    // Nothing open: no question.
    Form->MiCloseAll(Form.get());
    Form->MiSaveAll(Form.get());
    TMapDoc* a = Open(EmptyMap("a"));
    TMapDoc* b = Open(EmptyMap("b"));
    a->SetModified(true);
    b->SetModified(true);
    // A cancelled dialog at the first map stops before the second.
    bool shownSecond = false;
    AnswerFile("");
    EXPECT_FALSE(Form->SaveAll());
    const std::string pa = (Folder.Dir.Path / "a.velm").string();
    const std::string pb = (Folder.Dir.Path / "b.velm").string();
    AnswerFile(pa);
    AnswerFile(pb, &shownSecond);
    Trigger("acSaveAll");
    EXPECT_TRUE(shownSecond);
    EXPECT_TRUE(fs::exists(pa) && fs::exists(pb));
    EXPECT_TRUE(Form->SaveAll()); // all saved: nothing asked
    Form->FProjectFile = "p.velmproj";
    EXPECT_TRUE(Form->CloseAllMaps());
    EXPECT_TRUE(Form->FMaps.empty());
    EXPECT_EQ(Form->FActiveMap, nullptr);
    EXPECT_TRUE(Form->FProjectFile.empty());
}

TEST_F(MainFilesTest, WindowCloseAsksForModifiedMaps) {
    TMapDoc* m = Open(EmptyMap("zar"));
    m->SetModified(true);
    std::string text;
    AnswerBox(text, mrCancel);
    bool canClose = true;
    Form->FormCloseQuery(Form.get(), canClose);
    EXPECT_FALSE(canClose);
    EXPECT_EQ(text, "A(z) \"zar\" térkép módosult. Menti?");
    AnswerBox(text, mrNo);
    Form->FormCloseQuery(Form.get(), canClose);
    EXPECT_TRUE(canClose);
}
} // namespace

namespace {
class MainBatchTest : public MainFilesTest {
protected:
    int32_t Run(std::vector<std::string> params) {
        SetCommandLineParams(std::move(params));
        Form->RunCommandLine();
        return Form->BatchExitCode();
    }
};

TEST_F(MainBatchTest, PngJobWritesTheViewAndTheLastPathWins) {
    const std::string map = WriteMap("kep");
    const fs::path a = Folder.Dir.Path / "a.png", b = Folder.Dir.Path / "b.png";
    EXPECT_EQ(Run({"--png=" + a.string(), map, "--png=" + b.string()}), 0);
    EXPECT_FALSE(fs::exists(a));
    QImage img(QString::fromStdString(b.string()));
    EXPECT_EQ(img.width(), 1400);
    EXPECT_EQ(img.height(), 1000);
    EXPECT_EQ(Form->FMaps.size(), 1u);
    EXPECT_TRUE(AppSettings.RecentFiles.empty());
}

TEST_F(MainBatchTest, EmptyViewMissingAndBrokenFiles) {
    const fs::path out = Folder.Dir.Path / "out.png";
    const std::string bad = (Folder.Dir.Path / "rossz.velm").string();
    WriteAll(bad, "nem xml");
    struct Case {
        std::vector<std::string> files;
        int32_t code;
    };
    // A batch job never shows a box: no answer is queued, so a box would fail the teardown.
    for (const Case& c :
         {Case{{}, 0}, Case{{(Folder.Dir.Path / "nincs.velm").string()}, 1}, Case{{bad}, 1}}) {
        Form = std::make_unique<TMainForm>();
        fs::remove(out);
        std::vector<std::string> params{"--png=" + out.string()};
        params.insert(params.end(), c.files.begin(), c.files.end());
        EXPECT_EQ(Run(params), c.code) << (c.files.empty() ? "" : c.files[0]);
        EXPECT_TRUE(fs::exists(out)); // the picture of what exists is still written
    }
}

TEST_F(MainBatchTest, JobsWithNothingToOutputEndWithTwo) {
    const std::string map = WriteMap("keret");
    const fs::path emf = Folder.Dir.Path / "k.emf";
    EXPECT_EQ(Run({"--emf=" + emf.string(), map}), 2);
    Form = std::make_unique<TMainForm>();
    EXPECT_EQ(Run({"--dxf=" + (Folder.Dir.Path / "x.dxf").string()}), 2);
    Form = std::make_unique<TMainForm>();
    EXPECT_EQ(Run({map}), -1); // no job: the program stays interactive
    ASSERT_EQ(Form->FMaps.size(), 1u);
    const std::string title = Form->windowTitle().toStdString();
    EXPECT_EQ(title.rfind("VELM – keret", 0), 0u) << title;
    EXPECT_NE(title.find(map), std::string::npos) << title;
}

TEST_F(MainBatchTest, PngJobOptions) {
    const std::string out = "--png=" + (Folder.Dir.Path / "o.png").string();
    struct Case {
        const char* mode;
        int32_t code;
    };
    for (const Case& c : {Case{"MONO", 3}, Case{"gray", 2}, Case{"print", 1}, Case{"valami", 0}}) {
        Form = std::make_unique<TMainForm>();
        EXPECT_EQ(Run({out, std::string("--colormode=") + c.mode}), 0);
        EXPECT_EQ(Form->FBatchColorMode, c.code) << c.mode;
    }
    const std::string a = WriteMap("a"), b = WriteMap("b");
    Form = std::make_unique<TMainForm>();
    EXPECT_EQ(Run({out, a, b, "--active0", "--center=\"650000,5\",240000,250"}), 0);
    EXPECT_EQ(Form->FActiveMap->Name, "a");
    Form = std::make_unique<TMainForm>();
    EXPECT_EQ(Run({out, a, b}), 0);
    EXPECT_EQ(Form->FActiveMap->Name, "b");
}

TEST_F(MainBatchTest, SelfTestKeepsTheUsersToolbarLayoutAndWritesNoSettings) {
    AppSettings.Toolbar.captions = true;
    AppSettings.ToolbarPlaces.clear();
    EXPECT_EQ(Run({"--selftest=x"}), 1); // the self-test itself is not built yet
    EXPECT_TRUE(SettingsWriteSuppressed);
    EXPECT_TRUE(KeepToolbarLayout);
    EXPECT_TRUE(SavedToolbarCaptions);
    EXPECT_TRUE(SavedToolbarPlaces.empty());
    EXPECT_FALSE(AppSettings.Toolbar.captions);
    EXPECT_FALSE(AppSettings.ToolbarPlaces.empty());
    SettingsWriteSuppressed = false;
    KeepToolbarLayout = false;
}

TEST_F(MainBatchTest, EmfJobRescalesTheFirstFrame) {
    auto m = EmptyMap("keret");
    auto area = std::make_unique<TPrintArea>();
    area->Width = 180;
    area->Height = 260;
    area->Scale = 1000;
    m->PrintAreas.push_back(std::move(area));
    const std::string map = (Folder.Dir.Path / "keret.velm").string();
    m->SaveMapXml(map);
    const fs::path emf = Folder.Dir.Path / "k.emf";
    EXPECT_EQ(Run({"--emf=" + emf.string(), "--scale=500", map}), 0);
    // The header record's frame, in 0.01 mm, after its type, size and bounds.
    const std::string bytes = ReadAll(emf);
    ASSERT_GE(bytes.size(), 40u);
    int32_t frame[4];
    std::memcpy(frame, bytes.data() + 24, sizeof frame);
    EXPECT_NEAR(frame[2] - frame[0], 36000, 2);
    EXPECT_NEAR(frame[3] - frame[1], 52000, 2);
}
} // namespace
