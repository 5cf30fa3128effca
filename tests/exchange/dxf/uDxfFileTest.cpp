/*
 * Feeds small drawings to the DXF reader and checks the model it builds, and also checks the
 * helpers that turn colour indexes, code page names, raw text and numbers into usable values. A
 * drawing arrives either from a fixture through LoadFromFile, which leaves Entities empty so that
 * they have to be walked, or from a string through ReadDxfFile, which fills Entities directly.
 * Failures surface as EVelmError, whose message is compared word for word, byte position included.
 * The tests share no state: each makes its own TDxfFile or calls free functions.
 */
#include "exchange/dxf/uDxfFile.h"

#include "exchange/dxf/DxfTestSupport.h"
#include "model/uErrors.h"
#include "model/uFiles.h"

#include <gtest/gtest.h>
#include <unicode/ustring.h>

#include <climits>
#include <string>
#include <vector>

TEST(DxfFile, AciToRgbFollowsTheAutoCadColourTable) {
    struct Case {
        int32_t index;
        const char* rrggbb;
    };
    // The sign of an index does not change its colour, so -1 gives the same red as 1. Indexes with
    // no colour of their own, here 0, 256 and INT32_MIN, come out black. INT32_MIN is included
    // because its absolute value does not fit in an int32_t.
    const Case cases[] = {{1, "#FF0000"},   {7, "#000000"},   {8, "#808080"},   {9, "#C0C0C0"},
                          {10, "#FF0000"},  {11, "#FF7F7F"},  {12, "#CC0000"},  {20, "#FF3F00"},
                          {-1, "#FF0000"},  {0, "#000000"},   {256, "#000000"}, {250, "#333333"},
                          {255, "#FFFFFF"}, {249, "#4C262F"}, {130, "#00FFFF"}, {INT32_MIN, "#000000"}};
    for (const Case& c : cases) EXPECT_EQ(ColorToHex(AciToRgb(c.index)), c.rrggbb) << c.index;
    // red lands in the low byte
    EXPECT_EQ(AciToRgb(5), 0xFF0000u);
}

namespace {
// The fixture directory is a macro set by the build, so the tests do not depend on the working
// directory.
std::string Fixture(const std::string& name) {
    return std::string(VELM_TEST_FIXTURES_DIR) + "/exchange/dxf/" + name;
}

// The reader's error message for a text, empty when it reads.
std::string ReadError(TDxfFile& f, std::string_view text) {
    // Only EVelmError becomes a message. Any other exception leaves this helper and fails the
    // calling test.
    try {
        ReadDxfFile(f, text);
    } catch (const EVelmError& e) {
        return e.what();
    }
    return std::string();
}

bool IsValidUtf8(const std::string& s) {
    UErrorCode status = U_ZERO_ERROR;
    // A null target of capacity 0 makes ICU only measure the result. Well-formed non-empty text
    // therefore ends in U_BUFFER_OVERFLOW_ERROR, which counts as valid here, while malformed bytes
    // give a different error.
    u_strFromUTF8(nullptr, 0, nullptr, s.data(), static_cast<int32_t>(s.size()), &status);
    return status == U_BUFFER_OVERFLOW_ERROR || U_SUCCESS(status) || s.empty();
}
} // namespace

