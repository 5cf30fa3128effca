/*
 * Runs the dialog that distributes the changes of a work map over its original GML sources, on
 * real files in a temporary folder. A test stores the source list in the map's "gmlSources" value,
 * calls Prepare, queues the answers for the message boxes and clicks Run. It then checks the box
 * texts, the grid, the written files and the state of the buttons. Answers have to be queued
 * before the click, because the click returns only after the run and its boxes are over.
 */
#include "eing/fGmlDistribute.h"

#include "app/QueuedAnswers.h"
#include "eing/DistributeMaps.h"
#include "model/uChangeState.h"
#include "model/uText.h"
#include "support/TestQtApp.h"
#include "support/TestZip.h"
#include "ui/uDialogs.h"
#include "ui/uEditGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

class GmlDistributeDialog : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureTestApplication(); }
    GmlDistributeDialog() { ClearModalAnswers(); }
    ~GmlDistributeDialog() override {
        // A leftover answer means that an expected box never appeared, so it counts as a failure
        // of the test.
        EXPECT_EQ(PendingModalAnswers(), 0);
        ClearModalAnswers();
    }

    // The prepared form with its output folder set; the grid's note column of a row.
    void Prepare() {
        // Prepare reads the sources, the selection and the change type from the map, so tests call
        // it again after changing any of these.
        Form.Prepare(M.Work.get());
        Form.edOutDir->setText(QString::fromStdString(Out.string()));
    }
    std::string Note(int row) const { return Form.Grid->Cell(8, row); }
    std::string Copy(const std::string& from, const std::string& name) {
        const fs::path to = M.Dir.Path / name;
        fs::copy_file(from, to, fs::copy_options::overwrite_existing);
        return to.string();
    }
    // Sorted because the order of a directory listing is unspecified. A folder that was not
    // created gives an empty list, so "nothing written" needs no special case.
    std::vector<std::string> Written() const {
        std::vector<std::string> names;
        if (fs::exists(Out))
            for (const auto& e : fs::directory_iterator(Out)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    TDistributeMaps M;
    // Members are initialised in declaration order, so M has to stay above Out, which takes its
    // path from M.Dir.
    fs::path Out = M.Dir.Path / "valtozasok";
    TGmlDistributeForm Form;
};

} // namespace

TEST_F(GmlDistributeDialog, SourcesAreListedOnceAndVanishedOnesMarked) {
    // The list is separated by "|". The second entry is the first path in capitals and counts as
    // the same source, so three entries give two rows.
    M.Work->Meta.SetValue("gmlSources",
                          M.A + "|" + UpperAscii(M.A) + "|" + (M.Dir.Path / "nincs.gml").string());
    Prepare();
    ASSERT_EQ(Form.Sources().size(), 2u);
    EXPECT_EQ(Form.Grid->Cell(0, 1), "a.gml");
    EXPECT_EQ(Note(1), "");
    EXPECT_EQ(Note(2), "nem található");
    EXPECT_EQ(Form.edOutDir->text().toStdString(), Out.string());
    // Stands in for the file picker that the Add button opens. The chosen file is already listed,
    // so the count stays 2.
    QueueFileAnswer(M.A);
    Form.btnAdd->click();
    EXPECT_EQ(Form.Sources().size(), 2u);
    EXPECT_EQ(Form.lblCands->text().toStdString(), "Szétosztandó változás: 0 új, 0 módosított, 0 törölt");
    // Without a selection the option stays off; with one it is offered and on.
    EXPECT_FALSE(Form.cbOnlySelected->isEnabled());
    EXPECT_FALSE(Form.cbOnlySelected->isChecked());
    // One of the edited objects gets selected, so the counts below differ between "selected only"
    // (1 new) and the whole map (3 new, 3 modified, 2 deleted).
    const auto e = M.Edit();
    e.Building->Selected = true;
    Prepare();
    EXPECT_TRUE(Form.cbOnlySelected->isEnabled());
    EXPECT_TRUE(Form.cbOnlySelected->isChecked());
    EXPECT_EQ(Form.lblCands->text().toStdString(), "Szétosztandó változás: 1 új, 0 módosított, 0 törölt");
    Form.cbOnlySelected->click();
    EXPECT_EQ(Form.lblCands->text().toStdString(), "Szétosztandó változás: 3 új, 3 módosított, 2 törölt");
    // Removing the current row.
    Form.Grid->SetRow(2);
    Form.btnRemove->click();
    // Row 2 was the vanished source, which leaves a.gml alone in the list.
    EXPECT_EQ(Form.Sources(), std::vector<std::string>{M.A});
}

