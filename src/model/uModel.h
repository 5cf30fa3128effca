#pragma once
// The map objects: points as shared vertices, lines, polygons, arcs, circles, texts, symbols,
// rasters, TINs and contour sets. Objects refer to each other only by id; a document owns them.
// Copies are made with Clone (same class, same id and selection state) or Assign.
#include "model/uGeometry.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct TTinShade;
struct TContourGeom;

enum TObjKind : int32_t {
    okPoint = 0,
    okPolyline = 1,
    okPolygon = 2,
    okText = 3,
    okSymbol = 4,
    okArc = 5,
    okCircle = 6,
    okRaster = 7,
    okTin = 8,
    okContour = 9
};

// The Hungarian display name; empty for a value outside the enumeration.
std::string ObjKindName(int32_t kind);

enum TTinMode : int32_t { tmBoundary = 0, tmPoints = 1, tmBreaklines = 2 };
enum TTinColorMode : int32_t { tcHeight = 0, tcLayer = 1, tcNone = 2 };

inline constexpr std::array<const char*, 3> TinModeFileNames = {"boundary", "points", "breaklines"};
inline constexpr std::array<const char*, 3> TinModeTexts = {
    "csak a határoló poligon pontjai", "a poligonba eső pontok", "a poligonba eső törésvonalak és pontok"};
inline constexpr std::array<const char*, 3> TinColorModeFileNames = {"height", "layer", "none"};
inline constexpr std::array<const char*, 3> TinColorModeTexts = {"magasság szerint", "réteg szerint",
                                                                 "nincs"};

// Text placement words of the property panel: insertion points indexed by VAlign * 3 + HAlign,
// line alignments by Just.
inline constexpr std::array<const char*, 9> TextInsertionPointNames = {
    "bal alsó",   "közép alsó", "jobb alsó",   "bal közép", "közép",
    "jobb közép", "bal felső",  "közép felső", "jobb felső"};
inline constexpr std::array<const char*, 3> TextJustNames = {"balra", "középre", "jobbra"};

// Safe lookups in the word lists above: empty for an index outside the list.
std::string TinModeFileName(int32_t mode);
std::string TinModeText(int32_t mode);
std::string TinColorModeFileName(int32_t mode);
std::string TinColorModeText(int32_t mode);
std::string TextInsertionPointName(int32_t vAlign, int32_t hAlign);
std::string TextJustName(int32_t just);

struct TTextFormat {
    bool Own = false;
    std::string Font;
    double Height = 0;
    bool Italic = false;
    bool Bold = false;
    bool Underline = false;
    bool StrikeOut = false;
    bool operator==(const TTextFormat&) const = default;
};

// Lines "name=value"; names compare without letter case, the first match wins.
// A line without "=" has no name and is never found by name.
class TAttrList {
public:
    int32_t Count() const { return static_cast<int32_t>(Lines.size()); }
    bool Empty() const { return Lines.empty(); }
    const std::string& operator[](int32_t i) const { return Lines[static_cast<size_t>(i)]; }
    std::vector<std::string>::const_iterator begin() const { return Lines.begin(); }
    std::vector<std::string>::const_iterator end() const { return Lines.end(); }

    std::string Name(int32_t i) const;
    std::string ValueFromIndex(int32_t i) const;
    int32_t IndexOfName(std::string_view name) const;
    std::string Value(std::string_view name) const;

    void Add(std::string line) { Lines.push_back(std::move(line)); }
    void AddPair(std::string_view name, std::string_view value);
    void SetValueFromIndex(int32_t i, std::string_view value);
    // Pascal's Values[name] := value: replaces the first line of that name, adds one when there is
    // none; an empty value deletes the line.
    void SetValue(std::string_view name, std::string_view value);
    void Delete(int32_t i);
    void Clear() { Lines.clear(); }

    bool operator==(const TAttrList&) const = default;

private:
    std::vector<std::string> Lines;
};

class TMapObject {
public:
    virtual ~TMapObject() = default;
    TMapObject(const TMapObject&) = delete;
    TMapObject& operator=(const TMapObject&) = delete;

