#pragma once
// The safety-zone split: the zone of a utility line cut into one piece per parcel, numbered and
// labelled, with the route and zone points renumbered.
#include "model/uBoxSweep.h"
#include "model/uGeometry.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class TMapDoc;
class TMapObject;
class TPolyEnt;

// ---- the route chain and the renumbering of points

// One route object placed in the walk along the line.
struct TVjRouteLine {
    int32_t LineObjId = 0;
    TIdArray PointIds;
    TPtArray Coords;
    bool Used = false;
    double StartChainage = 0; // m
};
using TVjRouteChain = std::vector<TVjRouteLine>;

// Bits of a point's role: it is a vertex of an object on these layers (combined over its objects).
enum : int32_t { vrRoute = 1, vrZone = 2, vrTrafo = 4, vrOther = 8 };
using TVjPointRoles = std::unordered_map<int32_t, int32_t>;

// The route layer's lines chained into one walk; parts that do not touch lie 10,000,000 m apart.
TVjRouteChain BuildRouteChain(const TMapDoc& map, int32_t routeLayer);
// The chainage of p's projection onto the nearest segment; MaxDouble for a chain without segments.
double ChainageAt(const TVjRouteChain& chain, TPt p);
// The vertex ids of the chain in walking order, each once.
TIdArray RoutePointIds(const TMapDoc& map, int32_t routeLayer);
void BuildPointRoles(const TMapDoc& map, int32_t routeLayer, int32_t zoneLayer, int32_t trafoLayer,
                     TVjPointRoles& roles);
// The ring's ids from its northernmost vertex, running clockwise.
TIdArray RingIdsClockwise(const TMapDoc& map, const TIdArray& ring);
// Numbers the points of ids from start on, skipping numbers other points hold; returns how many
// were numbered and the last number given. A dry run only counts.
int32_t RenumberPoints(TMapDoc& map, const TIdArray& ids, int64_t start, const std::string& code, bool dryRun,
                       int64_t& lastNo);

// ---- placing the piece labels and the parcel numbers

// One piece label: a flag from inside the piece to its text.
struct TVjFlag {
    TPt Anchor;
    TPt TextPos;
    bool LeftSide = false; // the flag points west and the text runs west of TextPos
    bool IsNew = false;    // false: a label already on the map, never moved, still in the way
    TPtArray ParcelRing;   // empty for labels already on the map
};

// A zone piece with its rings; placement tells pieces apart by Obj.
struct TVjPiece {
    const TMapObject* Obj = nullptr;
    TPtRings Rings;
};

// What the placement of one split works on, filled by the split before anything is placed.
// Distances are drawing millimetres times Scale (map scale / 1000).
struct TVjPlaceState {
    TMapDoc* Doc = nullptr;
    double Scale = 1;
    double FlagLength = 10; // the flag option times Scale
    std::vector<TVjPiece> Pieces;
    std::vector<TPtRings> Stations;
    std::vector<TVjFlag> Flags;
    TPtArray NumberPositions;
    int32_t ZoneLayer = 0;
    int32_t TrafoLayer = 0;
    int32_t LabelLayer = 0;
    std::string LabelText;
    int32_t LabelsCreated = 0;
    // Boxes of Pieces and Stations once IndexPlaceState has run; the point tests walk every piece
    // while an index does not match its list.
    TBoxSweep PieceIndex;
    TBoxSweep StationIndex;
};

// Indexes the pieces and stations of st, once they are all in.
void IndexPlaceState(TVjPlaceState& st);

// The scale factor of a template's map scale: scale / 1000, 1 when it is not positive.
double SplitScaleFactor(double mapScale);
void AddPieceFlag(TVjPlaceState& st, const TVjPiece& piece, const TPtArray& parcelRing);
// The unit direction and length of a flag from anchor; own is the flag's index, or -1 for a new one.
void ChooseFlagDirection(const TVjPlaceState& st, TPt anchor, const TPtArray& parcelRing, int32_t own,
                         TPt& dir, double& length);
