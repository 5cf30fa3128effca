/*
 * Builds small DXF drawings as text, reads them with ReadDxfFile and sends their entities through
 * WalkEntity into sinks that record what arrives, so geometry, inherited properties and skipped
 * names can be held against worked values. Most walks start from an identity transform, a default
 * TDxfInh and depth 0. ScanDrawing or ReadFile comes first where layer, unit and block infos are
 * checked; the bare walk does without it. Transform, chord and text helpers are also called
 * directly. The last tests compare fixture drawings with GeoJSON written by GDAL and walk whatever
 * can still be read from damaged copies.
 */
#include "exchange/dxf/uDxfImport.h"

#include "exchange/dxf/DxfTestSupport.h"

#include "model/uErrors.h"
#include "model/uFiles.h"
#include "model/uTemplateSymbology.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {
std::string Fixture(const std::string& name) {
    return DxfFixture(name);
}

struct TRecorded {
    TDxfPrim Prim;
    TDxfInh Inh;
    // An owned copy, because Prim receives a string_view that need not outlive the call.
    std::string Name;
};

// Counts like the block analysis (so hatches are decomposed) and keeps what it was handed.
class TRecordingSink : public TCountSink {
public:
    std::vector<TRecorded> Prims;
    std::vector<std::string> Skipped;
    explicit TRecordingSink(TDxfImport* owner) : TCountSink(owner) {}
    void Prim(TDxfPrim& p, const TDxfInh& inh, std::string_view name) override {
        // The base runs first and p is a non-const reference, so the copy stored below holds any
        // change the counting made to the primitive.
        TCountSink::Prim(p, inh, name);
        Prims.push_back({p, inh, std::string(name)});
    }
    void Unsupported(std::string_view name) override {
        TCountSink::Unsupported(name);
        Skipped.emplace_back(name);
    }
};

std::string Drawing(const std::vector<std::string>& blocks, const std::vector<std::string>& entities) {
    return DxfDrawing(blocks, entities);
}

std::string Block(const std::string& name, const std::string& body,
                  const std::string& base = "10\n0\n20\n0\n") {
    return DxfBlock(name, body, base);
}

// Walks every model-space entity of the text into a recording sink.
struct TWalked {
    TDxfImport Imp;
    // Sink keeps a pointer to Imp, so Imp has to be declared before it: members are built in this
    // order and destroyed in reverse.
    TRecordingSink Sink{&Imp};
    explicit TWalked(const std::string& text, double arcDeviation = 0.002) {
        ReadDxfFile(Imp.Dxf, text);
        // Set before the loop, since curves may be turned into chords during the walk itself.
        Sink.ArcDeviation = arcDeviation;
        for (const auto& e : Imp.Dxf.Entities) WalkEntity(Imp, *e, XfIdentity(), TDxfInh{}, 0, Sink);
    }
};

// The tolerance holds for each axis separately, not for the distance between the points.
void ExpectPt(TPt a, TPt b, double tol = 1e-9) {
    EXPECT_NEAR(a.X, b.X, tol);
    EXPECT_NEAR(a.Y, b.Y, tol);
}
} // namespace

// ---- import settings and summary ----

TEST(DxfImport, ReadFileBuildsLayerKindAndBlockInfos) {
    TDxfImport imp;
    EXPECT_EQ(imp.Options.CodePage, 1250);
    EXPECT_DOUBLE_EQ(imp.Options.ArcDeviation, 0.002);
    EXPECT_TRUE(BoxIsEmpty(imp.Extent));
    imp.ReadFile(Fixture("reader.dxf"));

    // table layers first, then entity order of first sight; names compared in upper case, the
    // first spelling kept
    std::vector<std::string> layers;
    for (const auto& l : imp.LayerInfos) layers.push_back(l->Name + ":" + std::to_string(l->Count));
    // Only case is folded, not blanks: "FALAK " and "  FALAK " stay two layers, and the lookup of
    // "falak " below finds the first one because it ends in the same blank.
    EXPECT_EQ(layers,
              (std::vector<std::string>{"FALAK :1", "0:1", "  FALAK :1", "SZAMOK:2", "URES:1", "VONAL:2"}));
    // Reading the drawing replaced the default of 1250 checked above, so a code page chosen before
    // ReadFile does not survive it.
    EXPECT_EQ(imp.Options.CodePage, 1252);
    EXPECT_EQ(imp.LayerInfoFor("falak ")->DxfLayer, imp.Dxf.Layers[0].get());
    // A null DxfLayer marks a layer that entities name but the layer table does not define.
    EXPECT_EQ(imp.LayerInfoFor("URES")->DxfLayer, nullptr);

    const TDxfKindInfo* hatch = imp.KindInfoFor("HATCH");
    EXPECT_FALSE(hatch->Supported);
    EXPECT_FALSE(hatch->Import);
    EXPECT_EQ(hatch->Count, 1);
    EXPECT_EQ(imp.KindInfoFor("INSERT")->Count, 2);
    // ATTRIBs hang under their INSERT as children and are still counted as a kind of their own.
    EXPECT_EQ(imp.KindInfoFor("ATTRIB")->Count, 2);
    EXPECT_TRUE(imp.KindInfoFor("ATTRIB")->Supported);

    // the INSERT and the HATCH at (0, 0) neither vote nor grow the extent
    EXPECT_EQ(imp.PositionedCount, 2);
    // The index is a row of DxfUnitFactors, where row 3 is the millimetre. Both positioned
    // entities fit row 0 as they stand.
    EXPECT_EQ(imp.UnitVotes[0], 2);
    EXPECT_EQ(imp.UnitVotes[3], 0);
    EXPECT_DOUBLE_EQ(imp.Extent.MinX, 650000.5);
    EXPECT_DOUBLE_EQ(imp.Extent.MaxY, 240100);

    ASSERT_EQ(imp.BlockInfos.size(), 2u);
    const TDxfBlockInfo* jel = imp.BlockInfoFor("JEL");
    ASSERT_NE(jel, nullptr);
    EXPECT_EQ(jel->Block, imp.Dxf.Blocks[0].get());
    EXPECT_EQ(jel->Tags, (std::vector<std::string>{"PSZ", "KOD"}));
    EXPECT_EQ(jel->ElementCount, 2); // the circle and the polyline
    EXPECT_EQ(jel->DrawableCount, 2);
    EXPECT_EQ(jel->OtherCount, 0); // ATTDEFs are not counted
    EXPECT_EQ(jel->Mode, TDxfBlockMode::bmPoint);
    EXPECT_EQ(jel->NumberTag, "PSZ");
    EXPECT_EQ(jel->CodeTag, "KOD");
    EXPECT_EQ(imp.BlockInfoFor("NINCS"), nullptr);
    // The order of the wanted names decides, not the order in the block: the block lists PSZ
    // first, but KOD comes earlier in the wanted list and wins.
    EXPECT_EQ(FirstPresentTag(jel->Tags, {"PONTSZAM", "KOD", "PSZ"}), "KOD");
    EXPECT_EQ(FirstPresentTag(jel->Tags, {"X"}), "");
}

