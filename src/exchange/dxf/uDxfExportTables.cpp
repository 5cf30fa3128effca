// The writer's symbol tables (LTYPE, LAYER, STYLE and the fixed ones) and the per-entity
// decision what to write explicitly and what to leave to the layer.
#include "exchange/dxf/uDxfExport.h"

#include "exchange/dxf/uDxfFile.h"
#include "model/uMapDoc.h"
#include "model/uText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace {

// Builds the layer-name part that follows a part's prefix: upper-case A-Z and digits only. Each
// run of other characters becomes one underscore, while leading and trailing runs vanish, so "Road
// - 12 (old)" gives "ROAD_12_OLD".
std::string PrefixLayerPart(const std::string& name) {
    std::string folded = UpperAscii(FoldToAscii(UpperAscii(name)));
    // FoldToAscii keeps lower-case letters of accented upper-case input apart: upper-case again.
    std::string out;
    bool pendingSep = false;
    for (char c : folded) {
        bool keep = (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (keep) {
            // The separator is written when the next kept character arrives, which is why none can
            // end up at the start or the end.
            if (pendingSep && !out.empty()) out += '_';
            pendingSep = false;
            out += c;
        } else
            pendingSep = true;
    }
    // A name with no usable character still has to yield something after the prefix.
    return out.empty() ? std::string("_") : out;
}

// True if the line type can be written as plain "Continuous": no decorations, no symbols, and
// either nothing but dashes or a pattern without positive length.
bool IsContinuousLineType(const TLineType* lt) {
    if (!lt->Decos.empty()) return false;
    bool hasOther = false;
    for (const auto& e : lt->Elems) {
        if (e.kind == ltSym) return false;
        if (e.kind == ltGap || e.kind == ltDot || e.kind == ltText) hasOther = true;
    }
    // Written as a negated comparison so that a NaN length counts as continuous too.
    return !hasOther || !(lt->PatternLength() > 0);
}

bool HasTextElem(const TLineType* lt) {
    for (const auto& e : lt->Elems)
        if (e.kind == ltText) return true;
    return false;
}

} // namespace

// Maps a colour with red in its low byte to the nearest index of the 256-colour palette by squared
// RGB distance. The result lies in 1..255, so it is free to carry the sign that marks a layer as
// off.
int32_t RgbToAci(int32_t colour) {
    // Called for every entity and layer, mostly with a few colours: remember the last answer.
    static const std::array<TColor, 256> table = [] {
        // Slot 0 stays unused: index 0 means ByBlock in DXF and must not come out of the search.
        std::array<TColor, 256> t{};
        for (int i = 1; i <= 255; ++i) t[static_cast<size_t>(i)] = AciToRgb(i);
        return t;
    }();
    // One cache per thread, so callers on different threads don't overwrite each other's last
    // answer.
    thread_local int32_t lastColour = -1, lastIndex = 7;
    if (colour == lastColour) return lastIndex;
    int r = colour & 0xFF, g = (colour >> 8) & 0xFF, b = (colour >> 16) & 0xFF;
    int best = 7;
    // Near-black keeps index 7, which viewers draw in black or white to contrast with the
    // background. 0x191919 has a largest channel of 25 and stays 7; 0x1A1A1A reaches 26 and is
    // searched.
    if (std::max({r, g, b}) >= 26) {
        best = 1;
        long bestSum = -1;
        for (int i = 1; i <= 255; ++i) {
            // Index 7 has no fixed look, so it is no candidate for a colour match.
            if (i == 7) continue;
            TColor c = table[static_cast<size_t>(i)];
            int dr = r - int(c & 0xFF), dg = g - int((c >> 8) & 0xFF), db = b - int((c >> 16) & 0xFF);
            long sum = long(dr) * dr + long(dg) * dg + long(db) * db;
            // Strictly smaller, so the lowest index wins when several palette entries are equally
            // near.
            if (bestSum < 0 || sum < bestSum) {
                best = i;
                bestSum = sum;
                if (sum == 0) break;
            }
        }
    }
    lastColour = colour;
    lastIndex = best;
    return best;
}

