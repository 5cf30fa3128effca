/*
 * Updates the chosen sections of one template from a newer one and reports what happened.
 * UpdateTemplateFrom works on a private copy, because merging moves items out of their source
 * list. General settings are replaced outright, while list sections go through MergeSectionInto,
 * which has MergeTemplateList do the merge and turns its counts into a report line. Layers take an
 * extra step that saves visibility and locking before the merge and restores them after it.
 */
#include "model/uTemplateUpdate.h"

#include "model/uText.h"

#include <fmt/format.h>
#include <map>
#include <set>

std::string TemplateItemKey(const TTextStyle& item) {
    return item.id;
}
std::string TemplateItemKey(const TLineType& item) {
    return item.id;
}
std::string TemplateItemKey(const THatch& item) {
    return item.id;
}
std::string TemplateItemKey(const TSymbol& item) {
    return item.id;
}
std::string TemplateItemKey(const TCodeList& item) {
    return item.id;
}
std::string TemplateItemKey(const TTableDef& item) {
    return item.id;
}
// Layers are matched by number, so layer 12 has the key "12" and a renamed layer still meets its
// counterpart.
std::string TemplateItemKey(const TLayerDef& item) {
    return std::to_string(item.no);
}
std::string TemplateItemKey(const TPointCodeGroup& item) {
    return item.id;
}
std::string TemplateItemKey(const TCheckRule& item) {
    return item.id;
}

// Ownership of the surviving items moves into a new list. The counters are only increased, so the
// caller sets their start values. With target A, B and source b, C the result is b, C, A, with one
// updated, one added and one kept. The two lists must be different objects.
template <class T>
void MergeTemplateList(TOwnedList<T>& target, TOwnedList<T>& source, int32_t& updated, int32_t& added,
                       int32_t& kept) {
    // Both key sets are built before any item moves, since a moved-out entry must not be
    // dereferenced; the second loop still needs the source keys when the source items are gone.
    std::set<std::string> sourceKeys;
    for (const auto& item : source) sourceKeys.insert(FoldCaseUnicode(TemplateItemKey(*item)));
    std::set<std::string> targetKeys;
    for (const auto& item : target) targetKeys.insert(FoldCaseUnicode(TemplateItemKey(*item)));

    TOwnedList<T> merged;
    merged.reserve(source.size() + target.size());
    // Every source item is taken, even when two share a key, and each is counted.
    for (auto& item : source) {
        if (targetKeys.count(FoldCaseUnicode(TemplateItemKey(*item))))
            ++updated;
        else
            ++added;
        merged.push_back(std::move(item));
    }
    // All target items whose key occurs in the source are dropped, duplicates included; the rest
    // keep their order.
    for (auto& item : target)
        if (!sourceKeys.count(FoldCaseUnicode(TemplateItemKey(*item)))) {
            merged.push_back(std::move(item));
            ++kept;
        }
    // Removes the moved-out entries, so the caller is left with an empty list rather than hollow
    // items.
    source.clear();
    target = std::move(merged); // the replaced target items are freed here
}

// The template body is in this source file, so other units can link only to the instantiations
// listed here. A new item type needs its own line and a TemplateItemKey overload.
template void MergeTemplateList(TOwnedList<TTextStyle>&, TOwnedList<TTextStyle>&, int32_t&, int32_t&,
                                int32_t&);
template void MergeTemplateList(TOwnedList<TLineType>&, TOwnedList<TLineType>&, int32_t&, int32_t&, int32_t&);
template void MergeTemplateList(TOwnedList<THatch>&, TOwnedList<THatch>&, int32_t&, int32_t&, int32_t&);
template void MergeTemplateList(TOwnedList<TSymbol>&, TOwnedList<TSymbol>&, int32_t&, int32_t&, int32_t&);
template void MergeTemplateList(TOwnedList<TCodeList>&, TOwnedList<TCodeList>&, int32_t&, int32_t&, int32_t&);
template void MergeTemplateList(TOwnedList<TTableDef>&, TOwnedList<TTableDef>&, int32_t&, int32_t&, int32_t&);
template void MergeTemplateList(TOwnedList<TLayerDef>&, TOwnedList<TLayerDef>&, int32_t&, int32_t&, int32_t&);
template void MergeTemplateList(TOwnedList<TPointCodeGroup>&, TOwnedList<TPointCodeGroup>&, int32_t&,
                                int32_t&, int32_t&);
template void MergeTemplateList(TOwnedList<TCheckRule>&, TOwnedList<TCheckRule>&, int32_t&, int32_t&,
                                int32_t&);

