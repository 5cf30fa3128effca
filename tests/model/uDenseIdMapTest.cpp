#include "model/uDenseIdMap.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

// Against a std::map over a random mix of near, far and negative ids, so that the vector grows past
// ids already held in the hash and every way in and out is taken.
TEST(DenseIdMap, AgreesWithAnOrderedMap) {
    TDenseIdMap<int32_t> m(-1);
    std::map<int32_t, int32_t> ref;
    std::mt19937 rng(3);
    std::uniform_int_distribution<int> op(0, 9), near(0, 3000), far(100000, 200000), value(0, 1000);
    for (int i = 0; i < 20000; ++i) {
        const int kind = op(rng);
        const int32_t id = kind == 0 ? far(rng) : kind == 1 ? -near(rng) : near(rng);
        const int32_t v = value(rng);
        switch (op(rng) % 4) {
        case 0:
            m.Set(id, v);
            ref[id] = v;
            break;
        case 1:
            ASSERT_EQ(m.Insert(id, v), ref.emplace(id, v).second) << i;
            break;
        case 2:
            m.Erase(id);
            ref.erase(id);
            break;
        default:
            break;
        }
        const auto it = ref.find(id);
        ASSERT_EQ(m.Find(id), it == ref.end() ? -1 : it->second) << i << " " << id;
        ASSERT_EQ(m.Size(), ref.size()) << i;
    }
    for (const auto& [id, v] : ref) ASSERT_EQ(m.Find(id), v) << id;
    m.Reserve(400000, 100000); // reaches the far ids: they move into the vector and stay found
    for (const auto& [id, v] : ref) ASSERT_EQ(m.Find(id), v) << id;
    EXPECT_EQ(m.Size(), ref.size());
    m.Clear();
    EXPECT_EQ(m.Size(), 0u);
    EXPECT_EQ(m.Find(5), -1);
}
