#include "rightsofway/uVezjogReport.h"

#include "data/uExprText.h"
#include "model/uMapDoc.h"
#include "model/uText.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <unordered_map>

// ---- settings

namespace {

std::string VezjogKey(std::string_view name) {
    return "vezjog." + std::string(name);
}

} // namespace

std::string VezjogMapValue(const TMapDoc& map, std::string_view name) {
    return map.Meta.Value(VezjogKey(name));
}

void SetVezjogMapValue(TMapDoc& map, std::string_view name, const std::string& value) {
    if (VezjogMapValue(map, name) == value) return;
    map.SetMapData(VezjogKey(name), value);
    map.SetModified(true);
}

int32_t VezjogMapInt(const TMapDoc& map, std::string_view name, int32_t def) {
    int32_t v = 0;
    return TryStrToInt(Trim(VezjogMapValue(map, name)), v) ? v : def;
}

void SetVezjogMapInt(TMapDoc& map, std::string_view name, int32_t value, int32_t def) {
    SetVezjogMapValue(map, name, value == def ? std::string() : std::to_string(value));
}

std::string LowerText(std::string_view s) {
    return Utf8ChangeCase(s, false);
}

namespace {

// ---- line description

double TypeNumericKey(const std::string& type) {
    std::string head;
    for (char c : type) {
        if (c >= '0' && c <= '9')
            head += c;
        else if (c == '.' || c == ',')
            head += '.';
        else
            break;
    }
    double v = 0;
    return TryStrToFloatInv(head, v) ? v : 1e9;
}

} // namespace

void ComputeRightOfWay(TVezjogReport& report, const TMapDoc&) {
    report.Parcels.clear();
    report.Warnings.clear();
}

const TCadIngatlan* FindCadastreProperty(const TMapDoc&, int32_t, int32_t, const std::string&) {
    return nullptr;
}

std::string DescribeLineTypes(const std::vector<std::string>& types, const std::vector<std::string>& kinds) {
    struct TGroup {
        std::string Type;
        double Key = 1e9;
        std::vector<std::string> Kinds;
    };
    std::vector<TGroup> groups;
    for (size_t i = 0; i < types.size(); ++i) {
        const std::string type = Trim(types[i]);
        const std::string kind = i < kinds.size() ? Trim(kinds[i]) : std::string();
        if (type.empty() && kind.empty()) continue;
        auto g = std::find_if(groups.begin(), groups.end(),
                              [&](const TGroup& x) { return SameTextUnicode(x.Type, type); });
        if (g == groups.end()) {
            TGroup fresh{type, TypeNumericKey(type), {}};
            auto at = groups.end();
            if (!type.empty())
                at = std::find_if(groups.begin(), groups.end(),
                                  [&](const TGroup& x) { return x.Key > fresh.Key; });
            g = groups.insert(at, std::move(fresh));
        }
        if (!kind.empty() && std::none_of(g->Kinds.begin(), g->Kinds.end(),
                                          [&](const std::string& k) { return SameTextUnicode(k, kind); }))
            g->Kinds.push_back(kind);
    }
    std::string out;
    for (TGroup& g : groups) {
        std::stable_sort(g.Kinds.begin(), g.Kinds.end(), [](const std::string& a, const std::string& b) {
            return FoldCaseUnicode(a) < FoldCaseUnicode(b);
        });
        std::string kindsText;
        for (const std::string& k : g.Kinds) kindsText += (kindsText.empty() ? "" : " és ") + k;
        if (!out.empty()) out += ", ";
        if (g.Type.empty())
            out += kindsText;
        else
            out += g.Type + (kindsText.empty() ? "-os vezeték" : "-os " + kindsText);
    }
    return out;
}
