#pragma once
// One DXF import: its options, the summary of the drawing that the import dialog shows (layers,
// entity types, blocks, units), the primitives and transforms the entity walk hands to its sinks,
// and the walk itself, the one place where DXF entities are understood geometrically.
#include "exchange/dxf/uDxfFile.h"
#include "model/uGeometry.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class TSymbol;
class TDxfImport;

// ---- import settings and drawing summary ----

struct TDxfImportOptions {
    int32_t CodePage = 1250;
    double Scale = 1000;
    double UnitFactor = 1.0; // metres per drawing unit
    bool VertexLayer = true;
    double MergeTol = 0.001;
    bool ClosedAsPolygon = true;
    bool BulgeArcs = false;
    double ArcDeviation = 0.002;
    bool KeepZ = true;
    bool EntityStyles = true;
    bool HideOffLayers = true;
    bool EmptyLayers = true;
    bool AttribTexts = true;
    int32_t MaxSymbolElements = 200;
    std::string ShxFont = "Arial";
};

struct TDxfLayerInfo {
    std::string Name; // as written in the drawing
    TDxfLayer* DxfLayer = nullptr;
    int32_t Count = 0;
    bool Import = true;
};

struct TDxfKindInfo {
    std::string Name;
    int32_t Count = 0;
    bool Supported = false;
    bool Import = false;
};

enum class TDxfBlockMode { bmSymbol, bmPoint, bmExplode, bmSkip };

struct TDxfBlockInfo {
    TDxfBlock* Block = nullptr;
    int32_t ElementCount = 0;  // primitives other than texts
    int32_t DrawableCount = 0; // of them, those that are not points
    int32_t OtherCount = 0;    // texts and types the walk does not convert
    int32_t InsertCount = 0;
    std::vector<std::string> Tags; // of the ATTDEF entities, trimmed and upper-cased
    double InsertScale = 1.0;
    TDxfBlockMode Mode = TDxfBlockMode::bmSymbol;
    std::string NumberTag, CodeTag, HeightTag, DescTag;
    std::string SymbolId;
    bool SymbolDone = false;
};

struct TDxfUnit {
    double Factor; // metres per unit
    const char* Name;
};
// The rows of the drawing-unit table, in their fixed order.
const std::array<TDxfUnit, 7>& DxfUnitFactors();

class TDxfImport {
public:
    std::unordered_map<std::string, TDxfKindInfo*> Kinds;
    std::unordered_map<std::string, TDxfLayerInfo*> LayerIndex; // upper-cased name
    std::array<int32_t, 7> UnitVotes{};
    int32_t PositionedCount = 0;
    TDxfFile Dxf;
    TDxfImportOptions Options;
    std::vector<std::unique_ptr<TDxfLayerInfo>> LayerInfos;
    std::vector<std::unique_ptr<TDxfKindInfo>> KindInfos;
    std::vector<std::unique_ptr<TDxfBlockInfo>> BlockInfos;
    double SuggestedScale = 0;
    double SuggestedUnit = 1.0;
    double MedianTextHeight = 0;
    int32_t TextCount = 0;
    TBBox Extent;
    // The first distinct TEXT and MTEXT values (80 bytes at most) with bytes above ASCII, for the
    // code-page samples of the dialog: the drawing need not be read again for them.
    std::vector<std::string> TextSamples;
    static constexpr size_t MaxTextSamples = 256;
    // The places (TDxfFile::ForEachEntityAt) of the entities that can make point objects, points
    // themselves and block inserts: the import makes the points first, from these alone.
    std::vector<size_t> PointSources;
    bool PointSourcesKnown = false; // set by the scan; without it the first pass reads everything

    TDxfImport() = default;
    TDxfImport(const TDxfImport&) = delete;
    TDxfImport& operator=(const TDxfImport&) = delete;

