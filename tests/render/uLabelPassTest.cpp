// The label pass and label placement on maps built here: a few thousand parcels with point numbers,
// parcel numbers and placed point labels checked pair by pair, the ordering and fallbacks of
// polygon labels, the point-label search, the fixed label angle and the lookups after a paint.
#include "render/TestMap.h"
#include "support/RenderTestUtil.h"

#include <cmath>
#include <random>

namespace {

// Map (x, y) lands on pixel (4x, H - 4y); a paper millimetre is 4 pixels, text 2 mm is 8 pixels.
class LabelPassTest : public RenderTest {
protected:
    void SetUp() override { View(400, 300); }
    void View(int32_t w, int32_t h) {
        Vp.ClientWidth = w;
        Vp.ClientHeight = h;
        Vp.Zoom = 4;
        Vp.Center = {w / 8.0, h / 8.0};
    }
    TLayerDef& ParcelLayer(int32_t no) {
        TLayerDef& l = M.AddLayer(no);
        l.labelField = "L";
        return l;
    }
    // The box a placed label covers, measured again with the painter that placed it.
    TLabelBox PlacedBox(TMapPainter& p, const TMapObject* obj, const TLabelPlace& place) {
        std::string text;
        M.Doc.ShownLabelTextOf(text, obj);
        if (place.Short) text = FirstTextLine(text);
        TTextStyle& style = p.TextStyleForDraw(&M.Doc, obj);
        double h = 0;
        EXPECT_TRUE(p.SetupFont(&style, h));
        const double w = p.MaxLineWidth(text);
        const double bh = (double(SplitTextLines(text).size()) - 1) * h * 1.6 + h;
        if (dynamic_cast<const TMapPoint*>(obj)) return MakeLabelBox({place.X + w / 2, -place.Y}, w, bh, 0);
        return MakeLabelBox({place.X, -place.Y}, w, bh, place.Angle);
    }
    TRings ScreenRings(const TPolyEnt* poly) {
        TRings rings;
        for (size_t r = 0; r < poly->Rings.size(); ++r) {
            TPtArray ring;
            for (const TPt& q : M.Doc.RingCoords(poly, int32_t(r))) {
                const TScreenPt s = Vp.MapToScreen(q);
                ring.push_back({s.X, -s.Y});
            }
            rings.push_back(ring);
        }
        return rings;
    }

