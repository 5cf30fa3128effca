/*
 * Takes stock of a loaded DXF drawing and derives import settings from it: the unit factor, the
 * map scale, and whether each block becomes a point, a symbol or is exploded. ReadFile loads the
 * drawing and passes control to ScanDrawing, which walks the entities once to count kinds, layers,
 * inserts and unit votes, then analyses the block definitions. The unit and scale guesses come
 * last because they read the extent, votes and text heights left in members by that walk. The
 * lookup tables supply the tag names, unit factors and Hungarian labels.
 */
#include "exchange/dxf/uDxfImport.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace {
// Exact comparison, so the type has to arrive trimmed and upper-cased, as TDxfEntity::Name holds
// it.
bool IsSupportedKind(std::string_view type) {
    static const char* const kinds[] = {"POINT",   "LINE", "LWPOLYLINE", "POLYLINE", "ARC",    "CIRCLE",
                                        "ELLIPSE", "TEXT", "MTEXT",      "INSERT",   "ATTRIB", "DIMENSION"};
    return std::find(std::begin(kinds), std::end(kinds), type) != std::end(kinds);
}

// The national grid's window in metres, bounds included.
bool InEovWindow(double x, double y) {
    // The x and y ranges do not overlap, so a pair with its axes swapped falls outside: (650000,
    // 240000) is in, (240000, 650000) is not.
    return x >= 400000 && x <= 960000 && y >= 30000 && y <= 380000;
}
} // namespace

const std::array<TDxfUnit, 7>& DxfUnitFactors() {
    // Metres per drawing unit. UnitVotes is indexed by position in this array, so its order and
    // length must stay in step; on equal votes the earlier unit wins.
    static const std::array<TDxfUnit, 7> units = {{{1.0, "méter"},
                                                   {0.1, "deciméter"},
                                                   {0.01, "centiméter"},
                                                   {0.001, "milliméter"},
                                                   {1000.0, "kilométer"},
                                                   {0.0254, "hüvelyk"},
                                                   {0.3048, "láb"}}};
    return units;
}

void TDxfImport::ReadFile(const std::string& path) {
    Dxf.LoadFromFile(path);
    ScanDrawing();
}

namespace {
const std::vector<std::string>& NumberTags() {
    // Order is preference: a block with both PT and PSZ gets PSZ. Entries are upper case because
    // AnalyseBlock upper-cases the tags it collects.
    static const std::vector<std::string> t = {"PSZ",  "PONTSZAM", "PONTSZÁM", "PSZAM", "PONTSZ", "PNT",
                                               "PONT", "POINT",    "PT",       "NO",    "SZAM"};
    return t;
}
const std::vector<std::string>& CodeTags() {
    static const std::vector<std::string> t = {"KOD", "KÓD", "PONTKOD", "PONTKÓD", "PKOD", "CODE"};
    return t;
}
const std::vector<std::string>& HeightTags() {
    static const std::vector<std::string> t = {"MAG", "MAGASSAG", "MAGASSÁG", "Z", "ELEV", "ELEVATION", "H"};
    return t;
}
const std::vector<std::string>& DescTags() {
    static const std::vector<std::string> t = {"LEIRAS",      "LEÍRÁS", "DESC",
                                               "DESCRIPTION", "MEGJ",   "MEGJEGYZES"};
    return t;
}

// Blocks matched here get no TDxfBlockInfo, so their inserts are not tallied. The prefix test also
// catches numbered names such as *PAPER_SPACE0.
bool IsLayoutBlock(const TDxfBlock& b) {
    const std::string up = UpperAscii(b.Name);
    return up.starts_with("*MODEL_SPACE") || up.starts_with("*PAPER_SPACE") || (b.Flags & (4 | 32)) != 0;
}

// Insert X scales taken to the nearest millionth; the first value met wins a tie.
struct TScaleVotes {
    // Kept in order of first occurrence, which the strict comparison in Best needs for its tie
    // rule.
    std::vector<std::pair<int64_t, int32_t>> Votes;
    void Add(double scale) {
        const double a = std::fabs(scale);
        // The negated test also drops NaN. The upper limit keeps a * 1e6 within 1e18, which fits
        // the 64-bit key. Mirrored inserts count with plain ones: -0.5 and 0.5 both give key
        // 500000.
        if (!(a >= 1e-6) || a > 1e12) return;
        const int64_t key = std::llround(a * 1e6);
        for (auto& v : Votes)
            if (v.first == key) {
                ++v.second;
                return;
            }
        Votes.emplace_back(key, 1);
    }
    double Best() const {
        const std::pair<int64_t, int32_t>* best = nullptr;
        for (const auto& v : Votes)
            if (!best || v.second > best->second) best = &v;
        // Zero means no usable scale was met; the caller then leaves InsertScale as it was.
        return best ? static_cast<double>(best->first) / 1e6 : 0;
    }
};
} // namespace

