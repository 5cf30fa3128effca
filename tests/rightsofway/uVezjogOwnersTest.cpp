/*
 * Checks how land-register properties become the client list: owners merged into rows, addresses
 * split, land use put into words, and the rows written through a template. It also covers the
 * listing of properties and the keys of parcels in a change area. Properties come from the
 * CadProperty, CadOwner and CadSub helpers, whose defaults supply the mother's name, birth year
 * and address seen in the expected rows.
 */
#include "rightsofway/uVezjogOwners.h"

#include "model/uErrors.h"
#include "model/uMapDoc.h"
#include "rightsofway/OdsSheets.h"
#include "rightsofway/VezjogCadastre.h"
#include "rightsofway/VezjogMap.h"
#include "support/TestTempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(VezjogOwners, OnePersonsEntriesMergeOnAParcel) {
    auto a = CadProperty("5");
    CadOwner(*a, "Kiss Anna", 1, 4, "", "Tulajdonjog");
    // The 0/0 share adds a status to the person's row and leaves the 1/4 of the ownership entry as
    // it is.
    CadOwner(*a, "Kiss Anna", 0, 0, "Haszonélvező");
    CadOwner(*a, "Nagy Béla", 1, 3, "", "vagyonkezelői jog");
    // Shares under one right are added over a common denominator and not reduced: 1/3 + 1/6 gives
    // 3/6.
    CadOwner(*a, "Nagy Béla", 1, 6, "", "vagyonkezelői jog");
    TCadBejegyzes& firm = CadOwner(*a, " Minta Kft. ", 1, 4);
    // For a legal person the registration number fills the column that holds the mother's name for
    // others.
    firm.HolderType = "JOGI_SZEMELY";
    firm.RegNo = "01-09-123456";
    CadOwner(*a, "Rész I", 1, 2).Part = 1; // not an ownership entry
    auto b = CadProperty("6");
    CadOwner(*b, "Kiss Anna", 1, 1);
    const TVjOwnerRows rows = BuildOwnerRows({a.get(), b.get()});
    // Three rows from parcel 5 and one from parcel 6, since merging stops at the parcel.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].nev, "Kiss Anna");
    EXPECT_EQ(rows[0].jogallas, "tulajdonos, haszonélvező");
    EXPECT_EQ(rows[0].hanyad, "1/4");
    EXPECT_EQ(rows[0].anyja, "Anya Anna");
    EXPECT_EQ(rows[1].jogallas, "vagyonkezelő");
    EXPECT_EQ(rows[1].hanyad, "3/6");
    EXPECT_EQ(rows[2].nev, "Minta Kft.");
    EXPECT_EQ(rows[2].anyja, "01-09-123456");
    EXPECT_EQ(rows[3].hrsz, "6"); // the same person on another parcel
    EXPECT_EQ(rows[3].cim_telepules, "Eger");
    EXPECT_EQ(rows[3].irsz, "3300");
    EXPECT_EQ(rows[3].cim_utca, "Fő utca 1.");
}

TEST(VezjogOwners, AddressSplitsIntoPostcodeSettlementAndStreet) {
    struct Case {
        const char* address;
        const char* postcode;
        const char* settlement;
        const char* street;
    };
    // Covers a Roman numeral that keeps its capitals, an address without a street, capitals after
    // a hyphen, leading digits that are no postcode because there are not four of them, and a
    // postcode alone.
    const Case cases[] = {
        {" 1011 BUDAPEST XI., Fő utca 1. ", "1011", "Budapest XI.", "Fő utca 1."},
        {"7400 Kaposvár", "7400", "Kaposvár", ""},
        {"SZÉKESFEHÉRVÁR-KISFALUD, Kert u. 3", "", "Székesfehérvár-Kisfalud", "Kert u. 3"},
        {"12ab utca, 4", "", "12ab utca", "4"},
        {"9999", "9999", "", ""},
    };
    for (const Case& c : cases) {
        std::string postcode, settlement, street;
        SplitOwnerAddress(c.address, postcode, settlement, street);
        EXPECT_EQ(postcode, c.postcode) << c.address;
        EXPECT_EQ(settlement, c.settlement) << c.address;
        EXPECT_EQ(street, c.street) << c.address;
    }
    EXPECT_EQ(TitleCaseIfUpper("Eger"), "Eger");
    // Without letters there is nothing to recase.
    EXPECT_EQ(TitleCaseIfUpper("123"), "123");
}

