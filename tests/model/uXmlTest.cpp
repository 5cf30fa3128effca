/*
 * Checks the XML helpers laid over pugixml: typed attributes with defaults, writing, lookup of
 * children by local name, and parsing of texts in various encodings. Bytes go through ParseXml or
 * ParseXmlInPlace, which heed the declared encoding, and the resulting tree is read back as UTF-8
 * through GetAttr and NodeTextTrim. The encoding tests hold both entry points to the same text or
 * the same error message. A refused encoding must leave a document without a root element, so that
 * no half-read text is taken for a map.
 */
#include "model/uXml.h"

#include "model/uCodePage.h"

#include <gtest/gtest.h>

namespace {
// Uses EXPECT because gtest's ASSERT macros return without a value and cannot stand in a function
// that returns one. After a failed parse the caller therefore goes on with whatever the document
// holds.
pugi::xml_document Parse(const char* text) {
    pugi::xml_document doc;
    std::string err;
    EXPECT_TRUE(ParseXml(doc, text, err)) << err;
    return doc;
}
} // namespace

TEST(Xml, AttributesWithDefaults) {
    pugi::xml_document doc =
        Parse(R"(<r a="" f="3,5" bad="x" i="-7" h="$10" b1="Igen" b2="yes" b3=" 1" b4="TRUE"/>)");
    pugi::xml_node r = doc.first_child();
    // An attribute that is present but empty counts as a value for GetAttr, while the number and
    // boolean getters fall back to the default for it.
    EXPECT_EQ(GetAttr(r, "a", "d"), "");
    EXPECT_EQ(GetAttr(r, "missing", "d"), "d");
    EXPECT_EQ(GetAttr(pugi::xml_node(), "a", "d"), "d");
    // A decimal comma is accepted, so "3,5" reads as 3.5.
    EXPECT_DOUBLE_EQ(GetFloatAttr(r, "f", 0), 3.5);
    EXPECT_DOUBLE_EQ(GetFloatAttr(r, "bad", 2), 2);
    EXPECT_DOUBLE_EQ(GetFloatAttr(r, "a", 2), 2);
    EXPECT_EQ(GetIntAttr(r, "i", 0), -7);
    // A leading $ marks hexadecimal: $10 is 16.
    EXPECT_EQ(GetIntAttr(r, "h", 0), 16);
    EXPECT_EQ(GetIntAttr(r, "bad", 9), 9);
    EXPECT_TRUE(GetBoolAttr(r, "b1", false));
    // The default is true here to show that it is not used: a non-empty value that is not
    // recognised reads as false, and the blank in " 1" is enough to spoil a match. Only a missing
    // or empty attribute yields the default.
    EXPECT_FALSE(GetBoolAttr(r, "b2", true));
    EXPECT_FALSE(GetBoolAttr(r, "b3", true));
    EXPECT_TRUE(GetBoolAttr(r, "b4", false));
    EXPECT_TRUE(GetBoolAttr(r, "missing", true));
    EXPECT_TRUE(GetBoolAttr(r, "a", true));
}

TEST(Xml, WritingRoundTrips) {
    pugi::xml_document doc;
    pugi::xml_node root = AddChild(doc, "VELM");
    SetAttr(root, "name", "Kút <utca> & \"tér\"");
    SetFloatAttr(root, "y", 650000.1200, 3);
    SetIntAttr(root, "n", -3);
    SetBoolAttr(root, "b", true);
    // Setting an existing name overwrites its value; a second attribute of the same name would
    // make the output malformed.
    SetAttr(root, "name", "replaced");
    std::string text = XmlToString(doc);
    pugi::xml_document back = Parse(text.c_str());
    pugi::xml_node r = FirstChild(back, "VELM");
    EXPECT_EQ(GetAttr(r, "name"), "replaced");
    // Three decimals are the most that is written, not a fixed width: 650000.120 loses its
    // trailing zero.
    EXPECT_EQ(GetAttr(r, "y"), "650000.12");
    EXPECT_EQ(GetIntAttr(r, "n", 0), -3);
    EXPECT_EQ(GetAttr(r, "b"), "1");
}