void TDxfImport::ScanDrawing() {
    Options.CodePage = Dxf.CodePage();
    // Layers of the table come first, so those without entities are listed too, with a zero count.
    for (const auto& layer : Dxf.Layers) LayerInfoFor(layer->Name);
    std::unordered_map<const TDxfBlock*, size_t> index;
    for (const auto& b : Dxf.Blocks) {
        if (IsLayoutBlock(*b)) continue;
        auto info = std::make_unique<TDxfBlockInfo>();
        info->Block = b.get();
        // Positions in BlockInfos, shared with votes. They hold only until the first erase below,
        // so the scales must be assigned before it.
        index.emplace(b.get(), BlockInfos.size());
        BlockInfos.push_back(std::move(info));
    }
    // One pass over the entities for everything, the blocks' inserts included: a drawing read from
    // a file is read again for each pass.
    std::vector<double> heights;
    std::vector<TScaleVotes> votes(BlockInfos.size());
    std::unordered_set<std::string> seen;
    PointSources.clear();
    Dxf.ForEachEntityAt([&](const TDxfEntity& e, size_t place) {
        // Remembered places let a later pass read just these entities through ForEachEntityOf.
        if (e.Name == "POINT" || e.Name == "INSERT" || e.Name == "DIMENSION") PointSources.push_back(place);
        ScanEntity(e);
        if (e.Name == "TEXT" || e.Name == "MTEXT") {
            const double h = e.GetFloat(40, 0);
            if (h > 0) heights.push_back(h);
            KeepTextSample(e.GetStr(1, "").substr(0, 80), seen);
        }
        if (e.Name != "INSERT") return true;
        const TDxfBlock* b = Dxf.FindBlock(e.GetStr(2, ""));
        // An insert of an unknown or layout block ends here; returning true keeps the walk going.
        auto it = b ? index.find(b) : index.end();
        if (it == index.end()) return true;
        ++BlockInfos[it->second]->InsertCount;
        votes[it->second].Add(e.GetFloat(41, 1.0));
        return true;
    });
    // Counts only texts with a positive height.
    TextCount = static_cast<int32_t>(heights.size());
    PointSourcesKnown = true;

    for (size_t i = 0; i < BlockInfos.size(); ++i) {
        const double s = votes[i].Best();
        if (s > 0) BlockInfos[i]->InsertScale = s;
    }
    // Backwards, so that erasing does not shift entries still to be visited. Only inserts met in
    // the entity walk count; one nested inside another block does not keep a starred block listed.
    for (size_t i = BlockInfos.size(); i-- > 0;)
        if (BlockInfos[i]->InsertCount == 0 && BlockInfos[i]->Block->Name.starts_with("*"))
            BlockInfos.erase(BlockInfos.begin() + static_cast<std::ptrdiff_t>(i));

    for (auto& info : BlockInfos) {
        AnalyseBlock(*info);
        info->NumberTag = FirstPresentTag(info->Tags, NumberTags());
        info->CodeTag = FirstPresentTag(info->Tags, CodeTags());
        info->HeightTag = FirstPresentTag(info->Tags, HeightTags());
        info->DescTag = FirstPresentTag(info->Tags, DescTags());
        // A number tag decides first, however many elements the block has; only blocks without one
        // are judged by size.
        if (!info->NumberTag.empty())
            info->Mode = TDxfBlockMode::bmPoint;
        else if (info->ElementCount <= Options.MaxSymbolElements)
            info->Mode = TDxfBlockMode::bmSymbol;
        else
            info->Mode = TDxfBlockMode::bmExplode;
    }

    std::sort(heights.begin(), heights.end());
    // For an even count this is the upper middle value: 2, 3, 5, 8 gives 5.
    MedianTextHeight = heights.empty() ? 0 : heights[heights.size() / 2];
    SuggestedUnit = GuessUnitFactor();
    Options.UnitFactor = SuggestedUnit;
    SuggestedScale = SuggestScale(SuggestedUnit);
    Options.Scale = SuggestedScale;
}

