// Figures for the area computation ("Területszámítás") of a whole map, through the main window on the
// offscreen platform, on a synthetic E-ING map (SyntheticDoc.h; 200,000 objects, or the count given
// as the first argument) whose parcels carry GEOBJ_IDs, 1,000 of them in the change area:
// - Ctrl+A with its redraw, then Terület → Területszámítás, which opens on "A kijelölt poligonok":
//   computation, report table and the window shown, beside the select-all (goal: at most 10x);
// - the memory of the process with the map open, the peak while the window is open and what stays
//   once it is closed, each beside the open map (goal: at most 2x);
// - the parts apart: the computation of the change area and of the selection, the report table and
//   the memory it holds beside the map's own (goal: at most 1x), and its HTML, RTF and CSV outputs;
// - the window's Mentés... in RTF, HTML, CSV and SVG, as the user saves (the file dialog answered):
//   each save's peak beside the process with the map open (goal: at most 2x) and its time beside
//   the RTF save's (goal for SVG: at most 3x); then the same four saves of Terület →
//   Területkimutatás on "Teljes térkép" (goal: at most 2x).
// Memory is resident memory; "held" is measured once freed memory is given back (malloc_trim).
#include "app/fMain.h"
#include "bench/BenchMainWindow.h"
#include "bench/BenchTiming.h"
#include "bench/SyntheticDoc.h"
#include "reports/fAreaCalc.h"
#include "reports/fAreaReport.h"
#include "reports/uAreaCalc.h"
#include "reports/uReportPaint.h"
#include "ui/uDialogs.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QPushButton>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {
using TClock = std::chrono::steady_clock;

double MsSince(TClock::time_point t0) {
    return std::chrono::duration<double, std::milli>(TClock::now() - t0).count();
}

void Row(const char* what, double ms) {
    std::printf("%-58s %10.1f ms\n", what, ms);
}

void Ratio(const char* what, double value, double goal) {
    std::printf("%-58s %10.2fx  (goal: at most %.0fx)\n", what, value, goal);
}

