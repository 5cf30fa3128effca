// Figures for the two computations the floor-plan dialogs repeat on every change: BuildStair on an
// L-shaped stair 1.2 m wide round 10 obstacles (posts and wall stubs), with winders and with
// landings; and one mouse step of the opening window sliding a door along a wall of a plan of
// 2,000 rooms (50 x 40 rooms of 4 x 3 m behind walls 0.2 m thick, one outline round them), which
// searches the wall thickness behind both ends. The best of five rounds is printed per call.
#include "bench/BenchTiming.h"
#include "construct/fOpening.h"
#include "construct/uStair.h"
#include "model/uMapDoc.h"
#include "model/uTemplate.h"

#include <QApplication>
#include <QLabel>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

TStairInput LStair(int32_t turn) {
    TStairInput in;
    in.Outline = {{0, 0}, {1.2, 0}, {1.2, 4}, {6, 4}, {6, 5.2}, {0, 5.2}};
    in.StartPick = {0.6, 0};
    in.EndPick = {6, 4.6};
    in.Steps = 20;
    in.Width = 1.1;
    in.Turn = turn;
    // Posts along the outer walls and short stubs from them: none blocks the flight.
    for (int i = 0; i < 5; ++i) {
        const double y = 0.5 + i * 0.8;
        in.Obstacles.push_back({{{0, y}, {0.04, y}, {0.04, y + 0.04}, {0, y + 0.04}}, true});
        const double x = 1.5 + i * 0.9;
        in.Obstacles.push_back({{{x, 5.2}, {x, 5.17}}, false});
    }
    return in;
}

TPolyEnt* AddRing(TMapDoc& doc, int32_t layer, const TPtArray& ring) {
    auto poly = std::make_unique<TPolyEnt>(okPolygon);
    poly->Layer = layer;
    TIdArray ids;
    for (TPt p : ring) {
        auto pt = std::make_unique<TMapPoint>();
        pt->X = p.X;
        pt->Y = p.Y;
        pt->Layer = 8;
        ids.push_back(doc.AddObject(std::move(pt))->Id);
    }
    poly->Rings.push_back(ids);
    return static_cast<TPolyEnt*>(doc.AddObject(std::move(poly)));
}

void BuildPlan(TMapDoc& doc) {
    TTemplate& t = *doc.Template;
    t.openingOutline = "1";
    t.openingRooms = "2";
    for (auto [no, mark] : {std::pair{1, ""}, {2, ""}, {8, ""}, {30, "door"}}) {
        auto l = std::make_unique<TLayerDef>();
        l->no = no;
        l->name = "Réteg " + std::to_string(no);
        l->openingMark = mark;
        t.Layers.push_back(std::move(l));
    }
    constexpr double W = 4, H = 3, Wall = 0.2;
    constexpr int Cols = 50, Rows = 40;
    AddRing(doc, 1,
            {{0, 0},
             {Cols * (W + Wall) + Wall, 0},
             {Cols * (W + Wall) + Wall, Rows * (H + Wall) + Wall},
             {0, Rows * (H + Wall) + Wall}});
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Cols; ++c) {
            const double x = Wall + c * (W + Wall), y = Wall + r * (H + Wall);
            AddRing(doc, 2, {{x, y}, {x + W, y}, {x + W, y + H}, {x, y + H}});
        }
}

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    for (auto [name, turn] : {std::pair{"winders", 0}, {"landings", 1}}) {
        const TStairInput in = LStair(turn);
        size_t lines = 0;
        const double ms = TimeMs(20, [&] {
            const TStairResult r = BuildStair(in);
            lines = r.Ok ? r.StepLines.size() : 0;
        });
        std::printf("BuildStair, L with 10 obstacles, %-8s %8.3f ms  (%zu step lines)\n", name, ms, lines);
    }
    TMapDoc doc;
    BuildPlan(doc);
    TOpeningForm form;
    form.setAttribute(Qt::WA_DeleteOnClose, false);
    form.Setup(&doc);
    TWallFace face;
    // The south face of a room in the middle of the plan.
    if (!FindWallFace(doc, {25 * 4.2 + 1, 20 * 3.2 + 0.2}, 0.1, face)) {
        std::printf("no wall face\n");
        return 1;
    }
    form.SetWallFace(face);
    int step = 0;
    const double ms = TimeMs(200, [&] { form.SlideTo(0.5 + (step++ % 60) * 0.05); });
    std::printf("opening slide step, %zu objects        %8.3f ms  (%s)\n", doc.Objects.size(), ms,
                form.lblInfo->text().toStdString().c_str());
    return 0;
}
