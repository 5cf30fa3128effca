#pragma once
// GDAL as the peer of the exchange benchmarks: every feature of a file read through the OGR C API.
#include <gdal.h>
#include <ogr_api.h>

#include <cstdint>
#include <string>

// The number of features read from every layer of the file; -1 when GDAL cannot open it.
inline int64_t GdalReadAll(const std::string& path) {
    GDALDatasetH ds = GDALOpenEx(path.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY, nullptr, nullptr, nullptr);
    if (!ds) return -1;
    int64_t n = 0;
    for (int l = 0; l < GDALDatasetGetLayerCount(ds); ++l) {
        OGRLayerH layer = GDALDatasetGetLayer(ds, l);
        OGR_L_ResetReading(layer);
        while (OGRFeatureH f = OGR_L_GetNextFeature(layer)) {
            ++n;
            OGR_F_Destroy(f);
        }
    }
    GDALClose(ds);
    return n;
}
