// Shapefile reading and writing: the written bytes against committed files and independent tools,
// foreign files made by ogr2ogr, the value and code-page rules, and damaged files.
#include "exchange/uShp.h"

#include "exchange/ShapeTestSupport.h"
#include "exchange/uByteIo.h"
#include "model/uClock.h"
#include "model/uErrors.h"
#include "model/uFiles.h"
#include "support/TestTempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// The .dbf header carries its date of last change, so the test that compares whole files with the
// committed ones pins the clock to this moment. The other tests run on the real clock, because
// they look at contents and not at whole files.
const TDateTimeParts FixedDay{2026, 3, 14, 10, 0, 0, 0};

// Two line records (one of two parts) with a text, an integer and a decimal column.
std::unique_ptr<TShpWriter> SampleLines() {
    // Type 13 is the polyline with Z values, so AddShape is given heights next to the coordinates.
    auto w = std::make_unique<TShpWriter>(13);
    w->Fields = {{"NEV", 'C', 20, 0}, {"SZAM", 'N', 5, 0}, {"HOSSZ", 'N', 8, 2}};
    // The arguments run in parallel: one coordinate list per part, one height list per part, then
    // one text per entry of Fields in the same order. Numbers are passed as text.
    w->AddShape({{{650000, 200000}, {650010, 200000}, {650010, 200010}}}, {{101.5, 102.5, 103.5}},
                {"Árvíztűrő út", "12", "12.50"});
    // There are two parts here but just one height list. The ogrinfo test expects 0 for both
    // vertices of the second part, so missing heights must be written as zero and not fail.
    w->AddShape({{{650020, 200000}, {650030, 200005}}, {{650040, 200000}, {650050, 200000}}}, {{0, 1}},
                {"Őrház köz", "-3", "0.25"});
    return w;
}

// Passes when f throws EVelmError with exactly this message. A missing exception is recorded by
// ADD_FAILURE, which lets the rest of the test run on. An exception of another type is not caught
// here and ends the calling test as failed.
void ExpectThrows(const std::function<void()>& f, const std::string& message) {
    try {
        f();
        ADD_FAILURE() << "no error, expected " << message;
    } catch (const EVelmError& e) {
        EXPECT_EQ(e.what(), message);
    }
}

TEST(ShpWriter, WritesTheCommittedBytes) {
    // The clock has to be pinned before BuildShapefile runs, otherwise the .dbf header would
    // differ from the committed file on any other day.
    TPinnedClock clock(FixedDay);
    const auto w = SampleLines();
    // Builds the three files in memory. The comparisons below read the committed files after the
    // optional rewrite, so in a rewriting run they check that WriteShapefile stores the same bytes
    // as BuildShapefile returns.
    const TShapefileBytes b = BuildShapefile(*w);
    // VELM_WRITE_EXPECTED=1 rewrites the committed files after a deliberate change of the format.
    if (!GetEnvUtf8("VELM_WRITE_EXPECTED").empty())
        WriteShapefile(*w, ShapeFixture("expected/lines.shp"), "");
    EXPECT_EQ(b.Shp, ReadAll(ShapeFixture("expected/lines.shp")));
    EXPECT_EQ(b.Shx, ReadAll(ShapeFixture("expected/lines.shx")));
    EXPECT_EQ(b.Dbf, ReadAll(ShapeFixture("expected/lines.dbf")));
}