// Rounds a width in millimetres to the nearest lineweight DXF allows, in hundredths of a
// millimetre. 0.1 mm becomes 10 and goes to 9 (distance 1) rather than 13 (distance 3); anything
// above 2.11 mm ends at 211.
int32_t MmToLineweight(double width) {
    static constexpr int32_t Weights[] = {0,  5,  9,  13, 15, 18,  20,  25,  30,  35,  40,  50,
                                          53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};
    double v = width * 100;
    int32_t best = Weights[0];
    double bestD = std::abs(v - best);
    for (int32_t w : Weights) {
        double d = std::abs(v - w);
        // The margin keeps rounding noise from deciding a tie: 0.275 mm lies midway between 25 and
        // 30 and stays at the lower 25.
        if (d < bestD - 1e-9) {
            best = w;
            bestD = d;
        }
    }
    return best;
}

// Derives the font file name for the STYLE table. Known families get their Windows file names, so
// bold "Times New Roman" gives "timesbd.ttf"; for other names the spaces are dropped and bold and
// italic have no effect, "Open Sans" giving "opensans.ttf".
std::string FontFileName(const std::string& font, bool italic, bool bold) {
    std::string f = LowerAscii(Trim(font));
    std::string ending = bold && italic ? "bi.ttf" : bold ? "bd.ttf" : italic ? "i.ttf" : ".ttf";
    if (f == "arial") return "arial" + ending;
    if (f == "times new roman") return "times" + ending;
    if (f == "courier new") return "cour" + ending;
    if (f == "calibri")
        return bold && italic ? "calibriz.ttf"
               : bold         ? "calibrib.ttf"
               : italic       ? "calibrii.ttf"
                              : "calibri.ttf";
    if (f == "arial narrow") return "arialn.ttf";
    std::string out;
    for (char c : f)
        if (c != ' ') out += c;
    return out + ".ttf";
}

// ---- registration

void TDxfExporter::RegisterPart(int32_t index) {
    SelectPart(index);
    const TTemplate* t = Tpl();
    if (t == nullptr) return;
    for (const auto& lt : t->LineTypes) {
        if (IsContinuousLineType(lt.get())) {
            // No record of its own: the name refers to the fixed entry that WriteTables adds.
            Cur->LineTypeNames[lt->id] = "Continuous";
            continue;
        }
        // The record keeps a bare pointer to the template's line type, so the template must live
        // until WriteTables has run.
        TDxfLtRec rec{UniqueName("LTYPE", lt->id), NextHandle(), lt.get(), false};
        Cur->LineTypeNames[lt->id] = rec.Name;
        LineTypeRecs.push_back(rec);
        ++Result.LineTypeCount;
        // A line type with parallels and text gets a second record whose text elements
        // WriteLtypeElements drops. Its name is filed under the id plus "\x01", so a lookup by the
        // plain id still finds the version with text.
        if (!lt->Parallels.empty() && HasTextElem(lt.get())) {
            TDxfLtRec par{UniqueName("LTYPE", lt->id + "_parh"), NextHandle(), lt.get(), true};
            Cur->LineTypeNames[lt->id + "\x01"] = par.Name;
            LineTypeRecs.push_back(par);
            ++Result.LineTypeCount;
        }
    }
    // Added ahead of the template's own styles so that it takes slot 0, the record that text
    // inside line types points to.
    if (index == 0) AddTextStyle("Standard", "Arial", false, false);
    for (const auto& ts : t->TextStyles) {
        Cur->TextStyleIndex[ts->id] = AddTextStyle(ts->id, ts->font, ts->italic, ts->bold);
        ++Result.TextStyleCount;
    }
    for (const auto& l : t->Layers) {
        // The base layer is registered even if the layer is split by a field: objects with an
        // empty or unknown value fall back to it.
        RegisterLayer(l.get(), nullptr);
        if (!l->dxfField.empty()) RegisterSubLayers(l.get());
    }
}

// Returns an index rather than a reference, since StyleRecs may reallocate as it grows.
int32_t TDxfExporter::AddTextStyle(const std::string& name, const std::string& font, bool italic, bool bold) {
    StyleRecs.push_back(TDxfStyleRec{UniqueName("STYLE", name), NextHandle(), font, italic, bold});
    return static_cast<int32_t>(StyleRecs.size()) - 1;
}

