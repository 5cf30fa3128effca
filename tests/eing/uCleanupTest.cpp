#include "eing/uCleanup.h"
#include "eing/fCleanup.h"

#include "model/uModel.h"
#include "support/DocBuilder.h"
#include "support/TestQtApp.h"
#include "ui/uDialogs.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Layer 1 holds lines and polygons, 2 is locked, 3 holds texts.
class Cleanup : public ::testing::Test {
protected:
    TMapDoc Doc;
    TDocBuilder B{Doc};

    static void SetUpTestSuite() { EnsureTestApplication(); }
    Cleanup() {
        ClearModalAnswers();
        Doc.Template->Layers.clear();
        B.Layer(0);
        B.Layer(1);
        B.Layer(2).locked = true;
        B.Layer(3);
    }
    TPolyEnt* Line(const TIdArray& ids, int32_t layer = 1, int32_t kind = okPolyline) {
        auto e = std::make_unique<TPolyEnt>(kind);
        e->Layer = layer;
        e->Rings = {ids};
        return static_cast<TPolyEnt*>(Doc.AddObject(std::move(e)));
    }
    TTextEnt* Text(const std::string& text, const std::string& tmpl = {}) {
        auto t = std::make_unique<TTextEnt>();
        t->Layer = 3;
        t->X = 100;
        t->Y = 100;
        t->Text = text;
        t->Tmpl = tmpl;
        return static_cast<TTextEnt*>(Doc.AddObject(std::move(t)));
    }
    bool Has(const TMapObject* o) const { return Doc.IndexOf(o) >= 0; }
};

TEST_F(Cleanup, DuplicatesKeepTheFirstAndMergeVertexPoints) {
    TMapPoint* p = B.Point(0, 0);
    TMapPoint* q = B.Point(10, 0);
    TPolyEnt* first = Line({p->Id, q->Id});
    TPolyEnt* second = Line({p->Id, q->Id});
    Line({p->Id, q->Id}, 2);
    Line({p->Id, q->Id}, 2); // locked: neither counts
    // A duplicate point used by a polygon: the polygon takes the first one.
    TMapPoint* keep = B.Point(50, 50);
    TMapPoint* dup = B.Point(50, 50);
    TPolyEnt* poly = Line({dup->Id, B.Point(60, 50)->Id, B.Point(60, 60)->Id}, 1, okPolygon);
    // Texts differing in one attribute are not duplicates.
    Text("A")->SetAttrValue("K", "1");
    Text("A")->SetAttrValue("K", "2");
    // A line equal to the first but through a point of its own (it differs from q by its
    // description): once the line goes, that point is an orphan of the same run.
    TMapPoint* own = B.Point(10, 0);
    own->Desc = "más";
    TPolyEnt* third = Line({p->Id, own->Id});

    EXPECT_EQ(CountCleanKinds(Doc)[clDuplicate], 3);
    TMapObjArray kept;
    EXPECT_EQ(FindDuplicates(Doc, &kept), (TMapObjArray{second, dup, third}));
    EXPECT_EQ(kept, (TMapObjArray{first, keep, first}));

    const int32_t dupId = dup->Id;
    const TCleanCounts c = RunCleanup(Doc, AllCleanKinds);
    EXPECT_EQ(c[clDuplicate], 3);
    EXPECT_EQ(c[clOrphanPoint], 1);
    EXPECT_TRUE(Has(first));
    EXPECT_FALSE(Has(second));
    EXPECT_FALSE(Has(third));
    EXPECT_FALSE(Has(own));
    EXPECT_EQ(Doc.FindById(dupId), nullptr);
    EXPECT_EQ(poly->Rings[0][0], keep->Id);
    EXPECT_EQ(Doc.Objects.size(), 15u - 4u);
}

