/*
 * Clicks through the circle tools 41 and 42, the arc tools 43 and 44 and the rectangle tools 61
 * and 62, and checks the objects, points, prompts and undo steps they leave. Clicks gather as
 * pending points outside the map; the closing click or radius answer creates the figure with its
 * points as one undo step. A refused input keeps the earlier pending points and explains itself in
 * ToolMessage. Questions for a radius are answered by Host.PositiveAnswer, which must be set
 * before the click or key that asks.
 */
#include "edit/EditFixture.h"
#include "model/uUcs.h"
#include "support/TestQtApp.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
// Two pixels per map unit, so the snap distance is 3.5 map units and half units are whole pixels.
// Layer 1 takes everything, 2 lines, 3 polygons.
class EditFigures : public EditFixture {
protected:
    EditFigures() {
        View.Zoom = 2;
        AddLayer(Doc, 1).name = "mind";
        // Each reference is finished with before the next AddLayer call, so it does not matter
        // whether adding a layer moves the earlier ones in memory.
        TLayerDef& lines = AddLayer(Doc, 2);
        lines.name = "utak";
        lines.geometry = lgLine;
        TLayerDef& areas = AddLayer(Doc, 3);
        areas.name = "épületek";
        areas.geometry = lgPolygon;
        Doc.ActiveLayer = 1;
    }
    void Clicks(std::initializer_list<TPt> ps) {
        for (TPt p : ps) ClickAt(p);
    }
    void Key(int32_t key) { Tools.KeyDown(key, 0); }
    // Returns pointers that the map still owns, in the order of its objects. They have to be
    // fetched again after a figure is added or undone.
    template <class T> std::vector<T*> All() const {
        std::vector<T*> r;
        for (const auto& o : Doc.Objects)
            if (auto* t = dynamic_cast<T*>(o.get())) r.push_back(t);
        return r;
    }
    size_t PointCount() const { return All<TMapPoint>().size(); }
    std::string LastPrompt() const {
        const auto p = Host.Prompts();
        return p.empty() ? std::string() : p.back();
    }
    TPt PointAt(int32_t id) const {
        const TMapPoint* p = Doc.FindPointById(id);
        // NaN is equal to nothing, so a missing id cannot pass for a real position.
        return p ? TPt{p->X, p->Y} : TPt{NAN, NAN};
    }
    // Centre, radius and signed sweep in degrees of the only arc.
    void ArcOf(TPt& centre, double& r, double& sweepDeg) const {
        const auto arcs = All<TArcEnt>();
        // ASSERT macros return from the function they stand in, which must be void; that is why
        // the results go out through references. The caller runs on after a failure here, with its
        // variables as they were.
        ASSERT_EQ(arcs.size(), 1u);
        double start = 0, sweep = 0;
        ASSERT_TRUE(Doc.ArcGeometry(arcs[0], centre, r, start, sweep));
        sweepDeg = sweep * 180 / std::numbers::pi;
    }
    // The middle of the only arc.
    TPt ArcMiddle() const {
        // Takes the first arc without a check, so an arc must exist; the tests call ArcOf before
        // it. Half the signed sweep from the start angle gives the middle whichever way the arc
        // runs.
        TPt c;
        double r = 0, start = 0, sweep = 0;
        Doc.ArcGeometry(All<TArcEnt>()[0], c, r, start, sweep);
        const double a = start + sweep / 2;
        return {c.X + r * std::cos(a), c.Y + r * std::sin(a)};
    }
};

TEST_F(EditFigures, CirclesAndArcsGoOnlyOnLayersOfAnyGeometry) {
    for (int32_t tool : {41, 42, 43, 44}) {
        for (int32_t layer : {1, 2, 3}) {
            // Shows tool and layer as one number: 412 is tool 41 on layer 2.
            SCOPED_TRACE(tool * 10 + layer);
            Doc.ActiveLayer = layer;
            Tools.SetTool(tool);
            Host.Clear();
            ClickAt({10, 10});
            // On an unsuitable layer the first click is already refused, so nobody places points
            // for a figure that could not be stored.
            EXPECT_EQ(Tools.PendingPointCount(), layer == 1 ? 1 : 0);
            if (layer == 2) {
                EXPECT_EQ(LastPrompt(), "Az aktív réteg (\"utak\", line) nem alkalmas ív / kör rögzítésére – "
                                        "válasszon megfelelő réteget a rétegpanelen.");
            }
        }
    }
    // The accepted clicks have created nothing either: a pending point enters the map together
    // with its finished figure.
    EXPECT_TRUE(Doc.Objects.empty());
}

