/*
 * Turns a map source's settings and a tile or box into a request URL, carries the request out and
 * words its failures. The WMS and WMTS builders strip the configured address of parameters they
 * set themselves and append their own, while templates get their placeholders replaced.
 * FetchWebMapUrl then reads a local file or sends an HTTP request, comparing origins to decide
 * whether the credentials go along. The status it reports feeds HttpStatusText, which also knows
 * the non-HTTP values 0 and -1, and NotImageText words the case of a body that arrived but is no
 * picture.
 */
#include "raster/uWebMapRequest.h"

#include "model/uBase64.h"
#include "model/uText.h"
#include "model/uVersion.h"
#include "platform/uHttpGet.h"
#include "raster/uWebMapRender.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <fcntl.h>
#include <initializer_list>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Names must be lower case here, as BaseUrl lowers the address's names before comparing.
const std::initializer_list<std::string_view> kWmsReserved = {"service", "request", "version", "layers",
                                                              "styles",  "crs",     "srs",     "bbox",
                                                              "width",   "height",  "format",  "transparent"};
const std::initializer_list<std::string_view> kWmtsReserved = {
    "service",       "request",    "version", "layer",   "style",         "format",
    "tilematrixset", "tilematrix", "tilerow", "tilecol", "acceptversions"};

// Keeps foreign parameters exactly as typed, without encoding them again: the query
// map=a&REQUEST=b&&c becomes map=a&c&.
std::string BaseUrl(const std::string& address, std::initializer_list<std::string_view> reserved) {
    const std::string a = Trim(address);
    const size_t q = a.find('?');
    if (q == std::string::npos) return a + "?";
    std::string out = a.substr(0, q + 1);
    // start may equal the size when the address ends in "?" or "&"; that yields an empty piece,
    // which is skipped.
    for (size_t start = q + 1; start <= a.size();) {
        size_t end = a.find('&', start);
        if (end == std::string::npos) end = a.size();
        const std::string piece = a.substr(start, end - start);
        start = end + 1;
        if (piece.empty()) continue;
        // Without "=" find returns npos, so the whole piece serves as the name.
        const std::string name = LowerAscii(piece.substr(0, piece.find('=')));
        if (std::find(reserved.begin(), reserved.end(), name) == reserved.end()) out += piece + "&";
    }
    return out;
}

// The search goes on behind the inserted text, so a value that itself contains the placeholder is
// not expanded again. what must not be empty.
void ReplaceAll(std::string& s, std::string_view what, std::string_view with) {
    for (size_t p = s.find(what); p != std::string::npos; p = s.find(what, p + with.size()))
        s.replace(p, what.size(), with);
}

void ReplaceAllNoCase(std::string& s, std::string_view what, std::string_view with) {
    const std::string lowerWhat = LowerAscii(what);
    // The lowered copy gets the same replacements as s, so that positions found in one stay valid
    // in the other.
    std::string lower = LowerAscii(s);
    for (size_t p = lower.find(lowerWhat); p != std::string::npos;
         p = lower.find(lowerWhat, p + with.size())) {
        s.replace(p, what.size(), with);
        lower.replace(p, what.size(), LowerAscii(with));
    }
}

