#pragma once
// What arrived with a GML import: objects per layer, duplicates and orphan detail points among the
// imported objects (those from the first imported position of the object list on).
#include <cstdint>
#include <string>
#include <vector>

class TMapDoc;

struct TGmlLayerCount {
    int32_t Layer = 0;
    int32_t Total = 0;
};

struct TGmlReport {
    int32_t ObjectCount = 0;
    std::vector<TGmlLayerCount> Layers; // ascending by layer number
    int32_t DuplicateCount = 0;
    int32_t OrphanCount = 0;
    bool HasFindings() const { return DuplicateCount > 0 || OrphanCount > 0; }
};

// The layer counts of the imported objects; duplicates and orphans are not searched yet, so the
// report never has findings. A negative position counts as 0.
TGmlReport BuildGmlReport(const TMapDoc& doc, int32_t first);
// "%d objektum %d rétegen", then "; duplikátum: %d" and "; árva részletpont: %d" when not zero.
std::string GmlReportSummary(const TGmlReport& report);
