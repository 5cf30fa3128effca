#pragma once
// Program-level settings that code outside the shell already needs, with their factory values.
// These are the defaults of the settings store: once the store exists it owns the values (read from
// and written to the settings file) and starts from these; until then callers take them from here.
// The settings file's own place is DefaultSettingsFile (uAppPaths).
#include <array>
#include <cstdint>

// The corner of each point-label part, indexed by TPointLabelKind for plNo, plCode, plZ and plDesc:
// 0 upper right, 1 lower right, 2 upper left, any other value lower left. Element "PointLabelCorners",
// attributes "no", "code", "z", "desc" of the settings file.
using TPointLabelCorners = std::array<int32_t, 4>;

// 0, 3, 2, 1: the number upper right, the code lower left, the height upper left, the description
// lower right.
TPointLabelCorners DefaultPointLabelCorners();
