// The self-test's runner and section dispatcher on a live main window, with section bodies of the
// tests' own in the table.
#include "app/MainFormFixture.h"
#include "app/selftest/uSelfTestDispatch.h"
#include "app/selftest/uSelfTestException.h"
#include "app/selftest/uSelfTestLog.h"
#include "app/selftest/uSelfTestRun.h"
#include "app/selftest/uSelfTestSections.h"
#include "data/uViewStore.h"
#include "model/uAppPaths.h"
#include "reports/office/uSheetTemplates.h"
#include "ui/uGuarded.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QPushButton>
#include <QTimer>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <utility>
#include <vector>

namespace {
std::string Slurp(const fs::path& file) {
    // Binary mode keeps "\r\n" as it stands in the file. A file that can't be opened gives an
    // empty string.
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The lines of a file written with Windows line breaks; a bare "\n" fails the test.
std::vector<std::string> CrLfLines(const fs::path& file) {
    const std::string text = Slurp(file);
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = text.find('\n', at);
        EXPECT_NE(end, std::string::npos) << file;
        // Text after the last line break has no end to find. Without leaving here, npos + 1 would
        // wrap to 0 and the loop would start over for ever.
        if (end == std::string::npos) break;
        EXPECT_TRUE(end > at && text[end - 1] == '\r') << file << " line " << lines.size() + 1;
        // For "FUT\r\n" at 0 the break is at 4, so 4 - 0 - 1 = 3 characters are kept. The end > at
        // test keeps an empty line from looking at the character before its own start.
        lines.push_back(text.substr(at, end - at - (end > at && text[end - 1] == '\r' ? 1 : 0)));
        at = end + 1;
    }
    return lines;
}

bool Begins(const std::string& s, const std::string& prefix) {
    // A string shorter than the prefix compares unequal, so it gives false and reads nothing past
    // its end.
    return s.compare(0, prefix.size(), prefix) == 0;
}

std::string TitleOf(int32_t number) {
    // Only for numbers that are in the table: FindSelfTestSection returns null for the others and
    // the result is used unchecked.
    return FindSelfTestSection(number)->Title;
}

// Runs the self-test on a shown main window with an empty section table. The table belongs to the
// process, so SetUp moves the program's bodies out, a test puts in the few it needs, and TearDown
// moves the program's back by row position.
class SelfTestTest : public MainFilesTest {
protected:
    void SetUp() override {
        MainFilesTest::SetUp();
        // As the command line's first show leaves it for the run.
        SettingsWriteSuppressed = true;
        // Cleared before show(), so that the window does not take this showing for its first.
        Form->FFirstShow = false;
        Form->resize(1200, 800);
        Form->show();
        Log = (Folder.Dir.Path / "onteszt.log").string();
        // The runner's frame is tested with bodies of the test's own; the program's go back after.
        for (TSelfTestSection& row : SelfTestSections())
            Installed.push_back(std::exchange(row.Body, nullptr));
    }
    void TearDown() override {
        std::vector<TSelfTestSection>& rows = SelfTestSections();
        // Also bounded by Installed.size(), for a SetUp that stopped before it had taken every
        // body.
        for (size_t i = 0; i < rows.size() && i < Installed.size(); ++i)
            rows[i].Body = std::move(Installed[i]);
        MainFilesTest::TearDown();
    }
    std::vector<TSelfTestBody> Installed;
    // Takes a section's number, not its row. The body may capture a test's locals, since it runs
    // only within that test and TearDown replaces it.
    void Body(int32_t number, TSelfTestBody body) { FindSelfTestSection(number)->Body = std::move(body); }
    void OpenMap() { Open(EmptyMap("minta")); }
    // Reading the log this way also checks that each of its lines ends in "\r\n".
    std::vector<std::string> LogLines() const { return CrLfLines(Log); }
    // The log's lines that begin with prefix.
    std::vector<std::string> LinesStarting(const std::string& prefix) const {
        std::vector<std::string> r;
        for (const std::string& l : LogLines())
            if (Begins(l, prefix)) r.push_back(l);
        return r;
    }

