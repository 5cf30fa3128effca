#pragma once
// The DXF writer: one or more open maps as one ASCII DXF drawing in the AutoCAD 2000 format
// ("AC1015", code page "ANSI_1250"). Map coordinates go to DXF unchanged (east is X, north is Y,
// metres); template lengths are paper millimetres and are scaled by Scale / 1000.
//
// The drawing is made in one pass: entities go to one stream while the blocks they need are
// defined on demand in another; tables, objects and the header (which needs the final handle seed
// and the extents) come after. Objects that cannot be written are counted in the result, never
// fatal. The only error of the run is an empty parts list ("DXF export: nincs térkép").
// ExportDxfFile streams into a temporary of the atomic writer (the entities wait in a scratch file
// beside it until the header is known), so a large map never lies in memory as text and a failed
// write leaves the previous target.
#include "model/uGeometry.h"
#include "model/uTemplate.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class TMapDoc;
class TMapObject;
class TMapPoint;
class TPolyEnt;
class TArcEnt;
class TTextEnt;
class TSymbolEnt;
class TTinEnt;
class TContourEnt;
struct TLinePlace;

// One map of an export.
struct TDxfMapPart {
    TMapDoc* Doc = nullptr;
    std::string Prefix;       // put in front of every layer name ("FH_", "GEOD_"); empty otherwise
    int32_t Mode = 2;         // 1 flat, 2 with heights, other: heights of points, texts, symbols, faces only
    int32_t ForcedColour = 0; // colour index 1-255 of every layer of this map; 0 none
    bool LayersOff = false;   // every layer written switched off
};
using TDxfMapParts = std::vector<TDxfMapPart>;

// The width of text in map units for a style and a height in map units.
using TDxfMeasureTextFunc =
    std::function<double(const std::string& text, const TTextStyle& style, double height)>;

struct TDxfLabelPlace {
    double X = 0;
    double Y = 0;
    double Angle = 0; // degrees
    bool FirstLineOnly = false;
};
using TDxfLabelPlaces = std::unordered_map<const TMapObject*, TDxfLabelPlace>;

struct TDxfExportOptions {
    double Scale = 0; // 0: the first map's template
    TDxfMeasureTextFunc MeasureText;
    const TDxfLabelPlaces* LabelPlaces = nullptr; // not owned; may be absent
    double PointBlockScale = 0;                   // 0 or negative: Scale / 1000
};

struct TDxfExportResult {
    double Scale = 0;
    int32_t PointCount = 0, PolylineCount = 0, PolygonCount = 0, ArcCount = 0, CircleCount = 0, TextCount = 0,
            LabelCount = 0, SymbolCount = 0, FaceCount = 0, LayerCount = 0, LineTypeCount = 0,
            TextStyleCount = 0, BlockCount = 0, SkippedPointCount = 0, PatternItemCount = 0,
            BadObjectCount = 0;
};

// The style groups of one entity.
struct TEntStyle {
    int32_t Colour = 256;    // 1-255, 256 BYLAYER (62 omitted), 0 BYBLOCK
    std::string LineType;    // empty: BYLAYER (6 omitted)
    int32_t Lineweight = -1; // -1 BYLAYER (370 omitted), -2 BYBLOCK, else hundredths of a mm
};

struct TDxfLtRec {
    std::string Name, Handle;
    const TLineType* LineType = nullptr;
    bool Parallel = false;
};
struct TDxfStyleRec {
    std::string Name, Handle, Font;
    bool Italic = false, Bold = false;
};
struct TDxfLayerRec {
    std::string Name, Handle;
    const TLayerDef* LayerDef = nullptr;
    std::string DxfLineType;
    int32_t Colour = 0;
    std::string TplLineType;
    double Width = 0;
    int32_t Part = 0;
    bool Off = false;
};
struct TDxfBlockRec {
    std::string Name, RecordHandle, BeginHandle, EndHandle;
};
struct TPointBlock {
    std::string Name;
    double Offset = 0; // paper millimetres from the point to its label attributes
};

void ClearDxfExportOptions(TDxfExportOptions& options);
TDxfMapParts SingleMapParts(TMapDoc* map);

// Throws EVelmError for no parts (before anything is written) and when the file cannot be written;
// writes the bytes ExportDxfStream gives.
void ExportDxfFile(TDxfExportResult& result, const TDxfMapParts& parts, const std::string& fileName,
                   const TDxfExportOptions& options);
// The DXF bytes (code page 1250 content).
void ExportDxfStream(std::string& text, const TDxfMapParts& parts, const TDxfExportOptions& options,
                     TDxfExportResult& result);
void ExportMapDxf(TDxfExportResult& result, TMapDoc* map, const std::string& fileName,
                  const TDxfExportOptions& options);
void ExportMapDxfString(std::string& text, TMapDoc* map, const TDxfExportOptions& options,
                        TDxfExportResult& result);

