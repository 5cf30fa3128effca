// The bundled sample map and the general survey template it is drawn with.
#include "model/uMapFile.h"

#include "model/uPrintArea.h"
#include "model/uTemplate.h"
#include "model/uTemplateFile.h"
#include "support/TestTempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace fs = std::filesystem;

namespace {
// The source root is two levels above the fixtures folder. SourceDir must stay first, as the other
// two are built from it at start-up in order of definition.
const fs::path SourceDir = fs::path(VELM_TEST_FIXTURES_DIR).parent_path().parent_path();
const fs::path SampleMap = SourceDir / "examples" / "minta.velm";
const fs::path SurveyTemplate = SourceDir / "resources" / "sablonok" / "altalanos.velms";
} // namespace

TEST(SampleMap, LoadsConsistentlyAndSavesUnchanged) {
    TMapDoc doc;
    doc.LoadMapXml(SampleMap.string());
    EXPECT_EQ(doc.Name, "Minta térkép");
    EXPECT_EQ(doc.Meta.Value("TELEPULES"), "Mintafalva");
    ASSERT_EQ(doc.PrintAreas.size(), 1u);
    EXPECT_EQ(doc.PrintAreas[0]->Scale, 500);

    int parcels = 0, buildings = 0, texts = 0, symbols = 0;
    // Counts how often each point id occurs in the first rings, to show below that neighbours
    // share corners by id.
    std::map<int32_t, int> usesOfPoint;
    // The parcel layer labels each parcel from "HRSZ": no text object repeats a parcel number.
    std::set<std::string> parcelNumbers, textsShown;
    for (const auto& o : doc.Objects) {
        EXPECT_NE(doc.Template->LayerByNo(o->Layer), nullptr) << o->Id;
        if (auto* p = dynamic_cast<TPolyEnt*>(o.get())) {
            TPtArray ring;
            for (int32_t id : p->Rings.at(0)) {
                TMapPoint* pt = doc.FindPointById(id);
                // Stops the test on a dangling id, since pt is read next.
                ASSERT_NE(pt, nullptr) << id;
                ring.push_back({pt->X, pt->Y});
                ++usesOfPoint[id];
            }
            if (p->Table == "FOLDRESZLET") {
                ++parcels;
                parcelNumbers.insert(o->GetAttrValue("HRSZ"));
                // The sign of the area depends on the ring's direction, so it's dropped; 249.6
                // would have to be stored as 250.
                EXPECT_EQ(std::to_string(std::lround(std::fabs(PolygonArea(ring)))),
                          o->GetAttrValue("TERULET"))
                    << o->GetAttrValue("HRSZ");
            }
            if (p->Table == "EPULET") ++buildings;
        } else if (auto* t = dynamic_cast<TTextEnt*>(o.get())) {
            ++texts;
            textsShown.insert(t->Text);
        } else if (auto* s = dynamic_cast<TSymbolEnt*>(o.get())) {
            ++symbols;
            EXPECT_NE(doc.Template->SymbolById(s->Sym), nullptr) << s->Sym;
        } else if (auto* pt = dynamic_cast<TMapPoint*>(o.get())) {
            EXPECT_FALSE(pt->No.empty());
            EXPECT_GT(pt->X, 649000);
            EXPECT_GT(pt->Y, 239000);
        }
    }
    EXPECT_EQ(parcels, 4);
    EXPECT_EQ(buildings, 3);
    EXPECT_GE(texts, 2);
    // Compared only after the loop, because a text may come before or after the parcels among the
    // objects.
    for (const std::string& number : parcelNumbers) EXPECT_EQ(textsShown.count(number), 0u) << number;
    EXPECT_GE(symbols, 1);
    // At least two points must be used three times or more, as where several outlines meet.
    EXPECT_GE(std::count_if(usesOfPoint.begin(), usesOfPoint.end(), [](auto& u) { return u.second >= 3; }),
              2);

    TempDir dir;
    doc.SaveMapXml((dir.Path / "minta.velm").string());
    // The whole text must match, so the sample has to be kept in exactly the form the writer gives
    // it.
    EXPECT_EQ(ReadAll(dir.Path / "minta.velm"), ReadAll(SampleMap));
}

TEST(SampleMap, SurveyTemplateIsCompleteAndInWriterForm) {
    TTemplate t;
    t.LoadFromFile(SurveyTemplate.string());
    EXPECT_EQ(t.name, "Általános felmérés");
    // Whoever edits the template by hand must keep the writer's layout, as the file is compared as
    // text.
    EXPECT_EQ(TemplateToXmlText(t), ReadAll(SurveyTemplate));
    EXPECT_GE(t.LineTypes.size(), 4u);
    EXPECT_GE(t.Hatches.size(), 2u);
    EXPECT_GE(t.Symbols.size(), 5u);
    EXPECT_NE(t.TableByName(t.mapTable), nullptr);
    for (const auto& l : t.Layers) {
        // A line type and a text style are required on each layer. Hatch, table and default symbol
        // may be empty and a negative vertexLayer means none, but a reference that is given must
        // resolve.
        EXPECT_NE(t.LineTypeByName(l->lineType), nullptr) << l->no;
        EXPECT_NE(t.TextStyleById(l->textStyle), nullptr) << l->no;
        EXPECT_TRUE(l->hatch.empty() || t.HatchByName(l->hatch)) << l->no;
        EXPECT_TRUE(l->table.empty() || t.TableByName(l->table)) << l->no;
        EXPECT_TRUE(l->defaultSymbol.empty() || t.SymbolWithCode(l->defaultSymbol)) << l->no;
        EXPECT_TRUE(l->vertexLayer < 0 || t.LayerByNo(l->vertexLayer)) << l->no;
    }
    for (const auto& lt : t.LineTypes)
        for (const auto& e : lt->Elems) EXPECT_TRUE(e.kind != ltSym || t.SymbolById(e.id)) << lt->id;
    // A text decoration needs no symbol; the others must name one the template has.
    for (const auto& lt : t.LineTypes)
        for (const auto& d : lt->Decos) EXPECT_TRUE(d.isText || t.SymbolById(d.id)) << lt->id;

    // The map carries the same template.
    TMapDoc doc;
    doc.LoadMapXml(SampleMap.string());
    // Compared in written form, so a change to the template file has to be made in the sample map
    // too.
    EXPECT_EQ(TemplateToXmlText(*doc.Template), TemplateToXmlText(t));
}