TEST_F(GmlDistributeDialog, ARunWritesTheFilesSkipsTheVanishedAndReportsTheRest) {
    M.Edit();
    M.Work->Meta.SetValue("gmlSources", M.A + "|" + (M.Dir.Path / "nincs.gml").string() + "|" + M.B);
    Prepare();
    std::string text;
    // Answers are used in the order they were queued: first the question about the change type,
    // then the closing report.
    QueueButtonAnswer("&Igen", &text); // no change type chosen: distribute anyway
    std::string report;
    QueueButtonAnswer("OK", &report);
    Form.btnRun->click();
    // rfind with position 0 tests for a prefix, so the rest of the message may vary.
    EXPECT_EQ(text.rfind("Nincs megadva változástípus", 0), 0u) << text;
    EXPECT_EQ(Written(), (std::vector<std::string>{"a_valtozas.gml", "b_valtozas.gml"}));
    EXPECT_EQ(Note(2), "nem található");
    // Rows follow the source list: 1 is a.gml, 2 the vanished one, 3 b.gml. The missing source
    // does not stop the run or shift the rows.
    EXPECT_EQ(Form.Grid->Cell(2, 1), "1");
    EXPECT_EQ(Form.Grid->Cell(3, 3), "1");
    EXPECT_EQ(Form.Grid->Cell(1, 3), "2");
    EXPECT_EQ(report.rfind("2 változási állomány készült (" + Out.string() + ").\r\n", 0), 0u) << report;
    EXPECT_NE(
        report.find("1 új / módosított objektum egyik állományba sem került (ebből 1 földrészlethatáron "
                    "átnyúlik); a munkatérképen kijelölve."),
        std::string::npos)
        << report;
    // The same single object that the report mentions as placed in no output.
    EXPECT_EQ(Form.Unplaced.size(), 1u);
    EXPECT_EQ(Form.btnRun->text().toStdString(), "Szétosztás");
    EXPECT_TRUE(Form.btnClose->isEnabled());
}

