// The vertex, inner-ring, flag and active-layer tools through the main window on the sample map.
#include "app/SidePanelFixture.h"
#include "edit/uModify.h"
#include "model/uMapDoc.h"
#include "model/uMapFile.h"

#include <QAction>
#include <QCoreApplication>
#include <QMessageBox>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// Drives the vertex, hole, flag and layer tools the way a user would, by triggering actions and
// sending mouse and key events to the main form, then checks the document, undo caption and status
// text. A test selects its tool with Tool, and Press turns a map point into a pixel and sends
// move, down and up there. Test objects are searched for in the sample map by their properties, so
// no ids are fixed in the code. Clicks land on whole pixels, so a position set by one can only be
// compared with a tolerance.
class MainVertexRingTest : public SidePanelTest {
protected:
    void SetUp() override {
        SidePanelTest::SetUp();
        Map = OpenSampleMapOnScreen();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use Map
        // without checking it.
        ASSERT_NE(Map, nullptr);
        Form->ZoomAll();
        // With snapping off, the place of a click comes from its pixel alone.
        Form->FTools->SnapOn = false;
    }
    // The mouse over the pixel nearest to p.
    void Hover(TPt p, int32_t& x, int32_t& y) {
        const auto s = Form->FViewport->MapToScreen(p);
        // Rounding shifts the point by up to half a pixel on each axis. The pixel is handed back
        // so that Press sends its button events to the same place as the move.
        x = static_cast<int32_t>(std::lround(s.X));
        y = static_cast<int32_t>(std::lround(s.Y));
        Form->MapMouseMove(nullptr, 0, x, y);
    }
    void Press(TPt p) {
        int32_t x = 0, y = 0;
        Hover(p, x, y);
        Form->MapMouseDown(nullptr, 0, 0, x, y);
        Form->MapMouseUp(nullptr, 0, 0, x, y);
    }
    void Tool(const char* action) {
        // A disabled QAction ignores trigger, so the enabled states are first brought up to date
        // with the current map and selection.
        Form->UpdateAllActions();
        Form->Action(action)->trigger();
    }
    std::vector<TPolyEnt*> Parcels() const {
        std::vector<TPolyEnt*> r;
        for (const auto& o : Map->Objects)
            if (auto* p = dynamic_cast<TPolyEnt*>(o.get());
                p && p->IsPolygon() && !p->GetAttrValue("HRSZ").empty())
                r.push_back(p);
        return r;
    }
    // Two parcels with a side in common: its ends' ids in the first parcel's order.
    bool SharedSide(TPolyEnt*& a, TPolyEnt*& b, int32_t& from, int32_t& to) const {
        // A side counts as shared when the other parcel holds both its end points. The outputs are
        // set only when true is returned.
        for (TPolyEnt* p : Parcels())
            for (TPolyEnt* q : Parcels()) {
                if (p == q) continue;
                const TIdArray& r = p->Rings[0];
                for (size_t i = 0; i < r.size(); ++i) {
                    // The modulo closes the ring: with 4 points, i = 3 pairs r[3] with r[0].
                    const int32_t s = r[i], e = r[(i + 1) % r.size()];
                    if (q->HasPoint(s) && q->HasPoint(e)) {
                        a = p, b = q, from = s, to = e;
                        return true;
                    }
                }
            }
        return false;
    }
    TPt At(int32_t id) const {
        // The id must belong to a point of the map, as the result is used without a null check.
        const TMapPoint* p = Map->FindPointById(id);
        return {p->X, p->Y};
    }

    TMapDoc* Map = nullptr;
};

TEST_F(MainVertexRingTest, AVertexGoesIntoBothParcelsOfASharedSideAndOutAgain) {
    TPolyEnt *a = nullptr, *b = nullptr;
    int32_t from = 0, to = 0;
    ASSERT_TRUE(SharedSide(a, b, from, to));
    const size_t aSize = a->Rings[0].size(), bSize = b->Rings[0].size();
    const TPt mid = (At(from) + At(to)) * 0.5;

    Tool("acToolInsVertex");
    ASSERT_EQ(Form->FTools->Tool, 10);
    Press(mid);
    // Both parcels are offered; the menu's "Mindegyik" takes them all.
    ASSERT_NE(std::find(Form->FChoiceIds.begin(), Form->FChoiceIds.end(), a->Id), Form->FChoiceIds.end());
    ASSERT_NE(std::find(Form->FChoiceIds.begin(), Form->FChoiceIds.end(), b->Id), Form->FChoiceIds.end());
    Form->ChoiceMenuClick(-1);
    ASSERT_EQ(a->Rings[0].size(), aSize + 1);
    ASSERT_EQ(b->Rings[0].size(), bSize + 1);
    // The new point is the last object only right after the insertion, so its id is taken before
    // anything else is added. Finding this one id in both parcels shows that they share the
    // vertex.
    const int32_t added = Map->Objects.back()->Id;
    EXPECT_TRUE(a->HasPoint(added));
    EXPECT_TRUE(b->HasPoint(added));
    EXPECT_EQ(Map->UndoCaption(), "Töréspont beszúrás");

    Tool("acToolDelVertex");
    Press(At(added));
    Form->ChoiceMenuClick(-1);
    EXPECT_EQ(a->Rings[0].size(), aSize);
    EXPECT_EQ(b->Rings[0].size(), bSize);
    EXPECT_FALSE(a->HasPoint(added));
    EXPECT_EQ(Map->UndoCaption(), "Töréspont törlés");
    // One step for the insertion and one for the deletion, although each changed two parcels.
    EXPECT_EQ(Map->UndoStack.size(), 2u);
}

