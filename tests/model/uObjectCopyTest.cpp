/*
 * Checks copying objects between two map documents, finding an object's counterpart, joining and
 * converting lines, and choosing a document's folder. The tests build small documents in memory,
 * run one document operation and then look at the returned entity and at the size or contents of
 * the object list. Lines and polygons refer to their vertices by point id, so a copy has to map
 * source ids to points of the target, reusing a point that lies close enough. Points and shapes
 * share a single object list, which is why the expected sizes count both.
 */
#include "model/uObjectCopy.h"
#include "model/uMapDoc.h"

#include "model/uPointLookup.h"
#include "model/uTemplate.h"
#include "support/DocBuilder.h"
#include "support/TestTempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Adds an entity with a single ring and hands its ownership to the document; the returned pointer
// is merely borrowed and must not be used once the object is removed. The ids aren't checked here,
// so tests can pass 999 to get a line with a missing vertex.
TPolyEnt* Line(TMapDoc& doc, const TIdArray& ids, TObjKind kind = okPolyline) {
    auto e = std::make_unique<TPolyEnt>(kind);
    e->Rings = {ids};
    return static_cast<TPolyEnt*>(doc.AddObject(std::move(e)));
}

// Keeps the order and any repeats, so Ids({A, B, C, A}) gives a ring closed by its first id.
TIdArray Ids(std::initializer_list<const TMapObject*> objs) {
    TIdArray ids;
    for (const TMapObject* o : objs) ids.push_back(o->Id);
    return ids;
}

// A symbol drawn to the left of its origin, and its twin turned by 180 degrees.
std::unique_ptr<TSymbol> ArrowSymbol(const char* id, double dir) {
    auto s = std::make_unique<TSymbol>();
    s->id = id;
    s->code = id;
    TSymElem e;
    e.kind = seLine;
    e.x1 = 0;
    // With dir = -1 the line runs from (0,0) to (-2,-0.5), with dir = 1 to (2,0.5): equal lengths
    // in opposite directions, which is what lets a half turn be recognised.
    e.x2 = 2 * dir;
    e.y1 = 0;
    e.y2 = 0.5 * dir;
    s->Elems.push_back(e);
    return s;
}

} // namespace

TEST(ObjectCopy, PolygonReusesCoincidentPointsAndNumbersTheRest) {
    TMapDoc src, dst;
    TDocBuilder sb{src}, db{dst};
    TPolyEnt* sq = sb.Square(0, 0, 10, 3);
    sq->SetAttrValue("GEOBJ_ID", "G1");
    sq->SetAttrValue("HRSZ", "12");
    // New points on this layer continue from the highest number present: near carries "7", so the
    // first copied corner becomes "8".
    db.Layer(0).pointNo = "max+1";
    TMapPoint* near = db.Point(100.00005, 200, 0); // within 0.0001 of the first corner + offset
    near->No = "7";
    // The order of the passes matters: the one without a lookup creates the points that the one
    // with a lookup must then find.
    for (const bool withLookup : {false, true}) {
        // Made afresh in each pass, so in the second it starts when dst already holds four points:
        // near and the three copied corners.
        TPointLookup lookup(dst);
        auto* c = dynamic_cast<TPolyEnt*>(
            dst.CopyObjectFrom(src, sq, {100, 200}, false, withLookup ? &lookup : nullptr));
        ASSERT_NE(c, nullptr);
        ASSERT_EQ(c->Rings[0].size(), 4u);
        if (!withLookup) {
            EXPECT_EQ(c->Rings[0][0], near->Id);
            EXPECT_EQ(dst.Objects.size(), 5u); // one point reused, three copied, the polygon
            EXPECT_EQ(dst.FindPointById(c->Rings[0][1])->No, "8");
        } else {
            // The second copy lands on the first copy's points: nothing new but the polygon.
            EXPECT_EQ(dst.Objects.size(), 6u);
            EXPECT_EQ(lookup.Count(), 4);
        }
        // With the fourth argument false the copy loses its GEOBJ_ID, while ordinary attributes
        // such as HRSZ come along.
        EXPECT_EQ(c->GetAttrValue("GEOBJ_ID"), "");
        EXPECT_EQ(c->GetAttrValue("HRSZ"), "12");
        EXPECT_DOUBLE_EQ(dst.FindPointById(c->Rings[0][2])->X, 110);
    }
    // The same copy with the fourth argument true keeps the identifier.
    auto* kept = dst.CopyObjectFrom(src, sq, {}, true, nullptr);
    EXPECT_EQ(kept->GetAttrValue("GEOBJ_ID"), "G1");
}

