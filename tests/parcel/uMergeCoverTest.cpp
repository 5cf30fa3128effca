/*
 * Checks how a merge plan for two neighbouring parcels treats the polygons that cover them: which
 * ones join, which stay as they are, what letters they get and what fills uncovered land.
 * TCoverDoc builds a small map in memory, the tests draw rectangles on it, and Merge plans the
 * union of the two parcels over the wanted layers. The groups, warnings and removed segments of
 * the plan are then compared with values that follow from the drawn coordinates. The last test
 * calls geometric helpers directly on hand-made rings.
 */
#include "parcel/uMergeCover.h"

#include "parcel/MergeDoc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int32_t Sub = 21;
constexpr int32_t Cls = 23;

// Two parcels side by side with a common edge at x = 10: P1 has 10 × 10 = 100 m² and P2 has 15 ×
// 10 = 150 m², so P2 is the larger one and the union is 250 m². The initialisers call Parcel of
// the base, which is complete before the members are set up.
struct TCoverDoc : TMergeDoc {
    TPolyEnt* P1 = Parcel(0, 0, 10, 10, "1", {{"MUVEL_AG", "X"}});
    TPolyEnt* P2 = Parcel(10, 0, 25, 10, "2", {{"MUVEL_AG", "X"}});

    TPolyEnt* SubRect(double x0, double y0, double x1, double y1, const char* use, const char* letter = "") {
        return Rect(x0, y0, x1, y1, Sub, {{"MUVEL_AG", use}, {"ALATORES", letter}});
    }
    // An empty merge list means that merging is on for all the given layers, so reverse can be
    // passed with {} before it. To switch merging off, a test has to pass one flag per layer, as
    // in {false}.
    TMergePlan Merge(const std::vector<int32_t>& layers = {Sub}, std::vector<bool> merge = {},
                     bool reverse = false) {
        if (merge.empty()) merge.assign(layers.size(), true);
        return Plan({P1, P2}, layers, merge, reverse);
    }
};

int Count(const TMergePlan& plan, int32_t layer, bool kept) {
    int n = 0;
    // The whole condition is a bool, which adds 1 for a matching group and 0 otherwise.
    for (const TMergeGroup& g : plan.Groups) n += g.Layer == layer && g.Kept == kept;
    return n;
}