TEST(VezjogOwners, LandUseOfTheSubparcels) {
    auto p = CadProperty("5");
    CadSub(*p, "a", "kivett", "árok");
    // The mark TM is left out of the text, unlike the mark "a", which becomes a prefix and
    // capitalises the word after it.
    CadSub(*p, "TM", "szántó");
    CadSub(*p, "", "rét", "út");
    // A subparcel without any use adds no text and no stray comma.
    CadSub(*p, "", "", "");
    EXPECT_EQ(LandUseText(*p), "a.Kivett árok, szántó, rét út");
}

TEST(VezjogOwners, PropertiesListedWithoutCondominiumUnitsInOrder) {
    TMapDoc doc;
    // Added out of order on purpose. Abony must come first despite its higher settlement number
    // and parcel number, so the settlement's name leads; for the two parcels 9 the location
    // decides.
    doc.Cadastre->Add(CadProperty("10", 2, "BELTERULET", "Abony"));
    doc.Cadastre->Add(CadProperty("9", 1, "KULTERULET", "eger"));
    doc.Cadastre->Add(CadProperty("9", 1, "BELTERULET", "Eger"));
    auto unit = CadProperty("9/A/1", 1, "BELTERULET", "Eger");
    unit->Kind = "EOI lakás";
    doc.Cadastre->Add(std::move(unit));
    std::vector<std::string> listed;
    for (const TCadIngatlan* p : ListCadastreProperties(doc))
        listed.push_back(p->Settlement + " " + p->Location);
    EXPECT_EQ(listed, (std::vector<std::string>{"Abony BELTERULET", "Eger BELTERULET", "eger KULTERULET"}));
}

TEST(VezjogOwners, ListFromTheFactoryTemplateAndATemplateWithoutItsSheet) {
    TempDir dir;
    auto p = CadProperty("5");
    CadSub(*p, "a", "kivett", "árok");
    CadOwner(*p, "Kiss Anna", 1, 2);
    const TVjOwnerRows rows = BuildOwnerRows({p.get()});
    const std::string out = (dir.Path / "lista.ods").string();
    std::vector<std::string> missing;
    WriteOwnersOds(rows, FactoryTemplate("vezetekjog_tulajdonoslista.ods"), out, {"alcim=Eger, 5 hrsz"},
                   missing);
    EXPECT_TRUE(missing.empty());
    const TOdsRows sheet = ReadOdsSheets(out).at("Ugyfel_lista");
    const std::string text = ::testing::PrintToString(sheet);
    EXPECT_NE(text.find("Eger, 5 hrsz"), std::string::npos) << text;
    EXPECT_NE(
        text.find("1|Eger|5|1/2|a.Kivett árok|tulajdonos|Kiss Anna|1960|Anya Anna|3300|Eger|Fő utca 1."),
        std::string::npos)
        << text;

    const std::string wrong = FactoryTemplate("vezetekjog_teruletkimutatas.ods");
    // A path of its own: the file written above would otherwise spoil the check that the failed
    // run leaves nothing.
    const std::string out2 = (dir.Path / "lista2.ods").string();
    try {
        WriteOwnersOds(rows, wrong, out2, {}, missing);
        ADD_FAILURE() << "no error";
    } catch (const EVelmError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "A sablonban nincs „Ugyfel_lista” nevű lap: vezetekjog_teruletkimutatas.ods");
    }
    EXPECT_FALSE(std::filesystem::exists(out2));
}

TEST(VezjogOwners, ChangeAreaKeysOfTheParcelsInside) {
    TVezjogMap m;
    m.Parcel("5", 0, 0, 10, 10)->SetAttrValue("GEOBJ_ID", "G5");
    // Matches property 6 in the land register, as the leading zero does not count; the key carries
    // the register's form.
    m.Parcel("06", 10, 0, 10, 10)->SetAttrValue("GEOBJ_ID", "G6");
    m.Parcel("7", 20, 0, 10, 10)->SetAttrValue("GEOBJ_ID", "G7"); // no land register
    m.Parcel("8", 30, 0, 10, 10)->SetAttrValue("GEOBJ_ID", "G8"); // outside
    for (const char* h : {"5", "6", "8"}) m.Doc.Cadastre->Add(CadProperty(h));
    // The old entry shows that the list is cleared even when the map has no change area.
    std::vector<std::string> keys{"old"};
    ChangeAreaParcelKeys(m.Doc, nullptr, keys);
    EXPECT_TRUE(keys.empty()); // no change area
    m.Doc.Meta.SetValue("gmlGeobjIds", "G5 G6 G7");
    ChangeAreaParcelKeys(m.Doc, nullptr, keys);
    // A key joins settlement number, location and parcel number. G7 drops out for want of a
    // property, and parcel 8 because its id is not in the list.
    EXPECT_EQ(keys, (std::vector<std::string>{"1|BELTERULET|5", "1|BELTERULET|6"}));
}
