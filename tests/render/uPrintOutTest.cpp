// Image output of print frames: PNG size, resolution and transparency, the size limit, SVG and EMF
// read back by outside programs and compared with the PNG, the clipboard formats, and outputs
// that name the sources they had to do without.
#include "render/uPrintOut.h"

#include "model/uErrors.h"
#include "raster/uTileCache.h"
#include "raster/uWebMapRender.h"
#include "render/FrameTestMap.h"
#include "render/uEmfPlayer.h"
#include "render/uEmfReader.h"
#include "render/uPngFile.h"
#include "support/RenderTestUtil.h"
#include "support/TestWebMapTiles.h"

#include <QClipboard>
#include <QMimeData>
#include <QPainter>

namespace {
class PrintOutTest : public RenderTest {
protected:
    // Colour, hatch and translucent fills, a line, a raster and a shaded TIN on a 60 x 80 mm frame.
    void BuildMap() {
        M.FillLayer(1, TmYellow);
        // Upright hatch lines: slanted ones change their phase with the 1000-unit cell in which
        // the view starts, and the pixel and vector views start a fraction of a pixel apart.
        M.HatchLayer(2, "h", 2, 90);
        M.FillLayer(3, TmRed, 50);
        M.Layer(4, TmBlue, 0.5);
        M.Layer(5);
        M.Layer(6);
        // The hole runs the other way, so that the outside EMF reader, which ignores the fill mode,
        // leaves it open too.
        M.Poly(1, okPolygon, {TFrameTestMap::Box(5, 5, 30, 30), {{12, 12}, {12, 20}, {20, 20}, {20, 12}}});
        M.Poly(2, okPolygon, {TFrameTestMap::Box(35, 5, 55, 30)});
        M.Poly(3, okPolygon, {TFrameTestMap::Box(5, 40, 30, 60)});
        M.Poly(4, okPolyline, {{{35, 40}, {55, 60}}});
        M.Raster(5, "/velm-test/raster.tif", 20, 10, 35, 75, 1);
        TFrameTestMap::PutImage("/velm-test/raster.tif", 20, 10,
                                [](int32_t x, int32_t) { return x < 10 ? 0xFF00C000u : 0xFF0000FFu; });
        M.Tin(6, {{5, 65}, {30, 65}, {17, 78}}, {0, 1, 2}, {0xFF0000, 0x00FF00, 0x0000FF}, 100);
    }
    TOutputOptions Options(int32_t dpi, bool transparent) const {
        TOutputOptions o = DefaultOutputOptions();
        o.Dpi = dpi;
        o.Transparent = transparent;
        o.ShowPointLabels = false;
        return o;
    }
    TMapDocArray Docs() { return {&M.Doc}; }

    TFrameTestMap M;
    TPrintArea Frame = TestFrame(60, 80);
};

// Share of pixels of a whose colour (composited on white) lies, in some channel, more than tol
// outside the range that b's pixels within one pixel span: a raster picture puts integer
// coordinates at pixel centres and a vector renderer at pixel corners, so edges may lie half a
// pixel apart and be blended differently.
double DifferentShareNear(const QImage& a, const QImage& b, int tol) {
    if (a.size() != b.size()) return 1.0;
    const QImage x = a.convertToFormat(QImage::Format_ARGB32), y = b.convertToFormat(QImage::Format_ARGB32);
    auto ch = [](QRgb p, int k) {
        const int c = k == 0 ? qRed(p) : k == 1 ? qGreen(p) : qBlue(p);
        return (c * qAlpha(p) + 255 * (255 - qAlpha(p))) / 255;
    };
    int64_t bad = 0;
    for (int r = 0; r < x.height(); ++r)
        for (int c = 0; c < x.width(); ++c) {
            bool ok = true;
            for (int k = 0; k < 3 && ok; ++k) {
                int lo = 255, hi = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int rr = r + dy, cc = c + dx;
                        if (rr < 0 || cc < 0 || rr >= y.height() || cc >= y.width()) continue;
                        lo = std::min(lo, ch(y.pixel(cc, rr), k));
                        hi = std::max(hi, ch(y.pixel(cc, rr), k));
                    }
                const int v = ch(x.pixel(c, r), k);
                ok = v >= lo - tol && v <= hi + tol;
            }
            bad += !ok;
        }
    return double(bad) / (double(x.width()) * x.height());
}

