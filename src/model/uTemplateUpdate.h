#pragma once
// Bringing a map's own template up to a newer template, section by section: items of the newer
// template replace the map's items with the same key, new ones come in, items only the map has
// stay at the end, and the map keeps its own visibility and locking of the layers it had. The
// map's objects are not touched.
#include "model/uTemplate.h"

#include <cstdint>
#include <string>

// The sections of UpdateTemplateFrom, in the order the caller offers them.
enum TTemplateSection : int32_t {
    tsGeneral = 1,
    tsTextStyles = 2,
    tsLineTypes = 4,
    tsHatches = 8,
    tsSymbols = 16,
    tsCodeLists = 32,
    tsTables = 64,
    tsLayers = 128,
    tsPointCodes = 256,
    tsCheckRules = 512,
};

// newer is left unchanged; report gets one line (CR LF) per updated section.
void UpdateTemplateFrom(TTemplate& t, std::string& report, const TTemplate& newer, int32_t sections);

// The key items are matched by: the id, or a layer's number in decimal digits.
std::string TemplateItemKey(const TTextStyle& item);
std::string TemplateItemKey(const TLineType& item);
std::string TemplateItemKey(const THatch& item);
std::string TemplateItemKey(const TSymbol& item);
std::string TemplateItemKey(const TCodeList& item);
std::string TemplateItemKey(const TTableDef& item);
std::string TemplateItemKey(const TLayerDef& item);
std::string TemplateItemKey(const TPointCodeGroup& item);
std::string TemplateItemKey(const TCheckRule& item);

// Merged list: the source items in source order, then the target items whose key the source
// lacks. Keys match without regard to letter case, so an item whose key differs only in case
// replaces the old one and counts as updated. The source list is left empty.
template <class T>
void MergeTemplateList(TOwnedList<T>& target, TOwnedList<T>& source, int32_t& updated, int32_t& added,
                       int32_t& kept);
