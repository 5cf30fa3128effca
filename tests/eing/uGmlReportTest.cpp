/*
 * Checks the report on freshly imported objects: which of them are duplicates or orphan points,
 * the summary and tables made from that, and the deletion of chosen issues. The fixture builds one
 * map in which the objects from position First on count as imported, and its order of creation
 * decides the indexes and counts the tests expect. Tables, id lists and deletions refer to an
 * issue by its index in the report. The window test works through a modal dialog whose answers are
 * queued beforehand.
 */
#include "eing/uGmlReport.h"
#include "eing/fGmlReport.h"

#include "app/QueuedAnswers.h"
#include "model/uModel.h"
#include "platform/uClipboard.h"
#include "reports/fReportGrid.h"
#include "reports/uReportTable.h"
#include "support/DocBuilder.h"
#include "support/TestQtApp.h"
#include "ui/uDialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

// Before the import: detail point A and plain point G (both layer 6) and two equal points H on
// layer 0. Imported: B on A (an orphan too), orphan C, two equal lines, F on G used by a polygon,
// and a circle.
class GmlReportTest : public ::testing::Test {
protected:
    // Doc has to stand before B: members are built in this order, and B is given Doc.
    TMapDoc Doc;
    TDocBuilder B{Doc};
    int32_t First = 0;
    TMapPoint *A, *Bp, *C, *F;
    TPolyEnt *L2, *Poly;

    static void SetUpTestSuite() { EnsureTestApplication(); }
    GmlReportTest() {
        // Answers left in the queue by an earlier test would otherwise reach the dialogs of this
        // one.
        ClearModalAnswers();
        Doc.Template->Layers.clear();
        B.Layer(0).name = "alap";
        B.Layer(6).name = "részletpont";
        B.Layer(1);
        A = Pt(0, 0, "1");
        Pt(50, 50, "2");
        B.Point(30, 30);
        B.Point(30, 30);
        Doc.RecordBaseline();
        // Four points exist by now, so First is 4, and whatever is added from here on counts as
        // imported.
        First = static_cast<int32_t>(Doc.Objects.size());
        Bp = Pt(0, 0, "1");
        C = Pt(5, 5, "3");
        TMapPoint* p = B.Point(10, 0);
        TMapPoint* q = B.Point(20, 0);
        Line({p->Id, q->Id});
        L2 = Line({p->Id, q->Id});
        F = Pt(50, 50, "2");
        Poly = Line({F->Id, B.Point(60, 50)->Id, B.Point(60, 60)->Id}, okPolygon);
        auto circle = std::make_unique<TArcEnt>(okCircle);
        circle->Layer = 1;
        // The centre is a point object of its own, added before the circle. It is the eighth
        // imported point, and the circle is the twelfth imported object.
        circle->Pts = {B.Point(100, 100)->Id};
        circle->Radius = 2;
        Doc.AddObject(std::move(circle));
        Doc.AppendToBaseline(First);
    }
    TMapPoint* Pt(double x, double y, const std::string& no) {
        TMapPoint* q = B.Point(x, y, 6);
        q->No = no;
        return q;
    }
    TPolyEnt* Line(const TIdArray& ids, int32_t kind = okPolyline) {
        auto e = std::make_unique<TPolyEnt>(kind);
        e->Layer = 1;
        e->Rings = {ids};
        return static_cast<TPolyEnt*>(Doc.AddObject(std::move(e)));
    }
    static std::vector<int32_t> All(const TGmlReport& r) {
        std::vector<int32_t> v(r.Issues.size());
        for (size_t i = 0; i < v.size(); ++i) v[i] = static_cast<int32_t>(i);
        return v;
    }
};

