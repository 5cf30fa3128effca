// Figures for the area computation on the synthetic 50,000-parcel map (SyntheticDoc.h): the 1,000
// parcels of a change area in the middle of the map, and all 50,000 parcels selected; then the
// HTML, RTF and CSV output of the 50,000-parcel report.
#include "bench/BenchTiming.h"
#include "bench/SyntheticDoc.h"
#include "reports/uAreaCalc.h"
#include "reports/uReportPaint.h"

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv); // the RTF widths are measured with the report font
    TSyntheticDocOptions o;
    o.ParcelTable = "FOLDRESZLETEK";
    o.Objects = 225 * 225 + 2 * 224 * 224; // 224 x 224 = 50,176 parcels, no detail points
    TSyntheticDoc s = MakeSyntheticDoc(o);
    TMapDoc& doc = *s.Doc;
    AddSyntheticLayers(doc, o);
    auto table = std::make_unique<TTableDef>();
    table->id = "FOLDRESZLETEK";
    table->name = "Földrészletek";
    doc.Template->Tables.push_back(std::move(table));
    std::string ids;
    for (size_t i = 0; i < s.ParcelIds.size(); ++i) {
        TMapObject* p = doc.FindById(s.ParcelIds[i]);
        p->SetAttrValue("GEOBJ_ID", "G" + std::to_string(i));
        p->Selected = true;
        if (i >= 25000 && i < 26000) ids += "G" + std::to_string(i) + " ";
    }
    doc.Meta.SetValue("gmlGeobjIds", ids);

    TAreaCalc calc;
    const double change = TimeMs({{}, [&] {
                                      calc.Mode = 0;
                                      calc.Compute(doc);
                                  }});
    std::printf("change area, %zu parcels of %zu: %.1f ms\n", calc.Items.size(), s.ParcelIds.size(), change);
    const double selected = TimeMs({{}, [&] {
                                        calc.Mode = 1;
                                        calc.Compute(doc);
                                    }});
    std::printf("selected, %zu parcels: %.1f ms\n", calc.Items.size(), selected);

    std::unique_ptr<TReportTable> report;
    const double build = TimeMs({{}, [&] { report = AreaCalcReport(calc); }});
    std::printf("report table, %d rows: %.1f ms\n", ReportRowCount(*report), build);
    size_t bytes = 0;
    const double html = TimeMs({{}, [&] { bytes = ReportTableToHtml(*report).size(); }});
    std::printf("HTML, %.1f MB: %.1f ms\n", bytes / 1e6, html);
    const double rtf = TimeMs({{}, [&] { bytes = ReportToRtf(*report, false).size(); }});
    std::printf("RTF with measured widths, %.1f MB: %.1f ms\n", bytes / 1e6, rtf);
    const double csv = TimeMs({{}, [&] { bytes = ReportTableToCsv(*report).size(); }});
    std::printf("CSV, %.1f MB: %.1f ms\n", bytes / 1e6, csv);
    return 0;
}