QImage LoadPng(const std::string& bytes) {
    return QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()), int(bytes.size()), "PNG");
}
} // namespace

TEST_F(PrintOutTest, PngOfAFrameHasItsPixelSizeAndResolution) {
    TempDir dir;
    const std::string file = (dir.Path / "frame.png").string();
    const TPrintArea a4ish = TestFrame(180, 260);
    const TOutputResult result = SaveFrameAsPng({&M.Doc}, a4ish, DefaultOutputOptions(), file);
    EXPECT_TRUE(result.Complete());
    int32_t w = 0, h = 0, px = 0, py = 0;
    ASSERT_TRUE(ReadPngSizeDpi(file, w, h, px, py));
    EXPECT_EQ(w, 2126);
    EXPECT_EQ(h, 3071);
    EXPECT_EQ(px, 11811); // each axis from its own pixel count
    EXPECT_EQ(py, 11812);
    if (HaveTool("pngcheck")) {
        EXPECT_TRUE(RunTool({"pngcheck", file}));
    }
    const QImage img(QString::fromStdString(file));
    ASSERT_EQ(img.size(), QSize(2126, 3071));
    EXPECT_EQ(qAlpha(img.pixel(100, 100)), 0); // transparent by default: white vanishes
    EXPECT_EQ(img.dotsPerMeterX(), 11811);

    // Not a PNG, and a PNG without a resolution chunk.
    const std::string other = (dir.Path / "x.png").string();
    WriteAll(other, "GIF89a....");
    EXPECT_FALSE(ReadPngSizeDpi(other, w, h, px, py));
    std::string bare;
    WritePngWithDpi(bare, 7, 5, 100, 100, [](int32_t, uint8_t* rgba) { std::fill(rgba, rgba + 28, 0xFF); });
    bare.erase(33, 21); // the pHYs chunk after the signature and the header chunk
    WriteAll(other, bare);
    ASSERT_FALSE(QImage(QString::fromStdString(other)).isNull());
    ASSERT_TRUE(ReadPngSizeDpi(other, w, h, px, py));
    EXPECT_EQ(w, 7);
    EXPECT_EQ(h, 5);
    EXPECT_EQ(px, 0);
    EXPECT_EQ(py, 0);
}

TEST_F(PrintOutTest, TransparentRowsAreUnblendedFromWhite) {
    struct Case {
        uint32_t Pixel;
        uint8_t R, G, B, A;
    } cases[] = {
        {0xFFFFFFFF, 0, 0, 0, 0},   {0xFFFF0000, 255, 0, 0, 255}, {0xFF808080, 0, 0, 0, 127},
        {0xFF000000, 0, 0, 0, 255}, {0xFFFF8080, 255, 0, 0, 127}, {0xFF40C0FF, 0, 171, 255, 191},
    };
    const int32_t n = int32_t(std::size(cases));
    TPrintImage img(n, 1);
    for (int32_t i = 0; i < n; ++i) img.Pixels[i] = cases[i].Pixel;
    std::vector<uint8_t> rgba(size_t(4 * n));
    img.Transparent = true;
    img.PngRow(0, rgba.data());
    for (int32_t i = 0; i < n; ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(std::vector<int>(rgba.begin() + 4 * i, rgba.begin() + 4 * i + 4),
                  std::vector<int>({c.R, c.G, c.B, c.A}))
            << std::hex << c.Pixel;
    }
    img.Transparent = false;
    img.PngRow(0, rgba.data());
    EXPECT_EQ(std::vector<int>(rgba.begin() + 8, rgba.begin() + 12), std::vector<int>({128, 128, 128, 255}));

    // The written file decodes back to the same picture over white.
    std::string png;
    img.WritePng(png, 10, 10, true);
    const QImage back = LoadPng(png);
    ASSERT_EQ(back.size(), QSize(n, 1));
    for (int32_t i = 0; i < n; ++i) {
        const QRgb p = back.pixel(i, 0);
        const int a = qAlpha(p);
        const int overWhite = (qRed(p) * a + 255 * (255 - a) + 127) / 255;
        EXPECT_NEAR(overWhite, int((cases[i].Pixel >> 16) & 0xFF), 1) << i;
    }
}

