#pragma once
// A TIFF file held as a huge one is: level 0 reduced by 2, the file kept as the source for
// full-resolution cut-outs, its block cache empty.
#include "raster/uRasterCache.h"

#include <algorithm>
#include <memory>
#include <string>

// Placed in cache under key (the file time unknown, so requests take it as it is); full gets the
// file's own pixels.
inline TRasterImage& PutHalvedTiff(TRasterCache& cache, const std::string& key, const std::string& file,
                                   TPixelArray& full) {
    auto src = std::make_shared<TTiffSource>(file);
    const int32_t w = src->Width, h = src->Height;
    full.assign(size_t(w) * size_t(h), 0);
    TTiffSource(file).ReadRegion(0, 0, w, h, full.data(), w);
    auto img = std::make_unique<TRasterImage>();
    img->Path = key;
    img->State = rsReady;
    img->Cache = &cache;
    img->Width = w;
    img->Height = h;
    TRasterLevel level{2, (w + 1) / 2, (h + 1) / 2, {}};
    level.Pixels.resize(size_t(level.Width) * size_t(level.Height));
    for (int32_t y = 0; y < h; y += 2)
        DownsampleRows(full.data() + size_t(y) * w, w, w, std::min(2, h - y), 2,
                       level.Pixels.data() + size_t(y / 2) * level.Width);
    img->Levels.push_back(std::move(level));
    img->Source = std::move(src);
    TRasterImage& ref = *img;
    cache.Images[key] = std::move(img);
    return ref;
}
