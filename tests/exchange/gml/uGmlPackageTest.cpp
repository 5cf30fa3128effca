/*
 * Builds zip packages in a temporary folder and checks how they are recognised, how their members
 * are found and read, and which messages failures give. Whether a file is a package is decided by
 * its content, and plain files pass through the same functions. Errors about the package itself
 * are thrown as EGmlPackage, while an unreadable land-register member only adds a warning. The
 * size limit is a setting shared by the whole process, so the test that lowers it restores it
 * through TMemberLimit.
 */
#include "exchange/gml/uGmlPackage.h"

#include "exchange/gml/GmlTestKit.h"
#include "model/uCadastre.h"
#include "support/TestTempDir.h"

#include <gtest/gtest.h>

namespace {
// A document with a version and no features; nothing here imports it, so only its bytes matter.
const std::string SmallGml = GmlDoc("", {{"xsdVersion", "2.8"}});

// Returns the error text so that it can be compared whole. A call that does not throw gives a text
// no expectation matches, and an exception of another type passes through and fails the test.
std::string Message(const std::function<void()>& f) {
    try {
        f();
    } catch (const EGmlPackage& e) {
        return e.what();
    }
    return "(no error)";
}

// Changes the shared limit through the reference PackageMemberLimit returns. The old value is
// saved before the body overwrites it and put back on scope exit, even when an assertion leaves
// the test early.
struct TMemberLimit {
    explicit TMemberLimit(uint64_t n) : Was(PackageMemberLimit()) { PackageMemberLimit() = n; }
    ~TMemberLimit() { PackageMemberLimit() = Was; }
    uint64_t Was;
};
} // namespace

TEST(GmlPackage, FindsTheOneGmlMemberInAFolderWithAnUpperCaseExtension) {
    TempDir dir;
    const std::string pkg = (dir.Path / "csomag.asice").string();
    WriteZip(pkg, {{"META-INF/", ""}, {"META-INF/manifest.xml", "<m/>"}, {"adat/Valtozas.GML", SmallGml}});
    EXPECT_TRUE(IsZipPackage(pkg));
    EXPECT_EQ(ExtractPackageGml(pkg), SmallGml);
    EXPECT_EQ(PackageGmlMemberName(pkg), "Valtozas.GML");
    // The folder entry META-INF/ is not listed, and members keep their full path and archive
    // order, while the GML member's name above comes without its folder.
    EXPECT_EQ(ListPackageMembers(pkg),
              (std::vector<std::string>{"META-INF/manifest.xml", "adat/Valtozas.GML"}));
    // Lookup takes the whole path but ignores letter case.
    EXPECT_EQ(ExtractPackageMember(pkg, "meta-inf/MANIFEST.xml"), "<m/>");
}

TEST(GmlPackage, PlainFilesPassThroughWhateverTheirExtension) {
    TempDir dir;
    const std::string zipNamed = (dir.Path / "valojaban.zip").string();
    WriteAll(zipNamed, SmallGml);
    EXPECT_FALSE(IsZipPackage(zipNamed));
    EXPECT_EQ(ExtractPackageGml(zipNamed), SmallGml);
    EXPECT_EQ(ExtractPackageGml(zipNamed, 10), SmallGml.substr(0, 10));
    // For a plain file the path comes back exactly as given, folder included.
    EXPECT_EQ(PackageGmlMemberName(zipNamed), zipNamed);
    EXPECT_TRUE(ListPackageMembers(zipNamed).empty());
    EXPECT_EQ(ReadPackageCaseNumber(zipNamed), "");
    TCadastre store;
    // Starts non-empty to prove that the call clears old warnings even when there is nothing to
    // read.
    std::string warnings = "x";
    EXPECT_EQ(ReadPackageLandRegister(store, zipNamed, warnings), 0);
    EXPECT_EQ(warnings, "");
    // A ".gml" name holding a zip is a package.
    const std::string gmlNamed = (dir.Path / "csomag.gml").string();
    WriteZip(gmlNamed, {{"a.gml", SmallGml}});
    EXPECT_TRUE(IsZipPackage(gmlNamed));
    EXPECT_FALSE(IsZipPackage((dir.Path / "nincs.zip").string()));
    // Two bytes are too few for a zip signature, so a short file must be refused by the check and
    // not read past its end.
    WriteAll(dir.Path / "rovid.zip", "PK");
    EXPECT_FALSE(IsZipPackage((dir.Path / "rovid.zip").string()));

    // This check looks at the name alone; none of these files exists. Letter case is ignored, and
    // only the last extension counts, so a.gml.bak is not accepted.
    for (const char* name : {"a.gml", "B.ZIP", "c.AsiCe"}) EXPECT_TRUE(IsGmlPackage(name)) << name;
    for (const char* name : {"a.xml", "gml", "a.gml.bak"}) EXPECT_FALSE(IsGmlPackage(name)) << name;
}

