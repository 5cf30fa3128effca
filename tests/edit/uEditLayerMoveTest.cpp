/*
 * Exercises tool 22, which moves objects to the active layer, through the fixture's Tools, Doc and
 * Host. SetUp builds four layers, and their geometry and lock decide which moves are refused.
 * Selecting the tool with objects already selected moves them as one batch; with no selection, a
 * click moves the object under it. The outcome is read from the last prompt, the objects' layers
 * and the undo stack.
 */
#include "edit/EditFixture.h"

#include <string>

namespace {

class EditLayerMove : public EditFixture {
protected:
    void SetUp() override {
        // Layer numbers are the array index plus one, so "Zárt" is 3 and "Bármi" is 4, the active
        // layer.
        const std::pair<const char*, TLayerGeom> layers[] = {
            {"Vonalak", lgLine}, {"Pontok", lgPoint}, {"Zárt", lgAny}, {"Bármi", lgAny}};
        for (int32_t i = 0; i < 4; ++i) {
            TLayerDef& l = AddLayer(Doc, i + 1);
            l.name = layers[i].first;
            l.geometry = layers[i].second;
        }
        Doc.Template->LayerByNo(3)->locked = true;
        Doc.ActiveLayer = 4;
    }
};

TEST_F(EditLayerMove, TheSelectionMovesAsOneStepSkippingWhatIsRefused) {
    struct TCase {
        const char* Name;
        int32_t Layer; // of the third selected point
        std::string Reason;
    };
    const TCase cases[] = {
        {"already there", 4, "Az objektum már az aktív rétegen van."},
        {"from a locked layer", 3, "Az objektum rétege (\"Zárt\") zárolt."},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Reset();
        Host.Clear();
        TMapPoint* p = AddPoint(Doc, {0, 0}, 2);
        TPolyEnt* line = AddLine(Doc, {10, 0}, {20, 0}, 1);
        TMapPoint* third = AddPoint(Doc, {-10, 0}, c.Layer);
        for (TMapObject* o :
             {static_cast<TMapObject*>(p), static_cast<TMapObject*>(line), static_cast<TMapObject*>(third)})
            o->SetSelected(true);
        Tools.SetTool(22);
        // The point on layer 2 and the line on layer 1 move; the third object is skipped and its
        // reason is quoted, giving 2 moved and 1 left out.
        EXPECT_EQ(LastPrompt(), "Aktív rétegbe: 2 objektum áthelyezve, 1 kimaradt (" + c.Reason +
                                    "). További objektumok kattintással.");
        EXPECT_EQ(p->Layer, 4);
        EXPECT_EQ(line->Layer, 4);
        EXPECT_EQ(third->Layer, c.Layer);
        EXPECT_EQ(Doc.SelectedCount(), 3);
        EXPECT_EQ(Doc.UndoStack.size(), 1u);
        EXPECT_EQ(Doc.UndoCaption(), "Aktív rétegbe");
        // Ids are read before Undo because the objects are looked up again afterwards, not reached
        // through p and line.
        const int32_t pId = p->Id, lineId = line->Id;
        Doc.Undo();
        EXPECT_EQ(Doc.FindById(pId)->Layer, 2);
        EXPECT_EQ(Doc.FindById(lineId)->Layer, 1);
    }
}

TEST_F(EditLayerMove, ABatchThatMovesNothingPushesNoStep) {
    AddPoint(Doc, {0, 0}, 4)->SetSelected(true);
    Tools.SetTool(22);
    EXPECT_EQ(LastPrompt(),
              "Aktív rétegbe: 0 objektum áthelyezve, 1 kimaradt (Az objektum már az aktív rétegen "
              "van.). További objektumok kattintással.");
    EXPECT_FALSE(Doc.CanUndo());
    EXPECT_EQ(Host.Count("OnDocChanged"), 0);
}

TEST_F(EditLayerMove, AClickMovesOneObjectOrSaysWhyNot) {
    struct TCase {
        const char* Name;
        int32_t Active;
        std::string Prompt;
    };
    // SetUp creates layers 1 to 4, so an active layer of 9 matches none of them.
    const TCase cases[] = {
        {"a polygon on a line layer", 1, "Poligon nem tehető a(z) \"Vonalak\" rétegre (line)."},
        {"no active layer", 9, "Nincs aktív réteg."},
        {"a locked active layer", 3, "Az aktív réteg (\"Zárt\") zárolt."},
        {"moved", 4, "Poligon áthelyezve: Bármi."},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Reset();
        Host.Clear();
        // The square spans -20 to 20 both ways, so the click at (0, 0) is inside it and the later
        // one at (90, 90) misses.
        TPolyEnt* square = AddSquare(Doc, {-20, -20}, 40, 2);
        Doc.ActiveLayer = c.Active;
        Tools.SetTool(22);
        ClickAt({0, 0});
        EXPECT_EQ(LastPrompt(), c.Prompt);
        const bool moved = c.Active == 4;
        EXPECT_EQ(square->Layer, moved ? 4 : 2);
        EXPECT_EQ(square->Selected, moved);
        EXPECT_EQ(Doc.CanUndo(), moved);
    }
    Host.Clear();
    ClickAt({90, 90});
    EXPECT_EQ(LastPrompt(), "Itt nincs objektum.");
}

} // namespace