TEST_F(EditFigures, ACircleOnAPointByASecondClickOrByTheRadiusQuestion) {
    TMapPoint* centre = AddPoint(Doc, {0, 0}, 1);
    Tools.SetTool(41);
    Clicks({{0.5, 0}, {12.5, 0}}); // the first snaps onto the point
    auto circles = All<TArcEnt>();
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_TRUE(circles[0]->IsCircle());
    EXPECT_EQ(circles[0]->Pts, TIdArray{centre->Id});
    // Measured from the snapped centre (0, 0) to 12.5. Without the snap the centre would be at 0.5
    // and the radius 12.
    EXPECT_EQ(circles[0]->Radius, 12.5);
    // The click that gave the radius leaves no point on the circle; the centre is the only one
    // stored.
    EXPECT_EQ(PointCount(), 1u);
    EXPECT_EQ(Tools.LastRadius, 12.5);
    EXPECT_EQ(LastPrompt(), "Kör kész: R = 12.500 m. Következő kör: kattintson a középpontra.");
    EXPECT_EQ(Doc.UndoCaption(), "Kör");
    EXPECT_EQ(Doc.UndoStack.size(), 1u);

    // Enter after the centre asks, proposing the last radius.
    ClickAt({40, 40});
    // Zero is refused but the centre stays pending, so a second Enter can ask again without a new
    // click.
    Host.PositiveAnswer = 0;
    Key(13);
    EXPECT_EQ(LastPrompt(), "A sugárnak pozitívnak kell lennie.");
    EXPECT_EQ(Host.Last("OnAskPositive")->Text, "Kör sugara|Sugár (m):");
    EXPECT_EQ(Host.Last("OnAskPositive")->Numbers, std::vector<double>{12.5});
    Host.PositiveAnswer = 3;
    Key(13);
    circles = All<TArcEnt>();
    ASSERT_EQ(circles.size(), 2u);
    EXPECT_EQ(circles[1]->Radius, 3);
    ExpectPt(PointAt(circles[1]->Pts[0]), {40, 40});
    EXPECT_EQ(Doc.UndoStack.size(), 2u);
    // One undo takes the circle and its new centre point.
    Doc.Undo();
    EXPECT_EQ(All<TArcEnt>().size(), 1u);
    EXPECT_EQ(PointCount(), 1u);
}

TEST_F(EditFigures, AThreePointCircleRefusesALineAndKeepsTheFirstTwo) {
    // Lies where the centre of the later circle falls. It is 5 units from the nearest clicks,
    // beyond the snap distance of 3.5, so no click lands on it by accident.
    TMapPoint* existing = AddPoint(Doc, {5, 0}, 1);
    Tools.SetTool(42);
    Clicks({{0, 0}, {10, 0}, {20, 0}});
    EXPECT_TRUE(All<TArcEnt>().empty());
    EXPECT_FALSE(Doc.CanUndo());
    EXPECT_EQ(Tools.PendingPointCount(), 2);
    EXPECT_EQ(LastPrompt(),
              "A három pont egy egyenesre esik (vagy egybeesik) – adja meg újra a harmadik pontot. "
              "Kör (3 pont): adja meg a harmadik pontot; Backspace: az utolsó pont elhagyása, Esc: "
              "mégse.");
    // Replaces just the third point. The circle through (0, 0), (10, 0) and (5, 5) has its centre
    // at (5, 0) and radius 5.
    ClickAt({5, 5});
    const auto circles = All<TArcEnt>();
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_NEAR(circles[0]->Radius, 5, 1e-9);
    // The computed centre takes the point lying there; the points on the circle never become points.
    EXPECT_EQ(circles[0]->Pts, TIdArray{existing->Id});
    EXPECT_EQ(PointCount(), 1u);
    EXPECT_TRUE(Tools.ToolMessage.empty());
}

