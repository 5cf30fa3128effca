#include "model/uCodePage.h"

#include "model/uText.h"

#include <algorithm>
#include <cstdint>
#include <unicode/ucnv.h>
#include <unicode/unistr.h>

std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian) {
    const size_t n = std::min<size_t>(bytes.size() / 2, static_cast<size_t>(INT32_MAX));
    std::u16string units(n, u'\0');
    for (size_t i = 0; i < n; ++i) {
        const auto a = static_cast<unsigned char>(bytes[2 * i]);
        const auto b = static_cast<unsigned char>(bytes[2 * i + 1]);
        units[i] = static_cast<char16_t>(bigEndian ? (a << 8) | b : (b << 8) | a);
    }
    std::string out;
    icu::UnicodeString(units.data(), static_cast<int32_t>(units.size())).toUTF8String(out);
    return out;
}

bool CodePageToUtf8(std::string_view bytes, const std::string& codePage, std::string& out) {
    if (bytes.size() > static_cast<size_t>(INT32_MAX)) return false;
    UErrorCode status = U_ZERO_ERROR;
    UConverter* conv = ucnv_open(codePage.c_str(), &status);
    if (U_FAILURE(status) || !conv) return false;
    const std::string canonical = LowerAscii(ucnv_getName(conv, &status));
    const bool unicode = canonical.rfind("utf-", 0) == 0 || canonical.rfind("utf8", 0) == 0 ||
                         canonical.rfind("utf16", 0) == 0 || canonical.rfind("utf32", 0) == 0 ||
                         canonical.rfind("ucs", 0) == 0;
    if (unicode || U_FAILURE(status)) {
        ucnv_close(conv);
        return false;
    }
    icu::UnicodeString u(bytes.data(), static_cast<int32_t>(bytes.size()), conv, status);
    ucnv_close(conv);
    if (U_FAILURE(status)) return false;
    out.clear();
    u.toUTF8String(out);
    return true;
}

void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}
