// WKT text and tables: parsed, pasted into a small map, written back and parsed again; every object
// the paste made has a WKT form that reads back. Also the point-list recognition on the same bytes.
#include "exchange/uPointList.h"
#include "exchange/uWkt.h"
#include "exchange/uWktTable.h"
#include "model/uMapDoc.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    TWktData wkt;
    std::string error;
    if (ParseWkt(text, wkt, error) && wkt.Geoms.size() < 2000) {
        TMapDoc doc;
        auto layer = std::make_unique<TLayerDef>();
        layer->no = 1;
        doc.Template->Layers.push_back(std::move(layer));
        for (TMapObject* o : PasteWktTable(doc, wkt, 1, 1, 1, 1)) {
            const std::string back = ObjectToWkt(doc, o);
            // A circle under the written half millimetre, or one whose coordinates hold too few
            // digits for its four points, has no WKT: a documented refusal.
            if (back.empty() && o->GetKind() == okCircle) continue;
            TWktParser p;
            p.ParseText(back); // throws, and so fails, when our own text does not read back
            if (p.Geoms.empty()) std::abort();
        }
    }
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i = 0; i <= text.size() && lines.size() < 500; ++i)
        if (i == text.size() || text[i] == '\n') {
            lines.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    const TPtColRoles roles = GuessPointRoles(lines, 0, psAuto);
    std::string msg;
    if (ValidatePointRoles(roles, msg)) {
        TMapDoc doc;
        int32_t added, updated, skipped;
        ImportPointList(doc, lines, {psAuto, 0, roles, -1, 2}, added, updated, skipped);
    }
    return 0;
}
