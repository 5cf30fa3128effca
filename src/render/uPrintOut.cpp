/*
 * Draws print frames into PNG, SVG, EMF and DIB pictures, to files or to the clipboard.
 * RenderFrameToCanvas does the drawing for each format on a QPainter; the callers differ in the
 * paint device, its dpi and how the result is stored. TPrintImage holds the pixels behind the PNG
 * and DIB, while RenderFrameToBitmap plays the metafile into an image. Sources that could not be
 * drawn come back in TOutputResult, and failures are thrown as EVelmError. Painters on the SVG and
 * EMF canvases must end before the document is taken from them.
 */
#include "render/uPrintOut.h"

#include "model/uErrors.h"
#include "model/uFiles.h"
#include "platform/uClipboard.h"
#include "raster/uRasterCache.h"
#include "raster/uWebMapRender.h"
#include "render/uEmfCanvas.h"
#include "render/uEmfPlayer.h"
#include "render/uEmfReader.h"
#include "render/uPainterSymbols.h"
#include "render/uPngFile.h"
#include "render/uSvgCanvas.h"

#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <vector>

int32_t CountEmfRecords(std::string_view emfBytes, uint32_t recordType) {
    int32_t n = 0;
    for (const TEmfRecordView& r : WalkEmfRecords(emfBytes))
        if (r.Type == recordType) ++n;
    return n;
}

// ---- image output of print frames

namespace {
// Halves go to the even neighbour, so 2.5 becomes 2 and 3.5 becomes 4; results outside the int32
// range are held at its ends.
int32_t Rnd(double v) {
    return static_cast<int32_t>(std::clamp<int64_t>(RoundHalfEven(v), INT32_MIN, INT32_MAX));
}

// 1000 pixels over 254 mm give 3937 pixels per metre. A size of zero or less gives 0, which stands
// for no known resolution.
int32_t PixelsPerMetre(int32_t pixels, double mm) {
    return mm > 0 ? std::max(0, Rnd(pixels * 1000.0 / mm)) : 0;
}

// width and height are filled in before the check, so the caller goes on with the sizes that were
// tested.
void CheckSizeOrRaise(const TPrintArea& area, int32_t dpi, int32_t& width, int32_t& height) {
    std::string message;
    if (!CheckImageSize(area, dpi, width, height, message)) throw EVelmError(message);
}

void PutLE32(std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i) s += static_cast<char>(v >> (8 * i));
}
void PutLE16(std::string& s, uint16_t v) {
    s += static_cast<char>(v);
    s += static_cast<char>(v >> 8);
}

// Qt's clipboard needs a QGuiApplication. With a plain QCoreApplication, or no application at all,
// the result is null.
QClipboard* Board() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard()
                                                                        : nullptr;
}

// A clipboard that stays busy and a program without a clipboard both end in this error, so the
// result is not null.
QClipboard* BoardOrRaise() {
    if (!WaitClipboardFree() || !Board())
        throw EVelmError("A vágólap foglalt (egy másik program használja). Próbálja újra.");
    return Board();
}

// A frame's picture on the clipboard: its SVG, metafile, PNG and DIB under their names, stored; and its
// PNG and bitmap under the names that a Linux desktop's programs ask for. The PNG is one block under
// both of its names; the BMP file is made only when a program asks for it. (Not as the toolkit's
// image: on Wayland Qt then serves every "image/" type from that image, the SVG as a bitmap too.)
class TPictureMimeData : public QMimeData {
public:
    TPictureMimeData(const QByteArray& svg, const QByteArray& emf, const QByteArray& png,
                     const QByteArray& dib)
        : Png(png), Dib(dib) {
        setData(ClipFormatSvg, svg);
        setData(ClipFormatEmf, emf);
        setData(ClipFormatPng, Png);
        setData(ClipFormatDib, Dib);
    }
    // The PNG's second name and the BMP are not stored through setData, so they must be listed
    // here for other programs to find them.
    QStringList formats() const override {
        QStringList f = QMimeData::formats();
        f << ClipFormatPngMime << ClipFormatBmp;
        return f;
    }
    bool hasFormat(const QString& mimeType) const override { return formats().contains(mimeType); }

protected:
    // Qt calls this when data is asked for. The two extra names are answered here and the stored
    // formats by the base class; a name added to formats() needs its branch here too.
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override {
        if (mimeType == ClipFormatPngMime) return Png;
        if (mimeType == ClipFormatBmp) return BmpFile();
        return QMimeData::retrieveData(mimeType, type);
    }

private:
    QByteArray Png, Dib;