TEST(ShpWriter, IndependentToolsReadTheFiles) {
    // A missing tool skips the test and does not fail it, so a run without GDAL proves nothing
    // about these files.
    if (!HaveTool("ogrinfo")) GTEST_SKIP() << "ogrinfo is missing";
    TempDir dir;
    const std::string path = (dir.Path / "lines.shp").string();
    WriteShapefile(*SampleLines(), path, "");
    const std::string info = RunTool("ogrinfo -al '" + path + "'");
    EXPECT_NE(info.find("Geometry: 3D Measured Line String"), std::string::npos) << info;
    // The width and decimals in brackets come straight from SampleLines: 20 and 0 here, 5 and 0
    // for SZAM, 8 and 2 for HOSSZ.
    EXPECT_NE(info.find("NEV: String (20.0)"), std::string::npos) << info;
    EXPECT_NE(info.find("SZAM: Integer (5.0)"), std::string::npos) << info;
    EXPECT_NE(info.find("HOSSZ: Real (8.2)"), std::string::npos) << info;
    EXPECT_NE(info.find("NEV (String) = Árvíztűrő út"), std::string::npos) << info;
    EXPECT_NE(info.find("HOSSZ (Real) = 12.50"), std::string::npos) << info;
    // Each vertex is listed as X, Y, Z, M. The heights 0 and 1 belong to the first part, the
    // second part shows the zero filling, and every M is 0.
    EXPECT_NE(info.find("MULTILINESTRING ZM ((650020 200000 0 0,650030 200005 1 0),(650040 200000 0 0,650050 "
                        "200000 0 0))"),
              std::string::npos)
        << info;
    // This tool is optional inside the test: without it the ogrinfo checks above still count. The
    // dbfdump call relies on the same check, as both programs belong to Shapelib.
    if (HaveTool("shpdump")) {
        const std::string dump = RunTool("shpdump '" + path + "'");
        EXPECT_NE(dump.find("Shapefile Type: ArcZ   # of Shapes: 2"), std::string::npos) << dump;
        // shpdump counts shapes from 0, so Shape:1 is the second record, with 2 + 2 vertices in
        // its two parts.
        EXPECT_NE(dump.find("Shape:1 (ArcZ)  nVertices=4, nParts=2"), std::string::npos) << dump;
        const std::string dbf = RunTool("dbfdump '" + (dir.Path / "lines.dbf").string() + "'");
        EXPECT_NE(dbf.find("Őrház köz"), std::string::npos) << dbf;
        EXPECT_NE(dbf.find("0.25"), std::string::npos) << dbf;
    }
}

TEST(ShpWriter, EovProjectionIsReadAsEov) {
    if (!HaveTool("gdalsrsinfo")) GTEST_SKIP() << "gdalsrsinfo is missing";
    TempDir dir;
    const std::string path = (dir.Path / "lines.shp").string();
    const std::string prj = ReadAll(ShapeFixture("expected/eov.prj"));
    // The third argument is the projection text. It must arrive in lines.prj byte for byte, next
    // to a .cpg that holds the bare name UTF-8 without a line break.
    WriteShapefile(*SampleLines(), path, prj);
    EXPECT_EQ(ReadAll(dir.Path / "lines.prj"), prj);
    EXPECT_EQ(ReadAll(dir.Path / "lines.cpg"), "UTF-8");
    // gdalsrsinfo searches the EPSG register for a match to the .prj text. 23700 is the code of
    // the Hungarian EOV grid.
    const std::string srs = RunTool("gdalsrsinfo -e -o epsg '" + (dir.Path / "lines.prj").string() + "'");
    EXPECT_NE(srs.find("EPSG:23700"), std::string::npos) << srs;
}

TEST(ShpWriter, EmptyWriterAndLongValues) {
    TShpWriter empty(5);
    empty.Fields = {{"A", 'C', 10, 0}};
    const TShapefileBytes b = BuildShapefile(empty);
    // With no shapes, both the .shp and the .shx consist of the 100-byte header alone. This is an
    // ASSERT because the reads below index into those bytes.
    ASSERT_EQ(b.Shp.size(), 100u);
    EXPECT_EQ(b.Shx.size(), 100u);
    // The header stores the file length at byte 24, big-endian and in 16-bit words: 100 bytes are
    // 50 words.
    EXPECT_EQ(GetU32(b.Shp, 24, false), 50u);
    // Bytes 36 to 99 are the eight doubles of the bounding box with its Z and M ranges. With no
    // shape to measure they must be 0, not the start values of a minimum and maximum search.
    for (size_t at = 36; at < 100; at += 8) EXPECT_EQ(GetDouble(b.Shp, at, true), 0.0) << at;
    // The record count of a .dbf stands at byte 4, little-endian unlike the length above.
    EXPECT_EQ(GetU32(b.Dbf, 4, true), 0u);

    // 300 bytes of two-byte letters: cut at a character boundary, padded back to the field length.
    TShpWriter w(1);
    w.Fields = {{"T", 'C', 254, 0}};
    std::string longText;
    for (int i = 0; i < 150; ++i) longText += "é";
    w.AddShape({{{1, 2}}}, {}, {longText});
    // AddShape appends the record to DbfStream at once: one deletion flag byte and 254 bytes of
    // field make 255.
    ASSERT_EQ(w.DbfStream.size(), 255u);
    // 254 bytes hold exactly 127 two-byte letters, so the cut falls between letters. The substr
    // starts at 1 to step over the deletion flag.
    EXPECT_EQ(w.DbfStream.substr(1, 254), longText.substr(0, 254));
    // The letter é takes bytes 2 and 3, so a limit of 2 would split it and the whole letter is
    // left out. With a limit of 3, as in the next check, it just fits.
    EXPECT_EQ(Utf8Truncate("aé", 2), "a");
    EXPECT_EQ(Utf8Truncate("aéb", 3), "aé");
}

