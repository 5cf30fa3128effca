// TMapDoc: the undo and redo stacks of snapshots and the snapshot routines (take, restore, clone),
// the layer-label switch that rides on them, the re-anchoring of text leaders, and the rewrites of
// symbol references in the document and on both stacks.
#include "model/uCadastre.h"
#include "model/uMapDoc.h"
#include "model/uMapFile.h"
#include "model/uObjClass.h"
#include "model/uPointLookup.h"

#include "model/uGeometry.h"
#include "model/uTemplate.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace {

constexpr double MovedEps = 1e-9;
constexpr double LeaderReach = 0.001;
// Objects per stored run: one changed object costs a copy of its run, and every step holds a
// pointer per run. 64 keeps both small for maps of 10^4 to 10^6 objects.
constexpr size_t RunLength = 64;
// Shorter runs (what deletions leave) are not reused but copied into new runs, so that runs never
// fragment for good.
constexpr size_t ShortRun = RunLength / 4;

std::unique_ptr<TUndoStep> TakeNewest(TSnapshotStack& stack) {
    std::unique_ptr<TUndoStep> s = std::move(stack.back());
    stack.pop_back();
    return s;
}

TObjectList CloneObjects(const TObjectList& objects) {
    TObjectList copies;
    copies.reserve(objects.size());
    for (const auto& o : objects) copies.push_back(o->Clone());
    return copies;
}

TObjectList ThawObjects(const TFrozenObjects& frozen) {
    TObjectList copies;
    copies.reserve(frozen.Count());
    frozen.ForEach([&](const TMapObject& o) { copies.push_back(o.Clone()); });
    return copies;
}

// A run's own block (with its owners' count) and its list of objects.
size_t RunListBytes(const TFrozenRun& run) {
    return sizeof(TFrozenRun) + 32 + run.capacity() * sizeof(run[0]);
}

// The run holds exactly the objects from `at` on.
bool RunMatches(const TFrozenRun& run, const TObjectList& objects, size_t at) {
    if (objects.size() - at < run.size()) return false;
    // The objects lie all over the heap: fetching a few ahead hides most of the waiting.
    constexpr size_t Ahead = 6;
    auto fetch = [](const TMapObject* o) {
        const char* p = reinterpret_cast<const char*>(o);
        for (size_t line = 0; line < sizeof(TMapPoint); line += 64) __builtin_prefetch(p + line);
    };
    for (size_t k = 0; k < run.size(); ++k) {
        if (k + Ahead < run.size()) {
            fetch(objects[at + k + Ahead].get());
            fetch(run[k + Ahead].get());
        }
        if (!objects[at + k]->SameContent(*run[k])) return false;
    }
    return true;
}

// The objects in runs; each run of the reference that the list holds unchanged, in the same
// order, is shared instead of copied.
TFrozenObjects FreezeObjects(const TObjectList& objects, const TFrozenObjects* reference) {
    static const std::vector<std::shared_ptr<const TFrozenRun>> None;
    const auto& refRuns = reference ? reference->Runs : None;
    TFrozenObjects out;
    out.Size = objects.size();
    out.Runs.reserve(refRuns.size() + objects.size() / RunLength + 1);
    TFrozenRun pending;
    auto flush = [&] {
        if (pending.empty()) return;
        pending.Bytes += RunListBytes(pending);
        out.Bytes += pending.Bytes;
        out.Runs.push_back(std::make_shared<const TFrozenRun>(std::move(pending)));
        pending = TFrozenRun();
        pending.reserve(RunLength);
    };
    pending.reserve(RunLength);
    // Runs are found where the list's order left them; the index serves after insertions and
    // deletions and is built only then.
    std::unordered_map<int32_t, size_t> runByFirstId;
    size_t next = 0;
    for (size_t i = 0; i < objects.size();) {
        const TMapObject& o = *objects[i];
        size_t r = SIZE_MAX;
        if (next < refRuns.size() && refRuns[next]->front()->Id == o.Id) {
            r = next;
        } else if (!refRuns.empty()) {
            if (runByFirstId.empty())
                for (size_t k = refRuns.size(); k-- > 0;) runByFirstId[refRuns[k]->front()->Id] = k;
            auto it = runByFirstId.find(o.Id);
            if (it != runByFirstId.end()) r = it->second;
        }
        if (r != SIZE_MAX && refRuns[r]->size() >= ShortRun && RunMatches(*refRuns[r], objects, i)) {
            flush();
            out.Runs.push_back(refRuns[r]);
            out.Bytes += refRuns[r]->Bytes;
            i += refRuns[r]->size();
            next = r + 1;
            continue;
        }
        pending.push_back(o.Clone());
        pending.Bytes += ObjectHeapBytes(*pending.back());
        ++i;
        if (pending.size() == RunLength) flush();
    }
    flush();
    return out;
}

