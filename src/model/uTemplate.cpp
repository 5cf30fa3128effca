/*
 * Holds the template's in-memory behaviour: defaults, lookups by id or number, keyword conversion,
 * and the small text languages for style patterns, point numbering and point labels. Lookups walk
 * the owned lists and hand out pointers that the lists still own. While a TLookupScope is held,
 * layer and table lookups read a frozen index instead, so those lists must not change until the
 * outermost scope ends. Layer label choices are parsed on demand into a cache inside the layer,
 * and angles are converted between the template's convention and the mathematical one.
 */
#include "model/uTemplate.h"

#include "model/uText.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <set>

namespace {
// The position in each of these arrays is the enum value, so order and length must follow the
// enums in the header. The first entry doubles as the fallback for unknown values and texts.
constexpr const char* FieldTypeNames[] = {
    "string", "integer", "decimal", "double", "nonNegativeInteger", "positiveInteger"};
constexpr const char* LayerGeomNames[] = {"any", "point", "line", "polygon", "text", "symbol"};
constexpr const char* AutoWhenNames[] = {"create", "new", "always", "change", "fill", "ref"};
constexpr const char* FillModeNames[] = {"none", "color", "hatch"};
constexpr const char* PointLabelNames[] = {"Pontszám", "Pontkód", "Magasság", "Leírás", "Nullkör"};
// These keys are what a layer's pointLabels text is made of: PointLabelsText writes them and
// PointLabelEnabled looks for them. The searched text is lowercased first, so a key must be
// lowercase.
constexpr const char* PointLabelKeys[] = {"no", "code", "z", "desc", "circle"};

template <size_t N> const char* KeywordOf(const char* const (&names)[N], int v) {
    return v >= 0 && static_cast<size_t>(v) < N ? names[v] : names[0];
}

template <size_t N> int ParseKeyword(const char* const (&names)[N], std::string_view text) {
    for (size_t i = 0; i < N; ++i)
        if (SameTextAscii(text, names[i])) return static_cast<int>(i);
    return 0;
}

// Returns a borrowed pointer that dies with the list item. The item stays at its address when the
// vector grows, because the list holds unique_ptr.
template <class T, class Pred> T* FirstWhere(const TOwnedList<T>& list, Pred pred) {
    for (const auto& item : list)
        if (pred(*item)) return item.get();
    return nullptr;
}

std::string WithoutBlanks(std::string s) {
    std::erase(s, ' ');
    return s;
}

// One row per TPointLabelKind in enum order, with the fields show, color, size, maxScale and
// decimals. By default only the number and the circle are shown.
constexpr TPointLabelDef DefaultPointLabels[PointLabelKindCount] = {
    {true, 0, 9, 0, 0},         {false, 0x0000C0, 8, 0, 0}, {false, 0xC00000, 8, 0, 2},
    {false, 0x006000, 8, 0, 0}, {true, -1, 7, 0, 0},
};

// Rounding down instead of towards zero brings negative angles into range: -90 / 360 floors to -1,
// giving 270, and 725 gives 5.
double ReduceDegrees(double d) {
    d -= 360.0 * std::floor(d / 360.0);
    // A tiny negative angle lands on 360 after the subtraction.
    if (d >= 360.0) d -= 360.0;
    return d;
}
} // namespace

const char* FieldTypeName(TFieldType v) {
    return KeywordOf(FieldTypeNames, v);
}
const char* LayerGeomName(TLayerGeom v) {
    return KeywordOf(LayerGeomNames, v);
}
const char* AutoWhenName(TAutoWhen v) {
    return KeywordOf(AutoWhenNames, v);
}
const char* FillModeName(TFillMode v) {
    return KeywordOf(FillModeNames, v);
}
TFieldType ParseFieldType(std::string_view t) {
    return static_cast<TFieldType>(ParseKeyword(FieldTypeNames, t));
}
TLayerGeom ParseLayerGeom(std::string_view t) {
    return static_cast<TLayerGeom>(ParseKeyword(LayerGeomNames, t));
}
TAutoWhen ParseAutoWhen(std::string_view t) {
    return static_cast<TAutoWhen>(ParseKeyword(AutoWhenNames, t));
}
TFillMode ParseFillMode(std::string_view t) {
    return static_cast<TFillMode>(ParseKeyword(FillModeNames, t));
}
const char* PointLabelKindName(TPointLabelKind kind) {
    return KeywordOf(PointLabelNames, kind);
}
const char* PointLabelKindKey(TPointLabelKind kind) {
    return KeywordOf(PointLabelKeys, kind);
}