// Tells whether factor f gives believable sizes in metres: text 0.02 to 50 high, extent at most
// 50000. A median height of 2000 fails with 1.0 but passes with 0.001, being 2 m.
bool TDxfImport::UnitPlausible(double f) const {
    const bool emptyExtent = BoxIsEmpty(Extent);
    const double size = emptyExtent ? 0 : std::max(Extent.MaxX - Extent.MinX, Extent.MaxY - Extent.MinY);
    if (MedianTextHeight > 0) {
        const double h = MedianTextHeight * f;
        if (!(h >= 0.02 && h <= 50)) return false;
        return emptyExtent || size * f <= 50000;
    }
    if (emptyExtent) return true;
    const double s = size * f;
    // Without texts, the extent must be 1 to 50000 m. A zero size, as from a single position,
    // rules nothing out.
    return !(s > 0 && (s < 1 || s > 50000));
}

double TDxfImport::GuessUnitFactor() const {
    const auto& units = DxfUnitFactors();
    int32_t best = -1;
    for (size_t i = 0; i < units.size(); ++i) {
        // Kilometres are never proposed from votes, and a unit without votes cannot become best.
        if (units[i].Factor == 1000.0 || UnitVotes[i] == 0) continue;
        if (best < 0 || UnitVotes[i] > UnitVotes[static_cast<size_t>(best)]) best = static_cast<int32_t>(i);
    }
    // Needs at least 80 percent of the positions: 8 of 10 passes, 7 does not. Widened to 64 bits
    // so the products cannot overflow. With no positions best is still -1.
    if (best >= 0 && int64_t(UnitVotes[static_cast<size_t>(best)]) * 10 >= int64_t(PositionedCount) * 8)
        return units[static_cast<size_t>(best)].Factor;
    if (UnitPlausible(1.0)) return 1.0;
    const double g = InsUnitsFactor(Dxf.InsUnits);
    // Excludes the 0 of an unknown or unspecified code, and kilometres. The drawing's own unit is
    // consulted only after metres proved implausible.
    if (g > 0 && g < 1000 && UnitPlausible(g)) return g;
    // The first plausible factor wins, so the order matters.
    for (double f : {0.001, 0.01, 0.1, 0.0254, 0.3048})
        if (UnitPlausible(f)) return f;
    return 1.0;
}

double TDxfImport::SuggestScale(double f) const {
    if (!(MedianTextHeight > 0) || !(f > 0)) return 1000;
    // The scale at which the median text would be 2 mm high on paper: 3 m gives 1500. Distances
    // are compared as logarithms, so by ratio, and 1500 goes to 2000 rather than 1000.
    const double c = MedianTextHeight * f * 1000 / 2;
    static const double scales[] = {50,   100,  200,   250,   500,   1000, 2000,
                                    4000, 5000, 10000, 20000, 25000, 50000};
    double best = scales[0], bestDist = std::fabs(std::log(scales[0] / c));
    for (double s : scales) {
        const double d = std::fabs(std::log(s / c));
        if (d < bestDist) {
            best = s;
            bestDist = d;
        }
    }
    return best;
}

