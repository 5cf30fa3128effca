// The parallel command of tool 17 through the main window: the base picked on the map control, the
// window answered with its own buttons, the through point picked on the map and back.
#include "app/MainMapPickFixture.h"

#include "construct/fParallel.h"
#include "platform/uAppSettings.h"
#include "platform/uDialogChoices.h"
#include "ui/uRadioGroup.h"

#include <fmt/printf.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Answers to the window are queued before the key that opens it. The window is modal, so it is
// answered while the Key(13) call is still running, and the checks after that call see the
// finished result.
class MainParallelTest : public MainMapPickTest {
protected:
    void SetUp() override {
        MainMapPickTest::SetUp();
        // DialogChoices is shared state that outlives a test, and an accepted window sets what the
        // next one starts with. Without this reset a points-only choice could carry into a test
        // that expects lines.
        DialogChoices().ParallelPointsOnly = false;
        DialogChoices().ParallelPointLayer = -1;
        // New vertices go to the vertex layer of the layer their line is on; the typed-distance
        // test expects them on layer 8.
        Map->Template->LayerByNo(9)->vertexLayer = 8;
        Map->Template->LayerByNo(10)->vertexLayer = 8;
    }
    // The base (0; 0) -> (10; 0) picked on its segment nearer to (0; 0), then Enter for the window.
    TPolyEnt* PickBaseLine() {
        TPolyEnt* line = AddPoly(okPolyline, {{0, 0}, {10, 0}}, 9);
        View({5, 0});
        Trigger("acParallel");
        EXPECT_EQ(Form->FTools->Tool, 17);
        // The pick at x = 3 makes the base run from (0; 0) to (10; 0), so a plus distance (left)
        // moves a parallel towards +Y and a minus distance towards -Y.
        ClickAt({3, 0});
        Key(13);
        return line;
    }
    static std::string Info(TParallelForm& f) { return f.lblInfo->text().toStdString(); }
    // The new polylines' end points, by their first vertex.
    std::vector<std::pair<TPt, TPt>> NewLines(size_t before) const {
        std::vector<std::pair<TPt, TPt>> r;
        for (TPolyEnt* p : NewPolys(before)) {
            const TPtArray c = Map->RingCoords(p, 0);
            r.emplace_back(c.front(), c.back());
        }
        return r;
    }
};

TEST_F(MainParallelTest, TypedDistancesMakeLinesOfTheBaseLengthOnTheirSide) {
    // The offsets stand in the order the lines are made. With both sides ticked the sign of the
    // typed distance no longer matters: -2 with a count of 3 gives three pairs, each starting on
    // the plus side: 2, -2, 4, -4, 6, -6.
    struct Case {
        const char* dist;
        bool both;
        int count;
        std::vector<double> offsets;
        const char* tail;
    } const cases[] = {
        {"2", false, 1, {2}, ""},
        {"-2", false, 1, {-2}, ""},
        {"-2", true, 3, {2, -2, 4, -4, 6, -6}, " (mindkét oldalra);  3 darab, %s m-ig"},
    };
    for (const Case& c : cases) {
        // Emptying the object list by hand leaves the id index pointing at objects that are gone,
        // so it is rebuilt at once. The undo stack is emptied too, because every case expects
        // exactly one step on it.
        Map->Objects.clear();
        Map->RebuildIdIndex();
        Map->UndoStack.clear();
        AnswerWith<TParallelForm>([&](TParallelForm& f) {
            EXPECT_EQ(f.lblBase->text().toStdString().rfind("Vonallánc #", 0), 0u);
            // A line of two points has no whole-object parallel.
            EXPECT_FALSE(f.rgScope->isEnabled());
            EXPECT_FALSE(f.btnOK->isEnabled());
            EXPECT_EQ(Info(f), "Adja meg a távolságot (m, + bal, − jobb).");
            f.edDist->setText(c.dist);
            f.chkBoth->setChecked(c.both);
            f.seCount->setValue(c.count);
            EXPECT_TRUE(f.btnOK->isEnabled()) << c.dist;
            // Each line brings two new points, so the third case reads 6 objects and 12 points.
            // Its tail takes the last offset, -6; the other tails are empty and leave that
            // argument unused.
            const std::string expected =
                fmt::sprintf("%d új objektum, %d új pont;  távolság: %s m%s", int(c.offsets.size()),
                             int(2 * c.offsets.size()), FormatDecimal(c.offsets.front()),
                             fmt::sprintf(c.tail, FormatDecimal(c.offsets.back())));
            EXPECT_EQ(Info(f), expected);
            // The preview shows both ends of every planned line, hence two guide points per
            // offset: 12 in the third case.
            EXPECT_EQ(Form->FTools->GuidePoints.size(), 2 * c.offsets.size());
            return int(mrOK);
        });
        // PickBaseLine adds the base after this count is taken. Without the + 1 the base itself
        // would be listed among the new lines.
        const size_t before = All<TPolyEnt>().size() + 1; // the base comes first
        PickBaseLine();
        const auto lines = NewLines(before);
        ASSERT_EQ(lines.size(), c.offsets.size()) << c.dist;
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_NEAR(lines[i].first.X, 0, 1e-9);
            EXPECT_NEAR(lines[i].first.Y, c.offsets[i], 1e-9);
            EXPECT_NEAR(lines[i].second.X, 10, 1e-9);
            EXPECT_NEAR(lines[i].second.Y, c.offsets[i], 1e-9);
        }
        EXPECT_EQ(Map->UndoCaption(), "Párhuzamos");
        EXPECT_EQ(Map->UndoStack.size(), 1u);
        EXPECT_EQ(Status(), fmt::sprintf("Párhuzamos: %d új objektum.", int(c.offsets.size())));
        for (TPolyEnt* p : NewPolys(before)) {
            EXPECT_EQ(p->Layer, 9);
            EXPECT_TRUE(p->Selected);
            EXPECT_EQ(Map->FindPointById(p->Rings[0][0])->Layer, 8);
        }
        // The preview marks must be gone once the window has closed, although the lines were
        // accepted.
        EXPECT_TRUE(Form->FTools->GuidePoints.empty());
    }
}

