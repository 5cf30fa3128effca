/*
 * Checks how a document package is read, edited and written back: the type and content checks on
 * loading, the archive layout and refusals on saving, and the XML work on a part in between. The
 * helpers parse a string through a package, pick a paragraph and serialise a node, so that results
 * compare with plain UTF-8 strings. Text positions count from 1 over a paragraph's flat text, and
 * FindPlaceholder yields the position and length that ReplaceTextRange takes.
 */
#include "reports/office/uOdtPackage.h"

#include "model/uErrors.h"
#include "support/OdtFixture.h"
#include "support/TestTempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {
std::string Written(pugi::xml_node node) {
    std::u16string buf;
    WriteXmlNode(node, buf);
    return ToU8(buf);
}

// The package and the part end with this call, while the document passes to the caller and must
// stay usable on its own. XML that cannot be parsed leaves here as an EVelmError.
std::unique_ptr<pugi::xml_document> Parse(const std::string& xml) {
    TOdtPackage pkg;
    TOdtPart part{"x.xml", xml};
    return pkg.ParsePart(part);
}

// The result is a handle into doc, so doc must outlive it. Without any paragraph it is a null
// node.
pugi::xml_node FirstParagraph(pugi::xml_document& doc) {
    std::vector<pugi::xml_node> list;
    CollectParagraphs(doc.document_element(), list);
    return list.empty() ? pugi::xml_node() : list.front();
}

// An empty result means that the load succeeded. Only EVelmError becomes text; another exception
// escapes and fails the calling test.
std::string LoadError(const std::string& path, const std::string& mediaType) {
    TOdtPackage pkg;
    try {
        pkg.Load(path, mediaType, "OpenDocument-szöveg (.odt)");
    } catch (const EVelmError& e) {
        return e.what();
    }
    return "";
}
} // namespace

TEST(OdtPackageTest, LoadChecksTheTypeAndTheContent) {
    TempDir dir;
    const std::string mime = "application/vnd.oasis.opendocument.text";
    const std::string ok = (dir.Path / "ok.odt").string();
    // The stored type ends in a line break here, and the load must still take it as equal to the
    // expected one.
    ASSERT_TRUE(WriteOdt(ok, OdtContent("<text:p/>"), "", mime + "\n"));
    EXPECT_EQ(LoadError(ok, mime), "");
    const std::string noMime = (dir.Path / "minta.odt").string();
    ASSERT_TRUE(WriteOdt(noMime, OdtContent("<text:p/>"), "", ""));
    EXPECT_EQ(LoadError(noMime, mime), "A sablon nem OpenDocument-szöveg (.odt): minta.odt");
    // An empty expected type turns the type check off, so the same file that was refused above now
    // loads.
    EXPECT_EQ(LoadError(noMime, ""), "");
    const std::string noContent = (dir.Path / "ures.odt").string();
    // The type is right but content.xml is absent. The error is the same as for a wrong type and
    // gives the bare file name, while a missing file is reported with its full path.
    ASSERT_TRUE(WriteTestZip(noContent, {{"mimetype", mime}}));
    EXPECT_EQ(LoadError(noContent, mime), "A sablon nem OpenDocument-szöveg (.odt): ures.odt");
    const std::string missing = (dir.Path / "nincs.odt").string();
    EXPECT_EQ(LoadError(missing, mime), "A sablon nem található: " + missing);
    const std::string notZip = (dir.Path / "szoveg.odt").string();
    WriteAll(notZip, "nem zip");
    EXPECT_NE(LoadError(notZip, mime), "");

    TOdtPackage pkg;
    pkg.Load(ok, mime, "x");
    // The lookup ignores letter case, and the part keeps the name it has in the archive.
    ASSERT_NE(pkg.FindPart("CONTENT.XML"), nullptr);
    EXPECT_EQ(pkg.FindPart("CONTENT.XML")->Name, "content.xml");
    for (int i = 0; i < pkg.PartCount(); ++i) EXPECT_NE(pkg.PartAt(i).Name.back(), '/');
}