TEST(ShpReader, ReadsForeignFiles) {
    TShpFile lines;
    ReadShapefile(lines, ShapeFixture("foreign/lines_m.shp"));
    // Type 23 is the polyline with M values, the measured sibling of 3 and 13.
    EXPECT_EQ(lines.ShapeType, 23);
    ASSERT_EQ(lines.Shapes.size(), 2u);
    EXPECT_FALSE(lines.Shapes[0].HasZ); // M values are not read
    EXPECT_EQ(lines.Shapes[0].Parts[0], (TPtArray{{650000, 200000}, {650010, 200000}, {650010, 200010}}));
    EXPECT_EQ(lines.DetectCodePage(), 1250);
    EXPECT_EQ(lines.ValueText(0, lines.FieldIndex("nev"), 1250), "Árvíztűrő út");
    EXPECT_EQ(lines.ValueText(1, lines.FieldIndex("SZAM"), 1250), "-3");
    EXPECT_EQ(lines.ValueText(0, lines.FieldIndex("HOSSZ"), 1250), "12.5");
    // The source name is the file name without folder and extension.
    EXPECT_EQ(lines.SourceName(), "lines_m");

    TShpFile polys;
    ReadShapefile(polys, ShapeFixture("foreign/polys_z.shp"));
    EXPECT_EQ(polys.ShapeType, 15);
    ASSERT_EQ(polys.Shapes.size(), 1u);
    ASSERT_EQ(polys.Shapes[0].Parts.size(), 2u);
    EXPECT_TRUE(polys.Shapes[0].HasZ);
    // ZParts follows the layout of Parts: ring 1, vertex 0.
    EXPECT_EQ(polys.Shapes[0].ZParts[1][0], 6.0);
    EXPECT_EQ(polys.ValueText(0, polys.FieldIndex("HRSZ"), 1250), "12/3");

    TShpFile mp;
    ReadShapefile(mp, ShapeFixture("foreign/mpoints_z.shp"));
    EXPECT_EQ(mp.ShapeType, 18);
    ASSERT_EQ(mp.Shapes.size(), 1u);
    // A multipoint has no parts of its own in the format, so the reader puts its three points into
    // a single part.
    EXPECT_EQ(mp.Shapes[0].Parts[0].size(), 3u);
    EXPECT_EQ(mp.Shapes[0].ZParts[0], (TDoubleArr{1, 2, 3}));
    EXPECT_EQ(mp.ValueText(0, mp.FieldIndex("KOD"), 1250), "vasútállomás");
}