TEST(DxfFile, ReadsHeaderTablesBlocksAndModelSpace) {
    TDxfFile f;
    f.LoadFromFile(Fixture("reader.dxf"));
    EXPECT_EQ(f.FileName, Fixture("reader.dxf"));
    EXPECT_EQ(f.AcadVer, "AC1018");
    EXPECT_EQ(f.DwgCodePage, "ANSI_1252");
    EXPECT_EQ(f.CodePage(), 1252);
    EXPECT_DOUBLE_EQ(f.LtScale, 2.5);
    EXPECT_EQ(f.InsUnits, 4);

    ASSERT_EQ(f.LineTypes.size(), 1u);
    const TDxfLineType& lt = *f.LineTypes[0];
    EXPECT_EQ(lt.Description, "__ __");
    // the 74 before the first 49 belongs to no element
    ASSERT_EQ(lt.Elements.size(), 2u);
    EXPECT_EQ(lt.Elements[0].Flags, 0);
    EXPECT_DOUBLE_EQ(lt.Elements[0].Length, 5.0);
    EXPECT_DOUBLE_EQ(lt.Elements[1].Length, -2.5);
    EXPECT_EQ(lt.Elements[1].Text, "T");
    EXPECT_DOUBLE_EQ(lt.Elements[1].Scale, 0.5);
    EXPECT_DOUBLE_EQ(lt.Elements[1].OffsetY, -1);

    ASSERT_EQ(f.Layers.size(), 2u);
    const TDxfLayer& wall = *f.Layers[0];
    EXPECT_EQ(wall.Name, "FALAK "); // names keep their spaces
    // DXF marks a layer that is switched off with a negative colour, so the sign has to survive
    // reading.
    EXPECT_EQ(wall.Color, -1);
    EXPECT_EQ(wall.TrueColor, 0xFF0000);
    EXPECT_EQ(wall.LineWeight, 35);
    EXPECT_EQ(wall.Flags, 1);
    EXPECT_EQ(f.Layers[1]->Color, 7);
    EXPECT_EQ(f.Layers[1]->LineType, "Continuous");
    EXPECT_EQ(f.Layers[1]->LineWeight, -3);
    // Lookup ignores case but not spaces: "falak " finds the layer stored as "FALAK ", while
    // "FALAK" without the trailing space finds nothing.
    EXPECT_EQ(f.FindLayer("falak "), f.Layers[0].get());
    EXPECT_EQ(f.FindLayer("FALAK"), nullptr);

    ASSERT_EQ(f.Styles.size(), 1u);
    const TDxfStyle& st = *f.FindStyle("FELIRAT");
    EXPECT_EQ(st.FontFile, "arial.ttf");
    EXPECT_EQ(st.FontFamily, "Arial");
    EXPECT_EQ(st.FontFlags, 50331648);
    EXPECT_DOUBLE_EQ(st.WidthFactor, 0.8);
    EXPECT_DOUBLE_EQ(st.ObliqueAngle, 15);

    // two blocks whose names differ in case: both kept, the first one found
    ASSERT_EQ(f.Blocks.size(), 2u);
    EXPECT_EQ(f.FindBlock("jEL"), f.Blocks[0].get());
    const TDxfBlock& jel = *f.Blocks[0];
    EXPECT_EQ(jel.Name, "Jel");
    EXPECT_EQ(jel.Base, Pt(1.5, -2));
    EXPECT_EQ(jel.Flags, 2);
    // inside a block the paper-space flag is not looked at
    ASSERT_EQ(jel.Entities.size(), 5u);
    EXPECT_EQ(jel.Entities[4]->Name, "POLYLINE");
    EXPECT_EQ(jel.Entities[4]->Children.size(), 2u);

    // LINE, INSERT with its ATTRIBs, INSERT without code 66, the empty type, POLYLINE, HATCH;
    // the paper-space POLYLINE is gone with its vertices
    // (read from the file on each walk, none held)
    EXPECT_TRUE(f.Entities.empty());
    const TDxfEntityList entities = WalkedDxfEntities(f);
    // Attributes and vertices hang under their parent as Children and are not counted: the six
    // entities here carry two ATTRIBs and two polyline vertices besides.
    EXPECT_EQ(f.EntityCount(), 6u);
    std::vector<std::string> names;
    for (const auto& e : entities) names.push_back(e->Name);
    EXPECT_EQ(names, (std::vector<std::string>{"LINE", "INSERT", "INSERT", "", "POLYLINE", "HATCH"}));
    const TDxfEntity& line = *entities[0];
    EXPECT_EQ(line.LayerName(), "  FALAK ");
    EXPECT_EQ(line.PairCount(), 7);
    EXPECT_EQ(line.IndexOfCode(1000), 5);
    // The second argument is the index where the search starts, and that index is itself examined:
    // code 1000 stands at 5 and 6, so starting from 6 returns 6. GetStr takes the first match, the
    // one at 5.
    EXPECT_EQ(line.IndexOfCode(1000, 6), 6);
    EXPECT_EQ(line.GetStr(1000, ""), "a");
    EXPECT_DOUBLE_EQ(line.GetFloat(10, 0), 650000.5);
    EXPECT_EQ(line.GetInt(62, 256), 256);
    ASSERT_EQ(entities[1]->Children.size(), 2u);
    EXPECT_EQ(entities[1]->Children[1]->GetStr(1, ""), "7");
    EXPECT_TRUE(entities[2]->Children.empty());
    EXPECT_EQ(entities[3]->LayerName(), "URES");
    EXPECT_EQ(entities[4]->Children.size(), 2u);
}

