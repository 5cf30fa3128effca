/*
 * Checks how the main window announces new versions, download results, restarts, installation
 * outcomes and template updates. The tests put values into the settings and folders or call the
 * handlers that a finished check or download reaches, then read what the boxes said and what was
 * stored. A pinned clock, a replaceable "quiet moment" and a captured link opener stand in for the
 * surroundings. Answers to boxes are queued before the call that opens them and are used in that
 * order.
 */
#include "app/MainFormFixture.h"

#include "app/uUpdateCheck.h"
#include "app/uUpdatePackage.h"
#include "model/uClock.h"
#include "model/uTemplateStore.h"
#include "platform/uAsyncCalls.h"
#include "support/TestWait.h"

#include <QTest>
#include <QUrl>

namespace {
const TDateTimeParts kToday{2026, 3, 5, 7, 8, 9, 0};

class MainUpdateTest : public MainFilesTest {
protected:
    void SetUp() override {
        MainFilesTest::SetUp();
        // The form asks this before showing a notice; a test sets Moment to false to act as if
        // another window were in the way.
        Form->FNoticeMomentQuery = [this] { return Moment; };
        SetUrlOpener([this](const QUrl& url) {
            Opened = url.toString().toStdString();
            return true;
        });
    }
    void TearDown() override {
        // The opener captures this fixture, so it is taken out before the fixture goes.
        // RestartAfterExit outlives the window and one test leaves it true, so it is reset for the
        // next one.
        SetUrlOpener({});
        RestartAfterExit = false;
        MainFilesTest::TearDown();
    }
    // The next question box: its title and text kept, its buttons listed, caption clicked.
    void AnswerQuestion(const std::string& caption) {
        // The handler stores into the fixture's fields, so a second question overwrites the first
        // one's title and text. The caption must match exactly; if no button has it, none is
        // clicked. Buttons keeps the order, each caption followed by a bar.
        QueueModalAnswer([this, caption](QDialog& d) {
            auto* box = dynamic_cast<QMessageBox*>(&d);
            EXPECT_NE(box, nullptr);
            if (!box) return int(mrCancel);
            Title = box->windowTitle().toStdString();
            Text = box->text().toStdString();
            Buttons.clear();
            for (QAbstractButton* b : box->buttons()) Buttons += b->text().toStdString() + "|";
            for (QAbstractButton* b : box->buttons())
                if (b->text().toStdString() == caption) b->click();
            return int(mrOK);
        });
    }
    // Lays out a downloaded package as the program expects it: the new files in their folder and
    // beside it a text file that names the version.
    void Stage(const std::string& version) {
        fs::create_directories(Folder.ProgramDir() / "update" / "new");
        WriteAll(Folder.ProgramDir() / "update" / "new" / "velm", "x");
        WriteAll(Folder.ProgramDir() / "update" / "kesz.txt", version + "\r\n");
    }