TEST(ShpReader, WrittenFilesReadBack) {
    TempDir dir;
    const std::string path = (dir.Path / "lines.shp").string();
    WriteShapefile(*SampleLines(), path, "");
    TShpFile f;
    ReadShapefile(f, path);
    EXPECT_EQ(f.ShapeType, 13);
    ASSERT_EQ(f.Shapes.size(), 2u);
    EXPECT_EQ(f.Shapes[1].Parts.size(), 2u);
    EXPECT_EQ(f.Shapes[0].ZParts[0], (TDoubleArr{101.5, 102.5, 103.5}));
    // 65001 is the Windows number of UTF-8, the encoding the writer uses.
    EXPECT_EQ(f.DetectCodePage(), 65001);
    EXPECT_EQ(f.ValueText(1, 0, 65001), "Őrház köz");
    // The writer was given 12.50. ValueText drops the trailing zero of a decimal, so a round trip
    // keeps the value but not its spelling.
    EXPECT_EQ(f.ValueText(0, 2, 65001), "12.5");
}

TEST(ShpReader, CodePages) {
    struct TCase {
        const char* Cpg;
        int32_t Expected;
    };
    // Spaces, line ends, a byte order mark, letter case and separators must not matter. ISO 8859
    // parts become 28590 plus the part number, so part 2 gives 28592 and part 15 gives 28605. A
    // text that names no page, such as latin without a number, gives 0.
    for (const TCase& c : {TCase{"ANSI 1250", 1250},
                           {" UTF8 \r\n", 65001},
                           {"utf-8", 65001},
                           {"\xEF\xBB\xBFUTF-8\r\n", 65001},
                           {" \xEF\xBB\xBF 1250", 1250},
                           {"CP852", 852},
                           {"ISO-8859-2", 28592},
                           {"88592", 28592},
                           {"ISO88592", 28592},
                           {"iso_8859_2", 28592},
                           {"28592", 28592},
                           {"LATIN2", 28592},
                           {"Latin-2", 28592},
                           {"8859-1", 28591},
                           {"88591", 28591},
                           {"latin1", 28591},
                           {"ISO-8859-15", 28605},
                           {"latin", 0},
                           {"\xEF\xBB\xBF", 0},
                           {"", 0}})
        EXPECT_EQ(CpgCodePage(c.Cpg), c.Expected) << c.Cpg;
    // These are the language driver bytes of the .dbf header. A byte that tells no code page gives
    // 0, which leaves the decision to the file's contents.
    for (const auto& [ldid, cp] : std::vector<std::pair<int32_t, int32_t>>{
             {1, 437}, {2, 850}, {3, 1252}, {88, 1252}, {100, 852}, {200, 1250}, {201, 1251}, {0x57, 0}})
        EXPECT_EQ(LdidCodePage(ldid), cp) << ldid;

    TShpFile f;
    f.Fields = {{"A", 'C', 10, 0}};
    f.Rows = {{"tiszta"}, {"\xC3\xA9kezet"}};
    // This driver byte maps to 0, so DetectCodePage has to judge by the stored bytes. Plain ASCII
    // and the valid pair C3 A9 both agree with UTF-8.
    f.LanguageDriver = 0x57;
    EXPECT_EQ(f.DetectCodePage(), 65001);
    f.Rows.push_back({"\xE9"}); // one Windows-1250 byte makes the whole source 1250
    EXPECT_EQ(f.DetectCodePage(), 1250);
    EXPECT_EQ(f.ValueText(2, 0, 1250), "é");
    // A driver byte with a known page outranks the bytes: the rows are unchanged, yet the answer
    // moves from 1250 to 852.
    f.LanguageDriver = 100;
    EXPECT_EQ(f.DetectCodePage(), 852);
    // The .cpg text outranks the driver byte as well, so the full order is .cpg, driver byte,
    // contents.
    f.CodePageText = "UTF-8";
    EXPECT_EQ(f.DetectCodePage(), 65001);

    // The .cpg as other programs write it, read with the set.
    TempDir dir;
    const std::string path = (dir.Path / "kodlap.shp").string();
    TShpWriter w(1);
    w.Fields = {{"NEV", 'C', 20, 0}};
    // Byte A9 is Š in ISO 8859-2 but © in Windows-1250, while F5 and F6 read the same in both.
    // That last letter shows which page was really used.
    w.AddShape({{{650000, 250000}}}, {}, {"K\xF5r\xF6si \xA9"}); // ISO 8859-2 bytes
    WriteShapefile(w, path, "");
    // The byte order mark stands in a literal of its own because a hex escape runs on over hex
    // digits: written together, BF1250 would be read as one escape.
    for (const auto& [cpg, name] :
         std::vector<std::pair<std::string, std::string>>{{"88592", "Kőrösi Š"},
                                                          {"LATIN2\r\n", "Kőrösi Š"},
                                                          {"\xEF\xBB\xBF"
                                                           "1250",
                                                           "Kőrösi ©"}}) {
        // Must come after WriteShapefile, which puts its own .cpg beside the .shp. Each pass
        // overwrites the file and reads the whole set anew.
        WriteAll(dir.Path / "kodlap.cpg", cpg);
        TShpFile set;
        ReadShapefile(set, path);
        EXPECT_EQ(set.ValueText(0, 0, set.DetectCodePage()), name) << cpg;
    }

    // A field name in a one-byte code page tells it as a value would, and reads in it.
    TShpFile named;
    // The row values are plain ASCII, so the bytes D6 and DC in this name are the one hint that
    // the source is not UTF-8.
    named.Fields = {{"K\xD6ZTER\xDCL", 'C', 10, 0}, {"HRSZ", 'C', 10, 0}};
    named.Rows = {{"Fo utca", "12/3"}};
    EXPECT_EQ(named.DetectCodePage(), 1250);
    EXPECT_EQ(named.FieldName(0, 1250), "KÖZTERÜL");
    EXPECT_EQ(named.FieldName(0, 852), "KÍZTER▄L"); // the same bytes in DOS 852
    EXPECT_EQ(named.FieldName(1, 1250), "HRSZ");
    // An index past the last field gives an empty name and no error.
    EXPECT_EQ(named.FieldName(2, 1250), "");
}

