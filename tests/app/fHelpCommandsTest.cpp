// The help menu's commands, the recent-files dialog, the quick-command palette and the script
// host, driven through the main window's actions and the dialogs' own buttons.
#include "app/MainFormFixture.h"

#include "app/fAbout.h"
#include "app/fQuickCmd.h"
#include "app/fRecentFiles.h"
#include "app/uBuildInfo.h"
#include "app/uUpdateCheck.h"
#include "model/uClock.h"
#include "model/uVersion.h"
#include "platform/uTickClock.h"
#include "script/uScript.h"
#include "script/uScriptFiles.h"
#include "support/TestHttpServer.h"
#include "ui/uStringGrid.h"
#include "ui/uWindowPos.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

#include <fmt/format.h>

namespace {
// Holds the helpers that reach the dialogs and the palette through the window's actions. Tests
// hand over lambdas that capture their own locals, so a hook set in a test is good only until its
// body ends.
class HelpCommandsTest : public MainFilesTest {
protected:
    // The hooks go first, before the base class takes the window down: the engine and the URL
    // opener may still hold references to locals of a test body that has already returned. The
    // palette is reached through its own instance function, which gives null when there is none,
    // so it is hidden separately.
    void TearDown() override {
        SetScriptEngine({});
        SetUpdateOverrides("", "", "");
        SetUrlOpener({});
        if (TQuickCmdForm* q = QuickCmdFormInstance()) q->hide();
        MainFilesTest::TearDown();
    }
    // The next recent-files dialog: act runs on it, then "Megnyitás" (or "Mégse") is pressed.
    void AnswerRecent(std::function<void(TRecentFilesForm&)> act, bool open) {
        // act is copied into the answer because the dialog opens later, at the Trigger call, when
        // this function has long returned.
        QueueModalAnswer([act, open](QDialog& d) {
            auto* f = dynamic_cast<TRecentFilesForm*>(&d);
            EXPECT_NE(f, nullptr);
            // An unexpected dialog is recorded as a failure and still cancelled, so the modal loop
            // ends and the test goes on instead of hanging.
            if (!f) return int(mrCancel);
            act(*f);
            (open ? f->btnOpen : f->btnCancel)->click();
            // The code is read from the dialog after the click, not derived from open: if btnOpen
            // does not accept the dialog, the answer is mrCancel.
            return f->result() == QDialog::Accepted ? int(mrOK) : int(mrCancel);
        });
    }
    // Replaces the selection but leaves the current row where it was, since select() does not move
    // the current index. The Rows flag widens the single index in column 0 to the whole row.
    static void SelectRows(TRecentFilesForm& f, const std::vector<int>& rows) {
        f.Grid->clearSelection();
        for (int r : rows)
            f.Grid->selectionModel()->select(f.Grid->model()->index(r, 0),
                                             QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    static std::vector<std::string> Column(const TStringGridView* g, int col) {
        std::vector<std::string> cells;
        for (int r = 0; r < g->Model()->RowCount(); ++r) cells.push_back(g->Model()->Cell(r, col));
        return cells;
    }
    // The palette is not modal, so Trigger returns while it is still up. The expectation here does
    // not stop the test; callers that go on to use the pointer have to assert it themselves.
    TQuickCmdForm* OpenPalette() {
        Trigger("acQuickCmd");
        TQuickCmdForm* q = QuickCmdFormInstance();
        EXPECT_TRUE(q && q->isVisible());
        return q;
    }
    // setText signals the change before it returns, so the checks that follow look at the new hit
    // list without processing events.
    static void Type(TQuickCmdForm* q, const std::string& text) {
        q->edSearch->setText(QString::fromStdString(text));
    }
    // Sent to the search box and handled before the call returns, whether or not the window has
    // the focus. Keys meant for the list, such as Down, take this way too. sendEvent does not take
    // ownership, so the event may live on the stack.
    static void Key(TQuickCmdForm* q, int key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(q->edSearch, &press);
    }
};

// ---- recent files and the about box

TEST_F(HelpCommandsTest, RecentFilesListsWhatExistsAndOpensTheChosenInListOrder) {
    std::vector<std::string> paths;
    for (const char* n : {"a", "b", "c", "d"}) paths.push_back(WriteMap(n));
    // This path is never written to disk. It stands second in the settings, so the dialog has to
    // leave it out and b moves up to row 1.
    const std::string missing = (Folder.Dir.Path / "torolt.velm").string();
    AppSettings.RecentFiles = {paths[0], missing, paths[1], paths[2], paths[3]};
    AnswerRecent(
        [&](TRecentFilesForm& f) {
            EXPECT_EQ(Column(f.Grid, 0), (std::vector<std::string>{"a.velm", "b.velm", "c.velm", "d.velm"}));
            EXPECT_EQ(f.Grid->Model()->Cell(0, 1), Folder.Dir.Path.string());
            // Picked in the order d, a, c; the maps must still open as a, c, d, the order of the
            // list.
            SelectRows(f, {3, 0, 2});
        },
        true);
    Trigger("acRecentFiles");
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "c", "d"}));
    // An entry whose file is absent is only left out of the dialog. It stays in the settings, even
    // after other files were opened from the list.
    EXPECT_NE(std::find(AppSettings.RecentFiles.begin(), AppSettings.RecentFiles.end(), missing),
              AppSettings.RecentFiles.end());
}

