// Sections 60 and 61 (snapping, circles and arcs) on a live main window: they pass on a map with
// a layer 106 of any geometry, leave the map, its undo steps, the layer's visibility and the snap
// settings as they found them, and name a missing or unfit layer 106.
#include "app/selftest/SelfTestMainFixture.h"
#include "app/selftest/uSelfTestSections.h"
#include "platform/uAppSettings.h"

namespace {
bool SameSnap(const TSettingsSnap& a, const TSettingsSnap& b) {
    return a.point == b.point && a.mid == b.mid && a.perp == b.perp && a.int_ == b.int_ && a.off == b.off &&
           a.ortho == b.ortho && a.tol == b.tol;
}
} // namespace

class SelfTestSnapArcs : public SelfTestMainTest {
protected:
    void SetUp() override {
        SelfTestMainTest::SetUp();
        Form->resize(1000, 700);
        AddPoint(650000, 250000, "1");
        AddPoint(650030, 250020, "2");
    }
    TLayerDef* AddLayer106(TLayerGeom geometry) {
        auto layer = std::make_unique<TLayerDef>();
        layer->no = 106;
        layer->name = "Réteg 106";
        layer->geometry = geometry;
        layer->visible = false;
        Map->Template->Layers.push_back(std::move(layer));
        return Map->Template->LayerByNo(106);
    }
    static void Run(int32_t number, TMainForm& form) { FindSelfTestSection(number)->Body(form); }
};

TEST_F(SelfTestSnapArcs, SectionsPassAndPutEverythingBack) {
    const TLayerDef* layer = AddLayer106(lgAny);
    Map->PushUndo("előtte", false);
    const std::vector<std::string> contents = Contents(*Map);
    // Off with two modes on: the main switch must come back off, the modes as they were.
    AppSettings.Snap.off = true;
    AppSettings.Snap.mid = true;
    const TSettingsSnap snap = AppSettings.Snap;
    for (int32_t section : {60, 61}) {
        EXPECT_EQ(FailureOf([&] { Run(section, *Form); }), "(nem hibázott)") << section;
        EXPECT_EQ(Contents(*Map), contents) << section;
        EXPECT_EQ(Captions(Map->UndoStack), std::vector<std::string>{"előtte"}) << section;
        EXPECT_FALSE(layer->visible) << section;
        EXPECT_EQ(Map->ActiveLayer, 8) << section;
        EXPECT_TRUE(SameSnap(AppSettings.Snap, snap)) << section;
        EXPECT_EQ(Form->FTools->SnapMask, 1) << section;
        EXPECT_EQ(Form->FTools->SnapTolPx, 7) << section;
        EXPECT_EQ(Form->FTools->Tool, 0) << section;
        EXPECT_EQ(Form->FSelfTestPositive, 0) << section;
    }
}

TEST_F(SelfTestSnapArcs, AMissingOrUnfitLayerIsNamed) {
    const struct {
        int32_t Section;
        bool WithLayer;
        std::string Failure;
    } cases[] = {
        {60, false, "illesztés: nincs 106-os réteg"},
        {61, false, "ív / kör: nincs 106-os (any) réteg"},
        {61, true, "ív / kör: nincs 106-os (any) réteg"},
    };
    const TSettingsSnap snap = AppSettings.Snap;
    for (const auto& c : cases) {
        if (c.WithLayer) AddLayer106(lgLine);
        EXPECT_EQ(FailureOf([&] { Run(c.Section, *Form); }), c.Failure) << c.Section;
        EXPECT_FALSE(Map->CanUndo()) << c.Section;
        EXPECT_TRUE(SameSnap(AppSettings.Snap, snap)) << c.Section;
    }
}