TEST(DxfImport, UnitVotesFollowTheUnitTable) {
    // EOV coordinates in millimetres vote in the millimetre row only
    TDxfImport imp;
    // In millimetres the point is 650000000 × 0.001 = 650000 and 240000000 × 0.001 = 240000, the
    // usual size of EOV coordinates in metres. Every other row of the table puts it out of range.
    ReadDxfFile(imp.Dxf, Drawing({}, {"0\nPOINT\n10\n650000000\n20\n240000000\n"}));
    imp.ScanDrawing();
    EXPECT_EQ(imp.UnitVotes, (std::array<int32_t, 7>{0, 0, 0, 1, 0, 0, 0}));
}

TEST(DxfImport, UnitAndKindTables) {
    EXPECT_EQ(UnitNameForFactor(0.3048), "láb");
    // A difference of 1e-8 is already no match. That keeps the foot of 0.3048 apart from close
    // neighbours such as the US survey foot, about 0.3048006.
    EXPECT_EQ(UnitNameForFactor(0.30480001), "");
    EXPECT_EQ(UnitNameForFactor(1000), "kilométer");
    EXPECT_EQ(InsUnitsName(3), "egyéb (3)");
    EXPECT_EQ(InsUnitsName(-1), "egyéb (-1)");
    EXPECT_EQ(InsUnitsName(21), "amerikai földmérési láb");
    EXPECT_DOUBLE_EQ(InsUnitsFactor(4), 0.001);
    // A unit code without a factor gives 0 rather than 1, so a caller can tell an unknown unit
    // from metres.
    EXPECT_DOUBLE_EQ(InsUnitsFactor(3), 0);
    EXPECT_EQ(DxfKindDescription("POLYLINE"), "vonallánc / poligon");
    EXPECT_EQ(DxfKindDescription("SPLINE"), "nem támogatott");
    EXPECT_EQ(DxfUnitFactors()[3].Name, std::string("milliméter"));
}

// ---- transforms and primitives ----

TEST(DxfPrim, TransformsComposeRightToLeft) {
    // The right-hand transform acts first: (1, 0) turns to (0, 1) and then moves to (10, 1). The
    // other order would give (0, 11). XfApplyVector leaves the move out and stays at (0, 1).
    const TDxfXform m = XfCompose(XfTranslate(10, 0), XfRotate(M_PI / 2));
    ExpectPt(XfApply(m, {1, 0}), {10, 1});
    ExpectPt(XfApplyVector(m, {1, 0}), {0, 1});
    EXPECT_TRUE(XfIsSimilarity(m));
    EXPECT_FALSE(XfIsSimilarity(XfScale(2, 1)));
    // Equal factors are not enough: a zero scale flattens everything to a point and does not count
    // as a similarity.
    EXPECT_FALSE(XfIsSimilarity(XfScale(0, 0)));
    EXPECT_DOUBLE_EQ(XfDeterminant(XfScale(-1, 1)), -1);
    // The mean is geometric, the square root of 2 × 8, and so agrees with the change in area; the
    // arithmetic mean would be 5.
    EXPECT_DOUBLE_EQ(XfMeanScale(XfScale(2, 8)), 4);

    TDxfEntity e;
    // Codes and Values run in parallel. Code 230 is the Z part of the extrusion direction; at -1
    // the entity is seen from behind and X changes sign.
    e.Codes = {230};
    e.Values = {"-1"};
    ExpectPt(XfApply(OcsXform(e), {3, 4}), {-3, 4});
    e.Values = {"1"};
    ExpectPt(XfApply(OcsXform(e), {3, 4}), {3, 4});

    EXPECT_DOUBLE_EQ(ArcSweep(350, 10), 20);
    // Equal start and end angles mean a full turn, not an empty arc.
    EXPECT_DOUBLE_EQ(ArcSweep(10, 10), 360);
    EXPECT_DOUBLE_EQ(ArcSweep(0, 720), 360);
    // At 1e300 neighbouring doubles lie much further apart than 360, so taking off full turns one
    // at a time would never change the value. The point of the check is that the call returns.
    EXPECT_GT(ArcSweep(0, 1e300), 0); // ends
    EXPECT_DOUBLE_EQ(NormAngle360(-90), 270);
    EXPECT_DOUBLE_EQ(NormAngle360(720), 0);
}

TEST(DxfPrim, BulgesAndArcsBecomeChords) {
    TDxfPrim p;
    p.Kind = pkPolyline;
    p.Pts = {{0, 0}, {10, 0}};
    p.Zs = {1, 2};
    DensifyBulges(p, 0.01);
    EXPECT_EQ(p.Pts.size(), 2u);

    // A bulge this small counts as straight: no points are added, yet the list is cleared, so
    // after the call an empty Bulges means that the segments are plain chords.
    p.Bulges = {1e-10, 0};
    DensifyBulges(p, 0.01);
    EXPECT_EQ(p.Pts.size(), 2u);
    EXPECT_TRUE(p.Bulges.empty());

    // the closing segment of a closed polyline is curved: its points follow the last vertex
    p.Closed = true;
    // Bulge i belongs to the segment that starts at vertex i, so the 1 on the last vertex bends
    // the closing segment into a semicircle of radius 5 around (5, 0).
    p.Bulges = {0, 1};
    DensifyBulges(p, 0.01);
    ASSERT_GT(p.Pts.size(), 3u);
    ExpectPt(p.Pts[1], {10, 0});
    // The arc's points begin after vertex 1, which puts its top, (5, 5), just past the middle of
    // the list. The wide tolerance allows for a chord count that has no vertex exactly there.
    EXPECT_NEAR(p.Pts[p.Pts.size() / 2 + 1].Y, 5, 0.5); // counter-clockwise from (10,0) to (0,0)
    EXPECT_EQ(p.Zs.size(), p.Pts.size());
    // Added points take the height of the vertex where the segment starts, here 2; they do not
    // slope towards the 1 of the end vertex.
    EXPECT_DOUBLE_EQ(p.Zs.back(), 2);

    TDxfPrim c;
    c.Kind = pkCircle;
    c.Center = {5, 5};
    c.Radius = 2;
    c.Z = 3;
    ArcToChords(c, 0.01);
    EXPECT_EQ(c.Kind, pkPolyline);
    EXPECT_TRUE(c.Closed);
    // A full circle relies on Closed and does not repeat its first point; a repeated one would add
    // a segment of zero length.
    EXPECT_NE(c.Pts.front(), c.Pts.back());
    EXPECT_EQ(c.Zs, std::vector<double>(c.Pts.size(), 3));

    TDxfPrim a;
    a.Kind = pkArc;
    a.Radius = 1;
    a.StartAngle = 0;
    a.EndAngle = 90;
    ArcToChords(a, 0.01);
    // An open arc keeps both exact ends, so neighbouring lines still meet it.
    EXPECT_FALSE(a.Closed);
    ExpectPt(a.Pts.front(), {1, 0});
    ExpectPt(a.Pts.back(), {0, 1});
}

