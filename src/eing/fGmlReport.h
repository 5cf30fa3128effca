#pragma once
// The GML import report window ("Import összesítő").
#include "model/uGeometry.h"

#include <cstdint>
#include <functional>
#include <string>

class TMapDoc;

// Shows the report of the objects from first on; true when objects were deleted in it. Until the
// window exists nothing is shown and nothing deleted.
bool ShowGmlReportDialog(TMapDoc* doc, int32_t first, const std::string& importText,
                         const std::string& messages, const std::function<void(const TIdArray&)>& onSelect,
                         const std::function<void(const TIdArray&)>& onLocate,
                         const std::function<void()>& onDeleted);