TEST_F(PrintOutTest, PixelLimitComesBeforeAnyImage) {
    int32_t w = 0, h = 0;
    std::string message;
    EXPECT_TRUE(CheckImageSize(TestFrame(0.1, 8000000), 254, w, h, message)); // 1 x 80,000,000
    EXPECT_EQ(int64_t(w) * h, 80000000);
    EXPECT_FALSE(CheckImageSize(TestFrame(0.1, 8000000.1), 254, w, h, message));
    EXPECT_EQ(message, "A kép túl nagy (1 x 80000001 képpont). Válasszon kisebb felbontást vagy méretet.");

    TempDir dir;
    const TPrintArea huge = TestFrame(1000, 1000);
    const std::string png = (dir.Path / "big.png").string();
    try {
        (void)SaveFrameAsPng(Docs(), huge, DefaultOutputOptions(), png);
        FAIL() << "no error";
    } catch (const EVelmError& e) {
        EXPECT_STREQ(e.what(),
                     "A kép túl nagy (11811 x 11811 képpont). Válasszon kisebb felbontást vagy méretet.");
    }
    EXPECT_FALSE(std::filesystem::exists(png));
    EXPECT_THROW((void)CopyFrameToClipboard(Docs(), huge, DefaultOutputOptions()), EVelmError);
    // Vector outputs have no pixel limit.
    EXPECT_NO_THROW(
        (void)SaveFrameAsSvg(Docs(), huge, DefaultOutputOptions(), (dir.Path / "big.svg").string()));
    EXPECT_NO_THROW(
        (void)SaveFrameAsEmf(Docs(), huge, DefaultOutputOptions(), (dir.Path / "big.emf").string()));
    // A file that cannot be written is the file system's message.
    try {
        (void)SaveFrameAsPng(Docs(), Frame, Options(50, true), (dir.Path / "none" / "a.png").string());
        FAIL() << "no error";
    } catch (const EVelmError& e) {
        EXPECT_EQ(std::string(e.what()), "A mappa nem létezik: " + (dir.Path / "none").string() +
                                             " (a mentendő fájl: " + (dir.Path / "none" / "a.png").string() +
                                             ").");
    }
    try {
        (void)SaveFrameAsEmf(Docs(), Frame, Options(50, true), (dir.Path / "none" / "a.emf").string());
        FAIL() << "no error";
    } catch (const EVelmError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Az EMF nem menthető: a mappa nem létezik: " + (dir.Path / "none").string() +
                      " (a mentendő fájl: " + (dir.Path / "none" / "a.emf").string() + ").");
    }
}

TEST_F(PrintOutTest, SvgIsWellFormedAndDrawsLikeThePng) {
    BuildMap();
    TempDir dir;
    const std::string svgFile = (dir.Path / "f.svg").string(), pngFile = (dir.Path / "f.png").string();
    const TOutputOptions options = Options(200, false);
    EXPECT_TRUE(SaveFrameAsSvg(Docs(), Frame, options, svgFile).Complete());
    EXPECT_TRUE(SaveFrameAsPng(Docs(), Frame, options, pngFile).Complete());
    const std::string svg = ReadAll(svgFile);
    EXPECT_EQ(svg.rfind("<?xml", 0), 0u); // no byte order mark
    EXPECT_NE(svg.find("width=\"60mm\" height=\"80mm\""), std::string::npos);
    // The canvas's own operations: white page, even-odd fills, a translucent fill, and one image
    // each for the raster group and the TIN shading.
    EXPECT_NE(svg.find("<rect x=\"0\" y=\"0\" width=\"6000\" height=\"8000\" fill=\"#FFFFFF\"/>"),
              std::string::npos);
    EXPECT_NE(svg.find("fill-rule=\"evenodd\" fill=\"#FFFF00\""), std::string::npos);
    EXPECT_NE(svg.find("fill=\"#FF0000\" fill-opacity=\"0.5\""), std::string::npos);
    EXPECT_NE(svg.find("M3800 "), std::string::npos); // an upright hatch line at 38 mm, as a path
    size_t images = 0;
    for (size_t at = svg.find("<image"); at != std::string::npos; at = svg.find("<image", at + 1)) ++images;
    EXPECT_EQ(images, 2u);
    if (HaveTool("xmllint")) {
        EXPECT_TRUE(RunTool({"xmllint", "--noout", svgFile}));
    }

    if (!HaveTool("rsvg-convert")) GTEST_SKIP() << "rsvg-convert is not installed";
    const QImage want(QString::fromStdString(pngFile));
    ASSERT_EQ(want.size(), QSize(472, 630));
    EXPECT_EQ(want.pixel(2, 2), qRgba(255, 255, 255, 255)); // opaque without transparency
    const std::string outFile = (dir.Path / "rsvg.png").string();
    ASSERT_TRUE(RunTool({"rsvg-convert", "-w", "472", "-h", "630", "-o", outFile, svgFile}));
    const QImage got(QString::fromStdString(outFile));
    if (getenv("VELM_DUMP")) got.save("/tmp/svg_got.png"), want.save("/tmp/svg_want.png");
    EXPECT_LT(DifferentShareNear(got, want, 40), 0.002);
}

