/*
 * Checks the land register from reading property XML to writing it into the map file and loading
 * it back. Small helpers build properties, catch reader errors and turn a register into its
 * section text. The tests follow the data: the XML reader with its number, share and status
 * parsing, then parcel number order and keys, merging by key and role, sorting, and the saved
 * section. Across these, -1 stands for an unknown area or income and a zero denominator for no
 * share.
 */
#include "model/uCadastre.h"
#include "model/uXml.h"
#include "support/CadastreXml.h"
#include "support/TestTempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <tuple>

namespace {

// Turns an ECadastreXml into its text so that tests can compare it. Exceptions of other types pass
// through and fail the test.
std::string Message(const std::function<void()>& f) {
    try {
        f();
    } catch (const ECadastreXml& e) {
        return e.what();
    }
    return "(no error)";
}

// Builds an inner-area property in one settlement unless told otherwise. The caller owns it until
// it is moved into a register.
std::unique_ptr<TCadIngatlan> Property(const std::string& hrsz, TCadSzerep role,
                                       const std::string& source = {}, int32_t settlementId = 3100,
                                       const std::string& settlement = "Szentendre") {
    auto p = std::make_unique<TCadIngatlan>();
    p->Settlement = settlement;
    p->SettlementId = settlementId;
    p->Location = "BELTERULET";
    p->Hrsz = hrsz;
    p->Role = role;
    p->Source = source;
    return p;
}

TXmlProperty Located(TXmlProperty p, const std::string& location) {
    p.Location = location;
    return p;
}

TCadBejegyzes Share(int64_t num, int64_t den) {
    TCadBejegyzes e;
    e.ShareNum = num;
    e.ShareDen = den;
    return e;
}

// Saves the register under a fresh VELM root and prints it raw, without indentation or line
// breaks, so that tests can compare whole strings.
std::string SectionText(const TCadastre& c) {
    pugi::xml_document doc;
    pugi::xml_node root = AddChild(doc, "VELM");
    SaveCadastreToMap(c, root);
    std::ostringstream out;
    root.print(out, "", pugi::format_raw);
    return out.str();
}

// Returns void because ASSERT_TRUE needs it. A parse failure leaves this helper alone; the calling
// test runs on with the register unchanged.
void LoadSection(TCadastre& c, const std::string& text) {
    pugi::xml_document doc;
    std::string reason;
    ASSERT_TRUE(ParseXml(doc, text, reason)) << reason;
    LoadCadastreFromMap(c, doc.document_element());
}

// One property with every part the reader takes.
const std::string RichProperty =
    "<ingatlanTipus><value>földrészlet</value></ingatlanTipus>"
    "<cimek><teljesCim>2000 Szentendre, Fő utca 1.</teljesCim></cimek>"
    "<cimek><teljesCim> </teljesCim><teljesCim>Kert utca 2.</teljesCim></cimek>"
    "<alapadatok><type>FOLDRESZLET</type><tulajdoniLapType>TL</tulajdoniLapType>"
    "<terulet>1 234,56</terulet><kataszteriJovedelem></kataszteriJovedelem>"
    "<bejegyzoHatarozat><hatarozatszam>100/2020</hatarozatszam></bejegyzoHatarozat>"
    "<rendeltetesiMod><value>lakóház</value></rendeltetesiMod>"
    "<alreszletek><jel>a</jel><muvelesiAg><value>szántó</value></muvelesiAg><terulet>800</terulet>"
    "<kataszteriJovedelem>3,5</kataszteriJovedelem>"
    "<kivettAlreszletek><kivettKod><value>út</value></kivettKod></kivettAlreszletek>"
    "<kivettAlreszletek><kivettKod><value>árok</value></kivettKod></kivettAlreszletek>"
    "<minosegiOsztalyok><minosegiOsztaly><value>3</value></minosegiOsztaly><terulet>500</terulet>"
    "<kataszteriJovedelem>2</kataszteriJovedelem></minosegiOsztalyok>"
    "<minosegiOsztalyok><minosegiOsztaly><value>4</value></minosegiOsztaly><terulet>x</terulet>"
    "</minosegiOsztalyok></alreszletek>"
    "<alreszletek><jel> </jel></alreszletek>"
    "</alapadatok>"
    "<tullap3Bejegyzesek><bejegyzesSorszam>5</bejegyzesSorszam><jogKod><value>JK</value></jogKod>"
    "<bejegyzesSzovegesTartalmaKiegeszitoadatok>első\r\nmásodik\rharmadik</"
    "bejegyzesSzovegesTartalmaKiegeszitoadatok>"
    "<jogosult><adat><teljesMegnevezes>Bank "
    "Zrt.</teljesMegnevezes><nyilvantartasiSzam>01-10</nyilvantartasiSzam>"
    "<szekhelyCim><orszag>Magyarország</orszag><iranyitoszam>1051</iranyitoszam><telepules>Budapest</"
    "telepules>"
    "<kozteruletNev>Nádor</kozteruletNev><kozteruletJelleg>utca</kozteruletJelleg><hazszam>5.</hazszam>"
    "<epulet>B</epulet><szint>2</szint><ajto>3</ajto></szekhelyCim></adat></jogosult></tullap3Bejegyzesek>"
    "<tullap1Bejegyzesek><tullapresz>x</tullapresz><bejegyzesSorszam>1</bejegyzesSorszam>"
    "<tenyKod><value>TK</value></tenyKod></tullap1Bejegyzesek>"
    "<tullap2Bejegyzesek><bejegyzesSorszam>1</bejegyzesSorszam>"
    "<bejegyzesSzovegesTartalmaKiegeszitoadatok>JOGÁLLÁS: tulajdonos / özvegy\nTulajdoni hányad: 1 / 2"
    "</bejegyzesSzovegesTartalmaKiegeszitoadatok>"
    "<jogosult><type>TERMESZETES_SZEMELY</type><viseltCsaladnev>Kiss</viseltCsaladnev>"
    "<viseltTovabbiUtonevek>Mária</viseltTovabbiUtonevek><viseltUtonev1>Anna</viseltUtonev1>"
    "<szuletesiCsaladnev>Nagy</szuletesiCsaladnev><anyjaSzuletesiCsaladnev>Tóth</anyjaSzuletesiCsaladnev>"
    "<anyjaSzuletesiUtonev1>Éva</anyjaSzuletesiUtonev1><szuletesiEv>1960</szuletesiEv>"
    "<szekhelyCim><orszag>Ausztria</orszag><telepules>Wien</telepules><postafiok>12</postafiok>"
    "<fekves>KULTERULET</fekves><hrsz>0123</hrsz></szekhelyCim></jogosult></tullap2Bejegyzesek>";

} // namespace

