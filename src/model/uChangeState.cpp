#include "uChangeState.h"

#include <array>

namespace {

constexpr std::array<const char*, 4> StateWordsEn = {"new", "modified", "unchanged", "deleted"};
constexpr std::array<const char*, 4> StateWordsHu = {"új", "módosított", "változatlan", "törölt"};

} // namespace

std::string ObjStateWord(int32_t state) {
    if (state < 0 || state > 3) return {};
    return StateWordsEn[static_cast<size_t>(state)];
}

bool TryParseObjState(std::string_view text, TObjState& state) {
    std::string t = Trim(text);
    for (size_t i = 0; i < 4; ++i) {
        if (SameTextAscii(t, StateWordsEn[i]) || SameTextAscii(t, StateWordsHu[i])) {
            state = static_cast<TObjState>(i);
            return true;
        }
    }
    state = osUnchanged;
    return false;
}

TChangeStates::TChangeStates(TMapDoc* doc) : Doc(doc) {}

TChangeStates::~TChangeStates() = default;

TObjState TChangeStates::LookupState(const TMapObject* obj) const {
    if (!obj) return osUnchanged;
    auto it = States.find(obj->Id);
    return it == States.end() ? osUnchanged : it->second;
}

TMapObject* TChangeStates::BaselineOf(const TMapObject* obj) const {
    if (!obj) return nullptr;
    auto it = Counterparts.find(obj->Id);
    return it == Counterparts.end() ? nullptr : it->second;
}

TObjState TChangeStates::StateOf(const TMapObject* obj) const { return LookupState(obj); }

int32_t TChangeStates::CountState(const std::string& tableName, TObjState state) const {
    std::string name = Trim(tableName);
    bool all = name == "*";
    int32_t n = 0;
    if (state == osDeleted) {
        for (const TMapObject* o : Deleted) {
            const TTableDef* t = Baseline ? Baseline->TableOf(o) : nullptr;
            if (all || (t && SameTextAscii(t->id, name))) ++n;
        }
        return n;
    }
    for (const auto& [id, st] : States) {
        if (st != state) continue;
        const TMapObject* o = Doc ? Doc->FindById(id) : nullptr;
        const TTableDef* t = o ? Doc->TableOf(o) : nullptr;
        if (all || (t && SameTextAscii(t->id, name))) ++n;
    }
    return n;
}

std::string GetChangeType(const TMapDoc& doc) { return Trim(doc.Meta.Value("changeType")); }
