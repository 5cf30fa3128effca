// The shading mesh of a TIN: when it is drawn, its colours and exaggeration, and its stamp.
#include "surface/uTinShade.h"

#include "support/TemplateFolders.h"
#include "surface/TinDoc.h"
#include "surface/uColorRamp.h"
#include "surface/uScene3D.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Two triangles over a unit square; heights from the caller.
struct TSquare {
    TTinDoc T;
    TTinEnt* Tin;
    int32_t Ids[4];
    // Equal default heights give a flat square; passing others tilts or bends it along the
    // diagonal from corner 0 to corner 2.
    explicit TSquare(double z0 = 5, double z1 = 5, double z2 = 5, double z3 = 5) {
        Ids[0] = T.P(0, 0, z0);
        Ids[1] = T.P(10, 0, z1);
        Ids[2] = T.P(10, 10, z2);
        Ids[3] = T.P(0, 10, z3);
        Tin = T.Tin({Ids[0], Ids[1], Ids[2], Ids[0], Ids[2], Ids[3]});
    }
    TTinShade* Get(bool fill = false, uint32_t color = 0) { return GetTinShade(T.Doc, Tin, fill, color); }
};

// Repacks through PackRgb, so that expected colours are rounded in the same way as those of the
// mesh.
uint32_t Scaled(uint32_t c, double f) {
    double r = double(c >> 16 & 0xFF) / 255, g = double(c >> 8 & 0xFF) / 255, b = double(c & 0xFF) / 255;
    return PackRgb(r * f, g * f, b * f);
}

class ShadeRamps : public TemplateFoldersTest {
protected:
    // The base has to run first, since Folder is built from its dir.
    void SetUp() override {
        TemplateFoldersTest::SetUp();
        Folder = dir.Path / "appdata" / "VELM" / "paletta";
        std::filesystem::create_directories(Folder);
    }
    // The loaded ramps outlive a test, so they are loaded again once the base has finished, to
    // keep the palettes written here from reaching later tests.
    void TearDown() override {
        TemplateFoldersTest::TearDown();
        LoadColorRamps();
    }
    std::filesystem::path Folder;
};

} // namespace

TEST(TinShade, ActiveByModeFillAndOpacity) {
    struct Case {
        TTinColorMode mode;
        bool hillshade, fill;
        int32_t opacity;
        bool active;
    } cases[] = {
        {tcHeight, false, false, 50, true}, {tcHeight, true, true, 0, false},
        {tcLayer, true, false, 50, false},  {tcLayer, false, true, 50, true},
        {tcLayer, true, true, 0, false},    {tcNone, false, true, 50, false},
        {tcNone, true, false, 50, true},    {tcNone, true, false, -5, false},
    };
    // Opacity must be above 0 in every mode. Beyond that, tcHeight needs nothing more, tcLayer
    // needs the fill and tcNone needs the hillshade. An inactive TIN gives a null mesh, not an
    // empty one.
    for (const Case& c : cases) {
        TSquare s;
        s.Tin->Color = c.mode;
        s.Tin->Hillshade = c.hillshade;
        s.Tin->Opacity = c.opacity;
        EXPECT_EQ(TinShadeActive(*s.Tin, c.fill), c.active) << c.mode << c.hillshade << c.fill << c.opacity;
        EXPECT_EQ(s.Get(c.fill, 0x102030) != nullptr, c.active);
    }
    TSquare s;
    EXPECT_EQ(GetTinShade(s.T.Doc, nullptr, true, 0), nullptr);
}

TEST(TinShade, FlatTinTakesTheMiddleColourUnderTheLight) {
    // Relies on a new TIN starting with height colours and hillshade on.
    TSquare s;
    const TTinShade* shade = s.Get();
    ASSERT_NE(shade, nullptr);
    EXPECT_EQ(shade->TriangleCount(), 2);
    // The two triangles share the points of the diagonal, so there are four and not six.
    EXPECT_EQ(shade->Pts.size(), 4u);
    // With no slope there is nothing to divide by, and the exaggeration stops at 10.
    EXPECT_EQ(shade->ZScale, 10);
    EXPECT_EQ(shade->ZMin, 5);
    // Without a height range the ramp is taken at its middle. The light factor on level ground is
    // 0.65 * 0.7071 + 0.35 = 0.8096, which turns a white channel of 255 into 206.
    const uint32_t expected = Scaled(DefaultColorRamp().ColorAt(0.5), 0.65 * std::sqrt(0.5) + 0.35);
    for (uint32_t c : shade->Colors) EXPECT_EQ(c, expected);

    s.Tin->Color = tcNone; // grey only
    for (uint32_t c : s.Get()->Colors) EXPECT_EQ(c, Scaled(0xFFFFFF, 0.65 * std::sqrt(0.5) + 0.35));
    s.Tin->Color = tcLayer;
    s.Tin->Hillshade = false;
    for (uint32_t c : s.Get(true, 0x336699)->Colors) EXPECT_EQ(c, 0x336699u);
}

