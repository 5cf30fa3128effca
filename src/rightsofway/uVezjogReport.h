#pragma once
// The rights of way of a utility line: its settings kept with the map, and the parcels its safety
// zone touches with their zone, transformer, pole and route figures per voltage level, their
// land-register lines and owners, for the area statement and the TKCS list.
//
// Layers: the safety-zone pieces (polygons carrying HRSZ, TELEPULES_ID, FEKVES), the route
// (polylines, polygons, arcs with TIPUS and OBJ_FELS) and the transformer stations. Lengths are
// metres, areas square metres, voltages kV. Nothing here changes the map except the setters.
#include "model/uGeometry.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TMapDoc;
class TPolyEnt;
class TCadIngatlan;

// ---- settings: map data under "vezjog." + name

// The raw value; empty when absent.
std::string VezjogMapValue(const TMapDoc& map, std::string_view name);
// Stores a changed value (empty removes the key) and marks the map modified; pushes no undo step.
void SetVezjogMapValue(TMapDoc& map, std::string_view name, const std::string& value);
// The trimmed value as an integer; def when absent or no integer.
int32_t VezjogMapInt(const TMapDoc& map, std::string_view name, int32_t def);
// Stores value in decimal; the default removes the key.
void SetVezjogMapInt(TMapDoc& map, std::string_view name, int32_t value, int32_t def);

// Layer settings and their defaults.
inline constexpr const char* VjZoneLayerKey = "reteg_ovezet";
inline constexpr const char* VjRouteLayerKey = "reteg_nyomvonal";
inline constexpr const char* VjTrafoLayerKey = "reteg_trafo";
inline constexpr int32_t VjZoneLayerDefault = 22;
inline constexpr int32_t VjRouteLayerDefault = 108;
inline constexpr int32_t VjTrafoLayerDefault = 109;

// Unicode lower case.
std::string LowerText(std::string_view s);

// ---- geometry shared by the rights-of-way units

// Even-odd over all rings of one polygon, so holes count.
bool InsideRings(TPt p, const TPtRings& rings);
// The coordinates of every ring of the polygon.
TPtRings PolygonRings(const TMapDoc& map, const TPolyEnt* poly);

// ---- the report

// A land-register line of a parcel: the whole property, a subparcel, a withdrawn area or a class.
struct TVjLine {
    std::string Alreszlet; // subparcel letter
    std::string Muvag;     // land use, or the withdrawn area's name
    std::string Minoszt;   // quality class digits
    double Terulet = -1;   // m²; -1 absent
    double Ak = -1;        // gold crown; -1 absent
};

// The figures of one voltage level on a parcel.
struct TVjVolt {
    double Voltage = -1; // kV; -1 when the route gives none
    std::string TipusText;
    int64_t ZoneArea = 0;
    int32_t ZonePieces = 0;
    double LineLength = 0;
    int64_t TrafoArea = 0;
    int32_t Poles = 0;
};

struct TVjOwner {
    std::string Nev, Cim, Hatarozat, Jogallas, Hanyad;
};

class TVjParcel {
public:
    int32_t Sorszam = 0;     // serial number in the statement; 0 until assigned
    int32_t TelepulesId = 0; // TELEPULES_ID of the zone piece
    int32_t Fekves = 0;      // 3719 inner area, 3720 outskirts, 3721 garden area
    std::string Telepules;   // from the land register only
    std::string Hrsz;        // as on the first zone piece, trimmed; the land register's when found
    bool HasLandRegister = false;
    bool HasParcelPolygon = false;
    std::string Source; // data-service identifier of the property
    int64_t ZoneArea = 0;
    int32_t ZonePieces = 0;
    double LineLength = 0;
    int64_t TrafoArea = 0;
    double LandArea = -1;
    double GoldCrown = -1;
    std::vector<TVjLine> Lines;
    std::vector<TVjOwner> Owners;
    int32_t Poles = 0;
    std::vector<TVjVolt> Volts; // falling voltage
};

class TVezjogReport {
public:
    std::vector<TVjParcel> Parcels; // statement order; Parcels.at() for checked access
    std::vector<std::string> Warnings;
    std::string LineDescription;
    bool MixedVoltage = false;
    int32_t ZoneLayer = VjZoneLayerDefault;
    int32_t RouteLayer = VjRouteLayerDefault;
    int32_t TrafoLayer = VjTrafoLayerDefault;
};

// Fills report anew from map; never changes the map and never stops on bad map data: every
// problem becomes a Hungarian warning.
void ComputeRightOfWay(TVezjogReport& report, const TMapDoc& map);

// The property of the map's land register with that settlement id, location code and HRSZ; when
// none, retried with a leading "0" dropped or added. nullptr when absent.
const TCadIngatlan* FindCadastreProperty(const TMapDoc& map, int32_t settlementId, int32_t location,
                                         const std::string& hrsz);

// The line description from the route sections' type and kind texts (parallel lists), such as
// "0,4 kV-os földkábel, 22 kV-os légvezeték".
std::string DescribeLineTypes(const std::vector<std::string>& types, const std::vector<std::string>& kinds);
