/*
 * Matches and parses the short texts a template holds. The two list matchers share one scheme:
 * they walk the comma pieces, a matching exclusion ends the search with false, and otherwise a hit
 * or the lack of inclusions admits the value. ParseRelationPlaceholder is the strict reader behind
 * IsGeobjIdPlaceholderFor, while the Has functions only search for fragments inside a longer text.
 * Profile versions are brought to dotted form by EingProfileVersion, a form CompareDottedNumbers
 * can order numerically.
 */
#include "model/uTemplateText.h"

#include "model/uText.h"

#include <limits>
#include <vector>

namespace {
// The parts are views into s, so its text must outlive them. Empty pieces are kept: "1,,2" gives
// three parts and an empty text gives one.
std::vector<std::string_view> SplitComma(std::string_view s) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        size_t comma = s.find(',', start);
        parts.push_back(
            s.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return parts;
}

bool ReadInt(std::string_view s, int32_t& v) {
    // Layer numbers are plain decimal; "$" hex belongs to attributes only.
    if (s.empty() || s.find('$') != std::string_view::npos) return false;
    return TryStrToInt(s, v);
}
} // namespace

bool CommaListContains(std::string_view value, std::string_view list) {
    std::string l = Trim(list);
    std::erase(l, ' ');
    if (l.empty() || l == "*") return true;
    // Commas around both sides force whole-item matches: ",1," is not found in ",12,3,". The value
    // itself is not trimmed.
    return ("," + l + ",").find("," + std::string(value) + ",") != std::string::npos;
}

bool LayerListMatches(int32_t layer, std::string_view list) {
    bool hit = false, hasInclusions = false;
    for (std::string_view raw : SplitComma(list)) {
        std::string piece;
        for (char c : raw)
            if (c != ' ') piece += c;
        if (piece.empty()) continue;
        bool exclude = piece[0] == '!';
        if (exclude) piece.erase(0, 1);
        int32_t lo, hi;
        if (piece == "*") {
            lo = std::numeric_limits<int32_t>::min();
            hi = std::numeric_limits<int32_t>::max();
        } else {
            // The search starts at 1 so that a leading minus is a sign: "-5" is one layer, "-5-3"
            // runs from -5 to 3 and "-5--2" from -5 to -2.
            size_t dash = piece.find('-', 1);
            if (!piece.empty() && dash != std::string::npos) {
                // An unreadable piece is skipped before it can count as an inclusion, so a list
                // holding nothing else admits every layer.
                if (!ReadInt(std::string_view(piece).substr(0, dash), lo) ||
                    !ReadInt(std::string_view(piece).substr(dash + 1), hi))
                    continue;
            } else {
                if (!ReadInt(piece, lo)) continue;
                hi = lo;
            }
        }
        if (lo <= layer && layer <= hi) {
            // Returning at once makes the exclusion win wherever it stands: for "1-9,!4", layer 4
            // hits the range first and is still refused.
            if (exclude) return false;
            hit = true;
        }
        if (!exclude) hasInclusions = true;
    }
    // With exclusions alone, whatever was not excluded passes: "!4" admits layer 7.
    return hit || !hasInclusions;
}

bool ChangeTypeListMatches(std::string_view id, std::string_view group, std::string_view list) {
    if (Trim(list).empty()) return true;
    bool hit = false, hasInclusions = false;
    for (std::string_view raw : SplitComma(list)) {
        std::string piece = Trim(raw);
        if (piece.empty()) continue;
        bool exclude = piece[0] == '!';
        if (exclude) piece = Trim(std::string_view(piece).substr(1));
        // An empty id matches no piece, not even "*", so it passes only when the list has no
        // inclusions. An empty group is left out of the comparison.
        bool pieceHit = !id.empty() && (piece == "*" || SameTextAscii(piece, id) ||
                                        (!group.empty() && SameTextAscii(piece, group)));
        if (pieceHit) {
            if (exclude) return false;
            hit = true;
        }
        // Unlike in a layer list, an unknown name counts as an inclusion here and so narrows the
        // list.
        if (!exclude) hasInclusions = true;
    }
    return hit || !hasInclusions;
}