TEST(TinShade, HeightColoursSpanTheRampAndSlopesSetTheExaggeration) {
    TSquare s(0, 10, 10, 0); // a plane rising eastwards at 45 degrees
    // Without the light, the colours are those of the ramp and can be compared exactly.
    s.Tin->Hillshade = false;
    const TTinShade* shade = s.Get();
    EXPECT_EQ(shade->ZMin, 0);
    EXPECT_EQ(shade->ZMax, 10);
    // The slope is 1, so tan 20 deg / 1 would give 0.36; the result is held at 1.
    EXPECT_EQ(shade->ZScale, 1); // steep ground is never flattened
    EXPECT_EQ(shade->Colors[0], DefaultColorRamp().ColorAt(0));
    EXPECT_EQ(shade->Colors[1], DefaultColorRamp().ColorAt(1));

    TSquare gentle(0, 1, 1, 0); // slope 0.1: tan 20 deg / 0.1 = 3.64
    EXPECT_NEAR(gentle.Get()->ZScale, std::tan(20 * M_PI / 180) / 0.1, 1e-9);
}

TEST(TinShade, TrianglesWithoutHeightsGiveAnEmptyMesh) {
    TTinDoc t;
    const int32_t a = t.P(0, 0, 1), b = t.NoZ(10, 0), c = t.P(0, 10, 1);
    TTinEnt* tin = t.Tin({a, b, c});
    const TTinShade* shade = GetTinShade(t.Doc, tin, false, 0);
    // A TIN that is active but has nothing to draw gives a mesh with no triangles; null is kept
    // for inactive ones.
    ASSERT_NE(shade, nullptr);
    EXPECT_EQ(shade->TriangleCount(), 0);
    EXPECT_EQ(shade->ZScale, 1);
    EXPECT_NE(shade->Stamp, 0u);
}

TEST(TinShade, RebuiltOnlyWhenItsInputsChange) {
    TSquare s(1, 2, 3, 4);
    s.Get();
    // The counter also includes builds made by other tests, so only differences from here on mean
    // anything.
    const int64_t built = TinShadeBuildCount();
    // Neither the opacity nor a point's symbol is part of the mesh, so changing them must not cost
    // a rebuild.
    s.Tin->Opacity = 80;
    s.T.Doc.FindPointById(s.Ids[0])->Sym = "x";
    s.Get();
    EXPECT_EQ(TinShadeBuildCount(), built);
    s.T.Doc.FindPointById(s.Ids[0])->Z = 7;
    s.Get();
    EXPECT_EQ(TinShadeBuildCount(), built + 1);
    s.Tin->Off = {true, false};
    EXPECT_EQ(s.Get()->TriangleCount(), 1);
    s.Get(false, 0x123456); // the layer's colour counts too
    s.Tin->Hillshade = false;
    s.Get(false, 0x123456);
    // After the height came the switched-off triangle, the layer colour and the hillshade, each
    // with one rebuild. The colour counts although the TIN is in height mode.
    EXPECT_EQ(TinShadeBuildCount(), built + 4);
}

TEST_F(ShadeRamps, RampKeyAndColoursCountInHeightModeOnly) {
    WriteAll(Folder / "a.velmpal", "0 #000000\n1 #FFFFFF\n");
    WriteAll(Folder / "b.velmpal", "0 #000000\n1 #FF0000\n");
    LoadColorRamps();
    TSquare s(1, 2, 3, 4);
    TMapDoc& doc = s.T.Doc;
    for (TTinColorMode mode : {tcHeight, tcLayer, tcNone}) {
        s.Tin->Color = mode;
        s.Tin->Palette = "a";
        // The fill and the layer colour stay the same in every call, so a different stamp can only
        // come from the ramp.
        const uint64_t before = TinShadeStamp(doc, *s.Tin, true, 0x10);
        s.Tin->Palette = "b";
        EXPECT_EQ(TinShadeStamp(doc, *s.Tin, true, 0x10) != before, mode == tcHeight) << mode;
        WriteAll(Folder / "b.velmpal", "0 #000000\n1 #00FF00\n");
        // Taken after the file is rewritten but before it is loaded, so it still covers the old
        // colours. The key stays "b", which shows that the colours enter the stamp as well as the
        // key.
        const uint64_t oldColours = TinShadeStamp(doc, *s.Tin, true, 0x10);
        LoadColorRamps();
        EXPECT_EQ(TinShadeStamp(doc, *s.Tin, true, 0x10) != oldColours, mode == tcHeight) << mode;
        // Puts the red ramp back so that the next mode starts from the same state.
        WriteAll(Folder / "b.velmpal", "0 #000000\n1 #FF0000\n");
        LoadColorRamps();
    }
}

TEST(TinShade, PackRgbRoundsAndClamps) {
    // 0.5 * 255 = 127.5 goes to the even 128, which is 0x80.
    EXPECT_EQ(PackRgb(1, 0, 0.5), 0xFF0080u);
    EXPECT_EQ(PackRgb(2, -1, 0.5 / 255), 0xFF0000u); // 0.5 rounds to even
}
