/*
 * Checks the decoders of TIFF, PNG and JPEG files by comparing their pixels and error texts with
 * independent references: the formulas the fixtures were made from, libtiff's RGBA reading, and
 * Qt's image reader. Inputs that ordinary writers do not produce are put together byte by byte by
 * TTiffWriter and TPngBuilder, written to a temporary directory and opened through Open.
 * ReadAllPixels turns a source into one packed array, and Message turns a refusal into a string,
 * so that both can be compared directly. Random content comes from fixed seeds, so a failing run
 * can be repeated.
 */
#include "raster/uRasterFile.h"

#include "raster/uPngDecode.h"

#include "support/TestLocale.h"
#include "support/TestQtApp.h"
#include "support/TestTempDir.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include <gtest/gtest.h>
#include <tiffio.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <unistd.h>

namespace {

// Ends in a slash, so a fixture's name is appended to it directly; the directory scans below use
// the same string.
const std::string Dir = std::string(VELM_TEST_FIXTURES_DIR) + "/raster/";

// The patterns make_fixtures.sh wrote the fixtures from.
uint32_t R(int x, int y) {
    // The mask folds the sum into one byte: at the last fixture pixel (36, 22) it is 252 + 66 =
    // 318, which gives 62.
    return (7 * x + 3 * y) & 255;
}
uint32_t G(int x, int y) {
    // Quadratic in x, so the difference between neighbours changes from pixel to pixel: at (36,
    // 22) it is 1296 + 22 = 1318, which gives 38.
    return (x * x + y) & 255;
}
uint32_t B(int x, int y) {
    // The exclusive or makes values jump between columns: at (36, 22) it is 36 ^ 110 = 74.
    return (x ^ (5 * y)) & 255;
}
uint32_t A(int x, int y) {
    // Covers transparent and half-transparent values: 0 at (0, 0), and 396 + 286 = 682, so 170, at
    // (36, 22).
    return (11 * x + 13 * y) & 255;
}
uint32_t Grey(uint32_t v) {
    // Needs v within 0..255; 256 would already spill from one channel into the next. Grey(0x10) is
    // 0xFF101010.
    return 0xFF000000u | v << 16 | v << 8 | v;
}

std::unique_ptr<TRasterSource> Open(const std::string& path) {
    // The caller gets ownership, so in ReadAllPixels(*Open(path)) the source lives until that
    // whole expression ends. A refused file leaves here as an exception, which Message can turn
    // into text.
    return std::unique_ptr<TRasterSource>(OpenRasterFile(path));
}

TPixelArray ReadAllPixels(TRasterSource& src) {
    // The filler makes a pixel that the decoder leaves unwritten show up as a mismatch instead of
    // passing as black or transparent. The cast makes the product a size_t instead of a 32-bit
    // one.
    TPixelArray px(size_t(src.Width) * src.Height, 0xDEADBEEF);
    src.ReadRegion(0, 0, src.Width, src.Height, px.data(), src.Width);
    return px;
}

std::string Message(const std::function<void()>& f) {
    try {
        // Only ERasterFile is turned into text; an exception of another type passes through and
        // fails the test that called.
        f();
    } catch (const ERasterFile& e) {
        return e.what();
    }
    // Marks success in the same string that would carry an error, so tests can compare against it
    // and CheckAgainstQt can map it to an empty error.
    return "(no error)";
}

// A little-endian TIFF with one directory; values longer than 4 bytes follow the directory.
struct TTiffWriter {
    struct TEntry {
        // Values are held as 32 bits whatever Type says; Bytes narrows them when it writes them.
        // An empty list is allowed and gives an entry with a count of 0.
        uint16_t Tag, Type;
        std::vector<uint32_t> Values;
    };
    std::vector<TEntry> Entries;
    std::string Data; // appended after the values; DataOffset() tells where it starts
    // 42 is classic TIFF. With 43 the file claims to be BigTIFF, although the rest is still laid
    // out the classic way; that is enough to test the refusal.
    uint16_t Magic = 42;

    // Replaces the entry when the tag is already there, so a test can start from a sound file and
    // change one property. Replacing values by as many of the same type leaves DataOffset
    // unchanged; adding a tag moves the data by 12 bytes or more.
    TTiffWriter& Set(uint16_t tag, std::vector<uint32_t> values, uint16_t type = 4) {
        for (auto& e : Entries)
            if (e.Tag == tag) {
                e = {tag, type, std::move(values)};
                return *this;
            }
        Entries.push_back({tag, type, std::move(values)});
        return *this;
    }
    TTiffWriter& Remove(uint16_t tag) {
        std::erase_if(Entries, [&](const TEntry& e) { return e.Tag == tag; });
        return *this;
    }
    // Knows the types 3 (two bytes) and 1 (one byte); any other type is written as four bytes.
    static size_t Size(uint16_t type) { return type == 3 ? 2 : type == 1 ? 1 : 4; }
    size_t ValuesBytes() const {
        size_t n = 0;
        // Up to four bytes sit inside the directory entry itself and are not counted: two 16-bit
        // values stay inside, while three take 6 bytes after the directory.
        for (const auto& e : Entries)
            if (e.Values.size() * Size(e.Type) > 4) n += e.Values.size() * Size(e.Type);
        return n;
    }
    // Header 8, entry count 2, 12 per entry, next-directory offset 4, then the outside values.
    // GreyTiff has nine entries and no outside values, so its data starts at 8 + 2 + 108 + 4 =
    // 122. Ask for it only once the tags and their value counts are final.
    uint32_t DataOffset() const { return uint32_t(8 + 2 + Entries.size() * 12 + 4 + ValuesBytes()); }
    std::string Bytes() const {
        std::string out = "II";
        auto put = [&](std::string& s, uint32_t v, size_t n) {
            // Lowest byte first, to agree with the "II" mark: 300 in two bytes becomes 2C 01.
            for (size_t i = 0; i < n; ++i) s.push_back(char((v >> (8 * i)) & 0xFF));
        };
        put(out, Magic, 2);
        put(out, 8, 4);
        put(out, uint32_t(Entries.size()), 2);
        std::string values;
        const uint32_t valuesAt = uint32_t(8 + 2 + Entries.size() * 12 + 4);
        auto sorted = Entries;
        // TIFF wants directory entries in ascending tag order, while callers set them in any
        // order; GreyTiff adds 273 last. Sorting a copy keeps Bytes const, and the total size does
        // not depend on the order.
        std::sort(sorted.begin(), sorted.end(), [](auto& a, auto& b) { return a.Tag < b.Tag; });
        for (const auto& e : sorted) {
            put(out, e.Tag, 2);
            put(out, e.Type, 2);
            put(out, uint32_t(e.Values.size()), 4);
            std::string v;
            for (uint32_t x : e.Values) put(v, x, Size(e.Type));
            if (v.size() <= 4) {
                // Short values are placed at the start of the four-byte field and padded with
                // zeros; an entry without values gets four zeros.
                v.resize(4, '\0');
                out += v;
            } else {
                // The entry holds the place where its values will land: the end of the directory
                // plus what earlier entries have put there. This must be written before values
                // grows.
                put(out, valuesAt + uint32_t(values.size()), 4);
                values += v;
            }
        }
        // A next-directory offset of 0 ends the chain after this one directory.
        put(out, 0, 4);
        return out + values + Data;
    }
};

// An 8-bit grey image w x h in one uncompressed strip holding data.
TTiffWriter GreyTiff(uint32_t w, uint32_t h, const std::string& data) {
    TTiffWriter t;
    // Width, height, 8 bits, no compression, and a photometric value of 1, in which 0 is black.
    // Below, rows per strip equals the height, which makes it a single strip.
    t.Set(256, {w}).Set(257, {h}).Set(258, {8}, 3).Set(259, {1}, 3).Set(262, {1}, 3);
    t.Set(277, {1}, 3).Set(278, {h}).Set(279, {uint32_t(data.size())});
    // A placeholder offset: the entry must exist before DataOffset is asked for, or the answer
    // would be 12 bytes too small. The second Set keeps the size and puts in the real value.
    t.Set(273, {0});
    t.Data = data;
    t.Set(273, {t.DataOffset()});
    return t;
}

} // namespace

