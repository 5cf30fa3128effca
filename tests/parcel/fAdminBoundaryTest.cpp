// The administrative boundary dialog driven through its widgets on the offscreen platform.
#include "parcel/fAdminBoundary.h"

#include "parcel/AdminDoc.h"
#include "support/CellEditor.h"
#include "support/TestQtApp.h"
#include "support/TestWait.h"
#include "ui/uEditGrid.h"

#include <QPushButton>
#include <gtest/gtest.h>

// Prepare builds the plan from the map, so the parcel has to exist before it. The typed number
// must reach the plan as well as the grid, and Enter must end the cell edit without accepting and
// closing the dialog.
TEST(AdminBoundaryDialog, EnterInTheNewNumberCellAppliesItAndKeepsTheDialogOpen) {
    EnsureTestApplication();
    TAdminDoc d;
    d.LegalParcel();
    TAdminBoundaryForm f;
    f.Prepare(d.Doc);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f, TestWaitMs));
    TypeInCell(f.Grid, 0, 1, "15");
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.Grid->Cell(1, 1), "15");
    ASSERT_EQ(f.Plan.Parcels.size(), 1u);
    EXPECT_EQ(f.Plan.Parcels[0].NewHrsz, "15");
    EXPECT_TRUE(f.btnOK->isEnabled());
}
