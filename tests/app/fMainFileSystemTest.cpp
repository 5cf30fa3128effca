// The window on the file system as users have it: arguments the program may not look at, a
// settings folder that cannot be written, names proposed from maps' names, a file's group, names
// that are not text, and the recent list's names kept as they are.
#include "app/MainFormFixture.h"

#include "app/fRecentFiles.h"
#include "model/uMapProject.h"
#include "model/uTemplateStore.h"
#include "model/uText.h"
#include "support/TestTempDir.h"
#include "ui/uStringGrid.h"

#include <QDialogButtonBox>
#include <QInputDialog>
#include <QPushButton>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {
class MainFileSystemTest : public MainFilesTest {
protected:
    int32_t Run(std::vector<std::string> params) {
        SetCommandLineParams(std::move(params));
        Form->RunCommandLine();
        return Form->BatchExitCode();
    }
    // The next file dialog: what it proposes (the full path), then its own Save button pressed,
    // or the dialog cancelled.
    static void AnswerProposal(std::string& proposed, bool accept) {
        QueueModalAnswer([&proposed, accept](QDialog& d) {
            auto* dlg = dynamic_cast<QFileDialog*>(&d);
            EXPECT_NE(dlg, nullptr);
            if (!dlg) return int(mrCancel);
            proposed = dlg->selectedFiles().value(0).toStdString();
            if (!accept) return int(mrCancel);
            auto* box = dlg->findChild<QDialogButtonBox*>();
            EXPECT_NE(box, nullptr);
            if (!box) return int(mrCancel);
            for (QAbstractButton* b : box->buttons())
                if (box->buttonRole(b) == QDialogButtonBox::AcceptRole) b->click();
            return dlg->result() == QDialog::Accepted ? int(mrOK) : int(mrCancel);
        });
    }
};

// A loop of links, a folder and a pipe given as maps: each refused with its reason, the job ended
// with its code and the picture of what opened written; no error escapes to the unhandled-error
// box. Run interactively, the same refusal is a box of its own.
TEST_F(MainFileSystemTest, ArgumentsThatCannotBeReadAreRefusedWithTheirReason) {
    const fs::path dir = Folder.Dir.Path;
    fs::create_symlink("hurok.velm", dir / "hurok.velm");
    fs::create_directory(dir / "mappa.velm");
    ASSERT_EQ(::mkfifo((dir / "cso.velm").c_str(), 0600), 0);
    const std::string map = WriteMap("jo");
    struct Case {
        std::string Arg, Reason;
    };
    const Case cases[] = {
        {(dir / "hurok.velm").string(), "a szimbolikus linkek körbe mutatnak"},
        {(dir / "mappa.velm").string(), "ez mappa, nem fájl"},
        {(dir / "cso.velm").string(), "ez nem közönséges fájl, hanem eszköz, cső vagy foglalat"},
    };
    for (const Case& c : cases) {
        for (const char* job : {"--png=", "--dxf="}) {
            Form = std::make_unique<TMainForm>();
            const fs::path out = dir / (std::string(job[2] == 'p' ? "k.png" : "k.dxf"));
            fs::remove(out);
            testing::internal::CaptureStderr();
            EXPECT_EQ(Run({job + out.string(), c.Arg, map}), 1) << c.Arg;
            const std::string told = testing::internal::GetCapturedStderr();
            EXPECT_NE(told.find("Megnyitási hiba: A fájl nem nyitható meg: " + c.Arg + " (" + c.Reason + ")"),
                      std::string::npos)
                << told;
            EXPECT_EQ(Form->FMaps.size(), 1u);
            EXPECT_TRUE(fs::exists(out)) << c.Arg;
        }
        Form = std::make_unique<TMainForm>();
        std::string box;
        AnswerBox(box);
        EXPECT_EQ(Run({c.Arg, map}), -1);
        EXPECT_EQ(box, "Megnyitási hiba: A fájl nem nyitható meg: " + c.Arg + " (" + c.Reason + ")");
        EXPECT_EQ(Form->FMaps.size(), 1u);
    }
    // A folder opened as a map by the file road names what it is, not "not found".
    std::string box;
    AnswerBox(box);
    Form->OpenFiles({(dir / "mappa.velm").string()});
    EXPECT_EQ(box, "Megnyitási hiba: A térkép fájl nem olvasható: " + (dir / "mappa.velm").string() +
                       " (ez mappa, nem fájl)");
}