TEST_F(MainParallelTest, HeightsFollowTheBasePointsPlusTheStepPerCopy) {
    for (const auto& c : {std::pair{"0", 1}, {"0,5", 3}}) {
        const char* step = c.first;
        const int count = c.second;
        Map->Objects.clear();
        Map->RebuildIdIndex();
        AnswerWith<TParallelForm>([&](TParallelForm& f) {
            f.edDist->setText("1");
            f.edZ->setText(step);
            f.seCount->setValue(count);
            return int(mrOK);
        });
        // Counted before the base is added, so the base is skipped below with before + 1.
        const size_t before = All<TPolyEnt>().size();
        TPolyEnt* base = AddPoly(okPolyline, {{0, 0}, {10, 0}}, 9);
        TMapPoint* a = Map->FindPointById(base->Rings[0][0]);
        TMapPoint* b = Map->FindPointById(base->Rings[0][1]);
        // The heights must be on the base points before the window opens. PickBaseLine would add
        // its line and go straight on to the window, so the steps are written out here.
        a->Z = 100;
        b->Z = 102;
        a->HasZ = b->HasZ = true;
        View({5, 0});
        Trigger("acParallel");
        ClickAt({3, 0});
        Key(13);
        std::vector<TPolyEnt*> made = NewPolys(before + 1);
        ASSERT_EQ(made.size(), size_t(count));
        for (int i = 0; i < count; ++i) {
            // The step adds up from copy to copy. With 0,5 and three copies the rises are 0.5, 1
            // and 1.5, so the last line has the heights 101.5 and 103.5; with 0 all copies keep
            // 100 and 102.
            const double rise = std::strcmp(step, "0") == 0 ? 0 : 0.5 * (i + 1);
            const TMapPoint* p = Map->FindPointById(made[size_t(i)]->Rings[0][0]);
            const TMapPoint* q = Map->FindPointById(made[size_t(i)]->Rings[0][1]);
            ASSERT_TRUE(p->HasZ && q->HasZ);
            EXPECT_NEAR(p->Z, 100 + rise, 1e-9);
            EXPECT_NEAR(q->Z, 102 + rise, 1e-9);
        }
    }
    // Unreadable steps keep OK disabled.
    AnswerWith<TParallelForm>([&](TParallelForm& f) {
        f.edDist->setText("1");
        f.edZ->setText("x");
        EXPECT_EQ(Info(f).rfind("Hibás magassági eltolás.", 0), 0u);
        EXPECT_FALSE(f.btnOK->isEnabled());
        return int(mrCancel);
    });
    // The base of the last loop pass is still on the map and in view, so it is picked again
    // without adding another.
    Trigger("acParallel");
    ClickAt({3, 0});
    Key(13);
}