// Every lossless fixture decodes to the pattern it was written from, whatever its layout.
TEST(RasterFile, TiffLayoutsAndCompressionsDecodeAsGdalWroteThem) {
    const std::vector<std::string> rgb = {
        "rgb_strips_none",      "rgb_strips_lzw",        "rgb_strips_deflate",
        "rgb_strips_packbits",  "rgb_tiles_none_mm",     "rgb_tiles_lzw_mm",
        "rgb_tiles_deflate_mm", "rgb_tiles_packbits_mm", "rgb_lzw_pred"};
    // Strips and tiles, both byte orders and each compression here hold the same picture, so one
    // formula checks them all.
    for (const auto& name : rgb) {
        SCOPED_TRACE(name);
        auto src = Open(Dir + name + ".tif");
        ASSERT_EQ(src->Width, 37);
        ASSERT_EQ(src->Height, 23);
        const TPixelArray px = ReadAllPixels(*src);
        // Mismatches are counted, so a broken decoder gives one failure with a number instead of
        // up to 37 x 23 = 851 messages.
        int bad = 0;
        for (int y = 0; y < 23; ++y)
            for (int x = 0; x < 37; ++x)
                bad += px[size_t(y) * 37 + x] != (0xFF000000u | R(x, y) << 16 | G(x, y) << 8 | B(x, y));
        EXPECT_EQ(bad, 0);
    }
    struct TCase {
        std::string Name;
        std::function<uint32_t(int, int)> Pixel;
    };
    // 16-bit samples are expected as their high byte: at (1, 1) the grey value 5348 becomes 20.
    // Samples of 2 and 4 bits are stretched to the full range, in steps of 85 and 17. Both alpha
    // fixtures expect the stored colours as they are, neither multiplied nor divided by alpha.
    const std::vector<TCase> others = {
        {"grey16_lzw_pred", [](int x, int y) { return Grey(((1237 * x + 4111 * y) & 65535) >> 8); }},
        {"grey16_deflate_pred_mm", [](int x, int y) { return Grey(((1237 * x + 4111 * y) & 65535) >> 8); }},
        {"rgb16_tiles_deflate_pred_mm",
         [](int x, int y) {
             const uint32_t r = ((1237 * x + 4111 * y) & 65535) >> 8,
                            g = ((97 * x * x + 13 * y) & 65535) >> 8;
             return 0xFF000000u | r << 16 | g << 8 | (((31 * x * y) & 65535) >> 8);
         }},
        {"grey1", [](int x, int y) { return Grey((R(x, y) >> 7) * 255); }},
        {"grey2", [](int x, int y) { return Grey((R(x, y) >> 6) * 255 / 3); }},
        {"grey4", [](int x, int y) { return Grey((R(x, y) >> 4) * 255 / 15); }},
        {"grey8_white", [](int x, int y) { return Grey(255 - R(x, y)); }},
        {"palette",
         [](int x, int y) {
             // The palette was made so that entry i is (i, 255 - i, 3i mod 256); a mix-up of
             // channels or of indices therefore changes the colour.
             const uint32_t i = R(x, y);
             return 0xFF000000u | i << 16 | (255 - i) << 8 | ((3 * i) & 255);
         }},
        {"rgba_unassoc", [](int x, int y) { return A(x, y) << 24 | R(x, y) << 16 | G(x, y) << 8 | B(x, y); }},
        {"rgba_assoc", [](int x, int y) { return A(x, y) << 24 | R(x, y) << 16 | G(x, y) << 8 | B(x, y); }},
    };
    for (const auto& c : others) {
        SCOPED_TRACE(c.Name);
        auto src = Open(Dir + c.Name + ".tif");
        const TPixelArray px = ReadAllPixels(*src);
        int bad = 0;
        for (int y = 0; y < 23; ++y)
            for (int x = 0; x < 37; ++x) bad += px[size_t(y) * 37 + x] != c.Pixel(x, y);
        EXPECT_EQ(bad, 0);
    }
}

// libtiff's own decoding of every fixture, through its RGBA interface, which rounds 16-bit samples
// to 8 bits instead of taking their high byte and premultiplies unassociated alpha.
TEST(RasterFile, TiffFixturesDecodeAsLibtiffDoes) {
    // The handler is global to the process, so libtiff's warnings stay off for the tests that run
    // after this one too.
    TIFFSetWarningHandler(nullptr);
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(Dir)) {
        // float32 is left out because our reader refuses it, which RefusalsComeWithTheirMessages
        // checks. The directory also holds PNG, JPEG and reference files.
        if (entry.path().extension() != ".tif" || entry.path().stem() == "float32") continue;
        const std::string path = entry.path().string();
        SCOPED_TRACE(path);
        TIFF* t = TIFFOpen(path.c_str(), "r");
        ASSERT_NE(t, nullptr);
        uint32_t w = 0, h = 0;
        uint16_t bits = 8, extraCount = 0, *extra = nullptr;
        TIFFGetField(t, TIFFTAG_IMAGEWIDTH, &w);
        TIFFGetField(t, TIFFTAG_IMAGELENGTH, &h);
        TIFFGetFieldDefaulted(t, TIFFTAG_BITSPERSAMPLE, &bits);
        // The tag is optional, so the call's result is tested before the count and the array are
        // looked at. Only the first extra sample decides.
        const bool unassociated = TIFFGetField(t, TIFFTAG_EXTRASAMPLES, &extraCount, &extra) == 1 &&
                                  extraCount > 0 && extra[0] == EXTRASAMPLE_UNASSALPHA;
        std::vector<uint32_t> ref(size_t(w) * h);
        // Top-left must be asked for: libtiff's plain RGBA call puts the bottom row first, and the
        // arrays would then be upside down to each other.
        ASSERT_EQ(TIFFReadRGBAImageOriented(t, w, h, ref.data(), ORIENTATION_TOPLEFT, 0), 1);
        TIFFClose(t);
        auto src = Open(path);
        ASSERT_EQ(src->Width, int32_t(w));
        ASSERT_EQ(src->Height, int32_t(h));
        const TPixelArray px = ReadAllPixels(*src);
        // A high byte and a rounded value differ by at most one: the sample 255 of 65535 has the
        // high byte 0, while 255 / 257 rounds to 1.
        const int tolerance = bits == 16 ? 1 : 0;
        int worst = 0;
        for (size_t i = 0; i < px.size(); ++i) {
            const uint32_t a = px[i] >> 24;
            // Applies to our pixel the premultiplication libtiff has already done to its own, with
            // rounding: colour 200 at alpha 128 gives (25600 + 127) / 255 = 100. Alpha itself is
            // compared unscaled.
            const auto mine = [&](int shift) {
                const uint32_t c = (px[i] >> shift) & 255;
                return int(unassociated ? (c * a + 127) / 255 : c);
            };
            worst = std::max(
                {worst, std::abs(mine(16) - int(TIFFGetR(ref[i]))), std::abs(mine(8) - int(TIFFGetG(ref[i]))),
                 std::abs(mine(0) - int(TIFFGetB(ref[i]))), std::abs(int(a) - int(TIFFGetA(ref[i])))});
        }
        EXPECT_LE(worst, tolerance);
        ++files;
    }
    // Without a lower bound, an empty or misplaced fixture directory would pass with nothing
    // compared.
    EXPECT_GE(files, 20);
}

// Blocks large enough to fill the LZW table several times over, with noise (short strings, table
// resets), long runs (strings beyond one fixed move) and the predictor, decode as libtiff decodes
// them.
TEST(RasterFile, LargeLzwBlocksDecodeAsLibtiffDoes) {
    TIFFSetWarningHandler(nullptr);
    TempDir dir;
    const auto path = (dir.Path / "lzw.tif").string();
    const uint32_t w = 613, h = 211;
    // A fixed seed, so the noise and any failure it brings out are the same on each run.
    std::mt19937 random(67);
    std::vector<uint8_t> samples(size_t(w) * h * 3);
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x) {
            uint8_t* p = &samples[(size_t(y) * w + x) * 3];
            // One draw per pixel, also in the rows that ignore it; the three samples take
            // different bytes of it.
            const uint32_t noise = random();
            for (int b = 0; b < 3; ++b)
                p[b] = y < 70    ? uint8_t(noise >> (8 * b))           // noise
                       : y < 140 ? uint8_t((x / 97 + y / 23) * 40 + b) // long runs
                                 : uint8_t(x + y * b + (noise & 3));   // gradients with a little noise
        }
    // Six files from the same samples: without and with horizontal differencing, each as one
    // strip, as strips of 64 rows (the last has 211 - 192 = 19) and as 211 strips of a single row.
    for (const uint16_t predictor : {1, 2})
        for (const uint32_t rows : {h, 64u, 1u}) {
            SCOPED_TRACE(std::to_string(predictor) + " " + std::to_string(rows));
            TIFF* t = TIFFOpen(path.c_str(), "w");
            ASSERT_NE(t, nullptr);
            TIFFSetField(t, TIFFTAG_IMAGEWIDTH, w);
            TIFFSetField(t, TIFFTAG_IMAGELENGTH, h);
            TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 8);
            TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, 3);
            TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
            TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
            TIFFSetField(t, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
            // libtiff knows the predictor tag only once a codec that uses it is chosen, so the
            // compression has to be set first.
            TIFFSetField(t, TIFFTAG_PREDICTOR, predictor);
            TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, rows);
            for (uint32_t y = 0; y < h; ++y)
                ASSERT_EQ(TIFFWriteScanline(t, &samples[size_t(y) * w * 3], y, 0), 1);
            // Closing writes the directory and the last strip; until then the file cannot be
            // opened for reading.
            TIFFClose(t);
            t = TIFFOpen(path.c_str(), "r");
            std::vector<uint32_t> ref(size_t(w) * h);
            ASSERT_EQ(TIFFReadRGBAImageOriented(t, w, h, ref.data(), ORIENTATION_TOPLEFT, 0), 1);
            TIFFClose(t);
            const TPixelArray px = ReadAllPixels(*Open(path));
            int bad = 0;
            // libtiff packs its pixels with red in the lowest byte, so they are put together again
            // as ARGB before the comparison.
            for (size_t i = 0; i < px.size(); ++i)
                bad += px[i] != (TIFFGetA(ref[i]) << 24 | TIFFGetR(ref[i]) << 16 | TIFFGetG(ref[i]) << 8 |
                                 TIFFGetB(ref[i]));
            EXPECT_EQ(bad, 0);
        }
}

// A region across block borders equals the same pixels of the whole picture.
TEST(RasterFile, RegionsAcrossTilesMatchTheWholePicture) {
    auto src = Open(Dir + "rgb_tiles_lzw_mm.tif");
    const TPixelArray all = ReadAllPixels(*src);
    TPixelArray part(20 * 9);
    // Dropping the blocks decoded for the whole picture makes the region read decode its own, and
    // gives the memory checks around it a known start of 0.
    src->ReleaseCache();
    EXPECT_EQ(src->MemoryUsed(), 0);
    // Columns 10 to 29 and rows 12 to 20 cross the tile borders at 16 both ways, so the region is
    // joined from four tiles.
    src->ReadRegion(10, 12, 20, 9, part.data(), 20);
    EXPECT_GT(src->MemoryUsed(), 0);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 20; ++x) EXPECT_EQ(part[size_t(y) * 20 + x], all[size_t(12 + y) * 37 + 10 + x]);
}

