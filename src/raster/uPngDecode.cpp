#include "raster/uPngDecode.h"

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <libdeflate.h>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>
#include <zlib.h>

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#ifdef __x86_64__
#include <immintrin.h>
#endif

#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr uint8_t Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// libpng's default limits, which Qt's reader keeps: it refuses wider or taller images and skips
// larger ancillary chunks. Files beyond them are left to it.
constexpr uint32_t MaxSide = 1000000;
constexpr uint32_t MaxAncillaryBytes = 8000000;
// Large enough that a read costs little beside its bytes; the IDAT payloads in it go to zlib
// without a copy.
constexpr size_t ReadBlock = size_t(1) << 20;
// Room after a row buffer for the 16-byte loads that run over its end.
constexpr size_t RowPad = 16;

uint32_t Be32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

struct THeader {
    int32_t Width = 0, Height = 0;
    int32_t Channels = 0; // 3 or 4
    size_t RowBytes = 0;  // of an unfiltered row
    size_t RawBytes = 0;  // of the whole image stream: the rows with their filter bytes
};

// The bytes in order, from memory or from a file a block at a time.
class TByteReader {
public:
    explicit TByteReader(std::string_view bytes) : Memory(bytes), Size(bytes.size()) {}
    TByteReader(int fd, uint64_t size) : Fd(fd), Size(size) {}

    // Up to n bytes at the position, valid until the next call; 0 at the end or on a read error.
    size_t Next(size_t n, const uint8_t*& at) {
        if (Pos >= Size) return 0;
        uint64_t end = Size;
        if (Fd < 0) {
            at = reinterpret_cast<const uint8_t*>(Memory.data()) + Pos;
        } else {
            if ((Pos < BufStart || Pos >= BufStart + BufLen) && !Fill()) return 0;
            at = Buffer.data() + (Pos - BufStart);
            end = BufStart + BufLen;
        }
        n = size_t(std::min<uint64_t>(n, end - Pos));
        Pos += n;
        return n;
    }
    bool Read(uint8_t* out, size_t n) {
        while (n > 0) {
            const uint8_t* at = nullptr;
            const size_t k = Next(n, at);
            if (k == 0) return false;
            std::memcpy(out, at, k);
            out += k;
            n -= k;
        }
        return true;
    }
    void Seek(uint64_t pos) { Pos = pos; }
    uint64_t Length() const { return Size; }

private:
    bool Fill() {
        if (Buffer.empty()) Buffer.resize(size_t(std::min<uint64_t>(Size, ReadBlock)));
        BufStart = Pos;
        BufLen = 0;
        const size_t want = size_t(std::min<uint64_t>(Buffer.size(), Size - Pos));
        while (BufLen < want) {
            const ssize_t got = pread(Fd, Buffer.data() + BufLen, want - BufLen, off_t(Pos + BufLen));
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) break;
            BufLen += size_t(got);
        }
        return BufLen > 0;
    }

    std::string_view Memory;
    int Fd = -1;
    uint64_t Size = 0, Pos = 0, BufStart = 0;
    size_t BufLen = 0;
    std::vector<uint8_t> Buffer;
};

// The signature and IHDR, as the first 33 bytes.
bool ReadHeader(TByteReader& in, THeader& h) {
    uint8_t b[33];
    if (!in.Read(b, sizeof b) || std::memcmp(b, Signature, 8) != 0) return false;
    if (Be32(b + 8) != 13 || std::memcmp(b + 12, "IHDR", 4) != 0) return false;
    if (libdeflate_crc32(0, b + 12, 17) != Be32(b + 29)) return false;
    const uint32_t w = Be32(b + 16), rows = Be32(b + 20);
    if (w == 0 || rows == 0 || w > MaxSide || rows > MaxSide) return false;
    // Depth, colour type, compression, filter method, interlace.
    if (b[24] != 8 || (b[25] != 2 && b[25] != 6) || b[26] != 0 || b[27] != 0 || b[28] != 0) return false;
    h.Width = int32_t(w);
    h.Height = int32_t(rows);
    h.Channels = b[25] == 2 ? 3 : 4;
    h.RowBytes = size_t(w) * size_t(h.Channels);
    h.RawBytes = (h.RowBytes + 1) * rows;
    return true;
}

