#pragma once
// Conditional blocks of office templates: {ha_X} … {/ha_X} keep what stands between them when X
// is set and remove it otherwise, inside one paragraph or across paragraphs, list items, cells,
// rows and tables, leaving a valid OpenDocument tree (containers never empty, merged rows kept).
#include "reports/office/uOdtFill.h"

#include <pugixml.hpp>

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// A name=value list looked up without regard to case; the first line of a name counts.
class TOdtValues {
public:
    explicit TOdtValues(const TSheetValues& values);
    bool Has(std::string_view name) const;
    // "" when the name has no line.
    std::string Get(std::string_view name) const;

private:
    std::unordered_map<std::string, std::string> Map;
};

// Resolves every block; notes get one line per unpaired marker (each text once).
void ProcessConditionals(pugi::xml_document& document, const TOdtValues& values,
                         std::vector<std::string>& notes);
// "nem_" negates; otherwise the trimmed value is neither empty nor "0".
bool EvalCondition(const TOdtValues& values, std::string_view key);
pugi::xml_node ConditionContainer(pugi::xml_node node);
bool IsStructuralElement(pugi::xml_node node);

void RemoveParagraph(pugi::xml_node node);
void RemoveBlockNode(pugi::xml_node node);
bool RowInVerticalSpan(pugi::xml_node row);
void RemoveTableRow(pugi::xml_node row);
void RemoveBetween(pugi::xml_node start, pugi::xml_node end);
pugi::xml_node EnclosingRow(pugi::xml_node node);
void RemoveRowIfEmpty(pugi::xml_node row);
