/*
 * Turns a loaded ITR drawing into a map document in one pass: Run clears the document, resets its
 * template to defaults, lets the Build steps fill both and ends with a report of what was skipped
 * or redrawn. Line types come before layers and layers before objects, since each step looks up
 * names and numbers that the earlier ones stored in the maps of the builder. Points come before
 * lines and arcs, so that these can attach to points already in place. Colours and line types that
 * differ from the layer's are first written as object attributes and only at the end gathered into
 * style rules.
 */
#include "exchange/itr/uItrImport.h"

#include "exchange/dxf/uDxfFile.h"
#include "exchange/itr/uItrFile.h"
#include "exchange/itr/uItrFonts.h"
#include "model/uMapDoc.h"
#include "model/uModel.h"
#include "model/uTemplate.h"
#include "model/uText.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fmt/format.h>
#include <functional>
#include <numbers>
#include <set>
#include <unordered_map>
#include <unordered_set>

namespace {

// ApplyOwnProps writes attributes under these two names, and BuildOwnPropsTable declares the
// fields and picks the kind of rule by them, so both must use the same constants.
const char* const ColorField = "SZIN";
const char* const LineTypeField = "VONALTIPUS";

double Round2(double v) {
    return RoundHalfEven(v * 100) / 100.0;
}

// Folds an angle in degrees into 0 to just under 360: -90 gives -90 + 360 = 270. A result above
// 359.999999999 is rounding noise of a full turn and becomes 0.
double NormAngle(double a) {
    const double r = a - std::floor(a / 360) * 360;
    return r > 359.999999999 ? 0 : r;
}

// wish, or wish with " (2)", " (3)" … appended, whichever taken(…) does not know.
std::string UniqueName(const std::string& wish, const std::function<bool(const std::string&)>& taken) {
    if (!taken(wish)) return wish;
    // Counting starts at 2, so the name without a suffix counts as the first one. The loop ends
    // only when taken(…) returns false.
    for (int32_t k = 2;; ++k) {
        const std::string name = fmt::format("{} ({})", wish, k);
        if (!taken(name)) return name;
    }
}

// The first run of digits and dots in name that reads as a number in (0, 100), else def.
double NumberIn(const std::string& name, double def) {
    // A run that is out of range or does not parse is passed over and the scan goes on: "120 /
    // 0.8" rejects 120 and returns 0.8. A minus sign is not part of a run, so "-2" reads as 2.
    size_t i = 0;
    while (i < name.size()) {
        const auto isNum = [&](size_t k) { return (name[k] >= '0' && name[k] <= '9') || name[k] == '.'; };
        while (i < name.size() && !isNum(i)) ++i;
        const size_t start = i;
        while (i < name.size() && isNum(i)) ++i;
        double v = 0;
        if (i > start && TryStrToFloatInv(std::string_view(name).substr(start, i - start), v) && v > 0 &&
            v < 100)
            return v;
    }
    return def;
}

TSymElem LineElem(double x1, double y1, double x2, double y2) {
    TSymElem e;
    e.kind = seLine;
    e.x1 = x1;
    e.y1 = y1;
    e.x2 = x2;
    e.y2 = y2;
    return e;
}

TSymElem CircleElem(double r, bool fill) {
    TSymElem e;
    e.kind = seCircle;
    e.r = r;
    e.fill = fill;
    return e;
}

// A drawing after the symbol's name; true when it fell back to the generic circle.
bool DrawSubstitute(const std::string& typeName, TSymbol& s) {
    // Name and prefixes are folded alike, so the match ignores case, accented letters included.
    const std::string n = FoldCaseUnicode(typeName);
    const auto starts = [&](const char* k) { return n.starts_with(FoldCaseUnicode(k)); };
    if (starts("nullk")) {
        // The number in the name is taken as a diameter: "nullkör 1.5" gives a radius of 0.75, and
        // a name without a number 0.5.
        const double r = NumberIn(n, 1.0) / 2;
        TSymElem disc = CircleElem(r, true);
        disc.mask = true;
        s.Elems = {disc, CircleElem(r, false)};
    } else if (starts("telik") || starts("pont k")) {
        s.Elems = {CircleElem(NumberIn(n, 1.0) / 2, true)};
    } else if (starts("kereszt")) {
        const double h = NumberIn(n, 1.5) / 2;
        s.Elems = {LineElem(-h, 0, h, 0), LineElem(0, -h, 0, h)};
    } else if (starts("nyíl") || starts("folyásirány")) {
        const double l = NumberIn(n, 2.5);
        // Two strokes leave the origin and open to a sixth of the length on each side; with l = 3
        // they end at (3, 0.5) and (3, -0.5).
        s.Elems = {LineElem(0, 0, l, l / 6), LineElem(0, 0, l, -l / 6)};
    } else if (starts("megszüntet")) {
        s.Elems = {LineElem(-0.5, -0.8, -0.1, 0.8), LineElem(0.1, -0.8, 0.5, 0.8)};
    } else if (starts("kerítés (drót)")) {
        // This case has to stand before the plain "kerítés" one, whose shorter prefix matches
        // these names too.
        s.Elems = {LineElem(-0.5, -0.5, 0.5, 0.5), LineElem(-0.5, 0.5, 0.5, -0.5)};
    } else if (starts("kerítés")) {
        s.Elems = {LineElem(0, -0.6, 0, 0.6)};
    } else {
        // The true returned here makes SymbolFor list the name in the report; the drawings above
        // count as proper matches.
        s.Elems = {CircleElem(0.5, false)};
        return true;
    }
    return false;
}

// "JKDATB12": the DAT symbol code a description may carry.
std::string DatSymbolCode(const std::string& desc) {
    // Only the first "JKDAT" is examined, and it must be followed by one capital letter and two
    // digits: "JKDATB12" passes, "JKDAT112" gives an empty string.
    const size_t at = desc.find("JKDAT");
    if (at == std::string::npos || desc.size() < at + 8) return {};
    const std::string code = desc.substr(at, 8);
    const bool ok = code[5] >= 'A' && code[5] <= 'Z' && code[6] >= '0' && code[6] <= '9' && code[7] >= '0' &&
                    code[7] <= '9';
    return ok ? code : std::string();
}

// A position in whole thousandths of a metre. Integers make equality exact, which comparing
// converted doubles would not guarantee.
struct TRawKey {
    int64_t X, Y;
    bool operator==(const TRawKey&) const = default;
};
struct TRawKeyHash {
    // Raw coordinates are mostly whole metres (multiples of 1000): the bits are mixed so that
    // such grids do not crowd a few buckets.
    size_t operator()(const TRawKey& k) const {
        // Only X is multiplied, so swapping X and Y normally gives another hash. The arithmetic is
        // unsigned and may wrap, and the shifts below carry high bits down into the low ones.
        uint64_t h = static_cast<uint64_t>(k.X) * 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(k.Y);
        h ^= h >> 31;
        h *= 0xBF58476D1CE4E5B9ull;
        return static_cast<size_t>(h ^ (h >> 29));
    }
};

// Carries the state of a single import. It keeps references to the drawing and the document, so
// both must outlive it, and the caches and counters are not reset, so one builder serves one Run.
class TItrBuilder {
public:
    TItrBuilder(const TItrFile& itr, TMapDoc& doc, const TTemplate* reference)
        : Itr(itr), Doc(doc), Tmpl(*doc.Template), Reference(reference) {}

