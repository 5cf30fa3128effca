#include "model/uMapFile.h"

#include "model/uCadastre.h"
#include "model/uDocQueries.h"
#include "model/uFileStamp.h"
#include "model/uFiles.h"
#include "model/uOldFields.h"
#include "model/uPointLookup.h"
#include "model/uPrintArea.h"
#include "model/uTemplateFile.h"
#include "model/uTemplateSymbology.h"
#include "model/uText.h"
#include "model/uThreads.h"
#include "model/uUcs.h"
#include "model/uViewIndex.h"
#include "model/uXml.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fmt/format.h>
#include <iterator>
#include <new>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include <sched.h>
#include <sys/mman.h>
#include <unistd.h>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace fs = std::filesystem;

namespace {

// ---- numbers and lists

bool ParseInt32(std::string_view s, int32_t& v) {
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && p == s.data() + s.size();
}

bool IsBlank(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

// ---- lines name=value

// The writers below take either sink of uXml: TXmlTextWriter (the file) or TXmlNodeWriter (nodes).
template <class W> void WriteLines(W& w, const char* element, const TAttrList& lines) {
    for (const std::string& line : lines) {
        w.Open(element);
        const size_t eq = line.find('=');
        if (eq == std::string::npos) {
            // A line without a name is kept whole; "v" is left out so that it reads back unchanged.
            w.Attr("n", line);
        } else {
            w.Attr("n", std::string_view(line).substr(0, eq));
            w.Attr("v", std::string_view(line).substr(eq + 1));
        }
        w.Close();
    }
}

// Each child of that local name gives the line n=v, or n alone when it has no "v"; the first of a
// repeated attribute counts.
void ReadLine(pugi::xml_node e, TAttrList& lines) {
    pugi::xml_attribute n, v;
    for (pugi::xml_attribute a = e.first_attribute(); a; a = a.next_attribute()) {
        const char* name = a.name();
        if (!n && name[0] == 'n' && name[1] == 0) n = a;
        if (!v && name[0] == 'v' && name[1] == 0) v = a;
    }
    std::string line = AttrText(n);
    if (v) line.append("=").append(AttrText(v));
    lines.Add(std::move(line));
}

void ReadLines(pugi::xml_node parent, std::string_view element, TAttrList& lines) {
    for (pugi::xml_node e = parent.first_child(); e; e = e.next_sibling())
        if (e.type() == pugi::node_element && NodeLocalName(e) == element) ReadLine(e, lines);
}

// ---- the attributes of one object element

// Every attribute name an object element can carry. The element's attributes are walked once and
// each value is found by its slot (a lookup by name per field was the largest cost of loading).
enum TAttrSlot : int {
    asId,
    asLayer,
    asTable,
    asStyle,
    asFFont,
    asFH,
    asFFlags,
    asNo,
    asCode,
    asDesc,
    asY,
    asX,
    asZ,
    asSym,
    asAngle,
    asHa,
    asVa,
    asJust,
    asText,
    asTmpl,
    asFky,
    asFkx,
    asFlag,
    asScale,
    asPts,
    asBulge,
    asR,
    asPath,
    asW,
    asH,
    asA,
    asB,
    asC,
    asD,
    asE,
    asF,
    asOpacity,
    asTransColor,
    asTransTol,
    asOrder,
    asName,
    asMode,
    asSrc,
    asPointLayers,
    asBreakLayers,
    asSelOnly,
    asSelPoints,
    asSelBreaks,
    asEdges,
    asColor,
    asHillshade,
    asPalette,
    asTris,
    asOff,
    asTin,
    asStart,
    asMajorStep,
    asMinorCount,
    asSmooth,
    asMinorLayer,
    asSlotCount
};

struct TSlotName {
    const char* Name;
    TAttrSlot Slot;
};

constexpr TSlotName SlotNames[] = {{"id", asId},
                                   {"layer", asLayer},
                                   {"table", asTable},
                                   {"style", asStyle},
                                   {"fFont", asFFont},
                                   {"fH", asFH},
                                   {"fFlags", asFFlags},
                                   {"no", asNo},
                                   {"code", asCode},
                                   {"desc", asDesc},
                                   {"y", asY},
                                   {"x", asX},
                                   {"z", asZ},
                                   {"sym", asSym},
                                   {"angle", asAngle},
                                   {"ha", asHa},
                                   {"va", asVa},
                                   {"just", asJust},
                                   {"text", asText},
                                   {"tmpl", asTmpl},
                                   {"fky", asFky},
                                   {"fkx", asFkx},
                                   {"flag", asFlag},
                                   {"scale", asScale},
                                   {"pts", asPts},
                                   {"bulge", asBulge},
                                   {"r", asR},
                                   {"path", asPath},
                                   {"w", asW},
                                   {"h", asH},
                                   {"a", asA},
                                   {"b", asB},
                                   {"c", asC},
                                   {"d", asD},
                                   {"e", asE},
                                   {"f", asF},
                                   {"opacity", asOpacity},
                                   {"transColor", asTransColor},
                                   {"transTol", asTransTol},
                                   {"order", asOrder},
                                   {"name", asName},
                                   {"mode", asMode},
                                   {"src", asSrc},
                                   {"pointLayers", asPointLayers},
                                   {"breakLayers", asBreakLayers},
                                   {"selOnly", asSelOnly},
                                   {"selPoints", asSelPoints},
                                   {"selBreaks", asSelBreaks},
                                   {"edges", asEdges},
                                   {"color", asColor},
                                   {"hillshade", asHillshade},
                                   {"palette", asPalette},
                                   {"tris", asTris},
                                   {"off", asOff},
                                   {"tin", asTin},
                                   {"start", asStart},
                                   {"majorStep", asMajorStep},
                                   {"minorCount", asMinorCount},
                                   {"smooth", asSmooth},
                                   {"minorLayer", asMinorLayer}};
static_assert(std::size(SlotNames) == asSlotCount);

// The names grouped by their first byte, so a lookup compares with a few names at most.
class TSlotTable {
public:
    TSlotTable() {
        for (const TSlotName& n : SlotNames) ByFirst[static_cast<unsigned char>(n.Name[0])].push_back(n);
    }
    int Find(const char* name) const {
        for (const TSlotName& n : ByFirst[static_cast<unsigned char>(name[0])])
            if (SameName(n.Name, name)) return n.Slot;
        return -1;
    }
    // Names are short: a loop inline beats a call to strcmp.
    static bool SameName(const char* a, const char* b) {
        while (*a && *a == *b) ++a, ++b;
        return *a == *b;
    }

private:
    std::vector<TSlotName> ByFirst[256];
};

// The values of one element's attributes; the first of a repeated name counts, as a lookup by
// name would find it. Texts come cleaned (AttrText), numbers as the XML helpers read them.
class TElemAttrs {
public:
    explicit TElemAttrs(pugi::xml_node e) {
        static const TSlotTable table;
        for (pugi::xml_attribute a = e.first_attribute(); a; a = a.next_attribute()) {
            const int slot = table.Find(a.name());
            if (slot >= 0 && !Values[slot]) Values[slot] = a.value();
        }
    }
    bool Has(TAttrSlot s) const { return Values[s] != nullptr; }
    // The raw value, "" when missing.
    const char* Raw(TAttrSlot s) const { return Values[s] ? Values[s] : ""; }
    std::string Text(TAttrSlot s) const {
        if (!Values[s]) return {};
        const std::string_view v(Values[s]);
        return XmlCleanLength(v) == v.size() ? std::string(v) : XmlCleanText(v);
    }
    double Float(TAttrSlot s, double def) const { return Values[s] ? StrToFloatInvDef(Values[s], def) : def; }
    int32_t Int(TAttrSlot s, int32_t def) const { return Values[s] ? StrToIntDef(Values[s], def) : def; }

private:
    const char* Values[asSlotCount] = {};
};

// ---- object elements

const char* ElementName(const TMapObject& obj) {
    switch (obj.GetKind()) {
    case okPoint:
        return "Point";
    case okPolyline:
        return "Polyline";
    case okPolygon:
        return "Polygon";
    case okText:
        return "Text";
    case okSymbol:
        return "Symbol";
    case okArc:
        return "Arc";
    case okCircle:
        return "Circle";
    case okRaster:
        return "Raster";
    case okTin:
        return "Tin";
    case okContour:
        return "Contour";
    }
    return "Polyline";
}

int32_t KindOfElement(std::string_view name) {
    static constexpr std::pair<std::string_view, int32_t> kinds[] = {
        {"Point", okPoint},   {"Polyline", okPolyline}, {"Line", okPolyline},  {"Polygon", okPolygon},
        {"Text", okText},     {"Symbol", okSymbol},     {"Arc", okArc},        {"Circle", okCircle},
        {"Raster", okRaster}, {"Tin", okTin},           {"Contour", okContour}};
    for (const auto& [n, kind] : kinds)
        if (n == name) return kind;
    return -1;
}

template <class W> void WriteCommon(W& w, const TMapObject& o) {
    w.IntAttr("id", o.Id);
    w.IntAttr("layer", o.Layer);
    if (!o.Table.empty()) w.Attr("table", o.Table);
    if (!o.Style.empty()) w.Attr("style", o.Style);
    const TTextFormat& f = o.TextFormat;
    if (f.Own) {
        w.Attr("fFont", f.Font);
        w.FloatAttr("fH", f.Height, 4);
        std::string flags;
        if (f.Italic) flags += 'I';
        if (f.Bold) flags += 'B';
        if (f.Underline) flags += 'U';
        if (f.StrikeOut) flags += 'S';
        w.Attr("fFlags", flags);
    }
}

void ReadCommon(const TElemAttrs& e, TMapObject& o) {
    o.Id = e.Int(asId, 0);
    o.Layer = e.Int(asLayer, 0);
    o.Table = e.Text(asTable);
    o.Style = e.Text(asStyle);
    std::string font = e.Text(asFFont);
    TTextFormat& f = o.TextFormat;
    f.Own = !font.empty();
    if (!f.Own) return;
    f.Font = std::move(font);
    f.Height = e.Float(asFH, 2.0);
    const std::string flags = e.Text(asFFlags);
    f.Italic = flags.find('I') != std::string::npos;
    f.Bold = flags.find('B') != std::string::npos;
    f.Underline = flags.find('U') != std::string::npos;
    f.StrikeOut = flags.find('S') != std::string::npos;
}

// "z": present and not empty sets HasZ; a bad number reads 0.
void ReadZ(const TElemAttrs& e, double& z, bool& hasZ) {
    hasZ = *e.Raw(asZ) != 0;
    z = hasZ ? StrToFloatInvDef(e.Raw(asZ), 0) : 0;
}

template <class W> void WritePoint(W& w, const TMapPoint& p) {
    w.Attr("no", p.No);
    if (!p.Code.empty()) w.Attr("code", p.Code);
    if (!p.Desc.empty()) w.Attr("desc", p.Desc);
    w.FloatAttr("y", p.X, 4);
    w.FloatAttr("x", p.Y, 4);
    if (p.HasZ) w.FloatAttr("z", p.Z, 4);
    if (!p.Sym.empty()) w.Attr("sym", p.Sym);
}

void ReadPoint(const TElemAttrs& e, TMapPoint& p) {
    p.No = e.Text(asNo);
    p.Code = e.Text(asCode);
    p.Desc = e.Text(asDesc);
    p.X = e.Float(asY, 0);
    p.Y = e.Float(asX, 0);
    ReadZ(e, p.Z, p.HasZ);
    p.Sym = e.Text(asSym);
}

// A multi-line text in one attribute; most are one plain line and go as they are. Cleaned before
// the line breaks are escaped, so a vertical tab becomes a line break that reads back the same.
template <class W> void WriteMultiLine(W& w, const char* name, const std::string& text) {
    if (text.find_first_of("\r\n\v") == std::string::npos)
        w.Attr(name, text);
    else
        w.Attr(name, EscapeNewlines(XmlCleanText(text)));
}

template <class W> void WriteText(W& w, const TTextEnt& t) {
    w.FloatAttr("y", t.X, 4);
    w.FloatAttr("x", t.Y, 4);
    w.FloatAttr("angle", t.Angle, 4);
    w.IntAttr("ha", t.HAlign);
    w.IntAttr("va", t.VAlign);
    w.IntAttr("just", t.Just);
    WriteMultiLine(w, "text", t.Text);
    if (!t.Tmpl.empty()) WriteMultiLine(w, "tmpl", t.Tmpl);
    if (t.HasZ) w.FloatAttr("z", t.Z, 4);
    if (t.HasAnchorPoint()) {
        w.FloatAttr("fky", t.FlagX, 4);
        w.FloatAttr("fkx", t.FlagY, 4);
        w.Attr("flag", t.FlagHidden ? "hidden" : t.FlagLeft ? "left" : "right");
    }
}

void ReadText(const TElemAttrs& e, TTextEnt& t) {
    t.X = e.Float(asY, 0);
    t.Y = e.Float(asX, 0);
    t.Angle = e.Float(asAngle, 0);
    t.HAlign = e.Int(asHa, 0);
    t.VAlign = e.Int(asVa, 0);
    t.Just = e.Int(asJust, 0);
    t.Text = UnescapeNewlines(e.Text(asText));
    t.Tmpl = UnescapeNewlines(e.Text(asTmpl));
    ReadZ(e, t.Z, t.HasZ);
    const std::string flag = e.Text(asFlag);
    t.FlagHidden = flag == "hidden";
    t.Flagged = !flag.empty() && !t.FlagHidden;
    t.FlagLeft = flag == "left";
    if (t.HasAnchorPoint()) {
        t.FlagX = e.Float(asFky, 0);
        t.FlagY = e.Float(asFkx, 0);
    }
}

template <class W> void WriteSymbol(W& w, const TSymbolEnt& s) {
    w.FloatAttr("y", s.X, 4);
    w.FloatAttr("x", s.Y, 4);
    w.Attr("sym", s.Sym);
    w.FloatAttr("angle", s.Angle, 4);
    w.FloatAttr("scale", s.Scale, 4);
    if (s.HasZ) w.FloatAttr("z", s.Z, 4);
}

void ReadSymbol(const TElemAttrs& e, TSymbolEnt& s) {
    s.X = e.Float(asY, 0);
    s.Y = e.Float(asX, 0);
    s.Sym = e.Text(asSym);
    s.Angle = e.Float(asAngle, 0);
    s.Scale = e.Float(asScale, 1.0);
    ReadZ(e, s.Z, s.HasZ);
}

template <class W> void WritePoly(W& w, const TPolyEnt& p) {
    if (p.IsPolygon()) {
        for (const TIdArray& ring : p.Rings) {
            w.Open("Ring");
            w.IdsAttr("pts", ring);
            w.Close();
        }
    } else if (!p.Rings.empty()) {
        // Lines have one ring; further rings are not part of the format.
        w.IdsAttr("pts", p.Rings.front());
    }
}

// A polygon's rings are its children (ReadChildren); a line has its one ring in "pts".
void ReadPoly(const TElemAttrs& a, TPolyEnt& p) {
    p.Rings.clear();
    if (!p.IsPolygon()) p.Rings.push_back(ParseIdList(a.Raw(asPts)));
}

template <class W> void WriteArc(W& w, const TArcEnt& a) {
    w.IdsAttr("pts", a.Pts);
    if (a.IsCircle())
        w.FloatAttr("r", a.Radius, 4);
    else
        w.FloatAttr("bulge", a.Bulge, 10);
}

void ReadArc(const TElemAttrs& e, TArcEnt& a) {
    a.Pts = ParseIdList(e.Raw(asPts));
    a.Bulge = e.Float(asBulge, 0);
    a.Radius = e.Float(asR, 0);
}

template <class W> void WriteRaster(W& w, const TRasterEnt& r, const std::string& baseFolder) {
    w.Attr("path", MakeRelativePath(r.Path, baseFolder, '/'));
    w.IntAttr("w", r.W);
    w.IntAttr("h", r.H);
    w.FloatAttr("a", r.A, 10);
    w.FloatAttr("b", r.B, 10);
    w.FloatAttr("c", r.C, 6);
    w.FloatAttr("d", r.D, 10);
    w.FloatAttr("e", r.E, 10);
    w.FloatAttr("f", r.F, 6);
    if (r.Opacity != 100) w.IntAttr("opacity", r.Opacity);
    if (r.TransColor >= 0) {
        w.Attr("transColor", fmt::format("{:06X}", static_cast<uint32_t>(r.TransColor) & 0xFFFFFFu));
        w.IntAttr("transTol", r.TransTol);
    }
    if (r.Order != 0) w.IntAttr("order", r.Order);
}

template <class W> void WriteClipRings(W& w, const TRasterEnt& r) {
    for (const TPtArray& ring : r.ClipRings) {
        w.Open("ClipRing");
        w.NumAttr("pts", FormatPtsText(ring));
        w.Close();
    }
}

void ReadRaster(const TElemAttrs& e, TRasterEnt& r, const std::string& baseFolder) {
    r.Path = ResolveRelativePath(e.Text(asPath), baseFolder);
    r.W = e.Int(asW, 0);
    r.H = e.Int(asH, 0);
    // Missing coefficients read as 0, not as the defaults of a new raster.
    r.A = e.Float(asA, 0);
    r.B = e.Float(asB, 0);
    r.C = e.Float(asC, 0);
    r.D = e.Float(asD, 0);
    r.E = e.Float(asE, 0);
    r.F = e.Float(asF, 0);
    r.Opacity = e.Int(asOpacity, 100);
    r.TransColor = -1;
    int32_t color = 0;
    if (e.Has(asTransColor) && TryStrToInt(std::string("$") + e.Raw(asTransColor), color))
        r.TransColor = color;
    r.TransTol = e.Int(asTransTol, 20);
    r.Order = e.Int(asOrder, 0);
}

template <class W> void WriteTin(W& w, const TTinEnt& t) {
    if (!t.Name.empty()) w.Attr("name", t.Name);
    w.Attr("mode", TinModeFileName(t.Mode));
    if (t.SrcId != 0) w.IntAttr("src", t.SrcId);
    if (!t.PointLayers.empty()) w.IdsAttr("pointLayers", t.PointLayers);
    if (!t.BreakLayers.empty()) w.IdsAttr("breakLayers", t.BreakLayers);
    if (t.SelOnly) {
        w.Attr("selOnly", "1");
        if (!t.SelPoints.empty()) w.IdsAttr("selPoints", t.SelPoints);
        if (!t.SelBreaks.empty()) w.IdsAttr("selBreaks", t.SelBreaks);
    }
    if (!t.Edges) w.Attr("edges", "0");
    if (t.Color != tcHeight) w.Attr("color", TinColorModeFileName(t.Color));
    if (!t.Hillshade) w.Attr("hillshade", "0");
    if (t.Opacity != 50) w.IntAttr("opacity", t.Opacity);
    if (!t.Palette.empty()) w.Attr("palette", t.Palette);
    w.IdsAttr("tris", t.Tris);
    TIdArray off;
    for (int32_t i = 0; i < t.TriangleCount(); ++i)
        if (t.IsTriangleOff(i)) off.push_back(i);
    if (!off.empty()) w.IdsAttr("off", off);
}

void ReadTin(const TElemAttrs& e, TTinEnt& t) {
    t.Name = e.Text(asName);
    const std::string_view mode = e.Raw(asMode);
    t.Mode = mode == "boundary" ? tmBoundary : mode == "breaklines" ? tmBreaklines : tmPoints;
    t.SrcId = e.Int(asSrc, 0);
    t.PointLayers = ParseIdList(e.Raw(asPointLayers));
    t.BreakLayers = ParseIdList(e.Raw(asBreakLayers));
    t.SelOnly = std::string_view(e.Raw(asSelOnly)) == "1";
    t.SelPoints = ParseIdList(e.Raw(asSelPoints));
    t.SelBreaks = ParseIdList(e.Raw(asSelBreaks));
    t.Edges = std::string_view(e.Raw(asEdges)) != "0";
    const std::string_view color = e.Raw(asColor);
    if (color == "height")
        t.Color = tcHeight;
    else if (color == "layer")
        t.Color = tcLayer;
    else if (color == "none")
        t.Color = tcNone;
    t.Hillshade = std::string_view(e.Raw(asHillshade)) != "0";
    const std::string_view opacity = e.Raw(asOpacity);
    t.Opacity = opacity.empty() ? 50 : std::clamp(StrToIntDef(opacity, 0), 0, 100);
    t.Palette = e.Text(asPalette);
    t.Tris = ParseIdList(e.Raw(asTris));
    t.Tris.resize(t.Tris.size() / 3 * 3);
    t.Off.assign(static_cast<size_t>(t.TriangleCount()), false);
    for (int32_t i : ParseIdList(e.Raw(asOff)))
        if (i >= 0 && i < t.TriangleCount()) t.Off[static_cast<size_t>(i)] = true;
}

template <class W> void WriteContour(W& w, const TContourEnt& c) {
    w.IntAttr("tin", c.TinId);
    w.FloatAttr("start", c.Start, 4);
    w.FloatAttr("majorStep", c.MajorStep, 4);
    w.IntAttr("minorCount", c.MinorCount);
    w.Attr("smooth", c.Smooth ? "1" : "0");
    w.IntAttr("minorLayer", c.MinorLayer);
}

template <class W> void WriteDecors(W& w, const TContourEnt& c) {
    for (const TContourDecor& d : c.Decors) {
        w.Open("Decor");
        w.Attr("kind", d.Kind == 0 ? "label" : "tick");
        w.FloatAttr("z", d.Z, 4);
        w.FloatAttr("y", d.X, 4);
        w.FloatAttr("x", d.Y, 4);
        w.Close();
    }
}

void ReadContour(const TElemAttrs& e, TContourEnt& c) {
    c.TinId = e.Int(asTin, 0);
    c.Start = e.Float(asStart, 0);
    c.MajorStep = e.Float(asMajorStep, 1.0);
    // A step the writer's four decimals show as 0 would read back as 1 after the next save.
    if (!(StrToFloatInvDef(FormatFloatInv(c.MajorStep, 4), 0) > 0)) c.MajorStep = 1.0;
    c.MinorCount = std::max(0, e.Int(asMinorCount, 4));
    c.Smooth = e.Int(asSmooth, 1) != 0;
    c.MinorLayer = e.Int(asMinorLayer, 0);
}

TContourDecor ReadDecor(pugi::xml_node d) {
    TContourDecor decor;
    decor.Kind = GetAttr(d, "kind") == "tick" ? 1 : 0;
    decor.Z = GetFloatAttr(d, "z", 0);
    decor.X = GetFloatAttr(d, "y", 0);
    decor.Y = GetFloatAttr(d, "x", 0);
    return decor;
}

// The children in one walk, each list in the file's order: a polygon's rings, the attribute
// lines, a raster's clip rings and a contour set's decorations. Others are skipped.
void ReadChildren(pugi::xml_node e, TMapObject& o) {
    const TObjKind kind = o.GetKind();
    for (pugi::xml_node c = e.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element) continue;
        const std::string_view name = NodeLocalName(c);
        if (name == "F")
            ReadLine(c, o.Attrs);
        else if (name == "Ring" && kind == okPolygon)
            static_cast<TPolyEnt&>(o).Rings.push_back(ParseIdList(c.attribute("pts").value()));
        else if (name == "ClipRing" && kind == okRaster)
            static_cast<TRasterEnt&>(o).ClipRings.push_back(ParsePointPairs(c.attribute("pts").value()));
        else if (name == "Decor" && kind == okContour)
            static_cast<TContourEnt&>(o).Decors.push_back(ReadDecor(c));
    }
}

// ---- paths

std::string ToSlashes(std::string s) {
    std::replace(s.begin(), s.end(), '\\', '/');
    return s;
}

// A drive letter or a network share: a path from another system, kept as written.
bool HasForeignRoot(std::string_view s) {
    if (s.size() >= 2 && std::isalpha(static_cast<unsigned char>(s[0])) && s[1] == ':') return true;
    return s.size() >= 2 && s[0] == '/' && s[1] == '/';
}

fs::path AbsoluteNormal(const std::string& s) {
    std::error_code ec;
    fs::path p = fs::absolute(fs::path(s), ec);
    if (ec) p = fs::path(s);
    return p.lexically_normal();
}

std::string FirstFolder(const fs::path& p) {
    fs::path rel = p.relative_path();
    return rel.empty() ? std::string() : rel.begin()->string();
}

// ---- duplicate ids

// Ids as the reading of the format hands them out: an object keeps its id, one without an id gets
// the next id at its turn, and a later object of an id takes the id index over from an earlier one.
// That later holder keeps the id, so each reference finds the object it found in the previous
// system; the earlier holders get fresh ids above every id of the file. A reference whose holder
// cannot serve it (a vertex naming a line) goes to the latest earlier holder that can: a point for
// a vertex, a TIN for a contour set, a line for a break line or a TIN's source.
class TIdRepair {
public:
    // handOut: ids below 1 get the next id in turn (the map's objects); otherwise they get fresh
    // ids (the baseline, whose ids are kept as read).
    void Scan(const TObjectList& objs, bool handOut) {
        ReadIds.resize(objs.size());
        int32_t next = 1;
        for (size_t i = 0; i < objs.size(); ++i) {
            const int32_t id = objs[i]->Id;
            int32_t rid = 0; // 0: needs a fresh id
            if (id >= 1 && id < INT32_MAX) {
                rid = id;
                if (id >= next) next = id + 1;
            } else if (id < 1 && handOut && next < INT32_MAX) {
                rid = next++;
            }
            ReadIds[i] = rid;
            MaxId = std::max(MaxId, rid);
        }
    }