// scheme://host:port of a URL, lower-cased, with the scheme's port made explicit.
std::string OriginOf(const std::string& url) {
    const std::string u = Trim(url);
    const size_t sep = u.find("://");
    if (sep == std::string::npos) return {};
    const std::string scheme = LowerAscii(u.substr(0, sep));
    const size_t start = sep + 3;
    const size_t end = u.find_first_of("/?#", start);
    std::string authority = u.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // User information before "@" is not part of the origin and would make equal hosts compare as
    // different.
    const size_t at = authority.rfind('@');
    if (at != std::string::npos) authority.erase(0, at + 1);
    authority = LowerAscii(authority);
    const size_t bracket = authority.rfind(']');
    const size_t colon = authority.rfind(':');
    // In a bracketed IPv6 address the colons inside the brackets are no port separator: "[::1]"
    // has no port, "[::1]:8080" has one.
    const bool hasPort = colon != std::string::npos && (bracket == std::string::npos || colon > bracket);
    // With the port spelled out, an https address without a port equals the same one ending in
    // :443.
    if (!hasPort) authority += scheme == "https" ? ":443" : scheme == "http" ? ":80" : ":";
    return scheme + "://" + authority;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The local path of a file:/// URL (query already dropped); false for a bad escape or a NUL.
bool FileUrlToPath(const std::string& url, std::string& path) {
    const std::string_view rest = std::string_view(url).substr(7); // keeps the path's leading "/"
    path.clear();
    for (size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] != '%') {
            path += rest[i];
            continue;
        }
        // The length test comes first, so a URL ending in "%4" is refused instead of being read
        // past its end.
        if (i + 2 >= rest.size() || HexDigit(rest[i + 1]) < 0 || HexDigit(rest[i + 2]) < 0) return false;
        // "%20" becomes 2 * 16 + 0 = 32, a space.
        path += char(HexDigit(rest[i + 1]) * 16 + HexDigit(rest[i + 2]));
        i += 2;
    }
    // A Windows drive letter ("/C:/...") loses the slash before it.
    if (path.size() >= 3 && path[0] == '/' && std::isalpha(uint8_t(path[1])) && path[2] == ':')
        path.erase(0, 1);
    // "%00" can put a NUL into the path, and open() would then see only the part before it.
    return !path.empty() && path.find('\0') == std::string::npos;
}

// Reads at most limit bytes of a regular file; a FIFO or device is never opened for reading.
int32_t ReadLocalFile(const std::string& path, size_t limit, std::string& body) {
    // O_NONBLOCK keeps the open from hanging on a FIFO that has no writer. The type is then
    // checked on the open descriptor, so it describes the very file that is read.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return 404;
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return 404;
    }
    std::string data;
    char buf[65536];
    bool failed = false;
    // Stopping at limit bounds the memory used, even for a file that grows while it is read.
    while (data.size() < limit) {
        const ssize_t n = read(fd, buf, std::min(sizeof buf, limit - data.size()));
        // A signal interrupted the read before any data came; trying again loses nothing.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) failed = true;
        if (n <= 0) break;
        data.append(buf, size_t(n));
    }
    close(fd);
    if (failed) return 404;
    // body is replaced only on success, so a read error leaves no partial data in it.
    body = std::move(data);
    return 200;
}
} // namespace

// Works byte by byte, so a two-byte UTF-8 letter becomes two escapes: C3 A1 gives %C3%A1. The
// comma stays because it separates the names in a WMS layer list.
std::string UrlEncode(const std::string& text) {
    std::string out;
    for (char ch : text) {
        const auto c = uint8_t(ch);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '.' || c == '_' || c == '~' || c == ',')
            out += ch;
        else
            out += fmt::format("%{:02X}", c);
    }
    return out;
}

std::string WmsBaseUrl(const std::string& address) {
    return BaseUrl(address, kWmsReserved);
}

std::string WmtsBaseUrl(const std::string& address) {
    return BaseUrl(address, kWmtsReserved);
}

std::string XyzTileUrl(const TWebMapDef& def, int32_t x, int32_t y, int32_t z) {
    std::string url = def.Url;
    ReplaceAll(url, "{z}", std::to_string(z));
    ReplaceAll(url, "{x}", std::to_string(x));
    // The row counted from the south: at z = 3, y = 2 this is 8 - 1 - 2 = 5. The clamp keeps the
    // shift within 64 bits.
    ReplaceAll(url, "{-y}", std::to_string((int64_t(1) << std::clamp(z, 0, 62)) - 1 - y));
    ReplaceAll(url, "{y}", std::to_string(y));
    ReplaceAll(url, "{q}", TileQuadKey(x, y, z));
    return url;
}

