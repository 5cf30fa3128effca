/*
 * Checks the validation of GML files against an XSD schema, first on texts put together from small
 * building blocks, then through the check rule on a map. In the first part ValidateGmlFile is
 * compared with expected messages, and xmllint gives a second opinion on whether a file is valid.
 * In the second part the map is exported and validated by the check, and the findings have to come
 * back to the objects they belong to. TXsdMap sets the program folder for the whole process, so
 * only one may be alive at a time.
 */
#include "checks/uXsdCheck.h"

#include "checks/CheckMap.h"
#include "exchange/gml/uGmlExport.h"
#include "model/uAppPaths.h"
#include "model/uChangeState.h"
#include "model/uTemplateStore.h"
#include "support/RunCommand.h"
#include "support/TestTempDir.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

const fs::path Fixtures = fs::path(VELM_TEST_FIXTURES_DIR) / "checks";
const fs::path Resources = fs::path(VELM_TEST_FIXTURES_DIR).parent_path().parent_path() / "resources";

const std::string Decl = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
const std::string Open = "<gml:FeatureCollection xmlns:eing=\"http://www.e-ing.hu/eing\" "
                         "xmlns:gml=\"http://www.opengis.net/gml\">\n";
// The schema fixes the order and presence of these elements. Cases that need faulty metadata
// remove one of them with Replace.
const std::string Meta =
    "<gml:metaDataProperty><gml:GenericMetaData><MetaDataList><gmlID>a</gmlID>"
    "<gmlExportDate>1</gmlExportDate><gmlGeobjIds>7</gmlGeobjIds><xsdVersion>2.8</xsdVersion>"
    "</MetaDataList></gml:GenericMetaData></gml:metaDataProperty>\n";
const std::string Box = "<gml:boundedBy><gml:Envelope><gml:lowerCorner>0 0</gml:lowerCorner>"
                        "<gml:upperCorner>1 1</gml:upperCorner></gml:Envelope></gml:boundedBy>";
const std::string PolygonGeom = "<eing:geometry><gml:Polygon><gml:exterior><gml:LinearRing><gml:posList>"
                                "0 0 1 0 1 1 0 0</gml:posList></gml:LinearRing></gml:exterior></gml:Polygon>"
                                "</eing:geometry>";
const std::string PointGeom = "<gml:Point><gml:pos>0 0</gml:pos></gml:Point>";

// The envelope is a parameter of its own so that a case can leave it out here and put it somewhere
// among the fields.
std::string Parcel(const std::string& fields, const std::string& geometry = PolygonGeom,
                   const std::string& id = "fid-7", const std::string& box = Box) {
    return "<eing:FOLDRESZLETEK gml:id=\"" + id + "\">" + box + fields + geometry + "</eing:FOLDRESZLETEK>\n";
}

// A complete set of fields in schema order, valid as it stands. Each case spoils one thing in it,
// so one finding is enough to expect.
const std::string Fields = "<eing:GEOBJ_ID>7</eing:GEOBJ_ID><eing:RETEG_ID>20</eing:RETEG_ID>"
                           "<eing:RETEG_NEV>F</eing:RETEG_NEV><eing:OBJ_FELS/><eing:HRSZ>12/3</eing:HRSZ>"
                           "<eing:TELEPULES_ID>1590</eing:TELEPULES_ID><eing:FEKVES>3719</eing:FEKVES>"
                           "<eing:JOGI_TERULET>120</eing:JOGI_TERULET>";

std::string Replace(std::string s, const std::string& from, const std::string& to) {
    const size_t at = s.find(from);
    // A text that is not found would leave the case valid and its failure hard to explain, so it
    // is reported here. It has to be EXPECT, as ASSERT returns without a value and does not
    // compile in a function that returns a string.
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) s.replace(at, from.size(), to);
    return s;
}

std::string Gml(const std::string& features, const std::string& head = Decl, const std::string& meta = Meta) {
    return head + Open + meta + "<gml:featureMembers>\n" + features +
           "</gml:featureMembers>\n</gml:FeatureCollection>\n";
}