    std::string Log;
};

TEST(SelfTestLog, SideFilesReplaceTheExtensionOfTheFileName) {
    struct Case {
        const char *log, *suffix, *side;
    };
    // Only the last extension of the file name goes: "x.tar.log" keeps ".tar", and the dot in the
    // folder "a.b" is not taken for an extension.
    for (const Case& c : {Case{"tests/onteszt.log", "aktualis.txt", "tests/onteszt_aktualis.txt"},
                          Case{"onteszt", "idok.txt", "onteszt_idok.txt"},
                          Case{"a.b/onteszt", "fkr.png", "a.b/onteszt_fkr.png"},
                          Case{"a/x.tar.log", "idok.txt", "a/x.tar_idok.txt"}})
        EXPECT_EQ(SelfTestSideFile(c.log, c.suffix), c.side) << c.log;
}

TEST(SelfTestSections, TheTableHoldsTheTitlesInRunOrder) {
    std::ifstream in(std::string(VELM_TEST_FIXTURES_DIR) + "/app/selftest_sections.txt");
    // A vector of pairs rather than a map, because the order is under test and does not follow the
    // numbers: section 9 is the last row.
    std::vector<std::pair<int32_t, std::string>> expected;
    for (std::string line; std::getline(in, line);)
        expected.emplace_back(std::stoi(line.substr(0, line.find('\t'))), line.substr(line.find('\t') + 1));
    ASSERT_EQ(expected.size(), 152u);
    const std::vector<TSelfTestSection>& rows = SelfTestSections();
    ASSERT_EQ(rows.size(), expected.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].Number, expected[i].first) << "row " << i + 1;
        EXPECT_EQ(rows[i].Title, expected[i].second) << "section " << rows[i].Number;
    }
    EXPECT_EQ(FindSelfTestSection(73), nullptr);
    EXPECT_EQ(FindSelfTestSection(155), nullptr);
}

// A topic unit that gives a body to a number the table lacks stops the table being made.
TEST(SelfTestSections, ABodyForANumberOutsideTheTableIsRefused) {
    // A copy, so the table the program uses stays as it is.
    std::vector<TSelfTestSection> rows = SelfTestSections();
    // The last row is section 9. It is emptied first, so that a body found there afterwards must
    // come from SetSectionBody.
    rows.back().Body = nullptr;
    SetSectionBody(rows, 9, [](TMainForm&) {});
    ASSERT_TRUE(rows.back().Body);
    for (int32_t number : {0, 73, 132, 155}) {
        try {
            SetSectionBody(rows, number, [](TMainForm&) {});
            ADD_FAILURE() << number << " was taken";
        } catch (const Exception& e) {
            EXPECT_EQ(e.what(), "önteszt: nincs " + std::to_string(number) + " számú szakasz a táblázatban");
        }
    }
}

