/*
 * Exercises the merge of a newer template into the one stored with a map, section by section as
 * the bit mask selects. The helpers build small templates, and each test then checks the merged
 * order, the field values and the Hungarian report text. Keyed sections follow the newer
 * template's order and append the entries found only in the map, while the general section
 * replaces its lists outright. The newer template is an input that must come out unaltered.
 */
#include "model/uTemplateUpdate.h"

#include "model/uTemplateFile.h"

#include <gtest/gtest.h>

namespace {
void AddStyle(TTemplate& t, const std::string& id, const std::string& font = "Arial") {
    auto s = std::make_unique<TTextStyle>();
    s->id = id;
    s->font = font;
    t.TextStyles.push_back(std::move(s));
}

// The returned reference points at the layer owned by the template, so it is good only while the
// template keeps that layer.
TLayerDef& AddLayer(TTemplate& t, int32_t no, bool visible, bool locked, int32_t color = 0) {
    auto l = std::make_unique<TLayerDef>();
    l->no = no;
    l->name = "L" + std::to_string(no);
    l->visible = visible;
    l->locked = locked;
    l->color = color;
    t.Layers.push_back(std::move(l));
    return *t.Layers.back();
}

void AddRule(TTemplate& t, const std::string& id, int32_t no) {
    auto r = std::make_unique<TCheckRule>();
    r->id = id;
    r->no = no;
    t.CheckRules.push_back(std::move(r));
}

// Leaves a space after every id, the last included, which is why the expected strings end in a
// space.
std::string Ids(const TOwnedList<TTextStyle>& list) {
    std::string r;
    for (const auto& s : list) r += s->id + " ";
    return r;
}
} // namespace

TEST(TemplateUpdate, NoSectionsChangesNothing) {
    TTemplate t, newer;
    AddStyle(t, "A");
    AddStyle(newer, "A", "Courier");
    newer.name = "új";
    const std::string before = TemplateToXmlText(t);
    // The old text shows that the report is overwritten, not appended to, even when no section is
    // chosen.
    std::string report = "régi";
    UpdateTemplateFrom(t, report, newer, 0);
    EXPECT_EQ(report, "");
    // Comparing the whole XML text catches a change in any saved field, not just in the name and
    // the style that differ here.
    EXPECT_EQ(TemplateToXmlText(t), before);
}

TEST(TemplateUpdate, TextStylesTakeTheNewerOrderThenTheMapOnlyOnes) {
    TTemplate t, newer;
    for (const char* id : {"A", "B", "C"}) AddStyle(t, id);
    AddStyle(newer, "C", "Courier");
    AddStyle(newer, "D");
    const std::string newerBefore = TemplateToXmlText(newer);
    std::string report;
    UpdateTemplateFrom(t, report, newer, tsTextStyles);
    // C exists in both and D is new, so they come first in the newer order; A and B exist only in
    // the map and follow in their old order. That gives the counts 1, 1 and 2.
    EXPECT_EQ(Ids(t.TextStyles), "C D A B ");
    EXPECT_EQ(t.TextStyleById("C")->font, "Courier");
    EXPECT_EQ(report, "Betűstílusok: 1 frissítve, 1 új, 2 megtartva (csak a rajzban)\r\n");
    // The merge has to copy the entries. Moving the owned styles out of the newer template would
    // pass the checks above but fail here.
    EXPECT_EQ(TemplateToXmlText(newer), newerBefore);
    EXPECT_EQ(newer.TextStyles.size(), 2u);
}

TEST(TemplateUpdate, KeyDifferingOnlyInCaseReplacesAndCountsAsUpdated) {
    TTemplate t, newer;
    AddStyle(t, "normal");
    AddStyle(t, "B");
    AddStyle(newer, "Normal", "Courier");
    std::string report;
    UpdateTemplateFrom(t, report, newer, tsTextStyles);
    // Keys match without regard to case, and the replacement brings its own spelling: "normal"
    // becomes "Normal" instead of standing beside it.
    EXPECT_EQ(Ids(t.TextStyles), "Normal B ");
    EXPECT_EQ(report, "Betűstílusok: 1 frissítve, 0 új, 1 megtartva (csak a rajzban)\r\n");
}

TEST(TemplateUpdate, LayersKeepTheMapsVisibilityAndLocking) {
    TTemplate t, newer;
    AddLayer(t, 21, false, true, 0x000000);
    AddLayer(t, 99, true, false);
    AddLayer(newer, 21, true, false, 0x0000FF);
    AddLayer(newer, 30, false, true);
    std::string report;
    UpdateTemplateFrom(t, report, newer, tsLayers);
    ASSERT_EQ(t.Layers.size(), 3u);
    EXPECT_EQ(t.Layers[0]->no, 21);
    // Layer 21 takes its colour from the newer template but stays hidden and locked as the user of
    // the map left it. Layer 30 has no earlier state in the map, so it arrives with the newer
    // template's flags.
    EXPECT_EQ(t.Layers[0]->color, 0x0000FF);
    EXPECT_FALSE(t.Layers[0]->visible);
    EXPECT_TRUE(t.Layers[0]->locked);
    EXPECT_EQ(t.Layers[1]->no, 30);
    EXPECT_FALSE(t.Layers[1]->visible);
    EXPECT_TRUE(t.Layers[1]->locked);
    EXPECT_EQ(t.Layers[2]->no, 99);
    EXPECT_EQ(report, "Rétegek (stílus, szabályok): 1 frissítve, 1 új, 1 megtartva (csak a rajzban)\r\n");
}

