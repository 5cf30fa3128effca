/*
 * Checks the map's own name and value pairs, the copying of chosen layers into a new document, and
 * the choice of a layer for vertices. Each test builds a small source in memory and compares
 * counts, ids and flags after one call.
 */
#include "model/uMapDoc.h"

#include "model/uTemplate.h"
#include "support/DocBuilder.h"

#include <gtest/gtest.h>

TEST(MapData, SetMapDataReplacesOrDeletesByName) {
    TMapDoc doc;
    doc.Meta.AddPair("Munka", "1");
    // Names match without regard to case, so the pair is replaced and the count stays 1; an empty
    // value removes it.
    doc.SetMapData("MUNKA", "2");
    EXPECT_EQ(doc.Meta.Count(), 1);
    EXPECT_EQ(doc.Meta.Value("munka"), "2");
    doc.SetMapData("munka", "");
    EXPECT_TRUE(doc.Meta.Empty());
    EXPECT_FALSE(doc.Modified);
}

TEST(MapData, DerivedMapTakesTheMaskedLayersWithTheirPoints) {
    TMapDoc src;
    TDocBuilder b{src};
    TTableDef& map = b.Table("TERKEP");
    TDocBuilder::Field(map, "munka");
    src.Template->mapTable = "TERKEP";
    src.Meta.AddPair("munka", "M");
    src.Meta.AddPair("egyeb", "E");
    TPolyEnt* parcel = b.Square(0, 0, 10, 6); // corners on layer 0
    b.Point(50, 50, 1);
    auto t = std::make_unique<TTextEnt>();
    t->Layer = 7;
    src.AddObject(std::move(t));
    parcel->SetSelected(true);
    // Lifts the counter above the highest id, so a copy that worked it out from the objects would
    // differ.
    src.NextId += 10;

    struct TCase {
        const char* mask;
        int32_t count;
    };
    // The source holds seven objects: four corners, the parcel, a loose point and a text. Mask 6
    // takes the parcel and, though they lie on layer 0, its four corners; !6 leaves out just the
    // parcel.
    for (const TCase c : {TCase{"*", 7}, {"6", 5}, {"!6", 6}, {"9", 0}}) {
        TMapDoc doc;
        doc.SetModified(true);
        EXPECT_EQ(doc.InitFromDocument(src, c.mask), c.count) << c.mask;
        EXPECT_EQ(static_cast<int32_t>(doc.Objects.size()), c.count);
        EXPECT_EQ(doc.Modified, c.count > 0);
        EXPECT_EQ(doc.NextId, src.NextId);
        EXPECT_EQ(doc.Meta.Value("munka"), "M");
        // Only munka is a field of the map table, so the other pair is not carried over.
        EXPECT_EQ(doc.Meta.Value("egyeb"), "");
        EXPECT_NE(doc.Template->TableByName("TERKEP"), nullptr);
        for (const auto& o : doc.Objects) {
            EXPECT_NE(src.FindById(o->Id), nullptr); // ids kept
            EXPECT_FALSE(o->Selected);
        }
        if (std::string(c.mask) == "6") {
            for (int32_t id : parcel->Rings[0]) EXPECT_NE(doc.FindPointById(id), nullptr);
        }
    }
}

TEST(MapData, VertexLayerForFallsBackToTheDefaultPointLayer) {
    TMapDoc doc;
    TDocBuilder b{doc};
    b.Layer(1).geometry = lgLine; // no vertex layer
    b.Layer(2).geometry = lgLine;
    doc.Template->LayerByNo(2)->vertexLayer = 1; // names a line layer
    b.Layer(3).geometry = lgPolygon;
    doc.Template->LayerByNo(3)->vertexLayer = 4;
    b.Layer(4).geometry = lgAny;
    EXPECT_EQ(doc.VertexLayerFor(1), 1); // no point layers at all
    EXPECT_EQ(doc.VertexLayerFor(3), 4);
    b.Layer(5).geometry = lgPoint;
    doc.PickDefaultLayers();
    // Layer 2 names line layer 1, which cannot hold points, so the default point layer 5 is used,
    // as it is for the unknown layer 99.
    EXPECT_EQ(doc.VertexLayerFor(2), 5);
    EXPECT_EQ(doc.VertexLayerFor(99), 5);
    EXPECT_EQ(doc.DefaultVertexLayer(), 5); // default line layer 1
}
