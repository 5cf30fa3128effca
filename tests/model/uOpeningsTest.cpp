#include "model/uOpenings.h"

#include "model/uMapDoc.h"
#include "model/uTemplate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr double Eps = 1e-9;

void ExpectPt(TPt actual, TPt expected, const std::string& what) {
    EXPECT_NEAR(actual.X, expected.X, Eps) << what;
    EXPECT_NEAR(actual.Y, expected.Y, Eps) << what;
}

void ExpectPts(const TPtArray& actual, const TPtArray& expected, const std::string& what) {
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (size_t i = 0; i < actual.size(); ++i)
        ExpectPt(actual[i], expected[i], what + " #" + std::to_string(i));
}

// An opening 1 m wide in a wall 0.3 m thick: the face side on the easting axis, the wall to the north.
const TPtArray Box = {{0, 0}, {1, 0}, {1, 0.3}, {0, 0.3}};
// The same opening with its corners taken the other way round the wall.
const TPtArray Mirrored = {{0, 0}, {1, 0}, {1, -0.3}, {0, -0.3}};

TEST(Openings, MarkLines) {
    struct {
        const char* name;
        TPtArray corners;
        const char* type;
        TPtArray lines;
    } cases[] = {
        // Across the wall through the middle, 0.2 beyond both faces.
        {"door", Box, "door", {{0.5, -0.2}, {0.5, 0.5}}},
        {"door in any ASCII case", Box, "Door", {{0.5, -0.2}, {0.5, 0.5}}},
        {"door without thickness", {{0, 0}, {1, 0}, {1, 0}, {0, 0}}, "door", {}},
        {"door of five corners", {{0, 0}, {1, 0}, {1, 0.3}, {0.5, 0.4}, {0, 0.3}}, "door", {}},
        {"three corners", {{0, 0}, {1, 0}, {1, 0.3}}, "window", {}},
        // Panes at 35 % and 65 % of the thickness: 0.105 and 0.195 from the face.
        {"window", Box, "window", {{0, 0.105}, {1, 0.105}, {0, 0.195}, {1, 0.195}}},
        {"top", Box, "top", {{0.5, 0}, {0, 0.3}, {0.5, 0}, {1, 0.3}}},
        {"pivot",
         Box,
         "pivot",
         {{0.5, 0}, {1, 0.15}, {1, 0.15}, {0.5, 0.3}, {0.5, 0.3}, {0, 0.15}, {0, 0.15}, {0.5, 0}}},
        {"left", Box, "left", {{1, 0.15}, {0, 0}, {1, 0.15}, {0, 0.3}}},
        {"right", Box, "right", {{0, 0.15}, {1, 0}, {0, 0.15}, {1, 0.3}}},
        {"left, mirrored", Mirrored, "left", {{0, -0.15}, {1, 0}, {0, -0.15}, {1, -0.3}}},
        {"right, mirrored", Mirrored, "right", {{1, -0.15}, {0, 0}, {1, -0.15}, {0, -0.3}}},
        {"left without width", {{0, 0}, {0, 0}, {0, 0.3}, {0, 0.3}}, "left", {}},
        // The window types compare exactly.
        {"Top", Box, "Top", {}},
        {"passage", Box, "passage", {}},
        {"no type", Box, "", {}},
    };
    for (const auto& c : cases) {
        TPtArray lines = {{9, 9}};
        BuildOpeningLines(lines, c.corners, c.type, 0.2);
        ExpectPts(lines, c.lines, c.name);
    }
    TPtArray lines = {{9, 9}};
    OpeningTypeLines(lines, {{0, 0}, {1, 0}}, "pivot");
    EXPECT_TRUE(lines.empty());
}

