// A PNG or JPEG with its world file (two parts of the input) opened as a map raster and read, and
// the same bytes decoded as a web-map tile.
#include "FuzzInput.h"
#include "raster/uRasterFile.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

#include <algorithm>
#include <exception>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto parts = SplitFuzzParts(data, size, 2);
    const bool jpeg = parts[0].size() >= 2 && static_cast<unsigned char>(parts[0][0]) == 0xFF &&
                      static_cast<unsigned char>(parts[0][1]) == 0xD8;
    const std::string image = WriteFuzzSibling(jpeg ? "fuzz.jpg" : "fuzz.png", parts[0]);
    WriteFuzzSibling(jpeg ? "fuzz.jgw" : "fuzz.pgw", parts[1]);
    WriteFuzzSibling(jpeg ? "fuzz.png" : "fuzz.jpg", {});
    // Images the reader's own limit lets through but that take a gigabyte or more decoded are the
    // tests' concern, not the fuzzer's (its memory limit would report them).
    const QByteArray bytes(parts[0].data(), static_cast<qsizetype>(parts[0].size()));
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    const QSize declared = QImageReader(&buffer).size();
    if (declared.isValid() && int64_t(declared.width()) * declared.height() > (16 << 20)) return 0;
    try {
        std::unique_ptr<TRasterSource> src(OpenRasterFile(image));
        if (src && int64_t(src->Width) * src->Height <= (4 << 20)) {
            const int32_t w = std::min(src->Width, 256), h = std::min(src->Height, 256);
            std::vector<uint32_t> px(static_cast<size_t>(w) * static_cast<size_t>(h));
            src->ReadRegion(0, 0, w, h, px.data(), w);
        }
    } catch (const std::exception&) {
    }
    try {
        TPixelArray pixels;
        int32_t width = 0, height = 0;
        DecodeImageBytes(std::string(parts[0]), pixels, width, height);
    } catch (const std::exception&) {
    }
    return 0;
}