int32_t TTableDef::IndexOfField(std::string_view fieldName) const {
    for (size_t i = 0; i < Fields.size(); ++i)
        if (SameTextAscii(Fields[i]->name, fieldName)) return static_cast<int32_t>(i);
    return -1;
}

TFieldDef* TTableDef::FieldByName(std::string_view fieldName) const {
    int32_t i = IndexOfField(fieldName);
    return i < 0 ? nullptr : Fields[i].get();
}

// The first loop finishes before names are tried, so a gmlName on a late field beats an equal
// plain name on an earlier one. Fields with an empty gmlName are skipped there and can be found
// only by name.
TFieldDef* TTableDef::FieldByGmlName(std::string_view elementName) const {
    for (const auto& f : Fields)
        if (!f->gmlName.empty() && SameTextAscii(f->gmlName, elementName)) return f.get();
    return FieldByName(elementName);
}

std::string TLayerDef::DisplayName() const {
    return IntToStr(no) + " \xE2\x80\x93 " + name;
}

void TCheckRule::Assign(const TCheckRule& source) {
    if (this != &source) *this = source;
}

TTemplate::TTemplate() {
    SetDefaults();
}

// The constructor relies on this for members without an initialiser in the class, such as crs and
// the angle settings. A new member must be reset here as well, or it keeps its old value when a
// used template is reset.
void TTemplate::SetDefaults() {
    name.clear();
    description.clear();
    crs = "EOV";
    exportFormat.clear();
    angleUnit = "deg";
    angleOrigin = "east";
    angleDir = "ccw";
    refScale = 1000;
    mapScale = 1000;
    mapTable.clear();
    newMapLayers.clear();
    profile.clear();
    openingRooms.clear();
    openingOutline.clear();
    TextStyles.clear();
    LineTypes.clear();
    Hatches.clear();
    Symbols.clear();
    CodeLists.clear();
    Tables.clear();
    Layers.clear();
    PointCodes.clear();
    CheckRules.clear();
    Views.clear();
    ChangeTypes.clear();
    std::copy(std::begin(DefaultPointLabels), std::end(DefaultPointLabels), PointLabels.begin());
    InitOrthoDimDef(OrthoDim);
    InitChangeViewDef(ChangeView);
}

TTextStyle* TTemplate::TextStyleById(std::string_view id) const {
    return FirstWhere(TextStyles, [&](const TTextStyle& s) { return s.id == id; });
}

// Only the outermost scope builds the index; nested ones just raise the count. The index is stored
// in the template as the last step, so lookups never see a half-filled one.
TTemplate::TLookupScope::TLookupScope(const TTemplate& t) : T(t) {
    if (T.FrozenDepth++ > 0) return;
    auto f = std::make_unique<TFrozenLookup>();
    if (!T.Layers.empty()) {
        const auto [lo, hi] = std::minmax_element(T.Layers.begin(), T.Layers.end(),
                                                  [](const auto& a, const auto& b) { return a->no < b->no; });
        // Computed in 64 bits because the distance between two int32_t numbers can exceed int32_t.
        const int64_t span = int64_t((*hi)->no) - (*lo)->no + 1;
        // A plain array is used while the number range is modest: 150 layers allow a span of 4696.
        // If their numbers ran from 1 to 9000, the span would be too wide and the hash map would
        // be used, saving a mostly empty array.
        const bool dense = span <= int64_t(4 * T.Layers.size() + 4096);
        f->MinNo = (*lo)->no;
        if (dense) f->LayerAt.assign(static_cast<size_t>(span), -1);
        for (size_t i = T.Layers.size(); i-- > 0;) {
            const int32_t no = T.Layers[i]->no, at = static_cast<int32_t>(i);
            // Walked backwards, so that the first of a number is the one kept.
            if (dense)
                f->LayerAt[static_cast<size_t>(int64_t(no) - f->MinNo)] = at;
            else
                f->FarLayers[no] = at;
        }
    }
    // try_emplace keeps the first table of a repeated id, as the list walk does. The keys are
    // views into the tables' own id strings, so changing an id or removing a table under a scope
    // would leave them dangling.
    for (const auto& table : T.Tables) f->TablesById.try_emplace(table->id, table.get());
    T.Frozen = std::move(f);
}

