// The DXF writer on a synthetic map of 100,000 numbered points (an INSERT with three ATTRIBs each)
// and 100,000 dashed lines with symbol decorations at both ends, with and without a text-measuring
// callback. The peer is GDAL's DXF writer writing the same points and lines as plain entities from
// memory through the OGR C API. Prints the time and MB/s of each and the ratio GDAL / ours, each
// the median of three rounds taken in turns.
#include "bench/BenchTiming.h"
#include "exchange/dxf/uDxfExport.h"
#include "model/uMapDoc.h"
#include "render/uLineDeco.h"

#include <gdal.h>
#include <ogr_api.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr int Count = 100000;

std::unique_ptr<TMapDoc> MakeMap() {
    auto doc = std::make_unique<TMapDoc>();
    doc->NewFromTemplate(nullptr);
    doc->Template->mapScale = 1000;
    auto sym = std::make_unique<TSymbol>();
    sym->id = "kereszt";
    sym->size = 2;
    TSymElem e;
    e.kind = seLine;
    e.x1 = -1;
    e.x2 = 1;
    sym->Elems.push_back(e);
    doc->Template->Symbols.push_back(std::move(sym));
    auto lt = std::make_unique<TLineType>();
    lt->id = "szaggatott";
    ParseLineTypeDef(*lt, "5 -1.5 D(both;fwd;S:kereszt;1;0;0;0;0)");
    doc->Template->LineTypes.push_back(std::move(lt));
    for (int no : {1, 2}) {
        auto l = std::make_unique<TLayerDef>();
        l->no = no;
        l->name = no == 1 ? "Pontok" : "Vonalak";
        l->lineType = no == 2 ? "szaggatott" : "";
        doc->Template->Layers.push_back(std::move(l));
    }
    for (int i = 0; i < Count; ++i) {
        auto p = std::make_unique<TMapPoint>();
        p->X = 650000 + (i % 1000) * 2.0;
        p->Y = 240000 + (i / 1000) * 2.0;
        p->No = std::to_string(i + 1);
        p->Code = "kő";
        p->Layer = 1;
        doc->AddObject(std::move(p));
    }
    for (int i = 0; i < Count; ++i) {
        auto a = std::make_unique<TMapPoint>();
        a->X = 650000 + (i % 1000) * 2.0;
        a->Y = 250000 + (i / 1000) * 2.0;
        auto b = std::make_unique<TMapPoint>();
        b->X = a->X + 1.5;
        b->Y = a->Y + 1.0;
        int32_t ia = doc->AddObject(std::move(a))->Id, ib = doc->AddObject(std::move(b))->Id;
        auto l = std::make_unique<TPolyEnt>(okPolyline);
        l->Rings.push_back({ia, ib});
        l->Layer = 2;
        doc->AddObject(std::move(l));
    }
    return doc;
}

// A feature the peer failed to write would flatter its time.
void CreateFeature(OGRLayerH layer, OGRFeatureH feature) {
    if (OGR_L_CreateFeature(layer, feature) == OGRERR_NONE) return;
    std::fprintf(stderr, "GDAL did not write a DXF feature\n");
    std::exit(1);
}

void GdalWrite(const std::string& path) {
    GDALDriverH drv = GDALGetDriverByName("DXF");
    GDALDatasetH ds = GDALCreate(drv, path.c_str(), 0, 0, 0, GDT_Unknown, nullptr);
    OGRLayerH layer = GDALDatasetCreateLayer(ds, "entities", nullptr, wkbUnknown, nullptr);
    OGRFeatureDefnH defn = OGR_L_GetLayerDefn(layer);
    for (int i = 0; i < Count; ++i) {
        OGRFeatureH f = OGR_F_Create(defn);
        OGRGeometryH g = OGR_G_CreateGeometry(wkbPoint);
        OGR_G_SetPoint_2D(g, 0, 650000 + (i % 1000) * 2.0, 240000 + (i / 1000) * 2.0);
        OGR_F_SetGeometryDirectly(f, g);
        CreateFeature(layer, f);
        OGR_F_Destroy(f);
    }
    for (int i = 0; i < Count; ++i) {
        OGRFeatureH f = OGR_F_Create(defn);
        OGRGeometryH g = OGR_G_CreateGeometry(wkbLineString);
        double x = 650000 + (i % 1000) * 2.0, y = 250000 + (i / 1000) * 2.0;
        OGR_G_AddPoint_2D(g, x, y);
        OGR_G_AddPoint_2D(g, x + 1.5, y + 1.0);
        OGR_F_SetGeometryDirectly(f, g);
        CreateFeature(layer, f);
        OGR_F_Destroy(f);
    }
    GDALClose(ds);
}

} // namespace

int main() {
    GDALAllRegister();
    auto doc = MakeMap();
    const std::string ours = (BenchFolder() / "ours.dxf").string();
    const std::string peer = (BenchFolder() / "gdal.dxf").string();
    for (bool measured : {false, true}) {
        TDxfExportOptions o;
        ClearDxfExportOptions(o);
        if (measured)
            o.MeasureText = [](const std::string& text, const TTextStyle&, double h) {
                return 0.6 * h * static_cast<double>(text.size());
            };
        TDxfExportResult r;
        const auto [oursMs, gdalMs] = MedianPairMs(3, {nullptr, [&] { ExportMapDxf(r, doc.get(), ours, o); }},
                                                   {nullptr, [&] { GdalWrite(peer); }});
        const double mb = std::filesystem::file_size(ours) / 1e6,
                     gmb = std::filesystem::file_size(peer) / 1e6;
        std::printf("%s callback: ours %.3f s, %.1f MB, %.0f MB/s (%d points, %d lines, %d pattern items); "
                    "GDAL %.3f s, %.1f MB, %.0f MB/s; GDAL / ours = %.2f\n",
                    measured ? "with" : "without", oursMs / 1000, mb, mb / (oursMs / 1000), r.PointCount,
                    r.PolylineCount, r.PatternItemCount, gdalMs / 1000, gmb, gmb / (gdalMs / 1000),
                    gdalMs / oursMs);
    }
    return 0;
}