TEST_F(SelfTestTest, WithoutBodiesEverySectionIsReportedAsNotBuilt) {
    OpenMap();
    // Mixed line breaks and no break at the end: reading and saving the settings anew would hardly
    // give the same bytes, so the comparison after the run shows whether the very text is back.
    const std::string settings =
        "<?xml version=\"1.0\"?>\n<VELMSettings version=\"1\">  <Colors/>\r\n</VELMSettings>";
    TestSettingsFolder::WriteFile(Folder.SettingsFile(), settings);
    // Values set by the test, so that the checks after the run can tell restored settings from
    // cleared ones.
    AppSettings.WebMaps.enabled = true;
    AppSettings.WebMaps.Shifts.resize(2);
    AppSettings.WebMaps.Shifts[1].Dy = 3.5;
    AppSettings.WebMaps.gray = true;

    testing::internal::CaptureStderr();
    // A section without a body counts as skipped, not as an error, so the run still succeeds.
    EXPECT_TRUE(RunSelfTest(*Form, Log));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Önteszt: 0 hiba, napló: " + Log + "\n");

    std::vector<std::string> want;
    for (const TSelfTestSection& row : SelfTestSections())
        want.push_back("     nincs még megvalósítva: " + row.Title);
    for (const char* total :
         {"Átlátszóvá tett ablakmegjelenések: 0", "Elrendezési megjegyzések az ablakképeken: 0",
          "Összesen hiba: 0", "Kimaradt szakaszok: 152"})
        want.push_back(total);
    EXPECT_EQ(LogLines(), want);
    // The marker file is overwritten for each section, not added to, so after the run it names
    // only the last one started.
    EXPECT_EQ(CrLfLines(SelfTestSideFile(Log, "aktualis.txt")),
              std::vector<std::string>{"FUT  " + TitleOf(9)});
    const std::vector<std::string> times = CrLfLines(SelfTestSideFile(Log, "idok.txt"));
    ASSERT_EQ(times.size(), 152u);
    // Number, title and time are separated by tabs. Only the part before the time is compared, as
    // the time differs from run to run.
    EXPECT_TRUE(Begins(times[0], "1\t" + TitleOf(1) + "\t")) << times[0];
    EXPECT_TRUE(Begins(times[151], "9\t" + TitleOf(9) + "\t")) << times[151];

    // What the run changed is back.
    EXPECT_EQ(Slurp(Folder.SettingsFile()), settings);
    EXPECT_TRUE(AppSettings.WebMaps.enabled);
    ASSERT_EQ(AppSettings.WebMaps.Shifts.size(), 2u);
    EXPECT_EQ(AppSettings.WebMaps.Shifts[1].Dy, 3.5);
    EXPECT_TRUE(AppSettings.WebMaps.gray);
    EXPECT_FALSE(Form->FSelfTest);
    // A flag of the whole process: left on, it would reach beyond this run.
    EXPECT_FALSE(ViewStoreVolatile);
    // The runner's answers stay.
    EXPECT_EQ(Form->FSelfTestKeepPoint, 1);
    EXPECT_EQ(Form->FSelfTestSnapChoice, 0);
    EXPECT_EQ(Form->FSelfTestOrthoResult, 2);
    EXPECT_EQ(Form->FSelfTestAreaFitResult, 2);
    EXPECT_EQ(Form->FTools->SnapMask, 1);
    EXPECT_EQ(Form->FTools->SnapTolPx, 7);
}

