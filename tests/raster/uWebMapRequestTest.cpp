/*
 * Checks how web map definitions become tile, picture and capabilities addresses, request headers
 * and user messages, then fetches such addresses from local files and a test server. The address
 * tests compare whole strings, so the order and encoding of parameters are part of what is held
 * fixed. The fetch tests read three outcomes together: the return value, the status and the body.
 * A fetch returns false with status 0 when no answer came, and true with a status otherwise, where
 * -1 stands for a body above the limit.
 */
#include "raster/uWebMapRequest.h"

#include "model/uBase64.h"
#include "model/uVersion.h"
#include "support/TestHttpServer.h"
#include "support/TestTempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {
TWebMapDef Def(TWebMapKind kind, const std::string& url) {
    TWebMapDef d;
    d.Name = "n";
    d.Kind = kind;
    d.Url = url;
    return d;
}

// The address already carries Layer=x, which has to give way to the definition's own layer, while
// key=1 has to survive. The spaces and the colon in the names make missing encoding visible. There
// is one level, so 0 is the only valid level index; an empty templ selects the query form of the
// tile address.
TWebMapDef Wmts(const std::string& templ) {
    TWebMapDef d = Def(wmkWmts, "https://w.example/wmts?key=1&Layer=x&");
    d.Layers = "lay er";
    d.MatrixSet = "EOV set";
    d.Template = templ;
    d.Format = "image/jpeg";
    TWmtsLevel l;
    l.Id = "EOV:3";
    d.Levels = {l};
    return d;
}
} // namespace

// The results end in ? or & so that parameters can be appended directly. Names are matched without
// regard to case, and each service drops only its own parameters: bbox goes for WMS but stays for
// WMTS, while layer, style and tilecol do the reverse. Empty pieces, as in &&, vanish.
TEST(WebMapUrls, ServiceAddresses) {
    struct TCase {
        const char* in;
        const char* wms;
        const char* wmts;
    } cases[] = {
        {" https://a/wms?SERVICE=WMS&map=a.map&bbox=1,2,3,4&", "https://a/wms?map=a.map&",
         "https://a/wms?map=a.map&bbox=1,2,3,4&"},
        {"https://a/w", "https://a/w?", "https://a/w?"},
        {"https://a/w?", "https://a/w?", "https://a/w?"},
        {"https://a/w?LaYeRs=x&layer=y&&StYlE&tilecol=3&AcceptVersions=1&k",
         "https://a/w?layer=y&StYlE&tilecol=3&AcceptVersions=1&k&", "https://a/w?LaYeRs=x&k&"},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(WmsBaseUrl(c.in), c.wms) << c.in;
        EXPECT_EQ(WmtsBaseUrl(c.in), c.wmts) << c.in;
    }
    // The comma stays because it separates layer names in a list; é becomes its two UTF-8 bytes,
    // C3 and A9.
    EXPECT_EQ(UrlEncode("a b,c~-._/é?&"), "a%20b,c~-._%2F%C3%A9%3F%26");
}

TEST(WebMapUrls, XyzTiles) {
    // The arguments are x 5, y 2, zoom 3. {-y} counts rows from the bottom: 2^3 - 1 - 2 = 5. Each
    // {q} digit is the x bit plus twice the y bit, highest first: 101 and 010 give 121. Upper-case
    // placeholders are left alone here.
    EXPECT_EQ(XyzTileUrl(Def(wmkXyz, "https://t/{z}/{x}/{-y}/{y}/{q}/{Z}{X}{Y}"), 5, 2, 3),
              "https://t/3/5/5/2/121/{Z}{X}{Y}");
    // At zoom 0 there are no bits to write, so {q} becomes empty; a repeated placeholder is
    // replaced each time.
    EXPECT_EQ(XyzTileUrl(Def(wmkXyz, "https://t/{z}{z}/{q}"), 0, 0, 0), "https://t/00/");
}

