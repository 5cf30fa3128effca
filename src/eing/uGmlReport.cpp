/*
 * Summarises a GML import: object counts per layer, plus duplicates and unused detail points among
 * the imported objects. BuildGmlReport makes a snapshot that holds object ids, not pointers, and
 * the table functions look those ids up again in the map. GmlIssueTable returns, next to the
 * table, the issue index behind each data row; such indexes are what IssueObjectIds and
 * DeleteIssueObjects take. Issues whose object has since disappeared are passed over, so a report
 * stays usable after a deletion.
 */
#include "eing/uGmlReport.h"

#include "checks/uGeomChecks.h"
#include "eing/uCleanup.h"
#include "eing/uEingPoints.h"
#include "model/uMapDoc.h"
#include "model/uModel.h"
#include "model/uText.h"
#include "platform/uAppSettings.h"
#include "reports/uReportTable.h"

#include <algorithm>
#include <fmt/format.h>
#include <unordered_map>
#include <unordered_set>

namespace {
constexpr double cDuplicateTol = 0.001;
constexpr int32_t cShownKinds = 5; // point, polyline, polygon, text, symbol; the rest is "Egyéb"

std::string LayerName(const TMapDoc& doc, int32_t layer) {
    const TLayerDef* l = doc.Template ? doc.Template->LayerByNo(layer) : nullptr;
    return l ? l->name : std::string();
}

// An object without a layer definition counts as not locked.
bool OnLockedLayer(const TMapDoc& doc, const TMapObject* o) {
    const TLayerDef* l = doc.LayerOf(o);
    return l && l->locked;
}
} // namespace

// Objects from position first onwards are the imported ones; a negative value means the whole map.
// Layer counts cover just these, while the duplicate search also needs the older objects.
TGmlReport BuildGmlReport(const TMapDoc& doc, int32_t first) {
    TGmlReport r;
    const size_t from = static_cast<size_t>(std::max(first, 0));
    for (size_t i = from; i < doc.Objects.size(); ++i) {
        const TMapObject* o = doc.Objects[i].get();
        auto it = std::find_if(r.Layers.begin(), r.Layers.end(),
                               [o](const TGmlLayerCount& c) { return c.Layer == o->Layer; });
        if (it == r.Layers.end()) it = r.Layers.insert(r.Layers.end(), TGmlLayerCount{o->Layer});
        const int32_t kind = o->GetKind();
        // A kind outside the array still enters Total, so the layer table shows it under the
        // remaining kinds.
        if (kind >= 0 && kind < GmlKindCount) ++it->Counts[static_cast<size_t>(kind)];
        ++it->Total;
        ++r.ObjectCount;
    }
    std::stable_sort(r.Layers.begin(), r.Layers.end(),
                     [](const TGmlLayerCount& a, const TGmlLayerCount& b) { return a.Layer < b.Layer; });

    // Walks the whole map, so an imported object is also recognised as a copy of something that
    // was there before. The first holder of a key is the reference for later ones: if #5 is old
    // and #8 and #9 are imported copies, two issues arise, both pointing to #5.
    std::unordered_map<std::string, int32_t> firstWithKey;
    firstWithKey.reserve(doc.Objects.size());
    std::unordered_set<int32_t> duplicates;
    for (size_t i = 0; i < doc.Objects.size(); ++i) {
        const TMapObject* o = doc.Objects[i].get();
        std::string key = ObjectDuplicateKey(doc, o, cDuplicateTol);
        if (key.empty()) continue;
        const auto [at, added] = firstWithKey.try_emplace(std::move(key), o->Id);
        // The first holder is no duplicate, and copies among the older objects are not reported.
        if (added || i < from) continue;
        r.Issues.push_back({giDuplicate, o->Id, at->second, false});
        duplicates.insert(o->Id);
        ++r.DuplicateCount;
    }

    std::unordered_set<int32_t> imported;
    for (size_t i = from; i < doc.Objects.size(); ++i) imported.insert(doc.Objects[i]->Id);
    for (const TMapObject* p : OrphanDetailPoints(doc)) {
        // A point already listed as a duplicate is not listed again as an orphan, so an object has
        // at most one issue.
        if (!imported.count(p->Id) || duplicates.count(p->Id)) continue;
        r.Issues.push_back({giOrphan, p->Id, 0, false});
        ++r.OrphanCount;
    }

    // Scanning the map for used points is worth it only if there are issues to mark. The whole map
    // is searched, so use by an older object counts too.
    if (!r.Issues.empty()) {
        const std::unordered_set<int32_t> used = PointIdsUsedByObjects(doc);
        for (TGmlIssue& issue : r.Issues) issue.UsedAsVertex = used.count(issue.ObjectId) != 0;
    }
    return r;
}

