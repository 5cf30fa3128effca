// Figures for the point labelling command on the offscreen platform with a synthetic
// 100,000-object map (SyntheticDoc.h): collecting the label obstacles of the whole map when the
// dialog opens, and one live preview (the skip check, the placement and the preview texts) for
// 1,000 picked detail points. Each figure is printed with its share of a 100 ms response.
#include "annotate/fPointLabel.h"
#include "app/fMain.h"
#include "bench/BenchTiming.h"
#include "bench/SyntheticDoc.h"
#include "platform/uDialogChoices.h"

#include <QApplication>
#include <QLabel>

#include <cstdio>
#include <cstdlib>

namespace {
void Print(const char* what, double ms) {
    std::printf("%-58s %10.3f ms  %7.2f%% of 100 ms\n", what, ms, ms / 100.0 * 100.0);
}
} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    TMainForm form;
    TSyntheticDoc s = MakeSyntheticDoc();
    TMapDoc* map = s.Doc.get();
    map->Template->mapScale = 1000;
    form.RegisterOpenedMap(std::move(s.Doc));
    // Every 33rd point of the map, corners and detail points alike.
    size_t seen = 0;
    for (const auto& o : map->Objects)
        if (o->GetKind() == okPoint && seen++ % 33 == 0 && form.LabelIds.size() < 1000)
            form.LabelIds.push_back(o->Id);

    DialogChoices().PointLabel.LayerNo = TSyntheticDocOptions{}.TextLayer;
    TPointLabelForm dialog;
    dialog.Setup(map, {});
    const double obstaclesMs = TimeMs(3, [&form] { form.BuildLabelObstacles(); });
    const double previewMs = TimeMs(3, [&form, &dialog] { form.PreviewPointLabels(dialog); });
    std::printf(
        "map objects: %zu, picked points: %zu, text boxes: %zu, free points: %zu, preview labels: %zu\n",
        map->Objects.size(), form.LabelIds.size(), form.LabelBoxes.size(), form.ObstaclePoints.size(),
        form.PreviewTexts.size());
    std::printf("placement: %s\n",
                dialog.lblInfo->text().section("\r\n", 1, -1).replace("\r\n", " ").toStdString().c_str());
    Print("label obstacles of the whole map (once per opening)", obstaclesMs);
    Print("one preview of 1,000 point labels", previewMs);
    Print("per picked point", previewMs / static_cast<double>(form.LabelIds.size()));
    std::printf("preview / obstacles: %.2f\n", previewMs / obstaclesMs);
    return 0;
}