TEST(DxfFile, ByteOrderMarkBlankLinesAndLineEndsReadTheSame) {
    // There is no line end after EOF, so the last value has to be accepted where the text stops.
    // The variant with CRLF line ends goes further and has no EOF pair at all: closing the section
    // is enough.
    const std::string plain = "0\nSECTION\n2\nENTITIES\n0\nPOINT\n10\n1.5\n0\nENDSEC\n0\nEOF";
    for (const std::string& text :
         {plain, "\xEF\xBB\xBF" + plain, "\n  \r\n\t\n" + plain, plain + "\n",
          std::string("  0\r\nSECTION\r\n2\r\nENTITIES\r\n 0 \r\nPOINT\r\n10\r\n1.5\r\n0\r\nENDSEC\r\n")}) {
        TDxfFile f;
        ReadDxfFile(f, text);
        ASSERT_EQ(f.Entities.size(), 1u) << text;
        EXPECT_DOUBLE_EQ(f.Entities[0]->GetFloat(10, 0), 1.5);
    }
    // a group code left without its value at the end is dropped
    TDxfFile f;
    ReadDxfFile(f, plain + "\n999");
    ASSERT_EQ(f.Entities.size(), 1u);
    // The one pair is 10/1.5. The 0/POINT pair that opens the entity becomes its Name and is not
    // counted.
    EXPECT_EQ(f.Entities[0]->PairCount(), 1);
}

