/*
 * Opens TIFF, PNG and JPEG files as sources of 32-bit 0xAARRGGBB pixels and finds where the
 * picture lies in the drawing. A PNG or JPEG is decoded whole when its source is built; a TIFF is
 * checked and indexed then, and its tiles or strips are decoded when a region asks for them.
 * Decoded TIFF blocks go into a first-in, first-out cache under BlockLock, while the decoding
 * itself runs outside that lock, so two threads can work on one source. The layout settled in the
 * constructor does not change afterwards and is read without a lock. Files that cannot be used are
 * refused with exceptions whose texts are in Hungarian.
 */
#include "raster/uRasterFile.h"

#include "model/uText.h"
#include "raster/uPngDecode.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <libdeflate.h>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <string_view>
#include <thread>
#include <type_traits>
#include <zlib.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Replaces the first %d alone; a pattern without one comes back unchanged.
std::string Fmt(const char* pattern, int64_t v) {
    std::string s = pattern;
    const auto at = s.find("%d");
    if (at != std::string::npos) s.replace(at, 2, std::to_string(v));
    return s;
}

// The error_code form answers false for a missing or unreachable path instead of throwing, so the
// caller words the error itself.
bool IsRegularFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(fs::path(path), ec);
}

// Bytes per value, indexed by the TIFF field type 1 to 12. TagValues checks the type before it
// indexes here.
constexpr int32_t TypeSizes[13] = {0, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8};

// Qt refuses images above 128 MiB by default; our own size checks come first instead.
void LiftQtAllocationLimit() {
    // The limit belongs to the whole process and is counted in MiB, hence the shift by 20. The
    // extra 64 MiB keep Qt from refusing a picture that just passes our own check.
    static std::once_flag once;
    std::call_once(
        once, [] { QImageReader::setAllocationLimit(static_cast<int>((MaxLocalImageBytes >> 20) + 64)); });
}

// A JPEG's entropy-coded data hold 0xFF only before 0x00 or a restart marker, so after the first
// scan starts, FF D9 is its end of image: a file without one was cut short (the decoder would fill
// the rest grey without a word).
void CheckJpegComplete(std::string_view bytes) {
    // Walks the marker segments from the start up to the first scan, then looks for the end marker
    // from the back. Returning means complete or not a JPEG; a cut file throws.
    const auto* b = reinterpret_cast<const uint8_t*>(bytes.data());
    const size_t n = bytes.size();
    if (n < 2 || b[0] != 0xFF || b[1] != 0xD8) return; // no JPEG: the decoder says what it is
    size_t i = 2;                                      // after SOI
    // i stands on the 0xFF of a marker, and four readable bytes cover the marker and its length
    // field.
    while (i + 4 <= n && b[i] == 0xFF) {
        const uint8_t marker = b[i + 1];
        if (marker == 0xFF) {
            ++i; // fill byte
            continue;
        }
        // The length is big-endian and counts its own two bytes but not the marker's two, so the
        // next marker is at i + 2 + length: FF E0 00 10 gives 16 and moves i on by 18.
        const size_t length = size_t(b[i + 2]) << 8 | b[i + 3];
        if (marker == 0xDA) {
            // Searched from the end, where it stands in a whole file: the pages of a large mapped
            // file before it are never read in.
            for (size_t k = n - 1; k > i + 2 + length; --k)
                if (b[k] == 0xD9 && b[k - 1] == 0xFF) return;
            break;
        }
        i += 2 + length;
    }
    // Reached when no end marker follows the scan, when the segments run past the file's end
    // before a scan starts, and when a byte other than 0xFF stands where a marker is due.
    throw ERasterFile("A JPEG kép csonka: a fájl a képadatok vége előtt véget ér.");
}

// The two stores of decoded pixels: a vector for downloaded images, calloc'd pixels for files.
uint32_t* AllocatePixels(TPixelArray& pixels, size_t n) {
    // resize writes zeros into the new pixels, so their pages are in memory before the decoder
    // starts.
    pixels.resize(n);
    return pixels.data();
}

uint32_t* AllocatePixels(TCallocPixels& pixels, size_t n) {
    // calloc can hand out a large store as untouched pages that read as zero. Their first faults
    // then come during decoding, which is what TPrefaultPages takes over.
    pixels.reset(static_cast<uint32_t*>(std::calloc(n, 4)));
    if (!pixels) throw std::bad_alloc();
    return pixels.get();
}

// Maps a large store's pages in on a second core while the decoder fills it from the top: taking
// each page's first fault itself costs the decoder about a quarter of a JPEG's time. The pages are
// populated, not written, so the decoder's pixels are never raced.
class TPrefaultPages {
public:
    TPrefaultPages(const void* p, size_t bytes) {
        // Below 8 MiB no thread is started; a caller passes 0 bytes to switch the helper off, and
        // then p may be null.
        if (bytes < (size_t(8) << 20)) return;
        Worker = std::thread([this, p, bytes] {
            constexpr uintptr_t Step = uintptr_t(4) << 20;
            const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
            // madvise needs a page-aligned start, and nothing outside the store may be touched, so
            // the start is rounded up and the end down. With 4096-byte pages a store at 0x1010 is
            // populated from 0x2000; the partial pages at both ends are left to the decoder.
            uintptr_t from = (reinterpret_cast<uintptr_t>(p) + page - 1) & ~(page - 1);
            const uintptr_t end = (reinterpret_cast<uintptr_t>(p) + bytes) & ~(page - 1);
            // Going in steps of 4 MiB lets the thread notice Stop soon after the decoder is done,
            // instead of populating the rest for nothing.
            for (; from < end && !Stop.load(std::memory_order_relaxed); from += Step)
                if (madvise(reinterpret_cast<void*>(from), std::min(Step, end - from), MADV_POPULATE_WRITE) !=
                    0)
                    break; // an older kernel: the decoder takes the faults as before
        });
    }
    // Waits for the thread, so this object has to end before the store is freed; both decode roads
    // put it in an inner scope for that reason.
    ~TPrefaultPages() {
        Stop = true;
        if (Worker.joinable()) Worker.join();
    }
    // The thread holds this object's address, so a copy would have no thread of its own to stop.
    TPrefaultPages(const TPrefaultPages&) = delete;
    TPrefaultPages& operator=(const TPrefaultPages&) = delete;

private:
    std::atomic<bool> Stop{false};
    std::thread Worker;
};

// Swapping with an empty array gives the memory back; clear() would keep the capacity.
void FreePixels(TPixelArray& pixels) {
    TPixelArray().swap(pixels);
}

void FreePixels(TCallocPixels& pixels) {
    pixels.reset();
}

// Copies a picture Qt allocated into our store, row by row through constScanLine, so that Qt's own
// row stride does not matter.
template <class TStore>
void TakeQImage(const QImage& decoded, TStore& pixels, int32_t& width, int32_t& height) {
    // RGB32 holds 0xFFRRGGBB already: converting would only hold a third copy of a large picture.
    const bool direct = decoded.format() == QImage::Format_ARGB32 || decoded.format() == QImage::Format_RGB32;
    // In the direct case this shares the pixels with decoded and copies nothing.
    const QImage img = direct ? decoded : decoded.convertToFormat(QImage::Format_ARGB32);
    width = img.width();
    height = img.height();
    if (width < 1 || height < 1) throw ERasterFile("A kép üres.");
    uint32_t* out = AllocatePixels(pixels, static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int32_t y = 0; y < height; ++y)
        std::memcpy(out + static_cast<size_t>(y) * width, img.constScanLine(y),
                    static_cast<size_t>(width) * 4);
}

