// WMTS capabilities: reading layers and tile matrix sets, the axis order of EOV corners, the usable
// sets of a layer, filling a definition, and fetching the document over HTTP and from a file.
#include "raster/uWmtsCaps.h"

#include "raster/uWebMapRequest.h"
#include "support/TestTempDir.h"
#include "support/TestWebMapTiles.h"
#include "support/TestWmtsCaps.h"

#include <gtest/gtest.h>

#include <curl/curl.h>

namespace {

// Layer "eov" links Web Mercator first and EOV second, with limits for both EOV matrices (the
// second one's not numeric); "vegyes" links CRS84 and Web Mercator; "idegen" only CRS84. The EOV
// matrix "1" gives its corner northing first with a comma, "2" easting first, "3" no number.
const char* const MixedCaps = R"(<?xml version="1.0"?>
<Capabilities xmlns="http://www.opengis.net/wmts/1.0" xmlns:ows="http://www.opengis.net/ows/1.1">
 <Contents>
  <Layer><ows:Identifier>eov</ows:Identifier>
   <Format>image/png</Format>
   <ResourceURL format="image/jpeg" resourceType="tile" template="https://t.hu/{TileMatrix}/{TileRow}/{TileCol}.jpg"/>
   <ResourceURL format="IMAGE/PNG" resourceType="Tile" template="https://t.hu/{TileMatrix}/{TileRow}/{TileCol}.png"/>
   <ResourceURL format="image/png" resourceType="FeatureInfo" template="https://t.hu/info"/>
   <TileMatrixSetLink><TileMatrixSet>WM</TileMatrixSet></TileMatrixSetLink>
   <TileMatrixSetLink><TileMatrixSet>EOV</TileMatrixSet><TileMatrixSetLimits>
    <TileMatrixLimits><TileMatrix>1</TileMatrix><MinTileRow>0</MinTileRow><MaxTileRow>2</MaxTileRow>
     <MinTileCol>1</MinTileCol><MaxTileCol>3</MaxTileCol></TileMatrixLimits>
    <TileMatrixLimits><TileMatrix>2</TileMatrix><MinTileRow>0</MinTileRow><MaxTileRow>x</MaxTileRow>
     <MinTileCol>0</MinTileCol><MaxTileCol>7</MaxTileCol></TileMatrixLimits>
   </TileMatrixSetLimits></TileMatrixSetLink>
  </Layer>
  <Layer><ows:Identifier>vegyes</ows:Identifier>
   <TileMatrixSetLink><TileMatrixSet>CRS84</TileMatrixSet></TileMatrixSetLink>
   <TileMatrixSetLink><TileMatrixSet>WM</TileMatrixSet></TileMatrixSetLink>
  </Layer>
  <Layer><ows:Identifier>idegen</ows:Identifier>
   <TileMatrixSetLink><TileMatrixSet>CRS84</TileMatrixSet></TileMatrixSetLink>
  </Layer>
  <TileMatrixSet><ows:Identifier>EOV</ows:Identifier><ows:SupportedCRS>EPSG:23700</ows:SupportedCRS>
   <TileMatrix><ows:Identifier>2</ows:Identifier><ScaleDenominator>500000</ScaleDenominator>
    <TopLeftCorner>500000 300000</TopLeftCorner><TileWidth>256</TileWidth><TileHeight>256</TileHeight>
    <MatrixWidth>8</MatrixWidth><MatrixHeight>6</MatrixHeight></TileMatrix>
   <TileMatrix><ows:Identifier>1</ows:Identifier><ScaleDenominator>1000000</ScaleDenominator>
    <TopLeftCorner> 300000,500000 </TopLeftCorner><TileWidth>256</TileWidth><TileHeight>256</TileHeight>
    <MatrixWidth>4</MatrixWidth><MatrixHeight>3</MatrixHeight></TileMatrix>
   <TileMatrix><ows:Identifier>3</ows:Identifier><ScaleDenominator>250000</ScaleDenominator>
    <TopLeftCorner>500000 észak</TopLeftCorner><TileWidth>256</TileWidth><TileHeight>256</TileHeight>
    <MatrixWidth>16</MatrixWidth><MatrixHeight>12</MatrixHeight></TileMatrix>
  </TileMatrixSet>
  <TileMatrixSet><ows:Identifier>CRS84</ows:Identifier>
   <ows:SupportedCRS>urn:ogc:def:crs:OGC:1.3:CRS84</ows:SupportedCRS>
   <TileMatrix><ows:Identifier>0</ows:Identifier><ScaleDenominator>279541132</ScaleDenominator>
    <TopLeftCorner>-180 90</TopLeftCorner><TileWidth>256</TileWidth><TileHeight>256</TileHeight>
    <MatrixWidth>2</MatrixWidth><MatrixHeight>1</MatrixHeight></TileMatrix>
  </TileMatrixSet>
  <TileMatrixSet><ows:Identifier>WM</ows:Identifier><ows:SupportedCRS>EPSG:900913</ows:SupportedCRS>
   <TileMatrix><ows:Identifier>0</ows:Identifier><ScaleDenominator>559082264.0287178</ScaleDenominator>
    <TopLeftCorner>-20037508.34 20037508.34</TopLeftCorner><TileWidth>256</TileWidth>
    <TileHeight>256</TileHeight><MatrixWidth>1</MatrixWidth><MatrixHeight>1</MatrixHeight></TileMatrix>
  </TileMatrixSet>
 </Contents>
</Capabilities>)";

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. After a failed
// parse the caller still gets whatever caps holds, so tests should check sizes before indexing.
TWmtsCaps Parsed(const std::string& text) {
    TWmtsCaps caps;
    std::string error;
    EXPECT_TRUE(ParseWmtsCapabilities(text, caps, error)) << error;
    return caps;
}

