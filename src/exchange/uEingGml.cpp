/*
 * Finds the schema version a GML file states by searching only its first 64 KiB as text, without
 * parsing the XML. The head is brought to UTF-8 first, so that one plain search serves all
 * encodings handled here. Whatever prevents a find, such as an unreadable file, a zip package or a
 * missing element, gives an empty string.
 */
#include "exchange/uEingGml.h"

#include "model/uText.h"

#include <unicode/unistr.h>

#include <filesystem>
#include <fstream>

namespace {
constexpr size_t HeadBytes = 0x10000;

std::string Utf16ToUtf8(const std::string& bytes, size_t from, bool bigEndian) {
    std::u16string units;
    // Stops before an odd last byte, which cannot form a unit.
    for (size_t i = from; i + 1 < bytes.size(); i += 2) {
        const auto hi = static_cast<unsigned char>(bytes[bigEndian ? i : i + 1]);
        const auto lo = static_cast<unsigned char>(bytes[bigEndian ? i + 1 : i]);
        units.push_back(static_cast<char16_t>(hi << 8 | lo));
    }
    std::string r;
    icu::UnicodeString(units.data(), static_cast<int32_t>(units.size())).toUTF8String(r);
    return r;
}

// The head as UTF-8 (or as it stands, for ASCII-compatible text).
std::string HeadText(const std::string& b) {
    if (b.size() > 1) {
        const auto b0 = static_cast<unsigned char>(b[0]), b1 = static_cast<unsigned char>(b[1]);
        if (b0 == 0xFF && b1 == 0xFE) return Utf16ToUtf8(b, 2, false);
        if (b0 == 0xFE && b1 == 0xFF) return Utf16ToUtf8(b, 2, true);
        // Without a byte order mark the zero byte tells the order: "<" is 00 3C in big-endian and
        // 3C 00 in little-endian UTF-16.
        if (b0 == 0 && b1 != 0) return Utf16ToUtf8(b, 0, true);
        if (b0 != 0 && b1 == 0) return Utf16ToUtf8(b, 0, false);
    }
    return b;
}

bool IsNameChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_';
}

// An opening tag: "<" right before the name, or "<prefix:" with a non-empty prefix.
bool OpensElement(const std::string& text, size_t at) {
    if (at == 0) return false;
    if (text[at - 1] == '<') return true;
    if (text[at - 1] != ':') return false;
    // Walks back over the prefix: "<a:xsdVersion>" passes, while "</a:xsdVersion>" stops at the
    // slash and fails.
    size_t i = at - 1;
    while (i > 0 && IsNameChar(text[i - 1])) --i;
    return i < at - 1 && i > 0 && text[i - 1] == '<';
}
} // namespace

bool IsGmlPackage(const std::string& fileName) {
    const std::string ext = LowerAscii(std::filesystem::path(fileName).extension().string());
    return ext == ".gml" || ext == ".zip" || ext == ".asice";
}

std::string ReadGmlXsdVersion(const std::string& fileName) {
    std::ifstream in(fileName, std::ios::binary);
    if (!in) return {};
    std::string bytes(HeadBytes, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A shorter file fills only part of the buffer; the zero bytes after it are cut off.
    bytes.resize(static_cast<size_t>(in.gcount()));
    // The GML inside a package is read with the packages.
    if (bytes.size() >= 4 && bytes.compare(0, 4, "PK\x03\x04") == 0) return {};
    const std::string text = HeadText(bytes);
    // The ">" belongs to the key, so a tag with attributes does not match.
    static const std::string key = "xsdVersion>";
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) {
        if (!OpensElement(text, at)) continue;
        const size_t start = at + key.size();
        const size_t end = text.find('<', start);
        // The value runs past the head that was read, so it is not returned cut short.
        if (end == std::string::npos) return {};
        return Trim(std::string_view(text).substr(start, end - start));
    }
    return {};
}
