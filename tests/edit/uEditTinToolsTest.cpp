// The TIN triangle and contour-mark tools through their dispatch: tool 66 switches a triangle, 67
// swaps a common edge, 72 and 73 put labels or ticks on contour lines by click or along a polyline.
#include "edit/EditFixture.h"
#include "support/TestQtApp.h"
#include "surface/uContour.h"
#include "surface/uTin.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <memory>

namespace {

// Index of the invisible layer that SetUp adds. A test hides a TIN or a contour set by writing
// this value to its Layer.
constexpr int32_t Hidden = 3;

// Two TINs over heights z = x + 0.5: A over 0..20 (triangles a-b-c, a-c-d and b-e-c), B over the
// triangle e-f-c; contour sets of both with an index contour every 5 m.
class EditTinTools : public EditFixture {
protected:
    // Ids of the map points. A and B both use e and c, so they meet along that edge, yet the edge
    // belongs to two separate objects.
    int32_t a = 0, b = 0, c = 0, d = 0, e = 0, f = 0;
    TTinEnt *A = nullptr, *B = nullptr;

    void SetUp() override {
        EnsureTestApplication();
        View.Zoom = 4;
        View.Center = {20, 10};
        AddLayer(Doc, Hidden).visible = false;
        a = Z({0, 0});
        b = Z({20, 0});
        c = Z({20, 20});
        d = Z({0, 20});
        e = Z({40, 0});
        f = Z({40, 20});
        // Each run of three ids is one triangle: in A, index 0 is a-b-c, 1 is a-c-d and 2 is
        // b-e-c. The tests address triangles by these indexes, so the order matters.
        A = Tin({a, b, c, a, c, d, b, e, c});
        B = Tin({e, f, c});
    }
    int32_t Z(TPt p) {
        TMapPoint* pt = AddPoint(Doc, p);
        pt->HasZ = true;
        // The extra 0.5 keeps the contours off the points. The corners lie at 0.5, 20.5 and 40.5
        // while the levels are multiples of 5, so the 10 m contour runs along x = 9.5.
        pt->Z = p.X + 0.5;
        pt->No = std::to_string(pt->Id);
        return pt->Id;
    }
    TTinEnt* Tin(TIdArray tris) {
        auto t = std::make_unique<TTinEnt>();
        t->Tris = std::move(tris);
        return static_cast<TTinEnt*>(Doc.AddObject(std::move(t)));
    }
    // The set holds the id of its TIN, and the lines come from GetContourGeom. With no minor
    // contours and no smoothing they are straight, at x = 4.5, 9.5, 14.5 and so on, which lets the
    // tests count crossings by hand.
    TContourEnt* Contours(TTinEnt* tin) {
        auto s = std::make_unique<TContourEnt>();
        s->TinId = tin->Id;
        s->Start = 0;
        s->MajorStep = 5;
        s->MinorCount = 0;
        s->Smooth = false;
        return static_cast<TContourEnt*>(Doc.AddObject(std::move(s)));
    }
    static TPt Centroid(TPt p, TPt q, TPt r) { return {(p.X + q.X + r.X) / 3, (p.Y + q.Y + r.Y) / 3}; }
    // Adds up the vertices of the set's lines as a rough measure of its extent: it shrinks when a
    // triangle drops out and returns to the old sum when the triangle is back.
    size_t LinePoints(TContourEnt* set) {
        size_t n = 0;
        for (const TContourLine& l : GetContourGeom(Doc, *set)->Lines) n += l.Pts.size();
        return n;
    }
};

TEST_F(EditTinTools, TriangleSwitchesOffAndOnAndTheContoursFollow) {
    TContourEnt* set = Contours(A);
    const size_t whole = LinePoints(set);
    Tools.SetTool(66);
    EXPECT_EQ(LastPrompt(),
              "TIN háromszögek ki/be: kattintson a háromszögre; a kikapcsolt háromszög a további "
              "műveletekben nem vesz részt.");
    // One flag stands for three triangles here. The click on index 1 has to lengthen the list,
    // with the missing flags taken as switched on, which gives {false, true, false}.
    A->Off = {false}; // shorter than the triangle list
    const TPt inSecond = Centroid({0, 0}, {20, 20}, {0, 20});
    ClickAt(inSecond);
    // The prompt counts triangles from 1, so index 1 is reported as the second.
    EXPECT_EQ(LastPrompt(), "A háromszög kikapcsolva (2. háromszög).");
    EXPECT_EQ(A->Off, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(Doc.UndoCaption(), "TIN háromszögek ki/be");
    EXPECT_EQ(Host.Count("OnDocChanged"), 1);
    // The contours at x = 4.5, 9.5, 14.5 and 19.5 lose their part inside a-c-d, though the test
    // changes nothing in the set itself.
    EXPECT_LT(LinePoints(set), whole);
    ClickAt(inSecond);
    EXPECT_EQ(LastPrompt(), "A háromszög bekapcsolva (2. háromszög).");
    EXPECT_EQ(A->Off, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(LinePoints(set), whole);

    // A TIN on a hidden layer is passed over.
    A->Layer = B->Layer = Hidden;
    ClickAt(inSecond);
    EXPECT_EQ(LastPrompt(), "Itt nincs (nem zárolt, látható rétegen lévő) TIN-háromszög.");
    EXPECT_EQ(A->Off, (std::vector<bool>{false, false, false}));
}

TEST_F(EditTinTools, EdgeSwapChoosesRefusesAndSwaps) {
    const TPt t0 = Centroid({0, 0}, {20, 0}, {20, 20}), t1 = Centroid({0, 0}, {20, 20}, {0, 20}),
              t2 = Centroid({20, 0}, {40, 0}, {20, 20}), inB = Centroid({40, 0}, {40, 20}, {20, 20});
    Tools.SetTool(67);
    EXPECT_EQ(LastPrompt().rfind("TIN oldalcsere: kattintson az egyik háromszögre", 0), 0u);
    ClickAt(t1);
    EXPECT_EQ(Tools.TinSwapTin, A->Id);
    EXPECT_EQ(Tools.TinSwapTriangle, 1);
    EXPECT_TRUE(Tools.IsBusy());
    EXPECT_EQ(LastPrompt(), "TIN oldalcsere: kattintson a szomszédos háromszögre (a kiválasztottra újra "
                            "kattintva: elvetés).");
    // Sharing only a corner: refused, and the second becomes the choice.
    ClickAt(t2);
    // Triangles 1 (a-c-d) and 2 (b-e-c) have only the point c in common, so there is no edge to
    // swap. The refusal leaves no undo step either.
    EXPECT_EQ(LastPrompt(), "TIN oldalcsere: A két háromszög nem szomszédos. Kattintson a kiválasztott "
                            "háromszög szomszédjára.");
    EXPECT_EQ(Tools.TinSwapTriangle, 2);
    EXPECT_FALSE(Doc.CanUndo());
    // A triangle of another TIN becomes the new choice; a click on the choice drops it.
    ClickAt(inB);
    EXPECT_EQ(Tools.TinSwapTin, B->Id);
    EXPECT_EQ(Tools.TinSwapTriangle, 0);
    ClickAt(inB);
    // TinSwapTin tells whether a choice is pending; the triangle index cannot, because 0 is a
    // valid index, as the choice in B has just shown.
    EXPECT_EQ(Tools.TinSwapTin, 0);
    // Esc drops the choice too.
    ClickAt(t0);
    ASSERT_EQ(Tools.TinSwapTin, A->Id);
    Tools.CancelOperation();
    EXPECT_EQ(Tools.TinSwapTin, 0);
    EXPECT_FALSE(Tools.IsBusy());

    ClickAt(t0);
    ClickAt(t1);
    EXPECT_EQ(LastPrompt(), "A közös oldal kicserélve. Folytatás: a következő háromszögpár; kilépés: Esc.");
    EXPECT_EQ(Doc.UndoCaption(), "TIN oldalcsere");
    EXPECT_EQ(Tools.TinSwapTin, 0);
    int32_t p = 0, q = 0;
    ASSERT_TRUE(TinSharedEdge(*A, 0, 1, p, q));
    // The ends may come back in either order, so both pairs are sorted before comparing. The
    // diagonal of the square a-b-c-d was a-c and is now b-d.
    EXPECT_EQ(std::minmax(p, q), std::minmax(b, d));
    const int32_t id = A->Id;
    Doc.Undo();
    // A is looked up again by its id, so the check does not depend on the old pointer outliving
    // the undo.
    A = static_cast<TTinEnt*>(Doc.FindById(id));
    EXPECT_EQ(A->Tris, (TIdArray{a, b, c, a, c, d, b, e, c}));
}

TEST_F(EditTinTools, TheChosenTriangleIsDrawnInTheOverlay) {
    QImage image(200, 200, QImage::Format_RGB32);
    // The painter lives only inside the lambda, so it has finished with the image before a pixel
    // is read.
    auto paint = [&] {
        image.fill(Qt::white);
        QPainter canvas(&image);
        Tools.PaintOverlay(canvas);
    };
    const QRgb overlay = qRgb(0, 0, 255); // OverlayColor 0xFF0000 holds blue in its high byte
    const TPt onEdge{10, 10};             // the middle of a-c
    Tools.SetTool(67);
    paint();
    EXPECT_NE(image.pixel(Sx(onEdge), Sy(onEdge)), overlay);
    ClickAt(Centroid({0, 0}, {20, 0}, {20, 20}));
    paint();
    int wide = 0;
    // Counts overlay pixels in a row of seven centred on the edge; each comparison adds 0 or 1.
    for (int dx = -3; dx <= 3; ++dx) wide += image.pixel(Sx(onEdge) + dx, Sy(onEdge)) == overlay;
    EXPECT_GE(wide, 3); // 3 px across a diagonal edge
    EXPECT_EQ(image.pixel(Sx({10, 0}), Sy({10, 0}) - 1), overlay);
    EXPECT_NE(image.pixel(Sx({5, 15}), Sy({5, 15})), overlay); // the other triangle's inside
}

TEST_F(EditTinTools, LabelsAlongAPolylineAreOneUndoStepOverEverySet) {
    TContourEnt* setA = Contours(A);
    TContourEnt* setB = Contours(B);
    Tools.SetTool(72);
    EXPECT_EQ(LastPrompt(), "Szintvonal megírása (kézi mód): kattintson a szintvonalra – be / ki (a meglévő "
                            "jelre kattintva is kikapcsol). V: vonallánc mód.");
    EXPECT_FALSE(Tools.KeyDown(86, 4)); // V with Ctrl
    EXPECT_FALSE(Tools.ContourLineActive);
    ASSERT_TRUE(Tools.KeyDown(86, 0));
    EXPECT_TRUE(Tools.ContourLineActive);
    EXPECT_EQ(LastPrompt(), "Szintvonal megírása (vonallánc mód): adja meg a vonallánc töréspontjait; a "
                            "vonallánc minden szintvonal-metszésébe kerül. V: kézi mód.");
    // Without snapping the vertices stay where they are clicked and are not pulled to a nearby TIN
    // point.
    Tools.SnapOn = false;
    ClickAt({2, 15});
    ClickAt({13, 15});
    ClickAt({40, 15});
    // Backspace takes back the vertex at x = 40. Had it stayed, the line would also cross the
    // contours at 34.5 and 39.5 in B.
    EXPECT_TRUE(Tools.KeyDown(8, 0));
    EXPECT_EQ(Tools.ContourLinePts.size(), 2u);
    EXPECT_TRUE(Tools.IsBusy());
    Tools.MouseMove(0, Sx({31, 15}), Sy({31, 15}));
    // One segment is the fixed leg from x = 2 to 13, the other runs from the last vertex to the
    // cursor.
    ASSERT_EQ(Tools.GuideSegments.size(), 2u);
    EXPECT_TRUE(Tools.GuideSegments[0].Thin);
    EXPECT_FALSE(Tools.GuideSegments[1].Thin); // the rubber band is solid
    ExpectPt(Tools.GuideSegments[1].B, {31, 15}, 0.5);
    ClickAt({31, 15});
    EXPECT_EQ(LastPrompt(),
              "Szintvonal megírása (vonallánc mód): 3 töréspont; befejezés: dupla kattintás / "
              "Enter / jobb gomb; Backspace: az utolsó töréspont törlése; V: kézi mód; Esc: kilépés.");
    Tools.MouseDown(1, 0, Sx({31, 15}), Sy({31, 15})); // the right button finishes
    Tools.MouseUp(1, 0, Sx({31, 15}), Sy({31, 15}));
    EXPECT_EQ(LastPrompt(),
              "Szintvonal megírása (vonallánc mód): 6 felvéve. Következő vonallánc; V: kézi mód.");
    // Along y = 15 the line from x = 2 to 31 meets A's contours at 4.5, 9.5, 14.5, 19.5 and 24.5.
    // A ends at x = 25 there, so the crossing at 29.5 belongs to B, which makes six in all.
    EXPECT_EQ(setA->Decors.size(), 5u);
    EXPECT_EQ(setB->Decors.size(), 1u);
    EXPECT_TRUE(Tools.ContourLinePts.empty());
    EXPECT_TRUE(Tools.ContourLineActive);
    EXPECT_EQ(Doc.UndoCaption(), "Szintvonal megírása");
    const size_t steps = Doc.UndoStack.size();

    // The same stretch again: each crossing already has its label, so nothing is added and the
    // undo stack must not grow.
    for (TPt p : {TPt{2, 15}, TPt{31, 15}}) ClickAt(p);
    Tools.KeyDown(13, 0);
    EXPECT_EQ(LastPrompt(),
              "Szintvonal megírása (vonallánc mód): a vonallánc nem metszett szintvonalat (vagy "
              "már mindegyiken volt). Következő vonallánc; V: kézi mód.");
    EXPECT_EQ(Doc.UndoStack.size(), steps);

    Doc.Undo();
    // The single undo has to clear both sets. They are found by walking the document, not through
    // setA and setB.
    for (const auto& o : Doc.Objects)
        if (auto* s = dynamic_cast<TContourEnt*>(o.get())) {
            EXPECT_TRUE(s->Decors.empty());
        }
}

TEST_F(EditTinTools, ManualTicksGoOnAndOffAndHiddenSetsAreIgnored) {
    TContourEnt* set = Contours(A);
    Tools.SetTool(73);
    // The point lies on the 10 m contour, so the first click adds a tick and a second click at the
    // same place removes it.
    ClickAt({9.5, 5});
    EXPECT_EQ(LastPrompt(), "Eséstüske (kézi mód): felvéve. V: vonallánc mód.");
    ASSERT_EQ(set->Decors.size(), 1u);
    EXPECT_EQ(set->Decors[0].Kind, 1);
    EXPECT_EQ(Doc.UndoCaption(), "Eséstüske");
    ClickAt({9.5, 5});
    EXPECT_EQ(LastPrompt(), "Eséstüske (kézi mód): törölve. V: vonallánc mód.");
    EXPECT_TRUE(set->Decors.empty());
    // Halfway between the contours at 9.5 and 14.5, 2.5 m from either one.
    ClickAt({12, 5});
    EXPECT_EQ(LastPrompt(), "Eséstüske (kézi mód): itt nincs szintvonal. V: vonallánc mód.");

    set->Layer = Hidden;
    ClickAt({9.5, 5});
    EXPECT_EQ(LastPrompt(), "Nincs (nem zárolt, látható rétegen lévő) szintvonalrajz.");
    EXPECT_TRUE(set->Decors.empty());
    // A double click finishes the polyline, which needs two vertices.
    Tools.KeyDown(86, 0);
    // The set is still hidden, but with one vertex the polyline is refused for its vertex count
    // first.
    ClickAt({2, 10});
    Tools.DoubleClick();
    EXPECT_EQ(LastPrompt(), "Eséstüske (vonallánc mód): legalább két töréspont kell.");
}

} // namespace