TEST_F(EditFigures, AnArcByRadiusTakesTheSideAndSizeFromTheLastClick) {
    Tools.SetTool(43);
    Host.PositiveAnswer = 4;
    // The second click completes the chord and asks for the radius at once. The chord is 10 long,
    // so 4 is less than its half and no arc of that radius can reach both ends.
    Clicks({{0, 0}, {10, 0}});
    EXPECT_EQ(Host.Last("OnAskPositive")->Text, "Ív sugara|Sugár (m), legalább a húr fele (5.000 m):");
    EXPECT_EQ(Host.Last("OnAskPositive")->Numbers, std::vector<double>{10}); // no last radius: the chord
    EXPECT_EQ(Tools.ToolMessage,
              "A sugár (4.000 m) kisebb a húr felénél (5.000 m) – Enter: új sugár, Backspace: új végpont.");
    EXPECT_EQ(Tools.PendingPointCount(), 2);
    EXPECT_FALSE(Tools.ArcRadiusSet);

    // Exactly half the chord is still allowed and gives a half circle, with a length of 5 times
    // pi, or 15.708.
    Host.PositiveAnswer = 5;
    Key(13);
    EXPECT_TRUE(Tools.ArcRadiusSet);
    ClickAt({5, -3});
    TPt c;
    double r = 0, sweep = 0;
    ArcOf(c, r, sweep);
    EXPECT_NEAR(r, 5, 1e-9);
    EXPECT_NEAR(std::fabs(sweep), 180, 1e-6);
    // The middle of the half circle lies at (5, -5), although the click was only 3 units below the
    // chord: the click chooses the side, not the height.
    EXPECT_LT(ArcMiddle().Y, -4.9); // the half circle bulges to the clicked side
    EXPECT_EQ(Tools.LastRadius, 5);
    EXPECT_EQ(PointCount(), 2u);
    EXPECT_EQ(Doc.UndoCaption(), "Ív");
    EXPECT_EQ(LastPrompt(),
              "Ív kész: R = 5.000 m, ívhossz: 15.708 m. Következő ív: kattintson a kezdőpontra.");

    // Radius 10: a side click nearer to the chord than the radius gives the smaller arc, a farther one
    // the larger.
    const struct {
        TPt Side;
        // Chord and radius are both 10, so the centre and the two ends form an equilateral
        // triangle: 60 degrees for the smaller arc and 360 - 60 = 300 for the larger.
        double Sweep;
    } sides[] = {{{5, 4}, 60}, {{5, 15}, 300}};
    for (const auto& s : sides) {
        // ArcOf insists on exactly one arc, so the one from the round before has to go first.
        Reset();
        Host.PositiveAnswer = 10;
        Clicks({{0, 0}, {10, 0}, s.Side});
        ArcOf(c, r, sweep);
        EXPECT_NEAR(r, 10, 1e-9);
        EXPECT_NEAR(std::fabs(sweep), s.Sweep, 1e-6);
        EXPECT_GT(ArcMiddle().Y, 0);
    }

    // A declined question drops the end point.
    Reset();
    // An empty optional stands for a declined question, unlike 0, which is an answer that gets
    // refused.
    Host.PositiveAnswer.reset();
    Clicks({{0, 0}, {10, 0}});
    EXPECT_EQ(Tools.PendingPointCount(), 1);
    EXPECT_EQ(LastPrompt(), "Ív: adja meg újra a végpontot (Esc: mégse).");
}

TEST_F(EditFigures, AThreePointArcRefusesAHelperOnTheChordsLine) {
    Tools.SetTool(44);
    // This tool takes the start, the end and then the helper point. The helper may not lie on the
    // line of the chord even outside it, as here at X = 20.
    Clicks({{0, 0}, {10, 0}, {20, 0}});
    EXPECT_TRUE(All<TArcEnt>().empty());
    EXPECT_EQ(Tools.PendingPointCount(), 2);
    EXPECT_EQ(Tools.ToolMessage,
              "A segédpont a kezdő- és a végpont egyenesére esik (vagy egybeesik velük) – adja meg újra.");
    ClickAt({5, 5});
    TPt c;
    double r = 0, sweep = 0;
    ArcOf(c, r, sweep);
    EXPECT_NEAR(r, 5, 1e-9);
    // The helper is equally far from both ends, so here it is also the middle of the arc. In
    // general the arc merely passes through it.
    ExpectPt(ArcMiddle(), {5, 5}, 1e-9);
    EXPECT_TRUE(Tools.ToolMessage.empty());
}

