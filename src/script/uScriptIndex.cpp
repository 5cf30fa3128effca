#include "script/uScriptIndex.h"

#include "model/uMapDoc.h"
#include "model/uObjClass.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace {
// Cells about as large as the searches: FindPoint asks within decimetres, the label searches within
// a few map millimetres of a point or a segment, AddSymbolOnce within one.
constexpr double PointCell = 1;
constexpr double TextCellMm = 8;
constexpr double SymbolCellMm = 2;
std::atomic<int64_t> GBuilds{0};

// Beyond this the cells' margin no longer covers the rounding of a coordinate: every entry is asked.
constexpr double OrdinaryReach = 1e9;

bool Ordinary(double v) {
    return std::fabs(v) < OrdinaryReach;
}

// The kind an object is searched as, or -1.
int32_t KindOf(const TMapObject* o) {
    switch (ClassOf(o)) {
    case TObjClass::Point:
        return ikPoint;
    case TObjClass::Text:
        return ikText;
    default:
        // The symbol test has always gone by the kind alone.
        return o->GetKind() == okSymbol ? ikSymbol : -1;
    }
}
} // namespace

TScriptMapIndex::TScriptMapIndex(const TMapDoc& doc, double scale)
    : Doc(doc), Scale(scale > 0 && std::isfinite(scale) ? scale : 1) {}

bool TScriptMapIndex::InStep() const {
    return Restores == Doc.RestoreCounter && Known == Doc.Objects.size();
}

void TScriptMapIndex::Build() {
    ++GBuilds;
    Ids.clear();
    EnteredAt.clear();
    PointEntry.Clear();
    Grids.clear();
    Grids.emplace_back(PointCell);
    Grids.emplace_back(TextCellMm * Scale);
    Grids.emplace_back(SymbolCellMm * Scale);
    Grids.emplace_back(TextCellMm * Scale);
    for (const auto& o : Doc.Objects) Enter(o.get(), false);
    Known = Doc.Objects.size();
    Restores = Doc.RestoreCounter;
}

void TScriptMapIndex::EnterAt(TScriptIndexKind kind, int32_t entry, TPt at) {
    Grids[static_cast<size_t>(kind)].Cells.AddPoint(entry, at);
    if (kind == ikPoint) Grids[ikPointWide].Cells.AddPoint(entry, at);
}

void TScriptMapIndex::Enter(const TMapObject* obj, bool added) {
    const int32_t kind = KindOf(obj);
    if (kind < 0) {
        if (!added) return;
        // The follow-up of a new line may have rounded its vertices onto the layer's grid.
        for (const int32_t id : Doc.ObjectPointIds(obj)) {
            const int32_t entry = PointEntry.Find(id);
            const TMapPoint* p = entry >= 0 ? Doc.FindPointById(id) : nullptr;
            if (!p) continue;
            const TPt at{p->X, p->Y};
            TPt& was = EnteredAt[static_cast<size_t>(entry)];
            if (at.X == was.X && at.Y == was.Y) continue;
            EnterAt(ikPoint, entry, at);
            was = at;
        }
        return;
    }
    const int32_t entry = static_cast<int32_t>(Ids.size());
    Ids.push_back(obj->Id);
    Grids[static_cast<size_t>(kind)].All.push_back(entry);
    if (kind == ikPoint) Grids[ikPointWide].All.push_back(entry);
    TPt at;
    if (kind == ikPoint) {
        const auto* p = static_cast<const TMapPoint*>(obj);
        at = {p->X, p->Y};
        PointEntry.Set(p->Id, entry);
    } else if (kind == ikText) {
        const auto* t = static_cast<const TTextEnt*>(obj);
        at = {t->X, t->Y};
        if (t->HasAnchorPoint()) EnterAt(ikText, entry, t->AnchorPoint());
    } else {
        const auto* s = static_cast<const TSymbolEnt*>(obj);
        at = {s->X, s->Y};
    }
    EnterAt(static_cast<TScriptIndexKind>(kind), entry, at);
    EnteredAt.push_back(at);
}

void TScriptMapIndex::ObjectAdded(const TMapObject* obj) {
    // Anything else than this one object more: the next question builds again.
    if (!obj || Restores != Doc.RestoreCounter || Known + 1 != Doc.Objects.size()) return;
    Enter(obj, true);
    ++Known;
}

void TScriptMapIndex::ObjectRemoved() {
    if (Restores == Doc.RestoreCounter && Known == Doc.Objects.size() + 1) --Known;
}

const std::vector<int32_t>& TScriptMapIndex::Near(TScriptIndexKind kind, TPt p, double r) {
    if (!InStep()) Build();
    TKindGrid& g = Grids[static_cast<size_t>(kind)];
    if (!(Ordinary(p.X) && Ordinary(p.Y) && r >= 0 && Ordinary(r))) {
        Found = g.All;
        return Found;
    }
    // A hair wider than r, so that no rounding of the search square loses an entry the caller's
    // distance test keeps.
    g.Cells.QueryAround(p, r * (1 + 1e-9));
    Found = g.Cells.Results();
    std::sort(Found.begin(), Found.end());
    return Found;
}

TMapObject* TScriptMapIndex::ObjectOf(int32_t entry) const {
    return entry >= 0 && static_cast<size_t>(entry) < Ids.size()
               ? Doc.FindById(Ids[static_cast<size_t>(entry)])
               : nullptr;
}

int64_t ScriptMapIndexBuildCount() {
    return GBuilds.load();
}