std::string GmlReportSummary(const TGmlReport& report) {
    std::string s = fmt::format("{} objektum {} rétegen", report.ObjectCount, report.Layers.size());
    if (report.DuplicateCount > 0) s += fmt::format("; duplikátum: {}", report.DuplicateCount);
    if (report.OrphanCount > 0) s += fmt::format("; árva részletpont: {}", report.OrphanCount);
    return s;
}

// One row per layer and a closing row of sums. The name cell stays empty when the template does
// not know the layer.
std::unique_ptr<TReportTable> GmlLayerTable(const TMapDoc& doc, const TGmlReport& report) {
    auto t = std::make_unique<TReportTable>(9, 0);
    t->Title = "retegek";
    int32_t row = AddReportRow(*t, rkHeading);
    SetReportCell(*t, row, 0, "Réteg", caLeft, true);
    SetReportCell(*t, row, 1, "Név", caLeft, true);
    for (int32_t k = 0; k < cShownKinds; ++k) SetReportCell(*t, row, 2 + k, ObjKindName(k), caRight, true);
    SetReportCell(*t, row, 7, "Egyéb", caRight, true);
    SetReportCell(*t, row, 8, "Összesen", caRight, true);
    // Five shown kinds, then the rest, then the total; position k belongs to table column k + 2,
    // which the closing loop relies on.
    std::array<int32_t, 7> sums{};
    for (const TGmlLayerCount& c : report.Layers) {
        row = AddReportRow(*t, rkData);
        SetReportCell(*t, row, 0, std::to_string(c.Layer), caRight, false);
        SetReportCell(*t, row, 1, LayerName(doc, c.Layer), caLeft, false);
        int32_t shown = 0;
        for (int32_t k = 0; k < cShownKinds; ++k) {
            const int32_t n = c.Counts[static_cast<size_t>(k)];
            shown += n;
            sums[static_cast<size_t>(k)] += n;
            SetReportCell(*t, row, 2 + k, std::to_string(n), caRight, false);
        }
        // The rest is what the shown kinds leave of the total: 12 objects with 10 shown give 2.
        sums[5] += c.Total - shown;
        sums[6] += c.Total;
        SetReportCell(*t, row, 7, std::to_string(c.Total - shown), caRight, false);
        SetReportCell(*t, row, 8, std::to_string(c.Total), caRight, false);
    }
    row = AddReportRow(*t, rkData);
    SetReportCell(*t, row, 1, "Összesen", caLeft, true);
    for (size_t k = 0; k < sums.size(); ++k)
        SetReportCell(*t, row, 2 + static_cast<int32_t>(k), std::to_string(sums[k]), caRight, true);
    return t;
}

