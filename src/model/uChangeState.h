#pragma once
// Change states of a document against its baseline: new, modified, unchanged, deleted.
// The comparison itself is not built yet: without it every object reads as unchanged, nothing
// has a counterpart and nothing is deleted. The state words and the change type are complete.
#include "uMapDoc.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

enum TObjState : int32_t { osNew = 0, osModified = 1, osUnchanged = 2, osDeleted = 3 };

// "new", "modified", "unchanged", "deleted"; empty outside the enumeration.
std::string ObjStateWord(int32_t state);
// English or Hungarian words, trimmed, ASCII letters without case.
bool TryParseObjState(std::string_view text, TObjState& state);

class TChangeStates {
public:
    explicit TChangeStates(TMapDoc* doc);
    virtual ~TChangeStates();
    TChangeStates(const TChangeStates&) = delete;
    TChangeStates& operator=(const TChangeStates&) = delete;

    bool HasBaseline() const { return Baseline != nullptr; }
    TObjState LookupState(const TMapObject* obj) const;
    TMapObject* BaselineOf(const TMapObject* obj) const;
    TObjState StateOf(const TMapObject* obj) const;
    int32_t CountState(const std::string& tableName, TObjState state) const;

    TMapDoc* Doc;
    std::unique_ptr<TMapDoc> Baseline;
    std::unordered_map<int32_t, TObjState> States;
    std::unordered_map<int32_t, TMapObject*> Counterparts;
    TMapObjArray Deleted;
};

std::string GetChangeType(const TMapDoc& doc);