TEST_F(HelpCommandsTest, RecentFilesRemovesEntriesButNeverFiles) {
    std::vector<std::string> paths;
    for (const char* n : {"a", "b", "c", "d", "e"}) paths.push_back(WriteMap(n));
    AppSettings.RecentFiles = paths;
    int current = -1;
    std::vector<std::string> opened;
    AnswerRecent(
        [&](TRecentFilesForm& f) {
            // The current row is one of the two about to go. With rows 3 and 4 of five removed,
            // the current row has to fall back to 2, the last one left.
            f.Grid->SetCurrentDataRow(4);
            SelectRows(f, {3, 4});
            f.btnRemove->click();
            current = f.Grid->CurrentDataRow();
            // A double click on the current row opens that row alone.
            SelectRows(f, {0, 1, 2});
            f.Grid->SetCurrentDataRow(1);
            f.GridDblClick(f.Grid->model()->index(1, 0));
            // Read straight after the double click: three rows were selected before it, and only
            // the clicked one, b, may remain.
            opened = f.SelectedPaths();
        },
        false);
    Trigger("acRecentFiles");
    EXPECT_EQ(current, 2);
    // The dialog was closed with btnCancel, yet the two entries are gone from the settings: Cancel
    // does not bring removed entries back.
    EXPECT_EQ(AppSettings.RecentFiles, (std::vector<std::string>{paths[0], paths[1], paths[2]}));
    EXPECT_EQ(opened, (std::vector<std::string>{paths[1]}));
    for (const std::string& p : paths) EXPECT_TRUE(fs::exists(p));
    // With every file gone nothing can be opened or removed.
    for (const std::string& p : paths) fs::remove(p);
    AnswerRecent(
        [](TRecentFilesForm& f) {
            EXPECT_EQ(f.lblInfo->text().toStdString(), "Nincs elérhető korábbi fájl.");
            EXPECT_FALSE(f.btnOpen->isEnabled());
            EXPECT_FALSE(f.btnRemove->isEnabled());
        },
        false);
    Trigger("acRecentFiles");
    EXPECT_TRUE(Form->FMaps.empty());
}

TEST_F(HelpCommandsTest, AboutBoxShowsVersionAndBuildDateAndOpensTheSite) {
    std::string version, opened, host;
    // Takes the address in place of a browser. Returning true tells the caller that the opening
    // succeeded.
    SetUrlOpener([&](const QUrl& url) {
        opened = url.toString().toStdString();
        return true;
    });
    QueueModalAnswer([&](QDialog& d) {
        auto* f = dynamic_cast<TAboutForm*>(&d);
        EXPECT_NE(f, nullptr);
        if (!f) return int(mrCancel);
        version = f->lblVersion->text().toStdString();
        host = f->lblLink->text().toStdString();
        EXPECT_FALSE(f->lbLogo->pixmap().isNull());
        f->lblLinkClick();
        return int(mrCancel);
    });
    // Returns only after the queued answer has closed the dialog, so the captured strings are
    // filled from here on.
    Trigger("acAbout");
    std::string date = ProgramBuildDate();
    // The label shows the build date with dashes where ProgramBuildDate has slashes. The length is
    // asserted first, because an empty date would otherwise match an empty pair of brackets.
    ASSERT_EQ(date.size(), 10u);
    std::replace(date.begin(), date.end(), '/', '-');
    EXPECT_EQ(version, "Verzió: " + std::string(AppVersion) + " [" + date + "]");
    // The label carries the bare host, while the click opens the full address with scheme and
    // closing slash.
    EXPECT_EQ(host, "velm.invalid");
    EXPECT_EQ(opened, "https://velm.invalid/");
}