    // Gives every object its final id; returns false when each kept the id the reading gives it.
    bool Renumber(TObjectList& objs, int32_t& nextFree) {
        FindHolders();
        bool renumbered = false;
        for (size_t i = 0; i < objs.size(); ++i) {
            const int32_t rid = ReadIds[i];
            if (rid != 0 && Holder(rid) == i) {
                objs[i]->Id = rid;
                continue;
            }
            objs[i]->Id = Fresh(nextFree);
            renumbered = true;
            if (rid != 0) Note(*objs[i], rid);
        }
        if (!Points.empty() || !Tins.empty() || !Lines.empty()) RewriteReferences(objs);
        return renumbered;
    }

    int32_t MaxId = 0;
    std::string FileName;

private:
    static constexpr size_t NoHolder = SIZE_MAX;
    enum TServe { svPoint, svTin, svLine, svNone };

    static TServe ServesAs(const TMapObject& o) {
        switch (o.GetKind()) {
        case okPoint:
            return svPoint;
        case okTin:
            return svTin;
        case okPolyline:
        case okPolygon:
            return svLine;
        default:
            return svNone;
        }
    }

    // The last object of each id; a plain table when ids are dense, as files written by the
    // system have them.
    void FindHolders() {
        Dense = static_cast<size_t>(MaxId) <= ReadIds.size() * 4 + 1024;
        if (Dense)
            DenseHolders.assign(static_cast<size_t>(MaxId) + 1, NoHolder);
        else
            SparseHolders.reserve(ReadIds.size());
        for (size_t i = 0; i < ReadIds.size(); ++i) {
            if (ReadIds[i] == 0) continue;
            if (Dense)
                DenseHolders[static_cast<size_t>(ReadIds[i])] = i;
            else
                SparseHolders[ReadIds[i]] = i;
        }
    }
    size_t Holder(int32_t id) const {
        if (id < 1 || id > MaxId) return NoHolder;
        if (Dense) return DenseHolders[static_cast<size_t>(id)];
        auto it = SparseHolders.find(id);
        return it == SparseHolders.end() ? NoHolder : it->second;
    }

