/*
 * Takes a point code apart against the template's groups and answers questions from the parts
 * found. MatchPointCode is the core: the text, OBJ_FELS and symbol queries each call it first and
 * return an empty string when it fails, so past that check they may use the group and rank
 * pointers freely. Code lists stand apart from this and are searched by exact code. Nothing is
 * cached, so a change to a list counts from the next call.
 */
#include "model/uPointCodes.h"

#include "model/uTemplate.h"
#include "model/uText.h"

namespace {
std::string WithoutBlanks(std::string s) {
    std::erase(s, ' ');
    return s;
}

bool ItemsHaveCode(const std::vector<TPointCodeItem>& items, std::string_view c) {
    for (const TPointCodeItem& it : items)
        if (it.code == c) return true;
    return false;
}

std::string NameOfCode(const std::vector<TPointCodeItem>& items, std::string_view c) {
    for (const TPointCodeItem& it : items)
        if (it.code == c) return it.name;
    return {};
}

// Length in bytes of the UTF-8 character that begins at s[i]; 1 for a stray byte.
size_t Utf8CharLen(std::string_view s, size_t i) {
    unsigned char b = static_cast<unsigned char>(s[i]);
    size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 1;
    // A sequence cut off by the end of the string counts as one byte, so a caller never steps past
    // the end: a final 0xC3 announces 2 bytes but yields 1.
    return i + n <= s.size() ? n : 1;
}

// The rest of the code after a rank prefix, split into exactly two characters.
bool SplitTwoChars(std::string_view rest, std::string& first, std::string& second) {
    // The outputs are written only on success. Lengths are in bytes: "Á1" has 3, split as 2 + 1.
    if (rest.empty()) return false;
    size_t n1 = Utf8CharLen(rest, 0);
    if (n1 >= rest.size()) return false;
    size_t n2 = Utf8CharLen(rest, n1);
    if (n1 + n2 != rest.size()) return false;
    first = rest.substr(0, n1);
    second = rest.substr(n1);
    return true;
}
} // namespace

int32_t TCodeList::IndexOfCode(std::string_view code) const {
    // With duplicate codes the first one wins; AddCode does not check for them.
    for (size_t i = 0; i < Items.size(); ++i)
        if (Items[i].code == code) return static_cast<int32_t>(i);
    return -1;
}

std::string TCodeList::TextOfCode(std::string_view code) const {
    int32_t i = IndexOfCode(code);
    return i < 0 ? std::string() : Items[i].name;
}

std::string TCodeList::ItemDisplayText(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= Items.size()) return {};
    const TCodeItem& it = Items[index];
    if (it.name.empty() || it.name == it.code) return it.code;
    return it.code + " \xE2\x80\x93 " + it.name;
}

void TCodeList::AddCode(std::string_view code, std::string_view name) {
    Items.push_back({std::string(code), std::string(name)});
}

bool TPointCodeGroup::HasTable(std::string_view table) const {
    // An empty table list becomes ",," below, which a search for an empty id would find.
    if (table.empty()) return false;
    // The commas at both ends make only whole ids match: "AB" is not found in ",ABC,".
    std::string list = "," + UpperAscii(WithoutBlanks(tables)) + ",";
    return list.find("," + UpperAscii(table) + ",") != std::string::npos;
}

bool TPointCodeGroup::StabCharAllowed(const TPointCodeRank* entry, std::string_view c) const {
    // The rank can only narrow the group's own list: a character missing from Stabs is refused
    // even if the rank names it. A null entry skips the rank's restriction.
    return ItemsHaveCode(Stabs, c) && (!entry || CommaListHas(c, entry->stab));
}

bool TPointCodeGroup::KindCharAllowed(const TPointCodeRank* entry, std::string_view c) const {
    return ItemsHaveCode(Kinds, c) && (!entry || CommaListHas(c, entry->kind));
}

