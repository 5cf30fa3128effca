// The move, copy, rotate and delete commands through the main window on the sample map.
#include "app/SidePanelFixture.h"
#include "model/uLayerAssign.h"
#include "model/uMapDoc.h"
#include "model/uMapFile.h"
#include "model/uText.h"

#include <QAction>
#include <QCoreApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

// Selects objects of the sample map, runs a transform or delete on them and compares the map
// before and after. Clicks pass through whole pixels, so expected shifts are worked out with
// Pixel, which rounds as Click does. Dialog answers are queued ahead of the call that opens the
// dialog. Fingerprint stands for the state of the map when undo and redo are checked.
class MainMoveXformTest : public SidePanelTest {
protected:
    void SetUp() override {
        SidePanelTest::SetUp();
        Map = OpenSampleMapOnScreen();
        ASSERT_NE(Map, nullptr);
        ASSERT_EQ(Form->FActiveMap, Map);
        Form->ZoomAll();
        Form->FTools->SnapOn = false;
    }
    // Returns the first match, or null when there is none, so callers assert before using it.
    TPolyEnt* Parcel(const std::string& hrsz) const {
        for (const auto& o : Map->Objects)
            if (auto* p = dynamic_cast<TPolyEnt*>(o.get()); p && p->GetAttrValue("HRSZ") == hrsz) return p;
        return nullptr;
    }
    // NaN for a missing id makes the coordinate checks fail, both the exact and the near ones.
    TPt At(int32_t id) const {
        const TMapPoint* p = Map->FindPointById(id);
        return p ? TPt{p->X, p->Y} : TPt{NAN, NAN};
    }
    void Click(TPt p) {
        const auto s = Form->FViewport->MapToScreen(p);
        const int32_t x = static_cast<int32_t>(std::lround(s.X)), y = static_cast<int32_t>(std::lround(s.Y));
        Form->MapMouseMove(nullptr, 0, x, y);
        Form->MapMouseDown(nullptr, 0, 0, x, y);
        Form->MapMouseUp(nullptr, 0, 0, x, y);
    }
    // The map position a click at p lands on: the nearest pixel's centre.
    TPt Pixel(TPt p) const {
        // This rounding has to stay the same as in Click, or the expected shifts no longer match
        // what the tools receive.
        const auto s = Form->FViewport->MapToScreen(p);
        return Form->FViewport->ScreenToMap(static_cast<int32_t>(std::lround(s.X)),
                                            static_cast<int32_t>(std::lround(s.Y)));
    }
    void Choose(const char* action) {
        Form->UpdateAllActions();
        Form->Action(action)->trigger();
    }
    // Every object with its id, its point's place or its rings.
    std::string Fingerprint() const {
        // Object order, ids, ring ids and coordinates to six decimals count here. Attributes,
        // layers and selection do not, so equal fingerprints say nothing about those.
        std::string s;
        for (const auto& o : Map->Objects) {
            s += std::to_string(o->GetKind()) + ":" + std::to_string(o->Id);
            if (auto* p = dynamic_cast<const TMapPoint*>(o.get()))
                s += "@" + FormatFloatInv(p->X, 6) + "," + FormatFloatInv(p->Y, 6);
            if (auto* poly = dynamic_cast<const TPolyEnt*>(o.get()))
                for (const TIdArray& ring : poly->Rings) s += "|" + IdListToText(ring);
            s += "\n";
        }
        return s;
    }
    size_t Count(TObjKind kind) const {
        size_t n = 0;
        for (const auto& o : Map->Objects) n += o->GetKind() == kind;
        return n;
    }

    TMapDoc* Map = nullptr;
};

