// TMapDoc: the undo and redo stacks of snapshots and the snapshot routines (take, restore, clone),
// the layer-label switch that rides on them, the re-anchoring of text leaders, and the rewrites of
// symbol references in the document and on both stacks.
#include "model/uMapDoc.h"
#include "model/uPointLookup.h"

#include "model/uGeometry.h"
#include "model/uTemplate.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <utility>

namespace {

constexpr size_t MaxUndoSteps = 100;
constexpr double MovedEps = 1e-9;
constexpr double LeaderReach = 0.001;

std::unique_ptr<TSnapshot> TakeNewest(TSnapshotStack& stack) {
    std::unique_ptr<TSnapshot> s = std::move(stack.back());
    stack.pop_back();
    return s;
}

TObjectList CloneObjects(const TObjectList& objects) {
    TObjectList copies;
    copies.reserve(objects.size());
    for (const auto& o : objects) copies.push_back(o->Clone());
    return copies;
}

// Puts a snapshot's state into the document with the given objects and baseline, which are
// either copies or, for a snapshot freed right after, its own (nobody else ever saw them).
void RestoreContent(TMapDoc& doc, const TSnapshot& s, TObjectList objects,
                    std::unique_ptr<TSnapshot> baseline) {
    const size_t records = std::min(s.LabelLayers.size(), s.LabelShows.size());
    for (size_t i = 0; i < records; ++i)
        if (TLayerDef* layer = doc.Template->LayerByNo(s.LabelLayers[i])) layer->labelShow = s.LabelShows[i];

    doc.ResetParentIndex();
    doc.IdIndex.clear(); // holds pointers into the list freed next
    doc.Objects = std::move(objects);
    doc.NextId = s.NextId;
    doc.Meta = s.Meta;
    if (s.WithBaseline) {
        doc.Baseline = std::move(baseline);
        doc.BaselineDate = s.BaselineDate;
        doc.NewBaselineSerial();
    }
    doc.RebuildIdIndex();
    // Open point lookups held the objects just freed.
    for (TPointLookup* lookup : doc.PointLookups) lookup->Rebuild();
    doc.SetModified(true);
    ++doc.ChangeCounter;
}

void RestoreOwned(TMapDoc& doc, std::unique_ptr<TSnapshot> s) {
    TObjectList objects = std::move(s->Objects);
    std::unique_ptr<TSnapshot> baseline = std::move(s->Baseline);
    RestoreContent(doc, *s, std::move(objects), std::move(baseline));
}

// Moves the newest snapshot of `from` into the document and the current state onto `to`.
void SwapWithNewest(TMapDoc& doc, TSnapshotStack& from, TSnapshotStack& to) {
    if (from.empty()) return;
    std::unique_ptr<TSnapshot> p = TakeNewest(from);
    std::unique_ptr<TSnapshot> r = TakeSnapshot(doc, p->Caption, p->WithBaseline);
    CopyLabelShowRecords(doc, *p, *r);
    to.push_back(std::move(r));
    RestoreOwned(doc, std::move(p));
}

// Every stored copy of objects besides the document and its own baseline: the stacks and the
// baselines their snapshots carry, nested ones included.
void ForEachStackedList(TMapDoc& doc, const std::function<void(TObjectList&)>& fn) {
    for (TSnapshotStack* stack : {&doc.UndoStack, &doc.RedoStack})
        for (auto& snap : *stack)
            for (TSnapshot* s = snap.get(); s; s = s->Baseline.get()) fn(s->Objects);
}

// The old positions of the moved points in a millimetre grid, so that each anchor looks at its
// neighbourhood only. Keeps "the first move in list order" by taking the smallest index found.
class TMoveGrid {
public:
    explicit TMoveGrid(const std::vector<std::pair<TPt, TPt>>& moves) : Moves(moves) {
        for (size_t i = 0; i < moves.size(); ++i) {
            int64_t cx, cy;
            if (CellOf(moves[i].first, cx, cy))
                Cells[Key(cx, cy)].push_back(i);
            else if (std::isfinite(moves[i].first.X) && std::isfinite(moves[i].first.Y))
                Far.push_back(i);
        }
    }

