/*
 * Runs ProcessConditionals on small XML fragments and compares the whole resulting markup, plus
 * the notes it leaves. A start and an end marker enclose a block that stays or goes according to a
 * value, and the markers themselves are removed either way. The tests go from a block within one
 * paragraph to blocks over lists, table rows, merged cells, headers and text boxes, where the
 * leftover structure has to remain valid. The expected strings are exact, so they also tell a
 * self-closed element from one whose text was emptied.
 */
#include "reports/office/uOdtConditionals.h"

#include "reports/office/uOdtPackage.h"

#include <gtest/gtest.h>

namespace {
// Xml is the processed body without its wrapper, Notes the messages about markers that found no
// partner.
struct Filled {
    std::string Xml;
    std::vector<std::string> Notes;
};

// The body is wrapped because an XML document needs a single root element. The namespace prefixes
// are not declared; the parser doesn't ask for that.
Filled Process(const std::string& body, const TSheetValues& values) {
    TOdtPackage pkg;
    TOdtPart part{"content.xml", "<office:text>" + body + "</office:text>"};
    auto doc = pkg.ParsePart(part);
    Filled f;
    ProcessConditionals(*doc, TOdtValues(values), f.Notes);
    std::u16string buf;
    WriteXmlNode(doc->document_element(), buf);
    f.Xml = ToU8(buf);
    // The opening tag has 13 characters and the closing one 14. This holds as long as the body
    // leaves something inside the root, so that it is written with both tags.
    f.Xml = f.Xml.substr(13, f.Xml.size() - 13 - 14); // without <office:text>…</office:text>
    return f;
}
} // namespace

TEST(OdtConditionalsTest, BlockInsideOneParagraph) {
    const std::string body = "<text:p>a{ha_X}<text:span>b</text:span>{/ha_X}c</text:p>";
    // A missing value counts as false, just like "0". The third case shows that the case of the
    // key and the spaces around the value don't matter, and "igen" that a text other than 0 is
    // true.
    const std::pair<TSheetValues, const char*> cases[] = {
        {{"X=0"}, "<text:p>a<text:span></text:span>c</text:p>"},
        {{}, "<text:p>a<text:span></text:span>c</text:p>"},
        {{"x= 0 "}, "<text:p>a<text:span></text:span>c</text:p>"},
        {{"X=igen"}, "<text:p>a<text:span>b</text:span>c</text:p>"},
    };
    for (const auto& [values, expected] : cases) EXPECT_EQ(Process(body, values).Xml, expected);
    // The same key with the answer turned round: X=0 keeps the block and X=1 drops it.
    const std::string neg = "<text:p>a{ha_nem_X}b{/ha_nem_X}c</text:p>";
    EXPECT_EQ(Process(neg, {"X=0"}).Xml, "<text:p>abc</text:p>");
    EXPECT_EQ(Process(neg, {"X=1"}).Xml, "<text:p>ac</text:p>");
    EXPECT_EQ(Process("<text:p>{ha_nem_nem_X}b{/ha_nem_nem_X}</text:p>", {"X=1"}).Xml, "<text:p>b</text:p>");
    // A paragraph that held only the block disappears.
    EXPECT_EQ(Process("<text:p>{ha_X}b{/ha_X}</text:p><text:p>d</text:p>", {}).Xml, "<text:p>d</text:p>");
}

TEST(OdtConditionalsTest, BlockOverParagraphs) {
    const std::string body =
        "<text:p>{ha_X}</text:p><text:p>1</text:p><text:list><text:list-item><text:p>2</text:p>"
        "</text:list-item></text:list><text:p>3</text:p><text:p>{/ha_X}</text:p><text:p>z</text:p>";
    // Even when the block is kept, the two paragraphs that held nothing but a marker disappear, so
    // no blank lines are left in the text.
    EXPECT_EQ(Process(body, {"X=1"}).Xml,
              "<text:p>1</text:p><text:list><text:list-item><text:p>2</text:p>"
              "</text:list-item></text:list><text:p>3</text:p><text:p>z</text:p>");
    // The list goes as a whole, not just the paragraph inside it.
    EXPECT_EQ(Process(body, {"X=0"}).Xml, "<text:p>z</text:p>");
    // Text before the start and after the end stays.
    EXPECT_EQ(Process("<text:p>a{ha_X}b</text:p><text:p>c</text:p><text:p>d{/ha_X}e</text:p>", {}).Xml,
              "<text:p>a</text:p><text:p>e</text:p>");
    // Declarations between the markers are structural and stay.
    EXPECT_EQ(Process("<text:p>{ha_X}</text:p><text:sequence-decls/><text:p>{/ha_X}</text:p>", {}).Xml,
              "<text:sequence-decls/>");
}