TEST_F(PrintOutTest, EmfIsReadByAnOutsideReaderWithItsFrameAndRecords) {
    BuildMap();
    TempDir dir;
    const std::string emfFile = (dir.Path / "f.emf").string();
    const TOutputOptions options = Options(200, false);
    EXPECT_TRUE(SaveFrameAsEmf(Docs(), Frame, options, emfFile).Complete());
    const std::string emf = ReadAll(emfFile);
    TEmfHeaderInfo h;
    ASSERT_TRUE(ReadEmfHeader(emf, h));
    EXPECT_EQ(h.Frame.Left, 0);
    EXPECT_EQ(h.Frame.Top, 0);
    EXPECT_EQ(h.Frame.Right, 5999);
    EXPECT_EQ(h.Frame.Bottom, 7999);
    EXPECT_EQ(h.Bytes, emf.size());
    EXPECT_EQ(h.Records, WalkEmfRecords(emf).size());
    EXPECT_EQ(h.Description,
              std::u16string(u"VELM") + u'\0' + u"T\u00e9rk\u00e9pr\u00e9szlet" + u'\0' + u'\0');
    // The frame's logical units (1200 per inch) onto the reference device (600 per inch).
    std::string ext, mime;
    EXPECT_EQ(RenderFrameToEmfStream(Docs(), Frame, options, ext, mime), emf);
    EXPECT_EQ(ext, "emf");
    EXPECT_EQ(mime, "image/x-emf");
    for (const TEmfRecordView& r : WalkEmfRecords(emf))
        if (r.Type == EMR_SETWORLDTRANSFORM) {
            EXPECT_FLOAT_EQ(EmfF32(r.Data, 8), float(1417.0 / 2835)); // round(4961 x 60 / 210) / 2835
            EXPECT_FLOAT_EQ(EmfF32(r.Data, 20), float(1890.0 / 3780));
        }
    // One placed image for the raster group, one blended image clipped to the TIN, the white
    // page, and the translucent fill mixed with white into an opaque brush.
    struct Count {
        uint32_t Type;
        int32_t N;
    } counts[] = {{EMR_HEADER, 1},
                  {EMR_EOF, 1},
                  {EMR_STRETCHDIBITS, 1},
                  {EMR_ALPHABLEND, 1},
                  {EMR_SETWORLDTRANSFORM, 1},
                  {EMR_INTERSECTCLIPRECT, 1}};
    for (const Count& c : counts) EXPECT_EQ(CountEmfRecords(Docs(), Frame, options, c.Type), c.N) << c.Type;
    EXPECT_EQ(CountEmfRecords(emf, EMR_SELECTCLIPPATH), 1);
    // The white page is the first shape, and only without transparency.
    for (const TEmfRecordView& r : WalkEmfRecords(emf))
        if (r.Type == EMR_POLYGON16 || r.Type == EMR_POLYPOLYGON16) {
            EXPECT_EQ(r.Type, EMR_POLYGON16);
            EXPECT_EQ(EmfI32(r.Data, 16), 2835); // the bounds of the whole logical page
            EXPECT_EQ(EmfI32(r.Data, 20), 3780);
            break;
        }
    const TMapDocArray none;
    EXPECT_EQ(CountEmfRecords(none, Frame, Options(200, false), EMR_POLYGON16), 1);
    EXPECT_EQ(CountEmfRecords(none, Frame, Options(200, true), EMR_POLYGON16), 0);
    EXPECT_GE(CountEmfRecords(emf, EMR_POLYLINE16), 9); // the hatch lines, the polygons' outlines
    bool pinkBrush = false;
    for (const TEmfRecordView& r : WalkEmfRecords(emf))
        pinkBrush = pinkBrush || (r.Type == EMR_CREATEBRUSHINDIRECT && EmfU32(r.Data, 16) == 0x8080FF);
    EXPECT_TRUE(pinkBrush);

    if (!HaveTool("emf2svg-conv")) GTEST_SKIP() << "emf2svg-conv is not installed";
    const std::string svgFile = (dir.Path / "e.svg").string(), log = (dir.Path / "log").string();
    ASSERT_TRUE(RunTool({"emf2svg-conv", "-i", emfFile, "-o", svgFile}, log)) << ReadAll(log);
    if (!HaveTool("rsvg-convert")) GTEST_SKIP() << "rsvg-convert is not installed";
    const std::string outFile = (dir.Path / "e.png").string(), pngFile = (dir.Path / "f.png").string();
    ASSERT_TRUE(RunTool({"rsvg-convert", "-w", "472", "-h", "630", "-o", outFile, svgFile}));
    EXPECT_TRUE(SaveFrameAsPng(Docs(), Frame, options, pngFile).Complete());
    const QImage got(QString::fromStdString(outFile)), want(QString::fromStdString(pngFile));
    if (getenv("VELM_DUMP")) got.save("/tmp/emf_got.png"), want.save("/tmp/emf_want.png");
    EXPECT_LT(DifferentShareNear(got, want, 48), 0.002);
}

