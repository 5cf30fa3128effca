/*
 * Exercises the raster operations of a map document: clipping by selected polygons, drawing order,
 * relinking of moved files, and placing or replacing a picture. The fixture holds one document
 * that a test fills through small builders, which hand ownership to the document and give back a
 * raw pointer or an Id for later checks. A test then calls an operation and compares its returned
 * count, the changed fields and the undo stack. The stack matters as much as the result: one call
 * adds a single step however many rasters it changed, and none when nothing changed.
 */
#include "raster/uRasterOps.h"

#include "model/uMapDoc.h"
#include "model/uModel.h"
#include "model/uTemplate.h"
#include "raster/uRasterCache.h"
#include "support/TestQtApp.h"
#include "support/TestTempDir.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

struct RasterOpsTest : ::testing::Test {
    TMapDoc Doc;

    int32_t Point(double x, double y) {
        auto p = std::make_unique<TMapPoint>();
        p->X = x;
        p->Y = y;
        return Doc.AddObject(std::move(p))->Id;
    }
    // A selected square polygon with its lower left corner at (x, y).
    TPolyEnt* Square(double x, double y, double size, bool selected = true) {
        auto e = std::make_unique<TPolyEnt>(okPolygon);
        // A ring stores the Ids of point objects, not coordinates, so the corners enter the
        // document first. They run counter-clockwise and the first is not repeated at the end:
        // Square(10, 10, 20) gives (10,10), (30,10), (30,30), (10,30).
        e->Rings = {{Point(x, y), Point(x + size, y), Point(x + size, y + size), Point(x, y + size)}};
        auto* poly = static_cast<TPolyEnt*>(Doc.AddObject(std::move(e)));
        poly->Selected = selected;
        return poly;
    }
    // 100 x 100 pixels of 1 map unit, its top-left corner at (x, y + 100).
    TRasterEnt* Raster(double x, double y, int32_t order = 0, int32_t layer = 0, std::string path = {}) {
        auto r = std::make_unique<TRasterEnt>();
        r->W = r->H = 100;
        r->A = 1;
        // Negative because pixel rows run downwards while map Y grows upwards: row 0 lies at y +
        // 100, row 100 at y.
        r->E = -1;
        r->C = x;
        r->F = y + 100;
        r->Order = order;
        r->Layer = layer;
        r->Path = std::move(path);
        return static_cast<TRasterEnt*>(Doc.AddObject(std::move(r)));
    }
    void Layer(int32_t no, bool visible, bool locked) {
        auto l = std::make_unique<TLayerDef>();
        l->no = no;
        l->visible = visible;
        l->locked = locked;
        Doc.Template->Layers.push_back(std::move(l));
    }
};

} // namespace