TEST(DxfPrim, ControlCodesOfTextsAndMtexts) {
    // The digits after %% are read as one whole run and values outside the character range vanish:
    // %%0, %%256 and %%0651, read as 651, leave nothing, while %%065 and %%65 both give A. Unknown
    // letters and a bare %% at the end stay as written. %%213 goes through code page 1250, where
    // that byte is Ő.
    const std::pair<const char*, const char*> special[] = {{"%%c10 %%C10", "Ø10 Ø10"},
                                                           {"90%%d", "90°"},
                                                           {"%%p5", "±5"},
                                                           {"100%%%", "100%"},
                                                           {"%%uAláhúzott%%u", "Aláhúzott"},
                                                           {"x%%0y%%256z", "xyz"},
                                                           {"%%065%%65x%%0651", "AAx"},
                                                           {"%%X", "%%X"},
                                                           {"50%%", "50%%"},
                                                           {"%%213", "Ő"}};
    for (const auto& [in, out] : special) EXPECT_EQ(DxfSpecialChars(in, 1250), out) << in;
    // in a UTF-8 drawing the number names the character itself
    EXPECT_EQ(DxfSpecialChars("%%213%%065", 65001), "ÕA");

    // Formatting codes run to their semicolon, so one that never ends swallows the rest of the
    // text, as the last row shows. Stacked fractions become a slash with the blanks around them
    // trimmed, \~ becomes a space, escaped braces and backslashes lose their escape, and blanks
    // and line breaks at the end are cut. A lone backslash at the end is kept.
    const std::pair<const char*, const char*> mtext[] = {{"{\\fArial|b1|i0;Szöveg}\\P", "Szöveg"},
                                                         {"\\S1#2;", "1/2"},
                                                         {"\\S 3^4 ;x", "3/4x"},
                                                         {"Egy\\PKettő\\Xhárom", "Egy\nKettő\nhárom"},
                                                         {"\\A1;\\H2.5x;\\C1;Fal", "Fal"},
                                                         {"\\LAlá\\l\\~\\\\\\{x\\}", "Alá \\{x}"},
                                                         {"\\M+1814x", "x"},
                                                         {"%%dfok \\P \\P  ", "°fok"},
                                                         {"vége\\", "vége\\"},
                                                         {"\\Fnincs pontosvessző", ""}};
    for (const auto& [in, out] : mtext) EXPECT_EQ(StripMtextFormat(in, 1250), out) << in;
}

TEST(DxfPrim, SymbolSinkMakesTemplateElements) {
    TDxfImport imp;
    TSymbol sym;
    TSymbolSink sink(&imp, &sym);
    sink.ArcDeviation = 0.01;
    TDxfInh inh;
    // Kind is left at its default here, and the sink treats the primitive as a point.
    TDxfPrim point;
    point.Pts = {{1, 2}};
    sink.Prim(point, inh, "POINT");
    TDxfPrim line;
    line.Kind = pkPolyline;
    line.Pts = {{0, 0}, {1, 0}};
    sink.Prim(line, inh, "LINE");
    TDxfPrim closedTwo = line;
    closedTwo.Closed = true;
    sink.Prim(closedTwo, inh, "LWPOLYLINE");
    TDxfPrim fill = line;
    fill.Kind = pkFill;
    fill.Pts.push_back({1, 1});
    sink.Prim(fill, inh, "SOLID");
    TDxfPrim bulged = line;
    // The bulge forces chords, so this two-point line comes out as a polyline with more points,
    // while the same line without a bulge becomes a single seLine.
    bulged.Bulges = {1, 0};
    sink.Prim(bulged, inh, "LWPOLYLINE");
    TDxfPrim arc;
    arc.Kind = pkArc;
    arc.Center = {3, 3};
    arc.Radius = 2;
    arc.StartAngle = -90;
    arc.EndAngle = 400;
    sink.Prim(arc, inh, "ARC");
    TDxfPrim text;
    text.Kind = pkText;
    text.Pts = {{0, 0}};
    sink.Prim(text, inh, "TEXT");
    TDxfPrim one = line;
    one.Pts.pop_back();
    sink.Prim(one, inh, "LWPOLYLINE");

    // Eight primitives went in. The text and the polyline with a single point leave no element, so
    // the indexes below follow the order of the other six.
    ASSERT_EQ(sym.Elems.size(), 6u);
    EXPECT_EQ(sym.Elems[0].kind, seCircle);
    // A point has no size of its own and becomes a small filled disc.
    EXPECT_DOUBLE_EQ(sym.Elems[0].r, 0.15);
    EXPECT_TRUE(sym.Elems[0].fill);
    EXPECT_EQ(sym.Elems[1].kind, seLine);
    EXPECT_DOUBLE_EQ(sym.Elems[1].x2, 1);
    EXPECT_EQ(sym.Elems[2].kind, sePolygon);
    EXPECT_EQ(sym.Elems[2].pts.size(), 2u);
    EXPECT_FALSE(sym.Elems[2].fill);
    EXPECT_EQ(sym.Elems[3].kind, sePolygon);
    EXPECT_TRUE(sym.Elems[3].fill);
    EXPECT_EQ(sym.Elems[4].kind, sePolyline);
    EXPECT_GT(sym.Elems[4].pts.size(), 3u);
    EXPECT_EQ(sym.Elems[5].kind, seArc);
    // Angles are brought into 0 to 360: -90 becomes 270 and 400 becomes 40. The end may then be
    // smaller than the start, and the arc runs on through 0.
    EXPECT_DOUBLE_EQ(sym.Elems[5].a1, 270);
    EXPECT_DOUBLE_EQ(sym.Elems[5].a2, 40);
    EXPECT_FALSE(sym.Elems[5].mask);
    EXPECT_EQ(sym.Elems[5].maskColor, -1);
}

