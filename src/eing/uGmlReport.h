#pragma once
// What arrived with a GML import: objects per layer and kind, duplicates and orphan detail points
// among the imported objects (those from the first imported position of the object list on), the
// two report tables of the report window, and the deletion of listed objects from the map and its
// baseline alike. Points used as vertices and objects on locked layers are never deleted here.
#include "model/uGeometry.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TMapDoc;
class TReportTable;

enum TGmlIssueKind : int32_t { giDuplicate = 0, giOrphan = 1 };

struct TGmlIssue {
    int32_t Kind = giDuplicate;
    int32_t ObjectId = 0;
    int32_t OtherId = 0; // the earlier equal object of a duplicate; 0 for an orphan
    bool UsedAsVertex = false;
};

// Counts by object kind in the order okPoint … okContour.
inline constexpr int32_t GmlKindCount = 10;

struct TGmlLayerCount {
    int32_t Layer = 0;
    std::array<int32_t, GmlKindCount> Counts{};
    int32_t Total = 0;
};

struct TGmlReport {
    int32_t ObjectCount = 0;
    std::vector<TGmlLayerCount> Layers; // ascending by layer number
    std::vector<TGmlIssue> Issues;      // duplicates in object order, then orphans
    int32_t DuplicateCount = 0;
    int32_t OrphanCount = 0;
    bool HasFindings() const { return DuplicateCount > 0 || OrphanCount > 0; }
};

// The report of the objects from first on (negative: 0); objects before it are never listed but
// are the partners of imported duplicates (geometry within 1 mm, same layer and kind).
TGmlReport BuildGmlReport(const TMapDoc& doc, int32_t first);
// "%d objektum %d rétegen", then "; duplikátum: %d" and "; árva részletpont: %d" when not zero.
std::string GmlReportSummary(const TGmlReport& report);
// Counts per layer and kind, "Egyéb" the kinds after symbols, and a bold sum row; title "retegek".
std::unique_ptr<TReportTable> GmlLayerTable(const TMapDoc& doc, const TGmlReport& report);
// The issues of the filter (0 all, 1 duplicates, 2 orphans) whose objects still exist; rows gets
// the issue index of each data row. Title "duplikatumok_arva_pontok".
std::unique_ptr<TReportTable> GmlIssueTable(const TMapDoc& doc, const TGmlReport& report, int32_t filter,
                                            std::vector<int32_t>& rows);
// The object exists, is no vertex and is not on a locked layer.
bool IsIssueDeletable(const TMapDoc& doc, const TGmlIssue& issue);
// The existing objects of the issues in the given order; onlyDeletable leaves the others out.
TIdArray IssueObjectIds(const TMapDoc& doc, const TGmlReport& report, const std::vector<int32_t>& issues,
                        bool onlyDeletable);
// Deletes the deletable objects of the issues from the map and the baseline; the count.
int32_t DeleteIssueObjects(TMapDoc& doc, const TGmlReport& report, const std::vector<int32_t>& issues);