    int32_t Fresh(int32_t& nextFree) const {
        if (nextFree >= INT32_MAX)
            throw EMapFile("A térkép fájl nem olvasható: " + FileName + " (elfogytak az objektumazonosítók)");
        return nextFree++;
    }

    // Later holders overwrite earlier ones, so each map keeps the latest renumbered holder.
    void Note(const TMapObject& o, int32_t rid) {
        if (auto* m = MapOf(ServesAs(o))) (*m)[rid] = o.Id;
    }
    std::unordered_map<int32_t, int32_t>* MapOf(TServe kind) {
        return kind == svPoint ? &Points : kind == svTin ? &Tins : kind == svLine ? &Lines : nullptr;
    }
    void Resolve(const TObjectList& objs, TServe kind, int32_t& id) {
        const size_t h = Holder(id);
        if (h == NoHolder || ServesAs(*objs[h]) == kind) return;
        const auto& m = *MapOf(kind);
        auto it = m.find(id);
        if (it != m.end()) id = it->second;
    }
    void ResolveAll(const TObjectList& objs, TServe kind, TIdArray& ids) {
        for (int32_t& id : ids) Resolve(objs, kind, id);
    }

    void RewriteReferences(TObjectList& objs) {
        for (auto& o : objs) {
            if (auto* p = dynamic_cast<TPolyEnt*>(o.get())) {
                for (TIdArray& ring : p->Rings) ResolveAll(objs, svPoint, ring);
            } else if (auto* a = dynamic_cast<TArcEnt*>(o.get())) {
                ResolveAll(objs, svPoint, a->Pts);
            } else if (auto* t = dynamic_cast<TTinEnt*>(o.get())) {
                ResolveAll(objs, svPoint, t->Tris);
                ResolveAll(objs, svPoint, t->SelPoints);
                ResolveAll(objs, svLine, t->SelBreaks);
                if (t->SrcId != 0) Resolve(objs, svLine, t->SrcId);
            } else if (auto* c = dynamic_cast<TContourEnt*>(o.get())) {
                Resolve(objs, svTin, c->TinId);
            }
        }
    }

