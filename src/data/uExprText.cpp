// Character-level helpers of the expression language: UTF-8 characters, Unicode case mapping,
// LIKE patterns and regular expressions.
#include "data/uExprText.h"

#include "data/uFieldExpr.h"

// Must come before pcre2.h is included: it makes the unsuffixed names such as pcre2_match stand
// for the 8-bit library functions, which take UTF-8 bytes.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "model/uText.h"

#include <limits>
#include <memory>
#include <unordered_map>

namespace {

// Judges by the lead byte alone. A stray continuation byte (0x80 to 0xBF) counts as one character,
// so a scan moves forward on malformed text too; 0xC3, the lead byte of é, gives 2.
size_t Utf8CharLen(unsigned char c) {
    if (c < 0xC0) return 1;
    if (c < 0xE0) return 2;
    if (c < 0xF0) return 3;
    return 4;
}

// The byte length of the character at i, cut at the end of the text.
size_t CharAt(std::string_view s, size_t i) {
    return std::min(Utf8CharLen(static_cast<unsigned char>(s[i])), s.size() - i);
}

constexpr int64_t LikeStepLimit = 10000000;

} // namespace

int64_t Utf8Length(std::string_view s) {
    int64_t n = 0;
    for (size_t i = 0; i < s.size(); i += CharAt(s, i)) ++n;
    return n;
}

std::vector<std::string> SplitUtf8Chars(std::string_view s) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < s.size()) {
        size_t n = std::min(Utf8CharLen(static_cast<unsigned char>(s[i])), s.size() - i);
        out.emplace_back(s.substr(i, n));
        i += n;
    }
    return out;
}

// Positions count characters from 1. A start below 1 is moved to 1 without shortening count, so
// start -2 with count 3 still gives the first three characters.
std::string Utf8Copy(std::string_view s, int64_t start, int64_t count) {
    if (start < 1) start = 1;
    if (count <= 0) return {};
    std::string out;
    // end is exclusive: start 2 and count 3 give 5, so characters 2, 3 and 4 are copied. A huge
    // count, meaning the rest of the text, is capped here because start + count would overflow.
    int64_t end = count > std::numeric_limits<int64_t>::max() - start ? std::numeric_limits<int64_t>::max()
                                                                      : start + count;
    int64_t pos = 1;
    size_t i = 0;
    while (i < s.size() && pos < end) {
        size_t n = std::min(Utf8CharLen(static_cast<unsigned char>(s[i])), s.size() - i);
        if (pos >= start) out.append(s.substr(i, n));
        i += n;
        ++pos;
    }
    return out;
}

std::string Utf8ChangeCase(std::string_view s, bool upper) {
    bool ascii = true;
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) ascii = false;
    if (ascii) return upper ? UpperAscii(s) : LowerAscii(s);
    // The root locale keeps the result independent of the machine's language settings. Full
    // Unicode mapping may change the length, as ß becomes SS, so byte offsets into s don't hold
    // for the result.
    icu::UnicodeString u =
        icu::UnicodeString::fromUTF8(icu::StringPiece(s.data(), static_cast<int32_t>(s.size())));
    if (upper)
        u.toUpper(icu::Locale::getRoot());
    else
        u.toLower(icu::Locale::getRoot());
    std::string out;
    u.toUTF8String(out);
    return out;
}

bool LikeMatch(std::string_view text, std::string_view pattern, bool caseless) {
    // The common pattern, plain ASCII characters followed by % only ('12%'): the text begins with
    // them. Below the step limit the matching further down gives that answer too.
    if (!caseless && static_cast<int64_t>(text.size() + pattern.size()) < LikeStepLimit) {
        size_t k = 0;
        while (k < pattern.size() && pattern[k] != '%' && pattern[k] != '_' &&
               static_cast<unsigned char>(pattern[k]) < 0x80)
            ++k;
        // For '12%' k stops at 2 and only % follows, so a prefix test decides. A pattern without %
        // fails k < pattern.size() and goes on to the full matching, since there the whole text
        // has to match.
        if (k > 0 && k < pattern.size() && pattern.find_first_not_of('%', k) == std::string_view::npos)
            return text.starts_with(pattern.substr(0, k));
    }
    std::string upperText, upperPattern;
    if (caseless) {
        upperText = Utf8ChangeCase(text, true);
        upperPattern = Utf8ChangeCase(pattern, true);
        text = upperText;
        pattern = upperPattern;
    }
    // Greedy wildcard matching that backtracks only to the last %: the same answers as trying every
    // split, in O(text × pattern) at worst. Texts grown by replace() can make even that product
    // vast, so the steps are counted. Positions are byte offsets of whole characters.
    const std::string_view t = text, p = pattern;
    // starP is the last % met and starT the text position where what follows it is being tried.
    // For 'abcbd' LIKE 'a%bd', the b at offset 1 fits but c is not d, so starT moves on until 'bd'
    // fits at offset 3.
    size_t ti = 0, pi = 0, starP = std::string::npos, starT = 0;
    int64_t steps = 0;
    auto isChar = [](std::string_view s, size_t i, char c) { return i < s.size() && s[i] == c; };
    while (ti < t.size()) {
        if (++steps > LikeStepLimit)
            throw EFieldExpr("a LIKE minta illesztése túllépte a megengedett lépésszámot");
        const size_t tn = CharAt(t, ti);
        if (isChar(p, pi, '%')) {
            starP = pi++;
            starT = ti;
        } else if (pi < p.size() &&
                   (isChar(p, pi, '_') || SameBytes(p.substr(pi, CharAt(p, pi)), t.substr(ti, tn)))) {
            pi += CharAt(p, pi);
            ti += tn;
        } else if (starP != std::string::npos) {
            // The last % takes one more whole character and the pattern resumes just after it.
            // Earlier % signs need no second try, because moving them could only leave less text
            // for the rest.
            pi = starP + 1;
            starT += CharAt(t, starT);
            ti = starT;
        } else {
            return false;
        }
    }
    while (isChar(p, pi, '%')) ++pi;
    return pi == p.size();
}

