#include "app/fSettings.h"

#include <algorithm>
#include <cmath>

int32_t ScaleForExtent(const TBBox& extent) {
    constexpr int32_t MaxScale = 100000000;
    if (extent.MinX > extent.MaxX || extent.MinY > extent.MaxY) return 1000;
    const double s =
        std::max((extent.MaxY - extent.MinY) * 1000.0 / 277.0, (extent.MaxX - extent.MinX) * 1000.0 / 190.0);
    if (!(s > 0)) return 1000;
    const int k = static_cast<int>(std::floor(std::log10(s)));
    for (int i = std::max(k - 1, 0); i <= 8; ++i)
        for (const double step : {1.0, 2.0, 2.5, 4.0, 5.0}) {
            const double c = step * std::pow(10.0, i);
            if (s - 1e-9 <= c) return std::clamp(static_cast<int32_t>(std::lround(c)), 1, MaxScale);
        }
    return MaxScale;
}
