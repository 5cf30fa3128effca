/*
 * Checks the building blocks of the safety-zone split one by one on small maps built in memory.
 * The route tests turn lines on one layer into a chain, measure chainage along it, and use the
 * point ids for roles and renumbering. The placement tests fill one shared state with pieces and
 * flags; the functions under test read that state and add to it, so pieces must be in place before
 * flags, and flags before labels. The option tests go from the text form through the checks to a
 * preview that counts without changing the map.
 */
#include "rightsofway/uVezjogSplit.h"

#include "model/uMapDoc.h"
#include "model/uModel.h"
#include "support/DocBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// The same layer number as the default "line" option, 108.
constexpr int32_t Route = 108;

// Doc is declared before B because the builder is bound to it and members are initialised in that
// order.
struct TRouteDoc {
    TMapDoc Doc;
    TDocBuilder B{Doc};

    int32_t P(double x, double y, const std::string& no = {}) {
        TMapPoint* p = B.Point(x, y);
        p->No = no;
        return p->Id;
    }
    // Takes raw point ids and stores them unchecked, which lets a test build a line with an id
    // that has no point. The document owns the object; the returned pointer is for reading its id.
    TPolyEnt* Line(TIdArray ids, int32_t layer = Route, TObjKind kind = okPolyline) {
        auto e = std::make_unique<TPolyEnt>(kind);
        e->Rings.push_back(std::move(ids));
        e->Layer = layer;
        return static_cast<TPolyEnt*>(Doc.AddObject(std::move(e)));
    }
};

TEST(RouteChain, ChainsLinesInWalkingOrder) {
    {
        SCOPED_TRACE("a second line drawn backwards is reversed and continues the first");
        TRouteDoc d;
        const int32_t a = d.P(0, 0), b = d.P(100, 0), c = d.P(100, 50);
        d.Line({a, b});
        d.Line({c, b});
        const TVjRouteChain chain = BuildRouteChain(d.Doc, Route);
        ASSERT_EQ(chain.size(), 2u);
        EXPECT_EQ(chain[1].PointIds, (TIdArray{b, c}));
        EXPECT_DOUBLE_EQ(chain[1].StartChainage, 100);
        // (101, 30) is nearest to the second line at (100, 30), which is 30 m past that line's
        // start: 100 + 30 = 130.
        EXPECT_DOUBLE_EQ(ChainageAt(chain, {101, 30}), 130);
        // The point the two lines share is listed once.
        EXPECT_EQ(RoutePointIds(d.Doc, Route), (TIdArray{a, b, c}));
    }
    {
        SCOPED_TRACE("parts that do not touch lie 10,000,000 m apart");
        TRouteDoc d;
        d.Line({d.P(0, 0), d.P(100, 0)});
        d.Line({d.P(0, 500), d.P(40, 500)});
        // A line on another layer, which must not enter the chain.
        d.Line({d.P(5000, 0), d.P(5000, 10)}, Route + 1);
        const TVjRouteChain chain = BuildRouteChain(d.Doc, Route);
        ASSERT_EQ(chain.size(), 2u);
        // The first line ends at 100 and the gap adds 10,000,000. The large gap keeps a detached
        // part's chainages clear of those of the part before it.
        EXPECT_DOUBLE_EQ(chain[1].StartChainage, 10000100);
        EXPECT_DOUBLE_EQ(ChainageAt(chain, {20, 501}), 10000120);
    }
    {
        SCOPED_TRACE("a T junction follows the continuation first, then the branch");
        TRouteDoc d;
        const int32_t a = d.P(0, 0), b = d.P(100, 0), c = d.P(200, 0);
        d.Line({a, b, c});
        const TPolyEnt* branch = d.Line({b, d.P(100, 80)});
        // Added after the branch and drawn towards c, so neither creation order nor drawing
        // direction decides: the chain still takes it first and turns it round.
        const TPolyEnt* cont = d.Line({d.P(300, 0), c});
        const TVjRouteChain chain = BuildRouteChain(d.Doc, Route);
        ASSERT_EQ(chain.size(), 3u);
        EXPECT_EQ(chain[1].LineObjId, cont->Id);
        EXPECT_EQ(chain[1].PointIds.front(), c);
        EXPECT_DOUBLE_EQ(chain[1].StartChainage, 200);
        EXPECT_EQ(chain[2].LineObjId, branch->Id);
        // The branch leaves at b, 100 m along, but its chainage follows the part placed before it:
        // 200 + 100 = 300. It touches the route, so no gap is added.
        EXPECT_DOUBLE_EQ(chain[2].StartChainage, 300);
    }
    {
        SCOPED_TRACE("a closed route counts its closing segment");
        TRouteDoc d;
        d.Line({d.P(0, 0), d.P(100, 0), d.P(100, 100), d.P(0, 100)}, Route, okPolygon);
        const TVjRouteChain chain = BuildRouteChain(d.Doc, Route);
        ASSERT_EQ(chain.size(), 1u);
        // Four vertices give five coordinates, because the first is repeated at the end.
        EXPECT_EQ(chain[0].Coords.size(), 5u);
        // The nearest spot is (0, 50) on the closing segment: three sides make 300, plus 50 down
        // the fourth.
        EXPECT_DOUBLE_EQ(ChainageAt(chain, {-1, 50}), 350);
    }
    {
        SCOPED_TRACE("a point as near to two lines takes the earlier line");
        TRouteDoc d;
        d.Line({d.P(0, 0), d.P(100, 0)});
        d.Line({d.P(0, 10), d.P(100, 10)});
        // Both lines are 5 m away. The later line would give 10000150, as it starts after the gap.
        EXPECT_DOUBLE_EQ(ChainageAt(BuildRouteChain(d.Doc, Route), {50, 5}), 50);
    }
    {
        SCOPED_TRACE("no route: no chainage; ids without a point and single ids are dropped");
        TRouteDoc d;
        // Without the unknown id a single point remains, and one point makes no line.
        d.Line({d.P(0, 0), 99999});
        d.Line({d.P(5, 5)});
        const TVjRouteChain chain = BuildRouteChain(d.Doc, Route);
        EXPECT_TRUE(chain.empty());
        // With no chain the result is the largest double, so such a point sorts behind those with
        // a real chainage.
        EXPECT_EQ(ChainageAt(chain, {0, 0}), MaxDouble);
    }
}

