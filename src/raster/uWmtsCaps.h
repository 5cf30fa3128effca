#pragma once
// WMTS 1.0.0 capabilities: reading the layers and tile matrix sets of a service description and
// filling a source definition for one layer. Only sets in EOV (EPSG:23700) or Web Mercator
// (EPSG:3857) are usable, EOV first. Failures are Hungarian texts and a false result; nothing is
// thrown. Element names are matched by their local name (any prefix dropped), exactly.
#include "platform/uWebMap.h"

#include <cstdint>
#include <string>
#include <vector>

struct TWmtsCapTemplate {
    std::string Format;
    std::string Template; // one tile ResourceURL
};

struct TWmtsCapLimit {
    std::string MatrixSet;
    std::string Matrix;
    int32_t MinCol = 0, MaxCol = 0, MinRow = 0, MaxRow = 0;
};

struct TWmtsCapLayer {
    std::string Id;
    std::string Title; // the identifier when the document gives none
    std::vector<std::string> Styles;
    std::string DefaultStyle;
    std::vector<std::string> Formats;
    std::vector<std::string> SetLinks;
    std::vector<TWmtsCapTemplate> Templates;
    std::vector<TWmtsCapLimit> Limits;
};

struct TWmtsCapSet {
    std::string Id;
    std::string CrsText;
    int32_t Crs = 0;        // 23700, 3857, or 0 for any other system
    TWmtsLevelArray Levels; // coarsest first
};

struct TWmtsCaps {
    std::string Title;
    std::vector<TWmtsCapLayer> Layers;
    std::vector<TWmtsCapSet> Sets;
};

bool ParseWmtsCapabilities(const std::string& text, TWmtsCaps& caps, std::string& error);
// Downloads the capabilities address of def (with its credentials, at most 64 MiB) and parses it.
bool FetchWmtsCapabilities(const TWebMapDef& def, const std::string& userAgent, int32_t timeoutSeconds,
                           TWmtsCaps& caps, std::string& error);
// Exact identifiers; -1 when absent.
int32_t WmtsLayerIndex(const TWmtsCaps& caps, const std::string& layerId);
int32_t WmtsSetIndex(const TWmtsCaps& caps, const std::string& setId);
// The usable linked sets of a layer (known, with a code and at least one level), EOV first.
std::vector<std::string> WmtsLayerMatrixSets(const TWmtsCaps& caps, int32_t layerIndex);
// Fills def for a layer (empty id: the first layer). False with def unchanged when there is no such
// layer or no usable set; otherwise def is filled and the result is whether it validates.
bool ApplyWmtsCapabilities(TWebMapDef& def, const TWmtsCaps& caps, const std::string& layerId,
                           const std::string& matrixSetId, const std::string& style,
                           const std::string& format, std::string& error);
// 23700, 3857 (with its older aliases) or 0.
int32_t EpsgFromCrsText(const std::string& text);
// Whether an EOV corner (a, b) of a w × h extent reads better as northing first.
bool CornerLooksSwapped(double a, double b, double w, double h);
std::string WmtsLevelsSummary(const TWebMapDef& def);
