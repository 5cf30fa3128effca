#pragma once
// A uniform-grid index of straight segments: candidates for a box, and whether a point or a segment
// lies near indexed segments. Segments are only added; Clear empties the index for reuse.
#include "model/uGeometry.h"

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

using TIntArray = std::vector<int32_t>;

class TSegIndex {
public:
    explicit TSegIndex(double cellSize);

    void AddSegment(TPt a, TPt b);
    void AddSegmentNonZero(TPt a, TPt b);
    void AddPolyline(const TPtArray& pts, bool closed);
    void Clear();

    // Candidate segment numbers for a box: each once, overflow segments first.
    void Query(TIntArray& ids, const TBBox& box);
    void Segment(int32_t i, TPt& a, TPt& b) const;
    bool NearSegment(int32_t i, TPt p, double tol) const;
    bool NearAny(TPt p, double tol) const;
    bool SegmentAlong(TPt a, TPt b, double tol) const;

    int64_t CellOf(double v) const;
    static int64_t CellKey(int64_t c, int64_t r);
    bool InGridRange(TPt a, TPt b) const;

    double CellSize;
    std::vector<TPt> SegA, SegB;
    int32_t Count = 0;
    std::unordered_map<int64_t, int32_t> Cells;
    std::vector<int32_t> EntrySeg, EntryNext;
    int32_t EntryCount = 0;
    std::vector<int32_t> Overflow;
    int32_t OverflowCount = 0;
    std::vector<int32_t> Stamps;
    int32_t Stamp = 0;

private:
    void AddCellEntry(int64_t c, int64_t r, int32_t seg);
    bool NearInCell(int64_t c, int64_t r, TPt p, double tol) const;
};

// Comma- or semicolon-separated integers; items that do not read are skipped.
TIntArray ParseIntList(std::string_view text);