TEST(CadastreXml, ReadsEveryPartOfAProperty) {
    TCadastre c;
    // The location is given in lower case on purpose: the reader is expected to store it in
    // capitals.
    const std::string xml = CadastreXmlText({Located(TXmlProperty("12/3", RichProperty), "belterulet")});
    ASSERT_EQ(ReadCadastreXml(c, xml, fszSzomszed, "FADATSZOLG/1"), 1);
    const TCadIngatlan& p = *c.GetItem(0);
    EXPECT_EQ(p.Settlement, "Szentendre");
    EXPECT_EQ(p.SettlementId, 3100);
    EXPECT_EQ(p.Location, "BELTERULET");
    EXPECT_EQ(p.Type, "földrészlet");
    // Each address block gives one text, joined by "; ". The blank teljesCim in the second block
    // is passed over for the filled one after it.
    EXPECT_EQ(p.Address, "2000 Szentendre, Fő utca 1.; Kert utca 2.");
    EXPECT_EQ(p.Kind, "FOLDRESZLET");
    EXPECT_EQ(p.SheetType, "TL");
    // The text is "1 234,56": the grouping space is dropped and the comma read as the decimal
    // point.
    EXPECT_DOUBLE_EQ(p.Area, 1234.56);
    // The income element is there but empty, which counts as unknown and not as 0.
    EXPECT_EQ(p.Ak, -1);
    EXPECT_EQ(p.Decision, "100/2020");
    EXPECT_EQ(p.Purpose, "lakóház");
    EXPECT_EQ(p.Role, fszSzomszed);
    EXPECT_EQ(p.Source, "FADATSZOLG/1");

    ASSERT_EQ(p.Subparcels.size(), 1u) << "the empty subparcel is left out";
    const TCadAlreszlet& s = p.Subparcels[0];
    EXPECT_EQ(s.Mark, "a");
    EXPECT_EQ(s.LandUse, "szántó");
    // Two exempt blocks under one subparcel are joined into a single text.
    EXPECT_EQ(s.Exempt, "út, árok");
    EXPECT_EQ(s.Area, 800);
    EXPECT_EQ(s.Ak, 3.5);
    ASSERT_EQ(s.Classes.size(), 2u);
    EXPECT_EQ(s.Classes[0].Class, "3");
    EXPECT_EQ(s.Classes[0].Ak, 2);
    // The area text is "x" and the income element is absent; both end as -1.
    EXPECT_EQ(s.Classes[1].Area, -1);
    EXPECT_EQ(s.Classes[1].Ak, -1);

    // The XML lists sheets 3, 1 and 2; the entries come out ordered by part.
    ASSERT_EQ(p.Entries.size(), 3u);
    const TCadBejegyzes &e1 = p.Entries[0], &e2 = p.Entries[1], &e3 = p.Entries[2];
    EXPECT_EQ(e1.Part, 1) << "from the sheet when tullapresz is no integer";
    EXPECT_EQ(e1.Code, "TK");
    // This entry has no note, and the subject shows its code.
    EXPECT_EQ(e1.Subject, "TK");
    EXPECT_EQ(e2.Part, 2);
    // Given names are put in order by element, not by position: the XML has the further name Mária
    // before the first name Anna.
    EXPECT_EQ(e2.Name, "Kiss Anna Mária");
    EXPECT_EQ(e2.BirthName, "Nagy");
    EXPECT_EQ(e2.MotherName, "Tóth Éva");
    EXPECT_EQ(e2.BirthYear, "1960");
    // The note says "tulajdonos / özvegy"; the status ends at the slash.
    EXPECT_EQ(e2.Status, "tulajdonos");
    EXPECT_EQ(e2.ShareNum, 1);
    EXPECT_EQ(e2.ShareDen, 2);
    // A foreign country is written out, while the home country is left off the address of the
    // third entry. The post box, location word and parcel number follow the settlement.
    EXPECT_EQ(e2.Address, "Ausztria, Wien, Pf. 12, külterület 0123 hrsz") << "a person without allandoLakcim";
    EXPECT_EQ(e3.Part, 3);
    EXPECT_EQ(e3.No, "5");
    EXPECT_EQ(e3.Name, "Bank Zrt.");
    // The holder in the XML carries no type, yet it is read as a legal person.
    EXPECT_EQ(e3.HolderType, "JOGI_SZEMELY");
    EXPECT_EQ(e3.RegNo, "01-10");
    EXPECT_EQ(e3.Address, "1051 Budapest, Nádor utca 5. B ép. 2 em. 3 ajtó");
    // The source mixes CR LF with a lone CR; each becomes one LF.
    EXPECT_EQ(e3.Note, "első\nmásodik\nharmadik");
    EXPECT_EQ(e3.ShareDen, 0);
}

