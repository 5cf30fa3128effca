// Figures for the template dialogs on the offscreen platform, on the factory E-ING template and a
// synthetic 100,000-object map (SyntheticDoc.h) with 100 undo steps:
// - the layers and styles dialog opened and confirmed unchanged, next to the floor of the two
//   template copies it cannot avoid (the working copy and the write-back);
// - the same with two layers exchanged, which moves their objects in the map and in every undo
//   state, next to the floor of a bare loop over the map's objects plus the two copies;
// - the tables dialog opened and confirmed, next to the same floor of two copies;
// - one line-type preview paint, next to the painter drawing the same line from the template.
#include "app/fLayers.h"
#include "app/fLineTypeEdit.h"
#include "app/fTables.h"
#include "bench/BenchTiming.h"
#include "bench/SyntheticDoc.h"
#include "model/uText.h"
#include "render/uLineDeco.h"
#include "render/uMapPainter.h"
#include "ui/uDialogs.h"
#include "ui/uEditGrid.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

namespace {
void Print(const char* what, double ms, double floorMs) {
    std::printf("%-58s %10.3f ms", what, ms);
    if (floorMs > 0) std::printf("  %6.2fx the floor", ms / floorMs);
    std::printf("\n");
}

void TwoCopies(const TMapDoc& map) {
    TTemplate copy;
    copy.Assign(*map.Template);
    TTemplate back;
    back.Assign(copy);
}
} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    TSyntheticDoc s = MakeSyntheticDoc();
    TMapDoc& map = *s.Doc;
    // The factory template given, else the one the program's build places beside the programs.
    map.Template->LoadFromFile(
        argc > 1 ? argv[1]
                 : (std::filesystem::path(argv[0]).parent_path() / "sablonok" / "eing_28.velms").string());
    for (int32_t no : {1, 2, 3})
        if (!map.Template->LayerByNo(no)) {
            auto l = std::make_unique<TLayerDef>();
            l->no = no;
            l->name = "Réteg " + std::to_string(no);
            map.Template->Layers.push_back(std::move(l));
        }
    // The dialog accepts only integer symbol codes; the factory template's marker symbols carry
    // names as codes, which would stop every OK with an error box.
    for (const auto& sym : map.Template->Symbols) {
        int32_t v = 0;
        if (!TryStrToInt(sym->code, v)) sym->code.clear();
    }
    for (int i = 0; i < 100; ++i) {
        map.Objects[static_cast<size_t>(i) * 997 % map.Objects.size()]->SetAttrValue("MEGJ",
                                                                                     std::to_string(i));
        map.PushUndo("lépés", false);
    }

    auto confirm = [&map](const std::function<void(TLayersForm&)>& edit) {
        QueueModalAnswer([edit](QDialog& d) {
            auto& f = static_cast<TLayersForm&>(d);
            if (edit) edit(f);
            f.OkClick();
            return f.result() == QDialog::Accepted ? static_cast<int>(mrOK) : static_cast<int>(mrCancel);
        });
        if (!ShowLayersDialog(&map)) {
            std::fprintf(stderr, "the layers dialog refused OK\n");
            std::exit(1);
        }
    };
    const double copiesMs = TimeMs(1, [&] { TwoCopies(map); });
    const double unchangedMs = TimeMs(1, [&] { confirm(nullptr); });
    auto row = [](const TLayersForm& f, int32_t no) {
        for (int r = 1; r < f.GLayersFix->RowCount(); ++r)
            if (f.GLayersFix->RowTag(r) == no) return r;
        return 0;
    };
    const double exchangeMs = TimeMs(1, [&] {
        confirm([&](TLayersForm& f) {
            const int a = row(f, 1), b = row(f, 2);
            const std::string na = f.GLayersFix->Cell(0, a);
            f.GLayersFix->SetCell(0, a, f.GLayersFix->Cell(0, b));
            f.GLayersFix->SetCell(0, b, na);
        });
    });
    volatile int64_t sink = 0;
    const double loopMs = TimeMs(1, [&] {
        for (const auto& o : map.Objects)
            if (o->Layer == 1 || o->Layer == 2) sink = sink + o->Layer;
        TwoCopies(map);
    });
    const double tablesMs = TimeMs(1, [&] {
        QueueModalAnswer([](QDialog& d) {
            static_cast<TTablesForm&>(d).OkClick();
            return static_cast<int>(mrOK);
        });
        ShowTablesDialog(&map);
    });

    TLineType lt;
    ParseLineTypeDef(lt, "3 -1 0 -1");
    lt.Parallels = {1, -1};
    QImage img(700, 180, QImage::Format_ARGB32);
    const double previewMs = TimeMs(4, [&] {
        QPainter p(&img);
        DrawLineTypePreview(p, img.width(), img.height(), map.Template.get(), &lt);
    });
    auto own = std::make_unique<TLineType>();
    own->Assign(lt);
    own->id = "mért";
    map.Template->LineTypes.push_back(std::move(own));
    const double drawFloorMs = TimeMs(4, [&] {
        QPainter p(&img);
        p.fillRect(0, 0, img.width(), img.height(), Qt::white);
        TViewport vp;
        vp.ClientWidth = img.width();
        vp.ClientHeight = img.height();
        vp.Zoom = 6;
        const double w = img.width() / 6.0, h = img.height() / 6.0;
        vp.Center = {w / 2, h / 2};
        TMapPainter painter(p, vp);
        painter.SetTemplate(map.Template.get());
        painter.DrawLine({{6, 0.25 * h}, {0.3 * w, 0.7 * h}, {0.65 * w, 0.7 * h}, {w - 6, 0.3 * h}}, false,
                         "mért", 0, 0.25);
    });

    std::printf(
        "template dialogs, %zu objects, %zu undo steps, template %zu layers, %zu symbols, %zu line types\n",
        map.Objects.size(), map.UndoStack.size(), map.Template->Layers.size(), map.Template->Symbols.size(),
        map.Template->LineTypes.size());
    Print("layers dialog opened and confirmed unchanged", unchangedMs, copiesMs);
    Print("layers dialog with layers 1 and 2 exchanged", exchangeMs, loopMs);
    Print("floor: two template copies", copiesMs, 0);
    Print("floor: object loop and two template copies", loopMs, 0);
    Print("tables dialog opened and confirmed", tablesMs, copiesMs);
    Print("line-type preview paint (700 x 180)", previewMs, drawFloorMs);
    Print("floor: painter drawing the line from the template", drawFloorMs, 0);
    return 0;
}
