/*
 * Saves small schema texts to a temporary folder, loads them with TXsdSchema and checks what the
 * loaded schema answers. Most tests share TypesBody: Schema wraps it in a root element,
 * TSchemaFile writes and loads the result in its constructor, and the test asserts Loaded before
 * it asks anything. Values then go to CheckXsdType and element names to FeatureSequence. The cache
 * test rewrites its file between calls, so its steps depend on their order.
 */
#include "checks/uXsdSchema.h"

#include "support/TestTempDir.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// Names declared in the body are referred to with the e prefix, because e is bound to the target
// namespace.
std::string Schema(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<xsd:schema xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
           "xmlns:gml=\"http://www.opengis.net/gml\""
           " xmlns:e=\"urn:e\" targetNamespace=\"urn:e\">\n" +
           body + "</xsd:schema>\n";
}

// Several declarations are edge cases: Exact restricts without a base, IntOrFlag names Flag before
// its declaration, Loop and Cycle refer to themselves, and G has a minOccurs that is no number.
// The tests expect names, lengths and element order from here, so edit both together.
const char* const TypesBody = R"(
  <xsd:simpleType name="Dec"><xsd:restriction base="xsd:decimal">
    <xsd:enumeration value="1.5"/><xsd:enumeration value="2"/></xsd:restriction></xsd:simpleType>
  <xsd:simpleType name="Str"><xsd:restriction base="xsd:string">
    <xsd:enumeration value="1.5"/></xsd:restriction></xsd:simpleType>
  <xsd:simpleType name="Short"><xsd:restriction base="xsd:string"><xsd:maxLength value="3"/></xsd:restriction></xsd:simpleType>
  <xsd:simpleType name="Exact"><xsd:restriction><xsd:length value="2"/></xsd:restriction></xsd:simpleType>
  <xsd:simpleType name="Min2"><xsd:restriction base="xsd:string"><xsd:minLength value="2"/></xsd:restriction></xsd:simpleType>
  <xsd:simpleType name="Small"><xsd:restriction base="xsd:int"><xsd:maxInclusive value="9"/></xsd:restriction></xsd:simpleType>
  <xsd:simpleType name="IntOrFlag"><xsd:union memberTypes="xsd:int  e:Flag">
    <xsd:simpleType><xsd:restriction base="xsd:string"><xsd:enumeration value="nincs"/></xsd:restriction></xsd:simpleType>
  </xsd:union></xsd:simpleType>
  <xsd:simpleType name="Flag"><xsd:restriction base="xsd:boolean"/></xsd:simpleType>
  <xsd:simpleType name="Ints"><xsd:list itemType="xsd:integer"/></xsd:simpleType>
  <xsd:simpleType name="Loop"><xsd:restriction base="e:Loop"/></xsd:simpleType>
  <xsd:complexType name="Base"><xsd:sequence><xsd:element name="A"/></xsd:sequence></xsd:complexType>
  <xsd:complexType name="Own"><xsd:complexContent><xsd:extension base="gml:AbstractFeatureType">
    <xsd:sequence><xsd:element name="X" type="xsd:int" minOccurs="0" nillable="TRUE"/>
    <xsd:element name="G" type="gml:PolygonPropertyType" minOccurs="x"/></xsd:sequence>
  </xsd:extension></xsd:complexContent></xsd:complexType>
  <xsd:complexType name="Derived"><xsd:complexContent><xsd:extension base="e:Base">
    <xsd:sequence><xsd:element name="B" type="e:Short"/></xsd:sequence></xsd:extension></xsd:complexContent></xsd:complexType>
  <xsd:complexType name="Cycle"><xsd:complexContent><xsd:extension base="e:Cycle">
    <xsd:sequence><xsd:element name="C"/></xsd:sequence></xsd:extension></xsd:complexContent></xsd:complexType>
  <xsd:element name="OWN" type="e:Own" substitutionGroup="gml:_Feature"/>
  <xsd:element name="DERIVED" type="e:Derived" substitutionGroup="gml:_Feature"/>
  <xsd:element name="CYCLE" type="e:Cycle" substitutionGroup="gml:_Feature"/>
  <xsd:element name="NOTAFEATURE" type="e:Base"/>
  <xsd:element name="metaDataProperty"><xsd:complexType><xsd:sequence>
    <xsd:element name="GenericMetaData"><xsd:complexType><xsd:sequence>
      <xsd:element name="MetaDataList"><xsd:complexType><xsd:sequence>
        <xsd:element name="gmlID"/><xsd:choice/><xsd:element name="xsdVersion" type="xsd:decimal"/>
      </xsd:sequence></xsd:complexType></xsd:element>
    </xsd:sequence></xsd:complexType></xsd:element>
  </xsd:sequence></xsd:complexType></xsd:element>
)";