// Registers a layer, or with a value one sub-layer of it: "Roads" with value "12" becomes "Roads,
// 12". In a part with a prefix, names that fold to the same key share one record.
void TDxfExporter::RegisterLayer(const TLayerDef* layer, const std::string* value) {
    std::string base = value != nullptr ? layer->name + ", " + *value : layer->name;
    const TDxfMapPart& part = Parts[static_cast<size_t>(CurPart)];
    bool off = !layer->visible || part.LayersOff;
    std::string key = base;
    // Records the DXF name under the layer number, or under "number|value" for a sub-layer. It has
    // to run on each path out, as LayerNameOf and the duplicate checks of RegisterSubLayers rely
    // on it.
    auto mapTo = [&](const std::string& name) {
        if (value != nullptr)
            Cur->SubLayerNames[std::to_string(layer->no) + "|" + *value] = name;
        else
            Cur->LayerNames[layer->no] = name;
    };
    if (!part.Prefix.empty()) {
        key = part.Prefix + PrefixLayerPart(base);
        auto it = PrefixedLayerIndex.find(key);
        if (it != PrefixedLayerIndex.end()) {
            TDxfLayerRec& old = LayerRecs[static_cast<size_t>(it->second)];
            // A shared layer is off only if all the layers merged into it are off; otherwise
            // visible content would disappear. Colour, line type and width remain those of the
            // first, and EntityStyle writes the differences on the entities.
            old.Off = old.Off && off;
            mapTo(old.Name);
            return;
        }
    }
    TResolvedStyle rs;
    CurDoc->ResolvedStyleForValue(rs, layer, layer->dxfField, value != nullptr ? *value : std::string());
    TDxfLayerRec rec;
    rec.Name = UniqueName("LAYER", key);
    rec.Handle = NextHandle();
    rec.LayerDef = layer;
    rec.Colour = static_cast<int32_t>(rs.Color);
    rec.TplLineType = rs.LineType;
    rec.Width = rs.LineWidth;
    rec.DxfLineType = DxfLineTypeName(rec.TplLineType);
    rec.Part = CurPart;
    rec.Off = off;
    // Taken before the push, so it is the position the record is about to get.
    int32_t idx = static_cast<int32_t>(LayerRecs.size());
    if (!part.Prefix.empty()) PrefixedLayerIndex[key] = idx;
    // Lets EntityStyle get from a DXF layer name back to the style the layer was written with.
    DxfLayerIndex[rec.Name] = idx;
    // Must precede the move below, which empties rec.Name.
    mapTo(rec.Name);
    LayerRecs.push_back(std::move(rec));
    ++Result.LayerCount;
}

// Creates one sub-layer per value of the splitting field: first the codes of the field's code list
// in list order, used or not, then values found on objects that the list lacks. A missing table,
// field or list just skips the first step.
void TDxfExporter::RegisterSubLayers(const TLayerDef* layer) {
    const TTemplate* t = Tpl();
    std::string prefix = std::to_string(layer->no) + "|";
    if (const TTableDef* table = t->TableByName(layer->table))
        if (const TFieldDef* field = table->FieldByName(layer->dxfField))
            if (const TCodeList* list = t->CodeListByName(field->codeList))
                for (const auto& item : list->Items) {
                    // Trimmed exactly as in LayerNameOf; a different treatment would make the
                    // lookup miss.
                    std::string v = Trim(item.code);
                    if (!v.empty() && Cur->SubLayerNames.count(prefix + v) == 0) RegisterLayer(layer, &v);
                }
    for (const auto& o : CurDoc->Objects) {
        if (o->Layer != layer->no) continue;
        // Empty values get no sub-layer, so their objects stay on the base layer.
        std::string v = Trim(CurDoc->GetFieldValue(o.get(), layer->dxfField));
        if (!v.empty() && Cur->SubLayerNames.count(prefix + v) == 0) RegisterLayer(layer, &v);
    }
}

// ---- names and styles