    TViewport Vp;
    TTestMap M;
};

// Separating axes of two rotated rectangles, written out corner by corner.
bool Overlap(const TLabelBox& a, const TLabelBox& b) {
    const TPtArray ca = LabelBoxCorners(a), cb = LabelBoxCorners(b);
    for (const TPtArray* owner : {&ca, &cb})
        for (int e = 0; e < 2; ++e) {
            const TPt edge = (*owner)[size_t(e) + 1] - (*owner)[size_t(e)];
            const TPt axis{-edge.Y, edge.X};
            double a0 = MaxDouble, a1 = -MaxDouble, b0 = MaxDouble, b1 = -MaxDouble;
            for (const TPt& p : ca) a0 = std::min(a0, Dot(p, axis)), a1 = std::max(a1, Dot(p, axis));
            for (const TPt& p : cb) b0 = std::min(b0, Dot(p, axis)), b1 = std::max(b1, Dot(p, axis));
            const double tol = 1e-6 * PtLen(axis);
            if (a1 <= b0 + tol || b1 <= a0 + tol) return false;
        }
    return true;
}

bool InsideRings(const TLabelBox& box, const TRings& rings) {
    const TPtArray corners = LabelBoxCorners(box);
    for (const TPt& c : corners)
        if (!PointInRings(c, rings)) return false;
    for (const TPtArray& ring : rings)
        for (const TPt& v : ring)
            if (PointInPolygon(v, corners)) return false;
    return true;
}

TEST_F(LabelPassTest, ThousandsOfParcelsGetLabelsThatNeitherCollideNorLeaveTheirParcels) {
    View(2400, 1600);
    TTemplate& t = *M.Doc.Template;
    t.PointLabels[plNo].show = true;
    t.PointLabels[plNo].size = 8;
    M.AddLayer(1);
    TLayerDef& parcels = ParcelLayer(2);
    parcels.labelFrame = "short";
    parcels.labelAvoid = "3";
    TLayerDef& details = M.AddLayer(3);
    details.labelField = "L";
    details.labelAvoid = "1,2";
    details.pointLabels = t.PointLabelsText(0);
    M.Doc.Template->Layers[0]->pointLabels = t.PointLabelsText(PointLabelBit(plNo));

    // Rows of 8 m and, every fifth, of 4 m where a two-line number only fits as its first line;
    // parcels 10 to 20 m wide, and every 13th one 2 m wide under a text that leaves it no room.
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> width(10, 20);
    int32_t hrsz = 100, pointNo = 1, row = 0;
    std::vector<TPolyEnt*> all;
    for (double y = 0; y < 392; ++row) {
        const double rowH = row % 5 == 4 ? 4 : 8;
        for (double x = 0; x < 590;) {
            const bool tiny = hrsz % 13 == 0;
            const double x1 = tiny ? x + 2 : std::min(600.0, x + width(rng));
            const std::string no = std::to_string(hrsz) + (hrsz % 7 == 0 ? "/2" : "");
            TPolyEnt* poly =
                M.Labelled(2, {TTestMap::Box(x, y, x1, y + rowH)}, hrsz % 3 == 0 ? no + "\nkert" : no);
            for (const TIdArray& ring : poly->Rings)
                for (int32_t id : ring) {
                    TMapPoint* corner = M.Doc.FindPointById(id);
                    corner->Layer = 1;
                    corner->No = std::to_string(pointNo++);
                }
            if (tiny) {
                TTextEnt* cover = M.Text(x + 1, y + rowH / 2, "XXX\nXXX\nXXX");
                cover->HAlign = cover->VAlign = 1;
            } else if (x1 - x > 17 && rowH == 8)
                M.Point(x + 3, y + 4, 3)->SetAttrValue("L", "k" + std::to_string(hrsz));
            all.push_back(poly);
            ++hrsz;
            x = x1;
        }
        y += rowH;
    }
    ASSERT_GT(all.size(), 2000u);

    TTestPaint paint(Vp);
    TMapPainter& p = paint.Painter;
    ChangeOptions(p, [&](TPaintOptions& o) { o.HideCollidingLabels = true; });
    p.DrawMap(&M.Doc);

    std::vector<TLabelBox> boxes;
    std::vector<const TMapObject*> owners;
    int32_t hidden = 0, shortened = 0, points = 0;
    for (const auto& [obj, place] : p.GetLabelPlaces()) {
        if (place.Hidden) {
            ++hidden;
            continue;
        }
        shortened += place.Short;
        points += dynamic_cast<const TMapPoint*>(obj) != nullptr;
        boxes.push_back(PlacedBox(p, obj, place));
        owners.push_back(obj);
    }
    // A parcel label lies inside its parcel; only where other labels crowd the parcel may the
    // fallback leave it reaching out, its centre still inside.
    for (size_t i = 0; i < boxes.size(); ++i) {
        auto* poly = dynamic_cast<const TPolyEnt*>(owners[i]);
        if (!poly) continue;
        const TRings rings = ScreenRings(poly);
        if (InsideRings(boxes[i], rings)) continue;
        EXPECT_TRUE(PointInRings({boxes[i].X, boxes[i].Y}, rings));
        const TBBox parcel = BoxOfPoints(rings[0]);
        bool crowded = false;
        for (size_t j = 0; j < boxes.size() && !crowded; ++j)
            crowded = j != i && BoxesIntersect(parcel, BoxOfPoints(LabelBoxCorners(boxes[j])));
        EXPECT_TRUE(crowded) << "parcel " << poly->GetAttrValue("L");
    }
    EXPECT_GT(hidden, 0);
    EXPECT_GT(shortened, 0);
    EXPECT_GT(points, 100);
    EXPECT_GT(boxes.size(), 1500u);
    int32_t collisions = 0;
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j)
            if (std::fabs(boxes[i].X - boxes[j].X) < 400 && std::fabs(boxes[i].Y - boxes[j].Y) < 400 &&
                Overlap(boxes[i], boxes[j]))
                ++collisions;
    EXPECT_EQ(collisions, 0);

    // Every parcel was offered a label; the places answer by object after the paint.
    for (const TPolyEnt* poly : all) {
        TLabelPlace place;
        ASSERT_TRUE(p.TryGetLabelPlace(poly, place));
        TPt at;
        double angle;
        bool isShort;
        if (place.Hidden) {
            EXPECT_FALSE(p.TryGetLabelMapPos(poly, at, angle, isShort));
            continue;
        }
        ASSERT_TRUE(p.TryGetLabelMapPos(poly, at, angle, isShort));
        EXPECT_TRUE(PointInPolygon(at, M.Doc.RingCoords(poly, 0)));
        EXPECT_EQ(isShort, place.Short);
    }
}

