#pragma once
// Plane coordinate transformations carrying a map from a source into a target system: Helmert,
// affine and polynomial fits to point pairs by least squares, the official polynomial sets read
// from *.all files, residuals and their statistics, the parameter file (.velmt), the report lines,
// the point mapper that transforms map objects, the run as one undo step and the checks that keep
// a badly conditioned fit from throwing the map away.
//
// Coordinates: "Y" is the first (east) coordinate, "X" the second (north), in metres; TPt.X holds Y
// and TPt.Y holds X. Angles are in degrees, counter-clockwise from the east axis.
#include "model/uGeometry.h"
#include "model/uPointMapper.h"

#include <cstdint>
#include <string>
#include <vector>

class TMapDoc;

using TDoubleArray = std::vector<double>;

enum TXfMethod : int32_t { xmHelmert = 0, xmAffine = 1, xmPolynomial = 2 };

struct TXfDef {
    int32_t Method = xmHelmert;
    bool FixedScale = false; // scale 1 for Helmert and affine
    int32_t Degree = 2;      // the polynomial's, 2 to 5
    std::string Official;    // the display name of an official set; not empty makes the set official
};

struct TXfParams {
    TXfDef Def;
    bool Valid = false;
    TPt SrcOrigin; // subtracted from a source point before evaluation
    TPt TgtOrigin; // added to the evaluated polynomial
    double Scale = 1;
    TDoubleArray CoefY, CoefX; // one per term, in the term order of XfMonomials
};

struct TXfPair {
    bool On = true;
    std::string SrcNo, TgtNo;
    double SrcY = 0, SrcX = 0, TgtY = 0, TgtX = 0;
    double VY = 0, VX = 0, V = 0; // target minus transformed source
};
using TXfPairs = std::vector<TXfPair>;

struct TXfStats {
    int32_t Count = 0;
    int32_t Redundancy = 0;
    double MeanError = 0;
    double MaxError = 0;
    int32_t MaxIndex = -1;
};

struct TXfOfficial {
    std::string FileName;
    std::string Name;
};
using TXfOfficialList = std::vector<TXfOfficial>;

// ---- methods and counts
void InitXfDef(TXfDef& def);
std::string XfMethodName(const TXfDef& def);
int32_t XfTermCount(int32_t degree);
// 1 for Helmert and affine, 5 for an official set.
int32_t XfEffectiveDegree(const TXfDef& def);
int32_t XfMinPairs(const TXfDef& def);
int32_t XfUnknowns(const TXfDef& def);
bool XfKeepsShape(const TXfDef& def);
bool XfIsOfficial(const TXfDef& def);

// Terms by total degree, within one by rising power of v: 1; u, v; u², uv, v²; … (degree 0 to 5).
void XfMonomials(int32_t degree, double u, double v, TDoubleArray& terms);
void XfMonomialDerivatives(int32_t degree, double u, double v, TDoubleArray& du, TDoubleArray& dv);
// The powers (p of u, q of v) of term k.
void XfTermPowers(int32_t k, int32_t& p, int32_t& q);

// ---- evaluation
TPt XfTransformPoint(const TXfParams& params, TPt src);
// The derivative at src in metres per metre (c = f = 0).
TAffine XfLinearPartAt(const TXfParams& params, TPt src);
double XfRotationDeg(const TXfParams& params);
double XfScaleAtOrigin(const TXfParams& params);

// ---- fitting
// Fits def (not an official set) to the enabled pairs; false with the user's message when the pairs
// cannot determine it. Residuals are written for every pair.
bool FitTransformation(TXfPairs& pairs, const TXfDef& def, TXfParams& params, TXfStats& stats,
                       std::string& message);
void ComputeXfResiduals(TXfPairs& pairs, const TXfParams& params, TXfStats& stats);
// The points lie within 1 % of their extent along their principal axis.
bool PairsNearlyCollinear(const TPtArray& points, TPt centre, double& largestDeviation, double& length);
// Householder QR of the row-major m × n matrix a (m ≥ n) with two right-hand sides; false on rank
// deficiency.
bool SolveLeastSquaresQR(std::vector<double> a, int32_t m, int32_t n, std::vector<double> by,
                         std::vector<double> bx, TDoubleArray& xy, TDoubleArray& xx);

