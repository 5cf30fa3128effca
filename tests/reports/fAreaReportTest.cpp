/*
 * Drives the area report window, the dialog for editing a right and the district picker through
 * their widgets, over a small map built in memory and a folder of fixture data. Modal dialogs are
 * answered by callbacks queued beforehand, so a test queues its answer, triggers the dialog and
 * then checks what the callback captured. The queue outlives a single test, which is why both
 * fixtures empty it and count an unused answer as a failure. Report tests compare the widgets with
 * the rights read back from the document and with the number of change callbacks.
 */
#include "reports/fAreaReport.h"

#include "parcel/fBecsloPick.h"
#include "reports/fAreaRight.h"
#include "support/AkFixture.h"
#include "support/AreaStatementMap.h"
#include "support/TestQtApp.h"
#include "support/TestTempDir.h"
#include "ui/uDialogs.h"
#include "ui/uStringGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

class AreaReportWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureTestApplication(); }
    void SetUp() override {
        // An answer left by an earlier test would otherwise be taken by the first dialog here.
        ClearModalAnswers();
        P1 = M.Parcel("1", {0, 0, 100, 100});
        M.Subparcel("a", "4561", {0, 0, 100, 100});
        M.Quality("Q3", "4561", {0, 0, 100, 100});
        Servitude = M.Servitude("I.", {0, 0, 10, 10});
        M.Parcel("2", {100, 0, 100, 100});
    }
    void TearDown() override {
        // A pending answer means an expected dialog did not open. The clearing that follows keeps
        // this failure from spreading to the next test.
        EXPECT_EQ(PendingModalAnswers(), 0);
        ClearModalAnswers();
    }
    // The next message box's text, answered with result.
    void CatchMessage(std::string& text, int result = mrOK) {
        // The text is captured by reference, so the caller's string must live until the box has
        // been shown. A dialog of another type fails the test but is still answered, so the run
        // does not hang.
        QueueModalAnswer([&text, result](QDialog& d) {
            auto* box = dynamic_cast<QMessageBox*>(&d);
            EXPECT_NE(box, nullptr);
            if (box) text = box->text().toStdString();
            return result;
        });
    }
    // Binds before computing, because the report is calculated from the bound document. The
    // callback only counts, which lets tests tell edits of the map from mere changes of view.
    void Open(TAreaReportForm& f) {
        f.Bind(&Doc, [this](QObject*) { ++Changed; });
        f.Recompute();
    }
    // Row 0 holds the headings, so the first data row is 1. A cell past the end gives a marker
    // text, and a missing row then shows up as a failed comparison.
    static std::string Cell(TReportGrid* g, int r, int c) {
        if (r >= g->rowCount() || c >= g->columnCount()) return "<none>";
        return g->CellText(r, c);
    }

    // Declared first, so the fixture folder is set up before the document and the forms and
    // outlasts them.
    TAkFixtureFolder Folder;
    TMapDoc Doc;
    TAreaStatementMap M{Doc};
    TPolyEnt* P1 = nullptr;
    TPolyEnt* Servitude = nullptr;
    int Changed = 0;
};

} // namespace

TEST_F(AreaReportWindow, WithoutBaselineOnlyTheAfterSideShows) {
    TAreaReportForm f;
    Open(f);
    EXPECT_EQ(f.cbStates->currentText().toStdString(), "Előtte és utána");
    EXPECT_EQ(f.cbScope->currentIndex(), 0);
    EXPECT_EQ(f.gridArea->columnCount(), 8);
    EXPECT_EQ(Cell(f.gridArea, 0, 0), "Változás utáni állapot");
    EXPECT_NE(
        f.lblWarn->text().toStdString().find("Nincs kiinduló állapot: csak a jelenlegi állapot látszik."),
        std::string::npos);
    f.cbScope->setCurrentIndex(3); // recomputes at once
    // With no baseline the before side counts 0; the after side counts the parcels 1 and 2 from
    // SetUp.
    EXPECT_EQ(f.windowTitle().toStdString(), "Területkimutatás – előtte 0, utána 2 földrészlet");
    EXPECT_EQ(f.edBecslo->text().toStdString(), "123. becslőjárás (Aba)");
    // Row 1 is the servitude drawn in SetUp. This column tells the origin of a right, and a
    // hand-entered one shows another word here.
    EXPECT_EQ(Cell(f.gridRights, 1, 5), "térkép");
    // Copy and save act on the visible page's table, saved under the page's name.
    const struct {
        QWidget* Page;
        const TReportTable* Table;
        const char* Name;
    } pages[] = {{f.tsArea, f.AreaTable.get(), "teruletkimutatas"},
                 {f.tsBuilt, f.BuiltTable.get(), "beepitettseg"},
                 {f.tsRights, f.RightsTable.get(), "jogok"}};
    for (const auto& p : pages) {
        f.Pages->setCurrentWidget(p.Page);
        // Compares addresses: the very table of the visible page is expected, not an equal copy.
        EXPECT_EQ(f.CurrentTable(), p.Table);
        std::string proposed;
        // Reads the proposed file name and cancels, so nothing is written. If the dialog proposes
        // no file, the text stays empty and the comparison below fails.
        QueueModalAnswer([&proposed](QDialog& d) {
            const QStringList files = dynamic_cast<QFileDialog&>(d).selectedFiles();
            if (!files.isEmpty()) proposed = QFileInfo(files.front()).fileName().toStdString();
            return int(mrCancel);
        });
        f.btnSave->click();
        EXPECT_EQ(proposed, p.Name);
    }
}

