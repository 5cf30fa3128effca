// Figures of the vertex tools on a synthetic 100,000-object cadastral map of parcels over shared
// corner points (SyntheticDoc.h), each against the 16 ms an interactive tool may take to answer:
// - a vertex-insert click on a side two parcels share (both take the vertex), beside the undo
//   snapshot of the whole map such a step takes (TMapDoc::PushUndo, the same for every tool);
// - a vertex-delete click on that vertex (both parcels lose it);
// - the detach preview of a corner four parcels share, per mouse move.
// Each timed click is undone, and the map looked up as a repaint does, untimed before the next round.
#include "bench/BenchTiming.h"
#include "bench/SyntheticEditMap.h"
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
    TSyntheticEditMap m;
    TSyntheticDoc& s = m.S;
    TMapDoc& doc = *s.Doc;
    TViewport& view = m.View;
    TEditTools& tools = m.Tools;
    const std::string& lastPrompt = m.LastPrompt;
    // The menu answers "Mindegyik".
    tools.OnChooseItem = [](const std::string&, const TEditObjList& list, int32_t, int32_t,
                            std::function<void(const TEditObjList&)> next) { next(list); };
    // After an undo the map is painted again before the next click, which builds the view index anew.
    auto undo = [&] {
        doc.Undo();
        doc.RedoStack.clear();
        TMapObjArray seen;
        doc.ObjectsInBox(doc.DocumentBounds(), seen);
    };

    // The western side of the middle parcel, which its western neighbour shares.
    const int32_t i = s.Cols / 2, j = s.Rows / 2;
    const TMapPoint* lo = s.Corner(i, j);
    const TMapPoint* hi = s.Corner(i, j + 1);
    const TPt mid{(lo->X + hi->X) / 2, (lo->Y + hi->Y) / 2};
    view.Center = mid;
    const auto sm = view.MapToScreen(mid);
    const int32_t x = static_cast<int32_t>(sm.X), y = static_cast<int32_t>(sm.Y);

    // After an undo the map is painted again before the next click, which builds the view index.
    auto repaint = [&] {
        TMapObjArray seen;
        doc.ObjectsInBox(doc.DocumentBounds(), seen);
    };
    auto undoAndRepaint = [&] {
        undo();
        repaint();
    };
    repaint();
    const double pushMs = BestOfRoundsMs(5, {nullptr, [&] { doc.PushUndo("Töréspont beszúrás", false); }},
                                         [&] { doc.DropLastUndo(); });
    tools.SetTool(10);
    const double insertMs = BestOfRoundsMs(5, {nullptr, [&] { tools.VertexInsertClick(x, y); }}, undo);
    std::printf("  %s\n", lastPrompt.c_str());
    Line("vertex-insert click on a shared side", insertMs);
    Line("  the undo snapshot of the map such a step takes", pushMs);
    const double pointMs = BestOfRoundsMs(5,
                                          {nullptr,
                                           [&] {
                                               TVertex vertex;
                                               vertex.X = mid.X;
                                               vertex.Y = mid.Y;
                                               tools.VertexPointId(vertex, -1);
                                           }},
                                          [&] { doc.RemoveObject(doc.Objects.back().get()); });
    Line("  a new numbered vertex point (VertexPointId)", pointMs);
    // The search for the sides alone: the menu is left unanswered.
    auto answer = tools.OnChooseItem;
    tools.OnChooseItem = [](const std::string&, const TEditObjList&, int32_t, int32_t,
                            std::function<void(const TEditObjList&)>) {};
    const double searchMs = BestOfRoundsMs(5, {nullptr, [&] { tools.VertexInsertClick(x, y); }}, nullptr);
    Line("  the search for the sides under the click", searchMs);
    tools.OnChooseItem = answer;

    // The delete click finds the inserted vertex again.
    tools.VertexInsertClick(x, y);
    repaint();
    const TMapPoint* v = doc.FindPointById(doc.Objects.back()->Id);
    const auto vs = view.MapToScreen({v->X, v->Y});
    tools.SetTool(11);
    const double deleteMs = BestOfRoundsMs(
        5,
        {nullptr, [&] { tools.VertexDeleteClick(static_cast<int32_t>(vs.X), static_cast<int32_t>(vs.Y)); }},
        undoAndRepaint);
    std::printf("  %s\n", lastPrompt.c_str());
    Line("vertex-delete click on a vertex of two parcels", deleteMs);
    undoAndRepaint();

    // A detach of the middle corner pending for two of its four parcels; the mouse moves around.
    tools.SetTool(76);
    const TMapPoint* corner = s.Corner(i, j); // the undo made the points anew
    const auto cs = view.MapToScreen({corner->X, corner->Y});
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