// ---- official sets
// "data/dat2-m1/" beside the program, else one level up; the first when neither exists.
std::string OfficialParamsFolder();
// The readable *.all files of folder (any letter case), sorted by name without case.
TXfOfficialList ListOfficialParamSets(const std::string& folder);
bool ReadOfficialParams(const std::string& fileName, TXfParams& params, std::string& message);
std::string OfficialScaleNote(const TXfDef& def);

// ---- parameter file, report lines
struct TXfLine {
    std::string Label;
    std::string Value;
};
using TXfLines = std::vector<TXfLine>;
void AddXfLine(TXfLines& lines, const std::string& label, const std::string& value);

// Written atomically; raises EVelmError when the file cannot be written.
void SaveTransformFile(const std::string& fileName, const TXfParams& params, const TXfPairs& pairs);
std::string TransformFileText(const TXfParams& params, const TXfPairs& pairs);
// Never raises; the outputs are meaningful only on success.
bool LoadTransformFile(const std::string& fileName, TXfParams& params, TXfPairs& pairs, std::string& message);
bool ParseNumberList(const std::string& text, TDoubleArray& values);
void TransformationReport(TXfLines& lines, const TXfParams& params, const TXfStats& stats);
std::string FormatDms(double angleDeg);
// 15 significant digits, a three-digit exponent: 6.50000000000000E+005.
std::string FormatXfFileNumber(double x);

// ---- the map
class TXfMapper : public TPointMapper {
public:
    explicit TXfMapper(const TXfParams& params) : Params(params) {}
    TPt MapPoint(TPt p) const override { return XfTransformPoint(Params, p); }
    TAffine LinearPartAt(TPt p) const override { return XfLinearPartAt(Params, p); }
    bool Mirrors() const override;
    bool IsLinear() const override { return XfEffectiveDegree(Params.Def) == 1; }

private:
    TXfParams Params;
};

struct TXfRunResult {
    int32_t ObjectCount = 0;
    int32_t SplitVertexPoints = 0;
    int32_t NewPoints = 0;
    bool WithBaseline = false;
    int32_t RastersKept = 0;
};

// One undo step "Transzformáció"; nothing (and no step) when there is nothing to transform. An
// error inside restores the map and is raised again.
void RunTransformation(TXfRunResult& result, TMapDoc& doc, const TXfParams& params, bool wholeMap,
                       bool rotateTexts, bool rotateSymbols);
TPtArray CollectScopePoints(const TMapDoc& doc, bool wholeMap);
bool PairExtents(const TXfPairs& pairs, TBBox& source, TBBox& target);
double DistanceOutsideBox(const TBBox& box, TPt p);
int32_t CountPointsOutsidePairs(const TMapDoc& doc, bool wholeMap, const TXfPairs& pairs);
double PairSpreadRatio(const TXfPairs& pairs);
int32_t CountRunawayPoints(const TMapDoc& doc, bool wholeMap, const TXfParams& params, const TXfPairs& pairs,
                           double& largestDistance);
// The same over given scope points (the dialog and the bench share them).
int32_t CountRunawayAt(const TPtArray& points, const TXfParams& params, const TXfPairs& pairs,
                       double& largestDistance);

// ---- pairing by point number
struct TXfNumberPairing {
    int32_t Added = 0;
    int32_t Missing = 0;
    int32_t Ambiguous = 0;
};
// Points of active paired with equal numbers of others; source numbers already in pairs are
// skipped. onlySelected: a point takes part when it or its target is selected (a point without
// target only when selected).
TXfNumberPairing PairPointsByNumber(TXfPairs& pairs, const TMapDoc& active,
                                    const std::vector<TMapDoc*>& others, bool onlySelected);