std::string TDxfExporter::StyleNameFor(const TTextStyle* style) {
    if (style == nullptr) return "Standard";
    auto same = [&](const TDxfStyleRec& r) {
        return SameTextAscii(r.Font, style->font) && r.Italic == style->italic && r.Bold == style->bold;
    };
    auto it = Cur->TextStyleIndex.find(style->id);
    // The id alone isn't enough: a style with a registered id may differ from the record in font,
    // italic or bold.
    if (it != Cur->TextStyleIndex.end() && same(StyleRecs[static_cast<size_t>(it->second)]))
        return StyleRecs[static_cast<size_t>(it->second)].Name;
    // Searches the records of all parts, so a plain Arial style can end up as "Standard". Styles
    // added below are found here on the next call.
    for (const auto& r : StyleRecs)
        if (same(r)) return r.Name;
    std::string name = style->font + (style->bold ? " félkövér" : "") + (style->italic ? " dőlt" : "");
    ++Result.TextStyleCount;
    return StyleRecs[static_cast<size_t>(AddTextStyle(name, style->font, style->italic, style->bold))].Name;
}

// An unknown number goes to layer "0", which WriteTables writes in any case.
std::string TDxfExporter::LayerNameByNo(int32_t layerNo) const {
    auto it = Cur->LayerNames.find(layerNo);
    return it != Cur->LayerNames.end() ? it->second : std::string("0");
}

// Gives the sub-layer name matching the object's field value, or the base layer if the value is
// empty or was not registered.
std::string TDxfExporter::LayerNameOf(const TMapObject* obj) const {
    const TLayerDef* l = CurDoc->LayerOf(obj);
    if (l != nullptr && !l->dxfField.empty() && !Cur->SubLayerNames.empty()) {
        std::string v = Trim(CurDoc->GetFieldValue(obj, l->dxfField));
        if (!v.empty()) {
            auto it = Cur->SubLayerNames.find(std::to_string(obj->Layer) + "|" + v);
            if (it != Cur->SubLayerNames.end()) return it->second;
        }
    }
    return LayerNameByNo(obj->Layer);
}

std::string TDxfExporter::DxfLineTypeName(const std::string& tplName) const {
    if (tplName.empty()) return "Continuous";
    auto it = Cur->LineTypeNames.find(tplName);
    return it != Cur->LineTypeNames.end() ? it->second : std::string("Continuous");
}

// Works out which properties an entity must carry itself. Colour 256, an empty line type and
// lineweight -1 stand for "by layer", and WriteEntityHead leaves those groups out.
TEntStyle TDxfExporter::EntityStyle(const TMapObject* obj, bool withLineType) const {
    TResolvedStyle s;
    CurDoc->ResolvedStyleOf(s, obj);
    const TLayerDef* l = CurDoc->LayerOf(obj);
    int32_t refColour = 0;
    std::string refLt;
    double refWidth = 0;
    if (l != nullptr) {
        // Compares with the layer as written, not as defined: a sub-layer or a merged layer can
        // have a different style from the definition.
        auto it = DxfLayerIndex.find(LayerNameOf(obj));
        if (it != DxfLayerIndex.end()) {
            const TDxfLayerRec& r = LayerRecs[static_cast<size_t>(it->second)];
            refColour = r.Colour;
            refLt = r.TplLineType;
            refWidth = r.Width;
        } else {
            refColour = l->color;
            refLt = l->lineType;
            refWidth = l->lineWidth;
        }
    }
    TEntStyle e;
    int32_t sc = static_cast<int32_t>(s.Color);
    // Without a layer definition there is nothing to inherit from, so colour and lineweight are
    // written explicitly, and the line type if asked for.
    if (l == nullptr || sc != refColour) {
        e.Colour = RgbToAci(sc);
        // Different RGB values can share a palette index; the layer then already gives the same
        // result.
        if (l != nullptr && RgbToAci(refColour) == e.Colour) e.Colour = 256;
    }
    // The part's layers are written in the forced colour, and an explicit entity colour would
    // override it.
    if (Parts[static_cast<size_t>(CurPart)].ForcedColour > 0) e.Colour = 256;
    if (withLineType && (l == nullptr || s.LineType != refLt)) {
        e.LineType = DxfLineTypeName(s.LineType);
        // Different template names can lead to one DXF name, for instance two that both became
        // "Continuous".
        if (l != nullptr && DxfLineTypeName(refLt) == e.LineType) e.LineType.clear();
    }
    if (l == nullptr || std::abs(s.LineWidth - refWidth) > 1e-9) {
        e.Lineweight = MmToLineweight(s.LineWidth);
        // Compared again after rounding: 0.25 and 0.26 mm both give 25, so nothing needs writing.
        if (l != nullptr && MmToLineweight(refWidth) == e.Lineweight) e.Lineweight = -1;
    }
    return e;
}