    // The DIB behind a BMP file header: "BM", the file's size, two reserved words and where the pixels
    // start (behind the 14-byte file header and the DIB's own header, which has no colour table).
    QByteArray BmpFile() const {
        // The first four bytes of a DIB give the size of its header; without them there is nothing
        // to build on.
        if (Dib.size() < 4) return {};
        // The bytes pass through uint8_t because char may be signed, and a value such as 0x80
        // would otherwise spread ones over the higher bits.
        const uint32_t header = uint8_t(Dib[0]) | uint32_t(uint8_t(Dib[1])) << 8 |
                                uint32_t(uint8_t(Dib[2])) << 16 | uint32_t(uint8_t(Dib[3])) << 24;
        std::string file = "BM";
        PutLE32(file, uint32_t(14 + Dib.size()));
        PutLE32(file, 0);
        // WriteDib makes a 40-byte header, so the pixels start at 14 + 40 = 54.
        PutLE32(file, 14 + header);
        QByteArray bytes(file.data(), qsizetype(file.size()));
        bytes.append(Dib);
        return bytes;
    }
};
} // namespace

std::string TOutputResult::MissingText() const {
    std::string s;
    for (const TMissingSource& m : Missing) s += m.Text + "\n";
    return s;
}

TOutputOptions DefaultOutputOptions() {
    return TOutputOptions{};
}

// width and height are set even when the answer is false, and message is then the text for the
// user. It is empty on success.
bool CheckImageSize(const TPrintArea& area, int32_t dpi, int32_t& width, int32_t& height,
                    std::string& message) {
    width = MmToPixelsAtDpi(area.Width, dpi);
    height = MmToPixelsAtDpi(area.Height, dpi);
    message.clear();
    // The product is taken in 64 bits, as two large sides overflow 32. 10,000 x 8,000 pixels is
    // exactly 80 million and still passes.
    if (int64_t(width) * int64_t(height) < 80'000'001) return true;
    message = fmt::format("A kép túl nagy ({} x {} képpont). Válasszon kisebb felbontást vagy méretet.",
                          width, height);
    return false;
}

TPrintImage::TPrintImage(int32_t width, int32_t height)
    : Width(std::max(width, 1)), Height(std::max(height, 1)) {
    Image = QImage(Width, Height, QImage::Format_ARGB32);
    if (Image.isNull())
        throw EVelmError(fmt::format("Nincs elég memória a képhez ({} x {} képpont).", Width, Height));
    // Points into Image's own buffer, so Image must not be replaced or reallocated while Pixels is
    // in use. ARGB32 rows carry no padding, which lets the methods below step by Width.
    Pixels = reinterpret_cast<uint32_t*>(Image.bits());
}

TOutputResult TPrintImage::RenderFrame(const TMapDocArray& docs, const TPrintArea& area,
                                       const TOutputOptions& options) {
    // Each rendering starts from opaque white, so the image can be used again. The fill comes
    // before the painter opens on it.
    Image.fill(0xFFFFFFFFu);
    QPainter canvas(&Image);
    return RenderFrameToCanvas(canvas, Width, Height, options.Dpi, docs, area, options, true, false);
}

