/*
 * Runs the program's start in process and checks what it leaves behind: the order of the staged
 * update's steps, the files and settings afterwards, the exit code, and the window or output job.
 * The update check is tested first with recorded operations and then with the real ones on a
 * temporary program folder. Tests that enter RunProgram either queue a timer that closes the
 * window or pass an option that ends the run by itself, because the call returns only when the
 * program has ended. The command line, launcher, file operations, hooks, style and palette belong
 * to the whole process, so tests put them back.
 */
#include "app/uStartup.h"

#include "app/fMain.h"
#include "app/fSettings.h"
#include "app/uUpdateCheck.h"
#include "app/uUpdatePackage.h"
#include "app/uVelmApp.h"
#include "model/uFiles.h"
#include "reports/office/fSigners.h"
#include "support/TestQtApp.h"
#include "support/TestSettingsFolder.h"
#include "ui/uDialogs.h"
#include "ui/uWindowPos.h"

#include <QAction>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPalette>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {
// Records the update operations in the order called and answers as told.
struct TUpdateRecorder {
    // What the faked installation returns: 0 leaves the staged version empty, 1 names 2.0.0, and 2
    // names 2.0.0 and sets an error text as well.
    int32_t ApplyResult = 0;
    bool RelaunchResult = false;
    // Every operation appends its name, its arguments and a closing space, so one string
    // comparison checks the calls, their arguments and their order.
    std::string Calls;

    // The lambdas hold this recorder's address, so the recorder has to outlive the operations it
    // hands out.
    TStartupUpdateOps Ops() {
        TStartupUpdateOps ops;
        ops.CleanupPreviousUpdate = [this](const std::string& dir) {
            Calls += "cleanup(" + Tail(dir) + ") ";
        };
        ops.GetProgramVersion = [this] {
            Calls += "version ";
            return std::string("1.0.0");
        };
        ops.ApplyStagedUpdate = [this](const std::string& dir, const std::string& current,
                                       std::string& staged, std::string& error) {
            Calls += "apply(" + Tail(dir) + "," + current + ") ";
            staged = ApplyResult == 0 ? "" : "2.0.0";
            error = ApplyResult == 2 ? "a fájl foglalt" : "";
            return ApplyResult;
        };
        ops.RegisterUninstallVersion = [this](const std::string& dir, const std::string& v) {
            Calls += "register(" + Tail(dir) + "," + v + ") ";
        };
        ops.RelaunchProgram = [this](bool withArguments) {
            Calls += std::string("relaunch(") + (withArguments ? "args" : "none") + ") ";
            return RelaunchResult;
        };
        return ops;
    }
    // Keeps just the last folder name, so that the expected texts do not depend on where the
    // temporary folder lies: a path ending in /prog is recorded as prog.
    static std::string Tail(const std::string& dir) { return std::filesystem::path(dir).filename().string(); }
};

class StartupTest : public ::testing::Test {
protected:
    // The tests read QApplication's style and build a widget directly, and Qt needs an application
    // object for both.
    static void SetUpTestSuite() { EnsureTestApplication(); }
    void TearDown() override {
        SetCommandLineParams({});
        InitWindowPosEnabled({});
    }
    TestSettingsFolder Folder;
};
} // namespace