// Reads the size first so that an oversized image is refused before its pixels are allocated.
template <class TStore>
void DecodeWith(QImageReader& reader, bool downloaded, TStore& pixels, int32_t& width, int32_t& height) {
    // Has to come before the read, as Qt checks its limit when it allocates the picture.
    LiftQtAllocationLimit();
    const QSize size = reader.size();
    // A reader that cannot tell the size in advance skips this check and goes the indirect way
    // through TakeQImage.
    if (size.isValid()) {
        // Downloaded images are limited by side length, local files by decoded bytes. The product
        // is taken in 64 bits: 50000 x 50000 x 4 would not fit into 32.
        const bool tooBig =
            downloaded ? (size.width() > MaxDownloadedImageSide || size.height() > MaxDownloadedImageSide)
                       : int64_t(size.width()) * size.height() * 4 > MaxLocalImageBytes;
        if (tooBig)
            throw ERasterFile("A kép túl nagy (" + std::to_string(size.width()) + " × " +
                              std::to_string(size.height()) + " képpont).");
    }
    // A picture of 32-bit pixels is decoded straight into the pixel store, so that a large one is held
    // once; where the decoder makes a picture of its own, that is taken as before.
    const QImage::Format format = reader.imageFormat();
    // The store can stand in for Qt's picture when its size is known beforehand and its format is
    // already one of our two 32-bit layouts.
    const bool direct = size.isValid() && !size.isEmpty() &&
                        (format == QImage::Format_ARGB32 || format == QImage::Format_RGB32);
    QImage img;
    const uint32_t* store = nullptr;
    if (direct) {
        store =
            AllocatePixels(pixels, static_cast<size_t>(size.width()) * static_cast<size_t>(size.height()));
        // This QImage wraps the store without owning it. A decoder that finds a picture of the
        // right size and format writes into it; otherwise it puts a new one in its place, which is
        // checked after the read.
        img = QImage(reinterpret_cast<uchar*>(const_cast<uint32_t*>(store)), size.width(), size.height(),
                     static_cast<qsizetype>(size.width()) * 4, format);
    }
    bool read = false;
    {
        // A vector's pixels were zeroed, so touched, by their allocation already.
        const bool fresh = direct && std::is_same_v<TStore, TCallocPixels>;
        TPrefaultPages prefault(store, fresh ? size_t(size.width()) * size_t(size.height()) * 4 : 0);
        read = reader.read(&img);
    }
    // The prefault thread has been joined at the end of the block above, so the store can be freed
    // here.
    if (!read) {
        FreePixels(pixels);
        throw ERasterFile("A kép nem olvasható: " + reader.errorString().toStdString());
    }
    // The same address, size and format prove that the decoder kept to our store. Any difference
    // means img is another picture, which has to be copied.
    if (direct && img.constBits() == reinterpret_cast<const uchar*>(store) && img.size() == size &&
        img.format() == format) {
        width = size.width();
        height = size.height();
        return;
    }
    // The unused store goes first, so that it is not held beside Qt's picture and the copy about
    // to be made.
    FreePixels(pixels);
    TakeQImage(img, pixels, width, height);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Block decoders

namespace {
// The literal strings, padded so that a fixed 16-byte move may read from any of them.
struct TLzwLiterals {
    // A 16-byte move from the last literal reads Bytes[255] to Bytes[270], inside the 272 here.
    uint8_t Bytes[256 + 16] = {};
    constexpr TLzwLiterals() {
        for (int32_t i = 0; i < 256; ++i) Bytes[i] = static_cast<uint8_t>(i);
    }
};
constexpr TLzwLiterals LzwLiterals;

// Answers where the decoded bytes end.
size_t LzwDecodeRun(const uint8_t* in, size_t n, uint8_t* out, size_t outSize) {
    constexpr int32_t kClear = 256, kEnd = 257;
    // Every string of the table already stands somewhere: a literal in LzwLiterals, a longer one
    // in the output where it was first written. A code is where its string is and how long, and
    // decoding copies it from there, literals and longer strings alike.
    const uint8_t* from[4096];
    // Entries from next upwards are not set. The test code < next keeps them from being read, also
    // after a clear code, when old entries are still lying there.
    uint32_t length[4096];
    for (int32_t i = 0; i < 256; ++i) {
        from[i] = LzwLiterals.Bytes + i;
        length[i] = 1;
    }
    uint8_t* const end = out + outSize;
    // Before this a string of up to 16 bytes goes in one fixed move.
    uint8_t* const roomy = out + (outSize >= 16 ? outSize - 15 : 0);
    int32_t width = 9, next = 258, widen = 511; // the table size at which codes grow a bit
    bool first = true;
    // The low bitCount bits are the unread ones, the oldest on top; whatever lies above them has
    // been used and is masked off.
    uint64_t bitBuf = 0;
    int32_t bitCount = 0;
    size_t pos = 0;
    uint8_t* op = out;
    const uint8_t* oldStart = out;
    size_t oldLen = 0;
    for (;;) {
        if (bitCount < width) {
            if (pos + 8 <= n) {
                // As many whole bytes as the buffer takes, in one load: codes are up to 12 bits, so
                // the next four need no refill.
                uint64_t v;
                std::memcpy(&v, in + pos, 8);
                v = __builtin_bswap64(v);
                // Fewer than 12 bits are left here, so take is 6 or 7 and the buffer ends with at
                // most 63 bits. With 3 bits left, 7 bytes are added, v is shifted right by 8, and
                // 59 bits stand ready. The shifts thus stay below 64.
                const int32_t take = (63 - bitCount) >> 3;
                bitBuf = (bitBuf << (8 * take)) | (v >> (64 - 8 * take));
                pos += size_t(take);
                bitCount += 8 * take;
            } else {
                // Near the end of the input an 8-byte load would read past it, so the last bytes
                // are taken singly. Data that end without an end code are no error: what was
                // decoded so far is the answer.
                while (bitCount < width && pos < n) {
                    bitBuf = (bitBuf << 8) | in[pos++];
                    bitCount += 8;
                }
                if (bitCount < width) return size_t(op - out);
            }
        }
        const int32_t code = static_cast<int32_t>((bitBuf >> (bitCount - width)) & ((1u << width) - 1));
        bitCount -= width;
        // One unsigned comparison catches both special codes: 256 and 257 give 0 and 1, while
        // smaller codes wrap to huge numbers.
        if (static_cast<uint32_t>(code - kClear) < 2) {
            if (code == kEnd) return size_t(op - out);
            // A clear code empties the table just by moving next back to 258; the literals below
            // it stay as they are.
            width = 9;
            next = 258;
            widen = 511;
            first = true;
            continue;
        }
        // The first code after a clear, or at the start, has no predecessor, so it adds no table
        // entry and must be a literal.
        if (first) {
            if (code > 255 || op >= end) return size_t(op - out);
            oldStart = op;
            oldLen = 1;
            *op = static_cast<uint8_t>(code);
            ++op;
            first = false;
            continue;
        }
        size_t len;
        if (code < next) {
            len = length[code];
            // op < roomy promises 16 writable bytes: with outSize 20, roomy is out + 5 and the
            // last fixed move fills bytes 4 to 19. Reading 16 bytes from an earlier string stays
            // inside the output too, since it starts before op.
            if (len <= 16 && op < roomy) {
                // Most strings are short: one fixed 16-byte move beats a call. The bytes past the
                // string are written over next; the whole source is read before anything is stored.
                uint8_t tmp[16];
                std::memcpy(tmp, from[code], 16);
                std::memcpy(op, tmp, 16);
            } else {
                // A string that does not fit is dropped whole and ends the decoding.
                if (len > size_t(end - op)) return size_t(op - out);
                std::memcpy(op, from[code], len); // written before: no overlap
            }
        } else {
            // KwKwK: the old string plus its own first byte; the table must have room for it.
            if (code > next || next >= 4096) return size_t(op - out);
            // With the literal 'a' just written and next at 258, code 258 means "aa": one byte
            // from the old string, then its first byte again. The old string ends exactly at op,
            // so the copy does not overlap.
            len = oldLen + 1;
            if (len > size_t(end - op)) return size_t(op - out);
            std::memcpy(op, oldStart, oldLen);
            op[oldLen] = oldStart[0];
        }
        // A full table stops growing, and decoding goes on with its 4096 entries until a clear
        // code comes.
        if (next < 4096) {
            // The old string and the first byte of this one, which follows it in the output.
            from[next] = oldStart;
            length[next] = static_cast<uint32_t>(oldLen + 1);
            // Codes widen one entry early: once entry 510 is stored, next becomes 511 and the
            // following code has 10 bits, with widen moving to 1023. At 12 bits the width stays.
            if (++next == widen && width < 12) {
                ++width;
                widen = (1 << width) - 1;
            }
        }
        oldStart = op;
        oldLen = len;
        op += len;
    }
}
} // namespace

// Damaged data do not throw; they show as a result shorter than outSize. A fixed move writes 16
// bytes for a string of at least one, so up to 15 stray bytes can follow the end.
size_t LzwDecode(const uint8_t* in, size_t n, uint8_t* out, size_t outSize) {
    const size_t end = LzwDecodeRun(in, n, out, outSize);
    // The short-string moves may have run past the end: what follows reads as nothing decoded.
    std::memset(out + end, 0, std::min<size_t>(15, outSize - end));
    return end;
}

// Each run starts with a signed count byte: 0 to 127 means count + 1 bytes follow as they are, -1
// to -127 means the next byte repeated 1 - count times, and -128 does nothing. So 02 copies three
// bytes, and FE, which is -2, writes the next one three times.
size_t PackBitsDecode(const uint8_t* in, size_t n, uint8_t* out, size_t outSize) {
    size_t pos = 0, outPos = 0;
    while (pos < n) {
        const int32_t c = static_cast<int8_t>(in[pos++]);
        if (c >= 0) {
            const size_t len = static_cast<size_t>(c) + 1;
            // A run reaching past the input or the output is left out whole, and what came before
            // it is the result.
            if (pos + len > n || outPos + len > outSize) return outPos;
            std::memcpy(out + outPos, in + pos, len);
            pos += len;
            outPos += len;
        } else if (c != -128) {
            const size_t len = static_cast<size_t>(1 - c);
            if (pos >= n || outPos + len > outSize) return outPos;
            std::memset(out + outPos, in[pos++], len);
            outPos += len;
        }
    }
    return outPos;
}

namespace {
// zlib's streaming inflate: it keeps what a damaged or cut stream gave up to the damage.
void InflateStreaming(const uint8_t* in, size_t n, uint8_t* out, size_t outSize) {
    // Zeroed fields make zlib use its default allocator and start without input.
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK) throw ERasterFile("A TIFF blokkja hibás: zlib");
    size_t inPos = 0, outPos = 0;
    int rc = Z_OK;
    while (outPos < outSize) {
        // zlib counts in 32 bits, so larger buffers are passed in pieces of at most 1 GiB.
        const uInt inChunk = static_cast<uInt>(std::min<size_t>(n - inPos, 1u << 30));
        const uInt outChunk = static_cast<uInt>(std::min<size_t>(outSize - outPos, 1u << 30));
        zs.next_in = const_cast<Bytef*>(in + inPos);
        zs.avail_in = inChunk;
        zs.next_out = out + outPos;
        zs.avail_out = outChunk;
        rc = inflate(&zs, Z_NO_FLUSH);
        inPos += inChunk - zs.avail_in;
        outPos += outChunk - zs.avail_out;
        if (rc == Z_STREAM_END) break;
        if (rc == Z_BUF_ERROR && inPos >= n) break; // the data ended early
        if (rc != Z_OK) {
            // The text is copied before inflateEnd, as zs.msg belongs to the zlib state; that
            // state has no destructor and must be released before the throw.
            const std::string msg = zs.msg ? zs.msg : std::to_string(rc);
            inflateEnd(&zs);
            throw ERasterFile("A TIFF blokkja hibás: " + msg);
        }
        // Without input and without new output another round could change nothing, so the loop
        // ends here instead of spinning.
        if (inChunk == 0 && zs.avail_out == outChunk) break;
    }
    inflateEnd(&zs);
    // The part the stream did not reach becomes zero, which is why DeflateDecode can answer
    // outSize on this road.
    std::memset(out + outPos, 0, outSize - outPos);
}
} // namespace

