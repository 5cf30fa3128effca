#pragma once
// The map painter: draws map documents through a viewport onto any QPainter (the screen's
// off-screen image, an image of a print frame, the SVG and EMF canvases). TMapPainter is one
// class whose methods live in several units, each holding one concern:
//   uMapPainter       set-up, colours, pens, the ordering routines
//   uPainterLines     clipping, canvas primitives, lines with line types
//   uPainterFills     colour fills, hatches, raster mode
//   uPainterSymbols   symbols, texts, label frames, leader texts
//   uGeometryPass     the geometry pass over a document and the fill of one object
// Template sizes are paper millimetres (negative text heights and symbol sizes are screen pixels);
// colours are TColor values (0x00BBGGRR). Nothing here raises for odd geometry.
#include "model/uMapDoc.h"
#include "model/uSegIndex.h"
#include "model/uTemplate.h"
#include "model/uViewport.h"
#include "render/uLabelLayout.h"
#include "render/uLineDeco.h"
#include "render/uPaintOptions.h"
#include "render/uPainterLines.h"
#include "render/uPainterSymbols.h"
#include "render/uRaster.h"
#include "render/uStepBudget.h"
#include "surface/uContour.h"

#include <QFont>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class QPainter;
class TSvgCanvas;
class TLabelRun;
struct TChangeSet;
class TWebMapLayer;
struct TWebMapDef;
struct TRasterView;
struct TTinShade;

// A source of an image output that was not there when the picture was made: a raster image that
// failed or was still loading at the deadline, or a web-map background still incomplete.
struct TMissingSource {
    std::string Source; // file path or web-map source name
    std::string Text;   // what the user is told
    bool operator==(const TMissingSource&) const = default;
};

// What an output tells of a web-map background that was still incomplete at its deadline.
TMissingSource IncompleteWebMapSource(const TWebMapDef& def);

// A text postponed while the painter draws into the fill raster.
struct TDeferredText {
    std::string Text;
    double X = 0;
    double Y = 0;
    double Angle = 0;
    std::optional<TTextStyle> Style;
    int32_t HAlign = 0;
    int32_t VAlign = 0;
    int32_t Justify = 0;
    TColor Color = 0;
};

// A polygon edge with its style: the same for the edge and its reverse.
struct TSegKey {
    int32_t Style = 0;
    int64_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    bool operator==(const TSegKey&) const = default;
};
struct TSegKeyHash {
    size_t operator()(const TSegKey& k) const noexcept;
};

// The set of edges drawn in one pass: open addressing, so that a paint of many thousand shared
// edges neither allocates per edge nor frees per edge.
class TSegKeySet {
public:
    // True when the key was not yet in the set.
    bool insert(const TSegKey& key);
    bool contains(const TSegKey& key) const;
    void clear();
    void reserve(size_t n);
    size_t size() const { return Count; }

private:
    void Grow(size_t capacity);
    std::vector<TSegKey> Keys;
    std::vector<uint8_t> Used;
    size_t Count = 0;
};

// The frame of a label, laid out by the label placement.
struct TLabelGeom {
    bool Box = false;
    bool Circle = false;
    double Width = 0;
    double Height = 0;
    double Radius = 0;
    double Inset = 0;
    double FrameWidth = 0;
    double FrameHeight = 0;
    double BlockHeight = 0;
    std::string FirstLine;
    std::string RestText;
};

// ==== label pass, label placement and overlays (uLabelPass, uLabelPlacement, uPointLabelPlacement,
// uOverlays) ====

// Where the label of one object went in the last placement, in screen pixels (y down). Point
// labels: X the left edge, Y the vertical middle, Angle 0; polygon labels: the centre of the box.
struct TLabelPlace {
    double X = 0;
    double Y = 0;
    double Angle = 0;
    bool Hidden = false; // no free place and colliding labels are hidden: not drawn
    bool Short = false;  // only the first line of the text is drawn
};
using TLabelPlaceMap = std::unordered_map<const TMapObject*, TLabelPlace>;
struct TChangeSeg;

// ==== end of the label and overlay section ====

// The options are a private base, so the drawing code names them as the record does; callers see
// them only through SetOptions and Options.
class TMapPainter : private TPaintOptions {
public:
    TMapPainter(QPainter& canvas, TViewport& viewport);
    ~TMapPainter();
    TMapPainter(const TMapPainter&) = delete;
    TMapPainter& operator=(const TMapPainter&) = delete;

