/*
 * Fills complete text document templates and inspects the members of the written zip, mainly
 * content.xml, styles.xml and the manifest. FillOdtTemplate takes the values, a map image, the
 * paper and the report tables, and returns its counts, the missing keys and the notes in a
 * TSheetFillResult. The tests also cover the functions that only read a template, such as its
 * placeholders, title and page size, and the errors for bad input. Most checks search for literal
 * XML, so the order of attributes matters in them.
 */
#include "reports/office/uOdtFill.h"

#include "model/uErrors.h"
#include "reports/office/uOdtPackage.h"
#include "reports/office/uOdtTables.h"
#include "reports/uReportTable.h"
#include "support/OdtFixture.h"
#include "support/TestTempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {
// Counts occurrences that don't overlap. The part must not be empty, because the search would then
// never move forward.
size_t Count(const std::string& s, const std::string& part) {
    size_t n = 0;
    for (size_t p = s.find(part); p != std::string::npos; p = s.find(part, p + part.size())) ++n;
    return n;
}

// Every XML member of a written package parses again.
void ExpectMembersParse(const std::string& path) {
    TOdtPackage pkg;
    pkg.Load(path, "application/vnd.oasis.opendocument.text", "x");
    // The length is tested first, since the subtraction for the ending would wrap round on a name
    // shorter than four characters.
    for (int i = 0; i < pkg.PartCount(); ++i)
        if (pkg.PartAt(i).Name.size() > 4 &&
            pkg.PartAt(i).Name.substr(pkg.PartAt(i).Name.size() - 4) == ".xml") {
            EXPECT_NO_THROW(pkg.ParsePart(pkg.PartAt(i))) << pkg.PartAt(i).Name;
        }
}

// Two page layouts, with the landscape one used by the first master page and the portrait one with
// margins by "Standard". This lets a test see which master page the reader goes by. The footer has
// an ordinary placeholder and the map placeholder, which isn't allowed there.
const char* PageStyles() {
    return "<office:automatic-styles><style:page-layout style:name=\"pm1\"><style:page-layout-properties "
           "fo:page-width=\"21cm\" fo:page-height=\"29.7cm\" fo:margin-left=\"2cm\" fo:margin-right=\"1cm\" "
           "fo:margin-top=\"1.5cm\" fo:margin-bottom=\"1cm\"/></style:page-layout><style:page-layout "
           "style:name=\"pm2\"><style:page-layout-properties fo:page-width=\"29.7cm\" "
           "fo:page-height=\"21cm\"/>"
           "</style:page-layout></office:automatic-styles><office:master-styles><style:master-page "
           "style:name=\"Elso\" style:page-layout-name=\"pm2\"/><style:master-page style:name=\"Standard\" "
           "style:page-layout-name=\"pm1\"><style:footer><text:p>{munkaszam} {terkep}</text:p></style:footer>"
           "</style:master-page></office:master-styles>";
}
} // namespace