// With a cache too small for the rectangle, blocks wholly inside it are decoded straight into the
// caller's pixels: every layout, short last strips, edge tiles and blocks damaged inside give what
// the cached road gives, and nothing beside the rectangle is written.
TEST(RasterFile, StraightReadsEqualCachedOnes) {
    TIFFSetWarningHandler(nullptr);
    // The damaged copies below make libtiff's decoder irrelevant here, but its error handler is
    // silenced as well, again for the whole process.
    TIFFSetErrorHandler(nullptr);
    TempDir dir;
    std::vector<std::string> paths;
    for (const auto& entry : std::filesystem::directory_iterator(Dir))
        if (entry.path().extension() == ".tif" && entry.path().stem() != "float32")
            paths.push_back(entry.path().string());
    // The order of a directory scan is unspecified; sorting makes the order of the cases the same
    // everywhere.
    std::sort(paths.begin(), paths.end());
    for (const std::string name :
         {"rgb_strips_lzw", "rgb_tiles_lzw_mm", "rgb_strips_packbits", "grey16_lzw_pred"}) {
        // Overwritten in the middle of every block, the file's length kept.
        std::string bytes = ReadAll(Dir + name + ".tif");
        TIFF* t = TIFFOpen((Dir + name + ".tif").c_str(), "r");
        ASSERT_NE(t, nullptr);
        const bool tiled = TIFFIsTiled(t);
        // These arrays belong to the TIFF handle, so the offsets are used up before TIFFClose.
        uint64_t *offsets = nullptr, *counts = nullptr;
        TIFFGetField(t, tiled ? TIFFTAG_TILEOFFSETS : TIFFTAG_STRIPOFFSETS, &offsets);
        TIFFGetField(t, tiled ? TIFFTAG_TILEBYTECOUNTS : TIFFTAG_STRIPBYTECOUNTS, &counts);
        const uint32_t blocks = tiled ? TIFFNumberOfTiles(t) : TIFFNumberOfStrips(t);
        // Up to three bytes from the middle of each block are replaced; a block of 100 bytes gets
        // CD CC CB at 50 to 52. The minimum keeps a very short block's damage from running into
        // what follows it.
        for (uint32_t b = 0; b < blocks; ++b)
            for (uint64_t k = counts[b] / 2; k < std::min<uint64_t>(counts[b], counts[b] / 2 + 3); ++k)
                bytes[size_t(offsets[b] + k)] = char(0xFF - k);
        TIFFClose(t);
        paths.push_back((dir.Path / (name + "_damaged.tif")).string());
        WriteAll(paths.back(), bytes);
    }
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        auto ref = Open(path);
        const TPixelArray all = ReadAllPixels(*ref);
        auto src = Open(path);
        // The cache budget and the block layout are members of the TIFF source, not of the common
        // base, hence the cast.
        auto* tiff = dynamic_cast<TTiffSource*>(src.get());
        ASSERT_NE(tiff, nullptr);
        // Room for a single block of four-byte pixels, 16 x 16 x 4 = 1024 bytes for tiles of 16. A
        // rectangle over several blocks then exceeds the cache, which is what sends whole blocks
        // down the straight road.
        tiff->CacheBudget = int64_t(tiff->BlockWidth) * tiff->BlockHeight * 4;
        const int32_t w = src->Width, h = src->Height;
        std::mt19937 random(67);
        int bad = 0, written = 0;
        for (int i = 0; i < 60; ++i) {
            // The first round reads the whole picture; the later ones read random parts of it.
            int32_t x = 0, y = 0, rw = w, rh = h;
            if (i > 0) {
                x = int32_t(random() % uint32_t(w));
                y = int32_t(random() % uint32_t(h));
                // Taken from what is left right of x (and below y), so the rectangle has at least
                // one pixel and never leaves the picture.
                rw = 1 + int32_t(random() % uint32_t(w - x));
                rh = 1 + int32_t(random() % uint32_t(h - y));
            }
            // Three spare columns end each row. They must still hold the filler afterwards; a
            // block copied with the wrong width or stride would show there.
            const int32_t stride = rw + 3;
            TPixelArray out(size_t(stride) * rh, 0xDEADBEEF);
            src->ReadRegion(x, y, rw, rh, out.data(), stride);
            for (int32_t r = 0; r < rh; ++r)
                for (int32_t c = 0; c < stride; ++c) {
                    const uint32_t v = out[size_t(r) * stride + c];
                    if (c < rw)
                        bad += v != all[size_t(y + r) * w + x + c];
                    else
                        written += v != 0xDEADBEEF;
                }
            // Emptying the cache now and then mixes reads that start cold with reads that find a
            // block left by an earlier round.
            if (i % 7 == 0) src->ReleaseCache();
        }
        EXPECT_EQ(bad, 0);
        EXPECT_EQ(written, 0);
        // A whole picture in strips needs no block of the cache at all.
        if (tiff->BlockWidth == w && tiff->BlocksDown > 1) {
            // A strip is as wide as the picture, so each one lies wholly inside the rectangle and
            // goes straight to the caller's pixels. A single strip is left out of this check,
            // since the budget set above has room for it.
            src->ReleaseCache();
            ReadAllPixels(*src);
            EXPECT_EQ(src->MemoryUsed(), 0);
        }
    }
}

TEST(RasterFile, GeoreferencesEqualGdalsGeotransform) {
    for (const std::string name : {"geo_matrix.tif", "geo_area.tif", "geo_point.tif", "world.png"}) {
        SCOPED_TRACE(name);
        std::ifstream in(Dir + name + ".gt");
        // GDAL's order is x = gt[0] + gt[1] * column + gt[2] * row and y = gt[3] + gt[4] * column
        // + gt[5] * row. The origins therefore pair with C and F, and the rows of the matrix with
        // A, B and D, E.
        double gt[6];
        for (double& v : gt) in >> v;
        auto src = Open(Dir + name);
        ASSERT_TRUE(src->GeoRef.Valid);
        const TRasterGeoRef& g = src->GeoRef;
        EXPECT_DOUBLE_EQ(g.C, gt[0]);
        EXPECT_DOUBLE_EQ(g.A, gt[1]);
        EXPECT_DOUBLE_EQ(g.B, gt[2]);
        EXPECT_DOUBLE_EQ(g.F, gt[3]);
        EXPECT_DOUBLE_EQ(g.D, gt[4]);
        EXPECT_DOUBLE_EQ(g.E, gt[5]);
    }
}

TEST(RasterFile, PngAndJpegWithWorldFilesDecodeAsGdalDoes) {
    EnsureTestApplication();
    auto png = Open(Dir + "world.png");
    const TPixelArray px = ReadAllPixels(*png);
    EXPECT_EQ(px[0], A(0, 0) << 24 | R(0, 0) << 16 | G(0, 0) << 8 | B(0, 0));
    // The last pixel, index 850 of 851: alpha 170, red 62, green 38, blue 74, so 0xAA3E264A. The
    // first one is 0, which alone could not tell the channels apart.
    EXPECT_EQ(px[22 * 37 + 36], A(36, 22) << 24 | R(36, 22) << 16 | G(36, 22) << 8 | B(36, 22));

    auto jpg = Open(Dir + "world.jpg");
    EXPECT_TRUE(jpg->GeoRef.Valid);
    EXPECT_DOUBLE_EQ(jpg->GeoRef.C, 600000);
    EXPECT_DOUBLE_EQ(jpg->GeoRef.E, -2);
    const std::string ref = ReadAll(Dir + "world.jpg.ref"); // band by band
    const TPixelArray jp = ReadAllPixels(*jpg);
    int worst = 0;
    for (size_t i = 0; i < jp.size(); ++i)
        for (int b = 0; b < 3; ++b) {
            // Shifts of 16, 8 and 0 take red, green and blue, to match the reference's three
            // planes, each of them jp.size() bytes long.
            const int mine = int((jp[i] >> (16 - 8 * b)) & 255);
            // The reference is a string of char, which may be signed: without the cast the sample
            // 200 could read as -56.
            worst = std::max(worst, std::abs(mine - int(uint8_t(ref[b * jp.size() + i]))));
        }
    // JPEG decoders may round differently, so a small difference from the reference is accepted;
    // the lossless formats above get none.
    EXPECT_LE(worst, 2);
    EXPECT_EQ(jp[0] >> 24, 255u);
}