size_t DeflateDecode(const uint8_t* in, size_t n, uint8_t* out, size_t outSize) {
    // libdeflate decodes a whole block about twice as fast as zlib; anything it does not take
    // whole (damage, a cut stream, more data than the block holds) goes through zlib's road.
    thread_local const std::unique_ptr<libdeflate_decompressor, void (*)(libdeflate_decompressor*)> fast(
        libdeflate_alloc_decompressor(), libdeflate_free_decompressor);
    // Because got is passed, a stream holding less than outSize still counts as success; the
    // caller clears the rest. The decompressor is one per thread, since two decodes must not share
    // one.
    size_t got = 0;
    if (fast && libdeflate_zlib_decompress(fast.get(), in, n, out, outSize, &got) == LIBDEFLATE_SUCCESS)
        return got;
    // Starts again from the first byte, so whatever the failed attempt left in out is overwritten.
    InflateStreaming(in, n, out, outSize);
    return outSize;
}

// ---------------------------------------------------------------------------------------------
// TIFF

TTiffSource::TTiffSource(const std::string& path) {
    // O_CLOEXEC keeps child processes from inheriting the descriptor, which stays open as long as
    // the source lives because blocks are read on demand.
    Fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (Fd < 0) throw std::runtime_error(path + ": " + std::strerror(errno));
    // A constructor that throws does not get its destructor run, so the descriptor has to be
    // closed here.
    try {
        struct stat st {};
        // Asks the open descriptor rather than the path, so the size belongs to the very file that
        // is read.
        if (::fstat(Fd, &st) != 0 || !S_ISREG(st.st_mode)) throw ERasterFile("A fájl nem található: " + path);
        FileSize = st.st_size;
        // The order matters: FileSize bounds the tag reads, ReadHeader sets the byte order and the
        // directory entries, and the two steps after it look their tags up there.
        ReadHeader();
        PrepareLayout();
        ReadGeoTags();
    } catch (...) {
        ::close(Fd);
        Fd = -1;
        throw;
    }
}

TTiffSource::~TTiffSource() {
    if (Fd >= 0) ::close(Fd);
}

// U16 and U32 put the value together from single bytes, so neither the alignment of p nor the byte
// order of the machine plays a part.
uint16_t TTiffSource::U16(const uint8_t* p) const {
    return BigEndian ? static_cast<uint16_t>(p[0] << 8 | p[1]) : static_cast<uint16_t>(p[1] << 8 | p[0]);
}

uint32_t TTiffSource::U32(const uint8_t* p) const {
    return BigEndian ? (uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3])
                     : (uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0]);
}

// pread takes its own offset and leaves the file position alone, so threads can share Fd. An
// interrupted read is repeated; the end of the file or an error gives a short count, which the
// caller has to check.
int64_t TTiffSource::ReadSome(int64_t offset, void* buf, int64_t n) const {
    int64_t done = 0;
    while (done < n) {
        const ssize_t r = ::pread(Fd, static_cast<char*>(buf) + done, static_cast<size_t>(n - done),
                                  static_cast<off_t>(offset + done));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;
        done += r;
    }
    return done;
}

// The strict form, for the directory and tag values, where a part would be useless. Block data go
// through ReadSome, where a short read becomes zeros.
void TTiffSource::ReadAt(int64_t offset, void* buf, int64_t n) const {
    if (offset < 0 || ReadSome(offset, buf, n) != n)
        throw std::runtime_error("A fájl olvasása nem sikerült: a fájl csonka.");
}

void TTiffSource::ReadHeader() {
    uint8_t h[8];
    if (ReadSome(0, h, 8) != 8) throw ERasterFile("A fájl nem TIFF.");
    if (h[0] == 'I' && h[1] == 'I')
        BigEndian = false;
    else if (h[0] == 'M' && h[1] == 'M')
        BigEndian = true;
    else
        throw ERasterFile("A fájl nem TIFF.");
    // The magic number is read in the byte order just found: 42 is classic TIFF, 43 its 64-bit
    // variant.
    const uint16_t magic = U16(h + 2);
    if (magic == 43) throw ERasterFile("A BigTIFF formátum nem támogatott.");
    if (magic != 42) throw ERasterFile("A fájl nem TIFF.");
    // Only the first directory is read, so of a file with several pages the first one is shown.
    const int64_t dirOffset = U32(h + 4);
    uint8_t cnt[2];
    ReadAt(dirOffset, cnt, 2);
    const uint16_t count = U16(cnt);
    std::vector<uint8_t> raw(static_cast<size_t>(count) * 12);
    ReadAt(dirOffset + 2, raw.data(), static_cast<int64_t>(raw.size()));
    Entries.resize(count);
    for (uint16_t i = 0; i < count; ++i) {
        // An entry has 12 bytes: tag, type, count, and four bytes that hold either the values or
        // their offset. Which it is depends on type and count, so TagValues decides and the bytes
        // are kept raw.
        const uint8_t* e = raw.data() + size_t(i) * 12;
        Entries[i].Tag = U16(e);
        Entries[i].Type = U16(e + 2);
        Entries[i].Count = U32(e + 4);
        std::memcpy(Entries[i].Value, e + 8, 4);
    }
}

const TTiffEntry* TTiffSource::FindTag(uint16_t tag) const {
    for (const auto& e : Entries)
        if (e.Tag == tag) return &e;
    return nullptr;
}

