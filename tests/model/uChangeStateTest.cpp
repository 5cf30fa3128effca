/*
 * Checks how each object of a document is classified as new, modified, unchanged or deleted
 * against its recorded baseline. Objects in a table with a GEOBJ_ID field are matched by that
 * value, other objects by id, and bare points are compared separately. A test typically builds
 * objects, calls RecordBaseline, edits the live document and then constructs TChangeStates, so
 * that the edits are part of the comparison. Further tests cover the state words, the geometry
 * signature that makes small moves invisible, and the change type kept in the document's Meta.
 */
#include "model/uChangeState.h"

#include "support/DocBuilder.h"

#include "model/uTemplate.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Layer 20: parcels in PARCEL (with GEOBJ_ID); layer 5: lines in LINE and layer 6 in ROAD (no
// GEOBJ_ID); layer 1: bare points.
struct TStatesDoc {
    TMapDoc Doc;
    TDocBuilder B{Doc};

    TStatesDoc() {
        TTableDef& parcel = B.Table("PARCEL");
        TDocBuilder::Field(parcel, "GEOBJ_ID");
        TDocBuilder::Field(parcel, "HRSZ");
        TDocBuilder::Field(parcel, "STAMP").system = true;
        TDocBuilder::Field(B.Table("LINE"), "NAME");
        TDocBuilder::Field(B.Table("ROAD"), "NAME");
        B.Layer(20, "PARCEL");
        B.Layer(5, "LINE");
        B.Layer(6, "ROAD");
        B.Layer(1);
    }

    TPolyEnt* Parcel(double x0, const std::string& gid, const std::string& hrsz = "12") {
        TPolyEnt* p = B.Square(x0, 0, 10, 20);
        if (!gid.empty()) p->SetAttrValue("GEOBJ_ID", gid);
        p->SetAttrValue("HRSZ", hrsz);
        return p;
    }

    TPolyEnt* Line(double y, int32_t layer = 5) { return B.Poly(okPolyline, {{{0, y}, {10, y}}}, layer); }

    TMapPoint* FirstVertex(const TPolyEnt* p) { return Doc.FindPointById(p->Rings[0][0]); }
};

// The fixture inherits the document, so each test starts with a fresh one and can call its helpers
// unqualified. The table-driven test builds its own TStatesDoc per case instead, because one
// case's edits would carry over into the next.
class ChangeStates : public ::testing::Test, public TStatesDoc {};

} // namespace

TEST_F(ChangeStates, WithoutBaselineOnlyEmptyGeobjIdsAreNew) {
    TPolyEnt* fresh = Parcel(0, "");
    TPolyEnt* known = Parcel(20, "G1");
    TPolyEnt* line = Line(50);
    TMapPoint* bare = B.Point(1, 1, 1);
    // With nothing to compare against, an empty GEOBJ_ID is the only sign of a new object. The
    // line's table has no such field, so it stays unchanged. The bare point gets no entry in
    // States and StateOf falls back to unchanged, which is why the count for "*" is 2: the known
    // parcel and the line.
    TChangeStates cs(&Doc);
    EXPECT_FALSE(cs.HasBaseline());
    EXPECT_EQ(cs.LookupState(fresh), osNew);
    EXPECT_EQ(cs.LookupState(known), osUnchanged);
    EXPECT_EQ(cs.LookupState(line), osUnchanged);
    EXPECT_EQ(cs.StateOf(bare), osUnchanged);
    EXPECT_EQ(cs.States.count(bare->Id), 0u); // bare points are not classified
    EXPECT_EQ(cs.BaselineOf(known), nullptr);
    EXPECT_TRUE(cs.Deleted.empty());
    EXPECT_TRUE(cs.DeletedPoints().empty());
    EXPECT_EQ(cs.CountState("parcel", osNew), 1);
    EXPECT_EQ(cs.CountState("*", osUnchanged), 2);
}