    // Reads the drawing and scans it; reader errors reach the caller.
    void ReadFile(const std::string& path);
    // Registers layers, counts entities, lists the blocks worth mapping and proposes their modes,
    // tags, the drawing unit and the map scale.
    void ScanDrawing();
    // Metres per drawing unit.
    double GuessUnitFactor() const;
    bool UnitPlausible(double factor) const;
    // The standard scale at which the median text would print about 2 mm high.
    double SuggestScale(double factor) const;
    std::string DecodeText(std::string_view raw) const { return DecodeDxfText(raw, Options.CodePage); }
    TDxfLayerInfo* LayerInfoFor(std::string_view name);
    TDxfKindInfo* KindInfoFor(std::string_view type);
    TDxfBlockInfo* BlockInfoFor(std::string_view blockName) const;
    void ScanEntity(const TDxfEntity& e);
    void KeepTextSample(std::string_view text, std::unordered_set<std::string>& seen);
    void AnalyseBlock(TDxfBlockInfo& info);
};

std::string FirstPresentTag(const std::vector<std::string>& tags, const std::vector<std::string>& candidates);
double InsUnitsFactor(int32_t code);
std::string InsUnitsName(int32_t code);
// Empty when no row lies within a relative 1e-9 of the factor.
std::string UnitNameForFactor(double factor);
std::string DxfKindDescription(std::string_view type);

// ---- primitives, transforms and sinks ----

enum TDxfPrimKind : int32_t { pkPoint = 0, pkPolyline = 1, pkCircle = 2, pkArc = 3, pkText = 4, pkFill = 5 };

struct TDxfPrim {
    int32_t Kind = pkPoint;
    TPtArray Pts;
    std::vector<double> Bulges; // one per vertex, or empty when no segment is curved
    std::vector<double> Zs;
    bool Closed = false;
    TPt Center;
    double Radius = 0;
    double StartAngle = 0; // degrees, counter-clockwise to EndAngle
    double EndAngle = 0;
    double Z = 0;
    std::string Text; // UTF-8, cleared of control codes
    double Height = 0;
    double Rotation = 0; // degrees
    int32_t HAlign = 0;  // 0 left, 1 centre, 2 right
    int32_t VAlign = 0;  // 0 baseline, 1 middle, 2 top
    int32_t Just = 0;
    std::string Style; // raw bytes
};

struct TDxfInh {
    std::string Layer;
    int32_t Color = 256; // 256 BYLAYER, 0 BYBLOCK
    int32_t TrueColor = -1;
    int32_t LineWeight = -1; // -1 BYLAYER, -2 BYBLOCK, -3 default
    std::string LineType = "BYLAYER";
};

// (x, y) → (a·x + b·y + c, d·x + e·y + f)
struct TDxfXform {
    double a = 1, b = 0, c = 0, d = 0, e = 1, f = 0;
};

TDxfXform XfIdentity();
TDxfXform XfTranslate(double tx, double ty);
TDxfXform XfScale(double sx, double sy);
TDxfXform XfRotate(double angle); // radians
// B first, then A.
TDxfXform XfCompose(const TDxfXform& A, const TDxfXform& B);
TPt XfApply(const TDxfXform& m, TPt p);
TPt XfApplyVector(const TDxfXform& m, TPt v);
double XfDeterminant(const TDxfXform& m);
double XfMeanScale(const TDxfXform& m);
bool XfIsSimilarity(const TDxfXform& m);
// The entity coordinate system (codes 210, 220, 230) by the arbitrary-axis rule, in two dimensions.
TDxfXform OcsXform(const TDxfEntity& e);
// end - start in degrees, in (1e-9, 360.000000001].
double ArcSweep(double start, double end);
double NormAngle360(double angle);

