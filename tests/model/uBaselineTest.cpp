/*
 * Checks the date formatter and the life of a document's baseline: recording, appending, removing,
 * clearing and opening it as a document of its own. A pinned clock makes the recorded date
 * predictable. Tests change the live document after recording to show that the snapshot stays
 * apart, and compare BaselineSerial values to see whether a call changed the baseline.
 */
#include "model/uMapDoc.h"

#include "support/DocBuilder.h"

#include "model/uClock.h"
#include "model/uTemplate.h"

#include <gtest/gtest.h>

namespace {

TMapPoint* AddPoint(TMapDoc& doc, double x, double y) {
    return TDocBuilder{doc}.Point(x, y);
}

const TDateTimeParts Pinned{2024, 3, 5, 14, 7, 9, 42};

} // namespace

TEST(Clock, FormatsPascalPatterns) {
    // Months are mm and minutes nn, so 14:07 in March gives "03" and "07"; milliseconds are padded
    // to three digits, 42 becoming "042".
    const std::pair<const char*, const char*> cases[] = {
        {"yyyy-mm-dd hh:nn", "2024-03-05 14:07"},
        {"yyyymmdd_hhnnss", "20240305_140709"},
        {"yyyy-mm-dd hh:nn:ss.zzz", "2024-03-05 14:07:09.042"},
        {"", ""},
    };
    for (const auto& [pattern, expected] : cases)
        EXPECT_EQ(FormatDateTime(pattern, Pinned), expected) << pattern;
    TPinnedClock pin(Pinned);
    EXPECT_EQ(NowLocal(), Pinned);
}

TEST(Baseline, RecordReplacesAndSerialsAreUnique) {
    TPinnedClock pin(Pinned);
    TMapDoc a, b;
    AddPoint(a, 1, 1);
    a.Meta.AddPair("hrsz", "45/2");
    a.SetModified(false);
    a.RecordBaseline();
    ASSERT_TRUE(a.HasBaseline());
    EXPECT_TRUE(a.Modified);
    EXPECT_EQ(a.BaselineDate, "2024-03-05 14:07");
    EXPECT_EQ(a.Baseline->Caption, "Kiinduló állapot");
    // The snapshot carries no baseline of its own, so recordings don't nest.
    EXPECT_FALSE(a.Baseline->WithBaseline);
    EXPECT_EQ(a.Baseline->Meta.Value("hrsz"), "45/2");
    EXPECT_EQ(a.Baseline->NextId, 2);
    const int32_t first = a.BaselineSerial;

    AddPoint(a, 2, 2);
    a.RecordBaseline();
    // Two objects, not three: the second recording replaces the first.
    EXPECT_EQ(a.Baseline->Objects.size(), 2u);
    EXPECT_NE(a.BaselineSerial, first);
    b.RecordBaseline();
    // Serials differ between documents too, so one can't be mistaken for another's.
    EXPECT_NE(b.BaselineSerial, a.BaselineSerial);
    EXPECT_NE(b.BaselineSerial, first);
}

TEST(Baseline, AppendRemoveAndClear) {
    TMapDoc doc;
    AddPoint(doc, 0, 0);
    doc.SetModified(false);
    doc.AppendToBaseline(-1); // no baseline: nothing
    EXPECT_FALSE(doc.Modified);
    EXPECT_EQ(doc.RemoveFromBaseline({1}), 0);

    doc.Meta.AddPair("gmlGeobjIds", "1");
    doc.RecordBaseline();
    doc.Meta.Delete(doc.Meta.IndexOfName("gmlGeobjIds"));
    AddPoint(doc, 1, 1);
    AddPoint(doc, 2, 2);
    // The argument is a start position: 1 skips the first object and adds the other two to the one
    // recorded. The missing gmlGeobjIds entry is carried over as well, so the baseline loses its
    // own.
    doc.AppendToBaseline(1);
    EXPECT_EQ(doc.Baseline->Objects.size(), 3u);
    EXPECT_EQ(doc.Baseline->NextId, 4);
    EXPECT_EQ(doc.Baseline->Meta.IndexOfName("gmlGeobjIds"), -1);
    doc.Meta.AddPair("gmlGeobjIds", "7");
    // A negative start takes the whole document, so ids 1 to 3 now stand twice in the baseline.
    doc.AppendToBaseline(-5);
    EXPECT_EQ(doc.Baseline->Objects.size(), 6u);
    EXPECT_EQ(doc.Baseline->Meta.Value("gmlGeobjIds"), "7");

    int32_t serial = doc.BaselineSerial;
    doc.SetModified(false);
    EXPECT_EQ(doc.RemoveFromBaseline({}), 0);
    EXPECT_EQ(doc.RemoveFromBaseline({42, 43}), 0);
    EXPECT_EQ(doc.BaselineSerial, serial);
    EXPECT_FALSE(doc.Modified);
    // The result counts removed objects, not matched ids.
    EXPECT_EQ(doc.RemoveFromBaseline({2, 42}), 2); // both copies of object 2
    EXPECT_NE(doc.BaselineSerial, serial);
    EXPECT_TRUE(doc.Modified);
    EXPECT_EQ(doc.Objects.size(), 3u); // the document itself is not touched

    serial = doc.BaselineSerial;
    doc.ClearBaseline();
    EXPECT_FALSE(doc.HasBaseline());
    EXPECT_EQ(doc.BaselineDate, "");
    EXPECT_NE(doc.BaselineSerial, serial);
}

TEST(Baseline, AsDocument) {
    TMapDoc doc;
    EXPECT_EQ(doc.BaselineAsDocument(), nullptr);
    doc.Name = "Telek";
    auto layer = std::make_unique<TLayerDef>();
    layer->no = 3;
    doc.Template->Layers.push_back(std::move(layer));
    AddPoint(doc, 1, 1);
    AddPoint(doc, 2, 2);
    doc.RecordBaseline();
    doc.RemoveObject(doc.Objects[0].get());
    AddPoint(doc, 3, 3);

    std::unique_ptr<TMapDoc> base = doc.BaselineAsDocument();
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->Name, "Telek (kiinduló állapot)");
    EXPECT_FALSE(base->Modified);
    EXPECT_FALSE(base->HasBaseline());
    EXPECT_FALSE(base->CanUndo());
    EXPECT_NE(base->Template->LayerByNo(3), nullptr);
    ASSERT_EQ(base->Objects.size(), 2u);
    // Ids are kept from the snapshot, so object 1 is still here although the live document has
    // dropped it.
    EXPECT_EQ(base->Objects[0]->Id, 1);
    EXPECT_EQ(base->FindById(2), base->Objects[1].get());
    EXPECT_EQ(base->NextId, 3);
}
