#pragma once
// Values by object id. Ids are dense in a map (a new object takes the next one), so most live in a
// vector by id, written front to back when a list is indexed in order and read with one memory
// access; the few ids far beyond the count go to a hash. An absent id reads as the empty value.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

template <class T> class TDenseIdMap {
public:
    explicit TDenseIdMap(T empty = T{}) : Empty(empty) {}

    void Clear() {
        Dense.clear();
        Far.clear();
        Count = 0;
    }
    // Room for ids up to maxId, when that is near enough to the count to be held in the vector, and
    // for as many new ids again without moving the vector (room whose pages are not yet touched).
    void Reserve(int64_t maxId, size_t count) {
        if (maxId < 0 || static_cast<size_t>(maxId) >= Reach(count)) return;
        Dense.reserve(2 * static_cast<size_t>(maxId) + 1024);
        Grow(static_cast<size_t>(maxId) + 1);
    }
    size_t Size() const { return Count; }

    T Find(int32_t id) const {
        if (id >= 0 && static_cast<size_t>(id) < Dense.size()) return Dense[static_cast<size_t>(id)];
        if (Far.empty()) return Empty;
        const auto it = Far.find(id);
        return it == Far.end() ? Empty : it->second;
    }
    // Sets the value of id, replacing any.
    void Set(int32_t id, T value) {
        if (T* slot = SlotFor(id)) {
            if (*slot == Empty) ++Count;
            *slot = value;
        } else if (Far.insert_or_assign(id, value).second) {
            ++Count;
        }
    }
    // False, and nothing changed, when id has a value already.
    bool Insert(int32_t id, T value) {
        if (T* slot = SlotFor(id)) {
            if (*slot != Empty) return false;
            *slot = value;
        } else if (!Far.emplace(id, value).second) {
            return false;
        }
        ++Count;
        return true;
    }
    void Erase(int32_t id) {
        if (id >= 0 && static_cast<size_t>(id) < Dense.size()) {
            T& slot = Dense[static_cast<size_t>(id)];
            if (slot == Empty) return;
            slot = Empty;
        } else if (Far.erase(id) == 0) {
            return;
        }
        --Count;
    }

private:
    static size_t Reach(size_t count) { return 4 * count + 1024; }

    // The vector's slot of id, the vector grown when id is near enough; nullptr for a far id.
    T* SlotFor(int32_t id) {
        if (id < 0) return nullptr;
        const auto at = static_cast<size_t>(id);
        if (at >= Dense.size()) {
            if (at >= Reach(Count + 1)) return nullptr;
            Grow(std::max(at + 1, Dense.size() * 3 / 2));
        }
        return &Dense[at];
    }

    void Grow(size_t size) {
        if (size <= Dense.size()) return;
        Dense.resize(size, Empty);
        // Far ones the vector now reaches move into it, so that each id is in one place only.
        for (auto it = Far.begin(); it != Far.end();)
            if (it->first >= 0 && static_cast<size_t>(it->first) < size) {
                Dense[static_cast<size_t>(it->first)] = it->second;
                it = Far.erase(it);
            } else {
                ++it;
            }
    }

    T Empty;
    std::vector<T> Dense;
    std::unordered_map<int32_t, T> Far;
    size_t Count = 0;
};