// Writes the groups common to all entities and returns the new handle, so that the caller can
// refer to the entity. The caller continues with the entity's own subclass groups.
std::string TDxfExporter::WriteEntityHead(std::string_view type, std::string_view owner,
                                          const std::string& layer, const TEntStyle& style) {
    std::string h = NextHandle();
    WriteGroup(0, type);
    WriteGroup(5, h);
    WriteGroup(330, owner);
    WriteGroup(100, "AcDbEntity");
    WriteText(8, layer);
    if (!style.LineType.empty()) WriteText(6, style.LineType);
    if (style.Colour != 256) WriteInt(62, style.Colour);
    if (style.Lineweight != -1) WriteInt(370, style.Lineweight);
    return h;
}

// ---- the TABLES section

void TDxfExporter::WriteTableHead(const std::string& name, const std::string& handle, int32_t count) {
    WriteGroup(0, "TABLE");
    WriteGroup(2, name);
    WriteGroup(5, handle);
    WriteGroup(330, "0");
    WriteGroup(100, "AcDbSymbolTable");
    WriteInt(70, count);
}

void TDxfExporter::WriteRecordHead(const std::string& type, const std::string& handle,
                                   const std::string& table, const std::string& subclass) {
    WriteGroup(0, type);
    WriteGroup(5, handle);
    WriteGroup(330, table);
    WriteGroup(100, "AcDbSymbolTableRecord");
    WriteGroup(100, subclass);
}

// Writes the pattern of one line type, scaled from millimetres to map units. Symbols have no
// counterpart here and are left out.
void TDxfExporter::WriteLtypeElements(const TDxfLtRec& rec) {
    const double k = MmToMap;
    TLtElemArray el;
    for (const auto& e : rec.LineType->Elems)
        if (e.kind != ltSym && !(rec.Parallel && e.kind == ltText)) el.push_back(e);
    bool allDash = true;
    for (const auto& e : el)
        if (e.kind != ltDash) allDash = false;
    // Dashes alone make a solid line, so the pattern is written with no elements and length 0. An
    // empty list ends up here too.
    if (allDash)
        el.clear();
    else if (el.size() == 2 && el[0].kind == ltDash && el[1].kind == ltText) {
        // A single dash with text is split in two equal halves, the text hanging on the second: a
        // dash of 10 becomes 5 and 5, which leaves the pattern length unchanged.
        TLtElem half = el[0];
        half.l = el[0].l / 2;
        el = {half, half, el[1]};
    }
    int32_t count = 0;
    // Counts the 49 groups written below. Text after a dash, gap or dot belongs to that element,
    // while leading text or text after text has its own: dash, text, text counts as 2. The two
    // loops must follow the same rule.
    for (size_t i = 0; i < el.size(); ++i)
        if (!(el[i].kind == ltText && i > 0 && el[i - 1].kind != ltText)) ++count;
    WriteInt(73, count);
    WriteFloat(40, count > 0 ? rec.LineType->PatternLength() * k : 0.0);
    auto textGroups = [&](const TLtElem& t) {
        // 74 = 2 marks an embedded text string; 340 then names the text style by handle.
        WriteInt(74, 2);
        WriteInt(75, 0);
        WriteGroup(340, StyleRecs.empty() ? std::string("0") : StyleRecs[0].Handle);
        WriteFloat(46, t.h * k);
        WriteFloat(50, 0);
        WriteFloat(44, t.dx * k);
        WriteFloat(45, t.dy * k);
        WriteText(9, t.t);
    };
    for (size_t i = 0; i < el.size(); ++i) {
        const TLtElem& e = el[i];
        // The sign tells the kinds apart: positive for a dash, negative for a gap, zero for a dot
        // or for text standing alone.
        WriteFloat(49, e.kind == ltDash ? e.l * k : e.kind == ltGap ? -e.l * k : 0.0);
        if (e.kind != ltText && i + 1 < el.size() && el[i + 1].kind == ltText) {
            textGroups(el[i + 1]);
            // Skips the text just written with its predecessor.
            ++i;
        } else if (e.kind == ltText)
            textGroups(e);
        else
            WriteInt(74, 0);
    }
}