TEST(Openings, TypeCodesLabelsAndWidths) {
    struct {
        const char* label;
        const char* code;
    } codes[] = {{"ajtó", "door"},
                 {"  Ablak ", "window"},
                 {"átjáró", "passage"},
                 {"Felső tengely mentén nyíló", "top"},
                 {"középen billenő", "pivot"},
                 {"oldalt nyíló (balra)", "left"},
                 {"Oldalt nyíló (JOBBRA)", "right"},
                 {"oldalt nyíló", ""},
                 {"", ""}};
    for (auto c : codes) EXPECT_EQ(OpeningTypeCode(c.label), c.code) << c.label;

    EXPECT_EQ(OpeningKindLabel("door"), "ajtó");
    EXPECT_EQ(OpeningKindLabel("WINDOW"), "ablak");
    EXPECT_EQ(OpeningKindLabel("passage"), "átjáró");
    EXPECT_EQ(OpeningKindLabel("Kapu"), "Kapu");

    EXPECT_DOUBLE_EQ(DefaultOpeningWidth(true, "window"), 0.78);
    EXPECT_DOUBLE_EQ(DefaultOpeningWidth(false, "Window"), 1.2);
    EXPECT_DOUBLE_EQ(DefaultOpeningWidth(false, "door"), 0.9);
    EXPECT_DOUBLE_EQ(DefaultOpeningWidth(false, ""), 0.9);

    TLayerDef layer;
    EXPECT_FALSE(HasOpeningMark(nullptr));
    EXPECT_FALSE(HasOpeningMark(&layer));
    EXPECT_FALSE(IsRoofMark(nullptr));
    layer.openingMark = "Roof";
    EXPECT_TRUE(HasOpeningMark(&layer));
    EXPECT_TRUE(IsRoofMark(&layer));
    layer.openingMark = "wall";
    EXPECT_FALSE(IsRoofMark(&layer));
}

TEST(Openings, UnitDirectionAndLerp) {
    TPt dir{9, 9};
    double len = -1;
    UnitDirection(dir, {1, 1}, {4, 5}, len);
    EXPECT_DOUBLE_EQ(len, 5);
    ExpectPt(dir, {0.6, 0.8}, "dir");
    UnitDirection(dir, {1, 1}, {1, 1}, len);
    EXPECT_EQ(len, 0);
    ExpectPt(dir, {0, 0}, "zero");
    ExpectPt(LerpPt({0, 0}, {2, 4}, 0.25), {0.5, 1}, "lerp");
}

// A floor plan, all lengths exact in binary:
//   layer 1 building outline 10 x 6; layer 2 rooms: A (walls 0.25 thick, clockwise ring), B1 and B2
//   side by side with A behind a 0.5 partition and sharing one edge at y = 3; B1's outer wall is
//   0.5 thick; a garden wall 0.4 thick drawn as one outline polygon at x 20 .. 23; a door polygon on
//   the opening layer 10 inside A's outer wall (no carrier: neither a face nor an opposite face).
class OpeningPlan : public ::testing::Test {
protected:
    void SetUp() override {
        TTemplate& t = *Doc.Template;
        t.openingOutline = "1";
        t.openingRooms = "2";
        AddLayer(1, "");
        AddLayer(2, "");
        AddLayer(10, "door");
        Outline = AddPolygon(1, {{0, 0}, {10, 0}, {10, 6}, {0, 6}});
        RoomA = AddPolygon(2, {{0.25, 0.25}, {0.25, 5.75}, {4.75, 5.75}, {4.75, 0.25}});
        RoomB1 = AddPolygon(2, {{5.25, 0.5}, {9.75, 0.5}, {9.75, 3}, {5.25, 3}});
        RoomB2 = AddPolygon(2, {{5.25, 3}, {9.75, 3}, {9.75, 5.75}, {5.25, 5.75}});
        Garden = AddPolygon(1, {{20, 0}, {23, 0}, {23, 0.4}, {20, 0.4}});
        AddPolygon(10, {{1, 0.1}, {2, 0.1}, {2, 0.2}, {1, 0.2}});
    }

    void AddLayer(int32_t no, const std::string& mark) {
        auto l = std::make_unique<TLayerDef>();
        l->no = no;
        l->openingMark = mark;
        Doc.Template->Layers.push_back(std::move(l));
    }

    TPolyEnt* AddPolygon(int32_t layer, const TPtArray& ring) {
        auto poly = std::make_unique<TPolyEnt>(okPolygon);
        poly->Layer = layer;
        TIdArray ids;
        for (TPt p : ring) {
            auto pt = std::make_unique<TMapPoint>();
            pt->X = p.X;
            pt->Y = p.Y;
            ids.push_back(Doc.AddObject(std::move(pt))->Id);
        }
        poly->Rings.push_back(ids);
        return static_cast<TPolyEnt*>(Doc.AddObject(std::move(poly)));
    }

    TWallFace Face(TPt pick, double maxDist = 0.2) {
        TWallFace face;
        EXPECT_TRUE(FindWallFace(Doc, pick, maxDist, face)) << pick.X << " " << pick.Y;
        return face;
    }

public:
    TMapDoc Doc;
    TPolyEnt* Outline = nullptr;
    TPolyEnt* RoomA = nullptr;
    TPolyEnt* RoomB1 = nullptr;
    TPolyEnt* RoomB2 = nullptr;
    TPolyEnt* Garden = nullptr;
};

