// The batch edit operations. Each one walks its list once and changes objects through the map's own
// operations, so the map's indexes and derived data stay in step.
#include "edit/uBatchEdit.h"

#include "model/uGeometry.h"

#include <algorithm>

namespace {
bool IsAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool IsAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reverses the rings of one object as the mode asks; true when any ring turned.
bool OrientRings(const TMapDoc& map, TPolyEnt* poly, int32_t mode) {
    if (mode == 1) {
        for (TIdArray& ring : poly->Rings) ReverseIdArray(ring);
        return !poly->Rings.empty();
    }
    if (!poly->IsPolygon() && !poly->IsClosed()) return false;
    const bool wantClockwise = mode == 2;
    bool changed = false;
    for (size_t r = 0; r < poly->Rings.size(); ++r) {
        const bool clockwise = IsClockwise(map.RingCoords(poly, static_cast<int32_t>(r)));
        // The outer ring takes the wanted turn, holes the other one.
        const bool reverse = r == 0 ? clockwise != wantClockwise : clockwise == wantClockwise;
        if (!reverse) continue;
        ReverseIdArray(poly->Rings[r]);
        changed = true;
    }
    return changed;
}
} // namespace

TPt FlagDirectionVector(int32_t index) {
    constexpr double s = 0.7071067811865476;
    static constexpr std::array<TPt, 8> vectors = {TPt{0, 1},  TPt{s, s},   TPt{1, 0},  TPt{s, -s},
                                                   TPt{0, -1}, TPt{-s, -s}, TPt{-1, 0}, TPt{-s, s}};
    return vectors[static_cast<size_t>(std::clamp(index, 0, 7))];
}

void ReverseIdArray(TIdArray& ids) {
    std::reverse(ids.begin(), ids.end());
}

bool HasSourcePrefix(const std::string& body) {
    size_t i = 0;
    if (i < body.size() && body[i] == '?') ++i;
    if (i >= body.size()) return false;
    const char first = body[i];
    if (IsAsciiDigit(first)) {
        while (i < body.size() && (IsAsciiDigit(body[i]) || body[i] == '|')) ++i;
    } else if (IsAsciiLetter(first) || first == '_') {
        while (i < body.size() && (IsAsciiLetter(body[i]) || IsAsciiDigit(body[i]) || body[i] == '_')) ++i;
    } else {
        return false;
    }
    return i < body.size() && body[i] == '.';
}

std::string QualifySmartTemplate(const std::string& tmpl, int32_t layerNo) {
    const std::string layer = std::to_string(layerNo) + ".";
    std::string out;
    out.reserve(tmpl.size() + 16);
    size_t i = 0;
    while (i < tmpl.size()) {
        const size_t open = tmpl.find('{', i);
        const size_t close = open == std::string::npos ? open : tmpl.find('}', open + 1);
        if (close == std::string::npos) {
            out.append(tmpl, i, std::string::npos);
            break;
        }
        out.append(tmpl, i, open + 1 - i);
        const std::string body = tmpl.substr(open + 1, close - open - 1);
        if (!body.empty() && !HasSourcePrefix(body)) {
            if (body[0] == '?')
                out += "?" + layer + body.substr(1);
            else
                out += layer + body;
        } else {
            out += body;
        }
        out += '}';
        i = close + 1;
    }
    return out;
}

std::unique_ptr<TTextEnt> CreateAreaSmartLabel(const TMapDoc& map, const TPolyEnt* polygon,
                                               const std::string& tmpl, int32_t textLayer,
                                               const std::string& styleId) {
    if (!polygon || !polygon->IsPolygon() || polygon->Rings.empty()) return nullptr;
    const TPt p = PolygonLabelPoint(map.RingCoords(polygon, 0));
    const std::string qualified = QualifySmartTemplate(tmpl, polygon->Layer);
    constexpr double sameTol = 0.001;
    TMapObjArray near;
    map.ObjectsInBox(BoxInflate(BoxOfPoints({p}), sameTol), near);
    for (const TMapObject* o : near) {
        const auto* t = dynamic_cast<const TTextEnt*>(o);
        if (t && t->Layer == textLayer && t->Tmpl == qualified && PtDist({t->X, t->Y}, p) < sameTol)
            return nullptr;
    }
    auto label = std::make_unique<TTextEnt>();
    label->Layer = textLayer;
    label->X = p.X;
    label->Y = p.Y;
    label->HAlign = 1;
    label->VAlign = 1;
    label->Just = 1;
    label->Tmpl = qualified;
    label->Text = qualified;
    label->Style = styleId;
    return label;
}

int32_t SetRingOrientation(TMapDoc& map, const TMapObjArray& objs, int32_t mode) {
    if (mode < 1 || mode > 3) return 0;
    int32_t changed = 0;
    for (TMapObject* o : objs) {
        auto* poly = dynamic_cast<TPolyEnt*>(o);
        if (!poly || (poly->Kind != okPolyline && poly->Kind != okPolygon)) continue;
        if (!OrientRings(map, poly, mode)) continue;
        map.ObjectGeometryChanged(poly);
        ++changed;
    }
    return changed;
}
