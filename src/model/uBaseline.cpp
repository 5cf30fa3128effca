#include "uMapDoc.h"

#include "uClock.h"
#include "uTemplate.h"

#include <unordered_set>

namespace {
int32_t BaselineCounter = 0;

// Pascal's Values[name] := value: an empty value deletes the line.
void SetMetaValue(TAttrList& meta, const std::string& name, const std::string& value) {
    const int32_t i = meta.IndexOfName(name);
    if (value.empty()) {
        if (i >= 0) meta.Delete(i);
    } else if (i >= 0) {
        meta.SetValueFromIndex(i, value);
    } else {
        meta.AddPair(name, value);
    }
}
} // namespace

void TMapDoc::NewBaselineSerial() { BaselineSerial = ++BaselineCounter; }

void TMapDoc::RecordBaseline() {
    Baseline.reset();
    Baseline = TakeSnapshot(*this, "Kiinduló állapot", false);
    BaselineDate = FormatDateTime("yyyy-mm-dd hh:nn", NowLocal());
    NewBaselineSerial();
    SetModified(true);
}

void TMapDoc::AppendToBaseline(int32_t start) {
    if (!Baseline) return;
    for (size_t i = start < 0 ? 0 : static_cast<size_t>(start); i < Objects.size(); ++i)
        Baseline->Objects.push_back(Objects[i]->Clone());
    Baseline->NextId = std::max(Baseline->NextId, NextId);
    SetMetaValue(Baseline->Meta, "gmlGeobjIds", Meta.Value("gmlGeobjIds"));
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

std::unique_ptr<TMapDoc> TMapDoc::BaselineAsDocument() const {
    if (!Baseline) return nullptr;
    auto doc = std::make_unique<TMapDoc>();
    doc->Template->Assign(*Template);
    doc->Name = Name + " (kiinduló állapot)";
    RestoreSnapshot(*doc, *Baseline);
    doc->PickDefaultLayers();
    doc->SetModified(false);
    return doc;
}