TEST_F(ChangeStates, GeobjIdTableRules) {
    // An unknown GEOBJ_ID does not make a parcel new: it is unchanged without a counterpart, while
    // the baseline's G1 is listed as deleted. Clearing the value does make it new. Blanks around
    // values and edits to system fields are ignored, and the description names geometry first,
    // then each changed field with its old and new value.
    struct {
        const char* name;
        std::function<void(TStatesDoc&, TPolyEnt*)> edit;
        TObjState state;
        bool counterpart;
        bool deleted; // the baseline parcel is listed deleted
        const char* difference;
    } cases[] = {
        {"untouched", [](TStatesDoc&, TPolyEnt*) {}, osUnchanged, true, false, ""},
        {"unknown GEOBJ_ID", [](TStatesDoc&, TPolyEnt* p) { p->SetAttrValue("GEOBJ_ID", "G9"); }, osUnchanged,
         false, true, ""},
        {"GEOBJ_ID cleared", [](TStatesDoc&, TPolyEnt* p) { p->SetAttrValue("GEOBJ_ID", ""); }, osNew, false,
         true, ""},
        {"blanks around GEOBJ_ID", [](TStatesDoc&, TPolyEnt* p) { p->SetAttrValue("GEOBJ_ID", " G1 "); },
         osUnchanged, true, false, ""},
        {"HRSZ changed", [](TStatesDoc&, TPolyEnt* p) { p->SetAttrValue("HRSZ", "12/1"); }, osModified, true,
         false, "HRSZ: 12 \xE2\x86\x92 12/1"},
        {"HRSZ emptied", [](TStatesDoc&, TPolyEnt* p) { p->SetAttrValue("HRSZ", ""); }, osModified, true,
         false, "HRSZ: 12 \xE2\x86\x92 (üres)"},
        {"blanks around HRSZ", [](TStatesDoc&, TPolyEnt* p) { p->SetAttrValue("HRSZ", " 12 "); }, osUnchanged,
         true, false, ""},
        {"system field", [](TStatesDoc&, TPolyEnt* p) { p->SetAttrValue("STAMP", "x"); }, osUnchanged, true,
         false, ""},
        {"vertex moved below a millimetre", [](TStatesDoc& t, TPolyEnt* p) { t.FirstVertex(p)->X += 0.0004; },
         osUnchanged, true, false, ""},
        {"vertex moved and HRSZ changed",
         [](TStatesDoc& t, TPolyEnt* p) {
             t.FirstVertex(p)->Y += 0.002;
             p->SetAttrValue("HRSZ", "12/1");
         },
         osModified, true, false, "geometria; HRSZ: 12 \xE2\x86\x92 12/1"},
    };
    for (const auto& c : cases) {
        TStatesDoc t;
        TPolyEnt* p = t.Parcel(0, "G1");
        t.Doc.RecordBaseline();
        c.edit(t, p);
        TChangeStates cs(&t.Doc);
        ASSERT_TRUE(cs.HasBaseline());
        EXPECT_EQ(cs.LookupState(p), c.state) << c.name;
        EXPECT_EQ(cs.Deleted.size(), c.deleted ? 1u : 0u) << c.name;
        EXPECT_EQ(cs.CountState("PARCEL", osDeleted), c.deleted ? 1 : 0) << c.name;
        const TMapObject* base = cs.BaselineOf(p);
        EXPECT_EQ(base != nullptr, c.counterpart) << c.name;
        if (base) {
            // The base object belongs to the baseline document and the edited one to the live
            // document, so each must be passed with its own document.
            EXPECT_EQ(ObjectsDiffer(*cs.Baseline, base, t.Doc, p), c.state == osModified) << c.name;
            EXPECT_EQ(DescribeObjectDifference(*cs.Baseline, base, t.Doc, p), c.difference) << c.name;
        }
    }
}

TEST_F(ChangeStates, LaterBaselineDuplicateWinsAndEmptyIdsAreNeverDeleted) {
    Parcel(0, "G1", "1");
    TPolyEnt* later = Parcel(20, "G1", "2");
    TPolyEnt* anonymous = Parcel(40, "");
    Doc.RecordBaseline();
    Doc.RemoveObject(later);
    Doc.RemoveObject(anonymous);
    TPolyEnt* current = Parcel(60, "G1", "2");
    // The first G1 parcel, with HRSZ 1, is still in the document, yet the match is the later
    // baseline parcel with HRSZ 2. Nothing is listed as deleted, because G1 still occurs and the
    // removed parcel without an identifier has nothing to be looked up by.
    TChangeStates cs(&Doc);
    const TMapObject* base = cs.BaselineOf(current);
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(cs.Baseline->GetFieldValue(base, "HRSZ"), "2");
    EXPECT_TRUE(cs.Deleted.empty());
}

