// Division of a side, a whole line or the line between two points, driven through the main window.
#include "app/MainConstructFixture.h"

#include "construct/fDivide.h"
#include "ui/uRadioGroup.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

class MainDivideTest : public MainConstructTest {
protected:
    // The polyline or polygon through the given vertices, each a new point.
    TPolyEnt* AddRing(TObjKind kind, int32_t layer, const TPtArray& pts) {
        // The ring stores point ids, not coordinates, so every vertex is first added to the map as
        // a point. Polylines use Rings[0] in the same way as polygons.
        auto poly = std::make_unique<TPolyEnt>(kind);
        poly->Layer = layer;
        poly->Rings.emplace_back();
        for (TPt p : pts) poly->Rings[0].push_back(AddPoint(p.X, p.Y)->Id);
        return static_cast<TPolyEnt*>(Map->AddObject(std::move(poly)));
    }
    TIdArray IdsAt(const TPtArray& pts) const {
        TIdArray ids;
        for (TPt p : pts) {
            TMapPoint* pt = PointAt(p);
            EXPECT_NE(pt, nullptr) << p.X << ";" << p.Y;
            // A missing point gives 0, so the list keeps its length and the caller can index it
            // without reading past the end.
            ids.push_back(pt ? pt->Id : 0);
        }
        return ids;
    }
    static std::string Info(TDivideForm& f) { return f.lblInfo->text().toStdString(); }
};

TEST_F(MainDivideTest, TwoPointsByCountOrLengthAndJoinedInOneUndoStep) {
    TMapPoint* a = AddPoint(0, 0);
    a->No = "A";
    TMapPoint* b = AddPoint(10, 0);
    b->No = "B";
    const size_t before = Map->Objects.size();
    View({5, 0}, 10);
    // Queued before the tool is used, because the dialog opens within the second click and is
    // answered there.
    AnswerWith<TDivideForm>([this](TDivideForm& f) {
        EXPECT_EQ(f.lblObj->text().toStdString(), "Két pont között: A → B (10.000 m)");
        EXPECT_FALSE(f.rgScope->isEnabled());
        EXPECT_EQ(f.chkJoin->text().toStdString(), "Bekötés: vonallánc a pontokon át (Réteg 9)");
        // The count starts at 2: one point in the middle and two parts of 5 m.
        EXPECT_EQ(Info(f), "1 új pont;  hossz: 10.000 m,  részhossz: 5.000 m");
        struct Case {
            int mode;
            const char* text;
            std::string info;
            bool ok;
        };
        const std::string count = "A részek száma legalább 2 legyen.",
                          length = "Adjon meg pozitív részhosszt.";
        // By count, n parts need n - 1 points. By length, 3 m gives points at 3, 6 and 9 with 1 m
        // left over. 2.5 m divides the line exactly, but a fourth point would fall on B, so there
        // are three and the remainder is a full part. The input takes a decimal comma and a space
        // between thousands: "10 000" is longer than the line and gives no point.
        const std::vector<Case> cases = {
            {0, "4", "3 új pont;  hossz: 10.000 m,  részhossz: 2.500 m", true},
            {0, "1", count, false},
            {0, "0", count, false},
            {0, "négy", count, false},
            {1, "3", "3 új pont;  hossz: 10.000 m,  maradék a végén: 1.000 m", true},
            {1, "2,5", "3 új pont;  hossz: 10.000 m,  maradék a végén: 2.500 m", true},
            {1, "12", "0 új pont;  hossz: 10.000 m,  maradék a végén: 10.000 m", false},
            {1, "10 000", "0 új pont;  hossz: 10.000 m,  maradék a végén: 10.000 m", false},
            {1, "0", length, false},
            {1, "-3", length, false},
            {1, "hosszú", length, false},
        };
        for (const Case& c : cases) {
            f.rgMode->SetItemIndex(c.mode);
            (c.mode == 0 ? f.edCount : f.edLength)->setText(QString::fromUtf8(c.text));
            EXPECT_EQ(f.edCount->isEnabled(), c.mode == 0) << c.text;
            EXPECT_EQ(Info(f), c.info) << c.text;
            EXPECT_EQ(f.btnOK->isEnabled(), c.ok) << c.text;
        }
        // The last case left an invalid length behind, so a valid division is set again before OK.
        f.rgMode->SetItemIndex(0);
        f.edCount->setText("4");
        // The guides on the map follow the dialog while it is still open: 3 points, with a dashed
        // line that turns solid once joining is chosen.
        EXPECT_EQ(Form->FTools->GuidePoints.size(), 3u);
        EXPECT_TRUE(Form->FTools->GuideSegments.at(0).Dashed); // nothing joins the points yet
        f.chkJoin->setChecked(true);
        EXPECT_FALSE(Form->FTools->GuideSegments.at(0).Dashed);
        return int(mrOK);
    });
    Trigger("acDivide");
    ASSERT_EQ(Form->FTools->Tool, 13);
    ClickAt({0, 0});
    ClickAt({10, 0});
    // Shows that the dialog did open; otherwise its checks would have been skipped without notice.
    EXPECT_EQ(PendingModalAnswers(), 0);
    const TIdArray made = IdsAt({{2.5, 0}, {5, 0}, {7.5, 0}});
    EXPECT_EQ(Map->SelectedCount(), 3);
    EXPECT_EQ(PointAt({5, 0})->Layer, 8);
    const auto lines = All<TPolyEnt>();
    ASSERT_EQ(lines.size(), 1u);
    // The joining line uses the ids of A and B themselves and makes no second points at the ends.
    EXPECT_EQ(lines[0]->Rings[0], (TIdArray{a->Id, made[0], made[1], made[2], b->Id}));
    EXPECT_EQ(lines[0]->Layer, 9);
    EXPECT_EQ(Status(), "Felosztás: 3 új pont, bekötve.");
    EXPECT_EQ(Map->UndoCaption(), "Felosztás");
    // Points and joining line form one step, so the single undo below returns to the two starting
    // points.
    EXPECT_EQ(Map->UndoStack.size(), 1u);
    EXPECT_TRUE(Form->FTools->GuidePoints.empty());
    Trigger("acUndo");
    EXPECT_EQ(Map->Objects.size(), before);
}