    // ---- what the caller sets
    void SetOptions(const TPaintOptions& options) { static_cast<TPaintOptions&>(*this) = options; }
    const TPaintOptions& Options() const { return *this; }
    // The document and template that primitives and single objects are drawn with outside a pass
    // (a pass over a document sets its own); the template wins over the document's.
    void SetDocument(TMapDoc* doc) { Doc = doc; }
    void SetTemplate(TTemplate* tmpl) { Template = tmpl; }
    // The layer whose print colours StrokeColor and FillColor use; nil for none.
    void SetCurrentLayer(TLayerDef* layer) { CurLayer = layer; }

    // ---- what the last passes left
    // Where each object's label went in the last placement (TryGetLabelPlace looks one up).
    const TLabelPlaceMap& GetLabelPlaces() const { return LabelPlaces; }
    // The sources an output missed, each once.
    const std::vector<TMissingSource>& GetMissingSources() const { return MissingSources; }
    // The objects of the last BuildLayerLists: one list a template layer, then the objects of no
    // template layer; emptied at the end of the label pass.
    const std::vector<TMapObjArray>& GetLayerLists() const { return LayerLists; }
    int32_t GetHiddenEdgeCount() const { return HiddenEdgeCount; }
    size_t DrawnSegmentCount() const { return DrawnSegs.size(); }
    // Drawing into the fill raster, with texts deferred until it ends.
    bool InRasterMode() const { return RasterMode; }
    int32_t DeferredTextCount() const { return DeferredCount; }
    // The drawing area with a margin, in view pixels.
    const TClipRect& GetClipRect() const { return ClipRect; }

    // The device and the view given at construction; not owned.
    QPainter* Canvas;
    TViewport* Viewport;

    // ---- set-up and styles (uMapPainter)
    TTemplate* CurrentTemplate() const;
    // The current template's line type of that name; nil for none.
    const TLineType* LineTypeOf(const std::string& name);
    TScreenPtArray MapToScreenArray(const TPtArray& points) const;
    TColor ModeColor(TColor color, TColor printColor, bool fill);
    TColor ResolveStrokeColor(const TLayerDef* layer, TColor color);
    TColor StrokeColor(TColor color);
    TColor FillColor(TColor color);
    TColor ContrastColor(TColor color, bool isFill);
    int32_t PenPixels(double mm) const;
    double SetPen(TColor color, double mm);
    double StrokeWidth() const;
    double PixelsToMm(double px) const;
    // The device is an SVG canvas (its extra operations are used), else nil.
    TSvgCanvas* SvgCanvas() const;
    double LabelAngleOffset() const;

    // ---- clipping, primitives and lines (uPainterLines)
    void Line(TScreenPt a, TScreenPt b);
    void ClippedLine(TScreenPt a, TScreenPt b);
    void Polyline(const TScreenPtArray& points);
    void Polygon(const TScreenPtArray& points, bool winding);
    void Circle(double cx, double cy, double r);
    void Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    void SetPixel(int32_t x, int32_t y, TColor color);
    void StrokeAA(const TScreenPtArray& points, bool closed);
    void DrawScreenPolyline(const TScreenPtArray& points, bool closed);
    void DrawLine(const TPtArray& points, bool closed, const std::string& lineTypeName, TColor color,
                  double width);
    void DrawTypedScreenLine(const TScreenPtArray& points, bool closed, const TLineType* lineType,
                             TColor color, double width);
    void DrawLinePattern(const TScreenPtArray& points, bool closed, const TLineType* lineType, TColor color,
                         double width, bool withExtras);
    void DrawParallels(const TPtArray& points, bool closed, const TLineType* lineType, TColor color,
                       double width);
    void DrawDecorations(const TLinePlaceArray& places, TColor color, double width);

    // ---- fills and the fill raster (uPainterFills)
    void FillRings(const TScreenRings& rings, TColor color, int32_t transparency);
    void DrawHatch(const TPtRings& rings, const THatch* hatch, TColor color, double width);
    void BeginFillRaster();
    void EndFillRaster();