TEST_F(SelfTestTest, ReturningRaisingAndFailingCommandBodies) {
    OpenMap();
    // The starting values differ from what the sections should see, so a section that never ran
    // shows up as a failure.
    struct Seen {
        std::string Marker;
        bool SnapOn = true;
        int32_t SnapMask = 0, SnapTolPx = 0, Tool = -1;
    };
    std::map<int32_t, Seen> seen;
    // Has to be called first in a body: it records the state the runner handed over, before the
    // body changes it.
    auto look = [&](int32_t number) {
        Seen& s = seen[number];
        s.Marker = Slurp(SelfTestSideFile(Log, "aktualis.txt"));
        s.SnapOn = Form->FTools->SnapOn;
        s.SnapMask = Form->FTools->SnapMask;
        s.SnapTolPx = Form->FTools->SnapTolPx;
        s.Tool = Form->FTools->Tool;
    };
    // A section that passes keeps what it changed.
    Body(1, [&](TMainForm& f) {
        look(1);
        f.FTools->SnapOn = false;
        f.FTools->SnapMask = 3;
        f.FTools->SnapTolPx = 9;
    });
    // One that fails gets the snapping it started with and the selection tool back.
    Body(2, [&](TMainForm& f) {
        look(2);
        f.FTools->SnapOn = true;
        f.FTools->SnapMask = 15;
        f.FTools->SnapTolPx = 20;
        f.SelectTool(5);
        // Left unused on purpose. After the failure the runner has to drop it, or the next
        // section's dialog would take it as its own answer.
        QueueModalAnswer(mrOK);
        throw Exception("terület: rossz");
    });
    // A command's error goes through its handler's guard to the main window, not to the section:
    // running the action through the self-test's road raises it there.
    QAction action(Form.get());
    // The guard catches the exception inside the handler, so a plain trigger would return as if
    // nothing had happened and section 3 would pass.
    QObject::connect(&action, &QAction::triggered, Form.get(),
                     Guarded(Form.get(), [] { throw Exception("parancs: hiba"); }));
    bool afterAction = false;
    Body(3, [&](TMainForm& f) {
        look(3);
        f.SelectTool(5);
        SelfTestExecute(f, &action);
        afterAction = true;
    });
    Body(4, [&](TMainForm&) { look(4); });

    EXPECT_FALSE(RunSelfTest(*Form, Log));
    EXPECT_FALSE(afterAction);
    // Read from inside the body, so the marker is on disk before the section starts, where it
    // would survive a crash.
    EXPECT_EQ(seen[1].Marker, "FUT  " + TitleOf(1) + "\r\n");
    EXPECT_EQ(seen[3].Marker, "FUT  " + TitleOf(3) + "\r\n");
    // Section 2 sees what section 1 left (off, 3, 9). Sections 3 and 4 see the same values, not
    // the 15 and 20 of section 2, because a failure puts back the snapping the section started
    // with.
    for (int32_t n : {2, 3, 4}) {
        EXPECT_FALSE(seen[n].SnapOn) << n;
        EXPECT_EQ(seen[n].SnapMask, 3) << n;
        EXPECT_EQ(seen[n].SnapTolPx, 9) << n;
    }
    // Section 3 failed with tool 5 selected, so 0 here shows that the selection tool was put back.
    EXPECT_EQ(seen[4].Tool, 0);
    EXPECT_EQ(PendingModalAnswers(), 0);

    const std::vector<std::string> lines = LogLines();
    // Gives lines.size() when the text is not in the log; the callers test for that before
    // indexing.
    auto at = [&](const std::string& text) {
        return std::find(lines.begin(), lines.end(), text) - lines.begin();
    };
    EXPECT_EQ(LinesStarting("OK   "), (std::vector<std::string>{"OK   " + TitleOf(1), "OK   " + TitleOf(4)}));
    const std::vector<std::string> failed = LinesStarting("HIBA");
    ASSERT_EQ(failed.size(), 2u);
    for (const auto& [number, message] : {std::pair{2, "terület: rossz"}, std::pair{3, "parancs: hiba"}}) {
        const std::string head = "HIBA " + TitleOf(number) + ": Exception: " + message;
        const size_t i = at(head);
        ASSERT_LT(i, lines.size()) << head;
        // The stack follows on lines of its own, before the next section's line.
        ASSERT_LT(i + 1, lines.size());
        EXPECT_TRUE(Begins(lines[i + 1], "0x")) << lines[i + 1];
    }
    EXPECT_EQ(lines[lines.size() - 2], "Összesen hiba: 2");
    // 152 rows less the four given a body. The two that failed are not counted as skipped.
    EXPECT_EQ(lines.back(), "Kimaradt szakaszok: 148");
}

TEST_F(SelfTestTest, OnlySections108And142SeeTheFactoryTemplatesAlone) {
    OpenMap();
    std::vector<std::pair<int32_t, bool>> runs;
    // The number is copied into each body, since row refers to another section on every pass.
    for (const TSelfTestSection& row : SelfTestSections())
        Body(row.Number, [&runs, n = row.Number](TMainForm&) {
            runs.emplace_back(n, FactoryTemplatesOnly);
            // Makes section 108 leave through an exception, so the flag must also be reset on that
            // path before the next section looks at it.
            if (n == 108) throw Exception("rajzlap: hiba");
        });
    EXPECT_FALSE(RunSelfTest(*Form, Log));
    ASSERT_EQ(runs.size(), 152u);
    for (size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].first, SelfTestSections()[i].Number);
        EXPECT_EQ(runs[i].second, runs[i].first == 108 || runs[i].first == 142) << runs[i].first;
    }
    EXPECT_FALSE(FactoryTemplatesOnly);
    EXPECT_EQ(LinesStarting("OK   ").size(), 151u);
    // With a body in every row nothing is skipped, and the log then ends with the error total,
    // without a line for skipped sections.
    EXPECT_EQ(LogLines().back(), "Összesen hiba: 1");
}

