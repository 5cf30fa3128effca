#pragma once
// Change distribution: the changes of a working map assembled from several E-ING data-service
// deliveries (new, modified and deleted objects against its baseline) handed back per delivery.
// For one source GML a fresh map holds the source content with exactly the changes that lie
// wholly inside the source's change area (its polygons listed in "gmlGeobjIds", 5 mm tolerance);
// new objects take their new vertex points with them. An object that touches a change area
// without lying inside it crosses the boundary and goes into no source. Objects match the source
// by table and GEOBJ_ID.
#include "model/uChangeState.h"
#include "model/uMapDoc.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

enum TCandKind : int32_t { dkNew = 0, dkModified = 1, dkDeleted = 2 };

// A changed object of the working map.
struct TCand {
    int32_t Kind = dkNew;
    TMapObject* Obj = nullptr;  // the working map's object; the baseline's for a deleted one
    TMapObject* Base = nullptr; // the baseline counterpart of a modified one (may be nil)
    int32_t Placed = 0;         // sources it went into
    bool Crosses = false;       // touched a change area without lying wholly inside it
};

// The candidates of one run; the working map must not change while it lives. Placed and Crosses
// add up over the sources of the run.
class TGmlDistributor {
public:
    // onlySelected: the selected new and modified objects, and no deletion.
    TGmlDistributor(TMapDoc& work, bool onlySelected);

    int32_t CountOf(int32_t kind) const;
    int32_t Count() const { return int32_t(Cands.size()); }
    // The working-map ids of new and modified candidates placed nowhere or crossing a boundary.
    TIdArray UnplacedObjects() const;
    int32_t UnplacedDeletedCount() const;
    bool Crosses(const TMapObject* obj) const;

    TMapDoc& Work;
    std::unique_ptr<TChangeStates> States;
    std::vector<TCand> Cands;
    double Tolerance = 0.005;
};

// The outcome of one source.
struct TDistFileResult {
    std::string Source;
    std::string OutFile; // empty when nothing was written
    std::string ParcelHrsz;
    int32_t NewCount = 0;
    int32_t ModifiedCount = 0; // moved vertex points included
    int32_t DeletedCount = 0;
    int32_t NewPointCount = 0; // vertex points that came with new or modified objects
    int32_t MissingCount = 0;  // changes of the area whose object the source lacks
    int32_t Errors = 0;
    int32_t Warnings = 0;
    std::string Note;
};

// outDir, then the source's GML file name (a package's GML member's) without extension and
// "_valtozas.gml". The member name is reduced to its last component (either separator); throws
// EGmlPackage when that is empty, "." or "..", or when the package has not exactly one GML member.
std::string ChangeFileName(const std::string& source, const std::string& outDir);
// A new map (the working map's template) with the source's content as its baseline and the
// changes of its change area applied. Import and package errors reach the caller.
std::unique_ptr<TMapDoc> DistributeChanges(TGmlDistributor& dist, const std::string& source,
                                           TDistFileResult& result);
// DistributeChanges, then, when something changed, the checks with the E-ING data run and the
// change file written whole (with the check summary in its header) to outFile.
void DistributeToFile(TGmlDistributor& dist, TDistFileResult& result, const std::string& source,
                      const std::string& outFile);