// The prefix before an element name is the document's free choice, so the same content has to read
// alike without one, with wmts: and with an arbitrary x:.
TEST(WmtsCaps, PrefixedElementsReadLikePlainOnes) {
    for (const std::string prefix : {"", "wmts:", "x:"}) {
        const TWmtsCaps caps =
            Parsed(WorldWmtsCaps("https://t.hu/{TileMatrix}/{TileRow}/{TileCol}.png", prefix));
        EXPECT_EQ(caps.Title, "Teszt WMTS") << prefix;
        ASSERT_EQ(caps.Layers.size(), 1u) << prefix;
        const TWmtsCapLayer& l = caps.Layers[0];
        EXPECT_EQ(l.Id, "orto");
        EXPECT_EQ(l.Title, "Ortofotó");
        EXPECT_EQ(l.Styles, (std::vector<std::string>{"alap", "szurke"}));
        EXPECT_EQ(l.DefaultStyle, "szurke"); // isDefault="TRUE"
        EXPECT_EQ(l.Formats, (std::vector<std::string>{"image/jpeg", "image/png"}));
        EXPECT_EQ(l.SetLinks, std::vector<std::string>{"WM"});
        ASSERT_EQ(l.Templates.size(), 1u);
        ASSERT_EQ(caps.Sets.size(), 1u);
        EXPECT_EQ(caps.Sets[0].Crs, 3857);
        ASSERT_EQ(caps.Sets[0].Levels.size(), 1u);
        // The world is 2 x 20037508.3427892 units wide; over 256 pixels that is 156543.034 units
        // per pixel.
        EXPECT_NEAR(caps.Sets[0].Levels[0].Res, 156543.034, 0.001);
        EXPECT_DOUBLE_EQ(caps.Sets[0].Levels[0].Left, -20037508.3427892);
        EXPECT_DOUBLE_EQ(caps.Sets[0].Levels[0].Top, 20037508.3427892);
    }
}

// Three ways to fail: well-formed XML with another root, whose name is quoted without its prefix;
// a layer that has no identifier and so does not count; and text that is not XML.
TEST(WmtsCaps, DocumentsThatAreNotCapabilitiesFailWithTheirText) {
    struct Case {
        std::string text, error;
    };
    const Case cases[] = {
        {R"(<ows:ExceptionReport xmlns:ows="http://www.opengis.net/ows/1.1"><ows:Exception/></ows:ExceptionReport>)",
         "A válasz nem WMTS-szolgáltatás leírása. (ExceptionReport)"},
        {"<Capabilities><Contents><Layer><Title>névtelen</Title></Layer></Contents></Capabilities>",
         "A szolgáltatás leírásában nincs réteg."},
    };
    for (const Case& c : cases) {
        TWmtsCaps caps;
        std::string error;
        EXPECT_FALSE(ParseWmtsCapabilities(c.text, caps, error));
        EXPECT_EQ(error, c.error);
    }
    TWmtsCaps caps;
    std::string error;
    EXPECT_FALSE(ParseWmtsCapabilities("Service Unavailable <html", caps, error));
    const std::string head = "A szolgáltatás leírása nem olvasható (nem XML): ";
    // Only the fixed beginning is compared, since the rest is the XML parser's own wording.
    EXPECT_EQ(error.substr(0, head.size()), head);
    EXPECT_GT(error.size(), head.size()); // the parser's message follows
}