// Points the chords of bulged segments may add in one drawing (tests lower it); past them an arc
// keeps its middle point only and is counted.
int64_t& DxfArcPointLimit();
struct TArcPointBudget {
    int64_t Left = DxfArcPointLimit();
    int64_t Simplified = 0;
};
void DensifyBulges(TDxfPrim& p, double tolerance, TArcPointBudget* budget = nullptr);
void ArcToChords(TDxfPrim& p, double tolerance);
// The "%%" codes of TEXT and ATTRIB values.
std::string DxfSpecialChars(std::string_view text, int32_t codePage);
// MTEXT without its formatting codes, then DxfSpecialChars.
std::string StripMtextFormat(std::string_view text, int32_t codePage);

constexpr int32_t DxfMaxDepth = 12;
// Block cells one insert may expand, and block cells and the elements they expand to in the whole
// walk of a sink (tests lower it): a crafted array or a block that inserts itself many times
// cannot make the walk endless or the map huge.
constexpr int64_t DxfMaxInsertCells = 100000;
int64_t& DxfWalkCellLimit();

class TPrimSink {
public:
    TDxfImport* Owner = nullptr;
    double ArcDeviation = 0.002;
    bool KindFilter = false;
    double ZScale = 0;
    // Lines the walk has to report (an array insert cut short).
    std::vector<std::string> Warnings;
    // Block cells and block elements the walk may expand, and how many it has; BudgetWarned once
    // the walk went past them.
    int64_t MaxWalkCells = DxfWalkCellLimit();
    int64_t CellsUsed = 0;
    bool BudgetWarned = false;
    TArcPointBudget ArcPoints;

    explicit TPrimSink(TDxfImport* owner) : Owner(owner) {}
    virtual ~TPrimSink() = default;
    virtual void Prim(TDxfPrim& p, const TDxfInh& inh, std::string_view entityName) = 0;
    virtual void Insert(const TDxfEntity& ins, const TDxfXform& m, const TDxfInh& parent, int32_t depth);
    virtual void Unsupported(std::string_view name) { (void)name; }
    // A supported type the user left out of the import.
    virtual void SwitchedOff(std::string_view name) { (void)name; }
};

class TCountSink : public TPrimSink {
public:
    int32_t ElementCount = 0;
    int32_t DrawableCount = 0;
    int32_t OtherCount = 0;
    using TPrimSink::TPrimSink;
    void Prim(TDxfPrim& p, const TDxfInh& inh, std::string_view entityName) override;
    void Unsupported(std::string_view name) override;
};

class TSymbolSink : public TPrimSink {
public:
    TSymbol* Symbol = nullptr; // coordinates in symbol millimetres
    TSymbolSink(TDxfImport* owner, TSymbol* symbol) : TPrimSink(owner), Symbol(symbol) {}
    void Prim(TDxfPrim& p, const TDxfInh& inh, std::string_view entityName) override;
    void Unsupported(std::string_view name) override { (void)name; }
};

// ---- the entity walk ----

void InheritProps(TDxfInh& inh, const TDxfEntity& e, const TDxfInh& parent);
void InsertXform(const TDxfImport& imp, TDxfXform& m, const TDxfEntity& ins, const TDxfBlock& block,
                 const TDxfXform& parent, int32_t column, int32_t row);
void ExpandInsert(TDxfImport& imp, const TDxfEntity& ins, const TDxfXform& m, const TDxfInh& parent,
                  int32_t depth, TPrimSink& sink);
// Top-level entities are walked with depth 0.
void WalkEntity(TDxfImport& imp, const TDxfEntity& e, const TDxfXform& m, const TDxfInh& parent,
                int32_t depth, TPrimSink& sink);
void DecomposeEntity(TDxfImport& imp, const TDxfEntity& e, const TDxfXform& m, const TDxfInh& parent,
                     TPrimSink& sink);
void DecomposeHatch(TDxfImport& imp, const TDxfEntity& e, const TDxfXform& m, const TDxfInh& inh,
                    TPrimSink& sink);
// Maps a primitive in entity coordinates into the sink's frame and hands it over.
void EmitPrim(TDxfPrim& p, const TDxfXform& m, const TDxfInh& inh, TPrimSink& sink, std::string_view name);