// Collects distinct raw texts with at least one non-ASCII byte, as pure ASCII reads the same
// whatever the code page. The caller owns seen, which must last for the whole walk.
void TDxfImport::KeepTextSample(std::string_view text, std::unordered_set<std::string>& seen) {
    if (TextSamples.size() >= MaxTextSamples || text.empty()) return;
    if (std::none_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 128; }))
        return;
    if (seen.emplace(text).second) TextSamples.emplace_back(text);
}

// Finds or creates the entry, ignoring ASCII case; the spelling met first is kept. The index holds
// plain pointers, which stay valid while LayerInfos grows because each entry is allocated
// separately.
TDxfLayerInfo* TDxfImport::LayerInfoFor(std::string_view name) {
    const std::string key = UpperAscii(name);
    auto it = LayerIndex.find(key);
    if (it != LayerIndex.end()) return it->second;
    auto info = std::make_unique<TDxfLayerInfo>();
    info->Name = name;
    info->DxfLayer = Dxf.FindLayer(name);
    TDxfLayerInfo* p = info.get();
    LayerInfos.push_back(std::move(info));
    LayerIndex.emplace(key, p);
    return p;
}

TDxfKindInfo* TDxfImport::KindInfoFor(std::string_view type) {
    auto it = Kinds.find(std::string(type));
    if (it != Kinds.end()) return it->second;
    auto info = std::make_unique<TDxfKindInfo>();
    info->Name = type;
    info->Supported = IsSupportedKind(type);
    info->Import = info->Supported;
    TDxfKindInfo* p = info.get();
    KindInfos.push_back(std::move(info));
    Kinds.emplace(p->Name, p);
    return p;
}

// Matches by block identity, not name. Null for an unknown block and for one left out of
// BlockInfos, such as a layout block.
TDxfBlockInfo* TDxfImport::BlockInfoFor(std::string_view blockName) const {
    const TDxfBlock* block = Dxf.FindBlock(blockName);
    if (!block) return nullptr;
    for (const auto& info : BlockInfos)
        if (info->Block == block) return info.get();
    return nullptr;
}

void TDxfImport::ScanEntity(const TDxfEntity& e) {
    ++KindInfoFor(e.Name)->Count;
    ++LayerInfoFor(e.LayerName())->Count;
    if (e.Name == "INSERT") {
        for (const auto& child : e.Children) {
            // Attributes are children of their insert and are not walked on their own, so they are
            // counted here under their own kind and layer.
            if (child->Name != "ATTRIB") continue;
            ++KindInfoFor("ATTRIB")->Count;
            ++LayerInfoFor(child->LayerName())->Count;
        }
    }
    if (!e.HasCode(10)) return;
    const double x = e.GetFloat(10, 0), y = e.GetFloat(20, 0);
    // A position at exactly the origin is left out; it would stretch the extent of a drawing lying
    // at grid coordinates and dilute the unit votes.
    if (std::fabs(x) + std::fabs(y) <= 0) return;
    BoxExtendPt(Extent, {x, y});
    ++PositionedCount;
    const auto& units = DxfUnitFactors();
    // A position votes for at most one unit: the x window spans a ratio of 2.4, while the closest
    // two factors, 0.0254 and 0.01, are 2.54 apart.
    for (size_t i = 0; i < units.size(); ++i)
        if (InEovWindow(x * units[i].Factor, y * units[i].Factor)) ++UnitVotes[i];
}

