/*
 * Tests the land register window: loading files into the document, the tables and their filter,
 * saving a table, and the messages for unusable files. Most loads go through the button, with the
 * open dialog and any message box answered from a queue filled before the click; the last test
 * calls the loading method directly. Each test writes its own input to a temporary directory and
 * then checks the form, the document's modified flag and the count of change callbacks together.
 */
#include "reports/fCadastre.h"

#include "app/QueuedAnswers.h"
#include "model/uCadastre.h"
#include "model/uMapDoc.h"
#include "support/CadastreXml.h"
#include "support/TestQtApp.h"
#include "support/TestTempDir.h"
#include "support/TestZip.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

class CadastreWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureTestApplication(); }
    void SetUp() override {
        ClearModalAnswers();
        Doc.NewFromTemplate(nullptr);
        Doc.Name = "Próba";
    }
    void TearDown() override {
        // Fails the test if a dialog it prepared for did not open.
        EXPECT_EQ(PendingModalAnswers(), 0);
        ClearModalAnswers();
    }
    std::string File(const char* name, const std::string& content) {
        const std::string path = (Dir.Path / name).string();
        WriteAll(path, content);
        return path;
    }
    // Chooses file in the open dialog and keeps the text of the box that follows, if one is expected.
    void Load(TCadastreForm& f, const std::string& file, std::string* box = nullptr) {
        // Answers are queued in the order the dialogs appear: first the file choice, then the box.
        QueueFileAnswer(file);
        // Without a box pointer no answer is queued, since an unused one would fail the check in
        // TearDown.
        if (box)
            QueueModalAnswer([box](QDialog& d) {
                auto* m = dynamic_cast<QMessageBox*>(&d);
                EXPECT_NE(m, nullptr);
                if (m) *box = m->text().toStdString();
                return int(mrOK);
            });
        f.btnLoad->click();
    }
    static int Rows(TReportGrid* g) { return g->rowCount(); }

    TempDir Dir;
    TMapDoc Doc;
    int Changed = 0;
};

} // namespace

TEST_F(CadastreWindow, LoadsNeighboursAndFiltersEveryTabButNotTheCounts) {
    TCadastreForm f(nullptr, &Doc, [this] { ++Changed; });
    f.RefreshTables();
    // Searching backwards from position 0 can only match at the start, so this checks the
    // beginning of the text and leaves the rest open.
    EXPECT_EQ(f.lblInfo->text().toStdString().rfind("A térképhez nincs betöltött földkönyv.", 0), 0u);
    EXPECT_EQ(f.windowTitle().toStdString(), "Földmérési földkönyv – Próba");
    EXPECT_EQ(Rows(f.gridParcels), 1) << "headings only";
    // The heading row stands in the header, which does not scroll.
    EXPECT_TRUE(f.gridOwners->isRowHidden(0));
    EXPECT_EQ(f.gridOwners->model()->headerData(5, Qt::Horizontal).toString().toStdString(), "Név");

    // The ending of the file name makes its properties neighbours; the file loaded next lacks it
    // and counts towards the change area.
    Load(f, File("foldmeresi_foldkonyv_x_szomszedok.xml",
                 CadastreXmlText({TXmlProperty("8", OwnerEntryXml("1", "Kiss", "Anna", "1", "1"))})));
    EXPECT_EQ(f.lblInfo->text().toStdString(), "0 ingatlan a változási területen, 1 szomszédos ingatlan");
    EXPECT_EQ(Changed, 1);
    EXPECT_TRUE(Doc.Modified);
    Load(f, File("sajat.xml",
                 CadastreXmlText({TXmlProperty("7", OwnerEntryXml("1", "Nagy", "Béla", "1", "2"))})));
    // The second load adds to the first instead of replacing it, so the neighbour is still
    // counted.
    EXPECT_EQ(f.lblInfo->text().toStdString(), "1 ingatlan a változási területen, 1 szomszédos ingatlan");
    // The heading row plus one row for each of the two properties.
    for (TReportGrid* g : {f.gridParcels, f.gridLand, f.gridOwners, f.gridEntries}) EXPECT_EQ(Rows(g), 3);
    // Property 7 stands above 8 although it was loaded later.
    EXPECT_EQ(f.gridParcels->CellText(1, 2), "7");

    f.chkOnlyChange->click();
    // The neighbour's row is gone from each tab, leaving the heading and one row, while the counts
    // in the label stay as they were.
    for (TReportGrid* g : {f.gridParcels, f.gridLand, f.gridOwners, f.gridEntries}) EXPECT_EQ(Rows(g), 2);
    EXPECT_EQ(f.lblInfo->text().toStdString(), "1 ingatlan a változási területen, 1 szomszédos ingatlan");
    f.chkOnlyChange->click();
    EXPECT_EQ(Rows(f.gridOwners), 3);

    // The owners tab with the CSV filter and a typed name without extension.
    f.Pages->setCurrentIndex(2);
    const std::string typed = (Dir.Path / "tulajdonosok").string();
    bool shown = false;
    // Returns early on another dialog type, leaving the flag false so that the check after the
    // click fails too.
    QueueModalAnswer([&](QDialog& d) {
        auto* dlg = dynamic_cast<QFileDialog*>(&d);
        EXPECT_NE(dlg, nullptr);
        if (!dlg) return int(mrCancel);
        shown = true;
        EXPECT_EQ(dlg->objectName().toStdString(), "dlgSave");
        EXPECT_NE(dlg->selectedFiles().value(0).toStdString().find("foldkonyv_tulajdonosok"),
                  std::string::npos);
        dlg->selectNameFilter(dlg->nameFilters().value(0));
        dlg->selectFile(QString::fromStdString(typed));
        return int(mrOK);
    });
    f.btnSave->click();
    EXPECT_TRUE(shown);
    // The name was typed without an extension, so finding the file here proves that the one from
    // the chosen filter was added.
    const std::string csv = ReadAll(typed + ".csv");
    EXPECT_NE(csv.find("Nagy Béla"), std::string::npos) << csv;
    // The share comes from the last two arguments of the owner entry, 1 and 2.
    EXPECT_NE(csv.find("1/2"), std::string::npos) << csv;
}

