// The scripts window through the real main window: listing, running, point input, stopping, and
// the editor with its checks, all by pressing the window's own buttons.
#include "app/MainEditFixture.h"

#include "model/uFiles.h"
#include "script/fScripts.h"
#include "script/uScriptFiles.h"
#include "support/WhenInEventLoop.h"
#include "ui/uStringGrid.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

#include <filesystem>
#include <functional>

namespace fs = std::filesystem;

namespace {
// Adds a factory and a user script folder to the main window fixture. Tests write their scripts
// there before calling Open, and drive the window through its public widgets.
class ScriptsWindowTest : public MainEditTest {
protected:
    void SetUp() override {
        MainEditTest::SetUp();
        Factory = Settings.ProgramDir() / "szkriptek";
        User = UserScriptsFolder();
        fs::create_directories(Factory);
        fs::create_directories(User);
    }
    void TearDown() override {
        // Asks for the instance again because a test may have closed the window already. It is
        // deleted before the base fixture tears down the main window.
        if (TScriptsForm* f = ScriptsWindowInstance()) delete f;
        MainEditTest::TearDown();
    }
    static void Write(const fs::path& file, const std::string& text) { WriteAll(file.string(), text); }
    // The expectations don't stop the test and the result can be null, so callers assert on it
    // before use.
    TScriptsForm* Open() {
        Trigger("acScripts");
        TScriptsForm* f = ScriptsWindowInstance();
        EXPECT_NE(f, nullptr);
        EXPECT_TRUE(f && f->isVisible());
        return f;
    }
    // Joins each row as label|namespace|origin, for example "fo|(bármely)|gyári", so a whole row
    // is compared at once.
    static std::vector<std::string> Rows(const TScriptsForm* f) {
        std::vector<std::string> rows;
        const TStringGridModel* m = f->Grid->Model();
        for (int r = 0; r < m->RowCount(); ++r)
            rows.push_back(m->Cell(r, 0) + "|" + m->Cell(r, 1) + "|" + m->Cell(r, 2));
        return rows;
    }
    // Finds the row by its label, since positions shift as scripts are added or hidden. A missing
    // label is recorded as a failure, but the test runs on with the old selection.
    static void Select(TScriptsForm* f, const std::string& label) {
        const TStringGridModel* m = f->Grid->Model();
        for (int r = 0; r < m->RowCount(); ++r)
            if (m->Cell(r, 0) == label) {
                f->Grid->SetCurrentDataRow(r);
                return;
            }
        ADD_FAILURE() << label;
    }
    static std::string Msg(const TScriptsForm* f) { return f->lblMsg->text().toStdString(); }
    // Has to be called before the click that starts a script: that click returns only when the run
    // is over, and the action is carried out meanwhile from the event loop. This is also why
    // actions can capture the test's locals by reference.
    void When(std::function<bool()> condition, std::function<void()> action) {
        WhenInEventLoop(Form.get(), std::move(condition), std::move(action));
    }
    bool WaitingForPoint() const { return Form->FTools->ScriptInput; }

    fs::path Factory, User;
};

TEST_F(ScriptsWindowTest, ListsFittingCommandsAndRunsOneAsOneUndoStep) {
    Write(Factory / "fo.pas", "begin end.");
    Write(Factory / "hibas.pas", "begin\n  x := 1;\nend.");
    Write(Factory / "masik.pas", "{ namespace: eing }\nprocedure Egy;\nbegin end;\n");
    // Differs from the user's KetPont.pas in letter case only, which is enough for the user's file
    // to hide it.
    Write(Factory / "ketpont.pas", "procedure Gyari;\nbegin end;\n");
    Write(User / "KetPont.pas",
          "// Két pont\n// a pontrétegre\nprocedure Ketto;\nbegin\n  SetLayer(8);\n"
          "  AddPoint(Point2(100, 200), '', '');\n  AddPoint(Point2(110, 200), '', '');\nend;\n");
    // The length of 10 is needed: without it the string would stop at the zero byte and hold just
    // "begin".
    Write(User / "bin.pas", std::string("begin\0end.", 10));
    TScriptsForm* f = Open();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->lblNs->text().toStdString(), "Névtér: általános");
    const std::vector<std::string> rows = Rows(f);
    // Six files give four rows: ketpont is hidden and masik belongs to another namespace. A file
    // with only a main program is listed by its file name, a procedure as file.procedure.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0], "bin|(bármely)|saját");
    EXPECT_EQ(rows[1], "fo|(bármely)|gyári");
    EXPECT_EQ(rows[2], "hibas|(bármely)|gyári");
    EXPECT_EQ(rows[3], "KetPont.Ketto|(bármely)|saját"); // the user's script hides the factory one
    f->cbAll->click();
    EXPECT_EQ(Rows(f).size(), 5u);
    EXPECT_EQ(Rows(f)[4], "masik.Egy|eing|gyári");
    f->cbAll->click();

