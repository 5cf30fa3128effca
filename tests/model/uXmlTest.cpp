#include "model/uXml.h"

#include <gtest/gtest.h>

namespace {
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
    EXPECT_EQ(GetAttr(r, "a", "d"), "");
    EXPECT_EQ(GetAttr(r, "missing", "d"), "d");
    EXPECT_EQ(GetAttr(pugi::xml_node(), "a", "d"), "d");
    EXPECT_DOUBLE_EQ(GetFloatAttr(r, "f", 0), 3.5);
    EXPECT_DOUBLE_EQ(GetFloatAttr(r, "bad", 2), 2);
    EXPECT_DOUBLE_EQ(GetFloatAttr(r, "a", 2), 2);
    EXPECT_EQ(GetIntAttr(r, "i", 0), -7);
    EXPECT_EQ(GetIntAttr(r, "h", 0), 16);
    EXPECT_EQ(GetIntAttr(r, "bad", 9), 9);
    EXPECT_TRUE(GetBoolAttr(r, "b1", false));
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
    SetAttr(root, "name", "replaced");
    std::string text = XmlToString(doc);
    pugi::xml_document back = Parse(text.c_str());
    pugi::xml_node r = FirstChild(back, "VELM");
    EXPECT_EQ(GetAttr(r, "name"), "replaced");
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
    pugi::xml_node f = FirstChild(root, "featureMember");
    EXPECT_EQ(GetAttr(f, "id"), "1");
    f = NextSibling(f, "featureMember");
    EXPECT_EQ(GetAttr(f, "id"), "2");
    EXPECT_FALSE(NextSibling(f, "featureMember")); // case-sensitive
    EXPECT_EQ(std::string(FirstChild(root).name()), "gml:featureMember");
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
    EXPECT_EQ(std::string(doc.first_child().text().get()).find("root:"), std::string::npos);
}
