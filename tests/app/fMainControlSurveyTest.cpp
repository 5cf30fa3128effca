/*
 * Opens the control survey dialog from the main window and checks what it reads, refuses, writes
 * and exports. Each test passes a body to a helper that queues it as the modal answer, triggers
 * the command and closes the dialog with a cancel. The last used parameters and the hook that
 * opens the protocol forms are global, so the fixture sets both before a test and restores them
 * afterwards. Results are read from the dialog's info line, the map's labels and metadata, the
 * undo stack and the saved files.
 */
#include "reports/fControlSurvey.h"

#include "app/MainEditFixture.h"
#include "app/QueuedAnswers.h"
#include "reports/fReportGrid.h"
#include "reports/office/fSheetData.h"
#include "support/TestTempDir.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <filesystem>
#include <fstream>

namespace {

class MainControlSurveyTest : public MainEditTest {
protected:
    void SetUp() override {
        MainEditTest::SetUp();
        // The last parameters outlive a dialog, so values left by another test would show up in
        // its fields.
        InitCsParams(LastCsParams());
        // Records the call instead of opening the forms window, so a test can see which map and
        // template would have been used.
        CsFormsOpener = [this](TMapDoc* doc, const std::string& name) {
            FormsDoc = doc;
            FormsTemplate = name;
        };
    }
    void TearDown() override {
        // The replacement captured this fixture, so it must not outlive the test.
        CsFormsOpener = ShowFormsForMap;
        InitCsParams(LastCsParams());
        MainEditTest::TearDown();
    }
    TMapPoint* Numbered(double x, double y, const std::string& no, const std::string& code) {
        TMapPoint* p = AddPoint(x, y);
        p->No = no;
        p->Code = code;
        return p;
    }
    // Opens the dialog through the main window and runs body on it, then closes it.
    void WithDialog(const std::function<void(TControlSurveyForm&)>& body) {
        bool shown = false;
        QueueModalAnswer([&](QDialog& d) {
            auto* f = dynamic_cast<TControlSurveyForm*>(&d);
            EXPECT_NE(f, nullptr);
            // The check above does not stop the callback, so a wrong dialog is kept from body
            // here.
            if (f) {
                shown = true;
                body(*f);
            }
            return int(mrCancel);
        });
        Trigger("acControlSurvey");
        EXPECT_TRUE(shown);
    }
    static std::string Info(TControlSurveyForm& f) { return f.lblInfo->text().toStdString(); }

    TMapDoc* FormsDoc = nullptr;
    std::string FormsTemplate;
};

TEST_F(MainControlSurveyTest, OpensWithTheLastOrTheStoredParameters) {
    LastCsParams().Radius = 0.3;
    LastCsParams().OnlySelected = true;
    WithDialog([](TControlSurveyForm& f) {
        EXPECT_EQ(f.edRadius->text(), "0.3");
        EXPECT_EQ(f.edMeasCodeHi->text(), "99");
        EXPECT_FALSE(f.chkOnlySelected->isEnabled());
        // The last run asked for selected points only, but nothing is selected, so the box is
        // cleared and disabled.
        EXPECT_FALSE(f.chkOnlySelected->isChecked());
        f.chkCtrlByNo->setChecked(true);
        EXPECT_FALSE(f.edCtrlNoLo->isEnabled());
        EXPECT_FALSE(f.lblCtrlCode->isEnabled());
    });
    TCsParams stored;
    InitCsParams(stored);
    stored.Radius = 0.2;
    stored.Separator = "/";
    // Parameters stored in the map win over those of the last run: the radius shows 0.2 and not
    // 0.3.
    SaveCsParams(Map, stored);
    AddPoint(0, 0)->SetSelected(true);
    WithDialog([](TControlSurveyForm& f) {
        EXPECT_EQ(f.edRadius->text(), "0.2");
        EXPECT_EQ(f.edSeparator->text(), "/");
        EXPECT_TRUE(f.chkOnlySelected->isEnabled());
        EXPECT_TRUE(f.chkOnlySelected->isChecked()); // taken from the last run
    });
}

TEST_F(MainControlSurveyTest, BadInputWarnsAndLeavesTheMap) {
    // The two points would make a valid pair, so an unchanged map shows that the input check
    // stopped the work.
    Numbered(0, 0, "13", "5");
    Numbered(0.02, 0, "54", "1");
    struct Case {
        // A pointer to member lets each case name the field it spoils, whichever dialog instance
        // is open.
        QLineEdit* TControlSurveyForm::*edit;
        const char* text;
        const char* warning;
    };
    const Case cases[] = {
        {&TControlSurveyForm::edMeasNoLo, "12a",
         "Első mérés, pontszám: a tartomány határa szám (vagy üres) legyen."},
        {&TControlSurveyForm::edCtrlCodeHi, "x",
         "Ellenőrző mérés, pontkód: a tartomány határa szám (vagy üres) legyen."},
        {&TControlSurveyForm::edRadius, "0", "A kereső sugár pozitív szám (m) legyen."},
        {&TControlSurveyForm::edSeparator, "", "Adja meg a megírás elválasztóját (például kettőspont)."},
    };
    const uint64_t before = Map->ContentHash();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        WithDialog([&](TControlSurveyForm& f) {
            (f.*c.edit)->setText(c.text);
            // Computing and starting the protocol go through the same checks, so each has to give
            // the same warning.
            for (QPushButton* b : {f.btnCompute, f.btnProtocol}) {
                std::string warning;
                AnswerBox(warning);
                b->click();
                EXPECT_EQ(warning, c.warning);
            }
            EXPECT_FALSE(f.btnApply->isEnabled());
        });
    }
    EXPECT_EQ(Map->ContentHash(), before);
    EXPECT_FALSE(Map->CanUndo());
    EXPECT_EQ(FormsDoc, nullptr);
}