    virtual TObjKind GetKind() const = 0;
    // Same class, same fields, same Id and selection state; a caller adding it as a new object sets Id to 0.
    std::unique_ptr<TMapObject> Clone() const;
    // Base fields from any object; a subclass copies its own fields only from an object of its class.
    virtual void Assign(const TMapObject& source);
    // Same class and every field Assign copies equal, numbers bit for bit (so -0 differs from 0):
    // a copy of either may stand for the other. Caches that Assign drops are not compared.
    virtual bool SameContent(const TMapObject& other) const;

    // A newly selected object takes the next value of the process-wide counter, so the order of picking is
    // kept.
    void SetSelected(bool b);
    std::string GetAttrValue(std::string_view name) const;
    // Adds the line even for an empty value; an empty value deletes an existing line.
    void SetAttrValue(std::string_view name, std::string_view value);

    // The small fields together: a million objects are a map, so padding counts.
    bool Selected = false;
    int32_t Id = 0;
    int32_t Layer = 0;
    int32_t SelOrder = 0;
    std::string Table;
    std::string Style;
    TTextFormat TextFormat;
    TAttrList Attrs;
    std::string LabelText;                   // computed, not stored in the map file
    std::vector<std::string> RuleLabelTexts; // computed, not stored in the map file

protected:
    TMapObject() = default;
};

// Any value other than the named kinds gives a TPolyEnt with Kind set to it, as the map reader expects.
std::unique_ptr<TMapObject> CreateByKind(int32_t kind);
// The heap a copy of the object holds (Clone's): its own block and those of its strings and
// arrays, estimated from their sizes as the allocator rounds them. Caches a copy drops are left out.
size_t ObjectHeapBytes(const TMapObject& obj);

class TMapPoint : public TMapObject {
public:
    TObjKind GetKind() const override { return okPoint; }
    void Assign(const TMapObject& source) override;
    bool SameContent(const TMapObject& other) const override;

    std::string No;
    std::string Code;
    std::string Desc;
    double X = 0;
    double Y = 0;
    double Z = 0;
    bool HasZ = false;
    std::string Sym;
};

class TPolyEnt : public TMapObject {
public:
    explicit TPolyEnt(int32_t kind = okPolyline) : Kind(kind) {}
    TObjKind GetKind() const override { return static_cast<TObjKind>(Kind); }
    void Assign(const TMapObject& source) override;
    bool SameContent(const TMapObject& other) const override;

    bool IsPolygon() const { return Kind == okPolygon; }
    bool IsClosed() const;
    bool SetClosed(bool close);
    int32_t VertexCount() const;
    bool HasPoint(int32_t id) const;
    void ReplacePoint(int32_t oldId, int32_t newId);
    void RemovePoint(int32_t id);

    int32_t Kind;
    std::vector<TIdArray> Rings;
};

class TArcEnt : public TMapObject {
public:
    explicit TArcEnt(int32_t kind = okArc) : Kind(kind) {}
    TObjKind GetKind() const override { return static_cast<TObjKind>(Kind); }
    void Assign(const TMapObject& source) override;
    bool SameContent(const TMapObject& other) const override;

    bool IsCircle() const { return Kind == okCircle; }
    bool HasPoint(int32_t id) const;
    void ReplacePoint(int32_t oldId, int32_t newId);

    int32_t Kind;
    TIdArray Pts; // circle: the centre; arc: start and end point
    double Bulge = 0;
    double Radius = 0;
};

class TTextEnt : public TMapObject {
public:
    TObjKind GetKind() const override { return okText; }
    void Assign(const TMapObject& source) override;
    bool SameContent(const TMapObject& other) const override;

    bool HasAnchorPoint() const { return Flagged || FlagHidden; }
    TPt AnchorPoint() const;
    bool IsAnchoredLabel() const { return FlagHidden || (Flagged && !Tmpl.empty()); }
    // h: text height, w: text width, both in map units.
    TPt LeaderAttachPoint(double h) const;
    // Returns the alignment code of the framed text: 2 when the flag leaves on the left, else 0.
    int32_t FrameCorners(double h, double w, bool tall, TPt& c1, TPt& c2) const;

    double X = 0;
    double Y = 0;
    double Angle = 0;
    std::string Text;
    int32_t HAlign = 0;
    int32_t VAlign = 0;
    int32_t Just = 0;
    bool Flagged = false;
    bool FlagLeft = false;
    bool FlagHidden = false;
    bool HasZ = false;
    double FlagX = 0;
    double FlagY = 0;
    std::string Tmpl;
    double Z = 0;
};

