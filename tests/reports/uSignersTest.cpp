/*
 * Checks who signs a sheet: the firm, the maker and the certifier are read from a map's attributes
 * or the stored defaults, turned into placeholder values, and chosen in a Qt frame. The names are
 * valid only if they occur in the firm and staff lists of the global AppSettings, which is
 * refilled with sample data before each test and then changed freely by the tests. An empty maker
 * means throughout that the certifier made the sheet too. The staff editor behind the frame's
 * button is a global hook, replaced here by a lambda.
 */
#include "reports/office/fSigners.h"
#include "reports/office/uSigners.h"

#include "model/uModel.h"
#include "support/SheetFixture.h"
#include "support/TestQtApp.h"
#include "support/TestSettingsFolder.h"

#include <QComboBox>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {
class SignersTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Qt needs its application object before the first widget is created, and two of the tests
        // build a frame.
        EnsureTestApplication();
        FillSampleStaff();
    }
    // The hook set by the last test captures local variables by reference, so it must not outlive
    // that test.
    void TearDown() override { StaffSettingsEditor = nullptr; }
    static TAttrList Meta(std::initializer_list<std::pair<const char*, const char*>> pairs) {
        TAttrList m;
        for (const auto& [k, v] : pairs) m.AddPair(k, v);
        return m;
    }
    TestSettingsFolder Settings;
};

// A single signer key is enough for a map to have its own signers. From then on a missing or
// unknown firm or certifier is replaced from the stored settings, but a missing or unknown maker
// stays empty and does not become the default Minta Anna. Names match in any letter case and with
// spaces around them, and come back as spelt in the lists.
TEST_F(SignersTest, MapsReadTheirOwnSignersAndFallBackToTheStoredLists) {
    struct Case {
        const char* Name;
        TAttrList Values;
        bool WithList;
        TSigners Expected;
    };
    const Case cases[] = {
        {"no map: the defaults", {}, false, {"Első Kft.", "Minta Anna", "Próba Béla"}},
        {"no keys: the defaults", Meta({{"rajzlap.hrsz", "1"}}), true, {"Első Kft.", "Minta Anna", "Próba Béla"}},
        // Only the firm: the map has its own signers, and the certifier falls back to the default.
        {"only the firm", Meta({{SignerFirmKey, "második bt."}}), true, {"Második Bt.", "", "Próba Béla"}},
        {"own, spelt as stored",
         Meta({{SignerFirmKey, "Második Bt."}, {SignerMakerKey, " teszt cili "}, {SignerQaKey, "MINTA ANNA"}}),
         true,
         {"Második Bt.", "Teszt Cili", "Minta Anna"}},
        {"maker is the certifier in other letters",
         Meta({{SignerQaKey, "Teszt Cili"}, {SignerMakerKey, "TESZT CILI"}}),
         true,
         {"Első Kft.", "", "Teszt Cili"}},
        {"names gone from the lists", Meta({{SignerFirmKey, "Régi Kft."}, {SignerMakerKey, "Senki"}, {SignerQaKey, "Valaki"}}),
         true,
         {"Első Kft.", "", "Próba Béla"}},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadSigners(c.WithList ? &c.Values : nullptr), c.Expected) << c.Name;

    // Without the defaults in the lists, the first entries sign.
    AppSettings.Sheet.firm = AppSettings.Sheet.qa = "Nincs";
    // Minta Anna is first on the staff list and so becomes the certifier. She is also the default
    // maker, and as one person holds both roles the maker comes back empty.
    EXPECT_EQ(ReadSigners(nullptr), (TSigners{"Első Kft.", "", "Minta Anna"}));
}

// With two different people the maker fields hold the maker, IRM-1, while mintan_gdt holds the
// certifier's GDT-2 and mintan is "1". If the maker is empty, unknown or the certifier in other
// letters, the certifier's data, IRM-2, fills the maker fields and mintan is empty.
TEST_F(SignersTest, PlaceholdersCarryTheMakerOnlyWhenAnotherPersonCertifies) {
    struct Case {
        TSigners Signers;
        const char* Maker;
        const char* MakerIrm;
        const char* QaGdt;
        const char* Mintan;
    };
    const Case cases[] = {
        {{"Első Kft.", "Minta Anna", "Próba Béla"}, "Minta Anna", "IRM-1", "GDT-2", "1"},
        {{"Első Kft.", "", "Próba Béla"}, "Próba Béla", "IRM-2", "GDT-2", ""},
        {{"Első Kft.", "próba béla", "Próba Béla"}, "Próba Béla", "IRM-2", "GDT-2", ""},
        {{"Első Kft.", "Nem Létező", "Próba Béla"}, "Próba Béla", "IRM-2", "GDT-2", ""},
        // No certifier: the maker fields stay empty even with a maker named.
        {{"Első Kft.", "Minta Anna", ""}, "", "", "", ""},
    };
    for (const Case& c : cases) {
        // Starts with an outdated value and a foreign line. The twelve lines at the end are x=1
        // and eleven placeholders, so the old keszito_nev was replaced and not doubled.
        TSheetValues v{"keszito_nev=régi", "x=1"};
        PutSignerPlaceholders(c.Signers, v);
        EXPECT_EQ(SheetValue(v, "keszito_nev"), c.Maker) << c.Signers.Maker << "/" << c.Signers.Qa;
        EXPECT_EQ(SheetValue(v, "keszito_irm"), c.MakerIrm);
        EXPECT_EQ(SheetValue(v, "mintan_gdt"), c.QaGdt);
        EXPECT_EQ(SheetValue(v, "mintan"), c.Mintan);
        // The firm's fields do not depend on the people: they are filled even in the case without
        // a certifier.
        EXPECT_EQ(SheetValue(v, "vallalkozas_cim"), "2800 Tatabánya, Fő tér 1.");
        EXPECT_EQ(SheetValue(v, "keszites_hely"), "Tatabánya");
        EXPECT_EQ(v.size(), 12u) << "one line per placeholder, the old one replaced";
    }
}

