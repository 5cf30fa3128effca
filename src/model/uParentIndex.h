#pragma once
// Parent and adjacent polygons by position: while open, per table the candidate polygons with their
// outer rings, boxes and areas, and every answer per object id.
#include "model/uMapDoc.h"

#include <map>
#include <string>
#include <unordered_map>

class TParentIndex {
public:
    struct TCand {
        TMapObject* Obj = nullptr;
        TBBox Box;
        uint32_t RingStart = 0; // the outer ring's points in TTableCands::RingPts
        uint32_t RingCount = 0;
        double Area = 0;
    };
    class TTableCands {
    public:
        std::vector<TCand> Cands;
        // Every candidate's outer ring, one after another: one array instead of one per candidate.
        TPtArray RingPts;
        TPtSpan Ring(const TCand& c) const { return TPtSpan(RingPts).subspan(c.RingStart, c.RingCount); }
        std::unordered_map<int32_t, TMapObject*> Parents;
        std::unordered_map<int32_t, TMapObject*> Adjacents;

        // A grid over the candidates' boxes, so that a question touches only the candidates near it.
        void BuildGrid();
        // Positions in Cands, ascending, of every candidate whose grid cells meet the box.
        void CandidatesNear(const TBBox& box, std::vector<int32_t>& out) const;

    private:
        int32_t CellX(double x) const;
        int32_t CellY(double y) const;
        // The candidates of each cell in one array, cell after cell: no list of its own per cell.
        struct TCells {
            std::vector<int32_t> Start; // Nx * Ny + 1 offsets into Items
            std::vector<int32_t> Items;
            void clear() {
                Start.clear();
                Items.clear();
            }
            bool empty() const { return Start.empty(); }
        };
        void FillCells();
        TBBox Extent;
        double CellW = 1;
        double CellH = 1;
        int32_t Nx = 0;
        int32_t Ny = 0;
        TCells Cells;
    };

    explicit TParentIndex(TMapDoc& doc) : Doc(doc) {}

    TTableCands& TableCands(const std::string& table);
    TMapObject* FindParent(const TMapObject* obj, const std::string& table);
    TMapObject* FindAdjacent(const TMapObject* obj, const std::string& table);
    void PolygonsOfTable(const std::string& table, TMapObjArray& arr);
    void PolygonsOfLayer(int32_t layerNo, TMapObjArray& arr);
    const TMapObjArray& ObjectsOfTable(const std::string& table);
    void AddObject(TMapObject* obj);

    TMapDoc& Doc;
    std::unordered_map<std::string, std::unique_ptr<TTableCands>> Tables; // upper-cased table id
    std::unordered_map<int32_t, TMapObjArray> LayerPolygons;
    std::unordered_map<std::string, std::unique_ptr<TMapObjArray>> TableObjects; // upper-cased table id
};

// A point well inside the solid part of a polygon with holes: the middle of the widest inside span
// on the horizontal line through s, else on seven lines across the first ring's box.
bool PolygonInnerPoint(const TPtRings& rings, TPt s, TPt& pt);

// Opens the document's parent index for the lifetime of the scope, also when an exception passes;
// batches of parent and adjacent questions hold one.
class TParentIndexScope {
public:
    explicit TParentIndexScope(TMapDoc& doc) : Doc(doc) { Doc.BeginParentIndex(); }
    ~TParentIndexScope() { Doc.EndParentIndex(); }
    TParentIndexScope(const TParentIndexScope&) = delete;
    TParentIndexScope& operator=(const TParentIndexScope&) = delete;

private:
    TMapDoc& Doc;
};
