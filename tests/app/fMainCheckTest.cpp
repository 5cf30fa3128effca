/*
 * Drives the main form's check command end to end on a small map: a rule finds two overlapping
 * squares, and the results window lists the finding. The tests then go through that window,
 * jumping to a finding, editing the rules, closing maps and adopting points. They share one map
 * opened in the set-up and reach the window through CheckFormInstance(), which gives null once its
 * map is closed.
 */
#include "app/MainFormFixture.h"

#include "checks/fCheck.h"
#include "checks/fCheckRules.h"
#include "model/uChangeState.h"
#include "support/DocBuilder.h"
#include "support/TestWait.h"
#include "ui/uEditGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

class MainCheckTest : public MainFilesTest {
protected:
    void SetUp() override {
        MainFilesTest::SetUp();
        auto m = EmptyMap("parcellak");
        TDocBuilder b{*m};
        b.Layer(1).name = "Földrészlet";
        First = b.Square(650000, 230000, 10, 1)->Id;
        Second = b.Square(650005, 230005, 10, 1)->Id;
        // Gives the rule an object it must skip, so a count of exactly one issue also tests the
        // layer filter.
        b.Square(650100, 230100, 5, 2); // off the rule's layer, away from the overlap
        auto r = std::make_unique<TCheckRule>();
        r->check = "overlap";
        r->name = "Átfedés";
        r->no = 1;
        r->layers = "1";
        m->Template->CheckRules.push_back(std::move(r));
        auto c = std::make_unique<TChangeTypeDef>();
        c->id = "T1";
        c->name = "Telekalakítás";
        m->Template->ChangeTypes.push_back(std::move(c));
        // Starts from an unmodified map, so the later expectation on Modified has a change to
        // detect.
        m->SetModified(false);
        Map = Open(std::move(m));
    }
    void TearDown() override {
        // The check window holds a pointer to the map in Doc, so it is closed before the base
        // fixture tears down. The posted deferred deletions are then run by hand, as no event loop
        // is running here to process them.
        CloseMapCheckFor(Map);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MainFilesTest::TearDown();
    }

    // Not owned: the document was moved into Open(). A test that closes the map must reset this to
    // null.
    TMapDoc* Map = nullptr;
    int32_t First = 0, Second = 0;
};

TEST_F(MainCheckTest, F9ShowsTheOverlapAndADoubleClickGoesToIt) {
    Form->resize(900, 600);
    Form->show();
    QApplication::setActiveWindow(Form.get());
    // Qt matches shortcuts against the active window, so F9 could go unnoticed if it were sent
    // earlier.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get(), TestWaitMs));
    Form->UpdateAllActions();
    QTest::keyClick(Form.get(), Qt::Key_F9);
    TCheckForm* f = CheckFormInstance();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Doc, Map);
    ASSERT_EQ(f->lvIssues->topLevelItemCount(), 1);
    // The pair yields one issue, not one per square: it belongs to the second square and its text
    // names the first.
    EXPECT_EQ(f->Issues[0]->ObjId, Second);
    EXPECT_NE(
        f->lvIssues->topLevelItem(0)->text(3).toStdString().find("átfedés: Poligon #" + IntToStr(First)),
        std::string::npos);

    ASSERT_TRUE(QTest::qWaitForWindowExposed(f, TestWaitMs));
    // Without this guard the centre checks below could pass although the double click moved
    // nothing.
    ASSERT_NE(Form->FViewport->Center.X, 650007.5);
    QTreeWidgetItem* row = f->lvIssues->topLevelItem(0);
    f->lvIssues->setCurrentItem(row);
    const QRect at = f->lvIssues->visualItemRect(row);
    // A double click as the system delivers it: press, release, then the double-click press.
    QTest::mouseClick(f->lvIssues->viewport(), Qt::LeftButton, {}, at.center());
    QTest::mouseDClick(f->lvIssues->viewport(), Qt::LeftButton, {}, at.center());
    EXPECT_TRUE(Map->FindById(Second)->Selected);
    // The squares share 650005 to 650010 in X, hence the middle at 650007.5; Y works the same way.
    EXPECT_FALSE(Map->FindById(First)->Selected);
    // The overlap's label point (the middle of the common square) is in the view's centre.
    EXPECT_NEAR(Form->FViewport->Center.X, 650007.5, 0.01);
    EXPECT_NEAR(Form->FViewport->Center.Y, 230007.5, 0.01);
}

