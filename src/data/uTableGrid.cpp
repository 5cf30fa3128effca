/*
 * Orders texts naturally and answers small questions about grid texts and fields. Each key is
 * first tried as a number; CompareParsed then compares numerically when both keys are numbers and
 * run by run otherwise. NaturalCompareText does this for one pair, while NaturalSortIndexes reads
 * the numbers of its keys once up front and then sorts positions instead of texts. Apart from one
 * collator cached per thread, no state outlives a call.
 */
#include "data/uTableGrid.h"

#include "model/uText.h"

#include <unicode/coll.h>
#include <unicode/locid.h>

#include <algorithm>
#include <memory>

namespace {
// One collator per thread: ICU collators are not to be shared between threads while compared.
const icu::Collator* HungarianCollator() {
    // A failed creation leaves null here for the rest of the thread; it is not retried, and
    // CompareRunText falls back to folded text.
    thread_local std::unique_ptr<icu::Collator> collator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Collator> c(icu::Collator::createInstance(icu::Locale("hu", "HU"), status));
        if (U_FAILURE(status)) c.reset();
        // Secondary strength: accents count ("a" before "á"), letter case does not.
        if (c) c->setStrength(icu::Collator::SECONDARY);
        return c;
    }();
    return collator.get();
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Turns a decimal comma into a point before parsing, so "1,5" and "1.5" both give 1.5. Blank text
// is not a number.
bool ReadNumber(std::string_view s, double& v) {
    std::string t = Trim(s);
    if (t.empty()) return false;
    std::replace(t.begin(), t.end(), ',', '.');
    return TryStrToFloatInv(t, v);
}

int32_t Sign(int64_t d) {
    return d < 0 ? -1 : d > 0 ? 1 : 0;
}

int64_t DigitValue(std::string_view run) {
    int64_t v = 0;
    // Eighteen digits stay below 10^18, so neither the value nor the difference of two values can
    // overflow int64_t.
    for (size_t i = 0; i < run.size() && i < 18; ++i) v = v * 10 + (run[i] - '0');
    return v;
}

int32_t CompareRunText(std::string_view a, std::string_view b) {
    if (const icu::Collator* c = HungarianCollator()) {
        UErrorCode status = U_ZERO_ERROR;
        const UCollationResult r =
            c->compareUTF8(icu::StringPiece(a.data(), static_cast<int32_t>(a.size())),
                           icu::StringPiece(b.data(), static_cast<int32_t>(b.size())), status);
        if (U_SUCCESS(status)) return r == UCOL_LESS ? -1 : r == UCOL_GREATER ? 1 : 0;
    }
    const std::string fa = FoldCaseUnicode(a), fb = FoldCaseUnicode(b);
    return fa < fb ? -1 : fa > fb ? 1 : 0;
}

// Needs pos < s.size(). It works on bytes, but the bytes of a multi-byte UTF-8 character are never
// digits, so a run cannot cut one in half.
size_t RunEnd(std::string_view s, size_t pos) {
    const bool digits = IsDigit(s[pos]);
    size_t e = pos + 1;
    while (e < s.size() && IsDigit(s[e]) == digits) ++e;
    return e;
}

// Steps 2 and 3 of the order: run by run, then the shorter rest first.
int32_t CompareByRuns(std::string_view a, std::string_view b) {
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const size_t ei = RunEnd(a, i), ej = RunEnd(b, j);
        const std::string_view ra = a.substr(i, ei - i), rb = b.substr(j, ej - j);
        // Equal runs need no collator: most keys share their separators and prefixes.
        if (ra != rb) {
            // Differing runs can still tie, as "007" and "7" do by value; the loop then moves on
            // to the next runs.
            const int32_t r = IsDigit(ra[0]) && IsDigit(rb[0]) ? Sign(DigitValue(ra) - DigitValue(rb))
                                                               : CompareRunText(ra, rb);
            if (r != 0) return r;
        }
        i = ei;
        j = ej;
    }
    // At least one text is used up here. "A10" against "A10b" leaves rests of 0 and 1 bytes, hence
    // -1.
    const size_t restA = a.size() - i, restB = b.size() - j;
    return restA == restB ? 0 : restA < restB ? -1 : 1;
}

// A key with its number read once, for sorting many keys.
struct TParsedKey {
    // A view into the caller's string, which must outlive the key.
    std::string_view Text;
    bool IsNumber = false;
    double Number = 0;
};

int32_t CompareParsed(const TParsedKey& a, const TParsedKey& b) {
    // Mixing the two comparisons can form a cycle: by runs "1.5" < "1.7x" < "1.10", yet as numbers
    // 1.10 < 1.5.
    if (a.IsNumber && b.IsNumber) return a.Number == b.Number ? 0 : a.Number < b.Number ? -1 : 1;
    return CompareByRuns(a.Text, b.Text);
}
} // namespace

int32_t NaturalCompareText(std::string_view a, std::string_view b) {
    TParsedKey pa{a}, pb{b};
    pa.IsNumber = ReadNumber(a, pa.Number);
    pb.IsNumber = pa.IsNumber && ReadNumber(b, pb.Number);
    return CompareParsed(pa, pb);
}

std::vector<int32_t> NaturalSortIndexes(const std::vector<std::string>& keys, bool descending) {
    const size_t n = keys.size();
    std::vector<int32_t> pos(n), buf(n);
    for (size_t i = 0; i < n; ++i) pos[i] = static_cast<int32_t>(i);
    std::vector<TParsedKey> parsed(n);
    for (size_t i = 0; i < n; ++i) {
        parsed[i].Text = keys[i];
        parsed[i].IsNumber = ReadNumber(keys[i], parsed[i].Number);
    }
    const auto before = [&](int32_t p, int32_t q) {
        const TParsedKey& a = parsed[static_cast<size_t>(p)];
        const TParsedKey& b = parsed[static_cast<size_t>(q)];
        // Both tests for empty keys come before the direction is applied, which keeps those keys
        // last when descending too.
        if (a.Text.empty()) return false;
        if (b.Text.empty()) return true;
        const int32_t c = CompareParsed(a, b);
        return descending ? c > 0 : c < 0;
    };
    // Top-down, as the grid always sorted: for mixed keys the comparison is not transitive, and
    // another merge order would give another (equally stable) result.
    const auto sortRange = [&](auto&& self, size_t lo, size_t hi) -> void {
        if (hi - lo < 2) return;
        const size_t mid = lo + (hi - lo) / 2;
        self(self, lo, mid);
        self(self, mid, hi);
        // The right half wins only when strictly before the left, so ties keep their input order
        // in both directions.
        size_t l = lo, r = mid, k = lo;
        while (l < mid && r < hi) buf[k++] = before(pos[r], pos[l]) ? pos[r++] : pos[l++];
        while (l < mid) buf[k++] = pos[l++];
        while (r < hi) buf[k++] = pos[r++];
        std::copy(buf.begin() + static_cast<std::ptrdiff_t>(lo),
                  buf.begin() + static_cast<std::ptrdiff_t>(hi),
                  pos.begin() + static_cast<std::ptrdiff_t>(lo));
    };
    sortRange(sortRange, 0, n);
    return pos;
}

std::string CodePartOf(std::string_view text) {
    const size_t p = text.find(" \xE2\x80\x93 ");
    if (p != std::string_view::npos) return std::string(text.substr(0, p));
    return Trim(text);
}

bool IsReadOnlyField(std::string_view name) {
    return SameTextAscii(name, "RETEG_ID") || SameTextAscii(name, "RETEG_NEV");
}