TEST_F(StartupTest, StagedUpdateCheckFollowsTheArgumentsAndTheResult) {
    struct Case {
        std::vector<std::string> args;
        int32_t apply;
        bool relaunch;
        bool result;
        std::string calls;
        const char *applied, *error; // settings afterwards; nullptr: no settings file
    };
    const std::string all = "cleanup(prog) version apply(prog,1.0.0) ";
    // A batch option leaves the call text empty: not even the cleanup of an earlier update runs.
    // Option names are case sensitive, so --RUN=x.y goes through the normal sequence. The check
    // answers true in one row alone, where the update was installed and the relaunch succeeded; a
    // failed relaunch makes the same calls and still answers false, so the start goes on. Result 2
    // neither registers a version nor relaunches.
    const Case cases[] = {
        {{"--run=x.y"}, 1, true, false, "", nullptr, nullptr},
        {{"a.velm", "--selftest=1"}, 1, true, false, "", nullptr, nullptr},
        {{"--emf=ki.emf"}, 1, true, false, "", nullptr, nullptr},
        {{"--RUN=x.y"}, 0, true, false, all, nullptr, nullptr},
        {{}, 0, true, false, all, nullptr, nullptr},
        {{}, 1, true, true, all + "register(prog,2.0.0) relaunch(args) ", "2.0.0", ""},
        {{"a.velm"}, 1, false, false, all + "register(prog,2.0.0) relaunch(args) ", "2.0.0", ""},
        {{}, 2, true, false, all, "", "a fájl foglalt"},
    };
    for (const Case& c : cases) {
        // With the file gone beforehand, its presence after the call shows that the check itself
        // saved the settings.
        std::filesystem::remove(Folder.SettingsFile());
        SetDefaultSettings();
        // An error left from an earlier start: a successful installation has to clear it and a
        // failed one has to replace it.
        AppSettings.Update.error = "régi hiba";
        TUpdateRecorder rec;
        rec.ApplyResult = c.apply;
        rec.RelaunchResult = c.relaunch;
        EXPECT_EQ(CheckStartupUpdate(c.args, rec.Ops()), c.result) << rec.Calls;
        EXPECT_EQ(rec.Calls, c.calls);
        ASSERT_EQ(std::filesystem::exists(Folder.SettingsFile()), c.applied != nullptr) << rec.Calls;
        if (!c.applied) continue;
        const std::string text = ReadAll(Folder.SettingsFile());
        EXPECT_EQ(text.find("applied=\"2.0.0\"") != std::string::npos, std::string(c.applied) == "2.0.0");
        // An empty error is expected to be left out of the file altogether, not written as an
        // empty attribute.
        EXPECT_EQ(text.find("error=") != std::string::npos, std::string(c.error) != "") << text;
        EXPECT_EQ(AppSettings.Update.error, c.error);
    }
    // The real operations with nothing staged: nothing started.
    EXPECT_FALSE(CheckStartupUpdate({}));
    EXPECT_EQ(GetProgramVersion(), "0.1.0");
}

TEST_F(StartupTest, StagedUpdateIsInstalledBeforeTheWindowWithTheRealOperations) {
    std::vector<std::vector<std::string>> launched;
    // Takes the place of starting a process: it notes the arguments and reports success, so the
    // check believes the relaunch worked.
    SetProgramLauncher([&launched](const std::string&, const std::vector<std::string>& args) {
        launched.push_back(args);
        return true;
    });
    const std::filesystem::path prog = Folder.ProgramDir();
    // Lays out by hand what a finished staging looks like: the new files under update/new, and the
    // marker kesz.txt holding the version and a CR LF.
    const auto stage = [&prog](const std::string& version) {
        std::filesystem::create_directories(prog / "update" / "new");
        WriteAll(prog / "update" / "new" / "velm", "new " + version);
        WriteAll(prog / "update" / "kesz.txt", version + "\r\n");
    };
    WriteAll(prog / "velm", "old");
    stage("2.0.0");
    SetCommandLineParams({"a.velm", "--png=x.png"});
    EXPECT_FALSE(CheckStartupUpdate(CommandLineParams()));
    EXPECT_EQ(ReadAll(prog / "velm"), "old"); // a batch run installs nothing
    SetCommandLineParams({"a.velm"});
    EXPECT_TRUE(CheckStartupUpdate(CommandLineParams()));
    EXPECT_EQ(ReadAll(prog / "velm"), "new 2.0.0");
    EXPECT_EQ(AppSettings.Update.applied, "2.0.0");
    EXPECT_EQ(AppSettings.Update.error, "");
    EXPECT_EQ(launched, (std::vector<std::vector<std::string>>{{"a.velm"}}));

    // A failed installation keeps the old files, records the error and starts on.
    stage("3.0.0");
    // Refuses just the move of the new file into place. Other renames still work, so the old
    // program has to be present again afterwards even if it was already moved aside.
    UpdateFileOps().Rename = [](const std::string& from, const std::string& to) {
        return !from.ends_with("update/new/velm") && DefaultUpdateFileOps().Rename(from, to);
    };
    EXPECT_FALSE(CheckStartupUpdate(CommandLineParams()));
    // The fixture's TearDown does not touch the file operations, so they are put back here, before
    // anything else uses them.
    UpdateFileOps() = DefaultUpdateFileOps();
    EXPECT_EQ(ReadAll(prog / "velm"), "new 2.0.0");
    EXPECT_EQ(AppSettings.Update.error, "A fájl nem írható: " + (prog / "velm").string());
    // Still the one launch of the first installation: a failed one does not restart the program.
    EXPECT_EQ(launched.size(), 1u);
    // The launcher refers to the local list of launches, so it has to go before that list does.
    SetProgramLauncher({});
}