class TSymbolEnt : public TMapObject {
public:
    TObjKind GetKind() const override { return okSymbol; }
    void Assign(const TMapObject& source) override;
    bool SameContent(const TMapObject& other) const override;

    double X = 0;
    double Y = 0;
    std::string Sym;
    double Angle = 0;
    double Scale = 1.0;
    double Z = 0;
    bool HasZ = false;
};

// Pixel coordinates: column to the right, row downwards. The default maps one pixel to one map unit
// with the northing decreasing downwards.
class TRasterEnt : public TMapObject {
public:
    TObjKind GetKind() const override { return okRaster; }
    void Assign(const TMapObject& source) override;
    bool SameContent(const TMapObject& other) const override;

    TPt PixelToMap(double px, double py) const;
    bool MapToPixel(TPt p, double& px, double& py) const;
    TPt CornerMapPoint(int32_t i) const;
    // False, and nothing changed, for an image without a size.
    bool SetAffineFrom3Corners(TPt topLeft, TPt topRight, TPt bottomLeft);
    void MoveBy(TPt v);
    double PixelSize() const;
    void SetPixelSize(double s);
    double RotationDeg() const;
    void SetRotationDeg(double deg);
    // Rings in map coordinates; kept unchanged when any point has no pixel position.
    bool SetClipRings(const TPtRings& rings);
    TPtArray ClipRingMap(int32_t i) const;
    bool ContainsMapPoint(TPt p) const;

    std::string Path;
    int32_t W = 0;
    int32_t H = 0;
    double A = 1.0;
    double B = 0;
    double C = 0;
    double D = 0;
    double E = -1.0;
    double F = 0;
    int32_t Opacity = 100;
    int32_t TransColor = -1;
    int32_t TransTol = 20;
    int32_t Order = 0;
    TPtRings ClipRings; // pixel coordinates
};

class TTinEnt : public TMapObject {
public:
    TTinEnt();
    ~TTinEnt() override;
    TObjKind GetKind() const override { return okTin; }
    // Always drops the shading cache: a copy never shares it.
    void Assign(const TMapObject& source) override;
    bool SameContent(const TMapObject& other) const override;

    int32_t TriangleCount() const { return static_cast<int32_t>(Tris.size() / 3); }
    bool IsTriangleOff(int32_t i) const;
    bool HasPoint(int32_t id) const;
    TIdArray PointIds() const;
    // Triangles that end up with two equal ids are removed with their off flags.
    void ReplacePoint(int32_t oldId, int32_t newId);
    void RemovePoint(int32_t id);

    std::string Name;
    TIdArray Tris;
    std::vector<bool> Off;
    TTinMode Mode = tmBoundary;
    int32_t SrcId = 0;
    TIdArray PointLayers;
    TIdArray BreakLayers;
    bool SelOnly = false;
    TIdArray SelPoints;
    TIdArray SelBreaks;
    bool Edges = true;
    TTinColorMode Color = tcHeight;
    bool Hillshade = true;
    int32_t Opacity = 50;
    std::string Palette;
    std::unique_ptr<TTinShade> Shade; // built by the terrain code on demand

private:
    void KeepTriangles(const std::vector<bool>& keep);
};

struct TContourDecor {
    int32_t Kind = 0; // 0 a height label, 1 a slope tick
    double Z = 0;
    double X = 0;
    double Y = 0;
    bool operator==(const TContourDecor&) const = default;
};
using TContourDecorArray = std::vector<TContourDecor>;

class TContourEnt : public TMapObject {
public:
    TContourEnt();
    ~TContourEnt() override;
    TObjKind GetKind() const override { return okContour; }
    // Always drops the geometry cache: a copy never shares it.
    void Assign(const TMapObject& source) override;
    bool SameContent(const TMapObject& other) const override;

    double MinorStep() const;

    int32_t TinId = 0;
    double Start = 0;
    double MajorStep = 1.0;
    int32_t MinorCount = 4;
    bool Smooth = true;
    int32_t MinorLayer = 0;
    TContourDecorArray Decors;
    std::unique_ptr<TContourGeom> Geom; // built by the terrain code on demand
};