TEST_F(LabelPassTest, ALabelWithoutRoomIsHiddenOrLeftAtItsAnchor) {
    ParcelLayer(2);
    TPolyEnt* tiny = M.Labelled(2, {TTestMap::Box(40, 30, 42, 32)}, "12345/67");
    // A text over the small parcel leaves its label no free place.
    TTextEnt* cover = M.Text(41, 31, "XXXX\nXXXX");
    cover->HAlign = cover->VAlign = 1;
    TPolyEnt* big = M.Labelled(2, {TTestMap::Box(10, 10, 90, 60)}, "8");
    for (bool hide : {true, false}) {
        TTestPaint paint(Vp);
        ChangeOptions(paint.Painter, [&](TPaintOptions& o) { o.HideCollidingLabels = hide; });
        paint.Painter.DrawMap(&M.Doc);
        TLabelPlace place, other;
        ASSERT_TRUE(paint.Painter.TryGetLabelPlace(tiny, place));
        ASSERT_TRUE(paint.Painter.TryGetLabelPlace(big, other));
        EXPECT_EQ(place.Hidden, hide);
        EXPECT_EQ(place.Angle, 0);
        const TScreenPt anchor = Vp.MapToScreen(PolygonLabelPoint(M.Doc.RingCoords(tiny, 0)));
        EXPECT_NEAR(place.X, anchor.X, 1e-6);
        EXPECT_NEAR(place.Y, anchor.Y, 1e-6);
        EXPECT_FALSE(other.Hidden);
        TScreenPt at;
        EXPECT_EQ(paint.Painter.TryGetLabelPosition(tiny, at), !hide);
    }
}

TEST_F(LabelPassTest, AShortFrameDrawsTheFirstLineWhereTheWholeLabelDoesNotFit) {
    ParcelLayer(2).labelFrame = "Rövid SHORT";
    // 30 x 3.5 m: 120 x 14 pixels, one line of 8 pixels fits, two lines (20.8) do not.
    TPolyEnt* strip = M.Labelled(2, {TTestMap::Box(20, 30, 50, 33.5)}, "1234\nszántó");
    TTestPaint paint(Vp);
    ChangeOptions(paint.Painter, [&](TPaintOptions& o) { o.HideCollidingLabels = true; });
    paint.Painter.DrawMap(&M.Doc);
    TLabelPlace place;
    ASSERT_TRUE(paint.Painter.TryGetLabelPlace(strip, place));
    EXPECT_TRUE(place.Short);
    EXPECT_FALSE(place.Hidden);
    EXPECT_TRUE(InsideRings(PlacedBox(paint.Painter, strip, place), ScreenRings(strip)));
}

TEST_F(LabelPassTest, ALabelBelowAnotherLayersLabelIsOfferedThePlaceRightUnderIt) {
    ParcelLayer(1);
    ParcelLayer(2).labelBelow = "1";
    // A cycle of labelBelow lists ends at the level limit.
    ParcelLayer(3).labelBelow = "4";
    ParcelLayer(4).labelBelow = "3";
    M.Labelled(3, {TTestMap::Box(0, 0, 5, 5)}, "c");
    // The outer parcel is too narrow for its number, is listed first and is larger, yet it is
    // placed after the inner one and takes the place below the inner label.
    TPolyEnt* outer = M.Labelled(2, {TTestMap::Box(40, 30, 50, 38)}, "246810/12");
    TPolyEnt* inner = M.Labelled(1, {TTestMap::Box(40.5, 32.5, 49.5, 35.5)}, "k");
    TTestPaint paint(Vp);
    paint.Painter.DrawMap(&M.Doc);
    TLabelPlace a, b;
    ASSERT_TRUE(paint.Painter.TryGetLabelPlace(inner, a));
    ASSERT_TRUE(paint.Painter.TryGetLabelPlace(outer, b));
    const TLabelBox boxA = PlacedBox(paint.Painter, inner, a), boxB = PlacedBox(paint.Painter, outer, b);
    EXPECT_NEAR(b.Angle, a.Angle, 1e-9);
    EXPECT_NEAR(boxB.X, boxA.X, 1e-6);
    // Centres a half height each and 0.35 of a line (8 pixels) apart.
    EXPECT_NEAR(boxA.Y - boxB.Y, boxA.H / 2 + boxB.H / 2 + 0.35 * 8, 1e-6);
}