TEST_F(MainParallelTest, ThroughPointIsPickedOnTheMapAndTheWindowComesBack) {
    TMapPoint* through = AddPoint(5, 3);
    through->No = "T1";
    // The point lies on the straight line of the base but 10 m beyond its end, so the refusal
    // below shows that the whole line counts and not just the segment.
    AddPoint(20, 0)->No = "ON";
    // Leave for the pick with a typed distance and a count that must come back.
    AnswerWith<TParallelForm>([](TParallelForm& f) {
        f.edDist->setText("7");
        f.seCount->setValue(2);
        f.btnPickPoint->click();
        return int(mrCancel);
    });
    PickBaseLine();
    // Although the answer ended with mrCancel, the command is still alive: the pick button left it
    // waiting in phase 3 for a point on the map.
    EXPECT_EQ(Form->FTools->BaselinePhase, 3);
    // Esc returns unchanged.
    AnswerWith<TParallelForm>([](TParallelForm& f) {
        EXPECT_TRUE(f.rbDist->isChecked());
        EXPECT_EQ(f.edDist->text().toStdString(), "7");
        EXPECT_EQ(f.seCount->value(), 2);
        f.btnPickPoint->click();
        return int(mrCancel);
    });
    Key(27);
    // No answer left over means that Esc really opened the window again and that its checks ran.
    EXPECT_EQ(PendingModalAnswers(), 0);
    EXPECT_EQ(Form->FTools->Tool, 17);
    // A point on the base line is refused; another pick gives the through point.
    AnswerWith<TParallelForm>([](TParallelForm& f) {
        // A picked point switches the window from distance to point even when that point is
        // refused. The typed 7 stays in its field.
        EXPECT_TRUE(f.rbPoint->isChecked());
        EXPECT_EQ(f.lblPoint->text().toStdString(), "ON");
        EXPECT_EQ(f.edDist->text().toStdString(), "7");
        EXPECT_EQ(Info(f).rfind("A pont az alapvonal egyenesén van.", 0), 0u);
        EXPECT_FALSE(f.btnOK->isEnabled());
        f.btnPickPoint->click();
        return int(mrCancel);
    });
    View({10, 0});
    ClickAt({20, 0});
    AnswerWith<TParallelForm>([](TParallelForm& f) {
        EXPECT_TRUE(f.rbPoint->isChecked());
        EXPECT_EQ(f.lblPoint->text().toStdString(), "T1");
        // The count of 2 came back with the window. Left at that, it would make a second line and
        // break the count of two polylines below.
        f.seCount->setValue(1);
        EXPECT_TRUE(f.btnOK->isEnabled());
        return int(mrOK);
    });
    ClickAt({5, 3});
    const auto lines = All<TPolyEnt>();
    ASSERT_EQ(lines.size(), 2u);
    const TPtArray made = Map->RingCoords(lines[1], 0);
    ASSERT_EQ(made.size(), 2u);
    EXPECT_NEAR(made[0].Y, 3, 1e-9);
    EXPECT_NEAR(made[1].Y, 3, 1e-9);
    // The trips to the map, the Esc and the refused point leave no undo steps of their own.
    EXPECT_EQ(Map->UndoStack.size(), 1u);
}

TEST_F(MainParallelTest, WholePolygonParallelsGoInwardOrVanish) {
    // Counter-clockwise, so that plus (left of the picked direction) is inward.
    AddPoly(okPolygon, {{0, 0}, {10, 0}, {10, 4}, {0, 4}}, 10);
    Map->ActiveLayer = 10;
    AnswerWith<TParallelForm>([](TParallelForm& f) {
        EXPECT_TRUE(f.rgScope->isEnabled());
        f.rgScope->SetItemIndex(1);
        f.edDist->setText("3");
        // The polygon is 4 m wide. Moving both long sides inward by 3 m would need 6 m, so nothing
        // remains. At 1,5 m the sides 10 and 4 shrink by 3 each, which leaves 7 by 1 m and an area
        // of 7.
        EXPECT_EQ(Info(f), "Ilyen távolságra nincs párhuzamos (a poligon ennél keskenyebb);  távolság: " +
                               FormatDecimal(3) + " m");
        EXPECT_FALSE(f.btnOK->isEnabled());
        f.edDist->setText("1,5");
        EXPECT_TRUE(f.btnOK->isEnabled());
        return int(mrOK);
    });
    View({5, 2});
    Trigger("acParallel");
    ClickAt({3, 0});
    Key(13);
    const auto made = NewPolys(1);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->GetKind(), okPolygon);
    EXPECT_EQ(made[0]->Layer, 10);
    const TPtArray ring = Map->RingCoords(made[0], 0);
    // The absolute value keeps the check independent of the direction in which the new ring runs.
    EXPECT_NEAR(std::fabs(PolygonArea(ring)), 7, 1e-9);
    const TBBox box = BoxOfPoints(ring);
    EXPECT_NEAR(box.MaxX - box.MinX, 7, 1e-9);
    EXPECT_NEAR(box.MaxY - box.MinY, 1, 1e-9);
}