// Copies two lines in separate calls without a lookup. Their common vertex b must still end up as
// one point in dst, because the second call finds the point the first one left at (5,0).
TEST(ObjectCopy, SharedVerticesStaySharedAndBrokenObjectsAreDropped) {
    TMapDoc src, dst;
    TDocBuilder sb{src};
    TMapPoint* a = sb.Point(0, 0);
    TMapPoint* b = sb.Point(5, 0);
    TMapPoint* c = sb.Point(5, 5);
    TPolyEnt* l1 = Line(src, Ids({a, b}));
    TPolyEnt* l2 = Line(src, Ids({b, c}));
    // No point has the id 999, so the line can't be copied whole and the result is null instead of
    // a shortened line.
    TPolyEnt* broken = Line(src, {a->Id, 999});
    TPolyEnt* c1 = static_cast<TPolyEnt*>(dst.CopyObjectFrom(src, l1, {}, false, nullptr));
    TPolyEnt* c2 = static_cast<TPolyEnt*>(dst.CopyObjectFrom(src, l2, {}, false, nullptr));
    EXPECT_EQ(c1->Rings[0][1], c2->Rings[0][0]);
    EXPECT_EQ(dst.CopyObjectFrom(src, broken, {}, false, nullptr), nullptr);

    // An arc keeps its point ids in Pts, not in Rings, so a missing point has to be noticed there
    // separately.
    auto arc = std::make_unique<TArcEnt>();
    arc->Pts = {a->Id, 999};
    const TMapObject* srcArc = src.AddObject(std::move(arc));
    EXPECT_EQ(dst.CopyObjectFrom(src, srcArc, {}, false, nullptr), nullptr);
}

// The symbol's definition in dst points the opposite way, so its angle gains 180 degrees: 270 +
// 180 = 450, which is stored as 90. Moved by (10,10), the symbol lands on point h and takes over
// its height of 123.5.
TEST(ObjectCopy, SymbolsTurnBetweenMirroredTemplatesAndTakeHeights) {
    TMapDoc src, dst;
    src.Template->Symbols.push_back(ArrowSymbol("n", -1));
    dst.Template->Symbols.push_back(ArrowSymbol("n", 1));
    TMapPoint* h = TDocBuilder{dst}.Point(10, 10);
    h->HasZ = true;
    h->Z = 123.5;
    auto s = std::make_unique<TSymbolEnt>();
    s->Sym = "n";
    s->Angle = 270;
    const TMapObject* srcSym = src.AddObject(std::move(s));
    auto* c = static_cast<TSymbolEnt*>(dst.CopyObjectFrom(src, srcSym, {10, 10}, false, nullptr));
    EXPECT_DOUBLE_EQ(c->Angle, 90);
    EXPECT_TRUE(c->HasZ);
    EXPECT_DOUBLE_EQ(c->Z, 123.5);
    // Within one document nothing turns.
    auto* same = static_cast<TSymbolEnt*>(src.CopyObjectFrom(src, srcSym, {}, false, nullptr));
    // Source and target share one template here, so the angle stays 270, and src has no point from
    // which a height could come.
    EXPECT_DOUBLE_EQ(same->Angle, 270);
    EXPECT_FALSE(same->HasZ);
}

TEST(ObjectCopy, PointDataKeepsToTheTargetsCodeList) {
    TMapDoc src, dst;
    // Both documents get the same table, but the code list "AL" is added to dst alone, since it is
    // the target's list that decides.
    for (TMapDoc* d : {&src, &dst}) {
        TDocBuilder b{*d};
        TTableDef& t = b.Table("PT");
        TDocBuilder::Field(t, "ANYAG").codeList = "AL";
        TDocBuilder::Field(t, "MEGJ");
        TDocBuilder::Field(t, "REF");
        TDocBuilder::AutoRule(t, "REF", "{parent:FR:GEOBJ_ID}");
        b.Layer(1, "PT");
    }
    auto list = std::make_unique<TCodeList>();
    list->id = "AL";
    list->AddCode("1", "beton");
    dst.Template->CodeLists.push_back(std::move(list));

    TMapPoint* from = TDocBuilder{src}.Point(0, 0, 1);
    TMapPoint* to = TDocBuilder{dst}.Point(0, 0, 1);
    from->No = "12";
    from->HasZ = true;
    from->Z = 5;
    from->SetAttrValue("MEGJ", "m");
    from->SetAttrValue("REF", "G9");
    // "7" is missing from the target's list and doesn't arrive; "1" is listed and is copied.
    for (auto [anyag, copied] : {std::pair{"7", ""}, {"1", "1"}}) {
        from->SetAttrValue("ANYAG", anyag);
        // Cleared in both passes, so the check below proves that this very call marked the
        // document.
        dst.SetModified(false);
        EXPECT_TRUE(dst.CopyPointData(to, &src, from));
        EXPECT_TRUE(dst.Modified);
        EXPECT_EQ(to->GetAttrValue("ANYAG"), copied);
    }
    EXPECT_EQ(to->No, "12");
    EXPECT_DOUBLE_EQ(to->Z, 5);
    EXPECT_EQ(to->GetAttrValue("MEGJ"), "m");
    EXPECT_EQ(to->GetAttrValue("REF"), ""); // a GEOBJ_ID reference belongs to its own map
    // Source and target are the same point here, so there is nothing to copy and the call reports
    // false.
    EXPECT_FALSE(dst.CopyPointData(to, &src, to));
}