TEST_F(MainCheckTest, ChangedRulesRerunTheWindowAndTheRefreshFollowsTheChangeType) {
    Trigger("acCheck");
    TCheckForm* f = CheckFormInstance();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->lvIssues->topLevelItemCount(), 1);
    // Queued before the trigger, because the modal dialog blocks until it is answered.
    QueueModalAnswer([](QDialog& d) {
        auto& rules = dynamic_cast<TCheckRulesForm&>(d);
        rules.G->SetCell(crNegate, 1, "1"); // overlapping nothing: neither square
        return int(mrOK);
    });
    Trigger("acCheckRules");
    EXPECT_TRUE(Map->Modified);
    // The window was not reopened: the same instance drops from one issue to none.
    EXPECT_EQ(f->lvIssues->topLevelItemCount(), 0);
    EXPECT_EQ(f->lblInfo->text().toStdString(), "1 szabály: nincs hiba.");

    EXPECT_EQ(f->cbChangeType->currentText().toStdString(), "Nincs megadva");
    SetChangeType(*Map, "T1");
    // The change type was set directly on the document, so the form is notified by hand. The combo
    // then shows the type's name, not its id "T1".
    Form->DocChanged(nullptr);
    EXPECT_EQ(f->cbChangeType->currentText().toStdString(), "Telekalakítás");
}

TEST_F(MainCheckTest, ClosingTheShownMapReleasesTheWindow) {
    TMapDoc* other = Open(EmptyMap("masik"));
    Form->SetActiveMap(Map);
    Trigger("acCheck");
    ASSERT_NE(CheckFormInstance(), nullptr);
    Form->SetActiveMap(other);
    Form->MiClose(nullptr);
    EXPECT_NE(CheckFormInstance(), nullptr);
    // Closing the active map must not affect a window that is bound to another one.
    EXPECT_EQ(CheckFormInstance()->Doc, Map);
    Form->SetActiveMap(Map);
    Form->MiClose(nullptr);
    EXPECT_EQ(CheckFormInstance(), nullptr);
    // The map is closed by now, so TearDown must not be handed the stale pointer.
    Map = nullptr;
}

TEST_F(MainCheckTest, AdoptionOfferedByAFindingRunsTheVertexAdoptionDialog) {
    // Drops the overlap rule, so the single issue expected below comes from the vertex rule.
    Map->Template->CheckRules.clear();
    TDocBuilder b{*Map};
    TLayerDef& building = b.Layer(3);
    TLayerDef& vertices = b.Layer(4);
    vertices.geometry = lgPoint;
    vertices.export_ = "eing";
    b.Layer(5).geometry = lgPoint;
    building.vertexLayer = 4;
    // Rings hold point ids, not coordinates. The three corners start on layer 5, while the
    // building's vertex layer is 4.
    TIdArray ring;
    for (TPt c : {TPt{650200, 230200}, TPt{650210, 230200}, TPt{650210, 230210}})
        ring.push_back(b.Point(c.X, c.Y, 5)->Id);
    auto house = std::make_unique<TPolyEnt>(okPolygon);
    house->Rings.push_back(ring);
    house->Layer = 3;
    Map->AddObject(std::move(house));
    auto r = std::make_unique<TCheckRule>();
    r->check = "vertexnopoint";
    r->layers = "3";
    r->layers2 = "4";
    Map->Template->CheckRules.push_back(std::move(r));
    Trigger("acCheck");
    TCheckForm* f = CheckFormInstance();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->Issues.size(), 1u);
    ASSERT_TRUE(f->btnAdopt->isEnabled());
    // Together with the layer check below, this shows that adoption moves the existing points to
    // layer 4 and adds no new ones.
    const size_t objects = Map->Objects.size();
    QueueModalAnswer(mrOK); // the adoption dialog's own button
    f->btnAdopt->click();
    // Zero means the queued answer was used, so the dialog really opened.
    EXPECT_EQ(PendingModalAnswers(), 0);
    EXPECT_EQ(Map->Objects.size(), objects);
    for (int32_t id : ring) EXPECT_EQ(Map->FindPointById(id)->Layer, 4);
    EXPECT_EQ(Map->UndoCaption(), "Részletponttá alakítás");
}

} // namespace