TEST(CadastreXml, RootAndMalformedTextTakeNothing) {
    struct Case {
        std::string xml;
        int32_t taken;
        std::string error; // a prefix of the message; empty: no error
    };
    // Two properties, the second with a blank number. The reader skips that one, so a good
    // document yields 1.
    const std::string body = PropertyXml(TXmlProperty("1")) + PropertyXml(TXmlProperty(" "));
    // The root may carry a namespace prefix, but its name is case-sensitive: "Ingatlanok" is
    // refused. The unclosed document holds a complete property before the break, and still nothing
    // of it is taken.
    const Case cases[] = {
        {"<fk:ingatlanok xmlns:fk=\"urn:x\">" + body + "</fk:ingatlanok>", 1, ""},
        {"<Ingatlanok>" + body + "</Ingatlanok>", 0,
         "nem földmérési földkönyv (a gyökérelem nem „ingatlanok”)"},
        {"<ingatlanok>" + body, 0, "hibás XML"},
        {"", 0, "hibás XML"},
    };
    for (const Case& c : cases) {
        TCadastre reg;
        reg.Add(Property("99", fszValtozasi));
        // Stays -1 if the reader throws, so an unexpected error can't pass for a result of 0.
        int32_t taken = -1;
        const std::string msg = Message([&] { taken = ReadCadastreXml(reg, c.xml, fszValtozasi, "s"); });
        if (c.error.empty()) {
            EXPECT_EQ(taken, c.taken) << c.xml;
        } else {
            // Compares the start of the message only, since the parser's own reason may follow.
            EXPECT_EQ(msg.rfind(c.error, 0), 0u) << msg;
        }
        EXPECT_EQ(reg.Count(), 1 + c.taken) << "the held property stays; " << c.xml;
    }
}