// Swaps red and blue: the pixel 0xFF112233 comes back as 0x332211, without alpha. x and y must lie
// inside the image.
TColor TPrintImage::GetPixel(int32_t x, int32_t y) const {
    const uint32_t p = Pixels[size_t(y) * size_t(Width) + size_t(x)];
    return ((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16);
}

// Turns one row of 0xAARRGGBB words into R, G, B, A bytes. The stored alpha is not used: it
// becomes 255, or is worked out from the colour when Transparent is set.
void TPrintImage::PngRow(int32_t row, uint8_t* rgba) const {
    const uint32_t* src = Pixels + size_t(row) * size_t(Width);
    for (int32_t x = 0; x < Width; ++x, rgba += 4) {
        const int32_t r = int32_t((src[x] >> 16) & 0xFF), g = int32_t((src[x] >> 8) & 0xFF),
                      b = int32_t(src[x] & 0xFF);
        if (!Transparent) {
            rgba[0] = uint8_t(r), rgba[1] = uint8_t(g), rgba[2] = uint8_t(b), rgba[3] = 255;
            continue;
        }
        // Taken as drawn over white and un-blended: white vanishes, black stays opaque.
        const int32_t m = std::min({r, g, b}), a = 255 - m;
        // Pure white gives alpha 0 and must leave here, as the code below divides by it.
        if (a == 0) {
            rgba[0] = rgba[1] = rgba[2] = rgba[3] = 0;
            continue;
        }
        // Adding a / 2 rounds to the nearest. The pink 255, 128, 128 has m = 128 and a = 127 and
        // becomes pure red with alpha 127; laid over white it shows the same pink again.
        rgba[0] = uint8_t((255 * (r - m) + a / 2) / a);
        rgba[1] = uint8_t((255 * (g - m) + a / 2) / a);
        rgba[2] = uint8_t((255 * (b - m) + a / 2) / a);
        rgba[3] = uint8_t(a);
    }
}

void TPrintImage::WritePng(std::string& stream, double mmWidth, double mmHeight, bool transparent) {
    // PngRow reads this member, so it must be set before the rows are asked for. The sizes in mm
    // affect the stored resolution alone, not the pixels.
    Transparent = transparent;
    WritePngWithDpi(stream, Width, Height, PixelsPerMetre(Width, mmWidth), PixelsPerMetre(Height, mmHeight),
                    [this](int32_t r, uint8_t* rgba) { PngRow(r, rgba); });
}

void TPrintImage::SavePng(const std::string& fileName, double mmWidth, double mmHeight, bool transparent) {
    Transparent = transparent;
    WritePngFile(fileName, Width, Height, PixelsPerMetre(Width, mmWidth), PixelsPerMetre(Height, mmHeight),
                 [this](int32_t r, uint8_t* rgba) { PngRow(r, rgba); });
}

// Appends a 40-byte header and 24-bit pixels, without the BMP file header that TPictureMimeData
// puts in front when a program asks for a file.
void TPrintImage::WriteDib(std::string& stream, double mmWidth, double mmHeight) const {
    // DIB rows are filled up to a multiple of four bytes: 5 pixels take 15 bytes and are stored as
    // 16.
    const uint32_t rowBytes = (uint32_t(Width) * 3 + 3) & ~3u;
    stream.reserve(stream.size() + 40 + size_t(rowBytes) * size_t(Height));
    PutLE32(stream, 40);
    PutLE32(stream, uint32_t(Width));
    PutLE32(stream, uint32_t(Height)); // positive: rows bottom-up
    PutLE16(stream, 1);
    PutLE16(stream, 24);
    PutLE32(stream, 0); // BI_RGB
    PutLE32(stream, rowBytes * uint32_t(Height));
    PutLE32(stream, uint32_t(PixelsPerMetre(Width, mmWidth)));
    PutLE32(stream, uint32_t(PixelsPerMetre(Height, mmHeight)));
    PutLE32(stream, 0);
    PutLE32(stream, 0);
    // The positive height in the header promises the bottom row first, so the image is walked
    // upwards.
    for (int32_t y = Height - 1; y >= 0; --y) {
        const uint32_t* src = Pixels + size_t(y) * size_t(Width);
        const size_t start = stream.size();
        for (int32_t x = 0; x < Width; ++x) {
            // The low byte of a pixel word is blue, so the shifts of 0, 8 and 16 write blue, green
            // and red, the order a DIB expects.
            stream += static_cast<char>(src[x]);
            stream += static_cast<char>(src[x] >> 8);
            stream += static_cast<char>(src[x] >> 16);
        }
        // Measured from the row's own start, because the stream may already hold other bytes.
        stream.append(rowBytes - (stream.size() - start), '\0');
    }
}

void ApplyDisplayOptions(TPaintOptions& paint, const TOutputOptions& options) {
    paint.ShowPointLabels = options.ShowPointLabels;
    paint.ScaleLineWidths = options.ScaleLineWidths;
    paint.HideCollidingLabels = options.HideCollidingLabels;
    paint.HideFills = options.HideFills;
    paint.HideHatches = options.HideHatches;
    paint.HideSymbols = options.HideSymbols;
    paint.HideLabels = options.HideLabels;
    paint.HideRasters = options.HideRasters;
    paint.Antialias = options.Antialias;
    paint.ChangeSet = options.ChangeSet;
    paint.ChangeSetDoc = options.ChangeSetDoc;
    paint.BaselineDoc = options.BaselineDoc;
}

namespace {
// Image outputs draw what prints, on white, complete, with every label kept inside the frame.
TPaintOptions FramePaintOptions(const TOutputOptions& options, double dpi, bool rasterFills,
                                bool blendWithWhite) {
    TPaintOptions paint;
    ApplyDisplayOptions(paint, options);
    // Values outside the modes 0 to 3 go to the nearest end.
    paint.ColorMode = std::clamp(options.ColorMode, 0, 3);
    paint.MonoHatch = options.MonoHatch;
    paint.LabelInViewMode = 1;
    paint.PrintDisplay = true;
    paint.PaperOutput = true;
    paint.CompleteOutput = true;
    paint.Background = 0xFFFFFF;
    // Sizes set for FontDpi grow with the canvas: 300 dpi against a FontDpi of 96 gives 3.125.
    // With a FontDpi of 0 or less the painter's default factor stays.
    if (options.FontDpi > 0) paint.SizeFactor = dpi / options.FontDpi;
    paint.RasterFills = rasterFills;
    paint.BlendWithWhite = blendWithWhite;
    // The dpi chosen by the user, not that of the canvas, which is 2540 for SVG and 1200 for
    // metafiles.
    paint.OutputDpi = options.Dpi;
    paint.RasterWaitMs = options.RasterWaitMs;
    paint.WebMapWaitMs = options.WebMapWaitMs;
    return paint;
}
} // namespace

// Draws in layers over the whole frame: web map, rasters of every document, then the maps one by
// one, and the attribution on top. The caller owns the canvas and prepares its background. Null
// documents are skipped.
TOutputResult RenderFrameToCanvas(QPainter& canvas, int32_t width, int32_t height, double dpi,
                                  const TMapDocArray& docs, const TPrintArea& area,
                                  const TOutputOptions& options, bool rasterFills, bool blendWithWhite) {
    TViewport viewport;
    viewport.ClientWidth = width;
    viewport.ClientHeight = height;
    viewport.Dpi = dpi;
    viewport.Center = area.Center;
    viewport.SetRotation(area.Rotation);
    viewport.SetScale(area.Scale);
    // Assigned after SetScale, so that the area's own scale stands whatever SetScale worked out.
    viewport.Scale = area.Scale;
    viewport.DerivedScale = false;

    TOutputResult result;
    bool webMapPlaced = false;
    {
        // The painter reaches the viewport through a pointer, so viewport must outlive it. The
        // block ends the painter before the attribution is drawn.
        TMapPainter painter(canvas, viewport);
        painter.SetOptions(FramePaintOptions(options, dpi, rasterFills, blendWithWhite));

        if (options.WebMap) webMapPlaced = painter.DrawWebMapForOutput(options.WebMap);
        RasterCache().AdvanceStamp();
        for (TMapDoc* doc : docs)
            if (doc) painter.DrawRasters(doc);
        // Rasters still pending must be painted before the first DrawMap, or they would not lie
        // beneath the lines and labels.
        painter.FlushPendingRasters();
        for (TMapDoc* doc : docs) {
            if (!doc) continue;
            const double mapScale = doc->Template ? doc->Template->mapScale : 0;
            // Changes the viewport between documents: each is drawn at its template's scale, and
            // one without a template or with mapScale 0 at the area's scale. Position and size on
            // the canvas are not set again here.
            viewport.Scale = mapScale > 0 ? mapScale : area.Scale;
            painter.DrawMap(doc);
        }
        // Read after all drawing, when the painter has met every source.
        result.Missing = painter.GetMissingSources();
    }
    // The notice is owed only if the web map was really drawn; webMapPlaced also implies that
    // options.WebMap is not null.
    if (webMapPlaced) DrawAttribution(canvas, width, height, dpi, options.WebMap->Def.Attribution);
    return result;
}

TOutputResult SaveFrameAsPng(const TMapDocArray& docs, const TPrintArea& area, const TOutputOptions& options,
                             const std::string& fileName) {
    int32_t w = 0, h = 0;
    // Checked before the image is allocated, so an oversized frame fails with the message about
    // its size.
    CheckSizeOrRaise(area, options.Dpi, w, h);
    TPrintImage image(w, h);
    TOutputResult result = image.RenderFrame(docs, area, options);
    image.SavePng(fileName, area.Width, area.Height, options.Transparent);
    return result;
}

std::string RenderFrameToSvg(const TMapDocArray& docs, const TPrintArea& area, const TOutputOptions& options,
                             TOutputResult* result) {
    // 2540 dpi is 100 units per millimetre, so a frame 210 mm wide is 21,000 units. options.Dpi
    // does not set the size of the canvas here.
    const int32_t w = MmToPixelsAtDpi(area.Width, 2540), h = MmToPixelsAtDpi(area.Height, 2540);
    TSvgCanvas svg(w, h, area.Width, area.Height);
    // The background has to come first to lie beneath the map.
    if (!options.Transparent) svg.Background(0xFFFFFF);
    TOutputResult r;
    {
        QPainter canvas(&svg);
        r = RenderFrameToCanvas(canvas, w, h, 2540, docs, area, options, false, false);
    }
    // Null is allowed for callers that do not need the list of missing sources.
    if (result) *result = std::move(r);
    return SaveSvgDocument(svg);
}

TOutputResult SaveFrameAsSvg(const TMapDocArray& docs, const TPrintArea& area, const TOutputOptions& options,
                             const std::string& fileName) {
    TOutputResult result;
    const std::string text = RenderFrameToSvg(docs, area, options, &result);
    WriteFileAtomicOrRaise(fileName, text);
    return result;
}

// Records the frame on a canvas of 1200 dpi, whose units the world transform scales to pixels of
// the reference device.
std::string RenderFrameToMetafile(const TMapDocArray& docs, const TPrintArea& area,
                                  const TOutputOptions& options, TOutputResult* result) {
    const int32_t w = MmToPixelsAtDpi(area.Width, 1200), h = MmToPixelsAtDpi(area.Height, 1200);
    // An EMF frame is given in hundredths of a millimetre with its far edges included, so 210 mm
    // runs from 0 to 20,999.
    const TEmfRect frame{0, 0, Rnd(area.Width * 100) - 1, Rnd(area.Height * 100) - 1};
    // An EMF description is the program's name, a zero, the picture's title and two zeros. It is
    // joined from pieces because a single literal would be cut at its first zero.
    const std::u16string description =
        std::u16string(u"VELM") + u'\0' + u"T\u00e9rk\u00e9pr\u00e9szlet" + u'\0' + u'\0';
    const TEmfReferenceDevice& device = EmfReferenceDevice;
    TEmfCanvas emf(w, h, frame, description, device);
    // The frame's size in pixels of the reference device: with 1920 pixels on 480 mm, 210 mm would
    // be 840. At least 1, so that the scale below does not become zero.
    const int32_t devW = std::max(1, Rnd(device.HorzRes * area.Width / device.HorzSize));
    const int32_t devH = std::max(1, Rnd(device.VertRes * area.Height / device.VertSize));
    emf.SetWorldTransform({float(double(devW) / w), 0, 0, float(double(devH) / h), 0, 0});
    // Set after the transform, so the clip and the white background are in the same canvas units
    // as the map.
    emf.IntersectClipRect(0, 0, w, h);
    if (!options.Transparent) emf.FillRect(0, 0, w, h, 0xFFFFFF);
    TOutputResult r;
    {
        QPainter canvas(&emf);
        // Unlike the SVG, the metafile asks for colours blended with white.
        r = RenderFrameToCanvas(canvas, w, h, 1200, docs, area, options, false, true);
    }
    // Closing completes the records, so it follows the end of the painter; empty bytes mean
    // failure.
    std::string bytes = emf.CloseEnhMetaFile();
    if (bytes.empty()) throw EVelmError("Az EMF nem hozható létre.");
    if (result) *result = std::move(r);
    return bytes;
}

TOutputResult SaveFrameAsEmf(const TMapDocArray& docs, const TPrintArea& area, const TOutputOptions& options,
                             const std::string& fileName) {
    TOutputResult result;
    const std::string bytes = RenderFrameToMetafile(docs, area, options, &result);
    std::string error;
    // Uses the variant that reports its error as text, to put the reason into a message of its
    // own.
    if (!WriteFileAtomic(fileName, bytes, error)) throw EVelmError("Az EMF nem menthető: " + error + ".");
    return result;
}

std::string RenderFrameToEmfStream(const TMapDocArray& docs, const TPrintArea& area,
                                   const TOutputOptions& options, std::string& extension,
                                   std::string& mimeType, TOutputResult* result) {
    extension = "emf";
    mimeType = "image/x-emf";
    return RenderFrameToMetafile(docs, area, options, result);
}

// Goes through the metafile, so the bitmap shows what an EMF of the same frame shows. The memory
// is claimed first, before the longer work of rendering.
QImage RenderFrameToBitmap(const TMapDocArray& docs, const TPrintArea& area, const TOutputOptions& options,
                           int32_t width, int32_t height, TOutputResult* result) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    QImage bitmap(width, height, QImage::Format_ARGB32);
    if (bitmap.isNull())
        throw EVelmError(fmt::format("Nincs elég memória a képhez ({} x {} képpont).", width, height));
    bitmap.fill(0xFFFFFFFFu);
    const std::string emf = RenderFrameToMetafile(docs, area, options, result);
    {
        QPainter canvas(&bitmap);
        canvas.setRenderHint(QPainter::Antialiasing);
        // The picture fills the whole bitmap, so a width and height in other proportions than the
        // area stretch it.
        if (!PlayEnhMetaFile(canvas, emf, QRectF(0, 0, width, height)))
            throw EVelmError("Az EMF nem hozható létre.");
    }
    return bitmap;
}