TEST_F(ChangeStates, OtherTablesMatchById) {
    TPolyEnt* kept = Line(0);
    TPolyEnt* moved = Line(10);
    TPolyEnt* retabled = Line(20);
    TPolyEnt* gone = Line(30);
    const int32_t goneId = gone->Id;
    Doc.RecordBaseline();
    Doc.FindPointById(moved->Rings[0][1])->X = 11;
    retabled->Table = "ROAD";
    Doc.RemoveObject(gone);
    TPolyEnt* added = Line(40);

    TChangeStates cs(&Doc);
    EXPECT_EQ(cs.LookupState(kept), osUnchanged);
    EXPECT_EQ(cs.LookupState(moved), osModified);
    // An equal id is not enough when the table differs, so the line moved to ROAD counts as new
    // there and as deleted from LINE. That makes two deletions under LINE, together with the one
    // really removed. The table name is matched without regard to case or surrounding blanks.
    EXPECT_EQ(cs.LookupState(retabled), osNew);
    EXPECT_EQ(cs.LookupState(added), osNew);
    ASSERT_EQ(cs.Deleted.size(), 2u); // in baseline order
    EXPECT_EQ(cs.Deleted[0]->Id, retabled->Id);
    EXPECT_EQ(cs.Deleted[1]->Id, goneId);
    EXPECT_EQ(cs.CountState(" line ", osDeleted), 2);
    EXPECT_EQ(cs.CountState("LINE", osNew), 1);
    EXPECT_EQ(cs.CountState("ROAD", osNew), 1);
    EXPECT_EQ(cs.CountState("*", osModified), 1);
}

TEST_F(ChangeStates, BarePointsAgainstTheBaselinePointWithTheirId) {
    TMapPoint* same = B.Point(0.1231, 5, 1);
    TMapPoint* roundsAway = B.Point(0.1234, 5, 1);
    TMapPoint* renumbered = B.Point(2, 5, 1);
    TMapPoint* gone = B.Point(3, 5, 1);
    const int32_t lineId = Line(50)->Id;
    const int32_t goneId = gone->Id;
    Doc.RecordBaseline();
    // Rounded positions are compared, not the distance moved. From 0.1231 to 0.1234 is 0.3 mm but
    // both round to 123, while the shorter step from 0.1234 to 0.1236 goes from 123 to 124 and
    // counts as a change.
    same->X = 0.1234;       // the same millimetre
    roundsAway->X = 0.1236; // the next millimetre
    renumbered->No = "17";
    Doc.RemoveObject(gone);
    TMapPoint* added = B.Point(4, 5, 1);
    // A line lost under a bare point's id is another object.
    Doc.RemoveObject(Doc.FindById(lineId));
    auto impostor = std::make_unique<TMapPoint>();
    impostor->Id = lineId;
    TMapObject* usurper = Doc.AddObject(std::move(impostor));

    TChangeStates cs(&Doc);
    EXPECT_EQ(cs.StateOf(same), osUnchanged);
    EXPECT_EQ(cs.StateOf(roundsAway), osModified);
    EXPECT_EQ(cs.StateOf(renumbered), osModified);
    EXPECT_EQ(cs.StateOf(added), osNew);
    EXPECT_EQ(cs.StateOf(usurper), osNew);
    EXPECT_EQ(cs.LookupState(same), osUnchanged);
    const TMapPointArray deleted = cs.DeletedPoints();
    ASSERT_EQ(deleted.size(), 1u);
    EXPECT_EQ(deleted[0]->Id, goneId);
}

TEST_F(ChangeStates, UnchangedTablelessLineIsNotNew) {
    TPolyEnt* bare = B.Poly(okPolyline, {{{0, 0}, {5, 5}}}, 1);
    Doc.RecordBaseline();
    TChangeStates cs(&Doc);
    EXPECT_EQ(cs.StateOf(bare), osUnchanged);
    Doc.FindPointById(bare->Rings[0][1])->X = 6;
    // A second TChangeStates is built so that the vertex moved just above is taken into account.
    TChangeStates moved(&Doc);
    EXPECT_EQ(moved.StateOf(bare), osModified);
}

TEST(ChangeStateWords, ParseAndWords) {
    // Letter case is ignored for plain Latin letters only: the capital V of Változatlan is
    // accepted, the accented capitals of TÖRÖLT are not. A failed parse still writes the output,
    // setting it to osUnchanged, which the starting value osNew makes visible.
    struct {
        const char* text;
        bool ok;
        TObjState state;
    } cases[] = {{" Deleted ", true, osDeleted},   {"NEW", true, osNew},
                 {"módosított", true, osModified}, {"Változatlan", true, osUnchanged},
                 {"TÖRÖLT", false, osUnchanged},   {"törölt", true, osDeleted},
                 {"gone", false, osUnchanged},     {"", false, osUnchanged}};
    for (const auto& c : cases) {
        TObjState st = osNew;
        EXPECT_EQ(TryParseObjState(c.text, st), c.ok) << c.text;
        EXPECT_EQ(st, c.state) << c.text;
    }
    for (int32_t i = 0; i < 4; ++i) {
        TObjState st;
        ASSERT_TRUE(TryParseObjState(ObjStateWord(i), st));
        EXPECT_EQ(st, i);
        ASSERT_TRUE(TryParseObjState(ObjStateWordHu(i), st));
        EXPECT_EQ(st, i);
    }
    EXPECT_EQ(ObjStateWord(3), "deleted");
    EXPECT_EQ(ObjStateWordHu(0), "új");
    EXPECT_EQ(ObjStateWord(4), "");
}