// Points are paired by position, here 0.00005 apart. Polygons need an equal GEOBJ_ID: the two
// squares have the same corners, yet no match is found until the identifiers are set.
TEST(ObjectCopy, CounterpartsByPositionOrGeobjId) {
    TMapDoc src, dst;
    TMapPoint* p = TDocBuilder{src}.Point(1, 1);
    TMapPoint* q = TDocBuilder{dst}.Point(1.00005, 1);
    EXPECT_EQ(dst.FindCounterpart(src, p), q);
    TPolyEnt* a = TDocBuilder{src}.Square(0, 0, 1);
    // Added before the square b, so a search that compared the identifier without the kind would
    // stop at this line.
    TPolyEnt* line = Line(dst, {q->Id, q->Id});
    TPolyEnt* b = TDocBuilder{dst}.Square(0, 0, 1);
    EXPECT_EQ(dst.FindCounterpart(src, a), nullptr);
    a->SetAttrValue("GEOBJ_ID", "G");
    line->SetAttrValue("GEOBJ_ID", "G"); // another kind
    b->SetAttrValue("GEOBJ_ID", "G");
    EXPECT_EQ(dst.FindCounterpart(src, a), b);
}

TEST(LineJoin, ChainsFollowTheFirstLine) {
    // Points: A(0,0) B(10,0) C(10,10) D(0,10); B2 lies 0.00005 from B, B3 0.0001.
    TMapDoc doc;
    TDocBuilder b{doc};
    const TMapPoint* A = b.Point(0, 0);
    const TMapPoint* B = b.Point(10, 0);
    const TMapPoint* C = b.Point(10, 10);
    const TMapPoint* D = b.Point(0, 10);
    // These two points bracket the tolerance: a gap of 0.00005 still joins, a gap of 0.0001 no
    // longer does.
    const TMapPoint* B2 = b.Point(10, 0.00005);
    const TMapPoint* B3 = b.Point(10, 0.0001);
    struct TCase {
        const char* what;
        std::vector<TIdArray> lines;
        TIdArray chain;
        const char* error;
    };
    // The first line fixes the direction. For B-A followed by B-C, the second line is reversed and
    // put in front, giving C, B, A. Where ends merely coincide, the id already in the chain stays;
    // a ring ending on B2 is closed with B, so its first and last ids are equal.
    const TCase cases[] = {
        {"middle line reversed", {Ids({A, B}), Ids({C, B}), Ids({C, D})}, Ids({A, B, C, D}), ""},
        {"first line reversed", {Ids({B, A}), Ids({B, C})}, Ids({C, B, A}), ""},
        {"ring", {Ids({A, B, C}), Ids({C, D, A})}, Ids({A, B, C, D, A}), ""},
        {"ring closing on a coincident point", {Ids({B, C, D, A}), Ids({A, B2})}, Ids({B, C, D, A, B}), ""},
        {"coincident joint", {Ids({A, B}), Ids({B2, C})}, Ids({A, B, C}), ""},
        {"joint too far apart",
         {Ids({A, B}), Ids({B3, C})},
         {},
         "A vonalak nem alkotnak egyetlen összefüggő láncot."},
        {"branching",
         {Ids({A, B}), Ids({B, C}), Ids({B, D})},
         {},
         "A vonalak elágaznak (egy végpontban kettőnél több találkozik)."},
        {"two chains", {Ids({A, B}), Ids({C, D})}, {}, "A vonalak nem alkotnak egyetlen összefüggő láncot."},
        {"one line", {Ids({A, B})}, {}, "Legalább két vonal / vonallánc kell."},
        {"missing end point", {Ids({A, B}), {B->Id, 999}}, {}, "Hiányzó töréspont."},
    };
    for (const TCase& c : cases) {
        TMapObjArray lines;
        for (const TIdArray& ids : c.lines) lines.push_back(Line(doc, ids));
        // Both outputs start with junk to show that JoinLines resets them: the chain must be empty
        // on failure, the error empty on success.
        TIdArray chain{42};
        std::string error = "x";
        doc.JoinLines(chain, lines, error);
        EXPECT_EQ(chain, c.chain) << c.what;
        EXPECT_EQ(error, c.error) << c.what;
    }
    // A polygon among the lines is refused for its kind, although its ring begins at B, where the
    // first line ends.
    TMapObjArray mixed{Line(doc, Ids({A, B})), Line(doc, Ids({B, C, D}), okPolygon)};
    TIdArray chain;
    std::string error;
    doc.JoinLines(chain, mixed, error);
    EXPECT_EQ(error, "Csak vonal és vonallánc egyesíthető.");
}