// Whether the decoder fills our pixels itself or makes a picture of its own that is taken over,
// the pixels are Qt's own decoding of the file.
TEST(RasterFile, PngAndJpegOfEveryKindGiveQtsPixels) {
    EnsureTestApplication();
    TempDir dir;
    QImage base(41, 17, QImage::Format_ARGB32);
    for (int y = 0; y < 17; ++y)
        for (int x = 0; x < 41; ++x)
            base.setPixel(x, y, A(x, y) << 24 | R(x, y) << 16 | G(x, y) << 8 | B(x, y));
    struct TCase {
        QImage::Format Format;
        const char* Kind;
    };
    for (const TCase c : {TCase{QImage::Format_ARGB32, "PNG"}, TCase{QImage::Format_RGB32, "PNG"},
                          TCase{QImage::Format_Indexed8, "PNG"}, TCase{QImage::Format_Grayscale8, "PNG"},
                          TCase{QImage::Format_RGBA64, "PNG"}, TCase{QImage::Format_RGB32, "JPEG"},
                          TCase{QImage::Format_Grayscale8, "JPEG"}}) {
        SCOPED_TRACE(std::to_string(int(c.Format)) + c.Kind);
        // Cases of the same kind reuse one name, each overwriting the last. The extension has to
        // match the content, because files are opened by their extension.
        const auto path = (dir.Path / (std::string("k.") + (c.Kind[0] == 'P' ? "png" : "jpg"))).string();
        ASSERT_TRUE(base.convertToFormat(c.Format).save(QString::fromStdString(path), c.Kind));
        QImageReader reader(QString::fromStdString(path));
        // Sources deliver ARGB, so Qt's result is brought to that format too, whatever format its
        // reader chose for the file.
        const QImage qt = reader.read().convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(qt.isNull());
        auto src = Open(path);
        ASSERT_EQ(src->Width, 41);
        ASSERT_EQ(src->Height, 17);
        // 2,788 bytes right after opening: such a picture is already held whole, before ReadRegion
        // is called.
        EXPECT_EQ(src->MemoryUsed(), 41 * 17 * 4);
        const TPixelArray px = ReadAllPixels(*src);
        int bad = 0;
        for (int y = 0; y < 17; ++y) bad += std::memcmp(px.data() + y * 41, qt.constScanLine(y), 41 * 4) != 0;
        EXPECT_EQ(bad, 0);
    }
}

// A picture large enough for its pages to be mapped in beside the decoder: the same pixels as Qt's,
// and a file cut short still fails cleanly while the pages are being mapped.
TEST(RasterFile, LargePngAndJpegGiveQtsPixels) {
    EnsureTestApplication();
    TempDir dir;
    // 1700 x 1400 x 4 = 9,520,000 bytes, against 8,388,608 in 8 MiB. Smaller dimensions could slip
    // under the size at which the other road is taken.
    constexpr int W = 1700, H = 1400; // over 8 MiB of pixels
    QImage base(W, H, QImage::Format_RGB32);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) base.setPixel(x, y, 0xFF000000u | R(x, y) << 16 | G(x, y) << 8 | B(x, y));
    for (const char* kind : {"PNG", "JPEG"}) {
        SCOPED_TRACE(kind);
        const auto path = (dir.Path / (std::string("big.") + (kind[0] == 'P' ? "png" : "jpg"))).string();
        ASSERT_TRUE(base.save(QString::fromStdString(path), kind));
        QImageReader reader(QString::fromStdString(path));
        // A limit of 0 switches off Qt's own cap on image memory, so that the reference read does
        // not depend on it.
        reader.setAllocationLimit(0);
        const QImage qt = reader.read().convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(qt.isNull());
        auto src = Open(path);
        ASSERT_EQ(src->Width, W);
        ASSERT_EQ(src->Height, H);
        const TPixelArray px = ReadAllPixels(*src);
        int bad = 0;
        for (int y = 0; y < H; ++y) bad += std::memcmp(px.data() + y * W, qt.constScanLine(y), W * 4) != 0;
        EXPECT_EQ(bad, 0);
        // Half the file keeps the header and its dimensions, so the failure comes while the pixels
        // are being decoded and not at the first look.
        std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
        EXPECT_NE(Message([&] { Open(path); }), "(no error)");
    }
}

namespace {

std::string Be32Bytes(uint32_t v) {
    // PNG stores numbers with the high byte first: 300 becomes 00 00 01 2C. The braces build the
    // string from a list of characters, so zero bytes are kept.
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

std::string PngChunk(const char* type, const std::string& data) {
    // The checksum covers the type and the data but not the length. type must have four
    // characters; an empty chunk such as IEND takes 12 bytes in all, which the cutting tests below
    // rely on.
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type), 4);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(data.data()), uInt(data.size()));
    return Be32Bytes(uint32_t(data.size())) + std::string(type, 4) + data + Be32Bytes(uint32_t(crc));
}

// rbTies draws from a few values around zero, so predictors often tie and sums wrap; rbRuns
// compresses well; rbSameRows repeats one random row, so each row matches the one before.
enum TRowBytes : int { rbNoise, rbTies, rbRuns, rbSameRows };

// A PNG put together chunk by chunk, for what Qt's writer never makes: every filter type in turn,
// chosen IDAT splits, ancillary chunks, interlace, damage.
struct TPngBuilder {
    uint32_t Width = 17, Height = 9;
    uint8_t Colour = 2, Depth = 8, Interlace = 0;
    TRowBytes Content = rbNoise;
    // 5 runs through the valid types 0 to 4, 1 gives unfiltered rows, and 6 puts the unknown type
    // 5 on row 5.
    int FilterCycle = 5; // row y has filter y % FilterCycle
    int Level = 6;
    size_t IdatChunkBytes = 0; // bytes per IDAT chunk; 0: one chunk
    std::vector<std::pair<const char*, std::string>> Before, After;
    std::function<void(std::string&)> ChangeStream;   // the zlib stream, before it is cut into chunks
    std::optional<std::string> GivenStream;           // instead of the rows above
    std::pair<const char*, std::string> BetweenIdats; // after the first IDAT, when given

