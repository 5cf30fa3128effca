// Section 18 (fill order, transparency) on the test maps: it passes and leaves the template's
// fills, the point label switch and the map as it found them, after a failed check too.
#include "app/selftest/SelfTestMapsFixture.h"
#include "model/uTemplateFile.h"

class SelfTestMovesFills : public SelfTestOnTestMaps {
protected:
    // The outcome of section 18, with what it must put back checked afterwards.
    std::string Run() {
        const TSelfTestMapState state = MapStateOf(*Map);
        const std::string tpl = TemplateToXmlText(*Map->Template);
        const bool labels = Form->FShowPointLabels;
        const std::string outcome = SectionOutcome(18);
        EXPECT_TRUE(MapStateOf(*Map) == state);
        EXPECT_EQ(TemplateToXmlText(*Map->Template), tpl);
        EXPECT_EQ(Form->FShowPointLabels, labels);
        return outcome;
    }
};

TEST_F(SelfTestMovesFills, SectionPassesAndPutsTheFillsBack) {
    EXPECT_EQ(Run(), "OK");
}

TEST_F(SelfTestMovesFills, AFailedCheckPutsTheFillsBackToo) {
    // A hidden easement layer leaves the parcel's fill on top.
    Map->Template->LayerByNo(22)->visible = false;
    EXPECT_NE(Run(), "OK");
}