// The fixture schema and its GML part in a folder of their own.
struct TSchemaFolder {
    // Declared before Xsd, whose initial value is made from Dir.Path: members are initialised in
    // the order of their declaration.
    TempDir Dir;
    fs::path Xsd = Dir.Path / "eing_28.xsd";
    TSchemaFolder() {
        fs::copy_file(Fixtures / "eing_28.xsd", Xsd);
        fs::copy_file(Fixtures / "gml.xsd", Dir.Path / "gml.xsd");
    }
    // The schema belongs to the cache and is not freed here; the tests only borrow it.
    const TXsdSchema& Schema() {
        std::string error;
        const TXsdSchema* s = GetCachedXsdSchema(Xsd.string(), error);
        EXPECT_NE(s, nullptr) << error;
        return *s;
    }
};

std::vector<std::string> Findings(const TXsdSchema& schema, const fs::path& file) {
    TXsdIssueList issues;
    ValidateGmlFile(schema, file.string(), issues);
    std::vector<std::string> out;
    for (const TXsdIssue& i : issues) out.push_back(i.Message);
    return out;
}

bool XmllintAccepts(const fs::path& xsd, const fs::path& file) {
    std::string out;
    // The paths are quoted for the shell, which allows spaces in them. Error output is joined to
    // the normal output and ends up in out, so it does not clutter the test log. Exit code 0 means
    // that the file is valid.
    return RunCommand("xmllint --noout --schema '" + xsd.string() + "' '" + file.string() + "' 2>&1", out) ==
           0;
}

} // namespace