    // Bytes per pixel for whole-byte depths: RGB at depth 16 has 3 x 2 = 6. A depth below 8 would
    // give 0 and so rows without data.
    int Bpp() const { return (Colour == 6 ? 4 : Colour == 2 ? 3 : 1) * (Depth / 8); }
    // Filter bytes and row bytes at random; any such stream is a sound image.
    void AddRows(std::string& raw, uint32_t w, uint32_t h, std::mt19937& rng) const {
        const uint8_t ties[] = {0, 1, 2, 254, 255};
        for (uint32_t y = 0; y < h; ++y) {
            if (Content == rbSameRows) rng.seed(1);
            // y counts from 0 within each call, so in an interlaced picture the filter types start
            // again with each pass.
            raw.push_back(char(y % uint32_t(FilterCycle)));
            for (uint32_t i = 0; i < w * uint32_t(Bpp()); ++i)
                raw.push_back(Content == rbTies   ? char(ties[rng() % 5])
                              : Content == rbRuns ? char(i % 7 * 9)
                                                  : char(rng()));
        }
    }
    std::string Stream() const {
        // A given stream is returned as it is; ChangeStream is not applied to it.
        if (GivenStream) return *GivenStream;
        // Seeded from the size alone, so calling Stream again for the same settings gives the same
        // bytes.
        std::mt19937 rng(Width * 31 + Height);
        std::string raw;
        if (Interlace) {
            // The seven passes of Adam7: first column and row, and their steps.
            const uint32_t pass[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                         {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
            // Passes without pixels are skipped, as PNG requires. For 17 columns, the first pass
            // holds (17 - 0 + 8 - 1) / 8 = 3 of them: 0, 8 and 16.
            for (const auto& p : pass)
                if (Width > p[0] && Height > p[1])
                    AddRows(raw, (Width - p[0] + p[2] - 1) / p[2], (Height - p[1] + p[3] - 1) / p[3], rng);
        } else {
            AddRows(raw, Width, Height, rng);
        }
        // Zeroed members make zlib use its own allocation functions.
        z_stream zs{};
        deflateInit2(&zs, Level, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY);
        // deflateBound gives the worst case for this setup, so the single deflate call with
        // Z_FINISH can complete; the string is cut to the real length afterwards.
        std::string out(deflateBound(&zs, uLong(raw.size())), '\0');
        zs.next_in = reinterpret_cast<Bytef*>(raw.data());
        zs.avail_in = uInt(raw.size());
        zs.next_out = reinterpret_cast<Bytef*>(out.data());
        zs.avail_out = uInt(out.size());
        deflate(&zs, Z_FINISH);
        out.resize(zs.total_out);
        deflateEnd(&zs);
        if (ChangeStream) ChangeStream(out);
        return out;
    }
    std::string Bytes() const {
        std::string png = "\x89PNG\r\n\x1a\n";
        png += PngChunk("IHDR", Be32Bytes(Width) + Be32Bytes(Height) +
                                    std::string{char(Depth), char(Colour), 0, 0, char(Interlace)});
        for (const auto& [type, data] : Before) png += PngChunk(type, data);
        const std::string stream = Stream();
        // A step of 0 would loop forever, so 0 stands for the whole stream in one chunk. An empty
        // stream writes no IDAT at all.
        const size_t step = IdatChunkBytes ? IdatChunkBytes : stream.size();
        for (size_t at = 0; at < stream.size(); at += step) {
            png += PngChunk("IDAT", stream.substr(at, step));
            if (at == 0 && BetweenIdats.first) png += PngChunk(BetweenIdats.first, BetweenIdats.second);
        }
        for (const auto& [type, data] : After) png += PngChunk(type, data);
        return png + PngChunk("IEND", "");
    }
};

std::string QtPng(int w, int h, QImage::Format format, bool noisy) {
    QImage img(w, h, format);
    std::mt19937 rng(uint32_t(w * 7 + h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The mask keeps six bits per byte, so noise disturbs the low bits of each channel and
            // the pattern's top two bits remain. The stream then compresses poorly without being
            // fully random.
            const uint32_t n = noisy ? rng() & 0x3F3F3F3F : 0;
            img.setPixel(x, y, (A(x, y) << 24 | R(x, y) << 16 | G(x, y) << 8 | B(x, y)) ^ n);
        }
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return std::string(bytes.constData(), size_t(bytes.size()));
}

// What Qt's reader makes of the bytes: the pixels as ARGB32, or the message our readers give.
struct TQtResult {
    int32_t Width = 0, Height = 0;
    TPixelArray Pixels;
    std::string Error;
};

TQtResult QtReads(const std::string& bytes) {
    // fromRawData does not copy: bytes has to outlive data and the device reading from it, which
    // holds because both end with this function.
    QByteArray data = QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size()));
    QBuffer device(&data);
    device.open(QIODevice::ReadOnly);
    QImageReader reader(&device, "png");
    reader.setAllocationLimit(0);
    TQtResult r;
    const QSize size = reader.size();
    // The size comes from the header, before any decoding. The limit is 67,108,864 pixels: 8192 x
    // 8192 passes, 40000 x 40000 does not. The text has to equal the one our readers give, since
    // CheckAgainstQt compares them.
    if (size.isValid() && int64_t(size.width()) * size.height() > (int64_t(1) << 26)) {
        r.Error = "A kép túl nagy (" + std::to_string(size.width()) + " × " + std::to_string(size.height()) +
                  " képpont).";
        return r;
    }
    QImage img;
    if (!reader.read(&img)) {
        r.Error = "A kép nem olvasható: " + reader.errorString().toStdString();
        return r;
    }
    img = img.convertToFormat(QImage::Format_ARGB32);
    r.Width = img.width();
    r.Height = img.height();
    for (int y = 0; y < img.height(); ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(img.constScanLine(y));
        // Rows are appended one by one, so the result is packed, with no row padding, like the
        // pixels our own readers return.
        r.Pixels.insert(r.Pixels.end(), row, row + img.width());
    }
    return r;
}

// Our decoder on its own: false, or the pixels; it may refuse the store's size.
bool OwnDecoderReads(const std::function<bool(const TPngStore&)>& decode, TQtResult& got) {
    got = {};
    const auto store = [&](int32_t w, int32_t h) -> uint32_t* {
        // Returning null tells the decoder that the size is refused. The same limit as in QtReads
        // keeps a header with a huge size from allocating memory here.
        if (int64_t(w) * h > (int64_t(1) << 26)) return nullptr;
        got.Width = w;
        got.Height = h;
        got.Pixels.assign(size_t(w) * size_t(h), 0xDEADBEEF);
        // The decoder writes through this pointer, so got.Pixels must not be resized until decode
        // returns.
        return got.Pixels.data();
    };
    return decode(store);
}

void ExpectSameImage(const TQtResult& got, const TQtResult& qt) {
    EXPECT_EQ(got.Error, qt.Error);
    // A fatal check returns from this helper only. It stops before the loop, which would index
    // qt.Pixels by the size of the other array. Two failed reads both have size 0 and are compared
    // by their messages alone.
    ASSERT_EQ(got.Width, qt.Width);
    ASSERT_EQ(got.Height, qt.Height);
    int bad = 0;
    for (size_t i = 0; i < got.Pixels.size(); ++i) bad += got.Pixels[i] != qt.Pixels[i];
    EXPECT_EQ(bad, 0);
}

struct TPngCase {
    const char* Name;
    std::string Bytes;
    bool Own; // taken by our decoder, else left to Qt's reader
};

// Each case through our decoder on its own (bytes and file) and through both readers of the program,
// a file opened as a raster and a downloaded tile: always Qt's pixels or Qt's error.
void CheckAgainstQt(const std::vector<TPngCase>& cases) {
    EnsureTestApplication();
    TempDir dir;
    const std::string path = (dir.Path / "p.png").string();
    for (const TPngCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TQtResult qt = QtReads(c.Bytes);
        WriteAll(path, c.Bytes);
        TQtResult own;
        // When the decoder declines, own may hold a half-filled picture, so its pixels are
        // compared only in the cases it is expected to take.
        EXPECT_EQ(OwnDecoderReads([&](const TPngStore& s) { return DecodePngBytes(c.Bytes, s); }, own),
                  c.Own);
        if (c.Own) ExpectSameImage(own, qt);
        // The decoder gets a descriptor of its own, opened at the start of the file; the test
        // opens and closes it itself.
        const int fd = open(path.c_str(), O_RDONLY);
        ASSERT_GE(fd, 0);
        EXPECT_EQ(OwnDecoderReads([&](const TPngStore& s) { return DecodePngFile(fd, s); }, own), c.Own);
        close(fd);
        if (c.Own) ExpectSameImage(own, qt);

        TQtResult opened;
        // If Open throws, the size stays 0 and the pixels stay empty, just as in a failed QtReads.
        opened.Error = Message([&] {
            auto src = Open(path);
            opened.Width = src->Width;
            opened.Height = src->Height;
            opened.Pixels = ReadAllPixels(*src);
        });
        if (opened.Error == "(no error)") opened.Error.clear();
        ExpectSameImage(opened, qt);
        // Downloads have a smaller limit per side than files, so a picture Qt reads beyond it
        // cannot be compared on that road.
        if (qt.Width > MaxDownloadedImageSide || qt.Height > MaxDownloadedImageSide) continue;
        TQtResult tile;
        tile.Error = Message([&] { DecodeImageBytes(c.Bytes, tile.Pixels, tile.Width, tile.Height); });
        if (tile.Error == "(no error)") tile.Error.clear();
        ExpectSameImage(tile, qt);
    }
}

} // namespace

// Both roads of our decoder: RGB whose stream fits in the pixel store is inflated there whole; RGBA,
// poorly compressed RGB and streams with a small window are inflated as they are read.
TEST(RasterFile, OwnPngDecoderGivesQtsPixels) {
    EnsureTestApplication();
    const auto built = [](std::function<void(TPngBuilder&)> change) {
        TPngBuilder b;
        change(b);
        return b.Bytes();
    };
    std::vector<TPngCase> cases = {
        {"Qt RGB smooth", QtPng(300, 200, QImage::Format_RGB32, false), true},
        {"Qt RGB noisy", QtPng(300, 200, QImage::Format_RGB32, true), true},
        {"Qt ARGB smooth", QtPng(300, 200, QImage::Format_ARGB32, false), true},
        {"Qt ARGB noisy", QtPng(257, 130, QImage::Format_ARGB32, true), true},
        // Over 8 MiB of rows: turned into pixels on a second thread while the next rows inflate.
        {"Qt ARGB noisy, large", QtPng(1500, 1400, QImage::Format_ARGB32, true), true},
        {"Qt RGB 1 x 1", QtPng(1, 1, QImage::Format_RGB32, true), true},
        {"Qt RGB 1 x 40", QtPng(1, 40, QImage::Format_RGB32, true), true},
        {"Qt ARGB 3 x 5", QtPng(3, 5, QImage::Format_ARGB32, true), true},
        {"every filter, RGB noise", built([](TPngBuilder&) {}), true},
        {"every filter, RGB ties", built([](TPngBuilder& b) { b.Content = rbTies; }), true},
        {"every filter, RGBA noise", built([](TPngBuilder& b) { b.Colour = 6; }), true},
        {"every filter, RGBA ties, 3 wide", built([](TPngBuilder& b) {
             b.Colour = 6;
             b.Content = rbTies;
             b.Width = 3;
             b.Height = 20;
         }),
         true},
        {"every filter, 1 wide", built([](TPngBuilder& b) {
             b.Width = 1;
             b.Height = 12;
         }),
         true},
        {"every filter, in the store", built([](TPngBuilder& b) {
             b.Content = rbRuns;
             b.Width = 64;
             b.Height = 48;
         }),
         true},
        {"one-byte IDATs", built([](TPngBuilder& b) { b.IdatChunkBytes = 1; }), true},
        {"seven-byte IDATs, in the store", built([](TPngBuilder& b) {
             b.Content = rbRuns;
             b.Width = 40;
             b.IdatChunkBytes = 7;
         }),
         true},
        {"stored blocks", built([](TPngBuilder& b) { b.Level = 0; }), true},
        {"ancillary chunks", built([](TPngBuilder& b) {
             // A gamma of 1.0 and 5-bit channels would change the pixels if applied.
             b.Before = {{"gAMA", Be32Bytes(100000)},
                         {"sRGB", "\x01"},
                         {"sBIT", "\x05\x05\x05"},
                         {"tEXt", std::string("Title\0x", 7)}};
             b.After = {{"tIME", std::string("\x07\xE8\x01\x02\x03\x04\x05", 7)}};
         }),
         true},
        // Qt's reader inflates with the full window, whatever the stream names.
        {"a window smaller than its distances", built([](TPngBuilder& b) {
             b.Content = rbSameRows;
             b.FilterCycle = 1;
             // One filter byte and 233 x 3 sample bytes make 700, which is farther back than the
             // 512 bytes the changed header will name.
             b.Width = 233; // rows of 700 bytes, each a match 700 back
             b.Height = 40;
             b.ChangeStream = [](std::string& s) {
                 // The header 18 19 names a window of 2^(1 + 8) = 512 bytes. The second byte is
                 // chosen so that 0x1819 = 6169 = 31 x 199, as zlib requires the pair to be a
                 // multiple of 31. The compressed data and its checksum stay untouched.
                 s[0] = '\x18'; // a window of 512 bytes
                 s[1] = '\x19';
             };
         }),
         true},
        // Inflated as it is read, in batches of rows: the matches across a batch's start need the
        // window.
        {"the same in RGBA", built([](TPngBuilder& b) {
             b.Content = rbSameRows;
             b.Colour = 6;
             b.FilterCycle = 1;
             // Rows of 1 + 175 x 4 = 701 bytes, 1,600 of them: over a megabyte, so the rows do not
             // come out in one batch.
             b.Width = 175;
             b.Height = 1600;
             b.ChangeStream = [](std::string& s) {
                 s[0] = '\x18';
                 s[1] = '\x19';
             };
         }),
         true},
        {"bytes after IEND", built([](TPngBuilder&) {}) + "trailing", true},
    };
    CheckAgainstQt(cases);
}