TTemplate::TLookupScope::~TLookupScope() {
    if (--T.FrozenDepth == 0) T.Frozen.reset();
}

TTableDef* TTemplate::TableByName(std::string_view id) const {
    if (Frozen) {
        const auto it = Frozen->TablesById.find(id);
        return it == Frozen->TablesById.end() ? nullptr : it->second;
    }
    return FirstWhere(Tables, [&](const TTableDef& t) { return t.id == id; });
}

int32_t TTemplate::LayerIndexByNo(int32_t no) const {
    if (Frozen) {
        // An empty LayerAt means the numbers were too spread out or there are no layers; in the
        // second case FarLayers is empty too and the answer is -1.
        if (Frozen->LayerAt.empty()) {
            const auto it = Frozen->FarLayers.find(no);
            return it == Frozen->FarLayers.end() ? -1 : it->second;
        }
        // The subtraction is done in 64 bits, and the range test turns away numbers below the
        // smallest or above the largest layer before the array is read.
        const int64_t at = int64_t(no) - Frozen->MinNo;
        return at >= 0 && at < int64_t(Frozen->LayerAt.size()) ? Frozen->LayerAt[static_cast<size_t>(at)]
                                                               : -1;
    }
    for (size_t i = 0; i < Layers.size(); ++i)
        if (Layers[i]->no == no) return static_cast<int32_t>(i);
    return -1;
}

TLayerDef* TTemplate::LayerByNo(int32_t no) const {
    int32_t i = LayerIndexByNo(no);
    return i < 0 ? nullptr : Layers[i].get();
}

TChangeTypeDef* TTemplate::ChangeTypeByName(std::string_view id) const {
    return FirstWhere(ChangeTypes, [&](const TChangeTypeDef& c) { return SameTextAscii(c.id, id); });
}

TLineType* TTemplate::LineTypeByName(std::string_view id) const {
    return FirstWhere(LineTypes, [&](const TLineType& l) { return l.id == id; });
}

THatch* TTemplate::HatchByName(std::string_view id) const {
    return FirstWhere(Hatches, [&](const THatch& h) { return h.id == id; });
}

TSymbol* TTemplate::SymbolById(std::string_view id) const {
    return FirstWhere(Symbols, [&](const TSymbol& s) { return s.id == id; });
}

TSymbol* TTemplate::SymbolWithCode(std::string_view code) const {
    if (code.empty()) return nullptr;
    return FirstWhere(Symbols, [&](const TSymbol& s) { return s.code == code; });
}

// The array holds borrowed pointers in sorted order; the template's own list is not reordered.
TSymbolArray TTemplate::SortedSymbols() const {
    TSymbolArray result;
    result.reserve(Symbols.size());
    for (const auto& s : Symbols) result.push_back(s.get());
    // The comparison is a strict weak order; the stable sort keeps template order among equals,
    // as the insertion sort of the original did.
    std::stable_sort(result.begin(), result.end(),
                     [](const TSymbol* a, const TSymbol* b) { return CompareSymbolsByCode(a, b) < 0; });
    return result;
}