TEST(GmlPackage, BadPackagesGiveTheirMessages) {
    TempDir dir;
    const auto path = [&](const char* n) { return (dir.Path / n).string(); };
    WriteZip(path("ures.zip"), {{"data.json", "{}"}});
    WriteZip(path("ketto.zip"), {{"a.gml", SmallGml}, {"b/c.gml", SmallGml}});
    // Starts with a valid zip signature, so it is taken for a package and fails only when its
    // contents are read.
    WriteAll(path("serult.zip"), std::string("PK\x03\x04", 4) + std::string(200, 'x'));
    WriteZip(path("nagy.zip"), {{"a.gml", std::string(5000, ' ') + SmallGml}});

    EXPECT_EQ(Message([&] { ExtractPackageGml(path("ures.zip")); }),
              "A csomagban nincs GML állomány: ures.zip");
    EXPECT_EQ(Message([&] { PackageGmlMemberName(path("ketto.zip")); }),
              "A csomagban 2 GML állomány van (csak egy lehet): ketto.zip");
    EXPECT_EQ(Message([&] { ExtractPackageMember(path("ures.zip"), "x.xml"); }),
              "A csomagban nincs ilyen állomány: x.xml (ures.zip)");
    EXPECT_NE(Message([&] { ExtractPackageGml(path("serult.zip")); }).find("serult.zip"), std::string::npos);
    // Lowered only now, and in force until the end of the test, so the checks above run under the
    // normal limit.
    TMemberLimit limit(1000);
    EXPECT_EQ(Message([&] { ExtractPackageGml(path("nagy.zip")); }),
              "A csomag állománya túl nagy (legfeljebb 1000 bájt lehet): a.gml (nagy.zip)");
    // An archive that understates the size: the inflated bytes are counted.
    WriteZip(path("hamis.zip"), {{"a.gml", std::string(5000, ' ') + SmallGml}});
    std::string bytes = ReadAll(path("hamis.zip"));
    // Writes 10 as a four-byte little-endian number, though the member inflates to more than 5000
    // bytes. Replacing four bytes with four keeps the archive's other offsets valid.
    const auto putSize = [&](size_t at) { bytes.replace(at, 4, std::string("\x0A\0\0\0", 4)); };
    putSize(22);                            // the local header's uncompressed size
    putSize(bytes.find("PK\x01\x02") + 24); // the central directory's
    WriteAll(path("hamis.zip"), bytes);
    EXPECT_EQ(Message([&] { ExtractPackageGml(path("hamis.zip")); }),
              "A csomag állománya túl nagy (legfeljebb 1000 bájt lehet): a.gml (hamis.zip)");
    // The version read keeps only the head, which is within the limit.
    EXPECT_EQ(ExtractPackageGml(path("nagy.zip"), 100), std::string(100, ' '));
}