// ---- the quick-command palette

TEST_F(HelpCommandsTest, PaletteFindsRanksAndRunsCommands) {
    Open(EmptyMap("a"));
    TQuickCmdForm* q = OpenPalette();
    ASSERT_NE(q, nullptr);
    const std::string all = q->lblInfo->text().toStdString();
    // The number is taken from FVisible rather than written out, so adding a command to the
    // program does not break this check.
    EXPECT_EQ(all, fmt::format("Minden parancs ({})", q->FVisible.size()));
    // Leading is compared as a prefix of the hit list, so further rows may follow it. An empty
    // Status means that the info line is not checked for that text.
    struct TCase {
        std::string Typed;
        std::vector<std::string> Leading; // the first rows, in order
        std::string Status;
    } cases[] = {
        // Accents either way; "..." dropped; the dot typed after a word is a blank.
        {"megnyitas.", {"Megnyitás"}, ""},
        {"kilepes", {"Kilépés"}, "Találatok: 1"},
        {"KILÉPÉS", {"Kilépés"}, "Találatok: 1"},
        {"xyzzy", {}, "Nincs találat."},
        // A caption holding both words ranks before one whose hint alone holds the second.
        {"nagy elem", {"Nagyítás a réteg elemeire", "Nagyítás a térképre"}, "Találatok: 2"},
    };
    for (const TCase& c : cases) {
        Type(q, c.Typed);
        const auto captions = Column(q->Grid, 0);
        // Has to be an assertion: the next statement takes an iterator Leading.size() places in,
        // which would run past the end of a shorter list.
        ASSERT_GE(captions.size(), c.Leading.size()) << c.Typed;
        EXPECT_EQ(std::vector<std::string>(captions.begin(), captions.begin() + c.Leading.size()), c.Leading)
            << c.Typed;
        if (!c.Status.empty()) {
            EXPECT_EQ(q->lblInfo->text().toStdString(), c.Status) << c.Typed;
        }
    }
    // Disabled when the palette opened (nothing to undo), so not listed; the palette's own command
    // neither.
    Type(q, "");
    const auto captions = Column(q->Grid, 0);
    for (const char* absent : {"Visszavonás", "Gyors parancs"})
        EXPECT_EQ(std::find(captions.begin(), captions.end(), absent), captions.end()) << absent;
    // Keys reach the grid: Down on the last row stays, Page Up from the second goes to the first.
    Type(q, "nagy elem");
    // The search has two hits, rows 0 and 1. The first Down reaches row 1 and the second has
    // nowhere to go; it must not wrap round to 0.
    Key(q, Qt::Key_Down);
    Key(q, Qt::Key_Down);
    EXPECT_EQ(q->Grid->CurrentDataRow(), 1);
    Key(q, Qt::Key_PageUp);
    EXPECT_EQ(q->Grid->CurrentDataRow(), 0);
    // Enter runs the row; reopened with an empty box that command comes first.
    Type(q, "teljes nezet");
    // Asserted before Return is sent, so that the key cannot start some other command if the
    // search finds something else.
    ASSERT_EQ(q->SelectedAction(), Form->Action("acZoomAll"));
    bool ran = false;
    QObject::connect(Form->Action("acZoomAll"), &QAction::triggered, [&] { ran = true; });
    Key(q, Qt::Key_Return);
    EXPECT_TRUE(ran);
    EXPECT_FALSE(q->isVisible());
    // The palette is opened a second time to see both effects of the run: the box is empty again,
    // and the command run last stands selected at the top of the full list.
    q = OpenPalette();
    EXPECT_EQ(q->edSearch->text().toStdString(), "");
    EXPECT_EQ(q->SelectedAction(), Form->Action("acZoomAll"));
    Key(q, Qt::Key_Escape);
    EXPECT_FALSE(q->isVisible());
}