// Since issues can be left out, a table row does not tell the issue number. rows holds it: the
// heading is row 0, so table row n belongs to rows[n - 1].
std::unique_ptr<TReportTable> GmlIssueTable(const TMapDoc& doc, const TGmlReport& report, int32_t filter,
                                            std::vector<int32_t>& rows) {
    rows.clear();
    auto t = std::make_unique<TReportTable>(8, 0);
    t->Title = "duplikatumok_arva_pontok";
    int32_t row = AddReportRow(*t, rkHeading);
    // The order must match the column numbers used below. The column titled "Y" receives at.X and
    // the one titled "X" receives at.Y.
    const char* titles[] = {"Típus", "Réteg", "Objektum", "Pontszám", "GEOBJ_ID", "Y", "X", "Megjegyzés"};
    for (int32_t c = 0; c < 8; ++c)
        SetReportCell(*t, row, c, titles[c], c == 5 || c == 6 ? caRight : caLeft, true);
    for (size_t i = 0; i < report.Issues.size(); ++i) {
        const TGmlIssue& issue = report.Issues[i];
        // Filter 1 keeps duplicates and 2 keeps orphans; other values let both through.
        if ((filter == 1 && issue.Kind != giDuplicate) || (filter == 2 && issue.Kind != giOrphan)) continue;
        const TMapObject* o = doc.FindById(issue.ObjectId);
        // Must come before rows is extended, or rows and table would drift apart.
        if (!o) continue;
        rows.push_back(static_cast<int32_t>(i));
        row = AddReportRow(*t, rkData);
        SetReportCell(*t, row, 0, issue.Kind == giDuplicate ? "Duplikátum" : "Árva részletpont", caLeft,
                      false);
        const std::string name = LayerName(doc, o->Layer);
        SetReportCell(*t, row, 1,
                      name.empty() ? std::to_string(o->Layer) : std::to_string(o->Layer) + " " + name, caLeft,
                      false);
        SetReportCell(*t, row, 2, ObjKindName(o->GetKind()) + " #" + std::to_string(o->Id), caLeft, false);
        const auto* p = dynamic_cast<const TMapPoint*>(o);
        SetReportCell(*t, row, 3, p ? p->No : std::string(), caLeft, false);
        SetReportCell(*t, row, 4, Trim(o->GetAttrValue("GEOBJ_ID")), caLeft, false);
        TPt at;
        if (doc.ObjectAnchor(o, at)) {
            SetReportCell(*t, row, 5, FormatDecimal(at.X), caRight, false);
            SetReportCell(*t, row, 6, FormatDecimal(at.Y), caRight, false);
        }
        std::string note;
        if (issue.Kind == giOrphan) {
            note = "egyetlen vonallánc vagy poligon sem használja";
        } else {
            note = "azonos: #" + std::to_string(issue.OtherId);
            // The reference object may be gone by now; the note then gives its id alone.
            if (const TMapObject* other = doc.FindById(issue.OtherId)) {
                const auto* op = dynamic_cast<const TMapPoint*>(other);
                if (op && !op->No.empty()) note += ", pontszám: " + op->No;
                const std::string geobj = Trim(other->GetAttrValue("GEOBJ_ID"));
                if (!geobj.empty()) note += ", GEOBJ_ID: " + geobj;
            }
            if (issue.UsedAsVertex) note += "; töréspontként használt, itt nem törölhető";
        }
        if (OnLockedLayer(doc, o)) note += "; zárolt réteg";
        SetReportCell(*t, row, 7, note, caLeft, false);
    }
    return t;
}

// Existence and layer lock are read from the map now, whereas UsedAsVertex dates from the building
// of the report.
bool IsIssueDeletable(const TMapDoc& doc, const TGmlIssue& issue) {
    const TMapObject* o = doc.FindById(issue.ObjectId);
    return o && !issue.UsedAsVertex && !OnLockedLayer(doc, o);
}

// Indexes out of range and objects no longer in the map are dropped silently, so the result can be
// shorter than the input.
TIdArray IssueObjectIds(const TMapDoc& doc, const TGmlReport& report, const std::vector<int32_t>& issues,
                        bool onlyDeletable) {
    TIdArray ids;
    for (int32_t i : issues) {
        if (i < 0 || i >= static_cast<int32_t>(report.Issues.size())) continue;
        const TGmlIssue& issue = report.Issues[static_cast<size_t>(i)];
        if (!doc.FindById(issue.ObjectId)) continue;
        if (onlyDeletable && !IsIssueDeletable(doc, issue)) continue;
        ids.push_back(issue.ObjectId);
    }
    return ids;
}

// Works on the deletable part of the issues and returns 0, with the map left unmodified, if there
// is none.
int32_t DeleteIssueObjects(TMapDoc& doc, const TGmlReport& report, const std::vector<int32_t>& issues) {
    const TIdArray ids = IssueObjectIds(doc, report, issues, true);
    if (ids.empty()) return 0;
    doc.RemoveObjectsByIds(ids);
    // Taken out of the baseline as well, so the removed objects do not remain there as deletions
    // against it.
    doc.RemoveFromBaseline(ids);
    doc.SetModified(true);
    return static_cast<int32_t>(ids.size());
}