// Turns a tag of any numeric type into doubles, which hold every 32-bit integer exactly. A missing
// tag, an unknown type, a zero count and an impossible size give an empty list, so callers test
// for empty instead of catching errors.
TNumArray TTiffSource::TagValues(uint16_t tag) const {
    TNumArray values;
    const TTiffEntry* e = FindTag(tag);
    if (!e || e->Type < 1 || e->Type > 12 || e->Count == 0) return values;
    const int64_t size = int64_t(TypeSizes[e->Type]);
    const int64_t total = size * int64_t(e->Count);
    // Values cannot take more room than the file has; this refuses a corrupt count before memory
    // is allocated for it.
    if (total > FileSize) return values;
    std::vector<uint8_t> raw(static_cast<size_t>(total));
    // Up to four bytes of values stand in the entry itself: two 16-bit numbers do, three already
    // lie elsewhere at the offset.
    if (total <= 4)
        std::memcpy(raw.data(), e->Value, static_cast<size_t>(total));
    else
        ReadAt(U32(e->Value), raw.data(), total);
    values.reserve(e->Count);
    for (uint32_t i = 0; i < e->Count; ++i) {
        const uint8_t* p = raw.data() + size_t(i) * size_t(size);
        double v = 0;
        switch (e->Type) {
        case 1:
        case 2:
        case 7:
            v = p[0];
            break;
        case 6:
            v = static_cast<int8_t>(p[0]);
            break;
        case 3:
            v = U16(p);
            break;
        case 8:
            v = static_cast<int16_t>(U16(p));
            break;
        case 4:
            v = U32(p);
            break;
        case 9:
            v = static_cast<int32_t>(U32(p));
            break;
        case 5: {
            const uint32_t den = U32(p + 4);
            // A zero denominator gives 0 rather than infinity.
            v = den == 0 ? 0.0 : double(U32(p)) / double(den);
            break;
        }
        case 10: {
            const int32_t den = static_cast<int32_t>(U32(p + 4));
            v = den == 0 ? 0.0 : double(static_cast<int32_t>(U32(p))) / double(den);
            break;
        }
        case 11: {
            // The bits go through U32 for the file's byte order and are then copied into the
            // float; the 64-bit case does the same from two halves.
            const uint32_t bits = U32(p);
            float f;
            std::memcpy(&f, &bits, 4);
            v = f;
            break;
        }
        case 12: {
            uint64_t bits =
                BigEndian ? (uint64_t(U32(p)) << 32 | U32(p + 4)) : (uint64_t(U32(p + 4)) << 32 | U32(p));
            std::memcpy(&v, &bits, 8);
            break;
        }
        default:
            break;
        }
        values.push_back(v);
    }
    return values;
}

// Takes the first value, rounded, or def when the tag is missing or not finite. Out-of-range
// values are clamped, as casting them would be undefined: a rows-per-strip of 4294967295 becomes
// INT32_MAX, which PrepareLayout then cuts to the picture's height.
int32_t TTiffSource::TagInt(uint16_t tag, int32_t def) const {
    const TNumArray v = TagValues(tag);
    if (v.empty() || !std::isfinite(v[0])) return def;
    const double r = std::round(v[0]);
    // A value outside int32 is not a usable setting; callers' range checks refuse it.
    if (r > 2147483647.0 || r < -2147483648.0) return r > 0 ? INT32_MAX : INT32_MIN;
    return static_cast<int32_t>(r);
}

// Checks and derives what the block methods later index and multiply with. They do not check it
// again, so support for a new variant has to be admitted here and handled in ReadBlockBytes or
// BlockToPixels as well.
void TTiffSource::PrepareLayout() {
    const int32_t w = TagInt(256, 0), h = TagInt(257, 0);
    if (w < 1 || h < 1 || w == INT32_MAX || h == INT32_MAX) throw ERasterFile("A TIFF mérete hibás.");
    Width = w;
    Height = h;
    Samples = TagInt(277, 1);
    const TNumArray bits = TagValues(258);
    // Without the tag a picture has one bit per sample, the default of the format.
    Bits = bits.empty() ? 1 : TagInt(258, 1);
    for (double b : bits)
        if (b != bits[0]) throw ERasterFile("Eltérő bitmélységű csatornák nem támogatottak.");
    if (Bits != 1 && Bits != 2 && Bits != 4 && Bits != 8 && Bits != 16)
        throw ERasterFile(Fmt("A(z) %d bites TIFF nem támogatott.", Bits));
    if (Samples < 1) throw ERasterFile("A TIFF csatornaszáma hibás.");
    // Below 8 bits BlockToPixels unpacks one sample per pixel, so more channels cannot be
    // admitted.
    if (Bits < 8 && Samples != 1) throw ERasterFile("Ez a TIFF-bitmélység nem támogatott.");
    const int32_t sampleFormat = TagInt(339, 1);
    if (sampleFormat > 2) throw ERasterFile("A lebegőpontos TIFF nem támogatott.");
    if (sampleFormat == 2) throw ERasterFile("Az előjeles mintájú TIFF nem támogatott.");
    if (TagInt(266, 1) == 2)
        throw ERasterFile("A fordított bitsorrendű (FillOrder = 2) TIFF nem támogatott.");
    if (TagInt(284, 1) != 1) throw ERasterFile("A külön síkokban tárolt TIFF nem támogatott.");
    Compression = TagInt(259, 1);
    if (Compression == 6 || Compression == 7) throw ERasterFile("A JPEG-tömörítésű TIFF nem támogatott.");
    // The accepted values are those ReadBlockBytes can unpack: 1 stored plainly, 5 LZW, 32773
    // PackBits, and 8 or 32946 deflate.
    if (Compression != 1 && Compression != 5 && Compression != 8 && Compression != 32773 &&
        Compression != 32946)
        throw ERasterFile(Fmt("A TIFF tömörítése (%d) nem támogatott.", Compression));
    Predictor = TagInt(317, 1);
    if (Predictor != 1 && Predictor != 2) throw ERasterFile("A TIFF prediktora nem támogatott.");
    // 0 is grey with white at zero, 1 grey with black at zero, 2 RGB and 3 a palette.
    Photometric = TagInt(262, 1);
    if (Photometric == 2 && Samples < 3) throw ERasterFile("A TIFF csatornaszáma hibás.");
    if (Photometric < 0 || Photometric > 3)
        throw ERasterFile(Fmt("A TIFF színtere (%d) nem támogatott.", Photometric));
    if (Photometric == 3) {
        const TNumArray map = TagValues(320);
        if (map.empty()) throw ERasterFile("A TIFF palettája hiányzik.");
        if (Bits > 8) throw ERasterFile("Ez a palettás TIFF nem támogatott.");
        const size_t n = size_t(1) << Bits;
        // The map holds all reds, then all greens, then all blues; for 8 bits, entry i is made of
        // map[i], map[256 + i] and map[512 + i].
        if (map.size() < 3 * n) throw ERasterFile("A TIFF palettája hibás.");
        Palette.resize(n);
        for (size_t i = 0; i < n; ++i) {
            // Palette values have 16 bits; the high byte is kept, so 65535 becomes 255.
            const auto hi = [&](size_t k) { return uint32_t(uint32_t(map[k]) >> 8) & 0xFF; };
            Palette[i] = 0xFF000000u | hi(i) << 16 | hi(n + i) << 8 | hi(2 * n + i);
        }
    }
    // An extra sample marked 1 or 2 is alpha. It follows the colour samples: index 3 after RGB,
    // index 1 after grey.
    const TNumArray extra = TagValues(338);
    if (!extra.empty() && (extra[0] == 1 || extra[0] == 2) && Photometric != 3)
        AlphaIndex = Photometric == 2 ? 3 : 1;
    // A file that announces alpha but has too few samples is treated as opaque, so that the index
    // cannot reach into the next pixel.
    if (AlphaIndex >= Samples) AlphaIndex = -1;

    const int32_t tw = TagInt(322, 0), tl = TagInt(323, 0);
    const bool tiled = tw >= 1 && tl >= 1;
    uint16_t offTag, cntTag;
    if (tiled) {
        BlockWidth = tw;
        BlockHeight = tl;
        offTag = 324;
        cntTag = 325;
    } else {
        BlockWidth = Width;
        const int32_t rps = TagInt(278, Height);
        // A strip is a block as wide as the picture, and no strip is taken to be higher than the
        // picture itself.
        BlockHeight = rps > 0 ? std::min(rps, Height) : Height;
        offTag = 273;
        cntTag = 279;
    }
    // With both sides held to 1048576, the products of width, height and bytes below stay well
    // within 64 bits.
    if (BlockWidth < 1 || BlockWidth > 1048576 || BlockHeight < 1 || BlockHeight > 1048576)
        throw ERasterFile("A TIFF csempemérete hibás.");
    // Rounded up, as the last block may be partly filled: a width of 1000 in tiles of 256 gives
    // (1000 + 255) / 256 = 4.
    BlocksAcross = static_cast<int32_t>((int64_t(Width) + BlockWidth - 1) / BlockWidth);
    BlocksDown = static_cast<int32_t>((int64_t(Height) + BlockHeight - 1) / BlockHeight);
    const TNumArray offs = TagValues(offTag), counts = TagValues(cntTag);
    const int64_t nBlocks = int64_t(BlocksAcross) * BlocksDown;
    if (int64_t(offs.size()) < nBlocks || int64_t(counts.size()) < nBlocks)
        throw ERasterFile("A TIFF blokkjegyzéke hibás.");
    const size_t n = std::min(offs.size(), counts.size());
    Offsets.resize(n);
    ByteCounts.resize(n);
    // Only noted here and thrown further down, so a file that is also too large is refused for its
    // size first. A block with a byte count of zero is not counted as cut; it reads as zeros.
    bool cut = false;
    for (size_t i = 0; i < n; ++i) {
        Offsets[i] = static_cast<int64_t>(std::llround(offs[i]));
        const int64_t c = static_cast<int64_t>(std::llround(counts[i]));
        // A block beyond the end: the file was cut short, and would draw black where it ends.
        cut = cut || (c > 0 && (Offsets[i] < 0 || Offsets[i] >= FileSize || c > FileSize - Offsets[i]));
        ByteCounts[i] = std::max<int64_t>(c, 0);
    }
    const auto tooBig = [&] {
        return ERasterFile("A TIFF egy " + std::string(tiled ? "csempéje" : "csíkja") + " túl nagy (" +
                           std::to_string(BlockWidth) + " × " + std::to_string(BlockHeight) +
                           " képpont). Mentse csempézett vagy kisebb csíkokra bontott TIFF-ként.");
    };
    // The stored bytes of a row: many extra samples make them larger than its decoded pixels.
    const int64_t rowBytes = (int64_t(BlockWidth) * Samples * Bits + 7) / 8;
    // A block is decoded as a unit, so its size is limited. Uncompressed strips can still be
    // divided, since any row's place in the file can be computed; compressed data and tiles cannot
    // be entered halfway like that.
    if (int64_t(BlockWidth) * BlockHeight * 4 > TiffBlockBudget) {
        if (tiled || Compression != 1) throw tooBig();
        // From here on BlockHeight and the block numbers mean virtual strips, while Offsets and
        // ByteCounts still go by the stored ones. ReadBlockBytes translates through
        // StoredRowsPerStrip.
        SplitStrips = true;
        StoredRowsPerStrip = BlockHeight;
        BlockHeight = static_cast<int32_t>(std::max<int64_t>(
            1, std::min<int64_t>(StoredRowsPerStrip,
                                 TiffVirtualStripBytes / std::max<int64_t>(4 * int64_t(Width), rowBytes))));
        BlocksDown = static_cast<int32_t>((int64_t(Height) + BlockHeight - 1) / BlockHeight);
    }
    // 16-bit RGBA stores twice its decoded size; only more samples than that are refused.
    if (rowBytes * BlockHeight > 2 * TiffBlockBudget) throw tooBig();
    if (cut) throw ERasterFile("A TIFF csonka: a képadatai a fájl végén túl folytatódnának.");
    // Sized after a possible split, as slots go by the final block numbers. The ring has room for
    // every block and each cached block stands in it once, so it cannot overflow.
    const size_t nSlots = static_cast<size_t>(BlocksAcross) * static_cast<size_t>(BlocksDown);
    Blocks.assign(nSlots, TPixelArray{});
    Ring.assign(nSlots, 0);
    Broken.assign(nSlots, 0);
}

