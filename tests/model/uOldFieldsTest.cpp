// Templates and maps from the time the factory E-ING template called the subparcel letter
// ALRESZLET_JEL: they read with the letter under ALATORES, where the commands look for it.
#include "model/uOldFields.h"

#include "model/uMapDoc.h"
#include "model/uTemplate.h"
#include "model/uTemplateFile.h"
#include "model/uXml.h"
#include "support/DocBuilder.h"
#include "support/TestTempDir.h"

#include <gtest/gtest.h>
#include <memory>

namespace {
std::unique_ptr<TTemplate> ReadTemplate(const std::string& tables, const std::string& layers) {
    const std::string text = "<VELMS><Tables>" + tables + "</Tables><Layers>" + layers + "</Layers></VELMS>";
    pugi::xml_document doc;
    std::string error;
    EXPECT_TRUE(ParseXml(doc, text, error)) << error;
    auto t = std::make_unique<TTemplate>();
    LoadTemplateXml(*t, doc.document_element());
    return t;
}

std::string FieldNames(const TTableDef* table) {
    std::string s;
    for (const auto& f : table->Fields) s += f->name + (f->gmlName.empty() ? "" : ":" + f->gmlName) + " ";
    return s;
}
} // namespace

TEST(OldFields, TemplateReaderRenamesTheSubparcelLetter) {
    const struct {
        const char* Table;
        const char* Fields;
        const char* Expected;
    } cases[] = {
        {"ALRESZLETEK", R"(<Field name="HRSZ"/><Field name="ALRESZLET_JEL"/>)",
         "HRSZ ALATORES:ALRESZLET_JEL "},
        {"alreszletek", R"(<Field name="Alreszlet_Jel" gmlName="JEL"/>)", "ALATORES:JEL "},
        // A table that has both keeps both; another table's field of that name is its own.
        {"ALRESZLETEK", R"(<Field name="ALRESZLET_JEL"/><Field name="ALATORES"/>)",
         "ALRESZLET_JEL ALATORES "},
        {"FOLDRESZLETEK", R"(<Field name="ALRESZLET_JEL"/>)", "ALRESZLET_JEL "},
    };
    for (const auto& c : cases) {
        const std::string table = std::string(R"(<Table id=")") + c.Table + "\">" + c.Fields +
                                  R"(<Auto field="ALRESZLET_JEL" value="a"/></Table>)";
        const std::string layer =
            std::string(R"(<Layer no="21" table=")") + c.Table +
            R"(" labelField="ALRESZLET_JEL"><Rule field="ALRESZLET_JEL" value="a"/></Layer>)";
        const std::unique_ptr<TTemplate> read = ReadTemplate(table, layer);
        const TTemplate& t = *read;
        const TTableDef* def = t.TableByName(c.Table);
        ASSERT_NE(def, nullptr) << c.Table;
        EXPECT_EQ(FieldNames(def), c.Expected) << c.Fields;
        // The label, the style rule and the auto rule follow the field they named.
        const bool renamed = def->FieldByName("ALRESZLET_JEL") == nullptr;
        const std::string follow = renamed ? "ALATORES" : "ALRESZLET_JEL";
        EXPECT_EQ(t.LayerByNo(21)->labelField, follow) << c.Fields;
        EXPECT_EQ(t.LayerByNo(21)->Rules[0]->field, follow) << c.Fields;
        EXPECT_EQ(def->Autos[0]->field, follow) << c.Fields;
    }
}

// A map saved on the old template opens with its letters under ALATORES, in the map and in its
// baseline; a letter the commands already wrote there is kept, and opening changes nothing else.
TEST(OldFields, OldMapOpensWithItsLetters) {
    TempDir dir;
    const std::string file = (dir.Path / "regi.velm").string();
    {
        TMapDoc old;
        TDocBuilder b{old};
        TTableDef& subs = b.Table("ALRESZLETEK");
        TDocBuilder::Field(subs, "HRSZ");
        TDocBuilder::Field(subs, "ALRESZLET_JEL");
        b.Layer(21, "ALRESZLETEK").labelField = "ALRESZLET_JEL";
        b.Layer(35);
        const struct {
            const char* Old;
            const char* Written;
        } subparcels[] = {{"c", ""}, {"d", "a"}, {"", "b"}};
        double x = 0;
        for (const auto& s : subparcels) {
            TPolyEnt* p = b.Square(x, 0, 10, 21);
            p->SetAttrValue("HRSZ", "5");
            p->SetAttrValue("ALRESZLET_JEL", s.Old);
            p->SetAttrValue("ALATORES", s.Written);
            x += 10;
        }
        b.Square(0, 20, 10, 35)->SetAttrValue("ALRESZLET_JEL", "x");
        old.RecordBaseline();
        old.SaveMapXml(file);
    }
    TMapDoc doc;
    doc.LoadMapXml(file);
    EXPECT_FALSE(doc.Modified);
    EXPECT_EQ(doc.Template->LayerByNo(21)->labelField, "ALATORES");
    ASSERT_TRUE(doc.Baseline);
    for (const TObjectList* list : {&doc.Objects, &doc.Baseline->Objects}) {
        std::string letters;
        for (const auto& o : *list) {
            if (o->GetKind() != okPolygon) continue;
            letters += doc.GetFieldValue(o.get(), "ALATORES") + "/" + o->GetAttrValue("ALRESZLET_JEL") + " ";
            EXPECT_EQ(doc.GetFieldValue(o.get(), "HRSZ"), o->Layer == 21 ? "5" : "");
        }
        // The polygon of a layer without the table keeps its own attribute.
        EXPECT_EQ(letters, "c/ a/ b/ /x ");
    }
    EXPECT_EQ(MoveOldFieldValues(doc), 0);
}
