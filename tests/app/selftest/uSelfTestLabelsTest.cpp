// Section 13 (own format, a new text style for a layer) on the test maps: it passes and leaves
// the label's format and the template's text styles as it found them.
#include "app/selftest/SelfTestMapsFixture.h"
#include "model/uTemplateFile.h"

namespace {

class SelfTestLabels : public SelfTestOnTestMaps {};

TEST_F(SelfTestLabels, OwnFormatSectionPutsTheLabelAndTheStylesBack) {
    const TTextEnt* text = nullptr;
    for (const auto& o : Map->Objects)
        if (auto* t = dynamic_cast<const TTextEnt*>(o.get())) text = t;
    ASSERT_NE(text, nullptr);
    const int32_t id = text->Id;
    const TTextFormat format = text->TextFormat;
    const std::string tpl = TemplateToXmlText(*Map->Template);
    EXPECT_EQ(SectionOutcome(13), "OK");
    const auto* after = dynamic_cast<const TTextEnt*>(Map->FindById(id));
    ASSERT_NE(after, nullptr);
    EXPECT_TRUE(after->TextFormat == format);
    EXPECT_EQ(TemplateToXmlText(*Map->Template), tpl);
}

} // namespace
