// TMapDoc: the baseline, the document's initial state that changes are measured against, kept as
// one snapshot with its date and serial; records, extends, trims and clears it, and opens it as a
// document of its own.
#include "model/uMapDoc.h"

#include "model/uClock.h"
#include "model/uParentIndex.h"
#include "model/uTemplate.h"
#include "model/uText.h"

#include <unordered_set>

namespace {
// Shared by all documents, so no two baselines recorded or changed in one run of the program get
// the same serial.
int32_t BaselineCounter = 0;

std::string TrimmedField(const TMapDoc& doc, const TMapObject* obj, const std::string& name) {
    return Trim(doc.GetFieldValue(obj, name));
}

// Comma-separated items, trimmed; an item may be quoted with double quotes ("" inside for one).
std::vector<std::string> SplitTableList(const std::string& list) {
    std::vector<std::string> items;
    size_t i = 0;
    // The <= gives an empty list one empty item, and a trailing comma an empty last one;
    // NextRomanAmong skips those.
    while (i <= list.size()) {
        std::string item;
        while (i < list.size() && static_cast<unsigned char>(list[i]) <= 0x20) ++i;
        if (i < list.size() && list[i] == '"') {
            for (++i; i < list.size(); ++i) {
                if (list[i] != '"')
                    item += list[i];
                else if (i + 1 < list.size() && list[i + 1] == '"')
                    item += list[++i];
                else
                    break;
            }
            // Anything between the closing quote and the next comma is dropped.
            const size_t comma = list.find(',', i);
            i = comma == std::string::npos ? list.size() + 1 : comma + 1;
        } else {
            const size_t comma = list.find(',', i);
            const size_t end = comma == std::string::npos ? list.size() : comma;
            item = list.substr(i, end - i);
            i = end + 1;
        }
        items.push_back(Trim(item));
    }
    return items;
}

} // namespace

void TMapDoc::NewBaselineSerial() {
    BaselineSerial = ++BaselineCounter;
}

void TMapDoc::RecordBaseline() {
    // The old snapshot is freed first, so the two are not held in memory together.
    Baseline.reset();
    Baseline = TakeSnapshot(*this, "Kiinduló állapot", false);
    BaselineDate = FormatDateTime("yyyy-mm-dd hh:nn", NowLocal());
    NewBaselineSerial();
    SetModified(true);
}

// Adds copies of the objects from index start to the end; a negative start means all of them.
// Without a baseline nothing happens.
void TMapDoc::AppendToBaseline(int32_t start) {
    if (!Baseline) return;
    for (size_t i = start < 0 ? 0 : static_cast<size_t>(start); i < Objects.size(); ++i)
        Baseline->Objects.push_back(Objects[i]->Clone());
    // The baseline's next id may rise but never falls.
    Baseline->NextId = std::max(Baseline->NextId, NextId);
    Baseline->Meta.SetValue("gmlGeobjIds", Meta.Value("gmlGeobjIds"));
    NewBaselineSerial();
    SetModified(true);
}

int32_t TMapDoc::RemoveFromBaseline(const TIdArray& ids) {
    if (!Baseline || ids.empty()) return 0;
    const std::unordered_set<int32_t> drop(ids.begin(), ids.end());
    TObjectList& objs = Baseline->Objects;
    const size_t before = objs.size();
    std::erase_if(objs, [&](const std::unique_ptr<TMapObject>& o) { return drop.count(o->Id) > 0; });
    const auto removed = static_cast<int32_t>(before - objs.size());
    // Ids that aren't in the baseline are ignored, and if nothing was removed, neither the serial
    // nor the modified flag changes.
    if (removed > 0) {
        NewBaselineSerial();
        SetModified(true);
    }
    return removed;
}

void TMapDoc::ClearBaseline() {
    if (!Baseline) return;
    Baseline.reset();
    BaselineDate.clear();
    NewBaselineSerial();
    SetModified(true);
}

// Gives null without a baseline; otherwise the caller owns the new document and this one stays as
// it is.
std::unique_ptr<TMapDoc> TMapDoc::BaselineAsDocument() const {
    if (!Baseline) return nullptr;
    auto doc = std::make_unique<TMapDoc>();
    doc->Template->Assign(*Template);
    doc->Name = Name + " (kiinduló állapot)";
    RestoreSnapshot(*doc, *Baseline);
    doc->PickDefaultLayers();
    // Comes last, so that filling the document doesn't leave it marked as modified.
    doc->SetModified(false);
    return doc;
}