TEST_F(GmlDistributeDialog, RefusedRunsWriteNothing) {
    M.Edit();
    M.Work->Template->ChangeTypes.clear(); // no question about the change type
    // Two packages whose GML members share a name.
    const std::string gml = ReadAll(M.A);
    // The packages lie in separate folders under different names, so the clash can come only from
    // the GML members inside them.
    fs::create_directories(M.Dir.Path / "p1");
    fs::create_directories(M.Dir.Path / "p2");
    const std::string z1 = (M.Dir.Path / "p1" / "csomag.zip").string(),
                      z2 = (M.Dir.Path / "p2" / "masik.zip").string();
    ASSERT_TRUE(WriteTestZip(z1, {{"dir/x.gml", gml}}));
    // "dir/x.gml" and "X.gml" clash because the output name ignores the folder inside the package
    // and the comparison ignores case.
    ASSERT_TRUE(WriteTestZip(z2, {{"X.gml", gml}}));
    M.Work->Meta.SetValue("gmlSources", z1 + "|" + z2);
    Prepare();
    std::string text;
    QueueButtonAnswer("OK", &text);
    Form.btnRun->click();
    EXPECT_EQ(text, "Két állomány azonos nevű változási állományt adna, ezért nem osztható szét egyszerre: "
                    "X_valtozas.gml");
    // The name clash is found before anything is written, so not even the first source leaves an
    // output.
    EXPECT_TRUE(Written().empty());

    // Six existing outputs: five names and the total; cancelled, they stay as they were.
    std::string sources;
    fs::create_directories(Out);
    for (int i = 1; i <= 6; ++i) {
        sources += (i > 1 ? "|" : "") + Copy(M.A, "s" + std::to_string(i) + ".gml");
        // The old content is a marker: if a cancelled run had overwritten the output, the text
        // read back would differ.
        WriteAll(Out / ("s" + std::to_string(i) + "_valtozas.gml"), "régi");
    }
    M.Work->Meta.SetValue("gmlSources", sources);
    Prepare();
    QueueButtonAnswer("Mégse", &text);
    Form.btnRun->click();
    EXPECT_EQ(text, "Már létező változási állományok felülíródnak:\r\ns1_valtozas.gml\r\ns2_valtozas.gml\r\n"
                    "s3_valtozas.gml\r\ns4_valtozas.gml\r\ns5_valtozas.gml\r\n... (összesen 6)");
    // The sixth name is missing from the question, yet its output is just as untouched.
    EXPECT_EQ(ReadAll(Out / "s6_valtozas.gml"), "régi");

    // A folder name of blanks counts as no folder. The Prepare call further down sets a valid one
    // again, so the last refusal is about the sources alone.
    Form.edOutDir->setText(" ");
    QueueButtonAnswer("OK", &text);
    Form.btnRun->click();
    EXPECT_EQ(text, "Adja meg a kimeneti mappát.");
    M.Work->Meta.SetValue("gmlSources", (M.Dir.Path / "nincs.gml").string());
    Prepare();
    QueueButtonAnswer("OK", &text);
    Form.btnRun->click();
    EXPECT_EQ(text, "Nincs elérhető eredeti GML állomány a listában (Hozzáadás...).");
}

TEST_F(GmlDistributeDialog, StopEndsAfterTheCurrentSource) {
    M.Edit();
    M.Work->Template->ChangeTypes.clear();
    M.Work->Meta.SetValue("gmlSources", M.A + "|" + M.B);
    Prepare();
    // Pressed while the first source is being processed.
    QMetaObject::invokeMethod(
        Form.btnRun,
        [this] {
            // The call is queued, so it is delivered when the run processes events, not before the
            // click below. By then the Run button has turned into the Stop button and Close is
            // disabled.
            EXPECT_EQ(Form.btnRun->text().toStdString(), "Leállítás");
            EXPECT_FALSE(Form.btnClose->isEnabled());
            Form.btnRun->click();
        },
        Qt::QueuedConnection);
    std::string report;
    QueueButtonAnswer("OK", &report);
    Form.btnRun->click();
    EXPECT_EQ(report, "Leállítva. 1 változási állomány készült (" + Out.string() + ").");
    EXPECT_EQ(Written(), std::vector<std::string>{"a_valtozas.gml"});
    // The second source was never started, so its note stays empty.
    EXPECT_EQ(Note(2), "");
    // After a stop nothing is reported as unplaced: an object missing from a.gml might still have
    // belonged to b.gml.
    EXPECT_TRUE(Form.Unplaced.empty());
    EXPECT_TRUE(Form.btnAdd->isEnabled());
}