TEST(ShpReader, ValueForms) {
    struct TCase {
        char Type;
        const char* Raw;
        const char* Expected;
    };
    TShpFile f;
    // Numbers get a decimal point for a comma, lose trailing zeros and a minus before zero, and
    // gain no leading zero; an exponent form stays as it is and a field of stars counts as empty.
    // Logical values become T, F or empty. A date is given dashes when it has all eight digits,
    // otherwise it is returned unchanged.
    for (const TCase& c : {TCase{'N', "   12,50", "12.5"},
                           {'N', "1.5E+3", "1.5E+3"},
                           {'N', "-.000", "0"},
                           {'N', "****", ""},
                           {'F', "3.000", "3"},
                           {'N', ",50", ".5"},
                           {'N', "42", "42"},
                           {'L', "?", ""},
                           {'L', "y", "T"},
                           {'L', "n", "F"},
                           {'L', "1", "T"},
                           {'D', "20260314", "2026-03-14"},
                           {'D', "2026", "2026"},
                           {'C', "  \tszöveg", "szöveg"}}) {
        // The same TShpFile serves every case, so both the column and the single row are replaced
        // each time.
        f.Fields = {{"V", c.Type, 10, 0}};
        f.Rows = {{c.Raw}};
        EXPECT_EQ(f.ValueText(0, 0, 65001), c.Expected) << c.Type << " " << c.Raw;
    }
    // One row is left after the loop, so row 1 does not exist and reads as empty.
    EXPECT_EQ(f.ValueText(1, 0, 65001), "");
}

TEST(ShpNames, DbfFieldNames) {
    // Names must differ without regard to case, yet each keeps its own spelling. The later one
    // gets the number.
    EXPECT_EQ(MakeDbfFieldNames({"Magasság", "MAGASSAG", "magassag"}),
              (std::vector<std::string>{"Magassag", "MAGASSAG_2", "magassag_3"}));
    // A .dbf field name holds ten characters. Both names are cut to ALRESZLET_, and the second
    // gives up two more characters so that its _2 still fits into ten.
    EXPECT_EQ(MakeDbfFieldNames({"ALRESZLET_AZ", "ALRESZLET_BB"}),
              (std::vector<std::string>{"ALRESZLET_", "ALRESZLE_2"}));
    // An empty name becomes MEZO. Other characters are replaced byte by byte, so Ω, two bytes in
    // UTF-8, turns into two underscores.
    EXPECT_EQ(MakeDbfFieldNames({"", "a b-c", "Ωmega"}),
              (std::vector<std::string>{"MEZO", "a_b_c", "__mega"}));
    std::vector<std::string> many(11, "HOSSZU_NEV_X");
    const auto names = MakeDbfFieldNames(many);
    // The tenth copy needs the three-character ending _10, so the stem shrinks to seven
    // characters, HOSSZU_, and the length stays ten.
    EXPECT_EQ(names[9], "HOSSZU__10");
    EXPECT_EQ(names[10], "HOSSZU__11");
}