namespace {
template <class T>
void MergeSectionInto(std::string& report, const char* caption, TOwnedList<T>& target,
                      TOwnedList<T>& source) {
    // The counts must start at zero because the merge only adds to them. The report line gives
    // them as updated, new and kept (only in the drawing), and is appended to earlier lines.
    int32_t updated = 0, added = 0, kept = 0;
    MergeTemplateList(target, source, updated, added, kept);
    report += fmt::format("{}: {} frissítve, {} új, {} megtartva (csak a rajzban)\r\n", caption, updated,
                          added, kept);
}

// from is not const because its views and change types are moved out, so it must be a copy the
// caller can spare.
void TakeGeneralSettings(TTemplate& t, TTemplate& from) {
    t.name = from.name;
    t.description = from.description;
    t.refScale = from.refScale;
    t.mapScale = from.mapScale;
    t.angleUnit = from.angleUnit;
    t.angleOrigin = from.angleOrigin;
    t.angleDir = from.angleDir;
    t.crs = from.crs;
    t.exportFormat = from.exportFormat;
    t.mapTable = from.mapTable;
    t.newMapLayers = from.newMapLayers;
    t.profile = from.profile;
    t.openingRooms = from.openingRooms;
    t.openingOutline = from.openingOutline;
    t.PointLabels = from.PointLabels;
    t.OrthoDim = from.OrthoDim;
    t.ChangeView = from.ChangeView;
    // Replaced, not merged.
    t.Views = std::move(from.Views);
    t.ChangeTypes = std::move(from.ChangeTypes);
    // A moved-from list has no guaranteed content, so both are cleared explicitly.
    from.Views.clear();
    from.ChangeTypes.clear();
}

void MergeLayersKeepingFlags(std::string& report, TTemplate& t, TTemplate& from) {
    std::map<int32_t, std::pair<bool, bool>> flags; // a later layer of the same number wins
    // Saved before the merge, which replaces the layer objects together with their flags.
    for (const auto& l : t.Layers) flags[l->no] = {l->visible, l->locked};
    MergeSectionInto(report, "Rétegek (stílus, szabályok)", t.Layers, from.Layers);
    for (auto& l : t.Layers) {
        auto it = flags.find(l->no);
        // A layer the map did not have keeps the flags of the newer template.
        if (it == flags.end()) continue;
        l->visible = it->second.first;
        l->locked = it->second.second;
    }
}
} // namespace

void UpdateTemplateFrom(TTemplate& t, std::string& report, const TTemplate& newer, int32_t sections) {
    report.clear();
    // 1023 is the sum of the ten section bits, 1 to 512. With none of them set, the template stays
    // untouched, the report is empty and no copy is made.
    if ((sections & 1023) == 0) return;
    TTemplate copy;
    // The merges empty their source lists, so they run on this copy and newer stays intact.
    copy.Assign(newer);
    if (sections & tsGeneral) {
        TakeGeneralSettings(t, copy);
        report += "Általános beállítások (név, szögkonvenció, export, pontcímkék, ortogonális méretezés, "
                  "változási vázrajz, változástípusok) frissítve\r\n";
    }
    if (sections & tsTextStyles) MergeSectionInto(report, "Betűstílusok", t.TextStyles, copy.TextStyles);
    if (sections & tsLineTypes) MergeSectionInto(report, "Vonaltípusok", t.LineTypes, copy.LineTypes);
    if (sections & tsHatches) MergeSectionInto(report, "Sraffozások", t.Hatches, copy.Hatches);
    if (sections & tsSymbols) MergeSectionInto(report, "Jelkulcsok", t.Symbols, copy.Symbols);
    if (sections & tsCodeLists) MergeSectionInto(report, "Kódlisták", t.CodeLists, copy.CodeLists);
    if (sections & tsTables)
        MergeSectionInto(report, "Adattáblák (mezők, automatikus kitöltés)", t.Tables, copy.Tables);
    // Layers bypass the plain merge, which would overwrite the map's visibility and locking.
    if (sections & tsLayers) MergeLayersKeepingFlags(report, t, copy);
    if (sections & tsPointCodes) MergeSectionInto(report, "Pontkódok", t.PointCodes, copy.PointCodes);
    if (sections & tsCheckRules) {
        MergeSectionInto(report, "Ellenőrzési szabályok", t.CheckRules, copy.CheckRules);
        // Runs after the merge and on the combined list, because the ids are the keys by which the
        // rules were just matched.
        AssignCheckRuleIds(t.CheckRules);
    }
}
