/*
 * Turns UTF-16 and code page bytes into UTF-8 by way of ICU, and tests encodings and UTF-8 text.
 * The functions that take an encoding name open a converter of their own for the call and let
 * KindOf sort it; code page work goes on only for enCodePage, so unknown names and Unicode
 * encodings are turned down before a byte is read. No state outlives a call.
 */
#include "model/uCodePage.h"

#include "model/uText.h"

#include <algorithm>
#include <cstdint>
#include <unicode/ucnv.h>
#include <unicode/unistr.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>
#include <vector>

// An odd last byte is dropped, and the length is capped because UnicodeString counts in int32_t. A
// byte order mark is not removed but converted like other characters. Unpaired surrogates come out
// as U+FFFD.
std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian) {
    const size_t n = std::min<size_t>(bytes.size() / 2, static_cast<size_t>(INT32_MAX));
    std::u16string units(n, u'\0');
    for (size_t i = 0; i < n; ++i) {
        const auto a = static_cast<unsigned char>(bytes[2 * i]);
        const auto b = static_cast<unsigned char>(bytes[2 * i + 1]);
        // The bytes 41 00 give 0x0041 in little-endian order and 0x4100 in big-endian order.
        units[i] = static_cast<char16_t>(bigEndian ? (a << 8) | b : (b << 8) | a);
    }
    std::string out;
    icu::UnicodeString(units.data(), static_cast<int32_t>(units.size())).toUTF8String(out);
    return out;
}

namespace {
// Owns one ICU converter and closes it on every way out of a function. Conv stays null when the
// name cannot be opened, which KindOf reports as enUnknown. Copying is barred because two owners
// would close the same converter twice.
class TConverter {
public:
    explicit TConverter(const std::string& name) {
        UErrorCode status = U_ZERO_ERROR;
        Conv = ucnv_open(name.c_str(), &status);
        if (U_FAILURE(status) && Conv) {
            ucnv_close(Conv);
            Conv = nullptr;
        }
    }
    ~TConverter() {
        if (Conv) ucnv_close(Conv);
    }
    TConverter(const TConverter&) = delete;
    TConverter& operator=(const TConverter&) = delete;
    UConverter* Conv = nullptr;
};

TEncodingKind KindOf(UConverter* conv) {
    if (!conv) return enUnknown;
    UErrorCode status = U_ZERO_ERROR;
    // The converter's own name is tested, not the one the caller gave, so aliases of one encoding
    // get the same answer.
    const char* name = ucnv_getName(conv, &status);
    if (U_FAILURE(status) || !name) return enUnknown;
    const std::string canonical = LowerAscii(name);
    const bool unicode = canonical.rfind("utf-", 0) == 0 || canonical.rfind("utf8", 0) == 0 ||
                         canonical.rfind("utf16", 0) == 0 || canonical.rfind("utf32", 0) == 0 ||
                         canonical.rfind("ucs", 0) == 0;
    return unicode ? enUnicode : enCodePage;
}

// UTF-16 units per piece of the conversion.
constexpr size_t PieceUnits = 32768;
} // namespace

TEncodingKind EncodingKind(const std::string& name) {
    const TConverter conv(name);
    return KindOf(conv.Conv);
}