TEST_F(LabelPassTest, APolygonOutsideTheViewGetsNoLabelWhenLabelsKeepInView) {
    TLayerDef& l = ParcelLayer(2);
    l.labelInView = true;
    TPolyEnt* outside = M.Labelled(2, {TTestMap::Box(200, 10, 230, 40)}, "1");
    TPolyEnt* holed = M.Labelled(2, {TTestMap::Box(10, 10, 60, 60), TTestMap::Box(300, 10, 310, 20)}, "2");
    TTestPaint paint(Vp);
    paint.Painter.DrawMap(&M.Doc);
    TLabelPlace place;
    EXPECT_FALSE(paint.Painter.TryGetLabelPlace(outside, place));
    EXPECT_TRUE(paint.Painter.TryGetLabelPlace(holed, place));
    // Placing all labels takes every object, in view or not.
    ChangeOptions(paint.Painter, [&](TPaintOptions& o) { o.LabelInViewMode = 2; });
    paint.Painter.PlaceAllLabels(&M.Doc);
    EXPECT_TRUE(paint.Painter.TryGetLabelPlace(outside, place));
}

TEST_F(LabelPassTest, PointLabelsKeepTheirPreferredPlaceUnlessSomethingIsInTheWay) {
    TLayerDef& pts = M.AddLayer(1);
    pts.labelField = "L";
    pts.labelAvoid = "2";
    pts.labelDx = 1; // 4 pixels right of the point
    pts.labelDy = 0;
    M.AddLayer(2);
    TMapPoint* free = M.Point(20, 50, 1);
    free->SetAttrValue("L", "szabad");
    TMapPoint* blocked = M.Point(60, 50, 1);
    blocked->SetAttrValue("L", "akadály");
    M.Poly(2, okPolyline, {{{62, 45}, {62, 55}}});
    TMapPoint* numbered = M.Point(20, 20, 1, "77");
    numbered->SetAttrValue("L", "77");
    M.Doc.Template->PointLabels[plNo].show = true;

    TTestPaint paint(Vp);
    paint.Painter.DrawMap(&M.Doc);
    TLabelPlace place;
    ASSERT_TRUE(paint.Painter.TryGetLabelPlace(free, place));
    const TScreenPt s = Vp.MapToScreen({20, 50});
    EXPECT_NEAR(place.X, s.X + 4, 1e-9);
    EXPECT_NEAR(place.Y, s.Y, 1e-9);
    ASSERT_TRUE(paint.Painter.TryGetLabelPlace(blocked, place));
    const TScreenPt b = Vp.MapToScreen({60, 50});
    const TLabelBox box = PlacedBox(paint.Painter, blocked, place);
    // Moved off the line at x = 62 m (pixel 248), within the 5 mm search ring.
    EXPECT_FALSE(box.X - box.W / 2 <= 248 && 248 <= box.X + box.W / 2 &&
                 std::fabs(box.Y + b.Y) < box.H / 2 + 20);
    EXPECT_LE(std::hypot(box.X - b.X, -box.Y - b.Y), box.W / 2 + box.H / 2 + 20 + 1e-6);
    EXPECT_FALSE(paint.Painter.TryGetLabelPlace(numbered, place));
}

TEST_F(LabelPassTest, AFixedLabelAngleTurnsPlacesWithThePrintFrame) {
    ParcelLayer(2);
    TPolyEnt* square = M.Labelled(2, {TTestMap::Box(20, 10, 80, 70)}, "55");
    Vp.SetRotation(30);
    TTestPaint paint(Vp);
    ChangeOptions(paint.Painter, [&](TPaintOptions& o) {
        o.FixedLabelAngleOn = true;
        o.FixedLabelAngle = 0;
    });
    paint.Painter.DrawMap(&M.Doc);
    TLabelPlace place;
    ASSERT_TRUE(paint.Painter.TryGetLabelPlace(square, place));
    EXPECT_NEAR(place.Angle, -30, 1e-9);
    TPt at;
    double angle;
    bool isShort;
    ASSERT_TRUE(paint.Painter.TryGetLabelMapPos(square, at, angle, isShort));
    EXPECT_NEAR(angle, 0, 1e-9);
    EXPECT_TRUE(PointInPolygon(at, M.Doc.RingCoords(square, 0)));

    // Equal within 1e-9: placed directly, horizontal on the screen.
    ChangeOptions(paint.Painter, [&](TPaintOptions& o) { o.FixedLabelAngle = 30 + 1e-12; });
    paint.Painter.DrawMap(&M.Doc);
    ASSERT_TRUE(paint.Painter.TryGetLabelPlace(square, place));
    EXPECT_NEAR(place.Angle, 0, 1e-9);
}