    std::vector<int32_t> ReadIds; // per object: the id the reading gives it, 0 when it has none
    bool Dense = true;
    std::vector<size_t> DenseHolders;
    std::unordered_map<int32_t, size_t> SparseHolders;
    std::unordered_map<int32_t, int32_t> Points, Tins,
        Lines; // id in the file -> fresh id of its latest renumbered holder
};

void ReadObjectRange(const std::vector<pugi::xml_node>& elements, size_t begin, size_t end,
                     const std::string& baseFolder, TObjectList& objs) {
    objs.reserve(end - begin);
    for (size_t i = begin; i < end; ++i)
        if (auto o = ReadObjectXml(elements[i], baseFolder)) objs.push_back(std::move(o));
}

// Each element is read on its own (ReadObjectXml only reads the parsed document and makes a new
// object), so a large list is read in parts on several threads, joined before this returns; the
// objects keep the file's order and an error of any part is raised here.
void ReadObjectList(pugi::xml_node parent, const std::string& baseFolder, TObjectList& objs) {
    std::vector<pugi::xml_node> elements;
    for (pugi::xml_node e = parent.first_child(); e; e = e.next_sibling())
        if (e.type() == pugi::node_element) elements.push_back(e);
    constexpr size_t MinPart = 16384; // below this a thread costs more than it saves
    const size_t cores = std::clamp<size_t>(UsableCores(), 1, 8);
    const size_t parts = std::min(cores, std::max<size_t>(1, elements.size() / MinPart));
    if (parts == 1) {
        ReadObjectRange(elements, 0, elements.size(), baseFolder, objs);
        return;
    }
    std::vector<TObjectList> results(parts);
    std::vector<std::exception_ptr> errors(parts);
    auto readPart = [&](size_t k) {
        try {
            ReadObjectRange(elements, elements.size() * k / parts, elements.size() * (k + 1) / parts,
                            baseFolder, results[k]);
        } catch (...) {
            errors[k] = std::current_exception();
        }
    };
    std::vector<std::thread> threads;
    threads.reserve(parts - 1);
    try {
        for (size_t k = 1; k < parts; ++k) threads.emplace_back(readPart, k);
    } catch (const std::system_error&) {
        // No more threads: this one reads what is left.
        for (size_t k = threads.size() + 1; k < parts; ++k) readPart(k);
    }
    readPart(0);
    for (std::thread& t : threads) t.join();
    for (const std::exception_ptr& e : errors)
        if (e) std::rethrow_exception(e);
    objs.reserve(objs.size() + elements.size());
    for (TObjectList& part : results)
        for (auto& o : part) objs.push_back(std::move(o));
}

// ---- the object sections in slices

// A large file is not parsed whole: the tree of every object element costs three times the file
// text. The object sections are cut between their elements and each slice is parsed and read on
// its own and freed, on several threads; the rest of the file is parsed as one small document.
constexpr size_t SliceElements = 2048;

// Where an object section's content lies in the file text and where its slices end.
struct TSection {
    bool Found = false;
    size_t Begin = 0, End = 0; // the content, between the start and the end tag
    std::vector<size_t> Cuts;  // after every SliceElements-th element
    size_t Elements = 0;
};

bool EndsName(char c) {
    return c == '>' || c == '/' || IsBlank(c);
}

// The first '>' from i on outside quoted values (the end of a tag), or npos. Sixteen bytes at a
// time: the walk over the object sections is as long as the file.
size_t TagEnd(std::string_view s, size_t i) {
    const size_t n = s.size();
    char quote = 0;
    auto step = [&quote](char c) {
        if (quote) {
            if (c == quote) quote = 0;
            return false;
        }
        if (c == '>') return true;
        quote = c;
        return false;
    };
#ifdef __SSE2__
    const __m128i gt = _mm_set1_epi8('>'), dq = _mm_set1_epi8('"'), sq = _mm_set1_epi8('\'');
    for (; i + 16 <= n; i += 16) {
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s.data() + i));
        auto m = static_cast<unsigned>(_mm_movemask_epi8(
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(b, gt), _mm_cmpeq_epi8(b, dq)), _mm_cmpeq_epi8(b, sq))));
        for (; m; m &= m - 1) {
            const size_t k = i + static_cast<size_t>(__builtin_ctz(m));
            if (step(s[k])) return k;
        }
    }