TEST(GeometrySignature, PointsAndAngles) {
    TMapDoc doc;
    TDocBuilder b{doc};
    // The leading number tells the kind of object, and coordinates follow in whole millimetres.
    // Since 0.0625 and 0.1875 are exact in binary, 62.5 and 187.5 are true halves and go to the
    // even neighbours 62 and 188.
    EXPECT_EQ(GeometrySignature(doc, b.Point(0.1234, 0.5)), "0|123,500;");
    EXPECT_EQ(GeometrySignature(doc, b.Point(0.0625, -0.1875)), "0|62,-188;"); // halves to even
    auto text = std::make_unique<TTextEnt>();
    text->X = 1;
    text->Angle = 10;
    TTextEnt* t = static_cast<TTextEnt*>(doc.AddObject(std::move(text)));
    const std::string before = GeometrySignature(doc, t);
    EXPECT_EQ(before, "3|1000,0;1000");
    // The signature holds the angle in hundredths of a degree after reducing it to one turn, so
    // 370 and 10 both give 1000.
    t->Angle = 370;
    EXPECT_EQ(GeometrySignature(doc, t), before);
    TPolyEnt* sq = b.Square(0, 0, 1);
    EXPECT_EQ(GeometrySignature(doc, sq), "2|0,0;1000,0;1000,1000;0,1000;|");
    EXPECT_EQ(ObjectVertexCoords(doc, sq).size(), 4u);
}

TEST(ChangeType, SetGetAndGroup) {
    TMapDoc doc;
    auto ct = std::make_unique<TChangeTypeDef>();
    ct->id = "MEGOSZT";
    ct->name = "Megosztás";
    ct->group = "telek";
    doc.Template->ChangeTypes.push_back(std::move(ct));

    // Surrounding blanks are removed before storing, but the case is kept as typed. The return
    // value tells whether anything changed: the same type with trailing blanks returns false and
    // adds no undo step. An empty type removes the Meta entry altogether.
    EXPECT_TRUE(SetChangeType(doc, " megoszt "));
    EXPECT_EQ(GetChangeType(doc), "megoszt");
    EXPECT_EQ(ChangeTypeGroup(doc), "telek"); // the lookup ignores case
    EXPECT_EQ(doc.UndoStack.size(), 1u);
    EXPECT_EQ(doc.UndoCaption(), "Változástípus");
    EXPECT_FALSE(SetChangeType(doc, "megoszt  "));
    EXPECT_EQ(doc.UndoStack.size(), 1u);
    EXPECT_TRUE(SetChangeType(doc, ""));
    EXPECT_EQ(doc.Meta.IndexOfName("changeType"), -1);
    EXPECT_EQ(ChangeTypeGroup(doc), "");
}

TEST(ChangeType, SortedByFoldedName) {
    TTemplate t;
    // Without folding, Épület would sort by the bytes of its accented capital and land after zeta.
    // Folded to epulet it falls between elso and ewe. The two alma entries, at 3 and 5, show that
    // the sort is stable.
    for (const char* name : {"zeta", "Épület", "elso", "alma", "Eke", "alma", "ewe"}) {
        auto ct = std::make_unique<TChangeTypeDef>();
        ct->name = name;
        t.ChangeTypes.push_back(std::move(ct));
    }
    // Folded: zeta, epulet, elso, alma, eke, alma, ewe; equal names keep their template order.
    EXPECT_EQ(SortedChangeTypeIndexes(t), (std::vector<int32_t>{3, 5, 4, 2, 1, 6, 0}));
    // Accented Hungarian letters become plain lower-case ones, and plain capitals are lowered too.
    // Ä is not a Hungarian letter, so it passes through with its case and accent intact.
    EXPECT_EQ(FoldHungarianAccents("ŐrSÉg ÄX"), "orseg Äx");
    EXPECT_EQ(FoldHungarianAccents("Győr-Moson-Sopron"), "gyor-moson-sopron");
}