// The entity points at a real file and is used in both the parcel number and the kind. The reader
// may refuse the document or read it without the entity; in either case the file's text must not
// turn up in the register.
TEST(CadastreXml, AnExternalEntityIsNeverRead) {
    TempDir dir;
    const auto secret = dir.Path / "titok.txt";
    WriteAll(secret, "TITOK");
    const std::string xml = "<?xml version=\"1.0\"?><!DOCTYPE ingatlanok [<!ENTITY t SYSTEM \"file://" +
                            secret.string() + "\">]><ingatlanok>" +
                            PropertyXml(TXmlProperty("5&t;", "<alapadatok><type>&t;</type></alapadatok>")) +
                            "</ingatlanok>";
    TCadastre c;
    try {
        ReadCadastreXml(c, xml, fszValtozasi, "s");
    } catch (const ECadastreXml&) {
    }
    for (int32_t i = 0; i < c.Count(); ++i) {
        EXPECT_EQ(c.GetItem(i)->Hrsz.find("TITOK"), std::string::npos);
        EXPECT_EQ(c.GetItem(i)->Kind.find("TITOK"), std::string::npos);
    }
}

TEST(CadastreText, NumbersReadAndShow) {
    struct Case {
        const char* text;
        double value;
    };
    // Text that is no number gives -1, as empty text does, while "0" remains a real zero. A second
    // comma spoils the whole number instead of ending it early.
    for (const Case& c : {Case{"1 234,56", 1234.56}, Case{" 12.5 ", 12.5}, Case{"", -1}, Case{"abc", -1},
                          Case{"1,2,3", -1}, Case{"0", 0}})
        EXPECT_DOUBLE_EQ(ParseCadNumber(c.text), c.value) << c.text;

    struct Shown {
        double v;
        const char *area, *ak, *inv4;
    };
    // Display texts use a comma and two decimals, the invariant form a dot and here up to four,
    // both without trailing zeros. So 0.004 shows as "0" but is written as "0.004", and 1.23456
    // becomes "1,23" and "1.2346". Negative values give empty text.
    for (const Shown& s : {Shown{1234.0, "1234", "1234", "1234"}, Shown{1234.5, "1234,5", "1234,5", "1234.5"},
                           Shown{0.004, "0", "0", "0.004"}, Shown{12.25, "12,25", "12,25", "12.25"},
                           Shown{2.5, "2,5", "2,5", "2.5"}, Shown{1.23456, "1,23", "1,23", "1.2346"},
                           Shown{0, "0", "0", "0"}, Shown{-1, "", "", ""}, Shown{-0.5, "", "", ""}}) {
        EXPECT_EQ(FormatCadArea(s.v), s.area) << s.v;
        EXPECT_EQ(FormatCadAk(s.v), s.ak) << s.v;
        EXPECT_EQ(FormatCadNumInv(s.v, 4), s.inv4) << s.v;
    }
    EXPECT_EQ(CadShareText(Share(1, 2)), "1/2");
    EXPECT_EQ(CadShareText(Share(1, 0)), "");
}

