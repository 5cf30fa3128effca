// A TIN exchange file: decoding, the 2DM reader and the LandXML scanner into a map with height
// points of its own, and every writer on what was read.
#include "FuzzInput.h"
#include "model/uMapDoc.h"
#include "surface/uTin2dm.h"
#include "surface/uTinDae.h"
#include "surface/uTinIfc.h"
#include "surface/uTinImport.h"
#include "surface/uTinLandXml.h"

#include <memory>

namespace {

void AddPoint(TMapDoc& doc, double x, double y, double z) {
    auto p = std::make_unique<TMapPoint>();
    p->X = x;
    p->Y = y;
    p->Z = z;
    p->HasZ = true;
    p->Layer = 1;
    doc.AddObject(std::move(p));
}

// Runs the four writers on each id the reader reported. An id that is not found, or that names
// another kind of object, is passed over. The writers' return values are ignored.
void WriteBack(const TMapDoc& doc, const T2dmImportResult& r) {
    for (int32_t id : r.TinIds) {
        const auto* tin = dynamic_cast<const TTinEnt*>(doc.FindById(id));
        if (!tin) continue;
        std::string text;
        T2dmExportResult r2;
        TTinLandXmlResult rl;
        TTinIfcResult ri;
        TTinDaeResult rd;
        (void)Write2dm(doc, *tin, text, r2);
        (void)WriteLandXml(doc, *tin, "1.0", text, rl);
        (void)WriteIfcTin(doc, *tin, "x.ifc", "1.0", text, ri);
        (void)WriteDaeTin(doc, *tin, "1.0", text, rd);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = DecodeImportText(std::string_view(reinterpret_cast<const char*>(data), size));
    for (bool xml : {false, true}) {
        // Each reader gets a map of its own with the same two height points, so what the 2DM pass
        // leaves in the document cannot reach the LandXML pass.
        TMapDoc doc;
        AddPoint(doc, 0, 0, 1);
        AddPoint(doc, 10, 0, 2);
        T2dmImportResult r;
        const bool ok = xml ? ReadLandXml(doc, text, 2, 1, "", r) : Read2dm(doc, text, 2, 1, "", r);
        if (ok) {
            WriteBack(doc, r);
            // The undo has to come after WriteBack, which looks the imported ids up in the
            // document. A read that failed is not undone.
            doc.Undo();
        }
    }
    return 0;
}
