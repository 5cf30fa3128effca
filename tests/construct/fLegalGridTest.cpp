/*
 * Runs the legal area helpers on a bare three-column table and three sample rows, without a dialog
 * around them. FillLegalAreaGrid writes the rows into the table, a test changes text in the last
 * column, and ReadLegalAreaGrid takes it back into the rows and the override map, repairing the
 * cells it refuses. The totals line goes below the filled rows, so it needs a fill first. The
 * method group keeps its choice in DialogChoices(), which the whole process shares, so that test
 * sets the value it starts from.
 */
#include "construct/fLegalGrid.h"

#include "platform/uDialogChoices.h"
#include "support/TestQtApp.h"
#include "ui/uRadioGroup.h"

#include <QTableWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

class LegalGrid : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureTestApplication();
        Grid = std::make_unique<QTableWidget>();
        Grid->setColumnCount(3);
        Grid->setHorizontalHeaderLabels({"Eredeti HRSZ", "Műszaki (m²)", "Jogi terület (m²)"});
    }
    std::string Cell(int row, int col) const {
        // A cell that was never filled has no item at all; the marker keeps it apart from a cell
        // with empty text.
        const QTableWidgetItem* item = Grid->item(row, col);
        return item ? item->text().toStdString() : "<none>";
    }
    // Works only after a fill, since it changes the existing item and does not create one.
    void Type(int row, const char* text) { Grid->item(row, 2)->setText(QString::fromUtf8(text)); }

    std::unique_ptr<QTableWidget> Grid; // made in SetUp, after the application
    // The leading number is the key under which a row appears in the overrides. The measured areas
    // cover rounding: 100.456 shows as 100.46, 250.0 loses its decimals and 0.005 goes up to 0.01.
    TLegalRows Rows{{11, "123/1", 100.456, 100}, {12, "123/2", 250.0, 251}, {13, "123/3", 0.005, 1}};
};

} // namespace

TEST(LegalGridTexts, SignedAndMunicipalCollector) {
    const struct {
        int64_t value;
        const char* signedText;
        const char* collector;
    } cases[] = {{10, "+10", "Községi gyűjtő: +10 m²."},
                 {-3, "-3", "Községi gyűjtő: -3 m²."},
                 {0, "0", ""},
                 {1, "+1", "Községi gyűjtő: +1 m²."}};
    for (const auto& c : cases) {
        // A positive value gets an explicit plus sign, while zero stays bare and gives no
        // collector text at all.
        EXPECT_EQ(FormatSignedInt(c.value), c.signedText);
        EXPECT_EQ(FormatMunicipalCollector(c.value), c.collector);
    }
}