TEST(RouteChain, PointRolesCombineTheLayersOfTheirObjects) {
    TRouteDoc d;
    const int32_t shared = d.P(0, 0), trafo = d.P(50, 50), other = d.P(70, 0), lone = d.P(90, 90);
    d.Line({shared, d.P(100, 0)});
    d.Line({shared, d.P(0, 10), d.P(10, 10)}, 22, okPolygon);
    d.Line({trafo, other, d.P(60, 60)}, 109, okPolygon);
    d.Line({other, d.P(70, 5)}, 1);
    // An entry left from earlier use. The call must drop it, since lone belongs to no object.
    TVjPointRoles roles{{lone, 77}};
    BuildPointRoles(d.Doc, Route, 22, 109, roles);
    EXPECT_EQ(roles[shared], vrRoute | vrZone);
    EXPECT_EQ(roles[trafo], vrTrafo);
    EXPECT_EQ(roles[other], vrTrafo | vrOther);
    // Uses contains() because operator[] would itself insert the missing entry.
    EXPECT_FALSE(roles.contains(lone));
}

// A fixed start and direction make numbering independent of how a ring was drawn. When e and c are
// equally far north, the western one, e, comes first.
TEST(RouteChain, RingIdsRunClockwiseFromTheNorthernmostVertex) {
    TRouteDoc d;
    const int32_t a = d.P(0, 0), b = d.P(10, 0), c = d.P(10, 10), e = d.P(0, 10), top = d.P(5, 12);
    const struct {
        TIdArray ring, expected;
    } cases[] = {
        {{a, b, c, e}, {e, c, b, a}},           // counter-clockwise, two vertices equally north
        {{a, e, c, b}, {e, c, b, a}},           // clockwise
        {{a, b, c, top, e}, {top, c, b, a, e}}, // counter-clockwise, wrapping
        {{}, {}},
    };
    for (const auto& k : cases) EXPECT_EQ(RingIdsClockwise(d.Doc, k.ring), k.expected);
}