// Three points of one line at grid coordinates, snapped to, are on one line only within their
// rounding; neither the circle nor the arc may take them for a circle far off the map.
TEST_F(EditFigures, ThreeSnappedPointsOfOneLineAtGridCoordinatesMakeNoArc) {
    // Both steps from a to m and from m to b are (0.71, 0.39), so the points are on one line as
    // written. Doubles near 650000 are about 1e-10 apart, which leaves a tiny deviation after
    // rounding; a test for exactly zero could miss the line and compute a huge radius.
    const TPt a{650003.71, 250004.13}, m{650004.42, 250004.52}, b{650005.13, 250004.91};
    const struct {
        int32_t Tool;
        TPt Second, Third;
        std::string Refusal;
    } cases[] = {
        {42, m, b, "A három pont egy egyenesre esik (vagy egybeesik) – adja meg újra a harmadik pontot."},
        {44, b, m,
         "A segédpont a kezdő- és a végpont egyenesére esik (vagy egybeesik velük) – adja meg újra."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Tool);
        Reset();
        View.Center = m;
        // The points are about 0.8 units apart, or 81 pixels at this zoom, so each click can snap
        // to its own point only.
        View.Zoom = 100;
        // With real points in place the clicks take their exact coordinates and not those of the
        // nearest pixel.
        for (TPt p : {a, m, b}) AddPoint(Doc, p, 1);
        Tools.SetTool(c.Tool);
        Clicks({a, c.Second, c.Third});
        EXPECT_TRUE(All<TArcEnt>().empty());
        EXPECT_EQ(Tools.PendingPointCount(), 2);
        EXPECT_EQ(Tools.ToolMessage, c.Refusal);
        Tools.CancelOperation();
    }
}

TEST_F(EditFigures, BackspaceAndEscForgetPointsAndTheGivenRadius) {
    Tools.SetTool(43);
    Host.PositiveAnswer = 8;
    Clicks({{0, 0}, {10, 0}});
    EXPECT_TRUE(Tools.ArcRadiusSet);
    // Backspace removes the end point, and the radius goes with it, since it was checked against
    // the chord that no longer exists.
    Key(8);
    EXPECT_EQ(Tools.PendingPointCount(), 1);
    EXPECT_FALSE(Tools.ArcRadiusSet);
    EXPECT_EQ(LastPrompt().rfind("Ív: adja meg a végpontot", 0), 0u);
    Tools.SetTool(42);
    Clicks({{0, 0}, {10, 0}, {20, 0}});
    EXPECT_FALSE(Tools.ToolMessage.empty());
    Tools.CancelOperation();
    EXPECT_EQ(Tools.PendingPointCount(), 0);
    EXPECT_TRUE(Tools.ToolMessage.empty());
}

TEST_F(EditFigures, RectanglesFollowTheLocalFrameAndRefuseAZeroSide) {
    Tools.SetTool(61);
    Clicks({{0, 0}, {20, 0}}); // a diagonal along the easting axis has no height
    EXPECT_TRUE(Doc.Objects.empty());
    EXPECT_FALSE(Doc.CanUndo());
    EXPECT_EQ(Tools.PendingPointCount(), 1);
    EXPECT_EQ(Tools.ToolMessage, "A téglalap valamelyik oldala 0 – adja meg újra az átló végpontját.");
    EXPECT_EQ(LastPrompt(), Tools.ToolMessage +
                                " Téglalap: kattintson az átló másik végpontjára; Backspace: az "
                                "utolsó pont elhagyása, Esc: mégse.");

    // From here the sides follow axes turned by 30 degrees, so the same kind of diagonal gives a
    // tilted rectangle.
    Doc.Ucs->Activate({0, 0}, 30, "helyi");
    Tools.SetTool(61);
    Clicks({{0, 0}, {20, 10}});
    const auto polys = All<TPolyEnt>();
    ASSERT_EQ(polys.size(), 1u);
    const TPtArray ring = Doc.RingCoords(polys[0], 0);
    ASSERT_EQ(ring.size(), 5u);
    // The turn is counted from the Y axis, so the axis is (sin 30, cos 30) = (0.5, 0.866).
    const TPt ax{std::sin(std::numbers::pi / 6), std::cos(std::numbers::pi / 6)};
    // The second corner is the diagonal projected onto that axis: 20 * 0.5 + 10 * 0.866 = 18.66
    // along it, or about (9.33, 16.16).
    ExpectPt(ring[1], ax * Dot(TPt{20, 10}, ax));
    ExpectPt(ring[2], {20, 10});
    for (size_t i = 0; i < 4; ++i) {
        const TPt side = ring[i + 1] - ring[i];
        // The product is zero when the side is parallel to the axis or at right angles to it, so
        // one check serves all four sides.
        EXPECT_NEAR(Cross(side, ax) * Dot(side, ax), 0, 1e-9) << "side " << i << " along an axis";
    }
}