// What a stored state holds besides its runs: the list of them, its map data and caption.
size_t StateListBytes(const TFrozenState& s) {
    size_t n = s.Objects.Runs.capacity() * sizeof(s.Objects.Runs[0]) + s.Caption.size();
    for (const std::string& line : s.Meta) n += sizeof(line) + line.size();
    return n;
}

// The heap of stored states added one by one, each run and baseline counted once however many
// of them share it. A run that the state's neighbour in time (added before it) holds at the same
// place is known at a glance, one that nothing else holds too; only the others are looked up.
class TStoredBytes {
public:
    int64_t Total = 0;

    void Add(const TUndoStep& s, const TUndoStep* neighbour) {
        Total += static_cast<int64_t>(s.ListBytes);
        const auto& runs = s.Objects.Runs;
        const auto* near = neighbour ? &neighbour->Objects.Runs : nullptr;
        for (size_t i = 0; i < runs.size(); ++i) {
            if (near && i < near->size() && (*near)[i] == runs[i]) continue;
            // A run no other step holds is met once: no need to look it up.
            if (runs[i].use_count() == 1)
                Total += static_cast<int64_t>(runs[i]->Bytes);
            else
                AddRun(*runs[i]);
        }
        if (s.Baseline && Baselines.insert(s.Baseline.get()).second) {
            Total += static_cast<int64_t>(sizeof(TFrozenState) + StateListBytes(*s.Baseline));
            for (const auto& run : s.Baseline->Objects.Runs) AddRun(*run);
        }
    }

private:
    void AddRun(const TFrozenRun& run) {
        if (Seen.insert(&run).second) Total += static_cast<int64_t>(run.Bytes);
    }
    std::unordered_set<const TFrozenRun*> Seen;
    std::unordered_set<const TFrozenState*> Baselines;
};

// The steps of both stacks in the order they are kept: the first always, the others while the
// stacks keep within the budget; each with its neighbour in time that comes before it, if any.
using TKeepOrder = std::vector<std::pair<const TUndoStep*, const TUndoStep*>>;

// From the newest down to the oldest, the neighbour being the one above.
void AddNewestFirst(TKeepOrder& order, const TSnapshotStack& stack, size_t count,
                    const TUndoStep* aboveNewest) {
    for (size_t k = count; k-- > 0;) {
        order.emplace_back(stack[k].get(), aboveNewest);
        aboveNewest = stack[k].get();
    }
}

// How many steps at the head of the order keep within the budget (at least one).
size_t StepsWithinBudget(const TKeepOrder& order, int64_t budget) {
    TStoredBytes bytes;
    for (size_t k = 0; k < order.size(); ++k) {
        bytes.Add(*order[k].first, order[k].second);
        if (k > 0 && bytes.Total > budget) return k;
    }
    return order.size();
}

bool SameRuns(const TFrozenObjects& a, const TFrozenObjects& b) {
    return a.Runs == b.Runs;
}

// The baseline as a stored state: the reference itself while nothing of it changed.
std::shared_ptr<const TFrozenState> FreezeBaseline(const TSnapshot& baseline,
                                                   const std::shared_ptr<const TFrozenState>& reference) {
    auto state = std::make_shared<TFrozenState>();
    state->Objects = FreezeObjects(baseline.Objects, reference ? &reference->Objects : nullptr);
    state->Meta = baseline.Meta;
    state->NextId = baseline.NextId;
    state->Caption = baseline.Caption;
    if (reference && SameRuns(state->Objects, reference->Objects) && state->Meta == reference->Meta &&
        state->NextId == reference->NextId && state->Caption == reference->Caption)
        return reference;
    return state;
}