TEST(WmtsCaps, EovCornersLayerSetsAndLimits) {
    const TWmtsCaps caps = Parsed(MixedCaps);
    // The cast relies on the set being present: an unknown name gives -1, which would become a
    // huge index.
    const TWmtsCapSet& eov = caps.Sets[size_t(WmtsSetIndex(caps, "EOV"))];
    ASSERT_EQ(eov.Levels.size(), 2u); // the matrix without a numeric corner is skipped
    // Matrix 1 writes 300000,500000 and matrix 2 writes 500000 300000. Both have to end up with
    // the easting in Left and the northing in Top, so the order is judged for each corner by its
    // values and not once for the set.
    for (const TWmtsLevel& lv : eov.Levels) {
        EXPECT_DOUBLE_EQ(lv.Left, 500000) << lv.Id;
        EXPECT_DOUBLE_EQ(lv.Top, 300000) << lv.Id;
    }
    EXPECT_EQ(eov.Levels[0].Id, "1"); // coarsest first
    // A set in an unsupported projection stays in the list with code 0; it is left out only when
    // the usable sets of a layer are asked for.
    EXPECT_EQ(caps.Sets[size_t(WmtsSetIndex(caps, "CRS84"))].Crs, 0);
    EXPECT_EQ(caps.Sets[size_t(WmtsSetIndex(caps, "WM"))].Crs, 3857);
    // Set names are matched exactly, including case.
    EXPECT_EQ(WmtsSetIndex(caps, "wm"), -1);

    // EOV comes first although the layer links WM before it; this order decides the set taken when
    // none is named.
    EXPECT_EQ(WmtsLayerMatrixSets(caps, WmtsLayerIndex(caps, "eov")),
              (std::vector<std::string>{"EOV", "WM"}));
    // The CRS84 link is dropped, which leaves one usable set.
    EXPECT_EQ(WmtsLayerMatrixSets(caps, WmtsLayerIndex(caps, "vegyes")), std::vector<std::string>{"WM"});
    // An index past the three layers gives an empty list.
    EXPECT_TRUE(WmtsLayerMatrixSets(caps, 7).empty());

    TWebMapDef def;
    def.Name = "x";
    def.Url = "https://t.hu/wmts";
    std::string error;
    // The empty arguments leave set, style and format to the function. It takes the first usable
    // set, EOV, and copies that set's projection and levels into the definition.
    ASSERT_TRUE(ApplyWmtsCapabilities(def, caps, "eov", "", "", "", error)) << error;
    EXPECT_EQ(def.MatrixSet, "EOV");
    EXPECT_EQ(def.Crs, 23700);
    ASSERT_EQ(def.Levels.size(), 2u);
    // The limits belong to the link between layer and set, and are matched to a level by its
    // identifier: matrix 1 allows columns 1 to 3 and rows 0 to 2.
    EXPECT_TRUE(def.Levels[0].HasLimits);
    EXPECT_EQ(def.Levels[0].ColMin, 1);
    EXPECT_EQ(def.Levels[0].RowMax, 2);
    EXPECT_FALSE(def.Levels[1].HasLimits); // MaxTileRow "x"
    EXPECT_EQ(WmtsLevelsSummary(def),
              "2 szint (1:1000000 – 1:500000), EPSG:23700, 256 × 256 képpontos csempe");
    // A named set overrides the preference for EOV. Its link has no limits, so none may linger
    // from the EOV levels applied before.
    ASSERT_TRUE(ApplyWmtsCapabilities(def, caps, "eov", "WM", "", "", error)) << error;
    EXPECT_EQ(def.MatrixSet, "WM");
    EXPECT_FALSE(def.Levels[0].HasLimits);

    // A failed call has to leave the definition as it was, so that a working source is not half
    // overwritten; this copy is the reference for that.
    const TWebMapDef before = def;
    // The layer exists but links only CRS84, which gives another message than the unknown layer
    // below.
    EXPECT_FALSE(ApplyWmtsCapabilities(def, caps, "idegen", "", "", "", error));
    EXPECT_EQ(error, "A „idegen” rétegnek nincs EPSG:23700 (EOV) vagy EPSG:3857 (Web Mercator) vetületű "
                     "csempemátrixa.");
    EXPECT_FALSE(ApplyWmtsCapabilities(def, caps, "nincs", "", "", "", error));
    EXPECT_EQ(error, "A szolgáltatásnak nincs „nincs” rétege.");
    EXPECT_EQ(def.MatrixSet, before.MatrixSet);
    EXPECT_EQ(def.Layers, before.Layers);
}