#endif
    for (; i < n; ++i)
        if ((s[i] == '>' || s[i] == '"' || s[i] == '\'') && step(s[i])) return i;
    return std::string_view::npos;
}

// Finds the first Objects and Baseline element under the root by walking the tags (quoted values
// may hold '>'). False for anything it does not follow (a doctype, a comment or instruction inside
// an object section, a second root, an unclosed tag): such a file is parsed whole.
bool FindObjectSections(std::string_view s, TSection& objects, TSection& baseline) {
    const size_t n = s.size();
    size_t depth = 0, roots = 0, pos = 0;
    TSection* in = nullptr; // the section being walked
    auto elementDone = [&](size_t after) {
        if (++in->Elements % SliceElements == 0) in->Cuts.push_back(after);
    };
    for (;;) {
        const size_t lt = s.find('<', pos);
        if (lt == std::string_view::npos) break;
        if (lt + 1 >= n) return false;
        const char c = s[lt + 1];
        if (c == '?' || c == '!') {
            if (in) return false;
            const std::string_view rest = s.substr(lt);
            size_t from = lt + 2;
            std::string_view close = "?>";
            if (c == '!') {
                if (rest.starts_with("<!--")) {
                    from = lt + 4;
                    close = "-->";
                } else if (rest.starts_with("<![CDATA[")) {
                    from = lt + 9;
                    close = "]]>";
                } else {
                    return false;
                }
            }
            const size_t e = s.find(close, from);
            if (e == std::string_view::npos) return false;
            pos = e + close.size();
            continue;
        }
        if (c == '/') {
            const size_t gt = s.find('>', lt);
            if (gt == std::string_view::npos || depth == 0) return false;
            --depth;
            if (in && depth == 2) {
                elementDone(gt + 1);
            } else if (in && depth == 1) {
                in->End = lt;
                in = nullptr;
            }
            pos = gt + 1;
            continue;
        }
        size_t i = lt + 1;
        if (!in) // only the root's children are told by name
            while (i < n && !EndsName(s[i])) ++i;
        const std::string_view name = s.substr(lt + 1, i - lt - 1);
        i = TagEnd(s, i);
        if (i == std::string_view::npos) return false;
        const bool empty = s[i - 1] == '/';
        if (depth == 0 && ++roots > 1) return false;
        if (depth == 1) {
            const size_t colon = name.find(':');
            const std::string_view local = colon == std::string_view::npos ? name : name.substr(colon + 1);
            TSection* t = local == "Objects" ? &objects : local == "Baseline" ? &baseline : nullptr;
            if (t && !t->Found) {
                t->Found = true;
                if (!empty) {
                    t->Begin = i + 1;
                    in = t;
                }
            }
        }
        if (!empty)
            ++depth;
        else if (in && depth == 2)
            elementDone(i + 1);
        pos = i + 1;
    }
    return depth == 0 && roots == 1 && !in;
}