TEST_F(AreaReportWindow, APickedDistrictShowsItsCaptionUntilTheWindowCloses) {
    {
        // The inner block destroys this window before the second one is opened, so the second
        // starts without the picked district.
        TAreaReportForm f;
        Open(f);
        QueueModalAnswer([](QDialog& d) {
            auto& pick = dynamic_cast<TBecsloPickForm&>(d);
            EXPECT_EQ(pick.lblInfo->text().toStdString(), "Aba: 1 sor – vagy keressen más települést.");
            pick.edSearch->setText("gyor");
            // Two rows match because the search also looks at the county: Győr itself, and
            // Pannonhalma in Győr-Moson-Sopron.
            EXPECT_EQ(pick.lblInfo->text().toStdString(), "Találatok: 2");
            return int(mrOK); // presses "Kiválasztás" on the first row, Győr
        });
        f.btnBecslo->click();
        // The pick is kept in the form. District 12 has no table in the fixture data, hence the
        // addition to the caption and the warning below.
        EXPECT_EQ(f.DistrictOverride, 12);
        EXPECT_EQ(f.edBecslo->text().toStdString(),
                  "Győr (Győr-Moson-Sopron) – 12. becslőjárás – nincs tábla");
        EXPECT_NE(f.lblWarn->text().toStdString().find("Nincs aranykorona tábla a(z) 12. becslőjáráshoz."),
                  std::string::npos);
        EXPECT_EQ(Changed, 0) << "picking changes nothing on the map";
    }
    TAreaReportForm again;
    Open(again);
    EXPECT_EQ(again.edBecslo->text().toStdString(), "123. becslőjárás (Aba)");
}