TEST(WebMapUrls, WmsGetMap) {
    TWebMapDef d = Def(wmkWms, " https://m/wms?map=a.map&request=x");
    d.Layers = "a b,c";
    d.Styles = "";
    d.Crs = 23700;
    d.Version = "1.1.1";
    d.Format = "IMAGE/PNG";
    // Coordinates get three decimals and no exponent, so 1e6 is written 1000000.000. STYLES is
    // sent even when empty, and the PNG format, recognised in any case, adds TRANSPARENT=TRUE.
    EXPECT_EQ(WmsGetMapUrl(d, 650000, -12.5, 650001.0004, 1e6, 800, 600),
              "https://m/"
              "wms?map=a.map&SERVICE=WMS&REQUEST=GetMap&VERSION=1.1.1&LAYERS=a%20b,c&STYLES=&SRS=EPSG:23700"
              "&BBOX=650000.000,-12.500,650001.000,1000000.000&WIDTH=800&HEIGHT=600&FORMAT=IMAGE%2FPNG&"
              "TRANSPARENT=TRUE");
    // Version 1.3.0 renames SRS to CRS but keeps the easting-first BBOX order; JPEG gets no
    // TRANSPARENT.
    d.Version = "1.3.0";
    d.Format = "image/jpeg";
    d.Styles = "s1,s 2";
    EXPECT_EQ(
        WmsGetMapUrl(d, 1, 2, 3, 4, 2, 2),
        "https://m/wms?map=a.map&SERVICE=WMS&REQUEST=GetMap&VERSION=1.3.0&LAYERS=a%20b,c&STYLES=s1,s%202"
        "&CRS=EPSG:23700&BBOX=1.000,2.000,3.000,4.000&WIDTH=2&HEIGHT=2&FORMAT=image%2Fjpeg");
}

TEST(WebMapUrls, WmtsTilesAndCapabilities) {
    // The arguments after the definition are level index, column and row, so 7 lands in {tilecol}
    // and 9 in {TileRow}. Unlike the XYZ ones, these placeholders match in any case. An empty
    // style is sent as default.
    EXPECT_EQ(
        WmtsTileUrl(Wmts("https://r/{tilematrixset}/{TILEMATRIX}/{TileRow}/{tilecol}/{STYLE}/{layer}.jpg"), 0,
                    7, 9),
        "https://r/EOV%20set/EOV%3A3/9/7/default/lay%20er.jpg");
    EXPECT_EQ(
        WmtsTileUrl(Wmts(""), 0, 7, 9),
        "https://w.example/wmts?key=1&SERVICE=WMTS&REQUEST=GetTile&VERSION=1.0.0&LAYER=lay%20er&STYLE=default"
        "&TILEMATRIXSET=EOV%20set&TILEMATRIX=EOV%3A3&TILEROW=9&TILECOL=7&FORMAT=image%2Fjpeg");
    // An index outside Levels gives an empty address instead of reading past the list.
    EXPECT_EQ(WmtsTileUrl(Wmts(""), 1, 0, 0), "");
    EXPECT_EQ(WmtsTileUrl(Wmts(""), -1, 0, 0), "");

    // Only the path decides, after trimming: .XML before the ? counts, whereas .xml inside the
    // query does not.
    EXPECT_TRUE(IsXmlUrl(" https://a/WMTSCapabilities.XML?x=1.txt "));
    EXPECT_FALSE(IsXmlUrl("https://a/wmts?f=a.xml"));
    // An XML document address is used as it stands, without query parameters.
    EXPECT_EQ(WmtsCapabilitiesUrl(Def(wmkWmts, " https://a/caps.xml ")), "https://a/caps.xml");
    EXPECT_EQ(WmtsCapabilitiesUrl(Def(wmkWmts, "https://a/wmts?request=GetTile&k=v")),
              "https://a/wmts?k=v&SERVICE=WMTS&REQUEST=GetCapabilities&VERSION=1.0.0");
}