TEST_F(OpeningPlan, WallFaces) {
    struct {
        const char* name;
        TPt pick;
        double maxDist;
        TPolyEnt* OpeningPlan::*obj;
        TPt corner, farEnd, dir, normal;
        double length, pickDist;
    } cases[] = {
        // A's ring runs clockwise; the normal still points out of the room, into the wall.
        {"room, pick near the west end",
         {1.5, 0.3},
         0.2,
         &OpeningPlan::RoomA,
         {0.25, 0.25},
         {4.75, 0.25},
         {1, 0},
         {0, -1},
         4.5,
         1.25},
        {"room, pick near the east end",
         {4, 0.3},
         0.2,
         &OpeningPlan::RoomA,
         {4.75, 0.25},
         {0.25, 0.25},
         {-1, 0},
         {0, -1},
         4.5,
         0.75},
        // The middle of an edge takes the edge's own first vertex (A's ring runs down its left side).
        {"room, middle of the edge",
         {0.3, 3},
         0.2,
         &OpeningPlan::RoomA,
         {0.25, 0.25},
         {0.25, 5.75},
         {0, 1},
         {-1, 0},
         5.5,
         2.75},
        // An outline face: the normal points into the building.
        {"outline", {7, -0.1}, 0.2, &OpeningPlan::Outline, {10, 0}, {0, 0}, {-1, 0}, {0, 1}, 10, 3},
        // The edge B1 and B2 share is nearest but is a partition between rooms: B2's outer face wins.
        {"past a partition",
         {9.625, 3.0625},
         0.25,
         &OpeningPlan::RoomB2,
         {9.75, 3},
         {9.75, 5.75},
         {0, 1},
         {1, 0},
         2.75,
         0.0625},
        // Equally near to A's right face and B1's left face: the one met last wins.
        {"tie", {5, 2}, 0.25, &OpeningPlan::RoomB1, {5.25, 3}, {5.25, 0.5}, {0, -1}, {-1, 0}, 2.5, 1},
    };
    for (const auto& c : cases) {
        TWallFace face = Face(c.pick, c.maxDist);
        EXPECT_EQ(face.Obj, this->*c.obj) << c.name;
        ExpectPt(face.Corner, c.corner, std::string(c.name) + " corner");
        ExpectPt(face.FarEnd, c.farEnd, std::string(c.name) + " far end");
        ExpectPt(face.Dir, c.dir, std::string(c.name) + " dir");
        ExpectPt(face.Normal, c.normal, std::string(c.name) + " normal");
        EXPECT_NEAR(face.Length, c.length, Eps) << c.name;
        EXPECT_NEAR(face.PickDist, c.pickDist, Eps) << c.name;
    }

    TWallFace face;
    EXPECT_FALSE(FindWallFace(Doc, {7, 3.02}, 0.5, face)) << "only the shared edge is near";
    EXPECT_EQ(face.Obj, nullptr);
    EXPECT_FALSE(FindWallFace(Doc, {1.5, 0.15}, 0.05, face)) << "the door polygon is no carrier";
    EXPECT_FALSE(FindWallFace(Doc, {15, 3}, 1, face)) << "nothing in reach";
}

TEST_F(OpeningPlan, CarrierLayersFollowTheTemplateLists) {
    EXPECT_TRUE(IsOpeningCarrierLayer(Doc, 1));
    EXPECT_TRUE(IsOpeningCarrierLayer(Doc, 2));
    EXPECT_FALSE(IsOpeningCarrierLayer(Doc, 10));
    EXPECT_TRUE(IsInsideRoom(Doc, {2, 2}));
    EXPECT_FALSE(IsInsideRoom(Doc, {5, 2}));

    // With only the outline list set, room edges are no faces and nothing is a room.
    Doc.Template->openingRooms.clear();
    EXPECT_FALSE(IsOpeningCarrierLayer(Doc, 2));
    EXPECT_FALSE(IsInsideRoom(Doc, {2, 2}));
    TWallFace face;
    EXPECT_FALSE(FindWallFace(Doc, {2, 0.3}, 0.1, face));
    face = Face({2, 0.05});
    EXPECT_EQ(face.Obj, Outline);
    ExpectPt(face.Normal, {0, 1}, "into the building");

    // An empty list names no layer, unlike an empty layer list elsewhere.
    Doc.Template->openingOutline.clear();
    EXPECT_FALSE(IsOpeningCarrierLayer(Doc, 1));
    EXPECT_FALSE(FindWallFace(Doc, {2, 0.05}, 0.2, face));
}

