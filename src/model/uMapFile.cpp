#include "model/uMapFile.h"

#include "model/uFiles.h"
#include "model/uPointLookup.h"
#include "model/uTemplateFile.h"
#include "model/uTemplateSymbology.h"
#include "model/uText.h"
#include "model/uUcs.h"
#include "model/uXml.h"
#include "render/uPrintArea.h"
#include "reports/uCadastre.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <fmt/format.h>
#include <new>
#include <unordered_map>
#include <unordered_set>

namespace fs = std::filesystem;

namespace {

// ---- numbers and lists

void SetNum(pugi::xml_node e, const char* name, double v, int32_t decimals) {
    SetFloatAttr(e, name, v, decimals);
}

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

void WriteLines(pugi::xml_node parent, const char* element, const TAttrList& lines) {
    for (const std::string& line : lines) {
        pugi::xml_node e = AddChild(parent, element);
        const size_t eq = line.find('=');
        if (eq == std::string::npos) {
            // A line without a name is kept whole; "v" is left out so that it reads back unchanged.
            SetAttr(e, "n", line);
            continue;
        }
        SetAttr(e, "n", std::string_view(line).substr(0, eq));
        SetAttr(e, "v", std::string_view(line).substr(eq + 1));
    }
}

void ReadLines(pugi::xml_node parent, const char* element, TAttrList& lines) {
    for (pugi::xml_node e = FirstChild(parent, element); e; e = NextSibling(e, element)) {
        pugi::xml_attribute v = e.attribute("v");
        std::string line = e.attribute("n").value();
        if (v) line.append("=").append(v.value());
        lines.Add(std::move(line));
    }
}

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
    static const std::unordered_map<std::string_view, int32_t> kinds = {
        {"Point", okPoint},   {"Polyline", okPolyline}, {"Line", okPolyline},  {"Polygon", okPolygon},
        {"Text", okText},     {"Symbol", okSymbol},     {"Arc", okArc},        {"Circle", okCircle},
        {"Raster", okRaster}, {"Tin", okTin},           {"Contour", okContour}};
    auto it = kinds.find(name);
    return it == kinds.end() ? -1 : it->second;
}

void WriteCommon(pugi::xml_node e, const TMapObject& o) {
    SetIntAttr(e, "id", o.Id);
    SetIntAttr(e, "layer", o.Layer);
    if (!o.Table.empty()) SetAttr(e, "table", o.Table);
    if (!o.Style.empty()) SetAttr(e, "style", o.Style);
    const TTextFormat& f = o.TextFormat;
    if (f.Own) {
        SetAttr(e, "fFont", f.Font);
        SetNum(e, "fH", f.Height, 4);
        std::string flags;
        if (f.Italic) flags += 'I';
        if (f.Bold) flags += 'B';
        if (f.Underline) flags += 'U';
        if (f.StrikeOut) flags += 'S';
        SetAttr(e, "fFlags", flags);
    }
}

void ReadCommon(pugi::xml_node e, TMapObject& o) {
    o.Id = GetIntAttr(e, "id", 0);
    o.Layer = GetIntAttr(e, "layer", 0);
    o.Table = GetAttr(e, "table");
    o.Style = GetAttr(e, "style");
    const std::string font = GetAttr(e, "fFont");
    TTextFormat& f = o.TextFormat;
    f.Own = !font.empty();
    if (!f.Own) return;
    f.Font = font;
    f.Height = GetFloatAttr(e, "fH", 2.0);
    const std::string flags = GetAttr(e, "fFlags");
    f.Italic = flags.find('I') != std::string::npos;
    f.Bold = flags.find('B') != std::string::npos;
    f.Underline = flags.find('U') != std::string::npos;
    f.StrikeOut = flags.find('S') != std::string::npos;
}

// "z": present and not empty sets HasZ; a bad number reads 0.
void ReadZ(pugi::xml_node e, double& z, bool& hasZ) {
    pugi::xml_attribute a = e.attribute("z");
    hasZ = a && *a.value();
    z = hasZ ? StrToFloatInvDef(a.value(), 0) : 0;
}