bool IsLetter(uint8_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The chunks after IHDR up to IEND, every CRC checked, each IDAT payload handed to onIdat in runs as
// it is read (before its CRC is known: a bad one answers false all the same). False for anything
// this road leaves to Qt's reader.
template <class F> bool WalkChunks(TByteReader& in, const THeader& h, F&& onIdat) {
    // No IDAT of a sound stream is longer than the whole stream stored uncompressed.
    const size_t maxIdat = h.RawBytes + 6 + 5 * (h.RawBytes / 32566 + 1);
    bool inIdat = false, afterIdat = false;
    for (;;) {
        uint8_t head[8];
        if (!in.Read(head, 8)) return false;
        const uint32_t length = Be32(head);
        const uint8_t* type = head + 4;
        if (length > 0x7FFFFFFFu || !std::all_of(type, type + 4, IsLetter)) return false;
        const bool idat = std::memcmp(type, "IDAT", 4) == 0, iend = std::memcmp(type, "IEND", 4) == 0;
        if (idat) {
            if (afterIdat || length > maxIdat) return false;
            inIdat = true;
        } else {
            afterIdat = afterIdat || inIdat;
            inIdat = false;
            // Critical chunks (upper-case first letter) other than IEND: PLTE, a second IHDR or one
            // unknown; tRNS would give RGB an alpha.
            const bool critical = (type[0] & 0x20) == 0;
            if ((critical && !iend) || std::memcmp(type, "tRNS", 4) == 0 || length > MaxAncillaryBytes)
                return false;
            if (iend && length != 0) return false;
        }
        uint32_t crc = libdeflate_crc32(0, type, 4);
        for (size_t left = length; left > 0;) {
            const uint8_t* at = nullptr;
            const size_t n = in.Next(left, at);
            if (n == 0) return false;
            crc = libdeflate_crc32(crc, at, n);
            if (idat && !onIdat(at, n)) return false;
            left -= n;
        }
        uint8_t stored[4];
        if (!in.Read(stored, 4) || Be32(stored) != crc) return false;
        if (iend) return true;
    }
}

// ---- Rows

// Sub, Average and Paeth predict each byte from the pixel to the left (a), the one above (b) and the
// one above that (c): a chain from pixel to pixel, so one pixel a step with its bytes side by side.
#ifdef __SSE2__
using TLanes = __m128i; // a pixel's bytes in 16-bit lanes

// Three bytes put together in a register: a memcpy of three goes through the stack, and its 4-byte
// reload waits for the stores.
template <int Bpp> [[gnu::always_inline]] inline TLanes LoadPixel(const uint8_t* p) {
    uint32_t v;
    if constexpr (Bpp == 4) {
        std::memcpy(&v, p, 4);
    } else {
        uint16_t low;
        std::memcpy(&low, p, 2);
        v = uint32_t(low) | uint32_t(p[2]) << 16;
    }
    return _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(v)), _mm_setzero_si128());
}

// cur has room for a 4-byte store at its last pixel.
template <int Bpp, class F>
[[gnu::always_inline]] inline void UndoFromLeft(const uint8_t* x, const uint8_t* up, uint8_t* cur, size_t n,
                                                F predict) {
    const TLanes low = _mm_set1_epi16(0xFF);
    TLanes a = _mm_setzero_si128(), c = a;
    for (size_t i = 0; i < n; i += Bpp) {
        const TLanes b = LoadPixel<Bpp>(up + i);
        a = _mm_and_si128(_mm_add_epi16(predict(a, b, c), LoadPixel<Bpp>(x + i)), low);
        c = b;
        const auto v = uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(a, a)));
        std::memcpy(cur + i, &v, 4);
    }
}