int32_t CountEmfRecords(const TMapDocArray& docs, const TPrintArea& area, const TOutputOptions& options,
                        uint32_t recordType) {
    return CountEmfRecords(RenderFrameToMetafile(docs, area, options), recordType);
}

// Renders the frame once for each kind: SVG, metafile and pixels. The formats are finished before
// the clipboard is touched, so a failure while rendering leaves its old content in place.
TOutputResult CopyFrameToClipboard(const TMapDocArray& docs, const TPrintArea& area,
                                   const TOutputOptions& options) {
    int32_t w = 0, h = 0;
    CheckSizeOrRaise(area, options.Dpi, w, h);
    TOutputResult result;
    const std::string svg = RenderFrameToSvg(docs, area, options, &result);
    const std::string emf = RenderFrameToMetafile(docs, area, options);
    std::string png, dib;
    {
        TPrintImage image(w, h);
        const TOutputResult pixels = image.RenderFrame(docs, area, options);
        // The pixel rendering may miss sources that the SVG did not, and the other way round; the
        // two lists are joined without repeats.
        for (const TMissingSource& m : pixels.Missing)
            if (std::find(result.Missing.begin(), result.Missing.end(), m) == result.Missing.end())
                result.Missing.push_back(m);
        image.WritePng(png, area.Width, area.Height, options.Transparent);
        image.WriteDib(dib, area.Width, area.Height);
    }
    QClipboard* board = BoardOrRaise();
    const auto bytes = [](const std::string& s) { return QByteArray(s.data(), qsizetype(s.size())); };
    board->setMimeData(
        new TPictureMimeData(bytes(svg), bytes(emf), bytes(png), bytes(dib))); // the clipboard owns it
    return result;
}

