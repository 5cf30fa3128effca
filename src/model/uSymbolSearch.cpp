#include "model/uSymbolSearch.h"

#include "model/uText.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {
// The second byte of a two-byte UTF-8 letter after lead byte 0xC3 or 0xC5, as its folded letter.
char FoldedLetter(unsigned char lead, unsigned char next) {
    if (lead == 0xC3) switch (next) {
        case 0xA1:
        case 0x81:
            return 'a'; // á Á
        case 0xA9:
        case 0x89:
            return 'e'; // é É
        case 0xAD:
        case 0x8D:
            return 'i'; // í Í
        case 0xB3:
        case 0x93:
        case 0xB6:
        case 0x96:
            return 'o'; // ó Ó ö Ö
        case 0xBA:
        case 0x9A:
        case 0xBC:
        case 0x9C:
            return 'u'; // ú Ú ü Ü
        default:
            return 0;
        }
    if (lead == 0xC5) switch (next) {
        case 0x91:
        case 0x90:
            return 'o'; // ő Ő
        case 0xB1:
        case 0xB0:
            return 'u'; // ű Ű
        default:
            return 0;
        }
    return 0;
}

bool AllDigits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool Contains(const std::string& s, std::string_view part) {
    return s.find(part) != std::string::npos;
}
} // namespace

std::string FoldAccents(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if ((c == 0xC3 || c == 0xC5) && i + 1 < text.size()) {
            if (const char f = FoldedLetter(c, static_cast<unsigned char>(text[i + 1]))) {
                out += f;
                ++i;
                continue;
            }
        }
        out += c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : char(c);
    }
    return out;
}

std::string NormalizeSymbolQuery(std::string_view text) {
    std::string s = FoldAccents(text);
    std::string spaced;
    spaced.reserve(s.size());
    static constexpr std::string_view EnDash = "\xE2\x80\x93";
    for (size_t i = 0; i < s.size(); ++i) {
        if (s.compare(i, EnDash.size(), EnDash) == 0) {
            spaced += ' ';
            i += EnDash.size() - 1;
        } else {
            spaced += s[i] == '\t' ? ' ' : s[i];
        }
    }
    std::string out;
    for (char c : spaced)
        if (c != ' ' || (!out.empty() && out.back() != ' ')) out += c;
    return Trim(out);
}

int32_t MatchSymbol(const TSymbol& symbol, std::string_view query) {
    if (query.empty()) return 1;
    const std::string code = FoldAccents(symbol.code);
    if (AllDigits(query)) {
        if (code == query) return 1;
        if (code.starts_with(query)) return 2;
    }
    const std::string name = FoldAccents(symbol.name);
    const std::string id = FoldAccents(symbol.id);
    const std::string searched = code + " " + name + " " + id;
    const std::string spacedName = " " + name;
    bool wordStarts = true;
    size_t start = 0;
    while (start <= query.size()) {
        size_t end = query.find(' ', start);
        if (end == std::string_view::npos) end = query.size();
        const std::string_view word = query.substr(start, end - start);
        if (!word.empty()) {
            if (!Contains(searched, word)) return 0;
            if (wordStarts) wordStarts = Contains(spacedName, " " + std::string(word));
        }
        start = end + 1;
    }
    if (code == query || id == query || name.starts_with(query)) return 3;
    return wordStarts ? 4 : 5;
}

TSymbolArray SearchSymbols(const TSymbolArray& symbols, std::string_view text) {
    const std::string query = NormalizeSymbolQuery(text);
    std::vector<std::pair<int32_t, TSymbol*>> hits;
    for (TSymbol* s : symbols)
        if (s)
            if (const int32_t rank = MatchSymbol(*s, query)) hits.emplace_back(rank, s);
    std::stable_sort(hits.begin(), hits.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    TSymbolArray out;
    out.reserve(hits.size());
    for (const auto& h : hits) out.push_back(h.second);
    return out;
}
