// The raster backgrounds: files the bench writes itself, then
//  - reading whole 10,000 x 10,000 RGB pictures (TIFF in LZW strips and tiles, JPEG, PNG) against
//    libtiff's TIFFReadRGBAImage and QImageReader, time and peak memory, each run in its own process;
//  - opening a 20,000 x 15,000 LZW RGBA TIFF and building its pyramid (wall time, peak memory);
//  - LZW and Deflate block decoding against libtiff decoding the same blocks (aim: within 1.5 x);
//  - DownsampleRows in megapixels per second;
//  - full-resolution AcquireView cut-outs;
//  - panning over a 10,000 x 10,000 GeoTIFF and a 10,000 x 10,000 JPEG with a world file, drawn by
//    the painter at whole-image, middle and full-resolution zoom, against one frame of 16 ms, with
//    the frames that showed a coarser stand-in while the loader decoded ahead.
// libtiff writes the TIFFs and GDAL the GeoTIFF; neither is linked into the program. Arguments
// name the sections to run: reading, pyramid, decoding, downsample, panning (default: all); pictures
// is reading without the TIFFs.
#include "bench/BenchTiming.h"
#include "model/uMapDoc.h"
#include "platform/uAsyncCalls.h"
#include "raster/uRasterCache.h"
#include "raster/uRasterFile.h"
#include "render/uMapPainter.h"

#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <gdal.h>
#include <tiffio.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using TClock = std::chrono::steady_clock;

double SinceMs(TClock::time_point t0) {
    return std::chrono::duration<double, std::milli>(TClock::now() - t0).count();
}

// An orthophoto-like picture: smooth gradients with a little noise, so that LZW and Deflate
// compress it about as much as a real one.
uint32_t Pattern(int64_t x, int64_t y) {
    uint32_t h = uint32_t(x) * 0x9E3779B1u ^ uint32_t(y) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    const uint32_t n = h & 7;
    const uint32_t r = uint32_t((x >> 4) + (y >> 5) + n) & 255;
    const uint32_t g = uint32_t(((x >> 6) * (y >> 6)) + n) & 255;
    const uint32_t b = uint32_t((x ^ y) >> 5) & 255;
    return 0xFF000000u | r << 16 | g << 8 | b;
}

// Samples R, G, B (and A) of the pattern at (x0, y0) .. (x0 + w, y0 + h) into buf.
void FillSamples(std::vector<uint8_t>& buf, int64_t x0, int64_t y0, int32_t w, int32_t h, int32_t samples) {
    buf.resize(size_t(w) * size_t(h) * size_t(samples));
    uint8_t* p = buf.data();
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const uint32_t v = Pattern(x0 + x, y0 + y);
            *p++ = uint8_t(v >> 16);
            *p++ = uint8_t(v >> 8);
            *p++ = uint8_t(v);
            if (samples == 4) *p++ = 255;
        }
}

// An 8-bit RGB(A) TIFF in tiles of tile x tile pixels, or in strips of rows rows when tile is 0.
void WriteTiff(const std::string& path, int32_t w, int32_t h, int32_t samples, uint16_t compression,
               int32_t tile, int32_t rows, uint16_t predictor = 1) {
    TIFF* t = TIFFOpen(path.c_str(), "w");
    if (!t) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::exit(1);
    }
    TIFFSetField(t, TIFFTAG_IMAGEWIDTH, uint32_t(w));
    TIFFSetField(t, TIFFTAG_IMAGELENGTH, uint32_t(h));
    TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, samples);
    TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(t, TIFFTAG_COMPRESSION, compression);
    if (predictor != 1) TIFFSetField(t, TIFFTAG_PREDICTOR, predictor);
    if (samples == 4) {
        const uint16_t extra = EXTRASAMPLE_UNASSALPHA;
        TIFFSetField(t, TIFFTAG_EXTRASAMPLES, 1, &extra);
    }
    std::vector<uint8_t> buf;
    if (tile > 0) {
        TIFFSetField(t, TIFFTAG_TILEWIDTH, uint32_t(tile));
        TIFFSetField(t, TIFFTAG_TILELENGTH, uint32_t(tile));
        for (int32_t ty = 0; ty < h; ty += tile)
            for (int32_t tx = 0; tx < w; tx += tile) {
                FillSamples(buf, tx, ty, tile, tile, samples);
                TIFFWriteEncodedTile(t, TIFFComputeTile(t, uint32_t(tx), uint32_t(ty), 0, 0), buf.data(),
                                     tmsize_t(buf.size()));
            }
    } else {
        TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, uint32_t(rows));
        for (int32_t y = 0; y < h; y += rows) {
            const int32_t n = std::min(rows, h - y);
            FillSamples(buf, 0, y, w, n, samples);
            TIFFWriteEncodedStrip(t, uint32_t(y / rows), buf.data(), tmsize_t(buf.size()));
        }
    }
    TIFFClose(t);
}

