// Figures of the vertex tools on a synthetic 100,000-object cadastral map of parcels over shared
// corner points (SyntheticDoc.h), each against the 16 ms an interactive tool may take to answer:
// - a vertex-insert click on a side two parcels share (both take the vertex), with and without
//   the undo snapshot the step takes (PushUndo of the whole map, the same for every tool);
// - a vertex-delete click on that vertex (both parcels lose it);
// - the detach preview of a corner four parcels share, per mouse move.
// Each timed click is undone untimed before the next round.
#include "bench/BenchTiming.h"
#include "bench/SyntheticDoc.h"
#include "edit/uEditTools.h"

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {
void Line(const char* what, double ms) {
    std::printf("%-58s %9.3f ms %7.2f %% of 16 ms\n", what, ms, 100 * ms / 16);
}
} // namespace

int main() {
    TSyntheticDocOptions options;
    TSyntheticDoc s = MakeSyntheticDoc(options);
    TMapDoc& doc = *s.Doc;
    std::printf("synthetic map: %zu objects\n", doc.Objects.size());
    AddSyntheticLayers(doc, options);

    TViewport view;
    ViewSyntheticMiddle(view, doc);
    TEditTools tools(&view);
    tools.ActiveMap = &doc;
    tools.SnapOn = false;
    std::string lastPrompt;
    tools.OnPrompt = [&lastPrompt](const std::string& text) { lastPrompt = text; };
    // The menu answers "Mindegyik".
    tools.OnChooseItem = [](const std::string&, const TEditObjList& list, int32_t, int32_t,
                            std::function<void(const TEditObjList&)> next) { next(list); };
    auto undo = [&] {
        doc.Undo();
        doc.RedoStack.clear();
    };

    // The western side of the middle parcel, which its western neighbour shares.
    const int32_t i = s.Cols / 2, j = s.Rows / 2;
    const TMapPoint* lo = s.Corner(i, j);
    const TMapPoint* hi = s.Corner(i, j + 1);
    const TPt mid{(lo->X + hi->X) / 2, (lo->Y + hi->Y) / 2};
    view.Center = mid;
    const auto sm = view.MapToScreen(mid);
    const int32_t x = static_cast<int32_t>(sm.X), y = static_cast<int32_t>(sm.Y);

    const double pushMs = BestOfRoundsMs(5, {nullptr, [&] { doc.PushUndo("Töréspont beszúrás", false); }},
                                         [&] { doc.DropLastUndo(); });
    tools.SetTool(10);
    const double insertMs = BestOfRoundsMs(5, {nullptr, [&] { tools.VertexInsertClick(x, y); }}, undo);
    std::printf("  %s\n", lastPrompt.c_str());
    Line("vertex-insert click on a shared side", insertMs);
    Line("  of which the undo snapshot of the map", pushMs);
    Line("  the click without the snapshot", insertMs - pushMs);

    // The delete click finds the inserted vertex again.
    tools.VertexInsertClick(x, y);
    const int32_t added = doc.Objects.back()->Id;
    const TMapPoint* v = doc.FindPointById(added);
    const auto vs = view.MapToScreen({v->X, v->Y});
    tools.SetTool(11);
    const double deleteMs = BestOfRoundsMs(
        5,
        {nullptr, [&] { tools.VertexDeleteClick(static_cast<int32_t>(vs.X), static_cast<int32_t>(vs.Y)); }},
        undo);
    std::printf("  %s\n", lastPrompt.c_str());
    Line("vertex-delete click on a vertex of two parcels", deleteMs);
    Line("  the click without the snapshot", deleteMs - pushMs);
    undo();

    // A detach of the middle corner pending for two of its four parcels; the mouse moves around.
    tools.SetTool(76);
    const auto cs = view.MapToScreen({lo->X, lo->Y});
    tools.OnChooseItem = [](const std::string&, const TEditObjList& list, int32_t, int32_t,
                            std::function<void(const TEditObjList&)> next) {
        next({list.begin(), list.begin() + 2});
    };
    tools.DetachClick(static_cast<int32_t>(cs.X), static_cast<int32_t>(cs.Y));
    int32_t step = 0;
    const TTimed preview{nullptr, [&] {
                             for (int32_t k = 0; k < 100; ++k, ++step)
                                 tools.MouseMove(0, static_cast<int32_t>(cs.X) + step % 40 - 20,
                                                 static_cast<int32_t>(cs.Y) + step % 30 - 15);
                         }};
    const double previewMs = BestOfRoundsMs(5, preview, nullptr) / 100;
    std::printf("  guide segments per preview: %zu\n", tools.GuideSegments.size());
    Line("detach preview per mouse move", previewMs);
    return 0;
}
