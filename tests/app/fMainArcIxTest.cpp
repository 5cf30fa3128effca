// The distance-distance intersection through the main window: tool 16's base picked by clicks,
// the rows typed into the dialog's grid and its own button pressed.
#include "app/MainConstructFixture.h"

#include "construct/fArcIx.h"
#include "ui/uEditGrid.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace {

// Drives the distance-distance intersection from the menu action to the undo stack. A handler for
// the modal dialog is queued before the clicks that open it; inside it the rows are typed, the
// computed points checked and the modal result returned. After OK the tests read the new points,
// the status text and the undo state, and after a cancel the map must hold what it held before.
// The dialog's rows name the axes the surveying way, so a row's Y is the map point's X and its X
// the map point's Y.
class MainArcIxTest : public MainConstructTest {
protected:
    // Fills the cells from left to right: number, distance from A, distance from B, side. Rows and
    // BadCount are recomputed within the call, so a test can read them on the next line.
    static void Row(TArcIxForm& f, int row, const char* no, const char* a, const char* b, const char* side) {
        f.Grid->SetCell(0, row, no);
        f.Grid->SetCell(1, row, a);
        f.Grid->SetCell(2, row, b);
        f.Grid->SetCell(3, row, side);
    }
};

TEST_F(MainArcIxTest, RowsSidesAndEndMeasureThenOneUndoStep) {
    AddPoint(0, 0)->No = "A";
    AddPoint(10, 0)->No = "B";
    const size_t before = Map->Objects.size();
    View({5, 0}, 10);
    AnswerWith<TArcIxForm>([this](TArcIxForm& f) {
        EXPECT_EQ(f.lblBase->text().toStdString(), "Alappontok: A = A, B = B,  számított távolság: 10.000 m");
        EXPECT_EQ(f.Grid->RowCount(), 9);
        EXPECT_EQ(f.Grid->Cell(3, 8), "bal");
        EXPECT_EQ(f.lblResult->text().toStdString(), "Adja meg a távolságokat az A és a B ponttól.");
        EXPECT_FALSE(f.btnOK->isEnabled());
        struct Case {
            const char *a, *b, *side;
            std::vector<TPt> points; // empty with bad
            bool bad;
        };
        // With A at (0, 0), B at (10, 0) and distances 6 and 8, the foot on the base is (36 + 100
        // - 64) / 20 = 3.6 from A and the height is the root of 36 - 12.96, which is 4.8. "bal"
        // gives the positive side and "jobb" the negative one. Letter case, a plain o for ő and a
        // decimal comma are accepted, and an unknown side counts as "bal".
        const std::vector<Case> cases = {
            {"5", "5", "bal", {{5, 0}}, false},
            {"5", "5", "mindkettő", {{5, 0}}, false}, // touching circles: one point
            {"6", "8", "bal", {{3.6, 4.8}}, false},
            {"6", "8,0", "JOBB", {{3.6, -4.8}}, false},
            {"6", "8", "mindketto", {{3.6, 4.8}, {3.6, -4.8}}, false},
            {"6", "8", "valami", {{3.6, 4.8}}, false},
            {"6", "", "bal", {}, true},
            {"2", "3", "bal", {}, true}, // the circles do not meet
            {"-6", "8", "bal", {}, true},
            {"", "", "bal", {}, false}, // ignored
        };
        // The same grid row is overwritten for each case, so BadCount and Rows must be rebuilt
        // from the grid and not added up.
        for (const Case& c : cases) {
            Row(f, 1, "P", c.a, c.b, c.side);
            EXPECT_EQ(f.BadCount, c.bad ? 1 : 0) << c.a << " " << c.b << " " << c.side;
            EXPECT_EQ(f.Rows.size(), c.points.size()) << c.a << " " << c.b << " " << c.side;
            for (size_t i = 0; i < std::min(c.points.size(), f.Rows.size()); ++i) {
                EXPECT_NEAR(f.Rows[i].Y, c.points[i].X, 1e-9);
                EXPECT_NEAR(f.Rows[i].X, c.points[i].Y, 1e-9);
                // With both sides asked for, the typed number goes to the left point; the right
                // one stays unnumbered here and gets an automatic number later.
                EXPECT_EQ(f.Rows[i].No, i == 0 ? "P" : "");
            }
            EXPECT_EQ(f.btnOK->isEnabled(), !c.bad && !c.points.empty()) << c.a << " " << c.b;
        }
        EXPECT_EQ(f.lblResult->text().toStdString(), "Adja meg a távolságokat az A és a B ponttól.");
        Row(f, 1, "P", "6", "", "bal");
        EXPECT_EQ(f.lblResult->text().toStdString(),
                  "0 pont számítható, 1 hibás sor (a körök nem metszik egymást, vagy hibás távolság).");
        // The end measure lengthens every distance by 10 / 9.99.
        Row(f, 1, "P", "6", "8", "mindkettő");
        f.edEnd->setText("9,990");
        EXPECT_EQ(f.lblDiff->text().toStdString(), "eltérés: 0.010 m,  szorzó: 1.001001");
        EXPECT_NEAR(f.Factor, 10 / 9.99, 1e-12);
        EXPECT_EQ(f.Rows.size(), 2u);
        // An EXPECT lets the handler run on, so an empty list must leave before Rows[0] is read.
        if (f.Rows.empty()) return int(mrCancel);
        EXPECT_NEAR(f.Rows[0].DistA, 6 * 10 / 9.99, 1e-9);
        EXPECT_NEAR(f.Rows[0].DistB, 8 * 10 / 9.99, 1e-9);
        f.edEnd->setText("0");
        EXPECT_EQ(f.lblDiff->text().toStdString(), "hibás végméret");
        EXPECT_FALSE(f.btnOK->isEnabled());
        EXPECT_NEAR(f.Rows[0].Y, 3.6, 1e-9); // uncorrected
        f.edEnd->clear();
        EXPECT_EQ(f.lblResult->text().toStdString(), "2 pont, utolsó: Y = 3.600, X = -4.800");
        // The preview: the two points, the typed number and the next automatic one.
        EXPECT_EQ(Form->FTools->GuidePoints.size(), 2u);
        EXPECT_EQ(Form->FTools->GuideLabels.at(0), "P");
        EXPECT_FALSE(Form->FTools->GuideLabels.at(1).empty());
        return int(mrOK);
    });
    Trigger("acArcIx");
    ASSERT_EQ(Form->FTools->Tool, 16);
    ClickAt({0, 0});
    ClickAt({10, 0});
    EXPECT_EQ(PendingModalAnswers(), 0);
    TMapPoint* left = PointAt({3.6, 4.8});
    TMapPoint* right = PointAt({3.6, -4.8});
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(left->No, "P");
    EXPECT_FALSE(right->No.empty());
    EXPECT_EQ(left->Layer, 8); // the vertex layer of the active line layer
    EXPECT_EQ(Map->SelectedCount(), 2);
    EXPECT_EQ(Status(), "Ívmetszés: 2 új pont.");
    EXPECT_EQ(Map->UndoCaption(), "Ívmetszés");
    EXPECT_EQ(Map->UndoStack.size(), 1u);
    EXPECT_TRUE(Form->FTools->GuidePoints.empty());
    Trigger("acUndo");
    EXPECT_EQ(Map->Objects.size(), before);
}

TEST_F(MainArcIxTest, CancelledDialogOrLayerChoiceCreatesNothing) {
    AddPoint(0, 0);
    AddPoint(10, 0);
    const size_t before = Map->Objects.size();
    View({5, 0}, 10);
    Trigger("acArcIx");
    AnswerWith<TArcIxForm>([](TArcIxForm& f) {
        Row(f, 1, "", "6", "8", "bal");
        return int(mrCancel);
    });
    ClickAt({0, 0});
    ClickAt({10, 0});
    Map->ActiveLayer = 10; // takes no points and has no vertex layer: the layer is asked for
    AnswerWith<TArcIxForm>([](TArcIxForm& f) {
        Row(f, 1, "", "6", "8", "bal");
        return int(mrOK);
    });
    // Answers are used in the order queued: the cancelled dialog, then the accepted one, then this
    // refusal of the layer choice.
    QueueModalAnswer([](QDialog&) { return int(mrCancel); });
    ClickAt({0, 0});
    ClickAt({10, 0});
    EXPECT_EQ(PendingModalAnswers(), 0);
    EXPECT_EQ(Map->Objects.size(), before);
    EXPECT_FALSE(Map->CanUndo());
}

} // namespace