    void Run(const std::string& symbolFile);
    TItrImportResult Result;

private:
    TColor ColorA(int32_t index) const;
    TColor ColorB(int32_t index) const;
    void BuildLineTypes();
    std::string TextStyleFor(int32_t typeId, double height, bool bold, bool underline, bool strike);
    void BuildLayers();
    int32_t AuxLayer(int32_t& slot, const char* name, TLayerGeom geometry, bool noLabels);
    int32_t LayerFor(int32_t itrLayerId);
    void ApplyOwnProps(TMapObject& obj, int32_t itrLayerId, int32_t color, int32_t lineTypeId);
    TMapPoint* PointAt(int64_t x, int64_t y);
    std::string SymbolFor(int32_t typeId);
    void BuildPoints();
    void BuildLines();
    void BuildArcs();
    void BuildTexts();
    void BuildSymbols();
    void BuildOwnPropsTable();
    void Add(std::unique_ptr<TMapObject> obj, int32_t& counter);

    const TItrFile& Itr;
    TMapDoc& Doc;
    TTemplate& Tmpl;
    const TTemplate* Reference;
    TItrSymbolFonts Fonts;
    // ITR layer id to its index in Itr.Layers, for all layers of the file; LayerNumber holds only
    // those that became template layers, with their final number.
    std::unordered_map<int32_t, size_t> LayerRecord;
    std::unordered_map<int32_t, int32_t> LayerNumber;
    // ITR line type id to the template id, which may differ from the name in the file after
    // UniqueName. LineTypeRecord leads from the same id back to the record, for its width.
    std::unordered_map<int32_t, std::string> LineTypeName;
    std::unordered_map<int32_t, size_t> LineTypeRecord;
    std::unordered_map<std::string, std::string> TextStyleCache;
    std::unordered_map<int32_t, std::string> SymbolCache;
    // The first map point at each raw position. The points belong to Doc; the map only refers to
    // them.
    std::unordered_map<TRawKey, TMapPoint*, TRawKeyHash> Vertices;
    std::vector<std::string> Substitutes;
    // -1 means that the helper layer does not exist yet; AuxLayer creates it on first use and
    // stores its number here.
    int32_t VertexLayer = -1;
    int32_t PointsLayer = -1;
    int32_t OtherLayer = -1;
    // The highest layer number given out or found in the file; fresh numbers are taken by
    // incrementing it.
    int32_t LayerCounter = 0;
    // Set once an object gets an attribute of its own; without it Run builds neither the "ITR"
    // table nor its rules.
    bool OwnProps = false;
};

// Translates an index through the file's first colour table. An entry outside 1 to 255 leaves the
// index as it is: index 256 with entry 7 gives colour 7, but with entry 0 it stays 256 and the
// result is 0.
TColor TItrBuilder::ColorA(int32_t index) const {
    if (Itr.HasColorTable && index >= 1 && index <= 256) {
        const int32_t v = Itr.ColorMapA[static_cast<size_t>(index - 1)];
        if (v > 0 && v < 256) index = v;
    }
    return index >= 1 && index <= 255 ? AciToRgb(index) : 0;
}

// Unlike ColorA this never falls back to the index itself: with no table, or with an entry outside
// 1 to 255, the result is 0.
TColor TItrBuilder::ColorB(int32_t index) const {
    if (!Itr.HasColorTable || index < 1 || index > 256) return 0;
    const int32_t v = Itr.ColorMapB[static_cast<size_t>(index - 1)];
    return v >= 1 && v <= 255 ? AciToRgb(v) : 0;
}

// Adds the solid type first, since BuildLayers names it for layers without a known line type.
// Symbols used by line types are built here through SymbolFor, so the template can hold symbols
// before the first object exists.
void TItrBuilder::BuildLineTypes() {
    auto solid = std::make_unique<TLineType>();
    solid->id = "folytonos";
    solid->description = "Folytonos";
    Tmpl.LineTypes.push_back(std::move(solid));
    for (size_t i = 0; i < Itr.LineTypes.size(); ++i) {
        const TItrLineType& r = Itr.LineTypes[i];
        // Of records sharing an id only the first is built; LineTypeRecord keeps its index.
        if (!LineTypeRecord.emplace(r.Id, i).second) continue;
        const std::string trimmed = Trim(r.Name);
        const std::string wish = trimmed.empty() || trimmed == "-" ? "ITR " + IntToStr(r.Number) : trimmed;
        auto lt = std::make_unique<TLineType>();
        // The check runs against the template as filled so far, so a type in the file called
        // "folytonos" gives way to the solid one and becomes "folytonos (2)".
        lt->id = UniqueName(wish, [&](const std::string& n) { return Tmpl.LineTypeByName(n) != nullptr; });
        lt->description = trimmed;
        // Even positions are dashes and odd ones gaps. Zero lengths are left out but still count
        // for the parity: 2, 0, 1, 1 becomes dash 2, dash 1, gap 1.
        for (size_t k = 0; k < r.Pattern.size(); ++k)
            if (r.Pattern[k] > 1e-9) {
                TLtElem e;
                e.kind = k % 2 == 0 ? ltDash : ltGap;
                e.l = r.Pattern[k];
                lt->Elems.push_back(e);
            }
        for (int32_t symId : r.SymbolIds) {
            if (symId <= 0) continue;
            const auto s = std::find_if(Itr.LineTypeSymbols.begin(), Itr.LineTypeSymbols.end(),
                                        [&](const TItrLineTypeSymbol& x) { return x.Id == symId; });
            if (s == Itr.LineTypeSymbols.end()) continue;
            const std::string symbol = SymbolFor(s->SymbolTypeId);
            const auto dash = [](double l) {
                TLtElem e;
                e.l = l;
                return e;
            };
            TLtElem sym;
            sym.kind = ltSym;
            sym.id = symbol;
            sym.scale = 1.0;
            // Placement 0 makes the symbol part of the repeating pattern, with A as the period,
            // and only while the type has no elements yet. A = 5 and B = 2 give 2, symbol, 3; a B
            // outside the period puts the symbol in the middle, 2.5 on each side.
            if (s->Placement == 0) {
                if (!lt->Elems.empty() || s->A <= 0.01) continue;
                const bool split = s->B > 0.001 && s->B < s->A;
                lt->Elems = {dash(split ? s->B : s->A / 2), sym, dash(split ? s->A - s->B : s->A / 2)};
                continue;
            }
            TLtDecoAt at;
            // The other placements hang the symbol on the line as a decoration beside whatever
            // pattern there is; values not listed are ignored.
            switch (s->Placement) {
            case 2:
                at = ldaSegMid;
                break;
            case 3:
                at = ldaBoth;
                break;
            case 4:
                at = ldaStart;
                break;
            case 5:
                at = ldaEnd;
                break;
            default:
                continue;
            }
            TLtDeco d;
            d.at = at;
            d.id = symbol;
            d.size = 1;
            d.dx = s->B;
            d.dy = s->C;
            // Both 180 and -180 count as turned back, with a tolerance of 1; other angles are not
            // carried over.
            d.back = std::fabs(std::fabs(s->Angle) - 180) < 1;
            lt->Decos.push_back(d);
        }
        LineTypeName[r.Id] = lt->id;
        Tmpl.LineTypes.push_back(std::move(lt));
        ++Result.LineTypes;
    }
}

// Returns the id of the style for this type, height and set of flags, creating it on the first
// request. A height of 0 or less means the type's own height, and 2.0 if that is missing too.
std::string TItrBuilder::TextStyleFor(int32_t typeId, double height, bool bold, bool underline, bool strike) {
    const auto type = std::find_if(Itr.LabelTypes.begin(), Itr.LabelTypes.end(),
                                   [&](const TItrLabelType& t) { return t.Id == typeId; });
    const bool has = type != Itr.LabelTypes.end();
    if (height <= 0 && has) height = type->Height;
    if (height <= 0) height = 2.0;
    // Rounding comes before the key is made, so heights of 1.8 and 1.801 both give 180 in the key
    // and share one style.
    height = std::max(Round2(height), 0.1);
    const std::string key = fmt::format("{}|{}|{}{}{}", typeId, RoundHalfEven(height * 100), int(bold),
                                        int(underline), int(strike));
    if (const auto it = TextStyleCache.find(key); it != TextStyleCache.end()) return it->second;
    std::string name = has ? Trim(type->Name) : std::string();
    if (name.empty() || name == "-") name = "Felirat";
    // The name tells only what departs from the type: a height off by more than 0.005, then the
    // flags. Styles with no label type always show their height.
    if (!has || std::fabs(type->Height - height) > 0.005) name += " " + FormatFloatInv(height, 2);
    if (bold) name += " félkövér";
    if (underline) name += " aláhúzott";
    if (strike) name += " áthúzott";
    auto style = std::make_unique<TTextStyle>();
    style->id = UniqueName(name, [&](const std::string& n) { return Tmpl.TextStyleById(n) != nullptr; });
    std::string font = has ? Trim(type->FontName) : "Arial";
    // The ending " CE" is dropped whatever its case, so "Arial CE" asks for "Arial".
    if (font.size() > 3 && SameTextAscii(font.substr(font.size() - 3), " CE"))
        font = Trim(font.substr(0, font.size() - 3));
    style->font = font.empty() ? "Arial" : font;
    style->italic = has && type->Italic;
    style->height = height;
    style->bold = bold;
    style->underline = underline;
    style->strikeout = strike;
    const std::string id = style->id;
    Tmpl.TextStyles.push_back(std::move(style));
    TextStyleCache[key] = id;
    ++Result.TextStyles;
    return id;
}

// Creates template layers only for ITR layers that some object uses. Everything that places
// objects relies on LayerNumber, so this must finish first.
void TItrBuilder::BuildLayers() {
    std::unordered_set<int32_t> used;
    for (const TItrPoint& p : Itr.Points)
        if (p.LayerId >= 0) used.insert(p.LayerId);
    for (const TItrLine& l : Itr.Lines) used.insert(l.LayerId);
    for (const TItrArc& a : Itr.Arcs) used.insert(a.LayerId);
    for (const TItrLabel& t : Itr.Labels) used.insert(t.LayerId);
    for (const TItrSymbol& s : Itr.Symbols) used.insert(s.LayerId);
    for (size_t i = 0; i < Itr.Layers.size(); ++i) {
        LayerRecord.emplace(Itr.Layers[i].Id, i);
        // The highest number must be known before the loop below hands out new ones; otherwise a
        // fresh number could take that of a layer still to come.
        LayerCounter = std::max(LayerCounter, Itr.Layers[i].LayerNo);
    }
    std::set<int32_t> taken;
    for (size_t i = 0; i < Itr.Layers.size(); ++i) {
        const TItrLayer& r = Itr.Layers[i];
        // The index test drops later records that repeat an id, since LayerRecord kept the first.
        if (LayerRecord[r.Id] != i || !used.count(r.Id) || LayerNumber.count(r.Id)) continue;
        int32_t no = r.LayerNo;
        // A number below 1 or already taken is replaced: with two used layers numbered 3 and a
        // highest number of 12, the second becomes 13.
        if (no < 1 || taken.count(no)) no = ++LayerCounter;
        taken.insert(no);
        auto l = std::make_unique<TLayerDef>();
        l->no = no;
        const std::string name = Trim(r.Name);
        l->name = name.empty() ? "ITR " + IntToStr(no) : name;
        l->geometry = lgAny;
        l->export_ = "none";
        l->visible = r.Visible;
        l->color = static_cast<int32_t>(ColorA(r.ColorIndex));
        l->printColor = static_cast<int32_t>(ColorB(r.ColorIndex));
        l->lineType = "folytonos";
        l->lineWidth = 0.18;
        if (const auto lt = LineTypeName.find(r.LineTypeId); lt != LineTypeName.end()) {
            l->lineType = lt->second;
            // An id found in LineTypeName is also in LineTypeRecord, so the index is valid. A
            // width of 0 or less keeps the default 0.18.
            const double w = Itr.LineTypes[LineTypeRecord[r.LineTypeId]].Width;
            if (w > 0) l->lineWidth = Round2(w);
        }
        l->textStyle = TextStyleFor(r.TextTypeId, 0, false, false, false);
        Tmpl.Layers.push_back(std::move(l));
        LayerNumber[r.Id] = no;
        ++Result.Layers;
    }
}

// Returns the number in slot, creating the layer on the first call, so a helper layer appears only
// when something needs it. BuildLayers must have run, for then LayerCounter is past the numbers in
// the file. The style "Alap" is added by Run.
int32_t TItrBuilder::AuxLayer(int32_t& slot, const char* name, TLayerGeom geometry, bool noLabels) {
    if (slot >= 0) return slot;
    auto l = std::make_unique<TLayerDef>();
    l->no = slot = ++LayerCounter;
    l->name = name;
    l->geometry = geometry;
    l->textStyle = "Alap";
    l->export_ = "none";
    if (noLabels) l->pointLabels = "none";
    Tmpl.Layers.push_back(std::move(l));
    ++Result.Layers;
    return slot;
}

// BuildLayers has numbered each used layer that has a record, so the fallback takes only objects
// whose layer id is not among the layers of the file.
int32_t TItrBuilder::LayerFor(int32_t itrLayerId) {
    if (const auto it = LayerNumber.find(itrLayerId); it != LayerNumber.end()) return it->second;
    return AuxLayer(OtherLayer, "ITR egyéb", lgAny, false);
}

// Stores a colour or line type only where it differs from the layer's, comparing the file's own
// indexes and ids. Values of 0 or less mean none of its own, and an object whose layer has no
// record gets no attributes, as there is nothing to compare with.
void TItrBuilder::ApplyOwnProps(TMapObject& obj, int32_t itrLayerId, int32_t color, int32_t lineTypeId) {
    const auto rec = LayerRecord.find(itrLayerId);
    if (rec == LayerRecord.end()) return;
    const TItrLayer& layer = Itr.Layers[rec->second];
    if (color > 0 && color != layer.ColorIndex) {
        obj.SetAttrValue(ColorField, ColorToHex(ColorA(color)));
        OwnProps = true;
    }
    if (lineTypeId > 0 && lineTypeId != layer.LineTypeId)
        if (const auto lt = LineTypeName.find(lineTypeId); lt != LineTypeName.end()) {
            obj.SetAttrValue(LineTypeField, lt->second);
            OwnProps = true;
        }
}

void TItrBuilder::Add(std::unique_ptr<TMapObject> obj, int32_t& counter) {
    Doc.AddObject(std::move(obj));
    ++counter;
}

// Returns the point at a raw position, making a vertex point if there is none: lines meeting at
// (1000, 2000) share one point at (1.0, 2.0). Lines and arcs store point ids, so sharing keeps
// them joined.
TMapPoint* TItrBuilder::PointAt(int64_t x, int64_t y) {
    // An empty slot is inserted at once and filled below; references into an unordered_map stay
    // valid, and AddObject and AuxLayer do not touch this map.
    TMapPoint*& slot = Vertices[{x, y}];
    if (!slot) {
        auto p = std::make_unique<TMapPoint>();
        p->X = static_cast<double>(x) / 1000;
        p->Y = static_cast<double>(y) / 1000;
        p->Layer = AuxLayer(VertexLayer, "Töréspontok", lgPoint, true);
        slot = static_cast<TMapPoint*>(Doc.AddObject(std::move(p)));
        ++Result.TechPoints;
    }
    return slot;
}

// Returns the template id of the symbol for an ITR type, built once per type. Sources are tried in
// order: the glyph of the symbol font, the reference symbol with the DAT code from the
// description, and a drawing chosen by name.
std::string TItrBuilder::SymbolFor(int32_t typeId) {
    if (const auto it = SymbolCache.find(typeId); it != SymbolCache.end()) return it->second;
    const auto type = std::find_if(Itr.SymbolTypes.begin(), Itr.SymbolTypes.end(),
                                   [&](const TItrSymbolType& t) { return t.Id == typeId; });
    const bool has = type != Itr.SymbolTypes.end();
    const std::string code = has ? DatSymbolCode(type->Desc) : std::string();
    const TSymbol* ref = !code.empty() && Reference ? Reference->SymbolById(code) : nullptr;
    const std::string ownCode = "ITR" + IntToStr(typeId);
    const std::string trimmed = has ? Trim(type->Name) : std::string();
    const std::string name = trimmed.empty() ? "ITR jel " + IntToStr(typeId) : trimmed;
    std::unique_ptr<TSymbol> s = std::make_unique<TSymbol>();
    if (has && Fonts.GlyphToSymbol(type->FontFile, type->GlyphCode, type->Size, *s)) {
        s->name = name;
        s->id = code.empty() ? name : code;
        // A symbol code may occur once in the template: the reference's code is used if still
        // free, otherwise one made from the type id, such as "ITR42".
        s->code = ref && !Tmpl.SymbolWithCode(ref->code) ? ref->code : ownCode;
    } else if (ref) {
        // A copy is changed and added, so the reference template stays as it was.
        s = ref->Clone();
        if (Tmpl.SymbolWithCode(s->code)) s->code = ownCode;
    } else {
        s->name = name;
        s->id = name;
        s->code = ownCode;
        if (DrawSubstitute(trimmed, *s) &&
            std::find(Substitutes.begin(), Substitutes.end(), name) == Substitutes.end())
            Substitutes.push_back(name);
    }
    // Two types of the same name end up as "X" and "X (2)". The cache keeps this final id, which
    // is what map objects and line types must refer to.
    s->id = UniqueName(s->id, [&](const std::string& n) { return Tmpl.SymbolById(n) != nullptr; });
    const std::string id = s->id;
    Tmpl.Symbols.push_back(std::move(s));
    ++Result.SymbolDefs;
    SymbolCache[typeId] = id;
    return id;
}

// Adds the drawing's points and enters them in Vertices, so that lines and arcs ending on them
// attach to these instead of getting new vertex points.
void TItrBuilder::BuildPoints() {
    Vertices.reserve(Itr.Points.size() + Itr.Lines.size() + Itr.Arcs.size());
    for (const TItrPoint& r : Itr.Points) {
        auto p = std::make_unique<TMapPoint>();
        p->X = r.X;
        p->Y = r.Y;
        p->No = r.No;
        if (r.Code != 0) p->Code = IntToStr(r.Code);
        if (r.HasZ) {
            p->Z = r.Z;
            p->HasZ = true;
        }
        const auto layer = r.LayerId >= 0 ? LayerNumber.find(r.LayerId) : LayerNumber.end();
        p->Layer =
            layer != LayerNumber.end() ? layer->second : AuxLayer(PointsLayer, "Pontok", lgPoint, false);
        auto* added = static_cast<TMapPoint*>(Doc.AddObject(std::move(p)));
        const auto raw = [](double v) {
            // Point coordinates are in metres here, while lines use thousandths: 12.345 must
            // become 12345 to meet the same key. Rounding removes the error of the multiplication,
            // and the clamp keeps huge values within the integer range.
            return static_cast<int64_t>(RoundHalfEven(std::clamp(v * 1000, -9e15, 9e15)));
        };
        // emplace keeps the first point at a position; later ones there are still map objects, but
        // lines attach to the first.
        Vertices.emplace(TRawKey{raw(added->X), raw(added->Y)}, added);
        ++Result.Points;
    }
}

void TItrBuilder::BuildLines() {
    for (const TItrLine& r : Itr.Lines) {
        // Tested before PointAt is called, so a skipped line leaves no stray vertex point behind.
        if (r.X1 == r.X2 && r.Y1 == r.Y2) {
            ++Result.Skipped;
            continue;
        }
        auto line = std::make_unique<TPolyEnt>(okPolyline);
        line->Rings.push_back({PointAt(r.X1, r.Y1)->Id, PointAt(r.X2, r.Y2)->Id});
        line->Layer = LayerFor(r.LayerId);
        ApplyOwnProps(*line, r.LayerId, r.ColorIndex, r.LineTypeId);
        Add(std::move(line), Result.Lines);
    }
}

// Stores each arc as two point ids and a bulge, the tangent of a quarter of the sweep. The radius
// serves only as a check, since ends and bulge already fix the shape.
void TItrBuilder::BuildArcs() {
    for (const TItrArc& r : Itr.Arcs) {
        if (r.Radius <= 0 || (r.X1 == r.X2 && r.Y1 == r.Y2)) {
            ++Result.Skipped;
            continue;
        }
        const double deg = 180 / std::numbers::pi;
        const double a1 =
            std::atan2(static_cast<double>(r.Y1) - r.CY, static_cast<double>(r.X1) - r.CX) * deg;
        const double a2 =
            std::atan2(static_cast<double>(r.Y2) - r.CY, static_cast<double>(r.X2) - r.CX) * deg;
        const int32_t p1 = PointAt(r.X1, r.Y1)->Id;
        const int32_t p2 = PointAt(r.X2, r.Y2)->Id;
        auto arc = std::make_unique<TArcEnt>(okArc);
        // The ends are ordered so that the arc runs from the first to the second with growing
        // angle, which keeps the bulge positive. The sweep below has to follow the same order.
        arc->Pts = r.Direction ? TIdArray{p1, p2} : TIdArray{p2, p1};
        double sweep = r.Direction ? a2 - a1 : a1 - a2;
        // Folds the sweep into 0 to 360. From 0° to 90° with Direction set it is 90 and the bulge
        // tan 22.5° = 0.414; with Direction clear it is -90, folded to 270, and the bulge is tan
        // 67.5° = 2.414.
        sweep -= std::floor(sweep / 360) * 360;
        // Ends at the same angle count as a full turn, kept just short of 360 because the tangent
        // of 90° has no finite value.
        if (sweep < 1e-6) sweep = 359.999999;
        arc->Bulge = std::tan(sweep / deg / 4);
        arc->Layer = LayerFor(r.LayerId);
        ApplyOwnProps(*arc, r.LayerId, r.ColorIndex, r.LineTypeId);
        Add(std::move(arc), Result.Arcs);
    }
}

void TItrBuilder::BuildTexts() {
    for (const TItrLabel& r : Itr.Labels) {
        std::string text;
        text.reserve(r.Text.size());
        for (size_t i = 0; i < r.Text.size(); ++i) {
            // CR and CR LF both become a single LF: after a CR the index steps over a following
            // LF, so "a\r\nb" does not gain an empty line.
            if (r.Text[i] != '\r') {
                text += r.Text[i];
                continue;
            }
            text += '\n';
            if (i + 1 < r.Text.size() && r.Text[i + 1] == '\n') ++i;
        }
        if (Trim(text).empty()) {
            ++Result.Skipped;
            continue;
        }
        auto t = std::make_unique<TTextEnt>();
        t->X = static_cast<double>(r.X) / 1000;
        t->Y = static_cast<double>(r.Y) / 1000;
        // Angles come in tenths of a degree: 900 is 90°.
        t->Angle = NormAngle(r.Angle / 10.0);
        t->Text = std::move(text);
        // The cases change only what differs from 0 and 2, so an unlisted Align value keeps this
        // pair.
        int32_t h = 0, v = 2;
        switch (r.Align) {
        case 2:
            h = 2;
            break;
        case 6:
            h = 1;
            break;
        case 12:
            h = 1;
            v = 1;
            break;
        case 24:
            v = 0;
            break;
        case 26:
            h = 2;
            v = 0;
            break;
        case 30:
            h = 1;
            v = 0;
            break;
        default:
            break;
        }
        t->HAlign = h;
        t->VAlign = v;
        t->Just = h;
        // A leader needs a known kind and a non-zero offset. The offset is subtracted from the
        // text's position: X = 5000 with LeaderDx = 2000 puts FlagX at 3.0.
        if ((r.LeaderKind == 1 || r.LeaderKind == 2) && (r.LeaderDx != 0 || r.LeaderDy != 0)) {
            t->Flagged = true;
            t->FlagX = static_cast<double>(r.X - r.LeaderDx) / 1000;
            t->FlagY = static_cast<double>(r.Y - r.LeaderDy) / 1000;
            t->FlagLeft = r.LeaderKind == 2;
        }
        t->Layer = LayerFor(r.LayerId);
        t->Style = TextStyleFor(r.TextTypeId, r.Height, r.Bold, r.Underline, r.StrikeOut);
        // The 0 means no line type, so only the colour can become an attribute.
        ApplyOwnProps(*t, r.LayerId, r.ColorIndex, 0);
        Add(std::move(t), Result.Texts);
    }
}

void TItrBuilder::BuildSymbols() {
    for (const TItrSymbol& r : Itr.Symbols) {
        const std::string id = SymbolFor(r.SymbolTypeId);
        if (id.empty()) {
            ++Result.Skipped;
            continue;
        }
        auto s = std::make_unique<TSymbolEnt>();
        s->X = static_cast<double>(r.X) / 1000;
        s->Y = static_cast<double>(r.Y) / 1000;
        s->Sym = id;
        s->Angle = NormAngle(r.Angle / 10.0);
        // The size of the type is already passed to GlyphToSymbol when the symbol is built, so it
        // must not be applied again here.
        s->Scale = 1.0;
        s->Layer = LayerFor(r.LayerId);
        ApplyOwnProps(*s, r.LayerId, r.ColorIndex, 0);
        Add(std::move(s), Result.Symbols);
    }
}

// Declares the table of own properties and turns the attribute values found on the objects into
// layer style rules. It reads the finished objects, so it has to run after they are all added.
void TItrBuilder::BuildOwnPropsTable() {
    auto table = std::make_unique<TTableDef>();
    table->id = "ITR";
    table->name = "ITR elemtulajdonságok";
    for (const auto& [name, desc] : {std::pair{ColorField, "Az elem saját színe (#RRGGBB)"},
                                     std::pair{LineTypeField, "Az elem saját vonaltípusa"}}) {
        auto f = std::make_unique<TFieldDef>();
        f->name = name;
        f->type = ftString;
        f->description = desc;
        table->Fields.push_back(std::move(f));
    }
    Tmpl.Tables.push_back(std::move(table));
    // The helper layers for points have the geometry lgPoint and so stay without the table.
    for (const auto& l : Tmpl.Layers)
        if (l->geometry == lgAny) l->table = "ITR";
    struct TTriple {
        int32_t Layer;
        std::string Name, Value;
    };
    // Keyed by layer, name and value, so a thousand lines with the same colour on one layer yield
    // one rule; the sorted map also gives the rules a fixed order.
    std::map<std::string, TTriple> triples;
    for (const auto& o : Doc.Objects)
        for (int32_t i = 0; i < o->Attrs.Count(); ++i) {
            TTriple t{o->Layer, o->Attrs.Name(i), o->Attrs.ValueFromIndex(i)};
            // std::move is only a cast here: the key is formatted before emplace runs, so t is
            // still whole when it is read.
            triples.emplace(fmt::format("{}\t{}\t{}", t.Layer, t.Name, t.Value), std::move(t));
        }
    for (const auto& [key, t] : triples) {
        TLayerDef* layer = Tmpl.LayerByNo(t.Layer);
        if (!layer) continue;
        auto rule = std::make_unique<TStyleRule>();
        rule->field = t.Name;
        rule->value = t.Value;
        rule->lineWidth = -1;
        rule->fillTransparency = -1;
        if (t.Name == ColorField) {
            rule->color = t.Value;
        } else if (t.Name == LineTypeField) {
            rule->lineType = t.Value;
            // Leads from the template name back to the ITR record for its width. The names are
            // unique, so at most one id matches; without a positive width the rule keeps -1.
            for (const auto& [itrId, name] : LineTypeName)
                if (name == t.Value) {
                    const double w = Itr.LineTypes[LineTypeRecord[itrId]].Width;
                    if (w > 0) rule->lineWidth = Round2(w);
                }
        }
        layer->Rules.push_back(std::move(rule));
    }
}

void TItrBuilder::Run(const std::string& symbolFile) {
    Doc.Clear();
    Tmpl.SetDefaults();
    Tmpl.name = "ITR import";
    Tmpl.description = std::filesystem::path(Itr.FileName).filename().string();
    const double s = Itr.Scale;
    // The scale is in thousands: 0.5 gives 500, that is 1:500. Values outside 0.05 to 1000, and
    // NaN, fall back to 1:1000.
    Tmpl.refScale = s >= 0.05 && s <= 1000 ? static_cast<double>(RoundHalfEven(s * 1000)) : 1000;
    // The map keeps the drawing's own scale (a 1:500 sketch opens at 1:500), as a DAT file's map
    // takes the scale its parcels vote for.
    Tmpl.mapScale = Tmpl.refScale;
    for (TPointLabelKind k : {plNo, plCode, plCircle}) {
        Tmpl.PointLabels[k].show = true;
        Tmpl.PointLabels[k].maxScale = Tmpl.refScale / 2;
    }
    // Must come before BuildLineTypes, which already asks SymbolFor for glyphs.
    if (!symbolFile.empty()) Fonts.Load(symbolFile);
    // Works by scope: it has to live until the end of Run, so that it covers all objects added
    // below.
    const TAutoFillOff off(Doc);
    auto alap = std::make_unique<TTextStyle>();
    alap->id = "Alap";
    alap->font = "Arial";
    alap->height = 2.0;
    Tmpl.TextStyles.push_back(std::move(alap));
    BuildLineTypes();
    BuildLayers();
    BuildPoints();
    BuildLines();
    BuildArcs();
    BuildTexts();
    BuildSymbols();
    // Known only now, because the vertex layer comes into being with the first vertex made by a
    // line or arc.
    if (VertexLayer >= 0)
        for (const auto& l : Tmpl.Layers)
            if (l->geometry == lgAny) l->vertexLayer = VertexLayer;
    if (OwnProps) BuildOwnPropsTable();
    Doc.PickDefaultLayers();
    Doc.SetModified(true);
    std::string report;
    if (Result.Skipped > 0)
        report += fmt::format("Kihagyva (üres felirat, nulla hosszú vonal, ismeretlen jel): {}\r\n",
                              Result.Skipped);
    if (!Substitutes.empty()) {
        report += "Helyettesítő rajzzal átvett jelkulcsok:\r\n";
        for (const std::string& n : Substitutes) report += "  " + n + "\r\n";
    }
    Result.Report = report;
}

} // namespace

// The result is assigned only after Run has returned, so an exception leaves the caller's old
// value in it.
void BuildItrMap(TItrImportResult& result, const TItrFile& itr, TMapDoc& doc, const TTemplate* reference,
                 const std::string& symbolFile) {
    TItrBuilder builder(itr, doc, reference);
    builder.Run(symbolFile);
    result = builder.Result;
}

void ImportItrFile(TItrImportResult& result, TMapDoc& doc, const std::string& fileName,
                   const TTemplate* reference, const std::string& symbolFile) {
    TItrFile itr;
    // The file is read into a local object before BuildItrMap touches doc, so a failed load
    // changes nothing there.
    itr.LoadFromFile(fileName);
    BuildItrMap(result, itr, doc, reference, symbolFile);
}
