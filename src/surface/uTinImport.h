#pragma once
// What the TIN exchange files share. Importers: mesh file bytes to UTF-8 text, attribute values of
// XML tag text, the import result, and the mesh builder that turns nodes and node triples into map
// points and a new TIN, reusing the map's height points at the same place and height. Writers: the
// triangles a file may hold, counter-clockwise, over points numbered by first use. Pure model code.
#include "model/uGeometry.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class TMapDoc;
class TMapPoint;
class TPointLookup;
class TTinEnt;

// ---- writers

inline constexpr const char* TinNothingToWrite =
    "a TIN-nek nincs kiírható (bekapcsolt, minden csúcsán magassággal rendelkező) háromszöge";

// The switched-on triangles whose three points exist and have heights, in the TIN's order, each
// turned counter-clockwise in plan (a zero cross product keeps the order). Points are numbered from
// 0 in the order of first use; a corner whose index equals the count of points before it is new.
struct TTinExchangeMesh {
    std::vector<const TMapPoint*> Points;
    TIdArray Corners;    // three indices into Points per triangle
    int32_t Skipped = 0; // switched-on triangles with a missing corner or a corner without height
    int32_t TriangleCount() const { return static_cast<int32_t>(Corners.size() / 3); }
};
TTinExchangeMesh CollectTinExchangeMesh(const TMapDoc& doc, const TTinEnt& tin);
// The largest whole metres not above the smallest easting and northing of the mesh's points.
void ExchangeOrigin(const TTinExchangeMesh& mesh, double& easting, double& northing);
struct TDateTimeParts;
// A local time as yyyy-mm-ddThh:nn:ss.
std::string ExchangeTimeStamp(const TDateTimeParts& t);

// ---- readers

// A UTF-8 byte-order mark is dropped; UTF-16 (with a mark, or XML whose first character is "<"
// beside a zero byte) is converted; an XML declaration at the start naming another code page has
// the bytes converted from it when they are all that code page's. Anything else is taken as UTF-8
// as it stands. Never fails.
std::string DecodeImportText(std::string_view bytes);

// The value of the attribute name (case-sensitive) in tag text such as `P id="3"` or
// `?xml version='1.0'`, entities decoded. False when the tag has no such attribute.
bool FindXmlAttr(std::string_view tag, std::string_view name, std::string& value);
// The five named entities and decimal or hexadecimal character references; anything else, a lone
// "&" included, stays as written.
std::string DecodeXmlEntities(std::string_view text);

// A node of a mesh file: easting, northing and height as read, and the map point it became.
struct TTinMeshNode {
    double X = 0;
    double Y = 0;
    double Z = 0;
    TMapPoint* Point = nullptr;
};
using TTinMeshNodes = std::vector<TTinMeshNode>;

// Appends the node triple (a, b, c) to triples counter-clockwise in plan; false (nothing stored)
// when two indices are equal or the plan cross product is below 1e-9 (or not a number).
bool AddMeshTriangle(const TTinMeshNodes& nodes, TIdArray& triples, int32_t a, int32_t b, int32_t c);

struct T2dmImportResult {
    TTinEnt* Tin = nullptr; // the first TIN created
    TIdArray TinIds;
    int32_t TriangleCount = 0;
    int32_t NewPoints = 0;
    int32_t ExistingPoints = 0;
    int32_t Quads = 0;
    int32_t Unsupported = 0;
    int32_t Faulty = 0;
    std::string UnitText; // a length unit not recognised: coordinates were taken as metres
    std::string ErrorText;
};

// Lives for the reading of one file; all TINs of the file go through one builder, so their nodes
// share points. Points it creates stay its own until a stored triangle uses them; the rest are
// freed with it and never reach the document.
class TTinMeshBuilder {
public:
    TTinMeshBuilder(TMapDoc& doc, int32_t pointLayer);
    virtual ~TTinMeshBuilder();
    TTinMeshBuilder(const TTinMeshBuilder&) = delete;
    TTinMeshBuilder& operator=(const TTinMeshBuilder&) = delete;

    // The node's point: the one it already has, else the nearest point within 1 mm in plan whose
    // height is within 1 mm (a point without height never matches), else a new pending point.
    TMapPoint* NodePoint(TTinMeshNode& node);
    // Counts an existing point once; a pending point joins the document with its layer's defaults.
    void UsePoint(TMapPoint* point);
    // triples: triangleCount node-index triples; off: one flag per triple or nullptr. A triangle
    // two of whose corners became one point is dropped and counted. Nothing (nullptr) when no
    // triangle is left; else the new TIN, already in the document, its name made unique.
    TTinEnt* AddTin(TTinMeshNodes& nodes, const TIdArray& triples, int32_t triangleCount,
                    const std::vector<uint8_t>* off, int32_t tinLayer, const std::string& name);

    int32_t NewCount() const { return FNewCount; }
    int32_t ExistingCount() const { return FExistingCount; }
    int32_t DroppedCount() const { return FDroppedCount; }

private:
    struct TCellKey {
        int64_t X = 0;
        int64_t Y = 0;
        bool operator==(const TCellKey&) const = default;
    };
    // The newest point made in each occupied cell, in an open-addressing table (a node-based map
    // costs a cache miss per probe, and every node probes four cells).
    struct TCellSlot {
        TCellKey Key;
        int32_t Newest = -1; // -1: the slot is free
    };
    int32_t NewestIn(const TCellKey& key) const;
    // Makes seq the newest point of the cell; returns the one before it (-1 for none).
    int32_t PushNewest(const TCellKey& key, int32_t seq);
    static size_t SlotOf(const TCellKey& key, size_t mask);
    struct TCreated {
        TMapPoint* Point = nullptr;
        int32_t Next = -1; // the one made before it in the same cell
    };
    // False for coordinates beyond any map: such nodes would all share one cell, so they are never
    // merged with each other.
    static bool CellOf(double v, int64_t& cell, bool& upper);
    TMapPoint* NearestCreated(const TTinMeshNode& node, double& dist) const;

    TMapDoc& FDocument;
    int32_t FPointLayer;
    std::unique_ptr<TPointLookup> FPointLookup;
    std::unordered_map<int32_t, uint8_t> FUsedIds;
    std::unordered_map<const TMapPoint*, std::unique_ptr<TMapPoint>> FPending;
    // Every point this builder made, pending or added, chained by millimetre cell (newest first):
    // the document's lookup takes only points the document holds.
    std::vector<TCreated> FCreated;
    std::vector<TCellSlot> FCells;
    size_t FCellsUsed = 0;
    int32_t FNewCount = 0;
    int32_t FExistingCount = 0;
    int32_t FDroppedCount = 0;
};
