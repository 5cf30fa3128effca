#pragma once
// The symbol picker: a modal list of the template's symbols with an accent-blind search. Until the
// picker window is built here, it answers "cancelled".
#include <string>

class TTemplate;

// Shows the picker; true when it closed with OK on a row: id is then that row's symbol id, or ""
// for the no-symbol row. False (id "") otherwise.
bool PickSymbol(const TTemplate* t, const std::string& currentId, const std::string& noneText, bool codesOnly,
                const std::string& initialText, std::string& id);
