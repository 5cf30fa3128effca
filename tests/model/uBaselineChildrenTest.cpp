/*
 * Checks how a parcel finds its child objects in the recorded baseline and how the next number for
 * a new child is worked out. The fixture sets up tables, auto rules and one parcel in a document.
 * Tests then add children, record the baseline and query it through the live parcel. A child has
 * to be added before RecordBaseline to be found there, while roman numbering looks at the document
 * as well.
 */
#include "model/uMapDoc.h"

#include "support/DocBuilder.h"

#include "model/uTemplate.h"

#include <gtest/gtest.h>

namespace {

// A parcel (GEOBJ_ID 123, HRSZ 45/2) on a 10 m square and buildings as points in and around it.
class BaselineChildrenTest : public ::testing::Test {
protected:
    void SetUp() override {
        b.Table("FOLDRESZLET");
        TTableDef& building = b.Table("EPULET");
        TDocBuilder::AutoRule(building, "FOLDRESZLET_ID", "{parent:FOLDRESZLET:GEOBJ_ID}");
        Roman = &TDocBuilder::AutoRule(building, "SORSZAM", "{roman:FOLDRESZLET}");
        b.Table("MELLEK");
        Parcel = b.Square(0, 0, 10, 0, "FOLDRESZLET");
        Parcel->SetAttrValue("GEOBJ_ID", "123");
        Parcel->SetAttrValue("HRSZ", "45/2");
    }

    TMapPoint* AddChild(TPt at, const std::string& ref, const std::string& hrsz, const std::string& no,
                        const std::string& table = "EPULET") {
        TMapPoint* c = b.Point(at.X, at.Y);
        c->Table = table;
        c->SetAttrValue("FOLDRESZLET_ID", ref);
        c->SetAttrValue("HRSZ", hrsz);
        c->SetAttrValue("SORSZAM", no);
        return c;
    }

    std::vector<int32_t> ChildIds() {
        TMapObjArray children;
        doc.BaselineChildren(children, Parcel, "EPULET");
        std::vector<int32_t> ids;
        for (const TMapObject* c : children) ids.push_back(c->Id);
        return ids;
    }

    TMapDoc doc;
    // Declared after doc because it is bound to it on construction.
    TDocBuilder b{doc};
    TMapObject* Parcel = nullptr;
    TAutoRule* Roman = nullptr;
};

} // namespace

TEST_F(BaselineChildrenTest, ChildrenByReferenceOrParcelNumber) {
    const int32_t byRef = AddChild({50, 50}, "123", "", "2")->Id;
    const int32_t byHrsz = AddChild({50, 50}, "", "45/2", " 7 ")->Id;
    // A filled reference to another parcel outweighs the matching HRSZ, so this one is left out.
    AddChild({50, 50}, "999", "45/2", "9");
    AddChild({50, 50}, "123", "", "8", "MELLEK");
    AddChild({50, 50}, " 123 ", "", "x");
    TMapObjArray none;
    doc.BaselineChildren(none, Parcel, "EPULET");
    EXPECT_TRUE(none.empty()); // no baseline yet

    doc.RecordBaseline();
    std::vector<int32_t> expected = {byRef, byHrsz, byRef + 4};
    EXPECT_EQ(ChildIds(), expected);
    // Out of "2", " 7 " and "x" the trimmed 7 wins; text that is no number doesn't count.
    EXPECT_EQ(doc.MaxFieldInBaselineChildren(Parcel, "EPULET", "SORSZAM"), 7);
    EXPECT_EQ(doc.MaxFieldInBaselineChildren(Parcel, "NINCS", "SORSZAM"), 0);

    // The key is read from the live parcel, not from its baseline copy. Once it is empty, even the
    // HRSZ match is gone.
    Parcel->SetAttrValue("GEOBJ_ID", "");
    EXPECT_TRUE(ChildIds().empty());
}

TEST_F(BaselineChildrenTest, RomanNumberingCountsDocumentAndBaseline) {
    struct TCase {
        const char* InDoc;
        const char* InBaseline;
        const char* Expected;
    };
    const TCase cases[] = {
        {"I.", "III.", "IV."},
        {"IIII", "I.", "II."}, // not canonical: counts as 0
        {"", "", "I."},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Expected);
        doc.ClearBaseline();
        // Ids are gathered first, since removing objects while walking doc.Objects would upset the
        // loop.
        const TIdArray old = [&] {
            TIdArray ids;
            for (auto& o : doc.Objects)
                if (o->Table == "EPULET") ids.push_back(o->Id);
            return ids;
        }();
        doc.RemoveObjectsByIds(old);

        AddChild({5, 5}, "123", "", c.InDoc);
        const int32_t gone = AddChild({6, 6}, "123", "", c.InBaseline)->Id;
        AddChild({20, 20}, "", "", "IX."); // under no parcel
        doc.RecordBaseline();
        // From here the second number exists in the baseline alone. In the first case I. in the
        // document and III. in the baseline give IV.; counting the fresh child's own V. would give
        // VI.
        doc.RemoveObjectsByIds({gone});
        TMapPoint* fresh = AddChild({4, 4}, "", "", "V."); // the child being numbered

        std::string value = "x";
        doc.NextRomanValue(value, fresh, Parcel, "sorszam");
        EXPECT_EQ(value, c.Expected);
    }
}

TEST_F(BaselineChildrenTest, RomanRuleChoosesTables) {
    AddChild({5, 5}, "123", "", "II.");
    AddChild({5, 6}, "", "", "VI.", "MELLEK");
    TMapPoint* fresh = AddChild({4, 4}, "", "", "");
    struct TCase {
        const char* Rule;
        const char* Expected;
    };
    // Without a table list the child's own table counts, so II. leads to III.; naming MELLEK
    // counts VI. instead and gives VII. A rule for another parent table, or of another kind,
    // empties the value.
    const TCase cases[] = {
        {"{roman:FOLDRESZLET}", "III."}, {" {roman:foldreszlet:MELLEK} ", "VII."}, {"{roman:EPULET}", ""},
        {"{roman:EPULET:MELLEK}", ""},   {"{parent:FOLDRESZLET:GEOBJ_ID}", ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Rule);
        Roman->value = c.Rule;
        std::string value = "x";
        doc.NextRomanValue(value, fresh, Parcel, "SORSZAM");
        EXPECT_EQ(value, c.Expected);
    }
    std::string value;
    doc.NextRomanAmong(value, Parcel, nullptr, "SORSZAM", "EPULET, \"MELLEK\"");
    EXPECT_EQ(value, "VII.");
}
