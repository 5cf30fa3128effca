#pragma once
// Shared pieces of the parcel operations that keep links between objects intact: planned field
// writes, parcel numbers (HRSZ) split into base and sub-number, and the upper-case letter codes of
// independent buildings and similar units (123/A). The operations on the map document itself
// (reference fields, re-pointing, carrying changes to children) join this unit with the document.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct TFieldChange {
    int32_t ObjectId = 0;
    std::string FieldName;
    std::string NewValue;
};
using TFieldChangeArray = std::vector<TFieldChange>;

struct TParentChange {
    int32_t ObjectId = 0;
    std::string FieldName;
    std::string OldValue;
    std::string NewValue;
};
using TParentChangeArray = std::vector<TParentChange>;

// Array helpers; strings compare exactly.
bool IntArrayContains(int32_t value, const std::vector<int32_t>& arr);
bool StrArrayContains(std::string_view text, const std::vector<std::string>& arr);
int32_t IntArrayAppend(std::vector<int32_t>& arr, int32_t value);
void StrArrayAddUnique(std::vector<std::string>& arr, std::string_view text);
void AddFieldChange(TFieldChangeArray& changes, int32_t objectId, std::string_view field, std::string_view value);
// Only a real change is recorded.
void AddParentChange(TParentChangeArray& changes, int32_t objectId, std::string_view field, std::string_view oldValue,
                     std::string_view newValue);

// "123" gives (123, 0), "123/4" gives (123, 4); letter or negative sub-numbers give false.
bool SplitHrsz(std::string_view text, std::string& base, int64_t& sub);

// Bijective base 22 over "ABCDEFGHIJKLMNOPRSTUVZ": 0 is A, 21 Z, 22 AA, 505 ZZ, 506 AAA.
std::string UpperSubLetter(int32_t index);
// -1 for the empty text, any other character and codes beyond the 32-bit range.
int32_t UpperSubLetterIndex(std::string_view text);