TEST_F(PrintOutTest, BitmapPlaysTheFramesMetafile) {
    BuildMap();
    const QImage bmp = RenderFrameToBitmap(Docs(), Frame, Options(200, true), 300, 400);
    ASSERT_EQ(bmp.size(), QSize(300, 400));
    // Paper (u, v) mm is pixel (5u, 5v).
    EXPECT_EQ(bmp.pixel(40, 360) & 0xFFFFFF, 0xFFFF00u); // yellow fill at map (8, 8)
    EXPECT_EQ(bmp.pixel(80, 320) & 0xFFFFFF, 0xFFFFFFu); // its hole
    EXPECT_EQ(bmp.pixel(80, 150) & 0xFFFFFF, 0xFF8080u); // 50 % red blended with white
    EXPECT_EQ(bmp.pixel(200, 50) & 0xFFFFFF, 0x00C000u); // raster, left half
    EXPECT_EQ(bmp.pixel(250, 50) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(bmp.pixel(5, 5) & 0xFFFFFF, 0xFFFFFFu);

    // Played at the PNG's size the metafile shows the PNG's picture.
    TempDir dir;
    const std::string pngFile = (dir.Path / "f.png").string();
    EXPECT_TRUE(SaveFrameAsPng(Docs(), Frame, Options(200, false), pngFile).Complete());
    const QImage want(QString::fromStdString(pngFile));
    const QImage got = RenderFrameToBitmap(Docs(), Frame, Options(200, false), 472, 630);
    if (getenv("VELM_DUMP")) got.save("/tmp/bmp_got.png");
    EXPECT_LT(DifferentShareNear(got, want, 48), 0.002);

    // Bytes that are no metafile, or one cut short, draw nothing or what is whole.
    QImage img(50, 50, QImage::Format_ARGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    EXPECT_FALSE(PlayEnhMetaFile(p, std::string(300, '\x01'), QRectF(0, 0, 50, 50)));
    const std::string emf = RenderFrameToMetafile(Docs(), Frame, Options(200, false));
    for (size_t cut : {emf.size() / 3, emf.size() - 9})
        EXPECT_TRUE(PlayEnhMetaFile(p, emf.substr(0, cut), QRectF(0, 0, 50, 50))) << cut;
    std::string broken = emf;
    for (size_t i = 200; i + 4 < broken.size(); i += 97) broken[i] = char(0xFF); // fields, not sizes
    PlayEnhMetaFile(p, broken, QRectF(0, 0, 50, 50));
}

TEST_F(PrintOutTest, ClipboardHoldsSvgMetafilePngAndDib) {
    BuildMap();
    const TOutputOptions options = Options(100, false);
    EXPECT_TRUE(CopyFrameToClipboard(Docs(), Frame, options).Complete());
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    QStringList formats = data->formats();
    formats.sort();
    EXPECT_EQ(formats,
              QStringList({"CF_DIB", "CF_ENHMETAFILE", "PNG", "image/bmp", "image/png", "image/svg+xml"}));

    EXPECT_EQ(ReadClipboardFormatBytes(ClipFormatSvg), RenderFrameToSvg(Docs(), Frame, options));
    TEmfRect rect;
    int32_t records = 0;
    ASSERT_TRUE(ReadClipboardEmfFrame(rect, records));
    EXPECT_EQ(rect.Right, 5999);
    EXPECT_EQ(rect.Bottom, 7999);
    EXPECT_EQ(records, int32_t(WalkEmfRecords(RenderFrameToMetafile(Docs(), Frame, options)).size()));

    TPrintImage image(236, 315);
    image.RenderFrame(Docs(), Frame, options);
    const QImage png = LoadPng(ReadClipboardFormatBytes(ClipFormatPng));
    ASSERT_EQ(png.size(), QSize(236, 315));
    EXPECT_EQ(png.dotsPerMeterX(), 3933); // round(236 x 1000 / 60)
    const std::string dib = ReadClipboardFormatBytes(ClipFormatDib);
    const uint32_t row = (236 * 3 + 3) & ~3u;
    ASSERT_EQ(dib.size(), 40 + size_t(row) * 315);
    EXPECT_EQ(EmfI32(dib, 4), 236);
    EXPECT_EQ(EmfI32(dib, 8), 315); // positive: bottom-up
    EXPECT_EQ(EmfU16(dib, 14), 24);
    EXPECT_EQ(EmfI32(dib, 24), 3933);
    // The same PNG as "image/png", the DIB behind a BMP file's header as "image/bmp".
    EXPECT_EQ(ReadClipboardFormatBytes(ClipFormatPngMime), ReadClipboardFormatBytes(ClipFormatPng));
    const std::string bmp = ReadClipboardFormatBytes(ClipFormatBmp);
    ASSERT_EQ(bmp.size(), 14 + dib.size());
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    EXPECT_EQ(EmfI32(bmp, 2), int32_t(bmp.size()));
    EXPECT_EQ(EmfI32(bmp, 10), 14 + 40); // the pixels behind both headers
    EXPECT_EQ(bmp.substr(14), dib);
    // The first row in memory is the picture's bottom row.
    for (int32_t x = 0; x < 236; x += 7) {
        const TColor c = image.GetPixel(x, 314);
        const auto at = [&](int k) { return uint8_t(dib[40 + size_t(3 * x + k)]); };
        EXPECT_EQ(at(0) | at(1) << 8 | at(2) << 16, ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF))
            << x;
        EXPECT_EQ(png.pixel(x, 314) & 0xFFFFFF, ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF)) << x;
    }
    ASSERT_EQ(ReadClipboardFormatBytes("text/plain"), "");
}