// A tiled LZW GeoTIFF (pixel scale and tie point) of w x h RGB pixels with its top-left corner at
// (x0, y0) and pixels of size map units.
void WriteGeoTiff(const std::string& path, int32_t w, int32_t h, double x0, double y0, double size) {
    GDALAllRegister();
    GDALDriverH drv = GDALGetDriverByName("GTiff");
    const char* options[] = {"TILED=YES", "COMPRESS=LZW", "BLOCKXSIZE=256", "BLOCKYSIZE=256", nullptr};
    GDALDatasetH ds = GDALCreate(drv, path.c_str(), w, h, 3, GDT_Byte, const_cast<char**>(options));
    double gt[6] = {x0, size, 0, y0, 0, -size};
    GDALSetGeoTransform(ds, gt);
    std::vector<uint8_t> buf;
    for (int32_t y = 0; y < h; y += 256) {
        const int32_t n = std::min(256, h - y);
        FillSamples(buf, 0, y, w, n, 3);
        if (GDALDatasetRasterIO(ds, GF_Write, 0, y, w, n, buf.data(), w, n, GDT_Byte, 3, nullptr, 3, 3 * w,
                                1) != CE_None) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            std::exit(1);
        }
    }
    GDALClose(ds);
}

// A JPEG of w x h pixels with a world file placing its top-left corner at (x0, y0).
void WriteJpegWithWorldFile(const std::string& path, int32_t w, int32_t h, double x0, double y0,
                            double size) {
    QImage img(w, h, QImage::Format_RGB32);
    for (int32_t y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(img.scanLine(y));
        for (int32_t x = 0; x < w; ++x) row[x] = Pattern(x, y);
    }
    if (!img.save(QString::fromStdString(path), "JPEG", 90)) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::exit(1);
    }
    std::ofstream(path.substr(0, path.size() - 4) + ".jgw") << size << "\n0\n0\n"
                                                            << -size << "\n"
                                                            << x0 + size / 2 << "\n"
                                                            << y0 - size / 2 << "\n";
}

// A PNG of w x h opaque pixels.
void WritePng(const std::string& path, int32_t w, int32_t h) {
    QImage img(w, h, QImage::Format_RGB32);
    for (int32_t y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(img.scanLine(y));
        for (int32_t x = 0; x < w; ++x) row[x] = Pattern(x, y);
    }
    if (!img.save(QString::fromStdString(path), "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::exit(1);
    }
}

// ---- reading whole pictures

// The time of f and the peak resident memory it reached, run in a child process of its own so that
// each run starts from the same memory.
struct TChildRun {
    double Ms = -1, PeakMiB = 0, StartMiB = 0;
};

TChildRun RunInChild(const std::function<void()>& f) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    std::fflush(stdout);
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        ResetPeakMemory();
        TChildRun r;
        r.StartMiB = PeakMemoryMiB();
        const auto t0 = TClock::now();
        f();
        r.Ms = SinceMs(t0);
        r.PeakMiB = PeakMemoryMiB();
        if (write(fds[1], &r, sizeof r) != ssize_t(sizeof r)) _exit(1);
        _exit(0);
    }
    close(fds[1]);
    TChildRun r;
    if (pid < 0 || read(fds[0], &r, sizeof r) != ssize_t(sizeof r)) r = {};
    close(fds[0]);
    if (pid > 0) waitpid(pid, nullptr, 0);
    return r;
}