    // Index of the first move whose old position lies within reach of p, or -1.
    int64_t FirstNear(TPt p) const {
        size_t best = SIZE_MAX;
        auto consider = [&](size_t i) {
            if (i < best && PtDist(Moves[i].first, p) <= LeaderReach) best = i;
        };
        int64_t cx, cy;
        if (CellOf(p, cx, cy)) {
            for (int64_t dx = -1; dx <= 1; ++dx)
                for (int64_t dy = -1; dy <= 1; ++dy) {
                    auto it = Cells.find(Key(cx + dx, cy + dy));
                    if (it == Cells.end()) continue;
                    for (size_t i : it->second) consider(i);
                }
        }
        for (size_t i : Far) consider(i);
        return best == SIZE_MAX ? -1 : static_cast<int64_t>(best);
    }

private:
    // Cells exist for coordinates whose cell number fits comfortably; others go to the far list.
    static bool CellOf(TPt p, int64_t& cx, int64_t& cy) {
        constexpr double Limit = 1e12;
        if (!(std::fabs(p.X) < Limit && std::fabs(p.Y) < Limit)) return false;
        cx = static_cast<int64_t>(std::floor(p.X / LeaderReach));
        cy = static_cast<int64_t>(std::floor(p.Y / LeaderReach));
        return true;
    }
    static uint64_t Key(int64_t cx, int64_t cy) {
        return static_cast<uint64_t>(cx) * 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(cy);
    }

    const std::vector<std::pair<TPt, TPt>>& Moves;
    std::unordered_map<uint64_t, std::vector<size_t>> Cells;
    std::vector<size_t> Far;
};

bool AnyAnchoredText(const TObjectList& objects) {
    for (const auto& o : objects)
        if (auto* t = dynamic_cast<const TTextEnt*>(o.get()); t && t->HasAnchorPoint()) return true;
    return false;
}

int32_t TurnSymbols(TObjectList& objects, const std::string& code) {
    int32_t n = 0;
    for (auto& o : objects)
        if (auto* s = dynamic_cast<TSymbolEnt*>(o.get()); s && s->Sym == code) {
            s->Angle = NormalizeDeg360(s->Angle + 180);
            ++n;
        }
    return n;
}

int32_t RenameSymbols(TObjectList& objects, const std::string& oldCode, const std::string& newCode) {
    int32_t n = 0;
    for (auto& o : objects) {
        std::string* sym = nullptr;
        if (auto* p = dynamic_cast<TMapPoint*>(o.get()))
            sym = &p->Sym;
        else if (auto* s = dynamic_cast<TSymbolEnt*>(o.get()))
            sym = &s->Sym;
        if (sym && *sym == oldCode) {
            *sym = newCode;
            ++n;
        }
    }
    return n;
}

} // namespace

// ---- snapshot routines

std::unique_ptr<TSnapshot> TakeSnapshot(const TMapDoc& doc, const std::string& caption, bool withBaseline) {
    auto s = std::make_unique<TSnapshot>();
    s->Caption = caption;
    s->NextId = doc.NextId;
    s->Meta = doc.Meta;
    s->Objects = CloneObjects(doc.Objects);
    s->WithBaseline = withBaseline;
    if (withBaseline) {
        if (doc.Baseline) s->Baseline = CloneSnapshot(*doc.Baseline);
        s->BaselineDate = doc.BaselineDate;
    }
    return s;
}

void RestoreSnapshot(TMapDoc& doc, const TSnapshot& s) {
    RestoreContent(doc, s, CloneObjects(s.Objects), s.Baseline ? CloneSnapshot(*s.Baseline) : nullptr);
}

std::unique_ptr<TSnapshot> CloneSnapshot(const TSnapshot& snapshot) {
    auto s = std::make_unique<TSnapshot>();
    s->Objects = CloneObjects(snapshot.Objects);
    s->Meta = snapshot.Meta;
    s->NextId = snapshot.NextId;
    s->Caption = snapshot.Caption;
    return s;
}

void CopyLabelShowRecords(const TMapDoc& doc, const TSnapshot& source, TSnapshot& target) {
    const size_t n = std::min(source.LabelLayers.size(), source.LabelShows.size());
    target.LabelLayers.assign(source.LabelLayers.begin(),
                              source.LabelLayers.begin() + static_cast<ptrdiff_t>(n));
    target.LabelShows.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const TLayerDef* layer = doc.Template->LayerByNo(source.LabelLayers[i]);
        target.LabelShows[i] = layer ? layer->labelShow : source.LabelShows[i];
    }
}

// ---- the stacks

void TMapDoc::PushUndo(const std::string& caption, bool withBaseline) {
    UndoStack.push_back(TakeSnapshot(*this, caption, withBaseline));
    if (UndoStack.size() > MaxUndoSteps)
        UndoStack.erase(UndoStack.begin(),
                        UndoStack.begin() + static_cast<ptrdiff_t>(UndoStack.size() - MaxUndoSteps));
    RedoStack.clear();
    ++ChangeCounter;
}