TEST(Xml, ChildrenByLocalName) {
    pugi::xml_document doc = Parse(
        "<gml:root xmlns:gml='x'> text <!-- c --><gml:featureMember id='1'/><other/><featureMember id='2'/>"
        "<FeatureMember id='3'/></gml:root>");
    pugi::xml_node root = doc.first_child();
    EXPECT_EQ(NodeLocalName(root), "root");
    // The prefix is ignored on the node's side, so gml:featureMember and featureMember both match,
    // and the sibling search passes over <other/>.
    pugi::xml_node f = FirstChild(root, "featureMember");
    EXPECT_EQ(GetAttr(f, "id"), "1");
    f = NextSibling(f, "featureMember");
    EXPECT_EQ(GetAttr(f, "id"), "2");
    EXPECT_FALSE(NextSibling(f, "featureMember")); // case-sensitive
    // Without a name the first element is returned; the text and the comment ahead of it are
    // skipped. name() still carries the prefix.
    EXPECT_EQ(std::string(FirstChild(root).name()), "gml:featureMember");
    // Null nodes are accepted and give a null node or an empty text, so lookups can be chained
    // without a check at each step.
    EXPECT_FALSE(FirstChild(pugi::xml_node(), "x"));
    EXPECT_EQ(NodeTextTrim(root), "text");
    EXPECT_EQ(NodeTextTrim(pugi::xml_node()), "");
}

TEST(Xml, MalformedInputAndEntities) {
    pugi::xml_document doc;
    std::string err;
    EXPECT_FALSE(ParseXml(doc, "<a><b></a>", err));
    EXPECT_FALSE(err.empty());
    // External entities are never fetched or expanded.
    ASSERT_TRUE(ParseXml(doc, "<!DOCTYPE a [<!ENTITY x SYSTEM 'file:///etc/passwd'>]><a>&x;</a>", err) ||
                !err.empty());
    // pugixml does not look up entities declared in a DOCTYPE; the reference stays in the text as
    // written.
    EXPECT_EQ(std::string(doc.first_child().text().get()).find("root:"), std::string::npos);
}

TEST(Xml, DeclaredCodePagesAreDecoded) {
    struct TCase {
        // Raw bytes in the declared code page, unlike the two expected texts.
        std::string Text;
        const char* Attr; // UTF-8
        const char* Body;
    };
    // The same byte must give different letters under different declarations: F5 is ő in
    // ISO-8859-2 but õ in ISO-8859-1. The rows also vary the quotes, the letter case, the aliases
    // and the blanks around the name.
    const TCase cases[] = {
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-2\"?><a n=\"\xA9\">K\xF5r\xF6si</a>", "Š", "Kőrösi"},
        {"<?xml version='1.0' encoding='windows-1250'?><a n='\x8A'>\x84\xD5rh\xE1z\x94</a>", "Š", "„Őrház”"},
        {"<?xml version=\"1.0\" encoding=\"CP1250\"?><a n=\"\xDBrhaj\xF3s\">\xFB</a>", "Űrhajós", "ű"},
        {"<?xml version=\"1.0\" encoding = \" latin2 \" ?>\n<a n=\"\xA9\">\xDB</a>", "Š", "Ű"},
        {"<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><a n=\"\xE9\">\xF5</a>", "é", "õ"},
    };
    for (const TCase& c : cases) {
        pugi::xml_document doc;
        std::string err;
        ASSERT_TRUE(ParseXml(doc, c.Text, err)) << c.Text << ": " << err;
        EXPECT_EQ(GetAttr(doc.document_element(), "n"), c.Attr) << c.Text;
        EXPECT_EQ(NodeTextTrim(doc.document_element()), c.Body) << c.Text;
        // The in-place parse needs a buffer it may change, hence the copy. It is declared before
        // the document and so outlives it, as nodes parsed in place can point into their buffer.
        std::string inPlace = c.Text;
        pugi::xml_document again;
        ASSERT_TRUE(ParseXmlInPlace(again, inPlace, err)) << err;
        EXPECT_EQ(NodeTextTrim(again.document_element()), c.Body);
        // A map file read in slices leaves such a text to the whole parse.
        std::string part = c.Text;
        pugi::xml_document sliced;
        EXPECT_FALSE(ParseXmlPartInPlace(sliced, part.data(), part.size(), false)) << c.Text;
    }
}