TEST_F(SignersTest, FrameShowsChecksAndReturnsTheChoice) {
    TSignersFrame frame(nullptr);
    const TAttrList own = Meta({{SignerFirmKey, "Második Bt."}, {SignerMakerKey, "Teszt Cili"}, {SignerQaKey, "Minta Anna"}});
    frame.LoadSigners(&own);
    EXPECT_EQ(frame.cbFirm->currentText().toStdString(), "Második Bt.");
    EXPECT_EQ(frame.cbQa->currentText().toStdString(), "Minta Anna");
    // The first entry of the maker combo stands for the certifier, so staff sit one place lower
    // than in the certifier combo: Teszt Cili is 3 here and 2 there. That also makes four entries
    // for three people.
    EXPECT_EQ(frame.cbMaker->currentIndex(), 3);
    EXPECT_EQ(frame.cbMaker->count(), 4);
    EXPECT_TRUE(frame.cbMaker->isEnabled());

    // Choosing the maker as certifier switches the maker back to the certifier.
    frame.cbQa->setCurrentIndex(2);
    EXPECT_EQ(frame.cbMaker->currentIndex(), 0);
    EXPECT_EQ(frame.GetSigners(), (TSigners{"Második Bt.", "", "Teszt Cili"}));
    // Entry 1 is Minta Anna in this combo, but Próba Béla in the certifier combo below, so the two
    // roles go to different people.
    frame.cbMaker->setCurrentIndex(1);
    frame.cbQa->setCurrentIndex(1);
    EXPECT_EQ(frame.cbMaker->currentIndex(), 1) << "another certifier leaves the maker";
    std::string message;
    EXPECT_TRUE(frame.CheckSigners(message));
    EXPECT_EQ(message, "");

    // A single staff member: the maker combo is disabled on the certifier.
    AppSettings.Sheet.Staff.resize(1);
    // Only Minta Anna is left. The choice has to be normalised against the shortened list before
    // it is shown; she then holds both roles, and the maker combo has nothing else to offer.
    frame.ShowSigners(NormalizeSigners(frame.GetSigners()));
    EXPECT_FALSE(frame.cbMaker->isEnabled());
    EXPECT_EQ(frame.cbMaker->currentIndex(), 0);
    EXPECT_EQ(frame.cbMaker->currentText().toStdString(), "(a minőséget tanúsító)");

    // Nobody to certify.
    AppSettings.Sheet.Staff.clear();
    AppSettings.Sheet.Firms.clear();
    // With both lists empty there is nothing to fall back to, so all three names are empty and the
    // check fails with a text for the user.
    frame.LoadSigners(nullptr);
    EXPECT_FALSE(frame.cbQa->isEnabled());
    EXPECT_FALSE(frame.cbFirm->isEnabled());
    EXPECT_EQ(frame.GetSigners(), TSigners{});
    EXPECT_FALSE(frame.CheckSigners(message));
    EXPECT_EQ(message, "Válassza ki a minőséget tanúsítót. Munkatársat a Vállalkozás, munkatársak gombbal "
                       "(Beállítások › Vállalkozás) lehet felvenni.");
}

TEST_F(SignersTest, EditButtonRefillsTheCombosOnlyWhenTheListsWereConfirmed) {
    TSignersFrame frame(nullptr);
    frame.LoadSigners(nullptr);
    frame.cbMaker->setCurrentIndex(3);
    int calls = 0;
    // Stands in for the settings dialog. The first call reports a cancel and changes nothing; the
    // second changes the lists and confirms.
    StaffSettingsEditor = [&](QWidget*) {
        if (++calls == 1) return false;
        AppSettings.Sheet.Staff.erase(AppSettings.Sheet.Staff.begin()); // Minta Anna leaves
        AppSettings.Sheet.Staff.push_back({"Új Dénes", "", "", ""});
        return true;
    };
    frame.btnEdit->click();
    EXPECT_EQ(frame.cbQa->count(), 3) << "cancelled: the combos stay";
    frame.btnEdit->click();
    ASSERT_EQ(calls, 2);
    // One person left and one came, so the count is 3 as before; the new name in the last place
    // shows that the combo was refilled.
    EXPECT_EQ(frame.cbQa->count(), 3);
    EXPECT_EQ(frame.cbQa->itemText(2).toStdString(), "Új Dénes");
    // The certifier and the maker still exist and stay chosen.
    EXPECT_EQ(frame.GetSigners(), (TSigners{"Első Kft.", "Teszt Cili", "Próba Béla"}));
}
} // namespace