    // ---- symbols and texts (uPainterSymbols)
    double SymbolPixelScale(const TSymbol* symbol, double scale) const;
    void DrawSymbol(const TSymbol* symbol, TScreenPt p, double angle, double scale, TColor color,
                    double width);
    // The object's label texts in the symbol's Text primitives; the style is ObjTextStyle.
    void DrawSymbolTexts(const TMapObject* obj, const TSymbol* symbol, TScreenPt p, double angle,
                         double scale, TColor color);
    bool SetupFont(const TTextStyle* style, double& px);
    void DrawText(const std::string& text, TScreenPt p, double angle, const TTextStyle* style, int32_t halign,
                  int32_t valign, TColor color, int32_t justify);
    double MaxLineWidth(const std::string& text) const;
    bool LabelFrameGeometry(const TLayerDef* layer, const std::string& text, double h, TLabelGeom& g) const;
    void DrawFramedText(const std::string& text, TScreenPt p, double angle, const TTextStyle* style,
                        TColor color, const TLayerDef* layer);
    void DrawLeaderText(const TTextEnt* text, const TTextStyle* style, TColor color, double width,
                        bool selected);

    // ---- the geometry pass (uGeometryPass)
    void DrawMap(TMapDoc* doc);
    void DrawGeometry(TMapDoc* doc);
    // The geometry and the label pass in steps: each call draws until the budget is spent and
    // answers whether the pass is complete; the next call goes on where it stopped. The painter,
    // its canvas and the document must stay as they were between the steps of one pass. The
    // pixels equal those of DrawGeometry and DrawLabels, which run the same steps at once.
    bool DrawGeometrySteps(TMapDoc* doc, TStepBudget& budget);
    bool DrawLabelsSteps(TMapDoc* doc, TStepBudget& budget);
    void BuildLayerLists(TMapDoc* doc);
    void ClearLayerLists();
    void BuildHideEdgeIndexes(TMapDoc* doc);
    void FillObject(TMapObject* obj);
    TPtArray ArcPolyline(const TArcEnt* arc) const;
    void DrawObjectOutline(TMapObject* obj, bool highlight);
    void DrawPointOrSymbol(TMapObject* obj, bool highlight);
    void DrawTinEdges(TTinEnt* tin, bool highlight);
    void DrawContours(TContourEnt* contour, bool highlight);
    void DrawContourLine(const TPtArray& points, bool closed, const TContourGaps& gaps);
    void DrawRasterFrame(TRasterEnt* raster, bool highlight);
    bool TinHasFill(const TTinEnt* tin, const TResolvedStyle& style) const;
    bool AnchorNearView(const TMapObject* obj) const;

    // ---- later passes: declared for the geometry pass, drawn by their own units
    void DrawLabels(TMapDoc* doc);
    void DrawChangeOverlay();
    void DrawOpening(TMapObject* obj);
    bool DrawTinShading(TTinEnt* tin, const TResolvedStyle& style);
    TTextStyle& TextStyleForDraw(TMapDoc* doc, const TMapObject* obj);

    // ---- raster images, TIN shading and vector output (uRasterImages)
    void DrawRasters(TMapDoc* doc);
    void DrawRasterImage(TRasterEnt* raster);
    void FlushPendingRasters();
    void RenderRasterGroup(const TClipRect& rect, const std::vector<TRasterEnt*>& rasters);
    // View pixels the raster covers, clipped to the client area; right and bottom exclusive.
    TClipRect RasterScreenRect(const TRasterEnt* raster) const;
    TScreenRings RasterClipRingsToScreen(const TRasterEnt* raster, double scale, TScreenPt origin) const;
    void BlitRasterToBuffer(const TRasterEnt* raster, const TRasterView& view, const TBlitAffine& inverse,
                            TBlitOptions options);
    bool IsVectorOutput() const;
    bool VectorImageSize(const TClipRect& rect, int32_t& width, int32_t& height, double& scale) const;
    // 0xAARRGGBB pixels (opaque) stretched over the view rectangle.
    void StretchPixelsToCanvas(const TClipRect& rect, const uint32_t* pixels, int32_t width, int32_t height);
    void DrawTinShadingVector(const TTinShade& shade, int32_t alpha);
    void DrawWebMap(TWebMapLayer* layer, TColor background);
    bool DrawWebMapForOutput(const TWebMapLayer* source);
    // Notes a source once; outputs hand the list to their caller.
    void NoteMissingSource(const std::string& source, const std::string& text);

