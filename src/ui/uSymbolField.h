#pragma once
// The symbol field: a read-only edit box that shows a symbol's code and name, remembers its id and
// opens the picker on a click, on its button, on F4, Space or Alt+Down, or when the user types (the
// character starts the search). Delete and Backspace clear it when it offers none. The box's text
// is only ever set here; its textChanged signal fires once when the chosen id changes, and never
// for a value put in by the program.
#include "model/uTemplate.h"

#include <functional>
#include <string>

class QLineEdit;

// Makes box a symbol field of t (created once; later calls only change the settings) and puts
// none in without firing. noneText: shown for no symbol and offered as the picker's no-symbol row,
// "" when clearing is not offered. codesOnly: only symbols with a code may be chosen.
void AttachSymbolField(QLineEdit* box, const TTemplate* t, const std::string& noneText, bool codesOnly);
bool HasSymbolField(const QLineEdit* box);

// Without firing; a code or id that no symbol has puts none in.
void SetSymbolFieldSymbol(QLineEdit* box, const TSymbol* symbol);
void SetSymbolFieldByCode(QLineEdit* box, const std::string& code);
void SetSymbolFieldById(QLineEdit* box, const std::string& id);

// The chosen symbol looked up by its id; nullptr for none or a box without the field.
const TSymbol* SymbolFieldSymbol(const QLineEdit* box);
std::string SymbolFieldCode(const QLineEdit* box);
std::string SymbolFieldId(const QLineEdit* box);

// The symbol picker (render/fSymbolPick's PickSymbol), handed down by the application object at
// start-up: the toolkit and the forms below render/ choose symbols through it. Its answer is the
// one of PickSymbol; an empty picker chooses nothing.
using TSymbolPicker =
    std::function<bool(const TTemplate* t, const std::string& currentId, const std::string& noneText,
                       bool codesOnly, const std::string& initialText, std::string& id)>;
void SetSymbolPicker(TSymbolPicker picker);
// Runs the picker handed down; false (id "") without one.
bool ChooseSymbol(const TTemplate* t, const std::string& currentId, const std::string& noneText,
                  bool codesOnly, const std::string& initialText, std::string& id);

// Runs the picker for an enabled field; true when the user picked (the symbol is then put in).
bool PickSymbolForField(QLineEdit* box, const std::string& initialText);
// Puts the best search hit for text in; false when nothing matches.
bool ResolveSymbolFieldText(QLineEdit* box, const std::string& text);
// The one way a value enters the box; fire: textChanged once when the id changed.
void SetSymbolFieldValue(QLineEdit* box, const TSymbol* symbol, bool fire);
// Code, " – " and name, or the name alone without a code; "" for nullptr.
std::string SymbolDisplayText(const TSymbol* symbol);
