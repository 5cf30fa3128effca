// Figures for the movable toolbars and the layout checker on the offscreen platform:
// - ApplyToolbarLayout of the ten toolbars (it runs whenever a caption update changes the buttons'
//   visibility), unchanged and after a button was hidden or shown, next to the floor of setting
//   the ten toolbars' geometry once;
// - CheckFormLayout over a window of 500 controls, next to the floor of a bare walk that reads
//   each control's sizeHint().
// Each figure is printed with its ratio to its floor and its share of the 16 ms frame budget.
#include "app/fMain.h"
#include "app/uFormLayoutCheck.h"
#include "bench/BenchTiming.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

namespace {

void Print(const char* what, double ms, double floorMs) {
    std::printf("%-52s %10.4f ms  %7.1f x floor  %6.2f%% of 16 ms\n", what, ms,
                floorMs > 0 ? ms / floorMs : 0.0, ms / 16.0 * 100.0);
}

// 500 controls in rows of ten: labels, buttons, check boxes, line edits and combo boxes.
std::unique_ptr<QWidget> MakeWindow() {
    auto window = std::make_unique<QWidget>();
    window->resize(1500, 1320);
    for (int i = 0; i < 500; ++i) {
        const QRect cell(10 + (i % 10) * 148, 10 + (i / 10) * 26, 140, 24);
        QWidget* w = nullptr;
        switch (i % 5) {
        case 0:
            w = new QLabel(QString("Címke %1").arg(i), window.get());
            break;
        case 1:
            w = new QPushButton(QString("Gomb %1").arg(i), window.get());
            break;
        case 2:
            w = new QCheckBox(QString("Jelölő %1").arg(i), window.get());
            break;
        case 3:
            w = new QLineEdit(QString("Szöveg %1").arg(i), window.get());
            break;
        default: {
            auto* combo = new QComboBox(window.get());
            combo->addItems({"egy", "kettő", "három"});
            w = combo;
        }
        }
        w->setObjectName(QString("c%1").arg(i));
        w->setGeometry(cell);
    }
    return window;
}

void WalkSizeHints(const QWidget* parent, int& sum) {
    for (const QObject* o : parent->children())
        if (o->isWidgetType()) {
            const auto* w = static_cast<const QWidget*>(o);
            sum += w->sizeHint().width();
            WalkSizeHints(w, sum);
        }
}
} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QT_ENABLE_HIGHDPI_SCALING", "0", 0);
    QApplication app(argc, argv);

    TMainForm form;
    form.show();
    QApplication::processEvents();
    const double applyMs = TimeMs(200, [&] { form.ApplyToolbarLayout(); });
    int flip = 0;
    const double geometryMs = TimeMs(200, [&] {
        flip = 1 - flip;
        for (QToolBar* tb : form.FToolbars) tb->setGeometry(tb->geometry().translated(flip ? 1 : -1, 0));
    });
    // What a caption update causes: one button hidden or shown again, and the layout applied.
    QAction* zoomSel = form.Action("acZoomSel");
    const double changedMs = TimeMs(200, [&] {
        zoomSel->setVisible(!zoomSel->isVisible());
        form.ApplyToolbarLayout();
    });
    Print("ApplyToolbarLayout, ten toolbars", applyMs, geometryMs);
    Print("ApplyToolbarLayout after a button was hidden or shown", changedMs, geometryMs);
    Print("  floor: the ten toolbars' geometry set once", geometryMs, geometryMs);

    std::unique_ptr<QWidget> window = MakeWindow();
    window->show();
    QApplication::processEvents();
    std::vector<std::string> lines;
    const double checkMs = TimeMs(20, [&] {
        lines.clear();
        CheckFormLayout(window.get(), lines);
    });
    int sum = 0;
    const double walkMs = TimeMs(20, [&] { WalkSizeHints(window.get(), sum); });
    Print("CheckFormLayout, 500 controls", checkMs, walkMs);
    Print("  floor: a walk reading every sizeHint()", walkMs, walkMs);
    std::printf("(%zu findings; checksum %d)\n", lines.size(), sum % 10);
    return 0;
}