// A baseline of the given objects with the map data, next id and caption of s.
template <class TState> std::unique_ptr<TSnapshot> BaselineOf(const TState& s, TObjectList objects) {
    auto b = std::make_unique<TSnapshot>();
    b->Objects = std::move(objects);
    b->Meta = s.Meta;
    b->NextId = s.NextId;
    b->Caption = s.Caption;
    return b;
}

std::unique_ptr<TSnapshot> ThawBaseline(const TFrozenState& s) {
    return BaselineOf(s, ThawObjects(s.Objects));
}

// The newest stored baseline, the one a new step most likely shares.
std::shared_ptr<const TFrozenState> NewestStoredBaseline(const TMapDoc& doc, const TUndoStep* first) {
    if (first && first->Baseline) return first->Baseline;
    for (const TSnapshotStack* stack : {&doc.UndoStack, &doc.RedoStack})
        for (auto it = stack->rbegin(); it != stack->rend(); ++it)
            if ((*it)->Baseline) return (*it)->Baseline;
    return nullptr;
}

std::unique_ptr<TUndoStep> TakeStep(const TMapDoc& doc, const std::string& caption, bool withBaseline,
                                    const TUndoStep* reference) {
    auto s = std::make_unique<TUndoStep>();
    s->Caption = caption;
    s->NextId = doc.NextId;
    s->Meta = doc.Meta;
    s->Objects = FreezeObjects(doc.Objects, reference ? &reference->Objects : nullptr);
    s->WithBaseline = withBaseline;
    if (withBaseline) {
        if (doc.Baseline) s->Baseline = FreezeBaseline(*doc.Baseline, NewestStoredBaseline(doc, reference));
        s->BaselineDate = doc.BaselineDate;
    }
    s->ListBytes = sizeof(TUndoStep) + StateListBytes(*s);
    return s;
}

// Puts a stored state into the document with the given objects and baseline, copies made for it.
template <class TState>
void RestoreContent(TMapDoc& doc, const TState& s, TObjectList objects, std::unique_ptr<TSnapshot> baseline) {
    const size_t records = std::min(s.LabelLayers.size(), s.LabelShows.size());
    for (size_t i = 0; i < records; ++i)
        if (TLayerDef* layer = doc.Template->LayerByNo(s.LabelLayers[i])) layer->labelShow = s.LabelShows[i];

    doc.ResetParentIndex();
    doc.IdIndex.Clear(); // holds pointers into the list freed next
    doc.Objects = std::move(objects);
    doc.NextId = s.NextId;
    doc.Meta = s.Meta;
    if (s.WithBaseline) {
        doc.Baseline = std::move(baseline);
        doc.BaselineDate = s.BaselineDate;
        doc.NewBaselineSerial();
    }
    doc.RebuildIdIndex();
    // The selection of the state's time may hold objects of layers hidden or locked since.
    doc.DeselectUnselectable();
    // Open point lookups held the objects just freed.
    for (TPointLookup* lookup : doc.PointLookups) lookup->Rebuild();
    doc.SetModified(true);
    ++doc.ChangeCounter;
    ++doc.RestoreCounter;
}

// The entries of `which` as the document holds them now.
TStepSettings SettingsNow(const TMapDoc& doc, const TStepSettings& which) {
    TStepSettings now;
    if (which.Name) now.Name = doc.Name;
    if (which.MapTable) now.MapTable = doc.Template->mapTable;
    if (which.OrthoDim) now.OrthoDim = doc.Template->OrthoDim;
    return now;
}

void PutBackSettings(TMapDoc& doc, const TStepSettings& s) {
    if (s.Name) doc.Name = *s.Name;
    if (s.MapTable) doc.Template->mapTable = *s.MapTable;
    if (s.OrthoDim) doc.Template->OrthoDim = *s.OrthoDim;
}

void RestoreStep(TMapDoc& doc, const TUndoStep& s) {
    PutBackSettings(doc, s.Settings);
    RestoreContent(doc, s, ThawObjects(s.Objects),
                   s.WithBaseline && s.Baseline ? ThawBaseline(*s.Baseline) : nullptr);
}

// Moves the newest step of `from` into the document and the current state onto `to`.
void SwapWithNewest(TMapDoc& doc, TSnapshotStack& from, TSnapshotStack& to) {
    if (from.empty()) return;
    std::unique_ptr<TUndoStep> p = TakeNewest(from);
    std::unique_ptr<TUndoStep> r = TakeStep(doc, p->Caption, p->WithBaseline, p.get());
    CopyLabelShowRecords(doc, *p, *r);
    r->Settings = SettingsNow(doc, p->Settings);
    to.push_back(std::move(r));
    RestoreStep(doc, *p);
}

