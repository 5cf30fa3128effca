/*
 * Walks the map's objects in order and collects the values that match a search text, each with the
 * name of the place it was found in. SearchObjects trims the text and builds one TSearchRun, which
 * folds it and chooses pattern or plain comparison once for the whole walk. Each value then goes
 * through its Add, which tests it, stores the hit and tells whether the walk may go on.
 * WildcardMatch offers the same matcher to other callers but folds nothing itself.
 */
#include "data/uSearch.h"

#include "model/uText.h"

#include <unicode/utf8.h>

namespace {
// UTF-8 to code points: "?" stands for one character, not one byte. Broken bytes count as one each.
std::u32string CodePoints(std::string_view s) {
    std::u32string r;
    // A character takes at least one byte, so the byte count is always room enough.
    r.reserve(s.size());
    int32_t i = 0;
    const int32_t n = static_cast<int32_t>(s.size());
    while (i < n) {
        UChar32 c = 0;
        U8_NEXT(reinterpret_cast<const uint8_t*>(s.data()), i, n, c);
        r.push_back(static_cast<char32_t>(c < 0 ? 0xFFFD : c));
    }
    return r;
}

bool MatchCodePoints(const std::u32string& p, const std::u32string& v) {
    // Greedy with one remembered star: on a mismatch the last star takes one more character.
    size_t pi = 0, vi = 0, star = std::u32string::npos, mark = 0;
    while (vi < v.size()) {
        if (pi < p.size() && (p[pi] == U'?' || p[pi] == v[vi])) {
            ++pi;
            ++vi;
        } else if (pi < p.size() && p[pi] == U'*') {
            star = pi++;
            mark = vi;
        } else if (star != std::u32string::npos) {
            // "a*c" on "abcc": the star first takes nothing, then "b"; "c" matches, but a "c" is
            // left over, so the star takes "bc" and the last "c" ends both.
            pi = star + 1;
            vi = ++mark;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == U'*') ++pi;
    // With the value used up only stars may remain: "ab*" matches "ab", "ab?" does not.
    return pi == p.size();
}

std::string Blanked(const std::string& s) {
    std::string r;
    r.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        // The CR of a CR LF pair is dropped, so the pair becomes one blank, not two.
        if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') continue;
        r.push_back(s[i] == '\r' || s[i] == '\n' ? ' ' : s[i]);
    }
    return r;
}

// Fields bound to these hold what SearchObjects reads from the object itself. A search everywhere
// skips them so as not to list the same text twice; a search of the fields alone still reads them.
bool IsPlaceField(const TFieldDef& f) {
    for (const char* bind : {"point.no", "point.code", "point.desc", "text.text"})
        if (SameTextAscii(f.bind, bind)) return true;
    return false;
}

class TSearchRun {
public:
    TSearchRun(const std::string& text, bool whole) : Whole(whole) {
        IsPattern = text.find_first_of("*?") != std::string::npos;
        Folded = FoldCaseUnicode(text);
        if (IsPattern) Pattern = CodePoints(Folded);
    }

    bool Matches(const std::string& value) const {
        // An empty value is no hit, not even for the pattern "*".
        if (value.empty()) return false;
        const std::string v = FoldCaseUnicode(value);
        if (IsPattern) return MatchCodePoints(Pattern, CodePoints(v));
        return Whole ? v == Folded : v.find(Folded) != std::string::npos;
    }

    // False once the hits are full and one more was found.
    bool Add(TSearchHitArray& hits, int32_t id, const char* where, const std::string& value,
             bool& truncated) const {
        if (!Matches(value)) return true;
        // Tested only after a match: exactly MaxSearchHits hits leave truncated false, and the
        // next match sets it.
        if (hits.size() >= MaxSearchHits) {
            truncated = true;
            return false;
        }
        hits.push_back({id, where, Blanked(value)});
        return true;
    }

private:
    bool Whole;
    bool IsPattern = false;
    std::string Folded;
    std::u32string Pattern;
};
} // namespace

bool WildcardMatch(std::string_view pattern, std::string_view value) {
    return MatchCodePoints(CodePoints(pattern), CodePoints(value));
}

TSearchHitArray SearchObjects(const TMapDoc* map, const std::string& text, int32_t where, bool whole,
                              bool& truncated) {
    // Set before the early return, so the caller never reads an old value.
    truncated = false;
    TSearchHitArray hits;
    const std::string t = Trim(text);
    if (!map || t.empty()) return hits;
    const TSearchRun run(t, whole);
    const auto in = [where](int32_t w) { return where == swAll || where == w; };
    std::string value;
    for (const auto& o : map->Objects) {
        const int32_t id = o->Id;
        bool go = true;
        if (const auto* p = dynamic_cast<const TMapPoint*>(o.get())) {
            if (in(swPointNo)) go = run.Add(hits, id, "Pontszám", p->No, truncated);
            if (go && in(swPointCode)) go = run.Add(hits, id, "Pontkód", p->Code, truncated);
            if (go && in(swPointCode)) go = run.Add(hits, id, "Leírás", p->Desc, truncated);
        }
        // From here to the end of the loop body this name hides the text parameter; the searched
        // text lives on in run.
        const auto* text = dynamic_cast<const TTextEnt*>(o.get());
        if (go && text && in(swLabels)) go = run.Add(hits, id, "Felirat", text->Text, truncated);
        // A text object's label is its own text, found above already.
        if (go && !text && in(swLabels)) {
            map->LabelTextOf(value, o.get());
            go = run.Add(hits, id, "Címke", value, truncated);
        }
        if (go && in(swFields))
            if (const TTableDef* table = map->TableOf(o.get()))
                for (const auto& f : table->Fields) {
                    if (where == swAll && IsPlaceField(*f)) continue;
                    map->GetFieldValue(value, o.get(), f->name);
                    go = run.Add(hits, id, f->name.c_str(), value, truncated);
                    if (!go) break;
                }
        if (!go) break;
    }
    return hits;
}