    // An erroneous file only shows its error.
    Select(f, "hibas");
    EXPECT_EQ(f->lblDesc->text().toStdString().rfind("Hibás szkript: 2. sor, ", 0), 0u);
    f->btnRun->click();
    EXPECT_EQ(Msg(f).rfind("2. sor, ", 0), 0u);
    Select(f, "bin");
    EXPECT_EQ(f->lblDesc->text().toStdString().rfind("Hibás szkript: A szkript nem szöveges fájl: ", 0), 0u);
    EXPECT_FALSE(Map->CanUndo());

    Select(f, "KetPont.Ketto");
    // The two leading comment lines are joined with a space into one description.
    EXPECT_EQ(f->lblDesc->text().toStdString(), "Két pont a pontrétegre");
    const size_t before = Map->Objects.size();
    f->btnRun->click();
    EXPECT_EQ(Msg(f), "Kész: KetPont.Ketto");
    EXPECT_EQ(Map->Objects.size(), before + 2);
    EXPECT_EQ(Status(), "A(z) „KetPont.Ketto” szkript véget ért: 2 új elem.");
    EXPECT_EQ(Map->UndoCaption(), "Szkript: KetPont.Ketto");
    // One undo takes back both points; nothing is left to undo, so the run was a single step.
    Map->Undo();
    EXPECT_FALSE(Map->CanUndo());
    EXPECT_EQ(f->SelectedLabel(), "KetPont.Ketto"); // the list rebuilt after the run keeps the row
}

TEST_F(ScriptsWindowTest, PointInputTakesAMapClickEscEndsAndStopEndsALoop) {
    Write(User / "pont.pas", "procedure Egy;\nvar p: TPoint3;\nbegin\n  p := GetMapPoint('Pont helye');\n"
                             "  SetLayer(8);\n  AddPoint(p, '', '');\nend;\n\n"
                             "procedure Vegtelen;\nbegin\n  while True do ;\nend;\n");
    TScriptsForm* f = Open();
    ASSERT_NE(f, nullptr);
    Select(f, "pont.Egy");
    // The expected map position of the pixel that is clicked during the run.
    const TPt target{Form->FViewport->ScreenToMap(200, 150)};
    bool refused = false, runningState = false;
    // Everything in this action happens inside btnRun->click() below, while the script stands at
    // GetMapPoint.
    When([this] { return WaitingForPoint(); },
         [&] {
             runningState = f->btnStop->isEnabled() && !f->btnRun->isEnabled() && !f->Grid->isEnabled();
             // close() returns false when the window refuses, which it must do while its script is
             // still running.
             refused = !f->close();
             EXPECT_EQ(Msg(f),
                       "A szkript fut – előbb állítsa le (Leállítás, ill. Esc / jobb gomb a térképen).");
             Form->MapMouseMove(nullptr, 0, 200, 150);
             Form->MapMouseDown(nullptr, 0, 0, 200, 150);
             Form->MapMouseUp(nullptr, 0, 0, 200, 150);
         });
    f->btnRun->click();
    EXPECT_TRUE(runningState);
    EXPECT_TRUE(refused);
    // The refused close must not have replaced or freed the window, or f would dangle in the
    // checks that follow.
    ASSERT_EQ(ScriptsWindowInstance(), f);
    EXPECT_EQ(Msg(f), "Kész: pont.Egy");
    ASSERT_EQ(Map->Objects.size(), 1u);
    const auto* p = dynamic_cast<const TMapPoint*>(Map->Objects[0].get());
    ASSERT_NE(p, nullptr);
    EXPECT_NEAR(p->X, target.X, 1.0);
    EXPECT_NEAR(p->Y, target.Y, 1.0);
    EXPECT_EQ(f->SelectedLabel(), "pont.Egy");
    EXPECT_TRUE(f->btnRun->isEnabled());

    // Esc at the prompt ends the run and changes nothing.
    When([this] { return WaitingForPoint(); },
         [this] {
             int32_t key = 27;
             Form->FormKeyDown(nullptr, key, 0);
         });
    f->btnRun->click();
    // Esc counts as a normal end with the same message as a full run. The lines after GetMapPoint
    // are not reached, so the one object and the one undo step are those of the first run.
    EXPECT_EQ(Msg(f), "Kész: pont.Egy");
    EXPECT_EQ(Map->Objects.size(), 1u);
    EXPECT_EQ(Map->UndoStack.size(), 1u);

    Select(f, "pont.Vegtelen");
    // The script loops for ever, so the click on Stop gets through only if events are handled
    // during the run. If that broke, the click on Run below would never return.
    When([this] { return Form->FScriptRunning; }, [f] { f->btnStop->click(); });
    f->btnRun->click();
    EXPECT_EQ(Msg(f), "Kész: pont.Vegtelen");
    EXPECT_FALSE(Form->FScriptRunning);
}