TEST(OdtConditionalsTest, BlockOverTableRows) {
    // Each row has one cell, so a row is blank as soon as its one paragraph is.
    const auto row = [](const std::string& text) {
        return "<table:table-row><table:table-cell><text:p>" + text +
               "</text:p></table:table-cell></table:table-row>";
    };
    const std::string table = "<table:table><table:table-column/>" + row("elso") + row("a{ha_X}b") +
                              row("kozep") + row("c{/ha_X}d") + row("utolso") + "</table:table>";
    // The row between the markers is deleted. The two rows with the markers keep the text outside
    // the block, "a" and "d", and remain separate rows.
    EXPECT_EQ(Process(table, {}).Xml, "<table:table><table:table-column/>" + row("elso") + row("a") +
                                          row("d") + row("utolso") + "</table:table>");
    // Rows left blank go; a table left without rows goes, and its cell keeps one empty paragraph.
    const std::string inner = "<table:table><table:table-row><table:table-cell><text:p>{ha_X}</text:p>"
                              "</table:table-cell></table:table-row><table:table-row><table:table-cell>"
                              "<text:p>{/ha_X}</text:p></table:table-cell></table:table-row></table:table>";
    // The nested table loses both of its rows. An empty table is not valid, and neither is it
    // useful to leave the outer cell without a paragraph for the cursor.
    EXPECT_EQ(Process("<table:table><table:table-row><table:table-cell>" + inner +
                          "</table:table-cell></table:table-row></table:table><text:p>z</text:p>",
                      {})
                  .Xml,
              "<table:table><table:table-row><table:table-cell><text:p/></table:table-cell></table:table-row>"
              "</table:table><text:p>z</text:p>");
}

TEST(OdtConditionalsTest, RowsOfAVerticalMergeStay) {
    const std::string body =
        "<table:table><table:table-row><table:table-cell><text:p>{ha_X}a</text:p></table:table-cell>"
        "</table:table-row><table:table-row><table:table-cell "
        "table:number-rows-spanned=\"2\"><text:p>m</text:p>"
        "</table:table-cell><table:table-cell><text:p>x</text:p></table:table-cell></table:table-row>"
        "<table:table-row><table:covered-table-cell/><table:table-cell><text:p>y</text:p></table:table-cell>"
        "</table:table-row><table:table-row><table:table-cell><text:p>b{/ha_X}c</text:p></table:table-cell>"
        "</table:table-row></table:table>";
    // Deleting one of the two merged rows would leave a span of 2 reaching into the row below, or
    // a covered cell with nothing over it. Both rows therefore stay, with their cells emptied. The
    // first row has no merge and is deleted, and the last one keeps its "c".
    EXPECT_EQ(
        Process(body, {}).Xml,
        "<table:table><table:table-row><table:table-cell table:number-rows-spanned=\"2\"><text:p/>"
        "</table:table-cell><table:table-cell><text:p/></table:table-cell></table:table-row><table:table-row>"
        "<table:covered-table-cell/><table:table-cell><text:p/></table:table-cell></table:table-row>"
        "<table:table-row><table:table-cell><text:p>c</text:p></table:table-cell></table:table-row>"
        "</table:table>");
}

TEST(OdtConditionalsTest, UnpairedMarkersAreNotedOnceAndDeleted) {
    // The start marker of X is in the body and its end marker in a text box. These are separate
    // runs of text, so the two don't form a pair although the key matches.
    const Filled f =
        Process("<text:p>a{/ha_Y}b{/ha_Y}</text:p><text:p>{ha_X}c</text:p><draw:frame><draw:text-box>"
                "<text:p>{/ha_X}d</text:p></draw:text-box></draw:frame>",
                {"X=1"});
    // Just the markers are deleted; the text next to them is kept.
    EXPECT_EQ(f.Xml, "<text:p>ab</text:p><text:p>c</text:p><draw:frame><draw:text-box><text:p>d</text:p>"
                     "</draw:text-box></draw:frame>");
    // The marker {/ha_Y} occurs twice but gives one note. The notes follow the order of the
    // document.
    EXPECT_EQ(f.Notes, (std::vector<std::string>{"Pár nélküli feltételjelölő: {/ha_Y}",
                                                 "Pár nélküli feltételjelölő: {ha_X}",
                                                 "Pár nélküli feltételjelölő: {/ha_X}"}));
}

TEST(OdtConditionalsTest, HeadersAndFootersKeepAParagraphAndNeverPairWithEachOther) {
    // The header holds a complete pair with a false condition. The two footers hold one half of a
    // pair each, and a block must not reach from one footer into the other.
    const Filled f = Process("<style:master-page><style:header><text:p>{ha_X}</text:p><text:p>fej</text:p>"
                             "<text:p>{/ha_X}</text:p></style:header><style:footer><text:p>{ha_Y}</text:p>"
                             "</style:footer><style:footer-left><text:p>{/ha_Y}</text:p></style:footer-left>"
                             "</style:master-page>",
                             {});
    // All three header paragraphs belong to the block, so one empty paragraph has to remain. In
    // the footers the paragraph itself stays and only its marker is taken out.
    EXPECT_EQ(f.Xml,
              "<style:master-page><style:header><text:p/></style:header><style:footer><text:p></text:p>"
              "</style:footer><style:footer-left><text:p></text:p></style:footer-left></style:master-page>");
    EXPECT_EQ(f.Notes, (std::vector<std::string>{"Pár nélküli feltételjelölő: {ha_Y}",
                                                 "Pár nélküli feltételjelölő: {/ha_Y}"}));
}
