#pragma once
// User coordinate systems ("FKR"): a local origin and the bearing of its +X axis laid over the map.
// +X is the northing-like axis, +Y the easting-like one; local points are written (y, x) like map
// points. A document owns one set: the system in force (or the map's own, "VILAG") and the named
// systems stored with the map.
#include "model/uGeometry.h"

#include <cstdint>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

class TUcs {
public:
    void Assign(const TUcs& source);
    // Unit vectors in map coordinates (easting, northing).
    TPt PlusXDir() const;
    TPt PlusYDir() const;
    // The bearing the user sees as "+Y irányszöge".
    double PlusYBearing() const;
    // Result: X = local y, Y = local x.
    TPt WorldToLocal(TPt p) const;
    TPt LocalToWorld(TPt l) const;
    std::string Description() const;

    std::string Name;
    TPt Origin{0, 0};
    double Bearing = 0; // degrees in [0, 360), from north clockwise
};

class TUcsSet {
public:
    TUcsSet();
    ~TUcsSet();
    TUcsSet(const TUcsSet&) = delete;
    TUcsSet& operator=(const TUcsSet&) = delete;

    void Reset();
    void SetWorld();
    TUcs& Activate(TPt origin, double bearing, const std::string& name);
    // The origin is p1 and the +Y axis runs towards p2; false, and nothing changed, for coincident points.
    bool ActivateByTwoPoints(TPt p1, TPt p2);
    void Assign(const TUcsSet& source);
    int32_t IndexOfName(const std::string& name) const;
    std::string ActiveName() const;

    std::unique_ptr<TUcs> Active;
    bool IsWorld = true;
    std::vector<std::unique_ptr<TUcs>> Items;
};

void WriteUcsElement(const TUcs& ucs, pugi::xml_node parent, const char* elementName);
void ReadUcsElement(TUcs& ucs, pugi::xml_node element);
// The map file's "UCSs" section; nothing is written for a map in its own system without stored systems.
void SaveUcsSection(const TUcsSet& set, pugi::xml_node root);
void LoadUcsSection(TUcsSet& set, pugi::xml_node root);

// Geometry of the drawing tools; b is a bearing in degrees.
double BearingDeg(TPt p, TPt q);
// The ortho constraint: cursor projected on the nearer axis line through base (ties: the +X axis).
TPt SnapToUcsAxes(TPt base, TPt cursor, double b);
bool UcsRectFromCorners(TPt p0, TPt q, double b, TPtArray& corners);
bool RectFromThreePoints(TPt p0, TPt p1, TPt p2, TPtArray& corners);