// Whatever our decoder does not take, Qt's reader decides, with its pixels or its error.
TEST(RasterFile, UnusualPngsGoToQtsReader) {
    EnsureTestApplication();
    using TChange = std::function<void(TPngBuilder&)>;
    const auto built = [](const TChange& change) {
        TPngBuilder b;
        change(b);
        return b.Bytes();
    };
    // Damage to a well-compressed RGB file, which is inflated whole in the store, and to RGBA, which
    // is inflated as it is read.
    std::vector<TPngCase> cases;
    const auto onBothRoads = [&](const char* name, const std::function<void(std::string&)>& damage,
                                 const TChange& change) {
        // Colour 2 and colour 6 take different roads, so each kind of damage is tried on both.
        // change runs after the defaults and may override them; damage then works on the finished
        // bytes.
        for (const uint8_t colour : {2, 6}) {
            std::string bytes = built([&](TPngBuilder& b) {
                b.Colour = colour;
                b.Content = rbRuns;
                b.Width = 40;
                change(b);
            });
            damage(bytes);
            cases.push_back({name, bytes, false});
        }
    };
    const auto none = [](std::string&) {};
    const auto same = [](TPngBuilder&) {};
    // find gives the place of the type, and the chunk starts four bytes earlier with its length.
    // Indexes below count from there.
    const auto firstIdat = [](const std::string& png) { return png.find("IDAT") - 4; };
    onBothRoads(
        "a bad IDAT CRC",
        [&](std::string& png) {
            const size_t at = firstIdat(png);
            // The data starts at at + 8, and adding its length gives the first checksum byte. The
            // length is read from its two low bytes, which is enough for chunks below 65,536
            // bytes.
            png[at + 8 + (uint8_t(png[at + 2]) << 8 | uint8_t(png[at + 3]))] ^= 1;
        },
        same);
    onBothRoads(
        "a bad CRC of an ancillary chunk", [&](std::string& png) { png[firstIdat(png) - 1] ^= 1; },
        [](TPngBuilder& b) {
            // The length 7 must be given, because the text holds a zero byte; a plain conversion
            // would stop after "Title". The chunk comes right before the IDAT, so the byte before
            // that is the last of its checksum.
            b.Before = {{"tEXt", std::string("Title\0x", 7)}};
        });
    onBothRoads(
        "cut in the image data", [&](std::string& png) { png.resize(firstIdat(png) + 30); }, same);
    // The last 12 bytes are the whole empty IEND chunk; the image data before it stays complete.
    onBothRoads(
        "cut before IEND", [](std::string& png) { png.resize(png.size() - 12); }, same);
    // The last byte of a zlib stream belongs to its Adler-32. The chunk's own CRC is computed
    // after this change, so only the inner checksum is wrong.
    onBothRoads("a bad adler", none,
                [](TPngBuilder& b) { b.ChangeStream = [](std::string& z) { z.back() ^= 1; }; });
    // Six bytes are the four of the Adler-32 and two of the compressed data itself.
    onBothRoads("a stream cut short", none,
                [](TPngBuilder& b) { b.ChangeStream = [](std::string& z) { z.resize(z.size() - 6); }; });
    onBothRoads("data after the stream", none,
                [](TPngBuilder& b) { b.ChangeStream = [](std::string& z) { z += "more"; }; });
    onBothRoads("more rows than the header says", none, [](TPngBuilder& b) {
        b.Height = 10;
        // The stream is made for ten rows and frozen before the height goes back to nine, so the
        // header and the data disagree by one row.
        b.GivenStream = b.Stream();
        b.Height = 9;
    });
    onBothRoads("fewer rows than the header says", none, [](TPngBuilder& b) {
        b.GivenStream = b.Stream();
        b.Height = 10;
    });
    onBothRoads("a chunk between IDATs", none, [](TPngBuilder& b) {
        // Small chunks make sure that more IDATs follow the foreign one; with one big IDAT it
        // would just be a harmless chunk after the image data.
        b.IdatChunkBytes = 10;
        b.BetweenIdats = {"tEXt", std::string("Title\0x", 7)};
    });
    onBothRoads("filter type 5", none, [](TPngBuilder& b) { b.FilterCycle = 6; });
    onBothRoads("a suggested palette", none, [](TPngBuilder& b) {
        b.Before = {{"PLTE", std::string(6, '\x40')}};
    });
    // The capital first letter marks a chunk as critical, so a reader that does not know it may
    // not skip it; the small one in zzZz below marks an ancillary chunk.
    onBothRoads("an unknown critical chunk", none, [](TPngBuilder& b) { b.Before = {{"ZZZZ", "x"}}; });
    onBothRoads("an ancillary chunk over libpng's limit", none, [](TPngBuilder& b) {
        b.After = {{"zzZz", std::string(8000001, 'x')}};
    });
    const std::vector<TPngCase> more = {
        {"tRNS on RGB", built([](TPngBuilder& b) {
             // Five possible sample values make pure black about one pixel in 125, some ten of the
             // 1,200 here. The six zero bytes of tRNS name that colour as transparent, so ignoring
             // the chunk would change pixels. Unfiltered rows keep the samples as drawn.
             b.Content = rbTies;
             b.FilterCycle = 1;
             b.Width = 40;
             b.Height = 30;
             b.Before = {{"tRNS", std::string(6, '\0')}};
         }),
         false},
        {"interlaced", built([](TPngBuilder& b) { b.Interlace = 1; }), false},
        // One column: the passes hold as many bytes as the plain rows would, in another order.
        {"interlaced RGBA, 1 wide", built([](TPngBuilder& b) {
             b.Interlace = 1;
             b.Colour = 6;
             b.Width = 1;
             // With one column, passes 2, 4 and 6 are empty and the others hold 2 + 1 + 3 + 6 = 12
             // rows of 5 bytes: 60, exactly as without interlacing. A check of the length alone
             // could not tell them apart.
             b.Height = 12;
         }),
         false},
        {"filter type 5, large", built([](TPngBuilder& b) {
             b.Colour = 6;
             b.Content = rbRuns;
             b.Width = 1500;
             b.Height = 1400;
             // With a cycle as long as the picture, row y gets filter y, so row 5 is the first
             // with an unknown type. 1,400 rows of 6,001 bytes are 8,401,400, just over 8 MiB.
             b.FilterCycle = 1400;
         }),
         false},
        {"a bad CRC at the end, large",
         [&] {
             std::string png = built([](TPngBuilder& b) {
                 b.Colour = 6;
                 b.Content = rbTies;
                 b.Width = 1500;
                 b.Height = 1400;
                 b.IdatChunkBytes = 8192;
             });
             // Five bytes before the last type name is the end of the previous chunk. The error
             // therefore turns up when nearly all rows have been decoded, and the picture must
             // still be given up.
             png[png.rfind("IDAT") - 5] ^= 1; // the CRC of the IDAT before the last
             return png;
         }(),
         false},
        {"16-bit RGB", built([](TPngBuilder& b) { b.Depth = 16; }), false},
        {"wider than libpng reads", built([](TPngBuilder& b) {
             b.Width = 1000001;
             b.Height = 1;
             b.Content = rbRuns;
         }),
         false},
        {"over the size limit", built([](TPngBuilder& b) {
             // A complete zlib stream of no data. The header's size, 1.6 billion pixels, has to
             // lead to the refusal without rows being built for it here.
             b.GivenStream = std::string("\x78\x9c\x03\x00\x00\x00\x00\x01", 8);
             b.Width = b.Height = 40000;
         }),
         false},
    };
    cases.insert(cases.end(), more.begin(), more.end());
    CheckAgainstQt(cases);
}