TEST_F(MainMoveXformTest, MovingAParcelSplitsItsSharedVerticesAsTheMessageSays) {
    TPolyEnt* parcel = Parcel("123/2");
    ASSERT_NE(parcel, nullptr);
    // Copied by value, because the move puts new ids into the parcel's own ring.
    const TIdArray ring = parcel->Rings[0];
    // The shared vertices stay for the neighbours: plain ones are copied, numbered ones replaced.
    std::unordered_set<int32_t> shared;
    int32_t plain = 0, numbered = 0;
    // The insert succeeds once per id, so a vertex used by several neighbours is counted a single
    // time.
    for (int32_t id : ring)
        for (TMapObject* user : Map->ObjectsUsingPoint(id))
            if (user != parcel && shared.insert(id).second)
                (IsPlainVertexPoint(*Map, Map->FindPointById(id)) ? plain : numbered) += 1;
    ASSERT_GT(shared.size(), 0u);
    const std::string before = Fingerprint();
    // Filled in the set's iteration order. The set is not changed afterwards, so the later loop
    // meets the same ids in the same order and index i fits.
    std::vector<TPt> sharedAt;
    for (int32_t id : shared) sharedAt.push_back(At(id));
    parcel->SetSelected(true);
    Choose("acToolMove");
    ASSERT_EQ(Form->FTools->Tool, 8);
    const TPt base = At(ring[0]);
    // The first click sets the base point and the second the target.
    Click(base);
    Click(base + TPt{3, 4});
    // The tool moves by the difference of two pixel positions, which is near (3, 4) but seldom
    // exactly that.
    const TPt shift = Pixel(base + TPt{3, 4}) - Pixel(base);
    EXPECT_EQ(Form->StatusPanelText(3),
              "Mozgatás kész; a nem mozgatott objektumokkal közös pontok helyben maradtak (" +
                  std::to_string(plain) + " technikai pont levált, " + std::to_string(numbered) +
                  " új pont).");
    size_t i = 0;
    for (int32_t id : shared) {
        EXPECT_EQ(At(id).X, sharedAt[i].X);
        EXPECT_EQ(At(id).Y, sharedAt[i++].Y);
    }
    // Read through the parcel's present ring: the old id at this place may belong to a shared
    // vertex that stayed behind.
    const TPt moved = At(parcel->Rings[0][0]);
    EXPECT_NEAR(moved.X - base.X, shift.X, 1e-6);
    EXPECT_NEAR(moved.Y - base.Y, shift.Y, 1e-6);
    EXPECT_EQ(Map->UndoCaption(), "Mozgatás");
    EXPECT_EQ(Map->UndoStack.size(), 1u);
    // Undo has to bring back the original vertex ids too, since the fingerprint contains the
    // rings.
    Map->Undo();
    EXPECT_EQ(Fingerprint(), before);
}

TEST_F(MainMoveXformTest, TheCopyToolMakesACopyPerClick) {
    TPolyEnt* parcel = Parcel("124");
    ASSERT_NE(parcel, nullptr);
    const size_t polygons = Count(okPolygon);
    parcel->SetSelected(true);
    Choose("acToolCopy");
    ASSERT_EQ(Form->FTools->Tool, 23);
    const TPt base = At(parcel->Rings[0][0]);
    Click(base);
    Click(base + TPt{0, 20});
    Click(base + TPt{0, 40});
    EXPECT_EQ(Count(okPolygon), polygons + 2);
    // Each target click is an undo step of its own; the base click adds none.
    EXPECT_EQ(Map->UndoStack.size(), 2u);
    EXPECT_EQ(Map->UndoCaption(), "Másolás");
    EXPECT_EQ(Form->StatusPanelText(3),
              "Másolat kész. Következő célpont kattintással; Esc / jobb gomb: vége.");
    // Both copies are measured from the one base point.
    const TPolyEnt* last = nullptr;
    // Walks from the back and stops at the first polygon or polyline, relying on new objects being
    // appended to the list.
    for (auto it = Map->Objects.rbegin(); !last && it != Map->Objects.rend(); ++it)
        last = dynamic_cast<const TPolyEnt*>(it->get());
    ASSERT_NE(last, nullptr);
    const TPt corner = At(last->Rings[0][0]);
    const TPt shift = Pixel(base + TPt{0, 40}) - Pixel(base);
    EXPECT_NEAR(corner.X - base.X, shift.X, 1e-6);
    EXPECT_NEAR(corner.Y - base.Y, shift.Y, 1e-6);
    // The original stays selected, so the next click copies it again and not the latest copy.
    EXPECT_TRUE(parcel->Selected);
}