void TTiffSource::ReadGeoTags() {
    bool pixelIsPoint = false;
    const TNumArray keys = TagValues(34735);
    // The key directory begins with four numbers, the fourth being the count of keys; each key
    // then takes four more, its id first and its value last. Key 1025 with value 2 says that
    // coordinates belong to pixel centres.
    if (keys.size() >= 4) {
        const double n = keys[3];
        for (int64_t k = 1; k <= n && int64_t(4 * k + 3) < int64_t(keys.size()); ++k)
            if (keys[size_t(4 * k)] == 1025) pixelIsPoint = keys[size_t(4 * k + 3)] == 2;
    }
    TRasterGeoRef g;
    bool found = false;
    const TNumArray mt = TagValues(34264);
    if (mt.size() >= 8) {
        // The tag holds a 4 x 4 matrix row by row. The first two rows give x and y, and their
        // third column, for height, is passed over.
        g.A = mt[0];
        g.B = mt[1];
        g.C = mt[3];
        g.D = mt[4];
        g.E = mt[5];
        g.F = mt[7];
        found = true;
    } else {
        const TNumArray sc = TagValues(33550), tp = TagValues(33922);
        if (sc.size() >= 2 && tp.size() >= 6) {
            g.A = sc[0];
            g.B = 0;
            // A tie point pairs a pixel with a map point, and C and F are carried back from it to
            // pixel (0, 0): with a scale of 0.5 and pixel 100 tied to x = 1000, C is 1000 - 100 x
            // 0.5 = 950. E is negative because rows run downwards while y grows upwards. Further
            // tie points are not used.
            g.C = tp[3] - tp[0] * sc[0];
            g.D = 0;
            g.E = -sc[1];
            g.F = tp[4] + tp[1] * sc[1];
            found = true;
        }
    }
    if (!found) return;
    if (pixelIsPoint) {
        // Moves the origin from the centre of the first pixel to its outer corner, half a pixel
        // back along both axes: with A = 2 and B = 0, a C of 100 becomes 99.
        g.C -= (g.A + g.B) / 2;
        g.F -= (g.D + g.E) / 2;
    }
    // A zero determinant would flatten the picture to a line or a point, and a NaN fails the
    // comparison too. GeoRef then stays as it was, and OpenRasterFile goes on to look for a world
    // file.
    g.Valid = std::fabs(g.A * g.E - g.B * g.D) > 0;
    if (g.Valid) GeoRef = g;
}

namespace {
// A block pushed out of the cache, kept on its thread for the next block of its size: decoding a
// whole picture block after block then reuses pages instead of faulting fresh ones in.
constexpr size_t SpareBlockBytes = size_t(4) << 20;
// One per thread, so it is used without a lock.
thread_local TPixelArray SpareBlock;

void KeepSpareBlock(TPixelArray&& px) {
    if (px.size() * 4 <= SpareBlockBytes) SpareBlock = std::move(px);
}

TPixelArray TakeSpareBlock(size_t n) {
    // Only an exact match is handed out; otherwise the spare stays for a later block, and the
    // empty answer makes the caller allocate.
    if (SpareBlock.size() != n) return {};
    // A thread_local is not moved out by a plain return, so without std::move this would copy the
    // pixels.
    return std::move(SpareBlock);
}
} // namespace

// Fills buf with the block's unpacked rows in three steps whose order is fixed: decompress, bring
// 16-bit samples to little-endian, then undo the predictor, which adds whole samples. It uses only
// what the constructor settled and buffers of its own, so no lock is needed.
void TTiffSource::ReadBlockBytes(int32_t block, int32_t rows, std::vector<uint8_t>& buf) const {
    const int64_t rowBytes = (int64_t(BlockWidth) * Samples * Bits + 7) / 8;
    const int64_t want = rowBytes * rows;
    // What the block does not give reads as zeros; only that part is cleared.
    buf.resize(static_cast<size_t>(want));
    size_t got = 0;
    if (SplitStrips) {
        // Any run below may come up short, not just the last, so here everything is cleared first
        // and got covers the whole buffer.
        std::fill(buf.begin(), buf.end(), uint8_t(0));
        got = buf.size();
        int32_t r = 0;
        while (r < rows) {
            // A virtual block can reach across stored strips, so it is read in runs that end at a
            // strip's border. With 1000 stored rows per strip and blocks of 300, block 3 covers
            // rows 900 to 1199: 100 rows from strip 0, then 200 from strip 1.
            const int64_t row = int64_t(block) * BlockHeight + r;
            const int64_t strip = row / StoredRowsPerStrip;
            const int64_t inStrip = row % StoredRowsPerStrip;
            const int32_t run =
                static_cast<int32_t>(std::min<int64_t>(rows - r, StoredRowsPerStrip - inStrip));
            if (strip < int64_t(Offsets.size())) {
                const int64_t skip = inStrip * rowBytes;
                // Negative when the stored strip ends before this row; nothing is read then and
                // the rows stay zero.
                const int64_t avail = ByteCounts[size_t(strip)] - skip;
                const int64_t n = std::min<int64_t>(avail, run * rowBytes);
                if (n > 0) ReadSome(Offsets[size_t(strip)] + skip, buf.data() + r * rowBytes, n);
            }
            r += run;
        }
    } else if (block < int64_t(Offsets.size()) && ByteCounts[size_t(block)] >= 1) {
        const int64_t count = ByteCounts[size_t(block)];
        if (Compression == 1) {
            // Stored bytes beyond the wanted rows are left unread.
            got = size_t(ReadSome(Offsets[size_t(block)], buf.data(), std::min(count, want)));
        } else {
            // Kept per thread: a fresh buffer per block costs its pages again each time.
            thread_local std::vector<uint8_t> packed;
            packed.resize(static_cast<size_t>(count));
            const size_t n = size_t(ReadSome(Offsets[size_t(block)], packed.data(), count));
            if (Compression == 5)
                got = LzwDecode(packed.data(), n, buf.data(), buf.size());
            else if (Compression == 32773)
                got = PackBitsDecode(packed.data(), n, buf.data(), buf.size());
            else
                got = DeflateDecode(packed.data(), n, buf.data(), buf.size());
            // An unusually large packed block gives its memory back, as the thread would otherwise
            // hold it for good.
            if (packed.capacity() > SpareBlockBytes) std::vector<uint8_t>().swap(packed);
        }
    }
    std::fill(buf.begin() + std::ptrdiff_t(std::min(got, buf.size())), buf.end(), uint8_t(0));
    // Samples are 16-bit words in the file's order; from here on the low byte comes first, which
    // the predictor and BlockToPixels rely on.
    if (Bits == 16 && BigEndian)
        for (size_t i = 0; i + 1 < buf.size(); i += 2) std::swap(buf[i], buf[i + 1]);
    // The samples are stored as differences from the same channel of the pixel to the left,
    // beginning anew in each row. In 8-bit RGB, 10 20 30 followed by 5 0 1 becomes 15 20 31; sums
    // wrap round, so 250 plus 10 gives 4.
    if (Predictor == 2) {
        for (int32_t r = 0; r < rows; ++r) {
            uint8_t* row = buf.data() + r * rowBytes;
            if (Bits == 8) {
                for (int64_t i = Samples; i < rowBytes; ++i)
                    row[i] = static_cast<uint8_t>(row[i] + row[i - Samples]);
            } else if (Bits == 16) {
                const int64_t words = rowBytes / 2;
                for (int64_t i = Samples; i < words; ++i) {
                    // Copied in and out, as a row of bytes need not be aligned for 16-bit access.
                    uint16_t a, b;
                    std::memcpy(&a, row + 2 * i, 2);
                    std::memcpy(&b, row + 2 * (i - Samples), 2);
                    a = static_cast<uint16_t>(a + b);
                    std::memcpy(row + 2 * i, &a, 2);
                }
            }
        }
    }
}