    // Built with the fixture, so the time is already pinned when SetUp runs.
    TPinnedClock Clock{kToday};
    bool Moment = true;
    std::string Title, Text, Buttons, Opened;
};

TEST_F(MainUpdateTest, DailyCheckStartsOnlyWhenDue) {
    // Already checked today, checking switched off, and last checked the day before: only the last
    // of these is due.
    const struct {
        bool Check;
        std::string Last;
        bool Starts;
    } cases[] = {{true, "2026-03-05", false}, {false, "", false}, {true, "2026-03-04", true}};
    for (const auto& c : cases) {
        AppSettings.Update.check = c.Check;
        AppSettings.Update.last = c.Last;
        // Cleared each time, so the flag read below comes from this case alone.
        Form->FUpdateCheckRunning = false;
        Form->StartUpdateCheck();
        EXPECT_EQ(Form->FUpdateCheckRunning, c.Starts) << c.Last;
    }
}

TEST_F(MainUpdateTest, FoundVersionIsAnnouncedAtTheNextQuietMoment) {
    // A skipped version is not announced, yet the day of the check is still stored. The second
    // call reports nothing newer, and only 9.1, which is newer and not skipped, stays pending.
    AppSettings.Update.skipped = "9.0";
    Form->OnUpdateCheckDone("9.0", true);
    EXPECT_EQ(AppSettings.Update.last, "2026-03-05");
    EXPECT_EQ(Form->FPendingNoticeVersion, "");
    Form->OnUpdateCheckDone("1.0", false);
    EXPECT_EQ(Form->FPendingNoticeVersion, "");
    Form->OnUpdateCheckDone("9.1", true);
    EXPECT_EQ(Form->FPendingNoticeVersion, "9.1");

    // A modal window open: the notice waits.
    Moment = false;
    Form->ShowPendingUpdateNotice();
    EXPECT_EQ(Form->FPendingNoticeVersion, "9.1");
    Moment = true;
    AnswerQuestion("Kihagyás");
    Form->ShowPendingUpdateNotice();
    EXPECT_EQ(Form->FPendingNoticeVersion, "");
    EXPECT_EQ(Title, "Új verzió");
    EXPECT_EQ(Buttons, "Frissítés|Letöltési oldal|Kihagyás|Később|");
    EXPECT_TRUE(Text.starts_with("Elérhető a VELM 9.1 verziója (a jelenlegi: " + GetProgramVersion() + ")."));
    EXPECT_NE(Text.find("megnyitja a velm.invalid letöltési oldalát (telepítő)."), std::string::npos);
    // Kihagyás stores the version just offered in place of the earlier 9.0.
    EXPECT_EQ(AppSettings.Update.skipped, "9.1");
    // The skip was saved with the notice.
    EXPECT_NE(ReadAll(Folder.SettingsFile()).find("skipped=\"9.1\""), std::string::npos);
}

TEST_F(MainUpdateTest, NoticeOffersRestartOrOnlyTheDownloadPage) {
    // A staged package of the offered version: the restart offer instead.
    Stage("1.8.0");
    AnswerQuestion("Később");
    Form->ShowNewVersionNotice("1.8.0", false);
    EXPECT_EQ(Title, "Frissítés");
    EXPECT_EQ(Buttons, "Újraindítás most|Később|");
    EXPECT_TRUE(Text.starts_with("A VELM 1.8.0 verziója letöltve."));
    // The staged folder has to go first, for its name is then taken by a plain file. No update
    // folder can be made there, so the notice below leaves out Frissítés and offers the page
    // instead.
    DeleteFolderTree((Folder.ProgramDir() / "update").string());

    // A program folder where nothing can be written.
    WriteAll(Folder.ProgramDir() / "update", "a file in the way");
    AnswerQuestion("Letöltési oldal");
    Form->ShowNewVersionNotice("1.8.0", true);
    EXPECT_EQ(Buttons, "Letöltési oldal|Kihagyás|Később|");
    EXPECT_NE(Text.find("a telepítő a régi verziót frissíti"), std::string::npos);
    EXPECT_EQ(Opened, std::string(AppWebSite) + "/#letoltes");
    EXPECT_FALSE(Form->FDownloading);

    // While a download runs a manual check only says so.
    Form->FDownloading = true;
    AnswerBox(Text);
    Form->ShowNewVersionNotice("1.8.0", true);
    EXPECT_EQ(Text, "Az új verzió letöltése folyamatban van.");
    // No answer is queued for this call, since no box may open.
    Form->ShowNewVersionNotice("1.8.0", false); // automatic: nothing
    Form->FDownloading = false;
}

TEST_F(MainUpdateTest, DownloadResultWaitsAndReportsFailure) {
    // The handler only records the result; showing it is a separate step that waits for a quiet
    // moment, so the flag must survive the first attempt.
    Form->OnUpdateDownloadDone(false, "", "A frissítőcsomag nem tölthető le: velm.zip");
    EXPECT_TRUE(Form->FDownloadResultPending);
    Moment = false;
    Form->ShowPendingDownloadResult();
    EXPECT_TRUE(Form->FDownloadResultPending);
    Moment = true;
    AnswerQuestion("Bezárás");
    Form->ShowPendingDownloadResult();
    EXPECT_FALSE(Form->FDownloadResultPending);
    EXPECT_EQ(Text,
              "A frissítés nem sikerült.\n\nA frissítőcsomag nem tölthető le: velm.zip\n\nLetöltési oldal: a "
              "telepítő a velm.invalid honlapról is letölthető.");
    // Bezárás closes the box without opening the download page.
    EXPECT_EQ(Opened, "");
    // The self-test's wait only takes the flag.
    Form->FSelfTestDownloadWait = true;
    Form->OnUpdateDownloadDone(true, "2.0", "");
    EXPECT_TRUE(Form->FSelfTestDownloadDone);
    EXPECT_FALSE(Form->FDownloadResultPending);
}

// Closing a main window cuts its own threads off; a window started after it still gets its results.
TEST_F(MainUpdateTest, WindowAfterAClosedOneGetsItsDownloadResult) {
    // Destroying the window switches the update callbacks off for the whole program, so the new
    // window has to switch them on again, or its results would be lost.
    Form.reset();
    EXPECT_TRUE(UpdateCallbacksDisabled());
    Form = std::make_unique<TMainForm>();
    EXPECT_FALSE(UpdateCallbacksDisabled());
    bool arrived = false;
    std::string error;
    TUpdateDownloadThread(Form->FUpdateLife, Folder.ProgramDir().string(), "1.0",
                          [&](bool ok, const std::string&, const std::string& e) {
                              // Only a failed download counts as arrived, so a success would run
                              // into the timeout.
                              arrived = !ok;
                              error = e;
                          });
    // Results come through queued calls, which have to be run on this thread. The comparison with
    // 0 merely lets that call stand in the condition, so that it runs at each poll before arrived
    // is read.
    EXPECT_TRUE(QTest::qWaitFor([&] { return RunAsyncCalls() >= 0 && arrived; }, TestWaitMs));
    EXPECT_NE(error, "");
}

TEST_F(MainUpdateTest, RefusedCloseCancelsTheRestart) {
    TMapDoc* m = Open(EmptyMap("valtozott"));
    m->SetModified(true);
    Form->show();
    std::string saveQuestion;
    // Two answers in order: the restart is accepted, then the question about the modified map is
    // cancelled. The window therefore stays open, and the restart must not remain set for a later,
    // ordinary exit.
    AnswerQuestion("Újraindítás most");
    AnswerBox(saveQuestion, mrCancel);
    Form->OfferRestart("2.0");
    EXPECT_EQ(saveQuestion, "A(z) \"valtozott\" térkép módosult. Menti?");
    EXPECT_TRUE(Form->isVisible());
    EXPECT_FALSE(RestartAfterExit);

    // With an unmodified map there is no save question, so one answer is enough and the window
    // closes.
    m->SetModified(false);
    AnswerQuestion("Újraindítás most");
    Form->OfferRestart("2.0");
    EXPECT_FALSE(Form->isVisible());
    EXPECT_TRUE(RestartAfterExit);
}

TEST_F(MainUpdateTest, InstallationOutcomeIsReportedOnce) {
    const std::string running = GetProgramVersion();
    // A version equal to the running one means the installation worked. The field is emptied after
    // the report, which is why the second call shows nothing.
    AppSettings.Update.applied = running;
    AnswerBox(Text);
    Form->ShowUpdateResult();
    EXPECT_EQ(Text, "A VELM frissült, az új verzió: " + running +
                        ".\nA változások listája a velm.invalid honlapon olvasható.");
    EXPECT_EQ(AppSettings.Update.applied, "");
    Form->ShowUpdateResult(); // reported once: no box

    AppSettings.Update.error = "A fájl nem írható: /x";
    AnswerQuestion("Letöltési oldal");
    Form->ShowUpdateResult();
    EXPECT_EQ(Title, "Frissítés");
    EXPECT_NE(Text.find("\n\nA fájl nem írható: /x\n\n"), std::string::npos);
    EXPECT_EQ(Opened, std::string(AppWebSite) + "/#letoltes");
    // The error is cleared like the applied version, so it too is reported once.
    EXPECT_EQ(AppSettings.Update.error, "");

    // An installed version newer than the running one: nothing shown, the field cleared.
    AppSettings.Update.applied = "999.0";
    Form->ShowUpdateResult();
    EXPECT_EQ(AppSettings.Update.applied, "");
}

TEST_F(MainUpdateTest, TemplateNotices) {
    const fs::path factory = Folder.ProgramDir() / "sablonok";
    const fs::path user = fs::path(UserTemplateFolder());
    const fs::path base = fs::path(BaseTemplateFolder());
    fs::create_directories(factory);
    fs::create_directories(base);
    fs::create_directories(user / "regi");
    // Builds a minimal template; the description is the part that differs between the base,
    // factory and user copies.
    const auto tpl = [](const char* name, const char* description) {
        return std::string("<?xml version=\"1.0\"?>\n<VELMS name=\"") + name + "\" description=\"" +
               description + "\"><Layers/></VELMS>\n";
    };
    // Lies in a subfolder of the user's templates, which makes it one from an earlier
    // installation; it is listed and not merged.
    WriteAll(user / "regi" / "regi.velms", tpl("Régi saját", "saját"));
    // All three copies of each file differ, so both the factory and the user have changed the
    // template since the base, and the program has to ask.
    for (const char* file : {"a.velms", "b.velms"}) {
        WriteAll(base / file, tpl(file, "alap"));
        WriteAll(factory / file, tpl(file, "gyári új"));
        WriteAll(user / file, tpl(file, "saját"));
    }
    std::string listed, question1, merged, question2;
    // The queue follows the order of the boxes: the list of old templates, the question for
    // a.velms, its merge report, then the question for b.velms.
    AnswerBox(listed);
    AnswerQuestion("Összefésülés");
    AnswerBox(merged);
    // Has a handler of its own because AnswerQuestion would overwrite Title and Text, which are
    // checked below for the first template.
    QueueModalAnswer([&](QDialog& d) { // the second template: set aside
        auto* box = dynamic_cast<QMessageBox*>(&d);
        question2 = box ? box->text().toStdString() : "";
        for (QAbstractButton* b : box->buttons())
            if (b->text() == "Gyári használata") b->click();
        return int(mrOK);
    });
    Form->ShowTemplateMergeNotice();
    EXPECT_TRUE(listed.starts_with("Sablonok a korábbi telepítésből\n\n„Régi saját” (regi.velms)")) << listed;
    EXPECT_NE(listed.find("A saját sablonok helye: " + user.string()), std::string::npos);
    EXPECT_EQ(Title, "Sablonfrissítés");
    EXPECT_TRUE(Text.starts_with("A(z) „a.velms” sablon gyári változata frissült")) << Text;
    EXPECT_TRUE(merged.starts_with("A(z) „a.velms” sablon összefésülve.\n\n")) << merged;
    EXPECT_TRUE(question2.starts_with("A(z) „b.velms” sablon")) << question2;
    EXPECT_TRUE(PendingFactoryUpdates().empty());
    // Choosing the factory version takes the user's copy out of the folder, so b.velms is not
    // asked about in the next round either.
    EXPECT_FALSE(fs::exists(user / "b.velms"));

    // "Később" asks again at the next start.
    WriteAll(factory / "a.velms", tpl("a.velms", "gyári újabb"));
    AnswerQuestion("Később");
    Form->ShowTemplateMergeNotice();
    // Putting it off leaves a.velms pending.
    EXPECT_EQ(PendingFactoryUpdates().size(), 1u);
}
} // namespace