TEST(RouteChain, RenumberingSkipsNumbersOtherPointsHold) {
    // "A12" does not hold the number 12, so 12 stays free. A held 203 is jumped over, which makes
    // the third point 204.
    const struct {
        std::vector<std::string> others, own;
        int64_t start;
        std::vector<std::string> expected;
    } cases[] = {
        {{"203"}, {"", "", ""}, 201, {"201", "202", "204"}},
        {{"A12"}, {"", "", ""}, 12, {"12", "13", "14"}},
        {{"9"}, {"202", "201", "7"}, 201, {"201", "202", "203"}}, // the points' own numbers block nothing
    };
    for (const auto& k : cases) {
        TRouteDoc d;
        for (const std::string& no : k.others) d.P(-1, -1, no);
        TIdArray ids;
        for (const std::string& no : k.own) ids.push_back(d.P(0, 0, no));
        // The id of a line object among the point ids: it must use up no number, so the count
        // stays at 3.
        ids.insert(ids.begin() + 1, d.Line({ids[0], ids[1]})->Id); // not a point: skipped
        const uint64_t before = d.Doc.ContentHash();
        int64_t last = -1;
        // A dry run: the map's hash must not change, yet the count and the last number come back
        // as the real run would give them.
        EXPECT_EQ(RenumberPoints(d.Doc, ids, k.start, "3336", true, last), 3);
        EXPECT_EQ(d.Doc.ContentHash(), before);
        EXPECT_EQ(last, std::stoll(k.expected.back()));
        {
            // Repeats the call for real with a number index open. The next free number must
            // already reflect the points just written: after 204 it is 205.
            TPointNoIndexScope index(d.Doc);
            EXPECT_EQ(RenumberPoints(d.Doc, ids, k.start, "3336", false, last), 3);
            EXPECT_EQ(d.Doc.NextFreePointNo(), std::to_string(std::stoll(k.expected.back()) + 1));
        }
        std::vector<std::string> got;
        for (int32_t id : ids)
            if (const TMapPoint* p = d.Doc.FindPointById(id)) {
                got.push_back(p->No);
                EXPECT_EQ(p->Code, "3336");
            }
        EXPECT_EQ(got, k.expected);
    }
}

// ---- placement

TPtArray Box(double x0, double y0, double x1, double y1) {
    // Corners run counter-clockwise from (x0, y0); the first is not repeated at the end.
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

// Placement state without a real split. Objs supplies a separate object for each piece to point
// at, so a test may add at most four pieces.
struct TPlaceFixture {
    TMapDoc Doc;
    TDocBuilder B{Doc};
    TVjPlaceState St;
    TPolyEnt Objs[4];

    explicit TPlaceFixture(double mapScale, double flag = 10) {
        St.Doc = &Doc;
        St.Scale = SplitScaleFactor(mapScale);
        // The flag length grows with the map scale: 10 at a scale of 2000 becomes 10 * 2 = 20 m.
        St.FlagLength = flag * St.Scale;
        St.ZoneLayer = 22;
        St.TrafoLayer = 109;
        St.LabelLayer = 107;
        St.LabelText = "II";
        B.Layer(107);
    }
    // The reference points into the stored list, and a further call may move its elements. Use the
    // one from the last call, or index St.Pieces.
    const TVjPiece& Piece(TPtRings rings) {
        St.Pieces.push_back({&Objs[St.Pieces.size()], std::move(rings)});
        return St.Pieces.back();
    }
};

TEST(PiecePlacement, ScaleFactorFollowsTheMapScale) {
    EXPECT_DOUBLE_EQ(SplitScaleFactor(2000), 2);
    EXPECT_DOUBLE_EQ(SplitScaleFactor(0), 1);
    // Zero and negative scales fall back to a factor of 1, so lengths do not vanish or turn
    // negative.
    EXPECT_DOUBLE_EQ(SplitScaleFactor(-5), 1);
}

TEST(PiecePlacement, AnchorOfAPieceAroundItsNeighbourComesFromTheGrid) {
    TPlaceFixture f(1000);
    f.Piece({Box(10, 10, 20, 20)});
    // The second ring is a hole that the first piece fills. The centre (15, 15) lies in that hole,
    // so the anchor has to come from elsewhere in the ring.
    const TVjPiece& ring = f.Piece({Box(0, 0, 30, 30), Box(10, 10, 20, 20)});
    const TPt a = PieceLabelAnchor(f.St, ring);
    EXPECT_NEAR(a.X, 5.4, 1e-9);
    EXPECT_NEAR(a.Y, 5.4, 1e-9);
    EXPECT_DOUBLE_EQ(PieceLabelAnchor(f.St, f.St.Pieces[0]).X, 15); // its own label point is good
}

TEST(PiecePlacement, FlagDirectionAndLengthAtTheMapScale) {
    const double d45 = std::sqrt(0.5);
    // The base length is 20 m. At 45° its end is at about (14.1, 14.1): outside the 5 m box, but
    // inside the 20 m box, where 30 m reaches (21.2, 21.2) and gets out. In the 500 m box the
    // longer flag gains nothing, so the base length stays.
    const struct {
        TPtArray piece;
        double length;
    } cases[] = {
        {Box(-500, -500, 500, 500), 20}, // every text end in the piece: 45° and the base length
        {Box(-20, -20, 20, 20), 30},     // 20 m ends stay in the piece, 30 m ones leave it
        {Box(-5, -5, 5, 5), 20},
    };
    for (const auto& k : cases) {
        TPlaceFixture f(2000);
        const TVjPiece& piece = f.Piece({k.piece});
        const TPtArray parcel = Box(-200, -200, 200, 200);
        TPt dir;
        double len = 0;
        ChooseFlagDirection(f.St, {0, 0}, parcel, -1, dir, len);
        EXPECT_NEAR(dir.X, d45, 1e-12);
        EXPECT_NEAR(dir.Y, d45, 1e-12);
        EXPECT_DOUBLE_EQ(len, k.length);

        // Picks the anchor and the direction itself, and must arrive at the same length as the
        // direct call above.
        AddPieceFlag(f.St, piece, parcel);
        ASSERT_EQ(f.St.Flags.size(), 1u);
        const TVjFlag flag = f.St.Flags[0];
        EXPECT_TRUE(flag.IsNew);
        CreatePieceLabel(f.St, flag);
        const auto* t = dynamic_cast<const TTextEnt*>(f.Doc.Objects.back().get());
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->Layer, 107);
        EXPECT_EQ(t->Text, "II");
        EXPECT_EQ(t->Tmpl, "II");
        EXPECT_TRUE(t->Flagged);
        // The text lies east of its anchor, so the flag is not a left-hand one.
        EXPECT_FALSE(t->FlagLeft);
        EXPECT_NEAR(std::hypot(t->X - t->FlagX, t->Y - t->FlagY), k.length, 1e-9);
        EXPECT_EQ(f.St.LabelsCreated, 1);
    }
}