TEST_F(AreaReportWindow, RightsEditsAreOneUndoStepEachAndRefresh) {
    TAreaReportForm f;
    Open(f);
    f.Pages->setCurrentWidget(f.tsRights);
    ASSERT_EQ(f.Report->Rights.size(), 1u);
    // The map right: editable, not deletable.
    f.gridRights->setCurrentCell(1, 0);
    EXPECT_TRUE(f.btnRightEdit->isEnabled());
    EXPECT_FALSE(f.btnRightDelete->isEnabled());

    std::vector<std::string> refused;
    // Runs inside the click on the button further down, so everything captured by reference is
    // still in scope.
    QueueModalAnswer([&](QDialog& d) {
        auto& r = dynamic_cast<TAreaRightForm&>(d);
        EXPECT_EQ(r.windowTitle().toStdString(), "Új jog");
        EXPECT_EQ(r.cbHrsz->currentText().toStdString(), "1") << "the selected right's parcel";
        // The proposal is the next free numeral within the parcel: parcel 1 already has I., so II.
        // follows, while parcel 2 has none and starts at I.
        EXPECT_EQ(r.edRoman->text().toStdString(), "II.") << "proposed";
        r.cbHrsz->setEditText("2");
        EXPECT_EQ(r.edRoman->text().toStdString(), "I.") << "proposed again for the new parcel";
        r.cbKind->setEditText("vezetékjog");
        // One fault at a time: first a malformed numeral with an empty area, then a good numeral
        // with an area that is zero, negative or fractional. The identifier message therefore
        // comes once and the area message three times.
        const struct {
            const char* Roman;
            const char* Area;
        } bad[] = {{"IIII", ""}, {"iv", "0"}, {"iv", "-5"}, {"iv", "1.5"}};
        for (const auto& b : bad) {
            r.edRoman->setText(b.Roman);
            r.edArea->setText(b.Area);
            std::string text;
            // Queued before the click, since the message box opens and closes while the click is
            // being handled.
            CatchMessage(text);
            r.btnOK->click();
            refused.push_back(text);
            // A refusal leaves the dialog open with its input, so the next pair can be tried in
            // the same one.
            EXPECT_NE(r.result(), QDialog::Accepted);
        }
        // An empty area is allowed and is stored as 0. The numeral is still "iv" from the last
        // pair and is stored as "IV."
        r.edArea->setText("");
        // Outer spaces are trimmed, while the bar inside the name must survive storing and reading
        // back.
        r.edHolder->setText(" Áram | Zrt. ");
        return int(mrOK);
    });
    f.btnRightNew->click();
    EXPECT_EQ(refused, (std::vector<std::string>{"Az azonosító római szám, vagy üres.",
                                                 "A terület pozitív egész szám (m²), vagy üres.",
                                                 "A terület pozitív egész szám (m²), vagy üres.",
                                                 "A terület pozitív egész szám (m²), vagy üres."}));
    // Reads from the document rather than the form, which proves that the edit reached the map.
    const TAreaRightArray stored = ReadManualRights(Doc);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].Roman, "IV.");
    EXPECT_EQ(stored[0].Hrsz, "2");
    EXPECT_EQ(stored[0].Area, 0);
    EXPECT_EQ(stored[0].Holder, "Áram | Zrt.");
    EXPECT_EQ(Doc.UndoCaption(), "Területkimutatás: jogok");
    // Only the accepted entry counts; the four refusals did not call back.
    EXPECT_EQ(Changed, 1);
    EXPECT_TRUE(Doc.Modified);
    ASSERT_EQ(f.Report->Rights.size(), 2u);
    EXPECT_EQ(Cell(f.gridRights, 2, 5), "kézi");

    // Naming the map right stores an override; the hand-entered one can be deleted.
    f.gridRights->setCurrentCell(1, 0);
    QueueModalAnswer([](QDialog& d) {
        auto& r = dynamic_cast<TAreaRightForm&>(d);
        EXPECT_EQ(r.windowTitle().toStdString(), "Térképi jog");
        // The numeral of a map right is locked here; the name and the holder can be overridden.
        EXPECT_FALSE(r.edRoman->isEnabled());
        r.cbKind->setEditText("");
        r.edHolder->setText("Víz Kft.");
        return int(mrOK);
    });
    f.btnRightEdit->click();
    // The override is stored in the same list as the hand-entered right, so the count goes from 1
    // to 2.
    EXPECT_EQ(ReadManualRights(Doc).size(), 2u);
    EXPECT_EQ(f.Report->Rights[0].Name, "szolgalmi jog") << "an empty name keeps the map's";
    EXPECT_EQ(f.Report->Rights[0].Holder, "Víz Kft.");
    f.gridRights->setCurrentCell(2, 0);
    ASSERT_TRUE(f.btnRightDelete->isEnabled());
    std::string question;
    CatchMessage(question, mrYes);
    f.btnRightDelete->click();
    EXPECT_EQ(question, "Törlöd a kézzel felvett jogot? (2: IV. vezetékjog, jogosult: Áram | Zrt.)");
    EXPECT_EQ(ReadManualRights(Doc).size(), 1u);
    // One call each for the new right, the override and the deletion.
    EXPECT_EQ(Changed, 3);
    // Takes back the deletion alone, so the list goes from 1 to 2 and the override stays.
    Doc.Undo();
    EXPECT_EQ(ReadManualRights(Doc).size(), 2u) << "each edit is its own step";
}

TEST_F(AreaReportWindow, ANewRightWithoutAfterParcelsHasNoNumberOrIdentifier) {
    TAreaReportForm f;
    Open(f);
    f.cbStates->setCurrentIndex(0); // before only: no after parcels
    bool shown = false;
    QueueModalAnswer([&](QDialog& d) {
        auto& r = dynamic_cast<TAreaRightForm&>(d);
        shown = true;
        EXPECT_EQ(r.cbHrsz->currentText().toStdString(), "");
        EXPECT_EQ(r.edRoman->text().toStdString(), "");
        std::string text;
        CatchMessage(text);
        r.btnOK->click();
        EXPECT_EQ(text, "Adja meg a földrészlet helyrajzi számát.");
        // Cancels after the refusal, so there must be no undo step afterwards.
        return int(mrCancel);
    });
    f.btnRightNew->click();
    EXPECT_TRUE(shown);
    EXPECT_FALSE(Doc.CanUndo());
}