// Called often for the same layer, so the parsed text is cached with a copy of its source.
// Comparing the copy notices any edit of pointLabels without the editor having to reset a flag.
// Although const, the call may write to the layer's cache.
bool TTemplate::PointLabelEnabled(const TLayerDef* layer, TPointLabelKind kind) const {
    if (kind < 0 || kind >= PointLabelKindCount) return false;
    if (!layer) return PointLabels[kind].show;
    if (!layer->pointLabelsCacheValid || layer->pointLabelsCacheText != layer->pointLabels) {
        layer->pointLabelsCacheText = layer->pointLabels;
        layer->pointLabelsCacheValid = true;
        if (Trim(layer->pointLabels).empty()) {
            // 255 cannot clash with a real set: five kinds use the bits up to 16, so a parsed set
            // is at most 31.
            layer->pointLabelsCacheSet = 255;
        } else {
            // Commas around the list and around each key make only whole words match. Thus "none"
            // does not count as "no"; it matches no key and gives the empty set, which shows
            // nothing.
            std::string list = "," + WithoutBlanks(LowerAscii(layer->pointLabels)) + ",";
            TPointLabelKinds set = 0;
            for (int k = 0; k < PointLabelKindCount; ++k)
                if (list.find("," + std::string(PointLabelKeys[k]) + ",") != std::string::npos)
                    set |= PointLabelBit(static_cast<TPointLabelKind>(k));
            layer->pointLabelsCacheSet = set;
        }
    }
    if (layer->pointLabelsCacheSet == 255) return PointLabels[kind].show;
    return (layer->pointLabelsCacheSet & PointLabelBit(kind)) != 0;
}

// With the number and circle shown by default, exactly those two kinds give an empty text, and
// number plus code gives "no,code". An empty set must be written as "none" when it differs from
// the defaults, since an empty text would mean following the template.
std::string TTemplate::PointLabelsText(TPointLabelKinds kinds) const {
    bool followsTemplate = true;
    std::string text;
    for (int k = 0; k < PointLabelKindCount; ++k) {
        bool on = (kinds & PointLabelBit(static_cast<TPointLabelKind>(k))) != 0;
        if (on != PointLabels[k].show) followsTemplate = false;
        if (on) {
            if (!text.empty()) text += ',';
            text += PointLabelKeys[k];
        }
    }
    if (followsTemplate) return {};
    return text.empty() ? "none" : text;
}

// The pattern "10,2*" accepts "10" and "215" but not "110". A lone "*" accepts every value, even
// an empty one.
bool StyleRuleValueMatches(std::string_view value, std::string_view pattern) {
    // Comparing the whole text first lets a value that itself contains a comma or a star match its
    // own pattern.
    if (value == pattern) return true;
    if (pattern.find(',') == std::string_view::npos && pattern.find('*') == std::string_view::npos)
        return false;
    size_t pos = 0;
    // After the last piece pos becomes size + 1, which ends the loop. Empty pieces are skipped, so
    // "a,,b" does not match an empty value.
    while (pos <= pattern.size()) {
        size_t comma = pattern.find(',', pos);
        if (comma == std::string_view::npos) comma = pattern.size();
        std::string piece = Trim(pattern.substr(pos, comma - pos));
        pos = comma + 1;
        if (piece.empty()) continue;
        if (piece.back() == '*') {
            piece.pop_back();
            if (value.substr(0, piece.size()) == piece && value.size() >= piece.size()) return true;
        } else if (piece == value) {
            return true;
        }
    }
    return false;
}

// "min + 5" gives kind 3 with start 5, and "max" alone gives kind 4 with start 1. "szabad" is
// shorthand for kind 3 with the default start of 1, so FormatPointNoRule writes it back as "min +
// 1". Text that fits no special form becomes a fixed text of kind 2.
TPointNoRule ParsePointNoRule(std::string_view text) {
    TPointNoRule rule;
    std::string s = Trim(text);
    if (s.empty()) return rule;
    if (s == "-") {
        rule.kind = 1;
        return rule;
    }
    if (SameTextAscii(s, "szabad")) {
        rule.kind = 3;
        return rule;
    }
    std::string head = s.substr(0, 3);
    if (SameTextAscii(head, "min") || SameTextAscii(head, "max")) {
        rule.kind = SameTextAscii(head, "min") ? 3 : 4;
        std::string rest = WithoutBlanks(s.substr(3));
        // from_chars does not accept a leading plus sign, so it is removed first.
        if (!rest.empty() && rest[0] == '+') rest.erase(0, 1);
        int64_t n = 0;
        const char* last = rest.data() + rest.size();
        auto res = std::from_chars(rest.data(), last, n);
        // A missing number, trailing characters or a value too large for int64_t all give 1. The
        // limits below then apply: "max + 0" becomes 1, while "min + 0" stays 0.
        rule.start = (rest.empty() || res.ec != std::errc() || res.ptr != last) ? 1 : n;
        if (rule.kind == 4 && rule.start < 1) rule.start = 1;
        if (rule.kind == 3 && rule.start < 0) rule.start = 0;
        return rule;
    }
    rule.kind = 2;
    rule.text = s;
    return rule;
}