TEST(PiecePlacement, FlagsCollideOnCrossingsAndTwelveBySixTextBoxes) {
    // The flag already present runs from (-20, -20) to (0, 0). Offsets of 11.9 and 12.1 across, or
    // 5.9 and 6.1 up, fall on either side of the box size. In the last row the flags do not meet:
    // at x = -5 the old one is at y = -5, while the new one stops at -8.
    const struct {
        TPt anchor, text;
        bool west, collides;
    } cases[] = {
        {{31.9, 25.9}, {11.9, 5.9}, false, true}, // boxes overlap
        {{32.1, 20}, {12.1, 0}, false, false},    // side by side
        {{20, 26.1}, {0, 6.1}, false, false},     // one above the other
        {{32.1, 20}, {12.1, 0}, true, true},      // the west box reaches back over the other
        {{-15, -5}, {-5, -15}, false, true},      // the flags cross
        {{-5, -30}, {-5, -8}, false, true},       // the other's flag runs through its box
    };
    for (const auto& k : cases) {
        TPlaceFixture f(2000);
        f.St.Flags.push_back({{-20, -20}, {0, 0}, false, false, {}});
        EXPECT_EQ(FlagCollides(f.St, k.anchor, k.text, k.west, -1), k.collides)
            << k.text.X << " " << k.text.Y;
        // The last argument is the index of a flag to leave out; -1 leaves out none. Without it a
        // flag being re-examined would collide with itself.
        EXPECT_FALSE(FlagCollides(f.St, k.anchor, k.text, k.west, 0)); // its own flag is skipped
    }
}

TEST(PiecePlacement, ParcelNumberLandsInsideTheParcel) {
    TPlaceFixture f(1000);
    const TPtArray ell{{0, 0}, {100, 0}, {100, 20}, {20, 20}, {20, 100}, {0, 100}};
    TPolyEnt parcel(okPolygon);
    const TPt p = NumberSymbolPosition(f.St, parcel, ell);
    EXPECT_TRUE(PointInPolygon(p, ell));
    // Eight points on a circle of radius 3.5 around the position must also be inside, so the sign
    // fits with its full size and not just its centre.
    for (int k = 1; k <= 8; ++k) {
        const double a = k * std::acos(-1.0) / 4;
        EXPECT_TRUE(PointInPolygon({p.X + 3.5 * std::cos(a), p.Y + 3.5 * std::sin(a)}, ell));
    }
    // Since 11.5 is more than half the arm's width of 20, this rules out the whole stretch of the
    // upright arm from y = 41.5 to 58.5.
    EXPECT_FALSE(std::abs(p.X - 10) < 11.5 && std::abs(p.Y - 50) < 8.5); // clear of the parcel's own label

    // A parcel 4 m high cannot hold a circle 7 m across, so the position falls back to the middle.
    const TPt narrow = NumberSymbolPosition(f.St, parcel, Box(0, 0, 100, 4));
    EXPECT_NEAR(narrow.X, 50, 1e-9);
    EXPECT_NEAR(narrow.Y, 2, 1e-9);
}

} // namespace