TEST(OdtPackageTest, SaveWritesTheMimetypeFirstAndStoredAndKeepsTheOrder) {
    TempDir dir;
    const std::string src = (dir.Path / "a.odt").string();
    // The type stands fourth and there is a folder entry, so the save has to move the one and drop
    // the other: five entries go in, four come out, and the rest keep their order.
    ASSERT_TRUE(WriteTestZip(src, {{"content.xml", "<a/>"},
                                   {"Pictures/", ""},
                                   {"Pictures/p.png", std::string(5000, 'x')},
                                   {"mimetype", "application/vnd.oasis.opendocument.text"},
                                   {"styles.xml", "<b/>"}}));
    TOdtPackage pkg;
    pkg.Load(src, "application/vnd.oasis.opendocument.text", "x");
    const std::string out = (dir.Path / "b.odt").string();
    pkg.Save(out);
    const std::vector<ZipEntryInfo> entries = ZipEntries(out);
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].Name, "mimetype");
    EXPECT_EQ(entries[0].Method, ZIP_CM_STORE);
    EXPECT_EQ(entries[1].Name, "content.xml");
    EXPECT_EQ(entries[2].Name, "Pictures/p.png");
    EXPECT_EQ(entries[2].Method, ZIP_CM_DEFLATE);
    EXPECT_EQ(entries[3].Name, "styles.xml");
    EXPECT_EQ(ZipMember(out, "Pictures/p.png"), std::string(5000, 'x'));
    // The raw archive starts with the stored type, as programs sniffing the file expect.
    EXPECT_EQ(ReadAll(out).substr(30, 8), "mimetype");
}

TEST(OdtPackageTest, SavingOverALockedOrUnwritableDocumentLeavesIt) {
    TempDir dir;
    const std::string src = (dir.Path / "a.odt").string();
    ASSERT_TRUE(WriteOdt(src, OdtContent("<text:p>új</text:p>")));
    TOdtPackage pkg;
    pkg.Load(src, "", "x");
    const std::string target = (dir.Path / "kesz lap.odt").string();
    WriteAll(target, "régi");
    // LibreOffice marks an open document with a file of this name pattern beside it: ".~lock.",
    // the document's name, then "#".
    WriteAll(dir.Path / ".~lock.kesz lap.odt#", "lock");
    try {
        pkg.Save(target);
        FAIL() << "saved over a locked document";
    } catch (const EVelmError& e) {
        EXPECT_EQ(std::string(e.what()), "A fájl nem írható (más program használja?): " + target);
    }
    EXPECT_EQ(ReadAll(target), "régi");
    std::filesystem::remove(dir.Path / ".~lock.kesz lap.odt#");
    // The same package is saved again after the refusal, so a failed save must leave its parts
    // intact.
    pkg.Save(target);
    EXPECT_NE(ZipMember(target, "content.xml").find("új"), std::string::npos);

    // The save does not create a missing folder; it names both the folder and the file in its
    // error.
    const std::string noFolder = (dir.Path / "nincs" / "b.odt").string();
    try {
        pkg.Save(noFolder);
        FAIL();
    } catch (const EVelmError& e) {
        EXPECT_EQ(std::string(e.what()), "A mappa nem létezik: " + (dir.Path / "nincs").string() +
                                             " (a mentendő fájl: " + noFolder + ").");
    }
    EXPECT_FALSE(std::filesystem::exists(noFolder));
}