// The letters of the groups of the layer, each followed by the easting of its west edge.
std::vector<std::string> Letters(const TMergePlan& plan, int32_t layer) {
    std::vector<std::string> out;
    for (const TMergeGroup& g : plan.Groups)
        if (g.Layer == layer) {
            // Starts above the eastings used here, so the first vertex replaces it. The result is
            // cut to a whole number, which is exact for the integer coordinates of these tests.
            double west = 1e9;
            for (TPt p : g.Piece.Outer) west = std::min(west, p.X);
            out.push_back(g.Piece.Letter + "@" + std::to_string(int(west)));
        }
    // Sorting puts the entries in letter order, so the expected lists don't depend on the order of
    // the groups in the plan.
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

TEST(MergeCover, AdjacentSameDataSubparcelsFormOneGroup) {
    TCoverDoc d;
    TPolyEnt* s1 = d.SubRect(0, 0, 10, 10, "X", "a");
    TPolyEnt* s2 = d.SubRect(10, 0, 25, 10, "X", "a");
    const TMergePlan plan = d.Merge();
    ASSERT_TRUE(plan.Ok) << plan.Error;
    ASSERT_EQ(plan.Groups.size(), 1u);
    const TMergeGroup& g = plan.Groups[0];
    EXPECT_FALSE(g.Kept);
    EXPECT_EQ(g.MemberIds, (TIdArray{s1->Id, s2->Id}));
    // s2 has 150 m² against 100 m² for s1, although s1 was drawn first and has the lower place in
    // MemberIds.
    EXPECT_EQ(g.Piece.SourceId, s2->Id) << "the larger member gives the data";
    EXPECT_NEAR(g.Piece.Area, 250, 1e-6);
    EXPECT_TRUE(g.Piece.HasLetter);
    EXPECT_EQ(g.Piece.Letter, "") << "a single subparcel has no letter";
    EXPECT_EQ(plan.RemovedCoverSegs.size(), 2u) << "the common edge from each side";
    EXPECT_EQ(plan.Warnings, "");
    EXPECT_EQ(plan.ReplacementCount, 0);
}

// Three ways in which two subparcels fail to join. Each case draws its own map through a lambda
// without captures, which is why a plain function pointer can hold it.
TEST(MergeCover, SubparcelsThatStayApart) {
    struct TCase {
        const char* Name;
        void (*Build)(TCoverDoc& d);
        int Kept;
        const char* Warning;
    };
    const TCase cases[] = {
        {"different land use",
         [](TCoverDoc& d) {
             d.SubRect(0, 0, 10, 10, "X");
             d.SubRect(10, 0, 25, 10, "Y");
         },
         2, ""},
        {"withdrawn land named differently",
         [](TCoverDoc& d) {
             // Both polygons have the same land use, 4557, so their fields alone would let them
             // join. The inscriptions at x = 5 and x = 15, one inside each, are what tells them
             // apart.
             d.SubRect(0, 0, 10, 10, "4557");
             d.SubRect(10, 0, 25, 10, "4557");
             d.Text(5, 5, "gát", "TX15");
             d.Text(15, 5, "út", "TX14");
         },
         2,
         "Alrészletek: az eltérő megnevezésű (a bennük lévő felirat szerint, pl. „gát”) kivett területek nem "
         "egyesülnek, a határuk megmarad."},
        {"same data, not touching",
         [](TCoverDoc& d) {
             // The two X polygons carry equal data but have Y and Z between them, from x = 5 to x
             // = 15, so they share no edge.
             d.SubRect(0, 0, 5, 10, "X");
             d.SubRect(5, 0, 10, 10, "Y");
             d.SubRect(10, 0, 15, 10, "Z");
             d.SubRect(15, 0, 25, 10, "X");
         },
         4, ""},
    };
    for (const TCase& c : cases) {
        TCoverDoc d;
        c.Build(d);
        const TMergePlan plan = d.Merge();
        ASSERT_TRUE(plan.Ok) << c.Name << ": " << plan.Error;
        // The kept count and the zero below it together show that no further group was formed;
        // kept polygons also leave no boundary segment to remove.
        EXPECT_EQ(Count(plan, Sub, true), c.Kept) << c.Name;
        EXPECT_EQ(Count(plan, Sub, false), 0) << c.Name;
        EXPECT_TRUE(plan.RemovedCoverSegs.empty()) << c.Name;
        EXPECT_EQ(plan.Warnings, c.Warning) << c.Name;
    }
}

TEST(MergeCover, LettersFollowSourceRankOldLetterThenPosition) {
    TCoverDoc d;
    d.SubRect(0, 0, 5, 10, "X", "b");
    d.SubRect(5, 0, 10, 10, "Y", "a");
    d.SubRect(10, 0, 15, 10, "Z");
    d.SubRect(15, 0, 25, 10, "X", "a");
    // The subparcels of parcel 1 come first: its old a (x = 5) and b (x = 0) become a and b.
    // Parcel 2 follows with its old a (x = 15) as c, and the one without a letter (x = 10) goes
    // last as d.
    EXPECT_EQ(Letters(d.Merge(), Sub), (std::vector<std::string>{"a@5", "b@0", "c@15", "d@10"}));
    // With reverse set, parcel 2 ranks first: x = 15 and x = 10 get a and b, then the old a and b
    // of parcel 1 get c and d.
    EXPECT_EQ(Letters(d.Merge({Sub}, {}, true), Sub),
              (std::vector<std::string>{"a@15", "b@10", "c@5", "d@0"}));
    // Without old letters and within one source: north before south.
    TCoverDoc e;
    e.SubRect(0, 0, 10, 5, "X");
    e.SubRect(0, 5, 10, 10, "Y");
    e.SubRect(10, 0, 25, 10, "Z");
    const TMergePlan plan = e.Merge();
    ASSERT_EQ(plan.Groups.size(), 3u);
    // The groups are not sorted by letter: the first one is the southern polygon and gets b,
    // because the northern one, second in the plan, comes before it.
    EXPECT_EQ(plan.Groups[0].Piece.Letter, "b");
    EXPECT_EQ(plan.Groups[1].Piece.Letter, "a");
    EXPECT_EQ(plan.Groups[2].Piece.Letter, "c");
}

TEST(MergeCover, UncoveredLandGetsAReplacementPiece) {
    struct TCase {
        double Top;            // northing where parcel 1's subparcel ends
        const char* ParcelUse; // the parcel's land use, from which the replacement takes its own
        int Replacements;
        bool MissingWarning;
    };
    // The gap is 10 m wide. A top of 9.5 leaves 10 × 0.5 = 5 m², which is filled; 9.94 leaves a
    // sliver of 0.6 m² only 6 cm high, which is not. An empty land use on the parcel still gives a
    // piece, but with a warning.
    const TCase cases[] = {{9.5, "X", 1, false}, {9.5, "", 1, true}, {9.94, "X", 0, false}};
    for (const TCase& c : cases) {
        TCoverDoc d;
        d.P1->SetAttrValue("MUVEL_AG", c.ParcelUse);
        d.P1->SetAttrValue("JOGI_TERULET", "100");
        d.SubRect(0, 0, 10, c.Top, "Y");
        d.SubRect(10, 0, 25, 10, "Y");
        std::vector<int32_t> layers;
        // The layer has to be found as a covering one even though its polygons leave a gap.
        CollectCoveringLayers(layers, d.Doc, {d.P1, d.P2}, 2);
        EXPECT_EQ(layers, (std::vector<int32_t>{Sub})) << c.Top;
        const TMergePlan plan = d.Merge();
        ASSERT_TRUE(plan.Ok) << plan.Error;
        EXPECT_EQ(plan.ReplacementCount, c.Replacements) << c.Top;
        EXPECT_EQ(plan.Warnings.find("pótolni kell") != std::string::npos, c.MissingWarning) << plan.Warnings;
        if (c.Replacements == 0) continue;
        // The replacement (land use X) and the two Y subparcels: the Y ones merge, it stays apart.
        ASSERT_EQ(plan.Groups.size(), 2u);
        // The place of the replacement in the plan is not fixed. If neither group has one, the
        // second is taken and the next check fails.
        const TMergeGroup* repl = plan.Groups[0].HasReplacement ? &plan.Groups[0] : &plan.Groups[1];
        EXPECT_TRUE(repl->HasReplacement);
        EXPECT_FALSE(repl->Kept);
        // A replacement is drawn from no existing object, so its source identifier is 0 and the
        // parcel it belongs to is given separately.
        EXPECT_EQ(repl->Piece.SourceId, 0);
        EXPECT_NEAR(repl->Piece.Area, 5, 1e-6);
        EXPECT_EQ(repl->ReplParcelId, d.P1->Id);
        EXPECT_EQ(repl->ReplContainerId, 0);
        EXPECT_NEAR(repl->ReplLegalShare, 5, 1e-9) << "100 m² of legal area × 5 / 100";
    }
}

TEST(MergeCover, MergingSwitchedOffKeepsTheLayersPolygons) {
    TCoverDoc d;
    // The two X polygons touch and would join if merging were on. With it off neither gets a
    // group, yet the 0.5 m strip above the first one is still filled.
    d.SubRect(0, 0, 10, 9.5, "X");
    d.SubRect(10, 0, 25, 10, "X");
    const TMergePlan plan = d.Merge({Sub}, {false});
    ASSERT_TRUE(plan.Ok) << plan.Error;
    ASSERT_EQ(plan.Groups.size(), 1u) << "only the replacement piece";
    EXPECT_TRUE(plan.Groups[0].HasReplacement);
    EXPECT_TRUE(plan.Groups[0].MemberIds.empty());
    EXPECT_TRUE(plan.RemovedCoverSegs.empty());
}

TEST(MergeCover, QualityClassesMergeOnlyWithinOneSubparcelGroup) {
    struct TCase {
        const char* SubUse2;   // land use of parcel 2's subparcel
        const char* ClassUse2; // land use of the quality class in it
        int SubGroups, ClassGroups;
        bool ContentWarning;
    };
    // In the second case the two classes have equal data and a common edge, and only the split
    // between the subparcels parts them. In the third it works the other way round: the differing
    // class W keeps two equal subparcels from joining, and this is the case that warns.
    const TCase cases[] = {
        {"X", "X", 1, 1, false}, // one subparcel group: its classes merge
        {"Y", "X", 2, 2, false}, // two subparcels: the classes stay apart
        {"X", "W", 2, 2, true},  // same subparcel data, other content
    };
    for (const TCase& c : cases) {
        TCoverDoc d;
        d.SubRect(0, 0, 10, 10, "X");
        d.SubRect(10, 0, 25, 10, c.SubUse2);
        d.Rect(0, 0, 10, 10, Cls, {{"MUVEL_AG", "X"}, {"MIN_OSZT", "1"}});
        d.Rect(10, 0, 25, 10, Cls, {{"MUVEL_AG", c.ClassUse2}, {"MIN_OSZT", "1"}});
        const TMergePlan plan = d.Merge({Sub, Cls});
        ASSERT_TRUE(plan.Ok) << plan.Error;
        // Kept and newly formed groups are added up, since only the number of separate units
        // matters here.
        EXPECT_EQ(Count(plan, Sub, true) + Count(plan, Sub, false), c.SubGroups) << c.SubUse2 << c.ClassUse2;
        EXPECT_EQ(Count(plan, Cls, true) + Count(plan, Cls, false), c.ClassGroups)
            << c.SubUse2 << c.ClassUse2;
        EXPECT_EQ(plan.Warnings.find("eltérő tartalmúak") != std::string::npos, c.ContentWarning)
            << plan.Warnings;
    }
}

TEST(MergeCover, PieceHelpers) {
    TDivPiece piece;
    piece.Outer = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
    // The hole lies around the centre (5, 5), so the middle of the outline is no valid inner
    // point. The helper has to find one in the band between the rings, and clear of their edges.
    piece.Holes = {{{3, 3}, {7, 3}, {7, 7}, {3, 7}}};
    TPt p;
    ASSERT_TRUE(PieceInnerPoint(piece, p));
    EXPECT_TRUE(PointInDivPiece(p, piece));
    EXPECT_GT(DistanceToDivPiece(p, piece), 1e-4);

    TPtArray ring{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    // Of the four points, (5, 0.0005) is half a millimetre off an edge and goes in with its own
    // coordinates. (10.0005, 0) is next to the corner (10, 0) and adds nothing, and (5, 5) is near
    // no edge. (0, 4) lies on the closing edge, so it goes after the last vertex.
    InsertVerticesOnEdges(ring, {{5, 0.0005}, {10.0005, 0}, {5, 5}, {0, 4}});
    EXPECT_EQ(ring, (TPtArray{{0, 0}, {5, 0.0005}, {10, 0}, {10, 10}, {0, 10}, {0, 4}}));
}
