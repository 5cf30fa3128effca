#pragma once
// The definition of one web-map source (XYZ tiles, WMS, WMTS). Only the record is here so far;
// the sources file, validation and the source look-ups join this unit later.
#include "model/uText.h"

#include <cstdint>
#include <string>
#include <vector>

enum TWebMapKind : int32_t { wmkXyz = 0, wmkWms = 1, wmkWmts = 2 };

struct TWmtsLevel {
    std::string Id;
    double Res = 0;
    double Left = 0, Top = 0;
    int32_t TileWidth = 256, TileHeight = 256;
    int32_t Cols = 0, Rows = 0;
    bool HasLimits = false;
    int32_t ColMin = 0, ColMax = 0, RowMin = 0, RowMax = 0;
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
    TWmtsLevelArray Levels;
    std::string Template;
    std::string User;
    std::string Password;
    std::string StoredPassword;
    bool PasswordLost = false;
    std::string Attribution;
    bool Factory = false;
};

inline void ResetWebMapDef(TWebMapDef& def) {
    def = TWebMapDef{};
}

// The factory or own source with that id (ASCII letter case ignored); false, with def reset, when
// none. No factory sources are read yet, so only the own ones are found.
inline bool FindWebMapDef(const std::string& id, const std::vector<TWebMapDef>& own, TWebMapDef& def) {
    for (const TWebMapDef& d : own)
        if (SameTextAscii(d.Id, id)) {
            def = d;
            return true;
        }
    ResetWebMapDef(def);
    return false;
}

// The id of the first factory web-map source, the selected source of fresh settings. No factory
// sources are read yet, so there is none: an empty id.
inline std::string DefaultWebMapId() {
    return {};
}
