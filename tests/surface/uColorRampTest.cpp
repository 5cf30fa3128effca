// Colour ramps: the file format, the table, and the lists read from the factory and user folders.
#include "surface/uColorRamp.h"
#include "support/TemplateFolders.h"

#include <gtest/gtest.h>

#include <cmath>

namespace fs = std::filesystem;

namespace {

// A parse that fails is reported with the parser's own message but does not stop the test:
// EXPECT_TRUE goes on, and r is returned as the parser left it. The ASSERT macros cannot be used
// here, because they need a function returning void.
TColorRamp Parsed(const std::string& content) {
    TColorRamp r;
    std::string message;
    EXPECT_TRUE(ParseColorRamp(content, "k", r, message)) << message;
    return r;
}

// Gives each test an empty factory folder and an empty user folder for ramps. A test writes its
// files first and then calls LoadColorRamps(), as files written later are not in the loaded list.
class RampFolders : public TemplateFoldersTest {
protected:
    fs::path factoryRamps, userRamps;
    void SetUp() override {
        TemplateFoldersTest::SetUp();
        factoryRamps = dir.Path / "prog" / "data" / "paletta";
        userRamps = dir.Path / "appdata" / "VELM" / "paletta";
        fs::create_directories(factoryRamps);
        fs::create_directories(userRamps);
    }
    void TearDown() override {
        // The base class goes first, so that the reload reads the folders that hold once its own
        // tear-down is done. The loaded list is shared by the whole test program and would
        // otherwise carry this test's ramps along.
        TemplateFoldersTest::TearDown();
        LoadColorRamps(); // the next test starts from the program's own folders
    }
};

} // namespace

// Line numbers in the messages start at 1 and count blank and comment lines too, while \r\n ends
// one line, not two. Too few stops is a fault of the whole content, so that message has no line
// number.
TEST(ColorRamp, ParseErrorsNameTheirLine) {
    struct Case {
        const char* content;
        const char* message;
    } cases[] = {
        {"0 #000000\n", "legalább két kontrollszín kell"},
        {"# c\n0 #000000\n1.5 #FFFFFF\n", "3. sor: a pozíció 0 és 1 közötti szám: 1.5"},
        {"0 #000000\n1 #FFF\n", "2. sor: a szín #RRGGBB alakú: #FFF"},
        {"0 #000000\n1 #GGGGGG\n", "2. sor: a szín #RRGGBB alakú: #GGGGGG"},
        {"0 #000000\nx #FFFFFF\n", "2. sor: a pozíció 0 és 1 közötti szám: x"},
        {"\n\nSzin = kek\n", "3. sor: ismeretlen beállítás: szin"},
        {"0\t#000000\r\n1#FFFFFF\r\n", "2. sor: „pozíció #RRGGBB” kell: 1#FFFFFF"},
    };
    for (const Case& c : cases) {
        TColorRamp r;
        std::string message;
        EXPECT_FALSE(ParseColorRamp(c.content, "k", r, message)) << c.content;
        EXPECT_EQ(message, c.message) << c.content;
    }
}

// Lines may end in a bare \r. Both "nev" and "Név" set the title and the later one wins, without
// its trailing blank. Position and colour may be parted by a tab or several blanks, and the hex
// digits may be lower case.
TEST(ColorRamp, ParsesTitlesBomCommentsAndCommas) {
    TColorRamp r = Parsed("\xEF\xBB\xBF# first line is a comment after the mark\r"
                          "nev = Első\rNév = Zöld-barna \r0 #2E7D32\r0,5\t#f9a825\r1   #6D4C41");
    EXPECT_EQ(r.Key, "k");
    EXPECT_EQ(r.Title, "Zöld-barna");
    ASSERT_EQ(r.Stops.size(), 3u);
    EXPECT_EQ(r.Stops[1].Pos, 0.5);
    EXPECT_EQ(r.Stops[1].Color, 0xF9A825u);
    EXPECT_EQ(r.Table[0], 0x2E7D32u);
    EXPECT_EQ(r.Table[255], 0x6D4C41u);
    EXPECT_EQ(Parsed("\xEF\xBB\xBF 0 #000000\n1 #FFFFFF").Title, "k"); // no title line: the key
}

// Entry i of the table stands for position i / 255. Before the first stop and after the last one
// the end colours are held.
TEST(ColorRamp, TableInterpolatesBetweenSortedStops) {
    const TColorRamp r = Parsed("0.2 #000000\n0.8 #FFFFFF\n");
    for (int i = 0; i < 256; ++i) {
        const double t = i / 255.0;
        const uint32_t c = r.Table[size_t(i)];
        if (t <= 0.2) {
            EXPECT_EQ(c, 0u) << i;
        } else if (t >= 0.8) {
            EXPECT_EQ(c, 0xFFFFFFu) << i;
        } else {
            // The expected grey is rounded to the nearest whole number. For i = 128 it is 255 *
            // (128 / 255 - 0.2) / 0.6 = 128.33, so 128, repeated in all three channels as
            // 0x808080.
            const uint32_t v = uint32_t(std::nearbyint(255 * (t - 0.2) / 0.6));
            EXPECT_EQ(c, v << 16 | v << 8 | v) << i;
        }
    }
    // 0.5 * 255 = 127.5 goes to entry 128. Positions outside 0..1 are held at the ends, and NaN
    // gives the first entry.
    EXPECT_EQ(r.ColorAt(0.5), r.Table[128]);
    EXPECT_EQ(r.ColorAt(-1), r.Table[0]);
    EXPECT_EQ(r.ColorAt(NAN), r.Table[0]);
    EXPECT_EQ(r.ColorAt(2), r.Table[255]);
    double red, green, blue;
    RampColorRgb(r, 1, red, green, blue);
    EXPECT_EQ(red + green + blue, 3.0);

    // The order of stops in the file makes no difference, since they are sorted by position.
    EXPECT_EQ(Parsed("1 #FF0000\n0.5 #00FF00\n0 #0000FF\n").Table,
              Parsed("0 #0000FF\n0.5 #00FF00\n1 #FF0000\n").Table);
    EXPECT_NE(Parsed("0 #0000FF\n1 #FF0000\n").TableHash(), Parsed("0 #0000FF\n1 #FE0000\n").TableHash());

    // Two stops at one position: a hard step, the later colour from there on.
    const TColorRamp step = Parsed("0 #000000\n0.5 #000000\n0.5 #FFFFFF\n1 #FFFFFF\n");
    // 127 / 255 = 0.498 lies before the step and 128 / 255 = 0.502 after it, so no entry mixes the
    // two colours.
    EXPECT_EQ(step.Table[127], 0u);
    EXPECT_EQ(step.Table[128], 0xFFFFFFu);
}

