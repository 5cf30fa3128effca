// Boxes found by position: every box meeting a query, whatever the mix of widths.
#include "model/uBoxSweep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

TEST(BoxSweep, QueriesFindWhatAWalkFindsAmongPointsParcelsAndLongRoads) {
    // Points, parcels of 20 m and a few roads across the whole map, near y=650000, x=240000.
    std::vector<TBBox> boxes;
    uint64_t state = 7;
    auto next = [&state](double scale) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return double(state >> 11) / double(1ull << 53) * scale;
    };
    for (int i = 0; i < 600; ++i) {
        const double x = 650000 + next(2000), y = 240000 + next(2000);
        const double w = i % 3 == 0 ? 0 : i % 50 == 1 ? 1500 + next(500) : 5 + next(20);
        const double h = i % 3 == 0 ? 0 : i % 50 == 1 ? next(10) : 5 + next(30);
        boxes.push_back({x, y, x + w, y + h});
    }
    boxes.push_back(BoxEmpty());
    TBoxSweep sweep;
    for (size_t i = 0; i < boxes.size(); ++i) sweep.Add(i, boxes[i]);
    sweep.Build();
    EXPECT_EQ(sweep.Count(), boxes.size());
    std::vector<size_t> found, walked;
    for (int q = 0; q < 200; ++q) {
        const double x = 650000 + next(2000), y = 240000 + next(2000);
        const TBBox query = q % 4 == 0 ? TBBox{x, y, x, y} : TBBox{x, y, x + next(60), y + next(60)};
        walked.clear();
        for (size_t i = 0; i < boxes.size(); ++i)
            if (BoxesIntersect(boxes[i], query)) walked.push_back(i);
        sweep.Query(query, found);
        EXPECT_EQ(found, walked) << q;
    }
    // Touching edges meet.
    sweep.Query(TBBox{boxes[1].MaxX, boxes[1].MaxY, boxes[1].MaxX + 1, boxes[1].MaxY + 1}, found);
    EXPECT_NE(std::find(found.begin(), found.end(), size_t(1)), found.end());
}

} // namespace