TEST(Xml, UnicodeTextsReadAsBeforeAndUnknownEncodingsAreRefused) {
    // Little-endian UTF-16 for <a>é</a> behind its byte-order mark. The lengths 2 and 16 are given
    // because a string built from a bare literal would end at the first zero byte.
    const std::string utf16 = std::string("\xFF\xFE", 2) + std::string("<\0a\0>\0\xE9\0<\0/\0a\0>\0", 16);
    const std::string cases[] = {
        "<a>K\xC5\x91r\xC3\xB6si</a>",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\xC5\x90rh\xC3\xA1z</a>",
        "<?xml version='1.0' encoding='utf8'?><a>\xC3\xA9</a>",
        // The byte-order mark decides, as it always has.
        "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"ISO-8859-2\"?><a>\xC5\x91</a>",
        utf16,
        // A declaration after a blank is no declaration.
        " <?xml version=\"1.0\" encoding=\"ISO-8859-2\"?><a>\xC5\x91</a>",
    };
    for (const std::string& text : cases) {
        // The second document is loaded by pugixml's own detection with explicit flags and serves
        // as the yardstick: for these texts ParseXml must add nothing of its own.
        pugi::xml_document doc, plain;
        std::string err;
        ASSERT_TRUE(ParseXml(doc, text, err)) << text << ": " << err;
        ASSERT_TRUE(plain.load_buffer(text.data(), text.size(),
                                      pugi::parse_default | pugi::parse_ws_pcdata_single,
                                      pugi::encoding_auto));
        EXPECT_EQ(XmlToString(doc), XmlToString(plain)) << text;
    }
    // Byte F5 cannot occur in UTF-8, so reading on without the code page would lose the letter.
    // The message names the encoding exactly as declared.
    for (const char* name : {"KOI8-QQ", "x-nincs-ilyen"}) {
        std::string text = std::string("<?xml version=\"1.0\" encoding=\"") + name + "\"?><a>\xF5</a>";
        pugi::xml_document doc;
        std::string err;
        EXPECT_FALSE(ParseXml(doc, text, err));
        EXPECT_EQ(err, std::string("ismeretlen karakterkódolás: „") + name + "”");
        EXPECT_FALSE(doc.document_element());
        EXPECT_FALSE(ParseXmlInPlace(doc, text, err));
        EXPECT_EQ(err, std::string("ismeretlen karakterkódolás: „") + name + "”");
    }
}