// An undo or redo may store a larger step than it frees. Past the budget the oldest undo steps go
// first, then the redo steps farthest ahead; the step it just stored stays.
void KeepStacksWithinBudget(TMapDoc& doc, bool afterUndo) {
    TSnapshotStack& undo = doc.UndoStack;
    TSnapshotStack& redo = doc.RedoStack;
    TKeepOrder order;
    size_t keptFirst = 0; // steps at the head of the order before the undo steps that can go
    if (afterUndo) {
        AddNewestFirst(order, redo, redo.size(), nullptr);
        AddNewestFirst(order, undo, undo.size(), redo.back().get());
        keptFirst = redo.size();
    } else {
        order.emplace_back(undo.back().get(), nullptr);
        AddNewestFirst(order, redo, redo.size(), undo.back().get());
        AddNewestFirst(order, undo, undo.size() - 1, undo.back().get());
        keptFirst = redo.size() + 1;
    }
    const size_t keep = StepsWithinBudget(order, doc.UndoBudget());
    const size_t dropUndo = order.size() - std::max(keep, keptFirst);
    const size_t dropRedo = keep < keptFirst ? std::min(redo.size(), keptFirst - keep) : 0;
    undo.erase(undo.begin(), undo.begin() + static_cast<ptrdiff_t>(dropUndo));
    redo.erase(redo.begin(), redo.begin() + static_cast<ptrdiff_t>(dropRedo));
}

// The newest undo step taken off its stack. When it is the innermost push's, what that push held
// back returns to the stacks and Modified is the flag the push found.
struct TTakenStep {
    std::unique_ptr<TUndoStep> Step;
    bool Pushed = false;
    bool Modified = false;
    std::string Outside;
    int32_t BaselineSerial = 0;
    uint64_t CadastreStamp = 0;
};

TTakenStep TakeNewestStep(TMapDoc& doc) {
    TTakenStep taken;
    auto& asides = doc.PushAsides;
    taken.Pushed = !asides.empty() && asides.back().Step == doc.UndoStack.back().get();
    taken.Step = TakeNewest(doc.UndoStack);
    if (!taken.Pushed) {
        asides.clear(); // held for steps that are no longer the newest
        return taken;
    }
    TMapDoc::TPushAside aside = std::move(asides.back());
    asides.pop_back();
    doc.UndoStack.insert(doc.UndoStack.begin(), std::make_move_iterator(aside.Oldest.begin()),
                         std::make_move_iterator(aside.Oldest.end()));
    doc.RedoStack = std::move(aside.Redo);
    taken.Modified = aside.Modified;
    taken.Outside = std::move(aside.Outside);
    taken.BaselineSerial = aside.BaselineSerial;
    taken.CadastreStamp = aside.CadastreStamp;
    return taken;
}

uint64_t CadastreStamp(const TMapDoc& doc) {
    return doc.Cadastre ? doc.Cadastre->Stamp() : 0;
}

// Nothing the file keeps beside the step's content changed since its push: no layer shown, locked
// or renamed, no print area, coordinate system, land register or baseline changed meanwhile. A step that
// holds the baseline compares it by content instead.
bool OutsideAsPushed(const TMapDoc& doc, const TTakenStep& taken) {
    if (!taken.Step->WithBaseline && doc.BaselineSerial != taken.BaselineSerial) return false;
    if (CadastreStamp(doc) != taken.CadastreStamp) return false;
    return MapTextOutsideSteps(doc) == taken.Outside;
}

// The objects hold what frozen holds, whichever of them are selected: a selection is no change of
// the map.
bool SameObjects(TObjectList& objects, const TFrozenObjects& frozen) {
    if (objects.size() != frozen.Count()) return false;
    size_t at = 0;
    for (const auto& run : frozen.Runs)
        for (const auto& f : *run) {
            TMapObject& o = *objects[at++];
            const bool selected = o.Selected;
            const int32_t order = o.SelOrder;
            o.Selected = f->Selected;
            o.SelOrder = f->SelOrder;
            const bool same = o.SameContent(*f);
            o.Selected = selected;
            o.SelOrder = order;
            if (!same) return false;
        }
    return true;
}

