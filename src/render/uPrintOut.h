#pragma once
// Image output: one print frame of one or more documents as PNG (with its resolution), SVG, EMF,
// a bitmap or a clipboard entry, all drawn by one renderer; and the PNG encoder and reader that
// every picture of the program goes through. Failures raise EVelmError with the text the user
// sees. Every output file is written through WriteFileAtomic.
//
// A picture whose raster images or web-map background were not all there at the deadline is
// still produced, but its result names what is missing (TOutputResult), so that no caller passes
// it off as complete.
#include "model/uPrintArea.h"
#include "render/uEmfRecords.h"
#include "render/uMapPainter.h"

#include <QImage>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class QPainter;
class TWebMapLayer;
struct TChangeSet;

struct TOutputOptions {
    int32_t Dpi = 300;
    int32_t ColorMode = 0; // 0 screen colours, 1 print colours, 2 grey, 3 black and white
    int32_t MonoHatch = 0;
    bool Transparent = true; // PNG white becomes transparent; SVG and EMF get no background
    bool ShowPointLabels = true;
    bool ScaleLineWidths = false;
    bool HideCollidingLabels = true;
    bool HideFills = false;
    bool HideHatches = false;
    bool HideSymbols = false;
    bool HideLabels = false;
    bool HideRasters = false;
    bool Antialias = true;
    double FontDpi = 96.0; // reference resolution of sizes given in pixels
    TChangeSet* ChangeSet = nullptr;
    TMapDoc* ChangeSetDoc = nullptr;
    TMapDoc* BaselineDoc = nullptr;
    TWebMapLayer* WebMap = nullptr;
    // Deadlines for each raster image and for the web-map background.
    int32_t RasterWaitMs = 120000;
    int32_t WebMapWaitMs = 30000;
};

TOutputOptions DefaultOutputOptions();
// The display choices of options (what is shown and hidden, antialiasing, the change set) set on paint.
void ApplyDisplayOptions(TPaintOptions& paint, const TOutputOptions& options);

// Drawn in array order, each over the previous; not owned.
using TMapDocArray = std::vector<TMapDoc*>;

struct TOutputResult {
    std::vector<TMissingSource> Missing;
    bool Complete() const { return Missing.empty(); }
    // The missing sources, one line each; empty when complete.
    std::string MissingText() const;
};

// Clipboard format names of a copied frame.
inline constexpr const char* ClipFormatSvg = "image/svg+xml";
inline constexpr const char* ClipFormatEmf = "CF_ENHMETAFILE";
inline constexpr const char* ClipFormatPng = "PNG";
inline constexpr const char* ClipFormatDib = "CF_DIB";
// The same picture under the names that the programs of a Linux desktop ask for: its PNG, and its
// bitmap as a BMP file.
inline constexpr const char* ClipFormatPngMime = "image/png";
inline constexpr const char* ClipFormatBmp = "image/bmp";

// Pixel size of the frame at dpi; false with the message when it exceeds 80,000,000 pixels.
bool CheckImageSize(const TPrintArea& area, int32_t dpi, int32_t& width, int32_t& height,
                    std::string& message);

// A 32-bit picture of a frame (QImage::Format_ARGB32, 0xFFRRGGBB, rows top-down).
class TPrintImage {
public:
    TPrintImage(int32_t width, int32_t height);

    int32_t Width = 1;
    int32_t Height = 1;
    QImage Image;
    uint32_t* Pixels = nullptr;
    bool Transparent = false; // set by the PNG writers: white is un-blended into transparency

    TOutputResult RenderFrame(const TMapDocArray& docs, const TPrintArea& area,
                              const TOutputOptions& options);
    TColor GetPixel(int32_t x, int32_t y) const;
    // Pixels per metre from the frame's paper size.
    void SavePng(const std::string& fileName, double mmWidth, double mmHeight, bool transparent);
    void WritePng(std::string& stream, double mmWidth, double mmHeight, bool transparent);
    // A packed DIB: 40-byte header, 24-bit rows bottom-up, no file header.
    void WriteDib(std::string& stream, double mmWidth, double mmHeight) const;
    void PngRow(int32_t row, uint8_t* rgba) const;
};

// The common renderer of every output: a viewport and a painter for the frame on the canvas of
// width x height pixels at dpi.
TOutputResult RenderFrameToCanvas(QPainter& canvas, int32_t width, int32_t height, double dpi,
                                  const TMapDocArray& docs, const TPrintArea& area,
                                  const TOutputOptions& options, bool rasterFills, bool blendWithWhite);

[[nodiscard]] TOutputResult SaveFrameAsPng(const TMapDocArray& docs, const TPrintArea& area,
                                           const TOutputOptions& options, const std::string& fileName);
std::string RenderFrameToSvg(const TMapDocArray& docs, const TPrintArea& area, const TOutputOptions& options,
                             TOutputResult* result = nullptr);
[[nodiscard]] TOutputResult SaveFrameAsSvg(const TMapDocArray& docs, const TPrintArea& area,
                                           const TOutputOptions& options, const std::string& fileName);
// The bytes of the frame's enhanced metafile (1200 logical units per inch on the fixed reference
// device).
std::string RenderFrameToMetafile(const TMapDocArray& docs, const TPrintArea& area,
                                  const TOutputOptions& options, TOutputResult* result = nullptr);
[[nodiscard]] TOutputResult SaveFrameAsEmf(const TMapDocArray& docs, const TPrintArea& area,
                                           const TOutputOptions& options, const std::string& fileName);
std::string RenderFrameToEmfStream(const TMapDocArray& docs, const TPrintArea& area,
                                   const TOutputOptions& options, std::string& extension,
                                   std::string& mimeType, TOutputResult* result = nullptr);
// The frame as the metafile draws it, stretched over width x height pixels on white.
QImage RenderFrameToBitmap(const TMapDocArray& docs, const TPrintArea& area, const TOutputOptions& options,
                           int32_t width, int32_t height, TOutputResult* result = nullptr);
int32_t CountEmfRecords(const TMapDocArray& docs, const TPrintArea& area, const TOutputOptions& options,
                        uint32_t recordType);
// SVG, metafile, PNG and DIB of the frame on the clipboard at once; the PNG also as "image/png" and the
// bitmap as "image/bmp", so that the programs of a Linux desktop take the picture too.
[[nodiscard]] TOutputResult CopyFrameToClipboard(const TMapDocArray& docs, const TPrintArea& area,
                                                 const TOutputOptions& options);
// One clipboard entry holding every format at once (the picture's SVG, PNG and so on, or a
// report's RTF and HTML); raises when there is no clipboard to hold them.
struct TClipboardFormat {
    std::string Name;
    std::string Bytes;
};
void CopyFormatsToClipboard(const std::vector<TClipboardFormat>& formats);
// The clipboard metafile's frame (0.01 mm) and record count; false without one.
bool ReadClipboardEmfFrame(TEmfRect& rect, int32_t& recordCount);
std::string ReadClipboardFormatBytes(const std::string& formatName);

// The web-map attribution at the bottom right, 1.6 mm high on a white box.
void DrawAttribution(QPainter& canvas, int32_t width, int32_t height, double dpi, const std::string& text);

// How many records of the given type a metafile's bytes hold, walked by their size fields.
// 0 for bytes that are no metafile.
int32_t CountEmfRecords(std::string_view emfBytes, uint32_t recordType);