// Mentés... of the window's table in every format, the file dialog answered with a name in the
// bench folder: each save's time, file size and peak beside the process with the map open.
void SaveInEveryFormat(TReportForm& form, const std::string& stem, double openMiB) {
    double rtfMs = 0;
    for (const char* ext : {".rtf", ".html", ".csv", ".svg"}) {
        const std::filesystem::path file = BenchFolder() / (stem + ext);
        QueueModalAnswer([file](QDialog& d) {
            dynamic_cast<QFileDialog&>(d).selectFile(QString::fromStdString(file.string()));
            return int(mrOK);
        });
        HeldMemoryMiB();
        ResetPeakMemory();
        const auto t0 = TClock::now();
        form.btnSave->click();
        const double ms = MsSince(t0), peak = PeakMemoryMiB();
        std::error_code ec;
        const double mb = double(std::filesystem::file_size(file, ec)) / 1e6;
        std::filesystem::remove(file, ec);
        if (std::string(ext) == ".rtf") rtfMs = ms;
        std::printf("  %-56s %10.1f ms  %8.1f MiB  (%.1f MB)\n", (std::string("save as ") + ext).c_str(), ms,
                    peak, mb);
        Ratio(("    peak / the process with the map open (" + std::string(ext) + ")").c_str(), peak / openMiB,
              2);
        if (std::string(ext) == ".svg") Ratio("    SVG save / RTF save", ms / std::max(rtfMs, 1e-3), 3);
    }
}
} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    qInstallMessageHandler(QuietOffscreenNotes);
    QApplication app(argc, argv);
    const int32_t objects = argc > 1 ? std::max(1000, std::atoi(argv[1])) : 200000;

    auto form = std::make_unique<TMainForm>();
    form->show();
    QApplication::processEvents();
    const double bareMiB = HeldMemoryMiB();
    std::unique_ptr<TMapDoc> owned = MakeSyntheticEingMap(
        objects, (std::filesystem::path(VELM_SOURCE_DIR) / "examples" / "eing_minta.velm").string());
    TMapDoc& doc = *owned;
    std::string ids;
    int32_t parcels = 0;
    for (const auto& o : doc.Objects) {
        if (o->Table != "FOLDRESZLETEK") continue;
        const std::string id = "G" + std::to_string(++parcels);
        o->SetAttrValue("GEOBJ_ID", id);
        if (parcels % std::max(1, objects / 3000) == 0 && parcels / std::max(1, objects / 3000) <= 1000)
            ids += id + " ";
    }
    doc.Meta.SetValue("gmlGeobjIds", ids);
    doc.SetModified(false);
    form->RegisterOpenedMap(std::move(owned));
    form->SetActiveMap(&doc);
    form->ZoomAll();
    SettleMap(*form);
    const double openMiB = HeldMemoryMiB(), mapMiB = openMiB - bareMiB;
    std::printf("area computation, %zu objects, %d parcels; the map holds %.1f MiB, the process %.1f MiB\n",
                doc.Objects.size(), parcels, mapMiB, openMiB);

    // Ctrl+A, as the user presses it: the command, then the redraw it asks for.
    auto t0 = TClock::now();
    TriggerAction(*form, "acSelectAll");
    const double selectCommandMs = MsSince(t0);
    SettleMap(*form);
    const double selectMs = MsSince(t0);

    // Terület → Területszámítás: the window is measured once shown; then its end is scrolled to.
    double shownMs = 0, scrolledMs = 0, peakMiB = 0;
    int rows = 0;
    QueueModalAnswer([&](QDialog& d) {
        d.show();
        QApplication::processEvents();
        shownMs = MsSince(t0);
        if (auto* f = dynamic_cast<TAreaCalcForm*>(&d)) {
            rows = f->gridCalc->rowCount();
            const auto s0 = TClock::now();
            f->gridCalc->scrollToBottom();
            QApplication::processEvents();
            scrolledMs = MsSince(s0);
        }
        peakMiB = PeakMemoryMiB();
        if (auto* f = dynamic_cast<TReportForm*>(&d)) {
            std::printf("Területszámítás window, Mentés... (the process now %.1f MiB):\n",
                        CurrentMemoryMiB());
            SaveInEveryFormat(*f, "terulet", openMiB);
        }
        return int(mrCancel);
    });
    ResetPeakMemory();
    t0 = TClock::now();
    TriggerAction(*form, "acAreaCalc");
    const double closedMs = MsSince(t0);

    QApplication::processEvents();
    const double heldMiB = CurrentMemoryMiB();
    if (PendingModalAnswers() > 0) {
        std::printf("  the area computation window did not show\n");
        ClearModalAnswers();
    }

    Row("select all (Ctrl+A) with its redraw", selectMs);
    Row("  of which the command", selectCommandMs);
    std::printf("%-58s %10.1f ms  (%d rows)\n", "Területszámítás: computed, table, window shown", shownMs,
                rows);
    Row("  scrolling the window to the end of the report", scrolledMs);
    Row("  the whole command, until the window closed", closedMs);
    Ratio("window shown / select all with its redraw", shownMs / std::max(selectMs, 1e-3), 10);
    std::printf("%-58s %10.1f MiB\n", "peak while the window is open", peakMiB);
    Ratio("  peak / the process with the map open", peakMiB / openMiB, 2);
    std::printf("%-58s %10.1f MiB\n", "resident once the window is closed", heldMiB);
    Ratio("  resident / the process with the map open", heldMiB / openMiB, 2);
    const double trimmedMiB = HeldMemoryMiB();
    std::printf("%-58s %10.1f MiB  (%.2fx the open map)\n", "  held, once freed memory is given back",
                trimmedMiB, trimmedMiB / openMiB);

    // Terület → Területkimutatás on the whole map, after the change, and its saves.
    QueueModalAnswer([&](QDialog& d) {
        d.show();
        QApplication::processEvents();
        if (auto* f = dynamic_cast<TAreaReportForm*>(&d)) {
            f->cbStates->setCurrentIndex(1);
            f->cbScope->setCurrentIndex(3);
            QApplication::processEvents();
            std::printf("Területkimutatás, Teljes térkép (%d rows), Mentés... (the process now %.1f MiB):\n",
                        f->CurrentTable() ? ReportRowCount(*f->CurrentTable()) : 0, CurrentMemoryMiB());
            SaveInEveryFormat(*f, "kimutatas", openMiB);
        }
        return int(mrCancel);
    });
    TriggerAction(*form, "acAreaReport");
    if (PendingModalAnswers() > 0) {
        std::printf("  the area statement window did not show\n");
        ClearModalAnswers();
    }

    // The parts apart, on the same selection.
    TAreaCalc calc;
    const double change = TimeMs({{}, [&] {
                                      calc.Mode = 0;
                                      calc.Compute(doc);
                                  }});
    std::printf("%-58s %10.1f ms  (%zu items)\n", "computation, change area", change, calc.Items.size());
    calc.Items.clear();
    calc.Items.shrink_to_fit();
    double held0 = HeldMemoryMiB();
    const double selected = TimeMs({{}, [&] {
                                        calc.Mode = 1;
                                        calc.Compute(doc);
                                    }});
    const double calcMiB = HeldMemoryMiB() - held0;
    std::printf("%-58s %10.1f ms  %8.1f MiB  (%zu items)\n", "computation, selected polygons", selected,
                calcMiB, calc.Items.size());
    std::unique_ptr<TReportTable> report;
    held0 = HeldMemoryMiB();
    const double build = TimeMs({{}, [&] { report = AreaCalcReport(calc); }});
    const double tableMiB = HeldMemoryMiB() - held0;
    std::printf("%-58s %10.1f ms  %8.1f MiB  (%d rows)\n", "report table", build, tableMiB,
                ReportRowCount(*report));
    Ratio("  report table / the map's own memory", tableMiB / std::max(mapMiB, 1e-3), 1);
    size_t bytes = 0;
    const double html = TimeMs({{}, [&] { bytes = ReportTableToHtml(*report).size(); }});
    std::printf("%-58s %10.1f ms  (%.1f MB)\n", "HTML", html, bytes / 1e6);
    const double rtf = TimeMs({{}, [&] { bytes = ReportToRtf(*report, false).size(); }});
    std::printf("%-58s %10.1f ms  (%.1f MB)\n", "RTF with measured widths", rtf, bytes / 1e6);
    const double csv = TimeMs({{}, [&] { bytes = ReportTableToCsv(*report).size(); }});
    std::printf("%-58s %10.1f ms  (%.1f MB)\n", "CSV", csv, bytes / 1e6);
    return 0;
}
