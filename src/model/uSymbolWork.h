#pragma once
// The symbol editor's working copy of a map's symbol library. The editor never touches the map's
// symbols: it clones them into this list, and only the commit puts the whole list back, with the
// map's references (objects, baseline, undo and redo states, template) following changed ids
// and codes, and placed symbols turned where a drawing was turned by 180 degrees.
//
// Style rules name their symbol by id (the display rules store ids and drawing looks them up by
// id), so they count and follow together with points and symbol objects; layer defaults and
// point-code entries name it by code.
#include "model/uTemplateSymbology.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TMapDoc;
class TTemplate;

struct TSymWork {
    std::unique_ptr<TSymbol> symbol;
    std::string loadedId;   // the id in the map's template; empty for symbols added in the editor
    std::string loadedCode; // the code then
};

// What in the map refers to a symbol: "3 pont saját jelkulcsa, 1 réteg alap jelkulcsa"; empty
// when nothing does.
std::string SymbolUsageText(const TMapDoc& doc, const std::string& id, const std::string& code);
// Layer defaults and point-code entries with code old become new; the number changed.
int32_t RenameTemplateSymbolRefs(TTemplate& templ, const std::string& oldCode, const std::string& newCode);

class TSymbolWorkList {
public:
    std::vector<TSymWork> Items;

    // Clones the template's symbols in sorted order.
    void Setup(const TMapDoc& doc);
    std::vector<std::string> Ids() const;
    int32_t IndexOfId(const std::string& id) const; // first, -1 for none
    // The new entry's id.
    std::string NewSymbol();
    std::string DuplicateSymbol(int32_t i);
    // The usage that forbids deleting entry i; empty when it may go.
    std::string DeleteBlocker(const TMapDoc& doc, int32_t i) const;
    void Delete(int32_t i);
    // lastId: the id to make current, empty when nothing was handled.
    int32_t ImportSymbolsFromMap(const TMapDoc& source, const std::vector<std::string>& ids, bool replace,
                                 std::string& lastId);
    // Raises EVelmError naming a file that cannot be written.
    int32_t ExportSymbolsToFolder(const std::vector<std::string>& ids, const std::string& folder) const;
    int32_t CountSvgIdClashes(const std::vector<std::string>& files) const;
    int32_t ImportSvgFiles(const std::vector<std::string>& files, bool replace, std::string& summary,
                           std::string& lastId);
    // Hands every symbol to the document's template and empties the list. The map is left as it
    // was when anything fails before the references are rewritten.
    void CommitToMap(std::string& summary, TMapDoc& doc);
};