TEST(CadastreText, SharesAndStatusFromTheNote) {
    struct Case {
        const char* note;
        int64_t num, den;
        const char* status;
    };
    // The labels are found whatever their case, and text after the denominator is ignored. A share
    // with a bad or zero part is dropped whole: "1 / 0" leaves 0 and 0, not 1 and 0. The first
    // status line wins, trimmed and cut at a slash.
    const Case cases[] = {
        {"Tulajdoni hányad: 1 / 2", 1, 2, ""},
        {"tulajdoni HÁNYAD:\t3/4 rész", 3, 4, ""},
        {"Tulajdoni hányad: 1 / 0", 0, 0, ""},
        {"Tulajdoni hányad: egy / 2", 0, 0, ""},
        {"Tulajdoni hányad: 1 /", 0, 0, ""},
        {"Jogállás: tulajdonos / özvegy", 0, 0, "tulajdonos"},
        {"x\r\nJogállás:  haszonélvező \nJogállás: más", 0, 0, "haszonélvező"},
        {"Jogállás:", 0, 0, ""},
    };
    for (const Case& c : cases) {
        const std::string entry = "<tullap2Bejegyzesek><bejegyzesSorszam>1</"
                                  "bejegyzesSorszam><bejegyzesSzovegesTartalmaKiegeszitoadatok>" +
                                  std::string(c.note) +
                                  "</bejegyzesSzovegesTartalmaKiegeszitoadatok></tullap2Bejegyzesek>";
        TCadastre reg;
        ASSERT_EQ(ReadCadastreXml(reg, CadastreXmlText({TXmlProperty("1", entry)}), fszValtozasi, ""), 1);
        const TCadBejegyzes& e = reg.GetItem(0)->Entries.at(0);
        EXPECT_EQ(e.ShareNum, c.num) << c.note;
        EXPECT_EQ(e.ShareDen, c.den) << c.note;
        EXPECT_EQ(e.Status, c.status) << c.note;
    }
    // Share elements win over the note; a zero denominator there sends the reader to the note.
    TCadastre reg;
    ReadCadastreXml(reg,
                    CadastreXmlText({TXmlProperty("1", OwnerEntryXml("1", "Kiss", "Anna", "3", "8")),
                                     TXmlProperty("2", OwnerEntryXml("1", "Kiss", "Anna", "3", "0"))}),
                    fszValtozasi, "");
    EXPECT_EQ(CadShareText(reg.GetItem(0)->Entries.at(0)), "3/8");
    // The elements say 3 and 0, so the note is asked; it offers no share, and the text stays
    // empty.
    EXPECT_EQ(CadShareText(reg.GetItem(1)->Entries.at(0)), "");
    EXPECT_EQ(reg.GetItem(0)->Entries.at(0).Address, "2000 Szentendre, Fő utca 1.");
}

TEST(CadastreKeys, ParcelNumberOrder) {
    struct Case {
        const char *a, *b;
        int sign;
    };
    // Numbers are compared part by part between slashes. Digits compare by value, so 9 comes
    // before 10 and 0123 equals 123; letters ignore case and come after digits. When one number is
    // the start of the other, the shorter comes first. A value of twenty nines is too large for 64
    // bits and must still sort after 1.
    for (const Case& c :
         {Case{"10/2", "10", 1}, Case{"A", "1", 1}, Case{"", "", 0}, Case{"9", "10", -1},
          Case{"10/2", "10/A", -1}, Case{"0123", "123", 0}, Case{"12/a", "12/A", 0}, Case{" 5 / 1", "5/1", 0},
          Case{"5//1", "5/1", 1}, Case{"99999999999999999999", "1", 1}, Case{"0123/4/A", "0123/4/B", -1}}) {
        const int r = CompareHrsz(c.a, c.b);
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " ? " << c.b;
        // Swapping the arguments has to flip the sign, or sorting by this comparison would be
        // unreliable.
        const int back = CompareHrsz(c.b, c.a);
        EXPECT_EQ((back > 0) - (back < 0), -c.sign) << c.b << " ? " << c.a;
    }
}