TEST_F(HelpCommandsTest, PaletteLosingTheFocusHidesItUnlessThatIsSwitchedOff) {
    Open(EmptyMap("a"));
    TQuickCmdForm* q = OpenPalette();
    ASSERT_NE(q, nullptr);
    q->HideOnDeactivate = false;
    // The handler is called directly, so the result does not depend on whether the platform really
    // gives this window the focus and takes it away.
    q->FormDeactivate();
    EXPECT_TRUE(q->isVisible());
    q->HideOnDeactivate = true;
    q->FormDeactivate();
    EXPECT_FALSE(q->isVisible());
}

TEST_F(HelpCommandsTest, EnterWithoutAHitClosesThePaletteAndRunsNothing) {
    Open(EmptyMap("a"));
    TQuickCmdForm* q = OpenPalette();
    ASSERT_NE(q, nullptr);
    Type(q, "qqxyzw");
    ASSERT_TRUE(q->FVisible.empty());
    // No row is selected, so Return has no command to run. The tool in use is noted as a trace: a
    // command that switched tools would change it.
    const int32_t tool = Form->FTools->Tool;
    Key(q, Qt::Key_Return);
    EXPECT_FALSE(q->isVisible());
    EXPECT_EQ(Form->FTools->Tool, tool);
}

TEST_F(HelpCommandsTest, PalettePlaceIsKeptUnderItsKeyRelativeToTheMainWindow) {
    Open(EmptyMap("a"));
    TQuickCmdForm* q = OpenPalette();
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(WindowKey(q), "TQuickCmdForm");
    EXPECT_TRUE(IsMainRelative(q));
}

TEST_F(HelpCommandsTest, PaletteListsAndRunsScriptEntries) {
    std::string ran;
    // An entry reads name=command. The part before the sign becomes the caption, "Szkript:
    // rajz.Vonal", and the part after it goes to the callback unchanged. The file need not exist,
    // since the callback only records the text.
    ShowQuickCmd(Form->FActions, Form->Action("acQuickCmd"), {"rajz.Vonal=/szkriptek/rajz.pas|Vonal"},
                 [&](const std::string& command) { ran = command; }, {});
    TQuickCmdForm* q = QuickCmdFormInstance();
    Type(q, "szkript vonal");
    ASSERT_EQ(q->FVisible.size(), 1u);
    EXPECT_EQ(q->Grid->Model()->Cell(0, 0), "Szkript: rajz.Vonal");
    EXPECT_EQ(q->Grid->Model()->Cell(0, 1), "Szkriptek");
    // A script row has no QAction behind it; what it runs is told by SelectedScript alone.
    EXPECT_EQ(q->SelectedAction(), nullptr);
    EXPECT_EQ(q->SelectedScript(), "/szkriptek/rajz.pas|Vonal");
    q->GridDblClick();
    EXPECT_EQ(ran, "/szkriptek/rajz.pas|Vonal");
}

TEST(QuickCmdMatch, ScoresAndKeys) {
    // Outer blanks, the mnemonic sign and the closing dots all go. The next line does the same
    // with the single ellipsis character.
    EXPECT_EQ(CleanActionCaption(" &Mentés másként... "), "Mentés másként");
    EXPECT_EQ(CleanActionCaption("Raszterkép hozzáadása…"), "Raszterkép hozzáadása");
    // Each punctuation mark turns into one blank and runs are not merged: the colon and the blank
    // after it give two, and the closing bracket leaves one at the end.
    EXPECT_EQ(NormalizeQuickCmdText("Áthelyezés: fent (ÉK)"), "athelyezes  fent  ek ");
    // A word scores 1 at the start of the caption, 2 at the start of a later caption word, 3
    // inside a word and 4 when only the other two texts have it. The worst word decides: mentes
    // (1) with fajl (4) gives 4, not 5. One word found nowhere makes it 0, and no words at all
    // give 1.
    struct TCase {
        std::vector<std::string> Words;
        int32_t Score;
    } cases[] = {{{}, 1},       {{"mentes"}, 1},         {{"maskent"}, 2},       {{"ntes"}, 3},
                 {{"fajl"}, 4}, {{"mentes", "fajl"}, 4}, {{"mentes", "zzz"}, 0}, {{"lemez"}, 4}};
    for (const TCase& c : cases)
        EXPECT_EQ(QuickCmdMatchScore("mentes maskent", "fajl", "lemezre ir", c.Words), c.Score)
            << (c.Words.empty() ? "" : c.Words.back());
}