struct TSchemaFile {
    TempDir Dir;
    // Members initialise in declaration order, so Dir has to stay above Path, which is built from
    // it.
    std::string Path = (Dir.Path / "s.xsd").string();
    TXsdSchema Schema;
    std::string Error;
    explicit TSchemaFile(const std::string& text) {
        WriteAll(Path, text);
        Loaded = Schema.Load(Path, Error);
    }
    bool Loaded = false;
};

std::vector<std::string> Names(const TXsdElemArray& elems) {
    std::vector<std::string> out;
    for (const TXsdElem& e : elems) out.push_back(e.Name + ":" + e.TypeName);
    return out;
}

} // namespace

TEST(XsdSchema, ValuesAgainstBuiltInAndNamedTypes) {
    TSchemaFile f(Schema(TypesBody));
    ASSERT_TRUE(f.Loaded) << f.Error;
    struct TCase {
        const char* Type;
        std::string Value;
        bool Ok;
    } cases[] = {
        {"string", "", true},
        {"anySimpleType", "<x>", true},
        {"integer", " -12 ", true},
        {"integer", "1.0", false},
        {"integer", "", false},
        {"long", "123456789012345678901234", true},
        {"int", "+2147483647", true},
        {"int", "2147483648", false},
        {"int", "-2147483648", true},
        {"int", "-2147483649", false},
        {"int", "0002147483647", true},
        {"nonNegativeInteger", "-0", false},
        {"nonNegativeInteger", "0", true},
        {"positiveInteger", "0", false},
        {"positiveInteger", "+0", false},
        {"positiveInteger", "+007", true},
        {"decimal", "1.", true},
        {"decimal", ".5", true},
        {"decimal", ".", false},
        {"decimal", "1.2.3", false},
        {"decimal", "1 2", false},
        {"double", "1.5e-3", true},
        {"double", "INF", true},
        {"double", "-INF", true},
        {"double", "NaN", true},
        {"double", "nan", false},
        {"double", "1e", false},
        {"double", "e5", false},
        {"float", "2E+10", true},
        {"boolean", "true", true},
        {"boolean", "1", true},
        {"boolean", "TRUE", false},
        {"boolean", "yes", false},
        {"undeclared", "anything", true},
        // Named types: facets count the untrimmed characters; enumerations by base.
        {"Dec", "1.50", true},
        {"Dec", "2.0", true},
        {"Dec", "3", false},
        {"Dec", "x", false},
        {"Str", "1.50", false},
        {"Str", "1.5", true},
        {"Short", "áéő", true},
        {"Short", "abcd", false},
        {"Short", " ab ", false},
        {"Exact", "ab", true},
        {"Exact", "abc", false},
        {"Min2", "a", false},
        {"Small", "12", true},
        {"Small", "1x", false},
        {"Small", " 5 ", true},
        {"IntOrFlag", "42", true},
        {"IntOrFlag", "true", true},
        {"IntOrFlag", "nincs", true},
        {"IntOrFlag", "van", false},
        {"Ints", "1 2\t3\n4", true},
        {"Ints", "", true},
        {"Ints", "1 x", false},
        {"Loop", "any", true},
    };
    // Dec takes 1.50 because its base is decimal and 1.50 equals the enumerated 1.5 as a number;
    // Str has the same enumeration over string, so 1.50 fails. Short allows three characters, and
    // áéő passes although it takes six bytes in UTF-8. IntOrFlag needs one matching member: 42
    // fits int, true fits Flag, nincs fits the inline enumeration, van fits none. Loop must end in
    // spite of its circular base.
    for (const TCase& c : cases)
        EXPECT_EQ(CheckXsdType(f.Schema, c.Type, c.Value), c.Ok) << c.Type << " \"" << c.Value << "\"";
}

