#pragma once
// Code lists (the allowed codes of a field with their names) and point-code groups: the DAT
// point-code system, where a detail point's code is a rank prefix, one stabilisation character
// and one boundary-point kind character. The template-level queries are TTemplate members
// declared in uTemplate.h.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct TCodeItem {
    std::string code;
    std::string name;
    bool operator==(const TCodeItem&) const = default;
};

class TCodeList {
public:
    std::string id;
    std::string name;
    std::vector<TCodeItem> Items;

    int32_t IndexOfCode(std::string_view code) const;
    std::string TextOfCode(std::string_view code) const;
    // "code – name", or the code alone when the name is empty or equal to it; "" out of range.
    std::string ItemDisplayText(int32_t index) const;
    void AddCode(std::string_view code, std::string_view name);
};

struct TPointCodeRank {
    std::string code; // rank prefix of the point code
    std::string name;
    std::string objFels;        // OBJ_FELS value, or a comma list of the allowed ones
    std::string objFelsDefault; // taken from such a list when nothing better is known
    std::string stab;           // allowed stabilisation characters; empty or "*" = all
    std::string kind;           // allowed kind characters; empty or "*" = all
    bool operator==(const TPointCodeRank&) const = default;
};

struct TPointCodeItem {
    std::string code;
    std::string name;
    bool operator==(const TPointCodeItem&) const = default;
};

// Which symbol code marks which composition; each list empty or "*" = any.
struct TPointCodeSymbol {
    std::string rank;
    std::string stab;
    std::string kind;
    std::string code;
    bool operator==(const TPointCodeSymbol&) const = default;
};

class TPointCodeGroup {
public:
    std::string id;
    std::string name;
    std::string tables; // comma list of table ids; empty = no table
    std::string rankName = "Rendűség";
    std::string stabName = "Állandósítás";
    std::string kindName = "Határpont jellege";
    std::vector<std::unique_ptr<TPointCodeRank>> Ranks;
    std::vector<TPointCodeItem> Stabs;
    std::vector<TPointCodeItem> Kinds;
    std::vector<TPointCodeSymbol> SymbolItems;

    // Table ids compared without blanks and ignoring ASCII case.
    bool HasTable(std::string_view table) const;
    bool StabCharAllowed(const TPointCodeRank* entry, std::string_view c) const;
    bool KindCharAllowed(const TPointCodeRank* entry, std::string_view c) const;
    std::string StabName(std::string_view c) const;
    std::string KindName(std::string_view c) const;
};

struct TPointCodeInfo {
    TPointCodeGroup* group = nullptr;
    TPointCodeRank* rank = nullptr;
    std::string stab;
    std::string kind;
};

// CommaListContains under the name the point codes use.
bool CommaListHas(std::string_view item, std::string_view list);