// Writes full BlockWidth columns for each row, including a tile's padding beyond the picture's
// edge, so dest must have room for them. destStride counts pixels, which lets dest be a block of
// its own or a place inside a larger picture.
void TTiffSource::BlockToPixels(const std::vector<uint8_t>& buf, int32_t rows, uint32_t* dest,
                                int64_t destStride) const {
    const int64_t rowBytes = (int64_t(BlockWidth) * Samples * Bits + 7) / 8;
    if (Bits == 8 && Photometric == 2 && Samples >= 3 && (AlphaIndex < 0 || AlphaIndex == 3)) {
        // Plain 8-bit RGB(A), by far the most common: without the general loop's choices per pixel,
        // R G B (A) read as one little-endian word and turned round. A row's last pixel is read byte
        // by byte: its word would reach past the buffer.
        const uint32_t keepAlpha = AlphaIndex == 3 ? 0xFF000000u : 0, opaque = ~keepAlpha & 0xFF000000u;
        for (int32_t r = 0; r < rows; ++r) {
            const uint8_t* s = buf.data() + r * rowBytes;
            uint32_t* out = dest + r * destStride;
            for (int32_t c = 0; c + 1 < BlockWidth; ++c, s += Samples) {
                uint32_t v;
                std::memcpy(&v, s, 4);
                // With the bytes 11 22 33 44 in hex, v is 0x44332211; swapped and shifted it is
                // 0x00112233, and the alpha 0x44 comes from v's own top byte. With three samples
                // that byte belongs to the next pixel, so keepAlpha is zero and masks it out.
                out[c] = __builtin_bswap32(v) >> 8 | (v & keepAlpha) | opaque;
            }
            const uint32_t a = keepAlpha ? uint32_t(s[3]) << 24 : opaque;
            out[BlockWidth - 1] = a | uint32_t(s[0]) << 16 | uint32_t(s[1]) << 8 | s[2];
        }
        return;
    }
    const bool white = Photometric == 0;
    for (int32_t r = 0; r < rows; ++r) {
        const uint8_t* row = buf.data() + r * rowBytes;
        uint32_t* out = dest + r * destStride;
        if (Bits >= 8) {
            const int32_t step = Bits / 8; // little-endian words: the high byte is the second
            const int32_t hi = Bits == 16 ? 1 : 0;
            for (int32_t c = 0; c < BlockWidth; ++c) {
                const uint8_t* s = row + int64_t(c) * Samples * step;
                // Takes the sample's high byte: a 16-bit value 0xABCD counts as 0xAB.
                const auto sample = [&](int32_t i) { return uint32_t(s[i * step + hi]); };
                uint32_t a = AlphaIndex >= 0 ? sample(AlphaIndex) : 255;
                uint32_t v;
                if (Photometric == 2) {
                    v = sample(0) << 16 | sample(1) << 8 | sample(2);
                } else if (Photometric == 3) {
                    // A palette comes with at most 8 bits, so the sample cannot pass its end.
                    v = Palette[sample(0)] & 0xFFFFFF;
                } else {
                    uint32_t g = sample(0);
                    if (white) g = 255 - g;
                    v = g << 16 | g << 8 | g;
                }
                out[c] = a << 24 | v;
            }
        } else {
            const uint32_t maxV = (1u << Bits) - 1;
            for (int32_t c = 0; c < BlockWidth; ++c) {
                const int64_t bit = int64_t(c) * Bits;
                // Pixels are packed from the high bit down: with 2 bits, pixel 5 starts at bit 10,
                // in byte 1, and is shifted right by 8 - 2 - 2 = 4.
                const uint32_t v = (row[bit / 8] >> (8 - Bits - bit % 8)) & maxV;
                if (Photometric == 3) {
                    out[c] = Palette[v];
                } else {
                    // Spreads the range over 0 to 255: with 2 bits, value 1 becomes 1 x 255 / 3 =
                    // 85.
                    uint32_t g = v * 255 / maxV;
                    if (white) g = 255 - g;
                    out[c] = 0xFF000000u | g << 16 | g << 8 | g;
                }
            }
        }
    }
}

// The last strip holds just the rows left over: 1000 rows in strips of 300 leave 100. Tiles
// narrower than the picture are stored at full height, padding included.
int32_t TTiffSource::BlockRows(int32_t block) const {
    if (BlockWidth == Width && block / BlocksAcross == BlocksDown - 1)
        return Height - (BlocksDown - 1) * BlockHeight;
    return BlockHeight;
}

// dest needs BlockRows(block) rows, destStride pixels apart. The byte buffer is one per thread, so
// two threads can decode at once; errors from the decompressors pass through to the caller.
void TTiffSource::DecodeBlockTo(int32_t block, uint32_t* dest, int64_t destStride) const {
    const int32_t rows = BlockRows(block);
    thread_local std::vector<uint8_t> buf;
    ReadBlockBytes(block, rows, buf);
    BlockToPixels(buf, rows, dest, destStride);
    // A large strip's bytes are not kept for the next one.
    if (buf.capacity() > SpareBlockBytes) std::vector<uint8_t>().swap(buf);
}

void TTiffSource::DecodeBlock(int32_t block, TPixelArray& px) const {
    const size_t n = size_t(BlockWidth) * size_t(BlockRows(block));
    // The spare array saves allocating when it has exactly this block's size; either way px ends
    // with BlockWidth x BlockRows pixels.
    if (px.empty()) px = TakeSpareBlock(n);
    px.resize(n);
    DecodeBlockTo(block, px.data(), BlockWidth);
}

// The caller must hold BlockLock, and keep holding it while using the returned reference, as
// another thread's store may evict the block.
const TPixelArray& TTiffSource::StoreBlock(int32_t block, TPixelArray&& px) {
    TPixelArray& slot = Blocks[size_t(block)];
    // Two threads may have decoded the same block at once. The first result stays, so that the
    // ring and CachedBytes count it a single time.
    if (!slot.empty()) return slot;
    slot = std::move(px);
    CachedBytes += int64_t(slot.size()) * 4;
    // The ring lists cached blocks in the order they were stored; using a block again does not
    // move it, so the oldest one leaves first.
    Ring[size_t((RingHead + RingCount) % int32_t(Ring.size()))] = block;
    ++RingCount;
    while (CachedBytes > CacheBudget && RingCount > 1) {
        const int32_t old = Ring[size_t(RingHead)];
        if (old == block) break; // never drop the block being handed out
        CachedBytes -= int64_t(Blocks[size_t(old)].size()) * 4;
        // A small array is moved to the thread's spare; a larger one is left in the slot, and the
        // swap below frees it.
        KeepSpareBlock(std::move(Blocks[size_t(old)]));
        TPixelArray().swap(Blocks[size_t(old)]);
        RingHead = (RingHead + 1) % int32_t(Ring.size());
        --RingCount;
    }
    return slot;
}

// Visits the blocks the rectangle touches, row by row. x and y must not be negative and the
// rectangle has to lie within the picture, as nothing is clipped here. With tiles of 256, x = 500
// and w = 100 touch columns 500 / 256 = 1 to 599 / 256 = 2.
template <class F> void TTiffSource::ForEachBlock(int32_t x, int32_t y, int32_t w, int32_t h, F f) const {
    if (w <= 0 || h <= 0) return;
    for (int32_t by = y / BlockHeight; by <= (y + h - 1) / BlockHeight; ++by)
        for (int32_t bx = x / BlockWidth; bx <= (x + w - 1) / BlockWidth; ++bx) f(by * BlocksAcross + bx);
}