std::string WmsGetMapUrl(const TWebMapDef& def, double minX, double minY, double maxX, double maxY,
                         int32_t width, int32_t height) {
    std::string url = WmsBaseUrl(def.Url) + "SERVICE=WMS&REQUEST=GetMap&VERSION=" + def.Version +
                      "&LAYERS=" + UrlEncode(def.Layers) + "&STYLES=" + UrlEncode(def.Styles) + "&" +
                      (def.Version == "1.1.1" ? "SRS" : "CRS") + "=EPSG:" + std::to_string(def.Crs) +
                      "&BBOX=" + FormatFixedInv(minX, 3) + "," + FormatFixedInv(minY, 3) + "," +
                      FormatFixedInv(maxX, 3) + "," + FormatFixedInv(maxY, 3) +
                      "&WIDTH=" + std::to_string(width) + "&HEIGHT=" + std::to_string(height) +
                      "&FORMAT=" + UrlEncode(def.Format);
    // Asked for PNG only, since JPEG cannot carry transparency.
    if (SameTextAscii(def.Format, "image/png")) url += "&TRANSPARENT=TRUE";
    return url;
}

// level is an index into def.Levels, while the request carries that entry's Id. A template, when
// there is one, takes precedence over the parameter form.
std::string WmtsTileUrl(const TWebMapDef& def, int32_t level, int32_t col, int32_t row) {
    if (level < 0 || size_t(level) >= def.Levels.size()) return {};
    const std::string levelId = UrlEncode(def.Levels[size_t(level)].Id);
    std::string style = Trim(def.Styles);
    if (style.empty()) style = "default";
    if (!def.Template.empty()) {
        std::string url = def.Template;
        // The closing brace belongs to the search text, so "{TileMatrix}" cannot match inside
        // "{TileMatrixSet}" and the order of the replacements is free.
        ReplaceAllNoCase(url, "{TileMatrixSet}", UrlEncode(def.MatrixSet));
        ReplaceAllNoCase(url, "{TileMatrix}", levelId);
        ReplaceAllNoCase(url, "{TileRow}", std::to_string(row));
        ReplaceAllNoCase(url, "{TileCol}", std::to_string(col));
        ReplaceAllNoCase(url, "{Style}", UrlEncode(style));
        ReplaceAllNoCase(url, "{Layer}", UrlEncode(def.Layers));
        return url;
    }
    return WmtsBaseUrl(def.Url) +
           "SERVICE=WMTS&REQUEST=GetTile&VERSION=1.0.0&LAYER=" + UrlEncode(def.Layers) +
           "&STYLE=" + UrlEncode(style) + "&TILEMATRIXSET=" + UrlEncode(def.MatrixSet) +
           "&TILEMATRIX=" + levelId + "&TILEROW=" + std::to_string(row) + "&TILECOL=" + std::to_string(col) +
           "&FORMAT=" + UrlEncode(def.Format);
}

// The query is cut off first, so "caps.XML?v=1" counts as an XML address too.
bool IsXmlUrl(const std::string& address) {
    const std::string a = LowerAscii(Trim(address));
    const std::string path = a.substr(0, a.find('?'));
    return path.size() >= 4 && path.compare(path.size() - 4, 4, ".xml") == 0;
}

std::string WmtsCapabilitiesUrl(const TWebMapDef& def) {
    // Such an address already names the document itself, so no parameters are added.
    if (IsXmlUrl(def.Url)) return Trim(def.Url);
    return WmtsBaseUrl(def.Url) + "SERVICE=WMTS&REQUEST=GetCapabilities&VERSION=1.0.0";
}

std::string WebMapUserAgent() {
    return std::string("VELM/") + AppVersion;
}

// The line break goes only between two headers, so either one may be absent. A password without a
// user name is not sent.
std::string WebMapRequestHeaders(const TWebMapDef& def, const std::string& userAgent) {
    std::string h;
    if (!userAgent.empty()) h = "User-Agent: " + userAgent;
    if (!def.User.empty()) {
        if (!h.empty()) h += "\r\n";
        h += "Authorization: Basic " + EncodeBase64(def.User + ":" + def.Password);
    }
    return h;
}