// UTF-8 text as code page 1250 bytes; what 1250 cannot hold as "\U+XXXX", characters above U+FFFF
// as "?", control characters as blanks.
std::string EncodeDxfText(std::string_view text);
// Accented Latin letters to their base letters; any other character above 127 becomes "_".
std::string FoldToAscii(std::string_view text);

// Red in the low byte. Nearly black colours give 7; otherwise the nearest index other than 7.
int32_t RgbToAci(int32_t colour);
// Millimetres to the nearest standard lineweight (hundredths of a millimetre), the smaller on a tie.
int32_t MmToLineweight(double width);
std::string FontFileName(const std::string& font, bool italic, bool bold);

// The tag of the symbol's n-th text slot: an upper-case name in braces, else "FELIRAT" and n + 1.
std::string SymbolTextTag(const TSymbol* symbol, int32_t n);
bool SymbolHasTexts(const TSymbol* symbol);
// The offset of a point-label attribute at the settings' corner of its kind, with its alignment codes.
void LabelCornerOffset(int32_t kind, double d, double h, TPt& offset, int32_t& hc, int32_t& vc);

// The height on the segment nearest to q, interpolated along it; 0 without enough heights.
double NearestSegmentZ(const TPtArray& points, const std::vector<double>& heights, bool closed, TPt q);

// One export run. Callers use the Export functions above; the class is public for the tests.
class TDxfExporter {
public:
    TDxfExporter(const TDxfMapParts& parts, const TDxfExportOptions& options);
    // The drawing into target, which Out is left on.
    void WriteDocument(std::string& target);
    // The run without assembling the drawing: it is Head, what SpillEntities took, Entities and
    // Tail, in this order.
    void Run();
    const std::string& Head() const { return HeadStream; }
    const std::string& Entities() const { return EntitiesStream; }
    const std::string& Tail() const { return TailStream; }
    // When set, the entities written so far go to it whenever they pass SpillBytes, so that they
    // need not be held until the header is known.
    std::function<void(std::string_view)> SpillEntities;
    static constexpr size_t SpillBytes = size_t(1) << 20;
    TDxfExportResult Result;

    // ---- primitives
    void WriteGroup(int32_t code, std::string_view value);
    void WriteText(int32_t code, std::string_view text);
    void WriteInt(int32_t code, int64_t value);
    void WriteFloat(int32_t code, double value);
    void WritePoint(int32_t code, TPt p, double z);
    std::string NextHandle();
    std::string UniqueName(std::string_view kind, std::string_view name);
    void SelectPart(int32_t index);

    // ---- tables and styles
    void RegisterPart(int32_t index);
    int32_t AddTextStyle(const std::string& name, const std::string& font, bool italic, bool bold);
    std::string StyleNameFor(const TTextStyle* style);
    std::string LayerNameByNo(int32_t layerNo) const;
    std::string LayerNameOf(const TMapObject* obj) const;
    std::string DxfLineTypeName(const std::string& tplName) const;
    TEntStyle EntityStyle(const TMapObject* obj, bool withLineType) const;
    void WriteTables();
    std::string WriteEntityHead(std::string_view type, std::string_view owner, const std::string& layer,
                                const TEntStyle& style);

    // ---- entities
    void WriteObject(TMapObject* obj);
    void WriteLwPolyline(std::string_view owner, const std::string& layer, const TEntStyle& style,
                         const TPtArray& pts, const std::vector<double>* bulges, bool closed,
                         double elevation);
    void Write3dPolyline(std::string_view owner, const std::string& layer, const TEntStyle& style,
                         const TPtArray& pts, const std::vector<double>& heights, bool closed);
    void WriteParallels(const TMapObject* obj, const TPtArray& pts, bool closed, int32_t ringSide,
                        double elevation, const std::string& layer, const TEntStyle& style);
    void WritePatternItems(const TMapObject* obj, const TPtArray& pts, bool closed, double elevation,
                           const std::vector<double>* heights);
    bool SplitAtDecorations(const TMapObject* obj, const TPtArray& pts, bool closed,
                            std::vector<TPtArray>& pieces) const;
    bool VertexHeights(const TIdArray& ids, int32_t n, std::vector<double>& heights) const;
    void WritePiece3d(const TPtArray& piece, const TPtArray& whole, const std::vector<double>& heights,
                      bool closed, const std::string& layer, const TEntStyle& style);