TEST(ColorRamp, DefaultRampHasItsStops) {
    const TColorRamp& d = DefaultColorRamp();
    EXPECT_EQ(d.Key, "domborzat");
    EXPECT_EQ(d.Table[0], 0x408C47u);
    // Entries 85 and 170 are exactly one third and two thirds of the way, as 85 / 255 = 1 / 3.
    EXPECT_EQ(d.Table[85], 0xD9CC66u);
    EXPECT_EQ(d.Table[170], 0x996B40u);
    EXPECT_EQ(d.Table[255], 0xEBEBE6u);
}

TEST_F(RampFolders, WithoutFilesEveryLookupGivesTheBuiltInRamp) {
    LoadColorRamps();
    ASSERT_EQ(ColorRamps().size(), 1u);
    EXPECT_EQ(ColorRampCaptions(), std::vector<std::string>{"Domborzat"});
    for (const char* name : {"", "domborzat", "spektrum", "  DOMBORZAT "}) {
        const TColorRamp* r = FindColorRamp(name);
        // Pointers are compared, so the lookup must return the entry of the loaded list and not an
        // equal copy. Unknown and empty names fall back to it too.
        EXPECT_EQ(r, ColorRamps()[0].get()) << name;
        EXPECT_EQ(r->Table, DefaultColorRamp().Table);
    }
    EXPECT_EQ(FindColorRampByCaption("Domborzat"), ColorRamps()[0].get());
    // Keys ignore case and outer blanks, but a caption must match exactly and has no fallback.
    EXPECT_EQ(FindColorRampByCaption("domborzat"), nullptr);
}

TEST_F(RampFolders, UserFilesReplaceFactoryFilesAndTheBuiltInRamp) {
    WriteAll(factoryRamps / "terep.velmpal", "nev=Terep\n0 #000000\n1 #111111\n");
    WriteAll(factoryRamps / "terep2.velmpal", "nev=terep\n0 #000000\n1 #222222\n");
    WriteAll(factoryRamps / "kek.velmpal", "nev=Kék\n0 #000000\n1 #0000FF\n");
    // One stop is below the minimum of two, so this file adds no ramp and its key later falls back
    // to the default.
    WriteAll(factoryRamps / "hibas.velmpal", "0 #000000\n");
    WriteAll(factoryRamps / "nem_paletta.txt", "0 #000000\n1 #FFFFFF\n");
    fs::create_directories(factoryRamps / "mappa.velmpal");
    WriteAll(userRamps / "KEK.velmpal", "nev=Saját kék\n0 #000000\n1 #0000AA\n");
    // The key comes from the file name in lower case, so this file takes the place of the built-in
    // ramp, also for the empty name.
    WriteAll(userRamps / "DOMBORZAT.velmpal", "nev=Domborzat\n0 #FFFFFF\n1 #000000\n");
    LoadColorRamps();

    EXPECT_EQ(ColorRampCaptions(),
              (std::vector<std::string>{"Domborzat", "Saját kék", "Terep (terep)", "terep (terep2)"}));
    EXPECT_EQ(FindColorRamp("kek")->Table[255], 0x0000AAu);
    EXPECT_EQ(FindColorRamp("")->Table[0], 0xFFFFFFu);
    EXPECT_EQ(FindColorRamp("hibas")->Key, "domborzat");
    EXPECT_EQ(FindColorRampByCaption("terep (terep2)")->Key, "terep2");
}

// The build puts the factory ramps beside the executable, where the program looks.
TEST(ColorRamp, FactoryRampsShipWithTheProgram) {
    const fs::path exeFolder = fs::read_symlink("/proc/self/exe").parent_path();
    SetProgramFolder(exeFolder.string());
    LoadColorRamps();
    // Resetting the folder leaves the loaded list as it is, so the checks below still see the
    // shipped ramps until the last reload.
    SetProgramFolder("");
    // The title is checked because an unknown key would quietly give the default ramp instead of a
    // null pointer.
    EXPECT_EQ(FindColorRamp("spektrum")->Title, "Spektrum");
    EXPECT_NE(FindColorRampByCaption("Spektrum"), nullptr);
    EXPECT_GE(ColorRamps().size(), 4u);
    LoadColorRamps();
}
