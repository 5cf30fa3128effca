#pragma once
// The area computation: closed polygons of a map, ring by ring and vertex by vertex, with their
// areas, rounded areas and perimeters, either the parcels of the change area (with their
// subparcels and quality classes, in cadastral order) or the selected polygons; and the report
// table that shows them with a summary by parcel number. Problems are messages, never exceptions.
#include "reports/uReportTable.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TMapDoc;
class TMapObject;
class TPolyEnt;

struct TAreaCalcPoint {
    std::string No;
    std::string Code;
    double Y = 0; // first coordinate (easting)
    double X = 0; // second coordinate (northing)
    double Z = 0;
    bool HasZ = false;
    double Dist = 0; // from the previous vertex; the first from the last, so the ring is closed
};

struct TAreaCalcRing {
    std::vector<TAreaCalcPoint> Points;
    double Area = 0; // absolute; 0 below three points
    double Perimeter = 0;
};

struct TAreaCalcItem {
    const TPolyEnt* Obj = nullptr;
    std::string Kind; // "földrészlet", "alrészlet", "minőségi osztály", else the table's or layer's name
    std::string GeobjId;
    std::string Hrsz;
    std::string Alatores;
    std::string LandUse;
    std::string QualityClass;
    std::string Inscription;
    std::vector<TAreaCalcRing> Rings;
    double Area = 0; // outer ring minus the holes
    double Perimeter = 0;
    int64_t RoundedArea = 0;
};
using TAreaCalcItemArray = std::vector<TAreaCalcItem>;

class TAreaCalc {
public:
    int32_t Mode = 0; // 0 parcels of the change area, 1 selected polygons
    TAreaCalcItemArray Items;
    std::vector<std::string> Messages;

    void Compute(TMapDoc& doc);
    // The messages one a line.
    std::string MessageText() const;
};

// A polygon with at least one ring.
bool IsAreaPolygon(const TMapObject* obj);
bool HasSelectedAreaPolygon(const TMapDoc& doc);
// The object's table exists and its id equals id (ASCII case ignored).
bool IsObjectOfTable(const TMapDoc& doc, const TMapObject* obj, const std::string& id);
// The quality class as a whole number from the MIN_OSZT_ROVID or MIN_OSZT code list, else as stored.
std::string QualityClassText(const TMapDoc& doc, const TMapObject* obj);
// "alrészlet b, szántó 4".
std::string AreaCalcItemLabel(const TAreaCalcItem& item);
TAreaCalcItem BuildAreaCalcItem(TMapDoc& doc, const TPolyEnt* obj);

std::unique_ptr<TReportTable> AreaCalcReport(const TAreaCalc& calc);
