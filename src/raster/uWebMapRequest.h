#pragma once
// Request URLs of web-map sources (XYZ tiles, WMS GetMap, WMTS GetTile and capabilities), their
// HTTP headers, fetching over HTTP or from a file:/// URL, and the texts of failures. Stateless:
// any thread.
#include "platform/uWebMap.h"

#include <cstdint>
#include <string>

// Percent-encoding of every UTF-8 byte but A-Z a-z 0-9 - . _ ~ and ",".
std::string UrlEncode(const std::string& text);
// The trimmed service address ready for parameters (ends in "?" or "&"), the service's own
// parameters dropped and the server's kept.
std::string WmsBaseUrl(const std::string& address);
std::string WmtsBaseUrl(const std::string& address);
std::string XyzTileUrl(const TWebMapDef& def, int32_t x, int32_t y, int32_t z);
// The box in the source's Crs, easting before northing.
std::string WmsGetMapUrl(const TWebMapDef& def, double minX, double minY, double maxX, double maxY,
                         int32_t width, int32_t height);
// '' for a level index outside def.Levels.
std::string WmtsTileUrl(const TWebMapDef& def, int32_t level, int32_t col, int32_t row);
bool IsXmlUrl(const std::string& address);
std::string WmtsCapabilitiesUrl(const TWebMapDef& def);

std::string WebMapUserAgent();
// "User-Agent" and Basic "Authorization" lines joined by CR LF.
std::string WebMapRequestHeaders(const TWebMapDef& def, const std::string& userAgent);
// Fetches url for def. Status: the HTTP status, 0 for no connection or time-out (result false),
// -1 for a body above maxBytes (the body is then empty), 404 for a file:/// URL naming no regular
// readable file. The credentials go only to the scheme, host and port of def.Url, never to a file.
// Never throws.
bool FetchWebMapUrl(const TWebMapDef& def, const std::string& url, const std::string& userAgent,
                    int32_t timeoutSeconds, std::string& body, int32_t& status, int32_t maxBytes);

std::string HttpStatusText(int32_t status);
// The start of a text body for the user; '' for binary content.
std::string ResponseSnippet(const std::string& body);
std::string NotImageText(const std::string& body);