TEST(CadastreKeys, KeysLocationsAndLookups) {
    auto a = Property("12 / 3", fszValtozasi);
    a->Location = "belterulet";
    // The key joins settlement, location and number, with the location in capitals and the spaces
    // in the number removed. Different spellings of one parcel thus meet under one key.
    EXPECT_EQ(CadParcelKey(*a), "3100|BELTERULET|12/3");
    auto b = Property("12/3", fszValtozasi, "", 0, "Szőlőhegy");
    // With settlement id 0 the name in capitals goes in front of the id, because 0 alone would
    // merge parcels of different settlements.
    EXPECT_EQ(CadParcelKey(*b), "SZŐLŐHEGY0|BELTERULET|12/3");
    // Words match in any case. An unknown word is shown as it stands and has code 0.
    for (auto [word, text, code] : {std::tuple{"BELTERULET", "belterület", 3719},
                                    {"kulterulet", "külterület", 3720},
                                    {"ZartKert", "zártkert", 3721},
                                    {"EGYEB", "EGYEB", 0}}) {
        EXPECT_EQ(CadLocationText(word), text);
        EXPECT_EQ(CadLocationCode(word), code);
    }
    TCadastre c;
    c.Add(std::move(a));
    // The lookup matches the stored "12 / 3" and "belterulet" through their normalised forms; a
    // different location code or settlement id finds nothing.
    EXPECT_EQ(c.FindParcel(3100, 3719, "12/3"), c.GetItem(0));
    EXPECT_EQ(c.FindParcel(3100, 3720, "12/3"), nullptr);
    EXPECT_EQ(c.FindParcel(3101, 3719, "12/3"), nullptr);
    auto eoi = Property("12/3/A", fszValtozasi);
    eoi->Kind = "eoi_lakas";
    EXPECT_TRUE(IsEoiProperty(*eoi));
    EXPECT_FALSE(IsEoiProperty(*c.GetItem(0)));
}