TEST_F(EditFigures, ARectangleIsAClockwisePolygonOrAClosedPolyline) {
    for (int32_t layer : {1, 2, 3}) {
        SCOPED_TRACE(layer);
        Reset();
        Doc.ActiveLayer = layer;
        Tools.SetTool(62);
        // The last click counts by its distance from the side alone: 10 is used as the height, and
        // the 7 along the side is ignored.
        Clicks({{0, 0}, {20, 0}, {7, 10}}); // side along the easting, height to the left
        const auto polys = All<TPolyEnt>();
        ASSERT_EQ(polys.size(), 1u);
        EXPECT_EQ(PointCount(), 4u);
        EXPECT_EQ(Doc.UndoStack.size(), 1u);
        // A reference into the polygon or polyline. It is read before the Undo below takes that
        // object out of the map.
        const TIdArray& ids = polys[0]->Rings[0];
        if (layer == 3) {
            EXPECT_EQ(polys[0]->GetKind(), okPolygon);
            // A polygon ring is closed by itself and lists four ids, while a polyline must repeat
            // its first id as a fifth to be closed.
            EXPECT_EQ(ids.size(), 4u);
            // The corners in the order of the clicks run counterclockwise, so the tool has to turn
            // the ring round for a polygon.
            EXPECT_TRUE(IsClockwise(Doc.RingCoords(polys[0], 0)));
            EXPECT_EQ(Doc.UndoCaption(), "Poligon");
        } else {
            EXPECT_EQ(polys[0]->GetKind(), okPolyline);
            ASSERT_EQ(ids.size(), 5u);
            EXPECT_EQ(ids.front(), ids.back());
            ExpectPt(PointAt(ids[2]), {20, 10});
            EXPECT_EQ(Doc.UndoCaption(), "Vonallánc");
        }
        EXPECT_EQ(LastPrompt(),
                  "Téglalap kész: 20.000 × 10.000 m. Következő téglalap: kattintson az első pontra.");
        // One step takes back the figure and its four new points together.
        Doc.Undo();
        EXPECT_TRUE(Doc.Objects.empty());
    }
    // A height point on the side's line is refused and given again.
    Tools.SetTool(62);
    Clicks({{0, 0}, {20, 0}, {30, 0}});
    EXPECT_EQ(Tools.PendingPointCount(), 2);
    EXPECT_EQ(Tools.ToolMessage, "A harmadik pont az oldal egyenesére esik – adja meg újra a magasságot.");
}

TEST_F(EditFigures, ARectangleCornerOnAnExistingPointUsesIt) {
    // This corner is computed as (20, 0), not clicked. The existing point is 0.00005 away, so it
    // is taken in place of a new one.
    TMapPoint* near = AddPoint(Doc, {20, 0.00005}, 1);
    Tools.SetTool(61);
    Clicks({{0, 0}, {20, 10}});
    const auto polys = All<TPolyEnt>();
    ASSERT_EQ(polys.size(), 1u);
    EXPECT_TRUE(polys[0]->HasPoint(near->Id));
    // The existing point and three new ones.
    EXPECT_EQ(PointCount(), 4u);
    ExpectPt(PointAt(polys[0]->Rings[0][1]), {0, 10});
    // The shape follows the point it takes over; the point keeps its own coordinates and is not
    // moved to the computed corner.
    ExpectPt(PointAt(polys[0]->Rings[0][3]), {20, 0.00005});
}

TEST_F(EditFigures, PreviewsPaintOffscreen) {
    // Qt needs its application object before a painter can use fonts, even when it draws into an
    // image.
    EnsureTestApplication();
    // For tool 43 the chord is 20, so 10 is the smallest radius accepted and its preview is a half
    // circle.
    Host.PositiveAnswer = 10;
    const struct {
        int32_t Tool;
        // One click fewer than the figure needs, so it is still a preview; the pointer position
        // set below stands in for the last point.
        std::vector<TPt> Points;
    } cases[] = {
        {41, {{0, 0}}},          {42, {{0, 0}, {20, 0}}}, {43, {{0, 0}, {20, 0}}},
        {44, {{0, 0}, {20, 0}}}, {61, {{0, 0}}},          {62, {{0, 0}, {20, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Tool);
        Tools.SetTool(c.Tool);
        for (TPt p : c.Points) ClickAt(p);
        MouseAt({10, 15});
        QImage image(200, 200, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            // The inner block destroys the painter, which ends painting on the image before its
            // pixels are read.
            QPainter canvas(&image);
            Tools.PaintOverlay(canvas);
        }
        int red = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x) red += image.pixel(x, y) == qRgb(255, 0, 0);
        // More than the vertex squares and the rubber line: the figure itself.
        EXPECT_GT(red, 60);
        // Drops the pending points so that the next tool starts with none.
        Tools.CancelOperation();
    }
}
} // namespace