// ---- the script host

class ScriptHostTest : public HelpCommandsTest {
protected:
    // What the window looks like from inside a run.
    struct TSeen {
        // The starting values are the opposite of what a run should show, so an engine that is
        // never called makes the checks fail instead of passing on defaults.
        int32_t Tool = -1;
        bool SaveEnabled = true, LeftShown = true, TopDockShown = true, MapShown = false;
    };
    TSeen Look() const {
        TSeen s;
        s.Tool = Form->FTools->Tool;
        s.SaveEnabled = Form->Action("acSave")->isEnabled();
        // isVisibleTo asks whether the panel would show if the form did, so the answer holds even
        // when the form itself is not on screen.
        s.LeftShown = Form->pnlLeft->isVisibleTo(Form.get());
        s.TopDockShown = Form->pnlDockTop->isVisibleTo(Form.get());
        s.MapShown = Form->pnlMap->isVisibleTo(Form.get());
        return s;
    }
    // The script text is a dummy for tests that install their own engine. The row of an error is
    // dropped here; tests that need it call RunScript themselves.
    bool Run(const std::string& name, std::string& message) {
        int32_t line = 0;
        return Form->RunScript(name, "begin end.", "", message, line);
    }
};

TEST_F(ScriptHostTest, RefusesWithoutMapAndWhileRunning) {
    std::string message;
    EXPECT_FALSE(Run("t", message));
    EXPECT_EQ(message, "Nincs aktív térkép.");
    Open(EmptyMap("a"));
    const std::string script = (Folder.Dir.Path / "masik.pas").string();
    // The file holds a valid script, so the refusal below can only come from the run in progress
    // and not from the file.
    WriteAll(script, "begin end.");
    std::string inner, box;
    SetScriptEngine([&](TScriptRunner&, const std::string&, const std::string&, std::string&, int32_t&) {
        Run("masik", inner);
        // The two refusals arrive differently: RunScript hands back the message, while
        // RunQuickCommandScript shows a box. That box is modal, so its answer must be queued
        // before the call.
        AnswerBox(box);
        Form->RunQuickCommandScript(script + "|");
        return true;
    });
    EXPECT_TRUE(Run("t", message));
    EXPECT_EQ(inner, "Már fut egy szkript.");
    EXPECT_EQ(box, "Már fut egy szkript.");
}

TEST_F(ScriptHostTest, WindowIsLockedDownDuringTheRunAndRestoredAfterEveryEnd) {
    Open(EmptyMap("a"));
    // Any tool but 0 will do: the run is expected to switch to tool 0, which would go unnoticed if
    // it were already active.
    Form->SelectTool(3);
    Form->UpdateAllActions();
    const TSeen before = Look();
    // Without this starting state the checks inside the run would pass on a window where these
    // parts were off anyway.
    ASSERT_TRUE(before.SaveEnabled && before.LeftShown && before.TopDockShown);
    struct TCase {
        const char* Name;
        int Ending; // 0 success, 1 failure, 2 exception
        std::string Status;
    } cases[] = {{"siker", 0, "A(z) „siker” szkript véget ért: 2 új elem."},
                 {"hiba", 1, "Szkript: 3. sor, 1. oszlop: hiba második sor"},
                 {"kivetel", 2, ""}};
    for (const TCase& c : cases) {
        TSeen inside;
        SetScriptEngine([&](TScriptRunner& r, const std::string&, const std::string&, std::string& message,
                            int32_t& line) -> bool {
            inside = Look();
            if (c.Ending == 2) throw std::runtime_error("elszállt");
            r.CreatedCount = 2;
            // The line break must come out as one blank in the single-line status panel. The
            // successful case sets the same text, yet its status is built from CreatedCount
            // instead.
            message = "3. sor, 1. oszlop: hiba\r\nmásodik sor";
            line = 3;
            return c.Ending == 0;
        });
        std::string message;
        if (c.Ending == 2) {
            // The exception passes through RunScript to the caller, so the window has to be
            // restored while the stack unwinds; the checks below are the same for all three
            // endings.
            EXPECT_THROW(Run(c.Name, message), std::runtime_error);
        } else {
            EXPECT_EQ(Run(c.Name, message), c.Ending == 0);
        }
        EXPECT_EQ(inside.Tool, 0) << c.Name;
        EXPECT_FALSE(inside.SaveEnabled || inside.LeftShown || inside.TopDockShown) << c.Name;
        EXPECT_TRUE(inside.MapShown) << c.Name;
        const TSeen after = Look();
        EXPECT_TRUE(after.SaveEnabled && after.LeftShown && after.TopDockShown) << c.Name;
        EXPECT_FALSE(Form->FScriptRunning) << c.Name;
        if (!c.Status.empty()) {
            EXPECT_EQ(Form->StatusPanelText(3), c.Status) << c.Name;
        }
    }
}