// Gives the whole memory pages of a slice that is read back to the system: the objects hold their
// texts now, so the file text need not stay beside them until the last slice is read. The bytes
// read as zeros afterwards; nothing reads them but a failed reading, which reads the file again.
void ReleaseText(char* begin, char* end) {
    static const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const uintptr_t from = (reinterpret_cast<uintptr_t>(begin) + page - 1) / page * page;
    const uintptr_t to = reinterpret_cast<uintptr_t>(end) / page * page;
    if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
}

// Parses and reads the slices of one section in place; false when a slice is malformed.
bool ReadSection(std::string& text, const TSection& section, const std::string& baseFolder,
                 TObjectList& objs) {
    if (!section.Found || section.End <= section.Begin) return true;
    std::vector<size_t> bounds;
    bounds.reserve(section.Cuts.size() + 2);
    bounds.push_back(section.Begin);
    for (size_t c : section.Cuts) bounds.push_back(c);
    if (bounds.back() < section.End) bounds.push_back(section.End);
    const size_t slices = bounds.size() - 1;
    // A slice is worth a thread: it is parsed there as well as read.
    const size_t workers = std::min(std::clamp<size_t>(UsableCores(), 1, 8), slices);

    std::vector<TObjectList> results(slices);
    std::vector<std::exception_ptr> errors(workers);
    std::atomic<size_t> next{0};
    std::atomic<bool> malformed{false};
    auto work = [&](size_t w) {
        try {
            for (size_t k; !malformed && (k = next++) < slices;) {
                {
                    pugi::xml_document slice;
                    if (!ParseXmlPartInPlace(slice, text.data() + bounds[k], bounds[k + 1] - bounds[k],
                                             true)) {
                        malformed = true;
                        return;
                    }
                    results[k].reserve(SliceElements);
                    for (pugi::xml_node e = slice.first_child(); e; e = e.next_sibling())
                        if (auto o = ReadObjectXml(e, baseFolder)) results[k].push_back(std::move(o));
                }
                ReleaseText(text.data() + bounds[k], text.data() + bounds[k + 1]);
            }
        } catch (...) {
            errors[w] = std::current_exception();
            malformed = true; // stops the others; the error is raised below
        }
    };
    std::vector<std::thread> threads;
    threads.reserve(workers - 1);
    try {
        for (size_t w = 1; w < workers; ++w) threads.emplace_back(work, w);
    } catch (const std::system_error&) {
        // No more threads: the ones running and this one share the slices.
    }
    work(0);
    for (std::thread& t : threads) t.join();
    for (const std::exception_ptr& e : errors)
        if (e) std::rethrow_exception(e);
    if (malformed) return false;
    objs.reserve(objs.size() + section.Elements);
    for (TObjectList& part : results) {
        for (auto& o : part) objs.push_back(std::move(o));
        TObjectList().swap(part);
    }
    return true;
}

// Reads the object sections in slices and parses the rest of the file into xml, whose texts
// then live in skeleton. False when the file must be parsed whole (touched: text was changed).
bool ReadMapInSlices(std::string& text, const std::string& baseFolder, pugi::xml_document& xml,
                     std::string& skeleton, TObjectList& objects, TObjectList& baseline, bool& touched) {
    touched = false;
    TSection objs, base;
    if (!FindObjectSections(text, objs, base)) return false;
    // The file without the sections' contents, in the file's order.
    std::vector<const TSection*> cut;
    for (const TSection* s : {&objs, &base})
        if (s->Found && s->End > s->Begin) cut.push_back(s);
    std::sort(cut.begin(), cut.end(),
              [](const TSection* a, const TSection* b) { return a->Begin < b->Begin; });
    size_t from = 0;
    for (const TSection* s : cut) {
        skeleton.append(text, from, s->Begin - from);
        from = s->End;
    }
    skeleton.append(text, from, std::string::npos);
    if (!ParseXmlPartInPlace(xml, skeleton.data(), skeleton.size(), false)) return false;
    touched = true;
    return ReadSection(text, objs, baseFolder, objects) && ReadSection(text, base, baseFolder, baseline);
}

// Everything that is the document's content (not its place in the application) changes hands.
void SwapContent(TMapDoc& a, TMapDoc& b) {
    a.ResetParentIndex();
    b.ResetParentIndex();
    a.ViewIndex.reset();
    b.ViewIndex.reset();
    a.TinNames.reset();
    b.TinNames.reset();
    std::swap(a.IdIndex, b.IdIndex);
    std::swap(a.UndoStack, b.UndoStack);
    std::swap(a.RedoStack, b.RedoStack);
    std::swap(a.PushAsides, b.PushAsides);
    std::swap(a.Name, b.Name);
    std::swap(a.FileName, b.FileName);
    std::swap(a.Template, b.Template);
    std::swap(a.Objects, b.Objects);
    std::swap(a.Meta, b.Meta);
    std::swap(a.NextId, b.NextId);
    std::swap(a.DefLineLayer, b.DefLineLayer);
    std::swap(a.DefPointLayer, b.DefPointLayer);
    std::swap(a.PrintAreas, b.PrintAreas);
    std::swap(a.Cadastre, b.Cadastre);
    std::swap(a.Ucs, b.Ucs);
    std::swap(a.Baseline, b.Baseline);
    std::swap(a.BaselineDate, b.BaselineDate);
    std::swap(a.BaselineSerial, b.BaselineSerial);
}

} // namespace

// ---- lists

std::string IdListToText(const TIdArray& ids) {
    std::string s;
    s.reserve(ids.size() * 7);
    AppendIntList(s, ids);
    return s;
}

TIdArray ParseIdList(std::string_view text) {
    TIdArray ids;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && IsBlank(text[i])) ++i;
        size_t j = i;
        while (j < text.size() && !IsBlank(text[j])) ++j;
        if (j > i) {
            int32_t v = 0;
            if (!ParseInt32(text.substr(i, j - i), v)) v = 0;
            ids.push_back(v);
        }
        i = j;
    }
    return ids;
}