// Counts each touched block at its full size, also a shorter last strip, so the estimate does not
// come out too low.
bool TTiffSource::FitsCache(int32_t x, int32_t y, int32_t w, int32_t h, int64_t budget) const {
    if (w <= 0 || h <= 0) return true;
    const int64_t across = (x + w - 1) / BlockWidth - x / BlockWidth + 1;
    const int64_t down = (y + h - 1) / BlockHeight - y / BlockHeight + 1;
    return across * down * BlockWidth * BlockHeight * 4 <= budget;
}

// Copies where block and rectangle overlap; dest is the rectangle's top left corner. The block's
// rows are taken from the array's size, because the last strip is shorter.
void TTiffSource::CopyFromBlock(const TPixelArray& px, int32_t block, int32_t x, int32_t y, int32_t w,
                                int32_t h, uint32_t* dest, int32_t destStride) const {
    const int32_t rowsInBlock = static_cast<int32_t>(px.size() / size_t(BlockWidth));
    const int32_t bx0 = block % BlocksAcross * BlockWidth, by0 = block / BlocksAcross * BlockHeight;
    const int32_t c0 = std::max(x, bx0), c1 = std::min(x + w, bx0 + BlockWidth);
    const int32_t r0 = std::max(y, by0), r1 = std::min({y + h, by0 + BlockHeight, by0 + rowsInBlock});
    for (int32_t r = r0; r < r1; ++r)
        std::memcpy(dest + int64_t(r - y) * destStride + (c0 - x),
                    px.data() + int64_t(r - by0) * BlockWidth + (c0 - bx0), size_t(c1 - c0) * 4);
}

// Fills the whole rectangle, decoding on the calling thread what the cache lacks. The lock is held
// for looking up and copying, not for decoding, so another thread can use the source meanwhile. A
// damaged block throws and leaves dest partly filled.
void TTiffSource::ReadRegion(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t* dest, int32_t destStride) {
    // A rectangle whose blocks outgrow the cache pushes them out in the order it reads them, so none
    // is still there when the same rectangle is read again: the blocks wholly inside it go straight
    // to dest instead, without being stored and copied.
    const bool straight = !FitsCache(x, y, w, h, CacheBudget);
    ForEachBlock(x, y, w, h, [&](int32_t block) {
        {
            std::lock_guard<std::mutex> guard(BlockLock);
            const TPixelArray& px = Blocks[size_t(block)];
            if (!px.empty()) return CopyFromBlock(px, block, x, y, w, h, dest, destStride);
        }
        const int32_t bx0 = block % BlocksAcross * BlockWidth, by0 = block / BlocksAcross * BlockHeight;
        // Writing straight to dest needs the block's full width, padding included, inside the
        // rectangle; otherwise it would overwrite pixels outside it.
        if (straight && bx0 >= x && bx0 + BlockWidth <= x + w && by0 >= y && by0 + BlockRows(block) <= y + h)
            return DecodeBlockTo(block, dest + int64_t(by0 - y) * destStride + (bx0 - x), destStride);
        TPixelArray px;
        DecodeBlock(block, px);
        std::lock_guard<std::mutex> guard(BlockLock);
        // The guard spans both store and copy, as StoreBlock's reference is good only under the
        // lock.
        CopyFromBlock(StoreBlock(block, std::move(px)), block, x, y, w, h, dest, destStride);
    });
}

// Copies what is cached and decodes nothing, so the caller does not wait for a decoder. The gaps
// go to missing, and the answer is how many of them can still be decoded: 0 with gaps listed means
// those blocks are broken and asking again will not help. -1 means the rectangle is too large for
// this way.
int32_t TTiffSource::ReadDecoded(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t* dest,
                                 int32_t destStride, std::vector<TPixelRect>& missing) {
    // DecodeMissing applies the same half-budget test. The two must agree, or a caller would wait
    // for blocks that DecodeMissing refuses.
    if (!FitsCache(x, y, w, h, CacheBudget / 2)) return -1;
    int32_t decodable = 0;
    std::lock_guard<std::mutex> guard(BlockLock);
    ForEachBlock(x, y, w, h, [&](int32_t block) {
        const TPixelArray& px = Blocks[size_t(block)];
        if (!px.empty()) return CopyFromBlock(px, block, x, y, w, h, dest, destStride);
        const int32_t bx0 = block % BlocksAcross * BlockWidth, by0 = block / BlocksAcross * BlockHeight;
        const int32_t c0 = std::max(x, bx0), c1 = std::min(x + w, bx0 + BlockWidth);
        const int32_t r0 = std::max(y, by0), r1 = std::min(y + h, by0 + BlockHeight);
        // Clipped to the requested rectangle, in picture coordinates, so that the caller can fill
        // exactly this part from elsewhere.
        missing.push_back({c0, r0, c1 - c0, r1 - r0});
        decodable += Broken[size_t(block)] ? 0 : 1;
    });
    return decodable;
}

// Decodes at most one block per call, so that the caller can turn to a newer request in between.
// True means a block was dealt with and another call may find more; false means nothing is left to
// do or the area is too large.
bool TTiffSource::DecodeMissing(const TPixelRect& area) {
    const int32_t x = std::max(area.X, 0), y = std::max(area.Y, 0);
    // Clipped to the picture, with the sum in 64 bits so that an area reaching far out cannot
    // overflow.
    const auto x2 = static_cast<int32_t>(std::min<int64_t>(int64_t(area.X) + area.W, Width));
    const auto y2 = static_cast<int32_t>(std::min<int64_t>(int64_t(area.Y) + area.H, Height));
    if (!FitsCache(x, y, x2 - x, y2 - y, CacheBudget / 2)) return false;
    // Nearest the area's centre first: an area reaching ahead of a moving view has its centre
    // ahead too.
    const int64_t cx = int64_t(x) + x2, cy = int64_t(y) + y2;
    int32_t next = -1;
    int64_t nearest = INT64_MAX;
    {
        std::lock_guard<std::mutex> guard(BlockLock);
        ForEachBlock(x, y, x2 - x, y2 - y, [&](int32_t block) {
            // Without the test for Broken the same damaged block would be picked on each call and
            // the others would not get their turn.
            if (!Blocks[size_t(block)].empty() || Broken[size_t(block)]) return;
            // Centres are compared at twice their value to stay in whole numbers: cx is x + x2,
            // and column 1 of 256-pixel tiles has its centre at 384, here 3 x 256 = 768.
            const int64_t dx = (int64_t(block % BlocksAcross) * 2 + 1) * BlockWidth - cx;
            const int64_t dy = (int64_t(block / BlocksAcross) * 2 + 1) * BlockHeight - cy;
            if (dx * dx + dy * dy < nearest) {
                nearest = dx * dx + dy * dy;
                next = block;
            }
        });
    }
    if (next < 0) return false;
    TPixelArray px;
    try {
        DecodeBlock(next, px);
    } catch (const std::exception&) {
        std::lock_guard<std::mutex> guard(BlockLock);
        // The block is remembered as undecodable, and the answer is true because its neighbours
        // may still be waiting.
        Broken[size_t(next)] = 1;
        return true;
    }
    // Locked again only after decoding. ReadRegion may have stored the same block meanwhile, in
    // which case StoreBlock keeps that one.
    std::lock_guard<std::mutex> guard(BlockLock);
    StoreBlock(next, std::move(px));
    return true;
}

int64_t TTiffSource::MemoryUsed() const {
    std::lock_guard<std::mutex> guard(BlockLock);
    return CachedBytes;
}

// Frees the decoded blocks but leaves the Broken marks, so damaged blocks are not tried again by
// DecodeMissing.
void TTiffSource::ReleaseCache() {
    std::lock_guard<std::mutex> guard(BlockLock);
    for (auto& b : Blocks) TPixelArray().swap(b);
    RingHead = RingCount = 0;
    CachedBytes = 0;
}

// ---------------------------------------------------------------------------------------------
// PNG and JPEG

namespace {

// Our own decoder for the common PNG; false, its store freed, leaves the file to Qt's road.
template <class TStore>
bool DecodeOwnPng(const std::function<bool(const TPngStore&)>& decode, bool downloaded, TStore& pixels,
                  int32_t& width, int32_t& height) {
    // allocated is kept apart from taken because the decoder may ask for its store and give up
    // afterwards; those pixels must then be freed before Qt's road allocates its own.
    bool taken = false, allocated = false;
    int32_t w = 0, h = 0;
    {
        // Ends before the pixels may be freed below.
        std::optional<TPrefaultPages> prefault;
        // Called by the decoder once it knows the size. A null answer refuses the picture, which
        // then falls to Qt's road.
        const auto store = [&](int32_t sw, int32_t sh) -> uint32_t* {
            // The same limits as Qt's road, which words the refusal.
            if (downloaded ? sw > MaxDownloadedImageSide || sh > MaxDownloadedImageSide
                           : int64_t(sw) * sh * 4 > MaxLocalImageBytes)
                return nullptr;
            const size_t n = size_t(sw) * size_t(sh);
            uint32_t* px = AllocatePixels(pixels, n);
            allocated = true;
            // A vector's pixels were zeroed, so touched, by their allocation already.
            if constexpr (std::is_same_v<TStore, TCallocPixels>) prefault.emplace(px, n * 4);
            w = sw;
            h = sh;
            return px;
        };
        taken = decode(store);
    }
    if (taken) {
        width = w;
        height = h;
    } else if (allocated) {
        FreePixels(pixels);
    }
    return taken;
}

} // namespace

