// What the TIN exchange commands decide without a window: the export format, the offered file
// name, and the import reader chosen by the file's content.
#include "surface/uTinExchange.h"

#include "model/uMapDoc.h"
#include "support/TestTempDir.h"
#include "surface/TinDoc.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

namespace {

constexpr int32_t TinLayer = 7;

// A known extension typed by the user decides in either letter case, so "a.IFC" gives ".ifc" under
// filter 1. Without one the filter number decides, and 0 gives ".2dm" just as 1 does. "a.b" counts
// as having none, and in "d.txt/a" the dot belongs to the folder.
TEST(TinExchange, TypedExtensionWinsOverTheFilter) {
    struct TCase {
        const char* Name;
        int32_t Filter;
        const char* Ext;
    };
    for (const TCase& c : {TCase{"a.IFC", 1, ".ifc"},
                           {"a.b", 3, ".ifc"},
                           {"a", 4, ".dae"},
                           {"a", 5, ".txt"},
                           {"a", 1, ".2dm"},
                           {"a", 0, ".2dm"},
                           {"a.dae", 1, ".dae"},
                           {"a", 2, ".xml"},
                           {"a.XML", 1, ".xml"},
                           {"a.txt", 2, ".txt"},
                           {"d.txt/a", 1, ".2dm"}})
        EXPECT_EQ(TinExportExtension(c.Name, c.Filter), c.Ext) << c.Name << " " << c.Filter;
}

TEST(TinExchange, OfferedFileName) {
    // Each character unfit for a file name becomes one underscore, with no merging of neighbours:
    // the seven between x and y below give seven underscores. Outer spaces are cut first, and a
    // name with nothing left becomes "tin".
    EXPECT_EQ(TinExportFileName("a/b:c?"), "a_b_c_");
    EXPECT_EQ(TinExportFileName("  "), "tin");
    EXPECT_EQ(TinExportFileName(" x\"*<>|\\\ty "), "x_______y");
    EXPECT_EQ(TinExportFileName("Domb ő"), "Domb ő");
}

struct TImportCase {
    const char* File;
    std::string Bytes;
    const char* TinName; // of the TIN made, "" when the import fails
};

// Takes plain ASCII only: each byte becomes the low half of a code unit and the high half is zero.
std::string Utf16Le(const std::string& ascii) {
    std::string out = "\xFF\xFE";
    for (char c : ascii) {
        out += c;
        out += '\0';
    }
    return out;
}

TEST(TinExchange, ContentChoosesTheReader) {
    // The byte order mark, blank lines and spaces before the declaration must not hide from the
    // chooser that this is XML.
    const std::string landXml =
        "\xEF\xBB\xBF\r\n\n  \t<?xml version=\"1.0\"?><LandXML><Surfaces><Surface "
        "name=\"Felszín\"><Definition "
        "surfType=\"TIN\"><Pnts><P id=\"1\">0 0 1</P><P id=\"2\">0 10 2</P><P id=\"3\">10 10 3</P></Pnts>"
        "<Faces><F>1 2 3</F></Faces></Definition></Surface></Surfaces></LandXML>";
    const std::string twoDm =
        "MESH2D\nMESHNAME \"Halo\"\nND 1 0 0 1\nND 2 10 0 2\nND 3 10 10 3\nE3T 1 1 2 3 1\n";
    // The extensions contradict the contents here, so a choice made by file name would fail the
    // first three cases. The last one opens like XML and mentions LandXML but holds no surface.
    for (const TImportCase& c : {TImportCase{"a.2dm", landXml, "Felszín"},
                                 {"a.xml", Utf16Le(twoDm), "Halo"},
                                 {"b.xml", twoDm, "Halo"},
                                 {"c.2dm", "<nem LandXML>", ""}}) {
        TTinDoc t;
        t.B.Layer(TinLayer).geometry = lgAny;
        TempDir dir;
        const std::string path = (dir.Path / c.File).string();
        WriteAll(path, c.Bytes);
        T2dmImportResult r;
        const bool ok = ImportTinFile(t.Doc, path, TinLayer, TinPointLayer, "", r);
        EXPECT_EQ(ok, *c.TinName != 0) << c.File << " " << r.ErrorText;
        if (ok) {
            ASSERT_NE(r.Tin, nullptr);
            EXPECT_EQ(r.Tin->Name, c.TinName);
            // The points and the TIN arrive as one undo step; a failed import leaves none.
            EXPECT_EQ(t.Doc.UndoStack.size(), 1u);
        } else {
            EXPECT_TRUE(t.Doc.UndoStack.empty());
        }
    }
}

TEST(TinExchange, OnlyRegularFilesAreRead) {
    TempDir dir;
    // Opening a pipe that has no writer blocks, so a reader that opened it without looking at the
    // file type would hang here.
    const std::string fifo = (dir.Path / "cso.2dm").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {fifo, dir.Path.string(), (dir.Path / "nincs.2dm").string()}) {
        TTinDoc t;
        T2dmImportResult r;
        EXPECT_FALSE(ImportTinFile(t.Doc, path, TinLayer, TinPointLayer, "", r));
        EXPECT_EQ(r.ErrorText, "a fájl nem olvasható: " + path);
        EXPECT_TRUE(t.Doc.UndoStack.empty());
    }
}

} // namespace