void WritePoint(pugi::xml_node e, const TMapPoint& p) {
    SetAttr(e, "no", p.No);
    if (!p.Code.empty()) SetAttr(e, "code", p.Code);
    if (!p.Desc.empty()) SetAttr(e, "desc", p.Desc);
    SetNum(e, "y", p.X, 4);
    SetNum(e, "x", p.Y, 4);
    if (p.HasZ) SetNum(e, "z", p.Z, 4);
    if (!p.Sym.empty()) SetAttr(e, "sym", p.Sym);
}

void ReadPoint(pugi::xml_node e, TMapPoint& p) {
    p.No = GetAttr(e, "no");
    p.Code = GetAttr(e, "code");
    p.Desc = GetAttr(e, "desc");
    p.X = GetFloatAttr(e, "y", 0);
    p.Y = GetFloatAttr(e, "x", 0);
    ReadZ(e, p.Z, p.HasZ);
    p.Sym = GetAttr(e, "sym");
}

void WriteText(pugi::xml_node e, const TTextEnt& t) {
    SetNum(e, "y", t.X, 4);
    SetNum(e, "x", t.Y, 4);
    SetNum(e, "angle", t.Angle, 4);
    SetIntAttr(e, "ha", t.HAlign);
    SetIntAttr(e, "va", t.VAlign);
    SetIntAttr(e, "just", t.Just);
    SetAttr(e, "text", EscapeNewlines(t.Text));
    if (!t.Tmpl.empty()) SetAttr(e, "tmpl", EscapeNewlines(t.Tmpl));
    if (t.HasZ) SetNum(e, "z", t.Z, 4);
    if (t.HasAnchorPoint()) {
        SetNum(e, "fky", t.FlagX, 4);
        SetNum(e, "fkx", t.FlagY, 4);
        SetAttr(e, "flag", t.FlagHidden ? "hidden" : t.FlagLeft ? "left" : "right");
    }
}

void ReadText(pugi::xml_node e, TTextEnt& t) {
    t.X = GetFloatAttr(e, "y", 0);
    t.Y = GetFloatAttr(e, "x", 0);
    t.Angle = GetFloatAttr(e, "angle", 0);
    t.HAlign = GetIntAttr(e, "ha", 0);
    t.VAlign = GetIntAttr(e, "va", 0);
    t.Just = GetIntAttr(e, "just", 0);
    t.Text = UnescapeNewlines(GetAttr(e, "text"));
    t.Tmpl = UnescapeNewlines(GetAttr(e, "tmpl"));
    ReadZ(e, t.Z, t.HasZ);
    const std::string flag = GetAttr(e, "flag");
    t.FlagHidden = flag == "hidden";
    t.Flagged = !flag.empty() && !t.FlagHidden;
    t.FlagLeft = flag == "left";
    if (t.HasAnchorPoint()) {
        t.FlagX = GetFloatAttr(e, "fky", 0);
        t.FlagY = GetFloatAttr(e, "fkx", 0);
    }
}

void WriteSymbol(pugi::xml_node e, const TSymbolEnt& s) {
    SetNum(e, "y", s.X, 4);
    SetNum(e, "x", s.Y, 4);
    SetAttr(e, "sym", s.Sym);
    SetNum(e, "angle", s.Angle, 4);
    SetNum(e, "scale", s.Scale, 4);
    if (s.HasZ) SetNum(e, "z", s.Z, 4);
}

void ReadSymbol(pugi::xml_node e, TSymbolEnt& s) {
    s.X = GetFloatAttr(e, "y", 0);
    s.Y = GetFloatAttr(e, "x", 0);
    s.Sym = GetAttr(e, "sym");
    s.Angle = GetFloatAttr(e, "angle", 0);
    s.Scale = GetFloatAttr(e, "scale", 1.0);
    ReadZ(e, s.Z, s.HasZ);
}