// Restoring s would give back the document as it is, but for its selection.
bool HoldsDocument(TMapDoc& doc, const TUndoStep& s) {
    if (s.NextId != doc.NextId || !(s.Meta == doc.Meta) || !SameObjects(doc.Objects, s.Objects)) return false;
    for (size_t i = 0; i < std::min(s.LabelLayers.size(), s.LabelShows.size()); ++i)
        if (const TLayerDef* layer = doc.Template->LayerByNo(s.LabelLayers[i]);
            layer && layer->labelShow != s.LabelShows[i])
            return false;
    if (!s.WithBaseline) return true;
    if (s.BaselineDate != doc.BaselineDate) return false;
    if (!s.Baseline || !doc.Baseline) return !s.Baseline && !doc.Baseline;
    TSnapshot& b = *doc.Baseline;
    return s.Baseline->NextId == b.NextId && s.Baseline->Meta == b.Meta &&
           SameObjects(b.Objects, s.Baseline->Objects);
}

// A change of stored references: which objects it concerns and what it does to one.
struct TObjectRewrite {
    std::function<bool(const TMapObject&)> Match;
    std::function<void(TMapObject&)> Apply;
};

int32_t RewriteObjects(TObjectList& objects, const TObjectRewrite& rw) {
    int32_t n = 0;
    for (auto& o : objects)
        if (rw.Match(*o)) {
            rw.Apply(*o);
            ++n;
        }
    return n;
}

// Applies a rewrite to every stored state of both stacks and the baselines they carry. A run or
// baseline shared by several steps is rewritten once and stays shared.
class TStoredRewrite {
public:
    explicit TStoredRewrite(const TObjectRewrite& rw) : Rw(rw) {}

    void Apply(TMapDoc& doc) {
        std::vector<TSnapshotStack*> stacks{&doc.UndoStack, &doc.RedoStack};
        // What a push holds back may come back onto the stacks.
        for (TMapDoc::TPushAside& aside : doc.PushAsides)
            stacks.insert(stacks.end(), {&aside.Redo, &aside.Oldest});
        for (TSnapshotStack* stack : stacks)
            for (auto& step : *stack) {
                Objects(step->Objects);
                if (step->Baseline) step->Baseline = State(step->Baseline);
            }
    }

private:
    bool Objects(TFrozenObjects& objects) {
        bool changed = false;
        for (auto& run : objects.Runs) {
            std::shared_ptr<const TFrozenRun> now = Run(run);
            if (now == run) continue;
            changed = true;
            objects.Bytes += now->Bytes - run->Bytes;
            run = std::move(now);
        }
        return changed;
    }

    std::shared_ptr<const TFrozenRun> Run(const std::shared_ptr<const TFrozenRun>& run) {
        // The old run is kept in the memo, so its address cannot be reused while we work.
        auto [it, fresh] = Runs.try_emplace(run.get(), run, run);
        if (!fresh) return it->second.second;
        if (std::none_of(run->begin(), run->end(), [&](const auto& o) { return Rw.Match(*o); })) return run;
        TFrozenRun copy;
        copy.reserve(run->size());
        for (const auto& o : *run) {
            std::unique_ptr<TMapObject> c = o->Clone();
            if (Rw.Match(*c)) Rw.Apply(*c);
            copy.Bytes += ObjectHeapBytes(*c);
            copy.push_back(std::move(c));
        }
        copy.Bytes += RunListBytes(copy);
        it->second.second = std::make_shared<const TFrozenRun>(std::move(copy));
        return it->second.second;
    }

    std::shared_ptr<const TFrozenState> State(const std::shared_ptr<const TFrozenState>& state) {
        auto [it, fresh] = States.try_emplace(state.get(), state, state);
        if (!fresh) return it->second.second;
        TFrozenState copy = *state;
        if (Objects(copy.Objects)) it->second.second = std::make_shared<const TFrozenState>(std::move(copy));
        return it->second.second;
    }

