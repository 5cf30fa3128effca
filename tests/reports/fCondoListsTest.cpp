/*
 * Drives the condominium lists form over small maps built in memory. One test counts levels and
 * units, refreshes after another map joins and saves a list through the file dialog; the other
 * opens the form on a template without the unit area rule. Answers to modal dialogs are queued
 * before the click that opens them, and the teardown expects the queue to be empty, so a dialog
 * that failed to appear fails the test.
 */
#include "reports/fCondoLists.h"

#include "app/QueuedAnswers.h"
#include "support/CondoMap.h"
#include "support/TestQtApp.h"
#include "support/TestTempDir.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

class CondoListsWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureTestApplication(); }
    void SetUp() override { ClearModalAnswers(); }
    void TearDown() override {
        EXPECT_EQ(PendingModalAnswers(), 0);
        ClearModalAnswers();
    }
};

} // namespace

TEST_F(CondoListsWindow, CountsTheLevelsOfOneTemplateAndSavesTheAreaStatement) {
    TCondoMaps m;
    TMapDoc& ground = m.Level("földszint", "0");
    m.Level("1. emelet", "3");
    m.Level("pince", "-3");
    TCondoMaps other;
    // This map joins the same list under a template of another name, so the title below says 3
    // levels although 4 maps are open.
    m.Maps.push_back(other.NewLevel("2. emelet"));
    m.Maps.back()->Template->name = "masik";
    m.Maps.back()->Project = &m.Maps;
    TCondoMaps::Eoi(ground, "3/A/1", "1", "lakás", 0, 0, 10, 10);
    // The empty name here causes the second half of the warning; T1, placed away from both units,
    // causes the first.
    TCondoMaps::Eoi(ground, "3/A/2", "2", "", 20, 0, 10, 10);
    TCondoMaps::Accessory(ground, "T1", "kamra", "", 50, 0, 1, 1);
    TCondoMaps::Room(ground, "1", "szoba", 0, 0, 4, 5);

    TCondoListsForm f(nullptr, &ground);
    f.RefreshLists();
    EXPECT_EQ(f.windowTitle().toStdString(), "Társasház listák – 3 szint, 2 EÖI");
    EXPECT_EQ(
        f.lblWarn->text().toStdString(),
        "1 tartozék nincs EÖI-ben, és nincs EOI_HRSZ hivatkozása – a listákból kimarad.  1 EÖI-nek nincs "
        "megnevezése (NEV).");
    // Two heading rows come first, so row 2 is the first unit. Its 20 is the 4 × 5 room, not the
    // 10 × 10 outline.
    EXPECT_EQ(f.gridArea->CellText(2, 2), "20");

    // Refreshing gathers the open maps again: a map that joined is counted.
    TMapDoc& attic = m.Level("tetőtér", "6");
    TCondoMaps::Eoi(attic, "3/A/9", "9", "műterem", 0, 0, 10, 10);
    f.btnRefresh->click();
    EXPECT_EQ(f.windowTitle().toStdString(), "Társasház listák – 4 szint, 3 EÖI");

    TempDir dir;
    f.Pages->setCurrentIndex(3);
    bool shown = false;
    QueueModalAnswer([&](QDialog& d) {
        auto* dlg = dynamic_cast<QFileDialog*>(&d);
        EXPECT_NE(dlg, nullptr);
        if (!dlg) return int(mrCancel);
        shown = true;
        const QString proposed = dlg->selectedFiles().value(0);
        EXPECT_TRUE(proposed.endsWith("teruletkimutatas")) << proposed.toStdString();
        // The name selected next has no extension; the .csv found on disk comes from this third
        // filter.
        dlg->selectNameFilter(dlg->nameFilters().value(2));
        dlg->selectFile(QString::fromStdString((dir.Path / "teruletkimutatas").string()));
        return int(mrOK);
    });
    f.btnSave->click();
    EXPECT_TRUE(shown);
    const std::string csv = ReadAll(dir.Path / "teruletkimutatas.csv");
    EXPECT_NE(csv.find("3/A/1"), std::string::npos) << csv;
    EXPECT_NE(csv.find("műterem"), std::string::npos) << csv;
}

TEST_F(CondoListsWindow, WithoutTheRuleTheMessageAndHeadingsOnly) {
    TCondoMaps m("");
    TMapDoc& d = m.Level("földszint");
    TCondoListsForm f(nullptr, &d);
    f.RefreshLists();
    EXPECT_EQ(f.lblWarn->text().toStdString(), "A sablonban nincs EÖI terület ({eoiarea:…}) szabály.");
    EXPECT_EQ(f.windowTitle().toStdString(), "Társasház listák – 0 szint, 0 EÖI");
    EXPECT_EQ(f.gridRooms->rowCount(), 2);
    EXPECT_EQ(f.gridAddress->rowCount(), 2);
    EXPECT_EQ(f.gridArea->rowCount(), 2);
}