namespace {

constexpr uint32_t RegexMatchLimit = 1000000;
constexpr uint32_t RegexDepthLimit = 10000;
constexpr size_t RegexHeapLimitKiB = 20000;

struct TCodeFree {
    void operator()(pcre2_code* c) const { pcre2_code_free(c); }
};
using TRegexCode = std::unique_ptr<pcre2_code, TCodeFree>;

// The three limit errors share one message, as they mean the search was too costly, not that the
// pattern is malformed. Other codes get PCRE2's own text; a negative length means that no complete
// message could be had.
std::string PcreMessage(int code) {
    switch (code) {
    case PCRE2_ERROR_MATCHLIMIT:
    case PCRE2_ERROR_DEPTHLIMIT:
    case PCRE2_ERROR_HEAPLIMIT:
        return "a keresés túllépte a megengedett lépésszámot";
    default:
        break;
    }
    PCRE2_UCHAR buf[256];
    int n = pcre2_get_error_message(code, buf, sizeof buf);
    if (n < 0) return "ismeretlen hiba";
    return std::string(reinterpret_cast<const char*>(buf), static_cast<size_t>(n));
}

// Conditions run one pattern over many objects: compiled patterns are kept per thread, a few at a time.
class TRegexCache {
public:
    // The cache owns the returned code, which stays valid only until a later Get empties the map,
    // so use it at once and don't store it. A pattern that fails to compile is not kept and is
    // compiled again at the next call.
    pcre2_code* Get(const std::string& pattern) {
        auto it = Map.find(pattern);
        if (it != Map.end()) return it->second.get();
        int err = 0;
        PCRE2_SIZE offset = 0;
        pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                                         PCRE2_UTF | PCRE2_MATCH_INVALID_UTF, &err, &offset, nullptr);
        if (!code) throw EFieldExpr("hibás reguláris kifejezés: " + PcreMessage(err));
        // The whole map is dropped when a new pattern finds 32 entries, which bounds the memory
        // without tracking use.
        if (Map.size() >= 32) Map.clear();
        return Map.emplace(pattern, TRegexCode(code)).first->second.get();
    }

private:
    std::unordered_map<std::string, TRegexCode> Map;
};

struct TMatchContext {
    pcre2_match_context* Ctx;
    TMatchContext() : Ctx(pcre2_match_context_create(nullptr)) {
        pcre2_set_match_limit(Ctx, RegexMatchLimit);
        pcre2_set_depth_limit(Ctx, RegexDepthLimit);
        pcre2_set_heap_limit(Ctx, RegexHeapLimitKiB);
    }
    ~TMatchContext() { pcre2_match_context_free(Ctx); }
};

} // namespace

bool RegexpSearch(std::string_view text, std::string_view pattern) {
    thread_local TRegexCache cache;
    thread_local TMatchContext context;
    pcre2_code* code = cache.Get(std::string(pattern));
    std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)> md(
        pcre2_match_data_create_from_pattern(code, nullptr), &pcre2_match_data_free);
    // Starts at offset 0 with no anchoring option, so a match anywhere in the text counts; a
    // pattern needs ^ and $ to cover all of it. Errors other than "no match" are raised, not
    // returned as false.
    int rc = pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), 0, 0, md.get(),
                         context.Ctx);
    if (rc >= 0) return true;
    if (rc == PCRE2_ERROR_NOMATCH) return false;
    throw EFieldExpr("hibás reguláris kifejezés: " + PcreMessage(rc));
}