// ---- the entity walk ----

TEST(DxfWalk, InsertsPassTheirPropertiesToByBlockAndLayerZero) {
    // The first line takes everything from its insert: layer 0, colour 0, line type BYBLOCK and
    // line weight -2. The second has its own layer and colour and says nothing else, so it must
    // end as BYLAYER and -1, not with the insert's DASHED and 50.
    const std::string body = "0\nLINE\n8\n0\n62\n0\n6\nBYBLOCK\n370\n-2\n10\n0\n20\n0\n11\n1\n21\n0\n"
                             "0\nLINE\n8\nSAJAT\n62\n1\n10\n0\n20\n0\n11\n1\n21\n0\n";
    TWalked w(
        Drawing({Block("B", body)}, {"0\nINSERT\n2\nB\n8\nWALLS\n62\n5\n420\n255\n6\nDASHED\n370\n50\n"}));
    ASSERT_EQ(w.Sink.Prims.size(), 2u);
    const TDxfInh& byBlock = w.Sink.Prims[0].Inh;
    EXPECT_EQ(byBlock.Layer, "WALLS");
    EXPECT_EQ(byBlock.Color, 5);
    // The line has no true colour of its own; because its colour is by block, the insert's code
    // 420 comes along with code 62.
    EXPECT_EQ(byBlock.TrueColor, 255);
    EXPECT_EQ(byBlock.LineType, "DASHED");
    EXPECT_EQ(byBlock.LineWeight, 50);
    const TDxfInh& own = w.Sink.Prims[1].Inh;
    EXPECT_EQ(own.Layer, "SAJAT");
    EXPECT_EQ(own.Color, 1);
    EXPECT_EQ(own.LineType, "BYLAYER");
    EXPECT_EQ(own.LineWeight, -1);
}

TEST(DxfWalk, InsertTransformsArraysAndScales) {
    const std::string point = "0\nPOINT\n10\n1\n20\n0\n";
    // six cells; the spacing turns with the insert but does not scale with it
    TWalked array(
        Drawing({Block("P", point, "10\n1\n20\n0\n")},
                {"0\nINSERT\n2\nP\n10\n100\n20\n200\n41\n3\n50\n90\n70\n3\n71\n2\n44\n10\n45\n5\n"}));
    ASSERT_EQ(array.Sink.Prims.size(), 6u);
    // The base point cancels the point's own (1, 0), so every copy lies on its cell's origin. A
    // column step of (10, 0) turned by 90 degrees is (0, 10) and a row step of (0, 5) is (-5, 0).
    // Rows change fastest. Were the steps scaled by 3, the second point would be at 85.
    const TPt expected[] = {{100, 200}, {95, 200}, {100, 210}, {95, 210}, {100, 220}, {95, 220}};
    for (size_t i = 0; i < 6; ++i) ExpectPt(array.Sink.Prims[i].Prim.Pts[0], expected[i]);

    // code 41 without 42 scales both ways; the OCS of the insert applies after its placement
    TWalked scaled(
        Drawing({Block("P", "0\nPOINT\n10\n1\n20\n1\n")},
                {"0\nINSERT\n2\nP\n10\n10\n20\n0\n41\n2\n", "0\nINSERT\n2\nP\n10\n10\n20\n0\n230\n-1\n"}));
    ASSERT_EQ(scaled.Sink.Prims.size(), 2u);
    // (1, 1) doubled is (2, 2), and the move by 10 gives (12, 2). In the second insert the point
    // is first placed at (11, 1), and only then does the mirrored OCS turn it to (-11, 1).
    ExpectPt(scaled.Sink.Prims[0].Prim.Pts[0], {12, 2});
    ExpectPt(scaled.Sink.Prims[1].Prim.Pts[0], {-11, 1});
}

TEST(DxfWalk, SelfInsertingBlockStopsAfterThirteenLevels) {
    TWalked w(Drawing({Block("SELF", "0\nPOINT\n10\n0\n20\n0\n0\nINSERT\n2\nSELF\n10\n1\n20\n0\n")},
                      {"0\nINSERT\n2\nSELF\n"}));
    EXPECT_EQ(w.Sink.Prims.size(), 13u);
    // Each level moves by one more unit, so the thirteen points stand at 0 to 12 and the last one
    // shows how deep the walk went.
    ExpectPt(w.Sink.Prims.back().Prim.Pts[0], {12, 0});
    // The depth bound ends the recursion silently, unlike the array bounds, which leave a warning.
    EXPECT_TRUE(w.Sink.Warnings.empty());
}

TEST(DxfWalk, CraftedArraysAreBounded) {
    // a 50,000 × 50,000 array nested in itself would be endless: it stops at the walk's budget of
    // cells and elements with one warning line; the budget is the whole
    // drawing's, so a second insert adds nothing, and only top-level entities are still walked
    const std::string bomb = "0\nPOINT\n10\n0\n20\n0\n0\nINSERT\n2\nB\n70\n50000\n71\n50000\n";
    const std::string insert = "0\nINSERT\n2\nB\n70\n50000\n71\n50000\n";
    TDxfImport imp;
    ReadDxfFile(imp.Dxf, Drawing({Block("B", bomb)}, {insert, insert, "0\nPOINT\n10\n7\n20\n7\n"}));
    TCountSink sink(&imp);
    // Lowers the budget for this sink alone. The same sink takes all three entities, so what the
    // first insert uses up is gone for the second.
    sink.MaxWalkCells = 5000;
    for (const auto& e : imp.Dxf.Entities) WalkEntity(imp, *e, XfIdentity(), TDxfInh{}, 0, sink);
    // every cell costs one, and so do its point and its insert
    EXPECT_GE(sink.ElementCount, 5000 / 3);
    // At three units a point the budget allows about 1666 points, at two units 2500. The extra one
    // leaves room for the drawing's own POINT, which is still walked after the budget has run out.
    EXPECT_LE(sink.ElementCount, 5000 / 2 + 1);
    ASSERT_EQ(sink.Warnings.size(), 1u);
    EXPECT_NE(sink.Warnings[0].find("túl sok elemet"), std::string::npos) << sink.Warnings[0];

    // one array alone stops at its own bound
    TDxfImport one;
    ReadDxfFile(one.Dxf,
                Drawing({Block("P", "0\nPOINT\n10\n0\n20\n0\n")}, {"0\nINSERT\n2\nP\n70\n400\n71\n400\n"}));
    TCountSink counted(&one);
    WalkEntity(one, *one.Dxf.Entities[0], XfIdentity(), TDxfInh{}, 0, counted);
    // 400 × 400 would be 160000 cells. The walk budget keeps its default here, so the exact count
    // shows that the bound on a single insert is what stopped it.
    EXPECT_EQ(counted.ElementCount, DxfMaxInsertCells);
    EXPECT_EQ(counted.Warnings.size(), 1u);
}

