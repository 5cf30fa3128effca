/*
 * Builds ITR drawings in memory with TItrWriter, loads them with TItrFile and checks the fields or
 * the error message that comes back. SampleDrawing holds at least one record of each kind and
 * serves as the sound input; the edge cases are made by patching or cutting its bytes, or those of
 * a smaller drawing. The patches rely on the layout: a signature at byte 4, the directory count at
 * 1036 and entries of eight bytes from 1040, a section number followed by a position. Strings are
 * compared with accents intact, so the loader's text conversion is tested as well.
 */
#include "exchange/itr/uItrFile.h"

#include "support/ItrWriter.h"
#include "support/TestTempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>

namespace {

const char* const Damaged = "sérült vagy ismeretlen szerkezetű ITR állomány";

// Returns the message of a refused load and an empty string for an accepted one. Other exception
// types pass through and fail the test.
std::string LoadError(const std::string& bytes) {
    TItrFile itr;
    try {
        itr.LoadFromBytes(bytes);
    } catch (const EItrError& e) {
        return e.what();
    }
    return {};
}

// Zero bytes with a signature and a directory count, the least the loader looks at. size must be
// at least 12 to hold the signature.
std::string Skeleton(size_t size, int32_t entries) {
    std::string s(size, '\0');
    s.replace(4, 8, "DIGICART");
    // The count takes bytes 1036 to 1039, so a skeleton of 1039 bytes goes without it.
    if (size >= 1040) TItrWriter::Put32(s, 1036, entries);
    return s;
}

TItrWriter SampleDrawing() {
    TItrWriter w;
    // The number formats set the divisors: two decimals give 100 for X and three give 1000 for Y.
    w.P1 = " 0.00 ";
    w.P2 = "0.000";
    w.Scale = 0.5f;
    w.Layers = {{7, 3, "Épület", false, 2, 5, 1}};
    w.LabelTypes = {{1, "Normál", "Arial CE", true, std::numeric_limits<double>::quiet_NaN()}};
    w.SymbolTypes = {{4, "Kereszt 2", "JKDATB12", "F2_DAT1-M2.FNT", 65, 3.5}};
    TItrLineType lt{2, 9, "Szaggatott", 0.25, {}, {1, 0, 0, 0}};
    lt.Pattern[0] = 2;
    lt.Pattern[1] = 1;
    w.LineTypes = {lt};
    w.LineTypeSymbols = {{1, 4, 3, 1.5, 0.5, 0.25, 180}};
    // The last two values of the second point differ, 0 and -1, and the test expects LayerId -1,
    // so it is the last one that must be read.
    w.Points = {{650000.12, 240000.34, 101.5, true, "12", 7, 7}, {650001, 240002, 0, false, "", 0, -1}};
    w.Lines = {{650000120, 240000340, 650010000, 240000000, 7, 2, 5}};
    // The two arcs have opposite direction flags, so a direction word read at the wrong place
    // would show up in one of them.
    w.Arcs = {{1000, 0, 0, 1000, 0, 0, 7, 2, 3, 1000, true}, {0, 1000, -1000, 0, 0, 0, 7, 2, 3, 1000, false}};
    TItrLabel label;
    label.X = 5000;
    label.Y = 6000;
    label.LayerId = 7;
    label.TextTypeId = 1;
    label.Bold = true;
    label.LeaderKind = 2;
    label.Align = 12;
    label.Angle = 450;
    label.LeaderDx = -10;
    label.Text = "Kőhíd";
    label.Height = 1.5;
    w.Labels = {label};
    w.Symbols = {{7000, 8000, 7, 4, 1, -900}};
    return w;
}

TEST(ItrFile, ReadsEveryRecordKind) {
    TItrFile itr;
    itr.LoadFromBytes(SampleDrawing().Bytes());
    EXPECT_DOUBLE_EQ(itr.DivX, 100); // the format is trimmed first
    EXPECT_DOUBLE_EQ(itr.DivY, 1000);
    EXPECT_DOUBLE_EQ(itr.Scale, 0.5);
    ASSERT_EQ(itr.Layers.size(), 1u);
    EXPECT_EQ(itr.Layers[0].Name, "Épület");
    EXPECT_FALSE(itr.Layers[0].Visible);
    EXPECT_EQ(itr.Layers[0].TextTypeId, 1);
    ASSERT_EQ(itr.LabelTypes.size(), 1u);
    EXPECT_EQ(itr.LabelTypes[0].Height, 0.0); // NaN reads as 0
    EXPECT_EQ(itr.LabelTypes[0].FontName, "Arial CE");
    EXPECT_TRUE(itr.LabelTypes[0].Italic);
    ASSERT_EQ(itr.SymbolTypes.size(), 1u);
    EXPECT_EQ(itr.SymbolTypes[0].GlyphCode, 65);
    EXPECT_EQ(itr.SymbolTypes[0].FontFile, "F2_DAT1-M2.FNT");
    EXPECT_FLOAT_EQ(static_cast<float>(itr.SymbolTypes[0].Size), 3.5f);
    ASSERT_EQ(itr.LineTypes.size(), 1u);
    EXPECT_EQ(itr.LineTypes[0].Pattern[1], 1.0);
    EXPECT_EQ(itr.LineTypes[0].SymbolIds[0], 1);
    ASSERT_EQ(itr.LineTypeSymbols.size(), 1u);
    EXPECT_EQ(itr.LineTypeSymbols[0].Placement, 3);
    EXPECT_EQ(itr.LineTypeSymbols[0].Angle, 180.0);
    ASSERT_EQ(itr.Points.size(), 2u);
    EXPECT_NEAR(itr.Points[0].X, 650000.12, 1e-9);
    EXPECT_NEAR(itr.Points[0].Y, 240000.34, 1e-9);
    EXPECT_NEAR(itr.Points[0].Z, 101.5, 1e-9);
    EXPECT_EQ(itr.Points[0].No, "12");
    EXPECT_EQ(itr.Points[0].LayerId, 7);
    EXPECT_EQ(itr.Points[1].LayerId, -1);
    EXPECT_FALSE(itr.Points[1].HasZ);
    ASSERT_EQ(itr.Lines.size(), 1u);
    // Line ends come back as the stored integers, not divided, unlike the points, which are
    // doubles.
    EXPECT_EQ(itr.Lines[0].X2, 650010000);
    EXPECT_EQ(itr.Lines[0].ColorIndex, 5);
    ASSERT_EQ(itr.Arcs.size(), 2u);
    EXPECT_TRUE(itr.Arcs[0].Direction);
    EXPECT_FALSE(itr.Arcs[1].Direction);
    EXPECT_EQ(itr.Arcs[1].X1, 0);
    ASSERT_EQ(itr.Labels.size(), 1u);
    EXPECT_EQ(itr.Labels[0].Text, "Kőhíd");
    EXPECT_EQ(itr.Labels[0].Angle, 450);
    EXPECT_EQ(itr.Labels[0].LeaderDx, -10);
    EXPECT_TRUE(itr.Labels[0].Bold);
    EXPECT_FALSE(itr.Labels[0].Underline);
    ASSERT_EQ(itr.Symbols.size(), 1u);
    EXPECT_EQ(itr.Symbols[0].Angle, -900);
    EXPECT_FALSE(itr.HasColorTable);
}

// One TItrFile is loaded again and again here, so each load must also drop what the previous one
// left.
TEST(ItrFile, ColourTableDirectoryAndListEdges) {
    TItrWriter w = SampleDrawing();
    w.ColorTable = true;
    w.Colors[2] = {9, 11};
    w.PointsEndAtFirst = true;
    // Three points go in and one must come out.
    w.Points.push_back(w.Points[0]);
    std::string bytes = w.Bytes();
    TItrFile itr;
    itr.LoadFromBytes(bytes);
    EXPECT_TRUE(itr.HasColorTable);
    EXPECT_EQ(itr.ColorMapA[2], 9);
    EXPECT_EQ(itr.ColorMapB[2], 11);
    EXPECT_EQ(itr.Points.size(), 1u); // a first group of size 0 ends the list whatever the count says

    // A later directory entry of the same section wins: here it points outside the file.
    const int32_t entries = static_cast<int32_t>(static_cast<unsigned char>(bytes[1036]));
    TItrWriter::Put32(bytes, 1036, entries + 1);
    // The new entry follows the last one: section 9, the points, with a start ten past the end of
    // the file. The points are then skipped without an error while the lines still load.
    TItrWriter::Put32(bytes, 1040 + 8 * entries, 9);
    TItrWriter::Put32(bytes, 1044 + 8 * entries, static_cast<int32_t>(bytes.size()) + 10);
    itr.LoadFromBytes(bytes);
    EXPECT_TRUE(itr.Points.empty());
    EXPECT_EQ(itr.Lines.size(), 1u);

    // The arc's direction word is looked at, not consumed; at the very end it stays off.
    TItrWriter arcsOnly;
    // Without header and tables the arcs are followed by just two empty lists, so the end of the
    // file can be cut back to the arc itself.
    arcsOnly.NoHeader = arcsOnly.NoTables = true;
    arcsOnly.Arcs = {{1000, 0, 0, 1000, 0, 0, 1, 0, 0, 1000, true}};
    std::string arcBytes = arcsOnly.Bytes();
    itr.LoadFromBytes(arcBytes);
    ASSERT_EQ(itr.Arcs.size(), 1u);
    EXPECT_TRUE(itr.Arcs[0].Direction);
    // Without the direction word and the two empty lists after it (which are then skipped).
    arcBytes.resize(arcBytes.size() - 3 * 4);
    // Twelve bytes are gone: the direction word and two list counts. The arc must still load.
    itr.LoadFromBytes(arcBytes);
    ASSERT_EQ(itr.Arcs.size(), 1u);
    EXPECT_FALSE(itr.Arcs[0].Direction);
}

TEST(ItrFile, MalformedFilesFailWithTheirMessage) {
    // 1048 bytes are the 1040 before the directory and one entry. Its start of 5000 lies outside
    // the file, which makes the section absent, not the file damaged.
    std::string pointsOutside = Skeleton(1048, 1);
    TItrWriter::Put32(pointsOutside, 1040, 9);
    TItrWriter::Put32(pointsOutside, 1044, 5000);
    EXPECT_EQ(LoadError(pointsOutside), ""); // an empty drawing
    // Cutting at 1040 keeps the count of 1 but loses the entry it promises, and that is damage.
    EXPECT_EQ(LoadError(pointsOutside.substr(0, 1040)), Damaged);

    std::string wrongSignature = pointsOutside;
    // The signature fills bytes 4 to 11, so this changes its last letter.
    wrongSignature[11] = 'X';
    const std::string full = SampleDrawing().Bytes();
    std::string hugeTable = full;
    TItrWriter layersOnly;
    layersOnly.Layers = {{1, 1, "a", true, 0, 0, 0}};
    std::string hugeCount = layersOnly.Bytes();
    // The layer count word: the second directory entry is section 2.
    const auto layerStart = static_cast<size_t>(static_cast<unsigned char>(hugeCount[1052]) |
                                                (static_cast<unsigned char>(hugeCount[1053]) << 8)) -
                            1;
    TItrWriter::Put32(hugeCount, layerStart, 2);
    std::string negativeCount = hugeCount;
    TItrWriter::Put32(negativeCount, layerStart, -1);

    // The first two cases fail before the directory is read and get the other message. 1039 is one
    // byte short of the fixed part; 10001 entries would need 80008 bytes where 8 are left.
    const struct {
        std::string Bytes;
        const char* Message;
    } cases[] = {
        {Skeleton(1039, 1), "nem ITR (IBN) állomány"},
        {wrongSignature, "nem ITR (IBN) állomány"},
        {Skeleton(1048, 0), Damaged},
        {Skeleton(1048, 10001), Damaged},
        {full.substr(0, full.size() - 5), Damaged}, // a read past the end
        {hugeCount, Damaged},                       // two layers cannot fit in what is left
        {negativeCount, Damaged},
    };
    for (const auto& c : cases) EXPECT_EQ(LoadError(c.Bytes), c.Message) << c.Bytes.size();
}

TEST(ItrFile, FilesOnDisk) {
    TempDir dir;
    const auto good = dir.Path / "rajz.ibn";
    WriteAll(good, SampleDrawing().Bytes());
    // Both files are 12 bytes long. Here the signature starts one byte late and loses its last
    // letter; in sig.ibn it ends exactly with the file, which is enough.
    WriteAll(dir.Path / "short.ibn", "12345DIGICAR");
    WriteAll(dir.Path / "sig.ibn", "1234DIGICART");
    EXPECT_TRUE(IsItrFile(good.string()));
    EXPECT_TRUE(IsItrFile((dir.Path / "sig.ibn").string()));
    EXPECT_FALSE(IsItrFile((dir.Path / "short.ibn").string()));
    EXPECT_FALSE(IsItrFile((dir.Path / "nincs.ibn").string()));
    // A folder gives false, as a missing file does, and no exception.
    EXPECT_FALSE(IsItrFile(dir.Path.string()));

    TItrFile itr;
    itr.LoadFromFile(good.string());
    EXPECT_EQ(itr.FileName, good.string());
    EXPECT_EQ(itr.Points.size(), 2u);

    const auto huge = dir.Path / "nagy.ibn";
    WriteAll(huge, SampleDrawing().Bytes());
    // One byte over 512 MiB. The file begins with a sound drawing, so nothing but its size can be
    // the reason for refusing it.
    std::filesystem::resize_file(huge, 536870913); // sparse: nothing is written
    try {
        itr.LoadFromFile(huge.string());
        ADD_FAILURE();
    } catch (const EItrError& e) {
        EXPECT_STREQ(e.what(), "túl nagy állomány");
    }
    EXPECT_THROW(itr.LoadFromFile((dir.Path / "nincs.ibn").string()), EVelmError);
}

} // namespace