bool FetchWebMapUrl(const TWebMapDef& def, const std::string& url, const std::string& userAgent,
                    int32_t timeoutSeconds, std::string& body, int32_t& status, int32_t maxBytes) {
    body.clear();
    status = 0;
    // One byte more than allowed, so that a body that is too long can be told from one that just
    // fits: with maxBytes 10, eleven bytes arrive and give -1. A negative maxBytes counts as 0.
    const size_t limit = size_t(std::max(maxBytes, int32_t(0))) + 1;
    if (StartsTextAscii("file:///", url)) {
        std::string path;
        status = FileUrlToPath(url.substr(0, url.find('?')), path) ? ReadLocalFile(path, limit, body) : 404;
        if (status == 200 && body.size() > size_t(std::max(maxBytes, int32_t(0)))) {
            body.clear();
            status = -1;
        }
        // True means that an answer exists, not that it is good: 404 and -1 return true as well,
        // so callers must look at status.
        return true;
    }
    // The password goes only where the user sent it: a template from a capabilities document may
    // name any host.
    TWebMapDef sent = def;
    // With a file as the configured source there is no server the credentials belong to, so they
    // are dropped for any HTTP address.
    if (OriginOf(url) != OriginOf(def.Url) || StartsTextAscii("file:", Trim(def.Url))) {
        sent.User.clear();
        sent.Password.clear();
    }
    int32_t code = 0;
    if (!HttpGet("GET", url, {}, {}, WebMapRequestHeaders(sent, userAgent), timeoutSeconds,
                 int32_t(std::min<size_t>(limit, INT32_MAX)), body, code)) {
        body.clear();
        status = 0;
        return false;
    }
    status = code;
    if (body.size() > size_t(std::max(maxBytes, int32_t(0)))) {
        body.clear();
        status = -1;
    }
    return true;
}

std::string HttpStatusText(int32_t status) {
    // The text for 200 is meant for an empty body; TWmsLoader asks for it when the status is 200
    // but nothing came.
    switch (status) {
    case 0:
        return "A szolgáltatás nem érhető el (nincs kapcsolat vagy időtúllépés).";
    case 200:
        return "A szolgáltató üres választ adott: ezen a helyen nincs képe.";
    case 204:
    case 404:
        return fmt::format("A szolgáltató ezen a helyen nem adott képet (HTTP {}): ellenőrizze a címet és a "
                           "nagyítási szinteket.",
                           status);
    case 301:
    case 302:
    case 303:
    case 307:
    case 308:
        return fmt::format(
            "A szolgáltató más címre irányít (HTTP {}); jelszóval védett forrásnál a program ezt "
            "nem követi: adja meg a végleges címet (pl. https:// kezdettel).",
            status);
    case 401:
    case 403:
        return fmt::format(
            "A szolgáltató elutasította a hozzáférést (HTTP {}): ellenőrizze a felhasználónevet és "
            "a jelszót.",
            status);
    case -1:
        return "A szolgáltató válasza túl nagy, a program nem dolgozza fel.";
    default:
        return fmt::format("A szolgáltató hibát adott (HTTP {}).", status);
    }
}

// Any control byte other than tab, CR or LF marks the body as binary. A PNG, for one, has 0x1A in
// its signature and so gives an empty text.
std::string ResponseSnippet(const std::string& body) {
    std::string s = body.substr(0, 300);
    for (char& c : s) {
        if (c == '\t' || c == '\n' || c == '\r')
            c = ' ';
        else if (uint8_t(c) < 32)
            return {};
    }
    return Trim(s);
}

std::string NotImageText(const std::string& body) {
    std::string text = "A szolgáltató válasza nem kép (PNG / JPEG).";
    const std::string snippet = ResponseSnippet(body);
    if (!snippet.empty()) text += "\r\n" + snippet;
    return text;
}