// The settings folder cannot be made (a file stands in its place): the close says so with the
// reason and goes on; the settings dialog says the same, once.
TEST_F(MainFileSystemTest, SettingsThatCannotBeWrittenAreAWarningAndTheCloseGoesOn) {
    const fs::path folder = Folder.SettingsFile().parent_path();
    fs::create_directories(folder.parent_path());
    WriteAll(folder, "egy fájl");
    const std::string warning =
        "A program beállításai nem menthetők: a mappa nem hozható létre: " + folder.string() + " (a(z) " +
        folder.string() + " nem mappa, hanem fájl)";
    // A switch of the window writes the settings at once: the warning, the switch in force.
    std::string box;
    const bool ortho = AppSettings.Snap.ortho;
    AnswerBox(box);
    Trigger("acOrthoMode");
    EXPECT_EQ(box, warning);
    EXPECT_NE(AppSettings.Snap.ortho, ortho);
    // Flipped back, the same reason is told in the status bar, not in a box at every click.
    box.clear();
    AnswerBox(box);
    Trigger("acOrthoMode");
    EXPECT_EQ(PendingModalAnswers(), 1);
    EXPECT_EQ(box, "");
    EXPECT_EQ(Form->StatusPanelText(3), warning);
    EXPECT_EQ(AppSettings.Snap.ortho, ortho);
    // The close, after which the values are gone, tells it in a box again.
    bool canClose = false;
    Form->FormCloseQuery(Form.get(), canClose);
    EXPECT_TRUE(canClose);
    EXPECT_EQ(box, warning);
}

// The user's template folder cannot be made: said, and the save dialog still opens, so that the
// template is saved elsewhere; a save that fails there is an error of its own, no unhandled one.
TEST_F(MainFileSystemTest, ATemplateIsSavedElsewhereWhenItsFolderCannotBeMade) {
    Open(EmptyMap("sablonos"));
    const fs::path folder = UserTemplateFolder();
    fs::create_directories(folder.parent_path());
    WriteAll(folder, "egy fájl");
    std::string warning, name = "Saját";
    QueueModalAnswer([&name](QDialog& d) {
        if (auto* input = dynamic_cast<QInputDialog*>(&d)) input->setTextValue(QString::fromStdString(name));
        return int(mrOK);
    });
    AnswerBox(warning);
    const std::string elsewhere = (Folder.Dir.Path / "sajat.velms").string();
    AnswerFile(elsewhere);
    Trigger("acSaveTemplate");
    EXPECT_EQ(warning, "A saját sablonok mappája nem használható: a mappa nem hozható létre: " +
                           folder.string() + " (a(z) " + folder.string() +
                           " nem mappa, hanem fájl). A sablon más mappába menthető, de az új térképek "
                           "sablonjai között csak a saját sablonok mappájából látszik.");
    TTemplate saved;
    saved.LoadFromFile(elsewhere);
    EXPECT_EQ(saved.name, "Saját");

    std::string error;
    QueueModalAnswer(mrOK);
    AnswerBox(warning);
    AnswerFile((Folder.Dir.Path / "nincs" / "s.velms").string());
    AnswerBox(error);
    Trigger("acSaveTemplate");
    EXPECT_EQ(error.rfind("Mentési hiba: A sablon nem menthető: a mappa nem létezik: ", 0), 0u) << error;
}

// A map named after a house or a parcel number: every proposal from its name keeps the name with
// "_" for the "/", in the map's folder; accepted as it is, the map is saved under it.
TEST_F(MainFileSystemTest, NamesProposedFromAMapsNameCanBeSavedAsProposed) {
    const fs::path dir = Folder.Dir.Path / "munka";
    fs::create_directories(dir);
    fs::create_directories(dir / "Ős utca 12");
    const std::string first = (dir / "elso.velm").string();
    EmptyMap("elso")->SaveMapXml(first);
    Open(EmptyMap("masik")); // a project needs two maps
    TMapDoc* map = Open(Form->LoadMapFile(first));
    map->Name = "Ős utca 12/A";
    struct Case {
        const char* Action;
        std::string Proposed;
    };
    const Case cases[] = {
        {"acSaveAs", "Ős utca 12_A.velm"},
        {"acExportMap", "Ős utca 12_A.dxf"},
        {"acProjectSaveAs", "Ős utca 12_A.velmproj"},
    };
    for (const Case& c : cases) {
        std::string proposed;
        AnswerProposal(proposed, false);
        Trigger(c.Action);
        EXPECT_EQ(proposed, (dir / c.Proposed).string()) << c.Action;
    }
    std::string proposed;
    AnswerProposal(proposed, true);
    Trigger("acSaveAs");
    EXPECT_EQ(map->FileName, (dir / "Ős utca 12_A.velm").string());
    EXPECT_FALSE(map->Modified);
    EXPECT_TRUE(fs::is_empty(dir / "Ős utca 12"));
    // The first save of a new map proposes the same way.
    TMapDoc* fresh = Open(EmptyMap("123/4"));
    fresh->SetModified(true);
    AnswerProposal(proposed, false);
    Trigger("acSave");
    EXPECT_EQ(fs::path(proposed).filename(), "123_4.velm");
    EXPECT_TRUE(fresh->Modified);
}