TPtArray ParsePointPairs(std::string_view text) {
    std::vector<double> nums;
    if (!text.empty()) {
        size_t start = 0;
        while (true) {
            const size_t blank = text.find(' ', start);
            const size_t len = blank == std::string_view::npos ? blank : blank - start;
            const std::string_view piece = text.substr(start, len);
            nums.push_back(StrToFloatInvDef(piece, 0));
            if (blank == std::string_view::npos) break;
            start = blank + 1;
        }
    }
    TPtArray pts;
    pts.reserve(nums.size() / 2);
    for (size_t k = 0; k + 1 < nums.size(); k += 2) pts.push_back({nums[k], nums[k + 1]});
    return pts;
}

// ---- paths

std::string MakeRelativePath(const std::string& path, const std::string& baseFolder, char sep) {
    if (path.empty()) return {};
    std::string result = ToSlashes(path);
    if (!HasForeignRoot(result)) {
        const fs::path full = AbsoluteNormal(result);
        const fs::path base = AbsoluteNormal(ToSlashes(baseFolder));
        // Without a shared top-level folder (the drive of other systems) the full path is kept.
        const std::string top = FirstFolder(full);
        if (!top.empty() && top == FirstFolder(base))
            result = full.lexically_relative(base).generic_string();
        else
            result = full.generic_string();
        if (result.empty()) result = full.generic_string();
    }
    if (sep != '/') std::replace(result.begin(), result.end(), '/', sep);
    return result;
}

std::string ResolveRelativePath(const std::string& path, const std::string& baseFolder) {
    if (path.empty()) return {};
    const std::string p = ToSlashes(path);
    if (HasForeignRoot(p)) return p;
    if (!p.empty() && p.front() == '/') return fs::path(p).lexically_normal().generic_string();
    return AbsoluteNormal(ToSlashes(baseFolder) + p).generic_string();
}