TEST_F(SelfTestTest, NumbersOutsideTheTableRunNothing) {
    // Set by hand, as the sections are started here one at a time without RunSelfTest.
    Form->FSelfTestRunName = Log;
    for (int32_t number : {0, 73, 132, 155}) {
        // Emptied on each pass so that the one expected line stands alone. The counters are not
        // reset, which is why the skipped total comes to 4.
        Form->FSelfTestLog.clear();
        RunSelfTestSection(*Form, "kitalált", number);
        EXPECT_EQ(Form->FSelfTestLog, std::vector<std::string>{"     nincs még megvalósítva: kitalált"})
            << number;
    }
    EXPECT_EQ(Form->FSelfTestSkipped, 4);
    EXPECT_EQ(Form->FSelfTestErrorCount, 0);
}

TEST_F(SelfTestTest, AnUnwritableLogDoesNotStopTheRunButFailsIt) {
    OpenMap();
    // A plain file used as if it were a folder, so neither the log nor the files beside it can be
    // created.
    const fs::path file = Folder.Dir.Path / "fajl";
    WriteAll(file, "x");
    const std::string log = (file / "onteszt.log").string();
    int32_t ran = 0;
    Body(1, [&](TMainForm&) { ++ran; });
    // Sections 1 and 9 are the first and last rows, so a count of 2 shows that the run went
    // through to the end of the table.
    Body(9, [&](TMainForm&) { ++ran; });
    testing::internal::CaptureStderr();
    EXPECT_FALSE(RunSelfTest(*Form, log));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(ran, 2);
    for (const std::string& name : {log, SelfTestSideFile(log, "aktualis.txt")})
        EXPECT_NE(err.find("Az önteszt nem tudja írni: " + name + " ("), std::string::npos) << err;
    // The error count stays 0, so only the return value and the messages before this line tell
    // that the log was not written.
    EXPECT_NE(err.find("Önteszt: 0 hiba, napló: " + log), std::string::npos) << err;
}

TEST_F(SelfTestTest, WithoutAMapNoSectionRuns) {
    bool ran = false;
    Body(1, [&](TMainForm&) { ran = true; });
    EXPECT_FALSE(RunSelfTest(*Form, Log));
    EXPECT_FALSE(ran);
    // The missing map is itself the one error. The sections are neither run nor listed as skipped.
    EXPECT_EQ(LogLines(),
              (std::vector<std::string>{"HIBA nincs betöltött térkép", "Átlátszóvá tett ablakmegjelenések: 0",
                                        "Elrendezési megjegyzések az ablakképeken: 0", "Összesen hiba: 1"}));
}

TEST_F(SelfTestTest, TheWatchdogEndsModalWindowsNewestFirst) {
    OpenMap();
    int outer = -1, inner = -1, box = -1;
    Body(1, [&](TMainForm& f) {
        QDialog a(&f), b(&f);
        a.setWindowTitle("Külső");
        b.setWindowTitle("Belső");
        // The timer fires within a.exec(), so b opens on top of a and has to end before a can
        // return.
        QTimer::singleShot(0, &a, [&] { inner = b.exec(); });
        outer = a.exec();
    });
    Body(2, [&](TMainForm& f) { box = MessageDlg(&f, "Kérdés?", mtConfirmation, mbYes | mbNo | mbCancel); });
    EXPECT_FALSE(RunSelfTest(*Form, Log));
    // A plain reject() would return 0, so 2 shows that the watchdog gives the dialogs a result of
    // its own.
    EXPECT_EQ(outer, 2);
    EXPECT_EQ(inner, 2);
    EXPECT_EQ(box, mrCancel);
    const std::string closed = "HIBA modális ablak nyílt az önteszt alatt (automatikusan bezárva): ";
    EXPECT_EQ(LinesStarting("HIBA"),
              (std::vector<std::string>{closed + "Belső", closed + "Külső", closed + "VELM"}));
    // The sections themselves went on to their end.
    EXPECT_EQ(LinesStarting("OK   ").size(), 2u);
    // Two windows in section 1 and one in section 2. Each counts as an error and fails the run,
    // though both sections still log OK.
    EXPECT_EQ(LinesStarting("Összesen hiba: "), std::vector<std::string>{"Összesen hiba: 3"});
}