TEST_F(CadastreWindow, WrongFilesAndFilesWithoutLandRegisterSayWhy) {
    TCadastreForm f(nullptr, &Doc, [this] { ++Changed; });
    f.RefreshTables();
    std::string box;
    Load(f, File("mas.xml", "<adatok/>"), &box);
    EXPECT_EQ(
        box,
        "Beolvasott ingatlanok: 0\r\n\r\nmas.xml: nem földmérési földkönyv (a gyökérelem nem „ingatlanok”)");

    const std::string pkg = (Dir.Path / "csomag.zip").string();
    ASSERT_TRUE(WriteTestZip(pkg, {{"terkep.gml", "<gml/>"}, {"data.json", "{}"}}));
    // Emptied so that the text of the first box cannot pass for the second.
    box.clear();
    Load(f, pkg, &box);
    EXPECT_EQ(box, "A kiválasztott állományokban nincs földkönyv.");
    // Neither file held a land register, so the callback was not called and the document stays
    // unmodified.
    EXPECT_EQ(Changed, 0);
    EXPECT_FALSE(Doc.Modified);
    EXPECT_EQ(f.lblInfo->text().toStdString().rfind("A térképhez nincs betöltött földkönyv.", 0), 0u);
}

// The load without the open dialog: the count read comes back, a message only when something went
// wrong or nothing held a land register, and the map, the change callback and the tables follow.
TEST_F(CadastreWindow, LoadFilesReturnsTheCountAndTheMessageWithoutBoxes) {
    TCadastreForm f(nullptr, &Doc, [this] { ++Changed; });
    f.RefreshTables();
    // Starts with old text, so the empty message below proves that a successful load clears it.
    std::string message = "régi";
    const std::string xml = File("foldmeresi_foldkonyv_minta.xml", CadastreXmlText({TXmlProperty("12")}));
    EXPECT_EQ(f.LoadFiles({xml}, message), 1);
    EXPECT_EQ(message, "");
    EXPECT_EQ(Changed, 1);
    EXPECT_TRUE(Doc.Modified);
    EXPECT_EQ(Rows(f.gridParcels), 2);

    // Resets the flag set by the first load, so the check below speaks for the second alone.
    Doc.SetModified(false);
    const std::string gml =
        File("terkep.gml", "<gml:FeatureCollection xmlns:gml=\"http://www.opengis.net/gml\"/>");
    EXPECT_EQ(f.LoadFiles({gml}, message), 0);
    // Only the presence of a message is required here, not its wording.
    EXPECT_NE(message, "");
    EXPECT_EQ(Changed, 1);
    EXPECT_FALSE(Doc.Modified);
    // Still the heading and the property from the first load: an unsuccessful load does not empty
    // the tables.
    EXPECT_EQ(Rows(f.gridParcels), 2);
}