// Writes the whole TABLES section from the collected records. Registration must be finished, since
// table counts come from the record lists. The literal handles must differ from those NextHandle
// gives out, as handles are unique within a drawing.
void TDxfExporter::WriteTables() {
    WriteGroup(0, "SECTION");
    WriteGroup(2, "TABLES");

    WriteTableHead("VPORT", "20", 1);
    WriteRecordHead("VPORT", NextHandle(), "20", "AcDbViewportTableRecord");
    TPt centre{0, 0};
    double height = 100;
    if (HasExtents) {
        centre = Pt((MinX + MaxX) / 2, (MinY + MaxY) / 2);
        // The view shows the whole drawing with a 10 % margin at the 1.5 width-to-height ratio of
        // group 41. For 300 x 100 units the height is max(110, 330 / 1.5) = 220. The lower bound
        // of 1 keeps a single point from giving a zero height.
        height = std::max(1.1 * std::max(1.0, MaxY - MinY), 1.1 * std::max(1.0, MaxX - MinX) / 1.5);
    }
    WriteGroup(2, "*Active");
    WriteInt(70, 0);
    WriteFloat(10, 0);
    WriteFloat(20, 0);
    WriteFloat(11, 1);
    WriteFloat(21, 1);
    WriteFloat(12, centre.X);
    WriteFloat(22, centre.Y);
    const std::pair<int, double> vp[] = {{13, 0}, {23, 0}, {14, 1}, {24, 1}, {15, 1}, {25, 1},
                                         {16, 0}, {26, 0}, {36, 1}, {17, 0}, {27, 0}, {37, 0}};
    for (auto& [c, v] : vp) WriteFloat(c, v);
    WriteFloat(40, height);
    WriteFloat(41, 1.5);
    WriteFloat(42, 50);
    WriteFloat(43, 0);
    WriteFloat(44, 0);
    WriteFloat(50, 0);
    WriteFloat(51, 0);
    const std::pair<int, int> vpi[] = {{71, 0}, {72, 1000}, {73, 1}, {74, 3},  {75, 0},
                                       {76, 0}, {77, 0},    {78, 0}, {281, 0}, {65, 1}};
    for (auto& [c, v] : vpi) WriteInt(c, v);
    WriteFloat(146, 0);
    WriteGroup(0, "ENDTAB");

    // Three more than the collected records, for ByBlock, ByLayer and Continuous.
    WriteTableHead("LTYPE", "21", static_cast<int32_t>(LineTypeRecs.size()) + 3);
    const std::pair<const char*, const char*> fixedLt[] = {
        {"ByBlock", "34"}, {"ByLayer", "35"}, {"Continuous", "36"}};
    for (auto& [name, h] : fixedLt) {
        WriteRecordHead("LTYPE", h, "21", "AcDbLinetypeTableRecord");
        WriteGroup(2, name);
        WriteInt(70, 0);
        WriteGroup(3, std::string_view(name) == "Continuous" ? "Solid line" : "");
        WriteInt(72, 65);
        WriteInt(73, 0);
        WriteFloat(40, 0);
    }
    for (const auto& r : LineTypeRecs) {
        WriteRecordHead("LTYPE", r.Handle, "21", "AcDbLinetypeTableRecord");
        WriteText(2, r.Name);
        WriteInt(70, 0);
        WriteText(3, r.LineType->description);
        WriteInt(72, 65);
        WriteLtypeElements(r);
    }
    WriteGroup(0, "ENDTAB");

    WriteTableHead("LAYER", "22", static_cast<int32_t>(LayerRecs.size()) + 1);
    WriteRecordHead("LAYER", NextHandle(), "22", "AcDbLayerTableRecord");
    WriteGroup(2, "0");
    WriteInt(70, 0);
    WriteInt(62, 7);
    WriteGroup(6, "Continuous");
    // -3 stands for the default lineweight.
    WriteInt(370, -3);
    WriteGroup(390, "2D");
    for (const auto& r : LayerRecs) {
        WriteRecordHead("LAYER", r.Handle, "22", "AcDbLayerTableRecord");
        WriteText(2, r.Name);
        WriteInt(70, r.LayerDef->locked ? 4 : 0);
        int32_t c = RgbToAci(r.Colour);
        int32_t forced = Parts[static_cast<size_t>(r.Part)].ForcedColour;
        if (forced > 0) c = forced;
        // DXF marks a layer as off by a negative colour number.
        WriteInt(62, r.Off ? -c : c);
        WriteText(6, r.DxfLineType);
        // A layer without a positive width gets the default lineweight instead of 0, the thinnest
        // line.
        WriteInt(370, r.Width > 0 ? MmToLineweight(r.Width) : -3);
        WriteGroup(390, "2D");
    }
    WriteGroup(0, "ENDTAB");

    WriteTableHead("STYLE", "23", static_cast<int32_t>(StyleRecs.size()));
    for (const auto& r : StyleRecs) {
        WriteRecordHead("STYLE", r.Handle, "23", "AcDbTextStyleTableRecord");
        WriteText(2, r.Name);
        WriteInt(70, 0);
        WriteFloat(40, 0);
        WriteFloat(41, 1);
        WriteFloat(50, 0);
        WriteInt(71, 0);
        WriteFloat(42, 2.5);
        WriteText(3, FontFileName(r.Font, r.Italic, r.Bold));
        WriteGroup(4, "");
        // Extended data holding the real font name and its style flags, since the file name above
        // may not express them. The application name has to appear in the APPID table.
        WriteGroup(1001, "ACAD");
        WriteText(1000, r.Font);
        // The flags are bit 24 for italic and bit 25 for bold, so both together give 50331648.
        WriteInt(1071, (r.Italic ? 16777216 : 0) + (r.Bold ? 33554432 : 0));
    }
    WriteGroup(0, "ENDTAB");

    WriteTableHead("VIEW", "24", 0);
    WriteGroup(0, "ENDTAB");
    WriteTableHead("UCS", "25", 0);
    WriteGroup(0, "ENDTAB");

    WriteTableHead("APPID", "26", 1);
    WriteRecordHead("APPID", "33", "26", "AcDbRegAppTableRecord");
    WriteGroup(2, "ACAD");
    WriteInt(70, 0);
    WriteGroup(0, "ENDTAB");

    WriteTableHead("DIMSTYLE", "27", 1);
    WriteGroup(100, "AcDbDimStyleTable");
    WriteGroup(0, "DIMSTYLE");
    // DIMSTYLE records carry their handle in group 105 instead of 5, so WriteRecordHead can't be
    // used here.
    WriteGroup(105, "32");
    WriteGroup(330, "27");
    WriteGroup(100, "AcDbSymbolTableRecord");
    WriteGroup(100, "AcDbDimStyleTableRecord");
    WriteGroup(2, "Standard");
    WriteInt(70, 0);
    WriteGroup(0, "ENDTAB");

    // Two more than the collected blocks, for model space and paper space.
    WriteTableHead("BLOCK_RECORD", "28", static_cast<int32_t>(BlockRecs.size()) + 2);
    WriteRecordHead("BLOCK_RECORD", "30", "28", "AcDbBlockTableRecord");
    WriteGroup(2, "*Model_Space");
    WriteGroup(340, "2E");
    WriteRecordHead("BLOCK_RECORD", "31", "28", "AcDbBlockTableRecord");
    WriteGroup(2, "*Paper_Space");
    WriteGroup(340, "2F");
    for (const auto& b : BlockRecs) {
        WriteRecordHead("BLOCK_RECORD", b.RecordHandle, "28", "AcDbBlockTableRecord");
        WriteText(2, b.Name);
    }
    WriteGroup(0, "ENDTAB");
    WriteGroup(0, "ENDSEC");
}