TEST(GmlPackage, CaseNumberFromTheNameElseFromDataJson) {
    TempDir dir;
    const std::string bom = "\xEF\xBB\xBF";
    // The name wins when three numbers follow the prefix, in any letter case and with text after
    // them. With one number, or with an empty part as in 1--2-3, data.json decides; its value is
    // trimmed and a byte order mark is accepted. A value that is not a string, broken JSON or no
    // data.json gives an empty number, not an error.
    struct TCase {
        const char* Name;
        std::string Json;
        const char* Expected;
    } cases[] = {
        {"fadatszolg-123-45-2024_valami.zip", R"({"UGY":{"ugyIktatoszam":"nem ez"}})",
         "FADATSZOLG/123/45/2024"},
        {"FADATSZOLG-123.zip", bom + R"({"UGY":{"ugyIktatoszam":"  10/2024  "}})", "10/2024"},
        {"FADATSZOLG-1--2-3.zip", R"({"UGY":{"ugyIktatoszam":"json"}})", "json"},
        {"szam.zip", R"({"UGY":{"ugyIktatoszam":123}})", ""},
        {"hibas.zip", R"({"UGY":)", ""},
        {"nincs.zip", "", ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<std::pair<std::string, std::string>> members{{"a.gml", SmallGml}};
        // Stored in a folder and in capitals, so the lookup must ignore both.
        if (!c.Json.empty()) members.emplace_back("adat/DATA.JSON", c.Json);
        WriteZip(dir.Path / c.Name, members);
        EXPECT_EQ(ReadPackageCaseNumber((dir.Path / c.Name).string()), c.Expected);
    }
}

TEST(GmlPackage, LandRegisterMembersGoToTheReaderAndFailuresBecomeWarnings) {
    TempDir dir;
    const std::string pkg = (dir.Path / "csomag.zip").string();
    const std::string good = "<ingatlanok><ingatlanDTO/></ingatlanok>";
    WriteZip(pkg, {{"a.gml", SmallGml},
                   {"fk/foldmeresi_foldkonyv_Szőlőhegy.xml", "<mas/>"},
                   {"FOLDMERESI_FOLDKONYV_szomszedok.XML", good},
                   {"foldmeresi_foldkonyv_hibas.xml", "nem XML"},
                   {"foldkonyv.xml", "<nem_olvasott/>"}});
    TCadastre store;
    std::string warnings;
    EXPECT_EQ(ReadPackageLandRegister(store, pkg, warnings), 0);
    // The reader refuses the two bad members (the non-ASCII name was found and handed over); the
    // member after the first failure was still read, and the one not named as a land register never.
    EXPECT_EQ(warnings, "Földkönyv: foldmeresi_foldkonyv_Szőlőhegy.xml nem olvasható be (nem földmérési "
                        "földkönyv (a gyökérelem nem „ingatlanok”))\r\n"
                        "Földkönyv: foldmeresi_foldkonyv_hibas.xml nem olvasható be (hibás XML (7. bájt): "
                        "nincs gyökérelem)");
    // The letter case of accented letters is ignored as well: Ő and É in the request match ő and é
    // in the archive.
    EXPECT_EQ(ExtractPackageMember(pkg, "FK/FOLDMERESI_FOLDKONYV_SZŐLŐHEGY.XML"), "<mas/>");
    EXPECT_TRUE(IsNeighbourCadastreFile("FOLDMERESI_FOLDKONYV_szomszedok.XML"));
    EXPECT_FALSE(IsCadastreFileName("foldkonyv.xml"));
}

TEST(GmlPackage, ALandRegisterMemberInIso88592ReadsExact) {
    TempDir dir;
    const std::string pkg = (dir.Path / "csomag.zip").string();
    // The fixture's bytes go into the archive unconverted, so decoding is left to the
    // land-register reader.
    WriteZip(pkg, {{"a.gml", SmallGml},
                   {"foldmeresi_foldkonyv.xml", ReadAll(std::string(VELM_TEST_FIXTURES_DIR) +
                                                        "/exchange/gml/foldkonyv_iso-8859-2.xml")}});
    TCadastre store;
    std::string warnings;
    EXPECT_EQ(ReadPackageLandRegister(store, pkg, warnings), 1);
    EXPECT_EQ(warnings, "");
    // Stops the test here if nothing was read, because the next line dereferences the first item.
    ASSERT_EQ(store.Count(), 1);
    const TCadIngatlan& p = *store.GetItem(0);
    EXPECT_EQ(p.Settlement, "Őrbottyán");
    EXPECT_EQ(p.Address, "2162 Őrbottyán, Kőrösi Csoma Sándor út 7.");
    ASSERT_EQ(p.Entries.size(), 2u);
    EXPECT_EQ(p.Entries[0].Name, "Kőrösi Győző");
    // Š and Ľ have other meanings at the same byte values in Latin-1, so this name shows that the
    // declared code page was really used.
    EXPECT_EQ(p.Entries[1].Name, "Šimon Ľudmila");
}