TEST(XsdSchema, FeatureSequencesFollowTheirBases) {
    TSchemaFile f(Schema(TypesBody));
    ASSERT_TRUE(f.Loaded) << f.Error;
    TXsdElemArray seq;
    ASSERT_TRUE(f.Schema.FeatureSequence("OWN", seq));
    // OWN extends a gml type that this schema does not declare, so the base adds no elements.
    EXPECT_EQ(Names(seq), (std::vector<std::string>{"X:int", "G:gml:PolygonPropertyType"}));
    EXPECT_EQ(seq[0].MinOccurs, 0);
    EXPECT_TRUE(seq[0].Nillable);
    EXPECT_EQ(seq[1].MinOccurs, 1); // unparsable
    // seq still holds OWN's two elements; the exact match below shows that a call replaces the
    // contents and does not append.
    ASSERT_TRUE(f.Schema.FeatureSequence("DERIVED", seq));
    // Base elements come before those of the extension. A has no type attribute and is reported as
    // string, and Short loses its e prefix, while gml:PolygonPropertyType above keeps its own.
    EXPECT_EQ(Names(seq), (std::vector<std::string>{"A:string", "B:Short"}));
    // A type extending itself stops at the depth limit: its own element once per level.
    ASSERT_TRUE(f.Schema.FeatureSequence("CYCLE", seq));
    // Each level adds one C, so 17 elements mean 17 levels; another depth limit changes this
    // number.
    EXPECT_EQ(seq.size(), 17u);
    EXPECT_FALSE(f.Schema.FeatureSequence("NOTAFEATURE", seq));
    // Taken from the nested metaDataProperty, GenericMetaData and MetaDataList elements; the empty
    // choice between the two entries adds nothing.
    EXPECT_EQ(Names(f.Schema.MetaDataSequence),
              (std::vector<std::string>{"gmlID:string", "xsdVersion:decimal"}));
    EXPECT_EQ(StripXsdPrefix("xs:string"), "string");
    EXPECT_EQ(StripXsdPrefix("GML:PointPropertyType"), "GML:PointPropertyType");
    EXPECT_EQ(StripXsdPrefix(":x"), "x");
}

TEST(XsdSchema, LoadRefusesWhatIsNoUsableSchema) {
    struct TCase {
        std::string Text;
        std::string ErrorStart;
    } cases[] = {
        {"<xsd:schema xmlns:xsd=\"x\"><xsd:element", "az XSD nem olvasható: "},
        {"<?xml version=\"1.0\"?><adat/>", "nem XSD-állomány"},
        {Schema("<xsd:element name=\"A\" type=\"e:T\"/>"), "az XSD-ben nincs objektumtípus"},
    };
    // The texts fail at successive stages: the first is not well-formed XML, the second parses but
    // has another root element, and the third is a schema whose element A is not in the
    // gml:_Feature group.
    for (const TCase& c : cases) {
        TSchemaFile f(c.Text);
        EXPECT_FALSE(f.Loaded);
        EXPECT_EQ(f.Error.rfind(c.ErrorStart, 0), 0u) << f.Error;
    }
    {
        TSchemaFile f(cases[0].Text); // the parser's reason follows
        EXPECT_GT(f.Error.size(), cases[0].ErrorStart.size());
    }
    TXsdSchema s;
    std::string error;
    EXPECT_FALSE(s.Load("/nincs/ilyen.xsd", error));
    EXPECT_EQ(error.rfind("az XSD nem olvasható: ", 0), 0u);
}

TEST(XsdSchema, CacheReusesAnUnchangedFileAndReloadsATouchedOne) {
    TSchemaFile f(Schema(TypesBody));
    std::string error;
    const TXsdSchema* first = GetCachedXsdSchema(f.Path, error);
    ASSERT_NE(first, nullptr) << error;
    // Equal pointers show that the second call returned the cached object.
    EXPECT_EQ(GetCachedXsdSchema(f.Path, error), first);
    EXPECT_TRUE(first->FeatureSequences.contains("OWN"));
    // Rewritten with another content and a later time stamp.
    WriteAll(f.Path, Schema("<xsd:element name=\"ONLY\" type=\"e:Base\" substitutionGroup=\"gml:_Feature\"/>"
                            "<xsd:complexType name=\"Base\"/>"));
    // Two quick writes can get the same time stamp where the file system clock is coarse, so the
    // stamp is pushed forward to make the change visible.
    fs::last_write_time(f.Path, fs::last_write_time(f.Path) + std::chrono::seconds(5));
    // first is not read from here on, since the reload may have replaced the object it points to.
    const TXsdSchema* second = GetCachedXsdSchema(f.Path, error);
    ASSERT_NE(second, nullptr) << error;
    EXPECT_TRUE(second->FeatureSequences.contains("ONLY"));
    EXPECT_FALSE(second->FeatureSequences.contains("OWN"));
    WriteAll(f.Path, "<adat/>");
    // The write sets the stamp back to about now, while the cached one lies five seconds ahead;
    // adding ten makes the new stamp the later one.
    fs::last_write_time(f.Path, fs::last_write_time(f.Path) + std::chrono::seconds(10));
    // A failed reload gives null and an error, not the schema cached before.
    EXPECT_EQ(GetCachedXsdSchema(f.Path, error), nullptr);
    EXPECT_EQ(error, "nem XSD-állomány");
}

TEST(XsdSchema, OnlyTheE_IngFormatHasASchemaFile) {
    EXPECT_EQ(XsdPathForFormat("dat"), "");
    EXPECT_EQ(XsdPathForFormat(""), "");
}