// A map of the office group saved by one who may not give it that group: saved, and the box says
// who may no longer write it.
TEST_F(MainFileSystemTest, AGroupThatCannotBeKeptIsToldAndTheMapIsSaved) {
    const std::string path = WriteMap("kozos");
    if (::chown(path.c_str(), ::getuid(), 4242) != 0)
        GTEST_SKIP() << "giving a file another group needs root";
    TMapDoc* map = Open(Form->LoadMapFile(path));
    map->SetModified(true);
    SaveSysCalls().Fchown = [](int, uid_t, gid_t) {
        errno = EPERM;
        return -1;
    };
    std::string box;
    AnswerBox(box);
    Trigger("acSave");
    SaveSysCalls() = DefaultSaveSysCalls();
    EXPECT_FALSE(map->Modified);
    const std::string start =
        "A térkép mentve. A fájl csoportja nem maradt meg: " + path + " (eddig a(z) „4242” csoporté volt";
    EXPECT_EQ(box.rfind(start, 0), 0u) << box;
    EXPECT_TRUE(box.ends_with("a csoport többi tagja így nem írhatja a fájlt).")) << box;
}

// Maps whose file names are no UTF-8 text (Latin-2 bytes of an old archive): the project save says
// that it cannot hold them and writes nothing; the maps stay open and saved. Opening them says that
// the recent list cannot hold them either.
TEST_F(MainFileSystemTest, NamesThatAreNotTextAreSaidNotReplaced) {
    const std::string a = WriteMap("F\xF6ldm\xE9r\xE9s"), b = WriteMap("m\xE1sik");
    std::string box;
    Form->OpenFiles({a, b});
    ASSERT_EQ(Form->FMaps.size(), 2u);
    EXPECT_TRUE(AppSettings.RecentFiles.empty());
    EXPECT_EQ(
        Form->StatusPanelText(3),
        "A(z) „" + PrintableBytes(b, 4096) +
            "” fájl neve nem tárolható a program beállításaiban (nem UTF-8 szöveg, vagy vezérlőkaraktert "
            "tartalmaz): az Előzmények között nem jelenik meg.");
    const std::string project = (Folder.Dir.Path / "p.velmproj").string();
    AnswerFile(project);
    AnswerBox(box);
    Trigger("acProjectSaveAs");
    EXPECT_EQ(box.rfind("Projekt mentési hiba: A projekt nem menthető: a(z) „" + PrintableBytes(a, 4096) +
                            "” térkép fájljának neve nem tárolható a projektben (",
                        0),
              0u)
        << box;
    EXPECT_NE(box.find(PrintableBytes(b, 4096)), std::string::npos) << box;
    EXPECT_FALSE(fs::exists(project));
    EXPECT_TRUE(Form->FProjectFile.empty());
    ASSERT_EQ(Form->FMaps.size(), 2u);
    EXPECT_EQ(Form->FMaps[0]->FileName, a);
    EXPECT_FALSE(Form->FMaps[0]->Modified);
}

// "terv.velm " and "terv.velm" are two files here, and so are "Terv.velm" and "terv.velm": after a
// restart, each entry of the list opens the file that was opened, as the command line opened it.
TEST_F(MainFileSystemTest, EachRecentEntryOpensItsOwnFileAfterARestart) {
    const std::vector<std::string> files = {WriteMap("terv", ".velm "), WriteMap("terv"), WriteMap("Terv")};
    EXPECT_EQ(Run(files), -1);
    ASSERT_EQ(Form->FMaps.size(), 3u);
    bool canClose = false;
    Form->FormCloseQuery(Form.get(), canClose);
    ASSERT_TRUE(canClose);
    Form = std::make_unique<TMainForm>();
    for (const std::string& wanted : files) {
        QueueModalAnswer([&wanted](QDialog& d) {
            auto* f = dynamic_cast<TRecentFilesForm*>(&d);
            EXPECT_NE(f, nullptr);
            if (!f) return int(mrCancel);
            EXPECT_EQ(f->FPaths.size(), 3u);
            const auto at = std::find(f->FPaths.begin(), f->FPaths.end(), wanted);
            EXPECT_NE(at, f->FPaths.end()) << wanted;
            f->Grid->SetCurrentDataRow(static_cast<int>(at - f->FPaths.begin()));
            f->btnOpen->click();
            return f->result() == QDialog::Accepted ? int(mrOK) : int(mrCancel);
        });
        Trigger("acRecentFiles");
        ASSERT_NE(Form->FActiveMap, nullptr);
        EXPECT_EQ(Form->FActiveMap->FileName, wanted);
        Trigger("acClose");
    }
}
} // namespace
