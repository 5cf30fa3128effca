/*
 * Feeds small DAT texts to TDatFile and checks the title, tables, fields and error messages that
 * come out. Parse and LoadFromBytes work in memory, while the encoding and missing-file checks go
 * through files in a temporary folder. The last test builds a TDatGeom from a parsed file and
 * checks its points, line chains, borders and surfaces by id.
 */
#include "exchange/dat/uDatFile.h"

#include "support/TestTempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The text needs a T_PONT* line, or the load throws EDatError with this name in front of the
// message.
TDatFile Parse(const std::string& text) {
    TDatFile dat;
    dat.LoadFromBytes(text, "a.dat");
    return dat;
}

// The brackets make a leftover blank or an empty field visible.
std::string Fields(const TDatRow& row) {
    std::string s;
    for (const std::string& f : row) s += "[" + f + "]";
    return s;
}

TEST(DatFile, ReadsTitleTablesAndTrimmedFields) {
    // Mixes CR LF, LF and a lone CR as line ends. Text after the last asterisk is dropped, so the
    // first row has four fields. The lower-case t_kicsi* is a record of T_VONAL, not a new table.
    const TDatFile dat = Parse("Cím sor  \r\n\r\nT_PONT*\r\n 1 * 240000.5 *650000.25*  0 * maradék\n"
                               "T_VONAL*\rT_VONAL rekord\n t_kicsi* \nT_PONT*\n2*1*2*\t\n");
    EXPECT_EQ(dat.Title, "Cím sor");
    ASSERT_EQ(dat.TableNames, (std::vector<std::string>{"T_PONT", "T_VONAL"}));
    const TDatTable* pont = dat.Table("T_PONT");
    ASSERT_NE(pont, nullptr);
    ASSERT_EQ(pont->RowCount(), 2); // a repeated table line continues the table
    EXPECT_EQ(Fields(pont->Rows[0]), "[1][240000.5][650000.25][0]");
    EXPECT_EQ(Fields(pont->Rows[1]), "[2][1][2]");
    const TDatTable* vonal = dat.Table("T_VONAL");
    ASSERT_EQ(vonal->RowCount(), 2);
    EXPECT_TRUE(vonal->Rows[0].empty()); // no "*": a record without fields
    EXPECT_EQ(Fields(vonal->Rows[1]), "[t_kicsi]");
    EXPECT_EQ(dat.Table("t_pont"), nullptr);
    EXPECT_EQ(Parse("T_PONT*\n").Title, "");
}

TEST(DatFile, StrayLinesBeforeTheFirstTableFailWithTheirNumber) {
    const struct {
        const char* Text;
        const char* Message;
    } cases[] = {
        {"Cím\n\nmásik sor\nT_PONT*\n", "a.dat: nem DAT adatcsere-állomány (3. sor)."},
        {"Cím\nT_pont*\nT_PONT*\n", "a.dat: nem DAT adatcsere-állomány (2. sor)."},
        {"Cím\r\nT_PONT\r\nT_PONT*\r\n", "a.dat: nem DAT adatcsere-állomány (2. sor)."},
        {"Cím\r  T_PONT*\rT_PONT*\r", "a.dat: nem DAT adatcsere-állomány (2. sor)."},
        {"Cím\nT_VONAL*\n1*1*1*2*\n", "a.dat: nem DAT adatcsere-állomány (nincs T_PONT tábla)."},
        {"", "a.dat: nem DAT adatcsere-állomány (nincs T_PONT tábla)."},
    };
    for (const auto& c : cases) {
        TDatFile dat;
        try {
            dat.LoadFromBytes(c.Text, "a.dat");
            ADD_FAILURE() << c.Text;
        } catch (const EDatError& e) {
            EXPECT_EQ(std::string(e.what()), c.Message) << c.Text;
        }
        // The T_VONAL case meets a valid table before it fails, and that table must not stay
        // behind.
        EXPECT_TRUE(dat.Tables.empty());
    }
    // The same lines after a table are records of it.
    const TDatFile dat = Parse("T_PONT*\nT_pont*\n  T_PONT*\nT_X\n");
    EXPECT_EQ(dat.Table("T_PONT")->RowCount(), 3);
}

