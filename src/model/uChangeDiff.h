#pragma once
// What the change sketch emphasises: the geometric difference between a map's initial state and
// its current state. Lines are compared by geometry, not by object identity: a boundary that was
// split, merged or redrawn with new points but lies where it lay is unchanged. Objects carrying a
// "VR_KEY" attribute (the ceased-label copies the sketch places itself) take no part in the line
// and label comparisons. Coordinates are compared at millimetre precision.
#include "model/uGeometry.h"
#include "model/uSegIndex.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

class TMapDoc;
class TMapObject;

struct TChangeSeg {
    TPt A, B;         // the changed piece
    TPt FullA, FullB; // the whole segment it belongs to
    int32_t Layer = 0;
    int32_t Id = 0;
};
using TChangeSegArray = std::vector<TChangeSeg>;

struct TCeasedLabel {
    int32_t Id = 0;
    int32_t Layer = 0;
    std::string Text;
    bool IsText = false;
};
using TCeasedLabelArray = std::vector<TCeasedLabel>;

// A snapshot of two documents: refers to objects only by id.
class TChangeSet {
public:
    bool IsNewLabel(int32_t id) const { return NewLabels.count(id) > 0; }
    bool IsNewPoint(int32_t id) const { return NewPoints.count(id) > 0; }

    TChangeSegArray NewSegs;    // pieces of current lines that no initial line covers
    TChangeSegArray CeasedSegs; // pieces of initial lines that no current line covers
    TCeasedLabelArray CeasedLabels;
    std::unordered_set<int32_t> NewLabels; // current objects whose label is new or changed
    std::unordered_set<int32_t> NewPoints; // current points with no initial point at their place
};

// Millimetre coordinates of a point: Round(v * 1000), halves to even. Kept as a pair, so no two
// places share a key however large or negative the coordinates are.
struct TPtKey {
    int64_t X = 0;
    int64_t Y = 0;
    bool operator==(const TPtKey&) const = default;
};
TPtKey PointKeyOf(TPt p);
struct TPtKeyHash {
    size_t operator()(const TPtKey& k) const;
};

// Ends in millimetres, the one with the smaller X (then Y) first, and the layer.
struct TSegKeyRec {
    int64_t AX = 0, AY = 0, BX = 0, BY = 0;
    int32_t Layer = 0;
    bool operator==(const TSegKeyRec&) const = default;
};
TSegKeyRec SegKeyOf(TPt a, TPt b, int32_t layer);
struct TSegKeyRecHash {
    size_t operator()(const TSegKeyRec& k) const;
};

// layers take part in the sketch; pointLayers are checked for new points (none when empty).
std::unique_ptr<TChangeSet> BuildChangeSet(const TMapDoc& initial, const TMapDoc& current,
                                           const TIntArray& layers, const TIntArray& pointLayers, double tol);

// The parts of a→b that no segment of idx runs along within tol, pieces shorter than minLen
// dropped; without an index the whole segment.
std::vector<std::pair<TPt, TPt>> UncoveredPieces(TPt a, TPt b, TSegIndex* idx, double tol, double minLen);

// Gives the text object target the effective text style of source as its own format.
void CopyEffectiveTextStyle(const TMapDoc& doc, const TMapObject* source, bool strikeOut, TMapObject* target);
