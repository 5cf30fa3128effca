/*
 * Drives the symbol picking form through its public members, with a template of three dot symbols
 * that the fixture refills before each test. The one test walks a single form from preselection to
 * key moves, then a query with hits and one without, so every step starts from the row and search
 * text the step before left behind.
 */
#include "render/fSymbolPick.h"

#include "support/DotSymbols.h"
#include "support/TestQtApp.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

namespace {
class SymbolPickTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureTestApplication(); }
    void SetUp() override {
        AddDotSymbol(Template, "KUT", "12", "Kút");
        AddDotSymbol(Template, "AKNA", "120", "Akna");
        AddDotSymbol(Template, "FA", "", "Fa");
    }
    TTemplate Template;
};

TEST_F(SymbolPickTest, ListsCountsAndMovesTheRow) {
    TSymbolPickForm form;
    form.Setup(&Template, "AKNA", "(nincs)", false, "");
    form.show(); // pages are as long as the rows the grid shows
    QCoreApplication::processEvents();
    ASSERT_EQ(form.RowCount(), 4);
    EXPECT_EQ(form.RowSymbol(0), nullptr);
    EXPECT_EQ(form.SelectedSymbol()->id, "AKNA");
    EXPECT_EQ(form.lblInfo->text().toStdString(), "Jelkulcsok: 3");
    // Symbol rows show their picture in the first column; the no-symbol row has none.
    const QImage grid = form.Grid->viewport()->grab().toImage();
    const QPoint picture = form.Grid->visualRect(form.Grid->model()->index(1, 0)).center();
    const QPoint none = form.Grid->visualRect(form.Grid->model()->index(0, 0)).center();
    // grab() may carry alpha in the top byte, so the mask compares colour alone.
    EXPECT_EQ(grid.pixel(picture) & 0xFFFFFF, 0x000000u);
    EXPECT_NE(grid.pixel(none) & 0xFFFFFF, 0x000000u);
    // AKNA stands on row 2, so Down reaches 3, the last row. PageDown has nowhere to go yet still
    // reports the key as handled.
    EXPECT_TRUE(form.edSearchKeyDown(Qt::Key_Down));
    EXPECT_EQ(form.CurrentRow(), 3);
    EXPECT_TRUE(form.edSearchKeyDown(Qt::Key_PageDown));
    EXPECT_EQ(form.CurrentRow(), 3);
    EXPECT_TRUE(form.edSearchKeyDown(Qt::Key_PageUp));
    EXPECT_EQ(form.CurrentRow(), 0);
    EXPECT_FALSE(form.edSearchKeyDown(Qt::Key_Left));
    EXPECT_TRUE(form.GridUTF8KeyPress("1"));
    EXPECT_FALSE(form.GridUTF8KeyPress(" "));
    EXPECT_EQ(form.edSearch->text().toStdString(), "1");
    // "1" matches the codes 12 and 120; FA has no code to match.
    EXPECT_EQ(form.RowCount(), 2); // a query hides the no-symbol row
    EXPECT_EQ(form.lblInfo->text().toStdString(), "Találatok: 2 / 3");
    form.edSearch->setText("zzz");
    EXPECT_EQ(form.lblInfo->text().toStdString(), "Nincs találat.");
    EXPECT_FALSE(form.btnOK->isEnabled());
    EXPECT_FALSE(form.edSearchKeyDown(Qt::Key_Down));
}
} // namespace
