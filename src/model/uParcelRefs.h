#pragma once
// Shared pieces of the parcel operations that keep links between objects intact: planned field
// writes, parcel numbers (HRSZ) split into base and sub-number, and the upper-case letter codes of
// independent buildings and similar units (123/A), and the operations on the map document that
// keep reference fields ({parent:T:GEOBJ_ID}, {adjacent:T:GEOBJ_ID}) and the fields copied from
// parents in step. None of them pushes an undo step: the caller does.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

class TMapDoc;
class TMapObject;
class TTableDef;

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

// One write done by ApplyFieldChanges, for the copy fields of the children to follow.
struct TDoneChange {
    std::string TableName;
    std::string GeobjId; // of the changed object, trimmed
    std::string FieldName;
    std::string OldValue;
    std::string NewValue;
};

// Array helpers; strings compare exactly.
bool IntArrayContains(int32_t value, const std::vector<int32_t>& arr);
bool StrArrayContains(std::string_view text, const std::vector<std::string>& arr);
int32_t IntArrayAppend(std::vector<int32_t>& arr, int32_t value);
void StrArrayAddUnique(std::vector<std::string>& arr, std::string_view text);
void AddFieldChange(TFieldChangeArray& changes, int32_t objectId, std::string_view field,
                    std::string_view value);
// Only a real change is recorded.
void AddParentChange(TParentChangeArray& changes, int32_t objectId, std::string_view field,
                     std::string_view oldValue, std::string_view newValue);

// "123" gives (123, 0), "123/4" gives (123, 4); letter or negative sub-numbers give false.
bool SplitHrsz(std::string_view text, std::string& base, int64_t& sub);

// Bijective base 22 over "ABCDEFGHIJKLMNOPRSTUVZ": 0 is A, 21 Z, 22 AA, 505 ZZ, 506 AAA.
std::string UpperSubLetter(int32_t index);
// -1 for the empty text, any other character and codes beyond the 32-bit range.
int32_t UpperSubLetterIndex(std::string_view text);

// The object has a table and the table a field of that name (letter case ignored).
bool ObjectTableHasField(const TMapDoc& doc, const TMapObject* obj, std::string_view fieldName);
// Is obj a lettered sub-unit (123/A) of the parcel numbered baseHrsz? letters gets the code.
bool LetterSubNumberOf(const TMapDoc& doc, const TMapObject* obj, const std::string& baseHrsz,
                       std::string& letters);
// The field whose rule is "{seq:key}" (letter case ignored); empty when none.
std::string SeqFieldOf(const TTableDef* table, std::string_view key);
// One of the object's reference fields holds, trimmed, one of the identifiers. The set form is for
// many objects against many identifiers.
using TStrSet = std::unordered_set<std::string>;
bool ObjectRefersToAny(const TMapDoc& doc, const TMapObject* obj, const std::vector<std::string>& geobjIds);
bool ObjectRefersToAnyInSet(const TMapDoc& doc, const TMapObject* obj, const TStrSet& geobjIds);
// References to the old identifiers are emptied; those to tableName are pointed at newGeobjId,
// empty ones of that table filled with it.
void RepointRefFields(TMapDoc& doc, TMapObject* obj, const std::vector<std::string>& oldGeobjIds,
                      const std::string& tableName = {}, const std::string& newGeobjId = {});
void RepointRefFieldsInSet(TMapDoc& doc, TMapObject* obj, const TStrSet& oldGeobjIds,
                           const std::string& tableName = {}, const std::string& newGeobjId = {});
// Writes the changes and lets dependent fields (not typed over by hand) and the copy fields of
// children follow; the number of objects written.
int32_t ApplyFieldChanges(TMapDoc& doc, const TFieldChangeArray& changes);
// Carries changed parent fields to the children that copy them; children on locked layers are
// counted in lockedCount and left alone. The number of objects written.
int32_t ApplyParentChanges(TMapDoc& doc, const TParentChangeArray& parentChanges, int32_t& lockedCount);
int32_t ApplyParentChanges(TMapDoc& doc, const TParentChangeArray& parentChanges);
