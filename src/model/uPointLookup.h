#pragma once
// Finds the existing point at, or within a few millimetres of, a position while an operation adds or
// moves many points, and the point to snap to within a pixel's tolerance. The points of one document
// lie in a grid whose cells are sized after the points' density (about two points a cell), so a query
// reads a few cells at any radius up to a cell; each point keeps a sequence number so that ties between
// equally near points are always broken the same way. Distances are measured at the coordinates a
// point was entered with, which are its own as long as the owner keeps the rule below.
//
// Keeping in step. The lookup registers itself with its document for its whole life. Every way a point
// leaves the document (RemoveObject and the calls built on it: RemoveObjectsByIds, RemoveObjects,
// MergePoints; Clear; the document's destruction) tells the registered lookups first, so no entry can
// outlive its point and no owner has to remember a RemovePoint before deleting. The owner still tells
// the lookup about what the document cannot see: AddPoint after adding a new point to the document,
// and RemovePoint / AddPoint around a change of a point's coordinates. A point keeps its id while it is
// in the lookup (the document never renumbers an object it holds).
#include "model/uDenseIdMap.h"
#include "model/uGeometry.h"
#include "model/uUnsetAllocator.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <unordered_map>
#include <vector>

class TMapDoc;
class TMapPoint;

class TPointLookup {
public:
    // Adds every point of the document in list order (the first gets sequence number 0).
    explicit TPointLookup(TMapDoc& doc);
    // The same, gathering on the way the point numbers in list order as TMapDoc::NotePointNoOf
    // does: a caller that needs them reads the map once.
    TPointLookup(TMapDoc& doc, std::vector<int64_t>& pointNos);
    ~TPointLookup();
    TPointLookup(const TPointLookup&) = delete;
    TPointLookup& operator=(const TPointLookup&) = delete;

    // Enters p at its current coordinates. A point taken out with RemovePoint gets its old sequence
    // number back. A point that is already in the lookup is moved to the cell of its current
    // coordinates and keeps its number (so a forgotten RemovePoint before a move does no harm).
    // Only points the document holds are taken (p must be found by its id): AddPoint comes after
    // TMapDoc::AddObject.
    void AddPoint(TMapPoint* p);
    // Takes p out, remembering its sequence number for a later AddPoint. Uses the cell p was entered
    // in, so it also works when p's coordinates already changed. A point not in the lookup is ignored
    // without being read.
    void RemovePoint(TMapPoint* p);

    // The nearest point within maxDist (a point exactly maxDist away qualifies); among equally near
    // points the one with the lowest sequence number. nil for a NaN or negative radius and for a
    // search square wider than 10,000,000 cells (a radius above about 5,000 map units).
    TMapPoint* NearestPoint(TPt q, double maxDist) const;
    // The same among points with a height within dz of z.
    TMapPoint* NearestPointWithZ(TPt q, double maxDist, double z, double dz) const;

    int32_t Count() const { return static_cast<int32_t>(Live); }
    bool Contains(const TMapPoint* p) const { return p && Find(p) >= 0; }
    TMapDoc* Document() const { return Doc; }

    // Called by the document only.
    void DocumentRemovesPoint(TMapPoint* p); // before p is freed: p leaves for good
    void Rebuild();                          // the object list was replaced: start again from it
    void DocumentDestroyed();                // empties the lookup and forgets the document

    // The millimetre cell of a coordinate: floor(v / 0.001), or 2^61 - 1 for NaN and |v / 0.001| > 9e15.
    // The widest search square is counted in these cells.
    static int64_t Cell(double v);
    // The cell of x in the high 32 bits, the cell of y in the low 32 bits, each cut to 32 bits.
    static int64_t CellKey(double x, double y);

private:
    // Where a point was entered: plain, so that the placing's list is made without being written twice.
    struct TEntryAt {
        double X, Y;
        TPt Pt() const { return {X, Y}; }
    };
    // An entered point where it was entered. Entries of the grid's last placing lie cell by cell;
    // later ones are chained per cell. A taken-out entry stays, its point cleared, until the next placing.
    struct TEntry {
        TMapPoint* Point; // not owned
        int32_t Seq;
        int32_t Next; // the next later entry of the same cell, or -1
        TEntryAt At;
    };
    static_assert(std::is_trivially_default_constructible_v<TEntry>);
    template <typename Accept> TMapPoint* Nearest(TPt q, double maxDist, Accept accept) const;
    void Build(std::vector<int64_t>* pointNos);
    // The entry of p, or -1; reads p.
    int32_t Find(const TMapPoint* p) const;
    void Unlink(int32_t at);
    void Enter(TMapPoint* p, TPt at, int32_t seq);
    void Index(const TMapPoint* p, int32_t id, int32_t at);
    // Places the live entries again, the grid sized after them, numbers kept.
    void Regrid();
    // Entries in numbering order with their points' ids, in parts as a walk over the map gives them.
    struct TLivePart {
        std::vector<TEntry> Entries;
        std::vector<int32_t> Ids;
        int32_t FirstSeq = 0; // added to each entry's Seq
    };
    void Regrid(const std::vector<TLivePart>& parts, bool growing = false);
    int32_t ColOf(double x) const;
    int32_t RowOf(double y) const;
    int32_t CellOf(TPt at) const { return RowOf(at.Y) * G.Cols + ColOf(at.X); }

    TMapDoc* Doc;
    int32_t NextSeq = 0;
    // Numbers of points taken out with RemovePoint, by point id.
    std::unordered_map<int32_t, int32_t> SeqById;
    // Cells row by row from the shape's origin; coordinates beyond the grid fall into its border
    // cells, so the grid holds every point and a point far out costs only its own cell's readers.
    std::vector<TEntry, TUnsetAllocator<TEntry>> Entries;
    // Per cell its placed entries Entries[CellStart[c] .. CellStart[c + 1]) and the first later one.
    std::vector<int32_t> CellStart, LaterHead;
    std::vector<int32_t> LaterCount; // later entries chained per cell since the last placing
    TGridShape G;
    double InvCell = 1;
    size_t Live = 0, Placed = 0; // entries in, and entries at the last placing
    // The entry of each point by its id (the list walk writes it in order); a point whose id another
    // one holds already is found by address instead.
    TDenseIdMap<int32_t> EntryById{-1};
    std::unordered_map<const TMapPoint*, int32_t> EntryByAddress;
    // By address for all, made at the first RemovePoint, which must not read a point it does not
    // know; kept in step from then on.
    std::unordered_map<const TMapPoint*, int32_t> AllByAddress;
    bool AllByAddressKept = false;
};