// Three alternating child runs of ours and the peer's, each round's ratio beside the medians.
void BenchRead(const char* what, const char* peerName, const std::function<void()>& ours,
               const std::function<void()>& peer) {
    constexpr int Rounds = 3;
    std::vector<double> a, b, am, bm;
    std::string rounds;
    double base = 0;
    for (int i = 0; i < Rounds; ++i) {
        const TChildRun x = RunInChild(ours), y = RunInChild(peer);
        a.push_back(x.Ms);
        am.push_back(x.PeakMiB);
        b.push_back(y.Ms);
        bm.push_back(y.PeakMiB);
        base = x.StartMiB;
        char r[16];
        std::snprintf(r, sizeof r, " %.2f", x.Ms / y.Ms);
        rounds += r;
    }
    const double ms = MedianOf(a), pms = MedianOf(b), mem = MedianOf(am), pmem = MedianOf(bm);
    std::printf("  %-34s %8.0f ms, peak %5.0f MiB | %s %8.0f ms, peak %5.0f MiB | ratio %.2f (rounds%s), "
                "memory %.2f (%.0f MiB at the start)\n",
                what, ms, mem, peerName, pms, pmem, ms / pms, rounds.c_str(), mem / pmem, base);
}

void BenchWholeReads(const std::string& dir, bool tiffs) {
    constexpr int32_t Side = 10000;
    QImageReader::setAllocationLimit(0); // the peer reads the whole picture as we do
    const std::string strips = dir + "/read_strips.tif", tiles = dir + "/read_tiles.tif",
                      jpeg = dir + "/read.jpg", png = dir + "/read.png";
    // Written in a child, so that the pictures made for writing leave this process small.
    RunInChild([&] {
        if (tiffs) {
            WriteTiff(strips, Side, Side, 3, COMPRESSION_LZW, 0, 16);
            WriteTiff(tiles, Side, Side, 3, COMPRESSION_LZW, 256, 0, 2);
        }
        WriteJpegWithWorldFile(jpeg, Side, Side, 650000, 250000, 0.1);
        WritePng(png, Side, Side);
    });
    std::printf("\nReading whole 10,000 x 10,000 RGB pictures, each run in a process of its own (median of 3 "
                "alternating rounds)\n");
    const auto velm = [](const std::string& path) {
        return [path] {
            // A PNG or JPEG is decoded whole on opening; a TIFF's blocks when they are read.
            std::unique_ptr<TRasterSource> src(OpenRasterFile(path));
            if (dynamic_cast<TMemSource*>(src.get())) return;
            // Left unset, as libtiff's raster is: both pay the pages of the picture as they fill them.
            const std::unique_ptr<uint32_t[]> px(new uint32_t[size_t(src->Width) * size_t(src->Height)]);
            src->ReadRegion(0, 0, src->Width, src->Height, px.get(), src->Width);
        };
    };
    const auto libtiff = [](const std::string& path) {
        return [path] {
            TIFF* t = TIFFOpen(path.c_str(), "r");
            uint32_t w = 0, h = 0;
            TIFFGetField(t, TIFFTAG_IMAGEWIDTH, &w);
            TIFFGetField(t, TIFFTAG_IMAGELENGTH, &h);
            auto* raster = static_cast<uint32_t*>(_TIFFmalloc(tmsize_t(w) * h * 4));
            TIFFReadRGBAImage(t, w, h, raster, 0);
            _TIFFfree(raster);
            TIFFClose(t);
        };
    };
    const auto qt = [](const std::string& path) {
        return [path] {
            QImageReader reader(QString::fromStdString(path));
            QImage img;
            if (!reader.read(&img)) std::printf("?");
        };
    };
    if (tiffs) {
        BenchRead("TIFF, LZW in strips of 16 rows", "libtiff TIFFReadRGBAImage", velm(strips),
                  libtiff(strips));
        BenchRead("TIFF, LZW tiles of 256, predictor 2", "libtiff TIFFReadRGBAImage", velm(tiles),
                  libtiff(tiles));
    }
    BenchRead("JPEG with a world file", "QImageReader", velm(jpeg), qt(jpeg));
    BenchRead("PNG", "QImageReader", velm(png), qt(png));
    for (const std::string& p : {strips, tiles, jpeg, png}) std::filesystem::remove(p);
    std::filesystem::remove(dir + "/read.jgw");
}

// ---- the pyramid of a large file