TEST(DxfFile, BinaryAndBadGroupCodesAreRefusedAndLeaveTheModelEmpty) {
    const std::string binary = "A bináris DXF nem támogatott; mentse a rajzot ASCII (szöveges) DXF-ként.";
    struct Case {
        std::string text;
        std::string error;
    };
    // These lines take 2+8+2+9+2+6 = 29 bytes, so whatever follows starts at byte 30, counted from
    // 1. In the case with a byte order mark, 3 more bytes and the 6 of the EOF pair put the blank
    // line at byte 39. The mark is thus part of the reported position.
    const std::string head = "0\nSECTION\n2\nENTITIES\n0\nPOINT\n";
    // Bad codes are quoted in the message, cut to 40 characters: 50 x's show as 40. A code is
    // checked before its value is looked for, so a bad last line is an error even with nothing
    // after it.
    const Case cases[] = {
        {"AutoCAD Binary DXF\r\n\x1a", binary},
        {"\xEF\xBB\xBF"
         "AutoCAD Binary DXF\r\n",
         binary},
        {head + "1O\nx\n", "Hibás DXF: csoportkód helyett „1O” (30. bájt)"},
        {head + "\n0\nEOF\n", "Hibás DXF: csoportkód helyett „” (30. bájt)"},
        {"\xEF\xBB\xBF" + head + "0\nEOF\n\n", "Hibás DXF: csoportkód helyett „” (39. bájt)"},
        {head + "3000000000\nx\n", "Hibás DXF: csoportkód helyett „3000000000” (30. bájt)"},
        {head + std::string(50, 'x') + "\n",
         "Hibás DXF: csoportkód helyett „" + std::string(40, 'x') + "” (30. bájt)"},
        // foreign bytes are shown printably
        {head + "\x01\xFF\xC3\xA1\x1b[2J\n",
         "Hibás DXF: csoportkód helyett „\\x01\\xFFá\\x1B[2J” (30. bájt)"},
        // a file cut short, or none at all, opens nothing
        {head + "10\n1\n", "Hibás DXF: a fájl a(z) ENTITIES szakasz közepén véget ér (csonka fájl)."},
        {"0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n0\nENDSEC\n0\nSECTION\n2\nTABLES\n0\nTABLE\n",
         "Hibás DXF: a fájl a(z) TABLES szakasz közepén véget ér (csonka fájl)."},
        {"", "Hibás DXF: a fájl egyetlen szakaszt sem tartalmaz (üres vagy nem DXF)."},
        {"0\nEOF\n", "Hibás DXF: a fájl egyetlen szakaszt sem tartalmaz (üres vagy nem DXF)."},
    };
    for (const Case& c : cases) {
        TDxfFile f;
        EXPECT_EQ(ReadError(f, c.text), c.error) << c.text;
        EXPECT_TRUE(f.Entities.empty());
        // The case cut inside TABLES has already passed a complete header with AC1015, so this
        // shows that nothing read before the failure reaches the model.
        EXPECT_TRUE(f.AcadVer.empty());
    }
    TDxfFile missing;
    EXPECT_THROW(missing.LoadFromFile(Fixture("nincs.dxf")), EVelmError);
}

TEST(DxfFile, CodePageFollowsVersionAndCodePageVariable) {
    struct Case {
        const char* acadVer;
        const char* codePage;
        int32_t expected;
    };
    // From AC1021 on the text is UTF-8 whatever the variable says, so AC1024 with ANSI_1250 gives
    // 65001. Older or absent versions follow the variable, and fall back to 1250 when its name is
    // empty or unknown.
    const Case cases[] = {{"AC1018", "ANSI_1252", 1252}, {"AC1024", "ANSI_1250", 65001},
                          {"AC1021", "", 65001},         {"", "", 1250},
                          {"AC1015", "bogus", 1250},     {"AC1009", "DOS852", 852}};
    for (const Case& c : cases) {
        TDxfFile f;
        f.AcadVer = c.acadVer;
        f.DwgCodePage = c.codePage;
        EXPECT_EQ(f.CodePage(), c.expected) << c.acadVer << " " << c.codePage;
    }
    // Names match regardless of case and surrounding spaces. An ISO8859 part number is added to
    // 28590, so -2 gives 28592 and -15 gives 28605, and a missing part counts as 1. The result is
    // 0 for a name without a usable number, including one too large for an int32_t.
    const std::pair<const char*, int32_t> names[] = {
        {"ANSI_1250", 1250},    {" ansi_1251 ", 1251}, {"DOS852", 852},      {"CP1252", 1252},
        {"utf-8", 65001},       {"UTF8", 65001},       {"ISO8859-2", 28592}, {"ISO8859-15", 28605},
        {"ISO8859", 28591},     {"ANSI", 0},           {"MAC", 0},           {"", 0},
        {"ANSI_99999999999", 0}};
    for (const auto& [name, cp] : names) EXPECT_EQ(DxfCodePageFromName(name), cp) << name;
}