void CopyFormatsToClipboard(const std::vector<TClipboardFormat>& formats) {
    // Fetched before the data object is created, as an exception after the new would leave that
    // object without an owner.
    QClipboard* board = BoardOrRaise();
    auto* data = new QMimeData;
    for (const TClipboardFormat& f : formats)
        data->setData(QString::fromStdString(f.Name), QByteArray(f.Bytes.data(), qsizetype(f.Bytes.size())));
    board->setMimeData(data); // the clipboard owns it
}

// Empty when there is no clipboard or it lacks the format, so callers cannot tell this from a
// format stored with no bytes. Unlike the copying functions it neither waits nor throws.
std::string ReadClipboardFormatBytes(const std::string& formatName) {
    QClipboard* board = Board();
    const QMimeData* data = board ? board->mimeData() : nullptr;
    const QString name = QString::fromStdString(formatName);
    if (!data || !data->hasFormat(name)) return {};
    const QByteArray bytes = data->data(name);
    return std::string(bytes.constData(), size_t(bytes.size()));
}

bool ReadClipboardEmfFrame(TEmfRect& rect, int32_t& recordCount) {
    // Cleared first, so that after a false result both outputs are zero.
    rect = {0, 0, 0, 0};
    recordCount = 0;
    TEmfHeaderInfo header;
    if (!ReadEmfHeader(ReadClipboardFormatBytes(ClipFormatEmf), header)) return false;
    rect = header.Frame;
    recordCount = static_cast<int32_t>(header.Records);
    return true;
}