TEST(OdtFillTest, FillsValuesArticlesMapAndPage) {
    TempDir dir;
    const std::string tpl = (dir.Path / "rajzlap.odt").string();
    ASSERT_TRUE(
        WriteOdt(tpl,
                 OdtContent("<text:p>{Az} {telepules} határában, {az} <text:span>{hr</text:span>sz} "
                            "földrészlet</text:p><text:p>{leiras}</text:p><text:p>{cim}|{ket}</text:p>"
                            "<text:p>{terkep}x{terkep}</text:p><text:p>{hianyzik} {ures} {masik} "
                            "{hianyzik}</text:p><text:p>{ha_nincs}eltűnik{/ha_nincs}</text:p>"),
                 OdtStyles(PageStyles())));
    const std::string out = (dir.Path / "kesz.odt").string();
    TSheetFillResult r;
    TSheetImage img;
    img.Stream = "EMFBYTES";
    img.Ext = "emf";
    img.MediaType = "image/x-emf";
    img.WidthMm = 180.5;
    img.HeightMm = 120;
    // One value contains a placeholder itself, one a line break, one two spaces in a row, and one
    // is present but empty.
    const TSheetValues values{
        "telepules=Eger", "hrsz=512",     "leiras={hrsz} helyrajzi számú", "cim=egy\ny", "ket=a  b",
        "ures=",          "munkaszam=M-1"};
    FillOdtTemplate(r, tpl, out, values, img, TSheetPaper{297, 210, 10, 10, 10, 10}, {});
    // The two map placeholders in the body count; the one in the footer is removed and reported as
    // a note instead.
    EXPECT_EQ(r.Pictures, 2);
    // Each missing key is listed once, in order of appearance. The empty value "ures" was given,
    // so it isn't missing.
    EXPECT_EQ(r.Missing, "hianyzik,masik");
    EXPECT_EQ(r.Notes,
              "A {terkep} helykitöltő a fej- vagy láblécben nem használható: a térképrészlet a dokumentum "
              "törzsébe tehető.");
    ExpectMembersParse(out);
    const std::string content = ZipMember(out, "content.xml");
    // The article follows the sound of the next word: "Eger" starts with a vowel, and so does 512
    // when read aloud in Hungarian. The placeholder {hrsz} is split by a span, and its value goes
    // where it begins, inside the span.
    EXPECT_NE(content.find("<text:p>Az Eger határában, az <text:span>512</text:span> földrészlet</text:p>"),
              std::string::npos)
        << content;
    EXPECT_NE(content.find("<text:p>512 helyrajzi számú</text:p>"), std::string::npos);
    // OpenDocument collapses runs of spaces, so the second space has to be written as an element
    // of its own, and the line break likewise.
    EXPECT_NE(content.find("<text:p>egy<text:line-break/>y|a <text:s/>b</text:p>"), std::string::npos);
    // Both pictures get a name of their own but point to the same image member, which is stored
    // once.
    EXPECT_EQ(Count(content, "draw:name=\"Térképrészlet "), 2u);
    EXPECT_NE(content.find("Térképrészlet 2"), std::string::npos);
    EXPECT_EQ(Count(content, "xlink:href=\"Pictures/velm_terkep1.emf\""), 2u);
    EXPECT_NE(content.find("svg:width=\"180.5mm\" svg:height=\"120mm\""), std::string::npos);
    // The unknown placeholders stay readable in the output. The two spaces in the middle are those
    // that stood around the empty value.
    EXPECT_NE(content.find("{hianyzik}  {masik} {hianyzik}"), std::string::npos);
    EXPECT_EQ(content.find("eltűnik"), std::string::npos);
    EXPECT_EQ(ZipMember(out, "Pictures/velm_terkep1.emf"), "EMFBYTES");
    EXPECT_EQ(ZipMember(out, "Thumbnails/thumbnail.png"), "");
    const std::string manifest = ZipMember(out, "META-INF/manifest.xml");
    EXPECT_EQ(manifest.find("thumbnail"), std::string::npos);
    EXPECT_NE(
        manifest.find("manifest:full-path=\"Pictures/velm_terkep1.emf\" manifest:media-type=\"image/x-emf\""),
        std::string::npos);
    const std::string styles = ZipMember(out, "styles.xml");
    // Both page layouts are changed to the new paper, whichever master page uses them.
    EXPECT_EQ(Count(styles, "style:print-orientation=\"landscape\""), 2u);
    EXPECT_NE(styles.find("fo:page-width=\"297mm\""), std::string::npos);
    EXPECT_NE(styles.find("<text:p>M-1 </text:p>"), std::string::npos);
    // The format wants this member first, so that the file type can be told from the first bytes
    // of the zip.
    EXPECT_EQ(ZipEntries(out).front().Name, "mimetype");

    // The reading side on the same template.
    EXPECT_FALSE(OdtTemplateIsForm(tpl));
    TSheetPaper paper;
    ASSERT_TRUE(ReadOdtPageSetup(tpl, paper));
    // 21 cm, 2 cm and 1.5 cm, converted to millimetres. They come from the layout of "Standard",
    // although another master page stands before it.
    EXPECT_DOUBLE_EQ(paper.Width, 210);
    EXPECT_DOUBLE_EQ(paper.Left, 20);
    EXPECT_DOUBLE_EQ(paper.Top, 15);
}