TEST_F(MainDivideTest, PolygonVerticesMakeNoPointAndAReversedSideJoinsInRingOrder) {
    TPolyEnt* square = AddRing(okPolygon, 10, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    const TIdArray ring = square->Rings[0];
    View({5, 5}, 10);
    AnswerWith<TDivideForm>([](TDivideForm& f) {
        EXPECT_EQ(f.chkJoin->text().toStdString(), "Bekötés: töréspontként a poligonba");
        EXPECT_TRUE(f.rgScope->isEnabled());
        f.rgScope->SetItemIndex(1);
        f.edCount->setText("4");
        // The whole outline is 40 m, so four parts put the division points at 10, 20 and 30 m,
        // exactly on the other three corners. With no new point to make, OK stays disabled.
        EXPECT_EQ(Info(f), "0 új pont;  hossz: 40.000 m,  részhossz: 10.000 m\n3 osztópont meglévő "
                           "töréspontra esik (nem jön létre új pont).");
        EXPECT_FALSE(f.btnOK->isEnabled());
        // Back to the clicked side alone: 10 m in four parts gives three new points between its
        // corners.
        f.rgScope->SetItemIndex(0);
        EXPECT_TRUE(f.btnOK->isEnabled());
        f.chkJoin->setChecked(true);
        return int(mrOK);
    });
    Trigger("acDivide");
    ClickAt({8, 0.1}); // the far half of the first side: A is its second vertex
    const TIdArray made = IdsAt({{2.5, 0}, {5, 0}, {7.5, 0}});
    // Measured from (10, 0), the points come at x = 7.5, 5 and 2.5, yet they must enter the ring
    // as 2.5, 5, 7.5; in the order of measuring the outline would run back over itself.
    EXPECT_EQ(square->Rings[0], (TIdArray{ring[0], made[0], made[1], made[2], ring[1], ring[2], ring[3]}));
    EXPECT_EQ(Status(), "Felosztás: 3 új pont, bekötve.");
}

TEST_F(MainDivideTest, AReversedWholePolylineIsMeasuredFromItsLastVertex) {
    TPolyEnt* line = AddRing(okPolyline, 9, {{0, 0}, {10, 0}, {10, 7}});
    const TIdArray ring = line->Rings[0];
    const size_t before = Map->Objects.size();
    View({5, 3}, 10);
    // Used for both attempts, so they differ only in the active layer and the answer to the layer
    // question.
    const auto answer = [](TDivideForm& f) {
        f.rgScope->SetItemIndex(1);
        f.rgMode->SetItemIndex(1);
        f.edLength->setText("3");
        EXPECT_EQ(Info(f), "5 új pont;  hossz: 17.000 m,  maradék a végén: 2.000 m");
        f.chkJoin->setChecked(true);
        return int(mrOK);
    };
    // A cancelled layer question creates nothing.
    Map->ActiveLayer = 10;
    AnswerWith<TDivideForm>(answer);
    // The layer question comes after the divide dialog, so its answer is queued second.
    QueueModalAnswer([](QDialog& d) {
        EXPECT_EQ(d.windowTitle().toStdString(), "Új pontok rétege");
        return int(mrCancel);
    });
    Trigger("acDivide");
    ClickAt({8, 0.1});
    EXPECT_EQ(PendingModalAnswers(), 0);
    EXPECT_EQ(Map->Objects.size(), before);
    // Cancelling must not leave an empty undo step either.
    EXPECT_FALSE(Map->CanUndo());

    Map->ActiveLayer = 9;
    AnswerWith<TDivideForm>(answer);
    // The tool is still active after the cancelled attempt, so a click is enough.
    ClickAt({8, 0.1});
    // Measured from (10, 7), in steps of 3 m: the first 7 m run down to (10, 0), so 3 and 6 give y
    // = 4 and 1, while 9, 12 and 15 give x = 8, 5 and 2. The last 2 m are the remainder.
    const TIdArray made = IdsAt({{10, 4}, {10, 1}, {8, 0}, {5, 0}, {2, 0}});
    // The new vertices are split between the two sides and run against the order of measuring: 4,
    // 3, 2 on the first side, 1, 0 on the second.
    EXPECT_EQ(line->Rings[0],
              (TIdArray{ring[0], made[4], made[3], made[2], ring[1], made[1], made[0], ring[2]}));
    EXPECT_EQ(Status(), "Felosztás: 5 új pont, bekötve.");
}

} // namespace