// ---- options, checks and preview

namespace {

// A template with the split's layers and a zone over parcels made by the test.
struct TSplitMap {
    TMapDoc Doc;
    TDocBuilder B{Doc};

    // Leaving out layer 107 lets a test reach the message about the missing label layer.
    explicit TSplitMap(bool withLabelLayer = true) {
        TDocBuilder::Field(B.Table("BIZTONSAGI_OVEZET"), "FELIRAT");
        TDocBuilder::Field(B.Table("FOLDRESZLETEK"), "HRSZ");
        B.Layer(108);
        B.Layer(22, "BIZTONSAGI_OVEZET").geometry = lgPolygon;
        B.Layer(109);
        if (withLabelLayer) B.Layer(107);
        // The table name is in lower case here, yet FindParcelLayer still returns this layer.
        B.Layer(20, "foldreszletek").geometry = lgPolygon;
        auto sym = std::make_unique<TSymbol>();
        sym->id = "S1017";
        sym->code = "1017";
        Doc.Template->Symbols.push_back(std::move(sym));
    }
    TPolyEnt* Rect(double x0, double y0, double x1, double y1, int32_t layer) {
        return B.Poly(okPolygon, {{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}}, layer);
    }
};

} // namespace

TEST(SplitOptions, TextFormRoundTripsAndKeepsDefaultsForWhatDoesNotRead) {
    const std::string text = SplitOptionsToString(DefaultSplitOptions());
    EXPECT_EQ(text, "line=108;zone=22;trafo=109;number=107;label=107;minArea=0.5;lineRenumber=1;lineNo=201;"
                    "lineCode=3336;zoneRenumber=1;zoneNo=301;zoneCode=5216;order=0;flag=10");
    EXPECT_EQ(SplitOptionsToString(ParseSplitOptions(text)), text);
    EXPECT_EQ(SplitOptionsToString(ParseSplitOptions("")), text);

    // Unreadable and out-of-range values keep their defaults (minArea 0.5, order 0), unknown keys
    // are ignored, spaces are trimmed and a decimal comma is accepted. An empty value for a text
    // option counts as given, so lineCode becomes empty.
    const TVjSplitOptions o =
        ParseSplitOptions("zone=30;minArea=abc;order=2; flag = 2,5 ;lineCode=;other=1;x");
    EXPECT_EQ(o.zone, 30);
    EXPECT_EQ(o.minArea, 0.5);
    EXPECT_EQ(o.order, 0);
    EXPECT_EQ(o.flag, 2.5);
    EXPECT_EQ(o.lineCode, "");
    EXPECT_EQ(o.line, 108);
    EXPECT_EQ(ParseSplitOptions("order=1;lineRenumber=0;zoneNo=x").order, 1);
    EXPECT_FALSE(ParseSplitOptions("lineRenumber=0").lineRenumber);
    EXPECT_EQ(ParseSplitOptions("zoneNo=x").zoneNo, 301);
    // The label is a field reference built from the chosen zone layer, so it changes with that
    // option.
    EXPECT_EQ(PieceLabelText(o), "{30.FELIRAT}");
}