// Outputs wait for their sources and then say which were not there, also while they still write
// the picture with the placeholders.
TEST_F(PrintOutTest, OutputsNameTheSourcesTheyLacked) {
    M.Layer(5);
    M.Raster(5, "/velm-test/missing.tif", 20, 20, 5, 75, 1);
    M.Raster(5, "/velm-test/loading.tif", 20, 20, 35, 75, 1);
    TFrameTestMap::PutImage(
        "/velm-test/loading.tif", 20, 20, [](int32_t, int32_t) { return 0xFFFF0000u; }, rsLoading);
    TTileCache tiles("", 1);
    TWebMapLayer web(&tiles, nullptr);
    web.Def.Name = "Ortofotó";
    web.Def.Url = "http://127.0.0.1:9/{z}/{x}/{y}.png"; // refused: the tiles stay missing
    TOutputOptions options = Options(100, false);
    options.RasterWaitMs = 0;
    options.WebMapWaitMs = 0;
    options.WebMap = &web;
    const std::vector<std::string> expected = {
        "A háttértérkép nem töltődött le teljesen: Ortofotó",
        "A fájl nem található: /velm-test/missing.tif",
        "A raszterkép nem töltődött be időben: /velm-test/loading.tif",
    };
    auto texts = [](const TOutputResult& r) {
        std::vector<std::string> t;
        for (const TMissingSource& m : r.Missing) t.push_back(m.Text);
        return t;
    };
    TempDir dir;
    const std::string png = (dir.Path / "a.png").string();
    const TOutputResult fromPng = SaveFrameAsPng(Docs(), Frame, options, png);
    EXPECT_EQ(texts(fromPng), expected);
    EXPECT_FALSE(fromPng.Complete());
    EXPECT_EQ(fromPng.Missing[1].Source, "/velm-test/missing.tif");
    EXPECT_EQ(fromPng.MissingText(), expected[0] + "\n" + expected[1] + "\n" + expected[2] + "\n");
    // The picture is there, with the crossed grey box of each raster.
    const QImage img(QString::fromStdString(png));
    ASSERT_FALSE(img.isNull());
    int grey = 0;
    for (int i = 25; i < 55; ++i)
        grey += qRed(img.pixel(i, i)) < 200 && qRed(img.pixel(i, i)) == qBlue(img.pixel(i, i));
    EXPECT_GT(grey, 20);
    TOutputResult fromSvg;
    const std::string svg = RenderFrameToSvg(Docs(), Frame, options, &fromSvg);
    EXPECT_EQ(texts(fromSvg), expected);
    // Only the background is an embedded picture; the rasters' boxes are drawn as lines.
    EXPECT_EQ(svg.find("<image"), svg.rfind("<image"));
    EXPECT_EQ(texts(SaveFrameAsEmf(Docs(), Frame, options, (dir.Path / "a.emf").string())), expected);
    EXPECT_EQ(texts(CopyFrameToClipboard(Docs(), Frame, options)), expected);

    // Once the image is there and no background is asked for, the output is complete.
    RasterCache().Images["/velm-test/loading.tif"]->State = rsReady;
    M.Doc.Objects.erase(std::find_if(M.Doc.Objects.begin(), M.Doc.Objects.end(), [](const auto& o) {
        auto* r = dynamic_cast<TRasterEnt*>(o.get());
        return r && r->Path == "/velm-test/missing.tif";
    }));
    options.WebMap = nullptr;
    EXPECT_TRUE(SaveFrameAsPng(Docs(), Frame, options, png).Complete());
}