// Finds the baseline objects of childTable that belong to parent by their field values, not by
// geometry. The pointers belong to the baseline and are good only until it is recorded again,
// trimmed or cleared.
void TMapDoc::BaselineChildren(TMapObjArray& children, const TMapObject* parent,
                               const std::string& childTable) const {
    children.clear();
    if (!Baseline || !parent) return;
    const TTableDef* child = Template->TableByName(childTable);
    const TTableDef* parentTable = TableOf(parent);
    if (!child || !parentTable) return;
    const std::string pg = TrimmedField(*this, parent, "GEOBJ_ID");
    if (pg.empty()) return;
    const std::string ph = TrimmedField(*this, parent, "HRSZ");

    // The reference field is the one whose rule takes the parent's GEOBJ_ID. If several rules do,
    // the last one wins.
    std::string refField;
    for (const auto& rule : child->Autos)
        if (IsGeobjIdPlaceholderFor(rule->value, parentTable->id)) refField = rule->field;

    for (const auto& o : Baseline->Objects) {
        if (TableOf(o.get()) != child) continue;
        const std::string v = refField.empty() ? std::string() : TrimmedField(*this, o.get(), refField);
        // The reference decides when it is filled, and HRSZ only when it is empty. For a parent
        // with id 55 and HRSZ 12, a child referring to 55 matches, and so does one with no
        // reference and HRSZ 12; a child referring to 60 doesn't, whatever its HRSZ.
        if (v == pg || (v.empty() && !ph.empty() && TrimmedField(*this, o.get(), "HRSZ") == ph))
            children.push_back(o.get());
    }
}

int64_t TMapDoc::MaxFieldInBaselineChildren(const TMapObject* parent, const std::string& childTable,
                                            const std::string& fieldName) const {
    TMapObjArray children;
    BaselineChildren(children, parent, childTable);
    int64_t result = 0;
    for (const TMapObject* c : children) {
        // Values that are no integers are skipped and negative ones can't win, so 0 means that no
        // number was found.
        int64_t v;
        if (TryStrToInt64(TrimmedField(*this, c, fieldName), v) && v > result) result = v;
    }
    return result;
}

// Looks for the field's first rule that is a single roman placeholder naming the parent's table,
// and numbers by it. With no such rule the value stays empty.
void TMapDoc::NextRomanValue(std::string& value, const TMapObject* child, const TMapObject* parent,
                             const std::string& fieldName) {
    value.clear();
    const TTableDef* childTable = child ? TableOf(child) : nullptr;
    const TTableDef* parentTable = parent ? TableOf(parent) : nullptr;
    if (!childTable || !parentTable) return;
    for (const auto& rule : childTable->Autos) {
        if (!SameTextAscii(rule->field, fieldName)) continue;
        const std::string text = Trim(rule->value);
        constexpr std::string_view Prefix = "{roman:";
        if (text.size() <= Prefix.size() || text.compare(0, Prefix.size(), Prefix) != 0 || text.back() != '}')
            continue;
        const std::string inner = text.substr(Prefix.size(), text.size() - Prefix.size() - 1);
        const size_t colon = inner.find(':');
        // The child's own table always counts. For child table C, "{roman:P:Q}" under a parent of
        // table P searches "C,Q".
        std::string tables = childTable->id;
        if (colon != std::string::npos) {
            if (!SameTextAscii(inner.substr(0, colon), parentTable->id)) continue;
            tables += "," + inner.substr(colon + 1);
        } else if (!SameTextAscii(inner, parentTable->id)) {
            continue;
        }
        NextRomanAmong(value, parent, child, fieldName, tables);
        return;
    }
}

// Takes the highest numeral among the parent's children in the listed tables and adds one; gaps
// are not filled. A highest of 3 gives "IV.", and with no children or no parent the result is
// "I.".
void TMapDoc::NextRomanAmong(std::string& value, const TMapObject* parent, const TMapObject* excluded,
                             const std::string& fieldName, const std::string& tableList) {
    const TTableDef* parentTable = parent ? TableOf(parent) : nullptr;
    int32_t max = 0;
    // Held over the whole search, as ParentPolygonOf is asked for object after object.
    TParentIndexScope scope(*this);
    for (const std::string& t : SplitTableList(tableList)) {
        if (t.empty()) continue;
        TMapObjArray objs;
        ObjectsOfTable(objs, t);
        for (const TMapObject* o : objs)
            if (o != excluded && parentTable && ParentPolygonOf(o, parentTable->id) == parent)
                max = std::max(max, RomanToInt(GetFieldValue(o, fieldName)));
        TMapObjArray children;
        // Baseline children count as well, so the numeral of an object deleted since then isn't
        // used again.
        BaselineChildren(children, parent, t);
        for (const TMapObject* c : children) max = std::max(max, RomanToInt(GetFieldValue(c, fieldName)));
    }
    value = IntToRoman(max + 1) + ".";
}