bool FlagCollides(const TVjPlaceState& st, TPt anchor, TPt textPos, bool west, int32_t own);
// Three passes over the flags in list order: a new flag that collides with another one takes a
// new direction and length, the others taken into account; labels already on the map stay.
void ReplaceCollidingFlags(TVjPlaceState& st);
void CreatePieceLabel(TVjPlaceState& st, const TVjFlag& flag);
TPt PieceLabelAnchor(const TVjPlaceState& st, const TVjPiece& piece);
TPt NumberSymbolPosition(const TVjPlaceState& st, const TPolyEnt& parcel, const TPtArray& ring);

// The options of one split; the field names are the keys of the options' text form.
struct TVjSplitOptions {
    int32_t line = 108;
    int32_t zone = 22;
    int32_t trafo = 109;
    int32_t number = 107;
    int32_t label = 107;
    double minArea = 0.5; // m²
    bool lineRenumber = true;
    int64_t lineNo = 201;
    std::string lineCode = "3336";
    bool zoneRenumber = true;
    int64_t zoneNo = 301;
    std::string zoneCode = "5216";
    int32_t order = 0;
    double flag = 10; // drawing mm
};

// What one split did; all zero at its start.
struct TVjSplitResult {
    int32_t PieceCount = 0;
    int32_t ParcelCount = 0;
    int32_t DroppedCount = 0;
    int32_t NumbersCreated = 0;
    int32_t LabelsCreated = 0;
    int32_t LabelsRemoved = 0;
    int32_t LinePointsRenumbered = 0;
    int32_t ZonePointsRenumbered = 0;
    int64_t LastLinePointNo = 0;
    int64_t FirstZonePointNo = 0;
    int32_t LabelLayersOff = 0;
    int32_t TrafoMarked = 0;
};

TVjSplitOptions DefaultSplitOptions();
// The options' text form kept in the settings: "line=108;zone=22;..."; parsing starts from the
// defaults, keeps them for absent keys and for values that do not read, and ignores unknown keys.
std::string SplitOptionsToString(const TVjSplitOptions& options);
TVjSplitOptions ParseSplitOptions(const std::string& text);
// The first template layer whose table is FOLDRESZLETEK, or -1.
int32_t FindParcelLayer(const TMapDoc& map);
// The smart text that shows the FELIRAT of the zone piece under a label's anchor.
std::string PieceLabelText(const TVjSplitOptions& options);
// False with a Hungarian message when the options do not fit the map's template.
bool CheckSplitOptions(const TMapDoc& map, const TVjSplitOptions& options, std::string& message);
// The pieces, distinct parcels and dropped slivers the split would give; reads the map only and
// does not check the options.
void PreviewSplit(const TMapDoc& map, const TVjSplitOptions& options, int32_t& pieces, int32_t& parcels,
                  int32_t& dropped);

// A polygon on the zone layer during a split: its rings, the value of the Roman numeral in its
// FELIRAT (0: none) and its area (outer ring less the holes, m²).
struct TVjZone {
    TMapObject* Obj = nullptr;
    TPtRings Rings;
    int32_t RomanNo = 0;
    double Area = 0;
};

// A parcel that received pieces, with what orders it among the others.
struct TVjAffected {
    TPolyEnt* ParcelObj = nullptr;
    TPtArray Ring;               // the parcel's first ring
    std::vector<TVjZone*> Zones; // not owned
    double Chainage = MaxDouble; // m along the route; MaxDouble: none
    std::string Hrsz;
    int32_t TelepulesId = 0;
    int32_t Fekves = 0;
};

// Splits the zone of map; true after a complete split, false with a Hungarian message otherwise.
// A failed check changes nothing; the two failures without pieces can come after the route points
// were renumbered, so the caller reverts its undo step on every false result. The caller refreshes
// the views.
bool SplitSafetyZone(TMapDoc& map, const TVjSplitOptions& options, TVjSplitResult& result,
                     std::string& message);