TEST_F(ScriptHostTest, PointRequestEndsWithThePointOrFalseWhenStopped) {
    Open(EmptyMap("a"));
    struct TCase {
        bool Stop;
    } cases[] = {{false}, {true}};
    for (const TCase& c : cases) {
        // Both got and closed start as the reverse of the expected result, so a request or a close
        // that never happened fails the test.
        bool got = !c.Stop;
        TPoint3 point;
        bool stopFlag = false, closed = true;
        SetScriptEngine(
            [&](TScriptRunner& r, const std::string&, const std::string&, std::string&, int32_t&) {
                // The user's answer arrives as an event while the request waits in its own loop.
                QTimer::singleShot(0, Form.get(), [&] {
                    if (c.Stop) {
                        closed = Form->close(); // closing stops the script and keeps the window
                        return;
                    }
                    // The result is stored before EndScriptPointInput lets the waiting request go
                    // on. The first value comes back as point.y and the second as point.x, so
                    // swapped axes would be noticed.
                    Form->FTools->ScriptResult = TPt{650100.5, 240200.25};
                    Form->FTools->ScriptResultHasZ = false;
                    Form->FTools->EndScriptPointInput(true);
                });
                got = r.OnGetPoint(r.ScriptName, "Kezdőpont", false, {}, point);
                stopFlag = r.StopRequested;
                return !stopFlag;
            });
        std::string message;
        Run("pont", message);
        EXPECT_EQ(got, !c.Stop);
        EXPECT_EQ(stopFlag, c.Stop);
        // The input mode must be off after either ending, or later clicks would still be taken for
        // a script's answer.
        EXPECT_FALSE(Form->FTools->ScriptInput);
        if (c.Stop) {
            EXPECT_FALSE(closed);
        } else {
            EXPECT_DOUBLE_EQ(point.y, 650100.5);
            EXPECT_DOUBLE_EQ(point.x, 240200.25);
        }
    }
    // The scripts window's stop button while a point is asked.
    bool got = true;
    SetScriptEngine([&](TScriptRunner& r, const std::string&, const std::string&, std::string&, int32_t&) {
        QTimer::singleShot(0, Form.get(), [&] { Form->StopScript(); });
        TPoint3 p;
        got = r.OnGetPoint(r.ScriptName, "Pont", true, {1, 2, 0, false}, p);
        return true;
    });
    std::string message;
    Run("pont", message);
    EXPECT_FALSE(got);
}