TEST_F(GmlDistributeDialog, AnUnreadableSourceEndsTheRunWithItsError) {
    M.Edit();
    M.Work->Template->ChangeTypes.clear();
    const std::string broken = (M.Dir.Path / "hibas.gml").string();
    WriteAll(broken, "<?xml version=\"1.0\"?><adat><nincs_vege>");
    M.Work->Meta.SetValue("gmlSources", broken + "|" + M.A);
    Prepare();
    std::string error;
    // The error is raised inside a button click and arrives at the application's handler instead
    // of the test, so the handler stores its message.
    VelmApp()->OnException = [&](QObject*, std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& x) {
            error = x.what();
        }
    };
    Form.btnRun->click();
    // The handler refers to local variables of this test and must not outlive them.
    VelmApp()->OnException = nullptr;
    EXPECT_FALSE(error.empty());
    // The unreadable source comes first, and the valid one after it is not processed either.
    EXPECT_TRUE(Written().empty());
    EXPECT_EQ(Form.btnRun->text().toStdString(), "Szétosztás");
    EXPECT_TRUE(Form.btnClose->isEnabled());
    EXPECT_TRUE(Form.edOutDir->isEnabled());
}

TEST_F(GmlDistributeDialog, TheChangeTypeGoesThroughTheMapsUndo) {
    // Without change types in the template there would be no item 1 to choose below.
    ASSERT_FALSE(M.Work->Template->ChangeTypes.empty());
    Prepare();
    EXPECT_EQ(Form.cbChangeType->currentIndex(), 0);
    EXPECT_EQ(Form.cbChangeType->itemText(0).toStdString(), "Nincs megadva");
    int changed = 0;
    Form.OnDocChanged = [&] { ++changed; };
    // Item 0 means "not given", so index 1 is the first real type. Choosing it writes to the map
    // at once and notifies the owner a single time.
    Form.cbChangeType->setCurrentIndex(1);
    EXPECT_EQ(changed, 1);
    EXPECT_FALSE(GetChangeType(*M.Work).empty());
    EXPECT_TRUE(M.Work->CanUndo());
    // A second Prepare shows that the choice is read back from the map and not merely kept in the
    // combo box.
    Prepare();
    EXPECT_EQ(Form.cbChangeType->currentIndex(), 1);
}

TEST_F(GmlDistributeDialog, ACleanRunEndsWithTheFirstLineAsInformation) {
    M.Work->Template->ChangeTypes.clear();
    TDistributeMaps::NewSquare(*M.Work, 5, 5, 10, 10, TDistributeMaps::LyBuilding);
    M.Work->Meta.SetValue("gmlSources", M.A);
    Prepare();
    std::string report;
    bool information = false;
    QueueModalAnswer([&](QDialog& d) {
        auto* box = dynamic_cast<QMessageBox*>(&d);
        EXPECT_NE(box, nullptr);
        // EXPECT_NE records the failure but does not return, so the null pointer has to be stopped
        // here.
        if (!box) return int(mrCancel);
        report = box->text().toStdString();
        information = box->icon() == QMessageBox::Information;
        return int(mrOK);
    });
    Form.btnRun->click();
    EXPECT_EQ(report, "1 változási állomány készült (" + Out.string() + ").");
    EXPECT_TRUE(information);
    EXPECT_EQ(Form.Grid->Cell(6, 1), "0");
    // For an output without errors the note is the name of the written file.
    EXPECT_EQ(Note(1), "a_valtozas.gml");

    // A parcel without its required HRSZ: the file is still written, its error counted and named.
    TDistributeMaps::NewSquare(*M.Work, 12, 12, 14, 14, TDistributeMaps::LyParcel);
    Prepare();
    std::string overwrite;
    // The first run left a_valtozas.gml behind, so the overwrite question now comes before the
    // report and takes the first answer.
    QueueButtonAnswer("OK", &overwrite);
    QueueButtonAnswer("OK", &report);
    Form.btnRun->click();
    EXPECT_EQ(overwrite, "Már létező változási állományok felülíródnak:\r\na_valtozas.gml");
    EXPECT_NE(report.find("\r\n1 állomány ellenőrzése hibát talált (Hiba oszlop)"), std::string::npos)
        << report;
    EXPECT_NE(Form.Grid->Cell(6, 1), "0");
    EXPECT_NE(Note(1).find("HRSZ"), std::string::npos) << Note(1);
    EXPECT_TRUE(fs::exists(Out / "a_valtozas.gml"));
}