namespace {

class DistrictPicker : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureTestApplication(); }
    void SetUp() override { ClearModalAnswers(); }
    void TearDown() override {
        EXPECT_EQ(PendingModalAnswers(), 0);
        ClearModalAnswers();
    }
    // Joins the four columns of each row: settlement, county, district and whether the district
    // has a table.
    static std::vector<std::string> Rows(const TBecsloPickForm& f) {
        std::vector<std::string> r;
        const TStringGridModel* m = f.Grid->Model();
        for (int i = 0; i < m->RowCount(); ++i)
            r.push_back(m->Cell(i, 0) + "/" + m->Cell(i, 1) + "/" + m->Cell(i, 2) + "/" + m->Cell(i, 3));
        return r;
    }
    // Keys go to the search box, not the grid, so the tests cover the box passing them on. The
    // event is handled before the call returns, so it may live on the stack.
    static void Key(TBecsloPickForm& f, int key) {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(f.edSearch, &e);
    }
    TAkFixtureFolder Folder;
};

} // namespace

TEST_F(DistrictPicker, ListsTheSettlementsRecordsAndFiltersWhileTyping) {
    TBecsloPickForm f;
    f.Prepare("Kétjárás", 123);
    EXPECT_EQ(f.windowTitle().toStdString(), "Becslőjárás választása");
    EXPECT_EQ(Rows(f), (std::vector<std::string>{"Kétjárás/Fejér/7/van", "Kétjárás/Fejér/123/van"}));
    EXPECT_EQ(f.lblInfo->text().toStdString(), "Kétjárás: 2 sor – vagy keressen más települést.");
    TAkSettlement s;
    ASSERT_TRUE(f.SelectedSettlement(s));
    // The settlement has two records, and the given district selects the second one, 123, instead
    // of the first, 7.
    EXPECT_EQ(s.District, 123);
    // Case, missing accents and the trailing space make no difference to the search.
    f.edSearch->setText("GYOR ");
    EXPECT_EQ(Rows(f), (std::vector<std::string>{"Győr/Győr-Moson-Sopron/12/nincs",
                                                 "Pannonhalma/Győr-Moson-Sopron/12/nincs"}));
    f.edSearch->setText("12");
    // A number must match the whole district: 12 finds its two rows but not those of 123.
    EXPECT_EQ(Rows(f).size(), 2u);
    EXPECT_EQ(f.lblInfo->text().toStdString(), "Találatok: 2");
    f.edSearch->setText("");
    EXPECT_EQ(Rows(f).size(), 2u) << "back to the settlement's records";
    f.Prepare("", 0);
    EXPECT_EQ(f.lblInfo->text().toStdString(), "Minden település (10)");
}

TEST_F(DistrictPicker, ArrowAndPageKeysStayWithinTheRows) {
    TBecsloPickForm f;
    f.resize(400, 200); // a few rows a page
    f.show();
    f.Prepare("", 0);
    EXPECT_EQ(f.Grid->CurrentDataRow(), 0);
    Key(f, Qt::Key_Up);
    EXPECT_EQ(f.Grid->CurrentDataRow(), 0);
    Key(f, Qt::Key_Down);
    EXPECT_EQ(f.Grid->CurrentDataRow(), 1);
    // More presses than there are rows, so the last row, 9 of 0 to 9, is reached whatever the page
    // size.
    for (int i = 0; i < 10; ++i) Key(f, Qt::Key_PageDown);
    EXPECT_EQ(f.Grid->CurrentDataRow(), 9);
    Key(f, Qt::Key_PageUp);
    // How far one page goes depends on the layout, so only the range is checked.
    EXPECT_LT(f.Grid->CurrentDataRow(), 9);
    EXPECT_GE(f.Grid->CurrentDataRow(), 0);
}

TEST_F(DistrictPicker, NoHitDisablesTheChoice) {
    QueueModalAnswer([](QDialog& d) {
        auto& f = dynamic_cast<TBecsloPickForm&>(d);
        f.edSearch->setText("nincs ilyen");
        EXPECT_EQ(f.lblInfo->text().toStdString(), "Nincs találat.");
        EXPECT_EQ(f.Grid->Model()->RowCount(), 0);
        EXPECT_FALSE(f.btnOK->isEnabled());
        return int(mrOK); // Enter: the disabled default button does not confirm
    });
    TAkSettlement picked;
    EXPECT_FALSE(PickDistrict("Aba", 123, picked));
}

TEST(DistrictPickerEmpty, WithoutTheListFileTheGridIsEmpty) {
    EnsureTestApplication();
    // Declared before the folder object that uses its path, so the directory is removed last.
    TempDir dir;
    TAkFixtureFolder folder(dir.Path.string());
    TBecsloPickForm f;
    f.Prepare("Aba", 0);
    // Aba cannot be found without the list, so the picker falls back to showing all settlements,
    // here none.
    EXPECT_EQ(f.lblInfo->text().toStdString(), "Minden település (0)");
    EXPECT_FALSE(f.btnOK->isEnabled());
}