TEST(DxfWalk, MirrorsAndNonUniformScalesKeepCurvesRight) {
    const std::string arc = "0\nARC\n10\n0\n20\n0\n40\n1\n50\n10\n51\n80\n";
    const std::string bulged = "0\nLWPOLYLINE\n90\n2\n10\n0\n20\n0\n42\n0.5\n10\n1\n20\n0\n";
    TWalked mirrored(Drawing({Block("A", arc + bulged)}, {"0\nINSERT\n2\nA\n41\n-1\n42\n1\n"}));
    ASSERT_EQ(mirrored.Sink.Prims.size(), 2u);
    const TDxfPrim& a = mirrored.Sink.Prims[0].Prim;
    EXPECT_EQ(a.Kind, pkArc);
    // Mirroring X turns an angle a into 180 - a: 10 becomes 170 and 80 becomes 100. Arcs run
    // counter-clockwise, so the two ends must also change places, or the arc would cover the other
    // 290 degrees.
    EXPECT_NEAR(a.StartAngle, 100, 1e-9);
    EXPECT_NEAR(a.EndAngle, 170, 1e-9);
    // A mirror reverses the turning direction, so the sign of the bulge flips while its size
    // stays.
    EXPECT_EQ(mirrored.Sink.Prims[1].Prim.Bulges, (std::vector<double>{-0.5, 0}));

    TWalked stretched(Drawing({Block("A", arc + bulged)}, {"0\nINSERT\n2\nA\n41\n2\n42\n1\n"}));
    ASSERT_EQ(stretched.Sink.Prims.size(), 2u);
    // Stretched by 2 in X alone, an arc is part of an ellipse, which neither pkArc nor a bulge can
    // express, so both shapes must reach the sink as chords.
    EXPECT_EQ(stretched.Sink.Prims[0].Prim.Kind, pkPolyline);
    EXPECT_GT(stretched.Sink.Prims[0].Prim.Pts.size(), 2u);
    ExpectPt(stretched.Sink.Prims[0].Prim.Pts.front(),
             {2 * std::cos(10 * M_PI / 180), std::sin(10 * M_PI / 180)});
    EXPECT_TRUE(stretched.Sink.Prims[1].Prim.Bulges.empty());
    EXPECT_GT(stretched.Sink.Prims[1].Prim.Pts.size(), 2u);

    // a circle under a similarity stays a circle, its radius scaled
    TWalked similar(
        Drawing({Block("C", "0\nCIRCLE\n10\n1\n20\n0\n40\n1\n")}, {"0\nINSERT\n2\nC\n41\n3\n50\n90\n"}));
    ASSERT_EQ(similar.Sink.Prims.size(), 1u);
    EXPECT_EQ(similar.Sink.Prims[0].Prim.Kind, pkCircle);
    EXPECT_DOUBLE_EQ(similar.Sink.Prims[0].Prim.Radius, 3);
    // The centre (1, 0) is scaled to (3, 0) and then turned by 90 degrees to (0, 3).
    ExpectPt(similar.Sink.Prims[0].Prim.Center, {0, 3});
}

TEST(DxfWalk, EntitiesBecomePrimitives) {
    const std::vector<std::string> entities = {
        // a full ellipse coarser than its axis: eight vertices, closed
        "0\nELLIPSE\n10\n0\n20\n0\n11\n0.001\n21\n0\n40\n0.5\n",
        // half an ellipse of a large axis: the most vertices allowed
        "0\nELLIPSE\n10\n0\n20\n0\n11\n1e6\n21\n0\n40\n0.5\n41\n0\n42\n3.141592653589793\n",
        "0\nLWPOLYLINE\n70\n1\n38\n4\n10\n0\n20\n0\n42\n0\n10\n1\n20\n0\n10\n1\n20\n1\n",
        "0\nPOLYLINE\n70\n64\n", "0\nVERTEX\n10\n0\n20\n0\n", "0\nSEQEND\n", "0\nPOLYLINE\n70\n8\n66\n1\n",
        "0\nVERTEX\n10\n0\n20\n0\n30\n5\n", "0\nVERTEX\n70\n16\n10\n9\n20\n9\n",
        "0\nVERTEX\n10\n1\n20\n1\n30\n6\n", "0\nSEQEND\n",
        "0\nSOLID\n10\n0\n20\n0\n11\n1\n21\n0\n12\n0\n22\n1\n", "0\nSPLINE\n"};
    TWalked w(Drawing({}, entities));
    ASSERT_EQ(w.Sink.Prims.size(), 5u);
    const TDxfPrim& coarse = w.Sink.Prims[0].Prim;
    EXPECT_TRUE(coarse.Closed);
    EXPECT_EQ(coarse.Pts.size(), 8u);
    // With eight vertices, index 2 is a quarter turn, the end of the short axis: 0.001 × 0.5 =
    // 0.0005.
    ExpectPt(coarse.Pts[2], {0, 0.0005});
    const TDxfPrim& half = w.Sink.Prims[1].Prim;
    EXPECT_FALSE(half.Closed);
    // An open curve has one point more than it has chords: 720 chords, 721 points.
    EXPECT_EQ(half.Pts.size(), 721u);
    ExpectPt(half.Pts.back(), {-1e6, 0}, 1e-6);
    const TDxfPrim& lw = w.Sink.Prims[2].Prim;
    EXPECT_TRUE(lw.Closed);
    EXPECT_TRUE(lw.Bulges.empty());
    // The single elevation in code 38 is spread over all vertices.
    EXPECT_EQ(lw.Zs, (std::vector<double>{4, 4, 4}));
    const TDxfPrim& poly3d = w.Sink.Prims[3].Prim;
    // The VERTEX with flag 16 is a control point of the curve's frame, not a point on it. Had it
    // been kept, (9, 9) would be a third point.
    EXPECT_EQ(poly3d.Pts.size(), 2u);
    EXPECT_EQ(poly3d.Zs, (std::vector<double>{5, 6}));
    const TDxfPrim& solid = w.Sink.Prims[4].Prim;
    EXPECT_EQ(solid.Kind, pkFill);
    // The drawing gives only three corners, so the missing fourth repeats the third and the fill
    // is a triangle.
    EXPECT_EQ(solid.Pts, (TPtArray{{0, 0}, {1, 0}, {0, 1}, {0, 1}}));
    EXPECT_EQ(w.Sink.Skipped, (std::vector<std::string>{"POLYLINE (háló)", "SPLINE"}));
}

