/*
 * Reads little-endian fields out of a metafile's bytes and builds the record walk and the header
 * reader on them. IsHeader gates both: without a valid first record the walk is empty and
 * ReadEmfHeader fails. The record views point into the caller's bytes, which must outlive them.
 */
#include "render/uEmfReader.h"

#include <cstring>

uint32_t EmfU32(std::string_view data, size_t offset) {
    // Comparing offset first keeps the subtraction from wrapping; at offset 85 of 88 bytes only 3
    // are left, so the result is 0.
    if (offset > data.size() || data.size() - offset < 4) return 0;
    const auto* p = reinterpret_cast<const unsigned char*>(data.data() + offset);
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

int32_t EmfI32(std::string_view data, size_t offset) {
    return static_cast<int32_t>(EmfU32(data, offset));
}

uint16_t EmfU16(std::string_view data, size_t offset) {
    if (offset > data.size() || data.size() - offset < 2) return 0;
    const auto* p = reinterpret_cast<const unsigned char*>(data.data() + offset);
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

float EmfF32(std::string_view data, size_t offset) {
    const uint32_t u = EmfU32(data, offset);
    float f = 0;
    std::memcpy(&f, &u, sizeof f);
    return f;
}

namespace {
bool IsHeader(std::string_view bytes) {
    // 88 bytes are the header without its extensions; the record's own size must also fit in the
    // data.
    return bytes.size() >= 88 && EmfU32(bytes, 0) == EMR_HEADER && EmfU32(bytes, 4) >= 88 &&
           EmfU32(bytes, 4) <= bytes.size() && EmfU32(bytes, 40) == EmfSignature;
}

TEmfRect RectAt(std::string_view d, size_t at) {
    return {EmfI32(d, at), EmfI32(d, at + 4), EmfI32(d, at + 8), EmfI32(d, at + 12)};
}
} // namespace

std::vector<TEmfRecordView> WalkEmfRecords(std::string_view bytes) {
    std::vector<TEmfRecordView> records;
    if (!IsHeader(bytes)) return records;
    size_t at = 0;
    while (bytes.size() - at >= 8) {
        const uint32_t type = EmfU32(bytes, at);
        const uint32_t size = EmfU32(bytes, at + 4);
        // A size of at least 8 ensures progress, and the upper bound keeps the next position
        // within the bytes.
        if (size < 8 || size > bytes.size() - at) break;
        records.push_back({type, size, at, bytes.substr(at, size)});
        at += size;
        if (type == EMR_EOF) break;
    }
    return records;
}

bool ReadEmfHeader(std::string_view bytes, TEmfHeaderInfo& info) {
    info = TEmfHeaderInfo{};
    if (!IsHeader(bytes)) return false;
    // Cutting at the header's own size keeps a bad description offset from reading later records.
    const std::string_view h = bytes.substr(0, EmfU32(bytes, 4));
    info.Bounds = RectAt(h, 8);
    info.Frame = RectAt(h, 24);
    info.Bytes = EmfU32(h, 48);
    info.Records = EmfU32(h, 52);
    info.Handles = EmfU16(h, 56);
    const uint32_t nDesc = EmfU32(h, 60);
    const uint32_t offDesc = EmfU32(h, 64);
    info.DeviceWidth = EmfI32(h, 72);
    info.DeviceHeight = EmfI32(h, 76);
    info.DeviceMmWidth = EmfI32(h, 80);
    info.DeviceMmHeight = EmfI32(h, 84);
    // nDesc counts 16-bit units, so 10 remaining bytes hold 5 at most.
    if (nDesc > 0 && offDesc >= 88 && offDesc <= h.size() && (h.size() - offDesc) / 2 >= nDesc)
        for (uint32_t i = 0; i < nDesc; ++i)
            info.Description += static_cast<char16_t>(EmfU16(h, offDesc + 2 * i));
    return true;
}