TEST(OdtFillTest, ListsPlaceholdersAndTellsFormsFromSheets) {
    TempDir dir;
    const std::string tpl = (dir.Path / "nyomtatvany.odt").string();
    ASSERT_TRUE(
        WriteOdt(tpl, OdtContent("<text:p>{nev} {ha_nem_tulajdonos}x{/ha_nem_tulajdonos} {az} {NEV}</text:p>"
                                 "<text:p>{ha_terkep}{/ha_terkep}</text:p>")));
    // {NEV} is the same key as {nev}, and a condition gives its key without the prefixes. The
    // article {az} and the map are not values to ask for, so they are left out.
    EXPECT_EQ(OdtTemplatePlaceholders(tpl), (std::vector<std::string>{"nev", "tulajdonos"}));
    // The map occurs here just as a condition, and the template still counts as a form. The
    // template of the previous test, with {terkep} in its text, did not.
    EXPECT_TRUE(OdtTemplateIsForm(tpl));
    // A missing file gives a plain false here, whereas asking for its placeholders throws.
    EXPECT_FALSE(OdtTemplateIsForm((dir.Path / "nincs.odt").string()));
    EXPECT_THROW(OdtTemplatePlaceholders((dir.Path / "nincs.odt").string()), EVelmError);

    const std::string withMeta = (dir.Path / "meta.odt").string();
    ASSERT_TRUE(WriteTestZip(
        withMeta, {{"mimetype", "application/vnd.oasis.opendocument.text"},
                   {"content.xml", OdtContent("")},
                   {"meta.xml", "<office:document-meta><office:meta><dc:title> Megosztási "
                                "<x>vázrajz</x> </dc:title><dc:title/><meta:keyword>a</meta:keyword>"
                                "<meta:keyword>b</meta:keyword></office:meta>"
                                "</office:document-meta>"}}));
    // The text of nested elements is included, the spaces at both ends go, and the empty second
    // title adds nothing.
    EXPECT_EQ(ReadOdtTitle(withMeta), "Megosztási vázrajz");
    EXPECT_EQ(ReadOdtMetaText(withMeta, "meta:keyword"), "a b");
    EXPECT_EQ(ReadOdtTitle(tpl), "");
    TSheetPaper paper;
    // This package was written without styles.xml, so there is no page layout to read.
    EXPECT_FALSE(ReadOdtPageSetup(withMeta, paper));
}