TEST_F(Cleanup, DegenerateEmptyAndOrphans) {
    TPolyEnt* flat = B.Poly(okPolygon, {{{0, 0}, {5, 0}, {10, 0}}}, 1);
    TPolyEnt* holed = B.Poly(
        okPolygon,
        {{{0, 10}, {10, 10}, {10, 20}, {0, 20}}, {{1, 11}, {1.005, 11}, {1.005, 11.005}, {1, 11.005}}}, 1);
    TPolyEnt* dot = B.Poly(okPolyline, {{{30, 30}, {30.0004, 30}, {30, 30.0004}}}, 1);
    B.Poly(okPolygon, {{{40, 40}, {40, 40.0001}, {40.00005, 40}}}, 2); // locked
    TTextEnt* blank = Text(" \t");
    TTextEnt* smart = Text("", "{PONTSZAM}");
    TMapPoint* numbered = B.Point(70, 70);
    numbered->No = "12";
    TMapPoint* orphan = B.Point(80, 80);

    const TCleanCounts n = CountCleanKinds(Doc);
    EXPECT_EQ(n[clDegenerate], 3); // the flat polygon, the hole, the dot
    EXPECT_EQ(n[clEmptyText], 1);
    EXPECT_EQ(n[clOrphanPoint], 1);
    EXPECT_TRUE(RingIsDegenerate(Doc, holed, 1));
    EXPECT_FALSE(RingIsDegenerate(Doc, holed, 0));

    const TCleanCounts c = RunCleanup(Doc, CleanKindFlag(clDegenerate) | CleanKindFlag(clEmptyText) |
                                               CleanKindFlag(clOrphanPoint));
    EXPECT_EQ(c[clDegenerate], 3);
    EXPECT_EQ(c[clEmptyText], 1);
    EXPECT_EQ(c[clOrphanPoint],
              1 + 3 + 3 + 4); // the vertices freed by the deleted objects and hole count too
    EXPECT_FALSE(Has(flat));
    EXPECT_FALSE(Has(dot));
    ASSERT_TRUE(Has(holed));
    EXPECT_EQ(holed->Rings.size(), 1u);
    EXPECT_FALSE(Has(blank));
    EXPECT_TRUE(Has(smart));
    EXPECT_TRUE(Has(numbered));
    EXPECT_FALSE(Has(orphan));
    EXPECT_TRUE(Doc.Modified);
}

TEST_F(Cleanup, DialogRunsInOneUndoStep) {
    TMapPoint* p = B.Point(0, 0);
    TMapPoint* q = B.Point(10, 0);
    Line({p->Id, q->Id});
    TPolyEnt* second = Line({p->Id, q->Id});
    {
        TCleanupForm f;
        f.Prepare(Doc);
        EXPECT_EQ(f.chkDuplicate->text().toStdString(), "Dupla objektumok: 1");
        EXPECT_TRUE(f.chkDuplicate->isChecked());
        EXPECT_FALSE(f.chkEmptyText->isEnabled());
        EXPECT_TRUE(f.btnOK->isEnabled());
        f.chkDuplicate->setChecked(false);
        EXPECT_FALSE(f.btnOK->isEnabled());
    }
    TCleanCounts c;
    // Nothing ticked, or Cancel: map and undo stack as they were.
    QueueModalAnswer([](QDialog& d) {
        static_cast<TCleanupForm&>(d).chkDuplicate->setChecked(false);
        return int(mrOK);
    });
    EXPECT_FALSE(ShowCleanupDialog(&Doc, c, 0));
    QueueModalAnswer(mrCancel);
    EXPECT_FALSE(ShowCleanupDialog(&Doc, c, 0));
    EXPECT_TRUE(Has(second));
    EXPECT_FALSE(Doc.CanUndo());

    QueueModalAnswer(mrOK); // the dialog's own button
    EXPECT_TRUE(ShowCleanupDialog(&Doc, c, 0));
    EXPECT_EQ(c[clDuplicate], 1);
    EXPECT_EQ(c.Total(), 1);
    EXPECT_EQ(Doc.UndoCaption(), "Tisztítás");
    EXPECT_EQ(Doc.IndexOf(second), -1);
    Doc.Undo();
    EXPECT_EQ(Doc.Objects.size(), 4u);

    // A map with nothing to clean.
    Doc.Clear();
    TCleanupForm f;
    f.Prepare(Doc);
    EXPECT_EQ(f.lblInfo->text().toStdString(), "A térképen nincs törölhető felesleges elem.");
    EXPECT_FALSE(f.btnOK->isEnabled());
}

} // namespace
