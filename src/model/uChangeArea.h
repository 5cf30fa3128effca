#pragma once
// The change area of a map made from a data-service package: the polygons whose GEOBJ_IDs the map
// data value "gmlGeobjIds" lists. Which changes lie outside it, which objects lie inside it, and
// its outline as the union of its polygons. Tolerances are metres; a point on or within the
// tolerance of any boundary, outer or hole, counts as inside.
#include "model/uChangeState.h"
#include "model/uGeometry.h"

#include <cstdint>
#include <string>
#include <vector>

class TMapDoc;
class TMapObject;

struct TScopePoly {
    TPtRings Rings; // ring 0 the outer ring, the others holes
    TBBox Box;      // of ring 0
};

class TScopeArea {
public:
    // Polygons of polyDoc (in practice the baseline) on the layers listed, picked by the
    // "gmlGeobjIds" value of metaDoc (the current document). Either may be nil.
    TScopeArea(const TMapDoc* polyDoc, const TMapDoc* metaDoc, const std::string& layers, double tolerance);

    int32_t Count() const { return int32_t(Polys.size()); }
    bool Contains(TPt p) const;

    std::vector<TScopePoly> Polys;
    double Tolerance = 0;

private:
    bool NearRing(TPt p, const TPtArray& ring) const;
};

struct TOutsideChange {
    TMapObject* Obj = nullptr; // a current object, or for a deleted one the baseline object
    bool IsDeleted = false;
    TPt P; // the point found outside
};
using TOutsideChangeArray = std::vector<TOutsideChange>;
using TIndexArray = std::vector<int32_t>;

// The GEOBJ_IDs of "gmlGeobjIds": commas and blanks separate, double quotes group; upper-cased
// in ASCII and sorted, for a search that ignores letter case.
std::vector<std::string> ParseGeobjIdList(const std::string& text);
// The change-area polygons of doc itself in object order; the objects stay the document's.
TMapObjArray ChangeAreaPolygons(const TMapDoc& doc);

// New and modified objects, then deleted ones, with a point outside the area built from the
// baseline polygons on areaLayers. Empty, with areaCount 0, without states or baseline.
TOutsideChangeArray ChangesOutsideChangeArea(const TMapDoc& doc, const TChangeStates* states,
                                             const std::string& objectLayers, const std::string& areaLayers,
                                             double tolerance, int32_t& areaCount);
// Ids of the objects whose anchor lies inside; the area comes from the baseline, else the document.
TIndexArray ObjectIdsInChangeArea(const TMapDoc& doc, double tolerance, int32_t& areaCount);
// The outline of the change area as closed rings; source nil takes the polygons from doc.
TPtRings ChangeAreaRings(const TMapDoc& doc, const TMapDoc* source);
TPtRings UnionChangeArea(const TScopeArea& area);
// Makes the objects new objects of the change: their GEOBJ_ID is cleared, their reference rules
// are evaluated again (reference fields emptied), and objects whose reference fields named a
// cleared identifier lose that reference; those referring by a reference rule are renewed in
// turn. The caller pushes the undo step. The number of objects renewed.
int32_t RenewObjectsAsNew(TMapDoc& doc, const std::vector<int32_t>& ids);
// Drops near-duplicate vertices and spikes within tol; empty when fewer than 3 vertices or an
// area of at most tol² are left.
TPtArray TidyRing(TPtArray ring, double tol);