// Converts piece by piece and touches out only on success. With unfit given, the first undecodable
// sequence ends the work and its byte offset is stored; without it, ICU's default substitution
// carries on. A false result with unfit still at npos means that the failure had no particular
// byte, such as an unusable code page.
bool CodePageToUtf8(std::string_view bytes, const std::string& codePage, std::string& out, size_t* unfit) {
    if (unfit) *unfit = std::string_view::npos;
    const TConverter conv(codePage);
    if (KindOf(conv.Conv) != enCodePage) return false;
    if (unfit) {
        UErrorCode status = U_ZERO_ERROR;
        ucnv_setToUCallBack(conv.Conv, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
        if (U_FAILURE(status)) return false;
    }
    std::string result;
    result.reserve(bytes.size() + bytes.size() / 8);
    std::vector<UChar> units(PieceUnits);
    std::string piece(3 * PieceUnits, '\0'); // a UTF-16 unit never needs more than three bytes
    const char* src = bytes.data();
    const char* const end = src + bytes.size();
    size_t carried = 0; // a lead surrogate kept back for the next piece
    for (;;) {
        // The status must be fresh for each piece: ICU functions return at once when handed an
        // error, and a full buffer counts as one.
        UErrorCode status = U_ZERO_ERROR;
        UChar* target = units.data() + carried;
        // The call advances src and target, and the converter holds surplus output for the next
        // round, so it must not be reset in between. Flush is true because all input is at hand,
        // which makes a character cut off at the end count as an error.
        ucnv_toUnicode(conv.Conv, &target, units.data() + units.size(), &src, end, nullptr, true, &status);
        const bool more = status == U_BUFFER_OVERFLOW_ERROR;
        if (U_FAILURE(status) && !more) {
            if (unfit) {
                // The bytes the converter stopped at lie just before where it stopped reading.
                char bad[32];
                int8_t badLength = sizeof bad;
                UErrorCode ignored = U_ZERO_ERROR;
                ucnv_getInvalidChars(conv.Conv, bad, &badLength, &ignored);
                // With 10 bytes read and 2 of them invalid, the offset is 8; the min keeps the
                // unsigned subtraction from wrapping.
                const auto read = static_cast<size_t>(src - bytes.data());
                *unfit = read - std::min(read, static_cast<size_t>(U_SUCCESS(ignored) ? badLength : 0));
            }
            return false;
        }
        const auto n = static_cast<size_t>(target - units.data());
        // A pair split between pieces would turn into two replacement characters. With a lead
        // surrogate in unit 32767, 32767 units are converted now and the lead moves to index 0,
        // where the next piece continues behind it. After the last piece nothing is kept back, so
        // a lone lead is substituted.
        carried = more && n > 0 && U16_IS_LEAD(units[n - 1]) ? 1 : 0;
        const size_t take = n - carried;
        int32_t length = 0;
        UErrorCode utf8 = U_ZERO_ERROR;
        u_strToUTF8WithSub(piece.data(), static_cast<int32_t>(piece.size()), &length, units.data(),
                           static_cast<int32_t>(take), 0xFFFD, nullptr, &utf8);
        if (U_FAILURE(utf8)) return false;
        result.append(piece.data(), static_cast<size_t>(length));
        if (carried) units[0] = units[n - 1];
        if (!more) break;
    }
    out = std::move(result);
    return true;
}

// Decodes all 128 ASCII bytes in one run and demands the same 128 values back, so a page that
// moves even one of them fails.
bool IsAsciiCompatible(const std::string& codePage) {
    const TConverter conv(codePage);
    if (KindOf(conv.Conv) != enCodePage) return false;
    UErrorCode status = U_ZERO_ERROR;
    ucnv_setToUCallBack(conv.Conv, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    char ascii[128];
    for (int c = 0; c < 128; ++c) ascii[c] = static_cast<char>(c);
    UChar units[256];
    UChar* target = units;
    const char* src = ascii;
    ucnv_toUnicode(conv.Conv, &target, units + 256, &src, ascii + 128, nullptr, true, &status);
    // A failure to set the callback also ends here, since the status is passed on. The count is
    // checked first so that the loop reads only units that were written.
    if (U_FAILURE(status) || target - units != 128) return false;
    for (int c = 0; c < 128; ++c)
        if (units[c] != c) return false;
    return true;
}

bool IsWellFormedUtf8(std::string_view bytes) {
    const auto* s = reinterpret_cast<const uint8_t*>(bytes.data());
    // U8_NEXT takes an int32_t length: long texts go in pieces cut before a lead byte.
    for (size_t at = 0; at < bytes.size();) {
        // The cut may step back up to three bytes, so a character's lead byte moves to the next
        // piece along with its trail bytes.
        size_t end = std::min(bytes.size(), at + (size_t{1} << 30));
        // More than three trail bytes in a row are ill-formed wherever the cut falls.
        for (int back = 0; back < 3 && end < bytes.size() && U8_IS_TRAIL(s[end]); ++back) --end;
        const auto length = static_cast<int32_t>(end - at);
        for (int32_t i = 0; i < length;) {
            UChar32 c = 0;
            U8_NEXT(s + at, i, length, c);
            // U8_NEXT gives a negative value for overlong forms, surrogates, values above 0x10FFFF
            // and truncated sequences. Empty text has nothing to fail on and passes.
            if (c < 0) return false;
        }
        at = end;
    }
    return true;
}

// Each trail byte carries six bits and the lead byte the rest: 0x20AC becomes E2 82 AC. The value
// is not checked, so callers must pass a code point up to 0x10FFFF that is not a surrogate.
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