TEST_F(MainMoveXformTest, TheRotateToolTurnsTheSelectionByATypedAngle) {
    TPolyEnt* building = nullptr;
    // Without a break the last match wins, unlike the search in the delete test, which stops at
    // the first.
    for (const auto& o : Map->Objects)
        if (auto* p = dynamic_cast<TPolyEnt*>(o.get()); p && p->GetAttrValue("RENDELTETES") == "2")
            building = p;
    ASSERT_NE(building, nullptr);
    const TIdArray ring = building->Rings[0];
    // Taken before the turn, because the same point id is read again afterwards.
    const TPt far = At(ring[2]);
    building->SetSelected(true);
    Choose("acToolRotate");
    ASSERT_EQ(Form->FTools->Tool, 9);
    ASSERT_EQ(Form->FTools->XformPhase, 1);
    const TPt base = At(ring[0]);
    Click(base);
    ASSERT_EQ(Form->FTools->XformPhase, 2);
    // The centre is read from the tool, since the click lands on a pixel and not exactly on the
    // corner.
    const TPt centre = Form->FTools->XformBase;
    std::string asked;
    // Queued before Enter, which opens the dialog. EXPECT is used because ASSERT returns without a
    // value and cannot stand in a lambda that returns int; another kind of dialog is cancelled.
    QueueModalAnswer([&asked](QDialog& d) {
        auto* box = dynamic_cast<QInputDialog*>(&d);
        EXPECT_NE(box, nullptr);
        if (!box) return int(mrCancel);
        asked = box->labelText().toStdString();
        box->setTextValue("90");
        return int(mrOK);
    });
    int32_t key = 13;
    Form->MapKeyDown(nullptr, key, 0);
    EXPECT_EQ(asked, "Szög (fok; pozitív: az óramutató járásával ellentétes):");
    const TPt turned = At(ring[2]);
    // A quarter turn counter-clockwise takes an offset (dx, dy) to (-dy, dx): (4, 1) becomes (-1,
    // 4).
    EXPECT_NEAR(turned.X - centre.X, -(far.Y - centre.Y), 1e-6);
    EXPECT_NEAR(turned.Y - centre.Y, far.X - centre.X, 1e-6);
    EXPECT_EQ(Map->UndoCaption(), "Elforgatás");
    EXPECT_EQ(Map->UndoStack.size(), 1u);
    EXPECT_EQ(Form->FTools->XformPhase, 2); // the rotation goes on from the reached direction
}

