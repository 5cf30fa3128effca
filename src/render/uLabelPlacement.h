#pragma once
// Label placement: the state of one placement (TMapPainter::LayoutLabels), shared by the placement
// of polygon labels (uLabelPlacement) and of avoiding point labels (uPointLabelPlacement), and the
// box grids and small tests both use. Everything is in label space: screen pixels with x to the
// right and y upwards. A run lives for one call.
#include "render/uMapPainter.h"

#include <cstdint>
#include <memory>
#include <vector>

// One labelled polygon.
struct TLabelItem {
    TMapObject* Obj = nullptr;
    int32_t Layer = 0;
    TIntArray BelowLayers;
    TIntArray AvoidLayers;
    int32_t Depth = 0;
    TRings Rings; // clipped; ring 0 the outer ring
    TPt Anchor;
    double Width = 0;
    double Height = 0;
    double LineHeight = 0;
    double Area = 0;
    double ShortWidth = 0; // 0: no short form
    double ShortHeight = 0;
};

// The outline of an object of a layer that some layer's labels avoid.
struct TAvoidOutline {
    TRings Rings;
    TBBox Box; // of ring 0
    int32_t Layer = 0;
    const TMapObject* Obj = nullptr;
};

class TLabelRun {
public:
    TLabelRun(TMapPainter& painter, TMapDoc* doc, const std::vector<TMapObjArray>& lists, int32_t lastList);
    void Run();
    // The placement in steps (TStepBudget): true when it is complete.
    bool Step(TStepBudget& budget);

    // ---- obstacles
    void AddLineObstacle(TScreenPt a, TScreenPt b);
    void AddPolyObstacles(TMapObject* obj);
    void AddOpeningObstacles();
    void AddChangeSetObstacles();
    void AddTextObstacles();
    void AddMainBox(const TLabelBox& box, int32_t tag);
    // Records where the object's label went.
    void SetPlace(const TMapObject* obj, const TLabelPlace& place);

    // ---- point labels with avoidance (uPointLabelPlacement)
    void PlaceAvoidingPointLabels();

    // ---- polygon labels
    void CollectAvoidOutlines();
    void AddAvoidOutline(TRings rings, const TMapObject* obj);
    void CollectItems();
    void PlaceItems();
    void PlaceItem(int32_t c);
    int32_t Search(const TLabelItem& item, double w, double h, TPt anchor, const TLabelCandArray& extra,
                   const TRingsArray& avoid, TLabelBox& box);
    void BelowCandidates(const TLabelItem& c, double w, double h, TLabelCandArray& cands);
    void CollectHostOutlines(const TLabelItem& c, TRingsArray& hosts, TRingsArray& points);
    bool TryHostCandidates(int32_t c, double w, double h, const TRingsArray& hosts, const TRingsArray& points,
                           TLabelBox& box);
    bool KeepsFreePlace(int32_t j, const TLabelBox& k);
    bool PlaceStackedShortLabel(int32_t c, const TRingsArray& points, TLabelBox& box);
    int32_t LabelDepth(int32_t layerNo, int32_t level) const;
    bool LayerBelowHolds(int32_t layerNo, int32_t value) const;

    TMapPainter& P;
    TMapDoc* Doc;
    const TTemplate* Tmpl;
    const std::vector<TMapObjArray>& Lists;
    int32_t LastList;
    int32_t W = 0;
    int32_t H = 0;
    TClipRect Inset{};
    TScreenPtArray ClipPolygon; // screen points; used when it has more than two
    TBBox ViewBox;              // map units: the visible rectangle grown by 8 mm of paper

    std::unique_ptr<TLabelBoxIndex> Main;
    std::vector<int32_t> Tags; // per box of Main: the layer of a polygon label, -1 for obstacles

    std::vector<TAvoidOutline> Outlines;
    std::unique_ptr<TLabelBoxIndex> OutlineGrid; // the outlines' boxes, for the lookups by box

    std::vector<TLabelItem> Items;            // in collection order
    std::unique_ptr<TLabelBoxIndex> ItemGrid; // ring-0 boxes of the items
    std::vector<bool> Processed;
    std::vector<bool> Reserved;
    std::vector<TLabelBox> ReservedBoxes;
    std::vector<int32_t> FreeStatus; // -1 until computed
    std::vector<double> FreeAngle;

    // Where Step stands: the phase, and the list and object of the line obstacles.
    int32_t StepPhase = 0;
    size_t StepList = 0, StepItem = 0;
};

// A grid of axis-parallel boxes in label space over the run's view.
std::unique_ptr<TLabelBoxIndex> CreateBoxGrid(const TLabelRun& run);
// Adds an axis-parallel box (an empty one is stored far away and never found).
void AddGridBox(TLabelBoxIndex& grid, const TBBox& box);
// The stored boxes of the grid that meet b, in order of addition.
void GridBoxesMeeting(TLabelBoxIndex& grid, const TBBox& b, std::vector<int32_t>& ids);
// Label space of a screen point.
inline TPt LabelSpace(TScreenPt p) {
    return {p.X, -p.Y};
}
bool IntListContains(const TIntArray& list, int32_t value);
// Edges included.
bool PointInBox(const TBBox& box, TPt p);
// Whether the point is closer than distance to an edge of any ring, each ring taken as closed.
bool IsNearOutline(TPt point, const TRings& rings, double distance);
