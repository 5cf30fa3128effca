// Figures of the move, copy and transform tools on a synthetic 100,000-object cadastral map of
// parcels over shared corner points (SyntheticDoc.h), each against a floor measured in the same run:
// - moving a 50,000-object selection (the southern half: its edge shares corners with the unmoved
//   half, which the move splits off), against the TMapDoc::PushUndo snapshot the step takes;
// - copying 10,000 objects from a base point, against the same snapshot;
// - MergeCoincidentPoints of 10,000 new points lying on existing corners, against building a
//   TPointLookup over the same map;
// - the rotate preview of a 10,000-object selection per mouse move (XformParams and
//   PaintXformPreview), against the 16 ms an interactive tool may take to answer;
// - deleting a 10,000-object selection with its left-over points, against the PushUndo snapshot.
// Each timed step is undone untimed before the next round.
#include "bench/BenchTiming.h"
#include "bench/SyntheticEditMap.h"
#include "edit/uEditTools.h"
#include "edit/uModify.h"
#include "model/uPointLookup.h"
#include "model/uViewport.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <unordered_set>

namespace {
using TClock = std::chrono::steady_clock;

// The best of the rounds in milliseconds; undo runs untimed after each round.
double BestMs(int32_t rounds, const TTimed& timed, const std::function<void()>& undo) {
    double best = 1e300;
    for (int32_t r = 0; r < rounds; ++r) {
        best = std::min(best, TimeMs(timed));
        if (undo) undo();
    }
    return best;
}

void Line(const char* what, double ms, double floorMs, const char* floorName) {
    std::printf("%-58s %9.2f ms %6.2f x %s (%.2f ms)\n", what, ms, ms / floorMs, floorName, floorMs);
}

// Selects the n southernmost objects of the map but the parcel corners, which the parcels take
// along; the corners the last row shares with the unselected parcels north of it are split off.
void SelectSouth(TMapDoc& doc, const TSyntheticDoc& s, size_t n) {
    doc.ClearSelection();
    const std::unordered_set<int32_t> corners(s.CornerIds.begin(), s.CornerIds.end());
    std::vector<std::pair<double, TMapObject*>> byNorthing;
    for (const auto& o : doc.Objects) {
        if (corners.count(o->Id)) continue;
        const TBBox b = doc.ObjectBounds(o.get());
        if (!BoxIsEmpty(b)) byNorthing.push_back({b.MaxY, o.get()});
    }
    std::stable_sort(byNorthing.begin(), byNorthing.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < std::min(n, byNorthing.size()); ++i) byNorthing[i].second->SetSelected(true);
}
} // namespace

int main() {
    TSyntheticEditMap m;
    TSyntheticDoc& s = m.S;
    TMapDoc& doc = *s.Doc;
    TViewport& view = m.View;
    TEditTools& tools = m.Tools;
    const std::string& lastPrompt = m.LastPrompt;

    auto undo = [&] {
        doc.Undo();
        doc.RedoStack.clear();
    };
    const double pushMs =
        BestMs(5, {nullptr, [&] { doc.PushUndo("Mozgatás", false); }}, [&] { doc.DropLastUndo(); });

    // Moving half the map.
    SelectSouth(doc, s, 50000);
    std::printf("selected for the move: %d objects\n", doc.SelectedCount());
    tools.SetTool(8);
    const double moveMs = BestMs(5, {nullptr, [&] { tools.MoveSelectionBy({3.5, -2.25}); }}, undo);
    std::printf("  %s\n", lastPrompt.c_str());
    Line("moving 50,000 objects", moveMs, pushMs, "PushUndo");

    // Copying 10,000 objects by one click.
    SelectSouth(doc, s, 10000);
    std::printf("selected for the copy: %d objects\n", doc.SelectedCount());
    tools.SetTool(23);
    tools.CopyBase = view.ScreenToMap(700, 500);
    const TTimed copy{[&] {
                          tools.CopyBaseSet = true;
                          tools.MouseX = 760;
                          tools.MouseY = 470;
                      },
                      [&] { tools.CopyClick(760, 470); }};
    const double copyMs = BestMs(5, copy, undo);
    std::printf("  %s (map now %zu objects)\n", lastPrompt.c_str(), doc.Objects.size());
    Line("copying 10,000 objects", copyMs, pushMs, "PushUndo");

    // 10,000 new points, each within half a millimetre of an existing corner.
    TIdArray fresh;
    const TTimed merge{[&] {
                           doc.PushUndo("Másolás", false);
                           fresh.clear();
                           for (size_t i = 0; i < 10000; ++i) {
                               const TMapPoint* c =
                                   doc.FindPointById(s.CornerIds[(i * 7) % s.CornerIds.size()]);
                               auto p = std::make_unique<TMapPoint>();
                               p->X = c->X + 0.0004;
                               p->Y = c->Y - 0.0003;
                               fresh.push_back(doc.AddObject(std::move(p))->Id);
                           }
                       },
                       [&] {
                           TMapObject* conflict = nullptr;
                           MergeCoincidentPoints(doc, fresh, conflict);
                       }};
    const double mergeMs = BestMs(5, merge, [&] { doc.RevertToLastUndo(); });
    const double lookupMs = BestMs(5, {nullptr, [&] { TPointLookup lookup(doc); }}, nullptr);
    Line("MergeCoincidentPoints of 10,000 new points", mergeMs, lookupMs, "TPointLookup build");

    // The rotate preview follows the mouse around the base.
    SelectSouth(doc, s, 10000);
    tools.SetTool(9);
    tools.XformBase = view.ScreenToMap(700, 500);
    tools.XformPhase = 2;
    int32_t step = 0;
    const TTimed preview{nullptr, [&] {
                             for (int32_t i = 0; i < 20; ++i, ++step) {
                                 tools.MouseX = 700 + (step % 7) * 40 - 120;
                                 tools.MouseY = 500 + (step % 5) * 30 - 60 + 10;
                                 TAffine t;
                                 std::string description;
                                 if (tools.XformParams(t, description)) tools.PaintXformPreview(t);
                             }
                         }};
    const double previewMs = BestMs(5, preview, nullptr) / 20;
    std::printf("  guide segments per preview: %zu\n", tools.GuideSegments.size());
    std::printf("%-58s %9.2f ms %6.2f %% of 16 ms\n", "rotate preview of 10,000 objects per mouse move",
                previewMs, 100 * previewMs / 16);

    // Deleting the selection with the points it leaves behind (no questions asked).
    tools.ClearInput();
    const TTimed remove{[&] { SelectSouth(doc, s, 10000); }, [&] { tools.DeleteSelected("Törlés"); }};
    const double deleteMs = BestMs(5, remove, undo);
    Line("deleting 10,000 selected objects", deleteMs, pushMs, "PushUndo");
    return 0;
}
