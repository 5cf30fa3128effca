#pragma once
// The primitive sink that turns a DXF drawing into the objects of a new map: shared vertex points
// merged within a tolerance, text styles and block symbols made on demand, and the skipped items
// and warnings counted for the import summary.
#include "exchange/dxf/uDxfImport.h"
#include "model/uMergeGrid.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class TMapDoc;
class TMapObject;
class TMapPoint;

struct TDxfImportResult {
    int32_t Points = 0;
    int32_t Polylines = 0;
    int32_t Polygons = 0;
    int32_t Arcs = 0;
    int32_t Circles = 0;
    int32_t Texts = 0;
    int32_t Symbols = 0;
    int32_t VertexPoints = 0;
    int32_t Layers = 0;
    int32_t LineTypes = 0;
    int32_t TextStyles = 0;
    int32_t SymbolDefs = 0;
    int32_t Skipped = 0;
    std::string Summary;
};

// Message texts with their counts, in the order first met.
class TCountedMessages {
public:
    void Add(const std::string& msg);
    bool Empty() const { return Order.empty(); }
    int32_t CountOf(const std::string& msg) const;
    const std::vector<std::pair<std::string, int32_t>>& Items() const { return Order; }

private:
    std::unordered_map<std::string, size_t> Index;
    std::vector<std::pair<std::string, int32_t>> Order;
};

class TMapSink : public TPrimSink {
public:
    TMapDoc* Doc = nullptr;
    TDxfImportResult Result;
    // Every point made or met, for merging. Its cells are wider than GridCell (the cells of the
    // merge rule) so that a lookup reads one to four of them.
    TMergeGrid PointGrid;
    double GridCell = 0.001;
    double MergeTol = 0.001;
    int32_t VertexLayer = -1;
    std::unordered_map<std::string, int32_t> LayerMap;        // upper-cased DXF layer name
    std::unordered_map<std::string, std::string> LineTypeMap; // upper-cased DXF line type name
    std::unordered_map<std::string, std::string> StyleMap;    // "NAME|mm" → template text style
    TCountedMessages SkippedMsgs;
    TCountedMessages WarningMsgs;
    TCountedMessages StyleUse; // "layer|style"
    int32_t Pass = 1;

    TMapSink(TDxfImport* owner, TMapDoc* doc);
    ~TMapSink() override;

    void Prim(TDxfPrim& p, const TDxfInh& inh, std::string_view entityName) override;
    void Insert(const TDxfEntity& ins, const TDxfXform& m, const TDxfInh& parent, int32_t depth) override;
    void Unsupported(std::string_view name) override;
    void SwitchedOff(std::string_view name) override;

    void AddSkipped(const std::string& msg);
    void AddWarning(const std::string& msg);
    int32_t LayerNo(const TDxfInh& inh) const;
    TMapPoint* FindOrCreatePoint(TPt p, double z, int32_t layer);
    // Empties PointGrid for the current GridCell and MergeTol, with room for about `expected` points.
    void ResetPointGrid(size_t expected);
    // The template symbol made from the block, made on first use; empty when it cannot be one.
    std::string SymbolForBlock(TDxfBlockInfo& b);

    void AddPolyline(const TPtArray& pts, const std::vector<double>& zs, bool closed, int32_t layer,
                     const TDxfInh& inh);
    void AddArc(TPt centre, double r, double start, double end, double z, int32_t layer, const TDxfInh& inh);
    void AddCircle(TPt centre, double r, double z, int32_t layer, const TDxfInh& inh);
    void WriteEntityStyle(TMapObject* obj, const TDxfInh& inh) const;
    std::string TextStyleFor(std::string_view dxfStyle, double height);

private:
    void AddGridPoint(TMapPoint* pt);
    void SplitBulgedPolyline(const TDxfPrim& p, int32_t layer, const TDxfInh& inh);
    void EmitAttributes(const TDxfEntity& ins, const TDxfXform& m, const TDxfInh& inh,
                        const TDxfBlockInfo* b);
};

// A font face for a DXF font file: SHX fonts and files without extension give the default face.
std::string MapFontFile(std::string_view file, std::string_view defaultFace, bool& italic, bool& bold);

// Fills doc (cleared first) from the read and configured import: a template of its own, the
// objects of both passes and the block symbols. Errors of the services it calls reach the caller.
void ImportDxf(TDxfImport& imp, TDxfImportResult& result, TMapDoc& doc);