TEST_F(MainParallelTest, PointsOnlyReusesExistingPointsAndIsRememberedWithItsLayer) {
    // This point is 0.05 mm away from the computed end (10; 2), near enough to be taken instead of
    // a new one. That leaves one new point to make, at (0; 2).
    TMapPoint* existing = AddPoint(10, 2.00005);
    AnswerWith<TParallelForm>([](TParallelForm& f) {
        f.edDist->setText("2");
        f.chkPointsOnly->setChecked(true);
        EXPECT_EQ(f.btnOK->text().toStdString(), "Pontok létrehozása");
        EXPECT_EQ(Info(f), "1 új pont;  távolság: " + FormatDecimal(2) + " m");
        // The layer number is the data of the list item, not its position, so the index has to be
        // looked up.
        f.cbPointLayer->setCurrentIndex(f.cbPointLayer->findData(7));
        return int(mrOK);
    });
    PickBaseLine();
    EXPECT_EQ(Status(), "Párhuzamos: 1 új pont.");
    EXPECT_EQ(Map->UndoCaption(), "Párhuzamos pontok");
    EXPECT_EQ(All<TPolyEnt>().size(), 1u);
    const auto points = All<TMapPoint>();
    // The four are the two ends of the base, the existing point and the new one.
    ASSERT_EQ(points.size(), 4u);
    EXPECT_EQ(points.back()->Layer, 7);
    EXPECT_TRUE(points.back()->Selected);
    // Reusing a point does not select it; the selection marks what the command made.
    EXPECT_FALSE(existing->Selected);

    // The next window starts with "Csak pontok" on that layer; lines reuse the existing point too.
    AnswerWith<TParallelForm>([](TParallelForm& f) {
        EXPECT_TRUE(f.chkPointsOnly->isChecked());
        EXPECT_EQ(f.PointLayer(), 7);
        f.chkPointsOnly->setChecked(false);
        f.edDist->setText("2");
        return int(mrOK);
    });
    // The command is not triggered again: the tool stays active after an accepted window, so the
    // next click already picks a base.
    ClickAt({3, 0});
    Key(13);
    const auto lines = All<TPolyEnt>();
    ASSERT_EQ(lines.size(), 2u);
    // Rings hold point ids. Both ends of the new line are points that were already there, the
    // second one 0.05 mm off the computed place.
    EXPECT_EQ(lines[1]->Rings[0][1], existing->Id);
    EXPECT_EQ(lines[1]->Rings[0][0], points.back()->Id);
}

TEST_F(MainParallelTest, ABaseBetweenTwoPointsAndCancel) {
    AddPoint(0, 0)->No = "A";
    AddPoint(0, 10)->No = "B";
    View({0, 5});
    AnswerWith<TParallelForm>([](TParallelForm& f) {
        EXPECT_EQ(f.lblBase->text().toStdString(), "Két pont között: A → B (" + FormatDecimal(10) + " m)");
        EXPECT_FALSE(f.rgScope->isEnabled());
        f.edDist->setText("1");
        return int(mrCancel);
    });
    Trigger("acParallel");
    // No polyline joins A and B, so two clicks on points define the base. It has no object to go
    // round, which is why the scope choice is disabled.
    ClickAt({0, 0});
    ClickAt({0, 10});
    Key(13);
    EXPECT_TRUE(All<TPolyEnt>().empty());
    EXPECT_FALSE(Map->CanUndo());
    // Cancelling must clear the preview as well as leave the map and the undo stack untouched.
    EXPECT_TRUE(Form->FTools->GuideSegments.empty());
}

} // namespace
