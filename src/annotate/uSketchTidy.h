#pragma once
// The tidy-up of survey-sketch texts: point numbers written next to their points and measured
// distances written along their segments are recognised, gathered per point and per segment
// (across the measurement layers), and re-placed so that they read in order and keep off other
// texts, points and lines. Only the placement fields of existing texts change (and, for point
// numbers written in a row, a separating comma); nothing is created or deleted.
#include "annotate/uSketchIndex.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class TMapDoc;
class TMapPoint;
class TSmartLookup;
class TTextEnt;

struct TTidyOpts {
    std::vector<int32_t> MeasLayers; // a text's group is its layer's position here
    int32_t MapLayer = -1;           // its point numbers form the group after the last one
    double Tol = 0;                  // map units
    double DX = 0, DY = 0;           // map millimetres; both <= 0: 1 and 0.5
    double Gap = 0;                  // map millimetres; <= 0: half the text height
    bool Rotate = false;
    double MaxFlag = 0; // map millimetres; 0 = no limit
    double Scale = 1;   // map units per map millimetre (k)
};

struct TTidyResult {
    int32_t DistanceTexts = 0; // distance texts re-placed
    int32_t Chains = 0;        // segments with more than one distance text
    int32_t PointTexts = 0;    // point-number texts re-placed
    int32_t TwoRowSites = 0;   // point sites written in two rows
};

// The working state of one run; TidySketch drives it.
class TSketchTidy {
public:
    TSketchTidy(TMapDoc& doc, const TTidyOpts& opts);
    ~TSketchTidy();
    TSketchTidy(const TSketchTidy&) = delete;
    TSketchTidy& operator=(const TSketchTidy&) = delete;

    // Lists the texts, points and segments in scope and classifies the texts.
    void Collect();
    // True when the text is a measured distance of the segment a-b between two points.
    bool BindMeasurementText(const TTextEnt& text, TPt& a, TPt& b);
    // Binds the measure texts that stand in rows stacked on distance labels already bound, as a
    // run of the tidy-up leaves a segment measured on several layers; marks them in classified.
    void BindStackedRows(const std::vector<int32_t>& groups, std::vector<char>& classified);
    // The pair of points, one within the tolerance of each end, whose length the text reads.
    bool BindStackedText(const TTextEnt& text, TPt endA, TPt endB, TPt& a, TPt& b);
    void TidyDistanceLabels(TTidyResult& result);
    void TidyPointLabels(TTidyResult& result);

private:
    struct TDistLbl {
        TTextEnt* Text = nullptr;
        TPt A, B;
        int32_t Group = 0;
        int32_t Chain = -1;
        size_t Index = 0; // in Texts
    };
    struct TPtLbl {
        TTextEnt* Text = nullptr;
        TMapPoint* Point = nullptr;
        int32_t Group = 0;
        int32_t Site = -1;
    };
    TMapDoc& Doc;
    TTidyOpts Opts;
    double K = 1;
    double CellSize = 0.001;
    std::vector<TTextEnt*> Texts;
    std::vector<TMapPoint*> Points;
    TPtArray Segs;
    std::vector<TDistLbl> Dists;
    std::vector<TPtLbl> PtLbls;
    std::vector<TPtArray> FixedFrames;
    std::vector<TPtArray> NewFrames;
    TCellGrid FrameGrid;
    TCellGrid PointGrid;
    TCellGrid LineGrid;
    std::unique_ptr<TSmartLookup> Lookup;
    int32_t ChainCount = 0;

    TMapPoint* NearestPointNamed(TPt p, double r, const std::string* name);
    void PointsNear(TPt p, double r, std::vector<std::pair<int32_t, TPt>>& found);
    // Whether the chain's labels, where the layout put them, are bound again to their own segments.
    bool ChainStaysBound(const std::vector<int32_t>& chain, int sigma);
    double EffectiveHeight(const TTextEnt& t) const;
    void Chains();
    double DistanceLabelCost(const TPtArray& q, TPt a, TPt b, double h);
    void AddNewFrame(const TTextEnt& t);
    void SetComma(TTextEnt& t, bool comma);
};