// Gathers the attribute tags and walks the definition untransformed into a counting sink. The mode
// choice in ScanDrawing depends on both results.
void TDxfImport::AnalyseBlock(TDxfBlockInfo& info) {
    TCountSink sink(this);
    sink.ArcDeviation = 0.01;
    sink.KindFilter = false;
    // Counted far enough to choose between a symbol and exploding, not through a whole block tree.
    sink.MaxWalkCells = std::min(sink.MaxWalkCells, DxfMaxInsertCells);
    TDxfInh inh;
    inh.Layer = "0";
    inh.LineType.clear();
    for (const auto& e : info.Block->Entities) {
        if (e->Name == "ATTDEF") {
            const std::string tag = UpperAscii(Trim(e->GetStr(2, "")));
            // Empty and repeated tags are skipped, so Tags holds each name once, in file order.
            if (!tag.empty() && std::find(info.Tags.begin(), info.Tags.end(), tag) == info.Tags.end())
                info.Tags.push_back(tag);
        }
        WalkEntity(*this, *e, XfIdentity(), inh, 1, sink);
    }
    info.ElementCount = sink.ElementCount;
    info.DrawableCount = sink.DrawableCount;
    info.OtherCount = sink.OtherCount;
}

// The order of candidates decides, not that of tags. An empty result means none is present.
std::string FirstPresentTag(const std::vector<std::string>& tags,
                            const std::vector<std::string>& candidates) {
    for (const std::string& c : candidates)
        if (std::find(tags.begin(), tags.end(), c) != tags.end()) return c;
    return std::string();
}

namespace {
// Factor is metres per unit. Code 0 has a name but factor 0, so InsUnitsFactor answers the same
// for it as for an unknown code.
struct TInsUnit {
    int32_t Code;
    double Factor;
    const char* Name;
};
const TInsUnit* FindInsUnit(int32_t code) {
    static const TInsUnit units[] = {
        {0, 0, "nincs megadva"},  {1, 0.0254, "hüvelyk"},
        {2, 0.3048, "láb"},       {4, 0.001, "milliméter"},
        {5, 0.01, "centiméter"},  {6, 1.0, "méter"},
        {7, 1000.0, "kilométer"}, {10, 0.9144, "yard"},
        {14, 0.1, "deciméter"},   {21, 0.3048006096012192, "amerikai földmérési láb"}};
    for (const TInsUnit& u : units)
        if (u.Code == code) return &u;
    return nullptr;
}
} // namespace

double InsUnitsFactor(int32_t code) {
    const TInsUnit* u = FindInsUnit(code);
    return u ? u->Factor : 0;
}

// A code not in the table still gets a label that shows its number, for example "egyéb (3)".
std::string InsUnitsName(int32_t code) {
    const TInsUnit* u = FindInsUnit(code);
    return u ? std::string(u->Name) : "egyéb (" + std::to_string(code) + ")";
}

// The relative tolerance absorbs rounding yet keeps near units apart: 0.3048006096 differs from
// 0.3048 by about 2e-6 and gets an empty name, as does the yard.
std::string UnitNameForFactor(double factor) {
    for (const TDxfUnit& u : DxfUnitFactors())
        if (std::fabs(u.Factor - factor) <= 1e-9 * u.Factor) return u.Name;
    return std::string();
}

// Covers the same types as IsSupportedKind; a type added to one needs an entry in the other, or it
// is labelled as unsupported.
std::string DxfKindDescription(std::string_view type) {
    static const std::pair<const char*, const char*> table[] = {
        {"POINT", "pont (pontszám és kód nélkül)"},
        {"LINE", "vonallánc (két technikai ponttal)"},
        {"LWPOLYLINE", "vonallánc / poligon"},
        {"POLYLINE", "vonallánc / poligon"},
        {"ARC", "ív"},
        {"CIRCLE", "kör"},
        {"ELLIPSE", "vonallánc (közelítés)"},
        {"TEXT", "felirat"},
        {"MTEXT", "felirat (többsoros)"},
        {"INSERT", "jelkulcs / pont / szétbontás (a Blokkok lapon)"},
        {"ATTRIB", "felirat (blokk-attribútum)"},
        {"DIMENSION", "szétbontva (vonalak, feliratok)"}};
    for (const auto& [t, d] : table)
        if (type == t) return d;
    return "nem támogatott";
}
