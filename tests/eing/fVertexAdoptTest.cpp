/*
 * Covers the dialog that moves the vertices of selected lines onto the point layer their line
 * layer prescribes, giving them new point codes. The fixture builds a small template with one line
 * layer, three point layers and two code ranks. Tests either edit a prepared form through its
 * grid, or call ShowVertexAdoptDialog and check its return value, the points and the undo stack.
 * That function returns the number of adopted points, or -1 when nothing is applied.
 */
#include "eing/fVertexAdopt.h"

#include "model/uModel.h"
#include "support/DocBuilder.h"
#include "support/TestQtApp.h"
#include "ui/uDialogs.h"
#include "ui/uEditGrid.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Lines of layer 1 keep their vertices on point layer 10 (table RESZLETPONT); 11 is a plain point
// layer, 12 a locked one. Rank 3 codes take any stabilisation (OBJ_FELS X1), rank 4 only "2" (A).
class VertexAdoptDialog : public ::testing::Test {
protected:
    TMapDoc Doc;
    // B works on Doc and has to be declared after it.
    TDocBuilder B{Doc};

    static void SetUpTestSuite() { EnsureTestApplication(); }
    VertexAdoptDialog() {
        ClearModalAnswers();
        // The default layers go first, so that only the layers defined below can take part.
        Doc.Template->Layers.clear();
        Doc.DefPointLayer = -1;
        TTableDef& t = B.Table("RESZLETPONT");
        TDocBuilder::Field(t, "OBJ_FELS");
        // Returns a reference so that a caller can change a single property of the new layer, such
        // as export_ or locked.
        auto layer = [&](int32_t no, TLayerGeom g, int32_t vertex,
                         const std::string& table = {}) -> TLayerDef& {
            TLayerDef& l = B.Layer(no, table);
            l.geometry = g;
            l.vertexLayer = vertex;
            l.export_ = "none";
            // The name appears in the dialog's heading, as in "10 r10".
            l.name = "r" + std::to_string(no);
            return l;
        };
        layer(1, lgLine, 10);
        layer(10, lgPoint, -1, "RESZLETPONT").export_ = "eing";
        layer(11, lgPoint, -1);
        layer(12, lgPoint, -1).locked = true;
        auto g = std::make_unique<TPointCodeGroup>();
        g->tables = "RESZLETPONT";
        g->Stabs = {{"1", "egy"}, {"2", "kettő"}};
        g->Kinds = {{"a", "á"}, {"b", "bé"}};
        auto rank = [&](const std::string& code, const std::string& objFels, const std::string& stab) {
            auto r = std::make_unique<TPointCodeRank>();
            r->code = code;
            r->objFels = objFels;
            r->stab = stab;
            g->Ranks.push_back(std::move(r));
        };
        // "*" accepts any stabilisation. With the second rank, 42a is a valid code: rank 4,
        // stabilisation 2, kind a.
        rank("3", "X1", "*");
        rank("4", "B, A", "2");
        Doc.Template->PointCodes.push_back(std::move(g));
    }

    TMapPoint* Pt(double x, int32_t layer, const std::string& no) {
        TMapPoint* q = B.Point(x, 0, layer);
        q->No = no;
        return q;
    }
    TPolyEnt* Line(const TIdArray& ids) {
        auto e = std::make_unique<TPolyEnt>(okPolyline);
        // Layer 1 names layer 10 as its vertex layer, which makes points on 11 or 12 foreign to
        // this line.
        e->Layer = 1;
        e->Rings = {ids};
        return static_cast<TPolyEnt*>(Doc.AddObject(std::move(e)));
    }
    // Two foreign points, one on the locked layer: rows 1, 2 adoptable, row 3 locked.
    TPolyEnt* ThreeVertexLine() {
        return Line({Pt(0, 11, "1")->Id, Pt(10, 11, "2")->Id, Pt(20, 12, "3")->Id});
    }
    static void Type(TVertexAdoptForm& f, int row, int col, const char* text) {
        // item() counts data rows from 0, while row and Cell count the header as row 0, hence the
        // minus one. Setting the edit role goes through the cell's change handling as typing
        // would.
        f.Grid->item(row - 1, col)->setData(Qt::EditRole, QString(text));
    }
    static std::string Text(const QLabel* l) { return l->text().toStdString(); }
};