TEST(DxfFile, DecodeDxfTextReadsCodePagesAndEscapes) {
    struct Case {
        std::string raw;
        int32_t codePage;
        std::string expected;
    };
    // An escape needs exactly four hex digits, otherwise it stays as written. Two escapes forming
    // a surrogate pair join into one character: D83D and DE00 give U+1F600. A lone half becomes
    // U+FFFD, as does each invalid UTF-8 byte. Code page 0 reads C5 90 as UTF-8.
    const Case cases[] = {
        {"\\U+0150rh\\u+00e1z", 1250, "Őrház"},
        {"\xd5rh\xe1z", 1250, "Őrház"},
        {"\xe9", 1252, "é"},
        {"\x8a", 852, "Ő"},
        {"\xd5", 28592, "Ő"},
        {"\xa4", 28605, "€"},
        {"\xc5\x90", 65001, "Ő"},
        {"\xc5\x90", 0, "Ő"},
        {"\xd5", 4711, "Ő"}, // a code page nobody knows reads as 1250
        {"ab\\U+01", 1250, "ab\\U+01"},
        {"\\U+01G0x", 1250, "\\U+01G0x"},
        {"\\U+D83D\\U+DE00", 1250, "\xF0\x9F\x98\x80"},
        {"a\\U+D83Db", 1250,
         "a\xEF\xBF\xBD"
         "b"},
        {"\\U+DE00", 1250, "\xEF\xBF\xBD"},
        {"\xff\xfe", 65001, "\xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecodeDxfText(c.raw, c.codePage), c.expected) << c.raw << " " << c.codePage;

    std::string allHigh;
    // The counter is an int because a signed char could not hold values from 0x80 to 0xFF.
    for (int b = 0x80; b <= 0xFF; ++b) allHigh += static_cast<char>(b);
    for (int32_t cp : {1250,  1251,  1252,  1253,  1254,  1255,  1256,  1257,  852,   850, 437, 874,
                       65001, 28591, 28592, 28595, 28599, 28600, 28602, 28603, 28605, 932, 950, 99999}) {
        // The low surrogate comes before the high one, so the two cannot pair and both must be
        // replaced for the output to stay valid UTF-8. The run of high bytes also gives the
        // multi-byte pages 932 and 950 sequences they may not be able to map.
        const std::string out = DecodeDxfText(allHigh + "\\U+DC00\\U+D800", cp);
        EXPECT_TRUE(IsValidUtf8(out)) << cp;
        EXPECT_FALSE(out.empty()) << cp;
    }
}

TEST(DxfFile, NumbersAreReadInvariantlyWithDefaults) {
    // Halves round to the even neighbour, so 1.5 and 2.5 both give 2. Values beyond the int32_t
    // range are clamped to its nearest end. Text that is not a number, "$10" included, gives the
    // default; -7 is used because no valid case here yields it.
    const std::pair<const char*, int32_t> ints[] = {{"1.5", 2},
                                                    {"2.5", 2},
                                                    {"-2.5", -2},
                                                    {" 42 ", 42},
                                                    {"abc", -7},
                                                    {"", -7},
                                                    {"1e30", INT32_MAX},
                                                    {"-1e30", INT32_MIN},
                                                    {"3000000000", INT32_MAX},
                                                    {"-2147483648", INT32_MIN},
                                                    {"$10", -7}};
    for (const auto& [text, v] : ints) EXPECT_EQ(ParseDxfInt(text, -7), v) << text;
    EXPECT_DOUBLE_EQ(ParseDxfFloat(" 650000.125\t", 0), 650000.125);
    EXPECT_DOUBLE_EQ(ParseDxfFloat("1e3", 0), 1000);
    EXPECT_DOUBLE_EQ(ParseDxfFloat("x1", 9), 9);
    // Unlike the integer reader, which clamps 1e30, a float too large for a double gives the
    // default, and so does "nan". Callers therefore get a finite number as long as their default
    // is one.
    EXPECT_DOUBLE_EQ(ParseDxfFloat("1e999", 9), 9);
    EXPECT_DOUBLE_EQ(ParseDxfFloat("nan", 9), 9);
}