TEST_F(OpeningPlan, WallThickness) {
    struct {
        const char* name;
        TPt pick;
        TPt at;
        bool found;
        double thickness;
    } cases[] = {
        // The door polygon inside the wall is not hit; the face itself is not either.
        {"room face to outline", {1.5, 0.3}, {1.5, 0.25}, true, 0.25},
        {"outline to room", {7, -0.1}, {7, 0}, true, 0.5},
        {"partition", {4.7, 2}, {4.75, 2}, true, 0.5},
        // Behind the outline at x = 5 lies the partition; the next edge is 6 m away.
        {"beyond the reach", {5, -0.1}, {5, 0}, false, 1.5},
        // The opposite face of the garden wall belongs to the same polygon.
        {"same polygon", {21, -0.1}, {21, 0}, true, 0.4},
    };
    for (const auto& c : cases) {
        TWallFace face = Face(c.pick);
        double t = -1;
        EXPECT_EQ(FindOppositeFace(Doc, face, c.at, t), c.found) << c.name;
        EXPECT_NEAR(t, c.thickness, Eps) << c.name;
    }
}

TEST_F(OpeningPlan, OpeningAndRoofWindowCorners) {
    // The outline face from (10, 0) westwards: under B1 the wall is 0.5 thick, under A 0.25, and
    // between them lies the partition.
    const TWallFace outline = Face({7, -0.1});
    struct {
        const char* name;
        double start, width, thickness;
        bool ok;
        TPtArray corners;
    } cases[] = {
        {"given thickness", 1, 0.9, 0.3, true, {{9, 0}, {8.1, 0}, {8.1, 0.3}, {9, 0.3}}},
        {"each end its own", 4, 1.5, 0, true, {{6, 0}, {4.5, 0}, {4.5, 0.25}, {6, 0.5}}},
        {"the start end only", 4.5, 0.5, 0, true, {{5.5, 0}, {5, 0}, {5, 0.5}, {5.5, 0.5}}},
        {"the far end only", 4.875, 0.625, -1, true, {{5.125, 0}, {4.5, 0}, {4.5, 0.25}, {5.125, 0.25}}},
        {"neither end", 4.8, 0.4, 0, false, {}},
        {"no width", 1, 0, 0.3, false, {}},
    };
    for (const auto& c : cases) {
        TPtArray corners = {{9, 9}};
        EXPECT_EQ(OpeningCorners(Doc, outline, c.start, c.width, c.thickness, corners), c.ok) << c.name;
        ExpectPts(corners, c.corners, c.name);
    }

    // A roof window from A's south face: 0.5 into the room, 0.78 along the face, 1 deep.
    const TWallFace face = Face({1.5, 0.3});
    TPtArray corners;
    RoofWindowCorners(corners, face, 1, 0.78, 0.5, 1);
    ExpectPts(corners, {{1.25, 0.75}, {2.03, 0.75}, {2.03, 1.75}, {1.25, 1.75}}, "roof window");
}

TEST(Openings, TypeOfAnOpeningObject) {
    TMapDoc doc;
    auto table = std::make_unique<TTableDef>();
    table->id = "NYILASZARO";
    auto field = std::make_unique<TFieldDef>();
    field->name = "TIPUS";
    table->Fields.push_back(std::move(field));
    doc.Template->Tables.push_back(std::move(table));
    for (auto [no, mark] : {std::pair{10, "Door"}, {11, "wall"}, {12, "ROOF"}, {13, "Kapu"}, {14, ""}}) {
        auto l = std::make_unique<TLayerDef>();
        l->no = no;
        l->openingMark = mark;
        l->table = "NYILASZARO";
        doc.Template->Layers.push_back(std::move(l));
    }
    struct {
        int32_t layer;
        const char* tipus;
        const char* type;
    } cases[] = {{10, "ablak", "door"},     {11, " Ablak ", "window"}, {11, nullptr, ""},
                 {11, "átjáró", "passage"}, {11, "Top", ""},           {12, "középen billenő", "pivot"},
                 {13, "ablak", "kapu"},     {14, "ablak", ""},         {99, "ablak", ""}};
    for (auto c : cases) {
        TPolyEnt poly(okPolygon);
        poly.Layer = c.layer;
        if (c.tipus) poly.SetAttrValue("TIPUS", c.tipus);
        EXPECT_EQ(OpeningTypeOf(doc, &poly), c.type) << c.layer << " " << (c.tipus ? c.tipus : "-");
    }
    EXPECT_EQ(OpeningTypeOf(doc, nullptr), "");
}

} // namespace