// While a script asks for a point, the window's commands, menus and other windows stay off, also
// those the maps list turns on when it is filled anew; the scripts window keeps its stop.
TEST_F(ScriptsWindowTest, NothingButTheStopIsOnWhileAScriptAsksForAPoint) {
    Write(User / "pont.pas", "procedure Egy;\nvar p: TPoint3;\nbegin\n  p := GetMapPoint('Pont helye');\n"
                             "  SetLayer(8);\n  AddPoint(p, '', '');\nend;\n");
    auto second = std::make_unique<TMapDoc>();
    second->NewFromTemplate(nullptr);
    second->Name = "masik";
    // Hands the second map over to the main window, then the first is made active again, so the
    // scripts run on Map.
    Form->RegisterOpenedMap(std::move(second));
    Form->SetActiveMap(Map);
    // The parent frees it, while Qt::Tool still makes it a window of its own and not a part of the
    // main one.
    QWidget* other = new QWidget(Form.get(), Qt::Tool); // a tool window besides the scripts window
    other->show();
    TScriptsForm* f = Open();
    ASSERT_NE(f, nullptr);
    Select(f, "pont.Egy");
    Form->UpdateAllActions();
    // Makes sure the command is on beforehand; otherwise finding it off during the run would prove
    // nothing.
    ASSERT_TRUE(Form->Action("acProjectSave")->isEnabled());
    std::vector<std::string> on;
    // These start with the opposite of the expected values, so the test also fails if the action
    // never runs.
    bool menus = true, otherWindow = true, stop = false;
    When([this] { return WaitingForPoint(); },
         [&] {
             for (QAction* a : Form->FActions)
                 if (a->isEnabled()) on.push_back(a->objectName().toStdString());
             menus = Form->MainMenu->isEnabled();
             otherWindow = other->isEnabled();
             stop = f->isEnabled() && f->btnStop->isEnabled();
             // A real mouse event sent to the map control, not a call to the form's handlers, so
             // the map itself has to stay enabled during the prompt.
             QTest::mouseClick(Form->FMapControl, Qt::LeftButton, {}, QPoint(200, 150));
         });
    f->btnRun->click();
    // Comparing the list of names, not a count, makes a failure show which actions stayed on.
    EXPECT_EQ(on, std::vector<std::string>{});
    EXPECT_FALSE(menus);
    EXPECT_FALSE(otherWindow);
    EXPECT_TRUE(stop);
    EXPECT_EQ(Msg(f), "Kész: pont.Egy");
    // All that was switched off has to come back once the run is over.
    EXPECT_TRUE(Form->Action("acProjectSave")->isEnabled());
    EXPECT_TRUE(Form->MainMenu->isEnabled());
    EXPECT_TRUE(other->isEnabled());
}