void WritePoly(pugi::xml_node e, const TPolyEnt& p) {
    if (p.IsPolygon()) {
        for (const TIdArray& ring : p.Rings) SetAttr(AddChild(e, "Ring"), "pts", IdListToText(ring));
    } else if (!p.Rings.empty()) {
        // Lines have one ring; further rings are not part of the format.
        SetAttr(e, "pts", IdListToText(p.Rings.front()));
    }
}

void ReadPoly(pugi::xml_node e, TPolyEnt& p) {
    p.Rings.clear();
    if (p.IsPolygon()) {
        for (pugi::xml_node r = FirstChild(e, "Ring"); r; r = NextSibling(r, "Ring"))
            p.Rings.push_back(ParseIdList(r.attribute("pts").value()));
    } else {
        p.Rings.push_back(ParseIdList(e.attribute("pts").value()));
    }
}

void WriteArc(pugi::xml_node e, const TArcEnt& a) {
    SetAttr(e, "pts", IdListToText(a.Pts));
    if (a.IsCircle())
        SetNum(e, "r", a.Radius, 4);
    else
        SetNum(e, "bulge", a.Bulge, 10);
}

void ReadArc(pugi::xml_node e, TArcEnt& a) {
    a.Pts = ParseIdList(e.attribute("pts").value());
    a.Bulge = GetFloatAttr(e, "bulge", 0);
    a.Radius = GetFloatAttr(e, "r", 0);
}

void WriteRaster(pugi::xml_node e, const TRasterEnt& r, const std::string& baseFolder) {
    SetAttr(e, "path", MakeRelativePath(r.Path, baseFolder, '/'));
    SetIntAttr(e, "w", r.W);
    SetIntAttr(e, "h", r.H);
    SetNum(e, "a", r.A, 10);
    SetNum(e, "b", r.B, 10);
    SetNum(e, "c", r.C, 6);
    SetNum(e, "d", r.D, 10);
    SetNum(e, "e", r.E, 10);
    SetNum(e, "f", r.F, 6);
    if (r.Opacity != 100) SetIntAttr(e, "opacity", r.Opacity);
    if (r.TransColor >= 0) {
        SetAttr(e, "transColor", fmt::format("{:06X}", static_cast<uint32_t>(r.TransColor) & 0xFFFFFFu));
        SetIntAttr(e, "transTol", r.TransTol);
    }
    if (r.Order != 0) SetIntAttr(e, "order", r.Order);
}

void WriteClipRings(pugi::xml_node e, const TRasterEnt& r) {
    for (const TPtArray& ring : r.ClipRings) SetAttr(AddChild(e, "ClipRing"), "pts", FormatPtsText(ring));
}

void ReadRaster(pugi::xml_node e, TRasterEnt& r, const std::string& baseFolder) {
    r.Path = ResolveRelativePath(GetAttr(e, "path"), baseFolder);
    r.W = GetIntAttr(e, "w", 0);
    r.H = GetIntAttr(e, "h", 0);
    // Missing coefficients read as 0, not as the defaults of a new raster.
    r.A = GetFloatAttr(e, "a", 0);
    r.B = GetFloatAttr(e, "b", 0);
    r.C = GetFloatAttr(e, "c", 0);
    r.D = GetFloatAttr(e, "d", 0);
    r.E = GetFloatAttr(e, "e", 0);
    r.F = GetFloatAttr(e, "f", 0);
    r.Opacity = GetIntAttr(e, "opacity", 100);
    r.TransColor = -1;
    pugi::xml_attribute tc = e.attribute("transColor");
    int32_t color = 0;
    if (tc && TryStrToInt(std::string("$") + tc.value(), color)) r.TransColor = color;
    r.TransTol = GetIntAttr(e, "transTol", 20);
    r.Order = GetIntAttr(e, "order", 0);
    r.ClipRings.clear();
    for (pugi::xml_node c = FirstChild(e, "ClipRing"); c; c = NextSibling(c, "ClipRing"))
        r.ClipRings.push_back(ParsePointPairs(c.attribute("pts").value()));
}

