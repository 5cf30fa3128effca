#pragma once
// The builder behind BuildDatChangePlan: its steps share the working data (paired and ceasing
// parcels, the change box, neighbour vertices and boundary segments), so they are one object with
// a function per step. Run does them in order; the steps are public for the tests.
#include "eing/dat/uDatChange.h"
#include "model/uMapDoc.h"
#include "model/uSegIndex.h"

#include <string>
#include <unordered_set>
#include <vector>

// The normalised HELYR_SZAM of a DAT object, or of its HRSZ in DAT maps saved before.
std::string DatHrszOf(const TMapDoc& dat, const TMapObject* obj);
// The items joined with ", ".
std::string JoinDatList(const TDatStringArray& items);

class TDatPlanBuilder {
public:
    TDatPlanBuilder(const TMapDoc* work, const TMapDoc* dat, const TDatChangeOptions& options);
    TDatChangePlan Run();

    // A stop: Ok false with the text; always false.
    bool Stop(const std::string& text);

    // Parcels
    void ReadDatParcels();
    void FindCeasingParcels();
    void CollectNeighbourVertices();
    void CollectBoundarySegments();
    TPt SnapDatVertex(TPt p);
    void SnapPieceToMap(TDivPiece& piece);
    void CheckNeighbourVertices();
    void InsertNeighbourVertices(TDivPiece& piece);
    bool RepairDatPiece(TDivPiece& piece, const std::string& label);
    void ClassifyDatParcels();
    void MeasureGapAndOverlap();
    bool FindSourceParcels();
    int32_t AddDatOld(const TMapObject* polygon, bool ceases);
    bool CheckAreaBalance();

    // Subparcels and quality classes
    void ReadDatSubs();
    void CollectOldSubInfo(const TMapObject* old, int32_t parcelIndex);
    void MatchDatSubsToMap();
    void RemoveDatSubs(int32_t parcelIndex, int32_t layer);
    bool DatSubsDiffer(int32_t parcelIndex, int32_t layer, const TMapObjArray& covering) const;

    // Buildings, EÖI, other objects, address coordinates, texts, new points
    void ReadDatObjects();
    void ReadDatObjectKind(const std::string& table, bool isLine, int32_t layer, const std::string& name);
    void ReadDatPointObjects();
    void ReadDatAddresses();
    void ReadDatTexts();
    void ReadDatNewPoints();
    std::string DescribingTextOf(const TDivPiece& piece, bool isTerrain) const;

    // References
    void CollectDatRefs();
    void CollectFrszRefs();

    void CountNotTaken();
    void WriteWarnings();

    const TMapDoc* Work;
    const TMapDoc* Dat;
    TDatChangePlan Plan;

    TMapObjArray MapParcels;
    TIdArray Paired, Ceasing;
    // The paired and ceasing parcels, as a set and in MapParcels order (set by FindCeasingParcels).
    std::unordered_set<int32_t> Touched;
    TMapObjArray OldParcels;
    TBBox ChangeBox;
    TPtArray NeighbourVertices;
    TDivSegArray Segments;
    size_t NeighbourSegCount = 0;
    TSegIndex SegGrid{2.0};
    TPtArray MovedFrom; // where snapped vertices were, each once
    TPtArray Inserted;  // neighbour vertices put into DAT parcels
    int32_t Modified = 0, Added = 0, Ceased = 0;
    bool ObjectsChanged = false, SubsChanged = false;

    // Per DAT parcel: the DAT and the old land-use structure.
    struct TSubInfo {
        bool HasDatSub = false, HasDatQuality = false;
        bool OldHadSub = false, OldHadQuality = false;
        int32_t OldSubCount = 0;
        std::string OldSubMuvelAg;
    };
    std::vector<TSubInfo> SubInfo;

private:
    bool RunSteps();
    double Reach() const;
    bool IsPairedOrCeasing(int32_t id) const;
    TBBox OuterBox(const TDivPiece& piece) const;
    std::string PointName(TPt p) const;
};