TEST_F(ScriptsWindowTest, EditorRunsUnsavedTextChecksAndSaves) {
    Write(Factory / "gyari.pas", "procedure Elso;\nbegin\nend;\n\nprocedure Masodik;\nbegin\n  SetLayer(8);\n"
                                 "  AddPoint(Point2(1, 1), '', '');\nend;\n");
    TScriptsForm* f = Open();
    ASSERT_NE(f, nullptr);
    Select(f, "gyari.Masodik");
    const int before = f->width();
    f->btnEdit->click();
    ASSERT_TRUE(f->EditorOpen());
    EXPECT_EQ(f->btnEdit->text().toStdString(), "Szerkesztés <<");
    EXPECT_EQ(f->width(), before + 520);
    EXPECT_EQ(f->EditorCaretLine(), 5);
    EXPECT_EQ(f->Memo->textCursor().selectedText().toStdString(), "procedure Masodik;");
    EXPECT_EQ(f->edName->text().toStdString(), "gyari");
    EXPECT_NE(Msg(f).find(" (gyári: mentéskor saját másolat készül)"), std::string::npos);
    // Both commands are in one file, so this choice just moves the caret within the text already
    // open.
    Select(f, "gyari.Elso");
    EXPECT_EQ(f->EditorCaretLine(), 1);

    // Keys typed into the editor stay there, the main window's shortcuts (Delete, Ctrl+Z) see none.
    f->activateWindow();
    f->Memo->setFocus();
    QTextCursor end = f->Memo->textCursor();
    end.movePosition(QTextCursor::End);
    f->Memo->setTextCursor(end);
    // Left puts the caret before the brace, Delete removes it, and typing it again restores "{Z}".
    // Tab then has to insert a tab character and not move the focus. The braces make it a Pascal
    // comment, so the script still compiles.
    QTest::keyClicks(f->Memo, "{Z}");
    QTest::keyClick(f->Memo, Qt::Key_Left);
    QTest::keyClick(f->Memo, Qt::Key_Delete);
    QTest::keyClicks(f->Memo, "}");
    QTest::keyClick(f->Memo, Qt::Key_Tab);
    EXPECT_TRUE(f->Memo->toPlainText().endsWith("end;{Z}\t")) << f->Memo->toPlainText().toStdString();
    EXPECT_TRUE(Map->Objects.empty());
    f->Memo->setPlainText(f->Memo->toPlainText().replace("Point2(1, 1)", "Point2(2, 3)"));
    // setPlainText clears the document's modified mark, so it is set by hand to stand for an edit
    // by the user.
    f->Memo->document()->setModified(true);
    // Going to another command of the same file must keep the unsaved text; the X of 2 below shows
    // that it did.
    Select(f, "gyari.Masodik");
    f->btnRun->click();
    EXPECT_EQ(Msg(f), "Kész: gyari.Masodik");
    ASSERT_EQ(Map->Objects.size(), 1u);
    EXPECT_EQ(dynamic_cast<const TMapPoint&>(*Map->Objects[0]).X, 2); // the unsaved text ran

    // Check: an error selects its line, a good text lists its commands.
    f->Memo->setPlainText("procedure Egy;\nbegin\n  y := 2;\nend;\n");
    f->btnCheck->click();
    EXPECT_EQ(Msg(f).rfind("3. sor, ", 0), 0u);
    EXPECT_EQ(f->EditorCaretLine(), 3);
    // _Seged, with its leading underscore, compiles but is not listed among the commands.
    f->Memo->setPlainText(
        "procedure Egy;\nbegin end;\nprocedure _Seged;\nbegin end;\nprocedure Ketto;\nbegin end;\n");
    f->btnCheck->click();
    EXPECT_EQ(Msg(f), "A szkript hibátlanul fordul. Parancsai: Egy, Ketto");
    f->Memo->setPlainText("begin end.");
    f->btnCheck->click();
    EXPECT_EQ(Msg(f), "A szkript hibátlanul fordul. Parancsai: a főprogram");

    // Names with a dot or a colon are refused; an existing file is overwritten only after yes.
    for (const char* bad : {"a.b", "c:d", "  "}) {
        f->edName->setText(bad);
        f->btnSave->click();
        EXPECT_EQ(Msg(f), "Adjon meg érvényes nevet (fájlnév, kiterjesztés és pont nélkül).") << bad;
    }
    Write(User / "sajat.pas", "begin end.");
    f->Memo->setPlainText("procedure Uj;\nbegin end;\n");
    f->edName->setText("sajat");
    std::string question;
    // The answer is chosen by the button's caption, and the text of the question is copied out for
    // the check.
    QueueButtonAnswer("&Nem", &question);
    f->btnSave->click();
    EXPECT_EQ(question, "Már van ilyen nevű saját szkript. Felülírja?");
    // The file still has its old content. LoadScriptText returns CRLF line ends and a closing one,
    // though the file was written without them.
    EXPECT_EQ(LoadScriptText((User / "sajat.pas").string()), "begin end.\r\n");
    QueueButtonAnswer("&Igen");
    f->btnSave->click();
    EXPECT_EQ(Msg(f), "Mentve: " + (User / "sajat.pas").string());
    EXPECT_EQ(LoadScriptText((User / "sajat.pas").string()), "procedure Uj;\r\nbegin end;\r\n");
    // Saving refills the list and selects a command of the saved file.
    EXPECT_EQ(f->SelectedLabel(), "sajat.Uj");
    EXPECT_FALSE(f->Memo->document()->isModified());
    // Saving the factory script under its own name makes the user's copy that hides it.
    Select(f, "gyari.Elso");
    f->edName->setText("gyari");
    // No answer is queued here: the user folder has no gyari.pas yet, so there is nothing to
    // overwrite and no question is expected.
    f->btnSave->click();
    EXPECT_EQ(f->SelectedLabel(), "gyari.Elso");
    EXPECT_EQ(Rows(f)[0], "gyari.Elso|(bármely)|saját");

    // A failed save keeps the text and its changed mark.
    f->Memo->setPlainText("begin end.");
    f->Memo->document()->setModified(true);
    // With a plain file in place of the folder, nothing can be created under that path, so the
    // save is bound to fail.
    fs::remove_all(User);
    Write(User, "no folder"); // a file where the folder should be
    f->edName->setText("uj");
    f->btnSave->click();
    EXPECT_EQ(Msg(f).rfind("A szkript nem menthető: ", 0), 0u);
    EXPECT_EQ(f->Memo->toPlainText().toStdString(), "begin end.");
    EXPECT_TRUE(f->Memo->document()->isModified());

    // Closing the editor asks about the unsaved changes; "Nem" keeps it open.
    QueueButtonAnswer("&Nem", &question);
    f->btnEdit->click();
    EXPECT_EQ(question, "A szkript módosításai nincsenek mentve. Elveti őket?");
    EXPECT_TRUE(f->EditorOpen());
    QueueButtonAnswer("&Igen");
    f->btnEdit->click();
    EXPECT_FALSE(f->EditorOpen());
    // The 520 pixels added on opening are taken off again.
    EXPECT_EQ(f->width(), before);
    EXPECT_EQ(f->btnEdit->text().toStdString(), "Szerkesztés >>");
}