void WriteTin(pugi::xml_node e, const TTinEnt& t) {
    if (!t.Name.empty()) SetAttr(e, "name", t.Name);
    SetAttr(e, "mode", TinModeFileName(t.Mode));
    if (t.SrcId != 0) SetIntAttr(e, "src", t.SrcId);
    if (!t.PointLayers.empty()) SetAttr(e, "pointLayers", IdListToText(t.PointLayers));
    if (!t.BreakLayers.empty()) SetAttr(e, "breakLayers", IdListToText(t.BreakLayers));
    if (t.SelOnly) {
        SetAttr(e, "selOnly", "1");
        if (!t.SelPoints.empty()) SetAttr(e, "selPoints", IdListToText(t.SelPoints));
        if (!t.SelBreaks.empty()) SetAttr(e, "selBreaks", IdListToText(t.SelBreaks));
    }
    if (!t.Edges) SetAttr(e, "edges", "0");
    if (t.Color != tcHeight) SetAttr(e, "color", TinColorModeFileName(t.Color));
    if (!t.Hillshade) SetAttr(e, "hillshade", "0");
    if (t.Opacity != 50) SetIntAttr(e, "opacity", t.Opacity);
    if (!t.Palette.empty()) SetAttr(e, "palette", t.Palette);
    SetAttr(e, "tris", IdListToText(t.Tris));
    TIdArray off;
    for (int32_t i = 0; i < t.TriangleCount(); ++i)
        if (t.IsTriangleOff(i)) off.push_back(i);
    if (!off.empty()) SetAttr(e, "off", IdListToText(off));
}

void ReadTin(pugi::xml_node e, TTinEnt& t) {
    t.Name = GetAttr(e, "name");
    const std::string mode = GetAttr(e, "mode");
    t.Mode = mode == "boundary" ? tmBoundary : mode == "breaklines" ? tmBreaklines : tmPoints;
    t.SrcId = GetIntAttr(e, "src", 0);
    t.PointLayers = ParseIdList(e.attribute("pointLayers").value());
    t.BreakLayers = ParseIdList(e.attribute("breakLayers").value());
    t.SelOnly = GetAttr(e, "selOnly") == "1";
    t.SelPoints = ParseIdList(e.attribute("selPoints").value());
    t.SelBreaks = ParseIdList(e.attribute("selBreaks").value());
    t.Edges = GetAttr(e, "edges") != "0";
    const std::string color = GetAttr(e, "color");
    if (color == "height")
        t.Color = tcHeight;
    else if (color == "layer")
        t.Color = tcLayer;
    else if (color == "none")
        t.Color = tcNone;
    t.Hillshade = GetAttr(e, "hillshade") != "0";
    const std::string opacity = GetAttr(e, "opacity");
    t.Opacity = opacity.empty() ? 50 : std::clamp(StrToIntDef(opacity, 0), 0, 100);
    t.Palette = GetAttr(e, "palette");
    t.Tris = ParseIdList(e.attribute("tris").value());
    t.Tris.resize(t.Tris.size() / 3 * 3);
    t.Off.assign(static_cast<size_t>(t.TriangleCount()), false);
    for (int32_t i : ParseIdList(e.attribute("off").value()))
        if (i >= 0 && i < t.TriangleCount()) t.Off[static_cast<size_t>(i)] = true;
}

void WriteContour(pugi::xml_node e, const TContourEnt& c) {
    SetIntAttr(e, "tin", c.TinId);
    SetNum(e, "start", c.Start, 4);
    SetNum(e, "majorStep", c.MajorStep, 4);
    SetIntAttr(e, "minorCount", c.MinorCount);
    SetBoolAttr(e, "smooth", c.Smooth);
    SetIntAttr(e, "minorLayer", c.MinorLayer);
}

void WriteDecors(pugi::xml_node e, const TContourEnt& c) {
    for (const TContourDecor& d : c.Decors) {
        pugi::xml_node x = AddChild(e, "Decor");
        SetAttr(x, "kind", d.Kind == 0 ? "label" : "tick");
        SetNum(x, "z", d.Z, 4);
        SetNum(x, "y", d.X, 4);
        SetNum(x, "x", d.Y, 4);
    }
}