TEST_F(SelfTestTest, AWindowLeftUnansweredUnderAPressedAnswerFailsItsSection) {
    OpenMap();
    // A dialog whose OK asks a question of its own before it accepts.
    auto confirmed = [](TMainForm& f, bool answered) {
        QDialog d(&f);
        auto* ok = new QPushButton("OK", &d);
        ok->setObjectName("btnOK");
        QObject::connect(ok, &QPushButton::clicked, &d, [&d] {
            if (MessageDlg(&d, "Biztos?", mtConfirmation, mbYes | mbNo) == mrYes) d.accept();
        });
        // Answers are taken in the order they were queued: the first for the dialog, the second
        // for the question its OK button asks.
        QueueModalAnswer(mrOK);
        if (answered) QueueModalAnswer(mrYes);
        return ExecModal(d);
    };
    int answered = -1, unanswered = -1;
    Body(1, [&](TMainForm& f) { answered = confirmed(f, true); });
    Body(2, [&](TMainForm& f) { unanswered = confirmed(f, false); });
    testing::internal::CaptureStderr();
    EXPECT_FALSE(RunSelfTest(*Form, Log));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(answered, mrOK);
    // The unanswered question is cancelled, so it does not return mrYes, d.accept() is not reached
    // and the dialog ends as cancelled too.
    EXPECT_EQ(unanswered, mrCancel);
    const std::string hiba = "HIBA megválaszolatlan ablak egy sorba állított válasz közben (Mégse): VELM";
    EXPECT_EQ(LinesStarting("HIBA"), std::vector<std::string>{hiba});
    // In the section's own lines, so that the section counts as failed.
    const std::vector<std::string> lines = LogLines();
    const auto at = std::find(lines.begin(), lines.end(), hiba);
    ASSERT_NE(at, lines.end());
    // Needed before at[1], which would lie past the end if the error were the last line.
    ASSERT_NE(at + 1, lines.end());
    EXPECT_EQ(at[1], "OK   " + TitleOf(2));
    EXPECT_EQ(LinesStarting("Összesen hiba: "), std::vector<std::string>{"Összesen hiba: 1"});
    // Outside a section it is not the self-test's.
    testing::internal::CaptureStderr();
    // The same unanswered question after the run adds no error, so the count stays at the 1 from
    // section 2.
    EXPECT_EQ(confirmed(*Form, false), mrCancel);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(Form->FSelfTestErrorCount, 1);
}

TEST_F(SelfTestTest, EveryShowingOfAnotherWindowIsMadeTransparent) {
    OpenMap();
    QWidget window;
    window.setWindowTitle("Ablak");
    // Shown and hidden along with its window. The expected total of 2 covers only the two showings
    // of the window itself.
    QWidget child(&window);
    double opacity = 1;
    Body(1, [&](TMainForm&) {
        window.show();
        window.hide();
        window.show();
        // Read while the window is showing, and kept in a local for the check after the run.
        opacity = window.windowOpacity();
        window.hide();
    });
    EXPECT_TRUE(RunSelfTest(*Form, Log));
    EXPECT_EQ(opacity, 0);
    EXPECT_EQ(LinesStarting("Átlátszóvá"), std::vector<std::string>{"Átlátszóvá tett ablakmegjelenések: 2"});
    // Outside the run a window stays as it is.
    QWidget later;
    later.show();
    EXPECT_EQ(later.windowOpacity(), 1);
    // Still the total of the run: showing the later window has not added to it.
    EXPECT_EQ(Form->FSelfTestTransparentCount, 2);
}