// The second argument supplies the attributes of the result, apart from GEOBJ_ID. Three points and
// one polyline remain, so l1 and l2 have left the document and mustn't be used after the call.
TEST(LineJoin, JoinedLinesAreReplacedByOnePolyline) {
    TMapDoc doc;
    TDocBuilder b{doc};
    const TMapPoint* A = b.Point(0, 0);
    const TMapPoint* B = b.Point(10, 0);
    const TMapPoint* C = b.Point(10, 10);
    TPolyEnt* l1 = Line(doc, Ids({A, B}));
    l1->SetAttrValue("NEV", "út");
    l1->SetAttrValue("GEOBJ_ID", "G");
    TPolyEnt* l2 = Line(doc, Ids({B, C}));
    std::string error;
    TPolyEnt* joined = doc.JoinLinesToPolyline({l1, l2}, l1, 0, error);
    ASSERT_NE(joined, nullptr);
    EXPECT_EQ(joined->Rings[0], Ids({A, B, C}));
    EXPECT_EQ(joined->GetAttrValue("NEV"), "út");
    EXPECT_EQ(joined->GetAttrValue("GEOBJ_ID"), "");
    EXPECT_EQ(doc.Objects.size(), 4u);
}

TEST(LineConversion, PolylinesSegmentsAndPolygons) {
    TMapDoc doc;
    TDocBuilder b{doc};
    const TMapPoint* A = b.Point(0, 0);
    const TMapPoint* B = b.Point(0, 10);
    const TMapPoint* C = b.Point(10, 10);
    const TMapPoint* A2 = b.Point(0.00005, 0);

    // Closed by the repeated first id, and by a coincident end point; both counter-clockwise.
    for (const TIdArray& ring : {Ids({A, C, B, A}), Ids({A, C, B, A2})}) {
        TPolyEnt* pl = Line(doc, ring);
        TPolyEnt* pg = doc.PolylineToPolygon(pl, 4);
        ASSERT_NE(pg, nullptr);
        EXPECT_EQ(pg->Kind, okPolygon);
        EXPECT_EQ(pg->Layer, 4);
        EXPECT_EQ(pg->Rings[0], Ids({B, C, A}));
        // The polyline is gone by now; its pointer serves purely as a value to search for.
        EXPECT_EQ(doc.IndexOf(pl), -1);
        EXPECT_EQ(doc.PolygonToPolylines(pg, 5), 1);
        const auto* back = static_cast<const TPolyEnt*>(doc.Objects.back().get());
        EXPECT_EQ(back->Rings[0], Ids({B, C, A, B}));
        EXPECT_EQ(back->Layer, 5);
        // Leaves just the points for the next pass.
        doc.RemoveObject(doc.Objects.back().get());
    }
    // Without its closing vertex this ring has two points, too few for a polygon, so the call
    // returns null and the line stays in the document.
    TPolyEnt* two = Line(doc, Ids({A, B, A}));
    EXPECT_EQ(doc.PolylineToPolygon(two, 4), nullptr);
    EXPECT_NE(doc.IndexOf(two), -1);

    // The repeated B would give a segment of zero length, which is skipped. Two segments take the
    // place of one line, so the list grows by one.
    TPolyEnt* zigzag = Line(doc, {A->Id, B->Id, B->Id, C->Id});
    const size_t before = doc.Objects.size();
    EXPECT_EQ(doc.SplitIntoSegments(zigzag), 2);
    EXPECT_EQ(doc.Objects.size(), before + 1);
    EXPECT_EQ(static_cast<const TPolyEnt*>(doc.Objects.back().get())->Rings[0], Ids({B, C}));
}

TEST(DocumentFolder, FileThenSourceThenDefault) {
    TempDir dir;
    const std::string folder = dir.Path.string();
    TMapDoc doc;
    EXPECT_EQ(DocumentFolder(&doc), DefaultFolder());
    EXPECT_EQ(DefaultFolder().back(), '/');
    doc.SourceFile = folder + "/import.dat";
    EXPECT_EQ(DocumentFolder(&doc), folder + "/");
    // The folder "nincs" doesn't exist yet, so the source file's folder still wins; once it is
    // created, the document's own file takes precedence.
    doc.FileName = folder + "/nincs/terkep.velm";
    EXPECT_EQ(DocumentFolder(&doc), folder + "/");
    std::filesystem::create_directory(folder + "/nincs");
    EXPECT_EQ(DocumentFolder(&doc), folder + "/nincs/");
    EXPECT_EQ(DocumentFolder(nullptr), DefaultFolder());
}