TEST_F(GmlReportTest, DuplicatesOrphansAndTables) {
    const TGmlReport r = BuildGmlReport(Doc, First);
    ASSERT_EQ(r.Issues.size(), 4u);
    EXPECT_EQ(r.Issues[0].Kind, giDuplicate);
    EXPECT_EQ(r.Issues[0].ObjectId, Bp->Id); // listed once, as a duplicate, though orphan too
    EXPECT_EQ(r.Issues[0].OtherId, A->Id);
    EXPECT_EQ(r.Issues[1].ObjectId, L2->Id);
    EXPECT_EQ(r.Issues[2].ObjectId, F->Id);
    // F repeats the place and number of the second point made, and Poly uses it as a vertex, so it
    // is listed but cannot be deleted.
    EXPECT_TRUE(r.Issues[2].UsedAsVertex);
    EXPECT_EQ(r.Issues[3].Kind, giOrphan);
    EXPECT_EQ(r.Issues[3].ObjectId, C->Id);
    EXPECT_EQ(GmlReportSummary(r), "12 objektum 3 rétegen; duplikátum: 3; árva részletpont: 1");
    // From position 0 the equal points before the import are listed too.
    EXPECT_EQ(BuildGmlReport(Doc, 0).DuplicateCount, 4);

    std::vector<int32_t> rows;
    // rows receives the issue index behind each data row. The table starts with a heading, so
    // Rows[1] shows issue 0 and Rows[3] shows issue 2.
    auto issues = GmlIssueTable(Doc, r, 1, rows);
    EXPECT_EQ(rows, (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(issues->Rows[1].Cells[1].Text, "6 részletpont");
    EXPECT_EQ(issues->Rows[1].Cells[7].Text, "azonos: #" + std::to_string(A->Id) + ", pontszám: 1");
    EXPECT_EQ(issues->Rows[3].Cells[7].Text, "azonos: #" + std::to_string(Doc.Objects[1]->Id) +
                                                 ", pontszám: 2; töréspontként használt, itt nem törölhető");
    EXPECT_EQ(GmlIssueTable(Doc, r, 2, rows)->Rows[1].Cells[7].Text,
              "egyetlen vonallánc vagy poligon sem használja");

    auto layers = GmlLayerTable(Doc, r);
    ASSERT_EQ(layers->Rows.size(), 5u); // heading, layers 0, 1, 6, sum
    const auto& l1 = layers->Rows[2].Cells;
    EXPECT_EQ(l1[0].Text, "1");
    EXPECT_EQ(l1[3].Text, "2"); // polylines
    EXPECT_EQ(l1[4].Text, "1"); // polygon
    EXPECT_EQ(l1[7].Text, "1"); // the circle is "Egyéb"
    EXPECT_EQ(l1[8].Text, "4");
    EXPECT_EQ(layers->Rows[4].Cells[1].Text, "Összesen");
    // The twelve are five objects on layer 0, four on layer 1 and three on layer 6.
    EXPECT_EQ(layers->Rows[4].Cells[8].Text, "12");
    EXPECT_EQ(layers->Rows[4].Cells[2].Text, "8"); // points

    // The vertex is refused; the deletion leaves the map and the baseline alike.
    EXPECT_EQ(IssueObjectIds(Doc, r, All(r), true), (TIdArray{Bp->Id, L2->Id, C->Id}));
    EXPECT_EQ(DeleteIssueObjects(Doc, r, {2}), 0);
    // The id is copied first, because C no longer exists once the deletion has run.
    const int32_t orphan = C->Id;
    EXPECT_EQ(DeleteIssueObjects(Doc, r, {1, 3}), 2);
    EXPECT_EQ(Doc.FindById(orphan), nullptr);
    // r was built before the deletion and still holds four issues. Those whose objects are gone
    // are skipped, which leaves issues 0 and 2.
    EXPECT_EQ(IssueObjectIds(Doc, r, All(r), false), (TIdArray{Bp->Id, F->Id}));
}

TEST_F(GmlReportTest, WindowDeletesInOneUndoStep) {
    const int32_t line = L2->Id;
    bool deletedCalled = false;
    // This must be queued before the dialog is shown, since the modal call below returns only
    // after the answer has closed the form.
    QueueModalAnswer([&](QDialog& d) {
        auto& f = static_cast<TGmlReportForm&>(d);
        EXPECT_EQ(f.Pages->currentWidget(), f.tsIssues);
        EXPECT_EQ(f.Pages->tabText(f.Pages->indexOf(f.tsIssues)).toStdString(),
                  "Duplikátumok, árva pontok (4)");
        EXPECT_FALSE(f.Pages->isTabVisible(f.Pages->indexOf(f.tsMessages)));
        // Only the vertex row chosen: the box says nothing can go.
        f.gridIssues->selectRow(3);
        std::string told;
        // The box opens inside the click, so its answer must already be waiting; told proves
        // afterwards that the box really came up.
        QueueModalAnswer([&told](QDialog& box) {
            told = "shown";
            (void)box;
            return int(mrOK);
        });
        f.btnDelete->click();
        EXPECT_EQ(told, "shown");
        EXPECT_EQ(f.DeletedCount(), 0);
        f.gridIssues->clearSelection();
        // Row 2 is issue 1, the later of the two equal lines.
        f.gridIssues->selectRow(2);
        QueueButtonAnswer("&Igen");
        f.btnDelete->click();
        EXPECT_EQ(f.DeletedCount(), 1);
        EXPECT_EQ(f.Pages->tabText(f.Pages->indexOf(f.tsIssues)).toStdString(),
                  "Duplikátumok, árva pontok (3)");
        f.btnClose->click();
        return int(mrCancel);
    });
    EXPECT_TRUE(ShowGmlReportDialog(&Doc, First, "", "", nullptr, nullptr, [&] { deletedCalled = true; }));
    EXPECT_TRUE(deletedCalled);
    EXPECT_EQ(Doc.FindById(line), nullptr);
    EXPECT_EQ(Doc.UndoCaption(), "GML import: duplikátumok, árva pontok törlése");
    // One undo brings the line back under its old id, and a new report finds all three duplicates
    // again.
    Doc.Undo();
    EXPECT_NE(Doc.FindById(line), nullptr);
    EXPECT_EQ(BuildGmlReport(Doc, First).DuplicateCount, 3);
}

TEST_F(GmlReportTest, NoIssuesAndMessagesPage) {
    // A single point on layer 0 is neither a duplicate nor an orphan detail point, so the form
    // opens on the layer page and the issue buttons are off.
    Doc.Clear();
    B.Point(1, 1);
    TGmlReportForm f;
    f.Prepare(&Doc, 0, "Betöltve", "1. sor: hiba");
    EXPECT_EQ(f.Pages->currentWidget(), f.tsLayers);
    EXPECT_EQ(f.Pages->tabText(f.Pages->indexOf(f.tsIssues)).toStdString(), "Duplikátumok, árva pontok (0)");
    EXPECT_FALSE(f.btnAllRows->isEnabled());
    EXPECT_FALSE(f.btnSelect->isEnabled());
    EXPECT_FALSE(f.btnDelete->isEnabled());
    EXPECT_TRUE(f.btnSave->isEnabled());
    // Whether saving is possible depends on the current page: it is on for the layer table and off
    // for the messages, which can still be copied as plain text.
    f.Pages->setCurrentWidget(f.tsMessages);
    EXPECT_FALSE(f.btnSave->isEnabled());
    f.btnCopy->click();
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "1. sor: hiba");
}

} // namespace