TEST(WebMapUrls, HeadersAndTexts) {
    TWebMapDef d = Def(wmkXyz, "https://a/{q}");
    EXPECT_EQ(WebMapUserAgent(), std::string("VELM/") + AppVersion);
    EXPECT_EQ(WebMapRequestHeaders(d, "VELM/1"), "User-Agent: VELM/1");
    // A password without a user name adds no Authorization header, while a user name with an empty
    // password does, as "anna:".
    d.Password = "p";
    EXPECT_EQ(WebMapRequestHeaders(d, ""), "");
    d.User = "anna";
    d.Password = "";
    EXPECT_EQ(WebMapRequestHeaders(d, "A"), "User-Agent: A\r\nAuthorization: Basic " + EncodeBase64("anna:"));
    d.Password = "jó:x";
    EXPECT_EQ(WebMapRequestHeaders(d, ""), "Authorization: Basic " + EncodeBase64("anna:jó:x"));

    // Status 0 means no answer and -1 an oversized one. 204 shares its wording with 404, and 304
    // is reported as a plain error, not as a redirect.
    struct TCase {
        int32_t status;
        const char* text;
    } cases[] = {
        {0, "A szolgáltatás nem érhető el (nincs kapcsolat vagy időtúllépés)."},
        {200, "A szolgáltató üres választ adott: ezen a helyen nincs képe."},
        {204, "A szolgáltató ezen a helyen nem adott képet (HTTP 204): ellenőrizze a címet és a nagyítási "
              "szinteket."},
        {404, "A szolgáltató ezen a helyen nem adott képet (HTTP 404): ellenőrizze a címet és a nagyítási "
              "szinteket."},
        {308, "A szolgáltató más címre irányít (HTTP 308); jelszóval védett forrásnál a program ezt nem "
              "követi: adja "
              "meg a végleges címet (pl. https:// kezdettel)."},
        {301, "A szolgáltató más címre irányít (HTTP 301); jelszóval védett forrásnál a program ezt nem "
              "követi: adja "
              "meg a végleges címet (pl. https:// kezdettel)."},
        {403,
         "A szolgáltató elutasította a hozzáférést (HTTP 403): ellenőrizze a felhasználónevet és a jelszót."},
        {401,
         "A szolgáltató elutasította a hozzáférést (HTTP 401): ellenőrizze a felhasználónevet és a jelszót."},
        {-1, "A szolgáltató válasza túl nagy, a program nem dolgozza fel."},
        {500, "A szolgáltató hibát adott (HTTP 500)."},
        {304, "A szolgáltató hibát adott (HTTP 304)."},
    };
    for (const TCase& c : cases) EXPECT_EQ(HttpStatusText(c.status), c.text) << c.status;

    // Each control character becomes one space, so \r\n leaves two, and the ends are trimmed.
    EXPECT_EQ(ResponseSnippet("  <err>\tbad\r\nthing</err>  "), "<err> bad  thing</err>");
    EXPECT_EQ(ResponseSnippet(std::string("\x89PNG\r\n\x1a\n", 8)), "");
    EXPECT_EQ(ResponseSnippet(std::string(400, 'a')).size(), 300u);
    // A control byte just beyond the 300-character cut neither lengthens the snippet nor empties
    // it.
    EXPECT_EQ(ResponseSnippet(std::string(300, 'a') + '\x01'), std::string(300, 'a'));
    EXPECT_EQ(NotImageText(""), "A szolgáltató válasza nem kép (PNG / JPEG).");
    EXPECT_EQ(NotImageText("<html>no</html>"),
              "A szolgáltató válasza nem kép (PNG / JPEG).\r\n<html>no</html>");
}

TEST(WebMapFetch, LocalFiles) {
    TempDir dir;
    WriteAll(dir.Path / "tile é.png", "PNGDATA");
    const std::string base = "file://" + dir.Path.string();
    TWebMapDef d = Def(wmkXyz, base + "/{q}");
    std::string body;
    // A start value that no outcome below yields, so the fetch has to write the status itself.
    int32_t status = 7;
    // The query is cut off and the percent escapes are decoded before the file is opened.
    EXPECT_TRUE(FetchWebMapUrl(d, base + "/tile%20%C3%A9.png?x=1&y=2", "", 5, body, status, 100));
    EXPECT_EQ(status, 200);
    EXPECT_EQ(body, "PNGDATA");
    // PNGDATA has 7 bytes: a limit of 6 gives -1 and an empty body, a limit of 7 lets it through.
    EXPECT_TRUE(FetchWebMapUrl(d, base + "/tile%20%C3%A9.png", "", 5, body, status, 6));
    EXPECT_EQ(status, -1);
    EXPECT_EQ(body, "");
    EXPECT_TRUE(FetchWebMapUrl(d, "FILE:///" + dir.Path.string().substr(1) + "/tile%20%C3%A9.png", "", 5,
                               body, status, 7));
    EXPECT_EQ(status, 200);

    // Opening a FIFO without a writer would block and /dev/zero never ends, so anything but a
    // regular file has to be refused before it is read. A directory and a broken percent escape
    // give the same 404.
    ASSERT_EQ(mkfifo((dir.Path / "fifo").c_str(), 0600), 0);
    for (const std::string& url :
         {base + "/missing.png", base + "/fifo", base, std::string("file:///dev/zero"), base + "/bad%zz"}) {
        EXPECT_TRUE(FetchWebMapUrl(d, url, "", 5, body, status, 100)) << url;
        EXPECT_EQ(status, 404) << url;
        EXPECT_EQ(body, "");
    }
}