// Writes the text on a white box in the lower right corner of the canvas, sized in millimetres
// through dpi.
void DrawAttribution(QPainter& canvas, int32_t width, int32_t height, double dpi, const std::string& text) {
    if (text.empty()) return;
    QFont font("Arial");
    SetSteadyHinting(font);
    // Letters are 1.6 mm high and the gap 0.5 mm: at 300 dpi 19 and 6 pixels. Both stay at 1 or
    // more at very low dpi.
    font.setPixelSize(std::max(1, Rnd(dpi * 1.6 / 25.4)));
    const int32_t g = std::max(1, Rnd(dpi * 0.5 / 25.4));
    const QString s = QString::fromStdString(text);
    // Measured for the canvas's own device, so that the box fits the text as it is drawn there.
    const QFontMetrics fm(font, canvas.device());
    const int32_t tw = fm.horizontalAdvance(s), th = fm.height();
    // Saved and restored so that the caller's pen, brush and font are unchanged afterwards.
    canvas.save();
    canvas.setPen(Qt::NoPen);
    canvas.setBrush(Qt::white);
    canvas.drawRect(QRect(width - tw - 2 * g, height - th - 2 * g, tw + 2 * g, th + 2 * g));
    canvas.setFont(font);
    canvas.setPen(QColor(0x40, 0x40, 0x40));
    // drawText with a point takes the baseline, so the ascent is added to the top of the text.
    canvas.drawText(QPoint(width - tw - g, height - th - g + fm.ascent()), s);
    canvas.restore();
}