TEST(DatFile, EveryEncodingReadsTheSame) {
    TempDir dir;
    const std::string utf8 = "Őrség árvíztűrő\nT_PONT*\n1*2*3*0*Kőkereszt*\n";
    // The same text in code page 1250. A hex escape takes in the hex digits that follow it, so no
    // 0-9 or a-f may come directly after one.
    const std::string cp1250 = "\xD5rs\xE9g \xE1rv\xEDzt\xFBr\xF5\nT_PONT*\n1*2*3*0*K\xF5kereszt*\n";
    WriteAll(dir.Path / "u.dat", utf8);
    WriteAll(dir.Path / "b.dat", "\xEF\xBB\xBF" + utf8);
    WriteAll(dir.Path / "w.dat", cp1250);
    for (const char* name : {"u.dat", "b.dat", "w.dat"}) {
        TDatFile dat;
        dat.LoadFromFile((dir.Path / name).string());
        EXPECT_EQ(dat.Title, "Őrség árvíztűrő") << name;
        EXPECT_EQ(dat.Table("T_PONT")->Rows[0][4], "Kőkereszt") << name;
    }
    TDatFile dat;
    EXPECT_THROW(dat.LoadFromFile((dir.Path / "nincs.dat").string()), EDatError);
    try {
        dat.LoadFromFile((dir.Path / "nincs.dat").string());
    } catch (const EDatError& e) {
        EXPECT_EQ(std::string(e.what()).rfind("nincs.dat: ", 0), 0u) << e.what();
    }
}

TEST(DatFile, GeometryTablesAreKeyedAndOrdered) {
    // The first coordinate of a row becomes Y and the second X, and a decimal comma is accepted:
    // row 2 gives Y 240001.5.
    const TDatFile dat = Parse("T_PONT*\n1*240000.10*650000.20*0*\n2*240001,5*650001*101.25*\n3*x*650000*\n"
                               "1*240009*650009*12*\n"
                               "T_VONAL*\n7*3*30*31*1*\n7*1*10*11*\n7*2*20*21*0*\n7*2*22*23*\n"
                               "T_HATAR*\n5*2*8*-*\n5*1*9**\nT_FELULET*\n4*1*5*+*\n4*2*6*-*\n");
    const TDatGeom geom(dat);
    ASSERT_EQ(geom.Points.size(), 2u);
    const TIdCoord& p1 = geom.Points.at(1); // a later row of an id replaces the earlier one
    EXPECT_DOUBLE_EQ(p1.X, 650009);
    EXPECT_DOUBLE_EQ(p1.Y, 240009);
    EXPECT_TRUE(p1.HasZ);
    const TIdCoord& p2 = geom.Points.at(2);
    EXPECT_DOUBLE_EQ(p2.Y, 240001.5);
    EXPECT_DOUBLE_EQ(p2.Z, 101.25);
    EXPECT_EQ(geom.Messages, (std::vector<std::string>{"Hibás koordináta: 3 (3. rekord)"}));
    // A height of 0 counts as no height.
    EXPECT_FALSE(TDatGeom(Parse("T_PONT*\n1*2*3*0*\n")).Points.at(1).HasZ);

    const TDatSegs& segs = geom.Lines.at(7);
    ASSERT_EQ(segs.size(), 4u);
    std::string order;
    for (const TDatSeg& s : segs) order += std::to_string(s.StartId) + (s.Arc ? "a " : " ");
    // Segments sort by their second field; the two numbered 2 keep their file order, 20 before 22.
    // The closing 1 on segment 3 marks an arc.
    EXPECT_EQ(order, "10 20 22 30a ");
    const TDatParts& border = geom.Borders.at(5);
    ASSERT_EQ(border.size(), 2u);
    // Part 1 comes first although its row is second. An empty sign counts as plus.
    EXPECT_EQ(border[0].RefId, 9);
    EXPECT_TRUE(border[0].Flag);
    EXPECT_FALSE(border[1].Flag);
    EXPECT_FALSE(geom.Surfaces.at(4)[1].Flag);
    EXPECT_TRUE(geom.BorderLines.empty());
}

} // namespace