// Decodes the whole picture at once. The file's extension picks the format: .png is PNG, anything
// else is read as JPEG.
TMemSource::TMemSource(const std::string& path) {
    // Read as the decoder asks, so that the pixels are all that is held.
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(path + ": " + file.errorString().toStdString());
    const bool png = LowerAscii(fs::path(path).extension().string()) == ".png";
    // Qt gives -1 for a file without a descriptor; our PNG decoder is passed over then.
    const int fd = file.handle();
    if (png && fd >= 0 &&
        DecodeOwnPng([fd](const TPngStore& store) { return DecodePngFile(fd, store); }, false, Pixels, Width,
                     Height))
        return;
    if (!png) {
        // Mapped, not read: the file's bytes are not held beside the pixels.
        const qint64 size = file.size();
        if (uchar* mapped = size > 0 ? file.map(0, size) : nullptr) {
            // Unmaps on each way out, exceptions included. It is declared before the byte array,
            // the buffer and the reader, so it is destroyed after them, when nobody looks at the
            // mapping any more.
            struct TUnmap {
                QFile& File;
                uchar* At;
                ~TUnmap() { File.unmap(At); }
            } unmap{file, mapped};
            CheckJpegComplete(std::string_view(reinterpret_cast<const char*>(mapped), size_t(size)));
            // The decoder reads a buffer's bytes in place, where it would copy a file's in small reads.
            const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), size);
            QBuffer device;
            device.setData(bytes);
            device.open(QIODevice::ReadOnly);
            QImageReader reader(&device, "jpeg");
            DecodeWith(reader, false, Pixels, Width, Height);
            return;
        } else {
            // An empty file or a failed mapping comes here. The bytes are read just for the check
            // and freed at the end of this branch, and the file is rewound for the reader below.
            const QByteArray all = file.readAll();
            CheckJpegComplete(std::string_view(all.constData(), size_t(all.size())));
            file.seek(0);
        }
    }
    QImageReader reader(&file, png ? "png" : "jpeg");
    DecodeWith(reader, false, Pixels, Width, Height);
}

// Copies rows without clipping; the caller keeps the rectangle inside the picture.
void TMemSource::ReadRegion(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t* dest, int32_t destStride) {
    for (int32_t i = 0; i < h; ++i)
        std::memcpy(dest + int64_t(i) * destStride, Pixels.get() + int64_t(y + i) * Width + x, size_t(w) * 4);
}

// Downloaded bytes have no file name to go by, so the signature decides between PNG and JPEG, and
// the limits for downloads apply.
void DecodeImageBytes(const std::string& bytes, TPixelArray& pixels, int32_t& width, int32_t& height) {
    static const char pngSig[8] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n'};
    const char* format;
    if (bytes.size() >= 8 && std::memcmp(bytes.data(), pngSig, 8) == 0)
        format = "png";
    else if (bytes.size() >= 3 && static_cast<uint8_t>(bytes[0]) == 0xFF &&
             static_cast<uint8_t>(bytes[1]) == 0xD8 && static_cast<uint8_t>(bytes[2]) == 0xFF)
        format = "jpeg";
    else
        throw ERasterFile("A kép formátuma nem PNG / JPEG.");
    if (format[0] == 'j') CheckJpegComplete(bytes);
    if (format[0] == 'p' &&
        DecodeOwnPng([&bytes](const TPngStore& store) { return DecodePngBytes(bytes, store); }, true, pixels,
                     width, height))
        return;
    // Refers to the caller's bytes without copying them; they outlive the reader, which ends with
    // this function.
    QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer device(&data);
    device.open(QIODevice::ReadOnly);
    QImageReader reader(&device, format);
    DecodeWith(reader, true, pixels, width, height);
}

// ---------------------------------------------------------------------------------------------
// World files and opening

std::string FindWorldFile(const std::string& path) {
    // Looks for the picture's name with a world file's extension, first by direct lookup and then
    // by searching the folder; an empty answer means there is none.
    const fs::path p = fs::path(path);
    const std::string ext = p.extension().string();
    std::vector<std::string> candidates;
    // First and last letter of the extension plus w: .tif and .tiff both give .tfw, .jpeg gives
    // .jgw. The size test makes sure that there are two letters to take.
    if (ext.size() > 2) candidates.push_back(std::string(".") + ext[1] + ext.back() + "w");
    candidates.push_back(ext + "w");
    candidates.push_back(".wld");
    for (const auto& cand : candidates) {
        for (const std::string& form : {LowerAscii(cand), UpperAscii(cand)}) {
            fs::path t = p;
            t.replace_extension(fs::path(form));
            std::error_code ec;
            if (fs::exists(t, ec)) return t.string();
        }
    }
    // On a file system that tells case apart, names such as Map.Tfw are missed by the direct
    // lookups, so the folder's entries are compared in lower case.
    const std::string stem = LowerAscii(p.stem().string());
    fs::path folder = p.parent_path();
    std::error_code ec;
    // With ec given, a folder that cannot be opened yields no entries instead of an exception.
    for (const auto& entry : fs::directory_iterator(folder.empty() ? fs::path(".") : folder, ec)) {
        const fs::path name = entry.path().filename();
        if (LowerAscii(name.stem().string()) != stem) continue;
        const std::string fext = LowerAscii(name.extension().string());
        for (const auto& cand : candidates)
            if (!cand.empty() && fext == LowerAscii(cand)) return (folder / name).string();
    }
    return {};
}

// Expects six numbers on lines of their own, in the order A, D, B, E, C, F. Empty lines are
// skipped and lines after the sixth are not read; geo is changed only on success.
bool ReadWorldFile(const std::string& path, TRasterGeoRef& geo) {
    std::ifstream in{fs::path(path)};
    if (!in) return false;
    double v[6];
    int32_t n = 0;
    std::string line;
    while (n < 6 && std::getline(in, line)) {
        if (Trim(line).empty()) continue;
        // The invariant reader takes a decimal comma as a point, whatever the desktop's locale.
        if (!TryStrToFloatInv(line, v[n])) return false;
        ++n;
    }
    if (n < 6) return false;
    TRasterGeoRef g;
    g.A = v[0];
    g.D = v[1];
    g.B = v[2];
    g.E = v[3];
    // A world file places the centre of the first pixel, while C and F mean its outer corner: with
    // A = 2 and B = 0, a stored x of 101 gives 101 - 1 = 100.
    g.C = v[4] - (g.A + g.B) / 2;
    g.F = v[5] - (g.D + g.E) / 2;
    // Written as a negated comparison so that a NaN is refused together with a zero determinant.
    if (!(std::fabs(g.A * g.E - g.B * g.D) > 0)) return false;
    g.Valid = true;
    geo = g;
    return true;
}

// Makes the path absolute from the current directory and resolves "." and ".." by text alone, so
// the file need not exist and links are not followed. If that fails the path comes back as given.
std::string ExpandRasterPath(const std::string& path) {
    std::error_code ec;
    const fs::path abs = fs::absolute(fs::path(path), ec);
    return ec ? path : abs.lexically_normal().string();
}

// The caller owns the returned source and must delete it; until the release at the end a
// unique_ptr holds it, so an exception on the way does not leak it.
TRasterSource* OpenRasterFile(const std::string& path) {
    if (!IsRegularFile(path)) throw ERasterFile("A fájl nem található: " + path);
    const std::string ext = LowerAscii(fs::path(path).extension().string());
    std::unique_ptr<TRasterSource> src;
    if (ext == ".tif" || ext == ".tiff")
        src = std::make_unique<TTiffSource>(path);
    else if (ext == ".jpg" || ext == ".jpeg" || ext == ".png")
        src = std::make_unique<TMemSource>(path);
    else
        throw ERasterFile("Ismeretlen képformátum: " + ext);
    // Georeferencing inside the file goes before a world file. A missing or unreadable world file
    // is no error: the picture just stays without a place.
    if (!src->GeoRef.Valid) {
        const std::string world = FindWorldFile(path);
        TRasterGeoRef g;
        if (!world.empty() && ReadWorldFile(world, g)) src->GeoRef = g;
    }
    return src.release();
}