TEST(OdtPackageTest, SerialiserEscapesAndDropsWhatIsOutsideTheRoot) {
    auto doc =
        Parse("<!-- előtte --><r a=\"x&#10;y&#9;z&quot;&lt;\">t &lt;&gt;&amp;&#13;\"<!--benne--><?pi d?>"
              "<![CDATA[<c>]]><e/></r><!-- utána -->");
    // In the attribute the line break and tab stay character references, because a parser would
    // turn raw ones into spaces. In text a raw carriage return would be read back as a line feed,
    // so it too stays a reference, while the quote needs no escape. The CDATA section comes back
    // as ordinary escaped text.
    EXPECT_EQ(Written(doc->document_element()),
              "<r a=\"x&#10;y&#9;z&quot;&lt;\">t &lt;&gt;&amp;&#13;\"<!--benne--><?pi d?>&lt;c&gt;<e/></r>");
    TOdtPart part{"x.xml", ""};
    TOdtPackage pkg;
    pkg.WritePart(part, *doc);
    // Searching backwards from position 0 can match only at the very start, so this tests a
    // prefix.
    EXPECT_EQ(part.Data.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r ", 0), 0u);
    EXPECT_EQ(part.Data.find("előtte"), std::string::npos);
    // U+0001 is not allowed in XML 1.0 even as a reference, so it is dropped; with false the tab
    // and line break stay as they are.
    EXPECT_EQ(ToU8(OdtXmlEscape(u"a\x01\tb\n", false)), "a\tb\n");
}

TEST(OdtPackageTest, BadMembersAndOutsideEntitiesAreRefused) {
    TempDir dir;
    WriteAll(dir.Path / "titok.txt", "TITOK");
    EXPECT_THROW(Parse("<r><a></r>"), EVelmError);
    const std::string xml =
        "<!DOCTYPE r [<!ENTITY x SYSTEM \"file://" + (dir.Path / "titok.txt").string() + "\">]><r>&x;</r>";
    // The document itself parses without an error; what must not appear is the text of the file
    // that the entity points to.
    auto doc = Parse(xml);
    EXPECT_EQ(Written(doc->document_element()).find("TITOK"), std::string::npos);
}

TEST(OdtPackageTest, PlaceholderSyntax) {
    // An empty second member means that nothing may be found. In "{a{b}" the first brace never
    // closes a valid name, so the search goes on and finds "b".
    const std::pair<const char16_t*, const char16_t*> cases[] = {{u"x {hrsz} y", u"hrsz"},
                                                                 {u"{ha_tulajdonos}", u"ha_tulajdonos"},
                                                                 {u"{/ha_tulajdonos}", u"/ha_tulajdonos"},
                                                                 {u"{}", u""},
                                                                 {u"{a-b}", u""},
                                                                 {u"{tulajdonos_név}", u""},
                                                                 {u"{ hrsz}", u""},
                                                                 {u"{hrsz", u""},
                                                                 {u"{a{b}", u"b"}};
    for (const auto& [text, name] : cases) {
        const TPlaceholder ph = FindPlaceholder(text, 1);
        EXPECT_EQ(ph.Found, *name != 0) << ToU8(text);
        if (ph.Found) {
            EXPECT_EQ(ph.Name, name);
        }
    }
    // Position 4 is the "c", past the brace that opens {c} at 3, so the search moves on to {d} at
    // 6. The length of 3 includes both braces.
    const TPlaceholder ph = FindPlaceholder(u"ab{c}{d}", 4);
    EXPECT_EQ(ph.Name, u"d");
    EXPECT_EQ(ph.Position, 6);
    EXPECT_EQ(ph.Length, 3);
}

TEST(OdtPackageTest, SplitPlaceholderIsReplacedIntoTheFirstRun) {
    auto doc = Parse("<office:text><text:p>Helyrajzi szám: <text:span s=\"1\">{hr</text:span><text:span "
                     "s=\"2\">sz}</text:span> </text:p></office:text>");
    pugi::xml_node p = FirstParagraph(*doc);
    std::u16string flat;
    const TTextSegArray segs = BuildTextSegments(p, flat);
    // The four segments are the leading text, "{hr", "sz}" and the last space. That space counts
    // only if the parser keeps text made of white space alone.
    EXPECT_EQ(segs.size(), 4u);
    const TPlaceholder ph = FindPlaceholder(flat, 1);
    ASSERT_TRUE(ph.Found);
    EXPECT_EQ(ph.Name, u"hrsz");
    // The label before it takes 16 characters, so the opening brace is the 17th.
    EXPECT_EQ(ph.Position, 17);
    ReplaceTextRange(p, ph.Position, ph.Length, u"123/4");
    // The second span loses its text but stays in place with its attribute, so the paragraph's
    // structure does not change.
    EXPECT_EQ(Written(p),
              "<text:p>Helyrajzi szám: <text:span s=\"1\">123/4</text:span><text:span s=\"2\"></text:span> "
              "</text:p>");
}

TEST(OdtPackageTest, SpaceElementsCountAndShrink) {
    auto doc = Parse(
        "<office:text><text:p>a<text:s text:c=\"3\"/>b<text:tab/><text:line-break/></text:p></office:text>");
    pugi::xml_node p = FirstParagraph(*doc);
    EXPECT_EQ(ParagraphText(p), u"a   b\t\n");
    // The flat text is "a", three spaces, "b", tab, line break. Taking two characters from
    // position 2 leaves one space, and a count of one is written without text:c.
    ReplaceTextRange(p, 2, 2, u"");
    EXPECT_EQ(Written(p), "<text:p>a<text:s/>b<text:tab/><text:line-break/></text:p>");
    // New text with layout white space becomes ODF elements, in the run where the range begins.
    ReplaceTextRange(p, 4, 1, u"x\ty  z\r\nw");
    EXPECT_EQ(Written(p),
              "<text:p>a<text:s/>bx<text:tab/>y <text:s/>z<text:line-break/>w<text:line-break/></text:p>");
    EXPECT_EQ(ParagraphText(p), u"a bx\ty  z\nw\n");
}

TEST(OdtPackageTest, NotesFramesAndNestedParagraphsStandApart) {
    auto doc =
        Parse("<office:text><text:p>a<text:note><text:note-body><text:p>lábjegyzet</text:p></text:note-body>"
              "</text:note><draw:frame><draw:text-box><text:p>keret</text:p></draw:text-box></draw:frame>"
              "<office:annotation><text:p>megj</text:p></office:annotation><text:span>b</text:span></text:p>"
              "<text:h>c</text:h></office:text>");
    std::vector<pugi::xml_node> list;
    CollectParagraphs(doc->document_element(), list);
    ASSERT_EQ(list.size(), 5u);
    // The note, the frame and the annotation inside this paragraph add nothing to its text, but
    // the span does. Their own paragraphs follow it in the list, in document order.
    EXPECT_EQ(ParagraphText(list[0]), u"ab");
    EXPECT_EQ(ParagraphText(list[1]), u"lábjegyzet");
    EXPECT_EQ(ParagraphText(list[2]), u"keret");
    EXPECT_EQ(ParagraphText(list[4]), u"c");
    EXPECT_TRUE(ContainsDrawing(list[0]));
    EXPECT_FALSE(ContainsDrawing(list[4]));
}

TEST(OdtPackageTest, StylesAndNamespacesAreAddedOnce) {
    auto doc = Parse("<office:document-content xmlns:text=\"mine\"><office:body/></office:document-content>");
    EXPECT_TRUE(AddAutomaticStyle(*doc, "velmX", "paragraph"));
    // The name alone decides: a second style called velmX is refused even for another family.
    EXPECT_FALSE(AddAutomaticStyle(*doc, "velmX", "text"));
    EnsureOdfNamespaces(*doc);
    pugi::xml_node root = doc->document_element();
    // A prefix that the root already binds keeps its value; the missing ones are added.
    EXPECT_STREQ(root.attribute("xmlns:text").value(), "mine");
    EXPECT_STREQ(root.attribute("xmlns:xlink").value(), "http://www.w3.org/1999/xlink");
    // The container did not exist, so it was created, and ahead of office:body, as ODF's element
    // order requires.
    EXPECT_STREQ(root.first_child().name(), "office:automatic-styles");
    pugi::xml_node e = AddChildElement(root, "x", {{"b", "1"}, {"a", "0"}});
    EXPECT_EQ(PositiveIntAttr(e, "b", 7), 1);
    // Zero is not positive, so it gives the fallback, just as a missing attribute does.
    EXPECT_EQ(PositiveIntAttr(e, "a", 7), 7);
    EXPECT_EQ(PositiveIntAttr(e, "c", 7), 7);
}