TEST_F(ScriptsWindowTest, NewSampleHelpAndTheWindowFreedOnClose) {
    Map->Template->profile = "Tervezesi";
    TScriptsForm* f = Open();
    ASSERT_NE(f, nullptr);
    // The namespace comes from the template's profile and is shown in lower case.
    EXPECT_EQ(f->lblNs->text().toStdString(), "Névtér: tervezesi");
    EXPECT_FALSE(f->btnRun->isEnabled()); // no rows
    f->btnEdit->click();
    f->btnNew->click();
    const std::string sample = f->Memo->toPlainText().toStdString();
    // The sample starts with the map's own namespace, so once saved it fits the map it was made
    // for.
    EXPECT_EQ(sample.rfind(
                  "{ namespace: tervezesi }\n\n{ Pont a kattintás helyén (Esc: vége) }\nprocedure Pont;", 0),
              0u);
    // A new script has no name, and an empty one would have to be filled in before saving.
    EXPECT_TRUE(f->edName->text().isEmpty());
    std::string help;
    QueueModalAnswer([&help](QDialog& d) {
        help = d.windowTitle().toStdString() + "\n" + static_cast<QMessageBox&>(d).text().toStdString();
        return int(mrOK);
    });
    f->btnHelp->click();
    EXPECT_EQ(help.rfind("Szkriptek – függvények\nPont: TPoint3 = record", 0), 0u);
    // Counts separators, so it starts at 1 for the last line, which has no break after it: 38
    // breaks make 39 lines.
    size_t lines = 1;
    for (size_t p = ScriptHelpText().find("\r\n"); p != std::string::npos;
         p = ScriptHelpText().find("\r\n", p + 2))
        ++lines;
    EXPECT_EQ(lines, 39u);
    const std::string last = "csak ilyen térképen fut.";
    EXPECT_EQ(ScriptHelpText().substr(ScriptHelpText().size() - last.size()), last);
    EXPECT_TRUE(f->close());
    // The closed window is freed by a deferred delete, which waits for an event loop. None is
    // running here, so the event is delivered by hand before the instance is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(ScriptsWindowInstance(), nullptr);
}