TEST(WmtsCaps, StyleFormatAndTemplateChoice) {
    const TWmtsCaps caps = Parsed(WorldWmtsCaps("https://t.hu/{TileMatrix}/{TileRow}/{TileCol}.png"));
    TWebMapDef def;
    def.Url = "https://t.hu/1.0.0/WMTSCapabilities.xml";
    std::string error;
    // An unknown style falls back to the layer's default, szurke, and a format that the layer does
    // not offer falls back to image/jpeg, the first it lists.
    ASSERT_TRUE(ApplyWmtsCapabilities(def, caps, "", "", "nincs-ilyen", "image/webp", error)) << error;
    EXPECT_EQ(def.Layers, "orto"); // empty id: the first layer
    EXPECT_EQ(def.Styles, "szurke");
    EXPECT_EQ(def.Format, "image/jpeg");
    EXPECT_EQ(def.Template,
              "https://t.hu/{TileMatrix}/{TileRow}/{TileCol}.png"); // the only one, though not JPEG
    EXPECT_EQ(def.Name, "");                                        // only the validated copy is named

    const TWmtsCaps mixed = Parsed(MixedCaps);
    // The layer offers three templates. Format and resource type match in any case, so IMAGE/PNG
    // with Tile is chosen; the FeatureInfo template is passed over although its format is spelled
    // exactly as asked.
    ASSERT_TRUE(ApplyWmtsCapabilities(def, mixed, "eov", "", "", "image/png", error)) << error;
    EXPECT_EQ(def.Template, "https://t.hu/{TileMatrix}/{TileRow}/{TileCol}.png");
    // With a query address instead of an XML document the template is emptied, which makes
    // WmtsTileUrl build the query form. The value left by the previous call has to go, or tiles
    // would still come from the template.
    def.Url = "https://t.hu/wmts?SERVICE=WMTS";
    ASSERT_TRUE(ApplyWmtsCapabilities(def, mixed, "eov", "", "", "image/png", error)) << error;
    EXPECT_EQ(def.Template, ""); // a KVP service
    ASSERT_TRUE(ApplyWmtsCapabilities(def, mixed, "vegyes", "", "", "", error)) << error;
    EXPECT_EQ(def.Format, "image/png"); // nothing listed, nothing asked
}

// Only 23700 and 3857 are usable, so every other system reads as 0, EPSG:4326 included. The
// version part of a URN or address is skipped, 900913 and 102100 are older codes for 3857, and a
// bare number or trailing characters are refused.
TEST(WmtsCaps, CrsCodes) {
    const std::pair<const char*, int32_t> cases[] = {
        {"EPSG:4326", 0},
        {"urn:ogc:def:crs:OGC:1.3:CRS84", 0},
        {"urn:ogc:def:crs:EPSG::23700", 23700},
        {" http://www.opengis.net/def/crs/EPSG/0/23700 ", 23700},
        {"urn:ogc:def:crs:EPSG:6.18.3:3857", 3857},
        {"epsg:900913", 3857},
        {"EPSG:102100", 3857},
        {"EPSG:3857x", 0},
        {"23700", 0},
    };
    for (const auto& [text, code] : cases) EXPECT_EQ(EpsgFromCrsText(text), code) << text;
}