TEST(RasterFile, RefusalsComeWithTheirMessages) {
    TempDir dir;
    const auto path = (dir.Path / "t.tif").string();
    auto msg = [&](const TTiffWriter& t) {
        // Each case overwrites the same file, so a message belongs to the change just made.
        WriteAll(path, t.Bytes());
        return Message([&] { Open(path); });
    };
    const std::string px(16, '\x10');
    struct TCase {
        const char* Expected;
        std::function<void(TTiffWriter&)> Change;
    };
    // Each change starts from a valid 4 x 4 grey file, so one thing is wrong at a time; where a
    // case sets several tags, the others keep an earlier refusal from coming first. 767 palette
    // values are one short of 3 x 256. With 2 rows per strip, 4 rows need two strips, but one is
    // listed.
    const std::vector<TCase> cases = {
        {"A TIFF mérete hibás.", [](TTiffWriter& t) { t.Set(256, {0}); }},
        {"A TIFF mérete hibás.", [](TTiffWriter& t) { t.Set(256, {}); }}, // a tag of no values
        {"A TIFF mérete hibás.", [](TTiffWriter& t) { t.Set(257, {0x80000000u}); }},
        {"Eltérő bitmélységű csatornák nem támogatottak.",
         [](TTiffWriter& t) {
             t.Set(258, {8, 8, 16}, 3).Set(277, {3}, 3);
         }},
        {"A(z) 32 bites TIFF nem támogatott.", [](TTiffWriter& t) { t.Set(258, {32}, 3).Set(339, {3}, 3); }},
        {"Ez a TIFF-bitmélység nem támogatott.",
         [](TTiffWriter& t) {
             t.Set(258, {1, 1}, 3).Set(277, {2}, 3);
         }},
        {"A lebegőpontos TIFF nem támogatott.", [](TTiffWriter& t) { t.Set(339, {3}, 3); }},
        {"Az előjeles mintájú TIFF nem támogatott.",
         [](TTiffWriter& t) { t.Set(258, {16}, 3).Set(339, {2}, 3); }},
        {"A fordított bitsorrendű (FillOrder = 2) TIFF nem támogatott.",
         [](TTiffWriter& t) { t.Set(266, {2}, 3); }},
        {"A külön síkokban tárolt TIFF nem támogatott.", [](TTiffWriter& t) { t.Set(284, {2}, 3); }},
        {"A JPEG-tömörítésű TIFF nem támogatott.", [](TTiffWriter& t) { t.Set(259, {7}, 3); }},
        {"A TIFF tömörítése (34712) nem támogatott.", [](TTiffWriter& t) { t.Set(259, {34712}, 3); }},
        {"A TIFF prediktora nem támogatott.", [](TTiffWriter& t) { t.Set(317, {3}, 3); }},
        {"A TIFF csatornaszáma hibás.", [](TTiffWriter& t) { t.Set(262, {2}, 3); }},
        {"A TIFF színtere (5) nem támogatott.", [](TTiffWriter& t) { t.Set(262, {5}, 3); }},
        {"A TIFF palettája hiányzik.", [](TTiffWriter& t) { t.Set(262, {3}, 3); }},
        {"Ez a palettás TIFF nem támogatott.",
         [](TTiffWriter& t) {
             t.Set(262, {3}, 3).Set(258, {16}, 3).Set(320, {0, 0, 0}, 3);
         }},
        {"A TIFF palettája hibás.",
         [](TTiffWriter& t) { t.Set(262, {3}, 3).Set(320, std::vector<uint32_t>(767, 0), 3); }},
        {"A TIFF csempemérete hibás.", [](TTiffWriter& t) { t.Set(322, {2000000}).Set(323, {16}); }},
        {"A TIFF blokkjegyzéke hibás.", [](TTiffWriter& t) { t.Remove(279); }},
        {"A TIFF blokkjegyzéke hibás.", [](TTiffWriter& t) { t.Set(278, {2}); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Expected);
        TTiffWriter t = GreyTiff(4, 4, px);
        c.Change(t);
        EXPECT_EQ(msg(t), c.Expected);
    }
    // The same refusal for a 32-bit float picture that GDAL wrote.
    EXPECT_EQ(Message([&] { Open(Dir + "float32.tif"); }), "A(z) 32 bites TIFF nem támogatott.");
    TTiffWriter big = GreyTiff(4, 4, px);
    big.Magic = 43;
    EXPECT_EQ(msg(big), "A BigTIFF formátum nem támogatott.");
    WriteAll(path, "PK\x03\x04 not a tiff");
    EXPECT_EQ(Message([&] { Open(path); }), "A fájl nem TIFF.");
    // A missing file is reported before its extension is looked at; once the file exists, the same
    // path gives the unknown format instead.
    EXPECT_EQ(Message([&] { Open((dir.Path / "x.bmp").string()); }),
              "A fájl nem található: " + (dir.Path / "x.bmp").string());
    WriteAll(dir.Path / "x.bmp", "BM");
    EXPECT_EQ(Message([&] { Open((dir.Path / "x.bmp").string()); }), "Ismeretlen képformátum: .bmp");
    // A directory that is not a file counts as missing.
    std::filesystem::create_directory(dir.Path / "d.tif");
    EXPECT_EQ(Message([&] { Open((dir.Path / "d.tif").string()); }),
              "A fájl nem található: " + (dir.Path / "d.tif").string());
    // A directory cut short is a read error, not a crash.
    WriteAll(path, GreyTiff(4, 4, px).Bytes().substr(0, 30));
    // 30 bytes hold the header, the entry count, one entry and part of the second. The kind of
    // exception is left open; the test asks for an exception of some standard type.
    EXPECT_THROW(Open(path), std::exception);
}

// 10,000 x 10,000 RGBA in one strip: uncompressed it is read in virtual strips, compressed it is
// refused. The file is sparse: only its directory and the last row hold data.
TEST(RasterFile, HugeSingleStripsAreSplitOrRefused) {
    TempDir dir;
    const auto path = (dir.Path / "big.tif").string();
    const uint32_t n = 10000;
    TTiffWriter t;
    t.Set(256, {n}).Set(257, {n}).Set(258, {8, 8, 8, 8}, 3).Set(259, {1}, 3).Set(262, {2}, 3);
    // 10000 x 10000 x 4 = 400,000,000 still fits the 32-bit byte count. The offset is again set
    // twice, so that its entry counts in DataOffset.
    t.Set(277, {4}, 3).Set(338, {2}, 3).Set(278, {n}).Set(279, {n * n * 4}).Set(273, {0});
    t.Set(273, {t.DataOffset()});
    const std::string head = t.Bytes();
    {
        std::ofstream out(path, std::ios::binary);
        out << head;
        // Seeking past the end and writing leaves a hole that reads as zeros, so the file has its
        // full length without 400 MB being written. The sum is done in streamoff, which is wide
        // enough.
        out.seekp(std::streamoff(t.DataOffset()) + std::streamoff(n) * n * 4 - 4);
        out.write("\x01\x02\x03\x04", 4); // the last pixel: R 1, G 2, B 3, A 4
    }
    {
        TTiffSource src(path);
        EXPECT_TRUE(src.SplitStrips);
        // 1,677 rows of 40,000 bytes are 67,080,000, just below 64 MiB (67,108,864); one more row
        // would be above it. Five such blocks cover 8,385 rows and the sixth the remaining 1,615.
        EXPECT_EQ(src.BlockHeight, 1677);
        EXPECT_EQ(src.BlocksDown, 6);
        // Started at a value neither pixel has, so the 0 read from the hole proves that it was
        // written.
        uint32_t last[2] = {7, 7};
        src.ReadRegion(n - 2, n - 1, 2, 1, last, 2);
        EXPECT_EQ(last[0], 0u);
        // The file stores R, G, B, A as 1, 2, 3, 4; in the pixel the alpha comes first. Reading it
        // right also proves the offset of the last virtual strip.
        EXPECT_EQ(last[1], 0x04010203u);
    }
    t.Set(259, {5}, 3);
    // The same tags with LZW named instead of no compression. No image data follows, so the
    // refusal has to come from the directory alone.
    WriteAll(path, t.Bytes());
    EXPECT_EQ(Message([&] { TTiffSource src(path); }),
              "A TIFF egy csíkja túl nagy (10000 × 10000 képpont). Mentse csempézett vagy kisebb "
              "csíkokra bontott TIFF-ként.");
    // Stored bytes count too: 65,535 samples of 16 bits a pixel would need 52 GB for four rows.
    TTiffWriter many = GreyTiff(4, 4, std::string(16, '\x10'));
    many.Set(256, {100000}).Set(258, {16}, 3).Set(277, {65535}, 3);
    WriteAll(path, many.Bytes());
    EXPECT_EQ(Message([&] { TTiffSource src(path); }),
              "A TIFF egy csíkja túl nagy (100000 × 4 képpont). Mentse csempézett vagy kisebb "
              "csíkokra bontott TIFF-ként.");
}

TEST(RasterFile, DamagedBlocksNeverCrash) {
    // LZW: Clear, 'A' 'B' 'C', then a code far beyond the table; what follows stays zero.
    {
        // In nine-bit codes these bytes are 256 (Clear), 65, 66, 67 and 500. Right after a Clear
        // the table holds little beyond 257, so 500 cannot be resolved, and the decoder reports
        // the three bytes written so far.
        const uint8_t lzw[] = {0x80, 0x10, 0x48, 0x44, 0x3F, 0xA0, 0xFA};
        uint8_t out[8] = {0};
        EXPECT_EQ(LzwDecode(lzw, sizeof lzw, out, sizeof out), 3u);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(out), 3), "ABC");
        EXPECT_EQ(out[3], 0);
        uint8_t cut[8] = {0};
        // Two bytes are 16 bits: the Clear code and seven bits of the next, which is not enough
        // for a second code.
        EXPECT_EQ(LzwDecode(lzw, 2, cut, sizeof cut), 0u); // cut inside the second code
        EXPECT_EQ(cut[0], 0);
    }
    {
        // A literal run of 3 then a repeat of 4 that the buffer cannot hold; a literal past the end.
        const uint8_t pb[] = {2, 'x', 'y', 'z', 0xFD, 'r'};
        // The 2 announces three literals, and 0xFD, which is -3, a repeat of four. Only two of the
        // five places are left, so the repeat is dropped whole instead of being cut to fit.
        uint8_t out[5] = {0};
        EXPECT_EQ(PackBitsDecode(pb, sizeof pb, out, sizeof out), 3u);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(out), 3), "xyz");
        EXPECT_EQ(out[3], 0);
        // The 5 announces six literals but two are there; none of them is copied.
        const uint8_t shortRun[] = {5, 'a', 'b'};
        uint8_t out2[8] = {0};
        EXPECT_EQ(PackBitsDecode(shortRun, sizeof shortRun, out2, sizeof out2), 0u);
        EXPECT_EQ(out2[0], 0);
    }
    uint8_t out[4];
    // A valid zlib header, then bits that name the reserved block type 3. Unlike the two decoders
    // above, which return a count, this one throws.
    const uint8_t bad[] = {0x78, 0x9C, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(
        Message([&] { DeflateDecode(bad, sizeof bad, out, sizeof out); }).rfind("A TIFF blokkja hibás: ", 0),
        0u);

    // A short last strip decodes its rows; a block beyond the end of the file (a file cut short)
    // refuses the file.
    TempDir dir;
    const auto path = (dir.Path / "t.tif").string();
    TTiffWriter t = GreyTiff(2, 3, std::string("\x01\x02\x03\x04\x05\x06", 6));
    // Two values per tag no longer fit inside the entry, so the placeholders must already have
    // two: the data then starts at 122 + 16 = 138. With one value each, DataOffset would be 16 too
    // small.
    t.Set(273, {0, 0}).Set(279, {0, 0});
    const uint32_t at = t.DataOffset();
    // Two rows of two pixels take 4 bytes, and the last strip has a single row of 2, so the second
    // strip is at 142.
    t.Set(278, {2}).Set(273, {at, at + 4}).Set(279, {4, 2});
    WriteAll(path, t.Bytes());
    {
        auto src = Open(path);
        const TPixelArray px = ReadAllPixels(*src);
        EXPECT_EQ(px, (TPixelArray{Grey(1), Grey(2), Grey(3), Grey(4), Grey(5), Grey(6)}));
    }
    // A strip that stops short after a whole one: the rest of it is black, not the strip before.
    TTiffWriter packed = GreyTiff(4, 2, std::string("\x03\x01\x02\x03\x04\x01\x05\x06", 8));
    // PackBits, one row per strip: 03 and four literals take 5 bytes, 01 and two literals take 3.
    // The second strip thus yields two pixels of four, and the missing ones must be 0 and not 3
    // and 4 left over from the first.
    packed.Set(259, {32773}, 3).Set(278, {1}).Set(273, {0, 0}).Set(279, {0, 0});
    const uint32_t packedAt = packed.DataOffset();
    packed.Set(273, {packedAt, packedAt + 5}).Set(279, {5, 3});
    WriteAll(path, packed.Bytes());
    EXPECT_EQ(ReadAllPixels(*Open(path)),
              (TPixelArray{Grey(1), Grey(2), Grey(3), Grey(4), Grey(5), Grey(6), Grey(0), Grey(0)}));
    const std::string cut = "A TIFF csonka: a képadatai a fájl végén túl folytatódnának.";
    t.Set(273, {at, 1000000});
    WriteAll(path, t.Bytes());
    EXPECT_EQ(Message([&] { Open(path); }), cut);
    // The file ends at 144, and the second strip now claims 142 to 145: a single missing byte is
    // enough for the refusal.
    t.Set(273, {at, at + 4}).Set(279, {4, 3});
    WriteAll(path, t.Bytes());
    EXPECT_EQ(Message([&] { Open(path); }), cut);
    // Cut in half, as a broken copy leaves it.
    const std::string whole = ReadAll(Dir + "rgb_strips_lzw.tif");
    WriteAll(path, whole.substr(0, whole.size() / 2));
    EXPECT_EQ(Message([&] { Open(path); }), cut);
}

