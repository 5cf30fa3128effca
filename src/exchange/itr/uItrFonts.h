#pragma once
// The user's ITR 2.5 symbol fonts (".fnt"): converted once into "itr_jelek.xml" beside the
// settings file, and read from there as template symbols when an ITR drawing is imported.
#include <cstdint>
#include <pugixml.hpp>
#include <string>
#include <vector>

class TSymbol;

// "itr_jelek.xml" in the folder of the settings file.
std::string ItrSymbolsXmlPath();

// Converts every ".fnt" file of folder (extension without letter case, at most 1 MiB, in sorted
// name order) into the XML file at xmlPath. fontNames (optional) receives the converted font file
// names, glyphCount the number of glyphs written. False, and the XML file untouched, when no glyph
// came out; throws EVelmError "Nem írható: " + xmlPath when the file cannot be replaced (the
// previous file then stays).
bool ConvertItrFonts(const std::string& folder, const std::string& xmlPath,
                     std::vector<std::string>* fontNames, int32_t& glyphCount);

class TItrSymbolFonts {
public:
    // True when the file exists, parses and its root is "ItrSymbols"; any earlier document is dropped.
    bool Load(const std::string& path);
    // The "Glyph" element of code in the font of that name (ASCII case ignored), or a null node.
    pugi::xml_node FindGlyph(const std::string& fontName, int32_t code) const;
    // Fills symbol's primitives from a glyph at size hundredths of a symbol unit per font unit
    // (a size outside (0, 1000] counts as 5). False, symbol untouched, without a glyph.
    bool GlyphToSymbol(const std::string& fontName, int32_t code, double size, TSymbol& symbol) const;

private:
    pugi::xml_document Doc;
    bool Loaded = false;
};