// A hand-made .shp: header with the given length word count and type, then the records as given.
std::string ShpBytes(int32_t type, const std::string& records, int32_t lengthWords = -1) {
    // The pieces add up to the fixed header: 4 + 20 + 4 + 4 + 4 + 64 = 100 bytes. The file code
    // and the length are big-endian, the version and the type little-endian.
    std::string h;
    AppendI32BE(h, 9994);
    h.append(20, '\0');
    // A negative argument means the true length. A test passes its own word count to make the
    // header claim more than the file holds.
    AppendI32BE(h, lengthWords >= 0 ? lengthWords : static_cast<int32_t>((100 + records.size()) / 2));
    AppendI32LE(h, 1000);
    AppendI32LE(h, type);
    h.append(64, '\0');
    return h + records;
}

std::string Record(int32_t no, const std::string& content) {
    std::string r;
    AppendI32BE(r, no);
    // The length counts the content in 16-bit words without the 8-byte record header. Contents
    // must have an even size, or the division loses a byte.
    AppendI32BE(r, static_cast<int32_t>(content.size() / 2));
    return r + content;
}

// The point count and the point bytes are separate arguments, so a record can claim a different
// number of points than it carries. All part starts are 0 and the box is left zero.
std::string PolyContent(int32_t type, int32_t parts, int32_t points, int32_t pointBytes) {
    std::string c;
    AppendI32LE(c, type);
    c.append(32, '\0');
    AppendI32LE(c, parts);
    AppendI32LE(c, points);
    // A negative part count is written as given but adds no part starts. Without the max the
    // intent would rest on the loop condition alone.
    for (int32_t i = 0; i < std::max(parts, 0); ++i) AppendI32LE(c, 0);
    c.append(static_cast<size_t>(pointBytes), '\0');
    return c;
}

TEST(ShpReader, DamagedFiles) {
    TempDir dir;
    const std::string path = (dir.Path / "bad.shp").string();
    // Each call overwrites the same bad.shp, which is why the messages below can name that file.
    auto read = [&](const std::string& bytes) {
        WriteAll(path, bytes);
        TShpFile f;
        ReadShapefile(f, path);
        return f;
    };
    ExpectThrows([&] { read("short"); }, "nem Esri Shape állomány: bad.shp");
    // Long enough for a header, but the file code is 0 and not 9994.
    ExpectThrows([&] { read(std::string(100, '\0')); }, "nem Esri Shape állomány: bad.shp");
    ExpectThrows([&] { read(ShpBytes(3, Record(1, PolyContent(3, -1, 2, 32)))); }, "hibás Shape rekord");
    ExpectThrows([&] { read(ShpBytes(3, Record(1, PolyContent(3, 1, -5, 0)))); }, "hibás Shape rekord");
    // The record claims more points than it holds.
    std::string c = PolyContent(3, 1, 100, 32);
    // 100 points need 1600 bytes and the record has 32, enough for two.
    ExpectThrows([&] { read(ShpBytes(3, Record(1, c))); }, "csonka Shape állomány");

    // A file cut short: the header claims more than it holds, or its last record is partial.
    std::string pointZ;
    // The content is the type number 0 alone, which marks a null record.
    AppendI32LE(pointZ, 0);
    // 48 bytes are three points of 16 bytes each. Nothing follows them, so the Z block a type 15
    // record would go on with is absent.
    const std::string polyNoZ = PolyContent(15, 1, 3, 48);
    const std::string records = Record(1, pointZ) + Record(2, polyNoZ);
    ExpectThrows([&] { read(ShpBytes(15, records, 100000)); }, "csonka Shape állomány");
    // Keeps the 8-byte record header and 12 bytes of content. ShpBytes computes a length that
    // matches these bytes, so the reader has to notice the cut in the record itself.
    const std::string partial = records + Record(3, PolyContent(15, 1, 3, 48)).substr(0, 20);
    ExpectThrows([&] { read(ShpBytes(15, partial)); }, "csonka Shape állomány");

    // A null record and a polygon Z ending after its points.
    const TShpFile f = read(ShpBytes(15, records));
    // The null record keeps its place as a shape without parts, so shape indexes stay in step with
    // the record order.
    ASSERT_EQ(f.Shapes.size(), 2u);
    EXPECT_TRUE(f.Shapes[0].Parts.empty());
    EXPECT_EQ(f.Shapes[1].Parts[0].size(), 3u);
    EXPECT_FALSE(f.Shapes[1].HasZ);
    // No .dbf lies beside bad.shp; the geometry is read all the same.
    EXPECT_FALSE(f.HasAttributes);
}