TEST(DxfWalk, TextsAreDecodedAndAligned) {
    struct Case {
        std::string entity;
        TPt at;
        // Horizontally 0 is left, 1 centre and 2 right; vertically 0 is baseline or bottom, 1
        // middle and 2 top.
        int32_t hAlign, vAlign;
        double rotation;
        std::string text;
    };
    // Alignment moves a TEXT to its second point, but without codes 11 and 21 the first point and
    // plain alignment are used. Type 5 fits the text between both points: from (1, 2) to (2, 3)
    // makes 45 degrees. In an MTEXT, code 3 pieces go before code 1, a direction vector of (0, 1)
    // gives 90 degrees, attachment 5 is the middle, and 12, outside 1 to 9, falls back to top
    // left.
    const Case cases[] = {
        {"0\nTEXT\n1\n%%c5\n10\n1\n20\n2\n11\n5\n21\n6\n72\n1\n73\n3\n", {5, 6}, 1, 2, 0, "Ø5"},
        {"0\nTEXT\n1\nA\n10\n1\n20\n2\n72\n1\n73\n3\n", {1, 2}, 0, 0, 0, "A"},
        {"0\nTEXT\n1\nA\n10\n1\n20\n2\n11\n2\n21\n3\n72\n5\n", {1, 2}, 0, 0, 45, "A"},
        {"0\nTEXT\n1\nA\n10\n1\n20\n2\n11\n2\n21\n3\n72\n4\n50\n30\n", {2, 3}, 1, 1, 30, "A"},
        {"0\nTEXT\n1\n\xd5r\n10\n1\n20\n2\n230\n-1\n", {-1, 2}, 0, 0, 180, "Őr"},
        {"0\nMTEXT\n3\n{\\H2;El\n1\ns\xf5}\\Pkett\xf5\n10\n1\n20\n2\n71\n5\n11\n0\n21\n1\n",
         {1, 2},
         1,
         1,
         90,
         "Első\nkettő"},
        {"0\nMTEXT\n1\nx\n10\n1\n20\n2\n71\n12\n50\n15\n", {1, 2}, 0, 2, 15, "x"},
        {"0\nMTEXT\n1\nx\n10\n1\n20\n2\n71\n9\n", {1, 2}, 2, 0, 0, "x"},
    };
    for (const Case& c : cases) {
        TWalked w(Drawing({}, {c.entity}));
        ASSERT_EQ(w.Sink.Prims.size(), 1u) << c.entity;
        const TDxfPrim& p = w.Sink.Prims[0].Prim;
        EXPECT_EQ(p.Kind, pkText);
        ExpectPt(p.Pts[0], c.at);
        EXPECT_EQ(p.HAlign, c.hAlign) << c.entity;
        EXPECT_EQ(p.VAlign, c.vAlign) << c.entity;
        EXPECT_EQ(p.Just, p.HAlign);
        // The tiny addition keeps a rotation of, say, -1e-15 from being normalised to almost 360,
        // which would miss an expected 0.
        EXPECT_NEAR(NormAngle360(p.Rotation + 1e-9), c.rotation, 1e-6) << c.entity;
        EXPECT_EQ(p.Text, c.text);
        // None of the cases names a style, so this is the default, in upper case.
        EXPECT_EQ(p.Style, "STANDARD");
    }
    // the ATTRIBs of an insert (walked by the import driver): an invisible one yields nothing,
    // the alignment reads code 74
    TDxfImport imp;
    ReadDxfFile(imp.Dxf, Drawing({}, {"0\nINSERT\n2\nX\n66\n1\n", "0\nATTRIB\n1\nrejtett\n70\n1\n",
                                      "0\nATTRIB\n1\nlathato\n10\n0\n20\n0\n11\n4\n21\n4\n72\n2\n74\n3\n",
                                      "0\nSEQEND\n"}));
    TRecordingSink sink(&imp);
    for (const auto& a : imp.Dxf.Entities[0]->Children) WalkEntity(imp, *a, XfIdentity(), TDxfInh{}, 1, sink);
    ASSERT_EQ(sink.Prims.size(), 1u);
    EXPECT_EQ(sink.Prims[0].Prim.Text, "lathato");
    EXPECT_EQ(sink.Prims[0].Prim.HAlign, 2);
    EXPECT_EQ(sink.Prims[0].Prim.VAlign, 2);
}