TEST(SplitOptions, ChecksStopAtTheFirstFailure) {
    // Applies one change to fresh defaults, so a row fails for that change alone.
    const auto with = [](auto change) {
        TVjSplitOptions o;
        change(o);
        return o;
    };
    // An empty message marks a row that must pass. The last row passes with a start number of -4
    // because that number matters just while renumbering is on.
    const struct {
        TVjSplitOptions options;
        const char* message;
    } cases[] = {
        {with([](TVjSplitOptions&) {}), ""},
        {with([](TVjSplitOptions& o) { o.trafo = 5; }), "Nincs 5. réteg (transzformátorállomás)."},
        {with([](TVjSplitOptions& o) { o.zone = 108; }),
         "A biztonsági övezet rétege nem lehet azonos a nyomvonal, a transzformátorállomás vagy a "
         "földrészletek "
         "rétegével."},
        {with([](TVjSplitOptions& o) { o.zone = 109; }),
         "A biztonsági övezet rétege nem lehet azonos a nyomvonal, a transzformátorállomás vagy a "
         "földrészletek "
         "rétegével."},
        {with([](TVjSplitOptions& o) { o.zone = 20; }),
         "A biztonsági övezet rétege nem lehet azonos a nyomvonal, a transzformátorállomás vagy a "
         "földrészletek "
         "rétegével."},
        {with([](TVjSplitOptions& o) { o.zone = 107; }),
         "A biztonsági övezet rétegének (107.) táblájában nincs FELIRAT mező."},
        {with([](TVjSplitOptions& o) { o.minArea = -1; }), "A minimális terület nem lehet negatív."},
        {with([](TVjSplitOptions& o) { o.zoneNo = 0; }), "A kezdő pontszám pozitív egész szám legyen."},
        {with([](TVjSplitOptions& o) { o.lineRenumber = false, o.lineNo = -4; }), ""},
    };
    TSplitMap m;
    for (const auto& k : cases) {
        // Starts non-empty so that a passing check has to clear it.
        std::string message = "x";
        EXPECT_EQ(CheckSplitOptions(m.Doc, k.options, message), *k.message == 0);
        EXPECT_EQ(message, k.message);
    }
    std::string message;
    TSplitMap noLabels(false);
    EXPECT_FALSE(CheckSplitOptions(noLabels.Doc, TVjSplitOptions{}, message));
    EXPECT_EQ(message, "Nincs 107. réteg (földrészlet sorszám).");
    m.Doc.Template->Symbols.clear();
    EXPECT_FALSE(CheckSplitOptions(m.Doc, TVjSplitOptions{}, message));
    EXPECT_EQ(message, "A sablonban nincs 1017 kódú jel (a földrészlet sorszáma).");
    // The symbol is still missing at this point, so getting the parcel-layer message shows that
    // this check comes before the symbol check.
    m.Doc.Template->LayerByNo(20)->table = "X";
    EXPECT_FALSE(CheckSplitOptions(m.Doc, TVjSplitOptions{}, message));
    EXPECT_EQ(message, "A sablonban nincs földrészlet-réteg (FOLDRESZLETEK tábla).");
    EXPECT_EQ(FindParcelLayer(m.Doc), -1);
}

TEST(SplitOptions, PreviewCountsPiecesParcelsAndSlivers) {
    // The zone covers 200 by 10 m. The first two parcels take 1000 and 999.7 m², the third 0.03 *
    // 10 = 0.3 m², below the default minimum of 0.5, and the fourth lies apart from the zone.
    TSplitMap m;
    m.Rect(0, 0, 200, 10, 22);
    m.Rect(-10, -50, 100, 50, 20);
    m.Rect(100, -50, 199.97, 50, 20);
    m.Rect(199.97, -50, 300, 50, 20);
    m.Rect(500, 500, 600, 600, 20);
    EXPECT_EQ(FindParcelLayer(m.Doc), 20);
    const uint64_t before = m.Doc.ContentHash();
    // Started at -1 so that a count left unwritten would show.
    int32_t pieces = -1, parcels = -1, dropped = -1;
    PreviewSplit(m.Doc, TVjSplitOptions{}, pieces, parcels, dropped);
    EXPECT_EQ(pieces, 2);
    EXPECT_EQ(parcels, 2);
    EXPECT_EQ(dropped, 1);
    TVjSplitOptions none;
    // With no minimum area the 0.3 m² sliver counts as a third piece.
    none.minArea = 0;
    PreviewSplit(m.Doc, none, pieces, parcels, dropped);
    EXPECT_EQ(pieces, 3);
    EXPECT_EQ(dropped, 0);
    EXPECT_EQ(m.Doc.ContentHash(), before);
    m.Doc.Template->LayerByNo(20)->table.clear();
    PreviewSplit(m.Doc, TVjSplitOptions{}, pieces, parcels, dropped);
    // Without a parcel layer there is nothing to cut by, and the earlier counts must be
    // overwritten with zeros.
    EXPECT_EQ(pieces + parcels + dropped, 0);
}
