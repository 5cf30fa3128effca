// Sections 115, 109 and 149 (print colours, adjacent print areas, drawing types) on the self-test's
// main map: they pass and leave the map and the window's switches as they found them; a template
// that does not fit fails with its own message.
#include "app/selftest/SelfTestFailure.h"
#include "app/selftest/SelfTestMapsFixture.h"
#include "data/uViewStore.h"
#include "model/uPrintArea.h"
#include "model/uTemplate.h"

#include <QAction>

class SelfTestPrintTypesColours : public SelfTestMapsTest {
protected:
    void SetUp() override {
        SelfTestMapsTest::SetUp();
        Map = OpenSample("önteszt", MainTestMap);
        StartSelfTest(Map);
    }
    std::string Run(int32_t number) {
        return FailureOf([&] { FindSelfTestSection(number)->Body(*Form); });
    }
    TLayerDef* FirstPolygonLayer() const {
        for (const auto& layer : Map->Template->Layers)
            if (layer->geometry == lgPolygon) return layer.get();
        return nullptr;
    }
    TMapDoc* Map = nullptr;
};

TEST_F(SelfTestPrintTypesColours, PrintColoursPassAndLeaveMapAndSwitch) {
    // Also from a view so far out that the square would shrink to its outline.
    for (const bool printColours : {false, true}) {
        SCOPED_TRACE(printColours);
        Form->FPrintColors = printColours;
        if (printColours) Form->FViewport->Zoom /= 100;
        const double zoom = Form->FViewport->Zoom;
        const TSelfTestMapState state = MapStateOf(*Map);
        const TLayerDef* layer = FirstPolygonLayer();
        const int32_t colour = layer->color, fillColour = layer->fillColor;
        const size_t rules = layer->Rules.size();
        EXPECT_EQ(Run(115), "(nem hibázott)");
        EXPECT_EQ(MapStateOf(*Map), state);
        EXPECT_EQ(Form->FPrintColors, printColours);
        EXPECT_EQ(Form->FViewport->Zoom, zoom);
        EXPECT_EQ(layer->color, colour);
        EXPECT_EQ(layer->fillColor, fillColour);
        EXPECT_EQ(layer->Rules.size(), rules);
        EXPECT_TRUE(layer->print);
    }
    Form->FPrintColors = false;
    EXPECT_EQ(SectionOutcome(115), "OK");
}

// The section works on a copy of the template: a template that cannot show the colours stops it.
TEST_F(SelfTestPrintTypesColours, PrintColoursRefuseAnUnfitTemplate) {
    TLayerDef* layer = FirstPolygonLayer();
    ASSERT_NE(layer, nullptr);
    layer->fillPrintColor = 0x00FFFF;
    EXPECT_EQ(Run(115).rfind("nyomtatási színek: alapértékek (", 0), 0u);
    layer->fillPrintColor = -1;
    for (const auto& l : Map->Template->Layers)
        if (l->geometry == lgPolygon) l->geometry = lgLine;
    EXPECT_EQ(Run(115).rfind("nyomtatási színek: nincs poligonréteg (piros 0,", 0), 0u);
    EXPECT_FALSE(Form->FPrintColors);
}

TEST_F(SelfTestPrintTypesColours, AdjacentAreasPassAndRemoveWhatTheyStored) {
    auto kept = std::make_unique<TPrintArea>();
    kept->Name = "Terület 2"; // the name the section's first frame would take after this one
    Map->PrintAreas.push_back(std::move(kept));
    Map->SetModified(false);
    EXPECT_EQ(SectionOutcome(109), "OK");
    ASSERT_EQ(Map->PrintAreas.size(), 1u);
    EXPECT_EQ(Map->PrintAreas[0]->Name, "Terület 2");
    EXPECT_FALSE(Map->Modified);
    EXPECT_FALSE(Form->IsPrintWindowShown());
}

// Both test maps are open, so the renames also reach the neighbour map's print areas.
TEST_F(SelfTestPrintTypesColours, DrawingTypesPassAndLeaveNothingStored) {
    TMapDoc* neighbour = OpenSample("szomszed", NeighbourTestMap);
    Form->SetActiveMap(Map);
    ASSERT_EQ(neighbour->Template->name, Map->Template->name);
    neighbour->SetModified(false);
    SetViewStoreVolatile(true);
    const TSelfTestMapState state = MapStateOf(*Map);
    const std::string visible = [&] {
        std::string text;
        for (const auto& layer : Map->Template->Layers) text += layer->visible ? '1' : '0';
        return text;
    }();
    EXPECT_EQ(SectionOutcome(149), "OK");
    EXPECT_EQ(MapStateOf(*Map), state);
    EXPECT_TRUE(Map->PrintAreas.empty());
    EXPECT_TRUE(neighbour->PrintAreas.empty());
    EXPECT_FALSE(neighbour->Modified);
    EXPECT_TRUE(CurrentUserViews().empty());
    EXPECT_TRUE(CurrentRenames().empty());
    EXPECT_FALSE(Form->IsPrintWindowShown());
    EXPECT_FALSE(Form->FShowChanges);
    for (size_t i = 0; i < Map->Template->Layers.size(); ++i)
        EXPECT_EQ(Map->Template->Layers[i]->visible, visible[i] == '1') << i;
    SetViewStoreVolatile(false);
}