TEST(DxfWalk, SolidHatchesBecomeFillsAndPatternsAreUnsupported) {
    // Code 92 tells the two kinds of path apart: 1 is a list of separate edges, 2 a polyline. Each
    // path has to become a fill of its own, which is why this one hatch yields two primitives.
    const std::string edges =
        "0\nHATCH\n70\n1\n91\n2\n"
        // a square of line edges meeting end to start
        "92\n1\n93\n4\n72\n1\n10\n0\n20\n0\n11\n2\n21\n0\n72\n1\n10\n2\n20\n0\n11\n2\n21\n2\n"
        "72\n1\n10\n2\n20\n2\n11\n0\n21\n2\n72\n1\n10\n0\n20\n2\n11\n0\n21\n0\n97\n0\n"
        // a polyline path with a bulge
        "92\n2\n72\n1\n73\n1\n93\n3\n10\n5\n20\n0\n42\n0.5\n10\n6\n20\n0\n10\n6\n20\n1\n";
    const std::string arcEdge =
        "0\nHATCH\n70\n1\n91\n1\n92\n1\n93\n2\n72\n2\n10\n0\n20\n0\n40\n1\n50\n0\n51\n180\n73\n1\n"
        "72\n1\n10\n-1\n20\n0\n11\n1\n21\n0\n";
    const std::string pattern =
        "0\nHATCH\n70\n0\n91\n1\n92\n2\n93\n3\n10\n0\n20\n0\n10\n1\n20\n0\n10\n0\n20\n1\n";
    const std::string spline = "0\nHATCH\n70\n1\n91\n1\n92\n1\n93\n1\n72\n4\n";
    // counts promise more than the pairs hold
    const std::string truncated = "0\nHATCH\n70\n1\n91\n2000000000\n92\n2\n93\n2000000000\n10\n0\n20\n0\n";
    TWalked w(Drawing({}, {edges, arcEdge, pattern, spline, truncated}));
    ASSERT_EQ(w.Sink.Prims.size(), 3u);
    const TDxfPrim& square = w.Sink.Prims[0].Prim;
    EXPECT_EQ(square.Kind, pkFill);
    EXPECT_TRUE(square.Closed);
    // Each edge starts where the one before ended and the last returns to the first, so shared
    // ends are merged and four edges leave four vertices.
    EXPECT_EQ(square.Pts, (TPtArray{{0, 0}, {2, 0}, {2, 2}, {0, 2}}));
    EXPECT_TRUE(square.Bulges.empty());
    const TDxfPrim& bulged = w.Sink.Prims[1].Prim;
    EXPECT_EQ(bulged.Pts.size(), 3u);
    // Vertices without a code 42 get 0, which keeps Bulges as long as Pts.
    EXPECT_EQ(bulged.Bulges, (std::vector<double>{0.5, 0, 0}));
    const TDxfPrim& halfDisc = w.Sink.Prims[2].Prim;
    EXPECT_GT(halfDisc.Pts.size(), 4u);
    ExpectPt(halfDisc.Pts.front(), {1, 0});
    ExpectPt(halfDisc.Pts[halfDisc.Pts.size() / 2], {0, 1}, 0.1);
    EXPECT_EQ(w.Sink.Skipped, (std::vector<std::string>{"HATCH", "HATCH"}));

    // the map import's own sink is not one of the block sinks: it never receives hatch fills
    class TOtherSink : public TPrimSink {
    public:
        int32_t Count = 0;
        std::vector<std::string> Names;
        using TPrimSink::TPrimSink;
        void Prim(TDxfPrim&, const TDxfInh&, std::string_view) override { ++Count; }
        void Unsupported(std::string_view n) override { Names.emplace_back(n); }
    };
    // It reuses the drawing already read, and its first hatch gave two fills above. The only
    // difference is that this sink derives from TPrimSink directly, so the same hatch must now be
    // reported as unsupported.
    TOtherSink other(&w.Imp);
    WalkEntity(w.Imp, *w.Imp.Dxf.Entities[0], XfIdentity(), TDxfInh{}, 0, other);
    EXPECT_EQ(other.Count, 0);
    EXPECT_EQ(other.Names, std::vector<std::string>{"HATCH"});
}

TEST(DxfWalk, KindFilterAndDimensions) {
    TWalked w(
        Drawing({Block("*D1", "0\nLINE\n8\n0\n62\n0\n10\n0\n20\n0\n11\n1\n21\n1\n")},
                {"0\nDIMENSION\n2\n*D1\n8\nMERET\n62\n3\n", "0\nDIMENSION\n2\n*NINCS\n", "0\nSPLINE\n"}));
    ASSERT_EQ(w.Sink.Prims.size(), 1u);
    // A dimension is drawn through its block as an insert would be: the line on layer 0 with
    // colour 0 takes layer and colour from the DIMENSION. The one whose block does not exist
    // yields nothing.
    EXPECT_EQ(w.Sink.Prims[0].Inh.Layer, "MERET");
    EXPECT_EQ(w.Sink.Prims[0].Inh.Color, 3);

    // with the filter on, types switched off give nothing; unsupported ones are reported
    TRecordingSink filtered(&w.Imp);
    filtered.KindFilter = true;
    // Has an effect only because KindFilter is on. The filter hides DIMENSION silently, while
    // SPLINE, which cannot be drawn at all, must still be named.
    w.Imp.KindInfoFor("DIMENSION")->Import = false;
    for (const auto& e : w.Imp.Dxf.Entities) WalkEntity(w.Imp, *e, XfIdentity(), TDxfInh{}, 0, filtered);
    EXPECT_TRUE(filtered.Prims.empty());
    EXPECT_EQ(filtered.Skipped, std::vector<std::string>{"SPLINE"});
}

// ---- drawings of other writers, against GDAL's reading of them ----

namespace {
// Every vertex of GDAL's features (inserts exploded by GDAL itself) and of our walk, sorted.
void CollectGeoJson(const nlohmann::json& g, TPtArray& pts) {
    // A feature may have no geometry; indexing into null below would fail.
    if (g.is_null()) return;
    if (g["type"] == "GeometryCollection") {
        for (const auto& sub : g["geometries"]) CollectGeoJson(sub, pts);
        return;
    }
    // Coordinates are nested to a different depth for points, lines and polygons, so the walk
    // descends until an array starts with a number. A std::function is used because the lambda
    // calls itself. Any third number, the height, is ignored.
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& c) {
        if (c.is_array() && !c.empty() && c[0].is_number()) {
            pts.push_back({c[0].get<double>(), c[1].get<double>()});
            return;
        }
        for (const auto& sub : c) walk(sub);
    };
    walk(g["coordinates"]);
}

void SortAndDropClosingPoints(TPtArray& pts) {
    std::sort(pts.begin(), pts.end(), [](TPt a, TPt b) {
        // Rounding to a grid of 1e-4 lets two readings that differ only in their last digits sort
        // alike. Comparing with a tolerance instead would not be a consistent order, which
        // std::sort requires.
        const double ax = std::round(a.X * 1e4), bx = std::round(b.X * 1e4);
        return ax < bx || (ax == bx && std::round(a.Y * 1e4) < std::round(b.Y * 1e4));
    });
    // GDAL repeats shared ends of exploded segments and closing points: compare distinct vertices
    TPtArray out;
    for (const TPt& p : pts)
        if (out.empty() || PtDist(out.back(), p) > 1e-6) out.push_back(p);
    pts = std::move(out);
}