void BenchPyramid(const std::string& path) {
    std::printf("\nOpening a 20,000 x 15,000 LZW RGBA TIFF (tiles of 256) and building its pyramid\n");
    RasterCache().Clear();
    ResetPeakMemory();
    const double before = PeakMemoryMiB();
    const auto t0 = TClock::now();
    TRasterImage* img = RasterCache().RequestImage(path);
    const bool ready = img && img->WaitReady(600000);
    const double ms = SinceMs(t0);
    if (!ready) {
        std::printf("  failed: %s\n", img ? img->ErrorText.c_str() : "no image");
        return;
    }
    std::printf("  wall time %.2f s, %.0f Mpx/s of the full picture\n", ms / 1000,
                20000.0 * 15000 / 1e6 / (ms / 1000));
    std::printf("  peak resident memory %.0f MiB (%.0f MiB before), the image holds %.0f MiB\n",
                PeakMemoryMiB(), before, double(img->MemorySize()) / 1048576);
    std::printf("  levels:");
    for (const TRasterLevel& l : img->Levels) std::printf(" %dx%d/%d", l.Width, l.Height, l.Factor);
    std::printf("\n");

    // Full-resolution cut-outs of one screen from the kept source, each somewhere not read before.
    std::printf("\nFull-resolution AcquireView cut-outs of 1400 x 1000 from that file\n");
    std::vector<double> cold, moved;
    TRasterView view;
    for (int32_t i = 0; i < 12; ++i) {
        const int32_t x = 1500 * i + 100, y = 1200 * i + 50;
        auto t = TClock::now();
        img->AcquireView(x, y, x + 1400, y + 1000, 1.0, view);
        cold.push_back(SinceMs(t));
        t = TClock::now();
        img->AcquireView(x + 100, y + 70, x + 1500, y + 1070, 1.0, view);
        moved.push_back(SinceMs(t));
    }
    std::printf(
        "  a fresh area: %.1f ms (median of %zu), the same area moved by 100 px: %.1f ms; floor 16 ms: "
        "%.2f and %.2f of it\n",
        MedianOf(cold), cold.size(), MedianOf(moved), MedianOf(cold) / 16, MedianOf(moved) / 16);
    const auto t = TClock::now();
    img->AcquireView(4000, 4000, 4000 + 7000, 4000 + 7000, 1.0, view);
    std::printf("  one of 7000 x 7000 (49 Mpx, below the 50,331,648-pixel limit): %.0f ms\n", SinceMs(t));
    RasterCache().Clear();
}

// ---- block decoding against libtiff

struct TRawBlocks {
    std::vector<std::vector<uint8_t>> Raw;
    tmsize_t StripBytes = 0;
};

TRawBlocks ReadRawStrips(const std::string& path) {
    TRawBlocks b;
    TIFF* t = TIFFOpen(path.c_str(), "r");
    b.StripBytes = TIFFStripSize(t);
    for (uint32_t s = 0; s < TIFFNumberOfStrips(t); ++s) {
        std::vector<uint8_t> raw(size_t(TIFFRawStripSize(t, s)));
        TIFFReadRawStrip(t, s, raw.data(), tmsize_t(raw.size()));
        b.Raw.push_back(std::move(raw));
    }
    TIFFClose(t);
    return b;
}

void BenchDecoding(const char* name, const std::string& path, uint16_t compression) {
    const TRawBlocks blocks = ReadRawStrips(path);
    std::vector<uint8_t> ours(size_t(blocks.StripBytes)), theirs(size_t(blocks.StripBytes));
    TIFF* t = TIFFOpen(path.c_str(), "r");
    // The same bytes from both, or the figures mean nothing.
    size_t differing = 0;
    for (uint32_t s = 0; s < blocks.Raw.size(); ++s) {
        std::fill(ours.begin(), ours.end(), 0);
        if (compression == COMPRESSION_LZW)
            LzwDecode(blocks.Raw[s].data(), blocks.Raw[s].size(), ours.data(), ours.size());
        else
            DeflateDecode(blocks.Raw[s].data(), blocks.Raw[s].size(), ours.data(), ours.size());
        TIFFReadEncodedStrip(t, s, theirs.data(), tmsize_t(theirs.size()));
        differing += ours != theirs;
    }
    const TTimed project{nullptr, [&] {
                             for (const auto& raw : blocks.Raw) {
                                 if (compression == COMPRESSION_LZW)
                                     LzwDecode(raw.data(), raw.size(), ours.data(), ours.size());
                                 else
                                     DeflateDecode(raw.data(), raw.size(), ours.data(), ours.size());
                             }
                         }};
    const TTimed peer{nullptr, [&] {
                          for (uint32_t s = 0; s < blocks.Raw.size(); ++s)
                              TIFFReadEncodedStrip(t, s, theirs.data(), tmsize_t(theirs.size()));
                      }};
    const auto [mine, libtiff] = MedianPairMs(9, project, peer);
    TIFFClose(t);
    const double mb = double(blocks.StripBytes) * double(blocks.Raw.size()) / 1e6;
    size_t packed = 0;
    for (const auto& raw : blocks.Raw) packed += raw.size();
    std::printf("  %-8s %zu strips, %.0f MB decoded from %.0f MB: ours %.0f MB/s, libtiff %.0f MB/s, "
                "ratio %.2f (aim <= 1.5)%s\n",
                name, blocks.Raw.size(), mb, double(packed) / 1e6, mb / (mine / 1000), mb / (libtiff / 1000),
                mine / libtiff, differing ? "  DIFFERENT OUTPUT" : "");
}