// The main window's close asks about the script being written with the scripts window's own
// question, before it asks about the maps, however the window is closed: Nem keeps the program
// open with the text, Igen lets the close go on.
TEST_F(ScriptsWindowTest, TheMainWindowsCloseAsksAboutTheUnsavedScriptFirst) {
    for (const TCloseRoad& road : ProgramCloseRoads())
        for (const bool discard : {false, true}) {
            SCOPED_TRACE(std::string(road.Name) + (discard ? ", Igen" : ", Nem"));
            // A pass that discards the script closes the main window, so every pass needs a new
            // one. The framework's own SetUp and TearDown then serve the start of the first pass
            // and the end of the last.
            TearDown();
            SetUp();
            Form->show();
            TScriptsForm* f = Open();
            ASSERT_NE(f, nullptr);
            f->btnEdit->click();
            f->btnNew->click();
            f->activateWindow();
            f->Memo->setFocus();
            // Typed key by key, because setPlainText would leave the document unmodified and no
            // question would come.
            QTest::keyClicks(f->Memo, "// sajat");
            ASSERT_TRUE(f->Memo->document()->isModified());
            const QString typed = f->Memo->toPlainText();
            // Gives the map something to ask about as well, so the order of the two questions can
            // be seen.
            Map->SetModified(true);
            // Sized in advance so the addresses handed to the queue stay valid; a question that is
            // never asked leaves its entry empty.
            std::vector<std::string> asked(2);
            QueueButtonAnswer(discard ? "&Igen" : "&Nem", &asked[0]);
            if (discard) QueueButtonAnswer("&Nem", &asked[1]); // the map's question: not saved
            SetUnattended(true); // a question not foreseen is refused rather than waited at
            road.Close(*Form);
            // Lets events posted by the closing get their turn before the outcome is checked.
            QCoreApplication::processEvents();
            SetUnattended(false);
            EXPECT_EQ(asked[0], "A szkript módosításai nincsenek mentve. Elveti őket?");
            if (discard) {
                // Answering Nem here means "don't save", so the close goes on; Nem to the script's
                // question stops it.
                EXPECT_EQ(asked[1], "A(z) \"szerk\" térkép módosult. Menti?");
                EXPECT_FALSE(Form->isVisible());
            } else {
                EXPECT_TRUE(Form->isVisible());
                ASSERT_EQ(ScriptsWindowInstance(), f);
                EXPECT_TRUE(f->isVisible());
                EXPECT_EQ(f->Memo->toPlainText(), typed);
                EXPECT_TRUE(f->Memo->document()->isModified());
                EXPECT_TRUE(Map->Modified);
            }
            // Leftover answers would otherwise be taken by dialogs of the next pass, and the
            // modified mark is cleared before this pass is torn down.
            ClearModalAnswers();
            Map->SetModified(false);
        }
}
} // namespace