std::string FormatPointNoRule(const TPointNoRule& rule) {
    switch (rule.kind) {
    case 1:
        return "-";
    case 2:
        return rule.text;
    case 3:
        return "min + " + IntToStr(rule.start);
    case 4:
        return "max + " + IntToStr(rule.start);
    default:
        return {};
    }
}

void InitOrthoDimDef(TOrthoDimDef& def) {
    def = TOrthoDimDef{};
}
void InitChangeViewDef(TChangeViewDef& def) {
    def = TChangeViewDef{};
}

// Takes two passes, because the largest kept number must be known before a new one is given. The
// numbers 5, 0, 5, 2 become 5, 6, 7, 2: the zero and the second 5 are replaced, and the later 2 is
// kept.
void AssignCheckRuleIds(TOwnedList<TCheckRule>& rules) {
    std::set<int32_t> used;
    std::vector<bool> marked(rules.size(), false);
    // 64 bits wide for the comparison with INT32_MAX; the increment happens only below that limit,
    // so the cast back is exact.
    int64_t maxNo = 0;
    for (size_t i = 0; i < rules.size(); ++i) {
        int32_t no = rules[i]->no;
        if (no < 1 || !used.insert(no).second)
            marked[i] = true;
        else
            maxNo = std::max<int64_t>(maxNo, no);
    }
    int32_t freeNo = 0;
    for (size_t i = 0; i < rules.size(); ++i) {
        if (!marked[i]) continue;
        if (maxNo < INT32_MAX) {
            rules[i]->no = static_cast<int32_t>(++maxNo);
            used.insert(rules[i]->no);
            continue;
        }
        // The largest number is taken: fall back to the smallest free one rather than overflow.
        do ++freeNo;
        while (used.count(freeNo));
        used.insert(freeNo);
        rules[i]->no = freeNo;
    }
}

const char* CheckRuleTolKey(std::string_view check) {
    return check == "overlap" || check == "gap" ? "tolw" : "tol";
}

// The order is fixed: unit, then direction, then origin. In a template with gon, clockwise and
// north, 100 becomes 90, then -90, then 0, which is east.
double TemplateAngleToMath(const TTemplate& t, double angle) {
    double d = angle;
    if (SameTextAscii(t.angleUnit, "rad"))
        d *= 57.29577951308232;
    else if (SameTextAscii(t.angleUnit, "gon"))
        d *= 0.9;
    if (SameTextAscii(t.angleDir, "cw")) d = -d;
    if (SameTextAscii(t.angleOrigin, "north")) d += 90;
    return ReduceDegrees(d);
}

// Undoes the steps of TemplateAngleToMath in reverse order: with gon, clockwise and north, 0
// becomes -90, then 90, then 100. The unit comes last because the reduction to one turn works in
// degrees.
double MathAngleToTemplate(const TTemplate& t, double angle) {
    double d = angle;
    if (SameTextAscii(t.angleOrigin, "north")) d -= 90;
    if (SameTextAscii(t.angleDir, "cw")) d = -d;
    d = ReduceDegrees(d);
    // An angle a hair below a full turn, such as 359.99997, becomes 0, so that rounding for
    // display does not turn it into 360.
    if (d > 359.99995) d = 0;
    if (SameTextAscii(t.angleUnit, "rad"))
        d *= 0.017453292519943295;
    else if (SameTextAscii(t.angleUnit, "gon"))
        d /= 0.9;
    return d;
}