// The arguments are the two corner numbers as written, then the width and height of the matrix in
// map units. With zero extents the corner alone has to decide.
TEST(WmtsCaps, CornerAxisOrder) {
    EXPECT_TRUE(CornerLooksSwapped(300000, 500000, 0, 0));
    EXPECT_FALSE(CornerLooksSwapped(500000, 300000, 0, 0));
    // Matrix 1 of the document above: 4 x 256 pixels at 280 units give 286720, 3 x 256 give
    // 215040. Read northing first, it spans eastings 500000 to 786720 and northings 84960 to
    // 300000, which fits EOV; as written it would span 300000 to 586720 and 284960 to 500000.
    EXPECT_TRUE(CornerLooksSwapped(300000, 500000, 286720, 215040));
    EXPECT_FALSE(CornerLooksSwapped(500000, 300000, 286720, 215040));
    // Both readings cover the country alike: kept as written.
    EXPECT_FALSE(CornerLooksSwapped(380000, 400000, 573440, 358400));
}

class WmtsFetch : public testing::Test {
protected:
    // Runs once, before the first test of the suite, so libcurl is initialised ahead of any
    // transfer.
    static void SetUpTestSuite() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};

TEST_F(WmtsFetch, ServedAndFileDocumentsAndWhereTheCredentialsGo) {
    // Two servers on different ports are two origins: one serves the capabilities, the other the
    // tiles that its template points to.
    TestHttpServer tiles;
    tiles.Serve("/t/0/0/0.png", Answer(200, PngBytes(256, 256)));
    tiles.Start();
    TestHttpServer service;
    service.Serve("/caps/WMTSCapabilities.xml",
                  Answer(200, WorldWmtsCaps(tiles.Url("/t/{TileMatrix}/{TileRow}/{TileCol}.png"))));
    service.Serve("/wmts", Answer(404));
    service.Start();

    TWebMapDef def;
    def.Name = "védett";
    def.Url = service.Url("/caps/WMTSCapabilities.xml");
    def.User = "anna";
    def.Password = "titok";
    TWmtsCaps caps;
    std::string error;
    ASSERT_TRUE(FetchWmtsCapabilities(def, WebMapUserAgent(), 20, caps, error)) << error;
    ASSERT_TRUE(ApplyWmtsCapabilities(def, caps, "orto", "", "", "image/png", error)) << error;
    std::string body;
    int32_t status = 0;
    // The definition still holds the user name and password, but its address names the service, so
    // the tile server must not receive them.
    ASSERT_TRUE(FetchWebMapUrl(def, WmtsTileUrl(def, 0, 0, 0), WebMapUserAgent(), 10, body, status, 1 << 20));
    EXPECT_EQ(status, 200);
    // The capabilities request is the only one the service has seen, and it did carry the login.
    ASSERT_EQ(service.Requests().size(), 1u);
    EXPECT_FALSE(service.Requests()[0].Header("Authorization").empty());
    EXPECT_EQ(service.Requests()[0].Header("User-Agent"), WebMapUserAgent());
    ASSERT_EQ(tiles.Requests().size(), 1u);
    EXPECT_EQ(tiles.Requests()[0].Header("Authorization"), ""); // another origin

    def.Url = service.Url("/wmts");
    // An address that is not an XML document gets the GetCapabilities query appended, and an HTTP
    // error becomes the status text.
    EXPECT_FALSE(FetchWmtsCapabilities(def, WebMapUserAgent(), 20, caps, error));
    EXPECT_EQ(error, HttpStatusText(404));
    EXPECT_EQ(service.Requests().back().Path, "/wmts?SERVICE=WMTS&REQUEST=GetCapabilities&VERSION=1.0.0");

    TempDir dir;
    const std::string file = (dir.Path / "WMTSCapabilities.xml").string();
    WriteAll(file, WorldWmtsCaps("", "ows:"));
    def.Url = "file://" + file;
    ASSERT_TRUE(FetchWmtsCapabilities(def, WebMapUserAgent(), 20, caps, error)) << error;
    EXPECT_EQ(caps.Layers.at(0).Id, "orto");

    // An empty address and an unsupported scheme each give their own message, not a general
    // connection error.
    for (const auto& [url, text] :
         {std::pair{"", "Adja meg az URL-t."},
          {"ftp://t.hu/wmts", "Az URL http://, https:// vagy file:/// kezdetű legyen."}}) {
        def.Url = url;
        EXPECT_FALSE(FetchWmtsCapabilities(def, WebMapUserAgent(), 20, caps, error));
        EXPECT_EQ(error, text);
    }
}

} // namespace