TEST_F(ScriptHostTest, ConfirmationsAreAskedExceptInBatchJobs) {
    Open(EmptyMap("a"));
    std::vector<bool> answers;
    SetScriptEngine([&](TScriptRunner& r, const std::string&, const std::string&, std::string&, int32_t&) {
        answers.push_back(r.OnConfirm("t", "Törli?"));
        answers.push_back(r.OnConfirm("t", "Biztos?"));
        Form->FBatchScript = true;
        // Only two answers are queued. In batch mode the third question has to return true without
        // opening a box.
        answers.push_back(r.OnConfirm("t", "Felülírja?"));
        Form->FBatchScript = false;
        return true;
    });
    std::string asked;
    AnswerButton("Igen", &asked);
    AnswerButton("Nem");
    std::string message;
    Run("t", message);
    EXPECT_EQ(answers, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(asked, "Törli?");
}

TEST_F(ScriptHostTest, ScriptsRunOnTheInterpreterWithTheirErrorsAtTheirRows) {
    Open(EmptyMap("a"));
    const std::string script = (Folder.Dir.Path / "uzenet.pas").string();
    // The first message proves that statements before the error took effect. The division stands
    // in row 7 of the file, counting the comment as row 1, and that is the row the error must
    // name.
    WriteAll(script,
             "// köszönés\nprocedure Koszon;\nvar i: Integer;\nbegin\n  Message('Szia ' + IntToStr(6 * 7));\n"
             "  i := 0;\n  Message(IntToStr(1 div i));\nend;\n");
    std::string first, second;
    AnswerBox(first);
    AnswerBox(second);
    Form->RunQuickCommandScript(script + "|Koszon");
    EXPECT_EQ(first, "Szia 42");
    EXPECT_EQ(second, "Futási hiba (7. sor): Nullával való osztás (div).");
    EXPECT_EQ(Form->StatusPanelText(3), "Szkript: Futási hiba (7. sor): Nullával való osztás (div).");

    struct TCase {
        const char* Text;
        const char* Procedure;
        bool Ok;
        int32_t Line;
        const char* Start;
    } cases[] = {
        {"begin\r\n  x := 1;\r\nend.", "", false, 2, "2. sor, 3. oszlop: Ismeretlen azonosító: x"},
        {"procedure A; begin end;", "Nincs", false, 0, "Nincs ilyen eljárás a szkriptben: Nincs ("},
        {"var i: Integer;\nbegin\n  i := 0;\n  i := 10 div i;\nend.", "", false, 4, "Futási hiba (4. sor): "},
        {"procedure A; begin end;\nprocedure B; begin Status('kész'); end;", "b", true, 0, ""},
    };
    for (const TCase& c : cases) {
        std::string message;
        // Starts at -1 so that the 0 expected for a success or a missing procedure shows that
        // RunScript really wrote it. The table also pins that CRLF counts as one row and that
        // procedure names ignore case ("b" finds B).
        int32_t line = -1;
        EXPECT_EQ(Form->RunScript("t", c.Text, c.Procedure, message, line), c.Ok) << c.Text;
        EXPECT_EQ(line, c.Line) << c.Text;
        EXPECT_EQ(message.substr(0, std::string(c.Start).size()), c.Start) << message;
    }
}

TEST_F(ScriptHostTest, StopFromTheWindowEndsAnEndlessLoop) {
    Open(EmptyMap("a"));
    // The run processes the window's events every 20 000 statements; the stop arrives as one.
    QTimer::singleShot(0, Form.get(), [this] { Form->StopScript(); });
    std::string message;
    int32_t line = 0;
    // A stop by the user counts as a normal end: the result is true and the message stays empty.
    EXPECT_TRUE(Form->RunScript("vegtelen", "var i: Integer;\nbegin\n  while True do Inc(i);\nend.", "",
                                message, line));
    EXPECT_EQ(message, "");
    EXPECT_FALSE(Form->FScriptRunner->Running);
}

// The run pauses every 20 000 statements; with the clock standing still only the first pause
// draws the points made so far, and the end of the run draws them all.
TEST_F(ScriptHostTest, ARunDrawsItsChangesAtMostEveryQuarterSecond) {
    TSteppedTickClock clock;
    auto m = EmptyMap("a");
    auto layer = std::make_unique<TLayerDef>();
    layer->no = 1;
    m->Template->Layers.push_back(std::move(layer));
    m->ActiveLayer = 1;
    TMapDoc* map = Open(std::move(m));
    Form->resize(800, 600);
    Form->show();
    // Lets the first paint happen before the counter is read, so the differences below hold only
    // the drawing caused by the run.
    QCoreApplication::processEvents();
    const int32_t renders = Form->FFullRenders;
    std::string message;
    int32_t line = 0;
    ASSERT_TRUE(
        Form->RunScript("pontok",
                        "var i: Integer;\nbegin\n  for i := 1 to 200000 do\n    if i mod 1000 = 0 then "
                        "AddPoint(Point2(650000 + i / 1000, 240000), '', '');\nend.",
                        "", message, line))
        << message;
    // At least 100 000 statements means at least five pauses, yet only one of them may draw. A
    // point is added at every 1000th of 200 000 steps, hence 200 objects.
    EXPECT_GE(Form->FScriptRunner->LinesExecuted, 5 * 20000);
    EXPECT_EQ(Form->FFullRenders - renders, 1);
    EXPECT_EQ(map->Objects.size(), 200u);
    QCoreApplication::processEvents();
    // The closing redraw waits as an event and is counted only after events are processed, which
    // makes two in all.
    EXPECT_EQ(Form->FFullRenders - renders, 2);
}

// ---- the manual update check

class ManualUpdateCheckTest : public HelpCommandsTest {
protected:
    // WaitForMoreEvents sleeps until something arrives, so the loop does not spin. The queued
    // message box is answered inside this loop as well.
    void WaitForCheck() {
        while (Form->FManualCheckRunning) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    void ServeVersion(TestHttpServer& server, int32_t status, const std::string& version) {
        server.Serve("/verzio.txt", {status, version, "", 0, false});
        // The server must be started before its port is put into the address on the next line.
        server.Start();
        SetUpdateOverrides(fmt::format("http://127.0.0.1:{}/verzio.txt", server.Port), "", "");
    }
    // Fixes today at 2026-03-05, the date the check is expected to store after an answer from the
    // server.
    TPinnedClock Clock{TDateTimeParts{2026, 3, 5, 7, 8, 9, 0}};
};

TEST_F(ManualUpdateCheckTest, FailureUpToDateAndNewerEachAnswerOnce) {
    struct TCase {
        int32_t Status;
        std::string Version, Text, Last;
    } cases[] = {
        {404, "", "Nem sikerült elérni a velm.invalid honlapot (nincs internetkapcsolat?).", ""},
        {200, AppVersion, fmt::format("A legfrissebb verziót használja ({}).", AppVersion), "2026-03-05"},
        {200, "99.0", "Elérhető a VELM 99.0 verziója (a jelenlegi: " + std::string(AppVersion) + ").",
         "2026-03-05"},
    };
    int32_t started = 0;
    for (const TCase& c : cases) {
        // Emptied for each case, so the 404 case shows that a failed check stores no date, and a
        // date left by the case before cannot pass for a new one.
        AppSettings.Update.last.clear();
        TestHttpServer server;
        ServeVersion(server, c.Status, c.Version);
        std::string text;
        QueueModalAnswer([&](QDialog& d) {
            auto* box = dynamic_cast<QMessageBox*>(&d);
            if (box) text = box->text().toStdString();
            return int(mrCancel);
        });
        Trigger("acCheckUpdate");
        Trigger("acCheckUpdate"); // a second click while the first runs starts nothing
        // The counter may grow by one per case, although the action was triggered twice.
        EXPECT_EQ(Form->FManualChecks, ++started);
        EXPECT_EQ(Form->StatusPanelText(3), "Frissítés keresése...");
        WaitForCheck();
        EXPECT_EQ(text.substr(0, c.Text.size()), c.Text);
        EXPECT_EQ(AppSettings.Update.last, c.Last);
        EXPECT_EQ(Form->StatusPanelText(3), "");
    }
}
} // namespace

namespace {
TEST_F(HelpCommandsTest, PaletteOffersTheListedScriptsThatFitTheMapAndRunsThem) {
    Open(EmptyMap("a"));
    const fs::path user = UserScriptsFolder();
    fs::create_directories(user);
    WriteAll((user / "rajz.pas").string(),
             "procedure Vonal;\nbegin\n  Status('fut');\nend;\nprocedure _Belso;\nbegin end;\n");
    // Has a procedure of the same name but is bound to a namespace that the empty map does not
    // have. If it were offered, the search would give two hits instead of one.
    WriteAll((user / "mas.pas").string(), "// namespace: eing\nprocedure Vonal;\nbegin end;\n");
    TQuickCmdForm* q = OpenPalette();
    Type(q, "szkript vonal");
    ASSERT_EQ(q->FVisible.size(), 1u);
    EXPECT_EQ(q->Grid->Model()->Cell(0, 0), "Szkript: rajz.Vonal");
    Key(q, Qt::Key_Return);
    EXPECT_EQ(Form->StatusPanelText(3), "A(z) „rajz.Vonal” szkript véget ért: 0 új elem.");
}
} // namespace
