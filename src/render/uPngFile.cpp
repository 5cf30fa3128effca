// PNG files of 8-bit RGBA pixels with their resolution: written row by row, read for size and dpi.
#include "render/uPngFile.h"

#include "model/uErrors.h"
#include "model/uFiles.h"

#include <algorithm>
#include <fstream>
#include <vector>
#include <zlib.h>

namespace {
// PNG stores integers with the highest byte first: the bytes 00 00 01 00 read as 256. The casts
// come before the shifts, so a first byte of 0x80 or more does not run into the sign bit of an
// int.
uint32_t GetBE32(const unsigned char* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

void PutBE32(std::string& s, uint32_t v) {
    s += static_cast<char>(v >> 24);
    s += static_cast<char>(v >> 16);
    s += static_cast<char>(v >> 8);
    s += static_cast<char>(v);
}

// The length field counts the data alone, while the checksum covers the four type letters and the
// data. An IEND chunk therefore has length 0 and still carries a checksum over its name.
void PutChunk(std::string& out, const char* type, std::string_view data) {
    PutBE32(out, static_cast<uint32_t>(data.size()));
    // An offset, not a pointer: the appends below may move the string's buffer.
    const size_t typeAt = out.size();
    out.append(type, 4);
    out.append(data);
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(out.data() + typeAt), static_cast<uInt>(4 + data.size()));
    PutBE32(out, static_cast<uint32_t>(crc));
}

// Deflates the filtered rows one at a time, so only the compressed image is held in memory.
class TIdatWriter {
public:
    TIdatWriter() {
        if (deflateInit(&Z, Z_DEFAULT_COMPRESSION) != Z_OK) throw EVelmError("Nincs elég memória a képhez.");
    }
    ~TIdatWriter() { deflateEnd(&Z); }
    // A copy would share zlib's internal state, and both destructors would free it.
    TIdatWriter(const TIdatWriter&) = delete;
    TIdatWriter& operator=(const TIdatWriter&) = delete;

    // The final row must come with last set, as Z_FINISH is what makes zlib write the end of the
    // stream. All input is consumed before the call returns, so the caller may reuse its row
    // buffer.
    void Put(const uint8_t* data, size_t size, bool last) {
        Z.next_in = const_cast<Bytef*>(data);
        Z.avail_in = static_cast<uInt>(size);
        const int flush = last ? Z_FINISH : Z_NO_FLUSH;
        int rc = Z_OK;
        do {
            uint8_t buf[65536];
            Z.next_out = buf;
            Z.avail_out = sizeof buf;
            rc = deflate(&Z, flush);
            // Z_BUF_ERROR is let through: it comes when the round before filled the buffer exactly
            // and nothing is left to write. Space then remains in buf and the loop ends.
            if (rc == Z_STREAM_ERROR) throw EVelmError("Nincs elég memória a képhez.");
            Out.append(reinterpret_cast<const char*>(buf), sizeof buf - Z.avail_out);
        } while (Z.avail_out == 0 || (last && rc != Z_STREAM_END));
    }
    std::string Out;

private:
    z_stream Z{};
};
} // namespace

void WritePngWithDpi(std::string& stream, int32_t width, int32_t height, int32_t ppmX, int32_t ppmY,
                     const TPngRowSource& rowSource) {
    // At least one row is needed, because the deflate stream is finished by the last row of the
    // loop below.
    width = std::max(width, 1);
    height = std::max(height, 1);
    static const char signature[8] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n'};
    stream.append(signature, 8);

    std::string ihdr;
    PutBE32(ihdr, static_cast<uint32_t>(width));
    PutBE32(ihdr, static_cast<uint32_t>(height));
    ihdr += static_cast<char>(8); // bit depth
    ihdr += static_cast<char>(6); // RGBA
    ihdr.append(3, '\0');         // compression, filter method, no interlace
    PutChunk(stream, "IHDR", ihdr);

    std::string phys;
    PutBE32(phys, static_cast<uint32_t>(std::max(ppmX, 0)));
    PutBE32(phys, static_cast<uint32_t>(std::max(ppmY, 0)));
    phys += static_cast<char>(1); // metre
    PutChunk(stream, "pHYs", phys);

    const size_t rowBytes = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> prev(rowBytes, 0), cur(rowBytes, 0), filtered(rowBytes + 1, 0);
    TIdatWriter idat;
    for (int32_t y = 0; y < height; ++y) {
        // After the swap cur holds the row before the previous one. Clearing it leaves pixels that
        // the source skips transparent black.
        std::fill(cur.begin(), cur.end(), 0);
        rowSource(y, cur.data());
        filtered[0] = 2; // Up
        // Each byte is stored as its difference from the byte above, modulo 256: 10 below 250
        // gives 16. The first row is taken against the zeros in prev, as PNG defines it.
        for (size_t i = 0; i < rowBytes; ++i) filtered[i + 1] = static_cast<uint8_t>(cur[i] - prev[i]);
        idat.Put(filtered.data(), filtered.size(), y == height - 1);
        std::swap(prev, cur);
    }
    PutChunk(stream, "IDAT", idat.Out);
    PutChunk(stream, "IEND", {});
}

void WritePngFile(const std::string& fileName, int32_t width, int32_t height, int32_t ppmX, int32_t ppmY,
                  const TPngRowSource& rowSource) {
    std::string bytes;
    WritePngWithDpi(bytes, width, height, ppmX, ppmY, rowSource);
    // The picture is complete in memory first, so an exception from the row source comes before
    // the file is touched.
    WriteFileAtomicOrRaise(fileName, bytes);
}

// Walks the chunks from header to header until IEND or the end of the file. The four results start
// at 0 and are filled as their chunks turn up, so a file cut off after IHDR still returns true
// with its size.
bool ReadPngSizeDpi(const std::string& fileName, int32_t& width, int32_t& height, int32_t& ppmX,
                    int32_t& ppmY) {
    width = height = ppmX = ppmY = 0;
    std::ifstream in(fileName, std::ios::binary);
    unsigned char sig[8];
    if (!in || !in.read(reinterpret_cast<char*>(sig), 8) || sig[0] != 137 || sig[1] != 'P' || sig[2] != 'N' ||
        sig[3] != 'G')
        return false;
    bool found = false;
    unsigned char head[8];
    while (in.read(reinterpret_cast<char*>(head), 8)) {
        const uint32_t length = GetBE32(head);
        const std::string type(reinterpret_cast<const char*>(head + 4), 4);
        if (type == "IEND") break;
        if (type == "IHDR" || type == "pHYs") {
            unsigned char d[13] = {};
            const std::streamsize n = type == "IHDR" ? 13 : 9;
            // A chunk shorter than its fixed fields ends the walk, which also keeps length - n
            // below from going negative.
            if (length < n || !in.read(reinterpret_cast<char*>(d), n)) break;
            if (type == "IHDR") {
                width = int32_t(GetBE32(d));
                height = int32_t(GetBE32(d + 4));
                found = true;
            } else if (d[8] == 1) {
                ppmX = int32_t(GetBE32(d));
                ppmY = int32_t(GetBE32(d + 4));
            }
            // Jumps over the rest of the data and the four checksum bytes to the next chunk
            // header.
            in.seekg(std::streamoff(length - n) + 4, std::ios::cur);
        } else {
            in.seekg(std::streamoff(length) + 4, std::ios::cur);
        }
    }
    return found;
}