TEST_F(VertexAdoptDialog, NothingToAdoptKeepsOkDisabled) {
    TPolyEnt* line = Line({Pt(0, 10, "1")->Id, Pt(10, 10, "2")->Id});
    TVertexAdoptForm f;
    f.Prepare(&Doc, {line});
    // The count includes the header, so 2 means a single data row.
    EXPECT_EQ(f.Grid->RowCount(), 2); // one empty data row
    EXPECT_EQ(f.Grid->Cell(1, 1), "");
    EXPECT_EQ(Text(f.lblInfo),
              "A kijelölt objektumok minden töréspontja a töréspontrétegen van (vagy alappont).");
    EXPECT_EQ(f.lblInfo->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_FALSE(f.btnOK->isEnabled());
    EXPECT_FALSE(f.btnCode->isEnabled());
    // Even a preset OK is refused when there is nothing to adopt, and no undo step is left behind.
    EXPECT_EQ(ShowVertexAdoptDialog(&Doc, {line}, mrOK), -1);
    EXPECT_FALSE(Doc.CanUndo());
}

TEST_F(VertexAdoptDialog, RowsTicksCodesAndRank) {
    TPolyEnt* line = ThreeVertexLine();
    TVertexAdoptForm f;
    f.Prepare(&Doc, {line});
    ASSERT_EQ(f.Items().size(), 3u);
    EXPECT_EQ(Text(f.lblHead), "1 objektum 3 töréspontja kerül a(z) 10 r10 rétegre");
    ASSERT_EQ(f.cbRank->count(), 2);
    EXPECT_EQ(f.Grid->Cell(0, 3), "0"); // the locked row arrives cleared
    EXPECT_TRUE(f.btnOK->isEnabled());

    // A locked row cannot be ticked.
    Type(f, 3, 0, "1");
    // The tick is put back to "0" and the item stays skipped.
    EXPECT_EQ(f.Grid->Cell(0, 3), "0");
    EXPECT_TRUE(f.Items()[2].Skip);

    // A typed code sets OBJ_FELS at once; an invalid one blocks OK until its row is cleared.
    Type(f, 1, 4, " 42a ");
    // Blanks around the typed code are dropped.
    EXPECT_EQ(f.Items()[0].NewCode, "42a");
    EXPECT_EQ(f.Grid->Cell(5, 1), "A");
    Type(f, 2, 4, "zz");
    EXPECT_EQ(Text(f.lblInfo), "1 sor pontkódja érvénytelen: javítsa (Pontkód...), vagy hagyja ki a sort.");
    EXPECT_FALSE(f.btnOK->isEnabled());
    EXPECT_EQ(f.Grid->item(1, 4)->foreground().color(), QColor(Qt::red));
    // A row left out is no longer checked, so its invalid code stops blocking OK.
    Type(f, 2, 0, "0");
    EXPECT_TRUE(f.btnOK->isEnabled());
    EXPECT_EQ(Text(f.lblInfo), "1 pont átkerül (a pontszáma marad, a rá hivatkozó méretek is követik), 0 "
                               "töréspont a helyén lévő meglévő pontra cserélődik.");

    // Clearing the last ticked row leaves nothing to apply.
    Type(f, 1, 0, "0");
    EXPECT_FALSE(f.btnOK->isEnabled());
    EXPECT_FALSE(f.CanApply());

    // Another rank plans new codes but keeps the cleared rows.
    Type(f, 1, 0, "1");
    // Takes whichever rank is not current, because setting the same index again would emit no
    // change signal.
    const int other = f.cbRank->currentIndex() == 0 ? 1 : 0;
    f.cbRank->setCurrentIndex(other);
    EXPECT_EQ(f.CurrentRank(), other == 0 ? "3" : "4");
    EXPECT_EQ(f.Grid->Cell(0, 1), "1");
    EXPECT_EQ(f.Grid->Cell(0, 2), "0");
    EXPECT_EQ(f.Items()[0].NewCode.substr(0, 1), f.CurrentRank());
}

TEST_F(VertexAdoptDialog, OkAppliesInOneUndoStep) {
    TPolyEnt* line = ThreeVertexLine();
    // Ids are kept instead of pointers, since Undo replaces the objects.
    const int32_t first = line->Rings[0][0];
    const int32_t lineId = line->Id;
    QueueModalAnswer(mrOK); // presses the dialog's own btnOK
    // The mode 0 shows the dialog and takes the queued answer. Two of the three vertices are
    // adopted; the one on the locked layer stays.
    EXPECT_EQ(ShowVertexAdoptDialog(&Doc, {line}, 0), 2);
    EXPECT_EQ(Doc.FindPointById(first)->Layer, 10);
    EXPECT_EQ(Doc.UndoCaption(), "Részletponttá alakítás");
    Doc.Undo();
    EXPECT_EQ(Doc.FindPointById(first)->Layer, 11);
    // A single Undo empties the stack, so both points were moved in one step.
    EXPECT_FALSE(Doc.CanUndo());

    line = static_cast<TPolyEnt*>(Doc.FindById(lineId)); // the undo restored new objects
    QueueModalAnswer(mrCancel);
    EXPECT_EQ(ShowVertexAdoptDialog(&Doc, {line}, 0), -1);
    EXPECT_FALSE(Doc.CanUndo());
    EXPECT_EQ(ShowVertexAdoptDialog(&Doc, {line}, mrOK), 2); // preset: no window
    EXPECT_EQ(Doc.FindPointById(first)->Layer, 10);
}

} // namespace
