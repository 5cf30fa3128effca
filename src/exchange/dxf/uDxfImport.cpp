#include "exchange/dxf/uDxfImport.h"

#include <algorithm>
#include <cmath>

namespace {
bool IsSupportedKind(std::string_view type) {
    static const char* const kinds[] = {"POINT",   "LINE", "LWPOLYLINE", "POLYLINE", "ARC",    "CIRCLE",
                                        "ELLIPSE", "TEXT", "MTEXT",      "INSERT",   "ATTRIB", "DIMENSION"};
    return std::find(std::begin(kinds), std::end(kinds), type) != std::end(kinds);
}

// The national grid's window in metres, bounds included.
bool InEovWindow(double x, double y) {
    return x >= 400000 && x <= 960000 && y >= 30000 && y <= 380000;
}
} // namespace

const std::array<TDxfUnit, 7>& DxfUnitFactors() {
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

void TDxfImport::ScanDrawing() {
    for (const auto& e : Dxf.Entities) ScanEntity(*e);
    for (const auto& b : Dxf.Blocks) {
        auto info = std::make_unique<TDxfBlockInfo>();
        info->Block = b.get();
        AnalyseBlock(*info);
        BlockInfos.push_back(std::move(info));
    }
}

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
            if (child->Name != "ATTRIB") continue;
            ++KindInfoFor("ATTRIB")->Count;
            ++LayerInfoFor(child->LayerName())->Count;
        }
    }
    if (!e.HasCode(10)) return;
    const double x = e.GetFloat(10, 0), y = e.GetFloat(20, 0);
    if (std::fabs(x) + std::fabs(y) <= 0) return;
    BoxExtendPt(Extent, {x, y});
    ++PositionedCount;
    const auto& units = DxfUnitFactors();
    for (size_t i = 0; i < units.size(); ++i)
        if (InEovWindow(x * units[i].Factor, y * units[i].Factor)) ++UnitVotes[i];
}

void TDxfImport::AnalyseBlock(TDxfBlockInfo& info) {
    TCountSink sink(this);
    sink.ArcDeviation = 0.01;
    sink.KindFilter = false;
    TDxfInh inh;
    inh.Layer = "0";
    inh.LineType.clear();
    for (const auto& e : info.Block->Entities) {
        if (e->Name == "ATTDEF") {
            const std::string tag = UpperAscii(Trim(e->GetStr(2, "")));
            if (!tag.empty() && std::find(info.Tags.begin(), info.Tags.end(), tag) == info.Tags.end())
                info.Tags.push_back(tag);
        }
        WalkEntity(*this, *e, XfIdentity(), inh, 1, sink);
    }
    info.ElementCount = sink.ElementCount;
    info.DrawableCount = sink.DrawableCount;
    info.OtherCount = sink.OtherCount;
}

std::string FirstPresentTag(const std::vector<std::string>& tags,
                            const std::vector<std::string>& candidates) {
    for (const std::string& c : candidates)
        if (std::find(tags.begin(), tags.end(), c) != tags.end()) return c;
    return std::string();
}

namespace {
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

std::string InsUnitsName(int32_t code) {
    const TInsUnit* u = FindInsUnit(code);
    return u ? std::string(u->Name) : "egyéb (" + std::to_string(code) + ")";
}

std::string UnitNameForFactor(double factor) {
    for (const TDxfUnit& u : DxfUnitFactors())
        if (std::fabs(u.Factor - factor) <= 1e-9 * u.Factor) return u.Name;
    return std::string();
}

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