TEST(RasterFile, WorldFilesAreFoundAndRead) {
    TempDir dir;
    const auto tif = (dir.Path / "kep.tif").string();
    EXPECT_EQ(FindWorldFile(tif), "");
    WriteAll(dir.Path / "KEP.TFW", "1\n0\n0\n-1\n10\n20\n");
    EXPECT_EQ(FindWorldFile(tif), (dir.Path / "KEP.TFW").string());
    // Removed first, so that the next search can succeed only through the mixed-case name. In both
    // cases the result is the name as it stands on disk.
    std::filesystem::remove(dir.Path / "KEP.TFW");
    WriteAll(dir.Path / "Kep.Tfw", "1\n0\n0\n-1\n10\n20\n");
    EXPECT_EQ(FindWorldFile(tif), (dir.Path / "Kep.Tfw").string());

    TRasterGeoRef g;
    const auto w = dir.Path / "w.tfw";
    // Spaces, decimal commas beside points, Windows line ends and an empty line are accepted, and
    // text after the sixth number is ignored.
    WriteAll(w, " 0,5 \r\n\r\n0\n0\n-0,5\n100.25\n200.25\nnot a number\n");
    ASSERT_TRUE(ReadWorldFile(w.string(), g));
    EXPECT_DOUBLE_EQ(g.A, 0.5);
    EXPECT_DOUBLE_EQ(g.E, -0.5);
    // A world file gives the centre of the first pixel, while GeoRef holds its corner: 100.25 -
    // 0.5 / 2 = 100, and for F, 200.25 + 0.5 / 2 = 200.5.
    EXPECT_DOUBLE_EQ(g.C, 100.0);
    EXPECT_DOUBLE_EQ(g.F, 200.5);
    // The first has six numbers but no area: 1 x 4 - 2 x 2 = 0, so it could not be inverted. The
    // second has five numbers, the third a line that is not a number.
    for (const char* text : {"1\n2\n2\n4\n0\n0\n", "1\n0\n0\n-1\n10\n", "1\n0\nx\n-1\n10\n20\n"}) {
        WriteAll(w, text);
        TRasterGeoRef none;
        EXPECT_FALSE(ReadWorldFile(w.string(), none)) << text;
        EXPECT_FALSE(none.Valid);
    }
    EXPECT_FALSE(ReadWorldFile((dir.Path / "missing.tfw").string(), g));
}

TEST(RasterFile, WorldFilesReadAlikeInEveryLocale) {
    TempDir dir;
    const auto w = dir.Path / "ortofoto.jgw";
    // As GDAL writes them, and with decimal commas.
    const char* const files[] = {
        "0.5000000000\n0.0000000000\n0.0000000000\n-0.5000000000\n650000.2500000000\n"
        "240000.7500000000\n",
        "0,5\n0\n0\n-0,5\n650000,25\n240000,75\n"};
    for (const char* name : TestLocales) {
        // A new object on each turn, so one locale's setting ends before the next begins. In a
        // locale with a decimal comma, the C library's number parsing would stop at the point in
        // "0.5".
        TTestLocale locale(name);
        ASSERT_TRUE(locale.Ok()) << name << " is not installed (scripts/setup.sh makes it)";
        for (const char* text : files) {
            WriteAll(w, text);
            TRasterGeoRef g;
            ASSERT_TRUE(ReadWorldFile(w.string(), g)) << name << "\n" << text;
            EXPECT_DOUBLE_EQ(g.A, 0.5) << name;
            EXPECT_DOUBLE_EQ(g.E, -0.5) << name;
            // Again half a pixel from centre to corner: 650000.25 - 0.25, and 240000.75 + 0.25 for
            // F. Losing the decimals would shift both results.
            EXPECT_DOUBLE_EQ(g.C, 650000) << name;
            EXPECT_DOUBLE_EQ(g.F, 240001) << name;
        }
    }
}

TEST(RasterFile, ImagesInMemory) {
    EnsureTestApplication();
    TempDir dir;
    QImage img(3, 2, QImage::Format_ARGB32);
    img.fill(0x80112233u);
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    const std::string bytes(png.constData(), size_t(png.size()));
    // PNG content under a JPEG name: opened as a file it is refused, while DecodeImageBytes, which
    // gets no name, reads the same bytes below.
    WriteAll(dir.Path / "png.jpg", bytes);
    const std::string m = Message([&] { Open((dir.Path / "png.jpg").string()); });
    EXPECT_EQ(m.rfind("A kép nem olvasható: ", 0), 0u) << m;
    // Some reason from the reader has to follow the prefix; its wording is not fixed here.
    EXPECT_GT(m.size(), std::string("A kép nem olvasható: ").size());

    TPixelArray px;
    int32_t w = 0, h = 0;
    DecodeImageBytes(bytes, px, w, h);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    // Half-transparent colour comes back unchanged, so it is neither premultiplied nor rounded on
    // the way.
    EXPECT_EQ(px, TPixelArray(6, 0x80112233u));
    EXPECT_EQ(Message([&] { DecodeImageBytes("", px, w, h); }), "A kép formátuma nem PNG / JPEG.");
    // A JPEG cut short is refused, as a file and as a download, instead of being filled grey.
    const std::string jpeg = ReadAll(Dir + "world.jpg");
    const std::string cutJpeg = "A JPEG kép csonka: a fájl a képadatok vége előtt véget ér.";
    WriteAll(dir.Path / "fel.jpg", jpeg.substr(0, jpeg.size() / 2));
    EXPECT_EQ(Message([&] { Open((dir.Path / "fel.jpg").string()); }), cutJpeg);
    // Two bytes are just the marker that ends a JPEG, so even a file with nearly all of its image
    // data counts as cut short.
    EXPECT_EQ(Message([&] { DecodeImageBytes(jpeg.substr(0, jpeg.size() - 2), px, w, h); }), cutJpeg);
    // The whole file still decodes into the same variables that the refused calls were given.
    DecodeImageBytes(jpeg, px, w, h);
    EXPECT_GT(w, 0);
    // Twenty bytes hold the PNG signature but not the whole header chunk: the format is
    // recognised, and the failure is one of reading.
    EXPECT_EQ(
        Message([&] { DecodeImageBytes(bytes.substr(0, 20), px, w, h); }).rfind("A kép nem olvasható: ", 0),
        0u);

    // A downloaded image is refused above 16,384 pixels on a side before it is decoded.
    QImage wide(16385, 1, QImage::Format_ARGB32);
    // One pixel high, so that the side alone is over the limit and the number of pixels is far
    // from it.
    wide.fill(0);
    QByteArray widePng;
    QBuffer wideBuf(&widePng);
    wideBuf.open(QIODevice::WriteOnly);
    wide.save(&wideBuf, "PNG");
    EXPECT_EQ(Message([&] {
                  DecodeImageBytes(std::string(widePng.constData(), size_t(widePng.size())), px, w, h);
              }),
              "A kép túl nagy (16385 × 1 képpont).");
}