inline TLanes Abs16(TLanes v) {
    return _mm_max_epi16(v, _mm_sub_epi16(_mm_setzero_si128(), v));
}

inline TLanes Select(TLanes mask, TLanes yes, TLanes no) {
    return _mm_or_si128(_mm_and_si128(mask, yes), _mm_andnot_si128(mask, no));
}

inline TLanes SubPredict(TLanes a, TLanes, TLanes) {
    return a;
}

inline TLanes AveragePredict(TLanes a, TLanes b, TLanes) {
    return _mm_srli_epi16(_mm_add_epi16(a, b), 1);
}

// Nearest of a, b, c to a + b - c, ties in that order.
inline TLanes PaethPredict(TLanes a, TLanes b, TLanes c) {
    const TLanes bc = _mm_sub_epi16(b, c), ac = _mm_sub_epi16(a, c);
    const TLanes pa = Abs16(bc), pb = Abs16(ac), pc = Abs16(_mm_add_epi16(bc, ac));
    const TLanes ab = Select(_mm_cmpgt_epi16(pa, pb), b, a);
    return Select(_mm_cmpgt_epi16(_mm_min_epi16(pa, pb), pc), c, ab);
}
#else
template <int Bpp, class F>
[[gnu::always_inline]] inline void UndoFromLeft(const uint8_t* x, const uint8_t* up, uint8_t* cur, size_t n,
                                                F predict) {
    uint8_t a[Bpp] = {}, c[Bpp] = {};
    for (size_t i = 0; i < n; i += Bpp)
        for (int k = 0; k < Bpp; ++k) {
            const uint8_t b = up[i + k];
            a[k] = uint8_t(x[i + k] + predict(a[k], b, c[k]));
            c[k] = b;
            cur[i + k] = a[k];
        }
}

inline int SubPredict(int a, int, int) {
    return a;
}

inline int AveragePredict(int a, int b, int) {
    return (a + b) >> 1;
}

inline int PaethPredict(int a, int b, int c) {
    const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
    const int ab = pb < pa ? b : a;
    return pc < std::min(pa, pb) ? c : ab;
}
#endif

void UndoUp(const uint8_t* x, const uint8_t* up, uint8_t* cur, size_t n) {
    size_t i = 0;
#ifdef __SSE2__
    for (; i + 16 <= n; i += 16)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(cur + i),
                         _mm_add_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(x + i)),
                                      _mm_loadu_si128(reinterpret_cast<const __m128i*>(up + i))));
#endif
    for (; i < n; ++i) cur[i] = uint8_t(x[i] + up[i]);
}

template <int Bpp>
bool Unfilter(uint8_t filter, const uint8_t* x, const uint8_t* up, uint8_t* cur, size_t n) {
    switch (filter) {
    case 0:
        std::memcpy(cur, x, n);
        return true;
    case 1:
        UndoFromLeft<Bpp>(x, up, cur, n, SubPredict);
        return true;
    case 2:
        UndoUp(x, up, cur, n);
        return true;
    case 3:
        UndoFromLeft<Bpp>(x, up, cur, n, AveragePredict);
        return true;
    case 4:
        UndoFromLeft<Bpp>(x, up, cur, n, PaethPredict);
        return true;
    default:
        return false;
    }
}

// R, G, B bytes to 0xFFRRGGBB; s may be read up to 16 bytes past the row.
void ExpandRgbPlain(const uint8_t* s, uint32_t* out, int32_t w) {
    for (int32_t i = 0; i < w; ++i, s += 3)
        out[i] = 0xFF000000u | uint32_t(s[0]) << 16 | uint32_t(s[1]) << 8 | s[2];
}