    const TObjectRewrite& Rw;
    using TRunPair = std::pair<std::shared_ptr<const TFrozenRun>, std::shared_ptr<const TFrozenRun>>;
    using TStatePair = std::pair<std::shared_ptr<const TFrozenState>, std::shared_ptr<const TFrozenState>>;
    std::unordered_map<const TFrozenRun*, TRunPair> Runs;
    std::unordered_map<const TFrozenState*, TStatePair> States;
};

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
        if (auto* t = As<TTextEnt>(o.get()); t && t->HasAnchorPoint()) return true;
    return false;
}

// The stored symbol reference of a point or placed symbol; nullptr for other objects.
const std::string* StoredSym(const TMapObject& o) {
    if (auto* p = As<TMapPoint>(&o)) return &p->Sym;
    if (auto* s = As<TSymbolEnt>(&o)) return &s->Sym;
    return nullptr;
}

std::string* StoredSym(TMapObject& o) {
    return const_cast<std::string*>(StoredSym(static_cast<const TMapObject&>(o)));
}

TObjectRewrite RenumberRewrite(const std::unordered_map<int32_t, int32_t>& renumber) {
    return {[&renumber](const TMapObject& o) { return renumber.count(o.Layer) > 0; },
            [&renumber](TMapObject& o) { o.Layer = renumber.at(o.Layer); }};
}

// The document's objects, its baseline and every stored state; the document's objects changed.
int32_t RewriteEverywhere(TMapDoc& doc, const TObjectRewrite& rw) {
    const int32_t n = RewriteObjects(doc.Objects, rw);
    const int32_t j = doc.Baseline ? RewriteObjects(doc.Baseline->Objects, rw) : 0;
    if (j > 0) doc.NewBaselineSerial();
    TStoredRewrite(rw).Apply(doc);
    return n;
}

// What a map of symbol codes and a set of turned codes do to one object.
class TSymbolCodeMap {
public:
    TSymbolCodeMap(const std::unordered_map<std::string, std::string>& renames,
                   const std::unordered_set<std::string>& turned)
        : Renames(renames), Turned(turned) {}

    // The code o is to carry (nullptr when it keeps its own) and whether it is to be turned.
    bool Plan(const TMapObject& o, const std::string*& to, bool& turn) const {
        to = nullptr;
        turn = false;
        const std::string* sym = StoredSym(o);
        if (!sym || sym->empty()) return false;
        if (!Renames.empty())
            if (auto it = Renames.find(*sym); it != Renames.end() && it->second != *sym) to = &it->second;
        turn = !Turned.empty() && o.GetKind() == okSymbol && Turned.count(to ? *to : *sym) > 0;
        return to || turn;
    }

    void Apply(TMapObject& o, TSymbolRewriteCount* count) const {
        const std::string* to;
        bool turn;
        if (!Plan(o, to, turn)) return;
        if (to) {
            *StoredSym(o) = *to;
            if (count) ++count->Renamed;
        }
        if (turn) {
            auto& s = static_cast<TSymbolEnt&>(o);
            s.Angle = NormalizeDeg360(s.Angle + 180);
            if (count) ++count->Turned;
        }
    }

    TObjectRewrite Rewrite() const {
        return {[this](const TMapObject& o) {
                    const std::string* to;
                    bool turn;
                    return Plan(o, to, turn);
                },
                [this](TMapObject& o) { Apply(o, nullptr); }};
    }

private:
    const std::unordered_map<std::string, std::string>& Renames;
    const std::unordered_set<std::string>& Turned;
};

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

std::unique_ptr<TUndoStep> TakeUndoStep(const TMapDoc& doc, const std::string& caption, bool withBaseline) {
    const TUndoStep* reference = !doc.UndoStack.empty()   ? doc.UndoStack.back().get()
                                 : !doc.RedoStack.empty() ? doc.RedoStack.back().get()
                                                          : nullptr;
    return TakeStep(doc, caption, withBaseline, reference);
}

std::unique_ptr<TSnapshot> CloneSnapshot(const TSnapshot& snapshot) {
    return BaselineOf(snapshot, CloneObjects(snapshot.Objects));
}