// A served background shows under the map, and the picture is complete.
TEST_F(PrintOutTest, WebMapBackgroundShowsItsTiles) {
    TestHttpServer server;
    server.Serve("/t/0/0/0.png", Answer(200, PngBytes(256, 256, 0xFF336699u)));
    server.Start();
    M.Layer(5);
    TTileCache tiles("", 1);
    TWebMapLayer web(&tiles, nullptr);
    web.Def.Name = "Ortofotó";
    web.Def.Url = server.Url("/t/{z}/{x}/{y}.png");
    web.Def.ZMin = web.Def.ZMax = 0; // one tile for the world, whatever the frame's scale
    TOutputOptions options = Options(100, false);
    options.WebMap = &web;
    TempDir dir;
    const std::string png = (dir.Path / "w.png").string();
    const TOutputResult result = SaveFrameAsPng(Docs(), Frame, options, png);
    EXPECT_TRUE(result.Complete()) << result.MissingText();
    const QImage img = QImage(QString::fromStdString(png)).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(img.isNull());
    int tile = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) tile += (img.pixel(x, y) & 0xFFFFFF) == 0x336699u;
    EXPECT_EQ(tile, img.width() * img.height()); // an empty map over the background
    EXPECT_EQ(server.Requests().size(), 1u);
    EXPECT_TRUE(tiles.Shutdown(10000));
}

