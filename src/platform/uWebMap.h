#pragma once
// Web-map sources (XYZ tiles, WMS, WMTS): the source record, the factory sources file
// "sablonok/webmaps.xml", reading and writing sources and shifts as XML elements, validation with
// the user's messages, look-ups and the cache key of a source. GUI thread only; workers get copies.
#include <pugixml.hpp>

#include <cstdint>
#include <string>
#include <vector>

enum TWebMapKind : int32_t { wmkXyz = 0, wmkWms = 1, wmkWmts = 2 };

// Display names, indexed by kind.
extern const char* const WebMapKindNames[3];

// One WMTS tile matrix; Left and Top in the units of the source's Crs, Res in those units per pixel.
struct TWmtsLevel {
    std::string Id;
    double Res = 0;
    double Left = 0, Top = 0;
    int32_t TileWidth = 256, TileHeight = 256;
    int32_t Cols = 0, Rows = 0;
    bool HasLimits = false;
    int32_t ColMin = 0, ColMax = 0, RowMin = 0, RowMax = 0; // inclusive, only with HasLimits
};
using TWmtsLevelArray = std::vector<TWmtsLevel>;

struct TWebMapDef {
    std::string Id;
    std::string Name;
    TWebMapKind Kind = wmkXyz;
    std::string Url;
    int32_t ZMin = 0, ZMax = 19;
    std::string Layers;
    std::string Styles;
    std::string Format = "image/png";
    std::string Version = "1.3.0";
    int32_t Crs = 3857;
    std::string MatrixSet;
    TWmtsLevelArray Levels; // coarsest first
    std::string Template;
    std::string User;
    std::string Password;       // plain, in memory only
    std::string StoredPassword; // the protected text as read
    bool PasswordLost = false;  // StoredPassword cannot be opened by this user
    std::string Attribution;
    bool Factory = false;
};
using TWebMapDefArray = std::vector<TWebMapDef>;

// The offset (map units) by which the background of one source is drawn; (0, 0) is never stored.
struct TWebMapShift {
    std::string Id;
    double Dx = 0, Dy = 0;
    bool operator==(const TWebMapShift&) const = default;
};
using TWebMapShiftArray = std::vector<TWebMapShift>;

// The factory sources file, beside the executable.
std::string WebMapSourcesFile();

void ResetWebMapDef(TWebMapDef& def);
// The "Map" children of element (none for an empty node); passwords are opened for this user.
TWebMapDefArray ReadWebMapDefs(pugi::xml_node element);
// Appends one "Map" element per non-factory definition. Returns the names of the sources whose new
// password could not be protected: those keep their earlier stored text, or no password at all;
// a password is never written in clear.
std::vector<std::string> WriteWebMapDefs(pugi::xml_node parent, const TWebMapDefArray& defs);
TWebMapShiftArray ReadWebMapShifts(pugi::xml_node element);
void WriteWebMapShifts(pugi::xml_node parent, const TWebMapShiftArray& shifts);

// The factory list, read from the sources file once per process.
TWebMapDefArray FactoryWebMapDefs();
// The problems of the sources file, lines joined by CR LF; '' when none.
std::string FactoryWebMapErrors();
std::string DefaultWebMapId();
// Replaces the factory list by what fileName holds, as the first use would; for tests.
void ReloadFactoryWebMapDefs(const std::string& fileName);

TWebMapDefArray AllWebMapDefs(const TWebMapDefArray& own);
// Id compared without regard to ASCII case; false with def reset when none.
bool FindWebMapDef(const std::string& id, const TWebMapDefArray& own, TWebMapDef& def);
bool IsOwnWebMapId(const std::string& id);
std::string NewOwnWebMapId(const TWebMapDefArray& list);
// The first problem of a definition, '' when it is usable.
std::string ValidateWebMapDef(const TWebMapDef& def);

// Ids compared exactly.
bool FindWebMapShift(const TWebMapShiftArray& shifts, const std::string& id, double& dx, double& dy);
void SetWebMapShift(TWebMapShiftArray& shifts, const std::string& id, double dx, double dy);

void SortWmtsLevels(TWmtsLevelArray& levels);
bool WmtsLevelTileRange(const TWmtsLevel& level, int32_t& colMin, int32_t& colMax, int32_t& rowMin,
                        int32_t& rowMax);
int32_t WmtsLevelForResolution(const TWebMapDef& def, double resolution);
// Changes whenever what the source serves may change; not with its name, attribution, zoom range,
// WMS version or password.
std::string WebMapSourceKey(const TWebMapDef& def);
