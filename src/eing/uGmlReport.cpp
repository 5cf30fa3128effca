#include "eing/uGmlReport.h"

#include "model/uMapDoc.h"

#include <algorithm>
#include <fmt/format.h>

TGmlReport BuildGmlReport(const TMapDoc& doc, int32_t first) {
    TGmlReport r;
    for (size_t i = static_cast<size_t>(std::max(first, 0)); i < doc.Objects.size(); ++i) {
        const int32_t layer = doc.Objects[i]->Layer;
        auto it = std::find_if(r.Layers.begin(), r.Layers.end(),
                               [layer](const TGmlLayerCount& c) { return c.Layer == layer; });
        if (it == r.Layers.end()) it = r.Layers.insert(r.Layers.end(), TGmlLayerCount{layer, 0});
        ++it->Total;
        ++r.ObjectCount;
    }
    std::stable_sort(r.Layers.begin(), r.Layers.end(),
                     [](const TGmlLayerCount& a, const TGmlLayerCount& b) { return a.Layer < b.Layer; });
    return r;
}

std::string GmlReportSummary(const TGmlReport& report) {
    std::string s = fmt::format("{} objektum {} rétegen", report.ObjectCount, report.Layers.size());
    if (report.DuplicateCount > 0) s += fmt::format("; duplikátum: {}", report.DuplicateCount);
    if (report.OrphanCount > 0) s += fmt::format("; árva részletpont: {}", report.OrphanCount);
    return s;
}