TEST_F(RasterOpsTest, ClippingWithTheSelectedPolygons) {
    Layer(1, false, false);
    Layer(2, true, true);
    TRasterEnt* plain = Raster(0, 0);
    TRasterEnt* hidden = Raster(0, 0, 0, 1);
    TRasterEnt* locked = Raster(0, 0, 0, 2);
    // Layer 7 gets no definition in this test, yet its raster is expected to be clipped like one
    // on a visible, unlocked layer.
    TRasterEnt* undefined = Raster(0, 0, 0, 7);
    TRasterEnt* far = Raster(1000, 1000);
    // Without a selected polygon the result is -1; 0 is kept for polygons that meet no raster they
    // may clip.
    EXPECT_EQ(ClipRasters(Doc, nullptr), -1);
    TPolyEnt* away = Square(500, 500, 10);
    EXPECT_EQ(ClipRasters(Doc, nullptr), 0);
    EXPECT_FALSE(Doc.CanUndo());
    away->Selected = false;
    Square(10, 10, 20);
    Square(20, 20, 20); // overlaps the first: the clip is their union
    EXPECT_EQ(ClipRasters(Doc, far), 0);
    EXPECT_EQ(ClipCandidates(Doc), (TRasterEntArray{plain, undefined}));
    EXPECT_EQ(ClipRasters(Doc, nullptr), 2);
    EXPECT_EQ(Doc.UndoStack.size(), 1u);
    EXPECT_TRUE(Doc.Modified);
    ASSERT_EQ(plain->ClipRings.size(), 1u);
    // The squares 10..30 and 20..40 share a corner area, so the outline has three corners from
    // each plus the crossings (30,20) and (20,30): 8 points.
    EXPECT_EQ(plain->ClipRings[0].size(), 8u); // the union's outline
    EXPECT_TRUE(hidden->ClipRings.empty());
    EXPECT_TRUE(locked->ClipRings.empty());
    EXPECT_FALSE(undefined->ClipRings.empty());

    plain->Selected = true;
    far->Selected = true;
    // Both are selected, but far has no clip to remove and is not counted. The raster named
    // undefined is not selected and keeps its clip.
    EXPECT_EQ(ClearRasterClips(Doc), 1);
    EXPECT_TRUE(plain->ClipRings.empty());
    EXPECT_EQ(Doc.UndoStack.size(), 2u);
    EXPECT_EQ(ClearRasterClips(Doc), 0);
    EXPECT_EQ(Doc.UndoStack.size(), 2u);

    // A list clips only those of its rasters that the polygons may clip, in one step.
    EXPECT_EQ(ClipRasters(Doc, TRasterEntArray{far, hidden}), 0);
    EXPECT_EQ(Doc.UndoStack.size(), 2u);
    // Emptied by hand, which records no undo step, so the next successful call must bring the
    // stack from 2 to 3.
    plain->ClipRings.clear();
    undefined->ClipRings.clear();
    EXPECT_EQ(ClipRasters(Doc, TRasterEntArray{plain, far, hidden}), 1);
    EXPECT_EQ(Doc.UndoStack.size(), 3u);
    EXPECT_FALSE(plain->ClipRings.empty());
    EXPECT_TRUE(undefined->ClipRings.empty());
}

TEST_F(RasterOpsTest, DrawOrder) {
    TRasterEnt* a = Raster(0, 0, 1);
    Raster(0, 0, 2);
    Raster(0, 0, 3);
    EXPECT_EQ(ReorderSelectedRasters(Doc, true), 0);
    a->Selected = true;
    EXPECT_EQ(ReorderSelectedRasters(Doc, true), 1);
    EXPECT_EQ(a->Order, 4);
    // The count is of selected rasters, not of changed ones: a is already on top, so its order
    // stays 4 and no second step is recorded.
    EXPECT_EQ(ReorderSelectedRasters(Doc, true), 1);
    EXPECT_EQ(a->Order, 4);
    EXPECT_EQ(Doc.UndoStack.size(), 1u);

    TMapDoc other;
    // Sets the first three rasters aside, so that their orders do not affect the next calculation.
    std::swap(Doc.Objects, other.Objects);
    TRasterEnt* five = Raster(0, 0, 5);
    Raster(0, 0, 6);
    TRasterEnt* seven = Raster(0, 0, 7);
    five->Selected = seven->Selected = true;
    // The selection moves as a block and keeps its gaps: seven must land just below the unselected
    // 6, a shift of -2, which takes 7 to 5 and 5 to 3.
    EXPECT_EQ(ReorderSelectedRasters(Doc, false), 2);
    EXPECT_EQ(five->Order, 3);
    EXPECT_EQ(seven->Order, 5);
    std::swap(Doc.Objects, other.Objects);
}