// Points 13 and 54 are about 0.022 apart, within the radius of 0.1, and form the one pair.
TEST_F(MainControlSurveyTest, WritesOnceShowsPairsAndStartsTheProtocol) {
    TMapPoint* p13 = Numbered(100, 100, "13", "5");
    Numbered(100.02, 100.01, "54", "1");
    Numbered(200, 100, "14", "5");
    TTextEnt* label = AddText("13");
    label->X = 100.5;
    label->Y = 100.5;
    WithDialog([&](TControlSurveyForm& f) {
        f.btnCompute->click();
        // The count without a pair concerns the control points only; point 14 of the first
        // measurement has no partner and is not in it.
        EXPECT_EQ(Info(f), "1 pár; első mérés: 2, ellenőrző mérés: 1 pont, ebből pár nélkül: 0.");
        ASSERT_TRUE(f.btnApply->isEnabled());
        EXPECT_EQ(f.gridResult->CellText(2, 0), "13");

        f.btnApply->click();
        EXPECT_EQ(label->Text, "13:54");
        EXPECT_EQ(Map->UndoStack.size(), 1u);
        EXPECT_EQ(Map->UndoCaption(), "Ellenőrző mérés");
        // The parameters are stored in the map within the same undo step as the label.
        EXPECT_EQ(Map->Meta.Value("ellmeres.sugar"), "0.1");
        f.btnApply->click();
        EXPECT_EQ(Info(f), "Megírás: 0 felirat módosult, 0 új (a térképen már így szerepelnek).");
        EXPECT_EQ(Map->UndoStack.size(), 1u);

        f.btnProtocol->click();
        // The parameters are already stored, so starting the protocol adds no step.
        EXPECT_EQ(Map->UndoStack.size(), 1u);
        EXPECT_EQ(FormsDoc, Map);
        EXPECT_EQ(FormsTemplate, "gnss_jegyzokonyv.odt");

        // A changed parameter is stored first, in a step of its own.
        f.edRadius->setText("0,25");
        f.btnProtocol->click();
        EXPECT_EQ(Map->UndoStack.size(), 2u);
        EXPECT_EQ(Map->UndoCaption(), "Ellenőrző mérés beállításai");
        // The comma typed by the user is stored as a point.
        EXPECT_EQ(Map->Meta.Value("ellmeres.sugar"), "0.25");

        Map->ClearSelection();
        // The pair stands in grid row 2; making it the current row selects its point on the map.
        f.gridResult->setCurrentCell(2, 1);
        EXPECT_TRUE(p13->Selected);
    });
}

TEST_F(MainControlSurveyTest, SaveTakesTheChosenFiltersSuffix) {
    TempDir dir;
    Numbered(0, 0, "13", "5");
    Numbered(0.02, 0, "54", "1");
    WithDialog([&](TControlSurveyForm& f) {
        f.btnCompute->click();
        // The chosen name has no suffix; the second filter has to add .rtf, while the call below
        // without a filter ends in .csv.
        QueueFileAnswer((dir.Path / "ell").string(), nullptr, 2);
        f.btnSave->click();
        QueueFileAnswer((dir.Path / "ell2").string());
        f.btnSave->click();
    });
    EXPECT_TRUE(std::filesystem::exists(dir.Path / "ell.rtf"));
    EXPECT_FALSE(std::filesystem::exists(dir.Path / "ell.csv"));
    EXPECT_FALSE(std::filesystem::exists(dir.Path / "ell"));
    std::ifstream csv(dir.Path / "ell2.csv");
    std::string first;
    std::getline(csv, first);
    // The CSV begins with the UTF-8 byte order mark, by which spreadsheet programs recognise the
    // encoding of accented letters.
    EXPECT_EQ(first.rfind("\xEF\xBB\xBF", 0), 0u);
}

} // namespace
