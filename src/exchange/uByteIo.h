/*
 * Takes integers apart and puts them together by shifts, so the bytes written do not depend on the
 * byte order of the machine. The Append functions grow the string, the Put functions overwrite
 * bytes already in it, and the signed and double forms rest on the unsigned ones or on the bit
 * pattern.
 */
#pragma once
// Little- and big-endian integers and IEEE doubles appended to and read from byte strings, for the
// binary exchange formats (Shape, WKB). Reads take the position and the bounds from the caller.
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// 0x01020304 is appended as 04 03 02 01.
inline void AppendU32LE(std::string& out, uint32_t v) {
    const char b[4] = {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                       static_cast<char>(v >> 24)};
    out.append(b, 4);
}
inline void AppendU32BE(std::string& out, uint32_t v) {
    const char b[4] = {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                       static_cast<char>(v)};
    out.append(b, 4);
}
inline void AppendI32LE(std::string& out, int32_t v) {
    AppendU32LE(out, static_cast<uint32_t>(v));
}
inline void AppendI32BE(std::string& out, int32_t v) {
    AppendU32BE(out, static_cast<uint32_t>(v));
}
inline void AppendDoubleLE(std::string& out, double v) {
    uint64_t u = std::bit_cast<uint64_t>(v);
    // The bytes are copied as they lie in memory, so a big-endian machine must swap them first.
    if constexpr (std::endian::native != std::endian::little) u = __builtin_bswap64(u);
    char b[8];
    std::memcpy(b, &u, 8);
    out.append(b, 8);
}
// Overwrites in place: out must already hold at least at + 4 bytes.
inline void PutU32LE(std::string& out, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + static_cast<size_t>(i)] = static_cast<char>(v >> (8 * i));
}
inline void PutU32BE(std::string& out, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + static_cast<size_t>(i)] = static_cast<char>(v >> (24 - 8 * i));
}
inline void PutDoubleLE(std::string& out, size_t at, double v) {
    const uint64_t u = std::bit_cast<uint64_t>(v);
    PutU32LE(out, at, static_cast<uint32_t>(u));
    PutU32LE(out, at + 4, static_cast<uint32_t>(u >> 32));
}

// The caller has checked that the bytes lie inside s.
inline uint32_t GetU32(std::string_view s, size_t at, bool littleEndian) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
        // Without the unsigned char step a byte of 0x80 or more could turn negative and set the
        // higher bits of v.
        const uint32_t b = static_cast<unsigned char>(s[at + static_cast<size_t>(i)]);
        v |= littleEndian ? b << (8 * i) : b << (24 - 8 * i);
    }
    return v;
}
inline uint64_t GetU64(std::string_view s, size_t at, bool littleEndian) {
    // Reads eight bytes from at; in little-endian data the second word is the high half.
    const uint64_t a = GetU32(s, at, littleEndian), b = GetU32(s, at + 4, littleEndian);
    return littleEndian ? (b << 32) | a : (a << 32) | b;
}
inline double GetDouble(std::string_view s, size_t at, bool littleEndian) {
    return std::bit_cast<double>(GetU64(s, at, littleEndian));
}