    // ==== label pass, label placement and overlays ====
    // -- the label pass (uLabelPass)
    void PlaceLabelsRotated(TMapDoc* doc);
    void DrawObjectTexts(TMapObject* obj, bool highlight);
    bool DrawPointLabels(TMapPoint* point, const TLayerDef* layer, bool highlight);
    void DrawTextObject(TMapDoc* doc, TTextEnt* text, TColor color);
    void DrawTextAnchorLine(const TTextEnt* text, TColor color, bool highlight);
    TScreenPt OffsetAlongLabelAngle(TScreenPt pos, double dx, double dy) const;
    double PointMarkRadiusPx(const TMapPoint* point) const;
    double SymbolRadiusPaper(const TSymbol* symbol) const;
    void DefaultPointLabelOffset(const TMapPoint* point, const TLayerDef* layer, const TTextStyle& style,
                                 double& dx, double& dy) const;
    bool PointNumberShown(const TMapPoint* point, const TLayerDef* layer) const;
    // minX, minY, maxX, maxY in screen pixels.
    void PointFootprint(const TMapPoint* point, TBBox& box, bool withLabel);
    bool TextFootprint(TMapDoc* doc, const TTextEnt* text, TLabelBox& box);
    bool TryGetLabelPosition(const TMapObject* obj, TScreenPt& pt) const;
    bool TryGetLabelPlace(const TMapObject* obj, TLabelPlace& place) const;
    bool TryGetLabelMapPos(const TMapObject* obj, TPt& pt, double& angle, bool& isShort) const;
    void PlaceAllLabels(TMapDoc* doc);
    // -- label placement (uLabelPlacement, uPointLabelPlacement)
    // lists: one per template layer, then one for objects of no template layer.
    void LayoutLabels(TMapDoc* doc, const std::vector<TMapObjArray>& lists, int32_t lastList);
    // -- overlays (uOverlays)
    bool ChangeSegmentShown(const TChangeSeg& seg, TLayerDef*& layer) const;
    void DrawSelection(TMapDoc* doc);
    void DrawVertexMarks(TMapObject* obj);
    void DrawAreaOutlines(const TPtRings& rings, TColor color, int32_t width);

    // ==== end of the label and overlay section ====

private:
    friend class TLabelRun;

    // ---- scoped set-ups: each begins in its constructor and is undone in its destructor, however
    // the scope ends.
    // The fill raster, begun when asked and ended (copied to the canvas, deferred texts drawn).
    // Ending can fail; it throws only when no exception is already on its way.
    class TFillRasterScope {
    public:
        TFillRasterScope(TMapPainter& painter, bool begin);
        ~TFillRasterScope() noexcept(false);
        TFillRasterScope(const TFillRasterScope&) = delete;
        TFillRasterScope& operator=(const TFillRasterScope&) = delete;

    private:
        TMapPainter& P;
        int Unwinding; // exceptions in flight when the scope began
    };
    // The layer lists, emptied at the end.
    class TLayerListsScope {
    public:
        explicit TLayerListsScope(TMapPainter& painter) : P(painter) {}
        ~TLayerListsScope() { P.ClearLayerLists(); }
        TLayerListsScope(const TLayerListsScope&) = delete;
        TLayerListsScope& operator=(const TLayerListsScope&) = delete;

    private:
        TMapPainter& P;
    };
    // The view turned to another rotation, turned back at the end.
    class TViewRotationScope {
    public:
        TViewRotationScope(TViewport& viewport, double rotation);
        ~TViewRotationScope();
        TViewRotationScope(const TViewRotationScope&) = delete;
        TViewRotationScope& operator=(const TViewRotationScope&) = delete;

    private:
        TViewport& V;
        double Saved;
    };
    // Line patterns drawn only between two distances along a one-segment line (SegWindowFrom, To).
    class TSegWindowScope {
    public:
        TSegWindowScope(TMapPainter& painter, double from, double to);
        ~TSegWindowScope() { P.SegWindowOn = false; }
        TSegWindowScope(const TSegWindowScope&) = delete;
        TSegWindowScope& operator=(const TSegWindowScope&) = delete;

    private:
        TMapPainter& P;
    };

    // ---- raster images
    std::vector<uint32_t> ImageBuf; // the raster group being rendered
    int32_t BufWidth = 0, BufHeight = 0;
    double BufScale = 1; // buffer pixels per view pixel, at most 1
    int32_t BufOriginX = 0, BufOriginY = 0;
    bool BufDrawn = false;
    std::vector<uint8_t> ClipMask;
    std::vector<TMissingSource> MissingSources;