// What GDAL made of one drawing. Layers is a set because only the names matter, while Texts keeps
// the order of the features and is compared in that order.
struct TGdalView {
    size_t Features = 0;
    std::set<std::string> Layers;
    std::vector<std::string> Texts;
    TPtArray Pts;
};

TGdalView ReadGdalView(const std::string& name) {
    std::string text;
    EXPECT_TRUE(ReadFileBytes(Fixture(name), text));
    const nlohmann::json j = nlohmann::json::parse(text);
    TGdalView v;
    for (const auto& f : j["features"]) {
        ++v.Features;
        v.Layers.insert(f["properties"]["Layer"].get<std::string>());
        if (f["properties"].contains("Text") && f["geometry"]["type"] == "Point")
            v.Texts.push_back(f["properties"]["Text"].get<std::string>());
        CollectGeoJson(f["geometry"], v.Pts);
    }
    SortAndDropClosingPoints(v.Pts);
    return v;
}
} // namespace

TEST(DxfWalk, DrawingsOfOtherWritersAgreeWithGdal) {
    for (const char* name : {"r12", "r2000", "r2007", "gdal"}) {
        SCOPED_TRACE(name);
        const TGdalView gdal = ReadGdalView(std::string(name) + ".geojson");
        TDxfImport imp;
        imp.ReadFile(Fixture(std::string(name) + ".dxf"));
        imp.Options.CodePage = imp.Dxf.CodePage();
        const TDxfEntityList entities = WalkedDxfEntities(imp.Dxf);
        EXPECT_EQ(entities.size(), gdal.Features);
        EXPECT_EQ(imp.Dxf.EntityCount(), gdal.Features);
        // GDAL 3.6 reads an AC1021 drawing in its "$DWGCODEPAGE" too, where its texts are UTF-8:
        // it shows those bytes as code page 1252 would
        const bool gdalMisreads = imp.Dxf.AcadVer >= "AC1021";
        const auto asGdal = [&](std::string_view raw) {
            return gdalMisreads ? DecodeDxfText(raw, 1252) : imp.DecodeText(raw);
        };
        std::set<std::string> layers;
        for (const auto& e : entities) layers.insert(asGdal(e->LayerName()));
        // Names go through asGdal so that both sides carry the same misreading; otherwise accented
        // layer names would differ in the newer drawings.
        EXPECT_EQ(layers, gdal.Layers);

        TRecordingSink sink(&imp);
        for (const auto& e : entities) WalkEntity(imp, *e, XfIdentity(), TDxfInh{}, 0, sink);
        EXPECT_TRUE(sink.Skipped.empty());
        TPtArray ours;
        std::vector<std::string> texts;
        for (const TRecorded& r : sink.Prims) {
            // Only Pts is gathered; Center and Radius take no part in the comparison.
            ours.insert(ours.end(), r.Prim.Pts.begin(), r.Prim.Pts.end());
            if (r.Prim.Kind == pkText)
                texts.push_back(gdalMisreads ? DecodeDxfText(r.Prim.Text, 1252) : r.Prim.Text);
        }
        SortAndDropClosingPoints(ours);
        EXPECT_EQ(texts, gdal.Texts);
        if (gdalMisreads) {
            EXPECT_EQ(texts, std::vector<std::string>{DecodeDxfText("Őrház 12", 1252)});
        }
        // Has to be an ASSERT: the loop below indexes both lists by the same number.
        ASSERT_EQ(ours.size(), gdal.Pts.size());
        for (size_t i = 0; i < ours.size(); ++i) ExpectPt(ours[i], gdal.Pts[i], 1e-6);
    }
}

TEST(DxfWalk, CorruptedDrawingsLoadOrFailCleanly) {
    // truncations and damaged bytes of real drawings: each either reads or gives the reader's
    // error (a cut one always does), and whatever was read walks without fault
    const std::string source = [] {
        std::string s;
        ReadFileBytes(Fixture("r2000.dxf"), s);
        return s;
    }();
    const std::string reader = [] {
        std::string s;
        ReadFileBytes(Fixture("reader.dxf"), s);
        return s;
    }();
    std::vector<std::string> variants;
    for (const std::string& s : {source, reader}) {
        // The cuts run from a single byte left over to a single byte missing, so they also fall
        // inside the end marker.
        for (size_t cut : {size_t(1), s.size() / 7, s.size() / 3, s.size() / 2, s.size() - 9, s.size() - 1})
            variants.push_back(s.substr(0, cut));
        for (size_t at : {s.size() / 5, s.size() / 2, s.size() * 4 / 5}) {
            std::string damaged = s;
            // The values start at 0xA0 and rise by 7. From k = 14 they pass 255, 160 + 98 = 258,
            // and wrap to 2, so the damage mixes high bytes with control characters and ASCII.
            for (size_t k = 0; k < 24 && at + k < damaged.size(); ++k)
                damaged[at + k] = static_cast<char>(0xA0 + k * 7);
            variants.push_back(damaged);
            std::string lines = s;
            // Dropping 40 bytes joins the halves of two lines and can shift which lines are codes
            // and which are values.
            lines.erase(at, 40);
            variants.push_back(lines);
        }
    }
    int32_t read = 0, refused = 0;
    for (const std::string& v : variants) {
        TDxfImport imp;
        try {
            ReadDxfFile(imp.Dxf, v);
            ++read;
        } catch (const EVelmError& e) {
            ++refused;
            // rfind with position 0 only looks at the start, so this checks that the message
            // begins with the reader's prefix.
            EXPECT_EQ(std::string(e.what()).rfind("Hibás DXF: ", 0), 0u) << e.what();
            // A refused drawing must leave nothing half read behind, neither entities nor blocks.
            EXPECT_TRUE(imp.Dxf.Entities.empty());
            EXPECT_TRUE(imp.Dxf.Blocks.empty());
            continue;
        }
        imp.ScanDrawing();
        TRecordingSink sink(&imp);
        // Nothing is expected of the result; the test is that scanning and walking a damaged
        // drawing return at all.
        for (const auto& e : imp.Dxf.Entities) WalkEntity(imp, *e, XfIdentity(), TDxfInh{}, 0, sink);
    }
    // Both outcomes must occur, or the variants would exercise only one of the two paths above.
    EXPECT_GT(read, 0);
    EXPECT_GT(refused, 0);
}