void TidySketch(TTidyResult& result, TMapDoc& doc, const TTidyOpts& opts);

// The points of a map near a place, as the binding of measure texts asks for them: every point
// within r of p (distance <= r), as its position in the map's list and its place, in any order.
using TSketchPointsNear = std::function<void(TPt p, double r, std::vector<std::pair<int32_t, TPt>>& found)>;

// A length as its binding sees it besides its text, in map units: its effective height and
// underline, and the gap the label writer that wrote it keeps from the line (< 0: not known).
struct TSketchMeasureLook {
    double Height = 0;
    double Gap = -1;
    bool Underline = false;
};
// The look of a length on the map; gapMm is the writer's gap as a label writer takes it (<= 0:
// half the text height), none when the writer is not known.
TSketchMeasureLook SketchMeasureLook(const TMapDoc& doc, const TTextEnt& text, double k,
                                     std::optional<double> gapMm);
// How far along its segment, from the midpoint, a length of that height is bound to it (k: map
// units per map millimetre): past the farthest the tidy-up shifts one.
double SketchMeasureReach(double k, double height);
// Whether the text stands where a label writer with the look's gap puts the length of a-b: at the
// midpoint, hanging from the gap under the line (va 2) or standing a quarter height more above it
// (va 0; 0.6 underlined).
bool StandsWhereSketchLengthIsWritten(const TTextEnt& text, TPt a, TPt b, const TSketchMeasureLook& look);

// The segment a measure text reads, as the tidy-up binds a distance label: of the pairs of points
// whose length, written with the text's decimals, is the text, that run along the text (within 3°)
// and beside which it stands (within SketchMeasureReach along, 6 map mm across), the one at whose
// written place it stands (where the look knows the writer's gap), else the one whose midpoint is
// nearest to the text; equal ones go to the pair first in list order. A text beside two parallel
// segments of the same length is thus the nearer one's unless it stands where the other's is
// written, and a label writer that looks for a segment's label finds its own only.
bool BindSketchMeasure(const TTextEnt& text, double k, const TSketchMeasureLook& look,
                       const TSketchPointsNear& near, TPt& a, TPt& b);
// The pair of points, one within tol of each end of a segment, whose length the text reads; of
// several the one whose midpoint is nearest to the text: how a length stacked in a row over a label
// of the segment is bound.
bool BindSketchStackedMeasure(const TTextEnt& text, TPt endA, TPt endB, double tol,
                              const TSketchPointsNear& near, TPt& a, TPt& b);
// Both ends of one segment within tol of those of the other, in either direction.
bool SameSketchSegment(TPt a, TPt b, TPt c, TPt d, double tol);

// A trimmed text that begins with a digit and reads as a number above 0 ("," taken as "."), with
// the count of its decimals.
bool ParseMeasureText(const std::string& text, double& value, int32_t& decimals);
std::string StripTrailingComma(const std::string& text);
// Whether a distance text stands in the row the tidy-up stacks next beyond another one of the same
// segment: both parallel to it, on one side, at one place along it. Offsets are from the segment's
// midpoint along and across it (signed by side), heights the effective ones, all in map units; the
// rows of a segment stand 1.6 heights apart, so a label further out than a label writer looks
// still belongs to the segment when the rows below it are filled.
bool StacksOnSketchRow(TPt inner, double innerHeight, TPt outer, double outerHeight);
// Whether a text is the point label `label` as written or as the tidy-up left it, joined to the
// next label of its row by the separating comma: what a label writer looks for before writing
// the label again.
bool IsSketchLabelText(const std::string& text, const std::string& label);
// The order of point numbers in a tidied sketch: numerically when both are integers, else by
// case-insensitive ASCII comparison.
int CompareSketchPointNumbers(const std::string& a, const std::string& b);