// Parcel 3 is in both files and tells the two load orders apart. Neighbours first gives 1, 3, 4;
// the change file then takes over 3 where it stands and appends 2. The other way round, 2 and 3
// are held, the neighbour's 3 is dropped, and 1 and 4 are appended.
TEST(CadastreMerge, ChangeAreaDataAreNeverReplacedByNeighbours) {
    // Change-area file, then neighbours: the change version stays; the other order puts it in
    // the neighbour's place.
    for (bool neighboursFirst : {false, true}) {
        TCadastre c;
        const std::string change = CadastreXmlText({TXmlProperty("2"), TXmlProperty("3")});
        const std::string neighbours =
            CadastreXmlText({TXmlProperty("1"), TXmlProperty("3"), TXmlProperty("4")});
        if (neighboursFirst) ReadCadastreXml(c, neighbours, fszSzomszed, "sz");
        EXPECT_EQ(ReadCadastreXml(c, change, fszValtozasi, "v"), 2);
        if (!neighboursFirst) {
            // The result counts the properties read from the file, including parcel 3, which is
            // not stored.
            EXPECT_EQ(ReadCadastreXml(c, neighbours, fszSzomszed, "sz"), 3);
        }
        ASSERT_EQ(c.Count(), 4);
        const std::vector<std::string> order = neighboursFirst ? std::vector<std::string>{"1", "3", "4", "2"}
                                                               : std::vector<std::string>{"2", "3", "1", "4"};
        for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(c.GetItem(i)->Hrsz, order[size_t(i)]);
        const TCadIngatlan* three = c.FindParcel(3100, 3719, "3");
        EXPECT_EQ(three->Role, fszValtozasi);
        EXPECT_EQ(three->Source, "v");
        EXPECT_EQ(c.CountByRole(fszValtozasi), 2);
        EXPECT_EQ(c.CountByRole(fszSzomszed), 2);
    }
    // Settlement id 0: the name keeps two settlements apart; a later load of one role wins.
    TCadastre c;
    c.Add(Property("7", fszSzomszed, "első", 0, "Pomáz"));
    c.Add(Property("7", fszSzomszed, "második", 0, "Budakalász"));
    c.Add(Property("7", fszSzomszed, "harmadik", 0, "pomáz"));
    ASSERT_EQ(c.Count(), 2);
    // "pomáz" matches "Pomáz" without regard to case, so the third property replaces the first in
    // its place and the count stays at two.
    EXPECT_EQ(c.GetItem(0)->Source, "harmadik");
    TCadastre other;
    other.Add(Property("8", fszValtozasi));
    // Merging moves the properties out, which leaves the other register empty.
    c.MergeFrom(other);
    // Merging a register into itself must leave it as it is, not empty it.
    c.MergeFrom(c);
    EXPECT_EQ(c.Count(), 3);
    EXPECT_EQ(other.Count(), 0);
}

TEST(CadastreMerge, SortedChangeAreaFirstThenBySettlementLocationAndNumber) {
    TCadastre c;
    c.Add(Property("10", fszSzomszed));
    c.Add(Property("10/2", fszValtozasi));
    auto outskirts = Property("05", fszValtozasi);
    outskirts->Location = "KULTERULET";
    c.Add(std::move(outskirts));
    c.Add(Property("9", fszValtozasi));
    c.Add(Property("1", fszValtozasi, "", 3000, "Budakalász"));
    std::string all, change;
    for (const TCadIngatlan* p : c.SortedItems(false)) all += p->Hrsz + " ";
    for (const TCadIngatlan* p : c.SortedItems(true)) change += p->Hrsz + " ";
    // Role comes first, so the neighbour's 10 is last. Among the change area, the other
    // settlement's 1 leads; then 9 and 10/2 precede 05, because location is compared before the
    // number.
    EXPECT_EQ(all, "1 9 10/2 05 10 ");
    EXPECT_EQ(change, "1 9 10/2 05 ");
}

TEST(CadastreMapFile, EveryFieldSurvivesASaveAndLoad) {
    TCadastre c;
    ReadCadastreXml(c, CadastreXmlText({TXmlProperty("12/3", RichProperty)}), fszSzomszed, "forrás");
    auto bare = Property("7", fszValtozasi);
    // Unknown values must be left out of the saved text, not written as -1.
    bare->Area = bare->Ak = -1;
    c.Add(std::move(bare));
    const std::string text = SectionText(c);
    EXPECT_NE(text.find("area=\"1234.56\""), std::string::npos) << text;
    // Line breaks in a note are stored as ¶ inside the attribute and turned back on loading.
    EXPECT_NE(text.find("note=\"első¶második¶harmadik\""), std::string::npos) << text;
    EXPECT_NE(text.find("<Parcel settlement=\"Szentendre\" settlementId=\"3100\" location=\"BELTERULET\" "
                        "hrsz=\"7\" role=\"change\"/>"),
              std::string::npos)
        << "no area, ak or empty texts: " << text;

    TCadastre back;
    LoadSection(back, text);
    ASSERT_EQ(back.Count(), 2);
    const TCadIngatlan &p = *back.GetItem(0), &q = *c.GetItem(0);
    EXPECT_EQ(p.Role, fszSzomszed);
    EXPECT_EQ(p.Address, q.Address);
    EXPECT_EQ(p.Area, q.Area);
    // The attribute was not written, and its absence has to load as unknown instead of 0.
    EXPECT_EQ(p.Ak, -1);
    EXPECT_EQ(p.Subparcels.size(), 1u);
    EXPECT_EQ(p.Subparcels[0].Classes.size(), 2u);
    EXPECT_EQ(p.Subparcels[0].Classes[1].Area, -1);
    ASSERT_EQ(p.Entries.size(), 3u);
    EXPECT_EQ(p.Entries[2].Note, "első\nmásodik\nharmadik");
    EXPECT_EQ(p.Entries[1].ShareDen, 2);
    EXPECT_EQ(p.Entries[1].MotherName, "Tóth Éva");
    EXPECT_EQ(back.GetItem(1)->Area, -1);
    EXPECT_EQ(SectionText(back), text) << "a second save gives the same text";
}

