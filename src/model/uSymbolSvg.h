#pragma once
// One template symbol as a standalone SVG file and back. Files written here carry a few
// attributes in our own namespace (prefix "velm") so that they read back into the same symbol;
// SVG drawn in other programs is read through a subset (basic shapes, paths, nested groups with
// transforms, inherited fill, the common length units) and centred on the insertion point.
#include "model/uTemplateSymbology.h"

#include <array>
#include <string>
#include <string_view>

// The namespace URI bound to the "velm" prefix. Readers look at the prefixed names only.
inline constexpr const char* VelmSvgNamespace = "https://velm.invalid/ns/symbol";

std::string SymbolToSvgText(const TSymbol& symbol);
// Written through WriteFileAtomic; raises EVelmError naming the file when it cannot be written.
void ExportSymbolSvg(const TSymbol& symbol, const std::string& fileName);
// "code_id.svg" (or "id.svg" without a code), with the characters no file name may hold as "_".
std::string SvgFileName(const TSymbol& symbol);
// Raises EVelmError naming the file when it cannot be read.
bool ImportSymbolSvg(const std::string& fileName, TSymbol& symbol, bool& ownId, std::string& errorText);
// True when at least one element was read; the symbol's elements are then replaced (and for our
// own files its id, code, name, size and line width too). On false the symbol is unchanged.
bool ImportSvgText(std::string_view text, TSymbol& symbol, bool& ownId, std::string& errorText);

// (a, b, c, d, e, f): (x, y) -> (a·x + c·y + e, b·x + d·y + f).
using TSvgMatrix = std::array<double, 6>;
inline constexpr TSvgMatrix SvgIdentity{1, 0, 0, 1, 0, 0};
// m × n: n applied first.
TSvgMatrix SvgCompose(const TSvgMatrix& m, const TSvgMatrix& n);
TSvgMatrix ParseSvgTransform(std::string_view text);
// Millimetres of a length such as "10mm", "2in" or "96"; false for "%", "em" and other units.
bool ParseSvgLength(std::string_view text, double& mm);
// Reads the next number from pos on (skipping what cannot start one); false at the end.
bool ReadSvgNumber(std::string_view text, size_t& pos, double& v);