TEST_F(StartupTest, ThemeSettingOutsideItsRangeIsTheSystemTheme) {
    const std::pair<int32_t, TUiTheme> cases[] = {
        {0, utSystem}, {1, utLight}, {2, utDark}, {7, utSystem}, {-1, utSystem}};
    for (const auto& [setting, theme] : cases) EXPECT_EQ(UiThemeOf(setting), theme) << setting;
    EXPECT_TRUE(HasBatchOption({"a", "--dxf=b.dxf"}));
    // The option must stand at the start of an argument and in lower case; a match inside x--png=b
    // does not count.
    EXPECT_FALSE(HasBatchOption({"a", "x--png=b", "--PNG=c"}));
}

TEST_F(StartupTest, EntryRoutineShowsTheMainWindowAndEndsWithTheClose) {
    std::filesystem::remove(Folder.SettingsFile());
    std::string title;
    bool visible = false;
    // Queued before RunProgram, the timer fires once the program turns its event loop. Closing the
    // window there is what lets RunProgram return.
    QTimer::singleShot(0, [&] {
        QWidget* main = ApplicationMainForm();
        ASSERT_NE(main, nullptr);
        title = main->windowTitle().toStdString();
        visible = main->isVisible();
        main->close();
    });
    char name[] = "velm";
    char* argv[] = {name, nullptr};
    EXPECT_EQ(RunProgram(1, argv), 0);
    EXPECT_EQ(title, "VELM");
    EXPECT_TRUE(visible);
    EXPECT_EQ(ApplicationMainForm(), nullptr);
    // The flag stays set for the rest of the process, which is why the thread test of the update
    // check saves it and allows callbacks again.
    EXPECT_TRUE(UpdateCallbacksDisabled());
    ASSERT_TRUE(std::filesystem::exists(Folder.SettingsFile()));
    EXPECT_NE(ReadAll(Folder.SettingsFile()).find("<Window id=\"TMainForm\""), std::string::npos);

    // The signers frame of the document dialogs reaches the settings' firm and staff page.
    ASSERT_TRUE(StaffSettingsEditor);
    bool firmPage = false;
    // Looks at the selected page while the dialog exists; only the answer is kept for the check
    // after the click.
    SettingsDialogHook = [&](TSettingsForm& f) { firmPage = f.Pages->currentWidget() == f.tsFirm; };
    TSignersFrame frame(nullptr);
    frame.btnEdit->click();
    // The hook refers to a local variable, so it is removed before the test ends.
    SettingsDialogHook = nullptr;
    StaffSettingsEditor = nullptr;
    EXPECT_TRUE(firmPage);
}

TEST_F(StartupTest, EntryRoutineEndsAnOutputJobWithItsCodeAndWritesNoSettings) {
    // The job runs in the first show and the program ends without entering its loop.
    const std::string png = "--png=" + (Folder.Dir.Path / "ki.png").string();
    struct Case {
        std::string arg;
        int code;
    };
    const std::filesystem::path log = Folder.Dir.Path / "onteszt.log";
    for (const Case& c : {Case{png, 0}, Case{"--selftest=" + log.string(), 1}}) {
        std::filesystem::remove(Folder.SettingsFile());
        char name[] = "velm";
        // argv needs writable characters, so the argument is copied out of the const case and must
        // live until RunProgram returns.
        std::string arg = c.arg;
        char* argv[] = {name, arg.data(), nullptr};
        EXPECT_EQ(RunProgram(2, argv), c.code) << c.arg;
        EXPECT_EQ(ApplicationMainForm(), nullptr);
        EXPECT_FALSE(std::filesystem::exists(Folder.SettingsFile())) << c.arg;
    }
    EXPECT_TRUE(std::filesystem::exists(Folder.Dir.Path / "ki.png"));
    // Without a map the self-test runs no section.
    EXPECT_EQ(ReadAll(log).rfind("HIBA nincs betöltött térkép\r\n", 0), 0u);
}