TEST(XsdCheck, FindingsOfCraftedFilesAgreeWithXmllint) {
    TSchemaFolder folder;
    const TXsdSchema& schema = folder.Schema();
    struct TCase {
        const char* Name;
        std::string Text;
        std::vector<std::string> Expected;
    };
    // Takes HRSZ from its place and puts it back after FEKVES. The element is then present but
    // late, and must give one finding about its place and not a second one about a missing
    // element.
    const std::string misplacedHrsz =
        Replace(Replace(Fields, "<eing:HRSZ>12/3</eing:HRSZ>", ""), "<eing:JOGI_TERULET>",
                "<eing:HRSZ>1</eing:HRSZ><eing:JOGI_TERULET>");
    // Each entry holds one deviation and the exact messages for it; an empty list means a valid
    // file. The entry with the byte-order mark passes an empty head, because its own declaration
    // has to follow the mark directly.
    const TCase cases[] = {
        {"valid", Gml(Parcel(Fields)), {}},
        {"byte-order mark and single quotes",
         "\xEF\xBB\xBF<?xml version='1.0' encoding='UTF-8'?>\n" + Gml(Parcel(Fields), ""),
         {}},
        {"empty optional elements",
         Gml(Parcel(Replace(Fields, "<eing:JOGI_TERULET>120</eing:JOGI_TERULET>", "<eing:JOGI_TERULET/>"))),
         {}},
        {"missing required",
         Gml(Parcel(Replace(Fields, "<eing:HRSZ>12/3</eing:HRSZ>", ""))),
         {"hiányzik a kötelező <HRSZ> elem"}},
        {"required element later in the wrong place",
         Gml(Parcel(misplacedHrsz)),
         {"a(z) <HRSZ> elem rossz helyen áll (a séma sorrendje szerint nem itt következik)"}},
        {"repeated element",
         Gml(Parcel(
             Replace(Fields, "<eing:OBJ_FELS/>", "<eing:RETEG_NEV>G</eing:RETEG_NEV><eing:OBJ_FELS/>"))),
         {"a(z) <RETEG_NEV> elem rossz helyen áll (a séma sorrendje szerint nem itt következik)"}},
        {"undeclared element",
         Gml(Parcel(Fields + "<eing:ROSSZ>1</eing:ROSSZ>")),
         {"a(z) <ROSSZ> elem a sémában nem szerepel"}},
        {"boundedBy not first",
         Gml(Parcel(Replace(Fields, "<eing:RETEG_ID>", Box + "<eing:RETEG_ID>"), PolygonGeom, "fid-7", "")),
         {"a(z) <boundedBy> elem a sémában nem szerepel"}},
        {"value not of its type",
         Gml(Parcel(Replace(Fields, ">120<", ">12a<"))),
         {"a(z) <JOGI_TERULET> értéke nem felel meg a típusának (nonNegativeIntegerOpt): „12a”"}},
        {"whitespace-only integer",
         Gml(Parcel(Replace(Fields, ">120<", ">  <"))),
         {"a(z) <JOGI_TERULET> értéke nem felel meg a típusának (nonNegativeIntegerOpt): „  ”"}},
        {"code outside its list",
         Gml(Parcel(Replace(Fields, ">3719<", ">9999<"))),
         {"a(z) <FEKVES> értéke nem felel meg a típusának (FEKVESTypeOpt): „9999”"}},
        {"element content in a value",
         Gml(Parcel(Replace(Fields, "12/3", "<b>12</b>"))),
         {"a(z) <HRSZ> elem tartalma nem egyszerű érték"}},
        {"wrong geometry",
         Gml(Parcel(Fields, "<eing:geometry>" + PointGeom + "</eing:geometry>")),
         {"a(z) <geometry> geometriája Point, Polygon kell"}},
        {"no geometry",
         Gml(Parcel(Fields, "<eing:geometry/>")),
         {"a(z) <geometry> elemben nincs geometria (Polygon kell)"}},
        {"two geometries",
         Gml(Parcel(Fields, Replace(PolygonGeom, "</eing:geometry>", PointGeom + "</eing:geometry>"))),
         {"a(z) <geometry> elemben több geometria van"}},
        {"missing geometry", Gml(Parcel(Fields, "")), {"hiányzik a kötelező <geometry> elem"}},
        {"unknown feature type",
         Gml("<eing:NINCS gml:id=\"fid-1\"/>\n"),
         {"a(z) NINCS objektumtípus a sémában nem szerepel"}},
        {"metadata out of order",
         Gml(Parcel(Fields), Decl, Replace(Meta, "<gmlID>a</gmlID>", "")),
         {"hiányzik a kötelező <gmlID> elem"}},
        {"no metadata",
         Gml(Parcel(Fields), Decl, ""),
         {"hiányzik a metaadat (gml:metaDataProperty / gml:GenericMetaData / MetaDataList)"}},
        {"wrong root", Decl + "<adat/>\n", {"a gyökérelem nem gml:FeatureCollection"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const fs::path file = folder.Dir.Path / "be.gml";
        // The same file is written anew for each case, so nothing about its earlier content may be
        // kept between two validations.
        WriteAll(file, c.Text);
        EXPECT_EQ(Findings(schema, file), c.Expected);
        // Only the verdict is compared, not the wording: xmllint must accept exactly the files for
        // which no finding is expected.
        EXPECT_EQ(XmllintAccepts(folder.Xsd, file), c.Expected.empty());
    }
    // Malformed XML: one finding after the header checks; xmllint refuses it too.
    const fs::path file = folder.Dir.Path / "hibas.gml";
    // Neither the member list nor the root is closed. The metadata is missing too, but a file that
    // cannot be parsed to its end gives the parse error alone.
    WriteAll(file, Decl + Open + "<gml:featureMembers>");
    const auto found = Findings(schema, file);
    ASSERT_EQ(found.size(), 1u);
    // rfind with position 0 can match only at the start, so this tests a prefix.
    EXPECT_EQ(found[0].rfind("hibás XML: ", 0), 0u) << found[0];
    // The prefix alone is 12 bytes long, so some detail from the parser has to follow it.
    EXPECT_GT(found[0].size(), 20u);
    EXPECT_FALSE(XmllintAccepts(folder.Xsd, file));
}

TEST(XsdCheck, HeaderFindingsAndTheirFeatures) {
    TSchemaFolder folder;
    const TXsdSchema& schema = folder.Schema();
    struct TCase {
        std::string Head;
        std::vector<std::string> Expected;
    } cases[] = {
        {"", {"hiányzik az XML-deklaráció (<?xml version=\"1.0\" encoding=\"UTF-8\"?>)"}},
        {"<?xml version=\"1.1\" encoding=\"utf-8\"?>", {"az XML-verzió nem 1.0"}},
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-2\"?>", {"a karakterkódolás nem UTF-8"}},
        {Decl + "<!-- x --><!DOCTYPE gml:FeatureCollection>", {"az állomány DTD-t tartalmaz"}},
    };
    // The body is valid in each case, so the one expected finding comes from the head. The second
    // head also writes its encoding in lower case, which must not be reported.
    for (const TCase& c : cases) {
        const fs::path file = folder.Dir.Path / "be.gml";
        WriteAll(file, Gml(Parcel(Fields), c.Head));
        EXPECT_EQ(Findings(schema, file), c.Expected) << c.Head;
    }
    // Findings carry their feature's position, type and id; the metadata's its own type.
    const fs::path file = folder.Dir.Path / "ketto.gml";
    // Two faults in one file: the metadata lacks its gmlID and the second parcel its HRSZ. The
    // first parcel is valid and must not shift or receive a finding.
    WriteAll(file, Gml(Parcel(Fields) + Parcel(Replace(Fields, "<eing:HRSZ>12/3</eing:HRSZ>", ""),
                                               PolygonGeom, "fid-uj-5"),
                       Decl, Replace(Meta, "<gmlID>a</gmlID>", "")));
    TXsdIssueList issues;
    ValidateGmlFile(schema, file.string(), issues);
    ASSERT_EQ(issues.size(), 2u);
    // The metadata is no feature and has the index -1. Features are counted from 0, so the second
    // parcel has 1.
    EXPECT_EQ(issues[0].FeatureIndex, -1);
    EXPECT_EQ(issues[0].FeatureType, "MetaDataList");
    EXPECT_EQ(issues[1].FeatureIndex, 1);
    EXPECT_EQ(issues[1].FeatureType, "FOLDRESZLETEK");
    EXPECT_EQ(issues[1].GmlId, "fid-uj-5");
    // Emptied so that the count below covers the unreadable file only.
    issues.clear();
    ValidateGmlFile(schema, (folder.Dir.Path / "nincs.gml").string(), issues);
    ASSERT_EQ(issues.size(), 1u);
    EXPECT_EQ(issues[0].Message.rfind("az állomány nem olvasható: ", 0), 0u);
}

TEST(XsdCheck, EmptyRequiredValuesByTheirType) {
    TempDir dir;
    const fs::path xsd = dir.Path / "k.xsd";
    WriteAll(
        xsd,
        "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" xmlns:gml=\"http://www.opengis.net/gml\">"
        "<xs:complexType name=\"T\"><xs:sequence><xs:element name=\"S\"/>"
        "<xs:element name=\"I\" type=\"xs:int\"/><xs:element name=\"N\" type=\"xs:int\" nillable=\"true\"/>"
        "<xs:element name=\"O\" type=\"xs:int\" minOccurs=\"0\"/></xs:sequence></xs:complexType>"
        "<xs:element name=\"T\" type=\"T\" substitutionGroup=\"gml:_Feature\"/></xs:schema>");
    // Loaded directly and not through the cache, as this schema serves this test alone.
    TXsdSchema schema;
    std::string error;
    ASSERT_TRUE(schema.Load(xsd.string(), error)) << error;
    const fs::path file = dir.Path / "be.gml";
    // No metadata is passed, which accounts for the first of the two expected messages.
    WriteAll(file, Gml("<T><S/><I/><N/><O/></T>", Decl, ""));
    EXPECT_EQ(Findings(schema, file),
              (std::vector<std::string>{
                  "hiányzik a metaadat (gml:metaDataProperty / gml:GenericMetaData / MetaDataList)",
                  "a(z) <I> elem kötelező, de üres"}));
}

namespace {

// A map on the factory E-ING template, its schema found where the check looks.
struct TXsdMap : TCheckMap {
    TempDir Program;
    TXsdMap(bool withSchema = true) {
        // The handler table is global, and the entry stays there after the map is gone.
        CheckKindHandlers[ckXsd] = RunXsdCheck;
        // Has to come before FactoryTemplateFolder is used, as that path depends on the program
        // folder.
        SetProgramFolder(Program.Path.string());
        fs::create_directories(FactoryTemplateFolder());
        if (withSchema) {
            fs::copy_file(Fixtures / "eing_28.xsd", fs::path(FactoryTemplateFolder()) / "eing_28.xsd");
            fs::copy_file(Fixtures / "gml.xsd", fs::path(FactoryTemplateFolder()) / "gml.xsd");
        }
        Doc.Template->LoadFromFile((Resources / "sablonok" / "eing_28.velms").string());
        // The rules that come with the template would add findings of their own; only the xsd rule
        // added next is to run.
        Doc.Template->CheckRules.clear();
        Rule("xsd").severity = true;
    }
    // The body runs before the members are destroyed, so the program folder is reset while the
    // temporary folder still exists.
    ~TXsdMap() { SetProgramFolder(""); }

    // One object on every E-ING layer with every field filled by a value of its type.
    void FillEveryTable() {
        for (const auto& l : Doc.Template->Layers) {
            if (l->export_ != "eing") continue;
            TMapObject* o = nullptr;
            // Layers are 20 m apart and the shapes 10 m long, so objects of different layers do
            // not meet.
            const double x = 650000 + 20 * l->no;
            switch (l->geometry) {
            case lgPolygon:
                o = B.Square(x, 200000, 10, l->no, l->table);
                break;
            case lgLine:
                o = B.Poly(okPolyline, {{{x, 200000}, {x + 10, 200000}}}, l->no, l->table);
                break;
            case lgText: {
                auto t = std::make_unique<TTextEnt>();
                t->X = x;
                t->Y = 200000;
                t->Text = "Felirat";
                t->Layer = l->no;
                o = Doc.AddObject(std::move(t));
                break;
            }
            case lgSymbol: {
                auto sym = std::make_unique<TSymbolEnt>();
                sym->X = x;
                sym->Y = 200000;
                sym->Sym = "jel_1";
                sym->Layer = l->no;
                o = Doc.AddObject(std::move(sym));
                break;
            }
            default:
                o = Point(x, 200000, l->no, "1");
                break;
            }
            const TTableDef* t = Doc.Template->TableByName(l->table);
            for (const auto& f : t->Fields) {
                std::string v = "x";
                // The code list goes before the type: a coded field accepts only values of its
                // list, whatever its type, and the first entry is as good as any.
                if (!f->codeList.empty())
                    v = Doc.Template->CodeListByName(f->codeList)->Items[0].code;
                else if (f->type == ftDecimal)
                    v = "1.5";
                else if (f->type == ftNonNegInt)
                    v = "100";
                // Replaces whatever the type gave, so that each object has an id of its own, such
                // as 1020 on layer 20.
                if (f->name == "GEOBJ_ID") v = IntToStr(1000 + l->no);
                // A field bound to something else is left alone, and only unbound ones get a
                // stored attribute.
                if (f->bind.empty()) o->SetAttrValue(f->name, v);
            }
        }
    }
};

} // namespace

TEST(XsdCheck, TheExportOfEveryTableValidatesClean) {
    TXsdMap m;
    m.FillEveryTable();
    m.Run();
    // An empty list compared as a list prints the unexpected messages when the test fails.
    EXPECT_EQ(m.Messages(), std::vector<std::string>{});
    const fs::path file = m.Program.Path / "ki.gml";
    // The check works on its own export, so the file is written once more here for xmllint to
    // judge.
    ExportEingGml(m.Doc, file.string(), false, "");
    EXPECT_TRUE(XmllintAccepts(fs::path(FactoryTemplateFolder()) / "eing_28.xsd", file));
}

// Four parcels with one bad value each differ in how they stand to the baseline and in whether
// their id leads back to an object. This decides between error and warning and where the finding
// goes.
TEST(XsdCheck, FindingsLandOnTheirObjects) {
    TXsdMap m;
    TPolyEnt* old = m.B.Square(650000, 200000, 10, 20, "FOLDRESZLETEK");
    old->SetAttrValue("GEOBJ_ID", "77");
    TPolyEnt* same = m.B.Square(650100, 200000, 10, 20, "FOLDRESZLETEK");
    same->SetAttrValue("GEOBJ_ID", "78");
    same->SetAttrValue("FEKVES", "9");
    TPolyEnt* odd = m.B.Square(650300, 200000, 10, 20, "FOLDRESZLETEK");
    odd->SetAttrValue("GEOBJ_ID", "uj-0"); // its feature id names no object
    odd->SetAttrValue("FEKVES", "8");
    // Divides the parcels: same and odd stay as recorded, old is changed afterwards and added does
    // not exist yet. Moving this call would change the expected severities.
    m.Doc.RecordBaseline();
    old->SetAttrValue("JOGI_TERULET", "12a");
    TPolyEnt* added = m.B.Square(650200, 200000, 10, 20, "FOLDRESZLETEK");
    added->SetAttrValue("FEKVES", "7");
    m.Run();
    ASSERT_EQ(m.Issues.size(), 4u) << ::testing::PrintToString(m.Messages());
    // A null object stands for findings with the id 0. All three properties have to hold for the
    // same finding.
    const auto has = [&](const TMapObject* o, const std::string& tail, bool error) {
        for (const auto& i : m.Issues)
            if (i->ObjId == (o ? o->Id : 0) && i->Message.find(tail) != std::string::npos &&
                i->IsError == error)
                return true;
        return false;
    };
    EXPECT_TRUE(has(
        old, "a(z) <JOGI_TERULET> értéke nem felel meg a típusának (nonNegativeIntegerOpt): „12a”", true));
    // The bad value was there in the baseline and the object is unchanged, so it is a warning with
    // an explanation. old and added are the user's own changes and give errors.
    EXPECT_TRUE(has(same, "„9” (változatlan objektum: az adatszolgáltatásban is így van)", false));
    EXPECT_TRUE(has(added, "„7”", true));
    // With no object to put it on, the message itself names the feature type and id. It remains an
    // error although the parcel was not changed, because the finding cannot be traced to an
    // unchanged object.
    EXPECT_TRUE(has(nullptr, "GML FOLDRESZLETEK (fid-uj-0): a(z) <FEKVES> értéke nem felel meg", true));
}

TEST(XsdCheck, UnmatchedFeaturesAndMissingSchemas) {
    {
        // Lives in a block of its own. Its destructor resets the program folder, and if that
        // happened after the second map was built, that one would lose its folder.
        TXsdMap m(false);
        m.Run();
        ASSERT_EQ(m.Issues.size(), 1u);
        EXPECT_EQ(m.Issues[0]->Message,
                  "nincs a sablon exportformátumához tartozó XSD-állomány: az ellenőrzés nem futott");
        EXPECT_FALSE(m.Issues[0]->IsError);
        // Without an export format there is no schema to miss, so not even the warning is given.
        m.Doc.Template->exportFormat = "";
        m.Run();
        EXPECT_TRUE(m.Issues.empty());
    }
    TXsdMap m;
    // Overwrites the schema that the constructor copied. The file is well-formed XML, so the
    // message must be about its not being a schema.
    WriteAll(fs::path(FactoryTemplateFolder()) / "eing_28.xsd", "<adat/>");
    // An hour ahead, the file time surely differs from that of the copy, even where the clock is
    // coarse, so a schema cached under the old time cannot be taken for this file.
    fs::last_write_time(fs::path(FactoryTemplateFolder()) / "eing_28.xsd",
                        fs::file_time_type::clock::now() + std::chrono::hours(1));
    m.Run();
    ASSERT_EQ(m.Issues.size(), 1u);
    EXPECT_EQ(m.Issues[0]->Message, "nem XSD-állomány");
    EXPECT_TRUE(m.Issues[0]->IsError);
}
