#pragma once
// The maps of the DAT take-over benchmarks: a 500-parcel DAT change (250 parcels of a block each
// cut in two) against a working map of 50,000 parcels of 10 m × 10 m sharing their vertex points.
#include "tests/support/DatPlanMaps.h"

#include <memory>
#include <string>

inline constexpr int32_t DatBenchCols = 250, DatBenchRows = 200; // 50,000 parcels
inline constexpr int32_t DatBenchBlockCols = 25,
                         DatBenchBlockRows = 10; // 250 parcels cut in two: 500 DAT parcels
inline constexpr double DatBenchSide = 10;

inline std::unique_ptr<TDatPlanMaps> MakeDatBenchMaps() {
    auto m = std::make_unique<TDatPlanMaps>();
    for (int32_t r = 0; r < DatBenchRows; ++r)
        for (int32_t c = 0; c < DatBenchCols; ++c)
            m->WorkParcel(std::to_string(r * DatBenchCols + c + 1),
                          TDatPlanMaps::Rect(c * DatBenchSide, r * DatBenchSide, (c + 1) * DatBenchSide,
                                             (r + 1) * DatBenchSide));
    m->Baseline();
    const int32_t c0 = DatBenchCols / 2, r0 = DatBenchRows / 2;
    for (int32_t r = r0; r < r0 + DatBenchBlockRows; ++r)
        for (int32_t c = c0; c < c0 + DatBenchBlockCols; ++c) {
            const std::string base = std::to_string(r * DatBenchCols + c + 1);
            const double x = c * DatBenchSide, y = r * DatBenchSide;
            m->DatParcel(base + "/1", TDatPlanMaps::Rect(x, y, x + DatBenchSide / 2, y + DatBenchSide));
            m->DatParcel(base + "/2",
                         TDatPlanMaps::Rect(x + DatBenchSide / 2, y, x + DatBenchSide, y + DatBenchSide));
        }
    return m;
}