std::string TPointCodeGroup::StabName(std::string_view c) const {
    return NameOfCode(Stabs, c);
}
std::string TPointCodeGroup::KindName(std::string_view c) const {
    return NameOfCode(Kinds, c);
}

bool CommaListHas(std::string_view item, std::string_view list) {
    return CommaListContains(item, list);
}

TCodeList* TTemplate::CodeListByName(std::string_view id) const {
    for (const auto& c : CodeLists)
        if (c->id == id) return c.get();
    return nullptr;
}

bool TTemplate::HasPointCodeGroup(std::string_view table) const {
    for (const auto& g : PointCodes)
        if (g->HasTable(table)) return true;
    return false;
}

// The first fit in group and rank order wins. On failure info stays empty; on success its pointers
// refer to objects the template owns, so they must not outlive them.
bool TTemplate::MatchPointCode(std::string_view table, std::string_view code, TPointCodeInfo& info) const {
    info = TPointCodeInfo{};
    std::string c = Trim(code);
    if (c.empty()) return false;
    for (const auto& g : PointCodes) {
        if (!g->HasTable(table)) continue;
        for (const auto& rank : g->Ranks) {
            if (c.compare(0, rank->code.size(), rank->code) != 0 || c.size() < rank->code.size()) continue;
            std::string stab, kind;
            // Exactly two characters must remain, so a shorter prefix does not capture a longer
            // one's codes: for "12AB", rank "1" leaves "2AB" and is passed over, while rank "12"
            // leaves "AB".
            if (!SplitTwoChars(std::string_view(c).substr(rank->code.size()), stab, kind)) continue;
            if (!g->StabCharAllowed(rank.get(), stab) || !g->KindCharAllowed(rank.get(), kind)) continue;
            info.group = g.get();
            info.rank = rank.get();
            info.stab = stab;
            info.kind = kind;
            return true;
        }
    }
    return false;
}

std::string TTemplate::PointCodeText(std::string_view table, std::string_view code) const {
    TPointCodeInfo info;
    if (!MatchPointCode(table, code, info)) return {};
    return info.rank->name + "; " + info.group->StabName(info.stab) + "; " + info.group->KindName(info.kind);
}

std::string TTemplate::PointCodeObjFels(std::string_view table, std::string_view code,
                                        std::string_view current, bool force) const {
    TPointCodeInfo info;
    if (!MatchPointCode(table, code, info)) return {};
    std::string v = Trim(info.rank->objFels);
    std::string c = Trim(current);
    // A current value that the list allows is kept, before any other choice.
    if (!v.empty() && !c.empty() && CommaListHas(c, v)) return c;
    // A single value replaces a differing current one; an empty one gives an empty result.
    if (v.find(',') == std::string::npos) return v;
    if (c.empty() && !force) return Trim(info.rank->objFelsDefault);
    std::string best;
    bool have = false;
    size_t pos = 0;
    while (pos <= v.size()) {
        size_t comma = v.find(',', pos);
        if (comma == std::string::npos) comma = v.size();
        std::string piece = Trim(std::string_view(v).substr(pos, comma - pos));
        pos = comma + 1;
        if (piece.empty()) continue;
        // Pieces compare as text, not as numbers: "20, 3, 10" gives "10". The flag is needed
        // because no piece sorts below the initial empty string.
        if (!have || piece < best) best = piece;
        have = true;
    }
    return best;
}

std::string TTemplate::SymbolOfPointCode(std::string_view table, std::string_view code) const {
    TPointCodeInfo info;
    if (!MatchPointCode(table, code, info)) return {};
    // The first item whose three lists all accept the parts wins, so a general item placed early
    // hides narrower ones after it.
    for (const TPointCodeSymbol& s : info.group->SymbolItems)
        if (CommaListHas(info.rank->code, s.rank) && CommaListHas(info.stab, s.stab) &&
            CommaListHas(info.kind, s.kind))
            return s.code;
    return {};
}