// A declaration that the bytes do not keep never costs a letter: UTF-8 under a declaration that
// reads alike in UTF-8 is read as UTF-8, anything else the code page does not hold is refused by
// the encoding's name and the first byte it does not hold.
TEST(Xml, BytesTheDeclaredCodePageDoesNotHoldAreNeverReplaced) {
    struct TCase {
        const char* Encoding;
        std::string Body; // after the declaration
        const char* Read; // the element's text, UTF-8; null: refused
        // Counted from the start of Body, not of the whole text.
        size_t Unfit;     // for a refusal: the offset of the first byte not held
    };
    const std::string decl = "<?xml version=\"1.0\" encoding=\"%\"?>";
    const TCase cases[] = {
        {"US-ASCII", "<a>\xC3\x81rok \xC5\x91</a>", "Árok ő", 0},
        {"ascii", "<a n=\"\xC3\xA9\">\xC3\x81</a>", "Á", 0},
        // C3 is no ISO-8859-3 character: the bytes are UTF-8.
        {"ISO-8859-3", "<a>\xC3\x81rok</a>", "Árok", 0},
        {"US-ASCII", "<a>plain</a>", "plain", 0},
        {"US-ASCII", "<a>\xC1rok \xF5</a>", nullptr, 3},
        {"ISO-8859-3", "<a>\xE1\xA5</a>", nullptr, 4},
    };
    for (const TCase& c : cases) {
        std::string text = decl;
        text.replace(text.find('%'), 1, c.Encoding);
        text += c.Body;
        // The message counts bytes from zero over the whole text. With US-ASCII the declaration is
        // 41 bytes long, so Unfit 3 is reported as byte 44.
        const size_t bodyAt = text.size() - c.Body.size();
        SCOPED_TRACE(text);
        pugi::xml_document doc, inPlace;
        // bytes is a separate copy, so the in-place parse cannot disturb text, which the trace and
        // the other parse use.
        std::string err, inPlaceErr, bytes = text;
        const bool read = ParseXml(doc, text, err);
        EXPECT_EQ(ParseXmlInPlace(inPlace, bytes, inPlaceErr), read);
        EXPECT_EQ(inPlaceErr, err);
        if (c.Read) {
            ASSERT_TRUE(read) << err;
            EXPECT_EQ(NodeTextTrim(doc.document_element()), c.Read);
            EXPECT_EQ(NodeTextTrim(inPlace.document_element()), c.Read);
            // EF BF BD is U+FFFD, the character a lossy decoder puts in place of a byte it cannot
            // map.
            EXPECT_EQ(XmlToString(doc).find("\xEF\xBF\xBD"), std::string::npos);
        } else {
            EXPECT_FALSE(read);
            EXPECT_EQ(err, std::string("a fájl tartalma nem felel meg a megadott karakterkódolásnak: „") +
                               c.Encoding + "” (" + std::to_string(bodyAt + c.Unfit) + ". bájt)");
            EXPECT_FALSE(doc.document_element());
        }
    }
    // What the code page holds is read in it, as before, whatever else the bytes would be.
    pugi::xml_document doc;
    std::string err;
    // C3 A1 would be á in UTF-8, but ISO-8859-2 holds both bytes, so the declaration wins and two
    // letters come out.
    ASSERT_TRUE(ParseXml(doc, "<?xml version=\"1.0\" encoding=\"ISO-8859-2\"?><a>\xC3\xA1</a>", err));
    EXPECT_EQ(NodeTextTrim(doc.document_element()), "ĂĄ");
    EXPECT_TRUE(IsAsciiCompatible("US-ASCII"));
    EXPECT_TRUE(IsAsciiCompatible("windows-1250"));
    // ibm-037 is an EBCDIC page, in which even < has another byte value than in ASCII. An unknown
    // name is answered with false as well.
    EXPECT_FALSE(IsAsciiCompatible("ibm-037"));
    EXPECT_FALSE(IsAsciiCompatible("x-nincs-ilyen"));
}

TEST(Xml, DeclaredEncodingName) {
    struct TCase {
        const char* Text;
        // Empty where no encoding is declared: the declaration must start at the first byte, have
        // a blank after <?xml, quote its values and be closed by ?>. Blanks inside the quotes are
        // trimmed from the name.
        const char* Encoding;
    };
    for (const TCase& c : {TCase{"<?xml version=\"1.0\" encoding=\"ISO-8859-2\"?><a/>", "ISO-8859-2"},
                           {"<?xml\tencoding = ' windows-1250 ' standalone='no'?>", "windows-1250"},
                           {"<?xml version=\"1.0\" standalone=\"yes\" encoding=\"x\"?>", "x"},
                           {"<?xml version=\"1.0\"?><a encoding=\"x\"/>", ""},
                           {" <?xml version=\"1.0\" encoding=\"x\"?>", ""},
                           {"<?xmlx encoding=\"x\"?>", ""},
                           {"<?xml version=\"1.0\" encoding=\"x\"", ""},
                           {"<?xml version=1.0 encoding=\"x\"?>", ""},
                           {"", ""}})
        EXPECT_EQ(XmlDeclaredEncoding(c.Text), c.Encoding) << c.Text;
}
