// Sections 33 to 36 (text and symbol windows, direction measuring, dragging a symbol onto a line)
// on the two test maps, and the main window's hooks they use: the edit-object recorder and the
// text window's preview.
#include "app/selftest/SelfTestMainFixture.h"
#include "app/selftest/SelfTestMapsFixture.h"

namespace {

class SelfTestTextSymbolWindows : public SelfTestMapsTest {
protected:
    void SetUp() override {
        SelfTestMapsTest::SetUp();
        Other = OpenSample("onteszt_szomszed", "onteszt_szomszed.gml");
        Map = OpenSample("onteszt_terkep", "onteszt_terkep.gml");
        StartSelfTest(Map);
        Map->PushUndo("előtte", false);
        Map->SetModified(false);
    }
    bool HasSideFile(const std::string& suffix) const {
        return fs::exists(Folder.Dir.Path / ("onteszt_" + suffix));
    }
    TMapDoc* Other = nullptr;
    TMapDoc* Map = nullptr;
};

TEST_F(SelfTestTextSymbolWindows, AllFourPassAndLeaveTheMapAsFound) {
    const TSelfTestMapState map = MapStateOf(*Map);
    const auto editHook = Form->FTools->OnEditObject.target_type().hash_code();
    for (int32_t section : {33, 34, 35, 36}) {
        EXPECT_EQ(SectionOutcome(section), "OK") << section;
        EXPECT_EQ(MapStateOf(*Map), map) << section;
        EXPECT_EQ(Form->FTools->OnEditObject.target_type().hash_code(), editHook) << section;
        EXPECT_FALSE(Form->FPreviewObject) << section;
        EXPECT_FALSE(Form->FSymbolPreview) << section;
        EXPECT_FALSE(Form->FTools->DirMeasuring) << section;
    }
    EXPECT_EQ(Form->FSelfTestErrorCount, 0);
    for (const char* picture : {"jelkulcs_elonezet.png", "felirat_elonezet.png", "jelkulcs_ablak.png"})
        EXPECT_TRUE(HasSideFile(picture)) << picture;
}

// Without the template symbol "12" section 34 stops before touching the map and 36 inside its own
// undo step, which the clean-up takes away.
TEST_F(SelfTestTextSymbolWindows, MissingSymbolFailsCleanly) {
    TSymbol* twelve = Map->Template->SymbolWithCode("12");
    ASSERT_TRUE(twelve);
    twelve->code = "12x";
    const TSelfTestMapState map = MapStateOf(*Map);
    for (int32_t section : {34, 36}) {
        EXPECT_EQ(SectionOutcome(section), "nincs \"12\" jelkulcs a sablonban") << section;
        EXPECT_EQ(MapStateOf(*Map), map) << section;
    }
    twelve->code = "12";
}

TEST_F(SelfTestTextSymbolWindows, RecorderNotesTheObjectAndPreviewKeepsACopy) {
    TTextEnt* text = nullptr;
    for (const auto& obj : Map->Objects)
        if ((text = dynamic_cast<TTextEnt*>(obj.get()))) break;
    ASSERT_TRUE(text);
    Form->RecordEditedObject(text);
    EXPECT_EQ(Form->FSelfTestEditedObject, text);

    auto copy = text->Clone();
    static_cast<TTextEnt*>(copy.get())->Text = "másik";
    Form->TextPreviewChanged(copy.get());
    copy.reset();
    const auto* preview = dynamic_cast<const TTextEnt*>(Form->FPreviewObject.get());
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->Text, "másik");
    Form->TextPreviewChanged(nullptr);
    EXPECT_FALSE(Form->FPreviewObject);
}

} // namespace