// Dark pixels within a rectangle of the image.
int32_t DarkIn(const QImage& img, int x0, int y0, int x1, int y1) {
    int32_t n = 0;
    for (int y = std::max(0, y0); y < std::min(img.height(), y1); ++y)
        for (int x = std::max(0, x0); x < std::min(img.width(), x1); ++x) n += qGray(img.pixel(x, y)) < 160;
    return n;
}

TEST_F(LabelPassTest, PointLabelsSitAtTheirCornersAndStayWhenLabelsAreHidden) {
    TTemplate& t = *M.Doc.Template;
    t.PointLabels[plNo].show = true;
    t.PointLabels[plNo].size = 12;
    t.PointLabels[plZ].show = true;
    t.PointLabels[plZ].size = 12;
    t.PointLabels[plZ].decimals = 2;
    M.AddLayer(1);
    TMapPoint* pt = M.Point(50, 37.5, 1, "88");
    pt->HasZ = true;
    pt->Z = 123.4;
    M.Text(20, 20, "SZÖVEG");
    for (bool hideLabels : {false, true}) {
        TTestPaint paint(Vp);
        ChangeOptions(paint.Painter, [&](TPaintOptions& o) { o.HideLabels = hideLabels; });
        paint.Painter.DrawMap(&M.Doc);
        // The point is at pixel (200, 150): the number upper right, the height upper left.
        EXPECT_GT(DarkIn(paint.Image, 202, 130, 230, 150), 10);
        EXPECT_GT(DarkIn(paint.Image, 150, 130, 198, 150), 10);
        EXPECT_EQ(DarkIn(paint.Image, 150, 151, 250, 180), 0);
        EXPECT_EQ(DarkIn(paint.Image, 60, 205, 120, 230) > 10, !hideLabels);
    }
}

} // namespace

namespace {

TEST_F(LabelPassTest, APointLabelEqualToTheNumberIsDrawnOnce) {
    TTemplate& t = *M.Doc.Template;
    t.PointLabels[plNo].show = true;
    t.PointLabels[plNo].size = 12;
    TLayerDef& l = M.AddLayer(1);
    l.labelField = "L";
    l.labelDx = 2;
    TMapPoint* pt = M.Point(50, 37.5, 1, "88");
    auto paintWith = [&](const std::string& label, bool numbers) {
        pt->SetAttrValue("L", label);
        t.PointLabels[plNo].show = numbers;
        TTestPaint paint(Vp);
        paint.Painter.DrawMap(&M.Doc);
        return paint.Image;
    };
    EXPECT_EQ(paintWith("88", true), paintWith("", true));
    // Without numbers the label stands at its own place: 2 mm right of the point, its middle level
    // with it.
    const QImage alone = paintWith("88", false);
    EXPECT_GT(DarkIn(alone, 206, 145, 230, 156), 10);
    EXPECT_EQ(DarkIn(alone, 202, 130, 230, 142), 0);
}

TEST_F(LabelPassTest, AHiddenAnchorShowsItsLineOnlyWhenSelected) {
    TTextEnt* t = M.Text(60, 40, "FELIRAT");
    t->FlagHidden = true;
    t->FlagX = 20;
    t->FlagY = 40;
    for (bool complete : {false, true}) {
        TTestPaint paint(Vp);
        ChangeOptions(paint.Painter, [&](TPaintOptions& o) { o.CompleteOutput = complete; });
        paint.Painter.DrawMap(&M.Doc);
        EXPECT_EQ(DarkIn(paint.Image, 90, 155, 230, 165), 0); // no anchor line in the plain drawing
        paint.Painter.DrawSelection(&M.Doc);
        EXPECT_EQ(DarkIn(paint.Image, 90, 155, 230, 165), 0);
        t->SetSelected(true);
        paint.Painter.DrawSelection(&M.Doc);
        t->SetSelected(false);
        // The dashed line from the anchor (pixel 80, 140) to the text, never in complete output.
        const int32_t dashes = DarkIn(paint.Image, 90, 138, 230, 143);
        EXPECT_EQ(dashes > 20, !complete);
    }
}

TEST_F(LabelPassTest, TextFootprintsFollowAlignmentAndLeaders) {
    struct Case {
        int32_t HAlign, VAlign;
        double Along, Across; // of the centre from the insertion point, in box widths and heights
    } cases[] = {{0, 0, 0.5, 0.5}, {1, 1, 0, 0}, {2, 2, -0.5, -0.5}, {0, -1, 0.5, -0.5}};
    TTextEnt* t = M.Text(50, 37.5, "ABC\nD");
    TTestPaint paint(Vp);
    for (const Case& c : cases) {
        t->HAlign = c.HAlign;
        t->VAlign = c.VAlign;
        TLabelBox box;
        ASSERT_TRUE(paint.Painter.TextFootprint(&M.Doc, t, box));
        EXPECT_NEAR(box.H, 8 * 1.6 + 8, 1e-9);
        EXPECT_NEAR(box.X - 200, c.Along * box.W, 1e-9) << c.HAlign << c.VAlign;
        EXPECT_NEAR(box.Y + 150, c.Across * box.H, 1e-9) << c.HAlign << c.VAlign;
    }
    // A leader text turned by 90 degrees: the box runs up from the insertion point, padded.
    t->Flagged = true;
    t->Angle = 90;
    TLabelBox box;
    ASSERT_TRUE(paint.Painter.TextFootprint(&M.Doc, t, box));
    EXPECT_NEAR(box.Angle, 90, 1e-9);
    EXPECT_NEAR(box.H, 8 * 1.3 + 1.35 * 8, 1e-9);
    EXPECT_NEAR(box.X, 200 + (1.35 * 8 - 8 * 1.3) / 2, 1e-9);
    EXPECT_NEAR(box.Y, -150 + box.W / 2, 1e-9);
    t->Text.clear();
    EXPECT_FALSE(paint.Painter.TextFootprint(&M.Doc, t, box));
}

} // namespace

