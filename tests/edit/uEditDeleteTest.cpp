#include "edit/EditFixture.h"

namespace {

class EditDelete : public EditFixture {
protected:
    // Two lines meeting at the point Shared.
    TPolyEnt* A = nullptr;
    TPolyEnt* B = nullptr;
    int32_t Shared = 0;
    void TwoLines() {
        A = AddLine(Doc, {0, 0}, {10, 0});
        Shared = A->Rings[0][1];
        auto l = std::make_unique<TPolyEnt>(okPolyline);
        l->Rings.push_back({Shared, AddPoint(Doc, {20, 0})->Id});
        B = static_cast<TPolyEnt*>(Doc.AddObject(std::move(l)));
    }
};

TEST_F(EditDelete, LeftOverPointsGoWithTheLines) {
    struct TCase {
        const char* Name;
        bool Numbered, Both, Answer;
        int32_t Questions;
        bool SharedKept;
    };
    const TCase cases[] = {
        {"one line: the other keeps the point", false, false, true, 0, true},
        {"both lines take the plain point", false, true, true, 0, false},
        {"a numbered point is asked for, yes", true, true, true, 1, false},
        {"a numbered point is asked for, no", true, true, false, 1, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Doc.Clear();
        Host.Clear();
        TwoLines();
        if (c.Numbered) Doc.FindPointById(Shared)->No = "12";
        const int32_t aStart = A->Rings[0][0], bId = B->Id;
        A->SetSelected(true);
        if (c.Both) B->SetSelected(true);
        Host.ConfirmAnswer = c.Answer;
        EXPECT_TRUE(Tools.DeleteSelected("Törlés"));
        EXPECT_EQ(Host.Count("OnConfirm"), c.Questions);
        if (c.Questions) {
            EXPECT_NE(Host.Last("OnConfirm")->Text.find("1 (pontszámmal"), std::string::npos);
        }
        EXPECT_EQ(Doc.FindById(Shared) != nullptr, c.SharedKept);
        EXPECT_EQ(Doc.FindById(aStart), nullptr);
        EXPECT_EQ(Doc.FindById(bId) != nullptr, !c.Both);
        EXPECT_EQ(Doc.UndoCaption(), "Törlés");
    }
}

TEST_F(EditDelete, SelectedPointLeavesItsUsers) {
    TPolyEnt* tri = AddPoly(Doc, okPolygon, {{0, 0}, {10, 0}, {0, 10}});
    const int32_t triId = tri->Id, corner = tri->Rings[0][0];
    auto circle = std::make_unique<TArcEnt>(okCircle);
    TMapPoint* centre = AddPoint(Doc, {50, 50});
    circle->Pts = {centre->Id};
    circle->Radius = 2;
    const int32_t circleId = Doc.AddObject(std::move(circle))->Id;
    Doc.FindById(corner)->SetSelected(true);
    centre->SetSelected(true);

    // No: nothing changes and no undo step is left.
    Host.ConfirmAnswer = false;
    EXPECT_FALSE(Tools.DeleteSelected("Törlés"));
    EXPECT_NE(Host.Last("OnConfirm")->Text.find("2 kijelölt pont más"), std::string::npos);
    EXPECT_NE(Doc.FindById(corner), nullptr);
    EXPECT_FALSE(Doc.CanUndo());

    Host.ConfirmAnswer = true;
    EXPECT_TRUE(Tools.DeleteSelected("Törlés"));
    EXPECT_EQ(Doc.FindById(corner), nullptr);
    EXPECT_EQ(Doc.FindById(triId), nullptr); // two vertices are no polygon
    EXPECT_EQ(Doc.FindById(circleId), nullptr);
    EXPECT_EQ(Host.Names().back(), "OnSelectionChanged");
    EXPECT_FALSE(Tools.DeleteSelected("Törlés")); // nothing selected any more
}

} // namespace