TEST_F(MainVertexRingTest, AHoleIsAddedByClicksAndRemovedWithItsPoints) {
    // A parcel whose middle takes a 4 m square hole that lies in no other polygon.
    TPolyEnt* parcel = nullptr;
    TPt c;
    for (TPolyEnt* p : Parcels()) {
        const TBBox box = BoxOfPoints(Map->RingCoords(p, 0));
        // The centre of the bounding box can fall outside a concave parcel, so the hole is
        // validated before it is used. Parcels that already have a hole are passed over, which
        // makes the ring counts below start from 1.
        c = BoxCenter(box);
        const TPtArray hole = {c + TPt{-2, -2}, c + TPt{2, -2}, c + TPt{2, 2}, c + TPt{-2, 2}};
        std::string reason;
        if (p->Rings.size() != 1 || !ValidateInnerRing(*Map, p, hole, reason)) continue;
        int32_t holders = 0;
        for (const auto& o : Map->Objects)
            if (auto* q = dynamic_cast<TPolyEnt*>(o.get()); q && q->IsPolygon())
                holders += RingInsidePolygon(*Map, q, hole);
        // The parcel itself is among the holders, so 1 means that no other polygon contains the
        // hole.
        if (holders == 1) {
            parcel = p;
            break;
        }
    }
    ASSERT_NE(parcel, nullptr);
    const size_t objects = Map->Objects.size();
    Tool("acToolAddHole");
    for (TPt corner : {TPt{-2, -2}, TPt{2, -2}, TPt{2, 2}, TPt{-2, 2}}) Press(c + corner);
    int32_t enter = 13;
    Form->MapKeyDown(nullptr, enter, 0);
    ASSERT_EQ(parcel->Rings.size(), 2u) << Form->StatusPanelText(3);
    // The ring belongs to the existing parcel, so only its four corner points are new objects.
    EXPECT_EQ(Map->Objects.size(), objects + 4);
    EXPECT_EQ(Map->UndoCaption(), "Belső gyűrű hozzáadása");

    Tool("acToolRemoveHole");
    std::string question;
    // The answer is queued before the click because the question is modal and opens while Press is
    // still running.
    QueueModalAnswer([&question](QDialog& d) {
        auto* box = dynamic_cast<QMessageBox*>(&d);
        EXPECT_NE(box, nullptr);
        if (box) question = box->text().toStdString();
        return int(mrYes);
    });
    Press(c);
    EXPECT_NE(question.find("A belső gyűrű 4 töréspontját"), std::string::npos);
    EXPECT_EQ(parcel->Rings.size(), 1u);
    EXPECT_EQ(Map->Objects.size(), objects);
    EXPECT_EQ(Map->UndoCaption(), "Belső gyűrű eltávolítása");
}

TEST_F(MainVertexRingTest, ATextIsFlaggedAndASelectionGoesToTheActiveLayer) {
    TTextEnt* text = nullptr;
    for (const auto& o : Map->Objects)
        if (auto* t = dynamic_cast<TTextEnt*>(o.get()); t && !t->Flagged && !t->FlagHidden) {
            text = t;
            break;
        }
    ASSERT_NE(text, nullptr);
    // The position is copied because the second click moves the text.
    const TPt v{text->X, text->Y};
    Tool("acToolFlag");
    Press(v);
    ASSERT_EQ(Form->FTools->FlagText, text);
    const TPt to = v + TPt{0, 15};
    int32_t x = 0, y = 0;
    Hover(to, x, y);
    Press(to);
    EXPECT_TRUE(text->Flagged);
    // The flag keeps the text's old position exactly, while the new Y comes from a rounded click
    // and gets a tolerance of 1.
    EXPECT_NEAR(text->FlagX, v.X, 1e-9);
    EXPECT_NEAR(text->Y - v.Y, 15, 1);
    EXPECT_EQ(Map->UndoCaption(), "Felirat zászlózás");

    // A point to another unlocked layer that takes points.
    TMapPoint* point = nullptr;
    const TLayerDef* target = nullptr;
    for (const auto& o : Map->Objects) {
        // Each cast overwrites the last one, so point is null after the loop if the map has no
        // point.
        point = dynamic_cast<TMapPoint*>(o.get());
        if (point) break;
    }
    ASSERT_NE(point, nullptr);
    for (const auto& l : Map->Template->Layers)
        if (l->no != point->Layer && !l->locked && (l->geometry == lgPoint || l->geometry == lgAny))
            target = l.get();
    ASSERT_NE(target, nullptr);
    Map->ActiveLayer = target->no;
    // Only the point may be selected, as the status text expects exactly 1 moved object.
    Map->ClearSelection();
    point->SetSelected(true);
    // With a selection present the action moves it at once, with no click on the map.
    Tool("acToolToLayer");
    EXPECT_EQ(point->Layer, target->no);
    EXPECT_EQ(Form->StatusPanelText(3),
              "Aktív rétegbe: 1 objektum áthelyezve. További objektumok kattintással.");
    EXPECT_EQ(Map->UndoCaption(), "Aktív rétegbe");
}

} // namespace