    // ---- texts and labels
    double TextHeight(const TTextStyle* style) const;
    double TextWidth(const std::string& text, const TTextStyle& style, double height) const;
    TPt FirstAlignPoint(TPt p, const std::string& text, const std::string& styleName, double h, double angle,
                        int32_t hc, int32_t vc) const;
    void WriteTextEntity(std::string_view owner, const std::string& layer, const TEntStyle& style, TPt p,
                         double h, double angle, const std::string& text, const std::string& styleName,
                         int32_t hc, int32_t vc);
    void WriteTextLines(std::string_view owner, const std::string& layer, const TEntStyle& style,
                        const std::string& text, TPt p, double angle, const TTextStyle* ts, int32_t ha,
                        int32_t va, int32_t la);
    void WriteObjectLabel(const TMapObject* obj);
    void WriteFramedLabel(const std::string& layer, const TEntStyle& style, const std::string& text, TPt p,
                          double angle, const TTextStyle* ts, const TLayerDef* layerDef);

    // ---- blocks and attributes
    std::string BeginBlock(const std::string& name, int32_t flags);
    void EndBlock(const std::string& recordHandle);
    std::string SymbolBlock(const TSymbol* symbol);
    TPointBlock PointBlock(const TSymbol* symbol);
    void WritePointAttrib(int32_t kind, const std::string& tag, const std::string& value);
    void WriteAttrib(const std::string& tag, const std::string& value, TPt p, double h, int32_t hc,
                     int32_t vc, bool invisible, int32_t colour, double angle, const std::string& styleName);
    void WriteSymbolTexts(const TSymbol* symbol, const TMapObject* obj, TPt p, double angle, double a,
                          bool asAttributes, double c);
    double SymbolBlockScale(const TSymbol* symbol) const;
    double MapInsertScale() const { return MmToMap; }
    double PointInsertScale() const;
    void WriteInsertScale(double s);

private:
    struct TPartMaps {
        std::unordered_map<int32_t, std::string> LayerNames;
        std::unordered_map<std::string, std::string> SubLayerNames;
        std::unordered_map<std::string, std::string> LineTypeNames;
        std::unordered_map<std::string, int32_t> TextStyleIndex;
        std::unordered_map<std::string, std::string> SymbolBlocks;
        std::unordered_map<std::string, TPointBlock> PointBlocks;
    };

    TDxfMapParts Parts;
    int32_t CurPart = 0;
    bool HasPrefixes = false;
    TMapDoc* CurDoc = nullptr;
    TDxfExportOptions Options;
    double MmToMap = 1;
    int32_t NextHandleNo = 0x20;
    std::string* Out = nullptr;
    std::string BlocksStream, EntitiesStream, HeadStream, TailStream;
    std::vector<TDxfLayerRec> LayerRecs;
    std::unordered_map<std::string, int32_t> PrefixedLayerIndex;
    std::vector<TDxfLtRec> LineTypeRecs;
    std::vector<TDxfStyleRec> StyleRecs;
    std::vector<TDxfBlockRec> BlockRecs;
    std::vector<TPartMaps> PartMaps;
    TPartMaps* Cur = nullptr;
    std::unordered_map<std::string, int32_t> DxfLayerIndex;
    std::unordered_map<std::string, bool> UsedNames;
    double MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;
    bool HasExtents = false;
    double CurZ = 0;
    // the point being written: its INSERT handle, layer, position and block
    std::string CurInsertHandle, CurInsertLayer;
    TPt CurInsertPos;
    const TMapPoint* CurPoint = nullptr;
    TPointBlock CurPointBlock;

    void AssignHandles();
    void RegisterLayer(const TLayerDef* layer, const std::string* value);
    void RegisterSubLayers(const TLayerDef* layer);
    void WriteHeader(std::string& target);
    void WriteObjects();
    void WriteLayout(const std::string& handle, const std::string& name, int32_t tabOrder,
                     const std::string& blockRecord);
    void WriteDictionary(const std::string& handle, const std::string& owner,
                         const std::vector<std::pair<std::string, std::string>>& entries);
    void WriteTableHead(const std::string& name, const std::string& handle, int32_t count);
    void WriteRecordHead(const std::string& type, const std::string& handle, const std::string& table,
                         const std::string& subclass);
    void WriteTextBody(TPt p, double h, double angle, const std::string& text, const std::string& styleName,
                       int32_t hc, int32_t vc);
    void WriteLtypeElements(const TDxfLtRec& rec);
    void WriteSolidHatch(const std::string& owner, const TPtArray& pts, const std::vector<double>& bulges);
    void WritePointAttDef(int32_t kind, const std::string& prompt, const std::string& tag, double offset);
    void WritePoint_(TMapPoint* p);
    void WritePoly(TPolyEnt* p);
    void WriteArc(TArcEnt* a);
    void WriteTin(TTinEnt* t);
    void WriteContour(TContourEnt* c);
    void WriteSymbolObj(TSymbolEnt* s);
    void WriteTextObj(TTextEnt* t);
    double PointZ(const TMapPoint* p) const;
    const TLineType* ResolvedLineType(const TMapObject* obj) const;
    const TTemplate* Tpl() const;
};