// A raster read from its file makes the picture complete; once the file is gone, the output names it.
TEST_F(PrintOutTest, RasterFilesCompleteThePictureOrAreNamed) {
    TempDir dir;
    M.Layer(5);
    // 20 x 10 pixels of 1 map unit from (35, 75): paper 35..55 x 5..15 mm, green then blue.
    const std::string path = TFrameTestMap::SavePngWithWorldFile((dir.Path / "kep.png").string(), 20, 10,
                                                                 0xFF00C000u, 0xFF0000FFu, 35, 75, 1);
    M.FileRaster(5, path);
    const std::string png = (dir.Path / "a.png").string();
    const TOutputResult done = SaveFrameAsPng(Docs(), Frame, Options(100, false), png);
    EXPECT_TRUE(done.Complete()) << done.MissingText();
    const QImage img(QString::fromStdString(png));
    const auto at = [&](double u, double v) { return img.pixel(int(u * 100 / 25.4), int(v * 100 / 25.4)); };
    EXPECT_EQ(at(40, 10), qRgb(0, 0xC0, 0));
    EXPECT_EQ(at(50, 10), qRgb(0, 0, 0xFF));
    EXPECT_EQ(at(40, 20), qRgb(255, 255, 255));

    std::filesystem::remove(path);
    const TOutputResult lacking = SaveFrameAsPng(Docs(), Frame, Options(100, false), png);
    EXPECT_FALSE(lacking.Complete());
    ASSERT_EQ(lacking.Missing.size(), 1u);
    EXPECT_EQ(lacking.Missing[0].Source, path);
    EXPECT_EQ(lacking.Missing[0].Text, "A fájl nem található: " + path);
}

// A frame turned on the map shows the map turned back upright on paper, in every output.
TEST_F(PrintOutTest, TurnedFramesShowTheMapUpright) {
    M.FillLayer(1, TmRed);
    TPrintArea frame = TestFrame(60, 80);
    frame.Rotation = 30;
    const TPt north{frame.Center.X - 20 * std::sin(M_PI / 6), frame.Center.Y + 20 * std::cos(M_PI / 6)};
    M.Poly(1, okPolygon, {TFrameTestMap::Box(north.X - 2, north.Y - 2, north.X + 2, north.Y + 2)});
    const TPt paper = frame.MapToPaper(north); // 20 mm above the centre on paper
    EXPECT_NEAR(paper.X, 30, 1e-9);
    EXPECT_NEAR(paper.Y, 20, 1e-9);
    TPrintImage img(236, 315);
    img.RenderFrame(Docs(), frame, Options(100, false));
    EXPECT_EQ(img.GetPixel(118, 79), TmRed);  // paper (30, 20) mm at 100 dpi
    EXPECT_NE(img.GetPixel(118, 236), TmRed); // mirrored below the centre: nothing
    const QImage bmp = RenderFrameToBitmap(Docs(), frame, Options(100, false), 240, 320);
    EXPECT_EQ(bmp.pixel(120, 80) & 0xFFFFFF, 0xFF0000u);
}

TEST_F(PrintOutTest, AttributionSitsBottomRightOnWhite) {
    QImage img(400, 300, QImage::Format_ARGB32);
    img.fill(Qt::black);
    {
        QPainter p(&img);
        DrawAttribution(p, 400, 300, 254, "© OpenStreetMap");
    }
    // 254 dpi: a 5 pixel margin, text 16 pixels high.
    EXPECT_EQ(img.pixel(397, 297), qRgb(255, 255, 255));
    EXPECT_EQ(img.pixel(200, 297), qRgb(0, 0, 0));
    int ink = 0;
    for (int y = 250; y < 300; ++y)
        for (int x = 200; x < 400; ++x) ink += img.pixel(x, y) == qRgb(0x40, 0x40, 0x40);
    EXPECT_GT(ink, 20);
    EXPECT_EQ(img.pixel(5, 5), qRgb(0, 0, 0));
}