void ReadContour(pugi::xml_node e, TContourEnt& c) {
    c.TinId = GetIntAttr(e, "tin", 0);
    c.Start = GetFloatAttr(e, "start", 0);
    c.MajorStep = GetFloatAttr(e, "majorStep", 1.0);
    // A step the writer's four decimals show as 0 would read back as 1 after the next save.
    if (!(StrToFloatInvDef(FormatFloatInv(c.MajorStep, 4), 0) > 0)) c.MajorStep = 1.0;
    c.MinorCount = std::max(0, GetIntAttr(e, "minorCount", 4));
    c.Smooth = GetIntAttr(e, "smooth", 1) != 0;
    c.MinorLayer = GetIntAttr(e, "minorLayer", 0);
    c.Decors.clear();
    for (pugi::xml_node d = FirstChild(e, "Decor"); d; d = NextSibling(d, "Decor")) {
        TContourDecor decor;
        decor.Kind = GetAttr(d, "kind") == "tick" ? 1 : 0;
        decor.Z = GetFloatAttr(d, "z", 0);
        decor.X = GetFloatAttr(d, "y", 0);
        decor.Y = GetFloatAttr(d, "x", 0);
        c.Decors.push_back(decor);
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

// The first object of each id keeps it; a later one with the same id (and one without id) gets a
// fresh id above every id of the file. A reference resolves to the first object of that id that
// can serve it (a point for a vertex, a TIN for a contour set, a line for a break line) and is
// rewritten when that object had to be renumbered.
class TIdRepair {
public:
    void Scan(const TObjectList& objs) {
        for (const auto& o : objs)
            if (Usable(o->Id)) MaxId = std::max(MaxId, o->Id);
    }

    // Returns false when no id of the file had to change.
    bool Renumber(TObjectList& objs, int32_t& nextFree) {
        std::unordered_set<int32_t> seen;
        seen.reserve(objs.size());
        bool duplicates = false;
        for (auto& o : objs) {
            if (!Usable(o->Id))
                o->Id = Fresh(nextFree);
            else if (!seen.insert(o->Id).second)
                duplicates = true;
        }
        if (!duplicates) return false;
        seen.clear();
        for (auto& o : objs) {
            const int32_t old = o->Id;
            if (seen.insert(old).second) {
                Note(*o, old);
                continue;
            }
            o->Id = Fresh(nextFree);
            Note(*o, old);
        }
        RewriteReferences(objs);
        return true;
    }

    int32_t MaxId = 0;
    std::string FileName;

private:
    // The document hands out the id after the largest one, so the largest int32 is never kept.
    static bool Usable(int32_t id) { return id >= 1 && id < INT32_MAX; }
    int32_t Fresh(int32_t& nextFree) const {
        if (nextFree >= INT32_MAX)
            throw EMapFile("A térkép fájl nem olvasható: " + FileName + " (elfogytak az objektumazonosítók)");
        return nextFree++;
    }

    // The first holder of each id per kind of reference; objects without id in the file have
    // fresh ids already and are never referred to.
    void Note(const TMapObject& o, int32_t old) {
        if (o.GetKind() == okPoint)
            Points.emplace(old, o.Id);
        else if (o.GetKind() == okTin)
            Tins.emplace(old, o.Id);
        else if (o.GetKind() == okPolyline || o.GetKind() == okPolygon)
            Lines.emplace(old, o.Id);
    }
    static void Map(const std::unordered_map<int32_t, int32_t>& m, int32_t& id) {
        auto it = m.find(id);
        if (it != m.end()) id = it->second;
    }
    static void MapAll(const std::unordered_map<int32_t, int32_t>& m, TIdArray& ids) {
        for (int32_t& id : ids) Map(m, id);
    }

    void RewriteReferences(TObjectList& objs) const {
        for (auto& o : objs) {
            if (auto* p = dynamic_cast<TPolyEnt*>(o.get())) {
                for (TIdArray& ring : p->Rings) MapAll(Points, ring);
            } else if (auto* a = dynamic_cast<TArcEnt*>(o.get())) {
                MapAll(Points, a->Pts);
            } else if (auto* t = dynamic_cast<TTinEnt*>(o.get())) {
                MapAll(Points, t->Tris);
                MapAll(Points, t->SelPoints);
                MapAll(Lines, t->SelBreaks);
                if (t->SrcId != 0) Map(Lines, t->SrcId);
            } else if (auto* c = dynamic_cast<TContourEnt*>(o.get())) {
                Map(Tins, c->TinId);
            }
        }
    }

    std::unordered_map<int32_t, int32_t> Points, Tins, Lines; // id in the file -> id of its first holder
};

void ReadObjectList(pugi::xml_node parent, const std::string& baseFolder, TObjectList& objs) {
    for (pugi::xml_node e = FirstChild(parent); e; e = NextSibling(e))
        if (auto o = ReadObjectXml(e, baseFolder)) objs.push_back(std::move(o));
}

// Everything that is the document's content (not its place in the application) changes hands.
void SwapContent(TMapDoc& a, TMapDoc& b) {
    a.ResetParentIndex();
    b.ResetParentIndex();
    std::swap(a.IdIndex, b.IdIndex);
    std::swap(a.UndoStack, b.UndoStack);
    std::swap(a.RedoStack, b.RedoStack);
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
    char buf[16];
    for (size_t i = 0; i < ids.size(); ++i) {
        if (i) s += ' ';
        auto [p, ec] = std::to_chars(buf, buf + sizeof buf, ids[i]);
        (void)ec;
        s.append(buf, p);
    }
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

void WriteObjectXml(pugi::xml_node parent, const TMapObject& obj, const std::string& baseFolder) {
    pugi::xml_node e = AddChild(parent, ElementName(obj));
    WriteCommon(e, obj);
    switch (obj.GetKind()) {
    case okPoint:
        WritePoint(e, static_cast<const TMapPoint&>(obj));
        break;
    case okText:
        WriteText(e, static_cast<const TTextEnt&>(obj));
        break;
    case okSymbol:
        WriteSymbol(e, static_cast<const TSymbolEnt&>(obj));
        break;
    case okArc:
    case okCircle:
        WriteArc(e, static_cast<const TArcEnt&>(obj));
        break;
    case okRaster:
        WriteRaster(e, static_cast<const TRasterEnt&>(obj), baseFolder);
        break;
    case okTin:
        WriteTin(e, static_cast<const TTinEnt&>(obj));
        break;
    case okContour:
        WriteContour(e, static_cast<const TContourEnt&>(obj));
        break;
    default:
        if (auto* l = dynamic_cast<const TPolyEnt*>(&obj)) WritePoly(e, *l);
        break;
    }
    WriteLines(e, "F", obj.Attrs);
    if (obj.GetKind() == okRaster) WriteClipRings(e, static_cast<const TRasterEnt&>(obj));
    if (obj.GetKind() == okContour) WriteDecors(e, static_cast<const TContourEnt&>(obj));
}

void WriteObjectXml(pugi::xml_node parent, const TObjectList& objects, const std::string& baseFolder) {
    for (const auto& o : objects) WriteObjectXml(parent, *o, baseFolder);
}

std::unique_ptr<TMapObject> ReadObjectXml(pugi::xml_node element, const std::string& baseFolder) {
    if (element.type() != pugi::node_element) return nullptr;
    const int32_t kind = KindOfElement(NodeLocalName(element));
    if (kind < 0) return nullptr;
    std::unique_ptr<TMapObject> obj = CreateByKind(kind);
    TMapObject& o = *obj;
    switch (kind) {
    case okPoint:
        ReadPoint(element, static_cast<TMapPoint&>(o));
        break;
    case okText:
        ReadText(element, static_cast<TTextEnt&>(o));
        break;
    case okSymbol:
        ReadSymbol(element, static_cast<TSymbolEnt&>(o));
        break;
    case okPolyline:
    case okPolygon:
        ReadPoly(element, static_cast<TPolyEnt&>(o));
        break;
    case okArc:
    case okCircle:
        ReadArc(element, static_cast<TArcEnt&>(o));
        break;
    case okRaster:
        ReadRaster(element, static_cast<TRasterEnt&>(o), baseFolder);
        break;
    case okTin:
        ReadTin(element, static_cast<TTinEnt&>(o));
        break;
    case okContour:
        ReadContour(element, static_cast<TContourEnt&>(o));
        break;
    default:
        break;
    }
    ReadCommon(element, o);
    ReadLines(element, "F", o.Attrs);
    return obj;
}

// ---- the file

std::string MapToXmlText(const TMapDoc& doc, const std::string& fileName) {
    pugi::xml_document xml;
    pugi::xml_node root = AddChild(xml, "VELM");
    SetAttr(root, "version", "1");
    SetAttr(root, "name", doc.Name);
    SaveTemplateXml(*doc.Template, root);
    WriteLines(AddChild(root, "Meta"), "M", doc.Meta);
    pugi::xml_node objects = AddChild(root, "Objects");
    SetIntAttr(objects, "nextId", doc.NextId);
    const std::string baseFolder = FolderOfFile(fileName);
    WriteObjectXml(objects, doc.Objects, baseFolder);
    WritePrintAreas(doc.PrintAreas, root);
    SaveCadastreToMap(*doc.Cadastre, root);
    SaveUcsSection(*doc.Ucs, root);
    if (doc.Baseline) {
        pugi::xml_node b = AddChild(root, "Baseline");
        SetAttr(b, "date", doc.BaselineDate);
        SetIntAttr(b, "nextId", doc.Baseline->NextId);
        WriteObjectXml(b, doc.Baseline->Objects, baseFolder);
    }
    return XmlToString(xml);
}

void TMapDoc::SaveMapXml(const std::string& fileName) {
    std::string error;
    if (!WriteFileAtomic(fileName, MapToXmlText(*this, fileName), error))
        throw EMapFile("A térkép nem menthető: " + error);
    FileName = fileName;
    SetModified(false);
}

void TMapDoc::LoadMapXml(const std::string& fileName) try {
    const std::string baseFolder = FolderOfFile(fileName);
    std::string content;
    if (!ReadFileBytes(fileName, content)) throw EMapFile("A térkép fájl nem olvasható: " + fileName);
    pugi::xml_document xml;
    std::string error;
    if (!ParseXml(xml, content, error))
        throw EMapFile("A térkép fájl nem olvasható: " + fileName + " (" + error + ")");
    content.clear();
    content.shrink_to_fit();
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
    TObjectList objects, baseline;
    ReadObjectList(objectsNode, baseFolder, objects);
    ReadObjectList(baselineNode, baseFolder, baseline);

    TIdRepair objectIds, baselineIds;
    objectIds.FileName = baselineIds.FileName = fileName;
    objectIds.Scan(objects);
    baselineIds.Scan(baseline);
    const int32_t fileNextId = GetIntAttr(objectsNode, "nextId", 1);
    const int32_t baselineNextId = GetIntAttr(baselineNode, "nextId", 1);
    // Fresh ids lie above every id of the file, so they meet nothing in the baseline either.
    int32_t nextFree = std::max(objectIds.MaxId, baselineIds.MaxId) + 1;
    objectIds.Renumber(objects, nextFree);
    const bool baselineRenumbered = baselineIds.Renumber(baseline, nextFree);

    fresh.IdIndex.reserve(objects.size());
    for (auto& o : objects) {
        fresh.MovePointCodeAttrs(o.get());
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
            fresh.MovePointCodeAttrs(o.get());
            fresh.Baseline->Objects.push_back(std::move(o));
        }
        fresh.Baseline->NextId = baselineRenumbered ? std::max(baselineNextId, nextFree) : baselineNextId;
    }

    fresh.PickDefaultLayers();
    fresh.MakeTinNamesUnique();
    fresh.RefreshSmartTexts();
    fresh.FileName = fileName;

    SwapContent(*this, fresh);
    for (TPointLookup* l : PointLookups) l->Rebuild();
    SetModified(false);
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