TEST(TemplateUpdate, CheckRulesAreRenumberedAfterTheMerge) {
    TTemplate t, newer;
    AddRule(t, "sajat", 5);
    AddRule(t, "regi", 2);
    AddRule(newer, "uj", 5);
    AddRule(newer, "regi", 3);
    std::string report;
    UpdateTemplateFrom(t, report, newer, tsCheckRules);
    ASSERT_EQ(t.CheckRules.size(), 3u);
    EXPECT_EQ(t.CheckRules[0]->id, "uj");
    EXPECT_EQ(t.CheckRules[0]->no, 5);
    EXPECT_EQ(t.CheckRules[1]->id, "regi");
    EXPECT_EQ(t.CheckRules[1]->no, 3);
    EXPECT_EQ(t.CheckRules[2]->id, "sajat");
    // Both "sajat" and "uj" carry number 5. The rules from the newer template keep their 5 and 3,
    // and the map's own rule moves to 6 so that no number occurs twice.
    EXPECT_EQ(t.CheckRules[2]->no, 6);
    EXPECT_EQ(report, "Ellenőrzési szabályok: 1 frissítve, 1 új, 1 megtartva (csak a rajzban)\r\n");
}

TEST(TemplateUpdate, GeneralSettingsReplaceViewsAndChangeTypes) {
    TTemplate t, newer;
    t.name = "régi";
    t.mapScale = 1000;
    t.Views.push_back(std::make_unique<TViewDef>());
    t.Views.back()->name = "csak a rajzban";
    AddStyle(t, "A");
    newer.name = "új";
    newer.mapScale = 500;
    newer.angleUnit = "gon";
    newer.OrthoDim.prec = 3;
    newer.PointLabels[plZ].show = true;
    newer.Views.push_back(std::make_unique<TViewDef>());
    newer.Views.back()->name = "változási";
    newer.ChangeTypes.push_back(std::make_unique<TChangeTypeDef>());
    newer.ChangeTypes.back()->id = "T1";
    AddStyle(newer, "X");
    std::string report;
    UpdateTemplateFrom(t, report, newer, tsGeneral);
    EXPECT_EQ(t.name, "új");
    EXPECT_EQ(t.mapScale, 500);
    EXPECT_EQ(t.angleUnit, "gon");
    EXPECT_EQ(t.OrthoDim.prec, 3);
    EXPECT_TRUE(t.PointLabels[plZ].show);
    // The view found only in the map is gone: views have no "kept" entries, and the report line
    // accordingly has no counts.
    ASSERT_EQ(t.Views.size(), 1u);
    EXPECT_EQ(t.Views[0]->name, "változási");
    ASSERT_EQ(t.ChangeTypes.size(), 1u);
    EXPECT_EQ(Ids(t.TextStyles), "A "); // other sections untouched
    EXPECT_EQ(report, "Általános beállítások (név, szögkonvenció, export, pontcímkék, ortogonális méretezés, "
                      "változási vázrajz, változástípusok) frissítve\r\n");
    // The view was copied over, so the newer template still has its own.
    ASSERT_EQ(newer.Views.size(), 1u);
}

TEST(TemplateUpdate, EverySectionReportsInBitOrder) {
    TTemplate t, newer;
    AddStyle(t, "A");
    AddLayer(t, 1, true, false);
    std::string report;
    // 1023 sets the ten lowest bits; taking out the general one leaves the nine sections reported
    // below. The newer template is empty, so the style and the layer count as kept and nothing is
    // deleted.
    UpdateTemplateFrom(t, report, newer, 1023 & ~tsGeneral);
    EXPECT_EQ(report,
              "Betűstílusok: 0 frissítve, 0 új, 1 megtartva (csak a rajzban)\r\n"
              "Vonaltípusok: 0 frissítve, 0 új, 0 megtartva (csak a rajzban)\r\n"
              "Sraffozások: 0 frissítve, 0 új, 0 megtartva (csak a rajzban)\r\n"
              "Jelkulcsok: 0 frissítve, 0 új, 0 megtartva (csak a rajzban)\r\n"
              "Kódlisták: 0 frissítve, 0 új, 0 megtartva (csak a rajzban)\r\n"
              "Adattáblák (mezők, automatikus kitöltés): 0 frissítve, 0 új, 0 megtartva (csak a rajzban)\r\n"
              "Rétegek (stílus, szabályok): 0 frissítve, 0 új, 1 megtartva (csak a rajzban)\r\n"
              "Pontkódok: 0 frissítve, 0 új, 0 megtartva (csak a rajzban)\r\n"
              "Ellenőrzési szabályok: 0 frissítve, 0 új, 0 megtartva (csak a rajzban)\r\n");
    EXPECT_EQ(Ids(t.TextStyles), "A ");
    EXPECT_EQ(t.Layers.size(), 1u);
}