TEST_F(SelfTestTest, TheRunsOwnTemporaryFolder) {
    OpenMap();
    const char* tmpdir = std::getenv("TMPDIR");
    // Copied at once, because the pointer from getenv may no longer hold once the environment
    // changes. Unset and empty both count as "".
    const std::string before = tmpdir ? tmpdir : "";
    std::string temp, tmp, dir, qt;
    mode_t mode = 0;
    Body(1, [&](TMainForm&) {
        temp = std::getenv("TEMP");
        tmp = std::getenv("TMP");
        dir = std::getenv("TMPDIR");
        qt = QDir::tempPath().toStdString();
        struct stat st {};
        // Keeps just the permission bits. If stat fails, mode stays 0 and the check for 0700,
        // access for the owner alone, fails.
        if (stat(dir.c_str(), &st) == 0) mode = st.st_mode & 0777;
        // Left behind on purpose: the folder must be removed together with whatever the sections
        // wrote into it.
        WriteAll(fs::path(dir) / "velm_onteszt_x.txt", "x");
    });
    EXPECT_TRUE(RunSelfTest(*Form, Log));
    EXPECT_EQ(tmp, temp);
    EXPECT_EQ(dir, temp);
    EXPECT_EQ(fs::path(qt), fs::path(dir));
    EXPECT_EQ(mode, 0700u);
    EXPECT_FALSE(fs::exists(dir));
    // Asked for again, since the run has set the variable and put it back in the meantime.
    tmpdir = std::getenv("TMPDIR");
    EXPECT_EQ(tmpdir ? tmpdir : "", before);
}

TEST_F(SelfTestTest, ASectionThatWritesTheSettingsFileGetsItsOldTextBack) {
    OpenMap();
    // Covers both starting states: a file that was there gets its old text back, and one that was
    // not must be gone again after the run.
    for (bool existed : {true, false}) {
        const std::string old = TestSettingsFolder::Wrap("<Colors/>");
        if (existed)
            TestSettingsFolder::WriteFile(Folder.SettingsFile(), old);
        else
            fs::remove(Folder.SettingsFile());
        Body(5, [](TMainForm&) { SaveSettings(DefaultSettingsFile()); });
        // The section raises nothing itself; the run fails because the settings file was changed.
        // One error line in each pass also shows that the second run starts a new log.
        EXPECT_FALSE(RunSelfTest(*Form, Log));
        EXPECT_EQ(LinesStarting("HIBA"), std::vector<std::string>{"HIBA az önteszt átírta a felhasználó "
                                                                  "beállításfájlját: " +
                                                                  DefaultSettingsFile()})
            << existed;
        EXPECT_EQ(fs::exists(Folder.SettingsFile()), existed);
        if (existed) {
            EXPECT_EQ(Slurp(Folder.SettingsFile()), old);
        }
    }
}

TEST_F(SelfTestTest, OnADenseScreenTheMapControlGetsItsSizeAt96Ppi) {
    SelfTestProcessMessages();
    for (int32_t ppi : {144, 192}) {
        // Large enough that the window stays above its least size.
        Form->resize(2401, 1801);
        // Lets the layout settle after the resize, so that the map control has its final size
        // before it is measured.
        SelfTestProcessMessages();
        // Taken before the call below, which changes the control's size; the expected values are
        // worked out from it.
        const QSize map = Form->FMapControl->size();
        FitMapControlTo96Ppi(*Form, ppi);
        // MulDiv: to the nearest pixel, halves away from zero.
        auto at96 = [ppi](int v) { return (v * 96 * 2 + ppi) / (2 * ppi); };
        // For a width of 1001 at 192 ppi the exact value is 500.5, and (1001 * 192 + 192) / 384
        // gives 501. At 144 ppi the exact 667.33 gives 667.
        EXPECT_EQ(Form->FMapControl->width(), at96(map.width())) << ppi;
        EXPECT_EQ(Form->FMapControl->height(), at96(map.height())) << ppi;
    }
}
} // namespace