// Both outputs are cleared first and filled only on success, so a failed parse leaves them empty.
bool ParseRelationPlaceholder(std::string_view text, std::string& table, std::string& field) {
    table.clear();
    field.clear();
    std::string s = Trim(text);
    if (s.size() <= 2 || s.front() != '{' || s.back() != '}') return false;
    // The first closing brace must be the last character, which refuses two placeholders in a row.
    if (s.find('}') != s.size() - 1) return false;
    size_t prefix;
    if (StartsTextAscii("{parent:", s))
        prefix = 8;
    else if (StartsTextAscii("{adjacent:", s))
        prefix = 10;
    else
        return false;
    // prefix is the length of the matched opening. "{parent:AREA:ID}" has 16 characters, so 16 - 1
    // - 8 = 7 are taken from position 8: "AREA:ID".
    std::string rest = s.substr(prefix, s.size() - 1 - prefix);
    size_t colon = rest.find(':');
    if (colon == std::string::npos) return false;
    std::string t = rest.substr(0, colon), f = rest.substr(colon + 1);
    if (t.empty() || f.empty() || f.find(':') != std::string::npos) return false;
    table = t;
    field = f;
    return true;
}

bool IsGeobjIdPlaceholderFor(std::string_view text, std::string_view table) {
    std::string t, f;
    return ParseRelationPlaceholder(text, t, f) && SameTextAscii(t, table) && SameTextAscii(f, "GEOBJ_ID");
}

bool HasGeobjIdPlaceholder(std::string_view text) {
    // The fragments are looked for separately and with exact letter case, anywhere in the text;
    // they need not belong to the same placeholder.
    return (text.find("{parent:") != std::string_view::npos ||
            text.find("{adjacent:") != std::string_view::npos) &&
           text.find(":GEOBJ_ID}") != std::string_view::npos;
}

bool HasBracePlaceholder(std::string_view text) {
    size_t open = text.find('{');
    // The closing brace must follow the first opening one, so "}{" does not count.
    return open != std::string_view::npos && text.find('}', open + 1) != std::string_view::npos;
}

bool IsFieldExpression(std::string_view text) {
    for (char ch : text) {
        auto c = static_cast<unsigned char>(ch);
        // Bytes from 0x80 up count as name characters, so accented UTF-8 letters do not turn a
        // field name into an expression. A blank does; an empty text is no expression.
        bool nameChar = c >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '_';
        if (!nameChar) return true;
    }
    return false;
}

bool IsEingProfile(std::string_view text) {
    return StartsTextAscii("eing", Trim(text));
}

std::string EingProfileVersion(std::string_view text) {
    if (!IsEingProfile(text)) return {};
    std::string rest = Trim(text).substr(4);
    size_t i = 0;
    while (i < rest.size() && (rest[i] == ' ' || rest[i] == '-' || rest[i] == '_')) ++i;
    rest.erase(0, i);
    if (rest.empty()) return {};
    if (rest.find('.') != std::string::npos) return rest;
    if (rest.size() == 1) return rest + ".0";
    // Without a dot the first digit is the major number: "eing-21" gives "2.1" and "eing 210"
    // gives "2.10". A single character gets ".0", and a text with a dot is returned unchanged.
    return rest.substr(0, 1) + "." + rest.substr(1);
}

int CompareDottedNumbers(std::string_view a, std::string_view b) {
    auto pieces = [](std::string_view s) {
        std::vector<int64_t> out;
        std::string t = Trim(s);
        size_t start = 0;
        while (true) {
            size_t dot = t.find('.', start);
            std::string_view piece =
                std::string_view(t).substr(start, dot == std::string::npos ? std::string::npos : dot - start);
            int32_t v = 0;
            // A piece that is no plain decimal number counts as 0, and an empty text becomes the
            // single number 0.
            out.push_back(ReadInt(piece, v) ? v : 0);
            if (dot == std::string::npos) break;
            start = dot + 1;
        }
        return out;
    };
    std::vector<int64_t> pa = pieces(a), pb = pieces(b);
    for (size_t i = 0; i < std::max(pa.size(), pb.size()); ++i) {
        // Missing pieces count as 0, so "2" equals "2.0"; numeric comparison puts "2.10" after
        // "2.9".
        int64_t x = i < pa.size() ? pa[i] : 0, y = i < pb.size() ? pb[i] : 0;
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}
