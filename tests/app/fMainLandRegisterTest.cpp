// The land-register window and the condominium lists opened from the main window.
#include "app/MainFormFixture.h"
#include "model/uCadastre.h"
#include "model/uTemplateStore.h"
#include "reports/fCadastre.h"
#include "reports/fCondoLists.h"
#include "support/CondoMap.h"

#include <QLabel>
#include <QPushButton>

namespace {

// An alias in all but name: the derived class adds nothing and only gives these tests their own
// suite name over the shared fixture.
class MainLandRegisterTest : public MainFilesTest {};

std::string Cell(TReportGrid* g, int r, int c) {
    return r < g->rowCount() && c < g->columnCount() ? g->CellText(r, c) : std::string("<none>");
}

} // namespace

TEST_F(MainLandRegisterTest, CadastreWindowShowsThePropertiesOfAnOpenedPackage) {
    // Two parent steps lead from the fixtures folder to the resources beside its parent:
    // root/tests/fixtures gives root/resources.
    const fs::path resources = fs::path(VELM_TEST_FIXTURES_DIR).parent_path().parent_path() / "resources";
    fs::create_directories(FactoryTemplateFolder());
    fs::copy_file(resources / "sablonok" / "eing_28.velms",
                  fs::path(FactoryTemplateFolder()) / "eing_28.velms", fs::copy_options::overwrite_existing);
    const fs::path pkg = Folder.Dir.Path / "FADATSZOLG-2026-17791-3.zip";
    fs::copy_file(resources / "tests" / "adatok" / pkg.filename(), pkg, fs::copy_options::overwrite_existing);
    // The import report the package's opening shows, if any, is closed.
    QueueModalAnswer([](QDialog&) { return int(mrCancel); });
    Form->OpenFiles({pkg.string()});
    // If the opening showed no dialog, its answer is still queued. Left there, it would be at hand
    // for the land-register window and cancel it before the checks below could run.
    ClearModalAnswers();
    ASSERT_EQ(Form->FMaps.size(), 1u);
    // The three properties counted here are the ones the window's label later splits into one in
    // the change area and two neighbours.
    ASSERT_EQ(Form->FMaps[0]->Cadastre->Count(), 3);

    bool shown = false;
    QueueModalAnswer([&](QDialog& d) {
        auto* f = dynamic_cast<TCadastreForm*>(&d);
        EXPECT_NE(f, nullptr);
        // ASSERT_NE cannot be used in a lambda that returns a value, so the null case is left by
        // hand after the EXPECT.
        if (!f) return int(mrCancel);
        shown = true;
        EXPECT_EQ(f->lblInfo->text().toStdString(),
                  "1 ingatlan a változási területen, 2 szomszédos ingatlan");
        EXPECT_EQ(Cell(f->gridParcels, 1, 2), "20781");
        EXPECT_EQ(Cell(f->gridParcels, 1, 9), "FADATSZOLG/2026/17791/3");
        EXPECT_EQ(Cell(f->gridOwners, 1, 5), "Minta Anna");
        f->btnClose->click();
        return int(mrCancel);
    });
    Trigger("acCadastre");
    EXPECT_TRUE(shown);
}

TEST_F(MainLandRegisterTest, CondoListsCountTheRegisteredLevels) {
    TCondoMaps m;
    TMapDoc* ground = nullptr;
    // The levels are opened in the order 3, -3, 0, so the list expected below, cellar, ground
    // floor, first floor, can only come from sorting by the floor number.
    for (auto [name, floor] : {std::pair{"1. emelet", "3"}, {"pince", "-3"}, {"földszint", "0"}}) {
        auto level = m.NewLevel(name, floor);
        // The same unit number goes on all three maps, which is why the title speaks of three
        // levels but one unit.
        TCondoMaps::Eoi(*level, "9/A/1", "1", "lakás", 0, 0, 10, 10);
        TCondoMaps::Room(*level, "1", "szoba", 0, 0, 4, 5);
        TMapDoc* d = Open(std::move(level));
        // name is a plain character pointer here; without the std::string the comparison would be
        // of addresses, not of text.
        if (std::string(name) == "földszint") ground = d;
    }
    Form->SetActiveMap(ground);
    bool shown = false;
    QueueModalAnswer([&](QDialog& d) {
        auto* f = dynamic_cast<TCondoListsForm*>(&d);
        EXPECT_NE(f, nullptr);
        if (!f) return int(mrCancel);
        shown = true;
        EXPECT_EQ(f->windowTitle().toStdString(), "Társasház listák – 3 szint, 1 EÖI");
        // Each level has one room of 4 by 5, so the unit's total is 3 × 20 = 60.
        EXPECT_EQ(Cell(f->gridArea, 2, 2), "60");
        EXPECT_EQ(Cell(f->gridArea, 2, 4), "pince, földszint, 1. emelet");
        f->btnClose->click();
        return int(mrCancel);
    });
    Trigger("acCondoLists");
    EXPECT_TRUE(shown);
}