TEST(CadastreMapFile, ReadsSectionsAsTheyStand) {
    // Two properties of one key are both kept; unknown elements, bad numbers and a missing role
    // read as the rules say; the text written back is the text read.
    const std::string text =
        "<VELM><Cadastre><Parcel settlement=\"Pomáz\" settlementId=\"x\" location=\"KULTERULET\" "
        "hrsz=\"0123/4\" "
        "area=\"abc\" ak=\"1.25\" role=\"neighbor\"><Owner name=\"régi\"/><Entry part=\"2\" shareNum=\"1\" "
        "shareDen=\"q\"/></Parcel><Parcel settlement=\"Pomáz\" settlementId=\"0\" location=\"KULTERULET\" "
        "hrsz=\"0123/4\"/></Cadastre></VELM>";
    TCadastre c;
    c.Add(Property("1", fszValtozasi));
    // Loading replaces what the register held: parcel 1 is gone, and both properties come from the
    // text. Unlike Add, it doesn't merge the two with equal keys.
    LoadSection(c, text);
    ASSERT_EQ(c.Count(), 2);
    const TCadIngatlan& p = *c.GetItem(0);
    // A settlement id that is no number falls back to 0, while a bad area becomes -1.
    EXPECT_EQ(p.SettlementId, 0);
    EXPECT_EQ(p.Area, -1);
    EXPECT_EQ(p.Ak, 1.25);
    EXPECT_EQ(p.Role, fszSzomszed);
    // Without a role attribute the property belongs to the change area.
    EXPECT_EQ(c.GetItem(1)->Role, fszValtozasi);
    // The Owner element is skipped; Entry is what fills the list.
    ASSERT_EQ(p.Entries.size(), 1u);
    EXPECT_EQ(p.Entries[0].ShareDen, 0);

    const std::string written =
        "<VELM><Cadastre><Parcel settlement=\"Pomáz\" settlementId=\"0\" location=\"KULTERULET\" "
        "hrsz=\"0123/4\" "
        "type=\"földrészlet\" area=\"1234.5\" ak=\"3.25\" role=\"neighbor\" "
        "source=\"FADATSZOLG/2026/17791/2\">"
        "<Subparcel mark=\"TM\" landUse=\"szántó\" area=\"1234.5\"><Class class=\"3\" "
        "area=\"1234.5\"/></Subparcel>"
        "<Entry part=\"2\" no=\"1\" name=\"Kiss &amp; Nagy\" shareNum=\"1\" shareDen=\"2\"/></Parcel>"
        "<Parcel settlement=\"Pomáz\" settlementId=\"0\" location=\"KULTERULET\" hrsz=\"0123/4\" "
        "role=\"change\"/>"
        "</Cadastre></VELM>";
    LoadSection(c, written);
    EXPECT_EQ(c.Count(), 2);
    // The comparison is exact, so it also fixes the attribute order, the escaping of "&" and the
    // leaving out of empty attributes. Changing any of these in the writer would alter files that
    // are merely opened and saved.
    EXPECT_EQ(SectionText(c), written);
    c.Clear();
    EXPECT_EQ(SectionText(c), "<VELM/>") << "an empty register writes no section";
}