TEST_F(LegalGrid, FillsRowsAndFocusesTheLegalColumn) {
    FillLegalAreaGrid(Grid.get(), Rows);
    ASSERT_EQ(Grid->rowCount(), 3);
    EXPECT_EQ(Cell(0, 0), "123/1");
    EXPECT_EQ(Cell(0, 1), "100.46");
    EXPECT_EQ(Cell(1, 1), "250");
    EXPECT_EQ(Cell(2, 1), "0.01");
    EXPECT_EQ(Cell(1, 2), "251");
    EXPECT_EQ(Grid->currentColumn(), 2);
    EXPECT_FALSE(Grid->item(0, 0)->flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(Grid->item(0, 1)->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(Grid->item(0, 2)->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(Grid->item(0, 1)->textAlignment() & Qt::AlignRight);

    // Focusing changes the column alone: the user stays on row 1.
    Grid->setCurrentCell(1, 0);
    FocusLegalAreaColumn(Grid.get());
    EXPECT_EQ(Grid->currentRow(), 1);
    EXPECT_EQ(Grid->currentColumn(), 2);

    // A shorter list leaves no stale lines behind.
    FillLegalAreaGrid(Grid.get(), TLegalRows(Rows.begin(), Rows.begin() + 1));
    EXPECT_EQ(Grid->rowCount(), 1);
}

TEST_F(LegalGrid, ReadsTypedValuesAndRestoresBadOnes) {
    FillLegalAreaGrid(Grid.get(), Rows);
    // The space is accepted as a digit group separator, so this reads as 12345; zero and letters
    // are refused and the row's former area is written back.
    Type(0, "12 345");
    Type(1, "0");
    Type(2, "abc");
    TLegalOverrides overrides{{99, 5}};
    EXPECT_TRUE(ReadLegalAreaGrid(Grid.get(), Rows, &overrides));
    EXPECT_EQ(Rows[0].LegalArea, 12345);
    EXPECT_EQ(Rows[1].LegalArea, 251);
    EXPECT_EQ(Rows[2].LegalArea, 1);
    EXPECT_EQ(Cell(0, 2), "12345");
    EXPECT_EQ(Cell(1, 2), "251");
    EXPECT_EQ(Cell(2, 2), "1");
    // Row 11 alone changed, yet all three rows are stored with their current areas, and the entry
    // 99, which belongs to no row here, survives.
    const TLegalOverrides expected{{99, 5}, {11, 12345}, {12, 251}, {13, 1}};
    EXPECT_EQ(overrides, expected);

    // Negative and unchanged entries change nothing and leave the overrides alone.
    Type(1, "-7");
    overrides.clear();
    EXPECT_FALSE(ReadLegalAreaGrid(Grid.get(), Rows, &overrides));
    EXPECT_TRUE(overrides.empty());
    EXPECT_EQ(Cell(1, 2), "251");
    // The override map is optional: null is accepted.
    EXPECT_FALSE(ReadLegalAreaGrid(Grid.get(), Rows, nullptr));
}

TEST_F(LegalGrid, TotalsLine) {
    FillLegalAreaGrid(Grid.get(), Rows);
    PutLegalAreaTotals(Grid.get(), 0, 3, 350.5, 361);
    ASSERT_EQ(Grid->rowCount(), 4);
    // 350.5 is shown as 351, and the difference agrees with the shown figures: 361 - 351 = +10.
    EXPECT_EQ(Cell(3, 0), "351");
    EXPECT_EQ(Cell(3, 1), "+10");
    EXPECT_EQ(Cell(3, 2), "361");
    // The same row number writes over the existing line: 10.2 shows as 10, and 7 - 10 = -3.
    PutLegalAreaTotals(Grid.get(), 0, 3, 10.2, 7);
    EXPECT_EQ(Cell(3, 1), "-3");
}

TEST_F(LegalGrid, MethodGroupFollowsTheRememberedChoiceOnlyWhenEnabled) {
    TRadioGroup group("Jogi terület", {"műszaki alapján, községi gyűjtővel", "jogi alapján, ráosztással"});
    group.setObjectName("rgAreaMethod");
    // Connected before the first call, so the jump to index 0 on disabling would overwrite the
    // remembered 1 if the handler did not ignore a disabled group.
    QObject::connect(&group, &TRadioGroup::ItemIndexChanged, [&] { RememberLegalMethod(&group); });
    DialogChoices().LegalMethodChoice = 1;

    SetLegalAreaEditable(&group, false);
    EXPECT_FALSE(group.isEnabled());
    EXPECT_EQ(group.ItemIndex(), 0);
    EXPECT_FALSE(IsLegalDistributionChosen(&group));
    EXPECT_EQ(DialogChoices().LegalMethodChoice, 1) << "a disabled group stores nothing";

    SetLegalAreaEditable(&group, true);
    EXPECT_EQ(group.ItemIndex(), 1);
    EXPECT_TRUE(IsLegalDistributionChosen(&group));

    // The choice carries over to the next dialog of the run.
    group.SetItemIndex(0);
    EXPECT_EQ(DialogChoices().LegalMethodChoice, 0);
    // This group has no handler connected; it takes its index purely from the stored choice.
    TRadioGroup next("Jogi terület", {"a", "b"});
    SetLegalAreaEditable(&next, true);
    EXPECT_EQ(next.ItemIndex(), 0);
    DialogChoices().LegalMethodChoice = 0;
}
