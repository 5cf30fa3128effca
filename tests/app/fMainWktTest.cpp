/*
 * Drives the copy and paste commands end to end through the system clipboard, checking WKT text,
 * status messages, layers and undo state. Each test puts known text on the clipboard first,
 * triggers the action, then inspects the map. A dialog answer has to be queued before the Trigger
 * call that opens the dialog.
 */
#include "app/MainEditFixture.h"

#include "exchange/uWktTable.h"
#include "platform/uAsyncCalls.h"
#include "platform/uClipboard.h"
#include "support/TestQtApp.h"
#include "support/TestSettingsFolder.h"
#include "ui/uDialogs.h"

#include <QAction>
#include <QInputDialog>
#include <QMessageBox>
#include <gtest/gtest.h>

#include <memory>

namespace {

using MainWktTest = MainEditTest;

TEST_F(MainWktTest, CopyPutsTheSelectionOnTheClipboard) {
    ASSERT_TRUE(ClipboardSetTextVerified("előtte"));
    Trigger("acCopy");
    EXPECT_EQ(Status(), "Nincs kijelölt objektum.");
    auto t = std::make_unique<TTextEnt>();
    Map->AddObject(std::move(t))->SetSelected(true);
    Trigger("acCopy");
    EXPECT_EQ(Status(), "Felirat és jelkulcs nem másolható WKT-ként.");
    auto p = std::make_unique<TMapPoint>();
    p->X = 650000.5;
    p->Y = 240000.25;
    p->Layer = 8;
    // The text object stays selected, so this copy sees a mixed selection: one object written, one
    // counted as skipped.
    Map->AddObject(std::move(p))->SetSelected(true);
    Trigger("acCopy");
    EXPECT_EQ(Status(), "Vágólapra (WKT): 1 objektum; 1 felirat / jelkulcs kimaradt.");
    std::string text;
    ClipboardGetTextRetry(text);
    // Both fractions, .5 and .25, are exact in binary, so the text can be compared literally.
    EXPECT_EQ(text, "wkt_geom\r\nPOINT (650000.5 240000.25)\r\n");
}

TEST_F(MainWktTest, PasteCreatesObjectsInOneStep) {
    // The ring omits its closing point and runs counterclockwise with y up, yet the clockwise
    // check below must hold.
    ASSERT_TRUE(ClipboardSetTextVerified("wkt_geom\tRETEG_ID\r\n"
                                         "POLYGON ((0 0, 10 0, 10 10, 0 10))\t7\r\n"
                                         "LINESTRING (0 0, 10 10)\t\r\n"
                                         "POINT (5 5)\t\r\n"));
    // The active line layer takes the line; points go to the layer the user picks.
    QueueModalAnswer([](QDialog& d) {
        auto* box = dynamic_cast<QInputDialog*>(&d);
        EXPECT_NE(box, nullptr);
        // EXPECT_NE does not stop the lambda, and ASSERT_NE cannot be used where a value is
        // returned, hence the null check.
        if (box)
            for (const QString& item : box->comboBoxItems())
                if (item.startsWith("8 ")) box->setTextValue(item);
        return static_cast<int>(mrOK);
    });
    const size_t before = Map->Objects.size();
    Trigger("acPaste");
    EXPECT_EQ(Status(), "Beillesztve (WKT): 3 objektum, ebből 1 a RETEG_ID szerinti rétegre.");
    EXPECT_EQ(Map->UndoCaption(), "Beillesztés (WKT)");
    const TMapObjArray selected = Map->SelectedObjects();
    // Must be an ASSERT, because the lines below index three elements.
    ASSERT_EQ(selected.size(), 3u);
    EXPECT_EQ(selected[0]->Layer, 7);
    EXPECT_TRUE(IsClockwise(Map->RingCoords(static_cast<TPolyEnt*>(selected[0]), 0)));
    EXPECT_EQ(selected[1]->Layer, 9);
    EXPECT_EQ(selected[2]->Layer, 8);
    // The line runs between two of the polygon's four new corners.
    EXPECT_EQ(Map->Objects.size(), before + 3 + 4);
    // One undo has to remove all seven objects, corners included.
    Map->Undo();
    EXPECT_EQ(Map->Objects.size(), before);
}

TEST_F(MainWktTest, PasteOfOtherTextCreatesNothing) {
    ASSERT_TRUE(ClipboardSetTextVerified("wkt_geom\r\nPOINT (1)\r\n"));
    std::string shown;
    QueueModalAnswer([&shown](QDialog& d) {
        auto* box = dynamic_cast<QMessageBox*>(&d);
        EXPECT_NE(box, nullptr);
        if (box) shown = box->text().toStdString();
        return static_cast<int>(mrOK);
    });
    Trigger("acPaste");
    // Row 1 is the header; in "POINT (1)" character 9 is the closing bracket, found where a second
    // coordinate was due.
    EXPECT_EQ(shown, "A vágólap tartalma nem beilleszthető: nem WKT geometria.\r\n(2. sor: 2 koordináta "
                     "várható (9. karakter))");
    EXPECT_TRUE(Map->Objects.empty());
    EXPECT_FALSE(Map->CanUndo());

    // A cancelled layer choice ends the command without a step.
    ASSERT_TRUE(ClipboardSetTextVerified("CIRCULARSTRING (1 0, -1 0, 1 0)"));
    // The arc's first and last points coincide, giving a full circle of radius 1 around the
    // origin.
    QueueModalAnswer(mrCancel);
    Trigger("acPaste");
    EXPECT_TRUE(Map->Objects.empty());
    EXPECT_FALSE(Map->CanUndo());
}

} // namespace