TEST(ShpReader, ClampsPartIndexes) {
    TempDir dir;
    const std::string path = (dir.Path / "parts.shp").string();
    std::string c;
    AppendI32LE(c, 3);
    c.append(32, '\0');
    AppendI32LE(c, 3);
    AppendI32LE(c, 4);
    for (const int32_t start : {0, 7, 2}) AppendI32LE(c, start); // 7 lies past the 4 points
    for (int i = 0; i < 4; ++i) {
        AppendDoubleLE(c, i);
        AppendDoubleLE(c, 0);
    }
    WriteAll(path, ShpBytes(3, Record(1, c)));
    TShpFile f;
    ReadShapefile(f, path);
    ASSERT_EQ(f.Shapes[0].Parts.size(), 3u);
    // Part 0 ends where part 1 starts, and 7 is clamped to 4: points 0 to 3.
    EXPECT_EQ(f.Shapes[0].Parts[0].size(), 4u);
    // Starts at the clamped 4 and would end at 2, which must give an empty part and not a negative
    // size.
    EXPECT_EQ(f.Shapes[0].Parts[1].size(), 0u);
    // The last part runs from 2 to the end of the points.
    EXPECT_EQ(f.Shapes[0].Parts[2].size(), 2u);
}

TEST(ShpTypes, ClassesAndNames) {
    // 25 and 28 are the M forms of polygon and multipoint and fall into the same class as the
    // plain forms.
    EXPECT_EQ(ShapeClassOf(25), scPolygon);
    EXPECT_EQ(ShapeClassOf(28), scMultiPoint);
    EXPECT_EQ(ShapeClassOf(31), scOther);
    // Type 21 is a point with M, which does not count as Z.
    EXPECT_FALSE(IsZShapeType(21));
    EXPECT_TRUE(IsZShapeType(18));
    EXPECT_EQ(ShapeTypeName(23), "vonallánc (M)");
    EXPECT_EQ(ShapeTypeName(7), "ismeretlen (7)");
}

TEST(ShpFiles, SiblingsInEitherCase) {
    TempDir dir;
    WriteAll(dir.Path / "a.DBF", "x");
    const std::string shp = (dir.Path / "a.shp").string();
    EXPECT_EQ(SiblingFile(shp, ".dbf"), (dir.Path / "a.DBF").string());
    EXPECT_EQ(SiblingFile(shp, ".cpg"), (dir.Path / "a.cpg").string()); // missing: the lower-case form
    // From here a.DBF and a.dbf both exist, which takes a case-sensitive file system. The
    // lower-case name then wins.
    WriteAll(dir.Path / "a.dbf", "x");
    EXPECT_EQ(SiblingFile(shp, ".dbf"), (dir.Path / "a.dbf").string());
    WriteAll(dir.Path / "a.Cpg", "x");
    // Mixed case is found too, not just the all-upper and all-lower forms.
    EXPECT_EQ(SiblingFile(shp, ".cpg"), (dir.Path / "a.Cpg").string());
}

} // namespace