void TMapDoc::DropLastUndo() {
    if (!UndoStack.empty()) UndoStack.pop_back();
}

void TMapDoc::RevertToLastUndo() {
    if (UndoStack.empty()) return;
    RestoreOwned(*this, TakeNewest(UndoStack));
}

void TMapDoc::ClearUndoRedo() {
    UndoStack.clear();
    RedoStack.clear();
}

std::string TMapDoc::UndoCaption() const {
    return UndoStack.empty() ? std::string() : UndoStack.back()->Caption;
}

std::string TMapDoc::RedoCaption() const {
    return RedoStack.empty() ? std::string() : RedoStack.back()->Caption;
}

// The redo append onto the undo stack neither trims it nor empties the redo stack: the total
// of both stacks never grows by it.
void TMapDoc::Undo() {
    SwapWithNewest(*this, UndoStack, RedoStack);
}

void TMapDoc::Redo() {
    SwapWithNewest(*this, RedoStack, UndoStack);
}

void TMapDoc::SetLayerLabelShow(int32_t layerNo, bool value) {
    TLayerDef* layer = Template->LayerByNo(layerNo);
    if (!layer || layer->labelShow == value) return;
    if (!UndoStack.empty()) {
        TSnapshot& s = *UndoStack.back();
        if (std::find(s.LabelLayers.begin(), s.LabelLayers.end(), layerNo) == s.LabelLayers.end()) {
            // Only the value the command found is worth restoring.
            s.LabelLayers.push_back(layerNo);
            s.LabelShows.push_back(layer->labelShow);
        }
    }
    layer->labelShow = value;
}

// ---- rewrites that compare with or reach into the stored copies

bool TMapDoc::ReanchorTextLeaders() {
    if (UndoStack.empty() || !AnyAnchoredText(Objects)) return false;
    const TSnapshot& before = *UndoStack.back();
    std::unordered_map<int32_t, TPt> oldPos, oldAnchor;
    for (const auto& o : before.Objects) {
        if (auto* p = dynamic_cast<const TMapPoint*>(o.get()))
            oldPos[p->Id] = {p->X, p->Y};
        else if (auto* t = dynamic_cast<const TTextEnt*>(o.get()); t && t->HasAnchorPoint())
            oldAnchor[t->Id] = {t->FlagX, t->FlagY};
    }

    std::vector<std::pair<TPt, TPt>> moves;
    for (const auto& o : Objects) {
        auto* p = dynamic_cast<const TMapPoint*>(o.get());
        if (!p) continue;
        auto it = oldPos.find(p->Id);
        const TPt now{p->X, p->Y};
        if (it != oldPos.end() && PtDist(it->second, now) > MovedEps) moves.emplace_back(it->second, now);
    }
    if (moves.empty()) return false;

    const TMoveGrid grid(moves);
    bool moved = false;
    for (auto& o : Objects) {
        auto* t = dynamic_cast<TTextEnt*>(o.get());
        if (!t || !t->HasAnchorPoint()) continue;
        auto it = oldAnchor.find(t->Id);
        if (it == oldAnchor.end()) continue;
        const TPt anchor{t->FlagX, t->FlagY};
        if (PtDist(it->second, anchor) > MovedEps) continue; // the command placed it itself
        const int64_t m = grid.FirstNear(anchor);
        if (m < 0) continue;
        const auto& [from, to] = moves[static_cast<size_t>(m)];
        t->FlagX += to.X - from.X;
        t->FlagY += to.Y - from.Y;
        moved = true;
    }
    return moved;
}

int32_t TMapDoc::TurnSymbolsOfCode(const std::string& code) {
    if (code.empty()) return 0;
    const int32_t n = TurnSymbols(Objects, code);
    const int32_t j = Baseline ? TurnSymbols(Baseline->Objects, code) : 0;
    if (j > 0) NewBaselineSerial();
    if (n + j > 0) SetModified(true);
    // Undo and redo must never bring an unturned symbol back.
    ForEachStackedList(*this, [&](TObjectList& objects) { TurnSymbols(objects, code); });
    return n;
}

int32_t TMapDoc::RenameSymbolCode(const std::string& oldCode, const std::string& newCode) {
    if (oldCode.empty() || oldCode == newCode) return 0;
    const int32_t n = RenameSymbols(Objects, oldCode, newCode);
    const int32_t j = Baseline ? RenameSymbols(Baseline->Objects, oldCode, newCode) : 0;
    if (j > 0) NewBaselineSerial();
    ForEachStackedList(*this, [&](TObjectList& objects) { RenameSymbols(objects, oldCode, newCode); });
    return n;
}
