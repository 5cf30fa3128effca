#pragma once
// Change states of a document against its baseline (new, modified, unchanged, deleted), the
// document's change type, a geometry signature that makes two objects comparable at millimetre
// precision and a readable text of what differs between two objects.
//
// Matching: objects of tables that define a GEOBJ_ID field match by table and GEOBJ_ID, and such
// an object with an empty GEOBJ_ID is new (an unknown GEOBJ_ID counts as unchanged); objects of
// other tables match by id within their table; objects without a table (bare points) are left out
// of the classification and judged on demand by StateOf.
#include "model/uMapDoc.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

enum TObjState : int32_t { osNew = 0, osModified = 1, osUnchanged = 2, osDeleted = 3 };

// The change-state words, indexed by TObjState.
inline constexpr std::array<const char*, 4> ObjStateWords = {"new", "modified", "unchanged", "deleted"};
inline constexpr std::array<const char*, 4> ObjStateWordsHu = {"új", "módosított", "változatlan", "törölt"};

// The English word; empty outside the enumeration.
std::string ObjStateWord(int32_t state);
// The Hungarian word; empty outside the enumeration.
std::string ObjStateWordHu(int32_t state);
// English or Hungarian word, trimmed; only ASCII letters ignore case. No match: osUnchanged, false.
bool TryParseObjState(std::string_view text, TObjState& state);

using TMapPointArray = std::vector<TMapPoint*>;

// A one-shot comparison: complete when constructed, not updated by later edits.
class TChangeStates {
public:
    explicit TChangeStates(TMapDoc* doc);
    virtual ~TChangeStates();
    TChangeStates(const TChangeStates&) = delete;
    TChangeStates& operator=(const TChangeStates&) = delete;

    bool HasBaseline() const { return Baseline != nullptr; }
    // The stored state; osUnchanged for nil and for objects that were not classified.
    TObjState LookupState(const TMapObject* obj) const;
    // The matched baseline object (owned by Baseline); nil when none.
    TMapObject* BaselineOf(const TMapObject* obj) const;
    // The state of any object, table-less ones included.
    TObjState StateOf(const TMapObject* obj) const;
    // tableName "*" counts every table; osDeleted counts the deleted list.
    int32_t CountState(const std::string& tableName, TObjState state) const;
    // Deleted baseline points: those of the deleted list, then bare points whose id is gone.
    TMapPointArray DeletedPoints() const;

    // Destroyed in reverse order: Deleted, Counterparts, States, Baseline.
    TMapDoc* Doc;
    std::unique_ptr<TMapDoc> Baseline;
    std::unordered_map<int32_t, TObjState> States;
    std::unordered_map<int32_t, TMapObject*> Counterparts;
    TMapObjArray Deleted; // baseline objects in baseline order, owned by Baseline

private:
    void MatchChangeStates();
};

// The resolved table's id upper-cased in ASCII; empty without a table.
std::string TableKeyOf(const TMapDoc& doc, const TMapObject* obj);
// The object's table has a field named GEOBJ_ID (letter case ignored).
bool HasGeobjIdField(const TMapDoc& doc, const TMapObject* obj);
// An object of the change, not of the official data set: its table has no GEOBJ_ID field or the
// value, trimmed, is empty. (The E-ING point maintenance and the data validation share the rule.)
bool IsNewEingObject(const TMapDoc& doc, const TMapObject* obj);

// Equal exactly when the kinds agree and the geometries agree to the millimetre (angles to
// hundredths of a degree). Geometry is read through the point ids.
std::string GeometrySignature(const TMapDoc& doc, const TMapObject* obj);
// Side A is the baseline, side B the current document.
bool ObjectsDiffer(const TMapDoc& docA, const TMapObject* objA, const TMapDoc& docB, const TMapObject* objB);
// "geometria; HRSZ: 12 → 12/1"; empty when nothing differs.
std::string DescribeObjectDifference(const TMapDoc& docA, const TMapObject* objA, const TMapDoc& docB,
                                     const TMapObject* objB);
TPtArray ObjectVertexCoords(const TMapDoc& doc, const TMapObject* obj);

// The change type: the key of one of the template's change types, kept in the map data.
std::string GetChangeType(const TMapDoc& doc);
// False, and no undo step, when the trimmed value is the current one.
bool SetChangeType(TMapDoc& doc, const std::string& value);
std::string ChangeTypeGroup(const TMapDoc& doc);
// Indexes of the template's change types sorted by display name, accents folded; stable.
std::vector<int32_t> SortedChangeTypeIndexes(const TTemplate& templ);
// The search key of a text: the 18 Hungarian accented vowels lose their accents, A-Z become lower
// case; every other byte is kept (invalid UTF-8 included).
std::string FoldHungarianAccents(std::string_view text);