TEST(WebMapFetch, OverHttp) {
    TestHttpServer server;
    server.Serve("/ok.png", {200, "tile-bytes", "", 0, false});
    server.Serve("/gone", {404, "<html>gone</html>", "", 0, false});
    server.Serve("/big", {200, std::string(8 * 1024 * 1024 + 1, 'x'), "", 0, false});
    server.Serve("/exact", {200, std::string(8 * 1024 * 1024, 'x'), "", 0, false});
    server.Serve("/moved", {302, "", "Location: /ok.png\r\n", 0, false});
    server.Serve("/hold", {200, "", "", 0, true});
    server.Start();

    // The definition's own address sets the origin that may receive the user name and password.
    TWebMapDef d = Def(wmkXyz, server.Url("/{z}/{x}/{y}.png"));
    d.User = "anna";
    d.Password = "titok";
    const std::string agent = WebMapUserAgent();
    const int32_t max = 8 * 1024 * 1024;
    std::string body;
    int32_t status = 0;

    EXPECT_TRUE(FetchWebMapUrl(d, server.Url("/ok.png?a=1"), agent, 10, body, status, max));
    EXPECT_EQ(status, 200);
    EXPECT_EQ(body, "tile-bytes");
    // The body of an error answer is handed on together with its status.
    EXPECT_TRUE(FetchWebMapUrl(d, server.Url("/gone"), agent, 10, body, status, max));
    EXPECT_EQ(status, 404);
    EXPECT_EQ(body, "<html>gone</html>");
    EXPECT_TRUE(FetchWebMapUrl(d, server.Url("/big"), agent, 10, body, status, max));
    EXPECT_EQ(status, -1);
    EXPECT_EQ(body, "");
    EXPECT_TRUE(FetchWebMapUrl(d, server.Url("/exact"), agent, 10, body, status, max));
    EXPECT_EQ(status, 200);
    EXPECT_EQ(body.size(), size_t(max));
    // With credentials a redirect is shown to the caller, never followed.
    EXPECT_TRUE(FetchWebMapUrl(d, server.Url("/moved"), agent, 10, body, status, max));
    EXPECT_EQ(status, 302);
    // The same server under another host name is another origin: no password for it.
    const std::string otherHost = "http://localhost:" + std::to_string(server.Port) + "/ok.png";
    EXPECT_TRUE(FetchWebMapUrl(d, otherHost, agent, 10, body, status, max));
    EXPECT_EQ(status, 200);
    EXPECT_FALSE(FetchWebMapUrl(d, server.Url("/hold"), agent, 1, body, status, max));
    EXPECT_EQ(status, 0);
    EXPECT_EQ(body, "");

    const std::vector<TestHttpServer::Request> reqs = server.Requests();
    // The seven fetches above give at least seven requests, and the indexes below follow their
    // order.
    ASSERT_GE(reqs.size(), 7u);
    EXPECT_EQ(reqs[0].Path, "/ok.png?a=1");
    EXPECT_EQ(reqs[0].Header("User-Agent"), std::string("VELM/") + AppVersion);
    EXPECT_EQ(reqs[0].Header("Authorization"), "Basic " + EncodeBase64("anna:titok"));
    EXPECT_EQ(reqs[4].Path, "/moved");
    // This is the localhost fetch. The /moved answer points to the same path, so the 302 checked
    // above is what shows that the redirect was not followed.
    EXPECT_EQ(reqs[5].Path, "/ok.png");
    EXPECT_EQ(reqs[5].Header("Authorization"), "");
    EXPECT_EQ(reqs[5].Header("User-Agent"), std::string("VELM/") + AppVersion);
}

TEST(WebMapFetch, UnreachableServerGivesStatusZero) {
    uint16_t port;
    {
        TestHttpServer closed; // bound and released again: nobody listens there
        port = closed.Port;
    }
    // Both outputs start with leftovers that a failed fetch has to clear.
    std::string body = "x";
    int32_t status = 9;
    EXPECT_FALSE(FetchWebMapUrl(Def(wmkXyz, "http://127.0.0.1/{q}"),
                                "http://127.0.0.1:" + std::to_string(port) + "/", "", 2, body, status, 100));
    EXPECT_EQ(status, 0);
    EXPECT_EQ(body, "");
}