TEST_F(StartupTest, ASaveBeyondAFileSizeLimitFailsAndTheProgramGoesOn) {
    const std::string path = (Folder.Dir.Path / "nagy.velm").string();
    {
        TMapDoc doc;
        doc.NewFromTemplate(nullptr);
        // Two hundred points make the file larger than 8192 bytes, twice the limit of 4096 set
        // below. With a file under the limit the save would succeed and the test would show
        // nothing.
        for (int i = 0; i < 200; ++i) {
            auto p = std::make_unique<TMapPoint>();
            p->X = 650000.5 + i;
            p->Y = 240000.25 + i;
            p->No = std::to_string(i + 1);
            doc.AddObject(std::move(p));
        }
        doc.SaveMapXml(path);
    }
    const std::string before = ReadAll(path);
    ASSERT_GT(before.size(), 8192u);
    std::string error;
    bool goesOn = false;
    QTimer::singleShot(0, [&] {
        auto* main = dynamic_cast<TMainForm*>(ApplicationMainForm());
        if (!main || !main->FActiveMap) {
            ADD_FAILURE() << "the map did not open";
            // Without this close RunProgram would keep waiting in its loop and the failure would
            // never be reported.
            if (main) main->close();
            return;
        }
        main->FActiveMap->SetModified(true);
        // Answers the message box that the failed save brings up and keeps its text for the
        // comparison after the run.
        QueueModalAnswer([&error](QDialog& d) {
            if (auto* box = dynamic_cast<QMessageBox*>(&d)) error = box->text().toStdString();
            return int(mrOK);
        });
        // A quota-like limit, far below the map's size.
        rlimit old{};
        getrlimit(RLIMIT_FSIZE, &old);
        rlimit limit = old;
        // Only the soft limit is lowered. The hard limit stays as it was, so an ordinary user may
        // raise the soft one again. The limit holds for every file the process writes, hence the
        // short stretch between the two setrlimit calls. Going past it also raises SIGXFSZ, whose
        // default action ends the process, so the test covers surviving the signal too.
        limit.rlim_cur = 4096;
        setrlimit(RLIMIT_FSIZE, &limit);
        // A disabled QAction ignores trigger(), so the actions are brought up to date after the
        // map was marked as modified.
        main->UpdateAllActions();
        main->Action("acSave")->trigger();
        setrlimit(RLIMIT_FSIZE, &old);
        // After the failed save the map must still count as modified, or the user could close it
        // and lose the changes unnoticed.
        goesOn = main->isVisible() && main->FActiveMap && main->FActiveMap->Modified;
        // Clears the mark, so that the close finds no unsaved map.
        main->FActiveMap->SetModified(false);
        main->close();
    });
    char name[] = "velm";
    std::string arg = path;
    char* argv[] = {name, arg.data(), nullptr};
    EXPECT_EQ(RunProgram(2, argv), 0);
    EXPECT_EQ(error, "Mentési hiba: A térkép nem menthető: a fájl nem írható: " + path +
                         " (a fájl nagyobb lenne a megengedettnél)");
    EXPECT_TRUE(goesOn);
    // The failed save must leave the earlier file whole, byte for byte, and not cut off at the
    // limit.
    EXPECT_EQ(ReadAll(path), before);
    ClearModalAnswers();
}

TEST_F(StartupTest, ThemesAndQtsHungarianTexts) {
    const QString style = QApplication::style()->name();
    const QPalette palette = QApplication::palette();
    ApplyUiTheme(utSystem);
    EXPECT_EQ(QApplication::style()->name(), style);
    ApplyUiTheme(utDark);
    EXPECT_EQ(QApplication::style()->name().toLower(), "fusion");
    // Lightness runs from 0 to 255, so below 80 is clearly dark and above 180 clearly light,
    // without tying the test to exact colours.
    EXPECT_LT(QApplication::palette().color(QPalette::Window).lightness(), 80);
    ApplyUiTheme(utLight);
    EXPECT_GT(QApplication::palette().color(QPalette::Window).lightness(), 180);
    QApplication::setStyle(style);
    QApplication::setPalette(palette);

    // A catalogue beside the program comes first; one that does not load is passed over.
    std::filesystem::create_directories(Folder.ProgramDir() / "languages");
    WriteAll(Folder.ProgramDir() / "languages" / "qtbase_hu.qm", "nem katalógus");
    // The outcome depends on the machine: with the broken file passed over, the call succeeds
    // exactly where Qt's own Hungarian catalogue is installed.
    const bool system =
        QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_hu.qm");
    EXPECT_EQ(TranslateGuiMessages(), system);
}