TEST_F(MainMoveXformTest, DeleteAsksBothQuestionsAndTakesTheFreedPoints) {
    TPolyEnt* parcel = Parcel("123/1");
    TPolyEnt* building = nullptr;
    for (const auto& o : Map->Objects)
        if (auto* p = dynamic_cast<TPolyEnt*>(o.get()); p && p->GetAttrValue("RENDELTETES") == "1") {
            building = p;
            break;
        }
    ASSERT_TRUE(parcel && building);
    // A corner the parcel alone uses, and the building with its own numbered corners.
    int32_t corner = 0;
    for (int32_t id : parcel->Rings[0])
        if (Map->ObjectsUsingPoint(id).size() == 1) corner = id;
    ASSERT_NE(corner, 0);
    // Ids are copied out now because the building leaves the map in the deletion and its pointer
    // must not be used after that.
    const TIdArray corners = building->Rings[0];
    const int32_t buildingId = building->Id, parcelId = parcel->Id;
    const size_t parcelVertices = parcel->Rings[0].size();
    // The selected corner raises the first question, as its parcel is not selected; the building's
    // numbered vertices raise the second.
    Map->FindById(corner)->SetSelected(true);
    building->SetSelected(true);
    std::vector<std::string> questions;
    for (int i = 0; i < 2; ++i)
        QueueModalAnswer([&questions](QDialog& d) {
            auto* box = dynamic_cast<QMessageBox*>(&d);
            EXPECT_NE(box, nullptr);
            if (box) questions.push_back(box->text().toStdString());
            return int(mrYes);
        });
    EXPECT_TRUE(Form->FTools->DeleteSelected("Törlés"));
    // An ASSERT, because the lines below index both entries.
    ASSERT_EQ(questions.size(), 2u);
    // rfind with position 0 tests for a prefix, so the wording after it is left open.
    EXPECT_EQ(questions[0].rfind("1 kijelölt pont más (nem kijelölt) vonal, poligon, ív vagy kör pontja.", 0),
              0u);
    EXPECT_EQ(questions[1].rfind("A törlendő vonalak / poligonok " + std::to_string(corners.size()) +
                                     " (pontszámmal / pontkóddal rendelkező) töréspontját",
                                 0),
              0u);
    EXPECT_EQ(Map->FindById(buildingId), nullptr);
    EXPECT_EQ(Map->FindById(corner), nullptr);
    for (int32_t id : corners) EXPECT_EQ(Map->FindById(id), nullptr);
    auto* left = dynamic_cast<TPolyEnt*>(Map->FindById(parcelId));
    ASSERT_NE(left, nullptr);
    // The parcel survives its corner's deletion with exactly one vertex fewer.
    EXPECT_EQ(left->Rings[0].size(), parcelVertices - 1);
    EXPECT_EQ(Map->UndoCaption(), "Törlés");
    EXPECT_EQ(Map->SelectedCount(), 0);
}

TEST_F(MainMoveXformTest, WholeMapMovesPastTheUndoBudgetKeepTheNewestAndUndoWalksBackThroughThem) {
    Choose("acSelectAll");
    ASSERT_EQ(Map->SelectedCount(), static_cast<int32_t>(Map->Objects.size()));
    const auto moveAll = [&] {
        Choose("acToolMove");
        // The base is a fixed screen position, so it does not depend on where earlier moves have
        // taken the objects.
        const TPt base = Form->FViewport->ScreenToMap(300, 300);
        Click(base);
        Click(base + TPt{2, 1});
    };
    // The size of a whole-map step decides the budget: room for about four of them.
    moveAll();
    ASSERT_EQ(Map->UndoStack.size(), 1u);
    const int64_t first = Map->UndoStacksBytes();
    moveAll();
    // The first step and a later one are measured separately, as their sizes may differ. With 1000
    // bytes after the first and 2100 after the second, the budget is 1000 + 3 * 1100 + 1 = 4301.
    Map->UndoBudgetBytes = first + (Map->UndoStacksBytes() - first) * 3 + 1;
    std::vector<std::string> states;
    for (int i = 0; i < 8; ++i) {
        // Each state is stored before its move, so states[i] is what undoing move i must restore.
        states.push_back(Fingerprint());
        moveAll();
        EXPECT_EQ(Map->UndoCaption(), "Mozgatás");
        EXPECT_LE(Map->UndoStacksBytes(), Map->UndoBudgetBytes);
    }
    const size_t kept = Map->UndoStack.size();
    // Fewer than 8 shows that old steps were dropped, and also keeps the undo loop within the
    // recorded states.
    EXPECT_GE(kept, 3u);
    EXPECT_LT(kept, 8u);
    const std::string last = Fingerprint();
    for (size_t i = 0; i < kept; ++i) {
        Form->UpdateAllActions();
        ASSERT_TRUE(Form->Action("acUndo")->isEnabled()) << i;
        Form->Action("acUndo")->trigger();
        // With 8 states, i = 0 compares with states[7], the map before the last move, and i = 1
        // with states[6].
        EXPECT_EQ(Fingerprint(), states[states.size() - 1 - i]) << i;
    }
    Form->UpdateAllActions();
    // Once the kept steps are used up undo is disabled, although more moves than that were made.
    EXPECT_FALSE(Form->Action("acUndo")->isEnabled());
    for (size_t i = 0; i < kept; ++i) Choose("acRedo");
    EXPECT_EQ(Fingerprint(), last);
}

} // namespace