    // ---- the passes
    // Where a pass in steps stands: its phase, the list and the item within it.
    struct TPassCursor {
        int32_t Phase = 0;
        size_t List = 0;
        size_t Item = 0;
    };
    TPassCursor GeometryAt, LabelsAt;
    std::vector<TMapObject*> PassFills;
    std::vector<double> PassFillKeys;
    std::vector<int32_t> PassFillOrder;
    std::unique_ptr<TLabelRun> PassLabelRun;
    TMapDoc* Doc = nullptr;
    TTemplate* Template = nullptr;
    TClipRect ClipRect{};
    TTextStyle ObjTextStyle;
    TTextStyle PointLabelStyle;
    TTextStyle SymbolTextStyle;
    TPolyEnt ScratchPoly{okPolyline};
    TLayerDef* CurLayer = nullptr;
    std::unordered_map<int32_t, std::unique_ptr<TSegIndex>> EdgeIndexes;
    TSegKeySet DrawnSegs;
    std::unordered_map<std::string, int32_t> StyleIds;
    TSegIndex SegIndex{48}; // label obstacles; LayoutLabels gives it the cell of the options
    std::vector<TMapObjArray> LayerLists;
    TMapDoc* ListsDoc = nullptr;
    std::vector<int32_t> LayerOrder;
    std::unique_ptr<TFillRaster> FillRaster;
    bool RasterMode = false;
    std::vector<TRasterEnt*> RasterObjs;
    TScreenRings StrokeRings;
    int32_t StrokeRingCount = 0;
    double PenWidthF = 0;
    int32_t PenWidthI = 0;
    bool SegWindowOn = false;
    double SegWindowFrom = 0;
    double SegWindowTo = 0;
    std::vector<TDeferredText> DeferredTexts;
    int32_t DeferredCount = 0;
    std::unordered_map<TColor, TColor> StrokeContrast;
    std::unordered_map<TColor, TColor> FillContrast;
    int32_t ContrastBg = 0x1FFFFFFF;
    int32_t HiddenEdgeCount = 0;
    TLabelPlaceMap LabelPlaces;

    // Rectangles in the fill raster by size and pen (vertex handles, selection squares): the
    // coverage of the first, blended again at the others' places.
    struct TRectStamp {
        int32_t W = 0, H = 0;
        bool Fill = false, Stroke = false;
        double StrokeWidth = 0;
        bool Inexact = false;
        int32_t X = 0, Y = 0; // where the stamps were taken
        TCoverageStamp Inside, Edge;
    };
    std::vector<TRectStamp> RectStamps;
    bool StampedRectangle(const TScreenPtArray& corners, int32_t x, int32_t y, int32_t w, int32_t h);

    bool AA() const { return RasterMode && Antialias && FillRaster; }
    TScreenPt SymbolPoint(TScreenPt p, double x, double y, double cs, double sn, double k) const;
    void PatternWalk(const TScreenPtArray& pts, size_t from, size_t to, const TLineType* lt, double scale,
                     double pxPerMm, size_t& phase, double& remaining, bool withExtras,
                     const std::vector<const TSymbol*>& symbols, bool window, TColor color, double width);
    void PlainSegment(TScreenPt a, TScreenPt b, bool window);
    void PatternDot(TScreenPt p, TScreenPt e, double along, bool window);
    void DrawPolyOutline(TPolyEnt* poly, const TResolvedStyle& style);
    bool LayerShown(const TLayerDef* layer) const;
    const TTemplate* LtCacheTemplate = nullptr;
    std::string LtCacheName;
    const TLineType* LtCache = nullptr;
    // The style DrawContourLine strokes with, set by DrawContours for each line.
    TColor ContourColor = 0;
    double ContourWidth = 0;
    std::string ContourLineType;
    bool ContourHighlight = false;
    QFont MakeFont(const TTextStyle* style, double px) const;
};

// Bottom-up merge sort of indexes; equal keys keep their input order.
std::vector<int32_t> StableSortIndices(const std::vector<double>& keys);
// n + 1 list indexes for n layers; list n holds objects of no template layer and comes first.
std::vector<int32_t> LayerDrawingOrder(const TTemplate* tmpl);
TSegKey MakeSegKey(int32_t style, TPt p1, TPt p2);
// Each channel round(a + (b - a) t).
TColor BlendColor(TColor a, TColor b, double t);
// A picture with alpha from two renders, one over white and one over black; the result replaces
// onWhite.
void AlphaFromBlackWhite(uint32_t* onWhite, const uint32_t* onBlack, int32_t count);
