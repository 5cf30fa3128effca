// The line intersection through the main window: tool 15's picks as clicks on the map, the
// modeless window driven through its widgets, Enter and the right button on the map.
#include "app/MainConstructFixture.h"

#include "construct/fLineIx.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

class MainLineIxTest : public MainConstructTest {
protected:
    TPolyEnt* AddPolyline(const TPtArray& pts) {
        auto poly = std::make_unique<TPolyEnt>(okPolyline);
        poly->Layer = 9;
        poly->Rings.emplace_back();
        for (TPt p : pts) poly->Rings[0].push_back(AddPoint(p.X, p.Y)->Id);
        return static_cast<TPolyEnt*>(Map->AddObject(std::move(poly)));
    }
    TLineIxForm* Window() const { return qobject_cast<TLineIxForm*>(Form->FLineIxForm.data()); }
    std::string Info() const { return Window()->lblInfo->text().toStdString(); }
    void Enter() {
        int32_t key = 13;
        Form->MapKeyDown(nullptr, key, 0);
    }
    void RightClick() {
        Form->MapMouseDown(nullptr, 1, 0, 120, 90);
        Form->MapMouseUp(nullptr, 1, 0, 120, 90);
    }
};

TEST_F(MainLineIxTest, PicksMakeRowsAndEnterOrTheRightButtonCreatesThePoints) {
    TPolyEnt* first = AddPolyline({{0, 0}, {20, 0}});
    const TIdArray ends = first->Rings[0];
    TPolyEnt* v1 = AddPolyline({{5, -5}, {5, 5}});
    AddPolyline({{12, -5}, {12, 5}});
    View({10, 0}, 10);
    Trigger("acIntersectLines");
    ASSERT_EQ(Form->FTools->Tool, 15);
    ClickAt({16, 0});
    ASSERT_NE(Window(), nullptr);
    EXPECT_TRUE(Window()->isVisible());
    EXPECT_GE(Window()->width(), 520);
    EXPECT_EQ(Window()->lblHead->text().toStdString().rfind("1. egyenes: Vonallánc #", 0), 0u);
    EXPECT_EQ(Info(),
              "Kattintson a térképen a metsző szakaszokra / vonalláncokra (újra kattintva kivehető).");
    ClickAt({5, 3});
    EXPECT_EQ(Window()->Items.size(), 1u);
    EXPECT_TRUE(Window()->edNo->isEnabled());
    ClickAt({12, 3});
    EXPECT_EQ(Window()->Rows.size(), 2u);
    EXPECT_FALSE(Window()->edNo->isEnabled());
    ClickAt({12, 3}); // a second click takes the element out
    EXPECT_EQ(Window()->Items.size(), 1u);
    ClickAt({12, 3});
    EXPECT_EQ(Info(), "2 metsző elem, 2 metszéspont (2 új pont).");
    EXPECT_EQ(Window()->Grid->item(0, 3)->text().toStdString(), "szakaszon");
    Window()->chkConnect1->setChecked(true);
    Enter();
    TMapPoint* p5 = PointAt({5, 0});
    TMapPoint* p12 = PointAt({12, 0});
    ASSERT_NE(p5, nullptr);
    ASSERT_NE(p12, nullptr);
    EXPECT_EQ(first->Rings[0], (TIdArray{ends[0], p5->Id, p12->Id, ends[1]}));
    EXPECT_EQ(v1->Rings[0].size(), 2u); // only the first line was to be connected
    EXPECT_EQ(Map->UndoCaption(), "Egyenesek metszése");
    EXPECT_EQ(Map->SelectedCount(), 2);
    EXPECT_EQ(Status(), "Egyenesek metszése: 2 metszéspont (2 új pont). Az 1. egyenes megmaradt: további "
                        "metsző elemek kattintással, vége: Esc.");
    // The first line stays, the list is empty; the next crossing reuses the point made.
    ASSERT_NE(Window(), nullptr);
    EXPECT_TRUE(Window()->Items.empty());
    ClickAt({5, 3});
    EXPECT_EQ(Window()->Grid->item(0, 0)->text().toStdString(),
              (p5->No.empty() ? std::string("pont") : p5->No) + " (meglévő)");
    const size_t objects = Map->Objects.size();
    RightClick();
    EXPECT_EQ(Map->Objects.size(), objects);
    EXPECT_EQ(Status(), "Egyenesek metszése: 1 metszéspont (0 új pont). Az 1. egyenes megmaradt: további "
                        "metsző elemek kattintással, vége: Esc.");
    // Closing lets the tool wait for a new first line.
    Window()->btnClose->click();
    EXPECT_EQ(Window(), nullptr);
    EXPECT_FALSE(Form->FTools->RefBaselineSet);
    ClickAt({5, 3});
    ASSERT_NE(Window(), nullptr);
    EXPECT_TRUE(Window()->Items.empty());
    // The window goes when the tool changes, and when another map becomes active.
    Form->SelectTool(0);
    EXPECT_EQ(Window(), nullptr);
    Trigger("acIntersectLines");
    ClickAt({16, 0});
    ASSERT_NE(Window(), nullptr);
    Form->SetActiveMap(Map);
    EXPECT_EQ(Window(), nullptr);
}

TEST_F(MainLineIxTest, ParallelsExtensionsAndATypedNumber) {
    AddPolyline({{0, 0}, {20, 0}});
    AddPolyline({{0, 5}, {20, 5}});
    AddPolyline({{30, 8}, {32, 12}});
    AddPolyline({{-5, -10}, {-5, -3}});
    View({10, 0}, 4);
    Trigger("acIntersectLines");
    ClickAt({16, 0});
    ClickAt({10, 5});
    EXPECT_TRUE(Window()->Rows.empty());
    EXPECT_FALSE(Window()->btnOK->isEnabled());
    EXPECT_EQ(Info(),
              "1 metsző elem, 0 metszéspont (0 új pont). 1 egyenes párhuzamos az 1. egyenessel (nincs "
              "metszéspont).");
    Enter();
    EXPECT_EQ(Status(), "Egyenesek metszése: nincs metszéspont; kattintson a metsző szakaszokra / "
                        "vonalláncokra, vége: Esc.");
    ClickAt({10, 5});
    // Far beyond both segments the crossing is still a row in segment mode.
    ClickAt({31, 10});
    ASSERT_EQ(Window()->Rows.size(), 1u);
    EXPECT_EQ(Window()->Grid->item(0, 3)->text().toStdString(), "végponton / meghosszabbításon");
    EXPECT_EQ(Window()->Grid->item(0, 5)->text().toStdString(), "végponton / meghosszabbításon");
    ClickAt({31, 10});
    // In whole mode an open polyline is extended in the second pass, drawn thin.
    Window()->rbWhole->setChecked(true);
    ClickAt({-5, -5});
    ASSERT_EQ(Window()->Rows.size(), 1u);
    const auto& guides = Form->FTools->GuideSegments;
    EXPECT_TRUE(std::any_of(guides.begin(), guides.end(), [](const TGuideSegment& g) {
        return g.Thin && std::hypot(g.A.X + 5, g.A.Y + 3) < 1e-9 && std::hypot(g.B.X + 5, g.B.Y) < 1e-9;
    }));
    Window()->edNo->setText("M1");
    EXPECT_EQ(Form->FTools->GuideLabels.at(0), "M1");
    Window()->btnOK->click();
    TMapPoint* made = PointAt({-5, 0});
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->No, "M1");
    Window()->btnClose->click();
}

} // namespace