#ifdef __x86_64__
// The build asks for no more than SSE2: the byte shuffle is chosen at run time.
[[gnu::target("ssse3")]] void ExpandRgbShuffle(const uint8_t* s, uint32_t* out, int32_t w) {
    const __m128i order = _mm_setr_epi8(2, 1, 0, -1, 5, 4, 3, -1, 8, 7, 6, -1, 11, 10, 9, -1);
    const __m128i alpha = _mm_set1_epi32(int32_t(0xFF000000u));
    int32_t i = 0;
    for (; i + 4 <= w; i += 4)
        _mm_storeu_si128(
            reinterpret_cast<__m128i*>(out + i),
            _mm_or_si128(
                _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 3 * size_t(i))), order),
                alpha));
    ExpandRgbPlain(s + 3 * size_t(i), out + i, w - i);
}

const bool HasSsse3 = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("ssse3") != 0;
}();
#endif

void ExpandRgb(const uint8_t* s, uint32_t* out, int32_t w) {
#ifdef __x86_64__
    if (HasSsse3) return ExpandRgbShuffle(s, out, w);
#endif
    ExpandRgbPlain(s, out, w);
}

// R, G, B, A bytes to 0xAARRGGBB: in memory, R and B change places.
void ExpandRgba(const uint8_t* s, uint32_t* out, int32_t w) {
    int32_t i = 0;
#ifdef __SSE2__
    const __m128i ga = _mm_set1_epi32(int32_t(0xFF00FF00u)), rb = _mm_set1_epi32(0x00FF00FF);
    for (; i + 4 <= w; i += 4) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 4 * size_t(i)));
        const __m128i br = _mm_and_si128(v, rb);
        _mm_storeu_si128(
            reinterpret_cast<__m128i*>(out + i),
            _mm_or_si128(_mm_and_si128(v, ga), _mm_or_si128(_mm_slli_epi32(br, 16), _mm_srli_epi32(br, 16))));
    }
#endif
    for (s += 4 * size_t(i); i < w; ++i, s += 4)
        out[i] = uint32_t(s[3]) << 24 | uint32_t(s[0]) << 16 | uint32_t(s[1]) << 8 | s[2];
}

// Filtered rows in, pixel rows out, keeping the unfiltered row above.
class TRowDecoder {
public:
    explicit TRowDecoder(const THeader& h)
        : Width(h.Width), Rgb(h.Channels == 3), RowBytes(h.RowBytes), Above(h.RowBytes + RowPad, 0),
          Current(h.RowBytes + RowPad, 0) {}

    // filtered starts with the filter byte; out may overlap it.
    bool Row(const uint8_t* filtered, uint32_t* out) {
        const bool ok = Rgb ? Unfilter<3>(filtered[0], filtered + 1, Above.data(), Current.data(), RowBytes)
                            : Unfilter<4>(filtered[0], filtered + 1, Above.data(), Current.data(), RowBytes);
        if (!ok) return false;
        if (Rgb)
            ExpandRgb(Current.data(), out, Width);
        else
            ExpandRgba(Current.data(), out, Width);
        Above.swap(Current);
        return true;
    }

private:
    int32_t Width;
    bool Rgb;
    size_t RowBytes;
    std::vector<uint8_t> Above, Current;
};

// ---- The two roads

enum TInPlace : int { ipDone, ipFailed, ipStream };

