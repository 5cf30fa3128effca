#pragma once
// An ITR drawing as a complete map: the document's template is replaced by one built from the
// drawing (layers, line types, text styles, symbols), and its points, lines, arcs, texts and
// symbols become map objects. Element colours and line types that differ from their layer's are
// kept as attributes of the table "ITR" with style rules that show them. No undo snapshot is
// pushed and nothing is shown: the caller does.
#include <cstdint>
#include <string>

class TItrFile;
class TMapDoc;
class TTemplate;

struct TItrImportResult {
    int32_t Points = 0;
    int32_t Lines = 0;
    int32_t Arcs = 0;
    int32_t Texts = 0;
    int32_t Symbols = 0;
    int32_t TechPoints = 0; // vertex points made for lines and arcs
    int32_t Layers = 0;
    int32_t LineTypes = 0;
    int32_t TextStyles = 0;
    int32_t SymbolDefs = 0;
    int32_t Skipped = 0;
    std::string Report;
};

// Reads the file (EItrError, before the document changes) and builds it into doc.
// reference: the DAT template whose symbols stand for ITR symbols without a glyph (may be nullptr);
// symbolFile: "itr_jelek.xml", or empty for no glyphs.
void ImportItrFile(TItrImportResult& result, TMapDoc& doc, const std::string& fileName,
                   const TTemplate* reference, const std::string& symbolFile);
// Builds a loaded drawing into doc, which is cleared first. An exception leaves doc partly filled,
// with the automatic field rules switched on again.
void BuildItrMap(TItrImportResult& result, const TItrFile& itr, TMapDoc& doc, const TTemplate* reference,
                 const std::string& symbolFile);