void CopyLabelShowRecords(const TMapDoc& doc, const TUndoStep& source, TUndoStep& target) {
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

void TMapDoc::UndoStacksChanged() {
    if (OnUndoChanged) OnUndoChanged();
}

void TMapDoc::PushUndo(const std::string& caption, bool withBaseline) {
    std::unique_ptr<TUndoStep> step = TakeUndoStep(*this, caption, withBaseline);
    // A push inside a command that has not marked the map changed yet keeps what the outer push
    // holds, so that the outer command too can still go without a trace.
    const bool nested = !PushAsides.empty() && !UndoStack.empty() &&
                        PushAsides.back().Step == UndoStack.back().get() &&
                        PushAsides.back().Counter == ChangeCounter;
    if (!nested) PushAsides.clear();
    TPushAside aside;
    aside.Modified = Modified;
    aside.Outside = MapTextOutsideSteps(*this);
    aside.BaselineSerial = BaselineSerial;
    aside.CadastreStamp = CadastreStamp(*this);
    aside.Redo = std::move(RedoStack);
    RedoStack.clear();
    UndoStack.push_back(std::move(step));
    // The newest steps that keep within both the step limit and the memory budget stay.
    TKeepOrder order;
    AddNewestFirst(order, UndoStack, std::min(UndoStack.size(), MaxUndoSteps), nullptr);
    const size_t keep = StepsWithinBudget(order, UndoBudget());
    if (UndoStack.size() > keep) {
        const auto beyond = UndoStack.begin() + static_cast<ptrdiff_t>(UndoStack.size() - keep);
        aside.Oldest.assign(std::make_move_iterator(UndoStack.begin()), std::make_move_iterator(beyond));
        UndoStack.erase(UndoStack.begin(), beyond);
    }
    aside.Step = UndoStack.back().get();
    ++ChangeCounter;
    aside.Counter = ChangeCounter;
    PushAsides.push_back(std::move(aside));
    // The mark follows the kept step, not each command's own call; the counter stays, as the
    // nesting above tells by it whether the command has changed the map yet.
    PutModified(true);
    UndoStacksChanged();
}

void TMapDoc::DropLastUndo() {
    if (UndoStack.empty()) return;
    // Only a command that left the map as it found it may take the modified mark back.
    const bool unchanged = !PushAsides.empty() && PushAsides.back().Step == UndoStack.back().get() &&
                           HoldsDocument(*this, *UndoStack.back());
    const TTakenStep taken = TakeNewestStep(*this);
    if (taken.Pushed && unchanged && OutsideAsPushed(*this, taken)) PutModified(taken.Modified);
    UndoStacksChanged();
}

void TMapDoc::RevertToLastUndo() {
    if (UndoStack.empty()) return;
    const TTakenStep taken = TakeNewestStep(*this);
    RestoreStep(*this, *taken.Step);
    // Back where the push found it, so a clean map is clean again; what the step does not hold
    // stays as it is now.
    if (taken.Pushed && OutsideAsPushed(*this, taken)) PutModified(taken.Modified);
    UndoStacksChanged();
}

bool TMapDoc::DropLastUndoIfUnchanged() {
    if (UndoStack.empty() || !HoldsDocument(*this, *UndoStack.back())) return false;
    DropLastUndo();
    return true;
}

void TMapDoc::ClearUndoRedo() {
    PushAsides.clear();
    if (UndoStack.empty() && RedoStack.empty()) return;
    UndoStack.clear();
    RedoStack.clear();
    UndoStacksChanged();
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
    if (UndoStack.empty()) return;
    PushAsides.clear();
    SwapWithNewest(*this, UndoStack, RedoStack);
    KeepStacksWithinBudget(*this, true);
    UndoStacksChanged();
}

void TMapDoc::Redo() {
    if (RedoStack.empty()) return;
    PushAsides.clear();
    SwapWithNewest(*this, RedoStack, UndoStack);
    KeepStacksWithinBudget(*this, false);
    UndoStacksChanged();
}

int64_t TMapDoc::UndoBudget() const {
    if (UndoBudgetBytes > 0) return UndoBudgetBytes;
    const TUndoStep* newest = !UndoStack.empty()   ? UndoStack.back().get()
                              : !RedoStack.empty() ? RedoStack.back().get()
                                                   : nullptr;
    const int64_t map = newest ? static_cast<int64_t>(newest->Objects.Bytes) : 0;
    return std::max(UndoBudgetFloorBytes, UndoBudgetMapFactor * map);
}

int64_t TMapDoc::UndoStacksBytes() const {
    TStoredBytes bytes;
    const TUndoStep* newest = nullptr;
    for (const TSnapshotStack* stack : {&UndoStack, &RedoStack})
        for (size_t k = stack->size(); k-- > 0;) {
            bytes.Add(*(*stack)[k], newest);
            newest = (*stack)[k].get();
        }
    return bytes.Total;
}

void TMapDoc::SetLayerLabelShow(int32_t layerNo, bool value) {
    TLayerDef* layer = Template->LayerByNo(layerNo);
    if (!layer || layer->labelShow == value) return;
    if (!UndoStack.empty()) {
        TUndoStep& s = *UndoStack.back();
        if (std::find(s.LabelLayers.begin(), s.LabelLayers.end(), layerNo) == s.LabelLayers.end()) {
            // Only the value the command found is worth restoring.
            s.LabelLayers.push_back(layerNo);
            s.LabelShows.push_back(layer->labelShow);
        }
    }
    layer->labelShow = value;
}

TStepSettings StepSettingsOf(const TMapDoc& doc) {
    return SettingsNow(doc, {std::string(), std::string(), TOrthoDimDef()});
}

void TMapDoc::KeepSettingsInStep(const TStepSettings& before) {
    if (UndoStack.empty()) return;
    TStepSettings& kept = UndoStack.back()->Settings;
    const TStepSettings now = SettingsNow(*this, before);
    // The first value recorded after the push is the one the command found.
    auto keep = [](auto& slot, const auto& was, const auto& is) {
        if (!slot && was && *was != *is) slot = was;
    };
    keep(kept.Name, before.Name, now.Name);
    keep(kept.MapTable, before.MapTable, now.MapTable);
    keep(kept.OrthoDim, before.OrthoDim, now.OrthoDim);
}

// ---- rewrites that compare with or reach into the stored copies

bool TMapDoc::ReanchorTextLeaders() {
    if (UndoStack.empty() || !AnyAnchoredText(Objects)) return false;
    std::unordered_map<int32_t, TPt> oldPos, oldAnchor;
    UndoStack.back()->Objects.ForEach([&](const TMapObject& o) {
        if (auto* p = As<TMapPoint>(&o))
            oldPos[p->Id] = {p->X, p->Y};
        else if (auto* t = As<TTextEnt>(&o); t && t->HasAnchorPoint())
            oldAnchor[t->Id] = {t->FlagX, t->FlagY};
    });

    std::vector<std::pair<TPt, TPt>> moves;
    for (const auto& o : Objects) {
        auto* p = As<TMapPoint>(o.get());
        if (!p) continue;
        auto it = oldPos.find(p->Id);
        const TPt now{p->X, p->Y};
        if (it != oldPos.end() && PtDist(it->second, now) > MovedEps) moves.emplace_back(it->second, now);
    }
    if (moves.empty()) return false;

    const TMoveGrid grid(moves);
    bool moved = false;
    for (auto& o : Objects) {
        auto* t = As<TTextEnt>(o.get());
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
    return RewriteSymbolCodes({}, {code}).Turned;
}

int32_t TMapDoc::RenameSymbolCode(const std::string& oldCode, const std::string& newCode) {
    if (oldCode.empty() || oldCode == newCode) return 0;
    return RewriteSymbolCodes({{oldCode, newCode}}, {}).Renamed;
}

TSymbolRewriteCount TMapDoc::RewriteSymbolCodes(const std::unordered_map<std::string, std::string>& renames,
                                                const std::unordered_set<std::string>& turned) {
    TSymbolRewriteCount count;
    if (renames.empty() && turned.empty()) return count;
    const TSymbolCodeMap map(renames, turned);
    for (auto& o : Objects) map.Apply(*o, &count);
    TSymbolRewriteCount inBaseline;
    if (Baseline)
        for (auto& o : Baseline->Objects) map.Apply(*o, &inBaseline);
    if (inBaseline.Renamed + inBaseline.Turned > 0) NewBaselineSerial();
    if (count.Turned + inBaseline.Turned > 0) SetModified(true);
    // Undo and redo must never bring back an old code or an unturned symbol.
    const TObjectRewrite stored = map.Rewrite();
    TStoredRewrite(stored).Apply(*this);
    return count;
}

int32_t TMapDoc::RenumberLayers(const std::unordered_map<int32_t, int32_t>& renumber) {
    if (renumber.empty()) return 0;
    return RewriteEverywhere(*this, RenumberRewrite(renumber));
}