TEST_F(RasterOpsTest, RelinkingMovedFiles) {
    TempDir dir;
    std::filesystem::create_directories(dir.Path / "new" / "deep");
    std::filesystem::create_directories(dir.Path / "twice" / "a");
    std::filesystem::create_directories(dir.Path / "twice" / "b");
    WriteAll(dir.Path / "new" / "deep" / "kep.TIF", "x");
    WriteAll(dir.Path / "twice" / "a" / "kep.tif", "x");
    WriteAll(dir.Path / "twice" / "b" / "KEP.tif", "x");
    TRasterEnt* one = Raster(0, 0, 0, 0, "D:\\old\\kep.tif");
    TRasterEnt* same = Raster(0, 0, 0, 0, "D:\\old\\kep.tif");
    int32_t still = 0, skipped = 0;
    std::string first = "?";
    EXPECT_EQ(CountMissingRasterFiles(Doc, &first), 2);
    EXPECT_EQ(first, "D:\\old\\kep.tif");
    // Two files in the subfolders match the name when case is ignored, so the choice is ambiguous:
    // both rasters are skipped and still count as missing.
    EXPECT_EQ(RelinkMissingRasters(Doc, (dir.Path / "twice").string(), still, skipped), 0);
    EXPECT_EQ(skipped, 2);
    EXPECT_EQ(still, 2);
    EXPECT_FALSE(Doc.CanUndo());
    // Here a single match lies one folder deeper. Rasters that share the same missing path are
    // relinked together, and the path takes the spelling found on disk.
    EXPECT_EQ(RelinkMissingRasters(Doc, dir.Path / "new", still, skipped), 2);
    EXPECT_EQ(one->Path, (dir.Path / "new" / "deep" / "kep.TIF").string());
    EXPECT_EQ(same->Path, one->Path);
    EXPECT_EQ(still, 0);
    EXPECT_EQ(Doc.UndoStack.size(), 1u);

    // Two missing paths sharing one name cannot be told apart.
    TRasterEnt* a = Raster(0, 0, 0, 0, "D:\\a\\Kép.tif");
    TRasterEnt* b = Raster(0, 0, 0, 0, "D:\\b\\KÉP.TIF");
    WriteAll(dir.Path / "new" / "kép.tif", "x");
    EXPECT_EQ(RasterFileKey(a->Path), RasterFileKey(b->Path));
    EXPECT_EQ(RelinkMissingRasters(Doc, dir.Path / "new", still, skipped), 0);
    EXPECT_EQ(skipped, 2);
    EXPECT_EQ(still, 2);
}

TEST_F(RasterOpsTest, PlacingAndRepointing) {
    EnsureTestApplication();
    TempDir dir;
    const auto save = [&](const char* name, int w, int h) {
        QImage img(w, h, QImage::Format_ARGB32);
        img.fill(0xFF808080u);
        img.save(QString::fromStdString((dir.Path / name).string()), "PNG");
        return (dir.Path / name).string();
    };
    TRasterEnt ent;
    const double view[4] = {0, 0, 2000, 1000};
    EXPECT_FALSE(InitRasterEntFromFile(ent, save("a.png", 1000, 500), view));
    EXPECT_EQ(ent.W, 1000);
    // The picture fills 80% of the view and is centred: 1000 pixels * 1.6 = 1600 of 2000 units,
    // leaving 200 on the left, and 500 * 1.6 = 800 of 1000, with the top at 900.
    EXPECT_DOUBLE_EQ(ent.A, 1.6);
    EXPECT_DOUBLE_EQ(ent.C, 200);
    EXPECT_DOUBLE_EQ(ent.F, 900);
    const TPt corners[4] = {ent.CornerMapPoint(0), ent.CornerMapPoint(1), ent.CornerMapPoint(2),
                            ent.CornerMapPoint(3)};
    // The new file has twice the pixels, so the pixel size halves and the corners stay on the same
    // map points.
    ReplaceRasterEntFile(ent, save("b.png", 2000, 1000));
    EXPECT_EQ(ent.W, 2000);
    EXPECT_DOUBLE_EQ(ent.A, 0.8);
    EXPECT_DOUBLE_EQ(ent.E, -0.8);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(ent.CornerMapPoint(i).X, corners[i].X, 1e-9);
        EXPECT_NEAR(ent.CornerMapPoint(i).Y, corners[i].Y, 1e-9);
    }
    EXPECT_EQ(ent.Path, (dir.Path / "b.png").string());

    // A world file gives the centre of the top-left pixel, while C and F hold its outer corner.
    // Half a pixel of size 2 is 1, hence 101 - 1 = 100 and 199 + 1 = 200.
    WriteAll(dir.Path / "b.pgw", "2\n0\n0\n-2\n101\n199\n");
    TRasterEnt geo;
    EXPECT_TRUE(InitRasterEntFromFile(geo, (dir.Path / "b.png").string(), view));
    EXPECT_DOUBLE_EQ(geo.C, 100);
    EXPECT_DOUBLE_EQ(geo.F, 200);
    const std::string before = ent.Path;
    EXPECT_THROW(ReplaceRasterEntFile(ent, (dir.Path / "none.png").string()), ERasterFile);
    EXPECT_EQ(ent.Path, before);
}