// RGB whose compressed stream fits before the filtered rows in the pixel store: the stream is gathered
// at its front and inflated whole by libdeflate into its tail, then the rows are expanded from the
// front. Raw row i + 1 starts at (w - 1)(h - 1 - i) bytes or more past pixel row i's end, so no row
// is overwritten before it is read, and no buffer of the picture's size is needed beside the store.
TInPlace DecodeInPlace(TByteReader& in, const THeader& h, uint32_t* px) {
    auto* const bytes = reinterpret_cast<uint8_t*>(px);
    const size_t tail = size_t(h.Width) * size_t(h.Height) * 4 - h.RawBytes;
    size_t packed = 0;
    bool fits = true;
    const bool walked = WalkChunks(in, h, [&](const uint8_t* at, size_t n) {
        if (n > tail - packed) return fits = false;
        std::memcpy(bytes + packed, at, n);
        packed += n;
        return true;
    });
    if (!walked) return fits ? ipFailed : ipStream;
    // Qt's reader inflates with the full window whatever the stream names, as libdeflate does.
    const std::unique_ptr<libdeflate_decompressor, void (*)(libdeflate_decompressor*)> inflater(
        libdeflate_alloc_decompressor(), libdeflate_free_decompressor);
    if (!inflater) return ipStream;
    size_t used = 0, made = 0;
    if (libdeflate_zlib_decompress_ex(inflater.get(), bytes, packed, bytes + tail, h.RawBytes, &used,
                                      &made) != LIBDEFLATE_SUCCESS ||
        used != packed || made != h.RawBytes)
        return ipFailed;
    TRowDecoder rows(h);
    const size_t stride = h.RowBytes + 1;
    for (int32_t y = 0; y < h.Height; ++y)
        if (!rows.Row(bytes + tail + size_t(y) * stride, px + size_t(y) * size_t(h.Width))) return ipFailed;
    return ipDone;
}

// Batches of whole rows, much larger than zlib's window, so that its copies into the window cost
// little.
constexpr size_t BatchBytes = size_t(1) << 20;
// From this many bytes of rows on, they are turned into pixels on a second thread while the next
// batch is inflated: below it the thread costs more than it saves.
constexpr size_t ThreadedRawBytes = size_t(8) << 20;

// Turns batches of filtered rows into pixel rows, in order, on a thread of its own or, for a small
// image, at once.
class TRowWorker {
public:
    TRowWorker(const THeader& h, uint32_t* px, size_t batchBytes)
        : Rows(h), Width(size_t(h.Width)), Stride(h.RowBytes + 1), Pixels(px) {
        const bool threaded = h.RawBytes >= ThreadedRawBytes;
        // Three: one being inflated, one being turned into pixels, one ready for either.
        Buffers.resize(threaded ? 3 : 1);
        for (auto& b : Buffers) {
            b.resize(batchBytes);
            Free.push_back(b.data());
        }
        if (!threaded) return;
        try {
            Worker = std::thread([this] { Run(); });
        } catch (const std::system_error&) {
            // No thread to be had: Give decodes at once.
        }
    }
    ~TRowWorker() {
        {
            std::lock_guard<std::mutex> guard(Lock);
            Stop = true;
        }
        Changed.notify_all();
        if (Worker.joinable()) Worker.join();
    }
    TRowWorker(const TRowWorker&) = delete;
    TRowWorker& operator=(const TRowWorker&) = delete;

    // A batch to inflate into; nullptr once a row has failed.
    uint8_t* Take() {
        std::unique_lock<std::mutex> guard(Lock);
        Changed.wait(guard, [this] { return !Free.empty() || Failed; });
        if (Failed) return nullptr;
        uint8_t* b = Free.back();
        Free.pop_back();
        return b;
    }
    // The next rows of the image, filtered, in a batch from Take.
    void Give(uint8_t* batch, size_t rows) {
        if (!Worker.joinable()) return Decode(batch, rows);
        {
            std::lock_guard<std::mutex> guard(Lock);
            Queue.push_back({batch, rows});
        }
        Changed.notify_all();
    }
    // Waits for every row given; false if one had an unknown filter.
    bool Finish() {
        std::unique_lock<std::mutex> guard(Lock);
        Changed.wait(guard, [this] { return (Queue.empty() && !Working) || Failed; });
        return !Failed;
    }

private:
    struct TBatch {
        uint8_t* Bytes;
        size_t Rows;
    };
    void Decode(uint8_t* batch, size_t rows) {
        bool ok = true;
        for (size_t r = 0; r < rows && ok; ++r, ++Y) ok = Rows.Row(batch + r * Stride, Pixels + Y * Width);
        std::lock_guard<std::mutex> guard(Lock);
        Failed = Failed || !ok;
        Working = false;
        Free.push_back(batch);
    }
    void Run() {
        for (;;) {
            TBatch next{};
            {
                std::unique_lock<std::mutex> guard(Lock);
                Changed.wait(guard, [this] { return !Queue.empty() || Stop; });
                if (Queue.empty()) return;
                next = Queue.front();
                Queue.pop_front();
                Working = true;
            }
            Decode(next.Bytes, next.Rows);
            Changed.notify_all();
        }
    }