// ---- box reduction

void BenchDownsample() {
    std::printf("\nDownsampleRows on a 4096 x 4096 picture\n");
    const int32_t n = 4096;
    TPixelArray src(size_t(n) * n);
    for (int32_t y = 0; y < n; ++y)
        for (int32_t x = 0; x < n; ++x) src[size_t(y) * n + x] = Pattern(x, y);
    for (int32_t f : {2, 4, 16}) {
        TPixelArray dst(size_t(n / f) * (n / f));
        const double ms = TimeMs(1, [&] {
            for (int32_t y = 0; y < n; y += f)
                DownsampleRows(src.data() + size_t(y) * n, n, n, f, f, dst.data() + size_t(y / f) * (n / f));
        });
        std::printf("  factor %2d: %.0f Mpx/s of source pixels (%.1f ms)\n", f,
                    double(n) * n / 1e6 / (ms / 1000), ms);
    }
}

// ---- panning as the painter draws

struct TPanResult {
    double FirstPictureMs = 0;
    std::vector<double> Frames[3];
    int64_t StandIns[3] = {0, 0, 0};
    double SharpAfterMs = -1; // from the last frame until the loader had decoded the view
};

void BenchPanning(const char* name, const std::string& path) {
    RasterCache().Clear();
    TMapDoc doc;
    auto layer = std::make_unique<TLayerDef>();
    layer->no = 1;
    doc.Template->Layers.push_back(std::move(layer));
    auto ent = std::make_unique<TRasterEnt>();
    const double rect[4] = {0, 0, 1000, 1000};
    ent->Layer = 1;
    InitRasterEntFromFile(*ent, path, rect);
    TRasterEnt* raster = static_cast<TRasterEnt*>(doc.AddObject(std::move(ent)));
    const double size = raster->PixelSize();
    TBBox box = BoxEmpty();
    for (int32_t i = 0; i < 4; ++i) BoxExtendPt(box, raster->CornerMapPoint(i));

    constexpr int32_t W = 1400, H = 1000;
    QImage image(W, H, QImage::Format_ARGB32);
    TViewport vp;
    vp.ClientWidth = W;
    vp.ClientHeight = H;
    auto frame = [&]() {
        RasterCache().AdvanceStamp();
        image.fill(Qt::white);
        QPainter canvas(&image);
        TMapPainter painter(canvas, vp);
        TPaintOptions options;
        options.RasterFills = true;
        painter.SetOptions(options);
        painter.DrawRasters(&doc);
    };

    TPanResult r;
    vp.ZoomToRect(box, 0);
    const auto t0 = TClock::now();
    TRasterImage* img = RasterCache().RequestImage(raster->Path);
    if (!img || !img->WaitReady(600000)) {
        std::printf("  %s: failed: %s\n", name, img ? img->ErrorText.c_str() : "no image");
        return;
    }
    frame();
    r.FirstPictureMs = SinceMs(t0);
    const TPt mid = BoxCenter(box);
    // Image pixels per screen pixel: the whole image, about 3 (a reduced level), 1 (the file).
    const double perPixel[3] = {0, 3, 1};
    for (int32_t z = 0; z < 3; ++z) {
        if (z == 0) {
            vp.ZoomToRect(box, 0);
        } else {
            vp.Zoom = 1 / (perPixel[z] * size);
            vp.Center = mid;
        }
        const TPt start = vp.Center;
        const int64_t standIns = img->StandInViews;
        for (int32_t i = 0; i < 60; ++i) {
            // 40 screen pixels a frame along a diagonal, as a drag does.
            const double step = 40 / vp.Zoom;
            vp.Center = {start.X + (i - 30) * step, start.Y + (i - 30) * step * 0.7};
            RunAsyncCalls(); // the loader's notices, as the event loop runs them between paints
            const auto t = TClock::now();
            frame();
            r.Frames[z].push_back(SinceMs(t));
        }
        r.StandIns[z] = img->StandInViews - standIns;
    }
    const auto t = TClock::now();
    if (RasterCache().WaitIdle(60000)) r.SharpAfterMs = SinceMs(t);
    RunAsyncCalls();
    const char* zooms[3] = {"whole image", "middle (3 px/px)", "full resolution"};
    std::printf("  %s: first picture after %.0f ms (decoding and pyramid included)\n", name,
                r.FirstPictureMs);
    for (int32_t z = 0; z < 3; ++z) {
        const double median = MedianOf(r.Frames[z]);
        const double worst = *std::max_element(r.Frames[z].begin(), r.Frames[z].end());
        int32_t over = 0;
        for (double ms : r.Frames[z]) over += ms > 16;
        std::printf("    %-17s %zu frames: median %.1f ms, worst %.1f ms (%.2f and %.2f of 16 ms), %d over; "
                    "%lld with a coarser stand-in\n",
                    zooms[z], r.Frames[z].size(), median, worst, median / 16, worst / 16, over,
                    static_cast<long long>(r.StandIns[z]));
    }
    std::printf("    the loader had the last view and its margin decoded %.0f ms after the last frame\n",
                r.SharpAfterMs);
    RasterCache().Clear();
}

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    TIFFSetWarningHandler(nullptr);
    const std::string dir = BenchFolder().string();

    // Sections by name ("reading", "pyramid", "decoding", "downsample", "panning"); all without one.
    auto wanted = [&](const char* name) {
        if (argc < 2) return true;
        for (int i = 1; i < argc; ++i)
            if (std::strcmp(argv[i], name) == 0) return true;
        return false;
    };
    // First, while no loader thread runs: its runs are forked.
    if (wanted("reading"))
        BenchWholeReads(dir, true);
    else if (wanted("pictures"))
        BenchWholeReads(dir, false);
    if (wanted("pyramid")) {
        const std::string big = dir + "/big_lzw.tif";
        WriteTiff(big, 20000, 15000, 4, COMPRESSION_LZW, 256, 0);
        BenchPyramid(big);
        std::filesystem::remove(big);
    }
    if (wanted("decoding")) {
        const std::string lzw = dir + "/blocks_lzw.tif", deflate = dir + "/blocks_deflate.tif";
        WriteTiff(lzw, 4096, 4096, 4, COMPRESSION_LZW, 0, 32);
        WriteTiff(deflate, 4096, 4096, 4, COMPRESSION_ADOBE_DEFLATE, 0, 32);
        std::printf("\nBlock decoding of 4096 x 4096 RGBA in strips of 32 rows, against libtiff on the same "
                    "strips (median of 9 alternating rounds)\n");
        BenchDecoding("LZW", lzw, COMPRESSION_LZW);
        BenchDecoding("Deflate", deflate, COMPRESSION_ADOBE_DEFLATE);
    }
    if (wanted("downsample")) BenchDownsample();
    if (wanted("panning")) {
        const std::string geotiff = dir + "/pan.tif", jpeg = dir + "/pan.jpg";
        WriteGeoTiff(geotiff, 10000, 10000, 650000, 250000, 0.1);
        WriteJpegWithWorldFile(jpeg, 10000, 10000, 650000, 250000, 0.1);
        std::printf("\nPanning over 10,000 x 10,000 pictures: 1400 x 1000 frames drawn by the painter\n");
        BenchPanning("GeoTIFF (LZW, tiles of 256)", geotiff);
        BenchPanning("JPEG with a world file", jpeg);
    }
    return 0;
}