namespace {

// Parcels (layer 2) avoid buildings (layer 1) whose labels go below the parcel numbers, so a
// building inside a parcel hosts the parcel's number.
class HostLabelTest : public LabelPassTest {
protected:
    void SetUp() override {
        LabelPassTest::SetUp();
        ParcelLayer(1).labelBelow = "2";
        TLayerDef& parcels = ParcelLayer(2);
        parcels.labelAvoid = "1";
        parcels.labelFrame = "short";
    }
};

TEST_F(HostLabelTest, ABuildingHostsTheParcelNumberAndItsOwnLabelBelowIt) {
    TPolyEnt* parcel = M.Labelled(2, {TTestMap::Box(10, 10, 90, 65)}, "123");
    TPolyEnt* house = M.Labelled(1, {TTestMap::Box(40, 30, 60, 45)}, "lakóház");
    TTestPaint paint(Vp);
    paint.Painter.DrawMap(&M.Doc);
    TLabelPlace a, b;
    ASSERT_TRUE(paint.Painter.TryGetLabelPlace(parcel, a));
    ASSERT_TRUE(paint.Painter.TryGetLabelPlace(house, b));
    const TLabelBox number = PlacedBox(paint.Painter, parcel, a), label = PlacedBox(paint.Painter, house, b);
    EXPECT_TRUE(InsideRings(number, ScreenRings(house)));
    EXPECT_TRUE(InsideRings(label, ScreenRings(house)));
    EXPECT_FALSE(Overlap(number, label));
    EXPECT_LT(label.Y, number.Y); // below it
}

TEST_F(HostLabelTest, AShortNumberStacksOnTheLabelOfASmallBuilding) {
    TPolyEnt* parcel = M.Labelled(2, {TTestMap::Box(10, 10, 90, 65)}, "123\nszántó");
    // 80 x 24 pixels: room for the first line above the building's one line, not for both lines.
    TPolyEnt* house = M.Labelled(1, {TTestMap::Box(40, 30, 60, 36)}, "ház");
    TTestPaint paint(Vp);
    paint.Painter.DrawMap(&M.Doc);
    TLabelPlace a, b;
    ASSERT_TRUE(paint.Painter.TryGetLabelPlace(parcel, a));
    ASSERT_TRUE(paint.Painter.TryGetLabelPlace(house, b));
    EXPECT_TRUE(a.Short);
    const TLabelBox number = PlacedBox(paint.Painter, parcel, a), label = PlacedBox(paint.Painter, house, b);
    EXPECT_TRUE(InsideRings(number, ScreenRings(house)));
    EXPECT_TRUE(InsideRings(label, ScreenRings(house)));
    EXPECT_NEAR(number.X, label.X, 1e-6);
    EXPECT_NEAR(number.Y - label.Y, 8 + 0.35 * 8, 1e-6); // one line apart plus the gap
}

} // namespace