    TRowDecoder Rows; // the worker's alone while it runs
    size_t Width, Stride;
    uint32_t* Pixels;
    size_t Y = 0;
    std::vector<std::vector<uint8_t>> Buffers;
    std::mutex Lock;
    std::condition_variable Changed;
    std::vector<uint8_t*> Free;
    std::deque<TBatch> Queue;
    bool Working = false, Failed = false, Stop = false;
    std::thread Worker;
};

// zlib's inflate a batch of rows at a time, straight from the chunks as they are read.
bool DecodeStreaming(TByteReader& in, const THeader& h, uint32_t* px) {
    z_stream zs{};
    // The full window whatever the stream names, as Qt's reader inflates it.
    if (inflateInit2(&zs, 15) != Z_OK) return false;
    struct TEnd {
        z_stream& Z;
        ~TEnd() { inflateEnd(&Z); }
    } end{zs};
    const size_t stride = h.RowBytes + 1;
    const size_t batchBytes = stride * std::max<size_t>(1, BatchBytes / stride);
    TRowWorker rows(h, px, batchBytes);
    uint8_t* batch = rows.Take();
    size_t filled = 0; // bytes inflated into the batch
    int32_t given = 0; // rows handed to the worker
    bool ended = false;
    uint8_t spare = 0;
    const bool walked = WalkChunks(in, h, [&](const uint8_t* at, size_t n) {
        if (ended) return false; // more data after the stream's end
        zs.next_in = const_cast<Bytef*>(at);
        zs.avail_in = static_cast<uInt>(n);
        while (zs.avail_in > 0) {
            const bool all = given == h.Height;
            const size_t due = size_t(h.Height - given) * stride;
            if (all) {
                // One byte more than the image would be too much image data.
                zs.next_out = &spare;
                zs.avail_out = 1;
            } else {
                zs.next_out = batch + filled;
                zs.avail_out = static_cast<uInt>(std::min(batchBytes, due) - filled);
            }
            const int rc = inflate(&zs, Z_NO_FLUSH);
            if (all) {
                if (zs.avail_out == 0) return false;
            } else if ((filled = size_t(zs.next_out - batch)) == std::min(batchBytes, due)) {
                rows.Give(batch, filled / stride);
                given += int32_t(filled / stride);
                filled = 0;
                if (given < h.Height && !(batch = rows.Take())) return false;
            }
            if (rc == Z_STREAM_END) {
                ended = true;
                return zs.avail_in == 0;
            }
            if (rc != Z_OK) return false;
        }
        return true;
    });
    return rows.Finish() && walked && ended && given == h.Height;
}

bool Decode(TByteReader& in, const TPngStore& store) {
    THeader h;
    if (!ReadHeader(in, h)) return false;
    const uint64_t afterHeader = 33;
    uint32_t* px = store(h.Width, h.Height);
    if (!px) return false;
    const size_t storeBytes = size_t(h.Width) * size_t(h.Height) * 4;
    if (h.Channels == 3 && in.Length() <= storeBytes - h.RawBytes) {
        const TInPlace got = DecodeInPlace(in, h, px);
        if (got != ipStream) return got == ipDone;
        in.Seek(afterHeader);
    }
    return DecodeStreaming(in, h, px);
}

} // namespace

bool DecodePngBytes(std::string_view bytes, const TPngStore& store) {
    TByteReader in(bytes);
    return Decode(in, store);
}

bool DecodePngFile(int fd, const TPngStore& store) {
    struct stat st {};
    if (fd < 0 || fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return false;
    TByteReader in(fd, uint64_t(st.st_size));
    return Decode(in, store);
}
