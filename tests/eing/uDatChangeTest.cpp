/*
 * Pins the text, layer and plan helpers that a DAT parcel change relies on, largely through tables
 * of inputs and expected results. No fixture or shared state links the tests: one that needs a
 * document or a plan builds its own and fills only the fields its helper reads. Unusable input is
 * expected to give a defined result such as an empty string, -1 or false.
 */
#include "eing/dat/uDatChange.h"

#include "model/uMapDoc.h"
#include "support/DocBuilder.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// The format must match as a whole, ignoring case, so "dat2" fails. A null document counts as not
// DAT.
TEST(DatChangeModel, DatMapByExportFormat) {
    const struct {
        const char* Format;
        bool Dat;
    } cases[] = {{"DAT", true}, {"dat", true}, {"dat2", false}, {"", false}, {"eing", false}};
    for (const auto& c : cases) {
        TMapDoc doc;
        doc.Template->exportFormat = c.Format;
        EXPECT_EQ(IsDatMap(&doc), c.Dat) << c.Format;
    }
    EXPECT_FALSE(IsDatMap(nullptr));
}

// One input goes through all four functions, and an empty column means no code exists for it.
// Padding must not hide a code: "007" still yields 4559. Zeros are stripped only in front of
// another digit, so "0/5" stays as it is.
TEST(DatChangeModel, ValueConversions) {
    const struct {
        const char* In;
        const char* Hrsz;
        const char* Fekves;
        const char* MuvelAg;
        const char* MinOszt;
    } cases[] = {
        {"(0012/3)", "12/3", "", "", ""},
        {"0/5", "0/5", "", "", ""},
        {" 2 ", "2", "3720", "4560", "1000001502"},
        {"1", "1", "3719", "4561", "1000001501"},
        {"3", "3", "3721", "4562", "1000001503"},
        {"4", "4", "", "4556", "1000001504"},
        {"0", "0", "", "", "7545"},
        {"8", "8", "", "4552", "1000001508"},
        {"9", "9", "", "4557", ""},
        {"11", "11", "", "4553", ""},
        {"12", "12", "", "", ""},
        {"", "", "", "", ""},
        {"x", "x", "", "", ""},
        {"007", "7", "", "4559", "1000001507"},
        {" ( 012 ) ", "12", "", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NormaliseHrsz(c.In), c.Hrsz) << c.In;
        EXPECT_EQ(FekvesCode(c.In), c.Fekves) << c.In;
        EXPECT_EQ(MuvelAgCode(c.In), c.MuvelAg) << c.In;
        EXPECT_EQ(MinOsztCode(c.In), c.MinOszt) << c.In;
    }
}

// Comma and dot both work as decimal sign and halves round up, so "12,5" gives 13. Negative or
// partly numeric text gives -1, which keeps it distinct from a real area of 0.
TEST(DatChangeModel, AreasPointNumbersAndSignedTexts) {
    const struct {
        const char* Text;
        int64_t Area;
    } areas[] = {{"12,6", 13},   {"12.4", 12}, {"-5", -1},    {"-5,5", -1},  {"abc", -1}, {"", -1},
                 {" 250 ", 250}, {"0", 0},     {"1 000", -1}, {"1,2,3", -1}, {"$10", -1}, {"12,5", 13}};
    for (const auto& c : areas) EXPECT_EQ(ParseDatArea(c.Text), c.Area) << c.Text;
    EXPECT_EQ(PointNoValue(" 1024 "), 1024);
    // Text that is not wholly a number gets the largest value, so it compares above ordinary point
    // numbers.
    EXPECT_EQ(PointNoValue("12a"), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(SignedIntText(3), "+3");
    EXPECT_EQ(SignedIntText(0), "0");
    EXPECT_EQ(SignedIntText(-2), "-2");
    EXPECT_EQ(DatTextKindCaption("TX15"), "Minőségi osztály felirat");
    EXPECT_EQ(DatTextKindCaption("TX99"), "Felirat");
}

TEST(DatChangeModel, ChangeTypesThatRenewParcels) {
    for (const char* t : {"telekfelosztas", "telekcsoport-ujraosztas", "kisajatitas", "kozos-tulajdon"})
        EXPECT_FALSE(ChangeTypeKeepsParcels(t)) << t;
    // Matching is case-sensitive, and an unknown or empty type counts as keeping the parcels.
    for (const char* t : {"Telekfelosztas", "", "telekhatar-rendezes", "epitmeny-eoi"})
        EXPECT_TRUE(ChangeTypeKeepsParcels(t)) << t;
}

TEST(DatChangeModel, LayersByNameThenByTableName) {
    TMapDoc doc;
    TDocBuilder b{doc};
    // Drops the template's own layers so that only the four below can match.
    doc.Template->Layers.clear();
    b.Layer(1, "FOLDRESZLETEK").name = "Földrészletek";
    b.Layer(2, "CIMKOORDINATA").geometry = lgPoint;
    b.Layer(3, "X").name = "ALRESZLETEK";
    b.Layer(4, "ALRESZLETEK").name = "Alrészletek";
    EXPECT_EQ(LayerNoByName(doc, "FOLDRESZLETEK", false), 1);
    EXPECT_EQ(LayerNoByName(doc, "CIMKOORDINATA", true), 2);
    EXPECT_EQ(LayerNoByName(doc, "CIMKOORDINATA", false), -1);
    EXPECT_EQ(LayerNoByName(doc, "ALRESZLETEK", false), 3); // the layer's own name wins
    EXPECT_EQ(LayerNoByName(doc, "EPULETEK", false), -1);
}

TEST(DatChangeModel, PlanQueries) {
    TDatChangePlan plan;
    plan.Parcels.resize(3);
    plan.Parcels[0].Op = dpSame;
    plan.Parcels[0].OldId = 7;
    plan.Parcels[1].Op = dpSame;
    plan.Parcels[1].OldId = 8;
    plan.Parcels[2].Op = dpNew;
    plan.Olds.emplace_back().Id = 8;
    // Parcels 0 and 1 are both dpSame; only parcel 1 has its OldId, 8, among the Olds, which makes
    // it affected. A new parcel is affected without such an entry, and index 3, past the end,
    // gives false.
    EXPECT_FALSE(IsParcelAffected(plan, 0));
    EXPECT_TRUE(IsParcelAffected(plan, 1));
    EXPECT_TRUE(IsParcelAffected(plan, 2));
    EXPECT_FALSE(IsParcelAffected(plan, 3));
    EXPECT_EQ(DatOldIndex(plan, 8), 0);
    EXPECT_EQ(DatOldIndex(plan, 7), -1);
    EXPECT_TRUE(ParcelKeepsIdentity(plan.Parcels[0]));
    EXPECT_FALSE(ParcelKeepsIdentity(plan.Parcels[2]));
    AddDatWarning(plan, "a");
    AddDatWarning(plan, "b");
    EXPECT_EQ(plan.Warnings, "a\r\nb");
}

} // namespace