std::string FolderOfFile(const std::string& fileName) {
    std::string folder = AbsoluteNormal(fileName).parent_path().generic_string();
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

std::string BareFileName(const std::string& fileName) {
    return fs::path(ToSlashes(fileName)).stem().string();
}

// ---- objects

namespace {
template <class W> void WriteObject(W& w, const TMapObject& obj, const std::string& baseFolder) {
    w.Open(ElementName(obj));
    WriteCommon(w, obj);
    switch (obj.GetKind()) {
    case okPoint:
        WritePoint(w, static_cast<const TMapPoint&>(obj));
        break;
    case okText:
        WriteText(w, static_cast<const TTextEnt&>(obj));
        break;
    case okSymbol:
        WriteSymbol(w, static_cast<const TSymbolEnt&>(obj));
        break;
    case okArc:
    case okCircle:
        WriteArc(w, static_cast<const TArcEnt&>(obj));
        break;
    case okRaster:
        WriteRaster(w, static_cast<const TRasterEnt&>(obj), baseFolder);
        break;
    case okTin:
        WriteTin(w, static_cast<const TTinEnt&>(obj));
        break;
    case okContour:
        WriteContour(w, static_cast<const TContourEnt&>(obj));
        break;
    default:
        if (auto* l = dynamic_cast<const TPolyEnt*>(&obj)) WritePoly(w, *l);
        break;
    }
    WriteLines(w, "F", obj.Attrs);
    if (obj.GetKind() == okRaster) WriteClipRings(w, static_cast<const TRasterEnt&>(obj));
    if (obj.GetKind() == okContour) WriteDecors(w, static_cast<const TContourEnt&>(obj));
    w.Close();
}

template <class W> void WriteObjects(W& w, const TObjectList& objects, const std::string& baseFolder) {
    for (const auto& o : objects) WriteObject(w, *o, baseFolder);
}

// The sections other units write into nodes, copied into the text in their place.
template <class F> void WriteNodeSections(TXmlTextWriter& w, F&& fill) {
    pugi::xml_document side;
    pugi::xml_node root = AddChild(side, "VELM");
    fill(root);
    for (pugi::xml_node n = root.first_child(); n; n = n.next_sibling()) w.Node(n);
}
} // namespace

void WriteObjectXml(pugi::xml_node parent, const TMapObject& obj, const std::string& baseFolder) {
    TXmlNodeWriter w(parent);
    WriteObject(w, obj, baseFolder);
}

void WriteObjectXml(pugi::xml_node parent, const TObjectList& objects, const std::string& baseFolder) {
    TXmlNodeWriter w(parent);
    WriteObjects(w, objects, baseFolder);
}

std::unique_ptr<TMapObject> ReadObjectXml(pugi::xml_node element, const std::string& baseFolder) {
    if (element.type() != pugi::node_element) return nullptr;
    const int32_t kind = KindOfElement(NodeLocalName(element));
    if (kind < 0) return nullptr;
    std::unique_ptr<TMapObject> obj = CreateByKind(kind);
    TMapObject& o = *obj;
    const TElemAttrs a(element);
    switch (kind) {
    case okPoint:
        ReadPoint(a, static_cast<TMapPoint&>(o));
        break;
    case okText:
        ReadText(a, static_cast<TTextEnt&>(o));
        break;
    case okSymbol:
        ReadSymbol(a, static_cast<TSymbolEnt&>(o));
        break;
    case okPolyline:
    case okPolygon:
        ReadPoly(a, static_cast<TPolyEnt&>(o));
        break;
    case okArc:
    case okCircle:
        ReadArc(a, static_cast<TArcEnt&>(o));
        break;
    case okRaster:
        ReadRaster(a, static_cast<TRasterEnt&>(o), baseFolder);
        break;
    case okTin:
        ReadTin(a, static_cast<TTinEnt&>(o));
        break;
    case okContour:
        ReadContour(a, static_cast<TContourEnt&>(o));
        break;
    default:
        break;
    }
    ReadCommon(a, o);
    ReadChildren(element, o);
    return obj;
}

size_t MapTextSlices(std::string_view text) {
    TSection objs, base;
    if (!FindObjectSections(text, objs, base)) return 0;
    size_t slices = 0;
    for (const TSection* s : {&objs, &base})
        if (s->End > s->Begin)
            slices += s->Cuts.size() + (s->Cuts.empty() || s->Cuts.back() < s->End ? 1 : 0);
    return slices;
}

// ---- the file

std::string MapToXmlText(const TMapDoc& doc, const std::string& fileName) {
    // The objects are written straight as text (a document of them would cost twice the writing);
    // the small sections come from their own writers' nodes. Same bytes as a whole document gives.
    std::string text;
    const size_t objectCount = doc.Objects.size() + (doc.Baseline ? doc.Baseline->Objects.size() : 0);
    text.reserve(65536 + objectCount * 128);
    {
        TXmlTextWriter w(text);
        w.Declaration();
        w.Open("VELM");
        w.Attr("version", "1");
        w.Attr("name", doc.Name);
        // The layer new objects go to, so a map opens ready to draw on where it was left.
        if (doc.ActiveLayer > 0 && doc.Template->LayerByNo(doc.ActiveLayer))
            w.IntAttr("activeLayer", doc.ActiveLayer);
        WriteNodeSections(w, [&](pugi::xml_node root) { SaveTemplateXml(*doc.Template, root); });
        w.Open("Meta");
        WriteLines(w, "M", doc.Meta);
        w.Close();
        w.Open("Objects");
        w.IntAttr("nextId", doc.NextId);
        const std::string baseFolder = FolderOfFile(fileName);
        WriteObjects(w, doc.Objects, baseFolder);
        w.Close();
        WriteNodeSections(w, [&](pugi::xml_node root) {
            WritePrintAreas(doc.PrintAreas, root);
            SaveCadastreToMap(*doc.Cadastre, root);
            SaveUcsSection(*doc.Ucs, root);
        });
        if (doc.Baseline) {
            w.Open("Baseline");
            w.Attr("date", doc.BaselineDate);
            w.IntAttr("nextId", doc.Baseline->NextId);
            WriteObjects(w, doc.Baseline->Objects, baseFolder);
            w.Close();
        }
        w.Close();
    } // the writer cuts its spare room off
    return text;
}

std::string MapTextOutsideSteps(const TMapDoc& doc) {
    std::string text;
    {
        TXmlTextWriter w(text);
        w.Open("VELM");
        w.Attr("name", doc.Name);
        WriteNodeSections(w, [&](pugi::xml_node root) {
            if (doc.Template) SaveTemplateXml(*doc.Template, root);
            WritePrintAreas(doc.PrintAreas, root);
            if (doc.Ucs) SaveUcsSection(*doc.Ucs, root);
        });
        w.Close();
    }
    return text;
}

void TMapDoc::SaveMapXml(const std::string& fileName) {
    const std::string text = MapToXmlText(*this, fileName);
    TFileStamp written;
    WriteMapText(fileName, text, written);
    DiskStamp = std::move(written);
    FileName = fileName;
    SetModified(false);
}

void WriteMapText(const std::string& fileName, std::string_view text, TFileStamp& written) {
    std::string error;
    if (!WriteFileStamped(fileName, text, written, error)) throw EMapFile("A térkép nem menthető: " + error);
}

void TMapDoc::LoadMapXml(const std::string& fileName, const TFileBytesReader& read) try {
    const std::string baseFolder = FolderOfFile(fileName);
    std::string content, why;
    TFileStamp stamp;
    if (!ReadFileBytesWith(read, fileName, content, stamp, why))
        throw EMapFile("A térkép fájl nem olvasható: " + fileName + why);
    pugi::xml_document xml;
    std::string skeleton;
    TObjectList objects, baseline;
    bool touched = false;
    const bool sliced = ReadMapInSlices(content, baseFolder, xml, skeleton, objects, baseline, touched);
    if (sliced) {
        std::string().swap(content); // the objects hold their texts now
    } else {
        objects.clear();
        baseline.clear();
        // The stamp goes with the bytes parsed: another program may have saved in between.
        if (touched && !ReadFileBytesWith(read, fileName, content, stamp, why))
            throw EMapFile("A térkép fájl nem olvasható: " + fileName);
        std::string error;
        // Parsed in place: the document's texts live in content until the reading is done.
        if (!ParseXmlInPlace(xml, content, error))
            throw EMapFile("A térkép fájl nem olvasható: " + fileName + " (" + error + ")");
    }
    pugi::xml_node root = xml.document_element();
    if (NodeLocalName(root) != "VELM") throw EMapFile("Nem térkép fájl: " + fileName);

    TMapDoc fresh;
    fresh.Project = Project;
    fresh.Name = GetAttr(root, "name", BareFileName(fileName));
    if (pugi::xml_node t = FirstChild(root, "VELMS"))
        LoadTemplateXml(*fresh.Template, t);
    else
        fresh.Template->SetDefaults();
    ReadLines(FirstChild(root, "Meta"), "M", fresh.Meta);

    pugi::xml_node objectsNode = FirstChild(root, "Objects");
    pugi::xml_node baselineNode = FirstChild(root, "Baseline");
    if (!sliced) {
        ReadObjectList(objectsNode, baseFolder, objects);
        ReadObjectList(baselineNode, baseFolder, baseline);
    }

    TIdRepair objectIds, baselineIds;
    objectIds.FileName = baselineIds.FileName = fileName;
    objectIds.Scan(objects, true);
    baselineIds.Scan(baseline, false);
    const int32_t fileNextId = GetIntAttr(objectsNode, "nextId", 1);
    const int32_t baselineNextId = GetIntAttr(baselineNode, "nextId", 1);
    // Fresh ids lie above every id of the file, so they meet nothing in the baseline either.
    int32_t nextFree = std::max(objectIds.MaxId, baselineIds.MaxId) + 1;
    objectIds.Renumber(objects, nextFree);
    const bool baselineRenumbered = baselineIds.Renumber(baseline, nextFree);

    fresh.IdIndex.Reserve(nextFree, objects.size());
    bool tins = false;
    for (auto& o : objects) {
        const TObjKind kind = o->GetKind();
        // Only points carry codes, and only in their attribute lines.
        if (kind == okPoint && !o->Attrs.Empty()) fresh.MovePointCodeAttrs(o.get());
        tins = tins || kind == okTin;
        fresh.AddObject(std::move(o));
    }
    fresh.NextId = std::max({fresh.NextId, fileNextId, nextFree});

    ReadPrintAreas(fresh.PrintAreas, root);
    LoadCadastreFromMap(*fresh.Cadastre, root);
    LoadUcsSection(*fresh.Ucs, root);

    if (baselineNode) {
        fresh.Baseline = std::make_unique<TSnapshot>();
        fresh.NewBaselineSerial();
        fresh.Baseline->Caption = "Kiinduló állapot";
        fresh.BaselineDate = GetAttr(baselineNode, "date");
        for (auto& o : baseline) {
            if (o->GetKind() == okPoint && !o->Attrs.Empty()) fresh.MovePointCodeAttrs(o.get());
            fresh.Baseline->Objects.push_back(std::move(o));
        }
        fresh.Baseline->NextId = baselineRenumbered ? std::max(baselineNextId, nextFree) : baselineNextId;
    }

    MoveOldFieldValues(fresh);
    fresh.PickDefaultLayers();
    const int32_t active = GetIntAttr(root, "activeLayer", 0);
    const bool activeKnown = active > 0 && fresh.Template->LayerByNo(active);
    if (tins) fresh.MakeTinNamesUnique(); // names of the map's TINs only
    fresh.RefreshSmartTexts();
    fresh.FileName = fileName;

    const bool hadSteps = CanUndo() || CanRedo();
    SwapContent(*this, fresh);
    if (activeKnown) ActiveLayer = active;
    DiskStamp = std::move(stamp); // allocates nothing: the document is never half replaced
    for (TPointLookup* l : PointLookups) l->Rebuild();
    SetModified(false);
    ++ChangeCounter;
    ++RestoreCounter;
    if (hadSteps) UndoStacksChanged(); // the steps went with the old content
} catch (const std::bad_alloc&) {
    // A map larger than the memory is no fault of the file: the open document stays as it was.
    throw EMapFile("A térkép fájl nem olvasható: " + fileName + " (nincs elég memória)");
}

void TMapDoc::NewFromTemplate(const TTemplate* source) {
    Clear();
    if (source)
        Template->Assign(*source);
    else
        Template->SetDefaults();
}