TEST(OdtFillTest, BadTemplatesAndOutputsWriteNothing) {
    TempDir dir;
    const std::string out = (dir.Path / "ki.odt").string();
    TSheetFillResult r;
    // Gives back the error text, or an empty string if the fill succeeds. The image, paper and
    // tables are left at their defaults, as none of the cases gets far enough to use them.
    const auto error = [&](const std::string& tpl, const std::string& target) {
        try {
            FillOdtTemplate(r, tpl, target, {}, {}, {}, {});
        } catch (const EVelmError& e) {
            return std::string(e.what());
        }
        return std::string();
    };
    const std::string missing = (dir.Path / "nincs.odt").string();
    EXPECT_EQ(error(missing, out), "A sablon nem található: " + missing);
    const std::string ods = (dir.Path / "tabla.odt").string();
    ASSERT_TRUE(WriteOdt(ods, OdtContent(""), "", "application/vnd.oasis.opendocument.spreadsheet"));
    // The name ends in .odt, so it is the mimetype inside that decides.
    EXPECT_EQ(error(ods, out), "A sablon nem OpenDocument-szöveg (.odt): tabla.odt");
    const std::string broken = (dir.Path / "hibas.odt").string();
    ASSERT_TRUE(WriteOdt(broken, "<office:document-content><text:p>"));
    // The message has to name the member that can't be parsed. The next check makes sure that no
    // half-finished file stays behind.
    EXPECT_NE(error(broken, out).find("content.xml"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(out));
    const std::string ok = (dir.Path / "jo.odt").string();
    ASSERT_TRUE(WriteOdt(ok, OdtContent("<text:p>a</text:p>")));
    // The template is good here; the folder of the output is what doesn't exist, and it isn't
    // created.
    const std::string noFolder = (dir.Path / "nincs" / "ki.odt").string();
    EXPECT_EQ(error(ok, noFolder), "A mappa nem létezik: " + (dir.Path / "nincs").string() +
                                       " (a mentendő fájl: " + noFolder + ").");
}

TEST(OdtFillTest, ReportTablesBecomeNativeTables) {
    TempDir dir;
    const std::string tpl = (dir.Path / "t.odt").string();
    ASSERT_TRUE(
        WriteOdt(tpl, OdtContent("<text:p>{teruletkimutatas}</text:p><text:p>x {teruletkimutatas}</text:p>"),
                 OdtStyles("<office:master-styles><style:master-page style:name=\"Standard\"><style:header>"
                           "<text:p>{teruletkimutatas}</text:p></style:header></style:master-page>"
                           "</office:master-styles>")));
    // Three columns with one heading row. The rows cover a heading, data with a cell over two
    // columns, a data row without cells and a spacer.
    auto table = std::make_shared<TReportTable>(3, 1);
    SetReportCell(*table, AddReportRow(*table, rkHeading), 0, "Helyrajzi szám", caCenter, true);
    const int32_t d = AddReportRow(*table, rkData);
    SetReportCell(*table, d, 0, "12/3", caLeft, false);
    SetReportCell(*table, d, 1, "egy nagyon hosszú szöveg", caRight, false, "", 2);
    AddReportRow(*table, rkData);
    AddReportRow(*table, rkSpacer);
    // The long text spans the last two columns, so it widens neither of them, and both stay at 6.
    EXPECT_EQ(ColumnWeights(*table), (std::vector<int>{22, 6, 6}));

    const std::string out = (dir.Path / "o.odt").string();
    TSheetFillResult r;
    FillOdtTemplate(r, tpl, out, {}, {}, {}, {{"teruletkimutatas", table}});
    // One shared table is inserted at each of its placeholders, twice in the body and once in the
    // page header. The numbering of the names runs on from content.xml into styles.xml, which
    // keeps them unique in the document.
    EXPECT_EQ(r.Tables, 3);
    EXPECT_EQ(r.Missing, "");
    ExpectMembersParse(out);
    const std::string content = ZipMember(out, "content.xml");
    EXPECT_NE(content.find("table:name=\"velmTablazat1\""), std::string::npos);
    EXPECT_NE(content.find("table:name=\"velmTablazat2\""), std::string::npos);
    EXPECT_NE(ZipMember(out, "styles.xml").find("table:name=\"velmTablazat3\""), std::string::npos);
    EXPECT_NE(
        content.find(
            "<table:table-header-rows><table:table-row><table:table-cell table:style-name=\"velmCellB\" "
            "office:value-type=\"string\"><text:p text:style-name=\"velmPC\"><text:span "
            "text:style-name=\"velmB\">Helyrajzi szám</text:span></text:p>"),
        std::string::npos)
        << content;
    // A spanned cell must be followed by a covered cell for each further column, or the row would
    // be short of the three columns.
    EXPECT_NE(content.find(
                  "table:style-name=\"velmCell\" office:value-type=\"string\" "
                  "table:number-columns-spanned=\"2\"><text:p text:style-name=\"velmPR\">egy nagyon hosszú "
                  "szöveg</text:p></table:table-cell><table:covered-table-cell/></table:table-row>"),
              std::string::npos);
    // A row added without cells is written as one empty cell over all three columns.
    EXPECT_NE(content.find(
                  "table:number-columns-spanned=\"3\"><text:p text:style-name=\"velmPL\"/></table:table-cell>"
                  "<table:covered-table-cell/><table:covered-table-cell/>"),
              std::string::npos);
    // Two columns weigh 6 and share one style. The first column's 22 becomes the relative width
    // 2200 below.
    EXPECT_EQ(Count(content, "style:name=\"velmCol6\""), 1u);
    EXPECT_NE(content.find("style:rel-column-width=\"2200*\""), std::string::npos);
    EXPECT_EQ(Count(content, "<text:p></text:p>"), 1u); // the placeholder's own paragraph stays, emptied
}

TEST(OdtFillTest, ShapesAreRestatedForOtherOfficePrograms) {
    TempDir dir;
    const std::string tpl = (dir.Path / "s.odt").string();
    // gr1 is a shape that grows with its text, gr2 a box filled with a bitmap, gr3 a plain frame
    // and grg the group around that frame.
    const std::string autoStyles =
        "<style:style style:name=\"gr1\" style:family=\"graphic\"><style:graphic-properties "
        "draw:auto-grow-height=\"true\" draw:stroke=\"solid\"/></style:style>"
        "<style:style style:name=\"gr2\" style:family=\"graphic\"><style:graphic-properties "
        "draw:fill=\"bitmap\" "
        "draw:fill-image-name=\"Kep1\" draw:fill-image-width=\"2cm\" "
        "draw:fill-image-height=\"1cm\"/></style:style>"
        "<style:style style:name=\"gr3\" style:family=\"graphic\"><style:graphic-properties "
        "style:wrap=\"none\"/></style:style><style:style style:name=\"grg\" style:family=\"graphic\">"
        "<style:graphic-properties style:run-through=\"foreground\"/></style:style>";
    ASSERT_TRUE(WriteOdt(
        tpl,
        OdtContent(
            "<text:p><draw:custom-shape draw:style-name=\"gr1\" svg:x=\"1cm\" svg:y=\"2cm\" "
            "svg:width=\"3cm\" "
            "svg:height=\"4cm\" draw:text-style-name=\"P1\"><text:p>{nev}</text:p><draw:enhanced-geometry/>"
            "</draw:custom-shape><draw:custom-shape svg:height=\"1cm\"><draw:enhanced-geometry/>"
            "</draw:custom-shape><draw:frame draw:style-name=\"gr2\"><draw:text-box><text:p/></draw:text-box>"
            "</draw:frame><draw:g draw:style-name=\"grg\" text:anchor-type=\"page\"><draw:frame "
            "draw:style-name=\"gr3\"><draw:text-box><loext:table><loext:table-row><loext:table-cell>"
            "<text:p>c</text:p></loext:table-cell></loext:table-row></loext:table></draw:text-box></"
            "draw:frame>"
            "</draw:g></text:p>",
            autoStyles),
        OdtStyles("<office:styles><draw:fill-image draw:name=\"Kep1\" "
                  "xlink:href=\"Pictures/k.png\"/></office:styles>")));
    const std::string out = (dir.Path / "o.odt").string();
    TSheetFillResult r;
    FillOdtTemplate(r, tpl, out, {"nev=Kiss"}, {}, {}, {});
    ExpectMembersParse(out);
    const std::string c = ZipMember(out, "content.xml");
    // The shape with text becomes a frame with a text box. Its fixed height of 4 cm is dropped and
    // a small minimum height is set instead, so the box can still grow with the filled text.
    EXPECT_NE(
        c.find("<draw:frame draw:style-name=\"gr1\" svg:x=\"1cm\" svg:y=\"2cm\" svg:width=\"3cm\">"
               "<draw:text-box fo:min-height=\"0.05cm\"><text:p>Kiss</text:p></draw:text-box></draw:frame>"),
        std::string::npos)
        << c;
    // The second shape has no text, so it remains a shape.
    EXPECT_EQ(Count(c, "<draw:custom-shape"), 1u);
    // The solid outline of gr1 has to be repeated as a border, because a frame is drawn with one.
    EXPECT_NE(c.find("fo:border=\"0.002cm solid #000000\""), std::string::npos);
    // The bitmap fill turns into a real picture in a centred paragraph, sized like the fill. Its
    // file is looked up by the name Kep1 in styles.xml, and the fill itself is then switched off.
    EXPECT_NE(
        c.find(
            "<text:p text:style-name=\"velmKozep\"><draw:frame draw:style-name=\"velmKep\" draw:name=\"Kép\" "
            "text:anchor-type=\"as-char\" draw:z-index=\"0\" svg:width=\"2cm\" "
            "svg:height=\"1cm\"><draw:image "
            "xlink:href=\"Pictures/k.png\""),
        std::string::npos);
    EXPECT_NE(c.find("draw:fill=\"none\""), std::string::npos);
    // The group is dissolved. Its frame takes over the anchor and gets a copy of its style with
    // the group's run-through added, so that other users of gr3 are not changed.
    EXPECT_EQ(c.find("<draw:g"), std::string::npos);
    EXPECT_NE(c.find("<draw:frame draw:style-name=\"gr3_velmg\" text:anchor-type=\"page\">"),
              std::string::npos);
    EXPECT_NE(c.find("style:name=\"gr3_velmg\""), std::string::npos);
    EXPECT_NE(c.find("style:run-through=\"foreground\""), std::string::npos);
    // The LibreOffice extension elements are renamed to the standard table elements.
    EXPECT_NE(c.find("<table:table><table:table-row><table:table-cell><text:p>c</text:p>"),
              std::string::npos);
    EXPECT_EQ(c.find("loext:"), std::string::npos);
}

TEST(OdtFillTest, PaperSizes) {
    // Half a millimetre off A4 is still accepted, and the next line shows that a sheet turned on
    // its side has the same index.
    EXPECT_EQ(PaperSizeIndex(TSheetPaper{209.5, 297.4, 0, 0, 0, 0}), 1);
    EXPECT_EQ(PaperSizeIndex(TSheetPaper{297, 210, 0, 0, 0, 0}), 1);
    // One millimetre off is too much; -1 means that no known size fits.
    EXPECT_EQ(PaperSizeIndex(TSheetPaper{210, 296, 0, 0, 0, 0}), -1);
    EXPECT_EQ(PaperSizeIndex(TSheetPaper{841, 1189, 0, 0, 0, 0}), 5);
    // 210 - 20 - 10, the width less the two side margins.
    EXPECT_DOUBLE_EQ(PaperUsableWidth(TSheetPaper{210, 297, 20, 10, 0, 0}), 180);
}
